#pragma once

// Converts reflected structs and objects to JSON and back. Each property is a member named after it
// (StandardizeCase); reading matches members to properties without regard to case, ignores unknown
// members, keeps the value of a property whose member is missing or null, and fails on a value that
// cannot be converted to its property.

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/Map.h"
#include "Containers/String.h"
#include "Delegates/DelegateCombinations.h"
#include "Internationalization/Text.h"
#include "Templates/SharedPointer.h"
#include "Dom/JsonObject.h"
#include "Dom/JsonValue.h"
#include "JsonGlobals.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"
#include "UObject/Class.h"
#include "JsonObjectWrapper.h"

class FProperty;

class FJsonObjectConverter
{
public:
	// Lower-cases the first letter and writes "ID" as "Id": "NodeID" gives "nodeId".
	static FString StandardizeCase(const FString& StringIn);

	// A text from an object keyed by culture names, tried in the current culture's priority order.
	static bool GetTextFromObject(const TSharedRef<FJsonObject>& Obj, FText& TextOut);

	// Lets a caller write a property its own way; an unset result falls back to the normal conversion.
	DECLARE_DELEGATE_RetVal_TwoParams(TSharedPtr<FJsonValue>, CustomExportCallback, FProperty* /* Property */, const void* /* Value */);

	// Writing. CheckFlags, when not 0, keeps only properties with one of those flags; SkipFlags drops
	// properties with any of them (0 means: deprecated and transient ones).
	static bool UStructToJsonObject(const UStruct* StructDefinition, const void* Struct, TSharedRef<FJsonObject> OutJsonObject, int64 CheckFlags = 0, int64 SkipFlags = 0, const CustomExportCallback* ExportCb = nullptr);
	static bool UStructToJsonAttributes(const UStruct* StructDefinition, const void* Struct, TMap<FString, TSharedPtr<FJsonValue>>& OutJsonAttributes, int64 CheckFlags = 0, int64 SkipFlags = 0, const CustomExportCallback* ExportCb = nullptr);
	// Replaces OutJsonString with the text; pretty (tabs) or condensed.
	static bool UStructToJsonObjectString(const UStruct* StructDefinition, const void* Struct, FString& OutJsonString, int64 CheckFlags = 0, int64 SkipFlags = 0, int32 Indent = 0, const CustomExportCallback* ExportCb = nullptr, bool bPrettyPrint = true);
	// The value of one property (an array for a fixed-size array); null when it cannot be converted.
	static TSharedPtr<FJsonValue> UPropertyToJsonValue(FProperty* Property, const void* Value, int64 CheckFlags = 0, int64 SkipFlags = 0, const CustomExportCallback* ExportCb = nullptr, FProperty* OuterProperty = nullptr);

	template <typename InStructType>
	static TSharedPtr<FJsonObject> UStructToJsonObject(const InStructType& InStruct, int64 CheckFlags = 0, int64 SkipFlags = 0, const CustomExportCallback* ExportCb = nullptr)
	{
		TSharedRef<FJsonObject> JsonObject = MakeShared<FJsonObject>();
		if (UStructToJsonObject(InStructType::StaticStruct(), &InStruct, JsonObject, CheckFlags, SkipFlags, ExportCb)) { return JsonObject; }
		return TSharedPtr<FJsonObject>();
	}

	template <typename InStructType>
	static bool UStructToJsonObjectString(const InStructType& InStruct, FString& OutJsonString, int64 CheckFlags = 0, int64 SkipFlags = 0, int32 Indent = 0, const CustomExportCallback* ExportCb = nullptr, bool bPrettyPrint = true)
	{
		return UStructToJsonObjectString(InStructType::StaticStruct(), &InStruct, OutJsonString, CheckFlags, SkipFlags, Indent, ExportCb, bPrettyPrint);
	}

