/*
 * Gives ability tests small types whose work can be read back afterwards. Applying an effect runs
 * the attribute set's execute callbacks, which append to one shared log, while tag changes reach
 * the component and become strings. The damage execution leaves its last reading in function-local
 * statics, and the ability counts its runs. The log and those statics live as long as the process
 * and no type here clears them, so a test that counts entries has to empty the log first.
 */
#pragma once

// A character with an ability-system component and an attribute set (Health, MaxHealth, Attack), an
// execution that deals the source's Attack to the target's Health, effects and abilities using them,
// for the ability-system tests; the header tool processes this file in the build.

#include "Abilities/GameplayAbility.h"
#include "AbilitySystemComponent.h"
#include "AbilitySystemInterface.h"
#include "AttributeSet.h"
#include "Containers/Array.h"
#include "GameFramework/Actor.h"
#include "GameplayEffect.h"
#include "GameplayEffectExecutionCalculation.h"
#include "UObject/ObjectMacros.h"
#include "AbilityTestTypes.generated.h"

// What the attribute set saw, in order.
struct FAbilityTestLog
{
	// One callback as seen by the attribute set. BaseBefore is the base value at the moment of the
	// callback, so a hit of 10 on 100 Health logs {true, Health, -10, 100} before the change and
	// {false, Health, -10, 90} after it.
	struct FEntry
	{
		bool bPre = false;
		FString Attribute;
		float Magnitude = 0.f;
		float BaseBefore = 0.f;
	};
	// Returns a mutable reference, so a test can empty the same array the attribute set writes to.
	static TArray<FEntry>& Get()
	{
		static TArray<FEntry> Entries;
		return Entries;
	}
};

UCLASS()
class UAbilityTestAttributeSet : public UAttributeSet
{
	GENERATED_BODY()

public:
	// With these numbers one damage execution takes Health from 100 to 90.
	UAbilityTestAttributeSet() : Health(100.f), MaxHealth(100.f), Attack(10.f) {}

	bool PreGameplayEffectExecute(FGameplayEffectModCallbackData& Data) override
	{
		const FGameplayAttributeData* Value = Data.EvaluatedData.Attribute.GetGameplayAttributeData(this);
		// The braces fill FEntry by position, so the order here must follow its fields. A null
		// Value is logged as base 0 instead of being dereferenced.
		FAbilityTestLog::Get().Add({true, Data.EvaluatedData.Attribute.AttributeName, Data.EvaluatedData.Magnitude, Value ? Value->GetBaseValue() : 0.f});
		// Returning false makes the ability system drop the modification, so a refused change
		// leaves a pre entry in the log without a matching post entry.
		return !bRefuseChanges;
	}
	void PostGameplayEffectExecute(const FGameplayEffectModCallbackData& Data) override
	{
		const FGameplayAttributeData* Value = Data.EvaluatedData.Attribute.GetGameplayAttributeData(this);
		FAbilityTestLog::Get().Add({false, Data.EvaluatedData.Attribute.AttributeName, Data.EvaluatedData.Magnitude, Value ? Value->GetBaseValue() : 0.f});
	}
	// Current health never exceeds the maximum.
	void PreAttributeChange(const FGameplayAttribute& Attribute, float& NewValue) override
	{
		// Only the upper side is limited: with MaxHealth at 100 a NewValue of 130 becomes 100,
		// while a negative one passes through. This hook adjusts the current value; the base value
		// is not touched here.
		if (Attribute == GetHealthAttribute() && NewValue > MaxHealth.GetCurrentValue()) { NewValue = MaxHealth.GetCurrentValue(); }
	}

	// The static GetHealthAttribute and GetAttackAttribute used by the execution and the effects
	// below come from these macros.
	ATTRIBUTE_ACCESSORS(UAbilityTestAttributeSet, Health)
	ATTRIBUTE_ACCESSORS(UAbilityTestAttributeSet, MaxHealth)
	ATTRIBUTE_ACCESSORS(UAbilityTestAttributeSet, Attack)

