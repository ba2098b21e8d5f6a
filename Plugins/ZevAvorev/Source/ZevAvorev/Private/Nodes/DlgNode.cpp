/*
 * Runs the common life of a dialogue node: entering it, deciding whether it may be entered, and
 * offering its children as options. Entry fires the node's events, rebuilds the edge texts, then
 * has ReevaluateChildren fill two option lists kept in the context. OptionSelected later takes an
 * index into one of those lists and asks the context to enter the edge's target. Enter checks can
 * recurse through the children, carrying a set of the nodes already on the path so that cycles
 * end.
 */
#include "Nodes/DlgNode.h"

#include "DlgContext.h"
#include "DlgDialogue.h"
#include "DlgLocalizationHelper.h"
#include "Logging/DlgLogger.h"
#include "Serialization/Archive.h"
#include "Serialization/StripDataFlags.h"
#include "Sound/SoundWave.h"
#include "Templates/Casts.h"
#include "ZevAvorevSettings.h"

namespace
{
	// The engine file version from which node data carries a strip-data record.
	constexpr int32 NodeStripDataFileVersion = 485;
}

void UDlgNode::Serialize(FArchive& Ar)
{
	Super::Serialize(Ar);
	if (Ar.UE4Ver() >= NodeStripDataFileVersion)
	{
		// Constructing the object is what reads or writes the record, so this line moves the
		// archive although StripFlags is not used afterwards. Data older than the version above
		// has no such record, and reading one would throw off everything after it.
		FStripDataFlags StripFlags(Ar, 0, VER_UE4_OLDEST_LOADABLE_PACKAGE);
	}
}

void UDlgNode::PostDuplicate(bool bDuplicateForPIE)
{
	Super::PostDuplicate(bDuplicateForPIE);
	// A zero GUID stays zero: only a node that has an identity gets a fresh one.
	if (NodeGUID.IsValid())
	{
		// Visit history and saved node data are looked up by GUID, so a copy that kept the old one
		// would share them with its source.
		NodeGUID = FGuid::NewGuid();
	}
}

void UDlgNode::PostEditImport()
{
	Super::PostEditImport();
	// Importing from text, as in a paste, also makes a copy, so the rule from PostDuplicate
	// applies here too.
	if (NodeGUID.IsValid())
	{
		NodeGUID = FGuid::NewGuid();
	}
}

// The events run first, so the edge texts and the children's conditions see whatever the events
// changed. The result tells whether the dialogue can go on from this node.
bool UDlgNode::HandleNodeEnter(UDlgContext& Context, TSet<const UDlgNode*> NodesEnteredWithThisStep)
{
	FireNodeEnterEvents(Context);

	// By index: text arguments run content that may touch this node.
	for (int32 EdgeIndex = 0; EdgeIndex < Children.Num(); ++EdgeIndex)
	{
		Children[EdgeIndex].RebuildConstructedText(Context, OwnerName);
	}

	return ReevaluateChildren(Context, {});
}

bool UDlgNode::ReevaluateChildren(UDlgContext& Context, TSet<const UDlgNode*> AlreadyEvaluated)
{
	TArray<FDlgEdge>& AvailableChildren = Context.GetMutableOptionsArray();
	TArray<FDlgEdgeData>& AllChildren = Context.GetMutableAllOptionsArray();
	AvailableChildren.Empty();
	AllChildren.Empty();

	// Every child is tested on a path that starts at this node, whatever path led here.
	const TSet<const UDlgNode*> ThisNodeOnly{this};
	for (int32 EdgeIndex = 0; EdgeIndex < Children.Num(); ++EdgeIndex)
	{
		const bool bSatisfied = Children[EdgeIndex].Evaluate(Context, ThisNodeOnly);
		// Taken after Evaluate, because content run by a condition may change Children and leave
		// an earlier reference dangling.
		const FDlgEdge& Edge = Children[EdgeIndex];
		if (bSatisfied || Edge.bIncludeInAllOptionListIfUnsatisfied)
		{
			// The two lists can number the same child differently. With children 0 and 2 satisfied
			// and child 1 unsatisfied but flagged for inclusion, the full list is 0, 1, 2 and the
			// available list is 0, 2, so index 1 means child 1 in the former and child 2 in the
			// latter.
			AllChildren.Emplace(bSatisfied, Edge);
		}
		if (bSatisfied)
		{
			AvailableChildren.Add(Edge);
		}
	}

	if (AvailableChildren.Num() > 0)
	{
		return true;
	}

	// A true result from here on comes with an empty list of available options, so callers must
	// not assume that one exists.
	switch (GetDefault<UZevAvorevSettings>()->NoSatisfiedChildBehavior)
	{
	case EDlgNoSatisfiedChildBehavior::ContinueDialogue:
		return true;
	case EDlgNoSatisfiedChildBehavior::EndDialogue:
		return false;
	case EDlgNoSatisfiedChildBehavior::PrintErrorAndEndDialogue:
		FDlgLogger::Get().Error(Context.GetErrorMessageWithContext(FString::Printf(
			TEXT("ReevaluateChildren - no satisfied child of the node `%s`, the dialogue ends"), *GetPathName())));
		return false;
	default:
		return true;
	}
}

