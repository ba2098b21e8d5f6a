/*
 * Exercises FString together with the character, C-string, printf-style and lexical conversion
 * helpers around it, using Google Test. Results are mostly turned into UTF-8 by U8 before they are
 * compared, because == on FString ignores case and would let a wrong letter case pass. Larger rule
 * sets are tables of input and expected output run through one loop, often with the input streamed
 * into the failure message. Tests share no state, but inside a test many steps work on the string
 * or output array left by the step before, so their order matters.
 */
#include "Containers/String.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <string>

#include "Containers/Map.h"
#include "Containers/Set.h"
#include "Containers/StringConv.h"
#include "Misc/CString.h"
#include "Misc/Char.h"
#include "Misc/LexicalConversion.h"
#include "Misc/StringFormatArg.h"

// Google Test finds this overload by argument-dependent lookup, so it has to stay outside the
// unnamed namespace below. A failed assertion then shows the text in quotes.
void PrintTo(const FString& S, std::ostream* Os) { *Os << '"' << StringConv::FStringToUTF8(S) << '"'; }

namespace
{
	// Exact (case-sensitive) text of a string, for assertions.
	std::string U8(const FString& S) { return StringConv::FStringToUTF8(S); }

	// Brackets make piece boundaries and empty pieces visible: the pieces "a", "" and "b" give
	// "[a][][b]", while an array with no pieces gives "".
	std::string Joined(const TArray<FString>& Pieces)
	{
		std::string Out;
		for (const FString& P : Pieces) { Out += "[" + U8(P) + "]"; }
		return Out;
	}
}

TEST(StringTests, BasicsAndTerminator)
{
	FString Empty;
	EXPECT_TRUE(Empty.IsEmpty());
	EXPECT_EQ(Empty.Len(), 0);
	// ASSERT stops the test here, since the next line reads through the pointer. Even an empty
	// string has to supply a readable terminator.
	ASSERT_NE(*Empty, nullptr);
	EXPECT_EQ(**Empty, 0);

	FString S(TEXT("Hello"));
	EXPECT_EQ(S.Len(), 5);
	// Index 5 is one past the last character: the terminator is stored but not counted by Len.
	EXPECT_EQ((*S)[5], 0);
	EXPECT_EQ(S[1], TEXT('e'));

	// Narrow text is decoded as UTF-8. The bytes C3 AF form one character, so these six bytes give
	// a Len of 5.
	EXPECT_EQ(U8(FString("na\xC3\xAFve")), "na\xC3\xAFve");
	EXPECT_EQ(FString("na\xC3\xAFve").Len(), 5);
	EXPECT_EQ(U8(FString(3, TEXT("abcdef"))), "abc");
	EXPECT_TRUE(FString(0, TEXT("abc")).IsEmpty());
	// The cast gives the null pointer a definite type, so the constructor taking TCHAR text is the
	// one tested.
	EXPECT_TRUE(FString(static_cast<const TCHAR*>(nullptr)).IsEmpty());

	S.Empty();
	EXPECT_TRUE(S.IsEmpty());
	EXPECT_EQ(**S, 0);
	S = TEXT("x");
	S.Reset();
	EXPECT_TRUE(S.IsEmpty());
}

TEST(StringTests, AppendAndConcatenation)
{
	FString S(TEXT("a"));
	S += TEXT("b");
	S += FString(TEXT("c"));
	S += TEXT('d');
	S.AppendChar(TEXT('e'));
	// The count limits the copy to "fg", which is why the next line still has to add the "h".
	S.AppendChars(TEXT("fgh"), 2);
	S.Append(TEXT("h"));
	EXPECT_EQ(U8(S), "abcdefgh");
	EXPECT_EQ(U8(S + TEXT("!")), "abcdefgh!");
	EXPECT_EQ(U8(TEXT("<") + S), "<abcdefgh");
	EXPECT_EQ(U8(S + TEXT('.')), "abcdefgh.");
	EXPECT_EQ(U8(TEXT('.') + S), ".abcdefgh");
	EXPECT_EQ(U8(FString(TEXT("x")) + FString(TEXT("y"))), "xy");
	EXPECT_EQ(U8(TEXT("pre") + FString(TEXT("fix"))), "prefix");

	// Appending a string to itself reads the old characters, not freed memory.
	FString Self(TEXT("abc"));
	// Ten doublings of three characters give 3 * 2^10 = 3072. Each pass reads from the same buffer
	// it may have to reallocate.
	for (int32 i = 0; i < 10; ++i) { Self += Self; }
	EXPECT_EQ(Self.Len(), 3 * 1024);
	// Same hazard with a raw pointer into the middle of the buffer: *Self + 1 starts at "bc", and
	// those two characters must survive any growth.
	Self.Append(*Self + 1, 2);
	EXPECT_EQ(U8(Self.Right(2)), "bc");

	// Many small appends stay linear: capacity grows geometrically.
	FString Big;
	// A change in allocated size counts as one reallocation, the first allocation included.
	// Growing by a small fixed step would need thousands of them for 100000 characters; growing by
	// a factor needs a number that rises only with the logarithm.
	int32 Reallocations = 0;
	SIZE_T LastSize = 0;
	for (int32 i = 0; i < 100000; ++i)
	{
		Big.AppendChar(TEXT('x'));
		if (Big.GetAllocatedSize() != LastSize) { ++Reallocations; LastSize = Big.GetAllocatedSize(); }
	}
	EXPECT_EQ(Big.Len(), 100000);
	EXPECT_LT(Reallocations, 60);

	// The same bound for formatted appends. Each call adds a digit and a comma, hence 40000
	// characters, and it must use the spare capacity rather than resize to an exact fit every
	// time.
	FString Formatted;
	Reallocations = 0;
	LastSize = 0;
	for (int32 i = 0; i < 20000; ++i)
	{
		Formatted.Appendf(TEXT("%d,"), i % 10);
		if (Formatted.GetAllocatedSize() != LastSize) { ++Reallocations; LastSize = Formatted.GetAllocatedSize(); }
	}
	EXPECT_EQ(Formatted.Len(), 40000);
	EXPECT_LT(Reallocations, 60);
}

TEST(StringTests, AppendIntAndFromInt)
{
	// INT32_MIN is the row to keep: its magnitude, 2147483648, does not fit in an int32, so a
	// conversion that simply negates the value would overflow.
	struct { int32 Value; const char* Expected; } Cases[] = {
		{0, "0"}, {7, "7"}, {-7, "-7"}, {INT32_MAX, "2147483647"}, {INT32_MIN, "-2147483648"},
	};
	for (const auto& C : Cases)
	{
		// Starting from "n=" shows that AppendInt keeps the existing text, while FromInt below
		// starts from nothing.
		FString S(TEXT("n="));
		S.AppendInt(C.Value);
		EXPECT_EQ(U8(S), std::string("n=") + C.Expected);
		EXPECT_EQ(U8(FString::FromInt(C.Value)), C.Expected);
	}
}

TEST(StringTests, PathJoin)
{
	// The join adds a slash only when neither side supplies a separator, and a backslash at the
	// end of the left side counts as one. The empty cases differ: an empty left side gives just
	// "b", with no leading slash, but an empty right side still gives "a/".
	EXPECT_EQ(U8(FString(TEXT("a")) / TEXT("b")), "a/b");
	EXPECT_EQ(U8(FString(TEXT("a/")) / TEXT("b")), "a/b");
	EXPECT_EQ(U8(FString(TEXT("a")) / TEXT("/b")), "a/b");
	EXPECT_EQ(U8(FString(TEXT("a\\")) / TEXT("b")), "a\\b");
	EXPECT_EQ(U8(FString() / TEXT("b")), "b");
	EXPECT_EQ(U8(FString(TEXT("a")) / TEXT("")), "a/");
	EXPECT_EQ(U8(FString(TEXT("a")) / FString(TEXT("b")) / TEXT("c.txt")), "a/b/c.txt");
	FString P(TEXT("Content"));
	P /= TEXT("Maps");
	EXPECT_EQ(U8(P), "Content/Maps");
}

