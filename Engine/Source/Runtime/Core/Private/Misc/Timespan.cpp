/*
 * Does arithmetic on a signed tick count and converts it to and from text. Integer sums run in
 * __int128 and end in SaturateTicks, while anything with a floating-point factor ends in
 * RoundToTicks; both clamp to MinTicks and MaxTicks where a plain int64 would overflow. Parse is
 * stricter: it refuses a span that is too large and leaves its output alone on failure. It reads
 * the layout that the plain ToString writes.
 */
#include "Misc/Timespan.h"

#include <cmath>

#include "Containers/String.h"

namespace
{
	int64 SaturateTicks(__int128 Value)
	{
		if (Value > __int128(ETimespan::MaxTicks)) { return ETimespan::MaxTicks; }
		if (Value < __int128(ETimespan::MinTicks)) { return ETimespan::MinTicks; }
		return int64(Value);
	}

	int64 RoundToTicks(long double Value)
	{
		// NaN compares false with both limits below, so it is caught first; a zero span divided by
		// 0.0 ends here as 0.
		if (std::isnan(Value)) { return 0; }
		// Halves round upward: 2.5 becomes 3 and -2.5 becomes -2.
		const long double Rounded = std::floor(Value + 0.5L);
		// Infinity lands here too, so a positive span divided by 0.0 gives MaxTicks. The limits
		// come before the cast because casting an out-of-range value is undefined.
		if (Rounded >= 9223372036854775807.0L) { return ETimespan::MaxTicks; }
		if (Rounded <= -9223372036854775808.0L) { return ETimespan::MinTicks; }
		return int64(Rounded);
	}

	bool IsDigit(TCHAR C) { return C >= TEXT('0') && C <= TEXT('9'); }

	// Reads between MinDigits and MaxDigits decimal digits; false when there are fewer or more.
	bool ReadDigits(const TCHAR*& P, int32 MinDigits, int32 MaxDigits, int64& OutValue, int32* OutCount = nullptr)
	{
		int64 Value = 0;
		int32 Count = 0;
		while (IsDigit(*P))
		{
			// Also bounds Value, as callers ask for at most nine digits. P may have moved on
			// failure, so callers give up rather than retry from it.
			if (Count == MaxDigits) { return false; }
			Value = Value * 10 + (*P - TEXT('0'));
			++Count;
			++P;
		}
		if (Count < MinDigits) { return false; }
		OutValue = Value;
		if (OutCount) { *OutCount = Count; }
		return true;
	}
}

void FTimespan::Assign(int32 Days, int32 Hours, int32 Minutes, int32 Seconds, int32 FractionNano)
{
	// Fields may exceed their usual range or be negative and simply add up: 1 day and 25 hours is
	// 49 hours. The sum is 128-bit because int32 days alone can pass the int64 tick range.
	const __int128 TotalSeconds = ((__int128(Days) * 24 + Hours) * 60 + Minutes) * 60 + Seconds;
	Ticks = SaturateTicks(TotalSeconds * ETimespan::TicksPerSecond + FractionNano / ETimespan::NanosecondsPerTick);
}

FTimespan FTimespan::operator+(const FTimespan& Other) const { return FTimespan(SaturateTicks(__int128(Ticks) + Other.Ticks)); }
FTimespan FTimespan::operator-(const FTimespan& Other) const { return FTimespan(SaturateTicks(__int128(Ticks) - Other.Ticks)); }
FTimespan FTimespan::operator*(double Scalar) const { return FTimespan(RoundToTicks((long double)Ticks * Scalar)); }
FTimespan FTimespan::operator/(double Scalar) const { return FTimespan(RoundToTicks((long double)Ticks / Scalar)); }

FTimespan FTimespan::FromDays(double Days) { return FTimespan(RoundToTicks((long double)Days * ETimespan::TicksPerDay)); }
FTimespan FTimespan::FromHours(double Hours) { return FTimespan(RoundToTicks((long double)Hours * ETimespan::TicksPerHour)); }
FTimespan FTimespan::FromMinutes(double Minutes) { return FTimespan(RoundToTicks((long double)Minutes * ETimespan::TicksPerMinute)); }
FTimespan FTimespan::FromSeconds(double Seconds) { return FTimespan(RoundToTicks((long double)Seconds * ETimespan::TicksPerSecond)); }
FTimespan FTimespan::FromMilliseconds(double Milliseconds) { return FTimespan(RoundToTicks((long double)Milliseconds * ETimespan::TicksPerMillisecond)); }
FTimespan FTimespan::FromMicroseconds(double Microseconds) { return FTimespan(RoundToTicks((long double)Microseconds * ETimespan::TicksPerMicrosecond)); }

FString FTimespan::ToString() const
{
	// Compares against both signs instead of negating Ticks, since the lowest int64 has no
	// positive counterpart.
	const bool bHasDays = Ticks <= -ETimespan::TicksPerDay || Ticks >= ETimespan::TicksPerDay;
	return ToString(bHasDays ? TEXT("%n%d.%h:%m:%s.%f") : TEXT("%n%h:%m:%s.%f"));
}

