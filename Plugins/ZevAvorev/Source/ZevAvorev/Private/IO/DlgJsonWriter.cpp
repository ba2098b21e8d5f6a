/*
 * Turns a reflected structure or object into a tree of JSON values and prints that tree as text.
 * Write keeps the text and a success flag, and ExportToFile saves what the last Write left.
 * UStructToJsonAttributes and WriteMembers handle a structure or object, PropertyToJsonValue and
 * ConvertScalarPropertyToJsonValue handle single values, and these call each other for nested
 * data. ObjectsInProgress is shared by the whole recursion and ends it where objects refer back to
 * each other.
 */
#include "IO/DlgJsonWriter.h"

#include <cmath>

#include "IO/DlgPropertyKinds.h"
#include "JsonObjectWrapper.h"
#include "Misc/FileHelper.h"
#include "Policies/CondensedJsonPrintPolicy.h"
#include "Policies/PrettyJsonPrintPolicy.h"
#include "Serialization/JsonSerializer.h"
#include "Serialization/JsonWriter.h"
#include "Templates/Casts.h"
#include "UObject/Package.h"
#include "UObject/PropertyTypes.h"

namespace
{
	using DlgPropertyKinds::IsUnsigned;
	using DlgPropertyKinds::TakesPart;

	// A value without an entry, or a property without an enum, is written as a number; the parser
	// accepts both forms.
	TSharedPtr<FJsonValue> EnumValueToJson(const UEnum* Enum, int64 Value)
	{
		if (Enum != nullptr)
		{
			const int32 Index = Enum->GetIndexByValue(Value);
			if (Index != INDEX_NONE)
			{
				return MakeShared<FJsonValueString>(Enum->GetNameByIndex(Index).ToString());
			}
		}
		return MakeShared<FJsonValueNumber>(double(Value));
	}

	FString ExportText(const FProperty* Property, const void* ValuePtr)
	{
		FString Text;
		Property->ExportTextItem(Text, ValuePtr, ValuePtr, nullptr, PPF_None, nullptr);
		return Text;
	}
}

template <class CharType, class PrintPolicy>
bool UStructToJsonStringInternal(const TSharedRef<FJsonObject>& JsonObject, int32 InitialIndent, FString& OutString)
{
	TSharedRef<TJsonWriter<CharType, PrintPolicy>> Writer = TJsonWriterFactory<CharType, PrintPolicy>::Create(&OutString, InitialIndent);
	// The last argument closes the writer once the root object is written, which completes the
	// text.
	return FJsonSerializer::Serialize(JsonObject, Writer, true);
}

// The template is defined in this source file, so other files can link only against the
// combinations instantiated here. A new print policy needs its own line.
template bool UStructToJsonStringInternal<TCHAR, TPrettyJsonPrintPolicy<TCHAR>>(const TSharedRef<FJsonObject>&, int32, FString&);
template bool UStructToJsonStringInternal<TCHAR, TCondensedJsonPrintPolicy<TCHAR>>(const TSharedRef<FJsonObject>&, int32, FString&);

void FDlgJsonWriter::Write(const UStruct* StructDefinition, const void* Object)
{
	DlgJsonWriterOptions Options;
	Options.InitialIndent = 0;
	Options.bPretty = true;
	// If the object cannot be turned into JSON, JsonString keeps the text of an earlier Write. The
	// flag is what stops that text from being exported.
	bLastWriteSucceeded = UStructToJsonString(StructDefinition, Object, Options, JsonString);
}

bool FDlgJsonWriter::ExportToFile(const FString& FileName)
{
	if (!bLastWriteSucceeded)
	{
		return false;
	}
	// The encoding is fixed, so it does not depend on which characters the text contains.
	return FFileHelper::SaveStringToFile(JsonString, *FileName, FFileHelper::EEncodingOptions::ForceUTF8WithoutBOM, &IFileManager::Get(), 0);
}

bool FDlgJsonWriter::UStructToJsonString(const UStruct* StructDefinition, const void* Object, const DlgJsonWriterOptions& Options, FString& OutString)
{
	TSharedRef<FJsonObject> JsonObject = MakeShared<FJsonObject>();
	// The whole tree is built before any text is printed, so a failure here leaves OutString
	// untouched.
	if (!UStructToJsonAttributes(StructDefinition, Object, JsonObject->Values))
	{
		return false;
	}
	if (Options.bPretty)
	{
		return UStructToJsonStringInternal<TCHAR, TPrettyJsonPrintPolicy<TCHAR>>(JsonObject, Options.InitialIndent, OutString);
	}
	return UStructToJsonStringInternal<TCHAR, TCondensedJsonPrintPolicy<TCHAR>>(JsonObject, Options.InitialIndent, OutString);
}

