/*
 * Computes what a gameplay effect does: magnitudes, duration, period and captured attribute
 * values. A spec is filled in two steps: its constructor lists the needed captures and snapshots
 * the source, and CaptureTargetData adds the target when the spec is applied.
 * AttemptCalculateMagnitude then draws on level, captures or caller-supplied values and reports
 * failure by returning false. The context carries the source component through all of this.
 */
#include "GameplayEffect.h"

#include "AbilitySystemComponent.h"
#include "AbilitySystemInterface.h"
#include "GameFramework/Actor.h"
#include "GameplayEffectExecutionCalculation.h"

// The magnitude is a plain operand, not a percentage: multiplying 100 by 1.1 gives 110, and
// dividing it by 4 gives 25.
float ApplyGameplayModOp(EGameplayModOp::Type Op, float Base, float Magnitude)
{
	switch (Op)
	{
	case EGameplayModOp::Additive: return Base + Magnitude;
	case EGameplayModOp::Multiplicitive: return Base * Magnitude;
	// Dividing by zero leaves the value as it was.
	case EGameplayModOp::Division: return Magnitude == 0.f ? Base : Base / Magnitude;
	case EGameplayModOp::Override: return Magnitude;
	default: return Base;
	}
}

FActiveGameplayEffectHandle FActiveGameplayEffectHandle::GenerateNewHandle()
{
	// The counter is shared by all components, so handles do not repeat between them, and the
	// first one issued is 1.
	static int32 LastHandle = 0;
	return FActiveGameplayEffectHandle(++LastHandle);
}

void FGameplayEffectContext::AddInstigator(AActor* InInstigator, AActor* InEffectCauser)
{
	Instigator = InInstigator;
	EffectCauser = InEffectCauser;
	// Reset first, so that reusing a context cannot keep the component of an earlier instigator.
	InstigatorAbilitySystemComponent = nullptr;
	// The interface takes precedence over a component search, so an actor can name a component
	// that lives on another actor. If it returns null, no search follows.
	if (const IAbilitySystemInterface* Interface = Cast<IAbilitySystemInterface>(InInstigator))
	{
		InstigatorAbilitySystemComponent = Interface->GetAbilitySystemComponent();
	}
	else if (InInstigator)
	{
		InstigatorAbilitySystemComponent = InInstigator->FindComponentByClass<UAbilitySystemComponent>();
	}
}

UAbilitySystemComponent* FGameplayEffectContext::GetInstigatorAbilitySystemComponent() const
{
	return InstigatorAbilitySystemComponent.Get();
}

void FGameplayEffectContext::SetInstigatorAbilitySystemComponent(UAbilitySystemComponent* Component)
{
	InstigatorAbilitySystemComponent = Component;
}

// FScalableFloat

bool FScalableFloat::EvaluateCurveAtLevel(float& OutValue, float Level, const FString& ContextString) const
{
	// Without a curve table the plain value applies at every level.
	if (!Curve.CurveTable)
	{
		OutValue = Value;
		return true;
	}
	float CurveValue = 0.f;
	if (!Curve.Eval(Level, &CurveValue, ContextString))
	{
		UE_LOG(LogAbilitySystem, Warning, TEXT("%s: scalable float curve row %s does not exist"), *ContextString, *Curve.RowName.ToString());
		return false;
	}
	// The curve scales the value: a Value of 10 and a row giving 1.5 at this level yield 15. When
	// the row is missing, OutValue is left untouched.
	OutValue = Value * CurveValue;
	return true;
}

float FScalableFloat::GetValueAtLevel(float Level, const FString* ContextString) const
{
	float Result = 0.f;
	// A failed lookup becomes 0 here, so an effect whose period row is missing is treated as
	// having no period.
	return EvaluateCurveAtLevel(Result, Level, ContextString ? *ContextString : FString(TEXT("FScalableFloat::GetValueAtLevel"))) ? Result : 0.f;
}

// FGameplayEffectModifierMagnitude

