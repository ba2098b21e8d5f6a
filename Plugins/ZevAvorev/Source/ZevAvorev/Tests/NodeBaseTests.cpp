/*
 * Builds small dialogue graphs in memory and checks how a node is tested, entered and left by a
 * choice. For entry, nodes made by FDlgTestBuilder are put in a context with named participants,
 * and the tests then compare the option lists, visit histories, fired events and logged errors.
 * Test conditions count their calls, which tells a check that failed from one that was never
 * asked. Other tests call a node or an edge directly, without a context. Settings, visit memory
 * and event log are shared across tests, so the fixture resets them around each one.
 */
#include <gtest/gtest.h>

#include <functional>

#include "DlgTestEnvironment.h"
#include "ContextTestTypes.h"
#include "DlgCondition.h"
#include "DlgContext.h"
#include "DlgDialogue.h"
#include "DlgEvent.h"
#include "DlgMemory.h"
#include "DlgTextArgument.h"
#include "DlgTestBuilder.h"
#include "Logging/DlgLogger.h"
#include "Misc/OutputDeviceCapture.h"
#include "Modules/ModuleManager.h"
#include "Sound/SoundWave.h"
#include "Templates/Casts.h"
#include "UObject/UObjectGlobals.h"
#include "ZevAvorevSettings.h"


namespace
{
	using FAccess = FDlgContextTestAccess;

	// The same condition object may be put on several edges and nodes; its call counter then adds
	// up the calls from all of them.
	FDlgCondition CustomCondition(UDlgContextTestCondition* Condition)
	{
		FDlgCondition Result;
		Result.ConditionType = EDlgConditionType::Custom;
		// Asked of a participant that every context here has, so that nothing is reported.
		Result.ParticipantName = TEXT("Hero");
		Result.CustomCondition = Condition;
		return Result;
	}

	// The participant need not exist in the context; several tests name a missing one on purpose
	// to see who receives the event instead.
	FDlgEvent NamedEvent(const TCHAR* Participant, const TCHAR* Name)
	{
		FDlgEvent Event;
		Event.ParticipantName = Participant;
		Event.EventType = EDlgEventType::Event;
		Event.EventName = Name;
		return Event;
	}

	// The target is not checked, so edges to -1 or to a node that does not exist can be built on
	// purpose. By default an unsatisfied edge is still listed among all options.
	FDlgEdge EdgeTo(int32 Target, TArray<FDlgCondition> Conditions = {}, bool bIncludeIfUnsatisfied = true)
	{
		FDlgEdge Edge(Target);
		Edge.Conditions = MoveTemp(Conditions);
		Edge.bIncludeInAllOptionListIfUnsatisfied = bIncludeIfUnsatisfied;
		return Edge;
	}

	// Supplies contexts, participants and conditions, and shields the tests from each other by
	// saving every plugin setting they change and clearing what they record.
	class NodeBaseTests : public ::testing::Test
	{
	protected:
		static void SetUpTestSuite()
		{
			// Runs once, before the first test of the suite, not before each test.
			StartDialogueTestEnvironment();
		}

		void SetUp() override
		{
			FDlgMemory::GetInstance().Empty();
			// The event log is static and shared by all participants, so it has to start empty for
			// the exact comparisons of fired events.
			UDlgContextTestParticipant::EventLog().Empty();
			Settings = GetMutableDefault<UZevAvorevSettings>();
			SavedBehavior = Settings->NoSatisfiedChildBehavior;
			SavedDefaultTexts = Settings->bSetDefaultEdgeTexts;
			SavedFirstChildOnly = Settings->bSetDefaultEdgeTextOnFirstChildOnly;
			SavedNormalText = Settings->DefaultTextEdgeToNormalNode;
			SavedRemap = Settings->LocalizationRemapSourceStringsToTexts;
		}

		void TearDown() override
		{
			Settings->NoSatisfiedChildBehavior = SavedBehavior;
			Settings->bSetDefaultEdgeTexts = SavedDefaultTexts;
			Settings->bSetDefaultEdgeTextOnFirstChildOnly = SavedFirstChildOnly;
			Settings->DefaultTextEdgeToNormalNode = SavedNormalText;
			Settings->LocalizationRemapSourceStringsToTexts = SavedRemap;
			FDlgMemory::GetInstance().Empty();
		}

		UDlgContext* NewContextWith(UDlgDialogue* Dialogue, const TMap<FName, UObject*>& Participants,
			TSubclassOf<UDlgContext> Class = UDlgContext::StaticClass())
		{
			UDlgContext* Context = NewObject<UDlgContext>(GetTransientPackage(), Class.Get());
			// The dialogue is assigned directly and no node is entered, so each test decides which
			// node comes first and starts from an empty option list.
			FAccess::DialogueOf(*Context) = Dialogue;
			Context->SetParticipants(Participants);
			return Context;
		}

