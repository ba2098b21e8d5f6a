/*
 * Builds hashed maps on a set of pairs: TMapBase owns the set with its lookup, copying out and
 * iteration, TSortableMapBase adds sorting, and TMap and TMultiMap put their adding and removing
 * rules on top. The bAllowDuplicateKeys flag in KeyFuncs decides at compile time whether an add
 * first looks for the key. Adds pass through AddPair or FindOrAddPair, which hash the key once and
 * use that hash for both search and insertion. Code that removes by index calls CompactIfSparse
 * last, because the indices it holds must stay good until then.
 */
#pragma once

// TMap and TMultiMap: hashed key-value maps over TSet<TPair<Key, Value>>, iterated in insertion order.
// Add of a key already in a TMap replaces that pair in place, keeping its position. Pointers and references
// returned by Find, FindOrAdd, Add and operator[] are invalidated by the next add or remove.

#include <algorithm>
#include <initializer_list>
#include <type_traits>

#include "Containers/Array.h"
#include "Containers/Set.h"
#include "Misc/AssertionMacros.h"
#include "Templates/Tuple.h"
#include "Templates/TypeHash.h"
#include "Templates/TemplateUtility.h"

// Tells the set to hash and compare a pair by its Key alone, so (1, a) and (1, b) count as the
// same entry to a lookup. Keys that compare equal must also hash equal, or a search can miss a key
// that is present.
template <typename KeyType, typename ValueType, bool bInAllowDuplicateKeys>
struct TDefaultMapKeyFuncs : BaseKeyFuncs<TPair<KeyType, ValueType>, KeyType, bInAllowDuplicateKeys>
{
	static const KeyType& GetSetKey(const TPair<KeyType, ValueType>& Element) { return Element.Key; }
	// Templated so that a lookup can compare a stored key with another type directly, which
	// FindByHash relies on.
	template <typename ComparableKey>
	static bool Matches(const KeyType& A, const ComparableKey& B) { return A == B; }
	static uint32 GetKeyHash(const KeyType& Key) { return GetTypeHash(Key); }
};

// Adds nothing to its base. It is the default KeyFuncs of both maps, with the duplicate flag false
// for TMap and true for TMultiMap.
template <typename KeyType, typename ValueType, bool bInAllowDuplicateKeys>
struct TDefaultMapHashableKeyFuncs : TDefaultMapKeyFuncs<KeyType, ValueType, bInAllowDuplicateKeys>
{
};

// What TMap and TMultiMap share.
template <typename InKeyType, typename InValueType, typename SetAllocator, typename KeyFuncs>
class TMapBase
{
public:
	using KeyType = InKeyType;
	using ValueType = InValueType;
	using ElementType = TPair<KeyType, ValueType>;
	using KeyInitType = typename KeyFuncs::KeyInitType;
	using KeyConstPointerType = KeyInitType;
	using ValueInitType = const ValueType&;
	using ElementSetType = TSet<ElementType, KeyFuncs, SetAllocator>;

	TMapBase() = default;
	TMapBase(std::initializer_list<ElementType> Init)
	{
		Pairs.Reserve(int32(Init.size()));
		// Pairs go in one at a time, so where duplicates are not allowed the last one wins: {(1,
		// a), (1, b)} leaves only (1, b). With duplicates allowed both stay.
		for (const ElementType& Pair : Init) { AddPair(Pair.Key, Pair.Value); }
	}

	FORCEINLINE int32 Num() const { return Pairs.Num(); }
	FORCEINLINE bool IsEmpty() const { return Pairs.Num() == 0; }
	SIZE_T GetAllocatedSize() const { return Pairs.GetAllocatedSize(); }

	void Empty(int32 ExpectedNumElements = 0) { Pairs.Empty(ExpectedNumElements); }
	void Reset() { Pairs.Reset(); }
	void Reserve(int32 Number) { Pairs.Reserve(Number); }
	void Shrink() { Pairs.Shrink(); }
	void Compact() { Pairs.Compact(); }
	// Makes the same call as Compact, so the two leave the pairs in the same order.
	void CompactStable() { Pairs.Compact(); }

