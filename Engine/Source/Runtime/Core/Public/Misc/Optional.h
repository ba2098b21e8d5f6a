/*
 * Holds an optional value in a raw byte buffer inside the object, with a flag telling whether a
 * live value occupies it. Construction goes through Emplace and destruction through Reset, which
 * keep flag and buffer in step; assignment reuses a live value where there is one. Accessors check
 * the flag before they hand out the value.
 */
#pragma once

// TOptional: a value that may be unset, stored inline.

#include <new>
#include <type_traits>

#include "CoreTypes.h"
#include "Misc/AssertionMacros.h"
#include "Templates/TypeHash.h"
#include "Templates/TemplateUtility.h"

struct FNullOpt
{
	// The int parameter leaves the type without a default constructor, so empty braces cannot turn
	// into a NullOpt.
	explicit constexpr FNullOpt(int) {}
};
inline constexpr FNullOpt NullOpt{0};

template <typename OptionalType>
struct TOptional
{
public:
	using ElementType = OptionalType;

	TOptional() {}
	TOptional(FNullOpt) {}
	TOptional(const OptionalType& InValue) { Emplace(InValue); }
	TOptional(OptionalType&& InValue) { Emplace(MoveTemp(InValue)); }
	TOptional(const TOptional& Other)
	{
		if (Other.bIsSet) { Emplace(Other.GetValue()); }
	}
	TOptional(TOptional&& Other)
	{
		// Other stays set afterwards, holding a moved-from value; only its own Reset or destructor
		// ends that value.
		if (Other.bIsSet) { Emplace(MoveTemp(Other.GetValue())); }
	}
	~TOptional() { Reset(); }

	TOptional& operator=(const TOptional& Other)
	{
		if (this != &Other)
		{
			if (Other.bIsSet) { *this = Other.GetValue(); }
			else { Reset(); }
		}
		return *this;
	}
	TOptional& operator=(TOptional&& Other)
	{
		if (this != &Other)
		{
			if (Other.bIsSet) { *this = MoveTemp(Other.GetValue()); }
			else { Reset(); }
		}
		return *this;
	}
	TOptional& operator=(const OptionalType& InValue)
	{
		// A live value is assigned to in place; only an empty buffer needs construction, since
		// assigning to raw bytes would be undefined.
		if (bIsSet) { GetValue() = InValue; }
		else { Emplace(InValue); }
		return *this;
	}
	TOptional& operator=(OptionalType&& InValue)
	{
		if (bIsSet) { GetValue() = MoveTemp(InValue); }
		else { Emplace(MoveTemp(InValue)); }
		return *this;
	}
	TOptional& operator=(FNullOpt) { Reset(); return *this; }

	void Reset()
	{
		if (bIsSet)
		{
			// Cleared before the destructor runs, so code reached from it already sees the
			// optional as unset.
			bIsSet = false;
			Ptr()->~OptionalType();
		}
	}

	template <typename... ArgsType>
	OptionalType& Emplace(ArgsType&&... Args)
	{
		// Built before the old value goes, in case an argument refers to it.
		if (bIsSet)
		{
			OptionalType Tmp(Forward<ArgsType>(Args)...);
			Reset();
			::new (static_cast<void*>(Storage)) OptionalType(MoveTemp(Tmp));
		}
		else
		{
			::new (static_cast<void*>(Storage)) OptionalType(Forward<ArgsType>(Args)...);
		}
		// Set only once construction has finished, so a constructor that throws leaves the
		// optional unset and no destructor runs on raw bytes.
		bIsSet = true;
		return *Ptr();
	}

	bool IsSet() const { return bIsSet; }
	explicit operator bool() const { return bIsSet; }

	OptionalType& GetValue() { check(bIsSet); return *Ptr(); }
	const OptionalType& GetValue() const { check(bIsSet); return *Ptr(); }
	OptionalType* operator->() { return &GetValue(); }
	const OptionalType* operator->() const { return &GetValue(); }
	OptionalType& operator*() { return GetValue(); }
	const OptionalType& operator*() const { return GetValue(); }

	// The value if set, else DefaultValue.
	const OptionalType& Get(const OptionalType& DefaultValue) const { return bIsSet ? *Ptr() : DefaultValue; }
	OptionalType* GetPtrOrNull() { return bIsSet ? Ptr() : nullptr; }
	const OptionalType* GetPtrOrNull() const { return bIsSet ? Ptr() : nullptr; }

	friend bool operator==(const TOptional& L, const TOptional& R)
	{
		if (L.bIsSet != R.bIsSet) { return false; }
		// The flags are equal here, so two unset optionals match without touching their buffers.
		return !L.bIsSet || *L.Ptr() == *R.Ptr();
	}

private:
	// The buffer is declared as bytes, so launder is needed to reach the object that placement new
	// created there.
	OptionalType* Ptr() { return std::launder(reinterpret_cast<OptionalType*>(Storage)); }
	const OptionalType* Ptr() const { return std::launder(reinterpret_cast<const OptionalType*>(Storage)); }

	alignas(OptionalType) unsigned char Storage[sizeof(OptionalType)];
	bool bIsSet = false;
};

template <typename T>
inline uint32 GetTypeHash(const TOptional<T>& Optional)
{
	return Optional.IsSet() ? GetTypeHash(*Optional) : 0;
}
