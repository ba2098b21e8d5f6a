#pragma once

// UDialogueWave: a line of dialogue with its spoken text and the sound that voices it.

#include "Containers/String.h"
#include "UObject/Object.h"
#include "DialogueWave.generated.h"

class USoundWave;

UCLASS(BlueprintType)
class ENGINE_API UDialogueWave : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere)
	FString SpokenText;

	UPROPERTY(EditAnywhere)
	FString VoiceActorDirection;

	UPROPERTY(EditAnywhere)
	bool bMature = false;

	UPROPERTY(EditAnywhere)
	USoundWave* SoundWave = nullptr;
};
