#pragma once

// FRichCurve: a curve whose keys each choose their interpolation (linear, constant or cubic with
// arrive and leave tangents).

#include "Containers/Array.h"
#include "Curves/RealCurve.h"

// Whether AutoSetTangents computes a key's tangents or leaves the ones the user set.
enum ERichCurveTangentMode : uint8
{
	RCTM_Auto,
	RCTM_User,
	RCTM_Break,
	RCTM_None,
};

struct ENGINE_API FRichCurveKey
{
	FRichCurveKey() = default;
	FRichCurveKey(float InTime, float InValue) : Time(InTime), Value(InValue) {}

	ERichCurveInterpMode InterpMode = RCIM_Linear;
	ERichCurveTangentMode TangentMode = RCTM_Auto;
	float Time = 0.0f;
	float Value = 0.0f;
	// Slopes (value per unit of time) used by cubic segments.
	float ArriveTangent = 0.0f;
	float LeaveTangent = 0.0f;
};

struct ENGINE_API FRichCurve : public FRealCurve
{
	float Eval(float InTime, float InDefaultValue = 0.0f) const override;
	int32 GetNumKeys() const override { return Keys.Num(); }
	FKeyHandle AddKey(float InTime, float InValue, const bool bUnwindRotation = false, FKeyHandle KeyHandle = FKeyHandle()) override;
	FKeyHandle UpdateOrAddKey(float InTime, float InValue, const bool bUnwindRotation = false, float KeyTimeTolerance = 1.e-4f) override;
	void GetTimeRange(float& MinTime, float& MaxTime) const override;
	void GetValueRange(float& MinValue, float& MaxValue) const override;
	void Reset() override { Keys.Reset(); }

	// Sets every key's interpolation (the curve's keys are added linear).
	void SetKeysInterpMode(ERichCurveInterpMode InterpMode);
	// Recomputes the tangents of RCTM_Auto keys: the slope between the neighbours, flat at the ends.
	void AutoSetTangents();
	const TArray<FRichCurveKey>& GetConstRefOfKeys() const { return Keys; }
	TArray<FRichCurveKey> GetCopyOfKeys() const { return Keys; }

	// Ordered by time.
	TArray<FRichCurveKey> Keys;
};
