#include <charconv>
#include <cmath>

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

	FORCEINLINE bool IsPlain(TCHAR C)
	{
		return C >= 0x20 && C != '"' && C != '\\' && (C < 0xD800 || C > 0xDFFF);
	}
}

namespace JsonPrivate
{
	int32 FormatInteger(int64 Value, TCHAR* Out)
	{
		char Buffer[MaxNumberChars];
		const std::to_chars_result Result = std::to_chars(Buffer, Buffer + MaxNumberChars, Value);
		return Widen(Buffer, Result.ptr, Out);
	}

	int32 FormatUnsigned(uint64 Value, TCHAR* Out)
	{
		char Buffer[MaxNumberChars];
		const std::to_chars_result Result = std::to_chars(Buffer, Buffer + MaxNumberChars, Value);
		return Widen(Buffer, Result.ptr, Out);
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
			return FormatInteger(int64(Value), Out);
		}
		char Buffer[MaxNumberChars];
		const std::to_chars_result Result = std::to_chars(Buffer, Buffer + MaxNumberChars, Value);
		return Widen(Buffer, Result.ptr, Out);
	}

	void WriteQuotedString(TJsonPrintStream<TCHAR>& Stream, const TCHAR* Chars, int32 Count)
	{
		Stream.Append(TCHAR('"'));
		const TCHAR* P = Chars;
		const TCHAR* const End = Chars + Count;
		const TCHAR* Run = P;
		while (P < End)
		{
			const TCHAR C = *P;
			if (LIKELY(IsPlain(C)))
			{
				++P;
				continue;
			}
			// A well-formed surrogate pair is written as it is.
			if (C >= 0xD800 && C <= 0xDBFF && P + 1 < End && P[1] >= 0xDC00 && P[1] <= 0xDFFF)
			{
				P += 2;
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
			++P;
			Run = P;
		}
		if (P > Run) { Stream.Append(Run, int32(P - Run)); }
		Stream.Append(TCHAR('"'));
	}
}
