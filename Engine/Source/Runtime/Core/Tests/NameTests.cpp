/*
 * Pins down how FName turns text into a plain part and a number, compares without regard to case,
 * and still shows the spelling it was given. The tests start with suffix splitting, since
 * equality, lookup and sorting all build on it. They then cover the None forms, lookup without
 * adding, two kinds of ordering, and growth of the name table. That table is shared by the tests
 * in a process, so the lookup and growth tests use texts of their own.
 */
#include <gtest/gtest.h>

#include "Containers/Array.h"
#include "Containers/String.h"
#include "UObject/NameTypes.h"

namespace
{
	struct FSuffixCase
	{
		const TCHAR* Input;
		const TCHAR* Plain;
		// One more than the number written in the text, so "_0" is stored as 1 and stays distinct
		// from having no suffix.
		int32 Number; // internal
	};

	// Replaces characters outside ASCII with '?', which is enough for the failure messages it
	// feeds.
	std::string Narrow(const FString& S)
	{
		std::string Out;
		for (TCHAR C : S) { Out += C < 0x80 ? char(C) : '?'; }
		return Out;
	}
}

TEST(NameTests, NumberSuffixTable)
{
	// A suffix is split off only if the number can reproduce the text exactly. "Name_01" stays
	// whole because 1 would print as "_1", and "_2" stays whole because no plain part would
	// remain. "Big_2147483646" is stored as 2147483647, the largest int32; one higher would
	// overflow, so that text is left unsplit.
	const FSuffixCase Cases[] = {
		{TEXT("Name"), TEXT("Name"), NAME_NO_NUMBER_INTERNAL},
		{TEXT("Name_2"), TEXT("Name"), 3},
		{TEXT("Name_0"), TEXT("Name"), 1},
		{TEXT("Name_10"), TEXT("Name"), 11},
		{TEXT("Name_01"), TEXT("Name_01"), NAME_NO_NUMBER_INTERNAL},
		{TEXT("Name_00"), TEXT("Name_00"), NAME_NO_NUMBER_INTERNAL},
		{TEXT("x_"), TEXT("x_"), NAME_NO_NUMBER_INTERNAL},
		{TEXT("x2"), TEXT("x2"), NAME_NO_NUMBER_INTERNAL},
		{TEXT("_2"), TEXT("_2"), NAME_NO_NUMBER_INTERNAL},
		{TEXT("a_b_3"), TEXT("a_b"), 4},
		{TEXT("a__3"), TEXT("a_"), 4},
		{TEXT("Big_2147483646"), TEXT("Big"), 2147483647},
		{TEXT("Big_2147483647"), TEXT("Big_2147483647"), NAME_NO_NUMBER_INTERNAL},
		{TEXT("Big_99999999999"), TEXT("Big_99999999999"), NAME_NO_NUMBER_INTERNAL},
		{TEXT("Big_123456789012345678901234567890"), TEXT("Big_123456789012345678901234567890"), NAME_NO_NUMBER_INTERNAL},
	};
	for (const FSuffixCase& Case : Cases)
	{
		const FName Name(Case.Input);
		SCOPED_TRACE(Narrow(FString(Case.Input)));
		EXPECT_EQ(Name.GetPlainNameString(), FString(Case.Plain));
		EXPECT_EQ(Name.GetNumber(), Case.Number);
		// Displayed exactly as written, whichever way it was split.
		EXPECT_TRUE(Name.ToString().Equals(FString(Case.Input), ESearchCase::CaseSensitive));
		// Comparing with raw text must apply the same splitting rules as the constructor.
		EXPECT_TRUE(Name == Case.Input);
		EXPECT_TRUE(Name.IsValid());
		EXPECT_TRUE(Name.IsWithinBounds());
	}
}

