/*
 * Reads the monotonic clock for intervals and the real-time clock for calendar fields, in local
 * time or UTC.
 */
#include "HAL/PlatformTime.h"

#include <ctime>

namespace
{
	uint64 MonotonicNanoseconds()
	{
		timespec Now;
		clock_gettime(CLOCK_MONOTONIC, &Now);
		return uint64(Now.tv_sec) * 1000000000ull + uint64(Now.tv_nsec);
	}

	void SplitTime(bool bLocal, int32& Year, int32& Month, int32& DayOfWeek, int32& Day, int32& Hour, int32& Min, int32& Sec, int32& MSec)
	{
		timespec Now;
		clock_gettime(CLOCK_REALTIME, &Now);
		const time_t Seconds = Now.tv_sec;
		tm Fields = {};
		if (bLocal) { localtime_r(&Seconds, &Fields); }
		else { gmtime_r(&Seconds, &Fields); }
		Year = Fields.tm_year + 1900;
		Month = Fields.tm_mon + 1;
		// tm_wday counts from Sunday as 0; the shift makes Monday 0 and Sunday (0 + 6) % 7 = 6.
		DayOfWeek = (Fields.tm_wday + 6) % 7;
		Day = Fields.tm_mday;
		Hour = Fields.tm_hour;
		Min = Fields.tm_min;
		Sec = Fields.tm_sec;
		MSec = int32(Now.tv_nsec / 1000000);
	}
}

double FPlatformTime::Seconds() { return double(MonotonicNanoseconds()) * 1e-9; }
// Keeps the low 32 bits of a nanosecond count, so it wraps about every 4.29 seconds; unsigned
// subtraction still gives the right difference for shorter spans.
uint32 FPlatformTime::Cycles() { return uint32(MonotonicNanoseconds()); }
uint64 FPlatformTime::Cycles64() { return MonotonicNanoseconds(); }

void FPlatformTime::SystemTime(int32& Year, int32& Month, int32& DayOfWeek, int32& Day, int32& Hour, int32& Min, int32& Sec, int32& MSec)
{
	SplitTime(true, Year, Month, DayOfWeek, Day, Hour, Min, Sec, MSec);
}

void FPlatformTime::UtcTime(int32& Year, int32& Month, int32& DayOfWeek, int32& Day, int32& Hour, int32& Min, int32& Sec, int32& MSec)
{
	SplitTime(false, Year, Month, DayOfWeek, Day, Hour, Min, Sec, MSec);
}
