/*
 * Describes an asset by names alone, so it can be listed without being loaded. The names come
 * either from the caller or from a live object, and the object path built from them is what later
 * finds or loads the asset. The class is kept as a short name and looked up on demand.
 */
#include "AssetRegistry/AssetData.h"

#include "AssetRegistryPrivate.h"
#include "Misc/PackageName.h"
#include "UObject/Class.h"
#include "UObject/Object.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

// Package "/Game/Maps/Town" with asset "Town" gives the object path "/Game/Maps/Town.Town".
FAssetData::FAssetData(FName InPackageName, FName InPackagePath, FName InAssetName, FName InAssetClass)
	: ObjectPath(*(InPackageName.ToString() + TEXT(".") + InAssetName.ToString()))
	, PackageName(InPackageName)
	, PackagePath(InPackagePath)
	, AssetName(InAssetName)
	, AssetClass(InAssetClass)
{
}

FAssetData::FAssetData(const UObject* InAsset)
{
	if (!InAsset) { return; }
	const UPackage* Package = InAsset->GetOutermost();
	// A package is not an asset itself, so like null it leaves the fields at their defaults.
	if (!Package || static_cast<const UObject*>(Package) == InAsset) { return; }
	const FString PackageText = Package->GetName();
	PackageName = Package->GetFName();
	PackagePath = FName(*FPackageName::GetLongPackagePath(PackageText));
	AssetName = InAsset->GetFName();
	AssetClass = InAsset->GetClass()->GetFName();
	ObjectPath = FName(*InAsset->GetPathName());
}

bool FAssetData::IsAssetLoaded() const
{
	// This only searches objects in memory, whereas GetAsset may load from disk.
	return IsValid() && StaticFindObject(nullptr, nullptr, *ObjectPath.ToString()) != nullptr;
}

UObject* FAssetData::GetAsset() const
{
	return IsValid() ? StaticLoadObject(nullptr, nullptr, *ObjectPath.ToString()) : nullptr;
}

UClass* FAssetData::GetClass() const
{
	return AssetRegistryPrivate::FindClassByShortName(AssetClass);
}

UClass* AssetRegistryPrivate::FindClassByShortName(FName ClassName)
{
	// The result is null when no class of that name is in memory.
	if (ClassName.IsNone()) { return nullptr; }
	return static_cast<UClass*>(StaticFindObject(UClass::StaticClass(), ANY_PACKAGE, *ClassName.ToString()));
}

FString FAssetData::GetFullName() const
{
	return AssetClass.ToString() + TEXT(" ") + ObjectPath.ToString();
}