TEST(NameTests, ExplicitNumberConstructor)
{
	// The external 7 is stored as 8, the value that parsing "Actor_7" gives, so both ways of
	// building the name are equal.
	const FName WithNumber(TEXT("Actor"), NAME_EXTERNAL_TO_INTERNAL(7));
	EXPECT_EQ(WithNumber, FName(TEXT("Actor_7")));
	EXPECT_EQ(WithNumber.ToString(), FString(TEXT("Actor_7")));

	// An explicit number does not split the text again.
	const FName NotSplit(TEXT("Actor_7"), NAME_EXTERNAL_TO_INTERNAL(2));
	EXPECT_EQ(NotSplit.GetPlainNameString(), FString(TEXT("Actor_7")));
	// The plain part is "Actor_7" and the number 2 is printed after it, so two suffixes appear
	// although only one is stored as a number.
	EXPECT_EQ(NotSplit.ToString(), FString(TEXT("Actor_7_2")));

	// NAME_NO_NUMBER_INTERNAL detects the suffix as the one-argument form does.
	EXPECT_EQ(FName(TEXT("Actor_7"), NAME_NO_NUMBER_INTERNAL), FName(TEXT("Actor_7")));

	// Zero is a real suffix here: external 0 becomes internal 1 and prints as "_0". Removing the
	// suffix takes NAME_NO_NUMBER_INTERNAL, as shown below.
	FName Renumbered(FName(TEXT("Actor")), NAME_EXTERNAL_TO_INTERNAL(0));
	EXPECT_EQ(Renumbered.ToString(), FString(TEXT("Actor_0")));
	Renumbered.SetNumber(NAME_NO_NUMBER_INTERNAL);
	EXPECT_EQ(Renumbered.ToString(), FString(TEXT("Actor")));
	EXPECT_EQ(NAME_INTERNAL_TO_EXTERNAL(FName(TEXT("A_5")).GetNumber()), 5);
}

TEST(NameTests, CaseInsensitiveEqualityKeepsEachSpelling)
{
	const FName Lower(TEXT("fooBar"));
	const FName Upper(TEXT("FOOBAR"));
	const FName Mixed(TEXT("FooBar"));
	EXPECT_EQ(Lower, Upper);
	EXPECT_EQ(Upper, Mixed);
	// Names that compare equal must hash equally, or a hashed container would miss a key written
	// in another case.
	EXPECT_EQ(GetTypeHash(Lower), GetTypeHash(Upper));
	EXPECT_EQ(Lower.GetComparisonIndex(), Upper.GetComparisonIndex());
	// Each name carries two indices: the comparison index is shared by all spellings, while the
	// display index keeps the one it was created with.
	EXPECT_NE(Lower.GetDisplayIndex(), Upper.GetDisplayIndex());
	EXPECT_TRUE(Lower.ToString().Equals(TEXT("fooBar"), ESearchCase::CaseSensitive));
	EXPECT_TRUE(Upper.ToString().Equals(TEXT("FOOBAR"), ESearchCase::CaseSensitive));
	EXPECT_TRUE(Mixed.ToString().Equals(TEXT("FooBar"), ESearchCase::CaseSensitive));
	// Building the first spelling again, after two others were added, must still show "fooBar" and
	// not the latest variant.
	EXPECT_TRUE(FName(TEXT("fooBar")).ToString().Equals(TEXT("fooBar"), ESearchCase::CaseSensitive));
	EXPECT_TRUE(Lower.IsEqual(Upper, ENameCase::IgnoreCase));
	EXPECT_FALSE(Lower.IsEqual(Upper, ENameCase::CaseSensitive));
	EXPECT_TRUE(Lower.IsEqual(FName(TEXT("fooBar")), ENameCase::CaseSensitive));

	// The number takes part in equality and hashing; the case of the text does not.
	EXPECT_EQ(FName(TEXT("foobar_3")), FName(TEXT("FOOBAR_3")));
	EXPECT_EQ(GetTypeHash(FName(TEXT("foobar_3"))), GetTypeHash(FName(TEXT("FOOBAR_3"))));
	EXPECT_NE(FName(TEXT("foobar_3")), FName(TEXT("foobar_4")));
	EXPECT_NE(FName(TEXT("foobar_3")), Lower);
	EXPECT_NE(FName(TEXT("foobar_3")).ToString(), FName(TEXT("foobar_4")).ToString());

	// Non-ASCII letters fold too.
	EXPECT_EQ(FName(TEXT("\u00C9t\u00E9")), FName(TEXT("\u00E9T\u00C9")));
}

