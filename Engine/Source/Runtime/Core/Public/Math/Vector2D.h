/*
 * Does two-component arithmetic for positions, sizes and directions in a plane. Operators between
 * two vectors work per component, except | and ^, which return the dot product and the signed area
 * as plain floats. The ordering operators need both components to agree, so they suit containment
 * tests and not sorting. Methods called Get return a changed copy, while Normalize and the
 * compound assignments modify the vector itself. The named static and member helpers mostly
 * forward to the operators or to Min and Max, so a change there reaches them too.
 */
#pragma once

// FVector2D: a 2D vector of floats (screen positions, sizes, texture coordinates).

#include "Containers/String.h"
#include "CoreTypes.h"
#include "Math/IntPoint.h"
#include "Math/MathUtility.h"

// Known by name only, because Vector.h includes this header and needs FVector2D complete first.
struct FVector;

struct FVector2D
{
	float X = 0.f;
	float Y = 0.f;

	static const FVector2D ZeroVector;
	// Both components are 1, so its length is about 1.414; Unit45Deg is the constant of length 1.
	static const FVector2D UnitVector;
	static const FVector2D Unit45Deg;

	constexpr FVector2D() = default;
	constexpr FVector2D(float InX, float InY) : X(InX), Y(InY) {}
	constexpr explicit FVector2D(float InF) : X(InF), Y(InF) {}
	// Not explicit, so an integer point can be passed wherever an FVector2D is expected, unlike a
	// single float. Large integers are rounded to float precision.
	constexpr FVector2D(FIntPoint InPos) : X(float(InPos.X)), Y(float(InPos.Y)) {}
	constexpr explicit FVector2D(EForceInit) {}
	// Drops Z; defined in Vector.h.
	explicit inline FVector2D(const FVector& V);

	constexpr FVector2D operator+(const FVector2D& V) const { return FVector2D(X + V.X, Y + V.Y); }
	constexpr FVector2D operator-(const FVector2D& V) const { return FVector2D(X - V.X, Y - V.Y); }
	constexpr FVector2D operator*(const FVector2D& V) const { return FVector2D(X * V.X, Y * V.Y); }
	// A zero component in V gives infinity or NaN; the caller has to exclude it.
	constexpr FVector2D operator/(const FVector2D& V) const { return FVector2D(X / V.X, Y / V.Y); }
	constexpr FVector2D operator*(float Scale) const { return FVector2D(X * Scale, Y * Scale); }
	constexpr FVector2D operator/(float Scale) const { return FVector2D(X / Scale, Y / Scale); }
	constexpr FVector2D operator+(float A) const { return FVector2D(X + A, Y + A); }
	constexpr FVector2D operator-(float A) const { return FVector2D(X - A, Y - A); }
	constexpr FVector2D operator-() const { return FVector2D(-X, -Y); }
	// Dot product.
	constexpr float operator|(const FVector2D& V) const { return X * V.X + Y * V.Y; }
	// Cross product (the Z of the 3D cross product).
	constexpr float operator^(const FVector2D& V) const { return X * V.Y - Y * V.X; }

	constexpr bool operator==(const FVector2D& V) const { return X == V.X && Y == V.Y; }
	constexpr bool operator!=(const FVector2D& V) const { return !(*this == V); }
	// Both components less / greater (a partial order, as the engine defines it).
	constexpr bool operator<(const FVector2D& Other) const { return X < Other.X && Y < Other.Y; }
	// Not the opposite of operator<: for (1, 5) and (2, 3) both comparisons are false. A sort
	// would take such pairs as equivalent and could give an inconsistent order.
	constexpr bool operator>(const FVector2D& Other) const { return X > Other.X && Y > Other.Y; }
	// Wider than "less or equal" put together from the other operators: (1, 2) <= (1, 3) holds
	// although neither < nor == does. Point >= Min and Point <= Max together test whether a point
	// lies in a box.
	constexpr bool operator<=(const FVector2D& Other) const { return X <= Other.X && Y <= Other.Y; }
	constexpr bool operator>=(const FVector2D& Other) const { return X >= Other.X && Y >= Other.Y; }

	FVector2D& operator+=(const FVector2D& V) { X += V.X; Y += V.Y; return *this; }
	FVector2D& operator-=(const FVector2D& V) { X -= V.X; Y -= V.Y; return *this; }
	FVector2D& operator*=(float Scale) { X *= Scale; Y *= Scale; return *this; }
	FVector2D& operator/=(float V) { X /= V; Y /= V; return *this; }
	FVector2D& operator*=(const FVector2D& V) { X *= V.X; Y *= V.Y; return *this; }
	FVector2D& operator/=(const FVector2D& V) { X /= V.X; Y /= V.Y; return *this; }

	// Index 0 is X and every other value is Y, so a wrong index goes unnoticed.
	float& operator[](int32 Index) { return Index == 0 ? X : Y; }
	float operator[](int32 Index) const { return Index == 0 ? X : Y; }
	float& Component(int32 Index) { return (*this)[Index]; }
	float Component(int32 Index) const { return (*this)[Index]; }