TEST(StringTests, PathJoinOfOwnText)
{
	// The separator is added first and may move the text being appended.
	FString P(TEXT("abc"));
	// Shrinking drops spare capacity, so adding the separator has to grow the buffer. With slack
	// left over, the text might stay in place and the test would prove nothing.
	P.Shrink();
	P /= P;
	EXPECT_EQ(U8(P), "abc/abc");
	FString Q(TEXT("dir"));
	Q.Shrink();
	// The right side points at "ir" inside Q. The expected "dir/ir" shows that its length is fixed
	// before the slash is added; otherwise the slash would be copied too.
	Q /= *Q + 1;
	EXPECT_EQ(U8(Q), "dir/ir");
}

TEST(StringTests, EqualityIgnoresCaseAndHashAgrees)
{
	const FString A(TEXT("Hello World")), B(TEXT("hELLO wORLD")), C(TEXT("Hello World!"));
	EXPECT_TRUE(A == B);
	EXPECT_FALSE(A != B);
	EXPECT_TRUE(A == TEXT("HELLO WORLD"));
	EXPECT_TRUE(TEXT("hello world") == A);
	EXPECT_FALSE(A == C);
	// Equals is case-sensitive unless told otherwise, the opposite of ==.
	EXPECT_FALSE(A.Equals(B));
	EXPECT_TRUE(A.Equals(B, ESearchCase::IgnoreCase));
	// Strings that compare equal must hash equally, or a hashed container could look in the wrong
	// bucket and miss a key.
	EXPECT_EQ(GetTypeHash(A), GetTypeHash(B));
	// Unequal strings are allowed to collide in general. This pins down that these two do not, so
	// replacing the hash function could fail here without breaking lookups.
	EXPECT_NE(GetTypeHash(A), GetTypeHash(C));

	// Beyond ASCII: simple Unicode folding, consistent between == and the hash.
	const FString Upper(TEXT("\u00C9T\u00C9 \u0394\u0399\u0391")), Lower(TEXT("\u00E9t\u00E9 \u03B4\u03B9\u03B1"));
	EXPECT_TRUE(Upper == Lower);
	EXPECT_EQ(GetTypeHash(Upper), GetTypeHash(Lower));
	// Lowercasing alone is not enough here: capital sigma lowercases to U+03C3, which still
	// differs from the final form U+03C2. Both have to fold to one value.
	EXPECT_TRUE(FString(TEXT("\u03A3")) == FString(TEXT("\u03C2"))); // final sigma folds like sigma
	EXPECT_EQ(GetTypeHash(FString(TEXT("\u03A3"))), GetTypeHash(FString(TEXT("\u03C2"))));
	EXPECT_EQ(GetTypeHash(FString()), GetTypeHash(FString(TEXT(""))));

	// Ordering with < ignores case too. By character code "Banana" would come first, since 'B' is
	// 66 and 'a' is 97.
	EXPECT_TRUE(FString(TEXT("apple")) < FString(TEXT("Banana")));
	// Strings that differ only in case are equivalent under <, so neither is less than the other.
	EXPECT_FALSE(FString(TEXT("APPLE")) < FString(TEXT("apple")));
	EXPECT_LT(FString(TEXT("abc")).Compare(FString(TEXT("abd"))), 0);
	// Compare defaults to case-sensitive order, where 'a' (97) is greater than 'A' (65).
	EXPECT_GT(FString(TEXT("abc")).Compare(FString(TEXT("ABC"))), 0);
	EXPECT_EQ(FString(TEXT("abc")).Compare(FString(TEXT("ABC")), ESearchCase::IgnoreCase), 0);
	EXPECT_LT(FString(TEXT("ab")).Compare(FString(TEXT("abc"))), 0);
}

TEST(StringTests, MapAndSetKeysIgnoreCase)
{
	TMap<FString, int32> Map;
	Map.Add(TEXT("Speaker"), 1);
	// This key equals the first one when case is ignored, so Add replaces the value 1 with 2
	// instead of making a second entry. Three calls leave two entries.
	Map.Add(TEXT("SPEAKER"), 2);
	Map.Add(TEXT("Listener"), 3);
	EXPECT_EQ(Map.Num(), 2);
	ASSERT_NE(Map.Find(TEXT("speaker")), nullptr);
	EXPECT_EQ(*Map.Find(TEXT("speaker")), 2);
	EXPECT_TRUE(Map.Contains(TEXT("LISTENER")));

	TSet<FString> Set;
	Set.Add(TEXT("Alpha"));
	Set.Add(TEXT("ALPHA"));
	// The accented pair needs the Unicode folding as well. Four Add calls leave two elements.
	Set.Add(TEXT("\u00C9cole"));
	Set.Add(TEXT("\u00E9COLE"));
	EXPECT_EQ(Set.Num(), 2);
	EXPECT_TRUE(Set.Contains(TEXT("alpha")));
}

TEST(StringTests, StartsEndsWithAndWildcards)
{
	const FString S(TEXT("/Game/Maps/Level.umap"));
	EXPECT_TRUE(S.StartsWith(TEXT("/game/")));
	EXPECT_FALSE(S.StartsWith(TEXT("/game/"), ESearchCase::CaseSensitive));
	EXPECT_TRUE(S.StartsWith(TEXT("/Game/"), ESearchCase::CaseSensitive));
	EXPECT_TRUE(S.EndsWith(TEXT(".UMAP")));
	EXPECT_FALSE(S.EndsWith(TEXT(".UMAP"), ESearchCase::CaseSensitive));
	// An empty prefix does not match, unlike in many string libraries. Callers that build the
	// prefix at run time have to expect false here.
	EXPECT_FALSE(S.StartsWith(TEXT("")));
	// An affix longer than the string is simply no match. The check has to come before any
	// characters are compared.
	EXPECT_FALSE(FString(TEXT("ab")).StartsWith(TEXT("abc")));
	EXPECT_FALSE(FString(TEXT("ab")).EndsWith(TEXT("zab")));

	EXPECT_TRUE(FString(TEXT("Intro.dlg.json")).MatchesWildcard(TEXT("*.DLG.json")));
	EXPECT_TRUE(FString(TEXT("abc")).MatchesWildcard(TEXT("a?c")));
	EXPECT_TRUE(FString(TEXT("abc")).MatchesWildcard(TEXT("*")));
	// Each star may cover any run of characters, here "X" and then "X" again, so the matcher must
	// go on looking for the next literal.
	EXPECT_TRUE(FString(TEXT("aXbXc")).MatchesWildcard(TEXT("a*b*c")));
	EXPECT_FALSE(FString(TEXT("abc")).MatchesWildcard(TEXT("a*d")));
	// The pattern has to cover the whole string; matching the first two characters of "abc" is not
	// enough.
	EXPECT_FALSE(FString(TEXT("abc")).MatchesWildcard(TEXT("ab")));
	EXPECT_FALSE(FString(TEXT("Abc")).MatchesWildcard(TEXT("a*"), ESearchCase::CaseSensitive));
}

