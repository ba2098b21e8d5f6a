#include "ProjectDescriptor.h"

#include "Dom/JsonObject.h"
#include "Dom/JsonValue.h"
#include "Misc/FileHelper.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"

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
	FString Text;
	if (!FFileHelper::LoadFileToString(Text, *FileName))
	{
		OutFailReason = FText::FromString(FString::Printf(TEXT("Failed to open descriptor file '%s'"), *FileName));
		return false;
	}
	return Read(Text, OutFailReason);
}

bool FProjectDescriptor::Read(const FString& Text, FText& OutFailReason)
{
	TSharedPtr<FJsonObject> Object;
	if (!FJsonSerializer::Deserialize(TJsonReaderFactory<TCHAR>::Create(Text), Object) || !Object.IsValid())
	{
		OutFailReason = FText::FromString(TEXT("The descriptor is not a valid JSON object"));
		return false;
	}
	return Read(*Object, OutFailReason);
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
	if (!FModuleDescriptor::ReadArray(Object, TEXT("Modules"), Modules, OutFailReason)) { return false; }

	Plugins.Reset();
	if (!Object.HasField(TEXT("Plugins"))) { return true; }
	const TArray<TSharedPtr<FJsonValue>>* Entries = nullptr;
	if (!Object.TryGetArrayField(TEXT("Plugins"), Entries))
	{
		OutFailReason = FText::FromString(TEXT("'Plugins' is not an array"));
		return false;
	}
	for (const TSharedPtr<FJsonValue>& Entry : *Entries)
	{
		const TSharedPtr<FJsonObject>* EntryObject = nullptr;
		if (!Entry.IsValid() || !Entry->TryGetObject(EntryObject) || !EntryObject || !EntryObject->IsValid())
		{
			OutFailReason = FText::FromString(TEXT("An entry of 'Plugins' is not an object"));
			return false;
		}
		FPluginReferenceDescriptor Reference;
		if (!Reference.Read(**EntryObject, OutFailReason)) { return false; }
		Plugins.Add(Reference);
	}
	return true;
}
