/*
 * Checks calendar dates, time spans and the platform clock against literal expected values. Ticks
 * of 100 nanoseconds are the common currency: dates are built from components, turned into ticks,
 * shifted by spans, and then read back as components, text or Unix seconds. Parsing is tested in
 * both directions, and a refused text must leave the output argument as it was. The edges of the
 * range matter as much as the middle, because arithmetic is expected to saturate and not wrap. The
 * tests share no mutable state, so they can run in any order.
 */
#include "Misc/DateTime.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

#include "Containers/StringConv.h"
#include "Containers/String.h"
#include "HAL/PlatformTime.h"
#include "Math/MathUtility.h"
#include "Misc/Timespan.h"

namespace
{
	// Narrows engine strings so that gtest can compare them with plain char literals and print
	// them readably when a check fails.
	std::string U8(const FString& S) { return StringConv::FStringToUTF8(S); }

	// Used for failure messages, where a date in ISO form says more than a raw tick count.
	std::string Describe(const FDateTime& D) { return U8(D.ToIso8601()); }

	// Invalid components do not raise an error here: the constructor falls back to
	// FDateTime::MinValue(). A mistyped expected date would therefore turn into 1 January of year
	// 1.
	FDateTime Utc(int32 Y, int32 Mo, int32 D, int32 H = 0, int32 Mi = 0, int32 S = 0, int32 Ms = 0) { return FDateTime(Y, Mo, D, H, Mi, S, Ms); }
}

TEST(DateTimeTests, LeapYearsAndMonthLengths)
{
	struct FCase { int32 Year; bool bLeap; };
	// The table covers each branch of the Gregorian rule. 2024 divides by 4 and is a leap year,
	// 1900 and 2100 divide by 100 and are not, while 400 and 2000 divide by 400 and are again.
	const FCase Years[] = {{1, false}, {4, true}, {100, false}, {400, true}, {1900, false}, {2000, true}, {2023, false}, {2024, true}, {2100, false}, {9996, true}};
	for (const FCase& C : Years)
	{
		EXPECT_EQ(FDateTime::IsLeapYear(C.Year), C.bLeap) << C.Year;
		EXPECT_EQ(FDateTime::DaysInYear(C.Year), C.bLeap ? 366 : 365) << C.Year;
		EXPECT_EQ(FDateTime::DaysInMonth(C.Year, 2), C.bLeap ? 29 : 28) << C.Year;
	}
	EXPECT_EQ(FDateTime::DaysInMonth(2023, 1), 31);
	EXPECT_EQ(FDateTime::DaysInMonth(2023, 4), 30);
	EXPECT_EQ(FDateTime::DaysInMonth(2023, 12), 31);
	// A month outside 1 to 12 has zero days, so a comparison of a day with the month's length
	// rejects days from 1 upwards without a separate check of the month.
	EXPECT_EQ(FDateTime::DaysInMonth(2023, 0), 0);
	EXPECT_EQ(FDateTime::DaysInMonth(2023, 13), 0);
}

