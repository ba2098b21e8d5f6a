/*
 * Holds a float curve as time/value pairs, with the interpolation mode stored once on the curve,
 * so changing it affects every segment. Keys is public, so code that writes to it directly must
 * keep the time order itself.
 */
#pragma once

// FSimpleCurve: a curve of time/value keys sharing one interpolation (linear or constant; cubic is
// read as linear).

#include "Containers/Array.h"
#include "Curves/RealCurve.h"

struct ENGINE_API FSimpleCurveKey
{
	FSimpleCurveKey() = default;
	FSimpleCurveKey(float InTime, float InValue) : Time(InTime), Value(InValue) {}

	float Time = 0.0f;
	float Value = 0.0f;
};

struct ENGINE_API FSimpleCurve : public FRealCurve
{
	float Eval(float InTime, float InDefaultValue = 0.0f) const override;
	int32 GetNumKeys() const override { return Keys.Num(); }
	FKeyHandle AddKey(float InTime, float InValue, const bool bUnwindRotation = false, FKeyHandle KeyHandle = FKeyHandle()) override;
	FKeyHandle UpdateOrAddKey(float InTime, float InValue, const bool bUnwindRotation = false, float KeyTimeTolerance = 1.e-4f) override;
	void GetTimeRange(float& MinTime, float& MaxTime) const override;
	void GetValueRange(float& MinValue, float& MaxValue) const override;
	// Drops only the keys; InterpMode, DefaultValue and both extrapolation modes keep their
	// settings.
	void Reset() override { Keys.Reset(); }

	ERichCurveInterpMode GetKeyInterpMode() const { return InterpMode; }
	void SetKeyInterpMode(ERichCurveInterpMode InInterpMode) { InterpMode = InInterpMode; }
	// Refers to the live array, so later edits show through it and may move its elements;
	// GetCopyOfKeys gives an independent snapshot.
	const TArray<FSimpleCurveKey>& GetConstRefOfKeys() const { return Keys; }
	TArray<FSimpleCurveKey> GetCopyOfKeys() const { return Keys; }

	ERichCurveInterpMode InterpMode = RCIM_Linear;
	// Ordered by time.
	TArray<FSimpleCurveKey> Keys;
};