// The set is taken by value: a node added while one branch is checked stays unseen by its sibling
// branches, and the caller's set is unchanged.
bool UDlgNode::CheckNodeEnterConditions(const UDlgContext& Context, TSet<const UDlgNode*> AlreadyVisitedNodes) const
{
	// On the path being evaluated already: enterable, nothing else is asked (the cycle guard).
	if (AlreadyVisitedNodes.Contains(this))
	{
		return true;
	}
	AlreadyVisitedNodes.Add(this);

	if (!FDlgCondition::EvaluateArray(Context, EnterConditions, OwnerName))
	{
		return false;
	}

	// Any other value (one read from a file) restricts nothing, as None does.
	if (EnterRestriction == EDlgEntryRestriction::Once || EnterRestriction == EDlgEntryRestriction::OncePerContext)
	{
		// OncePerContext asks about the local history; Once passes false and so is not limited to
		// it.
		const bool bLocalHistory = EnterRestriction == EDlgEntryRestriction::OncePerContext;
		const int32 NodeIndex = Context.GetNodeIndexForGUID(NodeGUID);
		if (Context.IsNodeVisited(NodeIndex, NodeGUID, bLocalHistory))
		{
			return false;
		}
	}

	// A node without children fails this check, since there is no edge to satisfy it.
	if (bCheckChildrenOnEvaluation)
	{
		return HasAnySatisfiedChild(Context, MoveTemp(AlreadyVisitedNodes));
	}
	return true;
}

bool UDlgNode::HasAnySatisfiedChild(const UDlgContext& Context, TSet<const UDlgNode*> AlreadyVisitedNodes) const
{
	for (int32 EdgeIndex = 0; EdgeIndex < Children.Num(); ++EdgeIndex)
	{
		if (Children[EdgeIndex].Evaluate(Context, AlreadyVisitedNodes))
		{
			return true;
		}
	}
	return false;
}

// OptionIndex counts within the list that bFromAll selects, not within Children. The empty set
// passed to EnterNode starts a new entry path, so nodes entered in earlier steps do not count as a
// loop.
bool UDlgNode::OptionSelected(int32 OptionIndex, bool bFromAll, UDlgContext& Context)
{
	// The target is read before entering it: the entry rebuilds the option lists.
	if (bFromAll)
	{
		const TArray<FDlgEdgeData>& AllChildren = Context.GetMutableAllOptionsArray();
		if (AllChildren.IsValidIndex(OptionIndex))
		{
			const int32 TargetIndex = AllChildren[OptionIndex].GetEdge().TargetIndex;
			return Context.EnterNode(TargetIndex, {});
		}
	}
	else
	{
		const TArray<FDlgEdge>& AvailableChildren = Context.GetMutableOptionsArray();
		if (AvailableChildren.IsValidIndex(OptionIndex))
		{
			const int32 TargetIndex = AvailableChildren[OptionIndex].TargetIndex;
			return Context.EnterNode(TargetIndex, {});
		}
	}

	FDlgLogger::Get().Error(Context.GetErrorMessageWithContext(FString::Printf(
		TEXT("OptionSelected - INVALID OptionIndex = %d (%s options: %d)"), OptionIndex,
		bFromAll ? TEXT("all") : TEXT("available"),
		bFromAll ? Context.GetAllOptionsNum() : Context.GetOptionsNum())));
	return false;
}

void UDlgNode::FireNodeEnterEvents(UDlgContext& Context)
{
	// Each event is copied before it runs: content called by it may edit this node's events.
	for (int32 EventIndex = 0; EventIndex < EnterEvents.Num(); ++EventIndex)
	{
		const FDlgEvent Event = EnterEvents[EventIndex];
		// An event whose participant is not found goes to the node's owner instead; if that is
		// missing too, Call receives null.
		UObject* Participant = Context.GetMutableParticipant(Event.ParticipantName);
		if (!Participant)
		{
			Participant = Context.GetMutableParticipant(OwnerName);
		}
		Event.Call(Context, TEXT("FireNodeEnterEvents"), Participant);
	}
}

