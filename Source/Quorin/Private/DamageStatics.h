#pragma once

// The capture definitions both damage executions use: target health (live) and source attack
// (snapshotted when the spec is made).

#include "AttributeSetBase.h"
#include "AbilitySystemComponent.h"
#include "GameplayEffect.h"
#include "GameplayEffectExecutionCalculation.h"
#include "GameplayEffectTypes.h"
#include "UObject/PropertyTypes.h"

struct Struct_Attributes
{
	FProperty* HealthProperty;
	FGameplayEffectAttributeCaptureDefinition HealthDef;
	FProperty* AttackProperty;
	FGameplayEffectAttributeCaptureDefinition AttackDef;

	Struct_Attributes()
		: HealthProperty(FindFieldChecked<FProperty>(UAttributeSetBase::StaticClass(), FName(TEXT("Health"))))
		, HealthDef(FGameplayAttribute(HealthProperty), EGameplayEffectAttributeCaptureSource::Target, false)
		, AttackProperty(FindFieldChecked<FProperty>(UAttributeSetBase::StaticClass(), FName(TEXT("Attack"))))
		, AttackDef(FGameplayAttribute(AttackProperty), EGameplayEffectAttributeCaptureSource::Source, true)
	{
	}
};

// Shared by both executions: the attacker's attack, when above zero (NaN is not), comes off health.
inline void ExecuteDamage(const Struct_Attributes& Statics, const FGameplayEffectCustomExecutionParameters& ExecutionParams, FGameplayEffectCustomExecutionOutput& OutExecutionOutput)
{
	const FGameplayEffectSpec& Spec = ExecutionParams.GetOwningSpec();
	FAggregatorEvaluateParameters EvaluationParameters;
	EvaluationParameters.SourceTags = Spec.CapturedSourceTags.GetAggregatedTags();
	EvaluationParameters.TargetTags = Spec.CapturedTargetTags.GetAggregatedTags();

	float Attack = 0.f;
	ExecutionParams.AttemptCalculateCapturedAttributeMagnitude(Statics.AttackDef, EvaluationParameters, Attack);
	if (Attack > 0.f)
	{
		OutExecutionOutput.AddOutputModifier(FGameplayModifierEvaluatedData(FGameplayAttribute(Statics.HealthProperty), EGameplayModOp::Additive, -Attack));
	}
}
