#pragma once

// UGameMapsSettings: which map the game starts on and which game instance class it runs
// (DefaultEngine.ini, section [/Script/Engine.GameMapsSettings]).

#include "Containers/String.h"
#include "UObject/Object.h"
#include "UObject/ObjectMacros.h"
#include "GameMapsSettings.generated.h"

UCLASS(Config = Engine, DefaultConfig)
class ENGINE_API UGameMapsSettings : public UObject
{
	GENERATED_BODY()

public:
	// The default map's package name ("/Game/Maps/Entry"), without its object part.
	static FString GetGameDefaultMap();

	// The map the game opens at start-up ("/Game/Maps/Entry.Entry"); a path string, as a soft object
	// path is not a reflected property kind here.
	UPROPERTY(Config)
	FString GameDefaultMap;

	// The path of the game instance class ("/Script/Engine.GameInstance").
	UPROPERTY(Config)
	FString GameInstanceClass;
};
