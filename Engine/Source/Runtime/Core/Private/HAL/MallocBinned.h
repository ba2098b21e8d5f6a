#pragma once

// FMallocBinned: the small-block allocator behind FMemory. Small requests come from 64 KiB aligned chunks of one
// size class each, owned by one thread, kept until the allocator goes away; the rest goes to the system heap.
// Tests create their own instances to exercise it in every build.

#include <atomic>
#include <mutex>

#include "CoreTypes.h"

class FMallocBinned
{
public:
	static constexpr SIZE_T ChunkSize = 64 * 1024;
	static constexpr SIZE_T MaxSmallSize = 2048;
	static constexpr uint32 MaxSmallAlignment = 16;

	FMallocBinned();
	~FMallocBinned();
	FMallocBinned(const FMallocBinned&) = delete;
	FMallocBinned& operator=(const FMallocBinned&) = delete;

	// Alignment 0 means the natural 16.
	void* Malloc(SIZE_T Size, uint32 Alignment = 0);
	void* Realloc(void* Ptr, SIZE_T NewSize, uint32 Alignment = 0);
	void Free(void* Ptr);
	// True for a block served by the size classes (rather than by the system heap).
	bool IsOwned(const void* Ptr) const;
	// The usable size of a live block.
	bool GetAllocationSize(void* Ptr, SIZE_T& SizeOut) const;

	// For the process-wide instance, which is constant-initialised so it works before any static constructor.
	struct FGlobalTag {};
	constexpr explicit FMallocBinned(FGlobalTag) : Id(0) {}

	struct FChunkHeader;

private:
	// Per thread and size class: the chunk being allocated from, chunks of this thread's that have free blocks
	// again, and blocks of other threads' chunks freed on this thread.
	struct FBin
	{
		FChunkHeader* Current;
		FChunkHeader* Available;
		void* Foreign;
	};
	struct FThreadCache;
	struct FArena;

	FThreadCache* GetThreadCache();
	FThreadCache* CreateThreadCache();
	void* MallocSlow(FThreadCache& Cache, FBin& Bin, uint32 ClassIndex);
	char* AcquireChunk();
	void RegisterChunk(const char* Chunk);

	uint64 Id;
	using FLeafWord = std::atomic<uint64>;
	std::atomic<std::atomic<FLeafWord*>*> Root{nullptr}; // chunk-address bitmap: 2^16 leaves of 2^16 bits
	std::mutex Mutex;                                 // guards everything below; taken once per chunk or thread
	FThreadCache* Caches = nullptr;
	FArena* Arenas = nullptr;
	char* ArenaNext = nullptr;
	char* ArenaEnd = nullptr;
};
