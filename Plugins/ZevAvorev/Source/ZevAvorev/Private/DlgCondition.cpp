/*
 * Decides whether a dialogue condition holds for a running context. EvaluateArray finds the
 * participant of each condition and combines the results by strength, while IsConditionMet picks
 * where the tested value comes from: an interface call, a reflected class variable, the visit
 * record or a node's children. The Check functions then compare that value with the condition's
 * own constant or with a variable of another participant. A missing participant is logged and
 * makes the condition false, even one that asks for false, unless a custom object decides.
 * HasSatisfiedChild can lead back here through the node graph, so the nodes being evaluated are
 * kept in a shared list.
 */
#include "DlgCondition.h"

#include <type_traits>

#include "Containers/Set.h"
#include "DlgConditionCustom.h"
#include "DlgContext.h"
#include "DlgDialogueParticipant.h"
#include "DlgHelper.h"
#include "Logging/DlgLogger.h"
#include "Math/MathUtility.h"
#include "Nodes/DlgNode.h"
#include "UObject/PropertyTypes.h"
#include "VXReflectionHelper.h"

namespace
{
	// Float equality is an absolute test, so away from zero it is practically exact.
	constexpr float FloatEqualTolerance = 1e-8f;

	// A HasSatisfiedChild condition restarts the node cycle guard (it asks with an empty node set), so
	// content can make it ask about a node whose own evaluation is still running. The nodes whose
	// HasSatisfiedChild evaluation is running are kept here (one game thread), with a depth limit so that
	// a long chain of distinct nodes cannot exhaust the stack either.
	constexpr int32 MaxNestedSatisfiedChildChecks = 256;

	// One list serves all contexts, so the depth limit counts nesting across dialogues too. Its
	// order mirrors the nesting of the running calls.
	TArray<const UDlgNode*>& NodesInSatisfiedChildCheck()
	{
		static TArray<const UDlgNode*> Nodes;
		return Nodes;
	}

	// Pushes on construction and pops on destruction, so the list shrinks again whichever way the
	// evaluation returns. Pop removes the last entry without looking at which node it is, so
	// scopes must end in reverse order. Copying is deleted because a copy would pop an entry it
	// never pushed.
	struct FScopedSatisfiedChildCheck
	{
		explicit FScopedSatisfiedChildCheck(const UDlgNode* Node) { NodesInSatisfiedChildCheck().Push(Node); }
		~FScopedSatisfiedChildCheck() { NodesInSatisfiedChildCheck().Pop(); }
		FScopedSatisfiedChildCheck(const FScopedSatisfiedChildCheck&) = delete;
		FScopedSatisfiedChildCheck& operator=(const FScopedSatisfiedChildCheck&) = delete;
	};

	// These wrappers give the reflection reads the same signature as the interface calls, so
	// GetValueToCheckAgainst can take either as a function pointer.
	int32 GetClassInt(const UObject* Participant, FName Name) { return FVXReflectionHelper::GetVariable<FIntProperty, int32>(Participant, Name); }
	float GetClassFloat(const UObject* Participant, FName Name) { return FVXReflectionHelper::GetVariable<FFloatProperty, float>(Participant, Name); }
	bool GetClassBool(const UObject* Participant, FName Name) { return FVXReflectionHelper::GetVariable<FBoolProperty, bool>(Participant, Name); }
	FName GetClassName(const UObject* Participant, FName Name) { return FVXReflectionHelper::GetVariable<FNameProperty, FName>(Participant, Name); }

	bool IsComparedToVariable(const FDlgCondition& Condition)
	{
		return Condition.CompareType == EDlgCompare::ToVariable || Condition.CompareType == EDlgCompare::ToClassVariable;
	}

	// When the condition compares to another participant's variable, replaces InOutValue (the
	// condition's own constant) by that variable; false when that participant is missing.
	template <typename T>
	bool GetValueToCheckAgainst(const FDlgCondition& Condition, const UDlgContext& Context, const TCHAR* Caller,
		T (*GetValue)(const UObject*, FName), T (*GetClassVariable)(const UObject*, FName), T& InOutValue)
	{
		if (!IsComparedToVariable(Condition))
		{
			return true;
		}
		// The other participant is looked up by its stored name as it stands: the fallback name of
		// EvaluateArray does not apply to it.
		const UObject* OtherParticipant = Context.GetMutableParticipant(Condition.OtherParticipantName);
		if (!Condition.ValidateIsParticipantValid(Context, Caller, OtherParticipant))
		{
			return false;
		}
		InOutValue = Condition.CompareType == EDlgCompare::ToVariable
			? GetValue(OtherParticipant, Condition.OtherVariableName)
			: GetClassVariable(OtherParticipant, Condition.OtherVariableName);
		return true;
	}

