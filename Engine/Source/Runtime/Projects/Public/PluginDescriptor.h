#pragma once

// FPluginDescriptor: the contents of a .uplugin file.

#include "Containers/Array.h"
#include "Containers/String.h"
#include "CoreTypes.h"
#include "Internationalization/Text.h"
#include "ModuleDescriptor.h"

class FJsonObject;

struct PROJECTS_API FPluginDescriptor
{
	int32 FileVersion = 3;
	int32 Version = 0;
	FString VersionName;
	FString FriendlyName;
	FString Description;
	FString Category;
	FString CreatedBy;
	TArray<FModuleDescriptor> Modules;
	bool bEnabledByDefault = true;
	bool bCanContainContent = false;
	bool bIsBetaVersion = false;
	bool bInstalled = false;

	// False (with the reason) when the file cannot be read or is not a valid descriptor.
	bool Load(const FString& FileName, FText& OutFailReason);
	bool Read(const FString& Text, FText& OutFailReason);
	bool Read(const FJsonObject& Object, FText& OutFailReason);
};
