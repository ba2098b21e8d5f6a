/*
 * Checks a dialogue asset's identity, its upgrade from older versions on load, its node look-ups
 * and its edges. Tests of fresh objects use FDlgTestBuilder::NewDialogue; tests of loading use
 * LoadDialogue with a custom version and a lambda that fills in the dialogue, then inspect what
 * loading left behind. Problems found on load show up only in the shared message log, so those
 * tests create an FDialogueReports before the load and count the entries added since.
 */
#include <gtest/gtest.h>

#include <functional>

#include "DlgTestEnvironment.h"
#include "DlgDialogue.h"
#include "DlgTestBuilder.h"
#include "Logging/DlgLogger.h"
#include "Logging/MessageLog.h"
#include "Misc/OutputDeviceCapture.h"
#include "Containers/StringConv.h"
#include "Modules/ModuleManager.h"
#include "Serialization/CustomVersion.h"
#include "Serialization/MemoryWriter.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"
#include "ZevAvorevSettings.h"


namespace
{
	using FAccess = FDlgDialogueTestAccess;

	// The dialogue reports committed to the message log since construction.
	class FDialogueReports
	{
	public:
		// Remembers how long the shared log is now, so the object must be created before the
		// action it measures. The counts hold only while the log is appended to, not emptied.
		FDialogueReports() : First(FMessageLogSink::Get().GetEntries().Num()) {}

		// Reports whose text is exactly Text, of that severity.
		int32 Count(const FString& Text, EMessageSeverity::Type Severity = EMessageSeverity::Error) const
		{
			int32 Count = 0;
			ForEachNew([&](const FMessageLogEntry& Entry) { Count += Entry.Severity == Severity && Entry.Text == Text ? 1 : 0; });
			return Count;
		}

		// Severity is not looked at, so errors and warnings count alike, and a fixed prefix of a
		// report is enough to find it whatever values follow.
		int32 CountContaining(const TCHAR* Text) const
		{
			int32 Count = 0;
			ForEachNew([&](const FMessageLogEntry& Entry) { Count += Entry.Text.Contains(Text, ESearchCase::CaseSensitive) ? 1 : 0; });
			return Count;
		}

		// The position, among the new reports, of the first one containing Text; -1 for none.
		int32 FirstContaining(const TCHAR* Text) const
		{
			// Counts only entries that pass the filter in ForEachNew. With new entries from
			// another log, then plug-in reports A and B, B is at position 1. Positions are
			// therefore good for comparing order, not for indexing the log.
			int32 Position = 0;
			int32 Found = INDEX_NONE;
			ForEachNew([&](const FMessageLogEntry& Entry) {
				if (Found == INDEX_NONE && Entry.Text.Contains(Text, ESearchCase::CaseSensitive))
				{
					Found = Position;
				}
				++Position;
			});
			return Found;
		}

	private:
		template <typename FunctorType>
		void ForEachNew(FunctorType&& Functor) const
		{
			// The entries are read afresh on each call, so one object sees reports that arrive
			// between two counts.
			const TArray<FMessageLogEntry>& Entries = FMessageLogSink::Get().GetEntries();
			for (int32 Index = First; Index < Entries.Num(); Index++)
			{
				if (Entries[Index].LogName == FName(TEXT("Dialogue Plugin")))
				{
					Functor(Entries[Index]);
				}
			}
		}

		int32 First = 0;
	};

	// Gives the full text that Count compares exactly. The edge index is the position in the
	// node's child list; the target index is the node that edge names.
	FString EdgeReport(int32 NodeIndex, int32 EdgeIndex, int32 TargetIndex)
	{
		return FString::Printf(TEXT("Node with index = %d does not have a valid Edge index = %d with TargetIndex = %d"), NodeIndex, EdgeIndex, TargetIndex);
	}

	class DialogueTests : public ::testing::Test
	{
	protected:
		static void SetUpTestSuite()
		{
			StartDialogueTestEnvironment();
		}
	};
}

