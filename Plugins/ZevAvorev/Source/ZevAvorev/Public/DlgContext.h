#pragma once

// UDlgContext: one running dialogue, a dialogue asset walked for one set of participants.

#include "DlgObject.h"
#include "DlgContext.generated.h"

UCLASS()
class UDlgContext : public UDlgObject
{
	GENERATED_BODY()
};
