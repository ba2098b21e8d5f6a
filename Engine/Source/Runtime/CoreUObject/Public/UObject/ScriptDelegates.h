/*
 * Stores callbacks as a weakly held object plus a function name, so a binding does not keep its
 * target alive and needs no C++ function pointer. A single binding resolves both at the moment of
 * the call and hands the caller's parameter block to CallScriptDelegate. The multicast form keeps
 * an ordered list of such bindings and prunes dead ones when a new one is added. The binding
 * macros turn a member function expression into its name, and the helpers in the two TBase classes
 * pass that name to the base delegate.
 */
#pragma once

// Dynamic delegates: bound by object and function name, called through ProcessEvent with a parameter
// block. The DECLARE_DYNAMIC_*DELEGATE* macros expand to the class the header tool writes for that line.

#include "Containers/Array.h"
#include "UObject/NameTypes.h"
#include "UObject/ObjectMacros.h"
#include "UObject/WeakObjectPtr.h"

class UObject;
class UFunction;

namespace UE::CoreUObject::Private
{
	// Calls the named function of the object with the parameter block; false when it cannot be called.
	COREUOBJECT_API bool CallScriptDelegate(UObject* Object, FName FunctionName, void* Parameters);
	COREUOBJECT_API bool IsScriptDelegateBound(UObject* Object, FName FunctionName);
	// "&UMyClass::OnThing" -> "OnThing".
	COREUOBJECT_API FName TrimMemberFunctionName(const TCHAR* Name);
}

template <typename TWeakPtr = FWeakObjectPtr>
class TScriptDelegate
{
public:
	TScriptDelegate() = default;

	void BindUFunction(UObject* InObject, const FName& InFunctionName)
	{
		// Replaces an earlier binding. Nothing is looked up here, so a name the object's class
		// does not have is stored like any other and shows up only in IsBound or at the call.
		Object = InObject;
		FunctionName = InFunctionName;
	}
	// Bound to a live object that has the function.
	bool IsBound() const { return UE::CoreUObject::Private::IsScriptDelegateBound(Object.Get(), FunctionName); }
	// Compares addresses through Get(true), so an object that plain Get() no longer returns can
	// still be matched; null matches nothing, not even an unbound delegate.
	bool IsBoundToObject(const void* InUserObject) const { return InUserObject && InUserObject == Object.Get(true); }
	// Narrower than !IsBound(): a binding whose object is still there but lacks the function is
	// unbound, yet it is not compactable and stays in a multicast list.
	bool IsCompactable() const { return FunctionName.IsNone() || !Object.Get(true); }
	void Unbind() { Object.Reset(); FunctionName = FName(); }
	void Clear() { Unbind(); }
	UObject* GetUObject() const { return Object.Get(); }
	UObject* GetUObjectEvenIfUnreachable() const { return Object.Get(true); }
	FName GetFunctionName() const { return FunctionName; }

	template <class UObjectTemplate>
	void ProcessDelegate(void* Parameters) const
	{
		// The returned bool is dropped, so a caller that must know whether the target can be
		// reached has to ask IsBound() first.
		UE::CoreUObject::Private::CallScriptDelegate(Object.Get(), FunctionName, Parameters);
	}

	bool operator==(const TScriptDelegate& Other) const { return Object == Other.Object && FunctionName == Other.FunctionName; }
	bool operator!=(const TScriptDelegate& Other) const { return !(*this == Other); }
	// Hashes the same two fields that operator== compares, so equal delegates get equal hashes;
	// keep the two in step when a field is added.
	friend uint32 GetTypeHash(const TScriptDelegate& D) { return HashCombine(GetTypeHash(D.Object), GetTypeHash(D.FunctionName)); }

private:
	TWeakPtr Object;
	FName FunctionName;
};

// An ordered list of bindings in which dead entries stay until the next Add or AddUnique. With
// three entries on different objects, one of them destroyed, Num() is 3 and GetAllObjects()
// returns 2; a following Add drops the dead one and appends, so Num() is 3 again.
template <typename TWeakPtr = FWeakObjectPtr>
class TMulticastScriptDelegate
{
public:
	using FDelegate = TScriptDelegate<TWeakPtr>;

