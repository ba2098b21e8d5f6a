#pragma once

// FPlatformProcess: facts about the running process (where its executable lives) and sleeping.

#include "CoreTypes.h"

struct FPlatformProcess
{
	// The directory of the executable, absolute, ending with '/'.
	static CORE_API const TCHAR* BaseDir();
	// The executable's absolute path.
	static CORE_API const TCHAR* ExecutablePath();
	// The executable's file name (Linux executables have no extension to remove).
	static CORE_API const TCHAR* ExecutableName(bool bRemoveExtension = true);
	static CORE_API uint32 GetCurrentProcessId();
	static CORE_API void Sleep(float Seconds);
};
