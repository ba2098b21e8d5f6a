/*
 * Answers yes-or-no questions about types through a static Value constant, and picks parameter
 * types through TCallTraits. Everything is resolved at compile time and nothing here holds state.
 */
#pragma once

// Compile-time type traits under the engine's names, each a thin layer over the standard ones.

#include <type_traits>

#include "CoreTypes.h"
#include "Templates/TemplateUtility.h"

template <typename T> struct TIsPODType { static constexpr bool Value = std::is_trivial_v<T> && std::is_standard_layout_v<T>; };
template <typename T> struct TIsEnum { static constexpr bool Value = std::is_enum_v<T>; };
template <typename T> struct TIsArithmetic { static constexpr bool Value = std::is_arithmetic_v<T>; };
template <typename T> struct TIsIntegral { static constexpr bool Value = std::is_integral_v<T>; };
template <typename T> struct TIsFloatingPoint { static constexpr bool Value = std::is_floating_point_v<T>; };
template <typename T> struct TIsPointer { static constexpr bool Value = std::is_pointer_v<T>; };
template <typename T> struct TIsFundamentalType { static constexpr bool Value = std::is_fundamental_v<T>; };
// True for function types themselves, not for function pointers, lambdas or other callable
// objects.
template <typename T> struct TIsFunction { static constexpr bool Value = std::is_function_v<T>; };
template <typename T> struct TIsTriviallyDestructible { static constexpr bool Value = std::is_trivially_destructible_v<T>; };
template <typename T> struct TIsTriviallyCopyConstructible { static constexpr bool Value = std::is_trivially_copy_constructible_v<T>; };
// Lists the kinds of type whose value-initialised form is zero, false or null. Classes give false,
// even trivial ones.
template <typename T> struct TIsZeroConstructType { static constexpr bool Value = std::is_enum_v<T> || std::is_arithmetic_v<T> || std::is_pointer_v<T>; };
template <typename A, typename B> struct TIsSame { static constexpr bool Value = std::is_same_v<A, B>; };

template <typename DerivedType, typename BaseType>
struct TIsDerivedFrom
{
	// std::is_base_of already accepts a class as its own base; the is_same test extends that to
	// non-class types, so int32 counts as derived from int32.
	static constexpr bool IsDerived = std::is_base_of_v<BaseType, DerivedType> || std::is_same_v<DerivedType, BaseType>;
	static constexpr bool Value = IsDerived;
};

// How to pass a T as a parameter: by value when small and trivial, else by const reference.
template <typename T>
struct TCallTraits
{
	using ParamType = std::conditional_t<(std::is_arithmetic_v<T> || std::is_pointer_v<T> || std::is_enum_v<T>), const T, const T&>;
	using ConstReference = const T&;
	using Reference = T&;
	using ValueType = T;
};
