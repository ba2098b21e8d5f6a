/*
 * Converts reflected structs and objects to JSON and back. Writing walks the properties of a
 * UStruct, turns each into an FJsonValue through UPropertyToJsonValue and ScalarToJson, and
 * recurses for containers, structs and instanced objects; a null result anywhere below becomes
 * failure at the top. Reading runs the other way: ReadAttributes matches properties to JSON
 * members, and ReadPropertyValue and ReadScalar pick a reader by property kind. Kinds with no JSON
 * shape of their own travel as property text in both directions. Reading writes straight into the
 * target, so a failure can leave it partly filled.
 */
#include "JsonObjectConverter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>

#include "Internationalization/Culture.h"
#include "Internationalization/Internationalization.h"
#include "Math/Color.h"
#include "Misc/Char.h"
#include "Misc/DateTime.h"
#include "Policies/CondensedJsonPrintPolicy.h"
#include "Policies/PrettyJsonPrintPolicy.h"
#include "Serialization/JsonWriter.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/PropertyTypes.h"

namespace
{
	// The member that names the class of an instanced object written in full.
	const TCHAR* const ObjectClassNameKey = TEXT("_ClassName");

	// Instanced objects nest through their own properties: a chain that refers back to itself (or a
	// JSON value built to contain itself) must stop rather than exhaust the stack.
	constexpr int32 MaxObjectDepth = 256;
	// Counts the FObjectDepthScope instances now alive. Writing and reading share this one
	// counter, so nesting in either direction adds to the same total.
	int32 GObjectDepth = 0;

	// Stands on the stack for as long as one object is being converted. The destructor takes the
	// count back on each return path, early failures included, so one failed conversion does not
	// use up depth for the next.
	struct FObjectDepthScope
	{
		FObjectDepthScope() { ++GObjectDepth; }
		~FObjectDepthScope() { --GObjectDepth; }
		// The constructor has already counted the current object: the 256th nested object passes
		// and the 257th is refused.
		bool IsTooDeep() const { return GObjectDepth > MaxObjectDepth; }
	};

	// Integers beyond this are written as decimal strings, which read back exactly.
	constexpr uint64 MaxExactDoubleInteger = uint64(1) << 53;

	// What reading carries down: the flags and the object that owns the values (the outer of
	// objects created from JSON).
	struct FReadContext
	{
		// A property needs just one of these bits to be taken; zero asks for nothing.
		int64 CheckFlags;
		// A property with one or more of these bits is left out; zero leaves out nothing.
		int64 SkipFlags;
		// Null when the target is not a UObject; ReadObject then creates objects in the transient
		// package.
		UObject* Outer;
	};

	// One value of a property, for converting set elements and map pairs before they are added.
	class FScratchValue
	{
	public:
		// Gives raw, zeroed memory and no constructed value: the user must initialise the property
		// value in it before use and destroy it afterwards. A size of zero still gets one byte,
		// and the alignment is never below that of std::max_align_t.
		FScratchValue(int32 Size, int32 Alignment)
			: Align(std::max<size_t>(size_t(Alignment), alignof(std::max_align_t)))
		{
			Data = ::operator new(size_t(std::max(Size, 1)), std::align_val_t(Align));
			std::memset(Data, 0, size_t(std::max(Size, 1)));
		}
		// Frees only the memory. Storage from aligned new has to be released with the same
		// alignment, which is why Align is kept as a member.
		~FScratchValue() { ::operator delete(Data, std::align_val_t(Align)); }
		// A copy would hold the same block and free it a second time.
		FScratchValue(const FScratchValue&) = delete;
		FScratchValue& operator=(const FScratchValue&) = delete;
		uint8* Get() const { return static_cast<uint8*>(Data); }

	private:
		size_t Align;
		void* Data;
	};

	// Returns false in every case, so a reader can log and give up in a single return statement.
	bool Fail(const FProperty* Property, const TCHAR* Reason)
	{
		UE_LOG(LogJson, Error, TEXT("JsonValueToUProperty - %s for property %s"), Reason, *Property->GetName());
		return false;
	}

	// The two masks work differently: CheckFlags demands at least one matching bit and is ignored
	// when zero, while a single matching bit in SkipFlags rejects the property even if CheckFlags
	// accepted it.
	bool PassesFlags(const FProperty* Property, int64 CheckFlags, int64 SkipFlags)
	{
		if (CheckFlags != 0 && !Property->HasAnyPropertyFlags(EPropertyFlags(CheckFlags))) { return false; }
		return !Property->HasAnyPropertyFlags(EPropertyFlags(SkipFlags));
	}

	// ---- writing ----

	TSharedPtr<FJsonValue> MakeString(FString&& Text) { return MakeShared<FJsonValueString>(MoveTemp(Text)); }

	// Used for null or non-instanced object references and for kinds without a branch in
	// ScalarToJson. ImportWholeText is its counterpart when reading.
	TSharedPtr<FJsonValue> ExportAsText(const FProperty* Property, const void* Value)
	{
		FString Text;
		Property->ExportTextItem(Text, Value, nullptr, nullptr, PPF_None);
		return MakeString(MoveTemp(Text));
	}

	// Chooses between a JSON number and a string so that no integer loses digits: a JSON number is
	// held here as a double, which is exact for every integer only up to 2^53.
	TSharedPtr<FJsonValue> NumericToJson(const FNumericProperty* Property, const void* Value)
	{
		// Must come before the integer cases, or a number bound to an enum would be written as its
		// bare value instead of the enumerator's name.
		if (const UEnum* Enum = Property->GetIntPropertyEnum())
		{
			return MakeString(Enum->GetNameStringByValue(Property->GetSignedIntPropertyValue(Value)));
		}
		if (Property->IsFloatingPoint())
		{
			return MakeShared<FJsonValueNumber>(Property->GetFloatingPointPropertyValue(Value));
		}
		// Handled apart from the other integers because its upper half does not fit in int64 and
		// would turn negative there.
		if (Property->IsA<FUInt64Property>())
		{
			const uint64 Unsigned = Property->GetUnsignedIntPropertyValue(Value);
			// 9007199254740992 (2^53) still goes out as a number; 9007199254740993 has no exact
			// double and goes out as the string "9007199254740993", which ReadNumeric parses from
			// text.
			if (Unsigned > MaxExactDoubleInteger) { return MakeString(Property->GetNumericPropertyValueToString(Value)); }
			return MakeShared<FJsonValueNumber>(double(Unsigned));
		}
		const int64 Signed = Property->GetSignedIntPropertyValue(Value);
		// The subtraction is done unsigned because negating the smallest int64 would overflow. For
		// -2^63 it gives 2^63, which is above the limit, so that value is written as a string.
		const uint64 Magnitude = Signed < 0 ? uint64(0) - uint64(Signed) : uint64(Signed);
		if (Magnitude > MaxExactDoubleInteger) { return MakeString(Property->GetNumericPropertyValueToString(Value)); }
		return MakeShared<FJsonValueNumber>(double(Signed));
	}

