/*
 * Counts how often tags are held and tells listeners when counts change. Explicit counts record
 * what was added directly, while a second map also counts every ancestor, so adding A.B makes A
 * present too. Count updates go through UpdateTagMap_Internal, which finishes all its bookkeeping
 * before it broadcasts; Reset empties the counts without telling anyone.
 */
#include "GameplayTagCountContainer.h"

#include "GameplayTagsManager.h"

// An empty container gives true here, and false in HasAnyMatchingGameplayTags.
bool FGameplayTagCountContainer::HasAllMatchingGameplayTags(const FGameplayTagContainer& TagContainer) const
{
	for (const FGameplayTag& Tag : TagContainer)
	{
		if (!HasMatchingGameplayTag(Tag)) { return false; }
	}
	return true;
}

bool FGameplayTagCountContainer::HasAnyMatchingGameplayTags(const FGameplayTagContainer& TagContainer) const
{
	for (const FGameplayTag& Tag : TagContainer)
	{
		if (HasMatchingGameplayTag(Tag)) { return true; }
	}
	return false;
}

void FGameplayTagCountContainer::UpdateTagCount(const FGameplayTagContainer& Container, int32 CountDelta)
{
	if (CountDelta == 0) { return; }
	// Each tag is updated and announced on its own, so a listener called for the first tag does
	// not yet see the later ones.
	for (const FGameplayTag& Tag : Container) { UpdateTagMap_Internal(Tag, CountDelta); }
}

bool FGameplayTagCountContainer::UpdateTagCount(const FGameplayTag& Tag, int32 CountDelta)
{
	return CountDelta != 0 && UpdateTagMap_Internal(Tag, CountDelta);
}

bool FGameplayTagCountContainer::SetTagCount(const FGameplayTag& Tag, int32 NewCount)
{
	// The delta is taken against the explicit count, not the one that includes children: from 2 to
	// 5 gives +3. A negative NewCount is treated as 0, and an absent tag reads as 0.
	const int32 CountDelta = (NewCount < 0 ? 0 : NewCount) - ExplicitTagCountMap.FindRef(Tag);
	return CountDelta != 0 && UpdateTagMap_Internal(Tag, CountDelta);
}

FOnGameplayEffectTagCountChanged& FGameplayTagCountContainer::RegisterGameplayTagEvent(const FGameplayTag& Tag, EGameplayTagEventType::Type EventType)
{
	// The delegates sit behind a pointer, so the returned reference stays valid when the map
	// grows. It ends with Reset(true), which destroys the entry.
	TUniquePtr<FDelegateInfo>& Info = GameplayTagEventMap.FindOrAdd(Tag);
	if (!Info) { Info = MakeUnique<FDelegateInfo>(); }
	return EventType == EGameplayTagEventType::NewOrRemoved ? Info->OnNewOrRemove : Info->OnAnyChange;
}

void FGameplayTagCountContainer::Reset(bool bResetCallbacks)
{
	GameplayTagCountMap.Reset();
	ExplicitTagCountMap.Reset();
	ExplicitTags.Reset();
	if (bResetCallbacks)
	{
		GameplayTagEventMap.Reset();
		OnAnyTagChangeDelegate.Clear();
	}
}

// Returns true only if the tag or one of its ancestors appeared or disappeared; a change from 1 to
// 2 gives false.
bool FGameplayTagCountContainer::UpdateTagMap_Internal(const FGameplayTag& Tag, int32 CountDelta)
{
	if (!Tag.IsValid()) { return false; }

	if (!ExplicitTags.HasTagExact(Tag))
	{
		if (CountDelta < 0)
		{
			// Only explicit counts can be taken away; a tag present through a child is left alone.
			if (ExplicitTags.HasTag(Tag))
			{
				UE_LOG(LogGameplayTags, Warning, TEXT("Attempted to remove tag %s from a tag count container, but it is not explicitly in the container"), *Tag.ToString());
			}
			return false;
		}
		ExplicitTags.AddTagFast(Tag);
	}
	int32& Explicit = ExplicitTagCountMap.FindOrAdd(Tag);
	Explicit = Explicit + CountDelta > 0 ? Explicit + CountDelta : 0;
	if (Explicit == 0)
	{
		// Explicit refers into the map and must not be used after this removal.
		ExplicitTagCountMap.Remove(Tag);
		ExplicitTags.RemoveTag(Tag);
	}

	// Every count is updated before any listener runs, so listeners see a consistent container.
	struct FChange
	{
		FGameplayTag Tag;
		int32 NewCount;
		bool bSignificant;
	};
	TArray<FChange> Changes;
	bool bSignificantChange = false;
	for (const FGameplayTag& CurTag : Tag.GetGameplayTagParents())
	{
		int32& Count = GameplayTagCountMap.FindOrAdd(CurTag);
		const int32 OldCount = Count;
		const int32 NewCount = OldCount + CountDelta > 0 ? OldCount + CountDelta : 0;
		// Zero counts are erased instead of stored. Count is dead after the removal, which is why
		// OldCount and NewCount are copies.
		if (NewCount == 0) { GameplayTagCountMap.Remove(CurTag); }
		else { Count = NewCount; }
		// Significant means crossing zero. With A.C held once, adding A.B takes A.B from 0 to 1,
		// which is significant, and A from 1 to 2, which is not.
		const bool bSignificant = (OldCount == 0) != (NewCount == 0);
		bSignificantChange |= bSignificant;
		Changes.Add(FChange{CurTag, NewCount, bSignificant});
	}

	// Changes holds copies, so listeners may alter the count maps while this loop runs.
	for (const FChange& Change : Changes)
	{
		if (Change.bSignificant) { OnAnyTagChangeDelegate.Broadcast(Change.Tag, Change.NewCount); }
		// Looked up again for each call: a listener may register events or reset the container.
		if (const TUniquePtr<FDelegateInfo>* Info = GameplayTagEventMap.Find(Change.Tag))
		{
			FDelegateInfo* Delegates = Info->Get();
			Delegates->OnAnyChange.Broadcast(Change.Tag, Change.NewCount);
			if (Change.bSignificant)
			{
				if (const TUniquePtr<FDelegateInfo>* Again = GameplayTagEventMap.Find(Change.Tag))
				{
					(*Again)->OnNewOrRemove.Broadcast(Change.Tag, Change.NewCount);
				}
			}
		}
	}
	return bSignificantChange;
}
