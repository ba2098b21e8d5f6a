/*
 * Sends log messages to the global redirector and ends the process when FatalError is called.
 */
#include "Logging/LogMacros.h"

#include <cstdlib>

#include "CoreGlobals.h"
#include "Misc/OutputDeviceRedirector.h"

DEFINE_LOG_CATEGORY(LogTemp);

void FMsg::LogString(const ANSICHAR* File, int32 Line, const FName& Category, ELogVerbosity::Type Verbosity, const TCHAR* Message)
{
	GLog->Serialize(Message, Verbosity, Category);
	// A fatal line is shown even while a test has silenced standard error.
	if ((Verbosity & ELogVerbosity::VerbosityMask) == ELogVerbosity::Fatal)
	{
		FOutputDevice* StdErr = GLog->GetStandardErrorDevice();
		// Skipped when standard error is already a target, or the line would appear twice.
		if (!GLog->IsRedirectingTo(StdErr))
		{
			StdErr->Serialize(Message, Verbosity, Category);
			StdErr->Flush();
		}
	}
}

void FMsg::FatalError(const ANSICHAR* File, int32 Line)
{
	GLog->Serialize(*FString::Printf(TEXT("Fatal error: [File:%s] [Line: %d]"), File, Line), ELogVerbosity::Error, LogCore.GetCategoryName());
	// abort does not run normal exit cleanup, so buffered output has to go out first.
	GLog->Flush();
	std::abort();
}
