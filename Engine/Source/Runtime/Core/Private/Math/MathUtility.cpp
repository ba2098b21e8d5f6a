/*
 * Holds the out-of-line maths: interpolation, angle wrapping, random numbers, conversions between
 * rotators, quaternions, matrices and transforms, and their text forms. Matrices act on row
 * vectors, so rows 0 to 2 are the images of the axes, row 3 is the translation, and the left
 * factor of a product applies first. Rotators and quaternions convert directly into each other,
 * while a matrix reaches a rotator by way of a quaternion. These conversions share one set of sign
 * conventions, so a sign changed in one has to change in the others. The random functions share
 * two file-level globals, one per generator.
 */
#include "Math/MathUtility.h"

#include <cstdlib>
#include <cstring>

#include "Containers/String.h"
#include "Math/MathTextParse.h"
#include "Math/Matrix.h"
#include "Math/Quat.h"
#include "Math/Rotator.h"
#include "Math/Transform.h"
#include "Math/Vector.h"
#include "Math/Vector2D.h"
#include "Math/Vector4.h"

namespace
{
	// Not owned here: whoever installs a source keeps it alive until it is replaced. Null means
	// std::rand.
	IRandomSource* GRandSource = nullptr;
	// State of the SRand sequence, which is separate from Rand and unaffected by GRandSource.
	uint32 GSRandSeed = 0;

	// Bits of a float with -0 folded onto +0, so equal values hash equally.
	uint32 FloatHashBits(float F)
	{
		if (F == 0.f) { return 0; }
		uint32 Bits;
		// Copying the bytes reads the bit pattern without breaking the aliasing rules, as a
		// pointer cast would.
		std::memcpy(&Bits, &F, sizeof(Bits));
		return Bits;
	}

	uint32 MixHash(uint32 Hash, uint32 Value)
	{
		// The running hash is shifted into itself before the next value is mixed in, so component
		// order matters and (1,2) does not simply hash like (2,1).
		Hash ^= Value + 0x9E3779B9u + (Hash << 6) + (Hash >> 2);
		return Hash;
	}

	constexpr float RadToDeg = 180.f / PI;
}

// ---------------------------------------------------------------- FMath

float FMath::Fmod(float X, float Y)
{
	// A divisor this close to zero yields 0 rather than the NaN std::fmod gives for a zero
	// divisor.
	if (FMath::Abs(Y) <= SMALL_NUMBER) { return 0.f; }
	return std::fmod(X, Y);
}

// Moves by a fraction of the remaining distance, so the motion slows as it nears Target. From 0 to
// 10 with DeltaTime 0.1 and InterpSpeed 5 the fraction is 0.5 and the result 5; the next equal
// step gives 7.5. A speed of zero or less jumps straight to Target.
float FMath::FInterpTo(float Current, float Target, float DeltaTime, float InterpSpeed)
{
	if (InterpSpeed <= 0.f) { return Target; }
	const float Dist = Target - Current;
	if (FMath::Square(Dist) < SMALL_NUMBER) { return Target; }
	// Capping the fraction at 1 keeps a long frame from overshooting Target.
	return Current + Dist * FMath::Clamp(DeltaTime * InterpSpeed, 0.f, 1.f);
}

// Moves by a fixed step instead of a fraction: from 0 to 10 with DeltaTime 0.1 and InterpSpeed 20
// it advances 2 each call. Clamping the distance to the step makes the last move land on Target.
// Unlike FInterpTo, a zero speed holds Current in place unless it is already within the snap
// distance.
float FMath::FInterpConstantTo(float Current, float Target, float DeltaTime, float InterpSpeed)
{
	const float Dist = Target - Current;
	if (FMath::Square(Dist) < SMALL_NUMBER) { return Target; }
	const float Step = InterpSpeed * DeltaTime;
	return Current + FMath::Clamp(Dist, -Step, Step);
}

FVector FMath::VInterpTo(const FVector& Current, const FVector& Target, float DeltaTime, float InterpSpeed)
{
	if (InterpSpeed <= 0.f) { return Target; }
	const FVector Dist = Target - Current;
	// The threshold is compared with a squared length, so it is the square of the distance at
	// which the result snaps to Target.
	if (Dist.SizeSquared() < KINDA_SMALL_NUMBER) { return Target; }
	return Current + Dist * FMath::Clamp(DeltaTime * InterpSpeed, 0.f, 1.f);
}

FVector2D FMath::Vector2DInterpTo(const FVector2D& Current, const FVector2D& Target, float DeltaTime, float InterpSpeed)
{
	if (InterpSpeed <= 0.f) { return Target; }
	const FVector2D Dist = Target - Current;
	if (Dist.SizeSquared() < KINDA_SMALL_NUMBER) { return Target; }
	return Current + Dist * FMath::Clamp(DeltaTime * InterpSpeed, 0.f, 1.f);
}

float FMath::GetRangePct(const FVector2D& Range, float Value) { return GetRangePct(Range.X, Range.Y, Value); }
float FMath::GetRangeValue(const FVector2D& Range, float Pct) { return Lerp(Range.X, Range.Y, Pct); }

// Turns Value into a fraction of InputRange and reads OutputRange at that fraction. With input 0
// to 10 and output 100 to 200, a Value of 15 gives 1.5, is held to 1 and returns 200; the
// unclamped form returns 250.
float FMath::GetMappedRangeValueClamped(const FVector2D& InputRange, const FVector2D& OutputRange, float Value)
{
	const float ClampedPct = Clamp(GetRangePct(InputRange, Value), 0.f, 1.f);
	return GetRangeValue(OutputRange, ClampedPct);
}

float FMath::GetMappedRangeValueUnclamped(const FVector2D& InputRange, const FVector2D& OutputRange, float Value)
{
	return GetRangeValue(OutputRange, GetRangePct(InputRange, Value));
}

float FMath::UnwindDegrees(float A)
{
	// fmod first so huge angles do not loop for ever.
	if (A > 180.f || A < -180.f)
	{
		A = std::fmod(A, 360.f);
		if (A > 180.f) { A -= 360.f; }
		else if (A < -180.f) { A += 360.f; }
	}
	// Angles already within -180 to 180 come back unchanged, both ends included. For example, 270
	// becomes -90 and -190 becomes 170.
	return A;
}

float FMath::UnwindRadians(float A)
{
	if (A > PI || A < -PI)
	{
		A = std::fmod(A, TWO_PI);
		if (A > PI) { A -= TWO_PI; }
		else if (A < -PI) { A += TWO_PI; }
	}
	return A;
}

// Works from the centre of the allowed arc, so limits that straddle the 180 degree seam behave.
// With a minimum of 170 and a maximum of -170 the arc is 20 wide, MaxDelta is 10 and the centre is
// 180. An angle of 150 lies 30 below the centre and is therefore brought to 170.
float FMath::ClampAngle(float AngleDegrees, float MinAngleDegrees, float MaxAngleDegrees)
{
	const float MaxDelta = FRotator::ClampAxis(MaxAngleDegrees - MinAngleDegrees) * 0.5f;
	const float RangeCenter = FRotator::ClampAxis(MinAngleDegrees + MaxDelta);
	const float DeltaFromCenter = FRotator::NormalizeAxis(AngleDegrees - RangeCenter);
	if (DeltaFromCenter > MaxDelta) { return FRotator::NormalizeAxis(RangeCenter + MaxDelta); }
	if (DeltaFromCenter < -MaxDelta) { return FRotator::NormalizeAxis(RangeCenter - MaxDelta); }
	return FRotator::NormalizeAxis(AngleDegrees);
}

