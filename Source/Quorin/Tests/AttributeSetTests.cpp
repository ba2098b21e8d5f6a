/*
 * Runs damage and healing through the ability system between two characters in a game world and
 * checks what follows on the target. Attack is captured when a spec is made; applying the spec
 * takes it off the target's health, the health change is broadcast, and only then is the
 * full-health tag added or removed. A listener object records each broadcast and can rewrite
 * health in the middle of it. SetUp leaves the target at 100 of 100 health with the tag on and the
 * attacker at 25 attack, and the expected numbers start from there.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "AttributeTestTypes.h"
#include "Engine/GameEngine.h"
#include "Engine/World.h"
#include "EngineGlobals.h"
#include "GameplayTagsManager.h"
#include "Misc/OutputDeviceCapture.h"
#include "QuorinTestEnvironment.h"
#include "UObject/GarbageCollection.h"
#include "UObject/Package.h"
#include "UObject/PropertyTypes.h"

namespace
{
	// Finds the attribute by its reflected name; a name with no matching property gives an
	// attribute that is not valid.
	FGameplayAttribute Attr(const TCHAR* Name) { return FGameplayAttribute(FindFProperty<FProperty>(UAttributeSetBase::StaticClass(), Name)); }

	class AttributeSetTests : public FQuorinTest
	{
	protected:
		void SetUp() override
		{
			// The engine has to run first, because the world is created with the flag that informs
			// it. Play begins before the characters are spawned.
			StartTestGameEngine();
			World = UWorld::CreateWorld(EWorldType::Game, true);
			World->BeginPlay();
			FullTag = UGameplayTagsManager::Get().AddNativeGameplayTag(TEXT("Test.State.FullHealth"));

			Attacker = World->SpawnActor<ACharacterBase>();
			Target = World->SpawnActor<ACharacterBase>();
			ASSERT_NE(Attacker, nullptr);
			ASSERT_NE(Target, nullptr);
			Target->FullHealthTag = FullTag;
			SetAttr(Attacker, TEXT("Attack"), 25.f);
			SetAttr(Target, TEXT("MaxHealth"), 100.f);
			SetAttr(Target, TEXT("Health"), 100.f);
			// Setting base values executes no effect, so the tag that goes with full health is
			// added by hand.
			Target->AddGameplayTag(Target->FullHealthTag);

			Listener = NewObject<UAttributeTestListener>(GetTransientPackage());
			// The dynamic delegate holds its object only weakly, so the listener is rooted to
			// survive a garbage collection until TearDown.
			Listener->AddToRoot();
			Listener->Component = Target->AbilitySystemComp;
			Listener->Set = Target->AttributeSetBaseComp;
			Listener->WatchedTag = FullTag;
			Target->AttributeSetBaseComp->OnHealthChange.AddDynamic(Listener, &UAttributeTestListener::HandleHealthChange);
		}

		void TearDown() override
		{
			Listener->RemoveFromRoot();
			// Undoes SetUp in reverse: the world goes while the engine is still running.
			if (IsValid(World)) { World->DestroyWorld(true); }
			World = nullptr;
			StopTestGameEngine();
		}

		static void SetAttr(ACharacterBase* Character, const TCHAR* Name, float Value) { Character->AbilitySystemComp->SetNumericAttributeBase(Attr(Name), Value); }
		static float GetAttr(ACharacterBase* Character, const TCHAR* Name) { return Character->AbilitySystemComp->GetNumericAttribute(Attr(Name)); }

		// Makes a fresh spec for each blow, so it captures the attack the attacker has at that
		// moment. The assertion leaves only this helper when it fails; the calling test goes on.
		void Strike(TSubclassOf<UGameplayEffect> EffectClass = UAttributeTestDamageEffect::StaticClass())
		{
			UAbilitySystemComponent* Source = Attacker->AbilitySystemComp;
			const FGameplayEffectSpecHandle Spec = Source->MakeOutgoingSpec(EffectClass, 1.f, Source->MakeEffectContext());
			ASSERT_TRUE(Spec.IsValid());
			Source->ApplyGameplayEffectSpecToTarget(*Spec.Data, Target->AbilitySystemComp);
		}

		// An instant effect on the target's own attribute.
		void ApplyToTarget(const TCHAR* Name, EGameplayModOp::Type Op, float Magnitude)
		{
			// The effect is built at run time with a single modifier and applied by the target to
			// itself, so neither damage execution nor the attacker's attack takes part.
			UAttributeTestEmptyEffect* Effect = NewObject<UAttributeTestEmptyEffect>(GetTransientPackage());
			FGameplayModifierInfo& Modifier = Effect->Modifiers.AddDefaulted_GetRef();
			Modifier.Attribute = Attr(Name);
			Modifier.ModifierOp = Op;
			Modifier.ModifierMagnitude = FGameplayEffectModifierMagnitude(FScalableFloat(Magnitude));
			UAbilitySystemComponent* Component = Target->AbilitySystemComp;
			Component->ApplyGameplayEffectToSelf(Effect, 1.f, Component->MakeEffectContext());
		}

		// Returns the count rather than mere presence, so a tag that was stacked twice shows up as
		// 2.
		int32 TagCount() const { return Target->AbilitySystemComp->GetTagCount(FullTag); }

		UWorld* World = nullptr;
		ACharacterBase* Attacker = nullptr;
		ACharacterBase* Target = nullptr;
		UAttributeTestListener* Listener = nullptr;
		FGameplayTag FullTag;
	};
}

TEST_F(AttributeSetTests, ReflectedLayoutAndDefaults)
{
	const UClass* Class = UAttributeSetBase::StaticClass();
	EXPECT_EQ(Class->GetPathName(), FString(TEXT("/Script/Quorin.AttributeSetBase")));
	const TCHAR* Names[] = {TEXT("Health"), TEXT("MaxHealth"), TEXT("Attack"), TEXT("BaseAttack")};
	int32 Index = 0;
	for (TFieldIterator<FProperty> It(Class, EFieldIteratorFlags::ExcludeSuper); It; ++It, ++Index)
	{
		ASSERT_LT(Index, 4);
		EXPECT_EQ(It->GetName(), FString(Names[Index]));
		EXPECT_TRUE(FGameplayAttribute(*It).IsValid());
		EXPECT_TRUE(It->HasAnyPropertyFlags(CPF_Edit));
		EXPECT_TRUE(It->HasAnyPropertyFlags(CPF_BlueprintVisible));
		EXPECT_FALSE(It->HasAnyPropertyFlags(CPF_BlueprintReadOnly));
	}
	EXPECT_EQ(Index, 4);
	// The delegate is not a reflected property, although its signature function is registered
	// under the module's path.
	EXPECT_EQ(FindFProperty<FProperty>(Class, TEXT("OnHealthChange")), nullptr);
	EXPECT_NE(FindObject<UFunction>(nullptr, TEXT("/Script/Quorin.OnHealthChangeDelegate__DelegateSignature")), nullptr);

	const UAttributeSetBase* Defaults = GetDefault<UAttributeSetBase>();
	EXPECT_EQ(Defaults->Health.GetBaseValue(), 1.f);
	EXPECT_EQ(Defaults->Health.GetCurrentValue(), 1.f);
	EXPECT_EQ(Defaults->MaxHealth.GetBaseValue(), 1.f);
	EXPECT_EQ(Defaults->MaxHealth.GetCurrentValue(), 1.f);
	EXPECT_EQ(Defaults->Attack.GetCurrentValue(), 0.f);
	EXPECT_EQ(Defaults->BaseAttack.GetCurrentValue(), 0.f);
	EXPECT_FALSE(Defaults->OnHealthChange.IsBound());

	// SetUp has already changed Attacker and Target, so a newly spawned character is needed to see
	// the starting values.
	ACharacterBase* Fresh = World->SpawnActor<ACharacterBase>();
	ASSERT_NE(Fresh, nullptr);
	EXPECT_EQ(GetAttr(Fresh, TEXT("Health")), 1.f);
	EXPECT_EQ(GetAttr(Fresh, TEXT("MaxHealth")), 1.f);
	EXPECT_EQ(GetAttr(Fresh, TEXT("Attack")), 0.f);
	EXPECT_EQ(GetAttr(Fresh, TEXT("BaseAttack")), 0.f);
}

TEST_F(AttributeSetTests, ExecutionsCaptureTargetHealthLiveAndSourceAttackSnapshotted)
{
	// The casts give both pointers one common type, which the braced list needs.
	for (const UGameplayEffectExecutionCalculation* Calculation : {static_cast<const UGameplayEffectExecutionCalculation*>(GetDefault<UDamageExec>()), static_cast<const UGameplayEffectExecutionCalculation*>(GetDefault<UEnemyDamageExecution>())})
	{
		const TArray<FGameplayEffectAttributeCaptureDefinition>& Defs = Calculation->GetAttributeCaptureDefinitions();
		ASSERT_EQ(Defs.Num(), 2);
		// The last argument asks for a snapshot: health is read live when the effect is applied,
		// attack is fixed when the spec is made. The order counts too, with health at index 0 and
		// attack at index 1.
		EXPECT_EQ(Defs[0], FGameplayEffectAttributeCaptureDefinition(Attr(TEXT("Health")), EGameplayEffectAttributeCaptureSource::Target, false));
		EXPECT_EQ(Defs[1], FGameplayEffectAttributeCaptureDefinition(Attr(TEXT("Attack")), EGameplayEffectAttributeCaptureSource::Source, true));
	}
}

TEST_F(AttributeSetTests, TypicalBlowLowersHealthBroadcastsAndClearsFullHealthTag)
{
	for (TSubclassOf<UGameplayEffect> EffectClass : {TSubclassOf<UGameplayEffect>(UAttributeTestDamageEffect::StaticClass()), TSubclassOf<UGameplayEffect>(UAttributeTestEnemyDamageEffect::StaticClass())})
	{
		// The second round needs full health and the tag again. In the first round the tag is
		// already on, so the count of 1 below also shows that adding it twice does not stack.
		SetAttr(Target, TEXT("Health"), 100.f);
		Target->AddGameplayTag(Target->FullHealthTag);
		Listener->Calls.Reset();
		ASSERT_EQ(TagCount(), 1);

		Strike(EffectClass);
		EXPECT_EQ(GetAttr(Target, TEXT("Health")), 75.f);
		EXPECT_EQ(GetAttr(Attacker, TEXT("Health")), 1.f);
		ASSERT_EQ(Listener->Calls.Num(), 1);
		EXPECT_EQ(Listener->Calls[0].Health, 75.f);
		EXPECT_EQ(Listener->Calls[0].MaxHealth, 100.f);
		// The broadcast runs before the tag step.
		EXPECT_TRUE(Listener->Calls[0].bTagPresent);
		EXPECT_EQ(TagCount(), 0);
		EXPECT_FALSE(Target->bIsDead);
	}
}

TEST_F(AttributeSetTests, AttackSnapshotIsTakenWhenTheSpecIsMade)
{
	UAbilitySystemComponent* Source = Attacker->AbilitySystemComp;
	const FGameplayEffectSpecHandle Spec = Source->MakeOutgoingSpec(UAttributeTestDamageEffect::StaticClass(), 1.f, Source->MakeEffectContext());
	// Raising attack after the spec exists changes nothing: the blow still takes 25 and leaves 75,
	// not 10.
	SetAttr(Attacker, TEXT("Attack"), 90.f);
	Source->ApplyGameplayEffectSpecToTarget(*Spec.Data, Target->AbilitySystemComp);
	EXPECT_EQ(GetAttr(Target, TEXT("Health")), 75.f);
}

TEST_F(AttributeSetTests, NoDamageWithoutPositiveAttack)
{
	// NaN is the case to watch: every ordered comparison with it is false, so a test that only
	// rejects attack <= 0 would let it through. None of these values may even cause a broadcast.
	for (const float Attack : {0.f, -0.f, -5.f, std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::infinity()})
	{
		SCOPED_TRACE(Attack);
		SetAttr(Attacker, TEXT("Attack"), Attack);
		Strike();
		EXPECT_EQ(GetAttr(Target, TEXT("Health")), 100.f);
		EXPECT_TRUE(Listener->Calls.IsEmpty());
		EXPECT_EQ(TagCount(), 1);
	}
}

TEST_F(AttributeSetTests, NothingClampsHealth)
{
	// 100 - 130 leaves -30, and the broadcast carries the negative value as it is.
	SetAttr(Attacker, TEXT("Attack"), 130.f);
	Strike();
	EXPECT_EQ(GetAttr(Target, TEXT("Health")), -30.f);
	ASSERT_EQ(Listener->Calls.Num(), 1);
	EXPECT_EQ(Listener->Calls[0].Health, -30.f);

	ApplyToTarget(TEXT("Health"), EGameplayModOp::Override, 250.f);
	EXPECT_EQ(GetAttr(Target, TEXT("Health")), 250.f);
	// 250 is above the maximum of 100 yet does not count as full: the tag asks for health equal to
	// the maximum, not at least as high.
	EXPECT_EQ(TagCount(), 0);
}

TEST_F(AttributeSetTests, HealsKeepTheTagAtCountOneAndOneBlowClearsIt)
{
	Strike();
	ASSERT_EQ(TagCount(), 0);
	// The second and third heals find health already at 100. Were the tag stacked each time, the
	// single blow after the loop would not clear it.
	for (int32 Heal = 0; Heal < 3; ++Heal)
	{
		ApplyToTarget(TEXT("Health"), EGameplayModOp::Override, 100.f);
		EXPECT_EQ(TagCount(), 1);
	}
	Strike();
	EXPECT_EQ(TagCount(), 0);
	EXPECT_FALSE(Target->AbilitySystemComp->HasMatchingGameplayTag(FullTag));

	// A heal that stops a hundredth short is not full health.
	ApplyToTarget(TEXT("Health"), EGameplayModOp::Override, 99.99f);
	EXPECT_EQ(TagCount(), 0);
	ApplyToTarget(TEXT("Health"), EGameplayModOp::Additive, 0.01f);
	// Whether 99.99f + 0.01f rounds to exactly 100 is left open; the check only demands that the
	// tag is on exactly when the two are equal.
	EXPECT_EQ(GetAttr(Target, TEXT("Health")) == 100.f, TagCount() == 1);
}

TEST_F(AttributeSetTests, MaxHealthAndOtherAttributesAloneDoNothing)
{
	Strike();
	Listener->Calls.Reset();
	ASSERT_EQ(TagCount(), 0);
	// Health is 75 after the blow, so lowering the maximum to 75 makes the two equal, but the tag
	// is only decided when an effect changes health.
	ApplyToTarget(TEXT("MaxHealth"), EGameplayModOp::Override, 75.f);
	ApplyToTarget(TEXT("Attack"), EGameplayModOp::Additive, 3.f);
	ApplyToTarget(TEXT("BaseAttack"), EGameplayModOp::Additive, 3.f);
	EXPECT_EQ(GetAttr(Target, TEXT("MaxHealth")), 75.f);
	EXPECT_TRUE(Listener->Calls.IsEmpty());
	EXPECT_EQ(TagCount(), 0);

	// The reverse: full health, then the maximum rises; the tag stays.
	ApplyToTarget(TEXT("Health"), EGameplayModOp::Override, 75.f);
	// Health was already 75, so this override changes no number, yet executing it is enough to
	// bring the tag.
	ASSERT_EQ(TagCount(), 1);
	ApplyToTarget(TEXT("MaxHealth"), EGameplayModOp::Override, 200.f);
	EXPECT_EQ(TagCount(), 1);
}

TEST_F(AttributeSetTests, HandlerThatChangesHealthDecidesTheTag)
{
	// The blow would leave 75, but the handler restores full health: the tag stays.
	Listener->bRewriteHealth = true;
	// The tag step reads health again after the broadcast, so it sees the handler's 100 and not
	// the 75 that was broadcast.
	Listener->RewrittenHealth = 100.f;
	Strike();
	ASSERT_EQ(Listener->Calls.Num(), 1);
	EXPECT_EQ(Listener->Calls[0].Health, 75.f);
	EXPECT_EQ(TagCount(), 1);

	// A heal to full that the handler spoils removes it.
	Listener->RewrittenHealth = std::numeric_limits<float>::quiet_NaN();
	// The rewrite is still switched on and the tag still present. The broadcast reports 100, then
	// health becomes NaN, which equals nothing, so the tag is removed.
	ApplyToTarget(TEXT("Health"), EGameplayModOp::Override, 100.f);
	EXPECT_EQ(Listener->Calls.Last().Health, 100.f);
	EXPECT_EQ(TagCount(), 0);
}

TEST_F(AttributeSetTests, DeathFiresOnceThroughTheCharacterHandler)
{
	// Three blows of 60 take health from 100 to 40, -20 and -80. The character is dead from the
	// second on, and a blow on the dead still lowers health and broadcasts.
	SetAttr(Attacker, TEXT("Attack"), 60.f);
	Strike();
	EXPECT_FALSE(Target->bIsDead);
	Strike();
	EXPECT_TRUE(Target->bIsDead);
	Strike();
	EXPECT_TRUE(Target->bIsDead);
	EXPECT_EQ(GetAttr(Target, TEXT("Health")), -80.f);
	EXPECT_EQ(Listener->Calls.Num(), 3);
}

TEST_F(AttributeSetTests, OwnerThatIsNotACharacterStillGetsTheBroadcast)
{
	AAttributeTestPlainActor* Plain = World->SpawnActor<AAttributeTestPlainActor>();
	ASSERT_NE(Plain, nullptr);
	// Both values are set before the listener is bound, so the blow from 100 to 75 is the one call
	// it records.
	Plain->AbilitySystem->SetNumericAttributeBase(Attr(TEXT("Health")), 100.f);
	Plain->AbilitySystem->SetNumericAttributeBase(Attr(TEXT("MaxHealth")), 100.f);
	Listener->Component = Plain->AbilitySystem;
	Plain->Attributes->OnHealthChange.AddDynamic(Listener, &UAttributeTestListener::HandleHealthChange);

	UAbilitySystemComponent* Source = Attacker->AbilitySystemComp;
	const FGameplayEffectSpecHandle Spec = Source->MakeOutgoingSpec(UAttributeTestEnemyDamageEffect::StaticClass(), 1.f, Source->MakeEffectContext());
	Source->ApplyGameplayEffectSpecToTarget(*Spec.Data, Plain->AbilitySystem);
	EXPECT_EQ(Plain->AbilitySystem->GetNumericAttribute(Attr(TEXT("Health"))), 75.f);
	ASSERT_EQ(Listener->Calls.Num(), 1);
	EXPECT_EQ(Listener->Calls[0].Health, 75.f);
	// The tag belongs to the character class, so an owner of another class gets the damage and the
	// broadcast but no tag.
	EXPECT_EQ(Plain->AbilitySystem->GetTagCount(FullTag), 0);
}
