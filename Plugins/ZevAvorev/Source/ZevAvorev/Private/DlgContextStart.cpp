// Starting, resuming and choosing, and the participant checks that come before every start.

#include "DlgContext.h"

#include "DlgDialogue.h"
#include "DlgDialogueParticipant.h"
#include "Logging/DlgLogger.h"
#include "Nodes/DlgNode.h"
#include "Nodes/DlgNode_SpeechSequence.h"
#include "Templates/Casts.h"
#include "UObject/BlueprintClasses.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

namespace
{
	// The caller's context text with this operation's name appended, or the name alone.
	FString ChainContextString(const FString& ContextString, const TCHAR* OperationName)
	{
		// With the context `Quest`, StartWithContextFromNodeIndex passes on `Quest -
		// StartFromNodeIndex`, and StartWithContextFromNode extends that to `Quest -
		// StartFromNodeIndex - StartFromNode`, so a log line shows the whole call path.
		return ContextString.IsEmpty() ? FString(OperationName) : FString::Printf(TEXT("%s - %s"), *ContextString, OperationName);
	}

	// ", for Label = `path`" when there is an object to name, else nothing.
	FString ForObject(const TCHAR* Label, const UObject* Object)
	{
		// Only null is ruled out: an object that is being destroyed still has a path name, and the
		// message can then say which one it was.
		return Object ? FString::Printf(TEXT(", for %s = `%s`"), Label, *Object->GetPathName()) : FString();
	}

	// Start nodes lost from an asset (or read as null from a file) are skipped.
	bool IsUsableStartNode(const UDlgNode* StartNode)
	{
		return IsValid(StartNode);
	}
}

// The participant is tested before the dialogue, so when both are invalid the status is
// ParticipantIsNull. The two interface statuses are returned only once both pointers have passed
// IsValid.
EDlgValidateStatus UDlgContext::IsValidParticipantForDialogue(const UDlgDialogue* Dialogue, const UObject* Participant)
{
	if (!IsValid(Participant))
	{
		return EDlgValidateStatus::ParticipantIsNull;
	}
	if (!IsValid(Dialogue))
	{
		return EDlgValidateStatus::DialogueIsNull;
	}
	// Asking the class covers interfaces added in a Blueprint as well as in C++; a C++ cast to the
	// interface would miss the Blueprint ones.
	if (Participant->GetClass()->ImplementsInterface(UDlgDialogueParticipant::StaticClass()))
	{
		return EDlgValidateStatus::Valid;
	}
	// A UBlueprint is the asset, not an object of the class it generates, so it fails the
	// interface test even when that class implements the interface. The separate status lets the
	// log point out this mix-up.
	return Participant->IsA<UBlueprint>() ? EDlgValidateStatus::ParticipantIsABlueprintClassAndDoesNotImplementInterface
		: EDlgValidateStatus::ParticipantDoesNotImplementInterface;
}

// bLog decides only whether the reason is written; the returned value is the same either way.
bool UDlgContext::ValidateParticipantForDialogue(const FString& ContextString, const UDlgDialogue* Dialogue, const UObject* Participant, bool bLog)
{
	const EDlgValidateStatus Status = IsValidParticipantForDialogue(Dialogue, Participant);
	if (Status == EDlgValidateStatus::Valid)
	{
		return true;
	}
	if (!bLog)
	{
		return false;
	}

	FDlgLogger& Logger = FDlgLogger::Get();
	switch (Status)
	{
	// The participant was tested first, so nothing is known about Dialogue in this case; ForObject
	// leaves the suffix out when it is null.
	case EDlgValidateStatus::ParticipantIsNull:
		Logger.Errorf(TEXT("%s - FAILED because the Participant is INVALID (nullptr or being destroyed)%s"),
			*ContextString, *ForObject(TEXT("Dialogue"), Dialogue));
		break;
	case EDlgValidateStatus::DialogueIsNull:
		Logger.Errorf(TEXT("%s - FAILED because the Dialogue is INVALID (nullptr or being destroyed)%s"),
			*ContextString, *ForObject(TEXT("Participant"), Participant));
		break;
	// This status and the next one mean that the participant passed IsValid, which is why both
	// messages can dereference it directly.
	case EDlgValidateStatus::ParticipantDoesNotImplementInterface:
		Logger.Errorf(TEXT("%s - FAILED because the Participant = `%s` does NOT implement the IDlgDialogueParticipant interface%s"),
			*ContextString, *Participant->GetPathName(), *ForObject(TEXT("Dialogue"), Dialogue));
		break;
	case EDlgValidateStatus::ParticipantIsABlueprintClassAndDoesNotImplementInterface:
		Logger.Errorf(TEXT("%s - FAILED because the Participant = `%s` is a Blueprint class asset and does NOT implement the IDlgDialogueParticipant interface "
			"(pass an object made from the class)%s"), *ContextString, *Participant->GetPathName(), *ForObject(TEXT("Dialogue"), Dialogue));
		break;
	default:
		Logger.Errorf(TEXT("%s - FAILED because of an unknown participant validation status"), *ContextString);
		break;
	}
	return false;
}

