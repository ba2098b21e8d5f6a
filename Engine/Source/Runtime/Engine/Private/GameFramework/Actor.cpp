/*
 * Runs an actor's life together with its components: InitializeComponents gathers and registers
 * them, the two Dispatch methods let play start and end once each, and TickActor works only in
 * between. Destroy ends play, takes the actor off its level's list and marks it and its
 * components. The actor finds its level through its chain of outers, and its world through that
 * level.
 */
#include "GameFramework/Actor.h"

#include "Components/ActorComponent.h"
#include "Components/InputComponent.h"
#include "Components/SceneComponent.h"
#include "Engine/GameInstance.h"
#include "Engine/Level.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "TimerManager.h"
#include "UObject/UObjectGlobals.h"

AActor::AActor()
{
	PrimaryActorTick.bCanEverTick = false;
}

UWorld* AActor::GetWorld() const
{
	ULevel* Level = GetLevel();
	return Level ? Level->OwningWorld : nullptr;
}

ULevel* AActor::GetLevel() const
{
	return GetTypedOuter<ULevel>();
}

UGameInstance* AActor::GetGameInstance() const
{
	UWorld* World = GetWorld();
	return World ? World->GetGameInstance() : nullptr;
}

void AActor::InitializeComponents()
{
	// Components made in the constructor (default subobjects, possibly nested), in creation order.
	ForEachObjectWithOuter(this, [this](UObject* Object) {
		UActorComponent* Component = Cast<UActorComponent>(Object);
		// AddOwnedComponent ignores a component already listed, so gathering again adds no
		// duplicates.
		if (Component && !Component->IsPendingKill() && Component->GetOwner() == this) { AddOwnedComponent(Component); }
	});
	// Works on a copy, as registering or activating a component may change OwnedComponents.
	// Components added meanwhile are not handled by this loop.
	const TArray<UActorComponent*> Components = OwnedComponents;
	for (UActorComponent* Component : Components)
	{
		if (!IsValid(Component)) { continue; }
		Component->OnRegister();
		if (Component->bAutoActivate && !Component->IsActive()) { Component->Activate(); }
		if (Component->bWantsInitializeComponent && !Component->HasBeenInitialized()) { Component->InitializeComponent(); }
	}
	// UWorld::BeginPlay skips the actor until this is set.
	bActorInitialized = true;
}

void AActor::DispatchBeginPlay()
{
	if (bActorHasBegunPlay || IsPendingKill()) { return; }
	// Set before the call, so a nested dispatch from within BeginPlay does not start play twice.
	bActorHasBegunPlay = true;
	BeginPlay();
}

void AActor::BeginPlay()
{
	const TArray<UActorComponent*> Components = OwnedComponents;
	for (UActorComponent* Component : Components)
	{
		if (IsValid(Component) && Component->IsRegistered() && !Component->HasBegunPlay()) { Component->BeginPlay(); }
	}
}

void AActor::DispatchEndPlay(EEndPlayReason::Type Reason)
{
	// An actor that never began play gets no EndPlay. The flag is cleared before the call, so an
	// EndPlay that destroys the actor does not run a second time.
	if (!bActorHasBegunPlay) { return; }
	bActorHasBegunPlay = false;
	EndPlay(Reason);
}

void AActor::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	// Timers bound to this actor go first, so that they cannot fire once its play has ended. Those
	// bound to its components are not matched here.
	if (UWorld* World = GetWorld()) { World->GetTimerManager().ClearAllTimersForObject(this); }
	const TArray<UActorComponent*> Components = OwnedComponents;
	for (UActorComponent* Component : Components)
	{
		if (IsValid(Component)) { Component->DispatchEndPlay(EndPlayReason); }
	}
}

void AActor::Tick(float DeltaSeconds) {}

void AActor::TickActor(float DeltaSeconds, ELevelTick TickType)
{
	if (!bActorHasBegunPlay || IsPendingKill()) { return; }
	if (IsActorTickEnabled()) { Tick(DeltaSeconds); }
	// Walks the live list, so components added by a tick are reached too, and stops as soon as a
	// tick gets the actor destroyed.
	for (int32 Index = 0; Index < OwnedComponents.Num() && !IsPendingKill(); ++Index)
	{
		UActorComponent* Component = OwnedComponents[Index];
		if (IsValid(Component) && Component->HasBegunPlay() && Component->IsComponentTickEnabled())
		{
			Component->TickComponent(DeltaSeconds, TickType, &Component->PrimaryComponentTick);
		}
	}
}

// A repeated call does nothing and still returns true.
bool AActor::Destroy(bool bNetForce, bool bShouldModifyLevel)
{
	if (bActorIsBeingDestroyed || IsPendingKill()) { return true; }
	// Set before EndPlay runs, so a Destroy made from there returns at once.
	bActorIsBeingDestroyed = true;
	DispatchEndPlay(EEndPlayReason::Destroyed);
	// Comes after EndPlay, which can thus still find the actor in its level's list.
	if (UWorld* World = GetWorld()) { World->DestroyActor(this); }
	for (UActorComponent* Component : OwnedComponents)
	{
		if (Component) { Component->MarkPendingKill(); }
	}
	MarkPendingKill();
	return true;
}

UActorComponent* AActor::FindComponentByClass(const UClass* ComponentClass) const
{
	if (!ComponentClass) { return nullptr; }
	for (UActorComponent* Component : OwnedComponents)
	{
		// Matches derived classes too; the first match in list order wins.
		if (Component && Component->IsA(ComponentClass)) { return Component; }
	}
	return nullptr;
}

void AActor::AddOwnedComponent(UActorComponent* Component)
{
	if (Component && !OwnedComponents.Contains(Component)) { OwnedComponents.Add(Component); }
}

void AActor::RemoveOwnedComponent(UActorComponent* Component)
{
	OwnedComponents.Remove(Component);
	// The two shortcuts must not go on pointing at a component the actor no longer owns.
	if (RootComponent == Component) { RootComponent = nullptr; }
	if (InputComponent == Component) { InputComponent = nullptr; }
}

bool AActor::SetRootComponent(USceneComponent* NewRootComponent)
{
	// Null is accepted and clears the root; a component of another actor is refused.
	if (NewRootComponent && NewRootComponent->GetOwner() != this) { return false; }
	RootComponent = NewRootComponent;
	return true;
}

void AActor::EnableInput(APlayerController* PlayerController)
{
	// An actor that already has an input component keeps it, along with its bindings.
	if (!PlayerController || InputComponent) { return; }
	InputComponent = NewObject<UInputComponent>(this, UInputComponent::StaticClass());
	if (InputComponent) { InputComponent->RegisterComponent(); }
}

void AActor::DisableInput(APlayerController* PlayerController) {}
