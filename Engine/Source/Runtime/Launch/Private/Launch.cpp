#include "CoreGlobals.h"
#include "Logging/LogMacros.h"
#include "Misc/App.h"
#include "Misc/CommandLine.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Parse.h"
#include "Misc/Paths.h"
#include "Modules/ModuleManager.h"
#include "Containers/StringConv.h"

#include <cstdio>

DEFINE_LOG_CATEGORY_STATIC(LogLaunch, Log, All);

// Modules are static libraries; naming each one here keeps its registration in the link.
static const TCHAR* const LinkedModuleNames[] = {
	TEXT("Core"), TEXT("Json"), TEXT("CoreUObject"), TEXT("JsonUtilities"), TEXT("DeveloperSettings"),
	TEXT("GameplayTags"), TEXT("Projects"), TEXT("AssetRegistry"), TEXT("Engine"), TEXT("AIModule"),
};

static void LinkEngineModules()
{
	LINK_MODULE(Core);
	LINK_MODULE(Json);
	LINK_MODULE(CoreUObject);
	LINK_MODULE(JsonUtilities);
	LINK_MODULE(DeveloperSettings);
	LINK_MODULE(GameplayTags);
	LINK_MODULE(Projects);
	LINK_MODULE(AssetRegistry);
	LINK_MODULE(Engine);
	LINK_MODULE(AIModule);
}

namespace
{
	int32 GuardedMain(const TCHAR* CommandLine)
	{
		FCommandLine::Set(CommandLine);
		FApp::SetUnattended(FParse::Param(FCommandLine::Get(), TEXT("Unattended")));

		LinkEngineModules();
		FConfigCacheIni::InitializeConfigSystem();
		FModuleManager::Get().LoadAllRegisteredModules();
		for (const TCHAR* Name : LinkedModuleNames)
		{
			if (!FModuleManager::Get().IsModuleLoaded(Name))
			{
				UE_LOG(LogLaunch, Error, TEXT("The engine module %s could not be started"), Name);
				return 1;
			}
		}

		UE_LOG(LogLaunch, Log, TEXT("Project directory: %s"), *FPaths::ProjectDir());
		std::printf("%s\n", TCHAR_TO_UTF8(FApp::GetProjectName()));
		std::fflush(stdout);

		FModuleManager::Get().UnloadModulesAtShutdown();
		FConfigCacheIni::ShutdownConfigSystem();
		return 0;
	}
}

int main(int ArgC, char** ArgV)
{
	const FString CommandLine = FCommandLine::BuildFromArgV(nullptr, ArgC, ArgV, nullptr);
	return GuardedMain(*CommandLine);
}
