#include "Curves/RichCurve.h"

#include <cmath>

#include "Curves/CurveKeySearch.h"

namespace
{
	uint32 GNextKeyHandleIndex = 1;

	// The slope between the key's neighbours, flat at the ends.
	void SetAutoTangent(TArray<FRichCurveKey>& Keys, int32 Index)
	{
		if (Index < 0 || Index >= Keys.Num() || Keys[Index].TangentMode != RCTM_Auto) { return; }
		float Tangent = 0.0f;
		if (Index > 0 && Index + 1 < Keys.Num())
		{
			const float Span = Keys[Index + 1].Time - Keys[Index - 1].Time;
			Tangent = Span > 0.0f ? (Keys[Index + 1].Value - Keys[Index - 1].Value) / Span : 0.0f;
		}
		Keys[Index].ArriveTangent = Tangent;
		Keys[Index].LeaveTangent = Tangent;
	}

	// A key's change moves the auto tangents of its neighbours too.
	void SetAutoTangentsAround(TArray<FRichCurveKey>& Keys, int32 Index)
	{
		for (int32 Near = Index - 1; Near <= Index + 1; ++Near) { SetAutoTangent(Keys, Near); }
	}

	float Hermite(float Alpha, float P0, float M0, float P1, float M1)
	{
		const float A2 = Alpha * Alpha;
		const float A3 = A2 * Alpha;
		return (2.0f * A3 - 3.0f * A2 + 1.0f) * P0 + (A3 - 2.0f * A2 + Alpha) * M0 + (-2.0f * A3 + 3.0f * A2) * P1 + (A3 - A2) * M1;
	}
}

FKeyHandle::FKeyHandle() : Index(GNextKeyHandleIndex++)
{
	if (GNextKeyHandleIndex == 0) { GNextKeyHandleIndex = 1; }
}

float FRichCurve::Eval(float InTime, float InDefaultValue) const
{
	const int32 Num = Keys.Num();
	if (Num == 0) { return EvalWithoutKeys(InDefaultValue); }
	const FRichCurveKey& First = Keys[0];
	const FRichCurveKey& Last = Keys.Last();
	if (!(InTime > First.Time)) // also NaN
	{
		if (PreInfinityExtrap != RCCE_Linear || Num < 2 || std::isnan(InTime)) { return First.Value; }
		const float Slope = First.InterpMode == RCIM_Cubic ? First.LeaveTangent
			: (First.InterpMode == RCIM_Linear && Keys[1].Time > First.Time ? (Keys[1].Value - First.Value) / (Keys[1].Time - First.Time) : 0.0f);
		return First.Value + Slope * (InTime - First.Time);
	}
	if (InTime >= Last.Time)
	{
		if (PostInfinityExtrap != RCCE_Linear || Num < 2) { return Last.Value; }
		const FRichCurveKey& Before = Keys[Num - 2];
		const float Slope = Before.InterpMode == RCIM_Cubic ? Last.ArriveTangent
			: (Before.InterpMode == RCIM_Linear && Last.Time > Before.Time ? (Last.Value - Before.Value) / (Last.Time - Before.Time) : 0.0f);
		return Last.Value + Slope * (InTime - Last.Time);
	}

	const int32 Index = CurveKeySearch::UpperBound(Keys, InTime) - 1;
	const FRichCurveKey& Key0 = Keys[Index];
	const FRichCurveKey& Key1 = Keys[Index + 1];
	const float Span = Key1.Time - Key0.Time;
	if (!(Span > 0.0f)) { return Key0.Value; }
	const float Alpha = (InTime - Key0.Time) / Span;
	switch (Key0.InterpMode)
	{
	case RCIM_Linear: return Key0.Value + (Key1.Value - Key0.Value) * Alpha;
	case RCIM_Cubic: return Hermite(Alpha, Key0.Value, Key0.LeaveTangent * Span, Key1.Value, Key1.ArriveTangent * Span);
	default: return Key0.Value;
	}
}

FKeyHandle FRichCurve::AddKey(float InTime, float InValue, const bool bUnwindRotation, FKeyHandle KeyHandle)
{
	if (std::isnan(InTime)) { return FKeyHandle::Invalid(); }
	const int32 Index = CurveKeySearch::UpperBound(Keys, InTime);
	Keys.Insert(FRichCurveKey(InTime, InValue), Index);
	SetAutoTangentsAround(Keys, Index);
	return KeyHandle;
}

FKeyHandle FRichCurve::UpdateOrAddKey(float InTime, float InValue, const bool bUnwindRotation, float KeyTimeTolerance)
{
	const int32 Index = std::isnan(InTime) ? INDEX_NONE : CurveKeySearch::FindNear(Keys, InTime, KeyTimeTolerance);
	if (Index == INDEX_NONE) { return AddKey(InTime, InValue, bUnwindRotation); }
	Keys[Index].Value = InValue;
	SetAutoTangentsAround(Keys, Index);
	return FKeyHandle();
}

void FRichCurve::GetTimeRange(float& MinTime, float& MaxTime) const { CurveKeySearch::TimeRange(Keys, MinTime, MaxTime); }
void FRichCurve::GetValueRange(float& MinValue, float& MaxValue) const { CurveKeySearch::ValueRange(Keys, MinValue, MaxValue); }

void FRichCurve::SetKeysInterpMode(ERichCurveInterpMode InterpMode)
{
	for (FRichCurveKey& Key : Keys) { Key.InterpMode = InterpMode; }
	AutoSetTangents();
}

void FRichCurve::AutoSetTangents()
{
	for (int32 Index = 0; Index < Keys.Num(); ++Index) { SetAutoTangent(Keys, Index); }
}
