#include "PluginDescriptor.h"

#include "DescriptorJson.h"

namespace
{
	// The newest descriptor layout we read; older ones share its field names.
	constexpr int32 LatestPluginFileVersion = 3;
}

bool FPluginDescriptor::Load(const FString& FileName, FText& OutFailReason)
{
	return DescriptorJson::LoadFile(*this, FileName, OutFailReason);
}

bool FPluginDescriptor::Read(const FString& Text, FText& OutFailReason)
{
	return DescriptorJson::ReadText(*this, Text, OutFailReason);
}

bool FPluginDescriptor::Read(const FJsonObject& Object, FText& OutFailReason)
{
	if (!Object.TryGetNumberField(TEXT("FileVersion"), FileVersion) && !Object.TryGetNumberField(TEXT("PluginFileVersion"), FileVersion))
	{
		OutFailReason = FText::FromString(TEXT("File is missing a 'FileVersion' field"));
		return false;
	}
	if (FileVersion < 1 || FileVersion > LatestPluginFileVersion)
	{
		OutFailReason = FText::FromString(FString::Printf(TEXT("File has an unsupported 'FileVersion' of %d"), FileVersion));
		return false;
	}

	Version = 0;
	Object.TryGetNumberField(TEXT("Version"), Version);
	VersionName.Reset();
	Object.TryGetStringField(TEXT("VersionName"), VersionName);
	FriendlyName.Reset();
	Object.TryGetStringField(TEXT("FriendlyName"), FriendlyName);
	Description.Reset();
	Object.TryGetStringField(TEXT("Description"), Description);
	Category.Reset();
	Object.TryGetStringField(TEXT("Category"), Category);
	CreatedBy.Reset();
	Object.TryGetStringField(TEXT("CreatedBy"), CreatedBy);
	bEnabledByDefault = true;
	Object.TryGetBoolField(TEXT("EnabledByDefault"), bEnabledByDefault);
	bCanContainContent = false;
	Object.TryGetBoolField(TEXT("CanContainContent"), bCanContainContent);
	bIsBetaVersion = false;
	Object.TryGetBoolField(TEXT("IsBetaVersion"), bIsBetaVersion);
	bInstalled = false;
	Object.TryGetBoolField(TEXT("Installed"), bInstalled);

	return FModuleDescriptor::ReadArray(Object, TEXT("Modules"), Modules, OutFailReason);
}
