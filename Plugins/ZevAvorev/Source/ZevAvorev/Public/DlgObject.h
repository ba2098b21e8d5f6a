#pragma once

// UDlgObject: base of the dialogue plug-in's objects that content can extend; it gives them a world
// (their outer's, else the dialogue world) so that script code inside them can use world functions.

#include "UObject/Object.h"
#include "UObject/ObjectMacros.h"
#include "DlgObject.generated.h"

class UWorld;

UCLASS(Abstract)
class UDlgObject : public UObject
{
	GENERATED_BODY()

public:
	void PostInitProperties() override;

	// Null for class default objects and archetypes; else the outer's world, else the dialogue world.
	UWorld* GetWorld() const override;
};
