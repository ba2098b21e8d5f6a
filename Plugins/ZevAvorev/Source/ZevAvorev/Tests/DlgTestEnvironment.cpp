#include "DlgTestEnvironment.h"

#include <gtest/gtest.h>

#include "Logging/DlgLogger.h"
#include "Modules/ModuleManager.h"

void RegisterZevAvorevTypes();
void RegisterZevAvorevTestsTypes();

void LinkDialogueTestModules()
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

void StartDialogueTestEnvironment()
{
	LinkDialogueTestModules();
	ASSERT_NE(FModuleManager::Get().LoadModule(TEXT("Engine")), nullptr);
	RegisterZevAvorevTypes();
	RegisterZevAvorevTestsTypes();
	FDlgLogger::OnStart();
}
