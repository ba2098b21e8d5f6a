/*
 * Pulls values, switches, commands, tokens and lines out of command-line style text. The Value
 * overloads share FindMatch to locate a key and ReadValue to cut out the text behind it, with
 * numbers then converted by ParseNumber. Value and Param leave the stream where it is, while
 * Command, Token and Line move the caller's pointer forward so that repeated calls walk through
 * the text. Searches ignore case and skip text inside double quotes.
 */
#include "Misc/Parse.h"

namespace
{
	bool IsWordChar(TCHAR C) { return FChar::IsAlnum(C) || C == TCHAR('_'); }

	// The first case-insensitive occurrence of Match outside double quotes that does not start
	// inside a word, or null.
	const TCHAR* FindMatch(const TCHAR* Stream, const TCHAR* Match)
	{
		if (!Stream || !Match || !*Match) { return nullptr; }
		const int32 MatchLen = FCString::Strlen(Match);
		const bool bMatchStartsWord = IsWordChar(Match[0]);
		bool bInQuotes = false;
		for (const TCHAR* P = Stream; *P; ++P)
		{
			if (*P == TCHAR('"')) { bInQuotes = !bInQuotes; continue; }
			if (bInQuotes) { continue; }
			// Looking for "Map=" in "-NoMap=1 Map=Arena" skips the first hit, since 'o' precedes
			// it, and finds the second. A Match that starts with a non-word character, such as
			// "-Map=", is exempt from this test.
			if (bMatchStartsWord && P > Stream && IsWordChar(P[-1])) { continue; }
			if (FCString::Strnicmp(P, Match, SIZE_T(MatchLen)) == 0) { return P; }
		}
		return nullptr;
	}

	// Quoted text is returned without its quotes and may hold spaces and separators; a missing
	// closing quote takes the rest of the stream. Unquoted text ends at whitespace and, if asked,
	// at ',' or ')': "X=1,Y=2" read after "X=" gives "1" with the flag and "1,Y=2" without it.
	FString ReadValue(const TCHAR* Start, bool bShouldStopOnSeparator)
	{
		if (*Start == TCHAR('"'))
		{
			const TCHAR* End = Start + 1;
			while (*End && *End != TCHAR('"')) { ++End; }
			return FString(int32(End - Start - 1), Start + 1);
		}
		const TCHAR* End = Start;
		while (*End && !FChar::IsWhitespace(*End) && !(bShouldStopOnSeparator && (*End == TCHAR(',') || *End == TCHAR(')')))) { ++End; }
		return FString(int32(End - Start), Start);
	}

	template <typename NumberType>
	bool ParseNumber(const TCHAR* Stream, const TCHAR* Match, NumberType& Value)
	{
		FString Text;
		if (!FParse::Value(Stream, Match, Text)) { return false; }
		// Parsing goes into a local so that a missing, empty or malformed number leaves the
		// caller's default in Value.
		NumberType Parsed;
		if (Text.IsEmpty() || !LexTryParseString(Parsed, *Text)) { return false; }
		Value = Parsed;
		return true;
	}
}

bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, FString& Value, bool bShouldStopOnSeparator)
{
	const TCHAR* Found = FindMatch(Stream, Match);
	if (!Found) { return false; }
	Value = ReadValue(Found + FCString::Strlen(Match), bShouldStopOnSeparator);
	return true;
}

bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, TCHAR* Value, int32 MaxLen, bool bShouldStopOnSeparator)
{
	FString Text;
	// A failed lookup leaves the buffer untouched. Text too long for MaxLen is cut, and the result
	// is still true.
	if (!Value || MaxLen <= 0 || !FParse::Value(Stream, Match, Text, bShouldStopOnSeparator)) { return false; }
	FCString::Strncpy(Value, *Text, MaxLen);
	return true;
}

bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, int32& Value) { return ParseNumber(Stream, Match, Value); }
bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, uint32& Value) { return ParseNumber(Stream, Match, Value); }
bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, int64& Value) { return ParseNumber(Stream, Match, Value); }
bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, uint64& Value) { return ParseNumber(Stream, Match, Value); }
bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, float& Value) { return ParseNumber(Stream, Match, Value); }
bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, double& Value) { return ParseNumber(Stream, Match, Value); }
bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, bool& Value) { return Bool(Stream, Match, Value); }

// The return value tells whether the key was found; the setting itself is in OnOff, which keeps
// its old value when the key is absent.
bool FParse::Bool(const TCHAR* Stream, const TCHAR* Match, bool& OnOff)
{
	FString Text;
	if (!FParse::Value(Stream, Match, Text)) { return false; }
	OnOff = FCString::ToBool(*Text);
	return true;
}

bool FParse::Param(const TCHAR* Stream, const TCHAR* Param)
{
	if (!Stream || !Param || !*Param) { return false; }
	const int32 ParamLen = FCString::Strlen(Param);
	bool bInQuotes = false;
	for (const TCHAR* P = Stream; *P; ++P)
	{
		if (*P == TCHAR('"')) { bInQuotes = !bInQuotes; continue; }
		if (bInQuotes || *P != TCHAR('-')) { continue; }
		// The dash must begin a word, so "a-log" does not count as the switch "log".
		if (P > Stream && !FChar::IsWhitespace(P[-1])) { continue; }
		if (FCString::Strnicmp(P + 1, Param, SIZE_T(ParamLen)) != 0) { continue; }
		// Param's characters have all matched, so this index is at most the terminator. Requiring
		// an end or whitespace here keeps "log" from matching "-logfile" or "-log=1".
		const TCHAR After = P[1 + ParamLen];
		if (After == 0 || FChar::IsWhitespace(After)) { return true; }
	}
	return false;
}

