#pragma once

// UDlgNode_Proxy: stands for another node of the same dialogue. Entering it enters that node, and it
// may be entered only when that node may be.

#include "Containers/Set.h"
#include "Containers/String.h"
#include "CoreTypes.h"
#include "Nodes/DlgNode.h"
#include "UObject/ObjectMacros.h"
#include "DlgNode_Proxy.generated.h"

#ifndef ZEVAVOREV_API
#define ZEVAVOREV_API
#endif

class UDlgContext;

UCLASS(EditInlineNew, BlueprintType)
class ZEVAVOREV_API UDlgNode_Proxy : public UDlgNode
{
	GENERATED_BODY()

public:
	FString GetDesc() override { return TEXT("Stands for the node at NodeIndex: entering this node enters that one."); }

	// Fires the proxy's own enter events, then enters the target. False when the proxy is already on
	// this entry path (a loop of proxies) or the target cannot be entered.
	bool HandleNodeEnter(UDlgContext& Context, TSet<const UDlgNode*> NodesEnteredWithThisStep) override;

	// The proxy's own check, then the target's. False, with a report, for a target that is not a node
	// or a chain of proxies that leads back to itself.
	bool CheckNodeEnterConditions(const UDlgContext& Context, TSet<const UDlgNode*> AlreadyVisitedNodes) const override;

protected:
	// Index, in the dialogue's Nodes, of the node this proxy stands for.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Dialogue|Node")
	int32 NodeIndex = 0;
};
