#include "Misc/CString.h"

#include <charconv>
#include <cstdlib>
#include <string>

namespace
{
	FORCEINLINE bool IsNumberChar(uint32 C)
	{
		return (C >= '0' && C <= '9') || (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z') || C == '.' || C == '+' || C == '-';
	}

	template <typename CharType>
	double ParseDoubleImpl(const CharType* Str, const CharType** OutEnd)
	{
		if (OutEnd) { *OutEnd = Str; }
		if (!Str) { return 0.0; }
		const CharType* S = Str;
		while (TChar<CharType>::IsWhitespace(*S)) { ++S; }
		// from_chars takes no '+', and reads only narrow text: copy the candidate run (it stops
		// at the first character that cannot belong to a number).
		const CharType* NumberStart = S;
		if (*S == CharType('+') && S[1] != CharType('-') && S[1] != CharType('+')) { ++NumberStart; }
		std::string Narrow;
		for (const CharType* P = NumberStart; IsNumberChar(CharPrivate::ToUnsigned(*P)); ++P) { Narrow.push_back(char(*P)); }
		if (Narrow.empty()) { return 0.0; }

		double Value = 0.0;
		const char* First = Narrow.data();
		const char* Last = First + Narrow.size();
		std::from_chars_result Result = std::from_chars(First, Last, Value, std::chars_format::general);
		if (Result.ec == std::errc::result_out_of_range)
		{
			// Overflow gives +-HUGE_VAL, underflow the nearest representable value, as strtod does.
			char* StrtodEnd = nullptr;
			Value = std::strtod(First, &StrtodEnd);
		}
		else if (Result.ec != std::errc())
		{
			return 0.0;
		}
		if (OutEnd) { *OutEnd = NumberStart + (Result.ptr - First); }
		return Value;
	}
}

double CStringPrivate::ParseDouble(const TCHAR* Str, const TCHAR** OutEnd) { return ParseDoubleImpl(Str, OutEnd); }
double CStringPrivate::ParseDouble(const ANSICHAR* Str, const ANSICHAR** OutEnd) { return ParseDoubleImpl(Str, OutEnd); }
