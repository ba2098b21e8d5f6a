/*
 * Test classes that leave traces of what the engine does to them, either as counters or as entries
 * in one shared event list. Components and actors append to that list from their constructor or
 * lifecycle overrides, and a test reads it back as a single string to check the order of calls.
 * The list is global to the process, so it must be reset between tests. Some actors also carry
 * pointers that make them destroy another object in the middle of a callback.
 */
#pragma once

// Actors, components and a game instance that record what happens to them, for the world, actor and
// timer tests; the header tool processes this file in the build.

#include "Components/ActorComponent.h"
#include "Components/InputComponent.h"
#include "Containers/Array.h"
#include "Containers/String.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "GameFramework/Character.h"
#include "GameFramework/PlayerController.h"
#include "UObject/ObjectMacros.h"
#include "EngineTestTypes.generated.h"

// The events of the objects below, in order, as "Who.What".
struct FEngineTestEvents
{
	static TArray<FString>& Get()
	{
		// A static inside an inline function is one object for the whole program, so every source
		// file that includes this header appends to the same list.
		static TArray<FString> Events;
		return Events;
	}
	static void Add(const FString& Event) { Get().Add(Event); }
	static FString Joined()
	{
		FString Out;
		// The space goes in only once there is text before it, so "A.X" and "B.Y" give "A.X B.Y".
		for (const FString& Event : Get()) { Out += (Out.IsEmpty() ? TEXT("") : TEXT(" ")) + Event; }
		return Out;
	}
};

UCLASS()
class UTestRecordingComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UTestRecordingComponent()
	{
		// Without this flag the engine does not call InitializeComponent, and its event would
		// never be recorded.
		bWantsInitializeComponent = true;
		PrimaryComponentTick.bCanEverTick = true;
	}

	void InitializeComponent() override
	{
		Super::InitializeComponent();
		FEngineTestEvents::Add(TEXT("Component.Initialize"));
	}
	void BeginPlay() override
	{
		Super::BeginPlay();
		FEngineTestEvents::Add(TEXT("Component.BeginPlay"));
	}
	void EndPlay(const EEndPlayReason::Type Reason) override
	{
		// Recorded before the base call, unlike BeginPlay, so anything the base call records comes
		// after it.
		FEngineTestEvents::Add(TEXT("Component.EndPlay"));
		Super::EndPlay(Reason);
	}
	void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override { ++TickCount; }

	int32 TickCount = 0;
};

UCLASS()
class ATestActor : public AActor
{
	GENERATED_BODY()

public:
	ATestActor()
	{
		PrimaryActorTick.bCanEverTick = true;
		Recorder = CreateDefaultSubobject<UTestRecordingComponent>(TEXT("Recorder"));
		FEngineTestEvents::Add(TEXT("Actor.Construct"));
	}

	void PostInitializeComponents() override { FEngineTestEvents::Add(TEXT("Actor.PostInitializeComponents")); }
	void BeginPlay() override
	{
		Super::BeginPlay();
		FEngineTestEvents::Add(TEXT("Actor.BeginPlay"));
		// Runs after this actor's own event is recorded, so the events of the destroyed actor
		// follow it.
		if (DestroyOnBeginPlay) { DestroyOnBeginPlay->Destroy(); }
	}
	void EndPlay(const EEndPlayReason::Type Reason) override
	{
		FEngineTestEvents::Add(TEXT("Actor.EndPlay"));
		Super::EndPlay(Reason);
	}
	void Tick(float DeltaSeconds) override
	{
		Super::Tick(DeltaSeconds);
		++TickCount;
		TickedSeconds += DeltaSeconds;
		if (UWorld* ToDestroy = DestroyWorldOnTick)
		{
			// Cleared first, so a further tick cannot destroy the same world again.
			DestroyWorldOnTick = nullptr;
			ToDestroy->DestroyWorld(true);
		}
	}

	// Reflected, so it can be bound by name; OnNativeTimer is not and has to be bound by pointer.
	UFUNCTION()
	void OnTimer() { ++TimerCalls; }

	void OnNativeTimer() { ++NativeTimerCalls; }

	UPROPERTY()
	UTestRecordingComponent* Recorder = nullptr;

	// Destroyed from this actor's BeginPlay.
	AActor* DestroyOnBeginPlay = nullptr;
	// Destroyed from this actor's next tick.
	UWorld* DestroyWorldOnTick = nullptr;
	int32 TickCount = 0;
	float TickedSeconds = 0.f;
	int32 TimerCalls = 0;
	int32 NativeTimerCalls = 0;
};

// Never ticks: bCanEverTick stays false.
UCLASS()
class ATestStillActor : public AActor
{
	GENERATED_BODY()

public:
	void Tick(float DeltaSeconds) override { ++TickCount; }

	int32 TickCount = 0;
};

UCLASS()
class ATestCharacter : public ACharacter
{
	GENERATED_BODY()

public:
	void SetupPlayerInputComponent(UInputComponent* PlayerInputComponent) override
	{
		Super::SetupPlayerInputComponent(PlayerInputComponent);
		SetupInput = PlayerInputComponent;
	}

	// A plain pointer that does not keep the component alive; use it only while the character
	// still has its input component.
	UInputComponent* SetupInput = nullptr;
};

// Abstract classes cannot be spawned; the map loader tests name this one to see it refused.
UCLASS(Abstract)
class ATestAbstractActor : public AActor
{
	GENERATED_BODY()
};

UCLASS()
class UTestGameInstance : public UGameInstance
{
	GENERATED_BODY()

public:
	void Init() override { ++InitCount; }

	int32 InitCount = 0;
};
