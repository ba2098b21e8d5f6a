#pragma once

// FMath: scalar maths, rounding, interpolation and random numbers, plus the engine's numeric constants.

#include <cmath>
#include <cstdlib>
#include <type_traits>

#include "CoreTypes.h"

struct FVector;
struct FVector2D;

#define UE_PI (3.1415926535897932f)
#define UE_SMALL_NUMBER (1.e-8f)
#define UE_KINDA_SMALL_NUMBER (1.e-4f)
#define UE_BIG_NUMBER (3.4e+38f)
#define UE_EULERS_NUMBER (2.71828182845904523536f)
#define UE_DOUBLE_PI (3.141592653589793238462643383279502884197169399)
#define UE_DELTA (0.00001f)

#define PI UE_PI
#define SMALL_NUMBER UE_SMALL_NUMBER
#define KINDA_SMALL_NUMBER UE_KINDA_SMALL_NUMBER
#define BIG_NUMBER UE_BIG_NUMBER
#define EULERS_NUMBER UE_EULERS_NUMBER
#define DOUBLE_PI UE_DOUBLE_PI
#define DELTA UE_DELTA
#define MAX_FLT (3.402823466e+38F)
#define INV_PI (0.31830988618f)
#define HALF_PI (1.57079632679f)
#define TWO_PI (6.28318530718f)
#define UE_INV_PI INV_PI
#define UE_HALF_PI HALF_PI
#define UE_TWO_PI TWO_PI
#define DOUBLE_SMALL_NUMBER (1.e-8)
#define DOUBLE_KINDA_SMALL_NUMBER (1.e-4)

// Tolerances the vector types use.
#define FLOAT_NORMAL_THRESH (0.0001f)
#define THRESH_POINT_ON_PLANE (0.10f)
#define THRESH_NORMALS_ARE_PARALLEL (0.999845f)
#define THRESH_NORMALS_ARE_ORTHOGONAL (0.017455f)
#define THRESH_VECTOR_NORMALIZED (0.01f)
#define THRESH_QUAT_NORMALIZED (0.01f)

// Gives the random draws: returns a value in [0, RAND_MAX], as the C library's rand() does.
class IRandomSource
{
public:
	virtual ~IRandomSource() = default;
	virtual int32 Next() = 0;
};

struct FMath
{
	// Absolute, sign, min, max, clamp.
	template <class T>
	static constexpr FORCEINLINE T Abs(const T A) { return (A >= T(0)) ? A : -A; }
	template <class T>
	static constexpr FORCEINLINE T Sign(const T A) { return (A > T(0)) ? T(1) : ((A < T(0)) ? T(-1) : T(0)); }
	template <class T>
	static constexpr FORCEINLINE T Max(const T A, const T B) { return (A >= B) ? A : B; }
	template <class T>
	static constexpr FORCEINLINE T Min(const T A, const T B) { return (A <= B) ? A : B; }
	template <class T>
	static constexpr FORCEINLINE T Max3(const T A, const T B, const T C) { return Max(Max(A, B), C); }
	template <class T>
	static constexpr FORCEINLINE T Min3(const T A, const T B, const T C) { return Min(Min(A, B), C); }
	template <class T>
	static constexpr FORCEINLINE T Clamp(const T X, const T MinValue, const T MaxValue) { return X < MinValue ? MinValue : (X < MaxValue ? X : MaxValue); }
	template <class T>
	static constexpr FORCEINLINE T Square(const T A) { return A * A; }
	template <class T>
	static constexpr FORCEINLINE T Cube(const T A) { return A * A * A; }
	template <class T, class U>
	static constexpr FORCEINLINE bool IsWithin(const T& TestValue, const U& MinValue, const U& MaxValue) { return TestValue >= MinValue && TestValue < MaxValue; }
	template <class T, class U>
	static constexpr FORCEINLINE bool IsWithinInclusive(const T& TestValue, const U& MinValue, const U& MaxValue) { return TestValue >= MinValue && TestValue <= MaxValue; }

