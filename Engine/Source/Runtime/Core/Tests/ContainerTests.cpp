/*
 * Checks sets, maps and multimaps, along with tuples, optionals, enum helpers, hashes and CRCs,
 * against exact expected results. The rule behind most container checks is that iteration follows
 * insertion order: removal leaves the rest in sequence, replacing a map value keeps its place, and
 * a key added again after removal goes to the end. Small key types supply their own equality and
 * hash to provoke particular situations, and two helpers flatten a container so that contents and
 * order are compared together. Each test builds its own containers, so none depends on another
 * having run.
 */
#include "Containers/EnumAsByte.h"
#include "Containers/Map.h"
#include "Containers/Set.h"
#include "Containers/String.h"
#include "Misc/Crc.h"
#include "Misc/EnumClassFlags.h"
#include "Misc/Optional.h"
#include "Templates/SharedPointer.h"
#include "Templates/Tuple.h"
#include "Templates/TypeHash.h"
#include "Templates/UniquePtr.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace
{
	// A key compared and hashed without regard to case, so a replacing Add can change its spelling.
	struct FNoCaseKey
	{
		std::string Text;
		// Equality and hash both go through tolower and must stay in step. If "BETA" and "beta"
		// were equal but hashed differently, a lookup could miss the stored key.
		bool operator==(const FNoCaseKey& Other) const
		{
			// Equal lengths are what make indexing Other.Text in the loop valid.
			if (Text.size() != Other.Text.size()) { return false; }
			for (size_t i = 0; i < Text.size(); ++i)
			{
				if (std::tolower(Text[i]) != std::tolower(Other.Text[i])) { return false; }
			}
			return true;
		}
	};
	uint32 GetTypeHash(const FNoCaseKey& Key)
	{
		uint32 Hash = 0;
		for (char C : Key.Text) { Hash = HashCombineFast(Hash, uint32(std::tolower(C))); }
		return Hash;
	}

	// A string key with a case-sensitive hash.
	struct FKey : std::string
	{
		using std::string::string;
		// Inherited constructors do not include the base's copy constructor, so this one lets
		// results such as std::to_string(i) convert to a key.
		FKey(const std::string& S) : std::string(S) {}
	};
	uint32 GetTypeHash(const FKey& Key) { return FCrc::MemCrc32(Key.data(), int32(Key.size())); }

	// Every key lands in the same bucket: lookups must still be exact.
	struct FCollidingKey
	{
		int32 Value;
		bool operator==(const FCollidingKey& Other) const { return Value == Other.Value; }
	};
	// With a constant hash, equality alone has to tell the keys apart.
	uint32 GetTypeHash(const FCollidingKey&) { return 42; }

	// Walks the set with its iterators, which makes it a check on iteration that is independent of
	// Array().
	template <typename SetType>
	TArray<int32> ToArray(const SetType& Set)
	{
		TArray<int32> Result;
		for (int32 V : Set) { Result.Add(V); }
		return Result;
	}

	// Gives "one=1 two=2 " with a trailing blank after each pair, so one string comparison covers
	// keys, values and order. Keys must be able to join with std::string.
	template <typename MapType>
	std::string Describe(const MapType& Map)
	{
		std::string Result;
		for (const auto& [Key, Value] : Map) { Result += Key + "=" + std::to_string(Value) + " "; }
		return Result;
	}
}

TEST(ContainerTests, SetKeepsInsertionOrderAcrossRemoveAndReAdd)
{
	TSet<int32> S;
	for (int32 V : {5, 3, 9, 1, 7}) { S.Add(V); }
	bool bAlreadyInSet = false;
	S.Add(3, &bAlreadyInSet);
	EXPECT_TRUE(bAlreadyInSet);
	// The flag is written in both cases, so the true left by the previous call does not survive a
	// real insertion.
	S.Add(4, &bAlreadyInSet);
	EXPECT_FALSE(bAlreadyInSet);
	EXPECT_EQ(ToArray(S), (TArray<int32>{5, 3, 9, 1, 7, 4}));

	// Remove returns how many elements went, so a second attempt gives 0.
	EXPECT_EQ(S.Remove(9), 1);
	EXPECT_EQ(S.Remove(9), 0);
	EXPECT_EQ(S.Remove(5), 1);
	EXPECT_EQ(ToArray(S), (TArray<int32>{3, 1, 7, 4}));
	// Both values return at the end, 9 before 5, and not at the positions they held before.
	S.Add(9);
	S.Add(5);
	EXPECT_EQ(ToArray(S), (TArray<int32>{3, 1, 7, 4, 9, 5}));
	EXPECT_EQ(S.Array(), (TArray<int32>{3, 1, 7, 4, 9, 5}));
	EXPECT_EQ(S.Num(), 6);
	EXPECT_TRUE(S.Contains(7));
	EXPECT_FALSE(S.Contains(8));
	ASSERT_NE(S.Find(4), nullptr);
	EXPECT_EQ(*S.Find(4), 4);
	EXPECT_EQ(S.Find(8), nullptr);

	const FSetElementId Id = S.FindId(1);
	ASSERT_TRUE(Id.IsValidId());
	EXPECT_EQ(S[Id], 1);
	// Removal also accepts the id, which was found by value just above.
	S.Remove(Id);
	EXPECT_FALSE(S.Contains(1));
	EXPECT_FALSE(S.FindId(1).IsValidId());

	// Removing everything and adding again starts a fresh order.
	for (int32 V : {3, 7, 4, 9, 5}) { S.Remove(V); }
	EXPECT_EQ(S.Num(), 0);
	S.Add(2);
	S.Add(1);
	EXPECT_EQ(ToArray(S), (TArray<int32>{2, 1}));
}

