#pragma once

// FModuleManager: the registry of the modules linked into the program, and the loaded instances.
// Loading a module first loads the modules it depends on; shut-down runs in reverse start-up order.
//
// Every module is a static library, and a linker drops an object file nobody references, so a
// registrar object alone is not enough. IMPLEMENT_MODULE(FMyModule, MyModule) therefore defines both
// a registrar (enough when the file is linked anyway, e.g. a test's own source) and the function
// InitializeModule_MyModule(). A program that links MyModule from its library calls
// LINK_MODULE(MyModule) once at start-up, which references that function and so keeps the module's
// object file in the link.

#include <initializer_list>

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/Map.h"
#include "Misc/App.h"
#include "Misc/AssertionMacros.h"
#include "Modules/ModuleInterface.h"
#include "UObject/NameTypes.h"

enum class EModuleLoadResult
{
	Success,
	// No module of that name is registered.
	FileNotFound,
	FileIncompatible,
	CouldNotBeLoadedByOS,
	// A dependency failed to load, or the dependencies form a cycle.
	FailedToInitialize,
};

using FInitializeStaticallyLinkedModule = IModuleInterface* (*)();

class FModuleManager
{
public:
	// Created on first use and never destroyed, so registrars may run in any static-initialisation order.
	static FModuleManager& Get();

	// Makes a module known; a second registration of the same name replaces the factory.
	void RegisterStaticallyLinkedModule(const FName InModuleName, FInitializeStaticallyLinkedModule InInitializer,
		std::initializer_list<const TCHAR*> Dependencies = {});
	// The named module will be loaded before InModuleName whenever InModuleName loads.
	void AddModuleDependency(const FName InModuleName, const FName DependencyName);
	// Registered (linked in), whether or not it is loaded.
	bool ModuleExists(const TCHAR* ModuleName) const;

	// Loads the module and, first, its dependencies; null (with a log line) when it is unknown,
	// a dependency fails, or the dependencies form a cycle. Loading a loaded module returns it.
	IModuleInterface* LoadModule(const FName InModuleName);
	IModuleInterface* LoadModuleWithFailureReason(const FName InModuleName, EModuleLoadResult& OutFailureReason);
	// Loads every registered module, in dependency order, then registration order.
	void LoadAllRegisteredModules();

	bool IsModuleLoaded(const FName InModuleName) const;
	IModuleInterface* GetModule(const FName InModuleName) const;
	int32 GetModuleCount() const { return Modules.Num(); }
	// Loaded modules in start-up order.
	void GetLoadedModuleNames(TArray<FName>& OutModuleNames) const;

	// Shuts one module down and destroys it. False when it was not loaded.
	bool UnloadModule(const FName InModuleName, bool bIsShutdown = false);
	// Calls PreUnloadCallback on every loaded module, then shuts them down in reverse start-up order.
	void UnloadModulesAtShutdown();

	template <typename TModuleInterface>
	static TModuleInterface& LoadModuleChecked(const FName InModuleName)
	{
		IModuleInterface* Module = Get().LoadModule(InModuleName);
		checkf(Module, TEXT("Module '%s' could not be loaded"), *InModuleName.ToString());
		return static_cast<TModuleInterface&>(*Module);
	}
	template <typename TModuleInterface>
	static TModuleInterface* LoadModulePtr(const FName InModuleName)
	{
		return static_cast<TModuleInterface*>(Get().LoadModule(InModuleName));
	}
	template <typename TModuleInterface>
	static TModuleInterface& GetModuleChecked(const FName InModuleName)
	{
		IModuleInterface* Module = Get().GetModule(InModuleName);
		checkf(Module, TEXT("Module '%s' is not loaded"), *InModuleName.ToString());
		return static_cast<TModuleInterface&>(*Module);
	}
	template <typename TModuleInterface>
	static TModuleInterface* GetModulePtr(const FName InModuleName)
	{
		return static_cast<TModuleInterface*>(Get().GetModule(InModuleName));
	}

private:
	FModuleManager() = default;

	struct FRegisteredModule
	{
		FInitializeStaticallyLinkedModule Initializer = nullptr;
		TArray<FName> Dependencies;
	};
	struct FLoadedModule
	{
		IModuleInterface* Instance = nullptr;
		// Position in start-up order, set once StartupModule has returned.
		int32 StartupOrder = INDEX_NONE;
	};

	IModuleInterface* LoadModuleInternal(const FName InModuleName, EModuleLoadResult& OutFailureReason);

	TMap<FName, FRegisteredModule> Registry;
	TMap<FName, FLoadedModule> Modules;
	// Modules whose dependencies are being loaded, outermost first; a name met twice is a cycle.
	TArray<FName> LoadingStack;
	int32 NextStartupOrder = 0;
};

// Registers a module at static initialisation; see IMPLEMENT_MODULE.
struct FStaticallyLinkedModuleRegistrant
{
	explicit FStaticallyLinkedModuleRegistrant(void (*Register)()) { Register(); }
};

#define UE_PRIVATE_IMPLEMENT_MODULE(ModuleImplClass, ModuleName, OnRegister, ...) \
	static IModuleInterface* InitializeModuleInstance_##ModuleName() { return new ModuleImplClass(); } \
	void InitializeModule_##ModuleName() \
	{ \
		OnRegister; \
		FModuleManager::Get().RegisterStaticallyLinkedModule(FName(TEXT(#ModuleName)), &InitializeModuleInstance_##ModuleName, {__VA_ARGS__}); \
	} \
	static FStaticallyLinkedModuleRegistrant ModuleRegistrant_##ModuleName(&InitializeModule_##ModuleName);

// The dependencies are module names, e.g. IMPLEMENT_MODULE_WITH_DEPENDENCIES(FMyModule, MyModule, TEXT("Json")).
#define IMPLEMENT_MODULE_WITH_DEPENDENCIES(ModuleImplClass, ModuleName, ...) \
	UE_PRIVATE_IMPLEMENT_MODULE(ModuleImplClass, ModuleName, (void)0, __VA_ARGS__)
#define IMPLEMENT_MODULE(ModuleImplClass, ModuleName) UE_PRIVATE_IMPLEMENT_MODULE(ModuleImplClass, ModuleName, (void)0)
#define IMPLEMENT_GAME_MODULE(ModuleImplClass, ModuleName) IMPLEMENT_MODULE(ModuleImplClass, ModuleName)

// The game's own module; it also names the project (FApp::GetProjectName) unless a name was set before.
#define IMPLEMENT_PRIMARY_GAME_MODULE(ModuleImplClass, ModuleName, GameName) \
	UE_PRIVATE_IMPLEMENT_MODULE(ModuleImplClass, ModuleName, if (!FApp::HasProjectName()) { FApp::SetProjectName(TEXT(GameName)); })

// References a module's registration function, so that its object file is linked, and registers it.
// Use it in a function of the global namespace (the launcher's start-up, a test's main or fixture).
#define LINK_MODULE(ModuleName) \
	do \
	{ \
		extern void InitializeModule_##ModuleName(); \
		InitializeModule_##ModuleName(); \
	} while (0)
