#pragma once

// Writes JSON text into a string, token by token, laid out by a print policy (pretty or condensed).
// Close() replaces the target string's content with the text written so far.
//
// The pretty policy ends the text with a line feed after the root value, so a saved file ends
// its last line like every other; the condensed policy writes no line feed at all.

#include <type_traits>

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/String.h"
#include "Templates/SharedPointer.h"
#include "Policies/JsonPrintPolicy.h"
#include "Policies/PrettyJsonPrintPolicy.h"

template <class CharType = TCHAR, class PrintPolicy = TPrettyJsonPrintPolicy<CharType>>
class TJsonWriter
{
	static_assert(std::is_same_v<CharType, TCHAR>, "JSON is written as TCHAR text");

public:
	TJsonWriter(FString* InOutString, int32 InInitialIndent)
		: OutString(InOutString), IndentLevel(InInitialIndent < 0 ? 0 : InInitialIndent)
	{
		// A string written into before is about the size of what comes next (a file saved again).
		if (OutString && OutString->GetAllocatedSize() > 0) { Stream.Reserve(int32(OutString->GetAllocatedSize() / sizeof(TCHAR))); }
	}
	virtual ~TJsonWriter() = default;
	TJsonWriter(const TJsonWriter&) = delete;
	TJsonWriter& operator=(const TJsonWriter&) = delete;

	int32 GetIndentLevel() const { return IndentLevel; }
	// True at the root and inside arrays; members of objects need an identifier.
	bool CanWriteValueWithoutIdentifier() const { return Stack.Num() == 0 || !(Stack.Last() & ObjectBit) || bPendingIdentifier; }

	void WriteObjectStart() { BeginValue(); OpenContainer(CharType('{'), ObjectBit); }
	void WriteObjectStart(const FString& Identifier) { WriteIdentifierPrefix(Identifier); WriteObjectStart(); }
	void WriteObjectEnd() { CloseContainer(CharType('}'), ObjectBit); }
	void WriteArrayStart() { BeginValue(); OpenContainer(CharType('['), 0); }
	void WriteArrayStart(const FString& Identifier) { WriteIdentifierPrefix(Identifier); WriteArrayStart(); }
	void WriteArrayEnd() { CloseContainer(CharType(']'), 0); }

	// The member name of the value written next.
	void WriteIdentifierPrefix(const FString& Identifier)
	{
		BeginValue();
		JsonPrivate::WriteQuotedString(Stream, *Identifier, Identifier.Len());
		PrintPolicy::WriteChar(Stream, CharType(':'));
		PrintPolicy::WriteSpace(Stream);
		bPendingIdentifier = true;
	}

	void WriteValue(bool Value) { BeginValue(); WriteBool(Value); EndValue(); }
	void WriteValue(float Value) { WriteValue(double(Value)); }
	void WriteValue(double Value) { BeginValue(); WriteNumber(Value); EndValue(); }
	void WriteValue(int32 Value) { WriteValue(int64(Value)); }
	void WriteValue(uint32 Value) { WriteValue(int64(Value)); }
	void WriteValue(int64 Value)
	{
		BeginValue();
		Stream.Commit(JsonPrivate::FormatInteger(Value, Stream.Reserve(JsonPrivate::MaxNumberChars)));
		EndValue();
	}
	void WriteValue(uint64 Value)
	{
		BeginValue();
		Stream.Commit(JsonPrivate::FormatUnsigned(Value, Stream.Reserve(JsonPrivate::MaxNumberChars)));
		EndValue();
	}
	void WriteValue(const FString& Value) { BeginValue(); JsonPrivate::WriteQuotedString(Stream, *Value, Value.Len()); EndValue(); }
	void WriteValue(const TCHAR* Value) { BeginValue(); WriteChars(Value); EndValue(); }
	void WriteNull() { BeginValue(); PrintPolicy::WriteString(Stream, TEXT("null"), 4); EndValue(); }

