#pragma once

// FAssetData: what the asset registry knows about one asset without loading it.

#include "Containers/String.h"
#include "CoreTypes.h"
#include "UObject/NameTypes.h"
#include "UObject/SoftObjectPath.h"

#ifndef ASSETREGISTRY_API
#define ASSETREGISTRY_API
#endif

class UClass;
class UObject;

struct ASSETREGISTRY_API FAssetData
{
	// "/Game/Dir/Asset.Asset"
	FName ObjectPath;
	// "/Game/Dir/Asset"
	FName PackageName;
	// "/Game/Dir"
	FName PackagePath;
	// "Asset"
	FName AssetName;
	// The short name of the asset's class ("DlgDialogue").
	FName AssetClass;

	FAssetData() = default;
	FAssetData(FName InPackageName, FName InPackagePath, FName InAssetName, FName InAssetClass);
	// Describes an object in memory (its outermost package and its own name and class).
	explicit FAssetData(const UObject* InAsset);

	bool IsValid() const { return !ObjectPath.IsNone(); }
	bool IsAssetLoaded() const;
	// Loads the asset when it is not in memory.
	UObject* GetAsset() const;
	UClass* GetClass() const;
	FSoftObjectPath ToSoftObjectPath() const { return FSoftObjectPath(ObjectPath.ToString()); }
	// "Class /Game/Dir/Asset.Asset"
	FString GetFullName() const;

	bool operator==(const FAssetData& Other) const { return ObjectPath == Other.ObjectPath; }
	bool operator!=(const FAssetData& Other) const { return !(*this == Other); }
};
