#include "AttributeSet.h"

#include "AbilitySystemComponent.h"
#include "GameFramework/Actor.h"
#include "UObject/UnrealType.h"

FGameplayAttribute::FGameplayAttribute(FProperty* NewProperty)
{
	FStructProperty* StructProperty = CastField<FStructProperty>(NewProperty);
	UClass* OwnerClass = NewProperty ? Cast<UClass>(NewProperty->GetOwnerStruct()) : nullptr;
	if (!StructProperty || StructProperty->Struct != FGameplayAttributeData::StaticStruct() || !OwnerClass || !OwnerClass->IsChildOf(UAttributeSet::StaticClass()))
	{
		if (NewProperty)
		{
			UE_LOG(LogAbilitySystem, Warning, TEXT("Property %s is not a gameplay attribute of an attribute set"), *NewProperty->GetName());
			AttributeName = NewProperty->GetName();
		}
		return;
	}
	Attribute = NewProperty;
	AttributeOwner = OwnerClass;
	AttributeName = NewProperty->GetName();
}

UClass* FGameplayAttribute::GetAttributeSetClass() const
{
	return static_cast<UClass*>(AttributeOwner);
}

FGameplayAttributeData* FGameplayAttribute::GetGameplayAttributeData(UAttributeSet* Src) const
{
	if (!Attribute || !Src || !Src->IsA(GetAttributeSetClass())) { return nullptr; }
	return Attribute->ContainerPtrToValuePtr<FGameplayAttributeData>(Src);
}

const FGameplayAttributeData* FGameplayAttribute::GetGameplayAttributeData(const UAttributeSet* Src) const
{
	return GetGameplayAttributeData(const_cast<UAttributeSet*>(Src));
}

float FGameplayAttribute::GetNumericValue(const UAttributeSet* Src) const
{
	const FGameplayAttributeData* Data = GetGameplayAttributeData(Src);
	if (!Data)
	{
		UE_LOG(LogAbilitySystem, Warning, TEXT("Attribute %s is not held by %s"), *AttributeName, Src ? *Src->GetName() : TEXT("a null set"));
		return 0.f;
	}
	return Data->GetCurrentValue();
}

bool FGameplayAttribute::SetNumericValueChecked(float& NewValue, UAttributeSet* Dest) const
{
	FGameplayAttributeData* Data = GetGameplayAttributeData(Dest);
	if (!Data)
	{
		UE_LOG(LogAbilitySystem, Warning, TEXT("Attribute %s is not held by %s"), *AttributeName, Dest ? *Dest->GetName() : TEXT("a null set"));
		return false;
	}
	Dest->PreAttributeChange(*this, NewValue);
	Data->SetCurrentValue(NewValue);
	return true;
}

AActor* UAttributeSet::GetOwningActor() const
{
	return GetTypedOuter<AActor>();
}

UAbilitySystemComponent* UAttributeSet::GetOwningAbilitySystemComponent() const
{
	AActor* Owner = GetOwningActor();
	return Owner ? Owner->FindComponentByClass<UAbilitySystemComponent>() : nullptr;
}
