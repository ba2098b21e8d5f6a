/*
 * Checks the life of actors in a world, from spawning through play and ticking to destruction,
 * along with their components, roles, possession and player input. The tests drive the fixture's
 * World directly and read the outcome from object state, from counters kept by the test actors, or
 * from Events(), the space-separated record of lifecycle calls in the order they ran. That record
 * accumulates, so a test that cares about a later step resets it first. Whether World has begun
 * play matters throughout: spawning before BeginPlay and spawning after it run different parts of
 * the sequence.
 */
#include <gtest/gtest.h>

#include "Components/InputComponent.h"
#include "Components/SceneComponent.h"
#include "Engine/Level.h"
#include "EngineTestFixture.h"
#include "EngineTestTypes.h"
#include "GameFramework/PlayerController.h"
#include "Misc/OutputDeviceCapture.h"
#include "TimerManager.h"
#include "UObject/UObjectArray.h"

namespace
{
	// Adds nothing to the shared world fixture; it exists to give these tests a suite name of
	// their own.
	class ActorTests : public FEngineWorldTest
	{
	};
}

// With the world already in play, SpawnActor runs the whole sequence before it returns. The string
// pins the order: the component is initialised before the actor's PostInitializeComponents and
// begins play before its actor does.
TEST_F(ActorTests, SpawnConstructsInitialisesComponentsThenBeginsPlay)
{
	World->BeginPlay();
	ATestActor* Actor = World->SpawnActor<ATestActor>();
	ASSERT_NE(Actor, nullptr);
	EXPECT_EQ(Events(), "Actor.Construct Component.Initialize Actor.PostInitializeComponents Component.BeginPlay Actor.BeginPlay");
	EXPECT_TRUE(Actor->HasActorBegunPlay());
	EXPECT_EQ(Actor->GetWorld(), World);
	EXPECT_EQ(Actor->GetLevel(), World->PersistentLevel);
	EXPECT_EQ(Actor->Recorder->GetOwner(), Actor);
	EXPECT_EQ(Actor->Recorder->GetWorld(), World);
	EXPECT_EQ(Actor->FindComponentByClass<UTestRecordingComponent>(), Actor->Recorder);
	EXPECT_EQ(World->PersistentLevel->Actors.Num(), 1);
}

TEST_F(ActorTests, ActorsSpawnedBeforeWorldBeginPlayWaitForIt)
{
	ATestActor* Actor = World->SpawnActor<ATestActor>();
	// Without a world in play the sequence stops after PostInitializeComponents; the two BeginPlay
	// events are held back until the world begins.
	EXPECT_EQ(Events(), "Actor.Construct Component.Initialize Actor.PostInitializeComponents");
	EXPECT_FALSE(Actor->HasActorBegunPlay());
	TickWorld(0.1f);
	EXPECT_EQ(Actor->TickCount, 0); // nothing ticks before play begins

	World->BeginPlay();
	// The repeated call must leave the record as it was, so a second pair of BeginPlay entries
	// would fail the comparison below.
	World->BeginPlay(); // once only
	EXPECT_EQ(Events(), "Actor.Construct Component.Initialize Actor.PostInitializeComponents Component.BeginPlay Actor.BeginPlay");
}

TEST_F(ActorTests, SpawnRefusesWhatIsNotASpawnableActorClass)
{
	FScopedLogCapture Capture(true);
	EXPECT_EQ(World->SpawnActor(nullptr), nullptr);
	EXPECT_EQ(World->SpawnActor(UTestRecordingComponent::StaticClass()), nullptr);
	EXPECT_EQ(World->SpawnActor(ATestAbstractActor::StaticClass()), nullptr);
	// The class is an actor, but not of the type the template asks for, so the typed call must
	// give null and leave nothing in the level.
	EXPECT_EQ(World->SpawnActor<ATestActor>(ATestStillActor::StaticClass()), nullptr);
	// Four calls are refused but three warnings are expected, so at least one refusal is silent.
	// Making all of them warn would break this count.
	EXPECT_EQ(Capture.CountLines(ELogVerbosity::Warning), 3);
	EXPECT_EQ(World->PersistentLevel->Actors.Num(), 0);
}

