/*
 * Provides a small integer triple with componentwise arithmetic, exact comparison and a hash over
 * the same three fields, so equal triples hash alike. Compound operators change the object in
 * place, while the binary ones build a new triple. Nothing guards against int32 overflow, so
 * callers must keep results in range.
 */
#pragma once

// FIntVector: three int32 coordinates (grid cells, volume sizes).

#include "Containers/String.h"
#include "CoreTypes.h"
#include "Math/MathUtility.h"

struct FIntVector
{
	int32 X = 0;
	int32 Y = 0;
	int32 Z = 0;

	static const FIntVector ZeroValue;
	static const FIntVector NoneValue;

	constexpr FIntVector() = default;
	constexpr FIntVector(int32 InX, int32 InY, int32 InZ) : X(InX), Y(InY), Z(InZ) {}
	constexpr explicit FIntVector(int32 InValue) : X(InValue), Y(InValue), Z(InValue) {}
	// The empty body leaves the member initialisers to zero all three fields.
	constexpr explicit FIntVector(EForceInit) {}

	// There is no bounds check: an index other than 0 or 1 reaches Z.
	int32& operator[](int32 Index) { return Index == 0 ? X : (Index == 1 ? Y : Z); }
	int32 operator[](int32 Index) const { return Index == 0 ? X : (Index == 1 ? Y : Z); }

	constexpr bool operator==(const FIntVector& Other) const { return X == Other.X && Y == Other.Y && Z == Other.Z; }
	constexpr bool operator!=(const FIntVector& Other) const { return !(*this == Other); }
	FIntVector& operator*=(int32 Scale) { X *= Scale; Y *= Scale; Z *= Scale; return *this; }
	FIntVector& operator/=(int32 Divisor) { X /= Divisor; Y /= Divisor; Z /= Divisor; return *this; }
	FIntVector& operator+=(const FIntVector& Other) { X += Other.X; Y += Other.Y; Z += Other.Z; return *this; }
	FIntVector& operator-=(const FIntVector& Other) { X -= Other.X; Y -= Other.Y; Z -= Other.Z; return *this; }
	constexpr FIntVector operator*(int32 Scale) const { return FIntVector(X * Scale, Y * Scale, Z * Scale); }
	// Truncates towards zero, so -7 / 2 gives -3, not -4; Divisor must not be 0.
	constexpr FIntVector operator/(int32 Divisor) const { return FIntVector(X / Divisor, Y / Divisor, Z / Divisor); }
	constexpr FIntVector operator+(const FIntVector& Other) const { return FIntVector(X + Other.X, Y + Other.Y, Z + Other.Z); }
	constexpr FIntVector operator-(const FIntVector& Other) const { return FIntVector(X - Other.X, Y - Other.Y, Z - Other.Z); }
	constexpr FIntVector operator-() const { return FIntVector(-X, -Y, -Z); }

	int32 GetMax() const { return FMath::Max3(X, Y, Z); }
	int32 GetMin() const { return FMath::Min3(X, Y, Z); }
	bool IsZero() const { return *this == ZeroValue; }

	// "X=%d Y=%d Z=%d".
	FString ToString() const;
};

// Defined out here because a constexpr object needs its type to be complete.
inline constexpr FIntVector FIntVector::ZeroValue(0, 0, 0);
inline constexpr FIntVector FIntVector::NoneValue(INDEX_NONE, INDEX_NONE, INDEX_NONE);

inline uint32 GetTypeHash(const FIntVector& Vector)
{
	// The unsigned casts make the multiplication wrap instead of overflowing.
	uint32 Hash = uint32(Vector.X) * 0x9E3779B1u;
	// Mixing in the shifted running hash makes coordinate order matter; with X and Y both 0 this
	// yields 0x7F4A7C15.
	Hash ^= uint32(Vector.Y) + 0x7F4A7C15u + (Hash << 6) + (Hash >> 2);
	Hash ^= uint32(Vector.Z) + 0x7F4A7C15u + (Hash << 6) + (Hash >> 2);
	return Hash;
}
