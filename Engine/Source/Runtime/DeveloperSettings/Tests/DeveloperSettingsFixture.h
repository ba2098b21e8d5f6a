#pragma once

// Settings classes the DeveloperSettings tests run against; the header tool processes this file in the build.

#include "Containers/Array.h"
#include "Containers/String.h"
#include "Engine/DeveloperSettings.h"
#include "UObject/ObjectMacros.h"
#include "DeveloperSettingsFixture.generated.h"

UENUM()
enum class ETestSettingsFormat : uint8
{
	Binary,
	Json,
	Text,
};

UCLASS(Config = Engine, DefaultConfig)
class UTestEngineSettings : public UDeveloperSettings
{
	GENERATED_BODY()

public:
	UPROPERTY(Config, EditAnywhere)
	bool bEnabled = true;

	UPROPERTY(Config, EditAnywhere)
	float Volume = 0.5f;

	UPROPERTY(Config, EditAnywhere)
	ETestSettingsFormat Format = ETestSettingsFormat::Json;

	UPROPERTY(Config, EditAnywhere)
	FString Title = TEXT("Untitled");

	UPROPERTY(Config, EditAnywhere)
	TArray<FString> SearchPaths;
};

UCLASS(Config = Game)
class UTestPlacedSettings : public UDeveloperSettings
{
	GENERATED_BODY()

public:
	UTestPlacedSettings()
	{
		CategoryName = TEXT("Dialogue");
		SectionName = TEXT("Speech");
	}
};
