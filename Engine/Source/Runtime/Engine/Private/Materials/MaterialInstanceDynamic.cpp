/*
 * Creates material instances at run time and sets their parameters. A set writes only to this
 * instance's own arrays, so the parent stays unchanged and the inherited getters find the new
 * value first. The K2_ getters return the value and drop the flag that tells whether it was found.
 */
#include "Materials/MaterialInstanceDynamic.h"

#include "Logging/LogMacros.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

DEFINE_LOG_CATEGORY_STATIC(LogMaterial, Log, All);

namespace MaterialInstanceDynamicPrivate
{
	// Changes the first entry with that name, the same one a lookup finds, or appends an entry if
	// there is none. Setting a name again thus does not grow the array.
	template <typename TParameter, typename TValue>
	void SetValue(TArray<TParameter>& Parameters, FName Name, const TValue& Value)
	{
		for (TParameter& Parameter : Parameters)
		{
			if (Parameter.ParameterName == Name)
			{
				Parameter.ParameterValue = Value;
				return;
			}
		}
		// The reference holds only until the array next grows, so the entry is filled in at once.
		TParameter& Added = Parameters.AddDefaulted_GetRef();
		Added.ParameterName = Name;
		Added.ParameterValue = Value;
	}
}

UMaterialInstanceDynamic* UMaterialInstanceDynamic::Create(UMaterialInterface* ParentMaterial, UObject* InOuter)
{
	// NAME_None leaves the choice of a unique name to NewObject.
	return Create(ParentMaterial, InOuter, NAME_None);
}

UMaterialInstanceDynamic* UMaterialInstanceDynamic::Create(UMaterialInterface* ParentMaterial, UObject* InOuter, FName Name)
{
	if (!ParentMaterial)
	{
		UE_LOG(LogMaterial, Warning, TEXT("UMaterialInstanceDynamic::Create needs a parent material."));
		return nullptr;
	}
	// Without an outer the instance goes into the transient package, which is not saved.
	UObject* Outer = InOuter ? InOuter : static_cast<UObject*>(GetTransientPackage());
	UMaterialInstanceDynamic* Instance = NewObject<UMaterialInstanceDynamic>(Outer, StaticClass(), Name);
	if (Instance)
	{
		Instance->Parent = ParentMaterial;
	}
	return Instance;
}

void UMaterialInstanceDynamic::SetTextureParameterValue(FName ParameterName, UTexture* Value)
{
	MaterialInstanceDynamicPrivate::SetValue(TextureParameterValues, ParameterName, Value);
}

void UMaterialInstanceDynamic::SetScalarParameterValue(FName ParameterName, float Value)
{
	MaterialInstanceDynamicPrivate::SetValue(ScalarParameterValues, ParameterName, Value);
}

void UMaterialInstanceDynamic::SetVectorParameterValue(FName ParameterName, const FLinearColor& Value)
{
	MaterialInstanceDynamicPrivate::SetValue(VectorParameterValues, ParameterName, Value);
}

UTexture* UMaterialInstanceDynamic::K2_GetTextureParameterValue(FName ParameterName) const
{
	// Null can mean either that the parameter was not found or that it is set to null.
	UTexture* Value = nullptr;
	GetTextureParameterValue(ParameterName, Value);
	return Value;
}

float UMaterialInstanceDynamic::K2_GetScalarParameterValue(FName ParameterName) const
{
	// Stays 0 if no instance in the chain has the parameter, so a miss looks like a stored 0.
	float Value = 0.f;
	GetScalarParameterValue(ParameterName, Value);
	return Value;
}

FLinearColor UMaterialInstanceDynamic::K2_GetVectorParameterValue(FName ParameterName) const
{
	FLinearColor Value;
	GetVectorParameterValue(ParameterName, Value);
	return Value;
}
