#pragma once

// The JSON side of reading a descriptor file, shared by the plug-in and project descriptors.

#include "Containers/Array.h"
#include "Containers/String.h"
#include "Dom/JsonObject.h"
#include "Dom/JsonValue.h"
#include "Internationalization/Text.h"
#include "Misc/FileHelper.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"

namespace DescriptorJson
{
	// Parses Text as a JSON object and hands it to Descriptor.Read.
	template <typename TDescriptor>
	bool ReadText(TDescriptor& Descriptor, const FString& Text, FText& OutFailReason)
	{
		TSharedPtr<FJsonObject> Object;
		if (!FJsonSerializer::Deserialize(TJsonReaderFactory<TCHAR>::Create(Text), Object) || !Object.IsValid())
		{
			OutFailReason = FText::FromString(TEXT("The descriptor is not a valid JSON object"));
			return false;
		}
		return Descriptor.Read(*Object, OutFailReason);
	}

	template <typename TDescriptor>
	bool LoadFile(TDescriptor& Descriptor, const FString& FileName, FText& OutFailReason)
	{
		FString Text;
		if (!FFileHelper::LoadFileToString(Text, *FileName))
		{
			OutFailReason = FText::FromString(FString::Printf(TEXT("Failed to open descriptor file '%s'"), *FileName));
			return false;
		}
		return Descriptor.Read(Text, OutFailReason);
	}

	// Reads the optional array FieldName, each entry an object read by TEntry::Read; false (with a
	// reason) on a malformed array or entry.
	template <typename TEntry>
	bool ReadObjectArray(const FJsonObject& Object, const TCHAR* FieldName, TArray<TEntry>& OutEntries, FText& OutFailReason)
	{
		OutEntries.Reset();
		if (!Object.HasField(FieldName)) { return true; }
		const TArray<TSharedPtr<FJsonValue>>* Values = nullptr;
		if (!Object.TryGetArrayField(FieldName, Values))
		{
			OutFailReason = FText::FromString(FString::Printf(TEXT("'%s' is not an array"), FieldName));
			return false;
		}
		for (const TSharedPtr<FJsonValue>& Value : *Values)
		{
			const TSharedPtr<FJsonObject>* EntryObject = nullptr;
			if (!Value.IsValid() || !Value->TryGetObject(EntryObject) || !EntryObject || !EntryObject->IsValid())
			{
				OutFailReason = FText::FromString(FString::Printf(TEXT("An entry of '%s' is not an object"), FieldName));
				return false;
			}
			TEntry Entry;
			if (!Entry.Read(**EntryObject, OutFailReason)) { return false; }
			OutEntries.Add(Entry);
		}
		return true;
	}
}