	// Converts one element, ignoring ArrayDim, which UPropertyToJsonValue has dealt with. A null
	// result means failure and makes the enclosing container, struct or object fail as well.
	// OuterProperty is the container the element sits in, and only the object branch looks at it.
	TSharedPtr<FJsonValue> ScalarToJson(FProperty* Property, const void* Value, int64 CheckFlags, int64 SkipFlags,
		const FJsonObjectConverter::CustomExportCallback* ExportCb, FProperty* OuterProperty)
	{
		// The callback gets the first say on each value, nested ones and map keys included. An
		// invalid result from it means "not handled", and the normal conversion goes on.
		if (ExportCb && ExportCb->IsBound())
		{
			TSharedPtr<FJsonValue> Custom = ExportCb->Execute(Property, Value);
			if (Custom.IsValid()) { return Custom; }
		}

		if (const FEnumProperty* EnumProperty = CastField<FEnumProperty>(Property))
		{
			// An enum property is not itself numeric; its stored number has to be read through the
			// underlying integer property.
			const int64 Number = EnumProperty->GetUnderlyingProperty()->GetSignedIntPropertyValue(Value);
			return MakeString(EnumProperty->GetEnum()->GetNameStringByValue(Number));
		}
		if (const FNumericProperty* NumericProperty = CastField<FNumericProperty>(Property))
		{
			return NumericToJson(NumericProperty, Value);
		}
		if (const FBoolProperty* BoolProperty = CastField<FBoolProperty>(Property))
		{
			return MakeShared<FJsonValueBoolean>(BoolProperty->GetPropertyValue(Value));
		}
		if (const FStrProperty* StrProperty = CastField<FStrProperty>(Property))
		{
			return MakeShared<FJsonValueString>(StrProperty->GetPropertyValue(Value));
		}
		if (const FNameProperty* NameProperty = CastField<FNameProperty>(Property))
		{
			return MakeString(NameProperty->GetPropertyValue(Value).ToString());
		}
		if (const FTextProperty* TextProperty = CastField<FTextProperty>(Property))
		{
			return MakeString(FString(TextProperty->GetPropertyValue(Value).ToString()));
		}
		if (FArrayProperty* ArrayProperty = CastField<FArrayProperty>(Property))
		{
			FScriptArrayHelper Helper(ArrayProperty, Value);
			TArray<TSharedPtr<FJsonValue>> Items;
			Items.Reserve(Helper.Num());
			for (int32 Index = 0; Index < Helper.Num(); ++Index)
			{
				// The array property is passed as the outer one so that an instancing flag set on
				// the array also holds for the objects inside it.
				TSharedPtr<FJsonValue> Item = FJsonObjectConverter::UPropertyToJsonValue(ArrayProperty->Inner, Helper.GetRawPtr(Index), CheckFlags, SkipFlags, ExportCb, ArrayProperty);
				if (!Item.IsValid()) { return nullptr; }
				Items.Add(MoveTemp(Item));
			}
			return MakeShared<FJsonValueArray>(MoveTemp(Items));
		}
		if (FSetProperty* SetProperty = CastField<FSetProperty>(Property))
		{
			FScriptSetHelper Helper(SetProperty, Value);
			TArray<TSharedPtr<FJsonValue>> Items;
			Items.Reserve(Helper.Num());
			// Set storage can have holes, so the loop runs to GetMaxIndex and not to Num. With
			// three elements added and the middle one removed, Num is 2 but the indices run from 0
			// to 2, and index 1 is skipped.
			for (int32 Index = 0; Index < Helper.GetMaxIndex(); ++Index)
			{
				if (!Helper.IsValidIndex(Index)) { continue; }
				TSharedPtr<FJsonValue> Item = FJsonObjectConverter::UPropertyToJsonValue(SetProperty->ElementProp, Helper.GetElementPtr(Index), CheckFlags, SkipFlags, ExportCb, SetProperty);
				if (!Item.IsValid()) { return nullptr; }
				Items.Add(MoveTemp(Item));
			}
			return MakeShared<FJsonValueArray>(MoveTemp(Items));
		}
		if (FMapProperty* MapProperty = CastField<FMapProperty>(Property))
		{
			FScriptMapHelper Helper(MapProperty, Value);
			TSharedRef<FJsonObject> Out = MakeShared<FJsonObject>();
			for (int32 Index = 0; Index < Helper.GetMaxIndex(); ++Index)
			{
				if (!Helper.IsValidIndex(Index)) { continue; }
				// The key takes the same route as a value, so an enum key becomes its name. A key
				// that fails to convert is not an error, because the text form below stands in for
				// it; a value that fails to convert ends the whole map.
				TSharedPtr<FJsonValue> Key = FJsonObjectConverter::UPropertyToJsonValue(MapProperty->KeyProp, Helper.GetKeyPtr(Index), CheckFlags, SkipFlags, ExportCb, MapProperty);
				TSharedPtr<FJsonValue> Element = FJsonObjectConverter::UPropertyToJsonValue(MapProperty->ValueProp, Helper.GetValuePtr(Index), CheckFlags, SkipFlags, ExportCb, MapProperty);
				if (!Element.IsValid()) { return nullptr; }
				// Keys that have no string form (structs) use their text form, which reads back the same way.
				FString KeyString;
				if (!Key.IsValid() || !Key->TryGetString(KeyString))
				{
					// Drops whatever the failed attempt may have left, so that the exported text
					// does not get appended to it.
					KeyString.Empty();
					MapProperty->KeyProp->ExportTextItem(KeyString, Helper.GetKeyPtr(Index), nullptr, nullptr, PPF_None);
					if (KeyString.IsEmpty())
					{
						UE_LOG(LogJson, Error, TEXT("UStructToJsonObject - Unable to convert key to string for property %s."), *MapProperty->GetName());
						// A made-up key, unique by index, keeps the entry's value in the output
						// instead of losing it.
						KeyString = FString::Printf(TEXT("Unparsed Key %d"), Index);
					}
				}
				Out->SetField(KeyString, Element);
			}
			return MakeShared<FJsonValueObject>(Out);
		}
		if (FStructProperty* StructProperty = CastField<FStructProperty>(Property))
		{
			// The wrapper is written as its object, never as its text form.
			UScriptStruct::ICppStructOps* Ops = StructProperty->Struct->GetCppStructOps();
			// A struct with its own text export becomes a JSON string; the others become an object
			// with one member per property. ReadStruct accepts both shapes.
			if (StructProperty->Struct != FJsonObjectWrapper::StaticStruct() && Ops && Ops->HasExportTextItem())
			{
				FString Text;
				Ops->ExportTextItem(Text, Value, nullptr, nullptr, PPF_None, nullptr);
				return MakeString(MoveTemp(Text));
			}
			TSharedRef<FJsonObject> Out = MakeShared<FJsonObject>();
			// Members of a struct are not function parameters, so a filter on parameter flags
			// would drop them all. With CheckFlags set to CPF_Parm alone, the mask passed down is
			// zero and the struct's members pass.
			if (!FJsonObjectConverter::UStructToJsonObject(StructProperty->Struct, Value, Out, CheckFlags & ~int64(CPF_ParmFlags), SkipFlags, ExportCb)) { return nullptr; }
			return MakeShared<FJsonValueObject>(Out);
		}
		if (FObjectProperty* ObjectProperty = CastField<FObjectProperty>(Property))
		{
			// Instanced objects are written in full; other references as their path.
			UObject* Object = ObjectProperty->GetObjectPropertyValue(Value);
			// A class reference points at a shared UClass and is therefore written by path
			// whatever its flags say. For the rest, the flag may sit on the property itself or on
			// the array, set or map around it.
			const bool bInstanced = !ObjectProperty->IsA<FClassProperty>()
				&& (ObjectProperty->HasAnyPropertyFlags(CPF_PersistentInstance) || (OuterProperty && OuterProperty->HasAnyPropertyFlags(CPF_PersistentInstance)));
			if (!Object || !bInstanced) { return ExportAsText(Property, Value); }

			// Only objects written in full are counted; plain structs and containers between them
			// add no depth.
			FObjectDepthScope Depth;
			if (Depth.IsTooDeep())
			{
				UE_LOG(LogJson, Error, TEXT("UStructToJsonObject - Instanced objects nest too deeply at property %s"), *Property->GetName());
				return nullptr;
			}
			TSharedRef<FJsonObject> Out = MakeShared<FJsonObject>();
			// ReadObject looks for this member to create the same subclass again, since the
			// property's declared class may only be a base of it.
			Out->SetStringField(ObjectClassNameKey, Object->GetClass()->GetName());
			if (!FJsonObjectConverter::UStructToJsonObject(Object->GetClass(), Object, Out, CheckFlags, SkipFlags, ExportCb)) { return nullptr; }
			return MakeShared<FJsonValueObject>(Out);
		}
		// Weak, soft and interface references and delegates: their text form.
		return ExportAsText(Property, Value);
	}

