/*
 * Converts colours between 8-bit sRGB channels, linear floats, HSV, text and hex. Decoding sRGB
 * uses a lookup table, while ToFColor clamps, optionally encodes to sRGB and quantizes. The HSV
 * functions reuse FLinearColor with hue in degrees in R, saturation in G and value in B, so such a
 * result must go back through HSVToLinearRGB before it is used as a colour. The text parsers
 * change their target after their checks have passed.
 */
#include "Math/Color.h"

#include <cstring>

#include "Containers/String.h"
#include "Math/MathTextParse.h"
#include "Math/Vector4.h"

namespace
{
	// sRGB decoding of every 8-bit value, built once.
	struct FSRGBTable
	{
		float Values[256];
		FSRGBTable()
		{
			for (int32 i = 0; i < 256; ++i)
			{
				const double C = i / 255.0;
				Values[i] = float(C <= 0.04045 ? C / 12.92 : std::pow((C + 0.055) / 1.055, 2.4));
			}
		}
	};

	const float* SRGBToLinearTable()
	{
		// Built on the first call, so static constructors in other files can convert colours
		// whatever the initialisation order.
		static const FSRGBTable Table;
		return Table.Values;
	}

	float LinearToSRGB(float C) { return C <= 0.0031308f ? C * 12.92f : FMath::Pow(C, 1.f / 2.4f) * 1.055f - 0.055f; }

	// Scaling by 255.999 and flooring gives the 256 outputs almost equal ranges: 0.5 becomes 127,
	// and 1.0 becomes 255 without reaching 256.
	uint8 QuantizeChannel(float C) { return uint8(FMath::Clamp(FMath::FloorToInt(C * 255.999f), 0, 255)); }

	int32 HexDigitValue(TCHAR C)
	{
		if (C >= TEXT('0') && C <= TEXT('9')) { return C - TEXT('0'); }
		if (C >= TEXT('a') && C <= TEXT('f')) { return C - TEXT('a') + 10; }
		if (C >= TEXT('A') && C <= TEXT('F')) { return C - TEXT('A') + 10; }
		return -1;
	}
}

// ---------------------------------------------------------------- FLinearColor

FLinearColor::FLinearColor(const FColor& Color)
{
	const float* Table = SRGBToLinearTable();
	R = Table[Color.R];
	G = Table[Color.G];
	B = Table[Color.B];
	// Alpha is a plain fraction, not sRGB-encoded, so it skips the table.
	A = float(Color.A) / 255.f;
}

FLinearColor::FLinearColor(const FVector4& Vector) : R(Vector.X), G(Vector.Y), B(Vector.Z), A(Vector.W) {}

FLinearColor FLinearColor::FromSRGBColor(const FColor& Color) { return FLinearColor(Color); }

FLinearColor FLinearColor::FromPow22Color(const FColor& Color)
{
	return FLinearColor(FMath::Pow(Color.R / 255.f, 2.2f), FMath::Pow(Color.G / 255.f, 2.2f), FMath::Pow(Color.B / 255.f, 2.2f), Color.A / 255.f);
}

FLinearColor FLinearColor::Desaturate(float Desaturation) const
{
	const float Lum = ComputeLuminance();
	return FLinearColor(FMath::Lerp(R, Lum, Desaturation), FMath::Lerp(G, Lum, Desaturation), FMath::Lerp(B, Lum, Desaturation), A);
}

FLinearColor FLinearColor::LinearRGBToHSV() const
{
	const float RGBMin = FMath::Min3(R, G, B);
	const float RGBMax = FMath::Max3(R, G, B);
	const float RGBRange = RGBMax - RGBMin;
	float Hue = 0.f;
	if (RGBMax != RGBMin)
	{
		// The added 360 keeps hue non-negative when blue exceeds green: (1, 0, 0.5) gives -30 +
		// 360 = 330. Greys skip this block, as their range of 0 would be the divisor.
		if (RGBMax == R) { Hue = std::fmod((G - B) / RGBRange * 60.f + 360.f, 360.f); }
		else if (RGBMax == G) { Hue = (B - R) / RGBRange * 60.f + 120.f; }
		else { Hue = (R - G) / RGBRange * 60.f + 240.f; }
	}
	// Black counts as unsaturated; its maximum of 0 cannot be a divisor.
	const float Saturation = RGBMax == 0.f ? 0.f : RGBRange / RGBMax;
	return FLinearColor(Hue, Saturation, RGBMax, A);
}

