#pragma once

// Binary searches over time-ordered key arrays, shared by the curve types.

#include "Containers/Array.h"
#include "CoreTypes.h"

namespace CurveKeySearch
{
	// Index of the first key whose time is greater than Time (Keys.Num() when none is).
	template <typename KeyType>
	int32 UpperBound(const TArray<KeyType>& Keys, float Time)
	{
		int32 Low = 0;
		int32 High = Keys.Num();
		while (Low < High)
		{
			const int32 Mid = Low + (High - Low) / 2;
			if (Keys[Mid].Time <= Time) { Low = Mid + 1; }
			else { High = Mid; }
		}
		return Low;
	}

	// Index of a key within Tolerance of Time, or INDEX_NONE.
	template <typename KeyType>
	int32 FindNear(const TArray<KeyType>& Keys, float Time, float Tolerance)
	{
		const int32 Upper = UpperBound(Keys, Time);
		if (Upper > 0 && Time - Keys[Upper - 1].Time <= Tolerance) { return Upper - 1; }
		if (Upper < Keys.Num() && Keys[Upper].Time - Time <= Tolerance) { return Upper; }
		return INDEX_NONE;
	}

	template <typename KeyType>
	void TimeRange(const TArray<KeyType>& Keys, float& MinTime, float& MaxTime)
	{
		MinTime = Keys.Num() ? Keys[0].Time : 0.0f;
		MaxTime = Keys.Num() ? Keys.Last().Time : 0.0f;
	}

	template <typename KeyType>
	void ValueRange(const TArray<KeyType>& Keys, float& MinValue, float& MaxValue)
	{
		MinValue = Keys.Num() ? Keys[0].Value : 0.0f;
		MaxValue = MinValue;
		for (const KeyType& Key : Keys)
		{
			MinValue = Key.Value < MinValue ? Key.Value : MinValue;
			MaxValue = Key.Value > MaxValue ? Key.Value : MaxValue;
		}
	}
}
