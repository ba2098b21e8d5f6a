#pragma once

// Print policy for compact JSON: the same tokens with no line breaks, indentation or spaces.

#include "Policies/JsonPrintPolicy.h"

template <class CharType>
struct TCondensedJsonPrintPolicy : public TJsonPrintPolicy<CharType>
{
	using FStream = TJsonPrintStream<CharType>;

	static FORCEINLINE void WriteLineTerminator(FStream& Stream) {}
	static FORCEINLINE void WriteTabs(FStream& Stream, int32 Count) {}
	static FORCEINLINE void WriteSpace(FStream& Stream) {}
};
