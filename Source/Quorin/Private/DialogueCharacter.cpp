/*
 * Answers a dialogue's questions about a character by finding the variable of the given name and
 * type on the character's class through reflection. The getters return what the helper reads. The
 * modifiers write through the helper and then report whether such a variable exists, so a wrong
 * name or type comes back as false. Events are passed to BP_OnDialogueEvent.
 */
#include "DialogueCharacter.h"

#include "Engine/World.h"
#include "EngineUtils.h"
#include "UObject/PropertyTypes.h"
#include "VXReflectionHelper.h"

namespace DialogueCharacter
{
	// The type is part of the match: an int32 variable asked for as FFloatProperty counts as
	// absent.
	template <typename PropertyType>
	bool HasVariable(const UObject* Object, FName Name)
	{
		return FindFProperty<PropertyType>(Object->GetClass(), Name) != nullptr;
	}

	const TCHAR* const DefeatedSuffix = TEXT("Defeated");

	// "EnemyDefeated": whether the character named Enemy lies dead; false when there is none.
	bool IsCharacterDefeated(const UWorld* World, FName ConditionName)
	{
		const FString Condition = ConditionName.ToString();
		if (!World || !Condition.EndsWith(DefeatedSuffix, ESearchCase::CaseSensitive)) { return false; }
		// Removes the suffix's 8 letters, so the 13 of EnemyDefeated leave Enemy.
		const FString CharacterName = Condition.LeftChop(FCString::Strlen(DefeatedSuffix));
		for (TActorIterator<ACharacterBase> It(const_cast<UWorld*>(World)); It; ++It)
		{
			// The first match decides. FString's == ignores case, unlike the suffix test above.
			if (It->GetName() == CharacterName) { return It->bIsDead; }
		}
		return false;
	}
}

// A bool variable with exactly this name wins, even if the name ends in Defeated; the world is
// searched only without one.
bool ADialogueCharacter::CheckCondition_Implementation(const UDlgContext* Context, FName ConditionName) const
{
	if (DialogueCharacter::HasVariable<FBoolProperty>(this, ConditionName))
	{
		return FVXReflectionHelper::GetVariable<FBoolProperty, bool>(this, ConditionName);
	}
	return DialogueCharacter::IsCharacterDefeated(GetWorld(), ConditionName);
}

float ADialogueCharacter::GetFloatValue_Implementation(FName ValueName) const
{
	return FVXReflectionHelper::GetVariable<FFloatProperty, float>(this, ValueName);
}

int32 ADialogueCharacter::GetIntValue_Implementation(FName ValueName) const
{
	return FVXReflectionHelper::GetVariable<FIntProperty, int32>(this, ValueName);
}

bool ADialogueCharacter::GetBoolValue_Implementation(FName ValueName) const
{
	return FVXReflectionHelper::GetVariable<FBoolProperty, bool>(this, ValueName);
}

FName ADialogueCharacter::GetNameValue_Implementation(FName ValueName) const
{
	return FVXReflectionHelper::GetVariable<FNameProperty, FName>(this, ValueName);
}

// Passes on the name alone and reports success whatever the event does.
bool ADialogueCharacter::OnDialogueEvent_Implementation(UDlgContext* Context, FName EventName)
{
	BP_OnDialogueEvent(EventName);
	return true;
}

bool ADialogueCharacter::ModifyFloatValue_Implementation(FName ValueName, bool bDelta, float Value)
{
	FVXReflectionHelper::ModifyVariable<FFloatProperty>(this, ValueName, Value, bDelta);
	return DialogueCharacter::HasVariable<FFloatProperty>(this, ValueName);
}

bool ADialogueCharacter::ModifyIntValue_Implementation(FName ValueName, bool bDelta, int32 Value)
{
	FVXReflectionHelper::ModifyVariable<FIntProperty>(this, ValueName, Value, bDelta);
	return DialogueCharacter::HasVariable<FIntProperty>(this, ValueName);
}

bool ADialogueCharacter::ModifyBoolValue_Implementation(FName ValueName, bool bNewValue)
{
	FVXReflectionHelper::SetVariable<FBoolProperty>(this, ValueName, bNewValue);
	return DialogueCharacter::HasVariable<FBoolProperty>(this, ValueName);
}

bool ADialogueCharacter::ModifyNameValue_Implementation(FName ValueName, FName NameValue)
{
	FVXReflectionHelper::SetVariable<FNameProperty>(this, ValueName, NameValue);
	return DialogueCharacter::HasVariable<FNameProperty>(this, ValueName);
}
