/*
 * Creates, finds and loads objects. StaticConstructObject_Internal is the centre: it validates the
 * request, allocates zeroed memory, runs the class constructor under an FObjectInitializer, copies
 * values from the default object or a template, and gives the new object its own instanced
 * subobjects. The find functions resolve names and paths through the hash tables, and the load
 * functions try a find before they ask the installed hook. The last group lists objects by outer
 * or by class.
 */
#include "UObject/UObjectGlobals.h"

#include <cstring>
#include <new>

#include "Logging/LogMacros.h"
#include "ObjectSystemPrivate.h"
#include "ReferenceWalker.h"
#include "Containers/Map.h"
#include "UObject/Class.h"
#include "UObject/Package.h"
#include "UObject/UObjectArray.h"
#include "UObject/PropertyTypes.h"

DEFINE_LOG_CATEGORY_STATIC(LogUObjectGlobals, Log, All);

namespace
{
	// Head of a stack of initializers, linked through Previous. It is a stack because a
	// constructor may create further objects before it returns.
	FObjectInitializer* GInitializerTop = nullptr;
	FLoadObjectHook GLoadObjectHook = nullptr;

	// Names that cannot appear in a path segment.
	bool IsValidPathSegment(const FString& Segment)
	{
		if (Segment.IsEmpty() || Segment.Len() > 1023) { return false; }
		for (const TCHAR C : Segment)
		{
			// Slash, dot and colon pass this test: package names contain slashes, and the path
			// functions cut at dots and colons themselves.
			if (C == TEXT(' ') || C == TEXT('\t') || C == TEXT('\r') || C == TEXT('\n') || C == TEXT('"') || C == TEXT('\'') || C == TEXT(',') || C == TEXT('|') || C == TEXT('&') || C == TEXT('!') || C == TEXT('~') || C == TEXT('@') || C == TEXT('#') || C == TEXT('(') || C == TEXT(')') || C == TEXT('{') || C == TEXT('}') || C == TEXT('[') || C == TEXT(']') || C == TEXT('=') || C == TEXT(';') || C == TEXT('^') || C == TEXT('%') || C == TEXT('$') || C == TEXT('`') || C == TEXT('\\') || C == TEXT('*') || C == TEXT('?') || C == TEXT('<') || C == TEXT('>') || C < 32)
			{
				return false;
			}
		}
		return true;
	}

	bool IsValidPackageName(const FString& Name)
	{
		// The segment test comes first and rejects empty names, so reading Name[0] is valid.
		if (!IsValidPathSegment(Name) || Name[0] != TEXT('/')) { return false; }
		// No empty, "." or ".." components.
		TArray<FString> Parts;
		int32 Start = 1;
		for (int32 Index = 1; Index <= Name.Len(); ++Index)
		{
			// The end of the name closes the last component like a slash does. "/Game/Maps" yields
			// "Game" at index 5 and "Maps" at index 10, while "/Game/" ends in an empty component
			// and is refused.
			if (Index == Name.Len() || Name[Index] == TEXT('/'))
			{
				const FString Part = Name.Mid(Start, Index - Start);
				if (Part.IsEmpty() || Part == TEXT(".") || Part == TEXT("..") || Part.Contains(TEXT(".")) || Part.Contains(TEXT(":"))) { return false; }
				Start = Index + 1;
			}
		}
		return true;
	}

	bool MatchesClass(const UObjectBase* Object, const UClass* Class, bool bExactClass)
	{
		// No class means no filter.
		if (!Class) { return true; }
		const UObject* AsObject = static_cast<const UObject*>(Object);
		return bExactClass ? AsObject->GetClass() == Class : AsObject->IsA(Class);
	}
}

FObjectInitializer::FObjectInitializer(UObject* InObj, UClass* InClass, UObject* InOuter, FName InName, EObjectFlags InFlags)
	: Obj(InObj), Class(InClass), Outer(InOuter), Name(InName), Flags(InFlags), Previous(GInitializerTop)
{
	GInitializerTop = this;
}

FObjectInitializer::~FObjectInitializer()
{
	// Initializers must end in reverse order of creation, so each one has to be a scoped local.
	check(GInitializerTop == this);
	GInitializerTop = Previous;
}

FObjectInitializer* FObjectInitializer::GetTop()
{
	return GInitializerTop;
}