TEST(ContainerTests, LargeSetsStayOrderedThroughHeavyRemoval)
{
	// Enough elements to force growth, rehashing and the squeezing-out of holes.
	TSet<int32> S;
	constexpr int32 Count = 5000;
	// 100003 is prime and larger than Count, so the 5000 products give distinct remainders. They
	// are not ascending either: i = 13 gives 102947 and thus 2944, so insertion order cannot be
	// confused with sorted order.
	for (int32 i = 0; i < Count; ++i) { S.Add(i * 7919 % 100003); }
	ASSERT_EQ(S.Num(), Count);
	for (int32 i = 0; i < Count; ++i)
	{
		// Two of every three elements go, leaving the 1667 whose i is divisible by 3.
		if (i % 3 != 0) { S.Remove(i * 7919 % 100003); }
	}
	TArray<int32> Expected;
	for (int32 i = 0; i < Count; i += 3) { Expected.Add(i * 7919 % 100003); }
	EXPECT_EQ(ToArray(S), Expected);
	for (int32 i = 0; i < Count; ++i) { EXPECT_EQ(S.Contains(i * 7919 % 100003), i % 3 == 0) << i; }
	// A third of the removed values comes back, and Expected appends them in the same sequence,
	// because they belong behind the survivors.
	for (int32 i = 1; i < Count; i += 3) { S.Add(i * 7919 % 100003); }
	for (int32 i = 1; i < Count; i += 3) { Expected.Add(i * 7919 % 100003); }
	EXPECT_EQ(ToArray(S), Expected);

	// Pointer-like keys (multiples of 16) and colliding keys are looked up exactly.
	TSet<int64> Aligned;
	// Multiples of 4096 have twelve zero low bits, so a table that picked buckets from those bits
	// alone would put every key in one place.
	for (int64 i = 0; i < 1000; ++i) { Aligned.Add(i * 4096); }
	EXPECT_EQ(Aligned.Num(), 1000);
	EXPECT_TRUE(Aligned.Contains(999 * 4096));
	EXPECT_FALSE(Aligned.Contains(4095));

	TSet<FCollidingKey> Colliding;
	for (int32 i = 0; i < 200; ++i) { Colliding.Add(FCollidingKey{i}); }
	// Removing every other key from a single chain must leave the odd ones reachable.
	for (int32 i = 0; i < 200; i += 2) { Colliding.Remove(FCollidingKey{i}); }
	EXPECT_EQ(Colliding.Num(), 100);
	for (int32 i = 0; i < 200; ++i) { EXPECT_EQ(Colliding.Contains(FCollidingKey{i}), i % 2 == 1); }
}

TEST(ContainerTests, SetIteratorRemoveCurrent)
{
	TSet<int32> S = {1, 2, 3, 4, 5, 6};
	for (auto It = S.CreateIterator(); It; ++It)
	{
		// Removing the current element must not make the following increment skip its neighbour,
		// so 2, 4 and 6 all go.
		if (*It % 2 == 0) { It.RemoveCurrent(); }
	}
	EXPECT_EQ(ToArray(S), (TArray<int32>{1, 3, 5}));
	EXPECT_EQ(S.Num(), 3);
	EXPECT_TRUE(S.Contains(3));
	EXPECT_FALSE(S.Contains(4));

	// Emptying a set this way must leave it usable, which the Add below confirms.
	for (auto It = S.CreateIterator(); It; ++It) { It.RemoveCurrent(); }
	EXPECT_EQ(S.Num(), 0);
	EXPECT_TRUE(ToArray(S).IsEmpty());
	S.Add(8);
	EXPECT_EQ(ToArray(S), (TArray<int32>{8}));

	int32 Visited = 0;
	for (auto It = S.CreateConstIterator(); It; ++It) { ++Visited; }
	EXPECT_EQ(Visited, 1);

	// Holes left by a removing loop are squeezed out once the loop ends, without disturbing the order.
	TSet<int32> Big;
	for (int32 i = 0; i < 1000; ++i) { Big.Add(i); }
	for (auto It = Big.CreateIterator(); It; ++It)
	{
		if (*It % 100 != 0) { It.RemoveCurrent(); }
	}
	EXPECT_EQ(Big.Num(), 10);
	// The maximum index counts slots, holes included. A value of 10 for ten elements means that no
	// hole is left of the 990 removed.
	EXPECT_EQ(Big.GetMaxIndex(), 10);
	EXPECT_EQ(Big.Array(), (TArray<int32>{0, 100, 200, 300, 400, 500, 600, 700, 800, 900}));
	EXPECT_TRUE(Big.Contains(500));
	EXPECT_FALSE(Big.Contains(501));
}

