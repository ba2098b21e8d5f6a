#pragma once

// UDlgNode: the abstract node of a dialogue graph. It lives inside its dialogue asset and holds its
// outgoing edges; the node kinds derive from it.

#include "Containers/Array.h"
#include "Containers/Set.h"
#include "CoreTypes.h"
#include "DlgCondition.h"
#include "DlgEdge.h"
#include "DlgEvent.h"
#include "DlgObject.h"
#include "Internationalization/Text.h"
#include "Misc/Guid.h"
#include "UObject/NameTypes.h"
#include "DlgNode.generated.h"

#ifndef ZEVAVOREV_API
#define ZEVAVOREV_API
#endif

class UDialogueWave;
class UDlgNodeData;
class USoundBase;
class USoundWave;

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
class ZEVAVOREV_API UDlgNode : public UDlgObject
{
	GENERATED_BODY()

public:
	void Serialize(FArchive& Ar) override;
	void PostDuplicate(bool bDuplicateForPIE) override;
	void PostEditImport() override;
	FString GetDesc() override { return TEXT("Base dialogue node."); }

	// Called by the dialogue right after it constructs the node.
	virtual void OnCreatedInEditor() {}

	UFUNCTION(BlueprintPure, Category = "Dialogue|Node")
	virtual FName GetNodeParticipantName() const { return OwnerName; }
	virtual void SetNodeParticipantName(FName InName) { OwnerName = InName; }

	// Also true for a node that only has an entry restriction.
	UFUNCTION(BlueprintPure, Category = "Dialogue|Node")
	virtual bool HasAnyEnterConditions() const { return GetNodeEnterConditions().Num() > 0 || EnterRestriction != EDlgEntryRestriction::None; }

	UFUNCTION(BlueprintPure, Category = "Dialogue|Node")
	virtual const TArray<FDlgCondition>& GetNodeEnterConditions() const { return EnterConditions; }
	virtual void SetNodeEnterConditions(const TArray<FDlgCondition>& InEnterConditions) { EnterConditions = InEnterConditions; }
	// Null for an index outside EnterConditions.
	virtual FDlgCondition* GetMutableEnterConditionAt(int32 EntryIndex) { return EnterConditions.IsValidIndex(EntryIndex) ? &EnterConditions[EntryIndex] : nullptr; }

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

	// The invalid edge (target -1) for an index outside Children.
	UFUNCTION(BlueprintPure, Category = "Dialogue|Node")
	virtual const FDlgEdge& GetNodeChildAt(int32 EdgeIndex) const { return Children.IsValidIndex(EdgeIndex) ? Children[EdgeIndex] : FDlgEdge::GetInvalidEdge(); }

	virtual void AddNodeChild(const FDlgEdge& InChild) { Children.Add(InChild); }
	// Later edges move up by one; an index outside Children changes nothing.
	virtual void RemoveChildAt(int32 ChildIndex);
	virtual void RemoveAllChildren() { Children.Empty(); }

	// Null for an index outside Children.
	virtual FDlgEdge* GetSafeMutableNodeChildAt(int32 ChildIndex);
	// Null for an index outside Children.
	virtual FDlgEdge* GetMutableNodeChildAt(int32 ChildIndex);
	// The first child edge leading to TargetIndex, or null.
	virtual FDlgEdge* GetMutableNodeChildForTargetIndex(int32 TargetIndex);

	// Appends OwnerName unless it is None or listed already.
	virtual void GetAssociatedParticipants(TArray<FName>& OutArray) const;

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

	// The voice when it is a sound wave, else null.
	UFUNCTION(BlueprintPure, Category = "Dialogue|Node")
	USoundWave* GetNodeVoiceSoundWave() const;

	UFUNCTION(BlueprintPure, Category = "Dialogue|Node")
	FGuid GetGUID() const { return NodeGUID; }

	UFUNCTION(BlueprintPure, Category = "Dialogue|Node")
	bool HasGUID() const { return NodeGUID.IsValid(); }

protected:
	// The participant that owns (speaks) the node.
	UPROPERTY(EditAnywhere, Category = "Dialogue|Node")
	FName OwnerName;

	// Enterable only when one of the child edges is satisfied.
	UPROPERTY(EditAnywhere, Category = "Dialogue|Node")
	bool bCheckChildrenOnEvaluation = false;

	// Must all hold for the node to be entered.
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
