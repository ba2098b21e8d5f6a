/*
 * Drives the dialogue logger singleton through its public settings and log calls, then reads back
 * where each message landed: the message log sink, the on-screen list or a scoped capture of the
 * output log. The logger, both sinks, the engine pointer and the screen switch are shared by the
 * whole process, so the fixture saves or clears them before a test and puts them back after it.
 * Tests that need a screen or a player controller first build an engine and a world. Most routing
 * rules are written as tables, each row setting the logger, sending one message and counting the
 * results.
 */
#include <gtest/gtest.h>

#include <string>

#include "Containers/StringConv.h"
#include "Engine/GameEngine.h"
#include "Engine/OnScreenMessages.h"
#include "Engine/World.h"
#include "EngineGlobals.h"
#include "GameFramework/PlayerController.h"
#include "Logging/DlgLogger.h"
#include "Logging/MessageLog.h"
#include "Misc/OutputDeviceCapture.h"
#include "Modules/ModuleManager.h"
#include "UObject/GarbageCollection.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"
#include "ZevAvorevModuleLinks.h"
#include "ZevAvorevSettings.h"

namespace
{
	using ELevel = EVXLoggerLogLevel;

	// The converted characters live in a temporary that ends with this expression, so they are
	// copied into a string that owns them. It also makes gtest print readable text on a mismatch.
	std::string Utf8(const FString& Text) { return std::string(TCHAR_TO_UTF8(*Text)); }

	// Serves both as the sink's log name and as the output category of mirrored lines.
	const FName DialogueLogName(TEXT("Dialogue Plugin"));

	// Lines of one category whose message is exactly Message.
	int32 CountLines(const FScopedLogCapture& Capture, const TCHAR* Category, const FString& Message)
	{
		int32 Count = 0;
		for (const FCapturedLogLine& Line : Capture.GetLines())
		{
			// A null category matches lines of any category. FName comparison ignores case, while
			// the message has to match case for case.
			if ((Category == nullptr || Line.Category == FName(Category)) && Line.Message.Equals(Message, ESearchCase::CaseSensitive)) { ++Count; }
		}
		return Count;
	}

	// Resets the sinks and restores the singleton's settings after each test.
	class LoggerTests : public ::testing::Test
	{
	protected:
		static void SetUpTestSuite()
		{
			LinkZevAvorevModules();
			ASSERT_NE(FModuleManager::Get().LoadModule(TEXT("ZevAvorev")), nullptr);
		}

		void SetUp() override
		{
			// Saved is a plain IVXLogger, so this assignment copies just the interface part of the
			// singleton.
			Saved = FDlgLogger::Get();
			PreviousEngine = GEngine;
			bPreviousScreenMessagesEnabled = GAreScreenMessagesEnabled;
			ClearSinks();
		}

		void TearDown() override
		{
			// The cast selects the base assignment, the counterpart of the copy in SetUp; a base
			// object could not be assigned to the derived type directly.
			static_cast<IVXLogger&>(FDlgLogger::Get()) = Saved;
			// Tests that never built a world leave this null, which IsValid rejects along with a
			// world already marked for destruction. It runs while GEngine still points to the
			// test's engine.
			if (IsValid(World)) { World->DestroyWorld(true); }
			World = nullptr;
			// Only an engine put in place by a test is released; the one found in SetUp is left
			// alone.
			if (GEngine && GEngine != PreviousEngine)
			{
				// A rooted object cannot be collected, so the root reference taken in
				// StartEngineAndWorld has to go before the engine is marked.
				GEngine->RemoveFromRoot();
				GEngine->MarkPendingKill();
			}
			// Restored before the collection, so that the global does not point to an engine that
			// is being freed.
			GEngine = PreviousEngine;
			CollectGarbage();
			GAreScreenMessagesEnabled = bPreviousScreenMessagesEnabled;
			ClearSinks();
		}

		static void ClearSinks()
		{
			FMessageLogSink::Get().Clear();
			FOnScreenMessages::Get().Clear();
		}

