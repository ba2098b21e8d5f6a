#pragma once

// Which dialogue nodes were visited, per running dialogue (FDlgHistory) and for the whole process per
// dialogue asset (FDlgMemory), plus the per-node saved data the selector node keeps.
//
// References handed out (FindOrAddEntry, GetNodeData, GetHistoryMap) point into TMap storage, which
// moves on every insertion and is freed by Empty/SetHistoryMap. They are valid only until the memory
// or the history changes next. Code that runs script in between (conditions, events) must work on a
// copy and write it back through a fresh lookup.

#include "Containers/Array.h"
#include "Containers/Map.h"
#include "Containers/Set.h"
#include "CoreTypes.h"
#include "Misc/Guid.h"
#include "UObject/Class.h"
#include "UObject/ObjectMacros.h"
#include "DlgMemory.generated.h"

#ifndef ZEVAVOREV_API
#define ZEVAVOREV_API
#endif

// Saved data of one node: the selector node's already-picked children.
USTRUCT(BlueprintType)
struct ZEVAVOREV_API FDlgNodeSavedData
{
	GENERATED_BODY()

	UPROPERTY()
	TArray<FGuid> GUIDList;
};

// The visits of one dialogue.
USTRUCT(BlueprintType)
struct ZEVAVOREV_API FDlgHistory
{
	GENERATED_BODY()

	// Records the index when it is 0 or more and the GUID when it is valid; either part alone is fine.
	void Add(int32 NodeIndex, const FGuid& NodeGUID);

	// Answered by GUID when the GUID is valid and the history holds at least as many GUIDs as indices
	// (the index set is then not consulted), otherwise by index.
	bool Contains(int32 NodeIndex, const FGuid& NodeGUID) const;

	// Added empty when missing.
	FDlgNodeSavedData& GetNodeData(const FGuid& NodeGUID) { return NodeData.FindOrAdd(NodeGUID); }

	// Compares the visit sets only; node data is not part of the identity.
	bool operator==(const FDlgHistory& Other) const;
	bool operator!=(const FDlgHistory& Other) const { return !(*this == Other); }

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Dialogue|History")
	TSet<int32> VisitedNodeIndices;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Dialogue|History")
	TSet<FGuid> VisitedNodeGUIDs;

	UPROPERTY()
	TMap<FGuid, FDlgNodeSavedData> NodeData;
};

template <>
struct TStructOpsTypeTraits<FDlgHistory> : public TStructOpsTypeTraitsBase2<FDlgHistory>
{
	enum { WithIdenticalViaEquality = true };
};

// The process-wide memory: one history per dialogue asset, keyed by the dialogue's GUID.
USTRUCT()
struct ZEVAVOREV_API FDlgMemory
{
	GENERATED_BODY()

public:
	static FDlgMemory& GetInstance();

	void SetNodeVisited(const FGuid& DialogueGUID, int32 NodeIndex, const FGuid& NodeGUID)
	{
		FindOrAddEntry(DialogueGUID).Add(NodeIndex, NodeGUID);
	}

	// Added empty when missing.
	FDlgHistory& FindOrAddEntry(const FGuid& DialogueGUID) { return HistoryMap.FindOrAdd(DialogueGUID); }

	// Never adds an entry.
	bool IsNodeVisited(const FGuid& DialogueGUID, int32 NodeIndex, const FGuid& NodeGUID) const
	{
		const FDlgHistory* History = HistoryMap.Find(DialogueGUID);
		return History != nullptr && History->Contains(NodeIndex, NodeGUID);
	}

	// Removes every history and releases the storage.
	void Empty() { HistoryMap.Empty(); }

	const TMap<FGuid, FDlgHistory>& GetHistoryMap() const { return HistoryMap; }
	void SetHistoryMap(const TMap<FGuid, FDlgHistory>& Map) { HistoryMap = Map; }

private:
	UPROPERTY()
	TMap<FGuid, FDlgHistory> HistoryMap;
};
