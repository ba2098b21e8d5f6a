/*
 * Keeps an index of assets by object path and answers queries from it without loading anything.
 * Folder scans feed it from disk, and notices of created, deleted or renamed objects feed it from
 * memory; events tell listeners what changed. A full search mounts plug-in content first, because
 * the roots it then scans come from the mount points. Loading an asset uses the same index to find
 * the file, then passes it to the loader registered for its extension.
 */
#include "AssetRegistry/IAssetRegistry.h"

#include "AssetRegistry/AssetKindRegistry.h"
#include "AssetRegistryPrivate.h"
#include "Containers/Map.h"
#include "Containers/Set.h"
#include "HAL/FileManager.h"
#include "Interfaces/IPluginManager.h"
#include "Logging/LogMacros.h"
#include "Misc/PackageName.h"
#include "Misc/Paths.h"
#include "UObject/Class.h"
#include "UObject/Object.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

DEFINE_LOG_CATEGORY_STATIC(LogAssetRegistry, Log, All);

namespace
{
	struct FAssetEntry
	{
		FAssetData Data;
		// Empty for assets known only in memory.
		FString Filename;
	};

	// True only for names strictly below Path: "/Game/Maps" covers "/Game/Maps/Town" but neither
	// itself nor "/Game/MapsOld". The length test comes first so that the index of the slash is in
	// range.
	bool IsUnderPath(const FString& PackageName, const FString& Path)
	{
		return PackageName.Len() > Path.Len() && PackageName.StartsWith(Path, ESearchCase::IgnoreCase) && PackageName[Path.Len()] == TEXT('/');
	}

	class FAssetRegistryImpl final : public IAssetRegistry
	{
	public:
		virtual bool GetAssetsByPath(FName PackagePath, TArray<FAssetData>& OutAssetData, bool bRecursive, bool bIncludeOnlyOnDiskAssets) const override
		{
			// Stored package paths carry no trailing slash, so "/Game/" must become "/Game" to
			// compare equal.
			const FString Path = WithoutTrailingSlash(PackagePath.ToString());
			const FName PathName(*Path);
			for (const auto& Pair : Assets)
			{
				if (bIncludeOnlyOnDiskAssets && Pair.Value.Filename.IsEmpty()) { continue; }
				const FAssetData& Data = Pair.Value.Data;
				if (Data.PackagePath == PathName || (bRecursive && IsUnderPath(Data.PackagePath.ToString(), Path)))
				{
					// Results are appended; what the caller already had in the array stays.
					OutAssetData.Add(Data);
				}
			}
			return true;
		}

		virtual bool GetAssetsByPackageName(FName PackageName, TArray<FAssetData>& OutAssetData, bool bIncludeOnlyOnDiskAssets) const override
		{
			for (const auto& Pair : Assets)
			{
				if (bIncludeOnlyOnDiskAssets && Pair.Value.Filename.IsEmpty()) { continue; }
				if (Pair.Value.Data.PackageName == PackageName) { OutAssetData.Add(Pair.Value.Data); }
			}
			return true;
		}

		virtual bool GetAssetsByClass(FName ClassName, TArray<FAssetData>& OutAssetData, bool bSearchSubClasses) const override
		{
			// If the base class is not in memory this is null, and only assets with exactly that
			// class name match.
			UClass* BaseClass = bSearchSubClasses ? AssetRegistryPrivate::FindClassByShortName(ClassName) : nullptr;
			// Remembers the verdict for each class name, misses included, so many assets of one
			// class cost a single class lookup.
			TMap<FName, bool> Derived;
			for (const auto& Pair : Assets)
			{
				const FAssetData& Data = Pair.Value.Data;
				bool bMatch = Data.AssetClass == ClassName;
				if (!bMatch && BaseClass)
				{
					if (const bool* Known = Derived.Find(Data.AssetClass)) { bMatch = *Known; }
					else
					{
						UClass* AssetClass = Data.GetClass();
						bMatch = AssetClass && AssetClass->IsChildOf(BaseClass);
						Derived.Add(Data.AssetClass, bMatch);
					}
				}
				if (bMatch) { OutAssetData.Add(Data); }
			}
			return true;
		}