FLinearColor FLinearColor::HSVToLinearRGB() const
{
	float Hue = FMath::Fmod(R, 360.f);
	if (Hue < 0.f) { Hue += 360.f; }
	const float Saturation = G;
	const float Value = B;
	const float HDiv60 = Hue / 60.f;
	const float HDiv60Floor = FMath::FloorToFloat(HDiv60);
	const float HDiv60Fraction = HDiv60 - HDiv60Floor;
	// The four values a channel can take in a 60-degree sector: full, minimum, falling and rising.
	// The table row assigns them to R, G and B: hue 30 at full saturation and value is row 0,
	// fraction 0.5, giving (1, 0.5, 0).
	const float RGBValues[4] = {Value, Value * (1.f - Saturation), Value * (1.f - (HDiv60Fraction * Saturation)), Value * (1.f - ((1.f - HDiv60Fraction) * Saturation))};
	static const int32 RGBSwizzle[6][3] = {{0, 3, 1}, {2, 0, 1}, {1, 0, 3}, {1, 2, 0}, {3, 1, 0}, {0, 1, 2}};
	const int32 SwizzleIndex = FMath::Clamp(FMath::TruncToInt(HDiv60Floor), 0, 5);
	return FLinearColor(RGBValues[RGBSwizzle[SwizzleIndex][0]], RGBValues[RGBSwizzle[SwizzleIndex][1]], RGBValues[RGBSwizzle[SwizzleIndex][2]], A);
}

FLinearColor FLinearColor::MakeFromHSV8(uint8 H, uint8 S, uint8 V)
{
	// H of 255 maps to 360 degrees, the same red as 0.
	return FLinearColor(H * 360.f / 255.f, S / 255.f, V / 255.f, 1.f).HSVToLinearRGB();
}

FLinearColor FLinearColor::LerpUsingHSV(const FLinearColor& From, const FLinearColor& To, float Progress)
{
	const FLinearColor FromHSV = From.LinearRGBToHSV();
	const FLinearColor ToHSV = To.LinearRGBToHSV();
	float FromHue = FromHSV.R;
	float ToHue = ToHSV.R;
	// Go round the short way.
	if (FMath::Abs(FromHue - ToHue) > 180.f)
	{
		// Between 350 and 10 degrees, 10 becomes 370, so the midpoint is 360, which wraps to 0
		// instead of landing on 180.
		if (ToHue > FromHue) { FromHue += 360.f; }
		else { ToHue += 360.f; }
	}
	float NewHue = FMath::Lerp(FromHue, ToHue, Progress);
	NewHue = FMath::Fmod(NewHue, 360.f);
	if (NewHue < 0.f) { NewHue += 360.f; }
	const float NewSaturation = FMath::Lerp(FromHSV.G, ToHSV.G, Progress);
	const float NewValue = FMath::Lerp(FromHSV.B, ToHSV.B, Progress);
	FLinearColor Result = FLinearColor(NewHue, NewSaturation, NewValue).HSVToLinearRGB();
	Result.A = FMath::Lerp(From.A, To.A, Progress);
	return Result;
}

FLinearColor FLinearColor::MakeRandomColor()
{
	const uint8 Hue = uint8(FMath::FRand() * 255.f);
	return MakeFromHSV8(Hue, 255, 255);
}

FColor FLinearColor::ToFColor(bool bSRGB) const
{
	float FloatR = FMath::Clamp(R, 0.f, 1.f);
	float FloatG = FMath::Clamp(G, 0.f, 1.f);
	float FloatB = FMath::Clamp(B, 0.f, 1.f);
	const float FloatA = FMath::Clamp(A, 0.f, 1.f);
	if (bSRGB)
	{
		FloatR = LinearToSRGB(FloatR);
		FloatG = LinearToSRGB(FloatG);
		FloatB = LinearToSRGB(FloatB);
	}
	return FColor(QuantizeChannel(FloatR), QuantizeChannel(FloatG), QuantizeChannel(FloatB), QuantizeChannel(FloatA));
}

FColor FLinearColor::Quantize() const
{
	// Truncates without sRGB encoding: 0.999 * 255 = 254.745 becomes 254 here and 255 in
	// QuantizeRound.
	const auto Channel = [](float C) { return uint8(FMath::Clamp(FMath::TruncToInt(C * 255.f), 0, 255)); };
	return FColor(Channel(R), Channel(G), Channel(B), Channel(A));
}

FColor FLinearColor::QuantizeRound() const
{
	const auto Channel = [](float C) { return uint8(FMath::Clamp(FMath::RoundToInt(C * 255.f), 0, 255)); };
	return FColor(Channel(R), Channel(G), Channel(B), Channel(A));
}

FString FLinearColor::ToString() const { return FString::Printf(TEXT("(R=%f,G=%f,B=%f,A=%f)"), R, G, B, A); }

bool FLinearColor::InitFromString(const FString& InSourceString)
{
	// Parsed into locals so that a missing R, G or B leaves this colour untouched; a missing A
	// means opaque.
	float NewR = 0.f, NewG = 0.f, NewB = 0.f, NewA = 1.f;
	const TCHAR* Source = *InSourceString;
	if (!MathTextParse::ReadFloat(Source, TEXT("R="), NewR) || !MathTextParse::ReadFloat(Source, TEXT("G="), NewG)
		|| !MathTextParse::ReadFloat(Source, TEXT("B="), NewB))
	{
		return false;
	}
	MathTextParse::ReadFloat(Source, TEXT("A="), NewA);
	R = NewR; G = NewG; B = NewB; A = NewA;
	return true;
}

