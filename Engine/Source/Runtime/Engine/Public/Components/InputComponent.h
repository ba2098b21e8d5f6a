#pragma once

// UInputComponent: the component a pawn binds its player input on.

#include "Components/ActorComponent.h"
#include "InputComponent.generated.h"

UCLASS(Transient)
class ENGINE_API UInputComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UPROPERTY()
	int32 Priority = 0;

	UPROPERTY()
	bool bBlockInput = false;
};
