/*
 * Handles nodes that speak a line, and their virtual parent mode, in which a node offers the
 * options of its first satisfied child as its own. ReevaluateChildren finds that child and records
 * its index, which HandleNodeEnter then reads to mark the child visited. The line is kept raw in
 * Text and, when it has arguments, also with their values filled in; GetNodeText chooses between
 * the two.
 */
#include "Nodes/DlgNode_Speech.h"

#include "DlgContext.h"
#include "DlgLocalizationHelper.h"
#include "DlgNodeData.h"
#include "Logging/DlgLogger.h"
#include "UObject/UObjectGlobals.h"
#include "ZevAvorevSettings.h"

void UDlgNode_Speech::OnCreatedInEditor()
{
	Super::OnCreatedInEditor();
	// Existing data is kept, so a node that already carries some does not lose it.
	if (NodeData)
	{
		return;
	}

	const UZevAvorevSettings* Settings = GetDefault<UZevAvorevSettings>();
	UClass* DataClass = Settings ? Settings->DefaultCustomNodeDataClass.Get() : nullptr;
	if (DataClass && DataClass->IsChildOf(UDlgNodeData::StaticClass()))
	{
		NodeData = NewObject<UDlgNodeData>(this, DataClass, NAME_None, GetMaskedFlags(RF_PropagateToSubObjects));
	}
}

bool UDlgNode_Speech::HandleNodeEnter(UDlgContext& Context, TSet<const UDlgNode*> NodesEnteredWithThisStep)
{
	// The line shows the values from before this node's own events.
	RebuildConstructedText(Context);

	// The base version calls the virtual ReevaluateChildren, which sets ShownChildNodeIndex for a
	// virtual parent; the checks below depend on that having happened.
	const bool bResult = Super::HandleNodeEnter(Context, NodesEnteredWithThisStep);
	if (!bResult || !bIsVirtualParent || !Context.GetDialogue() || !Context.IsValidNodeIndex(ShownChildNodeIndex))
	{
		return bResult;
	}

	// The child whose options are offered counts as visited, though it never becomes the active node.
	UDlgNode* ShownChild = Context.GetMutableNodeFromIndex(ShownChildNodeIndex);
	if (!ShownChild)
	{
		return bResult;
	}
	Context.SetNodeVisited(ShownChildNodeIndex, ShownChild->GetGUID());
	if (bVirtualParentFireDirectChildEnterEvents)
	{
		// Only the events are fired. A full HandleNodeEnter on the child would gather the options
		// a second time.
		ShownChild->FireNodeEnterEvents(Context);
	}
	return bResult;
}

bool UDlgNode_Speech::ReevaluateChildren(UDlgContext& Context, TSet<const UDlgNode*> AlreadyEvaluated)
{
	if (!bIsVirtualParent)
	{
		return Super::ReevaluateChildren(Context, AlreadyEvaluated);
	}

	// Cleared first, so that a failed evaluation leaves no child from an earlier one.
	ShownChildNodeIndex = INDEX_NONE;
	Context.GetMutableOptionsArray().Empty();
	Context.GetMutableAllOptionsArray().Empty();

	// Two virtual parents A and B, each the other's first satisfied child, would recurse forever.
	// A passes {A} to B, B passes {A, B} back to A, and A finds itself here.
	if (AlreadyEvaluated.Contains(this))
	{
		FDlgLogger::Get().Error(Context.GetErrorMessageWithContext(
			TEXT("UDlgNode_Speech::ReevaluateChildren - The virtual parent is already on the evaluation path (its first satisfied child leads back to it)")));
		return false;
	}
	AlreadyEvaluated.Add(this);

	// By index: conditions run content that may touch this node.
	const TSet<const UDlgNode*> OnlyThisNode{this};
	for (int32 EdgeIndex = 0; EdgeIndex < Children.Num(); ++EdgeIndex)
	{
		if (!Children[EdgeIndex].Evaluate(Context, OnlyThisNode))
		{
			continue;
		}
		const int32 TargetIndex = Children[EdgeIndex].TargetIndex;
		UDlgNode* Child = Context.GetMutableNodeFromIndex(TargetIndex);
		if (!Child)
		{
			continue;
		}

		// The first satisfied child decides: its own gathering fills the context's lists.
		if (Child->ReevaluateChildren(Context, AlreadyEvaluated))
		{
			ShownChildNodeIndex = TargetIndex;
			return true;
		}
		// Later satisfied children are not tried: the failure of the first one is the result.
		return false;
	}
	return false;
}

void UDlgNode_Speech::GetAssociatedParticipants(TArray<FName>& OutArray) const
{
	Super::GetAssociatedParticipants(OutArray);
	for (const FDlgTextArgument& Argument : TextArguments)
	{
		if (!Argument.ParticipantName.IsNone())
		{
			OutArray.AddUnique(Argument.ParticipantName);
		}
	}
}

void UDlgNode_Speech::UpdateTextsValuesFromDefaultsAndRemappings(const UZevAvorevSettings& Settings, bool bEdges, bool bUpdateGraphNode)
{
	// The node's own text is remapped even when bEdges is false, which limits only the base
	// version.
	FDlgLocalizationHelper::UpdateTextFromRemapping(Settings, Text);
	Super::UpdateTextsValuesFromDefaultsAndRemappings(Settings, bEdges, bUpdateGraphNode);
}

void UDlgNode_Speech::RebuildTextArguments(bool bEdges, bool bUpdateGraphNode)
{
	Super::RebuildTextArguments(bEdges, bUpdateGraphNode);
	FDlgTextArgument::UpdateTextArgumentArray(Text, TextArguments);
}

void UDlgNode_Speech::RebuildTextArgumentsFromPreview(const FText& Preview)
{
	FDlgTextArgument::UpdateTextArgumentArray(Preview, TextArguments);
}

void UDlgNode_Speech::RebuildConstructedText(const UDlgContext& Context)
{
	// A ConstructedText left from earlier does no harm here, because GetNodeText ignores it while
	// there are no arguments.
	if (TextArguments.Num() == 0)
	{
		return;
	}

	ConstructedText = FDlgTextArgument::ConstructText(Text, TextArguments, Context, OwnerName);
}

const FText& UDlgNode_Speech::GetNodeText() const
{
	// Until the text has been constructed, the raw Text is returned.
	if (TextArguments.Num() > 0 && !ConstructedText.IsEmpty())
	{
		return ConstructedText;
	}
	return Text;
}

void UDlgNode_Speech::SetNodeText(const FText& InText)
{
	Text = InText;
	RebuildTextArguments(false, true);
}
