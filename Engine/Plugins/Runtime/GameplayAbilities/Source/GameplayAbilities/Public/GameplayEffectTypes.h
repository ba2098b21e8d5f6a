#pragma once

// The small types effects are made of: modifier operations, evaluated modifiers, attribute capture
// definitions, effect contexts, captured tags and the data handed to an attribute set around a change.

#include "CoreTypes.h"
#include "AttributeSet.h"
#include "Containers/EnumAsByte.h"
#include "GameFramework/Actor.h"
#include "GameplayTagContainer.h"
#include "Templates/SharedPointer.h"
#include "UObject/ObjectMacros.h"
#include "UObject/WeakObjectPtr.h"
#include "GameplayEffectTypes.generated.h"

class AActor;
class UAbilitySystemComponent;
struct FGameplayEffectSpec;

UENUM(BlueprintType)
namespace EGameplayModOp
{
	enum Type
	{
		Additive = 0,
		Multiplicitive,
		Division,
		Override,
		Max UMETA(Hidden)
	};
}

// How a modifier of that operation changes Base.
GAMEPLAYABILITIES_API float ApplyGameplayModOp(EGameplayModOp::Type Op, float Base, float Magnitude);

UENUM()
namespace EGameplayEffectAttributeCaptureSource
{
	enum Type
	{
		Source,
		Target
	};
}

// A modifier with its magnitude already computed.
struct GAMEPLAYABILITIES_API FGameplayModifierEvaluatedData
{
	FGameplayModifierEvaluatedData() = default;
	FGameplayModifierEvaluatedData(const FGameplayAttribute& InAttribute, EGameplayModOp::Type InModOp, float InMagnitude)
		: Attribute(InAttribute), ModifierOp(InModOp), Magnitude(InMagnitude), IsValid(true) {}

	FGameplayAttribute Attribute;
	TEnumAsByte<EGameplayModOp::Type> ModifierOp = EGameplayModOp::Additive;
	float Magnitude = 0.f;
	bool IsValid = false;
};

// Which attribute of which side an effect reads, and whether it is read once when the spec is made
// (source) or applied (target), or each time it is used.
USTRUCT(BlueprintType)
struct GAMEPLAYABILITIES_API FGameplayEffectAttributeCaptureDefinition
{
	GENERATED_BODY()

	FGameplayEffectAttributeCaptureDefinition() = default;
	FGameplayEffectAttributeCaptureDefinition(const FGameplayAttribute& InAttribute, EGameplayEffectAttributeCaptureSource::Type InSource, bool InSnapshot)
		: AttributeToCapture(InAttribute), AttributeSource(InSource), bSnapshot(InSnapshot) {}

	bool operator==(const FGameplayEffectAttributeCaptureDefinition& Other) const
	{
		return AttributeToCapture == Other.AttributeToCapture && AttributeSource == Other.AttributeSource && bSnapshot == Other.bSnapshot;
	}
	bool operator!=(const FGameplayEffectAttributeCaptureDefinition& Other) const { return !(*this == Other); }

	UPROPERTY(EditDefaultsOnly, Category = Capture)
	FGameplayAttribute AttributeToCapture;

	UPROPERTY(EditDefaultsOnly, Category = Capture)
	TEnumAsByte<EGameplayEffectAttributeCaptureSource::Type> AttributeSource = EGameplayEffectAttributeCaptureSource::Source;

	UPROPERTY(EditDefaultsOnly, Category = Capture)
	bool bSnapshot = false;
};

// Who caused an effect: the instigator, its ability-system component, the causer and a source object.
struct GAMEPLAYABILITIES_API FGameplayEffectContext
{
	virtual ~FGameplayEffectContext() = default;

	// Records the instigator and causer; the instigator's component comes from its ability-system interface.
	virtual void AddInstigator(AActor* InInstigator, AActor* InEffectCauser);
	void SetInstigatorAbilitySystemComponent(UAbilitySystemComponent* Component);
	void AddSourceObject(const UObject* NewSourceObject) { SourceObject = const_cast<UObject*>(NewSourceObject); }

