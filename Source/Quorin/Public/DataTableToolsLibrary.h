#pragma once

// Static script functions that load the game's trigger files into trigger maps.

#include "Containers/Map.h"
#include "Containers/String.h"
#include "CoreTypes.h"
#include "Internationalization/Text.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "TriggerDataTemplate.h"
#include "UObject/ObjectMacros.h"

#include "DataTableToolsLibrary.generated.h"

UCLASS()
class UDataTableToolsLibrary : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	// Loads Resources/Triggers/Module<M>/Season<S>/Episode<E>/Triggers.json under the content directory.
	UFUNCTION(BlueprintCallable)
	static bool ReadJSONFileToTriggerArray(FString ModuleID, FString SaisonID, FString EpisodeID, TMap<int32, FTriggerDataTemplate>& TMap_out, bool bCanUpdateFluff);

	// As above with both paths given relative to the content directory.
	UFUNCTION(BlueprintCallable)
	static bool ReadPathJSONFileToTriggerArray(FString jsonPath, FString jsonFluffPath, TMap<int32, FTriggerDataTemplate>& TMap_out, bool bCanUpdateFluff);

	// Turns a plain or NSLOCTEXT("ns", "key", "source") string into a text; true when the
	// localisation tables supplied it.
	static bool ParseStringWithNsloctext(FString SourceString, FText& OutText);
};
