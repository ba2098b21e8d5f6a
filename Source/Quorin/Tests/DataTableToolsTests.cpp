/*
 * Checks CSV import into data tables and trigger arrays, the row update and the recursive walk
 * over structure fields. Import tests write small files into a project root made for each test,
 * then check both the result and, on refusal, that the caller's output keeps its old value. Walk
 * tests record the name and address of each visited field and compare them with the real member
 * addresses, so order, nesting and location are all covered. The same walk is then reached through
 * script frames and reflection and has to agree with the direct call.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "Containers/StringConv.h"
#include "DataTableToolsLibrary.h"
#include "DataTableToolsTestTypes.h"
#include "Misc/OutputDeviceCapture.h"
#include "Misc/Paths.h"
#include "QuorinTestEnvironment.h"
#include "TriggerDataTemplate.h"
#include "UObject/Package.h"
#include "UObject/PropertyTypes.h"
#include "UObject/ScriptMacros.h"
#include "UObject/UObjectGlobals.h"

namespace
{
	// Packs the awkward parts of the format into two rows: CRLF line ends, a comma inside quotes,
	// doubled quotes standing for one quote, and arrays in parentheses, one filled and one empty.
	const char* const RowsCsv =
		"Name,Count,Label,Values\r\n"
		"First,3,\"Hello, world\",\"(1,2)\"\r\n"
		"Second,-7,\"Say \"\"hi\"\"\",()\r\n";

	class DataTableToolsTests : public FQuorinProjectTest
	{
	protected:
		// Each test gets its own root and removes it afterwards, so files of one test cannot
		// satisfy or upset another.
		void SetUp() override { ASSERT_TRUE(CreateProjectRoot("quorin_datatabletools")); }
		void TearDown() override { RemoveProjectRoot(); }

		// Import paths are relative to the content directory, so a file written here as
		// "Tables/Rows.csv" is read by that same path.
		void WriteContent(const std::string& RelPath, const std::string& Text) { WriteFile("Content/" + RelPath, Text); }
	};

	using FVisit = std::pair<std::string, const void*>;

	// Takes the value by reference because the recorded addresses point into it. They stay usable
	// only while the value lives and its arrays are not resized.
	std::vector<FVisit> Walk(FDataTableToolsTestNested& Value)
	{
		std::vector<FVisit> Visits;
		// The walk needs a structure property, not just a structure type. The first parameter of
		// PassNested supplies one, which is why the caller class has a function with an empty
		// body.
		FStructProperty* Property = CastField<FStructProperty>(UDataTableToolsTestCaller::StaticClass()->FindFunctionByName(TEXT("PassNested"))->ChildProperties);
		UDataTableToolsLibrary::IterateThroughStructProperty(Property, &Value, [&Visits](FProperty* Field, void* Address) { Visits.emplace_back(Utf8(Field->GetName()), Address); });
		return Visits;
	}

	// Fills the fields with values other than their defaults, so a walk that reset or overwrote
	// one would show up in the later comparison. Leaves[0] alone stays at its defaults.
	FDataTableToolsTestNested MakeNested()
	{
		FDataTableToolsTestNested Value;
		Value.BaseScore = 2.5;
		// Needs more than 32 bits, so handling the field as an int32 would lose the value.
		Value.Big = -(int64(1) << 40);
		Value.Name = TEXT("Outer");
		Value.Kind = ETriggerTypes::Exploration;
		Value.Mood = EDataTableToolsTestMood::Angry;
		Value.bFlag = true;
		Value.Tag = TEXT("Tagged");
		Value.Pair[0] = 4;
		Value.Pair[1] = 5;
		Value.Leaf.Weight = 1.5f;
		Value.Leaf.Caption = FText::FromString(TEXT("Inner"));
		Value.Leaves.AddDefaulted(2);
		Value.Leaves[1].Caption = FText::FromString(TEXT("Second"));
		Value.Lookup.Add(TEXT("Key"), 1);
		return Value;
	}
}

TEST_F(DataTableToolsTests, ReflectedFunctionsAreStaticCallableAndNamedForContent)
{
	UClass* Library = UDataTableToolsLibrary::StaticClass();
	// A null OutParam means that the function has no output to check. The names are compared as
	// content spells them.
	struct FCase { const TCHAR* Function; std::vector<const TCHAR*> Params; const TCHAR* OutParam; };
	const FCase Cases[] = {
		{TEXT("ReadCsvFileToDataTable"), {TEXT("csvPath"), TEXT("RowStruct"), TEXT("DataTable_out")}, TEXT("DataTable_out")},
		{TEXT("ReadCsvFileToTriggerArray"), {TEXT("csvPath"), TEXT("Array_out")}, TEXT("Array_out")},
		{TEXT("UpdateRowData"), {TEXT("DataTable"), TEXT("RowName"), TEXT("RowStruct")}, nullptr},
		{TEXT("ReceiveSomeStruct"), {TEXT("AnyStruct")}, nullptr},
	};
	for (const FCase& Case : Cases)
	{
		UFunction* Function = Library->FindFunctionByName(Case.Function);
		ASSERT_NE(Function, nullptr) << Utf8(Case.Function);
		// HasAllFunctionFlags demands the three flags together. The pure flag is excluded next,
		// because a pure node has no execution pin and graphs place these calls in sequence.
		EXPECT_TRUE(Function->HasAllFunctionFlags(FUNC_Static | FUNC_BlueprintCallable | FUNC_Public)) << Utf8(Case.Function);
		EXPECT_FALSE(Function->HasAnyFunctionFlags(FUNC_BlueprintPure)) << Utf8(Case.Function);
		for (const TCHAR* Param : Case.Params)
		{
			EXPECT_NE(Function->FindPropertyByName(Param), nullptr) << Utf8(Case.Function) << "." << Utf8(Param);
		}
		if (Case.OutParam)
		{
			EXPECT_TRUE(Function->FindPropertyByName(Case.OutParam)->HasAnyPropertyFlags(CPF_OutParm)) << Utf8(Case.OutParam);
		}
	}
	// The trigger record goes by value; the update has no result.
	UFunction* Update = Library->FindFunctionByName(TEXT("UpdateRowData"));
	// A reference parameter would carry one of these flags, so having neither shows that the
	// record is passed as a copy.
	EXPECT_FALSE(Update->FindPropertyByName(TEXT("RowStruct"))->HasAnyPropertyFlags(CPF_OutParm | CPF_ReferenceParm));
	EXPECT_EQ(Update->FindPropertyByName(TEXT("ReturnValue")), nullptr);
}

TEST_F(DataTableToolsTests, EachCsvReadGivesANewTableWithTheFilesRows)
{
	WriteContent("Tables/Rows.csv", RowsCsv);
	UDataTable* First = nullptr;
	UDataTable* Second = nullptr;
	// Reading the same file twice must give two separate objects with equal content. A cached or
	// reused table would let a change made through one result appear in the other.
	ASSERT_TRUE(UDataTableToolsLibrary::ReadCsvFileToDataTable(TEXT("Tables/Rows.csv"), FDataTableToolsTestRow::StaticStruct(), First));
	ASSERT_TRUE(UDataTableToolsLibrary::ReadCsvFileToDataTable(TEXT("Tables/Rows.csv"), FDataTableToolsTestRow::StaticStruct(), Second));
	ASSERT_NE(First, nullptr);
	EXPECT_NE(First, Second);
	// The table lives in the transient package, so it is not part of any saved asset.
	EXPECT_EQ(First->GetOuter(), GetTransientPackage());
	EXPECT_EQ(First->GetRowStruct(), FDataTableToolsTestRow::StaticStruct());
	EXPECT_EQ(Utf8(First->GetTableAsCSV()), Utf8(Second->GetTableAsCSV()));

	ASSERT_EQ(First->GetRowNames().Num(), 2);
	const FDataTableToolsTestRow* Row = First->FindRow<FDataTableToolsTestRow>(TEXT("First"), TEXT("test"));
	ASSERT_NE(Row, nullptr);
	EXPECT_EQ(Row->Count, 3);
	EXPECT_EQ(Utf8(Row->Label), "Hello, world");
	// The quoted text (1,2) is one CSV field that becomes two array elements; unquoted, its comma
	// would start another column.
	EXPECT_EQ(Row->Values, TArray<int32>({1, 2}));
	Row = Second->FindRow<FDataTableToolsTestRow>(TEXT("Second"), TEXT("test"));
	ASSERT_NE(Row, nullptr);
	EXPECT_EQ(Row->Count, -7);
	EXPECT_EQ(Utf8(Row->Label), "Say \"hi\"");
	// The last column of a CRLF line: "()" has to be read as an empty array with no stray carriage
	// return left over.
	EXPECT_TRUE(Row->Values.IsEmpty());
}

TEST_F(DataTableToolsTests, FailedCsvReadsLeaveTheOutputAlone)
{
	WriteContent("Rows.csv", RowsCsv);
	// A valid file outside the content directory: only the path check can refuse it.
	WriteFile("Outside.csv", RowsCsv);
	WriteContent("Empty.csv", "");
	// From here the files each break one rule and otherwise match the row structure, so a refusal
	// can be put down to that rule.
	WriteContent("UnknownColumn.csv", "Name,Count,Label,Values,Colour\nA,1,x,(),red\n");
	WriteContent("MissingColumn.csv", "Name,Count,Label\nA,1,x\n");
	WriteContent("BadNumber.csv", "Name,Count,Label,Values\nA,lots,x,()\n");
	WriteContent("HeaderOnly.csv", "Name,Count,Label,Values\n");
	WriteContent("Unterminated.csv", "Name,Count,Label,Values\nA,1,\"open,()\n");
	// Row names are FNames, which compare without regard to case, so "A" and "a" are the same row.
	WriteContent("DuplicateRow.csv", "Name,Count,Label,Values\nA,1,x,()\na,2,y,()\n");
	// The length is given because the text contains a zero byte: 24 bytes of header plus 11 of row
	// make 35. Without it the string would end after the header and merely repeat the HeaderOnly
	// case.
	WriteContent("Binary.csv", std::string("Name,Count,Label,Values\n\x00\x01,1,\xff\xfe,()\n", 35));
	const std::string Absolute = (Root / "Outside.csv").string();

	struct FCase { std::string Path; UScriptStruct* RowStruct; };
	// Rows.csv is valid, so its two entries fail through the structure alone: one is null, the
	// other does not derive from FTableRowBase. "Sub/../../Outside.csv" resolves to
	// "../Outside.csv", which shows that a leading folder must not hide the step out of the
	// content directory.
	const FCase Cases[] = {
		{"Missing.csv", FDataTableToolsTestRow::StaticStruct()},
		{"Rows.csv", nullptr},
		{"Rows.csv", FDataTableToolsTestLeaf::StaticStruct()},
		{"Empty.csv", FDataTableToolsTestRow::StaticStruct()},
		{"UnknownColumn.csv", FDataTableToolsTestRow::StaticStruct()},
		{"MissingColumn.csv", FDataTableToolsTestRow::StaticStruct()},
		{"BadNumber.csv", FDataTableToolsTestRow::StaticStruct()},
		{"HeaderOnly.csv", FDataTableToolsTestRow::StaticStruct()},
		{"Unterminated.csv", FDataTableToolsTestRow::StaticStruct()},
		{"DuplicateRow.csv", FDataTableToolsTestRow::StaticStruct()},
		{"Binary.csv", FDataTableToolsTestRow::StaticStruct()},
		{"../Outside.csv", FDataTableToolsTestRow::StaticStruct()},
		{"Sub/../../Outside.csv", FDataTableToolsTestRow::StaticStruct()},
		{Absolute, FDataTableToolsTestRow::StaticStruct()},
		{"", FDataTableToolsTestRow::StaticStruct()},
	};
	// A recognisable table and not null, so that clearing the output on failure is noticed as well
	// as replacing it.
	UDataTable* const Sentinel = NewObject<UDataTable>(GetTransientPackage());
	FScopedLogCapture Capture(true);
	for (const FCase& Case : Cases)
	{
		UDataTable* Out = Sentinel;
		EXPECT_FALSE(UDataTableToolsLibrary::ReadCsvFileToDataTable(FString(UTF8_TO_TCHAR(Case.Path.c_str())), Case.RowStruct, Out)) << Case.Path;
		EXPECT_EQ(Out, Sentinel) << Case.Path;
	}
	// The capture spans the whole loop: a refused read reports itself only by returning false and
	// logs nothing.
	EXPECT_EQ(Capture.Num(), 0);
}

// The result depends only on whether the file holds a line with text. One.csv has just a header
// and gives true; Breaks.csv has four line breaks and nothing between them and gives false. A
// folder, a missing file and a path outside the content directory give false too.
TEST_F(DataTableToolsTests, TriggerCsvTestCountsNonEmptyLinesAndNeverWritesTheArray)
{
	WriteContent("Triggers/One.csv", "Name,Type\n");
	WriteContent("Triggers/Breaks.csv", "\n\r\n\r\n\n");
	WriteContent("Triggers/Empty.csv", "");
	WriteFile("Outside.csv", "Name,Type\n");
	struct FCase { const TCHAR* Path; bool bExpected; };
	const FCase Cases[] = {
		{TEXT("Triggers/One.csv"), true},
		{TEXT("Triggers/Breaks.csv"), false},
		{TEXT("Triggers/Empty.csv"), false},
		{TEXT("Triggers/Missing.csv"), false},
		{TEXT("Triggers"), false},
		{TEXT("../Outside.csv"), false},
	};
	for (const FCase& Case : Cases)
	{
		TArray<FTriggerDataTemplate> Array;
		// One marked element makes clearing, appending and overwriting all visible, and it must
		// survive the successful read as well.
		Array.AddDefaulted_GetRef().Groups.Add(TEXT("Sentinel"));
		EXPECT_EQ(UDataTableToolsLibrary::ReadCsvFileToTriggerArray(Case.Path, Array), Case.bExpected) << Utf8(Case.Path);
		ASSERT_EQ(Array.Num(), 1) << Utf8(Case.Path);
		EXPECT_EQ(Array[0].Groups, TArray<FString>({TEXT("Sentinel")})) << Utf8(Case.Path);
	}
}

TEST_F(DataTableToolsTests, UpdateRowDataChangesNothing)
{
	UDataTable* Table = NewObject<UDataTable>(GetTransientPackage());
	Table->RowStruct = FTriggerDataTemplate::StaticStruct();
	FTriggerDataTemplate Row;
	Row.Type = ETriggerTypes::Dialogue;
	Row.Title = FText::FromString(TEXT("Before"));
	Table->AddRow(TEXT("Row"), Row);
	// The snapshot is text, independent of the table, so later changes to the rows could not alter
	// it.
	const FString Before = Table->GetTableAsCSV();

	FTriggerDataTemplate Replacement;
	Replacement.Type = ETriggerTypes::Exploration;
	Replacement.Title = FText::FromString(TEXT("After"));
	// Covers a row that exists, a row that does not, and a null table: the first must not be
	// overwritten, the second not added, and the third must simply return.
	UDataTableToolsLibrary::UpdateRowData(Table, TEXT("Row"), Replacement);
	UDataTableToolsLibrary::UpdateRowData(Table, TEXT("NewRow"), Replacement);
	UDataTableToolsLibrary::UpdateRowData(nullptr, NAME_None, Replacement);

	EXPECT_EQ(Utf8(Table->GetTableAsCSV()), Utf8(Before));
	EXPECT_EQ(Table->GetRowNames().Num(), 1);
	EXPECT_EQ(Replacement.Type, ETriggerTypes::Exploration);
}

TEST_F(DataTableToolsTests, StructWalkVisitsEveryFieldNestedAndInArraysAndChangesNone)
{
	FDataTableToolsTestNested Value = MakeNested();
	// A full copy, taken before the walk, to compare against by value. Its arrays have their own
	// memory, so only Value may be used for the expected addresses.
	const FDataTableToolsTestNested Original = Value;
	const std::vector<FVisit> Visits = Walk(Value);

	// Own fields in declaration order, each static-array element, nested structures and array elements,
	// then the base's fields. Maps, names, bools and enum fields are visited but not entered.
	const std::vector<FVisit> Expected = {
		{"Big", &Value.Big}, {"Name", &Value.Name}, {"Kind", &Value.Kind}, {"Mood", &Value.Mood},
		{"bFlag", &Value.bFlag}, {"Tag", &Value.Tag}, {"Pair", &Value.Pair[0]}, {"Pair", &Value.Pair[1]},
		{"Leaf", &Value.Leaf}, {"Weight", &Value.Leaf.Weight}, {"Caption", &Value.Leaf.Caption},
		{"Leaves", &Value.Leaves},
		{"Leaves", &Value.Leaves[0]}, {"Weight", &Value.Leaves[0].Weight}, {"Caption", &Value.Leaves[0].Caption},
		{"Leaves", &Value.Leaves[1]}, {"Weight", &Value.Leaves[1].Weight}, {"Caption", &Value.Leaves[1].Caption},
		{"Lookup", &Value.Lookup},
		{"BaseScore", &Value.BaseScore},
	};
	// Names and addresses are both needed: Leaf and its first field Weight share an address, and
	// the array Leaves and its elements share a name. The static array Pair is visited once per
	// element, 2 visits, while Leaves is visited once as a whole and once per element, 3 visits
	// before counting the fields inside.
	EXPECT_EQ(Visits, Expected);
	EXPECT_TRUE(FDataTableToolsTestNested::StaticStruct()->CompareScriptStruct(&Value, &Original, 0));

	// The plain forms walk the same way without a visitor; missing arguments do nothing.
	FStructProperty* Property = CastField<FStructProperty>(UDataTableToolsTestCaller::StaticClass()->FindFunctionByName(TEXT("PassNested"))->ChildProperties);
	// These calls have no visitor to observe, so the comparison at the end is what shows that they
	// left the value unchanged.
	UDataTableToolsLibrary::IterateThroughStructProperty(Property, &Value);
	UDataTableToolsLibrary::ParseProperty(Property, &Value);
	UDataTableToolsLibrary::IterateThroughStructProperty(nullptr, &Value);
	UDataTableToolsLibrary::IterateThroughStructProperty(Property, nullptr);
	UDataTableToolsLibrary::ParseProperty(nullptr, &Value);
	EXPECT_TRUE(FDataTableToolsTestNested::StaticStruct()->CompareScriptStruct(&Value, &Original, 0));
}

TEST_F(DataTableToolsTests, ReceiveSomeStructWalksAStructureArgumentAndIgnoresAnythingElse)
{
	UDataTableToolsTestCaller* Caller = NewObject<UDataTableToolsTestCaller>(GetTransientPackage());
	FDataTableToolsTestNested Value = MakeNested();
	const FDataTableToolsTestNested Original = Value;
	const std::vector<FVisit> Direct = Walk(Value);

	// A frame whose argument is a structure value, as a script call passes it.
	std::vector<FVisit> Visits;
	// PassNested has a single parameter at offset 0, so the value itself serves as the parameter
	// block of the frame.
	FFrame StructFrame(Caller, Caller->FindFunctionChecked(TEXT("PassNested")), &Value);
	UDataTableToolsLibrary::ReceiveSomeStructFromFrame(StructFrame, [&Visits](FProperty* Field, void* Address) { Visits.emplace_back(Utf8(Field->GetName()), Address); });
	EXPECT_EQ(Visits, Direct);
	// Reading an argument moves a frame forward, so the second call needs a new one.
	FFrame ThunkFrame(Caller, Caller->FindFunctionChecked(TEXT("PassNested")), &Value);
	// The result pointer can be null because the function returns nothing.
	UDataTableToolsLibrary::execReceiveSomeStruct(Caller, ThunkFrame, nullptr);
	EXPECT_TRUE(FDataTableToolsTestNested::StaticStruct()->CompareScriptStruct(&Value, &Original, 0));

	// A value that is not a structure: the frame is finished and nothing is walked.
	Visits.clear();
	int32 Number = 12;
	FFrame NumberFrame(Caller, Caller->FindFunctionChecked(TEXT("PassNumber")), &Number);
	UDataTableToolsLibrary::ReceiveSomeStructFromFrame(NumberFrame, [&Visits](FProperty* Field, void* Address) { Visits.emplace_back(Utf8(Field->GetName()), Address); });
	EXPECT_TRUE(Visits.empty());
	// Null means that the frame has moved past its only parameter. The argument must be consumed
	// even when it is not a structure, or whatever reads the frame next would start at the wrong
	// place.
	EXPECT_EQ(NumberFrame.PropertyChainForCompiledIn, nullptr);
	EXPECT_EQ(Number, 12);

	// Through the reflected function the argument is the declared structure-descriptor reference.
	UStruct* Descriptor = FDataTableToolsTestNested::StaticStruct();
	UObject* Default = UDataTableToolsLibrary::StaticClass()->GetDefaultObject();
	// ProcessEvent needs an object even for a static function, so the class default object is
	// used. The parameter is a pointer, hence the block passed is the address of Descriptor, and
	// the pointer must come back unchanged.
	Default->ProcessEvent(Default->FindFunctionChecked(TEXT("ReceiveSomeStruct")), &Descriptor);
	EXPECT_EQ(Descriptor, FDataTableToolsTestNested::StaticStruct());
}
