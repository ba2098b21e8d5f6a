#pragma once

// FLinearColor: a colour as four linear floats. FColor: an 8-bit sRGB colour, stored B, G, R, A
// in memory so that DWColor() reads as 0xAARRGGBB.

#include "Containers/String.h"
#include "CoreTypes.h"
#include "Math/MathUtility.h"
#include "Math/Vector.h"

struct FColor;
struct FVector4;

struct FLinearColor
{
	float R = 0.f;
	float G = 0.f;
	float B = 0.f;
	float A = 0.f;

	static const FLinearColor White;
	static const FLinearColor Gray;
	static const FLinearColor Black;
	static const FLinearColor Transparent;
	static const FLinearColor Red;
	static const FLinearColor Green;
	static const FLinearColor Blue;
	static const FLinearColor Yellow;

	constexpr FLinearColor() = default;
	constexpr explicit FLinearColor(EForceInit) {}
	constexpr FLinearColor(float InR, float InG, float InB, float InA = 1.f) : R(InR), G(InG), B(InB), A(InA) {}
	// From an sRGB-encoded colour (the same as FromSRGBColor).
	FLinearColor(const FColor& Color);
	explicit FLinearColor(const FVector& Vector) : R(Vector.X), G(Vector.Y), B(Vector.Z), A(1.f) {}
	explicit FLinearColor(const FVector4& Vector);

	static FLinearColor FromSRGBColor(const FColor& Color);
	// Gamma 2.2 decoding, for colours that were encoded that way.
	static FLinearColor FromPow22Color(const FColor& Color);

	float& Component(int32 Index) { return Index == 0 ? R : (Index == 1 ? G : (Index == 2 ? B : A)); }
	float Component(int32 Index) const { return Index == 0 ? R : (Index == 1 ? G : (Index == 2 ? B : A)); }

	constexpr FLinearColor operator+(const FLinearColor& C) const { return FLinearColor(R + C.R, G + C.G, B + C.B, A + C.A); }
	constexpr FLinearColor operator-(const FLinearColor& C) const { return FLinearColor(R - C.R, G - C.G, B - C.B, A - C.A); }
	constexpr FLinearColor operator*(const FLinearColor& C) const { return FLinearColor(R * C.R, G * C.G, B * C.B, A * C.A); }
	constexpr FLinearColor operator/(const FLinearColor& C) const { return FLinearColor(R / C.R, G / C.G, B / C.B, A / C.A); }
	constexpr FLinearColor operator*(float S) const { return FLinearColor(R * S, G * S, B * S, A * S); }
	constexpr FLinearColor operator/(float S) const { const float Inv = 1.f / S; return FLinearColor(R * Inv, G * Inv, B * Inv, A * Inv); }
	FLinearColor& operator+=(const FLinearColor& C) { R += C.R; G += C.G; B += C.B; A += C.A; return *this; }
	FLinearColor& operator-=(const FLinearColor& C) { R -= C.R; G -= C.G; B -= C.B; A -= C.A; return *this; }
	FLinearColor& operator*=(const FLinearColor& C) { R *= C.R; G *= C.G; B *= C.B; A *= C.A; return *this; }
	FLinearColor& operator/=(const FLinearColor& C) { R /= C.R; G /= C.G; B /= C.B; A /= C.A; return *this; }
	FLinearColor& operator*=(float S) { R *= S; G *= S; B *= S; A *= S; return *this; }
	FLinearColor& operator/=(float S) { const float Inv = 1.f / S; R *= Inv; G *= Inv; B *= Inv; A *= Inv; return *this; }

	constexpr bool operator==(const FLinearColor& C) const { return R == C.R && G == C.G && B == C.B && A == C.A; }
	constexpr bool operator!=(const FLinearColor& C) const { return !(*this == C); }
	bool Equals(const FLinearColor& C, float Tolerance = KINDA_SMALL_NUMBER) const
	{
		return FMath::Abs(R - C.R) < Tolerance && FMath::Abs(G - C.G) < Tolerance && FMath::Abs(B - C.B) < Tolerance && FMath::Abs(A - C.A) < Tolerance;
	}

