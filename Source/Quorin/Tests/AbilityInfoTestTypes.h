#pragma once

// Effects and an ability for the ability-information tests; each test sets the effects' defaults it needs.

#include "AbilitySystemComponent.h"
#include "GameplayAbilityBase.h"
#include "GameplayEffect.h"
#include "UObject/ObjectMacros.h"
#include "AbilityInfoTestTypes.generated.h"

UCLASS()
class UAbilityInfoTestCooldownEffect : public UGameplayEffect
{
	GENERATED_BODY()
};

UCLASS()
class UAbilityInfoTestCostEffect : public UGameplayEffect
{
	GENERATED_BODY()
};

// An ability with both effects configured.
UCLASS()
class UAbilityInfoTestAbility : public UGameplayAbilityBase
{
	GENERATED_BODY()

public:
	UAbilityInfoTestAbility()
	{
		CooldownGameplayEffectClass = UAbilityInfoTestCooldownEffect::StaticClass();
		CostGameplayEffectClass = UAbilityInfoTestCostEffect::StaticClass();
	}
};
