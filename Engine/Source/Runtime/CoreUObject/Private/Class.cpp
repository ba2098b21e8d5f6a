/*
 * Implements the reflection types that describe structs, functions, classes and enums at run time.
 * Properties are appended to a struct's own list, and Link then chains them in front of the
 * parent's; lookup, construction, copying and comparison all walk that chain. Linking must
 * therefore come after the properties are added and before those operations are used. Script
 * structs prefer native C++ operations when they have them, functions derive their parameter
 * layout from the chain, and classes add function lookup, interfaces and a default object made on
 * demand.
 */
#include "UObject/Class.h"

#include "Internationalization/Text.h"
#include "Logging/LogMacros.h"
#include "ObjectSystemPrivate.h"
#include "UObject/GeneratedCppIncludes.h"
#include "UObject/Interface.h"
#include "UObject/Package.h"
#include "UObject/ScriptMacros.h"
#include "UObject/PropertyTypes.h"

DEFINE_LOG_CATEGORY_STATIC(LogClass, Log, All);

// ---- intrinsic classes of this module ----

#define IMPLEMENT_INTRINSIC_CLASS(TClass, TName, TConfig) \
	UClass* TClass::StaticClass() \
	{ \
		static UClass* Class = nullptr; \
		if (!Class) \
		{ \
			FReflectionRegistrar::GetPrivateStaticClassBody(TClass::StaticPackage(), TEXT(TName), Class, int32(sizeof(TClass)), int32(alignof(TClass)), \
				TClass::StaticClassFlags, GetInternalConstructor<TClass>(), std::is_same_v<TClass, TClass::Super> ? nullptr : &TClass::Super::StaticClass, TConfig, \
				&TClass::AddReferencedObjects); \
		} \
		return Class; \
	} \
	template <> UClass* StaticClass<TClass>() { return TClass::StaticClass(); }

// Each use defines a StaticClass that registers the class on its first call, plus the matching
// template form. A class whose Super is itself passes no parent getter, which ends the chain;
// otherwise the parent's StaticClass is handed over.
IMPLEMENT_INTRINSIC_CLASS(UObject, "Object", nullptr)
IMPLEMENT_INTRINSIC_CLASS(UField, "Field", nullptr)
IMPLEMENT_INTRINSIC_CLASS(UStruct, "Struct", nullptr)
IMPLEMENT_INTRINSIC_CLASS(UScriptStruct, "ScriptStruct", nullptr)
IMPLEMENT_INTRINSIC_CLASS(UFunction, "Function", nullptr)
IMPLEMENT_INTRINSIC_CLASS(UClass, "Class", nullptr)
IMPLEMENT_INTRINSIC_CLASS(UEnum, "Enum", nullptr)
IMPLEMENT_INTRINSIC_CLASS(UPackage, "Package", nullptr)
IMPLEMENT_INTRINSIC_CLASS(UInterface, "Interface", nullptr)

// ---- UStruct ----

UStruct::~UStruct()
{
	// Deletes only this struct's own list. PropertyLink is not followed here because it runs on
	// into properties that belong to the parent.
	for (FField* Field = ChildProperties; Field;)
	{
		// Read before the delete, since the field holding the pointer is about to go.
		FField* Next = Field->Next;
		delete Field;
		Field = Next;
	}
	ChildProperties = nullptr;
}

// A struct counts as a child of itself, and null is never a base.
bool UStruct::IsChildOf(const UStruct* SomeBase) const
{
	if (!SomeBase) { return false; }
	for (const UStruct* Struct = this; Struct; Struct = Struct->GetSuperStruct())
	{
		if (Struct == SomeBase) { return true; }
	}
	return false;
}

// Own properties precede inherited ones in the chain, so a name that appears in both finds the
// more derived one. The chain is built by Link, so a property added afterwards is not found until
// it is linked in.
FProperty* UStruct::FindPropertyByName(FName InName) const
{
	for (FProperty* Property = PropertyLink; Property; Property = Property->PropertyLinkNext)
	{
		if (Property->GetFName() == InName) { return Property; }
	}
	return nullptr;
}

