#pragma once

// FAssetKindRegistry: the kinds of text-backed asset, by file extension (".dlg.json"), that modules
// register at start-up. The asset registry lists files of these kinds; loading one calls its loader.

#include "Containers/Array.h"
#include "Containers/String.h"
#include "CoreTypes.h"
#include "Templates/Function.h"
#include "UObject/NameTypes.h"

#ifndef ASSETREGISTRY_API
#define ASSETREGISTRY_API
#endif

class UClass;
class UObject;
class UPackage;

// Creates the asset named AssetName inside Package from the file; null (with a log line) when it cannot.
using FAssetKindLoader = TFunction<UObject*(UPackage* Package, FName AssetName, const FString& Filename)>;

struct FAssetKind
{
	// With its leading dot, e.g. ".dlg.json".
	FString Extension;
	UClass* AssetClass = nullptr;
	FAssetKindLoader Loader;
};

class ASSETREGISTRY_API FAssetKindRegistry
{
public:
	// A second registration of an extension replaces the first. False for an empty extension or no loader.
	static bool RegisterAssetKind(const FString& Extension, UClass* AssetClass, FAssetKindLoader Loader);
	static void UnregisterAssetKind(const FString& Extension);
	// The kind whose extension ends the file name (the longest when several do), or null.
	static const FAssetKind* FindForFilename(const FString& Filename);
	static const TArray<FAssetKind>& GetAssetKinds();
};
