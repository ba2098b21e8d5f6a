/*
 * Drives the flow nodes (end, proxy and selector) by entering them through a real context. Each
 * test builds a small dialogue whose nodes are numbered in the order they are added, and edges and
 * proxies refer to those numbers. Entering a node fires its events into the participant, then
 * either fills the options or moves on to another node, so the recorded events and the active
 * index show the path taken. Random selectors draw from a replaceable source and keep their picks
 * in the global dialogue memory. Both outlive a single test, which is why setup installs and
 * clears them and teardown restores them.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <random>

#include "DlgTestEnvironment.h"
#include "Containers/StringConv.h"
#include "DlgContext.h"
#include "DlgDialogue.h"
#include "DlgMemory.h"
#include "DlgTestBuilder.h"
#include "FlowNodeTestTypes.h"
#include "Logging/DlgLogger.h"
#include "Logging/MessageLog.h"
#include "Math/MathUtility.h"
#include "Modules/ModuleManager.h"
#include "Nodes/DlgNode_End.h"
#include "Nodes/DlgNode_Proxy.h"
#include "Nodes/DlgNode_Selector.h"
#include "Nodes/DlgNode_Start.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"


namespace
{
	using FAccess = FDlgDialogueTestAccess;

	// A fixed-seed draw sequence, in [0, RAND_MAX] as the C library's rand() gives.
	class FSeededRandom : public IRandomSource
	{
	public:
		explicit FSeededRandom(uint32 Seed) : Engine(Seed) {}
		// The engine yields 32 bits. Dropping the top one keeps the result from turning negative
		// when it is converted.
		int32 Next() override { return static_cast<int32>(Engine() & 0x7FFFFFFF); }
		std::mt19937 Engine;
	};

	// Replays the given draws, then 0.
	class FScriptedRandom : public IRandomSource
	{
	public:
		TArray<int32> Values;
		int32 Taken = 0;
		// Taken advances only while scripted values remain, so draws past the end return 0 and are
		// not counted.
		int32 Next() override { return Values.IsValidIndex(Taken) ? Values[Taken++] : 0; }
	};

	// The dialogue plug-in's message-log reports since construction.
	class FFlowReports
	{
	public:
		// Remembers how many entries exist now, and counting starts there. The sink's list must
		// therefore only grow while this object is in use; emptying it would make the stored index
		// meaningless.
		FFlowReports() : First(FMessageLogSink::Get().GetEntries().Num()) {}

		// Error reports that start with Prefix (the operation's "Name - " part).
		int32 Errors(const TCHAR* Prefix) const { return Count(Prefix, true); }

		// A null prefix matches everything, which makes this the total number of errors.
		int32 AllErrors() const { return Errors(nullptr); }

		// Reports of any severity that start with Prefix (null: every report).
		int32 Count(const TCHAR* Prefix, bool bErrorsOnly = false) const
		{
			int32 Found = 0;
			const TArray<FMessageLogEntry>& Entries = FMessageLogSink::Get().GetEntries();
			for (int32 Index = First; Index < Entries.Num(); Index++)
			{
				const FMessageLogEntry& Entry = Entries[Index];
				// Entries of other logs are skipped. The prefix is compared with case, since it
				// identifies the reporting operation exactly.
				if (Entry.LogName == FName(TEXT("Dialogue Plugin")) && (!bErrorsOnly || Entry.Severity == EMessageSeverity::Error)
					&& (Prefix == nullptr || Entry.Text.StartsWith(Prefix, ESearchCase::CaseSensitive)))
				{
					Found++;
				}
			}
			return Found;
		}

	private:
		int32 First = 0;
	};

	// Asks Hero about Name. The fixture answers true only for names in TrueConditions, so a
	// condition such as "Closed" that no test adds there stays false.
	FDlgCondition HeroCondition(const TCHAR* Name)
	{
		FDlgCondition Condition;
		Condition.ConditionType = EDlgConditionType::EventCall;
		Condition.ParticipantName = TEXT("Hero");
		Condition.CallbackName = Name;
		return Condition;
	}

	// Hero records the name on firing, so the order of names in its Events array is the order in
	// which nodes were entered.
	FDlgEvent HeroEvent(const TCHAR* Name)
	{
		FDlgEvent Event;
		Event.EventType = EDlgEventType::Event;
		Event.ParticipantName = TEXT("Hero");
		Event.EventName = Name;
		return Event;
	}

	class FlowNodeTests : public ::testing::Test
	{
	public:
		static void SetUpTestSuite()
		{
			StartDialogueTestEnvironment();
		}

		void SetUp() override
		{
			// The earlier source is kept so that teardown can put it back.
			PreviousRandom = FMath::SetRandSource(&Random);
			Fresh();
		}

		void TearDown() override
		{
			// Random is a member of this fixture, so leaving it installed would leave a dangling
			// pointer once the test object is destroyed.
			FMath::SetRandSource(PreviousRandom);
			FDlgMemory::GetInstance().Empty();
		}

		// A new empty dialogue, participant and context, and an empty dialogue memory: one per case of a table.
		void Fresh()
		{
			// Picks of an earlier case would otherwise influence the next one.
			FDlgMemory::GetInstance().Empty();
			Dialogue = FDlgTestBuilder::NewDialogue(TEXT("Flow"));
			Hero = NewObject<UFlowNodeTestParticipant>(GetTransientPackage());
			Context = NewObject<UDlgContext>(GetTransientPackage());
			// Sets the dialogue directly instead of starting it, so no node has been entered and
			// each test chooses where to begin.
			FDlgContextTestAccess::DialogueOf(*Context) = Dialogue;
			Context->SetParticipants({{FName(TEXT("Hero")), Hero}});
		}

		// A node of class T with a new GUID and one edge per target, appended to the dialogue's nodes.
		template <typename T>
		T* Add(std::initializer_list<int32> Targets = {}, bool bWithGUID = true)
		{
			T* Node = NewObject<T>(Dialogue);
			if (bWithGUID)
			{
				FDlgNodeTestAccess::GUIDOf(*Node) = FGuid::NewGuid();
			}
			// Targets are indices and may name nodes that don't exist yet; a test adds those
			// afterwards in matching order. The first node added is 0, the next is 1.
			for (const int32 Target : Targets)
			{
				Node->AddNodeChild(FDlgEdge(Target));
			}
			const int32 Index = FAccess::NodesOf(*Dialogue).Add(Node);
			if (bWithGUID)
			{
				// The GUID map has to agree with the node array. Nodes without a GUID are left
				// out, because they would all share one key.
				FAccess::NodesGUIDToIndexMapOf(*Dialogue).Add(Node->GetGUID(), Index);
			}
			return Node;
		}

		// A plain node whose only edge leads back to itself: always offered, so entering it goes on.
		UDlgNode* AddLeaf(bool bWithGUID = true)
		{
			UDlgNode* Leaf = Add<UDlgTestNode>({}, bWithGUID);
			// The edge can be added only now, as the node's index isn't known until it is in the
			// array.
			Leaf->AddNodeChild(FDlgEdge(IndexOf(Leaf)));
			return Leaf;
		}

		// The proxy's target is a field of its own, separate from its edges. Targets adds ordinary
		// edges, which play no part in where it leads.
		UDlgNode_Proxy* AddProxy(int32 TargetIndex, std::initializer_list<int32> Targets = {})
		{
			UDlgNode_Proxy* Proxy = Add<UDlgNode_Proxy>(Targets);
			FDlgProxyTestAccess::TargetOf(*Proxy) = TargetIndex;
			return Proxy;
		}

		UDlgNode_Selector* AddSelector(EDlgNodeSelectorType Type, std::initializer_list<int32> Targets, bool bCycle = false, bool bAvoid = false)
		{
			UDlgNode_Selector* Selector = Add<UDlgNode_Selector>(Targets);
			FDlgSelectorTestAccess::TypeOf(*Selector) = Type;
			FDlgSelectorTestAccess::CycleOf(*Selector) = bCycle;
			FDlgSelectorTestAccess::AvoidOf(*Selector) = bAvoid;
			return Selector;
		}

		// Replaces all conditions of that edge with a single one. The edge must exist, as the
		// returned pointer is used without a test.
		static void SetEdgeCondition(UDlgNode& Node, int32 EdgeIndex, const TCHAR* ConditionName)
		{
			Node.GetMutableNodeChildAt(EdgeIndex)->Conditions = {HeroCondition(ConditionName)};
		}

		int32 IndexOf(const UDlgNode* Node) const { return FAccess::NodesOf(*Dialogue).IndexOfByKey(Node); }

		// The selector's picked list as the dialogue memory holds it, or null when it was never created.
		const TArray<FGuid>* SavedPicks(const UDlgNode& Selector) const
		{
			// Looks up the dialogue first and the node second. The result points into the memory's
			// own storage, so fetch it again after further entries instead of keeping it.
			const FDlgHistory* History = FDlgMemory::GetInstance().GetHistoryMap().Find(Dialogue->GetGUID());
			const FDlgNodeSavedData* Data = History ? History->NodeData.Find(Selector.GetGUID()) : nullptr;
			return Data ? &Data->GUIDList : nullptr;
		}

		// Enters the node Count times; every entry must succeed. The active node after each entry.
		TArray<int32> EnterRepeatedly(const UDlgNode* Node, int32 Count)
		{
			TArray<int32> Entered;
			for (int32 Entry = 0; Entry < Count; Entry++)
			{
				// Each entry starts with an empty path, so repeated visits aren't mistaken for a
				// loop.
				EXPECT_TRUE(Context->EnterNode(IndexOf(Node), {})) << "entry " << Entry;
				Entered.Add(Context->GetActiveNodeIndex());
			}
			return Entered;
		}

		// The fixed seed gives each test the same draws on every run.
		FSeededRandom Random{20261231u};
		IRandomSource* PreviousRandom = nullptr;
		UDlgDialogue* Dialogue = nullptr;
		UFlowNodeTestParticipant* Hero = nullptr;
		UDlgContext* Context = nullptr;
	};
}

TEST_F(FlowNodeTests, NodeClassesAreConcreteEditInlineAndSelectorChecksItsChildren)
{
	// The abstract base stands directly on UObject.
	EXPECT_EQ(UDlgNode::StaticClass()->GetSuperClass(), UObject::StaticClass());
	EXPECT_TRUE(UDlgNode::StaticClass()->HasAllClassFlags(CLASS_Abstract | CLASS_EditInlineNew));
	for (UClass* Class : {UDlgNode_Start::StaticClass(), UDlgNode_End::StaticClass(), UDlgNode_Proxy::StaticClass(), UDlgNode_Selector::StaticClass()})
	{
		EXPECT_FALSE(Class->HasAnyClassFlags(CLASS_Abstract)) << StringConv::FStringToUTF8(Class->GetName());
		EXPECT_TRUE(Class->HasAnyClassFlags(CLASS_EditInlineNew)) << StringConv::FStringToUTF8(Class->GetName());
		EXPECT_TRUE(Class->IsChildOf(UDlgNode::StaticClass())) << StringConv::FStringToUTF8(Class->GetName());
	}

	const UDlgNode_Selector* Selector = GetDefault<UDlgNode_Selector>();
	EXPECT_TRUE(Selector->GetCheckChildrenOnEvaluation());
	EXPECT_EQ(Selector->GetSelectorType(), EDlgNodeSelectorType::First);
	EXPECT_FALSE(GetDefault<UDlgNode_Proxy>()->GetCheckChildrenOnEvaluation());
	// Being found by name shows that the getter is visible to reflection and not just to C++.
	EXPECT_NE(UDlgNode_Selector::StaticClass()->FindFunctionByName(TEXT("GetSelectorType")), nullptr);
}

TEST_F(FlowNodeTests, ChoosingAnOptionIntoAnEndNodeEndsThereAfterItsEvents)
{
	UDlgNode* Speech = Add<UDlgTestNode>({1});
	// The end node gets an edge back to node 0 to show that it is ignored.
	UDlgNode_End* End = Add<UDlgNode_End>({0});
	End->SetNodeEnterEvents({HeroEvent(TEXT("EndEntered"))});

	ASSERT_TRUE(Context->EnterNode(0, {}));
	ASSERT_EQ(Context->GetOptionsNum(), 1);

	// False says that the dialogue is over, yet the end node was properly entered: it is active,
	// it counts as visited and its event has fired.
	EXPECT_FALSE(Speech->OptionSelected(0, false, *Context));
	EXPECT_EQ(Context->GetActiveNodeIndex(), 1);
	EXPECT_TRUE(Context->IsNodeVisited(1, End->GetGUID(), true));
	EXPECT_TRUE(Context->IsNodeVisited(1, End->GetGUID(), false));
	EXPECT_EQ(Hero->Events, TArray<FName>({TEXT("EndEntered")}));

	// The end node leaves the option lists as the previous node filled them, and offers nothing itself.
	ASSERT_EQ(Context->GetOptionsNum(), 1);
	EXPECT_EQ(Context->GetOptionsArray()[0].TargetIndex, 1);
	EXPECT_EQ(Context->GetAllOptionsNum(), 1);
	// Below the range, the one listed option, one past it and far beyond: all are refused, and the
	// active node stays where it is.
	for (const int32 OptionIndex : {-1, 0, 1, 5})
	{
		EXPECT_FALSE(End->OptionSelected(OptionIndex, false, *Context)) << OptionIndex;
		EXPECT_FALSE(End->OptionSelected(OptionIndex, true, *Context)) << OptionIndex;
	}
	EXPECT_EQ(Context->GetActiveNodeIndex(), 1);
}

TEST_F(FlowNodeTests, ProxyFiresItsEventsThenEntersItsTarget)
{
	// The proxy's target is node 1 while its own edge leads to node 2, so the two can be told
	// apart in the result.
	UDlgNode_Proxy* Proxy = AddProxy(1, {2});
	Proxy->SetNodeEnterEvents({HeroEvent(TEXT("ProxyEntered"))});
	UDlgNode* Target = Add<UDlgTestNode>({2, 0});
	Target->SetNodeEnterEvents({HeroEvent(TEXT("TargetEntered"))});
	Add<UDlgTestNode>();

	// One call passes through both nodes. The proxy counts as visited but doesn't remain active.
	ASSERT_TRUE(Context->EnterNode(0, {}));
	EXPECT_EQ(Hero->Events, TArray<FName>({TEXT("ProxyEntered"), TEXT("TargetEntered")}));
	EXPECT_EQ(Context->GetActiveNodeIndex(), 1);
	EXPECT_TRUE(Context->IsNodeVisited(0, Proxy->GetGUID(), true));
	EXPECT_TRUE(Context->IsNodeVisited(1, Target->GetGUID(), true));

	// The options are the target's; the proxy's own edge plays no part.
	ASSERT_EQ(Context->GetOptionsNum(), 2);
	EXPECT_EQ(Context->GetOptionsArray()[0].TargetIndex, 2);
	EXPECT_EQ(Context->GetOptionsArray()[1].TargetIndex, 0);
}

TEST_F(FlowNodeTests, EntryLoopsThroughProxiesAndSelectorsReportAndFail)
{
	struct FCase
	{
		const char* Name;
		// Receives the fixture, so the rows can add nodes after it has been reset.
		std::function<void(FlowNodeTests&)> Build;
		const TCHAR* Report;
		int32 ExpectedEvents;
	};
	// A node fires its events before it looks for itself on the path, so the node that closes the
	// loop fires twice. Two proxies run 0, 1, 0 and give three events; the self proxy runs 0, 0
	// and gives two.
	const FCase Cases[] = {
		// The second entry of the self-proxy finds it on the path: one event per entry.
		{"self proxy", [](FlowNodeTests& T) { T.AddProxy(0); }, TEXT("Proxy::HandleNodeEnter - "), 2},
		{"two proxies", [](FlowNodeTests& T) { T.AddProxy(1); T.AddProxy(0); }, TEXT("Proxy::HandleNodeEnter - "), 3},
		{"selector through a proxy", [](FlowNodeTests& T) { T.AddSelector(EDlgNodeSelectorType::First, {1}); T.AddProxy(0); },
			TEXT("Selector::HandleNodeEnter - "), 3},
	};
	for (const FCase& Case : Cases)
	{
		Fresh();
		Case.Build(*this);
		// Done after building so that every node of the case contributes to the count.
		for (UDlgNode* Node : FAccess::NodesOf(*Dialogue))
		{
			Node->SetNodeEnterEvents({HeroEvent(TEXT("Entered"))});
		}

		const FFlowReports Reports;
		EXPECT_FALSE(Context->EnterNode(0, {})) << Case.Name;
		EXPECT_EQ(Hero->Events.Num(), Case.ExpectedEvents) << Case.Name;
		EXPECT_EQ(Reports.Errors(Case.Report), 1) << Case.Name;
		// The total is 1 as well, so the failure isn't reported again by the callers it passes
		// back through.
		EXPECT_EQ(Reports.AllErrors(), 1) << Case.Name;
	}
}

TEST_F(FlowNodeTests, ProxyIsEnterableOnlyWhenItsOwnAndItsTargetsConditionsHold)
{
	struct FCase
	{
		bool bProxyHolds;
		bool bTargetHolds;
		bool bExpected;
		bool bTargetAsked;
	};
	// The proxy's own conditions come first. When they fail, the target isn't asked at all, as the
	// last row expects.
	const FCase Cases[] = {
		{true, true, true, true},
		{true, false, false, true},
		{false, true, false, false},
	};
	for (const FCase& Case : Cases)
	{
		Fresh();
		UDlgNode* Start = Add<UDlgTestNode>({1});
		UDlgNode_Proxy* Proxy = AddProxy(2);
		Proxy->SetNodeEnterConditions({HeroCondition(TEXT("ProxyOpen"))});
		Add<UDlgTestNode>()->SetNodeEnterConditions({HeroCondition(TEXT("TargetOpen"))});
		if (Case.bProxyHolds)
		{
			Hero->TrueConditions.Add(TEXT("ProxyOpen"));
		}
		if (Case.bTargetHolds)
		{
			Hero->TrueConditions.Add(TEXT("TargetOpen"));
		}

		const FFlowReports Reports;
		// The same answer is required when asking about the node directly and when evaluating an
		// edge that leads to it.
		EXPECT_EQ(Context->IsNodeEnterable(1, {}), Case.bExpected);
		EXPECT_EQ(Start->GetNodeChildAt(0).Evaluate(*Context, {Start}), Case.bExpected);
		// The participant keeps every question from both calls above, so a false here means that
		// neither of them asked the target.
		EXPECT_EQ(Hero->AskedConditions.Contains(FName(TEXT("TargetOpen"))), Case.bTargetAsked);
		EXPECT_EQ(Reports.AllErrors(), 0);
	}
}

TEST_F(FlowNodeTests, ProxyWhoseTargetCannotBeResolvedIsNotEnterable)
{
	struct FCase
	{
		const char* Name;
		std::function<void(FlowNodeTests&)> Build;
	};
	// In the row with three proxies the path runs 0, 1, 2, 1: the loop doesn't contain the
	// starting proxy, so comparing with the start alone would not end it.
	const FCase Cases[] = {
		{"index past the nodes", [](FlowNodeTests& T) { T.AddProxy(5); }},
		{"negative index", [](FlowNodeTests& T) { T.AddProxy(-1); }},
		{"null slot", [](FlowNodeTests& T) { T.AddProxy(1); FDlgTestBuilder(*T.Dialogue).AddNullNode(); }},
		{"self", [](FlowNodeTests& T) { T.AddProxy(0); }},
		{"two proxies", [](FlowNodeTests& T) { T.AddProxy(1); T.AddProxy(0); }},
		{"three proxies", [](FlowNodeTests& T) { T.AddProxy(1); T.AddProxy(2); T.AddProxy(1); }},
	};
	for (const FCase& Case : Cases)
	{
		Fresh();
		Case.Build(*this);
		const FFlowReports Reports;
		EXPECT_FALSE(Context->IsNodeEnterable(0, {})) << Case.Name;
		// However long the chain, one error is reported and not one for each proxy on it.
		EXPECT_EQ(Reports.Errors(TEXT("Proxy::CheckNodeEnterConditions - ")), 1) << Case.Name;
	}

	// A bad index also fails the entry, in EnterNode.
	Fresh();
	AddProxy(7);
	const FFlowReports Reports;
	EXPECT_FALSE(Context->EnterNode(0, {}));
	// Counted at any severity, and under the prefix of the context's operation rather than that of
	// the proxy.
	EXPECT_EQ(Reports.Count(TEXT("EnterNode - ")), 1);
}

TEST_F(FlowNodeTests, PathBackToAProxyThroughAnotherNodeEndsByTheCycleGuard)
{
	// Proxy -> proxy -> selector whose only child leads back to the first proxy: the selector's child
	// test meets the selector again on the path, which is no proxy loop.
	AddProxy(1);
	AddProxy(2);
	AddSelector(EDlgNodeSelectorType::First, {0});

	const FFlowReports Reports;
	// Meeting the selector a second time ends the search with a positive answer, which then passes
	// back through both proxies.
	EXPECT_TRUE(Context->IsNodeEnterable(0, {}));
	EXPECT_EQ(Reports.AllErrors(), 0);
}

TEST_F(FlowNodeTests, FirstSelectorEntersTheFirstSatisfiedChild)
{
	UDlgNode_Selector* Selector = AddSelector(EDlgNodeSelectorType::First, {1, 2, 3});
	Selector->SetNodeEnterEvents({HeroEvent(TEXT("SelectorEntered"))});
	// Closes the edge to node 1. Nodes 2 and 3 are both satisfied, so entering 2 shows that order
	// decides.
	SetEdgeCondition(*Selector, 0, TEXT("Closed"));
	for (int32 Target = 1; Target <= 3; Target++)
	{
		AddLeaf()->SetNodeEnterEvents({HeroEvent(*FString::Printf(TEXT("Target%d"), Target))});
	}

	ASSERT_TRUE(Context->EnterNode(0, {}));
	EXPECT_EQ(Context->GetActiveNodeIndex(), 2);
	// The selector's own event fires before the child is entered.
	EXPECT_EQ(Hero->Events, TArray<FName>({TEXT("SelectorEntered"), TEXT("Target2")}));
	EXPECT_TRUE(Context->IsNodeVisited(0, Selector->GetGUID(), true));
}

TEST_F(FlowNodeTests, SelectorWithoutSatisfiedChildIsNotEnterableAndReportsWhenEntered)
{
	// Both types must behave alike when nothing can be picked.
	for (const EDlgNodeSelectorType Type : {EDlgNodeSelectorType::First, EDlgNodeSelectorType::Random})
	{
		Fresh();
		UDlgNode* Start = Add<UDlgTestNode>({1});
		UDlgNode_Selector* Selector = AddSelector(Type, {2, 3});
		Selector->SetNodeEnterEvents({HeroEvent(TEXT("SelectorEntered"))});
		SetEdgeCondition(*Selector, 0, TEXT("Closed"));
		SetEdgeCondition(*Selector, 1, TEXT("Closed"));
		Add<UDlgTestNode>();
		Add<UDlgTestNode>();

		EXPECT_FALSE(Start->GetNodeChildAt(0).Evaluate(*Context, {Start}));
		EXPECT_FALSE(Context->IsNodeEnterable(1, {}));

		const FFlowReports Reports;
		// Entering directly doesn't test enterability first, so the selector's event fires before
		// the failed pick is noticed, and the selector stays the active node.
		EXPECT_FALSE(Context->EnterNode(1, {}));
		EXPECT_EQ(Hero->Events, TArray<FName>({TEXT("SelectorEntered")}));
		EXPECT_EQ(Reports.Errors(TEXT("Selector::HandleNodeEnter - ")), 1);
		EXPECT_EQ(Context->GetActiveNodeIndex(), 1);
	}

	// A selector without children never picks.
	Fresh();
	UDlgNode_Selector* Empty = AddSelector(EDlgNodeSelectorType::Random, {});
	EXPECT_EQ(Empty->GetRandomChildNodeIndex(*Context), INDEX_NONE);
	// The picked list is created even though there was nothing to choose.
	EXPECT_NE(SavedPicks(*Empty), nullptr);
}

TEST_F(FlowNodeTests, RandomPickMapsTheLowBitsOfTheDrawOntoTheSatisfiedChildren)
{
	FScriptedRandom Scripted;
	FMath::SetRandSource(&Scripted);

	// Children 0..3 lead to nodes 1..4; child 1 is unsatisfied, so the draw spreads over three.
	UDlgNode_Selector* Selector = AddSelector(EDlgNodeSelectorType::Random, {1, 2, 3, 4});
	// The candidates are now nodes 1, 3 and 4, in that order, and the draw selects a position
	// among these three.
	SetEdgeCondition(*Selector, 1, TEXT("Closed"));
	for (int32 Target = 0; Target < 4; Target++)
	{
		Add<UDlgTestNode>();
	}

	const struct
	{
		int32 Draw;
		int32 Expected;
	} Cases[] = {
		{0, 1},
		{0x555554, 1},
		{0x555556, 3},
		{0x800000, 3},
		{0xAAAAAB, 4},
		{0xFFFFFF, 4},			// the scaled draw reaches 1: clamped onto the last candidate
		{0x7F000000, 1},		// only the low 24 bits count
		{0x7FFFFFFF, 4},
	};
	for (const auto& Case : Cases)
	{
		Scripted.Values = {Case.Draw};
		// The position is reset with the values, otherwise the new draw would be skipped and 0
		// used instead.
		Scripted.Taken = 0;
		EXPECT_EQ(Selector->GetRandomChildNodeIndex(*Context), Case.Expected) << std::hex << Case.Draw;
		EXPECT_EQ(Scripted.Taken, 1);
	}
	// Scripted is a local, so the source has to be replaced before it goes out of scope.
	FMath::SetRandSource(&Random);
}

TEST_F(FlowNodeTests, CycleEntersEverySatisfiedTargetOnceBeforeRepeating)
{
	UDlgNode_Selector* Selector = AddSelector(EDlgNodeSelectorType::Random, {1, 2, 3}, /*bCycle=*/true);
	TArray<FGuid> TargetGUIDs;
	for (int32 Target = 0; Target < 3; Target++)
	{
		// The leaves become nodes 1 to 3, so node n has its GUID at position n - 1; the checks
		// below subtract 1 for that reason.
		TargetGUIDs.Add(AddLeaf()->GetGUID());
	}

	for (int32 Round = 0; Round < 4; Round++)
	{
		const TArray<int32> Entered = EnterRepeatedly(Selector, 3);
		// Three entries giving three distinct nodes means that no target repeated within the
		// round.
		EXPECT_EQ(TSet<int32>(Entered).Num(), 3) << "round " << Round;

		// The picked list holds this round's targets, in the order they were entered.
		const TArray<FGuid>* Picks = SavedPicks(*Selector);
		ASSERT_NE(Picks, nullptr);
		ASSERT_EQ(Picks->Num(), 3);
		for (int32 Index = 0; Index < 3; Index++)
		{
			EXPECT_EQ((*Picks)[Index], TargetGUIDs[Entered[Index] - 1]);
		}
	}

	// The fourth entry of a round starts a new cycle.
	EnterRepeatedly(Selector, 1);
	// All three targets were used up, so the list was started afresh and holds just the newest
	// pick.
	ASSERT_EQ(SavedPicks(*Selector)->Num(), 1);
	EXPECT_EQ((*SavedPicks(*Selector))[0], TargetGUIDs[Context->GetActiveNodeIndex() - 1]);
}

