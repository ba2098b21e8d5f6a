#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "DeveloperSettingsFixture.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Paths.h"
#include "Modules/ModuleManager.h"
#include "UObject/Class.h"
#include "UObject/UObjectGlobals.h"

void RegisterDeveloperSettingsTestsTypes();

// Outside any unnamed namespace: LINK_MODULE declares the module's initialiser at block scope.
static void LinkDeveloperSettingsModules()
{
	LINK_MODULE(Core);
	LINK_MODULE(CoreUObject);
	LINK_MODULE(DeveloperSettings);
}

namespace
{
	class DeveloperSettingsTests : public ::testing::Test
	{
	protected:
		static void SetUpTestSuite()
		{
			LinkDeveloperSettingsModules();
			ASSERT_NE(FModuleManager::Get().LoadModule(TEXT("DeveloperSettings")), nullptr);
			RegisterDeveloperSettingsTestsTypes();
		}

		// A project root of its own, with Config/DefaultEngine.ini holding EngineIni, and the config
		// system started over it.
		void StartConfig(const char* EngineIni)
		{
			// One directory per test and process, so tests run in parallel never share files.
			const std::string Unique = std::string("DeveloperSettingsTests_") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" + std::to_string(getpid());
			ProjectDir = std::filesystem::path(::testing::TempDir()) / Unique;
			std::filesystem::create_directories(ProjectDir / "Config");
			std::ofstream(ProjectDir / "Config" / "DefaultEngine.ini", std::ios::trunc) << EngineIni;
			FConfigCacheIni::ShutdownConfigSystem();
			FPaths::SetProjectDir(FString(ProjectDir.string().c_str()));
			FConfigCacheIni::InitializeConfigSystem();
		}

		void TearDown() override
		{
			FConfigCacheIni::ShutdownConfigSystem();
			FPaths::SetProjectDir(FString());
			if (!ProjectDir.empty()) { std::filesystem::remove_all(ProjectDir); }
		}

		std::filesystem::path ProjectDir;
	};
}

TEST_F(DeveloperSettingsTests, ModuleRegistersTheAbstractBase)
{
	EXPECT_TRUE(FModuleManager::Get().IsModuleLoaded(TEXT("DeveloperSettings")));
	UClass* Class = UDeveloperSettings::StaticClass();
	EXPECT_EQ(Class->GetPathName(), FString(TEXT("/Script/DeveloperSettings.DeveloperSettings")));
	EXPECT_TRUE(Class->HasAnyClassFlags(CLASS_Abstract));
	EXPECT_EQ(StaticLoadObject(UClass::StaticClass(), nullptr, TEXT("/Script/DeveloperSettings.DeveloperSettings")), Class);
	EXPECT_TRUE(UTestEngineSettings::StaticClass()->IsChildOf(Class));
	EXPECT_TRUE(UTestEngineSettings::StaticClass()->HasAllClassFlags(CLASS_Config | CLASS_DefaultConfig));
}

TEST_F(DeveloperSettingsTests, NamesComeFromTheClassUnlessASubclassPlacesItself)
{
	StartConfig("");
	const UTestEngineSettings* Engine = NewObject<UTestEngineSettings>();
	EXPECT_EQ(Engine->GetContainerName(), FName(TEXT("Project")));
	EXPECT_EQ(Engine->GetCategoryName(), FName(TEXT("Engine")));
	EXPECT_EQ(Engine->GetSectionName(), FName(TEXT("TestEngineSettings")));

	const UTestPlacedSettings* Placed = GetDefault<UTestPlacedSettings>();
	EXPECT_EQ(Placed->GetContainerName(), FName(TEXT("Project")));
	EXPECT_EQ(Placed->GetCategoryName(), FName(TEXT("Dialogue")));
	EXPECT_EQ(Placed->GetSectionName(), FName(TEXT("Speech")));
}

TEST_F(DeveloperSettingsTests, DefaultObjectLoadsTheProjectsEngineConfig)
{
	// Only the keys present override their defaults; another class's section is not read.
	StartConfig("[/Script/DeveloperSettingsTests.TestEngineSettings]\n"
				"Volume=0.75\n"
				"Format=Text\n"
				"+SearchPaths=/Game/Dialogues\n"
				"+SearchPaths=/Game/More Dialogues\n"
				"[/Script/DeveloperSettingsTests.TestPlacedSettings]\n"
				"Title=Wrong\n");
	// The class-default object is the one that loads its config, once, when first asked for.
	const UTestEngineSettings* Settings = GetDefault<UTestEngineSettings>();
	EXPECT_FLOAT_EQ(Settings->Volume, 0.75f);
	EXPECT_EQ(Settings->Format, ETestSettingsFormat::Text);
	EXPECT_TRUE(Settings->bEnabled);
	EXPECT_TRUE(Settings->Title.Equals(TEXT("Untitled"), ESearchCase::CaseSensitive));
	ASSERT_EQ(Settings->SearchPaths.Num(), 2);
	EXPECT_TRUE(Settings->SearchPaths[1].Equals(TEXT("/Game/More Dialogues"), ESearchCase::CaseSensitive));

	// An empty file leaves every default.
	StartConfig("");
	UTestEngineSettings* Fresh = NewObject<UTestEngineSettings>();
	Fresh->LoadConfig();
	EXPECT_FLOAT_EQ(Fresh->Volume, 0.5f);
	EXPECT_EQ(Fresh->Format, ETestSettingsFormat::Json);
	EXPECT_TRUE(Fresh->bEnabled);
	EXPECT_EQ(Fresh->SearchPaths.Num(), 0);
}
