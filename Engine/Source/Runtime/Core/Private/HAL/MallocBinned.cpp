/*
 * Serves requests of up to 2048 bytes at alignments up to 16 from 64 KiB chunks owned by one
 * thread, and passes the rest to the C library heap. Malloc takes a block from the current chunk
 * of the thread's bin and falls back to MallocSlow, which switches chunk, reuses a foreign block
 * or asks AcquireChunk for memory. Free and Realloc look the address up in a chunk bitmap, then
 * mask it to reach the chunk header. Threads work on their own bins and chunks without a lock; the
 * mutex covers arenas, the cache list and bitmap updates.
 */
#include "HAL/MallocBinned.h"

#include <sys/mman.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <malloc.h>

#include "HAL/Memory.h"
#include "Misc/AssertionMacros.h"

namespace
{
	constexpr uint32 ClassSizes[] = {
		16, 32, 48, 64, 80, 96, 112, 128,
		160, 192, 224, 256, 320, 384, 448, 512,
		640, 768, 896, 1024, 1280, 1536, 1792, 2048,
	};
	constexpr uint32 NumClasses = sizeof(ClassSizes) / sizeof(ClassSizes[0]);
	static_assert(ClassSizes[NumClasses - 1] == FMallocBinned::MaxSmallSize);

	// Class of a size, indexed by the size in 16-byte steps, rounded up.
	constexpr std::array<uint8, FMallocBinned::MaxSmallSize / 16 + 1> MakeSizeToClass()
	{
		std::array<uint8, FMallocBinned::MaxSmallSize / 16 + 1> Table{};
		uint32 Class = 0;
		for (uint32 Step = 0; Step < Table.size(); ++Step)
		{
			// Class carries over between steps because the sizes ascend. Step 7 stands for 97 to
			// 112 bytes and stops at class 6 (112); the loop cannot leave the array, since the
			// last class equals the largest step.
			while (ClassSizes[Class] < Step * 16) { ++Class; }
			Table[Step] = uint8(Class);
		}
		return Table;
	}
	constexpr std::array<uint8, FMallocBinned::MaxSmallSize / 16 + 1> SizeToClass = MakeSizeToClass();

	// Size must not exceed MaxSmallSize, or the index leaves the table. A size of 100 gives (100 +
	// 15) >> 4 = 7, class 6; a size of 0 gives class 0, a 16-byte block.
	FORCEINLINE uint32 ClassOf(SIZE_T Size) { return SizeToClass[(Size + 15) >> 4]; }

	constexpr SIZE_T FirstBlockOffset = 64;
	static_assert(FirstBlockOffset % FMallocBinned::MaxSmallAlignment == 0);

	// Free blocks hold the link to the next one in their first bytes.
	FORCEINLINE void* LoadLink(void* Block) { void* Next; std::memcpy(&Next, Block, sizeof(Next)); return Next; }
	FORCEINLINE void StoreLink(void* Block, void* Next) { std::memcpy(Block, &Next, sizeof(Next)); }

	constexpr SIZE_T ChunksPerArena = 32;
	constexpr uint32 RootBits = 16;
	constexpr uint32 LeafBits = 16; // chunk index bits below the root: 48-bit addresses, 16-bit chunks
	constexpr SIZE_T LeafWords = (SIZE_T(1) << LeafBits) / 64;

	void* SystemMalloc(SIZE_T Size, uint32 Alignment)
	{
		// malloc(0) may return null, which callers would take for exhausted memory.
		if (Size == 0) { Size = 1; }
		if (Alignment <= FMallocBinned::MaxSmallAlignment) { return std::malloc(Size); }
		check((Alignment & (Alignment - 1)) == 0);
		void* Ptr = nullptr;
		return posix_memalign(&Ptr, Alignment, Size) == 0 ? Ptr : nullptr;
	}

	void* SystemRealloc(void* Ptr, SIZE_T NewSize, uint32 Alignment)
	{
		if (Alignment <= FMallocBinned::MaxSmallAlignment) { return std::realloc(Ptr, NewSize); }
		// realloc does not promise more than the natural alignment, so a stricter request
		// allocates, copies and frees. On failure the old block stays valid, as with realloc.
		void* NewPtr = SystemMalloc(NewSize, Alignment);
		if (NewPtr)
		{
			const SIZE_T OldSize = malloc_usable_size(Ptr);
			std::memcpy(NewPtr, Ptr, OldSize < NewSize ? OldSize : NewSize);
			std::free(Ptr);
		}
		return NewPtr;
	}

