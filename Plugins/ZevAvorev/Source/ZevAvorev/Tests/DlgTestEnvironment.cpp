/*
 * Brings up the test environment in order; if the engine module fails to load, the assertion
 * returns before any type is registered.
 */
#include "DlgTestEnvironment.h"

#include <gtest/gtest.h>

#include "Logging/DlgLogger.h"
#include "Modules/ModuleManager.h"
#include "ZevAvorevModuleLinks.h"

void RegisterZevAvorevTypes();
void RegisterZevAvorevTestsTypes();

void StartDialogueTestEnvironment()
{
	LinkZevAvorevModules();
	ASSERT_NE(FModuleManager::Get().LoadModule(TEXT("Engine")), nullptr);
	RegisterZevAvorevTypes();
	RegisterZevAvorevTestsTypes();
	FDlgLogger::OnStart();
}
