/*
 * Finds the world of a dialogue object through its outer, then through the dialogue manager; class
 * defaults and archetypes get null.
 */
#include "DlgObject.h"

#include "DlgManager.h"

void UDlgObject::PostInitProperties()
{
	Super::PostInitProperties();
}

UWorld* UDlgObject::GetWorld() const
{
	if (HasAnyFlags(RF_ClassDefaultObject | RF_ArchetypeObject))
	{
		return nullptr;
	}

	if (const UObject* Outer = GetOuter())
	{
		if (UWorld* World = Outer->GetWorld())
		{
			return World;
		}
	}

	return UDlgManager::GetDialogueWorld();
}
