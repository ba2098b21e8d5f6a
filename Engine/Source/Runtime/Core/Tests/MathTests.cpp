/*
 * Checks the engine's math layer with GoogleTest, from scalar helpers and random draws up to
 * vectors, rotators, quaternions, matrices, transforms and margins. Most expectations are worked
 * values, while the rotation and transform tests also send the same sample inputs through two
 * representations and require the results to agree. Tests that draw random numbers share one
 * process-wide source, so they run under a fixture that puts it back afterwards. Tolerances carry
 * meaning: 0 demands the same components, larger ones allow for float rounding. Parsing tests also
 * require a failed parse to leave its target unchanged.
 */
#include "Math/MathUtility.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

#include "Containers/Array.h"
#include "Containers/Map.h"
#include "Containers/StringConv.h"
#include "Containers/String.h"
#include "Layout/Margin.h"
#include "Math/IntPoint.h"
#include "Math/Matrix.h"
#include "Math/NumericLimits.h"
#include "Math/Quat.h"
#include "Math/Rotator.h"
#include "Math/Transform.h"
#include "Math/Vector.h"
#include "Math/Vector2D.h"
#include "Math/Vector4.h"

namespace
{
	// GoogleTest can compare and print std::string, so engine strings pass through here before
	// they reach an expectation or a failure message.
	std::string U8(const FString& S) { return StringConv::FStringToUTF8(S); }

	std::string Describe(const FVector& V) { return U8(V.ToString()); }

	// Plays back a fixed list of raw draws, then repeats the last one.
	class FScriptedRandomSource : public IRandomSource
	{
	public:
		// The list must hold at least one value, because Next falls back on the last element.
		explicit FScriptedRandomSource(TArray<int32> InValues) : Values(MoveTemp(InValues)) {}
		int32 Next() override
		{
			// The read position stops at the last element while Index goes on counting. With {11,
			// 12, 13} the draws are 11, 12, 13, 13 and so on, and a one-value list is a constant
			// source.
			const int32 Value = Values[FMath::Min(Index, Values.Num() - 1)];
			++Index;
			return Value;
		}
		// Public so that a test can read how many draws reached this source, including draws past
		// the end of the list.
		int32 Index = 0;

	private:
		TArray<int32> Values;
	};

	// Restores the C library source whatever a test does.
	class MathTestsRandom : public ::testing::Test
	{
	protected:
		// Scripted sources are locals of the test bodies and are installed by pointer. Without
		// this reset a later test could draw through a pointer to a destroyed object. GoogleTest
		// runs TearDown even when an ASSERT ends the body early.
		void TearDown() override { FMath::ResetRandSource(); }
	};

	// Arguments are pitch, yaw, roll in degrees. Pitch stays within 89 degrees of level so that
	// each orientation converts back to the same three angles; the poles at +-90 have their own
	// test. Several entries sit at or near a yaw or roll of 180, where the sign can flip.
	const FRotator SampleRotators[] = {
		FRotator(0.f, 0.f, 0.f), FRotator(10.f, 20.f, 30.f), FRotator(-45.f, 135.f, -60.f), FRotator(30.f, -170.f, 170.f),
		FRotator(89.f, 10.f, 20.f), FRotator(-80.f, -100.f, 5.f), FRotator(0.f, 180.f, 0.f), FRotator(5.f, 179.f, -179.f),
	};
	// The three axes isolate one column or row of a rotation each, and the last vector mixes signs
	// and lengths so that errors cannot cancel by symmetry.
	const FVector SampleVectors[] = {FVector(1.f, 0.f, 0.f), FVector(0.f, 1.f, 0.f), FVector(0.f, 0.f, 1.f), FVector(3.f, -2.f, 7.5f)};
}

TEST(MathTests, RoundingTable)
{
	struct FCase { float In; int32 Round; int32 Floor; int32 Ceil; int32 Trunc; };
	// Halves round towards positive infinity, so 2.5 gives 3 but -2.5 gives -2. The entry
	// 0.49999997 guards against computing floor(x + 0.5) in float: that sum rounds up to 1 and
	// would give 1 instead of 0.
	const FCase Cases[] = {
		{0.5f, 1, 0, 1, 0}, {1.5f, 2, 1, 2, 1}, {2.5f, 3, 2, 3, 2}, {-0.5f, 0, -1, 0, 0}, {-1.5f, -1, -2, -1, -1}, {-2.5f, -2, -3, -2, -2},
		{4.9f, 5, 4, 5, 4}, {-4.9f, -5, -5, -4, -4}, {0.49999997f, 0, 0, 1, 0}, {-0.f, 0, 0, 0, 0},
	};
	for (const FCase& C : Cases)
	{
		EXPECT_EQ(FMath::RoundToInt(C.In), C.Round) << C.In;
		EXPECT_EQ(FMath::FloorToInt(C.In), C.Floor) << C.In;
		EXPECT_EQ(FMath::CeilToInt(C.In), C.Ceil) << C.In;
		EXPECT_EQ(FMath::TruncToInt(C.In), C.Trunc) << C.In;
		// Negative inputs may round to -0, which still compares equal to 0 here.
		EXPECT_EQ(FMath::RoundToFloat(C.In), float(C.Round)) << C.In;
	}
	EXPECT_EQ(FMath::FloorToFloat(-1.25f), -2.f);
	EXPECT_EQ(FMath::TruncToFloat(-1.75f), -1.f);
	// Out of range and NaN saturate instead of being undefined.
	EXPECT_EQ(FMath::RoundToInt(1e10f), INT_MAX);
	EXPECT_EQ(FMath::TruncToInt(-1e10f), INT_MIN);
	EXPECT_EQ(FMath::FloorToInt(NAN), 0);
}

TEST(MathTests, FmodAndFractionsKeepTheirSigns)
{
	struct FCase { float X; float Y; float Expected; };
	// The remainder takes the sign of X and ignores the sign of Y: -5.5 is -2 * 2 - 1.5, so the
	// result is -1.5. A zero divisor yields 0 rather than NaN.
	const FCase Cases[] = {{5.5f, 2.f, 1.5f}, {-5.5f, 2.f, -1.5f}, {5.5f, -2.f, 1.5f}, {-5.5f, -2.f, -1.5f}, {720.f, 360.f, 0.f}, {1.f, 0.f, 0.f}};
	for (const FCase& C : Cases) { EXPECT_FLOAT_EQ(FMath::Fmod(C.X, C.Y), C.Expected) << C.X << " % " << C.Y; }
	// Frac measures up from the floor, -1.25 - (-2) = 0.75, so it is not negative. Fractional
	// measures from the truncated value, -1.25 - (-1) = -0.25, and keeps the sign.
	EXPECT_FLOAT_EQ(FMath::Frac(-1.25f), 0.75f);
	EXPECT_FLOAT_EQ(FMath::Fractional(-1.25f), -0.25f);
}

