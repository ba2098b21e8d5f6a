#pragma once

// Number text helpers shared by the reader and the value conversions, and the character scans
// the reader and the printer run over long runs of text.

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "CoreTypes.h"
#include "Containers/String.h"

namespace JsonPrivate
{
	// Converts the ASCII digits, signs, points and exponent letters in [Chars, Chars + Count) to a
	// double, exactly as the decimal text denotes it. False if the text holds anything else or
	// the value is too large for a double (too small rounds to zero).
	bool ConvertNumberText(const TCHAR* Chars, int32 Count, double& OutNumber);

	// A string's numeric reading: JSON number syntax, or digits with an optional leading sign and
	// an optional decimal point (".5", "5.", "+5", "007"). Surrounding white space is not allowed.
	bool ParseNumericText(const TCHAR* Chars, int32 Count, double& OutNumber);

	// A string of exactly these units, copied once into a block of its final size.
	FORCEINLINE FString MakeString(const TCHAR* Chars, int32 Count)
	{
		return FString(Count, Chars);
	}

	FORCEINLINE bool IsSurrogate(TCHAR C) { return C >= 0xD800 && C <= 0xDFFF; }

	// The first unit in [P, End) that a string read cannot copy as it is: a quote, a backslash or
	// a control character. End if there is none.
	FORCEINLINE const TCHAR* FindStringStop(const TCHAR* P, const TCHAR* const End)
	{
#if defined(__SSE2__)
		const __m128i Quote = _mm_set1_epi16('"');
		const __m128i Backslash = _mm_set1_epi16('\\');
		const __m128i LastControl = _mm_set1_epi16(0x1F);
		const __m128i Zero = _mm_setzero_si128();
		while (End - P >= 8)
		{
			const __m128i Units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(P));
			// Unsigned saturating subtraction leaves zero exactly for units up to 0x1F.
			const __m128i Control = _mm_cmpeq_epi16(_mm_subs_epu16(Units, LastControl), Zero);
			const __m128i Stop = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(Units, Quote), _mm_cmpeq_epi16(Units, Backslash)), Control);
			const int Mask = _mm_movemask_epi8(Stop);
			if (Mask != 0) { return P + (__builtin_ctz(unsigned(Mask)) >> 1); }
			P += 8;
		}
#endif
		while (P < End && *P != '"' && *P != '\\' && *P >= 0x20) { ++P; }
		return P;
	}

#if defined(__SSE2__)
	// A byte mask of the units among eight that printing must escape or check (see FindPrintStop).
	FORCEINLINE int PrintStopMask(const __m128i Units)
	{
		const __m128i Control = _mm_cmpeq_epi16(_mm_subs_epu16(Units, _mm_set1_epi16(0x1F)), _mm_setzero_si128());
		const __m128i Surrogate = _mm_cmpeq_epi16(_mm_and_si128(Units, _mm_set1_epi16(short(0xF800))), _mm_set1_epi16(short(0xD800)));
		const __m128i Escaped = _mm_or_si128(_mm_cmpeq_epi16(Units, _mm_set1_epi16('"')), _mm_cmpeq_epi16(Units, _mm_set1_epi16('\\')));
		return _mm_movemask_epi8(_mm_or_si128(Escaped, _mm_or_si128(Control, Surrogate)));
	}
#endif

	// The first unit in [P, End) that printing must escape or check: the stops above and any
	// surrogate (a well-formed pair is then written as it is). End if there is none.
	FORCEINLINE const TCHAR* FindPrintStop(const TCHAR* P, const TCHAR* const End)
	{
#if defined(__SSE2__)
		while (End - P >= 8)
		{
			const int Mask = PrintStopMask(_mm_loadu_si128(reinterpret_cast<const __m128i*>(P)));
			if (Mask != 0) { return P + (__builtin_ctz(unsigned(Mask)) >> 1); }
			P += 8;
		}
#endif
		while (P < End && *P != '"' && *P != '\\' && *P >= 0x20 && !IsSurrogate(*P)) { ++P; }
		return P;
	}

	FORCEINLINE bool IsWhiteSpace(TCHAR C)
	{
		// Tab, line feed, carriage return and space as one bit test.
		return C <= ' ' && ((0x100002600ull >> C) & 1) != 0;
	}

	// The first unit in [P, End) that is not JSON white space. Pretty text indents every line,
	// so runs of tabs are skipped several units at a time.
	FORCEINLINE const TCHAR* SkipWhiteSpace(const TCHAR* P, const TCHAR* const End)
	{
		if (P < End && !IsWhiteSpace(*P)) { return P; }
#if defined(__SSE2__)
		const __m128i Space = _mm_set1_epi16(' ');
		const __m128i Tab = _mm_set1_epi16('\t');
		const __m128i LineFeed = _mm_set1_epi16('\n');
		const __m128i Return = _mm_set1_epi16('\r');
		while (End - P >= 8)
		{
			const __m128i Units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(P));
			const __m128i White = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(Units, Space), _mm_cmpeq_epi16(Units, Tab)),
				_mm_or_si128(_mm_cmpeq_epi16(Units, LineFeed), _mm_cmpeq_epi16(Units, Return)));
			const int Mask = _mm_movemask_epi8(White) ^ 0xFFFF;
			if (Mask != 0) { return P + (__builtin_ctz(unsigned(Mask)) >> 1); }
			P += 8;
		}
#endif
		while (P < End && IsWhiteSpace(*P)) { ++P; }
		return P;
	}
}