TEST_F(FlowNodeTests, CycleAndAvoidDoNotRepeatAcrossTheEndOfACycle)
{
	// Cycling alone allows the last pick of one cycle to open the next, for example 1, 2, 3, 3.
	// The avoid option has to prevent that.
	UDlgNode_Selector* Selector = AddSelector(EDlgNodeSelectorType::Random, {1, 2, 3}, /*bCycle=*/true, /*bAvoid=*/true);
	for (int32 Target = 0; Target < 3; Target++)
	{
		AddLeaf();
	}

	// Thirty entries make ten full cycles, and thus nine boundaries where a repeat could occur.
	const TArray<int32> Entered = EnterRepeatedly(Selector, 30);
	for (int32 Index = 1; Index < Entered.Num(); Index++)
	{
		EXPECT_NE(Entered[Index], Entered[Index - 1]) << "entry " << Index;
	}
	// Every third entry closes a cycle, and the next one opens a new list that holds only itself.
	for (int32 Start = 0; Start + 3 <= Entered.Num(); Start += 3)
	{
		EXPECT_EQ(TSet<int32>({Entered[Start], Entered[Start + 1], Entered[Start + 2]}).Num(), 3) << "cycle at " << Start;
	}
	// The thirtieth entry completes a cycle, so the list is full; it is cleared on the next entry,
	// not at once.
	EXPECT_EQ(SavedPicks(*Selector)->Num(), 3);
	EnterRepeatedly(Selector, 1);
	EXPECT_EQ(SavedPicks(*Selector)->Num(), 1);
}

