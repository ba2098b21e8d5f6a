/*
 * Collects messages for a named log and commits them to one sink shared by all logs. AddMessage
 * keeps a message in Pending and may mirror it to the output log at once; Flush turns pending
 * messages into sink entries. Counting, opening, notifying and destruction flush first, so the
 * sink then holds what this log has added. Open and notify requests are recorded in the sink even
 * when nothing is shown.
 */
#include "Logging/MessageLog.h"

#include "CoreGlobals.h"
#include "Logging/LogMacros.h"
#include "Misc/OutputDeviceRedirector.h"

DEFINE_LOG_CATEGORY_STATIC(LogMessageLog, Log, All);

namespace
{
	// Critical errors share Error, performance warnings share Warning, and the rest, such as Info,
	// become Log.
	ELogVerbosity::Type ToVerbosity(EMessageSeverity::Type Severity)
	{
		switch (Severity)
		{
		case EMessageSeverity::CriticalError:
		case EMessageSeverity::Error: return ELogVerbosity::Error;
		case EMessageSeverity::PerformanceWarning:
		case EMessageSeverity::Warning: return ELogVerbosity::Warning;
		default: return ELogVerbosity::Log;
		}
	}

	// A worse severity has a lower value, so a Warning filter lets Error through and stops Info.
	bool PassesFilter(EMessageSeverity::Type Severity, EMessageSeverity::Type Filter) { return uint8(Severity) <= uint8(Filter); }
}

TSharedRef<FTokenizedMessage> FTokenizedMessage::Create(EMessageSeverity::Type InSeverity, const FText& InMessageText)
{
	TSharedRef<FTokenizedMessage> Message = MakeShared<FTokenizedMessage>(InSeverity);
	// Empty text adds no token, so the message starts with an empty list.
	if (!InMessageText.IsEmpty()) { Message->AddText(InMessageText); }
	return Message;
}

TSharedRef<FTokenizedMessage> FTokenizedMessage::AddToken(const TSharedRef<IMessageToken>& InToken)
{
	MessageTokens.Add(InToken);
	// Returning the message lets calls be chained. AsShared needs an object already held by a
	// shared reference, as Create makes it.
	return AsShared();
}

FText FTokenizedMessage::ToText() const
{
	// A single token's text is returned as it is, not rebuilt from a string.
	if (MessageTokens.Num() == 1) { return MessageTokens[0]->ToText(); }
	FString Joined;
	for (const TSharedRef<IMessageToken>& Token : MessageTokens)
	{
		const FString& Piece = Token->ToText().ToString();
		if (Piece.IsEmpty()) { continue; }
		// The space goes only between pieces that have text: "Load", an empty one and "failed"
		// give "Load failed".
		if (!Joined.IsEmpty()) { Joined.AppendChar(TCHAR(' ')); }
		Joined += Piece;
	}
	return FText::FromString(MoveTemp(Joined));
}

const TCHAR* FTokenizedMessage::SeverityToString(EMessageSeverity::Type InSeverity)
{
	switch (InSeverity)
	{
	case EMessageSeverity::CriticalError: return TEXT("Critical Error");
	case EMessageSeverity::Error: return TEXT("Error");
	case EMessageSeverity::PerformanceWarning: return TEXT("Performance Warning");
	case EMessageSeverity::Warning: return TEXT("Warning");
	default: return TEXT("Info");
	}
}

FMessageLog::FMessageLog(const FName& InLogName)
	: LogName(InLogName)
{
}

FMessageLog::~FMessageLog()
{
	// Messages still pending are committed here at the latest.
	Flush();
}

const TSharedRef<FTokenizedMessage>& FMessageLog::AddMessage(const TSharedRef<FTokenizedMessage>& InMessage, bool bMirrorToOutputLog)
{
	// The message itself is shared, not copied, so tokens added to it before the next Flush still
	// reach the sink.
	Pending.Add(InMessage);
	if (bMirrorToOutputLog && !bSuppressLoggingToOutputLog)
	{
		// The mirrored line holds the text as it is now; tokens added later appear in the sink
		// entry only.
		const FString Text = InMessage->ToText().ToString();
		GLog->Serialize(*Text, ToVerbosity(InMessage->GetSeverity()), LogName);
	}
	return InMessage;
}

void FMessageLog::AddMessages(const TArray<TSharedRef<FTokenizedMessage>>& InMessages, bool bMirrorToOutputLog)
{
	for (const TSharedRef<FTokenizedMessage>& InMessage : InMessages) { AddMessage(InMessage, bMirrorToOutputLog); }
}

TSharedRef<FTokenizedMessage> FMessageLog::Message(EMessageSeverity::Type InSeverity, const FText& InMessage)
{
	TSharedRef<FTokenizedMessage> Message = FTokenizedMessage::Create(InSeverity, InMessage);
	// Mirrored at once under the default arguments, so the text given here is what the output log
	// can show.
	AddMessage(Message);
	return Message;
}