	// The pointer leads into the set's own storage, so a caller can change the value in place.
	// Null means the key is missing.
	FORCEINLINE ValueType* Find(KeyInitType Key)
	{
		const int32 Index = Pairs.FindIndex(Key);
		return Index != INDEX_NONE ? &Pairs.GetAtIndex(Index).Value : nullptr;
	}
	// Casting const away is only to share the code: the other overload does not modify the map,
	// and the result becomes const again on return.
	FORCEINLINE const ValueType* Find(KeyInitType Key) const { return const_cast<TMapBase*>(this)->Find(Key); }
	FORCEINLINE bool Contains(KeyInitType Key) const { return Pairs.FindIndex(Key) != INDEX_NONE; }
	// Lookup by a precomputed hash and any key comparable with KeyType that hashes the same (no key is built).
	template <typename ComparableKey>
	ValueType* FindByHash(uint32 KeyHash, const ComparableKey& Key)
	{
		// The hash is taken as given and not checked against Key. It has to equal what KeyFuncs
		// gives for the matching stored key, or the pair may not be found.
		const int32 Index = Pairs.FindIndexByHash(KeyHash, Key);
		return Index != INDEX_NONE ? &Pairs.GetAtIndex(Index).Value : nullptr;
	}
	template <typename ComparableKey>
	const ValueType* FindByHash(uint32 KeyHash, const ComparableKey& Key) const { return const_cast<TMapBase*>(this)->FindByHash(KeyHash, Key); }
	// A copy of the value, or a default-constructed one when the key is missing.
	ValueType FindRef(KeyInitType Key) const
	{
		const ValueType* Found = Find(Key);
		// The result is a copy, so it outlives later changes to the map. A missing key and a
		// stored default value look the same here; Find tells them apart.
		return Found ? *Found : ValueType();
	}
	// The key of the first pair (in map order) holding Value, or null.
	const KeyType* FindKey(ValueInitType Value) const
	{
		// Values are not hashed, so this walks the pairs one by one and its cost grows with the
		// size of the map.
		for (const ElementType& Pair : Pairs)
		{
			if (Pair.Value == Value) { return &Pair.Key; }
		}
		return nullptr;
	}

	// Fills OutKeys with the distinct keys in map order; returns how many.
	int32 GetKeys(TArray<KeyType>& OutKeys) const
	{
		OutKeys.Reset();
		if constexpr (KeyFuncs::bAllowDuplicateKeys)
		{
			// Seen filters out repeats while the first appearance sets the order: pairs (1, a),
			// (2, b), (1, c) give the keys [1, 2] and a return value of 2.
			TSet<KeyType> Seen;
			for (const ElementType& Pair : Pairs)
			{
				bool bAlreadySeen = false;
				Seen.Add(Pair.Key, &bAlreadySeen);
				if (!bAlreadySeen) { OutKeys.Add(Pair.Key); }
			}
		}
		else
		{
			// Without duplicates there is one key per pair, so the exact reserve is enough and no
			// filter is needed.
			OutKeys.Reserve(Pairs.Num());
			for (const ElementType& Pair : Pairs) { OutKeys.Add(Pair.Key); }
		}
		return OutKeys.Num();
	}
	template <typename SetKeyFuncs, typename SetAlloc>
	int32 GetKeys(TSet<KeyType, SetKeyFuncs, SetAlloc>& OutKeys) const
	{
		OutKeys.Reset();
		// Repeated keys are left for OutKeys to merge under its own SetKeyFuncs, and the count
		// returned is that of the set, not of the pairs.
		for (const ElementType& Pair : Pairs) { OutKeys.Add(Pair.Key); }
		return OutKeys.Num();
	}
	// Appends every key (duplicates included) and every value, in map order.
	void GenerateKeyArray(TArray<KeyType>& OutArray) const
	{
		// Drops whatever the array held and makes room for exactly one key per pair.
		// GenerateValueArray walks the same way, so with no change to the map in between, index i
		// in both arrays belongs to the same pair.
		OutArray.Empty(Pairs.Num());
		for (const ElementType& Pair : Pairs) { OutArray.Add(Pair.Key); }
	}
	void GenerateValueArray(TArray<ValueType>& OutArray) const
	{
		OutArray.Empty(Pairs.Num());
		for (const ElementType& Pair : Pairs) { OutArray.Add(Pair.Value); }
	}

