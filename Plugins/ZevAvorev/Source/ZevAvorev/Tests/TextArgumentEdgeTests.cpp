/*
 * Tests how a dialogue edge gets the text it shows. One group builds an edge with placeholders
 * such as {Gold}, sets up its argument records, rebuilds against a context and checks which text
 * GetText returns. The other runs the update that fills empty texts from the settings' defaults
 * and swaps texts through the remap table, first on single edges, then through a node that owns
 * several. The fixture supplies two participants, a settings object and a dialogue; tests that
 * need end or normal targets must call BuildGraph first, because the default depends on the target
 * node.
 */
#include "DlgEdge.h"

#include "Containers/StringConv.h"
#include "DlgTestBuilder.h"
#include "DlgTextArgument.h"
#include "EventTestTypes.h"
#include "Misc/OutputDeviceCapture.h"
#include "Nodes/DlgNode_End.h"
#include "Nodes/DlgNode_Selector.h"
#include "Nodes/DlgNode_Speech.h"
#include "ZevAvorevSettings.h"

namespace
{
	// Stands in for an argument whose participant is not found. The comparison covers the whole
	// string, so a wording change has to be made here too.
	const TCHAR* const MissingParticipantText = TEXT("[CustomTextArgument is INVALID. Missing Participant. Check log]");

	// The edge's argument records, which only the edge itself edits.
	FDlgEdge MakeEdge(int32 TargetIndex, const TCHAR* Text)
	{
		FDlgEdge Edge(TargetIndex);
		Edge.SetText(FText::FromString(Text));
		// Must come after SetText, because the records are derived from the stored text. "Pay
		// {Gold} to {Name}" gives two records, Gold at index 0 and Name at index 1, and the tests
		// rely on that order.
		FDlgTextArgument::UpdateTextArgumentArray(Edge.GetUnformattedText(), FDlgEdgeTestAccess::TextArgumentsOf(Edge));
		return Edge;
	}

	class TextArgumentEdgeTests : public FEventTestBase
	{
	protected:
		void SetUp() override
		{
			Hero = NewParticipant(TEXT("Hero"));
			Shop = NewParticipant(TEXT("Shop"));
			Context = NewContext({{TEXT("Hero"), Hero}, {TEXT("Shop"), Shop}});

			// A new settings object for each test, so the flags and default texts that a test
			// changes do not carry over into the next one.
			Settings = NewObject<UZevAvorevSettings>(GetTransientPackage());
			Settings->bSetDefaultEdgeTexts = true;
			Settings->DefaultTextEdgeToEndNode = FText::FromString(TEXT("Finish"));
			Settings->DefaultTextEdgeToNormalNode = FText::FromString(TEXT("Next"));
			Settings->LocalizationRemapSourceStringsToTexts.Add(TEXT("Yes"), FText::FromString(TEXT("Aye")));

			Dialogue = FDlgTestBuilder::NewDialogue(TEXT("EdgeTexts"));
		}

		// Nodes: 0 a plain parent, 1 an end node, 2 a plain node.
		UDlgTestNode* BuildGraph(std::initializer_list<int32> ParentTargets)
		{
			FDlgTestBuilder Builder(*Dialogue);
			UDlgTestNode* Parent = Builder.AddNode(ParentTargets);
			UDlgNode_End* End = NewObject<UDlgNode_End>(Dialogue);
			// Added straight to the node array between the two builder calls, which puts the end
			// node at index 1 and the last plain node at 2. Changing the order would give the
			// target indices used by the tests another meaning.
			FDlgTestBuilder::FAccess::NodesOf(*Dialogue).Add(End);
			Builder.AddNode();
			return Parent;
		}

		UEventTestParticipant* Hero = nullptr;
		UEventTestParticipant* Shop = nullptr;
		UDlgContext* Context = nullptr;
		UZevAvorevSettings* Settings = nullptr;
		UDlgDialogue* Dialogue = nullptr;
	};
}

