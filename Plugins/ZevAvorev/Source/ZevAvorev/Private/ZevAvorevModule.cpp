#include "ZevAvorevModule.h"

#include "AssetRegistry/AssetData.h"
#include "AssetRegistry/AssetRegistryModule.h"
#include "DlgAssetKind.h"
#include "DlgDialogue.h"
#include "DlgMemory.h"
#include "DlgTextFileExtension.h"
#include "Engine/World.h"
#include "HAL/FileManager.h"
#include "HAL/IConsoleManager.h"
#include "Logging/DlgLogger.h"
#include "Modules/ModuleManager.h"
#include "UObject/CoreUObjectDelegates.h"
#include "ZevAvorevSettings.h"

namespace ZevAvorevModule
{
	const FName NAME_MODULE_AssetRegistry(TEXT("AssetRegistry"));

	// Null only before the reflected types exist.
	const UZevAvorevSettings* GetSettings() { return GetDefault<UZevAvorevSettings>(); }
}

void FZevAvorevModule::StartupModule()
{
	using namespace ZevAvorevModule;
	FDlgLogger::OnStart();
	FDlgLogger::Get().Info(TEXT("ZevAvorevModule: StartupModule"));

	OnPreLoadMapHandle = FCoreUObjectDelegates::PreLoadMap.AddRaw(this, &FZevAvorevModule::HandleOnPreLoadMap);
	OnPostLoadMapHandle = FCoreUObjectDelegates::PostLoadMapWithWorld.AddRaw(this, &FZevAvorevModule::HandleOnPostLoadMapWithWorld);

	IAssetRegistry& AssetRegistry = FModuleManager::LoadModuleChecked<FAssetRegistryModule>(NAME_MODULE_AssetRegistry).Get();
	OnInMemoryAssetDeletedHandle = AssetRegistry.OnInMemoryAssetDeleted().AddRaw(this, &FZevAvorevModule::HandleOnInMemoryAssetDeleted);
	OnAssetRemovedHandle = AssetRegistry.OnAssetRemoved().AddRaw(this, &FZevAvorevModule::HandleOnAssetRemoved);
	OnAssetRenamedHandle = AssetRegistry.OnAssetRenamed().AddRaw(this, &FZevAvorevModule::HandleOnAssetRenamed);
	// Makes the registry list (and load) the dialogues that the content's text files hold.
	RegisterDialogueAssetKinds();

	// The data-display tab (and with it bHasRegisteredTabSpawners) comes with the UI layer.
}

void FZevAvorevModule::ShutdownModule()
{
	using namespace ZevAvorevModule;
	UnregisterConsoleCommands();
	bHasRegisteredTabSpawners = false;
	// The data-display tab spawner comes with the UI layer and is unregistered here.
	UnregisterDialogueAssetKinds();

	// Here the registry outlives its module, so the handlers leave it whenever it still exists: one left
	// behind would call this module after its destruction.
	IAssetRegistry* AssetRegistry = FModuleManager::Get().IsModuleLoaded(NAME_MODULE_AssetRegistry)
		? &FModuleManager::GetModuleChecked<FAssetRegistryModule>(NAME_MODULE_AssetRegistry).Get()
		: IAssetRegistry::Get();
	if (AssetRegistry)
	{
		if (OnInMemoryAssetDeletedHandle.IsValid()) { AssetRegistry->OnInMemoryAssetDeleted().Remove(OnInMemoryAssetDeletedHandle); }
		if (OnAssetRemovedHandle.IsValid()) { AssetRegistry->OnAssetRemoved().Remove(OnAssetRemovedHandle); }
		if (OnAssetRenamedHandle.IsValid()) { AssetRegistry->OnAssetRenamed().Remove(OnAssetRenamedHandle); }
	}
	OnInMemoryAssetDeletedHandle.Reset();
	OnAssetRemovedHandle.Reset();
	OnAssetRenamedHandle.Reset();

	if (OnPreLoadMapHandle.IsValid()) { FCoreUObjectDelegates::PreLoadMap.Remove(OnPreLoadMapHandle); }
	if (OnPostLoadMapHandle.IsValid()) { FCoreUObjectDelegates::PostLoadMapWithWorld.Remove(OnPostLoadMapHandle); }
	OnPreLoadMapHandle.Reset();
	OnPostLoadMapHandle.Reset();

	FDlgLogger::Get().Info(TEXT("ZevAvorevModule: ShutdownModule"));
}

