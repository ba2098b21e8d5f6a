/*
 * Registers InputCore as a plain module that depends on Core.
 */
#include "Modules/ModuleManager.h"

IMPLEMENT_MODULE_WITH_DEPENDENCIES(FDefaultModuleImpl, InputCore, TEXT("Core"))