TEST_F(ActorTests, TickReachesActorsAndComponentsThatTick)
{
	World->BeginPlay();
	ATestActor* Ticking = World->SpawnActor<ATestActor>();
	ATestStillActor* Still = World->SpawnActor<ATestStillActor>();
	// Four ticks of 0.25 s add up to 1.0 s, both in the actor's own sum and on the world clock.
	TickWorld(0.25f, 4);
	EXPECT_EQ(Ticking->TickCount, 4);
	EXPECT_FLOAT_EQ(Ticking->TickedSeconds, 1.0f);
	EXPECT_EQ(Ticking->Recorder->TickCount, 4);
	EXPECT_EQ(Still->TickCount, 0);
	EXPECT_FLOAT_EQ(World->GetTimeSeconds(), 1.0f);

	// The actor and its component have separate tick switches, so both are turned off before
	// checking that neither count moves past 4.
	Ticking->SetActorTickEnabled(false);
	Ticking->Recorder->SetComponentTickEnabled(false);
	TickWorld(0.25f);
	EXPECT_EQ(Ticking->TickCount, 4);
	EXPECT_EQ(Ticking->Recorder->TickCount, 4);

	// Time-only ticks advance the clock but tick no actor.
	Ticking->SetActorTickEnabled(true);
	World->Tick(LEVELTICK_TimeOnly, 0.5f);
	EXPECT_EQ(Ticking->TickCount, 4);
	// The clock kept running while ticking was off: 1.0 + 0.25 from the ordinary tick + 0.5 from
	// the time-only tick = 1.75.
	EXPECT_FLOAT_EQ(World->GetTimeSeconds(), 1.75f);
}

TEST_F(ActorTests, DestroyEndsPlayAndRemovesTheActor)
{
	World->BeginPlay();
	ATestActor* Actor = World->SpawnActor<ATestActor>();
	// Drops the spawn events, so the record holds just what Destroy causes.
	FEngineTestEvents::Get().Reset();
	EXPECT_TRUE(Actor->Destroy());
	// Ending play runs the actor before its component, the reverse of beginning it.
	EXPECT_EQ(Events(), "Actor.EndPlay Component.EndPlay");
	EXPECT_TRUE(Actor->IsPendingKill());
	EXPECT_TRUE(Actor->Recorder->IsPendingKill());
	EXPECT_EQ(World->PersistentLevel->Actors.Num(), 0);
	EXPECT_TRUE(Actor->Destroy()); // again: nothing more happens
	EXPECT_EQ(Events(), "Actor.EndPlay Component.EndPlay");

	CollectGarbage();
	// The object has been collected by now, so Actor serves purely as an address to look up; no
	// member may be read through it.
	EXPECT_FALSE(GUObjectArray.IsLiveObject(Actor));
}

TEST_F(ActorTests, ActorsDestroyedOrSpawnedDuringATickAreHandledSafely)
{
	World->BeginPlay();
	ATestActor* First = World->SpawnActor<ATestActor>();
	ATestActor* Second = World->SpawnActor<ATestActor>();
	// A timer fires inside the tick, after the actors: destroy one and spawn another from it.
	FTimerHandle Handle;
	ATestActor* Third = nullptr;
	// The lambda holds references to locals, which works because the timer fires once, inside the
	// TickWorld call below, while they are still in scope.
	World->GetTimerManager().SetTimer(Handle, FTimerDelegate::CreateLambda([&] {
		First->Destroy();
		Third = World->SpawnActor<ATestActor>();
	}), 0.1f, false);
	TickWorld(0.1f);
	ASSERT_NE(Third, nullptr);
	// First leaves and Third joins, so the count is still 2; the survivor moves to the front and
	// the new actor goes to the end.
	EXPECT_EQ(World->PersistentLevel->Actors.Num(), 2);
	EXPECT_EQ(World->PersistentLevel->Actors[0], Second);
	EXPECT_EQ(World->PersistentLevel->Actors[1], Third);
	TickWorld(0.1f);
	// First and Second tick before the timer fires, and Third is spawned after that pass. Over two
	// ticks First therefore gets 1, Second gets 2, and Third gets 1 from the second tick alone.
	EXPECT_EQ(First->TickCount, 1);
	EXPECT_EQ(Second->TickCount, 2);
	EXPECT_EQ(Third->TickCount, 1);
}

