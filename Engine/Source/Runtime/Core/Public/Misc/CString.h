/*
 * Measures, compares, searches, copies and parses null-terminated text through static functions
 * that keep no state. Integer parsing has one path: ScanInteger turns the text into an unsigned
 * magnitude with sign and overflow flags, and ScanSigned or Strtoui64 then fits that to the result
 * type. Floating-point text goes to ParseDouble instead. Comparisons work on unsigned character
 * values, or on values from CharPrivate::FoldCase when case is ignored, and the substring searches
 * are built on the length-limited comparisons.
 */
#pragma once

// TCString / FCString: C-string helpers over null-terminated TCHAR (or ANSICHAR) text.
// Number parsing never reads past the terminator; out-of-range integers clamp to the
// result type's range (as strtol does for long), so Strtoi("99999999999") is INT32_MAX.

#include <limits>

#include "CoreTypes.h"
#include "Misc/Char.h"

namespace ESearchCase
{
	enum Type
	{
		CaseSensitive,
		IgnoreCase,
	};
}

namespace ESearchDir
{
	enum Type
	{
		FromStart,
		FromEnd,
	};
}

namespace CStringPrivate
{
	// Decimal floating-point prefix of Str (after white space); 0 when there is none.
	CORE_API double ParseDouble(const TCHAR* Str, const TCHAR** OutEnd);
	// Overloaded on the character type so that TCString can call ParseDouble by one name for wide
	// and narrow text.
	CORE_API double ParseDouble(const ANSICHAR* Str, const ANSICHAR** OutEnd);

	// Letters count on from 10 in either case, so 'f' and 'F' are both 15. Anything else, the
	// terminator included, gives 99, which is above the largest base (36) and so ends a digit loop
	// without a separate test.
	template <typename CharType>
	inline int32 DigitValue(CharType Char)
	{
		const uint32 C = CharPrivate::ToUnsigned(Char);
		if (C >= '0' && C <= '9') { return int32(C - '0'); }
		if (C >= 'a' && C <= 'z') { return int32(C - 'a' + 10); }
		if (C >= 'A' && C <= 'Z') { return int32(C - 'A' + 10); }
		return 99;
	}

	// strtoull-style scan: magnitude saturates at UINT64_MAX; reports sign, overflow and where it stopped.
	template <typename CharType>
	inline uint64 ScanInteger(const CharType* Start, const CharType** OutEnd, int32 Base, bool& bOutNegative, bool& bOutOverflow)
	{
		bOutNegative = false;
		bOutOverflow = false;
		// Until a digit has been read, the reported stop is the start of the text, so a caller can
		// tell "no number" from a parsed 0.
		if (OutEnd) { *OutEnd = Start; }
		if (!Start || Base < 0 || Base == 1 || Base > 36) { return 0; }
		const CharType* S = Start;
		while (TChar<CharType>::IsWhitespace(*S)) { ++S; }
		if (*S == CharType('-')) { bOutNegative = true; ++S; }
		else if (*S == CharType('+')) { ++S; }
		// The tests run left to right and stop at the first mismatch, so a short string is not
		// read past its terminator. A hex digit must follow the prefix: "0x" alone parses as 0 and
		// stops at the 'x'.
		const bool bHexPrefix = S[0] == CharType('0') && (S[1] == CharType('x') || S[1] == CharType('X')) && DigitValue(S[2]) < 16;
		// Base 0 picks the base from the text: "0x1F" is 31, "017" is octal 15 and "17" is
		// decimal.
		if ((Base == 0 || Base == 16) && bHexPrefix) { S += 2; Base = 16; }
		else if (Base == 0) { Base = S[0] == CharType('0') ? 8 : 10; }
		uint64 Value = 0;
		const CharType* DigitsStart = S;
		for (int32 Digit; (Digit = DigitValue(*S)) < Base; ++S)
		{
			// Tests before multiplying, since the product itself could wrap. In base 10,
			// 1844674407370955161 may still take a final 5 (UINT64_MAX) but not a 6. The loop goes
			// on after an overflow so that the stop position lies behind the whole number.
			if (Value > (std::numeric_limits<uint64>::max() - uint64(Digit)) / uint64(Base)) { bOutOverflow = true; }
			else { Value = Value * uint64(Base) + uint64(Digit); }
		}
		// A sign without digits is no number: the sign flag is cleared and the stop stays at the
		// start, before any white space.
		if (S == DigitsStart) { bOutNegative = false; return 0; }
		if (OutEnd) { *OutEnd = S; }
		return bOutOverflow ? std::numeric_limits<uint64>::max() : Value;
	}

