#pragma once

// IModuleInterface: what every module implements; the module manager creates one instance per
// module and calls StartupModule when it loads and ShutdownModule when it unloads.

#include "CoreTypes.h"

class IModuleInterface
{
public:
	virtual ~IModuleInterface() {}

	virtual void StartupModule() {}
	// Called on every module before any is shut down at exit.
	virtual void PreUnloadCallback() {}
	virtual void PostLoadCallback() {}
	virtual void ShutdownModule() {}
	virtual bool SupportsDynamicReloading() { return true; }
	// False keeps the module loaded through UnloadModulesAtShutdown.
	virtual bool SupportsAutomaticShutdown() { return true; }
	virtual bool IsGameModule() const { return false; }
};

// For modules with nothing to do at start-up or shut-down.
class FDefaultModuleImpl : public IModuleInterface
{
};

class FDefaultGameModuleImpl : public FDefaultModuleImpl
{
public:
	virtual bool IsGameModule() const override { return true; }
};
