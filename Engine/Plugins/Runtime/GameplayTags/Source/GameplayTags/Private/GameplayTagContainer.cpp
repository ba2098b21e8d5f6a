/*
 * Implements matching, set operations and text conversion for tags and tag containers. A tag is
 * only a name; the hierarchy lives in UGameplayTagsManager, so parent-aware tests go there, while
 * the exact variants look for the tag itself. A container is a flat array, and parents are worked
 * out on request instead of being stored with it. Text written by ExportTextItem can be read back
 * by ImportTextItem, and the container's ToString is built from the same exporter.
 */
#include "GameplayTagContainer.h"

#include "GameplayTagsManager.h"
#include "Misc/OutputDevice.h"

const FGameplayTag FGameplayTag::EmptyTag;
const FGameplayTagContainer FGameplayTagContainer::EmptyContainer;

namespace
{
	void SkipSpaces(const TCHAR*& P)
	{
		while (*P == TEXT(' ') || *P == TEXT('\t') || *P == TEXT('\r') || *P == TEXT('\n')) { ++P; }
	}

	// The terminating zero counts as a delimiter, which stops the bare-name scan at the end of the
	// text. A dot does not, so A.B.C is read as one name.
	bool IsNameDelimiter(TCHAR C)
	{
		return C == 0 || C == TEXT(',') || C == TEXT(')') || C == TEXT('(') || C == TEXT(' ') || C == TEXT('\t') || C == TEXT('\r') || C == TEXT('\n') || C == TEXT('"') || C == TEXT('=');
	}

	// A quoted ("A.B", with \" and \\ escapes) or bare name; P is left after it. False for an unterminated quote.
	bool ReadTagNameText(const TCHAR*& P, FString& Out)
	{
		Out.Reset();
		if (*P == TEXT('"'))
		{
			const TCHAR* Q = P + 1;
			while (*Q && *Q != TEXT('"'))
			{
				// The character after a backslash is taken literally; a backslash that ends the
				// text is kept as an ordinary character.
				if (*Q == TEXT('\\') && Q[1]) { ++Q; }
				Out.AppendChar(*Q);
				++Q;
			}
			// P has not moved yet, so the caller's position is unchanged on failure.
			if (*Q != TEXT('"')) { return false; }
			P = Q + 1;
			return true;
		}
		const TCHAR* Start = P;
		while (!IsNameDelimiter(*P)) { ++P; }
		Out = FString(int32(P - Start), Start);
		// An empty bare name is a failure, whereas a quoted empty name succeeds above with an
		// empty Out.
		return P != Start;
	}
}

FGameplayTag FGameplayTag::RequestGameplayTag(const FName& TagName, bool ErrorIfNotFound)
{
	return UGameplayTagsManager::Get().RequestGameplayTag(TagName, ErrorIfNotFound);
}

// The direction matters: A.B matches A, but A does not match A.B. An invalid tag on either side
// matches nothing, and equal names are settled without walking the tree.
bool FGameplayTag::MatchesTag(const FGameplayTag& TagToCheck) const
{
	if (!IsValid() || !TagToCheck.IsValid()) { return false; }
	if (TagName == TagToCheck.TagName) { return true; }
	return UGameplayTagsManager::Get().IsTagOrChild(TagName, TagToCheck.TagName);
}

// One match is enough; an empty container gives false.
bool FGameplayTag::MatchesAny(const FGameplayTagContainer& ContainerToCheck) const
{
	for (const FGameplayTag& Tag : ContainerToCheck)
	{
		if (MatchesTag(Tag)) { return true; }
	}
	return false;
}

bool FGameplayTag::MatchesAnyExact(const FGameplayTagContainer& ContainerToCheck) const
{
	return ContainerToCheck.HasTagExact(*this);
}

// A.B.C gives A.B, and a top-level tag gives an invalid tag.
FGameplayTag FGameplayTag::RequestDirectParent() const
{
	return UGameplayTagsManager::Get().RequestGameplayTagDirectParent(*this);
}

// The result includes the tag itself: A.B.C gives A.B.C, A.B and A. Tag counting relies on this to
// update a tag together with its ancestors.
FGameplayTagContainer FGameplayTag::GetGameplayTagParents() const
{
	return UGameplayTagsManager::Get().RequestGameplayTagParents(*this);
}

