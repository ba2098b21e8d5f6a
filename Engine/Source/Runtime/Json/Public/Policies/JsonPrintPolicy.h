#pragma once

// The character sink JSON text is printed into, and the base print policy: how characters and
// strings reach that sink. Layout (line breaks, tabs, spaces) is added by the derived policies.

#include <cstdlib>
#include <cstring>

#include "CoreTypes.h"
#include "Containers/String.h"
#include "Misc/AssertionMacros.h"

// One growing buffer of characters; every token of a printed document is appended to it.
template <class CharType>
class TJsonPrintStream
{
public:
	TJsonPrintStream() = default;
	TJsonPrintStream(const TJsonPrintStream&) = delete;
	TJsonPrintStream& operator=(const TJsonPrintStream&) = delete;
	~TJsonPrintStream() { std::free(Data); }

	FORCEINLINE void Append(CharType Char)
	{
		if (UNLIKELY(Count == Max)) { Grow(1); }
		Data[Count++] = Char;
	}
	FORCEINLINE void Append(const CharType* Chars, int32 NumChars)
	{
		if (NumChars <= 0) { return; }
		if (UNLIKELY(Max - Count < NumChars)) { Grow(NumChars); }
		std::memcpy(Data + Count, Chars, SIZE_T(NumChars) * sizeof(CharType));
		Count += NumChars;
	}
	FORCEINLINE void AppendRepeated(CharType Char, int32 NumChars)
	{
		if (UNLIKELY(Max - Count < NumChars)) { Grow(NumChars); }
		for (int32 i = 0; i < NumChars; ++i) { Data[Count + i] = Char; }
		Count += NumChars;
	}
	// Room for NumChars more characters: write them at the returned pointer, then Commit() them.
	FORCEINLINE CharType* Reserve(int32 NumChars)
	{
		if (UNLIKELY(Max - Count < NumChars)) { Grow(NumChars); }
		return Data + Count;
	}
	FORCEINLINE void Commit(int32 NumChars) { Count += NumChars; }

	const CharType* GetData() const { return Data; }
	int32 Num() const { return Count; }
	void Reset() { Count = 0; }

private:
	FORCENOINLINE void Grow(int32 Extra)
	{
		const int64 Needed = int64(Count) + Extra;
		check(Needed <= 0x7fffffff);
		int64 NewMax = Max < 256 ? 256 : int64(Max) * 2;
		while (NewMax < Needed) { NewMax *= 2; }
		if (NewMax > 0x7fffffff) { NewMax = 0x7fffffff; }
		void* NewData = std::realloc(Data, SIZE_T(NewMax) * sizeof(CharType));
		check(NewData != nullptr);
		Data = static_cast<CharType*>(NewData);
		Max = int32(NewMax);
	}

	CharType* Data = nullptr;
	int32 Count = 0;
	int32 Max = 0;
};

template <class CharType>
struct TJsonPrintPolicy
{
	using FStream = TJsonPrintStream<CharType>;

	static FORCEINLINE void WriteChar(FStream& Stream, CharType Char) { Stream.Append(Char); }
	static FORCEINLINE void WriteString(FStream& Stream, const FString& String) { Stream.Append(*String, String.Len()); }
	static FORCEINLINE void WriteString(FStream& Stream, const CharType* Chars, int32 Count) { Stream.Append(Chars, Count); }
};

namespace JsonPrivate
{
	// Room the number formatters below may need.
	constexpr int32 MaxNumberChars = 32;

	// Integral values up to 2^53 in magnitude as plain digits, other finite values in their
	// shortest round-trip form, non-finite ones as null. Returns the number of characters written.
	JSON_API int32 FormatNumber(double Value, TCHAR* Out);
	JSON_API int32 FormatInteger(int64 Value, TCHAR* Out);
	JSON_API int32 FormatUnsigned(uint64 Value, TCHAR* Out);

	// Appends the text as a quoted JSON string: quote, backslash and control characters escaped,
	// lone surrogates as \uXXXX, everything else as it is.
	JSON_API void WriteQuotedString(TJsonPrintStream<TCHAR>& Stream, const TCHAR* Chars, int32 Count);
}
