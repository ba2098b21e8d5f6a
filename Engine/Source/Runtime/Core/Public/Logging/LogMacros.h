#pragma once

// UE_LOG and the log category declarations. A line is formatted with FString::Printf and sent to GLog;
// a Fatal line is logged and then stops the program (only for our own invariants, never bad input).

#include <type_traits>

#include "CoreTypes.h"
#include "Containers/String.h"
#include "Logging/LogCategory.h"
#include "Logging/LogVerbosity.h"

#define COMPILED_IN_MINIMUM_VERBOSITY VeryVerbose

struct FMsg
{
	// Sends one finished line to GLog.
	static void LogString(const ANSICHAR* File, int32 Line, const FName& Category, ELogVerbosity::Type Verbosity, const TCHAR* Message);

	template <typename... Types>
	static void Logf(const ANSICHAR* File, int32 Line, const FName& Category, ELogVerbosity::Type Verbosity, const TCHAR* Fmt, Types&&... Args)
	{
		const FString Message = FString::Printf(Fmt, Forward<Types>(Args)...);
		LogString(File, Line, Category, Verbosity, *Message);
	}

	// Flushes the log and ends the program; what a Fatal line does after it is logged.
	[[noreturn]] static void FatalError(const ANSICHAR* File, int32 Line);
};

#define UE_PRIVATE_LOG_CATEGORY_TYPE(CategoryName) std::remove_cvref_t<decltype(CategoryName)>
#define UE_PRIVATE_LOG_COMPILED_IN(CategoryName, Verbosity) \
	(((ELogVerbosity::Verbosity & ELogVerbosity::VerbosityMask) <= ELogVerbosity::COMPILED_IN_MINIMUM_VERBOSITY) && \
	 ((ELogVerbosity::Verbosity & ELogVerbosity::VerbosityMask) <= (int32)UE_PRIVATE_LOG_CATEGORY_TYPE(CategoryName)::CompileTimeVerbosity))
#define UE_PRIVATE_LOG_IS_FATAL(Verbosity) ((ELogVerbosity::Verbosity & ELogVerbosity::VerbosityMask) == ELogVerbosity::Fatal)

#if NO_LOGGING

#define UE_LOG(CategoryName, Verbosity, Format, ...) \
	do { if constexpr (UE_PRIVATE_LOG_IS_FATAL(Verbosity)) { FMsg::FatalError(__FILE__, __LINE__); } } while (0)
#define UE_CLOG(Condition, CategoryName, Verbosity, Format, ...) \
	do { if constexpr (UE_PRIVATE_LOG_IS_FATAL(Verbosity)) { if (Condition) { FMsg::FatalError(__FILE__, __LINE__); } } } while (0)
#define UE_LOG_ACTIVE(CategoryName, Verbosity) (false)

#else

// A Fatal line is never suppressed at run time.
#define UE_LOG(CategoryName, Verbosity, Format, ...) \
	do \
	{ \
		if constexpr (UE_PRIVATE_LOG_COMPILED_IN(CategoryName, Verbosity)) \
		{ \
			if (UE_PRIVATE_LOG_IS_FATAL(Verbosity) || !CategoryName.IsSuppressed(ELogVerbosity::Verbosity)) \
			{ \
				FMsg::Logf(__FILE__, __LINE__, CategoryName.GetCategoryName(), ELogVerbosity::Verbosity, Format __VA_OPT__(,) __VA_ARGS__); \
				if constexpr (UE_PRIVATE_LOG_IS_FATAL(Verbosity)) \
				{ \
					FMsg::FatalError(__FILE__, __LINE__); \
				} \
			} \
		} \
	} while (0)

// As UE_LOG when Condition holds; Condition is evaluated only when the line would be printed.
#define UE_CLOG(Condition, CategoryName, Verbosity, Format, ...) \
	do \
	{ \
		if constexpr (UE_PRIVATE_LOG_COMPILED_IN(CategoryName, Verbosity)) \
		{ \
			if (UE_PRIVATE_LOG_IS_FATAL(Verbosity) || !CategoryName.IsSuppressed(ELogVerbosity::Verbosity)) \
			{ \
				if (Condition) \
				{ \
					FMsg::Logf(__FILE__, __LINE__, CategoryName.GetCategoryName(), ELogVerbosity::Verbosity, Format __VA_OPT__(,) __VA_ARGS__); \
					if constexpr (UE_PRIVATE_LOG_IS_FATAL(Verbosity)) \
					{ \
						FMsg::FatalError(__FILE__, __LINE__); \
					} \
				} \
			} \
		} \
	} while (0)

#define UE_LOG_ACTIVE(CategoryName, Verbosity) \
	(UE_PRIVATE_LOG_COMPILED_IN(CategoryName, Verbosity) && !CategoryName.IsSuppressed(ELogVerbosity::Verbosity))

#endif

#define UE_GET_LOG_VERBOSITY(CategoryName) CategoryName.GetVerbosity()
#define UE_SET_LOG_VERBOSITY(CategoryName, Verbosity) CategoryName.SetVerbosity(ELogVerbosity::Verbosity)

#define DECLARE_LOG_CATEGORY_EXTERN(CategoryName, DefaultVerbosity, CompileTimeVerbosity) \
	extern struct FLogCategory##CategoryName : public FLogCategory<ELogVerbosity::DefaultVerbosity, ELogVerbosity::CompileTimeVerbosity> \
	{ \
		FORCEINLINE FLogCategory##CategoryName() : FLogCategory(TEXT(#CategoryName)) {} \
	} CategoryName;

#define DEFINE_LOG_CATEGORY(CategoryName) FLogCategory##CategoryName CategoryName;

#define DEFINE_LOG_CATEGORY_STATIC(CategoryName, DefaultVerbosity, CompileTimeVerbosity) \
	static struct FLogCategory##CategoryName : public FLogCategory<ELogVerbosity::DefaultVerbosity, ELogVerbosity::CompileTimeVerbosity> \
	{ \
		FORCEINLINE FLogCategory##CategoryName() : FLogCategory(TEXT(#CategoryName)) {} \
	} CategoryName;

// Inside a class body; DEFINE_LOG_CATEGORY_CLASS(Class, CategoryName) goes in one source file.
#define DECLARE_LOG_CATEGORY_CLASS(CategoryName, DefaultVerbosity, CompileTimeVerbosity) \
	struct FLogCategory##CategoryName : public FLogCategory<ELogVerbosity::DefaultVerbosity, ELogVerbosity::CompileTimeVerbosity> \
	{ \
		FORCEINLINE FLogCategory##CategoryName() : FLogCategory(TEXT(#CategoryName)) {} \
	}; \
	static FLogCategory##CategoryName CategoryName;

#define DEFINE_LOG_CATEGORY_CLASS(Class, CategoryName) Class::FLogCategory##CategoryName Class::CategoryName;

DECLARE_LOG_CATEGORY_EXTERN(LogTemp, Log, All);
