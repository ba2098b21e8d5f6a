#pragma once

// A test fixture with GEngine and a game world (informed to the engine), torn down and collected after
// each test.

#include <gtest/gtest.h>

#include "Containers/StringConv.h"
#include "Engine/GameEngine.h"
#include "Engine/World.h"
#include "EngineGlobals.h"
#include "EngineTestTypes.h"
#include "Modules/ModuleManager.h"
#include "UObject/GarbageCollection.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

void RegisterEngineTestsTypes();

inline void LinkEngineTestModules()
{
	LINK_MODULE(Core);
	LINK_MODULE(CoreUObject);
	LINK_MODULE(Json);
	LINK_MODULE(JsonUtilities);
	LINK_MODULE(DeveloperSettings);
	LINK_MODULE(Engine);
}

class FEngineWorldTest : public ::testing::Test
{
protected:
	static void SetUpTestSuite()
	{
		LinkEngineTestModules();
		ASSERT_NE(FModuleManager::Get().LoadModule(TEXT("Engine")), nullptr);
		RegisterEngineTestsTypes();
		// Class default objects record a construction too; make them before any test looks.
		ATestActor::StaticClass()->GetDefaultObject();
	}

	void SetUp() override
	{
		UGameEngine* Engine = NewObject<UGameEngine>(GetTransientPackage());
		Engine->AddToRoot();
		GEngine = Engine;
		World = UWorld::CreateWorld(EWorldType::Game, true);
		FEngineTestEvents::Get().Reset();
	}

	void TearDown() override
	{
		if (IsValid(World)) { World->DestroyWorld(true); }
		World = nullptr;
		if (GEngine)
		{
			GEngine->RemoveFromRoot();
			GEngine->MarkPendingKill();
			GEngine = nullptr;
		}
		CollectGarbage();
		FEngineTestEvents::Get().Reset();
	}

	// Ticks the world Steps times by DeltaSeconds.
	void TickWorld(float DeltaSeconds, int32 Steps = 1)
	{
		for (int32 Step = 0; Step < Steps; ++Step) { World->Tick(LEVELTICK_All, DeltaSeconds); }
	}

	static std::string Events() { return std::string(TCHAR_TO_UTF8(*FEngineTestEvents::Joined())); }

	UWorld* World = nullptr;
};