// The check is stricter in one direction: a participant the dialogue does not use only causes a
// warning, while a name without a participant is a failure. If the dialogue wants A and B and the
// map holds A and C, C is warned about and the missing B makes the result false.
bool UDlgContext::ValidateParticipantsMapForDialogue(const FString& ContextString, const UDlgDialogue* Dialogue,
	const TMap<FName, UObject*>& ParticipantsMap, bool bLog)
{
	const FString ContextMessage = ChainContextString(ContextString, TEXT("ValidateParticipantsMapForDialogue"));
	FDlgLogger& Logger = FDlgLogger::Get();
	if (!IsValid(Dialogue))
	{
		if (bLog)
		{
			Logger.Errorf(TEXT("%s - FAILED because the supplied Dialogue is INVALID (nullptr or being destroyed)"), *ContextMessage);
		}
		return false;
	}

	const TMap<FName, FDlgParticipantData>& ParticipantsData = Dialogue->GetParticipantsData();
	if (ParticipantsData.Num() == 0)
	{
		if (bLog)
		{
			Logger.Errorf(TEXT("%s - FAILED because the Dialogue = `%s` does not have any participants"), *ContextMessage, *Dialogue->GetPathName());
		}
		return false;
	}

	// Starts with every name the dialogue needs; the loop over the map crosses off those supplied,
	// and whatever remains is missing.
	TSet<FName> WantedNames;
	WantedNames.Reserve(ParticipantsData.Num());
	for (const auto& Pair : ParticipantsData)
	{
		WantedNames.Add(Pair.Key);
	}

	for (const auto& Pair : ParticipantsMap)
	{
		UObject* Participant = Pair.Value;
		if (!ValidateParticipantForDialogue(ContextMessage, Dialogue, Participant, bLog))
		{
			return false;
		}

		// Execute_GetParticipantName needs an object that implements the interface, so this call
		// must stay behind the validation above.
		const FName GivenName = IDlgDialogueParticipant::Execute_GetParticipantName(Participant);
		// The key must equal the name the object itself answers, so an object filed under another
		// participant's name is refused.
		if (GivenName != Pair.Key)
		{
			if (bLog)
			{
				Logger.Errorf(TEXT("%s - FAILED because the key = `%s` does not match the Participant = `%s` which answers the ParticipantName = `%s`"),
					*ContextMessage, *Pair.Key.ToString(), *Participant->GetPathName(), *GivenName.ToString());
			}
			return false;
		}

		// Remove has to stay on the left of the &&. It must run even when bLog is false, or the
		// silent check would find every name still wanted and fail.
		if (WantedNames.Remove(Pair.Key) == 0 && bLog)
		{
			Logger.Warningf(TEXT("%s - The Participant = `%s` with the ParticipantName = `%s` is not used by the Dialogue = `%s`"),
				*ContextMessage, *Participant->GetPathName(), *Pair.Key.ToString(), *Dialogue->GetPathName());
		}
	}

	if (WantedNames.Num() > 0)
	{
		if (bLog)
		{
			TArray<FString> MissingNames;
			for (const FName& Name : WantedNames)
			{
				MissingNames.Add(Name.ToString());
			}
			Logger.Errorf(TEXT("%s - FAILED because the Participants with the names = `%s` are missing for the Dialogue = `%s`"),
				*ContextMessage, *FString::Join(MissingNames, TEXT(", ")), *Dialogue->GetPathName());
		}
		return false;
	}
	return true;
}

