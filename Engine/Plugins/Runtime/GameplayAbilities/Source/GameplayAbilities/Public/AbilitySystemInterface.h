/*
 * Lets code reach an actor's ability-system component by casting to the interface, without knowing
 * the actor's concrete class.
 */
#pragma once

// IAbilitySystemInterface: implemented by actors that own an ability-system component.

#include "UObject/Interface.h"
#include "UObject/ObjectMacros.h"
#include "AbilitySystemInterface.generated.h"

#ifndef GAMEPLAYABILITIES_API
#define GAMEPLAYABILITIES_API
#endif

class UAbilitySystemComponent;

// Serves reflection only; implementing classes inherit IAbilitySystemInterface instead.
UINTERFACE(MinimalAPI)
class UAbilitySystemInterface : public UInterface
{
	GENERATED_BODY()
};

class GAMEPLAYABILITIES_API IAbilitySystemInterface
{
	GENERATED_BODY()

public:
	// Has no default, so a native implementer that omits it stays abstract.
	virtual UAbilitySystemComponent* GetAbilitySystemComponent() const = 0;
};
