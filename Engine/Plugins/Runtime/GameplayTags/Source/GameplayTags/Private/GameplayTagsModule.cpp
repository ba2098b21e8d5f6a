#include "GameplayTagContainer.h"
#include "GameplayTagsManager.h"
#include "Modules/ModuleManager.h"
#include "UObject/ReflectedModule.h"

DEFINE_LOG_CATEGORY(LogGameplayTags);

namespace
{
	// Loads the tag tables once the module's types are registered, so tags exist before game modules start.
	class FGameplayTagsModule : public FDefaultModuleImpl
	{
	public:
		virtual void StartupModule() override { UGameplayTagsManager::InitializeManager(); }
	};
}

IMPLEMENT_REFLECTED_MODULE(FGameplayTagsModule, GameplayTags, TEXT("DeveloperSettings"))