		// A context whose only participant is Hero.
		UDlgContext* NewContext(UDlgDialogue* Dialogue, TSubclassOf<UDlgContext> Class = UDlgContext::StaticClass())
		{
			// Hero is the participant that CustomCondition names, so conditions built with it find
			// their participant here.
			return NewContextWith(Dialogue, {{TEXT("Hero"), NewParticipant(TEXT("Hero"))}}, Class);
		}

		UDlgContextTestParticipant* NewParticipant(const TCHAR* Name)
		{
			UDlgContextTestParticipant* Participant = NewObject<UDlgContextTestParticipant>(GetTransientPackage());
			Participant->ParticipantName = Name;
			return Participant;
		}

		UDlgContextTestCondition* NewCondition(bool bResult)
		{
			UDlgContextTestCondition* Condition = NewObject<UDlgContextTestCondition>(GetTransientPackage());
			Condition->bResult = bResult;
			return Condition;
		}

		// Points at the class default object that the plugin reads too, so a change made through
		// it takes effect at once and lasts until TearDown.
		UZevAvorevSettings* Settings = nullptr;
		EDlgNoSatisfiedChildBehavior SavedBehavior{};
		bool SavedDefaultTexts = true;
		bool SavedFirstChildOnly = true;
		FText SavedNormalText;
		TMap<FString, FText> SavedRemap;
	};
}

// Entry through the context, node by node: events in order on the right participants, both option
// lists, visits in both histories, and a choice that moves on.
TEST_F(NodeBaseTests, WalkThroughEntryAndChoice)
{
	UDlgDialogue* Dialogue = FDlgTestBuilder::NewDialogue(TEXT("Walk"));
	FDlgTestBuilder Builder(*Dialogue);
	// One failing condition is shared by both unsatisfied edges and later by node 2, so its
	// counter covers them all.
	UDlgContextTestCondition* Fails = NewCondition(false);

	UDlgTestNode* Start = Builder.AddNode();
	Start->SetNodeParticipantName(TEXT("Hero"));
	// This event names no participant, so it goes to the node's owner, Hero. The Wave event names
	// Nobody, who is not in the context, and ends up with Hero as well.
	FDlgEvent Gold;
	Gold.EventType = EDlgEventType::ModifyInt;
	Gold.EventName = TEXT("Gold");
	Gold.IntValue = 2;
	Gold.bDelta = true;
	Start->SetNodeEnterEvents({NamedEvent(TEXT("Shop"), TEXT("Greet")), Gold, NamedEvent(TEXT("Nobody"), TEXT("Wave"))});
	Start->AddNodeChild(EdgeTo(2, {CustomCondition(Fails)}));       // unsatisfied, listed
	Start->AddNodeChild(EdgeTo(1));                                 // satisfied
	Start->AddNodeChild(EdgeTo(2, {CustomCondition(Fails)}, false)); // unsatisfied, not listed
	Builder.AddNode({0});
	Builder.AddNode();

	UDlgContextTestParticipant* Hero = NewParticipant(TEXT("Hero"));
	UDlgContextTestParticipant* Shop = NewParticipant(TEXT("Shop"));
	UDlgContext* Context = NewContextWith(Dialogue, {{TEXT("Hero"), Hero}, {TEXT("Shop"), Shop}});

	ASSERT_TRUE(Context->EnterNode(0, {}));
	const TArray<FString> ExpectedEvents{TEXT("Shop:Greet"), TEXT("Hero:Gold=2"), TEXT("Hero:Wave")};
	EXPECT_EQ(UDlgContextTestParticipant::EventLog(), ExpectedEvents);

	// Of the three edges only the second is satisfied. The list of all options holds the first and
	// second; the third is left out because it is unsatisfied and not to be listed.
	ASSERT_EQ(Context->GetOptionsNum(), 1);
	EXPECT_EQ(Context->GetOptionsArray()[0].TargetIndex, 1);
	ASSERT_EQ(Context->GetAllOptionsNum(), 2);
	EXPECT_FALSE(Context->GetAllOptionsArray()[0].IsSatisfied());
	EXPECT_EQ(Context->GetAllOptionsArray()[0].GetEdge().TargetIndex, 2);
	EXPECT_TRUE(Context->GetAllOptionsArray()[1].IsSatisfied());
	EXPECT_EQ(Context->GetAllOptionsArray()[1].GetEdge(), Start->GetNodeChildAt(1));
	// The last argument picks which of the two histories answers, and entering the node must have
	// been recorded in both.
	EXPECT_TRUE(Context->IsNodeVisited(0, Start->GetGUID(), true));
	EXPECT_TRUE(Context->IsNodeVisited(0, Start->GetGUID(), false));

	// The second argument picks the list the index refers to. Index 0 of the satisfied options is
	// the edge to node 1; index 0 of all options would be the unsatisfied edge to node 2.
	ASSERT_TRUE(Start->OptionSelected(0, false, *Context));
	EXPECT_EQ(Context->GetActiveNodeIndex(), 1);
	EXPECT_TRUE(Context->IsNodeVisited(1, Dialogue->GetNodeGUIDForIndex(1), true));
	EXPECT_TRUE(Context->IsNodeVisited(1, Dialogue->GetNodeGUIDForIndex(1), false));
	ASSERT_EQ(Context->GetOptionsNum(), 1);
	EXPECT_EQ(Context->GetOptionsArray()[0].TargetIndex, 0);

	// Back at the start, the unsatisfied entry of the all-options list is entered all the same, and
	// its target's conditions are not asked again.
	ASSERT_TRUE(Dialogue->GetNodes()[1]->OptionSelected(0, true, *Context));
	EXPECT_EQ(Context->GetActiveNodeIndex(), 0);
	// Counted only after node 0 was entered again, because that entry evaluated the edge
	// conditions once more. Any increase from here on would come from the choice itself.
	const int32 CallsBefore = Fails->Calls;
	Dialogue->GetNodes()[2]->SetNodeEnterConditions({CustomCondition(Fails)});
	// Node 2 has no children, so without this setting its entry could fail for lack of a satisfied
	// child and hide what is being tested.
	Settings->NoSatisfiedChildBehavior = EDlgNoSatisfiedChildBehavior::ContinueDialogue;
	EXPECT_TRUE(Start->OptionSelected(0, true, *Context));
	EXPECT_EQ(Context->GetActiveNodeIndex(), 2);
	EXPECT_EQ(Fails->Calls, CallsBefore);

	// An index outside its list is reported and fails.
	FScopedLogCapture Capture(true);
	// One index lies past the end and the other is negative; each logs one error, and the text
	// names the index and the context.
	EXPECT_FALSE(Start->OptionSelected(3, true, *Context));
	EXPECT_FALSE(Start->OptionSelected(-1, false, *Context));
	EXPECT_EQ(Capture.CountLines(ELogVerbosity::Error), 2);
	EXPECT_TRUE(Capture.Contains(TEXT("OptionSelected - INVALID OptionIndex = 3")));
	EXPECT_TRUE(Capture.Contains(*Context->GetContextString()));
}