		// The engine must be in GEngine before the world is created, because the second argument
		// of CreateWorld asks for the engine to be told of the new world. Rooting keeps the engine
		// alive when a test collects garbage, since the fixture's own pointers are not seen by the
		// collector.
		void StartEngineAndWorld()
		{
			UGameEngine* Engine = NewObject<UGameEngine>(GetTransientPackage());
			Engine->AddToRoot();
			GEngine = Engine;
			World = UWorld::CreateWorld(EWorldType::Game, true);
		}

		// References to the singletons, not copies: whatever a test sets here stays set for the
		// process until TearDown.
		FDlgLogger& Logger = FDlgLogger::Get();
		FMessageLogSink& Sink = FMessageLogSink::Get();
		IVXLogger Saved;
		UEngine* PreviousEngine = nullptr;
		bool bPreviousScreenMessagesEnabled = true;
		UWorld* World = nullptr;
	};
}

TEST_F(LoggerTests, DefaultsOfTheInterfaceAndOfTheDialogueLogger)
{
	const IVXLogger Interface;
	EXPECT_EQ(Interface.MessageLogName, FName(TEXT("PIE")));

	// Built fresh because OnStart can overwrite the singleton's fields, which would hide the
	// defaults.
	const FDlgLogger Fresh;
	EXPECT_EQ(Fresh.MessageLogName, DialogueLogName);
	EXPECT_FLOAT_EQ(Fresh.ScreenTimeToDisplay, 5.f);
	EXPECT_EQ(Fresh.ScreenTextScale, FVector2D(1.f, 1.f));
	EXPECT_TRUE(Fresh.bScreenNewerOnTop);
	EXPECT_FALSE(Fresh.bForceEnableScreenMessages);
	EXPECT_FALSE(Fresh.bOutputLogEnabled);
	EXPECT_TRUE(Fresh.bMessageLogEnabled);
	EXPECT_TRUE(Fresh.bMirrorMessageLogToOutputLog);
	EXPECT_EQ(Fresh.MessageLogRedirectAboveLevel, ELevel::Warning);
	EXPECT_TRUE(Fresh.bOpenMessageLog);
	EXPECT_EQ(Fresh.MessageLogOpenAboveLevel, ELevel::NoLogging);
	EXPECT_FALSE(Fresh.ClientConsolePlayerController.IsValid());
	EXPECT_EQ(Fresh.ScreenColorError, FColor::Red);
	EXPECT_EQ(Fresh.ScreenColorWarning, FColor::Yellow);
	EXPECT_EQ(Fresh.ScreenColorInfo, FColor::White);
	EXPECT_EQ(Fresh.ScreenColorDebug, FColor::Blue);
	EXPECT_EQ(Fresh.ScreenColorTrace, FColor::Cyan);

	const UEnum* Levels = StaticEnum<EVXLoggerLogLevel>();
	ASSERT_NE(Levels, nullptr);
	// The path contains the module name, so moving the enum to another module changes it as well
	// as renaming it does.
	EXPECT_EQ(Utf8(Levels->GetPathName()), "/Script/ZevAvorev.EVXLoggerLogLevel");
	// The numbers matter, not just the names: thresholds compare levels by order, a larger value
	// being less severe.
	EXPECT_EQ(Levels->GetValueByNameString(TEXT("Trace")), 5);
}

