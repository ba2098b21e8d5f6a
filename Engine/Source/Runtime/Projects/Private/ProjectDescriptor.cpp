#include "ProjectDescriptor.h"

#include "DescriptorJson.h"

bool FPluginReferenceDescriptor::Read(const FJsonObject& Object, FText& OutFailReason)
{
	if (!Object.TryGetStringField(TEXT("Name"), Name) || Name.IsEmpty())
	{
		OutFailReason = FText::FromString(TEXT("Plugin reference without a 'Name' field"));
		return false;
	}
	if (!Object.TryGetBoolField(TEXT("Enabled"), bEnabled))
	{
		OutFailReason = FText::FromString(FString::Printf(TEXT("Plugin reference '%s' has no 'Enabled' field"), *Name));
		return false;
	}
	return true;
}

bool FProjectDescriptor::Load(const FString& FileName, FText& OutFailReason)
{
	return DescriptorJson::LoadFile(*this, FileName, OutFailReason);
}

bool FProjectDescriptor::Read(const FString& Text, FText& OutFailReason)
{
	return DescriptorJson::ReadText(*this, Text, OutFailReason);
}

bool FProjectDescriptor::Read(const FJsonObject& Object, FText& OutFailReason)
{
	if (!Object.TryGetNumberField(TEXT("FileVersion"), FileVersion) && !Object.TryGetNumberField(TEXT("ProjectFileVersion"), FileVersion))
	{
		OutFailReason = FText::FromString(TEXT("File is missing a 'FileVersion' field"));
		return false;
	}
	EngineAssociation.Reset();
	Object.TryGetStringField(TEXT("EngineAssociation"), EngineAssociation);
	Category.Reset();
	Object.TryGetStringField(TEXT("Category"), Category);
	Description.Reset();
	Object.TryGetStringField(TEXT("Description"), Description);
	return FModuleDescriptor::ReadArray(Object, TEXT("Modules"), Modules, OutFailReason)
		&& DescriptorJson::ReadObjectArray(Object, TEXT("Plugins"), Plugins, OutFailReason);
}
