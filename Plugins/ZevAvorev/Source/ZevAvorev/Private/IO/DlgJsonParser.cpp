/*
 * Fills reflected memory from JSON text by walking the properties of the target and looking up a
 * JSON member for each. An initializer must supply the text first; ReadAllProperty then parses it
 * and hands the root object to JsonAttributesToUStruct. From there each value passes through
 * JsonValueToProperty, which spreads fixed-size arrays, and ConvertScalarJsonValueToProperty,
 * which picks the conversion by property kind. Containers, structures and objects lead back into
 * these same functions, so nesting is plain recursion. The validity flag gates every
 * ReadAllProperty, and the outer stored there serves all objects created on the way down.
 */
#include "IO/DlgJsonParser.h"

#include <cmath>
#include <limits>

#include "Internationalization/Culture.h"
#include "Internationalization/Internationalization.h"
#include "Internationalization/Text.h"
#include "IO/DlgPropertyKinds.h"
#include "IO/DlgScratchValue.h"
#include "JsonObjectWrapper.h"
#include "Misc/CString.h"
#include "Misc/DateTime.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "Math/Color.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"
#include "Templates/Casts.h"
#include "UObject/PropertyTypes.h"
#include "UObject/UObjectGlobals.h"

namespace
{
	using DlgPropertyKinds::IsUnsigned;
	using DlgPropertyKinds::TakesPart;

	// Stores Value saturated to the property's range, so no conversion is ever out of range.
	void StoreInteger(const FNumericProperty* Property, void* ValuePtr, int64 Value)
	{
		// The range comes from the storage size: a one-byte property gives 8 bits, a four-byte one
		// 32.
		const int32 Bits = Property->ElementSize * 8;
		if (IsUnsigned(Property))
		{
			uint64 Unsigned = Value < 0 ? 0 : uint64(Value);
			// Shifting a 64-bit one by 64 is undefined, so full-width properties skip the limit.
			// With 8 bits Max is (1 << 8) - 1 = 255: 300 is stored as 255, and -5 has already
			// become 0.
			if (Bits < 64)
			{
				const uint64 Max = (uint64(1) << Bits) - 1;
				Unsigned = Unsigned > Max ? Max : Unsigned;
			}
			Property->SetIntPropertyValue(ValuePtr, Unsigned);
			return;
		}
		if (Bits < 64)
		{
			// With 8 bits Max is 127 and Min is -127 - 1 = -128, so 200 is stored as 127 and -200
			// as -128.
			const int64 Max = (int64(1) << (Bits - 1)) - 1;
			const int64 Min = -Max - 1;
			Value = Value > Max ? Max : (Value < Min ? Min : Value);
		}
		Property->SetIntPropertyValue(ValuePtr, Value);
	}

	// Toward zero; NaN has no integer value, infinities and huge numbers saturate.
	bool NumberToInt64(double Number, int64& OutValue)
	{
		// NaN compares false with both limits below and would reach the cast, which is undefined
		// for it.
		if (std::isnan(Number))
		{
			return false;
		}
		// The limit is 2^63, which a double holds exactly, while the largest int64, one less, has
		// no exact double. Hence the test includes equality.
		if (Number >= 9223372036854775808.0)
		{
			OutValue = std::numeric_limits<int64>::max();
		}
		else if (Number <= -9223372036854775808.0)
		{
			OutValue = std::numeric_limits<int64>::min();
		}
		else
		{
			// The cast drops the fraction: 2.7 gives 2 and -2.7 gives -2.
			OutValue = int64(Number);
		}
		return true;
	}

	// Zero when the value has no number to offer, so a JSON null read into an integer stores 0 and
	// counts as read.
	double NumberOf(const FJsonValue& Value)
	{
		double Number = 0.0;
		return Value.TryGetNumber(Number) ? Number : 0.0;
	}

	// Empty when the value has no string form; callers that must tell the difference check the
	// JSON type first.
	FString StringOf(const FJsonValue& Value)
	{
		FString Text;
		Value.TryGetString(Text);
		return Text;
	}

