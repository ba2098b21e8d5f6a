/*
 * Declares the questions and commands that a dialogue puts to its participants. The const getters
 * answer with a name, display data, conditions and variables, while the non-const functions
 * receive events and value changes. Each function pairs a reflected declaration, which scripts can
 * override, with a virtual _Implementation that native classes override. The native defaults are
 * neutral, so an implementer supplies just the parts its dialogues use.
 */
#pragma once

// IDlgDialogueParticipant: implemented (natively or by script) by every object that takes part in a dialogue.
// Always call it through the static Execute_ functions, which pick the script or native implementation.

#include "CoreTypes.h"
#include "Internationalization/Text.h"
#include "UObject/Interface.h"
#include "UObject/NameTypes.h"
#include "UObject/ObjectMacros.h"
#include "DlgDialogueParticipant.generated.h"

#ifndef ZEVAVOREV_API
#define ZEVAVOREV_API
#endif

class UDlgContext;
class UTexture2D;

// The reflected half of the interface, which carries no functions of its own. An object that
// implements the interface only in Blueprint has no native IDlgDialogueParticipant base, so a Cast
// to that type gives null; test with Implements<UDlgDialogueParticipant>() instead.
UINTERFACE(MinimalAPI, Blueprintable)
class UDlgDialogueParticipant : public UInterface
{
	GENERATED_BODY()
};

class ZEVAVOREV_API IDlgDialogueParticipant
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, BlueprintPure, Category = "Dialogue|Participant")
	FName GetParticipantName() const;
	// Participant data never has None as a key, so an object that keeps this default cannot match
	// an entry there.
	virtual FName GetParticipantName_Implementation() const { return NAME_None; }

	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, BlueprintPure, Category = "Dialogue|Participant")
	FText GetParticipantDisplayName(FName ActiveSpeaker) const;
	virtual FText GetParticipantDisplayName_Implementation(FName ActiveSpeaker) const { return FText::GetEmpty(); }

	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, BlueprintPure, Category = "Dialogue|Participant")
	ETextGender GetParticipantGender() const;
	// ETextGender has no unset value, so a participant without an override counts as masculine.
	virtual ETextGender GetParticipantGender_Implementation() const { return ETextGender::Masculine; }

	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, BlueprintPure, Category = "Dialogue|Participant")
	UTexture2D* GetParticipantIcon(FName ActiveSpeaker, FName ActiveSpeakerState) const;
	virtual UTexture2D* GetParticipantIcon_Implementation(FName ActiveSpeaker, FName ActiveSpeakerState) const { return nullptr; }

	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, BlueprintPure, Category = "Dialogue|Condition")
	bool CheckCondition(const UDlgContext* Context, FName ConditionName) const;
	// An unknown condition name gives the same false as a condition that fails. The context is
	// const here, unlike in OnDialogueEvent.
	virtual bool CheckCondition_Implementation(const UDlgContext* Context, FName ConditionName) const { return false; }

	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, BlueprintPure, Category = "Dialogue|Condition")
	float GetFloatValue(FName ValueName) const;
	virtual float GetFloatValue_Implementation(FName ValueName) const { return 0.0f; }

	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, BlueprintPure, Category = "Dialogue|Condition")
	int32 GetIntValue(FName ValueName) const;
	// A name the participant doesn't know reads as 0, which the caller cannot tell from a stored
	// 0.
	virtual int32 GetIntValue_Implementation(FName ValueName) const { return 0; }

	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, BlueprintPure, Category = "Dialogue|Condition")
	bool GetBoolValue(FName ValueName) const;
	virtual bool GetBoolValue_Implementation(FName ValueName) const { return false; }

	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, BlueprintPure, Category = "Dialogue|Condition")
	FName GetNameValue(FName ValueName) const;
	virtual FName GetNameValue_Implementation(FName ValueName) const { return NAME_None; }

	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "Dialogue|Event")
	bool OnDialogueEvent(UDlgContext* Context, FName EventName);
	virtual bool OnDialogueEvent_Implementation(UDlgContext* Context, FName EventName) { return false; }

	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "Dialogue|Event")
	bool ModifyFloatValue(FName ValueName, bool bDelta, float Value);
	virtual bool ModifyFloatValue_Implementation(FName ValueName, bool bDelta, float Value) { return false; }

	// The implementer must apply bDelta itself: with a stored 5 and Value 3, true means 8 and
	// false means 3. The ModifyClass event types set reflected fields directly and don't come
	// through here.
	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "Dialogue|Event")
	bool ModifyIntValue(FName ValueName, bool bDelta, int32 Value);
	virtual bool ModifyIntValue_Implementation(FName ValueName, bool bDelta, int32 Value) { return false; }

	// There is no bDelta for booleans and names; the new value replaces the old one.
	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "Dialogue|Event")
	bool ModifyBoolValue(FName ValueName, bool bNewValue);
	virtual bool ModifyBoolValue_Implementation(FName ValueName, bool bNewValue) { return false; }

	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "Dialogue|Event")
	bool ModifyNameValue(FName ValueName, FName NameValue);
	virtual bool ModifyNameValue_Implementation(FName ValueName, FName NameValue) { return false; }
};
