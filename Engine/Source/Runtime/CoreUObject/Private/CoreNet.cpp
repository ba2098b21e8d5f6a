#include "UObject/CoreNet.h"

#include "Misc/AssertionMacros.h"
#include "UObject/Class.h"
#include "UObject/PropertyTypes.h"

const FProperty* GetReplicatedProperty(const UClass* CallingClass, const UClass* PropClass, const FName& PropName)
{
	// Listing a field that is not marked for replication, or one of another class, is a coding error.
	check(CallingClass && PropClass && CallingClass->IsChildOf(PropClass));
	const FProperty* Property = PropClass->FindPropertyByName(PropName);
	check(Property && Property->HasAnyPropertyFlags(CPF_Net));
	return Property;
}

void RegisterReplicatedLifetimeProperty(const FProperty* ReplicatedProperty, TArray<FLifetimeProperty>& OutLifetimeProps, ELifetimeCondition Condition)
{
	check(ReplicatedProperty);
	OutLifetimeProps.Add(FLifetimeProperty(ReplicatedProperty, Condition));
}
