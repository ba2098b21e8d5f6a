/*
 * Finds the world of a context object and reads the game instance or player controller from it,
 * giving null when there is no world.
 */
#include "Kismet/GameplayStatics.h"

#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "EngineGlobals.h"
#include "GameFramework/PlayerController.h"
#include "HAL/PlatformProperties.h"

namespace
{
	UWorld* WorldOf(const UObject* WorldContextObject)
	{
		// Without an engine the object is asked for its world directly.
		if (GEngine) { return GEngine->GetWorldFromContextObject(WorldContextObject, EGetWorldErrorMode::LogAndReturnNull); }
		return WorldContextObject ? WorldContextObject->GetWorld() : nullptr;
	}
}

FString UGameplayStatics::GetPlatformName()
{
	return FString(FPlatformProperties::PlatformName());
}

UGameInstance* UGameplayStatics::GetGameInstance(const UObject* WorldContextObject)
{
	UWorld* World = WorldOf(WorldContextObject);
	return World ? World->GetGameInstance() : nullptr;
}

APlayerController* UGameplayStatics::GetPlayerController(const UObject* WorldContextObject, int32 PlayerIndex)
{
	UWorld* World = WorldOf(WorldContextObject);
	// Only index 0 is served; another index gives null even if more player controllers exist.
	return World && PlayerIndex == 0 ? World->GetFirstPlayerController() : nullptr;
}
