/*
 * Parses culture names into normalised language, script, region and other subtags, so that
 * "zh_hans_cn" becomes "zh-Hans-CN", and holds the current culture. FCulture::Create returns a
 * null pointer for malformed names, which SetCurrentCulture turns into a warning while keeping the
 * old culture.
 */
#include "Internationalization/Internationalization.h"

#include "Logging/LogMacros.h"
#include "Misc/Char.h"

DEFINE_LOG_CATEGORY_STATIC(LogInternationalization, Log, All);

namespace
{
	bool IsAsciiAlpha(TCHAR C) { return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z'); }
	bool IsAsciiDigit(TCHAR C) { return C >= '0' && C <= '9'; }

	bool AllOf(const FString& S, bool (*Pred)(TCHAR))
	{
		for (TCHAR C : S)
		{
			if (!Pred(C)) { return false; }
		}
		return true;
	}
}

FCulturePtr FCulture::Create(const FString& InName)
{
	// Long enough for language, script, region and a couple of variants.
	constexpr int32 MaxNameLength = 64;
	if (InName.IsEmpty() || InName.Len() > MaxNameLength) { return FCulturePtr(); }

	TArray<FString> Parts;
	FString Current;
	// Runs one step past the end with a made-up '-' so the last part is closed by the same code; a
	// leading, trailing or doubled separator shows up as an empty part.
	for (int32 i = 0; i <= InName.Len(); ++i)
	{
		const TCHAR C = i < InName.Len() ? InName[i] : TCHAR('-');
		if (C == TCHAR('-') || C == TCHAR('_'))
		{
			if (Current.IsEmpty() || Current.Len() > 8) { return FCulturePtr(); }
			Parts.Add(MoveTemp(Current));
			Current = FString();
		}
		else if (IsAsciiAlpha(C) || IsAsciiDigit(C))
		{
			Current.AppendChar(C);
		}
		else
		{
			return FCulturePtr();
		}
	}
	if (Parts[0].Len() < 2 || !AllOf(Parts[0], IsAsciiAlpha)) { return FCulturePtr(); }

	TSharedRef<FCulture> Culture = MakeShared<FCulture>();
	Culture->Language = Parts[0].ToLower();
	Culture->Name = Culture->Language;
	for (int32 i = 1; i < Parts.Num(); ++i)
	{
		FString Part = Parts[i];
		// A region counts only directly after the language or script, so Subtags must hold nothing
		// else yet. In "de-1996-DE" the last part is therefore kept as lower-case "de".
		const bool bBeforeRegion = Culture->Region.IsEmpty() && Culture->Subtags.Num() == int32(!Culture->Script.IsEmpty());
		if (i == 1 && Part.Len() == 4 && AllOf(Part, IsAsciiAlpha))
		{
			Part = Part.Left(1).ToUpper() + Part.RightChop(1).ToLower();
			Culture->Script = Part;
		}
		else if (bBeforeRegion && ((Part.Len() == 2 && AllOf(Part, IsAsciiAlpha)) || (Part.Len() == 3 && AllOf(Part, IsAsciiDigit))))
		{
			Part = Part.ToUpper();
			Culture->Region = Part;
		}
		else
		{
			Part = Part.ToLower();
		}
		Culture->Name += TEXT("-");
		Culture->Name += Part;
		Culture->Subtags.Add(MoveTemp(Part));
	}
	return Culture;
}

TArray<FString> FCulture::GetPrioritizedParentCultureNames() const
{
	TArray<FString> Names;
	Names.Reserve(Subtags.Num() + 1);
	// Drops one subtag at a time from the end, most specific first: "zh-Hans-CN", "zh-Hans", "zh".
	for (int32 Count = Subtags.Num(); Count >= 0; --Count)
	{
		FString Candidate = Language;
		for (int32 i = 0; i < Count; ++i)
		{
			Candidate += TEXT("-");
			Candidate += Subtags[i];
		}
		Names.Add(MoveTemp(Candidate));
	}
	return Names;
}

FInternationalization& FInternationalization::Get()
{
	// Held through a pointer and not deleted, so it stays usable in static destructors.
	static FInternationalization* const Instance = new FInternationalization();
	return *Instance;
}

// "en" passes Create's checks, so ToSharedRef gets a valid pointer.
FInternationalization::FInternationalization()
	: DefaultCulture(FCulture::Create(FString(TEXT("en"))).ToSharedRef())
	, CurrentCulture(DefaultCulture)
{
}

bool FInternationalization::SetCurrentCulture(const FString& InCultureName)
{
	FCulturePtr Culture = FCulture::Create(InCultureName);
	if (!Culture.IsValid())
	{
		UE_LOG(LogInternationalization, Warning, TEXT("\"%s\" is not a culture name; the current culture stays \"%s\"."), *InCultureName, *CurrentCulture->GetName());
		return false;
	}
	CurrentCulture = Culture.ToSharedRef();
	return true;
}
