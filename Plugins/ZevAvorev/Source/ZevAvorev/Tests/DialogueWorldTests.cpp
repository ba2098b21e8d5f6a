/*
 * Checks which world UDlgManager::GetDialogueWorld picks: that of the persistent context object if
 * it gives one, else one from the engine's world contexts, else null with an error in the log. The
 * first test runs a table of context lists, the second changes the persistent object while a
 * play-in-editor world stands by as the fallback, and the third leaves no source at all. The
 * persistent object is static state of UDlgManager, so it lasts from one call to the next until it
 * is replaced, cleared or destroyed.
 */
#include <gtest/gtest.h>

#include "Containers/StringConv.h"
#include "DlgManager.h"
#include "GameFramework/Actor.h"
#include "HelperTestTypes.h"
#include "Misc/OutputDeviceCapture.h"

namespace
{
	// Compared with captured log text, so it has to change together with the message that
	// GetDialogueWorld logs.
	const TCHAR* const NoWorldMessage = TEXT("GetDialogueWorld - Could NOT find any valid world. Call SetDialoguePersistentWorldContextObject in the Being Play of your GameMode");

	class DialogueWorldTests : public FHelperEngineTest
	{
	};
}

TEST_F(DialogueWorldTests, PlayInEditorWorldsComeBeforeGameWorldsInContextOrder)
{
	struct FContext { EWorldType::Type Type; ENetMode NetMode; int32 PIEInstance; };
	// Expected is an index into Contexts, or INDEX_NONE when no world may be found. In the listen
	// server case it is 3: the client of instance 3 stands earlier, at index 2, but is passed
	// over.
	struct FCase { const char* Name; TArray<FContext> Contexts; int32 Expected; };
	const FCase Cases[] = {
		{"packaged game", {{EWorldType::Game, NM_Standalone, INDEX_NONE}}, 0},
		{"editor world is no game world", {{EWorldType::Editor, NM_Standalone, INDEX_NONE}, {EWorldType::Game, NM_Standalone, INDEX_NONE}}, 1},
		{"standalone play in editor before a game world", {{EWorldType::Game, NM_Standalone, INDEX_NONE}, {EWorldType::PIE, NM_Standalone, 0}}, 1},
		{"listen server and clients: the client of instance 2",
			{{EWorldType::Editor, NM_Standalone, INDEX_NONE}, {EWorldType::PIE, NM_ListenServer, 1}, {EWorldType::PIE, NM_Client, 3}, {EWorldType::PIE, NM_Client, 2}}, 3},
		{"first standalone play-in-editor world", {{EWorldType::PIE, NM_Standalone, 0}, {EWorldType::PIE, NM_Standalone, 1}}, 0},
		// No play-in-editor world qualifies: the first game world, which a play-in-editor world also is.
		{"no qualifying client", {{EWorldType::PIE, NM_Client, 3}, {EWorldType::Game, NM_Standalone, INDEX_NONE}}, 0},
		{"only an editor world", {{EWorldType::Editor, NM_Standalone, INDEX_NONE}}, INDEX_NONE},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		TArray<UWorld*> Made;
		for (const FContext& Context : Case.Contexts) { Made.Add(AddWorldContext(Context.Type, Context.NetMode, Context.PIEInstance)); }
		FScopedLogCapture Capture(true);
		UWorld* Found = UDlgManager::GetDialogueWorld();
		// Made has the order of Contexts, so Expected indexes both. INDEX_NONE is tested first
		// because it is no valid array index.
		EXPECT_EQ(Found, Case.Expected == INDEX_NONE ? nullptr : Made[Case.Expected]);
		EXPECT_EQ(Capture.Contains(NoWorldMessage), Case.Expected == INDEX_NONE);
		for (UWorld* World : Made) { World->DestroyWorld(true); }
		// The worlds of this case are destroyed by now, so the fixture must not keep pointers to
		// them when the next case adds its own.
		Worlds.Empty();
	}
}

TEST_F(DialogueWorldTests, PersistentObjectWinsUntilClearedOrDestroyed)
{
	UWorld* PlayInEditor = AddWorldContext(EWorldType::PIE, NM_Standalone, 0);
	UWorld* Persistent = AddLooseWorld();
	AActor* Holder = Persistent->SpawnActor<AActor>();
	// Fatal on purpose, since the lines below dereference Holder.
	ASSERT_NE(Holder, nullptr);

	UDlgManager::SetDialoguePersistentWorldContextObject(Holder);
	EXPECT_EQ(UDlgManager::GetDialogueWorld(), Persistent);
	UDlgManager::ClearDialoguePersistentWorldContextObject();
	EXPECT_FALSE(UDlgManager::UserWorldContextObjectPtr.IsValid());
	EXPECT_EQ(UDlgManager::GetDialogueWorld(), PlayInEditor);

	// Setting null empties the pointer too.
	UDlgManager::SetDialoguePersistentWorldContextObject(Holder);
	UDlgManager::SetDialoguePersistentWorldContextObject(nullptr);
	EXPECT_EQ(UDlgManager::GetDialogueWorld(), PlayInEditor);

	// The pointer is weak: destroying its object makes it count no more, without a clear.
	UDlgManager::SetDialoguePersistentWorldContextObject(Holder);
	Holder->Destroy();
	// Holder must not be used from here on.
	CollectGarbage();
	EXPECT_EQ(UDlgManager::GetDialogueWorld(), PlayInEditor);

	// An object without a world does not end the search.
	UDlgManager::SetDialoguePersistentWorldContextObject(NewObject<UHelperTestParticipant>(GetTransientPackage()));
	EXPECT_EQ(UDlgManager::GetDialogueWorld(), PlayInEditor);
}

TEST_F(DialogueWorldTests, NoWorldIsReportedAndNull)
{
	const UObject* Loose = NewObject<UHelperTestParticipant>(GetTransientPackage());
	UDlgManager::SetDialoguePersistentWorldContextObject(Loose);
	{
		FScopedLogCapture Capture(true);
		EXPECT_EQ(UDlgManager::GetDialogueWorld(), nullptr);
		EXPECT_TRUE(Capture.Contains(ELogVerbosity::Error, NoWorldMessage)) << StringConv::FStringToUTF8(Capture.ToString());
	}

	// Without an engine object only the persistent object can give a world.
	UObject* Engine = GEngine;
	// The checks up to the restore at the end are all non-fatal EXPECTs, so a failing one still
	// lets GEngine be put back for later tests.
	GEngine = nullptr;
	UWorld* Persistent = AddLooseWorld();
	UDlgManager::SetDialoguePersistentWorldContextObject(Persistent);
	EXPECT_EQ(UDlgManager::GetDialogueWorld(), Persistent);
	UDlgManager::ClearDialoguePersistentWorldContextObject();
	{
		// A new capture, so that the message logged in the first block cannot satisfy this check.
		FScopedLogCapture Capture(true);
		EXPECT_EQ(UDlgManager::GetDialogueWorld(), nullptr);
		EXPECT_TRUE(Capture.Contains(NoWorldMessage));
	}
	GEngine = static_cast<UEngine*>(Engine);
}