bool FGameplayEffectModifierMagnitude::GetStaticMagnitudeIfPossible(float InLevel, float& OutMagnitude, const FString* ContextString) const
{
	// Only a scalable float can be evaluated from the level alone; the other kinds need a spec.
	if (MagnitudeCalculationType != EGameplayEffectMagnitudeCalculation::ScalableFloat) { return false; }
	return ScalableFloatMagnitude.EvaluateCurveAtLevel(OutMagnitude, InLevel, ContextString ? *ContextString : FString(TEXT("GetStaticMagnitudeIfPossible")));
}

bool FGameplayEffectModifierMagnitude::AttemptCalculateMagnitude(const FGameplayEffectSpec& Spec, float& OutMagnitude) const
{
	const float Level = Spec.GetLevel();
	switch (MagnitudeCalculationType)
	{
	case EGameplayEffectMagnitudeCalculation::ScalableFloat:
		return GetStaticMagnitudeIfPossible(Level, OutMagnitude);
	case EGameplayEffectMagnitudeCalculation::AttributeBased:
	{
		float Captured = 0.f;
		if (!Spec.AttemptCalculateCapturedAttributeMagnitude(AttributeBasedMagnitude.BackingAttribute, Captured)) { return false; }
		// With a coefficient of 0.5, a captured value of 40, a pre-add of 10 and a post-add of 5,
		// the result is 0.5 * (40 + 10) + 5 = 30.
		OutMagnitude = AttributeBasedMagnitude.Coefficient.GetValueAtLevel(Level) * (Captured + AttributeBasedMagnitude.PreMultiplyAdditiveValue.GetValueAtLevel(Level))
			+ AttributeBasedMagnitude.PostMultiplyAdditiveValue.GetValueAtLevel(Level);
		return true;
	}
	case EGameplayEffectMagnitudeCalculation::SetByCaller:
	{
		// A valid tag decides the lookup on its own; the name is not tried when the tag has no
		// entry.
		const float* Found = SetByCallerMagnitude.DataTag.IsValid() ? Spec.SetByCallerTagMagnitudes.Find(SetByCallerMagnitude.DataTag)
																	: Spec.SetByCallerNameMagnitudes.Find(SetByCallerMagnitude.DataName);
		if (!Found)
		{
			UE_LOG(LogAbilitySystem, Warning, TEXT("No set-by-caller magnitude for %s in %s"),
				SetByCallerMagnitude.DataTag.IsValid() ? *SetByCallerMagnitude.DataTag.ToString() : *SetByCallerMagnitude.DataName.ToString(), Spec.Def ? *Spec.Def->GetName() : TEXT("a spec"));
			return false;
		}
		OutMagnitude = *Found;
		return true;
	}
	case EGameplayEffectMagnitudeCalculation::CustomCalculationClass:
	default:
		UE_LOG(LogAbilitySystem, Warning, TEXT("Custom magnitude calculations are not supported; %s evaluates to nothing"), Spec.Def ? *Spec.Def->GetName() : TEXT("a spec"));
		return false;
	}
}

// FGameplayEffectSpec

