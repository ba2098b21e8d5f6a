/*
 * Sorts the names that conditions, events and text arguments refer to into the sets of a
 * participant's data. The type of each record picks the set, dialogue values and class variables
 * are kept apart, and custom objects are recorded by class. A condition can name two variables:
 * the primary method files its own name and the secondary method the one it is compared with, so
 * covering a condition takes both calls.
 */
#include "DlgParticipantData.h"

#include "DlgCondition.h"
#include "DlgConditionCustom.h"
#include "DlgEvent.h"
#include "DlgEventCustom.h"
#include "DlgTextArgument.h"
#include "DlgTextArgumentCustom.h"

void FDlgParticipantData::AddConditionPrimaryData(const FDlgCondition& Condition)
{
	switch (Condition.ConditionType)
	{
	case EDlgConditionType::IntCall:
		IntVariableNames.Add(Condition.CallbackName);
		break;
	case EDlgConditionType::FloatCall:
		FloatVariableNames.Add(Condition.CallbackName);
		break;
	case EDlgConditionType::BoolCall:
		BoolVariableNames.Add(Condition.CallbackName);
		break;
	case EDlgConditionType::NameCall:
		NameVariableNames.Add(Condition.CallbackName);
		break;
	// An event call used as a condition goes to Conditions, not to Events, which AddEventData
	// fills.
	case EDlgConditionType::EventCall:
		Conditions.Add(Condition.CallbackName);
		break;
	case EDlgConditionType::ClassIntVariable:
		ClassIntVariableNames.Add(Condition.CallbackName);
		break;
	case EDlgConditionType::ClassFloatVariable:
		ClassFloatVariableNames.Add(Condition.CallbackName);
		break;
	case EDlgConditionType::ClassBoolVariable:
		ClassBoolVariableNames.Add(Condition.CallbackName);
		break;
	case EDlgConditionType::ClassNameVariable:
		ClassNameVariableNames.Add(Condition.CallbackName);
		break;
	case EDlgConditionType::Custom:
		// An unset custom object adds nothing. Otherwise its class is stored, not the instance.
		if (Condition.CustomCondition)
		{
			CustomConditions.Add(Condition.CustomCondition->GetClass());
		}
		break;
	// These types file no name, and neither does a type without a case of its own.
	case EDlgConditionType::WasNodeVisited:
	case EDlgConditionType::HasSatisfiedChild:
	default:
		break;
	}
}

// Files the variable on the other side of a comparison. With a compare type other than the two
// variable ones, OtherVariableName is not used and nothing is filed.
void FDlgParticipantData::AddConditionSecondaryData(const FDlgCondition& Condition)
{
	const bool bToVariable = Condition.CompareType == EDlgCompare::ToVariable;
	if (!bToVariable && Condition.CompareType != EDlgCompare::ToClassVariable)
	{
		return;
	}

	// The kind of the compared value follows the condition's type; the set follows where it is read.
	TSet<FName>* Names = nullptr;
	// For example, an IntCall condition compared with a class variable has its CallbackName filed
	// in IntVariableNames by the primary method and its OtherVariableName in ClassIntVariableNames
	// here. With ToVariable both names land in IntVariableNames.
	switch (Condition.ConditionType)
	{
	case EDlgConditionType::IntCall:
	case EDlgConditionType::ClassIntVariable:
		Names = bToVariable ? &IntVariableNames : &ClassIntVariableNames;
		break;
	case EDlgConditionType::FloatCall:
	case EDlgConditionType::ClassFloatVariable:
		Names = bToVariable ? &FloatVariableNames : &ClassFloatVariableNames;
		break;
	case EDlgConditionType::BoolCall:
	case EDlgConditionType::ClassBoolVariable:
		Names = bToVariable ? &BoolVariableNames : &ClassBoolVariableNames;
		break;
	case EDlgConditionType::NameCall:
	case EDlgConditionType::ClassNameVariable:
		Names = bToVariable ? &NameVariableNames : &ClassNameVariableNames;
		break;
	default:
		break;
	}
	// Names is still null for types without a case above, such as EventCall or Custom.
	if (Names)
	{
		Names->Add(Condition.OtherVariableName);
	}
}

// A variable that an event modifies goes into the same set as one that a condition reads, so the
// sets tell which variables are used but not how.
void FDlgParticipantData::AddEventData(const FDlgEvent& Event)
{
	switch (Event.EventType)
	{
	case EDlgEventType::Event:
		Events.Add(Event.EventName);
		break;
	case EDlgEventType::ModifyInt:
		IntVariableNames.Add(Event.EventName);
		break;
	case EDlgEventType::ModifyFloat:
		FloatVariableNames.Add(Event.EventName);
		break;
	case EDlgEventType::ModifyBool:
		BoolVariableNames.Add(Event.EventName);
		break;
	case EDlgEventType::ModifyName:
		NameVariableNames.Add(Event.EventName);
		break;
	case EDlgEventType::ModifyClassIntVariable:
		ClassIntVariableNames.Add(Event.EventName);
		break;
	case EDlgEventType::ModifyClassFloatVariable:
		ClassFloatVariableNames.Add(Event.EventName);
		break;
	case EDlgEventType::ModifyClassBoolVariable:
		ClassBoolVariableNames.Add(Event.EventName);
		break;
	case EDlgEventType::ModifyClassNameVariable:
		ClassNameVariableNames.Add(Event.EventName);
		break;
	case EDlgEventType::Custom:
		if (Event.CustomEvent)
		{
			CustomEvents.Add(Event.CustomEvent->GetClass());
		}
		break;
	default:
		break;
	}
}

void FDlgParticipantData::AddTextArgumentData(const FDlgTextArgument& TextArgument)
{
	switch (TextArgument.Type)
	{
	case EDlgTextArgumentType::DialogueInt:
		IntVariableNames.Add(TextArgument.VariableName);
		break;
	case EDlgTextArgumentType::DialogueFloat:
		FloatVariableNames.Add(TextArgument.VariableName);
		break;
	case EDlgTextArgumentType::ClassInt:
		ClassIntVariableNames.Add(TextArgument.VariableName);
		break;
	case EDlgTextArgumentType::ClassFloat:
		ClassFloatVariableNames.Add(TextArgument.VariableName);
		break;
	// ClassText has a set of its own, which neither conditions nor events fill.
	case EDlgTextArgumentType::ClassText:
		ClassTextVariableNames.Add(TextArgument.VariableName);
		break;
	case EDlgTextArgumentType::Custom:
		if (TextArgument.CustomTextArgument)
		{
			CustomTextArguments.Add(TextArgument.CustomTextArgument->GetClass());
		}
		break;
	// Both values come from the participant itself, so there is no variable name to file.
	case EDlgTextArgumentType::DisplayName:
	case EDlgTextArgumentType::Gender:
	default:
		break;
	}
}
