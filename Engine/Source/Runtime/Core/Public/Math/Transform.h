/*
 * Moves points, directions and rotations from one space into another and back, holding the
 * placement as three separate parts instead of a matrix. Forward methods scale, then rotate, then
 * translate; the inverse methods undo those steps in reverse order. Names with NoScale leave the
 * scale out, and the Vector methods leave the translation out, because a direction has no
 * position. Composition goes through Multiply, and matrices come in through SetFromMatrix. The
 * setters store what they get without normalizing it, so after blending rotations a caller has to
 * run NormalizeRotation before transforming anything.
 */
#pragma once

// FTransform: scale, then rotation, then translation. A * B applies A first, then B.

#include "Containers/String.h"
#include "CoreTypes.h"
#include "Math/Matrix.h"
#include "Math/Quat.h"
#include "Math/Rotator.h"
#include "Math/MathUtility.h"
#include "Math/Vector.h"

// The 16-byte alignment also rounds the size up to a multiple of 16, and raw storage for a
// transform has to be aligned to match.
struct alignas(16) FTransform
{
protected:
	// Should have unit length whenever points are transformed. Adding transforms or multiplying
	// one by a float can break that until NormalizeRotation is called.
	FQuat Rotation;
	FVector Translation;
	// Factors along the local axes, applied before the rotation. A negative factor mirrors its
	// axis; a zero factor flattens it, and the inverse methods cannot recover what was lost.
	FVector Scale3D;

public:
	static const FTransform Identity;

	// The identity: W is 1 in the quaternion, and the scale is 1 because a zero scale would
	// collapse every point onto the translation.
	constexpr FTransform() : Rotation(0.f, 0.f, 0.f, 1.f), Translation(0.f), Scale3D(1.f) {}
	constexpr explicit FTransform(const FVector& InTranslation) : Rotation(0.f, 0.f, 0.f, 1.f), Translation(InTranslation), Scale3D(1.f) {}
	constexpr explicit FTransform(const FQuat& InRotation) : Rotation(InRotation), Translation(0.f), Scale3D(1.f) {}
	explicit FTransform(const FRotator& InRotation) : Rotation(InRotation), Translation(0.f), Scale3D(1.f) {}
	constexpr FTransform(const FQuat& InRotation, const FVector& InTranslation, const FVector& InScale3D = FVector::OneVector)
		: Rotation(InRotation), Translation(InTranslation), Scale3D(InScale3D)
	{
	}
	FTransform(const FRotator& InRotation, const FVector& InTranslation, const FVector& InScale3D = FVector::OneVector)
		: Rotation(InRotation), Translation(InTranslation), Scale3D(InScale3D)
	{
	}
	explicit FTransform(const FMatrix& InMatrix) { SetFromMatrix(InMatrix); }
	FTransform(const FVector& InX, const FVector& InY, const FVector& InZ, const FVector& InTranslation)
	{
		SetFromMatrix(FMatrix(InX, InY, InZ, InTranslation));
	}

	void SetFromMatrix(const FMatrix& InMatrix);
	FMatrix ToMatrixWithScale() const;
	FMatrix ToMatrixNoScale() const;
	// Inverts the full matrix instead of going through Inverse(), so the shear that comes from
	// undoing non-uniform scale with rotation survives. A matrix can hold that shear, three
	// separate parts cannot.
	FMatrix ToInverseMatrixWithScale() const { return ToMatrixWithScale().Inverse(); }

	// The transform that undoes this one (exact for uniform scale; non-uniform scale with rotation is approximated).
	FTransform Inverse() const;
	// This transform expressed relative to Other: the X for which X * Other equals this.
	FTransform GetRelativeTransform(const FTransform& Other) const;