TEST(MathTests, ScalarHelpers)
{
	EXPECT_EQ(FMath::Clamp(5, 0, 3), 3);
	EXPECT_EQ(FMath::Clamp(-5, 0, 3), 0);
	EXPECT_EQ(FMath::Clamp(2, 0, 3), 2);
	EXPECT_EQ(FMath::Clamp(0.5f, 0.f, 1.f), 0.5f);
	EXPECT_EQ(FMath::Min(3, -2), -2);
	EXPECT_EQ(FMath::Max(3.f, -2.f), 3.f);
	EXPECT_EQ(FMath::Abs(-7), 7);
	EXPECT_EQ(FMath::Sign(-0.1f), -1.f);
	EXPECT_EQ(FMath::Sign(0), 0);
	EXPECT_EQ(FMath::Square(-3), 9);

	const TArray<int32> Values = {4, -1, 9, -1, 9};
	// Starts at a value no call should produce, so an index that was not written shows up.
	int32 Index = -7;
	// Both extremes occur twice in the list. The first occurrence wins, giving index 1 for -1 and
	// index 2 for 9.
	EXPECT_EQ(FMath::Min(Values, &Index), -1);
	EXPECT_EQ(Index, 1);
	EXPECT_EQ(FMath::Max(Values, &Index), 9);
	EXPECT_EQ(Index, 2);
	// An empty array has no extreme, so the value is 0 and only INDEX_NONE tells the caller that
	// nothing was found.
	EXPECT_EQ(FMath::Max(TArray<int32>(), &Index), 0);
	EXPECT_EQ(Index, INDEX_NONE);

	EXPECT_TRUE(FMath::IsNearlyEqual(1.f, 1.f + 1e-9f));
	EXPECT_FALSE(FMath::IsNearlyEqual(1.f, 1.001f));
	EXPECT_TRUE(FMath::IsNearlyEqual(1.f, 1.001f, 0.01f));
	EXPECT_TRUE(FMath::IsNearlyZero(1e-9f));
	EXPECT_TRUE(FMath::IsNaN(std::nanf("")));
	EXPECT_FALSE(FMath::IsFinite(INFINITY));
	EXPECT_TRUE(FMath::IsPowerOfTwo(64));
	// Zero needs its own check, because the usual bit test x & (x - 1) is also 0 for it.
	EXPECT_FALSE(FMath::IsPowerOfTwo(0));
	EXPECT_FALSE(FMath::IsPowerOfTwo(96));
	EXPECT_EQ(FMath::DivideAndRoundUp(10, 3), 4);
	EXPECT_EQ(FMath::DivideAndRoundUp(9, 3), 3);
	EXPECT_FLOAT_EQ(FMath::Lerp(10.f, 20.f, 0.25f), 12.5f);
	EXPECT_FLOAT_EQ(FMath::Sqrt(16.f), 4.f);
	EXPECT_FLOAT_EQ(FMath::InvSqrt(4.f), 0.5f);
	EXPECT_FLOAT_EQ(FMath::LogX(2.f, 8.f), 3.f);
	EXPECT_FLOAT_EQ(FMath::Pow(2.f, 10.f), 1024.f);
	// Whole-number and mixed arguments pick an overload instead of being ambiguous.
	EXPECT_FLOAT_EQ(FMath::Sqrt(9), 3.f);
	EXPECT_FLOAT_EQ(FMath::Pow(2, 3), 8.f);
	EXPECT_DOUBLE_EQ(FMath::Pow(2.0, 3), 8.0);
	EXPECT_FLOAT_EQ(FMath::Pow(2.f, 3), 8.f);
	EXPECT_EQ(FMath::FloorToInt(7), 7);
	EXPECT_FLOAT_EQ(FMath::Sin(0), 0.f);
	// Arc functions clamp rounding noise instead of giving NaN.
	EXPECT_FLOAT_EQ(FMath::Acos(1.0000001f), 0.f);
	EXPECT_FLOAT_EQ(FMath::Asin(-1.0000001f), -HALF_PI);
	float S = 0.f, C = 0.f;
	// The tolerance is needed because HALF_PI is a rounded float, so its cosine is not exactly 0.
	FMath::SinCos(&S, &C, HALF_PI);
	EXPECT_NEAR(S, 1.f, 1e-6f);
	EXPECT_NEAR(C, 0.f, 1e-6f);
	EXPECT_FLOAT_EQ(FMath::RadiansToDegrees(PI), 180.f);
	EXPECT_FLOAT_EQ(FMath::DegreesToRadians(90.f), HALF_PI);
}

TEST(MathTests, RangesAndAngles)
{
	// The input becomes a fraction of the input range, which then interpolates the output range: 5
	// in 0..10 is 0.5, giving 150. The clamped form limits that fraction to 0..1.
	EXPECT_FLOAT_EQ(FMath::GetMappedRangeValueClamped(FVector2D(0.f, 10.f), FVector2D(100.f, 200.f), 5.f), 150.f);
	EXPECT_FLOAT_EQ(FMath::GetMappedRangeValueClamped(FVector2D(0.f, 10.f), FVector2D(100.f, 200.f), 50.f), 200.f);
	EXPECT_FLOAT_EQ(FMath::GetMappedRangeValueClamped(FVector2D(0.f, 10.f), FVector2D(100.f, 200.f), -5.f), 100.f);
	// A descending input range is valid: (2.5 - 10) / (0 - 10) = 0.75.
	EXPECT_FLOAT_EQ(FMath::GetMappedRangeValueClamped(FVector2D(10.f, 0.f), FVector2D(0.f, 1.f), 2.5f), 0.75f);
	// Without clamping the fraction is 2, so the result runs past the output range: 100 + 2 * 100
	// = 300.
	EXPECT_FLOAT_EQ(FMath::GetMappedRangeValueUnclamped(FVector2D(0.f, 10.f), FVector2D(100.f, 200.f), 20.f), 300.f);
	// An empty input range picks an end instead of dividing by zero.
	EXPECT_FLOAT_EQ(FMath::GetMappedRangeValueClamped(FVector2D(5.f, 5.f), FVector2D(0.f, 1.f), 5.f), 1.f);

	// Both 180 and -180 are kept as they are, so the result depends on the side it was reached
	// from.
	EXPECT_FLOAT_EQ(FMath::UnwindDegrees(540.f), 180.f);
	EXPECT_FLOAT_EQ(FMath::UnwindDegrees(-540.f), -180.f);
	EXPECT_FLOAT_EQ(FMath::UnwindDegrees(190.f), -170.f);
	EXPECT_FLOAT_EQ(FMath::UnwindDegrees(-90.f), -90.f);
	// At this size neighbouring floats lie far more than 360 apart, so subtracting 360 changes
	// nothing and repeated subtraction would never end.
	EXPECT_TRUE(FMath::IsFinite(FMath::UnwindDegrees(1e30f))); // must not loop for ever
	EXPECT_NEAR(FMath::UnwindRadians(3.f * PI), PI, 1e-5f);
	// The plain difference is 10 - 350 = -340, which unwinds to the short way round, 20.
	EXPECT_FLOAT_EQ(FMath::FindDeltaAngleDegrees(350.f, 10.f), 20.f);
	EXPECT_FLOAT_EQ(FMath::ClampAngle(100.f, -45.f, 45.f), 45.f);
	EXPECT_FLOAT_EQ(FMath::ClampAngle(-100.f, -45.f, 45.f), -45.f);
	// The angle is brought into range before it is compared, so 370 counts as 10 and lies inside
	// the limits.
	EXPECT_FLOAT_EQ(FMath::ClampAngle(370.f, -45.f, 45.f), 10.f);

	// The step is a share of the remaining distance, 10 * (0.1 * 5) = 5. A speed of 0 means a jump
	// to the target, not standing still.
	EXPECT_FLOAT_EQ(FMath::FInterpTo(0.f, 10.f, 0.1f, 5.f), 5.f);
	EXPECT_FLOAT_EQ(FMath::FInterpTo(0.f, 10.f, 1.f, 0.f), 10.f);
	// Here the step is a fixed rate instead: 4 units per second for 0.5 seconds moves 2, whatever
	// the distance.
	EXPECT_FLOAT_EQ(FMath::FInterpConstantTo(0.f, 10.f, 0.5f, 4.f), 2.f);
}

