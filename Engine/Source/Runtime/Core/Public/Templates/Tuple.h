/*
 * Stores a fixed list of values and gives access to them by compile-time index, with comparison,
 * hashing and structured bindings on top. The general form inherits one TTupleElement per index
 * through TTupleStorage, while the two-element specialisation holds Key and Value directly. Both
 * offer the same Get, get, Num and ApplyAfter, so the free operators and the std specialisations
 * at the end work on either form without knowing which they have.
 */
#pragma once

// TTuple: a fixed list of values of any types. The two-element form is TPair, whose members are Key and Value,
// the element type of TMap. Structured bindings work on every tuple.

#include <tuple>
#include <type_traits>
#include <utility>

#include "CoreTypes.h"
#include "Templates/TypeHash.h"
#include "Templates/TemplateUtility.h"

template <typename... Types>
struct TTuple;

namespace TuplePrivate
{
	// Index is part of the type so that repeated element types still give distinct base classes;
	// TTuple<int32, int32, int32> would otherwise inherit the same base three times.
	template <SIZE_T Index, typename T>
	struct TTupleElement
	{
		T Value;

		// Value-initialises, so numbers start at zero and pointers at null.
		TTupleElement() : Value() {}
		template <typename Arg>
		explicit TTupleElement(Arg&& InValue) : Value(Forward<Arg>(InValue)) {}
	};

	template <typename IndexSequence, typename... Types>
	struct TTupleStorage;

	template <SIZE_T... Indices, typename... Types>
	struct TTupleStorage<std::index_sequence<Indices...>, Types...> : TTupleElement<Indices, Types>...
	{
		TTupleStorage() = default;
		// The leading int is a dummy that keeps this constructor apart from the copy and move
		// constructors when there is one argument.
		template <typename... Args>
		explicit TTupleStorage(int, Args&&... InArgs) : TTupleElement<Indices, Types>(Forward<Args>(InArgs))... {}

		// The parentheses matter: under decltype(auto) they make the result a reference to the
		// element, where the bare member would come back as a copy.
		template <SIZE_T Index>
		decltype(auto) GetElement() { return (GetBase<Index>(*this).Value); }
		template <SIZE_T Index>
		decltype(auto) GetElement() const { return (GetBase<Index>(*this).Value); }

	private:
		// Callers name just the Index; T is deduced from the single base class that carries it.
		template <SIZE_T Index, typename T>
		static TTupleElement<Index, T>& GetBase(TTupleElement<Index, T>& E) { return E; }
		template <SIZE_T Index, typename T>
		static const TTupleElement<Index, T>& GetBase(const TTupleElement<Index, T>& E) { return E; }
	};

	template <typename T>
	struct TIsTuple : std::false_type {};
	template <typename... Types>
	struct TIsTuple<TTuple<Types...>> : std::true_type {};
}

// Any number of elements other than two.
template <typename... Types>
struct TTuple : private TuplePrivate::TTupleStorage<std::index_sequence_for<Types...>, Types...>
{
private:
	using Super = TuplePrivate::TTupleStorage<std::index_sequence_for<Types...>, Types...>;

public:
	TTuple() = default;
	// The argument count must match exactly. A lone argument that is itself a tuple is refused, so
	// copying or moving a one-element tuple reaches the copy and move constructors instead of this
	// template. With one element it is also explicit, so a plain value does not silently turn into
	// a tuple.
	template <typename... Args>
		requires(sizeof...(Args) == sizeof...(Types) && sizeof...(Types) > 0 &&
			!(sizeof...(Args) == 1 && (TuplePrivate::TIsTuple<std::decay_t<Args>>::value && ...)))
	explicit(sizeof...(Types) == 1) TTuple(Args&&... InArgs) : Super(0, Forward<Args>(InArgs)...) {}

	template <SIZE_T Index>
	decltype(auto) Get() & { return Super::template GetElement<Index>(); }
	template <SIZE_T Index>
	decltype(auto) Get() const& { return Super::template GetElement<Index>(); }
	template <SIZE_T Index>
	decltype(auto) Get() && { return MoveTemp(Super::template GetElement<Index>()); }

	// The lowercase names exist for structured bindings, which look for a member called get.
	template <SIZE_T Index>
	decltype(auto) get() & { return Get<Index>(); }
	template <SIZE_T Index>
	decltype(auto) get() const& { return Get<Index>(); }
	// Inside the function *this is an lvalue, so it has to be cast again to select the rvalue Get.
	template <SIZE_T Index>
	decltype(auto) get() && { return MoveTemp(*this).template Get<Index>(); }

	static constexpr int32 Num() { return int32(sizeof...(Types)); }

	// Calls Func with every element as an argument.
	template <typename FuncType, typename... ArgTypes>
	decltype(auto) ApplyAfter(FuncType&& Func, ArgTypes&&... Args) const
	{
		return ApplyImpl(std::index_sequence_for<Types...>(), Forward<FuncType>(Func), Forward<ArgTypes>(Args)...);
	}

private:
	template <SIZE_T... Indices, typename FuncType, typename... ArgTypes>
	decltype(auto) ApplyImpl(std::index_sequence<Indices...>, FuncType&& Func, ArgTypes&&... Args) const
	{
		// The extra arguments come first and the elements follow as const references: a tuple of
		// 1, 2, 3 applied with 9 calls Func(9, 1, 2, 3).
		return Func(Forward<ArgTypes>(Args)..., Get<Indices>()...);
	}
};

