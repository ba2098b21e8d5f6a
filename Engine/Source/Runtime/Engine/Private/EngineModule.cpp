#include "UObject/ReflectedModule.h"

IMPLEMENT_REFLECTED_MODULE(FDefaultModuleImpl, Engine, TEXT("DeveloperSettings"), TEXT("Json"), TEXT("JsonUtilities"))
