#pragma once

// USceneCaptureComponent2D: captures the scene into a render target. Without a renderer a deferred
// capture stays pending until the next render step takes it.

#include "Components/SceneComponent.h"
#include "CoreTypes.h"
#include "SceneCaptureComponent2D.generated.h"

class UTextureRenderTarget2D;

UCLASS(BlueprintType)
class ENGINE_API USceneCaptureComponent2D : public USceneComponent
{
	GENERATED_BODY()

public:
	// Asks for a capture when the scene is next rendered; several requests before then make one.
	void CaptureSceneDeferred();
	// Captures at once (counted).
	void CaptureScene();
	// The stand-in render step: takes a pending capture; true when there was one.
	bool ProcessPendingCapture();

	bool IsCapturePending() const { return bCapturePending; }
	int32 GetDeferredCaptureRequestCount() const { return DeferredCaptureRequestCount; }
	int32 GetCaptureCount() const { return CaptureCount; }

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	UTextureRenderTarget2D* TextureTarget = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float FOVAngle = 90.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bCaptureEveryFrame = true;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bCaptureOnMovement = true;

private:
	bool bCapturePending = false;
	int32 DeferredCaptureRequestCount = 0;
	int32 CaptureCount = 0;
};
