#pragma once

// UMaterialInstance: a material that takes its parent's look and overrides named parameters.

#include "Containers/Array.h"
#include "Materials/MaterialInterface.h"
#include "Math/Color.h"
#include "UObject/NameTypes.h"
#include "MaterialInstance.generated.h"

class UTexture;

USTRUCT()
struct ENGINE_API FTextureParameterValue
{
	GENERATED_BODY()

	UPROPERTY()
	FName ParameterName;

	UPROPERTY()
	UTexture* ParameterValue = nullptr;
};

USTRUCT()
struct ENGINE_API FScalarParameterValue
{
	GENERATED_BODY()

	UPROPERTY()
	FName ParameterName;

	UPROPERTY()
	float ParameterValue = 0.f;
};

// The colour is kept outside reflection; only the name is a property.
USTRUCT()
struct ENGINE_API FVectorParameterValue
{
	GENERATED_BODY()

	UPROPERTY()
	FName ParameterName;

	FLinearColor ParameterValue;
};

UCLASS(Abstract)
class ENGINE_API UMaterialInstance : public UMaterialInterface
{
	GENERATED_BODY()

public:
	// The value set here, else the parent instance's; false when neither has one.
	bool GetTextureParameterValue(FName ParameterName, UTexture*& OutValue) const;
	bool GetScalarParameterValue(FName ParameterName, float& OutValue) const;
	bool GetVectorParameterValue(FName ParameterName, FLinearColor& OutValue) const;

	UPROPERTY()
	UMaterialInterface* Parent = nullptr;

	UPROPERTY()
	TArray<FTextureParameterValue> TextureParameterValues;

	UPROPERTY()
	TArray<FScalarParameterValue> ScalarParameterValues;

	UPROPERTY()
	TArray<FVectorParameterValue> VectorParameterValues;
};