	// A followed by B.
	static void Multiply(FTransform* OutTransform, const FTransform* A, const FTransform* B);
	FTransform operator*(const FTransform& Other) const { FTransform Output; Multiply(&Output, this, &Other); return Output; }
	// The product is built in a temporary, so this transform is not overwritten while Multiply
	// still reads it, even for T *= T.
	FTransform& operator*=(const FTransform& Other) { FTransform Output; Multiply(&Output, this, &Other); *this = Output; return *this; }
	// Applies the extra rotation after this transform, so it also swings the translation around
	// the origin. ConcatenateRotation leaves the translation alone.
	FTransform operator*(const FQuat& Other) const { return *this * FTransform(Other); }
	// Sums the parts, which is not composition: Identity + Identity has scale 2 and a quaternion W
	// of 2. Together with operator*(float) it forms weighted blends, whose rotation then needs
	// normalizing.
	FTransform operator+(const FTransform& Atom) const { return FTransform(Rotation + Atom.Rotation, Translation + Atom.Translation, Scale3D + Atom.Scale3D); }
	FTransform& operator+=(const FTransform& Atom) { Rotation += Atom.Rotation; Translation += Atom.Translation; Scale3D += Atom.Scale3D; return *this; }
	FTransform operator*(float Mult) const { return FTransform(Rotation * Mult, Translation * Mult, Scale3D * Mult); }

	// With scale 2, no rotation and translation (10, 0, 0), the point (1, 0, 0) is scaled to (2,
	// 0, 0) and ends at (12, 0, 0).
	FVector TransformPosition(const FVector& V) const { return Rotation.RotateVector(Scale3D * V) + Translation; }
	FVector TransformPositionNoScale(const FVector& V) const { return Rotation.RotateVector(V) + Translation; }
	FVector TransformVector(const FVector& V) const { return Rotation.RotateVector(Scale3D * V); }
	FVector TransformVectorNoScale(const FVector& V) const { return Rotation.RotateVector(V); }
	// The scale is undone last because it was applied first, along the local axes. With scale 2
	// and translation (10, 0, 0), (12, 0, 0) goes to (2, 0, 0) and back to (1, 0, 0). An axis with
	// zero scale yields 0, not infinity.
	FVector InverseTransformPosition(const FVector& V) const { return Rotation.UnrotateVector(V - Translation) * GetSafeScaleReciprocal(Scale3D); }
	FVector InverseTransformPositionNoScale(const FVector& V) const { return Rotation.UnrotateVector(V - Translation); }
	FVector InverseTransformVector(const FVector& V) const { return Rotation.UnrotateVector(V) * GetSafeScaleReciprocal(Scale3D); }
	FVector InverseTransformVectorNoScale(const FVector& V) const { return Rotation.UnrotateVector(V); }
	// In a quaternion product the right-hand rotation acts first, so Q is applied and then this
	// rotation, the reverse of the reading order for transforms.
	FQuat TransformRotation(const FQuat& Q) const { return Rotation * Q; }
	FQuat InverseTransformRotation(const FQuat& Q) const { return Rotation.Inverse() * Q; }

	FVector GetScaledAxis(EAxis::Type InAxis) const;
	FVector GetUnitAxis(EAxis::Type InAxis) const;
	FRotator Rotator() const { return Rotation.Rotator(); }
	// Negative when one or three axes are mirrored, which tells callers that handedness flips.
	float GetDeterminant() const { return Scale3D.X * Scale3D.Y * Scale3D.Z; }
	// Uses magnitudes, so a scale of (-3, 1, 2) gives 3; a radius multiplied by it still covers
	// the scaled shape.
	float GetMaximumAxisScale() const { return Scale3D.GetAbsMax(); }
	float GetMinimumAxisScale() const { return Scale3D.GetAbsMin(); }