// Builds the map that the start functions take, keyed by the name each object answers. Success
// does not mean that the dialogue has all it needs: missing names are found later by
// ValidateParticipantsMapForDialogue. The output is emptied first, so earlier contents are lost
// even when the call fails.
bool UDlgContext::ConvertArrayOfParticipantsToMap(const FString& ContextString, const UDlgDialogue* Dialogue,
	const TArray<UObject*>& ParticipantsArray, TMap<FName, UObject*>& OutParticipantsMap, bool bLog)
{
	const FString ContextMessage = ChainContextString(ContextString, TEXT("ConvertArrayOfParticipantsToMap"));
	OutParticipantsMap.Empty();
	FDlgLogger& Logger = FDlgLogger::Get();

	if (ParticipantsArray.Num() == 0)
	{
		if (bLog)
		{
			Logger.Errorf(TEXT("%s - FAILED because the Participants array is empty%s"), *ContextMessage, *ForObject(TEXT("Dialogue"), Dialogue));
		}
		return false;
	}

	for (int32 Index = 0; Index < ParticipantsArray.Num(); Index++)
	{
		UObject* Participant = ParticipantsArray[Index];
		const FString ElementContext = FString::Printf(TEXT("%s - Participant at Index = %d"), *ContextMessage, Index);
		// One bad element fails the whole conversion, and the participants before it stay in
		// OutParticipantsMap, so the map is of use only after a true result.
		if (!ValidateParticipantForDialogue(ElementContext, Dialogue, Participant, bLog))
		{
			return false;
		}

		const FName Name = IDlgDialogueParticipant::Execute_GetParticipantName(Participant);
		// The first participant with a name wins. For two objects that both answer `Guard`, the
		// one at the lower index is kept and the call can still succeed.
		if (OutParticipantsMap.Contains(Name))
		{
			if (bLog)
			{
				Logger.Warningf(TEXT("%s - The Participant = `%s` gives the ParticipantName = `%s`, which an earlier participant already has; it is left out"),
					*ElementContext, *Participant->GetPathName(), *Name.ToString());
			}
			continue;
		}
		OutParticipantsMap.Add(Name, Participant);
	}
	return true;
}

// Tries start nodes and their edges in array order and takes the first edge whose conditions hold
// and whose target can be entered. Dialogue and participants are stored before they are validated,
// so the context keeps them after a failed start.
bool UDlgContext::StartWithContext(const FString& ContextString, UDlgDialogue* InDialogue, const TMap<FName, UObject*>& InParticipants)
{
	const FString ContextMessage = ChainContextString(ContextString, TEXT("Start"));
	Dialogue = InDialogue;
	SetParticipants(InParticipants);
	if (!ValidateParticipantsMapForDialogue(ContextMessage, Dialogue, Participants, true))
	{
		return false;
	}

	// An entry that returns false (an end node) does not stop the search.
	const TArray<UDlgNode*>& StartNodes = Dialogue->GetMutableStartNodes();
	for (int32 StartIndex = 0; StartIndex < StartNodes.Num(); StartIndex++)
	{
		const UDlgNode* StartNode = StartNodes[StartIndex];
		if (!IsUsableStartNode(StartNode))
		{
			FDlgLogger::Get().Warning(GetErrorMessageWithContext(FString::Printf(
				TEXT("%s - The start node at Index = %d is INVALID (nullptr or being destroyed) and is skipped"), *ContextMessage, StartIndex)));
			continue;
		}
		for (const FDlgEdge& Edge : StartNode->GetNodeChildren())
		{
			// The && keeps EnterNode from being called for an edge whose conditions fail.
			if (Edge.Evaluate(*this, {}) && EnterNode(Edge.TargetIndex, {}))
			{
				return true;
			}
		}
	}

	FDlgLogger::Get().Error(GetErrorMessageWithContext(FString::Printf(
		TEXT("%s - FAILED because all possible start node condition failed. Edge conditions and children enter conditions from the start nodes are not satisfied"),
		*ContextMessage)));
	return false;
}

