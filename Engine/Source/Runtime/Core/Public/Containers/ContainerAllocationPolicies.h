#pragma once

#include "CoreTypes.h"

// Allocator tags accepted for source compatibility; every container uses the heap.
class FDefaultAllocator {};
class FDefaultSetAllocator {};
template <int32 N> class TInlineAllocator {};

// The engine's quadratic-ish growth: enough slack that repeated Add is amortised O(1).
inline int32 DefaultCalculateSlackGrow(int32 NumElements, int32 CurrentMax)
{
	const int64 Grow = int64(NumElements) + 3 * int64(NumElements) / 8 + 16;
	return int32(Grow > 0x7fffffff ? 0x7fffffff : Grow);
}