// Appends at the tail to keep declaration order. The struct takes ownership, as its destructor
// deletes the list.
void UStruct::AddCppProperty(FProperty* Property)
{
	// Points at the link to fill, not at a node, so an empty list needs no special case.
	FField** Tail = &ChildProperties;
	while (*Tail) { Tail = &(*Tail)->Next; }
	*Tail = Property;
	Property->Next = nullptr;
}

namespace
{
	bool HasInstancedReferenceProperty(const FProperty* PropertyLink)
	{
		for (const FProperty* Property = PropertyLink; Property; Property = Property->PropertyLinkNext)
		{
			if (Property->HasAnyPropertyFlags(CPF_InstancedReference | CPF_ContainsInstancedReference)) { return true; }
		}
		return false;
	}
}

// Turns the owned list into the chain used everywhere else. Given own properties A and B and a
// parent with X and Y, the chain is A, B, X, Y, and the part from X on is shared with the parent,
// not copied.
void UStruct::Link()
{
	// The parent's chain must be complete first, because its head is attached to the end of this
	// one.
	if (SuperStruct && !SuperStruct->IsLinked())
	{
		SuperStruct->Link();
	}
	FProperty* First = nullptr;
	FProperty* Last = nullptr;
	for (FField* Field = ChildProperties; Field; Field = Field->Next)
	{
		FProperty* Property = CastField<FProperty>(Field);
		if (!Property) { continue; }
		// Done before the alignment is read on the next line.
		Property->LinkInternal();
		if (Property->GetMinAlignment() > MinAlignment) { MinAlignment = Property->GetMinAlignment(); }
		if (Last) { Last->PropertyLinkNext = Property; } else { First = Property; }
		Last = Property;
	}
	FProperty* SuperLink = SuperStruct ? SuperStruct->PropertyLink : nullptr;
	if (Last) { Last->PropertyLinkNext = SuperLink; }
	// With no properties of its own, a struct uses the parent's chain directly.
	PropertyLink = First ? First : SuperLink;
	if (SuperStruct && SuperStruct->GetMinAlignment() > MinAlignment) { MinAlignment = SuperStruct->GetMinAlignment(); }
	bLinked = true;
}

// Works property by property, inherited ones included, for ArrayDim structs laid end to end. With
// a PropertiesSize of 24, element 2 starts at byte 48. Widening the index first keeps the product
// out of 32-bit arithmetic.
void UStruct::InitializeStruct(void* Dest, int32 ArrayDim) const
{
	for (int32 Index = 0; Index < ArrayDim; ++Index)
	{
		uint8* Element = static_cast<uint8*>(Dest) + SIZE_T(Index) * PropertiesSize;
		for (FProperty* Property = PropertyLink; Property; Property = Property->PropertyLinkNext) { Property->InitializeValue_InContainer(Element); }
	}
}

void UStruct::DestroyStruct(void* Dest, int32 ArrayDim) const
{
	for (int32 Index = 0; Index < ArrayDim; ++Index)
	{
		uint8* Element = static_cast<uint8*>(Dest) + SIZE_T(Index) * PropertiesSize;
		for (FProperty* Property = PropertyLink; Property; Property = Property->PropertyLinkNext) { Property->DestroyValue_InContainer(Element); }
	}
}

// Handles a single struct; CopyScriptStruct steps through arrays of them.
void UStruct::CopyScriptStructProperties(void* Dest, const void* Src) const
{
	for (FProperty* Property = PropertyLink; Property; Property = Property->PropertyLinkNext) { Property->CopyCompleteValue_InContainer(Dest, Src); }
}

// Compares each element of fixed-size array properties and stops at the first difference. A struct
// without properties compares as identical.
bool UStruct::ComparePropertiesIdentical(const void* A, const void* B, uint32 PortFlags) const
{
	for (FProperty* Property = PropertyLink; Property; Property = Property->PropertyLinkNext)
	{
		for (int32 Index = 0; Index < Property->ArrayDim; ++Index)
		{
			if (!Property->Identical_InContainer(A, B, Index, PortFlags)) { return false; }
		}
	}
	return true;
}

