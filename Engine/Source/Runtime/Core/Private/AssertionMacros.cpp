#include "Misc/AssertionMacros.h"

#include <cstdio>
#include <cstdlib>

void FDebug::AssertFailed(const char* Expr, const char* File, int32 Line, const char* Message)
{
	std::fprintf(stderr, "Assertion failed: %s [%s:%d]%s%s\n", Expr, File, Line, Message ? " " : "", Message ? Message : "");
	std::fflush(stderr);
	std::abort();
}

bool FDebug::EnsureFailed(const char* Expr, const char* File, int32 Line, const char* Message)
{
	std::fprintf(stderr, "Ensure condition failed: %s [%s:%d]%s%s\n", Expr, File, Line, Message ? " " : "", Message ? Message : "");
	return false;
}
