#include "Math/Color.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <string>

#include "Containers/StringConv.h"
#include "Containers/String.h"

namespace
{
	std::string U8(const FString& S) { return StringConv::FStringToUTF8(S); }

	std::string Describe(const FColor& C) { return U8(C.ToString()); }
}

TEST(ColorTests, FromHexTable)
{
	struct FCase { const TCHAR* Text; FColor Expected; };
	const FCase Cases[] = {
		{TEXT("FF0000"), FColor(255, 0, 0, 255)},
		{TEXT("#00FF00"), FColor(0, 255, 0, 255)},
		{TEXT("0000FF80"), FColor(0, 0, 255, 128)},
		{TEXT("#12345678"), FColor(0x12, 0x34, 0x56, 0x78)},
		{TEXT("abcdef"), FColor(0xAB, 0xCD, 0xEF, 255)},
		{TEXT("aBcDeF"), FColor(0xAB, 0xCD, 0xEF, 255)},
		{TEXT("F80"), FColor(0xFF, 0x88, 0x00, 255)},
		{TEXT("#F80C"), FColor(0xFF, 0x88, 0x00, 0xCC)},
		{TEXT("000"), FColor(0, 0, 0, 255)},
		// Malformed text gives transparent black.
		{TEXT(""), FColor(0, 0, 0, 0)},
		{TEXT("#"), FColor(0, 0, 0, 0)},
		{TEXT("##FF0000"), FColor(0, 0, 0, 0)},
		{TEXT("12345"), FColor(0, 0, 0, 0)},
		{TEXT("1234567"), FColor(0, 0, 0, 0)},
		{TEXT("#FF00000"), FColor(0, 0, 0, 0)},
		{TEXT("FF0000FF00"), FColor(0, 0, 0, 0)},
		{TEXT("GG0000"), FColor(0, 0, 0, 0)},
		{TEXT("FF 000"), FColor(0, 0, 0, 0)},
		{TEXT("0xFFFF"), FColor(0, 0, 0, 0)},
		{TEXT("-12345"), FColor(0, 0, 0, 0)},
		{TEXT("FF00\u00E90"), FColor(0, 0, 0, 0)},
		{TEXT("FF00\uFF10F"), FColor(0, 0, 0, 0)}, // a full-width digit is not a hex digit
	};
	for (const FCase& C : Cases)
	{
		EXPECT_EQ(FColor::FromHex(FString(C.Text)), C.Expected) << U8(C.Text) << " gave " << Describe(FColor::FromHex(FString(C.Text)));
	}
	// An embedded NUL ends nothing early: the length decides.
	FString WithNul(TEXT("FF00"));
	WithNul.AppendChar(TEXT('\0'));
	WithNul.AppendChar(TEXT('0'));
	EXPECT_EQ(FColor::FromHex(WithNul), FColor(0, 0, 0, 0));
}

TEST(ColorTests, HexRoundTrip)
{
	EXPECT_EQ(U8(FColor(1, 2, 255, 16).ToHex()), "0102FF10");
	EXPECT_EQ(U8(FColor::White.ToHex()), "FFFFFFFF");
	const FColor Colors[] = {FColor::Red, FColor::Transparent, FColor(0x12, 0xAB, 0x9F, 0x01), FColor::Orange, FColor::Emerald};
	for (const FColor& C : Colors)
	{
		EXPECT_EQ(FColor::FromHex(C.ToHex()), C) << Describe(C);
		EXPECT_EQ(FColor::FromHex(FString(TEXT("#")) + C.ToHex()), C) << Describe(C);
	}
}

TEST(ColorTests, MemoryLayoutAndPacking)
{
	const FColor C(0x11, 0x22, 0x33, 0x44);
	EXPECT_EQ(offsetof(FColor, B), 0u);
	EXPECT_EQ(offsetof(FColor, G), 1u);
	EXPECT_EQ(offsetof(FColor, R), 2u);
	EXPECT_EQ(offsetof(FColor, A), 3u);
	EXPECT_EQ(sizeof(FColor), 4u);
	EXPECT_EQ(C.DWColor(), 0x44112233u);
	EXPECT_EQ(FColor(0x44112233u), C);
	EXPECT_EQ(C.ToPackedARGB(), 0x44112233u);
	EXPECT_EQ(C.ToPackedRGBA(), 0x11223344u);
	EXPECT_EQ(C.ToPackedABGR(), 0x44332211u);
	EXPECT_EQ(C.ToPackedBGRA(), 0x33221144u);
	FColor Mutable = C;
	Mutable.DWColor() = 0xFF000000u;
	EXPECT_EQ(Mutable, FColor(0, 0, 0, 255));
	EXPECT_EQ(GetTypeHash(C), GetTypeHash(FColor(0x11, 0x22, 0x33, 0x44)));
	EXPECT_NE(GetTypeHash(C), GetTypeHash(FColor(0x11, 0x22, 0x33, 0x45)));
	EXPECT_EQ(C.WithAlpha(7), FColor(0x11, 0x22, 0x33, 7));

	FColor Sum(200, 10, 0, 255);
	Sum += FColor(100, 10, 0, 1);
	EXPECT_EQ(Sum, FColor(255, 20, 0, 255));
}

