/*
 * Drives the process-wide console manager by registering commands and variables, feeding it typed
 * lines, and checking the return value, the objects' state and the text written back. The fixture
 * holds the manager, an output device that records replies, and a list of objects to unregister at
 * teardown. Since the manager outlives a single test, an object has to be put on that list or
 * unregistered by the test itself, or its name would still be registered when the next test runs.
 * Warnings and errors sent to the log are counted through a scoped capture, apart from the
 * recorded replies.
 */
#include <gtest/gtest.h>

#include "Containers/StringConv.h"
#include "Containers/String.h"
#include "HAL/IConsoleManager.h"
#include "Misc/OutputDeviceCapture.h"

namespace
{
	// Records what the console writes back for one typed line.
	class FTestOutput : public FOutputDevice
	{
	public:
		virtual void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName&) override
		{
			Lines.Add(V);
			Verbosities.Add(Verbosity);
		}
		bool Contains(const TCHAR* Text) const
		{
			// The text must lie within one recorded line, and case counts. That lets a test type
			// "test.int" and still prove that the reply uses the registered spelling "Test.Int".
			for (const FString& Line : Lines) { if (Line.Contains(Text, ESearchCase::CaseSensitive)) { return true; } }
			return false;
		}
		TArray<FString> Lines;
		TArray<ELogVerbosity::Type> Verbosities;
	};

	class ConsoleTests : public ::testing::Test
	{
	protected:
		IConsoleManager& Console = IConsoleManager::Get();
		FTestOutput Out;
		// Everything here is unregistered again in TearDown, so an object that a test has already
		// dropped with false must not be on the list.
		TArray<IConsoleObject*> ToDrop;

		virtual void TearDown() override
		{
			// Passing false discards the state as well, so a later registration under the same
			// name starts from its own default.
			for (IConsoleObject* Object : ToDrop) { Console.UnregisterConsoleObject(Object, false); }
		}
		template <typename T>
		T* Track(T* Object)
		{
			// Null is skipped and the pointer is handed back with its own type, so a registration
			// call can be wrapped directly even when it may be refused.
			if (Object) { ToDrop.Add(Object); }
			return Object;
		}
	};
}

TEST_F(ConsoleTests, RegisterFindExecuteUnregister)
{
	int32 Calls = 0;
	IConsoleCommand* Command = Console.RegisterConsoleCommand(TEXT("Test.Plain"), TEXT("Counts calls"),
		FConsoleCommandDelegate::CreateLambda([&Calls]() { ++Calls; }), ECVF_Default);
	ASSERT_NE(Command, nullptr);
	// Lookup ignores case: the lower-case name finds the object registered as "Test.Plain".
	EXPECT_EQ(Console.FindConsoleObject(TEXT("test.plain")), Command);
	// A command is not a variable, so the variable lookup gives null for the same name instead of
	// a wrongly typed pointer.
	EXPECT_EQ(Console.FindConsoleVariable(TEXT("Test.Plain")), nullptr);
	EXPECT_STREQ(reinterpret_cast<const char*>(Command->GetHelp()), reinterpret_cast<const char*>(TEXT("Counts calls")));

	// Blanks around the name are dropped before the lookup.
	EXPECT_TRUE(Console.ProcessUserConsoleInput(TEXT("  Test.Plain  "), Out, nullptr));
	EXPECT_EQ(Calls, 1);

	Console.UnregisterConsoleObject(Command, false);
	EXPECT_EQ(Console.FindConsoleObject(TEXT("Test.Plain")), nullptr);
	// An unknown name makes the call return false and is quoted in the reply. Calls stays at 1, so
	// the removed delegate did not run.
	EXPECT_FALSE(Console.ProcessUserConsoleInput(TEXT("Test.Plain"), Out, nullptr));
	EXPECT_EQ(Calls, 1);
	EXPECT_TRUE(Out.Contains(TEXT("Command not recognized: Test.Plain")));
}

