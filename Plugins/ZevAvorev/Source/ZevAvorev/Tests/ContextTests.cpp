/*
 * Drives a dialogue context through small dialogues built in memory and checks which nodes it
 * enters, what it records, and how it looks up nodes and participants. A test takes a dialogue
 * from MakeDialogue, wraps it with NewContext and calls the context directly, without the usual
 * start of a dialogue. Visits are recorded in two places, the context's own history and the
 * FDlgMemory singleton that outlives it, and several tests compare the two.
 */
#include <gtest/gtest.h>

#include "DlgTestEnvironment.h"
#include "ContextTestTypes.h"
#include "DlgContext.h"
#include "DlgDialogue.h"
#include "DlgMemory.h"
#include "DlgParticipantData.h"
#include "DlgTestBuilder.h"
#include "Logging/DlgLogger.h"
#include "Containers/StringConv.h"
#include "Misc/OutputDeviceCapture.h"
#include "Modules/ModuleManager.h"
#include "UObject/UObjectGlobals.h"


namespace
{
	using FAccess = FDlgContextTestAccess;

	class ContextTests : public ::testing::Test
	{
	protected:
		static void SetUpTestSuite()
		{
			StartDialogueTestEnvironment();
		}

		// The memory is one object for the whole process, so a visit left by an earlier test could
		// make a later global query answer true; emptying it on both sides shields this suite and
		// those that run after it.
		void SetUp() override { FDlgMemory::GetInstance().Empty(); }
		void TearDown() override { FDlgMemory::GetInstance().Empty(); }

		// Nodes 0 and 1 lead to each other; node 2 ends the dialogue.
		UDlgDialogue* MakeDialogue()
		{
			UDlgDialogue* Dialogue = FDlgTestBuilder::NewDialogue(TEXT("Context"));
			FDlgTestBuilder Builder(*Dialogue);
			// The braces hold target indices, not the node's own index. A node's index is its
			// order of adding, so this is node 0 with an edge to 1.
			Builder.AddNode({1});
			Builder.AddNode({0});
			Builder.AddNode()->bEndsDialogue = true;
			return Dialogue;
		}

		// Writes the dialogue straight into the context without starting it, so no node is active
		// until a test calls EnterNode. Passing null gives a context without a dialogue.
		static UDlgContext* NewContext(UDlgDialogue* Dialogue)
		{
			UDlgContext* Context = NewObject<UDlgContext>(GetTransientPackage());
			FAccess::DialogueOf(*Context) = Dialogue;
			return Context;
		}

		static UDlgContextTestParticipant* NewParticipant(const TCHAR* Name)
		{
			UDlgContextTestParticipant* Participant = NewObject<UDlgContextTestParticipant>(GetTransientPackage());
			Participant->ParticipantName = Name;
			return Participant;
		}
	};
}

