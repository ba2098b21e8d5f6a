#pragma once

// UBlueprint: the asset that stands for a script class and names the class it generates.
// UBlueprintGeneratedClass: the class-of-class of script classes (pass its StaticClass() to
// FScriptClassBuilder), so code can tell script classes from native ones.

#include "Containers/Array.h"
#include "Templates/SubclassOf.h"
#include "UObject/Class.h"
#include "UObject/Object.h"

class COREUOBJECT_API UBlueprint : public UObject
{
	DECLARE_CLASS(UBlueprint, UObject, CLASS_Native, "/Script/Engine")
public:
	// The class this asset's script compiles to.
	TSubclassOf<UObject> GeneratedClass;
	// The class the generated class derives from.
	TSubclassOf<UObject> ParentClass;
};

class COREUOBJECT_API UBlueprintGeneratedClass : public UClass
{
	DECLARE_CLASS(UBlueprintGeneratedClass, UClass, CLASS_Native, "/Script/Engine")
public:
	// The script classes in InClass's super chain, InClass first; true when there is at least one.
	static bool GetGeneratedClassesHierarchy(const UClass* InClass, TArray<const UBlueprintGeneratedClass*>& OutBPGClasses);
};
