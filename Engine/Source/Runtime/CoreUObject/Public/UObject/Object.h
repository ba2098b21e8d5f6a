#pragma once

// UObject: the base of every reflected class: lifecycle hooks, reflection dispatch (ProcessEvent) and
// the link to its class.

#include "Containers/Array.h"
#include "Misc/Guid.h"
#include "Serialization/StructuredArchive.h"
#include "UObject/UObjectBaseUtility.h"

class UFunction;
class UWorld;
class FObjectInitializer;
struct FFrame;
class ITargetPlatform;
class FLifetimeProperty;

class COREUOBJECT_API UObject : public UObjectBaseUtility
{
	DECLARE_CLASS(UObject, UObject, CLASS_Abstract | CLASS_Native | CLASS_Intrinsic, "/Script/CoreUObject")

public:
	UObject();
	explicit UObject(const FObjectInitializer& ObjectInitializer);
	~UObject() override;

	// Called after the constructor, the class-default copy and (for a CDO) the config load.
	virtual void PostInitProperties() {}
	virtual void PostLoad() {}
	virtual void PreSave(const ITargetPlatform* TargetPlatform) {}
	virtual void PostRename(UObject* OldOuter, const FName OldName) {}
	virtual void PostDuplicate(bool bDuplicateForPIE) {}
	virtual void PostEditImport() {}
	virtual void BeginDestroy() {}
	virtual void FinishDestroy() {}
	virtual FString GetDesc() { return FString(); }
	virtual UWorld* GetWorld() const { return nullptr; }

	// Networking (UObject/CoreNet.h): whether the object may be referenced in replicated data, and the
	// fields that travel to clients (overrides call Super first). Nothing is sent in this build.
	virtual bool IsSupportedForNetworking() const { return false; }
	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const {}

	// Reads or writes the object's own data; overrides call Super first. The base has nothing to write,
	// and the record form goes to the plain archive under it, so overriding either form is enough.
	virtual void Serialize(FArchive& Ar) {}
	virtual void Serialize(FStructuredArchive::FRecord Record) { Serialize(Record.GetUnderlyingArchive()); }
	// The version of a custom format this object was saved with: the latest registered one for an
	// object made in memory, the package's for a loaded one (below 1 when the package lacks it).
	int32 GetLinkerCustomVersion(FGuid CustomVersionKey) const;

	// Finds a function on this object's class or its supers (not its interfaces).
	UFunction* FindFunction(FName InName) const;
	UFunction* FindFunctionChecked(FName InName) const;
	// Calls the function with a parameter block laid out as its parameter properties describe.
	virtual void ProcessEvent(UFunction* Function, void* Parms);

	// The address of the native interface part of this object, or null.
	void* GetInterfaceAddress(UClass* InterfaceClass);
	const void* GetInterfaceAddress(UClass* InterfaceClass) const { return const_cast<UObject*>(this)->GetInterfaceAddress(InterfaceClass); }
	void* GetNativeInterfaceAddress(UClass* InterfaceClass) { return GetInterfaceAddress(InterfaceClass); }
	bool Implements(UClass* InterfaceClass) const;

	// A named subobject with this object as outer; only inside this object's constructor.
	UObject* CreateDefaultSubobject(FName SubobjectFName, UClass* ReturnType, UClass* ClassToCreateByDefault, bool bIsRequired, bool bIsTransient);
	template <typename TReturnType>
	TReturnType* CreateDefaultSubobject(FName SubobjectName, bool bTransient = false)
	{
		return static_cast<TReturnType*>(CreateDefaultSubobject(SubobjectName, TReturnType::StaticClass(), TReturnType::StaticClass(), true, bTransient));
	}

	bool Rename(const TCHAR* NewName = nullptr, UObject* NewOuter = nullptr, uint32 Flags = 0);

	// The class default object of this object's class.
	UObject* GetArchetype() const;
	bool IsDefaultSubobject() const { return HasAnyFlags(RF_DefaultSubObject); }

	// Reads this object's Config properties from its class's config section.
	void LoadConfig();
	// Lets a class read its config from a section other than its class path (override to change it).
	virtual void OverrideConfigSection(FString& SectionName) {}
	// Reports the object references that reflection cannot see (override; Super first).
	static void AddReferencedObjects(UObject* InThis, class FReferenceCollector& Collector) {}

	// Thunk for the script VM's "no function" case; kept so DECLARE_FUNCTION code reads as usual.
	static void ProcessInternal(UObject* Context, FFrame& Stack, void* const Z_Param__Result) {}
};

// Not null and not pending kill.
FORCEINLINE bool IsValid(const UObject* Test)
{
	return Test && !Test->IsPendingKill();
}
