#pragma once

// UDamageExec: damage execution that takes the attacker's captured attack off the target's health.

#include "CoreTypes.h"
#include "GameplayEffectExecutionCalculation.h"
#include "UObject/ObjectMacros.h"
#include "DamageExec.generated.h"

UCLASS()
class UDamageExec : public UGameplayEffectExecutionCalculation
{
	GENERATED_BODY()

public:
	UDamageExec();

	void Execute_Implementation(const FGameplayEffectCustomExecutionParameters& ExecutionParams, FGameplayEffectCustomExecutionOutput& OutExecutionOutput) const override;
};
