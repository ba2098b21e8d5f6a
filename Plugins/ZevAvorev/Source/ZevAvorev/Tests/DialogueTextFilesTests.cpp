/*
 * Checks how dialogues are written to text files, read back from them and loaded as assets. Many
 * tests build a dialogue in memory, put text at the path that the dialogue itself computes, import
 * it, and then compare nodes, GUIDs and logged reports. The load tests instead let PostLoad start
 * the import, so the settings' text format and the file must be in place before the load. A GUID
 * held by a live dialogue is not given to a second one, which is why many tests mark dialogues as
 * pending kill as soon as they are done with them. The last tests tie the sample dialogues to
 * their stored files, through both the writer and the loader.
 */
#include "DialogueTextFilesTestSupport.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

#include "AssetRegistry/AssetKindRegistry.h"
#include "AssetRegistry/AssetRegistryModule.h"
#include "DlgAssetKind.h"
#include "DlgTestBuilder.h"
#include "Misc/OutputDeviceCapture.h"
#include "Modules/ModuleManager.h"
#include "Nodes/DlgNode_Speech.h"
#include "Nodes/DlgNode_Start.h"
#include "SampleDialogues.h"
#include "Templates/Casts.h"
#include "UObject/LinkerCustomVersion.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

namespace
{
	using FAccess = FDlgDialogueTestAccess;

	// "Set: a, b" for every non-empty name set of the record, joined by "; ".
	std::string Describe(const FDlgParticipantData& Data)
	{
		// Pairs a label with a pointer to member, so that one loop serves all the sets. A name set
		// added to the record needs a row here, or the sample tests will not see it.
		const struct { const char* Label; TSet<FName> FDlgParticipantData::*Member; } Sets[] = {
			{"Conditions", &FDlgParticipantData::Conditions},
			{"Events", &FDlgParticipantData::Events},
			{"Int", &FDlgParticipantData::IntVariableNames},
			{"Float", &FDlgParticipantData::FloatVariableNames},
			{"Bool", &FDlgParticipantData::BoolVariableNames},
			{"Name", &FDlgParticipantData::NameVariableNames},
			{"ClassInt", &FDlgParticipantData::ClassIntVariableNames},
			{"ClassFloat", &FDlgParticipantData::ClassFloatVariableNames},
			{"ClassBool", &FDlgParticipantData::ClassBoolVariableNames},
			{"ClassName", &FDlgParticipantData::ClassNameVariableNames},
			{"ClassText", &FDlgParticipantData::ClassTextVariableNames},
		};
		std::string Result;
		for (const auto& Set : Sets)
		{
			std::vector<std::string> Names;
			for (const FName& Name : Data.*Set.Member) { Names.push_back(Utf8(Name.ToString())); }
			// A set has no order to rely on, so the names are sorted as text. Gold and Potions in
			// the class int set thus give "ClassInt: Gold Potions" in each run.
			std::sort(Names.begin(), Names.end());
			if (Names.empty()) { continue; }
			Result += (Result.empty() ? "" : "; ") + std::string(Set.Label) + ":";
			for (const std::string& Name : Names) { Result += " " + Name; }
		}
		return Result;
	}

	class DialogueTextFilesTests : public FDialogueTextFilesTest
	{
	protected:
		// A dialogue with a start node and two mapped nodes, alone in a package of its own.
		static UDlgDialogue* NewFilledDialogue(const TCHAR* Name = TEXT("Filled"))
		{
			UDlgDialogue* Dialogue = FDlgTestBuilder::NewDialogue(Name);
			FDlgTestBuilder Builder(*Dialogue);
			// The start node is kept apart from the mapped nodes: tests that use this dialogue
			// expect GetNodes() to hold 2 and the start node list to hold 1.
			Builder.AddStartNode({0});
			Builder.AddNode({1});
			Builder.AddNode();
			return Dialogue;
		}

		// The dialogue's node data, to see that a failed import touched nothing.
		struct FNodeSnapshot
		{
			// Copies the containers but not the nodes. The later comparison is by pointer, so
			// replacing a node with an equal new one counts as a change, while a changed member
			// inside a kept node goes unnoticed.
			explicit FNodeSnapshot(UDlgDialogue& Dialogue)
				: StartNode(FAccess::StartNodeOf(Dialogue)), StartNodes(FAccess::StartNodesOf(Dialogue)), Nodes(FAccess::NodesOf(Dialogue)), Map(FAccess::NodesGUIDToIndexMapOf(Dialogue)), GUID(Dialogue.GetGUID()) {}

			void ExpectSame(UDlgDialogue& Dialogue, const std::string& Label) const
			{
				EXPECT_EQ(FAccess::StartNodeOf(Dialogue), StartNode) << Label;
				EXPECT_EQ(FAccess::StartNodesOf(Dialogue), StartNodes) << Label;
				EXPECT_EQ(FAccess::NodesOf(Dialogue), Nodes) << Label;
				// A rebuilt map may hold the same pairs in another order, which is no change to
				// the dialogue.
				EXPECT_TRUE(FAccess::NodesGUIDToIndexMapOf(Dialogue).OrderIndependentCompareEqual(Map)) << Label;
				EXPECT_EQ(Dialogue.GetGUID(), GUID) << Label;
			}

			// These pointers are compared but not followed, and the snapshot does not own the
			// nodes.
			UDlgNode* StartNode;
			TArray<UDlgNode*> StartNodes;
			TArray<UDlgNode*> Nodes;
			TMap<FGuid, int32> Map;
			FGuid GUID;
		};
	};
}

