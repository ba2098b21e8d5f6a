#include "Modules/ModuleManager.h"

IMPLEMENT_MODULE_WITH_DEPENDENCIES(FDefaultModuleImpl, Projects, TEXT("Core"), TEXT("Json"))