	bool IsBound() const
	{
		for (const FDelegate& D : InvocationList) { if (D.IsBound()) { return true; } }
		return false;
	}
	bool Contains(const FDelegate& D) const { return InvocationList.Contains(D); }
	// Matches on stored identity, not on whether the target can be called. A null InObject matches
	// an entry whose object is gone if the name agrees.
	bool Contains(const UObject* InObject, FName InFunctionName) const
	{
		for (const FDelegate& D : InvocationList) { if (D.GetUObjectEvenIfUnreachable() == InObject && D.GetFunctionName() == InFunctionName) { return true; } }
		return false;
	}
	// Duplicates are kept: the same binding added twice is called twice per broadcast. AddUnique
	// is the variant that leaves the list alone when an equal entry exists.
	void Add(const FDelegate& D) { CompactInvocationList(); InvocationList.Add(D); }
	void AddUnique(const FDelegate& D) { CompactInvocationList(); InvocationList.AddUnique(D); }
	void Remove(const FDelegate& D) { InvocationList.Remove(D); }
	void Remove(const UObject* InObject, FName InFunctionName)
	{
		// Runs from the end because RemoveAt shifts later entries down. For A, B, B, C without B,
		// indices 2 and 1 are removed and A is still checked; a forward loop would skip the second
		// B.
		for (int32 Index = InvocationList.Num() - 1; Index >= 0; --Index)
		{
			if (InvocationList[Index].GetUObjectEvenIfUnreachable() == InObject && InvocationList[Index].GetFunctionName() == InFunctionName) { InvocationList.RemoveAt(Index); }
		}
	}
	// Ignores the function name, so an object bound through several functions loses them together.
	void RemoveAll(const UObject* InObject)
	{
		for (int32 Index = InvocationList.Num() - 1; Index >= 0; --Index)
		{
			if (InvocationList[Index].GetUObjectEvenIfUnreachable() == InObject) { InvocationList.RemoveAt(Index); }
		}
	}
	void Clear() { InvocationList.Empty(); }
	int32 Num() const { return InvocationList.Num(); }
	// One element per binding that still resolves, so an object bound through two functions
	// appears twice.
	TArray<UObject*> GetAllObjects() const
	{
		TArray<UObject*> Result;
		for (const FDelegate& D : InvocationList) { if (UObject* O = D.GetUObject()) { Result.Add(O); } }
		return Result;
	}

	// Calls every bound target in the order they were added; dead targets are skipped. A target may add
	// or remove bindings while this runs: the call works on a copy of the list.
	template <class UObjectTemplate>
	void ProcessMulticastDelegate(void* Parameters) const
	{
		// Because of the copy, a binding removed by an earlier target is still called in this
		// broadcast, and one added by a target first runs in the next.
		const TArray<FDelegate> Copy = InvocationList;
		for (const FDelegate& D : Copy) { D.template ProcessDelegate<UObjectTemplate>(Parameters); }
	}

	// Sensitive to order and to dead entries: the lists A, B and B, A are not equal.
	bool operator==(const TMulticastScriptDelegate& Other) const { return InvocationList == Other.InvocationList; }

private:
	void CompactInvocationList()
	{
		for (int32 Index = InvocationList.Num() - 1; Index >= 0; --Index)
		{
			if (InvocationList[Index].IsCompactable()) { InvocationList.RemoveAt(Index); }
		}
	}

	TArray<FDelegate> InvocationList;
};

using FScriptDelegate = TScriptDelegate<>;
using FMulticastScriptDelegate = TMulticastScriptDelegate<>;

// The header tool writes the delegate type for the line where one of these appears.
#define UE_DYNAMIC_DELEGATE_BODY BODY_MACRO_COMBINE(CURRENT_FILE_ID, _, __LINE__, _DELEGATE)
#define DECLARE_DYNAMIC_DELEGATE(...) UE_DYNAMIC_DELEGATE_BODY
#define DECLARE_DYNAMIC_DELEGATE_OneParam(...) UE_DYNAMIC_DELEGATE_BODY
#define DECLARE_DYNAMIC_DELEGATE_TwoParams(...) UE_DYNAMIC_DELEGATE_BODY
#define DECLARE_DYNAMIC_DELEGATE_ThreeParams(...) UE_DYNAMIC_DELEGATE_BODY
#define DECLARE_DYNAMIC_DELEGATE_FourParams(...) UE_DYNAMIC_DELEGATE_BODY
#define DECLARE_DYNAMIC_DELEGATE_FiveParams(...) UE_DYNAMIC_DELEGATE_BODY
#define DECLARE_DYNAMIC_DELEGATE_SixParams(...) UE_DYNAMIC_DELEGATE_BODY
#define DECLARE_DYNAMIC_DELEGATE_SevenParams(...) UE_DYNAMIC_DELEGATE_BODY
#define DECLARE_DYNAMIC_DELEGATE_EightParams(...) UE_DYNAMIC_DELEGATE_BODY
#define DECLARE_DYNAMIC_DELEGATE_NineParams(...) UE_DYNAMIC_DELEGATE_BODY
#define DECLARE_DYNAMIC_DELEGATE_RetVal(...) UE_DYNAMIC_DELEGATE_BODY
#define DECLARE_DYNAMIC_DELEGATE_RetVal_OneParam(...) UE_DYNAMIC_DELEGATE_BODY
#define DECLARE_DYNAMIC_DELEGATE_RetVal_TwoParams(...) UE_DYNAMIC_DELEGATE_BODY
#define DECLARE_DYNAMIC_DELEGATE_RetVal_ThreeParams(...) UE_DYNAMIC_DELEGATE_BODY
#define DECLARE_DYNAMIC_DELEGATE_RetVal_FourParams(...) UE_DYNAMIC_DELEGATE_BODY
#define DECLARE_DYNAMIC_DELEGATE_RetVal_FiveParams(...) UE_DYNAMIC_DELEGATE_BODY
#define DECLARE_DYNAMIC_DELEGATE_RetVal_SixParams(...) UE_DYNAMIC_DELEGATE_BODY
#define DECLARE_DYNAMIC_DELEGATE_RetVal_SevenParams(...) UE_DYNAMIC_DELEGATE_BODY
#define DECLARE_DYNAMIC_DELEGATE_RetVal_EightParams(...) UE_DYNAMIC_DELEGATE_BODY
#define DECLARE_DYNAMIC_DELEGATE_RetVal_NineParams(...) UE_DYNAMIC_DELEGATE_BODY
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE(...) UE_DYNAMIC_DELEGATE_BODY
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(...) UE_DYNAMIC_DELEGATE_BODY
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(...) UE_DYNAMIC_DELEGATE_BODY
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(...) UE_DYNAMIC_DELEGATE_BODY
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_FourParams(...) UE_DYNAMIC_DELEGATE_BODY
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_FiveParams(...) UE_DYNAMIC_DELEGATE_BODY
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_SixParams(...) UE_DYNAMIC_DELEGATE_BODY
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_SevenParams(...) UE_DYNAMIC_DELEGATE_BODY
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_EightParams(...) UE_DYNAMIC_DELEGATE_BODY
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_NineParams(...) UE_DYNAMIC_DELEGATE_BODY

