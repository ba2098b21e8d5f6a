#pragma once

// UGeneralProjectSettings: the project's name, version and publisher (DefaultGame.ini, section
// [/Script/Engine.GeneralProjectSettings]).

#include "Containers/String.h"
#include "UObject/Object.h"
#include "UObject/ObjectMacros.h"
#include "GeneralProjectSettings.generated.h"

UCLASS(Config = Game, DefaultConfig)
class ENGINE_API UGeneralProjectSettings : public UObject
{
	GENERATED_BODY()

public:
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
