/*
 * Pins down the exact text that FDlgConfigWriter makes from reflected structs and objects. Two
 * helpers run a new writer over one value and return its whole output, which the tests compare in
 * full or search for a single line. Together the cases settle when a block stays on one line, how
 * values are quoted, when an object is written as a path or in full, and how a prefix is cut from
 * class names. The last test also takes the text to disk and back.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "IO/DlgConfigWriter.h"
#include "JsonFormatFixtures.h"
#include "Misc/FileHelper.h"
#include "TextFormatFixtures.h"
#include "TextFormatTestSupport.h"

namespace
{
	class TextFormatWriterTests : public FTextFormatTestBase
	{
	protected:
		template <typename T>
		static std::string Written(const T& Value, bool bSkipEmpty = true, const TCHAR* Prefix = TEXT(""))
		{
			FDlgConfigWriter Writer(Prefix, bSkipEmpty);
			Writer.Write(T::StaticStruct(), &Value);
			return Utf8(Writer.GetAsString());
		}

		// The class is taken from the object itself, so members of a subclass are written even
		// though the parameter is a plain UObject.
		static std::string WrittenObject(const UObject* Object, bool bSkipEmpty = true, const TCHAR* Prefix = TEXT(""))
		{
			FDlgConfigWriter Writer(Prefix, bSkipEmpty);
			Writer.Write(Object->GetClass(), Object);
			return Utf8(Writer.GetAsString());
		}
	};

	TEST_F(TextFormatWriterTests, BlocksStayOnOneLineUntilAMemberNeedsLines)
	{
		FTextFormatOuterStructs Structs;
		// A one-line block has two spaces after its brace. The empty Values array is skipped and
		// leaves its block on one line, whereas the null Object is written as "" and spreads its
		// block.
		EXPECT_EQ(Written(Structs),
			"Flat {  A 1 B 2 }\n"
			"WithArray {  A 1 }\n"
			"WithObject\n{\n\tA 1\n\tObject \"\"\n}\n"
			"WithTransient {  A 1 }\n");

		// A non-empty array spreads its block; a transient member is not written but still counts.
		Structs.WithArray.Values = {4, 5};
		// Once Object is set, its block returns to one line and holds the path.
		Structs.WithObject.Object = NewObject<UDlgTestObjectPrimitivesBase>(GetTransientPackage());
		Structs.WithTransient.Hidden = {9};
		EXPECT_EQ(Written(Structs),
			"Flat {  A 1 B 2 }\n"
			"WithArray\n{\n\tA 1\n\tValues { 4 5 }\n}\n"
			"WithObject {  A 1 Object \"" + Utf8(Structs.WithObject.Object->GetPathName()) + "\" }\n"
			"WithTransient\n{\n\tA 1\n}\n");

		// Without skipping, an empty array is written inside the one-line block.
		FTextFormatOuterStructs Fresh;
		// Written at the top level, the members stand on lines of their own without braces; the
		// same struct nested in Fresh folds into one line.
		EXPECT_EQ(Written(Fresh.WithArray, false), "A 1\nValues { }\n");
		EXPECT_NE(Written(Fresh, false).find("WithArray {  A 1 Values { } }\n"), std::string::npos);
	}

	TEST_F(TextFormatWriterTests, ValuesBecomeWords)
	{
		const FTextFormatValues Values;
		// Line breaks stay raw inside the quotes, and each inner quote is doubled, so "hi" becomes
		// ""hi"". Tiny is written in plain decimals, without an exponent.
		EXPECT_EQ(Written(Values),
			"One 1.0\n"
			"Negative -23.549\n"
			"Tiny 0.0000001\n"
			"Lines \"a\nb\rc\"\n"
			"Quoted \"say \"\"hi\"\" \\o/\"\n"
			"Nobody \"None\"\n"
			"Mood \"EDlgTestEnum::Third\"\n"
			"MoodSet { }\n"
			"Scores { \"x\" 1 \"y\" 2 }\n");

		// Enumerators are named by value; a value without an enumerator has no name.
		FTextFormatValues Odd;
		// The cast forces in a number that EDlgTestEnum does not name, and the writer falls back
		// to "None" instead of failing.
		Odd.Mood = EDlgTestEnum(200);
		EXPECT_NE(Written(Odd).find("Mood \"None\"\n"), std::string::npos);
		FTextFormatKinds Gapped;
		Gapped.Gapped = ETextFormatGappedEnum::Mid;
		EXPECT_NE(Written(Gapped).find("Gapped \"ETextFormatGappedEnum::Mid\"\n"), std::string::npos);
	}

	TEST_F(TextFormatWriterTests, EmptyContainersAreLeftOutOnlyWhenAsked)
	{
		const FTextFormatEmpties Empties;
		EXPECT_EQ(Written(Empties, true), "A 1\n");
		// Empty containers of plain values close on the same line, while empty containers of
		// structs put each brace on its own line.
		EXPECT_EQ(Written(Empties, false), "A 1\nNoInts { }\nNoStrings { }\nNoPairs { }\nNoFlats\n{\n}\nNoFlatMap\n{\n}\n");
	}

	TEST_F(TextFormatWriterTests, ObjectsAreReferencesOrWrittenInFull)
	{
		FTextFormatReferences References;
		References.Asset = NewObject<UDlgTestObjectPrimitivesBase>(GetTransientPackage());
		auto* Sub = NewObject<UDlgTestObjectPrimitives_ChildA>(Owner);
		Sub->Integer = 2;
		Sub->IntegerChildA = 1;
		References.Sub = Sub;
		References.Class = UDlgTestObjectPrimitives_ChildB::StaticClass();
		References.OneSub.Add(NewObject<UDlgTestObjectPrimitives_ChildB>(Owner));

		// Asset is written as a path, Sub in full. The prefix is cut from class names but not from
		// the path after Class. An array's header names one class and each element then names its
		// own, so a ChildB can sit under the base class. Members of the child class come before
		// inherited ones. One struct element fits on one line; two spread the array.
		EXPECT_EQ(Written(References, true, TEXT("Dlg")),
			"Asset \"" + Utf8(References.Asset->GetPathName()) + "\"\n"
			"TestObjectPrimitives_ChildA Sub {  IntegerChildA 1 Integer 2 String \"\" }\n"
			"Class \"/Script/ZevAvorev.DlgTestObjectPrimitives_ChildB\"\n"
			"TestObjectPrimitivesBase OneNull { \"\" }\n"
			"TestObjectPrimitivesBase OneSub { TestObjectPrimitives_ChildB {  StringChildB \"\" Integer 0 String \"\" } }\n"
			"OneFlat { {  A 1 B 2 } }\n"
			"TwoFlats\n{\n\t{  A 1 B 2 }\n\t{  A 1 B 2 }\n}\n");

		// A null class is still a reference.
		References.Class = nullptr;
		EXPECT_NE(Written(References).find("Class \"\"\n"), std::string::npos);
	}

	TEST_F(TextFormatWriterTests, ADialogueLikeObjectIsWrittenExactly)
	{
		auto* Dialogue = NewObject<UTextFormatDialogue>(GetTransientPackage());
		Dialogue->Name = TEXT("Hello");
		Dialogue->AllSpeakerStates.Add(TEXT("Default"));
		Dialogue->GUID = FGuid(1, 2, 3, 4);
		Dialogue->ParticipantsClasses.Add(FTextFormatParticipantClass{TEXT("Player"), nullptr});
		// Add with only a key inserts a default value and returns a reference to it, so Events is
		// filled in place inside the map.
		Dialogue->ParticipantsData.Add(TEXT("Player")).Events.Add(TEXT("Hello"));
		auto* Start = NewObject<UTextFormatNode_Start>(Dialogue);
		Start->NodeGUID = FGuid(5, 6, 7, 8);
		Dialogue->StartNodes.Add(Start);

		// The non-empty Events array spreads its block, which puts the map key on a line of its
		// own. A null class does not spread its entry, unlike a null object. The space after
		// Node_Start, before the line break, is part of the format.
		EXPECT_EQ(WrittenObject(Dialogue, true, TEXT("TextFormat")),
			"Version 1\n"
			"Name \"Hello\"\n"
			"AllSpeakerStates { \"Default\" }\n"
			"GUID {  A 1 B 2 C 3 D 4 }\n"
			"ParticipantsClasses { {  ParticipantName \"Player\" ParticipantClass \"\" } }\n"
			"ParticipantsData\n"
			"{\n"
			"\t\"Player\"\n"
			"\t{\n"
			"\t\tEvents { \"Hello\" }\n"
			"\t}\n"
			"}\n"
			"Node StartNodes\n"
			"{\n"
			"\tNode_Start \n"
			"\t{\n"
			"\t\tOwnerName \"None\"\n"
			"\t\tbCheckChildrenOnEvaluation False\n"
			"\t\tEnterRestriction \"ETextFormatEntryRestriction::None\"\n"
			"\t\tNodeGUID {  A 5 B 6 C 7 D 8 }\n"
			"\t}\n"
			"}\n");
	}

	TEST_F(TextFormatWriterTests, EachEntryFormIsWrittenExactly)
	{
		FTextFormatEntrySample Sample;
		auto* ChildA = NewObject<UDlgTestObjectPrimitives_ChildA>(Owner);
		ChildA->IntegerChildA = 1;
		ChildA->Integer = 2;
		Sample.ObjectPrimitivesChildA = ChildA;
		// The null element keeps its place and is written as "", so the array still has two
		// entries and spreads over lines.
		Sample.ArrayOfObjects = {NewObject<UDlgTestObjectPrimitives_ChildB>(Owner), nullptr};
		const std::string Expected =
			"Integer32 42\n"
			"bBoolean True\n"
			"Enum \"EDlgTestEnum::Second\"\n"
			"Float -23.549\n"
			"EmptyString \"\"\n"
			"Texture2DReference \"\"\n"
			"TestObjectPrimitives_ChildA ObjectPrimitivesChildA {  IntegerChildA 1 Integer 2 String \"\" }\n"
			"TestObjectPrimitivesBase ArrayOfObjects\n"
			"{\n"
			"\tTestObjectPrimitives_ChildB {  StringChildB \"\" Integer 0 String \"\" }\n"
			"\t\"\"\n"
			"}\n";
		// Empty containers are skipped in this call, yet EmptyString still appears: an empty
		// string is a value, not a container.
		EXPECT_EQ(Written(Sample, true, TEXT("Dlg")), Expected);
	}

	TEST_F(TextFormatWriterTests, OnlyAWholePrefixIsLeftOutOfClassNames)
	{
		auto* Dialogue = NewObject<UTextFormatDialogue>(GetTransientPackage());
		// UTextFormThing shares only "TextForm" with the prefix "TextFormat", so its name must
		// come out whole in both rounds.
		for (UClass* Class : {UTextFormatNode_Start::StaticClass(), UTextFormThing::StaticClass(), UTextFormatNode::StaticClass()})
		{
			Dialogue->Nodes.Add(NewObject<UTextFormatNode>(Dialogue, Class));
		}
		for (const TCHAR* Prefix : {TEXT("TextFormat"), TEXT("")})
		{
			const std::string Text = WrittenObject(Dialogue, true, Prefix);
			const bool bStripped = *Prefix != 0;
			// The searched text includes the tab, the trailing space and the line break, so
			// "\tNode \n" cannot match by accident inside the Node_Start line.
			EXPECT_NE(Text.find(bStripped ? "\tNode_Start \n" : "\tTextFormatNode_Start \n"), std::string::npos) << Text;
			EXPECT_NE(Text.find("\tTextFormThing \n"), std::string::npos) << Text;
			EXPECT_NE(Text.find(bStripped ? "\tNode \n" : "\tTextFormatNode \n"), std::string::npos) << Text;
			EXPECT_NE(Text.find(bStripped ? "Node Nodes\n" : "TextFormatNode Nodes\n"), std::string::npos) << Text;
		}
	}

	TEST_F(TextFormatWriterTests, ACycleIsClosedByAPath)
	{
		UTextFormatLink* First = UTextFormatLink::MakeCycle(Owner);
		// The second link is written in full because it is met for the first time. Its Next leads
		// back to First, which is still being written, so a path ends what would otherwise be
		// endless recursion.
		EXPECT_EQ(WrittenObject(First), "Value 1\nTextFormatLink Next\n{\n\tValue 2\n\tNext \"" + Utf8(First->GetPathName()) + "\"\n}\n");
	}

	TEST_F(TextFormatWriterTests, WritesAppendAndOnlyValidTextIsSaved)
	{
		FDlgConfigWriter Writer(TEXT(""), true);
		const FTextFormatFlat Flat;
		Writer.Write(FTextFormatFlat::StaticStruct(), &Flat);
		Writer.Write(FTextFormatFlat::StaticStruct(), &Flat);
		EXPECT_EQ(Utf8(Writer.GetAsString()), "A 1\nB 2\nA 1\nB 2\n");

		const std::filesystem::path Dir = std::filesystem::temp_directory_path() / ("TextFormatWriterTests_" + std::to_string(FMath::Rand()));
		std::filesystem::create_directories(Dir);
		const FString Path = FString(UTF8_TO_TCHAR((Dir / "Sample.dlg").string().c_str()));
		ASSERT_TRUE(Writer.ExportToFile(Path));
		FString OnDisk;
		ASSERT_TRUE(FFileHelper::LoadFileToString(OnDisk, *Path));
		EXPECT_EQ(Utf8(OnDisk), "A 1\nB 2\nA 1\nB 2\n");

		// Nothing to write: nothing is saved.
		for (int32 Case = 0; Case < 2; ++Case)
		{
			// The first round passes no type, the second no data; either way the writer stays
			// empty and the export reports false.
			FDlgConfigWriter Failing(TEXT(""), true);
			if (Case == 0) { Failing.Write(nullptr, &Flat); }
			else { Failing.Write(FTextFormatFlat::StaticStruct(), nullptr); }
			EXPECT_TRUE(Failing.GetAsString().IsEmpty());
			EXPECT_FALSE(Failing.ExportToFile(Path));
		}
		// The refused exports aimed at the file saved above, so reading it again shows that they
		// neither emptied nor replaced it.
		ASSERT_TRUE(FFileHelper::LoadFileToString(OnDisk, *Path));
		EXPECT_EQ(Utf8(OnDisk), "A 1\nB 2\nA 1\nB 2\n");
		std::filesystem::remove_all(Dir);
	}
}