TEST(MathTests, NumericLimits)
{
	EXPECT_EQ(TNumericLimits<int32>::Max(), INT_MAX);
	EXPECT_EQ(TNumericLimits<int32>::Min(), INT_MIN);
	EXPECT_EQ(TNumericLimits<int32>::Lowest(), INT_MIN);
	EXPECT_EQ(TNumericLimits<uint8>::Max(), 255);
	// As in the C library, Min of a floating type is the smallest positive normal value. Code
	// looking for the most negative number must use Lowest; for integers the two are the same.
	EXPECT_EQ(TNumericLimits<float>::Min(), FLT_MIN);
	EXPECT_EQ(TNumericLimits<float>::Lowest(), -FLT_MAX);
	// The limits must also resolve for a const-qualified type.
	EXPECT_EQ(TNumericLimits<const int64>::Max(), MAX_int64);
	EXPECT_EQ(MIN_int32, INT_MIN);
}

TEST_F(MathTestsRandom, DefaultSourceIsTheCLibraryRand)
{
	// A null source stands for the C library generator.
	EXPECT_EQ(FMath::GetRandSource(), nullptr);
	FMath::RandInit(1234);
	int32 Expected[8];
	// The engine draws are collected first and compared after reseeding. Both sides advance the
	// same C library state, so drawing alternately would make each skip values.
	for (int32& Value : Expected) { Value = FMath::Rand(); }
	std::srand(1234);
	for (int32 Value : Expected) { EXPECT_EQ(Value, std::rand()); }
}

TEST_F(MathTestsRandom, SeedingRepeatsTheSequence)
{
	TArray<int32> First, Second;
	FMath::RandInit(99);
	for (int32 i = 0; i < 20; ++i) { First.Add(FMath::RandRange(0, 1000)); }
	FMath::RandInit(99);
	for (int32 i = 0; i < 20; ++i) { Second.Add(FMath::RandRange(0, 1000)); }
	EXPECT_EQ(First, Second);

	FMath::SRandInit(5);
	const float A = FMath::SRand();
	const float B = FMath::SRand();
	FMath::SRandInit(5);
	EXPECT_EQ(FMath::SRand(), A);
	EXPECT_EQ(FMath::SRand(), B);
	// SRand stays strictly below 1, unlike FRand, which does return 1 for the highest raw draw.
	// Code that scales SRand by a count therefore relies on this bound.
	for (int32 i = 0; i < 1000; ++i)
	{
		const float V = FMath::SRand();
		ASSERT_GE(V, 0.f);
		ASSERT_LT(V, 1.f);
	}
}

TEST_F(MathTestsRandom, RandRangeIsInclusiveAtBothEnds)
{
	FMath::RandInit(42);
	bool bSawMin = false, bSawMax = false;
	// With five possible values, 2000 draws make missing an end practically impossible, at odds of
	// about 0.8 to the power 2000.
	for (int32 i = 0; i < 2000; ++i)
	{
		const int32 V = FMath::RandRange(3, 7);
		ASSERT_GE(V, 3);
		ASSERT_LE(V, 7);
		bSawMin |= V == 3;
		bSawMax |= V == 7;
	}
	EXPECT_TRUE(bSawMin);
	EXPECT_TRUE(bSawMax);

	// The extreme raw draws reach exactly the two ends.
	FScriptedRandomSource Lowest({0});
	FMath::SetRandSource(&Lowest);
	EXPECT_EQ(FMath::RandRange(3, 7), 3);
	EXPECT_EQ(FMath::FRand(), 0.f);
	FScriptedRandomSource Highest({0x00FFFFFF});
	FMath::SetRandSource(&Highest);
	// The highest draw makes the fraction exactly 1, so trunc(5 * 1) = 5 is one past the last
	// offset. Limiting it to 4 gives 3 + 4 = 7.
	EXPECT_EQ(FMath::RandRange(3, 7), 7);
	EXPECT_EQ(FMath::FRand(), 1.f);
	// This range holds 2^32 values, a count that does not fit in 32 bits, so the width must be
	// computed in a wider type.
	EXPECT_EQ(FMath::RandRange(INT_MIN, INT_MAX), INT_MAX);
	EXPECT_EQ(FMath::RandRange(-5, -5), -5);
	// A reversed range returns its first argument, and a count of 0 returns 0, so neither case
	// divides or indexes by an empty range.
	EXPECT_EQ(FMath::RandRange(5, 1), 5);
	EXPECT_EQ(FMath::RandHelper(0), 0);
}

TEST_F(MathTestsRandom, DrawsUseTheLow24BitsOfTheSource)
{
	// v = (r & 0xFFFFFF) / 16777215 and index = min(trunc(n * v), n - 1).
	struct FCase { int32 Raw; int32 N; int32 Index; };
	// Raw values sit around the steps of the formula. 0x00199999 is 1677721, and ten times its
	// fraction is just under 1, giving 0; the next raw value lands just over and gives 1.
	// 0x7F000001 keeps only its low bits, 1, so the top byte has no effect. 0x00555555 is exactly
	// a third of 16777215.
	const FCase Cases[] = {
		{0x00800000, 10, 5}, {0x7F000001, 10, 0}, {0x00FFFFFF, 10, 9}, {0x00FFFFFE, 10, 9}, {0x00199999, 10, 0}, {0x0019999A, 10, 1}, {0x00555555, 3, 1},
	};
	for (const FCase& C : Cases)
	{
		// A one-value list repeats, so the two calls below see the same raw draw.
		FScriptedRandomSource Source({C.Raw});
		FMath::SetRandSource(&Source);
		EXPECT_EQ(FMath::RandRange(0, C.N - 1), C.Index) << std::hex << C.Raw;
		EXPECT_EQ(FMath::RandHelper(C.N), C.Index) << std::hex << C.Raw;
	}
	FScriptedRandomSource Bools({0, 0x00FFFFFF});
	FMath::SetRandSource(&Bools);
	EXPECT_FALSE(FMath::RandBool());
	EXPECT_TRUE(FMath::RandBool());
	FScriptedRandomSource Half({0x00800000});
	FMath::SetRandSource(&Half);
	// The raw value is slightly more than half of 16777215, so the result is near 0 but not
	// exactly 0.
	EXPECT_NEAR(FMath::FRandRange(-10.f, 10.f), 0.f, 1e-5f);
}

TEST_F(MathTestsRandom, SourceIsReplaceableAndRestorable)
{
	FScriptedRandomSource Outer({11, 12, 13});
	// SetRandSource returns the source it replaces, which lets callers nest overrides and put the
	// earlier one back.
	EXPECT_EQ(FMath::SetRandSource(&Outer), nullptr);
	EXPECT_EQ(FMath::Rand(), 11);

	FScriptedRandomSource Inner({77});
	IRandomSource* Previous = FMath::SetRandSource(&Inner);
	EXPECT_EQ(Previous, &Outer);
	EXPECT_EQ(FMath::Rand(), 77);
	FMath::SetRandSource(Previous);
	// Outer resumes at its second value, showing that the draw made through Inner did not advance
	// it.
	EXPECT_EQ(FMath::Rand(), 12);

	FMath::ResetRandSource();
	EXPECT_EQ(FMath::GetRandSource(), nullptr);
	std::srand(5);
	const int32 Expected = std::rand();
	FMath::RandInit(5);
	EXPECT_EQ(FMath::Rand(), Expected);
	// Only the draws of 11 and 12 reached Outer; nothing after the reset did.
	EXPECT_EQ(Outer.Index, 2);
}

