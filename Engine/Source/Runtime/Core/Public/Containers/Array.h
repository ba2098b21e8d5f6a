/*
 * Keeps elements in one heap block, constructs and destroys them by hand in raw memory, and moves
 * them to a larger block when room runs out. Adding ends in Emplace, Append or the loops of
 * AddDefaulted and AddZeroed, which reach Reallocate through Grow or GrowFor; Reserve, Shrink,
 * Reset and Empty call it directly with an exact size. Removing closes the gap or fills it from
 * the end, destroys the surplus tail and leaves the capacity alone. A reallocation makes pointers,
 * references and begin/end values into the array stale, while TIndexedIterator holds an index and
 * can carry on.
 */
#pragma once

// TArray: the engine's growable array with int32 indices.

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <new>
#include <type_traits>

#include "Containers/ContainerAllocationPolicies.h"
#include "HAL/Memory.h"
#include "Misc/AssertionMacros.h"
#include "Templates/TypeHash.h"
#include "Templates/TemplateUtility.h"

namespace ArrayPrivate
{
	// Sorting an array of pointers compares what they point at, as the engine does.
	template <typename T, typename PredType>
	struct TDereferencingPredicate
	{
		// Held by reference, so the wrapper must not outlive the caller's predicate. Sort and
		// StableSort build it for the length of one call.
		const PredType& Pred;
		bool operator()(const T& A, const T& B) const { return Pred(A, B); }
	};
	template <typename T, typename PredType>
	struct TDereferencingPredicate<T*, PredType>
	{
		// Both pointers are dereferenced without a test, so an array of pointers must hold no null
		// when it is sorted.
		const PredType& Pred;
		bool operator()(T* A, T* B) const { return Pred(*A, *B); }
	};
}

template <typename InElementType, typename InAllocator = FDefaultAllocator>
class TArray
{
public:
	using ElementType = InElementType;
	using SizeType = int32;
	using AllocatorType = InAllocator;

	TArray() = default;
	TArray(std::initializer_list<ElementType> Init) { Append(Init.begin(), int32(Init.size())); }
	TArray(const ElementType* Ptr, int32 Count) { Append(Ptr, Count); }
	TArray(const TArray& Other) { Append(Other.GetData(), Other.Num()); }
	// Builds each element from one of another element type or allocator tag. The exact Reserve
	// comes first so that the Emplace calls below find room and do not reallocate.
	template <typename OtherElement, typename OtherAlloc>
	explicit TArray(const TArray<OtherElement, OtherAlloc>& Other)
	{
		Reserve(Other.Num());
		for (const OtherElement& E : Other) { Emplace(E); }
	}
	// Takes over the block without touching the elements. The source has to be zeroed, or both
	// destructors would destroy the same elements and free the same block.
	TArray(TArray&& Other) noexcept : Data(Other.Data), ArrayNum(Other.ArrayNum), ArrayMax(Other.ArrayMax)
	{
		Other.Data = nullptr;
		Other.ArrayNum = Other.ArrayMax = 0;
	}
	~TArray() { DestroyAll(); Release(); }

	TArray& operator=(const TArray& Other)
	{
		if (this != &Other)
		{
			// The copy is complete before this array changes, so a copy that throws leaves the old
			// content in place. After the swap, Copy holds the old elements and its destructor
			// cleans them up.
			TArray Copy(Other);
			SwapStorage(Copy);
		}
		return *this;
	}
	TArray& operator=(TArray&& Other) noexcept
	{
		if (this != &Other)
		{
			// Other is left empty with no block, and the old content of this array goes when Taken
			// leaves scope.
			TArray Taken(MoveTemp(Other));
			SwapStorage(Taken);
		}
		return *this;
	}
	TArray& operator=(std::initializer_list<ElementType> Init)
	{
		TArray Copy(Init);
		SwapStorage(Copy);
		return *this;
	}