// Unwinding the difference gives the short way round: from 350 to 10 the raw -340 becomes 20.
float FMath::FindDeltaAngleDegrees(float A1, float A2) { return UnwindDegrees(A2 - A1); }

int32 FMath::Rand() { return GRandSource ? GRandSource->Next() : std::rand(); }
// Seeds only std::rand; an installed random source keeps its own state.
void FMath::RandInit(int32 Seed) { std::srand(uint32(Seed)); }

float FMath::FRand()
{
	// A float holds 24 bits exactly; the draw keeps those and can reach 1.
	return float(Rand() & 0x00FFFFFF) / 16777215.f;
}

float FMath::FRandRange(float InMin, float InMax) { return InMin + (InMax - InMin) * FRand(); }

// Gives 0 to A - 1. FRand can return exactly 1, which would otherwise produce A itself, hence the
// Min. Zero or negative A gives 0.
int32 FMath::RandHelper(int32 A) { return A > 0 ? Min(TruncToInt(FRand() * float(A)), A - 1) : 0; }

int32 FMath::RandRange(int32 Min, int32 Max)
{
	// Both ends are included, and the width is computed in 64 bits because Max - Min + 1 can
	// exceed int32. A Max at or below Min makes the width 1 or less and returns Min.
	const int64 Range = int64(Max) - int64(Min) + 1;
	if (Range <= 1) { return Min; }
	if (Range <= int64(2147483647)) { return Min + RandHelper(int32(Range)); }
	// The whole int32 range: pick in double precision so the width does not overflow.
	const int64 Offset = FMath::Min(int64(std::trunc(double(FRand()) * double(Range))), Range - 1);
	return int32(int64(Min) + Offset);
}

bool FMath::RandBool() { return RandRange(0, 1) == 1; }

FVector FMath::VRand()
{
	FVector Result;
	// Rejection sampling in the unit ball, bounded so a degenerate source cannot hang us.
	for (int32 Attempt = 0; Attempt < 64; ++Attempt)
	{
		Result = FVector(FRand() * 2.f - 1.f, FRand() * 2.f - 1.f, FRand() * 2.f - 1.f);
		const float L = Result.SizeSquared();
		// Points outside the ball are dropped because keeping the cube's corners would favour
		// diagonal directions. Very short vectors are dropped too, since scaling them to unit
		// length magnifies their rounding.
		if (L <= 1.f && L > KINDA_SMALL_NUMBER) { return Result * InvSqrt(L); }
	}
	// Reached only after 64 rejected draws: the last one is normalised, and if that gives zero the
	// forward vector is used, so the result is never the zero vector.
	const FVector Fallback = Result.GetSafeNormal();
	return Fallback.IsZero() ? FVector::ForwardVector : Fallback;
}

void FMath::SRandInit(int32 Seed) { GSRandSeed = uint32(Seed); }
// Returns the current state, which each SRand call advances, not the seed first given. Passing it
// back to SRandInit resumes the sequence from this point.
int32 FMath::GetRandSeed() { return int32(GSRandSeed); }

float FMath::SRand()
{
	// The unsigned product wraps modulo 2^32, which the generator relies on; signed overflow would
	// be undefined.
	GSRandSeed = GSRandSeed * 1664525u + 1013904223u;
	// The top 24 bits fit a float exactly, and dividing by 2^24 keeps the result below 1, unlike
	// FRand.
	return float(GSRandSeed >> 8) / 16777216.f;
}

// Hands back the source that was in use, so a caller can install its own for a while and then
// restore the old one. Passing null returns Rand to std::rand.
IRandomSource* FMath::SetRandSource(IRandomSource* Source)
{
	IRandomSource* Previous = GRandSource;
	GRandSource = Source;
	return Previous;
}

IRandomSource* FMath::GetRandSource() { return GRandSource; }

// ---------------------------------------------------------------- FVector, FVector2D, FVector4

FVector FVector::RotateAngleAxis(float AngleDeg, const FVector& Axis) const
{
	float S, C;
	FMath::SinCos(&S, &C, FMath::DegreesToRadians(AngleDeg));
	const float XX = Axis.X * Axis.X, YY = Axis.Y * Axis.Y, ZZ = Axis.Z * Axis.Z;
	const float XY = Axis.X * Axis.Y, YZ = Axis.Y * Axis.Z, ZX = Axis.Z * Axis.X;
	const float XS = Axis.X * S, YS = Axis.Y * S, ZS = Axis.Z * S;
	const float OMC = 1.f - C;
	return FVector(
		(OMC * XX + C) * X + (OMC * XY - ZS) * Y + (OMC * ZX + YS) * Z,
		(OMC * XY + ZS) * X + (OMC * YY + C) * Y + (OMC * YZ - XS) * Z,
		(OMC * ZX - YS) * X + (OMC * YZ + XS) * Y + (OMC * ZZ + C) * Z);
}

float FVector::HeadingAngle() const
{
	const FVector PlaneDir = FVector(X, Y, 0.f).GetSafeNormal();
	float Angle = FMath::Acos(PlaneDir.X);
	// Acos covers only 0 to PI, so the sign of Y tells the two half-planes apart: (0,-1,0) gives
	// -PI/2.
	if (PlaneDir.Y < 0.f) { Angle *= -1.f; }
	return Angle;
}

// X of the result is the angle down from +Z and Y is the angle around it from +X, both in radians.
// The length is divided out, so the vector must not be zero.
FVector2D FVector::UnitCartesianToSpherical() const { return FVector2D(FMath::Acos(Z / Size()), FMath::Atan2(Y, X)); }

FRotator FVector::Rotation() const { return ToOrientationRotator(); }

FRotator FVector::ToOrientationRotator() const
{
	// The horizontal length is never negative, which keeps pitch within -90 to 90. A direction
	// says nothing about spin around itself, so roll is 0.
	return FRotator(FMath::Atan2(Z, FMath::Sqrt(X * X + Y * Y)) * RadToDeg, FMath::Atan2(Y, X) * RadToDeg, 0.f);
}

FQuat FVector::ToOrientationQuat() const { return ToOrientationRotator().Quaternion(); }

FRotator FVector4::ToOrientationRotator() const { return FVector(X, Y, Z).ToOrientationRotator(); }
FQuat FVector4::ToOrientationQuat() const { return FVector(X, Y, Z).ToOrientationQuat(); }
FRotator FVector4::Rotation() const { return ToOrientationRotator(); }

uint32 GetTypeHash(const FVector& Vector)
{
	return MixHash(MixHash(FloatHashBits(Vector.X), FloatHashBits(Vector.Y)), FloatHashBits(Vector.Z));
}

uint32 GetTypeHash(const FVector2D& Vector) { return MixHash(FloatHashBits(Vector.X), FloatHashBits(Vector.Y)); }

// ---------------------------------------------------------------- FRotator

FRotator::FRotator(const FQuat& Quat) { *this = Quat.Rotator(); }

// This is the rotated +X axis, the same as row 0 of the rotation matrix. Roll is left out because
// it turns about that axis and cannot move it. Pitch 0 with yaw 90 gives (0,1,0).
FVector FRotator::Vector() const
{
	float SP, CP, SY, CY;
	FMath::SinCos(&SP, &CP, FMath::DegreesToRadians(FMath::Fmod(Pitch, 360.f)));
	FMath::SinCos(&SY, &CY, FMath::DegreesToRadians(FMath::Fmod(Yaw, 360.f)));
	return FVector(CP * CY, CP * SY, SP);
}

