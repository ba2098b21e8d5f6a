#pragma once

// FModuleDescriptor: one entry of a .uplugin / .uproject "Modules" list (name, host type, loading phase).

#include "Containers/Array.h"
#include "Containers/String.h"
#include "CoreTypes.h"
#include "Internationalization/Text.h"
#include "Containers/Map.h"
#include "Modules/ModuleManager.h"
#include "UObject/NameTypes.h"

#ifndef PROJECTS_API
#define PROJECTS_API
#endif

class FJsonObject;

namespace ELoadingPhase
{
	enum Type
	{
		EarliestPossible,
		PostConfigInit,
		PostSplashScreen,
		PreEarlyLoadingScreen,
		PreLoadingScreen,
		PreDefault,
		Default,
		PostDefault,
		PostEngineInit,
		None,
		Max
	};

	// Max when the text names no phase.
	PROJECTS_API Type FromString(const TCHAR* Text);
	PROJECTS_API const TCHAR* ToString(const Type Value);
}

namespace EHostType
{
	enum Type
	{
		Runtime,
		RuntimeNoCommandlet,
		RuntimeAndProgram,
		CookedOnly,
		UncookedOnly,
		Developer,
		DeveloperTool,
		Editor,
		EditorNoCommandlet,
		EditorAndProgram,
		Program,
		ServerOnly,
		ClientOnly,
		ClientOnlyNoCommandlet,
		Max
	};

	// Max when the text names no host type.
	PROJECTS_API Type FromString(const TCHAR* Text);
	PROJECTS_API const TCHAR* ToString(const Type Value);
}

struct PROJECTS_API FModuleDescriptor
{
	FName Name;
	EHostType::Type Type = EHostType::Runtime;
	ELoadingPhase::Type LoadingPhase = ELoadingPhase::Default;

	FModuleDescriptor(const FName InName = NAME_None, EHostType::Type InType = EHostType::Runtime, ELoadingPhase::Type InLoadingPhase = ELoadingPhase::Default);

	bool Read(const FJsonObject& Object, FText& OutFailReason);
	// Reads the optional "Modules" array of a descriptor; false (with a reason) on a malformed entry.
	static bool ReadArray(const FJsonObject& Object, const TCHAR* Name, TArray<FModuleDescriptor>& OutModules, FText& OutFailReason);

	// Whether a game loads modules of this host type (editor, developer and program modules it does not).
	bool IsLoadedInCurrentConfiguration() const;
	// Loads, in list order, the modules of that phase which the game loads; each one that fails is
	// added to ModuleLoadErrors with the reason.
	static void LoadModulesForPhase(ELoadingPhase::Type LoadingPhase, const TArray<FModuleDescriptor>& Modules, TMap<FName, EModuleLoadResult>& ModuleLoadErrors);
};