FGameplayEffectSpec::FGameplayEffectSpec(const UGameplayEffect* InDef, const FGameplayEffectContextHandle& InEffectContext, float InLevel)
	: Def(InDef), EffectContext(InEffectContext), Level(InLevel)
{
	if (!Def)
	{
		UE_LOG(LogAbilitySystem, Warning, TEXT("A gameplay effect spec was made without an effect"));
		return;
	}
	// The captures must be listed before any value is read, because the snapshot loops fill only
	// entries that already exist.
	for (const FGameplayEffectExecutionDefinition& Execution : Def->Executions)
	{
		if (const UGameplayEffectExecutionCalculation* Calculation = Execution.CalculationClass.GetDefaultObject())
		{
			for (const FGameplayEffectAttributeCaptureDefinition& Definition : Calculation->GetAttributeCaptureDefinitions()) { AddCapture(Definition); }
		}
	}
	for (const FGameplayModifierInfo& Modifier : Def->Modifiers)
	{
		if (Modifier.ModifierMagnitude.GetMagnitudeCalculationType() == EGameplayEffectMagnitudeCalculation::AttributeBased)
		{
			AddCapture(Modifier.ModifierMagnitude.AttributeBasedMagnitude.BackingAttribute);
		}
	}

	UAbilitySystemComponent* Source = EffectContext.GetInstigatorAbilitySystemComponent();
	if (!Source) { return; }
	// Source tags are those held when the spec is made; later changes to the source do not reach
	// them.
	Source->GetOwnedGameplayTags(CapturedSourceTags.GetActorTags());
	for (FGameplayEffectAttributeCaptureSpec& Capture : CapturedRelevantAttributes)
	{
		const FGameplayEffectAttributeCaptureDefinition& Definition = Capture.BackingDefinition;
		// Target captures wait for CaptureTargetData, and captures without a snapshot are read
		// live. The set check stops the 0 that GetNumericAttribute returns for a missing set from
		// passing as a captured value.
		if (Definition.AttributeSource == EGameplayEffectAttributeCaptureSource::Source && Definition.bSnapshot && Source->HasAttributeSetForAttribute(Definition.AttributeToCapture))
		{
			Capture.SnapshotValue = Source->GetNumericAttribute(Definition.AttributeToCapture);
			Capture.bHasSnapshot = true;
		}
	}
}

void FGameplayEffectSpec::AddCapture(const FGameplayEffectAttributeCaptureDefinition& Definition)
{
	// Modifiers and calculations with equal definitions share one entry, and therefore one
	// snapshot.
	for (const FGameplayEffectAttributeCaptureSpec& Existing : CapturedRelevantAttributes)
	{
		if (Existing.BackingDefinition == Definition) { return; }
	}
	FGameplayEffectAttributeCaptureSpec& Capture = CapturedRelevantAttributes.AddDefaulted_GetRef();
	Capture.BackingDefinition = Definition;
}

void FGameplayEffectSpec::CaptureTargetData(UAbilitySystemComponent* TargetComponent)
{
	TargetAbilitySystemComponent = TargetComponent;
	// The spec may be a copy that already carries tags of another target; they are dropped even
	// when the new target is null.
	CapturedTargetTags.GetActorTags().Reset();
	if (!TargetComponent) { return; }
	TargetComponent->GetOwnedGameplayTags(CapturedTargetTags.GetActorTags());
	for (FGameplayEffectAttributeCaptureSpec& Capture : CapturedRelevantAttributes)
	{
		const FGameplayEffectAttributeCaptureDefinition& Definition = Capture.BackingDefinition;
		if (Definition.AttributeSource == EGameplayEffectAttributeCaptureSource::Target && Definition.bSnapshot)
		{
			// Both fields are rewritten for each such capture, so a value from an earlier target
			// does not survive when the new one lacks the set.
			Capture.bHasSnapshot = TargetComponent->HasAttributeSetForAttribute(Definition.AttributeToCapture);
			Capture.SnapshotValue = Capture.bHasSnapshot ? TargetComponent->GetNumericAttribute(Definition.AttributeToCapture) : 0.f;
		}
	}
}

// A snapshot returns the stored value and a live capture asks the component now. If an attribute
// is 50 at capture and 70 at a later periodic execution, the first gives 50 and the second 70.
bool FGameplayEffectSpec::AttemptCalculateCapturedAttributeMagnitude(const FGameplayEffectAttributeCaptureDefinition& Definition, float& OutMagnitude) const
{
	const FGameplayEffectAttributeCaptureSpec* Capture = nullptr;
	for (const FGameplayEffectAttributeCaptureSpec& Candidate : CapturedRelevantAttributes)
	{
		if (Candidate.BackingDefinition == Definition)
		{
			Capture = &Candidate;
			break;
		}
	}
	if (!Capture)
	{
		UE_LOG(LogAbilitySystem, Warning, TEXT("Attribute %s was not captured by %s"), *Definition.AttributeToCapture.GetName(), Def ? *Def->GetName() : TEXT("a spec"));
		return false;
	}
	if (Definition.bSnapshot)
	{
		if (!Capture->bHasSnapshot)
		{
			UE_LOG(LogAbilitySystem, Warning, TEXT("Snapshot of attribute %s has no value: its side had no set holding it"), *Definition.AttributeToCapture.GetName());
			return false;
		}
		OutMagnitude = Capture->SnapshotValue;
		return true;
	}
	// A live source is reached through the context, while the target is the component last passed
	// to CaptureTargetData.
	const UAbilitySystemComponent* Component = Definition.AttributeSource == EGameplayEffectAttributeCaptureSource::Source ? EffectContext.GetInstigatorAbilitySystemComponent() : TargetAbilitySystemComponent.Get();
	if (!Component || !Component->HasAttributeSetForAttribute(Definition.AttributeToCapture))
	{
		UE_LOG(LogAbilitySystem, Warning, TEXT("Cannot read attribute %s: its side has no set holding it"), *Definition.AttributeToCapture.GetName());
		return false;
	}
	OutMagnitude = Component->GetNumericAttribute(Definition.AttributeToCapture);
	return true;
}

