/*
 * Drives speech nodes and speech sequences through a real dialogue context and checks the text,
 * options, events and visit history that result. The fixture builds a dialogue in memory, where a
 * node's index is the order in which the test added it, and edges refer to those indices. A test
 * then enters a node, reads the options the context gathered and makes choices through the active
 * node. Dialogue memory, the event log and the settings' default object are shared by the whole
 * process, so SetUp clears or saves them and TearDown restores the settings and empties the
 * memory. A sequence's current line is stored on its node, which several tests depend on.
 */
#include <gtest/gtest.h>

#include <string>

#include "DlgTestEnvironment.h"
#include "Containers/StringConv.h"
#include "DlgCondition.h"
#include "DlgContext.h"
#include "DlgDialogue.h"
#include "DlgEvent.h"
#include "DlgMemory.h"
#include "DlgTestBuilder.h"
#include "Logging/DlgLogger.h"
#include "Misc/OutputDeviceCapture.h"
#include "Modules/ModuleManager.h"
#include "Nodes/DlgNode_Speech.h"
#include "Nodes/DlgNode_SpeechSequence.h"
#include "Sound/DialogueWave.h"
#include "Sound/SoundWave.h"
#include "SpeechNodeTestTypes.h"
#include "UObject/UObjectGlobals.h"
#include "ZevAvorevSettings.h"

namespace
{
	const FName Hero(TEXT("Hero"));
	const FName Shop(TEXT("Shop"));
	const FName Gold(TEXT("Gold"));

	std::string Utf8(const FString& Text) { return std::string(TCHAR_TO_UTF8(*Text)); }
	std::string Utf8(const FText& Text) { return Utf8(Text.ToString()); }

	// An edge whose own condition holds only while Hero's "Open" is true.
	FDlgEdge GatedEdge(int32 Target)
	{
		// No test here sets \"Open\", and the test participant answers false for a name it does
		// not hold, so this edge stays shut throughout.
		FDlgEdge Edge(Target);
		FDlgCondition& Condition = Edge.Conditions.AddDefaulted_GetRef();
		Condition.ConditionType = EDlgConditionType::BoolCall;
		Condition.ParticipantName = Hero;
		Condition.CallbackName = TEXT("Open");
		Condition.bBoolValue = true;
		return Edge;
	}

	// With NAME_None as participant the event goes to the node's own participant, which is how the
	// log can show \"Shop:ChildEntered\" for an event that names nobody.
	FDlgEvent NamedEvent(FName Participant, const TCHAR* Name)
	{
		FDlgEvent Event;
		Event.ParticipantName = Participant;
		Event.EventType = EDlgEventType::Event;
		Event.EventName = Name;
		return Event;
	}

	// Writing the text through the test access does not refresh the argument list, so it is
	// rebuilt here. \"Pay {Gold}\" then has exactly one argument, which a test can configure by
	// index.
	FDlgEdge EdgeWithText(int32 Target, const TCHAR* Text)
	{
		FDlgEdge Edge(Target);
		FDlgEdgeTestAccess::TextOf(Edge) = FText::FromString(Text);
		FDlgTextArgument::UpdateTextArgumentArray(FDlgEdgeTestAccess::TextOf(Edge), FDlgEdgeTestAccess::TextArgumentsOf(Edge));
		return Edge;
	}

	// Order is kept, so comparisons also check the order in which options are offered. An inner
	// edge of a sequence shows up as INDEX_NONE.
	TArray<int32> Targets(const TArray<FDlgEdge>& Edges)
	{
		TArray<int32> Result;
		for (const FDlgEdge& Edge : Edges)
		{
			Result.Add(Edge.TargetIndex);
		}
		return Result;
	}

	// Holds one dialogue, two participants and one context per test. Tests that loop over cases
	// empty the node list and the GUID map themselves and then make a new context.
	class SpeechNodeTests : public ::testing::Test
	{
	protected:
		static void SetUpTestSuite()
		{
			StartDialogueTestEnvironment();
		}

		void SetUp() override
		{
			// Visits recorded by an earlier test would otherwise still count as history here.
			FDlgMemory::GetInstance().Empty();
			USpeechNodeTestParticipant::EventLog().Empty();
			// This is the object the running system reads, so a test changes behaviour by writing
			// to it, and every field changed by a test needs a saved copy below.
			Settings = GetMutableDefault<UZevAvorevSettings>();
			SavedBehavior = Settings->NoSatisfiedChildBehavior;
			SavedNodeDataClass = Settings->DefaultCustomNodeDataClass;
			SavedDefaultEdgeText = Settings->DefaultTextEdgeToNormalNode;
			SavedRemap = Settings->LocalizationRemapSourceStringsToTexts;
			// Leaf nodes entered by the walks end nothing; tests of the behaviour set their own.
			Settings->NoSatisfiedChildBehavior = EDlgNoSatisfiedChildBehavior::ContinueDialogue;

			Dialogue = FDlgTestBuilder::NewDialogue(TEXT("SpeechDialogue"));
			HeroObject = NewParticipant(Hero);
			ShopObject = NewParticipant(Shop);
			// The context comes last because NewContext reads Dialogue, HeroObject and ShopObject.
			Context = NewContext();
		}

