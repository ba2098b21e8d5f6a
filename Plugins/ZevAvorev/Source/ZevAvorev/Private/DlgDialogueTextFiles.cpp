#include "DlgDialogue.h"

#include "DlgTextFileExtension.h"
#include "HAL/FileManager.h"
#include "IO/DlgConfigParser.h"
#include "IO/DlgConfigWriter.h"
#include "IO/DlgJsonParser.h"
#include "IO/DlgJsonWriter.h"
#include "Logging/DlgLogger.h"
#include "Misc/CString.h"
#include "Misc/FileHelper.h"
#include "Misc/PackageName.h"
#include "Misc/Paths.h"
#include "Nodes/DlgNode_Speech.h"
#include "UObject/UObjectIterator.h"
#include "ZevAvorevSettings.h"

namespace
{
	const TCHAR* const GameRoot = TEXT("/Game/");
	// Class names in ".dlg" files leave this out.
	const TCHAR* const TextFileClassPrefix = TEXT("Dlg");

	// The asset path name without its object part: "/Game/A/B.B" gives "/Game/A/B".
	FString WithoutObjectName(const FString& AssetPathName)
	{
		int32 LastSlash = INDEX_NONE;
		AssetPathName.FindLastChar(TEXT('/'), LastSlash);
		int32 LastDot = INDEX_NONE;
		if (AssetPathName.FindLastChar(TEXT('.'), LastDot) && LastDot > LastSlash)
		{
			return AssetPathName.Left(LastDot);
		}
		return AssetPathName;
	}

	// Parts that a package name below a content root may hold: none empty, "." or "..", no separators
	// of other kinds. Only such a path stays inside the content directory it is appended to.
	bool IsContentRelativePath(const FString& RelativePath)
	{
		return FPackageName::IsValidLongPackageName(GameRoot + RelativePath);
	}


	bool TextFileExists(const FString& Path)
	{
		return !Path.IsEmpty() && IFileManager::Get().FileExists(*Path);
	}
}

FString UDlgDialogue::GetTextFilePathNameFromAssetPathName(const FString& AssetPathName)
{
	FString RelativePath = WithoutObjectName(AssetPathName);
	FString ContentDir = FPaths::ProjectContentDir();
	if (RelativePath.StartsWith(GameRoot, ESearchCase::IgnoreCase))
	{
		RelativePath.RightChopInline(FCString::Strlen(GameRoot));
	}
	else
	{
		// The first part names a project plug-in, whose content holds the asset when that plug-in exists.
		TArray<FString> Parts;
		RelativePath.ParseIntoArray(Parts, TEXT("/"), true);
		if (Parts.Num() > 0)
		{
			const FString PluginName = Parts[0];
			if (!IsContentRelativePath(PluginName))
			{
				return FString();
			}
			const FString PluginDir = FPaths::ProjectPluginsDir() + PluginName;
			if (IFileManager::Get().DirectoryExists(*PluginDir))
			{
				ContentDir = PluginDir + TEXT("/Content/");
			}
			Parts.RemoveAt(0);
		}
		RelativePath = FString::Join(Parts, TEXT("/"));
	}

	if (!IsContentRelativePath(RelativePath))
	{
		return FString();
	}
	return ContentDir + RelativePath;
}

FString UDlgDialogue::GetTextFilePathName(EDlgDialogueTextFormat TextFormat, bool bAddExtension) const
{
	FString Path = GetTextFilePathNameFromAssetPathName(GetPathName());
	if (bAddExtension && !Path.IsEmpty())
	{
		Path += UZevAvorevSettings::GetTextFileExtension(TextFormat);
	}
	return Path;
}