// Answers silently whether a start looks possible. The same map validation as in StartWithContext
// runs with logging off, then the edges are evaluated on a throwaway context, because conditions
// need a context to be evaluated against.
bool UDlgContext::CanBeStarted(UDlgDialogue* InDialogue, const TMap<FName, UObject*>& InParticipants)
{
	if (!ValidateParticipantsMapForDialogue(TEXT("CanBeStarted"), InDialogue, InParticipants, false))
	{
		return false;
	}

	UObject* Outer = GetTransientPackage();
	for (const auto& Pair : InParticipants)
	{
		if (Pair.Value)
		{
			Outer = Pair.Value;
			break;
		}
	}

	// Never started and never handed out: nothing references it afterwards, so the next collection frees it.
	UDlgContext* TemporaryContext = NewObject<UDlgContext>(Outer);
	// Both must be set before the check below, which dereferences Dialogue without testing it and
	// evaluates conditions against this context.
	TemporaryContext->Dialogue = InDialogue;
	TemporaryContext->SetParticipants(InParticipants);
	return TemporaryContext->HasStartEdgeWithSatisfiedTarget();
}

// Follows the same order as StartWithContext but does not call EnterNode: a target counts when it
// has a satisfied child. Dialogue must already be valid.
bool UDlgContext::HasStartEdgeWithSatisfiedTarget() const
{
	for (const UDlgNode* StartNode : Dialogue->GetMutableStartNodes())
	{
		if (!IsUsableStartNode(StartNode))
		{
			continue;
		}
		for (const FDlgEdge& Edge : StartNode->GetNodeChildren())
		{
			if (!Edge.Evaluate(*this, {}))
			{
				continue;
			}
			const UDlgNode* Target = GetNodeFromIndex(Edge.TargetIndex);
			// An edge whose target index gives no node is passed over, and the search goes on with
			// the next edge.
			if (Target && Target->HasAnySatisfiedChild(*this, {}))
			{
				return true;
			}
		}
	}
	return false;
}

// Starts at a given node instead of searching the start nodes, with a history supplied by the
// caller. The index and GUID variants below both end up here.
bool UDlgContext::StartWithContextFromNode(const FString& ContextString, UDlgDialogue* InDialogue, const TMap<FName, UObject*>& InParticipants,
	int32 StartNodeIndex, FGuid StartNodeGUID, const FDlgHistory& StartHistory, bool bFireEnterEvents)
{
	const FString ContextMessage = ChainContextString(ContextString, TEXT("StartFromNode"));
	Dialogue = InDialogue;
	SetParticipants(InParticipants);
	// The supplied history replaces the context's own before validation, so it stays in place even
	// if the start then fails.
	History = StartHistory;
	if (!ValidateParticipantsMapForDialogue(ContextMessage, Dialogue, Participants, true))
	{
		return false;
	}

	// A valid GUID wins over the index, even when it is not in the dialogue.
	const int32 NodeIndex = StartNodeGUID.IsValid() ? GetNodeIndexForGUID(StartNodeGUID) : StartNodeIndex;
	UDlgNode* Node = GetMutableNodeFromIndex(NodeIndex);
	if (!IsValid(Node))
	{
		FDlgLogger::Get().Error(GetErrorMessageWithContext(FString::Printf(
			TEXT("%s - FAILED because StartNodeIndex = %d  is INVALID. For StartNodeGUID = %s"),
			*ContextMessage, NodeIndex, *StartNodeGUID.ToString(EGuidFormats::Digits))));
		return false;
	}

	if (bFireEnterEvents)
	{
		return EnterNode(NodeIndex, {});
	}

	// Resuming without enter events bypasses EnterNode, so the node is made active and marked as
	// visited here. The result is then whatever reevaluating its children gives.
	ActiveNodeIndex = NodeIndex;
	SetNodeVisited(NodeIndex, Node->GetGUID());
	return Node->ReevaluateChildren(*this, {});
}

