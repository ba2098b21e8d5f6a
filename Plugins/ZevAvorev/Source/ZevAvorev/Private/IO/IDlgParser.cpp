/*
 * Turns names and paths read from text into engine objects: a class found by name, a new instance
 * of a class, or an object loaded by path. Failure is reported as nullptr, so the result must be
 * tested.
 */
#include "IO/IDlgParser.h"

#include "UObject/Class.h"
#include "UObject/Package.h"
#include "UObject/PropertyTypes.h"
#include "UObject/UObjectGlobals.h"

UClass* IDlgParser::GetChildClassFromName(const UClass* ParentClass, const FString& Name)
{
	if (ParentClass == nullptr)
	{
		return nullptr;
	}

	for (UClass* Cached : ChildClassCache)
	{
		// The cache holds classes found for any parent, so the ancestry is checked again on every
		// hit.
		if (Cached && Cached->IsChildOf(ParentClass) && Cached->GetName().Equals(Name, ESearchCase::IgnoreCase))
		{
			return Cached;
		}
	}

	const FString MissKey = ParentClass->GetPathName() + TEXT("|") + Name;
	if (MissedClassNames.Contains(MissKey))
	{
		return nullptr;
	}

	TArray<UObject*> Classes;
	GetObjectsOfClass(UClass::StaticClass(), Classes, true, RF_ClassDefaultObject);
	for (UObject* Object : Classes)
	{
		UClass* Class = static_cast<UClass*>(Object);
		if (Class == nullptr || !Class->IsChildOf(ParentClass) || Class->HasAnyClassFlags(CLASS_Abstract))
		{
			continue;
		}
		if (Class->GetName().Equals(Name, ESearchCase::IgnoreCase))
		{
			ChildClassCache.Add(Class);
			return Class;
		}
	}
	// The key joins parent and name, because a name unknown under one parent may exist under
	// another.
	MissedClassNames.Add(MissKey);
	return nullptr;
}

UObject* IDlgParser::CreateNewUObject(const UClass* Class, UObject* Outer)
{
	if (Class == nullptr)
	{
		return nullptr;
	}
	if (Outer == nullptr || Outer->IsPendingKill())
	{
		Outer = GetTransientPackage();
	}
	return NewObject<UObject>(Outer, Class, NAME_None, RF_Transactional);
}

UObject* IDlgParser::LoadReference(const FObjectPropertyBase* Property, const FString& Path, UObject* Outer)
{
	if (Property == nullptr || Path.TrimStartAndEnd().IsEmpty())
	{
		return nullptr;
	}
	// A leading slash marks a full path; other paths are resolved inside Outer.
	UObject* SearchOuter = Path.StartsWith(TEXT("/")) ? nullptr : Outer;
	UObject* Loaded = StaticLoadObject(UObject::StaticClass(), SearchOuter, *Path, nullptr, LOAD_None, nullptr, true, nullptr);
	if (Loaded == nullptr || !Loaded->IsA(Property->PropertyClass))
	{
		return nullptr;
	}
	// For a class property the loaded object is itself a class, so its ancestry is tested against
	// MetaClass too.
	if (const FClassProperty* ClassProperty = CastField<FClassProperty>(Property))
	{
		if (!static_cast<UClass*>(Loaded)->IsChildOf(ClassProperty->MetaClass))
		{
			return nullptr;
		}
	}
	return Loaded;
}