	AActor* GetInstigator() const { return Instigator.Get(); }
	AActor* GetEffectCauser() const { return EffectCauser.Get(); }
	UAbilitySystemComponent* GetInstigatorAbilitySystemComponent() const;
	UObject* GetSourceObject() const { return SourceObject.Get(); }

protected:
	TWeakObjectPtr<AActor> Instigator;
	TWeakObjectPtr<AActor> EffectCauser;
	TWeakObjectPtr<UAbilitySystemComponent> InstigatorAbilitySystemComponent;
	TWeakObjectPtr<UObject> SourceObject;
};

// A shared context; copies of a handle share it.
struct GAMEPLAYABILITIES_API FGameplayEffectContextHandle
{
	FGameplayEffectContextHandle() = default;
	explicit FGameplayEffectContextHandle(FGameplayEffectContext* DataPtr) : Data(DataPtr) {}

	bool IsValid() const { return Data.IsValid(); }
	FGameplayEffectContext* Get() const { return Data.Get(); }

	void AddInstigator(AActor* InInstigator, AActor* InEffectCauser) { if (Data.IsValid()) { Data->AddInstigator(InInstigator, InEffectCauser); } }
	void AddSourceObject(const UObject* NewSourceObject) { if (Data.IsValid()) { Data->AddSourceObject(NewSourceObject); } }
	AActor* GetInstigator() const { return Data.IsValid() ? Data->GetInstigator() : nullptr; }
	AActor* GetEffectCauser() const { return Data.IsValid() ? Data->GetEffectCauser() : nullptr; }
	UAbilitySystemComponent* GetInstigatorAbilitySystemComponent() const { return Data.IsValid() ? Data->GetInstigatorAbilitySystemComponent() : nullptr; }
	UObject* GetSourceObject() const { return Data.IsValid() ? Data->GetSourceObject() : nullptr; }

private:
	TSharedPtr<FGameplayEffectContext> Data;
};

// The tags of one side of an effect, as captured.
struct GAMEPLAYABILITIES_API FTagContainerAggregator
{
	const FGameplayTagContainer* GetAggregatedTags() const { return &ActorTags; }
	FGameplayTagContainer& GetActorTags() { return ActorTags; }
	const FGameplayTagContainer& GetActorTags() const { return ActorTags; }

private:
	FGameplayTagContainer ActorTags;
};

// The tags attribute magnitudes are evaluated with.
struct GAMEPLAYABILITIES_API FAggregatorEvaluateParameters
{
	const FGameplayTagContainer* SourceTags = nullptr;
	const FGameplayTagContainer* TargetTags = nullptr;
};

// Handed to the target's attribute set before and after an effect changes one of its attributes.
struct GAMEPLAYABILITIES_API FGameplayEffectModCallbackData
{
	FGameplayEffectModCallbackData(const FGameplayEffectSpec& InEffectSpec, FGameplayModifierEvaluatedData& InEvaluatedData, UAbilitySystemComponent& InTarget)
		: EffectSpec(InEffectSpec), EvaluatedData(InEvaluatedData), Target(InTarget) {}

	const FGameplayEffectSpec& EffectSpec;
	FGameplayModifierEvaluatedData& EvaluatedData;
	UAbilitySystemComponent& Target;
};

// An applied effect with a duration; instant effects give an invalid handle that still says it was applied.
struct GAMEPLAYABILITIES_API FActiveGameplayEffectHandle
{
	FActiveGameplayEffectHandle() = default;
	explicit FActiveGameplayEffectHandle(int32 InHandle) : Handle(InHandle), bPassedFiltersAndWasExecuted(true) {}

	static FActiveGameplayEffectHandle GenerateNewHandle();
	static FActiveGameplayEffectHandle Executed()
	{
		FActiveGameplayEffectHandle Result;
		Result.bPassedFiltersAndWasExecuted = true;
		return Result;
	}

	bool IsValid() const { return Handle != INDEX_NONE; }
	bool WasSuccessfullyApplied() const { return bPassedFiltersAndWasExecuted; }
	bool operator==(const FActiveGameplayEffectHandle& Other) const { return Handle == Other.Handle; }
	bool operator!=(const FActiveGameplayEffectHandle& Other) const { return Handle != Other.Handle; }

private:
	int32 Handle = INDEX_NONE;
	bool bPassedFiltersAndWasExecuted = false;
};