	// Same pairs, ignoring order.
	bool OrderIndependentCompareEqual(const TMapBase& Other) const
	{
		if (Num() != Other.Num()) { return false; }
		if constexpr (KeyFuncs::bAllowDuplicateKeys)
		{
			for (const ElementType& Pair : Pairs)
			{
				// With duplicates, equal sizes and matching pairs are not enough: (a, a, b) and
				// (a, b, b) under one key both have 3 pairs, but a occurs twice in one and once in
				// the other. CountPair scans the whole map for each pair, so the cost is
				// quadratic.
				if (CountPair(Pair) != Other.CountPair(Pair)) { return false; }
			}
		}
		else
		{
			for (const ElementType& Pair : Pairs)
			{
				// One direction is enough: the sizes are equal and keys are unique, so if each
				// pair here has its match in Other, Other has none left over.
				const ValueType* OtherValue = Other.Find(Pair.Key);
				if (!OtherValue || !(*OtherValue == Pair.Value)) { return false; }
			}
		}
		return true;
	}

	// Iteration in insertion order, yielding pairs with Key and Value.
	template <bool bConst>
	class TBaseIterator
	{
	public:
		using SetIteratorType = typename ElementSetType::template TBaseIterator<bConst>;
		using MapType = std::conditional_t<bConst, const TMapBase, TMapBase>;
		using ItPairType = std::conditional_t<bConst, const ElementType, ElementType>;
		using ItKeyType = std::conditional_t<bConst, const KeyType, KeyType>;
		using ItValueType = std::conditional_t<bConst, const ValueType, ValueType>;

		// A thin layer over the set's iterator, which does the stepping and the removal; this
		// class adds access to Key and Value by name.
		explicit TBaseIterator(MapType& InMap) : It(InMap.Pairs) {}

		TBaseIterator& operator++() { ++It; return *this; }
		explicit operator bool() const { return bool(It); }
		bool operator!() const { return !bool(It); }
		ItPairType& operator*() const { return *It; }
		ItPairType* operator->() const { return &*It; }
		ItKeyType& Key() const { return It->Key; }
		ItValueType& Value() const { return It->Value; }
		FSetElementId GetId() const { return It.GetId(); }
		// Offered only on the mutable iterator; the constraint makes a call through a const
		// iterator fail to compile.
		void RemoveCurrent()
			requires(!bConst)
		{
			It.RemoveCurrent();
		}

	private:
		SetIteratorType It;
	};
	using TIterator = TBaseIterator<false>;
	using TConstIterator = TBaseIterator<true>;

	TIterator CreateIterator() { return TIterator(*this); }
	TConstIterator CreateConstIterator() const { return TConstIterator(*this); }

	// Range-for gets the set's own iterators, and through a mutable map the pairs are mutable too.
	// Change Value freely but not Key, since the pair would stay filed under the hash of its old
	// key.
	auto begin() { return Pairs.begin(); }
	auto end() { return Pairs.end(); }
	auto begin() const { return Pairs.begin(); }
	auto end() const { return Pairs.end(); }

