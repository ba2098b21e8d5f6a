#pragma once

// FZevAvorevModule: the plug-in's process-wide wiring. It clears the dialogue memory before map loads,
// registers the console commands after them, and keeps dialogue text files in step with renamed and
// deleted dialogue assets.

#include "Containers/Array.h"
#include "Containers/String.h"
#include "Delegates/IDelegateInstance.h"
#include "IZevAvorevModule.h"

class IConsoleCommand;
class SDlgDataDisplay;
class UDlgDialogue;
class UWorld;
struct FAssetData;

class FZevAvorevModule : public IZevAvorevModule
{
public:
	virtual void StartupModule() override;
	virtual void ShutdownModule() override;

	virtual void RegisterConsoleCommands(const TWeakObjectPtr<const UObject>& InWorldContextObjectPtr) override;
	virtual void UnregisterConsoleCommands() override;
	virtual TSharedRef<SWidget> GetDialogueDataDisplayWindow() override;
	virtual FTabSpawnerEntry* GetDialogueDataDisplaySpawnEntry() override { return DialogueDataDisplaySpawnEntry; }
	virtual void DisplayDialogueDataWindow() override;

	// Refreshes the open data-display tab (and draws attention to it when asked); false when none is open.
	bool RefreshDisplayDialogueDataWindow(bool bFocus);

protected:
	void HandleOnPreLoadMap(const FString& MapName);
	void HandleOnPostLoadMapWithWorld(UWorld* LoadedWorld);
	void HandleOnInMemoryAssetDeleted(UObject* DeletedObject);
	void HandleOnAssetRemoved(const FAssetData& RemovedAssetData);
	void HandleOnAssetRenamed(const FAssetData& AssetData, const FString& OldObjectPath);
	// Moves the dialogue's text files from where the old object path put them.
	void HandleDialogueRenamed(UDlgDialogue* Dialogue, const FString& OldObjectPath);

protected:
	bool bHasRegisteredTabSpawners = false;
	TWeakPtr<SDlgDataDisplay> DialogueDataDisplayWindow;
	// Owned by the tab manager.
	FTabSpawnerEntry* DialogueDataDisplaySpawnEntry = nullptr;
	// Owned by the console manager.
	TArray<IConsoleCommand*> ConsoleCommands;
	TWeakObjectPtr<const UObject> LastWorldContextObjectPtr;

	FDelegateHandle OnPreLoadMapHandle;
	FDelegateHandle OnPostLoadMapHandle;
	FDelegateHandle OnInMemoryAssetDeletedHandle;
	FDelegateHandle OnAssetRemovedHandle;
	FDelegateHandle OnAssetRenamedHandle;
};
