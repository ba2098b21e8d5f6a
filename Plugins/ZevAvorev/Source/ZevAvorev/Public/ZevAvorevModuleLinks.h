#pragma once

// For programs that link the plug-in statically (tests, benchmarks, fuzzers): names the plug-in's module
// and the modules it stands on, so that the module manager can start them.

#include "Modules/ModuleManager.h"

inline void LinkZevAvorevModules()
{
	LINK_MODULE(Core);
	LINK_MODULE(CoreUObject);
	LINK_MODULE(Json);
	LINK_MODULE(JsonUtilities);
	LINK_MODULE(DeveloperSettings);
	LINK_MODULE(Engine);
	LINK_MODULE(Projects);
	LINK_MODULE(AssetRegistry);
	LINK_MODULE(ZevAvorev);
}
