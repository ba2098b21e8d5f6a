/*
 * Converts between UTF-8 and UTF-16, writing U+FFFD in place of malformed input instead of
 * failing. The two raw converters write no terminator and are given no output size, so the caller
 * must size Dest for the worst case. The two string wrappers do that sizing, convert, then cut the
 * string to the count returned.
 */
#include "Containers/StringConv.h"

namespace
{
	constexpr TCHAR ReplacementChar = 0xFFFD;

	// Appends one code point as UTF-8; Dest must have room for 4 bytes.
	FORCEINLINE ANSICHAR* EncodeUTF8(uint32 Cp, ANSICHAR* Dest)
	{
		if (Cp < 0x80) { *Dest++ = ANSICHAR(Cp); }
		else if (Cp < 0x800)
		{
			*Dest++ = ANSICHAR(0xC0 | (Cp >> 6));
			*Dest++ = ANSICHAR(0x80 | (Cp & 0x3F));
		}
		else if (Cp < 0x10000)
		{
			*Dest++ = ANSICHAR(0xE0 | (Cp >> 12));
			*Dest++ = ANSICHAR(0x80 | ((Cp >> 6) & 0x3F));
			*Dest++ = ANSICHAR(0x80 | (Cp & 0x3F));
		}
		else
		{
			*Dest++ = ANSICHAR(0xF0 | (Cp >> 18));
			*Dest++ = ANSICHAR(0x80 | ((Cp >> 12) & 0x3F));
			*Dest++ = ANSICHAR(0x80 | ((Cp >> 6) & 0x3F));
			*Dest++ = ANSICHAR(0x80 | (Cp & 0x3F));
		}
		return Dest;
	}
}

int32 StringConv::UTF8ToUTF16(const ANSICHAR* Src, int32 SrcLen, TCHAR* Dest)
{
	if (!Src || SrcLen <= 0) { return 0; }
	const uint8* S = reinterpret_cast<const uint8*>(Src);
	const uint8* const End = S + SrcLen;
	TCHAR* const DestStart = Dest;
	while (S < End)
	{
		const uint32 Lead = *S;
		if (Lead < 0x80)
		{
			*Dest++ = TCHAR(Lead);
			++S;
			continue;
		}
		// Number of continuation bytes and the allowed range of the first one (rejects overlongs,
		// surrogates and values above U+10FFFF).
		int32 Need;
		uint8 Lo = 0x80, Hi = 0xBF;
		uint32 Cp;
		if (Lead >= 0xC2 && Lead <= 0xDF) { Need = 1; Cp = Lead & 0x1F; }
		else if (Lead >= 0xE0 && Lead <= 0xEF)
		{
			Need = 2;
			Cp = Lead & 0x0F;
			// E0 80 80 fails here because 80 is below A0. Each stray 80 is then read as a bad
			// lead, so the result is three replacement characters.
			if (Lead == 0xE0) { Lo = 0xA0; }
			else if (Lead == 0xED) { Hi = 0x9F; }
		}
		else if (Lead >= 0xF0 && Lead <= 0xF4)
		{
			Need = 3;
			Cp = Lead & 0x07;
			if (Lead == 0xF0) { Lo = 0x90; }
			else if (Lead == 0xF4) { Hi = 0x8F; }
		}
		else
		{
			*Dest++ = ReplacementChar;
			++S;
			continue;
		}
		// Stepping past the lead first means every pass consumes at least one byte, even when the
		// sequence is cut off by End.
		++S;
		bool bValid = true;
		for (int32 i = 0; i < Need; ++i)
		{
			// The failing byte is not consumed: E2 41 gives U+FFFD, then 'A'.
			if (S >= End || *S < Lo || *S > Hi)
			{
				bValid = false;
				break;
			}
			Cp = (Cp << 6) | (*S & 0x3F);
			++S;
			Lo = 0x80;
			Hi = 0xBF;
		}
		if (!bValid)
		{
			// The bytes consumed so far form one maximal bad subsequence; resume at the offending byte.
			*Dest++ = ReplacementChar;
			continue;
		}
		if (Cp >= 0x10000)
		{
			// U+1F600 leaves 0xF600, whose upper bits 0x3D and lower ten bits 0x200 give D83D
			// DE00.
			Cp -= 0x10000;
			*Dest++ = TCHAR(0xD800 + (Cp >> 10));
			*Dest++ = TCHAR(0xDC00 + (Cp & 0x3FF));
		}
		else
		{
			*Dest++ = TCHAR(Cp);
		}
	}
	return int32(Dest - DestStart);
}

int32 StringConv::UTF16ToUTF8(const TCHAR* Src, int32 SrcLen, ANSICHAR* Dest)
{
	if (!Src || SrcLen <= 0) { return 0; }
	ANSICHAR* const DestStart = Dest;
	for (int32 i = 0; i < SrcLen; ++i)
	{
		uint32 C = Src[i];
		if (C < 0x80)
		{
			*Dest++ = ANSICHAR(C);
			continue;
		}
		if (C >= 0xD800 && C <= 0xDBFF && i + 1 < SrcLen && Src[i + 1] >= 0xDC00 && Src[i + 1] <= 0xDFFF)
		{
			C = 0x10000 + ((C - 0xD800) << 10) + (uint32(Src[i + 1]) - 0xDC00);
			++i;
		}
		else if (C >= 0xD800 && C <= 0xDFFF)
		{
			// A surrogate without its partner has no UTF-8 form.
			C = ReplacementChar;
		}
		Dest = EncodeUTF8(C, Dest);
	}
	return int32(Dest - DestStart);
}

FString StringConv::UTF8ToFString(const ANSICHAR* Src, int32 SrcLen)
{
	FString Result;
	if (!Src || SrcLen <= 0) { return Result; }
	// Decoding never yields more units than it reads bytes, so SrcLen units are enough.
	const int32 Written = UTF8ToUTF16(Src, SrcLen, Result.SetLenUninitialized(SrcLen));
	if (Written == 0)
	{
		Result.Empty();
		return Result;
	}
	Result.SetLenUninitialized(Written);
	return Result;
}

void StringConv::AppendUTF8(std::string& Out, const TCHAR* Src, int32 SrcLen)
{
	if (!Src || SrcLen <= 0) { return; }
	const SIZE_T OldSize = Out.size();
	// One unit needs at most three bytes, and a pair needs four for its two units. Text already in
	// Out is kept.
	Out.resize(OldSize + SIZE_T(SrcLen) * 3);
	const int32 Written = UTF16ToUTF8(Src, SrcLen, Out.data() + OldSize);
	Out.resize(OldSize + SIZE_T(Written));
}
