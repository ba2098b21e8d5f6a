/*
 * Checks how a UDlgContext validates its participants, starts or resumes a dialogue, takes choices
 * and rebuilds its options. The tests build small node graphs and then compare three things: the
 * value returned, the state left in the context, and the reports and events produced on the way. A
 * false result often still leaves state behind, such as an active end node, so the return value
 * alone does not describe an outcome. FDlgMemory and the participants' event log are shared by all
 * contexts, so the fixture empties both before each test, and some tests empty them again midway.
 * Node indices written in the tests refer to the order in which nodes were added to the graph.
 */
#include <gtest/gtest.h>

#include "ContextTestTypes.h"
#include "DlgContext.h"
#include "DlgDialogue.h"
#include "DlgMemory.h"
#include "DlgTestEnvironment.h"
#include "Containers/StringConv.h"
#include "Misc/OutputDeviceCapture.h"
#include "Nodes/DlgNode_End.h"
#include "UObject/BlueprintClasses.h"
#include "UObject/UObjectGlobals.h"

namespace
{
	using FParticipants = FDlgContextTestParticipants;
	using FAccess = FDlgContextTestAccess;

	// Gives each test a fresh Hero and Shop, plus helpers for the walk graph and the expected
	// failure text. Hero is a native participant whose events show up in EventLog; Shop is a
	// script one, so both kinds go through the same checks.
	class ContextStartTests : public ::testing::Test
	{
	protected:
		static void SetUpTestSuite() { StartDialogueTestEnvironment(); }

		void SetUp() override
		{
			// The history and the event log outlive a single context, so entries from an earlier
			// test would break the exact comparisons and the emptiness checks made below.
			FDlgMemory::GetInstance().Empty();
			UDlgContextTestParticipant::EventLog().Empty();
			Hero = FParticipants::Native(TEXT("Hero"));
			Shop = FParticipants::Script(TEXT("Shop"));
		}

		void TearDown() override { FDlgMemory::GetInstance().Empty(); }

		// Hero is added before Shop, and a map with no removals iterates in that order. The check
		// on the serialized participants relies on it, as it compares an ordered array.
		TMap<FName, UObject*> HeroAndShop() const
		{
			TMap<FName, UObject*> Map;
			Map.Add(TEXT("Hero"), Hero);
			Map.Add(TEXT("Shop"), Shop);
			return Map;
		}

		static UDlgContext* NewContext() { return NewObject<UDlgContext>(GetTransientPackage()); }

		// 0 ends the dialogue (with an enter event); 1 speaks and leads to 2, which ends it; 3 leads to 1.
		// The start node's edges go to StartTargets.
		static FDlgContextTestGraph MakeWalk(std::initializer_list<int32> StartTargets)
		{
			FDlgContextTestGraph Graph(TEXT("Walk"));
			// A node's index is its position in these calls, so the {2} given to node 1 points
			// ahead to the node added right after it. Inserting a node anywhere but at the end
			// shifts the indices that the tests use as literals.
			Graph.Add<UDlgNode_End>(TEXT("Hero"), {}, TEXT("EndEntered"));
			Graph.Add(TEXT("Shop"), {2}, TEXT("Greeted"));
			Graph.Add<UDlgNode_End>(TEXT("Hero"));
			Graph.Add(TEXT("Shop"), {1});
			Graph.AddStart(StartTargets);
			Graph.UseParticipants({TEXT("Hero"), TEXT("Shop")});
			return Graph;
		}

		// The context itself wraps the text, so the expected message carries whatever that context
		// adds. Ask for it after the failed start, from the same context, so that both messages
		// are built from the same state. ContextText is the caller and method prefix:
		// "StartDialogue - Start", or just "Start" when the caller is empty.
		static FString StartFailure(const UDlgContext& Context, const TCHAR* ContextText)
		{
			return Context.GetErrorMessageWithContext(FString::Printf(TEXT("%s - FAILED because all possible start node condition failed. "
				"Edge conditions and children enter conditions from the start nodes are not satisfied"), ContextText));
		}

		UDlgContextTestParticipant* Hero = nullptr;
		UObject* Shop = nullptr;
	};
}

