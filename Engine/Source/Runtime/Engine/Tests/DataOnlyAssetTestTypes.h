#pragma once

// A native parent for data-only script-class assets in the tests: an effect whose content is its defaults.

#include "Containers/Array.h"
#include "Containers/String.h"
#include "UObject/Object.h"
#include "DataOnlyAssetTestTypes.generated.h"

UCLASS(Blueprintable)
class UTestDataOnlyEffect : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY(EditDefaultsOnly)
	float Period = 0.f;

	UPROPERTY(EditDefaultsOnly)
	int32 StackLimit = 1;

	UPROPERTY(EditDefaultsOnly)
	FString Label;

	UPROPERTY(EditDefaultsOnly)
	TArray<FName> GrantedTags;
};
