/*
 * Checks a brain component's life on a spawned AI controller: start, pause, resume, stop and
 * restart, with the stop reason kept throughout. The fixture loads the module once before the
 * tests, and the test builds its own world and tears it down at the end.
 */
#include <gtest/gtest.h>

#include "AIController.h"
#include "BrainComponent.h"
#include "Engine/GameEngine.h"
#include "Engine/World.h"
#include "EngineGlobals.h"
#include "Modules/ModuleManager.h"
#include "UObject/GarbageCollection.h"
#include "UObject/Package.h"

static void LinkAIModuleTestModules()
{
	LINK_MODULE(Core);
	LINK_MODULE(CoreUObject);
	LINK_MODULE(Json);
	LINK_MODULE(JsonUtilities);
	LINK_MODULE(DeveloperSettings);
	LINK_MODULE(Engine);
	LINK_MODULE(AIModule);
}

namespace
{
	class BrainComponentTests : public ::testing::Test
	{
	protected:
		static void SetUpTestSuite()
		{
			LinkAIModuleTestModules();
			// A failed ASSERT returns from the enclosing function, which therefore has to return
			// void.
			ASSERT_NE(FModuleManager::Get().LoadModule(TEXT("AIModule")), nullptr);
		}
	};
}

TEST_F(BrainComponentTests, StopLogicKeepsItsReason)
{
	UWorld* World = UWorld::CreateWorld(EWorldType::Game, false);
	World->BeginPlay();
	AAIController* Controller = World->SpawnActor<AAIController>();
	ASSERT_NE(Controller, nullptr);
	// A fresh controller has no brain of its own, so the test creates one, registers it and
	// assigns it by hand.
	EXPECT_EQ(Controller->GetBrainComponent(), nullptr);
	UBrainComponent* Brain = NewObject<UBrainComponent>(Controller, UBrainComponent::StaticClass(), TEXT("Brain"));
	Brain->RegisterComponent();
	Controller->BrainComponent = Brain;
	EXPECT_EQ(Controller->GetBrainComponent(), Brain);
	EXPECT_EQ(Brain->GetOwner(), Controller);
	EXPECT_TRUE(Brain->GetLastStopReason().IsEmpty());

	Brain->StartLogic();
	EXPECT_TRUE(Brain->IsRunning());
	Brain->PauseLogic(TEXT("Cutscene"));
	EXPECT_TRUE(Brain->IsPaused());
	// Pausing leaves the running flag set, but IsRunning also requires that the brain is not
	// paused.
	EXPECT_FALSE(Brain->IsRunning());
	Brain->ResumeLogic(TEXT("Cutscene over"));
	EXPECT_TRUE(Brain->IsRunning());
	Brain->StopLogic(TEXT("Dialogue started"));
	EXPECT_FALSE(Brain->IsRunning());
	EXPECT_EQ(Brain->GetLastStopReason(), TEXT("Dialogue started"));
	Brain->RestartLogic();
	EXPECT_TRUE(Brain->IsRunning());
	EXPECT_EQ(Brain->GetLastStopReason(), TEXT("Dialogue started"));

	// The world is destroyed first, so that the collection can reclaim its objects.
	World->DestroyWorld(false);
	CollectGarbage();
}