	// For floats, 0 and 5e-9 count as equal, while 1 and the next float above it, about 1.2e-7
	// away, do not.
	template <typename T>
	bool AreEqual(T Value, T Other)
	{
		if constexpr (std::is_floating_point_v<T>)
		{
			return FMath::Abs(Value - Other) <= FloatEqualTolerance;
		}
		return Value == Other;
	}

	// Not !AreEqual: a NaN is neither equal nor different.
	template <typename T>
	bool AreDifferent(T Value, T Other)
	{
		if constexpr (std::is_floating_point_v<T>)
		{
			return FMath::Abs(Value - Other) > FloatEqualTolerance;
		}
		return Value != Other;
	}

	// The ordering tests use no tolerance, so for the floats 0 and 5e-9 both Equal and Less hold.
	// With a NaN on either side every operation gives false. An operation without a case, which
	// data can contain, is logged and gives false.
	template <typename T>
	bool CompareNumbers(const UDlgContext& Context, const TCHAR* Caller, EDlgOperation Operation, T Value, T Other)
	{
		switch (Operation)
		{
		case EDlgOperation::Equal:
			return AreEqual(Value, Other);
		case EDlgOperation::NotEqual:
			return AreDifferent(Value, Other);
		case EDlgOperation::Less:
			return Value < Other;
		case EDlgOperation::LessOrEqual:
			return Value <= Other;
		case EDlgOperation::Greater:
			return Value > Other;
		case EDlgOperation::GreaterOrEqual:
			return Value >= Other;
		default:
			FDlgLogger::Get().Error(Context.GetErrorMessageWithContext(FString::Printf(
				TEXT("%s - Invalid Operation = %d"), Caller, static_cast<int32>(Operation))));
			return false;
		}
	}
}

// Every strong condition must hold and, if there are weak ones, at least one of those as well.
// Weak results of false and true pass, a single weak false fails, and an empty array passes. The
// first strong failure ends the loop, so later conditions, custom objects included, are not asked.
bool FDlgCondition::EvaluateArray(const UDlgContext& Context, const TArray<FDlgCondition>& DlgConditionArray,
	FName FallbackParticipantName)
{
	bool bHasAnyWeak = false;
	bool bAnyWeakSatisfied = false;
	for (const FDlgCondition& Condition : DlgConditionArray)
	{
		// The fallback fills in only for an empty name. A named participant that is absent is not
		// replaced and reaches the condition as null.
		const FName ParticipantName = Condition.ParticipantName == NAME_None ? FallbackParticipantName : Condition.ParticipantName;
		const UObject* Participant = Context.GetMutableParticipant(ParticipantName);
		const bool bSatisfied = Condition.IsConditionMet(Context, Participant);
		if (Condition.Strength == EDlgConditionStrength::Weak)
		{
			bHasAnyWeak = true;
			bAnyWeakSatisfied |= bSatisfied;
		}
		else if (!bSatisfied)
		{
			// Any strength other than Weak (a value read from a file included) counts as strong.
			return false;
		}
	}
	return !bHasAnyWeak || bAnyWeakSatisfied;
}

