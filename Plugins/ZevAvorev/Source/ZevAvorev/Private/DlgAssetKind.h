#pragma once

// The dialogue asset kinds: a dialogue asset in content is its text file ("X.dlg.json" or "X.dlg").
// Loading one makes the dialogue as the loader of an asset saved before the custom version would, so
// that its PostLoad imports the text file in the format the settings name.

#include "Containers/String.h"
#include "UObject/NameTypes.h"

class UDlgDialogue;
class UPackage;

// Called by the module's start-up and shut-down.
void RegisterDialogueAssetKinds();
void UnregisterDialogueAssetKinds();

// The loader of both kinds; null (with a report) when the package already holds an object of that name.
UDlgDialogue* LoadDialogueAsset(UPackage* Package, FName AssetName, const FString& Filename);
