#pragma once

// UTexture2D: a 2D texture whose platform data holds its mips as lockable bulk data (BGRA8 in memory).

#include "Containers/Array.h"
#include "CoreTypes.h"
#include "Engine/Texture.h"
#include "Texture2D.generated.h"

enum EBulkDataLockFlags : uint32
{
	LOCK_READ_ONLY = 1,
	LOCK_READ_WRITE = 2,
};

// Bytes held in memory behind a lock. Lock and unlock calls are counted so tests can check that every
// lock is released; marking the data not resident makes Lock fail as it does for unloaded data.
class ENGINE_API FByteBulkData
{
public:
	// Null when the data is not resident or already locked.
	void* Lock(uint32 LockFlags);
	const void* LockReadOnly() const;
	// Safe on unlocked data, so callers may unlock in every case.
	void Unlock() const;
	// Only while locked for writing; resizes to InElementCount bytes.
	void* Realloc(int64 InElementCount);

	int64 GetBulkDataSize() const { return Data.Num(); }
	int64 GetElementCount() const { return Data.Num(); }
	bool IsLocked() const { return LockStatus != 0; }

	void SetResident(bool bInResident) { bResident = bInResident; }
	bool IsResident() const { return bResident; }
	int32 GetLockCount() const { return LockCount; }
	int32 GetUnlockCount() const { return UnlockCount; }

private:
	TArray<uint8> Data;
	mutable uint32 LockStatus = 0;
	mutable int32 LockCount = 0;
	mutable int32 UnlockCount = 0;
	bool bResident = true;
};

struct FTexture2DMipMap
{
	int32 SizeX = 0;
	int32 SizeY = 0;
	int32 SizeZ = 1;
	FByteBulkData BulkData;
};

struct FTexturePlatformData
{
	int32 SizeX = 0;
	int32 SizeY = 0;
	uint32 PackedData = 1;
	EPixelFormat PixelFormat = PF_Unknown;
	TArray<FTexture2DMipMap> Mips;
};

UCLASS(BlueprintType)
class ENGINE_API UTexture2D : public UTexture
{
	GENERATED_BODY()

public:
	~UTexture2D();

	// A texture with one mip of zeroed texels; null (with a log line) for a non-positive size or a
	// format we do not keep in memory.
	static UTexture2D* CreateTransient(int32 InSizeX, int32 InSizeY, EPixelFormat InFormat = PF_B8G8R8A8, const FName InName = NAME_None);

	int32 GetSizeX() const { return PlatformData ? PlatformData->SizeX : 0; }
	int32 GetSizeY() const { return PlatformData ? PlatformData->SizeY : 0; }
	EPixelFormat GetPixelFormat() const { return PlatformData ? PlatformData->PixelFormat : PF_Unknown; }
	int32 GetNumMips() const { return PlatformData ? PlatformData->Mips.Num() : 0; }

	// Owned by the texture.
	FTexturePlatformData* PlatformData = nullptr;
};