		virtual FAssetData GetAssetByObjectPath(const FName ObjectPath, bool bIncludeOnlyOnDiskAssets) const override
		{
			const FAssetEntry* Entry = Assets.Find(ObjectPath);
			// An unknown path, or a memory-only asset when disk assets are wanted, gives a default
			// FAssetData.
			if (!Entry || (bIncludeOnlyOnDiskAssets && Entry->Filename.IsEmpty())) { return FAssetData(); }
			return Entry->Data;
		}

		virtual bool GetAllAssets(TArray<FAssetData>& OutAssetData, bool bIncludeOnlyOnDiskAssets) const override
		{
			for (const auto& Pair : Assets)
			{
				if (!bIncludeOnlyOnDiskAssets || !Pair.Value.Filename.IsEmpty()) { OutAssetData.Add(Pair.Value.Data); }
			}
			return true;
		}

		virtual void SearchAllAssets(bool bSynchronousSearch) override
		{
			(void)bSynchronousSearch;
			// The flag is ignored: the whole search has finished when this returns. Mounting has
			// to precede the root query, or plug-in roots would not be scanned.
			AssetRegistryPrivate::MountPluginContent();
			TArray<FString> Roots;
			FPackageName::QueryRootContentPaths(Roots);
			for (FString& Root : Roots) { Root = WithoutTrailingSlash(Root); }
			ScanPathsSynchronous(Roots, true);
			FilesLoadedEvent.Broadcast();
		}

		virtual void ScanPathsSynchronous(const TArray<FString>& InPaths, bool bForceRescan) override
		{
			for (const FString& InPath : InPaths)
			{
				const FString Path = WithoutTrailingSlash(InPath);
				FString Folder;
				if (!PackagePathToFolder(Path, Folder)) { continue; }
				// Paths are remembered exactly as scanned, so an earlier scan of "/Game" does not
				// stop a first scan of "/Game/Maps".
				if (!bForceRescan && ScannedPaths.Contains(Path)) { continue; }
				// Marked only after the path was resolved, so a refused path can be tried again
				// once its root is mounted.
				ScannedPaths.Add(Path);
				ScanFolder(Path, Folder);
			}
		}

		virtual void ScanFilesSynchronous(const TArray<FString>& InFilePaths, bool bForceRescan) override
		{
			for (const FString& Filename : InFilePaths)
			{
				FAssetData Data;
				if (!IFileManager::Get().FileExists(*Filename)) { continue; }
				if (!DescribeFile(Filename, Data)) { continue; }
				// Without a forced rescan a known asset keeps its entry. Unlike a folder scan,
				// this removes nothing.
				if (bForceRescan || !Assets.Contains(Data.ObjectPath)) { AddAsset(Data, Filename); }
			}
		}

		// Scans run to completion inside the call that starts them, so none is ever pending.
		virtual bool IsLoadingAssets() const override { return false; }

		virtual void AssetCreated(UObject* NewAsset) override
		{
			const FAssetData Data(NewAsset);
			if (!Data.IsValid()) { return; }
			// Listeners of this event run before the index is updated, so a query made from one
			// does not yet find a new asset.
			InMemoryAssetCreatedEvent.Broadcast(NewAsset);
			// The empty file name marks a memory-only asset, but AddAsset keeps a file name
			// recorded earlier.
			AddAsset(Data, FString());
		}

		virtual void AssetDeleted(UObject* DeletedAsset) override
		{
			const FAssetData Data(DeletedAsset);
			if (!Data.IsValid()) { return; }
			InMemoryAssetDeletedEvent.Broadcast(DeletedAsset);
			// The removal event fires only if the asset was indexed, while the in-memory event
			// above fires either way.
			if (Assets.Remove(Data.ObjectPath) > 0) { AssetRemovedEvent.Broadcast(Data); }
		}

