#include "UObject/ReflectedModule.h"

// Registers UDeveloperSettings (RegisterDeveloperSettingsTypes) when the module starts, after CoreUObject.
IMPLEMENT_REFLECTED_MODULE(FDefaultModuleImpl, DeveloperSettings)