FQuat FRotator::Quaternion() const
{
	// Roll about -X, then pitch about -Y, then yaw about +Z (the engine's left-handed frame), multiplied out.
	const float DegToHalfRad = PI / 360.f;
	float SP, CP, SY, CY, SR, CR;
	// A quaternion uses half angles, so the constant converts degrees and halves in one step: 90
	// becomes PI/4. Removing whole turns first can flip the sign of the quaternion, which still
	// stands for the same rotation.
	FMath::SinCos(&SP, &CP, FMath::Fmod(Pitch, 360.f) * DegToHalfRad);
	FMath::SinCos(&SY, &CY, FMath::Fmod(Yaw, 360.f) * DegToHalfRad);
	FMath::SinCos(&SR, &CR, FMath::Fmod(Roll, 360.f) * DegToHalfRad);
	return FQuat(
		CR * SP * SY - SR * CP * CY,
		-CR * SP * CY - SR * CP * SY,
		CR * CP * SY - SR * SP * CY,
		CR * CP * CY + SR * SP * SY);
}

FRotator FRotator::GetInverse() const { return Quaternion().Inverse().Rotator(); }
FVector FRotator::RotateVector(const FVector& V) const { return FVector(FRotationMatrix(*this).TransformVector(V)); }
// The transpose of a pure rotation is its inverse, so no general matrix inversion is needed.
FVector FRotator::UnrotateVector(const FVector& V) const { return FVector(FRotationMatrix(*this).GetTransposed().TransformVector(V)); }

// ---------------------------------------------------------------- FQuat

FQuat::FQuat(const FRotator& R) { *this = R.Quaternion(); }

// Recovers the quaternion from sums and differences of matrix elements. The branches pick a
// component that is certain to be well away from zero, take it from the diagonal, and divide by S,
// which is four times that component. The identity has a trace of 3, so S = 4 and W = 1. A half
// turn about X has the diagonal 1, -1, -1 and a trace of -1; the X branch then gives S = 4, X = 1
// and W = 0.
FQuat::FQuat(const FMatrix& InMatrix)
{
	FMatrix M = InMatrix;
	// A collapsed axis leaves no rotation to recover, and RemoveScaling could not bring it to unit
	// length.
	if (M.GetScaledAxis(EAxis::X).IsNearlyZero() || M.GetScaledAxis(EAxis::Y).IsNearlyZero() || M.GetScaledAxis(EAxis::Z).IsNearlyZero())
	{
		*this = Identity;
		return;
	}
	M.RemoveScaling();

	// M is the transpose of the usual column-vector rotation matrix, hence the swapped indices.
	const float Trace = M.M[0][0] + M.M[1][1] + M.M[2][2];
	// 1 + Trace equals 4 W squared, so a positive trace means W is above one half in magnitude and
	// fit to divide by.
	if (Trace > 0.f)
	{
		const float S = FMath::Sqrt(Trace + 1.f) * 2.f;
		W = 0.25f * S;
		X = (M.M[1][2] - M.M[2][1]) / S;
		Y = (M.M[2][0] - M.M[0][2]) / S;
		Z = (M.M[0][1] - M.M[1][0]) / S;
	}
	else if (M.M[0][0] > M.M[1][1] && M.M[0][0] > M.M[2][2])
	{
		const float S = FMath::Sqrt(1.f + M.M[0][0] - M.M[1][1] - M.M[2][2]) * 2.f;
		W = (M.M[1][2] - M.M[2][1]) / S;
		X = 0.25f * S;
		Y = (M.M[1][0] + M.M[0][1]) / S;
		Z = (M.M[2][0] + M.M[0][2]) / S;
	}
	else if (M.M[1][1] > M.M[2][2])
	{
		const float S = FMath::Sqrt(1.f + M.M[1][1] - M.M[0][0] - M.M[2][2]) * 2.f;
		W = (M.M[2][0] - M.M[0][2]) / S;
		X = (M.M[1][0] + M.M[0][1]) / S;
		Y = 0.25f * S;
		Z = (M.M[2][1] + M.M[1][2]) / S;
	}
	else
	{
		const float S = FMath::Sqrt(1.f + M.M[2][2] - M.M[0][0] - M.M[1][1]) * 2.f;
		W = (M.M[0][1] - M.M[1][0]) / S;
		X = (M.M[2][0] + M.M[0][2]) / S;
		Y = (M.M[2][1] + M.M[1][2]) / S;
		Z = 0.25f * S;
	}
	// Cleans up rounding, and any small deviation of the input axes from right angles.
	Normalize();
}

FRotator FQuat::Rotator() const
{
	// Pitch is the elevation of the forward axis, 2 (XZ - WY); near +-90 degrees yaw and roll
	// share one degree of freedom, so yaw is kept and roll takes the rest.
	const float SingularityTest = Z * X - W * Y;
	const float YawY = 2.f * (W * Z + X * Y);
	const float YawX = 1.f - 2.f * (FMath::Square(Y) + FMath::Square(Z));
	// Compared with half the sine of the pitch, so the special cases start at a sine of 0.999999,
	// a little under 0.1 degrees from vertical.
	const float SingularityThreshold = 0.4999995f;

	FRotator Result;
	if (SingularityTest < -SingularityThreshold)
	{
		Result.Pitch = -90.f;
		Result.Yaw = FMath::Atan2(YawY, YawX) * RadToDeg;
		// At pitch -90 the quaternion only holds the sum of the angles: 2 Atan2(X, W) equals -(Yaw
		// + Roll). Solving for Roll gives this line.
		Result.Roll = FRotator::NormalizeAxis(-Result.Yaw - (2.f * FMath::Atan2(X, W) * RadToDeg));
	}
	else if (SingularityTest > SingularityThreshold)
	{
		Result.Pitch = 90.f;
		Result.Yaw = FMath::Atan2(YawY, YawX) * RadToDeg;
		// At pitch +90 it holds the difference instead: 2 Atan2(X, W) equals Yaw - Roll, so the
		// sign of Yaw is opposite to the branch above.
		Result.Roll = FRotator::NormalizeAxis(Result.Yaw - (2.f * FMath::Atan2(X, W) * RadToDeg));
	}
	else
	{
		Result.Pitch = FMath::Asin(2.f * SingularityTest) * RadToDeg;
		Result.Yaw = FMath::Atan2(YawY, YawX) * RadToDeg;
		// The two arguments are -M[1][2] and M[2][2] of the matching rotation matrix. Both carry
		// the cosine of the pitch, which cancels in Atan2.
		Result.Roll = FMath::Atan2(-2.f * (W * X + Y * Z), (1.f - 2.f * (FMath::Square(X) + FMath::Square(Y)))) * RadToDeg;
	}
	// Adding zero turns -0 into +0, so the identity prints as zeros.
	Result.Pitch += 0.f;
	Result.Yaw += 0.f;
	Result.Roll += 0.f;
	return Result;
}

FVector FQuat::Euler() const { return Rotator().Euler(); }
FQuat FQuat::MakeFromEuler(const FVector& Euler) { return FRotator::MakeFromEuler(Euler).Quaternion(); }

