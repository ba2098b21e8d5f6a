/*
 * Checks the path of a log line from the UE_LOG macros through category filtering and GLog to the
 * output devices. Most tests place an FScopedLogCapture on the stack, log a few lines, and inspect
 * what the capture received; it also keeps those lines off standard error. Where the real standard
 * error output matters, FStdErrRedirect swaps file descriptor 2 for a temporary file. Category
 * verbosity, the device list, descriptor 2 and the exit flag are shared by the whole process, so
 * tests that change them restore them, mostly through destructors. Fatal paths run as death tests
 * in a child process.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>

#include "Containers/String.h"
#include "CoreGlobals.h"
#include "Logging/LogMacros.h"
#include "Misc/AssertionMacros.h"
#include "Misc/OutputDeviceCapture.h"
#include "Misc/OutputDeviceRedirector.h"

// The second argument is the verbosity a category starts with, and the third is the most detailed
// level that is compiled in at all. The last category below starts at Log but is compiled only up
// to Display, so the compile-time limit wins.
DECLARE_LOG_CATEGORY_EXTERN(LogLogTestsExtern, Log, All);
DEFINE_LOG_CATEGORY(LogLogTestsExtern);
DEFINE_LOG_CATEGORY_STATIC(LogLogTestsWarning, Warning, All);
DEFINE_LOG_CATEGORY_STATIC(LogLogTestsCompiledToDisplay, Log, Display);

namespace
{
	struct FLogTestsOwner
	{
		DECLARE_LOG_CATEGORY_CLASS(LogLogTestsClass, Verbose, All);
		static void Say() { UE_LOG(LogLogTestsClass, Verbose, TEXT("from class")); }
	};
	// The macro inside the class only declares the category, so it needs this definition outside,
	// as a static member does.
	DEFINE_LOG_CATEGORY_CLASS(FLogTestsOwner, LogLogTestsClass);

	// Restores a category's verbosity so tests do not leak settings into each other.
	struct FVerbosityGuard
	{
		FLogCategoryBase& Category;
		ELogVerbosity::Type Saved;
		// Reads the verbosity at construction, so the guard must be created before the test
		// changes it.
		explicit FVerbosityGuard(FLogCategoryBase& InCategory) : Category(InCategory), Saved(InCategory.GetVerbosity()) {}
		~FVerbosityGuard() { Category.SetVerbosity(Saved); }
	};

	// Sends file descriptor 2 to a temporary file while alive, to read what the standard error sink wrote.
	class FStdErrRedirect
	{
	public:
		FStdErrRedirect()
		{
			// Text already waiting in the buffer belongs to the old target and must go out before
			// the descriptor changes.
			std::fflush(stderr);
			File = std::tmpfile();
			// Keeps the original target open under another number, so that Restore can put it
			// back.
			SavedFd = dup(2);
			dup2(fileno(File), 2);
		}
		// Descriptor 2 is put back before the temporary file is closed.
		~FStdErrRedirect() { Restore(); std::fclose(File); }
		// Ends the redirection and returns everything written since construction. Later output
		// goes to the real standard error again, so it can collect text only once per object.
		std::string Take()
		{
			Restore();
			std::string Text;
			// Writing through descriptor 2 moved the file position that File shares with it, so
			// reading has to go back to the start.
			std::rewind(File);
			char Buffer[512];
			for (size_t Read; (Read = std::fread(Buffer, 1, sizeof(Buffer), File)) > 0;)
			{
				Text.append(Buffer, Read);
			}
			return Text;
		}

	private:
		// Called from both Take and the destructor. SavedFd becomes -1 after the first call, which
		// makes the second do nothing. The flush comes first so that buffered text still lands in
		// the temporary file.
		void Restore()
		{
			if (SavedFd >= 0)
			{
				std::fflush(stderr);
				dup2(SavedFd, 2);
				close(SavedFd);
				SavedFd = -1;
			}
		}
		FILE* File = nullptr;
		int SavedFd = -1;
	};

	// Removes itself from GLog on its first line.
	struct FSelfRemovingDevice : FOutputDevice
	{
		int32 Lines = 0;
		virtual void Serialize(const TCHAR*, ELogVerbosity::Type, const FName&) override
		{
			++Lines;
			// Changes the device list while GLog is in the middle of handing a line to the
			// devices, which is the case the redirector test needs.
			GLog->RemoveOutputDevice(this);
		}
	};
}

TEST(LogTests, CapturesCategoryVerbosityAndFormattedMessage)
{
	FScopedLogCapture Capture(true);
	UE_LOG(LogTemp, Warning, TEXT("Config '%s' has %d keys"), TEXT("Game.ini"), 3);
	UE_LOG(LogLogTestsExtern, Error, TEXT("plain"));
	// A narrow string passed to %s in a wide format must be converted and not read as wide
	// characters.
	UE_LOG(LogTemp, Display, TEXT("%s"), "narrow");

	ASSERT_EQ(Capture.Num(), 3);
	const TArray<FCapturedLogLine>& Lines = Capture.GetLines();
	EXPECT_TRUE(Lines[0].Category == TEXT("LogTemp"));
	EXPECT_EQ(Lines[0].Verbosity, ELogVerbosity::Warning);
	EXPECT_TRUE(Lines[0].Message.Equals(TEXT("Config 'Game.ini' has 3 keys"), ESearchCase::CaseSensitive));
	EXPECT_TRUE(Lines[1].Category == TEXT("LogLogTestsExtern"));
	EXPECT_EQ(Lines[1].Verbosity, ELogVerbosity::Error);
	EXPECT_EQ(Capture.CountLines(ELogVerbosity::Display, TEXT("LogTemp")), 1);
	EXPECT_TRUE(Capture.Contains(ELogVerbosity::Display, TEXT("narrow")));
	EXPECT_FALSE(Capture.Contains(ELogVerbosity::Error, TEXT("narrow")));
	// Each line ends with a newline, including the last.
	EXPECT_TRUE(Capture.ToString().Equals(
		TEXT("LogTemp: Warning: Config 'Game.ini' has 3 keys\nLogLogTestsExtern: Error: plain\nLogTemp: Display: narrow\n"),
		ESearchCase::CaseSensitive));
}

TEST(LogTests, LinesBelowTheCategoryVerbosityAreSuppressed)
{
	FVerbosityGuard Guard(LogLogTestsWarning);
	FScopedLogCapture Capture(true);

	UE_LOG(LogLogTestsWarning, Log, TEXT("hidden log"));
	UE_LOG(LogLogTestsWarning, Display, TEXT("hidden display"));
	UE_LOG(LogLogTestsWarning, Warning, TEXT("shown warning"));
	UE_LOG(LogLogTestsWarning, Error, TEXT("shown error"));
	EXPECT_FALSE(UE_LOG_ACTIVE(LogLogTestsWarning, Log));
	EXPECT_TRUE(UE_LOG_ACTIVE(LogLogTestsWarning, Warning));

	// Raising the verbosity at run time takes effect at once: Verbose now passes, while
	// VeryVerbose is still one level too detailed.
	LogLogTestsWarning.SetVerbosity(ELogVerbosity::Verbose);
	UE_LOG(LogLogTestsWarning, Verbose, TEXT("shown verbose"));
	UE_LOG(LogLogTestsWarning, VeryVerbose, TEXT("hidden very verbose"));

	// NoLogging silences even errors.
	LogLogTestsWarning.SetVerbosity(ELogVerbosity::NoLogging);
	UE_LOG(LogLogTestsWarning, Error, TEXT("hidden when off"));

	ASSERT_EQ(Capture.Num(), 3);
	EXPECT_TRUE(Capture.Contains(TEXT("shown warning")));
	EXPECT_TRUE(Capture.Contains(TEXT("shown error")));
	EXPECT_TRUE(Capture.Contains(TEXT("shown verbose")));
	// Every message that must be dropped contains this word, so one search covers them all.
	EXPECT_FALSE(Capture.Contains(TEXT("hidden")));

	// Goes back to the verbosity given in the definition, not to the value before the last change.
	LogLogTestsWarning.ResetFromDefault();
	EXPECT_EQ(LogLogTestsWarning.GetVerbosity(), ELogVerbosity::Warning);
}

TEST(LogTests, VerbosityNeverExceedsTheCompileTimeVerbosity)
{
	FVerbosityGuard Guard(LogLogTestsCompiledToDisplay);
	// The request is cut down to Display, the compile-time limit of this category.
	LogLogTestsCompiledToDisplay.SetVerbosity(ELogVerbosity::VeryVerbose);
	EXPECT_EQ(LogLogTestsCompiledToDisplay.GetVerbosity(), ELogVerbosity::Display);

	FScopedLogCapture Capture(true);
	int32 Evaluated = 0;
	// The increment shows whether the arguments of a line that is not compiled in are evaluated;
	// the count must stay 0.
	UE_LOG(LogLogTestsCompiledToDisplay, Log, TEXT("not compiled in %d"), ++Evaluated);
	UE_LOG(LogLogTestsCompiledToDisplay, Display, TEXT("compiled in"));
	EXPECT_EQ(Evaluated, 0);
	ASSERT_EQ(Capture.Num(), 1);
	EXPECT_TRUE(Capture.Contains(TEXT("compiled in")));
}

TEST(LogTests, ConditionalLogEvaluatesOnlyWhatIsPrinted)
{
	FScopedLogCapture Capture(true);
	int32 Conditions = 0;
	int32 Arguments = 0;
	UE_CLOG(++Conditions > 0, LogTemp, Log, TEXT("taken %d"), ++Arguments);
	UE_CLOG(++Conditions < 0, LogTemp, Log, TEXT("not taken %d"), ++Arguments);
	// VeryVerbose is suppressed for LogTemp, so the condition itself is not evaluated and
	// Conditions stays at 2. Arguments reaches only 1 because the second line's condition is
	// false.
	UE_CLOG(++Conditions > 0, LogTemp, VeryVerbose, TEXT("suppressed"));
	EXPECT_EQ(Conditions, 2);
	EXPECT_EQ(Arguments, 1);
	ASSERT_EQ(Capture.Num(), 1);
	EXPECT_TRUE(Capture.Contains(TEXT("taken 1")));
}

TEST(LogTests, ClassCategoriesAndDirectDeviceLogging)
{
	FScopedLogCapture Capture(true);
	FLogTestsOwner::Say();
	// Logf names no category, so the captured line has the None category.
	GLog->Logf(TEXT("%d apples"), 4);
	GLog->CategorizedLogf(LogTemp.GetCategoryName(), ELogVerbosity::Warning, TEXT("%.2f"), 0.5);

	ASSERT_EQ(Capture.Num(), 3);
	EXPECT_TRUE(Capture.GetLines()[0].Category == TEXT("LogLogTestsClass"));
	EXPECT_EQ(Capture.GetLines()[0].Verbosity, ELogVerbosity::Verbose);
	EXPECT_TRUE(Capture.GetLines()[1].Category.IsNone());
	EXPECT_TRUE(Capture.GetLines()[1].Message.Equals(TEXT("4 apples"), ESearchCase::CaseSensitive));
	EXPECT_TRUE(Capture.GetLines()[2].Message.Equals(TEXT("0.50"), ESearchCase::CaseSensitive));
}

TEST(LogTests, FormatsLinesInTheEngineStyle)
{
	struct FCase
	{
		ELogVerbosity::Type Verbosity;
		const TCHAR* Category;
		const TCHAR* Expected;
	};
	// Log is the ordinary level and prints no verbosity name. Without a category, the category
	// name and its colon are left out as well.
	const FCase Cases[] = {
		{ELogVerbosity::Warning, TEXT("LogTemp"), TEXT("LogTemp: Warning: text")},
		{ELogVerbosity::Error, TEXT("LogInit"), TEXT("LogInit: Error: text")},
		{ELogVerbosity::Display, TEXT("LogTemp"), TEXT("LogTemp: Display: text")},
		{ELogVerbosity::Log, TEXT("LogTemp"), TEXT("LogTemp: text")},
		{ELogVerbosity::Verbose, TEXT("LogTemp"), TEXT("LogTemp: Verbose: text")},
		{ELogVerbosity::Log, nullptr, TEXT("text")},
		{ELogVerbosity::Warning, nullptr, TEXT("Warning: text")},
	};
	for (const FCase& Case : Cases)
	{
		const FString Line = FOutputDeviceHelper::FormatLogLine(Case.Verbosity, Case.Category ? FName(Case.Category) : FName(), TEXT("text"));
		EXPECT_TRUE(Line.Equals(Case.Expected, ESearchCase::CaseSensitive)) << Case.Verbosity;
	}
}

TEST(LogTests, StandardErrorGetsUtf8Lines)
{
	// The test reads what this device writes, so it would prove nothing if the device were not
	// attached.
	ASSERT_TRUE(GLog->IsRedirectingTo(GLog->GetStandardErrorDevice()));
	FStdErrRedirect Redirect;
	UE_LOG(LogTemp, Warning, TEXT("caf\u00e9 \U0001F600"));
	UE_LOG(LogTemp, Log, TEXT("plain"));
	// A lone surrogate has no UTF-8 form and must come out as U+FFFD, the bytes EF BF BD. The
	// expected literal is split before b because b would otherwise be read as part of the hex
	// escape.
	const TCHAR Unpaired[] = {TCHAR('a'), TCHAR(0xD800), TCHAR('b'), 0};
	UE_LOG(LogTemp, Error, TEXT("%s"), Unpaired);
	GLog->Flush();
	EXPECT_EQ(Redirect.Take(), "LogTemp: Warning: caf\xC3\xA9 \xF0\x9F\x98\x80\nLogTemp: plain\nLogTemp: Error: a\xEF\xBF\xBD" "b\n");
}

TEST(LogTests, SilencedCaptureKeepsLinesOffStandardErrorAndRestoresIt)
{
	FOutputDevice* StdErr = GLog->GetStandardErrorDevice();
	{
		FScopedLogCapture Outer(true);
		EXPECT_FALSE(GLog->IsRedirectingTo(StdErr));
		{
			FScopedLogCapture Inner(true);
			FStdErrRedirect Redirect;
			UE_LOG(LogTemp, Error, TEXT("quiet"));
			GLog->Flush();
			EXPECT_EQ(Redirect.Take(), "");
			EXPECT_EQ(Inner.Num(), 1);
		}
		// The inner capture has ended, but the outer one still silences standard error, so ending
		// the inner one must not attach the device again.
		EXPECT_FALSE(GLog->IsRedirectingTo(StdErr));
		// Captures do not hide lines from each other: the outer one received "quiet" too.
		EXPECT_EQ(Outer.Num(), 1);
	}
	EXPECT_TRUE(GLog->IsRedirectingTo(StdErr));
}

TEST(LogTests, RedirectorAddsOnceAndSurvivesRemovalWhileLogging)
{
	FScopedLogCapture Capture(true);
	// The capture is already registered by its own construction. Adding it again must have no
	// effect, or each line would be counted twice.
	GLog->AddOutputDevice(&Capture);
	FSelfRemovingDevice SelfRemoving;
	GLog->AddOutputDevice(&SelfRemoving);
	// Registered after the self-removing device, so it would be the one skipped if a removal
	// shifted the list during a loop over it.
	FScopedLogCapture After(false);
	After.Clear();

	UE_LOG(LogTemp, Log, TEXT("one"));
	UE_LOG(LogTemp, Log, TEXT("two"));

	EXPECT_EQ(Capture.Num(), 2);
	EXPECT_EQ(SelfRemoving.Lines, 1);
	EXPECT_FALSE(GLog->IsRedirectingTo(&SelfRemoving));
	// The device added after the self-removing one still got the first line.
	EXPECT_EQ(After.Num(), 2);
}

TEST(LogTests, EnsureLogsOncePerCallSiteAndEnsureAlwaysEveryTime)
{
	FScopedLogCapture Capture(true);
	int32 Failures = 0;
	for (int32 Index = 0; Index < 3; ++Index)
	{
		// ensure returns false on every pass but logs only on the first failure at this place in
		// the code, while ensureAlwaysMsgf logs each time. Three passes give 3 + 3 = 6 failures
		// but only 1 + 3 = 4 logged lines.
		if (!ensure(Index < 0))
		{
			++Failures;
		}
		if (!ensureAlwaysMsgf(Index < 0, TEXT("index %d"), Index))
		{
			++Failures;
		}
	}
	EXPECT_EQ(Failures, 6);
	EXPECT_EQ(Capture.CountLines(ELogVerbosity::Error, TEXT("LogOutputDevice")), 4);
	EXPECT_TRUE(Capture.Contains(TEXT("Ensure condition failed: Index < 0")));
	EXPECT_TRUE(Capture.Contains(TEXT("index 2")));
	EXPECT_TRUE(ensure(true));
}

TEST(LogTests, VerbosityNamesRoundTrip)
{
	for (int32 Index = ELogVerbosity::NoLogging; Index < ELogVerbosity::NumVerbosity; ++Index)
	{
		const ELogVerbosity::Type Verbosity = ELogVerbosity::Type(Index);
		EXPECT_EQ(ParseLogVerbosityFromString(FString(ToString(Verbosity))), Verbosity);
	}
	EXPECT_EQ(ParseLogVerbosityFromString(FString(TEXT("warning"))), ELogVerbosity::Warning);
	EXPECT_EQ(ParseLogVerbosityFromString(FString(TEXT("all"))), ELogVerbosity::All);
	// Unknown text gives NoLogging, so a caller cannot tell it apart from a request to turn
	// logging off.
	EXPECT_EQ(ParseLogVerbosityFromString(FString(TEXT("loud"))), ELogVerbosity::NoLogging);
	// BreakOnLog is an extra flag bit on top of the level and must be removed before the name is
	// looked up.
	EXPECT_TRUE(FString(ToString(ELogVerbosity::Type(ELogVerbosity::Warning | ELogVerbosity::BreakOnLog))).Equals(TEXT("Warning")));
}

TEST(LogTests, EngineExitRequestIsLogged)
{
	// The exit flag is global, so it is put back at the end; otherwise the rest of the process
	// would go on seeing an exit request.
	const bool bWasRequested = GIsRequestingExit;
	FScopedLogCapture Capture(true);
	RequestEngineExit(TEXT("test"));
	EXPECT_TRUE(IsEngineExitRequested());
	EXPECT_TRUE(Capture.Contains(TEXT("Engine exit requested (reason: test)")));
	GIsRequestingExit = bWasRequested;
}

TEST(LogTestsDeathTest, FatalLogsAndStops)
{
	// EXPECT_DEATH runs the statement in a child process, so the test program itself goes on. The
	// second argument is a regular expression searched for in the child's standard error, which is
	// why the plus sign in the next check is escaped.
	EXPECT_DEATH(UE_LOG(LogTemp, Fatal, TEXT("broken invariant %d"), 7), "LogTemp: Fatal: broken invariant 7");
	EXPECT_DEATH(check(1 + 1 == 3), "Assertion failed: 1 \\+ 1 == 3");
	EXPECT_DEATH(checkf(false, TEXT("because %s"), TEXT("reasons")), "Assertion failed: false .*because reasons");
	// Still reported while a capture keeps ordinary lines off standard error.
	EXPECT_DEATH(
		{
			FScopedLogCapture Capture(true);
			UE_LOG(LogTemp, Fatal, TEXT("silenced %d"), 8);
		},
		"LogTemp: Fatal: silenced 8");
}
