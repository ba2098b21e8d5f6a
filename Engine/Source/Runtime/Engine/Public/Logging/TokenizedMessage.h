#pragma once

// A message-log entry: a severity and a row of tokens (texts) that read as one line.

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/String.h"
#include "Internationalization/Text.h"
#include "Templates/SharedPointer.h"

namespace EMessageSeverity
{
	// Lower is more severe; a filter of X keeps X and everything more severe.
	enum Type : uint8
	{
		CriticalError = 0,
		Error = 1,
		PerformanceWarning = 2,
		Warning = 3,
		Info = 4,
	};
}

// One piece of a message; only text tokens exist here.
class IMessageToken
{
public:
	virtual ~IMessageToken() = default;
	virtual const FText& ToText() const = 0;
};

class FTextToken : public IMessageToken
{
public:
	static TSharedRef<FTextToken> Create(const FText& InMessage) { return MakeShared<FTextToken>(InMessage); }
	explicit FTextToken(const FText& InMessage) : Message(InMessage) {}
	virtual const FText& ToText() const override { return Message; }

private:
	FText Message;
};

class FTokenizedMessage : public TSharedFromThis<FTokenizedMessage>
{
public:
	static TSharedRef<FTokenizedMessage> Create(EMessageSeverity::Type InSeverity, const FText& InMessageText = FText());

	explicit FTokenizedMessage(EMessageSeverity::Type InSeverity) : Severity(InSeverity) {}

	TSharedRef<FTokenizedMessage> AddToken(const TSharedRef<IMessageToken>& InToken);
	TSharedRef<FTokenizedMessage> AddText(const FText& InText) { return AddToken(FTextToken::Create(InText)); }

	// The tokens' texts joined by single spaces.
	FText ToText() const;
	EMessageSeverity::Type GetSeverity() const { return Severity; }
	void SetSeverity(EMessageSeverity::Type InSeverity) { Severity = InSeverity; }
	const TArray<TSharedRef<IMessageToken>>& GetMessageTokens() const { return MessageTokens; }

	// "Error", "Performance Warning", "Warning" or "Info".
	static const TCHAR* SeverityToString(EMessageSeverity::Type InSeverity);

private:
	EMessageSeverity::Type Severity;
	TArray<TSharedRef<IMessageToken>> MessageTokens;
};
