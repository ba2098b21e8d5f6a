/*
 * Exercises the engine's bookkeeping of worlds, contexts, game instances, actors, map-load
 * delegates and on-screen messages. The tests run on the fixture's World, a Game world that
 * already owns the one registered context, so a context count of 1 is the baseline and 2 means one
 * more world is registered. Tests that touch process-wide state, such as delegates, the platform
 * name or the message list, put it back before they end.
 */
#include <gtest/gtest.h>

#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/OnScreenMessages.h"
#include "Engine/Level.h"
#include "EngineTestFixture.h"
#include "EngineTestTypes.h"
#include "EngineUtils.h"
#include "HAL/PlatformProperties.h"
#include "Kismet/GameplayStatics.h"
#include "Misc/OutputDeviceCapture.h"
#include "UObject/UObjectArray.h"
#include "UObject/CoreUObjectDelegates.h"

namespace
{
	// Adds nothing to the fixture; the derived name gives these tests their own suite.
	class WorldTests : public FEngineWorldTest
	{
	};
}

TEST_F(WorldTests, EngineHasNoWorldButKnowsItsWorldContexts)
{
	EXPECT_EQ(GEngine->GetWorld(), nullptr);
	EXPECT_EQ(GEngine->GetOuter(), GetTransientPackage());
	const FWorldContextList& Contexts = GEngine->GetWorldContexts();
	// An ASSERT, because Contexts[0] is read next and a wrong count must end the test here.
	ASSERT_EQ(Contexts.Num(), 1);
	EXPECT_EQ(Contexts[0].World(), World);
	EXPECT_EQ(Contexts[0].WorldType, EWorldType::Game);
	EXPECT_EQ(Contexts[0].PIEInstance, INDEX_NONE);
	EXPECT_EQ(GEngine->GetWorldContextFromWorld(World), &Contexts[0]);

	// Fabricated play-in-editor contexts, as only an editor would make.
	UWorld* PieWorld = UWorld::CreateWorld(EWorldType::PIE, false);
	FWorldContext& Pie = GEngine->CreateNewWorldContext(EWorldType::PIE);
	Pie.PIEInstance = 1;
	// The world is attached before the loop below, which calls through Context.World() without a
	// null check.
	Pie.SetCurrentWorld(PieWorld);
	int32 Seen = 0;
	for (const FWorldContext& Context : GEngine->GetWorldContexts())
	{
		EXPECT_EQ(Context.World()->IsPlayInEditor(), Context.WorldType == EWorldType::PIE);
		EXPECT_TRUE(Context.World()->IsGameWorld());
		++Seen;
	}
	// The fixture's context plus the fabricated one; the count also proves that the loop body ran.
	EXPECT_EQ(Seen, 2);
	// Destroying the world must take its context along, so the count falls from 2 back to 1.
	PieWorld->DestroyWorld(true);
	EXPECT_EQ(GEngine->GetWorldContexts().Num(), 1);

	// The context survives collection: the engine references its world.
	CollectGarbage();
	EXPECT_TRUE(GUObjectArray.IsLiveObject(World));
}

TEST_F(WorldTests, WorldFromContextObjectFollowsTheOwnership)
{
	ATestActor* Actor = World->SpawnActor<ATestActor>();
	EXPECT_EQ(GEngine->GetWorldFromContextObject(Actor, EGetWorldErrorMode::LogAndReturnNull), World);
	EXPECT_EQ(GEngine->GetWorldFromContextObject(Actor->Recorder, EGetWorldErrorMode::LogAndReturnNull), World);
	EXPECT_EQ(GEngine->GetWorldFromContextObject(World, EGetWorldErrorMode::LogAndReturnNull), World);
	EXPECT_EQ(GEngine->GetWorldFromContextObject(World->PersistentLevel, EGetWorldErrorMode::LogAndReturnNull), World);

	FScopedLogCapture Capture(true);
	// This instance is never initialized and sits in the transient package, so no world can be
	// reached from it.
	UTestGameInstance* Loose = NewObject<UTestGameInstance>(GetTransientPackage());
	EXPECT_EQ(GEngine->GetWorldFromContextObject(Loose, EGetWorldErrorMode::ReturnNull), nullptr);
	// Checked before the logging calls, since the capture accumulates: ReturnNull has to fail
	// silently.
	EXPECT_EQ(Capture.Num(), 0);
	EXPECT_EQ(GEngine->GetWorldFromContextObject(Loose, EGetWorldErrorMode::LogAndReturnNull), nullptr);
	EXPECT_EQ(GEngine->GetWorldFromContextObject(nullptr, EGetWorldErrorMode::LogAndReturnNull), nullptr);
	// One warning for Loose and one for the null object; the earlier silent lookup adds none.
	EXPECT_EQ(Capture.CountLines(ELogVerbosity::Warning), 2);
}

