#pragma once

// Participant fixtures: a native implementer answering every event with a non-default value, and a
// class that is no participant but has functions named like the events with other parameters.

#include "DlgDialogueParticipant.h"
#include "UObject/Object.h"
#include "ParticipantTestTypes.generated.h"

class UTexture2D;

UCLASS()
class UParticipantTestNative : public UObject, public IDlgDialogueParticipant
{
	GENERATED_BODY()

public:
	// Every answer depends on the arguments, so a wrong argument shows as a wrong result.
	FName GetParticipantName_Implementation() const override { return TEXT("Native"); }
	FText GetParticipantDisplayName_Implementation(FName ActiveSpeaker) const override { return FText::FromString(TEXT("Native:") + ActiveSpeaker.ToString()); }
	ETextGender GetParticipantGender_Implementation() const override { return ETextGender::Feminine; }
	UTexture2D* GetParticipantIcon_Implementation(FName ActiveSpeaker, FName ActiveSpeakerState) const override { return ActiveSpeakerState == TEXT("Happy") ? Icon : nullptr; }
	bool CheckCondition_Implementation(const UDlgContext* Context, FName ConditionName) const override { return ConditionName == TEXT("Gold"); }
	float GetFloatValue_Implementation(FName ValueName) const override { return ValueName == TEXT("Gold") ? 2.5f : -1.f; }
	int32 GetIntValue_Implementation(FName ValueName) const override { return ValueName == TEXT("Gold") ? 5 : -1; }
	bool GetBoolValue_Implementation(FName ValueName) const override { return ValueName == TEXT("Gold"); }
	FName GetNameValue_Implementation(FName ValueName) const override { return ValueName == TEXT("Gold") ? FName(TEXT("Native")) : NAME_None; }
	bool OnDialogueEvent_Implementation(UDlgContext* Context, FName EventName) override { return Record(EventName.ToString()); }
	bool ModifyFloatValue_Implementation(FName ValueName, bool bDelta, float Value) override { return Record(FString::Printf(TEXT("%s %d %g"), *ValueName.ToString(), bDelta ? 1 : 0, Value)); }
	bool ModifyIntValue_Implementation(FName ValueName, bool bDelta, int32 Value) override { return Record(FString::Printf(TEXT("%s %d %d"), *ValueName.ToString(), bDelta ? 1 : 0, Value)); }
	bool ModifyBoolValue_Implementation(FName ValueName, bool bNewValue) override { return Record(FString::Printf(TEXT("%s %d"), *ValueName.ToString(), bNewValue ? 1 : 0)); }
	bool ModifyNameValue_Implementation(FName ValueName, FName NameValue) override { return Record(ValueName.ToString() + TEXT(" ") + NameValue.ToString()); }

	bool Record(const FString& Call)
	{
		LastCall = Call;
		return true;
	}

	UTexture2D* Icon = nullptr;
	FString LastCall;
};

// Same names as the events, other parameter blocks: dispatching must never call these.
UCLASS()
class UParticipantTestDecoy : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void GetIntValue(int32 Wrong) { ++Calls; }

	UFUNCTION()
	FString GetParticipantDisplayName(const FString& Text, int32 Extra) { ++Calls; return Text; }

	UFUNCTION()
	bool OnDialogueEvent(FString EventName) { ++Calls; return true; }

	UFUNCTION()
	FText GetNameValue(FName ValueName) { ++Calls; return FText::FromString(TEXT("wrong")); }

	int32 Calls = 0;
};