TEST(DateTimeTests, ComponentsAndCalendarFacts)
{
	// A leap day close to midnight puts the fields near their upper limits, so a carry or an
	// off-by-one in the tick decoding would show in a neighbouring field.
	const FDateTime D = Utc(2024, 2, 29, 23, 59, 58, 999);
	EXPECT_EQ(D.GetYear(), 2024);
	EXPECT_EQ(D.GetMonth(), 2);
	EXPECT_EQ(D.GetMonthOfYear(), EMonthOfYear::February);
	EXPECT_EQ(D.GetDay(), 29);
	EXPECT_EQ(D.GetHour(), 23);
	EXPECT_EQ(D.GetHour12(), 11);
	EXPECT_EQ(D.GetMinute(), 59);
	EXPECT_EQ(D.GetSecond(), 58);
	EXPECT_EQ(D.GetMillisecond(), 999);
	// 31 days of January plus 29 gives 60, so the count starts at 1 and not at 0.
	EXPECT_EQ(D.GetDayOfYear(), 60);
	EXPECT_EQ(D.GetDayOfWeek(), EDayOfWeek::Thursday);
	EXPECT_TRUE(D.IsAfternoon());
	EXPECT_EQ(D.GetDate(), Utc(2024, 2, 29));
	// The fifth argument is in nanoseconds, so 999 milliseconds are written as 999000000.
	EXPECT_EQ(D.GetTimeOfDay(), FTimespan(0, 23, 59, 58, 999000000));
	int32 Y = 0, M = 0, Dd = 0;
	D.GetDate(Y, M, Dd);
	// Packing the three outputs into one number compares them in a single check: 2024 * 10000 + 2
	// * 100 + 29 is 20240229.
	EXPECT_EQ(Y * 10000 + M * 100 + Dd, 20240229);

	// Tick zero is midnight on 1 January of year 1, a Monday. The weekday checks below depend on
	// that anchor.
	EXPECT_EQ(Utc(1, 1, 1).GetTicks(), 0);
	EXPECT_EQ(Utc(1, 1, 1).GetDayOfWeek(), EDayOfWeek::Monday);
	EXPECT_EQ(Utc(1970, 1, 1).GetDayOfWeek(), EDayOfWeek::Thursday);
	EXPECT_EQ(Utc(2000, 1, 1).GetDayOfWeek(), EDayOfWeek::Saturday);
	EXPECT_EQ(Utc(2023, 12, 31).GetDayOfYear(), 365);
	EXPECT_EQ(Utc(2024, 12, 31).GetDayOfYear(), 366);
	// The same date would be day 60 in a common year; the leap day pushes it to 61.
	EXPECT_EQ(Utc(2024, 3, 1).GetDayOfYear(), 61);
	// Hours 0 and 12 both read as 12 on a twelve-hour clock, so a plain remainder by 12, which
	// gives 0, is not enough.
	EXPECT_EQ(Utc(2024, 1, 1, 0).GetHour12(), 12);
	EXPECT_EQ(Utc(2024, 1, 1, 12).GetHour12(), 12);
	// Julian days begin at noon, which is why midday gives a whole number here and midnight would
	// end in .5.
	EXPECT_DOUBLE_EQ(Utc(2000, 1, 1, 12).GetJulianDay(), 2451545.0);

	EXPECT_EQ(FDateTime::MinValue(), Utc(1, 1, 1));
	const FDateTime Max = FDateTime::MaxValue();
	EXPECT_EQ(Max.GetYear(), 9999);
	EXPECT_EQ(Max.GetMonth(), 12);
	EXPECT_EQ(Max.GetDay(), 31);
	EXPECT_EQ(Max.GetHour(), 23);
	EXPECT_EQ(Max.GetMillisecond(), 999);
	// The maximum is the last tick of year 9999, not its last whole millisecond. One more tick
	// lands exactly on the midnight that ends 31 December. The sum is made on raw integers, so no
	// date outside the calendar has to be built.
	EXPECT_EQ(Max.GetTicks() + 1, Utc(9999, 12, 31).GetTicks() + ETimespan::TicksPerDay);
}

TEST(DateTimeTests, EveryDayRoundTripsThroughTicks)
{
	// Walk day by day across several 400-year cycle boundaries and compare with a hand-kept calendar.
	int32 Year = 1599, Month = 1, Day = 1;
	// Starting just before 1600 makes the walk pass the leap century years 1600, 2000 and 2400 as
	// well as the common ones such as 1700 and 1900.
	FDateTime Current = Utc(Year, Month, Day);
	// 366 * 810 is 296460 days, about 811 years of average length, so the walk ends around 2410.
	for (int32 Step = 0; Step < 366 * 810; ++Step)
	{
		int32 Y = 0, M = 0, D = 0;
		Current.GetDate(Y, M, D);
		// ASSERT stops the test at the first mismatch. With EXPECT, one wrong day could repeat
		// itself in hundreds of thousands of failure messages.
		ASSERT_EQ(Y, Year);
		ASSERT_EQ(M, Month);
		ASSERT_EQ(D, Day);
		// The lines above decode ticks into a date; this one encodes the same date and must arrive
		// at the same ticks, so both directions are checked for each day.
		ASSERT_EQ(Utc(Year, Month, Day), Current);
		// The hand-kept calendar relies on DaysInMonth, whose values are pinned by literals in the
		// leap year test.
		if (++Day > FDateTime::DaysInMonth(Year, Month))
		{
			Day = 1;
			if (++Month > 12) { Month = 1; ++Year; }
		}
		// A whole day converts to an exact number of ticks, so repeated addition gathers no
		// rounding error.
		Current += FTimespan::FromDays(1.0);
	}
	// Guards the loop bound itself: a shorter walk would still pass the checks above but would no
	// longer reach the cycle boundary at 2400.
	EXPECT_GT(Year, 2400);
}