TEST_F(DialogueTextFilesTests, TextFilePathsStayInsideTheContentRoots)
{
	const FString Content = ProjectPath(TEXT("Content/"));
	const FString Quest = ProjectPath(TEXT("Plugins/Quest/Content/"));
	// An empty expected path means that the name is refused. For "/Game/Folder/Intro.Intro" the
	// object name after the dot and the leading "/Game" are dropped, which leaves Folder/Intro
	// below Content. The first part matches in any letter case, as the rows with "/game" and
	// "/GAME" show.
	const struct { const TCHAR* AssetPathName; FString Expected; } Cases[] = {
		{TEXT("/Game/Folder/Intro.Intro"), Content + TEXT("Folder/Intro")},
		{TEXT("/game/Folder/Intro.Intro"), Content + TEXT("Folder/Intro")},
		{TEXT("/GAME/Intro.Intro"), Content + TEXT("Intro")},
		{TEXT("/Game/Folder/Intro"), Content + TEXT("Folder/Intro")},
		// The first part names a project plug-in when its folder exists, else it is dropped.
		{TEXT("/Quest/Folder/Intro.Intro"), Quest + TEXT("Folder/Intro")},
		{TEXT("/Unknown/Folder/Intro.Intro"), Content + TEXT("Folder/Intro")},
		{TEXT("/Engine/Transient.Dialogue_0"), Content + TEXT("Transient")},
		// Parts a package name cannot hold would lead out of the content root, or nowhere.
		{TEXT("/Game/../../Escape.Escape"), FString()},
		{TEXT("/Game/Folder/../../../Escape.Escape"), FString()},
		{TEXT("/../Secret/Escape.Escape"), FString()},
		{TEXT("/Quest/../../Escape.Escape"), FString()},
		{TEXT("/Game/Folder\\..\\Escape.Escape"), FString()},
		{TEXT("/Game/C:/Escape.Escape"), FString()},
		{TEXT("/Game//Folder/Intro.Intro"), FString()},
		{TEXT("/Game/"), FString()},
		{TEXT("/Quest"), FString()},
		{TEXT(""), FString()},
	};
	for (const auto& Case : Cases)
	{
		// Both sides are converted to std::string so that a failure prints readable text.
		EXPECT_EQ(Utf8(UDlgDialogue::GetTextFilePathNameFromAssetPathName(Case.AssetPathName)), Utf8(Case.Expected)) << Utf8(Case.AssetPathName);
	}

	// The platform refuses such names for packages, so a dialogue asset never has one.
	EXPECT_EQ(CreatePackage(TEXT("/Game/../Escape")), nullptr);
	EXPECT_EQ(CreatePackage(TEXT("/Game/Folder/./Escape")), nullptr);
}

TEST_F(DialogueTextFilesTests, TextFilePathNameAddsTheExtensionOfRealFormatsOnly)
{
	UDlgDialogue* Dialogue = FDlgTestBuilder::NewDialogue(TEXT("Named"));
	const FString Base = UDlgDialogue::GetTextFilePathNameFromAssetPathName(Dialogue->GetPathName());
	// The trailing underscore is part of the check: the builder's package name carries a suffix
	// after the given name, so dialogues with one name still get separate files.
	ASSERT_TRUE(Base.StartsWith(ProjectPath(TEXT("Content/Tests/Dialogue/Named_"))));
	EXPECT_EQ(Utf8(Dialogue->GetTextFilePathName(EDlgDialogueTextFormat::JSON)), Utf8(Base + TEXT(".dlg.json")));
	EXPECT_EQ(Utf8(Dialogue->GetTextFilePathName(EDlgDialogueTextFormat::DialogueDEPRECATED)), Utf8(Base + TEXT(".dlg")));
	// All and None do not stand for one single file, so they yield the bare path without an
	// extension.
	EXPECT_EQ(Utf8(Dialogue->GetTextFilePathName(EDlgDialogueTextFormat::All)), Utf8(Base));
	EXPECT_EQ(Utf8(Dialogue->GetTextFilePathName(EDlgDialogueTextFormat::None)), Utf8(Base));
	// With false as the second argument the extension is left off even for a real format.
	EXPECT_EQ(Utf8(Dialogue->GetTextFilePathName(EDlgDialogueTextFormat::JSON, false)), Utf8(Base));
}

TEST_F(DialogueTextFilesTests, SavingWritesTheFilesOfTheSettingsFormat)
{
	const struct { EDlgDialogueTextFormat Format; bool bBlockFile; bool bJsonFile; } Cases[] = {
		{EDlgDialogueTextFormat::None, false, false},
		{EDlgDialogueTextFormat::DialogueDEPRECATED, true, false},
		{EDlgDialogueTextFormat::JSON, false, true},
		{EDlgDialogueTextFormat::All, true, true},
	};
	for (const auto& Case : Cases)
	{
		const std::string Label = "format " + std::to_string(int32(Case.Format));
		SetTextFormat(Case.Format);
		// A new dialogue for each case has new paths. With a shared path, the block file of the
		// second case would still be there in the third, which expects none.
		UDlgDialogue* Dialogue = NewFilledDialogue(TEXT("Saved"));
		// PreSave is the hook that writes the text files, so calling it directly tests saving
		// without writing a package.
		Dialogue->PreSave(nullptr);

		const FString BlockFile = Dialogue->GetTextFilePathName(EDlgDialogueTextFormat::DialogueDEPRECATED);
		const FString JsonFile = Dialogue->GetTextFilePathName(EDlgDialogueTextFormat::JSON);
		EXPECT_EQ(Exists(BlockFile), Case.bBlockFile) << Label;
		EXPECT_EQ(Exists(JsonFile), Case.bJsonFile) << Label;
		if (Case.bJsonFile)
		{
			// UTF-8 without a byte-order mark, one object, ending with a line feed.
			TArray<uint8> Bytes;
			ASSERT_TRUE(FFileHelper::LoadFileToArray(Bytes, *JsonFile)) << Label;
			// Guards the reads of the first and last byte below.
			ASSERT_GT(Bytes.Num(), 2) << Label;
			// A byte-order mark would put 0xEF here, so this one comparison also proves that there
			// is none.
			EXPECT_EQ(Bytes[0], uint8('{')) << Label;
			EXPECT_EQ(Bytes.Last(), uint8('\n')) << Label;
		}
		if (Case.bBlockFile)
		{
			EXPECT_TRUE(Read(BlockFile).Contains(TEXT("Node StartNodes"), ESearchCase::CaseSensitive)) << Label;
		}
	}
}