TEST(ContainerTests, SetAlgebraAndCopies)
{
	const TSet<int32> A = {1, 2, 3, 4};
	const TSet<int32> B = {6, 4, 2};
	// A's elements come first in their own order, then those of B that are new, here just 6.
	EXPECT_EQ(A.Union(B).Array(), (TArray<int32>{1, 2, 3, 4, 6}));
	// The order follows A, not B, so the result is 2, 4 although B lists 4 first.
	EXPECT_EQ(A.Intersect(B).Array(), (TArray<int32>{2, 4}));
	EXPECT_EQ(A.Difference(B).Array(), (TArray<int32>{1, 3}));
	EXPECT_TRUE(A.Includes(TSet<int32>{3, 1}));
	EXPECT_FALSE(A.Includes(B));

	// Copies are independent and keep order; a copy of a set with holes has none.
	TSet<int32> Holey = {10, 20, 30, 40};
	Holey.Remove(20);
	TSet<int32> Copy = Holey;
	Copy.Add(50);
	Holey.Add(60);
	EXPECT_EQ(Copy.Array(), (TArray<int32>{10, 30, 40, 50}));
	EXPECT_EQ(Holey.Array(), (TArray<int32>{10, 30, 40, 60}));
	TSet<int32>& CopyAlias = Copy;
	// Assigning a set to itself must not clear the elements before they are read.
	Copy = CopyAlias;
	EXPECT_EQ(Copy.Num(), 4);
	TSet<int32> Moved = MoveTemp(Copy);
	EXPECT_EQ(Copy.Num(), 0);
	EXPECT_EQ(Moved.Array(), (TArray<int32>{10, 30, 40, 50}));
	EXPECT_TRUE(Moved.Contains(40));

	TSet<int32> Appended;
	Appended.Append(TArray<int32>{3, 1, 3});
	// The repeated 3 was dropped by the first append. From A only 2 and 4 are new, which gives 3,
	// 1, 2, 4.
	Appended.Append(A);
	EXPECT_EQ(Appended.Array(), (TArray<int32>{3, 1, 2, 4}));

	Appended.Reset();
	EXPECT_EQ(Appended.Num(), 0);
	EXPECT_FALSE(Appended.Contains(3));
	Appended.Add(7);
	EXPECT_TRUE(Appended.Contains(7));
	// After Empty no allocation remains, as the size of 0 shows.
	Appended.Empty();
	EXPECT_EQ(Appended.GetAllocatedSize(), 0u);

	TSet<int32> Sorted = {5, 1, 4};
	Sorted.Sort([](int32 L, int32 R) { return L < R; });
	EXPECT_EQ(Sorted.Array(), (TArray<int32>{1, 4, 5}));
	// Sorting moves elements to other positions, so the lookup data has to follow them.
	EXPECT_TRUE(Sorted.Contains(4));
}

TEST(ContainerTests, MapAddReplacesInPlace)
{
	TMap<FNoCaseKey, int32> M;
	M.Add({"Alpha"}, 1);
	M.Add({"Beta"}, 2);
	M.Add({"Gamma"}, 3);
	// The returned reference is the stored value. The key counts as equal to "Beta", so the number
	// of pairs stays 3.
	int32& Replaced = M.Add({"BETA"}, 20);
	EXPECT_EQ(Replaced, 20);
	EXPECT_EQ(M.Num(), 3);

	TArray<std::string> Keys;
	for (const auto& Pair : M) { Keys.Add(Pair.Key.Text); }
	// Same position; the key takes the later spelling, as a replaced pair does.
	EXPECT_EQ(Keys, (TArray<std::string>{"Alpha", "BETA", "Gamma"}));
	EXPECT_EQ(*M.Find({"beta"}), 20);

	// Removal keeps order; a re-added key goes to the end.
	M.Remove({"alpha"});
	M.Add({"Alpha"}, 10);
	Keys.Reset();
	for (auto It = M.CreateConstIterator(); It; ++It) { Keys.Add(It.Key().Text); }
	EXPECT_EQ(Keys, (TArray<std::string>{"BETA", "Gamma", "Alpha"}));

	// Adding a key read from the map itself.
	TMap<FKey, int32> Self;
	Self.Add("a", 1);
	// The key argument refers into the very pair being replaced, so it must still be readable
	// while the map writes to it.
	Self.Add(Self.begin()->Key, 2);
	EXPECT_EQ(Self.Num(), 1);
	EXPECT_EQ(Self["a"], 2);
	// The first key stays "a", so this adds "a0" to "a99" and the total becomes 101.
	for (int32 i = 0; i < 100; ++i) { Self.FindOrAdd(FKey(Self.begin()->Key + std::to_string(i))); }
	EXPECT_EQ(Self.Num(), 101);
	EXPECT_TRUE(Self.Contains("a99"));
}

