/*
 * Builds the reflection classes for UBlueprint and UBlueprintGeneratedClass on first request and
 * finds the blueprint classes in an inheritance chain. Each StaticClass keeps its result in a
 * static pointer, so registration, properties and linking happen once, in that order.
 */
#include "UObject/BlueprintClasses.h"

#include <cstddef>

#include "UObject/GeneratedCppIncludes.h"

// Not intrinsic: their reflected properties are added before they are linked.
UClass* UBlueprint::StaticClass()
{
	static UClass* Class = nullptr;
	if (!Class)
	{
		FReflectionRegistrar::GetPrivateStaticClassBody(StaticPackage(), TEXT("Blueprint"), Class, int32(sizeof(UBlueprint)), int32(alignof(UBlueprint)),
			StaticClassFlags, GetInternalConstructor<UBlueprint>(), &UObject::StaticClass, nullptr, &UBlueprint::AddReferencedObjects);
		// Must run before Link, which builds the property chain that later lookups walk. The
		// offset ties the reflected entry to the C++ member.
		AddReflectedProperty<TSubclassOf<UObject>>(Class, TEXT("GeneratedClass"), offsetof(UBlueprint, GeneratedClass),
			CPF_NonTransactional | CPF_AssetRegistrySearchable | CPF_NativeAccessSpecifierPublic);
		AddReflectedProperty<TSubclassOf<UObject>>(Class, TEXT("ParentClass"), offsetof(UBlueprint, ParentClass),
			CPF_AssetRegistrySearchable | CPF_NativeAccessSpecifierPublic);
		FReflectionRegistrar::Link(Class);
	}
	return Class;
}
template <> UClass* StaticClass<UBlueprint>() { return UBlueprint::StaticClass(); }

UClass* UBlueprintGeneratedClass::StaticClass()
{
	static UClass* Class = nullptr;
	if (!Class)
	{
		FReflectionRegistrar::GetPrivateStaticClassBody(StaticPackage(), TEXT("BlueprintGeneratedClass"), Class, int32(sizeof(UBlueprintGeneratedClass)),
			int32(alignof(UBlueprintGeneratedClass)), StaticClassFlags, GetInternalConstructor<UBlueprintGeneratedClass>(), &UClass::StaticClass, nullptr,
			&UBlueprintGeneratedClass::AddReferencedObjects);
		FReflectionRegistrar::Link(Class);
	}
	return Class;
}
template <> UClass* StaticClass<UBlueprintGeneratedClass>() { return UBlueprintGeneratedClass::StaticClass(); }

// Collects the most derived class first. Native classes are skipped, not treated as the end, and a
// null class gives an empty array and false.
bool UBlueprintGeneratedClass::GetGeneratedClassesHierarchy(const UClass* InClass, TArray<const UBlueprintGeneratedClass*>& OutBPGClasses)
{
	OutBPGClasses.Empty();
	for (const UClass* Class = InClass; Class; Class = Class->GetSuperClass())
	{
		// IsA tests the type of the class object itself, which is what makes the downcast valid.
		if (Class->IsA(UBlueprintGeneratedClass::StaticClass())) { OutBPGClasses.Add(static_cast<const UBlueprintGeneratedClass*>(Class)); }
	}
	return OutBPGClasses.Num() > 0;
}