TEST_F(ContextStartTests, ParticipantStatus)
{
	FDlgContextTestGraph Graph(TEXT("Status"));
	UDlgDialogue* Dying = FDlgTestBuilder::NewDialogue(TEXT("Dying"));
	// Marking leaves the pointer non-null, so the cases that use it show that the check looks at
	// the object's state and does not merely compare with null.
	Dying->MarkPendingKill();
	UObject* DyingHero = FParticipants::Native(TEXT("Hero"));
	DyingHero->MarkPendingKill();
	UBlueprint* Asset = NewObject<UBlueprint>(CreatePackage(TEXT("/Game/Tests/Context/BP_Asset")), UBlueprint::StaticClass(), TEXT("BP_Asset"));
	// The asset only refers to the script class; it is not an instance of it. That is why it gets
	// the blueprint status, while another object lacking the interface gets the plain one.
	Asset->GeneratedClass = FParticipants::ScriptClass();

	struct FCase
	{
		const char* Name;
		const UDlgDialogue* Dialogue;
		const UObject* Participant;
		EDlgValidateStatus Expected;
	};
	// The first row fixes the order of the checks: with both pointers null the participant is the
	// one reported, so it is looked at before the dialogue.
	const FCase Cases[] = {
		{"null participant, null dialogue", nullptr, nullptr, EDlgValidateStatus::ParticipantIsNull},
		{"participant being destroyed", Graph.Dialogue, DyingHero, EDlgValidateStatus::ParticipantIsNull},
		{"null dialogue", nullptr, Hero, EDlgValidateStatus::DialogueIsNull},
		{"dialogue being destroyed", Dying, Hero, EDlgValidateStatus::DialogueIsNull},
		{"plain object", Graph.Dialogue, NewObject<UObject>(GetTransientPackage(), UDlgContextTestSound::StaticClass()),
			EDlgValidateStatus::ParticipantDoesNotImplementInterface},
		{"script class asset", Graph.Dialogue, Asset, EDlgValidateStatus::ParticipantIsABlueprintClassAndDoesNotImplementInterface},
		{"native participant", Graph.Dialogue, Hero, EDlgValidateStatus::Valid},
		{"script participant", Graph.Dialogue, Shop, EDlgValidateStatus::Valid},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(UDlgContext::IsValidParticipantForDialogue(Case.Dialogue, Case.Participant), Case.Expected) << Case.Name;

		// Each case has its own capture, and the silent call runs before the reporting one. The
		// zero count therefore belongs to the silent call, and the single error counted later must
		// come from the reporting call.
		FScopedLogCapture Capture(true);
		const bool bValid = Case.Expected == EDlgValidateStatus::Valid;
		EXPECT_EQ(UDlgContext::ValidateParticipantForDialogue(TEXT("Caller"), Case.Dialogue, Case.Participant, false), bValid) << Case.Name;
		EXPECT_EQ(CountDialogueReports(Capture), 0) << Case.Name;
		EXPECT_EQ(UDlgContext::ValidateParticipantForDialogue(TEXT("Caller"), Case.Dialogue, Case.Participant, true), bValid) << Case.Name;
		EXPECT_EQ(Capture.CountLines(ELogVerbosity::Error), bValid ? 0 : 1) << Case.Name;
		if (!bValid)
		{
			EXPECT_TRUE(Capture.Contains(ELogVerbosity::Error, TEXT("Caller - FAILED"))) << Case.Name;
		}
	}

	// The reports carry the path names the check had.
	FScopedLogCapture Capture(true);
	UDlgContext::ValidateParticipantForDialogue(TEXT("Caller"), Graph.Dialogue, Asset, true);
	EXPECT_TRUE(Capture.Contains(ELogVerbosity::Error, *Asset->GetPathName()));
	EXPECT_TRUE(Capture.Contains(ELogVerbosity::Error, *Graph.Dialogue->GetPathName()));
}

