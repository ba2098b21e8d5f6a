#include "Modules/ModuleInterface.h"
#include "UObject/ReflectedModule.h"

// Registers the plug-in's reflected types when the module starts.
IMPLEMENT_REFLECTED_MODULE(FDefaultModuleImpl, ZevAvorev, TEXT("Engine"), TEXT("DeveloperSettings"), TEXT("Projects"), TEXT("AssetRegistry"))
