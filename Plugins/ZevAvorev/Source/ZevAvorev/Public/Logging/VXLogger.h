#pragma once

// IVXLogger: a logger with four outputs (on-screen messages, output log, message log, a player's console)
// and the settings each output reads.

#include "CoreTypes.h"
#include "Containers/String.h"
#include "Math/Color.h"
#include "Math/Vector2D.h"
#include "UObject/NameTypes.h"
#include "UObject/ObjectMacros.h"
#include "UObject/WeakObjectPtr.h"
#include "VXLogger.generated.h"

class APlayerController;

// A higher level has a greater number, that is, it is less severe.
UENUM()
enum class EVXLoggerLogLevel : uint8
{
	NoLogging = 0,
	Error,
	Warning,
	Info,
	Debug,
	Trace
};

class IVXLogger
{
public:
	IVXLogger();
	virtual ~IVXLogger() = default;

	virtual void LogScreen(EVXLoggerLogLevel Level, const FString& Message);
	virtual void LogOutputLog(EVXLoggerLogLevel Level, const FString& Message);
	virtual void LogMessageLog(EVXLoggerLogLevel Level, const FString& Message);
	// The level is not used: the console has no severities.
	virtual void LogClientConsole(EVXLoggerLogLevel Level, const FString& Message);

	// Whether LogMessageLog sends a message of this level elsewhere instead of the message log.
	bool IsRedirectedFromMessageLog(EVXLoggerLogLevel Level) const
	{
		return MessageLogRedirectAboveLevel != EVXLoggerLogLevel::NoLogging && Level > MessageLogRedirectAboveLevel;
	}

public:
	float ScreenTimeToDisplay = 5.f;
	FVector2D ScreenTextScale = FVector2D(1.f, 1.f);
	bool bScreenNewerOnTop = true;
	bool bForceEnableScreenMessages = false;

	bool bOutputLogEnabled = false;

	bool bMessageLogEnabled = true;
	FName MessageLogName;
	bool bMirrorMessageLogToOutputLog = true;
	// Messages of a higher level than this go to the output log instead (NoLogging: none do).
	EVXLoggerLogLevel MessageLogRedirectAboveLevel = EVXLoggerLogLevel::Warning;
	bool bOpenMessageLog = true;
	// The window opens for messages of a higher level than this.
	EVXLoggerLogLevel MessageLogOpenAboveLevel = EVXLoggerLogLevel::NoLogging;

	// Not owned: a weak pointer, so a destroyed controller is never reached.
	TWeakObjectPtr<APlayerController> ClientConsolePlayerController;

	FColor ScreenColorError = FColor::Red;
	FColor ScreenColorWarning = FColor::Yellow;
	FColor ScreenColorInfo = FColor::White;
	FColor ScreenColorDebug = FColor::Blue;
	FColor ScreenColorTrace = FColor::Cyan;
};