TEST_F(ContextStartTests, ParticipantsMapAgainstTheDialogue)
{
	FDlgContextTestGraph Graph(TEXT("Map"));
	Graph.UseParticipants({TEXT("Hero"), TEXT("Shop")});
	FDlgContextTestGraph NoParticipants(TEXT("Nobody"));
	// Guard has a valid participant name that the dialogue does not use. It serves both as a
	// surplus entry under its own key and as the wrong object under the key Shop.
	UObject* Guard = FParticipants::Native(TEXT("Guard"));
	UObject* DyingShop = FParticipants::Script(TEXT("Shop"));
	DyingShop->MarkPendingKill();

	struct FCase
	{
		const char* Name;
		UDlgDialogue* Dialogue;
		TArray<TPair<FName, UObject*>> Entries;
		bool bExpected;
		// Text of the one report expected (as a warning when the check passes), or none.
		const TCHAR* Report;
	};
	// Only the surplus participant passes with a report, a warning. Missing names are gathered
	// into one report, so an empty map gives a single `Hero, Shop` line and not two. In the key
	// and name case both required keys are present, so it is the comparison of the key with the
	// object's own name that fails.
	const FCase Cases[] = {
		{"all present", Graph.Dialogue, {{TEXT("Hero"), Hero}, {TEXT("Shop"), Shop}}, true, nullptr},
		{"extra participant", Graph.Dialogue, {{TEXT("Hero"), Hero}, {TEXT("Guard"), Guard}, {TEXT("Shop"), Shop}}, true, TEXT("is not used by the Dialogue")},
		{"one missing", Graph.Dialogue, {{TEXT("Hero"), Hero}}, false, TEXT("names = `Shop` are missing")},
		{"all missing", Graph.Dialogue, {}, false, TEXT("names = `Hero, Shop` are missing")},
		{"key and name differ", Graph.Dialogue, {{TEXT("Hero"), Hero}, {TEXT("Shop"), Guard}}, false, TEXT("the key = `Shop` does not match")},
		{"null participant", Graph.Dialogue, {{TEXT("Hero"), Hero}, {TEXT("Shop"), nullptr}}, false, TEXT("Participant is INVALID")},
		{"participant being destroyed", Graph.Dialogue, {{TEXT("Hero"), Hero}, {TEXT("Shop"), DyingShop}}, false, TEXT("Participant is INVALID")},
		{"no participants in the dialogue", NoParticipants.Dialogue, {{TEXT("Hero"), Hero}}, false, TEXT("does not have any participants")},
		{"null dialogue", nullptr, {{TEXT("Hero"), Hero}}, false, TEXT("Dialogue is INVALID")},
	};
	for (const FCase& Case : Cases)
	{
		TMap<FName, UObject*> Map;
		for (const TPair<FName, UObject*>& Entry : Case.Entries)
		{
			Map.Add(Entry.Key, Entry.Value);
		}

		FScopedLogCapture Capture(true);
		EXPECT_EQ(UDlgContext::ValidateParticipantsMapForDialogue(TEXT(""), Case.Dialogue, Map, false), Case.bExpected) << Case.Name;
		EXPECT_EQ(CountDialogueReports(Capture), 0) << Case.Name;

		EXPECT_EQ(UDlgContext::ValidateParticipantsMapForDialogue(TEXT("Caller"), Case.Dialogue, Map, true), Case.bExpected) << Case.Name;
		// The capture spans both calls. The silent one added nothing, so a count of 1 means the
		// reporting call stopped at its first problem or merged its findings into one line.
		EXPECT_EQ(CountDialogueReports(Capture), Case.Report ? 1 : 0) << Case.Name << "\n" << TCHAR_TO_UTF8(*Capture.ToString());
		if (Case.Report)
		{
			// The severity follows the result: a report from a passing check must be a warning,
			// one from a failing check an error.
			EXPECT_TRUE(Capture.Contains(Case.bExpected ? ELogVerbosity::Warning : ELogVerbosity::Error, Case.Report)) << Case.Name;
			EXPECT_TRUE(Capture.Contains(Case.bExpected ? ELogVerbosity::Warning : ELogVerbosity::Error, TEXT("Caller - ValidateParticipantsMapForDialogue - "))) << Case.Name;
		}
	}

	// A report is never cut short, however long the names it carries.
	const FString LongName = FString::ChrN(1500, TEXT('x')) + TEXT("End");
	FDlgContextTestGraph LongNames(TEXT("Long"));
	// The name is 1503 characters long and closes with End, and the expected text goes on with the
	// dialogue's path. A report cut anywhere inside the name or after it would not match.
	LongNames.UseParticipants({*LongName});
	{
		FScopedLogCapture Capture(true);
		UDlgContext::ValidateParticipantsMapForDialogue(TEXT("Caller"), LongNames.Dialogue, {}, true);
		EXPECT_TRUE(Capture.Contains(ELogVerbosity::Error, *FString::Printf(TEXT("names = `%s` are missing for the Dialogue = `%s`"),
			*LongName, *LongNames.Dialogue->GetPathName())));
	}

	// Without a caller the check names itself alone.
	FScopedLogCapture Capture(true);
	UDlgContext::ValidateParticipantsMapForDialogue(TEXT(""), NoParticipants.Dialogue, {}, true);
	EXPECT_TRUE(Capture.Contains(ELogVerbosity::Error, *FString::Printf(TEXT("ValidateParticipantsMapForDialogue - FAILED because the Dialogue = `%s`"),
		*NoParticipants.Dialogue->GetPathName())));
}

