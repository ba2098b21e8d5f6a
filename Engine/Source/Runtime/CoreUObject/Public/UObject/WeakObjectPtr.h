/*
 * Lets code refer to an object without owning it and ask on each use whether it is still there.
 * Validity questions go through the untyped Get, and the typed wrapper forwards to it and casts
 * the result. Equality and hashing between weak pointers use the stored pair without looking the
 * object up, so they do not change when the object dies.
 */
#pragma once

// FWeakObjectPtr / TWeakObjectPtr: an (index, serial) pair into the object array that goes null when
// the object is destroyed; never keeps it alive.

#include "Templates/TypeHash.h"
#include "UObject/UObjectArray.h"

class UObject;

struct COREUOBJECT_API FWeakObjectPtr
{
	FWeakObjectPtr() = default;
	FWeakObjectPtr(const UObject* Object) { *this = Object; }
	FWeakObjectPtr& operator=(const UObject* Object);

	// Null once the object is gone (or, unless asked, pending kill).
	UObject* Get(bool bEvenIfPendingKill = false) const;
	bool IsValid(bool bEvenIfPendingKill = false) const { return Get(bEvenIfPendingKill) != nullptr; }
	// Set once and now gone.
	bool IsStale() const { return ObjectSerialNumber != 0 && Get(true) == nullptr; }
	void Reset() { ObjectIndex = INDEX_NONE; ObjectSerialNumber = 0; }
	// Pointers to two different destroyed objects stay unequal, and a stale pointer differs from a
	// reset one, although Get returns null for both.
	bool operator==(const FWeakObjectPtr& Other) const { return ObjectIndex == Other.ObjectIndex && ObjectSerialNumber == Other.ObjectSerialNumber; }
	bool operator!=(const FWeakObjectPtr& Other) const { return !(*this == Other); }
	// Built from the stored pair alone, so a key in a set or map keeps its hash after its object
	// is gone.
	friend uint32 GetTypeHash(const FWeakObjectPtr& Ptr) { return HashCombine(uint32(Ptr.ObjectIndex), uint32(Ptr.ObjectSerialNumber)); }

private:
	int32 ObjectIndex = INDEX_NONE;
	// Zero means no object was set; IsStale relies on this to tell an empty pointer from one whose
	// object has gone.
	int32 ObjectSerialNumber = 0;
};

template <typename T>
class TWeakObjectPtr
{
public:
	TWeakObjectPtr() = default;
	TWeakObjectPtr(std::nullptr_t) {}
	// T must be a complete type where this is used, because the cast from T to UObject needs to
	// see the inheritance.
	template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
	TWeakObjectPtr(U* Object) : Weak(static_cast<const UObject*>(static_cast<const T*>(Object))) {}
	template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
	TWeakObjectPtr(const TWeakObjectPtr<U>& Other) : Weak(Other.GetWeak()) {}

	T* Get(bool bEvenIfPendingKill = false) const { return static_cast<T*>(Weak.Get(bEvenIfPendingKill)); }
	T* operator->() const { return Get(); }
	// Get returns null for a pending-kill object as well, so check IsValid before dereferencing.
	T& operator*() const { return *Get(); }
	bool IsValid(bool bEvenIfPendingKill = false) const { return Weak.IsValid(bEvenIfPendingKill); }
	bool IsStale() const { return Weak.IsStale(); }
	explicit operator bool() const { return IsValid(); }
	void Reset() { Weak.Reset(); }
	bool operator==(const TWeakObjectPtr& Other) const { return Weak == Other.Weak; }
	bool operator!=(const TWeakObjectPtr& Other) const { return Weak != Other.Weak; }
	// Looks the object up with pending kill allowed, so a pointer still equals its object in that
	// state, and a stale pointer equals null.
	bool operator==(const T* Other) const { return Get(true) == Other; }
	const FWeakObjectPtr& GetWeak() const { return Weak; }
	friend uint32 GetTypeHash(const TWeakObjectPtr& Ptr) { return GetTypeHash(Ptr.Weak); }

private:
	FWeakObjectPtr Weak;
};
