/*
 * Keeps a log category's runtime verbosity at or below its compile-time limit, both at
 * construction and when SetVerbosity changes it.
 */
#include "Logging/LogCategory.h"

#include "Containers/String.h"

namespace
{
	ELogVerbosity::Type ClampVerbosity(ELogVerbosity::Type Verbosity, ELogVerbosity::Type Limit)
	{
		// Strips flag bits before comparing; a request for Verbose under a Warning limit gives
		// Warning, the lower number.
		const uint8 Level = Verbosity & ELogVerbosity::VerbosityMask;
		return (ELogVerbosity::Type)(Level < uint8(Limit) ? Level : uint8(Limit));
	}
}

FLogCategoryBase::FLogCategoryBase(const TCHAR* InCategoryName, ELogVerbosity::Type InDefaultVerbosity, ELogVerbosity::Type InCompileTimeVerbosity)
	: Verbosity(ELogVerbosity::NoLogging)
	, DefaultVerbosity(InDefaultVerbosity)
	, CompileTimeVerbosity(InCompileTimeVerbosity)
	, CategoryName(InCategoryName)
{
	ResetFromDefault();
}

void FLogCategoryBase::SetVerbosity(ELogVerbosity::Type NewVerbosity)
{
	Verbosity = ClampVerbosity(NewVerbosity, CompileTimeVerbosity);
}

void FLogCategoryBase::ResetFromDefault()
{
	SetVerbosity(DefaultVerbosity);
}