		void TearDown() override
		{
			// GoogleTest runs TearDown even after a failed ASSERT, so a test may leave early
			// without passing its settings on to the next one.
			Settings->NoSatisfiedChildBehavior = SavedBehavior;
			Settings->DefaultCustomNodeDataClass = SavedNodeDataClass;
			Settings->DefaultTextEdgeToNormalNode = SavedDefaultEdgeText;
			Settings->LocalizationRemapSourceStringsToTexts = SavedRemap;
			FDlgMemory::GetInstance().Empty();
		}

		USpeechNodeTestParticipant* NewParticipant(FName Name)
		{
			USpeechNodeTestParticipant* Participant = NewObject<USpeechNodeTestParticipant>();
			Participant->ParticipantName = Name;
			return Participant;
		}

		// Contexts made here share the dialogue and both participant objects but have not entered
		// a node yet. Sharing the dialogue also means sharing its nodes.
		UDlgContext* NewContext()
		{
			UDlgContext* NewOne = NewObject<UDlgContext>();
			FDlgContextTestAccess::DialogueOf(*NewOne) = Dialogue;
			TMap<FName, UObject*> Participants;
			Participants.Add(Hero, HeroObject);
			Participants.Add(Shop, ShopObject);
			NewOne->SetParticipants(Participants);
			return NewOne;
		}

		// Appends the node to Nodes with a new GUID and maps it.
		template <typename TNode>
		TNode* AddNode(FName Owner, const TArray<FDlgEdge>& Children = {})
		{
			TNode* Node = NewObject<TNode>(Dialogue);
			FDlgNodeTestAccess::GUIDOf(*Node) = FGuid::NewGuid();
			Node->SetNodeParticipantName(Owner);
			// Children may point at indices that do not exist yet; tests add the target nodes
			// afterwards, before entering.
			Node->SetNodeChildren(Children);
			// Add returns the new node's position, and the GUID map must record that same index.
			// The first node added is 0, so FDlgEdge(2) leads to the third.
			const int32 Index = FDlgDialogueTestAccess::NodesOf(*Dialogue).Add(Node);
			FDlgDialogueTestAccess::NodesGUIDToIndexMapOf(*Dialogue).Add(Node->GetGUID(), Index);
			return Node;
		}

		UDlgNode_Speech* AddSpeech(FName Owner, const TArray<FDlgEdge>& Children = {}) { return AddNode<UDlgNode_Speech>(Owner, Children); }

		// A sequence of lines spoken alternately by Hero and Shop, texts "L0", "L1", ..., and InnerEdgeCount
		// inner edges "Next0", ... whose targets and conditions would fail if they were evaluated.
		UDlgNode_SpeechSequence* AddSequence(int32 LineCount, int32 InnerEdgeCount, const TArray<FDlgEdge>& Children = {})
		{
			// \"Narrator\" is not among the context's participants. It differs from both speakers,
			// so a test can tell the node's own name from that of the current line.
			UDlgNode_SpeechSequence* Node = AddNode<UDlgNode_SpeechSequence>(TEXT("Narrator"), Children);
			for (int32 Line = 0; Line < LineCount; ++Line)
			{
				FDlgSpeechSequenceEntry& Entry = FDlgSequenceTestAccess::LinesOf(*Node).AddDefaulted_GetRef();
				// Even lines belong to Hero and odd ones to Shop: for three lines that gives Hero,
				// Shop, Hero.
				Entry.Speaker = Line % 2 == 0 ? Hero : Shop;
				Entry.Text = FText::FromString(FString::Printf(TEXT("L%d"), Line));
			}
			for (int32 Inner = 0; Inner < InnerEdgeCount; ++Inner)
			{
				FDlgEdge Edge = GatedEdge(INDEX_NONE);
				FDlgEdgeTestAccess::TextOf(Edge) = FText::FromString(FString::Printf(TEXT("Next%d"), Inner));
				FDlgSequenceTestAccess::InnerEdgesOf(*Node).Add(Edge);
			}
			return Node;
		}

		// The active node's option choice, as the context's choice makes it.
		bool Choose(int32 OptionIndex, bool bFromAll = false)
		{
			// The call goes to the node that is active in the fixture's Context, so a test with a
			// second context has to address the node directly.
			return Context->GetMutableNodeFromIndex(Context->GetActiveNodeIndex())->OptionSelected(OptionIndex, bFromAll, *Context);
		}

