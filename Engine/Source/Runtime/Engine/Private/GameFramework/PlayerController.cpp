/*
 * Switches a player controller's own input on and off, logs client messages and gives a possessed
 * pawn an input component. Null or the controller itself sets the flag; another controller goes to
 * the AActor version.
 */
#include "GameFramework/PlayerController.h"

#include "Components/InputComponent.h"
#include "GameFramework/Pawn.h"
#include "Logging/LogMacros.h"
#include "UObject/UObjectGlobals.h"

DEFINE_LOG_CATEGORY_STATIC(LogPlayerController, Log, All);

void APlayerController::EnableInput(APlayerController* PlayerController)
{
	if (!PlayerController || PlayerController == this) { bInputEnabled = true; }
	else { AActor::EnableInput(PlayerController); }
}

void APlayerController::DisableInput(APlayerController* PlayerController)
{
	if (!PlayerController || PlayerController == this) { bInputEnabled = false; }
	else { AActor::DisableInput(PlayerController); }
}

void APlayerController::ClientMessage(const FString& S, FName Type, float MsgLifeTime)
{
	UE_LOG(LogPlayerController, Log, TEXT("%s"), *S);
}

void APlayerController::OnPossess(APawn* InPawn)
{
	AController::OnPossess(InPawn);
	// Needs the base call first, which sets Pawn. A pawn that already has a component is not set
	// up again.
	if (Pawn && !Pawn->InputComponent)
	{
		UInputComponent* Input = NewObject<UInputComponent>(Pawn, UInputComponent::StaticClass());
		if (!Input) { return; }
		Pawn->InputComponent = Input;
		Input->RegisterComponent();
		Pawn->SetupPlayerInputComponent(Input);
	}
}
