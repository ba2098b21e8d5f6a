#pragma once

// UDlgContext: one running dialogue, a dialogue asset walked for one set of participants. It knows the
// active node, the options that node offers, the visits of this run and whether the dialogue ended.

#include "Containers/Array.h"
#include "Containers/Map.h"
#include "Containers/Set.h"
#include "Containers/String.h"
#include "CoreTypes.h"
#include "DlgCondition.h"
#include "DlgEdge.h"
#include "DlgMemory.h"
#include "DlgObject.h"
#include "DlgParticipantData.h"
#include "Internationalization/Text.h"
#include "Misc/Guid.h"
#include "UObject/Class.h"
#include "UObject/CoreNet.h"
#include "UObject/NameTypes.h"
#include "UObject/ObjectMacros.h"
#include "DlgContext.generated.h"

#ifndef ZEVAVOREV_API
#define ZEVAVOREV_API
#endif

class UDialogueWave;
class UDlgDialogue;
class UDlgNode;
class UDlgNodeData;
class UDlgNode_SpeechSequence;
class USoundBase;
class USoundWave;
class UTexture2D;

// The outcome of checking one participant for one dialogue.
UENUM(BlueprintType)
enum class EDlgValidateStatus : uint8
{
	Valid = 0,
	// Null or marked for destruction.
	ParticipantIsNull = 1,
	DialogueIsNull = 2,
	ParticipantDoesNotImplementInterface = 3,
	// As above, and the participant is a script class asset itself rather than an object made from one.
	ParticipantIsABlueprintClassAndDoesNotImplementInterface = 4
};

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
	~UDlgContext() override;
	void PostInitProperties() override;

	// Starting and resuming. ContextString names the caller; the reports of these operations carry it
	// with their own names appended.

	// Checks the participants, then enters the target of the first start edge that holds and whose
	// entry succeeds. False when the check fails or no start edge leads to a successful entry.
	bool StartWithContext(const FString& ContextString, UDlgDialogue* InDialogue, const TMap<FName, UObject*>& InParticipants);

	// Resumes at a node: by StartNodeGUID when it is valid (StartNodeIndex is then ignored), else by
	// StartNodeIndex. This context's history becomes a copy of StartHistory. Without enter events the
	// node is only made active, recorded as visited and asked for its options.
	bool StartWithContextFromNode(const FString& ContextString, UDlgDialogue* InDialogue, const TMap<FName, UObject*>& InParticipants,
		int32 StartNodeIndex, FGuid StartNodeGUID, const FDlgHistory& StartHistory, bool bFireEnterEvents);
	bool StartWithContextFromNodeIndex(const FString& ContextString, UDlgDialogue* InDialogue, const TMap<FName, UObject*>& InParticipants,
		int32 StartNodeIndex, const FDlgHistory& StartHistory, bool bFireEnterEvents);
	bool StartWithContextFromNodeGUID(const FString& ContextString, UDlgDialogue* InDialogue, const TMap<FName, UObject*>& InParticipants,
		FGuid StartNodeGUID, const FDlgHistory& StartHistory, bool bFireEnterEvents);

	// Participant checks, also used by the dialogue manager.

	static EDlgValidateStatus IsValidParticipantForDialogue(const UDlgDialogue* Dialogue, const UObject* Participant);
	static bool ValidateParticipantForDialogue(const FString& ContextString, const UDlgDialogue* Dialogue, const UObject* Participant, bool bLog);

	// Every participant valid and answering to its key, every participant the dialogue names present;
	// participants the dialogue does not use are reported and accepted.
	static bool ValidateParticipantsMapForDialogue(const FString& ContextString, const UDlgDialogue* Dialogue,
		const TMap<FName, UObject*>& ParticipantsMap, bool bLog);

	// Keys the participants by the names they give. A name given twice is reported and the later object
	// left out; false when the array is empty or a participant fails its check.
	static bool ConvertArrayOfParticipantsToMap(const FString& ContextString, const UDlgDialogue* Dialogue,
		const TArray<UObject*>& ParticipantsArray, TMap<FName, UObject*>& OutParticipantsMap, bool bLog);

	// Whether a start edge holds whose target has a satisfied child; enters nothing, records nothing.
	static bool CanBeStarted(UDlgDialogue* InDialogue, const TMap<FName, UObject*>& InParticipants);

	// Choosing. A failed choice marks the dialogue ended; a later choice is still tried.

	// Enters the target of the option at OptionIndex of the offered options.
	UFUNCTION(BlueprintCallable, Category = "Dialogue|Control")
	bool ChooseOption(int32 OptionIndex);

	UFUNCTION(BlueprintCallable, Category = "Dialogue|Control")
	bool ChooseChild(int32 OptionIndex) { return ChooseOption(OptionIndex); }

	// Enters the target of the entry at Index of all listed options, satisfied or not.
	UFUNCTION(BlueprintCallable, Category = "Dialogue|Control")
	bool ChooseOptionFromAll(int32 Index);

	UFUNCTION(BlueprintCallable, Category = "Dialogue|Control")
	bool ChooseSpeechSequenceOptionFromReplicated(int32 OptionIndex);

	// Rebuilds the active node's options; false (and a report) without an active node.
	UFUNCTION(BlueprintCallable, Category = "Dialogue|Control")
	bool ReevaluateOptions();

	UFUNCTION(BlueprintCallable, Category = "Dialogue|Control")
	bool ReevaluateChildren() { return ReevaluateOptions(); }

	// Node entry and visits. The node set is the nodes already on this step or evaluation path; it is
	// passed by value so that every branch works on its own copy.

	// Makes the node active, records the visit and lets the node handle its entry. False (and nothing
	// changed) for an index that is not a valid node.
	bool EnterNode(int32 NodeIndex, TSet<const UDlgNode*> NodesEnteredWithThisStep);

	// False, silently, for a bad index or a null node slot; otherwise the node's enter check.
	bool IsNodeEnterable(int32 NodeIndex, TSet<const UDlgNode*> AlreadyVisitedNodes) const;

	// Records the visit in the process-wide memory (when there is a dialogue), then in this context's history.
	virtual void SetNodeVisited(int32 NodeIndex, const FGuid& NodeGUID);

	// This context's own history, or the process-wide memory (false without a dialogue); asking never
	// adds a memory entry.
	UFUNCTION(BlueprintPure, Category = "Dialogue|Context|History")
	virtual bool IsNodeVisited(int32 NodeIndex, const FGuid& NodeGUID, bool bLocalHistory) const;

	// The node's saved data in the process-wide memory, created when missing; without a dialogue, an
	// empty scratch record of this context. Valid until the memory changes next.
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

	UFUNCTION(BlueprintPure, Category = "Dialogue|Context")
	const TMap<FName, UObject*>& GetParticipantsMap() const { return Participants; }

	UFUNCTION(BlueprintPure, Category = "Dialogue|Context")
	const TMap<FName, UObject*>& GetParticipants() const { return Participants; }

	// The dialogue. Without one the GUID is zero, the name None and the path name empty.

	UFUNCTION(BlueprintPure, Category = "Dialogue|Context")
	UDlgDialogue* GetDialogue() const { return Dialogue; }

	UFUNCTION(BlueprintPure, Category = "Dialogue|Context")
	FGuid GetDialogueGUID() const;

	UFUNCTION(BlueprintPure, Category = "Dialogue|Context")
	FName GetDialogueName() const;

	UFUNCTION(BlueprintPure, Category = "Dialogue|Context")
	FString GetDialoguePathName() const;

	// The active node. The queries below report and answer an empty value when it is not a valid node.

	UFUNCTION(BlueprintPure, Category = "Dialogue|Context|Active Node")
	int32 GetActiveNodeIndex() const { return ActiveNodeIndex; }

	UFUNCTION(BlueprintPure, Category = "Dialogue|Context|Active Node")
	FGuid GetActiveNodeGUID() const { return GetNodeGUIDForIndex(ActiveNodeIndex); }

	UFUNCTION(BlueprintPure, Category = "Dialogue|Context|Active Node")
	UDlgNode* GetMutableActiveNode() const { return GetMutableNodeFromIndex(ActiveNodeIndex); }
	const UDlgNode* GetActiveNode() const { return GetMutableActiveNode(); }

	UFUNCTION(BlueprintPure, Category = "Dialogue|Context|Active Node")
	UDlgNode_SpeechSequence* GetMutableActiveNodeAsSpeechSequence() const;

	UFUNCTION(BlueprintPure, Category = "Dialogue|Context|Active Node")
	const FText& GetActiveNodeText() const;

	UFUNCTION(BlueprintPure, Category = "Dialogue|Context|Active Node")
	FName GetActiveNodeSpeakerState() const;

	// Null, unreported, when the voice is a sound of another kind.
	UFUNCTION(BlueprintPure, Category = "Dialogue|Context|Active Node")
	USoundWave* GetActiveNodeVoiceSoundWave() const;

	UFUNCTION(BlueprintPure, Category = "Dialogue|Context|Active Node")
	USoundBase* GetActiveNodeVoiceSoundBase() const;

	UFUNCTION(BlueprintPure, Category = "Dialogue|Context|Active Node")
	UDialogueWave* GetActiveNodeVoiceDialogueWave() const;

	UFUNCTION(BlueprintPure, Category = "Dialogue|Context|Active Node")
	UObject* GetActiveNodeGenericData() const;

	UFUNCTION(BlueprintPure, Category = "Dialogue|Context|Active Node")
	UDlgNodeData* GetActiveNodeData() const;

	UFUNCTION(BlueprintPure, Category = "Dialogue|Context|Active Node")
	FName GetActiveNodeParticipantName() const;

	// The valid participant named by the active node; null and a report when there is none.
	UFUNCTION(BlueprintPure, Category = "Dialogue|Context|Active Node")
	UObject* GetActiveNodeParticipant() const;

	UFUNCTION(BlueprintPure, Category = "Dialogue|Context|Active Node")
	UTexture2D* GetActiveNodeParticipantIcon() const;

	UFUNCTION(BlueprintPure, Category = "Dialogue|Context|Active Node")
	FText GetActiveNodeParticipantDisplayName() const;

	// Offered options (the satisfied child edges). A bad index answers an empty value and a report.

	// Only the active node's option gathering writes the two lists.
	TArray<FDlgEdge>& GetMutableOptionsArray() { return AvailableChildren; }
	TArray<FDlgEdgeData>& GetMutableAllOptionsArray() { return AllChildren; }

	UFUNCTION(BlueprintPure, Category = "Dialogue|Context|Options")
	int32 GetOptionsNum() const { return AvailableChildren.Num(); }

	UFUNCTION(BlueprintPure, Category = "Dialogue|Context|Options")
	const TArray<FDlgEdge>& GetOptionsArray() const { return AvailableChildren; }

	UFUNCTION(BlueprintPure, Category = "Dialogue|Context|Options")
	bool IsValidOptionIndex(int32 OptionIndex) const { return AvailableChildren.IsValidIndex(OptionIndex); }

	UFUNCTION(BlueprintPure, Category = "Dialogue|Context|Options")
	const FDlgEdge& GetOption(int32 OptionIndex) const;

	// The constructed text when the edge has text arguments and it is not empty, else the edge's text.
	UFUNCTION(BlueprintPure, Category = "Dialogue|Context|Options")
	const FText& GetOptionText(int32 OptionIndex) const;

	UFUNCTION(BlueprintPure, Category = "Dialogue|Context|Options")
	FName GetOptionSpeakerState(int32 OptionIndex) const;

	// The option edge's own conditions, not its target's enter conditions.
	UFUNCTION(BlueprintPure, Category = "Dialogue|Context|Options")
	const TArray<FDlgCondition>& GetOptionEnterConditions(int32 OptionIndex) const;

	// All listed options (satisfied or listed when unsatisfied), each with its satisfied state.

	UFUNCTION(BlueprintPure, Category = "Dialogue|Context|Options|All")
	int32 GetAllOptionsNum() const { return AllChildren.Num(); }

	UFUNCTION(BlueprintPure, Category = "Dialogue|Context|Options|All")
	const TArray<FDlgEdgeData>& GetAllOptionsArray() const { return AllChildren; }

	UFUNCTION(BlueprintPure, Category = "Dialogue|Context|Options|All")
	bool IsValidAllOptionIndex(int32 Index) const { return AllChildren.IsValidIndex(Index); }

	UFUNCTION(BlueprintPure, Category = "Dialogue|Context|Options|All")
	const FDlgEdgeData& GetOptionFromAll(int32 Index) const;

	UFUNCTION(BlueprintPure, Category = "Dialogue|Context|Options|All")
	const FText& GetOptionTextFromAll(int32 Index) const;

	UFUNCTION(BlueprintPure, Category = "Dialogue|Context|Options|All")
	bool IsOptionSatisfied(int32 Index) const;

	UFUNCTION(BlueprintPure, Category = "Dialogue|Context|Options|All")
	FName GetOptionSpeakerStateFromAll(int32 Index) const;

	// Whether the option's target was visited; Index is into the offered options when
	// bIndexSkipsUnsatisfiedEdges, else into all listed options.
	UFUNCTION(BlueprintPure, Category = "Dialogue|Context|Options")
	bool IsOptionConnectedToVisitedNode(int32 Index, bool bLocalHistory, bool bIndexSkipsUnsatisfiedEdges) const;

	// Whether the option's target is an end node (or of a class derived from it).
	UFUNCTION(BlueprintPure, Category = "Dialogue|Context|Options")
	bool IsOptionConnectedToEndNode(int32 Index, bool bIndexSkipsUnsatisfiedEdges) const;

	// Visits of this context.

	UFUNCTION(BlueprintPure, Category = "Dialogue|Context|History")
	bool WasNodeIndexVisitedInThisContext(int32 NodeIndex) const { return History.VisitedNodeIndices.Contains(NodeIndex); }

	UFUNCTION(BlueprintPure, Category = "Dialogue|Context|History")
	bool WasNodeGUIDVisitedInThisContext(const FGuid& NodeGUID) const { return History.VisitedNodeGUIDs.Contains(NodeGUID); }

	UFUNCTION(BlueprintPure, Category = "Dialogue|Context|History")
	const TSet<int32>& GetVisitedNodeIndices() const { return History.VisitedNodeIndices; }

	UFUNCTION(BlueprintPure, Category = "Dialogue|Context|History")
	const TSet<FGuid>& GetVisitedNodeGUIDs() const { return History.VisitedNodeGUIDs; }

	const FDlgHistory& GetHistoryOfThisContext() const { return History; }

	// Set once a choice failed, and never cleared.
	UFUNCTION(BlueprintPure, Category = "Dialogue|Context")
	bool HasDialogueEnded() const { return bDialogueEnded; }

	// Descriptions for reports.

	// "Dialogue = `...`, ActiveNodeIndex = N, Participants Names = `...`".
	UFUNCTION(BlueprintPure, Category = "Dialogue|Context")
	FString GetContextString() const;

	// The message, a full stop, then the context string on its own indented line.
	FString GetErrorMessageWithContext(const FString& ErrorMessage) const;

	// Replication: the dialogue and SerializedParticipants travel; the walk state stays where it runs.
	bool IsSupportedForNetworking() const override { return true; }
	void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;

	// Rebuilds Participants from SerializedParticipants by the names the valid objects give; a later
	// object with a name already used replaces the earlier one.
	UFUNCTION()
	void OnRep_SerializedParticipants();

