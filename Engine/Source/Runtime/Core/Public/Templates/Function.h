/*
 * Stores a callable in a fixed-size object by splitting it into raw bytes, a table of operations
 * for the concrete type and an invoker function pointer. Binding picks the table and invoker while
 * the type is still known; later copies, moves, destruction and calls go through those pointers.
 * The two owning wrappers share one storage class and differ in a compile-time copyable flag,
 * while the reference wrapper keeps just an object address and an invoker. A null operations
 * pointer means empty, and calling an empty owning wrapper trips a check.
 */
#pragma once

// Type-erased callables: TFunction (owning, copyable), TUniqueFunction (owning, move-only) and TFunctionRef
// (non-owning, for parameters; the callable must outlive it). Small callables are stored inline.

#include <functional>
#include <new>
#include <type_traits>

#include "CoreTypes.h"
#include "Misc/AssertionMacros.h"
#include "Templates/TemplateUtility.h"

template <typename FuncType> class TFunction;
template <typename FuncType> class TUniqueFunction;
template <typename FuncType> class TFunctionRef;

namespace FunctionPrivate
{
	template <typename T> struct TIsFunctionWrapper : std::false_type {};
	template <typename F> struct TIsFunctionWrapper<TFunction<F>> : std::true_type {};
	template <typename F> struct TIsFunctionWrapper<TUniqueFunction<F>> : std::true_type {};
	template <typename F> struct TIsFunctionWrapper<TFunctionRef<F>> : std::true_type {};

	// Lets a null function or member pointer produce an empty wrapper instead of a bound one that
	// fails when called. Other types, such as lambdas, count as non-null.
	template <typename T>
	bool IsNullCallable(const T& Callable)
	{
		if constexpr (std::is_pointer_v<T> || std::is_member_pointer_v<T>) { return Callable == nullptr; }
		else { return false; }
	}

	// Calls Callable, dropping its result when Ret is void (a void function may wrap one that returns a value).
	template <typename Ret, typename F, typename... ArgTypes>
	Ret InvokeAs(F& Callable, ArgTypes&&... Args)
	{
		if constexpr (std::is_void_v<Ret>) { std::invoke(Callable, Forward<ArgTypes>(Args)...); }
		else { return std::invoke(Callable, Forward<ArgTypes>(Args)...); }
	}

	constexpr SIZE_T InlineSize = 32;
	constexpr SIZE_T InlineAlign = alignof(std::max_align_t);

	// The nothrow move requirement lets the noexcept moves of the storage relocate inline objects.
	// A 32-byte lambda with ordinary alignment and a nothrow move stays inline; a 40-byte one goes
	// to the heap and the buffer holds its pointer.
	template <typename F>
	constexpr bool bFitsInline = sizeof(F) <= InlineSize && alignof(F) <= InlineAlign && std::is_nothrow_move_constructible_v<F>;

	// Works on the raw buffer, so the owner need not know whether the callable sits inline or on
	// the heap.
	struct FOps
	{
		void* (*GetObject)(void* Storage);
		void (*Destroy)(void* Storage);
		void (*Move)(void* From, void* To); // leaves From empty (destroyed)
		void (*Copy)(const void* From, void* To); // null for move-only callables
	};

	template <typename F, bool bCopyable>
	struct TOpsFor
	{
		static void* GetObject(void* Storage)
		{
			if constexpr (bFitsInline<F>) { return Storage; }
			else { return *static_cast<F**>(Storage); }
		}
		static void Destroy(void* Storage)
		{
			if constexpr (bFitsInline<F>) { static_cast<F*>(Storage)->~F(); }
			else { delete *static_cast<F**>(Storage); }
		}
		// A heap callable moves by handing over its pointer, so it keeps its address and its move
		// constructor does not run. The old pointer stays in From, so the caller must clear its
		// Ops to avoid a second delete.
		static void Move(void* From, void* To)
		{
			if constexpr (bFitsInline<F>)
			{
				::new (To) F(MoveTemp(*static_cast<F*>(From)));
				static_cast<F*>(From)->~F();
			}
			else
			{
				*static_cast<F**>(To) = *static_cast<F**>(From);
			}
		}
		static void Copy(const void* From, void* To)
		{
			// Discarded for move-only callables, whose missing copy constructor would otherwise
			// fail to compile here.
			if constexpr (bCopyable)
			{
				if constexpr (bFitsInline<F>) { ::new (To) F(*static_cast<const F*>(From)); }
				else { *static_cast<F**>(To) = new F(**static_cast<F* const*>(From)); }
			}
		}
		static constexpr FOps Ops = {&GetObject, &Destroy, &Move, bCopyable ? &Copy : nullptr};
	};

