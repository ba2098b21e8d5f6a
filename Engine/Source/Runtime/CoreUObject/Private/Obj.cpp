/*
 * Implements the common behaviour of objects: internal flags, outer chains and path names, class
 * queries, event dispatch, renaming, config loading and final destruction. Pending-kill and root
 * flags live in the object's entry in the global array, so those methods look up the entry first
 * and do nothing, or answer false, without one. Path and containment queries climb the outer
 * chain, while functions, interfaces and config values are found through the class.
 */
#include "UObject/Object.h"
#include "UObject/LinkerCustomVersion.h"

#include "Logging/LogMacros.h"
#include "Misc/ConfigCacheIni.h"
#include "ObjectSystemPrivate.h"
#include "UObject/Class.h"
#include "UObject/Package.h"
#include "UObject/ScriptMacros.h"
#include "UObject/UObjectArray.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/PropertyTypes.h"

DEFINE_LOG_CATEGORY_STATIC(LogObj, Log, All);

// ---- UObjectBaseUtility ----

void UObjectBaseUtility::MarkPendingKill()
{
	// Only flags the entry. The object stays in memory until a garbage collection leaves it
	// unmarked, and a rooted one survives even that.
	if (FUObjectItem* Item = GUObjectArray.ObjectToObjectItem(this)) { Item->SetFlags(EInternalObjectFlags::PendingKill); }
}

void UObjectBaseUtility::ClearPendingKill()
{
	if (FUObjectItem* Item = GUObjectArray.ObjectToObjectItem(this)) { Item->ClearFlags(EInternalObjectFlags::PendingKill); }
}

bool UObjectBaseUtility::IsPendingKill() const
{
	const FUObjectItem* Item = GUObjectArray.ObjectToObjectItem(this);
	return Item && Item->IsPendingKill();
}

void UObjectBaseUtility::AddToRoot()
{
	if (FUObjectItem* Item = GUObjectArray.ObjectToObjectItem(this)) { Item->SetFlags(EInternalObjectFlags::RootSet); }
}

void UObjectBaseUtility::RemoveFromRoot()
{
	if (FUObjectItem* Item = GUObjectArray.ObjectToObjectItem(this)) { Item->ClearFlags(EInternalObjectFlags::RootSet); }
}

bool UObjectBaseUtility::IsRooted() const
{
	const FUObjectItem* Item = GUObjectArray.ObjectToObjectItem(this);
	return Item && Item->IsRootSet();
}

bool UObjectBaseUtility::HasAnyInternalFlags(EInternalObjectFlags FlagsToCheck) const
{
	const FUObjectItem* Item = GUObjectArray.ObjectToObjectItem(this);
	return Item && Item->HasAnyFlags(FlagsToCheck);
}

// The search starts at the object itself and climbs, so a subobject counts as a template when
// anything that contains it has one of the flags.
bool UObjectBaseUtility::IsTemplate(EObjectFlags TemplateTypes) const
{
	for (const UObjectBaseUtility* Test = this; Test; Test = Test->GetOuter())
	{
		if (Test->HasAnyFlags(TemplateTypes)) { return true; }
	}
	return false;
}

// Recursion puts the outermost name first. For Door inside Level inside package /Game/Maps, the
// result is /Game/Maps.Level:Door, and an object inside Door is again joined with a dot. StopOuter
// and everything above it are left out.
FString UObjectBaseUtility::GetPathName(const UObject* StopOuter) const
{
	if (this == StopOuter) { return TEXT("None"); }
	FString Result;
	const UObject* Outer = GetOuter();
	if (Outer && Outer != StopOuter)
	{
		Result = Outer->GetPathName(StopOuter);
		// ':' separates a subobject from a top-level object (one whose outer is a package).
		const UObject* OuterOuter = Outer->GetOuter();
		const bool bSubobjectDelimiter = !Outer->IsA(UPackage::StaticClass()) && OuterOuter && OuterOuter->IsA(UPackage::StaticClass());
		Result += bSubobjectDelimiter ? TEXT(":") : TEXT(".");
	}
	Result += GetName();
	return Result;
}

FString UObjectBaseUtility::GetFullName(const UObject* StopOuter) const
{
	FString Result = GetClass() ? GetClass()->GetName() : FString(TEXT("None"));
	Result += TEXT(" ");
	Result += GetPathName(StopOuter);
	return Result;
}

// Returns null when the top of the chain is not a package, so callers have to handle an object
// without one.
UPackage* UObjectBaseUtility::GetOutermost() const
{
	const UObjectBaseUtility* Top = this;
	while (Top->GetOuter()) { Top = Top->GetOuter(); }
	return Top->GetClass() && static_cast<const UObject*>(Top)->IsA(UPackage::StaticClass()) ? const_cast<UPackage*>(static_cast<const UPackage*>(Top)) : nullptr;
}

