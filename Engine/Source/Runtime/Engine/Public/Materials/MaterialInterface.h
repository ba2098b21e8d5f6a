#pragma once

// UMaterialInterface: the base of materials and material instances (named objects; nothing is shaded).

#include "UObject/Object.h"
#include "MaterialInterface.generated.h"

UCLASS(Abstract, BlueprintType)
class ENGINE_API UMaterialInterface : public UObject
{
	GENERATED_BODY()
};
