#pragma once

// FVXReflectionHelper: reads, sets and modifies an object's reflected field by name (own or inherited,
// name compared without case), for the dialogue's class-variable conditions, events and text arguments.
// Only the exact property class asked for matches; a miss gives the value type's default (0, 0.0,
// false, None, empty text) or changes nothing, silently.

#include <type_traits>

#include "CoreTypes.h"
#include "UObject/Class.h"
#include "UObject/Field.h"
#include "UObject/NameTypes.h"
#include "UObject/Object.h"
#include "UObject/PropertyTypes.h"

class FVXReflectionHelper
{
public:
	template <typename PropertyType, typename VariableType>
	static VariableType GetVariable(const UObject* Object, FName VariableName)
	{
		if (const PropertyType* Property = FindProperty<PropertyType>(Object, VariableName))
		{
			return Property->GetPropertyValue_InContainer(Object);
		}
		return VariableType{};
	}

	// A bool goes through the property's masks, so a bit-field changes only its own bit.
	template <typename PropertyType, typename VariableType>
	static void SetVariable(UObject* Object, FName VariableName, VariableType NewValue)
	{
		if (const PropertyType* Property = FindProperty<PropertyType>(Object, VariableName))
		{
			Property->SetPropertyValue_InContainer(Object, NewValue);
		}
	}

	// With bDelta the field becomes old value + Value (integers wrap as 32-bit two's complement),
	// otherwise Value.
	template <typename PropertyType, typename VariableType>
	static void ModifyVariable(UObject* Object, FName VariableName, VariableType Value, bool bDelta)
	{
		static_assert(std::is_same_v<VariableType, int32> || std::is_same_v<VariableType, float>, "only integer and float fields can be modified");
		const PropertyType* Property = FindProperty<PropertyType>(Object, VariableName);
		if (!Property)
		{
			return;
		}
		VariableType NewValue = Value;
		if (bDelta)
		{
			const VariableType OldValue = Property->GetPropertyValue_InContainer(Object);
			if constexpr (std::is_same_v<VariableType, int32>)
			{
				NewValue = static_cast<int32>(static_cast<uint32>(OldValue) + static_cast<uint32>(Value));
			}
			else
			{
				NewValue = OldValue + Value;
			}
		}
		Property->SetPropertyValue_InContainer(Object, NewValue);
	}

private:
	template <typename PropertyType>
	static const PropertyType* FindProperty(const UObject* Object, FName VariableName)
	{
		if (!IsValid(Object))
		{
			return nullptr;
		}
		for (const FProperty* Property = Object->GetClass()->PropertyLink; Property; Property = Property->PropertyLinkNext)
		{
			const PropertyType* Typed = CastField<PropertyType>(Property);
			if (Typed && Typed->GetFName() == VariableName)
			{
				return Typed;
			}
		}
		return nullptr;
	}
};
