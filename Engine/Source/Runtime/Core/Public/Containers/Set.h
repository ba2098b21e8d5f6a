#pragma once

// TSet: a hashed set that keeps insertion order. Elements live in one dense array, in the order they were
// added; a power-of-two bucket table chains them by hash. Removal leaves a hole that iteration skips and that
// is squeezed out later, so the remaining elements keep their order, and a re-added element goes at the end.
// Pointers and references to elements, and FSetElementIds, are invalidated by any add or remove.

#include <algorithm>
#include <bit>
#include <initializer_list>
#include <new>
#include <type_traits>

#include "Containers/Array.h"
#include "Containers/ContainerAllocationPolicies.h"
#include "HAL/Memory.h"
#include "Misc/AssertionMacros.h"
#include "Templates/TypeHash.h"
#include "Templates/TemplateUtility.h"

// Names one slot of a set; valid until the set is next changed.
class FSetElementId
{
public:
	FSetElementId() = default;
	static FSetElementId FromInteger(int32 Integer) { FSetElementId Id; Id.Index = Integer; return Id; }

	bool IsValidId() const { return Index != INDEX_NONE; }
	int32 AsInteger() const { return Index; }
	operator int32() const { return Index; }
	bool operator==(const FSetElementId& Other) const { return Index == Other.Index; }

private:
	int32 Index = INDEX_NONE;
};

// How a set gets the key of an element, compares keys and hashes them.
template <typename ElementType, typename InKeyType, bool bInAllowDuplicateKeys = false>
struct BaseKeyFuncs
{
	using KeyType = InKeyType;
	using KeyInitType = const InKeyType&;
	using ElementInitType = const ElementType&;
	static constexpr bool bAllowDuplicateKeys = bInAllowDuplicateKeys;
};

template <typename ElementType, bool bInAllowDuplicateKeys = false>
struct DefaultKeyFuncs : BaseKeyFuncs<ElementType, ElementType, bInAllowDuplicateKeys>
{
	static const ElementType& GetSetKey(const ElementType& Element) { return Element; }
	template <typename ComparableKey>
	static bool Matches(const ElementType& A, const ComparableKey& B) { return A == B; }
	static uint32 GetKeyHash(const ElementType& Key) { return GetTypeHash(Key); }
};

template <typename InElementType, typename KeyFuncs = DefaultKeyFuncs<InElementType>, typename Allocator = FDefaultSetAllocator>
class TSet
{
public:
	using ElementType = InElementType;
	using KeyType = typename KeyFuncs::KeyType;
	using KeyInitType = typename KeyFuncs::KeyInitType;
	using ElementInitType = typename KeyFuncs::ElementInitType;

private:
	static constexpr int32 DeadSlot = -2;

	struct FSlot
	{
		union
		{
			ElementType Value;
		};
		uint32 Hash;
		int32 HashNext; // next slot in the same bucket, INDEX_NONE at the end, DeadSlot for a hole

		FSlot() {}
		~FSlot() {}
		FORCEINLINE bool IsAlive() const { return HashNext != DeadSlot; }
	};

public:
	TSet() = default;
	TSet(std::initializer_list<ElementType> Init) { Append(Init); }
	explicit TSet(const TArray<ElementType>& Array) { Append(Array); }
	explicit TSet(TArray<ElementType>&& Array) { Append(MoveTemp(Array)); }
	TSet(const TSet& Other) { CopyFrom(Other); }
	TSet(TSet&& Other) noexcept { StealFrom(Other); }
	~TSet() { Release(); }

	TSet& operator=(const TSet& Other)
	{
		if (this != &Other)
		{
			TSet Copy(Other);
			Release();
			StealFrom(Copy);
		}
		return *this;
	}
	TSet& operator=(TSet&& Other) noexcept
	{
		if (this != &Other)
		{
			Release();
			StealFrom(Other);
		}
		return *this;
	}
	TSet& operator=(std::initializer_list<ElementType> Init)
	{
		Reset();
		Append(Init);
		return *this;
	}