// What decides whether an edge from node 0 is satisfied.
TEST_F(NodeBaseTests, EdgeEvaluationCases)
{
	// One edge with the graph around it, the expected answer and the number of times the case's
	// condition may be asked.
	struct FCase
	{
		const char* Name;
		// Builds nodes 1.. of the dialogue and returns node 0's edge.
		std::function<FDlgEdge(FDlgTestBuilder&, UDlgContextTestCondition*)> Build;
		bool bExpected;
		// Tells two kinds of false apart: with 0 the edge was rejected before its condition was
		// reached, with 1 the condition was asked and failed.
		int32 ExpectedConditionCalls;
	};

	// In the first three cases the target is unusable, so the answer is false with 0 calls: the
	// target is checked before any condition is asked.
	const FCase Cases[] = {
		{"no target", [](FDlgTestBuilder&, UDlgContextTestCondition* C) { return EdgeTo(-1, {CustomCondition(C)}); }, false, 0},
		{"target outside the nodes", [](FDlgTestBuilder&, UDlgContextTestCondition* C) { return EdgeTo(5, {CustomCondition(C)}); }, false, 0},
		{"null target slot", [](FDlgTestBuilder& B, UDlgContextTestCondition* C) { B.AddNullNode(); return EdgeTo(1, {CustomCondition(C)}); }, false, 0},
		{"plain target, condition holds", [](FDlgTestBuilder& B, UDlgContextTestCondition* C) { B.AddNode(); return EdgeTo(1, {CustomCondition(C)}); }, true, 1},
		{"target's enter condition fails", [](FDlgTestBuilder& B, UDlgContextTestCondition* C) {
			 // The condition sits on the target and the edge has none, so the false answer can
			 // only come from the target.
			 B.AddNode()->SetNodeEnterConditions({CustomCondition(C)});
			 C->bResult = false;
			 return EdgeTo(1);
		 }, false, 1},
		// The target is on the path: its enter conditions are not asked, only the edge's.
		{"self edge", [](FDlgTestBuilder& B, UDlgContextTestCondition* C) {
			 // Node 0 was added by the loop below before this builder runs, so it can be reached
			 // through the dialogue.
			 B.Dialogue.GetNodes()[0]->SetNodeEnterConditions({CustomCondition(C)});
			 C->bResult = false;
			 return EdgeTo(0);
		 }, true, 0},
		{"child test, no children", [](FDlgTestBuilder& B, UDlgContextTestCondition*) {
			 // Without children there is nothing that could be satisfied, so the child test fails.
			 B.AddNode()->SetCheckChildrenOnEvaluation(true);
			 return EdgeTo(1);
		 }, false, 0},
		{"child test, every child fails", [](FDlgTestBuilder& B, UDlgContextTestCondition* C) {
			 UDlgTestNode* Target = B.AddNode();
			 Target->SetCheckChildrenOnEvaluation(true);
			 // The two children fail for different reasons: the first has no target and never asks
			 // anything, the second asks its condition once. That makes 1 call in total.
			 Target->AddNodeChild(EdgeTo(-1));
			 Target->AddNodeChild(EdgeTo(2, {CustomCondition(C)}));
			 B.AddNode();
			 C->bResult = false;
			 return EdgeTo(1);
		 }, false, 1},
		{"child test, a child holds", [](FDlgTestBuilder& B, UDlgContextTestCondition* C) {
			 // The child edge to node 2 has no condition and therefore holds; the single call
			 // comes from the edge between node 0 and node 1.
			 UDlgTestNode* Target = B.AddNode({2});
			 Target->SetCheckChildrenOnEvaluation(true);
			 B.AddNode();
			 return EdgeTo(1, {CustomCondition(C)});
		 }, true, 1},
		// The edge back to the target finds it on the path; only its own condition decides.
		{"child test, self edge holds", [](FDlgTestBuilder& B, UDlgContextTestCondition* C) {
			 // The condition is asked twice: once as the enter condition of node 1 and once on its
			 // edge to itself. Following that edge does not ask the enter condition again, which
			 // would make it 3.
			 UDlgTestNode* Target = B.AddNode();
			 Target->SetCheckChildrenOnEvaluation(true);
			 Target->AddNodeChild(EdgeTo(1, {CustomCondition(C)}));
			 Target->SetNodeEnterConditions({CustomCondition(C)});
			 return EdgeTo(1);
		 }, true, 2},
		{"child test, self edge fails", [](FDlgTestBuilder& B, UDlgContextTestCondition* C) {
			 // Node 1 has no enter condition here, so the one call comes from its edge to itself,
			 // and that failure leaves no satisfied child.
			 UDlgTestNode* Target = B.AddNode();
			 Target->SetCheckChildrenOnEvaluation(true);
			 Target->AddNodeChild(EdgeTo(1, {CustomCondition(C)}));
			 C->bResult = false;
			 return EdgeTo(1);
		 }, false, 1},
	};

	for (const FCase& Case : Cases)
	{
		UDlgDialogue* Dialogue = FDlgTestBuilder::NewDialogue(TEXT("Edges"));
		FDlgTestBuilder Builder(*Dialogue);
		// Node 0 is added before the case builds its nodes, so those get the indices from 1 on
		// that the edges refer to.
		UDlgTestNode* Parent = Builder.AddNode();
		// The condition starts out true; a case that needs a failing one flips it while building.
		UDlgContextTestCondition* Condition = NewCondition(true);
		const FDlgEdge Edge = Case.Build(Builder, Condition);
		UDlgContext* Context = NewContext(Dialogue);

		FScopedLogCapture Capture(true);
		// The second argument is the path of nodes already being checked. Starting it with node 0
		// is what lets the self edge find its target on the path.
		EXPECT_EQ(Edge.Evaluate(*Context, {Parent}), Case.bExpected) << Case.Name;
		EXPECT_EQ(Condition->Calls, Case.ExpectedConditionCalls) << Case.Name;
		// An edge without a usable target is simply unsatisfied and must not be reported as an
		// error.
		EXPECT_EQ(Capture.CountLines(ELogVerbosity::Error), 0) << Case.Name;
	}
}

