#pragma once

// FDlgLogger: the dialogue plug-in's logger. Every report of the plug-in goes through FDlgLogger::Get().

#include "CoreTypes.h"
#include "Containers/String.h"
#include "Logging/LogMacros.h"
#include "Logging/VXLogger.h"
#include "Templates/TemplateUtility.h"

// Every level reaches it by default: Debug and Trace are Verbose and VeryVerbose lines.
DECLARE_LOG_CATEGORY_EXTERN(LogDlgSystem, All, All);

class FDlgLogger : public IVXLogger
{
public:
	FDlgLogger();
	virtual ~FDlgLogger() override;

	static FDlgLogger& Get();

	// Called by the module's start-up: takes the six logger settings from the plug-in's settings.
	static void OnStart();

	// The front end: sends the message to the message log (bMessageLogEnabled) and to the output log
	// (bOutputLogEnabled), so that it reaches the output log at most once, and to the client console when
	// a player controller is attached.
	void Log(EVXLoggerLogLevel Level, const FString& Message);

	void Error(const FString& Message) { Log(EVXLoggerLogLevel::Error, Message); }
	void Warning(const FString& Message) { Log(EVXLoggerLogLevel::Warning, Message); }
	void Info(const FString& Message) { Log(EVXLoggerLogLevel::Info, Message); }
	void Debug(const FString& Message) { Log(EVXLoggerLogLevel::Debug, Message); }
	void Trace(const FString& Message) { Log(EVXLoggerLogLevel::Trace, Message); }

	template <typename... ArgTypes>
	void Errorf(const TCHAR* Format, ArgTypes&&... Args) { Logf(EVXLoggerLogLevel::Error, Format, Forward<ArgTypes>(Args)...); }
	template <typename... ArgTypes>
	void Warningf(const TCHAR* Format, ArgTypes&&... Args) { Logf(EVXLoggerLogLevel::Warning, Format, Forward<ArgTypes>(Args)...); }
	template <typename... ArgTypes>
	void Infof(const TCHAR* Format, ArgTypes&&... Args) { Logf(EVXLoggerLogLevel::Info, Format, Forward<ArgTypes>(Args)...); }
	template <typename... ArgTypes>
	void Debugf(const TCHAR* Format, ArgTypes&&... Args) { Logf(EVXLoggerLogLevel::Debug, Format, Forward<ArgTypes>(Args)...); }
	template <typename... ArgTypes>
	void Tracef(const TCHAR* Format, ArgTypes&&... Args) { Logf(EVXLoggerLogLevel::Trace, Format, Forward<ArgTypes>(Args)...); }

private:
	template <typename... ArgTypes>
	void Logf(EVXLoggerLogLevel Level, const TCHAR* Format, ArgTypes&&... Args)
	{
#if !NO_LOGGING
		Log(Level, FString::Printf(Format, Forward<ArgTypes>(Args)...));
#endif
	}
};
