#include "UObject/ReflectedModule.h"

// Registers FJsonObjectWrapper (RegisterJsonUtilitiesTypes) when the module starts, after CoreUObject and Json.
IMPLEMENT_REFLECTED_MODULE(FDefaultModuleImpl, JsonUtilities, TEXT("Json"))
