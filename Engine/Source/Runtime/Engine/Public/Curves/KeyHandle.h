#pragma once

// FKeyHandle: an identifier for a key of a curve, unique within the run.

#include "CoreTypes.h"

#ifndef ENGINE_API
#define ENGINE_API
#endif

struct ENGINE_API FKeyHandle
{
	// A new handle, different from every other made in this run.
	FKeyHandle();

	static FKeyHandle Invalid() { return FKeyHandle(0u); }
	bool IsValid() const { return Index != 0; }

	bool operator==(const FKeyHandle& Other) const { return Index == Other.Index; }
	bool operator!=(const FKeyHandle& Other) const { return Index != Other.Index; }
	friend uint32 GetTypeHash(const FKeyHandle& Handle) { return Handle.Index; }

private:
	explicit FKeyHandle(uint32 InIndex) : Index(InIndex) {}
	uint32 Index;
};