	// A value's integer: a string is read as decimal digits, anything else as its number.
	bool JsonToInt64(const FJsonValue& Value, int64& OutValue)
	{
		if (Value.Type == EJson::String)
		{
			// Going through digits rather than a double keeps large integers exact, and map keys,
			// which arrive as strings, take this path too. Parsing stops at the first character
			// that is no digit, so "12abc" gives 12 and "abc" gives 0, both counted as read.
			OutValue = FCString::Strtoi64(*StringOf(Value), nullptr, 10);
			return true;
		}
		return NumberToInt64(NumberOf(Value), OutValue);
	}

	// A string must name an entry of the enum, otherwise the stored value stays untouched and the
	// answer is false. A number is only fitted to the underlying type, not checked against the
	// entries, because the writer gives a number for a value without a name.
	bool ReadEnum(const FJsonValue& Value, const UEnum* Enum, const FNumericProperty* Underlying, void* ValuePtr)
	{
		if (Value.Type == EJson::String)
		{
			const int32 Index = Enum ? Enum->GetIndexByName(FName(*StringOf(Value))) : INDEX_NONE;
			if (Index == INDEX_NONE)
			{
				return false;
			}
			StoreInteger(Underlying, ValuePtr, Enum->GetValueByIndex(Index));
			return true;
		}
		int64 Number = 0;
		if (!NumberToInt64(NumberOf(Value), Number))
		{
			return false;
		}
		StoreInteger(Underlying, ValuePtr, Number);
		return true;
	}
}

void FDlgJsonParser::InitializeParser(const FString& FilePath)
{
	if (FFileHelper::LoadFileToString(JsonString, *FilePath))
	{
		// Folder and last extension are removed, so "Dialogues/Quest.dlg.json" is kept as
		// "Quest.dlg". A failed load leaves the earlier name in place.
		FileName = FPaths::GetBaseFilename(FilePath, true);
		bIsValidFile = true;
	}
	else
	{
		bIsValidFile = false;
	}
}

// Marks the text valid without looking at it; malformed JSON only shows when a read parses it.
void FDlgJsonParser::InitializeParserFromString(const FString& Text)
{
	JsonString = Text;
	FileName.Empty();
	bIsValidFile = true;
}

// A failed read clears the flag, so later calls return at once until an initializer runs again.
// After a success the same text can be read into another target.
void FDlgJsonParser::ReadAllProperty(const UStruct* StructDefinition, void* TargetObject, UObject* InDefaultObjectOuter)
{
	if (!IsValidFile())
	{
		return;
	}
	// Must be set before the parse starts, since ReadObject uses it at any depth.
	DefaultObjectOuter = InDefaultObjectOuter;
	bIsValidFile = JsonObjectStringToUStruct(StructDefinition, TargetObject);
}

// Parses the stored text anew on each call. The root has to be an object, so "[1, 2]" fails.
// Called directly, it works with the outer left by the last ReadAllProperty, or null if there was
// none.
bool FDlgJsonParser::JsonObjectStringToUStruct(const UStruct* StructDefinition, void* TargetObject)
{
	if (StructDefinition == nullptr || TargetObject == nullptr)
	{
		return false;
	}
	TSharedPtr<FJsonObject> JsonObject;
	if (!FJsonSerializer::Deserialize(TJsonReaderFactory<TCHAR>::Create(JsonString), JsonObject) || !JsonObject.IsValid())
	{
		return false;
	}
	return JsonAttributesToUStruct(JsonObject->Values, StructDefinition, TargetObject);
}

