#pragma once

// AController: an actor that possesses a pawn and decides what it does.

#include "GameFramework/Actor.h"
#include "Controller.generated.h"

class APawn;

UCLASS(Abstract)
class ENGINE_API AController : public AActor
{
	GENERATED_BODY()

public:
	// Takes Pawn (releasing the pawn it had and the pawn's former controller).
	void Possess(APawn* InPawn);
	void UnPossess();

	APawn* GetPawn() const { return Pawn; }
	template <class T>
	T* GetPawn() const { return Cast<T>(Pawn); }

	virtual bool IsLocalController() const { return true; }
	bool IsPlayerController() const;

protected:
	virtual void OnPossess(APawn* InPawn);
	virtual void OnUnPossess();

	UPROPERTY(Transient)
	APawn* Pawn = nullptr;
};