	UPROPERTY(BlueprintReadOnly)
	FGameplayAttributeData Health;

	UPROPERTY(BlueprintReadOnly)
	FGameplayAttributeData MaxHealth;

	UPROPERTY(BlueprintReadOnly)
	FGameplayAttributeData Attack;

	// A plain reflected float without FGameplayAttributeData or accessors, unlike the three
	// attributes above.
	UPROPERTY()
	float NotAnAttribute = 0.f;

	// Set by a test to make PreGameplayEffectExecute reject modifications to this set.
	bool bRefuseChanges = false;
};

// A component that records its tag announcements.
UCLASS()
class UAbilityTestComponent : public UAbilitySystemComponent
{
	GENERATED_BODY()

public:
	// A tag A.B that appears is recorded as "A.B+" and one that goes away as "A.B-", so the array
	// keeps both the order and the direction of changes.
	void OnTagUpdated(const FGameplayTag& Tag, bool TagExists) override { Announcements.Add(Tag.ToString() + (TagExists ? TEXT("+") : TEXT("-"))); }

	TArray<FString> Announcements;
};

UCLASS()
class AAbilityTestCharacter : public AActor, public IAbilitySystemInterface
{
	GENERATED_BODY()

public:
	AAbilityTestCharacter()
	{
		AbilitySystem = CreateDefaultSubobject<UAbilityTestComponent>(TEXT("AbilitySystem"));
		// The set has to be a subobject of the actor, because the component collects attribute
		// sets from its owner's subobjects when it is initialized.
		Attributes = CreateDefaultSubobject<UAbilityTestAttributeSet>(TEXT("Attributes"));
	}

	// Lets the ability system reach the component through the interface, without searching the
	// actor's components.
	UAbilitySystemComponent* GetAbilitySystemComponent() const override { return AbilitySystem; }

	UPROPERTY()
	UAbilityTestComponent* AbilitySystem = nullptr;

	UPROPERTY()
	UAbilityTestAttributeSet* Attributes = nullptr;
};

// Target.Health -= Source.Attack (snapshotted when the spec is made); also reads the target's Health
// live and keeps what it read.
UCLASS()
class UAbilityTestDamageExecution : public UGameplayEffectExecutionCalculation
{
	GENERATED_BODY()

public:
	// An execution can only read captures listed here; without these entries the attempts in
	// Execute_Implementation would fail.
	UAbilityTestDamageExecution()
	{
		RelevantAttributesToCapture.Add(AttackDef());
		RelevantAttributesToCapture.Add(HealthDef());
	}

	// A capture is identified by attribute, side and snapshot flag together. Building each
	// definition in one function keeps the registered one and the one looked up later identical.
	static FGameplayEffectAttributeCaptureDefinition AttackDef()
	{
		return FGameplayEffectAttributeCaptureDefinition(UAbilityTestAttributeSet::GetAttackAttribute(), EGameplayEffectAttributeCaptureSource::Source, true);
	}
	static FGameplayEffectAttributeCaptureDefinition HealthDef()
	{
		return FGameplayEffectAttributeCaptureDefinition(UAbilityTestAttributeSet::GetHealthAttribute(), EGameplayEffectAttributeCaptureSource::Target, false);
	}