TEST_F(ConsoleTests, ArgumentsAndWorldReachTheDelegate)
{
	TArray<FString> Seen;
	UWorld* SeenWorld = nullptr;
	// The lambda refers to locals of this test, yet the command stays registered until TearDown,
	// which runs after those locals are gone. Nothing may execute it in between.
	Track(Console.RegisterConsoleCommand(TEXT("Test.Args"), TEXT(""),
		FConsoleCommandWithWorldAndArgsDelegate::CreateLambda([&](const TArray<FString>& Args, UWorld* World) { Seen = Args; SeenWorld = World; })));
	// No object lives at this address. The test only compares the pointer, so nothing on the way
	// to the delegate may dereference it.
	UWorld* FakeWorld = reinterpret_cast<UWorld*>(static_cast<uintptr_t>(0x1000));
	// Runs of blanks and tabs separate arguments, quotes group words and are stripped, and an
	// unclosed quote runs to the end of the line. The result is one, two words, three, open: four
	// arguments.
	EXPECT_TRUE(Console.ProcessUserConsoleInput(TEXT("Test.Args one  \"two words\"\tthree \"open"), Out, FakeWorld));
	ASSERT_EQ(Seen.Num(), 4);
	EXPECT_EQ(Seen[0], TEXT("one"));
	EXPECT_EQ(Seen[1], TEXT("two words"));
	EXPECT_EQ(Seen[2], TEXT("three"));
	EXPECT_EQ(Seen[3], TEXT("open"));
	EXPECT_EQ(SeenWorld, FakeWorld);

	FTestOutput* SeenDevice = nullptr;
	// The downcast holds because the only device passed to this command is Out, which is an
	// FTestOutput.
	Track(Console.RegisterConsoleCommand(TEXT("Test.Out"), TEXT(""),
		FConsoleCommandWithOutputDeviceDelegate::CreateLambda([&](FOutputDevice& Ar) { Ar.Log(TEXT("hello")); SeenDevice = static_cast<FTestOutput*>(&Ar); })));
	EXPECT_TRUE(Console.ProcessUserConsoleInput(TEXT("Test.Out"), Out, nullptr));
	EXPECT_EQ(SeenDevice, &Out);
	EXPECT_TRUE(Out.Contains(TEXT("hello")));
}

TEST_F(ConsoleTests, RegisteringTwiceGivesTwoObjectsAndTheLatestIsFound)
{
	FScopedLogCapture Capture(true);
	int32 First = 0, Second = 0;
	IConsoleCommand* A = Track(Console.RegisterConsoleCommand(TEXT("Test.Twice"), TEXT("first"), FConsoleCommandDelegate::CreateLambda([&]() { ++First; })));
	// Left untracked because the test unregisters this second object itself further down.
	IConsoleCommand* B = Console.RegisterConsoleCommand(TEXT("Test.Twice"), TEXT("second"), FConsoleCommandDelegate::CreateLambda([&]() { ++Second; }));
	ASSERT_NE(A, nullptr);
	ASSERT_NE(B, nullptr);
	EXPECT_NE(A, B);
	EXPECT_EQ(Capture.CountLines(ELogVerbosity::Warning), 1);
	EXPECT_EQ(Console.FindConsoleObject(TEXT("Test.Twice")), B);

	// A typed line goes to the latest registration only, so First stays 0 while Second becomes 1.
	Console.ProcessUserConsoleInput(TEXT("Test.Twice"), Out, nullptr);
	EXPECT_EQ(First, 0);
	EXPECT_EQ(Second, 1);

	// The shadowed first object still works when called directly, and comes back once the second goes.
	EXPECT_TRUE(A->Execute({}, nullptr, Out));
	EXPECT_EQ(First, 1);
	// Removal by pointer takes out exactly this object, although both share a name.
	Console.UnregisterConsoleObject(B, false);
	EXPECT_EQ(Console.FindConsoleObject(TEXT("Test.Twice")), A);
}

