#include "Engine/DeveloperSettings.h"

#include "UObject/Class.h"

UDeveloperSettings::UDeveloperSettings(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
}

FName UDeveloperSettings::GetContainerName() const
{
	static const FName ProjectName(TEXT("Project"));
	return ProjectName;
}

FName UDeveloperSettings::GetCategoryName() const
{
	if (!CategoryName.IsNone()) { return CategoryName; }
	return GetClass()->ClassConfigName;
}

FName UDeveloperSettings::GetSectionName() const
{
	if (!SectionName.IsNone()) { return SectionName; }
	return GetClass()->GetFName();
}
