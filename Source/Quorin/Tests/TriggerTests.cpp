/*
 * Tests how UDataTableToolsLibrary turns JSON trigger files into a map of records keyed by number,
 * and the text rule it applies to their strings. Each test writes its files under a project root
 * of its own, loads them and inspects the map. FMath's random source is swapped for a scripted one
 * during a test, so the draws that hand out fluff descriptions are predictable and can be counted.
 * Tests of failing loads start from a map with a sentinel record, which must survive.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "CharacterBase.h"
#include "Containers/StringConv.h"
#include "DataTableToolsLibrary.h"
#include "Internationalization/TextLocalizationManager.h"
#include "Math/MathUtility.h"
#include "Misc/Paths.h"
#include "QuorinTestEnvironment.h"
#include "TriggerDataTemplate.h"
#include "UObject/Class.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/PropertyTypes.h"

namespace
{
	using FTriggerMap = TMap<int32, FTriggerDataTemplate>;

	// Replays a fixed list of draws and counts how many were taken.
	class FScriptedRandom : public IRandomSource
	{
	public:
		TArray<int32> Values;
		int32 Taken = 0;
		// Starts over at the end of the list: with two values the third draw gives the first
		// again. An empty list answers 0 without counting.
		int32 Next() override { return Values.Num() ? Values[Taken++ % Values.Num()] : 0; }
	};

	class TriggerTests : public FQuorinProjectTest
	{
	protected:
		void SetUp() override
		{
			ASSERT_TRUE(CreateProjectRoot("quorin_triggers"));
			// FMath now holds a pointer to a member of this fixture, so TearDown has to put the
			// previous source back before the fixture is destroyed.
			PreviousRandom = FMath::SetRandSource(&Random);
		}

		void TearDown() override
		{
			FMath::SetRandSource(PreviousRandom);
			RemoveProjectRoot();
		}

		void WriteContent(const std::string& RelPath, const std::string& Text) { WriteFile("Content/" + RelPath, Text); }

		// Overwrites T.json on every call, so one test can load several texts in turn. F.json is
		// left to the tests that need it.
		bool LoadPath(const std::string& Json, FTriggerMap& Out, bool bFluff = false)
		{
			WriteContent("T.json", Json);
			return UDataTableToolsLibrary::ReadPathJSONFileToTriggerArray(TEXT("T.json"), TEXT("F.json"), Out, bFluff);
		}

		// Keeps the map's iteration order, so comparing the result checks the order of the records
		// as well as their names.
		static TArray<int32> Keys(const FTriggerMap& Map)
		{
			TArray<int32> Result;
			for (const TPair<int32, FTriggerDataTemplate>& Pair : Map)
			{
				Result.Add(Pair.Key);
			}
			return Result;
		}

		FScriptedRandom Random;
		IRandomSource* PreviousRandom = nullptr;
	};

	// Key 99 is in none of the test files, so it tells an output left alone from one that was
	// emptied or replaced.
	FTriggerMap MapWithSentinel()
	{
		FTriggerMap Map;
		FTriggerDataTemplate Record;
		Record.Groups.Add(TEXT("Sentinel"));
		Map.Add(99, Record);
		return Map;
	}
}

TEST_F(TriggerTests, ReflectedNamesAreThoseContentUses)
{
	UEnum* Enum = StaticEnum<ETriggerTypes::Types>();
	ASSERT_NE(Enum, nullptr);
	EXPECT_EQ(Utf8(Enum->GetName()), "ETriggerTypes");
	EXPECT_EQ(Enum->GetValueByNameString(TEXT("ETriggerTypes::Exploration")), 2);
	EXPECT_EQ(Utf8(Enum->GetNameStringByValue(1)), "Dialogue");
	EXPECT_EQ(Utf8(Enum->GetNameByValue(0).ToString()), "ETriggerTypes::None");

	UScriptStruct* Struct = FindObject<UScriptStruct>(ANY_PACKAGE, TEXT("TriggerDataTemplate"));
	ASSERT_EQ(Struct, FTriggerDataTemplate::StaticStruct());
	EXPECT_EQ(Struct->GetSuperStruct(), FTableRowBase::StaticStruct());
	std::string Fields;
	for (TFieldIterator<FProperty> It(Struct); It; ++It)
	{
		Fields += Utf8(It->GetName()) + " ";
	}
	EXPECT_EQ(Fields, "Type Groups Title Participant DialogueSentence Description ");
	EXPECT_NE(FindObject<UScriptStruct>(ANY_PACKAGE, TEXT("FluffTriggerDataTemplate")), nullptr);
	EXPECT_NE(FindObject<UScriptStruct>(ANY_PACKAGE, TEXT("LockedTriggerDataTemplate")), nullptr);

	UClass* Library = UDataTableToolsLibrary::StaticClass();
	EXPECT_EQ(Utf8(Library->GetPathName()), "/Script/Quorin.DataTableToolsLibrary");
	UFunction* ByIds = Library->FindFunctionByName(TEXT("ReadJSONFileToTriggerArray"));
	ASSERT_NE(ByIds, nullptr);
	EXPECT_TRUE(ByIds->HasAnyFunctionFlags(FUNC_Static | FUNC_BlueprintCallable));
	for (const TCHAR* Name : {TEXT("ModuleID"), TEXT("SaisonID"), TEXT("EpisodeID"), TEXT("TMap_out"), TEXT("bCanUpdateFluff")})
	{
		EXPECT_NE(ByIds->FindPropertyByName(Name), nullptr) << Utf8(Name);
	}
	EXPECT_TRUE(ByIds->FindPropertyByName(TEXT("TMap_out"))->HasAnyPropertyFlags(CPF_OutParm));
	UFunction* ByPath = Library->FindFunctionByName(TEXT("ReadPathJSONFileToTriggerArray"));
	ASSERT_NE(ByPath, nullptr);
	EXPECT_NE(ByPath->FindPropertyByName(TEXT("jsonPath")), nullptr);
	EXPECT_NE(ByPath->FindPropertyByName(TEXT("jsonFluffPath")), nullptr);
}

TEST_F(TriggerTests, LoadsRecordsFromModuleSeasonEpisodePath)
{
	// The identifiers are pasted into the path as text: "01", "2" and "x" give Module01, Season2
	// and Episodex. In the raw string the backslashes reach the JSON as written, so Description
	// arrives with a backslash and an n, and the text rule then makes the line break.
	WriteContent("Resources/Triggers/Module01/Season2/Episodex/Triggers.json", R"J([
		{ "name": "12", "Type": "Exploration", "Groups": ["Cave", "North"],
		  "Title": "NSLOCTEXT(\"Triggers\", \"T12_Title\", \"The \\\"old\\\" cave\")",
		  "Participant": "/Script/Quorin.CharacterBase",
		  "DialogueSentence": "", "Description": "Line one\\nLine two", "Extra": 5 },
		{ "name": 3, "Type": "ETriggerTypes::Dialogue", "DialogueSentence": "Hello" },
		{ "name": "4", "Type": 2 }
	])J");
	FTriggerMap Map = MapWithSentinel();
	ASSERT_TRUE(UDataTableToolsLibrary::ReadJSONFileToTriggerArray(TEXT("01"), TEXT("2"), TEXT("x"), Map, false));
	// File order, not sorted, and the sentinel is gone: a successful load replaces what the map
	// held.
	EXPECT_EQ(Keys(Map), (TArray<int32>{12, 3, 4}));

	const FTriggerDataTemplate& Cave = Map[12];
	EXPECT_EQ(Cave.Type, ETriggerTypes::Exploration);
	EXPECT_EQ(Cave.Groups, (TArray<FString>{TEXT("Cave"), TEXT("North")}));
	EXPECT_EQ(Utf8(Cave.Title.ToString()), "The \"old\" cave");
	EXPECT_EQ(Cave.Participant.Get(), ACharacterBase::StaticClass());
	EXPECT_TRUE(Cave.DialogueSentence.IsEmpty());
	EXPECT_EQ(Utf8(Cave.Description.ToString()), "Line one\nLine two");
	EXPECT_EQ(Map[3].Type, ETriggerTypes::Dialogue);
	EXPECT_EQ(Utf8(Map[3].DialogueSentence.ToString()), "Hello");
	EXPECT_TRUE(Map[3].Title.IsEmpty());
	// A type may be given by short name, by qualified name or, as here, by number.
	EXPECT_EQ(Map[4].Type, ETriggerTypes::Exploration);

	// Other identifiers name another file, which does not exist.
	EXPECT_FALSE(UDataTableToolsLibrary::ReadJSONFileToTriggerArray(TEXT("1"), TEXT("2"), TEXT("x"), Map, false));
	EXPECT_EQ(Map.Num(), 3);
}

TEST_F(TriggerTests, NameIsLeadingDecimalIntegerAndDuplicatesReplaceInPlace)
{
	FTriggerMap Map;
	ASSERT_TRUE(LoadPath(R"J([
		{ "name": "007", "Title": "a" }, { "name": "12a", "Title": "b" }, { "name": " -3", "Title": "c" },
		{ "name": "a12", "Title": "d" }, { "name": "99999999999", "Title": "e" }, { "name": "-99999999999", "Title": "f" },
		{ "name": "7", "Title": "g" }, { "name": "", "Title": "h" }, { "Title": "i" }
	])J", Map));
	// Text that does not start with a number counts as 0, as do an empty and a missing name, so
	// "a12", "" and the last record share one key and "i" wins. "007" and "7" meet at 7, where the
	// later title is kept in the earlier position. Values too large for int32 stop at its limits.
	EXPECT_EQ(Keys(Map), (TArray<int32>{7, 12, -3, 0, MAX_int32, MIN_int32}));
	EXPECT_EQ(Utf8(Map[7].Title.ToString()), "g");
	EXPECT_EQ(Utf8(Map[0].Title.ToString()), "i");
	EXPECT_EQ(Utf8(Map[MAX_int32].Title.ToString()), "e");
}

TEST_F(TriggerTests, KeysAreMatchedWithoutRegardToCase)
{
	FTriggerMap Map;
	ASSERT_TRUE(LoadPath(R"J([
		{ "NAME": "1", "TYPE": "EXPLORATION", "GROUPS": ["G"], "TITLE": "T", "DIALOGUESENTENCE": "S", "DESCRIPTION": "D" },
		{ "name": "2", "type": "dialogue", "groups": ["g"], "title": "t", "dialoguesentence": "s", "description": "d" }
	])J", Map));
	ASSERT_EQ(Map.Num(), 2);
	EXPECT_EQ(Map[1].Type, ETriggerTypes::Exploration);
	EXPECT_EQ(Map[1].Groups, (TArray<FString>{TEXT("G")}));
	EXPECT_EQ(Utf8(Map[1].Title.ToString() + Map[1].DialogueSentence.ToString() + Map[1].Description.ToString()), "TSD");
	EXPECT_EQ(Map[2].Type, ETriggerTypes::Dialogue);
	EXPECT_EQ(Utf8(Map[2].Title.ToString() + Map[2].DialogueSentence.ToString() + Map[2].Description.ToString()), "tsd");
}

TEST_F(TriggerTests, EmptyArrayEmptiesTheOutput)
{
	FTriggerMap Map = MapWithSentinel();
	ASSERT_TRUE(LoadPath("[]", Map));
	EXPECT_EQ(Map.Num(), 0);
}

TEST_F(TriggerTests, BadFilesFailAndLeaveTheOutputUntouched)
{
	// A sound first record does not save a file: with 5 as the second element nothing is loaded.
	// The top level must be an array, an unknown type name is an error rather than None, and
	// Groups must be an array.
	const char* const Cases[] = {
		"",
		"[",
		"{\"name\": \"1\"}",
		"[{\"name\": \"1\"}, 5]",
		"[{\"name\": \"1\", \"Type\": \"Teleport\"}]",
		"[{\"name\": \"1\", \"Groups\": \"notanarray\"}]",
		"[\"unterminated",
		"[1e999999]",
		"\xff\xfe[",
	};
	for (const char* Case : Cases)
	{
		FTriggerMap Map = MapWithSentinel();
		EXPECT_FALSE(LoadPath(Case, Map)) << Case;
		ASSERT_EQ(Map.Num(), 1) << Case;
		EXPECT_EQ(Map[99].Groups, (TArray<FString>{TEXT("Sentinel")})) << Case;
	}
	// A parser that went one call deeper for each of these 100000 brackets without limit could
	// exhaust the stack; the load has to fail by returning false.
	std::string Deep(100000, '[');
	FTriggerMap Map = MapWithSentinel();
	EXPECT_FALSE(LoadPath(Deep, Map));
	EXPECT_EQ(Map.Num(), 1);
	EXPECT_FALSE(UDataTableToolsLibrary::ReadPathJSONFileToTriggerArray(TEXT("Missing.json"), TEXT(""), Map, false));
	EXPECT_EQ(Map.Num(), 1);
}

TEST_F(TriggerTests, PathsOutsideTheContentDirectoryAreRefused)
{
	// A file next to Content/ that a climbing path would reach.
	std::ofstream(std::filesystem::path(Root) / "Outside.json") << "[]";
	WriteContent("Resources/Triggers/Module1/Season1/Episode1/Triggers.json", "[]");
	const std::string AbsolutePath = (Root / "Outside.json").string();
	FTriggerMap Map = MapWithSentinel();
	// The file exists and holds a valid empty array, so reading it would succeed and clear the
	// map; only its place makes this fail.
	EXPECT_FALSE(UDataTableToolsLibrary::ReadPathJSONFileToTriggerArray(TEXT("../Outside.json"), TEXT(""), Map, false));
	EXPECT_FALSE(UDataTableToolsLibrary::ReadPathJSONFileToTriggerArray(FString(UTF8_TO_TCHAR(AbsolutePath.c_str())), TEXT(""), Map, false));
	// Pasted after "Module", the four steps up undo Module, Triggers, Resources and Content, which
	// ends in the project root.
	EXPECT_FALSE(UDataTableToolsLibrary::ReadJSONFileToTriggerArray(TEXT("/../../../.."), TEXT("1"), TEXT("1"), Map, false));
	EXPECT_EQ(Map.Num(), 1);
	// Climbing that stays inside is fine.
	EXPECT_TRUE(UDataTableToolsLibrary::ReadJSONFileToTriggerArray(TEXT("1/../Module1"), TEXT("1"), TEXT("1"), Map, false));
	EXPECT_EQ(Map.Num(), 0);
}

TEST_F(TriggerTests, TextRule)
{
	FTextLocalizationManager::Get().AddOrUpdateDisplayStringInLiveTable(TEXT("TrigNs"), TEXT("TrigKey"), TEXT("Localised line"));
	struct FCase
	{
		const TCHAR* Source;
		const char* Expected;
		bool bLocalised;
	};
	// Text is cut at each run of quote, comma, space, quote, and plain text keeps the first piece.
	// After the exact prefix NSLOCTEXT the pieces are namespace, key and source: a hit in the live
	// table wins, otherwise the source is used, and a fourth piece is dropped. The lower-case
	// prefix counts as plain text, so it too is cut at the first separator. A cut-off call is
	// tolerated: namespace and key are enough for a hit, a namespace alone gives empty text.
	const FCase Cases[] = {
		{TEXT(""), "", false},
		{TEXT("Plain"), "Plain", false},
		{TEXT("First\", \"Second"), "First", false},
		{TEXT("Tab\\there\\nnext \\\\ \\' \\\""), "Tab\there\nnext \\ ' \"", false},
		{TEXT("NSLOCTEXT(\"Other\", \"Key\", \"Say \\\"hi\\\"\")"), "Say \"hi\"", false},
		{TEXT("NSLOCTEXT(\"TrigNs\", \"TrigKey\", \"Source\")"), "Localised line", true},
		{TEXT("nsloctext(\"TrigNs\", \"TrigKey\", \"Source\")"), "nsloctext(\"TrigNs", false},
		{TEXT("NSLOCTEXT(\"TrigNs\", \"TrigKey"), "Localised line", true},
		{TEXT("NSLOCTEXT(\"TrigNs"), "", false},
		{TEXT("NSLOCTEXT(\"TrigNs\", \"\", \"Empty key\")"), "Empty key", false},
		{TEXT("NSLOCTEXT(\"A\", \"B\", \"C\", \"D\")"), "C", false},
	};
	for (const FCase& Case : Cases)
	{
		FText Text = FText::FromString(TEXT("stale"));
		EXPECT_EQ(UDataTableToolsLibrary::ParseStringWithNsloctext(Case.Source, Text), Case.bLocalised) << Utf8(Case.Source);
		EXPECT_EQ(Utf8(Text.ToString()), Case.Expected) << Utf8(Case.Source);
	}
	// The loader uses the same rule.
	FTriggerMap Map;
	ASSERT_TRUE(LoadPath(R"J([{ "name": "1", "Description": "NSLOCTEXT(\"TrigNs\", \"TrigKey\", \"x\")", "Title": "a\", \"b" }])J", Map));
	EXPECT_EQ(Utf8(Map[1].Description.ToString()), "Localised line");
	EXPECT_EQ(Utf8(Map[1].Title.ToString()), "a");
}

TEST_F(TriggerTests, FluffDrawGivesExplorationEntriesTheirOwnDescription)
{
	WriteContent("F.json", R"J([
		{ "Title": "ignored", "Description": "Fluff zero" },
		{ "Title": "ignored", "Description": "Fluff one" },
		{ "Title": "ignored", "Description": "NSLOCTEXT(\"N\", \"K\", \"Fluff \\\"two\\\"\")" }
	])J");
	const std::string Triggers = R"J([
		{ "name": "1", "Type": "Exploration", "Description": "own 1" },
		{ "name": "2", "Type": "Dialogue", "Description": "own 2" },
		{ "name": "3", "Type": "None", "Description": "own 3" },
		{ "name": "4", "Type": "Exploration", "Description": "own 4" },
		{ "name": "5", "Type": "Exploration", "Description": "own 5" }
	])J";
	// Draws for entries 1, 4, 5 in map order: 0 -> index 0; 0xFFFFFF -> n-1; half -> 1. High bits are masked off.
	Random.Values = {0x7F000000, 0x00FFFFFF, 0x00800000};
	FTriggerMap Map;
	ASSERT_TRUE(LoadPath(Triggers, Map, true));
	// The Dialogue and None records take no draw, so record 4 gets the second value, not the
	// fourth. With three fluff records the third draw, half the range, gives 1.5, cut down to
	// index 1.
	EXPECT_EQ(Random.Taken, 3);
	EXPECT_EQ(Utf8(Map[1].Description.ToString()), "Fluff zero");
	EXPECT_EQ(Utf8(Map[2].Description.ToString()), "own 2");
	EXPECT_EQ(Utf8(Map[3].Description.ToString()), "own 3");
	EXPECT_EQ(Utf8(Map[4].Description.ToString()), "Fluff \"two\"");
	EXPECT_EQ(Utf8(Map[5].Description.ToString()), "Fluff one");

	// Without the flag no draw happens.
	Random.Taken = 0;
	ASSERT_TRUE(LoadPath(Triggers, Map, false));
	EXPECT_EQ(Random.Taken, 0);
	EXPECT_EQ(Utf8(Map[1].Description.ToString()), "own 1");

	// A single fluff record goes to every exploration entry.
	WriteContent("F.json", R"J([{ "Description": "Only" }])J");
	// With one record even the highest draw must give index 0.
	Random.Values = {0x00FFFFFF, 0};
	ASSERT_TRUE(LoadPath(Triggers, Map, true));
	EXPECT_EQ(Utf8(Map[1].Description.ToString() + Map[4].Description.ToString() + Map[5].Description.ToString()), "OnlyOnlyOnly");
}

TEST_F(TriggerTests, UnusableFluffFileSkipsTheFluffStep)
{
	const std::string Triggers = R"J([{ "name": "1", "Type": "Exploration", "Description": "own" }])J";
	const char* const FluffCases[] = {nullptr, "[]", "not json", "[5]", "{\"Description\": \"x\"}"};
	for (const char* Fluff : FluffCases)
	{
		// Removes the previous case's file; the null case then runs with no file at all. Removing
		// a file that is not there is no error.
		std::filesystem::remove(std::filesystem::path(Root) / "Content" / "F.json");
		if (Fluff)
		{
			WriteContent("F.json", Fluff);
		}
		Random.Taken = 0;
		FTriggerMap Map;
		ASSERT_TRUE(LoadPath(Triggers, Map, true)) << (Fluff ? Fluff : "missing");
		EXPECT_EQ(Utf8(Map[1].Description.ToString()), "own");
		EXPECT_EQ(Random.Taken, 0);
	}
}