namespace
{
	// Builds the rotation from A to B without trigonometry. The cross product is the axis scaled
	// by the sine, and NormAB plus the dot product is the matching W, so normalising yields the
	// half-angle form. For (1,0,0) and (0,1,0) the raw value is (0,0,1) with W = 1, which
	// normalises to a quarter turn about Z. NormAB must be the product of the two lengths.
	FQuat FindBetweenHelper(const FVector& A, const FVector& B, float NormAB)
	{
		float W = NormAB + (A | B);
		FQuat Result;
		if (W >= 1e-6f * NormAB)
		{
			Result = FQuat(A.Y * B.Z - A.Z * B.Y, A.Z * B.X - A.X * B.Z, A.X * B.Y - A.Y * B.X, W);
		}
		else
		{
			// Opposite directions: any axis perpendicular to A does.
			W = 0.f;
			// The cross product vanishes here, so a half turn about a made-up axis is used.
			// Choosing by the larger of X and Y keeps that axis from being zero: (1,0,0) gives
			// (0,0,1), and (0,0,1) gives (0,-1,0).
			Result = FMath::Abs(A.X) > FMath::Abs(A.Y) ? FQuat(-A.Z, 0.f, A.X, W) : FQuat(0.f, -A.Z, A.Y, W);
		}
		Result.Normalize();
		return Result;
	}
}

// Both inputs must already have unit length, because their product of lengths is passed as 1.
FQuat FQuat::FindBetweenNormals(const FVector& Normal1, const FVector& Normal2) { return FindBetweenHelper(Normal1, Normal2, 1.f); }

FQuat FQuat::FindBetweenVectors(const FVector& Vector1, const FVector& Vector2)
{
	// Multiplying the squared lengths first gives the product of lengths with a single square
	// root.
	return FindBetweenHelper(Vector1, Vector2, FMath::Sqrt(Vector1.SizeSquared() * Vector2.SizeSquared()));
}

FQuat FQuat::Slerp_NotNormalized(const FQuat& Quat1, const FQuat& Quat2, float Slerp)
{
	const float RawCosom = Quat1 | Quat2;
	// A quaternion and its negative are the same rotation. Taking the absolute cosine here and
	// negating Scale1 below follows the shorter of the two arcs.
	const float Cosom = RawCosom >= 0.f ? RawCosom : -RawCosom;
	float Scale0, Scale1;
	if (Cosom < 0.9999f)
	{
		// Halfway between the identity and a quarter turn, Cosom is about 0.7071 and Omega 45
		// degrees, so both scales are about 0.541.
		const float Omega = FMath::Acos(Cosom);
		const float InvSin = 1.f / FMath::Sin(Omega);
		Scale0 = FMath::Sin((1.f - Slerp) * Omega) * InvSin;
		Scale1 = FMath::Sin(Slerp * Omega) * InvSin;
	}
	else
	{
		// For nearly equal rotations Sin(Omega) approaches zero and the division would blow up.
		// Plain linear weights are practically the same there, but the result can be slightly off
		// unit length, so callers needing a unit quaternion normalise it.
		Scale0 = 1.f - Slerp;
		Scale1 = Slerp;
	}
	Scale1 = RawCosom >= 0.f ? Scale1 : -Scale1;
	return FQuat(Scale0 * Quat1.X + Scale1 * Quat2.X, Scale0 * Quat1.Y + Scale1 * Quat2.Y, Scale0 * Quat1.Z + Scale1 * Quat2.Z,
		Scale0 * Quat1.W + Scale1 * Quat2.W);
}

// ---------------------------------------------------------------- FMatrix

FMatrix FMatrix::operator*(const FMatrix& Other) const
{
	FMatrix Result(ForceInit);
	for (int32 Row = 0; Row < 4; ++Row)
	{
		for (int32 Col = 0; Col < 4; ++Col)
		{
			Result.M[Row][Col] = M[Row][0] * Other.M[0][Col] + M[Row][1] * Other.M[1][Col] + M[Row][2] * Other.M[2][Col] + M[Row][3] * Other.M[3][Col];
		}
	}
	return Result;
}

FMatrix FMatrix::operator+(const FMatrix& Other) const
{
	FMatrix Result(ForceInit);
	// One index covers all 16 elements: i / 4 is the row and i % 4 the column, so 6 is row 1,
	// column 2.
	for (int32 i = 0; i < 16; ++i) { Result.M[i / 4][i % 4] = M[i / 4][i % 4] + Other.M[i / 4][i % 4]; }
	return Result;
}

FMatrix FMatrix::operator*(float Other) const
{
	FMatrix Result(ForceInit);
	for (int32 i = 0; i < 16; ++i) { Result.M[i / 4][i % 4] = M[i / 4][i % 4] * Other; }
	return Result;
}

bool FMatrix::operator==(const FMatrix& Other) const
{
	for (int32 i = 0; i < 16; ++i) { if (M[i / 4][i % 4] != Other.M[i / 4][i % 4]) { return false; } }
	return true;
}

bool FMatrix::Equals(const FMatrix& Other, float Tolerance) const
{
	for (int32 i = 0; i < 16; ++i) { if (FMath::Abs(M[i / 4][i % 4] - Other.M[i / 4][i % 4]) > Tolerance) { return false; } }
	return true;
}

// P multiplies from the left as a row vector. W = 1 picks up the translation in row 3, and W = 0
// leaves it out.
FVector4 FMatrix::TransformFVector4(const FVector4& P) const
{
	return FVector4(
		P.X * M[0][0] + P.Y * M[1][0] + P.Z * M[2][0] + P.W * M[3][0],
		P.X * M[0][1] + P.Y * M[1][1] + P.Z * M[2][1] + P.W * M[3][1],
		P.X * M[0][2] + P.Y * M[1][2] + P.Z * M[2][2] + P.W * M[3][2],
		P.X * M[0][3] + P.Y * M[1][3] + P.Z * M[2][3] + P.W * M[3][3]);
}

// A full inverse is computed on each call, so code with many points should invert once and reuse
// it. A singular matrix inverts to the identity, which hands V back unchanged.
FVector FMatrix::InverseTransformPosition(const FVector& V) const { return FVector(Inverse().TransformPosition(V)); }
FVector FMatrix::InverseTransformVector(const FVector& V) const { return FVector(Inverse().TransformVector(V)); }

FMatrix FMatrix::GetTransposed() const
{
	FMatrix Result(ForceInit);
	for (int32 Row = 0; Row < 4; ++Row) { for (int32 Col = 0; Col < 4; ++Col) { Result.M[Row][Col] = M[Col][Row]; } }
	return Result;
}

// Expands down the first column, with alternating signs on the 3x3 minors. When the last column is
// 0, 0, 0, 1 this equals RotDeterminant.
float FMatrix::Determinant() const
{
	return M[0][0] * (M[1][1] * (M[2][2] * M[3][3] - M[2][3] * M[3][2]) - M[2][1] * (M[1][2] * M[3][3] - M[1][3] * M[3][2]) + M[3][1] * (M[1][2] * M[2][3] - M[1][3] * M[2][2]))
		- M[1][0] * (M[0][1] * (M[2][2] * M[3][3] - M[2][3] * M[3][2]) - M[2][1] * (M[0][2] * M[3][3] - M[0][3] * M[3][2]) + M[3][1] * (M[0][2] * M[2][3] - M[0][3] * M[2][2]))
		+ M[2][0] * (M[0][1] * (M[1][2] * M[3][3] - M[1][3] * M[3][2]) - M[1][1] * (M[0][2] * M[3][3] - M[0][3] * M[3][2]) + M[3][1] * (M[0][2] * M[1][3] - M[0][3] * M[1][2]))
		- M[3][0] * (M[0][1] * (M[1][2] * M[2][3] - M[1][3] * M[2][2]) - M[1][1] * (M[0][2] * M[2][3] - M[0][3] * M[2][2]) + M[2][1] * (M[0][2] * M[1][3] - M[0][3] * M[1][2]));
}

