#pragma once

// FMatrix: a 4x4 float matrix for row vectors (V' = V * M); A * B applies A first, then B.
// Row 3 holds the translation. Also the helper matrices built from rotations, translations and scales.

#include "Containers/String.h"
#include "CoreTypes.h"
#include "Math/Axis.h"
#include "Math/Quat.h"
#include "Math/Rotator.h"
#include "Math/MathUtility.h"
#include "Math/Vector.h"
#include "Math/Vector4.h"

struct alignas(16) FMatrix
{
	alignas(16) float M[4][4];

	static const FMatrix Identity;

	// The default matrix is the identity.
	constexpr FMatrix() : M{{1.f, 0.f, 0.f, 0.f}, {0.f, 1.f, 0.f, 0.f}, {0.f, 0.f, 1.f, 0.f}, {0.f, 0.f, 0.f, 1.f}} {}
	constexpr explicit FMatrix(EForceInit) : M{{0.f, 0.f, 0.f, 0.f}, {0.f, 0.f, 0.f, 0.f}, {0.f, 0.f, 0.f, 0.f}, {0.f, 0.f, 0.f, 0.f}} {}
	// Rows from the X, Y and Z axes and the origin W.
	constexpr FMatrix(const FVector& InX, const FVector& InY, const FVector& InZ, const FVector& InW)
		: M{{InX.X, InX.Y, InX.Z, 0.f}, {InY.X, InY.Y, InY.Z, 0.f}, {InZ.X, InZ.Y, InZ.Z, 0.f}, {InW.X, InW.Y, InW.Z, 1.f}}
	{
	}
	constexpr FMatrix(const FVector4& InX, const FVector4& InY, const FVector4& InZ, const FVector4& InW)
		: M{{InX.X, InX.Y, InX.Z, InX.W}, {InY.X, InY.Y, InY.Z, InY.W}, {InZ.X, InZ.Y, InZ.Z, InZ.W}, {InW.X, InW.Y, InW.Z, InW.W}}
	{
	}

	void SetIdentity() { *this = FMatrix(); }

	FMatrix operator*(const FMatrix& Other) const;
	FMatrix& operator*=(const FMatrix& Other) { *this = *this * Other; return *this; }
	FMatrix operator+(const FMatrix& Other) const;
	FMatrix& operator+=(const FMatrix& Other) { *this = *this + Other; return *this; }
	FMatrix operator*(float Other) const;
	FMatrix& operator*=(float Other) { *this = *this * Other; return *this; }
	bool operator==(const FMatrix& Other) const;
	bool operator!=(const FMatrix& Other) const { return !(*this == Other); }
	bool Equals(const FMatrix& Other, float Tolerance = KINDA_SMALL_NUMBER) const;

	FVector4 TransformFVector4(const FVector4& V) const;
	// A point: rotation, scale and translation.
	FVector4 TransformPosition(const FVector& V) const { return TransformFVector4(FVector4(V.X, V.Y, V.Z, 1.f)); }
	FVector InverseTransformPosition(const FVector& V) const;
	// A direction: no translation.
	FVector4 TransformVector(const FVector& V) const { return TransformFVector4(FVector4(V.X, V.Y, V.Z, 0.f)); }
	FVector InverseTransformVector(const FVector& V) const;

	FMatrix GetTransposed() const;
	float Determinant() const;
	// Determinant of the 3x3 rotation part.
	float RotDeterminant() const;
	// The inverse; the identity for a singular matrix.
	FMatrix Inverse() const;
	FMatrix InverseFast() const { return Inverse(); }
	FMatrix TransposeAdjoint() const;

	// Normalises the three axes; axes shorter than Tolerance are left alone.
	void RemoveScaling(float Tolerance = SMALL_NUMBER);
	FMatrix GetMatrixWithoutScale(float Tolerance = SMALL_NUMBER) const { FMatrix Result(*this); Result.RemoveScaling(Tolerance); return Result; }
	// Removes the scaling and returns it.
	FVector ExtractScaling(float Tolerance = SMALL_NUMBER);
	FVector GetScaleVector(float Tolerance = SMALL_NUMBER) const;
	FMatrix RemoveTranslation() const { FMatrix Result(*this); Result.M[3][0] = 0.f; Result.M[3][1] = 0.f; Result.M[3][2] = 0.f; return Result; }
	FMatrix ConcatTranslation(const FVector& Translation) const
	{
		FMatrix Result(*this);
		Result.M[3][0] += Translation.X; Result.M[3][1] += Translation.Y; Result.M[3][2] += Translation.Z;
		return Result;
	}
	bool ContainsNaN() const;
	void ScaleTranslation(const FVector& Scale3D) { M[3][0] *= Scale3D.X; M[3][1] *= Scale3D.Y; M[3][2] *= Scale3D.Z; }
	float GetMinimumAxisScale() const;
	float GetMaximumAxisScale() const;
	FMatrix ApplyScale(float Scale) const;