TEST_F(ActorTests, WorldDestroyedByAnActorsTickStopsTheTickSafely)
{
	World->BeginPlay();
	ATestActor* First = World->SpawnActor<ATestActor>();
	ATestActor* Second = World->SpawnActor<ATestActor>();
	// First destroys the world from inside its own tick, so the loop over actors must notice this
	// and stop before it reaches Second.
	First->DestroyWorldOnTick = World;
	TickWorld(0.1f);
	EXPECT_EQ(First->TickCount, 1);
	EXPECT_EQ(Second->TickCount, 0);
	EXPECT_FALSE(IsValid(World));
	EXPECT_EQ(World->PersistentLevel->Actors.Num(), 0);
}

TEST_F(ActorTests, ActorDestroyedByAnotherActorsBeginPlayNeverBegins)
{
	ATestActor* A = World->SpawnActor<ATestActor>();
	ATestActor* B = World->SpawnActor<ATestActor>();
	ATestActor* C = World->SpawnActor<ATestActor>();
	// A begins first and destroys B before B's turn. Removing B moves C from index 2 to index 1,
	// so a loop that simply stepped on to index 2 would skip C; the check on C guards against
	// that.
	A->DestroyOnBeginPlay = B;
	World->BeginPlay();
	EXPECT_TRUE(A->HasActorBegunPlay());
	EXPECT_FALSE(B->HasActorBegunPlay());
	EXPECT_TRUE(C->HasActorBegunPlay());
	// The extra parentheses keep the comma in the braced list from splitting the macro's
	// arguments.
	EXPECT_EQ(World->PersistentLevel->Actors, (TArray<AActor*>{A, C}));
}

TEST_F(ActorTests, LocalRoleIsAuthorityUntilSet)
{
	ATestActor* Actor = World->SpawnActor<ATestActor>();
	EXPECT_EQ(Actor->GetLocalRole(), ROLE_Authority);
	EXPECT_TRUE(Actor->HasAuthority());
	Actor->SetRole(ROLE_SimulatedProxy);
	EXPECT_EQ(Actor->GetLocalRole(), ROLE_SimulatedProxy);
	EXPECT_FALSE(Actor->HasAuthority());
}

TEST_F(ActorTests, ComponentRegisteredAfterSpawnCatchesUpWithItsOwner)
{
	World->BeginPlay();
	ATestActor* Actor = World->SpawnActor<ATestActor>();
	FEngineTestEvents::Get().Reset();
	UTestRecordingComponent* Late = NewObject<UTestRecordingComponent>(Actor, UTestRecordingComponent::StaticClass(), TEXT("Late"));
	// The owner has already begun play, so registering must run both initialisation and begin play
	// at once rather than wait for a later event.
	Late->RegisterComponent();
	EXPECT_EQ(Events(), "Component.Initialize Component.BeginPlay");
	TArray<UTestRecordingComponent*> Components;
	Actor->GetComponents(Components);
	ASSERT_EQ(Components.Num(), 2);
	EXPECT_EQ(Components[0], Actor->Recorder);
	EXPECT_EQ(Components[1], Late);

	Late->DestroyComponent();
	EXPECT_EQ(Events(), "Component.Initialize Component.BeginPlay Component.EndPlay");
	// The same array is passed again and ends with one entry, so GetComponents replaces the
	// contents and does not append to them.
	Actor->GetComponents(Components);
	EXPECT_EQ(Components.Num(), 1);
}