TEST_F(DialogueTests, CustomVersionIsRegisteredAsDevelopmentVersion)
{
	// The GUID is written out instead of taken from FDlgDialogueObjectVersion, so a change of that
	// constant fails here. Saved packages find their version by this GUID, and under another one
	// they would look as if they had none.
	const TOptional<FCustomVersion> Registered = FCurrentCustomVersions::Get(FGuid(0x2B8E5105, 0x6F66348F, 0x2A8A0B25, 0x9047A071));
	ASSERT_TRUE(Registered.IsSet());
	EXPECT_EQ(Registered.GetValue().Version, 12);
	EXPECT_EQ(Registered.GetValue().GetFriendlyName(), FName(TEXT("Dev-DlgDialogue")));

	FScopedLogCapture Capture(true);
	FDevVersionRegistration::DumpVersionsToLog();
	EXPECT_TRUE(Capture.Contains(TEXT("Dev-DlgDialogue")));
}

TEST_F(DialogueTests, SerializeDeclaresTheCustomVersion)
{
	UDlgDialogue* Dialogue = FDlgTestBuilder::NewDialogue();
	TArray<uint8> Bytes;
	FMemoryWriter Writer(Bytes);
	// The writer's version table gets the dialogue's entry from Serialize itself. Without it a
	// saved package would carry no dialogue version and would go through the oldest upgrades on
	// its next load.
	Dialogue->Serialize(Writer);
	const FCustomVersion* Declared = Writer.GetCustomVersions().GetVersion(FDlgDialogueObjectVersion::GUID);
	ASSERT_NE(Declared, nullptr);
	EXPECT_EQ(Declared->Version, 12);
}

TEST_F(DialogueTests, NewDialogueHasNameGUIDAndLatestVersion)
{
	UDlgDialogue* First = FDlgTestBuilder::NewDialogue(TEXT("Intro"));
	UDlgDialogue* Second = FDlgTestBuilder::NewDialogue(TEXT("Intro"));
	ASSERT_NE(First, nullptr);
	EXPECT_EQ(FAccess::NameOf(*First), FName(TEXT("Intro")));
	EXPECT_EQ(First->GetDialogueName(), TEXT("Intro"));
	EXPECT_EQ(First->GetDialogueVersion(), 12);
	EXPECT_TRUE(First->HasGUID());
	EXPECT_NE(First->GetGUID(), Second->GetGUID());
	EXPECT_EQ(First->GetDesc(), TEXT(" DESCRIPTION = Intro"));
	EXPECT_FALSE(FAccess::LoadedOrSavedOf(*First));

	// Neither the class default nor an object about to be loaded is given an identity.
	EXPECT_FALSE(GetDefault<UDlgDialogue>()->HasGUID());
	// RF_NeedLoad marks an object whose properties are still to be read, so the name field stays
	// NAME_None although the object itself is called Loading.
	UDlgDialogue* Loading = NewObject<UDlgDialogue>(CreatePackage(*FDlgTestBuilder::UniquePackageName(TEXT("Loading"))), UDlgDialogue::StaticClass(), TEXT("Loading"), RF_NeedLoad);
	EXPECT_FALSE(Loading->HasGUID());
	EXPECT_EQ(FAccess::NameOf(*Loading), NAME_None);
}

TEST_F(DialogueTests, PostInitPropertiesGivesGUIDFromVersionFive)
{
	// A dialogue created (not loaded) inside a package that was loaded at an older version.
	const struct { TOptional<int32> Version; bool bExpectGUID; } Cases[] = {
		{{}, false}, {4, false}, {5, true}, {12, true},
	};
	for (const auto& Case : Cases)
	{
		UPackage* Package = CreatePackage(*FDlgTestBuilder::UniquePackageName(TEXT("Old")));
		FCustomVersionContainer Versions;
		if (Case.Version.IsSet())
		{
			Versions.SetVersion(FDlgDialogueObjectVersion::GUID, Case.Version.GetValue(), TEXT("Dev-DlgDialogue"));
		}
		// Must precede NewObject, which runs PostInitProperties, where the version is read. The
		// unset case attaches an empty table too: the package then has versions, just none for
		// dialogues.
		FLinkerCustomVersion::SetPackageVersions(Package, Versions);
		UDlgDialogue* Dialogue = NewObject<UDlgDialogue>(Package, UDlgDialogue::StaticClass(), TEXT("Old"));
		EXPECT_EQ(Dialogue->HasGUID(), Case.bExpectGUID) << "version " << (Case.Version.IsSet() ? Case.Version.GetValue() : -1);
		EXPECT_EQ(FAccess::NameOf(*Dialogue), FName(TEXT("Old")));
	}
}

