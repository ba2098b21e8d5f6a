/*
 * Drives the FModuleManager singleton with small modules that write their start, pre-unload and
 * stop events into one shared journal. Tests that care about order reset the journal, load or
 * unload by name, and compare the joined events with an expected text. Failure tests capture the
 * log and check both the message and that the journal stayed empty. The manager outlives each
 * test, so modules loaded by one test stay visible to the next until they are unloaded.
 */
#include <gtest/gtest.h>

#include "Containers/StringConv.h"
#include "Containers/String.h"
#include "Misc/App.h"
#include "Misc/OutputDeviceCapture.h"
#include "Modules/ModuleManager.h"

namespace
{
	// The list is a function-local static, built on first use and shared by all the modules and
	// tests here. Nothing clears it automatically, so a test that reads it calls Reset first.
	TArray<FString>& Journal()
	{
		static TArray<FString> Events;
		return Events;
	}

	// Puts a space before each event except the first, so two events become "start:C start:B" with
	// no blank at either end.
	FString JoinJournal()
	{
		FString Result;
		for (const FString& Event : Journal())
		{
			Result += Result.IsEmpty() ? TEXT("") : TEXT(" ");
			Result += Event;
		}
		return Result;
	}

	// Id only makes each instantiation a separate class, so that each can have its own Name. Name
	// has no general body; using a new Id means adding a specialisation for it as well.
	template <int32 Id>
	class TJournalModule : public IModuleInterface
	{
	public:
		static const TCHAR* Name();
		virtual void StartupModule() override { Journal().Add(FString(TEXT("start:")) + Name()); }
		virtual void PreUnloadCallback() override { Journal().Add(FString(TEXT("pre:")) + Name()); }
		virtual void ShutdownModule() override { Journal().Add(FString(TEXT("stop:")) + Name()); }
	};

	using FModuleA = TJournalModule<0>;
	using FModuleB = TJournalModule<1>;
	using FModuleC = TJournalModule<2>;
	template <> const TCHAR* FModuleA::Name() { return TEXT("A"); }
	template <> const TCHAR* FModuleB::Name() { return TEXT("B"); }
	template <> const TCHAR* FModuleC::Name() { return TEXT("C"); }

	// Loads another module from its own start-up, as engine modules often do.
	class FModuleNested : public IModuleInterface
	{
	public:
		virtual void StartupModule() override
		{
			// Loads the other module before writing its own entry, so Inner is journalled ahead of
			// Nested. The registration of this module does not name Inner as a dependency; the
			// manager learns of it while a load is already in progress.
			FModuleManager::LoadModuleChecked<IModuleInterface>(TEXT("ModuleTestsInner"));
			Journal().Add(TEXT("start:Nested"));
		}
		virtual void ShutdownModule() override { Journal().Add(TEXT("stop:Nested")); }
	};

	class FModuleInner : public IModuleInterface
	{
	public:
		virtual void StartupModule() override { Journal().Add(TEXT("start:Inner")); }
		virtual void ShutdownModule() override { Journal().Add(TEXT("stop:Inner")); }
	};

	// Answer is not part of IModuleInterface, so a test can reach it only through the typed
	// accessors.
	class FModuleTyped : public IModuleInterface
	{
	public:
		virtual void StartupModule() override { ++Startups; }
		// Counts per instance, not per class. A value of 1 after a reload therefore proves a new
		// object, where a restarted old one would show 2.
		int32 Startups = 0;
		int32 Answer() const { return 42; }
	};

	// Opts out of UnloadModulesAtShutdown. An explicit UnloadModule still removes it, and the
	// tests use that to clean up.
	class FModuleSticky : public FDefaultModuleImpl
	{
	public:
		virtual bool SupportsAutomaticShutdown() override { return false; }
	};

