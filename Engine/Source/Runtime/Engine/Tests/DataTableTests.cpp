/*
 * Feeds CSV and JSON text to data tables and checks the rows, their order and the list of problems
 * each import returns, then covers lookup, editing, export and garbage collection. Tests get their
 * tables from one helper, which sets the row struct before anything is imported or added, and read
 * rows back by name through a row type. Bad input is expected to produce exact messages while the
 * usable rows survive. The types and the Engine module are set up once for the suite, before any
 * test makes a table.
 */
#include <gtest/gtest.h>

#include "Containers/StringConv.h"
#include "DataTableTestTypes.h"
#include "Engine/DataTable.h"
#include "EngineTestFixture.h"
#include "Misc/OutputDeviceCapture.h"
#include "Modules/ModuleManager.h"
#include "UObject/GarbageCollection.h"
#include "UObject/Package.h"
#include "UObject/WeakObjectPtr.h"
#include "UObject/UObjectGlobals.h"

namespace
{
	// Every property of FTestTableRow, so tables built from it report no missing column.
	const TCHAR* const FullHeader = TEXT("Name,Count,Weight,Title,Tag,Kind,bEnabled,Inner,Values\n");

	class DataTableTests : public ::testing::Test
	{
	protected:
		// Runs once for the suite. The ASSERT returns from this function if the module does not
		// load, so the types are then not registered.
		static void SetUpTestSuite()
		{
			LinkEngineTestModules();
			ASSERT_NE(FModuleManager::Get().LoadModule(TEXT("Engine")), nullptr);
			RegisterEngineTestsTypes();
		}

		// The table is held by a plain pointer and is not rooted, so a test that collects garbage
		// while using it must root it first. Passing nullptr gives a table with no row struct.
		UDataTable* MakeTable(UScriptStruct* Struct = FTestTableRow::StaticStruct())
		{
			UDataTable* Table = NewObject<UDataTable>(GetTransientPackage());
			Table->RowStruct = Struct;
			return Table;
		}

		// Ends each problem with a line break, so "a" and "b" give "a\nb\n"; no problems give an
		// empty string.
		static FString Joined(const TArray<FString>& Problems)
		{
			FString Out;
			for (const FString& Problem : Problems) { Out += Problem + TEXT("\n"); }
			return Out;
		}

		// Copies the converted text into a std::string because the conversion's buffer lasts only
		// until the end of the expression.
		static std::string Utf8(const FString& S) { return std::string(TCHAR_TO_UTF8(*S)); }

		// Keeps the order of the list, so comparing the result with GetRowNames checks row order
		// as well as content.
		static TArray<FName> Names(std::initializer_list<const TCHAR*> List)
		{
			TArray<FName> Out;
			for (const TCHAR* Name : List) { Out.Add(FName(Name)); }
			return Out;
		}
	};

