#pragma once

// Participant fixture of the flow-node tests: records the events it receives and the conditions it is
// asked, and answers true for the condition names it is given.

#include "Containers/Array.h"
#include "Containers/Set.h"
#include "DlgDialogueParticipant.h"
#include "UObject/Object.h"
#include "FlowNodeTestTypes.generated.h"

UCLASS()
class UFlowNodeTestParticipant : public UObject, public IDlgDialogueParticipant
{
	GENERATED_BODY()

public:
	FName GetParticipantName_Implementation() const override { return TEXT("Hero"); }

	bool CheckCondition_Implementation(const UDlgContext* Context, FName ConditionName) const override
	{
		AskedConditions.Add(ConditionName);
		return TrueConditions.Contains(ConditionName);
	}

	bool OnDialogueEvent_Implementation(UDlgContext* Context, FName EventName) override
	{
		Events.Add(EventName);
		return true;
	}

	TSet<FName> TrueConditions;
	TArray<FName> Events;
	mutable TArray<FName> AskedConditions;
};