TEST_F(ConsoleTests, UnregisterKeepsOrDropsVariableState)
{
	IConsoleVariable* Kept = Console.RegisterConsoleVariable(TEXT("Test.Kept"), 3, TEXT("kept"));
	ASSERT_NE(Kept, nullptr);
	Kept->Set(42);
	// With true, the variable is hidden from lookup but not destroyed. The pointer stays usable,
	// carries ECVF_Unregistered and still reads 42.
	Console.UnregisterConsoleObject(Kept, true);
	EXPECT_EQ(Console.FindConsoleObject(TEXT("Test.Kept")), nullptr);
	EXPECT_TRUE(Kept->TestFlags(ECVF_Unregistered));
	EXPECT_EQ(Kept->GetInt(), 42);

	// The same name and type revive the kept object: the pointer is the old one, the flag is
	// cleared, and the stored 42 wins over the default 3 passed here.
	IConsoleVariable* Again = Track(Console.RegisterConsoleVariable(TEXT("Test.Kept"), 3, TEXT("kept again")));
	EXPECT_EQ(Again, Kept);
	EXPECT_EQ(Again->GetInt(), 42);
	EXPECT_FALSE(Again->TestFlags(ECVF_Unregistered));
	EXPECT_EQ(Console.FindConsoleObject(TEXT("Test.Kept")), Again);

	IConsoleVariable* Dropped = Console.RegisterConsoleVariable(TEXT("Test.Dropped"), 3, TEXT(""));
	Dropped->Set(42);
	// The counterpart with false: the 42 is thrown away, so the next registration reads its
	// default 3. Dropped must not be used after this call.
	Console.UnregisterConsoleObject(Dropped, false);
	IConsoleVariable* Fresh = Track(Console.RegisterConsoleVariable(TEXT("Test.Dropped"), 3, TEXT("")));
	ASSERT_NE(Fresh, nullptr);
	EXPECT_EQ(Fresh->GetInt(), 3);

	// A kept variable of another type is not revived.
	IConsoleVariable* IntVar = Console.RegisterConsoleVariable(TEXT("Test.Retyped"), 5, TEXT(""));
	Console.UnregisterConsoleObject(IntVar, true);
	IConsoleVariable* StringVar = Track(Console.RegisterConsoleVariable(TEXT("Test.Retyped"), TEXT("text"), TEXT("")));
	EXPECT_NE(StringVar, IntVar);
	EXPECT_EQ(StringVar->GetString(), TEXT("text"));
	// The kept integer variable can only be reached by pointer now, since the name belongs to
	// StringVar. Dropping it must leave that newer entry in place.
	Console.UnregisterConsoleObject(IntVar, false);
	EXPECT_EQ(Console.FindConsoleObject(TEXT("Test.Retyped")), StringVar);
}

TEST_F(ConsoleTests, UnregisterKeepingStateLeavesACommandCallableButHidden)
{
	int32 Calls = 0;
	IConsoleCommand* Command = Track(Console.RegisterConsoleCommand(TEXT("Test.Hidden"), TEXT(""), FConsoleCommandDelegate::CreateLambda([&]() { ++Calls; })));
	// Tracking the command as well is right here: keeping state leaves the object alive, and
	// TearDown drops it for good.
	Console.UnregisterConsoleObject(Command, true);
	EXPECT_EQ(Console.FindConsoleObject(TEXT("Test.Hidden")), nullptr);
	EXPECT_FALSE(Console.ProcessUserConsoleInput(TEXT("Test.Hidden"), Out, nullptr));
	EXPECT_TRUE(Command->Execute({}, nullptr, Out));
	EXPECT_EQ(Calls, 1);

	// Unregistering something the console does not own, or null, is harmless.
	FScopedLogCapture Capture(true);
	Console.UnregisterConsoleObject(static_cast<IConsoleObject*>(nullptr), false);
	// This points at an integer, not a console object, so the manager has to recognise it as
	// foreign from the address alone, without calling through it. The two calls together log one
	// warning.
	IConsoleObject* Stranger = reinterpret_cast<IConsoleObject*>(&Calls);
	Console.UnregisterConsoleObject(Stranger, false);
	EXPECT_EQ(Capture.CountLines(ELogVerbosity::Warning), 1);
}

