/*
 * Provides the arithmetic, products, lengths and normalizing that FRotator and FTransform build
 * on. Operators between two vectors work per component, except ^ and |, which bind more loosely
 * than + and == in C++ and so need parentheses in longer expressions. Squared lengths and
 * distances avoid the square root when only a comparison is needed. The normalizing methods differ
 * on very short input: one leaves it unchanged, others return zero, and the unsafe one does not
 * check. Conversions that need the members of a type declared only by name are defined where that
 * type is complete.
 */
#pragma once

// FVector: a 3D vector of floats (positions, directions, scales). The engine's axes: X forward, Y right, Z up.

#include "Containers/String.h"
#include "CoreTypes.h"
#include "Math/IntPoint.h"
#include "Math/IntVector.h"
#include "Math/MathUtility.h"
#include "Math/Vector2D.h"

// Declared by name only, because Rotator.h and Vector4.h include this header and including them
// here would form a cycle.
struct FRotator;
struct FQuat;
struct FVector4;
struct FLinearColor;

struct FVector
{
	float X = 0.f;
	float Y = 0.f;
	float Z = 0.f;

	static const FVector ZeroVector;
	static const FVector OneVector;
	static const FVector UpVector;
	static const FVector DownVector;
	static const FVector ForwardVector;
	static const FVector BackwardVector;
	static const FVector RightVector;
	static const FVector LeftVector;
	static const FVector XAxisVector;
	static const FVector YAxisVector;
	static const FVector ZAxisVector;

	// The member initializers make a default vector zero, the same value the EForceInit
	// constructor gives.
	constexpr FVector() = default;
	// Explicit, so a float passed where a vector is expected fails to compile instead of being
	// spread over three components.
	constexpr explicit FVector(float InF) : X(InF), Y(InF), Z(InF) {}
	constexpr FVector(float InX, float InY, float InZ) : X(InX), Y(InY), Z(InZ) {}
	constexpr explicit FVector(const FVector2D V, float InZ) : X(V.X), Y(V.Y), Z(InZ) {}
	// A float keeps 24 significant bits, so large integers are rounded: 16777217 becomes 16777216.
	constexpr explicit FVector(FIntVector InVector) : X(float(InVector.X)), Y(float(InVector.Y)), Z(float(InVector.Z)) {}
	constexpr explicit FVector(FIntPoint A) : X(float(A.X)), Y(float(A.Y)), Z(0.f) {}
	constexpr explicit FVector(EForceInit) {}
	// Defined in Vector4.h (drops W) and Color.h (R, G, B).
	inline explicit FVector(const FVector4& V);
	explicit FVector(const FLinearColor& InColor);

	// Cross product.
	constexpr FVector operator^(const FVector& V) const { return FVector(Y * V.Z - Z * V.Y, Z * V.X - X * V.Z, X * V.Y - Y * V.X); }
	// Dot product.
	constexpr float operator|(const FVector& V) const { return X * V.X + Y * V.Y + Z * V.Z; }
	// Swapping the operands flips the sign. Forward ^ Right is (1, 0, 0) ^ (0, 1, 0) = (0, 0, 1),
	// the up axis.
	static constexpr FVector CrossProduct(const FVector& A, const FVector& B) { return A ^ B; }
	static constexpr float DotProduct(const FVector& A, const FVector& B) { return A | B; }

	constexpr FVector operator+(const FVector& V) const { return FVector(X + V.X, Y + V.Y, Z + V.Z); }
	constexpr FVector operator-(const FVector& V) const { return FVector(X - V.X, Y - V.Y, Z - V.Z); }
	constexpr FVector operator*(const FVector& V) const { return FVector(X * V.X, Y * V.Y, Z * V.Z); }
	// There is no check on the divisor: a zero component in V gives infinity, or NaN when this
	// component is zero too.
	constexpr FVector operator/(const FVector& V) const { return FVector(X / V.X, Y / V.Y, Z / V.Z); }
	constexpr FVector operator-(float Bias) const { return FVector(X - Bias, Y - Bias, Z - Bias); }
	constexpr FVector operator+(float Bias) const { return FVector(X + Bias, Y + Bias, Z + Bias); }
	constexpr FVector operator*(float Scale) const { return FVector(X * Scale, Y * Scale, Z * Scale); }
	// One division and three multiplications, so a result may differ in its last bits from
	// dividing each component. Scale must not be zero.
	constexpr FVector operator/(float Scale) const { const float RScale = 1.f / Scale; return FVector(X * RScale, Y * RScale, Z * RScale); }
	constexpr FVector operator-() const { return FVector(-X, -Y, -Z); }