void FZevAvorevModule::RegisterConsoleCommands(const TWeakObjectPtr<const UObject>& InWorldContextObjectPtr)
{
	IZevAvorevModule& Module = *this;
	Module.UnregisterConsoleCommands();
	if (InWorldContextObjectPtr.IsValid())
	{
		LastWorldContextObjectPtr = InWorldContextObjectPtr;
	}
	// "Dlg.DataDisplay" and "Dlg.LoadAllDialogues" come with the data display.
	RefreshDisplayDialogueDataWindow(false);
}

void FZevAvorevModule::UnregisterConsoleCommands()
{
	LastWorldContextObjectPtr.Reset();
	for (IConsoleCommand* Command : ConsoleCommands)
	{
		IConsoleManager::Get().UnregisterConsoleObject(Command, true);
	}
	ConsoleCommands.Empty();
}

TSharedRef<SWidget> FZevAvorevModule::GetDialogueDataDisplayWindow()
{
	// Only the data-display tab's spawner asks for it, and that tab comes with the UI layer.
	checkf(false, TEXT("The dialogue data display is not built yet"));
}

void FZevAvorevModule::DisplayDialogueDataWindow()
{
	if (!bHasRegisteredTabSpawners)
	{
		FDlgLogger::Get().Error(TEXT("Did not Initialize the tab spawner for the DisplayDialogueDataWindow"));
		return;
	}
	// With the UI layer: when no tab is open, the global tab manager invokes DIALOGUE_DATA_DISPLAY_TAB_ID.
	RefreshDisplayDialogueDataWindow(true);
}

bool FZevAvorevModule::RefreshDisplayDialogueDataWindow(bool bFocus)
{
	// No tab manager holds a data-display tab yet, so none is open.
	return false;
}

void FZevAvorevModule::HandleOnPreLoadMap(const FString& MapName)
{
	const UZevAvorevSettings* Settings = ZevAvorevModule::GetSettings();
	if (Settings && Settings->bClearDialogueHistoryAutomatically)
	{
		FDlgMemory::GetInstance().Empty();
	}
}

void FZevAvorevModule::HandleOnPostLoadMapWithWorld(UWorld* LoadedWorld)
{
	if (!LoadedWorld) { return; }
	const UZevAvorevSettings* Settings = ZevAvorevModule::GetSettings();
	if (Settings && Settings->bRegisterDialogueConsoleCommandsAutomatically)
	{
		IZevAvorevModule& Module = *this;
		Module.RegisterConsoleCommands(TWeakObjectPtr<const UObject>(LoadedWorld));
	}
}

void FZevAvorevModule::HandleOnInMemoryAssetDeleted(UObject* DeletedObject)
{
	const UDlgDialogue* Dialogue = Cast<UDlgDialogue>(DeletedObject);
	if (IsValid(Dialogue))
	{
		Dialogue->DeleteAllTextFiles();
	}
}

void FZevAvorevModule::HandleOnAssetRemoved(const FAssetData& RemovedAssetData)
{
}

void FZevAvorevModule::HandleOnAssetRenamed(const FAssetData& AssetData, const FString& OldObjectPath)
{
	if (UDlgDialogue* Dialogue = Cast<UDlgDialogue>(AssetData.GetAsset()))
	{
		HandleDialogueRenamed(Dialogue, OldObjectPath);
	}
}

void FZevAvorevModule::HandleDialogueRenamed(UDlgDialogue* Dialogue, const FString& OldObjectPath)
{
	if (!IsValid(Dialogue)) { return; }
	const FString OldTextFilePathName = UDlgDialogue::GetTextFilePathNameFromAssetPathName(OldObjectPath);
	if (OldTextFilePathName.IsEmpty())
	{
		FDlgLogger::Get().Error(TEXT("OldTextFilePathName is empty. This should never happen"));
		return;
	}
	const UZevAvorevSettings* Settings = ZevAvorevModule::GetSettings();
	if (!Settings) { return; }
	const FString NewTextFilePathName = Dialogue->GetTextFilePathName(Settings->DialogueTextFormat, false);
	if (NewTextFilePathName.IsEmpty())
	{
		// Moving there would put the files beside the working directory, outside every content root.
		FDlgLogger::Get().Errorf(TEXT("HandleDialogueRenamed - the new path of Dialogue = `%s` gives no text file path; its text files stay at `%s`"),
			*Dialogue->GetPathName(), *OldTextFilePathName);
		return;
	}
	if (OldTextFilePathName.Equals(NewTextFilePathName, ESearchCase::IgnoreCase)) { return; }

	for (const FString& Extension : Settings->GetAllTextFileExtensions())
	{
		const FString OldFileName = OldTextFilePathName + Extension;
		if (IsPlainTextFileExtension(Extension) && IFileManager::Get().FileExists(*OldFileName))
		{
			IFileManager::Get().Move(*(NewTextFilePathName + Extension), *OldFileName, true, false, false, false);
		}
	}
}