	FORCEINLINE int32 Num() const { return NumElements; }
	FORCEINLINE bool IsEmpty() const { return NumElements == 0; }
	// One past the highest slot index; slots below it may be holes (see IsValidId).
	FORCEINLINE int32 GetMaxIndex() const { return NumSlots; }
	SIZE_T GetAllocatedSize() const { return SIZE_T(MaxSlots) * sizeof(FSlot) + SIZE_T(HashSize) * sizeof(int32); }

	// Adding. An element equal to one already there replaces it in place (or is added again when the key
	// funcs allow duplicates). bIsAlreadyInSetPtr tells which happened.
	FSetElementId Add(const ElementType& Element, bool* bIsAlreadyInSetPtr = nullptr) { return Emplace(Element, bIsAlreadyInSetPtr); }
	FSetElementId Add(ElementType&& Element, bool* bIsAlreadyInSetPtr = nullptr) { return Emplace(MoveTemp(Element), bIsAlreadyInSetPtr); }
	template <typename ArgType>
	FSetElementId Emplace(ArgType&& Arg, bool* bIsAlreadyInSetPtr = nullptr)
	{
		if constexpr (std::is_same_v<std::decay_t<ArgType>, ElementType>)
		{
			return EmplaceWithKey(KeyFuncs::GetSetKey(Arg), bIsAlreadyInSetPtr, Forward<ArgType>(Arg));
		}
		else
		{
			ElementType Element(Forward<ArgType>(Arg));
			return EmplaceWithKey(KeyFuncs::GetSetKey(Element), bIsAlreadyInSetPtr, MoveTemp(Element));
		}
	}

	template <typename RangeType>
		requires(requires(const RangeType& R) { R.begin(); R.end(); })
	void Append(const RangeType& Range)
	{
		for (const auto& Element : Range) { Add(Element); }
	}
	void Append(TArray<ElementType>&& Array)
	{
		Reserve(NumElements + Array.Num());
		for (ElementType& Element : Array) { Add(MoveTemp(Element)); }
		Array.Empty();
	}
	void Append(TSet&& Other)
	{
		Reserve(NumElements + Other.Num());
		for (ElementType& Element : Other) { Add(MoveTemp(Element)); }
		Other.Empty();
	}
	void Append(std::initializer_list<ElementType> Init)
	{
		Reserve(NumElements + int32(Init.size()));
		for (const ElementType& Element : Init) { Add(Element); }
	}

	// Lookup
	FSetElementId FindId(KeyInitType Key) const { return FSetElementId::FromInteger(FindIndex(Key)); }
	ElementType* Find(KeyInitType Key)
	{
		const int32 Index = FindIndex(Key);
		return Index != INDEX_NONE ? &Slots[Index].Value : nullptr;
	}
	const ElementType* Find(KeyInitType Key) const { return const_cast<TSet*>(this)->Find(Key); }
	bool Contains(KeyInitType Key) const { return FindIndex(Key) != INDEX_NONE; }
	ElementType& FindChecked(KeyInitType Key)
	{
		ElementType* Found = Find(Key);
		check(Found);
		return *Found;
	}
	const ElementType& FindChecked(KeyInitType Key) const { return const_cast<TSet*>(this)->FindChecked(Key); }

	// Lookup by a precomputed hash and any key comparable with the element key, which must hash the same.
	template <typename ComparableKey>
	ElementType* FindByHash(uint32 KeyHash, const ComparableKey& Key)
	{
		const int32 Index = FindIndexByHash(KeyHash, Key);
		return Index != INDEX_NONE ? &Slots[Index].Value : nullptr;
	}
	template <typename ComparableKey>
	const ElementType* FindByHash(uint32 KeyHash, const ComparableKey& Key) const { return const_cast<TSet*>(this)->FindByHash(KeyHash, Key); }
	template <typename ComparableKey>
	bool ContainsByHash(uint32 KeyHash, const ComparableKey& Key) const { return FindIndexByHash(KeyHash, Key) != INDEX_NONE; }

