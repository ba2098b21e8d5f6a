/*
 * Gives the bytes per pixel of a format, 0 for unlisted ones, and counts resource updates.
 */
#include "Engine/Texture.h"

int32 GetPixelFormatBytesPerPixel(EPixelFormat Format)
{
	switch (Format)
	{
	case PF_B8G8R8A8:
	case PF_R8G8B8A8: return 4;
	case PF_G8: return 1;
	case PF_FloatRGBA: return 8;
	case PF_A32B32G32R32F: return 16;
	default: return 0;
	}
}

void UTexture::UpdateResource()
{
	++UpdateResourceCount;
}