		virtual void AssetRenamed(const UObject* RenamedAsset, const FString& OldObjectPath) override
		{
			const FAssetData Data(RenamedAsset);
			if (!Data.IsValid()) { return; }
			FString Filename;
			if (const FAssetEntry* Old = Assets.Find(FName(*OldObjectPath)))
			{
				// The file name is copied before the removal, since Old points into the map entry
				// being removed. The renamed asset thus still counts as being on disk.
				Filename = Old->Filename;
				Assets.Remove(FName(*OldObjectPath));
			}
			Assets.Add(Data.ObjectPath, FAssetEntry{Data, Filename});
			AssetRenamedEvent.Broadcast(Data, OldObjectPath);
		}

		virtual FAssetAddedEvent& OnAssetAdded() override { return AssetAddedEvent; }
		virtual FAssetRemovedEvent& OnAssetRemoved() override { return AssetRemovedEvent; }
		virtual FAssetRenamedEvent& OnAssetRenamed() override { return AssetRenamedEvent; }
		virtual FInMemoryAssetCreatedEvent& OnInMemoryAssetCreated() override { return InMemoryAssetCreatedEvent; }
		virtual FInMemoryAssetDeletedEvent& OnInMemoryAssetDeleted() override { return InMemoryAssetDeletedEvent; }
		virtual FFilesLoadedEvent& OnFilesLoaded() override { return FilesLoadedEvent; }

		// The file a known asset was found in, or empty.
		FString FindFilename(const FString& ObjectPath) const
		{
			const FAssetEntry* Entry = Assets.Find(FName(*ObjectPath));
			return Entry ? Entry->Filename : FString();
		}

	private:
		static FString WithoutTrailingSlash(FString Path)
		{
			// Stops at one character so that "/" stays as it is; "/Game//" becomes "/Game".
			while (Path.Len() > 1 && Path.EndsWith(TEXT("/"))) { Path.LeftChopInline(1); }
			return Path;
		}

		// A mounted root ("/Game") or a valid package path below one; anything else is refused.
		static bool PackagePathToFolder(const FString& Path, FString& OutFolder)
		{
			const FString Root = Path + TEXT("/");
			if (FPackageName::MountPointExists(Root))
			{
				// A bare root is not a package name, so a dummy leaf is converted and cut off
				// again: "/Game/X" maps to X in the content folder, and GetPath leaves the folder.
				FPackageName::TryConvertLongPackageNameToFilename(Root + TEXT("X"), OutFolder);
				OutFolder = FPaths::GetPath(OutFolder);
				return true;
			}
			FText Reason;
			if (!FPackageName::IsValidLongPackageName(Path, false, &Reason) || !FPackageName::TryConvertLongPackageNameToFilename(Path, OutFolder))
			{
				UE_LOG(LogAssetRegistry, Warning, TEXT("Scan of '%s' refused: %s"), *Path, *Reason.ToString());
				return false;
			}
			return true;
		}

		static bool DescribeFile(const FString& Filename, FAssetData& OutData)
		{
			// The description comes from the file's name and location alone; its contents are not
			// read. A file in package "/Game/Talk/Intro" gets path "/Game/Talk", asset name
			// "Intro" and object path "/Game/Talk/Intro.Intro".
			const FAssetKind* Kind = FAssetKindRegistry::FindForFilename(Filename);
			if (!Kind) { return false; }
			FString PackageName;
			FString Reason;
			if (!FPackageName::TryConvertFilenameToLongPackageName(Filename, PackageName, &Reason))
			{
				UE_LOG(LogAssetRegistry, Warning, TEXT("Asset file '%s' skipped: %s"), *Filename, *Reason);
				return false;
			}
			// A kind registered without a class gives assets whose class name is None.
			const FName ClassName = Kind->AssetClass ? Kind->AssetClass->GetFName() : NAME_None;
			OutData = FAssetData(FName(*PackageName), FName(*FPackageName::GetLongPackagePath(PackageName)), FName(*FPackageName::GetLongPackageAssetName(PackageName)), ClassName);
			return true;
		}