	// Starts at 1 because 0 marks both the process-wide instance and an empty thread-local entry.
	// An entry left behind by a destroyed instance cannot match a newer one, whose id is higher.
	std::atomic<uint64> NextInstanceId{1};

	// The process-wide allocator's caches, and those of other instances (tests), keyed by instance id.
	struct FTlsEntry
	{
		uint64 Id;
		void* Cache;
	};
	constexpr int32 NumTlsEntries = 4;
	thread_local void* TlsGlobalCache = nullptr;
	thread_local FTlsEntry TlsEntries[NumTlsEntries] = {};
	thread_local uint32 TlsNextEntry = 0;
}

struct FMallocBinned::FThreadCache
{
	FBin Bins[NumClasses];
	FThreadCache* Next;
};

// At the start of every chunk; only the owning thread changes it. Blocks freed by the owner go back to their
// chunk, so reuse stays within a few chunks, and a chunk whose blocks are all back is carved again from the
// start, in address order.
struct alignas(64) FMallocBinned::FChunkHeader
{
	void* FreeList;
	char* BumpNext;
	char* BumpEnd;
	FThreadCache* Owner;
	FChunkHeader* NextAvailable;
	// Blocks taken from this chunk and not yet returned to it by the owner. A block waiting in
	// another thread's Foreign list still counts, so the chunk is not reset while that block may
	// be reused.
	uint32 NumUsed;
	uint32 ClassIndex;
	bool bAvailable;

	char* FirstBlock() { return reinterpret_cast<char*>(this) + FirstBlockOffset; }
};
static_assert(sizeof(FMallocBinned::FChunkHeader) <= FirstBlockOffset);

namespace
{
	FORCEINLINE FMallocBinned::FChunkHeader* ChunkOf(const void* Ptr)
	{
		// Valid for owned addresses, as chunks are aligned to their size: 0x7f0012345678 masks to
		// the header at 0x7f0012340000.
		return reinterpret_cast<FMallocBinned::FChunkHeader*>(reinterpret_cast<UPTRINT>(Ptr) & ~UPTRINT(FMallocBinned::ChunkSize - 1));
	}
}

struct FMallocBinned::FArena
{
	FArena* Next;
	void* Base;
	SIZE_T Bytes;
};

FMallocBinned::FMallocBinned() : Id(NextInstanceId.fetch_add(1, std::memory_order_relaxed)) {}

// Takes no lock, so no thread may still be using the instance. Small blocks still in use vanish
// with their arenas, while blocks from the system heap stay allocated.
FMallocBinned::~FMallocBinned()
{
	for (FThreadCache* Cache = Caches; Cache;)
	{
		FThreadCache* Next = Cache->Next;
		std::free(Cache);
		Cache = Next;
	}
	for (FArena* Arena = Arenas; Arena;)
	{
		FArena* Next = Arena->Next;
		munmap(Arena->Base, Arena->Bytes);
		std::free(Arena);
		Arena = Next;
	}
	if (std::atomic<FLeafWord*>* RootTable = Root.load(std::memory_order_acquire))
	{
		for (SIZE_T Index = 0; Index < (SIZE_T(1) << RootBits); ++Index) { std::free(RootTable[Index].load(std::memory_order_relaxed)); }
		std::free(RootTable);
	}
}

// Looks the chunk up without a lock. For 0x7f0012345678, the top 16 of 48 bits, 0x7f00, select the
// leaf, and the next 16, 0x1234, select word 72, bit 52. The acquire loads pair with the release
// stores in RegisterChunk, so a visible table or leaf is seen zeroed.
bool FMallocBinned::IsOwned(const void* Ptr) const
{
	const UPTRINT Address = reinterpret_cast<UPTRINT>(Ptr);
	if (Address >> (RootBits + LeafBits + 16)) { return false; }
	const std::atomic<FLeafWord*>* RootTable = Root.load(std::memory_order_acquire);
	if (!RootTable) { return false; }
	const FLeafWord* Leaf = RootTable[Address >> (LeafBits + 16)].load(std::memory_order_acquire);
	if (!Leaf) { return false; }
	const UPTRINT ChunkIndex = (Address >> 16) & ((UPTRINT(1) << LeafBits) - 1);
	return (Leaf[ChunkIndex >> 6].load(std::memory_order_acquire) >> (ChunkIndex & 63)) & 1;
}

