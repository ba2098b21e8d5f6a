/*
 * Wraps ICU regular expressions in a compiled pattern and a matcher that steps through one input.
 * The pattern owns its compiled expression; a matcher works on a clone, so several matchers can
 * run from one pattern without sharing search state. FindNext moves to the next match, and the
 * group getters then read its positions from ICU as UTF-16 offsets into Input. Invalid patterns,
 * failed clones and timed-out searches are logged and then behave as no match.
 */
#include "Internationalization/Regex.h"

#include <unicode/uregex.h>

#include "Logging/LogMacros.h"

DEFINE_LOG_CATEGORY_STATIC(LogRegex, Log, All);

namespace
{
	// In ICU match-engine steps; about a quarter of a second of searching, far beyond what a sane
	// pattern needs on game text but short enough that a runaway pattern does not stall the game.
	constexpr int32 MatchTimeLimit = 1000;

	static_assert(sizeof(TCHAR) == sizeof(UChar), "ICU works on UTF-16 text");

	const UChar* ToUChars(const FString& Text)
	{
		return reinterpret_cast<const UChar*>(*Text);
	}

	URegularExpression* Clone(URegularExpression* Compiled)
	{
		if (!Compiled)
		{
			return nullptr;
		}
		UErrorCode Status = U_ZERO_ERROR;
		URegularExpression* Copy = uregex_clone(Compiled, &Status);
		if (U_FAILURE(Status))
		{
			UE_LOG(LogRegex, Error, TEXT("Could not copy a regular expression: %s"), u_errorName(Status));
			if (Copy)
			{
				uregex_close(Copy);
			}
			return nullptr;
		}
		return Copy;
	}
}

FRegexPattern::FRegexPattern(const FString& SourceString, ERegexPatternFlags Flags)
	: Source(SourceString)
{
	const uint32 IcuFlags = (int32(Flags) & int32(ERegexPatternFlags::CaseInsensitive)) ? UREGEX_CASE_INSENSITIVE : 0;
	UParseError ParseError = {};
	UErrorCode Status = U_ZERO_ERROR;
	// ICU refuses an explicit length of zero; an empty pattern is passed as an empty terminated string.
	const int32 Length = Source.IsEmpty() ? -1 : Source.Len();
	Compiled = uregex_open(ToUChars(Source), Length, IcuFlags, &ParseError, &Status);
	if (U_FAILURE(Status))
	{
		UE_LOG(LogRegex, Warning, TEXT("Invalid regular expression '%s': %s at offset %d; it will match nothing."), *Source,
			u_errorName(Status), int32(ParseError.offset));
		if (Compiled)
		{
			uregex_close(Compiled);
		}
		// A null Compiled marks the pattern as invalid. Clone passes the null on, so a matcher
		// built from it finds nothing.
		Compiled = nullptr;
	}
}

FRegexPattern::FRegexPattern(const FRegexPattern& Other)
	: Source(Other.Source)
	, Compiled(Clone(Other.Compiled))
{
}

FRegexPattern::FRegexPattern(FRegexPattern&& Other) noexcept
	: Source(MoveTemp(Other.Source))
	, Compiled(Other.Compiled)
{
	// Cleared so that two destructors do not close the same expression.
	Other.Compiled = nullptr;
}

FRegexPattern& FRegexPattern::operator=(const FRegexPattern& Other)
{
	if (this != &Other)
	{
		// Cloning into a local and then moving it in leaves the closing of the old expression to
		// the move assignment.
		FRegexPattern Copy(Other);
		*this = MoveTemp(Copy);
	}
	return *this;
}

FRegexPattern& FRegexPattern::operator=(FRegexPattern&& Other) noexcept
{
	if (this != &Other)
	{
		if (Compiled)
		{
			uregex_close(Compiled);
		}
		Source = MoveTemp(Other.Source);
		Compiled = Other.Compiled;
		Other.Compiled = nullptr;
	}
	return *this;
}

FRegexPattern::~FRegexPattern()
{
	if (Compiled)
	{
		uregex_close(Compiled);
	}
}

