#pragma once

// FString: the engine's growable UTF-16 string. Equality, ordering and hashing ignore case,
// as the engine's do; the explicit forms (Equals, Compare, Find...) take an ESearchCase.

#include <cstring>
#include <string_view>
#include <type_traits>

#include "Containers/Array.h"
#include "CoreTypes.h"
#include "HAL/Memory.h"
#include "Misc/CString.h"
#include "Misc/Char.h"
#include "Templates/TemplateUtility.h"

class FString;
struct FStringFormatArg;

namespace StringPrivate
{
	// One argument of FString::Printf, captured with its type so the formatter never guesses.
	struct FPrintfArg
	{
		enum class EKind : uint8 { Signed, Unsigned, Double, WideString, NarrowString, Pointer };
		EKind Kind = EKind::Signed;
		uint8 Bytes = 0;    // width of an integer argument, for %u / %x of negative values
		bool bChar = false; // the argument was a character type
		union
		{
			int64 Signed;
			uint64 Unsigned;
			double Double;
			const TCHAR* WideString;
			const ANSICHAR* NarrowString;
			const void* Pointer;
		};

		template <typename T>
		static FPrintfArg Make(const T& Value)
		{
			using D = std::decay_t<T>;
			FPrintfArg Arg;
			if constexpr (std::is_same_v<D, FString>)
			{
				static_assert(!std::is_same_v<D, FString>, "Printf takes %s arguments as const TCHAR*: pass *MyString");
			}
			else if constexpr (std::is_same_v<D, bool>) { Arg.Kind = EKind::Signed; Arg.Bytes = 4; Arg.Signed = Value ? 1 : 0; }
			else if constexpr (std::is_same_v<D, char16_t> || std::is_same_v<D, char32_t> || std::is_same_v<D, wchar_t> || std::is_same_v<D, char>)
			{
				Arg.Kind = EKind::Unsigned;
				Arg.Bytes = uint8(sizeof(D) < 4 ? 4 : sizeof(D));
				Arg.bChar = true;
				Arg.Unsigned = uint64(CharPrivate::ToUnsigned(Value));
			}
			else if constexpr (std::is_enum_v<D>) { return Make(static_cast<std::underlying_type_t<D>>(Value)); }
			else if constexpr (std::is_integral_v<D> && std::is_signed_v<D>) { Arg.Kind = EKind::Signed; Arg.Bytes = uint8(sizeof(D) < 4 ? 4 : sizeof(D)); Arg.Signed = int64(Value); }
			else if constexpr (std::is_integral_v<D>) { Arg.Kind = EKind::Unsigned; Arg.Bytes = uint8(sizeof(D) < 4 ? 4 : sizeof(D)); Arg.Unsigned = uint64(Value); }
			else if constexpr (std::is_floating_point_v<D>) { Arg.Kind = EKind::Double; Arg.Double = double(Value); }
			else if constexpr (std::is_same_v<D, const TCHAR*> || std::is_same_v<D, TCHAR*>) { Arg.Kind = EKind::WideString; Arg.WideString = Value; }
			else if constexpr (std::is_same_v<D, const ANSICHAR*> || std::is_same_v<D, ANSICHAR*>) { Arg.Kind = EKind::NarrowString; Arg.NarrowString = Value; }
			else if constexpr (std::is_pointer_v<D> || std::is_null_pointer_v<D>) { Arg.Kind = EKind::Pointer; Arg.Pointer = static_cast<const void*>(Value); }
			else
			{
				static_assert(std::is_pointer_v<D>, "unsupported Printf argument type");
			}
			return Arg;
		}
	};

	CORE_API void AppendPrintf(FString& Out, const TCHAR* Fmt, const FPrintfArg* Args, int32 NumArgs);
}

class FString
{
public:
	using ElementType = TCHAR;

