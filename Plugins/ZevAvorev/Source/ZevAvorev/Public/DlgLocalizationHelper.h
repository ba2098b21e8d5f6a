#pragma once

// FDlgLocalizationHelper: replaces dialogue texts by the texts the settings map their source strings to.

#include "CoreTypes.h"
#include "Internationalization/Text.h"

class UZevAvorevSettings;

class FDlgLocalizationHelper
{
public:
	// The text becomes the settings' remap entry for its source string (ignoring case), if there is one.
	static void UpdateTextFromRemapping(const UZevAvorevSettings& Settings, FText& Text);
};
