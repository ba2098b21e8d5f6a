#pragma once

// APlayerController: the controller driven by the local player's input.

#include "Containers/String.h"
#include "GameFramework/Controller.h"
#include "UObject/NameTypes.h"
#include "PlayerController.generated.h"

UCLASS()
class ENGINE_API APlayerController : public AController
{
	GENERATED_BODY()

public:
	// With itself (or null) as argument these switch the controller's own input on and off.
	void EnableInput(APlayerController* PlayerController) override;
	void DisableInput(APlayerController* PlayerController) override;
	bool InputEnabled() const { return bInputEnabled; }

	// A message for the player; written to the log.
	virtual void ClientMessage(const FString& S, FName Type = NAME_None, float MsgLifeTime = 0.f);

protected:
	// Gives the pawn a player input component and lets it bind its input.
	void OnPossess(APawn* InPawn) override;

private:
	bool bInputEnabled = true;
};
