// The dialogue module's hooks: the memory across map loads, the world the console commands work with,
// and the text files of dialogue assets that are deleted or renamed.

#include "AssetRegistry/AssetRegistryModule.h"
#include "DialogueTextFilesTestSupport.h"
#include "DlgMemory.h"
#include "Engine/World.h"
#include "Modules/ModuleManager.h"
#include "Templates/UniquePtr.h"
#include "UObject/CoreUObjectDelegates.h"
#include "UObject/Package.h"
#include "ZevAvorevModule.h"

namespace
{
	// The module's state, for the checks.
	class FTestZevAvorevModule : public FZevAvorevModule
	{
	public:
		using FZevAvorevModule::bHasRegisteredTabSpawners;
		using FZevAvorevModule::LastWorldContextObjectPtr;
	};

	// These two GUIDs and node index 3 form the one visit that IsRemembered looks for, so a test
	// has to record exactly this combination.
	const FGuid DialogueGUID(0x11, 0x22, 0x33, 0x44);
	const FGuid NodeGUID(0x55, 0x66, 0x77, 0x88);

	// Runs its own module instance against state that the whole process shares: the core
	// delegates, the asset registry, the settings object and the dialogue memory. Whatever a test
	// changes there has to be undone in TearDown, or it leaks into other suites.
	class ModuleTests : public FDialogueTextFilesTest
	{
	protected:
		void SetUp() override
		{
			FDialogueTextFilesTest::SetUp();
			UZevAvorevSettings* Settings = GetMutableDefault<UZevAvorevSettings>();
			// Both flags are saved before any test can change them; TearDown writes them back.
			bPreviousClear = Settings->bClearDialogueHistoryAutomatically;
			bPreviousRegister = Settings->bRegisterDialogueConsoleCommandsAutomatically;
			SetTextFormat(EDlgDialogueTextFormat::JSON);
			FDlgMemory::GetInstance().Empty();
			// The module manager's instance (started by other suites) would answer the same events.
			bManagedModuleWasLoaded = FModuleManager::Get().IsModuleLoaded(DIALOGUE_SYSTEM_PLUGIN_NAME);
			if (bManagedModuleWasLoaded) { FModuleManager::Get().UnloadModule(DIALOGUE_SYSTEM_PLUGIN_NAME); }
			Module = MakeUnique<FTestZevAvorevModule>();
			Module->StartupModule();
		}

		void TearDown() override
		{
			// The module is shut down before the cleanup below, because its handler would
			// otherwise react to the AssetDeleted calls. The null check covers a test that has
			// already destroyed the module itself.
			if (Module) { Module->ShutdownModule(); }
			Module.Reset();
			// A rename lists the dialogue in the asset registry; other suites count what it lists.
			for (UDlgDialogue* Dialogue : Dialogues)
			{
				FAssetRegistryModule::AssetDeleted(Dialogue);
				// RF_Standalone keeps an otherwise unreferenced asset alive, so it is cleared
				// before the dialogue is given up for collection.
				Dialogue->ClearFlags(RF_Standalone);
				Dialogue->MarkPendingKill();
			}
			for (UWorld* World : Worlds) { World->DestroyWorld(false); }
			FDlgMemory::GetInstance().Empty();
			UZevAvorevSettings* Settings = GetMutableDefault<UZevAvorevSettings>();
			Settings->bClearDialogueHistoryAutomatically = bPreviousClear;
			Settings->bRegisterDialogueConsoleCommandsAutomatically = bPreviousRegister;
			// The managed module comes back only after the test's own instance is gone and the
			// settings are restored, so the two never answer the same event and it starts with the
			// earlier values.
			if (bManagedModuleWasLoaded) { FModuleManager::Get().LoadModule(DIALOGUE_SYSTEM_PLUGIN_NAME); }
			FDialogueTextFilesTest::TearDown();
		}

		UWorld* NewWorld()
		{
			// The world is created without informing the engine. It is kept in Worlds, so TearDown
			// destroys it even when a test fails halfway.
			return Worlds.Add_GetRef(UWorld::CreateWorld(EWorldType::Game, false));
		}

