#pragma once

// UGameplayAbilityBase: base of the game's abilities; carries a user-interface material and describes
// itself (cooldown, cost, material, class) for the ability widgets.

#include "CoreTypes.h"
#include "Abilities/GameplayAbility.h"
#include "GameplayAbilityInfo.h"
#include "UObject/ObjectMacros.h"
#include "GameplayAbilityBase.generated.h"

class UMaterialInstance;

UCLASS()
class UGameplayAbilityBase : public UGameplayAbility
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "AbilityBase")
	UMaterialInstance* uiMaterial = nullptr;

	// Reads only the ability's own settings, so it may be called on the class default object.
	UFUNCTION(BlueprintCallable, Category = "AbilityBase")
	FGameplayAbilityInfo GetAbilityInfo();
};