TEST_F(NodeBaseTests, EntryRestrictions)
{
	UDlgDialogue* Dialogue = FDlgTestBuilder::NewDialogue(TEXT("Restrictions"));
	FDlgTestBuilder Builder(*Dialogue);
	Builder.AddNode({1, 2});
	UDlgTestNode* Once = Builder.AddNode();
	Once->SetEnterRestriction(EDlgEntryRestriction::Once);
	UDlgTestNode* PerContext = Builder.AddNode();
	PerContext->SetEnterRestriction(EDlgEntryRestriction::OncePerContext);
	// A restriction alone counts as an enter condition, even though neither node has any condition
	// in its list.
	EXPECT_TRUE(Once->HasAnyEnterConditions());
	EXPECT_TRUE(PerContext->HasAnyEnterConditions());
	EXPECT_FALSE(Dialogue->GetNodes()[0]->HasAnyEnterConditions());

	// Nodes 1 and 2 have no children, so entering them succeeds only if a node without a satisfied
	// child lets the dialogue go on.
	Settings->NoSatisfiedChildBehavior = EDlgNoSatisfiedChildBehavior::ContinueDialogue;
	UDlgContext* First = NewContext(Dialogue);
	EXPECT_TRUE(First->IsNodeEnterable(1, {}));
	EXPECT_TRUE(First->IsNodeEnterable(2, {}));
	ASSERT_TRUE(First->EnterNode(1, {}));
	ASSERT_TRUE(First->EnterNode(2, {}));
	EXPECT_FALSE(First->IsNodeEnterable(1, {}));
	EXPECT_FALSE(First->IsNodeEnterable(2, {}));

	// A new context: Once remembers every context since the memory was cleared, OncePerContext does not.
	UDlgContext* Second = NewContext(Dialogue);
	EXPECT_FALSE(Second->IsNodeEnterable(1, {}));
	EXPECT_TRUE(Second->IsNodeEnterable(2, {}));
	// This clears only the shared memory. Second never entered node 1 itself, so nothing is left
	// to forbid it.
	FDlgMemory::GetInstance().Empty();
	EXPECT_TRUE(Second->IsNodeEnterable(1, {}));

	// Enter conditions come first: when they fail, the history is never asked.
	UDlgContextTestCountingContext* Counting = Cast<UDlgContextTestCountingContext>(
		NewContext(Dialogue, UDlgContextTestCountingContext::StaticClass()));
	UDlgContextTestCondition* Fails = NewCondition(false);
	Once->SetNodeEnterConditions({CustomCondition(Fails)});
	EXPECT_FALSE(Counting->IsNodeEnterable(1, {}));
	EXPECT_EQ(Fails->Calls, 1);
	// The counting context counts the history lookups: none may happen while the enter condition
	// fails, and exactly one once it holds.
	EXPECT_EQ(Counting->VisitTests, 0);
	Fails->bResult = true;
	EXPECT_TRUE(Counting->IsNodeEnterable(1, {}));
	EXPECT_EQ(Counting->VisitTests, 1);

	// A restriction value outside the enumeration restricts nothing and asks no history.
	PerContext->SetEnterRestriction(static_cast<EDlgEntryRestriction>(9));
	// First did enter node 2 earlier and was refused for it, so the true answer now comes from the
	// unknown restriction value alone.
	EXPECT_TRUE(First->IsNodeEnterable(2, {}));
	EXPECT_TRUE(Counting->IsNodeEnterable(2, {}));
	EXPECT_EQ(Counting->VisitTests, 1);
}

