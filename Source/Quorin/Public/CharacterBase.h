#pragma once

// ACharacterBase: the base of the game's characters; an ability-system component with the game's
// attribute set, a full-health tag, a team that decides hostility, death handling and ability grants.

#include "CoreTypes.h"
#include "AbilitySystemComponent.h"
#include "AbilitySystemInterface.h"
#include "Abilities/GameplayAbility.h"
#include "Containers/Array.h"
#include "GameFramework/Character.h"
#include "GameplayTagContainer.h"
#include "Templates/SubclassOf.h"
#include "UObject/ObjectMacros.h"
#include "AttributeSetBase.h"
#include "CharacterBase.generated.h"

class UGameplayAbilityBase;
class UInputComponent;

UCLASS(Config = Game)
class ACharacterBase : public ACharacter, public IAbilitySystemInterface
{
	GENERATED_BODY()

public:
	ACharacterBase();

	void BeginPlay() override;
	void Tick(float DeltaSeconds) override;
	void SetupPlayerInputComponent(UInputComponent* PlayerInputComponent) override;

	UAbilitySystemComponent* GetAbilitySystemComponent() const override;

	UPROPERTY(VisibleAnywhere, BlueprintReadWrite, Instanced, Category = "CharacterBase")
	UAbilitySystemComponent* AbilitySystemComp = nullptr;

	UPROPERTY(VisibleAnywhere, BlueprintReadWrite, Instanced, Category = "CharacterBase")
	UAttributeSetBase* AttributeSetBaseComp = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "CharacterBase")
	FGameplayTag FullHealthTag;

	UFUNCTION(BlueprintCallable, Category = "CharacterBase")
	void AddGameplayTag(FGameplayTag& TagToAdd);

	UFUNCTION(BlueprintCallable, Category = "CharacterBase")
	void RemoveGameplayTag(FGameplayTag& TagToRemove);

	UFUNCTION(BlueprintCallable, Category = "CharacterBase")
	void AquireAbility(TSubclassOf<UGameplayAbility> AbilityToAquire);

	UFUNCTION(BlueprintCallable, Category = "CharacterBase")
	void AquireAbilities(TArray<TSubclassOf<UGameplayAbility>> AbilitiesToAquire);

	UFUNCTION(BlueprintCallable, Category = "CharacterBase")
	bool IsOtherHostile(ACharacterBase* Other);

	// Bound by name to the attribute set's health-change delegate.
	UFUNCTION()
	void OnHealthChanged(float Health, float MaxHealth);

	UFUNCTION(BlueprintImplementableEvent, Category = "CharacterBase")
	void BP_Die();

	UFUNCTION(BlueprintImplementableEvent, Category = "CharacterBase")
	void BP_OnHealthChanged(float Health, float MaxHealth);

	// Set once, when health first reaches zero or less.
	bool bIsDead = false;
	// 0 for a character that began play under a player controller.
	uint8 TeamID = 255;

	void Dead();
	void AddAbilityToUI(TSubclassOf<UGameplayAbilityBase> AbilityToAdd);
};