TEST_F(ContextStartTests, ArrayOfParticipantsToMap)
{
	FDlgContextTestGraph Graph(TEXT("Array"));
	// A different object with the same participant name as Hero, so the duplicate is recognised by
	// name and not by pointer.
	UObject* SecondHero = FParticipants::Script(TEXT("Hero"));
	TMap<FName, UObject*> Map;
	// A leftover entry, there to show that the conversion clears the map it is given before
	// filling it.
	Map.Add(TEXT("Stale"), nullptr);

	// A name given twice: the first object keeps it, the second is reported and left out.
	{
		FScopedLogCapture Capture(true);
		EXPECT_TRUE(UDlgContext::ConvertArrayOfParticipantsToMap(TEXT("StartDialogue"), Graph.Dialogue, {Hero, SecondHero, Shop}, Map, true));
		const TArray<FName> Keys{TEXT("Hero"), TEXT("Shop")};
		TArray<FName> GotKeys;
		Map.GetKeys(GotKeys);
		// The comparison covers order as well as content: the keys follow the array, and Stale
		// must be gone.
		EXPECT_EQ(GotKeys, Keys);
		EXPECT_EQ(Map.FindRef(TEXT("Hero")), Hero);
		// A duplicate name is no failure: the call above returned true with this one warning. The
		// index in the text is the position in the array, where SecondHero is 1.
		EXPECT_EQ(Capture.CountLines(ELogVerbosity::Warning), 1);
		EXPECT_TRUE(Capture.Contains(ELogVerbosity::Warning, TEXT("StartDialogue - ConvertArrayOfParticipantsToMap - Participant at Index = 1 - ")));
		EXPECT_TRUE(Capture.Contains(ELogVerbosity::Warning, *SecondHero->GetPathName()));
	}

	// The first element that fails its check fails the conversion; the map keeps what came before.
	{
		FScopedLogCapture Capture(true);
		EXPECT_FALSE(UDlgContext::ConvertArrayOfParticipantsToMap(TEXT(""), Graph.Dialogue, {Hero, nullptr, Shop}, Map, true));
		// The map came in with Hero and Shop from the block above. One entry left means it was
		// cleared, Hero was added again, and the null at index 1 stopped the loop before Shop was
		// reached.
		EXPECT_EQ(Map.Num(), 1);
		EXPECT_EQ(Map.FindRef(TEXT("Hero")), Hero);
		EXPECT_TRUE(Capture.Contains(ELogVerbosity::Error, TEXT("ConvertArrayOfParticipantsToMap - Participant at Index = 1 - FAILED")));
	}

	// An empty array fails and empties the map.
	{
		FScopedLogCapture Capture(true);
		EXPECT_FALSE(UDlgContext::ConvertArrayOfParticipantsToMap(TEXT("Caller"), Graph.Dialogue, {}, Map, true));
		EXPECT_TRUE(Map.IsEmpty());
		EXPECT_TRUE(Capture.Contains(ELogVerbosity::Error, *Graph.Dialogue->GetPathName()));
		EXPECT_FALSE(UDlgContext::ConvertArrayOfParticipantsToMap(TEXT("Caller"), Graph.Dialogue, {}, Map, false));
		// Two calls share this capture: the first reports the empty array, the second is silent,
		// so the total stays at 1.
		EXPECT_EQ(CountDialogueReports(Capture), 1);
	}
}

TEST_F(ContextStartTests, StartGoesOnPastAnEntryThatReturnsFalse)
{
	FDlgContextTestGraph Graph = MakeWalk({0, 1});
	UDlgContext* Context = NewContext();

	FScopedLogCapture Capture(true);
	// The start edges are tried in order. The edge to 0 enters an end node, which returns false,
	// so the edge to 1 is tried next, and that node has an option to offer. The failed entry is
	// not undone, as the checks on the log and the visited nodes show.
	ASSERT_TRUE(Context->StartWithContext(TEXT("StartDialogue"), Graph.Dialogue, HeroAndShop()));
	EXPECT_EQ(Capture.CountLines(ELogVerbosity::Error), 0) << TCHAR_TO_UTF8(*Capture.ToString());

	// The end node was entered first: its event fired and it counts as visited.
	EXPECT_EQ(UDlgContextTestParticipant::EventLog(), TArray<FString>({TEXT("Hero:EndEntered")}));
	EXPECT_EQ(Context->GetActiveNodeIndex(), 1);
	EXPECT_EQ(Context->GetVisitedNodeIndices().Array(), TArray<int32>({0, 1}));
	EXPECT_TRUE(Context->IsNodeVisited(0, Graph.Dialogue->GetNodeGUIDForIndex(0), false));
	EXPECT_EQ(Context->GetOptionsNum(), 1);
	EXPECT_EQ(Context->GetDialogue(), Graph.Dialogue);
	EXPECT_EQ(FAccess::SerializedParticipantsOf(*Context), TArray<UObject*>({Hero, Shop}));
	// Passing through an end node on the way does not mark the dialogue as ended once a later edge
	// has succeeded.
	EXPECT_FALSE(Context->HasDialogueEnded());
}