	FLinearColor GetClamped(float InMin = 0.f, float InMax = 1.f) const
	{
		return FLinearColor(FMath::Clamp(R, InMin, InMax), FMath::Clamp(G, InMin, InMax), FMath::Clamp(B, InMin, InMax), FMath::Clamp(A, InMin, InMax));
	}
	FLinearColor CopyWithNewOpacity(float NewOpacity) const { FLinearColor Copy = *this; Copy.A = NewOpacity; return Copy; }
	float GetMax() const { return FMath::Max(FMath::Max(FMath::Max(R, G), B), A); }
	float GetMin() const { return FMath::Min(FMath::Min(FMath::Min(R, G), B), A); }
	float GetLuminance() const { return R * 0.3f + G * 0.59f + B * 0.11f; }
	float ComputeLuminance() const { return R * 0.2126f + G * 0.7152f + B * 0.0722f; }
	bool IsAlmostBlack() const { return FMath::Square(R) < DELTA && FMath::Square(G) < DELTA && FMath::Square(B) < DELTA; }
	FLinearColor Desaturate(float Desaturation) const;
	static float Dist(const FLinearColor& V1, const FLinearColor& V2)
	{
		return FMath::Sqrt(FMath::Square(V2.R - V1.R) + FMath::Square(V2.G - V1.G) + FMath::Square(V2.B - V1.B) + FMath::Square(V2.A - V1.A));
	}

	// Hue (degrees, in R), saturation (G) and value (B), alpha kept.
	FLinearColor LinearRGBToHSV() const;
	FLinearColor HSVToLinearRGB() const;
	static FLinearColor MakeFromHSV8(uint8 H, uint8 S, uint8 V);
	static FLinearColor LerpUsingHSV(const FLinearColor& From, const FLinearColor& To, float Progress);
	// A random bright colour (full saturation and value), drawn from FMath::FRand.
	static FLinearColor MakeRandomColor();

	// Clamps to [0, 1] and quantises; with bSRGB the RGB channels get the sRGB transfer curve first.
	FColor ToFColor(bool bSRGB) const;
	FColor ToFColorSRGB() const;
	// Straight quantisation of the clamped channels, no curve.
	FColor Quantize() const;
	FColor QuantizeRound() const;

	// "(R=%f,G=%f,B=%f,A=%f)".
	FString ToString() const;
	// Reads the ToString form; A is optional (1 when missing). False (and this unchanged) otherwise.
	bool InitFromString(const FString& InSourceString);
};

inline constexpr FLinearColor FLinearColor::White(1.f, 1.f, 1.f, 1.f);
inline constexpr FLinearColor FLinearColor::Gray(0.5f, 0.5f, 0.5f, 1.f);
inline constexpr FLinearColor FLinearColor::Black(0.f, 0.f, 0.f, 1.f);
inline constexpr FLinearColor FLinearColor::Transparent(0.f, 0.f, 0.f, 0.f);
inline constexpr FLinearColor FLinearColor::Red(1.f, 0.f, 0.f, 1.f);
inline constexpr FLinearColor FLinearColor::Green(0.f, 1.f, 0.f, 1.f);
inline constexpr FLinearColor FLinearColor::Blue(0.f, 0.f, 1.f, 1.f);
inline constexpr FLinearColor FLinearColor::Yellow(1.f, 1.f, 0.f, 1.f);

constexpr FLinearColor operator*(float Scalar, const FLinearColor& Color) { return Color * Scalar; }

struct FColor
{
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpedantic"
#endif
	union
	{
		struct
		{
			uint8 B, G, R, A;
		};
		uint32 AlignmentDummy;
	};
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

	static const FColor White;
	static const FColor Black;
	static const FColor Transparent;
	static const FColor Red;
	static const FColor Green;
	static const FColor Blue;
	static const FColor Yellow;
	static const FColor Cyan;
	static const FColor Magenta;
	static const FColor Orange;
	static const FColor Purple;
	static const FColor Turquoise;
	static const FColor Silver;
	static const FColor Emerald;

