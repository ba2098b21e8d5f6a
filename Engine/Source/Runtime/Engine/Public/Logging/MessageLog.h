#pragma once

// FMessageLog: adds messages to a named log (a listing). Messages gather in the FMessageLog object and
// are committed to the listing when it is destroyed (or on Open, Notify, NumMessages). Listings are
// created on demand and held by FMessageLogSink, which tests read; Open and Notify print to the log.

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/Map.h"
#include "Internationalization/Text.h"
#include "Logging/TokenizedMessage.h"
#include "Templates/SharedPointer.h"
#include "UObject/NameTypes.h"

#ifndef ENGINE_API
#define ENGINE_API
#endif

class ENGINE_API FMessageLog
{
public:
	explicit FMessageLog(const FName& InLogName);
	~FMessageLog();
	FMessageLog(const FMessageLog&) = delete;
	FMessageLog& operator=(const FMessageLog&) = delete;

	const TSharedRef<FTokenizedMessage>& AddMessage(const TSharedRef<FTokenizedMessage>& InMessage, bool bMirrorToOutputLog = true);
	void AddMessages(const TArray<TSharedRef<FTokenizedMessage>>& InMessages, bool bMirrorToOutputLog = true);

	TSharedRef<FTokenizedMessage> Message(EMessageSeverity::Type InSeverity, const FText& InMessage = FText());
	TSharedRef<FTokenizedMessage> CriticalError(const FText& InMessage = FText()) { return Message(EMessageSeverity::CriticalError, InMessage); }
	TSharedRef<FTokenizedMessage> Error(const FText& InMessage = FText()) { return Message(EMessageSeverity::Error, InMessage); }
	TSharedRef<FTokenizedMessage> PerformanceWarning(const FText& InMessage = FText()) { return Message(EMessageSeverity::PerformanceWarning, InMessage); }
	TSharedRef<FTokenizedMessage> Warning(const FText& InMessage = FText()) { return Message(EMessageSeverity::Warning, InMessage); }
	TSharedRef<FTokenizedMessage> Info(const FText& InMessage = FText()) { return Message(EMessageSeverity::Info, InMessage); }

	// Messages of this severity or worse in the listing (after committing this object's messages).
	int32 NumMessages(EMessageSeverity::Type InSeverityFilter = EMessageSeverity::Info);

	// Shows the listing: opens when it holds a message of the filter's severity or worse, or when
	// bOpenEvenIfEmpty. Recorded in the sink and printed to the log.
	void Open(EMessageSeverity::Type InSeverityFilter = EMessageSeverity::Info, bool bOpenEvenIfEmpty = false);
	// A notification; shown when the listing holds a message of the filter's severity or worse, or bForce.
	void Notify(const FText& InMessage = FText(), EMessageSeverity::Type InSeverityFilter = EMessageSeverity::Info, bool bForce = false);

	// Messages added while suppressed are not mirrored to the output log (the listing still gets them).
	FMessageLog& SuppressLoggingToOutputLog(bool bShouldSuppress = true);

	// Commits the gathered messages to the listing.
	void Flush();

private:
	FName LogName;
	TArray<TSharedRef<FTokenizedMessage>> Pending;
	bool bSuppressLoggingToOutputLog = false;
};

// What FMessageLog produced, as tests read it.
struct FMessageLogEntry
{
	FName LogName;
	EMessageSeverity::Type Severity = EMessageSeverity::Info;
	FString Text;
};

struct FMessageLogOpenEvent
{
	FName LogName;
	EMessageSeverity::Type SeverityFilter = EMessageSeverity::Info;
	bool bOpenEvenIfEmpty = false;
	// Whether the listing was shown (it had matching messages, or bOpenEvenIfEmpty).
	bool bOpened = false;
};

struct FMessageLogNotification
{
	FName LogName;
	FString Text;
	EMessageSeverity::Type SeverityFilter = EMessageSeverity::Info;
	bool bShown = false;
};

// The process-wide store of listings and events.
class ENGINE_API FMessageLogSink
{
public:
	static FMessageLogSink& Get();

	// Every committed message, in commit order.
	const TArray<FMessageLogEntry>& GetEntries() const { return Entries; }
	// The committed messages of one listing of this severity or worse.
	TArray<FMessageLogEntry> GetEntries(const FName& LogName, EMessageSeverity::Type SeverityFilter = EMessageSeverity::Info) const;
	int32 NumMessages(const FName& LogName, EMessageSeverity::Type SeverityFilter = EMessageSeverity::Info) const;
	const TArray<FMessageLogOpenEvent>& GetOpenEvents() const { return OpenEvents; }
	const TArray<FMessageLogNotification>& GetNotifications() const { return Notifications; }

	// The label a listing is shown under (its name until one is set).
	void SetLabel(const FName& LogName, const FText& Label);
	FText GetLabel(const FName& LogName) const;

	// Forgets every entry, event and label.
	void Clear();

	void AddEntry(FMessageLogEntry&& Entry) { Entries.Add(MoveTemp(Entry)); }
	void AddOpenEvent(const FMessageLogOpenEvent& Event) { OpenEvents.Add(Event); }
	void AddNotification(const FMessageLogNotification& Notification) { Notifications.Add(Notification); }

private:
	TArray<FMessageLogEntry> Entries;
	TArray<FMessageLogOpenEvent> OpenEvents;
	TArray<FMessageLogNotification> Notifications;
	TMap<FName, FText> Labels;
};