TEST_F(MathTestsRandom, VRandGivesUnitVectorsEvenFromADegenerateSource)
{
	FMath::RandInit(3);
	for (int32 i = 0; i < 100; ++i) { EXPECT_NEAR(FMath::VRand().Size(), 1.f, 1e-4f); }
	// Every draw 0 gives (-1,-1,-1), which the rejection loop never accepts: it must still end.
	FScriptedRandomSource Stuck({0});
	FMath::SetRandSource(&Stuck);
	// (-1,-1,-1) has squared length 3, outside the unit sphere. Checking the length shows that the
	// way out of the loop still yields a unit vector.
	EXPECT_NEAR(FMath::VRand().Size(), 1.f, 1e-4f);
}

TEST(MathTests, VectorBasics)
{
	const FVector V(3.f, 4.f, 12.f);
	EXPECT_FLOAT_EQ(V.Size(), 13.f);
	EXPECT_FLOAT_EQ(V.SizeSquared(), 169.f);
	EXPECT_FLOAT_EQ(V.Size2D(), 5.f);
	EXPECT_TRUE(V.GetSafeNormal().Equals(FVector(3.f / 13.f, 4.f / 13.f, 12.f / 13.f)));
	// The 2D form drops Z before dividing, so the length used is 5 rather than 13.
	EXPECT_TRUE(V.GetSafeNormal2D().Equals(FVector(0.6f, 0.8f, 0.f)));
	// A vector with no length has no direction. GetSafeNormal answers with zero, and Normalize
	// reports false, instead of dividing by zero.
	EXPECT_EQ(FVector::ZeroVector.GetSafeNormal(), FVector::ZeroVector);
	FVector Zero(0.f);
	EXPECT_FALSE(Zero.Normalize());
	FVector W(0.f, 0.f, -2.f);
	EXPECT_TRUE(W.Normalize());
	EXPECT_EQ(W, FVector::DownVector);

	// The engine's frame: X forward, Y right, Z up, and X ^ Y = Z.
	EXPECT_EQ(FVector::ForwardVector ^ FVector::RightVector, FVector::UpVector);
	EXPECT_EQ(FVector::CrossProduct(FVector::UpVector, FVector::ForwardVector), FVector::RightVector);
	// The | operator is the dot product, here 4 - 10 + 18 = 12, and ^ is the cross product.
	EXPECT_FLOAT_EQ(FVector(1.f, 2.f, 3.f) | FVector(4.f, -5.f, 6.f), 12.f);
	EXPECT_FLOAT_EQ(FVector::DotProduct(FVector::ForwardVector, FVector::UpVector), 0.f);
	EXPECT_FLOAT_EQ(FVector::Dist(FVector(1.f, 1.f, 1.f), FVector(4.f, 5.f, 1.f)), 5.f);
	EXPECT_FLOAT_EQ(FVector::DistSquared(FVector(1.f, 1.f, 1.f), FVector(4.f, 5.f, 1.f)), 25.f);
	EXPECT_FLOAT_EQ(FVector::Dist2D(FVector(0.f, 0.f, 0.f), FVector(3.f, 4.f, 100.f)), 5.f);

	EXPECT_EQ(FVector(1.f, 2.f, 3.f) + FVector(1.f), FVector(2.f, 3.f, 4.f));
	EXPECT_EQ(FVector(1.f, 2.f, 3.f) * 2.f, 2.f * FVector(1.f, 2.f, 3.f));
	EXPECT_EQ(-FVector(1.f, -2.f, 3.f), FVector(-1.f, 2.f, -3.f));
	EXPECT_EQ(FVector(2.f, 4.f, 8.f) / 2.f, FVector(1.f, 2.f, 4.f));
	// IsNearlyZero allows a tolerance while IsZero is exact, so a component of 1e-5 passes the
	// first and fails the second.
	EXPECT_TRUE(FVector(1e-5f, 0.f, -1e-5f).IsNearlyZero());
	EXPECT_FALSE(FVector(1e-5f, 0.f, 0.f).IsZero());
	EXPECT_TRUE(FVector(1.f, 2.f, 3.f).Equals(FVector(1.00001f, 2.f, 3.f)));
	EXPECT_FALSE(FVector(1.f, 2.f, 3.f).Equals(FVector(1.01f, 2.f, 3.f)));
	EXPECT_EQ(FVector(1.f, 2.f, 3.f)[2], 3.f);
	// The angle is in degrees, and a positive turn about up takes forward to right.
	EXPECT_TRUE(FVector::ForwardVector.RotateAngleAxis(90.f, FVector::UpVector).Equals(FVector::RightVector));
	EXPECT_TRUE(FMath::Lerp(FVector(0.f), FVector(10.f, 20.f, 30.f), 0.5f).Equals(FVector(5.f, 10.f, 15.f)));
}

TEST(MathTests, VectorTextRoundTrip)
{
	// Vector text keeps three decimals, so 1234.5678 becomes 1234.568. Only values that fit in
	// three decimals survive a round trip exactly, as those below do.
	EXPECT_EQ(U8(FVector(1.f, -2.5f, 1234.5678f).ToString()), "X=1.000 Y=-2.500 Z=1234.568");
	EXPECT_EQ(U8(FVector2D(0.25f, -3.f).ToString()), "X=0.250 Y=-3.000");
	EXPECT_EQ(U8(FIntPoint(7, -3).ToString()), "X=7 Y=-3");
	EXPECT_EQ(U8(FVector4(1.f, 2.f, 3.f, 4.f).ToString()), "X=1.000 Y=2.000 Z=3.000 W=4.000");

	FVector V;
	EXPECT_TRUE(V.InitFromString(FVector(1.5f, -2.f, 3.25f).ToString()));
	EXPECT_EQ(V, FVector(1.5f, -2.f, 3.25f));
	// Parsing looks components up by key: order, letter case, brackets and spacing do not matter.
	EXPECT_TRUE(V.InitFromString(TEXT("(z=3 , y=2, x=1)")));
	EXPECT_EQ(V, FVector(1.f, 2.f, 3.f));

	// Each entry breaks one rule: missing keys, text or nothing where a number belongs, or a key
	// that is only the tail of a longer word, as in AX.
	const TCHAR* const Bad[] = {TEXT(""), TEXT("X=1 Y=2"), TEXT("X=abc Y=1 Z=2"), TEXT("X= Y=1 Z=2"), TEXT("AX=1 Y=2 Z=3"), TEXT("1 2 3")};
	for (const TCHAR* Text : Bad)
	{
		// Starting from 9s exposes a partial write. The parser must read every component before it
		// stores one.
		FVector Kept(9.f, 9.f, 9.f);
		EXPECT_FALSE(Kept.InitFromString(Text)) << U8(Text);
		EXPECT_EQ(Kept, FVector(9.f, 9.f, 9.f)) << U8(Text);
	}

	FVector2D V2;
	EXPECT_TRUE(V2.InitFromString(TEXT("X=0.250 Y=-3.000")));
	EXPECT_EQ(V2, FVector2D(0.25f, -3.f));
	EXPECT_FALSE(V2.InitFromString(TEXT("X=1")));
	FIntPoint P;
	EXPECT_TRUE(P.InitFromString(TEXT("X=7 Y=-3")));
	EXPECT_EQ(P, FIntPoint(7, -3));
	// The number is well formed but beyond int32, so it is rejected rather than wrapped or
	// limited.
	EXPECT_FALSE(P.InitFromString(TEXT("X=7 Y=99999999999")));
	FVector4 V4;
	// W may be left out of FVector4 text and then becomes 1, whereas quaternion text must contain
	// it.
	EXPECT_TRUE(V4.InitFromString(TEXT("X=1 Y=2 Z=3")));
	EXPECT_EQ(V4, FVector4(1.f, 2.f, 3.f, 1.f));
}