TEST_F(ContextStartTests, StartStraightToAnEndNodeAgainstCanBeStarted)
{
	FDlgContextTestGraph Graph = MakeWalk({0});
	UDlgContext* Context = NewContext();

	// CanBeStarted refuses an edge that leads only to an end node, whereas the start below does
	// enter that node before failing. These three checks must come before the start, which fires
	// an event.
	EXPECT_FALSE(UDlgContext::CanBeStarted(Graph.Dialogue, HeroAndShop()));
	EXPECT_TRUE(FDlgMemory::GetInstance().GetHistoryMap().IsEmpty());
	EXPECT_TRUE(UDlgContextTestParticipant::EventLog().IsEmpty());

	FScopedLogCapture Capture(true);
	EXPECT_FALSE(Context->StartWithContext(TEXT("StartDialogue"), Graph.Dialogue, HeroAndShop()));
	// The failed start leaves the context on the end node it entered; the active index is not
	// reset to INDEX_NONE.
	EXPECT_EQ(Context->GetActiveNodeIndex(), 0);
	EXPECT_TRUE(Context->WasNodeIndexVisitedInThisContext(0));
	EXPECT_EQ(UDlgContextTestParticipant::EventLog(), TArray<FString>({TEXT("Hero:EndEntered")}));
	EXPECT_TRUE(Capture.Contains(ELogVerbosity::Error, *StartFailure(*Context, TEXT("StartDialogue - Start")))) << TCHAR_TO_UTF8(*Capture.ToString());

	// An edge to a node with a satisfied child can be started; asking enters, fires and records nothing.
	FDlgContextTestGraph Startable = MakeWalk({0, 1});
	// The start above left an event in the log, so both shared stores are emptied here. Otherwise
	// the emptiness checks after the next call would measure that start.
	UDlgContextTestParticipant::EventLog().Empty();
	FDlgMemory::GetInstance().Empty();
	EXPECT_TRUE(UDlgContext::CanBeStarted(Startable.Dialogue, HeroAndShop()));
	EXPECT_TRUE(FDlgMemory::GetInstance().GetHistoryMap().IsEmpty());
	EXPECT_TRUE(UDlgContextTestParticipant::EventLog().IsEmpty());

	// Participants that fail the check, silently.
	Capture.Clear();
	EXPECT_FALSE(UDlgContext::CanBeStarted(Startable.Dialogue, {}));
	EXPECT_FALSE(UDlgContext::CanBeStarted(nullptr, HeroAndShop()));
	EXPECT_EQ(CountDialogueReports(Capture), 0);
}

TEST_F(ContextStartTests, StartFailures)
{
	// Validation fails: the dialogue and participants are set, nothing is entered.
	{
		FDlgContextTestGraph Graph = MakeWalk({1});
		UDlgContext* Context = NewContext();
		TMap<FName, UObject*> OnlyHero;
		OnlyHero.Add(TEXT("Hero"), Hero);
		FScopedLogCapture Capture(true);
		// Shop is missing, so validation fails before any node is entered. The context still keeps
		// the dialogue and the one participant it was handed, and neither the active index nor the
		// shared history changes.
		EXPECT_FALSE(Context->StartWithContext(TEXT(""), Graph.Dialogue, OnlyHero));
		EXPECT_TRUE(Capture.Contains(ELogVerbosity::Error, TEXT("Start - ValidateParticipantsMapForDialogue - FAILED")));
		EXPECT_EQ(Context->GetDialogue(), Graph.Dialogue);
		EXPECT_EQ(Context->GetParticipantsMap().Num(), 1);
		EXPECT_EQ(Context->GetActiveNodeIndex(), INDEX_NONE);
		EXPECT_TRUE(FDlgMemory::GetInstance().GetHistoryMap().IsEmpty());
	}

	// No start nodes; a null start node is skipped (with a warning) and the next one tried.
	{
		FDlgContextTestGraph Graph = MakeWalk({});
		// MakeWalk adds a start node even when it is given no targets, so the list has to be
		// emptied to get a dialogue without start nodes.
		FDlgDialogueTestAccess::StartNodesOf(*Graph.Dialogue).Empty();
		UDlgContext* Context = NewContext();
		FScopedLogCapture Capture(true);
		EXPECT_FALSE(Context->StartWithContext(TEXT(""), Graph.Dialogue, HeroAndShop()));
		EXPECT_TRUE(Capture.Contains(ELogVerbosity::Error, *StartFailure(*Context, TEXT("Start"))));
		EXPECT_FALSE(UDlgContext::CanBeStarted(Graph.Dialogue, HeroAndShop()));

		// The list is empty at this point, so the null start node takes index 0, the index named
		// in the warning, and the usable one follows at 1.
		Graph.AddNullStart();
		Graph.AddStart({1});
		EXPECT_TRUE(UDlgContext::CanBeStarted(Graph.Dialogue, HeroAndShop()));
		Capture.Clear();
		EXPECT_TRUE(NewContext()->StartWithContext(TEXT(""), Graph.Dialogue, HeroAndShop()));
		EXPECT_TRUE(Capture.Contains(ELogVerbosity::Warning, TEXT("Start - The start node at Index = 0 is INVALID")));
	}
}