// Covers only the upper 3x3 block. A negative value means the axes are mirrored.
float FMatrix::RotDeterminant() const
{
	return M[0][0] * (M[1][1] * M[2][2] - M[1][2] * M[2][1]) - M[1][0] * (M[0][1] * M[2][2] - M[0][2] * M[2][1]) + M[2][0] * (M[0][1] * M[1][2] - M[0][2] * M[1][1]);
}

FMatrix FMatrix::Inverse() const
{
	// Cofactor expansion in double precision; a singular matrix gives the identity.
	double A[16];
	for (int32 i = 0; i < 16; ++i) { A[i] = M[i / 4][i % 4]; }
	double Inv[16];
	// Inv is filled with the adjugate, meaning the cofactors are already transposed, and uses the
	// same row-major numbering as A. Only the division by the determinant remains.
	Inv[0] = A[5] * A[10] * A[15] - A[5] * A[11] * A[14] - A[9] * A[6] * A[15] + A[9] * A[7] * A[14] + A[13] * A[6] * A[11] - A[13] * A[7] * A[10];
	Inv[4] = -A[4] * A[10] * A[15] + A[4] * A[11] * A[14] + A[8] * A[6] * A[15] - A[8] * A[7] * A[14] - A[12] * A[6] * A[11] + A[12] * A[7] * A[10];
	Inv[8] = A[4] * A[9] * A[15] - A[4] * A[11] * A[13] - A[8] * A[5] * A[15] + A[8] * A[7] * A[13] + A[12] * A[5] * A[11] - A[12] * A[7] * A[9];
	Inv[12] = -A[4] * A[9] * A[14] + A[4] * A[10] * A[13] + A[8] * A[5] * A[14] - A[8] * A[6] * A[13] - A[12] * A[5] * A[10] + A[12] * A[6] * A[9];
	Inv[1] = -A[1] * A[10] * A[15] + A[1] * A[11] * A[14] + A[9] * A[2] * A[15] - A[9] * A[3] * A[14] - A[13] * A[2] * A[11] + A[13] * A[3] * A[10];
	Inv[5] = A[0] * A[10] * A[15] - A[0] * A[11] * A[14] - A[8] * A[2] * A[15] + A[8] * A[3] * A[14] + A[12] * A[2] * A[11] - A[12] * A[3] * A[10];
	Inv[9] = -A[0] * A[9] * A[15] + A[0] * A[11] * A[13] + A[8] * A[1] * A[15] - A[8] * A[3] * A[13] - A[12] * A[1] * A[11] + A[12] * A[3] * A[9];
	Inv[13] = A[0] * A[9] * A[14] - A[0] * A[10] * A[13] - A[8] * A[1] * A[14] + A[8] * A[2] * A[13] + A[12] * A[1] * A[10] - A[12] * A[2] * A[9];
	Inv[2] = A[1] * A[6] * A[15] - A[1] * A[7] * A[14] - A[5] * A[2] * A[15] + A[5] * A[3] * A[14] + A[13] * A[2] * A[7] - A[13] * A[3] * A[6];
	Inv[6] = -A[0] * A[6] * A[15] + A[0] * A[7] * A[14] + A[4] * A[2] * A[15] - A[4] * A[3] * A[14] - A[12] * A[2] * A[7] + A[12] * A[3] * A[6];
	Inv[10] = A[0] * A[5] * A[15] - A[0] * A[7] * A[13] - A[4] * A[1] * A[15] + A[4] * A[3] * A[13] + A[12] * A[1] * A[7] - A[12] * A[3] * A[5];
	Inv[14] = -A[0] * A[5] * A[14] + A[0] * A[6] * A[13] + A[4] * A[1] * A[14] - A[4] * A[2] * A[13] - A[12] * A[1] * A[6] + A[12] * A[2] * A[5];
	Inv[3] = -A[1] * A[6] * A[11] + A[1] * A[7] * A[10] + A[5] * A[2] * A[11] - A[5] * A[3] * A[10] - A[9] * A[2] * A[7] + A[9] * A[3] * A[6];
	Inv[7] = A[0] * A[6] * A[11] - A[0] * A[7] * A[10] - A[4] * A[2] * A[11] + A[4] * A[3] * A[10] + A[8] * A[2] * A[7] - A[8] * A[3] * A[6];
	Inv[11] = -A[0] * A[5] * A[11] + A[0] * A[7] * A[9] + A[4] * A[1] * A[11] - A[4] * A[3] * A[9] - A[8] * A[1] * A[7] + A[8] * A[3] * A[5];
	Inv[15] = A[0] * A[5] * A[10] - A[0] * A[6] * A[9] - A[4] * A[1] * A[10] + A[4] * A[2] * A[9] + A[8] * A[1] * A[6] - A[8] * A[2] * A[5];

	// The first row of A times the first column of Inv gives the determinant without further
	// minors. For a uniform scale of 2, Inv[0] is 4 and Det is 8, so the first element of the
	// result is 0.5.
	const double Det = A[0] * Inv[0] + A[1] * Inv[4] + A[2] * Inv[8] + A[3] * Inv[12];
	// Only an exact zero counts as singular, so a tiny determinant still gets divided by. The
	// finite test also sends NaN and infinite input to the identity.
	if (Det == 0.0 || !std::isfinite(Det)) { return FMatrix::Identity; }
	const double InvDet = 1.0 / Det;
	FMatrix Result(ForceInit);
	for (int32 i = 0; i < 16; ++i) { Result.M[i / 4][i % 4] = float(Inv[i] * InvDet); }
	return Result;
}

// Each of the first three rows is the cross product of the other two source rows, giving the
// inverse transpose times the determinant. Normals transformed by it stay perpendicular under
// uneven scale, but need normalising afterwards: a scale of 2, 3, 4 yields 12, 8, 6. Translation
// is dropped.
FMatrix FMatrix::TransposeAdjoint() const
{
	FMatrix TA(ForceInit);
	TA.M[0][0] = M[1][1] * M[2][2] - M[1][2] * M[2][1];
	TA.M[0][1] = M[1][2] * M[2][0] - M[1][0] * M[2][2];
	TA.M[0][2] = M[1][0] * M[2][1] - M[1][1] * M[2][0];
	TA.M[1][0] = M[2][1] * M[0][2] - M[2][2] * M[0][1];
	TA.M[1][1] = M[2][2] * M[0][0] - M[2][0] * M[0][2];
	TA.M[1][2] = M[2][0] * M[0][1] - M[2][1] * M[0][0];
	TA.M[2][0] = M[0][1] * M[1][2] - M[0][2] * M[1][1];
	TA.M[2][1] = M[0][2] * M[1][0] - M[0][0] * M[1][2];
	TA.M[2][2] = M[0][0] * M[1][1] - M[0][1] * M[1][0];
	TA.M[3][3] = 1.f;
	return TA;
}