TEST(DateTimeTests, InvalidComponentsAreRejected)
{
	struct FCase { int32 Y, Mo, D, H, Mi, S, Ms; };
	// Each row but the last breaks a single rule, so a failure points at one check. Second 60 is
	// refused, which means that leap seconds cannot be represented. The INT_MAX row makes sure
	// that huge values are turned down before they are used in arithmetic or as a month index.
	const FCase Bad[] = {
		{2023, 2, 29, 0, 0, 0, 0}, {2024, 2, 30, 0, 0, 0, 0}, {1900, 2, 29, 0, 0, 0, 0}, {0, 1, 1, 0, 0, 0, 0}, {10000, 1, 1, 0, 0, 0, 0},
		{-5, 1, 1, 0, 0, 0, 0}, {2024, 0, 1, 0, 0, 0, 0}, {2024, 13, 1, 0, 0, 0, 0}, {2024, 1, 0, 0, 0, 0, 0}, {2024, 1, 32, 0, 0, 0, 0},
		{2024, 4, 31, 0, 0, 0, 0}, {2024, 1, 1, 24, 0, 0, 0}, {2024, 1, 1, -1, 0, 0, 0}, {2024, 1, 1, 0, 60, 0, 0}, {2024, 1, 1, 0, 0, 60, 0},
		{2024, 1, 1, 0, 0, 0, 1000}, {2024, 1, 1, 0, 0, 0, -1}, {INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX},
	};
	for (const FCase& C : Bad)
	{
		EXPECT_FALSE(FDateTime::Validate(C.Y, C.Mo, C.D, C.H, C.Mi, C.S, C.Ms)) << C.Y << "-" << C.Mo << "-" << C.D << " " << C.H << ":" << C.Mi << ":" << C.S;
		// The fallback equals a genuine 1 January of year 1, so the result alone cannot tell a
		// caller that the input was bad. Validate is the way to find out.
		EXPECT_EQ(FDateTime(C.Y, C.Mo, C.D, C.H, C.Mi, C.S, C.Ms), FDateTime::MinValue());
	}
	EXPECT_TRUE(FDateTime::Validate(2024, 2, 29, 23, 59, 59, 999));
	EXPECT_TRUE(FDateTime::Validate(9999, 12, 31, 0, 0, 0, 0));
	// Out-of-range ticks still give a date, never an out-of-bounds read.
	EXPECT_EQ(FDateTime(-1).GetYear(), 1);
	// The tick value lies far beyond year 9999, yet the calendar fields stop at the last supported
	// year.
	EXPECT_EQ(FDateTime(LLONG_MAX).GetYear(), 9999);
	EXPECT_FALSE(FDateTime(LLONG_MIN).ToString().IsEmpty());
	// The raw ticks are kept and not clamped on construction, and the conversion uses them as they
	// are. 719162 is the number of days from year 1 to 1970. Subtracting them from LLONG_MIN does
	// not fit into 64 bits, so the expected value is worked out in 128 bits, and the division
	// truncates toward zero.
	EXPECT_EQ(FDateTime(LLONG_MIN).ToUnixTimestamp(), (__int128(LLONG_MIN) - 719162LL * ETimespan::TicksPerDay) / ETimespan::TicksPerSecond);
}

TEST(DateTimeTests, ToStringFormats)
{
	// Single-digit month, day, minute and second, and a two-digit millisecond value, make missing
	// zero padding visible.
	const FDateTime D = Utc(2019, 7, 6, 13, 5, 9, 42);
	EXPECT_EQ(U8(D.ToString()), "2019.07.06-13.05.09");
	struct FCase { const TCHAR* Format; const char* Expected; };
	const FCase Cases[] = {
		{TEXT("%Y-%m-%d %H:%M:%S.%s"), "2019-07-06 13:05:09.042"},
		{TEXT("%y|%e|%j|%D"), "19|6|187|187"},
		{TEXT("%l %I %p"), "1 01 PM"},
		{TEXT("%A %a %B %b"), "Saturday Sat July Jul"},
		{TEXT("%w"), "6"},
		{TEXT("100%% %q %"), "100% q %"},
		{TEXT("no codes"), "no codes"},
		{TEXT(""), ""},
	};
	for (const FCase& C : Cases) { EXPECT_EQ(U8(D.ToString(C.Format)), C.Expected) << U8(C.Format); }
	// Sunday is day 0 for %w, and half past midnight shows as 12:30 AM.
	EXPECT_EQ(U8(Utc(2024, 1, 7, 0, 30).ToString(TEXT("%l:%M %p %w %a"))), "12:30 AM 0 Sun");
	EXPECT_EQ(U8(Utc(5, 3, 1).ToString(TEXT("%Y %y"))), "0005 05");
	// A null format yields an empty string, the same as an empty format.
	EXPECT_EQ(U8(D.ToString(nullptr)), "");
	EXPECT_EQ(U8(D.ToHttpDate()), "Sat, 06 Jul 2019 13:05:09 GMT");
}

