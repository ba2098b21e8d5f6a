#pragma once

// IZevAvorevModule: the dialogue plug-in's module, found by the module manager under
// DIALOGUE_SYSTEM_PLUGIN_NAME. The dialogue manager registers the console commands through it, and the
// data-display window is made and opened through it.

#include "Modules/ModuleInterface.h"
#include "Templates/SharedPointer.h"
#include "UObject/NameTypes.h"
#include "UObject/WeakObjectPtr.h"

class FTabSpawnerEntry;
class SWidget;
class UObject;

// The module's name.
static const FName DIALOGUE_SYSTEM_PLUGIN_NAME(TEXT("ZevAvorev"));
// The nomad tab that holds the data display.
static const FName DIALOGUE_DATA_DISPLAY_TAB_ID(TEXT("DlgDataDisplayWindow"));

class IZevAvorevModule : public IModuleInterface
{
public:
	// Unregisters any earlier commands, then registers "Dlg.DataDisplay" and "Dlg.LoadAllDialogues"
	// to work with the given world-context object.
	virtual void RegisterConsoleCommands(const TWeakObjectPtr<const UObject>& InWorldContextObjectPtr) = 0;
	virtual void UnregisterConsoleCommands() = 0;

	// The data-display widget, made when none is alive.
	virtual TSharedRef<SWidget> GetDialogueDataDisplayWindow() = 0;
	// The data-display tab's spawner entry; null until the tab is registered.
	virtual FTabSpawnerEntry* GetDialogueDataDisplaySpawnEntry() = 0;
	// Opens the data-display tab, or brings it forward and refreshes it.
	virtual void DisplayDialogueDataWindow() = 0;
};