void UDlgDialogue::ExportToFileFormat(EDlgDialogueTextFormat TextFormat) const
{
	if (TextFormat == EDlgDialogueTextFormat::All)
	{
		ExportToFileFormat(EDlgDialogueTextFormat::DialogueDEPRECATED);
		ExportToFileFormat(EDlgDialogueTextFormat::JSON);
		return;
	}
	if (UZevAvorevSettings::GetTextFileExtension(TextFormat).IsEmpty())
	{
		return;
	}

	const FString Path = GetTextFilePathName(TextFormat);
	if (Path.IsEmpty())
	{
		FDlgLogger::Get().Errorf(TEXT("ExportToFileFormat - Dialogue = `%s` has no text file path: its path holds parts a package name cannot hold"), *GetPathName());
		return;
	}
	FDlgLogger::Get().Debugf(TEXT("ExportToFileFormat - Writing Dialogue = `%s` to file = `%s`"), *GetPathName(), *Path);

	bool bWritten = false;
	if (TextFormat == EDlgDialogueTextFormat::DialogueDEPRECATED)
	{
		// The writer saves only a text whose every part could be written.
		FDlgConfigWriter Writer(TextFileClassPrefix, true);
		Writer.Write(GetClass(), this);
		bWritten = Writer.ExportToFile(Path);
	}
	else
	{
		FDlgJsonWriter Writer;
		FString Text;
		DlgJsonWriterOptions Options;
		Options.InitialIndent = 0;
		Options.bPretty = true;
		// A failed conversion must never replace a good file with a partial text.
		bWritten = Writer.UStructToJsonString(GetClass(), this, Options, Text)
			&& FFileHelper::SaveStringToFile(Text, *Path, FFileHelper::EEncodingOptions::ForceUTF8WithoutBOM);
	}

	if (!bWritten)
	{
		FDlgLogger::Get().Errorf(TEXT("ExportToFileFormat - Dialogue = `%s` could not be written to file = `%s`"), *GetPathName(), *Path);
	}
}

void UDlgDialogue::ImportFromFileFormat(EDlgDialogueTextFormat TextFormat)
{
	if (TextFormat == EDlgDialogueTextFormat::All)
	{
		// Each import starts from emptied nodes, so when both files exist the JSON file decides them.
		const bool bBlockFile = TextFileExists(GetTextFilePathName(EDlgDialogueTextFormat::DialogueDEPRECATED));
		const bool bJsonFile = TextFileExists(GetTextFilePathName(EDlgDialogueTextFormat::JSON));
		if (bBlockFile)
		{
			ImportFromFileFormat(EDlgDialogueTextFormat::DialogueDEPRECATED);
		}
		if (bJsonFile)
		{
			ImportFromFileFormat(EDlgDialogueTextFormat::JSON);
		}
		if (!bBlockFile && !bJsonFile)
		{
			FDlgLogger::Get().Errorf(TEXT("ImportFromFileFormat - Dialogue = `%s` has no text file at `%s`; the dialogue is unchanged"), *GetPathName(), *GetTextFilePathName(TextFormat, false));
		}
		return;
	}
	if (UZevAvorevSettings::GetTextFileExtension(TextFormat).IsEmpty())
	{
		return;
	}

	const FString Path = GetTextFilePathName(TextFormat);
	if (!TextFileExists(Path))
	{
		FDlgLogger::Get().Errorf(TEXT("ImportFromFileFormat - Dialogue = `%s`: the text file = `%s` does not exist; the dialogue is unchanged"), *GetPathName(), *Path);
		return;
	}

	// The file's nodes replace these; they come back when the file cannot be read, so that the next
	// save never writes an emptied dialogue over the authored file.
	UDlgNode* const OldStartNode = StartNode;
	TArray<UDlgNode*> OldStartNodes = MoveTemp(StartNodes);
	TArray<UDlgNode*> OldNodes = MoveTemp(Nodes);
	TMap<FGuid, int32> OldNodesGUIDToIndexMap = MoveTemp(NodesGUIDToIndexMap);
	StartNode = nullptr;
	StartNodes.Empty();
	Nodes.Empty();
	// The map describes the node lists: an old one would send GUIDs to other nodes.
	NodesGUIDToIndexMap.Empty();

	if (!ReadTextFile(TextFormat, Path))
	{
		StartNode = OldStartNode;
		StartNodes = MoveTemp(OldStartNodes);
		Nodes = MoveTemp(OldNodes);
		NodesGUIDToIndexMap = MoveTemp(OldNodesGUIDToIndexMap);
		FDlgLogger::Get().Errorf(TEXT("ImportFromFileFormat - Dialogue = `%s`: the text file = `%s` could not be read; the dialogue is unchanged"), *GetPathName(), *Path);
		return;
	}

	if (IsValid(StartNode))
	{
		StartNodes.AddUnique(StartNode);
	}
	if (StartNodes.Num() == 0)
	{
		StartNodes.Add(ConstructDialogueNode<UDlgNode_Speech>(UDlgNode_Speech::StaticClass()));
	}

	RenewGUIDIfTakenByAnotherDialogue();
	Name = GetFName();
	UpdateAndRefreshData(true);
}