	TEST_F(DataTableTests, ReadsEveryKindOfCell)
	{
		UDataTable* Table = MakeTable();
		// BOM, CRLF endings, a quoted cell with a doubled quote and a line break, an array and a struct.
		const FString Csv = FString(TEXT("\xFEFF")) + TEXT("---,count,Weight,Title,Tag,Kind,bEnabled,Inner,Values\r\n")
			+ TEXT("Sword,3,2.25,\"The \"\"Blade\"\", sharp\nand long\",Melee,Rare,true,\"(X=4,Label=\"\"in\"\")\",\"(1,2,3)\"\r\n")
			+ TEXT("\r\n")
			+ TEXT("Shield,0,-1,,,ETestRowKind::Legendary,No,(X=-2),()\r\n");
		// No problem may be reported although the first header is "---", "count" differs in case
		// from the property and a blank line separates the rows. The first header cell is thus
		// free text, and headers match without regard to case.
		const TArray<FString> Problems = Table->CreateTableFromCSVString(Csv);
		EXPECT_TRUE(Problems.IsEmpty()) << Utf8(Joined(Problems));
		EXPECT_EQ(Table->GetRowNames(), Names({TEXT("Sword"), TEXT("Shield")}));

		// FName comparison ignores case, so "sword" must find the row written as "Sword".
		const FTestTableRow* Sword = Table->FindRow<FTestTableRow>(TEXT("sword"), TEXT("test"));
		ASSERT_NE(Sword, nullptr);
		EXPECT_EQ(Sword->Count, 3);
		EXPECT_FLOAT_EQ(Sword->Weight, 2.25f);
		EXPECT_EQ(Utf8(Sword->Title), "The \"Blade\", sharp\nand long");
		EXPECT_EQ(Sword->Tag, FName(TEXT("Melee")));
		EXPECT_EQ(Sword->Kind, ETestRowKind::Rare);
		EXPECT_TRUE(Sword->bEnabled);
		// The cell is unquoted twice: CSV quoting turns (X=4,Label=""in"") into (X=4,Label="in"),
		// and the struct's own reader then takes the quotes off the label.
		EXPECT_EQ(Sword->Inner.X, 4);
		EXPECT_EQ(Utf8(Sword->Inner.Label), "in");
		EXPECT_EQ(Sword->Values, TArray<int32>({1, 2, 3}));
		EXPECT_EQ(Sword->PostImportCalls, 1);

		const FTestTableRow* Shield = Table->FindRow<FTestTableRow>(TEXT("Shield"), FString(TEXT("test")));
		ASSERT_NE(Shield, nullptr);
		// Zero here was read from the cell; a cell that failed would have left the default of 7.
		EXPECT_EQ(Shield->Count, 0);
		EXPECT_FLOAT_EQ(Shield->Weight, -1.0f);
		// An empty cell is a value for a string, so it overwrites the default "Untitled". Only a
		// cell that is absent or fails to import keeps the default.
		EXPECT_TRUE(Shield->Title.IsEmpty());
		EXPECT_TRUE(Shield->Tag.IsNone());
		// The enum value is accepted with its "ETestRowKind::" prefix here and without it in the
		// Sword row.
		EXPECT_EQ(Shield->Kind, ETestRowKind::Legendary);
		EXPECT_FALSE(Shield->bEnabled);
		EXPECT_EQ(Shield->Inner.X, -2);
		EXPECT_TRUE(Shield->Values.IsEmpty());
	}

	// One bad input and what must come of it. Both lists are compared in full and in order, so an
	// additional problem or row fails the case just as a lacking one does.
	struct FProblemCase
	{
		const char* What;
		FString Csv;
		TArray<const TCHAR*> ExpectedProblems; // one substring per expected problem, in order
		TArray<const TCHAR*> ExpectedRows;
	};

