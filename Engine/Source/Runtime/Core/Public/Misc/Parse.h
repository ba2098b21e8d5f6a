#pragma once

// FParse: reading values, switches, commands, tokens and lines out of command-line and
// console text. Matches ignore case; text inside double quotes is never taken as a match.

#include "Containers/String.h"
#include "CoreTypes.h"

struct FParse
{
	// Finds Match (e.g. TEXT("Name=")) and reads the value after it: a quoted value up to the
	// closing quote (spaces allowed), else up to white space (and ',' or ')' when
	// bShouldStopOnSeparator). A match must not start in the middle of a word.
	static CORE_API bool Value(const TCHAR* Stream, const TCHAR* Match, FString& Value, bool bShouldStopOnSeparator = true);
	static CORE_API bool Value(const TCHAR* Stream, const TCHAR* Match, TCHAR* Value, int32 MaxLen, bool bShouldStopOnSeparator = true);
	// Numbers: false, leaving Value untouched, when Match is absent or what follows is not a number
	// of that type.
	static CORE_API bool Value(const TCHAR* Stream, const TCHAR* Match, int32& Value);
	static CORE_API bool Value(const TCHAR* Stream, const TCHAR* Match, uint32& Value);
	static CORE_API bool Value(const TCHAR* Stream, const TCHAR* Match, int64& Value);
	static CORE_API bool Value(const TCHAR* Stream, const TCHAR* Match, uint64& Value);
	static CORE_API bool Value(const TCHAR* Stream, const TCHAR* Match, float& Value);
	static CORE_API bool Value(const TCHAR* Stream, const TCHAR* Match, double& Value);
	// As Bool.
	static CORE_API bool Value(const TCHAR* Stream, const TCHAR* Match, bool& Value);
	// Reads "Match=True" style switches: True/Yes/On and non-zero numbers are true.
	static CORE_API bool Bool(const TCHAR* Stream, const TCHAR* Match, bool& OnOff);

	// True if Stream holds "-Param" as a whole argument (not "-ParamX" nor "-Param=...").
	static CORE_API bool Param(const TCHAR* Stream, const TCHAR* Param);

	// If *Stream (after spaces) starts with the word Match, advances past it and following spaces.
	static CORE_API bool Command(const TCHAR** Stream, const TCHAR* Match, bool bParseMightTriggerExecution = true);

	// Reads the next white-space-separated token. A token that starts with a quote ends at the
	// closing quote, which is removed (with UseEscape, \" and \\ are unescaped); inside other tokens
	// quoted parts may hold spaces and keep their quotes. False at the end of the text.
	static CORE_API bool Token(const TCHAR*& Str, FString& Arg, bool UseEscape);
	static CORE_API FString Token(const TCHAR*& Str, bool UseEscape);

	// Reads one line and advances past its line break. Unless Exact, "//" starts a comment (outside
	// quotes), '|' separates commands like a line break, and all following breaks are skipped.
	// False when nothing was left to read.
	static CORE_API bool Line(const TCHAR** Stream, FString& Result, bool Exact = false);

	// Reads a quoted string at Buffer (which must start with '"'), unescaping \" \\ \' \n \r \t.
	// False without an opening or a closing quote.
	static CORE_API bool QuotedString(const TCHAR* Buffer, FString& Value, int32* OutNumCharsRead = nullptr);
};