FObjectInitializer& FObjectInitializer::Get()
{
	checkf(GInitializerTop, TEXT("FObjectInitializer::Get outside a constructor"));
	return *GInitializerTop;
}

UObject* FObjectInitializer::CreateDefaultSubobject(UObject* InOuter, FName SubobjectName, UClass* ReturnType, UClass* ClassToCreateByDefault, bool bIsRequired, bool bIsTransient) const
{
	// Subobjects can be made just for the object this initializer is constructing.
	check(InOuter == Obj);
	// Checked here although construction would refuse a used name as well, so that the message
	// names the subobject and its outer.
	if (SubobjectName.IsNone() || StaticFindObjectFast(nullptr, InOuter, SubobjectName))
	{
		UE_LOG(LogUObjectGlobals, Error, TEXT("CreateDefaultSubobject: the name '%s' is empty or already used in '%s'"), *SubobjectName.ToString(), *InOuter->GetName());
		return nullptr;
	}
	FStaticConstructObjectParameters Params(ClassToCreateByDefault);
	Params.Outer = InOuter;
	Params.Name = SubobjectName;
	// Only the flags in RF_PropagateToSubObjects pass from the owner to the subobject.
	Params.SetFlags = (Flags & RF_PropagateToSubObjects) | RF_DefaultSubObject | (bIsTransient ? RF_Transient : RF_NoFlags);
	// A subobject of a CDO is an archetype for the subobjects of later instances.
	if (Flags & RF_ClassDefaultObject) { Params.SetFlags |= RF_ArchetypeObject; }
	return StaticConstructObject_Internal(Params);
}

FName MakeUniqueObjectName(UObject* Outer, const UClass* Class, FName BaseName)
{
	check(Class);
	// A number on BaseName is dropped, so that asking for a name based on "Foo_3" counts on from
	// "Foo".
	const FName Base = BaseName.IsNone() ? Class->GetFName() : FName(BaseName, NAME_NO_NUMBER_INTERNAL);
	UClass* MutableClass = const_cast<UClass*>(Class);
	for (;;)
	{
		// The counter belongs to the class and not to the outer, so it keeps rising and seldom
		// meets a used name. If it stands at 4 and Foo_4 is taken, the second round returns Foo_5
		// and leaves it at 6.
		const int32 Number = MutableClass->ClassUnique++;
		const FName Candidate(Base, NAME_EXTERNAL_TO_INTERNAL(Number));
		if (!FObjectSystemPrivate::FindByOuterAndName(Outer, Candidate)) { return Candidate; }
	}
}

namespace
{
	// An instanced reference the new object took from its archetype that points at one of the archetype's
	// own subobjects gets a subobject of its own: the one its constructor made under that name, else a copy.
	void InstanceSubobjects(UObject* Object, UObject* Archetype)
	{
		// Maps each archetype subobject to its replacement, so that two properties which shared
		// one subobject share one again.
		TMap<UObject*, UObject*> Instances;
		UE::CoreUObject::Private::ForEachInstancedReference(Object->GetClass(), Object, [Object, Archetype, &Instances](UObject*& Reference) {
			// References to anything the archetype does not directly own stay shared.
			if (Reference->GetOuter() != Archetype) { return; }
			if (UObject* const* Done = Instances.Find(Reference))
			{
				Reference = *Done;
				return;
			}
			// Finds the subobject that the constructor already made under the same name.
			UObject* Instance = StaticFindObjectFast(Reference->GetClass(), Object, Reference->GetFName());
			if (!Instance)
			{
				// The search above also asked for the class. If an object of another class holds
				// the name, the copy must take a generated one.
				const bool bNameTaken = FObjectSystemPrivate::FindByOuterAndName(Object, Reference->GetFName()) != nullptr;
				Instance = StaticDuplicateObject(Reference, Object, bNameTaken ? NAME_None : Reference->GetFName());
			}
			if (!Instance) { return; }
			// Recorded before the assignment, since the key is the old pointer that Reference
			// still holds.
			Instances.Add(Reference, Instance);
			Reference = Instance;
		});
	}
}

