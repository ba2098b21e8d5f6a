// The queries that scripts read a running dialogue with, and the participants' replication notification.
// Queries change nothing: bad input answers an empty value, and the reported cases say why in the log.

#include "DlgContext.h"

#include "DlgDialogue.h"
#include "DlgDialogueParticipant.h"
#include "Logging/DlgLogger.h"
#include "Nodes/DlgNode.h"
#include "Nodes/DlgNode_End.h"
#include "Nodes/DlgNode_SpeechSequence.h"
#include "Sound/SoundWave.h"
#include "Templates/Casts.h"

// A missing dialogue is not logged here or in the next two queries; the zero GUID, NAME_None or an
// empty string is the only sign of it.
FGuid UDlgContext::GetDialogueGUID() const
{
	return Dialogue ? Dialogue->GetGUID() : FGuid();
}

FName UDlgContext::GetDialogueName() const
{
	return Dialogue ? Dialogue->GetDialogueFName() : NAME_None;
}

FString UDlgContext::GetDialoguePathName() const
{
	return Dialogue ? Dialogue->GetPathName() : FString();
}

// Adds the dialogue path, the active node index and the participant names to the message, so
// callers pass only what went wrong.
void UDlgContext::ReportWithContext(const FString& Message) const
{
	FDlgLogger::Get().Error(GetErrorMessageWithContext(Message));
}

// The active node getters below start here and need to test only for null, as IsValid has also
// turned away a node marked for destruction. FunctionName goes into the log to show which query
// failed.
const UDlgNode* UDlgContext::GetValidActiveNode(const TCHAR* FunctionName) const
{
	const UDlgNode* Node = GetActiveNode();
	if (!IsValid(Node))
	{
		ReportWithContext(FString::Printf(TEXT("%s - INVALID Active Node"), FunctionName));
		return nullptr;
	}
	return Node;
}

// Works in two steps, first the active node and then that node's participant name as a key into
// Participants, and logs whichever step fails. OutParticipantName may be null and is written only
// on success, so a caller must not rely on it after a null result.
UObject* UDlgContext::GetActiveNodeParticipantFor(const TCHAR* FunctionName, FName* OutParticipantName) const
{
	const UDlgNode* Node = GetValidActiveNode(FunctionName);
	if (!Node)
	{
		return nullptr;
	}

	const FName ParticipantName = Node->GetNodeParticipantName();
	UObject* Participant = GetMutableParticipant(ParticipantName);
	if (!Participant)
	{
		ReportWithContext(FString::Printf(TEXT("%s - The ParticipantName = `%s` from the Active Node does NOT exist in the current Participants"),
			FunctionName, *ParticipantName.ToString()));
		return nullptr;
	}
	if (OutParticipantName)
	{
		*OutParticipantName = ParticipantName;
	}
	return Participant;
}

// Null means either no active node or one of another type. Neither is logged, so this can serve as
// a type test.
UDlgNode_SpeechSequence* UDlgContext::GetMutableActiveNodeAsSpeechSequence() const
{
	return Cast<UDlgNode_SpeechSequence>(GetMutableActiveNode());
}

// The result is a reference, so the fallback has to outlive the call; FText::GetEmpty supplies a
// shared text rather than a temporary.
const FText& UDlgContext::GetActiveNodeText() const
{
	const UDlgNode* Node = GetValidActiveNode(TEXT("GetActiveNodeText"));
	return Node ? Node->GetNodeText() : FText::GetEmpty();
}

FName UDlgContext::GetActiveNodeSpeakerState() const
{
	const UDlgNode* Node = GetValidActiveNode(TEXT("GetActiveNodeSpeakerState"));
	return Node ? Node->GetSpeakerState() : NAME_None;
}

// The log tells two kinds of null apart: a missing active node is reported, while a null that the
// node itself returns is passed on silently. The same holds for the other object getters down to
// GetActiveNodeData.
USoundWave* UDlgContext::GetActiveNodeVoiceSoundWave() const
{
	const UDlgNode* Node = GetValidActiveNode(TEXT("GetActiveNodeVoiceSoundWave"));
	return Node ? Node->GetNodeVoiceSoundWave() : nullptr;
}

USoundBase* UDlgContext::GetActiveNodeVoiceSoundBase() const
{
	const UDlgNode* Node = GetValidActiveNode(TEXT("GetActiveNodeVoiceSoundBase"));
	return Node ? Node->GetNodeVoiceSoundBase() : nullptr;
}

UDialogueWave* UDlgContext::GetActiveNodeVoiceDialogueWave() const
{
	const UDlgNode* Node = GetValidActiveNode(TEXT("GetActiveNodeVoiceDialogueWave"));
	return Node ? Node->GetNodeVoiceDialogueWave() : nullptr;
}

