/*
 * Holds the health and attack attributes and reacts once a gameplay effect has changed Health: it
 * broadcasts the current and maximum values, then adds or removes the owning character's
 * full-health tag. Effects on other attributes are ignored.
 */
#include "AttributeSetBase.h"

#include "AbilitySystemComponent.h"
#include "CharacterBase.h"
#include "GameplayEffect.h"
#include "UObject/PropertyTypes.h"

UAttributeSetBase::UAttributeSetBase()
	: Health(1.f)
	, MaxHealth(1.f)
	, Attack(0.f)
	, BaseAttack(0.f)
{
}

void UAttributeSetBase::PostGameplayEffectExecute(const FGameplayEffectModCallbackData& Data)
{
	// Looked up on the first call and kept; FindFieldChecked asserts if the property is missing.
	static FProperty* HealthProperty = FindFieldChecked<FProperty>(UAttributeSetBase::StaticClass(), FName(TEXT("Health")));
	if (Data.EvaluatedData.Attribute.GetUProperty() != HealthProperty)
	{
		return;
	}

	OnHealthChange.Broadcast(Health.GetCurrentValue(), MaxHealth.GetCurrentValue());

	ACharacterBase* Owner = Cast<ACharacterBase>(GetOuter());
	if (!Owner)
	{
		return;
	}
	// Read again: a handler of the broadcast may have changed either value. NaN compares unequal.
	if (Health.GetCurrentValue() == MaxHealth.GetCurrentValue())
	{
		Owner->AddGameplayTag(Owner->FullHealthTag);
	}
	else
	{
		Owner->RemoveGameplayTag(Owner->FullHealthTag);
	}
}