	// Registered under the names whose dependencies cannot be met. Its start-up leaves a journal
	// entry, so an empty journal proves that none of them ran.
	class FModuleNeverStarts : public IModuleInterface
	{
	public:
		virtual void StartupModule() override { Journal().Add(TEXT("start:NeverStarts")); }
	};
}

// B and C are both listed although B already needs C, so C is reached by two paths and must still
// start once. Further down, CycleX, CycleY and CycleZ depend on each other in a ring, and
// MissingDependency names a module that is not registered.
IMPLEMENT_MODULE_WITH_DEPENDENCIES(FModuleA, ModuleTestsA, TEXT("ModuleTestsB"), TEXT("ModuleTestsC"), TEXT("ModuleTestsNested"))
IMPLEMENT_MODULE_WITH_DEPENDENCIES(FModuleB, ModuleTestsB, TEXT("ModuleTestsC"))
IMPLEMENT_MODULE(FModuleC, ModuleTestsC)
IMPLEMENT_MODULE(FModuleNested, ModuleTestsNested)
IMPLEMENT_MODULE(FModuleInner, ModuleTestsInner)
IMPLEMENT_MODULE(FModuleTyped, ModuleTestsTyped)
IMPLEMENT_MODULE(FModuleSticky, ModuleTestsSticky)
IMPLEMENT_MODULE_WITH_DEPENDENCIES(FModuleNeverStarts, ModuleTestsCycleX, TEXT("ModuleTestsCycleY"))
IMPLEMENT_MODULE_WITH_DEPENDENCIES(FModuleNeverStarts, ModuleTestsCycleY, TEXT("ModuleTestsCycleZ"))
IMPLEMENT_MODULE_WITH_DEPENDENCIES(FModuleNeverStarts, ModuleTestsCycleZ, TEXT("ModuleTestsCycleX"))
IMPLEMENT_MODULE_WITH_DEPENDENCIES(FModuleNeverStarts, ModuleTestsMissingDependency, TEXT("ModuleTestsNowhere"))
IMPLEMENT_PRIMARY_GAME_MODULE(FDefaultGameModuleImpl, ModuleTestsGame, "Quorin")

TEST(ModuleTests, StartsDependenciesFirstAndShutsDownInReverse)
{
	Journal().Reset();
	FModuleManager& Manager = FModuleManager::Get();
	ASSERT_NE(Manager.LoadModule(TEXT("ModuleTestsA")), nullptr);
	// A waits for B, and B waits for C, which gives C then B. C is already running when A asks for
	// it, so Nested comes next; it loads Inner from its own start-up, and A starts last.
	EXPECT_TRUE(JoinJournal().Equals(TEXT("start:C start:B start:Inner start:Nested start:A"), ESearchCase::CaseSensitive)) << TCHAR_TO_UTF8(*JoinJournal());
	for (const TCHAR* Name : {TEXT("ModuleTestsA"), TEXT("ModuleTestsB"), TEXT("ModuleTestsC"), TEXT("ModuleTestsNested"), TEXT("ModuleTestsInner")})
	{
		EXPECT_TRUE(Manager.IsModuleLoaded(Name));
	}

	// Loading again, directly or as a dependency, starts nothing new.
	Journal().Reset();
	EXPECT_EQ(Manager.LoadModule(TEXT("ModuleTestsB")), Manager.GetModule(TEXT("ModuleTestsB")));
	// A second load must return the same instance and run no StartupModule, neither for B nor for
	// its dependency C.
	EXPECT_EQ(Journal().Num(), 0);

	TArray<FName> Loaded;
	Manager.GetLoadedModuleNames(Loaded);
	const int32 IndexOfC = Loaded.Find(FName(TEXT("ModuleTestsC")));
	const int32 IndexOfA = Loaded.Find(FName(TEXT("ModuleTestsA")));
	// Checked first because INDEX_NONE is -1 and would pass the less-than test below, hiding a
	// missing module.
	ASSERT_NE(IndexOfC, INDEX_NONE);
	EXPECT_LT(IndexOfC, IndexOfA);

	Manager.UnloadModulesAtShutdown();
	// The pre-unload callbacks of the whole set run before the first module stops, so a module can
	// still reach the others in its callback. Stops are the exact reverse of the starts: C B Inner
	// Nested A becomes A Nested Inner B C. Nested and Inner have no "pre" entry because they do
	// not override PreUnloadCallback.
	EXPECT_TRUE(JoinJournal().Equals(TEXT("pre:A pre:B pre:C stop:A stop:Nested stop:Inner stop:B stop:C"), ESearchCase::CaseSensitive))
		<< TCHAR_TO_UTF8(*JoinJournal());
	EXPECT_FALSE(Manager.IsModuleLoaded(TEXT("ModuleTestsA")));
	EXPECT_FALSE(Manager.IsModuleLoaded(TEXT("ModuleTestsC")));
}

