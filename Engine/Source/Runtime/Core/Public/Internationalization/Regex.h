#pragma once

// Regular expressions (ICU syntax) over FString. An invalid pattern is logged once and never matches;
// a match that runs too long (catastrophic backtracking) is stopped, logged, and counts as no match.

#include "CoreTypes.h"
#include "Containers/String.h"

struct URegularExpression;

enum class ERegexPatternFlags
{
	None = 0,
	CaseInsensitive = (1 << 0),
};

class FRegexPattern
{
public:
	explicit FRegexPattern(const FString& SourceString, ERegexPatternFlags Flags = ERegexPatternFlags::None);
	FRegexPattern(const FRegexPattern& Other);
	FRegexPattern(FRegexPattern&& Other) noexcept;
	FRegexPattern& operator=(const FRegexPattern& Other);
	FRegexPattern& operator=(FRegexPattern&& Other) noexcept;
	~FRegexPattern();

private:
	friend class FRegexMatcher;

	FString Source;
	// Null when the pattern did not compile.
	URegularExpression* Compiled = nullptr;
};

class FRegexMatcher
{
public:
	// The matcher keeps its own copy of Input; indices are UTF-16 positions in it.
	FRegexMatcher(const FRegexPattern& Pattern, const FString& Input);
	~FRegexMatcher();
	FRegexMatcher(const FRegexMatcher&) = delete;
	FRegexMatcher& operator=(const FRegexMatcher&) = delete;

	// Moves to the next match inside the limits; false when there is none (or the pattern is invalid,
	// or the search ran past the time limit).
	bool FindNext();

	// Of the current match; INDEX_NONE when there is none.
	int32 GetMatchBeginning();
	int32 GetMatchEnding();

	// Group 0 is the whole match. A group that took no part in the match, or an index beyond the
	// pattern's groups, gives INDEX_NONE and an empty string.
	int32 GetCaptureGroupBeginning(const int32 Index);
	int32 GetCaptureGroupEnding(const int32 Index);
	FString GetCaptureGroup(const int32 Index);

	int32 GetBeginLimit();
	int32 GetEndLimit();
	// Restricts the search to [BeginIndex, EndIndex) (clamped to the input) and starts it again.
	void SetLimits(const int32 BeginIndex, const int32 EndIndex);

private:
	FString Input;
	URegularExpression* Matcher = nullptr;
	// Set after a time-out or engine error: the matcher gives no further matches.
	bool bStopped = false;
};
