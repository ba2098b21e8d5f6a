/*
 * Replaces a text by the one the settings list for its source string; without a match it stays
 * unchanged.
 */
#include "DlgLocalizationHelper.h"

#include "ZevAvorevSettings.h"

void FDlgLocalizationHelper::UpdateTextFromRemapping(const UZevAvorevSettings& Settings, FText& Text)
{
	const FString* SourceString = FTextInspector::GetSourceString(Text);
	if (!SourceString)
	{
		return;
	}
	if (const FText* Remapped = Settings.LocalizationRemapSourceStringsToTexts.Find(*SourceString))
	{
		Text = *Remapped;
	}
}