TEST_F(WorldTests, WorldDefaultsAndNetMode)
{
	EXPECT_EQ(World->GetWorld(), World);
	EXPECT_EQ(World->GetNetMode(), NM_Standalone);
	EXPECT_TRUE(World->IsGameWorld());
	EXPECT_FALSE(World->IsPlayInEditor());
	ASSERT_EQ(World->GetNumLevels(), 1);
	EXPECT_EQ(World->GetLevel(0), World->PersistentLevel);
	EXPECT_EQ(World->GetCurrentLevel(), World->PersistentLevel);
	// Index 1 is one past the single level and must give null.
	EXPECT_EQ(World->GetLevel(1), nullptr);
	EXPECT_EQ(World->PersistentLevel->GetWorld(), World);
	EXPECT_EQ(World->GetGameInstance(), nullptr);
	EXPECT_EQ(World->GetFirstPlayerController(), nullptr);
	World->SetNetMode(NM_Client);
	EXPECT_TRUE(World->IsNetMode(NM_Client));
	UWorld* Editor = UWorld::CreateWorld(EWorldType::Editor, false);
	EXPECT_FALSE(Editor->IsGameWorld());
	Editor->DestroyWorld(false);
}

TEST_F(WorldTests, StandaloneGameInstanceOwnsAWorldAndItsTimers)
{
	UTestGameInstance* GameInstance = NewObject<UTestGameInstance>(GetTransientPackage());
	// A local raw pointer does not keep a UObject alive through garbage collection, so the
	// instance is rooted until the last line of the test.
	GameInstance->AddToRoot();
	GameInstance->InitializeStandalone();
	EXPECT_EQ(GameInstance->InitCount, 1);
	UWorld* GameWorld = GameInstance->GetWorld();
	ASSERT_NE(GameWorld, nullptr);
	EXPECT_EQ(GameWorld->GetGameInstance(), GameInstance);
	EXPECT_EQ(GameWorld->OwningGameInstance, GameInstance);
	EXPECT_EQ(GameWorld->GetGameInstance<UTestGameInstance>(), GameInstance);
	// Addresses are compared: the world has to hand out the game instance's own timer manager, not
	// a second one.
	EXPECT_EQ(&GameWorld->GetTimerManager(), &GameInstance->GetTimerManager());
	EXPECT_EQ(GameInstance->GetWorldContext()->OwningGameInstance, GameInstance);
	EXPECT_EQ(GameInstance->GetEngine(), GEngine);
	// The fixture's context plus the one that InitializeStandalone registered.
	EXPECT_EQ(GEngine->GetWorldContexts().Num(), 2);

	ATestActor* Actor = GameWorld->SpawnActor<ATestActor>();
	EXPECT_EQ(Actor->GetGameInstance(), GameInstance);
	EXPECT_EQ(Actor->GetGameInstance<UTestGameInstance>(), GameInstance);
	EXPECT_EQ(UGameplayStatics::GetGameInstance(Actor), GameInstance);

	GameInstance->ShutdownStandalone();
	EXPECT_EQ(GEngine->GetWorldContexts().Num(), 1);
	// Reads the actor through a raw pointer, so this must stay ahead of any garbage collection.
	EXPECT_TRUE(Actor->IsPendingKill());
	GameInstance->RemoveFromRoot();
}