	bool IsValidId(FSetElementId Id) const
	{
		const int32 Index = Id.AsInteger();
		return Index >= 0 && Index < NumSlots && Slots[Index].IsAlive();
	}
	ElementType& operator[](FSetElementId Id) { check(IsValidId(Id)); return Slots[Id.AsInteger()].Value; }
	const ElementType& operator[](FSetElementId Id) const { check(IsValidId(Id)); return Slots[Id.AsInteger()].Value; }
	ElementType& Get(FSetElementId Id) { return (*this)[Id]; }
	const ElementType& Get(FSetElementId Id) const { return (*this)[Id]; }

	// Removing; returns how many elements went.
	int32 Remove(KeyInitType Key)
	{
		if constexpr (KeyFuncs::bAllowDuplicateKeys)
		{
			const KeyType KeyCopy = Key; // Key may live in an element that goes
			int32 Removed = 0;
			for (int32 Index = FindIndex(KeyCopy); Index != INDEX_NONE; Index = FindIndex(KeyCopy))
			{
				RemoveAtIndex(Index);
				++Removed;
			}
			if (Removed) { CompactIfSparse(); }
			return Removed;
		}
		else
		{
			const int32 Index = FindIndex(Key);
			if (Index == INDEX_NONE) { return 0; }
			RemoveAtIndex(Index);
			CompactIfSparse();
			return 1;
		}
	}
	void Remove(FSetElementId Id)
	{
		check(IsValidId(Id));
		RemoveAtIndex(Id.AsInteger());
		CompactIfSparse();
	}

	// Empty() frees the storage unless slack is asked for; Reset() keeps it.
	void Empty(int32 ExpectedNumElements = 0)
	{
		Release();
		if (ExpectedNumElements > 0) { Reserve(ExpectedNumElements); }
	}
	void Reset()
	{
		DestroyAll();
		ClearBuckets();
	}
	void Reserve(int32 Number)
	{
		check(Number >= 0);
		if (Number == 0) { return; }
		if (Number > MaxSlots) { ReallocateSlots(Number); }
	}
	void Shrink()
	{
		Compact();
		if (MaxSlots != NumSlots) { ReallocateSlots(NumSlots); }
	}
	// Squeezes out the holes left by removal; order is kept.
	void Compact()
	{
		if (NumSlots == NumElements) { return; }
		int32 Write = 0;
		for (int32 Read = 0; Read < NumSlots; ++Read)
		{
			if (!Slots[Read].IsAlive()) { continue; }
			if (Write != Read)
			{
				::new (static_cast<void*>(&Slots[Write].Value)) ElementType(MoveTemp(Slots[Read].Value));
				Slots[Read].Value.~ElementType();
				Slots[Write].Hash = Slots[Read].Hash;
				Slots[Write].HashNext = 0;
				Slots[Read].HashNext = DeadSlot;
			}
			++Write;
		}
		NumSlots = Write;
		RebuildBuckets();
	}
	void CompactStable() { Compact(); }
	// Recomputes every hash, for when keys were changed in place.
	void Rehash()
	{
		for (int32 Index = 0; Index < NumSlots; ++Index)
		{
			if (Slots[Index].IsAlive()) { Slots[Index].Hash = KeyFuncs::GetKeyHash(KeyFuncs::GetSetKey(Slots[Index].Value)); }
		}
		RebuildBuckets();
	}