	void WriteValue(const FString& Identifier, bool Value) { WriteIdentifierPrefix(Identifier); WriteValue(Value); }
	void WriteValue(const FString& Identifier, float Value) { WriteIdentifierPrefix(Identifier); WriteValue(Value); }
	void WriteValue(const FString& Identifier, double Value) { WriteIdentifierPrefix(Identifier); WriteValue(Value); }
	void WriteValue(const FString& Identifier, int32 Value) { WriteIdentifierPrefix(Identifier); WriteValue(Value); }
	void WriteValue(const FString& Identifier, uint32 Value) { WriteIdentifierPrefix(Identifier); WriteValue(Value); }
	void WriteValue(const FString& Identifier, int64 Value) { WriteIdentifierPrefix(Identifier); WriteValue(Value); }
	void WriteValue(const FString& Identifier, uint64 Value) { WriteIdentifierPrefix(Identifier); WriteValue(Value); }
	void WriteValue(const FString& Identifier, const FString& Value) { WriteIdentifierPrefix(Identifier); WriteValue(Value); }
	void WriteValue(const FString& Identifier, const TCHAR* Value) { WriteIdentifierPrefix(Identifier); WriteValue(Value); }
	void WriteNull(const FString& Identifier) { WriteIdentifierPrefix(Identifier); WriteNull(); }

	// Replaces the target string's content with the text. False if a container is still open or
	// the calls did not nest properly.
	virtual bool Close()
	{
		if (OutString)
		{
			// Copied once into a block of its final size.
			const int32 Count = Stream.Num();
			OutString->Reset(Count);
			if (Count > 0) { std::memcpy(OutString->SetLenUninitialized(Count), Stream.GetData(), SIZE_T(Count) * sizeof(TCHAR)); }
		}
		return Stack.Num() == 0 && !bMisused;
	}

protected:
	static constexpr uint8 ObjectBit = 1;
	static constexpr uint8 HasElementsBit = 2;

	// Separator, line break and indentation before a value or member, unless a member name was
	// just written.
	FORCEINLINE void BeginValue()
	{
		if (bPendingIdentifier) { bPendingIdentifier = false; return; }
		if (Stack.Num() == 0) { return; }
		uint8& Top = Stack.Last();
		if (Top & HasElementsBit) { PrintPolicy::WriteChar(Stream, CharType(',')); }
		Top |= HasElementsBit;
		PrintPolicy::WriteLineTerminator(Stream);
		PrintPolicy::WriteTabs(Stream, IndentLevel);
	}
	FORCEINLINE void EndValue()
	{
		if (Stack.Num() == 0) { PrintPolicy::WriteLineTerminator(Stream); }
	}
	void OpenContainer(CharType Bracket, uint8 KindBit)
	{
		PrintPolicy::WriteChar(Stream, Bracket);
		Stack.Add(KindBit);
		++IndentLevel;
	}
	void CloseContainer(CharType Bracket, uint8 KindBit)
	{
		if (Stack.Num() == 0 || (Stack.Last() & ObjectBit) != KindBit || bPendingIdentifier)
		{
			bMisused = true;
			return;
		}
		--IndentLevel;
		if (Stack.Last() & HasElementsBit)
		{
			PrintPolicy::WriteLineTerminator(Stream);
			PrintPolicy::WriteTabs(Stream, IndentLevel);
		}
		PrintPolicy::WriteChar(Stream, Bracket);
		Stack.Pop();
		EndValue();
	}
	void WriteBool(bool Value)
	{
		if (Value) { PrintPolicy::WriteString(Stream, TEXT("true"), 4); }
		else { PrintPolicy::WriteString(Stream, TEXT("false"), 5); }
	}
	void WriteNumber(double Value)
	{
		Stream.Commit(JsonPrivate::FormatNumber(Value, Stream.Reserve(JsonPrivate::MaxNumberChars)));
	}
	void WriteChars(const TCHAR* Value)
	{
		int32 Count = 0;
		if (Value) { while (Value[Count]) { ++Count; } }
		JsonPrivate::WriteQuotedString(Stream, Value ? Value : TEXT(""), Count);
	}

	TJsonPrintStream<CharType> Stream;
	FString* OutString;
	// Kind and "has elements" of every open container, innermost last.
	TArray<uint8> Stack;
	int32 IndentLevel;
	bool bPendingIdentifier = false;
	bool bMisused = false;

	friend class FJsonSerializer;
};

template <class PrintPolicy = TPrettyJsonPrintPolicy<TCHAR>>
class TJsonStringWriter : public TJsonWriter<TCHAR, PrintPolicy>
{
public:
	TJsonStringWriter(FString* InOutString, int32 InInitialIndent) : TJsonWriter<TCHAR, PrintPolicy>(InOutString, InInitialIndent) {}
};

template <class CharType = TCHAR, class PrintPolicy = TPrettyJsonPrintPolicy<CharType>>
class TJsonWriterFactory
{
public:
	static TSharedRef<TJsonWriter<CharType, PrintPolicy>> Create(FString* const InStream, int32 InitialIndent = 0)
	{
		return MakeShared<TJsonStringWriter<PrintPolicy>>(InStream, InitialIndent);
	}
};
