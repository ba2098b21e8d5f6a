#pragma once

// The modules the game is made of, for the executable and for programs that start the same modules.

#include "Modules/ModuleManager.h"

// Modules are static libraries; naming each one here keeps its registration in the link.
inline void LinkGameModules()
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
	LINK_MODULE(GameplayAbilities);
	LINK_MODULE(InputCore);
	LINK_MODULE(Quorin);
	LINK_MODULE(ZevAvorev);
}