TEST_F(NodeBaseTests, NoSatisfiedChildBehavior)
{
	struct FCase
	{
		// The table includes a value outside the enumeration, which has to behave like
		// ContinueDialogue: entry succeeds and nothing is logged.
		EDlgNoSatisfiedChildBehavior Behavior;
		bool bExpected;
		int32 ExpectedErrors;
	};
	const FCase Cases[] = {
		{EDlgNoSatisfiedChildBehavior::ContinueDialogue, true, 0},
		{EDlgNoSatisfiedChildBehavior::EndDialogue, false, 0},
		{EDlgNoSatisfiedChildBehavior::PrintErrorAndEndDialogue, false, 1},
		{static_cast<EDlgNoSatisfiedChildBehavior>(7), true, 0},
	};

	UDlgDialogue* Dialogue = FDlgTestBuilder::NewDialogue(TEXT("NoChild"));
	FDlgTestBuilder Builder(*Dialogue);
	UDlgTestNode* Node = Builder.AddNode();
	// Both edges fail, but only the first may be listed while unsatisfied. That gives 0 satisfied
	// options and 1 entry in the list of all options.
	Node->AddNodeChild(EdgeTo(1, {CustomCondition(NewCondition(false))}));
	Node->AddNodeChild(EdgeTo(1, {CustomCondition(NewCondition(false))}, false));
	Builder.AddNode();

	for (const FCase& Case : Cases)
	{
		Settings->NoSatisfiedChildBehavior = Case.Behavior;
		UDlgContext* Context = NewContext(Dialogue);
		FScopedLogCapture Capture(true);
		EXPECT_EQ(Context->EnterNode(0, {}), Case.bExpected) << static_cast<int32>(Case.Behavior);
		// The lists are checked after refused entries too: they must be filled whatever the
		// behaviour decides.
		EXPECT_EQ(Context->GetOptionsNum(), 0);
		ASSERT_EQ(Context->GetAllOptionsNum(), 1);
		EXPECT_FALSE(Context->GetAllOptionsArray()[0].IsSatisfied());
		EXPECT_EQ(Capture.CountLines(ELogVerbosity::Error), Case.ExpectedErrors);
		if (Case.ExpectedErrors > 0)
		{
			EXPECT_TRUE(Capture.Contains(TEXT("ReevaluateChildren - ")));
			EXPECT_TRUE(Capture.Contains(*Context->GetContextString()));
		}
	}
}

