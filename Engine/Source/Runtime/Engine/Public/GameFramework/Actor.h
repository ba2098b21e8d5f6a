#pragma once

// AActor: an object placed in a world's level, with components, play events and an optional tick.

#include "Containers/Array.h"
#include "Containers/EnumAsByte.h"
#include "Engine/EngineTypes.h"
#include "Templates/Casts.h"
#include "UObject/Object.h"
#include "UObject/ObjectMacros.h"
#include "Actor.generated.h"

class APawn;
class APlayerController;
class UActorComponent;
class UGameInstance;
class UInputComponent;
class ULevel;
class USceneComponent;
class UWorld;

UCLASS()
class ENGINE_API AActor : public UObject
{
	GENERATED_BODY()

public:
	AActor();

	// Settings of the actor's tick; set bCanEverTick in the constructor to tick.
	FActorTickFunction PrimaryActorTick;

	UWorld* GetWorld() const override;
	ULevel* GetLevel() const;
	UGameInstance* GetGameInstance() const;
	template <class T>
	T* GetGameInstance() const { return Cast<T>(GetGameInstance()); }

	// Play events. Overrides call the inherited one first (BeginPlay) or last (EndPlay).
	virtual void BeginPlay();
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason);
	virtual void Tick(float DeltaSeconds);
	// After the components are initialised, before BeginPlay.
	virtual void PostInitializeComponents() {}

	// The world's spawn steps.
	void InitializeComponents();
	void DispatchBeginPlay();
	void DispatchEndPlay(EEndPlayReason::Type Reason);
	void TickActor(float DeltaSeconds, ELevelTick TickType);

	bool HasActorBegunPlay() const { return bActorHasBegunPlay; }
	bool IsActorInitialized() const { return bActorInitialized; }
	bool IsActorBeingDestroyed() const { return bActorIsBeingDestroyed; }

	// Ends play, removes the actor from its level and marks it pending kill; true once it is (or was) destroyed.
	bool Destroy(bool bNetForce = false, bool bShouldModifyLevel = true);

	void SetActorTickEnabled(bool bEnabled) { PrimaryActorTick.SetTickFunctionEnable(bEnabled); }
	bool IsActorTickEnabled() const { return PrimaryActorTick.IsTickFunctionEnabled(); }

	ENetRole GetLocalRole() const { return Role; }
	ENetRole GetRemoteRole() const { return RemoteRole; }
	void SetRole(ENetRole InRole) { Role = InRole; }
	void SetRemoteRole(ENetRole InRemoteRole) { RemoteRole = InRemoteRole; }
	bool HasAuthority() const { return Role == ROLE_Authority; }

	AActor* GetOwner() const { return Owner; }
	virtual void SetOwner(AActor* NewOwner) { Owner = NewOwner; }
	APawn* GetInstigator() const { return Instigator; }
	void SetInstigator(APawn* InInstigator) { Instigator = InInstigator; }

	// Components, in the order they were created.
	void GetComponents(TArray<UActorComponent*>& OutComponents) const { OutComponents = OwnedComponents; }
	template <class T>
	void GetComponents(TArray<T*>& OutComponents) const
	{
		OutComponents.Reset();
		for (UActorComponent* Component : OwnedComponents)
		{
			if (T* Typed = Cast<T>(Component)) { OutComponents.Add(Typed); }
		}
	}
	UActorComponent* FindComponentByClass(const UClass* ComponentClass) const;
	template <class T>
	T* FindComponentByClass() const { return static_cast<T*>(FindComponentByClass(T::StaticClass())); }
	const TArray<UActorComponent*>& GetComponentsArray() const { return OwnedComponents; }
	void AddOwnedComponent(UActorComponent* Component);
	void RemoveOwnedComponent(UActorComponent* Component);

	USceneComponent* GetRootComponent() const { return RootComponent; }
	bool SetRootComponent(USceneComponent* NewRootComponent);

	// Input from a player controller; a player controller changes its own input state.
	virtual void EnableInput(APlayerController* PlayerController);
	virtual void DisableInput(APlayerController* PlayerController);

	UPROPERTY(Transient)
	UInputComponent* InputComponent = nullptr;

protected:
	UPROPERTY()
	USceneComponent* RootComponent = nullptr;

private:
	UPROPERTY(Transient)
	TArray<UActorComponent*> OwnedComponents;

	UPROPERTY(Transient)
	AActor* Owner = nullptr;

	UPROPERTY(Transient)
	APawn* Instigator = nullptr;

	ENetRole Role = ROLE_Authority;
	ENetRole RemoteRole = ROLE_None;
	bool bActorInitialized = false;
	bool bActorHasBegunPlay = false;
	bool bActorIsBeingDestroyed = false;
};