TEST_F(ContextStartTests, ResumeByIndexAndByGUID)
{
	FDlgContextTestGraph Graph = MakeWalk({1});
	const FGuid Node1 = Graph.Dialogue->GetNodeGUIDForIndex(1);
	const FGuid Node3 = Graph.Dialogue->GetNodeGUIDForIndex(3);
	// A history that knows only node 3, a node the resumed context does not enter itself. Finding
	// 3 among the visited nodes therefore proves that this history was taken over.
	FDlgHistory Earlier;
	Earlier.Add(3, Node3);

	// By index with the zero GUID: the index is used; the history handed in is kept.
	{
		UDlgContext* Context = NewContext();
		ASSERT_TRUE(Context->StartWithContextFromNodeIndex(TEXT("ResumeDialogueFromNodeIndex"), Graph.Dialogue, HeroAndShop(), 1, Earlier, true));
		EXPECT_EQ(Context->GetActiveNodeIndex(), 1);
		// The earlier history comes first, then the node entered on resuming.
		EXPECT_EQ(Context->GetVisitedNodeIndices().Array(), TArray<int32>({3, 1}));
		EXPECT_TRUE(Context->IsNodeVisited(3, Node3, true));
		// With true the context's own history is asked, with false the shared memory. Node 3 is in
		// the first alone: handing in a history does not write it to FDlgMemory.
		EXPECT_FALSE(Context->IsNodeVisited(3, Node3, false));
		EXPECT_EQ(Context->GetOptionsNum(), 1);
	}

	// By a GUID: it wins over the index.
	{
		UDlgContext* Context = NewContext();
		// Index 0 is the end node and would make the start fail, so success with node 3 active
		// shows that the GUID decided.
		ASSERT_TRUE(Context->StartWithContextFromNode(TEXT(""), Graph.Dialogue, HeroAndShop(), 0, Node3, FDlgHistory(), true));
		EXPECT_EQ(Context->GetActiveNodeIndex(), 3);
		ASSERT_TRUE(NewContext()->StartWithContextFromNodeGUID(TEXT(""), Graph.Dialogue, HeroAndShop(), Node1, FDlgHistory(), true));
	}

	// A GUID the dialogue does not map fails with -1, even though a usable index was given.
	{
		UDlgContext* Context = NewContext();
		const FGuid Unknown = FGuid::NewGuid();
		FScopedLogCapture Capture(true);
		EXPECT_FALSE(Context->StartWithContextFromNode(TEXT("ResumeDialogueFromNodeGUID - StartFromNodeGUID"), Graph.Dialogue, HeroAndShop(),
			1, Unknown, Earlier, true));
		// The caller text is carried through unchanged, with StartFromNode appended. The two
		// spaces after -1 are part of the reported message and must stay for the texts to match.
		const FString Expected = Context->GetErrorMessageWithContext(FString::Printf(
			TEXT("ResumeDialogueFromNodeGUID - StartFromNodeGUID - StartFromNode - FAILED because StartNodeIndex = -1  is INVALID. For StartNodeGUID = %s"),
			*Unknown.ToString(EGuidFormats::Digits)));
		EXPECT_TRUE(Capture.Contains(ELogVerbosity::Error, *Expected)) << TCHAR_TO_UTF8(*Capture.ToString());
		EXPECT_EQ(Context->GetActiveNodeIndex(), INDEX_NONE);
		// The history is taken over before the start node is looked up, so it survives the
		// failure, and no entry was added to it.
		EXPECT_EQ(Context->GetHistoryOfThisContext(), Earlier);
	}

	// Indices that are no usable node: beyond the list, a null slot, a node being destroyed.
	FDlgTestBuilder(*Graph.Dialogue).AddNullNode(); // 4
	Graph.Add(TEXT("Hero"))->MarkPendingKill(); // 5
	// The walk has nodes 0 to 3, and the two additions make six slots, so 6 is the first index
	// past the end. Slots 4 and 5 exist but hold no usable node. Unlike an unknown GUID, which is
	// reported as -1, a bad index is reported as it was given.
	for (const int32 BadIndex : {-1, 6, 4, 5})
	{
		UDlgContext* Context = NewContext();
		FScopedLogCapture Capture(true);
		EXPECT_FALSE(Context->StartWithContextFromNodeIndex(TEXT(""), Graph.Dialogue, HeroAndShop(), BadIndex, FDlgHistory(), false)) << BadIndex;
		EXPECT_TRUE(Capture.Contains(ELogVerbosity::Error, *FString::Printf(TEXT("StartFromNodeIndex - StartFromNode - FAILED because StartNodeIndex = %d  is INVALID. For StartNodeGUID = %s"),
			BadIndex, *FGuid().ToString(EGuidFormats::Digits)))) << BadIndex;
	}
}

