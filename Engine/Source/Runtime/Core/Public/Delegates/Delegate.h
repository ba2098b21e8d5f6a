/*
 * Stores callables behind one virtual interface, so that a caller needs to know just a signature.
 * The Bind* methods build an instance object suited to the target, and TDelegate owns it through a
 * single pointer, cloning it on copy and deleting it on rebind. TMulticastDelegate takes instances
 * over from TDelegates into a list. A call runs from Broadcast or Execute through the instance's
 * own Execute to the target. While a broadcast runs, removed instances are parked instead of
 * deleted, and the outermost broadcast clears them at its end.
 */
#pragma once

// Delegates: TDelegate<Ret(Params...)> holds at most one binding; TMulticastDelegate<void(Params...)> holds any
// number and calls them in the order they were added. Bindings may carry payload values, passed after the
// call's own arguments (BindRaw(Obj, &FMyClass::Func, 5)). The DECLARE_* macros are in DelegateCombinations.h.
//
// CoreUObject adds the object-bound kinds by defining the class templates declared below
// (TBaseUObjectMethodDelegateInstance, TBaseUFunctionDelegateInstance, TWeakBaseFunctorDelegateInstance);
// BindUObject, BindUFunction and BindWeakLambda here construct them, so they compile once those are defined.

#include <algorithm>
#include <type_traits>
#include <utility>

#include "Containers/Array.h"
#include "CoreTypes.h"
#include "Delegates/IDelegateInstance.h"
#include "Misc/AssertionMacros.h"
#include "Templates/SharedPointer.h"
#include "Templates/Tuple.h"
#include "Templates/TemplateUtility.h"

// BindUFunction takes it by const reference only, so a forward declaration is enough.
class FName;

// The member function pointer type of UserClass for a signature, const or not.
template <bool bConst, typename UserClass, typename FuncType>
struct TMemFunPtrType;
// UserClass is const when the object pointer is. That const is stripped here, and bConst alone
// decides whether the method is const.
template <typename UserClass, typename Ret, typename... Args>
struct TMemFunPtrType<false, UserClass, Ret(Args...)>
{
	using Type = Ret (std::remove_const_t<UserClass>::*)(Args...);
};
// With UserClass = const FFoo and void(int32) this gives void (FFoo::*)(int32) const, which can be
// called through a const FFoo*.
template <typename UserClass, typename Ret, typename... Args>
struct TMemFunPtrType<true, UserClass, Ret(Args...)>
{
	using Type = Ret (std::remove_const_t<UserClass>::*)(Args...) const;
};

// Defined by CoreUObject. Constructors:
//   TBaseUObjectMethodDelegateInstance(UserClass* Object, TMemFunPtrType<bConst, UserClass, Ret(Params..., VarTypes...)>::Type Func, VarTypes... Vars)
//   TBaseUFunctionDelegateInstance(UserClass* Object, const FName& FunctionName, VarTypes... Vars)
//   TWeakBaseFunctorDelegateInstance(UserClass* ContextObject, FunctorType&& Functor, VarTypes... Vars)
// Each derives from IBaseDelegateInstance<FuncType>, FuncType being the delegate's Ret(Params...).
template <bool bConst, class UserClass, typename FuncType, typename... VarTypes>
class TBaseUObjectMethodDelegateInstance;
template <class UserClass, typename FuncType, typename... VarTypes>
class TBaseUFunctionDelegateInstance;
template <class UserClass, typename FuncType, typename FunctorType, typename... VarTypes>
class TWeakBaseFunctorDelegateInstance;

namespace DelegatePrivate
{
	// Payload values bound with a delegate, appended to each call's arguments.
	template <typename... VarTypes>
	struct TPayload
	{
		// Held by value, so a cloned instance carries its own copies.
		TTuple<VarTypes...> Values;

		template <typename... ArgTypes>
		explicit TPayload(ArgTypes&&... Args) : Values(Forward<ArgTypes>(Args)...) {}

		// Unpacks the stored values in binding order: with 5 and true stored it calls Func(5,
		// true). decltype(auto) keeps a reference result a reference, where plain auto would
		// return a copy.
		template <typename FuncType>
		decltype(auto) Apply(FuncType&& Func) const { return ApplyImpl(Func, std::index_sequence_for<VarTypes...>()); }

