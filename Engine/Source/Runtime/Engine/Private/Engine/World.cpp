/*
 * Runs the life of a world and its actors: creation makes a persistent level, spawning lists
 * actors in a level, BeginPlay and Tick walk those lists, and destruction ends play and marks
 * actors, levels and world for collection. ActorIterationDepth is above zero during these walks;
 * an actor destroyed then only has its slot nulled, and the holes are dropped when the outermost
 * walk ends. bBegunPlay decides whether a newly spawned actor starts play at once.
 */
#include "Engine/World.h"

#include "Components/ActorComponent.h"
#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/Level.h"
#include "EngineGlobals.h"
#include "GameFramework/Actor.h"
#include "GameFramework/PlayerController.h"
#include "Logging/LogMacros.h"
#include "TimerManager.h"
#include "UObject/Package.h"

DEFINE_LOG_CATEGORY_STATIC(LogWorld, Log, All);

namespace
{
	// Visits the valid actors that were in the levels when the walk began: actors spawned meanwhile
	// wait for the next walk. Bounded by the current length too, as a visit may destroy the world
	// and empty its levels.
	template <class FunctorType>
	void ForEachActorPresent(const TArray<ULevel*>& Levels, FunctorType&& Visit)
	{
		for (int32 LevelIndex = 0; LevelIndex < Levels.Num(); ++LevelIndex)
		{
			ULevel* Level = Levels[LevelIndex];
			const int32 NumActors = Level ? Level->Actors.Num() : 0;
			for (int32 Index = 0; Index < NumActors && Index < Level->Actors.Num(); ++Index)
			{
				AActor* Actor = Level->Actors[Index];
				if (IsValid(Actor)) { Visit(Actor); }
			}
		}
	}
}

// The world owns this manager and deletes it in its destructor; GetTimerManager hands it out only
// while there is no game instance.
UWorld::UWorld() : TimerManager(new FTimerManager()) {}

UWorld::~UWorld()
{
	delete TimerManager;
	TimerManager = nullptr;
}

UWorld* UWorld::CreateWorld(EWorldType::Type InWorldType, bool bInformEngineOfWorld, FName WorldName, UPackage* InWorldPackage, bool bAddToRoot)
{
	UObject* Outer = InWorldPackage ? static_cast<UObject*>(InWorldPackage) : static_cast<UObject*>(GetTransientPackage());
	UWorld* World = NewObject<UWorld>(Outer, UWorld::StaticClass(), WorldName);
	if (!World)
	{
		// The name is taken in that package.
		World = NewObject<UWorld>(Outer, UWorld::StaticClass());
	}
	World->WorldType = InWorldType;
	ULevel* Level = NewObject<ULevel>(World, ULevel::StaticClass(), FName(TEXT("PersistentLevel")));
	World->PersistentLevel = Level;
	World->CurrentLevel = Level;
	// Also sets the level's OwningWorld, through which AActor::GetWorld finds this world.
	World->AddLevel(Level);
	// Rooting keeps the garbage collector off the world until DestroyWorld takes it off the root
	// set.
	if (bAddToRoot) { World->AddToRoot(); }
	if (bInformEngineOfWorld)
	{
		if (GEngine) { GEngine->CreateNewWorldContext(InWorldType).SetCurrentWorld(World); }
		else { UE_LOG(LogWorld, Warning, TEXT("CreateWorld: there is no engine to inform of world %s."), *World->GetName()); }
	}
	return World;
}

void UWorld::DestroyWorld(bool bInformEngineOfWorld)
{
	// With the depth raised, a DestroyActor call made by an EndPlay nulls its slot and does not
	// shift the list under the index.
	BeginActorIteration();
	for (ULevel* Level : Levels)
	{
		if (!Level) { continue; }
		// The length is read again at each step, so actors that an EndPlay adds to this list are
		// ended too.
		for (int32 Index = 0; Index < Level->Actors.Num(); ++Index)
		{
			AActor* Actor = Level->Actors[Index];
			if (IsValid(Actor))
			{
				Actor->DispatchEndPlay(EEndPlayReason::RemovedFromWorld);
				Actor->MarkPendingKill();
			}
		}
	}
	EndActorIteration();
	// A second pass, so that the lists stay filled until the EndPlay calls of all levels are over.
	for (ULevel* Level : Levels)
	{
		if (!Level) { continue; }
		Level->Actors.Empty();
		Level->MarkPendingKill();
	}
	bBegunPlay = false;
	if (bInformEngineOfWorld && GEngine) { GEngine->DestroyWorldContext(this); }
	// Left rooted, the world would be kept alive by the collector.
	if (IsRooted()) { RemoveFromRoot(); }
	MarkPendingKill();
}

bool UWorld::AddLevel(ULevel* InLevel)
{
	// Refusing a level already listed keeps its actors from being visited twice in one walk.
	if (!InLevel || Levels.Contains(InLevel)) { return false; }
	InLevel->OwningWorld = this;
	Levels.Add(InLevel);
	return true;
}