	// ---- reading ----

	bool ReadPropertyValue(const TSharedPtr<FJsonValue>& JsonValue, FProperty* Property, void* OutValue, const FReadContext& Context);
	// Declared ahead because reading is mutually recursive: ReadAttributes calls
	// ReadPropertyValue, which through ReadScalar, ReadStruct or ReadObject comes back to
	// ReadAttributes.
	bool ReadAttributes(const TMap<FString, TSharedPtr<FJsonValue>>& Attributes, const UStruct* Struct, void* OutStruct, const FReadContext& Context);

	// The whole text must be the property's text form (trailing white space aside).
	bool ImportWholeText(FProperty* Property, const FString& Text, void* OutValue)
	{
		// ImportText returns the position where parsing stopped, or null on failure. Leftover text
		// makes the import fail even though OutValue may already have been written.
		const TCHAR* End = Property->ImportText(*Text, OutValue, PPF_None, nullptr);
		if (!End) { return false; }
		while (FChar::IsWhitespace(*End)) { ++End; }
		return *End == 0;
	}

	// T must be the C++ type behind the property, since OutValue is written as a T. The number
	// goes into a local first, so a value that TryGetNumber refuses for T leaves the target
	// unchanged.
	template <typename T>
	bool StoreInteger(const FJsonValue& JsonValue, void* OutValue)
	{
		T Number;
		if (!JsonValue.TryGetNumber(Number)) { return false; }
		*static_cast<T*>(OutValue) = Number;
		return true;
	}

	// Integers must be whole and inside the type's range; strings are read exactly (64-bit values).
	bool ReadNumeric(const FJsonValue& JsonValue, const FNumericProperty* Property, void* OutValue)
	{
		// Strings arrive here both from integers beyond 2^53 and from map keys, which JSON can
		// only hold as text.
		if (JsonValue.Type == EJson::String)
		{
			FString Text;
			JsonValue.TryGetString(Text);
			return Property->SetNumericPropertyValueFromString(OutValue, *Text);
		}
		double Number = 0.0;
		// The type is tested as well, so a JSON bool does not slip in as 0 or 1 through
		// TryGetNumber's conversions.
		if (JsonValue.Type != EJson::Number || !JsonValue.TryGetNumber(Number)) { return false; }
		if (Property->IsFloatingPoint())
		{
			// For a float property, 1e39 is refused instead of becoming infinity; a double
			// property takes it.
			if (Property->IsA<FFloatProperty>() && std::fabs(Number) > double(std::numeric_limits<float>::max())) { return false; }
			Property->SetFloatingPointPropertyValue(OutValue, Number);
			return true;
		}
		// 3.0 passes, while 2.5 is refused because trunc gives 2. The finite test is needed too,
		// since infinity equals its own truncation.
		if (!std::isfinite(Number) || std::trunc(Number) != Number) { return false; }
		// Each branch instantiates StoreInteger with the type that matches the property's storage;
		// a wrong pairing would write the wrong number of bytes.
		if (Property->IsA<FInt8Property>()) { return StoreInteger<int8>(JsonValue, OutValue); }
		if (Property->IsA<FInt16Property>()) { return StoreInteger<int16>(JsonValue, OutValue); }
		if (Property->IsA<FIntProperty>()) { return StoreInteger<int32>(JsonValue, OutValue); }
		if (Property->IsA<FInt64Property>()) { return StoreInteger<int64>(JsonValue, OutValue); }
		if (Property->IsA<FByteProperty>()) { return StoreInteger<uint8>(JsonValue, OutValue); }
		if (Property->IsA<FUInt16Property>()) { return StoreInteger<uint16>(JsonValue, OutValue); }
		if (Property->IsA<FUInt32Property>()) { return StoreInteger<uint32>(JsonValue, OutValue); }
		if (Property->IsA<FUInt64Property>()) { return StoreInteger<uint64>(JsonValue, OutValue); }
		return false;
	}