TEST_F(WorldTests, GameInstanceForgetsAContextDestroyedWithItsWorld)
{
	UTestGameInstance* GameInstance = NewObject<UTestGameInstance>(GetTransientPackage());
	GameInstance->AddToRoot();
	GameInstance->InitializeStandalone();
	ASSERT_NE(GameInstance->GetWorldContext(), nullptr);
	// The world is destroyed directly, not through the instance, which must then give null for
	// both context and world instead of a removed context.
	GameInstance->GetWorld()->DestroyWorld(true);
	EXPECT_EQ(GEngine->GetWorldContexts().Num(), 1);
	EXPECT_EQ(GameInstance->GetWorldContext(), nullptr);
	EXPECT_EQ(GameInstance->GetWorld(), nullptr);
	// Shutting down after the world is gone must leave the count at 1, so the fixture's context is
	// not removed by mistake.
	GameInstance->ShutdownStandalone();
	EXPECT_EQ(GEngine->GetWorldContexts().Num(), 1);
	GameInstance->RemoveFromRoot();
}

TEST_F(WorldTests, ActorIteratorWalksLevelsInSpawnOrderSkippingDestroyed)
{
	ATestActor* A = World->SpawnActor<ATestActor>();
	ATestStillActor* B = World->SpawnActor<ATestStillActor>();
	ATestActor* C = World->SpawnActor<ATestActor>();
	ULevel* Second = NewObject<ULevel>(World, ULevel::StaticClass(), TEXT("Second"));
	EXPECT_TRUE(World->AddLevel(Second));
	// A level that is already in the world is refused, so its actors cannot be visited twice.
	EXPECT_FALSE(World->AddLevel(Second));
	FActorSpawnParameters InSecond;
	// Sends D to the second level; E is spawned later without the override and lands in the first
	// one.
	InSecond.OverrideLevel = Second;
	ATestActor* D = World->SpawnActor<ATestActor>(InSecond);
	ATestActor* E = World->SpawnActor<ATestActor>();
	ASSERT_EQ(D->GetLevel(), Second);

	auto Collect = [this](UClass* Class) {
		TArray<AActor*> Found;
		for (TActorIterator<AActor> It(World, Class); It; ++It) { Found.Add(*It); }
		return Found;
	};
	// Levels come first and spawn order counts only within a level: E was spawned after D but
	// precedes it, because D is in the second level.
	EXPECT_EQ(Collect(AActor::StaticClass()), (TArray<AActor*>{A, B, C, E, D}));
	// B drops out because its class is not derived from ATestActor.
	EXPECT_EQ(Collect(ATestActor::StaticClass()), (TArray<AActor*>{A, C, E, D}));

	C->Destroy();
	B->MarkPendingKill(); // pending kill without Destroy is skipped too
	TArray<ATestActor*> Typed;
	for (TActorIterator<ATestActor> It(World); It; ++It) { Typed.Add(*It); }
	EXPECT_EQ(Typed, (TArray<ATestActor*>{A, E, D}));
	// The AActor filter would admit B and C again, so their absence comes from the pending kill
	// check and not from the class.
	EXPECT_EQ(Collect(AActor::StaticClass()), (TArray<AActor*>{A, E, D}));

	// Without a world the iterator starts at its end and can be tested without a crash.
	TActorIterator<AActor> None(nullptr);
	EXPECT_FALSE(static_cast<bool>(None));
}