TEST_F(ConsoleTests, VariablesOfEachTypeGetAndSet)
{
	// The type of the default value picks the kind of variable: int, float, bool or FString.
	IConsoleVariable* Int = Track(Console.RegisterConsoleVariable(TEXT("Test.Int"), 7, TEXT("")));
	IConsoleVariable* Float = Track(Console.RegisterConsoleVariable(TEXT("Test.Float"), 0.5f, TEXT("")));
	IConsoleVariable* Bool = Track(Console.RegisterConsoleVariable(TEXT("Test.Bool"), false, TEXT("")));
	IConsoleVariable* String = Track(Console.RegisterConsoleVariable(TEXT("Test.String"), FString(TEXT("a")), TEXT("")));
	EXPECT_EQ(Int->GetInt(), 7);
	EXPECT_EQ(Int->GetString(), TEXT("7"));
	EXPECT_FLOAT_EQ(Float->GetFloat(), 0.5f);
	EXPECT_EQ(Float->GetString(), TEXT("0.5"));
	EXPECT_FALSE(Bool->GetBool());
	EXPECT_EQ(String->GetString(), TEXT("a"));

	int32 Changes = 0;
	Int->SetOnChangedCallback(FConsoleVariableDelegate::CreateLambda([&](IConsoleVariable*) { ++Changes; }));

	EXPECT_TRUE(Console.ProcessUserConsoleInput(TEXT("Test.Int 12"), Out, nullptr));
	EXPECT_EQ(Int->GetInt(), 12);
	EXPECT_EQ(Changes, 1);
	// The mask strips the other flag bits, leaving the part that records who set the value last.
	EXPECT_EQ(Int->GetFlags() & ECVF_SetByMask, ECVF_SetByConsole);
	EXPECT_TRUE(Out.Contains(TEXT("Test.Int = \"12\"")));

	struct FCase { IConsoleVariable* Variable; const TCHAR* Line; const TCHAR* Expected; };
	// The cases run in order and build on each other. "abc" must leave the 12 typed above, "nan"
	// the 2.25 from the case before it, and "maybe" the false set by "0".
	const FCase Cases[] = {
		{Int, TEXT("Test.Int abc"), TEXT("12")},          // refused, value kept
		{Int, TEXT("Test.Int 99999999999"), TEXT("12")},  // out of range is refused
		{Int, TEXT("Test.Int -3"), TEXT("-3")},
		{Float, TEXT("Test.Float 2.25"), TEXT("2.25")},
		{Float, TEXT("Test.Float nan"), TEXT("2.25")},
		{Bool, TEXT("Test.Bool on"), TEXT("true")},
		{Bool, TEXT("Test.Bool 0"), TEXT("false")},
		{Bool, TEXT("Test.Bool maybe"), TEXT("false")},
		{Bool, TEXT("Test.Bool 2"), TEXT("true")},        // any non-zero integer
		{String, TEXT("Test.String \"two words\""), TEXT("two words")},
		{String, TEXT("Test.String plain text"), TEXT("plain text")},
	};
	for (const FCase& Case : Cases)
	{
		FScopedLogCapture Capture(true);
		// True means that the name was recognised, not that the value was accepted, so refused
		// values return true as well.
		EXPECT_TRUE(Console.ProcessUserConsoleInput(Case.Line, Out, nullptr));
		EXPECT_EQ(Case.Variable->GetString(), FString(Case.Expected)) << TCHAR_TO_UTF8(Case.Line);
	}
	// The callback sits on Int alone and has fired for 12 and -3. The two refused integer lines
	// did not trigger it.
	EXPECT_EQ(Changes, 2);

	// Earlier replies are cleared so that the match below can only come from this query. A name
	// without a value prints the current one.
	Out.Lines.Reset();
	EXPECT_TRUE(Console.ProcessUserConsoleInput(TEXT("test.int"), Out, nullptr));
	EXPECT_TRUE(Out.Contains(TEXT("Test.Int = \"-3\"")));
}

TEST_F(ConsoleTests, ReadOnlyVariableRefusesTypedLinesButNotCode)
{
	IConsoleVariable* Var = Track(Console.RegisterConsoleVariable(TEXT("Test.ReadOnly"), 1, TEXT(""), ECVF_ReadOnly));
	// The line counts as handled even though the value is refused, and the reply gives the reason.
	EXPECT_TRUE(Console.ProcessUserConsoleInput(TEXT("Test.ReadOnly 5"), Out, nullptr));
	EXPECT_EQ(Var->GetInt(), 1);
	EXPECT_TRUE(Out.Contains(TEXT("read only")));
	Var->Set(5);
	EXPECT_EQ(Var->GetInt(), 5);
}