TEST(DateTimeTests, Iso8601PrintAndParse)
{
	EXPECT_EQ(U8(Utc(2019, 7, 26, 13, 30, 5, 123).ToIso8601()), "2019-07-26T13:30:05.123Z");
	EXPECT_EQ(U8(FDateTime::MinValue().ToIso8601()), "0001-01-01T00:00:00.000Z");

	struct FCase { const TCHAR* Text; FDateTime Expected; };
	// An offset is subtracted to reach UTC and may change the date: 01:30 at +0200 becomes 23:30
	// on the day before, and 23:00 at -02 on 28 February 2024 becomes 01:00 on the leap day. Up to
	// nine fraction digits are accepted, but those beyond the seventh are dropped, so .123456789
	// gives 1234567 ticks. A time without a zone is taken as UTC.
	const FCase Good[] = {
		{TEXT("2019-07-26"), Utc(2019, 7, 26)},
		{TEXT("2019-07-26T13:30:05Z"), Utc(2019, 7, 26, 13, 30, 5)},
		{TEXT("2019-07-26t13:30:05z"), Utc(2019, 7, 26, 13, 30, 5)},
		{TEXT("2019-07-26T13:30:05"), Utc(2019, 7, 26, 13, 30, 5)},
		{TEXT("2019-07-26T13:30"), Utc(2019, 7, 26, 13, 30)},
		{TEXT("2019-07-26T13:30:05.5Z"), Utc(2019, 7, 26, 13, 30, 5, 500)},
		{TEXT("2019-07-26T13:30:05,250Z"), Utc(2019, 7, 26, 13, 30, 5, 250)},
		{TEXT("2019-07-26T13:30:05.1234567Z"), Utc(2019, 7, 26, 13, 30, 5) + FTimespan(1234567)},
		{TEXT("2019-07-26T13:30:05.123456789Z"), Utc(2019, 7, 26, 13, 30, 5) + FTimespan(1234567)},
		{TEXT("2019-07-26T13:30:05+02:00"), Utc(2019, 7, 26, 11, 30, 5)},
		{TEXT("2019-07-26T01:30:05+0200"), Utc(2019, 7, 25, 23, 30, 5)},
		{TEXT("2019-07-26T23:30:05-01:30"), Utc(2019, 7, 27, 1, 0, 5)},
		{TEXT("2024-02-28T23:00:00-02"), Utc(2024, 2, 29, 1)},
		{TEXT("9999-12-31T23:59:59.9999999Z"), FDateTime::MaxValue()},
		{TEXT("0001-01-01T00:00:00Z"), FDateTime::MinValue()},
	};
	for (const FCase& C : Good)
	{
		// The odd starting value exposes a parser that reports success without writing. Starting
		// from zero ticks would hide this for the year 1 row.
		FDateTime Parsed(12345);
		EXPECT_TRUE(FDateTime::ParseIso8601(C.Text, Parsed)) << U8(C.Text);
		EXPECT_EQ(Parsed, C.Expected) << U8(C.Text) << " gave " << Describe(Parsed);
	}

	// The two range rows near the end are well formed but leave the calendar once the offset is
	// applied, and they fail instead of being clamped. The last row starts with U+FF12, a
	// fullwidth digit two: just ASCII digits count. A zone after a bare date is refused too.
	const TCHAR* const Bad[] = {
		TEXT(""), TEXT("2019"), TEXT("2019-7-26"), TEXT("19-07-26"), TEXT("2019-07-26T"), TEXT("2019-07-26T13"), TEXT("2019-07-26T13:3"),
		TEXT("2019-07-26T25:00:00Z"), TEXT("2019-07-26T13:60:00Z"), TEXT("2019-07-26T13:30:60Z"), TEXT("2019-02-29"), TEXT("2019-13-01"),
		TEXT("2019-00-10"), TEXT("0000-01-01"), TEXT("2019-07-26T13:30:05ZZ"), TEXT("2019-07-26T13:30:05+2"), TEXT("2019-07-26T13:30:05+24:00"),
		TEXT("2019-07-26T13:30:05+02:7"), TEXT("2019-07-26 13:30:05"), TEXT("2019-07-26T13:30:05.Z"), TEXT("2019-07-26T13:30:05.1234567890Z"),
		TEXT("abcd-ef-gh"), TEXT("2019-07-26Z"), TEXT("+2019-07-26"), TEXT("2019-07-26T13:30:05Z trailing"),
		TEXT("0001-01-01T00:00:00+01:00"), TEXT("9999-12-31T23:59:59-01:00"), TEXT("\uFF12019-07-26"),
	};
	for (const TCHAR* Text : Bad)
	{
		FDateTime Kept(12345);
		EXPECT_FALSE(FDateTime::ParseIso8601(Text, Kept)) << U8(Text);
		// Callers may preset a default and ignore the result, because a failed parse does not
		// touch it.
		EXPECT_EQ(Kept.GetTicks(), 12345) << U8(Text);
	}
	FDateTime Kept(12345);
	EXPECT_FALSE(FDateTime::ParseIso8601(nullptr, Kept));

	// The printed form has three fraction digits, so the samples hold whole milliseconds.
	// FDateTime::MaxValue() would lose its last 9999 ticks on the way and is replaced by
	// 23:59:59.999.
	const FDateTime Samples[] = {Utc(2019, 7, 26, 13, 30, 5, 123), Utc(2000, 2, 29), FDateTime::MinValue(), Utc(9999, 12, 31, 23, 59, 59, 999)};
	for (const FDateTime& D : Samples)
	{
		FDateTime Parsed;
		EXPECT_TRUE(FDateTime::ParseIso8601(*D.ToIso8601(), Parsed)) << Describe(D);
		EXPECT_EQ(Parsed, D) << Describe(D);
	}
}

