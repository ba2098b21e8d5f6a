#pragma once

// UDeveloperSettings: the base of a settings class: a Config= class whose default object holds the
// settings (loaded from its config file) and that names where a settings viewer shows it.

#include "CoreTypes.h"
#include "UObject/NameTypes.h"
#include "UObject/Object.h"
#include "UObject/ObjectMacros.h"
#include "UObject/UObjectGlobals.h"
#include "DeveloperSettings.generated.h"

#ifndef DEVELOPERSETTINGS_API
#define DEVELOPERSETTINGS_API
#endif

UCLASS(Abstract)
class DEVELOPERSETTINGS_API UDeveloperSettings : public UObject
{
	GENERATED_BODY()

public:
	UDeveloperSettings(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	// The settings container: "Project" (editor-wide settings would say "Editor").
	virtual FName GetContainerName() const;
	// The category within the container: CategoryName when set, else the class's config name
	// ("Engine", "Game", ...).
	virtual FName GetCategoryName() const;
	// The section within the category: SectionName when set, else the class's name.
	virtual FName GetSectionName() const;

protected:
	// Set by a subclass's constructor to place it elsewhere than its defaults.
	FName CategoryName;
	FName SectionName;
};