TEST(MathTests, SmallVectorTypes)
{
	const FVector2D A(3.f, 4.f);
	EXPECT_FLOAT_EQ(A.Size(), 5.f);
	EXPECT_TRUE(A.GetSafeNormal().Equals(FVector2D(0.6f, 0.8f)));
	EXPECT_EQ(FVector2D::ZeroVector.GetSafeNormal(), FVector2D::ZeroVector);
	EXPECT_EQ(FVector2D::UnitVector, FVector2D(1.f, 1.f));
	EXPECT_EQ(A + FVector2D(1.f, 1.f), FVector2D(4.f, 5.f));
	EXPECT_EQ(A * FVector2D(2.f, 0.5f), FVector2D(6.f, 2.f));
	// In 2D the cross product is a single number, 3 * 0 - 4 * 1 = -4.
	EXPECT_FLOAT_EQ(A ^ FVector2D(1.f, 0.f), -4.f);
	EXPECT_FLOAT_EQ(FVector2D::Distance(FVector2D(0.f, 0.f), A), 5.f);
	// Conversion to whole numbers rounds halves upwards like RoundToInt, so -2.5 becomes -2.
	EXPECT_EQ(FVector2D(2.6f, -2.5f).IntPoint(), FIntPoint(3, -2));
	EXPECT_EQ(FVector2D(FIntPoint(2, 3)), FVector2D(2.f, 3.f));
	EXPECT_EQ(FVector2D(FVector(1.f, 2.f, 3.f)), FVector2D(1.f, 2.f));

	EXPECT_EQ(FIntPoint(1, 2) + FIntPoint(3, 4), FIntPoint(4, 6));
	EXPECT_EQ(FIntPoint(6, 8) / 2, FIntPoint(3, 4));
	EXPECT_EQ(FIntPoint::NoneValue, FIntPoint(INDEX_NONE, INDEX_NONE));
	EXPECT_EQ(FIntPoint::DivideAndRoundUp(FIntPoint(10, 9), 3), FIntPoint(4, 3));
	EXPECT_EQ(FIntPoint(3, 4).Size(), 5);

	const FVector4 V4(FVector(1.f, 2.f, 3.f), 0.f);
	EXPECT_EQ(V4.W, 0.f);
	EXPECT_EQ(FVector(V4), FVector(1.f, 2.f, 3.f));
	// Dot3 leaves W out; Dot4 includes it, but here that adds only 0 * 5.
	EXPECT_FLOAT_EQ(Dot3(V4, FVector4(1.f, 1.f, 1.f, 5.f)), 6.f);
	EXPECT_FLOAT_EQ(Dot4(V4, FVector4(1.f, 1.f, 1.f, 5.f)), 6.f);
}

TEST(MathTests, EqualValuesHashEqually)
{
	// 0 and -0 compare equal yet differ in their bits. Hashing raw bits would put equal keys in
	// different buckets, and the Find at the end of this test would miss.
	EXPECT_EQ(GetTypeHash(FVector(0.f, -0.f, 1.f)), GetTypeHash(FVector(-0.f, 0.f, 1.f)));
	EXPECT_NE(GetTypeHash(FVector(1.f, 2.f, 3.f)), GetTypeHash(FVector(3.f, 2.f, 1.f)));
	TMap<FIntPoint, int32> Cells;
	Cells.Add(FIntPoint(1, 2), 12);
	Cells.Add(FIntPoint(2, 1), 21);
	// Adding an existing key replaces its value, so the map still has two entries.
	Cells.Add(FIntPoint(1, 2), 99);
	EXPECT_EQ(Cells.Num(), 2);
	EXPECT_EQ(Cells[FIntPoint(1, 2)], 99);
	TMap<FVector, int32> Points;
	Points.Add(FVector(0.f, 0.f, 1.f), 1);
	EXPECT_NE(Points.Find(FVector(-0.f, 0.f, 1.f)), nullptr);
}

TEST(MathTests, RotatorAxesAndNormalisation)
{
	EXPECT_TRUE(FRotator(0.f, 0.f, 0.f).Vector().Equals(FVector::ForwardVector));
	EXPECT_TRUE(FRotator(0.f, 90.f, 0.f).Vector().Equals(FVector::RightVector));
	EXPECT_TRUE(FRotator(90.f, 0.f, 0.f).Vector().Equals(FVector::UpVector));
	EXPECT_TRUE(FRotator(0.f, 45.f, 0.f).Vector().Equals(FVector(0.70710678f, 0.70710678f, 0.f)));
	EXPECT_TRUE(FVector(0.f, 5.f, 0.f).Rotation().Equals(FRotator(0.f, 90.f, 0.f)));
	// Pitch is the angle above the horizontal plane and yaw the angle within it. Length does not
	// matter, and roll cannot be told from a direction, so it comes back as 0.
	EXPECT_TRUE(FVector(1.f, 0.f, 1.f).Rotation().Equals(FRotator(45.f, 0.f, 0.f)));
	EXPECT_TRUE(FVector(-1.f, -1.f, 0.f).Rotation().Equals(FRotator(0.f, -135.f, 0.f)));
	for (const FVector& V : SampleVectors)
	{
		EXPECT_TRUE(V.Rotation().Vector().Equals(V.GetSafeNormal(), 1e-5f)) << Describe(V);
	}

	// Clamp maps each angle into 0 up to but excluding 360, so -190 becomes 170. GetNormalized
	// maps above -180 up to and including 180, so -180 becomes 180.
	EXPECT_EQ(FRotator(370.f, -190.f, 180.f).Clamp(), FRotator(10.f, 170.f, 180.f));
	EXPECT_EQ(FRotator(370.f, -190.f, -180.f).GetNormalized(), FRotator(10.f, 170.f, 180.f));
	// Adding 360 to -1e-8 rounds to exactly 360 in float, which is outside the range, so it has to
	// come out as 0.
	EXPECT_EQ(FRotator(-1e-8f, 0.f, 0.f).Clamp().Pitch, 0.f);
	EXPECT_FLOAT_EQ(FRotator::NormalizeAxis(270.f), -90.f);
	EXPECT_FLOAT_EQ(FRotator::ClampAxis(-90.f), 270.f);
	EXPECT_TRUE(FRotator(0.f, 0.f, 0.f).Equals(FRotator(360.f, -360.f, 720.f)));
	// Equality is measured around the circle: these two pitches are nearly 360 apart as numbers
	// but almost the same angle.
	EXPECT_TRUE(FRotator(179.99999f, 0.f, 0.f).Equals(FRotator(-180.f, 0.f, 0.f), 1e-3f));
	EXPECT_FALSE(FRotator(0.f, 10.f, 0.f).Equals(FRotator(0.f, 11.f, 0.f)));
	EXPECT_TRUE(FRotator(360.f, 0.f, -720.f).IsNearlyZero());
	EXPECT_TRUE(FRotator(360.f, 0.f, -720.f).IsZero());
	EXPECT_EQ(FRotator(1.f, 2.f, 3.f) + FRotator(1.f, 1.f, 1.f), FRotator(2.f, 3.f, 4.f));
	EXPECT_EQ(FRotator(1.f, 2.f, 3.f) * 2.f, FRotator(2.f, 4.f, 6.f));
	EXPECT_EQ(FRotator::MakeFromEuler(FRotator(1.f, 2.f, 3.f).Euler()), FRotator(1.f, 2.f, 3.f));

	EXPECT_EQ(U8(FRotator(10.f, -20.5f, 30.f).ToString()), "P=10.000000 Y=-20.500000 R=30.000000");
	FRotator R;
	EXPECT_TRUE(R.InitFromString(TEXT("P=10.000000 Y=-20.500000 R=30.000000")));
	EXPECT_EQ(R, FRotator(10.f, -20.5f, 30.f));
	EXPECT_FALSE(R.InitFromString(TEXT("P=1 Y=2")));
	EXPECT_EQ(R, FRotator(10.f, -20.5f, 30.f));
}

