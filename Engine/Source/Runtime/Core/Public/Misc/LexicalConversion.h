#pragma once

// Lex::ToString / FromString / TryParseString: the namespaced spelling of LexToString and friends.

#include "Containers/String.h"

namespace Lex
{
	template <typename T>
	FString ToString(T&& Value) { return LexToString(Forward<T>(Value)); }

	template <typename T>
	void FromString(T& OutValue, const TCHAR* Str) { LexFromString(OutValue, Str); }

	template <typename T>
	bool TryParseString(T& OutValue, const TCHAR* Str) { return LexTryParseString(OutValue, Str); }
}
