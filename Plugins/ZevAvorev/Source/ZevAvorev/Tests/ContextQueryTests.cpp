/*
 * Exercises the read-only side of UDlgContext: what its queries return and which errors they log
 * for the dialogue, the active node, the options, the visited nodes and the participants. The
 * fixture builds a small five-slot graph and puts a context directly on node 0, so the tests
 * control every input without starting a dialogue. Tables of lambdas run many queries through the
 * same checks, with a log capture that ties each error to its query. The dialogue memory is a
 * shared singleton and is emptied around each test, since visits recorded there would change later
 * answers. The last two tests look at reflection data instead: replicated properties and script
 * function flags.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ContextTestTypes.h"
#include "DlgContext.h"
#include "DlgDialogue.h"
#include "DlgMemory.h"
#include "DlgTestEnvironment.h"
#include "Containers/StringConv.h"
#include "Misc/OutputDeviceCapture.h"
#include "Nodes/DlgNode_End.h"
#include "Sound/SoundWave.h"
#include "Templates/UniquePtr.h"
#include "UObject/CoreNet.h"
#include "UObject/PropertyTypes.h"
#include "UObject/UObjectGlobals.h"

namespace
{
	using FParticipants = FDlgContextTestParticipants;
	using FAccess = FDlgContextTestAccess;

	// Builds an edge with its raw text written through test access. The constructed text is left
	// alone, so text lookups on such an edge give the raw text unless a test sets arguments and
	// constructed text itself.
	FDlgEdge EdgeTo(int32 TargetIndex, const TCHAR* Text, FName SpeakerState = NAME_None)
	{
		FDlgEdge Edge(TargetIndex);
		FDlgEdgeTestAccess::TextOf(Edge) = FText::FromString(Text);
		Edge.SpeakerState = SpeakerState;
		return Edge;
	}

	class ContextQueryTests : public ::testing::Test
	{
	protected:
		// Runs once for the whole suite, before the first test, because every test creates engine
		// objects.
		static void SetUpTestSuite() { StartDialogueTestEnvironment(); }

		// The memory outlives a test, so it is emptied on both sides: before, against visits left
		// by other suites, and after, so that none leak out of this one.
		void SetUp() override { FDlgMemory::GetInstance().Empty(); }
		void TearDown() override { FDlgMemory::GetInstance().Empty(); }

		// 0 is the node the queries read (owned by Hero), 1 an end node, 2 of a class derived from it,
		// 3 a plain node, 4 a null slot.
		void BuildDialogue()
		{
			// Node indices come from the order of these calls, and the tests use them as plain
			// numbers. Inserting a node anywhere but at the end would shift the targets 1 to 4
			// used below.
			Graph = MakeUnique<FDlgContextTestGraph>(TEXT("Queries"));
			Active = Graph->Add<UDlgContextTestQueryNode>(TEXT("Hero"));
			Graph->Add<UDlgNode_End>(TEXT("Hero"));
			Graph->Add<UDlgContextTestDerivedEndNode>(TEXT("Hero"));
			Graph->Add(TEXT("Hero"));
			// Goes in last so that the null slot is index 4, which leaves 5 as the first index
			// beyond the list.
			FDlgTestBuilder(*Graph->Dialogue).AddNullNode();
			Hero = FParticipants::Native(TEXT("Hero"));
		}

		// A context on node 0 that offers Offered and lists All, as the node's option gathering leaves them.
		UDlgContext* ContextOffering(const TArray<FDlgEdge>& Offered, const TArray<FDlgEdgeData>& All)
		{
			// Needs BuildDialogue first, as it reads Graph and Hero. The state is assigned piece
			// by piece instead of being reached by entering a node, so the new context has no
			// visits in its history and no options beyond those passed in.
			UDlgContext* Context = NewObject<UDlgContext>(GetTransientPackage());
			FAccess::DialogueOf(*Context) = Graph->Dialogue;
			TMap<FName, UObject*> Participants;
			Participants.Add(TEXT("Hero"), Hero);
			Context->SetParticipants(Participants);
			FAccess::ActiveNodeIndexOf(*Context) = 0;
			Context->GetMutableOptionsArray() = Offered;
			Context->GetMutableAllOptionsArray() = All;
			return Context;
		}

		// The appended context text describes the state at the moment of this call. Build the
		// expected message while the context still has the dialogue, active index and participants
		// it had when the query ran, or the two strings will differ.
		static FString WithContext(const UDlgContext& Context, const FString& Message)
		{
			return Context.GetErrorMessageWithContext(Message);
		}

		// These three are set by BuildDialogue alone. Tests that use a bare context leave them
		// null and must not call ContextOffering.
		TUniquePtr<FDlgContextTestGraph> Graph;
		UDlgContextTestQueryNode* Active = nullptr;
		UDlgContextTestParticipant* Hero = nullptr;
	};

	// One row of a query table. AnswersEmpty returns true when the query gave its empty answer,
	// and Message is either the literal text or, in the bad index test, a format with one %d for
	// the index.
	struct FQueryCase
	{
		const char* Name;
		// A std::function and not a plain function pointer, because some rows capture local values
		// by reference. Those locals have to outlive the table.
		std::function<bool(UDlgContext&)> AnswersEmpty;
		// The message reported with the context appended, or null when the query stays silent.
		const TCHAR* Message;
	};
}

TEST_F(ContextQueryTests, NeverStartedContextAnswersEmptyValues)
{
	// A fresh, valid GUID: the lookups below fail because there is nothing to find, not because
	// the argument itself is empty.
	const FGuid SomeGUID = FGuid::NewGuid();
	FDlgParticipantName SomeName;
	SomeName.ParticipantName = TEXT("Hero");
	// Rows with a message make exactly one reporting call, since the loop expects a count of one.
	// Adding a second such call to a lambda would break the row. Silent rows may combine several
	// queries, as the one for GetOptionsNum does.
	const FQueryCase Cases[] = {
		{"GetDialogue", [](UDlgContext& C) { return C.GetDialogue() == nullptr; }, nullptr},
		{"GetDialogueGUID", [](UDlgContext& C) { return !C.GetDialogueGUID().IsValid(); }, nullptr},
		{"GetDialogueName", [](UDlgContext& C) { return C.GetDialogueName() == NAME_None; }, nullptr},
		{"GetDialoguePathName", [](UDlgContext& C) { return C.GetDialoguePathName().IsEmpty(); }, nullptr},
		{"GetParticipants", [](UDlgContext& C) { return C.GetParticipants().IsEmpty() && C.GetParticipantsMap().IsEmpty(); }, nullptr},
		{"GetMutableParticipant", [](UDlgContext& C) { return C.GetMutableParticipant(TEXT("Hero")) == nullptr; }, nullptr},
		{"GetParticipantFromName", [&](UDlgContext& C) { return C.GetParticipantFromName(SomeName) == nullptr; }, nullptr},
		{"GetActiveNodeIndex", [](UDlgContext& C) { return C.GetActiveNodeIndex() == INDEX_NONE; }, nullptr},
		{"GetActiveNodeGUID", [](UDlgContext& C) { return !C.GetActiveNodeGUID().IsValid(); }, nullptr},
		{"GetMutableActiveNode", [](UDlgContext& C) { return C.GetMutableActiveNode() == nullptr; }, nullptr},
		{"GetMutableActiveNodeAsSpeechSequence", [](UDlgContext& C) { return C.GetMutableActiveNodeAsSpeechSequence() == nullptr; }, nullptr},
		{"GetActiveNodeText", [](UDlgContext& C) { return C.GetActiveNodeText().IsEmpty(); }, TEXT("GetActiveNodeText - INVALID Active Node")},
		{"GetActiveNodeSpeakerState", [](UDlgContext& C) { return C.GetActiveNodeSpeakerState() == NAME_None; }, TEXT("GetActiveNodeSpeakerState - INVALID Active Node")},
		{"GetActiveNodeVoiceSoundWave", [](UDlgContext& C) { return C.GetActiveNodeVoiceSoundWave() == nullptr; }, TEXT("GetActiveNodeVoiceSoundWave - INVALID Active Node")},
		{"GetActiveNodeVoiceSoundBase", [](UDlgContext& C) { return C.GetActiveNodeVoiceSoundBase() == nullptr; }, TEXT("GetActiveNodeVoiceSoundBase - INVALID Active Node")},
		{"GetActiveNodeVoiceDialogueWave", [](UDlgContext& C) { return C.GetActiveNodeVoiceDialogueWave() == nullptr; }, TEXT("GetActiveNodeVoiceDialogueWave - INVALID Active Node")},
		{"GetActiveNodeGenericData", [](UDlgContext& C) { return C.GetActiveNodeGenericData() == nullptr; }, TEXT("GetActiveNodeGenericData - INVALID Active Node")},
		{"GetActiveNodeData", [](UDlgContext& C) { return C.GetActiveNodeData() == nullptr; }, TEXT("GetActiveNodeData - INVALID Active Node")},
		{"GetActiveNodeParticipantName", [](UDlgContext& C) { return C.GetActiveNodeParticipantName() == NAME_None; }, TEXT("GetActiveNodeParticipantName - INVALID Active Node")},
		{"GetActiveNodeParticipant", [](UDlgContext& C) { return C.GetActiveNodeParticipant() == nullptr; }, TEXT("GetActiveNodeParticipant - INVALID Active Node")},
		{"GetActiveNodeParticipantIcon", [](UDlgContext& C) { return C.GetActiveNodeParticipantIcon() == nullptr; }, TEXT("GetActiveNodeParticipantIcon - INVALID Active Node")},
		{"GetActiveNodeParticipantDisplayName", [](UDlgContext& C) { return C.GetActiveNodeParticipantDisplayName().IsEmpty(); },
			TEXT("GetActiveNodeParticipantDisplayName - INVALID Active Node")},
		{"GetOptionsNum", [](UDlgContext& C) { return C.GetOptionsNum() == 0 && C.GetOptionsArray().IsEmpty() && !C.IsValidOptionIndex(0); }, nullptr},
		{"GetAllOptionsNum", [](UDlgContext& C) { return C.GetAllOptionsNum() == 0 && C.GetAllOptionsArray().IsEmpty() && !C.IsValidAllOptionIndex(0); }, nullptr},
		{"GetOption", [](UDlgContext& C) { return &C.GetOption(0) == &FDlgEdge::GetInvalidEdge(); }, TEXT("GetOption - INVALID given OptionIndex = 0")},
		{"IsOptionConnectedToVisitedNode", [](UDlgContext& C) { return !C.IsOptionConnectedToVisitedNode(0, true, true); },
			TEXT("IsOptionConnectedToVisitedNode - INVALID Index = 0 for AvailableChildren")},
		{"IsOptionConnectedToEndNode", [](UDlgContext& C) { return !C.IsOptionConnectedToEndNode(0, false); },
			TEXT("IsOptionConnectedToEndNode - INVALID Index = 0 for AllChildren")},
		{"GetMutableNodeFromIndex", [](UDlgContext& C) { return C.GetMutableNodeFromIndex(0) == nullptr; }, nullptr},
		{"GetMutableNodeFromGUID", [&](UDlgContext& C) { return C.GetMutableNodeFromGUID(SomeGUID) == nullptr; }, nullptr},
		{"IsValidNodeIndex", [](UDlgContext& C) { return !C.IsValidNodeIndex(0); }, nullptr},
		{"IsValidNodeGUID", [&](UDlgContext& C) { return !C.IsValidNodeGUID(SomeGUID); }, nullptr},
		{"GetNodeIndexForGUID", [&](UDlgContext& C) { return C.GetNodeIndexForGUID(SomeGUID) == INDEX_NONE; }, nullptr},
		{"GetNodeGUIDForIndex", [](UDlgContext& C) { return !C.GetNodeGUIDForIndex(0).IsValid(); }, nullptr},
		{"IsNodeVisited", [&](UDlgContext& C) { return !C.IsNodeVisited(0, SomeGUID, true) && !C.IsNodeVisited(0, SomeGUID, false); }, nullptr},
		{"WasNodeVisitedInThisContext", [&](UDlgContext& C) { return !C.WasNodeIndexVisitedInThisContext(0) && !C.WasNodeGUIDVisitedInThisContext(SomeGUID); }, nullptr},
		{"GetVisitedNodes", [](UDlgContext& C) { return C.GetVisitedNodeIndices().IsEmpty() && C.GetVisitedNodeGUIDs().IsEmpty(); }, nullptr},
		{"HasDialogueEnded", [](UDlgContext& C) { return !C.HasDialogueEnded(); }, nullptr},
	};

	// One context serves every row, so the rows also show that no query leaves behind state that
	// changes the answer of a later one.
	UDlgContext* Context = NewObject<UDlgContext>(GetTransientPackage());
	for (const FQueryCase& Case : Cases)
	{
		// Created anew for each row, so the count and the search cover this query's output only.
		FScopedLogCapture Capture(true);
		EXPECT_TRUE(Case.AnswersEmpty(*Context)) << Case.Name;
		// Checked for silent rows too: there the expected count is 0, so a query that starts to
		// log fails here even if its answer is still empty.
		EXPECT_EQ(CountDialogueReports(Capture), Case.Message ? 1 : 0) << Case.Name << "\n" << TCHAR_TO_UTF8(*Capture.ToString());
		if (Case.Message)
		{
			EXPECT_TRUE(Capture.Contains(ELogVerbosity::Error, *WithContext(*Context, Case.Message))) << Case.Name;
		}
	}
	// INDEX_NONE prints as -1, and the missing dialogue and participants still give a well-formed
	// string. The error messages above rely on the same context text.
	EXPECT_EQ(Context->GetContextString(), TEXT("Dialogue = `INVALID`, ActiveNodeIndex = -1, Participants Names = ``"));
	// Asking about visits must not create an entry for a dialogue in the global memory.
	EXPECT_TRUE(FDlgMemory::GetInstance().GetHistoryMap().IsEmpty());
}

TEST_F(ContextQueryTests, WithoutADialogueNothingReachesTheMemory)
{
	UDlgContext* Context = NewObject<UDlgContext>(GetTransientPackage());
	const FGuid NodeGUID = FGuid::NewGuid();

	// The visit stays local; saved data is a scratch record, emptied on every call.
	Context->SetNodeVisited(2, NodeGUID);
	// The last argument picks the source: true asks this context's own history, false asks the
	// global memory, which has no record to consult without a dialogue.
	EXPECT_TRUE(Context->IsNodeVisited(2, NodeGUID, true));
	EXPECT_FALSE(Context->IsNodeVisited(2, NodeGUID, false));
	Context->GetNodeSavedData(NodeGUID).GUIDList.Add(NodeGUID);
	EXPECT_TRUE(Context->GetNodeSavedData(NodeGUID).GUIDList.IsEmpty());
	EXPECT_TRUE(FDlgMemory::GetInstance().GetHistoryMap().IsEmpty());

	// A local visit test of an option goes on without a dialogue, by index; the global one cannot.
	Context->GetMutableOptionsArray().Add(FDlgEdge(2));
	EXPECT_TRUE(Context->IsOptionConnectedToVisitedNode(0, true, true));
	FScopedLogCapture Capture(true);
	EXPECT_FALSE(Context->IsOptionConnectedToVisitedNode(0, false, true));
	EXPECT_TRUE(Capture.Contains(ELogVerbosity::Error, *WithContext(*Context, TEXT("IsOptionConnectedToVisitedNode - This Context does not have a valid Dialogue"))));
	// Unlike the local visit test, this one has to look at the target node itself, so it fails
	// without a dialogue whatever the history says.
	EXPECT_FALSE(Context->IsOptionConnectedToEndNode(0, true));
	EXPECT_TRUE(Capture.Contains(ELogVerbosity::Error, *WithContext(*Context, TEXT("IsOptionConnectedToEndNode - This Context does not have a valid Dialogue"))));
}

TEST_F(ContextQueryTests, OptionLookupsWithABadIndex)
{
	BuildDialogue();
	// Both lists hold two entries, so 0 and 1 are valid, 2 is the first index past the end and -1
	// the first below the start. Testing both edges catches a range check that covers one side
	// only.
	UDlgContext* Context = ContextOffering({EdgeTo(1, TEXT("Bye"), TEXT("Sad")), EdgeTo(3, TEXT("More"))},
		{FDlgEdgeData(true, EdgeTo(1, TEXT("Bye"))), FDlgEdgeData(false, EdgeTo(3, TEXT("More")))});

	// Each lambda must ask with both 2 and -1, because the loop looks for a message for each.
	// Where a query returns a reference, the addresses are compared as well: both bad indices have
	// to yield the same shared invalid record.
	const FQueryCase Cases[] = {
		{"GetOption", [](UDlgContext& C) { return C.GetOption(2).TargetIndex == INDEX_NONE && &C.GetOption(2) == &C.GetOption(-1); },
			TEXT("GetOption - INVALID given OptionIndex = %d")},
		{"GetOptionText", [](UDlgContext& C) { return C.GetOptionText(2).IsEmpty() && C.GetOptionText(-1).IsEmpty(); },
			TEXT("GetOptionText - INVALID given OptionIndex = %d")},
		{"GetOptionSpeakerState", [](UDlgContext& C) { return C.GetOptionSpeakerState(2) == NAME_None && C.GetOptionSpeakerState(-1) == NAME_None; },
			TEXT("GetOptionSpeakerState - INVALID given OptionIndex = %d")},
		{"GetOptionEnterConditions", [](UDlgContext& C) { return C.GetOptionEnterConditions(2).IsEmpty() && &C.GetOptionEnterConditions(2) == &C.GetOptionEnterConditions(-1); },
			TEXT("GetOptionEnterConditions - INVALID given OptionIndex = %d")},
		{"GetOptionFromAll", [](UDlgContext& C) {
			const FDlgEdgeData& Entry = C.GetOptionFromAll(2);
			return !Entry.IsSatisfied() && Entry.GetEdge().TargetIndex == INDEX_NONE && &Entry == &C.GetOptionFromAll(-1);
		}, TEXT("GetOptionFromAll - INVALID given Index = %d")},
		{"GetOptionTextFromAll", [](UDlgContext& C) { return C.GetOptionTextFromAll(2).IsEmpty() && C.GetOptionTextFromAll(-1).IsEmpty(); },
			TEXT("GetOptionTextFromAll - INVALID given Index = %d")},
		{"IsOptionSatisfied", [](UDlgContext& C) { return !C.IsOptionSatisfied(2) && !C.IsOptionSatisfied(-1); },
			TEXT("IsOptionSatisfied - INVALID given Index = %d")},
		{"GetOptionSpeakerStateFromAll", [](UDlgContext& C) { return C.GetOptionSpeakerStateFromAll(2) == NAME_None && C.GetOptionSpeakerStateFromAll(-1) == NAME_None; },
			TEXT("GetOptionSpeakerStateFromAll - INVALID given Index = %d")},
		{"IsOptionConnectedToVisitedNode (offered)", [](UDlgContext& C) { return !C.IsOptionConnectedToVisitedNode(2, true, true) && !C.IsOptionConnectedToVisitedNode(-1, false, true); },
			TEXT("IsOptionConnectedToVisitedNode - INVALID Index = %d for AvailableChildren")},
		{"IsOptionConnectedToVisitedNode (all)", [](UDlgContext& C) { return !C.IsOptionConnectedToVisitedNode(2, true, false) && !C.IsOptionConnectedToVisitedNode(-1, false, false); },
			TEXT("IsOptionConnectedToVisitedNode - INVALID Index = %d for AllChildren")},
		{"IsOptionConnectedToEndNode (offered)", [](UDlgContext& C) { return !C.IsOptionConnectedToEndNode(2, true) && !C.IsOptionConnectedToEndNode(-1, true); },
			TEXT("IsOptionConnectedToEndNode - INVALID Index = %d for AvailableChildren")},
		{"IsOptionConnectedToEndNode (all)", [](UDlgContext& C) { return !C.IsOptionConnectedToEndNode(2, false) && !C.IsOptionConnectedToEndNode(-1, false); },
			TEXT("IsOptionConnectedToEndNode - INVALID Index = %d for AllChildren")},
	};
	for (const FQueryCase& Case : Cases)
	{
		FScopedLogCapture Capture(true);
		EXPECT_TRUE(Case.AnswersEmpty(*Context)) << Case.Name;
		// No fixed count is possible here, as the lambdas differ in how often they call: the
		// GetOption row asks three times, others twice. Instead the error lines have to match the
		// dialogue reports in number, which exposes an unrelated error.
		EXPECT_EQ(Capture.CountLines(ELogVerbosity::Error), CountDialogueReports(Capture)) << Case.Name;
		for (const int32 BadIndex : {2, -1})
		{
			// Fills the index into the row's format: for GetOption this gives "OptionIndex = 2" on
			// the first pass and "OptionIndex = -1" on the second.
			const FString Expected = WithContext(*Context, FString::Printf(Case.Message, BadIndex));
			EXPECT_TRUE(Capture.Contains(ELogVerbosity::Error, *Expected)) << Case.Name << " " << BadIndex << "\n" << TCHAR_TO_UTF8(*Capture.ToString());
		}
	}

	// The invalid records are never changed by a lookup.
	EXPECT_EQ(FDlgEdge::GetInvalidEdge(), FDlgEdge(INDEX_NONE));
	EXPECT_EQ(Context->GetOptionsNum(), 2);
	EXPECT_EQ(Context->GetAllOptionsNum(), 2);
}

TEST_F(ContextQueryTests, OptionLookupsWithAGoodIndex)
{
	BuildDialogue();
	FDlgEdge Plain = EdgeTo(1, TEXT("Plain"), TEXT("Calm"));
	// Plain has no text arguments, so its constructed text must be ignored. If the lookup
	// preferred any constructed text that is set, option 0 would read "Stale" instead of "Plain".
	FDlgEdgeTestAccess::ConstructedTextOf(Plain) = FText::FromString(TEXT("Stale"));
	FDlgCondition OwnCondition;
	OwnCondition.CallbackName = TEXT("EdgeOwn");
	Plain.Conditions.Add(OwnCondition);

	FDlgEdge ArgumentsNotBuilt = EdgeTo(3, TEXT("Hello {Name}"));
	// One argument is present but the constructed text is still empty. The lookup then falls back
	// to the raw text, placeholder included, and does not return an empty string.
	FDlgEdgeTestAccess::TextArgumentsOf(ArgumentsNotBuilt).AddDefaulted();
	// The copy keeps the raw text and the argument, so the constructed text is the only difference
	// between options 1 and 2.
	FDlgEdge ArgumentsBuilt = ArgumentsNotBuilt;
	FDlgEdgeTestAccess::ConstructedTextOf(ArgumentsBuilt) = FText::FromString(TEXT("Hello Hero"));

	// The target's enter conditions are not the option's.
	FDlgCondition TargetCondition;
	TargetCondition.CallbackName = TEXT("TargetOwn");
	// Node 1 is the target of Plain. If the lookup read the target's conditions, or merged them
	// with the edge's, the count of 1 or the name EdgeOwn checked below would be wrong.
	Graph->Dialogue->GetNodes()[1]->SetNodeEnterConditions({TargetCondition});

	// Index 1 means a different edge in each list: offered it gives "Hello {Name}", among all it
	// gives "Hello Hero". A lookup that reads the wrong list is therefore noticed.
	UDlgContext* Context = ContextOffering({Plain, ArgumentsNotBuilt, ArgumentsBuilt},
		{FDlgEdgeData(true, Plain), FDlgEdgeData(false, ArgumentsBuilt)});

	FScopedLogCapture Capture(true);
	EXPECT_EQ(Context->GetOption(0), Plain);
	EXPECT_EQ(Context->GetOptionText(0).ToString(), TEXT("Plain"));
	EXPECT_EQ(Context->GetOptionText(1).ToString(), TEXT("Hello {Name}"));
	EXPECT_EQ(Context->GetOptionText(2).ToString(), TEXT("Hello Hero"));
	EXPECT_EQ(Context->GetOptionSpeakerState(0), FName(TEXT("Calm")));
	// An assertion that stops the test, because the next line indexes the array.
	ASSERT_EQ(Context->GetOptionEnterConditions(0).Num(), 1);
	EXPECT_EQ(Context->GetOptionEnterConditions(0)[0].CallbackName, FName(TEXT("EdgeOwn")));

	// The answer is the flag stored with the entry, true for 0 and false for 1. The edge's
	// conditions are not evaluated here, and EdgeOwn on entry 0 does not change the result.
	EXPECT_TRUE(Context->IsOptionSatisfied(0));
	EXPECT_FALSE(Context->IsOptionSatisfied(1));
	EXPECT_EQ(Context->GetOptionFromAll(1).GetEdge(), ArgumentsBuilt);
	EXPECT_EQ(Context->GetOptionTextFromAll(0).ToString(), TEXT("Plain"));
	EXPECT_EQ(Context->GetOptionTextFromAll(1).ToString(), TEXT("Hello Hero"));
	EXPECT_EQ(Context->GetOptionSpeakerStateFromAll(0), FName(TEXT("Calm")));
	EXPECT_EQ(CountDialogueReports(Capture), 0) << TCHAR_TO_UTF8(*Capture.ToString());
}

TEST_F(ContextQueryTests, ActiveNodeQueries)
{
	BuildDialogue();
	Active->Text = FText::FromString(TEXT("Welcome"));
	Active->SpeakerState = TEXT("Angry");
	// Deliberately a sound that is not a USoundWave: the general sound query must return it while
	// the wave query gives null.
	Active->Voice = NewObject<UDlgContextTestSound>(GetTransientPackage());
	Active->DialogueWave = NewObject<UDialogueWave>(GetTransientPackage());
	Active->GenericData = NewObject<UDlgContextTestSound>(GetTransientPackage());
	Active->NodeData = NewObject<UDlgTestNodeData>(Active);
	Hero->Icon = NewObject<UTexture2D>(GetTransientPackage());
	UDlgContext* Context = ContextOffering({}, {});

	FScopedLogCapture Capture(true);
	EXPECT_EQ(Context->GetMutableActiveNode(), Active);
	EXPECT_EQ(Context->GetActiveNodeGUID(), Active->GetGUID());
	// The active node exists but is of another class. That is an ordinary null answer and not an
	// error, as the report count of 0 below confirms.
	EXPECT_EQ(Context->GetMutableActiveNodeAsSpeechSequence(), nullptr);
	EXPECT_EQ(Context->GetActiveNodeText().ToString(), TEXT("Welcome"));
	EXPECT_EQ(Context->GetActiveNodeSpeakerState(), FName(TEXT("Angry")));
	EXPECT_EQ(Context->GetActiveNodeVoiceSoundBase(), Active->Voice);
	EXPECT_EQ(Context->GetActiveNodeVoiceSoundWave(), nullptr); // another kind of sound, silently
	EXPECT_EQ(Context->GetActiveNodeVoiceDialogueWave(), Active->DialogueWave);
	EXPECT_EQ(Context->GetActiveNodeGenericData(), Active->GenericData);
	EXPECT_EQ(Context->GetActiveNodeData(), Active->NodeData);
	EXPECT_EQ(Context->GetActiveNodeParticipantName(), FName(TEXT("Hero")));
	EXPECT_EQ(Context->GetActiveNodeParticipant(), Hero);
	EXPECT_EQ(Context->GetActiveNodeParticipantIcon(), Hero->Icon);
	// The icon is requested with the participant name and the node's speaker state, here Hero and
	// Angry. The list keeps every request, so another icon query before this line would make the
	// comparison fail.
	EXPECT_EQ(Hero->IconRequests, TArray<FString>({TEXT("Hero:Angry")}));
	EXPECT_EQ(Context->GetActiveNodeParticipantDisplayName().ToString(), TEXT("Hero as Hero"));
	EXPECT_EQ(CountDialogueReports(Capture), 0) << TCHAR_TO_UTF8(*Capture.ToString());

	// With a real wave in the same field both queries return the same object, which shows that the
	// null above came from the type alone.
	USoundWave* Wave = NewObject<USoundWave>(GetTransientPackage());
	Active->Voice = Wave;
	EXPECT_EQ(Context->GetActiveNodeVoiceSoundWave(), Wave);
	EXPECT_EQ(Context->GetActiveNodeVoiceSoundBase(), Wave);

	// The node's participant missing from the map, or being destroyed: each participant query reports.
	for (const bool bDestroyed : {false, true})
	{
		if (bDestroyed)
		{
			Hero->MarkPendingKill();
		}
		else
		{
			// The map contains only Hero, so this name has no entry at all. In the other pass the
			// entry is there but its object is being destroyed, and the queries must treat both
			// alike.
			Active->SetNodeParticipantName(TEXT("Stranger"));
		}
		const TCHAR* Name = bDestroyed ? TEXT("Hero") : TEXT("Stranger");
		// Drops the messages of the previous pass, so that the count of 3 below means one report
		// from each of the three queries.
		Capture.Clear();
		EXPECT_EQ(Context->GetActiveNodeParticipant(), nullptr);
		EXPECT_EQ(Context->GetActiveNodeParticipantIcon(), nullptr);
		EXPECT_TRUE(Context->GetActiveNodeParticipantDisplayName().IsEmpty());
		for (const TCHAR* Function : {TEXT("GetActiveNodeParticipant"), TEXT("GetActiveNodeParticipantIcon"), TEXT("GetActiveNodeParticipantDisplayName")})
		{
			const FString Expected = WithContext(*Context, FString::Printf(
				TEXT("%s - The ParticipantName = `%s` from the Active Node does NOT exist in the current Participants"), Function, Name));
			EXPECT_TRUE(Capture.Contains(ELogVerbosity::Error, *Expected)) << TCHAR_TO_UTF8(Function) << bDestroyed;
		}
		EXPECT_EQ(CountDialogueReports(Capture), 3);
		// Restores the name for the second pass, which has to find Hero in the map and turn it
		// down only because of its state.
		Active->SetNodeParticipantName(TEXT("Hero"));
	}

	// An active index on a null slot, or on a node being destroyed, is no active node.
	for (const int32 Index : {4, 0})
	{
		if (Index == 0)
		{
			Active->MarkPendingKill();
		}
		// Set before the expected message is built, since the index is part of the context text
		// appended to it.
		FAccess::ActiveNodeIndexOf(*Context) = Index;
		Capture.Clear();
		EXPECT_TRUE(Context->GetActiveNodeText().IsEmpty()) << Index;
		EXPECT_TRUE(Capture.Contains(ELogVerbosity::Error, *WithContext(*Context, TEXT("GetActiveNodeText - INVALID Active Node")))) << Index;
		// The GUID and the node pointer are checked for the null slot only. For a node being
		// destroyed the test settles no more than the empty text and its error.
		if (Index == 4)
		{
			EXPECT_FALSE(Context->GetActiveNodeGUID().IsValid());
			EXPECT_EQ(Context->GetMutableActiveNode(), nullptr);
		}
	}
}

TEST_F(ContextQueryTests, IsOptionConnectedToVisitedNode)
{
	BuildDialogue();
	const FGuid EndGUID = Graph->Dialogue->GetNodeGUIDForIndex(1);
	// The lists are crossed on purpose: node 1 is option 0 among the offered and option 1 among
	// all, so the last argument, which selects the list, changes the answer for the same index.
	UDlgContext* Context = ContextOffering({FDlgEdge(1), FDlgEdge(9)}, {FDlgEdgeData(false, FDlgEdge(3)), FDlgEdgeData(true, FDlgEdge(1))});

	EXPECT_FALSE(Context->IsOptionConnectedToVisitedNode(0, true, true));

	// An earlier context of the dialogue visited 1: only the global memory knows.
	UDlgContext* Earlier = ContextOffering({}, {});
	Earlier->SetNodeVisited(1, EndGUID);
	EXPECT_TRUE(Context->IsOptionConnectedToVisitedNode(0, false, true));
	EXPECT_FALSE(Context->IsOptionConnectedToVisitedNode(0, true, true));
	EXPECT_TRUE(Context->IsOptionConnectedToVisitedNode(1, false, false));
	// Entry 0 of all options targets node 3, which nobody visited. With the wrong list it would be
	// node 1 and the answer true.
	EXPECT_FALSE(Context->IsOptionConnectedToVisitedNode(0, false, false));

	// A target beyond the node list is asked about by its index, with the zero GUID.
	FAccess::HistoryOf(*Context).Add(9, FGuid());
	EXPECT_TRUE(Context->IsOptionConnectedToVisitedNode(1, true, true));

	// A context subclass that counts visit tests. One option query has to go through that test
	// exactly once, so a subclass that changes the test also affects the option query.
	UDlgContextTestCountingContext* Counting = NewObject<UDlgContextTestCountingContext>(GetTransientPackage());
	FAccess::DialogueOf(*Counting) = Graph->Dialogue;
	Counting->GetMutableOptionsArray().Add(FDlgEdge(1));
	Counting->IsOptionConnectedToVisitedNode(0, true, true);
	EXPECT_EQ(Counting->VisitTests, 1);

	// The history never holds the zero GUID.
	EXPECT_FALSE(Context->WasNodeGUIDVisitedInThisContext(FGuid()));
	// Index and GUID are recorded independently: adding 9 with the zero GUID kept the index and
	// left the GUID out.
	EXPECT_TRUE(Context->WasNodeIndexVisitedInThisContext(9));
}

TEST_F(ContextQueryTests, IsOptionConnectedToEndNode)
{
	BuildDialogue();
	// The offered targets cover each kind in turn: an end node, a class derived from it, a plain
	// node, the null slot, the first index past the list and no target. The other list puts the
	// derived end node first, so index 1 is true in one list and false in the other.
	UDlgContext* Context = ContextOffering({FDlgEdge(1), FDlgEdge(2), FDlgEdge(3), FDlgEdge(4), FDlgEdge(5), FDlgEdge(-1)},
		{FDlgEdgeData(false, FDlgEdge(2)), FDlgEdgeData(true, FDlgEdge(0))});

	FScopedLogCapture Capture(true);
	EXPECT_TRUE(Context->IsOptionConnectedToEndNode(0, true));
	// A node of a derived class counts as an end node too, so the check must not compare for the
	// exact class.
	EXPECT_TRUE(Context->IsOptionConnectedToEndNode(1, true));
	EXPECT_FALSE(Context->IsOptionConnectedToEndNode(2, true));
	EXPECT_TRUE(Context->IsOptionConnectedToEndNode(0, false));
	EXPECT_FALSE(Context->IsOptionConnectedToEndNode(1, false));
	// A valid target that is simply not an end node answers false without a report. Only targets
	// that lead to no node are errors, as shown next.
	EXPECT_EQ(CountDialogueReports(Capture), 0);

	// A null slot, a target beyond the list and no target at all point to no node.
	for (const int32 OptionIndex : {3, 4, 5})
	{
		Capture.Clear();
		EXPECT_FALSE(Context->IsOptionConnectedToEndNode(OptionIndex, true)) << OptionIndex;
		EXPECT_TRUE(Capture.Contains(ELogVerbosity::Error, *WithContext(*Context, FString::Printf(
			TEXT("IsOptionConnectedToEndNode - The examined Edge/Option at Index = %d does not point to a valid node"), OptionIndex)))) << OptionIndex;
	}
}

TEST_F(ContextQueryTests, ReplicatedFieldsAndParticipants)
{
	UDlgContext* Context = NewObject<UDlgContext>(GetTransientPackage());
	EXPECT_TRUE(Context->IsSupportedForNetworking());

	TArray<FLifetimeProperty> Replicated;
	Context->GetLifetimeReplicatedProps(Replicated);
	// Stops the test on a different number, since the entries are indexed below. Their order is
	// checked as well, so reordering the registrations fails here.
	ASSERT_EQ(Replicated.Num(), 2);
	EXPECT_EQ(Replicated[0].Property->GetFName(), FName(TEXT("Dialogue")));
	EXPECT_EQ(Replicated[1].Property->GetFName(), FName(TEXT("SerializedParticipants")));
	EXPECT_TRUE(Replicated[1].Property->HasAllPropertyFlags(CPF_Net | CPF_RepNotify));
	// Unreal does not replicate a TMap, so the participants travel as an array and the map is
	// rebuilt on the receiving side.
	EXPECT_FALSE(UDlgContext::StaticClass()->FindPropertyByName(TEXT("Participants"))->HasAnyPropertyFlags(CPF_Net));

	// The client rebuilds the map from the array: valid objects by the names they give, a later
	// duplicate replacing an earlier one.
	UObject* FirstHero = FParticipants::Native(TEXT("Hero"));
	UObject* SecondHero = FParticipants::Script(TEXT("Hero"));
	UObject* Shop = FParticipants::Script(TEXT("Shop"));
	UObject* Dying = FParticipants::Native(TEXT("Guard"));
	Dying->MarkPendingKill();
	TMap<FName, UObject*> Stale;
	// Seeds the map with a key that is not in the array. It has to be gone afterwards, which
	// proves that the rebuild starts from an empty map and does not merge.
	Stale.Add(TEXT("Stale"), FirstHero);
	Context->SetParticipants(Stale);
	// Null and the dying Guard are skipped, and SecondHero comes after FirstHero so that it wins
	// the name. It takes over the existing key, which is why Hero is still listed before Shop.
	FAccess::SerializedParticipantsOf(*Context) = {FirstHero, nullptr, Dying, Shop, SecondHero};

	// Called directly in place of the network callback, after the array has been filled as
	// replication would have done.
	Context->OnRep_SerializedParticipants();
	TArray<FName> Keys;
	Context->GetParticipantsMap().GetKeys(Keys);
	EXPECT_EQ(Keys, TArray<FName>({TEXT("Hero"), TEXT("Shop")}));
	EXPECT_EQ(Context->GetParticipantsMap().FindRef(TEXT("Hero")), SecondHero);
	EXPECT_EQ(Context->GetParticipantsMap().FindRef(TEXT("Shop")), Shop);
}

TEST_F(ContextQueryTests, ScriptFunctions)
{
	const TCHAR* Functions[] = {
		TEXT("GetDialogue"), TEXT("GetDialogueGUID"), TEXT("GetDialogueName"), TEXT("GetDialoguePathName"), TEXT("GetContextString"),
		TEXT("GetParticipants"), TEXT("GetParticipantsMap"), TEXT("GetMutableParticipant"), TEXT("GetParticipantFromName"),
		TEXT("GetActiveNodeIndex"), TEXT("GetActiveNodeGUID"), TEXT("GetMutableActiveNode"), TEXT("GetMutableActiveNodeAsSpeechSequence"),
		TEXT("GetActiveNodeText"), TEXT("GetActiveNodeSpeakerState"), TEXT("GetActiveNodeVoiceSoundWave"), TEXT("GetActiveNodeVoiceSoundBase"),
		TEXT("GetActiveNodeVoiceDialogueWave"), TEXT("GetActiveNodeGenericData"), TEXT("GetActiveNodeData"), TEXT("GetActiveNodeParticipantName"),
		TEXT("GetActiveNodeParticipant"), TEXT("GetActiveNodeParticipantIcon"), TEXT("GetActiveNodeParticipantDisplayName"),
		TEXT("GetOptionsNum"), TEXT("GetOptionsArray"), TEXT("IsValidOptionIndex"), TEXT("GetOption"), TEXT("GetOptionText"),
		TEXT("GetOptionSpeakerState"), TEXT("GetOptionEnterConditions"), TEXT("GetAllOptionsNum"), TEXT("GetAllOptionsArray"),
		TEXT("IsValidAllOptionIndex"), TEXT("GetOptionFromAll"), TEXT("GetOptionTextFromAll"), TEXT("IsOptionSatisfied"),
		TEXT("GetOptionSpeakerStateFromAll"), TEXT("IsOptionConnectedToVisitedNode"), TEXT("IsOptionConnectedToEndNode"),
		TEXT("GetMutableNodeFromIndex"), TEXT("GetMutableNodeFromGUID"), TEXT("IsValidNodeIndex"), TEXT("IsValidNodeGUID"),
		TEXT("GetNodeIndexForGUID"), TEXT("GetNodeGUIDForIndex"), TEXT("IsNodeVisited"), TEXT("WasNodeIndexVisitedInThisContext"),
		TEXT("WasNodeGUIDVisitedInThisContext"), TEXT("GetVisitedNodeIndices"), TEXT("GetVisitedNodeGUIDs"), TEXT("HasDialogueEnded"),
		TEXT("ChooseOption"), TEXT("ChooseChild"), TEXT("ChooseOptionFromAll"), TEXT("ChooseSpeechSequenceOptionFromReplicated"),
		TEXT("ReevaluateOptions"), TEXT("ReevaluateChildren"), TEXT("OnRep_SerializedParticipants"),
	};
	// Guards the list itself: a name dropped by accident would otherwise just go unchecked. Change
	// the number together with the list.
	ASSERT_EQ(UE_ARRAY_COUNT(Functions), 59);

	UClass* Class = UDlgContext::StaticClass();
	for (const TCHAR* Name : Functions)
	{
		const UFunction* Function = Class->FindFunctionByName(Name);
		// Catches a function that was renamed or is no longer exposed, and stops before the null
		// pointer is used by the flag checks.
		ASSERT_NE(Function, nullptr) << TCHAR_TO_UTF8(Name);
		const FString Text(Name);
		// The expected flags follow from the name: Choose and Reevaluate functions are callable
		// actions, the replication callback is neither callable nor pure, and all others in the
		// list are pure queries. A new function that does not fit this scheme needs its own
		// exception here.
		const bool bCallable = Text.StartsWith(TEXT("Choose")) || Text.StartsWith(TEXT("Reevaluate"));
		const bool bPure = !bCallable && Text != TEXT("OnRep_SerializedParticipants");
		EXPECT_TRUE(Function->HasAllFunctionFlags(FUNC_Native | FUNC_Public)) << TCHAR_TO_UTF8(Name);
		// IsNodeVisited is the one listed function that is not final, which leaves it open for
		// subclasses to override.
		EXPECT_EQ(Function->HasAnyFunctionFlags(FUNC_Final), Text != TEXT("IsNodeVisited")) << TCHAR_TO_UTF8(Name);
		EXPECT_EQ(Function->HasAnyFunctionFlags(FUNC_BlueprintPure), bPure) << TCHAR_TO_UTF8(Name);
		// Unreal marks a pure function as callable too, so the flag is expected for both groups
		// and absent only from the replication callback.
		EXPECT_EQ(Function->HasAnyFunctionFlags(FUNC_BlueprintCallable), bPure || bCallable) << TCHAR_TO_UTF8(Name);
		// GetParticipantFromName is pure for scripts yet not const, so it is excluded by name. The
		// actions and the callback must not be const either.
		EXPECT_EQ(Function->HasAnyFunctionFlags(FUNC_Const), bPure && Text != TEXT("GetParticipantFromName")) << TCHAR_TO_UTF8(Name);
	}
}