bool FDlgJsonWriter::UStructToJsonAttributes(const UStruct* StructDefinition, const void* ContainerPtr, TMap<FString, TSharedPtr<FJsonValue>>& OutJsonAttributes)
{
	if (StructDefinition == nullptr || ContainerPtr == nullptr)
	{
		return false;
	}
	if (StructDefinition == FJsonObjectWrapper::StaticStruct())
	{
		const FJsonObjectWrapper* Wrapper = static_cast<const FJsonObjectWrapper*>(ContainerPtr);
		// A wrapper without an object is no failure: it simply adds no members.
		if (Wrapper->JsonObject.IsValid())
		{
			OutJsonAttributes = Wrapper->JsonObject->Values;
		}
		return true;
	}
	// ContainerPtr is a UObject exactly when the definition is a class, which makes the cast below
	// valid. Callers must keep the two matched.
	if (Cast<UClass>(StructDefinition) != nullptr)
	{
		const UObject* Object = static_cast<const UObject*>(ContainerPtr);
		if (!Object->IsValidLowLevelFast())
		{
			return false;
		}
		// The real class is recorded, not the one the property declares, so the parser can create
		// the derived object again.
		OutJsonAttributes.Add(TEXT("__type__"), MakeShared<FJsonValueString>(Object->GetClass()->GetName()));
		StructDefinition = Object->GetClass();
		if (!StructDefinition->IsValidLowLevelFast())
		{
			return false;
		}
		// The object is marked only while its members are written. If A refers to B and B back to
		// A, the inner A becomes a path. An object referred to twice side by side is written in
		// full both times, because the mark is gone by then.
		ObjectsInProgress.Add(Object);
		WriteMembers(StructDefinition, ContainerPtr, OutJsonAttributes);
		ObjectsInProgress.Remove(Object);
		return true;
	}
	if (!StructDefinition->IsValidLowLevelFast())
	{
		return false;
	}
	WriteMembers(StructDefinition, ContainerPtr, OutJsonAttributes);
	return true;
}

void FDlgJsonWriter::WriteMembers(const UStruct* StructDefinition, const void* ContainerPtr, TMap<FString, TSharedPtr<FJsonValue>>& OutJsonAttributes)
{

	for (TFieldIterator<FProperty> It(StructDefinition); It; ++It)
	{
		const FProperty* Property = *It;
		// Transient and deprecated members are left out, so reading the result back leaves them at
		// whatever value the target holds.
		if (!TakesPart(Property) || Property->HasAnyPropertyFlags(CPF_Transient | CPF_Deprecated))
		{
			continue;
		}
		OutJsonAttributes.Add(Property->GetName(), PropertyToJsonValue(Property, ContainerPtr, Property->ContainerPtrToValuePtr<void>(ContainerPtr)));
	}
}

// The answer is always a value object, with JSON null standing for missing input.
// MapKeyToMemberName relies on this when it uses the result without a check.
TSharedPtr<FJsonValue> FDlgJsonWriter::PropertyToJsonValue(const FProperty* Property, const void* ContainerPtr, const void* ValuePtr)
{
	if (Property == nullptr || ContainerPtr == nullptr || ValuePtr == nullptr)
	{
		return MakeShared<FJsonValueNull>();
	}
	if (Property->ArrayDim == 1)
	{
		return ConvertScalarPropertyToJsonValue(Property, ContainerPtr, ValuePtr);
	}

	TArray<TSharedPtr<FJsonValue>> Elements;
	Elements.Reserve(Property->ArrayDim);
	// Fixed-size arrays lie inline, one element size apart: three 32-bit integers are read at
	// offsets 0, 4 and 8. ConvertScalarPropertyToJsonValue must be called here, as
	// PropertyToJsonValue would see the same dimension and recurse without end.
	for (int32 Index = 0; Index < Property->ArrayDim; ++Index)
	{
		Elements.Add(ConvertScalarPropertyToJsonValue(Property, ContainerPtr, static_cast<const uint8*>(ValuePtr) + SIZE_T(Index) * Property->ElementSize));
	}
	return MakeShared<FJsonValueArray>(MoveTemp(Elements));
}