TEST_F(WorldTests, MapLoadDelegatesBroadcastToTheirListeners)
{
	FString LoadingName;
	UWorld* LoadedWorld = nullptr;
	// Both lambdas capture locals by reference while the delegates are static, so the handles are
	// kept to remove them before those locals go out of scope.
	const FDelegateHandle PreHandle = FCoreUObjectDelegates::PreLoadMap.AddLambda([&](const FString& MapName) { LoadingName = MapName; });
	const FDelegateHandle PostHandle = FCoreUObjectDelegates::PostLoadMapWithWorld.AddLambda([&](UWorld* Loaded) { LoadedWorld = Loaded; });
	FCoreUObjectDelegates::PreLoadMap.Broadcast(TEXT("/Game/Maps/Start"));
	FCoreUObjectDelegates::PostLoadMapWithWorld.Broadcast(World);
	EXPECT_EQ(LoadingName, TEXT("/Game/Maps/Start"));
	EXPECT_EQ(LoadedWorld, World);
	EXPECT_TRUE(FCoreUObjectDelegates::PreLoadMap.Remove(PreHandle));
	EXPECT_TRUE(FCoreUObjectDelegates::PostLoadMapWithWorld.Remove(PostHandle));

	// Object-bound listeners are dropped with their object.
	ATestActor* Listener = World->SpawnActor<ATestActor>();
	// No handle is kept, as this binding is meant to end with Listener; TimerCalls merely serves
	// as a counter.
	FCoreUObjectDelegates::PostLoadMapWithWorld.AddWeakLambda(Listener, [Listener](UWorld*) { ++Listener->TimerCalls; });
	FCoreUObjectDelegates::PostLoadMapWithWorld.Broadcast(World);
	EXPECT_EQ(Listener->TimerCalls, 1);
	Listener->Destroy();
	FCoreUObjectDelegates::PostLoadMapWithWorld.Broadcast(World);
	// Also shows that nothing bound in this test is left on the shared delegate.
	EXPECT_FALSE(FCoreUObjectDelegates::PostLoadMapWithWorld.IsBound());
}

TEST_F(WorldTests, PlatformNameIsTheTruthfulOneUnlessOverridden)
{
	// Holds for a Linux build; on another platform this expectation and the last comparison would
	// differ.
	EXPECT_EQ(UGameplayStatics::GetPlatformName(), TEXT("Linux"));
	FPlatformProperties::SetPlatformNameOverride(TEXT("Mac"));
	EXPECT_EQ(UGameplayStatics::GetPlatformName(), TEXT("Mac"));
	// Null clears the override, which is static and would otherwise carry over into later tests.
	FPlatformProperties::SetPlatformNameOverride(nullptr);
	EXPECT_EQ(UGameplayStatics::GetPlatformName(), TEXT("Linux"));
	EXPECT_TRUE(UGameplayStatics::StaticClass()->IsChildOf(UBlueprintFunctionLibrary::StaticClass()));
	// Looks the function up by name through reflection, so it must be registered with the class
	// and not just callable from C++.
	EXPECT_NE(UGameplayStatics::StaticClass()->FindFunctionByName(FName(TEXT("GetPlatformName"))), nullptr);
}

TEST_F(WorldTests, EngineOnScreenMessagesGoToTheMessageList)
{
	// The list is shared by the whole process, so earlier messages are cleared to make the counts
	// below exact.
	GEngine->ClearOnScreenDebugMessages();
	FScopedLogCapture Capture(true);
	GEngine->AddOnScreenDebugMessage(-1, 2.f, FColor::Red, TEXT("first"));
	GEngine->AddOnScreenDebugMessage(-1, 2.f, FColor::Red, TEXT("second"));
	GEngine->AddOnScreenDebugMessage(uint64(7), 2.f, FColor::Green, TEXT("keyed"));
	// Key 7 is reused, so this replaces the earlier text, while the two messages with key -1 stay
	// separate: four calls leave three messages.
	GEngine->AddOnScreenDebugMessage(uint64(7), 2.f, FColor::Green, TEXT("keyed again"));
	// Held by reference, so the later counts see the removals.
	const TArray<FOnScreenMessage>& Messages = FOnScreenMessages::Get().GetMessages();
	EXPECT_EQ(Messages.Num(), 3);
	GEngine->RemoveOnScreenDebugMessage(7);
	EXPECT_EQ(Messages.Num(), 2);
	GEngine->ClearOnScreenDebugMessages();
	EXPECT_EQ(Messages.Num(), 0);
}
