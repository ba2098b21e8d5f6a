/*
 * Holds the pawn's side of the link; AController sets and clears it.
 */
#include "GameFramework/Pawn.h"

#include "GameFramework/Controller.h"

bool APawn::IsPlayerControlled() const
{
	return Controller && Controller->IsPlayerController();
}

void APawn::PossessedBy(AController* NewController)
{
	Controller = NewController;
}

void APawn::UnPossessed()
{
	Controller = nullptr;
}
