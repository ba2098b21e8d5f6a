#pragma once

// UMaterialInstanceDynamic: a material instance made at run time whose parameters are set by code.

#include "Materials/MaterialInstance.h"
#include "MaterialInstanceDynamic.generated.h"

UCLASS(BlueprintType)
class ENGINE_API UMaterialInstanceDynamic : public UMaterialInstance
{
	GENERATED_BODY()

public:
	// Null (with a log line) without a parent; the outer defaults to the transient package.
	static UMaterialInstanceDynamic* Create(UMaterialInterface* ParentMaterial, UObject* InOuter);
	static UMaterialInstanceDynamic* Create(UMaterialInterface* ParentMaterial, UObject* InOuter, FName Name);

	// Setting a parameter again replaces its value.
	void SetTextureParameterValue(FName ParameterName, UTexture* Value);
	void SetScalarParameterValue(FName ParameterName, float Value);
	void SetVectorParameterValue(FName ParameterName, const FLinearColor& Value);

	UTexture* K2_GetTextureParameterValue(FName ParameterName) const;
	float K2_GetScalarParameterValue(FName ParameterName) const;
	FLinearColor K2_GetVectorParameterValue(FName ParameterName) const;
};
