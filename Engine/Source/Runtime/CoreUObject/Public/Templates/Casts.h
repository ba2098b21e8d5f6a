#pragma once

// Cast, CastChecked and ExactCast between reflected classes (and to native interfaces).

#include "UObject/Class.h"

template <typename To, typename From>
FORCEINLINE To* Cast(From* Src)
{
	if (!Src) { return nullptr; }
	if constexpr (requires { To::UClassType::StaticClass(); } && !std::is_base_of_v<UObject, To>)
	{
		// A native interface: the address of its part of the object.
		return static_cast<To*>(const_cast<UObject*>(static_cast<const UObject*>(Src))->GetInterfaceAddress(To::UClassType::StaticClass()));
	}
	else
	{
		return Src->IsA(To::StaticClass()) ? static_cast<To*>(const_cast<std::remove_const_t<From>*>(Src)) : nullptr;
	}
}

template <typename To, typename From>
FORCEINLINE const To* Cast(const From* Src) { return Cast<To>(const_cast<From*>(Src)); }

template <typename To, typename From>
FORCEINLINE To* ExactCast(From* Src)
{
	return Src && Src->GetClass() == To::StaticClass() ? static_cast<To*>(Src) : nullptr;
}

template <typename To, typename From>
FORCEINLINE To* CastChecked(From* Src)
{
	To* Result = Cast<To>(Src);
	check(Src == nullptr || Result != nullptr);
	return Result;
}
