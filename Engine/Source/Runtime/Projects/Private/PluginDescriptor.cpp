#include "PluginDescriptor.h"

#include "Dom/JsonObject.h"
#include "Misc/FileHelper.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"

namespace
{
	// The newest descriptor layout we read; older ones share its field names.
	constexpr int32 LatestPluginFileVersion = 3;
}

bool FPluginDescriptor::Load(const FString& FileName, FText& OutFailReason)
{
	FString Text;
	if (!FFileHelper::LoadFileToString(Text, *FileName))
	{
		OutFailReason = FText::FromString(FString::Printf(TEXT("Failed to open descriptor file '%s'"), *FileName));
		return false;
	}
	return Read(Text, OutFailReason);
}

bool FPluginDescriptor::Read(const FString& Text, FText& OutFailReason)
{
	TSharedPtr<FJsonObject> Object;
	if (!FJsonSerializer::Deserialize(TJsonReaderFactory<TCHAR>::Create(Text), Object) || !Object.IsValid())
	{
		OutFailReason = FText::FromString(TEXT("The descriptor is not a valid JSON object"));
		return false;
	}
	return Read(*Object, OutFailReason);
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