TEST(StringTests, FindInBothDirectionsAndCaseModes)
{
	const FString S(TEXT("abcABCabc"));
	EXPECT_EQ(S.Find(TEXT("ABC")), 0);
	EXPECT_EQ(S.Find(TEXT("ABC"), ESearchCase::CaseSensitive), 3);
	EXPECT_EQ(S.Find(TEXT("abc"), ESearchCase::IgnoreCase, ESearchDir::FromEnd), 6);
	// Searching from the end, the start position is an exclusive limit on where a match may end.
	// With 6, the match at 6 is out and the one at 0 remains; with 8 on the next line, the match
	// at 6 would end at 9, so 3 is returned.
	EXPECT_EQ(S.Find(TEXT("abc"), ESearchCase::CaseSensitive, ESearchDir::FromEnd, 6), 0);
	EXPECT_EQ(S.Find(TEXT("abc"), ESearchCase::IgnoreCase, ESearchDir::FromEnd, 8), 3);
	EXPECT_EQ(S.Find(TEXT("abc"), ESearchCase::IgnoreCase, ESearchDir::FromStart, 1), 3);
	EXPECT_EQ(S.Find(TEXT("abc"), ESearchCase::CaseSensitive, ESearchDir::FromStart, 1), 6);
	// A start position beyond the end of the string finds nothing when searching forward.
	EXPECT_EQ(S.Find(TEXT("abc"), ESearchCase::CaseSensitive, ESearchDir::FromStart, 100), INDEX_NONE);
	EXPECT_EQ(S.Find(TEXT("abcx")), INDEX_NONE);
	EXPECT_EQ(S.Find(TEXT("abcABCabcabc")), INDEX_NONE);
	EXPECT_EQ(FString().Find(TEXT("a")), INDEX_NONE);
	// Ignoring case, "cAB" at index 2 matches. The case-sensitive search for "CAB" fails because
	// the text after the capital C at index 5 is "ab".
	EXPECT_TRUE(S.Contains(TEXT("cab")));
	EXPECT_FALSE(S.Contains(TEXT("CAB"), ESearchCase::CaseSensitive));

	int32 Index = 0;
	const FString Path(TEXT("Dir/Sub.Dir/File.dlg.json"));
	EXPECT_TRUE(Path.FindChar(TEXT('/'), Index));
	EXPECT_EQ(Index, 3);
	EXPECT_TRUE(Path.FindLastChar(TEXT('.'), Index));
	EXPECT_EQ(Index, 20);
	// A failed search overwrites Index with INDEX_NONE, so the 20 from the call before does not
	// linger.
	EXPECT_FALSE(Path.FindChar(TEXT('#'), Index));
	EXPECT_EQ(Index, INDEX_NONE);
	EXPECT_EQ(Path.FindLastCharByPredicate([](TCHAR C) { return C == TEXT('/'); }), 11);
}

TEST(StringTests, SplitHonoursCaseAndDirection)
{
	const FString S(TEXT("Key=Value=More"));
	FString L, R;
	// The separator itself is dropped, and later separators stay in the right part.
	ASSERT_TRUE(S.Split(TEXT("="), &L, &R));
	EXPECT_EQ(U8(L), "Key");
	EXPECT_EQ(U8(R), "Value=More");
	ASSERT_TRUE(S.Split(TEXT("="), &L, &R, ESearchCase::IgnoreCase, ESearchDir::FromEnd));
	EXPECT_EQ(U8(L), "Key=Value");
	EXPECT_EQ(U8(R), "More");

	// The default search ignores case and so splits at the capital X. The case-sensitive call
	// passes over it and splits at index 3.
	const FString Mixed(TEXT("aXbxc"));
	ASSERT_TRUE(Mixed.Split(TEXT("x"), &L, &R));
	EXPECT_EQ(U8(L), "a");
	ASSERT_TRUE(Mixed.Split(TEXT("x"), &L, &R, ESearchCase::CaseSensitive));
	EXPECT_EQ(U8(L), "aXb");
	EXPECT_EQ(U8(R), "c");

	// A failed split must leave its outputs as they were, so callers may set defaults beforehand.
	L = TEXT("untouched");
	EXPECT_FALSE(S.Split(TEXT("#"), &L, nullptr));
	EXPECT_EQ(U8(L), "untouched");

	// An output may be the string being split.
	FString Self(TEXT("left|right"));
	// Both halves have to be taken from the source before Self is overwritten; storing "left"
	// first would destroy the text needed for "right".
	ASSERT_TRUE(Self.Split(TEXT("|"), &Self, &R));
	EXPECT_EQ(U8(Self), "left");
	EXPECT_EQ(U8(R), "right");
}

TEST(StringTests, SubstringsClampToTheString)
{
	const FString S(TEXT("Hello"));
	EXPECT_EQ(U8(S.Mid(1, 3)), "ell");
	EXPECT_EQ(U8(S.Mid(1)), "ello");
	EXPECT_EQ(U8(S.Mid(3, 100)), "lo");
	EXPECT_EQ(U8(S.Mid(10, 2)), "");
	// The requested range runs from -2 to 2 and is cut to 0 to 2. The part before the string uses
	// up two of the four characters, leaving "He".
	EXPECT_EQ(U8(S.Mid(-2, 4)), "He");
	EXPECT_EQ(U8(S.Mid(1, -1)), "");
	// Start plus count would overflow an int32 here, so the count has to be limited against the
	// characters that remain.
	EXPECT_EQ(U8(S.Mid(2, INT32_MAX)), "llo");
	EXPECT_EQ(U8(S.Left(2)), "He");
	EXPECT_EQ(U8(S.Left(99)), "Hello");
	EXPECT_EQ(U8(S.Left(-1)), "");
	EXPECT_EQ(U8(S.Right(3)), "llo");
	EXPECT_EQ(U8(S.Right(99)), "Hello");
	// LeftChop keeps the left part and drops characters from the end; RightChop keeps the right
	// part and drops them from the front.
	EXPECT_EQ(U8(S.LeftChop(2)), "Hel");
	EXPECT_EQ(U8(S.LeftChop(9)), "");
	EXPECT_EQ(U8(S.RightChop(2)), "llo");
	EXPECT_EQ(U8(S.RightChop(9)), "");

	// The in-place forms run as a chain, each working on the previous result: "abcdef", "bcde",
	// "bcd", "cd", "d" and finally nothing.
	FString T(TEXT("abcdef"));
	T.MidInline(1, 4);
	EXPECT_EQ(U8(T), "bcde");
	T.LeftInline(3);
	EXPECT_EQ(U8(T), "bcd");
	T.RightChopInline(1);
	EXPECT_EQ(U8(T), "cd");
	T.RightInline(1);
	EXPECT_EQ(U8(T), "d");
	// Chopping five characters from a string of one empties it, and the terminator must still be
	// readable afterwards.
	T.LeftChopInline(5);
	EXPECT_TRUE(T.IsEmpty());
	EXPECT_EQ(**T, 0);
}

TEST(StringTests, InsertRemoveAndAffixes)
{
	FString S(TEXT("ace"));
	// The text goes from "ace" to "abce" to "abcde". An index past the end, such as 99, is treated
	// as the end, so "f" is appended.
	S.InsertAt(1, TEXT('b'));
	S.InsertAt(3, FString(TEXT("d")));
	S.InsertAt(99, FString(TEXT("f")));
	S.InsertAt(0, FString(TEXT(">")));
	EXPECT_EQ(U8(S), ">abcdef");
	S.RemoveAt(0);
	// The count is cut to what remains: from "abcdef", index 4 with a count of 99 removes just
	// "ef".
	S.RemoveAt(4, 99);
	EXPECT_EQ(U8(S), "abcd");
	// An index outside the string makes the call do nothing. Unlike Mid, a negative start is not
	// cut to zero, which would have removed the "a".
	S.RemoveAt(-1, 2);
	S.RemoveAt(10, 2);
	EXPECT_EQ(U8(S), "abcd");

	FString P(TEXT("SKEL_Hero_C"));
	// Affix removal ignores case by default. The prefix is gone after this call, so the next one
	// is tested against "Hero_C".
	EXPECT_TRUE(P.RemoveFromStart(TEXT("skel_")));
	EXPECT_FALSE(P.RemoveFromStart(TEXT("hero"), ESearchCase::CaseSensitive));
	EXPECT_TRUE(P.RemoveFromEnd(TEXT("_C")));
	EXPECT_EQ(U8(P), "Hero");
	EXPECT_FALSE(P.RemoveFromEnd(TEXT("")));
}

