#pragma once

// UGameplayEffect: what an effect does (modifiers, executions, duration, period), used through its
// class default object. FGameplayEffectSpec: one application of an effect, with its level, context,
// captured tags and captured attributes.

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/Map.h"
#include "GameplayEffectTypes.h"
#include "GameplayTagContainer.h"
#include "ScalableFloat.h"
#include "Templates/SubclassOf.h"
#include "UObject/Object.h"
#include "UObject/ObjectMacros.h"
#include "GameplayEffect.generated.h"

class UGameplayEffectExecutionCalculation;

UENUM(BlueprintType)
enum class EGameplayEffectDurationType : uint8
{
	Instant,
	Infinite,
	HasDuration
};

UENUM(BlueprintType)
enum class EGameplayEffectMagnitudeCalculation : uint8
{
	ScalableFloat,
	AttributeBased,
	CustomCalculationClass,
	SetByCaller
};

// A magnitude computed from a captured attribute: Coefficient * (Value + PreMultiplyAdditiveValue) + PostMultiplyAdditiveValue.
USTRUCT(BlueprintType)
struct GAMEPLAYABILITIES_API FAttributeBasedFloat
{
	GENERATED_BODY()

	UPROPERTY(EditDefaultsOnly, Category = AttributeFloat)
	FScalableFloat Coefficient = FScalableFloat(1.f);

	UPROPERTY(EditDefaultsOnly, Category = AttributeFloat)
	FScalableFloat PreMultiplyAdditiveValue = FScalableFloat(0.f);

	UPROPERTY(EditDefaultsOnly, Category = AttributeFloat)
	FScalableFloat PostMultiplyAdditiveValue = FScalableFloat(0.f);

	UPROPERTY(EditDefaultsOnly, Category = AttributeFloat)
	FGameplayEffectAttributeCaptureDefinition BackingAttribute;
};

// A magnitude given by whoever makes the spec, under a tag (or a name).
USTRUCT(BlueprintType)
struct GAMEPLAYABILITIES_API FSetByCallerFloat
{
	GENERATED_BODY()

	UPROPERTY(EditDefaultsOnly, Category = SetByCaller)
	FName DataName;

	UPROPERTY(EditDefaultsOnly, Category = SetByCaller)
	FGameplayTag DataTag;
};

// How a modifier's magnitude is found.
USTRUCT(BlueprintType)
struct GAMEPLAYABILITIES_API FGameplayEffectModifierMagnitude
{
	GENERATED_BODY()

	FGameplayEffectModifierMagnitude() = default;
	FGameplayEffectModifierMagnitude(const FScalableFloat& Value) : ScalableFloatMagnitude(Value) {}
	FGameplayEffectModifierMagnitude(const FAttributeBasedFloat& Value) : MagnitudeCalculationType(EGameplayEffectMagnitudeCalculation::AttributeBased), AttributeBasedMagnitude(Value) {}
	FGameplayEffectModifierMagnitude(const FSetByCallerFloat& Value) : MagnitudeCalculationType(EGameplayEffectMagnitudeCalculation::SetByCaller), SetByCallerMagnitude(Value) {}

	EGameplayEffectMagnitudeCalculation GetMagnitudeCalculationType() const { return MagnitudeCalculationType; }

	// The value at Level for a scalable-float magnitude; false, leaving OutMagnitude as it was, for any
	// other kind (or a scalable float whose curve row is missing).
	bool GetStaticMagnitudeIfPossible(float InLevel, float& OutMagnitude, const FString* ContextString = nullptr) const;
	// The magnitude for Spec; false (with a log line) when it cannot be computed.
	bool AttemptCalculateMagnitude(const FGameplayEffectSpec& Spec, float& OutMagnitude) const;

	UPROPERTY(EditDefaultsOnly, Category = Magnitude)
	EGameplayEffectMagnitudeCalculation MagnitudeCalculationType = EGameplayEffectMagnitudeCalculation::ScalableFloat;

	UPROPERTY(EditDefaultsOnly, Category = Magnitude)
	FScalableFloat ScalableFloatMagnitude;

	UPROPERTY(EditDefaultsOnly, Category = Magnitude)
	FAttributeBasedFloat AttributeBasedMagnitude;

	// Not evaluated here: custom magnitude calculations are not modelled and evaluate to nothing.
	UPROPERTY(EditDefaultsOnly, Category = Magnitude)
	UClass* CustomMagnitudeCalculationClass = nullptr;

	UPROPERTY(EditDefaultsOnly, Category = Magnitude)
	FSetByCallerFloat SetByCallerMagnitude;
};

// One modifier of an effect: which attribute, how, by how much.
USTRUCT(BlueprintType)
struct GAMEPLAYABILITIES_API FGameplayModifierInfo
{
	GENERATED_BODY()

	UPROPERTY(EditDefaultsOnly, Category = GameplayModifier)
	FGameplayAttribute Attribute;

	UPROPERTY(EditDefaultsOnly, Category = GameplayModifier)
	TEnumAsByte<EGameplayModOp::Type> ModifierOp = EGameplayModOp::Additive;