TEST(ContainerTests, MapLookupsAndEditing)
{
	TMap<FKey, int32> M = {{"one", 1}, {"two", 2}};
	M.Emplace("three", 3);
	EXPECT_EQ(Describe(M), "one=1 two=2 three=3 ");

	EXPECT_EQ(M.FindOrAdd("four"), 0);
	// FindOrAdd returns a reference to the stored value, which can be assigned straight away. A
	// new entry starts at 0.
	M.FindOrAdd("four") = 4;
	EXPECT_EQ(M.FindOrAdd("five", 5), 5);
	// The second argument applies only when the key is absent, so the 5 stays and 50 is ignored.
	EXPECT_EQ(M.FindOrAdd("five", 50), 5);
	EXPECT_EQ(M.FindRef("four"), 4);
	// A missing key reads as 0 and is not inserted, as the Contains check below confirms.
	EXPECT_EQ(M.FindRef("missing"), 0);
	EXPECT_EQ(M.FindChecked("two"), 2);
	EXPECT_EQ(M["three"], 3);
	M["three"] = 33;
	EXPECT_EQ(*M.Find("three"), 33);
	EXPECT_EQ(M.Find("missing"), nullptr);
	EXPECT_FALSE(M.Contains("missing"));
	EXPECT_EQ(M.Add("six"), 0);

	// Searches by value and returns the key, or null when no pair holds that value.
	ASSERT_NE(M.FindKey(33), nullptr);
	EXPECT_EQ(*M.FindKey(33), "three");
	EXPECT_EQ(M.FindKey(99), nullptr);

	int32 Removed = 0;
	EXPECT_TRUE(M.RemoveAndCopyValue("two", Removed));
	EXPECT_EQ(Removed, 2);
	EXPECT_FALSE(M.RemoveAndCopyValue("two", Removed));
	EXPECT_EQ(M.Remove("six"), 1);
	EXPECT_EQ(M.Remove("six"), 0);
	EXPECT_EQ(M.FindAndRemoveChecked("five"), 5);

	TArray<FKey> Keys;
	EXPECT_EQ(M.GetKeys(Keys), 3);
	EXPECT_EQ(Keys, (TArray<FKey>{"one", "three", "four"}));
	TSet<FKey> KeySet;
	M.GetKeys(KeySet);
	EXPECT_TRUE(KeySet.Contains("four"));
	TArray<int32> Values;
	M.GenerateValueArray(Values);
	EXPECT_EQ(Values, (TArray<int32>{1, 33, 4}));
	// The array still holds three keys from GetKeys. It is replaced and not extended, so the count
	// stays 3.
	M.GenerateKeyArray(Keys);
	EXPECT_EQ(Keys.Num(), 3);

	TMap<FKey, int32> Other = {{"four", 40}, {"seven", 7}};
	// "four" exists and takes 40 in its old position, while "seven" is new and goes to the end.
	M.Append(Other);
	EXPECT_EQ(Describe(M), "one=1 three=33 four=40 seven=7 ");

	EXPECT_EQ(Describe(M.FilterByPredicate([](const TPair<FKey, int32>& Pair) { return Pair.Value > 4; })), "three=33 four=40 seven=7 ");

	M.KeySort([](const std::string& A, const std::string& B) { return A < B; });
	EXPECT_EQ(Describe(M), "four=40 one=1 seven=7 three=33 ");
	// The comparison is reversed, so the values run 40, 33, 7, 1.
	M.ValueSort([](int32 A, int32 B) { return A > B; });
	EXPECT_EQ(Describe(M), "four=40 three=33 seven=7 one=1 ");
	EXPECT_EQ(M["one"], 1); // still hashed after sorting

	TMap<FKey, int32> Shuffled = {{"one", 1}, {"seven", 7}, {"three", 33}, {"four", 40}};
	// Both maps hold the same pairs in different orders and count as equal. One changed value is
	// enough to break that.
	EXPECT_TRUE(M.OrderIndependentCompareEqual(Shuffled));
	Shuffled["one"] = 2;
	EXPECT_FALSE(M.OrderIndependentCompareEqual(Shuffled));

	// Copy assignment from itself and from a copy of itself leaves it intact.
	TMap<FKey, int32>& MAlias = M;
	M = MAlias;
	M = TMap<FKey, int32>(M);
	EXPECT_EQ(M.Num(), 4);
	TMap<FKey, int32> Taken = MoveTemp(M);
	EXPECT_EQ(M.Num(), 0);
	EXPECT_EQ(Taken.Num(), 4);
	// A map that has been moved from can be assigned again and then matches its source in order
	// too.
	M = Taken;
	EXPECT_EQ(Describe(M), Describe(Taken));

	M.Empty();
	EXPECT_EQ(M.Num(), 0);
	M.Reserve(100);
	M.Add("x", 1);
	EXPECT_EQ(M.FindRef("x"), 1);
}

