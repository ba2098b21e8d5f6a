#pragma once

// UDlgObject: base of the dialogue plug-in's objects that content can extend.

#include "UObject/Object.h"
#include "DlgObject.generated.h"

UCLASS(Abstract)
class UDlgObject : public UObject
{
	GENERATED_BODY()
};