TEST(DateTimeTests, ParseTheToStringForm)
{
	struct FCase { const TCHAR* Text; FDateTime Expected; };
	// This form is looser than ISO: fields may have one digit, and milliseconds may follow a dot
	// or a colon. The time may be left out, but once it is started it needs hours, minutes and
	// seconds.
	const FCase Good[] = {
		{TEXT("2019.07.26-13.30.05"), Utc(2019, 7, 26, 13, 30, 5)},
		{TEXT("2019.07.26"), Utc(2019, 7, 26)},
		{TEXT("2019.7.6-1.2.3"), Utc(2019, 7, 6, 1, 2, 3)},
		{TEXT("2019.07.26-13.30.05.250"), Utc(2019, 7, 26, 13, 30, 5, 250)},
		{TEXT("2019.07.26-13.30.05:250"), Utc(2019, 7, 26, 13, 30, 5, 250)},
	};
	for (const FCase& C : Good)
	{
		FDateTime Parsed;
		EXPECT_TRUE(FDateTime::Parse(FString(C.Text), Parsed)) << U8(C.Text);
		EXPECT_EQ(Parsed, C.Expected) << U8(C.Text);
	}
	const TCHAR* const Bad[] = {
		TEXT(""), TEXT("2019"), TEXT("2019.07"), TEXT("2019.07.26-"), TEXT("2019.07.26-13.30"), TEXT("2019.07.26-13.30.05.250.1"),
		TEXT("2019..26"), TEXT("2019.13.01"), TEXT("2019.02.29"), TEXT("2019.07.26-24.00.00"), TEXT("20190.07.26"), TEXT("2019-07-26"),
		TEXT("2019.07.26.13.30.05"), TEXT("2019.07.26-13.30.05.1000"), TEXT("2019.07.26 "), TEXT("-2019.07.26"),
	};
	for (const TCHAR* Text : Bad)
	{
		// As with the ISO parser, a refused text must leave the earlier value in place.
		FDateTime Kept(777);
		EXPECT_FALSE(FDateTime::Parse(FString(Text), Kept)) << U8(Text);
		EXPECT_EQ(Kept.GetTicks(), 777) << U8(Text);
	}
	// The default ToString drops milliseconds, so a date with whole seconds is needed to get the
	// same value back.
	const FDateTime D = Utc(1987, 11, 3, 4, 5, 6);
	FDateTime Parsed;
	EXPECT_TRUE(FDateTime::Parse(D.ToString(), Parsed));
	EXPECT_EQ(Parsed, D);
}

TEST(DateTimeTests, UnixTimestamps)
{
	EXPECT_EQ(FDateTime::FromUnixTimestamp(0), Utc(1970, 1, 1));
	// 1700000000 seconds are 19675 whole days and 80000 seconds, and 80000 seconds are 22:13:20.
	EXPECT_EQ(FDateTime::FromUnixTimestamp(1700000000), Utc(2023, 11, 14, 22, 13, 20));
	EXPECT_EQ(FDateTime::FromUnixTimestamp(-86400), Utc(1969, 12, 31));
	EXPECT_EQ(Utc(2023, 11, 14, 22, 13, 20).ToUnixTimestamp(), 1700000000);
	// The fraction of a second is cut off and not rounded: 1.999 seconds give 1.
	EXPECT_EQ(Utc(1970, 1, 1, 0, 0, 1, 999).ToUnixTimestamp(), 1);
	EXPECT_EQ(Utc(1969, 12, 31, 23, 59, 59).ToUnixTimestamp(), -1);
	// Seconds this large cannot be scaled to ticks in 64 bits, so the result is clamped to the
	// calendar range.
	EXPECT_EQ(FDateTime::FromUnixTimestamp(LLONG_MAX), FDateTime::MaxValue());
	EXPECT_EQ(FDateTime::FromUnixTimestamp(LLONG_MIN), FDateTime::MinValue());
}

