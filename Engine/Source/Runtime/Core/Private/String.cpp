/*
 * Implements a UTF-16 string that keeps short text inline and longer text in a heap block, plus
 * its formatting, parsing and free functions. Edits make room first, then move units and set the
 * length last. Searching, splitting and replacing share CharsEqual and FindForward, and
 * case-insensitive work compares units folded by CharPrivate::FoldCase. Printf turns each
 * conversion into an FSpec and lets the argument's stored kind choose how it prints, while Format
 * substitutes braces in one pass. Positions and lengths count UTF-16 units, not code points.
 */
#include "Containers/String.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include <unicode/uchar.h>

#include "Containers/StringConv.h"
#include "Misc/StringFormatArg.h"

namespace
{
	// Compares Count units without looking for a terminator, so both ranges must hold that many.
	FORCEINLINE bool CharsEqual(const TCHAR* A, const TCHAR* B, int32 Count, ESearchCase::Type SearchCase)
	{
		if (SearchCase == ESearchCase::CaseSensitive)
		{
			// A count of zero or less is equal. Without the test, a negative count would turn into
			// a huge SIZE_T.
			return Count <= 0 || std::memcmp(A, B, SIZE_T(Count) * sizeof(TCHAR)) == 0;
		}
		for (int32 i = 0; i < Count; ++i)
		{
			// Folding is costlier than a plain comparison, so it is left for units that differ.
			if (A[i] != B[i] && CharPrivate::FoldCase(A[i]) != CharPrivate::FoldCase(B[i])) { return false; }
		}
		return true;
	}

	// First index >= Start where Needle occurs in Hay, or INDEX_NONE. NeedleLen > 0.
	int32 FindForward(const TCHAR* Hay, int32 HayLen, const TCHAR* Needle, int32 NeedleLen, int32 Start, ESearchCase::Type SearchCase)
	{
		// Because NeedleLen is above zero, this also rejects a Start at or past the end of Hay.
		if (NeedleLen > HayLen - Start) { return INDEX_NONE; }
		if (SearchCase == ESearchCase::CaseSensitive)
		{
			const std::u16string_view HayView(Hay, SIZE_T(HayLen));
			const SIZE_T Pos = HayView.find(std::u16string_view(Needle, SIZE_T(NeedleLen)), SIZE_T(Start));
			return Pos == std::u16string_view::npos ? INDEX_NONE : int32(Pos);
		}
		// Folding the first needle unit once lets a position be rejected before the rest of the
		// needle is compared.
		const uint32 First = CharPrivate::FoldCase(Needle[0]);
		for (int32 i = Start, Last = HayLen - NeedleLen; i <= Last; ++i)
		{
			if (CharPrivate::FoldCase(Hay[i]) == First && CharsEqual(Hay + i + 1, Needle + 1, NeedleLen - 1, SearchCase)) { return i; }
		}
		return INDEX_NONE;
	}

	// Last index i with i + NeedleLen <= End where Needle occurs, or INDEX_NONE. NeedleLen > 0.
	int32 FindBackward(const TCHAR* Hay, const TCHAR* Needle, int32 NeedleLen, int32 End, ESearchCase::Type SearchCase)
	{
		// With End 10 and a needle of 3 the first try is at 7. A needle longer than End makes i
		// negative, so the loop does not run.
		for (int32 i = End - NeedleLen; i >= 0; --i)
		{
			if (CharsEqual(Hay + i, Needle, NeedleLen, SearchCase)) { return i; }
		}
		return INDEX_NONE;
	}

	void AppendAscii(FString& Out, const char* Str, SIZE_T Count)
	{
		TCHAR Buffer[128];
		while (Count > 0)
		{
			const SIZE_T Chunk = std::min<SIZE_T>(Count, UE_ARRAY_COUNT(Buffer));
			// Going through uint8 stops a byte above 0x7F from being sign-extended to 0xFFxx where
			// char is signed.
			for (SIZE_T i = 0; i < Chunk; ++i) { Buffer[i] = TCHAR(uint8(Str[i])); }
			Out.AppendChars(Buffer, int32(Chunk));
			Str += Chunk;
			Count -= Chunk;
		}
	}

	void AppendRepeated(FString& Out, TCHAR Char, int32 Count)
	{
		// Fills by blocks of up to 64 units; a zero or negative Count adds nothing, which callers
		// rely on for padding.
		TCHAR Buffer[64];
		std::fill(Buffer, Buffer + UE_ARRAY_COUNT(Buffer), Char);
		while (Count > 0)
		{
			const int32 Chunk = std::min<int32>(Count, int32(UE_ARRAY_COUNT(Buffer)));
			Out.AppendChars(Buffer, Chunk);
			Count -= Chunk;
		}
	}

	// Code point to UTF-16 units; returns the count (0 for nothing to write).
	int32 EncodeUTF16(uint64 CodePoint, TCHAR (&Out)[2])
	{
		if (CodePoint == 0) { return 0; }
		// Surrogate values and anything above the Unicode range cannot be encoded, so U+FFFD
		// stands in for them.
		if (CodePoint > 0x10FFFF || (CodePoint >= 0xD800 && CodePoint <= 0xDFFF)) { Out[0] = 0xFFFD; return 1; }
		if (CodePoint < 0x10000) { Out[0] = TCHAR(CodePoint); return 1; }
		// For U+1F600, V is 0xF600: the top bits give 0x3D and the low ten 0x200, so the pair is
		// 0xD83D 0xDE00.
		const uint32 V = uint32(CodePoint) - 0x10000;
		Out[0] = TCHAR(0xD800 + (V >> 10));
		Out[1] = TCHAR(0xDC00 + (V & 0x3FF));
		return 2;
	}

	// Maps case in place, one code point to one. The length cannot change, so a result that needs
	// a different number of units is dropped, and lone surrogates are left alone.
	template <typename MapperType>
	void MapCase(TCHAR* Chars, int32 Count, const MapperType& Mapper)
	{
		for (int32 i = 0; i < Count; ++i)
		{
			const TCHAR C = Chars[i];
			if (C >= 0xD800 && C <= 0xDBFF && i + 1 < Count && Chars[i + 1] >= 0xDC00 && Chars[i + 1] <= 0xDFFF)
			{
				// A surrogate half has no case of its own, so the pair is joined first. 0xD801
				// 0xDC28 becomes U+10428, whose upper case U+10400 is stored as 0xD801 0xDC00.
				const UChar32 Cp = 0x10000 + ((UChar32(C) - 0xD800) << 10) + (UChar32(Chars[i + 1]) - 0xDC00);
				const UChar32 Mapped = Mapper(Cp);
				if (Mapped >= 0x10000 && Mapped <= 0x10FFFF)
				{
					Chars[i] = TCHAR(0xD800 + ((Mapped - 0x10000) >> 10));
					Chars[i + 1] = TCHAR(0xDC00 + ((Mapped - 0x10000) & 0x3FF));
				}
				// Steps over the low half, which has been dealt with together with the high one.
				++i;
			}
			else if (C >= 0x80 && (C < 0xD800 || C > 0xDFFF))
			{
				const UChar32 Mapped = Mapper(UChar32(C));
				if (Mapped >= 0 && Mapped <= 0xFFFF) { Chars[i] = TCHAR(Mapped); }
			}
			else if (C < 0x80)
			{
				Chars[i] = TCHAR(Mapper(UChar32(C)));
			}
		}
	}

	// Char is the real character and Letter is what follows the backslash in its escaped form. One
	// table serves both directions, so they stay inverse to each other.
	struct FEscape
	{
		TCHAR Char;
		TCHAR Letter;
	};
	constexpr FEscape Escapes[] = {
		{TEXT('\\'), TEXT('\\')}, {TEXT('\n'), TEXT('n')}, {TEXT('\r'), TEXT('r')},
		{TEXT('\t'), TEXT('t')}, {TEXT('\''), TEXT('\'')}, {TEXT('"'), TEXT('"')},
	};

	// A null list means that every escape in the table is wanted.
	bool IsEscapeWanted(TCHAR Char, const TArray<TCHAR>* Chars) { return !Chars || Chars->Contains(Char); }
}