	TEST_F(DataTableTests, ReportsEveryProblemAndKeepsWhatItCan)
	{
		// An FString, so that the cases can append their rows with +; two character pointers
		// cannot be added.
		const FString H = FullHeader;
		const TArray<FProblemCase> Cases = {
			{"empty input", TEXT(""), {TEXT("empty")}, {}},
			{"blank lines only", TEXT("\r\n  \n,,\n"), {TEXT("empty")}, {}},
			{"header only", H, {TEXT("no data rows")}, {}},
			{"bad number", H + TEXT("A,abc,2,t,n,Rare,true,(),()\n"), {TEXT("Line 2, row 'A', column 'Count': cannot import 'abc'")}, {TEXT("A")}},
			{"trailing garbage", H + TEXT("A,12x,2,t,n,Rare,true,(),()\n"), {TEXT("column 'Count': cannot import '12x'")}, {TEXT("A")}},
			{"bad enum and bool", H + TEXT("A,1,2,t,n,Mythic,maybe,(),()\n"), {TEXT("column 'Kind'"), TEXT("column 'bEnabled'")}, {TEXT("A")}},
			{"bad struct and array", H + TEXT("A,1,2,t,n,Rare,true,\"(X=\",\"(1,x)\"\n"), {TEXT("column 'Inner'"), TEXT("column 'Values'")}, {TEXT("A")}},
			{"missing columns", FString(TEXT("Name,Count,Weight,Title,Tag,Kind,bEnabled\nA,1,2,t,n,Rare,true\n")),
				{TEXT("Property 'Inner' has no column"), TEXT("Property 'Values' has no column")}, {TEXT("A")}},
			{"unknown header", FString(TEXT("Name,Count,Weight,Title,Tag,Kind,bEnabled,Inner,Values,Colour\nA,1,2,t,n,Rare,true,(),(),red\n")),
				{TEXT("column 10: header 'Colour' names no property")}, {TEXT("A")}},
			{"duplicate header", FString(TEXT("Name,Count,Weight,Title,Tag,Kind,bEnabled,Inner,Values,COUNT\nA,1,2,t,n,Rare,true,(),(),5\n")),
				{TEXT("header 'COUNT' repeats column 2")}, {TEXT("A")}},
			{"duplicate row name", H + TEXT("A,1,2,t,n,Rare,true,(),()\nB,1,2,t,n,Rare,true,(),()\na,9,2,t,n,Rare,true,(),()\n"),
				{TEXT("Line 4: duplicate row name 'a'")}, {TEXT("A"), TEXT("B")}},
			{"bad row names", H + TEXT(",1\n\"\"\"q\",1,2,t,n,Rare,true,(),()\nNone,1,2,t,n,Rare,true,(),()\nOk,1,2,t,n,Rare,true,(),()\n"),
				{TEXT("Line 2: row name '' is empty"), TEXT("Line 3: row name '\"q' holds a quote"), TEXT("Line 4: row name 'None' is None")}, {TEXT("Ok")}},
			{"short and long rows", H + TEXT("A,1\nB,1,2,t,n,Rare,true,(),(),extra\n"),
				{TEXT("row 'A': 2 cells but the header has 9; missing cells keep their defaults"), TEXT("row 'B': 10 cells but the header has 9; extra cells are ignored")},
				{TEXT("A"), TEXT("B")}},
			{"unterminated quote", H + TEXT("A,1,2,\"open\nB,1\n"), {TEXT("Line 2: a quoted cell is not closed"), TEXT("row 'A': 4 cells")}, {TEXT("A")}},
			{"post-import hook", H + TEXT("A,-1,2,t,n,Rare,true,(),()\n"), {TEXT("Row 'A': Count is negative.")}, {TEXT("A")}},
		};

		for (const FProblemCase& Case : Cases)
		{
			// Adds the case's label to any failure below, since all cases share the same lines.
			SCOPED_TRACE(Case.What);
			UDataTable* Table = MakeTable();
			FScopedLogCapture Capture(true);
			const TArray<FString> Problems = Table->CreateTableFromCSVString(Case.Csv);
			// Must stop the test on a mismatch: the loop below indexes both arrays by the same
			// number and would run past the shorter one.
			ASSERT_EQ(Problems.Num(), Case.ExpectedProblems.Num()) << Utf8(Joined(Problems));
			for (int32 Index = 0; Index < Problems.Num(); ++Index)
			{
				EXPECT_TRUE(Problems[Index].Contains(Case.ExpectedProblems[Index])) << Utf8(Problems[Index]);
			}
			TArray<FName> Expected;
			for (const TCHAR* Row : Case.ExpectedRows) { Expected.Add(FName(Row)); }
			// A row with a bad cell is still listed, while one with a bad or repeated name is not.
			EXPECT_EQ(Table->GetRowNames(), Expected);
		}
	}

	TEST_F(DataTableTests, FailedAndMissingCellsKeepTheDefaults)
	{
		UDataTable* Table = MakeTable();
		// Row A mixes good and bad cells, and row B ends after Count. The header also leaves out
		// several properties, which adds problems of its own, so this test searches for one
		// message instead of counting them.
		const FString Csv = FString(TEXT("Name,Count,Weight,Title,Values\n")) + TEXT("A,oops,3.5,\"(1,2)\",\"(1,\"\n") + TEXT("B,5\n");
		const TArray<FString> Problems = Table->CreateTableFromCSVString(Csv);
		EXPECT_FALSE(Problems.IsEmpty());

		const FTestTableRow* A = Table->FindRow<FTestTableRow>(TEXT("A"), TEXT("test"));
		ASSERT_NE(A, nullptr);
		// The failed cell leaves the member's initial value, not zero.
		EXPECT_EQ(A->Count, 7);
		EXPECT_FLOAT_EQ(A->Weight, 3.5f);
		// Text that looks like an array stays plain text when the property is a string.
		EXPECT_EQ(Utf8(A->Title), "(1,2)");
		// The array "(1," breaks off after a readable element, and that element must not be left
		// behind.
		EXPECT_TRUE(A->Values.IsEmpty());
		EXPECT_TRUE(Problems.ContainsByPredicate([](const FString& P) { return P.Contains(TEXT("row 'A', column 'Count': cannot import 'oops'")); })) << Utf8(Joined(Problems));

		const FTestTableRow* B = Table->FindRow<FTestTableRow>(TEXT("B"), TEXT("test"));
		ASSERT_NE(B, nullptr);
		EXPECT_EQ(B->Count, 5);
		// Row B has no cell for these columns, so the struct's initial values remain.
		EXPECT_FLOAT_EQ(B->Weight, 1.5f);
		EXPECT_EQ(Utf8(B->Title), "Untitled");
	}

