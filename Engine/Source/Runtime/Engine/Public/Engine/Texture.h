#pragma once

// UTexture: the base of texture assets. EPixelFormat: the layout of texels in memory.

#include "CoreTypes.h"
#include "UObject/Object.h"
#include "Texture.generated.h"

enum EPixelFormat : uint8
{
	PF_Unknown = 0,
	PF_A32B32G32R32F = 1,
	PF_B8G8R8A8 = 2,
	PF_G8 = 3,
	PF_FloatRGBA = 10,
	PF_R8G8B8A8 = 27,
	PF_MAX = 72,
};

// Bytes per texel of an uncompressed format; 0 for formats we do not keep in memory.
ENGINE_API int32 GetPixelFormatBytesPerPixel(EPixelFormat Format);

UCLASS()
class ENGINE_API UTexture : public UObject
{
	GENERATED_BODY()

public:
	// Without a renderer this only records the call, so tests can see the texels were pushed.
	virtual void UpdateResource();
	int32 GetUpdateResourceCount() const { return UpdateResourceCount; }

private:
	int32 UpdateResourceCount = 0;
};
