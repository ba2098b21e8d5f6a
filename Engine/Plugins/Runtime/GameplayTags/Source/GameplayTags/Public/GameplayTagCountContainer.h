#pragma once

// FGameplayTagCountContainer: counts of tags held by an owner (explicit counts, and counts that include each
// tag's children), announcing when a tag appears or disappears or its count changes.

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/Map.h"
#include "Delegates/DelegateCombinations.h"
#include "GameplayTagContainer.h"
#include "Templates/UniquePtr.h"

namespace EGameplayTagEventType
{
	enum Type
	{
		// Only when the tag's count goes from 0 to more, or back to 0.
		NewOrRemoved,
		// On every change of the tag's count.
		AnyCountChange,
	};
}

// The tag and its new count (which includes the counts of its children).
DECLARE_MULTICAST_DELEGATE_TwoParams(FOnGameplayEffectTagCountChanged, const FGameplayTag, int32);

struct GAMEPLAYTAGS_API FGameplayTagCountContainer
{
	FGameplayTagCountContainer() = default;
	FGameplayTagCountContainer(const FGameplayTagCountContainer&) = delete;
	FGameplayTagCountContainer& operator=(const FGameplayTagCountContainer&) = delete;

	// True when the tag or one of its children has a count.
	bool HasMatchingGameplayTag(const FGameplayTag& TagToCheck) const { return GameplayTagCountMap.FindRef(TagToCheck) > 0; }
	bool HasAllMatchingGameplayTags(const FGameplayTagContainer& TagContainer) const;
	bool HasAnyMatchingGameplayTags(const FGameplayTagContainer& TagContainer) const;

	// Adds CountDelta to each tag of the container.
	void UpdateTagCount(const FGameplayTagContainer& Container, int32 CountDelta);
	// Adds CountDelta to the tag's explicit count (never below 0) and to the counts of it and its parents.
	// True when that made the tag or a parent appear or disappear. An invalid tag, a zero delta or taking
	// away a tag that is not there changes nothing.
	bool UpdateTagCount(const FGameplayTag& Tag, int32 CountDelta);
	// Sets the tag's explicit count to NewCount (negative counts as 0), as UpdateTagCount with the difference.
	bool SetTagCount(const FGameplayTag& Tag, int32 NewCount);

	// The tag's count, children's counts included.
	int32 GetTagCount(const FGameplayTag& Tag) const { return GameplayTagCountMap.FindRef(Tag); }
	// The count added for the tag itself.
	int32 GetExplicitTagCount(const FGameplayTag& Tag) const { return ExplicitTagCountMap.FindRef(Tag); }

	// The event for the tag; bind to the returned delegate. The reference stays valid until Reset(true).
	FOnGameplayEffectTagCountChanged& RegisterGameplayTagEvent(const FGameplayTag& Tag, EGameplayTagEventType::Type EventType = EGameplayTagEventType::NewOrRemoved);
	// Called whenever any tag appears or disappears.
	FOnGameplayEffectTagCountChanged& RegisterGenericGameplayEvent() { return OnAnyTagChangeDelegate; }

	// Forgets every count, without announcements; the bound events go too when bResetCallbacks.
	void Reset(bool bResetCallbacks = true);

	// The tags with an explicit count.
	const FGameplayTagContainer& GetExplicitGameplayTags() const { return ExplicitTags; }

private:
	struct FDelegateInfo
	{
		FOnGameplayEffectTagCountChanged OnNewOrRemove;
		FOnGameplayEffectTagCountChanged OnAnyChange;
	};

	bool UpdateTagMap_Internal(const FGameplayTag& Tag, int32 CountDelta);

	// Boxed so that a listener registering another event while one is broadcast never moves it.
	TMap<FGameplayTag, TUniquePtr<FDelegateInfo>> GameplayTagEventMap;
	TMap<FGameplayTag, int32> GameplayTagCountMap;
	TMap<FGameplayTag, int32> ExplicitTagCountMap;
	FOnGameplayEffectTagCountChanged OnAnyTagChangeDelegate;
	FGameplayTagContainer ExplicitTags;
};