TEST_F(DialogueTextFilesTests, ExportReportsAFileThatCannotBeWritten)
{
	for (const EDlgDialogueTextFormat Format : {EDlgDialogueTextFormat::DialogueDEPRECATED, EDlgDialogueTextFormat::JSON})
	{
		UDlgDialogue* Dialogue = NewFilledDialogue(TEXT("Blocked"));
		const FString Path = Dialogue->GetTextFilePathName(Format);
		// A folder where the file should be.
		ASSERT_TRUE(IFileManager::Get().MakeDirectory(*Path, true));
		// The message log still receives the reports while this capture is alive, so they can be
		// counted below.
		FScopedLogCapture Silence(true);
		Dialogue->ExportToFileFormat(Format);
		// The count covers the whole test, both loop rounds included. Asking for the path as well
		// ties the report to the file of this round.
		EXPECT_EQ(CountReports(EMessageSeverity::Error, {TEXT("could not be written"), Path}), 1) << Utf8(Path);
		// The export must not clear the folder out of its way to make room for the file.
		EXPECT_TRUE(IFileManager::Get().DirectoryExists(*Path)) << Utf8(Path);
	}
}

TEST_F(DialogueTextFilesTests, ImportOfAMissingFileReportsAndKeepsTheDialogue)
{
	// All has a report of its own, because neither of the two files was found. The path in that
	// report is the bare one, as GetTextFilePathName adds no extension for All.
	const struct { EDlgDialogueTextFormat Format; const TCHAR* Report; } Cases[] = {
		{EDlgDialogueTextFormat::DialogueDEPRECATED, TEXT("does not exist")},
		{EDlgDialogueTextFormat::JSON, TEXT("does not exist")},
		{EDlgDialogueTextFormat::All, TEXT("has no text file")},
	};
	for (const auto& Case : Cases)
	{
		UDlgDialogue* Dialogue = NewFilledDialogue(TEXT("Missing"));
		const FNodeSnapshot Before(*Dialogue);
		FScopedLogCapture Silence(true);
		Dialogue->ImportFromFileFormat(Case.Format);
		Before.ExpectSame(*Dialogue, Utf8(Dialogue->GetTextFilePathName(Case.Format)));
		EXPECT_EQ(CountReports(EMessageSeverity::Error, {Case.Report, Dialogue->GetTextFilePathName(Case.Format)}), 1) << int32(Case.Format);
	}
}

TEST_F(DialogueTextFilesTests, ImportOfAFileThatCannotBeReadKeepsTheDialogue)
{
	// The block texts hold no entry at all. The JSON texts are empty, malformed, an array at the
	// root, cut off inside a node, and two root objects in a row. The last two matter most: the
	// reader has already seen usable data when it meets the problem, so nothing may reach the
	// dialogue before the whole text has been accepted.
	const struct { EDlgDialogueTextFormat Format; const TCHAR* Text; } Cases[] = {
		{EDlgDialogueTextFormat::DialogueDEPRECATED, TEXT("")},
		{EDlgDialogueTextFormat::DialogueDEPRECATED, TEXT(" \n\t\r\n ")},
		{EDlgDialogueTextFormat::DialogueDEPRECATED, TEXT("// only a comment\n")},
		{EDlgDialogueTextFormat::JSON, TEXT("")},
		{EDlgDialogueTextFormat::JSON, TEXT("not json at all")},
		{EDlgDialogueTextFormat::JSON, TEXT("[ { \"Name\": \"Array\" } ]")},
		{EDlgDialogueTextFormat::JSON, TEXT("{ \"Name\": \"Cut\", \"Nodes\": [ { \"__type__\": \"DlgNode_End\" ")},
		{EDlgDialogueTextFormat::JSON, TEXT("{ \"Name\": \"Twice\" } { }")},
	};
	for (const auto& Case : Cases)
	{
		const std::string Label = std::to_string(int32(Case.Format)) + " '" + Utf8(Case.Text) + "'";
		UDlgDialogue* Dialogue = NewFilledDialogue(TEXT("Unreadable"));
		const FString Path = Dialogue->GetTextFilePathName(Case.Format);
		Write(Path, Case.Text);
		const FNodeSnapshot Before(*Dialogue);
		// The snapshot does not hold the name, so it is kept and compared separately.
		const FName NameBefore = FAccess::NameOf(*Dialogue);

		FScopedLogCapture Silence(true);
		Dialogue->ImportFromFileFormat(Case.Format);
		Before.ExpectSame(*Dialogue, Label);
		EXPECT_EQ(FAccess::NameOf(*Dialogue), NameBefore) << Label;
		EXPECT_EQ(CountReports(EMessageSeverity::Error, {TEXT("could not be read"), Path}), 1) << Label;
	}
}

TEST_F(DialogueTextFilesTests, ImportOfBothFilesKeepsTheBlockFileWhenTheJsonFileIsBroken)
{
	UDlgDialogue* Source = NewFilledDialogue(TEXT("Both"));
	// The same name as the source but a different package, so the two have different files and the
	// text has to be copied across.
	UDlgDialogue* Dialogue = FDlgTestBuilder::NewDialogue(TEXT("Both"));
	Source->ExportToFileFormat(EDlgDialogueTextFormat::DialogueDEPRECATED);
	Write(Dialogue->GetTextFilePathName(EDlgDialogueTextFormat::DialogueDEPRECATED), Read(Source->GetTextFilePathName(EDlgDialogueTextFormat::DialogueDEPRECATED)));
	Write(Dialogue->GetTextFilePathName(EDlgDialogueTextFormat::JSON), TEXT("{ broken"));

	FScopedLogCapture Silence(true);
	Dialogue->ImportFromFileFormat(EDlgDialogueTextFormat::All);
	// Both formats were asked for and one failed; the nodes from the block file must stand. The
	// check is fatal because index 1 is read next.
	ASSERT_EQ(Dialogue->GetNodes().Num(), 2);
	EXPECT_EQ(Dialogue->GetNodes()[1]->GetGUID(), Source->GetNodes()[1]->GetGUID());
	// The GUID map must have been rebuilt from the imported nodes, not merely the node array.
	EXPECT_EQ(Dialogue->GetNodeIndexForGUID(Source->GetNodes()[1]->GetGUID()), 1);
	EXPECT_EQ(CountReports(EMessageSeverity::Error, {TEXT("could not be read"), Dialogue->GetTextFilePathName(EDlgDialogueTextFormat::JSON)}), 1);
}