// Follows one edge through three rebuilds: with both participants present, after a display name
// changed, and with one participant absent from the context.
TEST_F(TextArgumentEdgeTests, ShownTextIsTheConstructedTextOnceBuilt)
{
	FDlgEdge Edge = MakeEdge(1, TEXT("Pay {Gold} to {Name}"));
	TArray<FDlgTextArgument>& Arguments = FDlgEdgeTestAccess::TextArgumentsOf(Edge);
	ASSERT_EQ(Arguments.Num(), 2);
	Arguments[0].Type = EDlgTextArgumentType::DialogueInt;
	Arguments[0].ParticipantName = TEXT("Shop");
	Arguments[0].VariableName = TEXT("Gold");

	// Compares addresses, not contents: before the first rebuild GetText hands out the unformatted
	// text itself, placeholders included.
	EXPECT_EQ(&Edge.GetText(), &Edge.GetUnformattedText());

	// The Name record has no participant: the node owner's is used.
	Edge.RebuildConstructedText(*Context, TEXT("Hero"));
	// Gold is read from Shop and formatted as a number with digit grouping, 1234 becoming "1,234".
	// The "(to Hero)" part shows that the node owner was passed as the active speaker.
	EXPECT_EQ(Edge.GetText().ToString(), TEXT("Pay 1,234 to Hero(to Hero)"));
	EXPECT_TRUE(Edge.GetText().IsCultureInvariant());
	// The rebuild leaves the pattern untouched, which is what lets later rebuilds fill in the
	// placeholders again.
	EXPECT_EQ(Edge.GetUnformattedText().ToString(), TEXT("Pay {Gold} to {Name}"));

	// Values are read again on every rebuild.
	Hero->DisplayName = TEXT("Knight");
	Edge.RebuildConstructedText(*Context, TEXT("Hero"));
	EXPECT_EQ(Edge.GetText().ToString(), TEXT("Pay 1,234 to Knight(to Hero)"));

	// A participant the context does not have shows the invalid text in place.
	UDlgContext* WithoutShop = NewContext({{TEXT("Hero"), Hero}});
	FScopedLogCapture Capture(true);
	Edge.RebuildConstructedText(*WithoutShop, TEXT("Hero"));
	EXPECT_EQ(Edge.GetText().ToString(), FString(TEXT("Pay ")) + MissingParticipantText + TEXT(" to Knight(to Hero)"));
	// One error for the one argument that failed; the Name argument still resolves through Hero
	// and logs nothing.
	EXPECT_EQ(Capture.CountLines(ELogVerbosity::Error), 1);
}

TEST_F(TextArgumentEdgeTests, EdgeWithoutArgumentsShowsItsText)
{
	FDlgEdge Edge = MakeEdge(1, TEXT("Goodbye"));
	Edge.RebuildConstructedText(*Context, TEXT("Hero"));
	// Without argument records there is nothing to format, so the rebuild does not even store a
	// copy of the plain text.
	EXPECT_TRUE(FDlgEdgeTestAccess::ConstructedTextOf(Edge).IsEmpty());
	EXPECT_EQ(&Edge.GetText(), &Edge.GetUnformattedText());

	// An older result is kept but not shown once the arguments are gone.
	FDlgEdgeTestAccess::ConstructedTextOf(Edge) = FText::FromString(TEXT("Old"));
	Edge.RebuildConstructedText(*Context, TEXT("Hero"));
	// What GetText shows depends on whether the edge has records, not on whether a constructed
	// text exists, so the stale "Old" stays hidden.
	EXPECT_EQ(FDlgEdgeTestAccess::ConstructedTextOf(Edge).ToString(), TEXT("Old"));
	EXPECT_EQ(Edge.GetText().ToString(), TEXT("Goodbye"));

	// An argument of the text without a record stays as the format leaves it.
	FDlgEdge Partial = MakeEdge(1, TEXT("{Name} owes {Gold}"));
	// Index 1 is Gold here, since Name comes first in this text. The placeholder itself stays in
	// the pattern, only its record goes.
	FDlgEdgeTestAccess::TextArgumentsOf(Partial).RemoveAt(1);
	Partial.RebuildConstructedText(*Context, TEXT("Shop"));
	EXPECT_EQ(Partial.GetText().ToString(), TEXT("Shop(to Shop) owes {Gold}"));
}

