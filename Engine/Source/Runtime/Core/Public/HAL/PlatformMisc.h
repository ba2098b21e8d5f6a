#pragma once

// FPlatformMisc: small platform services (environment, exit requests, processor facts).

#include "Containers/String.h"
#include "CoreTypes.h"

struct FPlatformMisc
{
	// The variable's value, or "" when it is not set.
	static CORE_API FString GetEnvironmentVariable(const TCHAR* VariableName);
	// Sets the variable; an empty or null value removes it.
	static CORE_API void SetEnvironmentVar(const TCHAR* VariableName, const TCHAR* Value);

	// Without Force, asks the main loop to end (see IsEngineExitRequested); with Force, ends the
	// process at once.
	static CORE_API void RequestExit(bool Force);

	static const TCHAR* GetDefaultPathSeparator() { return TEXT("/"); }
	static CORE_API int32 NumberOfCores();
	static CORE_API int32 NumberOfCoresIncludingHyperthreads();
	static CORE_API void MemoryBarrier();
	// Writes a line to standard error, bypassing the log.
	static CORE_API void LowLevelOutputDebugString(const TCHAR* Message);
};