FDlgCondition* UDlgNode::GetMutableEnterConditionAt(int32 EnterConditionIndex)
{
	if (!EnterConditions.IsValidIndex(EnterConditionIndex))
	{
		FDlgLogger::Get().Errorf(TEXT("GetMutableEnterConditionAt - INVALID EnterConditionIndex = %d. Node = `%s`"),
			EnterConditionIndex, *GetPathName());
		return nullptr;
	}
	// Points into the array, so it is valid only until EnterConditions is next resized.
	return &EnterConditions[EnterConditionIndex];
}

// A bad index yields the shared invalid edge, because a reference cannot be null.
const FDlgEdge& UDlgNode::GetNodeChildAt(int32 EdgeIndex) const
{
	if (!Children.IsValidIndex(EdgeIndex))
	{
		FDlgLogger::Get().Errorf(TEXT("GetNodeChildAt - INVALID EdgeIndex = %d. Node = `%s`"), EdgeIndex, *GetPathName());
		return FDlgEdge::GetInvalidEdge();
	}
	return Children[EdgeIndex];
}

void UDlgNode::RemoveChildAt(int32 ChildIndex)
{
	if (!Children.IsValidIndex(ChildIndex))
	{
		FDlgLogger::Get().Errorf(TEXT("RemoveChildAt - INVALID ChildIndex = %d. Node = `%s`"), ChildIndex, *GetPathName());
		return;
	}
	// Later children move down by one: after removing child 1 of three, the former child 2 is
	// child 1. Indices and edge pointers held from before are stale.
	Children.RemoveAt(ChildIndex);
}

FDlgEdge* UDlgNode::GetSafeMutableNodeChildAt(int32 ChildIndex)
{
	if (!Children.IsValidIndex(ChildIndex))
	{
		FDlgLogger::Get().Errorf(TEXT("GetSafeMutableNodeChildAt - INVALID ChildIndex = %d. Node = `%s`"),
			ChildIndex, *GetPathName());
		return nullptr;
	}
	return &Children[ChildIndex];
}

// Unlike GetSafeMutableNodeChildAt, a bad index is not logged, which suits callers that merely
// probe.
FDlgEdge* UDlgNode::GetMutableNodeChildAt(int32 ChildIndex)
{
	return Children.IsValidIndex(ChildIndex) ? &Children[ChildIndex] : nullptr;
}

// When several edges lead to the same target, the first one in order is returned.
FDlgEdge* UDlgNode::GetMutableNodeChildForTargetIndex(int32 TargetIndex)
{
	for (FDlgEdge& Edge : Children)
	{
		if (Edge.TargetIndex == TargetIndex)
		{
			return &Edge;
		}
	}
	return nullptr;
}

void UDlgNode::GetAssociatedParticipants(TArray<FName>& OutArray) const
{
	if (OwnerName != NAME_None)
	{
		OutArray.AddUnique(OwnerName);
	}
}

void UDlgNode::UpdateTextsValuesFromDefaultsAndRemappings(const UZevAvorevSettings& Settings, bool bEdges, bool bUpdateGraphNode)
{
	if (!bEdges)
	{
		return;
	}

	if (Settings.bSetDefaultEdgeTexts && Children.Num() > 0)
	{
		// A node outside a dialogue (made in a test, or read into the transient package) gets the
		// default object's empty graph, so no target is taken for an end node.
		const UDlgDialogue* Dialogue = Cast<UDlgDialogue>(GetOuter());
		if (!Dialogue)
		{
			Dialogue = GetDefault<UDlgDialogue>();
		}

		// Children is known to be non-empty here, so a count of 1 is in range.
		const int32 NumEdges = Settings.bSetDefaultEdgeTextOnFirstChildOnly ? 1 : Children.Num();
		for (int32 EdgeIndex = 0; EdgeIndex < NumEdges; ++EdgeIndex)
		{
			Children[EdgeIndex].UpdateTextValueFromDefaultAndRemapping(*Dialogue, *this, Settings, false);
		}
	}

	// Runs after the defaults are applied, so a text just set above goes through the remapping as
	// well.
	for (FDlgEdge& Edge : Children)
	{
		FDlgLocalizationHelper::UpdateTextFromRemapping(Settings, Edge.Text);
	}
}

void UDlgNode::RebuildTextArguments(bool bEdges, bool bUpdateGraphNode)
{
	if (!bEdges)
	{
		return;
	}
	for (FDlgEdge& Edge : Children)
	{
		FDlgTextArgument::UpdateTextArgumentArray(Edge.Text, Edge.TextArguments);
	}
}

const TArray<FDlgTextArgument>& UDlgNode::GetTextArguments() const
{
	// Static because the caller gets a reference, which must outlive this call.
	static const TArray<FDlgTextArgument> NoTextArguments;
	return NoTextArguments;
}

USoundWave* UDlgNode::GetNodeVoiceSoundWave() const
{
	// Gives null when the node's voice is some other kind of sound.
	return Cast<USoundWave>(GetNodeVoiceSoundBase());
}
