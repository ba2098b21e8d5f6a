#pragma once

#include "CoreTypes.h"

// Allocator tags accepted for source compatibility; every container uses the heap.
class FDefaultAllocator {};
class FDefaultSetAllocator {};
template <int32 N> class TInlineAllocator {};

// The engine's growth: a small first block, then about 1.4x plus a constant, so repeated Add is amortised O(1)
// and small containers (most JSON objects, most strings) stay small.
inline int32 DefaultCalculateSlackGrow(int32 NumElements, int32 CurrentMax)
{
	constexpr int32 FirstGrow = 4;
	if (CurrentMax == 0 && NumElements <= FirstGrow) { return FirstGrow; }
	const int64 Grow = int64(NumElements) + 3 * int64(NumElements) / 8 + 16;
	return int32(Grow > 0x7fffffff ? 0x7fffffff : Grow);
}