TEST_F(DialogueTests, RenameKeepsGUIDAndUpdatesName)
{
	UDlgDialogue* Dialogue = FDlgTestBuilder::NewDialogue(TEXT("Before"));
	const FGuid GUID = Dialogue->GetGUID();
	ASSERT_TRUE(Dialogue->Rename(TEXT("After")));
	// The global memory is keyed by this GUID, so keeping it lets a renamed dialogue keep its
	// visit history.
	EXPECT_EQ(Dialogue->GetGUID(), GUID);
	EXPECT_EQ(FAccess::NameOf(*Dialogue), FName(TEXT("After")));
	EXPECT_EQ(Dialogue->GetDialogueFName(), FName(TEXT("After")));
}

TEST_F(DialogueTests, DuplicateAndPasteGiveNewGUID)
{
	UDlgDialogue* Source = FDlgTestBuilder::NewDialogue(TEXT("Source"));
	UDlgDialogue* Copy = DuplicateObject(Source, Source->GetOutermost(), TEXT("Copy"));
	ASSERT_NE(Copy, nullptr);
	EXPECT_TRUE(Copy->HasGUID());
	EXPECT_NE(Copy->GetGUID(), Source->GetGUID());

	const FGuid Before = Source->GetGUID();
	// Called directly to stand for a paste. It replaces even a valid GUID, since pasted text
	// carries the GUID of the dialogue it was copied from.
	Source->PostEditImport();
	EXPECT_TRUE(Source->HasGUID());
	EXPECT_NE(Source->GetGUID(), Before);
}

TEST_F(DialogueTests, NodeDuplicateRenewsOnlyValidGUID)
{
	UDlgDialogue* Dialogue = FDlgTestBuilder::NewDialogue();
	FDlgTestBuilder Builder(*Dialogue);
	UDlgTestNode* WithGUID = Builder.AddNode();
	UDlgTestNode* WithoutGUID = Builder.AddNode();
	WithoutGUID->SetGUID(FGuid());

	const FGuid Before = WithGUID->GetGUID();
	WithGUID->PostDuplicate(false);
	EXPECT_TRUE(WithGUID->HasGUID());
	EXPECT_NE(WithGUID->GetGUID(), Before);
	WithGUID->PostEditImport();
	EXPECT_TRUE(WithGUID->HasGUID());

	WithoutGUID->PostDuplicate(false);
	WithoutGUID->PostEditImport();
	// Both hooks leave a zero GUID at zero. A node differs in this from a dialogue, whose missing
	// GUID is filled in on load.
	EXPECT_FALSE(WithoutGUID->HasGUID());
}

TEST_F(DialogueTests, PreSaveSetsNameAndMarksSaved)
{
	UDlgDialogue* Dialogue = FDlgTestBuilder::NewDialogue(TEXT("Saved"));
	// Cleared first, so the name found afterwards can only come from PreSave.
	FAccess::NameOf(*Dialogue) = NAME_None;
	Dialogue->PreSave(nullptr);
	EXPECT_EQ(FAccess::NameOf(*Dialogue), FName(TEXT("Saved")));
	EXPECT_TRUE(FAccess::LoadedOrSavedOf(*Dialogue));
}

