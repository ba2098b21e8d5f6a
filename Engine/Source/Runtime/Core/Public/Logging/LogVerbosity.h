#pragma once

// How important a log line is; a category prints lines at or below its verbosity.

#include "CoreTypes.h"

class FString;

namespace ELogVerbosity
{
	enum Type : uint8
	{
		NoLogging = 0,
		Fatal,
		Error,
		Warning,
		Display,
		Log,
		Verbose,
		VeryVerbose,
		All = VeryVerbose,
		NumVerbosity,
		VerbosityMask = 0xf,
		SetColor = 0x40,
		BreakOnLog = 0x80
	};
}

static_assert(ELogVerbosity::NumVerbosity - 1 < ELogVerbosity::VerbosityMask, "Verbosity mask cannot hold the verbosities");

// The verbosity's name ("Warning"), or "UnknownVerbosity".
const TCHAR* ToString(ELogVerbosity::Type Verbosity);

// Reads a verbosity name without regard to case; NoLogging when unknown.
ELogVerbosity::Type ParseLogVerbosityFromString(const FString& Text);
