#pragma once

// ADialogueCharacter: a character that takes part in dialogues. Its content class names it (participant
// name and display name) and declares its dialogue values as its own variables: a dialogue that asks
// for or changes "Gold" reads or writes the variable named Gold.

#include "CharacterBase.h"
#include "CoreTypes.h"
#include "DlgDialogueParticipant.h"
#include "Internationalization/Text.h"
#include "UObject/NameTypes.h"
#include "UObject/ObjectMacros.h"
#include "DialogueCharacter.generated.h"

class UDlgContext;

UCLASS()
class ADialogueCharacter : public ACharacterBase, public IDlgDialogueParticipant
{
	GENERATED_BODY()

public:
	FName GetParticipantName_Implementation() const override { return DialogueParticipantName; }
	FText GetParticipantDisplayName_Implementation(FName ActiveSpeaker) const override { return DialogueDisplayName; }

	// A bool variable of that name answers; without one, "<Character>Defeated" asks whether the
	// character of that name in this world is dead.
	bool CheckCondition_Implementation(const UDlgContext* Context, FName ConditionName) const override;

	float GetFloatValue_Implementation(FName ValueName) const override;
	int32 GetIntValue_Implementation(FName ValueName) const override;
	bool GetBoolValue_Implementation(FName ValueName) const override;
	FName GetNameValue_Implementation(FName ValueName) const override;

	// Calls BP_OnDialogueEvent, so that content classes react.
	bool OnDialogueEvent_Implementation(UDlgContext* Context, FName EventName) override;

	// False when the character has no variable of that name and type.
	bool ModifyFloatValue_Implementation(FName ValueName, bool bDelta, float Value) override;
	bool ModifyIntValue_Implementation(FName ValueName, bool bDelta, int32 Value) override;
	bool ModifyBoolValue_Implementation(FName ValueName, bool bNewValue) override;
	bool ModifyNameValue_Implementation(FName ValueName, FName NameValue) override;

	UFUNCTION(BlueprintImplementableEvent, Category = "Dialogue")
	void BP_OnDialogueEvent(FName EventName);

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Dialogue")
	FName DialogueParticipantName;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Dialogue")
	FText DialogueDisplayName;
};
