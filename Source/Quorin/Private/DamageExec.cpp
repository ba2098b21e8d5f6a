/*
 * Registers target health and source attack for capture in the constructor, then passes each
 * execution to the shared ExecuteDamage with definitions built on the first call and reused.
 */
#include "DamageExec.h"

#include "DamageStatics.h"

namespace
{
	const Struct_Attributes& DamageStatics()
	{
		static Struct_Attributes DmgStatics;
		return DmgStatics;
	}
}

UDamageExec::UDamageExec()
{
	const Struct_Attributes Attributes;
	RelevantAttributesToCapture.Add(Attributes.HealthDef);
	RelevantAttributesToCapture.Add(Attributes.AttackDef);
}

void UDamageExec::Execute_Implementation(const FGameplayEffectCustomExecutionParameters& ExecutionParams, FGameplayEffectCustomExecutionOutput& OutExecutionOutput) const
{
	ExecuteDamage(DamageStatics(), ExecutionParams, OutExecutionOutput);
}
