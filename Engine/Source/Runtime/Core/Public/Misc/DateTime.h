#pragma once

// FDateTime: a date and time of day in ticks of 100 nanoseconds since 0001-01-01 00:00:00 (proleptic
// Gregorian calendar, no time zone), valid from MinValue() to MaxValue() (9999-12-31 23:59:59.9999999).

#include "Containers/String.h"
#include "CoreTypes.h"
#include "Misc/Timespan.h"

enum class EDayOfWeek
{
	Monday = 0,
	Tuesday,
	Wednesday,
	Thursday,
	Friday,
	Saturday,
	Sunday
};

enum class EMonthOfYear
{
	January = 1,
	February,
	March,
	April,
	May,
	June,
	July,
	August,
	September,
	October,
	November,
	December
};

struct FDateTime
{
	constexpr FDateTime() : Ticks(0) {}
	constexpr FDateTime(int64 InTicks) : Ticks(InTicks) {}
	// Components that do not Validate give MinValue() (ticks 0): check with Validate first for untrusted input.
	FDateTime(int32 Year, int32 Month, int32 Day, int32 Hour = 0, int32 Minute = 0, int32 Second = 0, int32 Millisecond = 0);

	// Arithmetic saturates at the int64 range instead of overflowing.
	FDateTime operator+(const FTimespan& Other) const { return FDateTime((FTimespan(Ticks) + Other).GetTicks()); }
	FDateTime operator-(const FTimespan& Other) const { return FDateTime((FTimespan(Ticks) - Other).GetTicks()); }
	FTimespan operator-(const FDateTime& Other) const { return FTimespan(Ticks) - FTimespan(Other.Ticks); }
	FDateTime& operator+=(const FTimespan& Other) { *this = *this + Other; return *this; }
	FDateTime& operator-=(const FTimespan& Other) { *this = *this - Other; return *this; }

	constexpr bool operator==(const FDateTime& Other) const { return Ticks == Other.Ticks; }
	constexpr bool operator!=(const FDateTime& Other) const { return Ticks != Other.Ticks; }
	constexpr bool operator>(const FDateTime& Other) const { return Ticks > Other.Ticks; }
	constexpr bool operator>=(const FDateTime& Other) const { return Ticks >= Other.Ticks; }
	constexpr bool operator<(const FDateTime& Other) const { return Ticks < Other.Ticks; }
	constexpr bool operator<=(const FDateTime& Other) const { return Ticks <= Other.Ticks; }

	// Midnight of the same day.
	FDateTime GetDate() const { return FDateTime(Ticks - (Ticks % ETimespan::TicksPerDay)); }
	void GetDate(int32& OutYear, int32& OutMonth, int32& OutDay) const;
	int32 GetYear() const;
	int32 GetMonth() const;
	EMonthOfYear GetMonthOfYear() const { return EMonthOfYear(GetMonth()); }
	int32 GetDay() const;
	EDayOfWeek GetDayOfWeek() const;
	// 1 to 366.
	int32 GetDayOfYear() const;
	int32 GetHour() const { return int32((Ticks / ETimespan::TicksPerHour) % 24); }
	// 1 to 12.
	int32 GetHour12() const;
	int32 GetMinute() const { return int32((Ticks / ETimespan::TicksPerMinute) % 60); }
	int32 GetSecond() const { return int32((Ticks / ETimespan::TicksPerSecond) % 60); }
	int32 GetMillisecond() const { return int32((Ticks / ETimespan::TicksPerMillisecond) % 1000); }
	constexpr int64 GetTicks() const { return Ticks; }
	FTimespan GetTimeOfDay() const { return FTimespan(Ticks % ETimespan::TicksPerDay); }
	bool IsAfternoon() const { return GetHour() >= 12; }
	bool IsMorning() const { return GetHour() < 12; }
	double GetJulianDay() const { return 1721425.5 + double(Ticks) / ETimespan::TicksPerDay; }
	double GetModifiedJulianDay() const { return GetJulianDay() - 2400000.5; }

	// "YYYY.MM.DD-HH.MM.SS".
	FString ToString() const;
	// %Y year (4 digits), %y year (2), %m month (2), %d day (2), %e day, %H hour (2), %I 12-hour (2), %l 12-hour,
	// %M minute (2), %S second (2), %s millisecond (3), %j and %D day of the year (3), %p AM/PM,
	// %A / %a weekday name / short, %B / %b month name / short, %w weekday number (Sunday 0), %% a percent.
	// An unknown code prints its letter.
	FString ToString(const TCHAR* Format) const;
	// "YYYY-MM-DDTHH:MM:SS.sssZ".
	FString ToIso8601() const;
	// "Wdy, DD Mon YYYY HH:MM:SS GMT".
	FString ToHttpDate() const;
	// Whole seconds since 1970-01-01 00:00:00, truncated towards zero.
	int64 ToUnixTimestamp() const;

	static FDateTime FromUnixTimestamp(int64 UnixTime);
	static int32 DaysInMonth(int32 Year, int32 Month);
	static int32 DaysInYear(int32 Year) { return IsLeapYear(Year) ? 366 : 365; }
	static bool IsLeapYear(int32 Year) { return (Year % 4 == 0) && (Year % 100 != 0 || Year % 400 == 0); }
	static constexpr FDateTime MaxValue() { return FDateTime(3652059LL * ETimespan::TicksPerDay - 1); }
	static constexpr FDateTime MinValue() { return FDateTime(0); }
	// The local date and time, the UTC date and time, and local midnight today.
	static FDateTime Now();
	static FDateTime UtcNow();
	static FDateTime Today() { return Now().GetDate(); }
	static bool Validate(int32 Year, int32 Month, int32 Day, int32 Hour, int32 Minute, int32 Second, int32 Millisecond);

	// Reads the ToString form "YYYY.MM.DD-HH.MM.SS", optionally with ".MMM" or ":MMM" milliseconds, or a date
	// "YYYY.MM.DD" alone. False (and OutDateTime untouched) on anything else or an invalid date.
	static bool Parse(const FString& DateTimeString, FDateTime& OutDateTime);
	// Reads ISO 8601 in the extended form: "YYYY-MM-DD", optionally followed by "THH:MM[:SS[.fraction]]" and
	// "Z" or an offset "+HH:MM" / "-HH:MM" / "+HHMM" / "+HH" (converted to UTC). False on anything else.
	static bool ParseIso8601(const TCHAR* DateTimeString, FDateTime& OutDateTime);

	friend uint32 GetTypeHash(const FDateTime& DateTime) { return uint32(DateTime.Ticks) ^ uint32(uint64(DateTime.Ticks) >> 32); }

private:
	int64 Ticks;
};