TEST_F(DialogueTextFilesTests, ImportOfABlockFileReadsPastAnEntryItCannotRead)
{
	UDlgDialogue* Source = NewFilledDialogue(TEXT("Renamed"));
	Source->ExportToFileFormat(EDlgDialogueTextFormat::DialogueDEPRECATED);
	UDlgDialogue* Dialogue = FDlgTestBuilder::NewDialogue(TEXT("Renamed"));
	const FString Path = Dialogue->GetTextFilePathName(EDlgDialogueTextFormat::DialogueDEPRECATED);
	// A member this version no longer has, as an older file may hold.
	Write(Path, TEXT("RemovedMember \"old\"\nRemovedBlock\n{\n\tInner 1\n}\n") + Read(Source->GetTextFilePathName(EDlgDialogueTextFormat::DialogueDEPRECATED)));

	FScopedLogCapture Silence(true);
	Dialogue->ImportFromFileFormat(EDlgDialogueTextFormat::DialogueDEPRECATED);
	// The unknown entries come first in the file, so any node found here was read after the reader
	// had recovered. The nested "Inner 1" has to be skipped together with its block.
	ASSERT_EQ(Dialogue->GetNodes().Num(), 2);
	EXPECT_EQ(Dialogue->GetNodes()[0]->GetGUID(), Source->GetNodes()[0]->GetGUID());
	EXPECT_EQ(Dialogue->GetMutableStartNodes().Num(), 1);
	// Two entries are unknown, a plain value and a block, yet a single report is expected for the
	// file.
	EXPECT_EQ(CountReports(EMessageSeverity::Error, {TEXT("could not be read; the entries after it are read"), Path}), 1);
}

TEST_F(DialogueTextFilesTests, ImportOfAFileWithoutStartNodesGivesOneSpeechNodeAndForgetsTheOldNodes)
{
	// Both texts are valid and hold an entry, so unlike empty files they are accepted and replace
	// the old nodes, although they name none.
	const struct { EDlgDialogueTextFormat Format; const TCHAR* Text; } Cases[] = {
		{EDlgDialogueTextFormat::DialogueDEPRECATED, TEXT("Name \"Other\"\n")},
		{EDlgDialogueTextFormat::JSON, TEXT("{ \"Name\": \"Other\" }")},
	};
	for (const auto& Case : Cases)
	{
		const std::string Label = "format " + std::to_string(int32(Case.Format));
		UDlgDialogue* Dialogue = NewFilledDialogue(TEXT("Empty"));
		// Taken before the import, because the node is no longer in the dialogue afterwards.
		const FGuid OldNodeGUID = Dialogue->GetNodes()[0]->GetGUID();
		Write(Dialogue->GetTextFilePathName(Case.Format), Case.Text);

		Dialogue->ImportFromFileFormat(Case.Format);
		ASSERT_EQ(Dialogue->GetMutableStartNodes().Num(), 1) << Label;
		const UDlgNode* Start = Dialogue->GetMutableStartNodes()[0];
		ASSERT_NE(Start, nullptr) << Label;
		EXPECT_EQ(Start->GetClass(), UDlgNode_Speech::StaticClass()) << Label;
		// The node that fills the gap must belong to the dialogue, as nodes read from a file do.
		EXPECT_EQ(Start->GetOuter(), Dialogue) << Label;
		EXPECT_TRUE(Dialogue->GetNodes().IsEmpty()) << Label;
		// The old map would send the old GUIDs to whatever nodes come next.
		EXPECT_EQ(Dialogue->GetNodeIndexForGUID(OldNodeGUID), INDEX_NONE) << Label;
		EXPECT_TRUE(FAccess::NodesGUIDToIndexMapOf(*Dialogue).IsEmpty()) << Label;
		// The name is the object's own, whatever the file says.
		EXPECT_EQ(FAccess::NameOf(*Dialogue), FName(TEXT("Empty"))) << Label;
	}
}

TEST_F(DialogueTextFilesTests, LegacyStartNodeOfAnOldFileIsListedOnce)
{
	SetTextFormat(EDlgDialogueTextFormat::JSON);
	const struct { EDlgDialogueTextFormat Format; const TCHAR* Text; } Cases[] = {
		{EDlgDialogueTextFormat::DialogueDEPRECATED, TEXT("Node_Start StartNode\n{\n\tOwnerName \"Guide\"\n}\n")},
		{EDlgDialogueTextFormat::JSON, TEXT("{ \"StartNode\": { \"__type__\": \"DlgNode_Start\", \"OwnerName\": \"Guide\" } }")},
	};
	for (const auto& Case : Cases)
	{
		const std::string Label = "format " + std::to_string(int32(Case.Format));
		// PostLoad takes the format from the settings, so it has to be set before LoadDialogue
		// runs.
		SetTextFormat(Case.Format);
		// Loaded from an asset older than the custom version: PostLoad imports, then moves the legacy node.
		UDlgDialogue* Dialogue = FDlgTestBuilder::LoadDialogue({}, [this, &Case](FDlgTestBuilder& Builder) {
			// The callback fills the dialogue before PostLoad is reached, so the file exists by
			// the time the import looks for it.
			Write(Builder.Dialogue.GetTextFilePathName(Case.Format), Case.Text);
		});
		UDlgNode* Legacy = FAccess::StartNodeOf(*Dialogue);
		ASSERT_NE(Legacy, nullptr) << Label;
		EXPECT_EQ(Legacy->GetClass(), UDlgNode_Start::StaticClass()) << Label;
		EXPECT_EQ(Legacy->GetNodeParticipantName(), FName(TEXT("Guide"))) << Label;
		ASSERT_EQ(Dialogue->GetMutableStartNodes().Num(), 1) << Label;
		// The same object is reachable in two ways, through the old single member and through the
		// list. It must not have been copied.
		EXPECT_EQ(Dialogue->GetMutableStartNodes()[0], Legacy) << Label;

		// A second import reads a new legacy node and lists only that one.
		Dialogue->ImportFromFileFormat(Case.Format);
		// An import that appended to the list without clearing it would give 2 here.
		ASSERT_EQ(Dialogue->GetMutableStartNodes().Num(), 1) << Label;
		EXPECT_EQ(Dialogue->GetMutableStartNodes()[0], FAccess::StartNodeOf(*Dialogue)) << Label;
	}
}