	FORCEINLINE int32 Num() const { return ArrayNum; }
	FORCEINLINE int32 Max() const { return ArrayMax; }
	FORCEINLINE bool IsEmpty() const { return ArrayNum == 0; }
	FORCEINLINE SIZE_T GetTypeSize() const { return sizeof(ElementType); }
	FORCEINLINE SIZE_T GetAllocatedSize() const { return SIZE_T(ArrayMax) * sizeof(ElementType); }
	FORCEINLINE ElementType* GetData() { return Data; }
	FORCEINLINE const ElementType* GetData() const { return Data; }
	FORCEINLINE bool IsValidIndex(int32 Index) const { return Index >= 0 && Index < ArrayNum; }

	FORCEINLINE ElementType& operator[](int32 Index) { RangeCheck(Index); return Data[Index]; }
	FORCEINLINE const ElementType& operator[](int32 Index) const { RangeCheck(Index); return Data[Index]; }

	// Counts back from the end: with 5 elements, Last(0) is index 4 and Last(1) is index 3. On an
	// empty array Last() asks for index -1, which fails the range check.
	ElementType& Last(int32 IndexFromTheEnd = 0) { return (*this)[ArrayNum - IndexFromTheEnd - 1]; }
	const ElementType& Last(int32 IndexFromTheEnd = 0) const { return (*this)[ArrayNum - IndexFromTheEnd - 1]; }
	ElementType& Top() { return Last(); }
	const ElementType& Top() const { return Last(); }

	// Adding
	template <typename... ArgsType>
	int32 Emplace(ArgsType&&... Args)
	{
		if (ArrayNum == ArrayMax)
		{
			// Construct first: an argument may refer to an element that growing would move.
			ElementType Tmp(Forward<ArgsType>(Args)...);
			Grow(ArrayNum + 1);
			::new (static_cast<void*>(Data + ArrayNum)) ElementType(MoveTemp(Tmp));
		}
		else
		{
			::new (static_cast<void*>(Data + ArrayNum)) ElementType(Forward<ArgsType>(Args)...);
		}
		// The count rises only after the constructor has finished, so a constructor that throws
		// leaves no counted slot without an element. The value returned is the index of the new
		// element.
		return ArrayNum++;
	}
	template <typename... ArgsType>
	ElementType& Emplace_GetRef(ArgsType&&... Args) { const int32 Index = Emplace(Forward<ArgsType>(Args)...); return Data[Index]; }
	int32 Add(const ElementType& Item) { return Emplace(Item); }
	int32 Add(ElementType&& Item) { return Emplace(MoveTemp(Item)); }
	ElementType& Add_GetRef(const ElementType& Item) { const int32 Index = Emplace(Item); return Data[Index]; }
	ElementType& Add_GetRef(ElementType&& Item) { const int32 Index = Emplace(MoveTemp(Item)); return Data[Index]; }
	void Push(const ElementType& Item) { Emplace(Item); }
	void Push(ElementType&& Item) { Emplace(MoveTemp(Item)); }
	int32 AddUnique(const ElementType& Item)
	{
		const int32 Index = Find(Item);
		return Index != INDEX_NONE ? Index : Add(Item);
	}
	int32 AddDefaulted(int32 Count = 1)
	{
		// The old count is the index of the first new element, which is what callers get back.
		// With 3 elements, AddDefaulted(2) returns 3 and fills slots 3 and 4.
		const int32 Index = ArrayNum;
		GrowFor(ArrayNum + Count);
		for (int32 i = 0; i < Count; ++i) { ::new (static_cast<void*>(Data + ArrayNum)) ElementType(); ++ArrayNum; }
		return Index;
	}
	ElementType& AddDefaulted_GetRef() { const int32 Index = AddDefaulted(); return Data[Index]; }
	int32 AddZeroed(int32 Count = 1)
	{
		const int32 Index = ArrayNum;
		GrowFor(ArrayNum + Count);
		// Empty braces value-initialise, so plain numbers and pointers become zero, while a type
		// with its own default constructor runs that constructor instead of having its bytes
		// cleared.
		for (int32 i = 0; i < Count; ++i) { ::new (static_cast<void*>(Data + ArrayNum)) ElementType{}; ++ArrayNum; }
		return Index;
	}
	ElementType& AddZeroed_GetRef() { const int32 Index = AddZeroed(); return Data[Index]; }
	// Only for trivially constructible types; the new elements are value-initialised here.
	int32 AddUninitialized(int32 Count = 1) { return AddZeroed(Count); }

