#pragma once

// What a dialogue asks of one participant (FDlgParticipantData), the class chosen for a participant
// name (FDlgParticipantClass), and a participant name as scripts pass it (FDlgParticipantName).

#include "Containers/Set.h"
#include "CoreTypes.h"
#include "UObject/Class.h"
#include "UObject/NameTypes.h"
#include "UObject/ObjectMacros.h"
#include "DlgParticipantData.generated.h"

#ifndef ZEVAVOREV_API
#define ZEVAVOREV_API
#endif

struct FDlgCondition;
struct FDlgEvent;
struct FDlgTextArgument;

USTRUCT(BlueprintType)
struct ZEVAVOREV_API FDlgParticipantData
{
	GENERATED_BODY()

public:
	// Each adds the one name (or class) that the record asks of this participant; nothing for the
	// kinds that ask no participant, or for a custom object that is not set.

	// The left-hand side of a condition: its callback name, or the class of its custom condition.
	void AddConditionPrimaryData(const FDlgCondition& Condition);
	// The right-hand side of a condition compared with another participant's value.
	void AddConditionSecondaryData(const FDlgCondition& Condition);
	void AddEventData(const FDlgEvent& Event);
	void AddTextArgumentData(const FDlgTextArgument& TextArgument);

	// Conditions asked through the participant interface.
	UPROPERTY(VisibleAnywhere, BlueprintReadWrite, Category = "Dialogue|Participant Data")
	TSet<FName> Conditions;

	UPROPERTY(VisibleAnywhere, BlueprintReadWrite, Category = "Dialogue|Participant Data")
	TSet<UClass*> CustomConditions;

	// Events sent through the participant interface.
	UPROPERTY(VisibleAnywhere, BlueprintReadWrite, Category = "Dialogue|Participant Data")
	TSet<FName> Events;

	UPROPERTY(VisibleAnywhere, BlueprintReadWrite, Category = "Dialogue|Participant Data")
	TSet<UClass*> CustomEvents;

	UPROPERTY(VisibleAnywhere, BlueprintReadWrite, Category = "Dialogue|Participant Data")
	TSet<UClass*> CustomTextArguments;

	// Values read or changed through the participant interface.
	UPROPERTY(VisibleAnywhere, BlueprintReadWrite, Category = "Dialogue|Participant Data")
	TSet<FName> IntVariableNames;

	UPROPERTY(VisibleAnywhere, BlueprintReadWrite, Category = "Dialogue|Participant Data")
	TSet<FName> FloatVariableNames;

	UPROPERTY(VisibleAnywhere, BlueprintReadWrite, Category = "Dialogue|Participant Data")
	TSet<FName> BoolVariableNames;

	UPROPERTY(VisibleAnywhere, BlueprintReadWrite, Category = "Dialogue|Participant Data")
	TSet<FName> NameVariableNames;

	// Reflected properties of the participant, read or changed by name.
	UPROPERTY(VisibleAnywhere, BlueprintReadWrite, Category = "Dialogue|Participant Data")
	TSet<FName> ClassIntVariableNames;

	UPROPERTY(VisibleAnywhere, BlueprintReadWrite, Category = "Dialogue|Participant Data")
	TSet<FName> ClassFloatVariableNames;

	UPROPERTY(VisibleAnywhere, BlueprintReadWrite, Category = "Dialogue|Participant Data")
	TSet<FName> ClassBoolVariableNames;

	UPROPERTY(VisibleAnywhere, BlueprintReadWrite, Category = "Dialogue|Participant Data")
	TSet<FName> ClassNameVariableNames;

	UPROPERTY(VisibleAnywhere, BlueprintReadWrite, Category = "Dialogue|Participant Data")
	TSet<FName> ClassTextVariableNames;
};

USTRUCT(BlueprintType)
struct ZEVAVOREV_API FDlgParticipantClass
{
	GENERATED_BODY()

public:
	UPROPERTY(VisibleAnywhere, BlueprintReadWrite, Category = "Dialogue|Participant")
	FName ParticipantName = NAME_None;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Dialogue|Participant")
	UClass* ParticipantClass = nullptr;
};

USTRUCT(BlueprintType)
struct ZEVAVOREV_API FDlgParticipantName
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Dialogue|Participant")
	FName ParticipantName = NAME_None;
};
