/*
 * Keeps track of every UObject from construction to destruction. The base constructor takes its
 * identity from the current FObjectInitializer, claims a slot in GUObjectArray and, if named,
 * enters the hash tables; the destructor undoes both. The tables answer lookups by outer and name,
 * by name alone and by outer alone, and must change together. HashedAs remembers under which key
 * an object was entered.
 */
#include "UObject/UObjectBase.h"

#include <algorithm>
#include <functional>

#include "Misc/AssertionMacros.h"
#include "ObjectSystemPrivate.h"
#include "UObject/Class.h"
#include "UObject/UObjectArray.h"
#include "UObject/UObjectGlobals.h"

FUObjectArray GUObjectArray;

namespace
{
	struct FObjectHashTables
	{
		TMap<FObjectNameKey, UObjectBase*> ByOuterAndName;
		// Sets, not arrays: removing one of many objects that share a name or an outer stays cheap.
		TMap<FName, TSet<UObjectBase*>> ByName;
		TMap<const UObjectBase*, TSet<UObjectBase*>> ByOuter;
		TMap<const UObjectBase*, FObjectNameKey> HashedAs;
	};

	// Never freed, like the object array: objects may be destroyed after static destruction began.
	FObjectHashTables& GetHashTables()
	{
		static FObjectHashTables* Tables = new FObjectHashTables();
		return *Tables;
	}
}

void FUObjectArray::AllocateUObjectIndex(UObjectBase* Object)
{
	FStorage& Store = Storage();
	int32 Index = Store.Objects.Num();
	if (Store.FreeIndices.Num() > 0)
	{
		// The free list is a min-heap, so the lowest free slot is reused first: with 7, 3 and 5
		// free, the next object gets 3. This keeps the array compact. pop_heap just moves the
		// smallest entry to the end, where Pop takes it.
		std::pop_heap(Store.FreeIndices.GetData(), Store.FreeIndices.GetData() + Store.FreeIndices.Num(), std::greater<int32>());
		Index = Store.FreeIndices.Pop();
	}
	else
	{
		Store.Objects.AddDefaulted();
	}
	FUObjectItem& Item = Store.Objects[Index];
	Item.Object = Object;
	Object->InternalIndex = Index;
	Store.LiveObjects.Add(Object, Index);
	++NumAlive;
}

void FUObjectArray::FreeUObjectIndex(UObjectBase* Object)
{
	FStorage& Store = Storage();
	const int32 Index = Object->InternalIndex;
	if (Index < 0 || Index >= Store.Objects.Num()) { return; }
	// Replacing the whole item also drops the flags and serial number of the old occupant, so that
	// they do not pass to the next object in this slot.
	Store.Objects[Index] = FUObjectItem();
	Store.LiveObjects.Remove(Object);
	Store.FreeIndices.Add(Index);
	std::push_heap(Store.FreeIndices.GetData(), Store.FreeIndices.GetData() + Store.FreeIndices.Num(), std::greater<int32>());
	--NumAlive;
}

int32 FUObjectArray::AllocateSerialNumber(int32 Index)
{
	FStorage& Store = Storage();
	check(Index >= 0 && Index < Store.Objects.Num());
	FUObjectItem& Item = Store.Objects[Index];
	// Zero means that no number was given yet. Numbers are handed out on first request and stay
	// the same while the object holds the slot.
	if (Item.SerialNumber == 0) { Item.SerialNumber = NextSerial++; }
	return Item.SerialNumber;
}

UObjectBase::UObjectBase()
{
	FObjectInitializer* Init = FObjectInitializer::GetTop();
	// Ties construction to the initializer pushed for exactly this memory. An object created any
	// other way has no matching initializer and stops here.
	checkf(Init && static_cast<UObjectBase*>(Init->GetObj()) == this, TEXT("objects are made with NewObject"));
	ObjectFlags = Init->GetFlags();
	ClassPrivate = Init->GetClass();
	OuterPrivate = Init->GetOuter();
	NamePrivate = Init->GetName();
	GUObjectArray.AllocateUObjectIndex(this);
	// A class built by GetPrivateStaticClassBody has no name yet at this point and is hashed later
	// by SetIdentity.
	if (!NamePrivate.IsNone())
	{
		FObjectSystemPrivate::HashObject(this);
	}
}

