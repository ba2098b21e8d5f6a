/*
 * Checks curve evaluation and the import of curve tables from CSV text. The first tests build
 * curves key by key and compare values inside, on and beyond the keys; the later ones feed CSV to
 * a table, then read it through row handles and lookups or compare the problems it reports. Import
 * returns its problems as a list of strings, and a table may still hold rows when that list is not
 * empty.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Containers/StringConv.h"
#include "Curves/RichCurve.h"
#include "Curves/SimpleCurve.h"
#include "Engine/CurveTable.h"
#include "EngineTestFixture.h"
#include "Misc/OutputDeviceCapture.h"
#include "Modules/ModuleManager.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

namespace
{
	// Needs no world, only the Engine module, which is loaded once for the whole suite.
	class CurveTableTests : public ::testing::Test
	{
	protected:
		static void SetUpTestSuite()
		{
			// Linking comes before loading, as LoadModule is then asked for the module by name.
			LinkEngineTestModules();
			ASSERT_NE(FModuleManager::Get().LoadModule(TEXT("Engine")), nullptr);
		}

		// Puts one problem on each line, so a failed check prints the complete list.
		static std::string Joined(const TArray<FString>& Problems)
		{
			std::string Out;
			for (const FString& Problem : Problems) { Out += std::string(TCHAR_TO_UTF8(*Problem)) + "\n"; }
			return Out;
		}
	};

	// A time to evaluate at and the value the curve must give there.
	struct FEvalCase
	{
		float Time;
		float Expected;
	};

	TEST_F(CurveTableTests, RichCurveInterpolatesEachSegmentByItsKey)
	{
		FRichCurve Curve;
		Curve.AddKey(2.0f, 20.0f); // added out of order: keys stay sorted
		Curve.AddKey(0.0f, 0.0f);
		Curve.AddKey(4.0f, 0.0f);
		ASSERT_EQ(Curve.GetNumKeys(), 3);
		EXPECT_FLOAT_EQ(Curve.Keys[1].Time, 2.0f);
		// Index 1 is the key at time 2 only because the keys have been sorted by now. A key's mode
		// governs the segment to its right, so 0..2 stays linear.
		Curve.Keys[1].InterpMode = RCIM_Constant; // 2..4 holds 20

		// Linear part: at 1.5 the value is 20 * 1.5 / 2 = 15. Constant part: 3.9 still holds 20,
		// while 4.0 already takes the last key's 0. Times outside the keys hold the nearest end
		// value.
		const FEvalCase Cases[] = {{-5.0f, 0.0f}, {0.0f, 0.0f}, {1.0f, 10.0f}, {1.5f, 15.0f}, {2.0f, 20.0f}, {3.9f, 20.0f}, {4.0f, 0.0f}, {100.0f, 0.0f}};
		for (const FEvalCase& Case : Cases) { EXPECT_FLOAT_EQ(Curve.Eval(Case.Time), Case.Expected) << Case.Time; }

		// Cubic with auto tangents: passes through the keys, smooth and symmetric around the peak.
		Curve.SetKeysInterpMode(RCIM_Cubic);
		EXPECT_FLOAT_EQ(Curve.Eval(2.0f), 20.0f);
		EXPECT_FLOAT_EQ(Curve.Eval(1.0f), Curve.Eval(3.0f));
		EXPECT_GT(Curve.Eval(1.0f), 0.0f);
		EXPECT_LT(Curve.Eval(1.0f), 20.0f);
		EXPECT_FLOAT_EQ(Curve.Eval(1.0f), 10.0f); // flat end, zero tangent at the peak: Hermite gives the midpoint
		// A straight line would give 20 * 0.5 / 2 = 5 here; the Hermite curve with flat ends gives
		// 20 * 0.15625 = 3.125.
		EXPECT_LT(Curve.Eval(0.5f), 5.0f);        // eases in from the flat start
	}

	TEST_F(CurveTableTests, ExtrapolationAndEmptyCurves)
	{
		FSimpleCurve Curve;
		// With no keys and no default of its own, the curve returns the caller's fallback. Once
		// SetDefaultValue has run, the curve's own default wins over that argument.
		EXPECT_FLOAT_EQ(Curve.Eval(1.0f, 42.0f), 42.0f);
		Curve.SetDefaultValue(7.0f);
		EXPECT_FLOAT_EQ(Curve.Eval(1.0f, 42.0f), 7.0f);

		Curve.AddKey(1.0f, 10.0f);
		EXPECT_FLOAT_EQ(Curve.Eval(-3.0f), 10.0f);
		EXPECT_FLOAT_EQ(Curve.Eval(3.0f), 10.0f);
		Curve.AddKey(2.0f, 30.0f);
		EXPECT_FLOAT_EQ(Curve.Eval(0.0f), 10.0f);
		EXPECT_FLOAT_EQ(Curve.Eval(5.0f), 30.0f);
		Curve.PreInfinityExtrap = RCCE_Linear;
		Curve.PostInfinityExtrap = RCCE_Linear;
		// The slope of the only segment is (30 - 10) / (2 - 1) = 20 per unit, so one unit before
		// the first key gives 10 - 20 = -10 and one unit after the last gives 30 + 20 = 50.
		EXPECT_FLOAT_EQ(Curve.Eval(0.0f), -10.0f);
		EXPECT_FLOAT_EQ(Curve.Eval(3.0f), 50.0f);
		Curve.SetKeyInterpMode(RCIM_Constant);
		EXPECT_FLOAT_EQ(Curve.Eval(1.99f), 10.0f);
		// Extrapolation is still set to linear, but with constant keys there is no slope to carry
		// on, so the last value holds.
		EXPECT_FLOAT_EQ(Curve.Eval(3.0f), 30.0f);

		// A key already sits at time 2, so its value is overwritten and the count stays at 2.
		Curve.UpdateOrAddKey(2.0f, 5.0f);
		EXPECT_EQ(Curve.GetNumKeys(), 2);
		EXPECT_FLOAT_EQ(Curve.Eval(2.0f), 5.0f);
		// A NaN time adds nothing; evaluating at NaN gives the first key.
		EXPECT_FALSE(Curve.AddKey(std::numeric_limits<float>::quiet_NaN(), 1.0f).IsValid());
		EXPECT_EQ(Curve.GetNumKeys(), 2);
		EXPECT_FLOAT_EQ(Curve.Eval(std::numeric_limits<float>::quiet_NaN()), 10.0f);
	}

	TEST_F(CurveTableTests, ReadsCsvAndEvaluatesThroughRowHandles)
	{
		UCurveTable* Table = NewObject<UCurveTable>(GetTransientPackage());
		// The header row gives the times and each later row gives one curve. Quotes let a row name
		// contain a comma.
		const TArray<FString> Problems = Table->CreateTableFromCSVString(TEXT("Name,1,2,5\r\nCooldown,10,8,2\r\n\"Damage, base\",1.5,,3.5\r\n"));
		EXPECT_TRUE(Problems.IsEmpty()) << Joined(Problems);
		ASSERT_EQ(Table->GetRowNames().Num(), 2);
		EXPECT_EQ(Table->GetCurveTableMode(), ECurveTableMode::SimpleCurves);

		FCurveTableRowHandle Handle;
		Handle.CurveTable = Table;
		Handle.RowName = TEXT("Cooldown");
		float Value = -1.0f;
		ASSERT_TRUE(Handle.Eval(1.0f, &Value, TEXT("test")));
		EXPECT_FLOAT_EQ(Value, 10.0f);
		// Between 2 (value 8) and 5 (value 2), time 3.5 is halfway: 8 - 6 * 1.5 / 3 = 5.
		EXPECT_FLOAT_EQ(Handle.Eval(3.5f, TEXT("test")), 5.0f);
		EXPECT_FLOAT_EQ(Handle.Eval(9.0f, TEXT("test")), 2.0f);

		// The case differs from the CSV on purpose: row names match regardless of case.
		const FRealCurve* Damage = Table->FindCurve(TEXT("damage, BASE"), TEXT("test"));
		ASSERT_NE(Damage, nullptr);
		EXPECT_EQ(Damage->GetNumKeys(), 2); // the empty cell gives no key
		// The remaining keys are 1 (1.5) and 5 (3.5), so time 3 is halfway and gives 2.5.
		EXPECT_FLOAT_EQ(Damage->Eval(3.0f), 2.5f);

		FScopedLogCapture Capture(true);
		Handle.RowName = TEXT("Missing");
		Value = -1.0f;
		EXPECT_FALSE(Handle.Eval(1.0f, &Value, TEXT("test")));
		// A failed Eval must not write to the output, so the caller's earlier value survives.
		EXPECT_FLOAT_EQ(Value, -1.0f);
		EXPECT_FALSE(Handle.IsValid(TEXT("test")));
		// Eval and IsValid both fail on the missing row, yet together they log a single warning.
		EXPECT_EQ(Capture.CountLines(ELogVerbosity::Warning), 1);
		FCurveTableRowHandle Null;
		EXPECT_TRUE(Null.IsNull());
		EXPECT_FALSE(Null.Eval(1.0f, &Value, TEXT("test")));
		// The row exists but holds a simple curve, so asking for a rich one gives null.
		EXPECT_EQ(Table->FindRichCurve(TEXT("Cooldown"), TEXT("test")), nullptr);

		// Cubic import gives rich curves through every key.
		EXPECT_TRUE(Table->CreateTableFromCSVString(TEXT("Name,0,1,2\nA,0,1,0\n"), RCIM_Cubic).IsEmpty());
		const FRichCurve* Rich = Table->FindRichCurve(TEXT("A"), TEXT("test"));
		ASSERT_NE(Rich, nullptr);
		EXPECT_EQ(Rich->Keys[0].InterpMode, RCIM_Cubic);
		EXPECT_FLOAT_EQ(Rich->Eval(1.0f), 1.0f);
		// The second import replaced the table's contents, so the earlier row is gone.
		EXPECT_EQ(Table->FindCurve(TEXT("Cooldown"), TEXT("test"), false), nullptr);
	}

	// One faulty CSV text, the fragments its problems must contain, in order, and the number of
	// rows that remain.
	struct FCurveProblemCase
	{
		const char* What;
		const TCHAR* Csv;
		TArray<const TCHAR*> ExpectedProblems;
		int32 ExpectedRows;
	};

	TEST_F(CurveTableTests, ReportsCsvProblems)
	{
		// A fault does not always cost the row: a bad cell or a wrong cell count is reported and
		// the row stays, while a duplicate or unusable name drops it. Duplicates ignore case, so
		// 'a' collides with 'A'. An unclosed quote swallows the comma, which leaves one cell named
		// 'A,1'.
		const TArray<FCurveProblemCase> Cases = {
			{"empty", TEXT(""), {TEXT("empty")}, 0},
			{"no times", TEXT("Name\nA\n"), {TEXT("names no time")}, 0},
			{"header only", TEXT("Name,1,2\n"), {TEXT("no data rows")}, 0},
			{"bad and unordered times", TEXT("Name,1,x,3,2\nA,1,2,3,4\n"), {TEXT("header 'x' is not a time"), TEXT("time '2' is not greater")}, 1},
			{"bad value", TEXT("Name,1,2\nA,1,two\n"), {TEXT("row 'A', time 2: 'two' is not a number")}, 1},
			{"duplicate and empty names", TEXT("Name,1\nA,1\na,2\n,3\nNone,4\n"), {TEXT("Line 3: duplicate row name 'a'"), TEXT("Line 4: row name ''"), TEXT("Line 5: row name 'None'")}, 1},
			{"ragged rows", TEXT("Name,1,2\nA,1\nB,1,2,3\n"), {TEXT("row 'A': 2 cells"), TEXT("row 'B': 4 cells")}, 2},
			{"unterminated quote", TEXT("Name,1\n\"A,1\n"), {TEXT("Line 2: a quoted cell is not closed"), TEXT("row 'A,1': 1 cells")}, 1},
		};
		for (const FCurveProblemCase& Case : Cases)
		{
			SCOPED_TRACE(Case.What);
			UCurveTable* Table = NewObject<UCurveTable>(GetTransientPackage());
			const TArray<FString> Problems = Table->CreateTableFromCSVString(Case.Csv);
			// Must stop on a mismatch, because the loop below uses one index for both lists.
			ASSERT_EQ(Problems.Num(), Case.ExpectedProblems.Num()) << Joined(Problems);
			for (int32 Index = 0; Index < Problems.Num(); ++Index)
			{
				EXPECT_TRUE(Problems[Index].Contains(Case.ExpectedProblems[Index])) << Joined(Problems);
			}
			EXPECT_EQ(Table->GetRowNames().Num(), Case.ExpectedRows);
		}
	}
}