void FMatrix::RemoveScaling(float Tolerance)
{
	for (int32 Row = 0; Row < 3; ++Row)
	{
		const float SquareSum = M[Row][0] * M[Row][0] + M[Row][1] * M[Row][1] + M[Row][2] * M[Row][2];
		// Tolerance is held against the squared length. A row at or below it stays as it is, which
		// avoids dividing by zero.
		if (SquareSum > Tolerance)
		{
			const float Scale = FMath::InvSqrt(SquareSum);
			M[Row][0] *= Scale; M[Row][1] *= Scale; M[Row][2] *= Scale;
		}
	}
}

// Returns the row lengths and leaves unit rows behind, so the matrix itself is changed. Lengths
// carry no sign, so a mirrored matrix reports positive scales; SetFromMatrix deals with that. A
// row at or below Tolerance reports 0 and is not altered.
FVector FMatrix::ExtractScaling(float Tolerance)
{
	FVector Scale3D(0.f, 0.f, 0.f);
	for (int32 Row = 0; Row < 3; ++Row)
	{
		const float SquareSum = M[Row][0] * M[Row][0] + M[Row][1] * M[Row][1] + M[Row][2] * M[Row][2];
		if (SquareSum > Tolerance)
		{
			const float Scale = FMath::Sqrt(SquareSum);
			Scale3D[Row] = Scale;
			const float InvScale = 1.f / Scale;
			M[Row][0] *= InvScale; M[Row][1] *= InvScale; M[Row][2] *= InvScale;
		}
	}
	return Scale3D;
}

FVector FMatrix::GetScaleVector(float Tolerance) const
{
	FVector Scale3D(1.f, 1.f, 1.f);
	for (int32 Row = 0; Row < 3; ++Row)
	{
		const float SquareSum = M[Row][0] * M[Row][0] + M[Row][1] * M[Row][1] + M[Row][2] * M[Row][2];
		Scale3D[Row] = SquareSum > Tolerance ? FMath::Sqrt(SquareSum) : 0.f;
	}
	return Scale3D;
}

bool FMatrix::ContainsNaN() const
{
	// Infinities are caught as well as NaN, because the test is for finite values.
	for (int32 i = 0; i < 16; ++i) { if (!FMath::IsFinite(M[i / 4][i % 4])) { return true; } }
	return false;
}

float FMatrix::GetMinimumAxisScale() const
{
	// Comparing squared lengths leaves just one square root to take.
	return FMath::Sqrt(FMath::Min3(GetScaledAxis(EAxis::X).SizeSquared(), GetScaledAxis(EAxis::Y).SizeSquared(), GetScaledAxis(EAxis::Z).SizeSquared()));
}

float FMatrix::GetMaximumAxisScale() const
{
	return FMath::Sqrt(FMath::Max3(GetScaledAxis(EAxis::X).SizeSquared(), GetScaledAxis(EAxis::Y).SizeSquared(), GetScaledAxis(EAxis::Z).SizeSquared()));
}

// The scale stands on the left and so acts before this matrix: the axis rows grow, while the
// translation stays put.
FMatrix FMatrix::ApplyScale(float Scale) const { return FScaleMatrix(Scale) * (*this); }

FVector FMatrix::GetScaledAxis(EAxis::Type Axis) const
{
	switch (Axis)
	{
	case EAxis::X: return FVector(M[0][0], M[0][1], M[0][2]);
	case EAxis::Y: return FVector(M[1][0], M[1][1], M[1][2]);
	case EAxis::Z: return FVector(M[2][0], M[2][1], M[2][2]);
	default: return FVector::ZeroVector;
	}
}

void FMatrix::SetAxes(const FVector* Axis0, const FVector* Axis1, const FVector* Axis2, const FVector* Origin)
{
	// A null pointer keeps the current row, so callers can replace just some of the axes.
	if (Axis0) { SetAxis(0, *Axis0); }
	if (Axis1) { SetAxis(1, *Axis1); }
	if (Axis2) { SetAxis(2, *Axis2); }
	if (Origin) { SetAxis(3, *Origin); }
}

// Going through the quaternion strips scale and brings in its handling of pitch near 90 degrees.
FRotator FMatrix::Rotator() const { return ToQuat().Rotator(); }
FQuat FMatrix::ToQuat() const { return FQuat(*this); }

// Writes the rotation directly from the angles, one image of an axis per row, and agrees with
// FRotator::Quaternion. A yaw of 90 gives the rows (0,1,0), (-1,0,0) and (0,0,1).
FRotationTranslationMatrix::FRotationTranslationMatrix(const FRotator& Rot, const FVector& Origin)
{
	float SP, CP, SY, CY, SR, CR;
	FMath::SinCos(&SP, &CP, FMath::DegreesToRadians(Rot.Pitch));
	FMath::SinCos(&SY, &CY, FMath::DegreesToRadians(Rot.Yaw));
	FMath::SinCos(&SR, &CR, FMath::DegreesToRadians(Rot.Roll));

	M[0][0] = CP * CY;
	M[0][1] = CP * SY;
	M[0][2] = SP;
	M[0][3] = 0.f;

	M[1][0] = SR * SP * CY - CR * SY;
	M[1][1] = SR * SP * SY + CR * CY;
	M[1][2] = -SR * CP;
	M[1][3] = 0.f;

	M[2][0] = -(CR * SP * CY + SR * SY);
	M[2][1] = CY * SR - CR * SP * SY;
	M[2][2] = CR * CP;
	M[2][3] = 0.f;

	M[3][0] = Origin.X;
	M[3][1] = Origin.Y;
	M[3][2] = Origin.Z;
	M[3][3] = 1.f;
}

FRotationMatrix::FRotationMatrix(const FRotator& Rot) { static_cast<FMatrix&>(*this) = FRotationTranslationMatrix(Rot, FVector::ZeroVector); }

FMatrix FRotationMatrix::Make(const FQuat& Rot) { return FQuatRotationMatrix(Rot); }

FMatrix FRotationMatrix::MakeFromX(const FVector& XAxis)
{
	const FVector NewX = XAxis.GetSafeNormal();
	// The helper direction must not be parallel to NewX, or the cross product below would vanish.
	// World up serves unless NewX is nearly vertical, when world X takes over: for (0,0,5) this
	// leads to NewY = (0,-1,0) and NewZ = (1,0,0).
	const FVector UpVector = FMath::Abs(NewX.Z) < (1.f - KINDA_SMALL_NUMBER) ? FVector(0.f, 0.f, 1.f) : FVector(1.f, 0.f, 0.f);
	const FVector NewY = (UpVector ^ NewX).GetSafeNormal();
	// Both factors have unit length and are perpendicular, so this product needs no normalising.
	const FVector NewZ = NewX ^ NewY;
	return FMatrix(NewX, NewY, NewZ, FVector::ZeroVector);
}

FMatrix FRotationMatrix::MakeFromZ(const FVector& ZAxis)
{
	const FVector NewZ = ZAxis.GetSafeNormal();
	// An input along +Z also takes the second helper, so the result is not the identity there:
	// NewX is (0,-1,0) and NewY is (1,0,0).
	const FVector UpVector = FMath::Abs(NewZ.Z) < (1.f - KINDA_SMALL_NUMBER) ? FVector(0.f, 0.f, 1.f) : FVector(1.f, 0.f, 0.f);
	const FVector NewX = (UpVector ^ NewZ).GetSafeNormal();
	const FVector NewY = NewZ ^ NewX;
	return FMatrix(NewX, NewY, NewZ, FVector::ZeroVector);
}