	// Index of the smallest / largest element of an array-like range (the first one on ties); INDEX_NONE when empty.
	template <class ArrayType>
	static auto Min(const ArrayType& Values, int32* MinIndex = nullptr) -> std::remove_cvref_t<decltype(Values[0])>
	{
		using T = std::remove_cvref_t<decltype(Values[0])>;
		if (Values.Num() == 0) { if (MinIndex) { *MinIndex = INDEX_NONE; } return T(); }
		int32 Best = 0;
		for (int32 i = 1; i < Values.Num(); ++i) { if (Values[i] < Values[Best]) { Best = i; } }
		if (MinIndex) { *MinIndex = Best; }
		return Values[Best];
	}
	template <class ArrayType>
	static auto Max(const ArrayType& Values, int32* MaxIndex = nullptr) -> std::remove_cvref_t<decltype(Values[0])>
	{
		using T = std::remove_cvref_t<decltype(Values[0])>;
		if (Values.Num() == 0) { if (MaxIndex) { *MaxIndex = INDEX_NONE; } return T(); }
		int32 Best = 0;
		for (int32 i = 1; i < Values.Num(); ++i) { if (Values[Best] < Values[i]) { Best = i; } }
		if (MaxIndex) { *MaxIndex = Best; }
		return Values[Best];
	}

	// Powers, roots, logarithms.
	static FORCEINLINE float Sqrt(float Value) { return std::sqrt(Value); }
	static FORCEINLINE double Sqrt(double Value) { return std::sqrt(Value); }
	static FORCEINLINE float InvSqrt(float F) { return 1.0f / std::sqrt(F); }
	static FORCEINLINE double InvSqrt(double F) { return 1.0 / std::sqrt(F); }
	static FORCEINLINE float Pow(float A, float B) { return std::pow(A, B); }
	static FORCEINLINE double Pow(double A, double B) { return std::pow(A, B); }
	static FORCEINLINE float Exp(float Value) { return std::exp(Value); }
	static FORCEINLINE double Exp(double Value) { return std::exp(Value); }
	static FORCEINLINE float Exp2(float Value) { return std::exp2(Value); }
	static FORCEINLINE float Loge(float Value) { return std::log(Value); }
	static FORCEINLINE double Loge(double Value) { return std::log(Value); }
	static FORCEINLINE float LogX(float Base, float Value) { return std::log(Value) / std::log(Base); }
	static FORCEINLINE float Log2(float Value) { return std::log2(Value); }

	// Whole-number arguments go through float, as they would with only the float overloads.
	template <typename T> requires std::is_integral_v<T>
	static FORCEINLINE float Sqrt(T Value) { return std::sqrt(float(Value)); }
	template <typename T> requires std::is_integral_v<T>
	static FORCEINLINE float InvSqrt(T Value) { return 1.0f / std::sqrt(float(Value)); }
	template <typename T> requires std::is_integral_v<T>
	static FORCEINLINE float Loge(T Value) { return std::log(float(Value)); }
	template <typename T> requires std::is_integral_v<T>
	static FORCEINLINE float Exp(T Value) { return std::exp(float(Value)); }
	// Mixed argument types: double when either is double, float otherwise.
	template <typename T, typename U>
		requires(std::is_arithmetic_v<T> && std::is_arithmetic_v<U> && !std::is_same_v<T, U>) || (std::is_integral_v<T> && std::is_integral_v<U>)
	static FORCEINLINE auto Pow(T A, U B)
	{
		using R = std::conditional_t<std::is_same_v<T, double> || std::is_same_v<U, double>, double, float>;
		return std::pow(R(A), R(B));
	}

	// Trigonometry (radians).
	static FORCEINLINE float Sin(float Value) { return std::sin(Value); }
	static FORCEINLINE double Sin(double Value) { return std::sin(Value); }
	static FORCEINLINE float Cos(float Value) { return std::cos(Value); }
	static FORCEINLINE double Cos(double Value) { return std::cos(Value); }
	static FORCEINLINE float Tan(float Value) { return std::tan(Value); }
	static FORCEINLINE double Tan(double Value) { return std::tan(Value); }
	// Arc sine and cosine clamp their argument to [-1, 1] so rounding noise never gives NaN.
	static FORCEINLINE float Asin(float Value) { return std::asin(Value < -1.f ? -1.f : (Value < 1.f ? Value : 1.f)); }
	static FORCEINLINE float Acos(float Value) { return std::acos(Value < -1.f ? -1.f : (Value < 1.f ? Value : 1.f)); }
	static FORCEINLINE float Atan(float Value) { return std::atan(Value); }
	static FORCEINLINE float Atan2(float Y, float X) { return std::atan2(Y, X); }
	static FORCEINLINE double Atan2(double Y, double X) { return std::atan2(Y, X); }
	template <typename T> requires std::is_integral_v<T>
	static FORCEINLINE float Sin(T Value) { return std::sin(float(Value)); }
	template <typename T> requires std::is_integral_v<T>
	static FORCEINLINE float Cos(T Value) { return std::cos(float(Value)); }
	static FORCEINLINE void SinCos(float* ScalarSin, float* ScalarCos, float Value) { *ScalarSin = std::sin(Value); *ScalarCos = std::cos(Value); }

