#include "DlgDialogue.h"

#include "Logging/DlgLogger.h"
#include "ZevAvorevSettings.h"

void UDlgDialogue::ExportToFileFormat(EDlgDialogueTextFormat TextFormat) const
{
	if (TextFormat == EDlgDialogueTextFormat::None)
	{
		return;
	}
	FDlgLogger::Get().Errorf(TEXT("ExportToFileFormat - Dialogue = `%s`: text files cannot be written yet"), *GetPathName());
}

void UDlgDialogue::ImportFromFileFormat(EDlgDialogueTextFormat TextFormat)
{
	if (TextFormat == EDlgDialogueTextFormat::None)
	{
		return;
	}
	FDlgLogger::Get().Errorf(TEXT("ImportFromFileFormat - Dialogue = `%s`: text files cannot be read yet"), *GetPathName());
}
