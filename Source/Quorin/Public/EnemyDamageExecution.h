#pragma once

// UEnemyDamageExecution: the enemies' damage execution; same rule as UDamageExec (attack off health).

#include "CoreTypes.h"
#include "GameplayEffectExecutionCalculation.h"
#include "UObject/ObjectMacros.h"
#include "EnemyDamageExecution.generated.h"

UCLASS()
class UEnemyDamageExecution : public UGameplayEffectExecutionCalculation
{
	GENERATED_BODY()

public:
	UEnemyDamageExecution();

	void Execute_Implementation(const FGameplayEffectCustomExecutionParameters& ExecutionParams, FGameplayEffectCustomExecutionOutput& OutExecutionOutput) const override;
};
