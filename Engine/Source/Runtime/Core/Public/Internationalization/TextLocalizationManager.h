#pragma once

// The process-wide localisation table: (namespace, key) → localised display string.
// FText::FindText and the NSLOCTEXT/LOCTEXT literals read it; tests and loaders fill it.

#include "Containers/Map.h"
#include "Containers/String.h"
#include "CoreTypes.h"
#include "Internationalization/TextKey.h"
#include "Templates/TypeHash.h"

class FTextLocalizationManager
{
public:
	static FTextLocalizationManager& Get();

	// The display string for (Namespace, Key), or null. An empty key never matches. When SourceString
	// is given and the entry was registered for a different source string, the entry is out of date
	// and does not match. The pointer is valid until the table next changes.
	const FString* FindDisplayString(const FTextKey& Namespace, const FTextKey& Key, const FString* const SourceString = nullptr) const;

	// Adds or replaces an entry. An empty key is refused (returns false). Texts made before the
	// change keep the display string they were made with.
	bool AddOrUpdateDisplayStringInLiveTable(const FString& Namespace, const FString& Key, const FString& DisplayString, const FString* SourceString = nullptr);

private:
	FTextLocalizationManager() = default;

	struct FTextId
	{
		FTextKey Namespace;
		FTextKey Key;

		bool operator==(const FTextId& Other) const { return Key == Other.Key && Namespace == Other.Namespace; }
		friend uint32 GetTypeHash(const FTextId& Id) { return HashCombine(GetTypeHash(Id.Namespace), GetTypeHash(Id.Key)); }
	};

	struct FEntry
	{
		FString DisplayString;
		FString SourceString;
		bool bHasSourceString = false;
	};

	const FEntry* FindEntry(const FTextKey& Namespace, const FTextKey& Key, const FString* const SourceString) const;

	TMap<FTextId, FEntry> Entries;

	friend class FText;
};
