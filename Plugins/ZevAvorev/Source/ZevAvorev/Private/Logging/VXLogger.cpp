/*
 * Writes a message to one destination at a time: screen, output log, message log or client
 * console. The message log path can divert a message to the output log, and it relies on the
 * caller to write that message itself when the output log is enabled. Levels are translated
 * separately for each destination, since each has its own scale.
 */
#include "Logging/VXLogger.h"

#include "Engine/Engine.h"
#include "Engine/OnScreenMessages.h"
#include "GameFramework/PlayerController.h"
#include "Internationalization/Text.h"
#include "Logging/DlgLogger.h"
#include "Logging/MessageLog.h"

IVXLogger::IVXLogger()
	: MessageLogName(TEXT("PIE"))
{
}

void IVXLogger::LogScreen(EVXLoggerLogLevel Level, const FString& Message)
{
	if (GEngine == nullptr)
	{
		return;
	}

	// The flag is global to the engine, so its old value is kept and put back after the message is
	// added.
	const bool bPreviousScreenMessagesEnabled = GAreScreenMessagesEnabled;
	if (bForceEnableScreenMessages)
	{
		GAreScreenMessagesEnabled = true;
	}

	FColor Color = ScreenColorInfo;
	switch (Level)
	{
	case EVXLoggerLogLevel::Error: Color = ScreenColorError; break;
	case EVXLoggerLogLevel::Warning: Color = ScreenColorWarning; break;
	case EVXLoggerLogLevel::Info: Color = ScreenColorInfo; break;
	case EVXLoggerLogLevel::Debug: Color = ScreenColorDebug; break;
	case EVXLoggerLogLevel::Trace: Color = ScreenColorTrace; break;
	default: break;
	}

	// Key -1: always a new line.
	GEngine->AddOnScreenDebugMessage(-1, ScreenTimeToDisplay, Color, Message, bScreenNewerOnTop, ScreenTextScale);

	if (bForceEnableScreenMessages)
	{
		GAreScreenMessagesEnabled = bPreviousScreenMessagesEnabled;
	}
}

void IVXLogger::LogOutputLog(EVXLoggerLogLevel Level, const FString& Message)
{
#if !NO_LOGGING
	switch (Level)
	{
	// The message is passed as an argument to "%s", not as the format, so a percent sign in it
	// prints literally.
	case EVXLoggerLogLevel::Error: UE_LOG(LogDlgSystem, Error, TEXT("%s"), *Message); break;
	case EVXLoggerLogLevel::Warning: UE_LOG(LogDlgSystem, Warning, TEXT("%s"), *Message); break;
	case EVXLoggerLogLevel::Debug: UE_LOG(LogDlgSystem, Verbose, TEXT("%s"), *Message); break;
	case EVXLoggerLogLevel::Trace: UE_LOG(LogDlgSystem, VeryVerbose, TEXT("%s"), *Message); break;
	default: UE_LOG(LogDlgSystem, Log, TEXT("%s"), *Message); break;
	}
#endif
}

void IVXLogger::LogMessageLog(EVXLoggerLogLevel Level, const FString& Message)
{
	if (IsRedirectedFromMessageLog(Level))
	{
		// With the output log enabled, FDlgLogger::Log writes the redirected message; writing it
		// here too would show it twice.
		if (!bOutputLogEnabled)
		{
			LogOutputLog(Level, Message);
		}
		return;
	}

	// Debug and Trace have no severity of their own here and appear as Info.
	EMessageSeverity::Type Severity = EMessageSeverity::Info;
	if (Level == EVXLoggerLogLevel::Error)
	{
		Severity = EMessageSeverity::Error;
	}
	else if (Level == EVXLoggerLogLevel::Warning)
	{
		Severity = EMessageSeverity::Warning;
	}

	FMessageLog MessageLog(MessageLogName);
	MessageLog.SuppressLoggingToOutputLog(!bMirrorMessageLogToOutputLog);
	MessageLog.Message(Severity, FText::FromString(Message));
	// The comparison is strict: a message exactly at the threshold level does not open the log.
	if (bOpenMessageLog && Level > MessageLogOpenAboveLevel)
	{
		MessageLog.Open(Severity, false);
	}
	// The message is committed to the listing when MessageLog goes out of scope.
}

void IVXLogger::LogClientConsole(EVXLoggerLogLevel Level, const FString& Message)
{
	// The controller is held weakly, so Get gives null once it has been destroyed.
	APlayerController* PlayerController = ClientConsolePlayerController.Get();
	if (PlayerController != nullptr && PlayerController->IsValidLowLevel())
	{
		PlayerController->ClientMessage(Message, NAME_None, 0.f);
	}
}
