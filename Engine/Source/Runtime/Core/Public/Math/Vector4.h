/*
 * Carries a fourth component next to X, Y and Z, either as a homogeneous weight or as one more
 * packed value. The arithmetic operators treat W like the other three, whereas the methods ending
 * in 3, GetSafeNormal and the cross product use XYZ alone. That makes W the thing to watch: it is
 * 1 by default, as for a point, and the normalizing methods set it to 0, as for a direction.
 * Conversion from FVector is implicit, but going back is explicit because it loses W.
 */
#pragma once

// FVector4: a 4D vector of floats (homogeneous coordinates, packed parameters).

#include "Containers/String.h"
#include "CoreTypes.h"
#include "Math/MathUtility.h"
#include "Math/Vector.h"
#include "Math/Vector2D.h"

struct FLinearColor;

// Four floats fill exactly 16 bytes, so the alignment adds no padding and arrays stay tightly
// packed.
struct alignas(16) FVector4
{
	float X = 0.f;
	float Y = 0.f;
	float Z = 0.f;
	float W = 1.f;

	constexpr FVector4() : X(0.f), Y(0.f), Z(0.f), W(1.f) {}
	// The default W of 1 marks a point, which a homogeneous matrix translates. Pass 0 for a
	// direction so that the translation drops out.
	constexpr FVector4(const FVector& InVector, float InW = 1.f) : X(InVector.X), Y(InVector.Y), Z(InVector.Z), W(InW) {}
	constexpr FVector4(float InX, float InY, float InZ = 0.f, float InW = 1.f) : X(InX), Y(InY), Z(InZ), W(InW) {}
	constexpr FVector4(FVector2D InXY, FVector2D InZW) : X(InXY.X), Y(InXY.Y), Z(InZW.X), W(InZW.Y) {}
	// Clears W too, unlike the default constructor, which leaves it at 1.
	constexpr explicit FVector4(EForceInit) : X(0.f), Y(0.f), Z(0.f), W(0.f) {}
	FVector4(const FLinearColor& InColor);

	// An index other than 0, 1 or 2 selects W, so a wrong index is not reported.
	float& operator[](int32 Index) { return Index == 0 ? X : (Index == 1 ? Y : (Index == 2 ? Z : W)); }
	float operator[](int32 Index) const { return Index == 0 ? X : (Index == 1 ? Y : (Index == 2 ? Z : W)); }
	float& Component(int32 Index) { return (*this)[Index]; }
	float Component(int32 Index) const { return (*this)[Index]; }

	// W changes sign as well, so a negated point (1, 2, 3, 1) becomes (-1, -2, -3, -1), which is
	// the same point after dividing by W.
	constexpr FVector4 operator-() const { return FVector4(-X, -Y, -Z, -W); }
	// W is summed too: adding two points leaves W at 2, and subtracting them gives a direction
	// with W 0.
	constexpr FVector4 operator+(const FVector4& V) const { return FVector4(X + V.X, Y + V.Y, Z + V.Z, W + V.W); }
	constexpr FVector4 operator-(const FVector4& V) const { return FVector4(X - V.X, Y - V.Y, Z - V.Z, W - V.W); }
	constexpr FVector4 operator*(const FVector4& V) const { return FVector4(X * V.X, Y * V.Y, Z * V.Z, W * V.W); }
	constexpr FVector4 operator/(const FVector4& V) const { return FVector4(X / V.X, Y / V.Y, Z / V.Z, W / V.W); }
	constexpr FVector4 operator*(float S) const { return FVector4(X * S, Y * S, Z * S, W * S); }
	// Multiplies by a single reciprocal, W included. S must not be zero.
	constexpr FVector4 operator/(float S) const { const float R = 1.f / S; return FVector4(X * R, Y * R, Z * R, W * R); }
	// Cross product of the XYZ parts; W is 1.
	constexpr FVector4 operator^(const FVector4& V) const { return FVector4(Y * V.Z - Z * V.Y, Z * V.X - X * V.Z, X * V.Y - Y * V.X, 1.f); }
	FVector4& operator+=(const FVector4& V) { X += V.X; Y += V.Y; Z += V.Z; W += V.W; return *this; }
	FVector4& operator-=(const FVector4& V) { X -= V.X; Y -= V.Y; Z -= V.Z; W -= V.W; return *this; }
	FVector4& operator*=(const FVector4& V) { X *= V.X; Y *= V.Y; Z *= V.Z; W *= V.W; return *this; }
	FVector4& operator/=(const FVector4& V) { X /= V.X; Y /= V.Y; Z /= V.Z; W /= V.W; return *this; }
	FVector4& operator*=(float S) { X *= S; Y *= S; Z *= S; W *= S; return *this; }
	FVector4& operator/=(float S) { const float R = 1.f / S; X *= R; Y *= R; Z *= R; W *= R; return *this; }