TEST_F(DialogueTextFilesTests, ImportedCopyOfALoadedDialogueGetsANewGUIDWhateverTheObjectOrder)
{
	// Whether a GUID is taken depends on the other dialogues in memory. Both creation orders are
	// tried so that the result cannot hinge on which object is found first.
	for (const bool bImporterFirst : {true, false})
	{
		const std::string Label = bImporterFirst ? "importer made first" : "importer made second";
		UDlgDialogue* Importer = bImporterFirst ? FDlgTestBuilder::NewDialogue(TEXT("Copy")) : nullptr;
		UDlgDialogue* Original = NewFilledDialogue(TEXT("Original"));
		if (!bImporterFirst)
		{
			Importer = FDlgTestBuilder::NewDialogue(TEXT("Copy"));
		}
		const FGuid OriginalGUID = Original->GetGUID();
		Original->ExportToFileFormat(EDlgDialogueTextFormat::JSON);
		// Each dialogue reads from its own path, so the original's text, GUID included, is copied
		// to the importer's file.
		Write(Importer->GetTextFilePathName(EDlgDialogueTextFormat::JSON), Read(Original->GetTextFilePathName(EDlgDialogueTextFormat::JSON)));

		FScopedLogCapture Silence(true);
		Importer->ImportFromFileFormat(EDlgDialogueTextFormat::JSON);
		EXPECT_TRUE(Importer->HasGUID()) << Label;
		// The importer has to give way: it gets a fresh GUID while the original, which had it
		// first, keeps its own.
		EXPECT_NE(Importer->GetGUID(), OriginalGUID) << Label;
		EXPECT_EQ(Original->GetGUID(), OriginalGUID) << Label;
		EXPECT_EQ(Importer->GetNodes().Num(), 2) << Label;

		// Once the original is gone, the file's GUID is nobody else's and is kept.
		Original->MarkPendingKill();
		Importer->ImportFromFileFormat(EDlgDialogueTextFormat::JSON);
		EXPECT_EQ(Importer->GetGUID(), OriginalGUID) << Label;
		Importer->MarkPendingKill();
	}
}

TEST_F(DialogueTextFilesTests, DeletingTextFilesReportsWhetherEveryOneExisted)
{
	SetTextFormat(EDlgDialogueTextFormat::JSON);
	// The result tells whether both files were there, not whether something was deleted. With just
	// the .dlg file present, that file is removed and the result is still false.
	const struct { bool bBlockFile; bool bJsonFile; bool bExpected; } Cases[] = {
		{false, false, false},
		{true, false, false},
		{false, true, false},
		{true, true, true},
	};
	for (const auto& Case : Cases)
	{
		const std::string Label = std::string(Case.bBlockFile ? ".dlg " : "") + (Case.bJsonFile ? ".dlg.json" : "");
		UDlgDialogue* Dialogue = FDlgTestBuilder::NewDialogue(TEXT("Deleted"));
		const FString BlockFile = Dialogue->GetTextFilePathName(EDlgDialogueTextFormat::DialogueDEPRECATED);
		const FString JsonFile = Dialogue->GetTextFilePathName(EDlgDialogueTextFormat::JSON);
		if (Case.bBlockFile) { Write(BlockFile, TEXT("Name \"Deleted\"\n")); }
		if (Case.bJsonFile) { Write(JsonFile, TEXT("{}")); }

		EXPECT_EQ(Dialogue->DeleteAllTextFiles(), Case.bExpected) << Label;
		EXPECT_FALSE(Exists(BlockFile)) << Label;
		EXPECT_FALSE(Exists(JsonFile)) << Label;
	}

	// An extension that climbs out of the folder deletes nothing.
	UDlgDialogue* Dialogue = FDlgTestBuilder::NewDialogue(TEXT("Climbing"));
	// The dialogue's own files belong in Content/Tests/Dialogue, so this file lies one folder
	// above them.
	const FString Outside = ProjectPath(TEXT("Content/Tests/Outside.dlg"));
	Write(Outside, TEXT("kept"));
	FScopedLogCapture Silence(true);
	EXPECT_FALSE(Dialogue->DeleteTextFileForExtension(TEXT("/../Outside.dlg")));
	// Appended to a base such as Content/Tests/Dialogue/Climbing_1, this text resolves to the file
	// above: the first ".." cancels "Climbing_1." and the second one leaves Dialogue, which gives
	// Content/Tests/Outside.dlg.
	EXPECT_FALSE(Dialogue->DeleteTextFileForExtension(TEXT("./../../Outside.dlg")));
	EXPECT_TRUE(Exists(Outside));
}

