/*
 * Registers Quorin as the primary game module, with the default implementation.
 */
#include "Modules/ModuleInterface.h"
#include "UObject/ReflectedModule.h"

IMPLEMENT_REFLECTED_PRIMARY_GAME_MODULE(FDefaultGameModuleImpl, Quorin, "Quorin", TEXT("Engine"), TEXT("GameplayAbilities"), TEXT("GameplayTags"))