	// The underlying pair set, for code that walks slots by index.
	ElementSetType& GetPairSet() { return Pairs; }
	const ElementSetType& GetPairSet() const { return Pairs; }

protected:
	// The shared way in for Add and Emplace. Value may be any constructor arguments for ValueType;
	// with none, the value is default-constructed.
	template <typename KeyArg, typename... ValueArgs>
	ValueType& AddPair(KeyArg&& Key, ValueArgs&&... Value)
	{
		// The hash must be taken before Key is forwarded, because forwarding may move the key's
		// content away.
		const uint32 Hash = Pairs.HashKey(Key);
		if constexpr (!KeyFuncs::bAllowDuplicateKeys)
		{
			const int32 Existing = Pairs.FindIndexByHash(Hash, Key);
			if (Existing != INDEX_NONE)
			{
				// Replaces the whole pair, key included, so the position stays while the old value
				// is lost. Add(5) without a value on a map holding (5, x) therefore resets that
				// value to its default.
				Pairs.ReplaceAtIndex(Existing, Forward<KeyArg>(Key), ValueType(Forward<ValueArgs>(Value)...));
				// Looked up again by index, so the reference returned is to the pair as it stands
				// after the replacement.
				return Pairs.GetAtIndex(Existing).Value;
			}
		}
		return Pairs.GetAtIndex(Pairs.AddNewByHash(Hash, Forward<KeyArg>(Key), ValueType(Forward<ValueArgs>(Value)...))).Value;
	}
	// Differs from AddPair when the key is present: the stored value comes back untouched and the
	// Value arguments go unused. On a map holding (5, x), FindOrAdd(5, y) returns x where Add(5,
	// y) would store y.
	template <typename KeyArg, typename... ValueArgs>
	ValueType& FindOrAddPair(KeyArg&& Key, ValueArgs&&... Value)
	{
		const uint32 Hash = Pairs.HashKey(Key);
		const int32 Existing = Pairs.FindIndexByHash(Hash, Key);
		if (Existing != INDEX_NONE) { return Pairs.GetAtIndex(Existing).Value; }
		return Pairs.GetAtIndex(Pairs.AddNewByHash(Hash, Forward<KeyArg>(Key), ValueType(Forward<ValueArgs>(Value)...))).Value;
	}
	// Compares key and value of each pair without using the hash, so one call costs a full pass
	// over the map.
	int32 CountPair(const ElementType& Pair) const
	{
		int32 Count = 0;
		for (const ElementType& Mine : Pairs)
		{
			if (Mine.Key == Pair.Key && Mine.Value == Pair.Value) { ++Count; }
		}
		return Count;
	}

	ElementSetType Pairs;
};

// Adds KeySort and ValueSort; equal elements keep their relative order.
template <typename KeyType, typename ValueType, typename SetAllocator, typename KeyFuncs>
class TSortableMapBase : public TMapBase<KeyType, ValueType, SetAllocator, KeyFuncs>
{
	using Super = TMapBase<KeyType, ValueType, SetAllocator, KeyFuncs>;

public:
	using Super::Super;
	using typename Super::ElementType;

	// Reorders the pairs once, which changes the iteration order. The order is not kept up
	// afterwards, as adds do not consult the predicate. Pointer keys reach the predicate as
	// pointers, unlike in TArray::Sort.
	template <typename PredicateType>
	void KeySort(const PredicateType& Predicate)
	{
		this->Pairs.Sort([&Predicate](const ElementType& A, const ElementType& B) { return Predicate(A.Key, B.Key); });
	}
	// KeySort already keeps equal keys in their relative order, so the stable version needs no
	// code of its own; the same goes for ValueStableSort.
	template <typename PredicateType>
	void KeyStableSort(const PredicateType& Predicate) { KeySort(Predicate); }
	template <typename PredicateType>
	void ValueSort(const PredicateType& Predicate)
	{
		this->Pairs.Sort([&Predicate](const ElementType& A, const ElementType& B) { return Predicate(A.Value, B.Value); });
	}
	template <typename PredicateType>
	void ValueStableSort(const PredicateType& Predicate) { ValueSort(Predicate); }
};

// The default KeyFuncs forbid duplicate keys, which compiles in the search and replace step of
// AddPair. Custom KeyFuncs must forbid them too if Add is to replace.
template <typename InKeyType, typename InValueType, typename SetAllocator = FDefaultSetAllocator,
	typename KeyFuncs = TDefaultMapHashableKeyFuncs<InKeyType, InValueType, false>>
class TMap : public TSortableMapBase<InKeyType, InValueType, SetAllocator, KeyFuncs>
{
	using Super = TSortableMapBase<InKeyType, InValueType, SetAllocator, KeyFuncs>;

public:
	using typename Super::KeyType;
	using typename Super::ValueType;
	using typename Super::ElementType;
	using typename Super::KeyInitType;
	using typename Super::KeyConstPointerType;

	TMap() = default;
	TMap(std::initializer_list<ElementType> Init) : Super(Init) {}