	FString() noexcept { InitEmpty(); }
	FString(const FString& Other)
	{
		if (Other.IsInlineStorage()) { std::memcpy(static_cast<void*>(this), &Other, sizeof(FString)); }
		else { InitEmpty(); AssignChars(Other.Heap.Ptr, Other.Heap.Length); }
	}
	FString(FString&& Other) noexcept
	{
		std::memcpy(static_cast<void*>(this), &Other, sizeof(FString));
		Other.InitEmpty();
	}
	FString& operator=(const FString& Other)
	{
		if (this != &Other) { AssignChars(Other.RawData(), Other.Len()); }
		return *this;
	}
	FString& operator=(FString&& Other) noexcept
	{
		if (this != &Other)
		{
			if (!IsInlineStorage()) { FMemory::Free(Heap.Ptr); }
			std::memcpy(static_cast<void*>(this), &Other, sizeof(FString));
			Other.InitEmpty();
		}
		return *this;
	}
	~FString() { if (!IsInlineStorage()) { FMemory::Free(Heap.Ptr); } }

	FString(const TCHAR* Str) { InitEmpty(); if (Str && *Str) { AssignChars(Str, FCString::Strlen(Str)); } }
	// Narrow text is taken as UTF-8.
	FString(const ANSICHAR* Str);
	FString(int32 InCount, const TCHAR* InSrc) { InitEmpty(); if (InSrc && InCount > 0) { AssignChars(InSrc, InCount); } }
	FString(int32 InCount, const ANSICHAR* InSrc);
	explicit FString(std::u16string_view View) { InitEmpty(); if (!View.empty()) { AssignChars(View.data(), int32(View.size())); } }
	// A copy with room for ExtraSlack more characters.
	FString(const FString& Other, int32 ExtraSlack) : FString(Other) { Reserve(Len() + ExtraSlack); }
	FString(FString&& Other, int32 ExtraSlack) : FString(MoveTemp(Other)) { Reserve(Len() + ExtraSlack); }

	FString& operator=(const TCHAR* Str);

	// Access
	FORCEINLINE const TCHAR* operator*() const { return RawData(); }
	FORCEINLINE int32 Len() const
	{
		const TCHAR Tag = Inline[InlineCapacity];
		return Tag != HeapTag ? InlineCapacity - int32(Tag) : Heap.Length;
	}
	FORCEINLINE bool IsEmpty() const { return Len() == 0; }
	FORCEINLINE bool IsValidIndex(int32 Index) const { return Index >= 0 && Index < Len(); }
	FORCEINLINE TCHAR& operator[](int32 Index) { check(IsValidIndex(Index)); return RawData()[Index]; }
	FORCEINLINE const TCHAR& operator[](int32 Index) const { check(IsValidIndex(Index)); return RawData()[Index]; }
	// Heap bytes only: short strings live inside the object.
	SIZE_T GetAllocatedSize() const { return IsInlineStorage() ? 0 : SIZE_T(Heap.Capacity + 1) * sizeof(TCHAR); }
	std::u16string_view View() const { return std::u16string_view(RawData(), SIZE_T(Len())); }

	TCHAR* begin() { return RawData(); }
	TCHAR* end() { return RawData() + Len(); }
	const TCHAR* begin() const { return RawData(); }
	const TCHAR* end() const { return RawData() + Len(); }

	// Storage. Capacities count characters, not the terminator.
	void Empty(int32 Slack = 0);
	void Reset(int32 NewReservedSize = 0)
	{
		SetLenInternal(0);
		if (NewReservedSize > GetCapacity()) { Reallocate(NewReservedSize); }
	}
	void Reserve(int32 CharacterCount) { if (CharacterCount > GetCapacity()) { Reallocate(CharacterCount); } }
	void Shrink() { if (!IsInlineStorage() && Heap.Capacity != Heap.Length) { Reallocate(Heap.Length); } }

	// For Core and Json code that writes text straight into the buffer (decoders, loaders):
	// sets the length to NewLen, keeping the first min(Len(), NewLen) characters and leaving the
	// rest uninitialised, terminates the text and returns the buffer. Grows to exactly NewLen
	// when needed and never shrinks the allocation.
	TCHAR* SetLenUninitialized(int32 NewLen)
	{
		if (NewLen < 0) { NewLen = 0; }
		if (NewLen > GetCapacity()) { Reallocate(NewLen); }
		SetLenInternal(NewLen);
		return RawData();
	}

