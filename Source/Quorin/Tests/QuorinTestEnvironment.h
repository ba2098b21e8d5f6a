#pragma once

// Start-up, game engine and scratch project root that the game module's test suites share.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <stdlib.h>

#include "Containers/StringConv.h"
#include "Engine/GameEngine.h"
#include "EngineGlobals.h"
#include "Misc/Paths.h"
#include "Modules/ModuleManager.h"
#include "UObject/GarbageCollection.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

void RegisterQuorinTestsTypes();

// Test expectations compare against UTF-8 literals.
inline std::string Utf8(const FString& S) { return StringConv::FStringToUTF8(S); }

// Links the game module and the modules it stands on, starts it and registers the tests' reflected types.
// Safe to call from every test suite's set-up.
inline void StartQuorinTestEnvironment()
{
	LINK_MODULE(Core);
	LINK_MODULE(CoreUObject);
	LINK_MODULE(Json);
	LINK_MODULE(JsonUtilities);
	LINK_MODULE(DeveloperSettings);
	LINK_MODULE(Engine);
	LINK_MODULE(GameplayTags);
	LINK_MODULE(GameplayAbilities);
	LINK_MODULE(Quorin);
	ASSERT_NE(FModuleManager::Get().LoadModule(TEXT("Quorin")), nullptr);
	RegisterQuorinTestsTypes();
}

// Makes a game engine for one test and sets GEngine to it.
inline UGameEngine* StartTestGameEngine()
{
	UGameEngine* Engine = NewObject<UGameEngine>(GetTransientPackage());
	Engine->AddToRoot();
	GEngine = Engine;
	return Engine;
}

// Lets GEngine go and collects what the test left behind.
inline void StopTestGameEngine()
{
	GEngine->RemoveFromRoot();
	GEngine->MarkPendingKill();
	GEngine = nullptr;
	CollectGarbage();
}

// A fixture for the game module's suites.
class FQuorinTest : public ::testing::Test
{
protected:
	static void SetUpTestSuite() { StartQuorinTestEnvironment(); }
};

// A fixture whose tests run over a project root of their own under /tmp, so they never touch the
// repository's files.
class FQuorinProjectTest : public FQuorinTest
{
protected:
	// Makes a fresh root named after Prefix and points the project directory at it.
	bool CreateProjectRoot(const char* Prefix)
	{
		std::string Template = std::string("/tmp/") + Prefix + "_XXXXXX";
		if (!mkdtemp(Template.data())) { return false; }
		Root = Template;
		FPaths::SetProjectDir(FString(UTF8_TO_TCHAR(Template.c_str())));
		return true;
	}

	// Points the project directory back at nothing and deletes the root with all it holds.
	void RemoveProjectRoot()
	{
		FPaths::SetProjectDir(FString());
		std::filesystem::remove_all(Root);
	}

	// Writes Text byte for byte to RelPath under the root, making the directories on the way.
	void WriteFile(const std::string& RelPath, const std::string& Text) const
	{
		const std::filesystem::path Path = Root / RelPath;
		std::filesystem::create_directories(Path.parent_path());
		std::ofstream(Path, std::ios::binary) << Text;
	}

	std::filesystem::path Root;
};