TEST(ContainerTests, MapMatchesOrderedModelUnderRandomOperations)
{
	// A plain insertion-ordered list is the reference; every kind of edit is mixed in at random.
	TArray<TPair<int32, int32>> Model;
	// A linear search that needs no hashing, so the model does not rely on what is being tested.
	auto ModelFind = [&Model](int32 Key) { return Model.IndexOfByPredicate([Key](const TPair<int32, int32>& P) { return P.Key == Key; }); };
	TMap<int32, int32> M;
	uint32 Seed = 12345;
	// Returns a number from 0 to Range - 1. The seed is fixed, so a failing step number can be
	// reproduced, and the shift discards the low bits, which repeat soonest.
	auto Next = [&Seed](uint32 Range) { Seed = Seed * 1664525u + 1013904223u; return (Seed >> 8) % Range; };

	for (int32 Step = 0; Step < 20000; ++Step)
	{
		// With 300 possible keys over 20000 steps, operations regularly meet both present and
		// absent keys.
		const int32 Key = int32(Next(300));
		const int32 Value = int32(Next(1000));
		// Ten equally weighted draws: three add, three remove, and one each goes to FindOrAdd,
		// filtered removal, storage upkeep and lookup.
		switch (Next(10))
		{
		case 0: case 1: case 2:
		{
			M.Add(Key, Value);
			const int32 Index = ModelFind(Key);
			if (Index == INDEX_NONE) { Model.Add(TPair<int32, int32>(Key, Value)); }
			else { Model[Index].Value = Value; }
			break;
		}
		case 3: case 4: case 5:
		{
			const int32 Index = ModelFind(Key);
			EXPECT_EQ(M.Remove(Key), Index == INDEX_NONE ? 0 : 1);
			if (Index != INDEX_NONE) { Model.RemoveAt(Index); }
			break;
		}
		case 6:
		{
			// An absent key starts at 0 and ends at 1, which is why the model inserts 1 in that
			// case.
			M.FindOrAdd(Key) += 1;
			const int32 Index = ModelFind(Key);
			if (Index == INDEX_NONE) { Model.Add(TPair<int32, int32>(Key, 1)); }
			else { Model[Index].Value += 1; }
			break;
		}
		case 7:
		{
			// The modulus lies between 2 and 8. Key 0 is divisible by each of them and is removed
			// whenever it is present.
			const int32 Modulus = int32(Next(7)) + 2;
			for (auto It = M.CreateIterator(); It; ++It)
			{
				if (It.Key() % Modulus == 0) { It.RemoveCurrent(); }
			}
			Model.RemoveAll([Modulus](const TPair<int32, int32>& P) { return P.Key % Modulus == 0; });
			break;
		}
		case 8:
		{
			// These operations rearrange or replace storage but must not change contents or order,
			// so the model is left alone.
			switch (Next(4))
			{
			case 0: M.Compact(); break;
			case 1: M.Shrink(); break;
			case 2: M.Reserve(M.Num() + int32(Next(50))); break;
			default: { TMap<int32, int32> Copy = M; M = MoveTemp(Copy); break; }
			}
			break;
		}
		default:
		{
			const int32* Found = M.Find(Key);
			const int32 Index = ModelFind(Key);
			// Stops the test on a mismatch, since the next line would otherwise index the model
			// with INDEX_NONE.
			ASSERT_EQ(Found != nullptr, Index != INDEX_NONE) << "step " << Step;
			if (Found) { EXPECT_EQ(*Found, Model[Index].Value); }
			break;
		}
		}

		// The full comparison runs every 500 steps to limit its cost. The last step, 19999, is not
		// a multiple of 500 and has to be named separately.
		if (Step % 500 == 0 || Step == 19999)
		{
			ASSERT_EQ(M.Num(), Model.Num()) << "step " << Step;
			int32 Position = 0;
			for (const auto& [K, V] : M)
			{
				// Guards the two accesses below in case the map yields more pairs than the model
				// has.
				ASSERT_LT(Position, Model.Num());
				EXPECT_EQ(K, Model[Position].Key) << "step " << Step;
				EXPECT_EQ(V, Model[Position].Value) << "step " << Step;
				++Position;
			}
		}
	}
}

