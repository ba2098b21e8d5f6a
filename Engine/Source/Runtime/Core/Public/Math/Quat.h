#pragma once

// FQuat: a rotation as a unit quaternion (X, Y, Z, W). A * B is the rotation B followed by A.

#include "Containers/String.h"
#include "CoreTypes.h"
#include "Math/MathUtility.h"
#include "Math/Vector.h"
#include "Math/Rotator.h"

struct FMatrix;

struct alignas(16) FQuat
{
	float X = 0.f;
	float Y = 0.f;
	float Z = 0.f;
	float W = 1.f;

	static const FQuat Identity;

	// The default quaternion is the identity rotation.
	constexpr FQuat() = default;
	constexpr explicit FQuat(EForceInit) : X(0.f), Y(0.f), Z(0.f), W(0.f) {}
	constexpr FQuat(float InX, float InY, float InZ, float InW) : X(InX), Y(InY), Z(InZ), W(InW) {}
	explicit FQuat(const FRotator& R);
	explicit FQuat(const FMatrix& M);
	// A rotation of AngleRad radians about Axis (a unit vector).
	FQuat(FVector Axis, float AngleRad)
	{
		const float HalfA = 0.5f * AngleRad;
		float S, C;
		FMath::SinCos(&S, &C, HalfA);
		X = S * Axis.X; Y = S * Axis.Y; Z = S * Axis.Z; W = C;
	}

	constexpr FQuat operator+(const FQuat& Q) const { return FQuat(X + Q.X, Y + Q.Y, Z + Q.Z, W + Q.W); }
	constexpr FQuat operator-(const FQuat& Q) const { return FQuat(X - Q.X, Y - Q.Y, Z - Q.Z, W - Q.W); }
	FQuat& operator+=(const FQuat& Q) { X += Q.X; Y += Q.Y; Z += Q.Z; W += Q.W; return *this; }
	FQuat& operator-=(const FQuat& Q) { X -= Q.X; Y -= Q.Y; Z -= Q.Z; W -= Q.W; return *this; }
	// Hamilton product: the rotation Q followed by this one.
	constexpr FQuat operator*(const FQuat& Q) const
	{
		return FQuat(
			W * Q.X + X * Q.W + Y * Q.Z - Z * Q.Y,
			W * Q.Y - X * Q.Z + Y * Q.W + Z * Q.X,
			W * Q.Z + X * Q.Y - Y * Q.X + Z * Q.W,
			W * Q.W - X * Q.X - Y * Q.Y - Z * Q.Z);
	}
	FQuat& operator*=(const FQuat& Q) { *this = *this * Q; return *this; }
	FVector operator*(const FVector& V) const { return RotateVector(V); }
	constexpr FQuat operator*(float Scale) const { return FQuat(X * Scale, Y * Scale, Z * Scale, W * Scale); }
	constexpr FQuat operator/(float Scale) const { const float R = 1.f / Scale; return FQuat(X * R, Y * R, Z * R, W * R); }
	FQuat& operator*=(float Scale) { X *= Scale; Y *= Scale; Z *= Scale; W *= Scale; return *this; }
	FQuat& operator/=(float Scale) { const float R = 1.f / Scale; X *= R; Y *= R; Z *= R; W *= R; return *this; }
	// Dot product.
	constexpr float operator|(const FQuat& Q) const { return X * Q.X + Y * Q.Y + Z * Q.Z + W * Q.W; }

	constexpr bool operator==(const FQuat& Q) const { return X == Q.X && Y == Q.Y && Z == Q.Z && W == Q.W; }
	constexpr bool operator!=(const FQuat& Q) const { return !(*this == Q); }
	// Equal rotations within Tolerance per component; Q and -Q are the same rotation.
	bool Equals(const FQuat& Q, float Tolerance = KINDA_SMALL_NUMBER) const
	{
		return (FMath::Abs(X - Q.X) <= Tolerance && FMath::Abs(Y - Q.Y) <= Tolerance && FMath::Abs(Z - Q.Z) <= Tolerance && FMath::Abs(W - Q.W) <= Tolerance)
			|| (FMath::Abs(X + Q.X) <= Tolerance && FMath::Abs(Y + Q.Y) <= Tolerance && FMath::Abs(Z + Q.Z) <= Tolerance && FMath::Abs(W + Q.W) <= Tolerance);
	}
	bool IsIdentity(float Tolerance = SMALL_NUMBER) const { return Equals(Identity, Tolerance); }

