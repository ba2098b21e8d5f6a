/*
 * Supplies casts for moving and forwarding, small value helpers, ordering predicates and
 * compile-time building blocks for other Core templates. MoveTemp and Forward do no work at run
 * time: they only change how an expression binds, which lets Swap and Exchange move values instead
 * of copying them. TGuardValue holds run-time state and derives from FNoncopyable, so a guard
 * cannot be copied and restore its variable twice.
 */
#pragma once

// Small template helpers with the engine's names.

#include <type_traits>
#include <utility>

#include "CoreTypes.h"

template <typename T>
constexpr std::remove_reference_t<T>&& MoveTemp(T&& Obj) noexcept { return static_cast<std::remove_reference_t<T>&&>(Obj); }

template <typename T>
constexpr T CopyTemp(const T& Val) { return Val; }

// MoveTemp that also accepts const objects (which are then copied).
template <typename T>
constexpr std::remove_reference_t<T>&& MoveTempIfPossible(T&& Obj) noexcept { return static_cast<std::remove_reference_t<T>&&>(Obj); }

// For an lvalue argument T is deduced as a reference, so T&& collapses back to an lvalue
// reference; otherwise the result is an rvalue. The caller must name T explicitly.
template <typename T>
constexpr T&& Forward(std::remove_reference_t<T>& Obj) noexcept { return static_cast<T&&>(Obj); }
template <typename T>
constexpr T&& Forward(std::remove_reference_t<T>&& Obj) noexcept { return static_cast<T&&>(Obj); }

template <typename T>
inline void Swap(T& A, T& B) { T Tmp = MoveTemp(A); A = MoveTemp(B); B = MoveTemp(Tmp); }

template <typename T, typename U = T>
inline T Exchange(T& Obj, U&& NewValue) { T Old = MoveTemp(Obj); Obj = Forward<U>(NewValue); return Old; }

// Taking the array by reference keeps its extent. A string literal's terminator counts, so
// TEXT("ab") gives 3.
template <typename T, SIZE_T N>
constexpr int32 GetNum(const T (&)[N]) { return int32(N); }

// The engine's default ordering predicate.
template <typename T = void>
struct TLess
{
	constexpr bool operator()(const T& A, const T& B) const { return A < B; }
};
template <>
struct TLess<void>
{
	template <typename T, typename U>
	constexpr bool operator()(const T& A, const U& B) const { return A < B; }
};

template <typename T = void>
struct TGreater
{
	constexpr bool operator()(const T& A, const T& B) const { return B < A; }
};

class FNoncopyable
{
protected:
	FNoncopyable() = default;
	~FNoncopyable() = default;
private:
	FNoncopyable(const FNoncopyable&) = delete;
	FNoncopyable& operator=(const FNoncopyable&) = delete;
};

#define UE_NONCOPYABLE(T) T(const T&) = delete; T& operator=(const T&) = delete;

// The primary template has no Type, so naming it with a false predicate removes an overload
// instead of failing the build.
template <bool bPredicate, typename Result = void>
struct TEnableIf
{
};
template <typename Result>
struct TEnableIf<true, Result>
{
	using Type = Result;
};

template <typename T> struct TRemoveReference { using Type = std::remove_reference_t<T>; };
template <typename T> struct TRemovePointer { using Type = std::remove_pointer_t<T>; };
template <typename T> struct TDecay { using Type = std::decay_t<T>; };

// Sets a variable for a scope and restores the old value when the scope ends.
template <typename RefType, typename AssignedType = RefType>
struct TGuardValue : private FNoncopyable
{
	// OldValue is copied in the initialiser list, before the body overwrites the variable. The
	// variable must outlive the guard.
	TGuardValue(RefType& ReferenceValue, const AssignedType& NewValue) : RefValue(ReferenceValue), OldValue(ReferenceValue)
	{
		RefValue = NewValue;
	}
	~TGuardValue() { RefValue = OldValue; }
	const AssignedType& operator*() const { return OldValue; }

private:
	RefType& RefValue;
	AssignedType OldValue;
};

template <typename T>
constexpr const T& AsConst(T& Ref) { return Ref; }
