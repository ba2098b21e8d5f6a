#pragma once

// FGuid: a 128-bit identifier in four 32-bit parts; all zero means "not set".

#include "CoreTypes.h"
#include "Containers/String.h"
#include "Templates/TypeHash.h"

// The text forms ToString writes and Parse reads.
enum class EGuidFormats
{
	// 00000000000000000000000000000000 (32 upper-case hex digits)
	Digits,
	// 00000000-0000-0000-0000-000000000000
	DigitsWithHyphens,
	// {00000000-0000-0000-0000-000000000000}
	DigitsWithHyphensInBraces,
	// (00000000-0000-0000-0000-000000000000)
	DigitsWithHyphensInParentheses,
	// {0x00000000,0x0000,0x0000,{0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00}}
	HexValuesInBraces,
	// 00000000-00000000-00000000-00000000
	UniqueObjectGuid,
	// 22 characters of URL-safe base64 (the 16 bytes, A first, each part little-endian), no padding
	Short,
	// 25 base-36 digits (0-9, A-Z) of the 128-bit number A:B:C:D
	Base36Encoded,
};

struct FGuid
{
	uint32 A = 0;
	uint32 B = 0;
	uint32 C = 0;
	uint32 D = 0;

	constexpr FGuid() = default;
	constexpr FGuid(uint32 InA, uint32 InB, uint32 InC, uint32 InD) : A(InA), B(InB), C(InC), D(InD) {}
	// Parses any of the text forms; the zero GUID when the text is none of them.
	explicit FGuid(const FString& GuidString);

	// A new random GUID, never the zero one.
	static FGuid NewGuid();
	// Makes NewGuid a reproducible sequence for tests; ClearNewGuidSeed returns to true randomness.
	static void SetNewGuidSeed(uint64 Seed);
	static void ClearNewGuidSeed();

	bool IsValid() const { return (A | B | C | D) != 0; }
	void Invalidate() { A = B = C = D = 0; }

	uint32& operator[](int32 Index);
	const uint32& operator[](int32 Index) const;

	friend constexpr bool operator==(const FGuid& X, const FGuid& Y) { return ((X.A ^ Y.A) | (X.B ^ Y.B) | (X.C ^ Y.C) | (X.D ^ Y.D)) == 0; }
	friend constexpr bool operator!=(const FGuid& X, const FGuid& Y) { return !(X == Y); }
	friend constexpr bool operator<(const FGuid& X, const FGuid& Y)
	{
		return X.A != Y.A ? X.A < Y.A : X.B != Y.B ? X.B < Y.B : X.C != Y.C ? X.C < Y.C : X.D < Y.D;
	}
	friend uint32 GetTypeHash(const FGuid& Guid) { return HashCombine(HashCombine(Guid.A, Guid.B), HashCombine(Guid.C, Guid.D)); }

	FString ToString(EGuidFormats Format = EGuidFormats::Digits) const;
	void AppendString(FString& Out, EGuidFormats Format = EGuidFormats::Digits) const;

	// Reads any of the text forms (told apart by length and punctuation); false for anything else,
	// leaving OutGuid unchanged.
	static bool Parse(const FString& GuidString, FGuid& OutGuid);
	// Reads exactly one form; false when the text is not in that form.
	static bool ParseExact(const FString& GuidString, EGuidFormats Format, FGuid& OutGuid);
};

inline FString LexToString(const FGuid& Value) { return Value.ToString(); }
inline void LexFromString(FGuid& Result, const TCHAR* String) { FGuid::Parse(FString(String), Result); }