	static constexpr float DotProduct(const FVector2D& A, const FVector2D& B) { return A | B; }
	// The sign gives the turn from A to B: (1, 0) and (0, 1) give 1, swapping them gives -1, and
	// parallel vectors give 0.
	static constexpr float CrossProduct(const FVector2D& A, const FVector2D& B) { return A ^ B; }
	static constexpr float DistSquared(const FVector2D& V1, const FVector2D& V2) { return FMath::Square(V2.X - V1.X) + FMath::Square(V2.Y - V1.Y); }
	static float Distance(const FVector2D& V1, const FVector2D& V2) { return FMath::Sqrt(DistSquared(V1, V2)); }
	// Picks each component separately, so the result can be neither input: (1, 5) and (2, 3) give
	// (2, 5). With Min this grows a bounding box.
	static FVector2D Max(const FVector2D& A, const FVector2D& B) { return FVector2D(FMath::Max(A.X, B.X), FMath::Max(A.Y, B.Y)); }
	static FVector2D Min(const FVector2D& A, const FVector2D& B) { return FVector2D(FMath::Min(A.X, B.X), FMath::Min(A.Y, B.Y)); }

	bool Equals(const FVector2D& V, float Tolerance = KINDA_SMALL_NUMBER) const { return FMath::Abs(X - V.X) <= Tolerance && FMath::Abs(Y - V.Y) <= Tolerance; }
	void Set(float InX, float InY) { X = InX; Y = InY; }
	float GetMax() const { return FMath::Max(X, Y); }
	float GetAbsMax() const { return FMath::Max(FMath::Abs(X), FMath::Abs(Y)); }
	float GetMin() const { return FMath::Min(X, Y); }
	float Size() const { return FMath::Sqrt(X * X + Y * Y); }
	float SizeSquared() const { return X * X + Y * Y; }
	FVector2D GetRotated(float AngleDeg) const
	{
		float S, C;
		// SinCos takes radians, hence the conversion, and yields both values in one call.
		FMath::SinCos(&S, &C, FMath::DegreesToRadians(AngleDeg));
		// Standard rotation matrix, turning X towards Y for positive angles: at 90 degrees S is 1
		// and C about 0, so (1, 0) becomes about (0, 1).
		return FVector2D(C * X - S * Y, S * X + C * Y);
	}
	// A unit copy, or the zero vector when the length is within Tolerance of zero.
	FVector2D GetSafeNormal(float Tolerance = SMALL_NUMBER) const
	{
		const float SquareSum = X * X + Y * Y;
		// The test is on the squared length, so a Tolerance of 1e-8 stands for a length of 1e-4.
		// (3, 4) has sum 25 and scale 0.2, giving (0.6, 0.8). A NaN sum fails the test and yields
		// zero, unlike in FVector::GetSafeNormal.
		if (SquareSum > Tolerance) { const float Scale = FMath::InvSqrt(SquareSum); return FVector2D(X * Scale, Y * Scale); }
		return FVector2D(0.f, 0.f);
	}
	// Normalises in place; a (nearly) zero vector becomes zero.
	void Normalize(float Tolerance = SMALL_NUMBER) { *this = GetSafeNormal(Tolerance); }
	bool IsNearlyZero(float Tolerance = KINDA_SMALL_NUMBER) const { return FMath::Abs(X) <= Tolerance && FMath::Abs(Y) <= Tolerance; }
	bool IsZero() const { return X == 0.f && Y == 0.f; }
	// Rounds to the nearest integer instead of cutting off, so 2.7 becomes 3.
	FIntPoint IntPoint() const { return FIntPoint(FMath::RoundToInt(X), FMath::RoundToInt(Y)); }
	FIntPoint RoundToVector() const { return IntPoint(); }
	// Limits each axis to the same range, which can change the direction: (3, -1) with a range of
	// 0 to 1 becomes (1, 0).
	FVector2D ClampAxes(float MinAxisVal, float MaxAxisVal) const { return FVector2D(FMath::Clamp(X, MinAxisVal, MaxAxisVal), FMath::Clamp(Y, MinAxisVal, MaxAxisVal)); }
	// Zero counts as positive, so neither component of the result is 0.
	FVector2D GetSignVector() const { return FVector2D(X >= 0.f ? 1.f : -1.f, Y >= 0.f ? 1.f : -1.f); }
	FVector2D GetAbs() const { return FVector2D(FMath::Abs(X), FMath::Abs(Y)); }
	FVector2D ComponentMin(const FVector2D& Other) const { return Min(*this, Other); }
	FVector2D ComponentMax(const FVector2D& Other) const { return Max(*this, Other); }
	bool ContainsNaN() const { return !FMath::IsFinite(X) || !FMath::IsFinite(Y); }

	// "X=%3.3f Y=%3.3f".
	FString ToString() const;
	// Reads the ToString form; false (and this unchanged) when X= or Y= is missing or not a number.
	bool InitFromString(const FString& InSourceString);
};

inline constexpr FVector2D FVector2D::ZeroVector(0.f, 0.f);
inline constexpr FVector2D FVector2D::UnitVector(1.f, 1.f);
// Each component is the square root of one half, so the squares add up to 1.
inline constexpr FVector2D FVector2D::Unit45Deg(0.70710678118654752440f, 0.70710678118654752440f);

constexpr FVector2D operator*(float Scale, const FVector2D& V) { return V * Scale; }

uint32 GetTypeHash(const FVector2D& Vector);