TEST_F(FlowNodeTests, AvoidNeverEntersTheSameTargetTwiceInARow)
{
	// With two targets and no repeats the entries must alternate strictly.
	UDlgNode_Selector* Selector = AddSelector(EDlgNodeSelectorType::Random, {1, 2}, /*bCycle=*/false, /*bAvoid=*/true);
	const FGuid First = AddLeaf()->GetGUID();
	const FGuid Second = AddLeaf()->GetGUID();

	const TArray<int32> Entered = EnterRepeatedly(Selector, 12);
	for (int32 Index = 1; Index < Entered.Num(); Index++)
	{
		EXPECT_NE(Entered[Index], Entered[Index - 1]) << "entry " << Index;
	}
	ASSERT_NE(SavedPicks(*Selector), nullptr);
	// Without cycling the list holds a single GUID, that of the latest pick, since this is all
	// that's needed to avoid it next time.
	EXPECT_EQ(*SavedPicks(*Selector), TArray<FGuid>({Entered.Last() == 1 ? First : Second}));
}

TEST_F(FlowNodeTests, AvoidWithOneSatisfiedTargetEntersItEveryTime)
{
	struct FCase
	{
		const char* Name;
		std::initializer_list<int32> Targets;
		bool bCloseSecond;
	};
	// All of them leave a single node to pick (or, for zero GUIDs, nodes the memory cannot tell apart):
	// each entry must end rather than look for another candidate for ever.
	const FCase Cases[] = {
		{"one child", {1}, false},
		{"second child unsatisfied", {1, 2}, true},
		{"two edges to one node", {1, 1}, false},
	};
	for (const FCase& Case : Cases)
	{
		// Both settings are tried, because a cycle over a single target is complete after each
		// entry.
		for (const bool bCycle : {false, true})
		{
			Fresh();
			UDlgNode_Selector* Selector = AddSelector(EDlgNodeSelectorType::Random, Case.Targets, bCycle, /*bAvoid=*/true);
			if (Case.bCloseSecond)
			{
				SetEdgeCondition(*Selector, 1, TEXT("Closed"));
			}
			// Two leaves are added for every row. Node 2 is either closed or not referenced, so
			// node 1 is the sole possible result.
			AddLeaf();
			AddLeaf();
			const FFlowReports Reports;
			// Excluding the last pick would leave no candidate, so it has to be entered again,
			// without an error.
			EXPECT_EQ(EnterRepeatedly(Selector, 6), TArray<int32>({1, 1, 1, 1, 1, 1})) << Case.Name << " cycle " << bCycle;
			EXPECT_EQ(Reports.AllErrors(), 0) << Case.Name;
		}
	}
}

