#pragma once

// UDlgNode: the abstract node of a dialogue graph. It lives inside its dialogue asset and holds its
// outgoing edges; the node kinds derive from it and override parts of how it is entered, how it
// gathers its options and how a chosen option moves the dialogue on.

#include "Containers/Array.h"
#include "Containers/Set.h"
#include "CoreTypes.h"
#include "DlgCondition.h"
#include "DlgEdge.h"
#include "DlgEvent.h"
#include "DlgTextArgument.h"
#include "Internationalization/Text.h"
#include "Misc/Guid.h"
#include "UObject/NameTypes.h"
#include "UObject/Object.h"
#include "DlgNode.generated.h"

class UDialogueWave;
class UDlgContext;
class UDlgNodeData;
class USoundBase;
class USoundWave;
class UZevAvorevSettings;

// Entry limit of a node by visit history.
UENUM(BlueprintType)
enum class EDlgEntryRestriction : uint8
{
	None,
	// Not if this running dialogue has visited the node.
	OncePerContext,
	// Not if the node was ever visited (process-wide memory).
	Once
};

UCLASS(Abstract, EditInlineNew, BlueprintType)
class ZEVAVOREV_API UDlgNode : public UObject
{
	GENERATED_BODY()

public:
	void Serialize(FArchive& Ar) override;
	void PostDuplicate(bool bDuplicateForPIE) override;
	void PostEditImport() override;
	FString GetDesc() override { return TEXT("Base dialogue node."); }

	// The set passed to the walk operations holds the nodes already on the path being evaluated (the
	// cycle guard). It is passed by value: what a callee adds never flows back to its caller.

	// Called by the dialogue right after it constructs the node.
	virtual void OnCreatedInEditor() {}

	// Fires the enter events, rebuilds the edge texts and gathers the options. True when the dialogue
	// can go on from this node.
	virtual bool HandleNodeEnter(UDlgContext& Context, TSet<const UDlgNode*> NodesEnteredWithThisStep);

	// Rebuilds the context's two option lists from the child edges.
	virtual bool ReevaluateChildren(UDlgContext& Context, TSet<const UDlgNode*> AlreadyEvaluated);

	// Whether the node may be entered now: cycle guard, enter conditions, entry restriction and, when
	// asked, the child test.
	virtual bool CheckNodeEnterConditions(const UDlgContext& Context, TSet<const UDlgNode*> AlreadyVisitedNodes) const;

	// Enters the target of the chosen option of AllChildren (bFromAll) or AvailableChildren.
	virtual bool OptionSelected(int32 OptionIndex, bool bFromAll, UDlgContext& Context);

	UFUNCTION(BlueprintPure, Category = "Dialogue|Node")
	virtual FName GetNodeParticipantName() const { return OwnerName; }
	virtual void SetNodeParticipantName(FName InName) { OwnerName = InName; }

	// Also true with only an entry restriction.
	UFUNCTION(BlueprintPure, Category = "Dialogue|Node")
	virtual bool HasAnyEnterConditions() const
	{
		return GetNodeEnterConditions().Num() > 0 || EnterRestriction != EDlgEntryRestriction::None;
	}

	UFUNCTION(BlueprintPure, Category = "Dialogue|Node")
	virtual const TArray<FDlgCondition>& GetNodeEnterConditions() const { return EnterConditions; }
	virtual void SetNodeEnterConditions(const TArray<FDlgCondition>& InEnterConditions) { EnterConditions = InEnterConditions; }

	// Null (with a report) for an index outside EnterConditions.
	virtual FDlgCondition* GetMutableEnterConditionAt(int32 EnterConditionIndex);

	UFUNCTION(BlueprintPure, Category = "Dialogue|Node")
	virtual bool HasAnyEnterEvents() const { return GetNodeEnterEvents().Num() > 0; }

	UFUNCTION(BlueprintPure, Category = "Dialogue|Node")
	virtual const TArray<FDlgEvent>& GetNodeEnterEvents() const { return EnterEvents; }
	virtual void SetNodeEnterEvents(const TArray<FDlgEvent>& InEnterEvents) { EnterEvents = InEnterEvents; }

	UFUNCTION(BlueprintPure, Category = "Dialogue|Node")
	virtual const TArray<FDlgEdge>& GetNodeChildren() const { return Children; }
	virtual void SetNodeChildren(const TArray<FDlgEdge>& InChildren) { Children = InChildren; }

	UFUNCTION(BlueprintPure, Category = "Dialogue|Node")
	virtual int32 GetNumNodeChildren() const { return Children.Num(); }

	// The invalid edge (with a report) for an index outside Children: scripts can call this.
	UFUNCTION(BlueprintPure, Category = "Dialogue|Node")
	virtual const FDlgEdge& GetNodeChildAt(int32 EdgeIndex) const;

	virtual void AddNodeChild(const FDlgEdge& InChild) { Children.Add(InChild); }
	// Later edges move up by one; an index outside Children changes nothing (and is reported).
	virtual void RemoveChildAt(int32 ChildIndex);
	virtual void RemoveAllChildren() { Children.Empty(); }

