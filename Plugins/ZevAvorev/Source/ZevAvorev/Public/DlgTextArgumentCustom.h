#pragma once

// UDlgTextArgumentCustom: base of project-defined text arguments (the Custom argument type).

#include "Containers/String.h"
#include "DlgObject.h"
#include "Internationalization/Text.h"
#include "UObject/ObjectMacros.h"
#include "DlgTextArgumentCustom.generated.h"

class UDlgContext;

UCLASS(Abstract, EditInlineNew)
class UDlgTextArgumentCustom : public UDlgObject
{
	GENERATED_BODY()

public:
	// DisplayStringParam is the argument's name in the text; Participant is null when not found.
	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "Dialogue")
	FText GetText(const UDlgContext* Context, const UObject* Participant, const FString& DisplayStringParam);
	virtual FText GetText_Implementation(const UDlgContext* Context, const UObject* Participant, const FString& DisplayStringParam) { return FText::GetEmpty(); }
};

// The same base, shown without category headings when edited inline.
UCLASS(Abstract, EditInlineNew, CollapseCategories)
class UDlgTextArgumentCustomHideCategories : public UDlgTextArgumentCustom
{
	GENERATED_BODY()
};
