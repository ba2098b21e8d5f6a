#include "Nodes/DlgNode.h"

#include "Serialization/Archive.h"
#include "Serialization/StripDataFlags.h"
#include "Sound/SoundWave.h"
#include "Templates/Casts.h"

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
		FStripDataFlags StripFlags(Ar, 0, VER_UE4_OLDEST_LOADABLE_PACKAGE);
	}
}

void UDlgNode::PostDuplicate(bool bDuplicateForPIE)
{
	Super::PostDuplicate(bDuplicateForPIE);
	// A zero GUID stays zero: only a node that has an identity gets a fresh one.
	if (NodeGUID.IsValid())
	{
		NodeGUID = FGuid::NewGuid();
	}
}

void UDlgNode::PostEditImport()
{
	Super::PostEditImport();
	if (NodeGUID.IsValid())
	{
		NodeGUID = FGuid::NewGuid();
	}
}

void UDlgNode::RemoveChildAt(int32 ChildIndex)
{
	if (Children.IsValidIndex(ChildIndex))
	{
		Children.RemoveAt(ChildIndex);
	}
}

FDlgEdge* UDlgNode::GetSafeMutableNodeChildAt(int32 ChildIndex)
{
	return GetMutableNodeChildAt(ChildIndex);
}

FDlgEdge* UDlgNode::GetMutableNodeChildAt(int32 ChildIndex)
{
	return Children.IsValidIndex(ChildIndex) ? &Children[ChildIndex] : nullptr;
}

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

const TArray<FDlgTextArgument>& UDlgNode::GetTextArguments() const
{
	static const TArray<FDlgTextArgument> NoTextArguments;
	return NoTextArguments;
}

USoundWave* UDlgNode::GetNodeVoiceSoundWave() const
{
	return Cast<USoundWave>(GetNodeVoiceSoundBase());
}
