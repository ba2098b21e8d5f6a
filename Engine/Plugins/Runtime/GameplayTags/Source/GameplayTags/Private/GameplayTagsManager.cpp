/*
 * Holds the registry of known tags and answers questions about their hierarchy. The first Get
 * creates the manager and builds the tree, from the project's ini list first and then from tags
 * registered in code. The tree is a map from full tag name to a node naming its parent, plus a
 * list that keeps insertion order. Queries climb parent links and fall back to cutting the name at
 * its last dot when a tag is not registered.
 */
#include "GameplayTagsManager.h"

#include "Misc/ConfigCacheIni.h"
#include "Misc/Paths.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

namespace
{
	UGameplayTagsManager* SingletonManager = nullptr;

	const TCHAR* const TagsSection = TEXT("/Script/GameplayTags.GameplayTagsSettings");
	const TCHAR* const TagListKey = TEXT("GameplayTagList");

	void SkipSpaces(const TCHAR*& P)
	{
		while (*P == TEXT(' ') || *P == TEXT('\t')) { ++P; }
	}

	// One value of a (Key=Value,...) entry: quoted with \-escapes, or bare up to ',' or ')'.
	bool ReadEntryValue(const TCHAR*& P, FString& Out)
	{
		Out.Reset();
		if (*P == TEXT('"'))
		{
			++P;
			while (*P && *P != TEXT('"'))
			{
				if (*P == TEXT('\\') && P[1])
				{
					++P;
					// Only n and t have a special meaning after a backslash; any other character
					// stands for itself, which covers quotes and backslashes.
					Out.AppendChar(*P == TEXT('n') ? TEXT('\n') : (*P == TEXT('t') ? TEXT('\t') : *P));
				}
				else
				{
					Out.AppendChar(*P);
				}
				++P;
			}
			if (*P != TEXT('"')) { return false; }
			++P;
			return true;
		}
		const TCHAR* Start = P;
		while (*P && *P != TEXT(',') && *P != TEXT(')')) { ++P; }
		// Spaces inside a bare value are kept and trailing ones dropped. The value may be empty.
		Out = FString(int32(P - Start), Start).TrimEnd();
		return true;
	}

	// `(Tag="A.B",DevComment="...")`; other keys are ignored. False for malformed text or no Tag.
	bool ParseTagListEntry(const FString& Entry, FString& OutTag, FString& OutComment)
	{
		OutTag.Reset();
		OutComment.Reset();
		const TCHAR* P = *Entry;
		SkipSpaces(P);
		if (*P != TEXT('(')) { return false; }
		++P;
		bool bHasTag = false;
		// Each pass reads one Key=Value pair. A comma before the closing bracket is accepted,
		// because the next pass sees the bracket and stops. If a key is repeated, the last value
		// wins.
		for (;;)
		{
			SkipSpaces(P);
			if (*P == TEXT(')')) { ++P; break; }
			const TCHAR* KeyStart = P;
			while (*P && *P != TEXT('=') && *P != TEXT(',') && *P != TEXT(')') && *P != TEXT(' ') && *P != TEXT('\t')) { ++P; }
			const FString Key(int32(P - KeyStart), KeyStart);
			SkipSpaces(P);
			if (Key.IsEmpty() || *P != TEXT('=')) { return false; }
			++P;
			SkipSpaces(P);
			FString Value;
			if (!ReadEntryValue(P, Value)) { return false; }
			if (Key.Equals(TEXT("Tag"), ESearchCase::IgnoreCase)) { OutTag = Value; bHasTag = true; }
			else if (Key.Equals(TEXT("DevComment"), ESearchCase::IgnoreCase)) { OutComment = Value; }
			SkipSpaces(P);
			if (*P == TEXT(',')) { ++P; continue; }
			if (*P == TEXT(')')) { ++P; break; }
			return false;
		}
		SkipSpaces(P);
		// Text after the closing bracket makes the whole entry malformed.
		return bHasTag && *P == 0;
	}
}

UGameplayTagsManager& UGameplayTagsManager::Get()
{
	if (!SingletonManager) { InitializeManager(); }
	return *SingletonManager;
}

void UGameplayTagsManager::InitializeManager()
{
	if (SingletonManager) { return; }
	SingletonManager = NewObject<UGameplayTagsManager>(GetTransientPackage());
	check(SingletonManager);
	// Tags are handed out by value for the whole run; the registry never goes away.
	SingletonManager->AddToRoot();
	// Runs after SingletonManager is set, so a call to Get while the tree is being built returns
	// this object instead of creating another.
	SingletonManager->ConstructGameplayTagTree();
}

