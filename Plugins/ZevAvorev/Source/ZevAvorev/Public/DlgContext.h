#pragma once

// UDlgContext: one running dialogue, a dialogue asset walked for one set of participants. It knows the
// active node, the options that node offers, the visits of this run and whether the dialogue ended.

#include "Containers/Array.h"
#include "Containers/Map.h"
#include "Containers/Set.h"
#include "Containers/String.h"
#include "CoreTypes.h"
#include "DlgEdge.h"
#include "DlgMemory.h"
#include "DlgObject.h"
#include "DlgParticipantData.h"
#include "Misc/Guid.h"
#include "UObject/Class.h"
#include "UObject/NameTypes.h"
#include "UObject/ObjectMacros.h"
#include "DlgContext.generated.h"

#ifndef ZEVAVOREV_API
#define ZEVAVOREV_API
#endif

class UDlgDialogue;
class UDlgNode;

// One entry of the all-options list: a copy of a child edge and whether it was satisfied.
USTRUCT(BlueprintType)
struct ZEVAVOREV_API FDlgEdgeData
{
	GENERATED_BODY()

public:
	FDlgEdgeData() = default;
	FDlgEdgeData(bool bInSatisfied, const FDlgEdge& InEdge) : bSatisfied(bInSatisfied), Edge(InEdge) {}

	bool IsSatisfied() const { return bSatisfied; }
	const FDlgEdge& GetEdge() const { return Edge; }

	// The entry answered for an index that does not exist.
	static const FDlgEdgeData& GetInvalidEdge();

protected:
	UPROPERTY(BlueprintReadOnly, Category = "Dialogue|EdgeData")
	bool bSatisfied = false;

	UPROPERTY(BlueprintReadOnly, Category = "Dialogue|EdgeData")
	FDlgEdge Edge{INDEX_NONE};
};

UCLASS(BlueprintType)
class ZEVAVOREV_API UDlgContext : public UDlgObject
{
	GENERATED_BODY()

public:
	void PostInitProperties() override;

	// Node entry and visits. The node set is the nodes already on this step or evaluation path; it is
	// passed by value so that every branch works on its own copy.

	// Makes the node active, records the visit and lets the node handle its entry. False (and nothing
	// changed) for an index that is not a valid node.
	bool EnterNode(int32 NodeIndex, TSet<const UDlgNode*> NodesEnteredWithThisStep);

	// False, silently, for a bad index or a null node slot; otherwise the node's enter check.
	bool IsNodeEnterable(int32 NodeIndex, TSet<const UDlgNode*> AlreadyVisitedNodes) const;

	// Records the visit in the process-wide memory, then in this context's history.
	virtual void SetNodeVisited(int32 NodeIndex, const FGuid& NodeGUID);

	// This context's own history, or the process-wide memory; asking never adds a memory entry.
	UFUNCTION(BlueprintPure, Category = "Dialogue|Context|History")
	virtual bool IsNodeVisited(int32 NodeIndex, const FGuid& NodeGUID, bool bLocalHistory) const;

	// The node's saved data in the process-wide memory, created when missing. Valid until the memory
	// changes next.
	virtual FDlgNodeSavedData& GetNodeSavedData(const FGuid& NodeGUID);

	// Node look-ups on the dialogue.

	UFUNCTION(BlueprintPure, Category = "Dialogue|Context")
	UDlgNode* GetMutableNodeFromIndex(int32 NodeIndex) const;

	const UDlgNode* GetNodeFromIndex(int32 NodeIndex) const { return GetMutableNodeFromIndex(NodeIndex); }

	// Null unless the GUID is mapped to an index inside the node list.
	const UDlgNode* GetNodeFromGUID(const FGuid& NodeGUID) const { return GetMutableNodeFromGUID(NodeGUID); }
	UFUNCTION(BlueprintPure, Category = "Dialogue|Context")
	UDlgNode* GetMutableNodeFromGUID(const FGuid& NodeGUID) const;

	UFUNCTION(BlueprintPure, Category = "Dialogue|Context")
	bool IsValidNodeIndex(int32 NodeIndex) const;

	UFUNCTION(BlueprintPure, Category = "Dialogue|Context")
	bool IsValidNodeGUID(const FGuid& NodeGUID) const;

