#pragma once

// FRotator: an orientation as Pitch (about Y), Yaw (about Z) and Roll (about X), in degrees.

#include "Containers/String.h"
#include "CoreTypes.h"
#include "Math/MathUtility.h"
#include "Math/Vector.h"

struct FQuat;

struct FRotator
{
	float Pitch = 0.f;
	float Yaw = 0.f;
	float Roll = 0.f;

	static const FRotator ZeroRotator;

	constexpr FRotator() = default;
	constexpr explicit FRotator(float InF) : Pitch(InF), Yaw(InF), Roll(InF) {}
	constexpr FRotator(float InPitch, float InYaw, float InRoll) : Pitch(InPitch), Yaw(InYaw), Roll(InRoll) {}
	constexpr explicit FRotator(EForceInit) {}
	explicit FRotator(const FQuat& Quat);

	constexpr FRotator operator+(const FRotator& R) const { return FRotator(Pitch + R.Pitch, Yaw + R.Yaw, Roll + R.Roll); }
	constexpr FRotator operator-(const FRotator& R) const { return FRotator(Pitch - R.Pitch, Yaw - R.Yaw, Roll - R.Roll); }
	constexpr FRotator operator*(float Scale) const { return FRotator(Pitch * Scale, Yaw * Scale, Roll * Scale); }
	constexpr FRotator operator-() const { return FRotator(-Pitch, -Yaw, -Roll); }
	FRotator& operator*=(float Scale) { Pitch *= Scale; Yaw *= Scale; Roll *= Scale; return *this; }
	FRotator& operator+=(const FRotator& R) { Pitch += R.Pitch; Yaw += R.Yaw; Roll += R.Roll; return *this; }
	FRotator& operator-=(const FRotator& R) { Pitch -= R.Pitch; Yaw -= R.Yaw; Roll -= R.Roll; return *this; }

	// Exact component equality; see Equals for equality of orientations.
	constexpr bool operator==(const FRotator& R) const { return Pitch == R.Pitch && Yaw == R.Yaw && Roll == R.Roll; }
	constexpr bool operator!=(const FRotator& R) const { return !(*this == R); }
	// Each axis equal within Tolerance after wrapping, so 0 equals 360.
	bool Equals(const FRotator& R, float Tolerance = KINDA_SMALL_NUMBER) const
	{
		return FMath::Abs(NormalizeAxis(Pitch - R.Pitch)) <= Tolerance && FMath::Abs(NormalizeAxis(Yaw - R.Yaw)) <= Tolerance
			&& FMath::Abs(NormalizeAxis(Roll - R.Roll)) <= Tolerance;
	}
	bool IsNearlyZero(float Tolerance = KINDA_SMALL_NUMBER) const
	{
		return FMath::Abs(NormalizeAxis(Pitch)) <= Tolerance && FMath::Abs(NormalizeAxis(Yaw)) <= Tolerance && FMath::Abs(NormalizeAxis(Roll)) <= Tolerance;
	}
	bool IsZero() const { return ClampAxis(Pitch) == 0.f && ClampAxis(Yaw) == 0.f && ClampAxis(Roll) == 0.f; }
	bool ContainsNaN() const { return !FMath::IsFinite(Pitch) || !FMath::IsFinite(Yaw) || !FMath::IsFinite(Roll); }

	FRotator Add(float DeltaPitch, float DeltaYaw, float DeltaRoll) { Yaw += DeltaYaw; Pitch += DeltaPitch; Roll += DeltaRoll; return *this; }
	// The rotation that undoes this one.
	FRotator GetInverse() const;
	FRotator GridSnap(const FRotator& RotGrid) const
	{
		return FRotator(FMath::GridSnap(Pitch, RotGrid.Pitch), FMath::GridSnap(Yaw, RotGrid.Yaw), FMath::GridSnap(Roll, RotGrid.Roll));
	}
	// The forward (X) axis after this rotation.
	FVector Vector() const;
	FQuat Quaternion() const;
	// (Roll, Pitch, Yaw) as a vector, the engine's Euler order.
	FVector Euler() const { return FVector(Roll, Pitch, Yaw); }
	static FRotator MakeFromEuler(const FVector& Euler) { return FRotator(Euler.Y, Euler.Z, Euler.X); }
	FVector RotateVector(const FVector& V) const;
	FVector UnrotateVector(const FVector& V) const;

	// Each axis into [0, 360).
	FRotator Clamp() const { return FRotator(ClampAxis(Pitch), ClampAxis(Yaw), ClampAxis(Roll)); }
	// Each axis into (-180, 180].
	FRotator GetNormalized() const { FRotator R(*this); R.Normalize(); return R; }
	FRotator GetDenormalized() const { return Clamp(); }
	void Normalize() { Pitch = NormalizeAxis(Pitch); Yaw = NormalizeAxis(Yaw); Roll = NormalizeAxis(Roll); }
	float GetComponentForAxis(int32 Axis) const { return Axis == 0 ? Roll : (Axis == 1 ? Pitch : Yaw); }
	float GetManhattanDistance(const FRotator& R) const
	{
		return FMath::Abs(NormalizeAxis(Yaw - R.Yaw)) + FMath::Abs(NormalizeAxis(Pitch - R.Pitch)) + FMath::Abs(NormalizeAxis(Roll - R.Roll));
	}

	static float ClampAxis(float Angle)
	{
		Angle = FMath::Fmod(Angle, 360.f);
		if (Angle < 0.f) { Angle += 360.f; }
		// Adding 360 to a tiny negative value rounds to 360 itself.
		return Angle >= 360.f ? 0.f : Angle;
	}
	static float NormalizeAxis(float Angle)
	{
		Angle = ClampAxis(Angle);
		if (Angle > 180.f) { Angle -= 360.f; }
		return Angle;
	}
	static uint8 CompressAxisToByte(float Angle) { return uint8(FMath::RoundToInt(Angle * 256.f / 360.f) & 0xFF); }
	static float DecompressAxisFromByte(uint8 Angle) { return float(Angle) * 360.f / 256.f; }
	static uint16 CompressAxisToShort(float Angle) { return uint16(FMath::RoundToInt(Angle * 65536.f / 360.f) & 0xFFFF); }
	static float DecompressAxisFromShort(uint16 Angle) { return float(Angle) * 360.f / 65536.f; }

	// "P=%f Y=%f R=%f".
	FString ToString() const;
	FString ToCompactString() const;
	// Reads the ToString form; false (and this unchanged) when P=, Y= or R= is missing or not a number.
	bool InitFromString(const FString& InSourceString);
};

inline constexpr FRotator FRotator::ZeroRotator(0.f, 0.f, 0.f);

constexpr FRotator operator*(float Scale, const FRotator& R) { return R * Scale; }
