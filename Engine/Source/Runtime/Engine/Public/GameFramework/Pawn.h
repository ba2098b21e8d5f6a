#pragma once

// APawn: an actor that a controller can possess.

#include "GameFramework/Actor.h"
#include "Pawn.generated.h"

class AController;
class UInputComponent;

UCLASS()
class ENGINE_API APawn : public AActor
{
	GENERATED_BODY()

public:
	AController* GetController() const { return Controller; }
	template <class T>
	T* GetController() const { return Cast<T>(Controller); }
	bool IsPlayerControlled() const;

	// Called by the controller that takes (or gives up) this pawn.
	virtual void PossessedBy(AController* NewController);
	virtual void UnPossessed();

	// Binds player input; a player controller's possession calls it with a new input component.
	virtual void SetupPlayerInputComponent(UInputComponent* PlayerInputComponent) {}

protected:
	UPROPERTY(Transient)
	AController* Controller = nullptr;
};
