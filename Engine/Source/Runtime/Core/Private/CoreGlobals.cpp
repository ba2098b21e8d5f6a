#include "CoreGlobals.h"

#include "Containers/String.h"

bool GIsEditor = false;
bool GIsClient = true;
bool GIsServer = false;
bool GIsRunning = false;
bool GIsRequestingExit = false;
uint64 GFrameCounter = 0;

DEFINE_LOG_CATEGORY(LogInit);
DEFINE_LOG_CATEGORY(LogExit);
DEFINE_LOG_CATEGORY(LogCore);
DEFINE_LOG_CATEGORY(LogHAL);
DEFINE_LOG_CATEGORY(LogOutputDevice);

bool IsEngineExitRequested()
{
	return GIsRequestingExit;
}

void RequestEngineExit(const TCHAR* ReasonString)
{
	UE_LOG(LogCore, Log, TEXT("Engine exit requested (reason: %s)%s"), ReasonString ? ReasonString : TEXT(""),
		GIsRequestingExit ? TEXT("; note: exit was already requested") : TEXT(""));
	GIsRequestingExit = true;
}

void RequestEngineExit(const FString& ReasonString)
{
	RequestEngineExit(*ReasonString);
}