TEST_F(ConsoleTests, AutoObjectsRegisterForTheirLifetime)
{
	{
		TAutoConsoleVariable<int32> AutoInt(TEXT("Test.AutoInt"), 4, TEXT("auto"));
		TAutoConsoleVariable<FString> AutoString(TEXT("Test.AutoString"), FString(TEXT("s")), TEXT("auto"));
		int32 Calls = 0;
		// Calls is declared before the command and therefore destroyed after it, so the captured
		// reference is valid for as long as the command is registered.
		FAutoConsoleCommand AutoCommand(TEXT("Test.AutoCommand"), TEXT("auto"), FConsoleCommandDelegate::CreateLambda([&]() { ++Calls; }));
		EXPECT_EQ(AutoInt.GetValueOnGameThread(), 4);
		Console.ProcessUserConsoleInput(TEXT("Test.AutoInt 9"), Out, nullptr);
		EXPECT_EQ(AutoInt.GetValueOnGameThread(), 9);
		EXPECT_EQ(AutoString.GetValueOnGameThread(), TEXT("s"));
		Console.ProcessUserConsoleInput(TEXT("Test.AutoCommand"), Out, nullptr);
		EXPECT_EQ(Calls, 1);
	}
	EXPECT_EQ(Console.FindConsoleObject(TEXT("Test.AutoInt")), nullptr);
	EXPECT_EQ(Console.FindConsoleObject(TEXT("Test.AutoCommand")), nullptr);
	// Auto variables keep their state, so the value comes back on re-registration.
	TAutoConsoleVariable<int32> AutoInt(TEXT("Test.AutoInt"), 4, TEXT("auto"));
	// Reads 9, typed in the scope above, and not the default 4 passed to the constructor.
	EXPECT_EQ(AutoInt.GetValueOnGameThread(), 9);
}

TEST_F(ConsoleTests, BadNamesAreRefused)
{
	FScopedLogCapture Capture(true);
	EXPECT_EQ(Console.RegisterConsoleCommand(TEXT(""), TEXT(""), FConsoleCommandDelegate()), nullptr);
	EXPECT_EQ(Console.RegisterConsoleCommand(nullptr, TEXT(""), FConsoleCommandDelegate()), nullptr);
	// A typed line ends the name at the first blank, so a name containing one could never be
	// entered.
	EXPECT_EQ(Console.RegisterConsoleVariable(TEXT("has space"), 1, TEXT("")), nullptr);
	// One error for each refusal: empty name, null name, and a name with a blank. The lookups that
	// follow give null for such names.
	EXPECT_EQ(Capture.CountLines(ELogVerbosity::Error), 3);
	EXPECT_EQ(Console.FindConsoleObject(nullptr), nullptr);
	EXPECT_EQ(Console.FindConsoleObject(TEXT("")), nullptr);
}

TEST_F(ConsoleTests, HelpListsObjectsAndQuestionMarkShowsHelp)
{
	Track(Console.RegisterConsoleCommand(TEXT("Test.HelpMe"), TEXT("Does the thing"), FConsoleCommandDelegate::CreateLambda([]() {})));
	Track(Console.RegisterConsoleVariable(TEXT("Test.HelpVar"), 1, TEXT("A number")));
	EXPECT_TRUE(Console.ProcessUserConsoleInput(TEXT("help Test.Help"), Out, nullptr));
	EXPECT_TRUE(Out.Contains(TEXT("Test.HelpMe (command): Does the thing")));
	EXPECT_TRUE(Out.Contains(TEXT("Test.HelpVar (variable): A number")));
	// Plain "help" lists everything.
	Out.Lines.Reset();
	EXPECT_TRUE(Console.ProcessUserConsoleInput(TEXT("help"), Out, nullptr));
	EXPECT_TRUE(Out.Contains(TEXT("Test.HelpMe (command): Does the thing")));
	// The listing above already contains the help text, so it has to go before "?" is checked.
	Out.Lines.Reset();
	EXPECT_TRUE(Console.ProcessUserConsoleInput(TEXT("Test.HelpMe ?"), Out, nullptr));
	EXPECT_TRUE(Out.Contains(TEXT("Does the thing")));

	TArray<FString> Names;
	// The prefix is matched without regard to case, while the visitor receives the names as they
	// were registered.
	Console.ForEachConsoleObjectThatStartsWith(FConsoleObjectVisitor::CreateLambda([&](const TCHAR* Name, IConsoleObject*) { Names.Add(Name); }), TEXT("test.help"));
	ASSERT_EQ(Names.Num(), 2);
	EXPECT_EQ(Names[0], TEXT("Test.HelpMe"));
	EXPECT_EQ(Names[1], TEXT("Test.HelpVar"));
}