		bool VisitedInBothHistories(int32 NodeIndex)
		{
			// The flag selects which of the two histories is asked, and the node must be recorded
			// in both.
			const FGuid GUID = Context->GetNodeGUIDForIndex(NodeIndex);
			return Context->IsNodeVisited(NodeIndex, GUID, true) && Context->IsNodeVisited(NodeIndex, GUID, false);
		}

		UZevAvorevSettings* Settings = nullptr;
		EDlgNoSatisfiedChildBehavior SavedBehavior{};
		TSubclassOf<UDlgNodeData> SavedNodeDataClass;
		FText SavedDefaultEdgeText;
		TMap<FString, FText> SavedRemap;

		UDlgDialogue* Dialogue = nullptr;
		USpeechNodeTestParticipant* HeroObject = nullptr;
		USpeechNodeTestParticipant* ShopObject = nullptr;
		UDlgContext* Context = nullptr;
	};

	TEST_F(SpeechNodeTests, LineIsFormattedBeforeTheEnterEventsAndOptionsAfter)
	{
		// Gold starts at 10 and the enter event adds 5. The line is formatted before the event and
		// reads 10; the option is formatted after it and reads 15.
		HeroObject->Ints.Add(Gold, 10);
		UDlgNode_Speech* Node = AddSpeech(Hero, {EdgeWithText(1, TEXT("Pay {Gold}"))});
		AddSpeech(Shop);
		Node->SetNodeText(FText::FromString(TEXT("You have {Gold} gold.")));
		// Index 0 exists only because SetNodeText has just built an argument for {Gold}, so these
		// lines must come after it.
		FDlgSpeechTestAccess::TextArgumentsOf(*Node)[0].Type = EDlgTextArgumentType::DialogueInt;
		FDlgSpeechTestAccess::TextArgumentsOf(*Node)[0].VariableName = Gold;
		// The argument has to be changed on the edge stored in the node, since that is the one the
		// context's options are made from.
		FDlgEdge* Edge = Node->GetMutableNodeChildAt(0);
		FDlgEdgeTestAccess::TextArgumentsOf(*Edge)[0].Type = EDlgTextArgumentType::DialogueInt;
		FDlgEdgeTestAccess::TextArgumentsOf(*Edge)[0].VariableName = Gold;

		FDlgEvent AddGold;
		AddGold.EventType = EDlgEventType::ModifyInt;
		AddGold.EventName = Gold;
		AddGold.IntValue = 5;
		AddGold.bDelta = true;
		Node->SetNodeEnterEvents({AddGold});

		// Before any entry the authored line shows.
		EXPECT_EQ(Utf8(Node->GetNodeText()), "You have {Gold} gold.");

		ASSERT_TRUE(Context->EnterNode(0, {}));
		EXPECT_EQ(Utf8(Node->GetNodeText()), "You have 10 gold.");
		// Formatting leaves the authored text alone, so the node can be formatted again on a later
		// entry.
		EXPECT_EQ(Utf8(Node->GetNodeUnformattedText()), "You have {Gold} gold.");
		ASSERT_EQ(Context->GetOptionsArray().Num(), 1);
		EXPECT_EQ(Utf8(Context->GetOptionsArray()[0].GetText()), "Pay 15");
	}

	TEST_F(SpeechNodeTests, SetNodeTextRebuildsOnlyTheNodeArguments)
	{
		UDlgNode_Speech* Node = AddSpeech(Hero, {EdgeWithText(INDEX_NONE, TEXT("Pay {Price}"))});
		FDlgSpeechTestAccess::TextOf(*Node) = FText::FromString(TEXT("Plain line"));
		EXPECT_EQ(Utf8(Node->GetNodeText()), "Plain line");

		Node->SetNodeText(FText::FromString(TEXT("Hello {Name}")));
		ASSERT_EQ(Node->GetTextArguments().Num(), 1);
		EXPECT_EQ(Utf8(Node->GetTextArguments()[0].DisplayString), "Name");
		EXPECT_EQ(Utf8(Node->GetNodeUnformattedText()), "Hello {Name}");

		// The edge's list is left as it was, even when its text has changed meanwhile.
		FDlgEdge* Edge = Node->GetMutableNodeChildAt(0);
		// The edge text now has two placeholders while its list still holds only Price. If
		// SetNodeText rebuilt edge lists as well, the count below would be 2.
		FDlgEdgeTestAccess::TextOf(*Edge) = FText::FromString(TEXT("Pay {Price} and {Tax}"));
		Node->SetNodeText(FText::FromString(TEXT("Bye")));
		EXPECT_EQ(Node->GetTextArguments().Num(), 0);
		ASSERT_EQ(FDlgEdgeTestAccess::TextArgumentsOf(*Edge).Num(), 1);
		EXPECT_EQ(Utf8(FDlgEdgeTestAccess::TextArgumentsOf(*Edge)[0].DisplayString), "Price");

		// A text being typed drives the argument list without becoming the text.
		Node->RebuildTextArgumentsFromPreview(FText::FromString(TEXT("{A} {B}")));
		EXPECT_EQ(Node->GetTextArguments().Num(), 2);
		EXPECT_EQ(Utf8(Node->GetNodeUnformattedText()), "Bye");
	}