TEST(MathTests, RotatorQuatRoundTrip)
{
	for (const FRotator& R : SampleRotators)
	{
		const FQuat Q = R.Quaternion();
		EXPECT_NEAR(Q.Size(), 1.f, 1e-5f);
		const FRotator Back = Q.Rotator();
		EXPECT_TRUE(Back.Equals(R, 1e-3f)) << U8(R.ToString()) << " came back as " << U8(Back.ToString());
		EXPECT_TRUE(Back.Quaternion().Equals(Q, 1e-5f));
		// Zero tolerance: the converting constructors must give the same values as the named
		// methods, not merely close ones.
		EXPECT_TRUE(FQuat(R).Equals(Q, 0.f));
		EXPECT_TRUE(FRotator(Q).Equals(Back, 0.f));
		EXPECT_TRUE(Q.GetForwardVector().Equals(R.Vector(), 1e-5f)) << U8(R.ToString());
	}
}

TEST(MathTests, QuatMatchesTheRotationMatrix)
{
	for (const FRotator& R : SampleRotators)
	{
		// One rotation is applied as a quaternion, a matrix and a rotator. All three must agree,
		// and both inverse forms must return the starting vector.
		const FQuat Q = R.Quaternion();
		const FRotationMatrix M(R);
		for (const FVector& V : SampleVectors)
		{
			const FVector ByQuat = Q.RotateVector(V);
			EXPECT_TRUE(ByQuat.Equals(FVector(M.TransformVector(V)), 1e-4f)) << U8(R.ToString()) << " " << Describe(V);
			EXPECT_TRUE(ByQuat.Equals(R.RotateVector(V), 1e-4f));
			EXPECT_TRUE(Q.UnrotateVector(ByQuat).Equals(V, 1e-4f));
			EXPECT_TRUE(R.UnrotateVector(ByQuat).Equals(V, 1e-4f));
		}
		// Matrix to quaternion covers every branch of the conversion across these samples.
		EXPECT_TRUE(FQuat(M).Equals(Q, 1e-5f)) << U8(R.ToString());
		EXPECT_TRUE(M.Rotator().Equals(R, 1e-3f)) << U8(R.ToString());
		EXPECT_TRUE(FMatrix(FQuatRotationMatrix(Q)).Equals(M, 1e-5f));
	}
	// Roll, pitch and yaw are the engine's: positive pitch lifts the nose, positive roll drops the right side.
	EXPECT_TRUE(FRotator(0.f, 0.f, 90.f).RotateVector(FVector::RightVector).Equals(FVector::DownVector, 1e-5f));
	EXPECT_TRUE(FRotator(30.f, 0.f, 0.f).RotateVector(FVector::ForwardVector).Equals(FVector(0.8660254f, 0.f, 0.5f), 1e-5f));
}

TEST(MathTests, PitchAtTheSingularityKeepsTheOrientation)
{
	// At these pitches yaw and roll turn about the same line, so only their combination is
	// determined. Comparing the angles one by one, as the round-trip test does, would fail for
	// correct results.
	const FRotator Rotators[] = {FRotator(90.f, 30.f, 0.f), FRotator(-90.f, 0.f, 45.f), FRotator(90.f, -120.f, 60.f), FRotator(-90.f, 170.f, -20.f)};
	for (const FRotator& R : Rotators)
	{
		const FRotator Back = R.Quaternion().Rotator();
		// Pitch itself stays well defined at the pole and must come back almost to the last bit,
		// much tighter than the 1e-3 degrees allowed elsewhere.
		EXPECT_FLOAT_EQ(Back.Pitch, R.Pitch);
		// Yaw and roll trade off at +-90 pitch; the rotation itself must survive.
		EXPECT_TRUE(Back.Quaternion().Equals(R.Quaternion(), 1e-4f)) << U8(R.ToString()) << " came back as " << U8(Back.ToString());
	}
}