TEST_F(DialogueTests, NodeQueriesInAndOutOfRange)
{
	UDlgDialogue* Dialogue = FDlgTestBuilder::NewDialogue();
	FDlgTestBuilder Builder(*Dialogue);
	EXPECT_EQ(Dialogue->GetMutableStartNode(), nullptr);
	// Start nodes live in their own array and take no index in Nodes: the two regular nodes added
	// below still get 0 and 1. With two start nodes, GetMutableStartNode answers the first.
	UDlgTestNode* Start = Builder.AddStartNode({0});
	Builder.AddStartNode({1});
	UDlgTestNode* First = Builder.AddNode({1});
	UDlgTestNode* Second = Builder.AddNode();
	const FGuid Missing = FGuid::NewGuid();
	const FGuid PastTheEnd = FGuid::NewGuid();
	const FGuid Negative = FGuid::NewGuid();
	// Plants two mappings that no node backs: 2 is one past the end of two nodes, and -3 is
	// negative.
	FAccess::NodesGUIDToIndexMapOf(*Dialogue).Add(PastTheEnd, 2);
	FAccess::NodesGUIDToIndexMapOf(*Dialogue).Add(Negative, -3);

	EXPECT_EQ(Dialogue->GetMutableStartNode(), Start);
	EXPECT_EQ(Dialogue->GetMutableStartNodes().Num(), 2);
	EXPECT_EQ(Dialogue->GetNodes().Num(), 2);

	struct FIndexCase { int32 Index; UDlgNode* Node; FGuid GUID; };
	const FIndexCase IndexCases[] = {
		{-1, nullptr, FGuid()}, {0, First, First->GetGUID()}, {1, Second, Second->GetGUID()}, {2, nullptr, FGuid()}, {MAX_int32, nullptr, FGuid()},
	};
	for (const FIndexCase& Case : IndexCases)
	{
		EXPECT_EQ(Dialogue->GetMutableNodeFromIndex(Case.Index), Case.Node) << Case.Index;
		EXPECT_EQ(Dialogue->GetNodeGUIDForIndex(Case.Index), Case.GUID) << Case.Index;
		EXPECT_EQ(Dialogue->IsValidNodeIndex(Case.Index), Case.Node != nullptr) << Case.Index;
	}

	struct FGUIDCase { FGuid GUID; int32 Index; UDlgNode* Node; };
	// An index of -1 means that the GUID has no mapping, while -3 is a stored value handed back
	// unchanged. Testing the result against INDEX_NONE alone would thus let the last case through.
	const FGUIDCase GUIDCases[] = {
		{Second->GetGUID(), 1, Second}, {Missing, -1, nullptr}, {FGuid(), -1, nullptr}, {PastTheEnd, 2, nullptr}, {Negative, -3, nullptr},
	};
	for (const FGUIDCase& Case : GUIDCases)
	{
		// The stored index is handed out as it is; only the node look-ups check it.
		EXPECT_EQ(Dialogue->GetNodeIndexForGUID(Case.GUID), Case.Index) << Case.Index;
		EXPECT_EQ(Dialogue->GetMutableNodeFromGUID(Case.GUID), Case.Node) << Case.Index;
		EXPECT_EQ(Dialogue->IsValidNodeGUID(Case.GUID), Case.Node != nullptr) << Case.Index;
	}
}

TEST_F(DialogueTests, NullNodeSlotsAreAbsent)
{
	FScopedLogCapture Silence(true);
	const FDialogueReports Reports;
	UDlgDialogue* Dialogue = FDlgTestBuilder::LoadDialogue(12, [](FDlgTestBuilder& Builder) {
		// Target 1 is the null slot. It lies inside the array, so the null node is reported below
		// but the edge leading to it is not.
		Builder.AddNode({1, 2});
		Builder.AddNullNode();
		Builder.AddNode({0});
	});
	EXPECT_EQ(Dialogue->GetNodeGUIDForIndex(1), FGuid());
	EXPECT_EQ(Dialogue->GetMutableNodeFromIndex(1), nullptr);
	EXPECT_EQ(Reports.Count(TEXT("Node with index = 1 is null")), 1);
	EXPECT_EQ(Reports.CountContaining(TEXT("does not have a valid Edge")), 0);
	EXPECT_TRUE(FAccess::LoadedOrSavedOf(*Dialogue));
}