protected:
	// CanBeStarted's walk: a start edge that holds and leads to a node with a satisfied child.
	bool HasStartEdgeWithSatisfiedTarget() const;

	// Hands the message with this context appended to the logger.
	void ReportWithContext(const FString& Message) const;

	// The active node when it is valid; otherwise null and FunctionName's "INVALID Active Node" report.
	const UDlgNode* GetValidActiveNode(const TCHAR* FunctionName) const;

	// The valid participant the active node names (and that name); otherwise null and a report.
	UObject* GetActiveNodeParticipantFor(const TCHAR* FunctionName, FName* OutParticipantName) const;

	// The entry at the index, or null and FunctionName's bad-index report.
	const FDlgEdge* FindOption(int32 OptionIndex, const TCHAR* FunctionName) const;
	const FDlgEdgeData* FindOptionFromAll(int32 Index, const TCHAR* FunctionName) const;
	const FDlgEdge* FindOptionForConnectionQuery(int32 Index, bool bIndexSkipsUnsatisfiedEdges, const TCHAR* FunctionName) const;

	UPROPERTY(Replicated)
	UDlgDialogue* Dialogue = nullptr;

	// The values of Participants in map order: the form in which participants travel to clients.
	UPROPERTY(ReplicatedUsing = OnRep_SerializedParticipants)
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

	// What GetNodeSavedData hands out on a context without a dialogue, emptied on every call.
	FDlgNodeSavedData ScratchNodeSavedData;
};