// Binding by member function: the name after the last "::" is the UFUNCTION's name.
#define BindDynamic(UserObject, FuncName) __Internal_BindDynamic(UserObject, FuncName, UE::CoreUObject::Private::TrimMemberFunctionName(TEXT(#FuncName)))
// FuncName is used twice: as an expression, which makes the compiler check that the member exists,
// and as text, from which the name is cut. It must therefore be spelled out in place; a variable
// holding the pointer would yield the variable's own name.
#define AddDynamic(UserObject, FuncName) __Internal_AddDynamic(UserObject, FuncName, UE::CoreUObject::Private::TrimMemberFunctionName(TEXT(#FuncName)))
#define AddUniqueDynamic(UserObject, FuncName) __Internal_AddUniqueDynamic(UserObject, FuncName, UE::CoreUObject::Private::TrimMemberFunctionName(TEXT(#FuncName)))
#define RemoveDynamic(UserObject, FuncName) __Internal_RemoveDynamic(UserObject, FuncName, UE::CoreUObject::Private::TrimMemberFunctionName(TEXT(#FuncName)))
#define IsAlreadyBound(UserObject, FuncName) __Internal_IsAlreadyBound(UserObject, FuncName, UE::CoreUObject::Private::TrimMemberFunctionName(TEXT(#FuncName)))

// What the generated delegate classes derive from: the typed binding helpers over the base delegate.
template <typename TBase, typename... ParamTypes>
class TBaseDynamicDelegate : public TBase
{
public:
	// The member pointer's value is ignored and its signature is not compared with ParamTypes
	// here; only the name reaches the binding.
	template <typename UserClass, typename FuncType>
	void __Internal_BindDynamic(UserClass* InUserObject, FuncType, FName InFunctionName) { this->BindUFunction(InUserObject, InFunctionName); }
};

// The this-> in the helpers is required: TBase is a template parameter, so its members are not
// found by unqualified look-up.
template <typename TBase, typename... ParamTypes>
class TBaseDynamicMulticastDelegate : public TBase
{
public:
	using FDelegate = typename TBase::FDelegate;

	template <typename UserClass, typename FuncType>
	void __Internal_AddDynamic(UserClass* InUserObject, FuncType, FName InFunctionName) { this->Add(MakeDelegate(InUserObject, InFunctionName)); }
	template <typename UserClass, typename FuncType>
	void __Internal_AddUniqueDynamic(UserClass* InUserObject, FuncType, FName InFunctionName) { this->AddUnique(MakeDelegate(InUserObject, InFunctionName)); }
	template <typename UserClass, typename FuncType>
	void __Internal_RemoveDynamic(UserClass* InUserObject, FuncType, FName InFunctionName) { this->Remove(InUserObject, InFunctionName); }
	template <typename UserClass, typename FuncType>
	bool __Internal_IsAlreadyBound(UserClass* InUserObject, FuncType, FName InFunctionName) const { return this->Contains(InUserObject, InFunctionName); }

private:
	// Taking UObject* makes the compiler reject a user class that does not derive from UObject.
	static FDelegate MakeDelegate(UObject* InUserObject, FName InFunctionName)
	{
		FDelegate D;
		D.BindUFunction(InUserObject, InFunctionName);
		return D;
	}
};
