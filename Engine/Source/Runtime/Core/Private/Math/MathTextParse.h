#pragma once

// Reading "Key=Value" fields out of the ToString forms of the maths and colour types.

#include "CoreTypes.h"

namespace MathTextParse
{
	// Finds Key (case-insensitive, not preceded by a letter or digit) in Source and reads the number after it.
	// False when Key is missing or no number follows; Out is untouched then.
	bool ReadFloat(const TCHAR* Source, const TCHAR* Key, float& Out);
	bool ReadInt(const TCHAR* Source, const TCHAR* Key, int32& Out);
	// Reads Count comma-separated numbers from the whole of [Begin, End) (spaces allowed around them).
	bool ReadFloatList(const TCHAR* Begin, const TCHAR* End, float* Out, int32 Count);
}
