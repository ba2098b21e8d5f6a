/*
 * Turns the named arguments of a dialogue text into values and keeps the argument records in step
 * with the text. UpdateTextArgumentArray rebuilds the records from the names found in the text;
 * ConstructText later asks each record for its value and formats the text with the results.
 * DisplayString ties the two together, being both the argument's name in the text and the key of
 * its value.
 */
#include "DlgTextArgument.h"

#include "DlgContext.h"
#include "DlgDialogueParticipant.h"
#include "DlgHelper.h"
#include "DlgTextArgumentCustom.h"
#include "Logging/DlgLogger.h"
#include "UObject/PropertyTypes.h"
#include "VXReflectionHelper.h"

// DisplayString is compared without regard to case, as in UpdateTextArgumentArray. Custom text
// arguments are compared by identity, so two separate objects with equal contents make the records
// differ.
bool FDlgTextArgument::operator==(const FDlgTextArgument& Other) const
{
	return DisplayString.Equals(Other.DisplayString, ESearchCase::IgnoreCase)
		&& Type == Other.Type
		&& ParticipantName == Other.ParticipantName
		&& VariableName == Other.VariableName
		&& CustomTextArgument == Other.CustomTextArgument;
}

// A missing participant or custom object is logged and gives a visible placeholder text, so the
// caller can still format the whole sentence.
FFormatArgumentValue FDlgTextArgument::ConstructFormatArgumentValue(const UDlgContext& Context, FName NodeOwner) const
{
	// A record that names no participant refers to the owner of the node.
	const FName TargetName = ParticipantName.IsNone() ? NodeOwner : ParticipantName;
	const UObject* Participant = Context.GetMutableParticipant(TargetName);
	if (!IsValid(Participant))
	{
		FDlgLogger::Get().Errorf(
			TEXT("FDlgTextArgument::ConstructFormatArgumentValue - No valid participant named `%s`. Using an INVALID text.\n"
				 "Context:\n\t%s, ParticipantName = %s, ArgumentType = %s"),
			*TargetName.ToString(),
			*Context.GetContextString(),
			*ParticipantName.ToString(),
			*ArgumentTypeToString(Type));
		return FFormatArgumentValue(FText::FromString(TEXT("[CustomTextArgument is INVALID. Missing Participant. Check log]")));
	}

	switch (Type)
	{
	case EDlgTextArgumentType::DisplayName:
		return FFormatArgumentValue(IDlgDialogueParticipant::Execute_GetParticipantDisplayName(Participant, NodeOwner));
	case EDlgTextArgumentType::Gender:
		return FFormatArgumentValue(IDlgDialogueParticipant::Execute_GetParticipantGender(Participant));
	// The two dialogue values are asked from the participant through its interface; the class
	// values below are read by reflection from the object's own properties.
	case EDlgTextArgumentType::DialogueInt:
		return FFormatArgumentValue(IDlgDialogueParticipant::Execute_GetIntValue(Participant, VariableName));
	case EDlgTextArgumentType::DialogueFloat:
		return FFormatArgumentValue(IDlgDialogueParticipant::Execute_GetFloatValue(Participant, VariableName));
	case EDlgTextArgumentType::ClassInt:
		return FFormatArgumentValue(FVXReflectionHelper::GetVariable<FIntProperty, int32>(Participant, VariableName));
	case EDlgTextArgumentType::ClassFloat:
		return FFormatArgumentValue(FVXReflectionHelper::GetVariable<FFloatProperty, float>(Participant, VariableName));
	case EDlgTextArgumentType::ClassText:
		return FFormatArgumentValue(FVXReflectionHelper::GetVariable<FTextProperty, FText>(Participant, VariableName));
	case EDlgTextArgumentType::Custom:
		if (!CustomTextArgument)
		{
			FDlgLogger::Get().Errorf(
				TEXT("FDlgTextArgument::ConstructFormatArgumentValue - CustomTextArgument is not set. Using an INVALID text.\n"
					 "Context:\n\t%s, Participant = %s"),
				*Context.GetContextString(),
				*Participant->GetPathName());
			return FFormatArgumentValue(FText::FromString(TEXT("[CustomTextArgument is INVALID. Missing Custom Text Argument. Check log]")));
		}
		return FFormatArgumentValue(CustomTextArgument->GetText(&Context, Participant, DisplayString));
	default:
		// A type without a case of its own is shown as the number 0.
		return FFormatArgumentValue(0);
	}
}

// Rebuilds the records to match the names in Text. With old records A and B and the text "{b}
// {C}", B keeps its settings and its old spelling, C gets a default record and A is dropped.
void FDlgTextArgument::UpdateTextArgumentArray(const FText& Text, TArray<FDlgTextArgument>& InOutArgumentArray)
{
	TArray<FString> NewArgumentNames;
	FText::GetFormatPatternParameters(FTextFormat(Text), NewArgumentNames);

	// The old records are moved out first because the array is refilled below while they are still
	// being searched.
	TArray<FDlgTextArgument> OldArguments = MoveTemp(InOutArgumentArray);
	InOutArgumentArray.Empty(NewArgumentNames.Num());

	// Texts hold a handful of arguments, so a linear search of the old records is cheapest.
	for (const FString& ArgumentName : NewArgumentNames)
	{
		const FDlgTextArgument* OldArgument = OldArguments.FindByPredicate([&ArgumentName](const FDlgTextArgument& Argument)
		{
			return Argument.DisplayString.Equals(ArgumentName, ESearchCase::IgnoreCase);
		});
		if (OldArgument)
		{
			InOutArgumentArray.Add(*OldArgument);
		}
		else
		{
			FDlgTextArgument& NewArgument = InOutArgumentArray.AddDefaulted_GetRef();
			NewArgument.DisplayString = ArgumentName;
		}
	}
}

// Computes the value of each record and puts it in the text under the record's DisplayString.
// NodeOwner stands in for records that name no participant.
FText FDlgTextArgument::ConstructText(const FText& Text, const TArray<FDlgTextArgument>& Arguments, const UDlgContext& Context, FName NodeOwner)
{
	FFormatNamedArguments Values;
	Values.Reserve(Arguments.Num());
	// By index, with the name copied first: custom arguments run content that may change the array.
	for (int32 ArgumentIndex = 0; ArgumentIndex < Arguments.Num(); ++ArgumentIndex)
	{
		FString Key = Arguments[ArgumentIndex].DisplayString;
		Values.Add(MoveTemp(Key), Arguments[ArgumentIndex].ConstructFormatArgumentValue(Context, NodeOwner));
	}
	// The result is marked culture invariant, so it does not count as text to be translated.
	return FText::AsCultureInvariant(FText::Format(FTextFormat(Text), Values));
}

FString FDlgTextArgument::ArgumentTypeToString(EDlgTextArgumentType Type)
{
	FString EnumValue;
	FDlgHelper::ConvertEnumToString<EDlgTextArgumentType>(TEXT("EDlgTextArgumentType"), Type, false, EnumValue);
	return EnumValue;
}