	// Null (with a report) for an index outside Children.
	virtual FDlgEdge* GetSafeMutableNodeChildAt(int32 ChildIndex);
	// Null, silently, for an index outside Children.
	virtual FDlgEdge* GetMutableNodeChildAt(int32 ChildIndex);
	// The first child edge leading to TargetIndex, or null.
	virtual FDlgEdge* GetMutableNodeChildForTargetIndex(int32 TargetIndex);

	// Appends OwnerName unless it is None or listed already.
	virtual void GetAssociatedParticipants(TArray<FName>& OutArray) const;

	// Text upkeep, driven by the dialogue's refresh.

	// Default edge texts (as the settings ask) and remapping of the edge texts.
	virtual void UpdateTextsValuesFromDefaultsAndRemappings(const UZevAvorevSettings& Settings, bool bEdges, bool bUpdateGraphNode = true);
	virtual void UpdateTextsNamespacesAndKeys(const UZevAvorevSettings& Settings, bool bEdges, bool bUpdateGraphNode = true) {}
	// Rebuilds the argument list of every child edge from its text.
	virtual void RebuildTextArguments(bool bEdges, bool bUpdateGraphNode = true);
	virtual void RebuildTextArgumentsFromPreview(const FText& Preview) {}
	virtual void RebuildConstructedText(const UDlgContext& Context) {}

	UFUNCTION(BlueprintPure, Category = "Dialogue|Node")
	virtual const TArray<FDlgTextArgument>& GetTextArguments() const;

	UFUNCTION(BlueprintPure, Category = "Dialogue|Node")
	virtual const FText& GetNodeText() const { return FText::GetEmpty(); }

	UFUNCTION(BlueprintPure, Category = "Dialogue|Node")
	virtual bool GetCheckChildrenOnEvaluation() const { return bCheckChildrenOnEvaluation; }

	UFUNCTION(BlueprintPure, Category = "Dialogue|Node")
	virtual const FText& GetNodeUnformattedText() const { return GetNodeText(); }

	UFUNCTION(BlueprintPure, Category = "Dialogue|Node")
	virtual USoundBase* GetNodeVoiceSoundBase() const { return nullptr; }

	UFUNCTION(BlueprintPure, Category = "Dialogue|Node")
	virtual UDialogueWave* GetNodeVoiceDialogueWave() const { return nullptr; }

	UFUNCTION(BlueprintPure, Category = "Dialogue|Node")
	virtual FName GetSpeakerState() const { return NAME_None; }

	virtual void AddAllSpeakerStatesIntoSet(TSet<FName>& OutStates) const {}

	UFUNCTION(BlueprintPure, Category = "Dialogue|Node")
	virtual UObject* GetNodeGenericData() const { return nullptr; }

	UFUNCTION(BlueprintPure, Category = "Dialogue|Node")
	virtual UDlgNodeData* GetNodeData() const { return nullptr; }

	// Whether some child edge is satisfied; each edge is tested with its own copy of the set.
	bool HasAnySatisfiedChild(const UDlgContext& Context, TSet<const UDlgNode*> AlreadyVisitedNodes) const;

	// Fires EnterEvents in order; an event whose participant is missing goes to the owner.
	void FireNodeEnterEvents(UDlgContext& Context);

	// The voice when it is a sound wave, else null.
	UFUNCTION(BlueprintPure, Category = "Dialogue|Node")
	USoundWave* GetNodeVoiceSoundWave() const;

	UFUNCTION(BlueprintPure, Category = "Dialogue|Node")
	FGuid GetGUID() const { return NodeGUID; }

	UFUNCTION(BlueprintPure, Category = "Dialogue|Node")
	bool HasGUID() const { return NodeGUID.IsValid(); }

protected:
	// The participant that owns (speaks) the node; fallback of its enter conditions, events and text
	// arguments.
	UPROPERTY(EditAnywhere, Category = "Dialogue|Node")
	FName OwnerName;

	// Enterable only when one of the child edges is satisfied.
	UPROPERTY(EditAnywhere, Category = "Dialogue|Node")
	bool bCheckChildrenOnEvaluation = false;

	UPROPERTY(EditAnywhere, Category = "Dialogue|Node")
	TArray<FDlgCondition> EnterConditions;

	UPROPERTY(EditAnywhere, Category = "Dialogue|Node")
	EDlgEntryRestriction EnterRestriction = EDlgEntryRestriction::None;

	// Fired each time the node is entered.
	UPROPERTY(EditAnywhere, Category = "Dialogue|Node")
	TArray<FDlgEvent> EnterEvents;

	// Identity of the node across edits, for the visit history and saved node data.
	UPROPERTY(VisibleAnywhere, AdvancedDisplay, Category = "Dialogue|Node")
	FGuid NodeGUID;

	// Outgoing edges, in the order their options are offered.
	UPROPERTY(VisibleAnywhere, EditFixedSize, AdvancedDisplay, Category = "Dialogue|Node")
	TArray<FDlgEdge> Children;
};