// ApplySpecInternal relies on these results: a positive number starts a timer, -1 means no end,
// and 0 stands for an instant effect or a failed calculation.
float FGameplayEffectSpec::GetDuration() const
{
	if (!Def || Def->DurationPolicy == EGameplayEffectDurationType::Instant) { return 0.f; }
	if (Def->DurationPolicy == EGameplayEffectDurationType::Infinite) { return -1.f; }
	float Duration = 0.f;
	return Def->DurationMagnitude.AttemptCalculateMagnitude(*this, Duration) ? Duration : 0.f;
}

float FGameplayEffectSpec::GetPeriod() const
{
	return Def ? Def->Period.GetValueAtLevel(Level) : 0.f;
}

float FGameplayEffectSpec::GetSetByCallerMagnitude(FGameplayTag DataTag, bool bWarnIfNotFound, float DefaultIfNotFound) const
{
	// An entry with a value of 0 counts as found, so neither the warning nor the default applies
	// to it.
	if (const float* Found = SetByCallerTagMagnitudes.Find(DataTag)) { return *Found; }
	if (bWarnIfNotFound) { UE_LOG(LogAbilitySystem, Warning, TEXT("No set-by-caller magnitude for tag %s"), *DataTag.ToString()); }
	return DefaultIfNotFound;
}

float FGameplayEffectSpec::GetSetByCallerMagnitude(FName DataName, bool bWarnIfNotFound, float DefaultIfNotFound) const
{
	if (const float* Found = SetByCallerNameMagnitudes.Find(DataName)) { return *Found; }
	if (bWarnIfNotFound) { UE_LOG(LogAbilitySystem, Warning, TEXT("No set-by-caller magnitude for %s"), *DataName.ToString()); }
	return DefaultIfNotFound;
}

// Executions

const FGameplayEffectSpec& FGameplayEffectCustomExecutionParameters::GetOwningSpec() const
{
	// A missing spec is a programming error here and stops at the check, while the two functions
	// below answer it with null or false.
	check(OwningSpec);
	return *OwningSpec;
}

UAbilitySystemComponent* FGameplayEffectCustomExecutionParameters::GetSourceAbilitySystemComponent() const
{
	return OwningSpec ? OwningSpec->GetContext().GetInstigatorAbilitySystemComponent() : nullptr;
}

bool FGameplayEffectCustomExecutionParameters::AttemptCalculateCapturedAttributeMagnitude(const FGameplayEffectAttributeCaptureDefinition& InCaptureDef, const FAggregatorEvaluateParameters& InEvalParams, float& OutMagnitude) const
{
	// No tag-conditional modifiers are aggregated, so the tags do not change the value.
	return OwningSpec && OwningSpec->AttemptCalculateCapturedAttributeMagnitude(InCaptureDef, OutMagnitude);
}

// The base calculation adds no output, so a class that does not override it contributes no
// modifiers to the execution.
void UGameplayEffectExecutionCalculation::Execute_Implementation(const FGameplayEffectCustomExecutionParameters& ExecutionParams, FGameplayEffectCustomExecutionOutput& OutExecutionOutput) const
{
}