	void Append(const ElementType* Ptr, int32 Count)
	{
		check(Count >= 0);
		if (Count == 0) { return; }
		// The source range lies inside this array, so growing could free it before it is read.
		// Copying it out first makes appending an array to itself work, and the copy's separate
		// block keeps the second Append out of this branch.
		if (Ptr >= Data && Ptr < Data + ArrayNum)
		{
			TArray Copy(Ptr, Count);
			Append(MoveTemp(Copy));
			return;
		}
		// Growth must come before the copy, since Data + ArrayNum has to point into the final
		// block with Count raw slots behind it.
		GrowFor(ArrayNum + Count);
		std::uninitialized_copy(Ptr, Ptr + Count, Data + ArrayNum);
		ArrayNum += Count;
	}
	template <typename OtherAlloc>
	void Append(const TArray<ElementType, OtherAlloc>& Other) { Append(Other.GetData(), Other.Num()); }
	void Append(TArray&& Other)
	{
		// With nothing to keep in front, the whole block changes hands and no element is moved.
		// Any capacity reserved here earlier is given up with the old block.
		if (ArrayNum == 0) { *this = MoveTemp(Other); return; }
		GrowFor(ArrayNum + Other.Num());
		std::uninitialized_move(Other.Data, Other.Data + Other.ArrayNum, Data + ArrayNum);
		ArrayNum += Other.ArrayNum;
		// The moved-from elements still exist and need destroying; Empty does that and frees their
		// block.
		Other.Empty();
	}
	void Append(std::initializer_list<ElementType> Init) { Append(Init.begin(), int32(Init.size())); }
	// Takes other containers with begin() and end(). The size is not asked for, so elements go in
	// one by one through Emplace with its usual growth. The first condition keeps this overload
	// from competing for a TArray of the same type.
	template <typename RangeType>
		requires(!std::is_same_v<std::decay_t<RangeType>, TArray> && requires(const RangeType& R) { R.begin(); R.end(); })
	void Append(const RangeType& Range)
	{
		for (const auto& E : Range) { Emplace(E); }
	}
	TArray& operator+=(const TArray& Other) { Append(Other); return *this; }
	TArray& operator+=(TArray&& Other) { Append(MoveTemp(Other)); return *this; }

	int32 Insert(const ElementType& Item, int32 Index) { return EmplaceAt(Index, Item); }
	int32 Insert(ElementType&& Item, int32 Index) { return EmplaceAt(Index, MoveTemp(Item)); }
	int32 Insert(const TArray& Items, int32 Index)
	{
		check(Index >= 0 && Index <= ArrayNum);
		// Tail collects the new items followed by everything from Index on, and then replaces that
		// part. Inserting [x, y] at 1 into [a, b, c] makes Tail [x, y, b, c]; the array is cut to
		// [a] and ends as [a, x, y, b, c]. Items is copied before any element is moved out, so it
		// may be this same array.
		TArray Tail;
		Tail.Reserve(ArrayNum - Index + Items.Num());
		Tail.Append(Items);
		for (int32 i = Index; i < ArrayNum; ++i) { Tail.Emplace(MoveTemp(Data[i])); }
		SetNum(Index);
		Append(MoveTemp(Tail));
		return Index;
	}
	template <typename... ArgsType>
	int32 EmplaceAt(int32 Index, ArgsType&&... Args)
	{
		check(Index >= 0 && Index <= ArrayNum);
		ElementType Tmp(Forward<ArgsType>(Args)...);
		Emplace(MoveTemp(Tmp));
		// The new element was appended last and is now turned into place, which keeps the order of
		// the rest: [a, b, c, x] with Index 1 becomes [a, x, b, c].
		std::rotate(Data + Index, Data + ArrayNum - 1, Data + ArrayNum);
		return Index;
	}
	void InsertDefaulted(int32 Index) { EmplaceAt(Index); }