TEST(DateTimeTests, ArithmeticWithTimespans)
{
	EXPECT_EQ(Utc(2024, 2, 28) + FTimespan::FromDays(1), Utc(2024, 2, 29));
	EXPECT_EQ(Utc(2024, 2, 28) + FTimespan::FromDays(2), Utc(2024, 3, 1));
	EXPECT_EQ(Utc(2023, 2, 28) + FTimespan::FromDays(1), Utc(2023, 3, 1));
	EXPECT_EQ(Utc(2024, 1, 1) - FTimespan::FromSeconds(1), Utc(2023, 12, 31, 23, 59, 59));
	EXPECT_EQ((Utc(2025, 1, 1) - Utc(2024, 1, 1)).GetDays(), 366);
	// The difference is signed, so swapping the operands gives -366 and not a magnitude.
	EXPECT_EQ((Utc(2024, 1, 1) - Utc(2025, 1, 1)).GetTotalDays(), -366.0);
	EXPECT_LT(Utc(2024, 1, 1), Utc(2024, 1, 1, 0, 0, 0, 1));
	FDateTime D = Utc(2024, 1, 1);
	D += FTimespan(1, 0, 0);
	D -= FTimespan(0, 30, 0);
	EXPECT_EQ(D, Utc(2024, 1, 1, 0, 30));
	// Saturates instead of overflowing.
	EXPECT_EQ((FDateTime::MaxValue() + FTimespan::MaxValue()).GetTicks(), LLONG_MAX);
	// The minimum date has zero ticks, so the first subtraction reaches just -LLONG_MAX, one above
	// LLONG_MIN. The second one is needed to hit the lower limit.
	EXPECT_EQ((FDateTime::MinValue() - FTimespan::MaxValue() - FTimespan::MaxValue()).GetTicks(), LLONG_MIN);
	// Equal dates must hash alike, or lookups in a hashed container would miss them.
	EXPECT_EQ(GetTypeHash(Utc(2024, 1, 1)), GetTypeHash(Utc(2024, 1, 1)));
}

TEST(DateTimeTests, ClocksAreSane)
{
	const FDateTime UtcNow = FDateTime::UtcNow();
	const FDateTime Local = FDateTime::Now();
	EXPECT_GE(UtcNow.GetYear(), 2024);
	// Time zones reach 14 hours from UTC; the 15th hour leaves room for the moment between the two
	// readings.
	EXPECT_LE(FMath::Abs((Local - UtcNow).GetTotalHours()), 15.0);
	EXPECT_EQ(FDateTime::Today().GetTimeOfDay(), FTimespan::Zero());
	// Midnight may pass between the two calls, so a difference of one day is accepted.
	EXPECT_LE(FMath::Abs((FDateTime::Today() - Local.GetDate()).GetTotalDays()), 1.0);

	const double Start = FPlatformTime::Seconds();
	const uint64 StartCycles = FPlatformTime::Cycles64();
	double Previous = Start;
	for (int32 i = 0; i < 1000; ++i)
	{
		const double Now = FPlatformTime::Seconds();
		// Two readings may be equal when the clock is coarser than the loop, so the check asks for
		// no step backwards and not for progress.
		ASSERT_GE(Now, Previous);
		Previous = Now;
	}
	EXPECT_GE(FPlatformTime::Cycles64(), StartCycles);
	// Both conversions expect one cycle to count as one nanosecond: 1500000000 cycles are 1.5
	// seconds, and 2000000 cycles are 2 milliseconds.
	EXPECT_NEAR(FPlatformTime::ToSeconds64(1500000000ull), 1.5, 1e-12);
	EXPECT_NEAR(FPlatformTime::ToMilliseconds(2000000u), 2.f, 1e-6f);

	int32 Year, Month, DayOfWeek, Day, Hour, Min, Sec, MSec;
	// The day of the week sits between month and day in this argument list. All the arguments are
	// int32, so swapping two of them would compile unnoticed.
	FPlatformTime::UtcTime(Year, Month, DayOfWeek, Day, Hour, Min, Sec, MSec);
	EXPECT_GE(Year, 2024);
	EXPECT_TRUE(FDateTime::Validate(Year, Month, Day, Hour, Min, Sec, MSec));
	EXPECT_GE(DayOfWeek, 0);
	EXPECT_LE(DayOfWeek, 6);
}

