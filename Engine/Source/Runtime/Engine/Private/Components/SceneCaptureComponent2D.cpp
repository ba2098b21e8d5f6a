#include "Components/SceneCaptureComponent2D.h"

void USceneCaptureComponent2D::CaptureSceneDeferred()
{
	++DeferredCaptureRequestCount;
	bCapturePending = true;
}

void USceneCaptureComponent2D::CaptureScene()
{
	++CaptureCount;
}

bool USceneCaptureComponent2D::ProcessPendingCapture()
{
	if (!bCapturePending)
	{
		return false;
	}
	bCapturePending = false;
	CaptureScene();
	return true;
}