	// Appending
	FString& Append(const TCHAR* Str, int32 Count);
	FString& Append(const TCHAR* Str) { return Append(Str, FCString::Strlen(Str)); }
	FString& Append(const FString& Str) { return Append(Str.RawData(), Str.Len()); }
	FString& AppendChars(const TCHAR* Str, int32 Count) { return Append(Str, Count); }
	FString& AppendChar(TCHAR Char) { return Append(&Char, 1); }
	void AppendInt(int32 Num);

	FString& operator+=(const TCHAR* Str) { return Append(Str); }
	FString& operator+=(const FString& Str) { return Append(Str); }
	FString& operator+=(TCHAR Char) { return AppendChar(Char); }
	FString& operator+=(const ANSICHAR* Str) { return Append(FString(Str)); }

	// Path join: inserts one '/' unless either side already has a separator at the seam.
	FString& operator/=(const TCHAR* Str) { PathAppend(Str, FCString::Strlen(Str)); return *this; }
	FString& operator/=(const FString& Str) { PathAppend(Str.RawData(), Str.Len()); return *this; }
	void PathAppend(const TCHAR* Str, int32 StrLength);

	// Comparison
	bool Equals(const FString& Other, ESearchCase::Type SearchCase = ESearchCase::CaseSensitive) const;
	int32 Compare(const FString& Other, ESearchCase::Type SearchCase = ESearchCase::CaseSensitive) const;