	private:
		template <typename FuncType, SIZE_T... I>
		decltype(auto) ApplyImpl(FuncType& Func, std::index_sequence<I...>) const { return Func(Values.template Get<I>()...); }
	};
}

// A handle and payload, common to the instance kinds below.
template <typename FuncType, typename... VarTypes>
class TCommonDelegateInstanceState : public IBaseDelegateInstance<FuncType>
{
public:
	// A new handle is generated only here, when a binding is first made. The copy constructors
	// that Clone uses copy it instead, so a copied delegate and its source answer to the same
	// handle.
	template <typename... ArgTypes>
	explicit TCommonDelegateInstanceState(ArgTypes&&... Vars)
		: Payload(Forward<ArgTypes>(Vars)...), Handle(FDelegateHandle::GenerateNewHandle)
	{
	}
	FDelegateHandle GetHandle() const override { return Handle; }

protected:
	DelegatePrivate::TPayload<VarTypes...> Payload;
	FDelegateHandle Handle;
};

template <bool bConst, typename UserClass, typename FuncType, typename... VarTypes>
class TBaseRawMethodDelegateInstance;

// Nothing here tracks the object's life, so whoever binds has to unbind or remove the binding
// before the object is destroyed.
template <bool bConst, typename UserClass, typename Ret, typename... Params, typename... VarTypes>
class TBaseRawMethodDelegateInstance<bConst, UserClass, Ret(Params...), VarTypes...> final
	: public TCommonDelegateInstanceState<Ret(Params...), VarTypes...>
{
	using Super = TCommonDelegateInstanceState<Ret(Params...), VarTypes...>;

public:
	using MethodPtrType = typename TMemFunPtrType<bConst, UserClass, Ret(Params..., VarTypes...)>::Type;

	template <typename... ArgTypes>
	TBaseRawMethodDelegateInstance(UserClass* InObject, MethodPtrType InMethod, ArgTypes&&... Vars)
		: Super(Forward<ArgTypes>(Vars)...), Object(InObject), Method(InMethod)
	{
		check(InObject && InMethod);
	}

	Ret Execute(Params... Args) const override
	{
		// Forwarding moves by-value arguments into the target and keeps references as references.
		// The payload is passed as const, so the bound values remain for the next call. The
		// explicit Ret keeps a returned reference from decaying to a copy.
		return this->Payload.Apply([&](const auto&... Vars) -> Ret { return (Object->*Method)(Forward<Params>(Args)..., Vars...); });
	}
	IBaseDelegateInstance<Ret(Params...)>* Clone() const override { return new TBaseRawMethodDelegateInstance(*this); }
	// Compares plain addresses. If UserClass is a base that sits at an offset inside the full
	// object, the address bound here differs from the full object's, and only the pointer as it
	// was bound matches.
	bool HasSameObject(const void* UserObject) const override { return static_cast<const void*>(Object) == UserObject; }
	bool IsSafeToExecute() const override { return true; }

private:
	UserClass* Object;
	MethodPtrType Method;
};

template <bool bConst, typename UserClass, ESPMode Mode, typename FuncType, typename... VarTypes>
class TBaseSPMethodDelegateInstance;

template <bool bConst, typename UserClass, ESPMode Mode, typename Ret, typename... Params, typename... VarTypes>
class TBaseSPMethodDelegateInstance<bConst, UserClass, Mode, Ret(Params...), VarTypes...> final
	: public TCommonDelegateInstanceState<Ret(Params...), VarTypes...>
{
	using Super = TCommonDelegateInstanceState<Ret(Params...), VarTypes...>;

public:
	using MethodPtrType = typename TMemFunPtrType<bConst, UserClass, Ret(Params..., VarTypes...)>::Type;

	template <typename... ArgTypes>
	TBaseSPMethodDelegateInstance(const TSharedRef<UserClass, Mode>& InObject, MethodPtrType InMethod, ArgTypes&&... Vars)
		: Super(Forward<ArgTypes>(Vars)...), Object(InObject), Method(InMethod)
	{
		check(InMethod);
	}

	Ret Execute(Params... Args) const override
	{
		// Held for the call, so the target cannot die in the middle of it.
		const TSharedPtr<UserClass, Mode> Pinned = Object.Pin();
		// TDelegate::Execute and Broadcast both ask IsSafeToExecute beforehand, so a null here
		// means a caller broke that rule.
		check(Pinned.IsValid());
		UserClass* Target = Pinned.Get();
		return this->Payload.Apply([&](const auto&... Vars) -> Ret { return (Target->*Method)(Forward<Params>(Args)..., Vars...); });
	}
	IBaseDelegateInstance<Ret(Params...)>* Clone() const override { return new TBaseSPMethodDelegateInstance(*this); }
	bool HasSameObject(const void* UserObject) const override { return Object.HasSameObject(UserObject); }
	// Turns false once the last strong reference is gone, which makes IsBound report false and
	// Broadcast skip the entry.
	bool IsSafeToExecute() const override { return Object.IsValid(); }

private:
	TWeakPtr<UserClass, Mode> Object;
	MethodPtrType Method;
};