bool FDlgJsonParser::JsonAttributesToUStruct(const TMap<FString, TSharedPtr<FJsonValue>>& JsonAttributes, const UStruct* StructDefinition, void* TargetObject)
{
	if (StructDefinition == nullptr || TargetObject == nullptr)
	{
		return false;
	}
	// The wrapper holds free-form JSON, so it takes the members as they are instead of being
	// matched by property. Whatever object it held before is replaced.
	if (StructDefinition == FJsonObjectWrapper::StaticStruct())
	{
		FJsonObjectWrapper* Wrapper = static_cast<FJsonObjectWrapper*>(TargetObject);
		Wrapper->JsonObject = MakeShared<FJsonObject>();
		Wrapper->JsonObject->Values = JsonAttributes;
		return true;
	}
	// For objects the definition passed in may be a base class. Switching to the object's own
	// class makes the members of the derived class readable as well.
	if (Cast<UClass>(StructDefinition) != nullptr)
	{
		UObject* Object = static_cast<UObject*>(TargetObject);
		if (!Object->IsValidLowLevelFast())
		{
			return false;
		}
		StructDefinition = Object->GetClass();
	}
	if (!StructDefinition->IsValidLowLevelFast())
	{
		return false;
	}

	// The iterator also visits inherited properties, so base class members are filled in the same
	// pass.
	for (TFieldIterator<FProperty> It(StructDefinition); It; ++It)
	{
		FProperty* Property = *It;
		if (!TakesPart(Property))
		{
			continue;
		}
		// Member names are unique without regard to case, so the look-up finds the one match.
		const TSharedPtr<FJsonValue>* Member = JsonAttributes.Find(Property->GetName());
		if (Member == nullptr)
		{
			continue;
		}
		// The result is not passed on: a member that cannot be read does not stop the others, and
		// the structure as a whole still answers true.
		JsonValueToProperty(*Member, Property, TargetObject, Property->ContainerPtrToValuePtr<void>(TargetObject));
	}
	return true;
}

bool FDlgJsonParser::JsonValueToProperty(const TSharedPtr<FJsonValue>& JsonValue, FProperty* Property, void* ContainerPtr, void* ValuePtr)
{
	if (!JsonValue.IsValid() || Property == nullptr)
	{
		return false;
	}
	const bool bIsContainer = Property->IsA<FArrayProperty>() || Property->IsA<FSetProperty>();
	// An array meant for a dynamic array or set goes on whole. For anything else its items are
	// spread over the fixed slots, and a fixed-size array of containers needs an array of arrays.
	if (JsonValue->Type == EJson::Array && (!bIsContainer || Property->ArrayDim != 1))
	{
		const TArray<TSharedPtr<FJsonValue>>* Items = nullptr;
		JsonValue->TryGetArray(Items);
		// The smaller count wins. Three items for four slots fill slots 0 to 2 and leave the last
		// as it was; [5, 6] for a single integer stores 5.
		const int32 Count = Items ? (Items->Num() < Property->ArrayDim ? Items->Num() : Property->ArrayDim) : 0;
		bool bAllRead = true;
		for (int32 Index = 0; Index < Count; ++Index)
		{
			// The compound assignment always makes the call, so one bad item does not keep the
			// later ones from being read.
			bAllRead &= ConvertScalarJsonValueToProperty((*Items)[Index], Property, ContainerPtr, static_cast<uint8*>(ValuePtr) + SIZE_T(Index) * Property->ElementSize);
		}
		return bAllRead;
	}
	// Refused here, before anything empties the container, so its old content survives. Maps are
	// not in this test because they are read from an object.
	if (JsonValue->Type != EJson::Array && bIsContainer)
	{
		return false;
	}
	// A lone value for a fixed-size array reaches this line too and fills the first slot only.
	return ConvertScalarJsonValueToProperty(JsonValue, Property, ContainerPtr, ValuePtr);
}