TEST_F(LoggerTests, MessageLogRedirectAndOpenMatrix)
{
	enum class EOut : uint8 { None, MessageLog, OutputLog };
	const struct
	{
		// A level beyond this one is diverted to the output log. NoLogging here switches diverting
		// off, so even Trace is kept.
		ELevel RedirectAbove;
		// A level beyond this one opens the log. NoLogging has the opposite effect here: it lets
		// Error through to Trace open it, while a message of level NoLogging does not, as it is
		// not beyond itself.
		ELevel OpenAbove;
		bool bOpen;
		bool bOutputLogEnabled;
		ELevel Level;
		EOut Out;
		bool bOpened;
		// Expected both for the stored entry and for the filter used when the log opens. Rows that
		// store nothing never compare it.
		EMessageSeverity::Type Severity;
	} Cases[] = {
		// The defaults: errors and warnings are kept and open the log; the rest goes to the output log.
		{ELevel::Warning, ELevel::NoLogging, true, false, ELevel::Error, EOut::MessageLog, true, EMessageSeverity::Error},
		{ELevel::Warning, ELevel::NoLogging, true, false, ELevel::Warning, EOut::MessageLog, true, EMessageSeverity::Warning},
		{ELevel::Warning, ELevel::NoLogging, true, false, ELevel::Info, EOut::OutputLog, false, EMessageSeverity::Info},
		{ELevel::Warning, ELevel::NoLogging, true, false, ELevel::Debug, EOut::OutputLog, false, EMessageSeverity::Info},
		{ELevel::Warning, ELevel::NoLogging, true, false, ELevel::Trace, EOut::OutputLog, false, EMessageSeverity::Info},
		// NoLogging is not above any level: kept as information, and it does not open the log.
		{ELevel::Warning, ELevel::NoLogging, true, false, ELevel::NoLogging, EOut::MessageLog, false, EMessageSeverity::Info},
		// With the output log on, a redirected message goes nowhere from here.
		{ELevel::Warning, ELevel::NoLogging, true, true, ELevel::Info, EOut::None, false, EMessageSeverity::Info},
		{ELevel::Warning, ELevel::NoLogging, true, true, ELevel::Error, EOut::MessageLog, true, EMessageSeverity::Error},
		{ELevel::Error, ELevel::NoLogging, true, false, ELevel::Warning, EOut::OutputLog, false, EMessageSeverity::Info},
		// Nothing is redirected.
		{ELevel::NoLogging, ELevel::NoLogging, true, false, ELevel::Trace, EOut::MessageLog, true, EMessageSeverity::Info},
		// Opening above Warning: only the less severe levels open the log.
		{ELevel::NoLogging, ELevel::Warning, true, false, ELevel::Error, EOut::MessageLog, false, EMessageSeverity::Error},
		{ELevel::NoLogging, ELevel::Warning, true, false, ELevel::Warning, EOut::MessageLog, false, EMessageSeverity::Warning},
		{ELevel::NoLogging, ELevel::Warning, true, false, ELevel::Info, EOut::MessageLog, true, EMessageSeverity::Info},
		{ELevel::NoLogging, ELevel::Warning, true, false, ELevel::Debug, EOut::MessageLog, true, EMessageSeverity::Info},
		{ELevel::NoLogging, ELevel::Warning, true, false, ELevel::Trace, EOut::MessageLog, true, EMessageSeverity::Info},
		{ELevel::NoLogging, ELevel::NoLogging, false, false, ELevel::Error, EOut::MessageLog, false, EMessageSeverity::Error},
	};

	int32 Row = 0;
	for (const auto& Case : Cases)
	{
		// The trace shows the row counted from 0, but Row is already raised when the message is
		// built, so trace 0 goes with the text "row 1".
		SCOPED_TRACE(Row++);
		ClearSinks();
		Logger.MessageLogRedirectAboveLevel = Case.RedirectAbove;
		Logger.MessageLogOpenAboveLevel = Case.OpenAbove;
		Logger.bOpenMessageLog = Case.bOpen;
		Logger.bOutputLogEnabled = Case.bOutputLogEnabled;
		// With mirroring off, a line in the output log can only come from a diverted message.
		Logger.bMirrorMessageLogToOutputLog = false;

		FScopedLogCapture Capture(true);
		const FString Message = FString::Printf(TEXT("Matrix - row %d"), Row);
		Logger.LogMessageLog(Case.Level, Message);

		const TArray<FMessageLogEntry> Entries = Sink.GetEntries(DialogueLogName);
		// A wrong count ends the whole test here, so later rows are not tried.
		ASSERT_EQ(Entries.Num(), Case.Out == EOut::MessageLog ? 1 : 0);
		if (Entries.Num() == 1)
		{
			EXPECT_EQ(Utf8(Entries[0].Text), Utf8(Message));
			EXPECT_EQ(Entries[0].Severity, Case.Severity);
		}
		EXPECT_EQ(CountLines(Capture, TEXT("LogDlgSystem"), Message), Case.Out == EOut::OutputLog ? 1 : 0);

		const TArray<FMessageLogOpenEvent>& Opens = Sink.GetOpenEvents();
		ASSERT_EQ(Opens.Num(), Case.bOpened ? 1 : 0);
		if (Opens.Num() == 1)
		{
			EXPECT_EQ(Opens[0].LogName, DialogueLogName);
			EXPECT_EQ(Opens[0].SeverityFilter, Case.Severity);
			EXPECT_FALSE(Opens[0].bOpenEvenIfEmpty);
		}
	}
}