// OutError may be null and is written only on failure.
bool UGameplayTagsManager::IsValidGameplayTagString(const FString& TagString, FString* OutError)
{
	auto Fail = [OutError](const TCHAR* Why)
	{
		if (OutError) { *OutError = Why; }
		return false;
	};
	const int32 Len = TagString.Len();
	if (Len == 0) { return Fail(TEXT("the tag is empty")); }
	const TCHAR* S = *TagString;
	if (S[0] == TEXT('.') || S[Len - 1] == TEXT('.')) { return Fail(TEXT("the tag starts or ends with '.'")); }
	for (int32 Index = 0; Index < Len; ++Index)
	{
		const TCHAR C = S[Index];
		// Reading one past Index is fine even for the last character, since the string ends with a
		// zero. This rejects A..B.
		if (C == TEXT('.') && S[Index + 1] == TEXT('.')) { return Fail(TEXT("the tag has an empty part")); }
		// The first test also covers control characters. The characters that end a bare name in
		// tag text are all refused here, so a valid tag can be read back whole without quotes.
		if (C <= TEXT(' ') || C == TEXT(',') || C == TEXT('"') || C == TEXT('\'') || C == TEXT('(') || C == TEXT(')') || C == TEXT('=') || C == TEXT('\\'))
		{
			return Fail(TEXT("the tag has a space, quote, comma, '=' or bracket"));
		}
	}
	return true;
}

// Works on the text alone, so it also serves unregistered tags: A.B.C gives A.B, and A gives None.
FName UGameplayTagsManager::ParentNameOf(FName TagName)
{
	const FString Name = TagName.ToString();
	int32 Dot = INDEX_NONE;
	if (!Name.FindLastChar(TEXT('.'), Dot) || Dot <= 0) { return FName(); }
	return FName(Name.Left(Dot));
}

bool UGameplayTagsManager::AddTagToTree(const FString& TagString, const FString& DevComment, const TCHAR* Source)
{
	FString Error;
	if (!IsValidGameplayTagString(TagString, &Error))
	{
		UE_LOG(LogGameplayTags, Warning, TEXT("Gameplay tag '%s' from %s ignored: %s"), *TagString, Source, *Error);
		return false;
	}
	// Root first, so each node's parent exists when it is added.
	FName Parent;
	const int32 Len = TagString.Len();
	const TCHAR* S = *TagString;
	// Runs up to and including Len so that the last part is handled like the others. For A.B,
	// Index 1 adds A with no parent and Index 3 adds A.B with parent A.
	for (int32 Index = 0; Index <= Len; ++Index)
	{
		if (Index < Len && S[Index] != TEXT('.')) { continue; }
		const FName Name(Index, S);
		FTagNode* Node = Nodes.Find(Name);
		if (!Node)
		{
			FTagNode NewNode;
			NewNode.Parent = Parent;
			// Adding can move the map's storage, so the node pointer is taken from the new entry.
			Node = &Nodes.Add(Name, MoveTemp(NewNode));
			NodeOrder.Add(Name);
		}
		if (Index == Len)
		{
			// Only the full name is marked explicit; A stays implicit until it is listed itself.
			// The first non-empty comment is kept, so one from the ini file wins over one from
			// code.
			Node->bIsExplicit = true;
			if (Node->DevComment.IsEmpty()) { Node->DevComment = DevComment; }
		}
		Parent = Name;
	}
	return true;
}

void UGameplayTagsManager::LoadTagsFromIni()
{
	const FString Filename = FPaths::Combine(FPaths::ProjectConfigDir(), TEXT("DefaultGameplayTags.ini"));
	FConfigFile File;
	if (!File.Read(Filename))
	{
		// A project without this file is a normal case, hence the low log level.
		UE_LOG(LogGameplayTags, Verbose, TEXT("No gameplay tag table at %s"), *Filename);
		return;
	}
	TArray<FString> Entries;
	File.GetArray(TagsSection, TagListKey, Entries);
	for (const FString& Entry : Entries)
	{
		FString Tag;
		FString Comment;
		if (!ParseTagListEntry(Entry, Tag, Comment))
		{
			UE_LOG(LogGameplayTags, Warning, TEXT("Malformed %s entry in %s ignored: %s"), TagListKey, *Filename, *Entry);
			// One bad entry is skipped and the rest still load.
			continue;
		}
		AddTagToTree(Tag, Comment, *Filename);
	}
}

