/*
 * Ties the lifetime of a heap object or array to one movable pointer. Ownership enters through a
 * constructor or Reset, passes on through a move or Release, and ends when Reset or the destructor
 * hands the old pointer to the deleter. The deleter is a private base class, so an empty one
 * normally adds no size. MakeUnique pairs the allocation with the matching form, single object or
 * array.
 */
#pragma once

// TUniquePtr: sole ownership of a heap object (or array), deleted when the pointer goes.

#include <type_traits>

#include "CoreTypes.h"
#include "Misc/AssertionMacros.h"
#include "Templates/TypeHash.h"
#include "Templates/TemplateUtility.h"

template <typename T>
struct TDefaultDelete
{
	TDefaultDelete() = default;
	// Lets a pointer to a derived class move into a pointer to its base. The object is then
	// deleted as a T, so T needs a virtual destructor in that case.
	template <typename U>
		requires(std::is_convertible_v<U*, T*>)
	TDefaultDelete(const TDefaultDelete<U>&) {}
	void operator()(T* Ptr) const { delete Ptr; }
};

template <typename T>
struct TDefaultDelete<T[]>
{
	// Memory from new[] must go back through delete[], which is why arrays have their own
	// specialisation.
	void operator()(T* Ptr) const { delete[] Ptr; }
};

template <typename T, typename Deleter = TDefaultDelete<T>>
class TUniquePtr : private Deleter
{
public:
	using ElementType = T;

	TUniquePtr() = default;
	TUniquePtr(std::nullptr_t) {}
	// Explicit, so that a raw pointer never gives up its ownership through a silent conversion.
	explicit TUniquePtr(T* InPtr) : Ptr(InPtr) {}
	TUniquePtr(T* InPtr, Deleter&& InDeleter) : Deleter(MoveTemp(InDeleter)), Ptr(InPtr) {}
	TUniquePtr(TUniquePtr&& Other) noexcept : Deleter(MoveTemp(Other.GetDeleter())), Ptr(Other.Release()) {}
	template <typename U, typename OtherDeleter>
		requires(std::is_convertible_v<U*, T*>)
	TUniquePtr(TUniquePtr<U, OtherDeleter>&& Other) : Deleter(MoveTemp(Other.GetDeleter())), Ptr(Other.Release()) {}
	TUniquePtr(const TUniquePtr&) = delete;
	TUniquePtr& operator=(const TUniquePtr&) = delete;
	~TUniquePtr() { Reset(); }

	TUniquePtr& operator=(TUniquePtr&& Other) noexcept
	{
		if (this != &Other)
		{
			// The order matters: Reset destroys the old object with the deleter it was stored
			// with, and only then does the next line replace that deleter.
			Reset(Other.Release());
			GetDeleter() = MoveTemp(Other.GetDeleter());
		}
		return *this;
	}
	template <typename U, typename OtherDeleter>
		requires(std::is_convertible_v<U*, T*>)
	TUniquePtr& operator=(TUniquePtr<U, OtherDeleter>&& Other)
	{
		Reset(Other.Release());
		GetDeleter() = MoveTemp(Other.GetDeleter());
		return *this;
	}
	TUniquePtr& operator=(std::nullptr_t) { Reset(); return *this; }

	bool IsValid() const { return Ptr != nullptr; }
	explicit operator bool() const { return Ptr != nullptr; }
	T* Get() const { return Ptr; }
	// Dereferencing an empty pointer is a caller error, so test with IsValid or operator bool
	// first.
	T* operator->() const { check(Ptr); return Ptr; }
	T& operator*() const { check(Ptr); return *Ptr; }

	// Gives up ownership without deleting.
	[[nodiscard]] T* Release()
	{
		T* Result = Ptr;
		Ptr = nullptr;
		return Result;
	}
	void Reset(T* InPtr = nullptr)
	{
		// Resetting to the pointer already held does nothing; deleting it would leave this object
		// holding a dangling address.
		if (Ptr != InPtr)
		{
			T* Old = Ptr;
			// The new pointer is stored before the old object is deleted, so a destructor that
			// reaches back to this pointer does not find the dying object.
			Ptr = InPtr;
			if (Old) { GetDeleter()(Old); }
		}
	}

	Deleter& GetDeleter() { return static_cast<Deleter&>(*this); }
	const Deleter& GetDeleter() const { return static_cast<const Deleter&>(*this); }

	template <typename U, typename D>
	bool operator==(const TUniquePtr<U, D>& Other) const { return Ptr == Other.Get(); }
	bool operator==(std::nullptr_t) const { return Ptr == nullptr; }

private:
	T* Ptr = nullptr;
};

template <typename T, typename Deleter>
class TUniquePtr<T[], Deleter> : private Deleter
{
public:
	using ElementType = T;

	TUniquePtr() = default;
	TUniquePtr(std::nullptr_t) {}
	explicit TUniquePtr(T* InPtr) : Ptr(InPtr) {}
	TUniquePtr(TUniquePtr&& Other) noexcept : Ptr(Other.Release()) {}
	TUniquePtr(const TUniquePtr&) = delete;
	TUniquePtr& operator=(const TUniquePtr&) = delete;
	~TUniquePtr() { Reset(); }

	TUniquePtr& operator=(TUniquePtr&& Other) noexcept
	{
		if (this != &Other) { Reset(Other.Release()); }
		return *this;
	}
	TUniquePtr& operator=(std::nullptr_t) { Reset(); return *this; }

	bool IsValid() const { return Ptr != nullptr; }
	explicit operator bool() const { return Ptr != nullptr; }
	T* Get() const { return Ptr; }
	// No length is stored, so the caller must keep Index within the allocated size.
	T& operator[](SIZE_T Index) const { return Ptr[Index]; }

	[[nodiscard]] T* Release()
	{
		T* Result = Ptr;
		Ptr = nullptr;
		return Result;
	}
	void Reset(T* InPtr = nullptr)
	{
		if (Ptr != InPtr)
		{
			T* Old = Ptr;
			Ptr = InPtr;
			if (Old) { static_cast<Deleter&>(*this)(Old); }
		}
	}

	bool operator==(std::nullptr_t) const { return Ptr == nullptr; }

private:
	T* Ptr = nullptr;
};

template <typename T, typename... ArgTypes>
	requires(!std::is_array_v<T>)
inline TUniquePtr<T> MakeUnique(ArgTypes&&... Args)
{
	return TUniquePtr<T>(new T(Forward<ArgTypes>(Args)...));
}

// An array of Size value-initialised elements.
template <typename T>
	requires(std::is_unbounded_array_v<T>)
inline TUniquePtr<T> MakeUnique(SIZE_T Size)
{
	return TUniquePtr<T>(new std::remove_extent_t<T>[Size]());
}

// Hashes the address, in line with operator==; two pointers to equal objects are still different
// keys, and an empty pointer hashes to 0.
template <typename T, typename D>
inline uint32 GetTypeHash(const TUniquePtr<T, D>& Ptr) { return GetTypeHash(Ptr.Get()); }
