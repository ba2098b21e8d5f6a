#pragma once

// FInternationalization: the current culture of the process ("en" until something sets another).

#include "Containers/String.h"
#include "CoreTypes.h"
#include "Internationalization/Culture.h"
#include "Internationalization/Text.h"

class FInternationalization
{
public:
	static FInternationalization& Get();
	static bool IsAvailable() { return true; }

	// False, with the culture unchanged, when the name is not a culture name.
	bool SetCurrentCulture(const FString& InCultureName);
	FCultureRef GetCurrentCulture() const { return CurrentCulture; }
	FCultureRef GetCurrentLanguage() const { return CurrentCulture; }
	FCultureRef GetCurrentLocale() const { return CurrentCulture; }
	FCultureRef GetDefaultCulture() const { return DefaultCulture; }
	FCulturePtr GetCulture(const FString& InCultureName) const { return FCulture::Create(InCultureName); }

private:
	FInternationalization();

	FCultureRef DefaultCulture;
	FCultureRef CurrentCulture;
};