	FVector GetOrigin() const { return FVector(M[3][0], M[3][1], M[3][2]); }
	void SetOrigin(const FVector& NewOrigin) { M[3][0] = NewOrigin.X; M[3][1] = NewOrigin.Y; M[3][2] = NewOrigin.Z; }
	FVector GetScaledAxis(EAxis::Type Axis) const;
	void GetScaledAxes(FVector& X, FVector& Y, FVector& Z) const { X = GetScaledAxis(EAxis::X); Y = GetScaledAxis(EAxis::Y); Z = GetScaledAxis(EAxis::Z); }
	FVector GetUnitAxis(EAxis::Type Axis) const { return GetScaledAxis(Axis).GetSafeNormal(); }
	void GetUnitAxes(FVector& X, FVector& Y, FVector& Z) const { X = GetUnitAxis(EAxis::X); Y = GetUnitAxis(EAxis::Y); Z = GetUnitAxis(EAxis::Z); }
	// Row i (0..2 are the axes, 3 the origin).
	void SetAxis(int32 i, const FVector& Axis) { M[i][0] = Axis.X; M[i][1] = Axis.Y; M[i][2] = Axis.Z; }
	void SetAxes(const FVector* Axis0 = nullptr, const FVector* Axis1 = nullptr, const FVector* Axis2 = nullptr, const FVector* Origin = nullptr);
	FVector GetColumn(int32 i) const { return FVector(M[0][i], M[1][i], M[2][i]); }

	// The rotation part as a rotator / quaternion (scaling removed first).
	FRotator Rotator() const;
	FQuat ToQuat() const;

	FString ToString() const;
};

inline constexpr FMatrix FMatrix::Identity{};

// The rotation of a rotator.
struct FRotationMatrix : FMatrix
{
	explicit FRotationMatrix(const FRotator& Rot);
	static FMatrix Make(const FRotator& Rot) { return FRotationMatrix(Rot); }
	static FMatrix Make(const FQuat& Rot);
	// A rotation whose X axis points along XAxis (Y and Z chosen to be orthogonal).
	static FMatrix MakeFromX(const FVector& XAxis);
	static FMatrix MakeFromZ(const FVector& ZAxis);
};

// The rotation of a rotator followed by a translation.
struct FRotationTranslationMatrix : FMatrix
{
	FRotationTranslationMatrix(const FRotator& Rot, const FVector& Origin);
	static FMatrix Make(const FRotator& Rot, const FVector& Origin) { return FRotationTranslationMatrix(Rot, Origin); }
};

// The rotation of a quaternion followed by a translation.
struct FQuatRotationTranslationMatrix : FMatrix
{
	FQuatRotationTranslationMatrix(const FQuat& Q, const FVector& Origin);
	static FMatrix Make(const FQuat& Q, const FVector& Origin) { return FQuatRotationTranslationMatrix(Q, Origin); }
};

// The rotation of a quaternion.
struct FQuatRotationMatrix : FQuatRotationTranslationMatrix
{
	explicit FQuatRotationMatrix(const FQuat& Q) : FQuatRotationTranslationMatrix(Q, FVector::ZeroVector) {}
	static FMatrix Make(const FQuat& Q) { return FQuatRotationMatrix(Q); }
};

struct FTranslationMatrix : FMatrix
{
	explicit FTranslationMatrix(const FVector& Delta) : FMatrix(FVector(1.f, 0.f, 0.f), FVector(0.f, 1.f, 0.f), FVector(0.f, 0.f, 1.f), Delta) {}
	static FMatrix Make(const FVector& Delta) { return FTranslationMatrix(Delta); }
};

struct FScaleMatrix : FMatrix
{
	explicit FScaleMatrix(float Scale) : FScaleMatrix(FVector(Scale)) {}
	explicit FScaleMatrix(const FVector& Scale) : FMatrix(FVector(Scale.X, 0.f, 0.f), FVector(0.f, Scale.Y, 0.f), FVector(0.f, 0.f, Scale.Z), FVector(0.f, 0.f, 0.f)) {}
	static FMatrix Make(float Scale) { return FScaleMatrix(Scale); }
	static FMatrix Make(const FVector& Scale) { return FScaleMatrix(Scale); }
};

// Scale, then the rotation of a rotator, then a translation.
struct FScaleRotationTranslationMatrix : FMatrix
{
	FScaleRotationTranslationMatrix(const FVector& Scale, const FRotator& Rot, const FVector& Origin);
};
