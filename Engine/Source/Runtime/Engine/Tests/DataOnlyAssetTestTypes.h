#pragma once

// A native parent for data-only script-class assets in the tests: an effect whose content is its defaults
// and whose script events an asset may implement.

#include "Containers/Array.h"
#include "Containers/String.h"
#include "Internationalization/Text.h"
#include "UObject/Object.h"
#include "DataOnlyAssetTestTypes.generated.h"

USTRUCT()
struct FTestDataOnlyHit
{
	GENERATED_BODY()

	UPROPERTY()
	float Amount = 0.f;

	UPROPERTY()
	UObject* Source = nullptr;

	UPROPERTY()
	FText Note;
};

UCLASS(Blueprintable)
class UTestDataOnlyEffect : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY(EditDefaultsOnly)
	float Period = 0.f;

	UPROPERTY(EditDefaultsOnly)
	int32 StackLimit = 1;

	UPROPERTY(EditDefaultsOnly)
	FString Label;

	UPROPERTY(EditDefaultsOnly)
	TArray<FName> GrantedTags;

	UFUNCTION(BlueprintImplementableEvent)
	void OnHit(float Damage, FName Kind, FTestDataOnlyHit Hit);

	UFUNCTION(BlueprintImplementableEvent)
	void OnExpired();

	// Callable, not an event: a script class cannot implement it.
	UFUNCTION(BlueprintCallable)
	void Refresh() {}
};
