#pragma once

// APlayerControllerBase: the base of the game's player controllers; its script event receives the
// description of each ability the possessed character acquires, for the ability widgets.

#include "GameFramework/PlayerController.h"
#include "UObject/ObjectMacros.h"
#include "GameplayAbilityInfo.h"
#include "PlayerControllerBase.generated.h"

UCLASS(Config = Game)
class APlayerControllerBase : public APlayerController
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintImplementableEvent, Category = "PlayerControllerBase")
	void AddAbilityToUI(FGameplayAbilityInfo AbilityInfo);
};
