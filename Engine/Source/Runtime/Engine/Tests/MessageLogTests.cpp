/*
 * Exercises the message log, its process-wide sink and the on-screen message list. Messages gather
 * in a log object and reach the sink when that object is destroyed or queried, while a scoped
 * capture shows what was also written to the output log. The sink, the screen list and the screen
 * flag are shared by the whole process, so the fixture resets them around every test.
 */
#include <gtest/gtest.h>

#include "Engine/OnScreenMessages.h"
#include "Logging/MessageLog.h"
#include "Misc/OutputDeviceCapture.h"

namespace
{
	class MessageLogTests : public ::testing::Test
	{
	protected:
		virtual void SetUp() override
		{
			FMessageLogSink::Get().Clear();
			FOnScreenMessages::Get().Clear();
			GAreScreenMessagesEnabled = true;
		}
		// Resetting again afterwards also turns the screen flag back on, which the on-screen test
		// leaves off, and leaves no entries for later suites.
		virtual void TearDown() override { SetUp(); }

		FMessageLogSink& Sink = FMessageLogSink::Get();
	};

	FText Txt(const TCHAR* S) { return FText::FromString(FString(S)); }
}

TEST_F(MessageLogTests, MessagesAreCommittedWhenTheLogGoesAway)
{
	FScopedLogCapture Capture(true);
	{
		FMessageLog Log(TEXT("TestLog"));
		Log.Error(Txt(TEXT("broken")));
		Log.Warning(Txt(TEXT("odd")));
		Log.Info(Txt(TEXT("fyi")));
		// Log still holds its three messages here; the closing brace below runs the destructor
		// that commits them in the order they were added.
		EXPECT_EQ(Sink.GetEntries().Num(), 0);
	}
	const TArray<FMessageLogEntry>& Entries = Sink.GetEntries();
	ASSERT_EQ(Entries.Num(), 3);
	EXPECT_EQ(Entries[0].LogName, FName(TEXT("TestLog")));
	EXPECT_EQ(Entries[0].Severity, EMessageSeverity::Error);
	EXPECT_EQ(Entries[0].Text, TEXT("broken"));
	EXPECT_EQ(Entries[1].Severity, EMessageSeverity::Warning);
	EXPECT_EQ(Entries[2].Severity, EMessageSeverity::Info);

	// Mirrored to the output log under the log's name, with the matching verbosity.
	EXPECT_EQ(Capture.CountLines(ELogVerbosity::Error, TEXT("TestLog")), 1);
	EXPECT_EQ(Capture.CountLines(ELogVerbosity::Warning, TEXT("TestLog")), 1);
	EXPECT_TRUE(Capture.Contains(ELogVerbosity::Log, TEXT("fyi")));
}

TEST_F(MessageLogTests, SeverityFiltersAndNamedListingsAreSeparate)
{
	FScopedLogCapture Capture(true);
	FMessageLog A(TEXT("LogA"));
	A.Error(Txt(TEXT("e")));
	A.PerformanceWarning(Txt(TEXT("p")));
	A.Warning(Txt(TEXT("w")));
	A.Info(Txt(TEXT("i")));
	// The temporary dies at the end of this statement, so its message is in the sink before the
	// checks start.
	FMessageLog(TEXT("LogB")).Info(Txt(TEXT("other")));

	// A filter counts its own severity and anything more severe. With one message of each kind,
	// moving from Error down to Info gives 1, 2, 3 and 4.
	EXPECT_EQ(A.NumMessages(EMessageSeverity::Error), 1);
	EXPECT_EQ(A.NumMessages(EMessageSeverity::PerformanceWarning), 2);
	EXPECT_EQ(A.NumMessages(EMessageSeverity::Warning), 3);
	EXPECT_EQ(A.NumMessages(EMessageSeverity::Info), 4);
	EXPECT_EQ(Sink.NumMessages(TEXT("LogB")), 1);
	EXPECT_EQ(Sink.NumMessages(TEXT("LogC")), 0);
	// NumMessages committed them, so destruction adds nothing twice.
	EXPECT_EQ(Sink.GetEntries().Num(), 5);
}

TEST_F(MessageLogTests, SuppressedLogsStillReachTheListing)
{
	FScopedLogCapture Capture(true);
	{
		FMessageLog Log(TEXT("Quiet"));
		// Suppression affects the output log alone; the entry is still counted in the sink after
		// the scope ends.
		Log.SuppressLoggingToOutputLog(true).Error(Txt(TEXT("hidden from output")));
	}
	EXPECT_EQ(Sink.NumMessages(TEXT("Quiet")), 1);
	EXPECT_FALSE(Capture.Contains(TEXT("hidden from output")));
}

TEST_F(MessageLogTests, TokenizedMessagesJoinTheirTexts)
{
	FScopedLogCapture Capture(true);
	{
		FMessageLog Log(TEXT("Tokens"));
		// Warning returns the message itself, so text can be appended until the log commits it.
		// The parts are joined with one space.
		Log.Warning(Txt(TEXT("Node")))->AddText(Txt(TEXT("has no children")));
		// A message without any text still becomes an entry, with an empty string and its severity
		// kept.
		Log.AddMessage(FTokenizedMessage::Create(EMessageSeverity::Error));
	}
	ASSERT_EQ(Sink.GetEntries().Num(), 2);
	EXPECT_EQ(Sink.GetEntries()[0].Text, TEXT("Node has no children"));
	EXPECT_EQ(Sink.GetEntries()[1].Text, TEXT(""));
	EXPECT_EQ(Sink.GetEntries()[1].Severity, EMessageSeverity::Error);
}

