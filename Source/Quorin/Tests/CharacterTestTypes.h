#pragma once

// Abilities and effects for the character tests: two described abilities (with cost and cooldown) and
// a plain one; the header tool processes this file in the build.

#include "Abilities/GameplayAbility.h"
#include "GameplayAbilityBase.h"
#include "GameplayEffect.h"
#include "ScalableFloat.h"
#include "UObject/ObjectMacros.h"
#include "CharacterTestTypes.generated.h"

// Lasts 4 s.
UCLASS()
class UCharacterTestCooldownEffect : public UGameplayEffect
{
	GENERATED_BODY()

public:
	UCharacterTestCooldownEffect()
	{
		DurationPolicy = EGameplayEffectDurationType::HasDuration;
		DurationMagnitude = FGameplayEffectModifierMagnitude(FScalableFloat(4.f));
	}
};

// Takes 10 away from an unnamed attribute.
UCLASS()
class UCharacterTestCostEffect : public UGameplayEffect
{
	GENERATED_BODY()

public:
	UCharacterTestCostEffect()
	{
		FGameplayModifierInfo& Modifier = Modifiers.AddDefaulted_GetRef();
		Modifier.ModifierMagnitude = FGameplayEffectModifierMagnitude(FScalableFloat(-10.f));
	}
};

UCLASS()
class UCharacterTestFireball : public UGameplayAbilityBase
{
	GENERATED_BODY()

public:
	UCharacterTestFireball()
	{
		CooldownGameplayEffectClass = UCharacterTestCooldownEffect::StaticClass();
		CostGameplayEffectClass = UCharacterTestCostEffect::StaticClass();
	}
};

// No cost or cooldown: described by the default record.
UCLASS()
class UCharacterTestShield : public UGameplayAbilityBase
{
	GENERATED_BODY()
};

UCLASS()
class UCharacterTestPlainAbility : public UGameplayAbility
{
	GENERATED_BODY()
};
