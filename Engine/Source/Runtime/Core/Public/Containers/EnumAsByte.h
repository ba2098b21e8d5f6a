/*
 * Narrows an enum value to uint8 on the way in and casts it back on the way out, so enumerators
 * must lie in 0 to 255: 256 would be stored as 0.
 */
#pragma once

// TEnumAsByte: stores an old-style enum in one byte, converting to and from the enum type.

#include <type_traits>

#include "CoreTypes.h"
#include "Templates/TypeHash.h"

template <typename TEnum>
class TEnumAsByte
{
public:
	using EnumType = TEnum;

	TEnumAsByte() = default;
	TEnumAsByte(TEnum InValue) : Value(static_cast<uint8>(InValue)) {}
	// Explicit, so a plain integer does not turn into the enum unnoticed; the bits above the low
	// eight are dropped.
	explicit TEnumAsByte(int32 InValue) : Value(static_cast<uint8>(InValue)) {}
	explicit TEnumAsByte(uint8 InValue) : Value(InValue) {}

	TEnumAsByte& operator=(TEnum InValue)
	{
		Value = static_cast<uint8>(InValue);
		return *this;
	}

	bool operator==(TEnum InValue) const { return static_cast<TEnum>(Value) == InValue; }
	bool operator==(TEnumAsByte InValue) const { return Value == InValue.Value; }

	operator TEnum() const { return static_cast<TEnum>(Value); }
	TEnum GetValue() const { return static_cast<TEnum>(Value); }
	uint8 GetIntValue() const { return Value; }

private:
	uint8 Value = 0;
};

// Hashes the stored byte, the same byte that == compares, so equal wrappers hash alike.
template <typename T>
inline uint32 GetTypeHash(const TEnumAsByte<T>& Enum)
{
	return GetTypeHash(Enum.GetIntValue());
}

template <typename T> struct TIsTEnumAsByte { static constexpr bool Value = false; };
template <typename T> struct TIsTEnumAsByte<TEnumAsByte<T>> { static constexpr bool Value = true; };
