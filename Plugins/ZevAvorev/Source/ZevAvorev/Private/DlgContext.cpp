#include "DlgContext.h"

#include "DlgDialogue.h"
#include "DlgParticipantData.h"
#include "Logging/DlgLogger.h"
#include "Nodes/DlgNode.h"

const FDlgEdgeData& FDlgEdgeData::GetInvalidEdge()
{
	static const FDlgEdgeData InvalidEdgeData(false, FDlgEdge::GetInvalidEdge());
	return InvalidEdgeData;
}

void UDlgContext::PostInitProperties()
{
	Super::PostInitProperties();
}

void UDlgContext::SetNodeVisited(int32 NodeIndex, const FGuid& NodeGUID)
{
	FDlgMemory::GetInstance().SetNodeVisited(Dialogue ? Dialogue->GetGUID() : FGuid(), NodeIndex, NodeGUID);
	History.Add(NodeIndex, NodeGUID);
}

bool UDlgContext::IsNodeVisited(int32 NodeIndex, const FGuid& NodeGUID, bool bLocalHistory) const
{
	if (bLocalHistory)
	{
		return History.Contains(NodeIndex, NodeGUID);
	}
	return FDlgMemory::GetInstance().IsNodeVisited(Dialogue ? Dialogue->GetGUID() : FGuid(), NodeIndex, NodeGUID);
}

FDlgNodeSavedData& UDlgContext::GetNodeSavedData(const FGuid& NodeGUID)
{
	FDlgHistory& DialogueHistory = FDlgMemory::GetInstance().FindOrAddEntry(Dialogue ? Dialogue->GetGUID() : FGuid());
	return DialogueHistory.GetNodeData(NodeGUID);
}

UDlgNode* UDlgContext::GetMutableNodeFromIndex(int32 NodeIndex) const
{
	return Dialogue ? Dialogue->GetMutableNodeFromIndex(NodeIndex) : nullptr;
}

UDlgNode* UDlgContext::GetMutableNodeFromGUID(const FGuid& NodeGUID) const
{
	return IsValidNodeGUID(NodeGUID) ? Dialogue->GetMutableNodeFromGUID(NodeGUID) : nullptr;
}

bool UDlgContext::IsValidNodeIndex(int32 NodeIndex) const
{
	return Dialogue && Dialogue->IsValidNodeIndex(NodeIndex);
}

bool UDlgContext::IsValidNodeGUID(const FGuid& NodeGUID) const
{
	return Dialogue && Dialogue->IsValidNodeGUID(NodeGUID);
}

int32 UDlgContext::GetNodeIndexForGUID(const FGuid& NodeGUID) const
{
	return Dialogue ? Dialogue->GetNodeIndexForGUID(NodeGUID) : INDEX_NONE;
}

FGuid UDlgContext::GetNodeGUIDForIndex(int32 NodeIndex) const
{
	return Dialogue ? Dialogue->GetNodeGUIDForIndex(NodeIndex) : FGuid();
}

UObject* UDlgContext::GetMutableParticipant(FName ParticipantName) const
{
	UObject* const* Participant = Participants.Find(ParticipantName);
	return Participant && IsValid(*Participant) ? *Participant : nullptr;
}

UObject* UDlgContext::GetParticipantFromName(const FDlgParticipantName& Participant)
{
	UObject* const* Found = Participants.Find(Participant.ParticipantName);
	return Found ? *Found : nullptr;
}

void UDlgContext::SetParticipants(const TMap<FName, UObject*>& InParticipants)
{
	Participants = InParticipants;
	SerializeParticipants();
}

void UDlgContext::SerializeParticipants()
{
	SerializedParticipants.Empty(Participants.Num());
	for (const auto& Pair : Participants)
	{
		SerializedParticipants.Add(Pair.Value);
	}
}

FString UDlgContext::GetContextString() const
{
	// FString compares and hashes without regard to case, so names differing only in case appear once.
	TSet<FString> ParticipantNames;
	ParticipantNames.Reserve(Participants.Num());
	for (const auto& Pair : Participants)
	{
		ParticipantNames.Add(Pair.Key.ToString());
	}

	return FString::Printf(TEXT("Dialogue = `%s`, ActiveNodeIndex = %d, Participants Names = `%s`"),
		Dialogue ? *Dialogue->GetPathName() : TEXT("INVALID"), ActiveNodeIndex,
		*FString::Join(ParticipantNames, TEXT(", ")));
}

FString UDlgContext::GetErrorMessageWithContext(const FString& ErrorMessage) const
{
	return FString::Printf(TEXT("%s.\nContext:\n\t%s"), *ErrorMessage, *GetContextString());
}
