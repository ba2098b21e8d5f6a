/*
 * Records log lines in memory while an object of this type is in scope. The constructor adds the
 * object to GLog, which then passes each line to Serialize; the queries search the stored lines,
 * and the destructor detaches the object again.
 */
#include "Misc/OutputDeviceCapture.h"

#include "CoreGlobals.h"
#include "Misc/OutputDeviceRedirector.h"

FScopedLogCapture::FScopedLogCapture(bool bSilenceStandardError)
{
	// The flag is set only when this capture did the removing, so a nested capture does not
	// restore standard error too early.
	if (bSilenceStandardError && GLog->IsRedirectingTo(GLog->GetStandardErrorDevice()))
	{
		GLog->RemoveOutputDevice(GLog->GetStandardErrorDevice());
		bRemovedStandardError = true;
	}
	GLog->AddOutputDevice(this);
}

FScopedLogCapture::~FScopedLogCapture()
{
	// GLog holds a raw pointer to this object, so it must go before the object dies.
	GLog->RemoveOutputDevice(this);
	if (bRemovedStandardError)
	{
		GLog->AddOutputDevice(GLog->GetStandardErrorDevice());
	}
}

void FScopedLogCapture::Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category)
{
	FCapturedLogLine& Line = Lines[Lines.AddDefaulted()];
	Line.Category = Category;
	// Flag bits are masked off here because the queries compare verbosity with ==.
	Line.Verbosity = (ELogVerbosity::Type)(Verbosity & ELogVerbosity::VerbosityMask);
	Line.Message = V ? V : TEXT("");
}

int32 FScopedLogCapture::CountLines(ELogVerbosity::Type Verbosity, const TCHAR* Category) const
{
	int32 Count = 0;
	for (const FCapturedLogLine& Line : Lines)
	{
		// A null Category counts lines of every category.
		if (Line.Verbosity == Verbosity && (!Category || Line.Category == Category))
		{
			++Count;
		}
	}
	return Count;
}

bool FScopedLogCapture::Contains(const TCHAR* Text) const
{
	for (const FCapturedLogLine& Line : Lines)
	{
		if (Line.Message.Contains(Text, ESearchCase::CaseSensitive))
		{
			return true;
		}
	}
	return false;
}

bool FScopedLogCapture::Contains(ELogVerbosity::Type Verbosity, const TCHAR* Text) const
{
	for (const FCapturedLogLine& Line : Lines)
	{
		if (Line.Verbosity == Verbosity && Line.Message.Contains(Text, ESearchCase::CaseSensitive))
		{
			return true;
		}
	}
	return false;
}

FString FScopedLogCapture::ToString() const
{
	FString Result;
	for (const FCapturedLogLine& Line : Lines)
	{
		Result += FOutputDeviceHelper::FormatLogLine(Line.Verbosity, Line.Category, *Line.Message);
		Result += TEXT("\n");
	}
	return Result;
}
