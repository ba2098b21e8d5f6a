/*
 * Sends a dialogue message to the message log, the output log and a client console, each under its
 * own condition. One shared logger holds the switches and thresholds. OnStart copies them from the
 * settings, and Log consults the copies rather than the settings object.
 */
#include "Logging/DlgLogger.h"

#include "Internationalization/Text.h"
#include "Logging/MessageLog.h"
#include "ZevAvorevSettings.h"

DEFINE_LOG_CATEGORY(LogDlgSystem);

namespace
{
const TCHAR* const MESSAGE_LOG_NAME = TEXT("Dialogue Plugin");
}

FDlgLogger::FDlgLogger()
{
	MessageLogName = FName(MESSAGE_LOG_NAME);
}

FDlgLogger::~FDlgLogger() = default;

FDlgLogger& FDlgLogger::Get()
{
	// Built on the first call, so other code can log without depending on static initialization
	// order.
	static FDlgLogger Instance;
	return Instance;
}

void FDlgLogger::OnStart()
{
	FDlgLogger& Logger = Get();
	const FText Label = NSLOCTEXT("DlgLogger", "dlg_key", "Dialogue System Plugin");
	FMessageLogSink::Get().SetLabel(Logger.MessageLogName, Label);

	const UZevAvorevSettings* Settings = GetDefault<UZevAvorevSettings>();
	Logger.bMessageLogEnabled = Settings->bEnableMessageLog;
	Logger.bMirrorMessageLogToOutputLog = Settings->bMessageLogMirrorToOutputLog;
	Logger.bOpenMessageLog = Settings->bMessageLogOpen;
	Logger.bOutputLogEnabled = Settings->bEnableOutputLog;
	Logger.MessageLogRedirectAboveLevel = Settings->RedirectMessageLogLevelsHigherThan;
	Logger.MessageLogOpenAboveLevel = Settings->OpenMessageLogLevelsHigherThan;
}

void FDlgLogger::Log(EVXLoggerLogLevel Level, const FString& Message)
{
#if !NO_LOGGING
	if (bMessageLogEnabled)
	{
		LogMessageLog(Level, Message);
	}
	// With mirroring on, a redirected message is still written here, because LogMessageLog leaves
	// it out of the message log.
	if (bOutputLogEnabled)
	{
		// A message kept in a mirrored message log has already reached the output log.
		const bool bAlreadyInOutputLog = bMessageLogEnabled && bMirrorMessageLogToOutputLog && !IsRedirectedFromMessageLog(Level);
		if (!bAlreadyInOutputLog)
		{
			LogOutputLog(Level, Message);
		}
	}
	if (ClientConsolePlayerController.IsValid())
	{
		LogClientConsole(Level, Message);
	}
#endif
}
