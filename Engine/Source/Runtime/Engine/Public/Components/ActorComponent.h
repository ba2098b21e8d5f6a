#pragma once

// UActorComponent: a piece of behaviour owned by an actor, initialised before the actor's BeginPlay.

#include "Engine/EngineTypes.h"
#include "Templates/Casts.h"
#include "UObject/Object.h"
#include "UObject/ObjectMacros.h"
#include "ActorComponent.generated.h"

class AActor;
class UWorld;

UCLASS(Abstract)
class ENGINE_API UActorComponent : public UObject
{
	GENERATED_BODY()

public:
	UActorComponent() = default;

	// Settings of the component's tick; set bCanEverTick in the constructor to tick.
	FActorComponentTickFunction PrimaryComponentTick;

	// The actor in the outer chain.
	AActor* GetOwner() const;
	template <class T>
	T* GetOwner() const { return Cast<T>(GetOwner()); }
	UWorld* GetWorld() const override;

	// Called when the owner's components are initialised, if bWantsInitializeComponent.
	virtual void InitializeComponent();
	virtual void UninitializeComponent();
	virtual void BeginPlay();
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason);
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) {}

	// Adds a component made after spawning to its owner, initialising it (and beginning its play) to
	// catch up with the owner.
	void RegisterComponent();
	// Ends play and removes it from the owner; it is marked pending kill.
	void DestroyComponent(bool bPromoteChildren = false);

	bool HasBeenInitialized() const { return bHasBeenInitialized; }
	bool HasBegunPlay() const { return bHasBegunPlay; }
	bool IsRegistered() const { return bRegistered; }

	virtual void Activate(bool bReset = false) { bIsActive = true; }
	virtual void Deactivate() { bIsActive = false; }
	bool IsActive() const { return bIsActive; }
	void SetComponentTickEnabled(bool bEnabled) { PrimaryComponentTick.SetTickFunctionEnable(bEnabled); }
	bool IsComponentTickEnabled() const { return PrimaryComponentTick.IsTickFunctionEnabled(); }

	// The actor's spawn steps.
	void OnRegister() { bRegistered = true; }
	void DispatchEndPlay(EEndPlayReason::Type Reason);

	UPROPERTY(EditAnywhere)
	bool bAutoActivate = true;

	UPROPERTY()
	bool bWantsInitializeComponent = false;

private:
	bool bIsActive = true;
	bool bHasBeenInitialized = false;
	bool bHasBegunPlay = false;
	bool bRegistered = false;
};
