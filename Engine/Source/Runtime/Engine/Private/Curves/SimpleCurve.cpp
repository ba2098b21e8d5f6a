/*
 * Evaluates and edits a curve held as an array of time/value keys in ascending time order. AddKey
 * keeps that order by choosing the insert position, and Eval depends on it, since it treats the
 * first and last keys as the ends of the range and searches for the segment in between.
 * UpdateOrAddKey falls back to AddKey when no key lies near enough.
 */
#include "Curves/SimpleCurve.h"

#include <cmath>

#include "Curves/CurveKeySearch.h"
#include "Math/MathUtility.h"

float FSimpleCurve::Eval(float InTime, float InDefaultValue) const
{
	const int32 Num = Keys.Num();
	if (Num == 0) { return EvalWithoutKeys(InDefaultValue); }
	const bool bLinear = InterpMode == RCIM_Linear || InterpMode == RCIM_Cubic;
	const FSimpleCurveKey& First = Keys[0];
	const FSimpleCurveKey& Last = Keys.Last();
	if (!(InTime > First.Time)) // also NaN
	{
		if (PreInfinityExtrap != RCCE_Linear || !bLinear || Num < 2 || std::isnan(InTime) || !(Keys[1].Time > First.Time)) { return First.Value; }
		return First.Value + (Keys[1].Value - First.Value) / (Keys[1].Time - First.Time) * (InTime - First.Time);
	}
	if (InTime >= Last.Time)
	{
		const FSimpleCurveKey& Before = Keys[FMath::Max(Num - 2, 0)];
		if (PostInfinityExtrap != RCCE_Linear || !bLinear || Num < 2 || !(Last.Time > Before.Time)) { return Last.Value; }
		return Last.Value + (Last.Value - Before.Value) / (Last.Time - Before.Time) * (InTime - Last.Time);
	}

	// InTime now lies strictly between First.Time and Last.Time, so Index is at least 0 and Index
	// + 1 is still a valid key.
	const int32 Index = CurveKeySearch::UpperBound(Keys, InTime) - 1;
	const FSimpleCurveKey& Key0 = Keys[Index];
	const FSimpleCurveKey& Key1 = Keys[Index + 1];
	const float Span = Key1.Time - Key0.Time;
	if (!bLinear || !(Span > 0.0f)) { return Key0.Value; }
	// Keys (1, 10) and (3, 20) at time 2 give 10 + 10 * (1 / 2) = 15.
	return Key0.Value + (Key1.Value - Key0.Value) * ((InTime - Key0.Time) / Span);
}

FKeyHandle FSimpleCurve::AddKey(float InTime, float InValue, const bool bUnwindRotation, FKeyHandle KeyHandle)
{
	// NaN compares false with every number, so it has no place in the sorted order.
	if (std::isnan(InTime)) { return FKeyHandle::Invalid(); }
	Keys.Insert(FSimpleCurveKey(InTime, InValue), CurveKeySearch::UpperBound(Keys, InTime));
	return KeyHandle;
}

FKeyHandle FSimpleCurve::UpdateOrAddKey(float InTime, float InValue, const bool bUnwindRotation, float KeyTimeTolerance)
{
	const int32 Index = std::isnan(InTime) ? INDEX_NONE : CurveKeySearch::FindNear(Keys, InTime, KeyTimeTolerance);
	if (Index == INDEX_NONE) { return AddKey(InTime, InValue, bUnwindRotation); }
	Keys[Index].Value = InValue;
	return FKeyHandle();
}

void FSimpleCurve::GetTimeRange(float& MinTime, float& MaxTime) const { CurveKeySearch::TimeRange(Keys, MinTime, MaxTime); }
void FSimpleCurve::GetValueRange(float& MinValue, float& MaxValue) const { CurveKeySearch::ValueRange(Keys, MinValue, MaxValue); }
