/*
 * Pins down how FGuid compares, hashes, prints, parses and generates its 128-bit values. Most
 * tests share one constant, Sample, whose text in the various formats is spelled out by hand, so
 * that printing is checked against fixed strings before the round-trip test relies on printing and
 * parsing together. Parsing is tested from both sides: accepted variants of case and alphabet, and
 * a table of near misses that must leave the output unchanged. The last test changes the
 * process-wide seed of NewGuid and has to clear it again.
 */
#include <gtest/gtest.h>

#include "Containers/String.h"
#include "Misc/Guid.h"

namespace
{
	// All sixteen bytes differ, so bytes or parts written in the wrong order change the text.
	const FGuid Sample(0x2B8E5105u, 0x6F66348Fu, 0x2A8A0B25u, 0x9047A071u);

	::testing::AssertionResult SameText(const FString& Actual, const TCHAR* Expected)
	{
		// Case matters here because the formats promise upper-case hex, and in the base64 form
		// letters of different case are different values.
		if (Actual.Equals(Expected, ESearchCase::CaseSensitive))
		{
			return ::testing::AssertionSuccess();
		}
		return ::testing::AssertionFailure() << "text differs (length " << Actual.Len() << ")";
	}
}

TEST(GuidTests, DefaultIsInvalidAndInvalidateClears)
{
	FGuid Guid;
	EXPECT_FALSE(Guid.IsValid());
	// One part that is not zero is enough to make a GUID valid.
	EXPECT_TRUE(FGuid(0, 0, 0, 1).IsValid());
	Guid = Sample;
	EXPECT_TRUE(Guid.IsValid());
	Guid.Invalidate();
	EXPECT_EQ(Guid, FGuid());
}

TEST(GuidTests, ComparesAndHashesByAllFourParts)
{
	EXPECT_EQ(Sample, FGuid(Sample.A, Sample.B, Sample.C, Sample.D));
	EXPECT_NE(Sample, FGuid(Sample.A, Sample.B, Sample.C, Sample.D ^ 1));
	// The first part decides, even though the other three are larger on the left side.
	EXPECT_LT(FGuid(1, 9, 9, 9), FGuid(2, 0, 0, 0));
	EXPECT_LT(FGuid(1, 1, 1, 1), FGuid(1, 1, 1, 2));
	// Equal values are not less than each other, which sorting depends on.
	EXPECT_FALSE(FGuid(1, 1, 1, 2) < FGuid(1, 1, 1, 2));
	// The same value in another position must change the hash, which simply combining the parts
	// with XOR would not do.
	EXPECT_NE(GetTypeHash(FGuid(1, 0, 0, 0)), GetTypeHash(FGuid(0, 1, 0, 0)));
	EXPECT_NE(GetTypeHash(FGuid(0, 0, 1, 0)), GetTypeHash(FGuid(0, 0, 0, 1)));
	FGuid Indexed;
	for (int32 Index = 0; Index < 4; ++Index)
	{
		// Writes through the index operator of a mutable GUID and reads through that of a const
		// one.
		Indexed[Index] = Sample[Index];
	}
	EXPECT_EQ(Indexed, Sample);
}

TEST(GuidTests, WritesEveryFormat)
{
	struct FCase
	{
		EGuidFormats Format;
		const TCHAR* Expected;
	};
	// The hyphenated forms group the digits 8-4-4-4-12 and so cut through the second, third and
	// fourth parts, while UniqueObjectGuid puts its hyphens between whole parts. The short form
	// takes each part with its lowest byte first. Its 128 bits fill 21 characters of 6 bits and
	// leave 2 bits for a 22nd.
	const FCase Cases[] = {
		{EGuidFormats::Digits, TEXT("2B8E51056F66348F2A8A0B259047A071")},
		{EGuidFormats::DigitsWithHyphens, TEXT("2B8E5105-6F66-348F-2A8A-0B259047A071")},
		{EGuidFormats::DigitsWithHyphensInBraces, TEXT("{2B8E5105-6F66-348F-2A8A-0B259047A071}")},
		{EGuidFormats::DigitsWithHyphensInParentheses, TEXT("(2B8E5105-6F66-348F-2A8A-0B259047A071)")},
		{EGuidFormats::HexValuesInBraces, TEXT("{0x2B8E5105,0x6F66,0x348F,{0x2A,0x8A,0x0B,0x25,0x90,0x47,0xA0,0x71}}")},
		{EGuidFormats::UniqueObjectGuid, TEXT("2B8E5105-6F66348F-2A8A0B25-9047A071")},
		// Bytes 05 51 8E 2B 8F 34 66 6F 25 0B 8A 2A 71 A0 47 90 in URL-safe base64.
		{EGuidFormats::Short, TEXT("BVGOK480Zm8lC4oqcaBHkA")},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_TRUE(SameText(Sample.ToString(Case.Format), Case.Expected)) << int32(Case.Format);
	}
	EXPECT_TRUE(SameText(Sample.ToString(), TEXT("2B8E51056F66348F2A8A0B259047A071")));
	// Base 36 is padded with zeros to 25 digits, the number needed for the largest value, 2^128 -
	// 1.
	EXPECT_TRUE(SameText(FGuid().ToString(EGuidFormats::Base36Encoded), TEXT("0000000000000000000000000")));
	// The last part is the least significant: 36 is written as 10 in base 36.
	EXPECT_TRUE(SameText(FGuid(0, 0, 0, 36).ToString(EGuidFormats::Base36Encoded), TEXT("0000000000000000000000010")));
	EXPECT_TRUE(SameText(FGuid(~0u, ~0u, ~0u, ~0u).ToString(EGuidFormats::Base36Encoded), TEXT("F5LXX1ZZ5PNORYNQGLHZMSP33")));
	EXPECT_TRUE(SameText(LexToString(Sample), TEXT("2B8E51056F66348F2A8A0B259047A071")));
}

