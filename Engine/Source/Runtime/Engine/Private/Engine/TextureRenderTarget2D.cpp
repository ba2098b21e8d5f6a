/*
 * Stores the requested size and pixel format of a render target, then rebuilds its resource; the
 * automatic variant is the custom one with PF_FloatRGBA and no forced linear gamma.
 */
#include "Engine/TextureRenderTarget2D.h"

#include "Math/NumericLimits.h"

namespace TextureRenderTarget2DPrivate
{
	// A size above MAX_int32 is capped, as the cast could turn it negative: 3000000000 becomes
	// 2147483647.
	int32 ClampSize(uint32 Size)
	{
		return Size > uint32(MAX_int32) ? MAX_int32 : int32(Size);
	}

	ETextureRenderTargetFormat FormatFor(EPixelFormat Format)
	{
		switch (Format)
		{
		case PF_G8: return RTF_R8;
		case PF_B8G8R8A8:
		case PF_R8G8B8A8: return RTF_RGBA8;
		case PF_A32B32G32R32F: return RTF_RGBA32f;
		// PF_FloatRGBA lands here, as does each format without a case.
		default: return RTF_RGBA16f;
		}
	}
}

void UTextureRenderTarget2D::InitAutoFormat(uint32 InSizeX, uint32 InSizeY)
{
	InitCustomFormat(InSizeX, InSizeY, PF_FloatRGBA, false);
}

void UTextureRenderTarget2D::InitCustomFormat(uint32 InSizeX, uint32 InSizeY, EPixelFormat InOverrideFormat, bool bInForceLinearGamma)
{
	SizeX = TextureRenderTarget2DPrivate::ClampSize(InSizeX);
	SizeY = TextureRenderTarget2DPrivate::ClampSize(InSizeY);
	OverrideFormat = InOverrideFormat;
	RenderTargetFormat = TextureRenderTarget2DPrivate::FormatFor(InOverrideFormat);
	bForceLinearGamma = bInForceLinearGamma;
	// Comes last, once the fields describing the target are set.
	UpdateResource();
}