	// Node 0 is the virtual parent; its first child (node 1) is gated shut, its second (node 2) offers
	// nodes 3 and 4.
	TEST_F(SpeechNodeTests, VirtualParentOffersItsFirstSatisfiedChildsOptions)
	{
		// The same dialogue is built twice, with child events on and off; only the expected event
		// log differs.
		for (const bool bFireChildEvents : {true, false})
		{
			SCOPED_TRACE(bFireChildEvents ? "child events fired" : "child events not fired");
			FDlgMemory::GetInstance().Empty();
			USpeechNodeTestParticipant::EventLog().Empty();
			// Nodes and GUID map are emptied together, so that the rebuilt nodes start at index 0
			// again and no old GUID points at them.
			FDlgDialogueTestAccess::NodesOf(*Dialogue).Empty();
			FDlgDialogueTestAccess::NodesGUIDToIndexMapOf(*Dialogue).Empty();
			Context = NewContext();

			UDlgNode_Speech* Parent = AddSpeech(Hero, {GatedEdge(1), FDlgEdge(2)});
			Parent->SetIsVirtualParent(true);
			FDlgSpeechTestAccess::FireChildEventsOf(*Parent) = bFireChildEvents;
			Parent->SetNodeEnterEvents({NamedEvent(NAME_None, TEXT("ParentEntered"))});
			// This becomes node 1, behind the shut edge. Its event would appear in the log if the
			// parent skipped the edge's condition.
			AddSpeech(Hero)->SetNodeEnterEvents({NamedEvent(NAME_None, TEXT("Unreached"))});
			AddSpeech(Shop, {FDlgEdge(3), FDlgEdge(4)})->SetNodeEnterEvents({NamedEvent(NAME_None, TEXT("ChildEntered"))});
			AddSpeech(Hero);
			AddSpeech(Hero);

			ASSERT_TRUE(Context->EnterNode(0, {}));
			EXPECT_TRUE(Parent->IsVirtualParent());
			// The parent stays the active node even though the options come from node 2, and node
			// 2 is still recorded as visited.
			EXPECT_EQ(Context->GetActiveNodeIndex(), 0);
			EXPECT_EQ(Targets(Context->GetOptionsArray()), TArray<int32>({3, 4}));
			EXPECT_EQ(Context->GetAllOptionsArray().Num(), 2);
			EXPECT_TRUE(VisitedInBothHistories(2));
			EXPECT_FALSE(VisitedInBothHistories(1));

			TArray<FString> ExpectedEvents{TEXT("Hero:ParentEntered")};
			if (bFireChildEvents)
			{
				ExpectedEvents.Add(TEXT("Shop:ChildEntered"));
			}
			EXPECT_EQ(USpeechNodeTestParticipant::EventLog(), ExpectedEvents);

			// Choosing enters the target of the child's option.
			ASSERT_TRUE(Choose(1));
			EXPECT_EQ(Context->GetActiveNodeIndex(), 4);
		}
	}

	// Node 0 is the virtual parent; its child (node 1) has only a gated-shut edge to node 2.
	TEST_F(SpeechNodeTests, VirtualParentWhoseChildHasNoSatisfiedOptionFollowsTheBehavior)
	{
		struct FCase
		{
			EDlgNoSatisfiedChildBehavior Behavior;
			bool bExpectedResult;
		};
		// EndDialogue makes the entry fail and leaves the child unvisited; ContinueDialogue lets
		// it succeed without options and records the visit.
		for (const FCase& Case : {FCase{EDlgNoSatisfiedChildBehavior::EndDialogue, false}, FCase{EDlgNoSatisfiedChildBehavior::ContinueDialogue, true}})
		{
			SCOPED_TRACE(static_cast<int>(Case.Behavior));
			FDlgMemory::GetInstance().Empty();
			FDlgDialogueTestAccess::NodesOf(*Dialogue).Empty();
			FDlgDialogueTestAccess::NodesGUIDToIndexMapOf(*Dialogue).Empty();
			Context = NewContext();
			Settings->NoSatisfiedChildBehavior = Case.Behavior;

			AddSpeech(Hero, {FDlgEdge(1)})->SetIsVirtualParent(true);
			AddSpeech(Shop, {GatedEdge(2)});
			AddSpeech(Hero);

			EXPECT_EQ(Context->EnterNode(0, {}), Case.bExpectedResult);
			EXPECT_EQ(Context->GetOptionsArray().Num(), 0);
			// The visit is thus tied to the outcome: a child whose options could not be gathered
			// under EndDialogue does not enter the history.
			EXPECT_EQ(VisitedInBothHistories(1), Case.bExpectedResult);
		}
	}