TEST(MathTests, QuatOperations)
{
	// The axis-angle constructor takes radians, unlike rotators, which use degrees.
	const FQuat YawRight(FVector::UpVector, HALF_PI);
	EXPECT_TRUE(YawRight.RotateVector(FVector::ForwardVector).Equals(FVector::RightVector, 1e-6f));
	EXPECT_TRUE(YawRight.Rotator().Equals(FRotator(0.f, 90.f, 0.f), 1e-4f));
	EXPECT_TRUE(YawRight.Equals(FRotator(0.f, 90.f, 0.f).Quaternion(), 1e-6f));
	// Negating all four components describes the same rotation, so Equals must accept either sign.
	EXPECT_TRUE(FQuat(-YawRight.X, -YawRight.Y, -YawRight.Z, -YawRight.W).Equals(YawRight));
	EXPECT_NEAR(YawRight.GetAngle(), HALF_PI, 1e-6f);
	EXPECT_TRUE(YawRight.GetRotationAxis().Equals(FVector::UpVector, 1e-6f));
	EXPECT_TRUE(FQuat::Identity.IsIdentity());
	EXPECT_TRUE(FQuat().IsIdentity());

	// A * B applies B first.
	const FQuat A = FRotator(20.f, 0.f, 0.f).Quaternion();
	const FQuat B = FRotator(0.f, 70.f, 10.f).Quaternion();
	for (const FVector& V : SampleVectors)
	{
		EXPECT_TRUE((A * B).RotateVector(V).Equals(A.RotateVector(B.RotateVector(V)), 1e-4f));
		EXPECT_TRUE((A * B).RotateVector(V).Equals((A * B) * V, 0.f));
	}
	EXPECT_TRUE((A.Inverse() * A).IsIdentity(1e-6f));
	// An arc cosine near 1 magnifies rounding: an error of 6e-8 in its argument is already about
	// 3.5e-4 radians. The tolerance leaves room for that.
	EXPECT_NEAR(A.AngularDistance(A), 0.f, 1e-3f);
	EXPECT_NEAR(FQuat::Identity.AngularDistance(YawRight), HALF_PI, 1e-4f);

	EXPECT_TRUE(FQuat::FindBetweenNormals(FVector::ForwardVector, FVector::UpVector).RotateVector(FVector::ForwardVector).Equals(FVector::UpVector, 1e-6f));
	// FindBetween takes vectors of any length, while FindBetweenNormals expects unit length.
	EXPECT_TRUE(FQuat::FindBetween(FVector(2.f, 0.f, 0.f), FVector(0.f, -3.f, 0.f)).RotateVector(FVector::ForwardVector).Equals(FVector::LeftVector, 1e-6f));
	// Opposite directions have a zero cross product and thus no unique axis. Any perpendicular
	// axis is correct, so only the rotated vector is checked.
	EXPECT_TRUE(FQuat::FindBetweenNormals(FVector::ForwardVector, FVector::BackwardVector).RotateVector(FVector::ForwardVector).Equals(FVector::BackwardVector, 1e-6f));

	const FQuat Half = FQuat::Slerp(FQuat::Identity, YawRight, 0.5f);
	EXPECT_TRUE(Half.Rotator().Equals(FRotator(0.f, 45.f, 0.f), 1e-3f));
	EXPECT_TRUE(FQuat::Slerp(FQuat::Identity, YawRight, 1.f).Equals(YawRight, 1e-5f));

	FQuat Zero(ForceInit);
	Zero.Normalize();
	EXPECT_EQ(Zero, FQuat::Identity);

	FQuat Parsed(ForceInit);
	EXPECT_TRUE(Parsed.InitFromString(YawRight.ToString()));
	// This tight tolerance means quaternion text must carry more digits than the three decimals of
	// vectors.
	EXPECT_TRUE(Parsed.Equals(YawRight, 1e-7f));
	EXPECT_FALSE(Parsed.InitFromString(TEXT("X=0 Y=0 Z=0")));
}

TEST(MathTests, MatrixProductsAndInverse)
{
	const FMatrix M = FScaleRotationTranslationMatrix(FVector(2.f, 3.f, 0.5f), FRotator(10.f, 40.f, -30.f), FVector(5.f, -6.f, 7.f));
	EXPECT_TRUE((M * FMatrix::Identity).Equals(M, 0.f));
	EXPECT_TRUE((M * M.Inverse()).Equals(FMatrix::Identity, 1e-5f));
	EXPECT_TRUE((M.Inverse() * M).Equals(FMatrix::Identity, 1e-5f));
	// The determinant is the product of the scales, 2 * 3 * 0.5 = 3, since rotation contributes 1
	// and translation nothing.
	EXPECT_NEAR(M.Determinant(), 3.f, 1e-4f);
	EXPECT_TRUE(M.GetScaleVector().Equals(FVector(2.f, 3.f, 0.5f), 1e-5f));
	EXPECT_TRUE(M.GetOrigin().Equals(FVector(5.f, -6.f, 7.f)));
	EXPECT_TRUE(M.GetTransposed().GetTransposed().Equals(M, 0.f));
	EXPECT_TRUE(M.InverseTransformPosition(FVector(M.TransformPosition(FVector(1.f, 2.f, 3.f)))).Equals(FVector(1.f, 2.f, 3.f), 1e-4f));

	// A * B applies A first: translate, then scale.
	const FMatrix TranslateThenScale = FTranslationMatrix(FVector(1.f, 0.f, 0.f)) * FScaleMatrix(2.f);
	// (1,1,1) moves to (2,1,1) and then doubles to (4,2,2). The opposite order would give (3,2,2).
	// TransformVector ignores the translation and gives (2,2,2).
	EXPECT_TRUE(FVector(TranslateThenScale.TransformPosition(FVector(1.f, 1.f, 1.f))).Equals(FVector(4.f, 2.f, 2.f)));
	EXPECT_TRUE(FVector(TranslateThenScale.TransformVector(FVector(1.f, 1.f, 1.f))).Equals(FVector(2.f, 2.f, 2.f)));
	EXPECT_EQ(TranslateThenScale.TransformPosition(FVector(1.f, 1.f, 1.f)).W, 1.f);

	// A singular matrix inverts to the identity instead of to infinities.
	EXPECT_TRUE(FMatrix(ForceInit).Inverse().Equals(FMatrix::Identity, 0.f));
	EXPECT_TRUE(FScaleMatrix(FVector(1.f, 0.f, 1.f)).Inverse().Equals(FMatrix::Identity, 0.f));

	// The input has length 2, so the axis must be normalized. A rotation determinant of 1 shows
	// that the other two axes are unit length, perpendicular and not mirrored.
	const FMatrix FromX = FRotationMatrix::MakeFromX(FVector(0.f, 2.f, 0.f));
	EXPECT_TRUE(FromX.GetUnitAxis(EAxis::X).Equals(FVector::RightVector));
	EXPECT_NEAR(FromX.RotDeterminant(), 1.f, 1e-5f);
	// World up is a special case here: it is parallel to the requested axis and cannot serve as
	// the second reference direction.
	EXPECT_NEAR(FRotationMatrix::MakeFromZ(FVector::UpVector).RotDeterminant(), 1.f, 1e-5f);
}

