#pragma once

// IAssetRegistry: the list of assets under the mounted content roots, found by scanning for files of
// the registered asset kinds, with events when assets appear, disappear or are renamed.

#include "AssetRegistry/AssetData.h"
#include "Containers/Array.h"
#include "Containers/String.h"
#include "Delegates/DelegateCombinations.h"

class IAssetRegistry
{
public:
	virtual ~IAssetRegistry() = default;

	static ASSETREGISTRY_API IAssetRegistry* Get();
	static ASSETREGISTRY_API IAssetRegistry& GetChecked();

	// Package paths ("/Game/Dialogues"); bRecursive includes the folders below.
	virtual bool GetAssetsByPath(FName PackagePath, TArray<FAssetData>& OutAssetData, bool bRecursive = false, bool bIncludeOnlyOnDiskAssets = false) const = 0;
	virtual bool GetAssetsByPackageName(FName PackageName, TArray<FAssetData>& OutAssetData, bool bIncludeOnlyOnDiskAssets = false) const = 0;
	// ClassName is the short class name; bSearchSubClasses adds assets of classes derived from it.
	virtual bool GetAssetsByClass(FName ClassName, TArray<FAssetData>& OutAssetData, bool bSearchSubClasses = false) const = 0;
	// An invalid FAssetData when none has that path.
	virtual FAssetData GetAssetByObjectPath(const FName ObjectPath, bool bIncludeOnlyOnDiskAssets = false) const = 0;
	virtual bool GetAllAssets(TArray<FAssetData>& OutAssetData, bool bIncludeOnlyOnDiskAssets = false) const = 0;

	// Scans every mounted root ("/Game" and each enabled content plug-in). Always synchronous here.
	virtual void SearchAllAssets(bool bSynchronousSearch) = 0;
	// Scans package paths ("/Game/Dialogues"); a path scanned before is scanned again only when forced.
	// A rescan drops (and reports) assets whose files are gone.
	virtual void ScanPathsSynchronous(const TArray<FString>& InPaths, bool bForceRescan = false) = 0;
	virtual void ScanFilesSynchronous(const TArray<FString>& InFilePaths, bool bForceRescan = false) = 0;
	virtual bool IsLoadingAssets() const = 0;

	// Calls for assets created, deleted or renamed in memory.
	virtual void AssetCreated(UObject* NewAsset) = 0;
	virtual void AssetDeleted(UObject* DeletedAsset) = 0;
	virtual void AssetRenamed(const UObject* RenamedAsset, const FString& OldObjectPath) = 0;

	DECLARE_EVENT_OneParam(IAssetRegistry, FAssetAddedEvent, const FAssetData&);
	DECLARE_EVENT_OneParam(IAssetRegistry, FAssetRemovedEvent, const FAssetData&);
	// The asset under its new name, and its old object path.
	DECLARE_EVENT_TwoParams(IAssetRegistry, FAssetRenamedEvent, const FAssetData&, const FString&);
	DECLARE_EVENT_OneParam(IAssetRegistry, FInMemoryAssetCreatedEvent, UObject*);
	DECLARE_EVENT_OneParam(IAssetRegistry, FInMemoryAssetDeletedEvent, UObject*);
	DECLARE_EVENT(IAssetRegistry, FFilesLoadedEvent);

	virtual FAssetAddedEvent& OnAssetAdded() = 0;
	virtual FAssetRemovedEvent& OnAssetRemoved() = 0;
	virtual FAssetRenamedEvent& OnAssetRenamed() = 0;
	virtual FInMemoryAssetCreatedEvent& OnInMemoryAssetCreated() = 0;
	virtual FInMemoryAssetDeletedEvent& OnInMemoryAssetDeleted() = 0;
	virtual FFilesLoadedEvent& OnFilesLoaded() = 0;
};
