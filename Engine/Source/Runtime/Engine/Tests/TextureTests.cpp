/*
 * Tests transient textures, the locking rules of their bulk data, render target setup and deferred
 * scene capture. Two helpers write and read the alpha channel through the same lock, access and
 * unlock sequence that the tests then check by counting locks and unlocks. Bulk data admits one
 * lock at a time, and a lock that fails returns null while still being counted.
 */
#include <gtest/gtest.h>

#include "Components/SceneCaptureComponent2D.h"
#include "Engine/Texture2D.h"
#include "Engine/TextureRenderTarget2D.h"
#include "EngineTestFixture.h"
#include "Math/NumericLimits.h"
#include "Misc/OutputDeviceCapture.h"

namespace
{
	// Builds a BGRA8 texture whose alpha channel is Mask (row by row), as the hit-mask code expects.
	UTexture2D* MakeTextureFromAlphaMask(int32 SizeX, int32 SizeY, const TArray<uint8>& Mask)
	{
		UTexture2D* Texture = UTexture2D::CreateTransient(SizeX, SizeY, PF_B8G8R8A8);
		if (!Texture) { return nullptr; }
		FByteBulkData& Bulk = Texture->PlatformData->Mips[0].BulkData;
		uint8* Texels = static_cast<uint8*>(Bulk.Lock(LOCK_READ_WRITE));
		// Alpha is the fourth byte of a texel, so mask entry 2 goes to byte 2 * 4 + 3 = 11. The
		// double bound stops at the shorter of mask and texture; texels beyond a short mask keep
		// their initial zero.
		for (int32 Index = 0; Index < Mask.Num() && Index < SizeX * SizeY; ++Index) { Texels[Index * 4 + 3] = Mask[Index]; }
		Bulk.Unlock();
		Texture->UpdateResource();
		return Texture;
	}

	// Reads the alpha at (X, Y) the way the game does: lock, read if the pointer is there, unlock in every case.
	int32 ReadAlpha(UTexture2D* Texture, int32 X, int32 Y)
	{
		FByteBulkData& Bulk = Texture->PlatformData->Mips[0].BulkData;
		const uint8* Texels = static_cast<const uint8*>(Bulk.Lock(LOCK_READ_ONLY));
		// For (1, 1) in a texture 2 wide, the offset is (1 * 2 + 1) * 4 + 3 = 15. The result -1
		// lies outside the byte range, so a failed lock cannot be confused with an alpha value.
		const int32 Alpha = Texels ? Texels[(Y * Texture->GetSizeX() + X) * 4 + 3] : -1;
		Bulk.Unlock();
		return Alpha;
	}
}

// Adds nothing to the engine fixture; it gives these tests their own suite name and access to
// World.
class TextureTests : public FEngineWorldTest
{
};

TEST_F(TextureTests, CreateTransientHasOneZeroedBGRA8Mip)
{
	UTexture2D* Texture = UTexture2D::CreateTransient(3, 2, PF_B8G8R8A8);
	ASSERT_NE(Texture, nullptr);
	EXPECT_EQ(Texture->GetSizeX(), 3);
	EXPECT_EQ(Texture->GetSizeY(), 2);
	ASSERT_NE(Texture->PlatformData, nullptr);
	EXPECT_EQ(Texture->PlatformData->PixelFormat, PF_B8G8R8A8);
	ASSERT_EQ(Texture->PlatformData->Mips.Num(), 1);
	const FTexture2DMipMap& Mip = Texture->PlatformData->Mips[0];
	EXPECT_EQ(Mip.SizeX, 3);
	EXPECT_EQ(Mip.SizeY, 2);
	EXPECT_EQ(Mip.BulkData.GetBulkDataSize(), 3 * 2 * 4);
	EXPECT_FALSE(Mip.BulkData.IsLocked());
	const uint8* Texels = static_cast<const uint8*>(Mip.BulkData.LockReadOnly());
	ASSERT_NE(Texels, nullptr);
	// 24 bytes are 3 by 2 texels of 4 bytes, the size checked above.
	for (int32 Index = 0; Index < 24; ++Index) { EXPECT_EQ(Texels[Index], 0) << Index; }
	Mip.BulkData.Unlock();
}