	// Adds the pair, or replaces the value (and key spelling) of the pair already there, in place.
	ValueType& Add(const KeyType& Key, const ValueType& Value) { return this->AddPair(Key, Value); }
	ValueType& Add(const KeyType& Key, ValueType&& Value) { return this->AddPair(Key, MoveTemp(Value)); }
	ValueType& Add(KeyType&& Key, const ValueType& Value) { return this->AddPair(MoveTemp(Key), Value); }
	ValueType& Add(KeyType&& Key, ValueType&& Value) { return this->AddPair(MoveTemp(Key), MoveTemp(Value)); }
	ValueType& Add(const KeyType& Key) { return this->AddPair(Key); }
	ValueType& Add(KeyType&& Key) { return this->AddPair(MoveTemp(Key)); }
	ValueType& Add(const ElementType& Pair) { return this->AddPair(Pair.Key, Pair.Value); }
	ValueType& Add(ElementType&& Pair) { return this->AddPair(MoveTemp(Pair.Key), MoveTemp(Pair.Value)); }
	template <typename KeyArg, typename... ValueArgs>
	ValueType& Emplace(KeyArg&& Key, ValueArgs&&... Value)
	{
		// A KeyType argument is passed straight on, so it is copied or moved only once into the
		// pair. Anything else is turned into a KeyType first, because AddPair hashes and compares
		// what it is given.
		if constexpr (std::is_same_v<std::decay_t<KeyArg>, KeyType>)
		{
			return this->AddPair(Forward<KeyArg>(Key), Forward<ValueArgs>(Value)...);
		}
		else
		{
			return this->AddPair(KeyType(Forward<KeyArg>(Key)), Forward<ValueArgs>(Value)...);
		}
	}

	// The value for Key, added default-constructed (or from Value) when missing.
	ValueType& FindOrAdd(const KeyType& Key) { return this->FindOrAddPair(Key); }
	// The key is moved from only if a new pair is made; when the key is found, the caller's object
	// keeps its content.
	ValueType& FindOrAdd(KeyType&& Key) { return this->FindOrAddPair(MoveTemp(Key)); }
	ValueType& FindOrAdd(const KeyType& Key, const ValueType& Value) { return this->FindOrAddPair(Key, Value); }
	ValueType& FindOrAdd(const KeyType& Key, ValueType&& Value) { return this->FindOrAddPair(Key, MoveTemp(Value)); }
	ValueType& FindOrAdd(KeyType&& Key, ValueType&& Value) { return this->FindOrAddPair(MoveTemp(Key), MoveTemp(Value)); }

	// For keys the caller knows are present, as a missing one fails the check. Where it may be
	// missing, use Find or FindRef.
	ValueType& FindChecked(KeyInitType Key)
	{
		ValueType* Found = this->Find(Key);
		check(Found);
		return *Found;
	}
	const ValueType& FindChecked(KeyInitType Key) const { return const_cast<TMap*>(this)->FindChecked(Key); }
	// The key must be present.
	ValueType& operator[](KeyInitType Key) { return FindChecked(Key); }
	const ValueType& operator[](KeyInitType Key) const { return FindChecked(Key); }

	// Returns how many pairs went (0 or 1).
	int32 Remove(KeyInitType Key) { return this->Pairs.Remove(Key); }
	bool RemoveAndCopyValue(KeyInitType Key, ValueType& OutRemovedValue)
	{
		const int32 Index = this->Pairs.FindIndex(Key);
		// On a missing key OutRemovedValue keeps what it held, so only the return value tells
		// whether it was written.
		if (Index == INDEX_NONE) { return false; }
		// The value has to be moved out while the pair still exists, before the removal below.
		// Compaction comes last, as Index may not fit the set after it.
		OutRemovedValue = MoveTemp(this->Pairs.GetAtIndex(Index).Value);
		this->Pairs.RemoveAtIndex(Index);
		this->Pairs.CompactIfSparse();
		return true;
	}
	// Like RemoveAndCopyValue but for a key that must be present, with the value handed back as
	// the result instead of through a parameter.
	ValueType FindAndRemoveChecked(KeyInitType Key)
	{
		const int32 Index = this->Pairs.FindIndex(Key);
		check(Index != INDEX_NONE);
		ValueType Result = MoveTemp(this->Pairs.GetAtIndex(Index).Value);
		this->Pairs.RemoveAtIndex(Index);
		this->Pairs.CompactIfSparse();
		return Result;
	}

