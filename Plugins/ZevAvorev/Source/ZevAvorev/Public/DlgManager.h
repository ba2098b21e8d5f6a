#pragma once

// UDlgManager: the dialogue plug-in's script function library; for now the dialogue world and the
// persistent world-context object that scripts set for it.

#include "Kismet/BlueprintFunctionLibrary.h"
#include "UObject/Object.h"
#include "UObject/ObjectMacros.h"
#include "UObject/WeakObjectPtr.h"
#include "DlgManager.generated.h"

class UWorld;

UCLASS()
class UDlgManager : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	// The world the dialogue objects use when they have none of their own: the persistent object's
	// world, else a play-in-editor world, else a game world; null (and a report) when there is none.
	UFUNCTION(BlueprintCallable, Category = "Dialogue|Persistence")
	static UWorld* GetDialogueWorld();

	// Remembers the object (weakly) whose world GetDialogueWorld answers first; null forgets it.
	UFUNCTION(BlueprintCallable, Category = "Dialogue|Persistence")
	static void SetDialoguePersistentWorldContextObject(const UObject* WorldContextObject);

	UFUNCTION(BlueprintCallable, Category = "Dialogue|Persistence")
	static void ClearDialoguePersistentWorldContextObject();

	// Weak: does not keep its object alive and reads as empty once the object is destroyed.
	static TWeakObjectPtr<const UObject> UserWorldContextObjectPtr;
};
