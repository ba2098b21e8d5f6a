#pragma once

// Process-wide notifications of the object system: the map-load pair that the map loader broadcasts.

#include "Containers/String.h"
#include "Delegates/Delegate.h"
#include "UObject/UObjectDelegateInstances.h"

class UWorld;

struct FCoreUObjectDelegates
{
	DECLARE_MULTICAST_DELEGATE_OneParam(FPreLoadMapDelegate, const FString& /* MapName */);
	DECLARE_MULTICAST_DELEGATE_OneParam(FPostLoadMapDelegate, UWorld* /* LoadedWorld */);

	// Before a map is loaded, with its name.
	static inline FPreLoadMapDelegate PreLoadMap;
	// After a map is loaded, with its world (null when the load failed).
	static inline FPostLoadMapDelegate PostLoadMapWithWorld;
};
