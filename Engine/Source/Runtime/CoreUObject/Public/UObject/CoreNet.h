#pragma once

// The fields a class replicates, as its GetLifetimeReplicatedProps lists them. This build has no network
// driver: the list states what would travel to clients and can be read back, nothing sends it.

#include "Containers/Array.h"
#include "CoreTypes.h"
#include "UObject/NameTypes.h"

class FProperty;
class UClass;

enum ELifetimeCondition
{
	COND_None = 0
};

class COREUOBJECT_API FLifetimeProperty
{
public:
	FLifetimeProperty() = default;
	explicit FLifetimeProperty(const FProperty* InProperty, ELifetimeCondition InCondition = COND_None)
		: Property(InProperty), Condition(InCondition) {}

	bool operator==(const FLifetimeProperty& Other) const { return Property == Other.Property && Condition == Other.Condition; }

	const FProperty* Property = nullptr;
	ELifetimeCondition Condition = COND_None;
};

// The replicated property PropName of PropClass, which CallingClass must be or derive from.
COREUOBJECT_API const FProperty* GetReplicatedProperty(const UClass* CallingClass, const UClass* PropClass, const FName& PropName);

COREUOBJECT_API void RegisterReplicatedLifetimeProperty(const FProperty* ReplicatedProperty, TArray<FLifetimeProperty>& OutLifetimeProps,
	ELifetimeCondition Condition = COND_None);