TEST_F(DialogueTests, ConstructDialogueNode)
{
	UDlgDialogue* Dialogue = FDlgTestBuilder::NewDialogue();
	UDlgTestNode* Node = Dialogue->ConstructDialogueNode<UDlgTestNode>(UDlgTestNode::StaticClass());
	ASSERT_NE(Node, nullptr);
	EXPECT_EQ(Node->GetOuter(), Dialogue);
	EXPECT_TRUE(Node->HasAnyFlags(RF_Transactional));
	EXPECT_EQ(Node->CreatedInEditorCalls, 1);
	EXPECT_NE(Dialogue->ConstructDialogueNode<UDlgTestNode>(), Node);

	// A class that cannot be made gives no node.
	FScopedLogCapture Silence(true);
	// Three refusals, each giving null: no class at all, the node base class, and a base class
	// where a UDlgTestNode is asked for. The last would otherwise hand back an object that is not
	// of the returned type.
	EXPECT_EQ(Dialogue->ConstructDialogueNode<UDlgTestNode>(nullptr), nullptr);
	EXPECT_EQ(Dialogue->ConstructDialogueNode<UDlgNode>(UDlgNode::StaticClass()), nullptr);
	EXPECT_EQ(Dialogue->ConstructDialogueNode<UDlgTestNode>(UDlgNode::StaticClass()), nullptr);
}

TEST_F(DialogueTests, LoadUpgradesByCustomVersion)
{
	// Unset: the package's table lacks the dialogue's version (saved before it existed).
	const struct { TOptional<int32> Version; bool bStartNodeMoved; bool bImported; } Cases[] = {
		{{}, true, true}, {0, true, true}, {1, true, false}, {10, true, false}, {11, true, false}, {12, false, false},
	};
	for (const auto& Case : Cases)
	{
		const int32 Shown = Case.Version.IsSet() ? Case.Version.GetValue() : -1;
		UDlgNode* Legacy = nullptr;
		// Legacy is captured by reference because the node is created inside the lambda, while the
		// checks need it after the load.
		UDlgDialogue* Dialogue = FDlgTestBuilder::LoadDialogue(Case.Version, [&Legacy](FDlgTestBuilder& Builder) {
			Legacy = Builder.SetLegacyStartNode({0});
			Builder.AddNode();
		});
		const TArray<UDlgNode*>& StartNodes = Dialogue->GetMutableStartNodes();
		if (Case.bStartNodeMoved)
		{
			ASSERT_EQ(StartNodes.Num(), 1) << "version " << Shown;
			EXPECT_EQ(StartNodes[0], Legacy) << "version " << Shown;
		}
		else
		{
			EXPECT_TRUE(StartNodes.IsEmpty()) << "version " << Shown;
		}
		// The legacy field stays as loaded.
		EXPECT_EQ(FAccess::StartNodeOf(*Dialogue), Legacy) << "version " << Shown;
		EXPECT_EQ(FAccess::ImportedOnLoadOf(*Dialogue), Case.bImported) << "version " << Shown;
		EXPECT_TRUE(Dialogue->HasGUID()) << "version " << Shown;
		EXPECT_TRUE(FAccess::LoadedOrSavedOf(*Dialogue)) << "version " << Shown;
	}
}