// Construction and assignment

FString::FString(const ANSICHAR* Str)
{
	// InitEmpty must come first because the assignment below works on an already valid string.
	InitEmpty();
	if (Str && *Str) { *this = StringConv::UTF8ToFString(Str, FCStringAnsi::Strlen(Str)); }
}

// InCount is in UTF-8 bytes, so Len() can come out smaller: a two-byte "é" becomes one unit.
FString::FString(int32 InCount, const ANSICHAR* InSrc)
{
	InitEmpty();
	if (InSrc && InCount > 0) { *this = StringConv::UTF8ToFString(InSrc, InCount); }
}

FString& FString::operator=(const TCHAR* Str)
{
	// Null and empty text only set the length to zero; the capacity is kept for reuse.
	if (!Str || !*Str) { SetLenInternal(0); }
	else { AssignChars(Str, FCString::Strlen(Str)); }
	return *this;
}

void FString::Empty(int32 Slack)
{
	SetLenInternal(0);
	if (Slack < 0) { Slack = 0; }
	// The length is already zero, so Reallocate has no text to carry over. Slack that fits inline
	// sends a heap string back to inline storage and frees its block.
	if (Slack <= InlineCapacity || Slack != GetCapacity()) { Reallocate(Slack); }
}

// Sets the storage for NewCapacity units and switches between inline and heap as needed. Text
// longer than the new capacity is cut to fit.
void FString::Reallocate(int32 NewCapacity)
{
	const bool bWasInline = IsInlineStorage();
	const int32 Keep = std::min(Len(), NewCapacity);
	if (NewCapacity <= InlineCapacity)
	{
		if (bWasInline) { SetLenInternal(Keep); return; }
		// The pointer is saved before Inline is written, so the block can still be read from and
		// then freed.
		TCHAR* Old = Heap.Ptr;
		std::memcpy(Inline, Old, SIZE_T(Keep) * sizeof(TCHAR));
		Inline[InlineCapacity] = TCHAR(InlineCapacity); // inline again before the length is set
		SetLenInternal(Keep);
		FMemory::Free(Old);
		return;
	}
	// One extra unit is allocated for the terminator, which capacity does not count.
	const SIZE_T Bytes = SIZE_T(NewCapacity + 1) * sizeof(TCHAR);
	TCHAR* NewPtr;
	if (bWasInline)
	{
		// Inline text is no heap block, so it needs a fresh allocation and a copy; a heap block
		// can be handed to Realloc, which keeps its contents.
		NewPtr = static_cast<TCHAR*>(FMemory::Malloc(Bytes, uint32(alignof(TCHAR))));
		std::memcpy(NewPtr, Inline, SIZE_T(Keep) * sizeof(TCHAR));
	}
	else
	{
		NewPtr = static_cast<TCHAR*>(FMemory::Realloc(Heap.Ptr, Bytes, uint32(alignof(TCHAR))));
	}
	Heap.Ptr = NewPtr;
	Heap.Capacity = NewCapacity;
	// The last inline slot marks the storage mode. It must say heap before SetLenInternal runs,
	// just as the inline path sets it first.
	Inline[InlineCapacity] = HeapTag;
	SetLenInternal(Keep);
}

void FString::GrowSlow(int32 NeededLen, int32 Capacity)
{
	// The growth policy counts the terminator as an element, as the array it replaces did.
	const int32 Grown = DefaultCalculateSlackGrow(NeededLen + 1, IsInlineStorage() ? 0 : Capacity + 1) - 1;
	// The max keeps the new capacity from falling short of NeededLen, whatever the growth policy
	// returns.
	Reallocate(std::max(NeededLen, Grown));
}

void FString::AssignChars(const TCHAR* Str, int32 Count)
{
	if (Count <= 0) { SetLenInternal(0); return; }
	// When the text does not fit, the length is zeroed before reallocating, so text about to be
	// overwritten is not kept.
	if (Count > GetCapacity())
	{
		// Str cannot be our own text here (that is never longer than the capacity).
		SetLenInternal(0);
		Reallocate(Count);
	}
	// Copied straight in, no zero-filling first; memmove because S = *S + N overlaps.
	TCHAR* Dest = RawData();
	std::memmove(Dest, Str, SIZE_T(Count) * sizeof(TCHAR));
	SetLenInternal(Count);
}

// Appending

FString& FString::Append(const TCHAR* Str, int32 Count)
{
	if (!Str || Count <= 0) { return *this; }
	const int32 OldLen = Len();
	if (OldLen + Count > GetCapacity())
	{
		// S += S: growing moves the text Str points at.
		const TCHAR* Own = RawData();
		// The upper bound is inclusive, so a pointer to our own terminator also counts as ours.
		const bool bAliased = Str >= Own && Str <= Own + OldLen;
		const SIZE_T Offset = bAliased ? SIZE_T(Str - Own) : 0;
		GrowFor(OldLen + Count);
		// Appending from *S + 2 gives Offset 2, and Str is set to the new buffer plus 2, where the
		// same text now lies.
		if (bAliased) { Str = RawData() + Offset; }
	}
	TCHAR* Dest = RawData();
	std::memmove(Dest + OldLen, Str, SIZE_T(Count) * sizeof(TCHAR));
	SetLenInternal(OldLen + Count);
	return *this;
}

void FString::AppendInt(int32 Num)
{
	// The longest int32, "-2147483648", has 11 characters, so the conversion cannot run out of
	// room and its error code needs no check.
	char Buffer[16];
	const std::to_chars_result Result = std::to_chars(Buffer, Buffer + sizeof(Buffer), Num);
	AppendAscii(*this, Buffer, SIZE_T(Result.ptr - Buffer));
}

void FString::PathAppend(const TCHAR* Str, int32 StrLength)
{
	const TCHAR* Own = RawData();
	if (Str && Str >= Own && Str <= Own + Len())
	{
		// S /= S: adding the separator may move the text Str points at.
		const FString Copy(StrLength, Str);
		// Copy has its own buffer, so this call takes the normal path and the recursion ends after
		// one level.
		PathAppend(*Copy, Copy.Len());
		return;
	}
	const int32 OldLen = Len();
	const bool bEndsWithSeparator = OldLen > 0 && (RawData()[OldLen - 1] == TEXT('/') || RawData()[OldLen - 1] == TEXT('\\'));
	if (!Str || StrLength <= 0)
	{
		// An empty part only closes the path with a separator: "a" becomes "a/", while an empty
		// string stays empty.
		if (OldLen > 0 && !bEndsWithSeparator) { AppendChar(TEXT('/')); }
		return;
	}
	// "a" with "b", "a/" with "b" and "a" with "/b" each give "a/b".
	if (OldLen > 0 && !bEndsWithSeparator && Str[0] != TEXT('/')) { AppendChar(TEXT('/')); }
	Append(Str, StrLength);
}

// Comparison

bool FString::Equals(const FString& Other, ESearchCase::Type SearchCase) const
{
	const int32 L = Len();
	// Folding works unit by unit, so strings of different lengths cannot be equal even when case
	// is ignored.
	return L == Other.Len() && CharsEqual(**this, *Other, L, SearchCase);
}

int32 FString::Compare(const FString& Other, ESearchCase::Type SearchCase) const
{
	const int32 LA = Len(), LB = Other.Len();
	const TCHAR* A = **this;
	const TCHAR* B = *Other;
	for (int32 i = 0, N = std::min(LA, LB); i < N; ++i)
	{
		// The order is by unit value, folded if asked, and does not follow any language's sorting
		// rules.
		const uint32 CA = SearchCase == ESearchCase::IgnoreCase ? CharPrivate::FoldCase(A[i]) : uint32(A[i]);
		const uint32 CB = SearchCase == ESearchCase::IgnoreCase ? CharPrivate::FoldCase(B[i]) : uint32(B[i]);
		if (CA != CB) { return CA < CB ? -1 : 1; }
	}
	// When one string is a prefix of the other, the shorter sorts first: "ab" against "abc" gives
	// -1.
	return LA == LB ? 0 : (LA < LB ? -1 : 1);
}