// Appends to ValueStr without clearing it, which lets the container's ToString chain several tags.
// An empty tag is written with the name None, which ImportTextItem turns back into an empty tag.
bool FGameplayTag::ExportTextItem(FString& ValueStr, const FGameplayTag& DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	ValueStr += TEXT("(TagName=\"");
	ValueStr += TagName.ToString();
	ValueStr += TEXT("\")");
	return true;
}

// Accepts (TagName="A.B"), "A.B" and A.B. Parsing runs on a copy of the pointer, so on failure
// both Buffer and the current tag are left unchanged.
bool FGameplayTag::ImportTextItem(const TCHAR*& Buffer, int32 PortFlags, UObject* Parent, FOutputDevice* ErrorText)
{
	if (!Buffer) { return false; }
	const TCHAR* P = Buffer;
	SkipSpaces(P);
	FString NameText;
	if (*P == TEXT('('))
	{
		++P;
		SkipSpaces(P);
		const TCHAR* Key = TEXT("TagName");
		// Must equal the length of the literal in Key.
		const int32 KeyLen = 7;
		FString KeyText;
		if (!ReadTagNameText(P, KeyText) || !KeyText.Equals(FString(KeyLen, Key), ESearchCase::IgnoreCase)) { return false; }
		SkipSpaces(P);
		if (*P != TEXT('=')) { return false; }
		++P;
		SkipSpaces(P);
		// A missing value, as in (TagName=), means an empty tag. It is handled here because
		// ReadTagNameText rejects an empty bare name.
		if (*P == TEXT(')')) { NameText.Reset(); }
		else if (!ReadTagNameText(P, NameText)) { return false; }
		SkipSpaces(P);
		if (*P != TEXT(')')) { return false; }
		++P;
	}
	else if (!ReadTagNameText(P, NameText))
	{
		return false;
	}

	// Both spellings of "no tag" clear the tag and count as success, so they must be caught before
	// validation, which rejects empty text.
	if (NameText.IsEmpty() || NameText.Equals(TEXT("None"), ESearchCase::IgnoreCase))
	{
		TagName = FName();
		Buffer = P;
		return true;
	}
	FString Error;
	if (!UGameplayTagsManager::IsValidGameplayTagString(NameText, &Error))
	{
		if (ErrorText) { ErrorText->Logf(TEXT("Invalid gameplay tag '%s': %s"), *NameText, *Error); }
		UE_LOG(LogGameplayTags, Warning, TEXT("Invalid gameplay tag '%s' in text: %s"), *NameText, *Error);
		return false;
	}
	// The name is kept even when not registered (yet): loading order must not lose what the text says.
	TagName = FName(NameText);
	if (!UGameplayTagsManager::Get().RequestGameplayTag(TagName, false).IsValid())
	{
		UE_LOG(LogGameplayTags, Warning, TEXT("Gameplay tag '%s' read from text is not registered"), *NameText);
	}
	Buffer = P;
	return true;
}

// Order does not matter: {A, B} equals {B, A}. Checking one direction suffices only because the
// sizes are equal and neither side is expected to hold duplicates.
bool FGameplayTagContainer::operator==(const FGameplayTagContainer& Other) const
{
	if (GameplayTags.Num() != Other.GameplayTags.Num()) { return false; }
	for (const FGameplayTag& Tag : GameplayTags)
	{
		if (!Other.GameplayTags.Contains(Tag)) { return false; }
	}
	return true;
}

// A container with A.B has A, but one with only A does not have A.B.
bool FGameplayTagContainer::HasTag(const FGameplayTag& TagToCheck) const
{
	if (!TagToCheck.IsValid()) { return false; }
	for (const FGameplayTag& Tag : GameplayTags)
	{
		if (Tag.MatchesTag(TagToCheck)) { return true; }
	}
	return false;
}

bool FGameplayTagContainer::HasAny(const FGameplayTagContainer& ContainerToCheck) const
{
	for (const FGameplayTag& Tag : ContainerToCheck.GameplayTags)
	{
		if (HasTag(Tag)) { return true; }
	}
	return false;
}

bool FGameplayTagContainer::HasAnyExact(const FGameplayTagContainer& ContainerToCheck) const
{
	for (const FGameplayTag& Tag : ContainerToCheck.GameplayTags)
	{
		if (HasTagExact(Tag)) { return true; }
	}
	return false;
}

// An empty argument gives true, since no tag is missing; HasAny gives false for the same argument.
bool FGameplayTagContainer::HasAll(const FGameplayTagContainer& ContainerToCheck) const
{
	for (const FGameplayTag& Tag : ContainerToCheck.GameplayTags)
	{
		if (!HasTag(Tag)) { return false; }
	}
	return true;
}

