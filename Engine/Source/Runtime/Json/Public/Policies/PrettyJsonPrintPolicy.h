#pragma once

// Print policy for human-readable JSON: one member or element per line, one tab per level, LF line ends.

#include "Policies/JsonPrintPolicy.h"

template <class CharType>
struct TPrettyJsonPrintPolicy : public TJsonPrintPolicy<CharType>
{
	using FStream = TJsonPrintStream<CharType>;

	static FORCEINLINE void WriteLineTerminator(FStream& Stream) { Stream.Append(CharType('\n')); }
	static FORCEINLINE void WriteTabs(FStream& Stream, int32 Count) { Stream.AppendRepeated(CharType('\t'), Count); }
	static FORCEINLINE void WriteSpace(FStream& Stream) { Stream.Append(CharType(' ')); }
};