// ---- UScriptStruct ----

UScriptStruct::~UScriptStruct()
{
	delete CppStructOps;
}

// Takes ownership of Ops and frees the previous one. Size and alignment come from the C++ type,
// and the flags record which native operations exist. Null only removes the operations and leaves
// size and flags as they are.
void UScriptStruct::SetCppStructOps(ICppStructOps* Ops)
{
	delete CppStructOps;
	CppStructOps = Ops;
	if (Ops)
	{
		PropertiesSize = Ops->GetSize();
		MinAlignment = Ops->GetAlignment();
		StructFlags |= STRUCT_Native;
		if (Ops->HasIdentical()) { StructFlags |= STRUCT_IdenticalNative; }
		if (Ops->HasZeroConstructor()) { StructFlags |= STRUCT_ZeroConstructor; }
		if (!Ops->HasDestructor()) { StructFlags |= STRUCT_NoDestructor; }
		if (Ops->IsPlainOldData()) { StructFlags |= STRUCT_IsPlainOldData; }
		if (Ops->HasExportTextItem()) { StructFlags |= STRUCT_ExportTextItemNative; }
		if (Ops->HasImportTextItem()) { StructFlags |= STRUCT_ImportTextItemNative; }
	}
}

// For a struct backed by a C++ type the compiler has already fixed the layout, so the values saved
// before the base call are put back. Otherwise the linked values stand.
void UScriptStruct::Link()
{
	const int32 NativeSize = PropertiesSize;
	const int32 NativeAlignment = MinAlignment;
	UStruct::Link();
	if (HasInstancedReferenceProperty(PropertyLink)) { StructFlags |= STRUCT_HasInstancedReference; }
	if (CppStructOps)
	{
		PropertiesSize = NativeSize;
		MinAlignment = NativeAlignment;
	}
}

// Native structs run their real constructor, which also covers members that are not reflected. The
// property walk is for structs without a C++ type.
void UScriptStruct::InitializeStruct(void* Dest, int32 ArrayDim) const
{
	if (!CppStructOps) { UStruct::InitializeStruct(Dest, ArrayDim); return; }
	for (int32 Index = 0; Index < ArrayDim; ++Index) { CppStructOps->Construct(static_cast<uint8*>(Dest) + SIZE_T(Index) * PropertiesSize); }
}

void UScriptStruct::DestroyStruct(void* Dest, int32 ArrayDim) const
{
	if (!CppStructOps) { UStruct::DestroyStruct(Dest, ArrayDim); return; }
	for (int32 Index = 0; Index < ArrayDim; ++Index) { CppStructOps->Destruct(static_cast<uint8*>(Dest) + SIZE_T(Index) * PropertiesSize); }
}

void UScriptStruct::CopyScriptStruct(void* Dest, const void* Src, int32 ArrayDim) const
{
	// The native copy receives the whole array at once, unlike the loop below, which passes one
	// element at a time.
	if (CppStructOps) { CppStructOps->Copy(Dest, Src, ArrayDim); return; }
	for (int32 Index = 0; Index < ArrayDim; ++Index)
	{
		CopyScriptStructProperties(static_cast<uint8*>(Dest) + SIZE_T(Index) * PropertiesSize, static_cast<const uint8*>(Src) + SIZE_T(Index) * PropertiesSize);
	}
}

bool UScriptStruct::CompareScriptStruct(const void* A, const void* B, uint32 PortFlags) const
{
	if (CppStructOps && CppStructOps->HasIdentical())
	{
		bool bResult = false;
		// The return value says whether the native comparison gave an answer, and the answer
		// itself is in bResult. When it gives none, the properties are compared instead.
		if (CppStructOps->Identical(A, B, PortFlags, bResult)) { return bResult; }
	}
	return ComparePropertiesIdentical(A, B, PortFlags);
}