TEST_F(LoggerTests, MessageLogMirrorsToTheOutputLogOnlyWhenAsked)
{
	Logger.bOpenMessageLog = false;
	for (const bool bMirror : {true, false})
	{
		ClearSinks();
		Logger.bMirrorMessageLogToOutputLog = bMirror;
		FScopedLogCapture Capture(true);
		Logger.LogMessageLog(ELevel::Warning, TEXT("Mirror - odd"));
		EXPECT_EQ(Sink.NumMessages(DialogueLogName), 1);
		// Mirrored lines carry the message log's name as category, unlike diverted ones, which use
		// LogDlgSystem.
		EXPECT_EQ(CountLines(Capture, TEXT("Dialogue Plugin"), TEXT("Mirror - odd")), bMirror ? 1 : 0);
		// The total over all categories shows that mirroring does not also write a second copy
		// elsewhere.
		EXPECT_EQ(Capture.Num(), bMirror ? 1 : 0);
	}
}

TEST_F(LoggerTests, OutputLogVerbosityFollowsTheLevel)
{
	const struct
	{
		ELevel Level;
		ELogVerbosity::Type Verbosity;
	} Cases[] = {
		{ELevel::Error, ELogVerbosity::Error},
		{ELevel::Warning, ELogVerbosity::Warning},
		{ELevel::Info, ELogVerbosity::Log},
		{ELevel::Debug, ELogVerbosity::Verbose},
		{ELevel::Trace, ELogVerbosity::VeryVerbose},
		{ELevel::NoLogging, ELogVerbosity::Log},
	};
	for (const auto& Case : Cases)
	{
		FScopedLogCapture Capture(true);
		Logger.LogOutputLog(Case.Level, TEXT("Level line"));
		// One line is expected even for Verbose and VeryVerbose, and the assertion guards the
		// indexing below. The level is streamed as a number because a scoped enum has no printed
		// form of its own.
		ASSERT_EQ(Capture.Num(), 1) << int32(Case.Level);
		EXPECT_EQ(Capture.GetLines()[0].Category, FName(TEXT("LogDlgSystem")));
		EXPECT_EQ(Capture.GetLines()[0].Verbosity, Case.Verbosity) << int32(Case.Level);
	}
}