bool FString::StartsWith(const TCHAR* Prefix, int32 PrefixLen, ESearchCase::Type SearchCase) const
{
	// An empty prefix gives false, not true. EndsWith treats an empty suffix the same way, and the
	// RemoveFrom methods depend on both.
	return Prefix && PrefixLen > 0 && PrefixLen <= Len() && CharsEqual(**this, Prefix, PrefixLen, SearchCase);
}

bool FString::EndsWith(const TCHAR* Suffix, int32 SuffixLen, ESearchCase::Type SearchCase) const
{
	const int32 L = Len();
	return Suffix && SuffixLen > 0 && SuffixLen <= L && CharsEqual(**this + (L - SuffixLen), Suffix, SuffixLen, SearchCase);
}

bool FString::MatchesWildcard(const TCHAR* Wildcard, ESearchCase::Type SearchCase) const
{
	// Greedy '*' with backtracking to the last star: linear for one star, O(n*m) at worst.
	const TCHAR* S = **this;
	const TCHAR* W = Wildcard ? Wildcard : TEXT("");
	const TCHAR* StarW = nullptr;
	const TCHAR* StarS = nullptr;
	while (*S)
	{
		if (*W == TEXT('*'))
		{
			// StarW is the pattern after the star and StarS the text position where the star's
			// share ends. The star starts out matching nothing.
			StarW = ++W;
			StarS = S;
		}
		else if (*W && (*W == TEXT('?') || CharsEqual(S, W, 1, SearchCase)))
		{
			++S;
			++W;
		}
		else if (StarW)
		{
			// On a mismatch the last star takes one more unit and the pattern resumes after it.
			// For "aab" against "*ab", the second "a" fails against "b", the star takes the first
			// "a", and "ab" then matches.
			W = StarW;
			S = ++StarS;
		}
		else
		{
			return false;
		}
	}
	// Once the text is used up, leftover stars match nothing, so "abc" fits "abc*"; any other
	// leftover pattern fails.
	while (*W == TEXT('*')) { ++W; }
	return *W == 0;
}

// Searching

int32 FString::Find(const TCHAR* SubStr, int32 SubLen, ESearchCase::Type SearchCase, ESearchDir::Type SearchDir, int32 StartPosition) const
{
	if (!SubStr) { return INDEX_NONE; }
	const int32 L = Len();
	if (SearchDir == ESearchDir::FromStart)
	{
		// A start outside the string is pulled to its nearest end, and an empty needle is found
		// right there.
		const int32 Start = StartPosition == INDEX_NONE ? 0 : std::clamp(StartPosition, 0, L);
		if (SubLen <= 0) { return Start; }
		return FindForward(**this, L, SubStr, SubLen, Start, SearchCase);
	}
	// Searching backwards, StartPosition is the end a match may not cross. In "aXbX", looking for
	// "X" with StartPosition 3 finds index 1, not 3.
	const int32 End = (StartPosition == INDEX_NONE || StartPosition > L) ? L : StartPosition;
	if (End < 0) { return INDEX_NONE; }
	if (SubLen <= 0) { return End; }
	return FindBackward(**this, SubStr, SubLen, End, SearchCase);
}

bool FString::FindChar(TCHAR Char, int32& Index) const
{
	const TCHAR* Chars = **this;
	for (int32 i = 0, L = Len(); i < L; ++i)
	{
		if (Chars[i] == Char) { Index = i; return true; }
	}
	// Index is written on failure too, so a caller can test it without looking at the result.
	Index = INDEX_NONE;
	return false;
}

bool FString::FindLastChar(TCHAR Char, int32& Index) const
{
	const TCHAR* Chars = **this;
	for (int32 i = Len() - 1; i >= 0; --i)
	{
		if (Chars[i] == Char) { Index = i; return true; }
	}
	Index = INDEX_NONE;
	return false;
}

bool FString::Split(const FString& InS, FString* LeftS, FString* RightS, ESearchCase::Type SearchCase, ESearchDir::Type SearchDir) const
{
	const int32 Pos = Find(InS, SearchCase, SearchDir);
	// Without a match both outputs keep their old values.
	if (Pos == INDEX_NONE) { return false; }
	// Build both halves first: either output may be this string.
	FString LeftPart = Left(Pos);
	// Splitting "a=b=c" at "=" gives "a" and "b=c" from the start, but "a=b" and "c" from the end.
	FString RightPart = Mid(Pos + InS.Len());
	if (LeftS) { *LeftS = MoveTemp(LeftPart); }
	if (RightS) { *RightS = MoveTemp(RightPart); }
	return true;
}

// Substrings

namespace
{
	// Clamps [Start, Start + Count) to [0, Len]; a negative start eats into the count.
	FORCEINLINE void ClampRange(int32 Len, int32 Start, int32 Count, int32& OutStart, int32& OutEnd)
	{
		if (Count <= 0) { OutStart = OutEnd = 0; return; }
		// The sum is taken in 64 bits because a Count of 0x7fffffff would overflow with a positive
		// Start. For Len 10, Start -3 and Count 5 the range is 0 to 2.
		const int64 End = std::clamp<int64>(int64(Start) + int64(Count), 0, Len);
		OutStart = int32(std::clamp<int64>(Start, 0, Len));
		OutEnd = int32(std::max<int64>(End, OutStart));
	}
}

FString FString::Mid(int32 Start, int32 Count) const
{
	int32 S, E;
	ClampRange(Len(), Start, Count, S, E);
	return FString(E - S, **this + S);
}

FString FString::Right(int32 Count) const
{
	const int32 L = Len();
	// Clamping Count makes a too large value return the whole string and a negative one an empty
	// string.
	return Mid(L - std::clamp(Count, 0, L));
}

void FString::MidInline(int32 Start, int32 Count, bool bAllowShrinking)
{
	const int32 L = Len();
	int32 S, E;
	ClampRange(L, Start, Count, S, E);
	if (S == 0 && E == L) { return; }
	const int32 NewLen = E - S;
	if (NewLen == 0)
	{
		// bAllowShrinking only matters when nothing is left; a partial cut keeps the capacity.
		if (bAllowShrinking) { Empty(); }
		else { Reset(); }
		return;
	}
	TCHAR* Chars = RawData();
	// The kept range can overlap its new place at the front, which memcpy would not allow.
	std::memmove(Chars, Chars + S, SIZE_T(NewLen) * sizeof(TCHAR));
	SetLenInternal(NewLen);
}

void FString::RightInline(int32 Count, bool bAllowShrinking)
{
	const int32 L = Len();
	// The largest int32 as Count means "up to the end"; ClampRange cuts it back.
	MidInline(L - std::clamp(Count, 0, L), 0x7fffffff, bAllowShrinking);
}

// Editing

void FString::InsertAt(int32 Index, TCHAR Character)
{
	// A zero inside the text would end it early for code that reads it as a C string.
	if (Character == 0) { return; }
	InsertAt(Index, FString(1, &Character));
}

void FString::InsertAt(int32 Index, const FString& Characters)
{
	const int32 Count = Characters.Len();
	if (Count == 0) { return; }
	const int32 L = Len();
	// An index outside the string is clamped, so the text goes to the nearest end instead of being
	// refused.
	Index = std::clamp(Index, 0, L);
	if (Index == L)
	{
		Append(Characters);
		return;
	}
	FString Source(Characters); // the insert may come from this very string
	GrowFor(L + Count);
	TCHAR* Chars = RawData();
	// The tail must move before the gap is filled. Inserting "XY" at 1 in "abcd" moves "bcd" from
	// 1 to 3, then writes "XY" at 1, giving "aXYbcd".
	std::memmove(Chars + Index + Count, Chars + Index, SIZE_T(L - Index) * sizeof(TCHAR));
	std::memcpy(Chars + Index, *Source, SIZE_T(Count) * sizeof(TCHAR));
	SetLenInternal(L + Count);
}