TEST(NameTests, CompareWithText)
{
	const FName Name(TEXT("Speaker_12"));
	EXPECT_TRUE(Name == TEXT("speaker_12"));
	// A plain char literal is accepted too and compares by the same rules as TCHAR text.
	EXPECT_TRUE(Name == "SPEAKER_12");
	EXPECT_FALSE(Name == TEXT("Speaker_13"));
	EXPECT_FALSE(Name == TEXT("Speaker"));
	// The leading zero keeps "Speaker_012" unsplit, so it cannot equal a name made of "Speaker"
	// and the number 12.
	EXPECT_FALSE(Name == TEXT("Speaker_012"));
	EXPECT_TRUE(Name != TEXT("Speaker12"));
	EXPECT_TRUE(FName() == TEXT(""));
	EXPECT_TRUE(FName() == TEXT("none"));
	// The cast selects the text overload. A null pointer compares like empty text, which equals
	// None.
	EXPECT_TRUE(FName() == static_cast<const TCHAR*>(nullptr));
}

TEST(NameTests, NoneForms)
{
	// The last form takes a length before the text, and a length of 0 reads none of "abc". The
	// default, empty, null and differently cased forms must all end up as one value.
	const FName Forms[] = {FName(), FName(NAME_None), FName(TEXT("")), FName(TEXT("None")), FName(TEXT("none")), FName(TEXT("NONE")),
		FName(""), FName(static_cast<const TCHAR*>(nullptr)), FName(FString()), FName(0, TEXT("abc"))};
	for (const FName& Name : Forms)
	{
		EXPECT_TRUE(Name.IsNone());
		EXPECT_EQ(Name, NAME_None);
		EXPECT_TRUE(Name.ToString().Equals(TEXT("None"), ESearchCase::CaseSensitive));
		EXPECT_EQ(GetTypeHash(Name), GetTypeHash(FName()));
		EXPECT_TRUE(Name.IsValid());
	}
	// A numbered None is not None.
	const FName NumberedNone(TEXT("None_1"));
	// "None_1" splits into None and a number, so IsNone has to look at the number as well as the
	// text.
	EXPECT_FALSE(NumberedNone.IsNone());
	EXPECT_NE(NumberedNone, NAME_None);
	EXPECT_EQ(NumberedNone.ToString(), FString(TEXT("None_1")));
	EXPECT_FALSE(FName(TEXT("Nonesuch")).IsNone());
}

TEST(NameTests, FindDoesNotAdd)
{
	EXPECT_TRUE(FName(TEXT("NameTestsNeverAdded_xyz"), FNAME_Find).IsNone());
	// Repeated on purpose: if the first lookup had added the text, this one would find it. No
	// other test may create this name, as it would then stay in the table.
	EXPECT_TRUE(FName(TEXT("NameTestsNeverAdded_xyz"), FNAME_Find).IsNone());

	const FName Added(TEXT("NameTestsAdded"));
	const FName Found(TEXT("nametestsadded"), FNAME_Find);
	EXPECT_EQ(Found, Added);
	// An unseen spelling of a known name is found, shown with a spelling already in the table.
	EXPECT_TRUE(Found.ToString().Equals(TEXT("NameTestsAdded"), ESearchCase::CaseSensitive));
	// The suffix is split off before the lookup, so it is enough that the plain text is known; the
	// number 4 need not have been used before.
	EXPECT_EQ(FName(TEXT("NAMETESTSADDED_4"), FNAME_Find), FName(TEXT("NameTestsAdded_4")));
}

TEST(NameTests, SortOrder)
{
	TArray<FName> Names = {FName(TEXT("b")), FName(TEXT("alpha_10")), FName(TEXT("Alpha")), FName(TEXT("alpha_2"))};
	// Plain text order would place "alpha_10" before "alpha_2". Numbers compare by value, and the
	// name without a suffix comes first.
	const TCHAR* const Expected[] = {TEXT("Alpha"), TEXT("alpha_2"), TEXT("alpha_10"), TEXT("b")};

	TArray<FName> ByCompare = Names;
	ByCompare.Sort([](const FName& A, const FName& B) { return A.Compare(B) < 0; });
	TArray<FName> ByLexicalLess = Names;
	ByLexicalLess.Sort(FNameLexicalLess());
	TArray<FName> ByMemberLess = Names;
	ByMemberLess.Sort([](const FName& A, const FName& B) { return A.LexicalLess(B); });
	TArray<FName> ByOperator = Names;
	// Uses the element type's own less-than operator, which must agree with the three explicit
	// predicates above.
	ByOperator.Sort();

	for (const TArray<FName>* Sorted : {&ByCompare, &ByLexicalLess, &ByMemberLess, &ByOperator})
	{
		ASSERT_EQ(Sorted->Num(), 4);
		for (int32 i = 0; i < 4; ++i)
		{
			EXPECT_TRUE((*Sorted)[i].ToString().Equals(Expected[i], ESearchCase::CaseSensitive)) << i << ": " << Narrow((*Sorted)[i].ToString());
		}
	}
}