	// Set algebra; results keep this set's order, then Other's.
	TSet Union(const TSet& Other) const
	{
		TSet Result(*this);
		Result.Reserve(NumElements + Other.Num());
		for (const ElementType& Element : Other) { Result.Add(Element); }
		return Result;
	}
	TSet Intersect(const TSet& Other) const
	{
		TSet Result;
		for (const ElementType& Element : *this)
		{
			if (Other.Contains(KeyFuncs::GetSetKey(Element))) { Result.Add(Element); }
		}
		return Result;
	}
	TSet Difference(const TSet& Other) const
	{
		TSet Result;
		for (const ElementType& Element : *this)
		{
			if (!Other.Contains(KeyFuncs::GetSetKey(Element))) { Result.Add(Element); }
		}
		return Result;
	}
	// True when every element of Other is in this set.
	bool Includes(const TSet& Other) const
	{
		for (const ElementType& Element : Other)
		{
			if (!Contains(KeyFuncs::GetSetKey(Element))) { return false; }
		}
		return true;
	}

	TArray<ElementType> Array() const
	{
		TArray<ElementType> Result;
		Result.Reserve(NumElements);
		for (const ElementType& Element : *this) { Result.Add(Element); }
		return Result;
	}

	// Reorders the elements; equal elements keep their relative order.
	template <typename PredicateType>
	void Sort(const PredicateType& Predicate)
	{
		TArray<ElementType> Elements;
		Elements.Reserve(NumElements);
		for (ElementType& Element : *this) { Elements.Add(MoveTemp(Element)); }
		Elements.StableSort(Predicate);
		Reset();
		Reserve(Elements.Num());
		for (ElementType& Element : Elements)
		{
			const uint32 Hash = KeyFuncs::GetKeyHash(KeyFuncs::GetSetKey(Element));
			AddNewByHash(Hash, MoveTemp(Element));
		}
	}
	template <typename PredicateType>
	void StableSort(const PredicateType& Predicate) { Sort(Predicate); }

	// Iteration in insertion order.
	template <bool bConst>
	class TBaseIterator
	{
	public:
		using SetType = std::conditional_t<bConst, const TSet, TSet>;
		using ItElementType = std::conditional_t<bConst, const ElementType, ElementType>;

		TBaseIterator(SetType& InSet, int32 StartIndex = 0) : Set(&InSet), Index(StartIndex) { SkipHoles(); }
		// Only the iterator that removed elements squeezes out their holes, once it is done.
		TBaseIterator(const TBaseIterator& Other) : Set(Other.Set), Index(Other.Index) {}
		TBaseIterator& operator=(const TBaseIterator& Other)
		{
			Set = Other.Set;
			Index = Other.Index;
			return *this;
		}
		~TBaseIterator()
		{
			if constexpr (!bConst)
			{
				if (bRemovedAny) { Set->CompactIfSparse(); }
			}
		}

		TBaseIterator& operator++() { ++Index; SkipHoles(); return *this; }
		explicit operator bool() const { return Index < Set->NumSlots; }
		bool operator!() const { return !bool(*this); }
		ItElementType& operator*() const { return Set->Slots[Index].Value; }
		ItElementType* operator->() const { return &Set->Slots[Index].Value; }
		FSetElementId GetId() const { return FSetElementId::FromInteger(Index); }
		ItElementType& ElementIt() const { return **this; }
		bool operator==(const TBaseIterator& Other) const { return Set == Other.Set && Index == Other.Index; }

		// Removes the current element; the next ++ moves to the one after it.
		void RemoveCurrent()
			requires(!bConst)
		{
			Set->RemoveAtIndex(Index);
			bRemovedAny = true;
		}

	protected:
		void SkipHoles()
		{
			while (Index < Set->NumSlots && !Set->Slots[Index].IsAlive()) { ++Index; }
		}

		SetType* Set;
		int32 Index;
		bool bRemovedAny = false;
	};
	using TIterator = TBaseIterator<false>;
	using TConstIterator = TBaseIterator<true>;

	TIterator CreateIterator() { return TIterator(*this); }
	TConstIterator CreateConstIterator() const { return TConstIterator(*this); }

	// Range-for support; adding or removing during a range-for is not allowed (use CreateIterator).
	template <bool bConst>
	class TRangedIterator
	{
	public:
		using SlotType = std::conditional_t<bConst, const typename TSet::FSlot, typename TSet::FSlot>;
		using ItElementType = std::conditional_t<bConst, const ElementType, ElementType>;

