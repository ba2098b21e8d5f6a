#include "Misc/Char.h"

#include <unicode/uchar.h>

namespace
{
	FORCEINLINE bool IsSurrogate(TCHAR C) { return C >= 0xD800 && C <= 0xDFFF; }

	// Simple mappings that stay in the BMP; anything else leaves the unit unchanged.
	FORCEINLINE TCHAR KeepInBmp(TCHAR Original, UChar32 Mapped) { return Mapped >= 0 && Mapped <= 0xFFFF ? TCHAR(Mapped) : Original; }

	const TCHAR* BuildFoldTable()
	{
		// Never freed: case-insensitive compares may still run during static destruction.
		TCHAR* Table = new TCHAR[0x10000];
		for (uint32 C = 0; C < 0x10000; ++C)
		{
			const TCHAR Unit = TCHAR(C);
			Table[C] = IsSurrogate(Unit) ? Unit : KeepInBmp(Unit, u_foldCase(UChar32(C), U_FOLD_CASE_DEFAULT));
		}
		return Table;
	}
}

TCHAR CharPrivate::ToUpperUnicode(TCHAR C) { return IsSurrogate(C) ? C : KeepInBmp(C, u_toupper(UChar32(C))); }
TCHAR CharPrivate::ToLowerUnicode(TCHAR C) { return IsSurrogate(C) ? C : KeepInBmp(C, u_tolower(UChar32(C))); }
bool CharPrivate::IsUpperUnicode(TCHAR C) { return !IsSurrogate(C) && u_isUUppercase(UChar32(C)); }
bool CharPrivate::IsLowerUnicode(TCHAR C) { return !IsSurrogate(C) && u_isULowercase(UChar32(C)); }
bool CharPrivate::IsAlphaUnicode(TCHAR C) { return !IsSurrogate(C) && u_isUAlphabetic(UChar32(C)); }
bool CharPrivate::IsPunctUnicode(TCHAR C) { return !IsSurrogate(C) && u_ispunct(UChar32(C)); }

TCHAR CharPrivate::FoldCaseUnicode(TCHAR C)
{
	// Hashing calls this for every non-ASCII unit, so the fold is a table built once.
	static const TCHAR* const Table = BuildFoldTable();
	return Table[C];
}