	float SizeSquared() const { return X * X + Y * Y + Z * Z + W * W; }
	float Size() const { return FMath::Sqrt(SizeSquared()); }
	bool IsNormalized() const { return FMath::Abs(1.f - SizeSquared()) < THRESH_QUAT_NORMALIZED; }
	// Scales to unit length; a (nearly) zero quaternion becomes the identity.
	void Normalize(float Tolerance = SMALL_NUMBER)
	{
		const float SquareSum = SizeSquared();
		if (SquareSum >= Tolerance) { const float Scale = FMath::InvSqrt(SquareSum); X *= Scale; Y *= Scale; Z *= Scale; W *= Scale; }
		else { *this = Identity; }
	}
	FQuat GetNormalized(float Tolerance = SMALL_NUMBER) const { FQuat Result(*this); Result.Normalize(Tolerance); return Result; }
	bool ContainsNaN() const { return !FMath::IsFinite(X) || !FMath::IsFinite(Y) || !FMath::IsFinite(Z) || !FMath::IsFinite(W); }

	// The inverse rotation (the conjugate; the quaternion must be normalised).
	constexpr FQuat Inverse() const { return FQuat(-X, -Y, -Z, W); }
	FVector RotateVector(FVector V) const
	{
		// v' = v + 2w(q x v) + 2 q x (q x v), with T = 2 (q x v).
		const FVector Q(X, Y, Z);
		const FVector T = (Q ^ V) * 2.f;
		return V + (T * W) + (Q ^ T);
	}
	FVector UnrotateVector(FVector V) const
	{
		const FVector Q(-X, -Y, -Z);
		const FVector T = (Q ^ V) * 2.f;
		return V + (T * W) + (Q ^ T);
	}
	// Flips this quaternion's sign if needed so that interpolating from Other takes the short way.
	void EnforceShortestArcWith(const FQuat& Other)
	{
		if ((*this | Other) < 0.f) { X = -X; Y = -Y; Z = -Z; W = -W; }
	}

	float GetAngle() const { return 2.f * FMath::Acos(W); }
	void ToAxisAndAngle(FVector& Axis, float& Angle) const { Angle = GetAngle(); Axis = GetRotationAxis(); }
	FVector GetRotationAxis() const
	{
		const float S = FMath::Sqrt(FMath::Max(1.f - (W * W), 0.f));
		if (S >= 0.0001f) { return FVector(X / S, Y / S, Z / S); }
		return FVector(1.f, 0.f, 0.f);
	}
	// The angle in radians between two rotations.
	float AngularDistance(const FQuat& Q) const
	{
		const float InnerProd = X * Q.X + Y * Q.Y + Z * Q.Z + W * Q.W;
		return FMath::Acos((2.f * InnerProd * InnerProd) - 1.f);
	}

	FVector GetAxisX() const { return RotateVector(FVector(1.f, 0.f, 0.f)); }
	FVector GetAxisY() const { return RotateVector(FVector(0.f, 1.f, 0.f)); }
	FVector GetAxisZ() const { return RotateVector(FVector(0.f, 0.f, 1.f)); }
	FVector GetForwardVector() const { return GetAxisX(); }
	FVector GetRightVector() const { return GetAxisY(); }
	FVector GetUpVector() const { return GetAxisZ(); }
	FVector Vector() const { return GetAxisX(); }

	FRotator Rotator() const;
	// (Roll, Pitch, Yaw) in degrees.
	FVector Euler() const;
	static FQuat MakeFromEuler(const FVector& Euler);

	// The rotation that takes direction A to direction B (the shortest one).
	static FQuat FindBetween(const FVector& Vector1, const FVector& Vector2) { return FindBetweenVectors(Vector1, Vector2); }
	static FQuat FindBetweenNormals(const FVector& Normal1, const FVector& Normal2);
	static FQuat FindBetweenVectors(const FVector& Vector1, const FVector& Vector2);
	static float Error(const FQuat& Q1, const FQuat& Q2)
	{
		const float Cosom = FMath::Abs(Q1.X * Q2.X + Q1.Y * Q2.Y + Q1.Z * Q2.Z + Q1.W * Q2.W);
		return (FMath::Abs(Cosom) < 0.9999999f) ? FMath::Acos(Cosom) * (1.f / PI) : 0.0f;
	}
	// Spherical interpolation along the shorter arc; Slerp normalises the result.
	static FQuat Slerp_NotNormalized(const FQuat& Quat1, const FQuat& Quat2, float Slerp);
	static FQuat Slerp(const FQuat& Quat1, const FQuat& Quat2, float Slerp) { return Slerp_NotNormalized(Quat1, Quat2, Slerp).GetNormalized(); }

	// "X=%.9f Y=%.9f Z=%.9f W=%.9f".
	FString ToString() const;
	// Reads the ToString form; false (and this unchanged) when a component is missing or not a number.
	bool InitFromString(const FString& InSourceString);
};

inline constexpr FQuat FQuat::Identity(0.f, 0.f, 0.f, 1.f);
