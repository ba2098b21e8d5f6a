/*
 * Lets a scoped enum serve as a bit set by casting to its underlying integer, working there and
 * casting back. The macro generates operators for one enum, while the function templates do their
 * own casts and so work without it.
 */
#pragma once

// Bitwise operators for an enum class used as a set of flags, and the helpers that test and change flags.

#include <type_traits>

// Expand at namespace scope, after the enum is declared, because these are non-member operators.
#define ENUM_CLASS_FLAGS(Enum) \
	inline constexpr Enum& operator|=(Enum& Lhs, Enum Rhs) { return Lhs = (Enum)((std::underlying_type_t<Enum>)Lhs | (std::underlying_type_t<Enum>)Rhs); } \
	inline constexpr Enum& operator&=(Enum& Lhs, Enum Rhs) { return Lhs = (Enum)((std::underlying_type_t<Enum>)Lhs & (std::underlying_type_t<Enum>)Rhs); } \
	inline constexpr Enum& operator^=(Enum& Lhs, Enum Rhs) { return Lhs = (Enum)((std::underlying_type_t<Enum>)Lhs ^ (std::underlying_type_t<Enum>)Rhs); } \
	inline constexpr Enum operator|(Enum Lhs, Enum Rhs) { return (Enum)((std::underlying_type_t<Enum>)Lhs | (std::underlying_type_t<Enum>)Rhs); } \
	inline constexpr Enum operator&(Enum Lhs, Enum Rhs) { return (Enum)((std::underlying_type_t<Enum>)Lhs & (std::underlying_type_t<Enum>)Rhs); } \
	inline constexpr Enum operator^(Enum Lhs, Enum Rhs) { return (Enum)((std::underlying_type_t<Enum>)Lhs ^ (std::underlying_type_t<Enum>)Rhs); } \
	inline constexpr bool operator!(Enum E) { return !(std::underlying_type_t<Enum>)E; } \
	inline constexpr Enum operator~(Enum E) { return (Enum) ~(std::underlying_type_t<Enum>)E; }

template <typename Enum>
constexpr bool EnumHasAllFlags(Enum Flags, Enum Contains)
{
	using U = std::underlying_type_t<Enum>;
	// Comparing with Contains demands every bit: 5 against 6 leaves 4, so false. A zero Contains
	// gives true.
	return (U(Flags) & U(Contains)) == U(Contains);
}

template <typename Enum>
constexpr bool EnumHasAnyFlags(Enum Flags, Enum Contains)
{
	using U = std::underlying_type_t<Enum>;
	// One shared bit is enough: 5 against 6 leaves 4, so true. A zero Contains gives false.
	return (U(Flags) & U(Contains)) != 0;
}

template <typename Enum>
constexpr void EnumAddFlags(Enum& Flags, Enum FlagsToAdd)
{
	using U = std::underlying_type_t<Enum>;
	Flags = Enum(U(Flags) | U(FlagsToAdd));
}

template <typename Enum>
constexpr void EnumRemoveFlags(Enum& Flags, Enum FlagsToRemove)
{
	using U = std::underlying_type_t<Enum>;
	// Clears rather than toggles, so absent bits stay absent: 5 without 6 is 1.
	Flags = Enum(U(Flags) & ~U(FlagsToRemove));
}