FQuatRotationTranslationMatrix::FQuatRotationTranslationMatrix(const FQuat& Q, const FVector& Origin)
{
	// Q must have unit length, as nothing here divides by its size. The doubled terms supply the
	// factor 2 of the usual formula. With Z and W both about 0.7071, WZ and ZZ are 1, so row 0
	// becomes (0,1,0).
	const float X2 = Q.X + Q.X, Y2 = Q.Y + Q.Y, Z2 = Q.Z + Q.Z;
	const float XX = Q.X * X2, XY = Q.X * Y2, XZ = Q.X * Z2;
	const float YY = Q.Y * Y2, YZ = Q.Y * Z2, ZZ = Q.Z * Z2;
	const float WX = Q.W * X2, WY = Q.W * Y2, WZ = Q.W * Z2;

	M[0][0] = 1.f - (YY + ZZ); M[1][0] = XY - WZ; M[2][0] = XZ + WY; M[3][0] = Origin.X;
	M[0][1] = XY + WZ; M[1][1] = 1.f - (XX + ZZ); M[2][1] = YZ - WX; M[3][1] = Origin.Y;
	M[0][2] = XZ - WY; M[1][2] = YZ + WX; M[2][2] = 1.f - (XX + YY); M[3][2] = Origin.Z;
	M[0][3] = 0.f; M[1][3] = 0.f; M[2][3] = 0.f; M[3][3] = 1.f;
}

FScaleRotationTranslationMatrix::FScaleRotationTranslationMatrix(const FVector& Scale, const FRotator& Rot, const FVector& Origin)
{
	static_cast<FMatrix&>(*this) = FRotationTranslationMatrix(Rot, Origin);
	for (int32 Row = 0; Row < 3; ++Row)
	{
		// Scaling the rows makes the scale act along the local axes before the rotation. Row 3 is
		// not touched, so Origin stays unscaled.
		M[Row][0] *= Scale[Row]; M[Row][1] *= Scale[Row]; M[Row][2] *= Scale[Row];
	}
}

// ---------------------------------------------------------------- FTransform

void FTransform::SetFromMatrix(const FMatrix& InMatrix)
{
	// ExtractScaling overwrites its matrix, so it works on a copy. The scale has to come out
	// before the quaternion is built, and the flip below sits between the two because a quaternion
	// cannot hold a mirror.
	FMatrix M = InMatrix;
	Scale3D = M.ExtractScaling();
	// A mirroring matrix: put the flip into X's scale so the rest is a proper rotation.
	if (InMatrix.Determinant() < 0.f)
	{
		// For the diagonal -1, 1, 1 the extracted scale is (1,1,1); negating X in both places
		// gives the scale (-1,1,1) and an identity rotation, whose product is the input again.
		Scale3D.X *= -1.f;
		M.SetAxis(0, -M.GetScaledAxis(EAxis::X));
	}
	Rotation = FQuat(M);
	Translation = InMatrix.GetOrigin();
	Rotation.Normalize();
}

FMatrix FTransform::ToMatrixWithScale() const
{
	FMatrix Result = FQuatRotationTranslationMatrix(Rotation, Translation);
	for (int32 Row = 0; Row < 3; ++Row)
	{
		// Same row scaling as FScaleRotationTranslationMatrix: scale first, then rotation, then
		// translation.
		Result.M[Row][0] *= Scale3D[Row]; Result.M[Row][1] *= Scale3D[Row]; Result.M[Row][2] *= Scale3D[Row];
	}
	return Result;
}

FMatrix FTransform::ToMatrixNoScale() const { return FQuatRotationTranslationMatrix(Rotation, Translation); }

FTransform FTransform::Inverse() const
{
	const FQuat InvRotation = Rotation.Inverse();
	const FVector InvScale3D = GetSafeScaleReciprocal(Scale3D);
	const FVector InvTranslation = InvRotation.RotateVector(InvScale3D * -Translation);
	return FTransform(InvRotation, InvTranslation, InvScale3D);
}

// Finds the transform that, followed by Other, gives this one again. Each line undoes the matching
// line of Multiply with Other as B, which is why the translation is rotated back before the scale
// is divided out.
FTransform FTransform::GetRelativeTransform(const FTransform& Other) const
{
	const FVector SafeRecipScale3D = GetSafeScaleReciprocal(Other.Scale3D);
	const FQuat InverseRot = Other.Rotation.Inverse();
	FTransform Result;
	Result.Scale3D = Scale3D * SafeRecipScale3D;
	Result.Rotation = InverseRot * Rotation;
	Result.Translation = InverseRot.RotateVector(Translation - Other.Translation) * SafeRecipScale3D;
	return Result;
}

void FTransform::Multiply(FTransform* OutTransform, const FTransform* A, const FTransform* B)
{
	// Copies first: OutTransform may be A or B.
	const FQuat ARot = A->Rotation, BRot = B->Rotation;
	const FVector ATrans = A->Translation, BTrans = B->Translation;
	const FVector AScale = A->Scale3D, BScale = B->Scale3D;
	// A applies first and B second; in quaternion products the right factor acts first, the
	// reverse of the matrix order. If A moves by (1,0,0) and B scales by 2 and moves by (0,0,5),
	// the combined translation is (2,0,5).
	OutTransform->Rotation = BRot * ARot;
	OutTransform->Scale3D = AScale * BScale;
	OutTransform->Translation = BRot.RotateVector(BScale * ATrans) + BTrans;
}

FVector FTransform::GetScaledAxis(EAxis::Type InAxis) const
{
	switch (InAxis)
	{
	// The axis passes through scale and rotation, so its length is the scale on that axis and a
	// negative scale reverses it. GetUnitAxis uses the rotation alone.
	case EAxis::X: return TransformVector(FVector(1.f, 0.f, 0.f));
	case EAxis::Y: return TransformVector(FVector(0.f, 1.f, 0.f));
	case EAxis::Z: return TransformVector(FVector(0.f, 0.f, 1.f));
	default: return FVector::ZeroVector;
	}
}

FVector FTransform::GetUnitAxis(EAxis::Type InAxis) const
{
	switch (InAxis)
	{
	case EAxis::X: return TransformVectorNoScale(FVector(1.f, 0.f, 0.f));
	case EAxis::Y: return TransformVectorNoScale(FVector(0.f, 1.f, 0.f));
	case EAxis::Z: return TransformVectorNoScale(FVector(0.f, 0.f, 1.f));
	default: return FVector::ZeroVector;
	}
}

// ---------------------------------------------------------------- Text forms

FString FIntPoint::ToString() const { return FString::Printf(TEXT("X=%d Y=%d"), X, Y); }

bool FIntPoint::InitFromString(const FString& InSourceString)
{
	int32 NewX = 0, NewY = 0;
	// Both fields are read into locals first, so a failed parse leaves the point as it was. The
	// other InitFromString methods keep the same rule.
	if (!MathTextParse::ReadInt(*InSourceString, TEXT("X="), NewX) || !MathTextParse::ReadInt(*InSourceString, TEXT("Y="), NewY)) { return false; }
	X = NewX; Y = NewY;
	return true;
}

FString FIntVector::ToString() const { return FString::Printf(TEXT("X=%d Y=%d Z=%d"), X, Y, Z); }

