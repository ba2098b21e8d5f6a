#pragma once

// Creating and finding objects: FObjectInitializer, NewObject, StaticConstructObject_Internal,
// packages, StaticFindObject/FindObject/StaticLoadObject, outer queries, GetDefault.

#include "Containers/Array.h"
#include "Containers/String.h"
#include "Templates/Function.h"
#include "UObject/NameTypes.h"
#include "UObject/ObjectMacros.h"

class UObject;
class UClass;
class UPackage;
class FOutputDevice;
class FReferenceCollector;

// Marks "any package" for FindObject: the name is looked up among all objects.
#define ANY_PACKAGE ((UObject*)(UPTRINT)-1)

// What the object being constructed is: its memory, class, outer, name and flags. Constructors may take
// one to create default subobjects.
class COREUOBJECT_API FObjectInitializer
{
public:
	FObjectInitializer(UObject* InObj, UClass* InClass, UObject* InOuter, FName InName, EObjectFlags InFlags);
	~FObjectInitializer();
	FObjectInitializer(const FObjectInitializer&) = delete;
	FObjectInitializer& operator=(const FObjectInitializer&) = delete;

	FORCEINLINE UObject* GetObj() const { return Obj; }
	FORCEINLINE UClass* GetClass() const { return Class; }
	FORCEINLINE UObject* GetOuter() const { return Outer; }
	FORCEINLINE FName GetName() const { return Name; }
	FORCEINLINE EObjectFlags GetFlags() const { return Flags; }

	// A subobject of the object under construction, named as given, of class ReturnType (or a subclass).
	UObject* CreateDefaultSubobject(UObject* Outer, FName SubobjectName, UClass* ReturnType, UClass* ClassToCreateByDefault, bool bIsRequired = true, bool bIsTransient = false) const;
	template <typename TReturnType>
	TReturnType* CreateDefaultSubobject(FName SubobjectName, bool bTransient = false) const
	{
		return static_cast<TReturnType*>(CreateDefaultSubobject(Obj, SubobjectName, TReturnType::StaticClass(), TReturnType::StaticClass(), true, bTransient));
	}

	// The initializer of the innermost construction in progress (for constructors that take none).
	static FObjectInitializer& Get();
	static FObjectInitializer* GetTop();

private:
	UObject* Obj;
	UClass* Class;
	UObject* Outer;
	FName Name;
	EObjectFlags Flags;
	FObjectInitializer* Previous;
};

struct FStaticConstructObjectParameters
{
	explicit FStaticConstructObjectParameters(const UClass* InClass) : Class(InClass) {}
	const UClass* Class;
	UObject* Outer = nullptr;
	FName Name;
	EObjectFlags SetFlags = RF_NoFlags;
	UObject* Template = nullptr;
};

// Allocates Class->GetPropertiesSize() bytes, runs the nearest native constructor, initialises
// script-added properties and calls PostInitProperties. Null (with a log line) on bad arguments.
COREUOBJECT_API UObject* StaticConstructObject_Internal(const FStaticConstructObjectParameters& Params);
COREUOBJECT_API FName MakeUniqueObjectName(UObject* Outer, const UClass* Class, FName BaseName = NAME_None);

template <typename T>
T* NewObject(UObject* Outer, const UClass* Class, FName Name = NAME_None, EObjectFlags Flags = RF_NoFlags, UObject* Template = nullptr)
{
	FStaticConstructObjectParameters Params(Class);
	Params.Outer = Outer;
	Params.Name = Name;
	Params.SetFlags = Flags;
	Params.Template = Template;
	return static_cast<T*>(StaticConstructObject_Internal(Params));
}

template <typename T>
T* NewObject(UObject* Outer = nullptr)
{
	return NewObject<T>(Outer, T::StaticClass());
}

COREUOBJECT_API UPackage* GetTransientPackage();
COREUOBJECT_API UPackage* CreatePackage(const TCHAR* PackageName);
COREUOBJECT_API UPackage* FindPackage(UObject* InOuter, const TCHAR* PackageName);