		void ScanFolder(const FString& Path, const FString& Folder)
		{
			// Holds the object paths found in this pass. It catches two files that differ only in
			// extension and so name the same asset, where the first one found wins, and it tells
			// the cleanup below what still exists.
			TSet<FName> Seen;
			// If the folder is gone Seen stays empty, and the cleanup drops every file-backed
			// asset below Path.
			if (IFileManager::Get().DirectoryExists(*Folder))
			{
				TArray<FString> Files;
				IFileManager::Get().FindFilesRecursive(Files, *Folder, TEXT("*"), true, false);
				for (const FString& Filename : Files)
				{
					FAssetData Data;
					if (!DescribeFile(Filename, Data)) { continue; }
					if (Seen.Contains(Data.ObjectPath))
					{
						UE_LOG(LogAssetRegistry, Warning, TEXT("Asset file '%s' skipped: another file already holds '%s'"), *Filename, *Data.ObjectPath.ToString());
						continue;
					}
					Seen.Add(Data.ObjectPath);
					AddAsset(Data, Filename);
				}
			}

			// Files that are gone take their assets with them.
			TArray<FAssetData> Removed;
			for (const auto& Pair : Assets)
			{
				// Assets known only in memory have no file to lose, so they are kept. The path
				// test limits the cleanup to the part of the tree just scanned.
				if (!Pair.Value.Filename.IsEmpty() && !Seen.Contains(Pair.Key) && IsUnderPath(Pair.Value.Data.PackageName.ToString(), Path))
				{
					// Collected first, because the map must not change while it is being iterated.
					Removed.Add(Pair.Value.Data);
				}
			}
			for (const FAssetData& Data : Removed)
			{
				// Removed before the broadcast, so listeners already see the index without it.
				Assets.Remove(Data.ObjectPath);
				AssetRemovedEvent.Broadcast(Data);
			}
		}

		void AddAsset(const FAssetData& Data, const FString& Filename)
		{
			// A known asset is refreshed in place without an added event, so repeated scans do not
			// announce it again.
			if (FAssetEntry* Existing = Assets.Find(Data.ObjectPath))
			{
				Existing->Data = Data;
				if (!Filename.IsEmpty()) { Existing->Filename = Filename; }
				return;
			}
			Assets.Add(Data.ObjectPath, FAssetEntry{Data, Filename});
			AssetAddedEvent.Broadcast(Data);
		}

		// Each key equals the ObjectPath in its entry's Data; a rename therefore has to replace
		// the entry, not edit it.
		TMap<FName, FAssetEntry> Assets;
		TSet<FString> ScannedPaths;
		FAssetAddedEvent AssetAddedEvent;
		FAssetRemovedEvent AssetRemovedEvent;
		FAssetRenamedEvent AssetRenamedEvent;
		FInMemoryAssetCreatedEvent InMemoryAssetCreatedEvent;
		FInMemoryAssetDeletedEvent InMemoryAssetDeletedEvent;
		FFilesLoadedEvent FilesLoadedEvent;
	};

	FAssetRegistryImpl& GetImpl()
	{
		// Built on the first call and shared from then on, so both accessors below return the same
		// registry.
		static FAssetRegistryImpl Registry;
		return Registry;
	}

	// The mount points added by MountPluginContent, kept so that the next call can undo exactly
	// those.
	TArray<TPair<FString, FString>>& PluginMounts()
	{
		static TArray<TPair<FString, FString>> Mounts;
		return Mounts;
	}
}

IAssetRegistry* IAssetRegistry::Get()
{
	return &GetImpl();
}

