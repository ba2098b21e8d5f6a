/*
 * Carries an ability through commit and end against the ability-system component held in its actor
 * info. CommitAbility applies the cost effect and then the cooldown effect to that component, both
 * at the level of the spec the handle finds, and EndAbility reports back to it. Effects are taken
 * from the default objects of their configured classes, so none is created per use. A missing
 * actor info or component turns most steps into no-ops; only the commit reports it.
 */
#include "Abilities/GameplayAbility.h"

#include "AbilitySystemComponent.h"
#include "GameFramework/Actor.h"
#include "GameplayEffect.h"

// Shared by all specs, so handles are unique across components and not just within one. The
// increment comes before the assignment: the first handle is 1, the next 2, and the initial 0 is
// not handed out.
static int32 GLastAbilitySpecHandle = 0;

void FGameplayAbilitySpecHandle::GenerateNewHandle()
{
	Handle = ++GLastAbilitySpecHandle;
}

void FGameplayAbilityActorInfo::InitFromActor(AActor* InOwnerActor, AActor* InAvatarActor, UAbilitySystemComponent* InAbilitySystemComponent)
{
	OwnerActor = InOwnerActor;
	AvatarActor = InAvatarActor;
	AbilitySystemComponent = InAbilitySystemComponent;
}

void FGameplayAbilityActorInfo::ClearActorInfo()
{
	OwnerActor = nullptr;
	AvatarActor = nullptr;
	AbilitySystemComponent = nullptr;
}

// Points the spec at the class's default object, while the overload below keeps exactly the object
// it is given.
FGameplayAbilitySpec::FGameplayAbilitySpec(TSubclassOf<UGameplayAbility> InAbilityClass, int32 InLevel, int32 InInputID, UObject* InSourceObject)
	: Ability(InAbilityClass.GetDefaultObject()), Level(InLevel), InputID(InInputID), SourceObject(InSourceObject)
{
}

FGameplayAbilitySpec::FGameplayAbilitySpec(UGameplayAbility* InAbility, int32 InLevel, int32 InInputID, UObject* InSourceObject)
	: Ability(InAbility), Level(InLevel), InputID(InInputID), SourceObject(InSourceObject)
{
}

UGameplayEffect* UGameplayAbility::GetCooldownGameplayEffect() const
{
	return CooldownGameplayEffectClass.GetDefaultObject();
}

UGameplayEffect* UGameplayAbility::GetCostGameplayEffect() const
{
	return CostGameplayEffectClass.GetDefaultObject();
}

bool UGameplayAbility::CanActivateAbility(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo) const
{
	return ActorInfo && ActorInfo->AbilitySystemComponent.IsValid();
}

void UGameplayAbility::ActivateAbility(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo ActivationInfo, const FGameplayEventData* TriggerEventData)
{
	// The base ability does nothing of its own and ends at once, reported as not cancelled.
	EndAbility(Handle, ActorInfo, ActivationInfo, false, false);
}

bool UGameplayAbility::CommitAbility(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo ActivationInfo)
{
	// Checked before either effect is applied, so a commit refused here leaves neither cost nor
	// cooldown behind.
	if (!ActorInfo || !ActorInfo->AbilitySystemComponent.IsValid())
	{
		UE_LOG(LogAbilitySystem, Warning, TEXT("CommitAbility of %s: no ability-system component"), *GetName());
		return false;
	}
	ApplyCost(Handle, ActorInfo, ActivationInfo);
	ApplyCooldown(Handle, ActorInfo, ActivationInfo);
	return true;
}

void UGameplayAbility::ApplyCost(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo ActivationInfo) const
{
	UAbilitySystemComponent* Component = ActorInfo ? ActorInfo->AbilitySystemComponent.Get() : nullptr;
	// Without a cost effect or a component nothing is applied, so an ability that has no cost
	// needs no special case.
	if (const UGameplayEffect* Cost = GetCostGameplayEffect(); Cost && Component)
	{
		Component->ApplyGameplayEffectToSelf(Cost, static_cast<float>(GetAbilityLevel(Handle, ActorInfo)), Component->MakeEffectContext());
	}
}

void UGameplayAbility::ApplyCooldown(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo ActivationInfo) const
{
	UAbilitySystemComponent* Component = ActorInfo ? ActorInfo->AbilitySystemComponent.Get() : nullptr;
	if (const UGameplayEffect* Cooldown = GetCooldownGameplayEffect(); Cooldown && Component)
	{
		Component->ApplyGameplayEffectToSelf(Cooldown, static_cast<float>(GetAbilityLevel(Handle, ActorInfo)), Component->MakeEffectContext());
	}
}

void UGameplayAbility::EndAbility(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo ActivationInfo, bool bReplicateEndAbility, bool bWasCancelled)
{
	if (UAbilitySystemComponent* Component = ActorInfo ? ActorInfo->AbilitySystemComponent.Get() : nullptr)
	{
		Component->NotifyAbilityEnded(Handle, this, bWasCancelled);
	}
}

int32 UGameplayAbility::GetAbilityLevel(FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo) const
{
	UAbilitySystemComponent* Component = ActorInfo ? ActorInfo->AbilitySystemComponent.Get() : nullptr;
	const FGameplayAbilitySpec* Spec = Component ? Component->FindAbilitySpecFromHandle(Handle) : nullptr;
	// Falls back to level 1 when the info, the component or the spec is missing. A spec at level 3
	// makes its cost and cooldown apply at 3.0, while a handle that finds no spec gives 1.0.
	return Spec ? Spec->Level : 1;
}
