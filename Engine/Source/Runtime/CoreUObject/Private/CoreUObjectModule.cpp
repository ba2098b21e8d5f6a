#include "UObject/ReflectedModule.h"

// CoreUObject registers its own reflected types when it starts, as every reflected module does; it
// cannot use IMPLEMENT_REFLECTED_MODULE, which makes a module depend on CoreUObject.
#include "UObject/CoreNativeStructs.h"

void RegisterCoreUObjectTypes();

namespace
{
	void RegisterCoreUObjectAndNativeTypes()
	{
		RegisterCoreUObjectTypes();
		RegisterCoreNativeStructs();
	}
}

using FCoreUObjectModule = TReflectedModule<FDefaultModuleImpl, &RegisterCoreUObjectAndNativeTypes>;
IMPLEMENT_MODULE_WITH_DEPENDENCIES(FCoreUObjectModule, CoreUObject, TEXT("Core"))
