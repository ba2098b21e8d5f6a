#pragma once

// IMPLEMENT_REFLECTED_MODULE: registers a module whose headers carry reflection markup. When the module
// manager starts the module it first calls the module's generated Register<ModuleName>Types(), then the
// module's own StartupModule, so the module's types are complete before any of its code runs.
//
//   IMPLEMENT_REFLECTED_MODULE(FDefaultModuleImpl, DlgSystem, TEXT("Json"))
//
// The module depends on CoreUObject (and on the modules listed), which therefore start, and register
// their types, first. A program that links the module from its library calls LINK_MODULE(ModuleName).

#include "Modules/ModuleManager.h"

template <typename ModuleImplClass, void (*RegisterTypes)()>
class TReflectedModule : public ModuleImplClass
{
public:
	virtual void StartupModule() override
	{
		RegisterTypes();
		ModuleImplClass::StartupModule();
	}
};

#define UE_PRIVATE_IMPLEMENT_REFLECTED_MODULE(ModuleImplClass, ModuleName, OnRegister, ...) \
	void Register##ModuleName##Types(); \
	using FReflectedModule_##ModuleName = TReflectedModule<ModuleImplClass, &Register##ModuleName##Types>; \
	UE_PRIVATE_IMPLEMENT_MODULE(FReflectedModule_##ModuleName, ModuleName, OnRegister, TEXT("CoreUObject") __VA_OPT__(,) __VA_ARGS__)

// The dependencies are module names besides CoreUObject, e.g. TEXT("Json").
#define IMPLEMENT_REFLECTED_MODULE(ModuleImplClass, ModuleName, ...) \
	UE_PRIVATE_IMPLEMENT_REFLECTED_MODULE(ModuleImplClass, ModuleName, (void)0 __VA_OPT__(,) __VA_ARGS__)

// The game's own module with reflected types; it also names the project, as IMPLEMENT_PRIMARY_GAME_MODULE does.
#define IMPLEMENT_REFLECTED_PRIMARY_GAME_MODULE(ModuleImplClass, ModuleName, GameName, ...) \
	UE_PRIVATE_IMPLEMENT_REFLECTED_MODULE(ModuleImplClass, ModuleName, \
		if (!FApp::HasProjectName()) { FApp::SetProjectName(TEXT(GameName)); } __VA_OPT__(,) __VA_ARGS__)
