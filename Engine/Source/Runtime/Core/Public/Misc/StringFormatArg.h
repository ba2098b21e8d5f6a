/*
 * Wraps one format argument so that values of different types fit in one array or map. The
 * constructors convert implicitly, widen numbers to 64 bits and record in Type which member holds
 * the value.
 */
#pragma once

// FStringFormatArg: one argument of FString::Format, an integer, a double or a string.

#include <type_traits>

#include "Containers/Array.h"
#include "Containers/Map.h"
#include "Containers/String.h"
#include "CoreTypes.h"

struct FStringFormatArg
{
	enum EType { Int, UInt, Double, String, StringLiteral };

	EType Type;
	// Read only the member that Type names; for String the text is in StringValue instead.
	union
	{
		int64 IntValue;
		uint64 UIntValue;
		double DoubleValue;
		const TCHAR* StringLiteralValue;
	};
	// Kept outside the union so that the defaulted copies, moves and destructor can manage it.
	FString StringValue;

	FStringFormatArg(const int32 Value) : Type(Int), IntValue(Value) {}
	FStringFormatArg(const uint32 Value) : Type(UInt), UIntValue(Value) {}
	FStringFormatArg(const int64 Value) : Type(Int), IntValue(Value) {}
	FStringFormatArg(const uint64 Value) : Type(UInt), UIntValue(Value) {}
	FStringFormatArg(const float Value) : Type(Double), DoubleValue(Value) {}
	FStringFormatArg(const double Value) : Type(Double), DoubleValue(Value) {}
	// IntValue is zeroed so that copying the argument never reads an uninitialized union.
	FStringFormatArg(FString Value) : Type(String), IntValue(0), StringValue(MoveTemp(Value)) {}
	// Strings are copied, so an argument never outlives the text it came from.
	FStringFormatArg(const TCHAR* Value) : Type(String), IntValue(0), StringValue(Value) {}
	FStringFormatArg(const ANSICHAR* Value) : Type(String), IntValue(0), StringValue(Value) {}
	// Other integer types (long long, int16, bool...).
	template <typename T>
		requires std::is_integral_v<T>
	FStringFormatArg(const T Value)
	{
		// Signedness picks the member: an int16 of -5 becomes Int -5, while true becomes UInt 1.
		if constexpr (std::is_signed_v<T>) { Type = Int; IntValue = int64(Value); }
		else { Type = UInt; UIntValue = uint64(Value); }
	}

	FStringFormatArg(const FStringFormatArg&) = default;
	FStringFormatArg(FStringFormatArg&&) = default;
	FStringFormatArg& operator=(const FStringFormatArg&) = default;
	FStringFormatArg& operator=(FStringFormatArg&&) = default;
};

using FStringFormatOrderedArguments = TArray<FStringFormatArg>;

using FStringFormatNamedArguments = TMap<FString, FStringFormatArg>;