	constexpr bool operator==(const FVector4& V) const { return X == V.X && Y == V.Y && Z == V.Z && W == V.W; }
	constexpr bool operator!=(const FVector4& V) const { return !(*this == V); }
	bool Equals(const FVector4& V, float Tolerance = KINDA_SMALL_NUMBER) const
	{
		return FMath::Abs(X - V.X) <= Tolerance && FMath::Abs(Y - V.Y) <= Tolerance && FMath::Abs(Z - V.Z) <= Tolerance && FMath::Abs(W - V.W) <= Tolerance;
	}

	void Set(float InX, float InY, float InZ, float InW) { X = InX; Y = InY; Z = InZ; W = InW; }
	// Leaves W out, whereas Size includes it: (3, 0, 4, 12) has a Size3 of 5 and a Size of 13.
	float Size3() const { return FMath::Sqrt(X * X + Y * Y + Z * Z); }
	float SizeSquared3() const { return X * X + Y * Y + Z * Z; }
	float Size() const { return FMath::Sqrt(X * X + Y * Y + Z * Z + W * W); }
	float SizeSquared() const { return X * X + Y * Y + Z * Z + W * W; }
	// W is not looked at, so a default vector with W 1 counts as nearly zero.
	bool IsNearlyZero3(float Tolerance = KINDA_SMALL_NUMBER) const { return FMath::Abs(X) <= Tolerance && FMath::Abs(Y) <= Tolerance && FMath::Abs(Z) <= Tolerance; }
	bool ContainsNaN() const { return !FMath::IsFinite(X) || !FMath::IsFinite(Y) || !FMath::IsFinite(Z) || !FMath::IsFinite(W); }
	// A unit copy of the XYZ part (W 0), or zero when it is (nearly) zero.
	FVector4 GetSafeNormal(float Tolerance = SMALL_NUMBER) const
	{
		const float SquareSum = X * X + Y * Y + Z * Z;
		// Tolerance is compared with the squared XYZ length. (3, 0, 4, 1) has sum 25 and becomes
		// (0.6, 0, 0.8, 0).
		if (SquareSum > Tolerance) { const float Scale = FMath::InvSqrt(SquareSum); return FVector4(X * Scale, Y * Scale, Z * Scale, 0.f); }
		return FVector4(0.f, 0.f, 0.f, 0.f);
	}
	// Has no check for a zero XYZ part, so the caller must rule that out.
	FVector4 GetUnsafeNormal3() const { const float Scale = FMath::InvSqrt(X * X + Y * Y + Z * Z); return FVector4(X * Scale, Y * Scale, Z * Scale, 0.f); }
	FRotator ToOrientationRotator() const;
	FQuat ToOrientationQuat() const;
	FRotator Rotation() const;

	// "X=%3.3f Y=%3.3f Z=%3.3f W=%3.3f".
	FString ToString() const;
	// Reads the ToString form; W is optional (1 when missing).
	bool InitFromString(const FString& InSourceString);
};

constexpr FVector4 operator*(float Scale, const FVector4& V) { return V * Scale; }
// Ignores W, which Dot4 adds: (1, 2, 3, 1) with itself gives 14 here and 15 there.
inline float Dot3(const FVector4& V1, const FVector4& V2) { return V1.X * V2.X + V1.Y * V2.Y + V1.Z * V2.Z; }
inline float Dot4(const FVector4& V1, const FVector4& V2) { return V1.X * V2.X + V1.Y * V2.Y + V1.Z * V2.Z + V1.W * V2.W; }

// Defined here, where FVector4 is complete. W is dropped without dividing by it, so (2, 4, 6, 2)
// becomes (2, 4, 6); a projected point has to be divided by W beforehand.
inline FVector::FVector(const FVector4& V) : X(V.X), Y(V.Y), Z(V.Z) {}
