/*
 * Implements process-wide services on POSIX calls and the C++ standard library: environment
 * variables, exit, core count, a full memory fence and debug output on stderr. Text goes through
 * FileSystemInternal to become UTF-8 before it reaches a C call.
 */
#include "HAL/PlatformMisc.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "CoreGlobals.h"
#include "FileSystemInternal.h"

FString FPlatformMisc::GetEnvironmentVariable(const TCHAR* VariableName)
{
	const std::string Name = FileSystemInternal::ToUTF8(VariableName);
	const char* Value = Name.empty() ? nullptr : std::getenv(Name.c_str());
	return Value ? FString(Value) : FString();
}

void FPlatformMisc::SetEnvironmentVar(const TCHAR* VariableName, const TCHAR* Value)
{
	const std::string Name = FileSystemInternal::ToUTF8(VariableName);
	if (Name.empty() || Name.find('=') != std::string::npos) { return; }
	if (!Value || !*Value)
	{
		::unsetenv(Name.c_str());
		return;
	}
	::setenv(Name.c_str(), FileSystemInternal::ToUTF8(Value).c_str(), 1);
}

void FPlatformMisc::RequestExit(bool Force)
{
	if (Force)
	{
		// _Exit runs no atexit handlers or static destructors and need not flush C streams, so
		// they are flushed here first.
		std::fflush(nullptr);
		std::_Exit(0);
	}
	RequestEngineExit(TEXT("FPlatformMisc::RequestExit"));
}

int32 FPlatformMisc::NumberOfCores()
{
	const unsigned Count = std::thread::hardware_concurrency();
	// hardware_concurrency returns 0 when the count is unknown; callers still get 1.
	return Count ? int32(Count) : 1;
}

int32 FPlatformMisc::NumberOfCoresIncludingHyperthreads()
{
	return NumberOfCores();
}

void FPlatformMisc::MemoryBarrier()
{
	std::atomic_thread_fence(std::memory_order_seq_cst);
}

void FPlatformMisc::LowLevelOutputDebugString(const TCHAR* Message)
{
	const std::string Text = FileSystemInternal::ToUTF8(Message);
	std::fwrite(Text.data(), 1, Text.size(), stderr);
	if (Text.empty() || Text.back() != '\n') { std::fputc('\n', stderr); }
}
