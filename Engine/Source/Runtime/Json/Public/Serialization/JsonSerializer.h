#pragma once

// Turns JSON values into text through a writer and text into values through a reader.

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/String.h"
#include "Templates/SharedPointer.h"
#include "Dom/JsonObject.h"
#include "Dom/JsonValue.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonWriter.h"

class FJsonSerializer
{
public:
	template <class CharType, class PrintPolicy>
	static bool Serialize(const TSharedRef<FJsonObject>& Object, const TSharedRef<TJsonWriter<CharType, PrintPolicy>>& Writer, bool bCloseWriter = true)
	{
		TJsonWriter<CharType, PrintPolicy>& W = *Writer;
		W.WriteObjectStart();
		FEntryStack Entries;
		PushContainer(W, Entries, &Object.Get(), nullptr);
		WriteEntries(W, Entries);
		return Finish(W, Entries, bCloseWriter);
	}

	template <class CharType, class PrintPolicy>
	static bool Serialize(const TArray<TSharedPtr<FJsonValue>>& Array, const TSharedRef<TJsonWriter<CharType, PrintPolicy>>& Writer, bool bCloseWriter = true)
	{
		TJsonWriter<CharType, PrintPolicy>& W = *Writer;
		W.WriteArrayStart();
		FEntryStack Entries;
		PushContainer(W, Entries, nullptr, &Array);
		WriteEntries(W, Entries);
		return Finish(W, Entries, bCloseWriter);
	}

	// An empty identifier writes the bare value; any other writes it as that member.
	template <class CharType, class PrintPolicy>
	static bool Serialize(const TSharedPtr<FJsonValue>& Value, const FString& Identifier, const TSharedRef<TJsonWriter<CharType, PrintPolicy>>& Writer, bool bCloseWriter = true)
	{
		TJsonWriter<CharType, PrintPolicy>& W = *Writer;
		FEntryStack Entries;
		WriteEntry(W, Entries, FEntry{Identifier.IsEmpty() ? nullptr : &Identifier, Value.Get()});
		WriteEntries(W, Entries);
		return Finish(W, Entries, bCloseWriter);
	}

	// The whole text must be one object (white space around it is allowed).
	static bool Deserialize(const TSharedRef<TJsonReader<TCHAR>>& Reader, TSharedPtr<FJsonObject>& OutObject);
	// The whole text must be one array.
	static bool Deserialize(const TSharedRef<TJsonReader<TCHAR>>& Reader, TArray<TSharedPtr<FJsonValue>>& OutArray);
	// The whole text must be one value of any kind.
	static bool Deserialize(const TSharedRef<TJsonReader<TCHAR>>& Reader, TSharedPtr<FJsonValue>& OutValue);

private:
	static bool ReadLogged(TJsonReader<TCHAR>& Reader, TSharedPtr<FJsonValue>& OutValue, EJson RequiredKind);

	// A member (Key set) or an element (Key null) still to be written. Containers are walked with
	// an explicit stack, so deep values cannot exhaust the call stack.
	struct FEntry
	{
		const FString* Key;
		const FJsonValue* Value;
	};
	struct FFrame
	{
		int32 Begin;
		int32 Next;
		bool bObject;
	};
	struct FEntryStack
	{
		TArray<FEntry> Entries;
		TArray<FFrame> Frames;
		bool bTooDeep = false;
	};

	// Deeper values (a value that contains itself, say) fail instead of printing without end.
	static constexpr int32 MaxPrintDepth = 4096;

	// Geometric growth: reserving the exact size on every push would copy the stack each time.
	static void ReserveEntries(FEntryStack& Stack, int32 Needed)
	{
		if (Needed > Stack.Entries.Max()) { Stack.Entries.Reserve(Needed > 2 * Stack.Entries.Max() ? Needed : 2 * Stack.Entries.Max()); }
	}

	template <class WriterType>
	static void PushContainer(WriterType& W, FEntryStack& Stack, const FJsonObject* Object, const TArray<TSharedPtr<FJsonValue>>* Array)
	{
		// Printing walks many small heap blocks, so every member's blocks (and an array's first
		// elements) are fetched ahead while the entries are collected; WriteEntries keeps
		// fetching a fixed distance ahead of the entry it writes.
		const int32 Begin = Stack.Entries.Num();
		int32 Index = 0;
		if (Object)
		{
			ReserveEntries(Stack, Begin + Object->Values.Num());
			for (const auto& Pair : Object->Values)
			{
				__builtin_prefetch(*Pair.Key);
				__builtin_prefetch(Pair.Value.Get());
				Stack.Entries.Add(FEntry{&Pair.Key, Pair.Value.Get()});
			}
		}
		else
		{
			ReserveEntries(Stack, Begin + Array->Num());
			for (const TSharedPtr<FJsonValue>& Element : *Array)
			{
				if (Index++ < PrefetchAhead) { __builtin_prefetch(Element.Get()); }
				Stack.Entries.Add(FEntry{nullptr, Element.Get()});
			}
		}
		Stack.Frames.Add(FFrame{Begin, Begin, Object != nullptr});
	}