		// A dialogue asset at that package ("/Game/Dialogues/Intro"), named as its package's last part.
		UDlgDialogue* NewDialogueAt(const TCHAR* PackageName)
		{
			UPackage* Package = CreatePackage(PackageName);
			// Package "/Game/Dialogues/Intro" gives an object named "Intro", so its object path is
			// "/Game/Dialogues/Intro.Intro", the same shape as the old paths passed to the rename
			// tests.
			return Dialogues.Add_GetRef(NewObject<UDlgDialogue>(Package, UDlgDialogue::StaticClass(), FName(*FPaths::GetBaseFilename(PackageName)), RF_Public | RF_Standalone));
		}

		static bool IsRemembered() { return FDlgMemory::GetInstance().IsNodeVisited(DialogueGUID, 3, NodeGUID); }

		TUniquePtr<FTestZevAvorevModule> Module;
		TArray<UWorld*> Worlds;
		TArray<UDlgDialogue*> Dialogues;
		bool bPreviousClear = true;
		bool bPreviousRegister = true;
		bool bManagedModuleWasLoaded = false;
	};
}

TEST_F(ModuleTests, StartupHooksTheMapLoadsButLeavesTheTabForTheDataDisplay)
{
	EXPECT_FALSE(Module->bHasRegisteredTabSpawners);
	EXPECT_EQ(Module->GetDialogueDataDisplaySpawnEntry(), nullptr);
	// No spawner is registered at this point, so the request ends in one reported error.
	Module->DisplayDialogueDataWindow();
	EXPECT_EQ(CountReports(EMessageSeverity::Error, {TEXT("Did not Initialize the tab spawner for the DisplayDialogueDataWindow")}), 1);
}

TEST_F(ModuleTests, StartupStartsTheLoggerBeforeItReportsAndShutdownReportsLast)
{
	// The fixture has already started the module. It is stopped here so that a complete start and
	// stop can be observed under the changed setting.
	Module->ShutdownModule();
	UZevAvorevSettings* Settings = GetMutableDefault<UZevAvorevSettings>();
	const EVXLoggerLogLevel PreviousRedirect = Settings->RedirectMessageLogLevelsHigherThan;
	// Info reaches the message log only once the logger has taken this setting.
	Settings->RedirectMessageLogLevelsHigherThan = EVXLoggerLogLevel::NoLogging;
	// The sink is shared and still holds entries from earlier work, so only those from this
	// position on are examined.
	const int32 Before = FMessageLogSink::Get().GetEntries().Num();
	Module->StartupModule();
	Module->ShutdownModule();
	// The level is restored before the last start, which also leaves a running module for TearDown
	// to shut down.
	Settings->RedirectMessageLogLevelsHigherThan = PreviousRedirect;
	Module->StartupModule();

	TArray<FString> Reports;
	const TArray<FMessageLogEntry>& Entries = FMessageLogSink::Get().GetEntries();
	for (int32 Index = Before; Index < Entries.Num(); Index++)
	{
		// Only Info entries of the plugin's own log count. Exactly two must remain, so nothing
		// else at that severity may be reported between the startup and shutdown messages or
		// around them.
		if (Entries[Index].LogName == FName(TEXT("Dialogue Plugin")) && Entries[Index].Severity == EMessageSeverity::Info) { Reports.Add(Entries[Index].Text); }
	}
	ASSERT_EQ(Reports.Num(), 2);
	EXPECT_EQ(Utf8(Reports[0]), "ZevAvorevModule: StartupModule");
	EXPECT_EQ(Utf8(Reports[1]), "ZevAvorevModule: ShutdownModule");
}

TEST_F(ModuleTests, TheMemoryIsClearedBeforeAMapLoadsWhenTheSettingsSaySoAtThatLoad)
{
	UZevAvorevSettings* Settings = GetMutableDefault<UZevAvorevSettings>();
	// The setting is read at every load, so one module sees both values.
	for (const bool bClear : {false, true, false})
	{
		Settings->bClearDialogueHistoryAutomatically = bClear;
		// The visit is recorded anew in each round, since the round before ended with an empty
		// memory.
		FDlgMemory::GetInstance().SetNodeVisited(DialogueGUID, 3, NodeGUID);
		// A broadcast runs its handlers before it returns, so the memory can be checked right
		// after it.
		FCoreUObjectDelegates::PreLoadMap.Broadcast(TEXT("/Game/Maps/Next"));
		EXPECT_EQ(IsRemembered(), !bClear) << bClear;
		FDlgMemory::GetInstance().Empty();
	}
}