TSharedPtr<FJsonValue> FDlgJsonWriter::ConvertScalarPropertyToJsonValue(const FProperty* Property, const void* ContainerPtr, const void* ValuePtr)
{
	if (Property == nullptr || ValuePtr == nullptr)
	{
		return MakeShared<FJsonValueNull>();
	}

	if (const FEnumProperty* EnumProperty = CastField<FEnumProperty>(Property))
	{
		return EnumValueToJson(EnumProperty->GetEnum(), EnumProperty->GetUnderlyingProperty()->GetSignedIntPropertyValue(ValuePtr));
	}
	if (const FNumericProperty* Numeric = CastField<FNumericProperty>(Property))
	{
		if (const UEnum* Enum = Numeric->GetIntPropertyEnum())
		{
			return EnumValueToJson(Enum, Numeric->GetSignedIntPropertyValue(ValuePtr));
		}
		if (Numeric->IsInteger())
		{
			// Reading an unsigned 64-bit value as signed would turn its upper half negative: the
			// largest one would come out as -1.
			return MakeShared<FJsonValueNumber>(IsUnsigned(Property) ? double(Numeric->GetUnsignedIntPropertyValue(ValuePtr)) : double(Numeric->GetSignedIntPropertyValue(ValuePtr)));
		}
		if (Numeric->IsFloatingPoint())
		{
			const double Value = Numeric->GetFloatingPointPropertyValue(ValuePtr);
			// JSON has no notation for infinities or NaN, so they become null.
			if (!std::isfinite(Value))
			{
				return MakeShared<FJsonValueNull>();
			}
			return MakeShared<FJsonValueNumber>(Value);
		}
		return MakeShared<FJsonValueNull>();
	}
	if (const FBoolProperty* Bool = CastField<FBoolProperty>(Property))
	{
		return MakeShared<FJsonValueBoolean>(Bool->GetPropertyValue(ValuePtr));
	}
	if (Property->IsA<FStrProperty>())
	{
		return MakeShared<FJsonValueString>(*static_cast<const FString*>(ValuePtr));
	}
	if (Property->IsA<FNameProperty>())
	{
		return MakeShared<FJsonValueString>(static_cast<const FName*>(ValuePtr)->ToString());
	}
	if (Property->IsA<FTextProperty>())
	{
		return MakeShared<FJsonValueString>(static_cast<const FText*>(ValuePtr)->ToString());
	}
	if (const FArrayProperty* ArrayProperty = CastField<FArrayProperty>(Property))
	{
		FScriptArrayHelper Helper(ArrayProperty, ValuePtr);
		TArray<TSharedPtr<FJsonValue>> Elements;
		Elements.Reserve(Helper.Num());
		for (int32 Index = 0; Index < Helper.Num(); ++Index)
		{
			// Goes through PropertyToJsonValue, so elements that are structures, objects or
			// containers nest to any depth.
			Elements.Add(PropertyToJsonValue(ArrayProperty->Inner, ContainerPtr, Helper.GetRawPtr(Index)));
		}
		return MakeShared<FJsonValueArray>(MoveTemp(Elements));
	}
	if (const FSetProperty* SetProperty = CastField<FSetProperty>(Property))
	{
		FScriptSetHelper Helper(SetProperty, ValuePtr);
		TArray<TSharedPtr<FJsonValue>> Elements;
		Elements.Reserve(Helper.Num());
		// Sets are sparse: removals leave holes, so the loop runs to the highest index and skips
		// the invalid ones. Stopping at Num() would miss elements; with slots 0 and 2 in use,
		// Num() is 2 and slot 2 would be lost.
		for (int32 Index = 0; Index < Helper.GetMaxIndex(); ++Index)
		{
			if (Helper.IsValidIndex(Index))
			{
				Elements.Add(PropertyToJsonValue(SetProperty->ElementProp, ContainerPtr, Helper.GetElementPtr(Index)));
			}
		}
		return MakeShared<FJsonValueArray>(MoveTemp(Elements));
	}
	if (const FMapProperty* MapProperty = CastField<FMapProperty>(Property))
	{
		return MapToJsonValue(MapProperty, ContainerPtr, ValuePtr);
	}
	if (const FStructProperty* StructProperty = CastField<FStructProperty>(Property))
	{
		UScriptStruct* Struct = StructProperty->Struct;
		// Tested ahead of the text form below, so the content appears as real JSON. An empty
		// wrapper gives an empty object, not null.
		if (Struct == FJsonObjectWrapper::StaticStruct())
		{
			const FJsonObjectWrapper* Wrapper = static_cast<const FJsonObjectWrapper*>(ValuePtr);
			TSharedPtr<FJsonObject> Copy = MakeShared<FJsonObject>();
			if (Wrapper->JsonObject.IsValid())
			{
				Copy->Values = Wrapper->JsonObject->Values;
			}
			return MakeShared<FJsonValueObject>(Copy);
		}
		// Structures with their own text form become one string, which ReadStruct in the parser
		// gives back to the matching import.
		if (Struct != nullptr && Struct->GetCppStructOps() != nullptr && Struct->GetCppStructOps()->HasExportTextItem())
		{
			FString Text;
			Struct->GetCppStructOps()->ExportTextItem(Text, ValuePtr, ValuePtr, nullptr, PPF_None, nullptr);
			return MakeShared<FJsonValueString>(MoveTemp(Text));
		}
		TSharedPtr<FJsonObject> JsonObject = MakeShared<FJsonObject>();
		if (!UStructToJsonAttributes(Struct, ValuePtr, JsonObject->Values))
		{
			return MakeShared<FJsonValueNull>();
		}
		return MakeShared<FJsonValueObject>(JsonObject);
	}
	if (const FObjectPropertyBase* ObjectProperty = CastField<FObjectPropertyBase>(Property))
	{
		return ObjectToJsonValue(ObjectProperty, ValuePtr);
	}
	// Kinds with no case above are stored as text, which the parser reads with ImportText.
	return MakeShared<FJsonValueString>(ExportText(Property, ValuePtr));
}

