#pragma once

// UGameplayAbility: an action a component can activate; content overrides ActivateAbility and calls
// CommitAbility to pay its cost and start its cooldown.

#include "CoreTypes.h"
#include "GameplayAbilitySpec.h"
#include "Templates/SubclassOf.h"
#include "UObject/Object.h"
#include "UObject/ObjectMacros.h"
#include "GameplayAbility.generated.h"

class UGameplayEffect;

UCLASS(Blueprintable)
class GAMEPLAYABILITIES_API UGameplayAbility : public UObject
{
	GENERATED_BODY()

public:
	UGameplayAbility() = default;

	// The default objects of the configured effect classes, or null.
	UGameplayEffect* GetCooldownGameplayEffect() const;
	UGameplayEffect* GetCostGameplayEffect() const;

	virtual bool CanActivateAbility(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo) const;
	// Runs the ability; the default ends it at once.
	virtual void ActivateAbility(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo ActivationInfo, const FGameplayEventData* TriggerEventData);
	// Applies the cost, then the cooldown, to the ability's own component; false without one.
	virtual bool CommitAbility(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo ActivationInfo);
	virtual void ApplyCost(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo ActivationInfo) const;
	virtual void ApplyCooldown(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo ActivationInfo) const;
	virtual void EndAbility(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo ActivationInfo, bool bReplicateEndAbility, bool bWasCancelled);

	// The level of the spec being run (1 without one).
	int32 GetAbilityLevel(FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo) const;

	UPROPERTY(EditDefaultsOnly, Category = Cooldowns)
	TSubclassOf<UGameplayEffect> CooldownGameplayEffectClass;

	UPROPERTY(EditDefaultsOnly, Category = Costs)
	TSubclassOf<UGameplayEffect> CostGameplayEffectClass;
};
