/*
 * Does component-wise integer arithmetic on a pair held by value. The plain operators return a new
 * point, while the compound ones change this point and return it for chaining. Arithmetic stays in
 * int32, so callers must keep results in range; only the length functions widen first. Equality
 * and GetTypeHash both read X and Y, which lets a point serve as a hash key.
 */
#pragma once

// FIntPoint: a pair of int32 coordinates (pixel positions, grid cells, sizes).

#include "Containers/String.h"
#include "CoreTypes.h"
#include "Math/MathUtility.h"

struct FIntPoint
{
	int32 X = 0;
	int32 Y = 0;

	static const FIntPoint ZeroValue;
	static const FIntPoint NoneValue;

	constexpr FIntPoint() = default;
	constexpr FIntPoint(int32 InX, int32 InY) : X(InX), Y(InY) {}
	constexpr explicit FIntPoint(int32 InXY) : X(InXY), Y(InXY) {}
	constexpr explicit FIntPoint(EForceInit) {}

	// Any index other than 0 gives Y; there is no range check.
	int32& operator[](int32 Index) { return Index == 0 ? X : Y; }
	int32 operator[](int32 Index) const { return Index == 0 ? X : Y; }

	constexpr bool operator==(const FIntPoint& Other) const { return X == Other.X && Y == Other.Y; }
	constexpr bool operator!=(const FIntPoint& Other) const { return !(*this == Other); }

	// Scale is a copy, so P *= P.X still multiplies Y by the old X.
	FIntPoint& operator*=(int32 Scale) { X *= Scale; Y *= Scale; return *this; }
	FIntPoint& operator/=(int32 Divisor) { X /= Divisor; Y /= Divisor; return *this; }
	FIntPoint& operator+=(const FIntPoint& Other) { X += Other.X; Y += Other.Y; return *this; }
	FIntPoint& operator-=(const FIntPoint& Other) { X -= Other.X; Y -= Other.Y; return *this; }
	FIntPoint& operator*=(const FIntPoint& Other) { X *= Other.X; Y *= Other.Y; return *this; }
	FIntPoint& operator/=(const FIntPoint& Other) { X /= Other.X; Y /= Other.Y; return *this; }

	constexpr FIntPoint operator*(int32 Scale) const { return FIntPoint(X * Scale, Y * Scale); }
	// Integer division truncates toward zero: (-7, 7) / 2 is (-3, 3). The divisor must not be
	// zero.
	constexpr FIntPoint operator/(int32 Divisor) const { return FIntPoint(X / Divisor, Y / Divisor); }
	constexpr FIntPoint operator+(const FIntPoint& Other) const { return FIntPoint(X + Other.X, Y + Other.Y); }
	constexpr FIntPoint operator-(const FIntPoint& Other) const { return FIntPoint(X - Other.X, Y - Other.Y); }
	constexpr FIntPoint operator*(const FIntPoint& Other) const { return FIntPoint(X * Other.X, Y * Other.Y); }
	constexpr FIntPoint operator/(const FIntPoint& Other) const { return FIntPoint(X / Other.X, Y / Other.Y); }
	constexpr FIntPoint operator-() const { return FIntPoint(-X, -Y); }

	FIntPoint ComponentMin(const FIntPoint& Other) const { return FIntPoint(FMath::Min(X, Other.X), FMath::Min(Y, Other.Y)); }
	FIntPoint ComponentMax(const FIntPoint& Other) const { return FIntPoint(FMath::Max(X, Other.X), FMath::Max(Y, Other.Y)); }
	int32 GetMax() const { return FMath::Max(X, Y); }
	int32 GetMin() const { return FMath::Min(X, Y); }
	// Squares in double, since int32 products would overflow from 46341 up. The fraction is
	// dropped: (3, 4) gives 5 and (1, 1) gives 1.
	int32 Size() const { return FMath::TruncToInt(FMath::Sqrt(double(X) * X + double(Y) * Y)); }
	// The sum is unsigned because two squares of -2^31 add up to 2^63, one past the int64 maximum.
	// The result is a true squared length only while it fits in int32.
	int32 SizeSquared() const { return int32(uint64(int64(X) * X) + uint64(int64(Y) * Y)); }

	static FIntPoint DivideAndRoundUp(FIntPoint Lhs, int32 Divisor) { return FIntPoint(FMath::DivideAndRoundUp(Lhs.X, Divisor), FMath::DivideAndRoundUp(Lhs.Y, Divisor)); }
	static FIntPoint DivideAndRoundUp(FIntPoint Lhs, FIntPoint Divisor) { return FIntPoint(FMath::DivideAndRoundUp(Lhs.X, Divisor.X), FMath::DivideAndRoundUp(Lhs.Y, Divisor.Y)); }
	static FIntPoint DivideAndRoundDown(FIntPoint Lhs, int32 Divisor) { return FIntPoint(Lhs.X / Divisor, Lhs.Y / Divisor); }

	// "X=%d Y=%d".
	FString ToString() const;
	// Reads the ToString form; false (and this unchanged) when X= or Y= is missing or not a number.
	bool InitFromString(const FString& InSourceString);
};

inline constexpr FIntPoint FIntPoint::ZeroValue(0, 0);
// An ordinary value, not a separate state: a real point at (-1, -1) compares equal to it.
inline constexpr FIntPoint FIntPoint::NoneValue(INDEX_NONE, INDEX_NONE);

inline uint32 GetTypeHash(const FIntPoint& Point)
{
	// The casts make overflow wrap instead of being undefined for signed values. Shifted copies of
	// X are added to Y's half before the XOR, so the coordinates do not mix symmetrically.
	return uint32(Point.X) * 0x9E3779B1u ^ (uint32(Point.Y) + 0x7F4A7C15u + (uint32(Point.X) << 6) + (uint32(Point.X) >> 2));
}
