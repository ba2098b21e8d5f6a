#pragma once

// UObjectLibrary: a list of assets of one base class found through the asset registry under content
// paths, and the objects loaded from them. A library of script classes holds their generated classes.

#include "AssetRegistry/AssetData.h"
#include "Containers/Array.h"
#include "Containers/String.h"
#include "Templates/Casts.h"
#include "UObject/Object.h"
#include "ObjectLibrary.generated.h"

UCLASS()
class ENGINE_API UObjectLibrary : public UObject
{
	GENERATED_BODY()

public:
	// Weak references are not kept apart here: loaded objects are always held strongly.
	static UObjectLibrary* CreateLibrary(UClass* InBaseClass, bool bInHasBlueprintClasses, bool bInUseWeak);

	void SetObjectBaseClass(UClass* InBaseClass) { ObjectBaseClass = InBaseClass; }
	void SetHasBlueprintClasses(bool bInHasBlueprintClasses) { bHasBlueprintClasses = bInHasBlueprintClasses; }

	// False for null, a duplicate or an object of the wrong class.
	bool AddObject(UObject* NewObject);
	bool RemoveObject(UObject* ObjectToRemove);

	// Lists the assets under the package paths ("/Game/Dialogues", recursively) that fit the base class;
	// returns how many the library lists. Script-class assets are loaded to learn their parent class.
	int32 LoadAssetDataFromPath(const FString& Path, bool bForceSynchronousScan = true);
	int32 LoadAssetDataFromPaths(const TArray<FString>& Paths, bool bForceSynchronousScan = true);
	// Loads every listed asset into the library; returns how many objects it holds afterwards.
	int32 LoadAssetsFromAssetData();
	int32 LoadAssetsFromPath(const FString& Path);
	int32 LoadAssetsFromPaths(const TArray<FString>& Paths);

	void GetAssetDataList(TArray<FAssetData>& OutAssetData) const { OutAssetData = AssetDataList; }
	int32 GetAssetDataCount() const { return AssetDataList.Num(); }
	int32 GetObjectCount() const { return Objects.Num(); }
	void ClearLoaded();

	template <class T>
	void GetObjects(TArray<T*>& OutObjects) const
	{
		for (UObject* Object : Objects)
		{
			if (T* Typed = Cast<T>(Object)) { OutObjects.Add(Typed); }
		}
	}

	UPROPERTY()
	UClass* ObjectBaseClass = nullptr;

	UPROPERTY()
	bool bHasBlueprintClasses = false;

	bool bUseWeakReferences = false;
	bool bIsFullyLoaded = false;

private:
	// The object an asset contributes: the asset, or the class a script-class asset generates.
	UObject* ObjectForAsset(UObject* Asset) const;
	bool FitsBaseClass(const FAssetData& AssetData) const;

	UPROPERTY()
	TArray<UObject*> Objects;

	TArray<FAssetData> AssetDataList;
};