TEST(ContainerTests, MapIteratorRemoveCurrentAndStructuredBindings)
{
	TMap<int32, std::string> M;
	for (int32 i = 0; i < 10; ++i) { M.Add(i, std::to_string(i)); }
	for (auto It = M.CreateIterator(); It; ++It)
	{
		// Keys 0, 3, 6 and 9 stay, and their values are edited through the same iterator that
		// removes the others.
		if (It.Key() % 3 != 0) { It.RemoveCurrent(); }
		else { It.Value() += "!"; }
	}
	std::string Seen;
	for (auto& [Key, Value] : M) { Seen += Value; }
	EXPECT_EQ(Seen, "0!3!6!9!");
	EXPECT_EQ(M.Num(), 4);
	EXPECT_EQ(M.FindRef(6), "6!");
	EXPECT_FALSE(M.Contains(5));

	M.Add(5, "5");
	Seen.clear();
	for (auto It = M.CreateConstIterator(); It; ++It) { Seen += It->Value; }
	EXPECT_EQ(Seen, "0!3!6!9!5");
}

TEST(ContainerTests, MapOwnsNonTrivialValues)
{
	// Move-only values and shared pointers survive growth, replacement and removal without leaks.
	TMap<FKey, TUniquePtr<int32>> Owned;
	// A unique pointer cannot be copied, so growing the map has to move the values.
	for (int32 i = 0; i < 100; ++i) { Owned.Add(std::to_string(i), MakeUnique<int32>(i)); }
	// Replaces the pointer stored under "5". That key is odd, so the entry also survives the
	// removal of even numbers below.
	Owned.Add("5", MakeUnique<int32>(500));
	EXPECT_EQ(*Owned["5"], 500);
	for (int32 i = 0; i < 100; i += 2) { Owned.Remove(std::to_string(i)); }
	EXPECT_EQ(Owned.Num(), 50);
	EXPECT_EQ(*Owned["99"], 99);

	TSharedPtr<int32> Shared = MakeShared<int32>(1);
	{
		TMap<int32, TSharedPtr<int32>> Holders;
		for (int32 i = 0; i < 50; ++i) { Holders.Add(i, Shared); }
		// One reference is held by Shared and 50 by the map.
		EXPECT_EQ(Shared.GetSharedReferenceCount(), 51);
		Holders.Add(3, nullptr);
		EXPECT_EQ(Shared.GetSharedReferenceCount(), 50);
		TMap<int32, TSharedPtr<int32>> Copy = Holders;
		// After entry 3 became null, 49 pointers remain in Holders. The copy adds 49 more to the
		// 50 references, giving 99, and leaving the scope releases all but the outer one.
		EXPECT_EQ(Shared.GetSharedReferenceCount(), 99);
	}
	EXPECT_EQ(Shared.GetSharedReferenceCount(), 1);
}

TEST(ContainerTests, MultiMap)
{
	TMultiMap<FKey, int32> M;
	M.Add("a", 1);
	M.Add("b", 2);
	M.Add("a", 3);
	// The same pair is stored a second time, since Add on a multimap does not look for duplicates.
	M.Add("a", 1);
	EXPECT_EQ(M.Num(), 4);
	EXPECT_EQ(M.Num("a"), 3);
	EXPECT_EQ(M.Num("z"), 0);

	TArray<int32> Values;
	// The third argument asks for insertion order.
	M.MultiFind("a", Values, true);
	EXPECT_EQ(Values, (TArray<int32>{1, 3, 1}));
	TMultiMap<int32, int32> Ordered;
	for (int32 V : {1, 2, 3}) { Ordered.Add(7, V); }
	Values.Reset();
	Ordered.MultiFind(7, Values);
	EXPECT_EQ(Values, (TArray<int32>{3, 2, 1})); // newest first unless the order is asked for
	Values.Reset();
	Ordered.MultiFind(7, Values, true);
	EXPECT_EQ(Values, (TArray<int32>{1, 2, 3}));
	ASSERT_NE(M.Find("b"), nullptr);
	EXPECT_EQ(*M.Find("b"), 2);
	EXPECT_NE(M.FindPair("a", 3), nullptr);
	EXPECT_EQ(M.FindPair("a", 4), nullptr);

	TArray<FKey> Keys;
	// Counts distinct keys, so the three "a" pairs yield one entry, placed where "a" first
	// appeared.
	EXPECT_EQ(M.GetKeys(Keys), 2);
	EXPECT_EQ(Keys, (TArray<FKey>{"a", "b"}));

	// Only one of the two identical pairs goes. The order a1b2a3 checked below shows that it was
	// the one added last, since dropping the first would give b2a3a1.
	EXPECT_EQ(M.RemoveSingle("a", 1), 1);
	EXPECT_EQ(M.Num("a"), 2);
	EXPECT_EQ(M.RemoveSingle("a", 7), 0);
	std::string Order;
	for (const auto& [Key, Value] : M) { Order += Key + std::to_string(Value); }
	EXPECT_EQ(Order, "a1b2a3");

	// The pair is already present, so nothing is added.
	M.AddUnique("b", 2);
	EXPECT_EQ(M.Num("b"), 1);
	// Unlike RemoveSingle, this takes every remaining pair of the key.
	EXPECT_EQ(M.Remove("a"), 2);
	EXPECT_EQ(M.Num(), 1);
	EXPECT_FALSE(M.Contains("a"));
	M.Add("a", 9);
	Values.Reset();
	M.MultiFind("a", Values);
	EXPECT_EQ(Values, (TArray<int32>{9}));
}