	// Removing: later elements move up.
	void RemoveAt(int32 Index, int32 Count = 1, bool bAllowShrinking = true)
	{
		check(Count >= 0 && Index >= 0 && Index + Count <= ArrayNum);
		if (Count == 0) { return; }
		// Assigns the later elements over the removed ones, front to back, which suits the
		// overlapping ranges. From [a, b, c, d], removing index 1 gives [a, c, d, d], and the
		// surplus last slot is then destroyed.
		std::move(Data + Index + Count, Data + ArrayNum, Data + Index);
		std::destroy(Data + ArrayNum - Count, Data + ArrayNum);
		ArrayNum -= Count;
	}
	// The last elements fill the hole: O(1), order not kept.
	void RemoveAtSwap(int32 Index, int32 Count = 1, bool bAllowShrinking = true)
	{
		check(Count >= 0 && Index >= 0 && Index + Count <= ArrayNum);
		for (int32 i = 0; i < Count; ++i)
		{
			const int32 From = ArrayNum - 1 - i;
			// Skips sources that are themselves being removed. With 6 elements, Index 2 and Count
			// 3, element 5 moves to slot 2, while 4 and 3 lie in the hole and are left; the last
			// three slots are destroyed and elements 0, 1 and 5 remain.
			if (From >= Index + Count) { Data[Index + i] = MoveTemp(Data[From]); }
		}
		std::destroy(Data + ArrayNum - Count, Data + ArrayNum);
		ArrayNum -= Count;
	}
	template <typename PredicateType>
	int32 RemoveAll(const PredicateType& Predicate)
	{
		// Packs the kept elements to the front in their old order and returns the end of them;
		// what lies behind is moved-from or unwanted and is destroyed below. Removing the even
		// numbers from [1, 2, 3, 4] leaves [1, 3] and returns 2.
		ElementType* NewEnd = std::remove_if(Data, Data + ArrayNum, [&](const ElementType& E) { return bool(Predicate(E)); });
		const int32 Removed = int32((Data + ArrayNum) - NewEnd);
		std::destroy(NewEnd, Data + ArrayNum);
		ArrayNum -= Removed;
		return Removed;
	}
	// Goes through RemoveAll, so the remaining order is kept here too. RemoveSwap does the same
	// through Remove.
	template <typename PredicateType>
	int32 RemoveAllSwap(const PredicateType& Predicate, bool bAllowShrinking = true) { return RemoveAll(Predicate); }
	// Removes every element equal to Item; returns how many.
	int32 Remove(const ElementType& Item)
	{
		const ElementType Copy = Item; // Item may live in this array
		return RemoveAll([&Copy](const ElementType& E) { return E == Copy; });
	}
	int32 RemoveSingle(const ElementType& Item)
	{
		const int32 Index = Find(Item);
		if (Index == INDEX_NONE) { return 0; }
		RemoveAt(Index);
		return 1;
	}
	int32 RemoveSwap(const ElementType& Item) { return Remove(Item); }
	int32 RemoveSingleSwap(const ElementType& Item)
	{
		const int32 Index = Find(Item);
		if (Index == INDEX_NONE) { return 0; }
		RemoveAtSwap(Index);
		return 1;
	}
	ElementType Pop(bool bAllowShrinking = true)
	{
		// The value is moved out before RemoveAt destroys its slot. The array must not be empty,
		// as Last() checks.
		ElementType Result = MoveTemp(Last());
		RemoveAt(ArrayNum - 1);
		return Result;
	}