// Three decimals are kept, so reading the text back can lose precision: 0.12345 returns as 0.123.
FString FVector2D::ToString() const { return FString::Printf(TEXT("X=%3.3f Y=%3.3f"), X, Y); }

bool FVector2D::InitFromString(const FString& InSourceString)
{
	float NewX = 0.f, NewY = 0.f;
	if (!MathTextParse::ReadFloat(*InSourceString, TEXT("X="), NewX) || !MathTextParse::ReadFloat(*InSourceString, TEXT("Y="), NewY)) { return false; }
	X = NewX; Y = NewY;
	return true;
}

FString FVector::ToString() const { return FString::Printf(TEXT("X=%3.3f Y=%3.3f Z=%3.3f"), X, Y, Z); }

bool FVector::InitFromString(const FString& InSourceString)
{
	float NewX = 0.f, NewY = 0.f, NewZ = 0.f;
	const TCHAR* Source = *InSourceString;
	if (!MathTextParse::ReadFloat(Source, TEXT("X="), NewX) || !MathTextParse::ReadFloat(Source, TEXT("Y="), NewY)
		|| !MathTextParse::ReadFloat(Source, TEXT("Z="), NewZ))
	{
		return false;
	}
	X = NewX; Y = NewY; Z = NewZ;
	return true;
}

FString FVector4::ToString() const { return FString::Printf(TEXT("X=%3.3f Y=%3.3f Z=%3.3f W=%3.3f"), X, Y, Z, W); }

bool FVector4::InitFromString(const FString& InSourceString)
{
	float NewX = 0.f, NewY = 0.f, NewZ = 0.f, NewW = 1.f;
	const TCHAR* Source = *InSourceString;
	if (!MathTextParse::ReadFloat(Source, TEXT("X="), NewX) || !MathTextParse::ReadFloat(Source, TEXT("Y="), NewY)
		|| !MathTextParse::ReadFloat(Source, TEXT("Z="), NewZ))
	{
		return false;
	}
	// W is optional and its result is ignored on purpose: without it NewW stays 1, so text written
	// by FVector::ToString loads as well.
	MathTextParse::ReadFloat(Source, TEXT("W="), NewW);
	X = NewX; Y = NewY; Z = NewZ; W = NewW;
	return true;
}

FString FRotator::ToString() const { return FString::Printf(TEXT("P=%f Y=%f R=%f"), Pitch, Yaw, Roll); }

FString FRotator::ToCompactString() const
{
	if (IsNearlyZero()) { return FString(TEXT("R(0)")); }
	FString Result(TEXT("R("));
	bool bFirst = true;
	const auto AddAxis = [&Result, &bFirst](const TCHAR* Name, float Value)
	{
		// Axes near zero are left out, so pitch 10 and roll 5 print as R(P=10.00, R=5.00).
		// InitFromString needs all three keys and does not read this short form back.
		if (FMath::IsNearlyZero(Value, KINDA_SMALL_NUMBER)) { return; }
		if (!bFirst) { Result += TEXT(", "); }
		Result += FString::Printf(TEXT("%s=%.2f"), Name, Value);
		bFirst = false;
	};
	AddAxis(TEXT("P"), Pitch);
	AddAxis(TEXT("Y"), Yaw);
	AddAxis(TEXT("R"), Roll);
	Result += TEXT(")");
	return Result;
}

bool FRotator::InitFromString(const FString& InSourceString)
{
	float NewPitch = 0.f, NewYaw = 0.f, NewRoll = 0.f;
	const TCHAR* Source = *InSourceString;
	if (!MathTextParse::ReadFloat(Source, TEXT("P="), NewPitch) || !MathTextParse::ReadFloat(Source, TEXT("Y="), NewYaw)
		|| !MathTextParse::ReadFloat(Source, TEXT("R="), NewRoll))
	{
		return false;
	}
	Pitch = NewPitch; Yaw = NewYaw; Roll = NewRoll;
	return true;
}

FString FQuat::ToString() const { return FString::Printf(TEXT("X=%.9f Y=%.9f Z=%.9f W=%.9f"), X, Y, Z, W); }

bool FQuat::InitFromString(const FString& InSourceString)
{
	float NewX = 0.f, NewY = 0.f, NewZ = 0.f, NewW = 0.f;
	const TCHAR* Source = *InSourceString;
	// Unlike FVector4, W is required here, since a default would silently change the rotation.
	if (!MathTextParse::ReadFloat(Source, TEXT("X="), NewX) || !MathTextParse::ReadFloat(Source, TEXT("Y="), NewY)
		|| !MathTextParse::ReadFloat(Source, TEXT("Z="), NewZ) || !MathTextParse::ReadFloat(Source, TEXT("W="), NewW))
	{
		return false;
	}
	X = NewX; Y = NewY; Z = NewZ; W = NewW;
	return true;
}

FString FMatrix::ToString() const
{
	FString Output;
	for (int32 Row = 0; Row < 4; ++Row)
	{
		Output += FString::Printf(TEXT("[%g %g %g %g] "), M[Row][0], M[Row][1], M[Row][2], M[Row][3]);
	}
	return Output;
}

// Writes translation, then pitch, yaw and roll, then scale, split by bars. InitFromString depends
// on this order and on the separators, so the two have to change together.
FString FTransform::ToString() const
{
	const FRotator R = Rotator();
	return FString::Printf(TEXT("%f,%f,%f|%f,%f,%f|%f,%f,%f"), Translation.X, Translation.Y, Translation.Z, R.Pitch, R.Yaw, R.Roll,
		Scale3D.X, Scale3D.Y, Scale3D.Z);
}

FString FTransform::ToHumanReadableString() const
{
	const FRotator R = Rotator();
	return FString::Printf(TEXT("Rotation: Pitch %f Yaw %f Roll %f\nTranslation: %f %f %f\nScale3D: %f %f %f\n"), R.Pitch, R.Yaw, R.Roll,
		Translation.X, Translation.Y, Translation.Z, Scale3D.X, Scale3D.Y, Scale3D.Z);
}

bool FTransform::InitFromString(const FString& InSourceString)
{
	const TCHAR* Begin = *InSourceString;
	const TCHAR* End = Begin + InSourceString.Len();
	const TCHAR* FirstBar = Begin;
	while (FirstBar < End && *FirstBar != TEXT('|')) { ++FirstBar; }
	const TCHAR* SecondBar = FirstBar < End ? FirstBar + 1 : End;
	while (SecondBar < End && *SecondBar != TEXT('|')) { ++SecondBar; }
	// Without two bars a scan runs to End, and the text is refused before any group is read.
	if (FirstBar >= End || SecondBar >= End) { return false; }

	float T[3], R[3], S[3];
	// Each group must hold exactly three numbers. A third bar ends up in the last group, where it
	// counts as leftover text and fails the read.
	if (!MathTextParse::ReadFloatList(Begin, FirstBar, T, 3) || !MathTextParse::ReadFloatList(FirstBar + 1, SecondBar, R, 3)
		|| !MathTextParse::ReadFloatList(SecondBar + 1, End, S, 3))
	{
		return false;
	}
	Translation = FVector(T[0], T[1], T[2]);
	// The text stores angles, so they go through FRotator, which yields a unit quaternion up to
	// rounding.
	Rotation = FRotator(R[0], R[1], R[2]).Quaternion();
	Scale3D = FVector(S[0], S[1], S[2]);
	return true;
}