TEST(GuidTests, EveryFormatRoundTripsThroughParseAndParseExact)
{
	const EGuidFormats Formats[] = {
		EGuidFormats::Digits, EGuidFormats::DigitsWithHyphens, EGuidFormats::DigitsWithHyphensInBraces,
		EGuidFormats::DigitsWithHyphensInParentheses, EGuidFormats::HexValuesInBraces, EGuidFormats::UniqueObjectGuid,
		EGuidFormats::Short, EGuidFormats::Base36Encoded};
	// The zero GUID is invalid but must still parse successfully. The others cover the largest
	// value, the top bit, leading zeros inside parts, and a random value.
	const FGuid Guids[] = {Sample, FGuid(), FGuid(~0u, ~0u, ~0u, ~0u), FGuid(0x80000000u, 1, 0xFFFF0000u, 0x0000FFFFu), FGuid::NewGuid()};
	for (const FGuid& Guid : Guids)
	{
		for (const EGuidFormats Format : Formats)
		{
			const FString Text = Guid.ToString(Format);
			// Starts with other values so that parsing the zero GUID proves that the output was
			// really written.
			FGuid Parsed(1, 2, 3, 4);
			// Parse is not told the format and must work it out from the text. The lengths differ
			// for all forms but two: braces and parentheses both give 38 characters, so there the
			// brackets decide.
			EXPECT_TRUE(FGuid::Parse(Text, Parsed)) << int32(Format);
			EXPECT_EQ(Parsed, Guid) << int32(Format);
			FGuid Exact;
			EXPECT_TRUE(FGuid::ParseExact(Text, Format, Exact)) << int32(Format);
			EXPECT_EQ(Exact, Guid) << int32(Format);
		}
	}
}

TEST(GuidTests, ReadsLowerCaseHexAndTheStandardBase64Alphabet)
{
	FGuid Parsed;
	ASSERT_TRUE(FGuid::Parse(FString(TEXT("2b8e5105-6f66-348f-2a8a-0b259047a071")), Parsed));
	EXPECT_EQ(Parsed, Sample);
	ASSERT_TRUE(FGuid::Parse(FString(TEXT("f5lxx1zz5pnorynqglhzmsp33")), Parsed));
	EXPECT_EQ(Parsed, FGuid(~0u, ~0u, ~0u, ~0u));
	const FGuid AllOnes(~0u, ~0u, ~0u, ~0u);
	// The slash is value 63 in the standard alphabet, where the URL-safe one has an underscore.
	// The slashes supply 126 one bits, and w is 48, binary 110000, whose top two bits complete the
	// 128.
	ASSERT_TRUE(FGuid::Parse(FString(TEXT("/////////////////////w")), Parsed));
	EXPECT_EQ(Parsed, AllOnes);
	EXPECT_EQ(FGuid(FString(TEXT("2B8E51056F66348F2A8A0B259047A071"))), Sample);
	FGuid Lexed;
	LexFromString(Lexed, TEXT("{2B8E5105-6F66-348F-2A8A-0B259047A071}"));
	EXPECT_EQ(Lexed, Sample);
}

