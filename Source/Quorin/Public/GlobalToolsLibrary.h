#pragma once

// Static script functions for the game's general tools: values of ini files in the project's config
// directory, the project's name, version and service addresses, a regex match and screenshot materials.

#include "Containers/Array.h"
#include "Containers/String.h"
#include "CoreTypes.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "UObject/ObjectMacros.h"

#include "GlobalToolsLibrary.generated.h"

class UMaterial;
class UMaterialInstanceDynamic;
class USceneCaptureComponent2D;

UCLASS()
class UGlobalToolsLibrary : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	// ProjectName and ProjectVersion of the game config's project settings; empty when absent.
	UFUNCTION(BlueprintPure)
	static FString GetProjectName();

	UFUNCTION(BlueprintPure)
	static FString GetProjectVersion();

	// The service addresses of section [URI] in Env.ini; empty when absent.
	UFUNCTION(BlueprintPure)
	static FString GetAPIBaseURL();

	UFUNCTION(BlueprintPure)
	static FString GetMobilePatchingBaseURL();

	UFUNCTION(BlueprintPure)
	static FString GetSupportBaseURL();

	// FileName is relative to the config directory, without ".ini"; a name that is absolute or leaves
	// the directory is refused. Writers flush the file at once and answer whether it holds the value.
	UFUNCTION(BlueprintCallable)
	static bool WriteStringToConfigFile(const FString Section, const FString Key, const FString Value, const FString FileName);

	// Replaces every value of the key by Values.
	UFUNCTION(BlueprintCallable)
	static bool WriteStringArrayToConfigFile(const FString Section, const FString Key, const TArray<FString> Values, const FString FileName);

	// True when the key was found; Value is written only then.
	UFUNCTION(BlueprintCallable)
	static bool ReadStringToConfigFile(const FString Section, const FString Key, const FString FileName, FString& Value);

	// Replaces Values by the key's values (none when missing).
	UFUNCTION(BlueprintCallable)
	static bool ReadStringArrayToConfigFile(const FString Section, const FString Key, const FString FileName, TArray<FString>& Values);

	// Appends the leading base-10 integer of each of the key's values (0 without digits) to Values.
	UFUNCTION(BlueprintCallable)
	static bool ReadIntArrayToConfigFile(const FString Section, const FString Key, const FString FileName, TArray<int32>& Values);

	// Re-reads the file into the config cache, dropping unsaved changes; false (and an error) when missing.
	UFUNCTION(BlueprintCallable)
	static bool ReloadConfigFile(const FString FileName);

	// Appends the first match and its groups to Result, cut before the first two empty groups in a row.
	UFUNCTION(BlueprintPure)
	static bool RegexMatch(const FString& Str, const FString& Pattern, TArray<FString>& Result);

	// Gives the component a new 1028x512 render target, asks for a capture and returns a dynamic
	// instance of material showing it as "Texture". Null when the component has no actor, world or
	// game instance, or material is null.
	UFUNCTION(BlueprintCallable)
	static UMaterialInstanceDynamic* SetScreenshotMaterial(USceneCaptureComponent2D* sceneCaptureComponent, UMaterial* material);
};