	// Empty() releases the storage unless slack is asked for; Reset() keeps it.
	void Empty(int32 Slack = 0)
	{
		DestroyAll();
		// A block that already has the wanted capacity is reused: Empty(8) on a capacity of 8 only
		// destroys the elements. Otherwise the old block is freed before the new one is allocated,
		// as there is nothing to carry over.
		if (ArrayMax != Slack)
		{
			Release();
			if (Slack > 0) { Reallocate(Slack); }
		}
	}
	// NewSize is a capacity, not a count: Num() is 0 afterwards. The block may grow here but does
	// not shrink.
	void Reset(int32 NewSize = 0)
	{
		DestroyAll();
		if (NewSize > ArrayMax) { Reallocate(NewSize); }
	}
	// Number is the total capacity wanted, not the extra room. With 10 elements, Reserve(10) makes
	// room for none beyond those.
	void Reserve(int32 Number)
	{
		check(Number >= 0);
		if (Number > ArrayMax) { Reallocate(Number); }
	}
	void Shrink()
	{
		// On an empty array this asks for capacity 0, which frees the block and leaves Data null.
		if (ArrayMax != ArrayNum) { Reallocate(ArrayNum); }
	}
	// Cuts from the end or adds value-initialised elements, so ElementType needs a default
	// constructor even for a caller that only shortens.
	void SetNum(int32 NewNum, bool bAllowShrinking = true)
	{
		check(NewNum >= 0);
		if (NewNum > ArrayNum) { AddDefaulted(NewNum - ArrayNum); }
		else if (NewNum < ArrayNum) { RemoveAt(NewNum, ArrayNum - NewNum, bAllowShrinking); }
	}
	void SetNumZeroed(int32 NewNum, bool bAllowShrinking = true)
	{
		check(NewNum >= 0);
		if (NewNum > ArrayNum) { AddZeroed(NewNum - ArrayNum); }
		else { SetNum(NewNum, bAllowShrinking); }
	}
	void SetNumUninitialized(int32 NewNum, bool bAllowShrinking = true) { SetNumZeroed(NewNum, bAllowShrinking); }
	void Init(const ElementType& Element, int32 Number)
	{
		const ElementType Copy = Element; // Element may live in this array, which Empty frees
		// Leaves a capacity of exactly Number, so the Add calls that follow do not reallocate.
		Empty(Number);
		for (int32 i = 0; i < Number; ++i) { Add(Copy); }
	}