TEST_F(ModuleTests, EachLoadedWorldBecomesTheWorldOfTheCommandsAndANullWorldChangesNothing)
{
	UWorld* First = NewWorld();
	UWorld* Second = NewWorld();
	FCoreUObjectDelegates::PostLoadMapWithWorld.Broadcast(First);
	EXPECT_EQ(Module->LastWorldContextObjectPtr.Get(), First);
	FCoreUObjectDelegates::PostLoadMapWithWorld.Broadcast(Second);
	EXPECT_EQ(Module->LastWorldContextObjectPtr.Get(), Second);
	FCoreUObjectDelegates::PostLoadMapWithWorld.Broadcast(nullptr);
	// A null world must not wipe the pointer: Second stays the world of the commands.
	EXPECT_EQ(Module->LastWorldContextObjectPtr.Get(), Second);

	// With automatic registration off, loading First is ignored and the pointer stays on Second.
	// The fixture restores the flag.
	GetMutableDefault<UZevAvorevSettings>()->bRegisterDialogueConsoleCommandsAutomatically = false;
	FCoreUObjectDelegates::PostLoadMapWithWorld.Broadcast(First);
	EXPECT_EQ(Module->LastWorldContextObjectPtr.Get(), Second);

	// Registering with no valid object leaves none, as unregistering does.
	Module->RegisterConsoleCommands(TWeakObjectPtr<const UObject>());
	EXPECT_FALSE(Module->LastWorldContextObjectPtr.IsValid());
}

TEST_F(ModuleTests, DeletingADialogueAssetDeletesItsTextFilesOfEveryFormat)
{
	UDlgDialogue* Dialogue = NewDialogueAt(TEXT("/Game/Dialogues/Gone"));
	UDlgDialogue* Doomed = NewDialogueAt(TEXT("/Game/Dialogues/Doomed"));
	// SetUp chose JSON as the text format, yet "Gone" also gets a .dlg file: deletion has to cover
	// the other format too, not just the configured one.
	for (const TCHAR* File : {TEXT("Content/Dialogues/Gone.dlg"), TEXT("Content/Dialogues/Gone.dlg.json"), TEXT("Content/Dialogues/Doomed.dlg.json")})
	{
		Write(ProjectPath(File), TEXT("{}"));
	}

	// This only announces the deletion to the registry's listeners, which is what makes the module
	// remove the files; the dialogue object itself still exists.
	FAssetRegistryModule::AssetDeleted(Dialogue);
	EXPECT_FALSE(Exists(ProjectPath(TEXT("Content/Dialogues/Gone.dlg"))));
	EXPECT_FALSE(Exists(ProjectPath(TEXT("Content/Dialogues/Gone.dlg.json"))));

	// An object already marked for destruction is left alone.
	Doomed->MarkPendingKill();
	FAssetRegistryModule::AssetDeleted(Doomed);
	EXPECT_TRUE(Exists(ProjectPath(TEXT("Content/Dialogues/Doomed.dlg.json"))));
}