		TRangedIterator(SlotType* InSlot, SlotType* InEnd) : Slot(InSlot), End(InEnd) { SkipHoles(); }
		TRangedIterator& operator++() { ++Slot; SkipHoles(); return *this; }
		ItElementType& operator*() const { return Slot->Value; }
		ItElementType* operator->() const { return &Slot->Value; }
		bool operator!=(const TRangedIterator& Other) const { return Slot != Other.Slot; }
		bool operator==(const TRangedIterator& Other) const { return Slot == Other.Slot; }

	private:
		void SkipHoles()
		{
			while (Slot != End && !Slot->IsAlive()) { ++Slot; }
		}
		SlotType* Slot;
		SlotType* End;
	};
	TRangedIterator<false> begin() { return TRangedIterator<false>(Slots, Slots + NumSlots); }
	TRangedIterator<false> end() { return TRangedIterator<false>(Slots + NumSlots, Slots + NumSlots); }
	TRangedIterator<true> begin() const { return TRangedIterator<true>(Slots, Slots + NumSlots); }
	TRangedIterator<true> end() const { return TRangedIterator<true>(Slots + NumSlots, Slots + NumSlots); }

	// Building blocks for TMap, which looks a key up once and then adds or replaces without hashing again.
	uint32 HashKey(KeyInitType Key) const { return KeyFuncs::GetKeyHash(Key); }
	template <typename ComparableKey>
	FORCEINLINE int32 FindIndexByHash(uint32 Hash, const ComparableKey& Key) const
	{
		if (NumElements == 0) { return INDEX_NONE; }
		for (int32 Index = Buckets[BucketOf(Hash)]; Index != INDEX_NONE; Index = Slots[Index].HashNext)
		{
			const FSlot& Slot = Slots[Index];
			if (Slot.Hash == Hash && KeyFuncs::Matches(KeyFuncs::GetSetKey(Slot.Value), Key)) { return Index; }
		}
		return INDEX_NONE;
	}
	// The next element after Index in the same bucket chain with a matching key (for duplicate keys).
	template <typename ComparableKey>
	int32 FindNextIndexByHash(int32 Index, uint32 Hash, const ComparableKey& Key) const
	{
		for (Index = Slots[Index].HashNext; Index != INDEX_NONE; Index = Slots[Index].HashNext)
		{
			const FSlot& Slot = Slots[Index];
			if (Slot.Hash == Hash && KeyFuncs::Matches(KeyFuncs::GetSetKey(Slot.Value), Key)) { return Index; }
		}
		return INDEX_NONE;
	}
	int32 FindIndex(KeyInitType Key) const { return NumElements == 0 ? INDEX_NONE : FindIndexByHash(KeyFuncs::GetKeyHash(Key), Key); }
	// Constructs a new element at the end; the caller has checked that its key is not there.
	template <typename... ArgTypes>
	int32 AddNewByHash(uint32 Hash, ArgTypes&&... Args)
	{
		int32 Index;
		if (NumSlots == MaxSlots)
		{
			// Built first: an argument may refer to an element that growing moves.
			ElementType Tmp(Forward<ArgTypes>(Args)...);
			MakeRoomForOne();
			Index = NumSlots;
			::new (static_cast<void*>(&Slots[Index].Value)) ElementType(MoveTemp(Tmp));
		}
		else
		{
			Index = NumSlots;
			::new (static_cast<void*>(&Slots[Index].Value)) ElementType(Forward<ArgTypes>(Args)...);
		}
		++NumSlots;
		++NumElements;
		Link(Index, Hash);
		return Index;
	}
	// Replaces the element at Index with one whose key is equal, keeping its position.
	template <typename... ArgTypes>
	void ReplaceAtIndex(int32 Index, ArgTypes&&... Args)
	{
		ElementType Tmp(Forward<ArgTypes>(Args)...);
		ElementType* Target = &Slots[Index].Value;
		Target->~ElementType();
		::new (static_cast<void*>(Target)) ElementType(MoveTemp(Tmp));
	}
	ElementType& GetAtIndex(int32 Index) { return Slots[Index].Value; }
	const ElementType& GetAtIndex(int32 Index) const { return Slots[Index].Value; }
	// Removes without squeezing out the hole, so indices of other elements stay valid.
	void RemoveAtIndex(int32 Index)
	{
		check(Index >= 0 && Index < NumSlots && Slots[Index].IsAlive());
		Unlink(Index);
		Slots[Index].Value.~ElementType();
		Slots[Index].HashNext = DeadSlot;
		--NumElements;
		if (NumElements == 0)
		{
			NumSlots = 0;
			ClearBuckets();
		}
		else
		{
			while (NumSlots > 0 && !Slots[NumSlots - 1].IsAlive()) { --NumSlots; }
		}
	}
	// Squeezes out holes once they outnumber the elements, keeping iteration and memory proportional to Num().
	void CompactIfSparse()
	{
		const int32 Holes = NumSlots - NumElements;
		if (Holes > 16 && Holes > NumElements) { Compact(); }
	}

private:
	template <typename KeyArg, typename ArgType>
	FSetElementId EmplaceWithKey(const KeyArg& Key, bool* bIsAlreadyInSetPtr, ArgType&& Arg)
	{
		const uint32 Hash = KeyFuncs::GetKeyHash(Key);
		if constexpr (!KeyFuncs::bAllowDuplicateKeys)
		{
			const int32 Existing = FindIndexByHash(Hash, Key);
			if (Existing != INDEX_NONE)
			{
				ReplaceAtIndex(Existing, Forward<ArgType>(Arg));
				if (bIsAlreadyInSetPtr) { *bIsAlreadyInSetPtr = true; }
				return FSetElementId::FromInteger(Existing);
			}
		}
		if (bIsAlreadyInSetPtr) { *bIsAlreadyInSetPtr = false; }
		return FSetElementId::FromInteger(AddNewByHash(Hash, Forward<ArgType>(Arg)));
	}

