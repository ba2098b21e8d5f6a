/*
 * Shows with two probe modules that a module's types are registered before its StartupModule runs,
 * and that CoreUObject and named dependencies load first. The registration stub counts its calls,
 * FProbeModule saves that count at start-up, and the test examines both after loading only the
 * dependent module.
 */
#include <gtest/gtest.h>

#include "UObject/ReflectedModule.h"

namespace
{
	int32 GProbeTypesRegistered = 0;
	// INDEX_NONE means StartupModule never ran, which differs from running with no types
	// registered.
	int32 GProbeTypesAtStartup = INDEX_NONE;

	class FProbeModule : public IModuleInterface
	{
	public:
		virtual void StartupModule() override { GProbeTypesAtStartup = GProbeTypesRegistered; }
	};
}

// Stands in for the header tool's registration function of the probe modules.
void RegisterReflectedModuleProbeTypes() { ++GProbeTypesRegistered; }
void RegisterReflectedModuleProbeUserTypes() {}

IMPLEMENT_REFLECTED_MODULE(FProbeModule, ReflectedModuleProbe)
IMPLEMENT_REFLECTED_MODULE(FDefaultModuleImpl, ReflectedModuleProbeUser, TEXT("ReflectedModuleProbe"))

static void LinkObjectModules()
{
	LINK_MODULE(Core);
	LINK_MODULE(CoreUObject);
}

TEST(ReflectedModuleTests, TypesRegisterBeforeStartupAndAfterCoreUObject)
{
	LinkObjectModules();
	FModuleManager& Manager = FModuleManager::Get();
	ASSERT_NE(Manager.LoadModule(TEXT("ReflectedModuleProbeUser")), nullptr);
	EXPECT_EQ(GProbeTypesRegistered, 1);
	EXPECT_EQ(GProbeTypesAtStartup, 1);
	EXPECT_NE(Manager.GetModulePtr<FProbeModule>(TEXT("ReflectedModuleProbe")), nullptr);

	TArray<FName> Loaded;
	Manager.GetLoadedModuleNames(Loaded);
	const int32 Core = Loaded.Find(FName(TEXT("CoreUObject")));
	ASSERT_NE(Core, INDEX_NONE);
	EXPECT_LT(Core, Loaded.Find(FName(TEXT("ReflectedModuleProbe"))));
	EXPECT_LT(Loaded.Find(FName(TEXT("ReflectedModuleProbe"))), Loaded.Find(FName(TEXT("ReflectedModuleProbeUser"))));

	// Unloading goes in reverse order of loading: the user before the module it depends on.
	EXPECT_TRUE(Manager.UnloadModule(TEXT("ReflectedModuleProbeUser")));
	EXPECT_TRUE(Manager.UnloadModule(TEXT("ReflectedModuleProbe")));
}
