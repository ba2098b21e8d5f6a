#pragma once

// UWorld: the running game space: levels of actors, their ticking, the timer manager, the game instance.

#include "Containers/Array.h"
#include "Containers/EnumAsByte.h"
#include "UObject/Class.h"
#include "Templates/Casts.h"
#include "Engine/EngineTypes.h"
#include "UObject/NameTypes.h"
#include "UObject/Object.h"
#include "UObject/ObjectMacros.h"
#include "UObject/UObjectGlobals.h"
#include "World.generated.h"

class AActor;
class APawn;
class APlayerController;
class FTimerManager;
class UGameInstance;
class ULevel;
class UPackage;

struct FActorSpawnParameters
{
	FName Name;
	AActor* Owner = nullptr;
	APawn* Instigator = nullptr;
	ULevel* OverrideLevel = nullptr;
	// Leaves BeginPlay (and component initialisation) to a later FinishSpawning.
	bool bDeferConstruction = false;
};

UCLASS(Transient)
class ENGINE_API UWorld : public UObject
{
	GENERATED_BODY()

public:
	UWorld();
	~UWorld() override;

	// A world with one persistent level, rooted until DestroyWorld; with bInformEngineOfWorld, GEngine
	// gets a world context for it.
	static UWorld* CreateWorld(EWorldType::Type InWorldType, bool bInformEngineOfWorld, FName WorldName = NAME_None, UPackage* InWorldPackage = nullptr, bool bAddToRoot = true);
	// Ends play, releases the world's root and (with bInformEngine) its world context.
	void DestroyWorld(bool bInformEngineOfWorld);

	UWorld* GetWorld() const override { return const_cast<UWorld*>(this); }

	// Constructs the actor in the level, gathers and initialises its components, and begins its play
	// when the world has begun play.
	AActor* SpawnActor(UClass* Class, const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters());
	template <class T>
	T* SpawnActor(const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
	{
		return static_cast<T*>(SpawnActor(T::StaticClass(), SpawnParameters));
	}
	template <class T>
	T* SpawnActor(UClass* Class, const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
	{
		return Class && Class->IsChildOf(T::StaticClass()) ? static_cast<T*>(SpawnActor(Class, SpawnParameters)) : nullptr;
	}
	// Removes a destroyed actor from its level; AActor::Destroy calls it.
	bool DestroyActor(AActor* Actor);

	// Begins play of every actor (once).
	void BeginPlay();
	bool HasBegunPlay() const { return bBegunPlay; }

	// Ticks the actors and components that tick (in level and spawn order), then the timers.
	void Tick(ELevelTick TickType, float DeltaSeconds);

	// The game instance's timer manager when the world has one, else the world's own.
	FTimerManager& GetTimerManager() const;

	UGameInstance* GetGameInstance() const { return OwningGameInstance; }
	template <class T>
	T* GetGameInstance() const { return Cast<T>(OwningGameInstance); }
	void SetGameInstance(UGameInstance* NewGI) { OwningGameInstance = NewGI; }

	APlayerController* GetFirstPlayerController() const;
	template <class T>
	T* GetFirstPlayerController() const { return Cast<T>(GetFirstPlayerController()); }

	ENetMode GetNetMode() const { return NetMode; }
	void SetNetMode(ENetMode InNetMode) { NetMode = InNetMode; }
	bool IsNetMode(ENetMode Mode) const { return NetMode == Mode; }
	bool IsPlayInEditor() const { return WorldType == EWorldType::PIE; }
	bool IsGameWorld() const { return WorldType == EWorldType::Game || WorldType == EWorldType::PIE || WorldType == EWorldType::GamePreview || WorldType == EWorldType::GameRPC; }

	ULevel* GetCurrentLevel() const { return CurrentLevel; }
	const TArray<ULevel*>& GetLevels() const { return Levels; }
	int32 GetNumLevels() const { return Levels.Num(); }
	ULevel* GetLevel(int32 Index) const { return Levels.IsValidIndex(Index) ? Levels[Index] : nullptr; }
	// Adds a level to the world (it becomes one of the world's active levels).
	bool AddLevel(ULevel* InLevel);

	float GetTimeSeconds() const { return TimeSeconds; }
	float GetDeltaSeconds() const { return DeltaTimeSeconds; }

	UPROPERTY(Transient)
	ULevel* PersistentLevel = nullptr;

	UPROPERTY(Transient)
	UGameInstance* OwningGameInstance = nullptr;

	TEnumAsByte<EWorldType::Type> WorldType = EWorldType::None;

private:
	void CompactLevels();
	void BeginActorIteration() { ++ActorIterationDepth; }
	void EndActorIteration();

	UPROPERTY(Transient)
	TArray<ULevel*> Levels;

	UPROPERTY(Transient)
	ULevel* CurrentLevel = nullptr;

	FTimerManager* TimerManager = nullptr;
	ENetMode NetMode = NM_Standalone;
	float TimeSeconds = 0.f;
	float DeltaTimeSeconds = 0.f;
	bool bBegunPlay = false;
	bool bInTick = false;
	// While above zero, destroyed actors leave a null slot (dropped at the end) so index walks stay valid.
	int32 ActorIterationDepth = 0;
	bool bNeedsCompaction = false;
};
