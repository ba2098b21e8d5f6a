/*
 * Holds descriptive strings about the project as config properties of the Game ini, and redirects
 * the section they are looked up in.
 */
#pragma once

// UGeneralProjectSettings: the project's name, version and publisher (DefaultGame.ini, section
// [/Script/EngineSettings.GeneralProjectSettings], where projects keep them).

#include "Containers/String.h"
#include "UObject/Object.h"
#include "UObject/ObjectMacros.h"
#include "GeneralProjectSettings.generated.h"

UCLASS(Config = Game, DefaultConfig)
class ENGINE_API UGeneralProjectSettings : public UObject
{
	GENERATED_BODY()

public:
	// Overwrites whatever name is passed in. The class's own path would give
	// /Script/Engine.GeneralProjectSettings, so without this the values under the EngineSettings
	// section would not be found.
	void OverrideConfigSection(FString& SectionName) override { SectionName = TEXT("/Script/EngineSettings.GeneralProjectSettings"); }

	UPROPERTY(Config)
	FString CompanyName;

	UPROPERTY(Config)
	FString CompanyDistinguishedName;

	UPROPERTY(Config)
	FString CopyrightNotice;

	UPROPERTY(Config)
	FString Description;

	UPROPERTY(Config)
	FString Homepage;

	UPROPERTY(Config)
	FString LicensingTerms;

	UPROPERTY(Config)
	FString PrivacyPolicy;

	UPROPERTY(Config)
	FString ProjectName;

	UPROPERTY(Config)
	FString ProjectVersion;

	UPROPERTY(Config)
	FString SupportContact;
};