TEST_F(DialogueTextFilesTests, LoadOfAnAssetOlderThanTheCustomVersionImportsItsTextFile)
{
	// The file holds one node where the asset held two.
	UDlgDialogue* FileSource = FDlgTestBuilder::NewDialogue(TEXT("Source"));
	FDlgTestBuilder(*FileSource).AddStartNode({0});
	FDlgTestBuilder(*FileSource).AddNode();
	FileSource->ExportToFileFormat(EDlgDialogueTextFormat::JSON);
	const FString FileText = Read(FileSource->GetTextFilePathName(EDlgDialogueTextFormat::JSON));
	// From here on just the text is needed. Its GUID must not stay taken by a live dialogue.
	FileSource->MarkPendingKill();

	// An unset version means that the asset recorded none. Unset and 0 count as older and lead to
	// an import, while 1 and 12 do not. With the format None there is no file to read, so even an
	// old asset keeps its own nodes.
	const struct { EDlgDialogueTextFormat Format; TOptional<int32> Version; bool bImported; } Cases[] = {
		{EDlgDialogueTextFormat::JSON, {}, true},
		{EDlgDialogueTextFormat::JSON, 0, true},
		{EDlgDialogueTextFormat::All, {}, true},
		{EDlgDialogueTextFormat::JSON, 1, false},
		{EDlgDialogueTextFormat::JSON, 12, false},
		{EDlgDialogueTextFormat::None, {}, false},
	};
	for (const auto& Case : Cases)
	{
		// An unset version is printed as -1, the number that GetLinkerCustomVersion gives for an
		// asset without one.
		const std::string Label = "format " + std::to_string(int32(Case.Format)) + " version " + std::to_string(Case.Version.Get(-1));
		SetTextFormat(Case.Format);
		UDlgDialogue* Dialogue = FDlgTestBuilder::LoadDialogue(Case.Version, [this, &FileText](FDlgTestBuilder& Builder) {
			Builder.AddStartNode({0});
			Builder.AddNode({1});
			Builder.AddNode();
			Write(Builder.Dialogue.GetTextFilePathName(EDlgDialogueTextFormat::JSON), FileText);
		});
		// The count tells which graph won: 1 comes from the file, 2 from the asset itself.
		EXPECT_EQ(Dialogue->GetNodes().Num(), Case.bImported ? 1 : 2) << Label;
		EXPECT_EQ(Dialogue->GetMutableStartNodes().Num(), 1) << Label;
		EXPECT_TRUE(Dialogue->HasGUID()) << Label;
		EXPECT_TRUE(FAccess::LoadedOrSavedOf(*Dialogue)) << Label;

		// The import runs once per loaded object.
		Write(Dialogue->GetTextFilePathName(EDlgDialogueTextFormat::JSON), TEXT("{}"));
		// The file now holds "{}", and importing that would leave no mapped nodes. An unchanged
		// count therefore proves that the second PostLoad did not import.
		Dialogue->PostLoad();
		EXPECT_EQ(Dialogue->GetNodes().Num(), Case.bImported ? 1 : 2) << Label;
		Dialogue->MarkPendingKill();
	}
}

TEST_F(DialogueTextFilesTests, DialogueTextFilesAreAssetsThatLoadThroughTheirImport)
{
	// The module has to be loaded before the registry interface is fetched further down.
	ASSERT_NE(FModuleManager::Get().LoadModule(TEXT("AssetRegistry")), nullptr);
	// If the kinds were unknown before the test, TearDown takes them out again.
	RegisterDialogueAssetKinds();
	for (const TCHAR* File : {TEXT("Intro.dlg.json"), TEXT("Intro.dlg")})
	{
		const FAssetKind* Kind = FAssetKindRegistry::FindForFilename(File);
		ASSERT_NE(Kind, nullptr) << Utf8(File);
		EXPECT_EQ(Kind->AssetClass, UDlgDialogue::StaticClass()) << Utf8(File);
	}

	SetTextFormat(EDlgDialogueTextFormat::JSON);
	UDlgDialogue* Source = NewFilledDialogue(TEXT("Intro"));
	Source->ExportToFileFormat(EDlgDialogueTextFormat::JSON);
	const FString FileText = Read(Source->GetTextFilePathName(EDlgDialogueTextFormat::JSON));
	// Kept for the comparison after loading. The source has to go before the load, or its GUID
	// would count as taken and the loaded dialogue would get a new one.
	const FGuid SourceGUID = Source->GetGUID();
	Source->MarkPendingKill();

	// A folder of its own: loaded assets stay in memory for the rest of the run.
	static int32 Run = 0;
	// The counter makes a new folder for each repeat in the same process, such as AssetKind_1 and
	// then AssetKind_2, so a repeat does not meet the asset loaded before.
	const FString Folder = FString::Printf(TEXT("Dialogues/AssetKind_%d"), ++Run);
	Write(ProjectPath(*(TEXT("Content/") + Folder + TEXT("/Intro.dlg.json"))), FileText);
	IAssetRegistry& Registry = IAssetRegistry::GetChecked();
	// The argument asks for a search that finishes before the call returns, so the listing can be
	// read at once.
	Registry.SearchAllAssets(true);
	TArray<FAssetData> Listed;
	Registry.GetAssetsByPath(FName(*(TEXT("/Game/") + Folder)), Listed);
	ASSERT_EQ(Listed.Num(), 1);
	EXPECT_EQ(Listed[0].AssetClass, UDlgDialogue::StaticClass()->GetFName());

	// The package and the object are both named after the file without its double extension, so
	// Intro.dlg.json becomes Intro.Intro.
	const FString ObjectPath = TEXT("/Game/") + Folder + TEXT("/Intro.Intro");
	UDlgDialogue* Loaded = Cast<UDlgDialogue>(StaticLoadObject(UDlgDialogue::StaticClass(), nullptr, *ObjectPath));
	ASSERT_NE(Loaded, nullptr);
	EXPECT_TRUE(Loaded->HasAnyFlags(RF_WasLoaded));
	EXPECT_FALSE(Loaded->HasAnyFlags(RF_NeedLoad));
	// A text file carries no custom version. The dialogue therefore counts as older than the first
	// one, and PostLoad takes the import branch that fills it.
	EXPECT_EQ(Loaded->GetLinkerCustomVersion(FDlgDialogueObjectVersion::GUID), -1);
	EXPECT_TRUE(FAccess::ImportedOnLoadOf(*Loaded));
	EXPECT_TRUE(FAccess::LoadedOrSavedOf(*Loaded));
	EXPECT_EQ(Loaded->GetGUID(), SourceGUID);
	EXPECT_EQ(Loaded->GetNodes().Num(), 2);
	EXPECT_EQ(Loaded->GetMutableStartNodes().Num(), 1);
	// A second load must hand back the object in memory, not import the file again.
	EXPECT_EQ(StaticLoadObject(UDlgDialogue::StaticClass(), nullptr, *ObjectPath), Loaded);

	// The loader refuses a second object of the same name in the package.
	FScopedLogCapture Silence(true);
	EXPECT_EQ(LoadDialogueAsset(Loaded->GetOutermost(), TEXT("Intro"), TEXT("Intro.dlg.json")), nullptr);

	// A file of a format that loading does not read is said so; its dialogue loads empty.
	Write(ProjectPath(*(TEXT("Content/") + Folder + TEXT("/Old.dlg"))), TEXT("Name \"Old\"\n"));
	// Old.dlg was written after the first search, so the registry has to look again.
	Registry.SearchAllAssets(true);
	UDlgDialogue* Old = Cast<UDlgDialogue>(StaticLoadObject(UDlgDialogue::StaticClass(), nullptr, *(TEXT("/Game/") + Folder + TEXT("/Old.Old"))));
	ASSERT_NE(Old, nullptr);
	EXPECT_EQ(CountReports(EMessageSeverity::Warning, {TEXT("is not read"), TEXT("Old.dlg")}), 1);
	// No import took place at all. A successful import of a text without start nodes would have
	// added one speech node.
	EXPECT_TRUE(Old->GetMutableStartNodes().IsEmpty());
	Old->MarkPendingKill();
	Loaded->MarkPendingKill();
}

