#pragma once

// FSelfRegisteringExec: an FExec that is asked about every typed line for as long as it lives
// (typically a file-scope static), before the console manager runs the line.

#include "Misc/Exec.h"

class CORE_API FSelfRegisteringExec : public FExec
{
public:
	FSelfRegisteringExec();
	virtual ~FSelfRegisteringExec() override;
	FSelfRegisteringExec(const FSelfRegisteringExec&) = delete;
	FSelfRegisteringExec& operator=(const FSelfRegisteringExec&) = delete;

	// Offers the line to every living instance in the order they were made; true once one claims it.
	static bool StaticExec(UWorld* InWorld, const TCHAR* Cmd, FOutputDevice& Ar);
};