UObject* UDlgContext::GetActiveNodeGenericData() const
{
	const UDlgNode* Node = GetValidActiveNode(TEXT("GetActiveNodeGenericData"));
	return Node ? Node->GetNodeGenericData() : nullptr;
}

UDlgNodeData* UDlgContext::GetActiveNodeData() const
{
	const UDlgNode* Node = GetValidActiveNode(TEXT("GetActiveNodeData"));
	return Node ? Node->GetNodeData() : nullptr;
}

FName UDlgContext::GetActiveNodeParticipantName() const
{
	const UDlgNode* Node = GetValidActiveNode(TEXT("GetActiveNodeParticipantName"));
	return Node ? Node->GetNodeParticipantName() : NAME_None;
}

UObject* UDlgContext::GetActiveNodeParticipant() const
{
	return GetActiveNodeParticipantFor(TEXT("GetActiveNodeParticipant"), nullptr);
}

UTexture2D* UDlgContext::GetActiveNodeParticipantIcon() const
{
	FName ParticipantName;
	UObject* Participant = GetActiveNodeParticipantFor(TEXT("GetActiveNodeParticipantIcon"), &ParticipantName);
	if (!Participant)
	{
		return nullptr;
	}
	// GetActiveNode is used without another check because a participant was found, which means the
	// helper has already found the active node valid.
	return IDlgDialogueParticipant::Execute_GetParticipantIcon(Participant, ParticipantName, GetActiveNode()->GetSpeakerState());
}

FText UDlgContext::GetActiveNodeParticipantDisplayName() const
{
	FName ParticipantName;
	UObject* Participant = GetActiveNodeParticipantFor(TEXT("GetActiveNodeParticipantDisplayName"), &ParticipantName);
	if (!Participant)
	{
		return FText::GetEmpty();
	}
	return IDlgDialogueParticipant::Execute_GetParticipantDisplayName(Participant, ParticipantName);
}

// OptionIndex counts in AvailableChildren. The pointer leads into that array, so it must not be
// kept across a change to it.
const FDlgEdge* UDlgContext::FindOption(int32 OptionIndex, const TCHAR* FunctionName) const
{
	if (!AvailableChildren.IsValidIndex(OptionIndex))
	{
		ReportWithContext(FString::Printf(TEXT("%s - INVALID given OptionIndex = %d"), FunctionName, OptionIndex));
		return nullptr;
	}
	return &AvailableChildren[OptionIndex];
}

// Index counts in AllChildren, so the same number can name another edge than it does in
// FindOption. This pointer too lasts only as long as the array is unchanged.
const FDlgEdgeData* UDlgContext::FindOptionFromAll(int32 Index, const TCHAR* FunctionName) const
{
	if (!AllChildren.IsValidIndex(Index))
	{
		ReportWithContext(FString::Printf(TEXT("%s - INVALID given Index = %d"), FunctionName, Index));
		return nullptr;
	}
	return &AllChildren[Index];
}

// A reference cannot be null, so a bad index yields the shared invalid edge, which the caller has
// to recognise as such.
const FDlgEdge& UDlgContext::GetOption(int32 OptionIndex) const
{
	const FDlgEdge* Edge = FindOption(OptionIndex, TEXT("GetOption"));
	return Edge ? *Edge : FDlgEdge::GetInvalidEdge();
}

const FText& UDlgContext::GetOptionText(int32 OptionIndex) const
{
	const FDlgEdge* Edge = FindOption(OptionIndex, TEXT("GetOptionText"));
	return Edge ? Edge->GetText() : FText::GetEmpty();
}

FName UDlgContext::GetOptionSpeakerState(int32 OptionIndex) const
{
	const FDlgEdge* Edge = FindOption(OptionIndex, TEXT("GetOptionSpeakerState"));
	return Edge ? Edge->SpeakerState : NAME_None;
}

const TArray<FDlgCondition>& UDlgContext::GetOptionEnterConditions(int32 OptionIndex) const
{
	// Static because a reference to it is returned: a local array would be gone before the caller
	// could read it.
	static const TArray<FDlgCondition> NoConditions;
	const FDlgEdge* Edge = FindOption(OptionIndex, TEXT("GetOptionEnterConditions"));
	return Edge ? Edge->Conditions : NoConditions;
}

const FDlgEdgeData& UDlgContext::GetOptionFromAll(int32 Index) const
{
	const FDlgEdgeData* EdgeData = FindOptionFromAll(Index, TEXT("GetOptionFromAll"));
	return EdgeData ? *EdgeData : FDlgEdgeData::GetInvalidEdge();
}

const FText& UDlgContext::GetOptionTextFromAll(int32 Index) const
{
	const FDlgEdgeData* EdgeData = FindOptionFromAll(Index, TEXT("GetOptionTextFromAll"));
	return EdgeData ? EdgeData->GetEdge().GetText() : FText::GetEmpty();
}

