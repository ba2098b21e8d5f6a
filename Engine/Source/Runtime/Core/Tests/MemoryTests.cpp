/*
 * Checks FMallocBinned and the FMemory wrappers by writing a known byte pattern into each block
 * and reading it back later. A test records pointer, size and seed in an FBlock, calls Fill
 * straight after allocation and Intact before the block is freed, so a write that strayed into a
 * neighbour shows up as a mismatch. The binned tests each build their own allocator, so free lists
 * and ownership start fresh. Two of them move blocks between threads and rely on joins, not locks,
 * to hand over the block lists.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "HAL/MallocBinned.h"
#include "HAL/Memory.h"

namespace
{
	struct FBlock
	{
		uint8* Ptr;
		SIZE_T Size;
		uint8 Seed;
	};

	// Byte i gets Seed + i * 7, cut to 8 bits, so seed 1 gives 1, 8, 15 and so on. Since 7 is odd,
	// the pattern repeats after 256 bytes and no sooner. A block of size 0 is not written at all,
	// and Intact then returns true for it.
	void Fill(const FBlock& Block)
	{
		for (SIZE_T i = 0; i < Block.Size; ++i) { Block.Ptr[i] = uint8(Block.Seed + i * 7); }
	}
	bool Intact(const FBlock& Block)
	{
		for (SIZE_T i = 0; i < Block.Size; ++i)
		{
			if (Block.Ptr[i] != uint8(Block.Seed + i * 7)) { return false; }
		}
		return true;
	}

	// Raises the requested alignment to at least 16 first, so requests of 0, 1, 4 or 8 must still
	// give 16-byte alignment. The mask trick needs a power of two: 64 gives mask 63, and the low
	// six address bits must be zero.
	bool IsAligned(const void* Ptr, uint32 Alignment) { return (reinterpret_cast<UPTRINT>(Ptr) & (std::max<uint32>(Alignment, 16) - 1)) == 0; }

	// Many live blocks of every size class edge, plus large ones; each filled with its own pattern,
	// so any two blocks that overlap show up as a broken pattern.
	std::vector<SIZE_T> InterestingSizes()
	{
		std::vector<SIZE_T> Sizes = {0, 1, 7, 8, 9, 15, 16, 17, 31, 33, 100, 127, 128, 129, 255, 257, 500, 1000, 1024, 1025,
			2047, 2048, 2049, 4096, 70000, 1 << 20};
		// Adds one size below, at and above each multiple of 16, for example 31, 32 and 33. That
		// is 128 steps of three, which with the 26 listed sizes makes 410; repeated sizes do no
		// harm.
		for (SIZE_T Size = 16; Size <= 2048; Size += 16) { Sizes.push_back(Size - 1); Sizes.push_back(Size); Sizes.push_back(Size + 1); }
		return Sizes;
	}
}

TEST(MemoryTests, BinnedServesEverySizeAndAlignmentWithoutOverlap)
{
	FMallocBinned Malloc;
	std::vector<FBlock> Blocks;
	uint8 Seed = 1;
	for (int32 Round = 0; Round < 3; ++Round)
	{
		for (SIZE_T Size : InterestingSizes())
		{
			for (uint32 Alignment : {0u, 1u, 4u, 8u, 16u, 32u, 64u, 4096u})
			{
				uint8* Ptr = static_cast<uint8*>(Malloc.Malloc(Size, Alignment));
				// Holds for size 0 too: a zero-byte request must return a real pointer that can be
				// freed.
				ASSERT_NE(Ptr, nullptr);
				EXPECT_TRUE(IsAligned(Ptr, Alignment)) << Size << " " << Alignment;
				// Requests above MaxSmallSize or aligned beyond 16 must not be reported as owned,
				// yet the calls below still have to know their size and Free must accept them.
				EXPECT_EQ(Malloc.IsOwned(Ptr), Size <= FMallocBinned::MaxSmallSize && Alignment <= 16) << Size << " " << Alignment;
				SIZE_T Usable = 0;
				EXPECT_TRUE(Malloc.GetAllocationSize(Ptr, Usable));
				EXPECT_GE(Usable, Size);
				// Records the requested size, not the usable one, so the pattern covers just what
				// the caller asked for. The seed wraps past 255, so seeds repeat every 256 blocks.
				Blocks.push_back({Ptr, Size, Seed++});
				Fill(Blocks.back());
			}
		}
		// Free every other block, so the next round reuses freed blocks among live ones.
		std::vector<FBlock> Kept;
		for (SIZE_T i = 0; i < Blocks.size(); ++i)
		{
			ASSERT_TRUE(Intact(Blocks[i])) << "block of " << Blocks[i].Size << " bytes was overwritten";
			// Odd indices are freed and even ones kept. With 3280 new blocks a round, 1640 survive
			// the first, and the second round ends with 4920 to check.
			if (i % 2) { Malloc.Free(Blocks[i].Ptr); }
			else { Kept.push_back(Blocks[i]); }
		}
		Blocks = std::move(Kept);
	}
	for (const FBlock& Block : Blocks)
	{
		EXPECT_TRUE(Intact(Block));
		Malloc.Free(Block.Ptr);
	}
	Malloc.Free(nullptr);
}

TEST(MemoryTests, BinnedReusesFreedBlocksAndTellsItsOwnFromOthers)
{
	FMallocBinned Malloc;
	FMallocBinned Other;
	void* A = Malloc.Malloc(40);
	Malloc.Free(A);
	EXPECT_EQ(Malloc.Malloc(33), A); // same class, straight from the free list
	void* Foreign = Other.Malloc(40);
	EXPECT_TRUE(Other.IsOwned(Foreign));
	EXPECT_FALSE(Malloc.IsOwned(Foreign));
	int32 OnStack = 0;
	EXPECT_FALSE(Malloc.IsOwned(&OnStack));
	EXPECT_FALSE(Malloc.IsOwned(nullptr));
	// This is not a double free: the request for 33 bytes above was given the same address again,
	// so the block is live once more.
	Malloc.Free(A);
	Other.Free(Foreign);

	// A steady alloc/free cycle keeps using the same memory rather than carving new chunks.
	std::vector<void*> First;
	for (int32 i = 0; i < 1000; ++i) { First.push_back(Malloc.Malloc(64)); }
	// Both address lists are sorted before comparing because the free list may hand blocks back in
	// another order. What must match is the set of addresses.
	std::vector<void*> Sorted = First;
	for (void* Ptr : First) { Malloc.Free(Ptr); }
	std::vector<void*> Second;
	for (int32 i = 0; i < 1000; ++i) { Second.push_back(Malloc.Malloc(64)); }
	std::sort(Sorted.begin(), Sorted.end());
	std::sort(Second.begin(), Second.end());
	EXPECT_EQ(Sorted, Second);
	for (void* Ptr : Second) { Malloc.Free(Ptr); }
}

TEST(MemoryTests, BinnedReallocKeepsContentAcrossClassesAndTheSystemHeap)
{
	FMallocBinned Malloc;
	// The sizes climb through several classes to 300000 and then fall back to 3, so blocks are
	// moved, grown and shrunk on both sides of MaxSmallSize.
	const SIZE_T Steps[] = {1, 16, 17, 100, 128, 129, 700, 2048, 2049, 5000, 300000, 4000, 2048, 200, 16, 3};
	uint8* Ptr = static_cast<uint8*>(Malloc.Realloc(nullptr, 1));
	Ptr[0] = 0x5A;
	SIZE_T Valid = 1;
	bool bWentLarge = false;
	for (SIZE_T Size : Steps)
	{
		Ptr = static_cast<uint8*>(Malloc.Realloc(Ptr, Size));
		ASSERT_NE(Ptr, nullptr);
		// Once on the system heap a block stays there, shrunk in place.
		bWentLarge = bWentLarge || Size > FMallocBinned::MaxSmallSize;
		EXPECT_EQ(Malloc.IsOwned(Ptr), !bWentLarge) << Size;
		// Realloc preserves only the bytes common to both sizes. Going from 700 to 2048 checks 700
		// bytes, and going from 300000 to 4000 checks 4000.
		Valid = std::min(Valid, Size);
		for (SIZE_T i = 0; i < Valid; ++i) { ASSERT_EQ(Ptr[i], uint8(0x5A + i)) << "after realloc to " << Size; }
		// Rewrites the whole block, including the newly gained tail, so that the next step has
		// defined content to compare.
		for (SIZE_T i = 0; i < Size; ++i) { Ptr[i] = uint8(0x5A + i); }
		Valid = Size;
	}
	// Growing within a class keeps the block where it is.
	uint8* Small = static_cast<uint8*>(Malloc.Malloc(20));
	EXPECT_EQ(Malloc.Realloc(Small, 32), Small);
	// Over-aligned realloc moves to an aligned block and keeps the bytes.
	Small[0] = 9;
	// Small must not be used after this call; the block lives on at the returned address. An
	// alignment of 128 is beyond the 16 that owned blocks serve.
	uint8* Aligned = static_cast<uint8*>(Malloc.Realloc(Small, 64, 128));
	EXPECT_TRUE(IsAligned(Aligned, 128));
	EXPECT_EQ(Aligned[0], 9);
	Aligned = static_cast<uint8*>(Malloc.Realloc(Aligned, 100000, 256));
	EXPECT_TRUE(IsAligned(Aligned, 256));
	EXPECT_EQ(Aligned[0], 9);
	// Realloc to zero returns null, unlike Malloc of zero bytes, and takes the place of Free for
	// the two blocks still held.
	EXPECT_EQ(Malloc.Realloc(Aligned, 0), nullptr);
	EXPECT_EQ(Malloc.Realloc(Ptr, 0), nullptr);
}

TEST(MemoryTests, BinnedBlocksCanBeFreedOnAnotherThread)
{
	FMallocBinned Malloc;
	std::vector<FBlock> Blocks;
	std::thread Producer([&]
	{
		for (int32 i = 0; i < 5000; ++i)
		{
			// Gives 1, 38, 75 and so on. As 37 and 3000 share no factor, 3000 steps visit each
			// size from 1 to 3000 once, mixing small and large blocks.
			const SIZE_T Size = SIZE_T(1 + (i * 37) % 3000);
			Blocks.push_back({static_cast<uint8*>(Malloc.Malloc(Size)), Size, uint8(i)});
			Fill(Blocks.back());
		}
	});
	// The join must come before the loop below: Blocks has no lock, and the join makes the
	// producer's writes visible here.
	Producer.join();
	for (const FBlock& Block : Blocks)
	{
		ASSERT_TRUE(Intact(Block));
		Malloc.Free(Block.Ptr);
	}
	// This thread's lists now hold the producer's blocks, and hand them out again.
	std::vector<FBlock> Again;
	for (int32 i = 0; i < 5000; ++i)
	{
		const SIZE_T Size = SIZE_T(1 + (i * 37) % 3000);
		Again.push_back({static_cast<uint8*>(Malloc.Malloc(Size)), Size, uint8(i + 3)});
		Fill(Again.back());
	}
	for (const FBlock& Block : Again)
	{
		ASSERT_TRUE(Intact(Block));
		Malloc.Free(Block.Ptr);
	}
}

TEST(MemoryTests, BinnedIsSafeUnderConcurrentUseWithCrossThreadFrees)
{
	FMallocBinned Malloc;
	constexpr int32 NumThreads = 4;
	constexpr int32 PerThread = 20000;
	// Sized before a thread starts, so the outer vector never reallocates while workers hold
	// references into it. Each worker appends only to its own inner vector.
	std::vector<std::vector<FBlock>> Made(NumThreads);
	// Atomic because several workers may set it at once. It is read on the main thread after the
	// joins.
	std::atomic<bool> bBroken{false};
	std::vector<std::thread> Threads;
	for (int32 t = 0; t < NumThreads; ++t)
	{
		// The index is captured by value, since the loop changes its variable while the thread is
		// still running.
		Threads.emplace_back([&, t]
		{
			std::vector<FBlock>& Mine = Made[t];
			for (int32 i = 0; i < PerThread; ++i)
			{
				const SIZE_T Size = SIZE_T(1 + (i * 13 + t * 101) % 600);
				Mine.push_back({static_cast<uint8*>(Malloc.Malloc(Size)), Size, uint8(t * 50 + i)});
				Fill(Mine.back());
				if (i % 3 == 0)
				{
					// Free an older block of our own to mix reuse with fresh carving.
					FBlock Old = Mine[Mine.size() / 2];
					// Fills the hole with the last entry and drops the tail, which avoids shifting
					// the rest; Old had to be copied out first. At i = 0 the list has one block,
					// which replaces itself and is then removed, leaving the list empty.
					Mine[Mine.size() / 2] = Mine.back();
					Mine.pop_back();
					if (!Intact(Old)) { bBroken = true; }
					Malloc.Free(Old.Ptr);
				}
			}
		});
	}
	for (std::thread& Thread : Threads) { Thread.join(); }
	EXPECT_FALSE(bBroken.load());
	// Each thread now frees the blocks another one made, while allocating its own.
	Threads.clear();
	for (int32 t = 0; t < NumThreads; ++t)
	{
		Threads.emplace_back([&, t]
		{
			std::vector<FBlock> Fresh;
			// The neighbour index wraps, so thread 3 takes the list of thread 0. Each list has
			// exactly one reader, hence no block is freed twice.
			for (const FBlock& Block : Made[(t + 1) % NumThreads])
			{
				if (!Intact(Block)) { bBroken = true; }
				Malloc.Free(Block.Ptr);
				Fresh.push_back({static_cast<uint8*>(Malloc.Malloc(Block.Size)), Block.Size, uint8(Block.Seed + 1)});
				Fill(Fresh.back());
			}
			for (const FBlock& Block : Fresh)
			{
				if (!Intact(Block)) { bBroken = true; }
				Malloc.Free(Block.Ptr);
			}
		});
	}
	for (std::thread& Thread : Threads) { Thread.join(); }
	EXPECT_FALSE(bBroken.load());
}

TEST(MemoryTests, FMemoryAllocatesReallocatesAndFrees)
{
	for (uint32 Alignment : {0u, 8u, 16u, 64u, 256u})
	{
		for (SIZE_T Size : {SIZE_T(0), SIZE_T(1), SIZE_T(24), SIZE_T(1000), SIZE_T(100000)})
		{
			uint8* Ptr = static_cast<uint8*>(FMemory::Malloc(Size, Alignment));
			ASSERT_NE(Ptr, nullptr);
			EXPECT_TRUE(IsAligned(Ptr, Alignment));
			FMemory::Memset(Ptr, 0xAB, Size);
			// The + 5 keeps the new size above zero even when Size is 0, because a realloc to zero
			// would return null. Size 1000 becomes 3005, and the loop below checks the first 1000
			// bytes.
			Ptr = static_cast<uint8*>(FMemory::Realloc(Ptr, Size * 3 + 5, Alignment));
			EXPECT_TRUE(IsAligned(Ptr, Alignment));
			for (SIZE_T i = 0; i < Size; ++i) { ASSERT_EQ(Ptr[i], 0xAB); }
			FMemory::Free(Ptr);
		}
	}
	FMemory::Free(nullptr);
	void* Ptr = FMemory::Realloc(nullptr, 10);
	EXPECT_EQ(FMemory::Realloc(Ptr, 0), nullptr);
}

TEST(MemoryTests, MemoryFunctionWrappers)
{
	char A[100];
	char B[100];
	for (int32 i = 0; i < 100; ++i) { A[i] = char(i); B[i] = char(200 - i); }
	FMemory::Memswap(A, B, 100); // more than the wrapper's staging buffer
	// Before the swap A[99] is 99 and B[99] is 200 - 99 = 101.
	EXPECT_EQ(A[99], char(101));
	EXPECT_EQ(B[99], char(99));
	EXPECT_EQ(A[0], char(200));
	FMemory::Memcpy(A, B, 10);
	EXPECT_EQ(FMemory::Memcmp(A, B, 10), 0);
	// Source and destination overlap by nine bytes, which Memmove must cope with. A[0] is 0 after
	// the copy from B, so A[1] changes from 1 to 0.
	FMemory::Memmove(A + 1, A, 10);
	EXPECT_EQ(A[1], char(0));
	FMemory::Memzero(A, 5);
	EXPECT_EQ(A[4], 0);
	struct FPod { int32 X; float Y; } Pod{3, 4.0f};
	// This form takes the object itself and no byte count, as does the Memcpy of Copy below.
	FMemory::Memzero(Pod);
	EXPECT_EQ(Pod.X, 0);
	FPod Copy{1, 2.0f};
	FMemory::Memcpy(Pod, Copy);
	EXPECT_EQ(Pod.X, 1);
}

TEST(MemoryTests, BinnedChunksEmptiedInAnyOrderAreReusedWithoutOverlap)
{
	// Several chunks' worth of one class, freed in a scrambled order with a few survivors, then filled again:
	// chunks that empty completely start over, the others hand out their freed blocks.
	FMallocBinned Malloc;
	constexpr int32 Count = 12000;
	std::vector<FBlock> Blocks;
	for (int32 i = 0; i < Count; ++i)
	{
		Blocks.push_back({static_cast<uint8*>(Malloc.Malloc(48)), 48, uint8(i)});
		Fill(Blocks.back());
	}
	std::vector<FBlock> Survivors;
	for (int32 Step = 0; Step < Count; ++Step)
	{
		// 7919 shares no factor with 12000, so the walk visits each index exactly once: 0, 7919,
		// 3838 and so on. A block is therefore either freed or kept, never both.
		const FBlock& Block = Blocks[(SIZE_T(Step) * 7919) % Count];
		ASSERT_TRUE(Intact(Block));
		// Keeps steps 0, 1000 up to 11000, which makes 12 survivors scattered over the chunks.
		if (Step % 1000 == 0) { Survivors.push_back(Block); }
		else { Malloc.Free(Block.Ptr); }
	}
	for (int32 i = 0; i < Count; ++i)
	{
		Survivors.push_back({static_cast<uint8*>(Malloc.Malloc(40)), 40, uint8(i * 3)});
		Fill(Survivors.back());
	}
	std::vector<uint8*> Addresses;
	for (const FBlock& Block : Survivors)
	{
		ASSERT_TRUE(Intact(Block));
		Addresses.push_back(Block.Ptr);
		Malloc.Free(Block.Ptr);
	}
	std::sort(Addresses.begin(), Addresses.end());
	// No allocation happens while the addresses are collected, so two equal neighbours after
	// sorting would mean that one address was handed out to two live blocks.
	EXPECT_EQ(std::adjacent_find(Addresses.begin(), Addresses.end()), Addresses.end());
}