	// An enumerator's name (bare or qualified, any case) or a number that is an enumerator's value.
	bool ReadEnumValue(const FJsonValue& JsonValue, const UEnum* Enum, int64& OutNumber)
	{
		if (JsonValue.Type == EJson::String)
		{
			FString Name;
			JsonValue.TryGetString(Name);
			const int32 Index = Enum->GetIndexByNameString(Name);
			if (Index == INDEX_NONE) { return false; }
			OutNumber = Enum->GetValueByIndex(Index);
			return true;
		}
		double Number = 0.0;
		if (JsonValue.Type != EJson::Number || !JsonValue.TryGetNumber(Number)) { return false; }
		int64 Whole = 0;
		// Comparing the whole number with the original double rejects fractions however the
		// conversion rounds: 1.5 becomes 1 or 2, and neither equals 1.5. The result must also be a
		// value the enum declares.
		if (!JsonValue.TryGetNumber(Whole) || double(Whole) != Number || !Enum->IsValidEnumValue(Whole)) { return false; }
		OutNumber = Whole;
		return true;
	}

	// A JSON object fills the struct member by member. A string is tried as one of the three
	// special forms by struct name and otherwise goes to the struct's text import.
	bool ReadStruct(const FJsonValue& JsonValue, FStructProperty* Property, void* OutValue, const FReadContext& Context)
	{
		static const FName NAME_LinearColor(TEXT("LinearColor"));
		static const FName NAME_Color(TEXT("Color"));
		static const FName NAME_DateTime(TEXT("DateTime"));

		UScriptStruct* Struct = Property->Struct;
		const TSharedPtr<FJsonObject>* Object = nullptr;
		if (JsonValue.TryGetObject(Object) && Object->IsValid())
		{
			// Clears the parameter flags for the members, as the writing side does for nested
			// structs; the outer object stays the same because a struct owns nothing.
			const FReadContext Nested{Context.CheckFlags & ~int64(CPF_ParmFlags), Context.SkipFlags, Context.Outer};
			if (!ReadAttributes((*Object)->Values, Struct, OutValue, Nested)) { return Fail(Property, TEXT("Unable to read the struct")); }
			return true;
		}
		if (JsonValue.Type != EJson::String) { return Fail(Property, TEXT("Attempted to import a struct from a value that is neither object nor string")); }

		FString Text;
		JsonValue.TryGetString(Text);
		const FName StructName = Struct->GetFName();
		// The name alone does not prove the layout. The size must match as well before OutValue is
		// treated as the native type; otherwise the string goes on to the text import below.
		if (StructName == NAME_LinearColor && Struct->GetStructureSize() == int32(sizeof(FLinearColor)))
		{
			*static_cast<FLinearColor*>(OutValue) = FLinearColor(FColor::FromHex(Text));
			return true;
		}
		// Unlike the linear colour, the bytes are stored as given. The FLinearColor constructor
		// used above decodes sRGB, so "808080" becomes about 0.216 per channel there and stays 128
		// here.
		if (StructName == NAME_Color && Struct->GetStructureSize() == int32(sizeof(FColor)))
		{
			*static_cast<FColor*>(OutValue) = FColor::FromHex(Text);
			return true;
		}
		if (StructName == NAME_DateTime && Struct->GetStructureSize() == int32(sizeof(FDateTime)))
		{
			FDateTime& DateTime = *static_cast<FDateTime*>(OutValue);
			// Comparing an FString with == ignores case, so "MIN" or "Now" works too. "now" is
			// resolved at the moment of reading, in UTC.
			if (Text == TEXT("min")) { DateTime = FDateTime::MinValue(); return true; }
			if (Text == TEXT("max")) { DateTime = FDateTime::MaxValue(); return true; }
			if (Text == TEXT("now")) { DateTime = FDateTime::UtcNow(); return true; }
			// ISO 8601 is tried first, then the engine's own date format; only when both refuse
			// the text does the property fail.
			if (FDateTime::ParseIso8601(*Text, DateTime) || FDateTime::Parse(Text, DateTime)) { return true; }
			return Fail(Property, TEXT("Unable to import FDateTime"));
		}
		// The struct's text form (its native import first).
		if (!ImportWholeText(Property, Text, OutValue)) { return Fail(Property, TEXT("Unable to import the struct from its text form")); }
		return true;
	}

