/*
 * Converts log verbosity levels to and from their names.
 */
#include "Logging/LogVerbosity.h"

#include "Containers/String.h"

namespace
{
	// Indexed by the masked level, so the order must match the enum values.
	const TCHAR* const VerbosityNames[] = {
		TEXT("NoLogging"), TEXT("Fatal"), TEXT("Error"), TEXT("Warning"), TEXT("Display"), TEXT("Log"), TEXT("Verbose"), TEXT("VeryVerbose")};
}

const TCHAR* ToString(ELogVerbosity::Type Verbosity)
{
	const int32 Index = Verbosity & ELogVerbosity::VerbosityMask;
	return Index < ELogVerbosity::NumVerbosity ? VerbosityNames[Index] : TEXT("UnknownVerbosity");
}

ELogVerbosity::Type ParseLogVerbosityFromString(const FString& Text)
{
	for (int32 Index = 0; Index < ELogVerbosity::NumVerbosity; ++Index)
	{
		if (Text.Equals(VerbosityNames[Index], ESearchCase::IgnoreCase))
		{
			return (ELogVerbosity::Type)Index;
		}
	}
	if (Text.Equals(TEXT("All"), ESearchCase::IgnoreCase))
	{
		return ELogVerbosity::All;
	}
	// Unknown text gives the same result as "NoLogging", so a caller cannot tell a typo apart.
	return ELogVerbosity::NoLogging;
}
