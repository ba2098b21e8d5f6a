#pragma once

// UAttributeSetBase: every character's attributes (health, maximum health, attack, base attack); after an
// effect changes health it tells the owner through OnHealthChange and keeps its full-health tag in step.

#include "CoreTypes.h"
#include "AttributeSet.h"
#include "GameplayEffectTypes.h"
#include "UObject/ObjectMacros.h"
#include "UObject/ScriptDelegates.h"
#include "AttributeSetBase.generated.h"

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FOnHealthChangeDelegate, float, Health, float, MaxHealth);

UCLASS(DefaultToInstanced)
class UAttributeSetBase : public UAttributeSet
{
	GENERATED_BODY()

public:
	UAttributeSetBase();

	void PostGameplayEffectExecute(const FGameplayEffectModCallbackData& Data) override;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "AttributeSetBase")
	FGameplayAttributeData Health;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "AttributeSetBase")
	FGameplayAttributeData MaxHealth;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "AttributeSetBase")
	FGameplayAttributeData Attack;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "AttributeSetBase")
	FGameplayAttributeData BaseAttack;

	// Native only: scripts cannot bind to it.
	FOnHealthChangeDelegate OnHealthChange;
};