TEST(StringTests, ReplaceCaseModesAndCounts)
{
	const FString S(TEXT("One one ONE"));
	EXPECT_EQ(U8(S.Replace(TEXT("one"), TEXT("1"))), "1 1 1");
	EXPECT_EQ(U8(S.Replace(TEXT("one"), TEXT("1"), ESearchCase::CaseSensitive)), "One 1 ONE");
	// An empty search text would match at every position, so it is handled as nothing to replace.
	EXPECT_EQ(U8(S.Replace(TEXT(""), TEXT("x"))), "One one ONE");
	EXPECT_EQ(U8(S.Replace(TEXT("o"), TEXT(""))), "ne ne NE");
	// Matches do not overlap and are taken from the left: the first two letters become "b" and the
	// third stays, giving "ba" rather than "ab".
	EXPECT_EQ(U8(FString(TEXT("aaa")).Replace(TEXT("aa"), TEXT("b"))), "ba");

	FString Lines(TEXT("a\r\nb\r\nc"));
	EXPECT_EQ(Lines.ReplaceInline(TEXT("\r\n"), TEXT("\n")), 2);
	EXPECT_EQ(U8(Lines), "a\nb\nc");
	EXPECT_EQ(Lines.ReplaceInline(TEXT("zz"), TEXT("y")), 0);

	// Markers removed case-sensitively, as the dialogue text rule does.
	FString Marked(TEXT("say(\"Hi\") SAY(\"x\")"));
	EXPECT_EQ(Marked.ReplaceInline(TEXT("say(\""), TEXT(""), ESearchCase::CaseSensitive), 1);
	EXPECT_EQ(U8(Marked), "Hi\") SAY(\"x\")");

	FString Chars(TEXT("a-A-b"));
	Chars.ReplaceCharInline(TEXT('a'), TEXT('z'), ESearchCase::CaseSensitive);
	EXPECT_EQ(U8(Chars), "z-A-b");
	// The default ignores case, so the capital A that survived the case-sensitive call is replaced
	// now.
	Chars.ReplaceCharInline(TEXT('a'), TEXT('y'));
	EXPECT_EQ(U8(Chars), "z-y-b");
}

TEST(StringTests, EscapesAreOneLeftToRightScan)
{
	// Both characters of an escape are consumed together. Separate replacement passes would go
	// wrong on the fourth row, where the second backslash followed by n could be mistaken for a
	// newline escape.
	struct { const TCHAR* In; const char* Out; } Cases[] = {
		{TEXT("a\\nb"), "a\nb"},
		{TEXT("\\r\\t\\'\\\""), "\r\t'\""},
		{TEXT("\\\\"), "\\"},
		{TEXT("\\\\n"), "\\n"},      // backslash backslash n: an escaped backslash, then a plain n
		{TEXT("\\\\\\n"), "\\\n"},   // escaped backslash, then an escaped newline
		{TEXT("\\q"), "\\q"},        // unknown escapes stay as written
		{TEXT("end\\"), "end\\"},    // a trailing backslash stays
		{TEXT(""), ""},
	};
	for (const auto& C : Cases)
	{
		EXPECT_EQ(U8(FString(C.In).ReplaceEscapedCharWithChar()), C.Out) << U8(FString(C.In));
	}

	const FString Raw(TEXT("line1\nq\"\\'\t"));
	const FString Escaped = Raw.ReplaceCharWithEscapedChar();
	EXPECT_EQ(U8(Escaped), "line1\\nq\\\"\\\\\\'\\t");
	// The round trip works because the backslash is escaped too; otherwise a literal backslash
	// before n would come back as a newline.
	EXPECT_EQ(U8(Escaped.ReplaceEscapedCharWithChar()), U8(Raw));

	// The optional list limits which characters are converted. With just the newline listed, the
	// tab is left alone in both directions.
	const TArray<TCHAR> OnlyNewline = {TEXT('\n')};
	EXPECT_EQ(U8(FString(TEXT("a\\nb\\tc")).ReplaceEscapedCharWithChar(&OnlyNewline)), "a\nb\\tc");
	EXPECT_EQ(U8(FString(TEXT("a\nb\tc")).ReplaceCharWithEscapedChar(&OnlyNewline)), "a\\nb\tc");
}

TEST(StringTests, ParseIntoArrayCullingAndTrailingPiece)
{
	TArray<FString> Out;
	// Culling drops empty pieces wherever they occur; without it, n delimiters give n + 1 pieces.
	// Empty input is the exception and gives none in either mode. An empty delimiter does not
	// split, so "a b" stays one piece.
	struct { const TCHAR* In; const TCHAR* Delim; bool bCull; int32 Count; const char* Pieces; } Cases[] = {
		{TEXT("a,b,c"), TEXT(","), true, 3, "[a][b][c]"},
		{TEXT("a,,b,"), TEXT(","), true, 2, "[a][b]"},
		{TEXT("a,,b,"), TEXT(","), false, 4, "[a][][b][]"},
		{TEXT(",a"), TEXT(","), false, 2, "[][a]"},
		{TEXT(","), TEXT(","), false, 2, "[][]"},
		{TEXT(","), TEXT(","), true, 0, ""},
		{TEXT("abc"), TEXT(","), false, 1, "[abc]"},
		{TEXT(""), TEXT(","), false, 0, ""},
		{TEXT("a::b:c"), TEXT("::"), false, 2, "[a][b:c]"},
		{TEXT("/Game/Maps//Level/"), TEXT("/"), true, 3, "[Game][Maps][Level]"},
		{TEXT("a b"), TEXT(""), true, 1, "[a b]"},
	};
	for (const auto& C : Cases)
	{
		// The leftover element proves that parsing clears the output array, since it would
		// otherwise appear in the joined text.
		Out.Add(TEXT("stale"));
		EXPECT_EQ(FString(C.In).ParseIntoArray(Out, C.Delim, C.bCull), C.Count) << U8(FString(C.In));
		EXPECT_EQ(Joined(Out), C.Pieces) << U8(FString(C.In));
	}

	// The empty and null entries are skipped instead of matching everywhere or ending the list.
	const TCHAR* Delims[] = {TEXT(";"), TEXT("->"), TEXT(""), nullptr};
	EXPECT_EQ(FString(TEXT("a;b->c;;d")).ParseIntoArray(Out, Delims, 4, false), 5);
	EXPECT_EQ(Joined(Out), "[a][b][c][][d]");
	// The first delimiter that matches at a position wins.
	const TCHAR* Overlapping[] = {TEXT("-"), TEXT("->")};
	// List order decides, not length: "-" is tried first and matches, so the ">" is left in the
	// second piece.
	EXPECT_EQ(FString(TEXT("a->b")).ParseIntoArray(Out, Overlapping, 2, false), 2);
	EXPECT_EQ(Joined(Out), "[a][>b]");
	// The comma is entry 41. If the list were cut short, "a,b" would stay together and the result
	// would be two pieces instead of three.
	TArray<const TCHAR*> ManyDelims;
	for (int32 i = 0; i < 40; ++i) { ManyDelims.Add(TEXT("#")); }
	ManyDelims.Add(TEXT(","));
	EXPECT_EQ(FString(TEXT("a,b#c")).ParseIntoArray(Out, ManyDelims.GetData(), ManyDelims.Num()), 3);

	// Runs of white space give no empty pieces, and the extra delimiter is used in addition to
	// white space.
	EXPECT_EQ(FString(TEXT("  one\ttwo \r\n three|four ")).ParseIntoArrayWS(Out, TEXT("|")), 4);
	EXPECT_EQ(Joined(Out), "[one][two][three][four]");

	// Many pieces: linear, and every piece intact.
	FString Long;
	for (int32 i = 0; i < 20000; ++i) { Long += TEXT("xy,"); }
	// Each of the 20000 commas ends a piece, and with culling off the empty text after the last
	// one counts as well.
	EXPECT_EQ(Long.ParseIntoArray(Out, TEXT(","), false), 20001);
	EXPECT_EQ(U8(Out[19999]), "xy");
	EXPECT_TRUE(Out.Last().IsEmpty());
}