	// The owning storage shared by TFunction and TUniqueFunction.
	template <bool bCopyable, typename Ret, typename... Params>
	class TFunctionStorage
	{
	public:
		TFunctionStorage() = default;
		TFunctionStorage(const TFunctionStorage& Other)
			requires(bCopyable)
		{
			if (Other.Ops)
			{
				Other.Ops->Copy(Other.Storage, Storage);
				Ops = Other.Ops;
				Invoker = Other.Invoker;
			}
		}
		TFunctionStorage(TFunctionStorage&& Other) noexcept { TakeFrom(Other); }
		~TFunctionStorage() { Reset(); }

		TFunctionStorage& operator=(const TFunctionStorage& Other)
			requires(bCopyable)
		{
			if (this != &Other)
			{
				// Copying first keeps the current callable in place if the copy throws.
				TFunctionStorage Copy(Other);
				Reset();
				TakeFrom(Copy);
			}
			return *this;
		}
		TFunctionStorage& operator=(TFunctionStorage&& Other) noexcept
		{
			if (this != &Other)
			{
				Reset();
				TakeFrom(Other);
			}
			return *this;
		}

		// Expects empty storage, because it overwrites the buffer without destroying what was
		// there. A null callable leaves the storage unset.
		template <typename F>
		void Bind(F&& Callable)
		{
			using DecayedF = std::decay_t<F>;
			if (IsNullCallable(Callable)) { return; }
			if constexpr (bFitsInline<DecayedF>) { ::new (static_cast<void*>(Storage)) DecayedF(Forward<F>(Callable)); }
			else { *reinterpret_cast<DecayedF**>(Storage) = new DecayedF(Forward<F>(Callable)); }
			// Set after construction: if the callable's constructor throws, Ops is still null and
			// the destructor does not destroy an object that never existed.
			Ops = &TOpsFor<DecayedF, bCopyable>::Ops;
			Invoker = [](void* Object, Params&&... Args) -> Ret {
				return FunctionPrivate::InvokeAs<Ret>(*static_cast<DecayedF*>(Object), Forward<Params>(Args)...);
			};
		}

		void Reset()
		{
			if (Ops)
			{
				// Emptied before the destructor runs, so a callable whose destruction reaches this
				// storage again finds it unset and is not destroyed twice.
				const FOps* OldOps = Ops;
				Ops = nullptr;
				Invoker = nullptr;
				OldOps->Destroy(Storage);
			}
		}
		bool IsSet() const { return Ops != nullptr; }

		Ret Call(Params... Args) const
		{
			check(Ops); // calling an unbound function
			// The const_cast lets a const wrapper run a callable that changes its own state, such
			// as a mutable lambda.
			return Invoker(Ops->GetObject(const_cast<unsigned char*>(Storage)), Forward<Params>(Args)...);
		}

	private:
		// Needs this storage to be empty already, which is why move assignment calls Reset first.
		// Other ends up unset.
		void TakeFrom(TFunctionStorage& Other)
		{
			if (Other.Ops)
			{
				Other.Ops->Move(Other.Storage, Storage);
				Ops = Other.Ops;
				Invoker = Other.Invoker;
				Other.Ops = nullptr;
				Other.Invoker = nullptr;
			}
		}