// Three routes can write the output line: the mirror, the diversion out of the message log, and
// the front end itself. The table checks that they never add up to two. It leaves the redirect
// threshold alone and counts on it being Warning: the Warning row expects one entry, the Info row
// none.
TEST_F(LoggerTests, FrontEndReachesTheOutputLogExactlyOnce)
{
	const struct
	{
		bool bMessageLog;
		bool bOutputLog;
		bool bMirror;
		ELevel Level;
		int32 MessageLogEntries;
		int32 OutputLines;
	} Cases[] = {
		{true, false, true, ELevel::Error, 1, 1},   // mirrored
		{true, false, true, ELevel::Info, 0, 1},    // redirected by the message log
		{true, false, false, ELevel::Error, 1, 0},
		{true, true, true, ELevel::Error, 1, 1},    // mirrored; the front end adds nothing
		{true, true, true, ELevel::Trace, 0, 1},    // redirected, logged by the front end
		{true, true, false, ELevel::Warning, 1, 1}, // not mirrored, logged by the front end
		{false, true, true, ELevel::Error, 0, 1},
		{false, false, true, ELevel::Error, 0, 0},
	};
	int32 Row = 0;
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(Row++);
		ClearSinks();
		Logger.bMessageLogEnabled = Case.bMessageLog;
		Logger.bOutputLogEnabled = Case.bOutputLog;
		Logger.bMirrorMessageLogToOutputLog = Case.bMirror;
		Logger.bOpenMessageLog = false;

		FScopedLogCapture Capture(true);
		switch (Case.Level)
		{
		case ELevel::Error: Logger.Errorf(TEXT("GetOption - INVALID given OptionIndex = %d"), Row); break;
		case ELevel::Warning: Logger.Warningf(TEXT("GetOption - INVALID given OptionIndex = %d"), Row); break;
		case ELevel::Info: Logger.Infof(TEXT("GetOption - INVALID given OptionIndex = %d"), Row); break;
		default: Logger.Tracef(TEXT("GetOption - INVALID given OptionIndex = %d"), Row); break;
		}
		// Row has not changed since the call, so this rebuilds exactly the text the logger should
		// have formatted.
		const FString Message = FString::Printf(TEXT("GetOption - INVALID given OptionIndex = %d"), Row);
		EXPECT_EQ(Sink.NumMessages(DialogueLogName), Case.MessageLogEntries);
		// Any category counts, since the line is under the log's name when mirrored and under
		// LogDlgSystem when diverted.
		EXPECT_EQ(CountLines(Capture, nullptr, Message), Case.OutputLines);
	}
}

TEST_F(LoggerTests, FrontEndFormatsEveryLevelWithoutTruncating)
{
	// With diverting off, all five levels end up in the message log in call order, so the entries
	// can be checked by index.
	Logger.MessageLogRedirectAboveLevel = ELevel::NoLogging;
	Logger.bOpenMessageLog = false;
	FScopedLogCapture Capture(true);
	// Long enough to show up a fixed-size formatting buffer; the stored entry must still hold 5000
	// characters.
	const FString Long = FString::ChrN(5000, TEXT('x'));
	Logger.Errorf(TEXT("Load - `%s` has %d nodes"), TEXT("/Game/Intro"), 3);
	Logger.Warning(TEXT("plain warning"));
	Logger.Infof(TEXT("%s"), *Long);
	Logger.Debug(TEXT("plain debug"));
	Logger.Trace(TEXT("plain trace"));

	const TArray<FMessageLogEntry> Entries = Sink.GetEntries(DialogueLogName);
	ASSERT_EQ(Entries.Num(), 5);
	EXPECT_EQ(Utf8(Entries[0].Text), "Load - `/Game/Intro` has 3 nodes");
	EXPECT_EQ(Entries[0].Severity, EMessageSeverity::Error);
	EXPECT_EQ(Entries[1].Severity, EMessageSeverity::Warning);
	EXPECT_EQ(Entries[2].Text.Len(), 5000);
	EXPECT_EQ(Entries[3].Severity, EMessageSeverity::Info);
	EXPECT_EQ(Utf8(Entries[4].Text), "plain trace");
}