void FString::RemoveAt(int32 Index, int32 Count, bool bAllowShrinking)
{
	const int32 L = Len();
	// Unlike InsertAt, an index outside the string changes nothing.
	if (Index < 0 || Index >= L || Count <= 0) { return; }
	// Comparing with the units left avoids adding Index and Count, which could overflow.
	Count = std::min(Count, L - Index);
	if (Count == L)
	{
		if (bAllowShrinking) { Empty(); }
		else { Reset(); }
		return;
	}
	TCHAR* Chars = RawData();
	// For "abcdef" with Index 1 and Count 2, three units move from 3 to 1, giving "adef".
	std::memmove(Chars + Index, Chars + Index + Count, SIZE_T(L - Index - Count) * sizeof(TCHAR));
	SetLenInternal(L - Count);
}

bool FString::RemoveFromStart(const TCHAR* InPrefix, ESearchCase::Type SearchCase)
{
	const int32 PrefixLen = FCString::Strlen(InPrefix);
	if (!StartsWith(InPrefix, PrefixLen, SearchCase)) { return false; }
	RemoveAt(0, PrefixLen);
	return true;
}

bool FString::RemoveFromEnd(const TCHAR* InSuffix, ESearchCase::Type SearchCase)
{
	const int32 SuffixLen = FCString::Strlen(InSuffix);
	if (!EndsWith(InSuffix, SuffixLen, SearchCase)) { return false; }
	LeftChopInline(SuffixLen, false);
	return true;
}

namespace
{
	// Writes the replaced text to Out and returns the count; Out is untouched when nothing matched.
	int32 ReplaceInto(const FString& Source, FString& Out, const TCHAR* From, const TCHAR* To, ESearchCase::Type SearchCase)
	{
		const int32 FromLen = FCString::Strlen(From);
		if (Source.IsEmpty() || FromLen == 0) { return 0; }
		const int32 ToLen = FCString::Strlen(To);
		const TCHAR* Chars = *Source;
		const int32 L = Source.Len();
		int32 Count = 0;
		int32 Begin = 0;
		FString Result;
		// Matches do not overlap and inserted text is not searched again: replacing "aa" with "b"
		// in "aaa" gives "ba".
		for (int32 Pos; (Pos = FindForward(Chars, L, From, FromLen, Begin, SearchCase)) != INDEX_NONE; Begin = Pos + FromLen)
		{
			// Room is reserved at the first match, with growth for four replacements, so a string
			// without a match costs no allocation here.
			if (Count++ == 0) { Result.Reserve(L + (ToLen > FromLen ? ToLen - FromLen : 0) * 4); }
			Result.AppendChars(Chars + Begin, Pos - Begin);
			Result.AppendChars(To, ToLen);
		}
		if (Count == 0) { return 0; }
		// Copies what follows the last match; the loop only copies text in front of matches.
		Result.AppendChars(Chars + Begin, L - Begin);
		Out = MoveTemp(Result);
		return Count;
	}
}

FString FString::Replace(const TCHAR* From, const TCHAR* To, ESearchCase::Type SearchCase) const&
{
	FString Result;
	return ReplaceInto(*this, Result, From, To, SearchCase) ? Result : *this;
}

// Called on a temporary, this overload edits the string itself and moves it out, which saves the
// copy the const version makes.
FString FString::Replace(const TCHAR* From, const TCHAR* To, ESearchCase::Type SearchCase) &&
{
	ReplaceInline(From, To, SearchCase);
	return MoveTemp(*this);
}

int32 FString::ReplaceInline(const TCHAR* From, const TCHAR* To, ESearchCase::Type SearchCase)
{
	FString Result;
	const int32 Count = ReplaceInto(*this, Result, From, To, SearchCase);
	// Assigned only after a match, since Result is still empty otherwise and would wipe the text.
	if (Count > 0) { *this = MoveTemp(Result); }
	return Count;
}

void FString::ReplaceCharInline(TCHAR From, TCHAR To, ESearchCase::Type SearchCase)
{
	const uint32 FoldedFrom = CharPrivate::FoldCase(From);
	for (TCHAR& C : *this)
	{
		if (C == From || (SearchCase == ESearchCase::IgnoreCase && CharPrivate::FoldCase(C) == FoldedFrom)) { C = To; }
	}
}

FString FString::ReplaceEscapedCharWithChar(const TArray<TCHAR>* Chars) const&
{
	FString Result(*this);
	Result.ReplaceEscapedCharWithCharInline(Chars);
	return Result;
}

void FString::ReplaceEscapedCharWithCharInline(const TArray<TCHAR>* Chars)
{
	const int32 L = Len();
	TCHAR* S = RawData();
	// Decodes in place: an escape turns two units into one, so Write cannot overtake Read.
	int32 Write = 0;
	for (int32 Read = 0; Read < L;)
	{
		if (S[Read] == TEXT('\\') && Read + 1 < L)
		{
			const TCHAR Letter = S[Read + 1];
			const FEscape* Match = std::find_if(std::begin(Escapes), std::end(Escapes), [Letter](const FEscape& E) { return E.Letter == Letter; });
			if (Match != std::end(Escapes) && IsEscapeWanted(Match->Char, Chars))
			{
				S[Write++] = Match->Char;
				// Taking both units at once keeps an escaped backslash together: backslash,
				// backslash, n becomes backslash, n and not a line break.
				Read += 2;
				continue;
			}
		}
		// Unknown or unwanted escapes, and a backslash at the very end, are copied unchanged.
		S[Write++] = S[Read++];
	}
	if (Write != L) { LeftInline(Write, false); }
}

FString FString::ReplaceCharWithEscapedChar(const TArray<TCHAR>* Chars) const&
{
	FString Result(*this);
	Result.ReplaceCharWithEscapedCharInline(Chars);
	return Result;
}

void FString::ReplaceCharWithEscapedCharInline(const TArray<TCHAR>* Chars)
{
	auto FindEscape = [Chars](TCHAR C) -> const FEscape* {
		for (const FEscape& E : Escapes)
		{
			if (E.Char == C) { return IsEscapeWanted(C, Chars) ? &E : nullptr; }
		}
		return nullptr;
	};
	int32 Needed = 0;
	// A first pass counts the escapes. Each adds one unit, so Result can be reserved at its final
	// length, and text without any is left as it is.
	for (TCHAR C : *this) { Needed += FindEscape(C) ? 1 : 0; }
	if (Needed == 0) { return; }
	FString Result;
	Result.Reserve(Len() + Needed);
	for (TCHAR C : *this)
	{
		if (const FEscape* E = FindEscape(C))
		{
			const TCHAR Pair[2] = {TEXT('\\'), E->Letter};
			Result.AppendChars(Pair, 2);
		}
		else
		{
			Result.AppendChar(C);
		}
	}
	*this = MoveTemp(Result);
}

// Splitting

int32 FString::ParseIntoArrayImpl(TArray<FString>& OutArray, const TCHAR* const* DelimArray, int32 NumDelims, bool bCullEmpty) const
{
	OutArray.Reset();
	const int32 L = Len();
	// An empty string gives no pieces at all, even when bCullEmpty is false.
	if (L == 0) { return 0; }
	// Delimiter lengths; a null or empty delimiter gets 0 and never matches.
	int32 StackLens[16];
	std::unique_ptr<int32[]> HeapLens;
	int32* DelimLens = StackLens;
	if (NumDelims > int32(UE_ARRAY_COUNT(StackLens)))
	{
		// Up to 16 delimiters need no allocation; beyond that the unique_ptr frees the array on
		// return.
		HeapLens.reset(new int32[SIZE_T(NumDelims)]);
		DelimLens = HeapLens.get();
	}
	const TCHAR* const* Delims = DelimArray;
	// Without usable delimiters the loop matches nothing and the whole string becomes one piece.
	const int32 Count = DelimArray ? std::max(NumDelims, 0) : 0;
	for (int32 i = 0; i < Count; ++i) { DelimLens[i] = FCString::Strlen(Delims[i]); }
	const TCHAR* Chars = **this;
	int32 Begin = 0;
	auto AddPiece = [&](int32 End) {
		if (!bCullEmpty || End > Begin) { OutArray.Emplace(End - Begin, Chars + Begin); }
	};
	for (int32 i = 0; i < L;)
	{
		int32 Matched = 0;
		for (int32 d = 0; d < Count; ++d)
		{
			// The first match in array order wins, so a delimiter that begins with another must be
			// listed before it. The length test keeps CharsEqual from reading past the text.
			if (DelimLens[d] > 0 && Chars[i] == Delims[d][0] && DelimLens[d] <= L - i && CharsEqual(Chars + i, Delims[d], DelimLens[d], ESearchCase::CaseSensitive))
			{
				Matched = DelimLens[d];
				break;
			}
		}
		if (Matched)
		{
			AddPiece(i);
			i += Matched;
			Begin = i;
		}
		else
		{
			++i;
		}
	}
	// Adds the text after the last delimiter. With culling off, "a,b," gives "a", "b" and an empty
	// third piece.
	AddPiece(L);
	return OutArray.Num();
}

