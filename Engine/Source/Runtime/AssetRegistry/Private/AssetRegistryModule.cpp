/*
 * Starting the module mounts plug-in content, then hooks LoadAsset into object loading; shutting
 * it down clears that hook and unmounts nothing.
 */
#include "AssetRegistry/AssetRegistryModule.h"

#include "AssetRegistryPrivate.h"
#include "Modules/ModuleManager.h"
#include "UObject/UObjectGlobals.h"

void FAssetRegistryModule::StartupModule()
{
	AssetRegistryPrivate::MountPluginContent();
	SetLoadObjectHook(&AssetRegistryPrivate::LoadAsset);
}

void FAssetRegistryModule::ShutdownModule()
{
	SetLoadObjectHook(nullptr);
}

IMPLEMENT_MODULE_WITH_DEPENDENCIES(FAssetRegistryModule, AssetRegistry, TEXT("CoreUObject"), TEXT("Projects"))
