#pragma once

// Property tests shared by the JSON reader and writer.

#include "UObject/PropertyTypes.h"

namespace DlgPropertyKinds
{
	// False for function parameters, which are never members.
	inline bool TakesPart(const FProperty* Property)
	{
		return (Property->PropertyFlags & ~CPF_ParmFlags) != 0;
	}

	inline bool IsUnsigned(const FProperty* Property)
	{
		return Property->IsA<FByteProperty>() || Property->IsA<FUInt16Property>() || Property->IsA<FUInt32Property>() || Property->IsA<FUInt64Property>();
	}
}
