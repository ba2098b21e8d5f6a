#pragma once

// UDlgNode_Selector: entering it at once enters one of its children, the first satisfied one or a
// random satisfied one, optionally without repeating earlier picks.

#include "Containers/Array.h"
#include "Containers/Set.h"
#include "Containers/String.h"
#include "CoreTypes.h"
#include "Internationalization/Text.h"
#include "Misc/Guid.h"
#include "Nodes/DlgNode.h"
#include "UObject/ObjectMacros.h"
#include "DlgNode_Selector.generated.h"

#ifndef ZEVAVOREV_API
#define ZEVAVOREV_API
#endif

class UDlgContext;

// How a selector picks the child it enters.
UENUM(BlueprintType)
enum class EDlgNodeSelectorType : uint8
{
	// The first satisfied child, in child order.
	First,
	// A satisfied child drawn at random.
	Random
};

UCLASS(EditInlineNew, BlueprintType)
class ZEVAVOREV_API UDlgNode_Selector : public UDlgNode
{
	GENERATED_BODY()

public:
	// A selector is enterable through an edge only when one of its children is satisfied.
	UDlgNode_Selector() { bCheckChildrenOnEvaluation = true; }

	FString GetDesc() override { return TEXT("Enters one of its satisfied children at once: the first one or a random one."); }

	// Fires the selector's enter events, then enters the picked child's target. False, with a report,
	// when no child can be picked or the selector is already on this entry path.
	bool HandleNodeEnter(UDlgContext& Context, TSet<const UDlgNode*> NodesEnteredWithThisStep) override;

	// "First Satisfied", or "Random Satisfied" followed by a line per repetition option.
	const FText& GetNodeText() const override;

	UFUNCTION(BlueprintPure, Category = "Dialogue|Node")
	EDlgNodeSelectorType GetSelectorType() const { return SelectorType; }

	// The index, in the dialogue's Nodes, of the node to enter; -1 when no child is satisfied. Keeps
	// the picks the repetition options need in the node's saved data in the dialogue memory.
	int32 GetRandomChildNodeIndex(UDlgContext& Context);

protected:
	UPROPERTY(EditAnywhere, Category = "Dialogue|Node")
	EDlgNodeSelectorType SelectorType = EDlgNodeSelectorType::First;

	// Random: do not enter the node entered last time while a satisfied child leads elsewhere.
	UPROPERTY(EditAnywhere, Category = "Dialogue|Node")
	bool bAvoidPickingSameOptionTwiceInARow = false;

	// Random: enter the target of each satisfied child once before entering any target again.
	UPROPERTY(EditAnywhere, Category = "Dialogue|Node")
	bool bCycleThroughSatisfiedOptionsWithoutRepetition = false;

	// The display text GetNodeText builds for Random; never saved.
	UPROPERTY(Transient)
	FText DynamicDisplayText;
};
