/*
 * Builds the reflection objects for native types: classes, structs, enums, functions and some of
 * their properties. Each type is created inside its script package, given its native data and
 * added to the root set; Link is a separate step that comes after the properties were added and
 * requires the super type to be linked already. Classes take a path of their own through raw
 * memory, because the normal object construction needs a class object to exist first. The others
 * go through StaticConstructObject_Internal, which returns null for a name already in use, and
 * that stops the program here.
 */
#include "UObject/GeneratedCppIncludes.h"

#include <cstring>

#include "ObjectSystemPrivate.h"
#include "UObject/UObjectArray.h"


void FReflectionRegistrar::GetPrivateStaticClassBody(const TCHAR* PackageName, const TCHAR* Name, UClass*& ReturnClass, int32 Size, int32 Alignment,
	EClassFlags Flags, ClassConstructorType Constructor, UClass* (*SuperClassFn)(), const TCHAR* ConfigName,
	void (*AddReferencedObjectsFn)(UObject*, FReferenceCollector&))
{
	// The class object is built before UClass itself may exist, so its identity is set afterwards.
	void* Memory = ::operator new(sizeof(UClass), std::align_val_t(16));
	// Fields that the UClass constructor leaves alone start as zero.
	std::memset(Memory, 0, sizeof(UClass));
	{
		// The UObjectBase constructor takes its identity from the innermost initializer and checks
		// that it was made for this very address. With NAME_None the object gets an array slot but
		// is not hashed; SetIdentity does that below. The scope ends before the super class is
		// asked for, so that the initializer is off the stack by then.
		FObjectInitializer Initializer(static_cast<UObject*>(Memory), nullptr, nullptr, NAME_None, RF_Public | RF_Standalone | RF_MarkAsNative);
		::new (Memory) UClass();
	}
	UClass* Class = static_cast<UClass*>(Memory);
	// Published before the calls below to SuperClassFn, CreatePackage and UClass::StaticClass(),
	// which can lead to other types being registered: code reached from there can already see this
	// pointer.
	ReturnClass = Class;
	Class->PropertiesSize = Size;
	Class->MinAlignment = Alignment;
	Class->ClassFlags = Flags | CLASS_Native;
	Class->ClassConstructor = Constructor;
	Class->ClassAddReferencedObjects = AddReferencedObjectsFn;
	// A null and an empty config name both give the empty FName.
	Class->ClassConfigName = ConfigName && *ConfigName ? FName(ConfigName) : FName();
	Class->SetSuperStruct(SuperClassFn ? SuperClassFn() : nullptr);
	UPackage* Package = CreatePackage(PackageName);
	checkf(Package, TEXT("bad script package name"));
	// From here on the class can be found by name and has a class and an outer of its own.
	FObjectSystemPrivate::SetIdentity(Class, UClass::StaticClass(), Package, FName(Name));
	Class->AddToRoot();
	Package->AddToRoot();
	// An intrinsic class is linked at once; for others the caller runs Link after adding the
	// properties.
	if (Class->HasAnyClassFlags(CLASS_Intrinsic))
	{
		Class->Link();
	}
}

void FReflectionRegistrar::GetStaticStructBody(const TCHAR* PackageName, const TCHAR* Name, UScriptStruct*& ReturnStruct, ICppStructOps* Ops,
	UScriptStruct* (*SuperStructFn)(), EStructFlags Flags)
{
	UPackage* Package = CreatePackage(PackageName);
	checkf(Package, TEXT("bad script package name"));
	FStaticConstructObjectParameters Params(UScriptStruct::StaticClass());
	Params.Outer = Package;
	Params.Name = FName(Name);
	Params.SetFlags = RF_Public | RF_MarkAsNative;
	UScriptStruct* Struct = static_cast<UScriptStruct*>(StaticConstructObject_Internal(Params));
	checkf(Struct, TEXT("a struct of this name already exists in the package"));
	// Set before SuperStructFn runs, so that nested registration sees the struct.
	ReturnStruct = Struct;
	Struct->StructFlags |= Flags;
	Struct->SetCppStructOps(Ops);
	Struct->SetSuperStruct(SuperStructFn ? SuperStructFn() : nullptr);
	Struct->AddToRoot();
}

void FReflectionRegistrar::GetStaticEnumBody(const TCHAR* PackageName, const TCHAR* Name, UEnum*& ReturnEnum)
{
	UPackage* Package = CreatePackage(PackageName);
	checkf(Package, TEXT("bad script package name"));
	FStaticConstructObjectParameters Params(UEnum::StaticClass());
	Params.Outer = Package;
	Params.Name = FName(Name);
	Params.SetFlags = RF_Public | RF_MarkAsNative;
	UEnum* Enum = static_cast<UEnum*>(StaticConstructObject_Internal(Params));
	checkf(Enum, TEXT("an enum of this name already exists in the package"));
	ReturnEnum = Enum;
	Enum->AddToRoot();
}