int32 FString::ParseIntoArray(TArray<FString>& OutArray, const TCHAR* Delim, bool bCullEmpty) const
{
	return ParseIntoArrayImpl(OutArray, &Delim, 1, bCullEmpty);
}

int32 FString::ParseIntoArray(TArray<FString>& OutArray, const TCHAR* const* DelimArray, int32 NumDelims, bool bCullEmpty) const
{
	return ParseIntoArrayImpl(OutArray, DelimArray, NumDelims, bCullEmpty);
}

int32 FString::ParseIntoArrayWS(TArray<FString>& OutArray, const TCHAR* ExtraDelim, bool bCullEmpty) const
{
	const TCHAR* Delims[] = {TEXT(" "), TEXT("\t"), TEXT("\r"), TEXT("\n"), ExtraDelim};
	// A null or empty ExtraDelim is left out by passing a count of 4.
	return ParseIntoArrayImpl(OutArray, Delims, (ExtraDelim && *ExtraDelim) ? 5 : 4, bCullEmpty);
}

int32 FString::ParseIntoArrayLines(TArray<FString>& OutArray, bool bCullEmpty) const
{
	// "\r\n" first, so a Windows line end is one break.
	const TCHAR* Delims[] = {TEXT("\r\n"), TEXT("\r"), TEXT("\n")};
	return ParseIntoArrayImpl(OutArray, Delims, 3, bCullEmpty);
}

// Trimming

void FString::TrimStartInline()
{
	const TCHAR* Chars = **this;
	int32 Count = 0;
	for (int32 L = Len(); Count < L && FChar::IsWhitespace(Chars[Count]); ++Count) {}
	if (Count > 0) { RemoveAt(0, Count, false); }
}

void FString::TrimEndInline()
{
	const TCHAR* Chars = **this;
	int32 End = Len();
	while (End > 0 && FChar::IsWhitespace(Chars[End - 1])) { --End; }
	if (End != Len()) { LeftInline(End, false); }
}

void FString::TrimQuotesInline(bool* bQuotesRemoved)
{
	bool bRemoved = false;
	int32 Start = 0;
	int32 Count = Len();
	if (Count > 0)
	{
		if ((*this)[0] == TEXT('"')) { ++Start; --Count; bRemoved = true; }
		// The length test stops a lone quote from being counted as both the opening and the
		// closing one, which would make Count negative. A quote on just one side is removed too.
		if (Len() > 1 && (*this)[Len() - 1] == TEXT('"')) { --Count; bRemoved = true; }
	}
	if (bRemoved) { MidInline(Start, Count, false); }
	if (bQuotesRemoved) { *bQuotesRemoved = bRemoved; }
}

// Case and order

void FString::ToUpperInline()
{
	// ASCII is mapped by arithmetic and only the rest goes to ICU. u_toupper maps single code
	// points, so "ß" stays as it is.
	MapCase(RawData(), Len(), [](UChar32 C) { return C < 0x80 ? ((C >= 'a' && C <= 'z') ? C - 32 : C) : u_toupper(C); });
}

void FString::ToLowerInline()
{
	MapCase(RawData(), Len(), [](UChar32 C) { return C < 0x80 ? ((C >= 'A' && C <= 'Z') ? C + 32 : C) : u_tolower(C); });
}

void FString::ReverseString()
{
	const int32 L = Len();
	if (L < 2) { return; }
	TCHAR* Chars = RawData();
	std::reverse(Chars, Chars + L);
	// Put surrogate pairs back in order.
	for (int32 i = 0; i + 1 < L; ++i)
	{
		// Reversing puts the low half before the high one. 0xD83D 0xDE00 comes out as 0xDE00
		// 0xD83D, and the swap restores it.
		if (Chars[i] >= 0xDC00 && Chars[i] <= 0xDFFF && Chars[i + 1] >= 0xD800 && Chars[i + 1] <= 0xDBFF)
		{
			std::swap(Chars[i], Chars[i + 1]);
			++i;
		}
	}
}

// Numbers

namespace
{
	// A template keeps a float a float: 0.1f prints as "0.1", whereas widened to double it would
	// show digits of the rounding error.
	template <typename FloatType>
	FString SanitizeFloatImpl(FloatType Value, int32 MinFractionalDigits)
	{
		if (std::isnan(Value)) { return FString(TEXT("nan")); }
		if (std::isinf(Value)) { return FString(Value < 0 ? TEXT("-inf") : TEXT("inf")); }
		char Buffer[512];
		// Without a precision, to_chars writes the fewest digits that read back as the same value,
		// in plain notation without an exponent.
		const std::to_chars_result Result = std::to_chars(Buffer, Buffer + sizeof(Buffer), Value, std::chars_format::fixed);
		const SIZE_T Length = SIZE_T(Result.ptr - Buffer);
		FString Out;
		MinFractionalDigits = std::clamp(MinFractionalDigits, 0, 1000);
		Out.Reserve(int32(Length) + MinFractionalDigits + 1);
		AppendAscii(Out, Buffer, Length);
		const char* Dot = static_cast<const char*>(std::memchr(Buffer, '.', Length));
		const int32 FractionalDigits = Dot ? int32(Result.ptr - Dot - 1) : 0;
		if (!Dot && MinFractionalDigits > 0) { Out.AppendChar(TEXT('.')); }
		// 1.5 with a minimum of 3 has one fractional digit and gets two zeros, "1.500"; 2 with a
		// minimum of 1 becomes "2.0". A negative count adds nothing.
		AppendRepeated(Out, TEXT('0'), MinFractionalDigits - FractionalDigits);
		return Out;
	}
}

FString FString::SanitizeFloat(double InFloat, int32 InMinFractionalDigits) { return SanitizeFloatImpl(InFloat, InMinFractionalDigits); }
FString FString::SanitizeFloat(float InFloat, int32 InMinFractionalDigits) { return SanitizeFloatImpl(InFloat, InMinFractionalDigits); }

FString FString::ChrN(int32 NumCharacters, TCHAR Char)
{
	FString Result;
	if (NumCharacters > 0 && Char != 0)
	{
		Result.Reserve(NumCharacters);
		AppendRepeated(Result, Char, NumCharacters);
	}
	return Result;
}

// Printf

namespace
{
	using FPrintfArg = StringPrivate::FPrintfArg;
	using EKind = FPrintfArg::EKind;

	// Caps width and precision at 1,048,576, which bounds how much padding one conversion can ask
	// for.
	constexpr int32 MaxFieldWidth = 1 << 20;

	struct FSpec
	{
		bool bLeft = false, bPlus = false, bSpace = false, bZero = false, bAlt = false;
		int32 Width = 0;
		// -1 means that no precision was given, which differs from an explicit 0.
		int32 Precision = -1;
		int32 LengthBits = 0; // 8 or 16 for hh / h, else the argument's own width
	};

	int64 ArgAsSigned(const FPrintfArg& Arg)
	{
		switch (Arg.Kind)
		{
		case EKind::Signed: return Arg.Signed;
		case EKind::Unsigned: return int64(Arg.Unsigned);
		case EKind::Double:
			if (std::isnan(Arg.Double)) { return 0; }
			// Converting an out-of-range double to int64 is undefined, so it saturates. The limit
			// is 2 to the power 63, itself one too large, hence the equality.
			if (Arg.Double >= 9.2233720368547758e18) { return INT64_MAX; }
			if (Arg.Double <= -9.2233720368547758e18) { return INT64_MIN; }
			return int64(Arg.Double);
		case EKind::Pointer: return int64(UPTRINT(Arg.Pointer));
		default: return 0;
		}
	}

