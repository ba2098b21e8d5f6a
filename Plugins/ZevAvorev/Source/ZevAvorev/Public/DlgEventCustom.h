#pragma once

// UDlgEventCustom: base of project-defined dialogue events (the Custom event type).

#include "DlgObject.h"
#include "UObject/ObjectMacros.h"
#include "DlgEventCustom.generated.h"

class UDlgContext;

UCLASS(Abstract, EditInlineNew)
class UDlgEventCustom : public UDlgObject
{
	GENERATED_BODY()

public:
	// Participant is null when the event's participant was not found.
	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "Dialogue")
	void EnterEvent(UDlgContext* Context, UObject* Participant);
	virtual void EnterEvent_Implementation(UDlgContext* Context, UObject* Participant) {}
};

// The same base, shown without category headings when edited inline.
UCLASS(Abstract, EditInlineNew, CollapseCategories)
class UDlgEventCustomHideCategories : public UDlgEventCustom
{
	GENERATED_BODY()
};
