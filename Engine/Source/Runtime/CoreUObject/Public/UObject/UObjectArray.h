#pragma once

// The global object array: every live object has a slot. A destroyed object's slot is reused by a later
// object (lowest free slot first), so a long run holds only as many slots as it has live objects at its
// peak; iteration follows the slots and stays deterministic. Weak pointers (index + serial) never alias,
// because a reused slot never gets an earlier serial back.

#include "Containers/Array.h"
#include "Containers/Map.h"
#include "UObject/UObjectBase.h"

struct FUObjectItem
{
	UObjectBase* Object = nullptr;
	int32 Flags = 0;          // EInternalObjectFlags
	int32 SerialNumber = 0;   // 0 until a weak pointer asks for one

	FORCEINLINE bool HasAnyFlags(EInternalObjectFlags InFlags) const { return (Flags & int32(InFlags)) != 0; }
	FORCEINLINE void SetFlags(EInternalObjectFlags InFlags) { Flags |= int32(InFlags); }
	FORCEINLINE void ClearFlags(EInternalObjectFlags InFlags) { Flags &= ~int32(InFlags); }
	FORCEINLINE bool IsPendingKill() const { return HasAnyFlags(EInternalObjectFlags::PendingKill); }
	FORCEINLINE bool IsRootSet() const { return HasAnyFlags(EInternalObjectFlags::RootSet); }
};

class FUObjectArray
{
public:
	void AllocateUObjectIndex(UObjectBase* Object);
	void FreeUObjectIndex(UObjectBase* Object);

	FORCEINLINE int32 GetObjectArrayNum() const { return StoragePtr ? StoragePtr->Objects.Num() : 0; }
	FORCEINLINE int32 GetObjectArrayNumMinusAvailable() const { return NumAlive; }
	FORCEINLINE int32 ObjectToIndex(const UObjectBase* Object) const { return Object->InternalIndex; }

	FORCEINLINE FUObjectItem* IndexToObject(int32 Index)
	{
		return StoragePtr && Index >= 0 && Index < StoragePtr->Objects.Num() ? &StoragePtr->Objects[Index] : nullptr;
	}
	FORCEINLINE FUObjectItem* ObjectToObjectItem(const UObjectBase* Object)
	{
		return IndexToObject(Object->InternalIndex);
	}

	// Looks the pointer up without touching what it points to.
	bool IsLiveObject(const void* Pointer) const { return StoragePtr && StoragePtr->LiveObjects.Contains(Pointer); }

	// A serial number for weak pointers, allocated on first request.
	int32 AllocateSerialNumber(int32 Index);
	int32 GetSerialNumber(int32 Index) const { return StoragePtr && Index >= 0 && Index < StoragePtr->Objects.Num() ? StoragePtr->Objects[Index].SerialNumber : 0; }

private:
	struct FStorage
	{
		TArray<FUObjectItem> Objects;
		TMap<const void*, int32> LiveObjects;
		TArray<int32> FreeIndices; // a min-heap, so the lowest free slot is reused first
	};
	// Made on first use and never freed: objects outlive static destruction, and the array needs no
	// dynamic initialisation.
	FStorage& Storage()
	{
		if (!StoragePtr) { StoragePtr = new FStorage(); }
		return *StoragePtr;
	}

	FStorage* StoragePtr = nullptr;
	int32 NumAlive = 0;
	int32 NextSerial = 1;
};

extern COREUOBJECT_API FUObjectArray GUObjectArray;
