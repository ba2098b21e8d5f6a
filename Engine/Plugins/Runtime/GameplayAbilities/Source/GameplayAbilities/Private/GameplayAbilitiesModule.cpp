/*
 * Defines the log category and registers the module with the engine.
 */
#include "AttributeSet.h"
#include "Modules/ModuleManager.h"
#include "UObject/ReflectedModule.h"

DEFINE_LOG_CATEGORY(LogAbilitySystem);

IMPLEMENT_REFLECTED_MODULE(FDefaultModuleImpl, GameplayAbilities, TEXT("Engine"), TEXT("GameplayTags"))
