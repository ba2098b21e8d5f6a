/*
 * Supplies the dialogue defaults and decides which file extensions count as dialogue text files.
 * The built-in extensions come from the text formats, and the configured extra ones are filtered
 * and added on request.
 */
#include "ZevAvorevSettings.h"

#include "GameFramework/Actor.h"
#include "GameFramework/Character.h"
#include "GameFramework/Pawn.h"

UZevAvorevSettings::UZevAvorevSettings()
	: DefaultTextEdgeToEndNode(NSLOCTEXT("ZevAvorev", "edge_finish", "Finish"))
	, DefaultTextEdgeToNormalNode(NSLOCTEXT("ZevAvorev", "edge_next", "Next"))
	, HelpURL(TEXT("https://example.invalid/dialogue/help"))
	, DocumentationURL(TEXT("https://example.invalid/dialogue/docs"))
	, ForumURL(TEXT("https://example.invalid/dialogue/forum"))
	, ChatURL(TEXT("https://example.invalid/dialogue/chat"))
	, ReleasesURL(TEXT("https://example.invalid/dialogue/releases"))
{
	BlacklistedReflectionClasses = {AActor::StaticClass(), APawn::StaticClass(), ACharacter::StaticClass()};
}

FString UZevAvorevSettings::GetTextFileExtension(EDlgDialogueTextFormat TextFormat)
{
	switch (TextFormat)
	{
	case EDlgDialogueTextFormat::DialogueDEPRECATED: return TEXT(".dlg");
	case EDlgDialogueTextFormat::JSON: return TEXT(".dlg.json");
	// Any other format gives an empty string, not an error.
	default: return FString();
	}
}

const TSet<FString>& UZevAvorevSettings::GetAllCurrentTextFileExtensions()
{
	// Filled on the first call and then shared by every caller.
	static TSet<FString> Extensions;
	if (Extensions.Num() == 0)
	{
		Extensions.Add(GetTextFileExtension(EDlgDialogueTextFormat::DialogueDEPRECATED));
		Extensions.Add(GetTextFileExtension(EDlgDialogueTextFormat::JSON));
	}
	return Extensions;
}

TSet<FString> UZevAvorevSettings::GetAllTextFileExtensions() const
{
	// Works on a copy, so configured extras never enter the shared static set.
	TSet<FString> Result = GetAllCurrentTextFileExtensions();
	for (const FString& Extension : AdditionalTextFormatFileExtensionsToLookFor)
	{
		// ".txt" passes, "txt" lacks the dot, and ".UASSET" is refused because case is ignored.
		// Renaming a dialogue moves files by these extensions, so the asset's own file must stay
		// out.
		if (Extension.StartsWith(TEXT("."), ESearchCase::IgnoreCase) && !Extension.Equals(TEXT(".uasset"), ESearchCase::IgnoreCase))
		{
			Result.Add(Extension);
		}
	}
	return Result;
}
