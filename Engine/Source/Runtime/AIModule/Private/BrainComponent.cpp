/*
 * Tracks a brain component's run state in two flags: starting sets running and clears pause,
 * stopping clears both, and pausing takes effect only while running.
 */
#include "BrainComponent.h"

#include "Logging/LogMacros.h"

DEFINE_LOG_CATEGORY_STATIC(LogBrain, Log, All);

void UBrainComponent::StartLogic()
{
	bRunning = true;
	bPaused = false;
}

void UBrainComponent::RestartLogic()
{
	// LastStopReason survives a restart, because StartLogic does not touch it.
	StartLogic();
}

void UBrainComponent::StopLogic(const FString& Reason)
{
	LastStopReason = Reason;
	bRunning = false;
	bPaused = false;
	UE_LOG(LogBrain, Verbose, TEXT("%s stopped: %s"), *GetName(), *Reason);
}

void UBrainComponent::PauseLogic(const FString& Reason)
{
	if (bRunning) { bPaused = true; }
}

void UBrainComponent::ResumeLogic(const FString& Reason)
{
	bPaused = false;
}
