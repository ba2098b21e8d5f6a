/*
 * Answers a dialogue's questions from plain maps and a list of open conditions, and applies modify
 * calls back to those maps, so one step's effect is seen by the conditions of the next. Event and
 * modify calls are written to a static log before they take effect, while reads and condition
 * checks leave no entry. The reflected fields are separate storage, so a change to Gold does not
 * show in Ints.
 */
#pragma once

// The participant of the golden walk: reflected fields for the class-variable conditions, events and
// text arguments, interface values for the rest, and one log of every interface call it receives, shared
// by all participants so that the order across them shows.

#include "Containers/Array.h"
#include "Containers/Map.h"
#include "Containers/String.h"
#include "DlgDialogueParticipant.h"
#include "Internationalization/Text.h"
#include "UObject/NameTypes.h"
#include "UObject/Object.h"
#include "GoldenWalkTestTypes.generated.h"

UCLASS()
class UGoldenWalkParticipant : public UObject, public IDlgDialogueParticipant
{
	GENERATED_BODY()

public:
	FName GetParticipantName_Implementation() const override { return ParticipantName; }
	FText GetParticipantDisplayName_Implementation(FName ActiveSpeaker) const override { return DisplayName; }
	ETextGender GetParticipantGender_Implementation() const override { return Gender; }
	// A missing key reads as 0 here and as the none name below.
	int32 GetIntValue_Implementation(FName ValueName) const override { return Ints.FindRef(ValueName); }
	FName GetNameValue_Implementation(FName ValueName) const override { return Names.FindRef(ValueName); }

	bool CheckCondition_Implementation(const UDlgContext* Context, FName ConditionName) const override
	{
		return OpenConditions.Contains(ConditionName);
	}

	bool OnDialogueEvent_Implementation(UDlgContext* Context, FName EventName) override
	{
		CallLog().Add(FString::Printf(TEXT("%s.OnDialogueEvent(%s)"), *ParticipantName.ToString(), *EventName.ToString()));
		return true;
	}

	bool ModifyIntValue_Implementation(FName ValueName, bool bDelta, int32 Value) override
	{
		CallLog().Add(FString::Printf(TEXT("%s.ModifyIntValue(%s, %s, %d)"), *ParticipantName.ToString(), *ValueName.ToString(),
			bDelta ? TEXT("delta") : TEXT("set"), Value));
		// An unknown value starts at 0, so a first delta of 1 stores 1.
		int32& Stored = Ints.FindOrAdd(ValueName);
		Stored = bDelta ? Stored + Value : Value;
		return true;
	}

	bool ModifyNameValue_Implementation(FName ValueName, FName NameValue) override
	{
		CallLog().Add(FString::Printf(TEXT("%s.ModifyNameValue(%s, %s)"), *ParticipantName.ToString(), *ValueName.ToString(),
			*NameValue.ToString()));
		Names.Add(ValueName, NameValue);
		return true;
	}

	static TArray<FString>& CallLog()
	{
		// Entries outlive the participants, so a test has to empty the log before it starts.
		static TArray<FString> Log;
		return Log;
	}

	// Dialogue data finds these fields by name; renaming one means changing those strings too.
	UPROPERTY()
	int32 Gold = 0;

	UPROPERTY()
	bool bHasKey = false;

	UPROPERTY()
	int32 Patience = 0;

	UPROPERTY()
	FText Title;

	FName ParticipantName;
	FText DisplayName;
	ETextGender Gender = ETextGender::Masculine;
	TMap<FName, int32> Ints;
	TMap<FName, FName> Names;
	TArray<FName> OpenConditions;
};