TEST_F(NodeBaseTests, EnterEventsFallBackToTheOwner)
{
	UDlgDialogue* Dialogue = FDlgTestBuilder::NewDialogue(TEXT("Events"));
	FDlgTestBuilder Builder(*Dialogue);
	UDlgTestNode* Node = Builder.AddNode();
	Node->SetNodeParticipantName(TEXT("Hero"));
	// The two events miss their participant in different ways: Stranger is not in the context at
	// all, while Dying is there but marked for destruction. Both have to reach the owner, in the
	// order given.
	Node->SetNodeEnterEvents({NamedEvent(TEXT("Stranger"), TEXT("Ask")), NamedEvent(TEXT("Dying"), TEXT("Die"))});
	Settings->NoSatisfiedChildBehavior = EDlgNoSatisfiedChildBehavior::ContinueDialogue;

	UDlgContextTestParticipant* Dying = NewParticipant(TEXT("Dying"));
	Dying->MarkPendingKill();
	UDlgContext* WithOwner = NewContextWith(Dialogue, {{TEXT("Hero"), NewParticipant(TEXT("Hero"))}, {TEXT("Dying"), Dying}});
	// The result is not checked, as only the fired events matter here.
	WithOwner->EnterNode(0, {});
	const TArray<FString> ToOwner{TEXT("Hero:Ask"), TEXT("Hero:Die")};
	EXPECT_EQ(UDlgContextTestParticipant::EventLog(), ToOwner);

	// Without the owner either, the events are called with no participant, which they report.
	UDlgContextTestParticipant::EventLog().Empty();
	// This context holds neither the named participants nor the owner Hero. Shop is present but
	// must not receive anything, so the log stays empty.
	UDlgContext* WithoutOwner = NewContextWith(Dialogue, {{TEXT("Shop"), NewParticipant(TEXT("Shop"))}});
	FScopedLogCapture Capture(true);
	WithoutOwner->EnterNode(0, {});
	EXPECT_TRUE(UDlgContextTestParticipant::EventLog().IsEmpty());
	EXPECT_TRUE(Capture.Contains(TEXT("FireNodeEnterEvents::Call")));
}

TEST_F(NodeBaseTests, NestedEnterChecksAreBounded)
{
	// 0 -> 1 -> ... -> Last, every node between testing its children: each check nests the next.
	auto MakeChain = [](int32 Length) {
		// Length 200 gives nodes 0 to 200, each pointing at the next. Node 0 does not test its
		// children, since the checks below start at node 1.
		UDlgDialogue* Dialogue = FDlgTestBuilder::NewDialogue(TEXT("Chain"));
		FDlgTestBuilder Builder(*Dialogue);
		for (int32 Index = 0; Index < Length; ++Index)
		{
			UDlgTestNode* Node = Builder.AddNode({Index + 1});
			Node->SetCheckChildrenOnEvaluation(Index > 0);
		}
		// The last node has no children and does not test for them, so it is enterable and the
		// chain above it can hold.
		Builder.AddNode();
		return Dialogue;
	};

	// Checking node 1 nests through nodes 1 to 200, well below the limit of 1024, so the answer is
	// true and nothing is logged.
	UDlgDialogue* Short = MakeChain(200);
	FScopedLogCapture Capture(true);
	EXPECT_TRUE(NewContext(Short)->IsNodeEnterable(1, {}));
	EXPECT_EQ(Capture.CountLines(ELogVerbosity::Error), 0);

	UDlgDialogue* Long = MakeChain(3000);
	// No edge of this chain has a condition, so only the nesting limit can make the answer false.
	// A single error is expected, not one for each level on the way back.
	EXPECT_FALSE(NewContext(Long)->IsNodeEnterable(1, {}));
	EXPECT_EQ(Capture.CountLines(ELogVerbosity::Error), 1);
	EXPECT_TRUE(Capture.Contains(TEXT("IsNodeEnterable - more than 1024 nested enter checks")));
}

TEST_F(NodeBaseTests, IndexAccessorsCheckTheIndex)
{
	UDlgDialogue* Dialogue = FDlgTestBuilder::NewDialogue(TEXT("Accessors"));
	FDlgTestBuilder Builder(*Dialogue);
	// The targets 4, 5 and 6 do not exist as nodes. That does not matter, because these accessors
	// check the position in the edge list and not the target.
	UDlgTestNode* Node = Builder.AddNode({4, 5, 6});
	Node->SetNodeEnterConditions({FDlgCondition()});

	{
		FScopedLogCapture Capture(true);
		// Addresses are compared: a bad index yields the one shared invalid edge, since a
		// reference cannot be null. The pointer accessors return null instead.
		EXPECT_EQ(&Node->GetNodeChildAt(3), &FDlgEdge::GetInvalidEdge());
		EXPECT_EQ(&Node->GetNodeChildAt(-1), &FDlgEdge::GetInvalidEdge());
		EXPECT_EQ(Node->GetSafeMutableNodeChildAt(3), nullptr);
		EXPECT_EQ(Node->GetMutableEnterConditionAt(1), nullptr);
		// Removing at an index outside the list is reported and leaves all three edges in place.
		Node->RemoveChildAt(3);
		Node->RemoveChildAt(-1);
		EXPECT_EQ(Node->GetNumNodeChildren(), 3);
		// Six calls with a bad index make six errors: two from GetNodeChildAt, one from each of
		// the two pointer accessors and two from RemoveChildAt.
		EXPECT_EQ(Capture.CountLines(ELogVerbosity::Error), 6);
		EXPECT_TRUE(Capture.Contains(TEXT("GetNodeChildAt - INVALID EdgeIndex = 3")));
		EXPECT_TRUE(Capture.Contains(TEXT("GetNodeChildAt - INVALID EdgeIndex = -1")));

		// The silent accessors stay silent.
		EXPECT_EQ(Node->GetMutableNodeChildAt(3), nullptr);
		// Finding no edge with target 7 is an ordinary answer for a search, so the error count
		// stays at six.
		EXPECT_EQ(Node->GetMutableNodeChildForTargetIndex(7), nullptr);
		EXPECT_EQ(Capture.CountLines(ELogVerbosity::Error), 6);
	}

	EXPECT_EQ(Node->GetNodeChildAt(1).TargetIndex, 5);
	EXPECT_EQ(Node->GetSafeMutableNodeChildAt(2), &Node->GetNodeChildren()[2]);
	EXPECT_EQ(Node->GetMutableEnterConditionAt(0), &Node->GetNodeEnterConditions()[0]);
	EXPECT_EQ(Node->GetMutableNodeChildForTargetIndex(6)->TargetIndex, 6);
	// The later edges move up by one, so index 0 now holds the edge to 5 and earlier indices or
	// pointers no longer fit.
	Node->RemoveChildAt(0);
	ASSERT_EQ(Node->GetNumNodeChildren(), 2);
	EXPECT_EQ(Node->GetNodeChildAt(0).TargetIndex, 5);
}