	void Execute_Implementation(const FGameplayEffectCustomExecutionParameters& ExecutionParams, FGameplayEffectCustomExecutionOutput& OutExecutionOutput) const override
	{
		const FGameplayEffectSpec& Spec = ExecutionParams.GetOwningSpec();
		FAggregatorEvaluateParameters Evaluation;
		// The tags let modifiers with tag requirements count correctly when the captured values
		// are evaluated.
		Evaluation.SourceTags = Spec.CapturedSourceTags.GetAggregatedTags();
		Evaluation.TargetTags = Spec.CapturedTargetTags.GetAggregatedTags();
		float Attack = 0.f;
		// Starts at -1 so that a capture that writes nothing is distinguishable from a target at 0
		// Health.
		float Health = -1.f;
		ExecutionParams.AttemptCalculateCapturedAttributeMagnitude(HealthDef(), Evaluation, Health);
		LastSeenTargetHealth() = Health;
		// Execute is const, so what it saw goes to statics instead of members. The pointer is raw
		// and keeps nothing alive.
		LastSeenExecutor() = this;
		if (ExecutionParams.AttemptCalculateCapturedAttributeMagnitude(AttackDef(), Evaluation, Attack))
		{
			// Attack 10 yields an additive -10 on Health. If Attack could not be captured, no
			// modifier is emitted and Health stays as it was.
			OutExecutionOutput.AddOutputModifier(FGameplayModifierEvaluatedData(UAbilityTestAttributeSet::GetHealthAttribute(), EGameplayModOp::Additive, -Attack));
		}
	}

	static float& LastSeenTargetHealth()
	{
		static float Value = 0.f;
		return Value;
	}
	static const UObject*& LastSeenExecutor()
	{
		static const UObject* Value = nullptr;
		return Value;
	}
};

UCLASS()
class UAbilityTestDamageEffect : public UGameplayEffect
{
	GENERATED_BODY()

public:
	// Leaves the duration policy at its default, instant, so the execution's output changes base
	// Health for good.
	UAbilityTestDamageEffect()
	{
		FGameplayEffectExecutionDefinition Execution;
		Execution.CalculationClass = UAbilityTestDamageExecution::StaticClass();
		Executions.Add(Execution);
	}
};

// Every 1 s for 3 s, Health -5.
UCLASS()
class UAbilityTestPoisonEffect : public UGameplayEffect
{
	GENERATED_BODY()

public:
	UAbilityTestPoisonEffect()
	{
		DurationPolicy = EGameplayEffectDurationType::HasDuration;
		DurationMagnitude = FGameplayEffectModifierMagnitude(FScalableFloat(3.f));
		Period = FScalableFloat(1.f);
		// With true, an extra -5 would land at the moment of application, before the first full
		// second has passed.
		bExecutePeriodicEffectOnApplication = false;
		FGameplayModifierInfo& Modifier = Modifiers.AddDefaulted_GetRef();
		Modifier.Attribute = UAbilityTestAttributeSet::GetHealthAttribute();
		Modifier.ModifierOp = EGameplayModOp::Additive;
		Modifier.ModifierMagnitude = FGameplayEffectModifierMagnitude(FScalableFloat(-5.f));
	}
};

// Attack -1 (the cost) and nothing else, instant.
UCLASS()
class UAbilityTestCostEffect : public UGameplayEffect
{
	GENERATED_BODY()

public:
	UAbilityTestCostEffect()
	{
		// ModifierOp keeps its default, additive, so one commit takes Attack from 10 to 9.
		FGameplayModifierInfo& Modifier = Modifiers.AddDefaulted_GetRef();
		Modifier.Attribute = UAbilityTestAttributeSet::GetAttackAttribute();
		Modifier.ModifierMagnitude = FGameplayEffectModifierMagnitude(FScalableFloat(-1.f));
	}
};

// An effect whose modifiers are set per test.
UCLASS()
class UAbilityTestEmptyEffect : public UGameplayEffect
{
	GENERATED_BODY()
};

UCLASS()
class UAbilityTestAbility : public UGameplayAbility
{
	GENERATED_BODY()

public:
	UAbilityTestAbility() { CostGameplayEffectClass = UAbilityTestCostEffect::StaticClass(); }

	// Ends itself in the same call whether or not the commit succeeded, so the ability does not
	// stay active. Activations minus Commits is the number of runs whose commit was refused.
	void ActivateAbility(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo ActivationInfo, const FGameplayEventData* TriggerEventData) override
	{
		++Activations;
		if (CommitAbility(Handle, ActorInfo, ActivationInfo)) { ++Commits; }
		EndAbility(Handle, ActorInfo, ActivationInfo, false, false);
	}

	int32 Activations = 0;
	int32 Commits = 0;
};