	// The mapped index as stored, not compared with the node list; -1 without a dialogue or mapping.
	UFUNCTION(BlueprintPure, Category = "Dialogue|Context")
	int32 GetNodeIndexForGUID(const FGuid& NodeGUID) const;

	// Zero without a dialogue or for an index outside the node list.
	UFUNCTION(BlueprintPure, Category = "Dialogue|Context")
	FGuid GetNodeGUIDForIndex(int32 NodeIndex) const;

	// Participants.

	// The participant of that name when it is present and valid (not pending kill), else null.
	UFUNCTION(BlueprintPure, Category = "Dialogue|Context")
	UObject* GetMutableParticipant(FName ParticipantName) const;

	// The stored participant without any validity test; null when the name is absent.
	UFUNCTION(BlueprintPure, Category = "Dialogue|Context")
	UObject* GetParticipantFromName(const FDlgParticipantName& Participant);

	void SetParticipants(const TMap<FName, UObject*>& InParticipants);

	// Rebuilds SerializedParticipants from the map's values in map order, nulls included.
	void SerializeParticipants();

	const TMap<FName, UObject*>& GetParticipantsMap() const { return Participants; }
	const TMap<FName, UObject*>& GetParticipants() const { return Participants; }

	UFUNCTION(BlueprintPure, Category = "Dialogue|Context")
	UDlgDialogue* GetDialogue() const { return Dialogue; }

	// State.

	UFUNCTION(BlueprintPure, Category = "Dialogue|Context")
	int32 GetActiveNodeIndex() const { return ActiveNodeIndex; }

	UFUNCTION(BlueprintPure, Category = "Dialogue|Context")
	bool HasDialogueEnded() const { return bDialogueEnded; }

	const FDlgHistory& GetHistoryOfThisContext() const { return History; }
	const TSet<int32>& GetVisitedNodeIndices() const { return History.VisitedNodeIndices; }
	const TSet<FGuid>& GetVisitedNodeGUIDs() const { return History.VisitedNodeGUIDs; }

	// Option lists. Only the active node's option gathering writes them.
	TArray<FDlgEdge>& GetMutableOptionsArray() { return AvailableChildren; }
	TArray<FDlgEdgeData>& GetMutableAllOptionsArray() { return AllChildren; }

	const TArray<FDlgEdge>& GetOptionsArray() const { return AvailableChildren; }
	const TArray<FDlgEdgeData>& GetAllOptionsArray() const { return AllChildren; }

	UFUNCTION(BlueprintPure, Category = "Dialogue|Context")
	int32 GetOptionsNum() const { return AvailableChildren.Num(); }

	UFUNCTION(BlueprintPure, Category = "Dialogue|Context")
	int32 GetAllOptionsNum() const { return AllChildren.Num(); }

	UFUNCTION(BlueprintPure, Category = "Dialogue|Context")
	bool IsValidOptionIndex(int32 OptionIndex) const { return AvailableChildren.IsValidIndex(OptionIndex); }

	UFUNCTION(BlueprintPure, Category = "Dialogue|Context")
	bool IsValidAllOptionIndex(int32 Index) const { return AllChildren.IsValidIndex(Index); }

	// Descriptions for reports.

	// "Dialogue = `...`, ActiveNodeIndex = N, Participants Names = `...`".
	UFUNCTION(BlueprintPure, Category = "Dialogue|Context")
	FString GetContextString() const;

	// The message, a full stop, then the context string on its own indented line.
	FString GetErrorMessageWithContext(const FString& ErrorMessage) const;

protected:
	UPROPERTY(Replicated)
	UDlgDialogue* Dialogue = nullptr;

	// The values of Participants in map order: the form in which participants travel to clients.
	UPROPERTY(Replicated)
	TArray<UObject*> SerializedParticipants;

	UPROPERTY()
	TMap<FName, UObject*> Participants;

	// Index into the dialogue's Nodes of the node entered last; -1 before the first.
	int32 ActiveNodeIndex = INDEX_NONE;

	// The satisfied child edges of the active node, in child order.
	TArray<FDlgEdge> AvailableChildren;

	// The child edges of the active node that are satisfied or listed when unsatisfied, in child order.
	TArray<FDlgEdgeData> AllChildren;

	// The visits of this context.
	FDlgHistory History;

	// Set once a choice failed; never cleared.
	bool bDialogueEnded = false;
};