bool FDlgJsonParser::ConvertScalarJsonValueToProperty(const TSharedPtr<FJsonValue>& JsonValue, FProperty* Property, void* ContainerPtr, void* ValuePtr)
{
	if (ValuePtr == nullptr)
	{
		return true;
	}
	if (!JsonValue.IsValid() || Property == nullptr)
	{
		return false;
	}
	const FJsonValue& Value = *JsonValue;

	if (FEnumProperty* EnumProperty = CastField<FEnumProperty>(Property))
	{
		return ReadEnum(Value, EnumProperty->GetEnum(), EnumProperty->GetUnderlyingProperty(), ValuePtr);
	}
	if (FNumericProperty* Numeric = CastField<FNumericProperty>(Property))
	{
		// Integers tied to an enum accept entry names. Their numbers fall through to the plain
		// integer path below.
		if (const UEnum* Enum = Numeric->GetIntPropertyEnum())
		{
			if (Value.Type == EJson::String)
			{
				return ReadEnum(Value, Enum, Numeric, ValuePtr);
			}
		}
		if (Numeric->IsInteger())
		{
			int64 Integer = 0;
			if (!JsonToInt64(Value, Integer))
			{
				return false;
			}
			StoreInteger(Numeric, ValuePtr, Integer);
			return true;
		}
		if (Numeric->IsFloatingPoint())
		{
			// A null, which the writer gives for infinities and NaN, is read as 0.
			Numeric->SetFloatingPointPropertyValue(ValuePtr, NumberOf(Value));
			return true;
		}
		return false;
	}
	if (FBoolProperty* Bool = CastField<FBoolProperty>(Property))
	{
		bool bValue = false;
		Value.TryGetBool(bValue);
		Bool->SetPropertyValue(ValuePtr, bValue);
		return true;
	}
	if (Property->IsA<FStrProperty>())
	{
		*static_cast<FString*>(ValuePtr) = StringOf(Value);
		return true;
	}
	if (Property->IsA<FNameProperty>())
	{
		*static_cast<FName*>(ValuePtr) = FName(*StringOf(Value));
		return true;
	}
	if (Property->IsA<FTextProperty>())
	{
		if (Value.Type == EJson::String)
		{
			*static_cast<FText*>(ValuePtr) = FText::FromString(StringOf(Value));
			return true;
		}
		// An object holds one string per culture, and the current culture decides which is taken.
		const TSharedPtr<FJsonObject>* Object = nullptr;
		if (Value.Type == EJson::Object && Value.TryGetObject(Object) && Object->IsValid())
		{
			return GetTextFromObject(Object->ToSharedRef(), *static_cast<FText*>(ValuePtr));
		}
		return false;
	}
	if (FArrayProperty* ArrayProperty = CastField<FArrayProperty>(Property))
	{
		const TArray<TSharedPtr<FJsonValue>>* Items = nullptr;
		if (!Value.TryGetArray(Items) || Items == nullptr)
		{
			return false;
		}
		FScriptArrayHelper Helper(ArrayProperty, ValuePtr);
		// Drops the old elements and creates new ones with default values. An item without a value
		// object is skipped below and keeps its default, so later items stay at their own index.
		Helper.EmptyAndAddValues(Items->Num());
		bool bAllRead = true;
		for (int32 Index = 0; Index < Items->Num(); ++Index)
		{
			if ((*Items)[Index].IsValid())
			{
				bAllRead &= JsonValueToProperty((*Items)[Index], ArrayProperty->Inner, ContainerPtr, Helper.GetRawPtr(Index));
			}
		}
		return bAllRead;
	}
	if (FSetProperty* SetProperty = CastField<FSetProperty>(Property))
	{
		return ReadSet(JsonValue, SetProperty, ContainerPtr, ValuePtr);
	}
	if (FMapProperty* MapProperty = CastField<FMapProperty>(Property))
	{
		return ReadMap(JsonValue, MapProperty, ContainerPtr, ValuePtr);
	}
	if (FStructProperty* StructProperty = CastField<FStructProperty>(Property))
	{
		return ReadStruct(JsonValue, StructProperty, ValuePtr);
	}
	if (FObjectPropertyBase* ObjectProperty = CastField<FObjectPropertyBase>(Property))
	{
		return ReadObject(JsonValue, ObjectProperty, ValuePtr);
	}
	// Kinds with no case above go by their text form, the counterpart of the export that ends the
	// writer's conversion. A null result means the text was refused.
	return Property->ImportText(*StringOf(Value), ValuePtr, PPF_None, nullptr) != nullptr;
}

// Each item is read into a new element and then added; a later item equal to an earlier one is dropped,
// so the set never holds two equal elements.
bool FDlgJsonParser::ReadSet(const TSharedPtr<FJsonValue>& JsonValue, const FSetProperty* Property, void* ContainerPtr, void* ValuePtr)
{
	const TArray<TSharedPtr<FJsonValue>>* Items = nullptr;
	if (!JsonValue->TryGetArray(Items) || Items == nullptr)
	{
		return false;
	}
	FProperty* Element = Property->ElementProp;
	FScriptSetHelper Helper(Property, ValuePtr);
	Helper.EmptyElements(Items->Num());
	// One buffer serves all items, so each pass has to initialize it before reading and destroy
	// the value afterwards. Assigning a string into raw memory would be undefined, and skipping
	// the destruction would leak.
	FDlgScratchValue Scratch(Element->GetSize(), Element->GetMinAlignment());
	bool bAllRead = true;
	for (const TSharedPtr<FJsonValue>& Item : *Items)
	{
		if (!Item.IsValid())
		{
			continue;
		}
		Element->InitializeValue(Scratch.Get());
		bAllRead &= JsonValueToProperty(Item, Element, ContainerPtr, Scratch.Get());
		Property->Ops->AddElement(ValuePtr, Scratch.Get());
		Element->DestroyValue(Scratch.Get());
	}
	return bAllRead;
}

