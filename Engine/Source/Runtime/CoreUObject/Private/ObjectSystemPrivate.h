#pragma once

// Indexes over the global object array: by (outer, name), by outer, by name. Internal to CoreUObject.

#include "Containers/Array.h"
#include "Containers/Map.h"
#include "UObject/Object.h"
#include "UObject/UObjectArray.h"

struct FObjectNameKey
{
	const UObjectBase* Outer = nullptr;
	FName Name;
	bool operator==(const FObjectNameKey& Other) const { return Outer == Other.Outer && Name == Other.Name; }
	friend uint32 GetTypeHash(const FObjectNameKey& Key) { return HashCombine(GetTypeHash(Key.Outer), GetTypeHash(Key.Name)); }
};

struct FObjectSystemPrivate
{
	static void HashObject(UObjectBase* Object);
	static void UnhashObject(UObjectBase* Object);
	static UObjectBase* FindByOuterAndName(const UObjectBase* Outer, FName Name);
	static const TSet<UObjectBase*>* FindByName(FName Name);
	static const TSet<UObjectBase*>* FindChildren(const UObjectBase* Outer);

	// Identity changes that bypass the constructor (bootstrap of class objects, Rename).
	static void SetIdentity(UObjectBase* Object, UClass* Class, UObject* Outer, FName Name);
	static void SetClass(UObjectBase* Object, UClass* Class) { Object->ClassPrivate = Class; }
	static bool IsHashed(const UObjectBase* Object);

	static void ClearDefaultObject(UClass* Class);

	// Destroys and frees an object made by StaticConstructObject_Internal.
	static void DestroyObject(UObject* Object);
};
