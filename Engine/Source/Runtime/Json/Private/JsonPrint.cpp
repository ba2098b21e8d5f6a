#include <charconv>
#include <cmath>
#include <cstring>

#include "JsonTextUtils.h"
#include "Policies/JsonPrintPolicy.h"

namespace
{
	int32 Widen(const char* Begin, const char* End, TCHAR* Out)
	{
		const int32 Count = int32(End - Begin);
		for (int32 i = 0; i < Count; ++i) { Out[i] = TCHAR(Begin[i]); }
		return Count;
	}

	constexpr TCHAR HexDigits[] = u"0123456789abcdef";

	constexpr char DigitPairs[] =
		"00010203040506070809101112131415161718192021222324252627282930313233343536373839"
		"40414243444546474849505152535455565758596061626364656667686970717273747576777879"
		"8081828384858687888990919293949596979899";

	// Digits of Value written straight as TCHARs, two at a time from the end.
	FORCEINLINE int32 WriteDigits(uint64 Value, TCHAR* Out)
	{
		TCHAR Buffer[24];
		TCHAR* P = Buffer + 24;
		while (Value >= 100)
		{
			const uint32 Pair = uint32(Value % 100) * 2;
			Value /= 100;
			*--P = TCHAR(DigitPairs[Pair + 1]);
			*--P = TCHAR(DigitPairs[Pair]);
		}
		if (Value >= 10)
		{
			const uint32 Pair = uint32(Value) * 2;
			*--P = TCHAR(DigitPairs[Pair + 1]);
			*--P = TCHAR(DigitPairs[Pair]);
		}
		else
		{
			*--P = TCHAR('0' + Value);
		}
		const int32 Count = int32(Buffer + 24 - P);
		std::memcpy(Out, P, SIZE_T(Count) * sizeof(TCHAR));
		return Count;
	}
}

namespace JsonPrivate
{
	int32 FormatInteger(int64 Value, TCHAR* Out)
	{
		if (Value < 0)
		{
			Out[0] = '-';
			// Negated in unsigned arithmetic, so the most negative value is fine too.
			return 1 + WriteDigits(uint64(0) - uint64(Value), Out + 1);
		}
		return WriteDigits(uint64(Value), Out);
	}

	int32 FormatUnsigned(uint64 Value, TCHAR* Out)
	{
		return WriteDigits(Value, Out);
	}

	int32 FormatNumber(double Value, TCHAR* Out)
	{
		if (!std::isfinite(Value))
		{
			Out[0] = 'n'; Out[1] = 'u'; Out[2] = 'l'; Out[3] = 'l';
			return 4;
		}
		if (std::fabs(Value) <= 9007199254740992.0 && Value == std::trunc(Value))
		{
			// Negative zero prints as 0, as before.
			return FormatInteger(int64(Value), Out);
		}
		char Buffer[MaxNumberChars];
		const std::to_chars_result Result = std::to_chars(Buffer, Buffer + MaxNumberChars, Value);
		return Widen(Buffer, Result.ptr, Out);
	}

	void WriteQuotedString(TJsonPrintStream<TCHAR>& Stream, const TCHAR* Chars, int32 Count)
	{
		const TCHAR* P = Chars;
		const TCHAR* const End = Chars + Count;
		// Most strings need no escape: they are checked and copied in the same pass, into room
		// for the text and its quotes.
		TCHAR* const Out = Stream.Reserve(Count + 2);
		Out[0] = '"';
		TCHAR* O = Out + 1;
#if defined(__SSE2__)
		while (End - P >= 8)
		{
			const __m128i Units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(P));
			// Stored whole: the room covers every unit up to End, and only the plain ones count.
			_mm_storeu_si128(reinterpret_cast<__m128i*>(O), Units);
			const int Mask = PrintStopMask(Units);
			if (Mask != 0)
			{
				const int32 Plain = int32(__builtin_ctz(unsigned(Mask)) >> 1);
				P += Plain;
				O += Plain;
				break;
			}
			P += 8;
			O += 8;
		}
#endif
		while (P < End && *P != '"' && *P != '\\' && *P >= 0x20 && !IsSurrogate(*P)) { *O++ = *P++; }
		if (LIKELY(P == End))
		{
			*O = '"';
			Stream.Commit(Count + 2);
			return;
		}

		Stream.Commit(int32(O - Out));
		const TCHAR* Run = P;
		while (P < End)
		{
			const TCHAR C = *P;
			// A well-formed surrogate pair is written as it is.
			if (C >= 0xD800 && C <= 0xDBFF && P + 1 < End && P[1] >= 0xDC00 && P[1] <= 0xDFFF)
			{
				P = FindPrintStop(P + 2, End);
				continue;
			}
			if (P > Run) { Stream.Append(Run, int32(P - Run)); }
			TCHAR* Out = Stream.Reserve(6);
			Out[0] = '\\';
			int32 Written = 2;
			switch (C)
			{
			case '"': Out[1] = '"'; break;
			case '\\': Out[1] = '\\'; break;
			case 0x08: Out[1] = 'b'; break;
			case 0x0C: Out[1] = 'f'; break;
			case '\n': Out[1] = 'n'; break;
			case '\r': Out[1] = 'r'; break;
			case '\t': Out[1] = 't'; break;
			default:
				Out[1] = 'u';
				Out[2] = HexDigits[(C >> 12) & 0xF];
				Out[3] = HexDigits[(C >> 8) & 0xF];
				Out[4] = HexDigits[(C >> 4) & 0xF];
				Out[5] = HexDigits[C & 0xF];
				Written = 6;
				break;
			}
			Stream.Commit(Written);
			Run = P + 1;
			P = FindPrintStop(Run, End);
		}
		if (P > Run) { Stream.Append(Run, int32(P - Run)); }
		Stream.Append(TCHAR('"'));
	}
}
