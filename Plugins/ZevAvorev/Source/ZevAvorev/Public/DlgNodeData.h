#pragma once

// UDlgNodeData: base of project-defined data attached to nodes and edges; the plug-in only stores it
// and hands it to scripts.

#include "DlgObject.h"
#include "UObject/ObjectMacros.h"
#include "DlgNodeData.generated.h"

UCLASS(Abstract, EditInlineNew)
class UDlgNodeData : public UDlgObject
{
	GENERATED_BODY()
};

// The same base, shown without category headings when edited inline.
UCLASS(Abstract, EditInlineNew, CollapseCategories)
class UDlgNodeDataHideCategories : public UDlgNodeData
{
	GENERATED_BODY()
};
