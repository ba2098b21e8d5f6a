#pragma once

// Fixtures of the speech-node tests: a native participant with integer and boolean values that
// records the events it receives in one log shared by all participants, so that order across them shows.

#include "Containers/Array.h"
#include "Containers/Map.h"
#include "Containers/String.h"
#include "DlgDialogueParticipant.h"
#include "UObject/NameTypes.h"
#include "UObject/Object.h"
#include "SpeechNodeTestTypes.generated.h"

UCLASS()
class USpeechNodeTestParticipant : public UObject, public IDlgDialogueParticipant
{
	GENERATED_BODY()

public:
	FName GetParticipantName_Implementation() const override { return ParticipantName; }
	int32 GetIntValue_Implementation(FName ValueName) const override { return Ints.FindRef(ValueName); }
	bool GetBoolValue_Implementation(FName ValueName) const override { return Bools.FindRef(ValueName); }

	bool OnDialogueEvent_Implementation(UDlgContext* Context, FName EventName) override
	{
		EventLog().Add(ParticipantName.ToString() + TEXT(":") + EventName.ToString());
		return true;
	}

	bool ModifyIntValue_Implementation(FName ValueName, bool bDelta, int32 Value) override
	{
		int32& Stored = Ints.FindOrAdd(ValueName);
		Stored = bDelta ? Stored + Value : Value;
		return true;
	}

	// Every event received by any participant, as "Name:Event".
	static TArray<FString>& EventLog()
	{
		static TArray<FString> Log;
		return Log;
	}

	FName ParticipantName;
	TMap<FName, int32> Ints;
	TMap<FName, bool> Bools;
};