	// Rounding. The integer forms saturate at the int32 range and give 0 for NaN rather than being undefined.
	static FORCEINLINE float FloorToFloat(float F) { return std::floor(F); }
	static FORCEINLINE double FloorToDouble(double F) { return std::floor(F); }
	static FORCEINLINE float Floor(float F) { return std::floor(F); }
	static FORCEINLINE double Floor(double F) { return std::floor(F); }
	static FORCEINLINE int32 FloorToInt(float F) { return SaturateToInt(std::floor(double(F))); }
	static FORCEINLINE int32 FloorToInt(double F) { return SaturateToInt(std::floor(F)); }
	static FORCEINLINE float CeilToFloat(float F) { return std::ceil(F); }
	static FORCEINLINE double CeilToDouble(double F) { return std::ceil(F); }
	static FORCEINLINE int32 CeilToInt(float F) { return SaturateToInt(std::ceil(double(F))); }
	static FORCEINLINE int32 CeilToInt(double F) { return SaturateToInt(std::ceil(F)); }
	template <typename T> requires std::is_integral_v<T>
	static FORCEINLINE float FloorToFloat(T F) { return float(F); }
	template <typename T> requires std::is_integral_v<T>
	static FORCEINLINE int32 FloorToInt(T F) { return SaturateToInt(double(F)); }
	template <typename T> requires std::is_integral_v<T>
	static FORCEINLINE int32 CeilToInt(T F) { return SaturateToInt(double(F)); }
	template <typename T> requires std::is_integral_v<T>
	static FORCEINLINE int32 TruncToInt(T F) { return SaturateToInt(double(F)); }
	template <typename T> requires std::is_integral_v<T>
	static FORCEINLINE int32 RoundToInt(T F) { return SaturateToInt(double(F)); }
	// Halves round up (towards positive infinity): 2.5 -> 3, -2.5 -> -2.
	static FORCEINLINE int32 RoundToInt(float F) { return SaturateToInt(std::floor(double(F) + 0.5)); }
	static FORCEINLINE int32 RoundToInt(double F) { return SaturateToInt(std::floor(F + 0.5)); }
	static FORCEINLINE float RoundToFloat(float F) { return float(std::floor(double(F) + 0.5)); }
	static FORCEINLINE double RoundToDouble(double F) { return std::floor(F + 0.5); }
	static FORCEINLINE float RoundHalfFromZero(float F) { return std::round(F); }
	// Towards zero.
	static FORCEINLINE int32 TruncToInt(float F) { return SaturateToInt(std::trunc(double(F))); }
	static FORCEINLINE int32 TruncToInt(double F) { return SaturateToInt(std::trunc(F)); }
	static FORCEINLINE float TruncToFloat(float F) { return std::trunc(F); }
	static FORCEINLINE double TruncToDouble(double F) { return std::trunc(F); }
	// Frac is always in [0, 1) (Value - Floor); Fractional keeps the sign (Value - Trunc).
	static FORCEINLINE float Frac(float Value) { return Value - std::floor(Value); }
	static FORCEINLINE float Fractional(float Value) { return Value - std::trunc(Value); }
	// Remainder with the sign of X; 0 when Y is (nearly) zero.
	static float Fmod(float X, float Y);
	static FORCEINLINE float Modf(const float InValue, float* OutIntPart) { return std::modf(InValue, OutIntPart); }

	// Comparisons and classification.
	static FORCEINLINE bool IsNaN(float A) { return std::isnan(A); }
	static FORCEINLINE bool IsNaN(double A) { return std::isnan(A); }
	static FORCEINLINE bool IsFinite(float A) { return std::isfinite(A); }
	static FORCEINLINE bool IsFinite(double A) { return std::isfinite(A); }
	static FORCEINLINE bool IsNegativeFloat(float A) { return std::signbit(A); }
	static FORCEINLINE bool IsNearlyEqual(float A, float B, float ErrorTolerance = SMALL_NUMBER) { return Abs(A - B) <= ErrorTolerance; }
	static FORCEINLINE bool IsNearlyEqual(double A, double B, double ErrorTolerance = DOUBLE_SMALL_NUMBER) { return Abs(A - B) <= ErrorTolerance; }
	static FORCEINLINE bool IsNearlyZero(float Value, float ErrorTolerance = SMALL_NUMBER) { return Abs(Value) <= ErrorTolerance; }
	static FORCEINLINE bool IsNearlyZero(double Value, double ErrorTolerance = DOUBLE_SMALL_NUMBER) { return Abs(Value) <= ErrorTolerance; }
	template <typename T>
	static constexpr FORCEINLINE bool IsPowerOfTwo(T Value) { return Value > 0 && (Value & (Value - 1)) == 0; }
	template <class T>
	static constexpr FORCEINLINE T DivideAndRoundUp(T Dividend, T Divisor) { return (Dividend + Divisor - 1) / Divisor; }
	template <class T>
	static constexpr FORCEINLINE T DivideAndRoundDown(T Dividend, T Divisor) { return Dividend / Divisor; }
	static FORCEINLINE float GridSnap(float Location, float Grid) { return Grid == 0.f ? Location : FloorToFloat((Location + 0.5f * Grid) / Grid) * Grid; }