FRegexMatcher::FRegexMatcher(const FRegexPattern& Pattern, const FString& InInput)
	: Input(InInput)
	, Matcher(Clone(Pattern.Compiled))
{
	if (!Matcher)
	{
		return;
	}
	UErrorCode Status = U_ZERO_ERROR;
	// ICU keeps a pointer to this text instead of copying it, so Input must stay unchanged and in
	// place while Matcher uses it.
	uregex_setText(Matcher, ToUChars(Input), Input.Len(), &Status);
	uregex_setTimeLimit(Matcher, MatchTimeLimit, &Status);
	if (U_FAILURE(Status))
	{
		UE_LOG(LogRegex, Error, TEXT("Could not set up a regular expression match: %s"), u_errorName(Status));
		bStopped = true;
	}
}

FRegexMatcher::~FRegexMatcher()
{
	if (Matcher)
	{
		uregex_close(Matcher);
	}
}

bool FRegexMatcher::FindNext()
{
	if (!Matcher || bStopped)
	{
		return false;
	}
	UErrorCode Status = U_ZERO_ERROR;
	const bool bFound = uregex_findNext(Matcher, &Status);
	if (U_FAILURE(Status))
	{
		// Mostly U_REGEX_TIME_OUT or U_REGEX_STACK_OVERFLOW from a pattern that backtracks without end.
		UE_LOG(LogRegex, Warning, TEXT("Regular expression search stopped (%s) on input of %d characters; treated as no match."),
			u_errorName(Status), Input.Len());
		// Latches the failure: later FindNext calls return false and the group getters give
		// INDEX_NONE until SetLimits succeeds.
		bStopped = true;
		return false;
	}
	return bFound;
}

int32 FRegexMatcher::GetMatchBeginning()
{
	return GetCaptureGroupBeginning(0);
}

int32 FRegexMatcher::GetMatchEnding()
{
	return GetCaptureGroupEnding(0);
}

int32 FRegexMatcher::GetCaptureGroupBeginning(const int32 Index)
{
	if (!Matcher || bStopped || Index < 0)
	{
		return INDEX_NONE;
	}
	UErrorCode Status = U_ZERO_ERROR;
	const int32 Position = uregex_start(Matcher, Index, &Status);
	// ICU gives -1 for a group that took no part in the match, and an error when there is no
	// current match or no such group; both become INDEX_NONE.
	return U_SUCCESS(Status) && Position >= 0 ? Position : INDEX_NONE;
}

int32 FRegexMatcher::GetCaptureGroupEnding(const int32 Index)
{
	if (!Matcher || bStopped || Index < 0)
	{
		return INDEX_NONE;
	}
	UErrorCode Status = U_ZERO_ERROR;
	const int32 Position = uregex_end(Matcher, Index, &Status);
	return U_SUCCESS(Status) && Position >= 0 ? Position : INDEX_NONE;
}

FString FRegexMatcher::GetCaptureGroup(const int32 Index)
{
	const int32 Begin = GetCaptureGroupBeginning(Index);
	const int32 End = GetCaptureGroupEnding(Index);
	// Equal positions pass this test and give an empty string, the same result as a missing group.
	if (Begin == INDEX_NONE || End < Begin)
	{
		return FString();
	}
	return Input.Mid(Begin, End - Begin);
}

int32 FRegexMatcher::GetBeginLimit()
{
	if (!Matcher)
	{
		return 0;
	}
	UErrorCode Status = U_ZERO_ERROR;
	const int32 Limit = uregex_regionStart(Matcher, &Status);
	return U_SUCCESS(Status) ? Limit : 0;
}

int32 FRegexMatcher::GetEndLimit()
{
	if (!Matcher)
	{
		return Input.Len();
	}
	UErrorCode Status = U_ZERO_ERROR;
	const int32 Limit = uregex_regionEnd(Matcher, &Status);
	return U_SUCCESS(Status) ? Limit : Input.Len();
}

void FRegexMatcher::SetLimits(const int32 BeginIndex, const int32 EndIndex)
{
	if (!Matcher)
	{
		return;
	}
	const int32 End = EndIndex < 0 ? 0 : (EndIndex > Input.Len() ? Input.Len() : EndIndex);
	// With an input of 10 units, limits (-2, 50) become 0 to 10, and (8, 5) become 5 to 5, an
	// empty region. End is clamped first because Begin is held to it.
	const int32 Begin = BeginIndex < 0 ? 0 : (BeginIndex > End ? End : BeginIndex);
	UErrorCode Status = U_ZERO_ERROR;
	uregex_setRegion(Matcher, Begin, End, &Status);
	// Setting a region also resets the search in ICU, so success here lets a stopped matcher run
	// again from Begin.
	bStopped = U_FAILURE(Status);
}
