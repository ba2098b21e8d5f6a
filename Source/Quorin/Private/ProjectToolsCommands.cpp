/*
 * Adds the console command Quorin.ProjectInfo, which fetches the project's name, version and
 * service addresses through UGlobalToolsLibrary and prints one line for each.
 */
#include "GlobalToolsLibrary.h"
#include "HAL/IConsoleManager.h"
#include "Misc/OutputDevice.h"

namespace
{
	// The result may point into Value, so the string must outlive its use; PrintProjectInfo
	// therefore keeps each one in a local.
	const TCHAR* OrNotSet(const FString& Value)
	{
		return Value.IsEmpty() ? TEXT("(not set)") : *Value;
	}

	void PrintProjectInfo(FOutputDevice& Ar)
	{
		const FString Name = UGlobalToolsLibrary::GetProjectName();
		const FString Version = UGlobalToolsLibrary::GetProjectVersion();
		const FString Api = UGlobalToolsLibrary::GetAPIBaseURL();
		const FString MobilePatch = UGlobalToolsLibrary::GetMobilePatchingBaseURL();
		const FString Support = UGlobalToolsLibrary::GetSupportBaseURL();
		Ar.Logf(TEXT("Project name: %s"), OrNotSet(Name));
		Ar.Logf(TEXT("Project version: %s"), OrNotSet(Version));
		Ar.Logf(TEXT("API base URL: %s"), OrNotSet(Api));
		Ar.Logf(TEXT("Mobile patching base URL: %s"), OrNotSet(MobilePatch));
		Ar.Logf(TEXT("Support base URL: %s"), OrNotSet(Support));
	}

	FAutoConsoleCommand ProjectInfoCommand(
		TEXT("Quorin.ProjectInfo"),
		TEXT("Prints the project's name and version and the service addresses of Config/Env.ini."),
		FConsoleCommandWithOutputDeviceDelegate::CreateStatic(&PrintProjectInfo));
}
