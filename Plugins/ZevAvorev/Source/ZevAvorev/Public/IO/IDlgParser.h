#pragma once

// The reader interface of the dialogue text formats: fills any reflected structure or object from a
// text, with the class look-up by name and the object creation that every format shares.

#include "Containers/Array.h"
#include "Containers/Set.h"
#include "Containers/String.h"
#include "CoreTypes.h"

class FObjectPropertyBase;
class UClass;
class UObject;
class UStruct;

class IDlgParser
{
public:
	virtual ~IDlgParser() = default;

	// Loads a file.
	virtual void InitializeParser(const FString& FilePath) = 0;
	// Loads a text held in memory.
	virtual void InitializeParserFromString(const FString& Text) {}
	virtual bool IsValidFile() const = 0;
	// Reads the whole loaded text into the target; objects created while reading get DefaultObjectOuter.
	virtual void ReadAllProperty(const UStruct* StructDefinition, void* TargetObject, UObject* DefaultObjectOuter = nullptr) = 0;

	// A non-abstract class named Name (any letter case) that is ParentClass or derives from it; null otherwise.
	UClass* GetChildClassFromName(const UClass* ParentClass, const FString& Name);

	// A new object of Class in Outer (the transient package for a null or dying outer).
	static UObject* CreateNewUObject(const UClass* Class, UObject* Outer);

	// The object Path names when Property can hold it (a class: one of its meta class); null otherwise and
	// for a blank path. A full path names its object whatever the outer; a relative name is looked for in Outer.
	static UObject* LoadReference(const FObjectPropertyBase* Property, const FString& Path, UObject* Outer);

protected:
	// Classes found by searching, in the order found.
	TArray<UClass*> ChildClassCache;

private:
	// Parent and name of look-ups that found nothing, so a name that never resolves is searched for once.
	TSet<FString> MissedClassNames;
};