TEST(NameTests, CompareRules)
{
	EXPECT_EQ(FName(TEXT("abc")).Compare(FName(TEXT("ABC"))), 0);
	EXPECT_LT(FName(TEXT("abc")).Compare(FName(TEXT("ABD"))), 0);
	EXPECT_GT(FName(TEXT("ABD")).Compare(FName(TEXT("abc"))), 0);
	EXPECT_LT(FName(TEXT("ab")).Compare(FName(TEXT("abc"))), 0);
	// No suffix first, then by number, whatever the digits' text order.
	EXPECT_LT(FName(TEXT("Item")).Compare(FName(TEXT("item_0"))), 0);
	EXPECT_LT(FName(TEXT("Item_9")).Compare(FName(TEXT("item_10"))), 0);
	// Letters are compared folded to lower case, so '_' sorts before them.
	EXPECT_LT(FName(TEXT("A_x")).Compare(FName(TEXT("Ab"))), 0);
	EXPECT_LT(FName().Compare(FName(TEXT("Zed"))), 0);
}

TEST(NameTests, FastLessIsAStrictOrder)
{
	const FName A(TEXT("FastLessA")), B(TEXT("FastLessB")), A2(TEXT("fastlessa_2"));
	const FNameFastLess Less;
	EXPECT_FALSE(Less(A, A));
	EXPECT_FALSE(Less(A, FName(TEXT("FASTLESSA"))));
	// Exactly one direction must hold. Which one is left open, so this order must not be taken for
	// alphabetical order.
	EXPECT_NE(Less(A, B), Less(B, A));
	// With equal text the number decides, and a name without a suffix comes before one with a
	// suffix.
	EXPECT_TRUE(Less(A, A2));
	EXPECT_EQ(A.FastLess(B), Less(A, B));
}

TEST(NameTests, ToStringForms)
{
	const FName Name(TEXT("Mixed_Case_5"));
	FString Out = TEXT("junk");
	// Replaces the old content of the string, while AppendString below keeps what is there and
	// adds to it.
	Name.ToString(Out);
	EXPECT_EQ(Out, FString(TEXT("Mixed_Case_5")));
	FString Appended = TEXT("Prefix.");
	Name.AppendString(Appended);
	EXPECT_TRUE(Appended.Equals(TEXT("Prefix.Mixed_Case_5"), ESearchCase::CaseSensitive));
	EXPECT_EQ(Name.GetPlainNameString(), FString(TEXT("Mixed_Case")));
	EXPECT_EQ(FName(FString(TEXT("From_String"))).ToString(), FString(TEXT("From_String")));
	// Reads the first five characters only, so the underscore and the rest never reach the name.
	EXPECT_EQ(FName(5, TEXT("Hello_World")).ToString(), FString(TEXT("Hello")));
	EXPECT_EQ(LexToString(Name), FString(TEXT("Mixed_Case_5")));
}

TEST(NameTests, LongAndManyNames)
{
	FString Long;
	for (int32 i = 0; i < 20000; ++i) { Long.AppendChar(TCHAR('a' + i % 26)); }
	const FName LongName(Long);
	EXPECT_EQ(LongName.ToString(), Long);
	// A name of 20000 characters must fold case over its full length, just like a short one.
	EXPECT_EQ(FName(Long.ToUpper()), LongName);

	// Many names force the table to grow; each keeps its identity and text.
	TArray<FName> Many;
	// There is no underscore before the digits, so they belong to the text and each name needs its
	// own table entry. Written as "_%d" they would share one plain text and the table would hardly
	// grow.
	for (int32 i = 0; i < 5000; ++i) { Many.Add(FName(FString::Printf(TEXT("NameTestsMany%d"), i))); }
	for (int32 i = 0; i < 5000; ++i)
	{
		const FName Again(FString::Printf(TEXT("NAMETESTSMANY%d"), i));
		// The other spellings keep adding to the table during this loop, so older names are
		// checked while it is still growing.
		ASSERT_EQ(Again, Many[i]);
		ASSERT_EQ(Many[i].ToString(), FString::Printf(TEXT("NameTestsMany%d"), i));
	}
}
