/*
 * Links one controller to one pawn: Possess first releases its own pawn and the new pawn's
 * controller, then both sides store each other.
 */
#include "GameFramework/Controller.h"

#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"

void AController::Possess(APawn* InPawn)
{
	if (!IsValid(InPawn) || InPawn == Pawn) { return; }
	if (Pawn) { UnPossess(); }
	if (AController* Previous = InPawn->GetController()) { Previous->UnPossess(); }
	OnPossess(InPawn);
}

void AController::UnPossess()
{
	if (Pawn) { OnUnPossess(); }
}

bool AController::IsPlayerController() const
{
	return IsA(APlayerController::StaticClass());
}

void AController::OnPossess(APawn* InPawn)
{
	Pawn = InPawn;
	Pawn->PossessedBy(this);
}

void AController::OnUnPossess()
{
	APawn* Previous = Pawn;
	// Cleared before the pawn is told, so a nested UnPossess finds nothing to do.
	Pawn = nullptr;
	if (Previous && Previous->GetController() == this) { Previous->UnPossessed(); }
}