	// A JSON object creates a new object, even when the property already refers to one; a string
	// is taken as a path to an existing object. Class properties accept only the string.
	bool ReadObject(const FJsonValue& JsonValue, FObjectProperty* Property, void* OutValue, const FReadContext& Context)
	{
		const TSharedPtr<FJsonObject>* Object = nullptr;
		if (!Property->IsA<FClassProperty>() && JsonValue.TryGetObject(Object) && Object->IsValid())
		{
			// A new object of the class the JSON names (when it is one of the property's), filled from the members.
			UClass* ObjectClass = Property->PropertyClass;
			FString ClassName;
			if ((*Object)->TryGetStringField(ObjectClassNameKey, ClassName) && !ClassName.IsEmpty())
			{
				// FindObject sees only classes already in memory and loads nothing. The lookup
				// goes by short name across packages, which matches what ScalarToJson writes.
				UClass* Found = FindObject<UClass>(ANY_PACKAGE, *ClassName);
				// A class that is found must be the property's class or derive from it, or the
				// property would hold an object of the wrong type. A name that finds nothing is no
				// error: the property's own class is used.
				if (Found && ObjectClass && !Found->IsChildOf(ObjectClass)) { return Fail(Property, TEXT("The named class is not of the property's class")); }
				if (Found) { ObjectClass = Found; }
			}
			// Tested after the named class has been applied, so an abstract property class is fine
			// as long as the JSON names a concrete subclass.
			if (!ObjectClass || ObjectClass->HasAnyClassFlags(CLASS_Abstract)) { return Fail(Property, TEXT("Cannot create an object of an abstract class")); }

			FObjectDepthScope Depth;
			if (Depth.IsTooDeep()) { return Fail(Property, TEXT("Objects nest too deeply")); }
			UObject* Outer = Context.Outer ? Context.Outer : static_cast<UObject*>(GetTransientPackage());
			UObject* Created = NewObject<UObject>(Outer, ObjectClass);
			if (!Created) { return Fail(Property, TEXT("Unable to create the object")); }
			// The new object becomes the outer for objects nested in it, so ownership follows the
			// nesting in the JSON.
			const FReadContext Nested{Context.CheckFlags & ~int64(CPF_ParmFlags), Context.SkipFlags, Created};
			if (!ReadAttributes((*Object)->Values, ObjectClass, Created, Nested)) { return Fail(Property, TEXT("Unable to read the object")); }
			// Assigned only once the members have been read; if that fails, the property keeps its
			// former reference.
			Property->SetObjectPropertyValue(OutValue, Created);
			return true;
		}
		if (JsonValue.Type != EJson::String) { return Fail(Property, TEXT("Attempted to import an object reference from a value that is no path")); }
		FString Path;
		JsonValue.TryGetString(Path);
		// An empty string is the explicit way to clear a reference; a JSON null never gets this
		// far and leaves the reference as it was.
		if (Path.IsEmpty())
		{
			Property->SetObjectPropertyValue(OutValue, nullptr);
			return true;
		}
		if (!ImportWholeText(Property, Path, OutValue)) { return Fail(Property, TEXT("Unable to import the object reference")); }
		return true;
	}

	// Resizes the array to the JSON length and reads each item in place, so existing elements
	// survive where the JSON holds null. Reading [null, 9, 3] into an array holding 7 and 8 gives
	// 7, 9, 3.
	bool ReadArray(const FJsonValue& JsonValue, FArrayProperty* Property, void* OutValue, const FReadContext& Context)
	{
		const TArray<TSharedPtr<FJsonValue>>* Items = nullptr;
		if (!JsonValue.TryGetArray(Items)) { return Fail(Property, TEXT("Attempted to import TArray from non-array JSON key")); }
		FScriptArrayHelper Helper(Property, OutValue);
		// Must come before the loop: it creates the elements that GetRawPtr then points into.
		Helper.Resize(Items->Num());
		for (int32 Index = 0; Index < Items->Num(); ++Index)
		{
			const TSharedPtr<FJsonValue>& Item = (*Items)[Index];
			if (!Item.IsValid() || Item->IsNull()) { continue; }
			if (!ReadPropertyValue(Item, Property->Inner, Helper.GetRawPtr(Index), Context))
			{
				UE_LOG(LogJson, Error, TEXT("JsonValueToUProperty - Unable to deserialize array element [%d] for property %s"), Index, *Property->GetName());
				return false;
			}
		}
		return true;
	}

	// Replaces the set's contents. Elements are hashed by value, so each one is built completely
	// in scratch memory before it is added. Null items are dropped here, since a set has no
	// position whose old value could be kept.
	bool ReadSet(const FJsonValue& JsonValue, FSetProperty* Property, void* OutValue, const FReadContext& Context)
	{
		const TArray<TSharedPtr<FJsonValue>>* Items = nullptr;
		if (!JsonValue.TryGetArray(Items)) { return Fail(Property, TEXT("Attempted to import TSet from non-array JSON key")); }
		FScriptSetHelper Helper(Property, OutValue);
		Helper.EmptyElements(Items->Num());
		FProperty* ElementProp = Property->ElementProp;
		FScratchValue Element(ElementProp->GetSize(), ElementProp->GetMinAlignment());
		for (int32 Index = 0; Index < Items->Num(); ++Index)
		{
			const TSharedPtr<FJsonValue>& Item = (*Items)[Index];
			if (!Item.IsValid() || Item->IsNull()) { continue; }
			// The single scratch block is reused, so each pass pairs one initialise with one
			// destroy, whether or not the element was read, and no value carries over from the
			// item before.
			ElementProp->InitializeValue(Element.Get());
			const bool bRead = ReadPropertyValue(Item, ElementProp, Element.Get(), Context);
			if (bRead) { Property->Ops->AddElement(OutValue, Element.Get()); }
			ElementProp->DestroyValue(Element.Get());
			if (!bRead)
			{
				UE_LOG(LogJson, Error, TEXT("JsonValueToUProperty - Unable to deserialize set element [%d] for property %s"), Index, *Property->GetName());
				return false;
			}
		}
		return true;
	}

	// Replaces the map's contents, building each pair in scratch memory. Entries with a null value
	// are left out. On failure, the pairs added before the bad one stay in the map.
	bool ReadMap(const FJsonValue& JsonValue, FMapProperty* Property, void* OutValue, const FReadContext& Context)
	{
		const TSharedPtr<FJsonObject>* Object = nullptr;
		if (!JsonValue.TryGetObject(Object) || !Object->IsValid()) { return Fail(Property, TEXT("Attempted to import TMap from non-object JSON key")); }
		const TMap<FString, TSharedPtr<FJsonValue>>& Entries = (*Object)->Values;
		FScriptMapHelper Helper(Property, OutValue);
		Helper.EmptyValues(Entries.Num());
		// One block holds both key and value at the offsets the properties know, which is why the
		// calls below use the InContainer forms.
		FScratchValue Pair(Property->PairSize, Property->PairAlignment);
		for (const auto& Entry : Entries)
		{
			if (!Entry.Value.IsValid() || Entry.Value->IsNull()) { continue; }
			Property->KeyProp->InitializeValue_InContainer(Pair.Get());
			Property->ValueProp->InitializeValue_InContainer(Pair.Get());
			// Wrapping the key as a JSON string lets it go through the ordinary readers. In {"12":
			// true} for a map from int32 to bool, the key reaches ReadNumeric as text and becomes
			// 12.
			const TSharedPtr<FJsonValue> Key = MakeShared<FJsonValueString>(Entry.Key);
			// The value is not read when the key fails. Both halves were initialised beforehand,
			// so both can be destroyed below in either case.
			const bool bRead = ReadPropertyValue(Key, Property->KeyProp, Property->KeyProp->ContainerPtrToValuePtr<void>(Pair.Get()), Context)
				&& ReadPropertyValue(Entry.Value, Property->ValueProp, Property->ValueProp->ContainerPtrToValuePtr<void>(Pair.Get()), Context);
			if (bRead) { Property->Ops->AddElement(OutValue, Pair.Get()); }
			Property->KeyProp->DestroyValue_InContainer(Pair.Get());
			Property->ValueProp->DestroyValue_InContainer(Pair.Get());
			if (!bRead)
			{
				UE_LOG(LogJson, Error, TEXT("JsonValueToUProperty - Unable to deserialize map element [key: %s] for property %s"), *Entry.Key, *Property->GetName());
				return false;
			}
		}
		return true;
	}

