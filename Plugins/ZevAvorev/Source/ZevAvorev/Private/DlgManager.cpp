#include "DlgManager.h"

#include "Engine/Engine.h"
#include "Engine/World.h"
#include "EngineGlobals.h"
#include "Logging/DlgLogger.h"

TWeakObjectPtr<const UObject> UDlgManager::UserWorldContextObjectPtr;

UWorld* UDlgManager::GetDialogueWorld()
{
	if (UserWorldContextObjectPtr.IsValid())
	{
		if (const UObject* WorldContextObject = UserWorldContextObjectPtr.Get())
		{
			if (UWorld* World = WorldContextObject->GetWorld())
			{
				return World;
			}
		}
	}

	if (GEngine)
	{
		// Play in editor: a standalone world, or the first client when a listen server runs beside it.
		for (const FWorldContext& Context : GEngine->GetWorldContexts())
		{
			UWorld* World = Context.World();
			if (World && World->IsPlayInEditor()
				&& (World->GetNetMode() == NM_Standalone || (World->GetNetMode() == NM_Client && Context.PIEInstance == 2)))
			{
				return World;
			}
		}

		for (const FWorldContext& Context : GEngine->GetWorldContexts())
		{
			UWorld* World = Context.World();
			if (World && World->IsGameWorld())
			{
				return World;
			}
		}
	}

	FDlgLogger::Get().Error(TEXT("GetDialogueWorld - Could NOT find any valid world. Call SetDialoguePersistentWorldContextObject in the Being Play of your GameMode"));
	return nullptr;
}

void UDlgManager::SetDialoguePersistentWorldContextObject(const UObject* WorldContextObject)
{
	UserWorldContextObjectPtr = WorldContextObject;
}

void UDlgManager::ClearDialoguePersistentWorldContextObject()
{
	UserWorldContextObjectPtr.Reset();
}