int32 FMessageLog::NumMessages(EMessageSeverity::Type InSeverityFilter)
{
	Flush();
	return FMessageLogSink::Get().NumMessages(LogName, InSeverityFilter);
}

void FMessageLog::Open(EMessageSeverity::Type InSeverityFilter, bool bOpenEvenIfEmpty)
{
	Flush();
	FMessageLogSink& Sink = FMessageLogSink::Get();
	const TArray<FMessageLogEntry> Shown = Sink.GetEntries(LogName, InSeverityFilter);
	FMessageLogOpenEvent Event;
	Event.LogName = LogName;
	Event.SeverityFilter = InSeverityFilter;
	Event.bOpenEvenIfEmpty = bOpenEvenIfEmpty;
	// A forced open counts as opened even with no entries to list.
	Event.bOpened = bOpenEvenIfEmpty || Shown.Num() > 0;
	// Recorded before the early return, so a request that opened nothing is kept too.
	Sink.AddOpenEvent(Event);
	if (!Event.bOpened) { return; }

	UE_LOG(LogMessageLog, Log, TEXT("Message log '%s' (%s), %d message(s) of severity %s or worse:"), *Sink.GetLabel(LogName).ToString(),
		*LogName.ToString(), Shown.Num(), FTokenizedMessage::SeverityToString(InSeverityFilter));
	for (const FMessageLogEntry& Entry : Shown)
	{
		UE_LOG(LogMessageLog, Log, TEXT("  %s: %s"), FTokenizedMessage::SeverityToString(Entry.Severity), *Entry.Text);
	}
}

void FMessageLog::Notify(const FText& InMessage, EMessageSeverity::Type InSeverityFilter, bool bForce)
{
	Flush();
	FMessageLogSink& Sink = FMessageLogSink::Get();
	FMessageLogNotification Notification;
	Notification.LogName = LogName;
	// An empty text falls back to the log's label, which is itself the log's name if no label was
	// set.
	Notification.Text = InMessage.IsEmpty() ? Sink.GetLabel(LogName).ToString() : InMessage.ToString();
	Notification.SeverityFilter = InSeverityFilter;
	// Unless forced, it is shown only if the log holds at least one entry that passes the filter.
	Notification.bShown = bForce || Sink.NumMessages(LogName, InSeverityFilter) > 0;
	Sink.AddNotification(Notification);
	if (Notification.bShown)
	{
		UE_LOG(LogMessageLog, Log, TEXT("Notification (%s): %s"), *LogName.ToString(), *Notification.Text);
	}
}

// Affects only the mirroring of messages added from now on; they still reach the sink. Returns
// this log for chaining.
FMessageLog& FMessageLog::SuppressLoggingToOutputLog(bool bShouldSuppress)
{
	bSuppressLoggingToOutputLog = bShouldSuppress;
	return *this;
}

// Fixes the text of each pending message as an entry; tokens added to a message after this are not
// picked up.
void FMessageLog::Flush()
{
	FMessageLogSink& Sink = FMessageLogSink::Get();
	for (const TSharedRef<FTokenizedMessage>& Message : Pending)
	{
		FMessageLogEntry Entry;
		Entry.LogName = LogName;
		Entry.Severity = Message->GetSeverity();
		Entry.Text = Message->ToText().ToString();
		Sink.AddEntry(MoveTemp(Entry));
	}
	// Emptied so that the next Flush does not commit the same messages again.
	Pending.Reset();
}

FMessageLogSink& FMessageLogSink::Get()
{
	// Never destroyed, so a message log committed from a static destructor is still safe.
	static FMessageLogSink* Sink = new FMessageLogSink();
	return *Sink;
}

// Returns copies in stored order, so a caller can go through them while the sink changes.
TArray<FMessageLogEntry> FMessageLogSink::GetEntries(const FName& LogName, EMessageSeverity::Type SeverityFilter) const
{
	TArray<FMessageLogEntry> Result;
	for (const FMessageLogEntry& Entry : Entries)
	{
		if (Entry.LogName == LogName && PassesFilter(Entry.Severity, SeverityFilter)) { Result.Add(Entry); }
	}
	return Result;
}

int32 FMessageLogSink::NumMessages(const FName& LogName, EMessageSeverity::Type SeverityFilter) const
{
	int32 Count = 0;
	for (const FMessageLogEntry& Entry : Entries)
	{
		if (Entry.LogName == LogName && PassesFilter(Entry.Severity, SeverityFilter)) { ++Count; }
	}
	return Count;
}

void FMessageLogSink::SetLabel(const FName& LogName, const FText& Label)
{
	// A second label for the same log replaces the first.
	Labels.Add(LogName, Label);
}

FText FMessageLogSink::GetLabel(const FName& LogName) const
{
	const FText* Label = Labels.Find(LogName);
	return Label ? *Label : FText::FromName(LogName);
}

void FMessageLogSink::Clear()
{
	Entries.Reset();
	OpenEvents.Reset();
	Notifications.Reset();
	// With the labels gone as well, GetLabel gives plain log names again.
	Labels.Reset();
}