	// One element of a property (a JSON null keeps the value).
	bool ReadScalar(const FJsonValue& JsonValue, FProperty* Property, void* OutValue, const FReadContext& Context)
	{
		// Members that are null are already passed over in ReadAttributes; this covers null items
		// of fixed-size arrays and values handed straight to JsonValueToUProperty.
		if (JsonValue.IsNull()) { return true; }

		if (FEnumProperty* EnumProperty = CastField<FEnumProperty>(Property))
		{
			int64 Number = 0;
			if (!ReadEnumValue(JsonValue, EnumProperty->GetEnum(), Number)) { return Fail(Property, TEXT("Unable to import the enum value")); }
			EnumProperty->GetUnderlyingProperty()->SetIntPropertyValue(OutValue, Number);
			return true;
		}
		if (FNumericProperty* NumericProperty = CastField<FNumericProperty>(Property))
		{
			if (const UEnum* Enum = NumericProperty->GetIntPropertyEnum())
			{
				int64 Number = 0;
				// An enum bound to a numeric property is limited to one byte. Without the range
				// test, 256 would be cut down to 0 and stored as a different value.
				if (!ReadEnumValue(JsonValue, Enum, Number) || Number < 0 || Number > 255) { return Fail(Property, TEXT("Unable to import the enum value")); }
				NumericProperty->SetIntPropertyValue(OutValue, Number);
				return true;
			}
			if (!ReadNumeric(JsonValue, NumericProperty, OutValue)) { return Fail(Property, TEXT("Unable to import the number")); }
			return true;
		}
		if (FBoolProperty* BoolProperty = CastField<FBoolProperty>(Property))
		{
			bool bValue = false;
			// Numbers are not taken as bools, so a JSON 1 fails here; only true, false and their
			// spelled-out strings pass.
			if (JsonValue.Type == EJson::Boolean) { JsonValue.TryGetBool(bValue); }
			else if (JsonValue.Type == EJson::String)
			{
				// Map keys arrive as strings.
				FString Text;
				JsonValue.TryGetString(Text);
				if (Text.Equals(TEXT("true"), ESearchCase::IgnoreCase)) { bValue = true; }
				else if (!Text.Equals(TEXT("false"), ESearchCase::IgnoreCase)) { return Fail(Property, TEXT("Unable to import the bool")); }
			}
			else { return Fail(Property, TEXT("Unable to import the bool")); }
			BoolProperty->SetPropertyValue(OutValue, bValue);
			return true;
		}
		if (FStrProperty* StrProperty = CastField<FStrProperty>(Property))
		{
			FString Text;
			// A number or bool is accepted whenever TryGetString can turn it into text; arrays and
			// objects are refused outright.
			if (JsonValue.Type == EJson::Array || JsonValue.Type == EJson::Object || !JsonValue.TryGetString(Text)) { return Fail(Property, TEXT("Unable to import the string")); }
			*StrProperty->GetPropertyValuePtr(OutValue) = MoveTemp(Text);
			return true;
		}
		if (FNameProperty* NameProperty = CastField<FNameProperty>(Property))
		{
			FString Text;
			if (JsonValue.Type == EJson::Array || JsonValue.Type == EJson::Object || !JsonValue.TryGetString(Text)) { return Fail(Property, TEXT("Unable to import the name")); }
			NameProperty->SetPropertyValue(OutValue, FName(Text));
			return true;
		}
		if (FTextProperty* TextProperty = CastField<FTextProperty>(Property))
		{
			// Strings are taken as already localised text, unparsed.
			if (JsonValue.Type == EJson::String)
			{
				FString Text;
				JsonValue.TryGetString(Text);
				TextProperty->SetPropertyValue(OutValue, FText::FromString(MoveTemp(Text)));
				return true;
			}
			const TSharedPtr<FJsonObject>* Object = nullptr;
			FText Text;
			// The order of the tests matters: ToSharedRef requires a valid pointer, which the test
			// before it has established.
			if (JsonValue.TryGetObject(Object) && Object->IsValid() && FJsonObjectConverter::GetTextFromObject(Object->ToSharedRef(), Text))
			{
				TextProperty->SetPropertyValue(OutValue, Text);
				return true;
			}
			return Fail(Property, TEXT("Attempted to import FText from JSON that was neither string nor an object of culture names"));
		}
		if (FArrayProperty* ArrayProperty = CastField<FArrayProperty>(Property)) { return ReadArray(JsonValue, ArrayProperty, OutValue, Context); }
		if (FSetProperty* SetProperty = CastField<FSetProperty>(Property)) { return ReadSet(JsonValue, SetProperty, OutValue, Context); }
		if (FMapProperty* MapProperty = CastField<FMapProperty>(Property)) { return ReadMap(JsonValue, MapProperty, OutValue, Context); }
		if (FStructProperty* StructProperty = CastField<FStructProperty>(Property)) { return ReadStruct(JsonValue, StructProperty, OutValue, Context); }
		if (FObjectProperty* ObjectProperty = CastField<FObjectProperty>(Property)) { return ReadObject(JsonValue, ObjectProperty, OutValue, Context); }

		// Weak, soft and interface references (and anything else): their text form.
		FString Text;
		// The reading side of ExportAsText.
		if (JsonValue.Type != EJson::String || !JsonValue.TryGetString(Text)) { return Fail(Property, TEXT("Expected a string")); }
		if (!ImportWholeText(Property, Text, OutValue)) { return Fail(Property, TEXT("Unable to import the property from its text form")); }
		return true;
	}