bool FDlgCondition::IsConditionMet(const UDlgContext& Context, const UObject* Participant) const
{
	// The two excluded types ask about nodes of the dialogue and need no participant. For the
	// others a missing participant is logged at once, but the result is held back until the custom
	// branch has had its turn.
	bool bHasParticipant = true;
	if (ConditionType != EDlgConditionType::WasNodeVisited && ConditionType != EDlgConditionType::HasSatisfiedChild)
	{
		bHasParticipant = ValidateIsParticipantValid(Context, TEXT("IsConditionMet"), Participant);
	}

	if (ConditionType == EDlgConditionType::Custom)
	{
		// The custom object decides for itself what a missing participant means.
		if (CustomCondition)
		{
			return CustomCondition->IsConditionMet(&Context, Participant);
		}
		FDlgLogger::Get().Error(Context.GetErrorMessageWithContext(FString::Printf(
			TEXT("IsConditionMet - Custom condition without a CustomCondition object (Participant = `%s`)"),
			Participant ? *Participant->GetPathName() : TEXT("None"))));
		return false;
	}

	if (!bHasParticipant)
	{
		return false;
	}

	// Past the check above, each case that uses Participant has a valid one.
	switch (ConditionType)
	{
	case EDlgConditionType::IntCall:
		return CheckInt(Context, IDlgDialogueParticipant::Execute_GetIntValue(Participant, CallbackName));
	case EDlgConditionType::FloatCall:
		return CheckFloat(Context, IDlgDialogueParticipant::Execute_GetFloatValue(Participant, CallbackName));
	case EDlgConditionType::BoolCall:
		return CheckBool(Context, IDlgDialogueParticipant::Execute_GetBoolValue(Participant, CallbackName));
	case EDlgConditionType::NameCall:
		return CheckName(Context, IDlgDialogueParticipant::Execute_GetNameValue(Participant, CallbackName));
	case EDlgConditionType::EventCall:
		// bBoolValue is the wanted answer: when it is false, the condition holds if CheckCondition
		// returns false.
		return IDlgDialogueParticipant::Execute_CheckCondition(Participant, &Context, CallbackName) == bBoolValue;

	case EDlgConditionType::ClassIntVariable:
		return CheckInt(Context, GetClassInt(Participant, CallbackName));
	case EDlgConditionType::ClassFloatVariable:
		return CheckFloat(Context, GetClassFloat(Participant, CallbackName));
	case EDlgConditionType::ClassBoolVariable:
		return CheckBool(Context, GetClassBool(Participant, CallbackName));
	case EDlgConditionType::ClassNameVariable:
		return CheckName(Context, GetClassName(Participant, CallbackName));

	case EDlgConditionType::WasNodeVisited:
		// With bLongTermMemory the question goes to the memory singleton under the dialogue's
		// GUID, otherwise to the history of this context alone.
		return Context.IsNodeVisited(IntValue, GUID, !bLongTermMemory) == bBoolValue;

	case EDlgConditionType::HasSatisfiedChild:
	{
		// A valid GUID takes precedence over IntValue, and the index is not tried when that GUID
		// finds nothing. A missing node gives false even if bBoolValue is false.
		const UDlgNode* Node = GUID.IsValid() ? Context.GetNodeFromGUID(GUID) : Context.GetNodeFromIndex(IntValue);
		if (!Node)
		{
			return false;
		}

		TArray<const UDlgNode*>& Running = NodesInSatisfiedChildCheck();
		// Suppose an edge of node 3 carries a condition that asks HasSatisfiedChild of node 3. The
		// first request puts node 3 in the list, the nested one finds it here and answers false,
		// and the recursion ends. That answer does not depend on bBoolValue.
		if (Running.Contains(Node))
		{
			FDlgLogger::Get().Error(Context.GetErrorMessageWithContext(FString::Printf(
				TEXT("IsConditionMet - HasSatisfiedChild condition for the node with index = %d (GUID = %s) refers back to a node whose children are being evaluated; it is false"),
				IntValue, *GUID.ToString())));
			return false;
		}
		if (Running.Num() >= MaxNestedSatisfiedChildChecks)
		{
			FDlgLogger::Get().Error(Context.GetErrorMessageWithContext(FString::Printf(
				TEXT("IsConditionMet - HasSatisfiedChild condition for the node with index = %d (GUID = %s) nests deeper than %d HasSatisfiedChild conditions; it is false"),
				IntValue, *GUID.ToString(), MaxNestedSatisfiedChildChecks)));
			return false;
		}

		// Has to come after both checks, as a node pushed earlier would find itself in the list,
		// and has to live until the call below has returned.
		const FScopedSatisfiedChildCheck Scope(Node);
		return Node->HasAnySatisfiedChild(Context, TSet<const UDlgNode*>()) == bBoolValue;
	}

	// A type without a case above is false, with no log entry of its own.
	default:
		return false;
	}
}

// The participant's value stands on the left of the operation: an InIntValue of 5, an IntValue of
// 3 and Greater test 5 > 3, which holds. The && skips the comparison when the other participant is
// missing, so the result is then false.
bool FDlgCondition::CheckInt(const UDlgContext& Context, int32 InIntValue) const
{
	int32 ValueToCheckAgainst = IntValue;
	return GetValueToCheckAgainst(*this, Context, TEXT("CheckInt"), &IDlgDialogueParticipant::Execute_GetIntValue, &GetClassInt, ValueToCheckAgainst)
		&& CompareNumbers(Context, TEXT("CheckInt"), Operation, InIntValue, ValueToCheckAgainst);
}

