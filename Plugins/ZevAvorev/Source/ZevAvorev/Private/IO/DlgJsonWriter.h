#pragma once

// Writes any reflected structure or object as JSON text (the ".dlg.json" files).
//
// Layout of the text (pinned by the format's tests):
// - One JSON object per structure or object, its members in field order: the type's own properties,
//   then its super type's. An object written in full starts with "__type__": its class name
//   ("DlgTestObjectPrimitives_ChildA"); structures carry no type.
// - Pretty: one member or element per line, one tab per nesting level counted from the initial indent,
//   "Name": value with one space after the colon, LF line ends, and a LF after the closing brace of the
//   root. Empty arrays and objects are [] and {}. Condensed: the same tokens with no white space at all
//   and no final LF.
// - Values: booleans true/false; integers as numbers (exact up to 2^53); floats as their shortest
//   round-trip number, non-finite ones as null; strings, names and texts (the display string) as
//   strings; enumerators as their name ("EDlgTestEnum::Second"), a value without an enumerator as its
//   number; arrays and sets as arrays; maps as objects whose member names are the keys' text (integers
//   "%lld", structures their text form); structures with a native text form (GUID: 32 hex digits,
//   date-time: ISO 8601 with seven fractional digits) as that string, other structures as objects;
//   a class or an asset as its path string, a null class as "", a null object as null, an object that
//   lives inside another object as an object in full; an object met again while it is being written (a
//   cycle) as its path.
// Transient and deprecated members are not written.

#include "Containers/Map.h"
#include "Containers/Set.h"
#include "Containers/String.h"
#include "Dom/JsonObject.h"
#include "Dom/JsonValue.h"
#include "IO/IDlgWriter.h"
#include "Templates/SharedPointer.h"

class FObjectPropertyBase;
class FMapProperty;

struct DlgJsonWriterOptions
{
	int32 InitialIndent = 0;
	bool bPretty = true;
};

class FDlgJsonWriter : public IDlgWriter
{
public:
	// Pretty, indent 0.
	void Write(const UStruct* StructDefinition, const void* Object) override;
	// False without writing when the last Write failed.
	bool ExportToFile(const FString& FileName) override;
	const FString& GetAsString() const override { return JsonString; }

	// False (OutString untouched) when the target cannot be described.
	bool UStructToJsonString(const UStruct* StructDefinition, const void* Object, const DlgJsonWriterOptions& Options, FString& OutString);
	bool UStructToJsonAttributes(const UStruct* StructDefinition, const void* ContainerPtr, TMap<FString, TSharedPtr<FJsonValue>>& OutJsonAttributes);
	// One property value at ValuePtr, fixed-size arrays included.
	TSharedPtr<FJsonValue> PropertyToJsonValue(const FProperty* Property, const void* ContainerPtr, const void* ValuePtr);
	// One element of a property.
	TSharedPtr<FJsonValue> ConvertScalarPropertyToJsonValue(const FProperty* Property, const void* ContainerPtr, const void* ValuePtr);

private:
	void WriteMembers(const UStruct* StructDefinition, const void* ContainerPtr, TMap<FString, TSharedPtr<FJsonValue>>& OutJsonAttributes);
	TSharedPtr<FJsonValue> ObjectToJsonValue(const FObjectPropertyBase* Property, const void* ValuePtr);
	TSharedPtr<FJsonValue> MapToJsonValue(const FMapProperty* Property, const void* ContainerPtr, const void* ValuePtr);
	// Integers in decimal, structures their text form (Position names one without), other keys their string value.
	FString MapKeyToMemberName(const FProperty* KeyProperty, const void* ContainerPtr, const void* KeyPtr, int32 Position);

	FString JsonString;
	bool bLastWriteSucceeded = false;
	// Objects being written in full on the current path; meeting one again writes its path.
	TSet<const UObject*> ObjectsInProgress;
};

template <class CharType, class PrintPolicy>
bool UStructToJsonStringInternal(const TSharedRef<FJsonObject>& JsonObject, int32 InitialIndent, FString& OutString);
