/*
 * Registers a loader for each dialogue text file extension and builds the dialogue object when one
 * of them is called. The loader refuses a missing package, an empty name or a name already taken,
 * then creates the object and runs PostLoad by hand. The text itself is not opened here: the file
 * name serves the extension check and the log messages, and the import is left to PostLoad.
 */
#include "DlgAssetKind.h"

#include "AssetRegistry/AssetKindRegistry.h"
#include "DlgDialogue.h"
#include "Logging/DlgLogger.h"
#include "Serialization/CustomVersion.h"
#include "UObject/LinkerCustomVersion.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"
#include "ZevAvorevSettings.h"

namespace
{
	const EDlgDialogueTextFormat AssetFormats[] = {EDlgDialogueTextFormat::JSON, EDlgDialogueTextFormat::DialogueDEPRECATED};

	// Whether the import that loading runs, in the settings' format, reads a file of that format.
	bool IsReadOnLoad(EDlgDialogueTextFormat FileFormat)
	{
		const EDlgDialogueTextFormat Setting = GetDefault<UZevAvorevSettings>()->DialogueTextFormat;
		return Setting == FileFormat || Setting == EDlgDialogueTextFormat::All;
	}

	// Only logs, so loading goes on either way. With the setting at JSON, a file with the
	// DialogueDEPRECATED extension gets the warning; with All, neither format does. A name with
	// neither extension passes silently.
	void WarnWhenNotImported(const FString& Filename)
	{
		for (const EDlgDialogueTextFormat Format : AssetFormats)
		{
			if (Filename.EndsWith(UZevAvorevSettings::GetTextFileExtension(Format), ESearchCase::IgnoreCase))
			{
				if (!IsReadOnLoad(Format))
				{
					FDlgLogger::Get().Warningf(TEXT("LoadDialogueAsset - the file = `%s` is not read: the settings' DialogueTextFormat names another format"), *Filename);
				}
				return;
			}
		}
	}
}

UDlgDialogue* LoadDialogueAsset(UPackage* Package, FName AssetName, const FString& Filename)
{
	if (!Package || AssetName.IsNone())
	{
		FDlgLogger::Get().Errorf(TEXT("LoadDialogueAsset - the file = `%s` needs a package and an asset name"), *Filename);
		return nullptr;
	}
	if (StaticFindObjectFast(nullptr, Package, AssetName))
	{
		FDlgLogger::Get().Errorf(TEXT("LoadDialogueAsset - `%s` already holds `%s`"), *Package->GetName(), *AssetName.ToString());
		return nullptr;
	}
	WarnWhenNotImported(Filename);

	// No custom version recorded: the data predates it, so the upgrade path imports the text file.
	FLinkerCustomVersion::SetPackageVersions(Package, FCustomVersionContainer());
	UDlgDialogue* Dialogue = NewObject<UDlgDialogue>(Package, UDlgDialogue::StaticClass(), AssetName, RF_Public | RF_Standalone | RF_NeedLoad | RF_WasLoaded);
	if (!Dialogue)
	{
		return nullptr;
	}
	Dialogue->ClearFlags(RF_NeedLoad);
	// NewObject does not run PostLoad, so it is called by hand. It must come after the empty
	// version container is set above, since that is what steers it to the upgrade path.
	Dialogue->PostLoad();
	return Dialogue;
}

void RegisterDialogueAssetKinds()
{
	for (const EDlgDialogueTextFormat Format : AssetFormats)
	{
		FAssetKindRegistry::RegisterAssetKind(UZevAvorevSettings::GetTextFileExtension(Format), UDlgDialogue::StaticClass(),
			[](UPackage* Package, FName AssetName, const FString& Filename) -> UObject* { return LoadDialogueAsset(Package, AssetName, Filename); });
	}
}

void UnregisterDialogueAssetKinds()
{
	// Walks the same table as registration, so the two stay in step when a format is added.
	for (const EDlgDialogueTextFormat Format : AssetFormats)
	{
		FAssetKindRegistry::UnregisterAssetKind(UZevAvorevSettings::GetTextFileExtension(Format));
	}
}
