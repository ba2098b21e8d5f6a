// The text operations of FDlgEdge: the constructed text, the shown text and the default texts.

#include "DlgEdge.h"

#include "DlgContext.h"
#include "DlgDialogue.h"
#include "DlgLocalizationHelper.h"
#include "DlgTextArgument.h"
#include "Nodes/DlgNode.h"
#include "Nodes/DlgNode_End.h"
#include "Nodes/DlgNode_Selector.h"
#include "Nodes/DlgNode_Speech.h"
#include "Templates/Casts.h"
#include "ZevAvorevSettings.h"

void FDlgEdge::RebuildConstructedText(const UDlgContext& Context, FName NodeOwnerName)
{
	// Without arguments ConstructedText keeps its old value; GetText checks the argument count as
	// well, so that leftover is not shown.
	if (TextArguments.Num() <= 0)
	{
		return;
	}

	ConstructedText = FDlgTextArgument::ConstructText(Text, TextArguments, Context, NodeOwnerName);
}

const FText& FDlgEdge::GetText() const
{
	// While the constructed text is still empty, readers get the raw Text with its arguments not
	// filled in.
	if (TextArguments.Num() > 0 && !ConstructedText.IsEmpty())
	{
		return ConstructedText;
	}
	return Text;
}

void FDlgEdge::UpdateTextValueFromDefaultAndRemapping(const UDlgDialogue& Dialogue, const UDlgNode& ParentNode, const UZevAvorevSettings& Settings, bool bUpdateFromRemapping)
{
	if (TargetIndex < 0)
	{
		return;
	}

	// Nobody reads these edges' texts: the selector and the virtual parent pass straight through.
	const UDlgNode_Speech* Speech = Cast<UDlgNode_Speech>(&ParentNode);
	if (ParentNode.IsA<UDlgNode_Selector>() || (Speech && Speech->IsVirtualParent()))
	{
		Text = FText::GetEmpty();
		// Must follow the emptying of Text, because the argument array is updated against the new
		// text.
		FDlgTextArgument::UpdateTextArgumentArray(Text, TextArguments);
		return;
	}

	if (Settings.bSetDefaultEdgeTexts && Text.IsEmpty())
	{
		const TArray<UDlgNode*>& Nodes = Dialogue.GetNodes();
		// An index outside the node list, or a null node, counts as a normal target and gets that
		// default instead of being dereferenced.
		const bool bTargetIsEnd = Nodes.IsValidIndex(TargetIndex) && Nodes[TargetIndex] && Nodes[TargetIndex]->IsA<UDlgNode_End>();
		Text = bTargetIsEnd ? Settings.DefaultTextEdgeToEndNode : Settings.DefaultTextEdgeToNormalNode;
		FDlgTextArgument::UpdateTextArgumentArray(Text, TextArguments);
	}

	if (bUpdateFromRemapping)
	{
		// Runs after the default step, so a default that was just set can be remapped too.
		FDlgLocalizationHelper::UpdateTextFromRemapping(Settings, Text);
	}
}
