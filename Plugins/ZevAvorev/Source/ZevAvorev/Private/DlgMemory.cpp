/*
 * Records visited dialogue nodes by index and by GUID, and provides the one shared memory
 * instance.
 */
#include "DlgMemory.h"

#include "DlgHelper.h"

void FDlgHistory::Add(int32 NodeIndex, const FGuid& NodeGUID)
{
	if (NodeIndex >= 0)
	{
		VisitedNodeIndices.Add(NodeIndex);
	}
	if (NodeGUID.IsValid())
	{
		VisitedNodeGUIDs.Add(NodeGUID);
	}
}

bool FDlgHistory::Contains(int32 NodeIndex, const FGuid& NodeGUID) const
{
	// GUIDs decide only when at least as many are stored as indices: with 5 indices and 2 GUIDs
	// the index is used.
	if (VisitedNodeGUIDs.Num() >= VisitedNodeIndices.Num() && NodeGUID.IsValid())
	{
		return VisitedNodeGUIDs.Contains(NodeGUID);
	}
	return VisitedNodeIndices.Contains(NodeIndex);
}

bool FDlgHistory::operator==(const FDlgHistory& Other) const
{
	return FDlgHelper::IsSetEqual(VisitedNodeIndices, Other.VisitedNodeIndices)
		&& FDlgHelper::IsSetEqual(VisitedNodeGUIDs, Other.VisitedNodeGUIDs);
}

FDlgMemory& FDlgMemory::GetInstance()
{
	static FDlgMemory Instance;
	return Instance;
}