	// Exact comparison: 0 equals -0, and a vector holding NaN does not equal itself.
	constexpr bool operator==(const FVector& V) const { return X == V.X && Y == V.Y && Z == V.Z; }
	constexpr bool operator!=(const FVector& V) const { return !(*this == V); }
	// The tolerance applies per axis, so vectors that differ by Tolerance on all three axes are
	// equal here although their distance is about 1.73 times Tolerance.
	bool Equals(const FVector& V, float Tolerance = KINDA_SMALL_NUMBER) const
	{
		return FMath::Abs(X - V.X) <= Tolerance && FMath::Abs(Y - V.Y) <= Tolerance && FMath::Abs(Z - V.Z) <= Tolerance;
	}
	bool AllComponentsEqual(float Tolerance = KINDA_SMALL_NUMBER) const
	{
		// All three pairs are needed because closeness does not carry over: with X = 0, Y =
		// Tolerance and Z = -Tolerance, both tests against X pass, but Y and Z are twice the
		// tolerance apart.
		return FMath::Abs(X - Y) <= Tolerance && FMath::Abs(X - Z) <= Tolerance && FMath::Abs(Y - Z) <= Tolerance;
	}

	FVector& operator+=(const FVector& V) { X += V.X; Y += V.Y; Z += V.Z; return *this; }
	FVector& operator-=(const FVector& V) { X -= V.X; Y -= V.Y; Z -= V.Z; return *this; }
	FVector& operator*=(float Scale) { X *= Scale; Y *= Scale; Z *= Scale; return *this; }
	FVector& operator/=(float V) { const float RV = 1.f / V; X *= RV; Y *= RV; Z *= RV; return *this; }
	FVector& operator*=(const FVector& V) { X *= V.X; Y *= V.Y; Z *= V.Z; return *this; }
	FVector& operator/=(const FVector& V) { X /= V.X; Y /= V.Y; Z /= V.Z; return *this; }

	// An index other than 0 or 1 selects Z, so an out-of-range index is not reported.
	float& operator[](int32 Index) { return Index == 0 ? X : (Index == 1 ? Y : Z); }
	float operator[](int32 Index) const { return Index == 0 ? X : (Index == 1 ? Y : Z); }
	float& Component(int32 Index) { return (*this)[Index]; }
	float Component(int32 Index) const { return (*this)[Index]; }

	void Set(float InX, float InY, float InZ) { X = InX; Y = InY; Z = InZ; }
	float GetMax() const { return FMath::Max3(X, Y, Z); }
	// Compares magnitudes: (-5, 2, 3) gives 5, where GetMax gives 3.
	float GetAbsMax() const { return FMath::Max3(FMath::Abs(X), FMath::Abs(Y), FMath::Abs(Z)); }
	float GetMin() const { return FMath::Min3(X, Y, Z); }
	float GetAbsMin() const { return FMath::Min3(FMath::Abs(X), FMath::Abs(Y), FMath::Abs(Z)); }
	FVector ComponentMin(const FVector& Other) const { return FVector(FMath::Min(X, Other.X), FMath::Min(Y, Other.Y), FMath::Min(Z, Other.Z)); }
	FVector ComponentMax(const FVector& Other) const { return FVector(FMath::Max(X, Other.X), FMath::Max(Y, Other.Y), FMath::Max(Z, Other.Z)); }
	FVector GetAbs() const { return FVector(FMath::Abs(X), FMath::Abs(Y), FMath::Abs(Z)); }
	// Zero counts as positive, so no component is 0 and multiplying by GetAbs() restores the
	// vector.
	FVector GetSignVector() const { return FVector(X >= 0.f ? 1.f : -1.f, Y >= 0.f ? 1.f : -1.f, Z >= 0.f ? 1.f : -1.f); }

	float Size() const { return FMath::Sqrt(X * X + Y * Y + Z * Z); }
	// Compare it with a squared radius to spare the square root.
	float SizeSquared() const { return X * X + Y * Y + Z * Z; }
	float Size2D() const { return FMath::Sqrt(X * X + Y * Y); }
	float SizeSquared2D() const { return X * X + Y * Y; }
	bool IsNearlyZero(float Tolerance = KINDA_SMALL_NUMBER) const { return FMath::Abs(X) <= Tolerance && FMath::Abs(Y) <= Tolerance && FMath::Abs(Z) <= Tolerance; }
	bool IsZero() const { return X == 0.f && Y == 0.f && Z == 0.f; }
	// The tolerance is on the squared length, where a small error in length shows up about
	// doubled: a length of 1.01 is off by 0.0201.
	bool IsUnit(float LengthSquaredTolerance = KINDA_SMALL_NUMBER) const { return FMath::Abs(1.f - SizeSquared()) < LengthSquaredTolerance; }
	bool IsNormalized() const { return FMath::Abs(1.f - SizeSquared()) < THRESH_VECTOR_NORMALIZED; }
	// Infinite components count as well, since the test is for finite values.
	bool ContainsNaN() const { return !FMath::IsFinite(X) || !FMath::IsFinite(Y) || !FMath::IsFinite(Z); }

