#pragma once

// UDlgNode_Start: an entry point of a dialogue. Starting tries its child edges in order; the start node
// itself is never entered.

#include "Containers/String.h"
#include "Nodes/DlgNode.h"
#include "UObject/ObjectMacros.h"
#include "DlgNode_Start.generated.h"

#ifndef ZEVAVOREV_API
#define ZEVAVOREV_API
#endif

UCLASS(EditInlineNew, BlueprintType)
class ZEVAVOREV_API UDlgNode_Start : public UDlgNode
{
	GENERATED_BODY()

public:
	FString GetDesc() override
	{
		return TEXT("Entry point of the dialogue: the first enterable target of its edges is where the dialogue starts.");
	}
};
