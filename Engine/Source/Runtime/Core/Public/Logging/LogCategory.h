/*
 * Holds the run-time threshold that decides whether a log line prints, next to a compile-time
 * limit fixed by template arguments. The template passes both to the base, which carries the
 * state, so code can handle a category without knowing its template type. The log macros test the
 * compile-time limit first, then IsSuppressed.
 */
#pragma once

// A log category: its name, the verbosity it prints at now, and the most verbose level compiled in.

#include "CoreTypes.h"
#include "Logging/LogVerbosity.h"
#include "UObject/NameTypes.h"

struct FLogCategoryBase
{
	FLogCategoryBase(const TCHAR* CategoryName, ELogVerbosity::Type InDefaultVerbosity, ELogVerbosity::Type InCompileTimeVerbosity);

	FORCEINLINE bool IsSuppressed(ELogVerbosity::Type VerbosityLevel) const
	{
		// The mask strips flag bits such as SetColor before comparing. At Warning (3), an Error
		// line (2) prints and a Log line (5) is suppressed.
		return !((VerbosityLevel & ELogVerbosity::VerbosityMask) <= Verbosity);
	}
	FORCEINLINE const FName& GetCategoryName() const { return CategoryName; }
	FORCEINLINE ELogVerbosity::Type GetVerbosity() const { return Verbosity; }
	FORCEINLINE ELogVerbosity::Type GetDefaultVerbosity() const { return DefaultVerbosity; }
	FORCEINLINE ELogVerbosity::Type GetCompileTimeVerbosity() const { return CompileTimeVerbosity; }

	// Never above the compile-time verbosity: lines above it are not compiled in.
	void SetVerbosity(ELogVerbosity::Type NewVerbosity);
	void ResetFromDefault();

private:
	ELogVerbosity::Type Verbosity;
	ELogVerbosity::Type DefaultVerbosity;
	ELogVerbosity::Type CompileTimeVerbosity;
	FName CategoryName;
};

template <ELogVerbosity::Type InDefaultVerbosity, ELogVerbosity::Type InCompileTimeVerbosity>
struct FLogCategory : public FLogCategoryBase
{
	static_assert((InDefaultVerbosity & ELogVerbosity::VerbosityMask) < ELogVerbosity::NumVerbosity, "Bad default verbosity.");
	static_assert(InCompileTimeVerbosity < ELogVerbosity::NumVerbosity, "Bad compile-time verbosity.");

	// Hides the base field of the same name, giving the log macros a constant they can test in if
	// constexpr.
	enum
	{
		CompileTimeVerbosity = (int32)InCompileTimeVerbosity
	};

	FORCEINLINE FLogCategory(const TCHAR* InCategoryName)
		: FLogCategoryBase(InCategoryName, InDefaultVerbosity, InCompileTimeVerbosity)
	{
	}
};
