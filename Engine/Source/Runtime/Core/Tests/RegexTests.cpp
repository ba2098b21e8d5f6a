/*
 * Runs patterns through FRegexMatcher, which advances to the next match on each FindNext. Match
 * positions and capture groups describe the latest match; once a search fails they read as
 * INDEX_NONE and empty strings. Bad patterns and runaway searches surface the same way, as a
 * search without a match, and the log capture checks that they leave exactly one warning.
 */
#include <gtest/gtest.h>

#include <utility>

#include "Containers/String.h"
#include "Internationalization/Regex.h"
#include "Misc/OutputDeviceCapture.h"

namespace
{
	// Asks for a case-sensitive comparison explicitly, so that "HeLLo" cannot pass for "hello".
	bool Same(const FString& Actual, const TCHAR* Expected)
	{
		return Actual.Equals(Expected, ESearchCase::CaseSensitive);
	}
}

TEST(RegexTests, FindsEveryMatchWithItsGroups)
{
	const FRegexPattern Pattern(TEXT("(\\w+)@(\\w+)\\.com"));
	FRegexMatcher Matcher(Pattern, TEXT("mail bob@example.com, ann@test.com."));

	ASSERT_TRUE(Matcher.FindNext());
	EXPECT_EQ(Matcher.GetMatchBeginning(), 5);
	EXPECT_EQ(Matcher.GetMatchEnding(), 20);
	EXPECT_TRUE(Same(Matcher.GetCaptureGroup(0), TEXT("bob@example.com")));
	EXPECT_TRUE(Same(Matcher.GetCaptureGroup(1), TEXT("bob")));
	EXPECT_TRUE(Same(Matcher.GetCaptureGroup(2), TEXT("example")));
	EXPECT_EQ(Matcher.GetCaptureGroupBeginning(2), 9);
	EXPECT_EQ(Matcher.GetCaptureGroupEnding(2), 16);

	ASSERT_TRUE(Matcher.FindNext());
	EXPECT_TRUE(Same(Matcher.GetCaptureGroup(1), TEXT("ann")));
	EXPECT_TRUE(Same(Matcher.GetCaptureGroup(2), TEXT("test")));

	EXPECT_FALSE(Matcher.FindNext());
	EXPECT_EQ(Matcher.GetMatchBeginning(), INDEX_NONE);
	EXPECT_TRUE(Matcher.GetCaptureGroup(0).IsEmpty());
	// An exhausted matcher stays exhausted and does not start over.
	EXPECT_FALSE(Matcher.FindNext());
}

TEST(RegexTests, MissingGroupsGiveEmptyStrings)
{
	// Matching "b" uses the second alternative, so group 1 exists but took no part. It reads the
	// same as groups 3, 1000 and -1, which the pattern does not have.
	FRegexMatcher Matcher(FRegexPattern(TEXT("(a)|(b)")), TEXT("b"));
	ASSERT_TRUE(Matcher.FindNext());
	EXPECT_TRUE(Matcher.GetCaptureGroup(1).IsEmpty());
	EXPECT_EQ(Matcher.GetCaptureGroupBeginning(1), INDEX_NONE);
	EXPECT_EQ(Matcher.GetCaptureGroupEnding(1), INDEX_NONE);
	EXPECT_TRUE(Same(Matcher.GetCaptureGroup(2), TEXT("b")));
	EXPECT_TRUE(Matcher.GetCaptureGroup(3).IsEmpty());
	EXPECT_TRUE(Matcher.GetCaptureGroup(1000).IsEmpty());
	EXPECT_TRUE(Matcher.GetCaptureGroup(-1).IsEmpty());
	EXPECT_EQ(Matcher.GetCaptureGroupBeginning(3), INDEX_NONE);
}

TEST(RegexTests, NoMatchAndEmptyInput)
{
	FRegexMatcher Matcher(FRegexPattern(TEXT("z+")), TEXT("abc"));
	EXPECT_FALSE(Matcher.FindNext());
	EXPECT_EQ(Matcher.GetMatchEnding(), INDEX_NONE);

	FRegexMatcher OnEmpty(FRegexPattern(TEXT("a")), FString());
	EXPECT_FALSE(OnEmpty.FindNext());

	FRegexMatcher EmptyPattern(FRegexPattern(FString()), TEXT("ab"));
	int32 Matches = 0;
	// An empty pattern matches before each unit and at the end, so "ab" gives matches at 0, 1 and
	// 2. The matcher has to step forward after an empty match; the cap of 10 turns a stuck matcher
	// into a failure instead of an endless loop.
	while (EmptyPattern.FindNext() && Matches < 10)
	{
		EXPECT_EQ(EmptyPattern.GetMatchBeginning(), Matches);
		++Matches;
	}
	EXPECT_EQ(Matches, 3);
}