	FORCEINLINE int32 BucketOf(uint32 Hash) const
	{
		// Fibonacci hashing spreads weak hashes (small integers, aligned pointers) over the table.
		return int32((Hash * 0x9E3779B9u) >> HashShift);
	}
	static int32 HashSizeFor(int32 NumberOfElements)
	{
		int32 Size = 4;
		while (Size < NumberOfElements) { Size *= 2; }
		return Size;
	}
	void Link(int32 Index, uint32 Hash)
	{
		int32& Head = Buckets[BucketOf(Hash)];
		Slots[Index].Hash = Hash;
		Slots[Index].HashNext = Head;
		Head = Index;
	}
	void Unlink(int32 Index)
	{
		int32* Link = &Buckets[BucketOf(Slots[Index].Hash)];
		while (*Link != Index)
		{
			check(*Link != INDEX_NONE);
			Link = &Slots[*Link].HashNext;
		}
		*Link = Slots[Index].HashNext;
	}
	void RebuildBuckets()
	{
		ClearBuckets();
		// Linked front-first in slot order, so a bucket lists newer elements first, as adding one at a time does.
		for (int32 Index = 0; Index < NumSlots; ++Index)
		{
			if (!Slots[Index].IsAlive()) { continue; }
			int32& Head = Buckets[BucketOf(Slots[Index].Hash)];
			Slots[Index].HashNext = Head;
			Head = Index;
		}
	}
	void ClearBuckets()
	{
		if (Buckets) { std::fill(Buckets, Buckets + HashSize, int32(INDEX_NONE)); }
	}
	void MakeRoomForOne()
	{
		const int32 Holes = NumSlots - NumElements;
		if (Holes > 0 && Holes >= NumSlots / 4)
		{
			Compact();
			return;
		}
		ReallocateSlots(std::max(NumSlots + 1, DefaultCalculateSlackGrow(NumSlots + 1, MaxSlots)));
	}
	// Slots and buckets share one allocation: the buckets follow the slots, one per slot rounded up to a power of two.
	void ReallocateSlots(int32 NewMax)
	{
		check(NewMax >= NumSlots);
		const int32 NewHashSize = NewMax > 0 ? HashSizeFor(NewMax) : 0;
		FSlot* NewSlots = nullptr;
		if (NewMax > 0)
		{
			const SIZE_T Bytes = SIZE_T(NewMax) * sizeof(FSlot) + SIZE_T(NewHashSize) * sizeof(int32);
			NewSlots = static_cast<FSlot*>(FMemory::Malloc(Bytes, uint32(alignof(FSlot))));
		}
		for (int32 Index = 0; Index < NumSlots; ++Index)
		{
			FSlot& From = Slots[Index];
			FSlot& To = NewSlots[Index];
			To.Hash = From.Hash;
			To.HashNext = From.HashNext;
			if (From.IsAlive())
			{
				::new (static_cast<void*>(&To.Value)) ElementType(MoveTemp(From.Value));
				From.Value.~ElementType();
			}
		}
		FreeBlock();
		Slots = NewSlots;
		MaxSlots = NewMax;
		HashSize = NewHashSize;
		HashShift = NewHashSize > 0 ? 32 - std::countr_zero(uint32(NewHashSize)) : 32;
		Buckets = NewSlots ? reinterpret_cast<int32*>(reinterpret_cast<unsigned char*>(NewSlots) + SIZE_T(NewMax) * sizeof(FSlot)) : nullptr;
		if (Buckets) { RebuildBuckets(); }
	}
	void FreeBlock()
	{
		FMemory::Free(Slots);
	}
	void DestroyAll()
	{
		for (int32 Index = 0; Index < NumSlots; ++Index)
		{
			if (Slots[Index].IsAlive()) { Slots[Index].Value.~ElementType(); }
		}
		NumSlots = 0;
		NumElements = 0;
	}
	void Release()
	{
		DestroyAll();
		FreeBlock();
		Slots = nullptr;
		Buckets = nullptr;
		MaxSlots = 0;
		HashSize = 0;
		HashShift = 32;
	}
	void CopyFrom(const TSet& Other)
	{
		if (Other.NumElements == 0) { return; }
		ReallocateSlots(Other.NumElements);
		for (int32 Index = 0; Index < Other.NumSlots; ++Index)
		{
			const FSlot& From = Other.Slots[Index];
			if (!From.IsAlive()) { continue; }
			::new (static_cast<void*>(&Slots[NumSlots].Value)) ElementType(From.Value);
			Slots[NumSlots].Hash = From.Hash;
			Slots[NumSlots].HashNext = INDEX_NONE;
			++NumSlots;
			++NumElements;
		}
		RebuildBuckets();
	}
	void StealFrom(TSet& Other)
	{
		Slots = Other.Slots;
		Buckets = Other.Buckets;
		NumSlots = Other.NumSlots;
		NumElements = Other.NumElements;
		MaxSlots = Other.MaxSlots;
		HashSize = Other.HashSize;
		HashShift = Other.HashShift;
		Other.Slots = nullptr;
		Other.Buckets = nullptr;
		Other.NumSlots = Other.NumElements = Other.MaxSlots = Other.HashSize = 0;
		Other.HashShift = 32;
	}

	FSlot* Slots = nullptr;
	int32* Buckets = nullptr;
	int32 NumSlots = 0;    // slots in use, holes included
	int32 NumElements = 0; // live elements
	int32 MaxSlots = 0;
	int32 HashSize = 0;    // bucket count, a power of two, at least MaxSlots
	int32 HashShift = 32;
};

template <typename T, typename K, typename A>
inline void Swap(TSet<T, K, A>& L, TSet<T, K, A>& R)
{
	TSet<T, K, A> Tmp = MoveTemp(L);
	L = MoveTemp(R);
	R = MoveTemp(Tmp);
}
