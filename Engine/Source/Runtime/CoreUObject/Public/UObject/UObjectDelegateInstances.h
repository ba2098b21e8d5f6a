/*
 * Implements the delegate instances that target an object's member function, a reflected function
 * found by name, or a functor tied to an object's lifetime. Each takes the call's arguments,
 * appends the payload values stored at binding time and invokes its target. Callers ask
 * IsSafeToExecute before Execute, since the weakly held object may have gone since binding. The
 * by-name variant goes through CallByName, which describes the arguments as arrays of addresses,
 * sizes and copy-back marks.
 */
#pragma once

// The object-bound delegate bindings that Core's delegates construct (BindUObject, BindUFunction,
// BindWeakLambda). Each holds its object weakly: once the object is gone the binding is no longer bound.

#include <type_traits>

#include "CoreTypes.h"
#include "Delegates/Delegate.h"
#include "UObject/NameTypes.h"
#include "UObject/WeakObjectPtr.h"

class UObject;

namespace UObjectDelegatePrivate
{
	// Calls Object's reflected function FunctionName through ProcessEvent: each argument (by address and
	// size, in parameter order) is copied into the parameter block, those marked bCopyBack are copied back,
	// and the result is copied to ReturnAddress. A missing function or one whose parameters do not match
	// in number and size is logged and not called; returns whether it was called.
	COREUOBJECT_API bool CallFunctionByName(UObject* Object, FName FunctionName, void* const* ArgAddresses, const SIZE_T* ArgSizes,
		const bool* bCopyBack, int32 NumArgs, void* ReturnAddress, SIZE_T ReturnSize);

	template <typename Ret, typename... ArgTypes>
	Ret CallByName(UObject* Object, FName FunctionName, ArgTypes&&... Args)
	{
		constexpr int32 NumArgs = int32(sizeof...(ArgTypes));
		// The extra element keeps the arrays legal when there are no arguments, as C++ has no
		// zero-length arrays; NumArgs still excludes it.
		void* Addresses[NumArgs + 1] = {const_cast<void*>(static_cast<const void*>(&Args))..., nullptr};
		const SIZE_T Sizes[NumArgs + 1] = {sizeof(std::decay_t<ArgTypes>)..., 0};
		// Only non-const lvalue references are copied back. For parameters (int32, FString&) and
		// one payload value the marks are false, true, false, then the closing false; payload
		// values arrive as const references, so the stored copies are not overwritten.
		const bool CopyBack[NumArgs + 1] = {(std::is_lvalue_reference_v<ArgTypes> && !std::is_const_v<std::remove_reference_t<ArgTypes>>)..., false};
		if constexpr (std::is_void_v<Ret>)
		{
			CallFunctionByName(Object, FunctionName, Addresses, Sizes, CopyBack, NumArgs, nullptr, 0);
		}
		else
		{
			// Value-initialised because the call may not happen: the caller then gets a default
			// such as 0 or null. Ret must therefore be default-constructible.
			std::remove_cvref_t<Ret> Result{};
			CallFunctionByName(Object, FunctionName, Addresses, Sizes, CopyBack, NumArgs, &Result, sizeof(Result));
			return Result;
		}
	}
}

template <bool bConst, class UserClass, typename Ret, typename... Params, typename... VarTypes>
class TBaseUObjectMethodDelegateInstance<bConst, UserClass, Ret(Params...), VarTypes...> final
	: public TCommonDelegateInstanceState<Ret(Params...), VarTypes...>
{
	using Super = TCommonDelegateInstanceState<Ret(Params...), VarTypes...>;
	using ObjectType = std::remove_const_t<UserClass>;

public:
	using MethodPtrType = typename TMemFunPtrType<bConst, UserClass, Ret(Params..., VarTypes...)>::Type;

	template <typename... ArgTypes>
	TBaseUObjectMethodDelegateInstance(UserClass* InObject, MethodPtrType InMethod, ArgTypes&&... Vars)
		: Super(Forward<ArgTypes>(Vars)...), Object(const_cast<ObjectType*>(InObject)), Method(InMethod)
	{
		// A null object or method is caught at binding time, where the mistake is made, rather
		// than at a later Execute.
		check(InObject && InMethod);
	}

	Ret Execute(Params... Args) const override
	{
		ObjectType* Target = Object.Get();
		// Execute has no fallback result for a dead object, so IsSafeToExecute must have been true
		// just before.
		check(Target);
		// Call arguments come first and payload after them, matching the Params..., VarTypes...
		// order in MethodPtrType. Payload values are passed as const lvalues so they remain for
		// the next call.
		return this->Payload.Apply([&](const auto&... Vars) -> Ret { return (Target->*Method)(Forward<Params>(Args)..., Vars...); });
	}
	IBaseDelegateInstance<Ret(Params...)>* Clone() const override { return new TBaseUObjectMethodDelegateInstance(*this); }
	UObject* GetUObject() const override { return Object.Get(); }
	// Get(true) lets a binding be found by its object even when plain Get() no longer returns it;
	// the pointer is only compared.
	bool HasSameObject(const void* UserObject) const override { return UserObject && static_cast<const void*>(Object.Get(true)) == UserObject; }
	bool IsSafeToExecute() const override { return Object.IsValid(); }

private:
	TWeakObjectPtr<ObjectType> Object;
	MethodPtrType Method;
};