TEST_F(ContextTests, EnterNodeRefusesBadSlotsAndChangesNothing)
{
	UDlgDialogue* Dialogue = MakeDialogue();
	FDlgTestBuilder Builder(*Dialogue);
	Builder.AddNullNode();                        // 3
	UDlgTestNode* Dying = Builder.AddNode();      // 4
	Dying->MarkPendingKill();

	UDlgContext* Context = NewContext(Dialogue);
	// A successful entry comes first so that the history and the memory hold something a refused
	// entry could damage; FindChecked below also needs the dialogue's memory entry to exist.
	ASSERT_TRUE(Context->EnterNode(0, {}));
	const FDlgHistory HistoryBefore = Context->GetHistoryOfThisContext();
	const TMap<FGuid, FDlgHistory> MemoryBefore = FDlgMemory::GetInstance().GetHistoryMap();

	// Slots 0 to 2 come from MakeDialogue, 3 is null and 4 holds the node being destroyed, so 5 is
	// the first index past the end.
	for (const int32 BadIndex : {-1, 5, 3, 4})
	{
		FScopedLogCapture Capture(true);
		EXPECT_FALSE(Context->EnterNode(BadIndex, {})) << BadIndex;

		const FString Expected = FString::Printf(TEXT("EnterNode - FAILED because of INVALID NodeIndex = %d.\nContext:\n\t%s"),
			BadIndex, *Context->GetContextString());
		EXPECT_TRUE(Capture.Contains(ELogVerbosity::Error, *Expected)) << BadIndex << "\n" << TCHAR_TO_UTF8(*Capture.ToString());
		EXPECT_EQ(Context->GetActiveNodeIndex(), 0);
		EXPECT_EQ(Context->GetHistoryOfThisContext(), HistoryBefore);
		EXPECT_EQ(FDlgMemory::GetInstance().GetHistoryMap().Num(), MemoryBefore.Num());
		EXPECT_EQ(FDlgMemory::GetInstance().GetHistoryMap().FindChecked(Dialogue->GetGUID()), MemoryBefore.FindChecked(Dialogue->GetGUID()));
	}

	// The enter test refuses only missing nodes, silently; a node being destroyed is still asked.
	FScopedLogCapture Capture(true);
	EXPECT_FALSE(Context->IsNodeEnterable(-1, {}));
	EXPECT_FALSE(Context->IsNodeEnterable(5, {}));
	EXPECT_FALSE(Context->IsNodeEnterable(3, {}));
	EXPECT_TRUE(Context->IsNodeEnterable(4, {}));
	EXPECT_EQ(Capture.CountLines(ELogVerbosity::Error), 0);

	// Without a dialogue there is nothing to enter.
	UDlgContext* Empty = NewContext(nullptr);
	EXPECT_FALSE(Empty->EnterNode(0, {}));
	EXPECT_FALSE(Empty->IsNodeEnterable(0, {}));
}

// A false result here does not mean that nothing happened, as it does for a bad slot: the node is
// active and recorded both locally and globally, so callers cannot read the result as "state
// unchanged".
TEST_F(ContextTests, EnteringAnEndNodeFailsYetMakesItActiveAndVisited)
{
	UDlgDialogue* Dialogue = MakeDialogue();
	UDlgContext* Context = NewContext(Dialogue);
	const FGuid EndGUID = Dialogue->GetNodeGUIDForIndex(2);

	EXPECT_FALSE(Context->EnterNode(2, {}));
	EXPECT_EQ(Context->GetActiveNodeIndex(), 2);
	EXPECT_TRUE(Context->IsNodeVisited(2, EndGUID, true));
	EXPECT_TRUE(Context->IsNodeVisited(2, EndGUID, false));
	EXPECT_TRUE(Context->GetVisitedNodeIndices().Contains(2));
	EXPECT_TRUE(Context->GetVisitedNodeGUIDs().Contains(EndGUID));
}

TEST_F(ContextTests, ContextStringAndErrorMessage)
{
	UDlgContext* Fresh = NewObject<UDlgContext>(GetTransientPackage());
	EXPECT_EQ(Fresh->GetContextString(), TEXT("Dialogue = `INVALID`, ActiveNodeIndex = -1, Participants Names = ``"));
	EXPECT_EQ(Fresh->GetErrorMessageWithContext(TEXT("Op - went wrong")),
		TEXT("Op - went wrong.\nContext:\n\tDialogue = `INVALID`, ActiveNodeIndex = -1, Participants Names = ``"));

	UDlgDialogue* Dialogue = MakeDialogue();
	UDlgContext* Context = NewContext(Dialogue);
	TMap<FName, UObject*> Participants;
	// Shop is added before Hero, so the expected text shows the names in map order, not sorted.
	Participants.Add(TEXT("Shop"), NewParticipant(TEXT("Shop")));
	Participants.Add(TEXT("Hero"), NewParticipant(TEXT("Hero")));
	Context->SetParticipants(Participants);
	ASSERT_TRUE(Context->EnterNode(1, {}));

	EXPECT_EQ(Context->GetContextString(), FString::Printf(TEXT("Dialogue = `%s`, ActiveNodeIndex = 1, Participants Names = `Shop, Hero`"),
		*Dialogue->GetPathName()));
}

