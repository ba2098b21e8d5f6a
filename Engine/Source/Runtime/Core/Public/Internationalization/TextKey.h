/*
 * Keeps a string together with a hash computed when the string is set, so lookups need not rehash
 * and most unequal keys fail on one integer compare.
 */
#pragma once

// FTextKey: a namespace or key of a localised text. Unlike FString, it compares and hashes with case.

#include "Containers/String.h"
#include "CoreTypes.h"

class FTextKey
{
public:
	FTextKey() = default;
	FTextKey(const TCHAR* InStr) : Str(InStr), StrHash(HashString(Str)) {}
	FTextKey(const FString& InStr) : Str(InStr), StrHash(HashString(Str)) {}
	FTextKey(FString&& InStr) : Str(MoveTemp(InStr)), StrHash(HashString(Str)) {}

	const TCHAR* GetChars() const { return *Str; }
	const FString& ToString() const { return Str; }
	bool IsEmpty() const { return Str.IsEmpty(); }
	void Reset() { Str.Empty(); StrHash = HashString(Str); }

	bool operator==(const FTextKey& Other) const { return StrHash == Other.StrHash && Str.Equals(Other.Str, ESearchCase::CaseSensitive); }
	bool operator!=(const FTextKey& Other) const { return !(*this == Other); }

	friend uint32 GetTypeHash(const FTextKey& Key) { return Key.StrHash; }

private:
	static uint32 HashString(const FString& S)
	{
		uint32 H = 0x811C9DC5u;
		for (TCHAR C : S) { H = (H ^ uint32(C)) * 16777619u; }
		return H ^ (H >> 15);
	}

	// Must stay declared before StrHash: members initialise in this order, and the constructors
	// hash Str, not InStr, which may be moved from.
	FString Str;
	// Equals HashString of an empty string, so a default key matches one after Reset().
	uint32 StrHash = 0x811C9DC5u ^ (0x811C9DC5u >> 15);
};
