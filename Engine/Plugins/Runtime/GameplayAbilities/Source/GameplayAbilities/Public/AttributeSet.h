#pragma once

// FGameplayAttributeData: one attribute's base and current value. FGameplayAttribute names such an
// attribute of an attribute set class. UAttributeSet: a group of attributes an ability-system component owns.

#include "CoreTypes.h"
#include "Containers/String.h"
#include "Logging/LogMacros.h"
#include "UObject/Class.h"
#include "UObject/Object.h"
#include "UObject/ObjectMacros.h"
#include "UObject/PropertyTypes.h"
#include "AttributeSet.generated.h"

#ifndef GAMEPLAYABILITIES_API
#define GAMEPLAYABILITIES_API
#endif

class FProperty;
class UAbilitySystemComponent;
class AActor;
struct FGameplayEffectModCallbackData;

DECLARE_LOG_CATEGORY_EXTERN(LogAbilitySystem, Log, All);

USTRUCT(BlueprintType)
struct GAMEPLAYABILITIES_API FGameplayAttributeData
{
	GENERATED_BODY()

	FGameplayAttributeData() = default;
	FGameplayAttributeData(float DefaultValue) : BaseValue(DefaultValue), CurrentValue(DefaultValue) {}
	virtual ~FGameplayAttributeData() = default;

	float GetCurrentValue() const { return CurrentValue; }
	virtual void SetCurrentValue(float NewValue) { CurrentValue = NewValue; }
	float GetBaseValue() const { return BaseValue; }
	virtual void SetBaseValue(float NewValue) { BaseValue = NewValue; }

protected:
	UPROPERTY(BlueprintReadOnly, Category = "Attribute")
	float BaseValue = 0.f;

	UPROPERTY(BlueprintReadOnly, Category = "Attribute")
	float CurrentValue = 0.f;
};

// An attribute: a FGameplayAttributeData property of an attribute set class (or only a name, which no
// set holds).
USTRUCT(BlueprintType)
struct GAMEPLAYABILITIES_API FGameplayAttribute
{
	GENERATED_BODY()

	FGameplayAttribute() = default;
	// A property that is not a FGameplayAttributeData of an attribute set gives an invalid attribute.
	FGameplayAttribute(FProperty* NewProperty);

	bool IsValid() const { return Attribute != nullptr; }
	FProperty* GetUProperty() const { return Attribute; }
	UClass* GetAttributeSetClass() const;
	const FString& GetName() const { return AttributeName; }

	// The attribute's current value in Src; 0 (with a log line) when Src is not of the attribute's class.
	float GetNumericValue(const UAttributeSet* Src) const;
	// Sets the current value through PreAttributeChange; false when Dest is not of the attribute's class.
	bool SetNumericValueChecked(float& NewValue, UAttributeSet* Dest) const;
	FGameplayAttributeData* GetGameplayAttributeData(UAttributeSet* Src) const;
	const FGameplayAttributeData* GetGameplayAttributeData(const UAttributeSet* Src) const;

	bool operator==(const FGameplayAttribute& Other) const { return Attribute == Other.Attribute && (Attribute || AttributeName == Other.AttributeName); }
	bool operator!=(const FGameplayAttribute& Other) const { return !(*this == Other); }
	friend uint32 GetTypeHash(const FGameplayAttribute& A) { return A.Attribute ? GetTypeHash(reinterpret_cast<UPTRINT>(A.Attribute)) : GetTypeHash(A.AttributeName); }

	// Text form: the property's path "/Script/Module.SetClass:Property", a bare name for an attribute that
	// is only a name, or None. Import refuses a path that is not an attribute of an attribute set.
	bool ExportTextItem(FString& ValueStr, const FGameplayAttribute& DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const;
	bool ImportTextItem(const TCHAR*& Buffer, int32 PortFlags, UObject* Parent, FOutputDevice* ErrorText);

	UPROPERTY(VisibleAnywhere, Category = GameplayAttribute)
	FString AttributeName;

private:
	FProperty* Attribute = nullptr;
	UStruct* AttributeOwner = nullptr;
};

template <>
struct TStructOpsTypeTraits<FGameplayAttribute> : public TStructOpsTypeTraitsBase2<FGameplayAttribute>
{
	enum
	{
		WithIdenticalViaEquality = true,
		WithExportTextItem = true,
		WithImportTextItem = true,
	};
};

UCLASS(Abstract)
class GAMEPLAYABILITIES_API UAttributeSet : public UObject
{
	GENERATED_BODY()

public:
	UAttributeSet() = default;

	// Before an effect changes an attribute's base value; false refuses that change.
	virtual bool PreGameplayEffectExecute(FGameplayEffectModCallbackData& Data) { return true; }
	// After an effect changed an attribute's base value.
	virtual void PostGameplayEffectExecute(const FGameplayEffectModCallbackData& Data) {}
	// Before an attribute's current value changes; may clamp NewValue.
	virtual void PreAttributeChange(const FGameplayAttribute& Attribute, float& NewValue) {}

	// The actor that owns the set (its outer).
	AActor* GetOwningActor() const;
	UAbilitySystemComponent* GetOwningAbilitySystemComponent() const;
};

// The attribute of a set class's member, e.g. GAMEPLAYATTRIBUTE_PROPERTY_GETTER(UMySet, Health).
#define GAMEPLAYATTRIBUTE_PROPERTY_GETTER(ClassName, PropertyName) \
	static FGameplayAttribute Get##PropertyName##Attribute() \
	{ \
		static FProperty* Prop = FindFieldChecked<FProperty>(ClassName::StaticClass(), FName(TEXT(#PropertyName))); \
		return Prop; \
	}

#define GAMEPLAYATTRIBUTE_VALUE_GETTER(PropertyName) \
	FORCEINLINE float Get##PropertyName() const { return PropertyName.GetCurrentValue(); }

#define GAMEPLAYATTRIBUTE_VALUE_SETTER(PropertyName) \
	FORCEINLINE void Set##PropertyName(float NewVal) \
	{ \
		PropertyName.SetBaseValue(NewVal); \
		PropertyName.SetCurrentValue(NewVal); \
	}

#define GAMEPLAYATTRIBUTE_VALUE_INITTER(PropertyName) \
	FORCEINLINE void Init##PropertyName(float NewVal) \
	{ \
		PropertyName.SetBaseValue(NewVal); \
		PropertyName.SetCurrentValue(NewVal); \
	}

#define ATTRIBUTE_ACCESSORS(ClassName, PropertyName) \
	GAMEPLAYATTRIBUTE_PROPERTY_GETTER(ClassName, PropertyName) \
	GAMEPLAYATTRIBUTE_VALUE_GETTER(PropertyName) \
	GAMEPLAYATTRIBUTE_VALUE_SETTER(PropertyName) \
	GAMEPLAYATTRIBUTE_VALUE_INITTER(PropertyName)
