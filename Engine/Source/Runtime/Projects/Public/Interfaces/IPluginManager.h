#pragma once

// IPlugin / IPluginManager: the plug-ins found under the project's (and the engine's) Plugins folder.

#include "Containers/Array.h"
#include "Containers/String.h"
#include "CoreTypes.h"
#include "PluginDescriptor.h"
#include "Templates/SharedPointer.h"

enum class EPluginLoadedFrom
{
	Engine,
	Project,
};

class IPlugin
{
public:
	virtual ~IPlugin() = default;

	// The descriptor file's base name, e.g. "ZevAvorev".
	virtual const FString& GetName() const = 0;
	virtual const FString& GetFriendlyName() const = 0;
	virtual const FString& GetDescriptorFileName() const = 0;
	// The folder holding the descriptor (no trailing slash).
	virtual FString GetBaseDir() const = 0;
	virtual FString GetContentDir() const = 0;
	// The package root of its content, "/<Name>/".
	virtual FString GetMountedAssetPath() const = 0;
	virtual bool IsEnabled() const = 0;
	virtual bool CanContainContent() const = 0;
	virtual EPluginLoadedFrom GetLoadedFrom() const = 0;
	virtual const FPluginDescriptor& GetDescriptor() const = 0;
};

class IPluginManager
{
public:
	virtual ~IPluginManager() = default;

	// Created (and the plug-ins discovered) on first use.
	static PROJECTS_API IPluginManager& Get();

	// Discovers the plug-ins again (after the project directory changed, for example).
	virtual void RefreshPluginsList() = 0;
	// Null when no plug-in has that name.
	virtual TSharedPtr<IPlugin> FindPlugin(const FString& Name) = 0;
	virtual TArray<TSharedRef<IPlugin>> GetEnabledPlugins() = 0;
	virtual TArray<TSharedRef<IPlugin>> GetEnabledPluginsWithContent() const = 0;
	virtual TArray<TSharedRef<IPlugin>> GetDiscoveredPlugins() = 0;

	// Loads the modules of that phase of every enabled plug-in; false (with an error naming the plug-in
	// and the module) when one of them cannot be loaded. The others are loaded all the same.
	virtual bool LoadModulesForEnabledPlugins(const ELoadingPhase::Type LoadingPhase) = 0;
};
