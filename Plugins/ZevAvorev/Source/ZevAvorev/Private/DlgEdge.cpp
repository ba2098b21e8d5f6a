/*
 * Compares edges field by field and tells whether an edge can be taken: its target must be
 * enterable before its own conditions are evaluated.
 */
#include "DlgEdge.h"

#include "DlgContext.h"

bool FDlgEdge::operator==(const FDlgEdge& Other) const
{
	return TargetIndex == Other.TargetIndex
		&& SpeakerState == Other.SpeakerState
		&& Text.EqualTo(Other.Text)
		&& bIncludeInAllOptionListIfUnsatisfied == Other.bIncludeInAllOptionListIfUnsatisfied
		&& TextArguments == Other.TextArguments
		&& Conditions == Other.Conditions;
}

bool FDlgEdge::Evaluate(const UDlgContext& Context, TSet<const UDlgNode*> AlreadyVisitedNodes) const
{
	// The shared invalid edge below has INDEX_NONE (-1) as its target, so it is refused before the
	// context is asked.
	if (TargetIndex < 0)
	{
		return false;
	}
	// An unenterable target keeps the edge's own conditions from being asked at all.
	if (!Context.IsNodeEnterable(TargetIndex, MoveTemp(AlreadyVisitedNodes)))
	{
		return false;
	}
	return FDlgCondition::EvaluateArray(Context, Conditions, NAME_None);
}

const FDlgEdge& FDlgEdge::GetInvalidEdge()
{
	static const FDlgEdge InvalidEdge(INDEX_NONE);
	return InvalidEdge;
}
