#pragma once

// FExec: something that may claim a typed console line before the console's own commands see it.

#include "CoreTypes.h"

class FOutputDevice;
class UWorld;

class CORE_API FExec
{
public:
	virtual ~FExec() = default;

	// True when this handled the line (and answered through Ar).
	virtual bool Exec(UWorld* InWorld, const TCHAR* Cmd, FOutputDevice& Ar) = 0;
};
