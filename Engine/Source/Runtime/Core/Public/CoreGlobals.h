#pragma once

// Process-wide state: the global log, run flags, the frame counter, and the engine-exit request.

#include "CoreTypes.h"
#include "Logging/LogMacros.h"

class FOutputDeviceRedirector;

FOutputDeviceRedirector* GetGlobalLogSingleton();
#define GLog GetGlobalLogSingleton()

extern bool GIsEditor;
extern bool GIsClient;
extern bool GIsServer;
// True between the end of start-up and the start of shut-down.
extern bool GIsRunning;
// Prefer IsEngineExitRequested()/RequestEngineExit(); kept because engine code reads it directly.
extern bool GIsRequestingExit;
extern uint64 GFrameCounter;

bool IsEngineExitRequested();
void RequestEngineExit(const TCHAR* ReasonString);
void RequestEngineExit(const FString& ReasonString);

// Everything runs on the game thread.
FORCEINLINE bool IsInGameThread() { return true; }

DECLARE_LOG_CATEGORY_EXTERN(LogInit, Log, All);
DECLARE_LOG_CATEGORY_EXTERN(LogExit, Log, All);
DECLARE_LOG_CATEGORY_EXTERN(LogCore, Log, All);
DECLARE_LOG_CATEGORY_EXTERN(LogHAL, Log, All);
DECLARE_LOG_CATEGORY_EXTERN(LogOutputDevice, Log, All);
