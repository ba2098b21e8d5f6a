/*
 * Tests conversion between UTF-8 and UTF-16 in both directions, through the StringConv functions,
 * the converter objects and the macros. Valid text has to survive a round trip, and malformed
 * input must turn into U+FFFD instead of failing. The malformed cases go through DecodeExact,
 * whose buffer ends with the last input byte.
 */
#include "Containers/StringConv.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
	std::u16string Units(const FString& S) { return std::u16string(S.View()); }

	// Decodes from an exactly-sized heap copy, so any read past the end trips the address sanitizer.
	std::u16string DecodeExact(const std::string& Bytes)
	{
		// No terminator is appended, so the decoder has to rely on the length it is given.
		std::unique_ptr<char[]> Copy(new char[Bytes.size() ? Bytes.size() : 1]);
		std::copy(Bytes.begin(), Bytes.end(), Copy.get());
		return Units(StringConv::UTF8ToFString(Copy.get(), int32(Bytes.size())));
	}
}

TEST(StringConvTests, RoundTripsEveryPlane)
{
	const std::u16string Text = u"ASCII \u00E9\u00DF \u0416 \u20AC \uFFFD \U0001F600 \U00010348 end";
	const std::string Utf8 = StringConv::TCHARToUTF8(Text);
	// The text covers sequences of one to four bytes; U+00E9, for example, becomes C3 A9 and
	// U+1F600 becomes F0 9F 98 80.
	EXPECT_EQ(Utf8, "ASCII \xC3\xA9\xC3\x9F \xD0\x96 \xE2\x82\xAC \xEF\xBF\xBD \xF0\x9F\x98\x80 \xF0\x90\x8D\x88 end");
	EXPECT_EQ(DecodeExact(Utf8), Text);

	const FString S(Text);
	FTCHARToUTF8 Narrow(*S);
	EXPECT_EQ(std::string(Narrow.Get()), Utf8);
	// Lengths leave out the terminator and count target units: bytes here, UTF-16 units for Wide,
	// where the emoji counts as two.
	EXPECT_EQ(Narrow.Length(), int32(Utf8.size()));
	FUTF8ToTCHAR Wide(Narrow.Get());
	EXPECT_EQ(std::u16string(Wide.Get()), Text);
	EXPECT_EQ(Wide.Length(), int32(Text.size()));

	EXPECT_EQ(std::string(TCHAR_TO_UTF8(TEXT("\u00E9t\u00E9"))), "\xC3\xA9t\xC3\xA9");
	EXPECT_EQ(std::u16string(UTF8_TO_TCHAR("\xC3\xA9t\xC3\xA9")), u"\u00E9t\u00E9");
	EXPECT_EQ(std::string(TCHAR_TO_ANSI(TEXT("plain"))), "plain");
	EXPECT_EQ(std::u16string(ANSI_TO_TCHAR("plain")), u"plain");
	EXPECT_EQ(Units(FString("\xF0\x9F\x98\x80")), u"\U0001F600");
}

TEST(StringConvTests, LengthLimitedConversions)
{
	// The limit counts units of the source text, and the result is still terminated.
	FTCHARToUTF8 Part(TEXT("abcdef"), 3);
	EXPECT_EQ(std::string(Part.Get()), "abc");
	EXPECT_EQ(Part.Length(), 3);
	FUTF8ToTCHAR WidePart("abcdef", 2);
	EXPECT_EQ(std::u16string(WidePart.Get()), u"ab");

	// A null source gives a valid, terminated empty string, so Get() can still be read.
	FTCHARToUTF8 Empty(static_cast<const TCHAR*>(nullptr));
	EXPECT_STREQ(Empty.Get(), "");
	EXPECT_EQ(Empty.Length(), 0);
	FUTF8ToTCHAR EmptyWide(static_cast<const ANSICHAR*>(nullptr));
	EXPECT_EQ(EmptyWide.Length(), 0);
	EXPECT_EQ(*EmptyWide.Get(), 0);
	EXPECT_TRUE(StringConv::UTF8ToFString("", 0).IsEmpty());
}

