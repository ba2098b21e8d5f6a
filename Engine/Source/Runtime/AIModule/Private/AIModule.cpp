/*
 * Registers AIModule with the default module class, adding no startup code.
 */
#include "UObject/ReflectedModule.h"

IMPLEMENT_REFLECTED_MODULE(FDefaultModuleImpl, AIModule, TEXT("Engine"))
