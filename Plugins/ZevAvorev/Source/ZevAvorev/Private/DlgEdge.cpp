#include "DlgEdge.h"

bool FDlgEdge::operator==(const FDlgEdge& Other) const
{
	return TargetIndex == Other.TargetIndex
		&& SpeakerState == Other.SpeakerState
		&& bIncludeInAllOptionListIfUnsatisfied == Other.bIncludeInAllOptionListIfUnsatisfied
		&& Text.EqualTo(Other.Text)
		&& TextArguments == Other.TextArguments
		&& Conditions == Other.Conditions;
}

const FDlgEdge& FDlgEdge::GetInvalidEdge()
{
	static const FDlgEdge InvalidEdge(INDEX_NONE);
	return InvalidEdge;
}