	template <class WriterType>
	static bool CanNest(WriterType& W, FEntryStack& Stack)
	{
		if (Stack.Frames.Num() < MaxPrintDepth) { return true; }
		Stack.bTooDeep = true;
		W.WriteNull();
		return false;
	}

	template <class WriterType>
	static void WriteEntry(WriterType& W, FEntryStack& Stack, const FEntry& Entry)
	{
		if (Entry.Key) { W.WriteIdentifierPrefix(*Entry.Key); }
		const FJsonValue* Value = Entry.Value;
		if (!Value)
		{
			W.WriteNull();
			return;
		}
		switch (Value->Type)
		{
		case EJson::String:
			if (const FString* Text = Value->GetStringPointer()) { W.WriteValue(*Text); }
			else { W.WriteValue(Value->AsString()); }
			break;
		case EJson::Number:
		{
			double Number = 0.0;
			if (!Value->TryGetNumber(Number)) { Number = Value->AsNumber(); }
			W.WriteValue(Number);
			break;
		}
		case EJson::Boolean:
		{
			bool bValue = false;
			if (!Value->TryGetBool(bValue)) { bValue = Value->AsBool(); }
			W.WriteValue(bValue);
			break;
		}
		case EJson::Array:
			if (!CanNest(W, Stack)) { break; }
			W.WriteArrayStart();
			PushContainer(W, Stack, nullptr, &Value->AsArray());
			break;
		case EJson::Object:
		{
			if (!CanNest(W, Stack)) { break; }
			W.WriteObjectStart();
			const TSharedPtr<FJsonObject>& Object = Value->AsObject();
			if (Object.IsValid()) { PushContainer(W, Stack, Object.Get(), nullptr); }
			else { W.WriteObjectEnd(); }
			break;
		}
		case EJson::None:
		case EJson::Null:
		default:
			W.WriteNull();
			break;
		}
	}

	// How far ahead value blocks are fetched, and (closer, once they have arrived) what they point to.
	static constexpr int32 PrefetchAhead = 8;
	static constexpr int32 PrefetchDistance = 4;

	// What an entry a few places ahead will read beyond the value itself: its text, its elements,
	// or its object; two places ahead, that object's first members.
	static FORCEINLINE void PrefetchPayload(const FJsonValue* Value)
	{
		if (!Value) { return; }
		switch (Value->Type)
		{
		case EJson::String:
			if (const FString* Text = Value->GetStringPointer()) { __builtin_prefetch(**Text); }
			break;
		case EJson::Array:
		{
			const TArray<TSharedPtr<FJsonValue>>* Array = nullptr;
			if (Value->TryGetArray(Array) && Array) { __builtin_prefetch(Array->GetData()); }
			break;
		}
		case EJson::Object:
		{
			const TSharedPtr<FJsonObject>* Object = nullptr;
			if (Value->TryGetObject(Object) && Object && Object->IsValid()) { __builtin_prefetch(Object->Get()); }
			break;
		}
		default:
			break;
		}
	}
	static FORCEINLINE void PrefetchMembers(const FJsonValue* Value)
	{
		if (!Value || Value->Type != EJson::Object) { return; }
		const TSharedPtr<FJsonObject>* Object = nullptr;
		if (Value->TryGetObject(Object) && Object && Object->IsValid() && (*Object)->Values.Num() > 0)
		{
			const char* First = reinterpret_cast<const char*>(&*(*Object)->Values.begin());
			__builtin_prefetch(First);
			__builtin_prefetch(First + 64);
			__builtin_prefetch(First + 128);
			__builtin_prefetch(First + 192);
		}
	}

	template <class WriterType>
	static void WriteEntries(WriterType& W, FEntryStack& Stack)
	{
		while (Stack.Frames.Num() > 0)
		{
			FFrame& Top = Stack.Frames.Last();
			if (Top.Next == Stack.Entries.Num())
			{
				if (Top.bObject) { W.WriteObjectEnd(); }
				else { W.WriteArrayEnd(); }
				Stack.Entries.SetNum(Top.Begin, false);
				Stack.Frames.Pop();
				continue;
			}
			// Copied out: writing may push entries and move the array. The indices below are
			// checked against Remaining.
			const FEntry* const Entries = Stack.Entries.GetData();
			const FEntry Entry = Entries[Top.Next++];
			const int32 Remaining = Stack.Entries.Num() - Top.Next;
			if (Remaining >= PrefetchAhead)
			{
				const FEntry& Far = Entries[Top.Next + PrefetchAhead - 1];
				__builtin_prefetch(Far.Value);
				if (Far.Key) { __builtin_prefetch(**Far.Key); }
			}
			if (Remaining >= PrefetchDistance) { PrefetchPayload(Entries[Top.Next + PrefetchDistance - 1].Value); }
			if (Remaining >= 2) { PrefetchMembers(Entries[Top.Next + 1].Value); }
			WriteEntry(W, Stack, Entry);
		}
	}

	template <class WriterType>
	static bool Finish(WriterType& W, const FEntryStack& Stack, bool bCloseWriter)
	{
		const bool bClosed = bCloseWriter ? W.Close() : true;
		return bClosed && !Stack.bTooDeep;
	}
};