	// Normalises in place when the squared length is above Tolerance; false (and unchanged) otherwise.
	bool Normalize(float Tolerance = SMALL_NUMBER)
	{
		const float SquareSum = X * X + Y * Y + Z * Z;
		// For (3, 0, 4) the sum is 25 and the scale 0.2, giving (0.6, 0, 0.8). A NaN sum fails the
		// comparison, so such a vector is left unchanged and reported as false.
		if (SquareSum > Tolerance) { const float Scale = FMath::InvSqrt(SquareSum); X *= Scale; Y *= Scale; Z *= Scale; return true; }
		return false;
	}
	// A unit copy, or the zero vector when the squared length is within Tolerance of zero.
	FVector GetSafeNormal(float Tolerance = SMALL_NUMBER) const
	{
		const float SquareSum = X * X + Y * Y + Z * Z;
		// A vector that is already unit length is returned as it is, which avoids rounding it
		// again.
		if (SquareSum == 1.f) { return *this; }
		// Tolerance is held against the squared length, so 1e-8 catches lengths below 1e-4. NaN
		// passes both tests and stays in the result.
		if (SquareSum < Tolerance) { return FVector(0.f, 0.f, 0.f); }
		const float Scale = FMath::InvSqrt(SquareSum);
		return FVector(X * Scale, Y * Scale, Z * Scale);
	}
	// The same with Z dropped (set to 0).
	FVector GetSafeNormal2D(float Tolerance = SMALL_NUMBER) const
	{
		const float SquareSum = X * X + Y * Y;
		// Unit length in X and Y says nothing about Z, so a non-zero Z still has to be dropped
		// here.
		if (SquareSum == 1.f) { return Z == 0.f ? *this : FVector(X, Y, 0.f); }
		if (SquareSum < Tolerance) { return FVector(0.f, 0.f, 0.f); }
		const float Scale = FMath::InvSqrt(SquareSum);
		return FVector(X * Scale, Y * Scale, 0.f);
	}
	// The caller must ensure a non-zero length; nothing here checks it.
	FVector GetUnsafeNormal() const { const float Scale = FMath::InvSqrt(X * X + Y * Y + Z * Z); return FVector(X * Scale, Y * Scale, Z * Scale); }
	void ToDirectionAndLength(FVector& OutDir, float& OutLength) const
	{
		// The length is taken before OutDir is written, so the vector may be passed as its own
		// OutDir. A very short vector still reports its true length along with a zero direction.
		OutLength = Size();
		if (OutLength > SMALL_NUMBER) { const float OneOverLength = 1.f / OutLength; OutDir = FVector(X * OneOverLength, Y * OneOverLength, Z * OneOverLength); }
		else { OutDir = FVector(0.f, 0.f, 0.f); }
	}
	FVector GetClampedToSize(float Min, float Max) const
	{
		float VecSize = Size();
		// With no direction to stretch along, a near-zero vector stays zero even when Min is
		// positive. Otherwise (0, 6, 8) with a range of 1 to 5 has size 10, direction (0, 0.6,
		// 0.8) and result (0, 3, 4).
		const FVector VecDir = (VecSize > SMALL_NUMBER) ? (*this / VecSize) : FVector(0.f, 0.f, 0.f);
		VecSize = FMath::Clamp(VecSize, Min, Max);
		return VecDir * VecSize;
	}
	FVector GetClampedToMaxSize(float MaxSize) const
	{
		// Also catches negative limits, which would turn positive in the squared comparison below
		// and reverse the vector.
		if (MaxSize < KINDA_SMALL_NUMBER) { return FVector(0.f, 0.f, 0.f); }
		const float VSq = SizeSquared();
		// Comparing squares means the inverse root is computed only for vectors that are too long.
		if (VSq > MaxSize * MaxSize) { const float Scale = MaxSize * FMath::InvSqrt(VSq); return FVector(X * Scale, Y * Scale, Z * Scale); }
		return *this;
	}
	// A need not be unit length, because dividing by A | A cancels it, but it must not be zero.
	// (3, 4, 0) onto (2, 0, 0) gives 6 / 4 = 1.5 and so (3, 0, 0).
	FVector ProjectOnTo(const FVector& A) const { return A * ((*this | A) / (A | A)); }
	// Skips the division, so Normal must be a unit vector.
	FVector ProjectOnToNormal(const FVector& Normal) const { return Normal * (*this | Normal); }
	// Perspective divide onto the plane Z = 1: (4, 6, 2) becomes (2, 3, 1). Z must not be zero.
	FVector GetProjection() const { const float RZ = 1.f / Z; return FVector(X * RZ, Y * RZ, 1.f); }
	FVector Reciprocal() const
	{
		// Only an exact zero is replaced, and by a huge finite number, whereas
		// FTransform::GetSafeScaleReciprocal turns near-zero values into 0.
		return FVector(X != 0.f ? 1.f / X : BIG_NUMBER, Y != 0.f ? 1.f / Y : BIG_NUMBER, Z != 0.f ? 1.f / Z : BIG_NUMBER);
	}
	// Subtracts the part along the normal twice, so MirrorNormal must be unit length. (1, 0, -1)
	// against (0, 0, 1) has dot -1 and becomes (1, 0, 1).
	FVector MirrorByVector(const FVector& MirrorNormal) const { return *this - MirrorNormal * (2.f * (*this | MirrorNormal)); }
	// Rotates this vector AngleDeg degrees around Axis (which must be a unit vector).
	FVector RotateAngleAxis(float AngleDeg, const FVector& Axis) const;
	float HeadingAngle() const;
	FVector2D UnitCartesianToSpherical() const;