TEST(ModuleTests, UnknownModuleFailsWithALogLine)
{
	FScopedLogCapture Capture(true);
	// Starts as Success, so the check below passes only if the failed load really wrote a reason.
	EModuleLoadResult Result = EModuleLoadResult::Success;
	EXPECT_EQ(FModuleManager::Get().LoadModuleWithFailureReason(TEXT("ModuleTestsNoSuchModule"), Result), nullptr);
	EXPECT_EQ(Result, EModuleLoadResult::FileNotFound);
	EXPECT_FALSE(FModuleManager::Get().ModuleExists(TEXT("ModuleTestsNoSuchModule")));
	EXPECT_FALSE(FModuleManager::Get().IsModuleLoaded(TEXT("ModuleTestsNoSuchModule")));
	EXPECT_EQ(FModuleManager::GetModulePtr<IModuleInterface>(TEXT("ModuleTestsNoSuchModule")), nullptr);
	// One line in total: the failed load logs, while the three queries on the unknown name stay
	// silent. The check is fatal because the next line reads element 0.
	ASSERT_EQ(Capture.Num(), 1);
	EXPECT_EQ(Capture.GetLines()[0].Verbosity, ELogVerbosity::Warning);
	EXPECT_TRUE(Capture.Contains(TEXT("ModuleTestsNoSuchModule")));
}

TEST(ModuleTests, MissingDependencyStartsNothing)
{
	Journal().Reset();
	FScopedLogCapture Capture(true);
	EModuleLoadResult Result = EModuleLoadResult::Success;
	EXPECT_EQ(FModuleManager::Get().LoadModuleWithFailureReason(TEXT("ModuleTestsMissingDependency"), Result), nullptr);
	// The module itself is registered, so the reason is a failed initialisation and not
	// FileNotFound, which an unregistered name gives.
	EXPECT_EQ(Result, EModuleLoadResult::FailedToInitialize);
	EXPECT_FALSE(FModuleManager::Get().IsModuleLoaded(TEXT("ModuleTestsMissingDependency")));
	EXPECT_EQ(Journal().Num(), 0);
	EXPECT_TRUE(Capture.Contains(ELogVerbosity::Error, TEXT("dependency 'ModuleTestsNowhere'")));
}

TEST(ModuleTests, DependencyCycleIsDetectedAndLogged)
{
	Journal().Reset();
	FScopedLogCapture Capture(true);
	EXPECT_EQ(FModuleManager::Get().LoadModule(TEXT("ModuleTestsCycleY")), nullptr);
	// The logged path starts at the module that was asked for and ends when that name comes round
	// again, so entering at CycleY prints Y, Z, X, Y.
	EXPECT_TRUE(Capture.Contains(ELogVerbosity::Error, TEXT("cycle: ModuleTestsCycleY -> ModuleTestsCycleZ -> ModuleTestsCycleX -> ModuleTestsCycleY")));
	for (const TCHAR* Name : {TEXT("ModuleTestsCycleX"), TEXT("ModuleTestsCycleY"), TEXT("ModuleTestsCycleZ")})
	{
		EXPECT_FALSE(FModuleManager::Get().IsModuleLoaded(Name));
	}
	EXPECT_EQ(Journal().Num(), 0);

	// Entering the cycle anywhere fails the same way: the cycle line, then one line per module on it.
	Capture.Clear();
	EXPECT_EQ(FModuleManager::Get().LoadModule(TEXT("ModuleTestsCycleX")), nullptr);
	EXPECT_EQ(Capture.CountLines(ELogVerbosity::Error), 4);
}