// Returns null, after logging, for a missing or abstract class or a name already in use; an
// existing object is never replaced. The order of the steps matters: constructor, script
// variables, template, subobjects, config, PostInitProperties.
UObject* StaticConstructObject_Internal(const FStaticConstructObjectParameters& Params)
{
	UClass* Class = const_cast<UClass*>(Params.Class);
	if (!Class || !GUObjectArray.IsLiveObject(Class))
	{
		UE_LOG(LogUObjectGlobals, Error, TEXT("NewObject: no class given"));
		return nullptr;
	}
	const bool bIsCDO = (Params.SetFlags & RF_ClassDefaultObject) != 0;
	// An abstract class still needs its default object, so the ban leaves that one out.
	if (!bIsCDO && Class->HasAnyClassFlags(CLASS_Abstract))
	{
		UE_LOG(LogUObjectGlobals, Error, TEXT("NewObject: class '%s' is abstract"), *Class->GetName());
		return nullptr;
	}
	if (!Class->ClassConstructor)
	{
		UE_LOG(LogUObjectGlobals, Error, TEXT("NewObject: class '%s' has no constructor"), *Class->GetName());
		return nullptr;
	}
	UObject* Outer = Params.Outer;
	// Packages alone may have no outer. This also ends the recursion when GetTransientPackage
	// creates its package through this function.
	if (!Outer && !Class->IsChildOf(UPackage::StaticClass()))
	{
		Outer = GetTransientPackage();
	}
	FName Name = Params.Name;
	if (Name.IsNone())
	{
		Name = MakeUniqueObjectName(Outer, Class);
	}
	else if (FObjectSystemPrivate::FindByOuterAndName(Outer, Name))
	{
		UE_LOG(LogUObjectGlobals, Error, TEXT("NewObject: an object named '%s' already exists in '%s'"), *Name.ToString(), Outer ? *Outer->GetName() : TEXT("(none)"));
		return nullptr;
	}

	const SIZE_T Alignment = SIZE_T(Class->GetMinAlignment() > 16 ? Class->GetMinAlignment() : 16);
	// Taken from the class and not from a C++ type, so it includes the variables a script class
	// added behind the native part.
	const SIZE_T Size = SIZE_T(Class->GetPropertiesSize());
	void* Memory = ::operator new(Size, std::align_val_t(Alignment));
	std::memset(Memory, 0, Size);
	UObject* Object = static_cast<UObject*>(Memory);
	UObject* Archetype = nullptr;
	{
		// Carries Class, the one asked for, to the UObjectBase constructor. A script class runs
		// its super's constructor, so the constructor alone could not tell the real class.
		FObjectInitializer Initializer(Object, Class, Outer, Name, Params.SetFlags);
		Class->ClassConstructor(Initializer);
		// Script-added properties live past the native part and have no C++ constructor; they start
		// as the class default object has them.
		Archetype = bIsCDO ? nullptr : Class->GetDefaultObject(false);
		for (FProperty* Property = Class->PropertyLink; Property; Property = Property->PropertyLinkNext)
		{
			// Properties of native classes were set by the C++ constructor; initializing them
			// again would undo its work.
			if (Property->GetOwnerStruct() && !static_cast<UClass*>(Property->GetOwnerStruct())->HasAnyClassFlags(CLASS_Native))
			{
				Property->InitializeValue_InContainer(Object);
				// The default object itself has no archetype and keeps the initialized values.
				if (Archetype) { Property->CopyCompleteValue_InContainer(Object, Archetype); }
			}
		}
	}
	UObject* Template = Params.Template;
	// A template must be alive and of this class or a child, or copying by this class's property
	// offsets would read foreign memory. A bad template is logged and ignored, and the object is
	// still made.
	if (Template && (bIsCDO || !GUObjectArray.IsLiveObject(Template) || !Template->IsA(Class)))
	{
		UE_LOG(LogUObjectGlobals, Error, TEXT("NewObject: the template is no live object of class '%s'; ignored"), *Class->GetName());
		Template = nullptr;
	}
	if (Template)
	{
		// Every property starts as the template has it; its instanced subobjects are made afresh below.
		for (FProperty* Property = Class->PropertyLink; Property; Property = Property->PropertyLinkNext)
		{
			Property->CopyCompleteValue_InContainer(Object, Template);
		}
		// The copied references now point at the template's subobjects, so instancing has to
		// compare against the template and not the default object.
		Archetype = Template;
	}
	if (Archetype && Class->HasAnyClassFlags(CLASS_HasInstancedReference))
	{
		InstanceSubobjects(Object, Archetype);
	}
	// Runs before PostInitProperties, which therefore sees the loaded values.
	if (bIsCDO && Class->HasAnyClassFlags(CLASS_Config))
	{
		Object->LoadConfig();
	}
	Object->PostInitProperties();
	return Object;
}