TEST_F(ContextStartTests, ResumeWithoutEnterEvents)
{
	FDlgContextTestGraph Graph = MakeWalk({1});
	const FGuid EndGUID = Graph.Dialogue->GetNodeGUIDForIndex(0);

	// A node with options: active, visited in both histories, options rebuilt, no event fired.
	UDlgContextTestParticipant* ScriptlessShop = FParticipants::Native(TEXT("Shop"));
	TMap<FName, UObject*> Participants;
	Participants.Add(TEXT("Hero"), Hero);
	// Shop is native here so that its Greeted event reaches EventLog. With the fixture's script
	// Shop the log shows only Hero's events, even when node 1 is entered, and an empty log would
	// prove nothing.
	Participants.Add(TEXT("Shop"), ScriptlessShop);
	UDlgContext* Context = NewContext();
	ASSERT_TRUE(Context->StartWithContextFromNodeIndex(TEXT(""), Graph.Dialogue, Participants, 1, FDlgHistory(), false));
	EXPECT_EQ(Context->GetActiveNodeIndex(), 1);
	EXPECT_TRUE(Context->WasNodeIndexVisitedInThisContext(1));
	EXPECT_TRUE(Context->IsNodeVisited(1, Graph.Dialogue->GetNodeGUIDForIndex(1), false));
	EXPECT_EQ(Context->GetOptionsNum(), 1);
	EXPECT_TRUE(UDlgContextTestParticipant::EventLog().IsEmpty());

	// The same with enter events fires the node's event.
	ASSERT_TRUE(NewContext()->StartWithContextFromNodeIndex(TEXT(""), Graph.Dialogue, Participants, 1, FDlgHistory(), true));
	EXPECT_EQ(UDlgContextTestParticipant::EventLog(), TArray<FString>({TEXT("Shop:Greeted")}));

	// At an end node neither way goes on, and only the entry fires the event.
	UDlgContextTestParticipant::EventLog().Empty();
	UDlgContext* AtEnd = NewContext();
	// The false result comes from the end node having no options, not from a refusal: the node
	// still becomes active and counts as visited.
	EXPECT_FALSE(AtEnd->StartWithContextFromNodeGUID(TEXT(""), Graph.Dialogue, Participants, EndGUID, FDlgHistory(), false));
	EXPECT_EQ(AtEnd->GetActiveNodeIndex(), 0);
	EXPECT_TRUE(AtEnd->WasNodeGUIDVisitedInThisContext(EndGUID));
	EXPECT_TRUE(UDlgContextTestParticipant::EventLog().IsEmpty());
	EXPECT_FALSE(NewContext()->StartWithContextFromNodeGUID(TEXT(""), Graph.Dialogue, Participants, EndGUID, FDlgHistory(), true));
	EXPECT_EQ(UDlgContextTestParticipant::EventLog(), TArray<FString>({TEXT("Hero:EndEntered")}));
}

TEST_F(ContextStartTests, ChoosingAndTheStickyEndedState)
{
	// 1 offers 2 (an end node) and 3, which leads back to 1.
	FDlgContextTestGraph Graph = MakeWalk({1});
	// The new edge is appended, so on node 1 option 0 leads to 2 and option 1 leads to 3.
	Graph.Dialogue->GetNodes()[1]->AddNodeChild(FDlgEdge(3));

	// Both names of the same choice run through the full sequence. The graph is shared by the
	// passes, but each has a new context, because the ended state stays with a context.
	for (const bool bAlias : {false, true})
	{
		auto Choose = [bAlias](UDlgContext& Context, int32 Index) { return bAlias ? Context.ChooseChild(Index) : Context.ChooseOption(Index); };
		UDlgContext* Context = NewContext();
		ASSERT_TRUE(Context->StartWithContext(TEXT(""), Graph.Dialogue, HeroAndShop()));
		ASSERT_EQ(Context->GetOptionsNum(), 2);

		// A bad index: the node reports it, the dialogue ends, nothing moves.
		{
			FScopedLogCapture Capture(true);
			// Two options give the valid indices 0 and 1, so 2 is the first one out of range.
			EXPECT_FALSE(Choose(*Context, 2)) << bAlias;
			EXPECT_TRUE(Capture.Contains(ELogVerbosity::Error, TEXT("OptionSelected - INVALID OptionIndex = 2"))) << bAlias;
		}
		EXPECT_TRUE(Context->HasDialogueEnded());
		EXPECT_EQ(Context->GetActiveNodeIndex(), 1);

		// An ended dialogue is tried again like any other, and stays ended.
		EXPECT_TRUE(Choose(*Context, 1)) << bAlias;
		EXPECT_EQ(Context->GetActiveNodeIndex(), 3);
		EXPECT_TRUE(Choose(*Context, 0)) << bAlias;
		EXPECT_EQ(Context->GetActiveNodeIndex(), 1);
		EXPECT_TRUE(Context->HasDialogueEnded());

		// Choosing the end node enters it (active, visited) and fails; so does any choice made on it.
		EXPECT_FALSE(Choose(*Context, 0)) << bAlias;
		EXPECT_EQ(Context->GetActiveNodeIndex(), 2);
		EXPECT_TRUE(Context->WasNodeIndexVisitedInThisContext(2));
		EXPECT_FALSE(Choose(*Context, 0)) << bAlias;
	}

	// Never started: every choice ends the dialogue.
	UDlgContext* Fresh = NewContext();
	EXPECT_FALSE(Fresh->ChooseOption(0));
	EXPECT_TRUE(Fresh->HasDialogueEnded());
	UDlgContext* FreshAlias = NewContext();
	EXPECT_FALSE(FreshAlias->ChooseChild(0));
	EXPECT_TRUE(FreshAlias->HasDialogueEnded());
	UDlgContext* FreshSequence = NewContext();
	EXPECT_FALSE(FreshSequence->ChooseSpeechSequenceOptionFromReplicated(0));
	EXPECT_TRUE(FreshSequence->HasDialogueEnded());
}