// The search starts at the outer, so an object is not inside itself.
bool UObjectBaseUtility::IsIn(const UObject* SomeOuter) const
{
	for (const UObject* Outer = GetOuter(); Outer; Outer = Outer->GetOuter())
	{
		if (Outer == SomeOuter) { return true; }
	}
	// The loop cannot match null, so asking about a null outer is true for every object, even a
	// package.
	return SomeOuter == nullptr;
}

bool UObjectBaseUtility::IsA(const UClass* SomeBase) const
{
	return SomeBase && GetClass() && GetClass()->IsChildOf(SomeBase);
}

// Returns the nearest matching outer and does not consider the object itself.
UObject* UObjectBaseUtility::GetTypedOuter(UClass* Target) const
{
	for (UObject* Outer = GetOuter(); Outer; Outer = Outer->GetOuter())
	{
		if (Outer->IsA(Target)) { return Outer; }
	}
	return nullptr;
}

// ---- UObject ----

UObject::UObject() = default;

UObject::UObject(const FObjectInitializer& ObjectInitializer)
{
}

UObject::~UObject() = default;

UFunction* UObject::FindFunction(FName InName) const
{
	return GetClass() ? GetClass()->FindFunctionByName(InName) : nullptr;
}

UFunction* UObject::FindFunctionChecked(FName InName) const
{
	UFunction* Function = FindFunction(InName);
	checkf(Function, TEXT("function not registered"));
	return Function;
}

// A script body takes precedence over a native function. Parms is the caller's parameter block; it
// is passed on without a copy, so results written there reach the caller.
void UObject::ProcessEvent(UFunction* Function, void* Parms)
{
	if (!Function || IsPendingKill()) { return; }
	if (Function->ScriptBody)
	{
		Function->ScriptBody(this, Parms);
		return;
	}
	if (Function->Func)
	{
		FFrame Frame(this, Function, Parms);
		// The return value lives inside the parameter block: an offset of 8 makes Result point 8
		// bytes past Parms. The maximum offset marks a function without a return value, which gets
		// a null Result.
		uint8* Result = Function->ReturnValueOffset != UFunction::MAX_uint16_Value ? static_cast<uint8*>(Parms) + Function->ReturnValueOffset : nullptr;
		Function->Invoke(this, Frame, Result);
	}
	// No body: an event nobody implements does nothing.
}

void* UObject::GetInterfaceAddress(UClass* InterfaceClass)
{
	if (!InterfaceClass) { return nullptr; }
	// Walking from the most derived class upwards lets its implementation win over one in a super
	// class. The test accepts an interface derived from the requested one.
	for (UClass* Class = GetClass(); Class; Class = Class->GetSuperClass())
	{
		for (const FImplementedInterface& Interface : Class->Interfaces)
		{
			// Script-implemented interfaces have no native part; a native super may still have one.
			if (Interface.Class && Interface.CastToInterface && Interface.Class->IsChildOf(InterfaceClass))
			{
				return Interface.CastToInterface(this);
			}
		}
	}
	return nullptr;
}

bool UObject::Implements(UClass* InterfaceClass) const
{
	return GetClass() && GetClass()->ImplementsInterface(InterfaceClass);
}

UObject* UObject::CreateDefaultSubobject(FName SubobjectFName, UClass* ReturnType, UClass* ClassToCreateByDefault, bool bIsRequired, bool bIsTransient)
{
	FObjectInitializer* Initializer = FObjectInitializer::GetTop();
	// The initializer on top must belong to this very object; otherwise the subobject would be set
	// up through the construction of another one.
	checkf(Initializer && Initializer->GetObj() == this, TEXT("CreateDefaultSubobject is only allowed inside the constructor"));
	return Initializer->CreateDefaultSubobject(this, SubobjectFName, ReturnType, ClassToCreateByDefault, bIsRequired, bIsTransient);
}

// A null name asks for a unique one in the target outer, and a null outer keeps the present one.
// On false nothing has changed.
bool UObject::Rename(const TCHAR* InNewName, UObject* NewOuter, uint32 Flags)
{
	// The old outer and name are read now because SetIdentity replaces them and PostRename needs
	// them afterwards.
	UObject* OldOuter = GetOuter();
	const FName OldName = GetFName();
	UObject* TargetOuter = NewOuter ? NewOuter : OldOuter;
	const FName NewName = InNewName ? FName(InNewName) : MakeUniqueObjectName(TargetOuter, GetClass());
	if (NewName.IsNone()) { return false; }
	// Finding the object itself is no conflict, so renaming to the name it already has succeeds.
	if (UObjectBase* Existing = FObjectSystemPrivate::FindByOuterAndName(TargetOuter, NewName); Existing && Existing != this)
	{
		UE_LOG(LogObj, Warning, TEXT("Rename: '%s' already exists in the new outer"), *NewName.ToString());
		return false;
	}
	FObjectSystemPrivate::SetIdentity(this, GetClass(), TargetOuter, NewName);
	PostRename(OldOuter, OldName);
	return true;
}

