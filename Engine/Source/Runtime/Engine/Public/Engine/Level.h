#pragma once

// ULevel: a collection of actors inside a world.

#include "Containers/Array.h"
#include "Engine/EngineTypes.h"
#include "UObject/Object.h"
#include "UObject/ObjectMacros.h"
#include "Level.generated.h"

class AActor;
class UWorld;

UCLASS()
class ENGINE_API ULevel : public UObject
{
	GENERATED_BODY()

public:
	// In spawn order; a destroyed actor's slot is null until the world compacts the list.
	UPROPERTY(Transient)
	TArray<AActor*> Actors;

	UPROPERTY(Transient)
	UWorld* OwningWorld = nullptr;

	UWorld* GetWorld() const override { return OwningWorld; }
};