template <typename FuncType, typename... VarTypes>
class TBaseStaticDelegateInstance;

template <typename Ret, typename... Params, typename... VarTypes>
class TBaseStaticDelegateInstance<Ret(Params...), VarTypes...> final : public TCommonDelegateInstanceState<Ret(Params...), VarTypes...>
{
	using Super = TCommonDelegateInstanceState<Ret(Params...), VarTypes...>;

public:
	using FuncPtrType = Ret (*)(Params..., VarTypes...);

	template <typename... ArgTypes>
	explicit TBaseStaticDelegateInstance(FuncPtrType InFunc, ArgTypes&&... Vars) : Super(Forward<ArgTypes>(Vars)...), Func(InFunc)
	{
		check(InFunc);
	}

	Ret Execute(Params... Args) const override
	{
		return this->Payload.Apply([&](const auto&... Vars) -> Ret { return Func(Forward<Params>(Args)..., Vars...); });
	}
	IBaseDelegateInstance<Ret(Params...)>* Clone() const override { return new TBaseStaticDelegateInstance(*this); }
	// There is no object to compare, so RemoveAll does not reach a static binding; remove it by
	// handle or with Clear.
	bool HasSameObject(const void* UserObject) const override { return false; }
	bool IsSafeToExecute() const override { return true; }

private:
	FuncPtrType Func;
};

template <typename FuncType, typename FunctorType, typename... VarTypes>
class TBaseFunctorDelegateInstance;

template <typename Ret, typename... Params, typename FunctorType, typename... VarTypes>
class TBaseFunctorDelegateInstance<Ret(Params...), FunctorType, VarTypes...> final
	: public TCommonDelegateInstanceState<Ret(Params...), VarTypes...>
{
	using Super = TCommonDelegateInstanceState<Ret(Params...), VarTypes...>;

public:
	template <typename InFunctorType, typename... ArgTypes>
	explicit TBaseFunctorDelegateInstance(InFunctorType&& InFunctor, ArgTypes&&... Vars)
		: Super(Forward<ArgTypes>(Vars)...), Functor(Forward<InFunctorType>(InFunctor))
	{
	}

	Ret Execute(Params... Args) const override
	{
		return this->Payload.Apply([&](const auto&... Vars) -> Ret {
			// A functor that returns a value may serve a void delegate, and its result is dropped
			// here. Returning that value from a lambda declared to return void would not compile.
			if constexpr (std::is_void_v<Ret>) { Functor(Forward<Params>(Args)..., Vars...); }
			else { return Functor(Forward<Params>(Args)..., Vars...); }
		});
	}
	// Copies the functor in its present state: if a mutable lambda has counted to 3, the clone
	// goes on from 3 and the two then count separately. Being virtual, Clone is compiled for each
	// functor type, so captures and payload values must be copyable; a lambda holding a move-only
	// capture does not build.
	IBaseDelegateInstance<Ret(Params...)>* Clone() const override { return new TBaseFunctorDelegateInstance(*this); }
	// False even for a lambda that captured an object, since captures cannot be looked into.
	// RemoveAll(this) therefore leaves such a binding in place, and its handle is needed to remove
	// it.
	bool HasSameObject(const void* UserObject) const override { return false; }
	bool IsSafeToExecute() const override { return true; }

private:
	// Lambdas declared mutable may change their captures on each call.
	mutable FunctorType Functor;
};

template <typename FuncType>
class TDelegate;
template <typename FuncType>
class TMulticastDelegate;

template <typename Ret, typename... Params>
class TDelegate<Ret(Params...)>
{
public:
	using FuncType = Ret(Params...);
	using RetValType = Ret;
	using InstanceType = IBaseDelegateInstance<FuncType>;

