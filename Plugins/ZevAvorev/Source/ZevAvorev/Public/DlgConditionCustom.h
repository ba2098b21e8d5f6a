#pragma once

// UDlgConditionCustom: base of project-defined dialogue conditions (the Custom condition type).

#include "DlgObject.h"
#include "UObject/ObjectMacros.h"
#include "DlgConditionCustom.generated.h"

class UDlgContext;

UCLASS(Abstract, EditInlineNew)
class UDlgConditionCustom : public UDlgObject
{
	GENERATED_BODY()

public:
	// Participant is null when the condition's participant was not found.
	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "Dialogue")
	bool IsConditionMet(const UDlgContext* Context, const UObject* Participant);
	virtual bool IsConditionMet_Implementation(const UDlgContext* Context, const UObject* Participant) { return false; }
};

// The same base, shown without category headings when edited inline.
UCLASS(Abstract, EditInlineNew, CollapseCategories)
class UDlgConditionCustomHideCategories : public UDlgConditionCustom
{
	GENERATED_BODY()
};
