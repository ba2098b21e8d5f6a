#pragma once

// FDlgCondition: one yes-or-no question asked while a dialogue runs (of a participant, of the visit
// history or of another node); edges and nodes hold arrays of them, evaluated by EvaluateArray.

#include "Containers/Array.h"
#include "Containers/String.h"
#include "CoreTypes.h"
#include "Misc/Guid.h"
#include "UObject/Class.h"
#include "UObject/NameTypes.h"
#include "UObject/ObjectMacros.h"
#include "DlgCondition.generated.h"

class UDlgConditionCustom;
class UDlgContext;
class UObject;

// How a condition counts inside its array.
UENUM(BlueprintType)
enum class EDlgConditionStrength : uint8
{
	// Must hold; the first failure ends the evaluation.
	Strong,
	// One weak condition of the array must hold.
	Weak
};

UENUM(BlueprintType)
enum class EDlgConditionType : uint8
{
	IntCall,
	FloatCall,
	BoolCall,
	NameCall,
	EventCall,
	ClassIntVariable,
	ClassFloatVariable,
	ClassBoolVariable,
	ClassNameVariable,
	WasNodeVisited,
	HasSatisfiedChild,
	Custom
};

UENUM(BlueprintType)
enum class EDlgOperation : uint8
{
	Equal,
	NotEqual,
	Less,
	LessOrEqual,
	Greater,
	GreaterOrEqual
};

// Where the right-hand side of a comparison comes from.
UENUM(BlueprintType)
enum class EDlgCompare : uint8
{
	ToConst,
	ToVariable,
	ToClassVariable
};

USTRUCT(BlueprintType)
struct ZEVAVOREV_API FDlgCondition
{
	GENERATED_BODY()

public:
	// True when every strong condition holds and, if there are weak ones, at least one of them.
	// A None ParticipantName asks the participant named FallbackParticipantName.
	static bool EvaluateArray(const UDlgContext& Context, const TArray<FDlgCondition>& DlgConditionArray,
		FName FallbackParticipantName);

	// Participant is null when the context has no valid participant of that name.
	bool IsConditionMet(const UDlgContext& Context, const UObject* Participant) const;

	bool CheckInt(const UDlgContext& Context, int32 IntValue) const;
	bool CheckFloat(const UDlgContext& Context, float FloatValue) const;
	bool CheckBool(const UDlgContext& Context, bool bValue) const;
	bool CheckName(const UDlgContext& Context, FName NameValue) const;

	// Reports (with the caller's name) and returns false when Participant is null or pending destruction.
	bool ValidateIsParticipantValid(const UDlgContext& Context, const FString& ContextString,
		const UObject* Participant) const;

	static FString ConditionTypeToString(EDlgConditionType Type);

	bool operator==(const FDlgCondition& Other) const;
	bool operator!=(const FDlgCondition& Other) const { return !(*this == Other); }

public:
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Dialogue|Condition")
	EDlgConditionStrength Strength = EDlgConditionStrength::Strong;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Dialogue|Condition")
	EDlgConditionType ConditionType = EDlgConditionType::IntCall;

	// None asks the fallback participant given to EvaluateArray.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Dialogue|Condition")
	FName ParticipantName;

	// Variable or condition name asked of the participant; the property name for the class-variable types.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Dialogue|Condition")
	FName CallbackName;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Dialogue|Condition")
	EDlgOperation Operation = EDlgOperation::Equal;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Dialogue|Condition")
	EDlgCompare CompareType = EDlgCompare::ToConst;

	// Supplies the right-hand side for ToVariable and ToClassVariable; no fallback.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Dialogue|Condition")
	FName OtherParticipantName;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Dialogue|Condition")
	FName OtherVariableName;

	// Constant of integer comparisons; the node index for WasNodeVisited and HasSatisfiedChild.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Dialogue|Condition")
	int32 IntValue = 0;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Dialogue|Condition")
	float FloatValue = 0.0f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Dialogue|Condition")
	FName NameValue;

	// The expected answer: boolean constant, and what boolean results are compared with.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Dialogue|Condition")
	bool bBoolValue = true;

	// WasNodeVisited: true asks the global memory, false the context's own history.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Dialogue|Condition")
	bool bLongTermMemory = true;

	// Node identity for WasNodeVisited and HasSatisfiedChild; filled by the authoring tools.
	UPROPERTY(VisibleAnywhere, BlueprintReadWrite, Category = "Dialogue|Condition")
	FGuid GUID;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Instanced, Category = "Dialogue|Condition")
	UDlgConditionCustom* CustomCondition = nullptr;
};

template <>
struct TStructOpsTypeTraits<FDlgCondition> : public TStructOpsTypeTraitsBase2<FDlgCondition>
{
	enum
	{
		WithIdenticalViaEquality = true,
	};
};
