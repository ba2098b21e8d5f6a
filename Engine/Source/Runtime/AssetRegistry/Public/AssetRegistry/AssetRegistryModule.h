#pragma once

// FAssetRegistryModule: the AssetRegistry module. Starting it mounts the content plug-ins and makes
// StaticLoadObject reach assets of the registered kinds.

#include "AssetRegistry/IAssetRegistry.h"
#include "Modules/ModuleInterface.h"

class FAssetRegistryModule : public IModuleInterface
{
public:
	virtual void StartupModule() override;
	virtual void ShutdownModule() override;

	IAssetRegistry& Get() const { return IAssetRegistry::GetChecked(); }

	static void AssetCreated(UObject* NewAsset) { IAssetRegistry::GetChecked().AssetCreated(NewAsset); }
	static void AssetDeleted(UObject* DeletedAsset) { IAssetRegistry::GetChecked().AssetDeleted(DeletedAsset); }
	static void AssetRenamed(const UObject* RenamedAsset, const FString& OldObjectPath) { IAssetRegistry::GetChecked().AssetRenamed(RenamedAsset, OldObjectPath); }
};
