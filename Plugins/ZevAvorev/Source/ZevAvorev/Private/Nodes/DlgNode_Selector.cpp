#include "Nodes/DlgNode_Selector.h"

#include "DlgContext.h"
#include "DlgMemory.h"
#include "Logging/DlgLogger.h"
#include "Math/MathUtility.h"

namespace
{
	// One satisfied child of a random pick: its position in Children and the GUID of its target.
	struct FSatisfiedChild
	{
		int32 EdgeIndex = INDEX_NONE;
		FGuid TargetGUID;
	};

	// A uniform draw in [0, Num - 1] from the platform's random source, in single precision as the
	// dialogue data expects: the 24 low bits scaled to [0, 1], then clamped below Num.
	int32 DrawIndex(int32 Num)
	{
		const float Unit = static_cast<float>(FMath::Rand() & 0xFFFFFF) / 16777215.0f;
		return FMath::Min(static_cast<int32>(static_cast<float>(Num) * Unit), Num - 1);
	}
}

bool UDlgNode_Selector::HandleNodeEnter(UDlgContext& Context, TSet<const UDlgNode*> NodesEnteredWithThisStep)
{
	FireNodeEnterEvents(Context);

	if (NodesEnteredWithThisStep.Contains(this))
	{
		FDlgLogger::Get().Error(Context.GetErrorMessageWithContext(
			TEXT("Selector::HandleNodeEnter - the selector node is already on this entry path (a loop of proxies and selectors)")));
		return false;
	}
	NodesEnteredWithThisStep.Add(this);

	switch (SelectorType)
	{
	case EDlgNodeSelectorType::First:
	{
		const TSet<const UDlgNode*> OnlyThis{this};
		for (const FDlgEdge& Edge : Children)
		{
			if (Edge.Evaluate(Context, OnlyThis))
			{
				return Context.EnterNode(Edge.TargetIndex, NodesEnteredWithThisStep);
			}
		}
		FDlgLogger::Get().Error(Context.GetErrorMessageWithContext(
			TEXT("Selector::HandleNodeEnter - no child of the First selector is satisfied")));
		return false;
	}

	case EDlgNodeSelectorType::Random:
	{
		const int32 TargetIndex = GetRandomChildNodeIndex(Context);
		if (TargetIndex == INDEX_NONE)
		{
			FDlgLogger::Get().Error(Context.GetErrorMessageWithContext(
				TEXT("Selector::HandleNodeEnter - no child of the Random selector is satisfied")));
			return false;
		}
		return Context.EnterNode(TargetIndex, NodesEnteredWithThisStep);
	}

	default:
		FDlgLogger::Get().Error(Context.GetErrorMessageWithContext(FString::Printf(
			TEXT("Selector::HandleNodeEnter - INVALID SelectorType = %d"), static_cast<int32>(SelectorType))));
		return false;
	}
}

namespace
{
	// Picks among the satisfied children and updates Picked (the GUIDs of the nodes picked before)
	// as the repetition options ask. Returns the position, in Satisfied, of the child picked.
	// bReducedToLast: Picked was cut down to the last pick and still rules out every child.
	int32 PickSatisfiedChild(const TArray<FSatisfiedChild>& Satisfied, TArray<FGuid>& Picked, bool bCycle, bool bAvoid,
		bool bReducedToLast = false)
	{
		TArray<int32> Candidates;
		Candidates.Reserve(Satisfied.Num());
		for (int32 Index = 0; Index < Satisfied.Num(); Index++)
		{
			if (!Picked.Contains(Satisfied[Index].TargetGUID))
			{
				Candidates.Add(Index);
			}
		}

		if (Candidates.Num() > 0)
		{
			const int32 Chosen = Candidates[DrawIndex(Candidates.Num())];
			const FGuid& ChosenGUID = Satisfied[Chosen].TargetGUID;
			if (bCycle)
			{
				Picked.Add(ChosenGUID);
			}
			else if (bAvoid)
			{
				Picked.Reset();
				Picked.Add(ChosenGUID);
			}
			return Chosen;
		}

		// Every satisfied child leads to a node picked before.
		if (bAvoid && Satisfied.Num() >= 2 && !bReducedToLast)
		{
			// Rule out only the node picked last. When every child leads there (several edges to one
			// node, or targets sharing a GUID) the nested pick falls back to the uniform pick below.
			const FGuid LastGUID = Picked.Last();
			Picked.Reset();
			Picked.Add(LastGUID);
			const int32 Chosen = PickSatisfiedChild(Satisfied, Picked, bCycle, bAvoid, true);
			Picked.Remove(LastGUID);
			return Chosen;
		}

		// Start afresh: every satisfied child is a candidate again.
		Picked.Reset();
		return PickSatisfiedChild(Satisfied, Picked, bCycle, bAvoid, bReducedToLast);
	}
}

int32 UDlgNode_Selector::GetRandomChildNodeIndex(UDlgContext& Context)
{
	// The saved data is created here whatever the options say. Edge conditions run content that may
	// change the memory, so the picks are worked on as a copy and written back by a fresh look-up.
	TArray<FGuid> Picked = Context.GetNodeSavedData(NodeGUID).GUIDList;
	if (Children.Num() == 0)
	{
		return INDEX_NONE;
	}

	TArray<FSatisfiedChild> Satisfied;
	Satisfied.Reserve(Children.Num());
	const TSet<const UDlgNode*> OnlyThis{this};
	for (int32 EdgeIndex = 0; EdgeIndex < Children.Num(); EdgeIndex++)
	{
		const FDlgEdge& Edge = Children[EdgeIndex];
		if (Edge.Evaluate(Context, OnlyThis))
		{
			Satisfied.Add({EdgeIndex, Context.GetNodeGUIDForIndex(Edge.TargetIndex)});
		}
	}
	if (Satisfied.Num() == 0)
	{
		return INDEX_NONE;
	}

	const int32 Chosen = PickSatisfiedChild(Satisfied, Picked, bCycleThroughSatisfiedOptionsWithoutRepetition,
		bAvoidPickingSameOptionTwiceInARow);
	const int32 TargetIndex = Children[Satisfied[Chosen].EdgeIndex].TargetIndex;
	Context.GetNodeSavedData(NodeGUID).GUIDList = MoveTemp(Picked);
	return TargetIndex;
}

const FText& UDlgNode_Selector::GetNodeText() const
{
	switch (SelectorType)
	{
	case EDlgNodeSelectorType::First:
	{
		static const FText FirstSatisfied = FText::FromString(TEXT("First Satisfied"));
		return FirstSatisfied;
	}

	case EDlgNodeSelectorType::Random:
	{
		FString Display = TEXT("Random Satisfied");
		if (bCycleThroughSatisfiedOptionsWithoutRepetition)
		{
			Display += TEXT("\nCycle options");
		}
		if (bAvoidPickingSameOptionTwiceInARow)
		{
			Display += TEXT("\nAvoid repetition");
		}
		// The display text is a view of the options, kept on the node so that a reference can be handed out.
		UDlgNode_Selector* MutableThis = const_cast<UDlgNode_Selector*>(this);
		MutableThis->DynamicDisplayText = FText::FromString(MoveTemp(Display));
		return DynamicDisplayText;
	}

	default:
		return FText::GetEmpty();
	}
}