	const FVector& GetLocation() const { return Translation; }
	const FVector& GetTranslation() const { return Translation; }
	const FQuat& GetRotation() const { return Rotation; }
	const FVector& GetScale3D() const { return Scale3D; }
	void SetLocation(const FVector& Origin) { Translation = Origin; }
	void SetTranslation(const FVector& NewTranslation) { Translation = NewTranslation; }
	void AddToTranslation(const FVector& DeltaTranslation) { Translation += DeltaTranslation; }
	void SetRotation(const FQuat& NewRotation) { Rotation = NewRotation; }
	// The delta stands on the right, so it acts before the present rotation, about the local axes.
	void ConcatenateRotation(const FQuat& DeltaRotation) { Rotation = Rotation * DeltaRotation; }
	void SetScale3D(const FVector& NewScale3D) { Scale3D = NewScale3D; }
	void MultiplyScale3D(const FVector& Scale3DMultiplier) { Scale3D *= Scale3DMultiplier; }
	void SetComponents(const FQuat& InRotation, const FVector& InTranslation, const FVector& InScale3D)
	{
		Rotation = InRotation; Translation = InTranslation; Scale3D = InScale3D;
	}
	void SetIdentity() { *this = FTransform(); }
	void RemoveScaling(float Tolerance = SMALL_NUMBER) { Scale3D = FVector(1.f, 1.f, 1.f); Rotation.Normalize(); }
	void NormalizeRotation() { Rotation.Normalize(); }
	bool IsRotationNormalized() const { return Rotation.IsNormalized(); }
	bool ContainsNaN() const { return Rotation.ContainsNaN() || Translation.ContainsNaN() || Scale3D.ContainsNaN(); }
	// Checks for finite parts and a unit rotation only; a zero scale still passes.
	bool IsValid() const { return !ContainsNaN() && Rotation.IsNormalized(); }

	bool RotationEquals(const FTransform& Other, float Tolerance = KINDA_SMALL_NUMBER) const { return Rotation.Equals(Other.Rotation, Tolerance); }
	bool TranslationEquals(const FTransform& Other, float Tolerance = KINDA_SMALL_NUMBER) const { return Translation.Equals(Other.Translation, Tolerance); }
	bool Scale3DEquals(const FTransform& Other, float Tolerance = KINDA_SMALL_NUMBER) const { return Scale3D.Equals(Other.Scale3D, Tolerance); }
	bool Equals(const FTransform& Other, float Tolerance = KINDA_SMALL_NUMBER) const
	{
		return RotationEquals(Other, Tolerance) && TranslationEquals(Other, Tolerance) && Scale3DEquals(Other, Tolerance);
	}
	bool EqualsNoScale(const FTransform& Other, float Tolerance = KINDA_SMALL_NUMBER) const { return RotationEquals(Other, Tolerance) && TranslationEquals(Other, Tolerance); }
	// Compares exactly, without a tolerance. Other is dereferenced at once, so it must not be
	// null.
	bool Identical(const FTransform* Other, uint32 PortFlags = 0) const
	{
		return Rotation == Other->Rotation && Translation == Other->Translation && Scale3D == Other->Scale3D;
	}

	static FVector GetSafeScaleReciprocal(const FVector& InScale, float Tolerance = SMALL_NUMBER)
	{
		// A near-zero factor maps to 0 so that no infinity reaches the inverse methods: (2, 0, -4)
		// becomes (0.5, 0, -0.25).
		return FVector(FMath::Abs(InScale.X) <= Tolerance ? 0.f : 1.f / InScale.X, FMath::Abs(InScale.Y) <= Tolerance ? 0.f : 1.f / InScale.Y,
			FMath::Abs(InScale.Z) <= Tolerance ? 0.f : 1.f / InScale.Z);
	}

	// "X,Y,Z|Pitch,Yaw,Roll|SX,SY,SZ" (translation, rotation as a rotator, scale).
	FString ToString() const;
	FString ToHumanReadableString() const;
	// Reads the ToString form; false (and this unchanged) on anything else.
	bool InitFromString(const FString& InSourceString);
};

// Defined after the struct because a constexpr object needs a complete type; inline lets every
// including source file share one definition.
inline constexpr FTransform FTransform::Identity{};