// Each member becomes a pair read aside and then added; a pair that fails is left out, and a later key
// equal to an earlier one replaces its value where it stands.
bool FDlgJsonParser::ReadMap(const TSharedPtr<FJsonValue>& JsonValue, const FMapProperty* Property, void* ContainerPtr, void* ValuePtr)
{
	const TSharedPtr<FJsonObject>* Object = nullptr;
	if (JsonValue->Type != EJson::Object || !JsonValue->TryGetObject(Object) || Object == nullptr || !Object->IsValid())
	{
		return false;
	}
	FProperty* KeyProperty = Property->KeyProp;
	FProperty* ValueProperty = Property->ValueProp;
	FScriptMapHelper Helper(Property, ValuePtr);
	Helper.EmptyValues((*Object)->Values.Num());
	// Holds a whole pair, key and value at their offsets inside it, which is why the calls below
	// use the forms that take a container.
	FDlgScratchValue Pair(Property->PairSize, Property->PairAlignment);
	bool bAllRead = true;
	for (const auto& Member : (*Object)->Values)
	{
		if (!Member.Value.IsValid())
		{
			continue;
		}
		KeyProperty->InitializeValue_InContainer(Pair.Get());
		ValueProperty->InitializeValue_InContainer(Pair.Get());
		// Wrapping the member name as a JSON string lets keys use the ordinary conversion: "42"
		// becomes 42 for an integer key, and an enum key is found by its name.
		const TSharedPtr<FJsonValue> KeyText = MakeShared<FJsonValueString>(Member.Key);
		const bool bKeyRead = JsonValueToProperty(KeyText, KeyProperty, ContainerPtr, KeyProperty->ContainerPtrToValuePtr<void>(Pair.Get()));
		// The value is not read when the key has failed, as the pair is left out anyway.
		const bool bValueRead = bKeyRead && JsonValueToProperty(Member.Value, ValueProperty, ContainerPtr, ValueProperty->ContainerPtrToValuePtr<void>(Pair.Get()));
		if (bKeyRead && bValueRead)
		{
			Property->Ops->AddElement(ValuePtr, Pair.Get());
		}
		else
		{
			bAllRead = false;
		}
		// Both halves were initialized, so both are destroyed whether or not the pair was added.
		KeyProperty->DestroyValue_InContainer(Pair.Get());
		ValueProperty->DestroyValue_InContainer(Pair.Get());
	}
	return bAllRead;
}

