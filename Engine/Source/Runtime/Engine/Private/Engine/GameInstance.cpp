/*
 * Ties a game instance to a world context and a world for a standalone run, and owns the timer
 * manager for its whole lifetime. InitializeStandalone needs GEngine to be set; GetWorld goes
 * through the context, so it returns null before that call and after ShutdownStandalone.
 */
#include "Engine/GameInstance.h"

#include "Engine/Engine.h"
#include "Engine/World.h"
#include "EngineGlobals.h"
#include "Logging/LogMacros.h"
#include "TimerManager.h"

DEFINE_LOG_CATEGORY_STATIC(LogGameInstance, Log, All);

UGameInstance::UGameInstance() : TimerManager(new FTimerManager()) {}

UGameInstance::~UGameInstance()
{
	delete TimerManager;
	TimerManager = nullptr;
}

void UGameInstance::InitializeStandalone(const FName InPackageName, UPackage* InWorldPackage)
{
	if (!GEngine)
	{
		UE_LOG(LogGameInstance, Error, TEXT("InitializeStandalone: there is no engine to hold the world context."));
		return;
	}
	FWorldContext& Context = GEngine->CreateNewWorldContext(EWorldType::Game);
	Context.OwningGameInstance = this;
	WorldContext = &Context;
	UWorld* World = UWorld::CreateWorld(EWorldType::Game, false, InPackageName, InWorldPackage);
	World->SetGameInstance(this);
	Context.SetCurrentWorld(World);
	// Runs last so that Init can already reach the world through GetWorld.
	Init();
}

void UGameInstance::ShutdownStandalone()
{
	// Runs first, while the context and its world are still attached.
	Shutdown();
	UWorld* World = GetWorld();
	if (World)
	{
		World->SetGameInstance(nullptr);
		World->DestroyWorld(true);
	}
	else if (GEngine && WorldContext)
	{
		GEngine->DestroyWorldContext(nullptr);
	}
	WorldContext = nullptr;
}

UWorld* UGameInstance::GetWorld() const
{
	return WorldContext ? WorldContext->World() : nullptr;
}

UEngine* UGameInstance::GetEngine() const
{
	return GEngine;
}