TEST(ModuleTests, TypedAccessorsAndSingleUnload)
{
	FModuleTyped& Typed = FModuleManager::LoadModuleChecked<FModuleTyped>(TEXT("ModuleTestsTyped"));
	EXPECT_EQ(Typed.Answer(), 42);
	// A repeated load has to return the same object without starting it again, which the Startups
	// check below confirms.
	EXPECT_EQ(&FModuleManager::LoadModuleChecked<FModuleTyped>(TEXT("ModuleTestsTyped")), &Typed);
	EXPECT_EQ(Typed.Startups, 1);
	EXPECT_EQ(FModuleManager::GetModulePtr<FModuleTyped>(TEXT("ModuleTestsTyped")), &Typed);
	// Module lookup ignores case, so the lower-case spelling finds the same instance.
	EXPECT_EQ(&FModuleManager::GetModuleChecked<FModuleTyped>(TEXT("moduleteststyped")), &Typed);
	EXPECT_TRUE(FModuleManager::Get().ModuleExists(TEXT("ModuleTestsTyped")));

	EXPECT_TRUE(FModuleManager::Get().UnloadModule(TEXT("ModuleTestsTyped")));
	EXPECT_FALSE(FModuleManager::Get().IsModuleLoaded(TEXT("ModuleTestsTyped")));
	// Unloading a module that is no longer loaded returns false and does not count as success.
	EXPECT_FALSE(FModuleManager::Get().UnloadModule(TEXT("ModuleTestsTyped")));
	// Loading again makes a fresh instance.
	EXPECT_EQ(FModuleManager::LoadModuleChecked<FModuleTyped>(TEXT("ModuleTestsTyped")).Startups, 1);
	EXPECT_TRUE(FModuleManager::Get().UnloadModule(TEXT("ModuleTestsTyped")));
}

TEST(ModuleTests, ModulesWithoutAutomaticShutdownStayLoaded)
{
	ASSERT_NE(FModuleManager::Get().LoadModule(TEXT("ModuleTestsSticky")), nullptr);
	FModuleManager::Get().UnloadModulesAtShutdown();
	EXPECT_TRUE(FModuleManager::Get().IsModuleLoaded(TEXT("ModuleTestsSticky")));
	// Needed as clean-up as well as a check: the automatic pass above skips this module, which
	// would otherwise stay in the shared manager.
	EXPECT_TRUE(FModuleManager::Get().UnloadModule(TEXT("ModuleTestsSticky")));
}

TEST(ModuleTests, LinkModuleRegistersAModuleFromTheCoreLibrary)
{
	LINK_MODULE(Core);
	EXPECT_TRUE(FModuleManager::Get().ModuleExists(TEXT("Core")));
	IModuleInterface* Core = FModuleManager::Get().LoadModule(TEXT("Core"));
	ASSERT_NE(Core, nullptr);
	EXPECT_FALSE(Core->IsGameModule());
	EXPECT_TRUE(FModuleManager::Get().UnloadModule(TEXT("Core")));
}

