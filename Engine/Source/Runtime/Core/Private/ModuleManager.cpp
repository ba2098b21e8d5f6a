/*
 * Loads modules linked into the program by name and shuts them down again. Registry holds what can
 * be loaded, Modules what is loaded, and LoadingStack the chain of dependencies being resolved.
 * Loading goes depth first, so dependencies start before the module that needs them, and
 * StartupOrder records the sequence that shutdown walks backwards. UnloadModule deletes the
 * instance, so pointers obtained from LoadModule or GetModule must not be used after it.
 */
#include "Modules/ModuleManager.h"

#include <algorithm>

#include "Logging/LogMacros.h"

DEFINE_LOG_CATEGORY_STATIC(LogModuleManager, Log, All);

FModuleManager& FModuleManager::Get()
{
	// Never deleted, so static destruction does not tear down the manager; modules are shut down
	// only by explicit calls.
	static FModuleManager* Singleton = new FModuleManager();
	return *Singleton;
}

void FModuleManager::RegisterStaticallyLinkedModule(const FName InModuleName, FInitializeStaticallyLinkedModule InInitializer,
	std::initializer_list<const TCHAR*> Dependencies)
{
	// The entry may already exist from AddModuleDependency. Registering again replaces the
	// initializer but merges the dependencies.
	FRegisteredModule& Entry = Registry.FindOrAdd(InModuleName);
	Entry.Initializer = InInitializer;
	for (const TCHAR* Dependency : Dependencies)
	{
		Entry.Dependencies.AddUnique(FName(Dependency));
	}
}

void FModuleManager::AddModuleDependency(const FName InModuleName, const FName DependencyName)
{
	// May create an entry with no initializer, which ModuleExists and the loader treat as not
	// linked. Dependencies are read at load time, so adding one to a loaded module loads nothing.
	Registry.FindOrAdd(InModuleName).Dependencies.AddUnique(DependencyName);
}

bool FModuleManager::ModuleExists(const TCHAR* ModuleName) const
{
	// FNAME_Find keeps a mere query from adding its text to the name table.
	const FRegisteredModule* Entry = Registry.Find(FName(ModuleName, FNAME_Find));
	return Entry && Entry->Initializer;
}

IModuleInterface* FModuleManager::LoadModule(const FName InModuleName)
{
	EModuleLoadResult FailureReason;
	return LoadModuleWithFailureReason(InModuleName, FailureReason);
}

IModuleInterface* FModuleManager::LoadModuleWithFailureReason(const FName InModuleName, EModuleLoadResult& OutFailureReason)
{
	// Set here because LoadModuleInternal writes the reason only on failure.
	OutFailureReason = EModuleLoadResult::Success;
	return LoadModuleInternal(InModuleName, OutFailureReason);
}

IModuleInterface* FModuleManager::LoadModuleInternal(const FName InModuleName, EModuleLoadResult& OutFailureReason)
{
	// This also finds a module that is still inside its own StartupModule.
	if (IModuleInterface* Loaded = GetModule(InModuleName))
	{
		return Loaded;
	}

	if (LoadingStack.Contains(InModuleName))
	{
		FString Cycle;
		// If A needs B and B needs A, the stack holds A and B, and the text reads "A -> B -> A".
		for (int32 Index = LoadingStack.Find(InModuleName); Index < LoadingStack.Num(); ++Index)
		{
			Cycle += LoadingStack[Index].ToString();
			Cycle += TEXT(" -> ");
		}
		Cycle += InModuleName.ToString();
		UE_LOG(LogModuleManager, Error, TEXT("Module dependency cycle: %s"), *Cycle);
		OutFailureReason = EModuleLoadResult::FailedToInitialize;
		return nullptr;
	}

	const FRegisteredModule* Registered = Registry.Find(InModuleName);
	if (!Registered || !Registered->Initializer)
	{
		UE_LOG(LogModuleManager, Warning, TEXT("No module named '%s' is linked into this program."), *InModuleName.ToString());
		OutFailureReason = EModuleLoadResult::FileNotFound;
		return nullptr;
	}
	// Copied: loading dependencies may register more modules and move the registry's storage.
	const TArray<FName> Dependencies = Registered->Dependencies;
	const FInitializeStaticallyLinkedModule Initializer = Registered->Initializer;

	LoadingStack.Add(InModuleName);
	for (const FName& Dependency : Dependencies)
	{
		// This reason is not passed on: the caller gets FailedToInitialize even when the
		// dependency was not linked. Dependencies loaded before the failure stay loaded.
		EModuleLoadResult DependencyResult = EModuleLoadResult::Success;
		if (!LoadModuleInternal(Dependency, DependencyResult))
		{
			UE_LOG(LogModuleManager, Error, TEXT("Module '%s' was not loaded: its dependency '%s' failed to load."),
				*InModuleName.ToString(), *Dependency.ToString());
			LoadingStack.Pop();
			OutFailureReason = EModuleLoadResult::FailedToInitialize;
			return nullptr;
		}
	}
	LoadingStack.Pop();

	IModuleInterface* Instance = Initializer();
	if (!Instance)
	{
		UE_LOG(LogModuleManager, Error, TEXT("Module '%s' could not be created."), *InModuleName.ToString());
		OutFailureReason = EModuleLoadResult::FailedToInitialize;
		return nullptr;
	}

	// Registered before StartupModule so that the module can find itself while starting.
	Modules.Add(InModuleName, FLoadedModule{Instance, INDEX_NONE});
	Instance->StartupModule();
	Instance->PostLoadCallback();
	// Looked up again because StartupModule may load modules and so change the map. Numbering
	// after startup gives modules loaded from within it lower numbers, so they shut down later
	// than this one.
	if (FLoadedModule* Loaded = Modules.Find(InModuleName))
	{
		Loaded->StartupOrder = NextStartupOrder++;
	}
	UE_LOG(LogModuleManager, Verbose, TEXT("Module '%s' started."), *InModuleName.ToString());
	return Instance;
}