	TDelegate() = default;
	// Not explicit, so nullptr can be passed or assigned where a delegate is expected. Assigning
	// it deletes the current binding.
	TDelegate(std::nullptr_t) {}
	TDelegate(const TDelegate& Other) : Instance(Other.Instance ? Other.Instance->Clone() : nullptr) {}
	TDelegate(TDelegate&& Other) noexcept : Instance(Other.Instance) { Other.Instance = nullptr; }
	~TDelegate() { delete Instance; }

	TDelegate& operator=(const TDelegate& Other)
	{
		// The clone is made before Assign deletes the old binding, so Other may even live inside
		// that binding, for instance as a captured value.
		if (this != &Other) { Assign(Other.Instance ? Other.Instance->Clone() : nullptr); }
		return *this;
	}
	TDelegate& operator=(TDelegate&& Other) noexcept
	{
		if (this != &Other)
		{
			InstanceType* Taken = Other.Instance;
			// Detached before Assign runs: if Other is captured in the old binding, deleting that
			// binding destroys Other too, and ~TDelegate would then delete the instance just
			// taken.
			Other.Instance = nullptr;
			Assign(Taken);
		}
		return *this;
	}

	// Binding. Payload values (Vars) follow the call's arguments when the target is called.
	template <typename UserClass, typename... VarTypes>
		requires(!std::is_const_v<UserClass>)
	void BindRaw(UserClass* Object, typename TMemFunPtrType<false, UserClass, Ret(Params..., VarTypes...)>::Type Method, VarTypes... Vars)
	{
		// VarTypes are deduced from the values passed, and the method's trailing parameters must
		// match them exactly. A payload of 5 gives int, so a method ending in float or const int&
		// does not fit.
		Assign(new TBaseRawMethodDelegateInstance<false, UserClass, FuncType, VarTypes...>(Object, Method, MoveTemp(Vars)...));
	}
	// Takes const methods, and is the one form open to a const object, as the overload above is
	// ruled out for a const UserClass.
	template <typename UserClass, typename... VarTypes>
	void BindRaw(UserClass* Object, typename TMemFunPtrType<true, UserClass, Ret(Params..., VarTypes...)>::Type Method, VarTypes... Vars)
	{
		Assign(new TBaseRawMethodDelegateInstance<true, UserClass, FuncType, VarTypes...>(Object, Method, MoveTemp(Vars)...));
	}

	// The binding holds the object weakly; once it dies the delegate is no longer bound.
	template <typename UserClass, ESPMode Mode, typename... VarTypes>
		requires(!std::is_const_v<UserClass>)
	void BindSP(const TSharedRef<UserClass, Mode>& Object, typename TMemFunPtrType<false, UserClass, Ret(Params..., VarTypes...)>::Type Method, VarTypes... Vars)
	{
		Assign(new TBaseSPMethodDelegateInstance<false, UserClass, Mode, FuncType, VarTypes...>(Object, Method, MoveTemp(Vars)...));
	}
	template <typename UserClass, ESPMode Mode, typename... VarTypes>
	void BindSP(const TSharedRef<UserClass, Mode>& Object, typename TMemFunPtrType<true, UserClass, Ret(Params..., VarTypes...)>::Type Method, VarTypes... Vars)
	{
		Assign(new TBaseSPMethodDelegateInstance<true, UserClass, Mode, FuncType, VarTypes...>(Object, Method, MoveTemp(Vars)...));
	}
	// For an object deriving from TSharedFromThis that is already owned by a shared pointer.
	template <typename UserClass, typename... VarTypes>
		requires(!std::is_const_v<UserClass>)
	void BindSP(UserClass* Object, typename TMemFunPtrType<false, UserClass, Ret(Params..., VarTypes...)>::Type Method, VarTypes... Vars)
	{
		// The strong reference is a temporary, and the binding made from it keeps only a weak one.
		BindSP(SharedFrom(Object), Method, MoveTemp(Vars)...);
	}
	template <typename UserClass, typename... VarTypes>
	void BindSP(UserClass* Object, typename TMemFunPtrType<true, UserClass, Ret(Params..., VarTypes...)>::Type Method, VarTypes... Vars)
	{
		BindSP(SharedFrom(Object), Method, MoveTemp(Vars)...);
	}

