#pragma once

// An actor with plain properties for the map loader tests; the header tool processes this file.

#include "Containers/String.h"
#include "GameFramework/Actor.h"
#include "UObject/ObjectMacros.h"
#include "MapLoaderTestTypes.generated.h"

UCLASS()
class AMapTestActor : public AActor
{
	GENERATED_BODY()

public:
	UPROPERTY()
	int32 Health = 10;

	UPROPERTY()
	FString Label;

	UPROPERTY()
	bool bLit = false;

	UPROPERTY()
	float Speed = 0.f;
};
