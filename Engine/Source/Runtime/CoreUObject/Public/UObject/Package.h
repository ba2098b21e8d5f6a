/*
 * Adds a dirty flag to UObject: it starts clear, MarkPackageDirty sets it and always returns true,
 * and SetDirtyFlag writes it either way.
 */
#pragma once

// UPackage: the outermost object of a path ("/Script/CoreUObject", "/Game/Maps/Intro").

#include "UObject/Object.h"

class COREUOBJECT_API UPackage : public UObject
{
	DECLARE_CLASS(UPackage, UObject, CLASS_Native | CLASS_Intrinsic, "/Script/CoreUObject")
public:
	UPackage() = default;
	using UObject::UObject;

	FORCEINLINE void SetDirtyFlag(bool bIsDirty) { bDirty = bIsDirty; }
	FORCEINLINE bool IsDirty() const { return bDirty; }
	bool MarkPackageDirty() { bDirty = true; return true; }

private:
	bool bDirty = false;
};