	double ArgAsDouble(const FPrintfArg& Arg)
	{
		switch (Arg.Kind)
		{
		case EKind::Signed: return double(Arg.Signed);
		case EKind::Unsigned: return double(Arg.Unsigned);
		case EKind::Double: return Arg.Double;
		default: return 0.0;
		}
	}

	void AppendPadded(FString& Out, const TCHAR* Str, int32 Count, const FSpec& Spec)
	{
		const int32 Pad = Spec.Width > Count ? Spec.Width - Count : 0;
		if (!Spec.bLeft) { AppendRepeated(Out, TEXT(' '), Pad); }
		Out.AppendChars(Str, Count);
		if (Spec.bLeft) { AppendRepeated(Out, TEXT(' '), Pad); }
	}

	// Formats one number through the C library with a format string we build, so it is always well-formed.
	template <typename ValueType>
	void AppendWithCFormat(FString& Out, const FSpec& Spec, const char* Length, char Conversion, ValueType Value)
	{
		// The longest format is a percent sign, five flags, "*.*", "ll" and the conversion letter:
		// 12 characters plus the terminator.
		char Format[48];
		char* F = Format;
		*F++ = '%';
		if (Spec.bLeft) { *F++ = '-'; }
		if (Spec.bPlus) { *F++ = '+'; }
		if (Spec.bSpace) { *F++ = ' '; }
		if (Spec.bZero) { *F++ = '0'; }
		if (Spec.bAlt) { *F++ = '#'; }
		F += std::snprintf(F, 12, "*.*");
		for (const char* L = Length; *L; ++L) { *F++ = *L; }
		*F++ = Conversion;
		*F = 0;
		char Stack[128];
		// Width and precision travel as arguments, and C treats a negative precision as not given,
		// so the default -1 needs no format of its own. The result is the full length, even when
		// Stack is too small.
		const int Needed = std::snprintf(Stack, sizeof(Stack), Format, Spec.Width, Spec.Precision, Value);
		if (Needed < 0) { return; }
		if (SIZE_T(Needed) < sizeof(Stack))
		{
			AppendAscii(Out, Stack, SIZE_T(Needed));
			return;
		}
		std::string Heap(SIZE_T(Needed) + 1, '\0');
		std::snprintf(Heap.data(), Heap.size(), Format, Spec.Width, Spec.Precision, Value);
		AppendAscii(Out, Heap.data(), SIZE_T(Needed));
	}

	// Declared ahead because the number, string and character helpers hand arguments to each
	// other. Each passes on only kinds that the other handles itself, so the calls end.
	void AppendString(FString& Out, const FSpec& Spec, const FPrintfArg& Arg);
	void AppendCharacter(FString& Out, const FSpec& Spec, const FPrintfArg& Arg);

	void AppendInteger(FString& Out, const FSpec& Spec, TCHAR Conversion, const FPrintfArg& Arg)
	{
		// The argument's kind outranks the conversion letter: text passed to %d prints as text
		// instead of being read as a number.
		if (Arg.Kind == EKind::WideString || Arg.Kind == EKind::NarrowString)
		{
			AppendString(Out, Spec, Arg);
			return;
		}
		if (Conversion == TEXT('d') || Conversion == TEXT('i'))
		{
			// A value above INT64_MAX would turn negative as signed, so it is printed unsigned
			// even for %d.
			if (Arg.Kind == EKind::Unsigned && Spec.LengthBits == 0 && Arg.Unsigned > uint64(INT64_MAX))
			{
				AppendWithCFormat(Out, Spec, "ll", 'u', (unsigned long long)Arg.Unsigned);
				return;
			}
			int64 Value = ArgAsSigned(Arg);
			// %hhd with 300 keeps the low eight bits and prints 44.
			if (Spec.LengthBits == 16) { Value = int16(Value); }
			else if (Spec.LengthBits == 8) { Value = int8(Value); }
			AppendWithCFormat(Out, Spec, "ll", 'd', (long long)Value);
			return;
		}
		uint64 Value = Arg.Kind == EKind::Unsigned ? Arg.Unsigned : uint64(ArgAsSigned(Arg));
		// A negative int32 prints as its 32-bit pattern, as in C.
		if (Arg.Kind == EKind::Signed && Arg.Bytes == 4) { Value = uint32(Value); }
		if (Spec.LengthBits == 16) { Value = uint16(Value); }
		else if (Spec.LengthBits == 8) { Value = uint8(Value); }
		AppendWithCFormat(Out, Spec, "ll", char(Conversion), (unsigned long long)Value);
	}

	void AppendFloat(FString& Out, const FSpec& Spec, TCHAR Conversion, const FPrintfArg& Arg)
	{
		if (Arg.Kind == EKind::WideString || Arg.Kind == EKind::NarrowString)
		{
			AppendString(Out, Spec, Arg);
			return;
		}
		// Integers are converted first, so 3 passed to %f prints as 3.000000.
		AppendWithCFormat(Out, Spec, "", char(Conversion), ArgAsDouble(Arg));
	}

	void AppendPointer(FString& Out, const FSpec& Spec, const FPrintfArg& Arg)
	{
		FSpec HexSpec = Spec;
		HexSpec.bAlt = false;
		HexSpec.bZero = false;
		char Buffer[24];
		// The longest result is "0x" with sixteen digits, 18 characters, so it fits Buffer and
		// Wide.
		const int Count = std::snprintf(Buffer, sizeof(Buffer), "0x%llx", (unsigned long long)uint64(ArgAsSigned(Arg)));
		TCHAR Wide[24];
		for (int i = 0; i < Count; ++i) { Wide[i] = TCHAR(Buffer[i]); }
		AppendPadded(Out, Wide, Count, HexSpec);
	}

	void AppendString(FString& Out, const FSpec& Spec, const FPrintfArg& Arg)
	{
		const int32 MaxChars = Spec.Precision >= 0 ? Spec.Precision : 0x7fffffff;
		switch (Arg.Kind)
		{
		case EKind::WideString:
		{
			const TCHAR* Str = Arg.WideString ? Arg.WideString : TEXT("(null)");
			int32 Count = 0;
			// Count is tested before the text is read, so with a precision the text needs no
			// terminator within that many units.
			while (Count < MaxChars && Str[Count]) { ++Count; }
			AppendPadded(Out, Str, Count, Spec);
			return;
		}
		case EKind::NarrowString:
		{
			const FString Converted(Arg.NarrowString ? Arg.NarrowString : "(null)");
			AppendPadded(Out, *Converted, std::min(Converted.Len(), MaxChars), Spec);
			return;
		}
		case EKind::Pointer:
			if (!Arg.Pointer)
			{
				AppendPadded(Out, TEXT("(null)"), 6, Spec);
				return;
			}
			AppendPointer(Out, Spec, Arg);
			return;
		case EKind::Double:
		{
			FSpec NumberSpec = Spec;
			// For %s the precision limits characters. It is cleared here so that it does not
			// become a digit count for the number.
			NumberSpec.Precision = -1;
			AppendWithCFormat(Out, NumberSpec, "", 'g', Arg.Double);
			return;
		}
		default:
		{
			if (Arg.bChar)
			{
				AppendCharacter(Out, Spec, Arg);
				return;
			}
			FSpec NumberSpec = Spec;
			NumberSpec.Precision = -1;
			AppendInteger(Out, NumberSpec, TEXT('d'), Arg);
			return;
		}
		}
	}

	void AppendCharacter(FString& Out, const FSpec& Spec, const FPrintfArg& Arg)
	{
		if (Arg.Kind == EKind::WideString || Arg.Kind == EKind::NarrowString)
		{
			AppendString(Out, Spec, Arg);
			return;
		}
		const int64 Value = ArgAsSigned(Arg);
		TCHAR Units[2];
		// Count may be 0, 1 or 2: character 0 writes nothing but padding, and a code point above
		// 0xFFFF takes a surrogate pair.
		const int32 Count = Value < 0 ? EncodeUTF16(0xFFFD, Units) : EncodeUTF16(uint64(Value), Units);
		AppendPadded(Out, Units, Count, Spec);
	}