	// The pairs for which Predicate(Pair) holds, in map order.
	template <typename PredicateType>
	TMap FilterByPredicate(const PredicateType& Predicate) const
	{
		TMap Result;
		for (const ElementType& Pair : *this)
		{
			if (Predicate(Pair)) { Result.Add(Pair.Key, Pair.Value); }
		}
		return Result;
	}

	// Adds or replaces every pair of Other, in Other's order.
	template <typename OtherAlloc, typename OtherKeyFuncs>
	void Append(const TMap<KeyType, ValueType, OtherAlloc, OtherKeyFuncs>& Other)
	{
		// Reserves for the case that no key is shared. Appending {2, 3} to {1, 2} reserves 4
		// although 3 pairs result, as key 2 is replaced in place.
		this->Reserve(this->Num() + Other.Num());
		for (const ElementType& Pair : Other) { Add(Pair.Key, Pair.Value); }
	}
	void Append(TMap&& Other)
	{
		this->Reserve(this->Num() + Other.Num());
		for (ElementType& Pair : Other) { Add(MoveTemp(Pair.Key), MoveTemp(Pair.Value)); }
		// The pairs left in Other have moved-from keys that no longer fit the hashes they are
		// filed under, so they are cleared at once.
		Other.Reset();
	}
};

// A map that holds any number of values per key, in the order they were added.
template <typename InKeyType, typename InValueType, typename SetAllocator = FDefaultSetAllocator,
	typename KeyFuncs = TDefaultMapHashableKeyFuncs<InKeyType, InValueType, true>>
class TMultiMap : public TSortableMapBase<InKeyType, InValueType, SetAllocator, KeyFuncs>
{
	using Super = TSortableMapBase<InKeyType, InValueType, SetAllocator, KeyFuncs>;

public:
	using typename Super::KeyType;
	using typename Super::ValueType;
	using typename Super::ElementType;
	using typename Super::KeyInitType;
	using typename Super::ValueInitType;
	using Super::Num;

	TMultiMap() = default;
	TMultiMap(std::initializer_list<ElementType> Init) : Super(Init) {}

	// Always adds a new pair, even when the same pair is there already.
	ValueType& Add(const KeyType& Key, const ValueType& Value) { return this->AddPair(Key, Value); }
	ValueType& Add(const KeyType& Key, ValueType&& Value) { return this->AddPair(Key, MoveTemp(Value)); }
	ValueType& Add(KeyType&& Key, const ValueType& Value) { return this->AddPair(MoveTemp(Key), Value); }
	ValueType& Add(KeyType&& Key, ValueType&& Value) { return this->AddPair(MoveTemp(Key), MoveTemp(Value)); }
	ValueType& Add(const KeyType& Key) { return this->AddPair(Key); }
	// Turns the key argument into a KeyType up front, since AddPair hashes it before it is stored.
	template <typename KeyArg, typename... ValueArgs>
	ValueType& Emplace(KeyArg&& Key, ValueArgs&&... Value) { return this->AddPair(KeyType(Forward<KeyArg>(Key)), Forward<ValueArgs>(Value)...); }
	// Adds the pair unless an equal pair is there already.
	ValueType& AddUnique(const KeyType& Key, const ValueType& Value)
	{
		// When an equal pair exists, the reference returned is to the stored value and the map is
		// unchanged.
		if (ValueType* Found = FindPair(Key, Value)) { return *Found; }
		return Add(Key, Value);
	}