// Finds an object by "Package.Object:Sub" path (Outer null or ANY_PACKAGE) or by name inside Outer.
// Any malformed string gives null.
COREUOBJECT_API UObject* StaticFindObject(UClass* Class, UObject* InOuter, const TCHAR* Name, bool bExactClass = false);
COREUOBJECT_API UObject* StaticFindObjectFast(UClass* Class, UObject* InOuter, FName InName, bool bExactClass = false, bool bAnyPackage = false, EObjectFlags ExclusiveFlags = RF_NoFlags);
// Finds in memory; the asset loader, when one is installed, is asked for what is not there.
COREUOBJECT_API UObject* StaticLoadObject(UClass* Class, UObject* InOuter, const TCHAR* Name, const TCHAR* Filename = nullptr, uint32 LoadFlags = LOAD_None, void* Sandbox = nullptr, bool bAllowObjectReconciliation = true, void* InstancingContext = nullptr);
COREUOBJECT_API UClass* StaticLoadClass(UClass* BaseClass, UObject* InOuter, const TCHAR* Name, const TCHAR* Filename = nullptr, uint32 LoadFlags = LOAD_None, void* Sandbox = nullptr);

// The hook the asset loader installs: loads the object named by a path that is not in memory.
using FLoadObjectHook = UObject* (*)(UClass* Class, const FString& Path);
COREUOBJECT_API void SetLoadObjectHook(FLoadObjectHook Hook);

template <typename T>
T* FindObject(UObject* Outer, const TCHAR* Name, bool ExactClass = false)
{
	return static_cast<T*>(StaticFindObject(T::StaticClass(), Outer, Name, ExactClass));
}

template <typename T>
T* FindObjectChecked(UObject* Outer, const TCHAR* Name, bool ExactClass = false)
{
	T* Result = FindObject<T>(Outer, Name, ExactClass);
	check(Result);
	return Result;
}

template <typename T>
T* LoadObject(UObject* Outer, const TCHAR* Name, const TCHAR* Filename = nullptr, uint32 LoadFlags = LOAD_None, void* Sandbox = nullptr)
{
	return static_cast<T*>(StaticLoadObject(T::StaticClass(), Outer, Name, Filename, LoadFlags, Sandbox));
}

template <typename T>
UClass* LoadClass(UObject* Outer, const TCHAR* Name, const TCHAR* Filename = nullptr, uint32 LoadFlags = LOAD_None, void* Sandbox = nullptr)
{
	return StaticLoadClass(T::StaticClass(), Outer, Name, Filename, LoadFlags, Sandbox);
}

COREUOBJECT_API void GetObjectsWithOuter(const UObject* Outer, TArray<UObject*>& Results, bool bIncludeNestedObjects = true, EObjectFlags ExclusionFlags = RF_NoFlags, EInternalObjectFlags ExclusionInternalFlags = EInternalObjectFlags::None);
COREUOBJECT_API void ForEachObjectWithOuter(const UObject* Outer, TFunctionRef<void(UObject*)> Operation, bool bIncludeNestedObjects = true, EObjectFlags ExclusionFlags = RF_NoFlags, EInternalObjectFlags ExclusionInternalFlags = EInternalObjectFlags::None);
COREUOBJECT_API void GetObjectsOfClass(const UClass* ClassToLookFor, TArray<UObject*>& Results, bool bIncludeDerivedClasses = true, EObjectFlags ExcludeFlags = RF_ClassDefaultObject, EInternalObjectFlags ExclusionInternalFlags = EInternalObjectFlags::None);

// A deep copy: the object and every object inside it (its subobjects at any depth), with references
// between them remapped to the copies; references to other objects are kept. PostDuplicate runs on
// every copy. Transient and duplicate-transient properties keep their constructor values.
COREUOBJECT_API UObject* StaticDuplicateObject(const UObject* SourceObject, UObject* DestOuter, const FName DestName = NAME_None, EObjectFlags FlagMask = RF_AllFlags, UClass* DestClass = nullptr);

template <typename T>
T* DuplicateObject(const T* SourceObject, UObject* Outer, const FName Name = NAME_None)
{
	return static_cast<T*>(StaticDuplicateObject(SourceObject, Outer, Name));
}

template <typename T>
const T* GetDefault() { return static_cast<const T*>(T::StaticClass()->GetDefaultObject()); }
template <typename T>
T* GetMutableDefault() { return static_cast<T*>(T::StaticClass()->GetDefaultObject()); }
// The default object of Class when Class is Base or derives from it; null otherwise.
COREUOBJECT_API UObject* GetDefaultObjectOfChildClass(const UClass* Class, const UClass* Base);
// The default object of Class, which must be T or derive from it; null otherwise.
template <typename T>
const T* GetDefault(const UClass* Class) { return static_cast<const T*>(GetDefaultObjectOfChildClass(Class, T::StaticClass())); }
template <typename T>
T* GetMutableDefault(const UClass* Class) { return static_cast<T*>(GetDefaultObjectOfChildClass(Class, T::StaticClass())); }