TEST(StringTests, ParseIntoArrayLinesSplitsEveryLineEnd)
{
	TArray<FString> Out;
	// A carriage return followed by a line feed is one line end; either character alone is also
	// one.
	EXPECT_EQ(FString(TEXT("a\r\nb\rc\nd")).ParseIntoArrayLines(Out), 4);
	EXPECT_EQ(Joined(Out), "[a][b][c][d]");
	// Empty lines are dropped; a white-space-only line is not empty.
	EXPECT_EQ(FString(TEXT("a\n\n \n\r\n\tb\n")).ParseIntoArrayLines(Out), 3);
	EXPECT_EQ(Joined(Out), "[a][ ][\tb]");
	EXPECT_EQ(FString(TEXT("a\n\nb\n")).ParseIntoArrayLines(Out, false), 4);
	EXPECT_EQ(Joined(Out), "[a][][b][]");
	EXPECT_EQ(FString(TEXT("\r\n")).ParseIntoArrayLines(Out), 0);
	// In this order the two characters are separate line ends, so they enclose three empty pieces.
	EXPECT_EQ(FString(TEXT("\n\r")).ParseIntoArrayLines(Out, false), 3);
}

TEST(StringTests, JoinTrimAndQuotes)
{
	const TArray<FString> Parts = {TEXT("a"), TEXT("b"), TEXT("c")};
	EXPECT_EQ(U8(FString::Join(Parts, TEXT(", "))), "a, b, c");
	EXPECT_EQ(U8(FString::Join(TArray<FString>(), TEXT(", "))), "");
	EXPECT_EQ(U8(FString::Join(TArray<FString>{TEXT("only")}, TEXT(", "))), "only");

	// The padding includes a no-break space and an ideographic space, so trimming has to know more
	// than ASCII. The double space inside the text must stay.
	const FString Padded(TEXT(" \t\r\n\u00A0\u3000 text  here \v\f "));
	EXPECT_EQ(U8(Padded.TrimStartAndEnd()), "text  here");
	EXPECT_EQ(U8(FString(TEXT("  x  ")).TrimStart()), "x  ");
	EXPECT_EQ(U8(FString(TEXT("  x  ")).TrimEnd()), "  x");
	EXPECT_EQ(U8(FString(TEXT(" \t ")).TrimStartAndEnd()), "");
	FString Inline(TEXT("  y "));
	Inline.TrimStartAndEndInline();
	EXPECT_EQ(U8(Inline), "y");

	bool bRemoved = false;
	EXPECT_EQ(U8(FString(TEXT("\"quoted\"")).TrimQuotes(&bRemoved)), "quoted");
	EXPECT_TRUE(bRemoved);
	// A quote on just one side is removed too; no matching pair is needed.
	EXPECT_EQ(U8(FString(TEXT("\"open")).TrimQuotes()), "open");
	// The single character is both first and last. It must be removed once, or the length would
	// drop below zero.
	EXPECT_EQ(U8(FString(TEXT("\"")).TrimQuotes()), "");
	// The flag is still true from the earlier call, so this also checks that it is written when
	// nothing was removed.
	EXPECT_EQ(U8(FString(TEXT("plain")).TrimQuotes(&bRemoved)), "plain");
	EXPECT_FALSE(bRemoved);
}

TEST(StringTests, CaseMappingAndReverse)
{
	EXPECT_EQ(U8(FString(TEXT("Hello, World")).ToUpper()), "HELLO, WORLD");
	EXPECT_EQ(U8(FString(TEXT("Hello, World")).ToLower()), "hello, world");
	EXPECT_EQ(U8(FString(TEXT("\u00E9t\u00E9 \u03B1")).ToUpper()), U8(FString(TEXT("\u00C9T\u00C9 \u0391"))));
	// A supplementary-plane letter (Deseret) maps through its surrogate pair.
	EXPECT_EQ(U8(FString(TEXT("\U00010400")).ToLower()), U8(FString(TEXT("\U00010428"))));
	FString S(TEXT("MiXeD"));
	S.ToLowerInline();
	EXPECT_EQ(U8(S), "mixed");
	S.ToUpperInline();
	EXPECT_EQ(U8(S), "MIXED");

	EXPECT_EQ(U8(FString(TEXT("abc")).Reverse()), "cba");
	// A character stored as a surrogate pair has to keep its two halves in order. Swapping single
	// units would leave an invalid sequence.
	EXPECT_EQ(U8(FString(TEXT("a\U0001F600b")).Reverse()), U8(FString(TEXT("b\U0001F600a"))));
}

TEST(StringTests, ChrAndChrN)
{
	EXPECT_EQ(U8(FString::Chr(TEXT('x'))), "x");
	EXPECT_EQ(U8(FString::ChrN(3, TEXT('-'))), "---");
	EXPECT_TRUE(FString::ChrN(0, TEXT('-')).IsEmpty());
	// A negative count is treated like zero rather than as a huge unsigned size.
	EXPECT_TRUE(FString::ChrN(-5, TEXT('-')).IsEmpty());
	EXPECT_EQ(FString::ChrN(1000, TEXT('a')).Len(), 1000);
}

TEST(StringTests, IsNumericTable)
{
	// Accepted text is an optional sign, then digits with at most one point and at least one digit
	// overall. This is stricter than Atod, which also takes leading spaces and exponents.
	struct { const TCHAR* In; bool bNumeric; } Cases[] = {
		{TEXT("0"), true}, {TEXT("123"), true}, {TEXT("-123"), true}, {TEXT("+7"), true},
		{TEXT("1.5"), true}, {TEXT("-0.25"), true}, {TEXT(".5"), true}, {TEXT("5."), true},
		{TEXT(""), false}, {TEXT("-"), false}, {TEXT("+"), false}, {TEXT("."), false}, {TEXT("-."), false},
		{TEXT("1.2.3"), false}, {TEXT("1e5"), false}, {TEXT(" 1"), false}, {TEXT("1 "), false},
		{TEXT("--1"), false}, {TEXT("1-"), false}, {TEXT("abc"), false}, {TEXT("0x10"), false},
		{TEXT("\u0661"), false}, // other scripts' digits are not ASCII digits
	};
	for (const auto& C : Cases)
	{
		EXPECT_EQ(FString(C.In).IsNumeric(), C.bNumeric) << U8(FString(C.In));
		EXPECT_EQ(FCString::IsNumeric(C.In), C.bNumeric) << U8(FString(C.In));
	}
}

