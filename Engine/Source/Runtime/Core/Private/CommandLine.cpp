/*
 * Holds the process command line as one string, with the first version set kept apart from later
 * edits. BuildFromArgV turns an argument array into such a string, quoting arguments that contain
 * spaces.
 */
#include "Misc/CommandLine.h"

namespace
{
	struct FCommandLineState
	{
		FString Current;
		FString Original;
		bool bInitialized = false;
	};

	FCommandLineState& GetState()
	{
		static FCommandLineState State;
		return State;
	}

	bool HasWhitespace(const FString& Str)
	{
		for (TCHAR C : Str)
		{
			if (FChar::IsWhitespace(C)) { return true; }
		}
		return false;
	}
}

bool FCommandLine::Set(const TCHAR* NewCommandLine)
{
	FCommandLineState& State = GetState();
	State.Current = NewCommandLine ? NewCommandLine : TEXT("");
	// Only the first Set fills Original; later ones change just Current until Reset.
	if (!State.bInitialized) { State.Original = State.Current; }
	State.bInitialized = true;
	return true;
}

const TCHAR* FCommandLine::Get() { return *GetState().Current; }
const TCHAR* FCommandLine::GetOriginal() { return *GetState().Original; }

void FCommandLine::Append(const TCHAR* AppendString)
{
	FCommandLineState& State = GetState();
	State.Current += AppendString ? AppendString : TEXT("");
	State.bInitialized = true;
}

bool FCommandLine::IsInitialized() { return GetState().bInitialized; }

void FCommandLine::Reset()
{
	GetState() = FCommandLineState();
}

FString FCommandLine::BuildFromArgV(const TCHAR* Prefix, int32 ArgC, ANSICHAR* ArgV[], const TCHAR* Suffix)
{
	FString Result = Prefix ? Prefix : TEXT("");
	// Starts at 1 to skip the program name.
	for (int32 i = 1; i < ArgC; ++i)
	{
		if (!ArgV || !ArgV[i]) { continue; }
		FString Arg(ArgV[i]);
		// An argument that already contains a quote is left as it is, so it is not quoted twice.
		if (HasWhitespace(Arg) && !Arg.Contains(TEXT("\""), ESearchCase::CaseSensitive))
		{
			int32 Equals = INDEX_NONE;
			// Quotes go round the value alone when the part before '=' has no space: -Name=My Game
			// becomes -Name="My Game", while My Game becomes "My Game".
			if (Arg.FindChar(TCHAR('='), Equals) && !HasWhitespace(Arg.Left(Equals)))
			{
				Arg = Arg.Left(Equals + 1) + TEXT("\"") + Arg.RightChop(Equals + 1) + TEXT("\"");
			}
			else
			{
				Arg = TEXT("\"") + Arg + TEXT("\"");
			}
		}
		if (!Result.IsEmpty()) { Result.AppendChar(TCHAR(' ')); }
		Result += Arg;
	}
	if (Suffix && *Suffix)
	{
		if (!Result.IsEmpty()) { Result.AppendChar(TCHAR(' ')); }
		Result += Suffix;
	}
	return Result;
}
