/*
 * Checks that project settings objects read their values from the ini section named after their
 * class. The helper writes two ini files into a temporary project directory and restarts the
 * config system on it; the test then loads the class default objects explicitly and compares their
 * fields. Teardown restarts the config system without that directory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "EngineTestFixture.h"
#include "GameMapsSettings.h"
#include "GeneralProjectSettings.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Paths.h"

namespace
{
	class ProjectSettingsTests : public FEngineWorldTest
	{
	protected:
		void TearDown() override
		{
			FConfigCacheIni::ShutdownConfigSystem();
			FPaths::SetProjectDir(FString());
			// Empty when a test never called StartConfig, in which case there is nothing to
			// delete.
			if (!ProjectDir.empty()) { std::filesystem::remove_all(ProjectDir); }
			FConfigCacheIni::InitializeConfigSystem();
			FEngineWorldTest::TearDown();
		}

		void StartConfig(const char* EngineIni, const char* GameIni)
		{
			// Test name and process id keep parallel runs apart. A second call in the same test
			// gets the same path and overwrites both files.
			const std::string Unique = std::string("ProjectSettingsTests_") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" + std::to_string(getpid());
			ProjectDir = std::filesystem::path(::testing::TempDir()) / Unique;
			std::filesystem::create_directories(ProjectDir / "Config");
			// Each temporary stream closes at the end of its statement, so the text is on disk
			// before the config system starts.
			std::ofstream(ProjectDir / "Config" / "DefaultEngine.ini") << EngineIni;
			std::ofstream(ProjectDir / "Config" / "DefaultGame.ini") << GameIni;
			FConfigCacheIni::ShutdownConfigSystem();
			FPaths::SetProjectDir(FString(ProjectDir.string().c_str()));
			FConfigCacheIni::InitializeConfigSystem();
		}

		std::filesystem::path ProjectDir;
	};
}

TEST_F(ProjectSettingsTests, SettingsComeFromTheirClassSections)
{
	StartConfig(
		"[/Script/Engine.GameMapsSettings]\nGameDefaultMap=/Game/Maps/Entry.Entry\nGameInstanceClass=/Script/Engine.GameInstance\n",
		"[/Script/EngineSettings.GeneralProjectSettings]\nProjectName=Quorin\nProjectVersion=1.0.0.0\nCompanyName=Someone\n");
	UGameMapsSettings* Maps = GetMutableDefault<UGameMapsSettings>();
	UGeneralProjectSettings* Project = GetMutableDefault<UGeneralProjectSettings>();
	Maps->LoadConfig();
	Project->LoadConfig();
	EXPECT_EQ(Maps->GameDefaultMap, TEXT("/Game/Maps/Entry.Entry"));
	// The getter drops the object part after the dot, while the field keeps the full path.
	EXPECT_EQ(UGameMapsSettings::GetGameDefaultMap(), TEXT("/Game/Maps/Entry"));
	EXPECT_EQ(Maps->GameInstanceClass, TEXT("/Script/Engine.GameInstance"));
	EXPECT_EQ(Project->ProjectName, TEXT("Quorin"));
	EXPECT_EQ(Project->ProjectVersion, TEXT("1.0.0.0"));
	EXPECT_EQ(Project->CompanyName, TEXT("Someone"));

	// A package name without its object part is kept as it is.
	StartConfig("[/Script/Engine.GameMapsSettings]\nGameDefaultMap=/Game/Maps/Other\n", "");
	// The default object still holds the earlier map, so it must be loaded again after the
	// restart.
	Maps->LoadConfig();
	EXPECT_EQ(UGameMapsSettings::GetGameDefaultMap(), TEXT("/Game/Maps/Other"));
}