TEST_F(NodeBaseTests, EdgeEqualityIgnoresEdgeDataAndConstructedText)
{
	FDlgEdge Left = EdgeTo(3, {CustomCondition(NewCondition(true))});
	FDlgEdge Right = Left;
	Right.EdgeData = NewObject<UDlgTestNodeData>(GetTransientPackage());
	// Right now differs from Left in its data object and its constructed text, and in nothing
	// else.
	FDlgEdgeTestAccess::ConstructedTextOf(Right) = FText::FromString(TEXT("Shown"));
	EXPECT_EQ(Left, Right);

	// A copy keeps the constructed text.
	FDlgEdge Copy = Right;
	EXPECT_TRUE(FDlgEdgeTestAccess::ConstructedTextOf(Copy).EqualTo(FText::FromString(TEXT("Shown"))));

	FDlgEdge OtherConditions = Left;
	// From here on each variant starts as a copy of Left and changes one thing, so each inequality
	// can be put down to that change.
	OtherConditions.Conditions.Add(FDlgCondition());
	EXPECT_NE(Left, OtherConditions);
	FDlgEdge OtherText = Left;
	OtherText.SetText(FText::FromString(TEXT("Other")));
	EXPECT_NE(Left, OtherText);
	FDlgEdge OtherListing = Left;
	OtherListing.bIncludeInAllOptionListIfUnsatisfied = false;
	EXPECT_NE(Left, OtherListing);
}

TEST_F(NodeBaseTests, VoiceSoundWaveAndGUIDRenewal)
{
	UDlgDialogue* Dialogue = FDlgTestBuilder::NewDialogue(TEXT("Voice"));
	FDlgTestBuilder Builder(*Dialogue);
	UDlgTestNode* Node = Builder.AddNode();
	// Voice also accepts sounds that are not sound waves; the accessor then answers null and
	// leaves the field as it is.
	Node->Voice = NewObject<UDlgContextTestSound>(GetTransientPackage());
	EXPECT_EQ(Node->GetNodeVoiceSoundWave(), nullptr);
	USoundWave* Wave = NewObject<USoundWave>(GetTransientPackage());
	Node->Voice = Wave;
	EXPECT_EQ(Node->GetNodeVoiceSoundWave(), Wave);

	const FGuid Original = Node->GetGUID();
	// A duplicate must not share the identity of its source, because visits and restrictions are
	// looked up by GUID.
	Node->PostDuplicate(false);
	EXPECT_TRUE(Node->HasGUID());
	EXPECT_NE(Node->GetGUID(), Original);
	Node->PostEditImport();
	EXPECT_TRUE(Node->HasGUID());

	// Renewal applies only to a node that has a GUID; one without stays without after both hooks.
	Node->SetGUID(FGuid());
	Node->PostDuplicate(false);
	Node->PostEditImport();
	EXPECT_FALSE(Node->HasGUID());
}