// Without a native hash the result is 0 for any value, so it cannot tell such structs apart.
uint32 UScriptStruct::GetStructTypeHash(const void* Src) const
{
	return CppStructOps && CppStructOps->HasGetTypeHash() ? CppStructOps->GetStructTypeHash(Src) : 0;
}

// Dest must already hold constructed structs, because they are destroyed before being built again
// in place.
void UScriptStruct::ClearScriptStruct(void* Dest, int32 ArrayDim) const
{
	DestroyStruct(Dest, ArrayDim);
	InitializeStruct(Dest, ArrayDim);
}

// ---- UFunction ----

FProperty* UFunction::GetReturnProperty() const
{
	for (FProperty* Property = PropertyLink; Property; Property = Property->PropertyLinkNext)
	{
		if (Property->HasAnyPropertyFlags(CPF_ReturnParm)) { return Property; }
	}
	return nullptr;
}

// Gives null when the function's outer is missing or is not a class.
UClass* UFunction::GetOuterUClass() const
{
	UObject* Outer = GetOuter();
	return Outer && Outer->IsA(UClass::StaticClass()) ? static_cast<UClass*>(Outer) : nullptr;
}

// Compares layout, not names: parameters are walked in step and must agree in property type, size,
// array length, offset and passing flags.
bool UFunction::IsSignatureCompatibleWith(const UFunction* Other) const
{
	if (!Other) { return false; }
	if (this == Other) { return true; }
	const EPropertyFlags Relevant = CPF_Parm | CPF_OutParm | CPF_ReturnParm | CPF_ReferenceParm;
	// PropertyLink: a script override has no parameters of its own and uses the overridden function's.
	const FProperty* PA = PropertyLink;
	const FProperty* PB = Other->PropertyLink;
	for (; PA && PB; PA = PA->PropertyLinkNext, PB = PB->PropertyLinkNext)
	{
		if ( PA->GetClass() != PB->GetClass() || PA->ElementSize != PB->ElementSize || PA->ArrayDim != PB->ArrayDim ||
			(PA->PropertyFlags & Relevant) != (PB->PropertyFlags & Relevant) || PA->GetOffset_ForInternal() != PB->GetOffset_ForInternal())
		{
			return false;
		}
		// The class comparison above has already shown that both are the same kind of property, so
		// PB can be cast without a check. Struct parameters must also use the very same struct
		// type.
		if (const FStructProperty* SA = CastField<FStructProperty>(PA); SA && SA->Struct != static_cast<const FStructProperty*>(PB)->Struct) { return false; }
	}
	// Both chains have to end together: (int32) against (int32, float) leaves PB non-null and
	// fails.
	return PA == nullptr && PB == nullptr && ParmsSize == Other->ParmsSize;
}

// With no native function bound, the call does nothing and the result memory is left untouched.
void UFunction::Invoke(UObject* Obj, FFrame& Stack, void* const Z_Param__Result)
{
	if (Func) { Func(Obj, Stack, Z_Param__Result); }
}

// Derives the call layout from the linked chain: parameter count, return offset, out flag and
// total size.
void UFunction::Link()
{
	UStruct::Link();
	if (UStruct* Super = GetSuperStruct(); Super && !ChildProperties)
	{
		// A script override lays its parameters out exactly as the function it overrides.
		PropertiesSize = Super->GetPropertiesSize();
		MinAlignment = Super->GetMinAlignment();
	}
	NumParms = 0;
	// This value marks a function without a return property, so it must not be read as an offset.
	ReturnValueOffset = MAX_uint16_Value;
	for (FProperty* Property = PropertyLink; Property; Property = Property->PropertyLinkNext)
	{
		if (!Property->HasAnyPropertyFlags(CPF_Parm)) { continue; }
		// The return property is counted too when it carries CPF_Parm.
		++NumParms;
		if (Property->HasAnyPropertyFlags(CPF_ReturnParm)) { ReturnValueOffset = uint16(Property->GetOffset_ForInternal()); }
		if (Property->HasAnyPropertyFlags(CPF_OutParm) && !Property->HasAnyPropertyFlags(CPF_ReturnParm)) { FunctionFlags |= FUNC_HasOutParms; }
	}
	// Size and offset are kept in 16 bits, so a parameter block has to fit in 65,535 bytes.
	ParmsSize = uint16(PropertiesSize);
}

