/*
 * Classifies and converts single characters, for narrow and wide types through one template. Each
 * function first widens the character to an unsigned value, then answers ASCII by range tests.
 * Above that, the case, letter and punctuation functions ask the Unicode functions for wide types,
 * while narrow bytes are left unclassified and unchanged. Nothing here looks at neighbouring
 * characters, so the two halves of a surrogate pair are judged separately.
 */
#pragma once

// TChar / FChar: character classification and case mapping. ASCII is answered inline;
// other UTF-16 code units go through the Unicode tables (simple, one-to-one mappings).

#include "CoreTypes.h"

namespace CharPrivate
{
	// The callers below reach these functions only with wide values from 0x80 up.
	CORE_API TCHAR ToUpperUnicode(TCHAR C);
	CORE_API TCHAR ToLowerUnicode(TCHAR C);
	CORE_API bool IsUpperUnicode(TCHAR C);
	CORE_API bool IsLowerUnicode(TCHAR C);
	CORE_API bool IsAlphaUnicode(TCHAR C);
	CORE_API bool IsPunctUnicode(TCHAR C);
	// Simple case folding of one code unit; used by every case-insensitive comparison and hash,
	// so equal-ignoring-case strings always hash equal.
	CORE_API TCHAR FoldCaseUnicode(TCHAR C);

	template <typename CharType>
	constexpr uint32 ToUnsigned(CharType C)
	{
		// Going through uint8 stops sign extension: where char is signed, byte 0xE9 would
		// otherwise become 0xFFFFFFE9 and fail the range tests.
		if constexpr (sizeof(CharType) == 1) { return uint32(uint8(C)); }
		else { return uint32(C); }
	}
}

template <typename CharType>
struct TChar
{
	// Decided by size alone; it keeps narrow bytes from 0x80 up out of the Unicode functions.
	static constexpr bool bIsWide = sizeof(CharType) > 1;

	static bool IsWhitespace(CharType Char)
	{
		const uint32 C = CharPrivate::ToUnsigned(Char);
		if (C == ' ' || (C >= 0x09 && C <= 0x0D)) { return true; }
		// A narrow byte 0xA0 is therefore not white space, while the wide unit 0xA0 is.
		if (!bIsWide || C < 0x80) { return false; }
		return C == 0x85 || C == 0xA0 || C == 0x1680 || (C >= 0x2000 && C <= 0x200A) || C == 0x2028 || C == 0x2029
			|| C == 0x202F || C == 0x205F || C == 0x3000;
	}
	static bool IsLinebreak(CharType Char)
	{
		const uint32 C = CharPrivate::ToUnsigned(Char);
		// The range also takes in vertical tab and form feed. "\r\n" counts as two line breaks to
		// a caller that tests each character.
		return (C >= 0x0A && C <= 0x0D) || (bIsWide && (C == 0x85 || C == 0x2028 || C == 0x2029));
	}
	static constexpr bool IsDigit(CharType Char)
	{
		const uint32 C = CharPrivate::ToUnsigned(Char);
		// ASCII digits only, so digits of other scripts are refused for wide text too.
		return C >= '0' && C <= '9';
	}
	static constexpr bool IsOctDigit(CharType Char)
	{
		const uint32 C = CharPrivate::ToUnsigned(Char);
		return C >= '0' && C <= '7';
	}
	static constexpr bool IsHexDigit(CharType Char)
	{
		const uint32 C = CharPrivate::ToUnsigned(Char);
		return (C >= '0' && C <= '9') || (C >= 'a' && C <= 'f') || (C >= 'A' && C <= 'F');
	}
	static constexpr bool IsUnderscore(CharType Char) { return Char == CharType('_'); }

	static bool IsUpper(CharType Char)
	{
		const uint32 C = CharPrivate::ToUnsigned(Char);
		if (C < 0x80) { return C >= 'A' && C <= 'Z'; }
		return bIsWide && CharPrivate::IsUpperUnicode(TCHAR(C));
	}
	static bool IsLower(CharType Char)
	{
		const uint32 C = CharPrivate::ToUnsigned(Char);
		if (C < 0x80) { return C >= 'a' && C <= 'z'; }
		return bIsWide && CharPrivate::IsLowerUnicode(TCHAR(C));
	}
	static bool IsAlpha(CharType Char)
	{
		const uint32 C = CharPrivate::ToUnsigned(Char);
		if (C < 0x80) { return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z'); }
		return bIsWide && CharPrivate::IsAlphaUnicode(TCHAR(C));
	}
	static bool IsAlnum(CharType Char) { return IsAlpha(Char) || IsDigit(Char); }
	static bool IsPunct(CharType Char)
	{
		const uint32 C = CharPrivate::ToUnsigned(Char);
		// Every visible ASCII character that is neither letter nor digit counts, so '_', '+' and
		// '$' do as well.
		if (C < 0x80) { return C > 0x20 && C < 0x7F && !IsAlnum(Char); }
		return bIsWide && CharPrivate::IsPunctUnicode(TCHAR(C));
	}
	static bool IsPrint(CharType Char)
	{
		const uint32 C = CharPrivate::ToUnsigned(Char);
		// Wide units from 0x80 up all count as printable, without a table lookup; IsGraph then
		// takes out the white space among them.
		return C < 0x80 ? (C >= 0x20 && C < 0x7F) : bIsWide;
	}
	static bool IsGraph(CharType Char) { return IsPrint(Char) && !IsWhitespace(Char); }

	static CharType ToUpper(CharType Char)
	{
		const uint32 C = CharPrivate::ToUnsigned(Char);
		// Upper and lower case ASCII letters lie 32 apart: 'a' is 97 and 'A' is 65.
		if (C < 0x80) { return (C >= 'a' && C <= 'z') ? CharType(C - 32) : Char; }
		return bIsWide ? CharType(CharPrivate::ToUpperUnicode(TCHAR(C))) : Char;
	}
	static CharType ToLower(CharType Char)
	{
		const uint32 C = CharPrivate::ToUnsigned(Char);
		if (C < 0x80) { return (C >= 'A' && C <= 'Z') ? CharType(C + 32) : Char; }
		return bIsWide ? CharType(CharPrivate::ToLowerUnicode(TCHAR(C))) : Char;
	}

	// Meaningful only for '0' to '9', as nothing is checked: 'a' would give 49.
	static constexpr int32 ConvertCharDigitToInt(CharType Char) { return int32(Char) - int32('0'); }
};

using FChar = TChar<TCHAR>;
using FCharWide = TChar<WIDECHAR>;
using FCharAnsi = TChar<ANSICHAR>;

namespace CharPrivate
{
	// The fold used for case-insensitive equality and hashing.
	template <typename CharType>
	FORCEINLINE uint32 FoldCase(CharType Char)
	{
		const uint32 C = ToUnsigned(Char);
		// Folds towards lower case, which also sets the order in Stricmp: '_' (95) sorts before
		// 'A', which folds to 97.
		if (C < 0x80) { return (C >= 'A' && C <= 'Z') ? C + 32 : C; }
		// Narrow bytes above ASCII stay as they are, so accented letters in narrow text match only
		// when their bytes are equal.
		if constexpr (sizeof(CharType) == 1) { return C; }
		else { return uint32(FoldCaseUnicode(TCHAR(C))); }
	}
}
