/*
 * Answers questions about the running application: project name, build labels, and whether it runs
 * as a game or unattended. The project name and the unattended flag are process-wide state that
 * the setters can replace.
 */
#include "Misc/App.h"

#include "CoreGlobals.h"
#include "Misc/CommandLine.h"
#include "Misc/Parse.h"

namespace
{
	FString& ProjectNameStorage()
	{
		// Allocated once and never freed, so the name stays usable during static destruction.
		static FString* Name = new FString();
		return *Name;
	}

	// -1 until decided: the command line is read on first use, after the launcher has set it.
	int32 GUnattended = -1;
}

const TCHAR* FApp::GetProjectName()
{
	return HasProjectName() ? *ProjectNameStorage() : TEXT("Quorin");
}

bool FApp::HasProjectName()
{
	const FString& Name = ProjectNameStorage();
	return !Name.IsEmpty() && !Name.Equals(TEXT("None"), ESearchCase::IgnoreCase);
}

void FApp::SetProjectName(const TCHAR* InProjectName)
{
	ProjectNameStorage() = InProjectName ? InProjectName : TEXT("");
}

const TCHAR* FApp::GetBuildTargetName()
{
	return TEXT("Quorin");
}

const TCHAR* FApp::GetBuildVersion()
{
	return TEXT("Quorin-1.0");
}

const TCHAR* FApp::GetBuildDate()
{
	static const FString Date(__DATE__);
	return *Date;
}

bool FApp::IsGame()
{
	return !GIsEditor;
}

bool FApp::IsUnattended()
{
	if (GUnattended < 0)
	{
		// This early false is not stored, so a later call can still read the switch.
		if (!FCommandLine::IsInitialized())
		{
			return false;
		}
		GUnattended = FParse::Param(FCommandLine::Get(), TEXT("Unattended")) ? 1 : 0;
	}
	return GUnattended == 1;
}

void FApp::SetUnattended(bool bInUnattended)
{
	GUnattended = bInUnattended ? 1 : 0;
}