	// type_identity_t keeps Func out of deduction, so VarTypes come from Vars alone. It also lets
	// a lambda without captures convert to the function pointer.
	template <typename... VarTypes>
	void BindStatic(std::type_identity_t<Ret (*)(Params..., VarTypes...)> Func, VarTypes... Vars)
	{
		Assign(new TBaseStaticDelegateInstance<FuncType, VarTypes...>(Func, MoveTemp(Vars)...));
	}

	template <typename FunctorType, typename... VarTypes>
	void BindLambda(FunctorType&& Functor, VarTypes... Vars)
	{
		// For an lvalue lambda FunctorType is a reference; decay_t turns it into the plain type,
		// so the instance stores its own copy. An rvalue is moved in.
		Assign(new TBaseFunctorDelegateInstance<FuncType, std::decay_t<FunctorType>, VarTypes...>(Forward<FunctorType>(Functor), MoveTemp(Vars)...));
	}

	// Object-bound kinds; their instance classes come with CoreUObject.
	template <typename UserClass, typename... VarTypes>
		requires(!std::is_const_v<UserClass>)
	void BindUObject(UserClass* Object, typename TMemFunPtrType<false, UserClass, Ret(Params..., VarTypes...)>::Type Method, VarTypes... Vars)
	{
		Assign(new TBaseUObjectMethodDelegateInstance<false, UserClass, FuncType, VarTypes...>(Object, Method, MoveTemp(Vars)...));
	}
	template <typename UserClass, typename... VarTypes>
	void BindUObject(UserClass* Object, typename TMemFunPtrType<true, UserClass, Ret(Params..., VarTypes...)>::Type Method, VarTypes... Vars)
	{
		Assign(new TBaseUObjectMethodDelegateInstance<true, UserClass, FuncType, VarTypes...>(Object, Method, MoveTemp(Vars)...));
	}
	template <typename UserClass, typename... VarTypes>
	void BindUFunction(UserClass* Object, const FName& FunctionName, VarTypes... Vars)
	{
		Assign(new TBaseUFunctionDelegateInstance<UserClass, FuncType, VarTypes...>(Object, FunctionName, MoveTemp(Vars)...));
	}
	template <typename UserClass, typename FunctorType, typename... VarTypes>
	void BindWeakLambda(UserClass* ContextObject, FunctorType&& Functor, VarTypes... Vars)
	{
		Assign(new TWeakBaseFunctorDelegateInstance<UserClass, FuncType, std::decay_t<FunctorType>, VarTypes...>(
			ContextObject, Forward<FunctorType>(Functor), MoveTemp(Vars)...));
	}

	// The Create* forms return a new bound delegate.
	template <typename... ArgTypes>
	[[nodiscard]] static TDelegate CreateRaw(ArgTypes&&... Args) { TDelegate D; D.BindRaw(Forward<ArgTypes>(Args)...); return D; }
	// Reaches both forms of BindSP, so it takes a shared reference or a plain pointer to an object
	// with AsShared.
	template <typename... ArgTypes>
	[[nodiscard]] static TDelegate CreateSP(ArgTypes&&... Args) { TDelegate D; D.BindSP(Forward<ArgTypes>(Args)...); return D; }
	// Func's type is spelled out, not forwarded, so the name of an overloaded function can resolve
	// to the overload that fits the signature.
	template <typename... VarTypes>
	[[nodiscard]] static TDelegate CreateStatic(std::type_identity_t<Ret (*)(Params..., VarTypes...)> Func, VarTypes... Vars)
	{
		TDelegate D;
		D.BindStatic(Func, MoveTemp(Vars)...);
		return D;
	}
	template <typename FunctorType, typename... VarTypes>
	[[nodiscard]] static TDelegate CreateLambda(FunctorType&& Functor, VarTypes... Vars)
	{
		TDelegate D;
		D.BindLambda(Forward<FunctorType>(Functor), MoveTemp(Vars)...);
		return D;
	}
	template <typename... ArgTypes>
	[[nodiscard]] static TDelegate CreateUObject(ArgTypes&&... Args) { TDelegate D; D.BindUObject(Forward<ArgTypes>(Args)...); return D; }
	template <typename... ArgTypes>
	[[nodiscard]] static TDelegate CreateUFunction(ArgTypes&&... Args) { TDelegate D; D.BindUFunction(Forward<ArgTypes>(Args)...); return D; }
	template <typename... ArgTypes>
	[[nodiscard]] static TDelegate CreateWeakLambda(ArgTypes&&... Args) { TDelegate D; D.BindWeakLambda(Forward<ArgTypes>(Args)...); return D; }

