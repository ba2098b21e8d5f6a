#pragma once

// Condition fixtures: a native participant whose interface answers come from a side table (shared with
// the script participant the tests build), with reflected fields of every kind that conditions read,
// and a custom condition that records its calls.

#include "Containers/Map.h"
#include "Containers/Set.h"
#include "DlgConditionCustom.h"
#include "DlgDialogueParticipant.h"
#include "UObject/NameTypes.h"
#include "UObject/Object.h"
#include "ConditionTestTypes.generated.h"

class UDlgContext;

// What a participant answers through the interface, kept apart from its reflected fields so that a
// condition reading the wrong one gives the wrong result.
struct FConditionTestAnswers
{
	TMap<FName, int32> Ints;
	TMap<FName, float> Floats;
	TMap<FName, bool> Bools;
	TMap<FName, FName> Names;
	TSet<FName> Conditions;
	const UDlgContext* LastContext = nullptr;
	int32 Calls = 0;

	static TMap<const UObject*, FConditionTestAnswers>& Table()
	{
		static TMap<const UObject*, FConditionTestAnswers> Answers;
		return Answers;
	}
	static FConditionTestAnswers& Of(const UObject* Participant) { return Table().FindOrAdd(Participant); }

	int32 GetInt(FName Name) { ++Calls; return Ints.FindRef(Name); }
	float GetFloat(FName Name) { ++Calls; return Floats.FindRef(Name); }
	bool GetBool(FName Name) { ++Calls; return Bools.FindRef(Name); }
	FName GetName(FName Name) { ++Calls; return Names.FindRef(Name); }
	bool Check(const UDlgContext* Context, FName Name)
	{
		++Calls;
		LastContext = Context;
		return Conditions.Contains(Name);
	}
};

UCLASS()
class UConditionTestParticipant : public UObject, public IDlgDialogueParticipant
{
	GENERATED_BODY()

public:
	bool CheckCondition_Implementation(const UDlgContext* Context, FName ConditionName) const override { return FConditionTestAnswers::Of(this).Check(Context, ConditionName); }
	float GetFloatValue_Implementation(FName ValueName) const override { return FConditionTestAnswers::Of(this).GetFloat(ValueName); }
	int32 GetIntValue_Implementation(FName ValueName) const override { return FConditionTestAnswers::Of(this).GetInt(ValueName); }
	bool GetBoolValue_Implementation(FName ValueName) const override { return FConditionTestAnswers::Of(this).GetBool(ValueName); }
	FName GetNameValue_Implementation(FName ValueName) const override { return FConditionTestAnswers::Of(this).GetName(ValueName); }

	UPROPERTY()
	int32 Gold = 0;

	UPROPERTY()
	float Ratio = 0.0f;

	UPROPERTY()
	bool bBrave = false;

	UPROPERTY()
	FName Mood;
};

UCLASS()
class UConditionTestCustom : public UDlgConditionCustom
{
	GENERATED_BODY()

public:
	bool IsConditionMet_Implementation(const UDlgContext* Context, const UObject* Participant) override
	{
		++Calls;
		LastContext = Context;
		LastParticipant = Participant;
		return bResult;
	}

	bool bResult = true;
	int32 Calls = 0;
	const UDlgContext* LastContext = nullptr;
	const UObject* LastParticipant = nullptr;
};
