/*
 * Reports failed checks and ensures through the log as one formatted line. AssertFailed flushes
 * and aborts, so it never returns; EnsureFailed logs and returns false, letting the caller carry
 * on.
 */
#include "Misc/AssertionMacros.h"

#include <cstdio>
#include <cstdlib>

#include "Containers/String.h"
#include "CoreGlobals.h"
#include "Logging/LogMacros.h"
#include "Misc/OutputDeviceRedirector.h"

namespace
{
	FString DescribeFailure(const char* Kind, const char* Expr, const char* File, int32 Line, const TCHAR* Message)
	{
		// A null or empty message adds nothing, not even the separating space: "Assertion failed:
		// X [File:a.cpp] [Line: 7]".
		return FString::Printf(TEXT("%s: %s [File:%s] [Line: %d]%s%s"), Kind, Expr, File, Line,
			(Message && *Message) ? TEXT(" ") : TEXT(""), Message ? Message : TEXT(""));
	}
}

void FDebug::AssertFailed(const char* Expr, const char* File, int32 Line, const TCHAR* Message)
{
	// A check failing inside the log itself must not recurse into the log again.
	static bool bAsserting = false;
	if (bAsserting)
	{
		std::fprintf(stderr, "Assertion failed while reporting an assertion: %s [File:%s] [Line: %d]\n", Expr, File, Line);
		std::fflush(stderr);
		std::abort();
	}
	bAsserting = true;
	const FString Text = DescribeFailure("Assertion failed", Expr, File, Line, Message);
	GLog->Serialize(*Text, ELogVerbosity::Error, LogOutputDevice.GetCategoryName());
	// Shown even while a test has silenced standard error.
	FOutputDevice* StdErr = GLog->GetStandardErrorDevice();
	// Written directly only when the log does not already reach this device; otherwise the text
	// would appear twice.
	if (!GLog->IsRedirectingTo(StdErr))
	{
		StdErr->Serialize(*Text, ELogVerbosity::Error, LogOutputDevice.GetCategoryName());
	}
	// Abort does not flush buffered output, so both are flushed first.
	GLog->Flush();
	StdErr->Flush();
	std::abort();
}

bool FDebug::EnsureFailed(const char* Expr, const char* File, int32 Line, const TCHAR* Message)
{
	const FString Text = DescribeFailure("Ensure condition failed", Expr, File, Line, Message);
	GLog->Serialize(*Text, ELogVerbosity::Error, LogOutputDevice.GetCategoryName());
	return false;
}