TEST_F(ModuleTests, RenamingADialogueMovesTheTextFilesThatExist)
{
	// One rename, described by the package the dialogue has now, the object path it had before,
	// and the files around it. The dialogue is created at its new place, because the notification
	// is sent after the rename.
	struct FCase
	{
		const TCHAR* Name;
		const TCHAR* NewPackage;
		const TCHAR* OldObjectPath;
		// Files under the project root before the rename, with their text; then what must (not) exist.
		std::initializer_list<std::pair<const TCHAR*, const TCHAR*>> Before;
		// Paths are paired with their text so that a replaced file can be told from a leftover
		// one: Renamed.dlg.json starts as "stale" and must end as "old json".
		std::initializer_list<std::pair<const TCHAR*, const TCHAR*>> After;
		std::initializer_list<const TCHAR*> Missing;
	};
	const FCase Cases[] = {
		{TEXT("both formats, replacing a file at the new place"), TEXT("/Game/Dialogues/Renamed"), TEXT("/Game/Dialogues/Old.Old"),
			{{TEXT("Content/Dialogues/Old.dlg"), TEXT("old text")}, {TEXT("Content/Dialogues/Old.dlg.json"), TEXT("old json")}, {TEXT("Content/Dialogues/Renamed.dlg.json"), TEXT("stale")}},
			{{TEXT("Content/Dialogues/Renamed.dlg"), TEXT("old text")}, {TEXT("Content/Dialogues/Renamed.dlg.json"), TEXT("old json")}},
			{TEXT("Content/Dialogues/Old.dlg"), TEXT("Content/Dialogues/Old.dlg.json")}},
		{TEXT("only the JSON file"), TEXT("/Game/Dialogues/OnlyJson"), TEXT("/Game/Dialogues/Before.Before"),
			{{TEXT("Content/Dialogues/Before.dlg.json"), TEXT("json")}},
			{{TEXT("Content/Dialogues/OnlyJson.dlg.json"), TEXT("json")}},
			{TEXT("Content/Dialogues/Before.dlg.json"), TEXT("Content/Dialogues/OnlyJson.dlg")}},
		{TEXT("into another folder, out of a plug-in"), TEXT("/Game/Elsewhere/Moved"), TEXT("/Quest/Talks/Moved.Moved"),
			{{TEXT("Plugins/Quest/Content/Talks/Moved.dlg.json"), TEXT("quest")}},
			{{TEXT("Content/Elsewhere/Moved.dlg.json"), TEXT("quest")}},
			{TEXT("Plugins/Quest/Content/Talks/Moved.dlg.json")}},
		{TEXT("only the letter case changed"), TEXT("/Game/Dialogues/Cased"), TEXT("/Game/Dialogues/cased.cased"),
			{{TEXT("Content/Dialogues/cased.dlg.json"), TEXT("json")}},
			{{TEXT("Content/Dialogues/cased.dlg.json"), TEXT("json")}},
			{TEXT("Content/Dialogues/Cased.dlg.json")}},
	};
	// The cases run one after another in the same project directory without any cleanup between
	// them, so each uses file names that no other case touches.
	for (const FCase& Case : Cases)
	{
		for (const auto& [File, Text] : Case.Before) { Write(ProjectPath(File), Text); }
		UDlgDialogue* Dialogue = NewDialogueAt(Case.NewPackage);
		// The package root decides the directory: "/Quest/Talks/Moved" lies under
		// Plugins/Quest/Content, while "/Game/Elsewhere/Moved" lies under Content. In the case
		// that changes only letter case, the file is expected to keep its old spelling.
		FAssetRegistryModule::AssetRenamed(Dialogue, Case.OldObjectPath);
		for (const auto& [File, Text] : Case.After) { EXPECT_EQ(Read(ProjectPath(File)), FString(Text)) << Utf8(Case.Name) << ": " << Utf8(File); }
		for (const TCHAR* File : Case.Missing) { EXPECT_FALSE(Exists(ProjectPath(File))) << Utf8(Case.Name) << ": " << Utf8(File); }
	}
}

TEST_F(ModuleTests, ARenameFromOrToAPathThatGivesNoTextFilePathMovesNothing)
{
	Write(ProjectPath(TEXT("Content/Escape.dlg.json")), TEXT("outside"));
	UDlgDialogue* Dialogue = NewDialogueAt(TEXT("/Game/Dialogues/Safe"));
	// The old path contains "..", so it yields no text file path. The handler reports that and
	// stops, leaving the file in place and creating nothing for the new name.
	FAssetRegistryModule::AssetRenamed(Dialogue, TEXT("/Game/../Escape.Escape"));
	EXPECT_EQ(CountReports(EMessageSeverity::Error, {TEXT("OldTextFilePathName is empty. This should never happen")}), 1);
	EXPECT_TRUE(Exists(ProjectPath(TEXT("Content/Escape.dlg.json"))));
	EXPECT_FALSE(Exists(ProjectPath(TEXT("Content/Dialogues/Safe.dlg.json"))));

	// A dialogue right in the content root's package has no text file path: an empty base path would
	// name a file of the working directory.
	Write(ProjectPath(TEXT("Content/Dialogues/Old.dlg.json")), TEXT("old"));
	UDlgDialogue* AtRoot = NewDialogueAt(TEXT("/Game"));
	// This is the premise of the second half: if the path were not empty, the rename below would
	// not reach the check on the new path.
	ASSERT_TRUE(AtRoot->GetTextFilePathName(EDlgDialogueTextFormat::JSON, false).IsEmpty());
	// Here the old path is valid and its file exists, so only the check on the new path keeps the
	// file where it is.
	FAssetRegistryModule::AssetRenamed(AtRoot, TEXT("/Game/Dialogues/Old.Old"));
	EXPECT_EQ(CountReports(EMessageSeverity::Error, {TEXT("HandleDialogueRenamed - "), TEXT("gives no text file path")}), 1);
	EXPECT_EQ(Read(ProjectPath(TEXT("Content/Dialogues/Old.dlg.json"))), FString(TEXT("old")));
}