// ---- UClass ----

UClass* UClass::GetSuperClass() const
{
	return static_cast<UClass*>(GetSuperStruct());
}

// A class named "Blueprint" gets "Default__Blueprint".
FName UClass::GetDefaultObjectName() const
{
	FString Name(TEXT("Default__"));
	Name += GetName();
	return FName(*Name);
}

// Creates the object on first use, hence the const_cast in a const getter. With bCreateIfNeeded
// false the result may be null.
UObject* UClass::GetDefaultObject(bool bCreateIfNeeded) const
{
	if (!ClassDefaultObject && bCreateIfNeeded)
	{
		const_cast<UClass*>(this)->CreateDefaultObject();
	}
	return ClassDefaultObject;
}

// Returns the existing object if there is one, and null for a class without a constructor.
UObject* UClass::CreateDefaultObject()
{
	if (ClassDefaultObject) { return ClassDefaultObject; }
	if (!ClassConstructor)
	{
		return nullptr;
	}
	checkf(IsLinked() || HasAnyClassFlags(CLASS_Intrinsic), TEXT("the class's module must register its types before its default object is made"));
	// The parent's default object is made first, so it exists by the time the child's is
	// constructed.
	if (UClass* Super = GetSuperClass()) { Super->GetDefaultObject(); }
	FStaticConstructObjectParameters Params(this);
	Params.Outer = GetOuter();
	Params.Name = GetDefaultObjectName();
	Params.SetFlags = RF_Public | RF_ClassDefaultObject | RF_ArchetypeObject;
	ClassDefaultObject = StaticConstructObject_Internal(Params);
	return ClassDefaultObject;
}

// Searches from the most derived class up, so an override hides the function it replaces.
// ExcludeSuper stops after this class's own map.
UFunction* UClass::FindFunctionByName(FName InName, EIncludeSuperFlag::Type IncludeSuper) const
{
	for (const UClass* Class = this; Class; Class = Class->GetSuperClass())
	{
		if (UFunction* const* Found = Class->FuncMap.Find(InName)) { return *Found; }
		if (IncludeSuper == EIncludeSuperFlag::ExcludeSuper) { break; }
	}
	return nullptr;
}

void UClass::AddFunctionToFunctionMap(UFunction* Function, FName FuncName)
{
	FuncMap.Add(FuncName, Function);
}

// Binds code to a function already in this class's own map. An unknown name is ignored, so the
// function has to be added first.
void UClass::AddNativeFunction(const TCHAR* InName, FNativeFuncPtr InPointer)
{
	if (UFunction* const* Found = FuncMap.Find(FName(InName))) { (*Found)->Func = InPointer; }
}

// True for interfaces declared on any class up the chain, and also when a declared interface
// derives from SomeInterface. A class that is not an interface never matches.
bool UClass::ImplementsInterface(const UClass* SomeInterface) const
{
	if (!SomeInterface || !SomeInterface->HasAnyClassFlags(CLASS_Interface)) { return false; }
	for (const UClass* Class = this; Class; Class = Class->GetSuperClass())
	{
		if (Class == SomeInterface) { return true; }
		for (const FImplementedInterface& Interface : Class->Interfaces)
		{
			if (Interface.Class && Interface.Class->IsChildOf(SomeInterface)) { return true; }
		}
	}
	return false;
}

