#pragma once

// FCulture: a language and region setting, named as "de-AT" (language, optional script, region).

#include "Containers/Array.h"
#include "Containers/String.h"
#include "CoreTypes.h"
#include "Templates/SharedPointer.h"

class FCulture;

using FCultureRef = TSharedRef<FCulture>;
using FCulturePtr = TSharedPtr<FCulture>;

class FCulture
{
public:
	// A culture from its name ("en", "de-AT", "zh_Hans_CN"), with the subtags in their usual case
	// ("de-AT"); null when the name is not a culture name.
	static FCulturePtr Create(const FString& InName);

	const FString& GetName() const { return Name; }
	const FString& GetDisplayName() const { return Name; }
	const FString& GetEnglishName() const { return Name; }
	const FString& GetNativeName() const { return Name; }
	// The language subtag ("de" for "de-AT").
	const FString& GetTwoLetterISOLanguageName() const { return Language; }
	const FString& GetScript() const { return Script; }
	const FString& GetRegion() const { return Region; }

	// This culture's name, then each shorter name down to the language: "de-AT" → "de-AT", "de".
	TArray<FString> GetPrioritizedParentCultureNames() const;

private:
	FString Name;
	FString Language;
	FString Script;
	FString Region;
	// Every subtag after the language, in order.
	TArray<FString> Subtags;
};