// On success the stream is moved past the command and the blanks after it, ready for its
// arguments; on failure it is not moved.
bool FParse::Command(const TCHAR** Stream, const TCHAR* Match, bool bParseMightTriggerExecution)
{
	if (!Stream || !*Stream || !Match || !*Match) { return false; }
	const TCHAR* P = *Stream;
	while (*P == TCHAR(' ') || *P == TCHAR('\t')) { ++P; }
	const int32 MatchLen = FCString::Strlen(Match);
	if (FCString::Strnicmp(P, Match, SIZE_T(MatchLen)) != 0) { return false; }
	P += MatchLen;
	// "stat" must not match the start of "status", but "stat(" is accepted.
	if (IsWordChar(*P)) { return false; }
	while (*P == TCHAR(' ') || *P == TCHAR('\t')) { ++P; }
	*Stream = P;
	return true;
}

// Returns the next whitespace-separated token and leaves Str just behind it. An empty quoted token
// "" still returns true, so the result, not Arg's length, tells when the text has run out.
bool FParse::Token(const TCHAR*& Str, FString& Arg, bool UseEscape)
{
	Arg.Reset();
	if (!Str) { return false; }
	while (FChar::IsWhitespace(*Str)) { ++Str; }
	if (!*Str) { return false; }

	if (*Str == TCHAR('"'))
	{
		++Str;
		while (*Str && *Str != TCHAR('"'))
		{
			// Skipping the backslash lets the next character be copied as plain text, so an
			// escaped quote does not end the token.
			if (UseEscape && *Str == TCHAR('\\') && (Str[1] == TCHAR('"') || Str[1] == TCHAR('\\'))) { ++Str; }
			Arg.AppendChar(*Str++);
		}
		if (*Str == TCHAR('"')) { ++Str; }
		return true;
	}

	// Quotes that appear later in a token are kept and only protect whitespace: -name="a b" comes
	// back whole, quotes included.
	const TCHAR* Start = Str;
	bool bInQuotes = false;
	while (*Str && (bInQuotes || !FChar::IsWhitespace(*Str)))
	{
		if (*Str == TCHAR('"')) { bInQuotes = !bInQuotes; }
		++Str;
	}
	Arg = FString(int32(Str - Start), Start);
	return true;
}

// An empty result can mean either the end of the text or an empty quoted token; use the bool
// overload to tell them apart.
FString FParse::Token(const TCHAR*& Str, bool UseEscape)
{
	FString Arg;
	Token(Str, Arg, UseEscape);
	return Arg;
}

// Exact returns each physical line as written. Otherwise '|' also separates lines and "//" starts
// a comment, both only outside quotes.
bool FParse::Line(const TCHAR** Stream, FString& Result, bool Exact)
{
	Result.Reset();
	if (!Stream || !*Stream || !**Stream) { return false; }
	const TCHAR* P = *Stream;
	const TCHAR* Start = P;
	const TCHAR* ContentEnd = nullptr;
	bool bInQuotes = false;
	for (; *P && *P != TCHAR('\n') && *P != TCHAR('\r'); ++P)
	{
		if (*P == TCHAR('"')) { bInQuotes = !bInQuotes; }
		// Once a comment has begun, the scan runs on to the line break, so a '|' within the
		// comment does not split the line.
		if (Exact || bInQuotes || ContentEnd) { continue; }
		if (*P == TCHAR('|')) { break; }
		if (P[0] == TCHAR('/') && P[1] == TCHAR('/')) { ContentEnd = P; }
	}
	Result = FString(int32((ContentEnd ? ContentEnd : P) - Start), Start);
	if (Exact)
	{
		// One line break is consumed, as CR, LF or CRLF, so blank lines come back as empty
		// results. The other branch swallows a whole run of breaks: "a\n\nb" gives a, b there, but
		// a, empty, b here.
		if (*P == TCHAR('\r')) { ++P; }
		if (*P == TCHAR('\n')) { ++P; }
	}
	else
	{
		while (*P == TCHAR('\n') || *P == TCHAR('\r') || *P == TCHAR('|')) { ++P; }
	}
	*Stream = P;
	return true;
}

// Value is written only once the closing quote is seen; on failure it is unchanged and the count
// is 0.
bool FParse::QuotedString(const TCHAR* Buffer, FString& Value, int32* OutNumCharsRead)
{
	if (OutNumCharsRead) { *OutNumCharsRead = 0; }
	if (!Buffer || *Buffer != TCHAR('"')) { return false; }
	FString Result;
	const TCHAR* P = Buffer + 1;
	for (; *P && *P != TCHAR('"'); ++P)
	{
		if (*P != TCHAR('\\') || !P[1])
		{
			Result.AppendChar(*P);
			continue;
		}
		switch (P[1])
		{
		case TCHAR('"'): Result.AppendChar(TCHAR('"')); ++P; break;
		case TCHAR('\\'): Result.AppendChar(TCHAR('\\')); ++P; break;
		case TCHAR('\''): Result.AppendChar(TCHAR('\'')); ++P; break;
		case TCHAR('n'): Result.AppendChar(TCHAR('\n')); ++P; break;
		case TCHAR('r'): Result.AppendChar(TCHAR('\r')); ++P; break;
		case TCHAR('t'): Result.AppendChar(TCHAR('\t')); ++P; break;
		// An unknown escape keeps its backslash, and the character after it is handled by the next
		// turn of the loop.
		default: Result.AppendChar(TCHAR('\\')); break;
		}
	}
	if (*P != TCHAR('"')) { return false; }
	Value = MoveTemp(Result);
	// The count covers both quotes and the raw escapes: "a\n" written with a backslash reads 5
	// characters but yields 2.
	if (OutNumCharsRead) { *OutNumCharsRead = int32(P + 1 - Buffer); }
	return true;
}