	UPROPERTY(EditDefaultsOnly, Category = GameplayModifier)
	FGameplayEffectModifierMagnitude ModifierMagnitude;
};

// One execution of an effect: its calculation class, run on the class default object.
USTRUCT(BlueprintType)
struct GAMEPLAYABILITIES_API FGameplayEffectExecutionDefinition
{
	GENERATED_BODY()

	UPROPERTY(EditDefaultsOnly, Category = Execution)
	TSubclassOf<UGameplayEffectExecutionCalculation> CalculationClass;
};

UCLASS(Blueprintable)
class GAMEPLAYABILITIES_API UGameplayEffect : public UObject
{
	GENERATED_BODY()

public:
	UGameplayEffect() = default;

	UPROPERTY(EditDefaultsOnly, Category = Duration)
	EGameplayEffectDurationType DurationPolicy = EGameplayEffectDurationType::Instant;

	// Seconds, for HasDuration.
	UPROPERTY(EditDefaultsOnly, Category = Duration)
	FGameplayEffectModifierMagnitude DurationMagnitude;

	// Seconds between executions; 0 for an effect that does not repeat.
	UPROPERTY(EditDefaultsOnly, Category = Period)
	FScalableFloat Period = FScalableFloat(0.f);

	// Whether a periodic effect also executes when it is applied.
	UPROPERTY(EditDefaultsOnly, Category = Period)
	bool bExecutePeriodicEffectOnApplication = true;

	UPROPERTY(EditDefaultsOnly, Category = GameplayEffect)
	TArray<FGameplayModifierInfo> Modifiers;

	UPROPERTY(EditDefaultsOnly, Category = GameplayEffect)
	TArray<FGameplayEffectExecutionDefinition> Executions;
};

// One captured attribute of a spec: the definition and, once taken, its snapshot value.
struct GAMEPLAYABILITIES_API FGameplayEffectAttributeCaptureSpec
{
	FGameplayEffectAttributeCaptureDefinition BackingDefinition;
	bool bHasSnapshot = false;
	float SnapshotValue = 0.f;
};

struct GAMEPLAYABILITIES_API FGameplayEffectSpec
{
	FGameplayEffectSpec() = default;
	// Gathers the attributes the effect captures and snapshots the source's (from the context's instigator component).
	FGameplayEffectSpec(const UGameplayEffect* InDef, const FGameplayEffectContextHandle& InEffectContext, float InLevel = 1.f);

	float GetLevel() const { return Level; }
	void SetLevel(float InLevel) { Level = InLevel; }
	const FGameplayEffectContextHandle& GetContext() const { return EffectContext; }
	float GetDuration() const;
	float GetPeriod() const;

	// Captures the target's tags and snapshots the target's attributes; done when the spec is applied.
	void CaptureTargetData(UAbilitySystemComponent* TargetComponent);
	// The captured value for Definition, live ones read now; false (Out untouched) when the definition was
	// not captured or its side has no set with that attribute.
	bool AttemptCalculateCapturedAttributeMagnitude(const FGameplayEffectAttributeCaptureDefinition& Definition, float& OutMagnitude) const;

	void SetSetByCallerMagnitude(FName DataName, float Magnitude) { SetByCallerNameMagnitudes.Add(DataName, Magnitude); }
	void SetSetByCallerMagnitude(FGameplayTag DataTag, float Magnitude) { if (DataTag.IsValid()) { SetByCallerTagMagnitudes.Add(DataTag, Magnitude); } }
	// The magnitude set under that tag, or DefaultIfNotFound (with a log line when bWarnIfNotFound).
	float GetSetByCallerMagnitude(FGameplayTag DataTag, bool bWarnIfNotFound = true, float DefaultIfNotFound = 0.f) const;
	float GetSetByCallerMagnitude(FName DataName, bool bWarnIfNotFound = true, float DefaultIfNotFound = 0.f) const;

	const UGameplayEffect* Def = nullptr;
	FTagContainerAggregator CapturedSourceTags;
	FTagContainerAggregator CapturedTargetTags;
	TArray<FGameplayEffectAttributeCaptureSpec> CapturedRelevantAttributes;
	TMap<FName, float> SetByCallerNameMagnitudes;
	TMap<FGameplayTag, float> SetByCallerTagMagnitudes;
	// The component the spec was applied to, once applied.
	TWeakObjectPtr<UAbilitySystemComponent> TargetAbilitySystemComponent;

private:
	void AddCapture(const FGameplayEffectAttributeCaptureDefinition& Definition);

	FGameplayEffectContextHandle EffectContext;
	float Level = 1.f;
};

// A shared spec; copies of a handle share it.
struct GAMEPLAYABILITIES_API FGameplayEffectSpecHandle
{
	FGameplayEffectSpecHandle() = default;
	explicit FGameplayEffectSpecHandle(FGameplayEffectSpec* DataPtr) : Data(DataPtr) {}

	bool IsValid() const { return Data.IsValid(); }

	TSharedPtr<FGameplayEffectSpec> Data;
};