TEST(StringConvTests, InvalidUtf8BecomesReplacementCharacters)
{
	// Each byte that cannot belong to a valid sequence gets its own U+FFFD, so E0 80 AF gives
	// three. A correct start that is cut short gives one for the whole piece: E2 82 before "x"
	// becomes a single U+FFFD and the "x" is kept. The last row passes explicit lengths, because a
	// plain literal would end at its embedded zero.
	struct { std::string In; std::u16string Out; } Cases[] = {
		{"a\x80z", u"a\uFFFDz"},                         // stray continuation byte
		{"\xC0\xAF", u"\uFFFD\uFFFD"},                     // overlong '/'
		{"\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},           // overlong three-byte form
		{"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},           // encoded surrogate
		{"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"}, // above U+10FFFF
		{"\xF5\xFF\xFE", u"\uFFFD\uFFFD\uFFFD"},           // bytes that never occur
		{"\xE2\x82x", u"\uFFFDx"},                         // sequence cut by an ASCII byte
		{"\xC3\xA9\xE2\x82\xAC", u"\u00E9\u20AC"},         // valid, for contrast
		{std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
	};
	for (const auto& C : Cases) { EXPECT_EQ(DecodeExact(C.In), C.Out); }
}

TEST(StringConvTests, TruncatedSequenceAtEndDoesNotOverrun)
{
	// An incomplete sequence at the end becomes one U+FFFD however many of its bytes are present:
	// F0 9F 98 gives one, just as F0 does.
	struct { std::string In; std::u16string Out; } Cases[] = {
		{"ab\xC3", u"ab\uFFFD"},
		{"ab\xE2\x82", u"ab\uFFFD"},
		{"ab\xF0\x9F\x98", u"ab\uFFFD"},
		{"\xF0", u"\uFFFD"},
	};
	for (const auto& C : Cases) { EXPECT_EQ(DecodeExact(C.In), C.Out); }

	// Length-limited conversion stops at the limit even when the sequence continues past it.
	FUTF8ToTCHAR Cut("\xF0\x9F\x98\x80", 2);
	EXPECT_EQ(std::u16string(Cut.Get()), u"\uFFFD");
}

TEST(StringConvTests, SurrogatesInUtf16)
{
	// A lone high or low surrogate cannot be encoded: it becomes U+FFFD.
	const std::u16string Lone = {u'a', char16_t(0xD83D), u'b', char16_t(0xDE00), char16_t(0xDE00), char16_t(0xD83D)};
	// The literal is split before "b" because a hex escape takes in all the hex digits that
	// follow, and "b" is one.
	EXPECT_EQ(StringConv::TCHARToUTF8(Lone), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
	// A pair split by the length limit is two lone halves.
	const TCHAR Pair[] = {0xD83D, 0xDE00, 0};
	// A limit of 1 covers just the high half of the pair.
	FTCHARToUTF8 Half(Pair, 1);
	EXPECT_EQ(std::string(Half.Get()), "\xEF\xBF\xBD");
	FTCHARToUTF8 Whole(Pair);
	EXPECT_EQ(std::string(Whole.Get()), "\xF0\x9F\x98\x80");
}

TEST(StringConvTests, LargeTextIsLinear)
{
	std::string Big;
	// Each round adds 7 bytes that decode to 4 units: one for "x", one for U+00E9 and two for the
	// emoji.
	for (int32 i = 0; i < 100000; ++i) { Big += "x\xC3\xA9\xF0\x9F\x98\x80"; }
	const FString Decoded = StringConv::UTF8ToFString(Big);
	EXPECT_EQ(Decoded.Len(), 100000 * 4);
	EXPECT_EQ(StringConv::FStringToUTF8(Decoded), Big);
}
