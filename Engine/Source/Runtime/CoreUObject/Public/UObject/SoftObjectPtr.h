/*
 * Adds a static type to FSoftObjectPtr, which does the resolving and loading. Both templates check
 * the type when the object is fetched, not when the path is stored, so a path to something of
 * another type is accepted and then reads as null.
 */
#pragma once

// TSoftObjectPtr / TSoftClassPtr: typed soft references; Get() is null until the object is in memory.

#include "UObject/Class.h"
#include "UObject/SoftObjectPath.h"

template <typename T>
class TSoftObjectPtr
{
public:
	TSoftObjectPtr() = default;
	TSoftObjectPtr(std::nullptr_t) {}
	TSoftObjectPtr(const T* Object) : SoftObjectPtr(static_cast<const UObject*>(Object)) {}
	explicit TSoftObjectPtr(const FSoftObjectPath& Path) : SoftObjectPtr(Path) {}

	// The IsA test guards the static_cast: an object found at the path but not a T gives null.
	T* Get() const { UObject* Object = SoftObjectPtr.Get(); return Object && Object->IsA(StaticClass<T>()) ? static_cast<T*>(Object) : nullptr; }
	T* LoadSynchronous() const { UObject* Object = SoftObjectPtr.LoadSynchronous(); return Object && Object->IsA(StaticClass<T>()) ? static_cast<T*>(Object) : nullptr; }
	T* operator->() const { return Get(); }
	bool IsValid() const { return Get() != nullptr; }
	bool IsNull() const { return SoftObjectPtr.IsNull(); }
	// Asks the untyped pointer, so it ignores T. For a loaded object of the wrong type IsNull(),
	// IsPending() and IsValid() are all false, and waiting for IsValid() after a load would not
	// end.
	bool IsPending() const { return SoftObjectPtr.IsPending(); }
	const FSoftObjectPath& ToSoftObjectPath() const { return SoftObjectPtr.ToSoftObjectPath(); }
	FString ToString() const { return ToSoftObjectPath().ToString(); }
	FString GetAssetName() const { return ToSoftObjectPath().GetAssetName(); }
	FString GetLongPackageName() const { return ToSoftObjectPath().GetLongPackageName(); }
	void Reset() { SoftObjectPtr.Reset(); }
	explicit operator bool() const { return IsValid(); }
	bool operator==(const TSoftObjectPtr& Other) const { return SoftObjectPtr == Other.SoftObjectPtr; }
	bool operator!=(const TSoftObjectPtr& Other) const { return SoftObjectPtr != Other.SoftObjectPtr; }
	friend uint32 GetTypeHash(const TSoftObjectPtr& Ptr) { return GetTypeHash(Ptr.SoftObjectPtr); }

private:
	FSoftObjectPtr SoftObjectPtr;
};

template <typename T>
class TSoftClassPtr
{
public:
	TSoftClassPtr() = default;
	TSoftClassPtr(std::nullptr_t) {}
	// Accepts any class; whether it derives from T is tested by Filter on each Get().
	TSoftClassPtr(const UClass* Class) : SoftObjectPtr(static_cast<const UObject*>(Class)) {}
	explicit TSoftClassPtr(const FSoftObjectPath& Path) : SoftObjectPtr(Path) {}

	// A class derived from T, or null.
	UClass* Get() const { return Filter(SoftObjectPtr.Get()); }
	UClass* LoadSynchronous() const { return Filter(SoftObjectPtr.LoadSynchronous()); }
	bool IsValid() const { return Get() != nullptr; }
	bool IsNull() const { return SoftObjectPtr.IsNull(); }
	bool IsPending() const { return SoftObjectPtr.IsPending(); }
	const FSoftObjectPath& ToSoftObjectPath() const { return SoftObjectPtr.ToSoftObjectPath(); }
	FString ToString() const { return ToSoftObjectPath().ToString(); }
	void Reset() { SoftObjectPtr.Reset(); }
	bool operator==(const TSoftClassPtr& Other) const { return SoftObjectPtr == Other.SoftObjectPtr; }
	friend uint32 GetTypeHash(const TSoftClassPtr& Ptr) { return GetTypeHash(Ptr.SoftObjectPtr); }

private:
	// The order of the tests matters: the object must be known to be a UClass before it is cast to
	// call IsChildOf. T itself passes as well as its subclasses.
	static UClass* Filter(UObject* Object)
	{
		return Object && Object->IsA(UClass::StaticClass()) && static_cast<UClass*>(Object)->IsChildOf(StaticClass<T>()) ? static_cast<UClass*>(Object) : nullptr;
	}

	FSoftObjectPtr SoftObjectPtr;
};