	// The values for Key; in insertion order when bMaintainOrder, else newest first.
	void MultiFind(KeyInitType Key, TArray<ValueType>& OutValues, bool bMaintainOrder = false) const
	{
		// Results are appended, so only the part from Start on may be reversed. With [9] already
		// there and 1, 2, 3 added to the map in that order, the walk gives [9, 3, 2, 1] and
		// bMaintainOrder turns it into [9, 1, 2, 3].
		const int32 Start = OutValues.Num();
		ForEachIndexOf(Key, [&](int32 Index) { OutValues.Add(this->Pairs.GetAtIndex(Index).Value); });
		if (bMaintainOrder) { std::reverse(OutValues.GetData() + Start, OutValues.GetData() + OutValues.Num()); }
	}
	// Yields addresses inside the map instead of copies, so the array must not be used after the
	// next add or remove.
	void MultiFindPointer(KeyInitType Key, TArray<const ValueType*>& OutValues, bool bMaintainOrder = false) const
	{
		const int32 Start = OutValues.Num();
		ForEachIndexOf(Key, [&](int32 Index) { OutValues.Add(&this->Pairs.GetAtIndex(Index).Value); });
		if (bMaintainOrder) { std::reverse(OutValues.GetData() + Start, OutValues.GetData() + OutValues.Num()); }
	}
	void MultiFindPointer(KeyInitType Key, TArray<ValueType*>& OutValues, bool bMaintainOrder = false)
	{
		const int32 Start = OutValues.Num();
		ForEachIndexOf(Key, [&](int32 Index) { OutValues.Add(&this->Pairs.GetAtIndex(Index).Value); });
		if (bMaintainOrder) { std::reverse(OutValues.GetData() + Start, OutValues.GetData() + OutValues.Num()); }
	}
	ValueType* FindPair(KeyInitType Key, ValueInitType Value)
	{
		ValueType* Result = nullptr;
		ForEachIndexOf(Key, [&](int32 Index) {
			ValueType& Candidate = this->Pairs.GetAtIndex(Index).Value;
			// The walk cannot stop early, so the test on Result keeps the first match, the newest
			// pair, and saves further comparisons.
			if (!Result && Candidate == Value) { Result = &Candidate; }
		});
		return Result;
	}
	const ValueType* FindPair(KeyInitType Key, ValueInitType Value) const { return const_cast<TMultiMap*>(this)->FindPair(Key, Value); }

	// Number of values stored for Key.
	int32 Num(KeyInitType Key) const
	{
		// Counts by walking the key's matches, so the cost grows with their number, while Num()
		// without a key returns the size of the whole map.
		int32 Count = 0;
		ForEachIndexOf(Key, [&](int32) { ++Count; });
		return Count;
	}

	// Removes every pair with Key; returns how many.
	int32 Remove(KeyInitType Key) { return this->Pairs.Remove(Key); }
	// Removes every pair equal to (Key, Value).
	int32 Remove(KeyInitType Key, ValueInitType Value) { return RemovePairs(Key, Value, false); }
	// Removes one pair equal to (Key, Value), the newest.
	int32 RemoveSingle(KeyInitType Key, ValueInitType Value) { return RemovePairs(Key, Value, true); }

private:
	// Calls Func with the index of each pair under Key, newest first. Func must not add or remove
	// pairs, because the step to the next match starts from the current index.
	template <typename FuncType>
	void ForEachIndexOf(KeyInitType Key, FuncType&& Func) const
	{
		const auto& Set = this->Pairs;
		if (Set.Num() == 0) { return; }
		const uint32 Hash = Set.HashKey(Key);
		// The bucket chain lists newer pairs first.
		for (int32 Index = Set.FindIndexByHash(Hash, Key); Index != INDEX_NONE; Index = Set.FindNextIndexByHash(Index, Hash, Key)) { Func(Index); }
	}
	int32 RemovePairs(KeyInitType Key, ValueInitType Value, bool bSingle)
	{
		// Key and Value may refer to a pair inside this map, and removing that pair would leave
		// them dangling, so the work is done on copies.
		const KeyType KeyCopy = Key;
		const ValueType ValueCopy = Value;
		// Indices are gathered first and removed afterwards, so the chain is not changed while it
		// is being walked.
		TArray<int32> Matches;
		ForEachIndexOf(KeyCopy, [&](int32 Index) {
			if (this->Pairs.GetAtIndex(Index).Value == ValueCopy) { Matches.Add(Index); }
		});
		if (Matches.Num() == 0) { return 0; }
		if (bSingle)
		{
			// The walk runs from newest to oldest, so the first match is the newest. If (1, a),
			// (1, b), (1, a) sit at indices 0, 1, 2, Matches is [2, 0]: a single removal takes
			// index 2, a full one takes both and returns 2.
			this->Pairs.RemoveAtIndex(Matches[0]);
		}
		else
		{
			for (int32 Index : Matches) { this->Pairs.RemoveAtIndex(Index); }
		}
		// Must wait until the last gathered index has been used, since compacting may move pairs
		// to other indices.
		this->Pairs.CompactIfSparse();
		return bSingle ? 1 : Matches.Num();
	}
};
