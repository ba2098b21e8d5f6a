/*
 * Builds one log line as "Category: Verbosity: Message", leaving out a None category, the plain
 * Log level and a null message.
 */
#include "Misc/OutputDevice.h"

FString FOutputDeviceHelper::FormatLogLine(ELogVerbosity::Type Verbosity, const FName& Category, const TCHAR* Message)
{
	FString Line;
	if (!Category.IsNone())
	{
		Line += Category.ToString();
		Line += TEXT(": ");
	}
	if ((Verbosity & ELogVerbosity::VerbosityMask) != ELogVerbosity::Log)
	{
		Line += ToString(Verbosity);
		Line += TEXT(": ");
	}
	if (Message)
	{
		Line += Message;
	}
	return Line;
}