// The pair form: members are named Key and Value.
template <typename KeyType, typename ValueType>
struct TTuple<KeyType, ValueType>
{
	KeyType Key;
	ValueType Value;

	TTuple() : Key(), Value() {}
	template <typename KeyArg, typename ValueArg>
	TTuple(KeyArg&& InKey, ValueArg&& InValue) : Key(Forward<KeyArg>(InKey)), Value(Forward<ValueArg>(InValue)) {}
	// Converts between pairs of different types, such as a literal key to a string key. The
	// identical type is excluded and left to the copy constructor.
	template <typename OtherKey, typename OtherValue>
		requires(!std::is_same_v<TTuple<OtherKey, OtherValue>, TTuple> && std::is_constructible_v<KeyType, const OtherKey&> &&
			std::is_constructible_v<ValueType, const OtherValue&>)
	TTuple(const TTuple<OtherKey, OtherValue>& Other) : Key(Other.Key), Value(Other.Value) {}

	template <SIZE_T Index>
	decltype(auto) Get() &
	{
		static_assert(Index < 2, "TPair has two elements");
		if constexpr (Index == 0) { return (Key); } else { return (Value); }
	}
	template <SIZE_T Index>
	decltype(auto) Get() const&
	{
		static_assert(Index < 2, "TPair has two elements");
		if constexpr (Index == 0) { return (Key); } else { return (Value); }
	}
	template <SIZE_T Index>
	decltype(auto) Get() &&
	{
		static_assert(Index < 2, "TPair has two elements");
		if constexpr (Index == 0) { return MoveTemp(Key); } else { return MoveTemp(Value); }
	}

	template <SIZE_T Index>
	decltype(auto) get() & { return Get<Index>(); }
	template <SIZE_T Index>
	decltype(auto) get() const& { return Get<Index>(); }
	template <SIZE_T Index>
	decltype(auto) get() && { return MoveTemp(*this).template Get<Index>(); }

	static constexpr int32 Num() { return 2; }

	template <typename FuncType, typename... ArgTypes>
	decltype(auto) ApplyAfter(FuncType&& Func, ArgTypes&&... Args) const { return Func(Forward<ArgTypes>(Args)..., Key, Value); }
};

template <typename KeyType, typename ValueType>
using TPair = TTuple<KeyType, ValueType>;

// Decay makes the tuple own its values: references become copies and arrays become pointers, so a
// string literal is stored as a pointer to its characters.
template <typename... Types>
inline TTuple<std::decay_t<Types>...> MakeTuple(Types&&... Args)
{
	return TTuple<std::decay_t<Types>...>(Forward<Types>(Args)...);
}

namespace TuplePrivate
{
	template <typename... A, typename... B, SIZE_T... I>
	bool Equal(const TTuple<A...>& L, const TTuple<B...>& R, std::index_sequence<I...>)
	{
		// Stops at the first mismatch; two empty tuples are equal.
		return ((L.template Get<I>() == R.template Get<I>()) && ...);
	}
	template <SIZE_T I, SIZE_T N, typename LType, typename RType>
	bool Less(const LType& L, const RType& R)
	{
		if constexpr (I == N)
		{
			return false;
		}
		else
		{
			// Lexicographic order built on operator< alone. For (2, 1) and (2, 3) neither first
			// element is less, so the second pair decides, 1 < 3, and the result is true. Running
			// out of elements means equality, which must give false for a strict ordering.
			if (L.template Get<I>() < R.template Get<I>()) { return true; }
			if (R.template Get<I>() < L.template Get<I>()) { return false; }
			return Less<I + 1, N>(L, R);
		}
	}
	template <typename... Types, SIZE_T... I>
	uint32 Hash(const TTuple<Types...>& T, std::index_sequence<I...>)
	{
		// Elements are folded in from left to right, so their order affects the hash. Built-in
		// types have no namespace for ADL to search, so their GetTypeHash must be declared above
		// this point by TypeHash.h.
		uint32 Result = 0;
		((Result = HashCombine(Result, GetTypeHash(T.template Get<I>()))), ...);
		return Result;
	}
}

template <typename... A, typename... B>
	requires(sizeof...(A) == sizeof...(B))
inline bool operator==(const TTuple<A...>& L, const TTuple<B...>& R)
{
	return TuplePrivate::Equal(L, R, std::index_sequence_for<A...>());
}

template <typename... A, typename... B>
	requires(sizeof...(A) == sizeof...(B))
inline bool operator<(const TTuple<A...>& L, const TTuple<B...>& R)
{
	return TuplePrivate::Less<0, sizeof...(A)>(L, R);
}

template <typename... Types>
inline uint32 GetTypeHash(const TTuple<Types...>& Tuple)
{
	return TuplePrivate::Hash(Tuple, std::index_sequence_for<Types...>());
}

// Together with tuple_element below and the member get, this is what the language needs to unpack
// a tuple with auto [A, B].
template <typename... Types>
struct std::tuple_size<TTuple<Types...>> : std::integral_constant<std::size_t, sizeof...(Types)> {};

template <std::size_t Index, typename... Types>
struct std::tuple_element<Index, TTuple<Types...>>
{
	using type = std::tuple_element_t<Index, std::tuple<Types...>>;
};
