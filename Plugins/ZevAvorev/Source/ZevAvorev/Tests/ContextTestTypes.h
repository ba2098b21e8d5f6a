#pragma once

// Fixtures of the walk tests: a native participant that answers integer values and records the
// events it receives (in one log shared by all participants, so that order across them shows), a
// custom condition that counts its calls, a context that counts its visit tests, and a sound that is
// not a sound wave.

#include "Containers/Array.h"
#include "Containers/Map.h"
#include "Containers/String.h"
#include "DlgConditionCustom.h"
#include "DlgContext.h"
#include "DlgDialogueParticipant.h"
#include "Sound/SoundBase.h"
#include "UObject/Object.h"
#include "ContextTestTypes.generated.h"

UCLASS()
class UDlgContextTestParticipant : public UObject, public IDlgDialogueParticipant
{
	GENERATED_BODY()

public:
	FName GetParticipantName_Implementation() const override { return ParticipantName; }
	int32 GetIntValue_Implementation(FName ValueName) const override { return Ints.FindRef(ValueName); }

	bool OnDialogueEvent_Implementation(UDlgContext* Context, FName EventName) override
	{
		EventLog().Add(ParticipantName.ToString() + TEXT(":") + EventName.ToString());
		return true;
	}

	bool ModifyIntValue_Implementation(FName ValueName, bool bDelta, int32 Value) override
	{
		int32& Stored = Ints.FindOrAdd(ValueName);
		Stored = bDelta ? Stored + Value : Value;
		EventLog().Add(FString::Printf(TEXT("%s:%s=%d"), *ParticipantName.ToString(), *ValueName.ToString(), Stored));
		return true;
	}

	// Every event received by any participant, as "Name:Event" or "Name:Value=N".
	static TArray<FString>& EventLog()
	{
		static TArray<FString> Log;
		return Log;
	}

	FName ParticipantName;
	TMap<FName, int32> Ints;
};

UCLASS()
class UDlgContextTestCondition : public UDlgConditionCustom
{
	GENERATED_BODY()

public:
	bool IsConditionMet_Implementation(const UDlgContext* Context, const UObject* Participant) override
	{
		++Calls;
		return bResult;
	}

	int32 Calls = 0;
	bool bResult = true;
};

UCLASS()
class UDlgContextTestCountingContext : public UDlgContext
{
	GENERATED_BODY()

public:
	bool IsNodeVisited(int32 NodeIndex, const FGuid& NodeGUID, bool bLocalHistory) const override
	{
		++VisitTests;
		return Super::IsNodeVisited(NodeIndex, NodeGUID, bLocalHistory);
	}

	mutable int32 VisitTests = 0;
};

UCLASS()
class UDlgContextTestSound : public USoundBase
{
	GENERATED_BODY()
};

// The context's protected fields: what starting or resuming a dialogue would set.
struct FDlgContextTestAccess : public UDlgContext
{
	static UDlgDialogue*& DialogueOf(UDlgContext& Context) { return Context.*(&FDlgContextTestAccess::Dialogue); }
	static TArray<UObject*>& SerializedParticipantsOf(UDlgContext& Context) { return Context.*(&FDlgContextTestAccess::SerializedParticipants); }
	static FDlgHistory& HistoryOf(UDlgContext& Context) { return Context.*(&FDlgContextTestAccess::History); }
};