	// Sorts out fixed-size arrays before ReadScalar sees a value, so the readers below deal with
	// just one element at a time.
	bool ReadPropertyValue(const TSharedPtr<FJsonValue>& JsonValue, FProperty* Property, void* OutValue, const FReadContext& Context)
	{
		if (!JsonValue.IsValid()) { return Fail(Property, TEXT("Invalid value JSON key")); }
		if (Property->ArrayDim == 1) { return ReadScalar(*JsonValue, Property, OutValue, Context); }

		// A fixed-size array: element i from item i; a single value goes to the first element.
		const TArray<TSharedPtr<FJsonValue>>* Items = nullptr;
		if (!JsonValue->TryGetArray(Items))
		{
			UE_LOG(LogJson, Warning, TEXT("Ignoring excess properties when deserializing %s"), *Property->GetName());
			// Reading one value into a property with several elements changes the first and leaves
			// the others as they are.
			return ReadScalar(*JsonValue, Property, OutValue, Context);
		}
		if (Items->Num() > Property->ArrayDim)
		{
			UE_LOG(LogJson, Warning, TEXT("Ignoring excess properties when deserializing %s"), *Property->GetName());
		}
		// The shorter length wins. For ArrayDim 3, a JSON array of five items fills three elements
		// and drops two; one of two items leaves the third element with its old value.
		const int32 Count = std::min(Items->Num(), Property->ArrayDim);
		for (int32 Index = 0; Index < Count; ++Index)
		{
			const TSharedPtr<FJsonValue>& Item = (*Items)[Index];
			if (!Item.IsValid()) { continue; }
			// Elements lie ElementSize bytes apart, and OutValue points at the first of them.
			if (!ReadScalar(*Item, Property, static_cast<uint8*>(OutValue) + SIZE_T(Index) * Property->ElementSize, Context)) { return false; }
		}
		return true;
	}

	// Walks the struct's properties, not the JSON members, so members without a matching property
	// are ignored without an error. Stops at the first property that fails; those read before it
	// keep their new values.
	bool ReadAttributes(const TMap<FString, TSharedPtr<FJsonValue>>& Attributes, const UStruct* Struct, void* OutStruct, const FReadContext& Context)
	{
		// The wrapper takes the members as they are, without any property filter. It gets its own
		// FJsonObject and a copy of the map, but the values in that map are still shared with the
		// source.
		if (Struct == FJsonObjectWrapper::StaticStruct())
		{
			FJsonObjectWrapper* Wrapper = static_cast<FJsonObjectWrapper*>(OutStruct);
			Wrapper->JsonObject = MakeShared<FJsonObject>();
			Wrapper->JsonObject->Values = Attributes;
			return true;
		}

		// Counts the members not yet matched, so the walk can end early: with two members and
		// fifty properties, it stops after the second match.
		int32 NumUnclaimed = Attributes.Num();
		if (NumUnclaimed <= 0) { return true; }
		for (TFieldIterator<FProperty> It(Struct); It; ++It)
		{
			FProperty* Property = *It;
			if (!PassesFlags(Property, Context.CheckFlags, Context.SkipFlags)) { continue; }
			// Keys of JSON objects are looked up without regard to case.
			const TSharedPtr<FJsonValue>* JsonValue = Attributes.Find(Property->GetName());
			if (!JsonValue) { continue; }
			// A null member leaves the property unchanged but still counts as matched below.
			if (JsonValue->IsValid() && !(*JsonValue)->IsNull())
			{
				if (!ReadPropertyValue(*JsonValue, Property, Property->ContainerPtrToValuePtr<void>(OutStruct), Context))
				{
					UE_LOG(LogJson, Error, TEXT("JsonObjectToUStruct - Unable to parse %s.%s from JSON"), *Struct->GetName(), *Property->GetName());
					return false;
				}
			}
			// A member that matches no accepted property, such as the class name of an instanced
			// object, keeps the count above zero, and the walk then runs to the last property.
			if (--NumUnclaimed <= 0) { break; }
		}
		return true;
	}

	// Data is an untyped pointer and may be treated as a UObject only when Struct is a class
	// derived from UObject. For plain structs there is no owner, hence null.
	UObject* OuterFor(const UStruct* Struct, void* Data)
	{
		return Struct && Struct->IsChildOf(UObject::StaticClass()) ? static_cast<UObject*>(Data) : nullptr;
	}

	// The print policy is part of the writer's type, so the choice between pretty and condensed
	// has to be made by template argument, not at run time inside the writer.
	template <class PrintPolicy>
	bool WriteObjectString(const TSharedRef<FJsonObject>& JsonObject, FString& OutJsonString, int32 Indent)
	{
		TSharedRef<TJsonWriter<TCHAR, PrintPolicy>> Writer = TJsonWriterFactory<TCHAR, PrintPolicy>::Create(&OutJsonString, Indent);
		return FJsonSerializer::Serialize(JsonObject, Writer, true);
	}
}

// Makes the member names used in the output: "PlayerID" first becomes "playerID" and then
// "playerId". Reading needs no reverse step, because its lookup ignores case.
FString FJsonObjectConverter::StandardizeCase(const FString& StringIn)
{
	FString Fixed = StringIn;
	// The length test keeps an empty string from being indexed.
	if (Fixed.Len() > 0) { Fixed[0] = FChar::ToLower(Fixed[0]); }
	// "Id" is the usual spelling; some names use "ID".
	Fixed.ReplaceInline(TEXT("ID"), TEXT("Id"), ESearchCase::CaseSensitive);
	return Fixed;
}

// Goes through the current culture's names from the most specific to its parents, for example
// "en-US" before "en", and takes the first that the object has as a string. Without a match,
// TextOut is left untouched.
bool FJsonObjectConverter::GetTextFromObject(const TSharedRef<FJsonObject>& Obj, FText& TextOut)
{
	const TArray<FString> Cultures = FInternationalization::Get().GetCurrentCulture()->GetPrioritizedParentCultureNames();
	for (const FString& Culture : Cultures)
	{
		FString Text;
		if (Obj->TryGetStringField(Culture, Text))
		{
			TextOut = FText::FromString(MoveTemp(Text));
			return true;
		}
	}
	return false;
}

