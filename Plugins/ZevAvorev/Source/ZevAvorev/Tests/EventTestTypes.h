/*
 * Turns the calls that dialogue events make on a participant into strings, kept in call order in
 * Calls, so that a test can compare them with the expected text. The value getters answer from
 * fixed names and numbers, while the reflected fields hold different values, which shows where a
 * result came from. The custom event keeps the arguments of its last call, and the custom text
 * argument builds its text from the participant's display name. FEventTestBase starts the
 * environment and makes the participants and contexts.
 */
#pragma once

// Fixtures of the event and text-argument tests: a native participant with reflected fields that
// records the calls it receives, a custom event and a custom text argument.

#include <gtest/gtest.h>

#include "Containers/Array.h"
#include "Containers/Map.h"
#include "Containers/String.h"
#include "DlgContext.h"
#include "DlgDialogueParticipant.h"
#include "DlgEventCustom.h"
#include "DlgTestEnvironment.h"
#include "DlgTextArgumentCustom.h"
#include "Internationalization/Text.h"
#include "UObject/Object.h"
#include "UObject/ObjectMacros.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"
#include "EventTestTypes.generated.h"

UCLASS()
class UEventTestParticipant : public UObject, public IDlgDialogueParticipant
{
	GENERATED_BODY()

public:
	// Includes the speaker it was asked for, so a test sees which name was passed: the default
	// name with NAME_None gives "Nobody(to None)".
	FText GetParticipantDisplayName_Implementation(FName ActiveSpeaker) const override
	{
		return FText::FromString(FString::Printf(TEXT("%s(to %s)"), *DisplayName, *ActiveSpeaker.ToString()));
	}
	ETextGender GetParticipantGender_Implementation() const override { return Gender; }
	int32 GetIntValue_Implementation(FName ValueName) const override { return ValueName == TEXT("Gold") ? 1234 : -1; }
	float GetFloatValue_Implementation(FName ValueName) const override { return ValueName == TEXT("Weight") ? 2.5f : -1.f; }

	// Every event records itself; the answers are false so that a caller relying on them shows.
	bool OnDialogueEvent_Implementation(UDlgContext* Context, FName EventName) override
	{
		return Record(FString::Printf(TEXT("Event %s%s"), *EventName.ToString(), Context ? TEXT("") : TEXT(" (no context)")));
	}
	bool ModifyIntValue_Implementation(FName ValueName, bool bDelta, int32 Value) override
	{
		return Record(FString::Printf(TEXT("ModifyInt %s %d %d"), *ValueName.ToString(), bDelta ? 1 : 0, Value));
	}
	bool ModifyFloatValue_Implementation(FName ValueName, bool bDelta, float Value) override
	{
		// %g drops trailing zeros, so a delta of 3.0 on Weight is recorded as "ModifyFloat Weight
		// 1 3".
		return Record(FString::Printf(TEXT("ModifyFloat %s %d %g"), *ValueName.ToString(), bDelta ? 1 : 0, Value));
	}
	bool ModifyBoolValue_Implementation(FName ValueName, bool bNewValue) override
	{
		return Record(FString::Printf(TEXT("ModifyBool %s %d"), *ValueName.ToString(), bNewValue ? 1 : 0));
	}
	bool ModifyNameValue_Implementation(FName ValueName, FName NameValue) override
	{
		return Record(FString::Printf(TEXT("ModifyName %s %s"), *ValueName.ToString(), *NameValue.ToString()));
	}

	bool Record(const FString& Call)
	{
		Calls.Add(Call);
		return false;
	}

	// UPROPERTY makes this field and those below it visible to reflection, where they are found by
	// name, so renaming one changes what a lookup must ask for.
	UPROPERTY()
	int32 Coins = 7;

	UPROPERTY()
	float Weight = 1.5f;

	UPROPERTY()
	bool bBrave = false;

	UPROPERTY()
	FName Mood;

	UPROPERTY()
	FText Title;

	// These three are not reflected, so a lookup by property name does not find them.
	FString DisplayName = TEXT("Nobody");
	ETextGender Gender = ETextGender::Masculine;
	TArray<FString> Calls;
};

UCLASS()
class UEventTestCustomEvent : public UDlgEventCustom
{
	GENERATED_BODY()

public:
	void EnterEvent_Implementation(UDlgContext* Context, UObject* Participant) override
	{
		++Calls;
		LastContext = Context;
		LastParticipant = Participant;
	}

	int32 Calls = 0;
	// Without UPROPERTY these pointers keep nothing alive, so compare them before a garbage
	// collection can take the objects.
	UDlgContext* LastContext = nullptr;
	UObject* LastParticipant = nullptr;
};

UCLASS()
class UTextArgumentTestCustom : public UDlgTextArgumentCustom
{
	GENERATED_BODY()

public:
	FText GetText_Implementation(const UDlgContext* Context, const UObject* Participant, const FString& DisplayStringParam) override
	{
		// A non-null Participant has to implement the interface. With "Sword" and a participant
		// named Anna the result is "Sword of Anna(to None)"; without one it is "Sword of nobody".
		const FText Owner = Participant ? IDlgDialogueParticipant::Execute_GetParticipantDisplayName(Participant, NAME_None) : FText::FromString(TEXT("nobody"));
		return FText::FromString(FString::Printf(TEXT("%s of %s"), *DisplayStringParam, *Owner.ToString()));
	}
};

// Registers the types once and makes a context with named participants for each test.
class FEventTestBase : public ::testing::Test
{
protected:
	// GoogleTest runs this once per suite, so it can run several times in one process.
	static void SetUpTestSuite()
	{
		StartDialogueTestEnvironment();
	}

	UEventTestParticipant* NewParticipant(const TCHAR* Name)
	{
		UEventTestParticipant* Participant = NewObject<UEventTestParticipant>(GetTransientPackage());
		Participant->DisplayName = Name;
		return Participant;
	}

	// The context gets participants only; no dialogue is set or started here.
	UDlgContext* NewContext(const TMap<FName, UObject*>& Participants)
	{
		UDlgContext* Context = NewObject<UDlgContext>(GetTransientPackage());
		Context->SetParticipants(Participants);
		return Context;
	}
};
