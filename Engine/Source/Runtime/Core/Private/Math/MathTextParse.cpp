/*
 * Pulls numbers out of text for the InitFromString methods of the maths types. The keyed readers
 * locate a key and parse just after it, writing Out only on success, while the list reader walks a
 * bounded range and demands that it be used up exactly.
 */
#include "Math/MathTextParse.h"

#include "Math/NumericLimits.h"
#include "Misc/CString.h"
#include "Misc/Char.h"

namespace
{
	const TCHAR* FindKey(const TCHAR* Source, const TCHAR* Key)
	{
		if (!Source || !Key || !*Key) { return nullptr; }
		const int32 KeyLen = FCString::Strlen(Key);
		for (const TCHAR* P = Source; *P; ++P)
		{
			// A key glued to a longer word is passed over, so "X=" does not match inside "MAX=3".
			if (P != Source && FChar::IsAlnum(P[-1])) { continue; }
			if (FCString::Strnicmp(P, Key, KeyLen) == 0) { return P + KeyLen; }
		}
		return nullptr;
	}

	bool IsSpace(TCHAR C) { return C == TEXT(' ') || C == TEXT('\t'); }
}

bool MathTextParse::ReadFloat(const TCHAR* Source, const TCHAR* Key, float& Out)
{
	const TCHAR* ValueStart = FindKey(Source, Key);
	if (!ValueStart) { return false; }
	TCHAR* End = nullptr;
	const double Value = FCString::Strtod(ValueStart, &End);
	if (End == ValueStart) { return false; }
	Out = float(Value);
	return true;
}

bool MathTextParse::ReadInt(const TCHAR* Source, const TCHAR* Key, int32& Out)
{
	const TCHAR* ValueStart = FindKey(Source, Key);
	if (!ValueStart) { return false; }
	TCHAR* End = nullptr;
	const int64 Value = FCString::Strtoi64(ValueStart, &End, 10);
	// The range test runs in 64 bits; narrowing first would turn 4294967297 into 1.
	if (End == ValueStart || Value < MIN_int32 || Value > MAX_int32) { return false; }
	Out = int32(Value);
	return true;
}

bool MathTextParse::ReadFloatList(const TCHAR* Begin, const TCHAR* End, float* Out, int32 Count)
{
	const TCHAR* P = Begin;
	for (int32 Index = 0; Index < Count; ++Index)
	{
		while (P < End && IsSpace(*P)) { ++P; }
		if (P >= End) { return false; }
		// Strtod stops at any character that cannot be part of a number, so it never reads past a '|' or the end.
		TCHAR* NumberEnd = nullptr;
		const double Value = FCString::Strtod(P, &NumberEnd);
		if (NumberEnd == P || NumberEnd > End) { return false; }
		Out[Index] = float(Value);
		P = NumberEnd;
		while (P < End && IsSpace(*P)) { ++P; }
		if (Index + 1 < Count)
		{
			if (P >= End || *P != TEXT(',')) { return false; }
			++P;
		}
	}
	// Leftover text fails the read: "1,2,3,4" with a Count of 3 stops at the last comma.
	return P == End;
}
