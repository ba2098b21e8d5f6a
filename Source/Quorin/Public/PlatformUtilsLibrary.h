#pragma once

// Static script functions that tell content which kind of platform the game runs on, and the calls
// towards a web page hosting the game (answered through the two process-wide values below).

#include "Containers/String.h"
#include "CoreTypes.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "UObject/ObjectMacros.h"

#include "PlatformUtilsLibrary.generated.h"

class UWorld;

// Answers of the hosting web page; nothing in the desktop build writes them.
extern bool returnedBoolHold;
extern FString returnedStringHold_Global;

UCLASS()
class UPlatformUtilsLibrary : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

	// The platform tests compare the engine's platform name without regard to case.
	UFUNCTION(BlueprintPure)
	static bool IsHTML5Platform();

	UFUNCTION(BlueprintPure)
	static bool IsPCPlatform();

	// On true PlatformName_out is the platform name as the engine gives it; on false it is left alone.
	UFUNCTION(BlueprintPure)
	static bool IsMobilePlatform(FString& PlatformName_out);

	UFUNCTION(BlueprintCallable)
	static bool Comm_OpenSavForm();

	// The access token the hosting page handed over; never log or show it.
	UFUNCTION(BlueprintCallable)
	static FString Comm_GetAccessJWTFromJS();

	// Arms the reset timer on the engine object's world; the engine object lies outside any world,
	// so this arms nothing.
	static void ResetGlobalCommVariables();

public:
	// Arms a one-shot three-second timer on World's timer manager that calls the function
	// "ResetGlobalCommVariables_Delegate" of World's game instance. Nothing without a world, a game
	// instance, or that function on it. Every call arms one more timer.
	static void ResetGlobalCommVariables(UWorld* World);
};