// The edge texts are formatted on entry, after the enter events ran.
TEST_F(NodeBaseTests, EntryRebuildsEdgeTextsAfterTheEvents)
{
	UDlgDialogue* Dialogue = FDlgTestBuilder::NewDialogue(TEXT("Texts"));
	FDlgTestBuilder Builder(*Dialogue);
	UDlgTestNode* Shop = Builder.AddNode();
	Shop->SetNodeParticipantName(TEXT("Hero"));
	// The event names no participant, so it changes the Gold of the owner, Hero, who has a new
	// participant object in this context.
	FDlgEvent Pay;
	Pay.EventType = EDlgEventType::ModifyInt;
	Pay.EventName = TEXT("Gold");
	Pay.IntValue = 3;
	Shop->SetNodeEnterEvents({Pay});
	FDlgEdge Edge = EdgeTo(1);
	Edge.SetText(FText::FromString(TEXT("Pay {Gold}")));
	Shop->AddNodeChild(Edge);
	Builder.AddNode();

	// The argument list follows the text; a None participant stands for the node's owner.
	Shop->RebuildTextArguments(false);
	EXPECT_EQ(Shop->GetNodeChildAt(0).GetTextArguments().Num(), 0);
	Shop->RebuildTextArguments(true);
	ASSERT_EQ(Shop->GetNodeChildAt(0).GetTextArguments().Num(), 1);
	// This is a reference into the node's own edge, so the type and variable set below are what
	// the entry uses to format the text.
	FDlgTextArgument& Gold = FDlgEdgeTestAccess::TextArgumentsOf(*Shop->GetMutableNodeChildAt(0))[0];
	EXPECT_EQ(Gold.DisplayString, TEXT("Gold"));
	Gold.Type = EDlgTextArgumentType::DialogueInt;
	Gold.VariableName = TEXT("Gold");

	UDlgContext* Context = NewContext(Dialogue);
	ASSERT_TRUE(Context->EnterNode(0, {}));
	ASSERT_EQ(Context->GetOptionsNum(), 1);
	// The option and the node's own edge must both show the new amount. Had the text been
	// formatted before the Pay event ran, it would show the Gold from before.
	EXPECT_EQ(Context->GetOptionsArray()[0].GetText().ToString(), TEXT("Pay 3"));
	EXPECT_EQ(Shop->GetNodeChildAt(0).GetText().ToString(), TEXT("Pay 3"));
}

TEST_F(NodeBaseTests, DefaultEdgeTextsAndRemapping)
{
	Settings->bSetDefaultEdgeTexts = true;
	Settings->DefaultTextEdgeToNormalNode = FText::FromString(TEXT("Next"));
	Settings->LocalizationRemapSourceStringsToTexts = {{TEXT("Yes"), FText::FromString(TEXT("Aye"))}};

	// Makes a node with three edges to node 0, two with empty text and one with "Yes". The outer
	// object decides whether the node belongs to a dialogue.
	auto MakeNode = [](UObject* Outer) {
		UDlgTestNode* Node = NewObject<UDlgTestNode>(Outer);
		for (const TCHAR* Text : {TEXT(""), TEXT(""), TEXT("Yes")})
		{
			FDlgEdge Edge(0);
			Edge.SetText(FText::FromString(Text));
			Node->AddNodeChild(Edge);
		}
		return Node;
	};
	// Reads the raw text of each edge, since the defaults and the remapping change that and not
	// the formatted text.
	auto Texts = [](const UDlgNode* Node) {
		TArray<FString> Result;
		for (const FDlgEdge& Edge : Node->GetNodeChildren())
		{
			Result.Add(Edge.GetUnformattedText().ToString());
		}
		return Result;
	};

	UDlgDialogue* Dialogue = FDlgTestBuilder::NewDialogue(TEXT("Defaults"));
	// Gives the dialogue a node 0, so the edges have an ordinary node as target and the default
	// text for such nodes applies.
	FDlgTestBuilder(*Dialogue).AddNode();

	// Only the first edge takes the default unless asked otherwise; the remapping reaches every edge.
	Settings->bSetDefaultEdgeTextOnFirstChildOnly = true;
	UDlgTestNode* FirstOnly = MakeNode(Dialogue);
	// With false as the last argument the edges are left out, so even "Yes" stays as it was.
	FirstOnly->UpdateTextsValuesFromDefaultsAndRemappings(*Settings, false);
	EXPECT_EQ(Texts(FirstOnly), TArray<FString>({TEXT(""), TEXT(""), TEXT("Yes")}));
	FirstOnly->UpdateTextsValuesFromDefaultsAndRemappings(*Settings, true);
	EXPECT_EQ(Texts(FirstOnly), TArray<FString>({TEXT("Next"), TEXT(""), TEXT("Aye")}));

	Settings->bSetDefaultEdgeTextOnFirstChildOnly = false;
	UDlgTestNode* Every = MakeNode(Dialogue);
	Every->UpdateTextsValuesFromDefaultsAndRemappings(*Settings, true);
	// Both empty texts take the default. "Yes" is not empty, so it takes no default and is only
	// remapped to "Aye".
	EXPECT_EQ(Texts(Every), TArray<FString>({TEXT("Next"), TEXT("Next"), TEXT("Aye")}));

	// A node outside any dialogue takes its targets for ordinary nodes.
	UDlgTestNode* Loose = MakeNode(GetTransientPackage());
	Loose->UpdateTextsValuesFromDefaultsAndRemappings(*Settings, true);
	EXPECT_EQ(Texts(Loose), TArray<FString>({TEXT("Next"), TEXT("Next"), TEXT("Aye")}));

	// With the defaults off, only the remapping applies.
	Settings->bSetDefaultEdgeTexts = false;
	UDlgTestNode* RemapOnly = MakeNode(Dialogue);
	RemapOnly->UpdateTextsValuesFromDefaultsAndRemappings(*Settings, true);
	// The empty texts stay empty now, while "Yes" still becomes "Aye": the two steps do not depend
	// on each other.
	EXPECT_EQ(Texts(RemapOnly), TArray<FString>({TEXT(""), TEXT(""), TEXT("Aye")}));
}