TEST_F(TextureTests, CreateTransientRefusesBadParameters)
{
	struct FCase { int32 X; int32 Y; EPixelFormat Format; };
	// Zero width, negative height, no usable format, and a size that overflows: 65536 * 65536 is
	// 2^32 texels, which would wrap to 0 in 32 bits.
	const FCase Cases[] = { {0, 4, PF_B8G8R8A8}, {4, -1, PF_B8G8R8A8}, {4, 4, PF_Unknown}, {65536, 65536, PF_B8G8R8A8} };
	for (const FCase& Case : Cases)
	{
		// A new capture for each case keeps the count at exactly one line per refusal.
		FScopedLogCapture Capture(true);
		EXPECT_EQ(UTexture2D::CreateTransient(Case.X, Case.Y, Case.Format), nullptr) << Case.X << "x" << Case.Y;
		EXPECT_EQ(Capture.GetLines().Num(), 1);
	}
}

TEST_F(TextureTests, AlphaMaskRoundTripsAndEveryLockIsReleased)
{
	UTexture2D* Texture = MakeTextureFromAlphaMask(2, 2, { 0, 255, 128, 7 });
	ASSERT_NE(Texture, nullptr);
	EXPECT_EQ(Texture->GetUpdateResourceCount(), 1);
	EXPECT_EQ(ReadAlpha(Texture, 0, 0), 0);
	EXPECT_EQ(ReadAlpha(Texture, 1, 0), 255);
	EXPECT_EQ(ReadAlpha(Texture, 0, 1), 128);
	EXPECT_EQ(ReadAlpha(Texture, 1, 1), 7);
	const FByteBulkData& Bulk = Texture->PlatformData->Mips[0].BulkData;
	// One lock for writing and four for reading must each have been paired with an unlock.
	EXPECT_EQ(Bulk.GetLockCount(), Bulk.GetUnlockCount());
	EXPECT_FALSE(Bulk.IsLocked());
}

TEST_F(TextureTests, LockFailsWhenNotResidentOrAlreadyLocked)
{
	UTexture2D* Texture = UTexture2D::CreateTransient(1, 1);
	ASSERT_NE(Texture, nullptr);
	FByteBulkData& Bulk = Texture->PlatformData->Mips[0].BulkData;
	// Taken as a baseline, so the count below does not depend on locks made during creation.
	const int32 LocksBefore = Bulk.GetLockCount();

	Bulk.SetResident(false);
	// Lock returns null for data that is not resident, which the helper reports as -1. It still
	// calls Unlock, and the data must not be left locked.
	EXPECT_EQ(ReadAlpha(Texture, 0, 0), -1);
	EXPECT_FALSE(Bulk.IsLocked());
	Bulk.SetResident(true);

	ASSERT_NE(Bulk.Lock(LOCK_READ_ONLY), nullptr);
	// A second lock is refused even though both are for reading, and the single Unlock below ends
	// the first.
	EXPECT_EQ(Bulk.Lock(LOCK_READ_ONLY), nullptr);
	Bulk.Unlock();
	EXPECT_FALSE(Bulk.IsLocked());
	// Three attempts: one not resident, one granted, one refused. Unlock ran twice, in the helper
	// and above, hence the difference of one in the next check.
	EXPECT_EQ(Bulk.GetLockCount() - LocksBefore, 3);
	EXPECT_EQ(Bulk.GetLockCount(), Bulk.GetUnlockCount() + 1);
}