	// Searching
	int32 Find(const ElementType& Item) const
	{
		for (int32 i = 0; i < ArrayNum; ++i) { if (Data[i] == Item) { return i; } }
		return INDEX_NONE;
	}
	bool Find(const ElementType& Item, int32& Index) const { Index = Find(Item); return Index != INDEX_NONE; }
	int32 FindLast(const ElementType& Item) const
	{
		for (int32 i = ArrayNum - 1; i >= 0; --i) { if (Data[i] == Item) { return i; } }
		return INDEX_NONE;
	}
	bool FindLast(const ElementType& Item, int32& Index) const { Index = FindLast(Item); return Index != INDEX_NONE; }
	template <typename KeyType>
	int32 IndexOfByKey(const KeyType& Key) const
	{
		for (int32 i = 0; i < ArrayNum; ++i) { if (Data[i] == Key) { return i; } }
		return INDEX_NONE;
	}
	template <typename PredicateType>
	int32 IndexOfByPredicate(const PredicateType& Pred) const
	{
		for (int32 i = 0; i < ArrayNum; ++i) { if (Pred(Data[i])) { return i; } }
		return INDEX_NONE;
	}
	template <typename PredicateType>
	int32 FindLastByPredicate(const PredicateType& Pred) const
	{
		for (int32 i = ArrayNum - 1; i >= 0; --i) { if (Pred(Data[i])) { return i; } }
		return INDEX_NONE;
	}
	// The pointer leads into the array's block and lasts until the array reallocates or its
	// elements shift. Null means no match.
	template <typename KeyType>
	ElementType* FindByKey(const KeyType& Key) { const int32 i = IndexOfByKey(Key); return i == INDEX_NONE ? nullptr : Data + i; }
	template <typename KeyType>
	const ElementType* FindByKey(const KeyType& Key) const { const int32 i = IndexOfByKey(Key); return i == INDEX_NONE ? nullptr : Data + i; }
	template <typename PredicateType>
	ElementType* FindByPredicate(const PredicateType& Pred) { const int32 i = IndexOfByPredicate(Pred); return i == INDEX_NONE ? nullptr : Data + i; }
	template <typename PredicateType>
	const ElementType* FindByPredicate(const PredicateType& Pred) const { const int32 i = IndexOfByPredicate(Pred); return i == INDEX_NONE ? nullptr : Data + i; }
	template <typename PredicateType>
	TArray FilterByPredicate(const PredicateType& Pred) const
	{
		TArray Result;
		for (const ElementType& E : *this) { if (Pred(E)) { Result.Add(E); } }
		return Result;
	}
	template <typename KeyType>
	bool Contains(const KeyType& Item) const { return IndexOfByKey(Item) != INDEX_NONE; }
	template <typename PredicateType>
	bool ContainsByPredicate(const PredicateType& Pred) const { return IndexOfByPredicate(Pred) != INDEX_NONE; }

	// Sorting
	void Sort() { Sort(TLess<>()); }
	// Equal elements may end up in a different order than before; StableSort keeps it. Pred must
	// be a strict ordering that gives false for equal elements, as std::sort requires.
	template <typename PredicateType>
	void Sort(const PredicateType& Pred) { std::sort(Data, Data + ArrayNum, ArrayPrivate::TDereferencingPredicate<ElementType, PredicateType>{Pred}); }
	void StableSort() { StableSort(TLess<>()); }
	template <typename PredicateType>
	void StableSort(const PredicateType& Pred) { std::stable_sort(Data, Data + ArrayNum, ArrayPrivate::TDereferencingPredicate<ElementType, PredicateType>{Pred}); }

	void Swap(int32 A, int32 B) { RangeCheck(A); RangeCheck(B); ::Swap(Data[A], Data[B]); }
	void SwapMemory(int32 A, int32 B) { Swap(A, B); }

	bool operator==(const TArray& Other) const
	{
		if (ArrayNum != Other.ArrayNum) { return false; }
		for (int32 i = 0; i < ArrayNum; ++i) { if (!(Data[i] == Other.Data[i])) { return false; } }
		return true;
	}
	bool operator!=(const TArray& Other) const { return !(*this == Other); }

	ElementType* begin() { return Data; }
	ElementType* end() { return Data + ArrayNum; }
	const ElementType* begin() const { return Data; }
	const ElementType* end() const { return Data + ArrayNum; }