	// The delegate must be bound.
	Ret Execute(Params... Args) const
	{
		// Also fails when the binding is there but its weak target has died.
		check(IsBound());
		return Instance->Execute(Forward<Params>(Args)...);
	}
	// Calls the target if there is a live one; returns whether it did.
	bool ExecuteIfBound(Params... Args) const
		requires(std::is_void_v<Ret>)
	{
		// The method is limited to void signatures, as there would be no result to return on this
		// path.
		if (!IsBound()) { return false; }
		Instance->Execute(Forward<Params>(Args)...);
		return true;
	}

	bool IsBound() const { return Instance && Instance->IsSafeToExecute(); }
	// Asks about identity alone, not whether the target can still be called.
	bool IsBoundToObject(const void* Object) const { return Instance && Instance->HasSameObject(Object); }
	UObject* GetUObject() const { return Instance ? Instance->GetUObject() : nullptr; }
	void Unbind() { Assign(nullptr); }
	FDelegateHandle GetHandle() const { return Instance ? Instance->GetHandle() : FDelegateHandle(); }

	// For code that stores bindings itself (multicast delegates).
	InstanceType* GetDelegateInstanceProtected() const { return Instance; }

private:
	template <typename> friend class TMulticastDelegate;

	template <typename UserClass>
	static auto SharedFrom(UserClass* Object)
	{
		check(Object);
		// AsShared yields the class given to TSharedFromThis, which may be a base of UserClass;
		// the cast leads back to the type Method belongs to.
		return StaticCastSharedRef<UserClass>(Object->AsShared());
	}

	void Assign(InstanceType* NewInstance)
	{
		// The new instance is in place before the old one is deleted. Destroying a binding can run
		// destructors of captured values, and one that reaches this delegate then finds the new
		// binding, not a dangling pointer.
		InstanceType* Old = Instance;
		Instance = NewInstance;
		delete Old;
	}
	// Hands ownership to the caller and leaves this delegate unbound, so its destructor has
	// nothing to delete. Add(FDelegate&&) uses it to take a binding over without cloning.
	InstanceType* Release()
	{
		InstanceType* Result = Instance;
		Instance = nullptr;
		return Result;
	}

	// Owned; null means unbound. With a dead weak target it stays non-null, so IsBound is false
	// while GetHandle still returns the binding's handle.
	InstanceType* Instance = nullptr;
};

template <typename... Params>
class TMulticastDelegate<void(Params...)>
{
public:
	using FDelegate = TDelegate<void(Params...)>;
	using InstanceType = IBaseDelegateInstance<void(Params...)>;

	TMulticastDelegate() = default;
	// Clones keep their handles, so a handle obtained from Other also removes the matching copy
	// here.
	TMulticastDelegate(const TMulticastDelegate& Other) { CopyFrom(Other); }
	// LockDepth and PendingDelete stay with Other, as they belong to a broadcast that may be
	// running there.
	TMulticastDelegate(TMulticastDelegate&& Other) noexcept : InvocationList(MoveTemp(Other.InvocationList)) {}
	~TMulticastDelegate()
	{
		check(LockDepth == 0); // destroyed from inside its own Broadcast
		DeleteAll();
	}
	TMulticastDelegate& operator=(const TMulticastDelegate& Other)
	{
		if (this != &Other)
		{
			Clear();
			CopyFrom(Other);
		}
		return *this;
	}
	TMulticastDelegate& operator=(TMulticastDelegate&& Other) noexcept
	{
		if (this != &Other)
		{
			Clear();
			// Appended so that a broadcast running on this delegate keeps its place. With three
			// old entries, Clear turns slots 0 to 2 into nulls and the new entries start at 3,
			// past a NumToCall of 3, so they wait for the next broadcast.
			InvocationList.Append(MoveTemp(Other.InvocationList));
			Other.InvocationList.Empty();
		}
		return *this;
	}