UObject* UObject::GetArchetype() const
{
	return GetClass() ? GetClass()->GetDefaultObject() : nullptr;
}

// Reads each property flagged CPF_Config from the class's section of its config file. A key that
// is absent leaves the property at its present value, so defaults set earlier survive.
void UObject::LoadConfig()
{
	UClass* Class = GetClass();
	if (!GConfig || !Class || !Class->HasAnyClassFlags(CLASS_Config) || Class->ClassConfigName.IsNone()) { return; }
	FString Section = Class->GetPathName();
	// Gives the object a chance to replace the section name, so it has to run before the first
	// lookup.
	OverrideConfigSection(Section);
	const FString Filename = Class->GetConfigName();
	for (FProperty* Property = Class->PropertyLink; Property; Property = Property->PropertyLinkNext)
	{
		if (!Property->HasAnyPropertyFlags(CPF_Config)) { continue; }
		const FString Key = Property->GetName();
		if (FArrayProperty* ArrayProperty = CastField<FArrayProperty>(Property))
		{
			TArray<FString> Values;
			if (GConfig->GetArray(*Section, *Key, Values, Filename) == 0) { continue; }
			FScriptArrayHelper Helper(ArrayProperty, ArrayProperty->ContainerPtrToValuePtr<void>(this));
			// Values from the file replace the old elements rather than adding to them.
			Helper.EmptyValues(Values.Num());
			for (const FString& Value : Values)
			{
				// The element must exist before text can be imported into it, so a failed import
				// removes it again. If the second of three values fails, the third takes index 1
				// and the array ends with two elements.
				const int32 Index = Helper.AddValue();
				if (!ArrayProperty->Inner->ImportText(*Value, Helper.GetRawPtr(Index), PPF_None, this))
				{
					UE_LOG(LogObj, Warning, TEXT("%s: cannot read '%s' for %s"), *Section, *Value, *Key);
					Helper.RemoveValues(Index);
				}
			}
			continue;
		}
		if (FSetProperty* SetProperty = CastField<FSetProperty>(Property))
		{
			// Sets are written like arrays, one "+Key=" line per element.
			TArray<FString> Values;
			if (GConfig->GetArray(*Section, *Key, Values, Filename) == 0) { continue; }
			// The values are joined into one text and imported in a single call: A and B become
			// ("A","B"). Quoting keeps a comma inside a value from splitting it.
			FString Text(TEXT("("));
			for (int32 Index = 0; Index < Values.Num(); ++Index)
			{
				if (Index) { Text += TEXT(","); }
				UE::CoreUObject::Private::AppendQuoted(Text, Values[Index]);
			}
			Text += TEXT(")");
			if (!SetProperty->ImportText(*Text, SetProperty->ContainerPtrToValuePtr<void>(this), PPF_None, this))
			{
				UE_LOG(LogObj, Warning, TEXT("%s: cannot read the values of %s"), *Section, *Key);
			}
			continue;
		}
		FString Value;
		if (!GConfig->GetString(*Section, *Key, Value, Filename)) { continue; }
		if (!Property->ImportText(*Value, Property->ContainerPtrToValuePtr<void>(this), PPF_None, this))
		{
			UE_LOG(LogObj, Warning, TEXT("%s: cannot read '%s' for %s"), *Section, *Value, *Key);
		}
	}
}

void FObjectSystemPrivate::ClearDefaultObject(UClass* Class)
{
	Class->ClassDefaultObject = nullptr;
}

// Expects an object that nothing will use again; the collector calls it after FinishDestroy.
// Script-added values must go first, since they lie in the memory released at the end.
void FObjectSystemPrivate::DestroyObject(UObject* Object)
{
	UClass* Class = Object->GetClass();
	// Script-added properties are destroyed here; the native part by its destructor.
	if (Class)
	{
		for (FProperty* Property = Class->PropertyLink; Property; Property = Property->PropertyLinkNext)
		{
			if (Property->GetOwnerStruct() && !static_cast<UClass*>(Property->GetOwnerStruct())->HasAnyClassFlags(CLASS_Native))
			{
				Property->DestroyValue_InContainer(Object);
			}
		}
	}
	// Taken from the class before the destructor runs. Aligned delete needs the alignment used for
	// the allocation, which is at least 16: a class alignment of 8 gives 16, and 32 stays 32.
	const SIZE_T Alignment = SIZE_T(Class && Class->GetMinAlignment() > 16 ? Class->GetMinAlignment() : 16);
	Object->~UObject();
	::operator delete(static_cast<void*>(Object), std::align_val_t(Alignment));
}

int32 UObject::GetLinkerCustomVersion(FGuid CustomVersionKey) const
{
	return FLinkerCustomVersion::Get(this, CustomVersionKey);
}
