#pragma once

// ACharacter: a pawn that walks; here only the class identity.

#include "GameFramework/Pawn.h"
#include "Character.generated.h"

UCLASS()
class ENGINE_API ACharacter : public APawn
{
	GENERATED_BODY()
};