bool FDlgCondition::CheckFloat(const UDlgContext& Context, float InFloatValue) const
{
	float ValueToCheckAgainst = FloatValue;
	return GetValueToCheckAgainst(*this, Context, TEXT("CheckFloat"), &IDlgDialogueParticipant::Execute_GetFloatValue, &GetClassFloat, ValueToCheckAgainst)
		&& CompareNumbers(Context, TEXT("CheckFloat"), Operation, InFloatValue, ValueToCheckAgainst);
}

bool FDlgCondition::CheckBool(const UDlgContext& Context, bool bValue) const
{
	// bBoolValue has two roles, hence the separate branch. Against a constant it is the wanted
	// value itself; against a variable it says whether the two should match. With bValue true,
	// bOtherValue false and bBoolValue false, (true == false) == false holds. Operation plays no
	// part.
	if (!IsComparedToVariable(*this))
	{
		return bValue == bBoolValue;
	}
	bool bOtherValue = false;
	// bBoolValue true asks "equal", false asks "different".
	return GetValueToCheckAgainst(*this, Context, TEXT("CheckBool"), &IDlgDialogueParticipant::Execute_GetBoolValue, &GetClassBool, bOtherValue)
		&& (bValue == bOtherValue) == bBoolValue;
}

// Here bBoolValue chooses between equal and different for the constant as well as for a variable.
// FName equality ignores case, so `Guard` and `guard` match.
bool FDlgCondition::CheckName(const UDlgContext& Context, FName InNameValue) const
{
	FName ValueToCheckAgainst = NameValue;
	return GetValueToCheckAgainst(*this, Context, TEXT("CheckName"), &IDlgDialogueParticipant::Execute_GetNameValue, &GetClassName, ValueToCheckAgainst)
		&& (InNameValue == ValueToCheckAgainst) == bBoolValue;
}

// IsValid also refuses an object marked for destruction, so a pointer that is not null can still
// fail. Both the condition's own participant and the compared one are tested here, and
// ContextString tells them apart in the log. The logged ParticipantName is the stored one, so it
// reads None when the fallback was used.
bool FDlgCondition::ValidateIsParticipantValid(const UDlgContext& Context, const FString& ContextString,
	const UObject* Participant) const
{
	if (IsValid(Participant))
	{
		return true;
	}

	FDlgLogger::Get().Error(Context.GetErrorMessageWithContext(FString::Printf(
		TEXT("%s - Participant is null or pending kill for a condition of type `%s` (ParticipantName = `%s`, OtherParticipantName = `%s`)"),
		*ContextString, *ConditionTypeToString(ConditionType), *ParticipantName.ToString(), *OtherParticipantName.ToString())));
	return false;
}

FString FDlgCondition::ConditionTypeToString(EDlgConditionType Type)
{
	FString EnumValue;
	FDlgHelper::ConvertEnumToString<EDlgConditionType>(TEXT("EDlgConditionType"), Type, false, EnumValue);
	return EnumValue;
}

// Fields that the condition's type ignores count too, so two conditions that behave alike can
// still be unequal. The float tolerance makes equality non-transitive: 0 matches 8e-9, and 8e-9
// matches 1.6e-8, but 0 does not match 1.6e-8. Custom conditions match only if they are the same
// object.
bool FDlgCondition::operator==(const FDlgCondition& Other) const
{
	return Strength == Other.Strength &&
		ConditionType == Other.ConditionType &&
		ParticipantName == Other.ParticipantName &&
		CallbackName == Other.CallbackName &&
		IntValue == Other.IntValue &&
		FMath::Abs(FloatValue - Other.FloatValue) <= FloatEqualTolerance &&
		NameValue == Other.NameValue &&
		bBoolValue == Other.bBoolValue &&
		bLongTermMemory == Other.bLongTermMemory &&
		Operation == Other.Operation &&
		CompareType == Other.CompareType &&
		OtherParticipantName == Other.OtherParticipantName &&
		OtherVariableName == Other.OtherVariableName &&
		GUID == Other.GUID &&
		CustomCondition == Other.CustomCondition;
}