void UClass::Link()
{
	const int32 NativeSize = PropertiesSize;
	const int32 NativeAlignment = MinAlignment;
	// The parent fills in only what this class left unset; its own config name and outer
	// requirement win. Flags are merged, limited to the inheritable ones.
	if (UClass* Super = GetSuperClass())
	{
		ClassFlags |= Super->ClassFlags & CLASS_Inherit;
		if (ClassConfigName.IsNone()) { ClassConfigName = Super->ClassConfigName; }
		if (!ClassWithin) { ClassWithin = Super->ClassWithin; }
	}
	if (!ClassConfigName.IsNone()) { ClassFlags |= CLASS_Config; }
	UStruct::Link();
	if (HasInstancedReferenceProperty(PropertyLink)) { ClassFlags |= CLASS_HasInstancedReference; }
	if (HasAnyClassFlags(CLASS_Native))
	{
		// A native class keeps the size it was registered with, and takes the larger of the native
		// and linked alignment.
		PropertiesSize = NativeSize;
		MinAlignment = NativeAlignment > MinAlignment ? NativeAlignment : MinAlignment;
	}
	ClassFlags |= CLASS_Constructed;
}

// ---- UEnum ----

void UEnum::SetEnums(TArray<TPair<FName, int64>>& InNames, ECppForm InCppForm, bool bAddMaxKeyIfMissing)
{
	// DisplayNames runs parallel to Names by index, so both must grow together.
	Names = InNames;
	CppForm = InCppForm;
	DisplayNames.SetNum(Names.Num());
	if (bAddMaxKeyIfMissing)
	{
		const FString Base = GetName();
		const FString MaxName = Base + TEXT("_MAX");
		// For an enum EColor this is "EColor_MAX" in the regular form and "EColor::EColor_MAX"
		// otherwise.
		const FString FullMax = InCppForm == ECppForm::Regular ? MaxName : Base + TEXT("::") + MaxName;
		bool bHasMax = false;
		// Starting at -1 gives an empty enum a maximum entry of 0. Values 0 and 5 give 6.
		int64 MaxValue = -1;
		for (const TPair<FName, int64>& Entry : Names)
		{
			const FString EntryName = Entry.Key.ToString();
			if (EntryName.EndsWith(TEXT("_MAX")) || EntryName.EndsWith(TEXT("::MAX"))) { bHasMax = true; }
			if (Entry.Value > MaxValue) { MaxValue = Entry.Value; }
		}
		if (!bHasMax)
		{
			Names.Add(TPair<FName, int64>(FName(*FullMax), MaxValue + 1));
			DisplayNames.Add(FString());
		}
	}
}

void UEnum::SetDisplayName(int32 Index, const FString& DisplayName)
{
	if (DisplayNames.IsValidIndex(Index)) { DisplayNames[Index] = DisplayName; }
}

FName UEnum::GetNameByIndex(int32 Index) const
{
	return Names.IsValidIndex(Index) ? Names[Index].Key : FName();
}

// INDEX_NONE is -1, which an enum may also use as a real value, so check the index where the
// difference matters.
int64 UEnum::GetValueByIndex(int32 Index) const
{
	return Names.IsValidIndex(Index) ? Names[Index].Value : int64(INDEX_NONE);
}

// Drops the qualifier of scoped names: "EColor::Red" gives "Red". A bad index gives the text of
// the none name, not an empty string.
FString UEnum::GetNameStringByIndex(int32 Index) const
{
	if (!Names.IsValidIndex(Index)) { return FName().ToString(); }
	FString Full = Names[Index].Key.ToString();
	if (CppForm != ECppForm::Regular)
	{
		const int32 Colons = Full.Find(TEXT("::"));
		if (Colons != INDEX_NONE) { return Full.Mid(Colons + 2); }
	}
	return Full;
}

// When several entries share a value, the first one wins.
int32 UEnum::GetIndexByValue(int64 InValue) const
{
	for (int32 Index = 0; Index < Names.Num(); ++Index)
	{
		if (Names[Index].Value == InValue) { return Index; }
	}
	return INDEX_NONE;
}