uint32 GetTypeHash(const FLinearColor& Color)
{
	uint32 Hash = 0;
	const float Channels[4] = {Color.R, Color.G, Color.B, Color.A};
	for (float Channel : Channels)
	{
		uint32 Bits = 0;
		// 0.0 and -0.0 compare equal but differ in bits; both contribute 0, so colours differing
		// just in that sign hash alike.
		if (Channel != 0.f) { std::memcpy(&Bits, &Channel, sizeof(Bits)); }
		Hash ^= Bits + 0x9E3779B9u + (Hash << 6) + (Hash >> 2);
	}
	return Hash;
}

FVector::FVector(const FLinearColor& InColor) : X(InColor.R), Y(InColor.G), Z(InColor.B) {}
FVector4::FVector4(const FLinearColor& InColor) : X(InColor.R), Y(InColor.G), Z(InColor.B), W(InColor.A) {}

// ---------------------------------------------------------------- FColor

FColor FColor::FromHex(const FString& HexString)
{
	const TCHAR* Digits = *HexString;
	int32 Count = HexString.Len();
	// Digits and Count move together, so the length test below sees the digits alone.
	if (Count > 0 && Digits[0] == TEXT('#')) { ++Digits; --Count; }

	int32 Values[8];
	// Any other length, like a bad digit further on, yields transparent black, so callers cannot
	// tell an error from the input "00000000".
	if (Count != 3 && Count != 4 && Count != 6 && Count != 8) { return FColor(0, 0, 0, 0); }
	for (int32 i = 0; i < Count; ++i)
	{
		Values[i] = HexDigitValue(Digits[i]);
		if (Values[i] < 0) { return FColor(0, 0, 0, 0); }
	}

	if (Count <= 4)
	{
		// One digit per channel: "F80" is "FF8800".
		const auto Expand = [&Values](int32 i) { return uint8(Values[i] * 17); };
		// Multiplying by 17 repeats a hex digit: 8 * 17 = 136 = 0x88.
		return FColor(Expand(0), Expand(1), Expand(2), Count == 4 ? Expand(3) : uint8(255));
	}
	const auto Pair = [&Values](int32 i) { return uint8(Values[i] * 16 + Values[i + 1]); };
	return FColor(Pair(0), Pair(2), Pair(4), Count == 8 ? Pair(6) : uint8(255));
}

// Writes RRGGBBAA without '#', a form FromHex reads back.
FString FColor::ToHex() const { return FString::Printf(TEXT("%02X%02X%02X%02X"), R, G, B, A); }

FString FColor::ToString() const { return FString::Printf(TEXT("(R=%i,G=%i,B=%i,A=%i)"), R, G, B, A); }

bool FColor::InitFromString(const FString& InSourceString)
{
	int32 NewR = 0, NewG = 0, NewB = 0, NewA = 255;
	const TCHAR* Source = *InSourceString;
	if (!MathTextParse::ReadInt(Source, TEXT("R="), NewR) || !MathTextParse::ReadInt(Source, TEXT("G="), NewG)
		|| !MathTextParse::ReadInt(Source, TEXT("B="), NewB))
	{
		return false;
	}
	MathTextParse::ReadInt(Source, TEXT("A="), NewA);
	const auto InByteRange = [](int32 V) { return V >= 0 && V <= 255; };
	// Checked before narrowing, as uint8(256) would silently become 0; one channel out of range
	// rejects the whole string.
	if (!InByteRange(NewR) || !InByteRange(NewG) || !InByteRange(NewB) || !InByteRange(NewA)) { return false; }
	R = uint8(NewR); G = uint8(NewG); B = uint8(NewB); A = uint8(NewA);
	return true;
}

FColor FColor::MakeRandomColor() { return FLinearColor::MakeRandomColor().ToFColor(true); }

FColor FColor::MakeRedToGreenColorFromScalar(float Scalar)
{
	// Red stays full up to 0.5 and then fades, while green rises to full at 0.5: 0.25 gives (255,
	// 127, 0), 0.5 yellow and 1 green.
	const float RedSclr = FMath::Clamp<float>((1.f - Scalar) / 0.5f, 0.f, 1.f);
	const float GreenSclr = FMath::Clamp<float>((Scalar / 0.5f), 0.f, 1.f);
	const int32 R = FMath::TruncToInt(255 * RedSclr);
	const int32 G = FMath::TruncToInt(255 * GreenSclr);
	return FColor(uint8(R), uint8(G), 0);
}