TEST(StringTests, SanitizeFloatTable)
{
	// MinDigits is a minimum for the fraction: zeros are added to reach it, but digits the value
	// needs are kept, so -23.549 stays whole with a minimum of 1. A negative minimum acts as zero.
	// Large and small values are written out without an exponent.
	struct { double Value; int32 MinDigits; const char* Expected; } Cases[] = {
		{1.0, 1, "1.0"}, {-23.549, 1, "-23.549"}, {0.1, 1, "0.1"}, {0.0, 1, "0.0"}, {-0.0, 1, "-0.0"},
		{100.0, 1, "100.0"}, {1.5, 0, "1.5"}, {2.0, 0, "2"}, {2.0, 3, "2.000"}, {2.5, 3, "2.500"},
		{1e20, 1, "100000000000000000000.0"}, {1e-7, 1, "0.0000001"}, {123456789.125, 1, "123456789.125"},
		{1.0 / 3.0, 1, "0.3333333333333333"}, {5.0, -2, "5"},
	};
	for (const auto& C : Cases)
	{
		EXPECT_EQ(U8(FString::SanitizeFloat(C.Value, C.MinDigits)), C.Expected) << C.Value;
	}
	// Float input needs its own shortest form. Widened to double first, 0.1f would print as
	// 0.10000000149011612.
	EXPECT_EQ(U8(FString::SanitizeFloat(0.1f)), "0.1");
	EXPECT_EQ(U8(FString::SanitizeFloat(3.14159f)), "3.14159");
	EXPECT_EQ(U8(FString::SanitizeFloat(7)), "7.0");
	EXPECT_EQ(U8(FString::SanitizeFloat(INFINITY)), "inf");
	EXPECT_EQ(U8(FString::SanitizeFloat(-INFINITY)), "-inf");
	EXPECT_EQ(U8(FString::SanitizeFloat(NAN)), "nan");
	// Shortest digits read back to the very same double.
	for (double V : {0.1 + 0.2, 1e-300, 4.9e-324, DBL_MAX, -123.456e10})
	{
		// Exact equality is intended. 0.1 + 0.2 needs 17 significant digits to be told apart from
		// 0.3, and the list includes the smallest subnormal and the largest finite double.
		EXPECT_EQ(FCString::Atod(*FString::SanitizeFloat(V)), V);
	}
}

TEST(StringTests, PrintfEveryConversion)
{
	const TCHAR* Name = TEXT("World");
	// Printed with %u and %x, the value keeps its 32-bit width: 4294967295 and ffffffff, not the
	// longer 64-bit forms.
	const int32 Minus = -1;
	struct { const char* Expected; FString Actual; } Cases[] = {
		{"plain", FString::Printf(TEXT("plain"))},
		{"100%", FString::Printf(TEXT("100%%"))},
		{"Hello World!", FString::Printf(TEXT("Hello %s!"), Name)},
		{"[World     ]", FString::Printf(TEXT("[%-10s]"), Name)},
		{"[     World]", FString::Printf(TEXT("[%10s]"), Name)},
		{"[Wor]", FString::Printf(TEXT("[%.3s]"), Name)},
		{"(null)", FString::Printf(TEXT("%s"), static_cast<const TCHAR*>(nullptr))},
		{"narrow \xC3\xA9", FString::Printf(TEXT("%s"), "narrow \xC3\xA9")},
		{"(null)", FString::Printf(TEXT("%s"), nullptr)},
		{"42 -42 42", FString::Printf(TEXT("%d %i %u"), 42, -42, 42u)},
		{"4294967295", FString::Printf(TEXT("%u"), Minus)},
		{"ffffffff FFFFFFFF", FString::Printf(TEXT("%x %X"), Minus, Minus)},
		{"-9223372036854775808", FString::Printf(TEXT("%lld"), INT64_MIN)},
		{"18446744073709551615", FString::Printf(TEXT("%llu"), UINT64_MAX)},
		{"123456789012", FString::Printf(TEXT("%ld"), int64(123456789012))},
		{"[   42] [42   ] [00042] [+42] [ 42]", FString::Printf(TEXT("[%5d] [%-5d] [%05d] [%+d] [% d]"), 42, 42, 42, 42, 42)},
		{"0000BEEF", FString::Printf(TEXT("%08X"), 0xBEEFu)},
		{"0x1f 017", FString::Printf(TEXT("%#x %#o"), 31, 15)},
		{"[  7]", FString::Printf(TEXT("[%*d]"), 3, 7)},
		{"[7  ]", FString::Printf(TEXT("[%*d]"), -3, 7)},
		{"[  abc]", FString::Printf(TEXT("[%*.*s]"), 5, 3, TEXT("abcdef"))},
		{"3.141593", FString::Printf(TEXT("%f"), 3.14159265)},
		{"3.142", FString::Printf(TEXT("%.3f"), 3.14159265)},
		{"  3.142", FString::Printf(TEXT("%7.3f"), 3.14159265)},
		{"1.500", FString::Printf(TEXT("%3.3f"), 1.5f)},
		{"INF", FString::Printf(TEXT("%F"), INFINITY)},
		{"1.500000e+03 1.5E+03", FString::Printf(TEXT("%e %.1E"), 1500.0, 1500.0)},
		{"0.0001 1e+06 2.5", FString::Printf(TEXT("%g %g %g"), 0.0001, 1e6, 2.5)},
		{"-0.50", FString::Printf(TEXT("%+.2f"), -0.5)},
		{"A \u00E9 \U0001F600", FString::Printf(TEXT("%c %c %c"), TEXT('A'), TEXT('\u00E9'), char32_t(0x1F600))},
		{"[  x]", FString::Printf(TEXT("[%3c]"), 'x')},
		{"0x10", FString::Printf(TEXT("%p"), reinterpret_cast<const void*>(UPTRINT(16)))},
		{"1 0 7", FString::Printf(TEXT("%d %d %d"), true, false, uint8(7))},
		{"-1 255", FString::Printf(TEXT("%hhd %hhu"), 255, 255)},
		{"-1", FString::Printf(TEXT("%hd"), 65535)},
	};
	for (const auto& C : Cases) { EXPECT_EQ(U8(C.Actual), C.Expected); }
}

TEST(StringTests, PrintfBadFormatsStayReadable)
{
	// Arguments carry their own type, which is what lets a mismatched conversion print a sensible
	// value: 3.9 under %d is truncated to 3. An unknown conversion does not use up an argument, so
	// in "%q %d" the 5 goes to %d. %n stores nothing and is copied as text.
	struct { const char* Expected; FString Actual; } Cases[] = {
		// Missing arguments leave the conversion as written.
		{"a %d b %s", FString::Printf(TEXT("a %d b %s"))},
		{"1 %d", FString::Printf(TEXT("%d %d"), 1)},
		{"[%*d]", FString::Printf(TEXT("[%*d]"))},
		// Unknown conversions and a lone trailing percent are copied.
		{"%q 5", FString::Printf(TEXT("%q %d"), 5)},
		{"50%", FString::Printf(TEXT("50%"))},
		{"%n", FString::Printf(TEXT("%n"), 1)},
		// Mismatched types print the value they carry.
		{"12", FString::Printf(TEXT("%s"), 12)},
		{"2.5", FString::Printf(TEXT("%s"), 2.5)},
		{"text", FString::Printf(TEXT("%d"), TEXT("text"))},
		{"3", FString::Printf(TEXT("%d"), 3.9)},
		{"2.000000", FString::Printf(TEXT("%f"), 2)},
		// Extra arguments are ignored.
		{"1", FString::Printf(TEXT("%d"), 1, 2, 3)},
	};
	for (const auto& C : Cases) { EXPECT_EQ(U8(C.Actual), C.Expected); }

	EXPECT_EQ(U8(FString::Printf(TEXT("%s"), TEXT('x'))), "x");

	// Long output is not truncated.
	const FString Long = FString::ChrN(5000, TEXT('z'));
	EXPECT_EQ(FString::Printf(TEXT("<%s>"), *Long).Len(), 5002);
	EXPECT_EQ(FString::Printf(TEXT("%300d"), 1).Len(), 300);
	// One digit, the point and 400 decimals make 402 characters.
	EXPECT_EQ(FString::Printf(TEXT("%.400f"), 1.0).Len(), 402);

	FString Appended(TEXT("x="));
	Appended.Appendf(TEXT("%d"), 5);
	EXPECT_EQ(U8(Appended), "x=5");
}