// Takes either an object, read member by member, or a string for structures that have a text form.
bool FDlgJsonParser::ReadStruct(const TSharedPtr<FJsonValue>& JsonValue, const FStructProperty* Property, void* ValuePtr)
{
	UScriptStruct* Struct = Property->Struct;
	const TSharedPtr<FJsonObject>* Object = nullptr;
	if (JsonValue->Type == EJson::Object && JsonValue->TryGetObject(Object) && Object != nullptr && Object->IsValid())
	{
		return JsonAttributesToUStruct((*Object)->Values, Struct, ValuePtr);
	}
	if (JsonValue->Type != EJson::String || Struct == nullptr)
	{
		return false;
	}

	const FString Text = StringOf(*JsonValue);
	const FString StructName = Struct->GetName();
	// The hex digits describe an FColor, and the FLinearColor constructor converts that from sRGB
	// to linear values.
	if (StructName == TEXT("LinearColor"))
	{
		*static_cast<FLinearColor*>(ValuePtr) = FLinearColor(FColor::FromHex(Text));
		return true;
	}
	if (StructName == TEXT("Color"))
	{
		*static_cast<FColor*>(ValuePtr) = FColor::FromHex(Text);
		return true;
	}
	if (StructName == TEXT("DateTime"))
	{
		FDateTime& DateTime = *static_cast<FDateTime*>(ValuePtr);
		// The three words match in any letter case. "now" is the UTC time of the read, so reading
		// the same text twice gives different values.
		if (Text.Equals(TEXT("min"), ESearchCase::IgnoreCase)) { DateTime = FDateTime::MinValue(); return true; }
		if (Text.Equals(TEXT("max"), ESearchCase::IgnoreCase)) { DateTime = FDateTime::MaxValue(); return true; }
		if (Text.Equals(TEXT("now"), ESearchCase::IgnoreCase)) { DateTime = FDateTime::UtcNow(); return true; }
		if (FDateTime::ParseIso8601(*Text, DateTime) || FDateTime::Parse(Text, DateTime))
		{
			return true;
		}
	}

	UScriptStruct::ICppStructOps* Ops = Struct->GetCppStructOps();
	// Reached only when none of the date forms matched. Here the result of the native import
	// decides, so unreadable text is reported as a failure.
	if (StructName == TEXT("DateTime"))
	{
		// The native text form also covers ticks outside the calendar, which the writer gives as "(Ticks=N)".
		const TCHAR* Buffer = *Text;
		return Ops != nullptr && Ops->HasImportTextItem() && Ops->ImportTextItem(Buffer, ValuePtr, PPF_None, nullptr, nullptr);
	}
	if (Ops != nullptr && Ops->HasImportTextItem())
	{
		const TCHAR* Buffer = *Text;
		// The import through the property is a second try for text the structure's own import
		// refuses.
		if (!Ops->ImportTextItem(Buffer, ValuePtr, PPF_None, nullptr, nullptr))
		{
			Property->ImportText(*Text, ValuePtr, PPF_None, nullptr);
		}
		return true;
	}
	Property->ImportText(*Text, ValuePtr, PPF_None, nullptr);
	return true;
}

bool FDlgJsonParser::ReadObject(const TSharedPtr<FJsonValue>& JsonValue, const FObjectPropertyBase* Property, void* ValuePtr)
{
	// Cleared first, so every failure below leaves null instead of the object from before the
	// read.
	Property->SetObjectPropertyValue(ValuePtr, nullptr);
	if (JsonValue->IsNull())
	{
		return true;
	}

	if (JsonValue->Type == EJson::String)
	{
		Property->SetObjectPropertyValue(ValuePtr, LoadReference(Property, StringOf(*JsonValue), DefaultObjectOuter));
		return true;
	}

	// A class is only ever a reference: a class object is never made from a file.
	if (Property->IsA<FClassProperty>())
	{
		return false;
	}
	const TSharedPtr<FJsonObject>* Object = nullptr;
	if (JsonValue->Type != EJson::Object || !JsonValue->TryGetObject(Object) || Object == nullptr || !Object->IsValid())
	{
		return false;
	}
	FString TypeName;
	// Without the class name there is no telling what to create, so the object is refused. The
	// writer adds this member to every object it writes in full.
	if (!(*Object)->TryGetStringField(TEXT("__type__"), TypeName))
	{
		return false;
	}
	// The property's class is passed along with the name to look the class up; a null result ends
	// the read before anything is created.
	UClass* Class = GetChildClassFromName(Property->PropertyClass, TypeName);
	if (Class == nullptr)
	{
		return false;
	}
	// All created objects get the same outer, however deeply they are nested; an inner object is
	// not placed under the one that refers to it.
	UObject* NewObject = CreateNewUObject(Class, DefaultObjectOuter);
	if (NewObject == nullptr || !NewObject->IsValidLowLevelFast())
	{
		return false;
	}
	// Stored before the members are read, so the property holds the new object even if filling it
	// fails.
	Property->SetObjectPropertyValue(ValuePtr, NewObject);
	return JsonAttributesToUStruct((*Object)->Values, Property->PropertyClass, NewObject);
}

bool GetTextFromObject(const TSharedRef<FJsonObject>& JsonObject, FText& OutText)
{
	// The names run from the most specific to the most general, such as "de-AT" and then "de".
	// With only "de" in the object its text is taken; with neither, the answer is false and
	// OutText stays unchanged.
	const TArray<FString> Cultures = FInternationalization::Get().GetCurrentCulture()->GetPrioritizedParentCultureNames();
	for (const FString& Culture : Cultures)
	{
		FString Text;
		if (JsonObject->TryGetStringField(Culture, Text))
		{
			OutText = FText::FromString(Text);
			return true;
		}
	}
	return false;
}
