#include "Misc/CoreMisc.h"

#include "Containers/Array.h"

namespace
{
	// Created on first use, so instances made by static initialisers in any order are safe.
	TArray<FSelfRegisteringExec*>& RegisteredExecs()
	{
		static TArray<FSelfRegisteringExec*> Execs;
		return Execs;
	}
}

FSelfRegisteringExec::FSelfRegisteringExec()
{
	RegisteredExecs().Add(this);
}

FSelfRegisteringExec::~FSelfRegisteringExec()
{
	RegisteredExecs().Remove(this);
}

bool FSelfRegisteringExec::StaticExec(UWorld* InWorld, const TCHAR* Cmd, FOutputDevice& Ar)
{
	// A handler may make or destroy others while it runs: ask a copy, and only those still alive.
	const TArray<FSelfRegisteringExec*> Execs = RegisteredExecs();
	for (FSelfRegisteringExec* Exec : Execs)
	{
		if (RegisteredExecs().Contains(Exec) && Exec->Exec(InWorld, Cmd, Ar)) { return true; }
	}
	return false;
}