TEST_F(DialogueTests, LoadImportsOrRefreshesByVersionAndTextFormat)
{
	// Each refresh reports once the enter condition that names no participant in a node without owner;
	// each import attempt reports that the asset has no text file.
	const TCHAR* RefreshReport = TEXT("GetParticipantDataEntry - ");
	const TCHAR* ImportReport = TEXT("ImportFromFileFormat - ");
	struct FCase
	{
		TOptional<int32> Version;
		EDlgDialogueTextFormat Format;
		int32 Imports;
		int32 Refreshes;
	};
	// Below version 1, changing the format from None to JSON trades one refresh for an import
	// attempt: 0 imports and 2 refreshes become 1 and 1. Versions 1 to 10 refresh once whatever
	// the format, and 11 and 12 do neither.
	const FCase Cases[] = {
		{{}, EDlgDialogueTextFormat::None, 0, 2}, {0, EDlgDialogueTextFormat::None, 0, 2},
		{{}, EDlgDialogueTextFormat::JSON, 1, 1}, {0, EDlgDialogueTextFormat::JSON, 1, 1},
		{1, EDlgDialogueTextFormat::JSON, 0, 1}, {10, EDlgDialogueTextFormat::JSON, 0, 1}, {10, EDlgDialogueTextFormat::None, 0, 1},
		{11, EDlgDialogueTextFormat::JSON, 0, 0}, {12, EDlgDialogueTextFormat::JSON, 0, 0}, {12, EDlgDialogueTextFormat::None, 0, 0},
	};

	// These settings are the class default object, shared by the whole process, so the format is
	// put back after the loop. The loop uses EXPECT and no ASSERT because a failed ASSERT would
	// return before that.
	UZevAvorevSettings* Settings = GetMutableDefault<UZevAvorevSettings>();
	const EDlgDialogueTextFormat SavedFormat = Settings->DialogueTextFormat;
	FScopedLogCapture Silence(true);
	for (const FCase& Case : Cases)
	{
		const int32 Shown = Case.Version.IsSet() ? Case.Version.GetValue() : -1;
		Settings->DialogueTextFormat = Case.Format;
		const FDialogueReports Reports;
		UDlgDialogue* Dialogue = FDlgTestBuilder::LoadDialogue(Case.Version, [](FDlgTestBuilder& Builder) {
			// Neither the condition nor its node names a participant, so there is no name to fall
			// back on and each refresh logs its report.
			FDlgCondition Unowned;
			Unowned.ConditionType = EDlgConditionType::BoolCall;
			Builder.AddNode()->SetNodeEnterConditions({Unowned});
		});
		EXPECT_EQ(Reports.CountContaining(ImportReport), Case.Imports) << "version " << Shown << " format " << int(Case.Format);
		EXPECT_EQ(Reports.CountContaining(RefreshReport), Case.Refreshes) << "version " << Shown << " format " << int(Case.Format);
		if (Case.Imports > 0)
		{
			// The import comes first, then the refresh of old versions.
			EXPECT_LT(Reports.FirstContaining(ImportReport), Reports.FirstContaining(RefreshReport)) << "version " << Shown;

			// The same object loaded again does not import again; the refresh of old versions runs again.
			const FDialogueReports Again;
			// Runs the load step again on the same object. The package's version is still old,
			// which is why the refresh repeats, while the import does not.
			Dialogue->PostLoad();
			EXPECT_EQ(Again.CountContaining(ImportReport), 0) << "version " << Shown;
			EXPECT_EQ(Again.CountContaining(RefreshReport), 1) << "version " << Shown;
		}
		EXPECT_TRUE(Dialogue->HasGUID()) << "version " << Shown;
	}
	Settings->DialogueTextFormat = SavedFormat;
}

TEST_F(DialogueTests, LegacyStartNodeAlreadyListedIsNotAddedTwice)
{
	UDlgNode* Legacy = nullptr;
	UDlgDialogue* Dialogue = FDlgTestBuilder::LoadDialogue(11, [&Legacy](FDlgTestBuilder& Builder) {
		UDlgNode* Other = Builder.AddStartNode();
		Legacy = Builder.SetLegacyStartNode();
		// Lists the legacy node second before loading at version 11, where the legacy node is
		// still moved. Adding it blindly would give three entries; the checks expect two, with the
		// order kept.
		FAccess::StartNodesOf(Builder.Dialogue) = {Other, Legacy};
	});
	EXPECT_EQ(Dialogue->GetMutableStartNodes().Num(), 2);
	EXPECT_EQ(Dialogue->GetMutableStartNodes()[1], Legacy);
}

TEST_F(DialogueTests, LoadRenewsOnlyMissingGUID)
{
	const FGuid Saved = FGuid::NewGuid();
	UDlgDialogue* Kept = FDlgTestBuilder::LoadDialogue(12, [&Saved](FDlgTestBuilder& Builder) { FAccess::GUIDOf(Builder.Dialogue) = Saved; });
	EXPECT_EQ(Kept->GetGUID(), Saved);

	// Nothing sets a GUID in this dialogue, so the valid one found after loading was made by the
	// load.
	UDlgDialogue* Zero = FDlgTestBuilder::LoadDialogue(12);
	EXPECT_TRUE(Zero->HasGUID());
	EXPECT_NE(Zero->GetGUID(), Saved);
}

