#pragma once

// Number text helpers shared by the reader and the value conversions.

#include "CoreTypes.h"

namespace JsonPrivate
{
	// Converts the ASCII digits, signs, points and exponent letters in [Chars, Chars + Count) to a
	// double, exactly as the decimal text denotes it. False if the text holds anything else or
	// the value is too large for a double (too small rounds to zero).
	bool ConvertNumberText(const TCHAR* Chars, int32 Count, double& OutNumber);

	// A string's numeric reading: JSON number syntax, or digits with an optional leading sign and
	// an optional decimal point (".5", "5.", "+5", "007"). Surrounding white space is not allowed.
	bool ParseNumericText(const TCHAR* Chars, int32 Count, double& OutNumber);
}
