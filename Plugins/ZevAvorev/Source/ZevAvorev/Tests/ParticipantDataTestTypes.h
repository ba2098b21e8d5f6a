#pragma once

// Fixtures of the participant-data tests: project-defined condition, event and text-argument
// classes (two of each, so that a set shows which class went in) and a native participant class
// whose default object answers to a name no other fixture uses; a node that records the text upkeep
// it is asked for.

#include "DlgConditionCustom.h"
#include "DlgDialogueParticipant.h"
#include "DlgEventCustom.h"
#include "DlgTextArgumentCustom.h"
#include "Containers/Array.h"
#include "Containers/String.h"
#include "Nodes/DlgNode.h"
#include "UObject/NameTypes.h"
#include "UObject/Object.h"
#include "UObject/ObjectMacros.h"
#include "ParticipantDataTestTypes.generated.h"

UCLASS()
class UParticipantDataTestCondition : public UDlgConditionCustom
{
	GENERATED_BODY()
};

UCLASS()
class UParticipantDataTestOtherCondition : public UDlgConditionCustom
{
	GENERATED_BODY()
};

UCLASS()
class UParticipantDataTestEvent : public UDlgEventCustom
{
	GENERATED_BODY()
};

UCLASS()
class UParticipantDataTestOtherEvent : public UDlgEventCustom
{
	GENERATED_BODY()
};

UCLASS()
class UParticipantDataTestTextArgument : public UDlgTextArgumentCustom
{
	GENERATED_BODY()
};

UCLASS()
class UParticipantDataTestOtherTextArgument : public UDlgTextArgumentCustom
{
	GENERATED_BODY()
};

UCLASS()
class UParticipantDataTestNativeHero : public UObject, public IDlgDialogueParticipant
{
	GENERATED_BODY()

public:
	FName GetParticipantName_Implementation() const override { return FName(TEXT("ParticipantDataHero")); }
};

UCLASS()
class UParticipantDataTestNode : public UDlgNode
{
	GENERATED_BODY()

public:
	void RebuildTextArguments(bool bEdges, bool bUpdateGraphNode = true) override
	{
		Record(TEXT("Arguments"), bEdges, bUpdateGraphNode);
		Super::RebuildTextArguments(bEdges, bUpdateGraphNode);
	}

	void UpdateTextsValuesFromDefaultsAndRemappings(const UZevAvorevSettings& Settings, bool bEdges, bool bUpdateGraphNode = true) override
	{
		Record(TEXT("Defaults"), bEdges, bUpdateGraphNode);
		Super::UpdateTextsValuesFromDefaultsAndRemappings(Settings, bEdges, bUpdateGraphNode);
	}

	void UpdateTextsNamespacesAndKeys(const UZevAvorevSettings& Settings, bool bEdges, bool bUpdateGraphNode = true) override
	{
		Record(TEXT("Keys"), bEdges, bUpdateGraphNode);
	}

	// As "What(edges,graph)", in call order.
	TArray<FString> Calls;

private:
	void Record(const TCHAR* What, bool bEdges, bool bUpdateGraphNode)
	{
		Calls.Add(FString::Printf(TEXT("%s(%d,%d)"), What, bEdges ? 1 : 0, bUpdateGraphNode ? 1 : 0));
	}
};