		// Left uninitialised; its bytes mean something only while Ops is set.
		alignas(InlineAlign) unsigned char Storage[InlineSize];
		const FOps* Ops = nullptr;
		Ret (*Invoker)(void*, Params&&...) = nullptr;
	};
}

template <typename Ret, typename... Params>
class TFunction<Ret(Params...)>
{
public:
	TFunction() = default;
	TFunction(std::nullptr_t) {}
	// The same-type test comes first, so copying a TFunction uses its copy constructor and the
	// later traits are not evaluated for it.
	template <typename F>
		requires(!std::is_same_v<std::decay_t<F>, TFunction> && !std::is_same_v<std::decay_t<F>, std::nullptr_t> &&
			std::is_invocable_r_v<Ret, std::decay_t<F>&, Params...> && std::is_copy_constructible_v<std::decay_t<F>>)
	TFunction(F&& Callable)
	{
		Storage.Bind(Forward<F>(Callable));
	}

	TFunction& operator=(std::nullptr_t) { Storage.Reset(); return *this; }

	Ret operator()(Params... Args) const { return Storage.Call(Forward<Params>(Args)...); }
	explicit operator bool() const { return Storage.IsSet(); }
	bool IsSet() const { return Storage.IsSet(); }
	void Reset() { Storage.Reset(); }
	void CheckCallable() const { check(Storage.IsSet()); }

private:
	FunctionPrivate::TFunctionStorage<true, Ret, Params...> Storage;
};

template <typename Ret, typename... Params>
class TUniqueFunction<Ret(Params...)>
{
public:
	TUniqueFunction() = default;
	TUniqueFunction(std::nullptr_t) {}
	// Copy construction is not required here, so a lambda that captured a move-only value can be
	// bound.
	template <typename F>
		requires(!std::is_same_v<std::decay_t<F>, TUniqueFunction> && !std::is_same_v<std::decay_t<F>, std::nullptr_t> &&
			std::is_invocable_r_v<Ret, std::decay_t<F>&, Params...>)
	TUniqueFunction(F&& Callable)
	{
		Storage.Bind(Forward<F>(Callable));
	}
	TUniqueFunction(TUniqueFunction&&) = default;
	TUniqueFunction& operator=(TUniqueFunction&&) = default;
	TUniqueFunction(const TUniqueFunction&) = delete;
	TUniqueFunction& operator=(const TUniqueFunction&) = delete;

	TUniqueFunction& operator=(std::nullptr_t) { Storage.Reset(); return *this; }

	Ret operator()(Params... Args) const { return Storage.Call(Forward<Params>(Args)...); }
	explicit operator bool() const { return Storage.IsSet(); }
	bool IsSet() const { return Storage.IsSet(); }
	void Reset() { Storage.Reset(); }
	void CheckCallable() const { check(Storage.IsSet()); }

private:
	FunctionPrivate::TFunctionStorage<false, Ret, Params...> Storage;
};

template <typename Ret, typename... Params>
class TFunctionRef<Ret(Params...)>
{
public:
	// The callable must stay alive as long as this reference is used.
	template <typename F>
		requires(!std::is_same_v<std::decay_t<F>, TFunctionRef> && !std::is_function_v<std::remove_reference_t<F>> &&
			std::is_invocable_r_v<Ret, std::remove_reference_t<F>&, Params...>)
	TFunctionRef(F&& Callable)
		: Object(const_cast<void*>(static_cast<const void*>(std::addressof(Callable))))
		, Invoker([](void* Obj, Params&&... Args) -> Ret {
			// The cast restores the const that Object dropped, so a const callable is still called
			// as const.
			return FunctionPrivate::InvokeAs<Ret>(*static_cast<std::remove_reference_t<F>*>(Obj), Forward<Params>(Args)...);
		})
	{
	}
	TFunctionRef(const TFunctionRef&) = default;
	TFunctionRef& operator=(const TFunctionRef&) = delete;

	Ret operator()(Params... Args) const { return Invoker(Object, Forward<Params>(Args)...); }

private:
	void* Object;
	Ret (*Invoker)(void*, Params&&...);
};