TEST(ContainerTests, TupleOptionalAndEnumHelpers)
{
	auto T = MakeTuple(1, std::string("x"), 2.5);
	EXPECT_EQ(T.Get<1>(), "x");
	auto& [I, S, D] = T;
	I = 7;
	EXPECT_EQ(T.Get<0>(), 7);
	EXPECT_EQ(S, "x");
	EXPECT_EQ(D, 2.5);
	EXPECT_TRUE(MakeTuple(1, 2) == MakeTuple(1, 2));
	// Compares element by element: the first are equal, so 2 < 3 decides. Equal tuples are not
	// less than each other, as sorting requires.
	EXPECT_TRUE(MakeTuple(1, 2) < MakeTuple(1, 3));
	EXPECT_FALSE(MakeTuple(1, 3) < MakeTuple(1, 3));
	// A pair and a two-element tuple with the same contents must hash alike, while swapping the
	// elements must change the hash.
	EXPECT_EQ(GetTypeHash(MakeTuple(1, 2)), GetTypeHash(TPair<int32, int32>(1, 2)));
	EXPECT_NE(GetTypeHash(MakeTuple(1, 2)), GetTypeHash(MakeTuple(2, 1)));
	TMap<TPair<int32, int32>, int32> ByPair;
	ByPair.Add(TPair<int32, int32>(1, 2), 3);
	EXPECT_EQ(ByPair.FindRef(TPair<int32, int32>(1, 2)), 3);

	TOptional<std::string> O;
	EXPECT_FALSE(O.IsSet());
	EXPECT_FALSE(bool(O));
	EXPECT_EQ(O.Get("fallback"), "fallback");
	EXPECT_EQ(O.GetPtrOrNull(), nullptr);
	O = std::string("set");
	EXPECT_TRUE(O.IsSet());
	EXPECT_EQ(O.GetValue(), "set");
	EXPECT_EQ(O->size(), 3u);
	EXPECT_EQ(O, TOptional<std::string>(std::string("set")));
	EXPECT_FALSE(O == TOptional<std::string>());
	// The arguments go to the string's constructor: three times 'z'.
	O.Emplace(3, 'z');
	EXPECT_EQ(*O, "zzz");
	O.Emplace(*O + "!"); // argument refers to the current value
	EXPECT_EQ(*O, "zzz!");
	TOptional<std::string> Copy = O;
	O.Reset();
	EXPECT_FALSE(O.IsSet());
	EXPECT_EQ(Copy.GetValue(), "zzz!");
	// Two unset optionals are equal, whether default-built or made from NullOpt.
	EXPECT_TRUE(TOptional<int32>() == TOptional<int32>(NullOpt));

	enum EOld { OldA, OldB, OldC };
	TEnumAsByte<EOld> E = OldC;
	// The wrapper takes one byte whatever size the plain enum has.
	EXPECT_EQ(sizeof(E), 1u);
	EXPECT_EQ(E.GetValue(), OldC);
	EXPECT_TRUE(E == OldC);
	EXPECT_EQ(E.GetIntValue(), 2);
	EOld Back = E;
	EXPECT_EQ(Back, OldC);
}

enum class ETestFlags : uint8
{
	None = 0,
	A = 1 << 0,
	B = 1 << 1,
	C = 1 << 2,
};
// Supplies the bitwise operators that an enum class lacks and that the test below uses.
ENUM_CLASS_FLAGS(ETestFlags)