IAssetRegistry& IAssetRegistry::GetChecked()
{
	return GetImpl();
}

void AssetRegistryPrivate::MountPluginContent()
{
	// Old mounts go first, so a plug-in disabled since the last call loses its root and the others
	// are not registered twice.
	for (const TPair<FString, FString>& Mount : PluginMounts()) { FPackageName::UnRegisterMountPoint(Mount.Key, Mount.Value); }
	PluginMounts().Reset();
	for (const TSharedRef<IPlugin>& Plugin : IPluginManager::Get().GetEnabledPluginsWithContent())
	{
		const FString Root = Plugin->GetMountedAssetPath();
		const FString Content = Plugin->GetContentDir() + TEXT("/");
		// "/Game" and "/Engine" are never taken over by a plug-in.
		if (Root == TEXT("/Game/") || Root == TEXT("/Engine/") || Root == TEXT("/Script/"))
		{
			UE_LOG(LogAssetRegistry, Warning, TEXT("Plug-in '%s' not mounted: its name is a reserved root"), *Plugin->GetName());
			continue;
		}
		FPackageName::RegisterMountPoint(Root, Content);
		PluginMounts().Add(TPair<FString, FString>(Root, Content));
	}
}

// Finds or loads the object at Path, returning null on failure. Class only narrows the search for
// a secondary object; the main asset is returned without being compared with it.
UObject* AssetRegistryPrivate::LoadAsset(UClass* Class, const FString& Path)
{
	// Paths under "/Script/" name native code packages, which have no asset file to load.
	if (Path.IsEmpty() || Path[0] != TEXT('/') || Path.StartsWith(TEXT("/Script/"))) { return nullptr; }
	FText Reason;
	if (!FPackageName::IsValidObjectPath(Path, &Reason))
	{
		UE_LOG(LogAssetRegistry, Warning, TEXT("Asset path '%s' refused: %s"), *Path, *Reason.ToString());
		return nullptr;
	}
	const FString PackageName = FPackageName::ObjectPathToPackageName(Path);
	// A text-backed package holds one main asset, named after the package; the loader may put more
	// objects beside it (a script class "X_C" next to "X"), which are found once it has run.
	const FString AssetName = FPackageName::GetLongPackageAssetName(PackageName);
	// "/Game/Talk/Intro" and "/Game/Talk/Intro.Intro" both mean the main asset, while
	// "/Game/Talk/Intro.Intro_C" does not. The added 1 skips the dot.
	const bool bMainAsset = Path.Len() == PackageName.Len() || Path.Mid(PackageName.Len() + 1) == AssetName;

	const FString ObjectPath = PackageName + TEXT(".") + AssetName;
	FString Filename = GetImpl().FindFilename(ObjectPath);
	// Falling back to the disk lets an asset load before any scan has indexed it.
	if (Filename.IsEmpty() && !FPackageName::DoesPackageExist(PackageName, nullptr, &Filename)) { return nullptr; }
	const FAssetKind* Kind = FAssetKindRegistry::FindForFilename(Filename);
	if (!Kind) { return nullptr; }
	// Copied because Kind points into the registry's array, which could change if the loader
	// registers or removes a kind.
	const FAssetKindLoader Loader = Kind->Loader;

	UPackage* Package = CreatePackage(*PackageName);
	if (!Package) { return nullptr; }
	// An object already in the package is reused, so the loader does not run again for it.
	UObject* Asset = StaticFindObjectFast(nullptr, Package, FName(*AssetName));
	if (!Asset) { Asset = Loader(Package, FName(*AssetName), Filename); }
	if (!Asset)
	{
		UE_LOG(LogAssetRegistry, Warning, TEXT("Asset '%s' not loaded from '%s'"), *ObjectPath, *Filename);
		return nullptr;
	}
	// A secondary object is looked up by its full path only now, after the loader has had the
	// chance to create it.
	return bMainAsset ? Asset : StaticFindObject(Class, nullptr, *Path);
}
