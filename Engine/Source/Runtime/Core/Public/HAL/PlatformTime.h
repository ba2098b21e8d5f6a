#pragma once

// FPlatformTime: the monotonic clock for measuring intervals, and the wall clock split into fields.

#include "CoreTypes.h"

struct FPlatformTime
{
	// Kept for callers that initialise timing at start-up; the clock needs no set-up.
	static double InitTiming() { return Seconds(); }
	// Seconds on a monotonic clock with an arbitrary origin.
	static double Seconds();
	// The same clock in cycles (nanoseconds); Cycles() wraps every 2^32 cycles.
	static uint32 Cycles();
	static uint64 Cycles64();
	static double GetSecondsPerCycle() { return 1e-9; }
	static double GetSecondsPerCycle64() { return 1e-9; }
	static float ToMilliseconds(uint32 Cycles) { return float(double(Cycles) * 1e-6); }
	static float ToSeconds(uint32 Cycles) { return float(double(Cycles) * 1e-9); }
	static double ToMilliseconds64(uint64 Cycles) { return double(Cycles) * 1e-6; }
	static double ToSeconds64(uint64 Cycles) { return double(Cycles) * 1e-9; }
	// The local / UTC date and time; DayOfWeek is 0 for Monday.
	static void SystemTime(int32& Year, int32& Month, int32& DayOfWeek, int32& Day, int32& Hour, int32& Min, int32& Sec, int32& MSec);
	static void UtcTime(int32& Year, int32& Month, int32& DayOfWeek, int32& Day, int32& Hour, int32& Min, int32& Sec, int32& MSec);
};
