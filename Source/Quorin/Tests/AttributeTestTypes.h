#pragma once

// Effects that run the two damage executions or change health and maximum health, a listener of the
// health-change delegate and an actor that is not a character, for the attribute-set tests.

#include "AbilitySystemComponent.h"
#include "AbilitySystemInterface.h"
#include "AttributeSetBase.h"
#include "CharacterBase.h"
#include "Containers/Array.h"
#include "DamageExec.h"
#include "EnemyDamageExecution.h"
#include "GameFramework/Actor.h"
#include "GameplayEffect.h"
#include "UObject/ObjectMacros.h"
#include "AttributeTestTypes.generated.h"

UCLASS()
class UAttributeTestDamageEffect : public UGameplayEffect
{
	GENERATED_BODY()

public:
	UAttributeTestDamageEffect()
	{
		FGameplayEffectExecutionDefinition Execution;
		Execution.CalculationClass = UDamageExec::StaticClass();
		Executions.Add(Execution);
	}
};

UCLASS()
class UAttributeTestEnemyDamageEffect : public UGameplayEffect
{
	GENERATED_BODY()

public:
	UAttributeTestEnemyDamageEffect()
	{
		FGameplayEffectExecutionDefinition Execution;
		Execution.CalculationClass = UEnemyDamageExecution::StaticClass();
		Executions.Add(Execution);
	}
};

// Modifiers set per test.
UCLASS()
class UAttributeTestEmptyEffect : public UGameplayEffect
{
	GENERATED_BODY()
};

// Records each broadcast, with whether the watched tag was present at that moment; may rewrite health
// during the broadcast.
UCLASS()
class UAttributeTestListener : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void HandleHealthChange(float Health, float MaxHealth)
	{
		Calls.Add({Health, MaxHealth, Component && Component->HasMatchingGameplayTag(WatchedTag)});
		if (Set && bRewriteHealth)
		{
			Set->Health.SetBaseValue(RewrittenHealth);
			Set->Health.SetCurrentValue(RewrittenHealth);
		}
	}

	struct FCall
	{
		float Health;
		float MaxHealth;
		bool bTagPresent;
	};
	TArray<FCall> Calls;
	UAbilitySystemComponent* Component = nullptr;
	UAttributeSetBase* Set = nullptr;
	FGameplayTag WatchedTag;
	bool bRewriteHealth = false;
	float RewrittenHealth = 0.f;
};

// Owns the attribute set without being a character.
UCLASS()
class AAttributeTestPlainActor : public AActor, public IAbilitySystemInterface
{
	GENERATED_BODY()

public:
	AAttributeTestPlainActor()
	{
		AbilitySystem = CreateDefaultSubobject<UAbilitySystemComponent>(TEXT("AbilitySystem"));
		Attributes = CreateDefaultSubobject<UAttributeSetBase>(TEXT("Attributes"));
	}

	UAbilitySystemComponent* GetAbilitySystemComponent() const override { return AbilitySystem; }

	UPROPERTY()
	UAbilitySystemComponent* AbilitySystem = nullptr;

	UPROPERTY()
	UAttributeSetBase* Attributes = nullptr;
};