// Calls a reflected function by name, looked up at each call (so a script class's override is found).
template <class UserClass, typename Ret, typename... Params, typename... VarTypes>
class TBaseUFunctionDelegateInstance<UserClass, Ret(Params...), VarTypes...> final
	: public TCommonDelegateInstanceState<Ret(Params...), VarTypes...>
{
	using Super = TCommonDelegateInstanceState<Ret(Params...), VarTypes...>;
	using ObjectType = std::remove_const_t<UserClass>;

public:
	// Only the name is stored, so a missing or mismatched function is not noticed until Execute,
	// where it is logged and a default result is returned.
	template <typename... ArgTypes>
	TBaseUFunctionDelegateInstance(UserClass* InObject, const FName& InFunctionName, ArgTypes&&... Vars)
		: Super(Forward<ArgTypes>(Vars)...), Object(const_cast<ObjectType*>(InObject)), FunctionName(InFunctionName)
	{
	}

	Ret Execute(Params... Args) const override
	{
		UObject* Target = Object.Get();
		return this->Payload.Apply([&](const auto&... Vars) -> Ret {
			return UObjectDelegatePrivate::CallByName<Ret>(Target, FunctionName, Forward<Params>(Args)..., Vars...);
		});
	}
	IBaseDelegateInstance<Ret(Params...)>* Clone() const override { return new TBaseUFunctionDelegateInstance(*this); }
	UObject* GetUObject() const override { return Object.Get(); }
	bool HasSameObject(const void* UserObject) const override { return UserObject && static_cast<const void*>(Object.Get(true)) == UserObject; }
	bool IsSafeToExecute() const override { return Object.IsValid(); }

private:
	TWeakObjectPtr<ObjectType> Object;
	FName FunctionName;
};

// The object serves only as a lifetime guard: it is not passed to the functor, which must capture
// whatever it needs.
template <class UserClass, typename Ret, typename... Params, typename FunctorType, typename... VarTypes>
class TWeakBaseFunctorDelegateInstance<UserClass, Ret(Params...), FunctorType, VarTypes...> final
	: public TCommonDelegateInstanceState<Ret(Params...), VarTypes...>
{
	using Super = TCommonDelegateInstanceState<Ret(Params...), VarTypes...>;
	using ObjectType = std::remove_const_t<UserClass>;

public:
	template <typename InFunctorType, typename... ArgTypes>
	TWeakBaseFunctorDelegateInstance(UserClass* InContextObject, InFunctorType&& InFunctor, ArgTypes&&... Vars)
		: Super(Forward<ArgTypes>(Vars)...), ContextObject(const_cast<ObjectType*>(InContextObject)), Functor(Forward<InFunctorType>(InFunctor))
	{
	}

	// Does not test ContextObject itself. A functor that captured the object's raw pointer depends
	// on the caller checking IsSafeToExecute first.
	Ret Execute(Params... Args) const override
	{
		return this->Payload.Apply([&](const auto&... Vars) -> Ret {
			// The void branch discards the functor's result, so a lambda that returns a value can
			// still be bound to a void delegate.
			if constexpr (std::is_void_v<Ret>) { Functor(Forward<Params>(Args)..., Vars...); }
			else { return Functor(Forward<Params>(Args)..., Vars...); }
		});
	}
	IBaseDelegateInstance<Ret(Params...)>* Clone() const override { return new TWeakBaseFunctorDelegateInstance(*this); }
	UObject* GetUObject() const override { return ContextObject.Get(); }
	bool HasSameObject(const void* UserObject) const override { return UserObject && static_cast<const void*>(ContextObject.Get(true)) == UserObject; }
	bool IsSafeToExecute() const override { return ContextObject.IsValid(); }

private:
	TWeakObjectPtr<ObjectType> ContextObject;
	// Mutable so that the const Execute can run a functor that changes its own captures. Such
	// changes persist between calls, and Clone copies them as they stand, after which the two
	// copies diverge.
	mutable FunctorType Functor;
};
