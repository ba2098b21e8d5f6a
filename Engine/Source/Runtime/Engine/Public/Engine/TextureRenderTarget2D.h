#pragma once

// UTextureRenderTarget2D: a texture that scene captures draw into. Without a renderer it keeps its
// size, format and clear colour only.

#include "CoreTypes.h"
#include "Engine/Texture.h"
#include "Math/Color.h"
#include "TextureRenderTarget2D.generated.h"

UENUM()
enum ETextureRenderTargetFormat
{
	RTF_R8,
	RTF_RG8,
	RTF_RGBA8,
	RTF_RGBA8_SRGB,
	RTF_R16f,
	RTF_RG16f,
	RTF_RGBA16f,
	RTF_R32f,
	RTF_RG32f,
	RTF_RGBA32f,
	RTF_RGB10A2,
};

UCLASS(BlueprintType)
class ENGINE_API UTextureRenderTarget2D : public UTexture
{
	GENERATED_BODY()

public:
	// Sets the size and picks the automatic format (RGBA16f, as the engine's default HDR target).
	void InitAutoFormat(uint32 InSizeX, uint32 InSizeY);
	void InitCustomFormat(uint32 InSizeX, uint32 InSizeY, EPixelFormat InOverrideFormat, bool bInForceLinearGamma);
	EPixelFormat GetFormat() const { return OverrideFormat; }

	UPROPERTY(EditAnywhere)
	int32 SizeX = 0;

	UPROPERTY(EditAnywhere)
	int32 SizeY = 0;

	UPROPERTY(EditAnywhere)
	TEnumAsByte<ETextureRenderTargetFormat> RenderTargetFormat = RTF_RGBA16f;

	UPROPERTY(EditAnywhere)
	uint8 bForceLinearGamma : 1;

	FLinearColor ClearColor = FLinearColor(0.f, 1.f, 0.f, 1.f);

private:
	EPixelFormat OverrideFormat = PF_FloatRGBA;
};