	// Clamps the scanned magnitude to IntType. On overflow ScanInteger returns UINT64_MAX, which
	// exceeds both limits below, so the overflow flag needs no test of its own.
	template <typename IntType, typename CharType>
	inline IntType ScanSigned(const CharType* Start, CharType** End, int32 Base)
	{
		bool bNegative, bOverflow;
		const CharType* Stop;
		const uint64 Magnitude = ScanInteger(Start, &Stop, Base, bNegative, bOverflow);
		if (End) { *End = const_cast<CharType*>(Stop); }
		constexpr uint64 MaxPositive = uint64(std::numeric_limits<IntType>::max());
		if (bNegative)
		{
			// The negative range reaches one further than the positive one: for int32, 2147483648
			// is still accepted here. Negating in uint64 avoids signed overflow, and the cast then
			// yields the minimum exactly.
			return Magnitude > MaxPositive + 1 ? std::numeric_limits<IntType>::min() : IntType(0 - Magnitude);
		}
		return Magnitude > MaxPositive ? std::numeric_limits<IntType>::max() : IntType(Magnitude);
	}
}

template <typename T>
struct TCString
{
	using CharType = T;

	// Null counts as an empty string here; the comparison functions below need non-null pointers.
	static int32 Strlen(const CharType* Str)
	{
		if (!Str) { return 0; }
		const CharType* P = Str;
		while (*P) { ++P; }
		return int32(P - Str);
	}

	static int32 Strcmp(const CharType* A, const CharType* B)
	{
		for (;; ++A, ++B)
		{
			// Comparing unsigned values keeps the order the same whether or not plain char is
			// signed: byte 0xE9 sorts after 'z'.
			const uint32 CA = CharPrivate::ToUnsigned(*A), CB = CharPrivate::ToUnsigned(*B);
			if (CA != CB) { return CA < CB ? -1 : 1; }
			if (CA == 0) { return 0; }
		}
	}
	static int32 Strncmp(const CharType* A, const CharType* B, SIZE_T Count)
	{
		for (; Count > 0; --Count, ++A, ++B)
		{
			const uint32 CA = CharPrivate::ToUnsigned(*A), CB = CharPrivate::ToUnsigned(*B);
			if (CA != CB) { return CA < CB ? -1 : 1; }
			// Both characters are equal at this point, so a zero means both strings ended before
			// Count ran out.
			if (CA == 0) { return 0; }
		}
		return 0;
	}
	// Case-insensitive: ASCII letters for narrow text, simple Unicode folding for TCHAR text.
	static int32 Stricmp(const CharType* A, const CharType* B)
	{
		for (;; ++A, ++B)
		{
			const uint32 CA = CharPrivate::FoldCase(*A), CB = CharPrivate::FoldCase(*B);
			if (CA != CB) { return CA < CB ? -1 : 1; }
			if (CA == 0) { return 0; }
		}
	}
	static int32 Strnicmp(const CharType* A, const CharType* B, SIZE_T Count)
	{
		for (; Count > 0; --Count, ++A, ++B)
		{
			const uint32 CA = CharPrivate::FoldCase(*A), CB = CharPrivate::FoldCase(*B);
			if (CA != CB) { return CA < CB ? -1 : 1; }
			if (CA == 0) { return 0; }
		}
		return 0;
	}

	static const CharType* Strstr(const CharType* Str, const CharType* Find)
	{
		if (!Str || !Find) { return nullptr; }
		// An empty search text matches at the start, even when Str is empty too.
		if (!*Find) { return Str; }
		const int32 FindLen = Strlen(Find);
		for (; *Str; ++Str)
		{
			// The first-character test skips most calls to Strncmp, which stops at the terminator
			// of Str if the rest is shorter than Find.
			if (*Str == *Find && Strncmp(Str, Find, FindLen) == 0) { return Str; }
		}
		return nullptr;
	}
	// Str is writable here, so casting the const overload's result back to a writable pointer is
	// valid.
	static CharType* Strstr(CharType* Str, const CharType* Find) { return const_cast<CharType*>(Strstr(const_cast<const CharType*>(Str), Find)); }
	static const CharType* Stristr(const CharType* Str, const CharType* Find)
	{
		if (!Str || !Find) { return nullptr; }
		if (!*Find) { return Str; }
		const int32 FindLen = Strlen(Find);
		// Folded once outside the loop, as it stays the same for every position tried.
		const uint32 First = CharPrivate::FoldCase(*Find);
		for (; *Str; ++Str)
		{
			if (CharPrivate::FoldCase(*Str) == First && Strnicmp(Str, Find, FindLen) == 0) { return Str; }
		}
		return nullptr;
	}
	static CharType* Stristr(CharType* Str, const CharType* Find) { return const_cast<CharType*>(Stristr(const_cast<const CharType*>(Str), Find)); }

