#pragma once

// UObjectBase: the identity every object has (class, name, outer, flags, index in the global object array).

#include "CoreTypes.h"
#include "UObject/NameTypes.h"
#include "UObject/ObjectMacros.h"

class UClass;
class UObject;
class UPackage;

class UObjectBase
{
public:
	// Takes its identity from the construction in progress (StaticConstructObject_Internal).
	UObjectBase();
	virtual ~UObjectBase();

	UObjectBase(const UObjectBase&) = delete;
	UObjectBase& operator=(const UObjectBase&) = delete;

	FORCEINLINE UClass* GetClass() const { return ClassPrivate; }
	FORCEINLINE UObject* GetOuter() const { return OuterPrivate; }
	FORCEINLINE FName GetFName() const { return NamePrivate; }
	FORCEINLINE uint32 GetUniqueID() const { return uint32(InternalIndex); }
	FORCEINLINE EObjectFlags GetFlags() const { return ObjectFlags; }

	// True when this pointer names a live object: a registry look-up, so a dangling pointer is safe to pass.
	bool IsValidLowLevel() const;
	bool IsValidLowLevelFast(bool bRecursive = true) const;

protected:
	FORCEINLINE void SetFlagsTo(EObjectFlags NewFlags) { ObjectFlags = NewFlags; }

private:
	friend class FUObjectArray;
	friend struct FObjectSystemPrivate;

	EObjectFlags ObjectFlags = RF_NoFlags;
	int32 InternalIndex = INDEX_NONE;
	UClass* ClassPrivate = nullptr;
	FName NamePrivate;
	UObject* OuterPrivate = nullptr;
};
