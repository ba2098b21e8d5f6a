#pragma once

// UGameplayStatics: static helpers for game code.

#include "Containers/String.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "GameplayStatics.generated.h"

class APlayerController;
class UGameInstance;

UCLASS()
class ENGINE_API UGameplayStatics : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	// The engine's name of the running platform ("Linux" here, or the override set for tests).
	UFUNCTION(BlueprintPure)
	static FString GetPlatformName();

	UFUNCTION(BlueprintPure)
	static UGameInstance* GetGameInstance(const UObject* WorldContextObject);

	// The world's first player controller (only index 0 exists without split screen).
	UFUNCTION(BlueprintPure)
	static APlayerController* GetPlayerController(const UObject* WorldContextObject, int32 PlayerIndex);
};