	TEST_F(SpeechNodeTests, VirtualParentWithoutSatisfiedChildIsFalseWhateverTheBehavior)
	{
		// Here the parent's own edge is shut, so no child is reached at all, unlike the test
		// above, where the child was reached but had nothing to offer.
		AddSpeech(Hero, {GatedEdge(1)})->SetIsVirtualParent(true);
		AddSpeech(Shop);

		for (const EDlgNoSatisfiedChildBehavior Behavior :
			 {EDlgNoSatisfiedChildBehavior::PrintErrorAndEndDialogue, EDlgNoSatisfiedChildBehavior::EndDialogue, EDlgNoSatisfiedChildBehavior::ContinueDialogue})
		{
			SCOPED_TRACE(static_cast<int>(Behavior));
			Settings->NoSatisfiedChildBehavior = Behavior;
			FScopedLogCapture Capture(true);
			EXPECT_FALSE(Context->EnterNode(0, {}));
			EXPECT_EQ(Context->GetOptionsArray().Num(), 0);
			EXPECT_EQ(Context->GetAllOptionsArray().Num(), 0);
			// Even PrintErrorAndEndDialogue logs no error in this case; the entry just returns
			// false.
			EXPECT_EQ(Capture.CountLines(ELogVerbosity::Error), 0) << Utf8(Capture.ToString());
		}
	}

	TEST_F(SpeechNodeTests, VirtualParentLeadingBackToItselfReportsAndIsFalse)
	{
		// The only edge leads back to node 0 itself. Gathering options through it would recurse
		// without end, so the call must notice the loop, report it and return false.
		AddSpeech(Hero, {FDlgEdge(0)})->SetIsVirtualParent(true);

		FScopedLogCapture Capture(true);
		EXPECT_FALSE(Context->EnterNode(0, {}));
		EXPECT_TRUE(Capture.Contains(ELogVerbosity::Error, TEXT("ReevaluateChildren - "))) << Utf8(Capture.ToString());
		EXPECT_TRUE(Capture.Contains(ELogVerbosity::Error, *Context->GetContextString()));
	}

	// Node 0 is a sequence of three lines whose real children lead to node 1 (open) and node 2 (gated shut).
	TEST_F(SpeechNodeTests, ThreeLineSequenceStepsThroughItsLinesThenOffersItsChildren)
	{
		// Three lines need two inner edges, one for each step between lines. The last line offers
		// the real children instead.
		UDlgNode_SpeechSequence* Sequence = AddSequence(3, 2, {FDlgEdge(1), GatedEdge(2)});
		Sequence->SetNodeEnterEvents({NamedEvent(Hero, TEXT("SequenceEntered"))});
		AddSpeech(Hero);
		AddSpeech(Shop);

		// Before the first entry no line is current.
		EXPECT_EQ(Sequence->GetNodeParticipantName(), FName(TEXT("Narrator")));
		EXPECT_TRUE(Sequence->GetNodeText().IsEmpty());
		EXPECT_TRUE(Sequence->HasSpeechSequences());

		ASSERT_TRUE(Context->EnterNode(0, {}));
		for (int32 Line = 0; Line < 2; ++Line)
		{
			SCOPED_TRACE(Line);
			EXPECT_EQ(Utf8(Sequence->GetNodeText()), "L" + std::to_string(Line));
			EXPECT_EQ(Sequence->GetNodeParticipantName(), Line % 2 == 0 ? Hero : Shop);
			ASSERT_EQ(Context->GetOptionsArray().Num(), 1);
			EXPECT_EQ(Utf8(Context->GetOptionsArray()[0].GetText()), "Next" + std::to_string(Line));
			ASSERT_EQ(Context->GetAllOptionsArray().Num(), 1);
			// The inner edge carries a condition that is false, so this shows that it is offered
			// without being evaluated.
			EXPECT_TRUE(Context->GetAllOptionsArray()[0].IsSatisfied());
			// Any option index moves on.
			ASSERT_TRUE(Choose(7));
			// Moving to the next line is not a change of node: the index stays 0 until a real
			// child is chosen.
			EXPECT_EQ(Context->GetActiveNodeIndex(), 0);
		}

		EXPECT_EQ(Utf8(Sequence->GetNodeText()), "L2");
		EXPECT_EQ(Targets(Context->GetOptionsArray()), TArray<int32>({1}));
		// The list of all options also contains the shut edge to node 2, while the list above has
		// only the open one.
		EXPECT_EQ(Context->GetAllOptionsArray().Num(), 2);
		// One entry in the log after two steps shows that moving between lines does not fire the
		// enter events again.
		EXPECT_EQ(USpeechNodeTestParticipant::EventLog(), TArray<FString>({TEXT("Hero:SequenceEntered")}));

		ASSERT_TRUE(Choose(0));
		EXPECT_EQ(Context->GetActiveNodeIndex(), 1);
		// Leaving through a real child puts the sequence back on its first line, ready for the
		// next entry.
		EXPECT_EQ(Utf8(Sequence->GetNodeText()), "L0");
	}