TEST_F(FlowNodeTests, AvoidOverTargetsSharingTheZeroGUIDFallsBackToAUniformPick)
{
	for (const bool bCycle : {false, true})
	{
		Fresh();
		UDlgNode_Selector* Selector = AddSelector(EDlgNodeSelectorType::Random, {1, 2}, bCycle, /*bAvoid=*/true);
		// Both leaves keep the default GUID. After the first pick the remembered GUID matches
		// either of them, so avoiding it would rule out both.
		AddLeaf(/*bWithGUID=*/false);
		AddLeaf(/*bWithGUID=*/false);

		// Enough entries for both nodes to turn up, and repeats are allowed here although avoiding
		// is switched on.
		const TArray<int32> Entered = EnterRepeatedly(Selector, 40);
		EXPECT_TRUE(Entered.Contains(1)) << "cycle " << bCycle;
		EXPECT_TRUE(Entered.Contains(2)) << "cycle " << bCycle;
		for (const int32 Index : Entered)
		{
			EXPECT_TRUE(Index == 1 || Index == 2);
		}
	}
}

TEST_F(FlowNodeTests, RandomWithoutOptionsKeepsAnEmptyPickedList)
{
	UDlgNode_Selector* Selector = AddSelector(EDlgNodeSelectorType::Random, {1, 2, 3});
	for (int32 Target = 0; Target < 3; Target++)
	{
		AddLeaf();
	}
	// Nothing exists in the memory until the selector is first entered.
	EXPECT_EQ(SavedPicks(*Selector), nullptr);

	const TArray<int32> Entered = EnterRepeatedly(Selector, 30);
	ASSERT_NE(SavedPicks(*Selector), nullptr);
	// The list has been created but holds nothing, as neither option needs to know earlier picks.
	EXPECT_TRUE(SavedPicks(*Selector)->IsEmpty());
	// Uniform over every child, repeats allowed.
	EXPECT_EQ(TSet<int32>(Entered).Num(), 3);
}

