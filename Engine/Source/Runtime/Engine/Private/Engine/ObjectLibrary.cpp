/*
 * Collects assets of one base class in two steps: asset data is listed from the registry, then the
 * listed assets are loaded into Objects. The LoadAssetsFromPath calls run both steps, with a
 * synchronous scan first. Blueprints are represented by their generated class, and only when the
 * library was created to hold blueprint classes; other assets are stored as themselves.
 */
#include "Engine/ObjectLibrary.h"

#include "AssetRegistry/IAssetRegistry.h"
#include "Logging/LogMacros.h"
#include "UObject/BlueprintClasses.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

DEFINE_LOG_CATEGORY_STATIC(LogObjectLibrary, Log, All);

UObjectLibrary* UObjectLibrary::CreateLibrary(UClass* InBaseClass, bool bInHasBlueprintClasses, bool bInUseWeak)
{
	UObjectLibrary* Library = NewObject<UObjectLibrary>(GetTransientPackage());
	Library->ObjectBaseClass = InBaseClass;
	Library->bHasBlueprintClasses = bInHasBlueprintClasses;
	Library->bUseWeakReferences = bInUseWeak;
	return Library;
}

// Maps a loaded asset to what the library stores. With base class AActor, a blueprint whose
// generated class derives from AActor yields that class, while one generating another kind yields
// null.
UObject* UObjectLibrary::ObjectForAsset(UObject* Asset) const
{
	if (const UBlueprint* Blueprint = Cast<UBlueprint>(Asset))
	{
		UClass* Generated = Blueprint->GeneratedClass.Get();
		return bHasBlueprintClasses && Generated && (!ObjectBaseClass || Generated->IsChildOf(ObjectBaseClass)) ? Generated : nullptr;
	}
	return Asset && (!ObjectBaseClass || Asset->IsA(ObjectBaseClass)) ? Asset : nullptr;
}

bool UObjectLibrary::FitsBaseClass(const FAssetData& AssetData) const
{
	const UClass* AssetClass = AssetData.GetClass();
	if (!AssetClass)
	{
		return false;
	}
	if (AssetClass->IsChildOf(UBlueprint::StaticClass()))
	{
		// The registry entry's class says only that this is a blueprint, so the asset is loaded to
		// examine its generated class. Plain assets are judged by class alone.
		return bHasBlueprintClasses && ObjectForAsset(AssetData.GetAsset()) != nullptr;
	}
	// A library of script classes also takes plain assets of its base class, so content may be either.
	return !ObjectBaseClass || AssetClass->IsChildOf(ObjectBaseClass);
}

bool UObjectLibrary::AddObject(UObject* NewObject)
{
	UObject* Object = NewObject;
	if (!Object || Objects.Contains(Object))
	{
		return false;
	}
	const UClass* AsClass = Cast<UClass>(Object);
	// A class object is an instance of UClass, not of the base class, so IsA would reject it; its
	// ancestry is tested instead.
	const bool bFits = !ObjectBaseClass || (bHasBlueprintClasses && AsClass ? AsClass->IsChildOf(ObjectBaseClass) : Object->IsA(ObjectBaseClass));
	if (!bFits)
	{
		return false;
	}
	Objects.Add(Object);
	return true;
}

bool UObjectLibrary::RemoveObject(UObject* ObjectToRemove)
{
	return Objects.Remove(ObjectToRemove) > 0;
}

int32 UObjectLibrary::LoadAssetDataFromPath(const FString& Path, bool bForceSynchronousScan)
{
	return LoadAssetDataFromPaths(TArray<FString>{ Path }, bForceSynchronousScan);
}

int32 UObjectLibrary::LoadAssetDataFromPaths(const TArray<FString>& Paths, bool bForceSynchronousScan)
{
	IAssetRegistry* Registry = IAssetRegistry::Get();
	if (!Registry)
	{
		UE_LOG(LogObjectLibrary, Error, TEXT("UObjectLibrary: the asset registry is not running; no assets listed."));
		return 0;
	}
	if (bForceSynchronousScan)
	{
		Registry->ScanPathsSynchronous(Paths);
	}
	for (const FString& Path : Paths)
	{
		TArray<FAssetData> Found;
		Registry->GetAssetsByPath(FName(*Path), Found, true);
		for (const FAssetData& AssetData : Found)
		{
			// The duplicate test goes first because FitsBaseClass may load a blueprint.
			if (!AssetDataList.Contains(AssetData) && FitsBaseClass(AssetData))
			{
				AssetDataList.Add(AssetData);
			}
		}
	}
	// This is the size of the whole list, not the number added: 10 entries already listed and 2
	// new ones give 12.
	return AssetDataList.Num();
}

int32 UObjectLibrary::LoadAssetsFromAssetData()
{
	for (const FAssetData& AssetData : AssetDataList)
	{
		UObject* Asset = AssetData.GetAsset();
		if (UObject* Object = ObjectForAsset(Asset))
		{
			// Refuses objects already held, so loading the same list again adds no duplicates.
			AddObject(Object);
		}
		else
		{
			UE_LOG(LogObjectLibrary, Warning, TEXT("UObjectLibrary: failed to load %s."), *AssetData.ObjectPath.ToString());
		}
	}
	bIsFullyLoaded = true;
	return Objects.Num();
}

int32 UObjectLibrary::LoadAssetsFromPath(const FString& Path)
{
	return LoadAssetsFromPaths(TArray<FString>{ Path });
}

int32 UObjectLibrary::LoadAssetsFromPaths(const TArray<FString>& Paths)
{
	LoadAssetDataFromPaths(Paths, true);
	return LoadAssetsFromAssetData();
}

void UObjectLibrary::ClearLoaded()
{
	Objects.Empty();
	AssetDataList.Empty();
	bIsFullyLoaded = false;
}