	TEST_F(SpeechNodeTests, SequenceEntryDependsOnItsLinesAndInnerEdges)
	{
		struct FCase
		{
			int32 Lines;
			int32 InnerEdges;
			bool bEnters;
			TArray<int32> Options;
		};
		// For three lines the single option is the first inner edge, whose target is INDEX_NONE.
		// With one line the first is also the last, so the real child 1 is offered without any
		// inner edge.
		const FCase Cases[] = {
			{0, 0, false, {}},
			// One line: the real children at once, like a speech node.
			{1, 0, true, {1}},
			{3, 2, true, {INDEX_NONE}},
			// The first line has no inner edge.
			{2, 0, false, {}},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(testing::Message() << Case.Lines << " lines, " << Case.InnerEdges << " inner edges");
			FDlgDialogueTestAccess::NodesOf(*Dialogue).Empty();
			FDlgDialogueTestAccess::NodesGUIDToIndexMapOf(*Dialogue).Empty();
			Context = NewContext();
			AddSequence(Case.Lines, Case.InnerEdges, {FDlgEdge(1)});
			AddSpeech(Hero);

			EXPECT_EQ(Context->EnterNode(0, {}), Case.bEnters);
			// Where entry fails, the context must also end up with no options.
			EXPECT_EQ(Targets(Context->GetOptionsArray()), Case.Options);
		}
	}

	TEST_F(SpeechNodeTests, ReplicatedChoiceMakesThatLineCurrentOrLeavesThroughTheRealChildren)
	{
		// The edges lead to nodes 1 to 6, so child number 5 leads to node 6.
		TArray<FDlgEdge> SixChildren;
		for (int32 Child = 0; Child < 6; ++Child)
		{
			SixChildren.Add(FDlgEdge(1 + Child));
		}
		struct FCase
		{
			int32 RealChildren;
			bool bLeaves;
		};
		for (const FCase& Case : {FCase{1, false}, FCase{6, true}})
		{
			SCOPED_TRACE(Case.RealChildren);
			FDlgDialogueTestAccess::NodesOf(*Dialogue).Empty();
			FDlgDialogueTestAccess::NodesGUIDToIndexMapOf(*Dialogue).Empty();
			Context = NewContext();
			// Takes the first RealChildren edges, giving one child or six. The six target nodes
			// are added in both cases, so only the number of edges differs.
			TArray<FDlgEdge> Children(SixChildren.GetData(), Case.RealChildren);
			UDlgNode_SpeechSequence* Sequence = AddSequence(3, 2, Children);
			for (int32 Child = 0; Child < 6; ++Child)
			{
				AddSpeech(Hero);
			}

			ASSERT_TRUE(Context->EnterNode(0, {}));
			// A replicated index names the line to make current, where an ordinary choice would
			// just step forward. Index 1 is a valid line of the three.
			ASSERT_TRUE(Sequence->OptionSelectedFromReplicated(1, false, *Context));
			EXPECT_EQ(Utf8(Sequence->GetNodeText()), "L1");
			ASSERT_EQ(Context->GetOptionsArray().Num(), 1);
			EXPECT_EQ(Utf8(Context->GetOptionsArray()[0].GetText()), "Next1");

			FScopedLogCapture Capture(true);
			// Index 5 is past the last line, so it is taken as a choice among the real children.
			// With six children it leads to node 6; with one there is no such option, so the call
			// returns false and logs an error.
			EXPECT_EQ(Sequence->OptionSelectedFromReplicated(5, false, *Context), Case.bLeaves);
			// The sequence is back on its first line in both cases, including the failed one.
			EXPECT_EQ(Utf8(Sequence->GetNodeText()), "L0");
			EXPECT_EQ(Context->GetActiveNodeIndex(), Case.bLeaves ? 6 : 0);
			EXPECT_EQ(Capture.CountLines(ELogVerbosity::Error) > 0, !Case.bLeaves) << Utf8(Capture.ToString());
		}
	}