	constexpr FColor() : B(0), G(0), R(0), A(0) {}
	constexpr explicit FColor(EForceInit) : B(0), G(0), R(0), A(0) {}
	constexpr FColor(uint8 InR, uint8 InG, uint8 InB, uint8 InA = 255) : B(InB), G(InG), R(InR), A(InA) {}
	// From 0xAARRGGBB.
	constexpr explicit FColor(uint32 InColor) : B(uint8(InColor)), G(uint8(InColor >> 8)), R(uint8(InColor >> 16)), A(uint8(InColor >> 24)) {}

	// The four channels as one 0xAARRGGBB value.
	uint32& DWColor() { return AlignmentDummy; }
	const uint32& DWColor() const { return AlignmentDummy; }

	constexpr bool operator==(const FColor& C) const { return R == C.R && G == C.G && B == C.B && A == C.A; }
	constexpr bool operator!=(const FColor& C) const { return !(*this == C); }
	// Channel-wise sum, saturating at 255.
	void operator+=(const FColor& C)
	{
		R = uint8(FMath::Min(int32(R) + int32(C.R), 255));
		G = uint8(FMath::Min(int32(G) + int32(C.G), 255));
		B = uint8(FMath::Min(int32(B) + int32(C.B), 255));
		A = uint8(FMath::Min(int32(A) + int32(C.A), 255));
	}

	// Each channel divided by 255, with no sRGB decoding.
	FLinearColor ReinterpretAsLinear() const { return FLinearColor(R / 255.f, G / 255.f, B / 255.f, A / 255.f); }
	FColor WithAlpha(uint8 Alpha) const { return FColor(R, G, B, Alpha); }

	// Reads "RRGGBB", "RRGGBBAA", "RGB" or "RGBA" (one digit per channel, repeated), with an optional leading '#';
	// alpha is 255 when not given. Anything else (other lengths, a character that is not a hex digit) gives
	// FColor(0, 0, 0, 0), transparent black.
	static FColor FromHex(const FString& HexString);
	// "RRGGBBAA", upper case.
	FString ToHex() const;
	// "(R=%i,G=%i,B=%i,A=%i)".
	FString ToString() const;
	// Reads the ToString form; A is optional (255 when missing). False (and this unchanged) when a channel
	// is missing or outside 0..255.
	bool InitFromString(const FString& InSourceString);

	static FColor MakeRandomColor();
	// Red at 0, yellow at 0.5, green at 1.
	static FColor MakeRedToGreenColorFromScalar(float Scalar);

	uint32 ToPackedARGB() const { return (uint32(A) << 24) | (uint32(R) << 16) | (uint32(G) << 8) | uint32(B); }
	uint32 ToPackedABGR() const { return (uint32(A) << 24) | (uint32(B) << 16) | (uint32(G) << 8) | uint32(R); }
	uint32 ToPackedRGBA() const { return (uint32(R) << 24) | (uint32(G) << 16) | (uint32(B) << 8) | uint32(A); }
	uint32 ToPackedBGRA() const { return (uint32(B) << 24) | (uint32(G) << 16) | (uint32(R) << 8) | uint32(A); }
};

inline constexpr FColor FColor::White(255, 255, 255);
inline constexpr FColor FColor::Black(0, 0, 0);
inline constexpr FColor FColor::Transparent(0, 0, 0, 0);
inline constexpr FColor FColor::Red(255, 0, 0);
inline constexpr FColor FColor::Green(0, 255, 0);
inline constexpr FColor FColor::Blue(0, 0, 255);
inline constexpr FColor FColor::Yellow(255, 255, 0);
inline constexpr FColor FColor::Cyan(0, 255, 255);
inline constexpr FColor FColor::Magenta(255, 0, 255);
inline constexpr FColor FColor::Orange(243, 156, 18);
inline constexpr FColor FColor::Purple(169, 7, 228);
inline constexpr FColor FColor::Turquoise(26, 188, 156);
inline constexpr FColor FColor::Silver(189, 195, 199);
inline constexpr FColor FColor::Emerald(46, 204, 113);

inline FColor FLinearColor::ToFColorSRGB() const { return ToFColor(true); }

inline uint32 GetTypeHash(const FColor& Color) { return Color.ToPackedARGB(); }
uint32 GetTypeHash(const FLinearColor& Color);