void FModuleManager::LoadAllRegisteredModules()
{
	// Names are gathered first because loading may register modules while the map is being walked.
	// One failed load does not stop the rest.
	TArray<FName> Names;
	for (const auto& Pair : Registry)
	{
		if (Pair.Value.Initializer)
		{
			Names.Add(Pair.Key);
		}
	}
	for (const FName& Name : Names)
	{
		LoadModule(Name);
	}
}

bool FModuleManager::IsModuleLoaded(const FName InModuleName) const
{
	return GetModule(InModuleName) != nullptr;
}

IModuleInterface* FModuleManager::GetModule(const FName InModuleName) const
{
	const FLoadedModule* Loaded = Modules.Find(InModuleName);
	return Loaded ? Loaded->Instance : nullptr;
}

void FModuleManager::GetLoadedModuleNames(TArray<FName>& OutModuleNames) const
{
	TArray<TPair<int32, FName>> Ordered;
	for (const auto& Pair : Modules)
	{
		// A module still starting has no number yet and sorts after all numbered ones.
		Ordered.Add(TPair<int32, FName>(Pair.Value.StartupOrder == INDEX_NONE ? NextStartupOrder : Pair.Value.StartupOrder, Pair.Key));
	}
	std::stable_sort(Ordered.begin(), Ordered.end(), [](const TPair<int32, FName>& X, const TPair<int32, FName>& Y) { return X.Key < Y.Key; });
	OutModuleNames.Reset();
	for (const TPair<int32, FName>& Entry : Ordered)
	{
		OutModuleNames.Add(Entry.Value);
	}
}

bool FModuleManager::UnloadModule(const FName InModuleName, bool bIsShutdown)
{
	FLoadedModule* Loaded = Modules.Find(InModuleName);
	if (!Loaded)
	{
		return false;
	}
	IModuleInterface* Instance = Loaded->Instance;
	// Removed first, so a module that looks itself up while shutting down finds nothing.
	Modules.Remove(InModuleName);
	// UnloadModulesAtShutdown has already made this call for its modules.
	if (!bIsShutdown)
	{
		Instance->PreUnloadCallback();
	}
	Instance->ShutdownModule();
	delete Instance;
	UE_LOG(LogModuleManager, Verbose, TEXT("Module '%s' shut down."), *InModuleName.ToString());
	return true;
}

void FModuleManager::UnloadModulesAtShutdown()
{
	TArray<FName> Names;
	GetLoadedModuleNames(Names);

	TArray<FName> ToUnload;
	// Latest started goes first, so a module shuts down before the dependencies it was loaded
	// with.
	for (int32 Index = Names.Num() - 1; Index >= 0; --Index)
	{
		if (IModuleInterface* Module = GetModule(Names[Index]); Module && Module->SupportsAutomaticShutdown())
		{
			ToUnload.Add(Names[Index]);
		}
	}
	// A separate pass, so these callbacks run before the loop below shuts the first module down.
	// Each name is looked up again because an earlier callback may have unloaded it.
	for (const FName& Name : ToUnload)
	{
		if (IModuleInterface* Module = GetModule(Name))
		{
			Module->PreUnloadCallback();
		}
	}
	for (const FName& Name : ToUnload)
	{
		UnloadModule(Name, true);
	}
}