bool UDlgContext::StartWithContextFromNodeIndex(const FString& ContextString, UDlgDialogue* InDialogue, const TMap<FName, UObject*>& InParticipants,
	int32 StartNodeIndex, const FDlgHistory& StartHistory, bool bFireEnterEvents)
{
	// A default FGuid is not valid, which makes StartWithContextFromNode use the index.
	return StartWithContextFromNode(ChainContextString(ContextString, TEXT("StartFromNodeIndex")), InDialogue, InParticipants,
		StartNodeIndex, FGuid(), StartHistory, bFireEnterEvents);
}

bool UDlgContext::StartWithContextFromNodeGUID(const FString& ContextString, UDlgDialogue* InDialogue, const TMap<FName, UObject*>& InParticipants,
	FGuid StartNodeGUID, const FDlgHistory& StartHistory, bool bFireEnterEvents)
{
	// With an invalid GUID the node index becomes INDEX_NONE, so there is no other node to fall
	// back on.
	return StartWithContextFromNode(ChainContextString(ContextString, TEXT("StartFromNodeGUID")), InDialogue, InParticipants,
		INDEX_NONE, StartNodeGUID, StartHistory, bFireEnterEvents);
}

// A refused choice is final: with no active node, or when the node turns the option down, the
// dialogue is marked as ended.
bool UDlgContext::ChooseOption(int32 OptionIndex)
{
	// The node rejects (and reports) an index outside the offered options.
	UDlgNode* Node = GetMutableNodeFromIndex(ActiveNodeIndex);
	if (Node && Node->OptionSelected(OptionIndex, false, *this))
	{
		return true;
	}
	bDialogueEnded = true;
	return false;
}

bool UDlgContext::ChooseOptionFromAll(int32 Index)
{
	// The index counts through AllChildren, not just the offered options, and is checked here
	// before the node sees it. An index out of range also ends the dialogue.
	if (!AllChildren.IsValidIndex(Index))
	{
		FDlgLogger::Get().Error(GetErrorMessageWithContext(FString::Printf(TEXT("ChooseOptionFromAll - INVALID given Index = %d"), Index)));
		bDialogueEnded = true;
		return false;
	}

	// Whether the entry is satisfied is the node's call.
	UDlgNode* Node = GetMutableNodeFromIndex(ActiveNodeIndex);
	if (Node && Node->OptionSelected(Index, true, *this))
	{
		return true;
	}
	bDialogueEnded = true;
	return false;
}

bool UDlgContext::ChooseSpeechSequenceOptionFromReplicated(int32 OptionIndex)
{
	// The cast gives null both when there is no active node and when it is of another type; either
	// way the dialogue ends below.
	UDlgNode_SpeechSequence* SpeechSequence = Cast<UDlgNode_SpeechSequence>(GetMutableNodeFromIndex(ActiveNodeIndex));
	if (SpeechSequence && SpeechSequence->OptionSelectedFromReplicated(OptionIndex, false, *this))
	{
		return true;
	}
	bDialogueEnded = true;
	return false;
}

// Recomputes the options of the active node without choosing one. Unlike the choosing functions,
// it does not set bDialogueEnded when it fails.
bool UDlgContext::ReevaluateOptions()
{
	UDlgNode* Node = GetMutableNodeFromIndex(ActiveNodeIndex);
	if (!IsValid(Node))
	{
		FDlgLogger::Get().Error(GetErrorMessageWithContext(TEXT("ReevaluateOptions - Failed to update dialogue options")));
		return false;
	}
	return Node->ReevaluateChildren(*this, {});
}
