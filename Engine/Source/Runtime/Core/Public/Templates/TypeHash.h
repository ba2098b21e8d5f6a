#pragma once

// GetTypeHash for the built-in types, and the combiners used to hash compound keys.
// Types of other modules define their own GetTypeHash next to the type; containers find it by ADL.

#include <bit>
#include <type_traits>

#include "CoreTypes.h"

// Mixes C into A so that every input bit affects the result (a Jenkins-style mix).
constexpr uint32 HashCombine(uint32 A, uint32 C)
{
	uint32 B = 0x9e3779b9u;
	A += B;

	A -= B; A -= C; A ^= (C >> 13);
	B -= C; B -= A; B ^= (A << 8);
	C -= A; C -= B; C ^= (B >> 13);
	A -= B; A -= C; A ^= (C >> 12);
	B -= C; B -= A; B ^= (A << 16);
	C -= A; C -= B; C ^= (B >> 5);
	A -= B; A -= C; A ^= (C >> 3);
	B -= C; B -= A; B ^= (A << 10);
	C -= A; C -= B; C ^= (B >> 15);

	return C;
}

// Cheaper and weaker than HashCombine; the result is not stable across versions.
constexpr uint32 HashCombineFast(uint32 A, uint32 B)
{
	return A ^ (B + 0x9e3779b9u + (A << 6) + (A >> 2));
}

template <typename T>
	requires(std::is_integral_v<T>)
constexpr uint32 GetTypeHash(T Value)
{
	if constexpr (sizeof(T) <= 4)
	{
		return uint32(Value);
	}
	else
	{
		const uint64 Bits = uint64(Value);
		return uint32(Bits) + uint32(Bits >> 32) * 23u;
	}
}

template <typename T>
	requires(std::is_enum_v<T>)
constexpr uint32 GetTypeHash(T Value)
{
	return GetTypeHash(std::underlying_type_t<T>(Value));
}

// C, when given, is combined in (for hashing a pointer together with something else).
inline uint32 PointerHash(const void* Key, uint32 C = 0)
{
	// Allocations are aligned, so the low bits carry little information.
	const UPTRINT Bits = UPTRINT(Key) >> 4;
	const uint32 Hash = GetTypeHash(uint64(Bits));
	return C ? HashCombine(Hash, C) : Hash;
}

template <typename T>
inline uint32 GetTypeHash(T* Ptr)
{
	return PointerHash(static_cast<const void*>(Ptr));
}

inline uint32 GetTypeHash(std::nullptr_t)
{
	return 0;
}

// +0.0 and -0.0 compare equal, so they must hash equal.
inline uint32 GetTypeHash(float Value)
{
	return Value == 0.0f ? 0u : std::bit_cast<uint32>(Value);
}

inline uint32 GetTypeHash(double Value)
{
	return Value == 0.0 ? 0u : GetTypeHash(std::bit_cast<uint64>(Value));
}
