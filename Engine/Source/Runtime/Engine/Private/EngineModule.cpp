#include "Engine/DataOnlyClassAsset.h"
#include "Modules/ModuleInterface.h"
#include "UObject/ReflectedModule.h"

// The engine's own start-up: data-only script-class assets become loadable by extension.
class FEngineModule : public IModuleInterface
{
public:
	virtual void StartupModule() override { RegisterDataOnlyClassAssetKind(); }
	virtual void ShutdownModule() override { UnregisterDataOnlyClassAssetKind(); }
};

IMPLEMENT_REFLECTED_MODULE(FEngineModule, Engine, TEXT("DeveloperSettings"), TEXT("Json"), TEXT("JsonUtilities"))
