#pragma once

// UBrainComponent: the component that runs an AI controller's logic; StopLogic keeps why it stopped.

#include "Components/ActorComponent.h"
#include "Containers/String.h"
#include "BrainComponent.generated.h"

#ifndef AIMODULE_API
#define AIMODULE_API
#endif

UCLASS()
class AIMODULE_API UBrainComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	virtual void StartLogic();
	virtual void RestartLogic();
	virtual void StopLogic(const FString& Reason);
	virtual void PauseLogic(const FString& Reason);
	virtual void ResumeLogic(const FString& Reason);

	virtual bool IsRunning() const { return bRunning && !bPaused; }
	virtual bool IsPaused() const { return bPaused; }

	// The reason given to the last StopLogic (empty until it is called).
	const FString& GetLastStopReason() const { return LastStopReason; }

private:
	FString LastStopReason;
	bool bRunning = false;
	bool bPaused = false;
};