TEST(ContainerTests, EnumFlagsAndHashes)
{
	ETestFlags F = ETestFlags::A | ETestFlags::C;
	EXPECT_TRUE(EnumHasAnyFlags(F, ETestFlags::B | ETestFlags::C));
	// F is 1 | 4 = 5 and the mask is 2 | 4 = 6. They share bit 4, so "any" holds, but bit 2 is
	// missing, so "all" does not.
	EXPECT_FALSE(EnumHasAllFlags(F, ETestFlags::B | ETestFlags::C));
	EXPECT_TRUE(EnumHasAllFlags(F, ETestFlags::A | ETestFlags::C));
	EnumAddFlags(F, ETestFlags::B);
	EnumRemoveFlags(F, ETestFlags::A);
	EXPECT_EQ(F, ETestFlags::B | ETestFlags::C);
	// F is 6 here, and clearing C, which is 4, leaves 2.
	F &= ~ETestFlags::C;
	EXPECT_EQ(F, ETestFlags::B);
	EXPECT_TRUE(!(F & ETestFlags::A));

	// The two zeros compare equal although their bits differ, so they must hash alike or a map
	// would treat them as separate keys.
	EXPECT_EQ(GetTypeHash(0.0f), GetTypeHash(-0.0f));
	EXPECT_EQ(GetTypeHash(0.0), GetTypeHash(-0.0));
	EXPECT_NE(GetTypeHash(1.0f), GetTypeHash(2.0f));
	// The second value has only zeros in its lower half, so a hash that ignored the upper half
	// would lose the difference.
	EXPECT_NE(GetTypeHash(int64(1)), GetTypeHash(int64(1) << 32));
	EXPECT_EQ(GetTypeHash(ETestFlags::B), GetTypeHash(uint8(2)));
	EXPECT_NE(HashCombine(1, 2), HashCombine(2, 1));
	int32 X = 0;
	EXPECT_EQ(GetTypeHash(&X), GetTypeHash(static_cast<const void*>(&X)));

	// The standard CRC-32 check value.
	const char* Check = "123456789";
	EXPECT_EQ(FCrc::MemCrc32(Check, 9), 0xCBF43926u);
	// Passing the CRC of the first four bytes as the start value continues the calculation, so two
	// pieces give the same result as a single pass.
	EXPECT_EQ(FCrc::MemCrc32(Check + 4, 5, FCrc::MemCrc32(Check, 4)), 0xCBF43926u);
	EXPECT_EQ(FCrc::MemCrc32(Check, 0), 0u);
	// The character width must not affect the result: the same text hashes alike from 16-bit and
	// 8-bit literals.
	EXPECT_EQ(FCrc::StrCrc32(u"abc"), FCrc::StrCrc32("abc"));
	EXPECT_NE(FCrc::StrCrc32("abc"), FCrc::StrCrc32("abd"));
}

TEST(ContainerTests, StringKeysIgnoreCase)
{
	TMap<FString, int32> M;
	M.Add(TEXT("Speaker"), 1);
	M.Add(TEXT("Listener"), 2);
	// Matches "Speaker" without regard to case, so the map keeps two entries and the value becomes
	// 3.
	M.Add(TEXT("SPEAKER"), 3);
	EXPECT_EQ(M.Num(), 2);
	EXPECT_EQ(M.FindRef(TEXT("speaker")), 3);
	EXPECT_TRUE(M.Contains(TEXT("LISTENER")));
	TArray<FString> Keys;
	M.GetKeys(Keys);
	ASSERT_EQ(Keys.Num(), 2);
	EXPECT_TRUE(Keys[0].Equals(TEXT("SPEAKER"), ESearchCase::CaseSensitive)); // replaced in place, later spelling
	EXPECT_TRUE(Keys[1].Equals(TEXT("Listener"), ESearchCase::CaseSensitive));
	// A raw string finds the key without building an FString.
	const TCHAR* Raw = TEXT("speaker");
	// The caller supplies the hash, and it must be the one used for FString keys, or the search
	// would start in the wrong place.
	ASSERT_NE(M.FindByHash(GetTypeHash(FString(Raw)), Raw), nullptr);
	EXPECT_EQ(*M.FindByHash(GetTypeHash(FString(Raw)), Raw), 3);
	EXPECT_EQ(M.Remove(TEXT("listener")), 1);
	EXPECT_EQ(M.Num(), 1);

	TSet<FString> S = {TEXT("alpha"), TEXT("Beta")};
	bool bAlreadyInSet = false;
	S.Add(TEXT("ALPHA"), &bAlreadyInSet);
	EXPECT_TRUE(bAlreadyInSet);
	EXPECT_EQ(S.Num(), 2);
	EXPECT_TRUE(S.Contains(TEXT("beta")));
	EXPECT_FALSE(S.Contains(TEXT("gamma")));
}
