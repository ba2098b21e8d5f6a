#pragma once

// Something log lines can be written to: standard error, a capture in a test, the in-game console.

#include "CoreTypes.h"
#include "Containers/String.h"
#include "Logging/LogCategory.h"
#include "Logging/LogVerbosity.h"

class FOutputDevice
{
public:
	FOutputDevice() = default;
	FOutputDevice(const FOutputDevice&) = default;
	FOutputDevice& operator=(const FOutputDevice&) = default;
	virtual ~FOutputDevice() = default;

	// One log line, without its line terminator.
	virtual void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) = 0;
	virtual void Flush() {}
	// Called when the device is about to go away; no more lines follow.
	virtual void TearDown() {}

	void Log(const TCHAR* S) { Serialize(S, ELogVerbosity::Log, FName()); }
	void Log(ELogVerbosity::Type Verbosity, const TCHAR* S) { Serialize(S, Verbosity, FName()); }
	void Log(const FName& Category, ELogVerbosity::Type Verbosity, const TCHAR* S) { Serialize(S, Verbosity, Category); }
	void Log(const FString& S) { Serialize(*S, ELogVerbosity::Log, FName()); }
	void Log(ELogVerbosity::Type Verbosity, const FString& S) { Serialize(*S, Verbosity, FName()); }
	void Log(const FName& Category, ELogVerbosity::Type Verbosity, const FString& S) { Serialize(*S, Verbosity, Category); }

	template <typename... Types>
	void Logf(const TCHAR* Fmt, Types&&... Args)
	{
		Log(FString::Printf(Fmt, Forward<Types>(Args)...));
	}
	template <typename... Types>
	void Logf(ELogVerbosity::Type Verbosity, const TCHAR* Fmt, Types&&... Args)
	{
		Log(Verbosity, FString::Printf(Fmt, Forward<Types>(Args)...));
	}
	template <typename... Types>
	void CategorizedLogf(const FName& Category, ELogVerbosity::Type Verbosity, const TCHAR* Fmt, Types&&... Args)
	{
		Log(Category, Verbosity, FString::Printf(Fmt, Forward<Types>(Args)...));
	}
};

struct FOutputDeviceHelper
{
	// A line as standard error shows it: "Category: Verbosity: text", without the verbosity for
	// Log lines and without the category when it is None.
	static FString FormatLogLine(ELogVerbosity::Type Verbosity, const FName& Category, const TCHAR* Message = nullptr);
};
