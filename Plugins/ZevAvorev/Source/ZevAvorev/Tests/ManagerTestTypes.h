#pragma once

// Fixtures of the manager tests: participants that are plain objects, actors and components, each with
// an object reference to hang further objects off, and an actor that is no participant but holds
// references of every kind the participant gathering must follow or skip.

#include "Components/ActorComponent.h"
#include "Containers/Array.h"
#include "DlgDialogueParticipant.h"
#include "GameFramework/Actor.h"
#include "Templates/SubclassOf.h"
#include "UObject/Object.h"
#include "UObject/SoftObjectPtr.h"
#include "UObject/WeakObjectPtr.h"
#include "ManagerTestTypes.generated.h"

UCLASS()
class UManagerTestParticipant : public UObject, public IDlgDialogueParticipant
{
	GENERATED_BODY()

public:
	FName GetParticipantName_Implementation() const override { return ParticipantName; }

	bool OnDialogueEvent_Implementation(UDlgContext* Context, FName EventName) override
	{
		Events.Add(EventName);
		return true;
	}

	FName ParticipantName;
	TArray<FName> Events;

	UPROPERTY()
	UObject* Next = nullptr;
};

UCLASS()
class AManagerTestParticipantActor : public AActor, public IDlgDialogueParticipant
{
	GENERATED_BODY()

public:
	FName GetParticipantName_Implementation() const override { return ParticipantName; }

	FName ParticipantName;

	UPROPERTY()
	UObject* Next = nullptr;
};

UCLASS()
class UManagerTestParticipantComponent : public UActorComponent, public IDlgDialogueParticipant
{
	GENERATED_BODY()

public:
	FName GetParticipantName_Implementation() const override { return ParticipantName; }

	FName ParticipantName;
};

USTRUCT()
struct FManagerTestReferences
{
	GENERATED_BODY()

	UPROPERTY()
	UObject* Object = nullptr;
};

// Not a participant itself. Only First, Fixed[0], ClassReference and Last are object properties.
UCLASS()
class AManagerTestHolderActor : public AActor
{
	GENERATED_BODY()

public:
	UPROPERTY()
	UObject* First = nullptr;

	UPROPERTY()
	TWeakObjectPtr<UObject> Weak;

	UPROPERTY()
	TSoftObjectPtr<UObject> Soft;

	UPROPERTY()
	TArray<UObject*> List;

	UPROPERTY()
	FManagerTestReferences Struct;

	UPROPERTY()
	UObject* Fixed[2] = {nullptr, nullptr};

	UPROPERTY()
	UClass* ClassReference = nullptr;

	UPROPERTY()
	UObject* Last = nullptr;
};