// Checks the class, creates the actor inside the level, lists it there and initialises it. With
// bDeferConstruction the actor comes back listed but with its components not initialised and its
// play not begun. Returns null on failure, after a log warning.
AActor* UWorld::SpawnActor(UClass* Class, const FActorSpawnParameters& SpawnParameters)
{
	if (!Class || !Class->IsChildOf(AActor::StaticClass()))
	{
		UE_LOG(LogWorld, Warning, TEXT("SpawnActor failed because %s is not an actor class."), Class ? *Class->GetName() : TEXT("no class"));
		return nullptr;
	}
	if (Class->HasAnyClassFlags(CLASS_Abstract))
	{
		UE_LOG(LogWorld, Warning, TEXT("SpawnActor failed because class %s is abstract."), *Class->GetName());
		return nullptr;
	}
	ULevel* Level = SpawnParameters.OverrideLevel ? SpawnParameters.OverrideLevel : CurrentLevel;
	if (!Level || IsPendingKill())
	{
		UE_LOG(LogWorld, Warning, TEXT("SpawnActor failed because the world has no level."));
		return nullptr;
	}
	// The level is the outer, which is how AActor::GetLevel finds it later.
	AActor* Actor = NewObject<AActor>(Level, Class, SpawnParameters.Name);
	if (!Actor)
	{
		UE_LOG(LogWorld, Warning, TEXT("SpawnActor failed for class %s."), *Class->GetName());
		return nullptr;
	}
	Level->Actors.Add(Actor);
	Actor->SetOwner(SpawnParameters.Owner);
	Actor->SetInstigator(SpawnParameters.Instigator);
	if (!SpawnParameters.bDeferConstruction)
	{
		Actor->InitializeComponents();
		Actor->PostInitializeComponents();
		// In a world that has not begun play, UWorld::BeginPlay starts the actor later.
		if (bBegunPlay) { Actor->DispatchBeginPlay(); }
	}
	return Actor;
}

// Only takes the actor off its level's list. AActor::Destroy, which calls this, ends its play and
// marks it. Returns false if the actor is null, has no level or is not listed.
bool UWorld::DestroyActor(AActor* Actor)
{
	if (!Actor) { return false; }
	ULevel* Level = Actor->GetLevel();
	if (!Level) { return false; }
	const int32 Index = Level->Actors.Find(Actor);
	if (Index == INDEX_NONE) { return false; }
	if (ActorIterationDepth > 0)
	{
		// The tick walks the list by index; the slot is dropped once it has finished.
		Level->Actors[Index] = nullptr;
		bNeedsCompaction = true;
	}
	else
	{
		Level->Actors.RemoveAt(Index);
	}
	return true;
}

void UWorld::EndActorIteration()
{
	// Walks can nest: a DestroyWorld called from an actor's tick raises the depth to 2, its own
	// end brings it back to 1, and compaction waits for the tick to reach 0.
	if (--ActorIterationDepth == 0 && bNeedsCompaction) { CompactLevels(); }
}

void UWorld::CompactLevels()
{
	bNeedsCompaction = false;
	for (ULevel* Level : Levels)
	{
		if (Level) { Level->Actors.RemoveAll([](AActor* Actor) { return Actor == nullptr; }); }
	}
}

void UWorld::BeginPlay()
{
	if (bBegunPlay) { return; }
	// Set before the walk because SpawnActor reads it: an actor added to the level being walked is
	// not visited, so it must start play as it spawns.
	bBegunPlay = true;
	BeginActorIteration();
	// Actors spawned by a BeginPlay begin their own play as they spawn.
	ForEachActorPresent(Levels, [](AActor* Actor) {
		// Passes over actors whose deferred construction is not finished.
		if (Actor->IsActorInitialized()) { Actor->DispatchBeginPlay(); }
	});
	EndActorIteration();
}

void UWorld::Tick(ELevelTick TickType, float DeltaSeconds)
{
	// A callback that ticks the world again is ignored, so time is not added twice.
	if (bInTick) { return; }
	bInTick = true;
	BeginActorIteration();
	DeltaTimeSeconds = DeltaSeconds;
	TimeSeconds += DeltaSeconds;
	// A pause tick runs neither actors nor timers; a time-only tick still runs the timers.
	if (TickType != LEVELTICK_TimeOnly && TickType != LEVELTICK_PauseTick)
	{
		// Actors spawned during the tick start ticking in the next one.
		ForEachActorPresent(Levels, [DeltaSeconds, TickType](AActor* Actor) { Actor->TickActor(DeltaSeconds, TickType); });
	}
	// Timers run after the actors, so one set during an actor's tick can already fire here if it
	// is due.
	if (TickType != LEVELTICK_PauseTick) { GetTimerManager().Tick(DeltaSeconds); }
	bInTick = false;
	EndActorIteration();
}

FTimerManager& UWorld::GetTimerManager() const
{
	// With a game instance, its manager is the one that Tick advances, and timers held by the
	// world's own stand still.
	return OwningGameInstance ? OwningGameInstance->GetTimerManager() : *TimerManager;
}

APlayerController* UWorld::GetFirstPlayerController() const
{
	for (ULevel* Level : Levels)
	{
		if (!Level) { continue; }
		for (AActor* Actor : Level->Actors)
		{
			// IsValid also skips the null slots that DestroyActor leaves during a walk.
			if (IsValid(Actor) && Actor->IsA(APlayerController::StaticClass())) { return static_cast<APlayerController*>(Actor); }
		}
	}
	return nullptr;
}
