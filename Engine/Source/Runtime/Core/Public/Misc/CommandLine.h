#pragma once

// FCommandLine: the process's command line as one string, set by the launcher and read
// with FParse.

#include "Containers/String.h"
#include "CoreTypes.h"

struct FCommandLine
{
	// Replaces the command line; the first call also fixes the original one. Always true.
	static CORE_API bool Set(const TCHAR* NewCommandLine);
	// The current command line ("" before Set).
	static CORE_API const TCHAR* Get();
	// The command line as first set.
	static CORE_API const TCHAR* GetOriginal();
	// Appends text verbatim (include a leading space to add a new argument).
	static CORE_API void Append(const TCHAR* AppendString);
	static CORE_API bool IsInitialized();
	static CORE_API void Reset();

	// Joins argv (taken as UTF-8) with spaces, between Prefix and Suffix; an argument holding
	// white space is quoted (after its '=' when it has one) so that it reads back as one value.
	static CORE_API FString BuildFromArgV(const TCHAR* Prefix, int32 ArgC, ANSICHAR* ArgV[], const TCHAR* Suffix);
};