TEST_F(LoggerTests, ScreenColourByLevelAndTheMessagesLayout)
{
	FScopedLogCapture Capture(true);
	// Without an engine nothing is shown.
	GEngine = nullptr;
	Logger.LogScreen(ELevel::Error, TEXT("no engine"));
	EXPECT_EQ(FOnScreenMessages::Get().GetMessages().Num(), 0);

	StartEngineAndWorld();
	GAreScreenMessagesEnabled = true;
	// Moved away from its default of white, so the NoLogging row and the out-of-range 42 show that
	// they fall back to this field and not to a fixed colour.
	Logger.ScreenColorInfo = FColor::Green;
	const struct
	{
		ELevel Level;
		FColor Color;
	} Cases[] = {
		{ELevel::Error, FColor::Red},
		{ELevel::Warning, FColor::Yellow},
		{ELevel::Info, FColor::Green},
		{ELevel::Debug, FColor::Blue},
		{ELevel::Trace, FColor::Cyan},
		{ELevel::NoLogging, FColor::Green},
		{static_cast<ELevel>(42), FColor::Green},
	};
	for (const auto& Case : Cases)
	{
		FOnScreenMessages::Get().Clear();
		Logger.LogScreen(Case.Level, TEXT("coloured"));
		ASSERT_EQ(FOnScreenMessages::Get().GetMessages().Num(), 1);
		EXPECT_EQ(FOnScreenMessages::Get().GetMessages()[0].DisplayColor, Case.Color) << int32(Case.Level);
	}

	// A new line every time (key -1), with the logger's time, scale and order.
	FOnScreenMessages::Get().Clear();
	Logger.ScreenTimeToDisplay = 2.5f;
	Logger.ScreenTextScale = FVector2D(2.f, 3.f);
	// With newer lines not on top, the list keeps call order, which is why "first" is expected at
	// index 0.
	Logger.bScreenNewerOnTop = false;
	Logger.LogScreen(ELevel::Info, TEXT("first"));
	Logger.LogScreen(ELevel::Info, TEXT("second"));
	const TArray<FOnScreenMessage>& Messages = FOnScreenMessages::Get().GetMessages();
	ASSERT_EQ(Messages.Num(), 2);
	EXPECT_EQ(Utf8(Messages[0].Text), "first");
	EXPECT_EQ(Utf8(Messages[1].Text), "second");
	// As an unsigned 64-bit key, -1 wraps to 18446744073709551615.
	EXPECT_EQ(Messages[1].Key, uint64(-1));
	EXPECT_FLOAT_EQ(Messages[1].TimeToDisplay, 2.5f);
	EXPECT_EQ(Messages[1].TextScale, FVector2D(2.f, 3.f));
}

// Forcing may raise the global switch only for the length of the call. In the second row the
// switch is off and force is on: one message appears, yet the switch must read off afterwards.
TEST_F(LoggerTests, ForcedScreenMessagesShowAndLeaveTheSwitchAsItWas)
{
	StartEngineAndWorld();
	FScopedLogCapture Capture(true);
	const struct
	{
		bool bEnabled;
		bool bForce;
		int32 Shown;
	} Cases[] = {
		{false, false, 0},
		{false, true, 1},
		{true, true, 1},
		{true, false, 1},
	};
	for (const auto& Case : Cases)
	{
		FOnScreenMessages::Get().Clear();
		GAreScreenMessagesEnabled = Case.bEnabled;
		Logger.bForceEnableScreenMessages = Case.bForce;
		Logger.LogScreen(ELevel::Warning, TEXT("forced?"));
		EXPECT_EQ(FOnScreenMessages::Get().GetMessages().Num(), Case.Shown) << Case.bEnabled << Case.bForce;
		EXPECT_EQ(GAreScreenMessagesEnabled, Case.bEnabled);
	}
}

TEST_F(LoggerTests, ClientConsoleReachesALiveControllerOnly)
{
	StartEngineAndWorld();
	Logger.bMessageLogEnabled = false;
	FScopedLogCapture Capture(true);

	// Nobody attached: nothing, and no crash.
	Logger.LogClientConsole(ELevel::Error, TEXT("nobody"));
	EXPECT_EQ(CountLines(Capture, TEXT("LogPlayerController"), TEXT("nobody")), 0);

	APlayerController* Controller = World->SpawnActor<APlayerController>();
	ASSERT_NE(Controller, nullptr);
	// The logger holds the controller weakly, so attaching it does not keep it alive.
	Logger.ClientConsolePlayerController = Controller;
	Logger.LogClientConsole(ELevel::Error, TEXT("direct"));
	// Once a controller is attached, front end calls reach its console too, without a separate
	// call to LogClientConsole.
	Logger.Warning(TEXT("through the front end"));
	EXPECT_EQ(CountLines(Capture, TEXT("LogPlayerController"), TEXT("direct")), 1);
	EXPECT_EQ(CountLines(Capture, TEXT("LogPlayerController"), TEXT("through the front end")), 1);

	// Destroyed, then collected: the weak pointer lets go and nothing reads the freed controller.
	Controller->Destroy();
	// Destroy only marks the controller; its memory stays until the collection below. The logger
	// must already treat it as gone at this stage.
	Logger.Error(TEXT("pending kill"));
	EXPECT_EQ(CountLines(Capture, TEXT("LogPlayerController"), TEXT("pending kill")), 0);
	CollectGarbage();
	// Stale differs from null: the pointer was set once and its object is gone. This shows that
	// the logger did not reset it, so the last call really meets a dead pointer.
	EXPECT_TRUE(Logger.ClientConsolePlayerController.IsStale());
	Logger.LogClientConsole(ELevel::Error, TEXT("collected"));
	EXPECT_EQ(CountLines(Capture, TEXT("LogPlayerController"), TEXT("collected")), 0);
}

