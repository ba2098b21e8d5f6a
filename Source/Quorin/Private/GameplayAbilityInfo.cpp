/*
 * Builds ability descriptions, either from given values or empty. The empty one has zero cooldown
 * and cost, mana as cost type, and null material and class.
 */
#include "GameplayAbilityInfo.h"

#include "GameplayAbilityBase.h"

FGameplayAbilityInfo::FGameplayAbilityInfo()
	: cooldownDuration(0.f)
	, cost(0.f)
	, costType(EAbilityCostType::Mana)
	, uiMat(nullptr)
	, abilityClass(nullptr)
{
}

FGameplayAbilityInfo::FGameplayAbilityInfo(float InCooldownDuration, float InCost, EAbilityCostType InCostType, UMaterialInstance* InMaterialInstance, TSubclassOf<UGameplayAbilityBase> InAbilityClass)
	: cooldownDuration(InCooldownDuration)
	, cost(InCost)
	, costType(InCostType)
	, uiMat(InMaterialInstance)
	, abilityClass(InAbilityClass)
{
}
