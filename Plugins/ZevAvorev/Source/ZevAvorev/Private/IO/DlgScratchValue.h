#pragma once

// Uninitialised memory for one reflected value (a container element or a map pair) that is filled
// aside and then added to its container.

#include <new>

#include "CoreTypes.h"

class FDlgScratchValue
{
public:
	FDlgScratchValue(int32 Size, int32 InAlignment)
		: Alignment(InAlignment < 1 ? 1 : InAlignment), Memory(::operator new(SIZE_T(Size < 1 ? 1 : Size), std::align_val_t(Alignment))) {}
	~FDlgScratchValue() { ::operator delete(Memory, std::align_val_t(Alignment)); }
	FDlgScratchValue(const FDlgScratchValue&) = delete;
	FDlgScratchValue& operator=(const FDlgScratchValue&) = delete;

	uint8* Get() const { return static_cast<uint8*>(Memory); }

private:
	int32 Alignment;
	void* Memory;
};