UObjectBase::~UObjectBase()
{
	FObjectSystemPrivate::UnhashObject(this);
	GUObjectArray.FreeUObjectIndex(this);
}

bool UObjectBase::IsValidLowLevel() const
{
	return GUObjectArray.IsLiveObject(this) && ClassPrivate != nullptr;
}

bool UObjectBase::IsValidLowLevelFast(bool bRecursive) const
{
	// The registry answers first, so a freed pointer is never read.
	if (!GUObjectArray.IsLiveObject(this)) { return false; }
	if (ClassPrivate == nullptr) { return false; }
	return !bRecursive || GUObjectArray.IsLiveObject(ClassPrivate);
}

// The object must not be hashed already: HashedAs holds one key per object, so the entries under
// the old key could no longer be removed.
void FObjectSystemPrivate::HashObject(UObjectBase* Object)
{
	FObjectHashTables& Tables = GetHashTables();
	const FObjectNameKey Key{Object->OuterPrivate, Object->NamePrivate};
	Tables.ByOuterAndName.Add(Key, Object);
	Tables.ByName.FindOrAdd(Key.Name).Add(Object);
	Tables.ByOuter.FindOrAdd(Key.Outer).Add(Object);
	Tables.HashedAs.Add(Object, Key);
}

void FObjectSystemPrivate::UnhashObject(UObjectBase* Object)
{
	FObjectHashTables& Tables = GetHashTables();
	const FObjectNameKey* Found = Tables.HashedAs.Find(Object);
	if (!Found) { return; }
	// Copied, because Found points into the map entry that the next line removes.
	const FObjectNameKey Key = *Found;
	Tables.HashedAs.Remove(Object);
	// A later object may have been entered under the same outer and name and replaced this one;
	// its entry has to stay.
	if (UObjectBase** Current = Tables.ByOuterAndName.Find(Key); Current && *Current == Object)
	{
		Tables.ByOuterAndName.Remove(Key);
	}
	if (TSet<UObjectBase*>* Named = Tables.ByName.Find(Key.Name))
	{
		Named->Remove(Object);
		// Empty sets are removed, so the finders return null when there is nothing to list.
		if (Named->Num() == 0) { Tables.ByName.Remove(Key.Name); }
	}
	if (TSet<UObjectBase*>* Children = Tables.ByOuter.Find(Key.Outer))
	{
		Children->Remove(Object);
		if (Children->Num() == 0) { Tables.ByOuter.Remove(Key.Outer); }
	}
}

bool FObjectSystemPrivate::IsHashed(const UObjectBase* Object)
{
	return GetHashTables().HashedAs.Contains(Object);
}

UObjectBase* FObjectSystemPrivate::FindByOuterAndName(const UObjectBase* Outer, FName Name)
{
	UObjectBase* const* Found = GetHashTables().ByOuterAndName.Find(FObjectNameKey{Outer, Name});
	return Found ? *Found : nullptr;
}

const TSet<UObjectBase*>* FObjectSystemPrivate::FindByName(FName Name)
{
	return GetHashTables().ByName.Find(Name);
}

// A null Outer lists the objects that have none, such as top-level packages. The result points
// into the table, so copy it before doing anything that hashes or unhashes objects.
const TSet<UObjectBase*>* FObjectSystemPrivate::FindChildren(const UObjectBase* Outer)
{
	return GetHashTables().ByOuter.Find(Outer);
}

void FObjectSystemPrivate::SetIdentity(UObjectBase* Object, UClass* Class, UObject* Outer, FName Name)
{
	// Must precede HashObject, which would overwrite the remembered key.
	UnhashObject(Object);
	Object->ClassPrivate = Class;
	Object->OuterPrivate = Outer;
	Object->NamePrivate = Name;
	if (!Name.IsNone()) { HashObject(Object); }
}
