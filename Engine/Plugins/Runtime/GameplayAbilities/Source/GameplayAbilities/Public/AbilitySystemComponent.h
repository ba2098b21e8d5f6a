#pragma once

// UAbilitySystemComponent: the actor component that owns an actor's attribute sets, loose tag counts,
// granted abilities and applied effects.
//
// Effects change attribute base values (the current value follows) at each execution: once for an
// instant effect, at each period for a periodic one (driven by the world's timers). The modifiers of a
// duration or infinite effect that has no period are not aggregated onto current values: such an effect
// is only kept as active until it ends or is removed.

#include "CoreTypes.h"
#include "Components/ActorComponent.h"
#include "Containers/Array.h"
#include "GameplayAbilitySpec.h"
#include "GameplayEffect.h"
#include "GameplayEffectTypes.h"
#include "GameplayTagCountContainer.h"
#include "Templates/SharedPointer.h"
#include "TimerManager.h"
#include "UObject/GarbageCollection.h"
#include "UObject/ObjectMacros.h"
#include "AbilitySystemComponent.generated.h"

class UAttributeSet;
class UGameplayAbility;

UCLASS()
class GAMEPLAYABILITIES_API UAbilitySystemComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UAbilitySystemComponent();

	// Gathers the owner's attribute-set subobjects and initialises the actor info with the owner as avatar.
	void InitializeComponent() override;
	void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	// Keeps the effects of active specs and the granted abilities alive.
	static void AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector);

	virtual void InitAbilityActorInfo(AActor* InOwnerActor, AActor* InAvatarActor);
	virtual void ClearActorInfo();
	AActor* GetOwnerActor() const { return AbilityActorInfo.IsValid() ? AbilityActorInfo->OwnerActor.Get() : nullptr; }
	AActor* GetAvatarActor() const { return AbilityActorInfo.IsValid() ? AbilityActorInfo->AvatarActor.Get() : nullptr; }

	// Attributes.
	const UAttributeSet* GetAttributeSubobject(const TSubclassOf<UAttributeSet> AttributeClass) const;
	// The set holding the attribute, or null.
	UAttributeSet* GetAttributeSetForAttribute(const FGameplayAttribute& Attribute) const;
	bool HasAttributeSetForAttribute(const FGameplayAttribute& Attribute) const { return GetAttributeSetForAttribute(Attribute) != nullptr; }
	const TArray<UAttributeSet*>& GetSpawnedAttributes() const { return SpawnedAttributes; }
	void AddAttributeSetSubobject(UAttributeSet* Subobject);
	// The current value; 0 (with a log line) when no set holds the attribute.
	float GetNumericAttribute(const FGameplayAttribute& Attribute) const;
	float GetNumericAttributeBase(const FGameplayAttribute& Attribute) const;
	// Sets the base value, and the current value through PreAttributeChange.
	void SetNumericAttributeBase(const FGameplayAttribute& Attribute, float NewBaseValue);

	// Tags. An invalid tag changes nothing.
	void AddLooseGameplayTag(const FGameplayTag& GameplayTag, int32 Count = 1);
	void AddLooseGameplayTags(const FGameplayTagContainer& GameplayTags, int32 Count = 1);
	void RemoveLooseGameplayTag(const FGameplayTag& GameplayTag, int32 Count = 1);
	void RemoveLooseGameplayTags(const FGameplayTagContainer& GameplayTags, int32 Count = 1);
	// Sets the explicit count without announcing through OnTagUpdated.
	void SetTagMapCount(const FGameplayTag& Tag, int32 NewCount);
	int32 GetTagCount(FGameplayTag TagToCheck) const { return GameplayTagCountContainer.GetTagCount(TagToCheck); }
	bool HasMatchingGameplayTag(FGameplayTag TagToCheck) const { return GameplayTagCountContainer.HasMatchingGameplayTag(TagToCheck); }
	bool HasAnyMatchingGameplayTags(const FGameplayTagContainer& TagContainer) const { return GameplayTagCountContainer.HasAnyMatchingGameplayTags(TagContainer); }
	bool HasAllMatchingGameplayTags(const FGameplayTagContainer& TagContainer) const { return GameplayTagCountContainer.HasAllMatchingGameplayTags(TagContainer); }
	void GetOwnedGameplayTags(FGameplayTagContainer& TagContainer) const;
	FOnGameplayEffectTagCountChanged& RegisterGameplayTagEvent(FGameplayTag Tag, EGameplayTagEventType::Type EventType = EGameplayTagEventType::NewOrRemoved);
	// Called when a loose tag appears (bTagExists) or disappears.
	virtual void OnTagUpdated(const FGameplayTag& Tag, bool TagExists) {}

	// Effects.
	FGameplayEffectContextHandle MakeEffectContext() const;
	// A spec of the class's default object, snapshotting this component's captured attributes and tags.
	FGameplayEffectSpecHandle MakeOutgoingSpec(TSubclassOf<UGameplayEffect> GameplayEffectClass, float Level, FGameplayEffectContextHandle Context) const;
	FActiveGameplayEffectHandle ApplyGameplayEffectSpecToTarget(const FGameplayEffectSpec& GameplayEffect, UAbilitySystemComponent* Target);
	FActiveGameplayEffectHandle ApplyGameplayEffectSpecToSelf(const FGameplayEffectSpec& GameplayEffect);
	FActiveGameplayEffectHandle ApplyGameplayEffectToSelf(const UGameplayEffect* GameplayEffect, float Level, const FGameplayEffectContextHandle& EffectContext);
	FActiveGameplayEffectHandle ApplyGameplayEffectToTarget(UGameplayEffect* GameplayEffect, UAbilitySystemComponent* Target, float Level, FGameplayEffectContextHandle Context);
	bool RemoveActiveGameplayEffect(FActiveGameplayEffectHandle Handle);
	int32 GetNumActiveGameplayEffects() const { return ActiveEffects.Num(); }

	// Abilities. Granting needs authority over the owner.
	FGameplayAbilitySpecHandle GiveAbility(const FGameplayAbilitySpec& AbilitySpec);
	void ClearAbility(const FGameplayAbilitySpecHandle& Handle);
	FGameplayAbilitySpec* FindAbilitySpecFromHandle(FGameplayAbilitySpecHandle Handle);
	TArray<FGameplayAbilitySpec>& GetActivatableAbilities() { return ActivatableAbilities.Items; }
	const TArray<FGameplayAbilitySpec>& GetActivatableAbilities() const { return ActivatableAbilities.Items; }
	bool TryActivateAbility(FGameplayAbilitySpecHandle AbilityToActivate, bool bAllowRemoteActivation = true);
	bool TryActivateAbilityByClass(TSubclassOf<UGameplayAbility> InAbilityToActivate, bool bAllowRemoteActivation = true);
	// Called by abilities as they end.
	void NotifyAbilityEnded(FGameplayAbilitySpecHandle Handle, UGameplayAbility* Ability, bool bWasCancelled);

	TSharedPtr<FGameplayAbilityActorInfo> AbilityActorInfo;

	FGameplayAbilitySpecContainer ActivatableAbilities;

protected:
	UPROPERTY()
	TArray<UAttributeSet*> SpawnedAttributes;

	FGameplayTagCountContainer GameplayTagCountContainer;

private:
	struct FActiveEffect
	{
		FActiveGameplayEffectHandle Handle;
		TSharedPtr<FGameplayEffectSpec> Spec;
		FTimerHandle PeriodTimer;
		FTimerHandle DurationTimer;
	};

	FActiveGameplayEffectHandle ApplySpecInternal(const FGameplayEffectSpec& Spec);
	// One execution: the calculations' outputs and the effect's own modifiers on base values.
	void ExecuteGameplayEffect(FGameplayEffectSpec& Spec);
	void ApplyModifier(const FGameplayEffectSpec& Spec, FGameplayModifierEvaluatedData& Data);
	void OnPeriodicExecution(FActiveGameplayEffectHandle Handle);
	FActiveEffect* FindActiveEffect(FActiveGameplayEffectHandle Handle);

	TArray<FActiveEffect> ActiveEffects;
};
