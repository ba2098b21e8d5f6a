#pragma once

// check() guards our own invariants and stops the program; ensure() reports once and lets it go on.
// Neither is ever the way bad input is handled.

#include <type_traits>

#include "CoreTypes.h"

class FString;

struct FDebug
{
	[[noreturn]] static void AssertFailed(const char* Expr, const char* File, int32 Line, const TCHAR* Message = nullptr);
	// Reports a failed ensure as an Error of LogOutputDevice; returns false so it can sit in an if.
	static bool EnsureFailed(const char* Expr, const char* File, int32 Line, const TCHAR* Message = nullptr);

	// The formatting forms, used by checkf/ensureMsgf. FString is named through a dependent type so
	// this header needs no string header; the message is formatted only once the check has failed.
	template <typename... Types>
	[[noreturn]] static FORCENOINLINE void AssertFailedf(const char* Expr, const char* File, int32 Line, const TCHAR* Fmt, const Types&... Args)
	{
		using StringType = std::conditional_t<sizeof...(Types) >= 0, FString, void>;
		const StringType Message = StringType::Printf(Fmt, Args...);
		AssertFailed(Expr, File, Line, *Message);
	}
	template <typename... Types>
	static FORCENOINLINE bool EnsureFailedf(const char* Expr, const char* File, int32 Line, const TCHAR* Fmt, const Types&... Args)
	{
		using StringType = std::conditional_t<sizeof...(Types) >= 0, FString, void>;
		const StringType Message = StringType::Printf(Fmt, Args...);
		return EnsureFailed(Expr, File, Line, *Message);
	}
};

#define check(expr) do { if (UNLIKELY(!(expr))) { FDebug::AssertFailed(#expr, __FILE__, __LINE__); } } while (0)
#define checkf(expr, format, ...) do { if (UNLIKELY(!(expr))) { FDebug::AssertFailedf(#expr, __FILE__, __LINE__, format __VA_OPT__(,) __VA_ARGS__); } } while (0)
#define verify(expr) check(expr)
#define verifyf(expr, format, ...) checkf(expr, format __VA_OPT__(,) __VA_ARGS__)
#define checkNoEntry() FDebug::AssertFailed("unreachable code", __FILE__, __LINE__)
#define unimplemented() FDebug::AssertFailed("not implemented", __FILE__, __LINE__)
#ifdef NDEBUG
#define checkSlow(expr) do { } while (0)
#define checkfSlow(expr, format, ...) do { } while (0)
#else
#define checkSlow(expr) check(expr)
#define checkfSlow(expr, format, ...) checkf(expr, format __VA_OPT__(,) __VA_ARGS__)
#endif

// ensure reports the first failure of each call site (each expansion has its own flag);
// ensureAlways reports every failure.
#define ensure(expr) (LIKELY(!!(expr)) || [](const char* E, const char* F, int L) { static bool bFired = false; if (!bFired) { bFired = true; return FDebug::EnsureFailed(E, F, L); } return false; }(#expr, __FILE__, __LINE__))
#define ensureMsgf(expr, format, ...) (LIKELY(!!(expr)) || [&]() { static bool bFired = false; if (!bFired) { bFired = true; return FDebug::EnsureFailedf(#expr, __FILE__, __LINE__, format __VA_OPT__(,) __VA_ARGS__); } return false; }())
#define ensureAlways(expr) (LIKELY(!!(expr)) || FDebug::EnsureFailed(#expr, __FILE__, __LINE__))
#define ensureAlwaysMsgf(expr, format, ...) (LIKELY(!!(expr)) || FDebug::EnsureFailedf(#expr, __FILE__, __LINE__, format __VA_OPT__(,) __VA_ARGS__))