TEST_F(ActorTests, SceneComponentsAttachWithoutCycles)
{
	ATestActor* Actor = World->SpawnActor<ATestActor>();
	USceneComponent* Root = NewObject<USceneComponent>(Actor, USceneComponent::StaticClass(), TEXT("Root"));
	USceneComponent* Child = NewObject<USceneComponent>(Actor, USceneComponent::StaticClass(), TEXT("Child"));
	Child->SetupAttachment(Root);
	// The refused call must leave both sides alone: Child keeps Root as its parent, and Root gains
	// none.
	Root->SetupAttachment(Child); // would be a cycle
	EXPECT_EQ(Child->GetAttachParent(), Root);
	EXPECT_EQ(Root->GetAttachParent(), nullptr);
	ASSERT_EQ(Root->GetAttachChildren().Num(), 1);
	EXPECT_TRUE(Actor->SetRootComponent(Root));
	EXPECT_EQ(Actor->GetRootComponent(), Root);
	ATestActor* Other = World->SpawnActor<ATestActor>();
	EXPECT_FALSE(Other->SetRootComponent(Root)); // not its component
}

TEST_F(ActorTests, PossessionGivesThePawnItsControllerAndPlayerInput)
{
	World->BeginPlay();
	APlayerController* Controller = World->SpawnActor<APlayerController>();
	ATestCharacter* Pawn = World->SpawnActor<ATestCharacter>();
	EXPECT_EQ(Pawn->GetController(), nullptr);
	Controller->Possess(Pawn);
	EXPECT_EQ(Pawn->GetController(), Controller);
	EXPECT_EQ(Controller->GetPawn(), Pawn);
	EXPECT_TRUE(Pawn->IsPlayerControlled());
	ASSERT_NE(Pawn->SetupInput, nullptr);
	// The component handed to the pawn's input setup must be the one it stores and owns, not a
	// temporary.
	EXPECT_EQ(Pawn->SetupInput, Pawn->InputComponent);
	EXPECT_EQ(Pawn->SetupInput->GetOwner(), Pawn);

	// Another pawn: the first is released.
	ATestCharacter* Second = World->SpawnActor<ATestCharacter>();
	// There is no UnPossess in between: taking a new pawn must by itself clear the old pawn's
	// controller.
	Controller->Possess(Second);
	EXPECT_EQ(Pawn->GetController(), nullptr);
	EXPECT_EQ(Second->GetController(), Controller);
	Controller->UnPossess();
	EXPECT_EQ(Controller->GetPawn(), nullptr);
	EXPECT_EQ(Second->GetController(), nullptr);

	// Possessed before play begins (spawned in a world that has not begun).
	UWorld* Fresh = UWorld::CreateWorld(EWorldType::Game, false);
	APlayerController* Early = Fresh->SpawnActor<APlayerController>();
	ATestCharacter* EarlyPawn = Fresh->SpawnActor<ATestCharacter>();
	Early->Possess(EarlyPawn);
	Fresh->BeginPlay();
	EXPECT_EQ(EarlyPawn->GetController(), Early);
	EXPECT_TRUE(EarlyPawn->HasActorBegunPlay());
	// Fresh was made by this test and not by the fixture, so the test destroys it itself.
	Fresh->DestroyWorld(false);
}

TEST_F(ActorTests, PlayerControllerInputCanBeDisabledAndEnabled)
{
	APlayerController* Controller = World->SpawnActor<APlayerController>();
	EXPECT_TRUE(Controller->InputEnabled());
	Controller->DisableInput(Controller);
	EXPECT_FALSE(Controller->InputEnabled());
	Controller->EnableInput(Controller);
	EXPECT_TRUE(Controller->InputEnabled());
	EXPECT_EQ(World->GetFirstPlayerController(), Controller);
	EXPECT_EQ(World->GetFirstPlayerController<APlayerController>(), Controller);

	FScopedLogCapture Capture(true);
	// The message is checked through the log, so the capture has to be open before the call.
	Controller->ClientMessage(TEXT("Could not start the dialogue"));
	EXPECT_TRUE(Capture.Contains(TEXT("Could not start the dialogue")));
}