	bool StartsWith(const TCHAR* Prefix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const { return StartsWith(Prefix, FCString::Strlen(Prefix), SearchCase); }
	bool StartsWith(const FString& Prefix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const { return StartsWith(Prefix.RawData(), Prefix.Len(), SearchCase); }
	bool EndsWith(const TCHAR* Suffix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const { return EndsWith(Suffix, FCString::Strlen(Suffix), SearchCase); }
	bool EndsWith(const FString& Suffix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const { return EndsWith(Suffix.RawData(), Suffix.Len(), SearchCase); }
	bool MatchesWildcard(const TCHAR* Wildcard, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const;
	bool MatchesWildcard(const FString& Wildcard, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const { return MatchesWildcard(*Wildcard, SearchCase); }

	// Searching. StartPosition INDEX_NONE means the start (or, searching backwards, the end).
	int32 Find(const TCHAR* SubStr, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase, ESearchDir::Type SearchDir = ESearchDir::FromStart, int32 StartPosition = INDEX_NONE) const
	{
		return Find(SubStr, FCString::Strlen(SubStr), SearchCase, SearchDir, StartPosition);
	}
	int32 Find(const FString& SubStr, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase, ESearchDir::Type SearchDir = ESearchDir::FromStart, int32 StartPosition = INDEX_NONE) const
	{
		return Find(*SubStr, SubStr.Len(), SearchCase, SearchDir, StartPosition);
	}
	int32 Find(const TCHAR* SubStr, int32 SubLen, ESearchCase::Type SearchCase, ESearchDir::Type SearchDir, int32 StartPosition) const;
	bool Contains(const TCHAR* SubStr, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase, ESearchDir::Type SearchDir = ESearchDir::FromStart) const { return Find(SubStr, SearchCase, SearchDir) != INDEX_NONE; }
	bool Contains(const FString& SubStr, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase, ESearchDir::Type SearchDir = ESearchDir::FromStart) const { return Find(SubStr, SearchCase, SearchDir) != INDEX_NONE; }

	bool FindChar(TCHAR Char, int32& Index) const;
	bool FindLastChar(TCHAR Char, int32& Index) const;
	template <typename PredicateType>
	int32 FindLastCharByPredicate(PredicateType Pred, int32 Count) const
	{
		if (Count > Len()) { Count = Len(); }
		for (int32 i = Count - 1; i >= 0; --i) { if (Pred(RawData()[i])) { return i; } }
		return INDEX_NONE;
	}
	template <typename PredicateType>
	int32 FindLastCharByPredicate(PredicateType Pred) const { return FindLastCharByPredicate(Pred, Len()); }

	// Splits at the first (or last) occurrence of InS; false, with the outputs untouched, when absent.
	bool Split(const FString& InS, FString* LeftS, FString* RightS, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase, ESearchDir::Type SearchDir = ESearchDir::FromStart) const;

	// Substrings (indices are clamped to the string)
	FString Mid(int32 Start, int32 Count = 0x7fffffff) const;
	FString Left(int32 Count) const { return Mid(0, Count); }
	FString Right(int32 Count) const;
	FString LeftChop(int32 Count) const { return Mid(0, Len() - (Count < 0 ? 0 : Count)); }
	FString RightChop(int32 Count) const { return Mid(Count < 0 ? 0 : Count); }
	void MidInline(int32 Start, int32 Count = 0x7fffffff, bool bAllowShrinking = true);
	void LeftInline(int32 Count, bool bAllowShrinking = true) { MidInline(0, Count, bAllowShrinking); }
	void LeftChopInline(int32 Count, bool bAllowShrinking = true) { MidInline(0, Len() - (Count < 0 ? 0 : Count), bAllowShrinking); }
	void RightInline(int32 Count, bool bAllowShrinking = true);
	void RightChopInline(int32 Count, bool bAllowShrinking = true) { MidInline(Count < 0 ? 0 : Count, 0x7fffffff, bAllowShrinking); }

	// Editing
	void InsertAt(int32 Index, TCHAR Character);
	void InsertAt(int32 Index, const FString& Characters);
	void RemoveAt(int32 Index, int32 Count = 1, bool bAllowShrinking = true);
	bool RemoveFromStart(const TCHAR* InPrefix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase);
	bool RemoveFromStart(const FString& InPrefix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) { return RemoveFromStart(*InPrefix, SearchCase); }
	bool RemoveFromEnd(const TCHAR* InSuffix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase);
	bool RemoveFromEnd(const FString& InSuffix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) { return RemoveFromEnd(*InSuffix, SearchCase); }

	FString Replace(const TCHAR* From, const TCHAR* To, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const&;
	FString Replace(const TCHAR* From, const TCHAR* To, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) &&;
	// Returns the number of replacements.
	int32 ReplaceInline(const TCHAR* From, const TCHAR* To, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase);
	void ReplaceCharInline(TCHAR From, TCHAR To, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase);

	// \n \r \t \' \" \\ in one left-to-right pass (so "\\n" stays a backslash followed by 'n').
	// Chars, when given, limits which escapes are handled.
	FString ReplaceEscapedCharWithChar(const TArray<TCHAR>* Chars = nullptr) const&;
	FString ReplaceEscapedCharWithChar(const TArray<TCHAR>* Chars = nullptr) && { ReplaceEscapedCharWithCharInline(Chars); return MoveTemp(*this); }
	void ReplaceEscapedCharWithCharInline(const TArray<TCHAR>* Chars = nullptr);
	FString ReplaceCharWithEscapedChar(const TArray<TCHAR>* Chars = nullptr) const&;
	FString ReplaceCharWithEscapedChar(const TArray<TCHAR>* Chars = nullptr) && { ReplaceCharWithEscapedCharInline(Chars); return MoveTemp(*this); }
	void ReplaceCharWithEscapedCharInline(const TArray<TCHAR>* Chars = nullptr);

	// Splitting. Each returns the number of pieces in OutArray (which is emptied first).
	int32 ParseIntoArray(TArray<FString>& OutArray, const TCHAR* Delim, bool bCullEmpty = true) const;
	int32 ParseIntoArray(TArray<FString>& OutArray, const TCHAR* const* DelimArray, int32 NumDelims, bool bCullEmpty = true) const;
	int32 ParseIntoArrayWS(TArray<FString>& OutArray, const TCHAR* ExtraDelim = nullptr, bool bCullEmpty = true) const;
	int32 ParseIntoArrayLines(TArray<FString>& OutArray, bool bCullEmpty = true) const;

	template <typename RangeType>
	static FString Join(const RangeType& Range, const TCHAR* Separator)
	{
		FString Result;
		bool bFirst = true;
		for (const auto& Element : Range)
		{
			if (!bFirst) { Result += Separator; }
			bFirst = false;
			Result += Element;
		}
		return Result;
	}

	// Trimming (white space as FChar::IsWhitespace defines it)
	void TrimStartInline();
	void TrimEndInline();
	void TrimStartAndEndInline() { TrimEndInline(); TrimStartInline(); }
	FString TrimStart() const& { FString R(*this); R.TrimStartInline(); return R; }
	FString TrimStart() && { TrimStartInline(); return MoveTemp(*this); }
	FString TrimEnd() const& { FString R(*this); R.TrimEndInline(); return R; }
	FString TrimEnd() && { TrimEndInline(); return MoveTemp(*this); }
	FString TrimStartAndEnd() const& { FString R(*this); R.TrimStartAndEndInline(); return R; }
	FString TrimStartAndEnd() && { TrimStartAndEndInline(); return MoveTemp(*this); }
	// Removes a leading and a trailing double quote, each when present.
	void TrimQuotesInline(bool* bQuotesRemoved = nullptr);
	FString TrimQuotes(bool* bQuotesRemoved = nullptr) const& { FString R(*this); R.TrimQuotesInline(bQuotesRemoved); return R; }
	FString TrimQuotes(bool* bQuotesRemoved = nullptr) && { TrimQuotesInline(bQuotesRemoved); return MoveTemp(*this); }

	// Case
	void ToUpperInline();
	void ToLowerInline();
	FString ToUpper() const& { FString R(*this); R.ToUpperInline(); return R; }
	FString ToUpper() && { ToUpperInline(); return MoveTemp(*this); }
	FString ToLower() const& { FString R(*this); R.ToLowerInline(); return R; }
	FString ToLower() && { ToLowerInline(); return MoveTemp(*this); }

	void ReverseString();
	FString Reverse() const& { FString R(*this); R.ReverseString(); return R; }
	FString Reverse() && { ReverseString(); return MoveTemp(*this); }

	// Numbers
	bool IsNumeric() const { return !IsEmpty() && FCString::IsNumeric(RawData()); }
	bool ToBool() const { return FCString::ToBool(**this); }
	static FString FromInt(int32 Num) { FString R; R.AppendInt(Num); return R; }
	// Shortest text that reads back as the same double, with at least MinFractionalDigits decimals.
	// A float is printed with the shortest digits that read back as that float (0.1f gives "0.1").
	static FString SanitizeFloat(double InFloat, int32 InMinFractionalDigits = 1);
	static FString SanitizeFloat(float InFloat, int32 InMinFractionalDigits = 1);
	template <typename IntType>
		requires std::is_integral_v<IntType>
	static FString SanitizeFloat(IntType InValue, int32 InMinFractionalDigits = 1) { return SanitizeFloat(double(InValue), InMinFractionalDigits); }

	static FString Chr(TCHAR Char) { return FString(1, &Char); }
	static FString ChrN(int32 NumCharacters, TCHAR Char);

	// printf-style formatting with our own, type-checked formatter: %s takes const TCHAR*
	// (pass *MyString); %d %i %u %ld %lld %llu %x %X %o %c %p %f %F %e %E %g %G %%, flags "-+ 0#",
	// width, precision and '*'. A missing or mismatched argument prints something readable.
	template <typename... ArgTypes>
	static FString Printf(const TCHAR* Fmt, const ArgTypes&... Args)
	{
		FString Result;
		Result.Appendf(Fmt, Args...);
		return Result;
	}
	template <typename... ArgTypes>
	FString& Appendf(const TCHAR* Fmt, const ArgTypes&... Args)
	{
		if constexpr (sizeof...(ArgTypes) == 0)
		{
			StringPrivate::AppendPrintf(*this, Fmt, nullptr, 0);
		}
		else
		{
			const StringPrivate::FPrintfArg Packed[] = {StringPrivate::FPrintfArg::Make(Args)...};
			StringPrivate::AppendPrintf(*this, Fmt, Packed, int32(sizeof...(ArgTypes)));
		}
		return *this;
	}

	// "{0}" / "{Name}" placeholders, replaced in a single pass; unknown ones are left as written.
	static FString Format(const TCHAR* InFormatString, const TArray<FStringFormatArg>& InOrderedArguments);
	// Named arguments: any map from FString to FStringFormatArg with Find (FStringFormatNamedArguments).
	template <typename MapType>
		requires(!TIsTArray<MapType>::Value && requires(const MapType& M, const FString& K) { M.Find(K); })
	static FString Format(const TCHAR* InFormatString, const MapType& InNamedArguments)
	{
		return FormatWithLookup(InFormatString, [&InNamedArguments](const FString& Name) -> const FStringFormatArg* { return InNamedArguments.Find(Name); });
	}

	friend bool operator==(const FString& A, const FString& B) { return A.Len() == B.Len() && A.Equals(B, ESearchCase::IgnoreCase); }
	friend bool operator==(const FString& A, const TCHAR* B) { return FCString::Stricmp(*A, B ? B : TEXT("")) == 0; }
	friend bool operator==(const TCHAR* A, const FString& B) { return B == A; }
	friend bool operator!=(const FString& A, const FString& B) { return !(A == B); }
	friend bool operator!=(const FString& A, const TCHAR* B) { return !(A == B); }
	friend bool operator!=(const TCHAR* A, const FString& B) { return !(B == A); }
	friend bool operator<(const FString& A, const FString& B) { return A.Compare(B, ESearchCase::IgnoreCase) < 0; }
	friend bool operator<(const FString& A, const TCHAR* B) { return FCString::Stricmp(*A, B ? B : TEXT("")) < 0; }
	friend bool operator<(const TCHAR* A, const FString& B) { return FCString::Stricmp(A ? A : TEXT(""), *B) < 0; }

private:
	struct FLookupRef
	{
		const void* Context;
		const FStringFormatArg* (*Call)(const void* Context, const FString& Name);
	};
	template <typename FuncType>
	static FString FormatWithLookup(const TCHAR* InFormatString, const FuncType& Lookup)
	{
		const FLookupRef Ref{&Lookup, [](const void* C, const FString& Name) { return (*static_cast<const FuncType*>(C))(Name); }};
		return FormatNamed(InFormatString, Ref);
	}
	static FString FormatNamed(const TCHAR* InFormatString, const FLookupRef& Lookup);

	friend void StringPrivate::AppendPrintf(FString& Out, const TCHAR* Fmt, const StringPrivate::FPrintfArg* Args, int32 NumArgs);

	// Short strings are stored in the object itself: up to InlineCapacity characters and the
	// terminator. The last unit of the inline block holds InlineCapacity - Len(), so a full inline
	// string's tag doubles as its terminator; HeapTag there means the text is in Heap.Ptr
	// (FMemory, Capacity + 1 units). Either way the text is always zero-terminated.
	static constexpr int32 InlineCapacity = 11;
	static constexpr TCHAR HeapTag = TCHAR(0xFFFF);
	struct FHeapData
	{
		TCHAR* Ptr;
		int32 Length;
		int32 Capacity;
	};

	FORCEINLINE void InitEmpty() { Inline[0] = 0; Inline[InlineCapacity] = TCHAR(InlineCapacity); }
	FORCEINLINE bool IsInlineStorage() const { return Inline[InlineCapacity] != HeapTag; }
	FORCEINLINE TCHAR* RawData() { return IsInlineStorage() ? Inline : Heap.Ptr; }
	FORCEINLINE const TCHAR* RawData() const { return IsInlineStorage() ? Inline : Heap.Ptr; }
	FORCEINLINE int32 GetCapacity() const { return IsInlineStorage() ? InlineCapacity : Heap.Capacity; }
	// NewLen must fit the current capacity.
	FORCEINLINE void SetLenInternal(int32 NewLen)
	{
		if (IsInlineStorage())
		{
			Inline[NewLen] = 0;
			Inline[InlineCapacity] = TCHAR(InlineCapacity - NewLen);
		}
		else
		{
			Heap.Length = NewLen;
			Heap.Ptr[NewLen] = 0;
		}
	}
	// Moves the text (at most NewCapacity characters are kept) to storage for exactly NewCapacity
	// characters: inline when they fit.
	void Reallocate(int32 NewCapacity);
	// Amortised growth, so repeated appends stay linear.
	FORCEINLINE void GrowFor(int32 NeededLen)
	{
		const int32 Capacity = GetCapacity();
		if (NeededLen > Capacity) { GrowSlow(NeededLen, Capacity); }
	}
	void GrowSlow(int32 NeededLen, int32 Capacity);

	void AssignChars(const TCHAR* Str, int32 Count);
	bool StartsWith(const TCHAR* Prefix, int32 PrefixLen, ESearchCase::Type SearchCase) const;
	bool EndsWith(const TCHAR* Suffix, int32 SuffixLen, ESearchCase::Type SearchCase) const;
	int32 ParseIntoArrayImpl(TArray<FString>& OutArray, const TCHAR* const* DelimArray, int32 NumDelims, bool bCullEmpty) const;

	union
	{
		FHeapData Heap;
		TCHAR Inline[InlineCapacity + 1];
	};
};
static_assert(sizeof(FString) == 24, "FString is three words");

// Concatenation
CORE_API FString operator+(const FString& A, const FString& B);
CORE_API FString operator+(FString&& A, const FString& B);
CORE_API FString operator+(const FString& A, const TCHAR* B);
CORE_API FString operator+(FString&& A, const TCHAR* B);
CORE_API FString operator+(const TCHAR* A, const FString& B);
CORE_API FString operator+(const TCHAR* A, FString&& B);
CORE_API FString operator+(const FString& A, TCHAR B);
CORE_API FString operator+(FString&& A, TCHAR B);
CORE_API FString operator+(TCHAR A, const FString& B);

inline FString operator/(const FString& A, const TCHAR* B) { FString R(A); R /= B; return R; }
inline FString operator/(FString&& A, const TCHAR* B) { A /= B; return MoveTemp(A); }
inline FString operator/(const FString& A, const FString& B) { FString R(A); R /= B; return R; }
inline FString operator/(FString&& A, const FString& B) { A /= B; return MoveTemp(A); }
inline FString operator/(const TCHAR* A, const FString& B) { FString R(A); R /= B; return R; }

// Case-insensitive, consistent with operator==.
CORE_API uint32 GetTypeHash(const FString& S);

inline const TCHAR* ToCStr(const FString& Str) { return *Str; }
inline const TCHAR* ToCStr(const TCHAR* Str) { return Str; }

// Lexical conversions between values and their string forms.
CORE_API FString LexToString(int32 Value);
CORE_API FString LexToString(uint32 Value);
CORE_API FString LexToString(int64 Value);
CORE_API FString LexToString(uint64 Value);
CORE_API FString LexToString(float Value);
CORE_API FString LexToString(double Value);
CORE_API FString LexToString(bool Value);
inline FString LexToString(const FString& Value) { return Value; }
inline FString LexToString(FString&& Value) { return MoveTemp(Value); }
inline FString LexToString(const TCHAR* Value) { return FString(Value); }
inline FString LexToSanitizedString(double Value) { return FString::SanitizeFloat(Value); }

inline void LexFromString(int32& Out, const TCHAR* Str) { Out = FCString::Atoi(Str); }
inline void LexFromString(uint32& Out, const TCHAR* Str) { Out = uint32(FCString::Strtoui64(Str, nullptr, 10)); }
inline void LexFromString(int64& Out, const TCHAR* Str) { Out = FCString::Atoi64(Str); }
inline void LexFromString(uint64& Out, const TCHAR* Str) { Out = FCString::Strtoui64(Str, nullptr, 10); }
inline void LexFromString(float& Out, const TCHAR* Str) { Out = FCString::Atof(Str); }
inline void LexFromString(double& Out, const TCHAR* Str) { Out = FCString::Atod(Str); }
inline void LexFromString(bool& Out, const TCHAR* Str) { Out = FCString::ToBool(Str); }
inline void LexFromString(FString& Out, const TCHAR* Str) { Out = Str; }

// True only when the whole of Str (after leading white space) is a number of that type.
CORE_API bool LexTryParseString(int32& Out, const TCHAR* Str);
CORE_API bool LexTryParseString(int64& Out, const TCHAR* Str);
CORE_API bool LexTryParseString(uint32& Out, const TCHAR* Str);
CORE_API bool LexTryParseString(uint64& Out, const TCHAR* Str);
CORE_API bool LexTryParseString(float& Out, const TCHAR* Str);
CORE_API bool LexTryParseString(double& Out, const TCHAR* Str);
CORE_API bool LexTryParseString(bool& Out, const TCHAR* Str);