TEST_F(TextArgumentEdgeTests, EmptyTextTakesTheDefaultOfItsTarget)
{
	UDlgTestNode* Parent = BuildGraph({});

	struct FCase
	{
		const char* Label;
		int32 TargetIndex;
		const TCHAR* Text;
		bool bDefaults;
		bool bRemap;
		const TCHAR* Expected;
	};
	// An empty text takes "Finish" when the target is an end node and "Next" otherwise. Index 7
	// lies past the three nodes and still counts as a normal target, while INDEX_NONE gets no
	// default at all. Remapping happens only when asked for and does not depend on the defaults
	// flag: "yes" becomes "Aye" with defaults off, because the lookup of the key "Yes" ignores
	// case.
	const FCase Cases[] = {
		{"end node", 1, TEXT(""), true, false, TEXT("Finish")},
		{"normal node", 2, TEXT(""), true, false, TEXT("Next")},
		{"end node, text kept", 1, TEXT("Leave"), true, false, TEXT("Leave")},
		{"target beyond the nodes", 7, TEXT(""), true, false, TEXT("Next")},
		{"no target", INDEX_NONE, TEXT(""), true, true, TEXT("")},
		{"text kept", 2, TEXT("Sure"), true, false, TEXT("Sure")},
		{"defaults off", 2, TEXT(""), false, false, TEXT("")},
		{"remap asked", 2, TEXT("Yes"), true, true, TEXT("Aye")},
		{"remap not asked", 2, TEXT("Yes"), true, false, TEXT("Yes")},
		{"remap another text", 2, TEXT("No"), true, true, TEXT("No")},
		{"remap ignoring case", 2, TEXT("yes"), false, true, TEXT("Aye")},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Label);
		Settings->bSetDefaultEdgeTexts = Case.bDefaults;
		FDlgEdge Edge = MakeEdge(Case.TargetIndex, Case.Text);
		Edge.UpdateTextValueFromDefaultAndRemapping(*Dialogue, *Parent, *Settings, Case.bRemap);
		EXPECT_EQ(Edge.GetUnformattedText().ToString(), Case.Expected);
	}

	// A default with an argument brings its record.
	Settings->bSetDefaultEdgeTexts = true;
	Settings->DefaultTextEdgeToNormalNode = FText::FromString(TEXT("Ask {Name}"));
	FDlgEdge Edge = MakeEdge(2, TEXT(""));
	Edge.UpdateTextValueFromDefaultAndRemapping(*Dialogue, *Parent, *Settings, false);
	// The edge started without records, so this one can only come from the update itself, which
	// has to refresh the records after replacing the text.
	ASSERT_EQ(Edge.GetTextArguments().Num(), 1);
	EXPECT_EQ(Edge.GetTextArguments()[0].DisplayString, TEXT("Name"));
}

TEST_F(TextArgumentEdgeTests, SelectorAndVirtualParentEdgesLoseTheirTexts)
{
	// Makes index 1 an end node, so the default "Finish" would be on offer for the edge below; the
	// selector as parent must still leave it empty.
	BuildGraph({});
	UDlgNode_Selector* Selector = NewObject<UDlgNode_Selector>(Dialogue);
	FDlgEdge ToEnd = MakeEdge(1, TEXT("Tell {Name}"));
	ToEnd.UpdateTextValueFromDefaultAndRemapping(*Dialogue, *Selector, *Settings, true);
	EXPECT_TRUE(ToEnd.GetUnformattedText().IsEmpty());
	EXPECT_TRUE(ToEnd.GetTextArguments().IsEmpty());

	UDlgNode_Speech* Speech = NewObject<UDlgNode_Speech>(Dialogue);

	// The same speech node is used both times and only the flag differs. As a virtual parent it
	// clears text and records; as a plain speech it keeps both, "Tell {Name}" being neither empty
	// nor in the remap table.
	for (const bool bVirtualParent : {true, false})
	{
		SCOPED_TRACE(bVirtualParent ? "virtual parent" : "plain speech");
		Speech->SetIsVirtualParent(bVirtualParent);
		FDlgEdge Edge = MakeEdge(0, TEXT("Tell {Name}"));
		Edge.UpdateTextValueFromDefaultAndRemapping(*Dialogue, *Speech, *Settings, true);
		EXPECT_EQ(Edge.GetUnformattedText().ToString(), bVirtualParent ? TEXT("") : TEXT("Tell {Name}"));
		EXPECT_EQ(Edge.GetTextArguments().Num(), bVirtualParent ? 0 : 1);
	}
}

