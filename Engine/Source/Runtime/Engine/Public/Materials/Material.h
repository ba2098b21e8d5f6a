#pragma once

// UMaterial: a material asset, the root parent of material instances.

#include "Materials/MaterialInterface.h"
#include "Material.generated.h"

UCLASS()
class ENGINE_API UMaterial : public UMaterialInterface
{
	GENERATED_BODY()
};
