#pragma once

// FGameplayTag: one hierarchical name ("Status.Stunned" is a child of "Status") from the tag registry.
// FGameplayTagContainer: a set of tags that also answers queries about their parents.

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/String.h"
#include "Logging/LogMacros.h"
#include "UObject/Class.h"
#include "UObject/NameTypes.h"
#include "UObject/ObjectMacros.h"
#include "GameplayTagContainer.generated.h"

#ifndef GAMEPLAYTAGS_API
#define GAMEPLAYTAGS_API
#endif

class FOutputDevice;
class UObject;
struct FGameplayTagContainer;

DECLARE_LOG_CATEGORY_EXTERN(LogGameplayTags, Log, All);

USTRUCT(BlueprintType)
struct GAMEPLAYTAGS_API FGameplayTag
{
	GENERATED_BODY()

	FGameplayTag() = default;

	// The registered tag of that name; an empty tag (and an error in the log when ErrorIfNotFound) when
	// the name is not registered.
	static FGameplayTag RequestGameplayTag(const FName& TagName, bool ErrorIfNotFound = true);

	bool IsValid() const { return !TagName.IsNone(); }
	const FName& GetTagName() const { return TagName; }
	FString ToString() const { return TagName.ToString(); }

	bool operator==(const FGameplayTag& Other) const { return TagName == Other.TagName; }
	bool operator!=(const FGameplayTag& Other) const { return TagName != Other.TagName; }

	// True when this tag is TagToCheck or one of its children ("A.B" matches "A"); never for an empty tag.
	bool MatchesTag(const FGameplayTag& TagToCheck) const;
	bool MatchesTagExact(const FGameplayTag& TagToCheck) const { return TagToCheck.IsValid() && TagName == TagToCheck.TagName; }
	// True when this tag matches any tag of the container (parents included).
	bool MatchesAny(const FGameplayTagContainer& ContainerToCheck) const;
	bool MatchesAnyExact(const FGameplayTagContainer& ContainerToCheck) const;

	// The tag's direct parent ("A.B" gives "A"); empty for a root or an empty tag.
	FGameplayTag RequestDirectParent() const;
	// This tag and all its parents.
	FGameplayTagContainer GetGameplayTagParents() const;

	friend uint32 GetTypeHash(const FGameplayTag& Tag) { return GetTypeHash(Tag.TagName); }

	// Text form (TagName="A.B"); import also takes a bare or quoted name. "None" is the empty tag.
	bool ExportTextItem(FString& ValueStr, const FGameplayTag& DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const;
	bool ImportTextItem(const TCHAR*& Buffer, int32 PortFlags, UObject* Parent, FOutputDevice* ErrorText);

	static const FGameplayTag EmptyTag;

protected:
	// Only the registry makes tags from a name without looking it up.
	explicit FGameplayTag(const FName& InTagName) : TagName(InTagName) {}
	friend class UGameplayTagsManager;

	UPROPERTY(VisibleAnywhere, Category = GameplayTags)
	FName TagName;
};

template <>
struct TStructOpsTypeTraits<FGameplayTag> : public TStructOpsTypeTraitsBase2<FGameplayTag>
{
	enum
	{
		WithIdenticalViaEquality = true,
		WithExportTextItem = true,
		WithImportTextItem = true,
	};
};

USTRUCT(BlueprintType)
struct GAMEPLAYTAGS_API FGameplayTagContainer
{
	GENERATED_BODY()

	FGameplayTagContainer() = default;
	explicit FGameplayTagContainer(const FGameplayTag& Tag) { AddTag(Tag); }

	// Same explicit tags, in any order.
	bool operator==(const FGameplayTagContainer& Other) const;
	bool operator!=(const FGameplayTagContainer& Other) const { return !(*this == Other); }

	// True when a tag of the container is TagToCheck or one of its children.
	bool HasTag(const FGameplayTag& TagToCheck) const;
	// True when TagToCheck itself was added.
	bool HasTagExact(const FGameplayTag& TagToCheck) const { return TagToCheck.IsValid() && GameplayTags.Contains(TagToCheck); }
	// False for an empty ContainerToCheck.
	bool HasAny(const FGameplayTagContainer& ContainerToCheck) const;
	bool HasAnyExact(const FGameplayTagContainer& ContainerToCheck) const;
	// True for an empty ContainerToCheck.
	bool HasAll(const FGameplayTagContainer& ContainerToCheck) const;
	bool HasAllExact(const FGameplayTagContainer& ContainerToCheck) const;

	int32 Num() const { return GameplayTags.Num(); }
	bool IsValid() const { return GameplayTags.Num() > 0; }
	bool IsEmpty() const { return GameplayTags.Num() == 0; }
	bool IsValidIndex(int32 Index) const { return GameplayTags.IsValidIndex(Index); }
	FGameplayTag GetByIndex(int32 Index) const { return IsValidIndex(Index) ? GameplayTags[Index] : FGameplayTag(); }
	FGameplayTag First() const { return GameplayTags.Num() > 0 ? GameplayTags[0] : FGameplayTag(); }
	FGameplayTag Last() const { return GameplayTags.Num() > 0 ? GameplayTags.Last() : FGameplayTag(); }

	// Adds the tag unless already there; an empty tag is ignored.
	void AddTag(const FGameplayTag& TagToAdd);
	// As AddTag, for callers that know the tag is valid and not there yet.
	void AddTagFast(const FGameplayTag& TagToAdd);
	// Adds every tag of Other.
	void AppendTags(const FGameplayTagContainer& Other);
	// Removes an explicit tag; false when it was not there. Parents are derived from the explicit tags
	// on each query, so bDeferParentTags has nothing to defer.
	bool RemoveTag(const FGameplayTag& TagToRemove, bool bDeferParentTags = false);
	void RemoveTags(const FGameplayTagContainer& TagsToRemove);
	void Reset(int32 Slack = 0);

	// The explicit tags plus all their parents, as explicit tags.
	FGameplayTagContainer GetGameplayTagParents() const;
	// The tags of this container that match any tag of OtherContainer (parents included).
	FGameplayTagContainer Filter(const FGameplayTagContainer& OtherContainer) const;
	FGameplayTagContainer FilterExact(const FGameplayTagContainer& OtherContainer) const;

	// "A.B, C" (each name quoted when bQuoted).
	FString ToStringSimple(bool bQuoted = false) const;
	FString ToString() const;
	void GetGameplayTagArray(TArray<FGameplayTag>& OutTags) const { OutTags = GameplayTags; }

	// Iterates the explicit tags.
	const FGameplayTag* begin() const { return GameplayTags.GetData(); }
	const FGameplayTag* end() const { return GameplayTags.GetData() + GameplayTags.Num(); }

	static const FGameplayTagContainer EmptyContainer;

protected:
	// Parents are not stored: HasTag walks each explicit tag's chain, so a container read member-wise
	// from text answers parent queries without a fix-up step.
	UPROPERTY(BlueprintReadWrite, Category = GameplayTags)
	TArray<FGameplayTag> GameplayTags;
};

template <>
struct TStructOpsTypeTraits<FGameplayTagContainer> : public TStructOpsTypeTraitsBase2<FGameplayTagContainer>
{
	enum
	{
		WithIdenticalViaEquality = true,
	};
};
