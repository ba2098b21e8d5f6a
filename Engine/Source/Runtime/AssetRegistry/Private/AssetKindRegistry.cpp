/*
 * Maps file extensions to an asset class and a loader function. Registering a kind also makes its
 * extension known to FPackageName, and unregistering withdraws it, so the two lists change
 * together.
 */
#include "AssetRegistry/AssetKindRegistry.h"

#include "Logging/LogMacros.h"
#include "Misc/PackageName.h"
#include "Misc/Paths.h"

namespace
{
	TArray<FAssetKind>& AssetKinds()
	{
		static TArray<FAssetKind> Kinds;
		return Kinds;
	}

	FString WithLeadingDot(const FString& Extension)
	{
		return Extension.StartsWith(TEXT(".")) ? Extension : TEXT(".") + Extension;
	}
}

bool FAssetKindRegistry::RegisterAssetKind(const FString& Extension, UClass* AssetClass, FAssetKindLoader Loader)
{
	const FString Dotted = WithLeadingDot(Extension);
	// Both "" and "." become "." with length 1 and are refused. The check comes before the removal
	// below, so a bad call leaves an existing kind in place.
	if (Dotted.Len() < 2 || !Loader) { return false; }
	UnregisterAssetKind(Dotted);
	FAssetKind Kind;
	Kind.Extension = Dotted;
	Kind.AssetClass = AssetClass;
	Kind.Loader = MoveTemp(Loader);
	AssetKinds().Add(MoveTemp(Kind));
	FPackageName::RegisterPackageExtension(Dotted);
	return true;
}

void FAssetKindRegistry::UnregisterAssetKind(const FString& Extension)
{
	const FString Dotted = WithLeadingDot(Extension);
	TArray<FAssetKind>& Kinds = AssetKinds();
	// Walking backwards keeps RemoveAt from shifting entries not yet visited.
	for (int32 Index = Kinds.Num() - 1; Index >= 0; --Index)
	{
		if (Kinds[Index].Extension == Dotted)
		{
			Kinds.RemoveAt(Index);
			FPackageName::UnRegisterPackageExtension(Dotted);
		}
	}
}

// The result points into the shared array, so it must not be kept across a registration or
// removal.
const FAssetKind* FAssetKindRegistry::FindForFilename(const FString& Filename)
{
	const FString Leaf = FPaths::GetCleanFilename(Filename);
	const FAssetKind* Best = nullptr;
	for (const FAssetKind& Kind : AssetKinds())
	{
		// The base name before the extension may not be empty (".dlg.json" alone names no asset).
		if (Leaf.Len() > Kind.Extension.Len() && Leaf.EndsWith(Kind.Extension, ESearchCase::IgnoreCase) && (!Best || Kind.Extension.Len() > Best->Extension.Len()))
		{
			// The longest match wins: "intro.dlg.json" picks ".dlg.json" over ".json", whichever
			// was registered first.
			Best = &Kind;
		}
	}
	return Best;
}

const TArray<FAssetKind>& FAssetKindRegistry::GetAssetKinds()
{
	return AssetKinds();
}
