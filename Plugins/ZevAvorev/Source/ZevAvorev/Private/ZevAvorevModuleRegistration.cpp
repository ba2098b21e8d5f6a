#include "UObject/ReflectedModule.h"
#include "ZevAvorevModule.h"

// Registers the plug-in's reflected types when the module starts, before its own start-up runs (which
// also registers the dialogue asset kinds).
IMPLEMENT_REFLECTED_MODULE(FZevAvorevModule, ZevAvorev, TEXT("Engine"), TEXT("DeveloperSettings"), TEXT("Projects"), TEXT("AssetRegistry"))
