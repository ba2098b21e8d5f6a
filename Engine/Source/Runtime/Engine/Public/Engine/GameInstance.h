#pragma once

// UGameInstance: lives for the whole run of the game, across maps; owns the game's timer manager.

#include "Engine/EngineTypes.h"
#include "Templates/Casts.h"
#include "UObject/NameTypes.h"
#include "UObject/Object.h"
#include "UObject/ObjectMacros.h"
#include "GameInstance.generated.h"

class FTimerManager;
class UEngine;
class UWorld;
class UPackage;
struct FWorldContext;

UCLASS(Config = Game, Transient)
class ENGINE_API UGameInstance : public UObject
{
	GENERATED_BODY()

public:
	UGameInstance();
	~UGameInstance() override;

	// Gives the instance a game world context of GEngine and a new world in it, then calls Init.
	void InitializeStandalone(const FName InPackageName = NAME_None, UPackage* InWorldPackage = nullptr);
	// Destroys the world InitializeStandalone made (after Shutdown).
	void ShutdownStandalone();

	virtual void Init() {}
	virtual void Shutdown() {}
	virtual void StartGameInstance() {}

	UWorld* GetWorld() const override;
	UEngine* GetEngine() const;
	FWorldContext* GetWorldContext() const { return WorldContext; }
	void SetWorldContext(FWorldContext* InWorldContext) { WorldContext = InWorldContext; }
	FTimerManager& GetTimerManager() const { return *TimerManager; }

private:
	FWorldContext* WorldContext = nullptr;
	FTimerManager* TimerManager = nullptr;
};
