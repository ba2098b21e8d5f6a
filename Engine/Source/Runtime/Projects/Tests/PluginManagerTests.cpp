#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "Interfaces/IPluginManager.h"
#include "Containers/StringConv.h"
#include "Misc/OutputDeviceCapture.h"
#include "Misc/Paths.h"
#include "Modules/ModuleManager.h"
#include "ProjectDescriptor.h"

namespace
{
	class PluginManagerTests : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			const std::string Unique = std::string("PluginManagerTests_") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" + std::to_string(getpid());
			ProjectDir = std::filesystem::path(::testing::TempDir()) / Unique;
			std::filesystem::remove_all(ProjectDir);
			std::filesystem::create_directories(ProjectDir);
			FPaths::SetProjectDir(FString(ProjectDir.string().c_str()));
		}

		void TearDown() override
		{
			FPaths::SetProjectDir(FString());
			IPluginManager::Get().RefreshPluginsList();
			std::filesystem::remove_all(ProjectDir);
		}

		void Write(const std::string& RelativePath, const std::string& Text)
		{
			const std::filesystem::path Path = ProjectDir / RelativePath;
			std::filesystem::create_directories(Path.parent_path());
			std::ofstream(Path, std::ios::trunc) << Text;
		}

		std::filesystem::path ProjectDir;
	};

	const char* const AlphaDescriptor = R"({
		"FileVersion": 3, "Version": 7, "VersionName": "1.4", "FriendlyName": "Alpha Dialogues",
		"CanContainContent": true,
		"Modules": [ { "Name": "Alpha", "Type": "Runtime", "LoadingPhase": "PreDefault" },
		             { "Name": "AlphaEditor", "Type": "Editor" } ]
	})";
	const char* const BetaDescriptor = R"({ "FileVersion": 3, "FriendlyName": "Beta" })";
}

TEST_F(PluginManagerTests, DiscoversPluginsAndNestedPluginsWithTheirDescriptors)
{
	Write("Plugins/Alpha/Alpha.uplugin", AlphaDescriptor);
	Write("Plugins/Runtime/Beta/Beta.uplugin", BetaDescriptor);
	Write("Plugins/Alpha/Source/Nested/Nested.uplugin", BetaDescriptor); // inside a plug-in: not a plug-in
	IPluginManager::Get().RefreshPluginsList();

	TSharedPtr<IPlugin> Alpha = IPluginManager::Get().FindPlugin(TEXT("Alpha"));
	ASSERT_TRUE(Alpha.IsValid());
	EXPECT_EQ(Alpha->GetName(), FString(TEXT("Alpha")));
	EXPECT_EQ(Alpha->GetFriendlyName(), FString(TEXT("Alpha Dialogues")));
	EXPECT_TRUE(FPaths::IsSamePath(Alpha->GetBaseDir(), FPaths::ProjectPluginsDir() / TEXT("Alpha")));
	EXPECT_TRUE(FPaths::IsSamePath(Alpha->GetContentDir(), FPaths::ProjectPluginsDir() / TEXT("Alpha/Content")));
	EXPECT_EQ(Alpha->GetMountedAssetPath(), FString(TEXT("/Alpha/")));
	EXPECT_TRUE(Alpha->CanContainContent());
	EXPECT_TRUE(Alpha->IsEnabled());
	const FPluginDescriptor& Descriptor = Alpha->GetDescriptor();
	EXPECT_EQ(Descriptor.Version, 7);
	EXPECT_EQ(Descriptor.VersionName, FString(TEXT("1.4")));
	ASSERT_EQ(Descriptor.Modules.Num(), 2);
	EXPECT_EQ(Descriptor.Modules[0].Name, FName(TEXT("Alpha")));
	EXPECT_EQ(Descriptor.Modules[0].Type, EHostType::Runtime);
	EXPECT_EQ(Descriptor.Modules[0].LoadingPhase, ELoadingPhase::PreDefault);
	EXPECT_EQ(Descriptor.Modules[1].Type, EHostType::Editor);
	EXPECT_EQ(Descriptor.Modules[1].LoadingPhase, ELoadingPhase::Default);

	TSharedPtr<IPlugin> Beta = IPluginManager::Get().FindPlugin(TEXT("Beta"));
	ASSERT_TRUE(Beta.IsValid());
	EXPECT_FALSE(Beta->CanContainContent());
	EXPECT_FALSE(IPluginManager::Get().FindPlugin(TEXT("Nested")).IsValid());
	EXPECT_FALSE(IPluginManager::Get().FindPlugin(TEXT("Gamma")).IsValid());

	TArray<TSharedRef<IPlugin>> Enabled = IPluginManager::Get().GetEnabledPlugins();
	ASSERT_EQ(Enabled.Num(), 2);
	EXPECT_EQ(Enabled[0]->GetName(), FString(TEXT("Alpha")));
	EXPECT_EQ(Enabled[1]->GetName(), FString(TEXT("Beta")));
	ASSERT_EQ(IPluginManager::Get().GetEnabledPluginsWithContent().Num(), 1);
}

