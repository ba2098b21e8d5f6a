/*
 * Converts between calendar fields, text and a single tick count that starts at 0001-01-01 00:00.
 * TicksToDate serves the date getters and the formatter, while the field constructor goes the
 * other way, from DaysBeforeYear and the month table. Both parsers collect integers and pass them
 * through Validate before using that constructor, which gives zero ticks for bad fields without
 * reporting it. The ticks carry no time zone: Now adds the local offset to them, and ParseIso8601
 * subtracts the written one.
 */
#include "Misc/DateTime.h"

#include <ctime>

#include "Containers/String.h"

namespace
{
	// Running totals for a common year; users add the leap day themselves for months after
	// February. The 13th entry lets DaysInMonth subtract neighbours for December too: 365 - 334 =
	// 31.
	constexpr int32 DaysBeforeMonth[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
	constexpr int64 DaysPer400Years = 146097;
	constexpr int64 DaysPer100Years = 36524;
	constexpr int64 DaysPer4Years = 1461;
	constexpr int64 MaxDays = 3652059; // days from 0001-01-01 to 10000-01-01
	constexpr int64 UnixEpochTicks = 719162LL * ETimespan::TicksPerDay; // 1970-01-01

	const TCHAR* const LongDayNames[] = {TEXT("Monday"), TEXT("Tuesday"), TEXT("Wednesday"), TEXT("Thursday"), TEXT("Friday"), TEXT("Saturday"), TEXT("Sunday")};
	const TCHAR* const ShortDayNames[] = {TEXT("Mon"), TEXT("Tue"), TEXT("Wed"), TEXT("Thu"), TEXT("Fri"), TEXT("Sat"), TEXT("Sun")};
	const TCHAR* const LongMonthNames[] = {TEXT("January"), TEXT("February"), TEXT("March"), TEXT("April"), TEXT("May"), TEXT("June"), TEXT("July"),
		TEXT("August"), TEXT("September"), TEXT("October"), TEXT("November"), TEXT("December")};
	const TCHAR* const ShortMonthNames[] = {TEXT("Jan"), TEXT("Feb"), TEXT("Mar"), TEXT("Apr"), TEXT("May"), TEXT("Jun"), TEXT("Jul"), TEXT("Aug"),
		TEXT("Sep"), TEXT("Oct"), TEXT("Nov"), TEXT("Dec")};

	// Days from 0001-01-01 to 1 January of Year, with a leap day for each finished leap year. For
	// 1970, Y is 1969 and 718685 + 492 - 19 + 4 = 719162, the figure in UnixEpochTicks.
	int64 DaysBeforeYear(int64 Year)
	{
		const int64 Y = Year - 1;
		return Y * 365 + Y / 4 - Y / 100 + Y / 400;
	}

	struct FCalendarDate
	{
		int32 Year;
		int32 Month;
		int32 Day;
		int32 DayOfYear; // 0-based
	};

	// Ticks outside the valid range are clamped to it, so the tables are never indexed out of bounds.
	FCalendarDate TicksToDate(int64 Ticks)
	{
		int64 Days = Ticks / ETimespan::TicksPerDay;
		if (Days < 0) { Days = 0; }
		if (Days >= MaxDays) { Days = MaxDays - 1; }

		// Peels off whole 400-, 100-, 4- and 1-year blocks in that order. Day 146096, the last of
		// the first cycle, gives N100 = 4, cut to 3 with 36524 days left, then N4 = 24 and N1 = 4,
		// cut to 3 with 365 left: 31 December of year 400.
		const int64 N400 = Days / DaysPer400Years;
		Days %= DaysPer400Years;
		int64 N100 = Days / DaysPer100Years;
		if (N100 == 4) { N100 = 3; } // the last day of a 400-year cycle
		Days -= N100 * DaysPer100Years;
		const int64 N4 = Days / DaysPer4Years;
		Days %= DaysPer4Years;
		int64 N1 = Days / 365;
		if (N1 == 4) { N1 = 3; } // the last day of a leap year
		Days -= N1 * 365;

		FCalendarDate Date;
		Date.Year = int32(N400 * 400 + N100 * 100 + N4 * 4 + N1 + 1);
		Date.DayOfYear = int32(Days);
		const int32 LeapDay = FDateTime::IsLeapYear(Date.Year) ? 1 : 0;
		int32 Month = 1;
		// The leap day shifts every month boundary from the end of February on. DayOfYear 59 stays
		// in month 2 in a leap year, as 59 < 60, and becomes day 29; in a common year it reaches
		// month 3 and becomes day 1.
		while (Month < 12 && Date.DayOfYear >= DaysBeforeMonth[Month] + (Month >= 2 ? LeapDay : 0)) { ++Month; }
		Date.Month = Month;
		Date.Day = Date.DayOfYear - (DaysBeforeMonth[Month - 1] + (Month > 2 ? LeapDay : 0)) + 1;
		return Date;
	}

	bool IsDigit(TCHAR C) { return C >= TEXT('0') && C <= TEXT('9'); }

	// Exactly Count digits.
	bool ReadFixedDigits(const TCHAR*& P, int32 Count, int32& OutValue)
	{
		int32 Value = 0;
		for (int32 i = 0; i < Count; ++i)
		{
			// The terminator is not a digit, so this also stops at the end of the text. P and
			// OutValue are untouched on failure.
			if (!IsDigit(P[i])) { return false; }
			Value = Value * 10 + (P[i] - TEXT('0'));
		}
		P += Count;
		OutValue = Value;
		return true;
	}

	int64 UtcTicksNow(int64* OutLocalOffsetSeconds)
	{
		timespec Now;
		clock_gettime(CLOCK_REALTIME, &Now);
		if (OutLocalOffsetSeconds)
		{
			// The offset is taken for the same clock reading as the ticks, so both describe one
			// instant; it is 0 when localtime_r fails.
			tm Local;
			const time_t Seconds = Now.tv_sec;
			*OutLocalOffsetSeconds = localtime_r(&Seconds, &Local) ? int64(Local.tm_gmtoff) : 0;
		}
		return UnixEpochTicks + int64(Now.tv_sec) * ETimespan::TicksPerSecond + int64(Now.tv_nsec) / ETimespan::NanosecondsPerTick;
	}
}

FDateTime::FDateTime(int32 Year, int32 Month, int32 Day, int32 Hour, int32 Minute, int32 Second, int32 Millisecond)
	: Ticks(0)
{
	// Must precede the table lookup, which needs Month in 1 to 12. Invalid fields leave the value
	// at 0001-01-01 00:00, so a caller that must tell the two apart calls Validate itself.
	if (!Validate(Year, Month, Day, Hour, Minute, Second, Millisecond)) { return; }
	int64 Days = DaysBeforeYear(Year) + DaysBeforeMonth[Month - 1] + Day - 1;
	if (Month > 2 && IsLeapYear(Year)) { ++Days; }
	Ticks = Days * ETimespan::TicksPerDay + Hour * ETimespan::TicksPerHour + Minute * ETimespan::TicksPerMinute
		+ Second * ETimespan::TicksPerSecond + Millisecond * ETimespan::TicksPerMillisecond;
}

void FDateTime::GetDate(int32& OutYear, int32& OutMonth, int32& OutDay) const
{
	const FCalendarDate Date = TicksToDate(Ticks);
	OutYear = Date.Year;
	OutMonth = Date.Month;
	OutDay = Date.Day;
}

int32 FDateTime::GetYear() const { return TicksToDate(Ticks).Year; }
int32 FDateTime::GetMonth() const { return TicksToDate(Ticks).Month; }
int32 FDateTime::GetDay() const { return TicksToDate(Ticks).Day; }
int32 FDateTime::GetDayOfYear() const { return TicksToDate(Ticks).DayOfYear + 1; }

EDayOfWeek FDateTime::GetDayOfWeek() const
{
	// 0001-01-01 was a Monday.
	int64 Days = Ticks / ETimespan::TicksPerDay;
	if (Days < 0) { Days = 0; }
	// Monday is 0, matching the day name tables: 1970-01-01 is day 719162, remainder 3, a
	// Thursday.
	return EDayOfWeek(Days % 7);
}

int32 FDateTime::GetHour12() const
{
	const int32 Hour = GetHour() % 12;
	return Hour == 0 ? 12 : Hour;
}

FString FDateTime::ToString() const { return ToString(TEXT("%Y.%m.%d-%H.%M.%S")); }

FString FDateTime::ToString(const TCHAR* Format) const
{
	FString Result;
	if (!Format) { return Result; }
	const FCalendarDate Date = TicksToDate(Ticks);
	Result.Reserve(FCString::Strlen(Format) + 16);
	for (const TCHAR* P = Format; *P; ++P)
	{
		// A lone % at the very end is printed as it is, which also keeps ++P from stepping onto
		// the terminator.
		if (*P != TEXT('%') || P[1] == 0)
		{
			Result.AppendChar(*P);
			continue;
		}
		++P;
		switch (*P)
		{
		case TEXT('a'): Result += ShortDayNames[int32(GetDayOfWeek())]; break;
		case TEXT('A'): Result += LongDayNames[int32(GetDayOfWeek())]; break;
		case TEXT('w'): Result += FString::Printf(TEXT("%d"), (int32(GetDayOfWeek()) + 1) % 7); break;
		case TEXT('y'): Result += FString::Printf(TEXT("%02d"), Date.Year % 100); break;
		case TEXT('Y'): Result += FString::Printf(TEXT("%04d"), Date.Year); break;
		case TEXT('b'): Result += ShortMonthNames[Date.Month - 1]; break;
		case TEXT('B'): Result += LongMonthNames[Date.Month - 1]; break;
		case TEXT('m'): Result += FString::Printf(TEXT("%02d"), Date.Month); break;
		case TEXT('d'): Result += FString::Printf(TEXT("%02d"), Date.Day); break;
		case TEXT('e'): Result += FString::Printf(TEXT("%d"), Date.Day); break;
		case TEXT('j'):
		case TEXT('D'): Result += FString::Printf(TEXT("%03d"), Date.DayOfYear + 1); break;
		case TEXT('l'): Result += FString::Printf(TEXT("%d"), GetHour12()); break;
		case TEXT('I'): Result += FString::Printf(TEXT("%02d"), GetHour12()); break;
		case TEXT('H'): Result += FString::Printf(TEXT("%02d"), GetHour()); break;
		case TEXT('M'): Result += FString::Printf(TEXT("%02d"), GetMinute()); break;
		case TEXT('S'): Result += FString::Printf(TEXT("%02d"), GetSecond()); break;
		case TEXT('s'): Result += FString::Printf(TEXT("%03d"), GetMillisecond()); break;
		case TEXT('p'): Result += IsMorning() ? TEXT("AM") : TEXT("PM"); break;
		// An unknown code loses its % and prints its letter, which is also how %% yields a single
		// %.
		default: Result.AppendChar(*P); break;
		}
	}
	return Result;
}

FString FDateTime::ToIso8601() const { return ToString(TEXT("%Y-%m-%dT%H:%M:%S.%sZ")); }
FString FDateTime::ToHttpDate() const { return ToString(TEXT("%a, %d %b %Y %H:%M:%S GMT")); }

// Widened so that the subtraction cannot overflow. The division truncates toward zero, so half a
// second before the epoch gives 0, not -1.
int64 FDateTime::ToUnixTimestamp() const { return int64((__int128(Ticks) - UnixEpochTicks) / ETimespan::TicksPerSecond); }

FDateTime FDateTime::FromUnixTimestamp(int64 UnixTime)
{
	// Clamped to the valid range rather than overflowing.
	const __int128 Result = __int128(UnixEpochTicks) + __int128(UnixTime) * ETimespan::TicksPerSecond;
	// Both limits are tested while the value is still 128 bits wide; only a value in range is
	// narrowed.
	if (Result < 0) { return MinValue(); }
	if (Result > __int128(MaxValue().GetTicks())) { return MaxValue(); }
	return FDateTime(int64(Result));
}

int32 FDateTime::DaysInMonth(int32 Year, int32 Month)
{
	if (Month < 1 || Month > 12) { return 0; }
	if (Month == 2 && IsLeapYear(Year)) { return 29; }
	return DaysBeforeMonth[Month] - DaysBeforeMonth[Month - 1];
}

FDateTime FDateTime::Now()
{
	int64 OffsetSeconds = 0;
	const int64 Utc = UtcTicksNow(&OffsetSeconds);
	return FDateTime(Utc + OffsetSeconds * ETimespan::TicksPerSecond);
}

FDateTime FDateTime::UtcNow() { return FDateTime(UtcTicksNow(nullptr)); }

bool FDateTime::Validate(int32 Year, int32 Month, int32 Day, int32 Hour, int32 Minute, int32 Second, int32 Millisecond)
{
	return Year >= 1 && Year <= 9999 && Month >= 1 && Month <= 12 && Day >= 1 && Day <= DaysInMonth(Year, Month) && Hour >= 0 && Hour <= 23
		&& Minute >= 0 && Minute <= 59 && Second >= 0 && Second <= 59 && Millisecond >= 0 && Millisecond <= 999;
}

bool FDateTime::Parse(const FString& DateTimeString, FDateTime& OutDateTime)
{
	// Up to seven runs of digits; '.' separates the date parts, '-' the date from the time, '.' the time
	// parts, and '.' or ':' the milliseconds.
	static constexpr TCHAR Separators[7] = {0, TEXT('.'), TEXT('.'), TEXT('-'), TEXT('.'), TEXT('.'), 0};
	int32 Values[7] = {0, 0, 0, 0, 0, 0, 0};
	int32 Count = 0;
	const TCHAR* P = *DateTimeString;
	while (true)
	{
		if (Count == 7) { return false; }
		int32 Digits = 0;
		int32 Value = 0;
		while (IsDigit(*P))
		{
			// The four-digit cap keeps Value far from overflow. Shorter fields are accepted, and
			// the last one is a plain count of milliseconds, so a final ".5" means 5 ms.
			if (++Digits > 4) { return false; }
			Value = Value * 10 + (*P - TEXT('0'));
			++P;
		}
		if (Digits == 0) { return false; }
		Values[Count++] = Value;
		if (*P == 0) { break; }
		// Count has already moved on, so Separators[Count] is the mark before the next field:
		// after the year Count is 1 and '.' is expected.
		const bool bSeparatorOk = Count < 6 ? *P == Separators[Count] : (Count == 6 && (*P == TEXT('.') || *P == TEXT(':')));
		if (!bSeparatorOk) { return false; }
		++P;
	}
	// Date alone, date with time, or both with milliseconds. Fields not given stay 0, so a date
	// alone means midnight.
	if (Count != 3 && Count != 6 && Count != 7) { return false; }
	if (!Validate(Values[0], Values[1], Values[2], Values[3], Values[4], Values[5], Values[6])) { return false; }
	OutDateTime = FDateTime(Values[0], Values[1], Values[2], Values[3], Values[4], Values[5], Values[6]);
	return true;
}

bool FDateTime::ParseIso8601(const TCHAR* DateTimeString, FDateTime& OutDateTime)
{
	if (!DateTimeString) { return false; }
	const TCHAR* P = DateTimeString;
	int32 Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0;
	int64 FractionTicks = 0;
	int64 OffsetMinutes = 0;

	// The || chain stops at the first mismatch, so once *P++ has met the terminator nothing more
	// is read.
	if (!ReadFixedDigits(P, 4, Year) || *P++ != TEXT('-') || !ReadFixedDigits(P, 2, Month) || *P++ != TEXT('-') || !ReadFixedDigits(P, 2, Day))
	{
		return false;
	}
	if (*P == TEXT('T') || *P == TEXT('t'))
	{
		++P;
		if (!ReadFixedDigits(P, 2, Hour) || *P++ != TEXT(':') || !ReadFixedDigits(P, 2, Minute)) { return false; }
		if (*P == TEXT(':'))
		{
			++P;
			if (!ReadFixedDigits(P, 2, Second)) { return false; }
			if (*P == TEXT('.') || *P == TEXT(','))
			{
				++P;
				int32 Digits = 0;
				int64 Scale = ETimespan::TicksPerSecond;
				for (; IsDigit(*P); ++P, ++Digits)
				{
					// Scale starts at 10,000,000 and reaches 0 at the eighth digit, so the eighth
					// and ninth digits are accepted but add nothing; ".5" adds 5 * 1,000,000
					// ticks.
					if (Digits == 9) { return false; }
					Scale /= 10;
					FractionTicks += (*P - TEXT('0')) * Scale;
				}
				if (Digits == 0) { return false; }
			}
		}
		// The zone is optional, and a time without one is taken as UTC. The forms +05:30, +0530
		// and +05 are all accepted.
		if (*P == TEXT('Z') || *P == TEXT('z'))
		{
			++P;
		}
		else if (*P == TEXT('+') || *P == TEXT('-'))
		{
			const bool bNegative = *P == TEXT('-');
			++P;
			int32 OffsetHours = 0, OffsetMins = 0;
			if (!ReadFixedDigits(P, 2, OffsetHours)) { return false; }
			if (*P == TEXT(':'))
			{
				++P;
				if (!ReadFixedDigits(P, 2, OffsetMins)) { return false; }
			}
			else if (IsDigit(*P))
			{
				if (!ReadFixedDigits(P, 2, OffsetMins)) { return false; }
			}
			if (OffsetHours > 23 || OffsetMins > 59) { return false; }
			// East of UTC is positive: +05:30 gives 330, so 12:00 local becomes 06:30 UTC below.
			OffsetMinutes = (bNegative ? -1 : 1) * (OffsetHours * 60 + OffsetMins);
		}
	}
	if (*P != 0 || !Validate(Year, Month, Day, Hour, Minute, Second, 0)) { return false; }

	// The local time minus its offset is UTC.
	const int64 Result = FDateTime(Year, Month, Day, Hour, Minute, Second).GetTicks() + FractionTicks - OffsetMinutes * ETimespan::TicksPerMinute;
	// The offset can push a valid local time out of range: 0001-01-01T00:00+01:00 lies one hour
	// below zero. Such input is refused, not clamped.
	if (Result < 0 || Result > MaxValue().GetTicks()) { return false; }
	OutDateTime = FDateTime(Result);
	return true;
}
