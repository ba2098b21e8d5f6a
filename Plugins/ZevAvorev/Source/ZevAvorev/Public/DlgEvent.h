#pragma once

// FDlgEvent: something a dialogue node changes when it is entered: a named event on a participant,
// one of its variables, one of its reflected fields, or a project-defined event object.

#include "Containers/String.h"
#include "CoreTypes.h"
#include "UObject/Class.h"
#include "UObject/NameTypes.h"
#include "UObject/ObjectMacros.h"
#include "DlgEvent.generated.h"

#ifndef ZEVAVOREV_API
#define ZEVAVOREV_API
#endif

class UDlgContext;
class UDlgEventCustom;
class UObject;

UENUM(BlueprintType)
enum class EDlgEventType : uint8
{
	// OnDialogueEvent on the participant.
	Event,
	// The participant's own variables, through the participant interface.
	ModifyInt,
	ModifyFloat,
	ModifyBool,
	ModifyName,
	// The participant's reflected fields, set directly.
	ModifyClassIntVariable,
	ModifyClassFloatVariable,
	ModifyClassBoolVariable,
	ModifyClassNameVariable,
	// A project-defined event object.
	Custom
};

USTRUCT(BlueprintType)
struct ZEVAVOREV_API FDlgEvent
{
	GENERATED_BODY()

public:
	// Floats within 1e-4 are equal; the custom event is compared by identity.
	bool operator==(const FDlgEvent& Other) const;
	bool operator!=(const FDlgEvent& Other) const { return !(*this == Other); }

	// OperationName names the caller in reports; Participant is null when none was found.
	void Call(UDlgContext& Context, const FString& OperationName, UObject* Participant) const;

	// False, with a report, for a null or dying participant.
	bool ValidateIsParticipantValid(const UDlgContext& Context, const FString& OperationName, const UObject* Participant) const;

	static FString EventTypeToString(EDlgEventType Type);

	// The custom event object's name, or "INVALID".
	FString GetCustomEventName() const;

public:
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Dialogue|Event")
	FName ParticipantName;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Dialogue|Event")
	EDlgEventType EventType = EDlgEventType::Event;

	// Event name, participant variable name or reflected field name, by type.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Dialogue|Event")
	FName EventName;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Dialogue|Event")
	int32 IntValue = 0;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Dialogue|Event")
	float FloatValue = 0.0f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Dialogue|Event")
	FName NameValue;

	// Integers and floats: add the value instead of setting it.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Dialogue|Event")
	bool bDelta = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Dialogue|Event")
	bool bValue = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Instanced, Category = "Dialogue|Event")
	UDlgEventCustom* CustomEvent = nullptr;
};

template <>
struct TStructOpsTypeTraits<FDlgEvent> : public TStructOpsTypeTraitsBase2<FDlgEvent>
{
	enum
	{
		WithIdenticalViaEquality = true,
	};
};