TEST_F(PluginManagerTests, ProjectDescriptorTurnsPluginsOffAndOn)
{
	Write("Plugins/Alpha/Alpha.uplugin", AlphaDescriptor);
	Write("Plugins/Beta/Beta.uplugin", R"({ "FileVersion": 3, "EnabledByDefault": false })");
	Write("Quorin.uproject", R"({ "FileVersion": 3, "EngineAssociation": "4.27",
		"Modules": [ { "Name": "Quorin", "Type": "Runtime", "LoadingPhase": "Default" } ],
		"Plugins": [ { "Name": "Alpha", "Enabled": false }, { "Name": "Beta", "Enabled": true } ] })");
	IPluginManager::Get().RefreshPluginsList();

	EXPECT_FALSE(IPluginManager::Get().FindPlugin(TEXT("Alpha"))->IsEnabled());
	EXPECT_TRUE(IPluginManager::Get().FindPlugin(TEXT("Beta"))->IsEnabled());
	TArray<TSharedRef<IPlugin>> Enabled = IPluginManager::Get().GetEnabledPlugins();
	ASSERT_EQ(Enabled.Num(), 1);
	EXPECT_EQ(Enabled[0]->GetName(), FString(TEXT("Beta")));

	FProjectDescriptor Project;
	FText FailReason;
	ASSERT_TRUE(Project.Load(FPaths::GetProjectFilePath(), FailReason)) << TCHAR_TO_UTF8(*FailReason.ToString());
	EXPECT_EQ(Project.EngineAssociation, FString(TEXT("4.27")));
	ASSERT_EQ(Project.Modules.Num(), 1);
	EXPECT_EQ(Project.Modules[0].Name, FName(TEXT("Quorin")));
	ASSERT_EQ(Project.Plugins.Num(), 2);
	EXPECT_FALSE(Project.Plugins[0].bEnabled);
}

TEST_F(PluginManagerTests, MalformedDescriptorsAreSkippedWithTheirFileNamed)
{
	Write("Plugins/Alpha/Alpha.uplugin", AlphaDescriptor);
	const char* const Broken[][2] = {
		{"NotJson", "{ \"FileVersion\": 3, "},
		{"NoVersion", "{ \"FriendlyName\": \"x\" }"},
		{"FutureVersion", "{ \"FileVersion\": 99 }"},
		{"BadModuleType", "{ \"FileVersion\": 3, \"Modules\": [ { \"Name\": \"M\", \"Type\": \"Sideways\" } ] }"},
		{"BadPhase", "{ \"FileVersion\": 3, \"Modules\": [ { \"Name\": \"M\", \"Type\": \"Runtime\", \"LoadingPhase\": \"Soon\" } ] }"},
		{"ModulesNotArray", "{ \"FileVersion\": 3, \"Modules\": 4 }"},
		{"ModuleNotObject", "{ \"FileVersion\": 3, \"Modules\": [ 1 ] }"},
		{"Array", "[ 1, 2 ]"},
		{"Empty", ""},
	};
	for (const auto& Case : Broken)
	{
		Write(std::string("Plugins/") + Case[0] + "/" + Case[0] + ".uplugin", Case[1]);
	}

	FScopedLogCapture Capture(true);
	IPluginManager::Get().RefreshPluginsList();
	EXPECT_TRUE(IPluginManager::Get().FindPlugin(TEXT("Alpha")).IsValid());
	EXPECT_EQ(IPluginManager::Get().GetDiscoveredPlugins().Num(), 1);
	for (const auto& Case : Broken)
	{
		const FString Name(Case[0]);
		EXPECT_FALSE(IPluginManager::Get().FindPlugin(Name).IsValid()) << Case[0];
		EXPECT_TRUE(Capture.Contains(*(Name + TEXT(".uplugin")))) << Case[0];
	}
}