bool FJsonObjectConverter::UStructToJsonObject(const UStruct* StructDefinition, const void* Struct, TSharedRef<FJsonObject> OutJsonObject, int64 CheckFlags, int64 SkipFlags, const CustomExportCallback* ExportCb)
{
	return UStructToJsonAttributes(StructDefinition, Struct, OutJsonObject->Values, CheckFlags, SkipFlags, ExportCb);
}

// Adds one member per accepted property to the map. It gives up at the first property that yields
// no value, and the members added before that stay in the map.
bool FJsonObjectConverter::UStructToJsonAttributes(const UStruct* StructDefinition, const void* Struct, TMap<FString, TSharedPtr<FJsonValue>>& OutJsonAttributes, int64 CheckFlags, int64 SkipFlags, const CustomExportCallback* ExportCb)
{
	if (!StructDefinition || !Struct)
	{
		UE_LOG(LogJson, Error, TEXT("UStructToJsonObject - No struct to convert"));
		return false;
	}
	// Zero stands for the default of leaving out deprecated and transient properties. Nested
	// structs and objects receive the mask already filled in. Reading has no such default: with
	// zero it skips nothing.
	if (SkipFlags == 0) { SkipFlags = int64(CPF_Deprecated | CPF_Transient); }

	if (StructDefinition == FJsonObjectWrapper::StaticStruct())
	{
		const FJsonObjectWrapper* Wrapper = static_cast<const FJsonObjectWrapper*>(Struct);
		// An existing object replaces the whole output map; an unset one leaves the map as it was
		// and still counts as success.
		if (Wrapper->JsonObject.IsValid()) { OutJsonAttributes = Wrapper->JsonObject->Values; }
		return true;
	}

	for (TFieldIterator<FProperty> It(StructDefinition); It; ++It)
	{
		FProperty* Property = *It;
		if (!PassesFlags(Property, CheckFlags, SkipFlags)) { continue; }
		TSharedPtr<FJsonValue> JsonValue = UPropertyToJsonValue(Property, Property->ContainerPtrToValuePtr<void>(Struct), CheckFlags, SkipFlags, ExportCb);
		if (!JsonValue.IsValid())
		{
			UE_LOG(LogJson, Error, TEXT("UStructToJsonObject - Unhandled property type '%s': %s"), *Property->GetCPPType(), *Property->GetName());
			return false;
		}
		OutJsonAttributes.Add(StandardizeCase(Property->GetName()), MoveTemp(JsonValue));
	}
	return true;
}

// Builds the complete JSON object first, so a struct that cannot be converted returns false before
// OutJsonString is touched.
bool FJsonObjectConverter::UStructToJsonObjectString(const UStruct* StructDefinition, const void* Struct, FString& OutJsonString, int64 CheckFlags, int64 SkipFlags, int32 Indent, const CustomExportCallback* ExportCb, bool bPrettyPrint)
{
	TSharedRef<FJsonObject> JsonObject = MakeShared<FJsonObject>();
	if (!UStructToJsonObject(StructDefinition, Struct, JsonObject, CheckFlags, SkipFlags, ExportCb)) { return false; }
	const bool bWritten = bPrettyPrint
		? WriteObjectString<TPrettyJsonPrintPolicy<TCHAR>>(JsonObject, OutJsonString, Indent)
		: WriteObjectString<TCondensedJsonPrintPolicy<TCHAR>>(JsonObject, OutJsonString, Indent);
	if (!bWritten) { UE_LOG(LogJson, Warning, TEXT("UStructToJsonObjectString - Unable to write out json")); }
	return bWritten;
}

// The common entry point for properties, container elements and map keys. A null property or value
// gives a null result, which callers treat as failure. A fixed-size array becomes a JSON array,
// with the export callback asked once per element and not for the array as a whole.
TSharedPtr<FJsonValue> FJsonObjectConverter::UPropertyToJsonValue(FProperty* Property, const void* Value, int64 CheckFlags, int64 SkipFlags, const CustomExportCallback* ExportCb, FProperty* OuterProperty)
{
	if (!Property || !Value) { return nullptr; }
	if (Property->ArrayDim == 1) { return ScalarToJson(Property, Value, CheckFlags, SkipFlags, ExportCb, OuterProperty); }

	TArray<TSharedPtr<FJsonValue>> Items;
	Items.Reserve(Property->ArrayDim);
	for (int32 Index = 0; Index < Property->ArrayDim; ++Index)
	{
		// One element that cannot be converted fails the array, since leaving it out would shift
		// the later items to the wrong index when read back.
		TSharedPtr<FJsonValue> Item = ScalarToJson(Property, static_cast<const uint8*>(Value) + SIZE_T(Index) * Property->ElementSize, CheckFlags, SkipFlags, ExportCb, OuterProperty);
		if (!Item.IsValid()) { return nullptr; }
		Items.Add(MoveTemp(Item));
	}
	return MakeShared<FJsonValueArray>(MoveTemp(Items));
}

bool FJsonObjectConverter::JsonObjectToUStruct(const TSharedRef<FJsonObject>& JsonObject, const UStruct* StructDefinition, void* OutStruct, int64 CheckFlags, int64 SkipFlags)
{
	return JsonAttributesToUStruct(JsonObject->Values, StructDefinition, OutStruct, CheckFlags, SkipFlags);
}

bool FJsonObjectConverter::JsonAttributesToUStruct(const TMap<FString, TSharedPtr<FJsonValue>>& JsonAttributes, const UStruct* StructDefinition, void* OutStruct, int64 CheckFlags, int64 SkipFlags)
{
	if (!StructDefinition || !OutStruct)
	{
		UE_LOG(LogJson, Error, TEXT("JsonObjectToUStruct - No struct to fill"));
		return false;
	}
	// When the target is itself a UObject, it becomes the outer of objects created while its
	// properties are read.
	return ReadAttributes(JsonAttributes, StructDefinition, OutStruct, FReadContext{CheckFlags, SkipFlags, OuterFor(StructDefinition, OutStruct)});
}

// Reads a single value without an enclosing struct. No owner is known here, so objects created
// directly for the property go into the transient package.
bool FJsonObjectConverter::JsonValueToUProperty(const TSharedPtr<FJsonValue>& JsonValue, FProperty* Property, void* OutValue, int64 CheckFlags, int64 SkipFlags)
{
	if (!Property || !OutValue) { return false; }
	return ReadPropertyValue(JsonValue, Property, OutValue, FReadContext{CheckFlags, SkipFlags, nullptr});
}