	TEST_F(DataTableTests, RefusesTablesWithoutAUsableRowStruct)
	{
		UDataTable* NoStruct = MakeTable(nullptr);
		TArray<FString> Problems = NoStruct->CreateTableFromCSVString(TEXT("Name,Value\nA,1\n"));
		// Exactly one problem: the table is refused as a whole, before any message about columns
		// or rows.
		ASSERT_EQ(Problems.Num(), 1);
		EXPECT_TRUE(Problems[0].Contains(TEXT("No RowStruct")));
		EXPECT_TRUE(NoStruct->GetRowNames().IsEmpty());

		// This struct does have a Value property matching the header, so only its missing base can
		// be the reason for the refusal.
		UDataTable* NotARow = MakeTable(FTestNotARow::StaticStruct());
		Problems = NotARow->CreateTableFromCSVString(TEXT("Name,Value\nA,1\n"));
		ASSERT_EQ(Problems.Num(), 1);
		EXPECT_TRUE(Problems[0].Contains(TEXT("does not derive from TableRowBase")));
		EXPECT_TRUE(NotARow->GetRowNames().IsEmpty());
	}

	TEST_F(DataTableTests, FindRowChecksTypeAndWarnsAsAsked)
	{
		UDataTable* Table = MakeTable();
		ASSERT_TRUE(Table->CreateTableFromCSVString(FString(FullHeader) + TEXT("A,1,2,t,n,Rare,true,(),()\n")).IsEmpty());

		// Opened after the import, so the counts below start from the lookups alone.
		FScopedLogCapture Capture(true);
		// The row exists but has another struct type, which gives null and an error, whereas an
		// absent row gives null and a warning.
		EXPECT_EQ(Table->FindRow<FTestOtherRow>(TEXT("A"), TEXT("ctx")), nullptr);
		EXPECT_EQ(Capture.CountLines(ELogVerbosity::Error), 1);

		EXPECT_EQ(Table->FindRow<FTestTableRow>(TEXT("Missing"), TEXT("ctx")), nullptr);
		EXPECT_EQ(Capture.CountLines(ELogVerbosity::Warning), 1);
		EXPECT_EQ(Table->FindRow<FTestTableRow>(TEXT("Missing"), TEXT("ctx"), false), nullptr);
		EXPECT_EQ(Table->FindRow<FTestTableRow>(NAME_None, TEXT("ctx"), false), nullptr);
		// Still 1: passing false as the last argument silenced both lookups above, including the
		// one for NAME_None.
		EXPECT_EQ(Capture.CountLines(ELogVerbosity::Warning), 1);

		// This lookup takes no row type, so it checks none; the caller must know what struct the
		// returned memory holds.
		EXPECT_NE(Table->FindRowUnchecked(TEXT("A")), nullptr);
		EXPECT_EQ(Table->FindRowUnchecked(TEXT("Missing")), nullptr);
		EXPECT_EQ(Table->GetRowMap().Num(), 1);
	}

	TEST_F(DataTableTests, AddRemoveAndEmptyOwnTheRows)
	{
		UDataTable* Table = MakeTable();
		FTestTableRow Row;
		// The long string and the array give the row heap memory of its own, so a shallow copy or
		// a skipped destructor would show up as a double free or a leak.
		Row.Title = TEXT("a string long enough to live on the heap, not inline");
		Row.Values = {1, 2, 3};
		Table->AddRow(TEXT("One"), Row);
		Row.Count = 2;
		Table->AddRow(TEXT("Two"), Row);
		Row.Count = 11;
		Table->AddRow(TEXT("One"), Row); // replaces and moves to the end
		// "One" was added first but sits last, because adding an existing name removes the old row
		// and appends the new one.
		EXPECT_EQ(Table->GetRowNames(), Names({TEXT("Two"), TEXT("One")}));
		ASSERT_NE(Table->FindRow<FTestTableRow>(TEXT("One"), TEXT("")), nullptr);
		EXPECT_EQ(Table->FindRow<FTestTableRow>(TEXT("One"), TEXT(""))->Count, 11);
		EXPECT_EQ(Table->FindRow<FTestTableRow>(TEXT("One"), TEXT(""))->Values, Row.Values);

		Table->RemoveRow(TEXT("Two"));
		// Removing a name that is not in the table must leave the other rows alone.
		Table->RemoveRow(TEXT("NotThere"));
		EXPECT_EQ(Table->GetRowNames(), Names({TEXT("One")}));

		// An import replaces whatever was there.
		EXPECT_TRUE(Table->CreateTableFromCSVString(FString(FullHeader) + TEXT("Z,1,2,t,n,Rare,true,(),()\n")).IsEmpty());
		EXPECT_EQ(Table->GetRowNames(), Names({TEXT("Z")}));

		Table->EmptyTable();
		EXPECT_TRUE(Table->GetRowNames().IsEmpty());
		Table->AddRow(TEXT("Again"), Row); // rows left in the table are freed with it (ASan checks)
	}

