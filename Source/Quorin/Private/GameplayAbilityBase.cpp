#include "GameplayAbilityBase.h"

// GameplayEffect.h needs the component type complete before it can be included.
#include "AbilitySystemComponent.h"
#include "GameplayEffect.h"
#include "Materials/MaterialInstance.h"

namespace
{
	// The attribute a cost is paid from, by name without regard to case; unknown names count as health.
	EAbilityCostType CostTypeFromAttributeName(const FString& AttributeName)
	{
		if (AttributeName.Equals(TEXT("Mana"), ESearchCase::IgnoreCase))
		{
			return EAbilityCostType::Mana;
		}
		if (AttributeName.Equals(TEXT("Strength"), ESearchCase::IgnoreCase))
		{
			return EAbilityCostType::Strength;
		}
		return EAbilityCostType::Health;
	}
}

FGameplayAbilityInfo UGameplayAbilityBase::GetAbilityInfo()
{
	const UGameplayEffect* CooldownEffect = GetCooldownGameplayEffect();
	const UGameplayEffect* CostEffect = GetCostGameplayEffect();
	if (!CooldownEffect || !CostEffect)
	{
		return FGameplayAbilityInfo();
	}

	// The description always uses level 1, whatever level the ability was granted at.
	float CooldownDuration = 0.f;
	CooldownEffect->DurationMagnitude.GetStaticMagnitudeIfPossible(1.f, CooldownDuration);

	float Cost = 0.f;
	EAbilityCostType CostType = EAbilityCostType::Health;
	if (CostEffect->Modifiers.Num() > 0)
	{
		const FGameplayModifierInfo& CostModifier = CostEffect->Modifiers[0];
		CostModifier.ModifierMagnitude.GetStaticMagnitudeIfPossible(1.f, Cost);
		CostType = CostTypeFromAttributeName(CostModifier.Attribute.AttributeName);
	}

	return FGameplayAbilityInfo(CooldownDuration, Cost, CostType, uiMaterial, GetClass());
}