TEST(StringTests, AppendfOfOwnText)
{
	// The arguments (or the format) may point into the string being appended to, which grows.
	FString S(TEXT("abcdefghijklmnop"));
	// Both arguments must be read as they were before the call: 16 characters for the first, and
	// "klmnop" from offset 10 for the second. Writing straight into S would let them pick up newly
	// added text.
	S.Appendf(TEXT("|%s|%s"), *S, *S + 10);
	EXPECT_EQ(U8(S), "abcdefghijklmnop|abcdefghijklmnop|klmnop");
	FString F(TEXT("<%d>"));
	// Here the format is the buffer itself. The original "<%d>" stays unchanged and the formatted
	// copy follows it.
	F.Appendf(*F, 7);
	EXPECT_EQ(U8(F), "<%d><7>");
}

TEST(StringTests, FormatOrderedAndNamed)
{
	// Values keep their type until they are inserted: the integer prints plainly, while the double
	// prints with six decimals, as %f does.
	const FStringFormatOrderedArguments Ordered = {FString(TEXT("A")), 2, 3.5, TEXT("{1}")};
	EXPECT_EQ(U8(FString::Format(TEXT("{0}-{1}-{2}"), Ordered)), "A-2-3.500000");
	// Single pass: an argument that looks like a placeholder is inserted verbatim.
	EXPECT_EQ(U8(FString::Format(TEXT("{3}|{0}"), Ordered)), "{1}|A");
	// Unknown or malformed placeholders are left as written.
	EXPECT_EQ(U8(FString::Format(TEXT("{9} {x} {} {-1} {0"), Ordered)), "{9} {x} {} {-1} {0");
	// Doubled braces are not an escape here. The outer pair is plain text around the placeholder
	// {0}, giving "{A}".
	EXPECT_EQ(U8(FString::Format(TEXT("{{0}}"), Ordered)), "{A}");
	EXPECT_EQ(U8(FString::Format(TEXT("no args"), FStringFormatOrderedArguments())), "no args");
	EXPECT_EQ(U8(FString::Format(TEXT("{0}{0}"), {TEXT("ab")})), "abab");

	FStringFormatNamedArguments Named;
	Named.Add(TEXT("Name"), TEXT("Zev"));
	Named.Add(TEXT("Count"), int64(-3));
	Named.Add(TEXT("Big"), UINT64_MAX);
	// Names are matched without regard to case, so {name} finds the entry added as "Name".
	EXPECT_EQ(U8(FString::Format(TEXT("{name} has {Count} ({Big}); {Missing}"), Named)), "Zev has -3 (18446744073709551615); {Missing}");
}

TEST(StringTests, StrtoiTable)
{
	// Consumed counts everything up to the end pointer, leading white space and sign included, but
	// is 0 if no digit was found. Base 0 picks the base from the prefix: "017" is octal, 1 * 8 + 7
	// = 15. Values out of range are clamped while their digits are still consumed. In "0xg" no hex
	// digit follows the prefix, so just the "0" is read.
	struct { const TCHAR* In; int32 Base; int32 Expected; int32 Consumed; } Cases[] = {
		{TEXT("42"), 10, 42, 2},
		{TEXT("  -17xyz"), 10, -17, 5},
		{TEXT("\t+8"), 10, 8, 3},
		{TEXT("abc"), 10, 0, 0},
		{TEXT(""), 10, 0, 0},
		{TEXT("-"), 10, 0, 0},
		{TEXT(" + 1"), 10, 0, 0},
		{TEXT("7.9"), 10, 7, 1},
		{TEXT("2147483647"), 10, INT32_MAX, 10},
		{TEXT("2147483648"), 10, INT32_MAX, 10},          // clamps above the range
		{TEXT("-2147483648"), 10, INT32_MIN, 11},
		{TEXT("-2147483649"), 10, INT32_MIN, 11},         // clamps below the range
		{TEXT("99999999999999999999999"), 10, INT32_MAX, 23},
		{TEXT("ff"), 16, 255, 2},
		{TEXT("0x1F"), 16, 31, 4},
		{TEXT("0x1F"), 0, 31, 4},
		{TEXT("017"), 0, 15, 3},
		{TEXT("0xg"), 16, 0, 1},
		{TEXT("101"), 2, 5, 3},
		{TEXT("12"), 1, 0, 0},                            // invalid base
	};
	for (const auto& C : Cases)
	{
		TCHAR* End = nullptr;
		EXPECT_EQ(FCString::Strtoi(C.In, &End, C.Base), C.Expected) << U8(FString(C.In));
		EXPECT_EQ(int32(End - C.In), C.Consumed) << U8(FString(C.In));
	}
	EXPECT_EQ(FCString::Atoi(TEXT(" 12 apples")), 12);
	// Null text is read as zero, and a null end pointer means the caller does not want the
	// position.
	EXPECT_EQ(FCString::Strtoi(nullptr, nullptr, 10), 0);

	EXPECT_EQ(FCString::Strtoi64(TEXT("9223372036854775807"), nullptr, 10), INT64_MAX);
	EXPECT_EQ(FCString::Strtoi64(TEXT("9223372036854775808"), nullptr, 10), INT64_MAX);
	EXPECT_EQ(FCString::Strtoi64(TEXT("-9223372036854775808"), nullptr, 10), INT64_MIN);
	EXPECT_EQ(FCString::Strtoi64(TEXT("-99999999999999999999"), nullptr, 10), INT64_MIN);
	EXPECT_EQ(FCString::Atoi64(TEXT("-5000000000")), -5000000000LL);
	EXPECT_EQ(FCString::Strtoui64(TEXT("18446744073709551615"), nullptr, 10), UINT64_MAX);
	EXPECT_EQ(FCString::Strtoui64(TEXT("18446744073709551616"), nullptr, 10), UINT64_MAX);
	// A minus sign is accepted for unsigned results and wraps modulo 2^64, so -1 becomes the
	// maximum.
	EXPECT_EQ(FCString::Strtoui64(TEXT("-1"), nullptr, 10), UINT64_MAX);
	EXPECT_EQ(FCStringAnsi::Atoi("-33"), -33);
}

TEST(StringTests, AtofTable)
{
	// The longest valid prefix is parsed. An exponent without digits is given up, so "2e+" is 2,
	// and a comma ends the number. Overflow gives infinity and underflow gives zero.
	struct { const TCHAR* In; double Expected; } Cases[] = {
		{TEXT("1.5"), 1.5}, {TEXT("1.5abc"), 1.5}, {TEXT(""), 0.0}, {TEXT("abc"), 0.0},
		{TEXT("  -2.25"), -2.25}, {TEXT("+3"), 3.0}, {TEXT(".5"), 0.5}, {TEXT("5."), 5.0},
		{TEXT("1e3"), 1000.0}, {TEXT("1E-2x"), 0.01}, {TEXT("2e"), 2.0}, {TEXT("2e+"), 2.0},
		{TEXT("7,5"), 7.0}, {TEXT("-"), 0.0}, {TEXT("+-1"), 0.0}, {TEXT("1e999"), HUGE_VAL},
		{TEXT("-1e999"), -HUGE_VAL}, {TEXT("1e-999"), 0.0}, {TEXT("inf"), HUGE_VAL},
	};
	for (const auto& C : Cases)
	{
		EXPECT_EQ(FCString::Atod(C.In), C.Expected) << U8(FString(C.In));
		// The expected double is narrowed for this comparison, since a value such as 0.01 differs
		// between float and double.
		EXPECT_EQ(FCString::Atof(C.In), float(C.Expected)) << U8(FString(C.In));
	}
	// NaN is unequal to everything, itself included, so it cannot be a row in the table.
	EXPECT_TRUE(std::isnan(FCString::Atod(TEXT("nan"))));
	EXPECT_EQ(FCString::Atof(nullptr), 0.0f);
	EXPECT_EQ(FCStringAnsi::Atod("0.125"), 0.125);

	TCHAR* End = nullptr;
	const TCHAR* Text = TEXT(" 6.02e23 mol");
	EXPECT_EQ(FCString::Strtod(Text, &End), 6.02e23);
	// The leading space and the seven characters of "6.02e23" make 8; parsing stops at the space
	// before "mol".
	EXPECT_EQ(int32(End - Text), 8);
}