TEST_F(ContextTests, VisitsLocalAgainstGlobal)
{
	UDlgDialogue* Dialogue = MakeDialogue();
	const FGuid Node0 = Dialogue->GetNodeGUIDForIndex(0);

	// A global query never adds an entry; the saved-data look-up always does.
	UDlgContext* First = NewContext(Dialogue);
	EXPECT_FALSE(First->IsNodeVisited(0, Node0, false));
	EXPECT_EQ(FDlgMemory::GetInstance().GetHistoryMap().Num(), 0);
	// GetNodeSavedData returns a reference into the global memory: the GUID added through it is
	// read back from FDlgMemory below, while this context's own history stays without node data.
	First->GetNodeSavedData(Node0).GUIDList.Add(Node0);
	ASSERT_NE(FDlgMemory::GetInstance().GetHistoryMap().Find(Dialogue->GetGUID()), nullptr);
	EXPECT_EQ(FDlgMemory::GetInstance().FindOrAddEntry(Dialogue->GetGUID()).GetNodeData(Node0).GUIDList.Num(), 1);
	EXPECT_TRUE(First->GetHistoryOfThisContext().NodeData.IsEmpty());

	ASSERT_TRUE(First->EnterNode(0, {}));
	EXPECT_TRUE(First->IsNodeVisited(0, Node0, true));
	EXPECT_TRUE(First->IsNodeVisited(0, Node0, false));

	// A later context of the same dialogue sees the earlier visit only in the global memory.
	UDlgContext* Second = NewContext(Dialogue);
	EXPECT_FALSE(Second->IsNodeVisited(0, Node0, true));
	EXPECT_TRUE(Second->IsNodeVisited(0, Node0, false));

	// A history handed in (as when resuming) counts as local.
	FAccess::HistoryOf(*Second).Add(1, Dialogue->GetNodeGUIDForIndex(1));
	EXPECT_TRUE(Second->IsNodeVisited(1, Dialogue->GetNodeGUIDForIndex(1), true));
	// The entry was put only into this context's history, and no context entered node 1, so the
	// global memory does not know it.
	EXPECT_FALSE(Second->IsNodeVisited(1, Dialogue->GetNodeGUIDForIndex(1), false));

	// Another dialogue's memory is apart.
	UDlgContext* Other = NewContext(MakeDialogue());
	EXPECT_FALSE(Other->IsNodeVisited(0, FGuid(), false));
}

TEST_F(ContextTests, NodeLookups)
{
	UDlgDialogue* Dialogue = MakeDialogue();
	FDlgTestBuilder Builder(*Dialogue);
	Builder.AddNullNode(); // 3
	const FGuid Beyond = FGuid::NewGuid();
	// Maps a GUID to 7 while the dialogue has only slots 0 to 3. A caller that takes the mapped
	// index must therefore test it before using it on the node array.
	FDlgDialogueTestAccess::NodesGUIDToIndexMapOf(*Dialogue).Add(Beyond, 7);
	const FGuid Node1 = Dialogue->GetNodeGUIDForIndex(1);
	UDlgContext* Context = NewContext(Dialogue);

	// The index is handed out as mapped; the validity test and the node look-up check it.
	EXPECT_EQ(Context->GetNodeIndexForGUID(Beyond), 7);
	EXPECT_FALSE(Context->IsValidNodeGUID(Beyond));
	EXPECT_EQ(Context->GetNodeFromGUID(Beyond), nullptr);
	EXPECT_EQ(Context->GetMutableNodeFromGUID(Beyond), nullptr);

	EXPECT_EQ(Context->GetNodeIndexForGUID(Node1), 1);
	EXPECT_TRUE(Context->IsValidNodeGUID(Node1));
	EXPECT_EQ(Context->GetNodeFromGUID(Node1), Dialogue->GetNodes()[1]);
	EXPECT_EQ(Context->GetNodeIndexForGUID(FGuid::NewGuid()), INDEX_NONE);

	EXPECT_EQ(Context->GetMutableNodeFromIndex(1), Dialogue->GetNodes()[1]);
	EXPECT_EQ(Context->GetMutableNodeFromIndex(4), nullptr);
	// Only the range is tested: slot 3 counts as valid though it holds null, so a valid index
	// still needs a null check on the node it gives.
	EXPECT_TRUE(Context->IsValidNodeIndex(3));
	EXPECT_FALSE(Context->IsValidNodeIndex(4));
	EXPECT_FALSE(Context->IsValidNodeIndex(-1));
	EXPECT_EQ(Context->GetNodeGUIDForIndex(1), Node1);
	// A null slot and an index out of range both answer the zero GUID, so the GUID cannot tell the
	// two apart.
	EXPECT_EQ(Context->GetNodeGUIDForIndex(3), FGuid());
	EXPECT_EQ(Context->GetNodeGUIDForIndex(9), FGuid());

	UDlgContext* Empty = NewContext(nullptr);
	EXPECT_EQ(Empty->GetNodeIndexForGUID(Node1), INDEX_NONE);
	EXPECT_EQ(Empty->GetNodeGUIDForIndex(0), FGuid());
	EXPECT_EQ(Empty->GetMutableNodeFromIndex(0), nullptr);
	EXPECT_EQ(Empty->GetNodeFromGUID(Node1), nullptr);
	EXPECT_FALSE(Empty->IsValidNodeIndex(0));
	EXPECT_FALSE(Empty->IsValidNodeGUID(Node1));
}

