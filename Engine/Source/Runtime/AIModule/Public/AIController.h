#pragma once

// AAIController: the controller of a pawn driven by AI logic (its brain component).

#include "GameFramework/Controller.h"
#include "BrainComponent.h"
#include "AIController.generated.h"

UCLASS()
class AIMODULE_API AAIController : public AController
{
	GENERATED_BODY()

public:
	UBrainComponent* GetBrainComponent() const { return BrainComponent; }

	UPROPERTY(Transient)
	UBrainComponent* BrainComponent = nullptr;
};