	// A context resumed at a sequence without entering it gathers from the first line.
	TEST_F(SpeechNodeTests, SequenceNeverEnteredGathersFromTheFirstLine)
	{
		UDlgNode_SpeechSequence* Sequence = AddSequence(3, 2, {FDlgEdge(1)});
		AddSpeech(Hero);

		// Calling this directly leaves out EnterNode, which would otherwise set the first line.
		ASSERT_TRUE(Sequence->ReevaluateChildren(*Context, {}));
		EXPECT_EQ(Utf8(Sequence->GetNodeText()), "L0");
		ASSERT_EQ(Context->GetOptionsArray().Num(), 1);
		EXPECT_EQ(Utf8(Context->GetOptionsArray()[0].GetText()), "Next0");
	}

	// The current line lives on the node, so two contexts of one dialogue see each other's progress.
	TEST_F(SpeechNodeTests, SequenceProgressIsSharedByTheContextsOfADialogue)
	{
		UDlgNode_SpeechSequence* Sequence = AddSequence(3, 2, {FDlgEdge(1)});
		AddSpeech(Hero);
		UDlgContext* Other = NewContext();

		ASSERT_TRUE(Context->EnterNode(0, {}));
		ASSERT_TRUE(Other->EnterNode(0, {}));
		ASSERT_TRUE(Choose(0));
		EXPECT_EQ(Utf8(Sequence->GetNodeText()), "L1");
		// Other never chose anything itself, yet its choice moves from L1 to L2, because Context
		// has already advanced the shared node. Choose is not used here, as it acts on Context
		// only.
		ASSERT_TRUE(Sequence->OptionSelected(0, false, *Other));
		EXPECT_EQ(Utf8(Sequence->GetNodeText()), "L2");
		EXPECT_EQ(Targets(Other->GetOptionsArray()), TArray<int32>({1}));
	}

	TEST_F(SpeechNodeTests, AccessorsAnswerTheNodeOrTheCurrentLine)
	{
		USoundWave* Wave = NewObject<USoundWave>();
		UDialogueWave* DialogueWave = NewObject<UDialogueWave>();
		UObject* Generic = NewObject<USpeechNodeTestParticipant>();

		UDlgNode_Speech* Speech = AddSpeech(Hero);
		FDlgSpeechTestAccess::VoiceOf(*Speech) = Wave;
		EXPECT_EQ(Speech->GetNodeVoiceSoundBase(), Wave);
		EXPECT_EQ(Speech->GetNodeVoiceSoundWave(), Wave);
		EXPECT_EQ(Speech->GetNodeParticipantName(), Hero);

		UDlgNode_SpeechSequence* Sequence = AddSequence(2, 1);
		// The reference points into the node's line array and stays valid only while no line is
		// added.
		FDlgSpeechSequenceEntry& Second = FDlgSequenceTestAccess::LinesOf(*Sequence)[1];
		Second.SpeakerState = TEXT("Angry");
		Second.VoiceSoundWave = Wave;
		Second.VoiceDialogueWave = DialogueWave;
		Second.GenericData = Generic;
		Second.NodeData = NewObject<UDlgTestNodeData>(Sequence);

		// Before entry no line is current, so the accessors answer with null or NAME_None,
		// although the second line already has a voice and a state.
		EXPECT_EQ(Sequence->GetNodeVoiceSoundBase(), nullptr);
		EXPECT_EQ(Sequence->GetSpeakerState(), NAME_None);
		// The speech node was added first and has index 0, so the sequence is node 1.
		ASSERT_TRUE(Context->EnterNode(1, {}));
		// The first line has no voice of its own, and the one set on the second must not show
		// through yet.
		EXPECT_EQ(Sequence->GetNodeVoiceSoundBase(), nullptr);
		EXPECT_EQ(Sequence->GetNodeUnformattedText().ToString(), TEXT("L0"));
		ASSERT_TRUE(Choose(0));
		EXPECT_EQ(Sequence->GetSpeakerState(), FName(TEXT("Angry")));
		EXPECT_EQ(Sequence->GetNodeVoiceSoundBase(), Wave);
		EXPECT_EQ(Sequence->GetNodeVoiceDialogueWave(), DialogueWave);
		EXPECT_EQ(Sequence->GetNodeGenericData(), Generic);
		EXPECT_EQ(Sequence->GetNodeData(), Second.NodeData);
		EXPECT_EQ(Sequence->GetNodeSpeechSequence().Num(), 2);
		EXPECT_EQ(Sequence->GetTextArguments().Num(), 0);
	}

