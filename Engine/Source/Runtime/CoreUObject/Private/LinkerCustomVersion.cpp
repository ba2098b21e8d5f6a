/*
 * Records the custom versions each package was saved with and answers which version of a key
 * applies to an object. Get goes from the object to its outermost package and that package's
 * table, and falls back on the current versions for objects that were not loaded. Lookups also
 * drop entries whose package is gone.
 */
#include "UObject/LinkerCustomVersion.h"

#include "Containers/Map.h"
#include "UObject/Object.h"
#include "UObject/ObjectMacros.h"
#include "UObject/Package.h"
#include "UObject/WeakObjectPtr.h"

namespace
{
	struct FPackageVersions
	{
		// Guards against a destroyed package whose address a new package reuses.
		TWeakObjectPtr<UPackage> Package;
		FCustomVersionContainer Versions;
	};

	// Never destroyed: objects may outlive static destruction.
	TMap<const UPackage*, FPackageVersions>& PackageVersions()
	{
		static TMap<const UPackage*, FPackageVersions>* Map = new TMap<const UPackage*, FPackageVersions>();
		return *Map;
	}
}

void FLinkerCustomVersion::SetPackageVersions(UPackage* Package, const FCustomVersionContainer& Versions)
{
	if (!Package) { return; }
	FPackageVersions& Entry = PackageVersions().FindOrAdd(Package);
	Entry.Package = Package;
	Entry.Versions = Versions;
}

// The result points into the map, so use it before an entry is added or removed.
const FCustomVersionContainer* FLinkerCustomVersion::FindPackageVersions(const UPackage* Package)
{
	if (!Package) { return nullptr; }
	TMap<const UPackage*, FPackageVersions>& Map = PackageVersions();
	FPackageVersions* Entry = Map.Find(Package);
	if (!Entry) { return nullptr; }
	// Passing true lets a package that is pending kill but not yet destroyed keep its table.
	if (Entry->Package.Get(true) != Package)
	{
		Map.Remove(Package);
		return nullptr;
	}
	return &Entry->Versions;
}

void FLinkerCustomVersion::ClearPackageVersions(const UPackage* Package)
{
	PackageVersions().Remove(Package);
}

int32 FLinkerCustomVersion::Get(const UObject* Object, const FGuid& CustomVersionKey)
{
	if (!Object) { return -1; }
	const FCustomVersionContainer* Loaded = FindPackageVersions(Object->GetOutermost());
	if (Loaded)
	{
		const FCustomVersion* Version = Loaded->GetVersion(CustomVersionKey);
		// A table without the key gives -1 rather than the current version, because the data was
		// saved before that key was in use.
		return Version ? Version->Version : -1;
	}
	// Marked as loaded but its package has no table: the data predates every custom version.
	if (Object->HasAnyFlags(RF_NeedLoad | RF_WasLoaded)) { return -1; }
	const TOptional<FCustomVersion> Current = FCurrentCustomVersions::Get(CustomVersionKey);
	return Current.IsSet() ? Current->Version : -1;
}
