#pragma once

// Reflected fixtures of the helper, dialogue-world and extension tests, and a fixture with an engine
// and no worlds (each test makes the world contexts it needs).

#include <gtest/gtest.h>

#include "DlgDialogueParticipant.h"
#include "DlgManager.h"
#include "DlgTestEnvironment.h"
#include "Engine/Engine.h"
#include "Engine/GameEngine.h"
#include "Engine/World.h"
#include "EngineGlobals.h"
#include "UObject/GarbageCollection.h"
#include "UObject/Interface.h"
#include "UObject/Object.h"
#include "UObject/ObjectMacros.h"
#include "UObject/Package.h"
#include "UObject/PropertyTypes.h"
#include "UObject/UObjectGlobals.h"
#include "HelperTestTypes.generated.h"

UENUM()
enum class EHelperTestEventType : uint8
{
	Event,
	ModifyInt,
	ModifyFloat
};

// Implemented by nobody.
UINTERFACE(MinimalAPI)
class UHelperTestUnusedInterface : public UInterface
{
	GENERATED_BODY()
};

class IHelperTestUnusedInterface
{
	GENERATED_BODY()
};

// A native participant whose default object reports "Guard".
UCLASS()
class UHelperTestParticipant : public UObject, public IDlgDialogueParticipant
{
	GENERATED_BODY()

public:
	FName GetParticipantName_Implementation() const override { return FName(TEXT("Guard")); }
};

// A parameter of a script function body, found by name in the function's parameter block.
template <typename T>
T& HelperTestParm(const UClass* Class, const TCHAR* FunctionName, const TCHAR* ParmName, void* Parms)
{
	const UFunction* Function = Class->FindFunctionByName(FName(FunctionName));
	check(Function);
	FProperty* Property = Function->FindPropertyByName(FName(ParmName));
	check(Property);
	return *Property->ContainerPtrToValuePtr<T>(Parms);
}

class FHelperEngineTest : public ::testing::Test
{
protected:
	static void SetUpTestSuite()
	{
		StartDialogueTestEnvironment();
	}

	void SetUp() override
	{
		UGameEngine* Engine = NewObject<UGameEngine>(GetTransientPackage());
		Engine->AddToRoot();
		GEngine = Engine;
		UDlgManager::ClearDialoguePersistentWorldContextObject();
	}

	void TearDown() override
	{
		UDlgManager::ClearDialoguePersistentWorldContextObject();
		for (UWorld* World : Worlds)
		{
			if (IsValid(World)) { World->DestroyWorld(true); }
		}
		Worlds.Empty();
		if (GEngine)
		{
			GEngine->RemoveFromRoot();
			GEngine->MarkPendingKill();
			GEngine = nullptr;
		}
		CollectGarbage();
	}

	// A world with a context of the engine (as an editor or a game would make it).
	UWorld* AddWorldContext(EWorldType::Type WorldType, ENetMode NetMode = NM_Standalone, int32 PIEInstance = INDEX_NONE)
	{
		UWorld* World = UWorld::CreateWorld(WorldType, false);
		World->SetNetMode(NetMode);
		FWorldContext& Context = GEngine->CreateNewWorldContext(WorldType);
		Context.PIEInstance = PIEInstance;
		Context.SetCurrentWorld(World);
		Worlds.Add(World);
		return World;
	}

	// A world no context knows of.
	UWorld* AddLooseWorld()
	{
		UWorld* World = UWorld::CreateWorld(EWorldType::Game, false);
		Worlds.Add(World);
		return World;
	}

	TArray<UWorld*> Worlds;
};