	TEST_F(DataTableTests, CsvExportReadsBackToEqualRows)
	{
		UDataTable* Source = MakeTable();
		// The cells are chosen to be hard to write back: commas, quotes and a line break need
		// quoting, the struct's label holds a comma of its own, 0.1 has no exact float form and so
		// needs enough digits, and the spaces around "padded" must survive.
		const FString Csv = FString(FullHeader)
			+ TEXT("A,1,0.1,\"comma, \"\"quote\"\"\nline\",Tag_2,Legendary,true,\"(X=9,Label=\"\"a,b\"\")\",\"(4,5)\"\n")
			+ TEXT("B,3,100,\" padded \",x,Common,false,(),()\n");
		const TArray<FString> SourceProblems = Source->CreateTableFromCSVString(Csv);
		ASSERT_TRUE(SourceProblems.IsEmpty()) << Utf8(Joined(SourceProblems));

		UDataTable* Copy = MakeTable();
		const FString Exported = Source->GetTableAsCSV();
		const TArray<FString> Problems = Copy->CreateTableFromCSVString(Exported);
		EXPECT_TRUE(Problems.IsEmpty()) << Utf8(Joined(Problems)) << Utf8(Exported);
		// Stops the test on a difference, since the loop looks up each name in both tables and
		// needs a row from each.
		ASSERT_EQ(Copy->GetRowNames(), Source->GetRowNames());
		for (const FName& Name : Source->GetRowNames())
		{
			// Compares the reflected properties only, so PostImportCalls takes no part in the
			// result.
			EXPECT_TRUE(FTestTableRow::StaticStruct()->CompareScriptStruct(Source->FindRowUnchecked(Name), Copy->FindRowUnchecked(Name), 0)) << Utf8(Name.ToString());
		}
	}

	TEST_F(DataTableTests, ReadsJsonRows)
	{
		UDataTable* Table = MakeTable();
		// The second element spells its key "name" and leaves out every other property. Unlike a
		// missing CSV column, a property absent from JSON is not a problem.
		const TArray<FString> Good = Table->CreateTableFromJSONString(
			TEXT("[{\"Name\":\"A\",\"Count\":4,\"Title\":\"x\",\"Kind\":\"Rare\",\"Values\":[1,2]},{\"name\":\"B\"}]"));
		EXPECT_TRUE(Good.IsEmpty()) << Utf8(Joined(Good));
		EXPECT_EQ(Table->GetRowNames(), Names({TEXT("A"), TEXT("B")}));
		const FTestTableRow* A = Table->FindRow<FTestTableRow>(TEXT("A"), TEXT("test"));
		ASSERT_NE(A, nullptr);
		EXPECT_EQ(A->Count, 4);
		EXPECT_EQ(A->Kind, ETestRowKind::Rare);
		EXPECT_EQ(A->Values, TArray<int32>({1, 2}));
		EXPECT_EQ(A->PostImportCalls, 1);
		EXPECT_EQ(Table->FindRow<FTestTableRow>(TEXT("B"), TEXT("test"))->Count, 7);

		FScopedLogCapture Capture(true);
		// Elements count from 0. Element 2 adds C, element 3 clashes with it because names ignore
		// case, and element 4 adds D despite its bad Count, so five elements give four problems
		// and two rows.
		const TArray<FString> Bad = Table->CreateTableFromJSONString(TEXT("[1,{\"Count\":2},{\"Name\":\"C\"},{\"Name\":\"c\"},{\"Name\":\"D\",\"Count\":\"many\"}]"));
		ASSERT_EQ(Bad.Num(), 4) << Utf8(Joined(Bad));
		EXPECT_TRUE(Bad[0].Contains(TEXT("Element 0 is not an object")));
		EXPECT_TRUE(Bad[1].Contains(TEXT("Element 1: row name ''")));
		EXPECT_TRUE(Bad[2].Contains(TEXT("Element 3: duplicate row name 'c'")));
		EXPECT_TRUE(Bad[3].Contains(TEXT("Element 4, row 'D'")));
		EXPECT_EQ(Table->GetRowNames(), Names({TEXT("C"), TEXT("D")}));
		EXPECT_EQ(Table->FindRow<FTestTableRow>(TEXT("D"), TEXT("test"))->Count, 7);

		// The top level must be an array, so a lone object is refused with a single problem, as is
		// the cut-off text below.
		EXPECT_EQ(Table->CreateTableFromJSONString(TEXT("{\"Name\":\"A\"}")).Num(), 1);
		EXPECT_EQ(Table->CreateTableFromJSONString(TEXT("[{\"Name\":")).Num(), 1);
		// The rows C and D from the earlier import are gone too: refused text does not bring back
		// or keep the old content.
		EXPECT_TRUE(Table->GetRowNames().IsEmpty());
	}