TEST(RegexTests, InvalidPatternLogsOnceAndNeverMatches)
{
	FScopedLogCapture Capture(true);
	const TCHAR* const Invalid[] = {TEXT("(unclosed"), TEXT("a{2,1}"), TEXT("[z-a]"), TEXT("*"), TEXT("\\"), TEXT("(?<name")};
	for (const TCHAR* Text : Invalid)
	{
		// Clearing before the pattern is built ties the count checked below to this pattern alone.
		Capture.Clear();
		FRegexPattern Pattern(Text);
		const FRegexPattern Copy = Pattern;
		// The input holds a literal "*" and a backslash, so treating those two bad patterns as
		// plain text would produce a match.
		FRegexMatcher Matcher(Copy, TEXT("unclosed a aa z * \\"));
		EXPECT_FALSE(Matcher.FindNext());
		EXPECT_EQ(Matcher.GetMatchBeginning(), INDEX_NONE);
		EXPECT_TRUE(Matcher.GetCaptureGroup(0).IsEmpty());
		Matcher.SetLimits(0, 3);
		EXPECT_FALSE(Matcher.FindNext());
		// One warning has to cover construction, the copy, both searches and the change of limits.
		// The length of the pattern is printed as a hint to the failing entry.
		ASSERT_EQ(Capture.Num(), 1) << FString(Text).Len();
		EXPECT_EQ(Capture.GetLines()[0].Verbosity, ELogVerbosity::Warning);
		EXPECT_TRUE(Capture.Contains(TEXT("Invalid regular expression")));
	}
}

TEST(RegexTests, CatastrophicBacktrackingStopsWithoutAMatch)
{
	FScopedLogCapture Capture(true);
	// The nested quantifiers can split 40 letters in 2^39 ways, and the final "b" makes "$" fail
	// for each of them. The search must give up, and the second FindNext must not log again.
	FString Input = FString::ChrN(40, TEXT('a'));
	Input += TEXT("b");
	FRegexMatcher Matcher(FRegexPattern(TEXT("(a+)+$")), Input);
	EXPECT_FALSE(Matcher.FindNext());
	EXPECT_FALSE(Matcher.FindNext());
	EXPECT_EQ(Matcher.GetMatchBeginning(), INDEX_NONE);
	EXPECT_EQ(Capture.CountLines(ELogVerbosity::Warning), 1);
	EXPECT_TRUE(Capture.Contains(TEXT("stopped")));
}

TEST(RegexTests, LimitsRestrictTheSearch)
{
	FRegexMatcher Matcher(FRegexPattern(TEXT("\\d+")), TEXT("12 345 6789"));
	EXPECT_EQ(Matcher.GetBeginLimit(), 0);
	EXPECT_EQ(Matcher.GetEndLimit(), 11);

	// The end limit is exclusive: units 3 to 8 are "345 67", so "6789" is cut to "67".
	Matcher.SetLimits(3, 9);
	EXPECT_EQ(Matcher.GetBeginLimit(), 3);
	EXPECT_EQ(Matcher.GetEndLimit(), 9);
	ASSERT_TRUE(Matcher.FindNext());
	EXPECT_TRUE(Same(Matcher.GetCaptureGroup(0), TEXT("345")));
	ASSERT_TRUE(Matcher.FindNext());
	EXPECT_TRUE(Same(Matcher.GetCaptureGroup(0), TEXT("67")));
	EXPECT_FALSE(Matcher.FindNext());

	// Out-of-range limits are clamped to the input rather than failing.
	Matcher.SetLimits(-5, 100);
	// Setting limits also restarts the search, which is why the exhausted matcher finds "12"
	// again.
	EXPECT_EQ(Matcher.GetBeginLimit(), 0);
	EXPECT_EQ(Matcher.GetEndLimit(), 11);
	ASSERT_TRUE(Matcher.FindNext());
	EXPECT_TRUE(Same(Matcher.GetCaptureGroup(0), TEXT("12")));
	// A begin limit beyond the end limit leaves nothing to search.
	Matcher.SetLimits(8, 2);
	EXPECT_FALSE(Matcher.FindNext());
}

TEST(RegexTests, CaseFlagsUnicodeAndPatternCopies)
{
	FRegexMatcher Insensitive(FRegexPattern(TEXT("hello"), ERegexPatternFlags::CaseInsensitive), TEXT("Say HeLLo"));
	ASSERT_TRUE(Insensitive.FindNext());
	EXPECT_EQ(Insensitive.GetMatchBeginning(), 4);
	FRegexMatcher Sensitive(FRegexPattern(TEXT("hello")), TEXT("Say HeLLo"));
	EXPECT_FALSE(Sensitive.FindNext());
	FRegexMatcher Inline(FRegexPattern(TEXT("(?i)HELLO")), TEXT("hello"));
	EXPECT_TRUE(Inline.FindNext());

	// Positions count UTF-16 units: the emoji takes two.
	FRegexMatcher Letters(FRegexPattern(TEXT("\\p{L}+")), TEXT("\U0001F600 caf\u00e9!"));
	ASSERT_TRUE(Letters.FindNext());
	// The emoji takes units 0 and 1 and the space unit 2, so the word starts at 3.
	EXPECT_EQ(Letters.GetMatchBeginning(), 3);
	EXPECT_TRUE(Same(Letters.GetCaptureGroup(0), TEXT("caf\u00e9")));

	// Starts with an unrelated pattern that cannot match "abbbc", so the test passes only if the
	// assignment replaces it. Original and Copy are gone before the matcher is built, so the
	// compiled pattern must outlive them.
	FRegexPattern Moved(TEXT("(?<=x)y"));
	{
		FRegexPattern Original(TEXT("b+"));
		FRegexPattern Copy(Original);
		Moved = std::move(Copy);
	}
	FRegexMatcher FromCopy(Moved, TEXT("abbbc"));
	ASSERT_TRUE(FromCopy.FindNext());
	EXPECT_TRUE(Same(FromCopy.GetCaptureGroup(0), TEXT("bbb")));
}