	// Reading: the struct is filled in place; on failure it may be partly filled.
	static bool JsonObjectToUStruct(const TSharedRef<FJsonObject>& JsonObject, const UStruct* StructDefinition, void* OutStruct, int64 CheckFlags = 0, int64 SkipFlags = 0);
	static bool JsonAttributesToUStruct(const TMap<FString, TSharedPtr<FJsonValue>>& JsonAttributes, const UStruct* StructDefinition, void* OutStruct, int64 CheckFlags = 0, int64 SkipFlags = 0);
	static bool JsonValueToUProperty(const TSharedPtr<FJsonValue>& JsonValue, FProperty* Property, void* OutValue, int64 CheckFlags = 0, int64 SkipFlags = 0);

	template <typename OutStructType>
	static bool JsonObjectToUStruct(const TSharedRef<FJsonObject>& JsonObject, OutStructType* OutStruct, int64 CheckFlags = 0, int64 SkipFlags = 0)
	{
		return JsonObjectToUStruct(JsonObject, OutStructType::StaticStruct(), OutStruct, CheckFlags, SkipFlags);
	}

	template <typename OutStructType>
	static bool JsonObjectStringToUStruct(const FString& JsonString, OutStructType* OutStruct, int64 CheckFlags = 0, int64 SkipFlags = 0)
	{
		TSharedPtr<FJsonObject> JsonObject;
		if (!FJsonSerializer::Deserialize(TJsonReaderFactory<TCHAR>::Create(JsonString), JsonObject) || !JsonObject.IsValid())
		{
			UE_LOG(LogJson, Warning, TEXT("JsonObjectStringToUStruct - Unable to parse the JSON text"));
			return false;
		}
		if (!JsonObjectToUStruct(JsonObject.ToSharedRef(), OutStructType::StaticStruct(), OutStruct, CheckFlags, SkipFlags))
		{
			UE_LOG(LogJson, Warning, TEXT("JsonObjectStringToUStruct - Unable to deserialize the JSON object"));
			return false;
		}
		return true;
	}

	// Sizes the array to the JSON array and fills element i from object i.
	template <typename OutStructType>
	static bool JsonArrayToUStruct(const TArray<TSharedPtr<FJsonValue>>& JsonArray, TArray<OutStructType>* OutStructArray, int64 CheckFlags = 0, int64 SkipFlags = 0)
	{
		OutStructArray->SetNum(JsonArray.Num());
		for (int32 Index = 0; Index < JsonArray.Num(); ++Index)
		{
			const TSharedPtr<FJsonValue>& Value = JsonArray[Index];
			const TSharedPtr<FJsonObject>* Object = nullptr;
			if (!Value.IsValid() || !Value->TryGetObject(Object) || !Object->IsValid())
			{
				UE_LOG(LogJson, Warning, TEXT("JsonArrayToUStruct - Array element [%d] was not an object."), Index);
				return false;
			}
			if (!JsonObjectToUStruct(Object->ToSharedRef(), OutStructType::StaticStruct(), &(*OutStructArray)[Index], CheckFlags, SkipFlags))
			{
				UE_LOG(LogJson, Warning, TEXT("JsonArrayToUStruct - Unable to convert element [%d]."), Index);
				return false;
			}
		}
		return true;
	}

	template <typename OutStructType>
	static bool JsonArrayStringToUStruct(const FString& JsonString, TArray<OutStructType>* OutStructArray, int64 CheckFlags = 0, int64 SkipFlags = 0)
	{
		TArray<TSharedPtr<FJsonValue>> JsonArray;
		if (!FJsonSerializer::Deserialize(TJsonReaderFactory<TCHAR>::Create(JsonString), JsonArray))
		{
			UE_LOG(LogJson, Warning, TEXT("JsonArrayStringToUStruct - Unable to parse the JSON text"));
			return false;
		}
		if (!JsonArrayToUStruct(JsonArray, OutStructArray, CheckFlags, SkipFlags))
		{
			UE_LOG(LogJson, Warning, TEXT("JsonArrayStringToUStruct - Error parsing one of the elements"));
			return false;
		}
		return true;
	}
};