namespace
{
	TArray<FName>& StartedModules()
	{
		static TArray<FName> Started;
		return Started;
	}

	// A module named after Id that records its start-up.
	template <int32 Id>
	class TRecordingModule : public IModuleInterface
	{
	public:
		static FName Register()
		{
			const FName Name(*FString::Printf(TEXT("PluginLoadingModule%d"), Id));
			FModuleManager::Get().RegisterStaticallyLinkedModule(Name, []() -> IModuleInterface* { return new TRecordingModule(); });
			return Name;
		}
		virtual void StartupModule() override { StartedModules().Add(FName(*FString::Printf(TEXT("PluginLoadingModule%d"), Id))); }
	};
}

TEST_F(PluginManagerTests, EachPhaseLoadsTheGameModulesOfEnabledPluginsOnly)
{
	StartedModules().Reset();
	const FName Early = TRecordingModule<1>::Register();
	const FName Late = TRecordingModule<2>::Register();
	const FName Editor = TRecordingModule<3>::Register();
	const FName OfDisabled = TRecordingModule<4>::Register();
	Write("Plugins/Alpha/Alpha.uplugin", R"({ "FileVersion": 3, "Modules": [
		{ "Name": "PluginLoadingModule2", "Type": "Runtime", "LoadingPhase": "Default" },
		{ "Name": "PluginLoadingModule1", "Type": "Runtime", "LoadingPhase": "PreDefault" },
		{ "Name": "PluginLoadingModule3", "Type": "Editor", "LoadingPhase": "PreDefault" } ] })");
	Write("Plugins/Beta/Beta.uplugin", R"({ "FileVersion": 3, "EnabledByDefault": false,
		"Modules": [ { "Name": "PluginLoadingModule4", "Type": "Runtime", "LoadingPhase": "PreDefault" } ] })");
	IPluginManager::Get().RefreshPluginsList();

	EXPECT_TRUE(IPluginManager::Get().LoadModulesForEnabledPlugins(ELoadingPhase::PreDefault));
	ASSERT_EQ(StartedModules().Num(), 1);
	EXPECT_EQ(StartedModules()[0], Early);
	EXPECT_TRUE(IPluginManager::Get().LoadModulesForEnabledPlugins(ELoadingPhase::Default));
	ASSERT_EQ(StartedModules().Num(), 2);
	EXPECT_EQ(StartedModules()[1], Late);
	EXPECT_FALSE(FModuleManager::Get().IsModuleLoaded(Editor));
	EXPECT_FALSE(FModuleManager::Get().IsModuleLoaded(OfDisabled));

	// A phase loads a module once, however often it is asked.
	EXPECT_TRUE(IPluginManager::Get().LoadModulesForEnabledPlugins(ELoadingPhase::Default));
	EXPECT_EQ(StartedModules().Num(), 2);
	for (const FName Name : {Early, Late}) { FModuleManager::Get().UnloadModule(Name); }
}

TEST_F(PluginManagerTests, AModuleThatIsNotLinkedFailsThePhaseAndTheOthersStillLoad)
{
	const FName Linked = TRecordingModule<5>::Register();
	Write("Plugins/Gamma/Gamma.uplugin", R"({ "FileVersion": 3, "Modules": [
		{ "Name": "NotLinkedAnywhere", "Type": "Runtime", "LoadingPhase": "Default" },
		{ "Name": "PluginLoadingModule5", "Type": "Runtime", "LoadingPhase": "Default" } ] })");
	IPluginManager::Get().RefreshPluginsList();

	FScopedLogCapture Capture(true);
	EXPECT_FALSE(IPluginManager::Get().LoadModulesForEnabledPlugins(ELoadingPhase::Default));
	EXPECT_TRUE(Capture.Contains(ELogVerbosity::Error, TEXT("Plug-in 'Gamma' failed to load because its module 'NotLinkedAnywhere' could not be loaded (it is not linked into this program)")))
		<< TCHAR_TO_UTF8(*Capture.ToString());
	EXPECT_TRUE(FModuleManager::Get().IsModuleLoaded(Linked));
	FModuleManager::Get().UnloadModule(Linked);
}