// NativeTags is left alone, because ConstructGameplayTagTree needs it to add those tags again.
void UGameplayTagsManager::DestroyGameplayTagTree()
{
	Nodes.Empty();
	NodeOrder.Empty();
	bTreeConstructed = false;
}

void UGameplayTagsManager::ConstructGameplayTagTree()
{
	DestroyGameplayTagTree();
	LoadTagsFromIni();
	for (const FNativeTag& Native : NativeTags)
	{
		AddTagToTree(Native.TagName.ToString(), Native.DevComment, TEXT("native code"));
	}
	bTreeConstructed = true;
}

// Ancestors that were created implicitly are found as well. None gives an empty tag without
// logging, whatever ErrorIfNotFound says.
FGameplayTag UGameplayTagsManager::RequestGameplayTag(FName TagName, bool ErrorIfNotFound) const
{
	if (TagName.IsNone()) { return FGameplayTag(); }
	if (Nodes.Contains(TagName)) { return FGameplayTag(TagName); }
	if (ErrorIfNotFound)
	{
		UE_LOG(LogGameplayTags, Error, TEXT("Requested gameplay tag %s was not found; tags must be listed in DefaultGameplayTags.ini or added natively"), *TagName.ToString());
	}
	return FGameplayTag();
}

// Adds the tag to the tree at once and remembers it for later rebuilds. Registering the same name
// again does not add a second record.
FGameplayTag UGameplayTagsManager::AddNativeGameplayTag(FName TagName, const FString& TagDevComment)
{
	if (TagName.IsNone()) { return FGameplayTag(); }
	if (!AddTagToTree(TagName.ToString(), TagDevComment, TEXT("native code"))) { return FGameplayTag(); }
	bool bKnown = false;
	for (const FNativeTag& Native : NativeTags)
	{
		if (Native.TagName == TagName) { bKnown = true; break; }
	}
	if (!bKnown) { NativeTags.Add(FNativeTag{TagName, TagDevComment}); }
	return FGameplayTag(TagName);
}

// Climbs from Tag until it meets Parent, and a tag counts as its own match. Comparing whole names
// keeps A.Bc from passing as a child of A.B, which a plain prefix test would allow.
bool UGameplayTagsManager::IsTagOrChild(FName Tag, FName Parent) const
{
	if (Parent.IsNone()) { return false; }
	while (!Tag.IsNone())
	{
		if (Tag == Parent) { return true; }
		const FTagNode* Node = Nodes.Find(Tag);
		Tag = Node ? Node->Parent : ParentNameOf(Tag);
	}
	return false;
}

FGameplayTag UGameplayTagsManager::RequestGameplayTagDirectParent(const FGameplayTag& GameplayTag) const
{
	if (!GameplayTag.IsValid()) { return FGameplayTag(); }
	const FTagNode* Node = Nodes.Find(GameplayTag.GetTagName());
	return FGameplayTag(Node ? Node->Parent : ParentNameOf(GameplayTag.GetTagName()));
}

// Lists the tag first and then its ancestors up to the root. Every step yields a shorter name, so
// the walk ends and AddTagFast cannot add a duplicate.
FGameplayTagContainer UGameplayTagsManager::RequestGameplayTagParents(const FGameplayTag& GameplayTag) const
{
	FGameplayTagContainer Result;
	FName Tag = GameplayTag.GetTagName();
	while (!Tag.IsNone())
	{
		Result.AddTagFast(FGameplayTag(Tag));
		const FTagNode* Node = Nodes.Find(Tag);
		Tag = Node ? Node->Parent : ParentNameOf(Tag);
	}
	return Result;
}

// Adds to what TagContainer already holds. Parents come before their children, as NodeOrder
// follows the order of insertion.
void UGameplayTagsManager::RequestAllGameplayTags(FGameplayTagContainer& TagContainer, bool OnlyIncludeDictionaryTags) const
{
	for (const FName& Name : NodeOrder)
	{
		if (OnlyIncludeDictionaryTags && !IsDictionaryTag(Name)) { continue; }
		TagContainer.AddTag(FGameplayTag(Name));
	}
}

// False for unknown names and for ancestors that exist only because a child was listed.
bool UGameplayTagsManager::IsDictionaryTag(FName TagName) const
{
	const FTagNode* Node = Nodes.Find(TagName);
	return Node && Node->bIsExplicit;
}

// Gives an empty string both for an unregistered tag and for one without a comment.
FString UGameplayTagsManager::GetTagDevComment(const FGameplayTag& GameplayTag) const
{
	const FTagNode* Node = Nodes.Find(GameplayTag.GetTagName());
	return Node ? Node->DevComment : FString();
}
