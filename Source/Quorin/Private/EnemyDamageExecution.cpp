/*
 * Follows the same path as the other damage execution: the constructor registers health and attack
 * for capture, and each execution runs ExecuteDamage with definitions built once, on first use.
 */
#include "EnemyDamageExecution.h"

#include "DamageStatics.h"

namespace
{
	const Struct_Attributes& DamageStatics()
	{
		static Struct_Attributes DmgStatics;
		return DmgStatics;
	}
}

UEnemyDamageExecution::UEnemyDamageExecution()
{
	const Struct_Attributes Attributes;
	RelevantAttributesToCapture.Add(Attributes.HealthDef);
	RelevantAttributesToCapture.Add(Attributes.AttackDef);
}

void UEnemyDamageExecution::Execute_Implementation(const FGameplayEffectCustomExecutionParameters& ExecutionParams, FGameplayEffectCustomExecutionOutput& OutExecutionOutput) const
{
	ExecuteDamage(DamageStatics(), ExecutionParams, OutExecutionOutput);
}