TEST_F(DialogueTextFilesTests, ModuleStartUpRegistersTheDialogueAssetKindsAndShutDownRemovesThem)
{
	// The module's handlers must not outlive this test: other suites run their own module instances.
	const bool bWasLoaded = FModuleManager::Get().IsModuleLoaded(TEXT("ZevAvorev"));
	FModuleManager::Get().UnloadModule(TEXT("ZevAvorev"));
	// The kinds may also have been registered by a direct call. Removing them here makes sure that
	// what is found next comes from the module's start-up.
	UnregisterDialogueAssetKinds();

	ASSERT_NE(FModuleManager::Get().LoadModule(TEXT("ZevAvorev")), nullptr);
	for (const TCHAR* File : {TEXT("Intro.dlg.json"), TEXT("Intro.dlg")})
	{
		const FAssetKind* Kind = FAssetKindRegistry::FindForFilename(File);
		ASSERT_NE(Kind, nullptr) << Utf8(File);
		EXPECT_EQ(Kind->AssetClass, UDlgDialogue::StaticClass()) << Utf8(File);
	}
	EXPECT_TRUE(FModuleManager::Get().UnloadModule(TEXT("ZevAvorev")));
	EXPECT_EQ(FAssetKindRegistry::FindForFilename(TEXT("Intro.dlg.json")), nullptr);
	EXPECT_EQ(FAssetKindRegistry::FindForFilename(TEXT("Intro.dlg")), nullptr);

	// Leaves the module as it was found, for the suites that run later in the same process.
	if (bWasLoaded)
	{
		FModuleManager::Get().LoadModule(TEXT("ZevAvorev"));
	}
}

TEST_F(DialogueTextFilesTests, SampleDialogueFilesAreTheWritersOutput)
{
	const char* Update = std::getenv("QUORIN_UPDATE_GOLDEN");
	// Any other value, "0" included, leaves the test in its comparing mode.
	const bool bUpdate = Update != nullptr && std::string(Update) == "1";
	for (const FSampleDialogue& Sample : GetSampleDialogues())
	{
		UDlgDialogue* Dialogue = BuildSampleDialogue(Sample);
		Dialogue->ExportToFileFormat(EDlgDialogueTextFormat::JSON);
		const FString Written = Read(Dialogue->GetTextFilePathName(EDlgDialogueTextFormat::JSON));
		Dialogue->MarkPendingKill();
		// This comes before the update branch on purpose: a failed export stops the test here
		// instead of replacing a sample file with empty text.
		ASSERT_FALSE(Written.IsEmpty()) << Utf8(Sample.Name);

		const FString SourceFile = GetSampleDialogueSourceFile(Sample);
		if (bUpdate)
		{
			Write(SourceFile, Written);
			continue;
		}
		// The comparison is of the exact text, so a change in layout or member order in the writer
		// fails too, even if the data is the same.
		EXPECT_EQ(Utf8(Read(SourceFile)), Utf8(Written)) << Utf8(SourceFile) << ": run with QUORIN_UPDATE_GOLDEN=1 to rewrite it, then read the difference";
	}
	if (bUpdate)
	{
		// An updating run compares nothing, so it is shown as skipped and cannot be taken for a
		// pass.
		GTEST_SKIP() << "rewrote the sample dialogues: read the difference before keeping it";
	}
}