	int32 ReadNumber(const TCHAR*& P)
	{
		int64 Value = 0;
		while (*P >= TEXT('0') && *P <= TEXT('9'))
		{
			// Capping at each digit keeps a long run of digits from overflowing. With no digits
			// the result is 0, so "%.f" means precision 0, as in C.
			Value = std::min<int64>(Value * 10 + (*P - TEXT('0')), MaxFieldWidth);
			++P;
		}
		return int32(Value);
	}
}

static void AppendPrintfImpl(FString& Out, const TCHAR* Fmt, const FPrintfArg* Args, int32 NumArgs);

namespace
{
	// True when Str points into Out's buffer, which appending may move.
	bool PointsInto(const FString& Out, const void* Str)
	{
		const TCHAR* Own = *Out;
		const TCHAR* P = static_cast<const TCHAR*>(Str);
		// The end is included, so a pointer to the terminator, such as *S of an empty S, counts as
		// inside.
		return P >= Own && P <= Own + Out.Len();
	}
}

void StringPrivate::AppendPrintf(FString& Out, const TCHAR* Fmt, const FPrintfArg* Args, int32 NumArgs)
{
	if (!Fmt) { return; }
	// S.Appendf(TEXT("%s"), *S): the format or a string argument may live in Out; format aside then.
	bool bAliased = PointsInto(Out, Fmt);
	for (int32 i = 0; i < NumArgs && !bAliased; ++i)
	{
		if (Args[i].Kind == EKind::WideString) { bAliased = PointsInto(Out, Args[i].WideString); }
		else if (Args[i].Kind == EKind::NarrowString) { bAliased = PointsInto(Out, Args[i].NarrowString); }
	}
	// Amortised, so repeated Appendf on one string stays linear.
	const int32 Estimate = FCString::Strlen(Fmt) + NumArgs * 8;
	if (bAliased)
	{
		FString Formatted;
		Formatted.GrowFor(Estimate);
		AppendPrintfImpl(Formatted, Fmt, Args, NumArgs);
		// Out is touched only after all arguments have been read into Formatted.
		Out.Append(Formatted);
		return;
	}
	// Eight units per argument is only an estimate; longer output still grows as it is appended.
	Out.GrowFor(Out.Len() + Estimate);
	AppendPrintfImpl(Out, Fmt, Args, NumArgs);
}

// Walks the format once, switching between literal runs and conversions. NextArg moves on for each
// argument used, star widths and precisions included, and surplus arguments are ignored.
static void AppendPrintfImpl(FString& Out, const TCHAR* Fmt, const FPrintfArg* Args, int32 NumArgs)
{
	int32 NextArg = 0;
	const TCHAR* P = Fmt;
	while (*P)
	{
		const TCHAR* Literal = P;
		while (*P && *P != TEXT('%')) { ++P; }
		if (P > Literal) { Out.AppendChars(Literal, int32(P - Literal)); }
		if (!*P) { break; }

		// SpecStart keeps the place of the percent sign, so a conversion that cannot be carried
		// out can be copied as written.
		const TCHAR* SpecStart = P++;
		if (*P == TEXT('%'))
		{
			Out.AppendChar(TEXT('%'));
			++P;
			continue;
		}
		FSpec Spec;
		bool bMissing = false;
		// Flags may come in any order. A leading zero is taken here, so "%08d" sets bZero and
		// leaves 8 as the width.
		for (;; ++P)
		{
			if (*P == TEXT('-')) { Spec.bLeft = true; }
			else if (*P == TEXT('+')) { Spec.bPlus = true; }
			else if (*P == TEXT(' ')) { Spec.bSpace = true; }
			else if (*P == TEXT('0')) { Spec.bZero = true; }
			else if (*P == TEXT('#')) { Spec.bAlt = true; }
			else { break; }
		}
		if (*P == TEXT('*'))
		{
			++P;
			if (NextArg < NumArgs)
			{
				const int64 W = ArgAsSigned(Args[NextArg++]);
				// As in C, a negative star width asks for left alignment: -5 means width 5 with
				// the padding on the right.
				if (W < 0) { Spec.bLeft = true; }
				Spec.Width = int32(std::min<int64>(W < 0 ? -(W + 1) + 1 : W, MaxFieldWidth));
			}
			else { bMissing = true; }
		}
		else
		{
			Spec.Width = ReadNumber(P);
		}
		if (*P == TEXT('.'))
		{
			++P;
			if (*P == TEXT('*'))
			{
				++P;
				if (NextArg < NumArgs)
				{
					const int64 Prec = ArgAsSigned(Args[NextArg++]);
					Spec.Precision = Prec < 0 ? -1 : int32(std::min<int64>(Prec, MaxFieldWidth));
				}
				else { bMissing = true; }
			}
			else
			{
				Spec.Precision = ReadNumber(P);
			}
		}
		// Length modifiers: the argument's own type decides, except hh / h which truncate as in C.
		for (;;)
		{
			if (*P == TEXT('h'))
			{
				Spec.LengthBits = P[1] == TEXT('h') ? 8 : 16;
				P += P[1] == TEXT('h') ? 2 : 1;
			}
			else if (*P == TEXT('l') || *P == TEXT('L') || *P == TEXT('q') || *P == TEXT('j') || *P == TEXT('z') || *P == TEXT('t')) { ++P; }
			else if (*P == TEXT('I') && ((P[1] == TEXT('6') && P[2] == TEXT('4')) || (P[1] == TEXT('3') && P[2] == TEXT('2')))) { P += 3; }
			else { break; }
		}
		const TCHAR Conversion = *P;
		// The format ended inside a conversion, so "50%" prints its percent sign as it stands.
		if (Conversion == 0)
		{
			Out.AppendChars(SpecStart, int32(P - SpecStart));
			break;
		}
		++P;
		auto AppendVerbatim = [&] { Out.AppendChars(SpecStart, int32(P - SpecStart)); };
		// "%d %d" with the single argument 7 prints "7 %d".
		if (bMissing || NextArg >= NumArgs)
		{
			// Unknown conversions and missing arguments are printed as written.
			AppendVerbatim();
			continue;
		}
		switch (Conversion)
		{
		case TEXT('d'): case TEXT('i'): case TEXT('u'): case TEXT('x'): case TEXT('X'): case TEXT('o'):
			AppendInteger(Out, Spec, Conversion, Args[NextArg++]);
			break;
		case TEXT('f'): case TEXT('F'): case TEXT('e'): case TEXT('E'): case TEXT('g'): case TEXT('G'): case TEXT('a'): case TEXT('A'):
			AppendFloat(Out, Spec, Conversion, Args[NextArg++]);
			break;
		case TEXT('s'): case TEXT('S'):
			AppendString(Out, Spec, Args[NextArg++]);
			break;
		case TEXT('c'): case TEXT('C'):
			AppendCharacter(Out, Spec, Args[NextArg++]);
			break;
		case TEXT('p'):
			AppendPointer(Out, Spec, Args[NextArg++]);
			break;
		default:
			// NextArg does not move past the value here, so the next conversion receives it.
			AppendVerbatim();
			break;
		}
	}
}

// Format

namespace
{
	void AppendFormatArg(FString& Out, const FStringFormatArg& Arg)
	{
		switch (Arg.Type)
		{
		case FStringFormatArg::Int: Out.Appendf(TEXT("%lld"), Arg.IntValue); break;
		case FStringFormatArg::UInt: Out.Appendf(TEXT("%llu"), Arg.UIntValue); break;
		case FStringFormatArg::Double: Out.Appendf(TEXT("%f"), Arg.DoubleValue); break;
		// Strings are appended directly, so percent signs in them are plain text.
		case FStringFormatArg::String: Out.Append(Arg.StringValue); break;
		case FStringFormatArg::StringLiteral: Out.Append(Arg.StringLiteralValue); break;
		}
	}