	// Interpolation and ranges.
	template <class T, class U>
	static constexpr FORCEINLINE T Lerp(const T& A, const T& B, const U& Alpha) { return (T)(A + Alpha * (B - A)); }
	static float FInterpTo(float Current, float Target, float DeltaTime, float InterpSpeed);
	static float FInterpConstantTo(float Current, float Target, float DeltaTime, float InterpSpeed);
	static FVector VInterpTo(const FVector& Current, const FVector& Target, float DeltaTime, float InterpSpeed);
	static FVector2D Vector2DInterpTo(const FVector2D& Current, const FVector2D& Target, float DeltaTime, float InterpSpeed);
	// Where Value lies between MinValue and MaxValue, as a fraction (not clamped); 0 or 1 for an empty range.
	static FORCEINLINE float GetRangePct(float MinValue, float MaxValue, float Value)
	{
		const float Divisor = MaxValue - MinValue;
		if (IsNearlyZero(Divisor)) { return (Value >= MaxValue) ? 1.f : 0.f; }
		return (Value - MinValue) / Divisor;
	}
	static float GetRangePct(const FVector2D& Range, float Value);
	static float GetRangeValue(const FVector2D& Range, float Pct);
	static float GetMappedRangeValueClamped(const FVector2D& InputRange, const FVector2D& OutputRange, float Value);
	static float GetMappedRangeValueUnclamped(const FVector2D& InputRange, const FVector2D& OutputRange, float Value);

	// Angles.
	template <class T>
	static constexpr FORCEINLINE auto RadiansToDegrees(const T& RadVal) { return RadVal * (180.f / PI); }
	template <class T>
	static constexpr FORCEINLINE auto DegreesToRadians(const T& DegVal) { return DegVal * (PI / 180.f); }
	// Brings an angle into [-180, 180] (degrees) or [-PI, PI] (radians).
	static float UnwindDegrees(float A);
	static float UnwindRadians(float A);
	// Clamps an angle (degrees) to the arc between MinAngle and MaxAngle, going the short way round.
	static float ClampAngle(float AngleDegrees, float MinAngleDegrees, float MaxAngleDegrees);
	static float FindDeltaAngleDegrees(float A1, float A2);

	// Random numbers. Rand() comes from the current source (the C library's rand() unless replaced) and
	// the other draws are built on it: FRand() is (Rand() & 0xFFFFFF) / 16777215, so it can be 1.
	// SRand() is a separate stream in [0, 1), seeded by SRandInit.
	static int32 Rand();
	static void RandInit(int32 Seed);
	static float FRand();
	static float FRandRange(float InMin, float InMax);
	// A whole number in [Min, Max], both ends included; Min when Max <= Min.
	static int32 RandRange(int32 Min, int32 Max);
	static float RandRange(float InMin, float InMax) { return FRandRange(InMin, InMax); }
	// A whole number in [0, A - 1]; 0 when A <= 0.
	static int32 RandHelper(int32 A);
	static bool RandBool();
	static FVector VRand();
	static void SRandInit(int32 Seed);
	static int32 GetRandSeed();
	static float SRand();
	// Replaces the source of Rand() (nullptr restores the C library's rand()). The caller keeps ownership;
	// the previous source is returned so it can be put back.
	static IRandomSource* SetRandSource(IRandomSource* Source);
	static void ResetRandSource() { SetRandSource(nullptr); }
	static IRandomSource* GetRandSource();

private:
	static FORCEINLINE int32 SaturateToInt(double D)
	{
		if (!(D == D)) { return 0; }
		if (D >= 2147483647.0) { return 2147483647; }
		if (D <= -2147483648.0) { return -2147483647 - 1; }
		return int32(D);
	}
};