TEST_F(TextArgumentEdgeTests, NodeGivesDefaultsToItsFirstChildOrToEveryChild)
{
	// Edges to the end node, the plain node, the end node with a text, and beyond the nodes.
	UDlgTestNode* Parent = BuildGraph({1, 2, 1, 9});
	FDlgEdgeTestAccess::TextOf(*Parent->GetSafeMutableNodeChildAt(2)) = FText::FromString(TEXT("Yes"));
	// The update writes into the node's own edges, so each case restores this copy. Otherwise the
	// second case would start with the texts filled in by the first.
	const TArray<FDlgEdge> Original = Parent->GetNodeChildren();

	struct FCase
	{
		const char* Label;
		bool bFirstChildOnly;
		TArray<FString> Expected;
	};
	// The flag restricts the defaults to child 0, leaving children 1 and 3 empty. It does not
	// restrict remapping: child 2 turns from "Yes" into "Aye" in both cases.
	const FCase Cases[] = {
		{"first child only", true, {TEXT("Finish"), TEXT(""), TEXT("Aye"), TEXT("")}},
		{"every child", false, {TEXT("Finish"), TEXT("Next"), TEXT("Aye"), TEXT("Next")}},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Label);
		Parent->SetNodeChildren(Original);
		Settings->bSetDefaultEdgeTextOnFirstChildOnly = Case.bFirstChildOnly;
		Parent->UpdateTextsValuesFromDefaultsAndRemappings(*Settings, true, false);
		TArray<FString> Texts;
		for (const FDlgEdge& Edge : Parent->GetNodeChildren())
		{
			Texts.Add(Edge.GetUnformattedText().ToString());
		}
		EXPECT_EQ(Texts, Case.Expected);
	}

	// A selector's edges all end up empty.
	Settings->bSetDefaultEdgeTextOnFirstChildOnly = false;
	// Its edges point at the end node and the plain node and already have texts, so this covers
	// clearing through the node-level call, with defaults allowed for every child.
	UDlgNode_Selector* Selector = NewObject<UDlgNode_Selector>(Dialogue);
	Selector->AddNodeChild(MakeEdge(1, TEXT("Go {Name}")));
	Selector->AddNodeChild(MakeEdge(2, TEXT("Stay")));
	Selector->UpdateTextsValuesFromDefaultsAndRemappings(*Settings, true, false);
	for (const FDlgEdge& Edge : Selector->GetNodeChildren())
	{
		EXPECT_TRUE(Edge.GetUnformattedText().IsEmpty());
		EXPECT_TRUE(Edge.GetTextArguments().IsEmpty());
	}
}

TEST_F(TextArgumentEdgeTests, NodeOutsideADialogueHasNoEndTargets)
{
	Settings->bSetDefaultEdgeTextOnFirstChildOnly = false;
	// Its outer is the transient package, so there is no dialogue in which to look up what indices
	// 0 and 1 refer to. Both edges are therefore treated as leading to normal nodes.
	UDlgTestNode* Loose = NewObject<UDlgTestNode>(GetTransientPackage());
	Loose->AddNodeChild(FDlgEdge(0));
	Loose->AddNodeChild(FDlgEdge(1));
	Loose->UpdateTextsValuesFromDefaultsAndRemappings(*Settings, true, false);
	for (const FDlgEdge& Edge : Loose->GetNodeChildren())
	{
		EXPECT_EQ(Edge.GetUnformattedText().ToString(), TEXT("Next"));
	}
}

TEST_F(TextArgumentEdgeTests, EnteringTheParentBuildsTheShownTexts)
{
	UDlgTestNode* Node = NewObject<UDlgTestNode>(GetTransientPackage());
	Node->SetNodeParticipantName(TEXT("Shop"));
	Node->AddNodeChild(MakeEdge(INDEX_NONE, TEXT("Thank {Name}")));
	Node->AddNodeChild(MakeEdge(INDEX_NONE, TEXT("Leave")));
	EXPECT_EQ(Node->GetNodeChildAt(0).GetText().ToString(), TEXT("Thank {Name}"));

	FScopedLogCapture Capture(true);
	// Entering the node rebuilds its child edges with the node's own participant as owner. The
	// {Name} record names no participant, so it resolves to Shop; the second edge has no records
	// and shows its plain text.
	Node->HandleNodeEnter(*Context, {});
	EXPECT_EQ(Node->GetNodeChildAt(0).GetText().ToString(), TEXT("Thank Shop(to Shop)"));
	EXPECT_EQ(Node->GetNodeChildAt(1).GetText().ToString(), TEXT("Leave"));
}