	// The rotator whose forward vector points along this vector (roll 0).
	FRotator Rotation() const;
	FRotator ToOrientationRotator() const;
	FQuat ToOrientationQuat() const;

	static float Dist(const FVector& V1, const FVector& V2) { return FMath::Sqrt(DistSquared(V1, V2)); }
	static float Distance(const FVector& V1, const FVector& V2) { return Dist(V1, V2); }
	// Ignores height, so two points directly above each other are at distance 0.
	static float DistXY(const FVector& V1, const FVector& V2) { return FMath::Sqrt(DistSquaredXY(V1, V2)); }
	static float Dist2D(const FVector& V1, const FVector& V2) { return DistXY(V1, V2); }
	static constexpr float DistSquared(const FVector& V1, const FVector& V2) { return FMath::Square(V2.X - V1.X) + FMath::Square(V2.Y - V1.Y) + FMath::Square(V2.Z - V1.Z); }
	static constexpr float DistSquaredXY(const FVector& V1, const FVector& V2) { return FMath::Square(V2.X - V1.X) + FMath::Square(V2.Y - V1.Y); }
	static constexpr float DistSquared2D(const FVector& V1, const FVector& V2) { return DistSquaredXY(V1, V2); }
	static bool Parallel(const FVector& Normal1, const FVector& Normal2, float ParallelCosineThreshold = THRESH_NORMALS_ARE_PARALLEL)
	{
		// The absolute value makes opposite directions count as parallel. Both inputs must be unit
		// vectors, or the dot product is not a cosine.
		return FMath::Abs(Normal1 | Normal2) >= ParallelCosineThreshold;
	}
	static bool Orthogonal(const FVector& Normal1, const FVector& Normal2, float OrthogonalCosineThreshold = THRESH_NORMALS_ARE_ORTHOGONAL)
	{
		return FMath::Abs(Normal1 | Normal2) <= OrthogonalCosineThreshold;
	}

	// "X=%3.3f Y=%3.3f Z=%3.3f".
	FString ToString() const;
	// Reads the ToString form; false (and this unchanged) when X=, Y= or Z= is missing or not a number.
	bool InitFromString(const FString& InSourceString);
};

inline constexpr FVector FVector::ZeroVector(0.f, 0.f, 0.f);
inline constexpr FVector FVector::OneVector(1.f, 1.f, 1.f);
inline constexpr FVector FVector::UpVector(0.f, 0.f, 1.f);
inline constexpr FVector FVector::DownVector(0.f, 0.f, -1.f);
inline constexpr FVector FVector::ForwardVector(1.f, 0.f, 0.f);
inline constexpr FVector FVector::BackwardVector(-1.f, 0.f, 0.f);
inline constexpr FVector FVector::RightVector(0.f, 1.f, 0.f);
inline constexpr FVector FVector::LeftVector(0.f, -1.f, 0.f);
inline constexpr FVector FVector::XAxisVector(1.f, 0.f, 0.f);
inline constexpr FVector FVector::YAxisVector(0.f, 1.f, 0.f);
inline constexpr FVector FVector::ZAxisVector(0.f, 0.f, 1.f);

constexpr FVector operator*(float Scale, const FVector& V) { return V * Scale; }

// Defined here because Vector2D.h knows FVector by name only and cannot read its members.
inline FVector2D::FVector2D(const FVector& V) : X(V.X), Y(V.Y) {}

// Hash containers such as TMap call this when a vector is the key; by default they then match keys
// with the exact operator==, not with Equals.
uint32 GetTypeHash(const FVector& Vector);
