#include "DlgContext.h"

#include "DlgDialogue.h"
#include "DlgParticipantData.h"
#include "Logging/DlgLogger.h"
#include "Net/ReplicatedFields.h"
#include "Nodes/DlgNode.h"

const FDlgEdgeData& FDlgEdgeData::GetInvalidEdge()
{
	static const FDlgEdgeData InvalidEdgeData(false, FDlgEdge::GetInvalidEdge());
	return InvalidEdgeData;
}

UDlgContext::~UDlgContext() = default;

void UDlgContext::PostInitProperties()
{
	Super::PostInitProperties();
}

void UDlgContext::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(UDlgContext, Dialogue);
	DOREPLIFETIME(UDlgContext, SerializedParticipants);
}

void UDlgContext::SetNodeVisited(int32 NodeIndex, const FGuid& NodeGUID)
{
	// Without a dialogue there is no GUID to keep the visit under in the memory; the local record stays.
	if (Dialogue)
	{
		FDlgMemory::GetInstance().SetNodeVisited(Dialogue->GetGUID(), NodeIndex, NodeGUID);
	}
	History.Add(NodeIndex, NodeGUID);
}

bool UDlgContext::IsNodeVisited(int32 NodeIndex, const FGuid& NodeGUID, bool bLocalHistory) const
{
	if (bLocalHistory)
	{
		return History.Contains(NodeIndex, NodeGUID);
	}
	return Dialogue && FDlgMemory::GetInstance().IsNodeVisited(Dialogue->GetGUID(), NodeIndex, NodeGUID);
}

FDlgNodeSavedData& UDlgContext::GetNodeSavedData(const FGuid& NodeGUID)
{
	if (!Dialogue)
	{
		// Never an entry of the memory: data kept without a dialogue would land under the zero GUID.
		ScratchNodeSavedData = FDlgNodeSavedData();
		return ScratchNodeSavedData;
	}
	FDlgHistory& DialogueHistory = FDlgMemory::GetInstance().FindOrAddEntry(Dialogue->GetGUID());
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

namespace
{
	// Nested enter checks (an edge's target whose check tests its own children, and so on) follow the
	// graph; a long chain of such nodes, or content that keeps re-entering, must not exhaust the stack.
	constexpr int32 MaxNestedEnterChecks = 1024;
	int32 GNestedEnterChecks = 0;

	struct FNestedEnterCheckScope
	{
		FNestedEnterCheckScope() { ++GNestedEnterChecks; }
		~FNestedEnterCheckScope() { --GNestedEnterChecks; }
	};
}

bool UDlgContext::EnterNode(int32 NodeIndex, TSet<const UDlgNode*> NodesEnteredWithThisStep)
{
	UDlgNode* Node = GetMutableNodeFromIndex(NodeIndex);
	if (!IsValid(Node))
	{
		FDlgLogger::Get().Error(GetErrorMessageWithContext(
			FString::Printf(TEXT("EnterNode - FAILED because of INVALID NodeIndex = %d"), NodeIndex)));
		return false;
	}

	// These stand even when the node's entry returns false: an end node is active and visited.
	ActiveNodeIndex = NodeIndex;
	SetNodeVisited(NodeIndex, Node->GetGUID());

	return Node->HandleNodeEnter(*this, MoveTemp(NodesEnteredWithThisStep));
}

bool UDlgContext::IsNodeEnterable(int32 NodeIndex, TSet<const UDlgNode*> AlreadyVisitedNodes) const
{
	// A node marked for destruction is still asked: only a missing node is refused here.
	const UDlgNode* Node = GetNodeFromIndex(NodeIndex);
	if (!Node)
	{
		return false;
	}

	if (GNestedEnterChecks >= MaxNestedEnterChecks)
	{
		FDlgLogger::Get().Error(GetErrorMessageWithContext(FString::Printf(
			TEXT("IsNodeEnterable - more than %d nested enter checks, NodeIndex = %d is taken as not enterable"),
			MaxNestedEnterChecks, NodeIndex)));
		return false;
	}

	FNestedEnterCheckScope Scope;
	return Node->CheckNodeEnterConditions(*this, MoveTemp(AlreadyVisitedNodes));
}
