#pragma once

// The game's game instance: lives for the whole run and keeps the access token content receives.

#include "Containers/String.h"
#include "Engine/GameInstance.h"
#include "UObject/ObjectMacros.h"

#include "DORVGameInstance.generated.h"

UCLASS()
class UDORVGameInstance : public UGameInstance
{
	GENERATED_BODY()

public:
	UDORVGameInstance();

	// An access token written by content at run time; empty until then. Never log or show it.
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FString AccessJWTString;
};
