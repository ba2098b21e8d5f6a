/*
 * Carries out one dialogue event on a participant. Call validates the participant first, then goes
 * by EventType: a custom event object runs its own code, the plain event and the Modify types go
 * through the participant interface, and the ModifyClass types write a member variable of the
 * participant through reflection. Apart from custom events, nothing is executed without a valid
 * participant, and validation logs the reason.
 */
#include "DlgEvent.h"

#include "DlgContext.h"
#include "DlgDialogueParticipant.h"
#include "DlgEventCustom.h"
#include "DlgHelper.h"
#include "Logging/DlgLogger.h"
#include "Math/MathUtility.h"
#include "UObject/PropertyTypes.h"
#include "VXReflectionHelper.h"

bool FDlgEvent::operator==(const FDlgEvent& Other) const
{
	// Floats within 1e-4 count as equal: 1.0 matches 1.00005 but not 1.001. CustomEvent is
	// compared by pointer, so two separate instances with the same contents make the events
	// differ.
	return ParticipantName == Other.ParticipantName
		&& EventName == Other.EventName
		&& IntValue == Other.IntValue
		&& FMath::IsNearlyEqual(FloatValue, Other.FloatValue, 1e-4f)
		&& NameValue == Other.NameValue
		&& bDelta == Other.bDelta
		&& bValue == Other.bValue
		&& EventType == Other.EventType
		&& CustomEvent == Other.CustomEvent;
}

void FDlgEvent::Call(UDlgContext& Context, const FString& OperationName, UObject* Participant) const
{
	const FString CallName = FString::Printf(TEXT("%s::Call"), *OperationName);
	// Validated for custom events too: their result is not used to stop the call, but the log
	// entry is still wanted.
	const bool bValidParticipant = ValidateIsParticipantValid(Context, CallName, Participant);

	// A custom event decides for itself what a missing participant means.
	if (EventType == EDlgEventType::Custom)
	{
		if (CustomEvent)
		{
			CustomEvent->EnterEvent(&Context, Participant);
		}
		else
		{
			FDlgLogger::Get().Errorf(
				TEXT("%s - CustomEvent is not set. Ignoring the Custom event.\nContext:\n\t%s, Participant = %s"),
				*CallName,
				*Context.GetContextString(),
				Participant ? *Participant->GetPathName() : TEXT("INVALID"));
		}
		return;
	}

	// The interface calls and the reflection helpers below work on the participant itself, so they
	// must not be reached without one.
	if (!bValidParticipant)
	{
		return;
	}

	switch (EventType)
	{
	case EDlgEventType::Event:
		// The static Execute_ form also reaches implementations made in Blueprint, which a C++
		// cast to the interface would miss.
		IDlgDialogueParticipant::Execute_OnDialogueEvent(Participant, &Context, EventName);
		break;
	case EDlgEventType::ModifyInt:
		// Whether bDelta adds or sets is up to the participant's implementation here; the object
		// may store the value wherever it likes.
		IDlgDialogueParticipant::Execute_ModifyIntValue(Participant, EventName, bDelta, IntValue);
		break;
	case EDlgEventType::ModifyFloat:
		IDlgDialogueParticipant::Execute_ModifyFloatValue(Participant, EventName, bDelta, FloatValue);
		break;
	case EDlgEventType::ModifyBool:
		IDlgDialogueParticipant::Execute_ModifyBoolValue(Participant, EventName, bValue);
		break;
	case EDlgEventType::ModifyName:
		IDlgDialogueParticipant::Execute_ModifyNameValue(Participant, EventName, NameValue);
		break;
	case EDlgEventType::ModifyClassIntVariable:
		// From here EventName is the name of a variable in the participant's class. Note the
		// argument order: the value comes before bDelta, the reverse of the interface calls, and a
		// swap would still compile because bool and numbers convert silently.
		FVXReflectionHelper::ModifyVariable<FIntProperty>(Participant, EventName, IntValue, bDelta);
		break;
	case EDlgEventType::ModifyClassFloatVariable:
		FVXReflectionHelper::ModifyVariable<FFloatProperty>(Participant, EventName, FloatValue, bDelta);
		break;
	case EDlgEventType::ModifyClassBoolVariable:
		FVXReflectionHelper::SetVariable<FBoolProperty>(Participant, EventName, bValue);
		break;
	case EDlgEventType::ModifyClassNameVariable:
		FVXReflectionHelper::SetVariable<FNameProperty>(Participant, EventName, NameValue);
		break;
	default:
		break;
	}
}

bool FDlgEvent::ValidateIsParticipantValid(const UDlgContext& Context, const FString& OperationName, const UObject* Participant) const
{
	// IsValid also refuses an object that is already marked for destruction, so a non-null pointer
	// can end up in the log below.
	if (IsValid(Participant))
	{
		return true;
	}

	if (EventType == EDlgEventType::Custom)
	{
		FDlgLogger::Get().Errorf(
			TEXT("%s - The participant is missing or not valid. The custom event is called with a null participant.\n"
				 "Context:\n\t%s, ParticipantName = %s, EventType = %s, CustomEventName = %s"),
			*OperationName,
			*Context.GetContextString(),
			*ParticipantName.ToString(),
			*EventTypeToString(EventType),
			*GetCustomEventName());
	}
	else
	{
		FDlgLogger::Get().Errorf(
			TEXT("%s - The participant is missing or not valid. Ignoring the event.\n"
				 "Context:\n\t%s, ParticipantName = %s, EventType = %s, EventName = %s"),
			*OperationName,
			*Context.GetContextString(),
			*ParticipantName.ToString(),
			*EventTypeToString(EventType),
			*EventName.ToString());
	}
	return false;
}

FString FDlgEvent::EventTypeToString(EDlgEventType Type)
{
	FString EnumValue;
	FDlgHelper::ConvertEnumToString<EDlgEventType>(TEXT("EDlgEventType"), Type, false, EnumValue);
	return EnumValue;
}

FString FDlgEvent::GetCustomEventName() const
{
	return CustomEvent ? CustomEvent->GetName() : TEXT("INVALID");
}
