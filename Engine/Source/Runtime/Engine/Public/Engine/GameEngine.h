#pragma once

// UGameEngine: the engine of the running game; it holds the game instance.

#include "Engine/Engine.h"
#include "GameEngine.generated.h"

UCLASS(Transient)
class ENGINE_API UGameEngine : public UEngine
{
	GENERATED_BODY()

public:
	UPROPERTY(Transient)
	class UGameInstance* GameInstance = nullptr;
};
