#include "Modules/ModuleManager.h"

// Core has no start-up work of its own; it is registered so that it can be loaded (and depended on) by name.
IMPLEMENT_MODULE(FDefaultModuleImpl, Core)