	// One pass over the pattern: "{Name}" is replaced when Lookup knows the name, else copied as written.
	template <typename LookupType>
	FString FormatPattern(const TCHAR* Pattern, const LookupType& Lookup)
	{
		FString Out;
		if (!Pattern) { return Out; }
		const int32 L = FCString::Strlen(Pattern);
		Out.Reserve(L + 16);
		int32 Begin = 0;
		for (int32 i = 0; i < L; ++i)
		{
			if (Pattern[i] != TEXT('{')) { continue; }
			int32 Close = i + 1;
			while (Close < L && Pattern[Close] != TEXT('}') && Pattern[Close] != TEXT('{')) { ++Close; }
			// Without a closing brace no later name can match either, so the rest is copied as
			// literal text after the loop.
			if (Close >= L) { break; }
			if (Pattern[Close] == TEXT('{'))
			{
				// Steps back one so that the loop's increment lands on the inner brace. "{a{0}"
				// therefore keeps "{a" and replaces "{0}".
				i = Close - 1;
				continue;
			}
			if (const FStringFormatArg* Arg = Lookup(Pattern + i + 1, Close - i - 1))
			{
				// Begin marks the first unit not yet copied. In "x{0}y" this copies "x" and Begin
				// becomes 4, the "y". An unknown name leaves Begin alone and is copied with the
				// next literal run.
				Out.AppendChars(Pattern + Begin, i - Begin);
				AppendFormatArg(Out, *Arg);
				Begin = Close + 1;
			}
			i = Close;
		}
		Out.AppendChars(Pattern + Begin, L - Begin);
		return Out;
	}
}

FString FString::Format(const TCHAR* InFormatString, const TArray<FStringFormatArg>& InOrderedArguments)
{
	return FormatPattern(InFormatString, [&InOrderedArguments](const TCHAR* Name, int32 NameLen) -> const FStringFormatArg* {
		// Nine digits at most keep Index below the int32 limit. Empty braces and longer names stay
		// as written.
		if (NameLen <= 0 || NameLen > 9) { return nullptr; }
		int32 Index = 0;
		for (int32 i = 0; i < NameLen; ++i)
		{
			if (!FChar::IsDigit(Name[i])) { return nullptr; }
			Index = Index * 10 + (Name[i] - TEXT('0'));
		}
		return InOrderedArguments.IsValidIndex(Index) ? &InOrderedArguments[Index] : nullptr;
	});
}

FString FString::FormatNamed(const TCHAR* InFormatString, const FLookupRef& Lookup)
{
	return FormatPattern(InFormatString, [&Lookup](const TCHAR* Name, int32 NameLen) -> const FStringFormatArg* {
		// The name is not zero-terminated inside the pattern, so it is copied into a string of its
		// own for the lookup.
		return Lookup.Call(Lookup.Context, FString(NameLen, Name));
	});
}

// Free functions

FString operator+(const FString& A, const FString& B)
{
	FString Result(A, B.Len());
	Result += B;
	return Result;
}
// A temporary on the left is appended to and moved out, so its spare capacity is used instead of
// building a new string.
FString operator+(FString&& A, const FString& B) { A += B; return MoveTemp(A); }
FString operator+(const FString& A, const TCHAR* B)
{
	FString Result(A, FCString::Strlen(B));
	Result += B;
	return Result;
}
FString operator+(FString&& A, const TCHAR* B) { A += B; return MoveTemp(A); }
FString operator+(const TCHAR* A, const FString& B)
{
	FString Result(A);
	Result.Reserve(Result.Len() + B.Len());
	Result += B;
	return Result;
}
FString operator+(const TCHAR* A, FString&& B)
{
	B.InsertAt(0, FString(A));
	return MoveTemp(B);
}
FString operator+(const FString& A, TCHAR B)
{
	FString Result(A, 1);
	Result.AppendChar(B);
	return Result;
}
FString operator+(FString&& A, TCHAR B) { A.AppendChar(B); return MoveTemp(A); }
FString operator+(TCHAR A, const FString& B)
{
	FString Result(1, &A);
	Result.Reserve(1 + B.Len());
	Result += B;
	return Result;
}

uint32 GetTypeHash(const FString& S)
{
	// FNV-1a over case-folded units, so strings equal ignoring case hash equal.
	uint32 Hash = 2166136261u;
	for (TCHAR C : S)
	{
		// This must stay the same FoldCase that CharsEqual uses, or strings that compare equal
		// could hash differently.
		Hash = (Hash ^ CharPrivate::FoldCase(C)) * 16777619u;
	}
	return Hash;
}

FString LexToString(int32 Value) { return FString::FromInt(Value); }
FString LexToString(uint32 Value) { return FString::Printf(TEXT("%u"), Value); }
FString LexToString(int64 Value) { return FString::Printf(TEXT("%lld"), Value); }
FString LexToString(uint64 Value) { return FString::Printf(TEXT("%llu"), Value); }
FString LexToString(float Value) { return FString::Printf(TEXT("%f"), Value); }
FString LexToString(double Value) { return FString::Printf(TEXT("%f"), Value); }
FString LexToString(bool Value) { return FString(Value ? TEXT("true") : TEXT("false")); }

namespace
{
	// The whole string (after leading white space) must be consumed.
	template <typename IntType>
	bool TryParseInteger(IntType& Out, const TCHAR* Str)
	{
		if (!Str) { return false; }
		bool bNegative, bOverflow;
		const TCHAR* End;
		const uint64 Magnitude = CStringPrivate::ScanInteger(Str, &End, 10, bNegative, bOverflow);
		// Rejects text without a number, text with anything after it, such as "12a", and overflow.
		// Out is written only on success.
		if (End == Str || *End != 0 || bOverflow) { return false; }
		if constexpr (std::is_signed_v<IntType>)
		{
			constexpr uint64 MaxPositive = uint64(std::numeric_limits<IntType>::max());
			// The negative side reaches one further: for int32, 2147483648 is accepted as a
			// magnitude only with a minus sign.
			if (bNegative ? Magnitude > MaxPositive + 1 : Magnitude > MaxPositive) { return false; }
			// Subtracting in uint64 wraps in a defined way, so the lowest value can be formed
			// without signed overflow.
			Out = bNegative ? IntType(0 - Magnitude) : IntType(Magnitude);
		}
		else
		{
			// "-0" is accepted for unsigned types, while "-1" is refused instead of wrapping
			// round.
			if ((bNegative && Magnitude != 0) || Magnitude > uint64(std::numeric_limits<IntType>::max())) { return false; }
			Out = IntType(Magnitude);
		}
		return true;
	}

	template <typename FloatType>
	bool TryParseFloat(FloatType& Out, const TCHAR* Str)
	{
		if (!Str) { return false; }
		const TCHAR* End;
		const double Value = CStringPrivate::ParseDouble(Str, &End);
		// As with integers, the number must be there and must reach the end of the text; otherwise
		// Out keeps its value.
		if (End == Str || *End != 0) { return false; }
		Out = FloatType(Value);
		return true;
	}
}

bool LexTryParseString(int32& Out, const TCHAR* Str) { return TryParseInteger(Out, Str); }
bool LexTryParseString(int64& Out, const TCHAR* Str) { return TryParseInteger(Out, Str); }
bool LexTryParseString(uint32& Out, const TCHAR* Str) { return TryParseInteger(Out, Str); }
bool LexTryParseString(uint64& Out, const TCHAR* Str) { return TryParseInteger(Out, Str); }
bool LexTryParseString(float& Out, const TCHAR* Str) { return TryParseFloat(Out, Str); }
bool LexTryParseString(double& Out, const TCHAR* Str) { return TryParseFloat(Out, Str); }
bool LexTryParseString(bool& Out, const TCHAR* Str)
{
	if (!Str) { return false; }
	static const TCHAR* const TrueWords[] = {TEXT("true"), TEXT("yes"), TEXT("on"), TEXT("1")};
	static const TCHAR* const FalseWords[] = {TEXT("false"), TEXT("no"), TEXT("off"), TEXT("0")};
	// Case is ignored but the whole text must match: "TRUE" is accepted, while "true " with a
	// trailing space fails and leaves Out unchanged.
	for (const TCHAR* W : TrueWords) { if (FCString::Stricmp(Str, W) == 0) { Out = true; return true; } }
	for (const TCHAR* W : FalseWords) { if (FCString::Stricmp(Str, W) == 0) { Out = false; return true; } }
	return false;
}
