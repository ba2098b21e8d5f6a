#pragma once

// Trigger records read from the game's JSON trigger files; also usable as data-table row structures.

#include "Containers/Array.h"
#include "Containers/EnumAsByte.h"
#include "Containers/String.h"
#include "Engine/DataTable.h"
#include "Internationalization/Text.h"
#include "Templates/SubclassOf.h"
#include "UObject/ObjectMacros.h"

#include "TriggerDataTemplate.generated.h"

class ACharacterBase;

// Kinds of trigger. The reflection tool wants the inner enum called Type; Types names the same enum.
UENUM(BlueprintType)
namespace ETriggerTypes
{
	enum Type
	{
		None = 0,
		Dialogue = 1,
		Exploration = 2,
	};
	using Types = Type;
}

// One trigger of a level.
USTRUCT(BlueprintType)
struct FTriggerDataTemplate : public FTableRowBase
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TEnumAsByte<ETriggerTypes::Types> Type = ETriggerTypes::None;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TArray<FString> Groups;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FText Title;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TSubclassOf<ACharacterBase> Participant;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FText DialogueSentence;

	// Replaced by a fluff description for exploration triggers when the loader is asked to.
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FText Description;
};

// An alternative description for exploration triggers; only Description is used.
USTRUCT(BlueprintType)
struct FFluffTriggerDataTemplate : public FTableRowBase
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FText Title;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FText Description;
};

// Description of a locked trigger, for content data tables.
USTRUCT(BlueprintType)
struct FLockedTriggerDataTemplate : public FTableRowBase
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FText Description;
};
