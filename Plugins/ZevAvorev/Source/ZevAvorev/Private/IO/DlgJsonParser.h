#pragma once

// Reads JSON text (the ".dlg.json" files) into any reflected structure or object; the layout is the one
// FDlgJsonWriter writes. Member names match properties in any letter case; members that name no property
// are ignored and properties without a member keep their values.

#include "Containers/Map.h"
#include "Containers/String.h"
#include "Dom/JsonObject.h"
#include "Dom/JsonValue.h"
#include "IO/IDlgParser.h"
#include "Templates/SharedPointer.h"

class FProperty;
class FObjectPropertyBase;
class FSetProperty;
class FMapProperty;
class FStructProperty;
class FText;

class FDlgJsonParser : public IDlgParser
{
public:
	void InitializeParser(const FString& FilePath) override;
	void InitializeParserFromString(const FString& Text) override;
	// Set by loading, then replaced by the result of the last read.
	bool IsValidFile() const override { return bIsValidFile; }
	void ReadAllProperty(const UStruct* StructDefinition, void* TargetObject, UObject* InDefaultObjectOuter = nullptr) override;

	// False for text that is not one JSON object and for a target that cannot be filled.
	bool JsonObjectStringToUStruct(const UStruct* StructDefinition, void* TargetObject);
	bool JsonAttributesToUStruct(const TMap<FString, TSharedPtr<FJsonValue>>& JsonAttributes, const UStruct* StructDefinition, void* TargetObject);
	// One property value at ValuePtr, fixed-size arrays included.
	bool JsonValueToProperty(const TSharedPtr<FJsonValue>& JsonValue, FProperty* Property, void* ContainerPtr, void* ValuePtr);
	// One element of a property.
	bool ConvertScalarJsonValueToProperty(const TSharedPtr<FJsonValue>& JsonValue, FProperty* Property, void* ContainerPtr, void* ValuePtr);

private:
	bool ReadObject(const TSharedPtr<FJsonValue>& JsonValue, const FObjectPropertyBase* Property, void* ValuePtr);
	bool ReadStruct(const TSharedPtr<FJsonValue>& JsonValue, const FStructProperty* Property, void* ValuePtr);
	bool ReadSet(const TSharedPtr<FJsonValue>& JsonValue, const FSetProperty* Property, void* ContainerPtr, void* ValuePtr);
	bool ReadMap(const TSharedPtr<FJsonValue>& JsonValue, const FMapProperty* Property, void* ContainerPtr, void* ValuePtr);

	FString JsonString;
	FString FileName;
	bool bIsValidFile = false;
	UObject* DefaultObjectOuter = nullptr;
};

// The member of JsonObject named after the first culture of the current culture's fallback chain that it holds.
bool GetTextFromObject(const TSharedRef<FJsonObject>& JsonObject, FText& OutText);
