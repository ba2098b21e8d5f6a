/*
 * Ties a character to its ability system: it owns the ability component and the attribute set,
 * grants abilities, keeps gameplay tags and handles death. BeginPlay subscribes to the attribute
 * set's health broadcast, so health changes arrive in OnHealthChanged, which triggers death once
 * and then informs Blueprint.
 */
#include "CharacterBase.h"

#include "AIController.h"
#include "BrainComponent.h"
#include "GameFramework/PlayerController.h"
#include "GameplayAbilityBase.h"
#include "GameplayAbilitySpec.h"
#include "PlayerControllerBase.h"

ACharacterBase::ACharacterBase()
{
	PrimaryActorTick.bCanEverTick = true;
	AbilitySystemComp = CreateDefaultSubobject<UAbilitySystemComponent>(TEXT("AbilitySystemComp"));
	AttributeSetBaseComp = CreateDefaultSubobject<UAttributeSetBase>(TEXT("AttributeSetBaseComp"));
}

void ACharacterBase::BeginPlay()
{
	Super::BeginPlay();
	if (AttributeSetBaseComp)
	{
		AttributeSetBaseComp->OnHealthChange.AddDynamic(this, &ACharacterBase::OnHealthChanged);
	}
	if (Cast<APlayerController>(GetController()))
	{
		// Characters under a player controller at this moment join team 0; others keep the TeamID
		// they have.
		TeamID = 0;
	}
	// Added without looking at the health values; the attribute set corrects the tag after the
	// next effect on Health.
	AddGameplayTag(FullHealthTag);
}

void ACharacterBase::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
}

void ACharacterBase::SetupPlayerInputComponent(UInputComponent* PlayerInputComponent)
{
	Super::SetupPlayerInputComponent(PlayerInputComponent);
}

UAbilitySystemComponent* ACharacterBase::GetAbilitySystemComponent() const
{
	return AbilitySystemComp;
}

void ACharacterBase::AddGameplayTag(FGameplayTag& TagToAdd)
{
	UAbilitySystemComponent* Component = GetAbilitySystemComponent();
	if (!Component)
	{
		return;
	}
	Component->AddLooseGameplayTag(TagToAdd);
	// Repeated adds must leave one count, so a single removal clears the tag.
	Component->SetTagMapCount(TagToAdd, 1);
}

void ACharacterBase::RemoveGameplayTag(FGameplayTag& TagToRemove)
{
	if (UAbilitySystemComponent* Component = GetAbilitySystemComponent())
	{
		Component->RemoveLooseGameplayTag(TagToRemove);
	}
}

// Only the authority grants the ability, and only for a valid class. The actor info is set in
// either case, with this character as both owner and avatar.
void ACharacterBase::AquireAbility(TSubclassOf<UGameplayAbility> AbilityToAquire)
{
	if (!AbilitySystemComp)
	{
		return;
	}
	UClass* AbilityClass = AbilityToAquire.Get();
	if (HasAuthority() && AbilityClass && AbilityClass->IsChildOf(UGameplayAbility::StaticClass()))
	{
		// Input 0, not the "no input" default.
		AbilitySystemComp->GiveAbility(FGameplayAbilitySpec(AbilityToAquire, 1, 0, nullptr));
	}
	AbilitySystemComp->InitAbilityActorInfo(this, this);
}

void ACharacterBase::AquireAbilities(TArray<TSubclassOf<UGameplayAbility>> AbilitiesToAquire)
{
	for (const TSubclassOf<UGameplayAbility>& Ability : AbilitiesToAquire)
	{
		AquireAbility(Ability);
		UClass* AbilityClass = Ability.Get();
		// An ability outside the UGameplayAbilityBase family is still granted but gets no UI
		// entry.
		if (AbilityClass && AbilityClass->IsChildOf(UGameplayAbilityBase::StaticClass()))
		{
			AddAbilityToUI(TSubclassOf<UGameplayAbilityBase>(AbilityClass));
		}
	}
}

bool ACharacterBase::IsOtherHostile(ACharacterBase* Other)
{
	// No other character: nobody to be hostile to.
	if (!Other)
	{
		return false;
	}
	// Teams 0 and 1 are hostile to each other, two characters of team 0 are not.
	return TeamID != Other->TeamID;
}

void ACharacterBase::OnHealthChanged(float Health, float MaxHealth)
{
	if (Health <= 0.f && !bIsDead)
	{
		// Set before the death calls, so a health change raised from inside them cannot start
		// death again. A later hit that leaves health at -5 only reaches BP_OnHealthChanged.
		bIsDead = true;
		Dead();
		BP_Die();
	}
	BP_OnHealthChanged(Health, MaxHealth);
}

void ACharacterBase::Dead()
{
	// A character has one controller, so at most one of the two branches applies: a player loses
	// input, an AI has its brain logic stopped.
	if (APlayerController* PlayerController = Cast<APlayerController>(GetController()))
	{
		PlayerController->DisableInput(PlayerController);
	}
	if (AAIController* AIController = Cast<AAIController>(GetController()))
	{
		if (UBrainComponent* Brain = AIController->GetBrainComponent())
		{
			Brain->StopLogic(TEXT("Dead"));
		}
	}
}

void ACharacterBase::AddAbilityToUI(TSubclassOf<UGameplayAbilityBase> AbilityToAdd)
{
	APlayerControllerBase* PlayerController = Cast<APlayerControllerBase>(GetController());
	UClass* AbilityClass = AbilityToAdd.Get();
	if (!PlayerController || !AbilityClass)
	{
		return;
	}
	// Reads the ability info from the class default object, so no ability instance is needed;
	// passing true creates that object if it does not exist yet.
	UGameplayAbilityBase* Ability = Cast<UGameplayAbilityBase>(AbilityClass->GetDefaultObject(true));
	if (!Ability)
	{
		return;
	}
	PlayerController->AddAbilityToUI(Ability->GetAbilityInfo());
}