TEST(ModuleTests, PrimaryGameModuleNamesTheProjectUnlessNamedBefore)
{
	// Remembers the name for the last line of the test. If none was set, an empty string is kept,
	// and setting that puts the app back to having no name.
	const FString Saved = FApp::HasProjectName() ? FString(FApp::GetProjectName()) : FString();

	FApp::SetProjectName(TEXT("Named"));
	LINK_MODULE(ModuleTestsGame);
	// A name that is already set wins; linking the game module must not replace it with "Quorin".
	EXPECT_TRUE(FString(FApp::GetProjectName()).Equals(TEXT("Named"), ESearchCase::CaseSensitive));

	// Setting an empty string counts as having no project name, which lets the second link below
	// supply one.
	FApp::SetProjectName(TEXT(""));
	EXPECT_FALSE(FApp::HasProjectName());
	LINK_MODULE(ModuleTestsGame);
	EXPECT_TRUE(FApp::HasProjectName());
	EXPECT_TRUE(FString(FApp::GetProjectName()).Equals(TEXT("Quorin"), ESearchCase::CaseSensitive));
	IModuleInterface* Game = FModuleManager::Get().LoadModule(TEXT("ModuleTestsGame"));
	ASSERT_NE(Game, nullptr);
	EXPECT_TRUE(Game->IsGameModule());
	FModuleManager::Get().UnloadModule(TEXT("ModuleTestsGame"));

	FApp::SetProjectName(*Saved);
}

TEST(ModuleTests, AppDefaultsAndFrameClock)
{
	EXPECT_TRUE(FString(FApp::GetBuildTargetName()).Equals(TEXT("Quorin"), ESearchCase::CaseSensitive));
	EXPECT_TRUE(FApp::IsGame());

	// Delta and current time are global to the app, so both are saved here and put back once the
	// made-up clock has been checked.
	const double SavedDelta = FApp::GetDeltaTime();
	const double SavedTime = FApp::GetCurrentTime();
	FApp::SetCurrentTime(10.0);
	// Has to run between the two SetCurrentTime calls. It stores 10.0 as the last time, so 10.25
	// gives a delta of 0.25; run after the second call, it would give 0.
	FApp::UpdateLastTime();
	FApp::SetCurrentTime(10.25);
	FApp::SetDeltaTime(FApp::GetCurrentTime() - FApp::GetLastTime());
	EXPECT_DOUBLE_EQ(FApp::GetDeltaTime(), 0.25);
	FApp::SetDeltaTime(SavedDelta);
	FApp::SetCurrentTime(SavedTime);

	// Sets both values in turn, so the result does not depend on the state the process started
	// with.
	FApp::SetUnattended(false);
	EXPECT_FALSE(FApp::IsUnattended());
	FApp::SetUnattended(true);
	EXPECT_TRUE(FApp::IsUnattended());
}

TEST(ModuleTests, LoadAllRegisteredModulesSkipsWhatCannotLoad)
{
	FScopedLogCapture Capture(true);
	FModuleManager& Manager = FModuleManager::Get();
	// One broken module must not stop the pass: the cycle and the missing dependency fail and are
	// logged, while the others still load.
	Manager.LoadAllRegisteredModules();
	for (const TCHAR* Name : {TEXT("ModuleTestsA"), TEXT("ModuleTestsC"), TEXT("ModuleTestsTyped"), TEXT("ModuleTestsGame")})
	{
		EXPECT_TRUE(Manager.IsModuleLoaded(Name));
	}
	EXPECT_FALSE(Manager.IsModuleLoaded(TEXT("ModuleTestsCycleX")));
	EXPECT_FALSE(Manager.IsModuleLoaded(TEXT("ModuleTestsMissingDependency")));
	EXPECT_TRUE(Capture.Contains(ELogVerbosity::Error, TEXT("cycle")));

	Manager.UnloadModulesAtShutdown();
	// The sticky module survives the line above and needs its own unload before the count can
	// reach zero. The count covers the whole manager, so a module left behind by another test
	// would show up here too.
	Manager.UnloadModule(TEXT("ModuleTestsSticky"));
	EXPECT_EQ(Manager.GetModuleCount(), 0);
}
