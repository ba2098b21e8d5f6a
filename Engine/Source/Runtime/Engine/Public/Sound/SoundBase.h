#pragma once

// USoundBase: the base of sound assets (plain assets; nothing is played).

#include "UObject/Object.h"
#include "SoundBase.generated.h"

UCLASS(Abstract, BlueprintType)
class ENGINE_API USoundBase : public UObject
{
	GENERATED_BODY()

public:
	virtual float GetDuration() const { return Duration; }

	// In seconds.
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, AssetRegistrySearchable)
	float Duration = 0.f;

	UPROPERTY(EditAnywhere)
	float MaxDistance = 0.f;

	UPROPERTY(EditAnywhere)
	int32 Priority = 1;
};