TEST_F(ConsoleTests, ArbitraryLinesNeverCrash)
{
	Track(Console.RegisterConsoleCommand(TEXT("Test.Fuzz"), TEXT(""), FConsoleCommandWithArgsDelegate::CreateLambda([](const TArray<FString>&) {})));
	Track(Console.RegisterConsoleVariable(TEXT("Test.FuzzVar"), 1.0f, TEXT("")));
	FScopedLogCapture Capture(true);
	// Blank lines, unbalanced quotes, bad numbers, control characters and a lone surrogate. In the
	// last entry the embedded zero ends the string, so the console sees just "Test.Fuzz".
	const TCHAR* Lines[] = {
		TEXT(""), TEXT("   "), TEXT("\t\n"), TEXT("\""), TEXT("Test.Fuzz \""), TEXT("Test.Fuzz \"\"\"\""), TEXT("Test.FuzzVar \""),
		TEXT("Test.FuzzVar \"\""), TEXT("Test.FuzzVar 1e99999"), TEXT("Test.FuzzVar -"), TEXT("?"), TEXT("??"), TEXT(";;;"),
		TEXT("\x01\x02\x7f"), TEXT("\xD800 lone surrogate"), TEXT("Test.Fuzz\x00hidden"),
	};
	// Results are ignored because some of these lines are valid and others are not. Returning at
	// all is the check.
	for (const TCHAR* Line : Lines) { Console.ProcessUserConsoleInput(Line, Out, nullptr); }
	EXPECT_FALSE(Console.ProcessUserConsoleInput(nullptr, Out, nullptr));

	// A pseudo-random mix of the characters that matter to the parser, and a very long line.
	uint32 Seed = 12345;
	const TCHAR Alphabet[] = {'T', 'e', 's', 't', '.', 'F', 'u', 'z', 'V', 'a', 'r', ' ', '\t', '"', '?', '1', '-', 0x01, 0xD800, 0x00e9};
	for (int32 Round = 0; Round < 300; ++Round)
	{
		FString Line = Round % 2 ? TEXT("Test.Fuzz ") : TEXT("Test.FuzzVar ");
		// Lengths cycle from 0 to 39. Even rounds target the variable and odd ones the command, so
		// round 0 sends the variable name and a blank with nothing after it.
		const int32 Len = int32(Round % 40);
		for (int32 Index = 0; Index < Len; ++Index)
		{
			Seed = Seed * 1103515245u + 12345u;
			// The fixed seed repeats the same lines on every run. The upper bits are used because
			// the low bits of such a generator repeat quickly, and the remainder keeps the index
			// within the 20 characters.
			Line.AppendChar(Alphabet[(Seed >> 16) % (sizeof(Alphabet) / sizeof(Alphabet[0]))]);
		}
		Console.ProcessUserConsoleInput(*Line, Out, nullptr);
	}
	FString Long;
	for (int32 Index = 0; Index < 100000; ++Index) { Long.AppendChar(TCHAR('x')); }
	Out.Lines.Reset();
	EXPECT_FALSE(Console.ProcessUserConsoleInput(*Long, Out, nullptr));
	ASSERT_EQ(Out.Lines.Num(), 1);
	// The reply must shorten the name, since echoing all 100000 characters would exceed the limit.
	EXPECT_LT(Out.Lines[0].Len(), 300);
	EXPECT_EQ(Out.Verbosities[0], ELogVerbosity::Warning);
}

TEST_F(ConsoleTests, CommandDroppingItselfKeepsRunningUntilItReturns)
{
	int32 Calls = 0;
	int32* Counter = &Calls;
	const FString SelfName = TEXT("Test.DropSelf");
	// Both captures are copies stored inside the delegate, so they live only as long as it does.
	// If unregistering destroyed it at once, the line after that call would read freed memory.
	// SelfName has 13 characters, so Calls ends at 13.
	Console.RegisterConsoleCommand(*SelfName, TEXT(""), FConsoleCommandDelegate::CreateLambda([Counter, SelfName]()
	{
		IConsoleManager::Get().UnregisterConsoleObject(*SelfName, false);
		// Its captures must still be alive here.
		*Counter += SelfName.Len();
	}), ECVF_Default);
	EXPECT_TRUE(Console.ProcessUserConsoleInput(TEXT("Test.DropSelf"), Out, nullptr));
	EXPECT_EQ(Calls, SelfName.Len());
	EXPECT_EQ(Console.FindConsoleObject(TEXT("Test.DropSelf")), nullptr);
	EXPECT_FALSE(Console.ProcessUserConsoleInput(TEXT("Test.DropSelf"), Out, nullptr));
}