	TEST_F(SpeechNodeTests, SpeakerStatesAndParticipantsIncludeEveryLine)
	{
		UDlgNode_Speech* Speech = AddSpeech(Hero);
		Speech->SetNodeText(FText::FromString(TEXT("{A}{B}{C}")));
		// The first argument keeps no participant and the third repeats the owner. The expected
		// result, Hero and Shop, shows that empty names and duplicates are left out.
		FDlgSpeechTestAccess::TextArgumentsOf(*Speech)[1].ParticipantName = Shop;
		FDlgSpeechTestAccess::TextArgumentsOf(*Speech)[2].ParticipantName = Hero;

		TSet<FName> States;
		Speech->AddAllSpeakerStatesIntoSet(States);
		EXPECT_TRUE(States.Contains(NAME_None));
		TArray<FName> Participants;
		Speech->GetAssociatedParticipants(Participants);
		EXPECT_EQ(Participants, TArray<FName>({Hero, Shop}));

		UDlgNode_SpeechSequence* Sequence = AddSequence(3, 2);
		Sequence->SetNodeParticipantName(NAME_None);
		FDlgSequenceTestAccess::LinesOf(*Sequence)[0].SpeakerState = TEXT("Calm");
		FDlgSequenceTestAccess::LinesOf(*Sequence)[1].Speaker = NAME_None;
		States.Empty();
		Sequence->AddAllSpeakerStatesIntoSet(States);
		EXPECT_EQ(States.Num(), 2);
		EXPECT_TRUE(States.Contains(FName(TEXT("Calm"))) && States.Contains(NAME_None));
		Participants.Empty();
		Sequence->GetAssociatedParticipants(Participants);
		EXPECT_EQ(Participants, TArray<FName>({Hero}));
	}

	TEST_F(SpeechNodeTests, TextUpkeepRemapsLinesAndDefaultsTheSequenceEdgeTexts)
	{
		Settings->DefaultTextEdgeToNormalNode = FText::FromString(TEXT("Continue"));
		// The key is written \"yes\" and the texts below \"Yes\"; the remapping still applies, so
		// it ignores case.
		Settings->LocalizationRemapSourceStringsToTexts.Add(TEXT("yes"), FText::FromString(TEXT("Aye")));

		UDlgNode_Speech* Speech = AddSpeech(Hero);
		FDlgSpeechTestAccess::TextOf(*Speech) = FText::FromString(TEXT("Yes"));
		UDlgNode_SpeechSequence* Sequence = AddSequence(2, 1);
		TArray<FDlgSpeechSequenceEntry>& Lines = FDlgSequenceTestAccess::LinesOf(*Sequence);
		Lines[0].Text = FText::FromString(TEXT("Yes"));
		// Only the second line gets an edge text. The first stays empty and so receives the
		// default \"Continue\", while this one is remapped to \"Aye\" and keeps that.
		Lines[1].EdgeText = FText::FromString(TEXT("Yes"));

		Speech->UpdateTextsValuesFromDefaultsAndRemappings(*Settings, false, false);
		Sequence->UpdateTextsValuesFromDefaultsAndRemappings(*Settings, false, false);

		EXPECT_EQ(Utf8(Speech->GetNodeUnformattedText()), "Aye");
		EXPECT_EQ(Utf8(Lines[0].Text), "Aye");
		EXPECT_EQ(Utf8(Lines[0].EdgeText), "Continue");
		EXPECT_EQ(Utf8(Lines[1].Text), "L1");
		EXPECT_EQ(Utf8(Lines[1].EdgeText), "Aye");
		// The inner edges keep what the asset saved.
		EXPECT_EQ(Utf8(FDlgEdgeTestAccess::TextOf(FDlgSequenceTestAccess::InnerEdgesOf(*Sequence)[0])), "Next0");
	}

	TEST_F(SpeechNodeTests, OnCreatedInEditorCreatesNodeDataOfTheDefaultClass)
	{
		Settings->DefaultCustomNodeDataClass = nullptr;
		UDlgNode_Speech* Plain = NewObject<UDlgNode_Speech>(Dialogue);
		Plain->OnCreatedInEditor();
		EXPECT_EQ(Plain->GetNodeData(), nullptr);

		Settings->DefaultCustomNodeDataClass = UDlgTestNodeData::StaticClass();
		// The node gets three flags so that the checks below can tell which of them pass to its
		// data: public and transactional do, standalone does not.
		UDlgNode_Speech* Node = NewObject<UDlgNode_Speech>(Dialogue, UDlgNode_Speech::StaticClass(), NAME_None, RF_Public | RF_Transactional | RF_Standalone);
		Node->OnCreatedInEditor();
		UDlgNodeData* Data = Node->GetNodeData();
		ASSERT_NE(Data, nullptr);
		EXPECT_EQ(Data->GetClass(), UDlgTestNodeData::StaticClass());
		// The node is the outer of its data, so the data belongs to the node and not to the
		// dialogue.
		EXPECT_EQ(Data->GetOuter(), Node);
		EXPECT_TRUE(Data->HasAllFlags(RF_Public | RF_Transactional));
		EXPECT_FALSE(Data->HasAnyFlags(RF_Standalone));

		// Existing data is kept.
		Node->OnCreatedInEditor();
		// The same pointer after a second call shows that data already present is not replaced, so
		// values edited in it survive.
		EXPECT_EQ(Node->GetNodeData(), Data);
	}
}
