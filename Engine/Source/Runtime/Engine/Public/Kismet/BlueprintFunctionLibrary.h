#pragma once

// UBlueprintFunctionLibrary: the base of classes that only hold static functions for scripts.

#include "Engine/EngineBaseTypes.h"
#include "UObject/Object.h"
#include "UObject/ObjectMacros.h"
#include "BlueprintFunctionLibrary.generated.h"

UCLASS(Abstract)
class ENGINE_API UBlueprintFunctionLibrary : public UObject
{
	GENERATED_BODY()
};
