#pragma once

// UDlgNode_Custom: base of project-defined node classes; adds nothing to the node interface.

#include "Containers/String.h"
#include "Nodes/DlgNode.h"
#include "UObject/ObjectMacros.h"
#include "DlgNode_Custom.generated.h"

UCLASS(Abstract, EditInlineNew)
class UDlgNode_Custom : public UDlgNode
{
	GENERATED_BODY()

public:
	FString GetDesc() override { return TEXT("My Custom Desc"); }
};
