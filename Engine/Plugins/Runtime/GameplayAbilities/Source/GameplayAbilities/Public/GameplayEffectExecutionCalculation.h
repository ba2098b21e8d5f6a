#pragma once

// UGameplayEffectExecutionCalculation: custom logic an effect runs at each execution, on the class
// default object, reading captured attributes and returning modifiers to apply.

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "GameplayEffectTypes.h"
#include "UObject/Object.h"
#include "UObject/ObjectMacros.h"
#include "GameplayEffectExecutionCalculation.generated.h"

struct FGameplayEffectSpec;
class UAbilitySystemComponent;

// What an execution reads: the spec being executed and the target's component.
USTRUCT(BlueprintType)
struct GAMEPLAYABILITIES_API FGameplayEffectCustomExecutionParameters
{
	GENERATED_BODY()

	FGameplayEffectCustomExecutionParameters() = default;
	FGameplayEffectCustomExecutionParameters(FGameplayEffectSpec& InOwningSpec, UAbilitySystemComponent* InTargetAbilityComponent)
		: OwningSpec(&InOwningSpec), TargetAbilitySystemComponent(InTargetAbilityComponent) {}

	const FGameplayEffectSpec& GetOwningSpec() const;
	FGameplayEffectSpec* GetOwningSpecForPreExecuteMod() const { return OwningSpec; }
	UAbilitySystemComponent* GetTargetAbilitySystemComponent() const { return TargetAbilitySystemComponent; }
	UAbilitySystemComponent* GetSourceAbilitySystemComponent() const;

	// The captured attribute's value; false (Out untouched, with a log line) when the definition was not
	// captured or its side's component has no set with that attribute.
	bool AttemptCalculateCapturedAttributeMagnitude(const FGameplayEffectAttributeCaptureDefinition& InCaptureDef, const FAggregatorEvaluateParameters& InEvalParams, float& OutMagnitude) const;

private:
	FGameplayEffectSpec* OwningSpec = nullptr;
	UAbilitySystemComponent* TargetAbilitySystemComponent = nullptr;
};

// What an execution returns: the modifiers to apply to the target.
USTRUCT(BlueprintType)
struct GAMEPLAYABILITIES_API FGameplayEffectCustomExecutionOutput
{
	GENERATED_BODY()

	void AddOutputModifier(const FGameplayModifierEvaluatedData& InOutputMod) { OutputModifiers.Add(InOutputMod); }
	const TArray<FGameplayModifierEvaluatedData>& GetOutputModifiersRef() const { return OutputModifiers; }
	TArray<FGameplayModifierEvaluatedData>& GetOutputModifiersRef() { return OutputModifiers; }

private:
	TArray<FGameplayModifierEvaluatedData> OutputModifiers;
};

UCLASS(Blueprintable, Abstract)
class GAMEPLAYABILITIES_API UGameplayEffectExecutionCalculation : public UObject
{
	GENERATED_BODY()

public:
	UGameplayEffectExecutionCalculation() = default;

	const TArray<FGameplayEffectAttributeCaptureDefinition>& GetAttributeCaptureDefinitions() const { return RelevantAttributesToCapture; }

	UFUNCTION(BlueprintNativeEvent, Category = "Calculation")
	void Execute(const FGameplayEffectCustomExecutionParameters& ExecutionParams, FGameplayEffectCustomExecutionOutput& OutExecutionOutput) const;

protected:
	// Filled by subclasses' constructors (or a data-only class's defaults); captured when a spec of an
	// effect running this is made.
	UPROPERTY(EditDefaultsOnly, Category = Attributes)
	TArray<FGameplayEffectAttributeCaptureDefinition> RelevantAttributesToCapture;
};
