#pragma once

// FGameplayAbilitySpec: an ability granted to a component, with its level, input and source, found by
// its handle. FGameplayAbilityActorInfo: the actors an ability acts through.

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "GameFramework/Actor.h"
#include "Templates/SubclassOf.h"
#include "UObject/WeakObjectPtr.h"

#ifndef GAMEPLAYABILITIES_API
#define GAMEPLAYABILITIES_API
#endif

class AActor;
class UAbilitySystemComponent;
class UGameplayAbility;
class UObject;

struct GAMEPLAYABILITIES_API FGameplayAbilitySpecHandle
{
	bool IsValid() const { return Handle != INDEX_NONE; }
	void GenerateNewHandle();

	bool operator==(const FGameplayAbilitySpecHandle& Other) const { return Handle == Other.Handle; }
	bool operator!=(const FGameplayAbilitySpecHandle& Other) const { return Handle != Other.Handle; }
	friend uint32 GetTypeHash(const FGameplayAbilitySpecHandle& H) { return static_cast<uint32>(H.Handle); }

private:
	int32 Handle = INDEX_NONE;
};

struct GAMEPLAYABILITIES_API FGameplayAbilityActorInfo
{
	virtual ~FGameplayAbilityActorInfo() = default;

	virtual void InitFromActor(AActor* InOwnerActor, AActor* InAvatarActor, UAbilitySystemComponent* InAbilitySystemComponent);
	virtual void ClearActorInfo();

	TWeakObjectPtr<AActor> OwnerActor;
	TWeakObjectPtr<AActor> AvatarActor;
	TWeakObjectPtr<UAbilitySystemComponent> AbilitySystemComponent;
};

// How an activation was started; only locally here.
struct GAMEPLAYABILITIES_API FGameplayAbilityActivationInfo
{
	bool bCanBeEndedByOtherInstance = false;
};

// The event that triggered an ability, if any.
struct GAMEPLAYABILITIES_API FGameplayEventData
{
	const AActor* Instigator = nullptr;
	const AActor* Target = nullptr;
	float EventMagnitude = 0.f;
};

struct GAMEPLAYABILITIES_API FGameplayAbilitySpec
{
	FGameplayAbilitySpec() = default;
	// The class's default object is the ability.
	FGameplayAbilitySpec(TSubclassOf<UGameplayAbility> InAbilityClass, int32 InLevel = 1, int32 InInputID = INDEX_NONE, UObject* InSourceObject = nullptr);
	FGameplayAbilitySpec(UGameplayAbility* InAbility, int32 InLevel = 1, int32 InInputID = INDEX_NONE, UObject* InSourceObject = nullptr);

	FGameplayAbilitySpecHandle Handle;
	UGameplayAbility* Ability = nullptr;
	int32 Level = 1;
	int32 InputID = INDEX_NONE;
	TWeakObjectPtr<UObject> SourceObject;
	// How many activations are running.
	uint8 ActiveCount = 0;
	bool IsActive() const { return ActiveCount > 0; }
};

struct GAMEPLAYABILITIES_API FGameplayAbilitySpecContainer
{
	TArray<FGameplayAbilitySpec> Items;
};
