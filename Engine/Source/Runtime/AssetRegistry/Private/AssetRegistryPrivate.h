#pragma once

#include "Containers/String.h"
#include "UObject/NameTypes.h"

class UClass;
class UObject;

namespace AssetRegistryPrivate
{
	// The class of that short name ("DlgDialogue"), or null.
	UClass* FindClassByShortName(FName ClassName);
	// The loader StaticLoadObject calls for a path not in memory.
	UObject* LoadAsset(UClass* Class, const FString& Path);
	// Mounts "/<Plugin>/" for every enabled plug-in with content (and drops mounts of plug-ins gone).
	void MountPluginContent();
}
