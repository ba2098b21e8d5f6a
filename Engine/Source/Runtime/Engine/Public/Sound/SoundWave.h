#pragma once

// USoundWave: a sound asset made from recorded wave data.

#include "Containers/String.h"
#include "Sound/SoundBase.h"
#include "SoundWave.generated.h"

UCLASS(BlueprintType)
class ENGINE_API USoundWave : public USoundBase
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere)
	float Volume = 1.f;

	UPROPERTY(EditAnywhere)
	float Pitch = 1.f;

	UPROPERTY(EditAnywhere)
	int32 NumChannels = 0;

	UPROPERTY(EditAnywhere)
	int32 SampleRate = 0;

	UPROPERTY(EditAnywhere)
	bool bLooping = false;

	// The words spoken, for subtitles.
	UPROPERTY(EditAnywhere)
	FString SpokenText;
};