bool FGameplayTagContainer::HasAllExact(const FGameplayTagContainer& ContainerToCheck) const
{
	for (const FGameplayTag& Tag : ContainerToCheck.GameplayTags)
	{
		if (!HasTagExact(Tag)) { return false; }
	}
	return true;
}

void FGameplayTagContainer::AddTag(const FGameplayTag& TagToAdd)
{
	if (TagToAdd.IsValid()) { GameplayTags.AddUnique(TagToAdd); }
}

// Skips the duplicate search of AddTag, so the caller must know the tag is not present yet. A
// duplicate would survive RemoveTag, which takes out one occurrence, and would upset operator==.
void FGameplayTagContainer::AddTagFast(const FGameplayTag& TagToAdd)
{
	if (TagToAdd.IsValid()) { GameplayTags.Add(TagToAdd); }
}

void FGameplayTagContainer::AppendTags(const FGameplayTagContainer& Other)
{
	GameplayTags.Reserve(GameplayTags.Num() + Other.GameplayTags.Num());
	for (const FGameplayTag& Tag : Other.GameplayTags) { AddTag(Tag); }
}

// Removes the exact tag only: taking out A leaves A.B in place. Returns false when the tag was not
// there.
bool FGameplayTagContainer::RemoveTag(const FGameplayTag& TagToRemove, bool bDeferParentTags)
{
	return GameplayTags.RemoveSingle(TagToRemove) > 0;
}

void FGameplayTagContainer::RemoveTags(const FGameplayTagContainer& TagsToRemove)
{
	for (const FGameplayTag& Tag : TagsToRemove.GameplayTags) { GameplayTags.RemoveSingle(Tag); }
}

void FGameplayTagContainer::Reset(int32 Slack)
{
	GameplayTags.Empty(Slack);
}

FGameplayTagContainer FGameplayTagContainer::GetGameplayTagParents() const
{
	FGameplayTagContainer Result;
	const UGameplayTagsManager& Manager = UGameplayTagsManager::Get();
	for (const FGameplayTag& Tag : GameplayTags)
	{
		// AppendTags drops duplicates, which is needed because siblings share ancestors: {A.B,
		// A.C} gives A.B, A, A.C.
		Result.AppendTags(Manager.RequestGameplayTagParents(Tag));
	}
	return Result;
}

// Keeps this container's tags that equal or descend from a tag in the other: {A.B, C} filtered by
// {A} gives {A.B}. Each source tag is visited once, so AddTagFast adds no new duplicates.
FGameplayTagContainer FGameplayTagContainer::Filter(const FGameplayTagContainer& OtherContainer) const
{
	FGameplayTagContainer Result;
	for (const FGameplayTag& Tag : GameplayTags)
	{
		if (Tag.MatchesAny(OtherContainer)) { Result.AddTagFast(Tag); }
	}
	return Result;
}

FGameplayTagContainer FGameplayTagContainer::FilterExact(const FGameplayTagContainer& OtherContainer) const
{
	FGameplayTagContainer Result;
	for (const FGameplayTag& Tag : GameplayTags)
	{
		if (OtherContainer.HasTagExact(Tag)) { Result.AddTagFast(Tag); }
	}
	return Result;
}

FString FGameplayTagContainer::ToStringSimple(bool bQuoted) const
{
	FString Result;
	for (int32 Index = 0; Index < GameplayTags.Num(); ++Index)
	{
		if (Index > 0) { Result += TEXT(", "); }
		if (bQuoted) { Result.AppendChar(TEXT('"')); }
		Result += GameplayTags[Index].ToString();
		if (bQuoted) { Result.AppendChar(TEXT('"')); }
	}
	return Result;
}

// Tags A and B give (GameplayTags=((TagName="A"),(TagName="B"))), and an empty container gives
// (GameplayTags=()).
FString FGameplayTagContainer::ToString() const
{
	FString Result = TEXT("(GameplayTags=(");
	for (int32 Index = 0; Index < GameplayTags.Num(); ++Index)
	{
		if (Index > 0) { Result.AppendChar(TEXT(',')); }
		GameplayTags[Index].ExportTextItem(Result, FGameplayTag(), nullptr, 0, nullptr);
	}
	Result += TEXT("))");
	return Result;
}