	// Each Add returns the handle that Remove takes. An unbound delegate adds nothing (invalid handle).
	FDelegateHandle Add(FDelegate&& Delegate)
	{
		InstanceType* Instance = Delegate.Release();
		return Instance ? AddInstance(Instance) : FDelegateHandle();
	}
	FDelegateHandle Add(const FDelegate& Delegate)
	{
		InstanceType* Instance = Delegate.GetDelegateInstanceProtected();
		// The caller keeps its delegate, and the returned handle equals Delegate.GetHandle().
		// Adding one delegate twice thus gives two entries with the same handle.
		return Instance ? AddInstance(Instance->Clone()) : FDelegateHandle();
	}
	// The temporary goes to the rvalue Add, so its instance enters the list without a clone.
	template <typename... ArgTypes>
	FDelegateHandle AddRaw(ArgTypes&&... Args) { return Add(FDelegate::CreateRaw(Forward<ArgTypes>(Args)...)); }
	template <typename... ArgTypes>
	FDelegateHandle AddSP(ArgTypes&&... Args) { return Add(FDelegate::CreateSP(Forward<ArgTypes>(Args)...)); }
	template <typename... VarTypes>
	FDelegateHandle AddStatic(std::type_identity_t<void (*)(Params..., VarTypes...)> Func, VarTypes... Vars)
	{
		return Add(FDelegate::CreateStatic(Func, MoveTemp(Vars)...));
	}
	template <typename FunctorType, typename... VarTypes>
	FDelegateHandle AddLambda(FunctorType&& Functor, VarTypes... Vars)
	{
		return Add(FDelegate::CreateLambda(Forward<FunctorType>(Functor), MoveTemp(Vars)...));
	}
	template <typename... ArgTypes>
	FDelegateHandle AddUObject(ArgTypes&&... Args) { return Add(FDelegate::CreateUObject(Forward<ArgTypes>(Args)...)); }
	template <typename... ArgTypes>
	FDelegateHandle AddUFunction(ArgTypes&&... Args) { return Add(FDelegate::CreateUFunction(Forward<ArgTypes>(Args)...)); }
	template <typename... ArgTypes>
	FDelegateHandle AddWeakLambda(ArgTypes&&... Args) { return Add(FDelegate::CreateWeakLambda(Forward<ArgTypes>(Args)...)); }

	// Removes the binding with this handle; returns whether there was one.
	bool Remove(FDelegateHandle Handle)
	{
		if (!Handle.IsValid()) { return false; }
		for (int32 Index = 0; Index < InvocationList.Num(); ++Index)
		{
			InstanceType* Instance = InvocationList[Index];
			if (Instance && Instance->GetHandle() == Handle)
			{
				// Stops at the first match, so if entries share a handle, one call removes the
				// earliest.
				RemoveAt(Index);
				return true;
			}
		}
		return false;
	}
	// Removes every binding that calls into Object; returns how many.
	int32 RemoveAll(const void* Object)
	{
		int32 Removed = 0;
		// Runs backwards because RemoveAt closes the gap outside a broadcast, and this way only
		// entries already looked at shift. Going forwards, removing index 1 would bring the next
		// entry to 1 and the loop would step over it.
		for (int32 Index = InvocationList.Num() - 1; Index >= 0; --Index)
		{
			InstanceType* Instance = InvocationList[Index];
			if (Instance && Instance->HasSameObject(Object))
			{
				RemoveAt(Index);
				++Removed;
			}
		}
		return Removed;
	}
	void Clear()
	{
		for (int32 Index = InvocationList.Num() - 1; Index >= 0; --Index)
		{
			// Slots cleared during a broadcast stay as nulls, and a second Clear must not park
			// those in PendingDelete.
			if (InvocationList[Index]) { RemoveAt(Index); }
		}
	}

	bool IsBound() const
	{
		for (InstanceType* Instance : InvocationList)
		{
			// Null slots turn up when a callback asks during a broadcast. Dead targets do not
			// count, so a list with entries can still report false.
			if (Instance && Instance->IsSafeToExecute()) { return true; }
		}
		return false;
	}
	bool IsBoundToObject(const void* Object) const
	{
		for (InstanceType* Instance : InvocationList)
		{
			if (Instance && Instance->HasSameObject(Object)) { return true; }
		}
		return false;
	}