TEST_F(LoggerTests, OnStartCopiesTheSixSettingsAndLabelsTheLog)
{
	// The class default object is shared by the process, so the test has to put its values back.
	UZevAvorevSettings* Settings = GetMutableDefault<UZevAvorevSettings>();
	// Held by a raw pointer alone, so no garbage collection may run before the values are copied
	// back.
	UZevAvorevSettings* Before = NewObject<UZevAvorevSettings>(GetTransientPackage());
	auto CopySix = [](const UZevAvorevSettings& From, UZevAvorevSettings& To)
	{
		To.bEnableMessageLog = From.bEnableMessageLog;
		To.bMessageLogMirrorToOutputLog = From.bMessageLogMirrorToOutputLog;
		To.bMessageLogOpen = From.bMessageLogOpen;
		To.bEnableOutputLog = From.bEnableOutputLog;
		To.RedirectMessageLogLevelsHigherThan = From.RedirectMessageLogLevelsHigherThan;
		To.OpenMessageLogLevelsHigherThan = From.OpenMessageLogLevelsHigherThan;
	};
	CopySix(*Settings, *Before);
	// Each of the six values differs from the logger's own default, for example Debug against
	// Warning, so a field that OnStart skipped cannot pass by chance on a logger still at its
	// defaults.
	Settings->bEnableMessageLog = false;
	Settings->bMessageLogMirrorToOutputLog = false;
	Settings->bMessageLogOpen = false;
	Settings->bEnableOutputLog = true;
	Settings->RedirectMessageLogLevelsHigherThan = ELevel::Debug;
	Settings->OpenMessageLogLevelsHigherThan = ELevel::Error;
	Logger.ScreenTimeToDisplay = 9.f;

	FDlgLogger::OnStart();
	// Settings are restored before the checks, which therefore also show that the logger keeps its
	// own copies.
	CopySix(*Before, *Settings);

	EXPECT_FALSE(Logger.bMessageLogEnabled);
	EXPECT_FALSE(Logger.bMirrorMessageLogToOutputLog);
	EXPECT_FALSE(Logger.bOpenMessageLog);
	EXPECT_TRUE(Logger.bOutputLogEnabled);
	EXPECT_EQ(Logger.MessageLogRedirectAboveLevel, ELevel::Debug);
	EXPECT_EQ(Logger.MessageLogOpenAboveLevel, ELevel::Error);
	// Only those six.
	EXPECT_FLOAT_EQ(Logger.ScreenTimeToDisplay, 9.f);
	EXPECT_EQ(Logger.MessageLogName, DialogueLogName);

	const FText Label = Sink.GetLabel(DialogueLogName);
	EXPECT_EQ(Utf8(Label.ToString()), "Dialogue System Plugin");
	// Localization finds a translation by namespace and key, so changing either would detach the
	// label from its translated text even if the wording stayed the same.
	EXPECT_EQ(Utf8(FTextInspector::GetNamespace(Label).Get(FString())), "DlgLogger");
	EXPECT_EQ(Utf8(FTextInspector::GetKey(Label).Get(FString())), "dlg_key");
}