TEST_F(DialogueTests, LoadReportsEachEdgeOutsideNodesOnce)
{
	FScopedLogCapture Silence(true);
	const FDialogueReports Reports;
	UDlgDialogue* Dialogue = FDlgTestBuilder::LoadDialogue(12, [](FDlgTestBuilder& Builder) {
		// Start nodes' edges point into Nodes too, but only the nodes of Nodes are checked.
		Builder.AddStartNode({7});
		// With two nodes the valid targets are 0 and 1. Target 2 is reported at edge positions 1
		// and 3, once each, since a report names the position too. Target -1 is not reported, nor
		// is -7 in the next node; with target 5 there, that makes three reports.
		Builder.AddNode({-1, 2, 1, 2});
		Builder.AddNode({5, -7, 0});
	});
	ASSERT_NE(Dialogue, nullptr);
	EXPECT_EQ(Reports.Count(EdgeReport(0, 1, 2)), 1);
	EXPECT_EQ(Reports.Count(EdgeReport(0, 3, 2)), 1);
	EXPECT_EQ(Reports.Count(EdgeReport(1, 0, 5)), 1);
	EXPECT_EQ(Reports.CountContaining(TEXT("does not have a valid Edge")), 3);
}

TEST_F(DialogueTests, EdgeEqualityIgnoresDataAndConstructedText)
{
	using FEdgeAccess = FDlgEdgeTestAccess;
	FDlgEdge Base(3);
	Base.SpeakerState = TEXT("Happy");
	FEdgeAccess::TextOf(Base) = FText::FromString(TEXT("Hello"));

	// Each case changes one field of a copy of Base and says whether the copy must still equal it;
	// the first changes nothing and serves as control. A field added to the edge's equality needs
	// a case here.
	const struct { const TCHAR* Change; std::function<void(FDlgEdge&)> Apply; bool bEqual; } Cases[] = {
		{TEXT("nothing"), [](FDlgEdge&) {}, true},
		{TEXT("EdgeData"), [](FDlgEdge& Edge) { Edge.EdgeData = NewObject<UDlgTestNodeData>(GetTransientPackage()); }, true},
		{TEXT("ConstructedText"), [](FDlgEdge& Edge) { FEdgeAccess::ConstructedTextOf(Edge) = FText::FromString(TEXT("Formatted")); }, true},
		{TEXT("TargetIndex"), [](FDlgEdge& Edge) { Edge.TargetIndex = 4; }, false},
		{TEXT("SpeakerState"), [](FDlgEdge& Edge) { Edge.SpeakerState = TEXT("Sad"); }, false},
		{TEXT("bIncludeInAllOptionListIfUnsatisfied"), [](FDlgEdge& Edge) { Edge.bIncludeInAllOptionListIfUnsatisfied = false; }, false},
		{TEXT("Text"), [](FDlgEdge& Edge) { FEdgeAccess::TextOf(Edge) = FText::FromString(TEXT("Bye")); }, false},
		{TEXT("Conditions"), [](FDlgEdge& Edge) { Edge.Conditions.AddDefaulted(); }, false},
		{TEXT("TextArguments"), [](FDlgEdge& Edge) { FEdgeAccess::TextArgumentsOf(Edge).AddDefaulted(); }, false},
	};
	for (const auto& Case : Cases)
	{
		FDlgEdge Changed = Base;
		Case.Apply(Changed);
		const FString Change(Case.Change);
		EXPECT_EQ(Changed == Base, Case.bEqual) << TCHAR_TO_UTF8(*Change);
		// The reflected identity is the same equality.
		EXPECT_EQ(FDlgEdge::StaticStruct()->CompareScriptStruct(&Changed, &Base, 0), Case.bEqual) << TCHAR_TO_UTF8(*Change);
	}

	// A copy keeps the constructed text too.
	FEdgeAccess::ConstructedTextOf(Base) = FText::FromString(TEXT("Formatted"));
	FDlgEdge Copy = Base;
	// Checked on its own because equality ignores the constructed text: a copy that lost it would
	// still compare equal.
	EXPECT_TRUE(FEdgeAccess::ConstructedTextOf(Copy).EqualTo(FText::FromString(TEXT("Formatted"))));

	EXPECT_EQ(FDlgEdge::GetInvalidEdge().TargetIndex, INDEX_NONE);
	EXPECT_EQ(FDlgEdge().TargetIndex, INDEX_NONE);
	EXPECT_TRUE(FDlgEdge().bIncludeInAllOptionListIfUnsatisfied);
}