TEST(DateTimeTests, TimespanComponents)
{
	// 3725.5 seconds are 3600 + 120 + 5.5. The Get functions return one component each, the
	// GetTotal functions the whole span in one unit, and the three fraction getters express the
	// same half second in different units.
	const FTimespan T = FTimespan::FromSeconds(3725.5);
	EXPECT_EQ(T.GetDays(), 0);
	EXPECT_EQ(T.GetHours(), 1);
	EXPECT_EQ(T.GetMinutes(), 2);
	EXPECT_EQ(T.GetSeconds(), 5);
	EXPECT_EQ(T.GetFractionMilli(), 500);
	EXPECT_EQ(T.GetFractionMicro(), 500000);
	EXPECT_EQ(T.GetFractionNano(), 500000000);
	EXPECT_DOUBLE_EQ(T.GetTotalSeconds(), 3725.5);
	EXPECT_DOUBLE_EQ(T.GetTotalMinutes(), 3725.5 / 60.0);
	EXPECT_DOUBLE_EQ(T.GetTotalMilliseconds(), 3725500.0);

	const FTimespan Negative = FTimespan::FromSeconds(-90.0);
	// Components truncate toward zero and carry the sign of the span, so -90 seconds are -1 minute
	// and -30 seconds, not -2 minutes and +30.
	EXPECT_EQ(Negative.GetMinutes(), -1);
	EXPECT_EQ(Negative.GetSeconds(), -30);
	EXPECT_EQ(Negative.GetDuration(), FTimespan::FromSeconds(90.0));

	// With four arguments the first is days, with three it is hours. One day and two hours make
	// the 26 hours in the expected value.
	EXPECT_EQ(FTimespan(1, 2, 3, 4).GetTicks(), ((26LL * 60 + 3) * 60 + 4) * ETimespan::TicksPerSecond);
	// 1234567 nanoseconds are 12345.67 ticks; this constructor cuts the rest off, while the From
	// functions round.
	EXPECT_EQ(FTimespan(0, 0, 0, 0, 1234567).GetTicks(), 12345);
	// Components may have mixed signs and are simply added: -60 minutes plus 30 gives -30.
	EXPECT_EQ(FTimespan(-1, 30, 0), FTimespan::FromMinutes(-30.0));
	EXPECT_EQ(FTimespan::FromHours(1.5), FTimespan(1, 30, 0));
	EXPECT_EQ(FTimespan::FromMilliseconds(1.5).GetTicks(), 15000);
	EXPECT_EQ(FTimespan::FromMicroseconds(2.0).GetTicks(), 20);
	// Rounded to the nearest tick; out of range saturates and NaN is zero.
	EXPECT_EQ(FTimespan::FromSeconds(1e-8).GetTicks(), 0);
	EXPECT_EQ(FTimespan::FromMicroseconds(0.25).GetTicks(), 3); // 2.5 ticks, the half rounds up
	// Halves move toward positive infinity and not away from zero, so -2.5 ticks become -2.
	EXPECT_EQ(FTimespan::FromMicroseconds(-0.25).GetTicks(), -2);
	EXPECT_EQ(FTimespan::FromMicroseconds(0.14).GetTicks(), 1);
	EXPECT_EQ(FTimespan::FromSeconds(1e300), FTimespan::MaxValue());
	EXPECT_EQ(FTimespan::FromDays(-1e300), FTimespan::MinValue());
	EXPECT_EQ(FTimespan::FromSeconds(std::nan("")), FTimespan::Zero());
	EXPECT_EQ(FTimespan(INT_MAX, INT_MAX, INT_MAX, INT_MAX), FTimespan::MaxValue());

	EXPECT_EQ(FTimespan::MaxValue() + FTimespan(1), FTimespan::MaxValue());
	EXPECT_EQ(FTimespan::MinValue() - FTimespan(1), FTimespan::MinValue());
	// The negated minimum is one larger than the biggest 64-bit value, so it saturates.
	EXPECT_EQ(-FTimespan::MinValue(), FTimespan::MaxValue());
	EXPECT_EQ(FTimespan::FromSeconds(10.0) * 1.5, FTimespan::FromSeconds(15.0));
	EXPECT_EQ(FTimespan::FromSeconds(10.0) / 4.0, FTimespan::FromSeconds(2.5));
	EXPECT_EQ(FTimespan::FromSeconds(10.0) / 0.0, FTimespan::MaxValue());
	EXPECT_EQ(FTimespan::FromSeconds(10.0) % FTimespan::FromSeconds(3.0), FTimespan::FromSeconds(1.0));
	EXPECT_EQ(FTimespan::FromSeconds(10.0) % FTimespan::Zero(), FTimespan::Zero());
	// LLONG_MIN % -1 is undefined in C++ and can trap on some processors, so this pair needs its
	// own path.
	EXPECT_EQ(FTimespan::MinValue() % FTimespan(-1), FTimespan::Zero());
	EXPECT_DOUBLE_EQ(FTimespan::Ratio(FTimespan::FromSeconds(1.0), FTimespan::FromSeconds(4.0)), 0.25);
}