TEST_F(ContextStartTests, ChooseOptionFromAll)
{
	// 1's edge to 2 is unsatisfied (2 refuses entry) but listed; its edge to 3 is satisfied.
	FDlgContextTestGraph Graph = MakeWalk({1});
	UDlgNode* Node1 = Graph.Dialogue->GetNodes()[1];
	Node1->AddNodeChild(FDlgEdge(3));
	UDlgContextTestCondition* Never = NewObject<UDlgContextTestCondition>(Graph.Dialogue);
	Never->bResult = false;
	FDlgCondition Refuse;
	Refuse.ConditionType = EDlgConditionType::Custom;
	Refuse.CustomCondition = Never;
	// The condition sits on node 2 and not on the edge, so the edge counts as unsatisfied through
	// its child. That drops it from the satisfied options but keeps it in the full list.
	Graph.Dialogue->GetNodes()[2]->SetNodeEnterConditions({Refuse});

	UDlgContext* Context = NewContext();
	ASSERT_TRUE(Context->StartWithContext(TEXT(""), Graph.Dialogue, HeroAndShop()));
	ASSERT_EQ(Context->GetAllOptionsNum(), 2);
	ASSERT_EQ(Context->GetOptionsNum(), 1);

	// The full list has two entries, so -1 and 2 lie just outside the valid range on either side.
	for (const int32 BadIndex : {-1, 2})
	{
		FScopedLogCapture Capture(true);
		EXPECT_FALSE(Context->ChooseOptionFromAll(BadIndex));
		const FString Expected = Context->GetErrorMessageWithContext(FString::Printf(TEXT("ChooseOptionFromAll - INVALID given Index = %d"), BadIndex));
		EXPECT_TRUE(Capture.Contains(ELogVerbosity::Error, *Expected)) << BadIndex;
		EXPECT_EQ(Context->GetActiveNodeIndex(), 1);
	}
	EXPECT_TRUE(Context->HasDialogueEnded());

	// The unsatisfied entry is entered all the same: the node decides, without a new check.
	EXPECT_FALSE(Context->ChooseOptionFromAll(0));
	EXPECT_EQ(Context->GetActiveNodeIndex(), 2);

	UDlgContext* Other = NewContext();
	ASSERT_TRUE(Other->StartWithContext(TEXT(""), Graph.Dialogue, HeroAndShop()));
	// The index counts in the full list, where the edge to 3 is entry 1. Among the satisfied
	// options alone the same edge would be option 0.
	EXPECT_TRUE(Other->ChooseOptionFromAll(1));
	EXPECT_EQ(Other->GetActiveNodeIndex(), 3);
	EXPECT_FALSE(Other->HasDialogueEnded());
}

TEST_F(ContextStartTests, ReevaluateOptions)
{
	for (const bool bAlias : {false, true})
	{
		UDlgContext* Fresh = NewContext();
		FScopedLogCapture Capture(true);
		// A context that was never started has no active node to take options from. Both names
		// report the failure as ReevaluateOptions, and, unlike a failed choice, it does not end
		// the dialogue.
		EXPECT_FALSE(bAlias ? Fresh->ReevaluateChildren() : Fresh->ReevaluateOptions());
		EXPECT_TRUE(Capture.Contains(ELogVerbosity::Error,
			*Fresh->GetErrorMessageWithContext(TEXT("ReevaluateOptions - Failed to update dialogue options"))));
		EXPECT_FALSE(Fresh->HasDialogueEnded());
	}

	// The options follow what holds now; a failed re-evaluation does not end the dialogue.
	FDlgContextTestGraph Graph = MakeWalk({1});
	// The condition refers to this object, so changing bResult later alters what the next
	// evaluation of node 2 sees. It starts out satisfied, which gives the one option expected
	// after the start.
	UDlgContextTestCondition* Gate = NewObject<UDlgContextTestCondition>(Graph.Dialogue);
	FDlgCondition Condition;
	Condition.ConditionType = EDlgConditionType::Custom;
	Condition.CustomCondition = Gate;
	Graph.Dialogue->GetNodes()[2]->SetNodeEnterConditions({Condition});

	UDlgContext* Context = NewContext();
	ASSERT_TRUE(Context->StartWithContext(TEXT(""), Graph.Dialogue, HeroAndShop()));
	ASSERT_EQ(Context->GetOptionsNum(), 1);

	// Node 2 is node 1's only child, so closing the gate takes the option count from 1 to 0, and
	// opening it again brings it back to 1.
	Gate->bResult = false;
	Context->ReevaluateOptions();
	EXPECT_EQ(Context->GetOptionsNum(), 0);
	EXPECT_FALSE(Context->HasDialogueEnded());
	Gate->bResult = true;
	EXPECT_TRUE(Context->ReevaluateChildren());
	EXPECT_EQ(Context->GetOptionsNum(), 1);
	// Rebuilding the options does not move the dialogue: node 1 has been active throughout.
	EXPECT_EQ(Context->GetActiveNodeIndex(), 1);
	EXPECT_FALSE(Context->HasDialogueEnded());
}