TEST_F(DialogueTextFilesTests, SampleDialoguesComeBackNodeByNodeInEachFormat)
{
	for (const FSampleDialogue& Sample : GetSampleDialogues())
	{
		for (const EDlgDialogueTextFormat Format : {EDlgDialogueTextFormat::JSON, EDlgDialogueTextFormat::DialogueDEPRECATED})
		{
			const std::string Label = Utf8(Sample.Name) + " format " + std::to_string(int32(Format));
			UDlgDialogue* Source = BuildSampleDialogue(Sample);
			Source->ExportToFileFormat(Format);
			// Import sets the dialogue's name from the object, so the copy is given the sample's
			// name; the package is unique to avoid a clash with the source.
			UDlgDialogue* Copy = NewObject<UDlgDialogue>(CreatePackage(*FDlgTestBuilder::UniquePackageName(Sample.Name)), UDlgDialogue::StaticClass(), Sample.Name);
			Write(Copy->GetTextFilePathName(Format), Read(Source->GetTextFilePathName(Format)));

			FScopedLogCapture Silence(true);
			Copy->ImportFromFileFormat(Format);
			ASSERT_EQ(Copy->GetNodes().Num(), Source->GetNodes().Num()) << Label;
			for (const UDlgNode* Node : Copy->GetNodes())
			{
				// The outer is not a reflected member, so the comparison below would not notice a
				// node that belongs to another object.
				EXPECT_EQ(Node->GetOuter(), Copy) << Label;
			}
			// Every node, edge, condition, event, text argument, line and inner edge, the GUID map and the
			// participant data; only the GUID differs, since the source is still loaded.
			TArray<FString> Differences;
			CollectDifferences(UDlgDialogue::StaticClass(), Source, Copy, Sample.Name, Differences);
			// The list must hold exactly one entry, for example "Shop.GUID". An empty list fails
			// as well, because it would mean that two live dialogues share a GUID.
			EXPECT_EQ(Utf8(FString::Join(Differences, TEXT(", "))), Utf8(FString(Sample.Name) + TEXT(".GUID"))) << Label;

			Source->MarkPendingKill();
			Copy->MarkPendingKill();
		}
	}
}

TEST_F(DialogueTextFilesTests, SampleDialoguesAskOnlyForWhatTheSampleCharactersProvide)
{
	// The texts are in the form that Describe returns. An empty text means that the participant is
	// present but is asked for no names, as with the guide in Shop. A sample that starts to use
	// another variable or event needs its row changed here.
	const struct { const TCHAR* Sample; const char* Guide; const char* Player; } Cases[] = {
		{TEXT("Greeting"), "Events: MetPlayer", "Bool: bMetGuide; Name: LastSpokeTo; ClassInt: Gold"},
		{TEXT("Shop"), "", "ClassInt: Gold Potions"},
		{TEXT("Quest"), "Events: QuestCompleted QuestGiven", "Conditions: EnemyDefeated; Int: QuestStage; ClassInt: Gold; ClassBool: bIsHero"},
	};
	// Together with the lookup by name in the loop, this catches a sample without a row as well as
	// a row left over from a removed sample.
	ASSERT_EQ(GetSampleDialogues().Num(), int32(UE_ARRAY_COUNT(Cases)));
	for (const FSampleDialogue& Sample : GetSampleDialogues())
	{
		const auto* Case = std::find_if(std::begin(Cases), std::end(Cases), [&Sample](const auto& Entry) { return FCString::Strcmp(Entry.Sample, Sample.Name) == 0; });
		ASSERT_NE(Case, std::end(Cases)) << Utf8(Sample.Name);
		UDlgDialogue* Dialogue = BuildSampleDialogue(Sample);
		const TMap<FName, FDlgParticipantData>& Data = Dialogue->GetParticipantsData();
		EXPECT_EQ(Data.Num(), 2) << Utf8(Sample.Name);
		// Checked first, because indexing a map with a missing key is a fatal error and not a test
		// failure.
		ASSERT_TRUE(Data.Contains(TEXT("Guide")) && Data.Contains(TEXT("Player"))) << Utf8(Sample.Name);
		EXPECT_EQ(Describe(Data[TEXT("Guide")]), Case->Guide) << Utf8(Sample.Name);
		EXPECT_EQ(Describe(Data[TEXT("Player")]), Case->Player) << Utf8(Sample.Name);
		Dialogue->MarkPendingKill();
	}
}

TEST_F(DialogueTextFilesTests, SampleDialogueFilesLoadAsTheDialoguesTheyWereWrittenFrom)
{
	ASSERT_NE(FModuleManager::Get().LoadModule(TEXT("AssetRegistry")), nullptr);
	RegisterDialogueAssetKinds();
	SetTextFormat(EDlgDialogueTextFormat::JSON);
	static int32 Run = 0;
	const FString Folder = FString::Printf(TEXT("Dialogues/Samples_%d"), ++Run);
	// All files are written before the single search below, so one pass finds them all.
	for (const FSampleDialogue& Sample : GetSampleDialogues())
	{
		Write(ProjectPath(*FString::Printf(TEXT("Content/%s/%s.dlg.json"), *Folder, Sample.Name)), Read(GetSampleDialogueSourceFile(Sample)));
	}
	IAssetRegistry::GetChecked().SearchAllAssets(true);

	for (const FSampleDialogue& Sample : GetSampleDialogues())
	{
		// For the sample Shop in the first run this gives /Game/Dialogues/Samples_1/Shop.Shop.
		const FString ObjectPath = FString::Printf(TEXT("/Game/%s/%s.%s"), *Folder, Sample.Name, Sample.Name);
		UDlgDialogue* Loaded = Cast<UDlgDialogue>(StaticLoadObject(UDlgDialogue::StaticClass(), nullptr, *ObjectPath));
		ASSERT_NE(Loaded, nullptr) << Utf8(ObjectPath);
		// Built after the load on purpose. If it were alive earlier, its GUID would be taken, the
		// loaded dialogue would receive a new one, and the comparison would report the GUID.
		UDlgDialogue* Built = BuildSampleDialogue(Sample);
		TArray<FString> Differences;
		CollectDifferences(UDlgDialogue::StaticClass(), Built, Loaded, Sample.Name, Differences);
		// Stricter than the round trip by import: here the GUID has to match too, so no entry at
		// all is allowed.
		EXPECT_TRUE(Differences.IsEmpty()) << Utf8(ObjectPath) << ": " << Utf8(FString::Join(Differences, TEXT(", ")));
		// Both hold the same GUID, so both are retired before another test builds or loads this
		// sample.
		Built->MarkPendingKill();
		Loaded->MarkPendingKill();
	}
}