TEST_F(ContextTests, ParticipantLookupsAndSerializedParticipants)
{
	UDlgContext* Context = NewContext(MakeDialogue());
	UDlgContextTestParticipant* Hero = NewParticipant(TEXT("Hero"));
	UDlgContextTestParticipant* Dying = NewParticipant(TEXT("Dying"));
	Dying->MarkPendingKill();

	TMap<FName, UObject*> Participants;
	Participants.Add(TEXT("Hero"), Hero);
	Participants.Add(TEXT("Nobody"), nullptr);
	Participants.Add(TEXT("Dying"), Dying);
	Context->SetParticipants(Participants);

	EXPECT_EQ(Context->GetMutableParticipant(TEXT("Hero")), Hero);
	EXPECT_EQ(Context->GetMutableParticipant(TEXT("Dying")), nullptr);
	EXPECT_EQ(Context->GetMutableParticipant(TEXT("Nobody")), nullptr);
	EXPECT_EQ(Context->GetMutableParticipant(TEXT("Absent")), nullptr);

	FDlgParticipantName Name;
	Name.ParticipantName = TEXT("Dying");
	// This look-up hands out the participant being destroyed, which GetMutableParticipant above
	// withholds, so its caller has to test the object.
	EXPECT_EQ(Context->GetParticipantFromName(Name), Dying);
	Name.ParticipantName = TEXT("Absent");
	EXPECT_EQ(Context->GetParticipantFromName(Name), nullptr);

	// The array follows the map's order and keeps a place for the null and the dying participant:
	// three names give three elements, not one.
	const TArray<UObject*> Expected{Hero, nullptr, Dying};
	EXPECT_EQ(FAccess::SerializedParticipantsOf(*Context), Expected);
	EXPECT_EQ(Context->GetParticipantsMap().Num(), 3);
}

TEST_F(ContextTests, StaticInvalidRecords)
{
	EXPECT_EQ(FDlgEdge::GetInvalidEdge().TargetIndex, INDEX_NONE);
	// Compares addresses, not values: repeated calls must return the same object, since callers
	// hold a reference to it.
	EXPECT_EQ(&FDlgEdge::GetInvalidEdge(), &FDlgEdge::GetInvalidEdge());
	EXPECT_FALSE(FDlgEdgeData::GetInvalidEdge().IsSatisfied());
	EXPECT_EQ(FDlgEdgeData::GetInvalidEdge().GetEdge(), FDlgEdge::GetInvalidEdge());
	EXPECT_EQ(FDlgEdgeData().GetEdge().TargetIndex, INDEX_NONE);
}