TEST_F(DialogueTests, NodeChildOperationsOutOfRange)
{
	UDlgDialogue* Dialogue = FDlgTestBuilder::NewDialogue();
	UDlgTestNode* Node = FDlgTestBuilder(*Dialogue).AddNode({4, 2, 4});

	EXPECT_EQ(Node->GetMutableNodeChildAt(-1), nullptr);
	EXPECT_EQ(Node->GetMutableNodeChildAt(3), nullptr);
	EXPECT_EQ(Node->GetMutableNodeChildAt(1)->TargetIndex, 2);
	// Targets 4 sit at positions 0 and 2; the search returns the first.
	EXPECT_EQ(Node->GetMutableNodeChildForTargetIndex(4), Node->GetMutableNodeChildAt(0));
	EXPECT_EQ(Node->GetMutableNodeChildForTargetIndex(-1), nullptr);
	EXPECT_EQ(Node->GetSafeMutableNodeChildAt(3), nullptr);
	// Returns a reference, so a bad position yields an edge with target INDEX_NONE where the
	// mutable getters yield null.
	EXPECT_EQ(Node->GetNodeChildAt(-1).TargetIndex, INDEX_NONE);
	EXPECT_EQ(Node->GetNodeChildAt(3).TargetIndex, INDEX_NONE);

	Node->RemoveChildAt(3);
	Node->RemoveChildAt(-1);
	// The two calls before this one are out of range and remove nothing. This one turns {4, 2, 4}
	// into {2, 4}, shifting the later edges down by one in their old order.
	Node->RemoveChildAt(0);
	ASSERT_EQ(Node->GetNumNodeChildren(), 2);
	EXPECT_EQ(Node->GetNodeChildAt(0).TargetIndex, 2);
	EXPECT_EQ(Node->GetNodeChildAt(1).TargetIndex, 4);

	TArray<FName> Participants = {TEXT("Guard")};
	Node->GetAssociatedParticipants(Participants);
	// The node has no owner yet, so nothing is added. Later, an owner already in the list is not
	// repeated, and a new one is appended after the existing names.
	EXPECT_EQ(Participants.Num(), 1);
	Node->SetNodeParticipantName(TEXT("Guard"));
	Node->GetAssociatedParticipants(Participants);
	EXPECT_EQ(Participants.Num(), 1);
	Node->SetNodeParticipantName(TEXT("Merchant"));
	Node->GetAssociatedParticipants(Participants);
	EXPECT_EQ(Participants, (TArray<FName>{TEXT("Guard"), TEXT("Merchant")}));

	EXPECT_EQ(Node->GetMutableEnterConditionAt(0), nullptr);
	EXPECT_FALSE(Node->HasAnyEnterConditions());
	// A restriction alone counts as an enter condition, though the list of conditions is still
	// empty.
	Node->SetEnterRestriction(EDlgEntryRestriction::OncePerContext);
	EXPECT_TRUE(Node->HasAnyEnterConditions());
}

TEST_F(DialogueTests, NodeWritesStripDataFromFileVersion485)
{
	UDlgDialogue* Dialogue = FDlgTestBuilder::NewDialogue();
	UDlgTestNode* Node = FDlgTestBuilder(*Dialogue).AddNode();
	// The threshold is 485: Serialize writes nothing at 484 and two bytes from 485 on. Reading
	// must switch at the same version, or whatever follows in the file is read two bytes out of
	// place.
	const struct { int32 FileVersion; int32 Bytes; } Cases[] = {{214, 0}, {484, 0}, {485, 2}, {600, 2}};
	for (const auto& Case : Cases)
	{
		TArray<uint8> Bytes;
		FMemoryWriter Writer(Bytes);
		// Set before Serialize, which takes the file version from the archive to decide whether to
		// write the bytes.
		Writer.SetUE4Ver(Case.FileVersion);
		Node->Serialize(Writer);
		EXPECT_EQ(Bytes.Num(), Case.Bytes) << Case.FileVersion;
	}
}