UObject* GetDefaultObjectOfChildClass(const UClass* Class, const UClass* Base)
{
	// The live check precedes any read through Class.
	return Class && GUObjectArray.IsLiveObject(Class) && Class->IsChildOf(Base) ? Class->GetDefaultObject() : nullptr;
}

// Returns the existing package if there is one, so repeated calls are fine. An invalid name gives
// null.
UPackage* CreatePackage(const TCHAR* PackageName)
{
	const FString Name = PackageName ? FString(PackageName) : FString();
	if (!IsValidPackageName(Name))
	{
		UE_LOG(LogUObjectGlobals, Error, TEXT("CreatePackage: '%s' is not a valid package name"), *Name);
		return nullptr;
	}
	// The package class first: making it creates /Script/CoreUObject, which may be the package asked for.
	UClass* PackageClass = UPackage::StaticClass();
	if (UPackage* Existing = FindPackage(nullptr, *Name)) { return Existing; }
	FStaticConstructObjectParameters Params(PackageClass);
	Params.Name = FName(*Name);
	Params.SetFlags = RF_Public;
	return static_cast<UPackage*>(StaticConstructObject_Internal(Params));
}

UPackage* FindPackage(UObject* InOuter, const TCHAR* PackageName)
{
	const FString Name = PackageName ? FString(PackageName) : FString();
	if (!IsValidPathSegment(Name)) { return nullptr; }
	UObjectBase* Found = FObjectSystemPrivate::FindByOuterAndName(InOuter, FName(*Name));
	// An object of another class under this name gives null here; CreatePackage would then fail
	// too, because the name is taken.
	return Found && static_cast<UObject*>(Found)->IsA(UPackage::StaticClass()) ? static_cast<UPackage*>(Found) : nullptr;
}

UPackage* GetTransientPackage()
{
	static UPackage* TransientPackage = nullptr;
	// The cached pointer is checked on each call, and the package is made anew if it was
	// destroyed.
	if (!TransientPackage || !TransientPackage->IsValidLowLevelFast())
	{
		TransientPackage = CreatePackage(TEXT("/Engine/Transient"));
		TransientPackage->SetFlags(RF_Transient);
		TransientPackage->AddToRoot();
	}
	return TransientPackage;
}

UObject* StaticFindObjectFast(UClass* Class, UObject* InOuter, FName InName, bool bExactClass, bool bAnyPackage, EObjectFlags ExclusiveFlags)
{
	if (InName.IsNone()) { return nullptr; }
	// The outer is ignored in this mode: the first object of that name that passes the filters is
	// returned, whichever package it lives in.
	if (bAnyPackage || InOuter == ANY_PACKAGE)
	{
		if (const TSet<UObjectBase*>* Named = FObjectSystemPrivate::FindByName(InName))
		{
			for (UObjectBase* Object : *Named)
			{
				UObject* AsObject = static_cast<UObject*>(Object);
				if (MatchesClass(Object, Class, bExactClass) && !AsObject->HasAnyFlags(ExclusiveFlags) && !AsObject->IsPendingKill()) { return AsObject; }
			}
		}
		return nullptr;
	}
	UObjectBase* Found = FObjectSystemPrivate::FindByOuterAndName(InOuter, InName);
	if (!Found) { return nullptr; }
	UObject* AsObject = static_cast<UObject*>(Found);
	// Unlike the search above, this can return an object that is pending kill. StaticLoadObject
	// tests for that itself.
	return MatchesClass(Found, Class, bExactClass) && !AsObject->HasAnyFlags(ExclusiveFlags) ? AsObject : nullptr;
}