TEST(MathTests, TransformApplyAndInverse)
{
	// Traced for (1,0,0): scaling gives (2,0,0), the yaw turns it to (0,2,0), and the translation
	// gives (10,2,0).
	const FTransform T(FRotator(0.f, 90.f, 0.f), FVector(10.f, 0.f, 0.f), FVector(2.f, 2.f, 2.f));
	// Scale, then rotate, then translate.
	EXPECT_TRUE(T.TransformPosition(FVector(1.f, 0.f, 0.f)).Equals(FVector(10.f, 2.f, 0.f), 1e-5f));
	EXPECT_TRUE(T.TransformVector(FVector(1.f, 0.f, 0.f)).Equals(FVector(0.f, 2.f, 0.f), 1e-5f));
	EXPECT_TRUE(T.TransformVectorNoScale(FVector(1.f, 0.f, 0.f)).Equals(FVector(0.f, 1.f, 0.f), 1e-5f));
	EXPECT_TRUE(T.Rotator().Equals(FRotator(0.f, 90.f, 0.f), 1e-4f));
	EXPECT_EQ(T.GetLocation(), FVector(10.f, 0.f, 0.f));
	EXPECT_EQ(T.GetScale3D(), FVector(2.f, 2.f, 2.f));

	const FTransform NonUniform(FRotator(15.f, -60.f, 45.f), FVector(1.f, -2.f, 3.f), FVector(1.f, 2.f, 4.f));
	for (const FVector& V : SampleVectors)
	{
		// The inverse calls undo the steps in reverse order, which works for uneven scale as well.
		EXPECT_TRUE(NonUniform.InverseTransformPosition(NonUniform.TransformPosition(V)).Equals(V, 1e-4f)) << Describe(V);
		EXPECT_TRUE(NonUniform.InverseTransformVector(NonUniform.TransformVector(V)).Equals(V, 1e-4f)) << Describe(V);
		EXPECT_TRUE(FVector(NonUniform.ToMatrixWithScale().TransformPosition(V)).Equals(NonUniform.TransformPosition(V), 1e-4f));
		// This uses the evenly scaled T. Undoing an uneven scale after a rotation generally cannot
		// be written as one scale-rotate-translate transform.
		EXPECT_TRUE(T.Inverse().TransformPosition(T.TransformPosition(V)).Equals(V, 1e-4f));
	}
	// Scale along an axis that has no size cannot be undone, but must not give infinities.
	const FTransform Flat(FQuat::Identity, FVector(0.f), FVector(1.f, 0.f, 1.f));
	EXPECT_FALSE(Flat.InverseTransformPosition(FVector(1.f, 1.f, 1.f)).ContainsNaN());

	EXPECT_TRUE(FTransform(NonUniform.ToMatrixWithScale()).Equals(NonUniform, 1e-4f));
	// A mirroring matrix keeps the flip in the scale and a proper rotation.
	const FMatrix Mirror = FScaleMatrix(FVector(-1.f, 2.f, 1.f)) * FRotationTranslationMatrix(FRotator(0.f, 30.f, 0.f), FVector(1.f, 2.f, 3.f));
	const FTransform FromMirror(Mirror);
	EXPECT_TRUE(FromMirror.IsRotationNormalized());
	for (const FVector& V : SampleVectors)
	{
		// Points are compared instead of scale and rotation, because the flip may be carried by a
		// different axis with a matching rotation.
		EXPECT_TRUE(FromMirror.TransformPosition(V).Equals(FVector(Mirror.TransformPosition(V)), 1e-4f)) << Describe(V);
	}
	FTransform Mutable;
	EXPECT_TRUE(Mutable.Equals(FTransform::Identity, 0.f));
	Mutable.SetLocation(FVector(1.f, 2.f, 3.f));
	Mutable.SetRotation(FRotator(0.f, 45.f, 0.f).Quaternion());
	Mutable.SetScale3D(FVector(3.f));
	EXPECT_EQ(Mutable.GetTranslation(), FVector(1.f, 2.f, 3.f));
	EXPECT_TRUE(Mutable.GetRotation().Equals(FQuat(FVector::UpVector, PI / 4.f), 1e-6f));
	EXPECT_EQ(Mutable.GetScale3D(), FVector(3.f));
}

TEST(MathTests, TransformComposition)
{
	// Both scales are even, since composing uneven scales with rotations can produce shear, which
	// a transform cannot hold.
	const FTransform A(FRotator(10.f, 30.f, -20.f), FVector(1.f, 2.f, 3.f), FVector(2.f));
	const FTransform B(FRotator(-40.f, 100.f, 5.f), FVector(-7.f, 0.5f, 4.f), FVector(0.5f));
	const FTransform AB = A * B;
	for (const FVector& V : SampleVectors)
	{
		// A * B applies A first, then B.
		EXPECT_TRUE(AB.TransformPosition(V).Equals(B.TransformPosition(A.TransformPosition(V)), 1e-4f)) << Describe(V);
		EXPECT_TRUE(FVector((A.ToMatrixWithScale() * B.ToMatrixWithScale()).TransformPosition(V)).Equals(AB.TransformPosition(V), 1e-4f));
	}
	EXPECT_TRUE((A * A.Inverse()).Equals(FTransform::Identity, 1e-5f));
	// The relative transform is A expressed in the space of B, so applying B afterwards gives A
	// back.
	EXPECT_TRUE((A.GetRelativeTransform(B) * B).Equals(A, 1e-4f));
	EXPECT_TRUE((A * FTransform::Identity).Equals(A, 0.f));

	FTransform InPlace = A;
	InPlace *= B;
	EXPECT_TRUE(InPlace.Equals(AB, 0.f));
	// Multiply must finish reading both inputs before it writes the result. InPlace holds AB at
	// this point, so the answer is AB * AB.
	FTransform::Multiply(&InPlace, &InPlace, &InPlace); // output aliasing both inputs
	EXPECT_TRUE(InPlace.Equals(AB * AB, 1e-5f));
}

TEST(MathTests, TransformText)
{
	const FTransform T(FRotator(10.f, 20.f, 30.f), FVector(1.f, -2.f, 3.5f), FVector(1.f, 2.f, 3.f));
	FTransform Parsed;
	EXPECT_TRUE(Parsed.InitFromString(T.ToString()));
	EXPECT_TRUE(Parsed.Equals(T, 1e-4f));
	// The text has three groups split by bars: translation, rotation and scale.
	EXPECT_EQ(U8(FTransform(FVector(1.f, 2.f, 3.f)).ToString()), "1.000000,2.000000,3.000000|0.000000,0.000000,0.000000|1.000000,1.000000,1.000000");

	// Exactly three groups of exactly three numbers are accepted. The entries cover missing,
	// short, extra and empty groups, words, and a trailing comma.
	const TCHAR* const Bad[] = {TEXT(""), TEXT("1,2,3"), TEXT("1,2|3,4,5|6,7,8"), TEXT("1,2,3|4,5,6|7,8,9|10"), TEXT("a,b,c|0,0,0|1,1,1"),
		TEXT("1,2,3|4,5,6|7,8,9,"), TEXT("1,2,3||7,8,9"), TEXT("|||")};
	for (const TCHAR* Text : Bad)
	{
		FTransform Kept(FVector(9.f));
		EXPECT_FALSE(Kept.InitFromString(Text)) << U8(Text);
		EXPECT_TRUE(Kept.Equals(FTransform(FVector(9.f)), 0.f)) << U8(Text);
	}
}

TEST(MathTests, Margin)
{
	EXPECT_EQ(FMargin(), FMargin(0.f, 0.f, 0.f, 0.f));
	EXPECT_EQ(FMargin(4.f), FMargin(4.f, 4.f, 4.f, 4.f));
	// Two arguments mean horizontal then vertical, so 2 goes to left and right and 3 to top and
	// bottom.
	EXPECT_EQ(FMargin(2.f, 3.f), FMargin(2.f, 3.f, 2.f, 3.f));
	EXPECT_EQ(FMargin(FVector2D(5.f, 6.f)), FMargin(5.f, 6.f, 5.f, 6.f));
	const FMargin M(1.f, 2.f, 3.f, 4.f);
	EXPECT_EQ(M.Left, 1.f);
	EXPECT_EQ(M.Top, 2.f);
	EXPECT_EQ(M.Right, 3.f);
	EXPECT_EQ(M.Bottom, 4.f);
	EXPECT_EQ(M + FMargin(1.f), FMargin(2.f, 3.f, 4.f, 5.f));
	EXPECT_EQ(M - FMargin(1.f), FMargin(0.f, 1.f, 2.f, 3.f));
	EXPECT_EQ(M * 2.f, FMargin(2.f, 4.f, 6.f, 8.f));
	// Margin times margin works side by side: 1*1, 2*0, 3*2, 4*0.5.
	EXPECT_EQ(M * FMargin(1.f, 0.f, 2.f, 0.5f), FMargin(1.f, 0.f, 6.f, 2.f));
	EXPECT_NE(M, FMargin(1.f, 2.f, 3.f, 5.f));
	// The desired size is the space taken by opposite sides together: 1 + 3 = 4 wide and 2 + 4 = 6
	// high.
	EXPECT_EQ(M.GetDesiredSize(), FVector2D(4.f, 6.f));
	EXPECT_EQ(M.GetTopLeft(), FVector2D(1.f, 2.f));
}