	// Calls every live binding in the order added. Callbacks may add bindings (called from the next broadcast
	// on) or remove any binding, their own included; dead shared-pointer targets are skipped and dropped.
	void Broadcast(Params... Args) const
	{
		++LockDepth;
		// Fixes which entries this broadcast calls. Take the list A, B, C where A removes B and
		// adds D: slot 1 becomes null and is skipped, C is called, and D at index 3 is left out.
		// Afterwards the list is compacted to A, C, D. A broadcast nested inside a callback takes
		// its own count, so it would include D.
		const int32 NumToCall = InvocationList.Num();
		// Bounded by the current length too: a callback may have emptied the list (by moving from it).
		for (int32 Index = 0; Index < NumToCall && Index < InvocationList.Num(); ++Index)
		{
			InstanceType* Instance = InvocationList[Index];
			if (!Instance) { continue; }
			if (!Instance->IsSafeToExecute())
			{
				bNeedsCompaction = true;
				continue;
			}
			// Passed as lvalues, not forwarded, since later bindings need the arguments too:
			// moving a string into the first target could leave the next with an empty one.
			Instance->Execute(Args...);
		}
		--LockDepth;
		// Only the outermost broadcast tidies up; compacting in a nested one would shift entries
		// under the loop still running outside it. The const_cast is there because Broadcast is
		// const and Compact changes the list.
		if (LockDepth == 0 && bNeedsCompaction) { const_cast<TMulticastDelegate*>(this)->Compact(); }
	}

private:
	FDelegateHandle AddInstance(InstanceType* Instance)
	{
		// Dead targets are looked for when the list has doubled since the last look, keeping Add amortised O(1).
		if (LockDepth == 0 && (bNeedsCompaction || InvocationList.Num() >= CompactionThreshold))
		{
			Compact();
			// If 8 entries shrink to 5, the next look comes at 10. The floor of 4 keeps a short or
			// empty list from being scanned on each Add.
			CompactionThreshold = std::max(2 * InvocationList.Num(), 4);
		}
		InvocationList.Add(Instance);
		return Instance->GetHandle();
	}
	void RemoveAt(int32 Index)
	{
		if (LockDepth > 0)
		{
			// The binding may be running right now: keep it alive until the broadcast ends.
			PendingDelete.Add(InvocationList[Index]);
			// Nulled, not taken out, so the indices of running loops stay valid.
			InvocationList[Index] = nullptr;
			bNeedsCompaction = true;
		}
		else
		{
			delete InvocationList[Index];
			// Keeps the order of the remaining entries, which is the order they are called in.
			InvocationList.RemoveAt(Index);
		}
	}
	// Drops removed and dead bindings; only outside a broadcast.
	void Compact()
	{
		check(LockDepth == 0);
		bNeedsCompaction = false;
		// RemoveAt nulled the list slots of these instances, so the pass over InvocationList below
		// cannot delete them again.
		for (InstanceType* Instance : PendingDelete) { delete Instance; }
		PendingDelete.Empty();
		// The predicate deletes as it answers, so it must be asked exactly once for each entry.
		InvocationList.RemoveAll([](InstanceType* Instance) {
			if (Instance && Instance->IsCompactable())
			{
				delete Instance;
				return true;
			}
			return Instance == nullptr;
		});
	}
	void CopyFrom(const TMulticastDelegate& Other)
	{
		for (InstanceType* Instance : Other.InvocationList)
		{
			if (Instance) { InvocationList.Add(Instance->Clone()); }
		}
	}
	void DeleteAll()
	{
		for (InstanceType* Instance : InvocationList) { delete Instance; }
		for (InstanceType* Instance : PendingDelete) { delete Instance; }
		InvocationList.Empty();
		PendingDelete.Empty();
	}

	TArray<InstanceType*> InvocationList;
	// Owned instances removed during a broadcast, waiting for Compact or the destructor.
	mutable TArray<InstanceType*> PendingDelete;
	// Number of Broadcast calls now running on this object, nested ones included. It guards
	// against changes by callbacks and is no thread lock.
	mutable int32 LockDepth = 0;
	mutable bool bNeedsCompaction = false;
	int32 CompactionThreshold = 4;
};

// The older spellings, still found in engine-style code.
template <typename Ret, typename... Params>
using TBaseDelegate = TDelegate<Ret(Params...)>;
// Usable only with Ret = void, the one form for which TMulticastDelegate is defined.
template <typename Ret, typename... Params>
using TBaseMulticastDelegate = TMulticastDelegate<Ret(Params...)>;

using FSimpleDelegate = TDelegate<void()>;
using FSimpleMulticastDelegate = TMulticastDelegate<void()>;

#include "Delegates/DelegateCombinations.h"