bool UDlgDialogue::ReadTextFile(EDlgDialogueTextFormat TextFormat, const FString& Path)
{
	if (TextFormat == EDlgDialogueTextFormat::DialogueDEPRECATED)
	{
		FDlgConfigParser Parser(TextFileClassPrefix);
		Parser.InitializeParser(Path);
		// Unreadable, empty or blank: there is nothing to take the dialogue from.
		if (!Parser.IsValidFile())
		{
			return false;
		}
		while (Parser.ReadProperty(GetClass(), this, this))
		{
		}
		if (Parser.IsValidFile())
		{
			// The reader stopped at an entry it could not read; what follows it is still this dialogue's.
			FDlgLogger::Get().Errorf(TEXT("ImportFromFileFormat - Dialogue = `%s`: the text file = `%s` holds an entry that could not be read; the entries after it are read"), *GetPathName(), *Path);
			Parser.ReadAllProperty(GetClass(), this, this);
		}
		return true;
	}

	FDlgJsonParser Parser;
	Parser.InitializeParser(Path);
	if (!Parser.IsValidFile())
	{
		return false;
	}
	// Objects the text describes are made inside this dialogue; the parser stays valid only when the
	// text was one JSON object that could be converted.
	Parser.ReadAllProperty(GetClass(), this, this);
	return Parser.IsValidFile();
}

void UDlgDialogue::RenewGUIDIfTakenByAnotherDialogue()
{
	TSet<FGuid> OtherGUIDs;
	bool bOthersShareGUIDs = false;
	for (TObjectIterator<UDlgDialogue> It; It; ++It)
	{
		const UDlgDialogue* Other = *It;
		if (Other != this && IsValid(Other))
		{
			bool bAlreadyThere = false;
			OtherGUIDs.Add(Other->GUID, &bAlreadyThere);
			bOthersShareGUIDs |= bAlreadyThere;
		}
	}

	// Only the dialogue whose GUID was just read from a file changes, so the original keeps its identity.
	if (OtherGUIDs.Contains(GUID))
	{
		FDlgLogger::Get().Warningf(TEXT("ImportFromFileFormat - Dialogue = `%s` has the GUID = `%s` of another loaded dialogue; it gets a new one"), *GetPathName(), *GUID.ToString());
		RegenerateGUID();
	}
	else if (bOthersShareGUIDs)
	{
		FDlgLogger::Get().Warningf(TEXT("ImportFromFileFormat - while importing Dialogue = `%s`: other loaded dialogues share a GUID"), *GetPathName());
	}
}

bool UDlgDialogue::DeleteTextFileForExtension(const FString& FileExtension) const
{
	const FString Base = GetTextFilePathName(GetDefault<UZevAvorevSettings>()->DialogueTextFormat, false);
	if (Base.IsEmpty())
	{
		FDlgLogger::Get().Errorf(TEXT("DeleteTextFileForExtension - Dialogue = `%s` has no text file path"), *GetPathName());
		return false;
	}
	if (!IsPlainTextFileExtension(FileExtension))
	{
		FDlgLogger::Get().Errorf(TEXT("DeleteTextFileForExtension - Dialogue = `%s`: the extension = `%s` is not a plain file extension"), *GetPathName(), *FileExtension);
		return false;
	}

	const FString Path = Base + FileExtension;
	if (!IFileManager::Get().FileExists(*Path))
	{
		return false;
	}
	return IFileManager::Get().Delete(*Path, false, false, false);
}

bool UDlgDialogue::DeleteAllTextFiles() const
{
	bool bAllDeleted = true;
	for (const FString& Extension : GetDefault<UZevAvorevSettings>()->GetAllTextFileExtensions())
	{
		bAllDeleted &= DeleteTextFileForExtension(Extension);
	}
	return bAllDeleted;
}