TEST(DateTimeTests, TimespanFormatting)
{
	struct FCase { FTimespan Span; const char* Expected; };
	// Days are printed when they are not zero, and the sign appears once in front even if several
	// components are negative. Fractions are cut, so 999999999 nanoseconds show as .999 and never
	// carry into the next second. The minimum has no positive counterpart in 64 bits but must
	// still print its full magnitude.
	const FCase Cases[] = {
		{FTimespan::Zero(), "00:00:00.000"},
		{FTimespan(1, 2, 3), "01:02:03.000"},
		{FTimespan(1, 2, 3, 4, 5000000), "1.02:03:04.005"},
		{FTimespan(0, 23, 59, 59, 999999999), "23:59:59.999"},
		{FTimespan(0, -1, -30, 0), "-01:30:00.000"},
		{FTimespan::FromMilliseconds(-1500.0), "-00:00:01.500"},
		{FTimespan::FromDays(-2.5), "-2.12:00:00.000"},
		{FTimespan::FromDays(365.0), "365.00:00:00.000"},
		{FTimespan::MaxValue(), "10675199.02:48:05.477"},
		{FTimespan::MinValue(), "-10675199.02:48:05.477"},
	};
	for (const FCase& C : Cases) { EXPECT_EQ(U8(C.Span.ToString()), C.Expected) << C.Span.GetTicks(); }

	// 7654321 nanoseconds are 76543 ticks, so the fraction reads 007, 007654 or 0076543 with
	// three, six or seven digits.
	const FTimespan T(3, 4, 5, 6, 7654321);
	EXPECT_EQ(U8(T.ToString(TEXT("%N%D %h-%m-%s %f %u %t %% %z"))), "+00000003 04-05-06 007 007654 0076543 % z");
	// Both sign codes print a minus for a negative span, but the days follow without a second one.
	EXPECT_EQ(U8((-T).ToString(TEXT("%n%d|%N"))), "-3|-");
	EXPECT_EQ(U8(T.ToString(nullptr)), "");
}

TEST(DateTimeTests, TimespanParse)
{
	struct FCase { const TCHAR* Text; FTimespan Expected; };
	// The longest text equals the largest tick count exactly. In the last row .00000019 seconds
	// are 190 nanoseconds, which are cut to one tick.
	const FCase Good[] = {
		{TEXT("01:02:03"), FTimespan(1, 2, 3)},
		{TEXT("1:02:03.5"), FTimespan(1, 2, 3) + FTimespan::FromMilliseconds(500.0)},
		{TEXT("-00:00:01.500"), FTimespan::FromMilliseconds(-1500.0)},
		{TEXT("+2.12:00:00"), FTimespan::FromDays(2.5)},
		{TEXT("10675199.02:48:05.4775807"), FTimespan::MaxValue()},
		{TEXT("00:00:00.00000019"), FTimespan(1)},
	};
	for (const FCase& C : Good)
	{
		FTimespan Parsed(42);
		EXPECT_TRUE(FTimespan::Parse(FString(C.Text), Parsed)) << U8(C.Text);
		EXPECT_EQ(Parsed, C.Expected) << U8(C.Text) << " gave " << Parsed.GetTicks();
	}
	// Minutes and seconds need two digits, though hours may have one. The text ending in 4775808
	// is a single tick above the maximum and must fail instead of saturating.
	const TCHAR* const Bad[] = {
		TEXT(""), TEXT("-"), TEXT("12"), TEXT("1:2:3"), TEXT("01:02"), TEXT("24:00:00"), TEXT("00:60:00"), TEXT("00:00:60"), TEXT("1.2.03:04:05"),
		TEXT("00:00:00."), TEXT("00:00:00.1234567890"), TEXT("00:00:00 "), TEXT("x00:00:00"), TEXT("10675199.02:48:05.4775808"),
		TEXT("99999999.00:00:00"), TEXT("--01:00:00"),
	};
	for (const TCHAR* Text : Bad)
	{
		FTimespan Kept(42);
		EXPECT_FALSE(FTimespan::Parse(FString(Text), Kept)) << U8(Text);
		EXPECT_EQ(Kept.GetTicks(), 42) << U8(Text);
	}
	// The samples hold whole milliseconds because ToString prints no finer fraction.
	const FTimespan Samples[] = {FTimespan(1, 2, 3, 4, 5000000), FTimespan::FromMilliseconds(-1500.0), FTimespan::Zero(), FTimespan::FromDays(-400.25)};
	for (const FTimespan& S : Samples)
	{
		FTimespan Parsed;
		EXPECT_TRUE(FTimespan::Parse(S.ToString(), Parsed)) << U8(S.ToString());
		EXPECT_EQ(Parsed, S) << U8(S.ToString());
	}
}