TEST_F(FlowNodeTests, PickedListIsSharedByContextsOfTheDialogue)
{
	UDlgNode_Selector* Selector = AddSelector(EDlgNodeSelectorType::Random, {1, 2}, /*bCycle=*/true);
	AddLeaf();
	AddLeaf();

	ASSERT_TRUE(Context->EnterNode(0, {}));
	const int32 FirstPick = Context->GetActiveNodeIndex();

	// It has no participants, which is enough because these nodes carry neither conditions nor
	// events.
	UDlgContext* Other = NewObject<UDlgContext>(GetTransientPackage());
	FDlgContextTestAccess::DialogueOf(*Other) = Dialogue;
	ASSERT_TRUE(Other->EnterNode(0, {}));
	// The targets are nodes 1 and 2, so 3 minus the first pick is the other one. The second
	// context can know what is left only through the shared list.
	EXPECT_EQ(Other->GetActiveNodeIndex(), 3 - FirstPick);
	EXPECT_EQ(SavedPicks(*Selector)->Num(), 2);
}

TEST_F(FlowNodeTests, SelectorDisplayTextNamesTheTypeAndTheOptions)
{
	const struct
	{
		EDlgNodeSelectorType Type;
		bool bCycle;
		bool bAvoid;
		const TCHAR* Expected;
	} Cases[] = {
		{EDlgNodeSelectorType::First, false, false, TEXT("First Satisfied")},
		{EDlgNodeSelectorType::First, true, true, TEXT("First Satisfied")},
		{EDlgNodeSelectorType::Random, false, false, TEXT("Random Satisfied")},
		{EDlgNodeSelectorType::Random, true, false, TEXT("Random Satisfied\nCycle options")},
		{EDlgNodeSelectorType::Random, false, true, TEXT("Random Satisfied\nAvoid repetition")},
		{EDlgNodeSelectorType::Random, true, true, TEXT("Random Satisfied\nCycle options\nAvoid repetition")},
		{static_cast<EDlgNodeSelectorType>(7), true, true, TEXT("")},
	};
	// One selector without children serves all rows; its three settings are overwritten before
	// each check.
	UDlgNode_Selector* Selector = AddSelector(EDlgNodeSelectorType::First, {});
	for (const auto& Case : Cases)
	{
		FDlgSelectorTestAccess::TypeOf(*Selector) = Case.Type;
		FDlgSelectorTestAccess::CycleOf(*Selector) = Case.bCycle;
		FDlgSelectorTestAccess::AvoidOf(*Selector) = Case.bAvoid;
		EXPECT_EQ(Selector->GetNodeText().ToString(), FString(Case.Expected));
		// The unformatted text has to be identical to the displayed one.
		EXPECT_EQ(Selector->GetNodeUnformattedText().ToString(), FString(Case.Expected));
	}
}

TEST_F(FlowNodeTests, SelectorOfUnknownTypeReportsOnEntry)
{
	// Its child is valid and satisfied, so the unknown type is the sole reason for the entry to
	// fail.
	UDlgNode_Selector* Selector = AddSelector(static_cast<EDlgNodeSelectorType>(7), {1});
	Add<UDlgTestNode>();

	const FFlowReports Reports;
	EXPECT_FALSE(Context->EnterNode(0, {}));
	EXPECT_EQ(Reports.Errors(TEXT("Selector::HandleNodeEnter - ")), 1);
	// The selector was already made active before the type was examined, and it stays so after the
	// failure.
	EXPECT_EQ(Context->GetActiveNodeIndex(), 0);
	(void)Selector;
}