TEST_F(ModuleTests, AConfiguredExtensionThatReachesIntoAnotherDirectoryIsNotMoved)
{
	UZevAvorevSettings* Settings = GetMutableDefault<UZevAvorevSettings>();
	// The fixture's TearDown puts back only the two flags it saved, so this test saves the
	// extension set itself.
	const TSet<FString> PreviousExtensions = Settings->AdditionalTextFormatFileExtensionsToLookFor;
	// Appended to Content/Dialogues/Old, this extension resolves to Content/Escape.txt. Appended
	// to Content/Deeper/Sub/Renamed, it resolves to Content/Deeper/Escape.txt, the place checked
	// last.
	Settings->AdditionalTextFormatFileExtensionsToLookFor = {TEXT(".x/../../Escape.txt")};
	// The directory makes the old path resolve to Content/Escape.txt.
	Write(ProjectPath(TEXT("Content/Dialogues/Old.x/Kept.txt")), TEXT("kept"));
	Write(ProjectPath(TEXT("Content/Escape.txt")), TEXT("outside"));
	// An ordinary file next to it must still move, which shows that only the offending extension
	// is skipped and not the whole rename.
	Write(ProjectPath(TEXT("Content/Dialogues/Old.dlg.json")), TEXT("json"));

	FAssetRegistryModule::AssetRenamed(NewDialogueAt(TEXT("/Game/Deeper/Sub/Renamed")), TEXT("/Game/Dialogues/Old.Old"));
	Settings->AdditionalTextFormatFileExtensionsToLookFor = PreviousExtensions;
	EXPECT_EQ(Read(ProjectPath(TEXT("Content/Deeper/Sub/Renamed.dlg.json"))), FString(TEXT("json")));
	EXPECT_EQ(Read(ProjectPath(TEXT("Content/Escape.txt"))), FString(TEXT("outside")));
	EXPECT_FALSE(Exists(ProjectPath(TEXT("Content/Deeper/Escape.txt"))));
}

TEST_F(ModuleTests, ShutdownAfterTheAssetRegistryModuleWentStillUnhooksEverything)
{
	UDlgDialogue* Dialogue = NewDialogueAt(TEXT("/Game/Dialogues/Kept"));
	Write(ProjectPath(TEXT("Content/Dialogues/Kept.dlg.json")), TEXT("{}"));
	// The registry goes first, so the module has to shut down while the module it hooked into is
	// no longer loaded.
	ASSERT_TRUE(FModuleManager::Get().UnloadModule(TEXT("AssetRegistry")));
	Module->ShutdownModule();
	// The module is destroyed as well, so any handler left behind would now point at a dead
	// object.
	Module.Reset();
	// The registry is loaded again because the deletion below, and those in TearDown, are sent
	// through it.
	ASSERT_NE(FModuleManager::Get().LoadModule(TEXT("AssetRegistry")), nullptr);

	// Neither the map handlers nor the registry's reach the destroyed module.
	FDlgMemory::GetInstance().SetNodeVisited(DialogueGUID, 3, NodeGUID);
	FCoreUObjectDelegates::PreLoadMap.Broadcast(TEXT("/Game/Maps/Next"));
	FCoreUObjectDelegates::PostLoadMapWithWorld.Broadcast(NewWorld());
	FAssetRegistryModule::AssetDeleted(Dialogue);
	// A clearing handler would have emptied the memory on PreLoadMap, and a deletion handler would
	// have removed the file; both still being there shows that neither ran.
	EXPECT_TRUE(IsRemembered());
	EXPECT_TRUE(Exists(ProjectPath(TEXT("Content/Dialogues/Kept.dlg.json"))));
}