UObject* StaticFindObject(UClass* Class, UObject* InOuter, const TCHAR* Name, bool bExactClass)
{
	if (!Name) { return nullptr; }
	FString Path(Name);
	if (Path.IsEmpty() || Path.Len() > 4096) { return nullptr; }
	// Surrounding quotes and a leading "Class'...'" wrapper are the exported reference form.
	if (Path.Len() >= 2 && Path[Path.Len() - 1] == TEXT('\'') )
	{
		const int32 Quote = Path.Find(TEXT("'"));
		// "Class'/Game/Map.Map'" has 20 characters and its first quote at 5, so Mid takes 13
		// characters from index 6: "/Game/Map.Map".
		if (Quote > 0 && Quote < Path.Len() - 1) { Path = Path.Mid(Quote + 1, Path.Len() - Quote - 2); }
	}
	const bool bAnyPackage = InOuter == ANY_PACKAGE;
	if (InOuter && !bAnyPackage)
	{
		// A plain name, or a dotted path below Outer.
		UObject* Current = InOuter;
		int32 Start = 0;
		for (int32 Index = 0; Index <= Path.Len(); ++Index)
		{
			// The end of the path closes the last segment, so "Level.Actor" is looked up as Level
			// in InOuter, then Actor in Level.
			if (Index == Path.Len() || Path[Index] == TEXT('.') || Path[Index] == TEXT(':'))
			{
				const FString Segment = Path.Mid(Start, Index - Start);
				if (!IsValidPathSegment(Segment)) { return nullptr; }
				const bool bLast = Index == Path.Len();
				// The class filter applies to the last segment alone; the steps on the way may be
				// of any class.
				Current = StaticFindObjectFast(bLast ? Class : nullptr, Current, FName(*Segment), bLast && bExactClass);
				if (!Current) { return nullptr; }
				Start = Index + 1;
			}
		}
		return Current;
	}
	const int32 FirstDot = Path.Find(TEXT("."));
	if (FirstDot == INDEX_NONE)
	{
		if (!IsValidPathSegment(Path)) { return nullptr; }
		// A bare name such as "Map" is searched everywhere. With a leading slash it is taken as
		// the name of an object without an outer, which is how packages are stored.
		if (bAnyPackage || Path[0] != TEXT('/'))
		{
			return StaticFindObjectFast(Class, nullptr, FName(*Path), bExactClass, true);
		}
		return StaticFindObjectFast(Class, nullptr, FName(*Path), bExactClass);
	}
	const FString PackageName = Path.Left(FirstDot);
	// A dotted path must begin with a full package name, even for ANY_PACKAGE: "Map.Actor" finds
	// nothing for want of the leading slash.
	if (!IsValidPackageName(PackageName)) { return nullptr; }
	UObject* Current = FindPackage(nullptr, *PackageName);
	if (!Current) { return nullptr; }
	int32 Start = FirstDot + 1;
	for (int32 Index = Start; Index <= Path.Len(); ++Index)
	{
		// Dot and colon are equal here: "/Game/Map.Map:Level" looks up Map in the package, then
		// Level in Map.
		if (Index == Path.Len() || Path[Index] == TEXT('.') || Path[Index] == TEXT(':'))
		{
			const FString Segment = Path.Mid(Start, Index - Start);
			if (!IsValidPathSegment(Segment)) { return nullptr; }
			const bool bLast = Index == Path.Len();
			Current = StaticFindObjectFast(bLast ? Class : nullptr, Current, FName(*Segment), bLast && bExactClass);
			if (!Current) { return nullptr; }
			Start = Index + 1;
		}
	}
	return Current;
}

void SetLoadObjectHook(FLoadObjectHook Hook)
{
	// There is one hook at a time: a new one replaces the old, and null switches loading off.
	GLoadObjectHook = Hook;
}

UObject* StaticLoadObject(UClass* Class, UObject* InOuter, const TCHAR* Name, const TCHAR* Filename, uint32 LoadFlags, void* Sandbox, bool bAllowObjectReconciliation, void* InstancingContext)
{
	if (!Name) { return nullptr; }
	if (UObject* Found = StaticFindObject(Class, InOuter, Name))
	{
		// An object that is pending kill still occupies the name, so the hook is not asked for a
		// second one.
		return Found->IsPendingKill() ? nullptr : Found;
	}
	// The hook receives a class and a name but no outer, so it is skipped when the name is
	// relative to one.
	if (GLoadObjectHook && (!InOuter || InOuter == ANY_PACKAGE))
	{
		UObject* Loaded = GLoadObjectHook(Class, FString(Name));
		// The hook's result is checked like a found object. The live test has to come first, since
		// the others read the object.
		if (Loaded && GUObjectArray.IsLiveObject(Loaded) && !Loaded->IsPendingKill() && (!Class || Loaded->IsA(Class))) { return Loaded; }
	}
	return nullptr;
}