	// Iterator with the engine's index-based removal helpers.
	template <typename ArrayType, typename ElemType>
	class TIndexedIterator
	{
	public:
		// Keeps an index with a reference to the array, so the array may reallocate in the middle
		// of a loop but must outlive the iterator.
		TIndexedIterator(ArrayType& InArray, int32 InIndex = 0) : Array(InArray), Index(InIndex) {}
		TIndexedIterator& operator++() { ++Index; return *this; }
		explicit operator bool() const { return Array.IsValidIndex(Index); }
		ElemType& operator*() const { return Array[Index]; }
		ElemType* operator->() const { return &Array[Index]; }
		int32 GetIndex() const { return Index; }
		// Steps back because the next element has moved into the freed slot, and the loop's ++
		// then lands on it. After removing index 0 the index is -1, so the iterator must be
		// advanced before it is dereferenced.
		void RemoveCurrent() { Array.RemoveAt(Index); --Index; }
		void Reset() { Index = 0; }
	private:
		ArrayType& Array;
		int32 Index;
	};
	using TIterator = TIndexedIterator<TArray, ElementType>;
	using TConstIterator = TIndexedIterator<const TArray, const ElementType>;
	TIterator CreateIterator() { return TIterator(*this); }
	TConstIterator CreateConstIterator() const { return TConstIterator(*this); }

private:
	FORCEINLINE void RangeCheck(int32 Index) const
	{
		check(Index >= 0 && Index < ArrayNum);
	}
	void SwapStorage(TArray& Other) noexcept
	{
		::Swap(Data, Other.Data);
		::Swap(ArrayNum, Other.ArrayNum);
		::Swap(ArrayMax, Other.ArrayMax);
	}
	// Ends the elements' lifetimes but keeps the block and ArrayMax, so the array can be refilled
	// at once.
	void DestroyAll()
	{
		std::destroy(Data, Data + ArrayNum);
		ArrayNum = 0;
	}
	// Frees the block without running destructors, so DestroyAll has to come first, as in the
	// destructor and Empty.
	void Release()
	{
		FMemory::Free(Data);
		Data = nullptr;
		ArrayMax = 0;
	}
	// Gives at least MinNum and usually more. One element added to a full block of 4 asks for 5
	// and gets 5 + 15 / 8 + 16 = 22; the next growth asks for 23 and gets 47.
	void Grow(int32 MinNum) { Reallocate(std::max(MinNum, DefaultCalculateSlackGrow(MinNum, ArrayMax))); }
	// Growth with slack, so that repeated appends stay amortised linear (Reserve is exact).
	void GrowFor(int32 MinNum)
	{
		if (MinNum > ArrayMax) { Grow(MinNum); }
	}
	// Moves the elements to a block of exactly NewMax slots. NewMax may not be below the count, so
	// 0 is accepted only for an empty array and just frees the block.
	void Reallocate(int32 NewMax)
	{
		check(NewMax >= ArrayNum);
		ElementType* NewData = NewMax > 0
			? static_cast<ElementType*>(FMemory::Malloc(SIZE_T(NewMax) * sizeof(ElementType), uint32(alignof(ElementType))))
			: nullptr;
		if (Data)
		{
			if (NewData)
			{
				std::uninitialized_move(Data, Data + ArrayNum, NewData);
				// Moving from an element does not end its lifetime, so the old ones are destroyed
				// before their memory is freed.
				std::destroy(Data, Data + ArrayNum);
			}
			FMemory::Free(Data);
		}
		Data = NewData;
		ArrayMax = NewMax;
	}

	// Slots 0 to ArrayNum - 1 hold live elements and those up to ArrayMax are raw memory, with 0
	// <= ArrayNum <= ArrayMax. Data is null while ArrayMax is 0.
	ElementType* Data = nullptr;
	int32 ArrayNum = 0;
	int32 ArrayMax = 0;
};

// Passes the blocks around through three moves, so no element is copied or moved.
template <typename T, typename A>
inline void Swap(TArray<T, A>& L, TArray<T, A>& R) { TArray<T, A> Tmp = MoveTemp(L); L = MoveTemp(R); R = MoveTemp(Tmp); }

template <typename T> struct TIsTArray { static constexpr bool Value = false; };
template <typename T, typename A> struct TIsTArray<TArray<T, A>> { static constexpr bool Value = true; };

// Folds the element hashes together in array order, starting from 0, so an empty array hashes to
// 0. ElementType needs a GetTypeHash of its own.
template <typename T, typename A>
inline uint32 GetTypeHash(const TArray<T, A>& Array)
{
	uint32 Hash = 0;
	for (const T& Element : Array) { Hash = HashCombineFast(Hash, GetTypeHash(Element)); }
	return Hash;
}
