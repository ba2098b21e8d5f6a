/*
 * Walks the global object array by index and stops at each object that passes the class and flag
 * filters. The base constructor already moves to the first match and each increment resumes from
 * the saved index, so a loop tests the iterator, reads it, then increments it. The typed iterator
 * runs the same walk and adds an optional exact-class filter.
 */
#pragma once

// Iteration over live objects in object-array (creation) order.

#include "UObject/Class.h"
#include "UObject/UObjectArray.h"

class FObjectIterator
{
public:
	// Unreachable is added to whatever the caller excludes, so objects the collector has marked
	// that way are skipped even with default arguments.
	explicit FObjectIterator(UClass* InClass = UObject::StaticClass(), bool bOnlyGCedObjects = false, EObjectFlags AdditionalExclusionFlags = RF_NoFlags,
		EInternalObjectFlags InternalExclusionFlags = EInternalObjectFlags::None)
		: Class(InClass), ExclusionFlags(AdditionalExclusionFlags), InternalExclusion(InternalExclusionFlags | EInternalObjectFlags::Unreachable)
	{
		Advance();
	}

	explicit operator bool() const { return Current != nullptr; }
	bool operator!() const { return Current == nullptr; }
	UObject* operator*() const { return Current; }
	UObject* operator->() const { return Current; }
	FObjectIterator& operator++() { Advance(); return *this; }

protected:
	void Advance()
	{
		Current = nullptr;
		// Index starts at -1, so the first step looks at slot 0. The array size is read again on
		// every step, so objects appended during the loop can be visited too.
		while (++Index < GUObjectArray.GetObjectArrayNum())
		{
			FUObjectItem* Item = GUObjectArray.IndexToObject(Index);
			if (!Item || !Item->Object || Item->HasAnyFlags(InternalExclusion)) { continue; }
			UObject* Object = static_cast<UObject*>(Item->Object);
			// A null Class switches the class test off and lets objects of every class through.
			if (Object->HasAnyFlags(ExclusionFlags) || (Class && !Object->IsA(Class))) { continue; }
			Current = Object;
			return;
		}
	}

	UClass* Class;
	EObjectFlags ExclusionFlags;
	EInternalObjectFlags InternalExclusion;
	int32 Index = -1;
	UObject* Current = nullptr;
};

// Objects of class T (and subclasses), class default objects excluded unless asked.
template <typename T>
class TObjectIterator : public FObjectIterator
{
public:
	explicit TObjectIterator(EObjectFlags AdditionalExclusionFlags = RF_ClassDefaultObject, bool bIncludeDerivedClasses = true,
		EInternalObjectFlags InInternalExclusionFlags = EInternalObjectFlags::None)
		: FObjectIterator(T::StaticClass(), false, AdditionalExclusionFlags, InInternalExclusionFlags), bExact(!bIncludeDerivedClasses)
	{
		SkipInexact();
	}

	T* operator*() const { return static_cast<T*>(Current); }
	T* operator->() const { return static_cast<T*>(Current); }
	TObjectIterator& operator++() { Advance(); SkipInexact(); return *this; }

private:
	// The base filter uses IsA and so also stops on subclasses. The constructor and the increment
	// both call this afterwards to move past them when only T itself is wanted.
	void SkipInexact()
	{
		while (bExact && Current && Current->GetClass() != T::StaticClass()) { Advance(); }
	}

	bool bExact;
};
