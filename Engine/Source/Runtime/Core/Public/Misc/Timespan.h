#pragma once

// FTimespan: a signed length of time in ticks of 100 nanoseconds; the difference of two FDateTimes.

#include "Containers/String.h"
#include "CoreTypes.h"

namespace ETimespan
{
	inline constexpr int64 MaxTicks = 9223372036854775807LL;
	inline constexpr int64 MinTicks = -9223372036854775807LL - 1;
	inline constexpr int64 NanosecondsPerTick = 100;
	inline constexpr int64 TicksPerDay = 864000000000LL;
	inline constexpr int64 TicksPerHour = 36000000000LL;
	inline constexpr int64 TicksPerMicrosecond = 10;
	inline constexpr int64 TicksPerMillisecond = 10000;
	inline constexpr int64 TicksPerMinute = 600000000LL;
	inline constexpr int64 TicksPerSecond = 10000000LL;
	inline constexpr int64 TicksPerWeek = 6048000000000LL;
	inline constexpr int64 TicksPerYear = 365 * TicksPerDay;
}

struct FTimespan
{
	constexpr FTimespan() : Ticks(0) {}
	constexpr FTimespan(int64 InTicks) : Ticks(InTicks) {}
	// Components may be of any sign and size; the total saturates at the int64 range.
	FTimespan(int32 Hours, int32 Minutes, int32 Seconds) { Assign(0, Hours, Minutes, Seconds, 0); }
	FTimespan(int32 Days, int32 Hours, int32 Minutes, int32 Seconds) { Assign(Days, Hours, Minutes, Seconds, 0); }
	FTimespan(int32 Days, int32 Hours, int32 Minutes, int32 Seconds, int32 FractionNano) { Assign(Days, Hours, Minutes, Seconds, FractionNano); }

	// Arithmetic saturates at the int64 range instead of overflowing.
	FTimespan operator+(const FTimespan& Other) const;
	FTimespan operator-(const FTimespan& Other) const;
	FTimespan operator-() const { return FTimespan(Ticks == ETimespan::MinTicks ? ETimespan::MaxTicks : -Ticks); }
	FTimespan operator*(double Scalar) const;
	FTimespan operator/(double Scalar) const;
	FTimespan operator%(const FTimespan& Other) const { return Other.Ticks == 0 ? FTimespan(0) : FTimespan(Other.Ticks == -1 ? 0 : Ticks % Other.Ticks); }
	FTimespan& operator+=(const FTimespan& Other) { *this = *this + Other; return *this; }
	FTimespan& operator-=(const FTimespan& Other) { *this = *this - Other; return *this; }
	FTimespan& operator*=(double Scalar) { *this = *this * Scalar; return *this; }
	FTimespan& operator/=(double Scalar) { *this = *this / Scalar; return *this; }
	FTimespan& operator%=(const FTimespan& Other) { *this = *this % Other; return *this; }

	constexpr bool operator==(const FTimespan& Other) const { return Ticks == Other.Ticks; }
	constexpr bool operator!=(const FTimespan& Other) const { return Ticks != Other.Ticks; }
	constexpr bool operator>(const FTimespan& Other) const { return Ticks > Other.Ticks; }
	constexpr bool operator>=(const FTimespan& Other) const { return Ticks >= Other.Ticks; }
	constexpr bool operator<(const FTimespan& Other) const { return Ticks < Other.Ticks; }
	constexpr bool operator<=(const FTimespan& Other) const { return Ticks <= Other.Ticks; }

	// Components carry the sign of the span: -1h30m has hours -1 and minutes -30.
	int32 GetDays() const { return int32(Ticks / ETimespan::TicksPerDay); }
	int32 GetHours() const { return int32((Ticks / ETimespan::TicksPerHour) % 24); }
	int32 GetMinutes() const { return int32((Ticks / ETimespan::TicksPerMinute) % 60); }
	int32 GetSeconds() const { return int32((Ticks / ETimespan::TicksPerSecond) % 60); }
	int32 GetFractionMilli() const { return int32((Ticks % ETimespan::TicksPerSecond) / ETimespan::TicksPerMillisecond); }
	int32 GetFractionMicro() const { return int32((Ticks % ETimespan::TicksPerSecond) / ETimespan::TicksPerMicrosecond); }
	int32 GetFractionTicks() const { return int32(Ticks % ETimespan::TicksPerSecond); }
	int32 GetFractionNano() const { return int32((Ticks % ETimespan::TicksPerSecond) * ETimespan::NanosecondsPerTick); }
	constexpr int64 GetTicks() const { return Ticks; }
	double GetTotalDays() const { return double(Ticks) / ETimespan::TicksPerDay; }
	double GetTotalHours() const { return double(Ticks) / ETimespan::TicksPerHour; }
	double GetTotalMinutes() const { return double(Ticks) / ETimespan::TicksPerMinute; }
	double GetTotalSeconds() const { return double(Ticks) / ETimespan::TicksPerSecond; }
	double GetTotalMilliseconds() const { return double(Ticks) / ETimespan::TicksPerMillisecond; }
	double GetTotalMicroseconds() const { return double(Ticks) / ETimespan::TicksPerMicrosecond; }
	// The absolute length.
	FTimespan GetDuration() const { return Ticks >= 0 ? *this : -*this; }
	constexpr bool IsZero() const { return Ticks == 0; }

	// "[-][d.]hh:mm:ss.fff": the day part only when there are whole days.
	FString ToString() const;
	// %n sign ("-" or nothing), %N sign ("-" or "+"), %d days, %D days as 8 digits, %h hours, %m minutes,
	// %s seconds (two digits each), %f milliseconds (3 digits), %u microseconds (6), %t ticks (7), %% a percent.
	// Components print without their sign.
	FString ToString(const TCHAR* Format) const;
	// Reads "[-][d.]h:mm:ss[.fraction]" (the ToString form); false (and OutTimespan untouched) on anything else.
	static bool Parse(const FString& TimespanString, FTimespan& OutTimespan);

	// Rounded to the nearest tick; saturates at the int64 range, NaN gives zero.
	static FTimespan FromDays(double Days);
	static FTimespan FromHours(double Hours);
	static FTimespan FromMinutes(double Minutes);
	static FTimespan FromSeconds(double Seconds);
	static FTimespan FromMilliseconds(double Milliseconds);
	static FTimespan FromMicroseconds(double Microseconds);
	static constexpr FTimespan MaxValue() { return FTimespan(ETimespan::MaxTicks); }
	static constexpr FTimespan MinValue() { return FTimespan(ETimespan::MinTicks); }
	static constexpr FTimespan Zero() { return FTimespan(0); }
	static double Ratio(FTimespan Dividend, FTimespan Divisor) { return double(Dividend.Ticks) / double(Divisor.Ticks); }

	friend uint32 GetTypeHash(const FTimespan& Timespan) { return uint32(Timespan.Ticks) ^ uint32(uint64(Timespan.Ticks) >> 32); }

private:
	void Assign(int32 Days, int32 Hours, int32 Minutes, int32 Seconds, int32 FractionNano);

	int64 Ticks;
};

inline FTimespan operator*(double Scalar, const FTimespan& Timespan) { return Timespan * Scalar; }