FORCEINLINE FMallocBinned::FThreadCache* FMallocBinned::GetThreadCache()
{
	if (Id == 0)
	{
		if (TlsGlobalCache) [[likely]] { return static_cast<FThreadCache*>(TlsGlobalCache); }
	}
	else
	{
		for (const FTlsEntry& Entry : TlsEntries)
		{
			if (Entry.Id == Id) { return static_cast<FThreadCache*>(Entry.Cache); }
		}
	}
	return CreateThreadCache();
}

FMallocBinned::FThreadCache* FMallocBinned::CreateThreadCache()
{
	// A thread's cache stays with the allocator after the thread ends; so do the free blocks in it.
	FThreadCache* Cache = static_cast<FThreadCache*>(std::calloc(1, sizeof(FThreadCache)));
	check(Cache);
	{
		std::lock_guard<std::mutex> Lock(Mutex);
		Cache->Next = Caches;
		Caches = Cache;
	}
	if (Id == 0)
	{
		TlsGlobalCache = Cache;
	}
	else
	{
		// Round-robin replacement: a thread using a fifth instance loses its oldest entry. If it
		// returns to that instance it gets a new cache, and chunks of the earlier cache then count
		// as another owner's.
		FTlsEntry& Entry = TlsEntries[TlsNextEntry++ % NumTlsEntries];
		Entry.Id = Id;
		Entry.Cache = Cache;
	}
	return Cache;
}

// Called with Mutex held, so relaxed loads are enough here. Tables are published after calloc has
// zeroed them, because IsOwned reads them without the lock. Bits stay set, since chunks are kept
// until destruction.
void FMallocBinned::RegisterChunk(const char* Chunk)
{
	std::atomic<FLeafWord*>* RootTable = Root.load(std::memory_order_relaxed);
	if (!RootTable)
	{
		RootTable = static_cast<std::atomic<FLeafWord*>*>(std::calloc(SIZE_T(1) << RootBits, sizeof(std::atomic<FLeafWord*>)));
		check(RootTable);
		Root.store(RootTable, std::memory_order_release);
	}
	const UPTRINT Address = reinterpret_cast<UPTRINT>(Chunk);
	check((Address >> (RootBits + LeafBits + 16)) == 0);
	std::atomic<FLeafWord*>& LeafSlot = RootTable[Address >> (LeafBits + 16)];
	FLeafWord* Leaf = LeafSlot.load(std::memory_order_relaxed);
	if (!Leaf)
	{
		Leaf = static_cast<FLeafWord*>(std::calloc(LeafWords, sizeof(FLeafWord)));
		check(Leaf);
		LeafSlot.store(Leaf, std::memory_order_release);
	}
	const UPTRINT ChunkIndex = (Address >> 16) & ((UPTRINT(1) << LeafBits) - 1);
	Leaf[ChunkIndex >> 6].fetch_or(uint64(1) << (ChunkIndex & 63), std::memory_order_release);
}