UClass* StaticLoadClass(UClass* BaseClass, UObject* InOuter, const TCHAR* Name, const TCHAR* Filename, uint32 LoadFlags, void* Sandbox)
{
	UClass* Class = static_cast<UClass*>(StaticLoadObject(UClass::StaticClass(), InOuter, Name, Filename, LoadFlags, Sandbox));
	// BaseClass cannot be tested by the loader, which just knows that the result must be a UClass.
	return Class && (!BaseClass || Class->IsChildOf(BaseClass)) ? Class : nullptr;
}

namespace
{
	void CollectWithOuter(const UObjectBase* Outer, TArray<UObject*>& Results, bool bNested, EObjectFlags ExclusionFlags, EInternalObjectFlags ExclusionInternalFlags)
	{
		// The lookup uses the table of direct children, so the cost depends on the size of the
		// subtree and not on the number of all objects.
		const TSet<UObjectBase*>* Children = FObjectSystemPrivate::FindChildren(Outer);
		if (!Children) { return; }
		// Children are kept in creation order (the object array reuses slots, so it may not be).
		const TArray<UObjectBase*> Snapshot = Children->Array();
		for (UObjectBase* Child : Snapshot)
		{
			UObject* AsObject = static_cast<UObject*>(Child);
			if (!AsObject->HasAnyFlags(ExclusionFlags) && !AsObject->HasAnyInternalFlags(ExclusionInternalFlags))
			{
				Results.Add(AsObject);
			}
			// Done for excluded children too: the flags filter single objects, not the branches
			// below them. A parent is listed before its children.
			if (bNested) { CollectWithOuter(Child, Results, true, ExclusionFlags, ExclusionInternalFlags); }
		}
	}
}

void GetObjectsWithOuter(const UObject* Outer, TArray<UObject*>& Results, bool bIncludeNestedObjects, EObjectFlags ExclusionFlags, EInternalObjectFlags ExclusionInternalFlags)
{
	// The table would answer null with the objects that have no outer; here it means an empty
	// result.
	if (!Outer) { return; }
	CollectWithOuter(Outer, Results, bIncludeNestedObjects, ExclusionFlags, ExclusionInternalFlags);
}

void ForEachObjectWithOuter(const UObject* Outer, TFunctionRef<void(UObject*)> Operation, bool bIncludeNestedObjects, EObjectFlags ExclusionFlags, EInternalObjectFlags ExclusionInternalFlags)
{
	TArray<UObject*> Objects;
	// Collected in full before the first call, so Operation may create or rename objects without
	// disturbing the loop. The list holds plain pointers, so it must not free an object that is
	// still to come.
	GetObjectsWithOuter(Outer, Objects, bIncludeNestedObjects, ExclusionFlags, ExclusionInternalFlags);
	for (UObject* Object : Objects) { Operation(Object); }
}

// Scans the whole object array, as there is no table by class. Matches are appended, and what
// Results already held stays.
void GetObjectsOfClass(const UClass* ClassToLookFor, TArray<UObject*>& Results, bool bIncludeDerivedClasses, EObjectFlags ExcludeFlags, EInternalObjectFlags ExclusionInternalFlags)
{
	const int32 Num = GUObjectArray.GetObjectArrayNum();
	for (int32 Index = 0; Index < Num; ++Index)
	{
		FUObjectItem* Item = GUObjectArray.IndexToObject(Index);
		// Freed slots stay in the array as empty items until they are reused.
		if (!Item || !Item->Object || Item->HasAnyFlags(ExclusionInternalFlags)) { continue; }
		UObject* Object = static_cast<UObject*>(Item->Object);
		// A native class under construction has no class of its own until SetIdentity ran, and is
		// passed over.
		if (!Object->GetClass() || Object->HasAnyFlags(ExcludeFlags)) { continue; }
		const bool bMatches = bIncludeDerivedClasses ? Object->IsA(ClassToLookFor) : Object->GetClass() == ClassToLookFor;
		if (bMatches) { Results.Add(Object); }
	}
}