TEST_F(MessageLogTests, OpenAndNotifyAreRecordedAndPrinted)
{
	FScopedLogCapture Capture(true);
	FMessageLog Log(TEXT("Dialogue"));
	// Nothing has been logged yet, so this request is recorded but opens nothing; the next one
	// opens because it is forced.
	Log.Open(EMessageSeverity::Info);
	Log.Open(EMessageSeverity::Info, true);
	Log.Warning(Txt(TEXT("careful")));
	// The one message is a warning, which an Error filter leaves out. The Warning filter below
	// matches it, so that call opens the log and prints the message.
	Log.Open(EMessageSeverity::Error);
	Log.Open(EMessageSeverity::Warning);

	const TArray<FMessageLogOpenEvent>& Events = Sink.GetOpenEvents();
	ASSERT_EQ(Events.Num(), 4);
	EXPECT_FALSE(Events[0].bOpened);
	EXPECT_TRUE(Events[1].bOpened);
	EXPECT_TRUE(Events[1].bOpenEvenIfEmpty);
	EXPECT_FALSE(Events[2].bOpened);
	EXPECT_EQ(Events[2].SeverityFilter, EMessageSeverity::Error);
	EXPECT_TRUE(Events[3].bOpened);
	EXPECT_TRUE(Capture.Contains(TEXT("  Warning: careful")));

	// Notifications follow the same filter: the warning satisfies the first, fails the second, and
	// the third is shown because it is forced. A notification that is not shown is still recorded,
	// but its text is not printed.
	Log.Notify(Txt(TEXT("Problems found")), EMessageSeverity::Warning);
	Log.Notify(Txt(TEXT("Only errors")), EMessageSeverity::Error);
	Log.Notify(Txt(TEXT("Forced")), EMessageSeverity::Error, true);
	const TArray<FMessageLogNotification>& Notes = Sink.GetNotifications();
	ASSERT_EQ(Notes.Num(), 3);
	EXPECT_TRUE(Notes[0].bShown);
	EXPECT_EQ(Notes[0].Text, TEXT("Problems found"));
	EXPECT_FALSE(Notes[1].bShown);
	EXPECT_TRUE(Notes[2].bShown);
	EXPECT_TRUE(Capture.Contains(TEXT("Problems found")));
	EXPECT_FALSE(Capture.Contains(TEXT("Only errors")));
}

TEST_F(MessageLogTests, ListingLabelDefaultsToItsName)
{
	EXPECT_EQ(Sink.GetLabel(TEXT("Named")).ToString(), TEXT("Named"));
	Sink.SetLabel(TEXT("Named"), Txt(TEXT("Dialogue System Plugin")));
	// The label is found under a different case because listing names are compared as FName.
	EXPECT_EQ(Sink.GetLabel(TEXT("named")).ToString(), TEXT("Dialogue System Plugin"));
}

TEST_F(MessageLogTests, OnScreenMessagesKeyOrderAndExpiry)
{
	FScopedLogCapture Capture(true);
	FOnScreenMessages& Screen = FOnScreenMessages::Get();
	// Entries with this key never replace one another, so both "first" messages stay.
	const uint64 NoKey = uint64(-1);
	Screen.Add(NoKey, 1.f, FColor(255, 0, 0), TEXT("first"));
	Screen.Add(NoKey, 1.f, FColor(255, 0, 0), TEXT("first"));
	Screen.Add(7, 5.f, FColor(0, 255, 0), TEXT("keyed"), true, FVector2D(2.f, 2.f));
	Screen.Add(NoKey, 3.f, FColor(0, 0, 255), TEXT("bottom"), false);
	// Key 7 is already in use, so this replaces the earlier entry: five calls leave four messages,
	// yet all five are logged. The message added with false as its fifth argument stays at the
	// end.
	Screen.Add(7, 5.f, FColor(0, 255, 0), TEXT("keyed again"));

	// A reference to the live list, so the checks after Tick and Remove see the changed contents.
	const TArray<FOnScreenMessage>& Messages = Screen.GetMessages();
	ASSERT_EQ(Messages.Num(), 4);
	EXPECT_EQ(Messages[0].Text, TEXT("keyed again"));
	EXPECT_EQ(Messages[0].Key, 7u);
	EXPECT_EQ(Messages[1].Text, TEXT("first"));
	EXPECT_EQ(Messages[2].Text, TEXT("first"));
	EXPECT_EQ(Messages[3].Text, TEXT("bottom"));
	EXPECT_EQ(Messages[3].DisplayColor, FColor(0, 0, 255));
	EXPECT_EQ(Capture.CountLines(ELogVerbosity::Log, TEXT("LogOnScreen")), 5);

	// The two 1-second messages expire. "bottom" has 1.5 seconds left, which the later 2-second
	// tick uses up.
	Screen.Tick(1.5f);
	ASSERT_EQ(Messages.Num(), 2);
	EXPECT_EQ(Messages[0].Text, TEXT("keyed again"));
	EXPECT_EQ(Messages[1].Text, TEXT("bottom"));
	EXPECT_TRUE(Screen.Remove(7));
	EXPECT_FALSE(Screen.Remove(7));
	Screen.Tick(2.f);
	EXPECT_EQ(Messages.Num(), 0);

	// With the flag off, a message is neither stored nor logged.
	GAreScreenMessagesEnabled = false;
	Screen.Add(NoKey, 1.f, FColor(), TEXT("off"));
	EXPECT_EQ(Screen.GetMessages().Num(), 0);
	EXPECT_FALSE(Capture.Contains(TEXT("off")));
}