FString FTimespan::ToString(const TCHAR* Format) const
{
	FString Result;
	if (!Format) { return Result; }
	// The magnitude as unsigned, so the most negative span prints too.
	const uint64 Magnitude = Ticks < 0 ? uint64(0) - uint64(Ticks) : uint64(Ticks);
	// Days is the whole count, while the smaller units are remainders. For -90 seconds the fields
	// are 1 minute and 30 seconds, and the sign appears only through %n or %N.
	const int64 Days = int64(Magnitude / uint64(ETimespan::TicksPerDay));
	const int64 Hours = int64((Magnitude / uint64(ETimespan::TicksPerHour)) % 24);
	const int64 Minutes = int64((Magnitude / uint64(ETimespan::TicksPerMinute)) % 60);
	const int64 Seconds = int64((Magnitude / uint64(ETimespan::TicksPerSecond)) % 60);
	const int64 FractionTicks = int64(Magnitude % uint64(ETimespan::TicksPerSecond));

	for (const TCHAR* P = Format; *P; ++P)
	{
		if (*P != TEXT('%') || P[1] == 0)
		{
			Result.AppendChar(*P);
			continue;
		}
		++P;
		switch (*P)
		{
		case TEXT('n'): if (Ticks < 0) { Result.AppendChar(TEXT('-')); } break;
		case TEXT('N'): Result.AppendChar(Ticks < 0 ? TEXT('-') : TEXT('+')); break;
		case TEXT('d'): Result += FString::Printf(TEXT("%lld"), Days); break;
		case TEXT('D'): Result += FString::Printf(TEXT("%08lld"), Days); break;
		case TEXT('h'): Result += FString::Printf(TEXT("%02lld"), Hours); break;
		case TEXT('m'): Result += FString::Printf(TEXT("%02lld"), Minutes); break;
		case TEXT('s'): Result += FString::Printf(TEXT("%02lld"), Seconds); break;
		// %f, %u and %t each print the whole fraction of the second at a different precision, cut
		// off rather than rounded.
		case TEXT('f'): Result += FString::Printf(TEXT("%03lld"), FractionTicks / ETimespan::TicksPerMillisecond); break;
		case TEXT('u'): Result += FString::Printf(TEXT("%06lld"), FractionTicks / ETimespan::TicksPerMicrosecond); break;
		case TEXT('t'): Result += FString::Printf(TEXT("%07lld"), FractionTicks); break;
		default: Result.AppendChar(*P); break;
		}
	}
	return Result;
}

bool FTimespan::Parse(const FString& TimespanString, FTimespan& OutTimespan)
{
	const TCHAR* P = *TimespanString;
	bool bNegative = false;
	if (*P == TEXT('-') || *P == TEXT('+')) { bNegative = *P == TEXT('-'); ++P; }

	int64 Days = 0, Hours = 0, Minutes = 0, Seconds = 0, FractionTicks = 0;
	int64 First = 0;
	// Whether this number is days or hours depends on the next character: in 1.02:03:04 it is one
	// day, in 01:02:03 one hour.
	if (!ReadDigits(P, 1, 8, First)) { return false; }
	if (*P == TEXT('.'))
	{
		Days = First;
		++P;
		if (!ReadDigits(P, 1, 2, Hours)) { return false; }
	}
	else
	{
		if (First > 99) { return false; }
		Hours = First;
	}
	if (*P++ != TEXT(':') || !ReadDigits(P, 2, 2, Minutes)) { return false; }
	if (*P++ != TEXT(':') || !ReadDigits(P, 2, 2, Seconds)) { return false; }
	if (*P == TEXT('.'))
	{
		++P;
		int64 Fraction = 0;
		int32 Count = 0;
		if (!ReadDigits(P, 1, 9, Fraction, &Count)) { return false; }
		// Scale to seven digits (ticks), dropping any below a tick.
		for (; Count < 7; ++Count) { Fraction *= 10; }
		// ".5" has been multiplied up to 5000000 ticks by now; ".123456789" is cut to 1234567
		// here.
		for (; Count > 7; --Count) { Fraction /= 10; }
		FractionTicks = Fraction;
	}
	if (*P != 0 || Hours > 23 || Minutes > 59 || Seconds > 59) { return false; }

	// Eight digits of days can pass the int64 range, hence 128 bits.
	const __int128 Total = (((__int128(Days) * 24 + Hours) * 60 + Minutes) * 60 + Seconds) * ETimespan::TicksPerSecond + FractionTicks;
	// Checked on the magnitude, so the value fits with either sign.
	if (Total > __int128(ETimespan::MaxTicks)) { return false; }
	OutTimespan = FTimespan(int64(bNegative ? -Total : Total));
	return true;
}