TEST(ColorTests, NamedColours)
{
	EXPECT_EQ(FColor::Red, FColor(255, 0, 0, 255));
	EXPECT_EQ(FColor::Yellow, FColor(255, 255, 0, 255));
	EXPECT_EQ(FColor::White, FColor(255, 255, 255, 255));
	EXPECT_EQ(FColor::Blue, FColor(0, 0, 255, 255));
	EXPECT_EQ(FColor::Cyan, FColor(0, 255, 255, 255));
	EXPECT_EQ(FColor::Black, FColor(0, 0, 0, 255));
	EXPECT_EQ(FColor::Transparent.A, 0);
	EXPECT_EQ(FColor(), FColor(0, 0, 0, 0));
	EXPECT_EQ(FLinearColor::White, FLinearColor(1.f, 1.f, 1.f, 1.f));
	EXPECT_EQ(FLinearColor::Transparent, FLinearColor(0.f, 0.f, 0.f, 0.f));
	EXPECT_EQ(FLinearColor::Gray, FLinearColor(0.5f, 0.5f, 0.5f, 1.f));
	EXPECT_EQ(FLinearColor::Yellow, FLinearColor(1.f, 1.f, 0.f, 1.f));
}

TEST(ColorTests, SRGBConversions)
{
	// Every 8-bit value survives decoding to linear and encoding back.
	for (int32 i = 0; i < 256; ++i)
	{
		const FColor C(uint8(i), uint8(255 - i), uint8(i / 2), uint8(i));
		EXPECT_EQ(FLinearColor(C).ToFColor(true), C) << i;
		EXPECT_EQ(FLinearColor::FromSRGBColor(C).ToFColorSRGB(), C) << i;
		EXPECT_EQ(C.ReinterpretAsLinear().ToFColor(false), C) << i;
	}
	const FLinearColor MidGrey(FColor(128, 128, 128, 51));
	EXPECT_NEAR(MidGrey.R, 0.2158605f, 1e-6f);
	EXPECT_NEAR(MidGrey.A, 0.2f, 1e-6f);
	EXPECT_NEAR(FLinearColor(FColor(10, 0, 0)).R, 10.f / 255.f / 12.92f, 1e-7f); // the linear segment
	EXPECT_EQ(FLinearColor(FColor::White), FLinearColor::White);

	EXPECT_EQ(FLinearColor(0.5f, 0.5f, 0.5f, 0.5f).ToFColor(false), FColor(127, 127, 127, 127));
	EXPECT_EQ(FLinearColor(0.5f, 0.5f, 0.5f, 0.5f).ToFColor(true), FColor(188, 188, 188, 127)); // alpha stays linear
	EXPECT_EQ(FLinearColor(2.f, -1.f, 1.f, 1.5f).ToFColor(true), FColor(255, 0, 255, 255));
	EXPECT_EQ(FLinearColor(0.5f, 0.f, 1.f, 1.f).QuantizeRound(), FColor(128, 0, 255, 255));
	EXPECT_EQ(FLinearColor(0.5f, 0.f, 1.f, 1.f).Quantize(), FColor(127, 0, 255, 255));

	const FLinearColor Linear = FColor(255, 0, 51, 102).ReinterpretAsLinear();
	EXPECT_TRUE(Linear.Equals(FLinearColor(1.f, 0.f, 0.2f, 0.4f)));
}