TEST_F(TextureTests, ReallocOnlyWhileLockedForWriting)
{
	UTexture2D* Texture = UTexture2D::CreateTransient(1, 1);
	ASSERT_NE(Texture, nullptr);
	FByteBulkData& Bulk = Texture->PlatformData->Mips[0].BulkData;
	{
		FScopedLogCapture Capture(true);
		// Refused with no lock held, and again under a read-only lock. Each refusal logs one line
		// and leaves the 4 bytes of the single texel as they were.
		EXPECT_EQ(Bulk.Realloc(16), nullptr);
		ASSERT_NE(Bulk.Lock(LOCK_READ_ONLY), nullptr);
		EXPECT_EQ(Bulk.Realloc(16), nullptr);
		Bulk.Unlock();
		EXPECT_EQ(Capture.GetLines().Num(), 2);
	}
	EXPECT_EQ(Bulk.GetBulkDataSize(), 4);
	ASSERT_NE(Bulk.Lock(LOCK_READ_WRITE), nullptr);
	// Writing must go through the returned pointer, since growing may move the data. Index 15 is
	// the last byte of the new size.
	uint8* Grown = static_cast<uint8*>(Bulk.Realloc(16));
	ASSERT_NE(Grown, nullptr);
	Grown[15] = 9;
	// A negative size is refused without undoing the earlier growth, so the size stays 16.
	EXPECT_EQ(Bulk.Realloc(-1), nullptr);
	Bulk.Unlock();
	EXPECT_EQ(Bulk.GetBulkDataSize(), 16);
}

TEST_F(TextureTests, RenderTargetInitAutoFormat)
{
	UTextureRenderTarget2D* Target = NewObject<UTextureRenderTarget2D>(GetTransientPackage());
	Target->ClearColor = FLinearColor::Black;
	Target->InitAutoFormat(1028, 512);
	EXPECT_EQ(Target->SizeX, 1028);
	EXPECT_EQ(Target->SizeY, 512);
	// The format is chosen by the call, not the test, and a clear colour set beforehand survives
	// it.
	EXPECT_EQ(Target->RenderTargetFormat, RTF_RGBA16f);
	EXPECT_EQ(Target->GetFormat(), PF_FloatRGBA);
	EXPECT_EQ(Target->ClearColor, FLinearColor::Black);
	EXPECT_EQ(Target->GetUpdateResourceCount(), 1);

	// Sizes beyond int32 saturate instead of wrapping negative.
	Target->InitAutoFormat(0xFFFFFFFFu, 0);
	EXPECT_EQ(Target->SizeX, MAX_int32);
	EXPECT_EQ(Target->SizeY, 0);
}

TEST_F(TextureTests, SceneCaptureDeferredIsPendingUntilRendered)
{
	ATestActor* Actor = World->SpawnActor<ATestActor>();
	ASSERT_NE(Actor, nullptr);
	USceneCaptureComponent2D* Capture = NewObject<USceneCaptureComponent2D>(Actor);
	EXPECT_EQ(Capture->GetOwner(), Actor);
	Capture->TextureTarget = NewObject<UTextureRenderTarget2D>(Capture);

	EXPECT_FALSE(Capture->ProcessPendingCapture());
	Capture->CaptureSceneDeferred();
	// Requests are counted one by one but share a single pending capture, so processing them
	// renders once.
	Capture->CaptureSceneDeferred();
	EXPECT_TRUE(Capture->IsCapturePending());
	EXPECT_EQ(Capture->GetDeferredCaptureRequestCount(), 2);
	EXPECT_EQ(Capture->GetCaptureCount(), 0);
	EXPECT_TRUE(Capture->ProcessPendingCapture());
	EXPECT_FALSE(Capture->IsCapturePending());
	EXPECT_EQ(Capture->GetCaptureCount(), 1);
	// Captures at once, without passing through the pending state.
	Capture->CaptureScene();
	EXPECT_EQ(Capture->GetCaptureCount(), 2);

	// The render target is held through a reflected reference.
	Capture->AddToRoot();
	CollectGarbage();
	EXPECT_TRUE(IsValid(Capture->TextureTarget));
	Capture->RemoveFromRoot();
}
