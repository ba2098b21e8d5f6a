/*
 * Looks up texture, scalar and vector parameters by name, first in the instance itself and then up
 * its chain of parent instances, so the nearest value wins. The three getters differ only in the
 * array they search. On a miss they return false and leave the output as it was.
 */
#include "Materials/MaterialInstance.h"

#include "Templates/Casts.h"

namespace MaterialInstancePrivate
{
	// Searches in order, so the first of two entries with the same name counts.
	template <typename TParameter, typename TValue>
	bool FindOwnValue(const TArray<TParameter>& Parameters, FName Name, TValue& OutValue)
	{
		for (const TParameter& Parameter : Parameters)
		{
			if (Parameter.ParameterName == Name)
			{
				OutValue = Parameter.ParameterValue;
				return true;
			}
		}
		return false;
	}

	// Walks up the parents; a depth bound keeps a parent cycle made by hand from looping for ever.
	template <typename TValue, typename TFind>
	bool FindInChain(const UMaterialInstance* Instance, FName Name, TValue& OutValue, TFind Find)
	{
		// The instance itself takes depth 0, so it and up to 63 parents are searched.
		for (int32 Depth = 0; Instance && Depth < 64; ++Depth)
		{
			if (Find(Instance, Name, OutValue))
			{
				return true;
			}
			// The cast gives null for a parent that is not an instance, which ends the walk.
			Instance = Cast<UMaterialInstance>(Instance->Parent);
		}
		return false;
	}
}

bool UMaterialInstance::GetTextureParameterValue(FName ParameterName, UTexture*& OutValue) const
{
	return MaterialInstancePrivate::FindInChain(this, ParameterName, OutValue,
		[](const UMaterialInstance* I, FName N, UTexture*& V) { return MaterialInstancePrivate::FindOwnValue(I->TextureParameterValues, N, V); });
}

bool UMaterialInstance::GetScalarParameterValue(FName ParameterName, float& OutValue) const
{
	return MaterialInstancePrivate::FindInChain(this, ParameterName, OutValue,
		[](const UMaterialInstance* I, FName N, float& V) { return MaterialInstancePrivate::FindOwnValue(I->ScalarParameterValues, N, V); });
}

bool UMaterialInstance::GetVectorParameterValue(FName ParameterName, FLinearColor& OutValue) const
{
	return MaterialInstancePrivate::FindInChain(this, ParameterName, OutValue,
		[](const UMaterialInstance* I, FName N, FLinearColor& V) { return MaterialInstancePrivate::FindOwnValue(I->VectorParameterValues, N, V); });
}
