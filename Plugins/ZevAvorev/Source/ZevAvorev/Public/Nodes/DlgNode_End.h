#pragma once

// UDlgNode_End: entering it ends the dialogue. It offers no options and leaves the context's option
// lists as the previous node filled them.

#include "Containers/Set.h"
#include "Containers/String.h"
#include "Nodes/DlgNode.h"
#include "UObject/ObjectMacros.h"
#include "DlgNode_End.generated.h"

#ifndef ZEVAVOREV_API
#define ZEVAVOREV_API
#endif

class UDlgContext;

UCLASS(EditInlineNew, BlueprintType)
class ZEVAVOREV_API UDlgNode_End : public UDlgNode
{
	GENERATED_BODY()

public:
	FString GetDesc() override { return TEXT("Entering this node ends the dialogue."); }

	// False: the dialogue cannot go on from here.
	bool ReevaluateChildren(UDlgContext& Context, TSet<const UDlgNode*> AlreadyEvaluated) override { return false; }

	// False whatever the index: there is nothing to choose.
	bool OptionSelected(int32 OptionIndex, bool bFromAll, UDlgContext& Context) override { return false; }
};
