#pragma once

// FApp: facts about the running program (project and target names, build version, game or not,
// unattended or not) and the frame clock the engine loop advances.

#include "CoreTypes.h"
#include "Containers/String.h"

class FApp
{
public:
	// The project's name: the one set by SetProjectName or the primary game module, else "Quorin".
	static const TCHAR* GetProjectName();
	static bool HasProjectName();
	static void SetProjectName(const TCHAR* InProjectName);

	// The name of the executable's build target.
	static const TCHAR* GetBuildTargetName();
	static const TCHAR* GetBuildVersion();
	static const TCHAR* GetBuildDate();

	static bool IsGame();
	// True when the command line has -Unattended (no prompts, for tests and CI), or after SetUnattended.
	static bool IsUnattended();
	static void SetUnattended(bool bInUnattended);

	static double GetCurrentTime() { return CurrentTime; }
	static void SetCurrentTime(double Seconds) { CurrentTime = Seconds; }
	static double GetLastTime() { return LastTime; }
	static void UpdateLastTime() { LastTime = CurrentTime; }
	static double GetDeltaTime() { return DeltaTime; }
	static void SetDeltaTime(double Seconds) { DeltaTime = Seconds; }
	static double GetFixedDeltaTime() { return FixedDeltaTime; }
	static void SetFixedDeltaTime(double Seconds) { FixedDeltaTime = Seconds; }
	static bool UseFixedTimeStep() { return bUseFixedTimeStep; }
	static void SetUseFixedTimeStep(bool bVal) { bUseFixedTimeStep = bVal; }
	static double GetIdleTime() { return IdleTime; }
	static void SetIdleTime(double Seconds) { IdleTime = Seconds; }

private:
	static inline double CurrentTime = 0.0;
	static inline double LastTime = 0.0;
	static inline double DeltaTime = 1.0 / 30.0;
	static inline double FixedDeltaTime = 1.0 / 30.0;
	static inline double IdleTime = 0.0;
	static inline bool bUseFixedTimeStep = false;
};