TEST(GuidTests, RejectsMalformedTextAndLeavesTheOutputAlone)
{
	// Each row is close to a valid form. The sign and space rows have the right length and would
	// get through a number parser such as strtoul, so each character has to be checked as a digit.
	// The last base64 character carries only 2 bits of data, so its low 4 bits must be zero: A is
	// fine, while B sets one of them.
	const TCHAR* const Bad[] = {
		TEXT(""),
		TEXT("2B8E51056F66348F2A8A0B259047A07"),                  // 31 digits
		TEXT("2B8E51056F66348F2A8A0B259047A0711"),                // 33 digits
		TEXT("2B8E51056F66348F2A8A0B259047A07G"),                 // not hex
		TEXT("+B8E51056F66348F2A8A0B259047A071"),                 // sign
		TEXT(" B8E51056F66348F2A8A0B259047A071"),                 // space
		TEXT("2B8E5105-6F66-348F-2A8A_0B259047A071"),             // wrong separator
		TEXT("2B8E51056-F66-348F-2A8A-0B259047A071"),             // hyphen out of place
		TEXT("{2B8E5105-6F66-348F-2A8A-0B259047A071)"),           // mismatched brackets
		TEXT("[2B8E5105-6F66-348F-2A8A-0B259047A071]"),
		TEXT("{0x2B8E5105,0x6F66,0x348F,{0x2A,0x8A,0x0B,0x25,0x90,0x47,0xA0,0x71}]"),
		TEXT("{0X2B8E5105,0x6F66,0x348F,{0x2A,0x8A,0x0B,0x25,0x90,0x47,0xA0,0x71}}"),
		TEXT("2B8E5105-6F66348F-2A8A0B25:9047A071"),
		TEXT("BVGOK480Zm8lC4oqcaBHk="),                           // padding is not part of the form
		TEXT("BVGOK480Zm8lC4oqcaBHkB"),                           // stray bits after the 16 bytes
		TEXT("BVGOK480Zm8lC4oqcaBH.A"),
		TEXT("F5LXX1ZZ5PNORYNQGLHZMSP34"),                        // above 2^128 - 1
		TEXT("ZZZZZZZZZZZZZZZZZZZZZZZZZ"),
		TEXT("F5LXX1ZZ5PNORYNQGLHZMSP3!"),
	};
	for (const TCHAR* Text : Bad)
	{
		// Starts from a valid value so that both a partial write and a reset to zero would be
		// noticed.
		FGuid Out = Sample;
		EXPECT_FALSE(FGuid::Parse(FString(Text), Out)) << FString(Text).Len();
		EXPECT_EQ(Out, Sample);
	}
	// 31 hex digits and a lone surrogate make 32 units, the right length for plain digits, so only
	// the check of the last character can reject it.
	const TCHAR Embedded[] = {'2', 'B', '8', 'E', '5', '1', '0', '5', '6', 'F', '6', '6', '3', '4', '8', 'F',
		'2', 'A', '8', 'A', '0', 'B', '2', '5', '9', '0', '4', '7', 'A', '0', '7', 0xD800, 0};
	FGuid Out;
	EXPECT_FALSE(FGuid::Parse(FString(Embedded), Out));
	// The constructor cannot return a failure, so text it cannot parse gives an invalid GUID.
	EXPECT_FALSE(FGuid(FString(TEXT("nonsense"))).IsValid());
}

TEST(GuidTests, ParseExactAcceptsOnlyTheNamedForm)
{
	FGuid Out;
	// Every text in this test is well formed and Parse would take it; only the mismatch with the
	// requested format makes it fail.
	EXPECT_FALSE(FGuid::ParseExact(Sample.ToString(EGuidFormats::DigitsWithHyphens), EGuidFormats::Digits, Out));
	EXPECT_FALSE(FGuid::ParseExact(Sample.ToString(EGuidFormats::Digits), EGuidFormats::DigitsWithHyphens, Out));
	EXPECT_FALSE(FGuid::ParseExact(Sample.ToString(EGuidFormats::DigitsWithHyphensInBraces), EGuidFormats::DigitsWithHyphensInParentheses, Out));
	EXPECT_FALSE(FGuid::ParseExact(Sample.ToString(EGuidFormats::Short), EGuidFormats::Base36Encoded, Out));
	// Still in its default state after four refusals.
	EXPECT_FALSE(Out.IsValid());
}

TEST(GuidTests, NewGuidIsValidUniqueAndReproducibleWhenSeeded)
{
	TArray<FGuid> Seen;
	for (int32 Index = 0; Index < 64; ++Index)
	{
		const FGuid Guid = FGuid::NewGuid();
		EXPECT_TRUE(Guid.IsValid());
		EXPECT_FALSE(Seen.Contains(Guid));
		Seen.Add(Guid);
	}

	FGuid::SetNewGuidSeed(42);
	const FGuid First = FGuid::NewGuid();
	const FGuid Second = FGuid::NewGuid();
	// Setting the same seed again restarts the sequence, so the next two GUIDs repeat First and
	// Second.
	FGuid::SetNewGuidSeed(42);
	EXPECT_EQ(FGuid::NewGuid(), First);
	EXPECT_EQ(FGuid::NewGuid(), Second);
	EXPECT_NE(First, Second);
	// The seed outlives this test, so without this call later GUIDs in the process would stay
	// predictable.
	FGuid::ClearNewGuidSeed();
	EXPECT_NE(FGuid::NewGuid(), First);
}