TSharedPtr<FJsonValue> FDlgJsonWriter::MapToJsonValue(const FMapProperty* Property, const void* ContainerPtr, const void* ValuePtr)
{
	FScriptMapHelper Helper(Property, ValuePtr);
	TSharedPtr<FJsonObject> JsonObject = MakeShared<FJsonObject>();
	// Counts the pairs written, not the slots, so holes in the map do not affect the number given
	// to an unnamed key.
	int32 Position = 0;
	for (int32 Index = 0; Index < Helper.GetMaxIndex(); ++Index)
	{
		if (!Helper.IsValidIndex(Index))
		{
			continue;
		}
		FString MemberName = MapKeyToMemberName(Property->KeyProp, ContainerPtr, Helper.GetKeyPtr(Index), Position);
		JsonObject->SetField(MemberName, PropertyToJsonValue(Property->ValueProp, ContainerPtr, Helper.GetValuePtr(Index)));
		++Position;
	}
	return MakeShared<FJsonValueObject>(JsonObject);
}

// JSON member names are strings, so each key needs a text that the parser can convert back to the
// key type.
FString FDlgJsonWriter::MapKeyToMemberName(const FProperty* KeyProperty, const void* ContainerPtr, const void* KeyPtr, int32 Position)
{
	if (KeyProperty->IsA<FStructProperty>())
	{
		FString Text = ExportText(KeyProperty, KeyPtr);
		// A key that exports as nothing still needs a name, and the position keeps several of them
		// apart: the third pair written would become "Unparsed Key 2".
		return Text.IsEmpty() ? FString::Printf(TEXT("Unparsed Key %d"), Position) : Text;
	}
	const FNumericProperty* Numeric = CastField<FNumericProperty>(KeyProperty);
	// Integers are printed as digits, not sent through a JSON number, whose double is exact only
	// up to 2^53. Otherwise the keys 9007199254740992 and 9007199254740993 would end up under one
	// name. Enum keys are excluded and go by their entry name.
	if (Numeric != nullptr && Numeric->IsInteger() && Numeric->GetIntPropertyEnum() == nullptr)
	{
		return IsUnsigned(KeyProperty) ? FString::Printf(TEXT("%llu"), (unsigned long long)Numeric->GetUnsignedIntPropertyValue(KeyPtr))
									   : FString::Printf(TEXT("%lld"), (long long)Numeric->GetSignedIntPropertyValue(KeyPtr));
	}
	FString Name;
	if (!PropertyToJsonValue(KeyProperty, ContainerPtr, KeyPtr)->TryGetString(Name))
	{
		// Keys with no string form (objects written in full, nulls) go by their text form.
		Name = ExportText(KeyProperty, KeyPtr);
	}
	return Name;
}

TSharedPtr<FJsonValue> FDlgJsonWriter::ObjectToJsonValue(const FObjectPropertyBase* Property, const void* ValuePtr)
{
	const UObject* Object = Property->GetObjectPropertyValue(ValuePtr);
	if (Object == nullptr || !Object->IsValidLowLevelFast())
	{
		// A missing object keeps the form its property would have: an empty string where a
		// reference is written, JSON null where the object would be written in full.
		if (CanSaveAsReference(Property, nullptr))
		{
			return MakeShared<FJsonValueString>(FString());
		}
		return MakeShared<FJsonValueNull>();
	}
	// The second test ends cycles: an object already being written further up is given by its
	// path, since writing it again would never finish.
	if (CanSaveAsReference(Property, Object) || ObjectsInProgress.Contains(Object))
	{
		return MakeShared<FJsonValueString>(Object->GetPathName());
	}

	TSharedPtr<FJsonObject> JsonObject = MakeShared<FJsonObject>();
	// The declared class only tells UStructToJsonAttributes that this is an object; it switches to
	// the object's own class, so derived members are written too.
	if (!UStructToJsonAttributes(Property->PropertyClass, Object, JsonObject->Values))
	{
		return MakeShared<FJsonValueNull>();
	}
	return MakeShared<FJsonValueObject>(JsonObject);
}