TEST(StringTests, CStringComparisons)
{
	EXPECT_EQ(FCString::Strlen(TEXT("abc")), 3);
	EXPECT_EQ(FCString::Strlen(nullptr), 0);
	EXPECT_EQ(FCString::Strcmp(TEXT("abc"), TEXT("abc")), 0);
	EXPECT_LT(FCString::Strcmp(TEXT("ABC"), TEXT("abc")), 0);
	EXPECT_EQ(FCString::Stricmp(TEXT("Linux"), TEXT("LINUX")), 0);
	EXPECT_LT(FCString::Stricmp(TEXT("apple"), TEXT("Banana")), 0);
	// When one text is a prefix of the other, the longer one is greater.
	EXPECT_GT(FCString::Stricmp(TEXT("abcd"), TEXT("ABC")), 0);
	EXPECT_EQ(FCString::Strncmp(TEXT("abcX"), TEXT("abcY"), 3), 0);
	EXPECT_EQ(FCString::Strnicmp(TEXT("ABCx"), TEXT("abcy"), 3), 0);
	EXPECT_NE(FCString::Strnicmp(TEXT("ABCx"), TEXT("abcy"), 4), 0);
	EXPECT_EQ(FCStringAnsi::Stricmp("Linux", "lInUx"), 0);

	// The searches return pointers into this text, so the expected values are offsets from Hay.
	// Repeating the literal might give a different address.
	const TCHAR* Hay = TEXT("The Quick Fox");
	EXPECT_EQ(FCString::Strstr(Hay, TEXT("Quick")), Hay + 4);
	EXPECT_EQ(FCString::Strstr(Hay, TEXT("quick")), nullptr);
	EXPECT_EQ(FCString::Stristr(Hay, TEXT("QUICK")), Hay + 4);
	EXPECT_EQ(FCString::Stristr(Hay, TEXT("slow")), nullptr);
	EXPECT_EQ(FCString::Strchr(Hay, TEXT('Q')), Hay + 4);
	EXPECT_EQ(FCString::Strrchr(Hay, TEXT('o')), Hay + 11);

	EXPECT_TRUE(FCString::ToBool(TEXT("True")));
	EXPECT_TRUE(FCString::ToBool(TEXT("yes")));
	EXPECT_TRUE(FCString::ToBool(TEXT("1")));
	EXPECT_FALSE(FCString::ToBool(TEXT("off")));
	// Words that are not recognised count as false.
	EXPECT_FALSE(FCString::ToBool(TEXT("banana")));
}

TEST(StringTests, CharClassification)
{
	for (TCHAR C : {TEXT(' '), TEXT('\t'), TEXT('\n'), TEXT('\v'), TEXT('\f'), TEXT('\r'), TEXT('\u00A0'), TEXT('\u2003'), TEXT('\u3000'), TEXT('\u2028')})
	{
		EXPECT_TRUE(FChar::IsWhitespace(C)) << int32(C);
	}
	// The terminator must not count as white space, or a loop skipping blanks could run past the
	// end. The zero-width space and the byte order mark are not white space either.
	for (TCHAR C : {TEXT('a'), TEXT('_'), TEXT('\0'), TEXT('\u200B'), TEXT('\uFEFF')})
	{
		EXPECT_FALSE(FChar::IsWhitespace(C)) << int32(C);
	}
	EXPECT_TRUE(FChar::IsDigit(TEXT('7')));
	EXPECT_FALSE(FChar::IsDigit(TEXT('a')));
	EXPECT_TRUE(FChar::IsHexDigit(TEXT('F')));
	EXPECT_FALSE(FChar::IsHexDigit(TEXT('g')));
	EXPECT_TRUE(FChar::IsAlpha(TEXT('\u00E9')));
	EXPECT_FALSE(FChar::IsAlpha(TEXT('1')));
	EXPECT_TRUE(FChar::IsAlnum(TEXT('1')));
	EXPECT_TRUE(FChar::IsUpper(TEXT('\u00C9')));
	EXPECT_TRUE(FChar::IsLower(TEXT('q')));
	EXPECT_TRUE(FChar::IsPunct(TEXT('!')));
	EXPECT_TRUE(FChar::IsPunct(TEXT('\u00BF')));
	EXPECT_FALSE(FChar::IsPunct(TEXT(' ')));
	EXPECT_TRUE(FChar::IsLinebreak(TEXT('\n')));
	EXPECT_TRUE(FChar::IsLinebreak(TEXT('\u2029')));
	EXPECT_FALSE(FChar::IsLinebreak(TEXT('\t')));
	EXPECT_EQ(FChar::ToUpper(TEXT('a')), TEXT('A'));
	EXPECT_EQ(FChar::ToLower(TEXT('\u0394')), TEXT('\u03B4'));
	EXPECT_EQ(FChar::ToUpper(TEXT('1')), TEXT('1'));
	EXPECT_EQ(FCharAnsi::ToUpper('z'), 'Z');
	// The narrow variant handles ASCII letters alone. The byte E9 is left unchanged and is not a
	// letter here, although U+00E9 is one for FChar.
	EXPECT_EQ(FCharAnsi::ToUpper(char(0xE9)), char(0xE9));
	EXPECT_FALSE(FCharAnsi::IsAlpha(char(0xE9)));
}

TEST(StringTests, LexicalConversions)
{
	EXPECT_EQ(U8(LexToString(-5)), "-5");
	EXPECT_EQ(U8(LexToString(uint64(7))), "7");
	EXPECT_EQ(U8(LexToString(true)), "true");
	// Six fixed decimals, unlike SanitizeFloat, which would give "1.5".
	EXPECT_EQ(U8(LexToString(1.5)), "1.500000");
	int32 I = 0;
	// LexFromString takes the leading number and ignores the rest, while LexTryParseString below
	// demands that the whole text be used. Leading space is allowed there, trailing characters are
	// not.
	LexFromString(I, TEXT("12abc"));
	EXPECT_EQ(I, 12);
	EXPECT_TRUE(LexTryParseString(I, TEXT(" 34")));
	EXPECT_EQ(I, 34);
	EXPECT_FALSE(LexTryParseString(I, TEXT("34x")));
	// Values beyond the int32 range are rejected here, not clamped as in Strtoi.
	EXPECT_FALSE(LexTryParseString(I, TEXT("3000000000")));
	EXPECT_FALSE(LexTryParseString(I, TEXT("")));
	uint32 U = 0;
	// A minus sign fails for an unsigned target, where Strtoui64 would wrap it.
	EXPECT_FALSE(LexTryParseString(U, TEXT("-1")));
	double D = 0;
	EXPECT_TRUE(LexTryParseString(D, TEXT("2.5e1")));
	EXPECT_EQ(D, 25.0);
	EXPECT_FALSE(LexTryParseString(D, TEXT("2.5 ")));
	bool B = false;
	EXPECT_TRUE(LexTryParseString(B, TEXT("TRUE")));
	EXPECT_TRUE(B);
	EXPECT_FALSE(LexTryParseString(B, TEXT("maybe")));
	EXPECT_EQ(U8(Lex::ToString(3)), "3");
	float F = 0;
	Lex::FromString(F, TEXT("0.5"));
	// Exact comparison works because 0.5 is a power of two and has an exact float value.
	EXPECT_EQ(F, 0.5f);
}
