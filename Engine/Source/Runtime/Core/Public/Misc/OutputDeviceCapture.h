#pragma once

// For tests: records every line logged through GLog while it is alive, optionally keeping them off
// standard error, so a test can assert what was logged.

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/String.h"
#include "Misc/OutputDevice.h"
#include "UObject/NameTypes.h"

struct FCapturedLogLine
{
	FName Category;
	ELogVerbosity::Type Verbosity = ELogVerbosity::Log;
	FString Message;
};

class FScopedLogCapture : public FOutputDevice
{
public:
	explicit FScopedLogCapture(bool bSilenceStandardError = false);
	virtual ~FScopedLogCapture() override;
	FScopedLogCapture(const FScopedLogCapture&) = delete;
	FScopedLogCapture& operator=(const FScopedLogCapture&) = delete;

	virtual void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) override;

	const TArray<FCapturedLogLine>& GetLines() const { return Lines; }
	int32 Num() const { return Lines.Num(); }
	void Clear() { Lines.Reset(); }

	// Lines of that verbosity (and of that category, when one is given).
	int32 CountLines(ELogVerbosity::Type Verbosity, const TCHAR* Category = nullptr) const;
	// Whether some line's message contains Text (case-sensitive), optionally of one verbosity.
	bool Contains(const TCHAR* Text) const;
	bool Contains(ELogVerbosity::Type Verbosity, const TCHAR* Text) const;
	// The lines as standard error would show them, each followed by "\n".
	FString ToString() const;

private:
	TArray<FCapturedLogLine> Lines;
	bool bRemovedStandardError = false;
};
