#pragma once

// check() guards our own invariants and stops the program; ensure() reports once and lets it go on.
// Neither is ever the way bad input is handled.

#include "CoreTypes.h"

struct FDebug
{
	[[noreturn]] static void AssertFailed(const char* Expr, const char* File, int32 Line, const char* Message = nullptr);
	// Reports a failed ensure (to standard error and the log); returns false so it can sit in an if.
	static bool EnsureFailed(const char* Expr, const char* File, int32 Line, const char* Message = nullptr);
};

#define check(expr) do { if (UNLIKELY(!(expr))) { FDebug::AssertFailed(#expr, __FILE__, __LINE__); } } while (0)
#define checkf(expr, ...) do { if (UNLIKELY(!(expr))) { FDebug::AssertFailed(#expr, __FILE__, __LINE__, "checkf"); } } while (0)
#define verify(expr) check(expr)
#define verifyf(expr, ...) checkf(expr, __VA_ARGS__)
#define checkNoEntry() FDebug::AssertFailed("unreachable code", __FILE__, __LINE__)
#define unimplemented() FDebug::AssertFailed("not implemented", __FILE__, __LINE__)
#ifdef NDEBUG
#define checkSlow(expr) do { } while (0)
#else
#define checkSlow(expr) check(expr)
#endif

#define ensure(expr) (LIKELY(!!(expr)) || [](const char* E, const char* F, int L) { static bool bFired = false; if (!bFired) { bFired = true; return FDebug::EnsureFailed(E, F, L); } return false; }(#expr, __FILE__, __LINE__))
#define ensureMsgf(expr, ...) ensure(expr)
#define ensureAlways(expr) (LIKELY(!!(expr)) || FDebug::EnsureFailed(#expr, __FILE__, __LINE__))
#define ensureAlwaysMsgf(expr, ...) ensureAlways(expr)
