#pragma once

// UGameplayTagsManager: the registry of gameplay tags, filled from <ProjectConfigDir>/DefaultGameplayTags.ini
// and by native code; every tag's parents are registered implicitly.

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/Map.h"
#include "Containers/String.h"
#include "GameplayTagContainer.h"
#include "UObject/NameTypes.h"
#include "UObject/Object.h"
#include "UObject/ObjectMacros.h"
#include "GameplayTagsManager.generated.h"

UCLASS()
class GAMEPLAYTAGS_API UGameplayTagsManager : public UObject
{
	GENERATED_BODY()

public:
	// The one manager, made (and its tables loaded) on first use.
	static UGameplayTagsManager& Get();
	// Makes the manager and loads its tables if not done yet; the module calls it at start-up.
	static void InitializeManager();

	// The registered tag of that name; unknown names give an empty tag, with an error when ErrorIfNotFound.
	FGameplayTag RequestGameplayTag(FName TagName, bool ErrorIfNotFound = true) const;
	// Registers a tag (and its parents) from native code; it survives reloads of the tables. Gives an
	// empty tag for a malformed name.
	FGameplayTag AddNativeGameplayTag(FName TagName, const FString& TagDevComment = TEXT("(Native)"));

	// The tag and all its parents.
	FGameplayTagContainer RequestGameplayTagParents(const FGameplayTag& GameplayTag) const;
	// The tag's direct parent; empty for a root tag.
	FGameplayTag RequestGameplayTagDirectParent(const FGameplayTag& GameplayTag) const;
	// Every registered tag; with OnlyIncludeDictionaryTags, only those named in the ini or natively (not
	// the implicit parents).
	void RequestAllGameplayTags(FGameplayTagContainer& TagContainer, bool OnlyIncludeDictionaryTags) const;
	bool IsDictionaryTag(FName TagName) const;
	// The comment the tag was registered with; empty when none.
	FString GetTagDevComment(const FGameplayTag& GameplayTag) const;

	// True when Tag is Parent or a child of it (also for names not in the registry, by their dots).
	bool IsTagOrChild(FName Tag, FName Parent) const;

	// Clears the registry and builds it again: the ini of the current project directory, then the native tags.
	void DestroyGameplayTagTree();
	void ConstructGameplayTagTree();

	// True for a name of non-empty dot-separated parts without spaces, quotes, commas or brackets.
	static bool IsValidGameplayTagString(const FString& TagString, FString* OutError = nullptr);

private:
	struct FTagNode
	{
		FName Parent;
		FString DevComment;
		// Named in the ini or natively rather than only as another tag's parent.
		bool bIsExplicit = false;
	};

	// Adds the tag and its parents; false (with a warning naming Source) for a malformed name.
	bool AddTagToTree(const FString& TagString, const FString& DevComment, const TCHAR* Source);
	void LoadTagsFromIni();

	static FName ParentNameOf(FName TagName);

	TMap<FName, FTagNode> Nodes;
	// In registration order, so RequestAllGameplayTags is stable.
	TArray<FName> NodeOrder;
	struct FNativeTag
	{
		FName TagName;
		FString DevComment;
	};
	TArray<FNativeTag> NativeTags;
	bool bTreeConstructed = false;
};