	TEST_F(DataTableTests, RowsKeepTheirObjectsAlive)
	{
		UDataTable* Table = MakeTable(FTestObjectRow::StaticStruct());
		// The table must outlive the collections below, because its rows can hold their objects
		// only while it is itself reachable.
		Table->AddToRoot();
		FTestObjectRow Row;
		Row.Object = NewObject<UDataTable>(GetTransientPackage());
		Row.More.Add(NewObject<UDataTable>(GetTransientPackage()));
		// Weak pointers watch the objects without keeping them alive.
		const TWeakObjectPtr<UObject> Direct(Row.Object);
		const TWeakObjectPtr<UObject> InArray(Row.More[0]);
		Table->AddRow(TEXT("Held"), Row);
		// Clears the local copy, leaving the table's row as the only holder of both objects.
		Row = FTestObjectRow();

		CollectGarbage();
		EXPECT_TRUE(Direct.IsValid());
		EXPECT_TRUE(InArray.IsValid());

		Table->RemoveRow(TEXT("Held"));
		CollectGarbage();
		// With the row gone nothing refers to the objects, so this collection must take them. It
		// also shows that the row, and not something else, kept them alive before.
		EXPECT_FALSE(Direct.IsValid());
		EXPECT_FALSE(InArray.IsValid());
		Table->RemoveFromRoot();
	}

	TEST_F(DataTableTests, MalformedTextNeverCrashes)
	{
		// Every prefix and every single-character corruption of a valid table.
		const FString Valid = FString(FullHeader) + TEXT("A,1,2,\"x\"\"y\",n,Rare,true,\"(X=1,Label=\"\"q\"\")\",\"(1,2)\"\n");
		// Besides the characters that have a meaning in CSV or struct text, this holds half of a
		// UTF-16 surrogate pair and a zero, which ends a C string early.
		const TCHAR Noise[] = {TEXT('"'), TEXT(','), TEXT('\n'), TEXT('\r'), TEXT('('), TEXT(')'), TEXT('='), TCHAR(0xD800), TCHAR(0)};
		FScopedLogCapture Capture(true);
		UDataTable* Table = MakeTable();
		// The bound is inclusive, so the cuts run from the empty string to the whole text. One
		// table serves all of them, so each import also has to clear what the last one left.
		for (int32 Cut = 0; Cut <= Valid.Len(); ++Cut) { Table->CreateTableFromCSVString(Valid.Left(Cut)); }
		for (int32 Index = 0; Index < Valid.Len(); ++Index)
		{
			for (const TCHAR C : Noise)
			{
				FString Mutated = Valid;
				Mutated[Index] = C;
				Table->CreateTableFromCSVString(Mutated);
				// The results differ too much to check in detail; what must hold for each is that
				// the import returns and that no row is named None.
				for (const FName& Name : Table->GetRowNames()) { EXPECT_FALSE(Name.IsNone()); }
			}
		}
	}
}
