#pragma once

// The custom versions an object's data was written with. A package loader records the version table
// of each package it loads; objects of a package without one were made in memory and so are at the
// latest registered versions.

#include "CoreTypes.h"
#include "Misc/Guid.h"
#include "Serialization/CustomVersion.h"

class UObject;
class UPackage;

struct COREUOBJECT_API FLinkerCustomVersion
{
	// The object's version of the key (what UObject::GetLinkerCustomVersion answers): for an object in
	// a loaded package, the package's value, or -1 when its table lacks the key; for an object made in
	// memory, the latest registered value, or -1 when nothing registered the key.
	static int32 Get(const UObject* Object, const FGuid& CustomVersionKey);

	// Marks the package as loaded with these versions; call before its objects are serialised.
	static void SetPackageVersions(UPackage* Package, const FCustomVersionContainer& Versions);
	// The table recorded for the package, or null when it was not loaded (or has been destroyed).
	static const FCustomVersionContainer* FindPackageVersions(const UPackage* Package);
	// Forgets the package's table, e.g. once it has been saved at the latest versions.
	static void ClearPackageVersions(const UPackage* Package);
};