TEST(ColorTests, LinearColorArithmeticAndHSV)
{
	const FLinearColor A(0.2f, 0.4f, 0.6f, 1.f);
	EXPECT_TRUE((A + A).Equals(FLinearColor(0.4f, 0.8f, 1.2f, 2.f)));
	EXPECT_TRUE((A * 0.5f).Equals(FLinearColor(0.1f, 0.2f, 0.3f, 0.5f)));
	EXPECT_TRUE((A * FLinearColor(0.f, 1.f, 2.f, 1.f)).Equals(FLinearColor(0.f, 0.4f, 1.2f, 1.f)));
	EXPECT_TRUE((A - A).Equals(FLinearColor::Transparent));
	EXPECT_TRUE(FLinearColor(2.f, -1.f, 0.5f, 1.f).GetClamped().Equals(FLinearColor(1.f, 0.f, 0.5f, 1.f)));
	EXPECT_EQ(A.CopyWithNewOpacity(0.25f).A, 0.25f);
	EXPECT_FLOAT_EQ(A.GetMax(), 1.f);
	EXPECT_TRUE(FMath::Lerp(FLinearColor::Black, FLinearColor::White, 0.5f).Equals(FLinearColor::Gray));

	EXPECT_TRUE(FLinearColor::Red.LinearRGBToHSV().Equals(FLinearColor(0.f, 1.f, 1.f, 1.f)));
	EXPECT_TRUE(FLinearColor::Green.LinearRGBToHSV().Equals(FLinearColor(120.f, 1.f, 1.f, 1.f)));
	EXPECT_TRUE(FLinearColor::Blue.LinearRGBToHSV().Equals(FLinearColor(240.f, 1.f, 1.f, 1.f)));
	const FLinearColor Samples[] = {A, FLinearColor(0.9f, 0.1f, 0.3f, 0.5f), FLinearColor::Yellow, FLinearColor::Gray, FLinearColor(0.1f, 0.7f, 0.65f, 1.f)};
	for (const FLinearColor& C : Samples)
	{
		EXPECT_TRUE(C.LinearRGBToHSV().HSVToLinearRGB().Equals(C, 1e-5f)) << U8(C.ToString());
	}
	EXPECT_TRUE(FLinearColor(-120.f, 1.f, 1.f).HSVToLinearRGB().Equals(FLinearColor::Blue, 1e-5f));
	EXPECT_FALSE(FLinearColor(NAN, 1.f, 1.f).HSVToLinearRGB().ToFColor(true).ToHex().IsEmpty()); // no undefined cast
	// Hue interpolation goes the short way round: from 350 to 10 degrees through 0 (red).
	const FLinearColor From = FLinearColor(350.f, 1.f, 1.f).HSVToLinearRGB();
	const FLinearColor To = FLinearColor(10.f, 1.f, 1.f).HSVToLinearRGB();
	EXPECT_TRUE(FLinearColor::LerpUsingHSV(From, To, 0.5f).Equals(FLinearColor::Red, 1e-4f));
}

TEST(ColorTests, TextRoundTrip)
{
	EXPECT_EQ(U8(FLinearColor(1.f, 0.5f, 0.f, 1.f).ToString()), "(R=1.000000,G=0.500000,B=0.000000,A=1.000000)");
	EXPECT_EQ(U8(FColor(1, 2, 3, 4).ToString()), "(R=1,G=2,B=3,A=4)");

	FLinearColor L;
	EXPECT_TRUE(L.InitFromString(FLinearColor(0.25f, -1.f, 8.f, 0.5f).ToString()));
	EXPECT_EQ(L, FLinearColor(0.25f, -1.f, 8.f, 0.5f));
	EXPECT_TRUE(L.InitFromString(TEXT("(R=0.1,G=0.2,B=0.3)")));
	EXPECT_TRUE(L.Equals(FLinearColor(0.1f, 0.2f, 0.3f, 1.f)));
	const TCHAR* const BadLinear[] = {TEXT(""), TEXT("(R=1,G=1)"), TEXT("(R=x,G=1,B=1,A=1)"), TEXT("(RR=1,G=1,B=1)")};
	for (const TCHAR* Text : BadLinear)
	{
		FLinearColor Kept(0.5f, 0.5f, 0.5f, 0.5f);
		EXPECT_FALSE(Kept.InitFromString(Text)) << U8(Text);
		EXPECT_EQ(Kept, FLinearColor(0.5f, 0.5f, 0.5f, 0.5f)) << U8(Text);
	}

	FColor C;
	EXPECT_TRUE(C.InitFromString(TEXT("(R=1,G=2,B=3,A=4)")));
	EXPECT_EQ(C, FColor(1, 2, 3, 4));
	EXPECT_TRUE(C.InitFromString(TEXT("(R=10,G=20,B=30)")));
	EXPECT_EQ(C, FColor(10, 20, 30, 255));
	const TCHAR* const BadColor[] = {TEXT("(R=256,G=0,B=0)"), TEXT("(R=-1,G=0,B=0)"), TEXT("(R=0,G=0)"), TEXT("(R=0,G=0,B=0,A=300)"), TEXT("(R=99999999999,G=0,B=0)")};
	for (const TCHAR* Text : BadColor)
	{
		FColor Kept(9, 9, 9, 9);
		EXPECT_FALSE(Kept.InitFromString(Text)) << U8(Text);
		EXPECT_EQ(Kept, FColor(9, 9, 9, 9)) << U8(Text);
	}
}