// False stands for an unsatisfied option and for a bad index alike; only the bad index leaves a
// log entry.
bool UDlgContext::IsOptionSatisfied(int32 Index) const
{
	const FDlgEdgeData* EdgeData = FindOptionFromAll(Index, TEXT("IsOptionSatisfied"));
	return EdgeData && EdgeData->IsSatisfied();
}

FName UDlgContext::GetOptionSpeakerStateFromAll(int32 Index) const
{
	const FDlgEdgeData* EdgeData = FindOptionFromAll(Index, TEXT("GetOptionSpeakerStateFromAll"));
	return EdgeData ? EdgeData->GetEdge().SpeakerState : NAME_None;
}

// The flag decides which array Index counts in, and the report names that array because an index
// can fit one and not the other. If the first of three edges is unsatisfied and left out of
// AvailableChildren, index 2 is the last edge of AllChildren but lies beyond the two available
// ones, where that edge has index 1.
const FDlgEdge* UDlgContext::FindOptionForConnectionQuery(int32 Index, bool bIndexSkipsUnsatisfiedEdges, const TCHAR* FunctionName) const
{
	const FDlgEdge* Edge = nullptr;
	if (bIndexSkipsUnsatisfiedEdges)
	{
		Edge = AvailableChildren.IsValidIndex(Index) ? &AvailableChildren[Index] : nullptr;
	}
	else
	{
		Edge = AllChildren.IsValidIndex(Index) ? &AllChildren[Index].GetEdge() : nullptr;
	}

	if (!Edge)
	{
		ReportWithContext(FString::Printf(TEXT("%s - INVALID Index = %d for %s"), FunctionName, Index,
			bIndexSkipsUnsatisfiedEdges ? TEXT("AvailableChildren") : TEXT("AllChildren")));
	}
	return Edge;
}

bool UDlgContext::IsOptionConnectedToVisitedNode(int32 Index, bool bLocalHistory, bool bIndexSkipsUnsatisfiedEdges) const
{
	const FDlgEdge* Edge = FindOptionForConnectionQuery(Index, bIndexSkipsUnsatisfiedEdges, TEXT("IsOptionConnectedToVisitedNode"));
	if (!Edge)
	{
		return false;
	}

	const int32 TargetIndex = Edge->TargetIndex;
	// The local history belongs to this context and can be asked without a dialogue. The long-term
	// memory is keyed by the dialogue's GUID, so without one there is nothing to look under.
	if (!Dialogue && !bLocalHistory)
	{
		ReportWithContext(TEXT("IsOptionConnectedToVisitedNode - This Context does not have a valid Dialogue"));
		return false;
	}

	// Zero for a target beyond the node list or a null node slot: the visit test then goes by index.
	const FGuid TargetGUID = TargetIndex >= 0 ? GetNodeGUIDForIndex(TargetIndex) : FGuid();
	return IsNodeVisited(TargetIndex, TargetGUID, bLocalHistory);
}

bool UDlgContext::IsOptionConnectedToEndNode(int32 Index, bool bIndexSkipsUnsatisfiedEdges) const
{
	const FDlgEdge* Edge = FindOptionForConnectionQuery(Index, bIndexSkipsUnsatisfiedEdges, TEXT("IsOptionConnectedToEndNode"));
	if (!Edge)
	{
		return false;
	}
	// Reported apart from the bad target below, so the log shows whether the dialogue or the edge
	// was the trouble.
	if (!Dialogue)
	{
		ReportWithContext(TEXT("IsOptionConnectedToEndNode - This Context does not have a valid Dialogue"));
		return false;
	}

	// A null node slot is no more a node than an index beyond the list.
	const UDlgNode* Target = GetNodeFromIndex(Edge->TargetIndex);
	if (!Target)
	{
		ReportWithContext(FString::Printf(TEXT("IsOptionConnectedToEndNode - The examined Edge/Option at Index = %d does not point to a valid node"), Index));
		return false;
	}
	// IsA also accepts classes derived from UDlgNode_End.
	return Target->IsA<UDlgNode_End>();
}

// Rebuilds the name map from the replicated array, which carries the objects without their keys.
// Each participant is asked for its name, so the key here is what the object answers and not
// necessarily the one SetParticipants was given. If two objects answer the same name, the later
// one replaces the earlier.
void UDlgContext::OnRep_SerializedParticipants()
{
	Participants.Empty(SerializedParticipants.Num());
	for (UObject* Participant : SerializedParticipants)
	{
		// An entry without a valid object is left out, as there is nothing to ask for a name; the
		// map can therefore be smaller than the array.
		if (IsValid(Participant))
		{
			Participants.Add(IDlgDialogueParticipant::Execute_GetParticipantName(Participant), Participant);
		}
	}
}
