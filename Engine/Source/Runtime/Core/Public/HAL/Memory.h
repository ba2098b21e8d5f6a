#pragma once

// FMemory: the engine's heap entry points (a small-block allocator in front of the system heap)
// and thin wrappers over the C memory functions.

#include <cstring>

#include "CoreTypes.h"

#ifndef DEFAULT_ALIGNMENT
// Asks for the allocator's natural alignment: 16 bytes.
#define DEFAULT_ALIGNMENT 0
#endif

struct FMemory
{
	// Never returns nullptr: running out of memory is fatal.
	__attribute__((returns_nonnull, malloc)) static void* Malloc(SIZE_T Count, uint32 Alignment = DEFAULT_ALIGNMENT);
	// Keeps the first min(old size, Count) bytes; Count == 0 frees Original and returns nullptr.
	static void* Realloc(void* Original, SIZE_T Count, uint32 Alignment = DEFAULT_ALIGNMENT);
	static void Free(void* Original);

	static FORCEINLINE void* Memcpy(void* Dest, const void* Src, SIZE_T Count) { return std::memcpy(Dest, Src, Count); }
	static FORCEINLINE void* Memmove(void* Dest, const void* Src, SIZE_T Count) { return std::memmove(Dest, Src, Count); }
	static FORCEINLINE void* Memset(void* Dest, uint8 Char, SIZE_T Count) { return std::memset(Dest, Char, Count); }
	static FORCEINLINE void* Memzero(void* Dest, SIZE_T Count) { return std::memset(Dest, 0, Count); }
	static FORCEINLINE int32 Memcmp(const void* Buf1, const void* Buf2, SIZE_T Count) { return std::memcmp(Buf1, Buf2, Count); }
	static void Memswap(void* Ptr1, void* Ptr2, SIZE_T Size)
	{
		uint8* A = static_cast<uint8*>(Ptr1);
		uint8* B = static_cast<uint8*>(Ptr2);
		uint8 Tmp[64];
		while (Size > 0)
		{
			const SIZE_T Step = Size < sizeof(Tmp) ? Size : sizeof(Tmp);
			std::memcpy(Tmp, A, Step);
			std::memcpy(A, B, Step);
			std::memcpy(B, Tmp, Step);
			A += Step;
			B += Step;
			Size -= Step;
		}
	}

	template <typename T>
	static FORCEINLINE void Memzero(T& Src) { std::memset(static_cast<void*>(&Src), 0, sizeof(T)); }
	template <typename T>
	static FORCEINLINE void Memset(T& Src, uint8 Value) { std::memset(static_cast<void*>(&Src), Value, sizeof(T)); }
	template <typename T>
	static FORCEINLINE void Memcpy(T& Dest, const T& Src) { std::memcpy(static_cast<void*>(&Dest), &Src, sizeof(T)); }
};
