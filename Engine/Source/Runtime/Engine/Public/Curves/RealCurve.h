#pragma once

// FRealCurve: the interface of a curve giving a float value for a time; FRichCurve and FSimpleCurve
// implement it.

#include "CoreTypes.h"
#include "Curves/KeyHandle.h"
#include "Math/NumericLimits.h"

#ifndef ENGINE_API
#define ENGINE_API
#endif

// How a curve moves from a key to the next one.
enum ERichCurveInterpMode : uint8
{
	RCIM_Linear,
	RCIM_Constant,
	RCIM_Cubic,
	RCIM_None,
};

// What a curve gives before its first key and after its last. Only RCCE_Linear and RCCE_Constant
// are evaluated; the other modes clamp as RCCE_Constant does.
enum ERichCurveExtrapolation : uint8
{
	RCCE_Cycle,
	RCCE_CycleWithOffset,
	RCCE_Oscillate,
	RCCE_Linear,
	RCCE_Constant,
	RCCE_None,
};

struct ENGINE_API FRealCurve
{
	FRealCurve() = default;
	FRealCurve(const FRealCurve&) = default;
	FRealCurve& operator=(const FRealCurve&) = default;
	virtual ~FRealCurve() = default;

	// The value at InTime; without keys, DefaultValue when set, else InDefaultValue.
	virtual float Eval(float InTime, float InDefaultValue = 0.0f) const = 0;
	virtual int32 GetNumKeys() const = 0;
	// Adds a key, keeping keys ordered by time (a key at an existing time goes after it).
	virtual FKeyHandle AddKey(float InTime, float InValue, const bool bUnwindRotation = false, FKeyHandle KeyHandle = FKeyHandle()) = 0;
	// Sets the value of the key at InTime (within KeyTimeTolerance), or adds one.
	virtual FKeyHandle UpdateOrAddKey(float InTime, float InValue, const bool bUnwindRotation = false, float KeyTimeTolerance = 1.e-4f) = 0;
	virtual void GetTimeRange(float& MinTime, float& MaxTime) const = 0;
	virtual void GetValueRange(float& MinValue, float& MaxValue) const = 0;
	// Removes every key.
	virtual void Reset() = 0;

	void SetDefaultValue(float InDefaultValue) { DefaultValue = InDefaultValue; }
	float GetDefaultValue() const { return DefaultValue; }
	void ClearDefaultValue() { DefaultValue = MAX_flt; }
	bool HasDefaultValue() const { return DefaultValue != MAX_flt; }

	// MAX_flt means "no default".
	float DefaultValue = MAX_flt;
	ERichCurveExtrapolation PreInfinityExtrap = RCCE_Constant;
	ERichCurveExtrapolation PostInfinityExtrap = RCCE_Constant;

protected:
	float EvalWithoutKeys(float InDefaultValue) const { return HasDefaultValue() ? DefaultValue : InDefaultValue; }
};
