/*
 * Keeps a dialogue asset's name, GUID and derived data in step while it is created, loaded, saved,
 * copied or renamed. The version recorded through Serialize tells PostLoad which upgrades an older
 * asset needs: a text import or refresh first, then adding the old start node to StartNodes.
 * PreSave refreshes the derived data before it exports the text file. Node lookups by GUID go
 * through NodesGUIDToIndexMap.
 */
#include "DlgDialogue.h"

#include "Logging/DlgLogger.h"
#include "Serialization/Archive.h"
#include "Serialization/CustomVersion.h"
#include "UObject/UObjectGlobals.h"
#include "ZevAvorevSettings.h"

// Saved assets record their version under this key, so it must not change: under another key they
// would look like assets from before versioning.
const FGuid FDlgDialogueObjectVersion::GUID(0x2B8E5105, 0x6F66348F, 0x2A8A0B25, 0x9047A071);

namespace
{
	// Registered at static initialisation so that objects made in memory are at the latest version.
	FDevVersionRegistration GRegisterDlgDialogueObjectVersion(FDlgDialogueObjectVersion::GUID, FDlgDialogueObjectVersion::LatestVersion, TEXT("Dev-DlgDialogue"));
}

UDlgDialogue::~UDlgDialogue() = default;

void UDlgDialogue::PostInitProperties()
{
	Super::PostInitProperties();

	// A loaded object gets its name and GUID in PostLoad, with its data in place.
	if (HasAnyFlags(RF_ClassDefaultObject | RF_NeedLoad))
	{
		return;
	}

	const int32 DialogueVersion = GetLinkerCustomVersion(FDlgDialogueObjectVersion::GUID);
	Name = GetFName();
	if (DialogueVersion >= FDlgDialogueObjectVersion::AddedDialogueGUID && !GUID.IsValid())
	{
		RegenerateGUID();
	}
}

void UDlgDialogue::PreSave(const ITargetPlatform* TargetPlatform)
{
	Super::PreSave(TargetPlatform);
	Name = GetFName();
	// Must be set before the refresh, which looks up missing participant classes only when this
	// flag is true.
	bLoadedOrSaved = true;

	UpdateAndRefreshData(true);

	const EDlgDialogueTextFormat TextFormat = GetDefault<UZevAvorevSettings>()->DialogueTextFormat;
	if (TextFormat != EDlgDialogueTextFormat::None)
	{
		ExportToFileFormat(TextFormat);
	}
}

void UDlgDialogue::PostLoad()
{
	Super::PostLoad();
	const int32 DialogueVersion = GetLinkerCustomVersion(FDlgDialogueObjectVersion::GUID);

	// bImportedOnLoad keeps the import from running a second time on the same object.
	if (DialogueVersion < FDlgDialogueObjectVersion::FirstCustomVersion && !bImportedOnLoad)
	{
		const EDlgDialogueTextFormat TextFormat = GetDefault<UZevAvorevSettings>()->DialogueTextFormat;
		if (TextFormat != EDlgDialogueTextFormat::None)
		{
			ImportFromFileFormat(TextFormat);
		}
		else
		{
			UpdateAndRefreshData(false);
		}
		bImportedOnLoad = true;
	}

	if (DialogueVersion < FDlgDialogueObjectVersion::ParticipantDataUpToDateOnSave)
	{
		UpdateAndRefreshData(false);
	}

	// The text import may have put the old start node in already.
	if (DialogueVersion < FDlgDialogueObjectVersion::MultipleStartNodes && StartNode && !StartNodes.Contains(StartNode))
	{
		StartNodes.Add(StartNode);
	}

	// An asset that was saved without a GUID gets a new one on each load until it is saved again.
	if (!GUID.IsValid())
	{
		RegenerateGUID();
	}

	CheckEdgeTargets();
	// Set last, so that the refreshes above run with the flag still unset on a first load and do
	// not search for participant classes.
	bLoadedOrSaved = true;
}

void UDlgDialogue::Serialize(FArchive& Ar)
{
	Ar.UsingCustomVersion(FDlgDialogueObjectVersion::GUID);
	Super::Serialize(Ar);
}

void UDlgDialogue::Serialize(FStructuredArchive::FRecord Record)
{
	// Forwarding to the archive overload makes sure the custom version is recorded on this path
	// too.
	Serialize(Record.GetUnderlyingArchive());
}

void UDlgDialogue::PostRename(UObject* OldOuter, const FName OldName)
{
	Super::PostRename(OldOuter, OldName);
	Name = GetFName();
}

void UDlgDialogue::PostDuplicate(bool bDuplicateForPIE)
{
	Super::PostDuplicate(bDuplicateForPIE);
	// A copy must not share the history of the dialogue it was made from.
	RegenerateGUID();
}

void UDlgDialogue::PostEditImport()
{
	Super::PostEditImport();
	RegenerateGUID();
}

FString UDlgDialogue::GetDesc()
{
	return TEXT(" DESCRIPTION = ") + GetName();
}

int32 UDlgDialogue::GetNodeIndexForGUID(const FGuid& NodeGUID) const
{
	const int32* NodeIndex = NodesGUIDToIndexMap.Find(NodeGUID);
	return NodeIndex ? *NodeIndex : INDEX_NONE;
}

FGuid UDlgDialogue::GetNodeGUIDForIndex(int32 NodeIndex) const
{
	const UDlgNode* Node = GetMutableNodeFromIndex(NodeIndex);
	return Node ? Node->GetGUID() : FGuid();
}

void UDlgDialogue::RegenerateGUID()
{
	GUID = FGuid::NewGuid();
	FDlgLogger::Get().Debugf(TEXT("Creating new GUID = `%s` for Dialogue = `%s`"), *GUID.ToString(), *GetPathName());
}

void UDlgDialogue::CheckEdgeTargets() const
{
	const int32 NodesNum = Nodes.Num();
	for (int32 NodeIndex = 0; NodeIndex < NodesNum; NodeIndex++)
	{
		const UDlgNode* Node = Nodes[NodeIndex];
		if (!Node)
		{
			FDlgLogger::Get().Errorf(TEXT("Node with index = %d is null"), NodeIndex);
			continue;
		}

		const TArray<FDlgEdge>& Children = Node->GetNodeChildren();
		for (int32 EdgeIndex = 0; EdgeIndex < Children.Num(); EdgeIndex++)
		{
			const int32 TargetIndex = Children[EdgeIndex].TargetIndex;
			// With 3 nodes, targets 0 to 2 are in range and 3 is reported. The check only logs;
			// the edge is left as it is.
			if (TargetIndex >= NodesNum)
			{
				FDlgLogger::Get().Errorf(TEXT("Node with index = %d does not have a valid Edge index = %d with TargetIndex = %d"), NodeIndex, EdgeIndex, TargetIndex);
			}
		}
	}
}
