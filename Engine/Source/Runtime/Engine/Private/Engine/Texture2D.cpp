/*
 * Implements lockable bulk data and builds transient textures on it. Bulk data allows one lock at
 * a time, and its size can change only under a write lock, so CreateTransient locks, reallocates
 * and unlocks in that order. The texture owns its platform data and frees it in the destructor.
 */
#include "Engine/Texture2D.h"

#include "Logging/LogMacros.h"
#include "Math/NumericLimits.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

DEFINE_LOG_CATEGORY_STATIC(LogTexture, Log, All);

void* FByteBulkData::Lock(uint32 LockFlags)
{
	++LockCount;
	// A second lock is refused with null until Unlock resets the status, but the attempt is still
	// counted.
	if (!bResident || LockStatus != 0)
	{
		return nullptr;
	}
	LockStatus = LockFlags;
	// Callers read and write through the pointer even for empty data; never hand out null for that.
	return Data.Num() > 0 ? static_cast<void*>(Data.GetData()) : static_cast<void*>(this);
}

const void* FByteBulkData::LockReadOnly() const
{
	++LockCount;
	if (!bResident || LockStatus != 0)
	{
		return nullptr;
	}
	LockStatus = LOCK_READ_ONLY;
	return Data.Num() > 0 ? static_cast<const void*>(Data.GetData()) : static_cast<const void*>(this);
}

void FByteBulkData::Unlock() const
{
	++UnlockCount;
	LockStatus = 0;
}

void* FByteBulkData::Realloc(int64 InElementCount)
{
	if (LockStatus != LOCK_READ_WRITE || InElementCount < 0 || InElementCount > MAX_int32)
	{
		UE_LOG(LogTexture, Warning, TEXT("Bulk data can only be reallocated while locked for writing, to a size up to 2 GiB."));
		return nullptr;
	}
	// Sizes are held as int32, hence the range check before this cast. Added bytes are zeroed.
	Data.SetNumZeroed(int32(InElementCount));
	return Data.Num() > 0 ? static_cast<void*>(Data.GetData()) : static_cast<void*>(this);
}

UTexture2D::~UTexture2D()
{
	delete PlatformData;
}

UTexture2D* UTexture2D::CreateTransient(int32 InSizeX, int32 InSizeY, EPixelFormat InFormat, const FName InName)
{
	const int32 BytesPerPixel = GetPixelFormatBytesPerPixel(InFormat);
	// Widening to int64 first keeps the product from overflowing: 32768 x 32768 at 4 bytes is
	// 4294967296, which is then correctly rejected as above MAX_int32.
	if (InSizeX <= 0 || InSizeY <= 0 || BytesPerPixel == 0 || int64(InSizeX) * InSizeY * BytesPerPixel > MAX_int32)
	{
		UE_LOG(LogTexture, Warning, TEXT("Invalid parameters specified for UTexture2D::CreateTransient(): %d x %d, format %d."), InSizeX, InSizeY, int32(InFormat));
		return nullptr;
	}
	UTexture2D* Texture = NewObject<UTexture2D>(GetTransientPackage(), UTexture2D::StaticClass(), InName, RF_Transient);
	if (!Texture)
	{
		return nullptr;
	}
	Texture->PlatformData = new FTexturePlatformData();
	Texture->PlatformData->SizeX = InSizeX;
	Texture->PlatformData->SizeY = InSizeY;
	Texture->PlatformData->PixelFormat = InFormat;
	FTexture2DMipMap& Mip = Texture->PlatformData->Mips.AddDefaulted_GetRef();
	Mip.SizeX = InSizeX;
	Mip.SizeY = InSizeY;
	Mip.BulkData.Lock(LOCK_READ_WRITE);
	// A 4 x 2 texture in PF_B8G8R8A8 gets 32 zeroed bytes here.
	Mip.BulkData.Realloc(int64(InSizeX) * InSizeY * BytesPerPixel);
	Mip.BulkData.Unlock();
	return Texture;
}