char* FMallocBinned::AcquireChunk()
{
	std::lock_guard<std::mutex> Lock(Mutex);
	if (ArenaNext == ArenaEnd)
	{
		// One mapping holds many chunks; the extra chunk leaves room to align the first.
		const SIZE_T Bytes = (ChunksPerArena + 1) * ChunkSize;
		void* Base = mmap(nullptr, Bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
		if (Base == MAP_FAILED) { return nullptr; }
		FArena* Arena = static_cast<FArena*>(std::malloc(sizeof(FArena)));
		check(Arena);
		*Arena = FArena{Arenas, Base, Bytes};
		Arenas = Arena;
		// Rounds up to a chunk boundary: a base ending in 0x5000 moves up by 0xB000 bytes. The 33
		// mapped chunks leave room for 32 aligned ones wherever the mapping starts.
		const UPTRINT Aligned = (reinterpret_cast<UPTRINT>(Base) + ChunkSize - 1) & ~UPTRINT(ChunkSize - 1);
		ArenaNext = reinterpret_cast<char*>(Aligned);
		ArenaEnd = ArenaNext + ChunksPerArena * ChunkSize;
	}
	char* Chunk = ArenaNext;
	ArenaNext += ChunkSize;
	// Must precede any use of the chunk: Free would hand an unregistered block to std::free.
	RegisterChunk(Chunk);
	return Chunk;
}

// Runs when the current chunk is missing or full. It prefers an own chunk with returned blocks,
// then a block of another owner's chunk, then new memory, so the mutex is a last resort.
void* FMallocBinned::MallocSlow(FThreadCache& Cache, FBin& Bin, uint32 ClassIndex)
{
	const SIZE_T BlockSize = ClassSizes[ClassIndex];
	FChunkHeader* Chunk = Bin.Available;
	if (Chunk)
	{
		// Only blocks freed while it was not current: it has at least one.
		Bin.Available = Chunk->NextAvailable;
		Chunk->bAvailable = false;
	}
	else if (void* Block = Bin.Foreign)
	{
		Bin.Foreign = LoadLink(Block);
		return Block;
	}
	else
	{
		char* Memory = AcquireChunk();
		if (!Memory) { return nullptr; }
		Chunk = reinterpret_cast<FChunkHeader*>(Memory);
		Chunk->FreeList = nullptr;
		Chunk->BumpNext = Chunk->FirstBlock();
		// Rounded down to whole blocks, so BumpNext lands exactly on BumpEnd and the != test in
		// Malloc works. With 2048-byte blocks, 65472 / 2048 gives 31 blocks.
		Chunk->BumpEnd = Chunk->FirstBlock() + (ChunkSize - FirstBlockOffset) / BlockSize * BlockSize;
		Chunk->Owner = &Cache;
		Chunk->NextAvailable = nullptr;
		Chunk->NumUsed = 0;
		Chunk->ClassIndex = ClassIndex;
		Chunk->bAvailable = false;
	}
	// The full chunk replaced here is in no list; the next block its owner frees brings it back
	// through Available.
	Bin.Current = Chunk;
	++Chunk->NumUsed;
	if (void* Block = Chunk->FreeList)
	{
		Chunk->FreeList = LoadLink(Block);
		return Block;
	}
	char* Block = Chunk->BumpNext;
	Chunk->BumpNext += BlockSize;
	return Block;
}

void* FMallocBinned::Malloc(SIZE_T Size, uint32 Alignment)
{
	if (Size <= MaxSmallSize && Alignment <= MaxSmallAlignment) [[likely]]
	{
		const uint32 ClassIndex = ClassOf(Size);
		FThreadCache* Cache = GetThreadCache();
		FBin& Bin = Cache->Bins[ClassIndex];
		if (FChunkHeader* Chunk = Bin.Current) [[likely]]
		{
			if (void* Block = Chunk->FreeList)
			{
				// Reused blocks are often cold: fetch the next one's link now, so the next pop does not wait for it.
				void* Next = LoadLink(Block);
				__builtin_prefetch(Next);
				Chunk->FreeList = Next;
				++Chunk->NumUsed;
				return Block;
			}
			if (Chunk->BumpNext != Chunk->BumpEnd)
			{
				void* Block = Chunk->BumpNext;
				Chunk->BumpNext += ClassSizes[ClassIndex];
				++Chunk->NumUsed;
				return Block;
			}
		}
		return MallocSlow(*Cache, Bin, ClassIndex);
	}
	return SystemMalloc(Size, Alignment);
}

void FMallocBinned::Free(void* Ptr)
{
	if (!Ptr) { return; }
	if (!IsOwned(Ptr))
	{
		std::free(Ptr);
		return;
	}
	FChunkHeader* Chunk = ChunkOf(Ptr);
	FThreadCache* Cache = GetThreadCache();
	FBin& Bin = Cache->Bins[Chunk->ClassIndex];
	if (Chunk->Owner != Cache)
	{
		// Another thread's chunk: the block joins this thread's list for its class.
		StoreLink(Ptr, Bin.Foreign);
		Bin.Foreign = Ptr;
		return;
	}
	if (--Chunk->NumUsed == 0)
	{
		// Last block back: dropping the list and rewinding BumpNext makes the whole chunk free
		// again without walking its blocks.
		Chunk->FreeList = nullptr;
		Chunk->BumpNext = Chunk->FirstBlock();
	}
	else
	{
		StoreLink(Ptr, Chunk->FreeList);
		Chunk->FreeList = Ptr;
	}
	if (Chunk != Bin.Current && !Chunk->bAvailable)
	{
		Chunk->bAvailable = true;
		Chunk->NextAvailable = Bin.Available;
		Bin.Available = Chunk;
	}
}

void* FMallocBinned::Realloc(void* Ptr, SIZE_T NewSize, uint32 Alignment)
{
	if (!Ptr) { return Malloc(NewSize, Alignment); }
	if (NewSize == 0)
	{
		Free(Ptr);
		return nullptr;
	}
	if (IsOwned(Ptr))
	{
		const uint32 ClassIndex = ChunkOf(Ptr)->ClassIndex;
		// Going from 100 to 110 bytes stays in the 112-byte class and returns the same pointer;
		// shrinking to 90 moves to the 96-byte class.
		if (NewSize <= MaxSmallSize && Alignment <= MaxSmallAlignment && ClassOf(NewSize) == ClassIndex) { return Ptr; }
		void* NewPtr = Malloc(NewSize, Alignment);
		if (!NewPtr) { return nullptr; }
		const SIZE_T OldSize = ClassSizes[ClassIndex];
		std::memcpy(NewPtr, Ptr, OldSize < NewSize ? OldSize : NewSize);
		Free(Ptr);
		return NewPtr;
	}
	// System blocks stay system blocks: that keeps realloc's in-place growth for large buffers.
	return SystemRealloc(Ptr, NewSize, Alignment);
}

bool FMallocBinned::GetAllocationSize(void* Ptr, SIZE_T& SizeOut) const
{
	if (!Ptr) { return false; }
	// Reports capacity, not the requested size: 112 for a small request of 100 bytes.
	SizeOut = IsOwned(Ptr) ? SIZE_T(ClassSizes[ChunkOf(Ptr)->ClassIndex]) : malloc_usable_size(Ptr);
	return true;
}

// FMemory

namespace
{
	[[noreturn]] __attribute__((noinline, cold)) void OnOutOfMemory(SIZE_T Count, uint32 Alignment)
	{
		std::fprintf(stderr, "Fatal error: out of memory allocating %zu bytes (alignment %u)\n", Count, unsigned(Alignment));
		std::abort();
	}
}

#if QUORIN_SYSTEM_MALLOC

// Sanitizer builds: every block comes straight from the system heap, so the sanitizer sees each one.
void* FMemory::Malloc(SIZE_T Count, uint32 Alignment)
{
	void* Ptr = SystemMalloc(Count, Alignment);
	if (!Ptr) [[unlikely]] { OnOutOfMemory(Count, Alignment); }
	return Ptr;
}
void* FMemory::Realloc(void* Original, SIZE_T Count, uint32 Alignment)
{
	if (!Original) { return Malloc(Count, Alignment); }
	if (Count == 0)
	{
		std::free(Original);
		return nullptr;
	}
	void* Ptr = SystemRealloc(Original, Count, Alignment);
	if (!Ptr) [[unlikely]] { OnOutOfMemory(Count, Alignment); }
	return Ptr;
}
void FMemory::Free(void* Original) { std::free(Original); }

#else

namespace
{
	// Never destroyed: blocks may be freed by static destructors that run after this file's.
	struct FGlobalMalloc
	{
		// A union member is not destroyed automatically, so with the empty destructor the
		// allocator stays usable until the process ends.
		union
		{
			FMallocBinned Instance;
		};
		constexpr FGlobalMalloc() : Instance(FMallocBinned::FGlobalTag{}) {}
		~FGlobalMalloc() {}
	};
	constinit FGlobalMalloc GMalloc;
}

void* FMemory::Malloc(SIZE_T Count, uint32 Alignment)
{
	void* Ptr = GMalloc.Instance.Malloc(Count, Alignment);
	if (!Ptr) [[unlikely]] { OnOutOfMemory(Count, Alignment); }
	return Ptr;
}
void* FMemory::Realloc(void* Original, SIZE_T Count, uint32 Alignment)
{
	void* Ptr = GMalloc.Instance.Realloc(Original, Count, Alignment);
	// Null is the expected result of freeing through a count of 0; for other counts it means
	// failure.
	if (!Ptr && Count > 0) [[unlikely]] { OnOutOfMemory(Count, Alignment); }
	return Ptr;
}
void FMemory::Free(void* Original) { GMalloc.Instance.Free(Original); }

#endif