	static const CharType* Strchr(const CharType* Str, CharType Char)
	{
		for (;; ++Str)
		{
			// Tested before the terminator check, so searching for 0 returns the end of the string
			// rather than null.
			if (*Str == Char) { return Str; }
			if (!*Str) { return nullptr; }
		}
	}
	static const CharType* Strrchr(const CharType* Str, CharType Char)
	{
		const CharType* Last = nullptr;
		for (;; ++Str)
		{
			if (*Str == Char) { Last = Str; }
			if (!*Str) { return Last; }
		}
	}

	// Copies at most MaxLen - 1 characters and always terminates (when MaxLen > 0).
	static CharType* Strncpy(CharType* Dest, const CharType* Src, int32 MaxLen)
	{
		if (MaxLen <= 0) { return Dest; }
		int32 i = 0;
		// One place is held back for the terminator: with MaxLen 4, "abcdef" becomes "abc". Unlike
		// the C library's strncpy, the rest of Dest is not filled with zeros.
		for (; i < MaxLen - 1 && Src[i]; ++i) { Dest[i] = Src[i]; }
		Dest[i] = 0;
		return Dest;
	}

	static int32 Strtoi(const CharType* Start, CharType** End, int32 Base) { return CStringPrivate::ScanSigned<int32>(Start, End, Base); }
	static int64 Strtoi64(const CharType* Start, CharType** End, int32 Base) { return CStringPrivate::ScanSigned<int64>(Start, End, Base); }
	// As strtoull: a leading '-' negates the value modulo 2^64.
	static uint64 Strtoui64(const CharType* Start, CharType** End, int32 Base)
	{
		bool bNegative, bOverflow;
		const CharType* Stop;
		const uint64 Magnitude = CStringPrivate::ScanInteger(Start, &Stop, Base, bNegative, bOverflow);
		if (End) { *End = const_cast<CharType*>(Stop); }
		// "-1" gives UINT64_MAX. An overflowed magnitude is not negated, since that would turn the
		// saturated value into 1.
		return (bNegative && !bOverflow) ? uint64(0) - Magnitude : Magnitude;
	}

	static int32 Atoi(const CharType* Str) { return Strtoi(Str, nullptr, 10); }
	static int64 Atoi64(const CharType* Str) { return Strtoi64(Str, nullptr, 10); }
	static float Atof(const CharType* Str) { return float(CStringPrivate::ParseDouble(Str, nullptr)); }
	static double Atod(const CharType* Str) { return CStringPrivate::ParseDouble(Str, nullptr); }
	static double Strtod(const CharType* Start, CharType** End)
	{
		// Starts uninitialised, so ParseDouble has to set it on every path, also when no number is
		// found.
		const CharType* Stop;
		const double Value = CStringPrivate::ParseDouble(Start, &Stop);
		if (End) { *End = const_cast<CharType*>(Stop); }
		return Value;
	}

	// "True", "Yes", "On" (any case) and non-zero numbers are true.
	static bool ToBool(const CharType* Str)
	{
		if (!Str) { return false; }
		// Spelled out character by character because the prefix of a string literal cannot depend
		// on CharType.
		static constexpr CharType True[] = {'t', 'r', 'u', 'e', 0}, Yes[] = {'y', 'e', 's', 0}, On[] = {'o', 'n', 0};
		static constexpr CharType False[] = {'f', 'a', 'l', 's', 'e', 0}, No[] = {'n', 'o', 0}, Off[] = {'o', 'f', 'f', 0};
		if (Stricmp(Str, True) == 0 || Stricmp(Str, Yes) == 0 || Stricmp(Str, On) == 0) { return true; }
		if (Stricmp(Str, False) == 0 || Stricmp(Str, No) == 0 || Stricmp(Str, Off) == 0) { return false; }
		// Other text counts by its leading integer: "12abc" is true, and text without one gives 0,
		// hence false.
		return Atoi(Str) != 0;
	}

	// An optional sign, then digits with at most one decimal point; at least one digit is required.
	static bool IsNumeric(const CharType* Str)
	{
		if (!Str) { return false; }
		if (*Str == CharType('-') || *Str == CharType('+')) { ++Str; }
		bool bHasDot = false, bHasDigit = false;
		for (; *Str; ++Str)
		{
			if (*Str == CharType('.'))
			{
				if (bHasDot) { return false; }
				bHasDot = true;
			}
			else if (TChar<CharType>::IsDigit(*Str)) { bHasDigit = true; }
			else { return false; }
		}
		// Accepts "-.5" and "5."; refuses "", "+" and ".", which have no digit. Exponents and
		// white space already failed in the loop.
		return bHasDigit;
	}
};

using FCString = TCString<TCHAR>;
using FCStringAnsi = TCString<ANSICHAR>;
using FCStringWide = TCString<WIDECHAR>;
