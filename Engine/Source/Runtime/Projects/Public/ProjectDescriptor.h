#pragma once

// FProjectDescriptor: the contents of a .uproject file (its modules and the plug-ins it enables or disables).

#include "Containers/Array.h"
#include "Containers/String.h"
#include "CoreTypes.h"
#include "Internationalization/Text.h"
#include "ModuleDescriptor.h"

class FJsonObject;

// A project's "Plugins" entry: a plug-in it turns on or off.
struct PROJECTS_API FPluginReferenceDescriptor
{
	FString Name;
	bool bEnabled = true;

	bool Read(const FJsonObject& Object, FText& OutFailReason);
};

struct PROJECTS_API FProjectDescriptor
{
	int32 FileVersion = 3;
	FString EngineAssociation;
	FString Category;
	FString Description;
	TArray<FModuleDescriptor> Modules;
	TArray<FPluginReferenceDescriptor> Plugins;

	bool Load(const FString& FileName, FText& OutFailReason);
	bool Read(const FString& Text, FText& OutFailReason);
	bool Read(const FJsonObject& Object, FText& OutFailReason);
};