FName UEnum::GetNameByValue(int64 InValue) const
{
	return GetNameByIndex(GetIndexByValue(InValue));
}

FString UEnum::GetNameStringByValue(int64 InValue) const
{
	const int32 Index = GetIndexByValue(InValue);
	// An unknown value gives an empty string, unlike GetNameStringByIndex with a bad index.
	return Index == INDEX_NONE ? FString() : GetNameStringByIndex(Index);
}

// Tries the stored name first, then looser forms. In a scoped enum "Red" finds "EColor::Red"; in a
// regular one the qualifier must match the enum's own name. Case is ignored unless the flag asks
// for it.
int32 UEnum::GetIndexByNameString(const FString& SearchString, EGetByNameFlags::Type Flags) const
{
	if (SearchString.IsEmpty()) { return INDEX_NONE; }
	const ESearchCase::Type Case = (Flags & EGetByNameFlags::CaseSensitive) ? ESearchCase::CaseSensitive : ESearchCase::IgnoreCase;
	const bool bQualified = SearchString.Contains(TEXT("::"));
	for (int32 Index = 0; Index < Names.Num(); ++Index)
	{
		const FString Full = Names[Index].Key.ToString();
		if (Full.Equals(SearchString, Case)) { return Index; }
		if (!bQualified && CppForm != ECppForm::Regular && GetNameStringByIndex(Index).Equals(SearchString, Case)) { return Index; }
		// A qualified name also finds an entry of a regular enum ("EName::A" for "A").
		if (bQualified && CppForm == ECppForm::Regular)
		{
			const int32 Colons = SearchString.Find(TEXT("::"));
			if (SearchString.Mid(Colons + 2).Equals(Full, Case) && SearchString.Left(Colons).Equals(GetName(), Case)) { return Index; }
		}
	}
	return INDEX_NONE;
}

int32 UEnum::GetIndexByName(FName InName, EGetByNameFlags::Type Flags) const
{
	if (InName.IsNone()) { return INDEX_NONE; }
	return GetIndexByNameString(InName.ToString(), Flags);
}

int64 UEnum::GetValueByName(FName InName, EGetByNameFlags::Type Flags) const
{
	const int32 Index = GetIndexByName(InName, Flags);
	return Index == INDEX_NONE ? int64(INDEX_NONE) : Names[Index].Value;
}

int64 UEnum::GetValueByNameString(const FString& SearchString, EGetByNameFlags::Type Flags) const
{
	const int32 Index = GetIndexByNameString(SearchString, Flags);
	return Index == INDEX_NONE ? int64(INDEX_NONE) : Names[Index].Value;
}

// Never below 0, even if all values are negative, and it includes a maximum entry added by
// SetEnums.
int64 UEnum::GetMaxEnumValue() const
{
	int64 MaxValue = 0;
	for (const TPair<FName, int64>& Entry : Names) { if (Entry.Value > MaxValue) { MaxValue = Entry.Value; } }
	return MaxValue;
}

// Falls back to the short name when no display name has been set.
FString UEnum::GetDisplayNameStringByIndex(int32 Index) const
{
	if (DisplayNames.IsValidIndex(Index) && !DisplayNames[Index].IsEmpty()) { return DisplayNames[Index]; }
	return GetNameStringByIndex(Index);
}

FText UEnum::GetDisplayNameTextByIndex(int32 Index) const
{
	// The text is made from a plain string, so it carries no namespace or key.
	return FText::FromString(GetDisplayNameStringByIndex(Index));
}

FText UEnum::GetDisplayNameTextByValue(int64 Value) const
{
	const int32 Index = GetIndexByValue(Value);
	return Index == INDEX_NONE ? FText::GetEmpty() : GetDisplayNameTextByIndex(Index);
}

// Only builds the name; it does not check that such an entry exists.
FString UEnum::GenerateFullEnumName(const TCHAR* InEnumName) const
{
	if (CppForm == ECppForm::Regular) { return FString(InEnumName); }
	return GetName() + TEXT("::") + InEnumName;
}