void FReflectionRegistrar::SetEnumEntries(UEnum* Enum, UEnum::ECppForm Form, const TCHAR* const* EntryNames, const int64* Values, const TCHAR* const* DisplayNames, int32 Count)
{
	TArray<TPair<FName, int64>> Entries;
	Entries.Reserve(Count);
	for (int32 Index = 0; Index < Count; ++Index)
	{
		Entries.Add(TPair<FName, int64>(FName(EntryNames[Index]), Values[Index]));
	}
	// The entries go in first, since the display names below are attached by index.
	Enum->SetEnums(Entries, Form, true);
	for (int32 Index = 0; Index < Count; ++Index)
	{
		// A null or empty display name leaves the entry without an explicit one.
		if (DisplayNames[Index] && *DisplayNames[Index]) { Enum->SetDisplayName(Index, FString(DisplayNames[Index])); }
	}
}

UFunction* FReflectionRegistrar::CreateFunction(UObject* Outer, const TCHAR* Name, EFunctionFlags Flags, FNativeFuncPtr Func, int32 ParmsSize, int32 ParmsAlignment)
{
	FStaticConstructObjectParameters Params(UFunction::StaticClass());
	Params.Outer = Outer;
	Params.Name = FName(Name);
	Params.SetFlags = RF_Public | RF_MarkAsNative;
	UFunction* Function = static_cast<UFunction*>(StaticConstructObject_Internal(Params));
	checkf(Function, TEXT("a function of this name already exists"));
	Function->FunctionFlags = Flags;
	Function->Func = Func;
	Function->PropertiesSize = ParmsSize;
	Function->MinAlignment = ParmsAlignment;
	// The function is appended at the tail, so Children keeps the order of creation. An outer that
	// is no struct, such as a package, gets no link to the function and only owns it by name.
	if (Outer->IsA(UStruct::StaticClass()))
	{
		UField** Tail = &static_cast<UStruct*>(Outer)->Children;
		while (*Tail) { Tail = &(*Tail)->Next; }
		*Tail = Function;
	}
	if (Outer->IsA(UClass::StaticClass()))
	{
		// FindFunctionByName works through this map, so a class needs the entry besides the
		// Children link.
		static_cast<UClass*>(Outer)->AddFunctionToFunctionMap(Function, Function->GetFName());
	}
	Function->AddToRoot();
	return Function;
}

void FReflectionRegistrar::AddInterface(UClass* Class, UClass* InterfaceClass, void* (*Caster)(UObject*))
{
	FImplementedInterface Interface;
	Interface.Class = InterfaceClass;
	Interface.CastToInterface = Caster;
	// Without a caster there is no C++ interface part to point to, so the interface counts as
	// implemented in script. FScriptClassBuilder::Implements passes null for this reason.
	Interface.bImplementedByK2 = Caster == nullptr;
	Class->Interfaces.Add(Interface);
}

// C++ offers no offset for a bit-field, so the position is measured: Probe sets the field in a
// zeroed buffer and the changed bit is looked up. If it sets bit 2 of byte 5, Buffer[5] is 4,
// which gives ByteOffset 5 and Mask 4. No constructor runs on the buffer, so Probe may do nothing
// but set the field.
void FReflectionRegistrar::AddBitfieldBool(UStruct* Owner, const TCHAR* Name, EPropertyFlags Flags, int32 ContainerSize, int32 ContainerAlignment, void (*Probe)(uint8*))
{
	const SIZE_T Alignment = SIZE_T(ContainerAlignment > 16 ? ContainerAlignment : 16);
	uint8* Buffer = static_cast<uint8*>(::operator new(SIZE_T(ContainerSize), std::align_val_t(Alignment)));
	std::memset(Buffer, 0, SIZE_T(ContainerSize));
	Probe(Buffer);
	int32 ByteOffset = INDEX_NONE;
	uint8 Mask = 0;
	int32 BitsSet = 0;
	for (int32 Index = 0; Index < ContainerSize; ++Index)
	{
		// Each round clears the lowest set bit: 6 becomes 4, then 0, which counts two bits.
		for (uint8 Bits = Buffer[Index]; Bits; Bits &= uint8(Bits - 1)) { ++BitsSet; }
		if (Buffer[Index] && ByteOffset == INDEX_NONE) { ByteOffset = Index; Mask = Buffer[Index]; }
	}
	::operator delete(Buffer, std::align_val_t(Alignment));
	// No bit would leave ByteOffset at INDEX_NONE, and several would make the mask cover
	// neighbouring fields.
	checkf(BitsSet == 1, TEXT("a bit-field probe must set exactly one bit"));
	FBoolProperty* Property = new FBoolProperty(Owner, FName(Name), ByteOffset, Flags, Mask, false);
	Owner->AddCppProperty(Property);
}

void FReflectionRegistrar::AddPropertyToOwner(UStruct* Owner, FProperty* Property)
{
	Owner->AddCppProperty(Property);
}

void FReflectionRegistrar::Link(UStruct* Struct)
{
	// Linking against a super type whose properties are not added yet would silently drop them.
	UStruct* Super = Struct->GetSuperStruct();
	checkf(!Super || Super->IsLinked(), TEXT("the super type of a reflected type must be registered first (register its module's types first)"));
	Struct->Link();
}
