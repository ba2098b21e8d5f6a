/*
 * Runs gameplay effects and abilities in a small live world and checks what they do to attributes,
 * tags and handles. The base fixture gives each test its own engine, world and two characters,
 * Hero and Enemy; a test builds an effect or spec, applies it through a character's ability-system
 * component, ticks the world if time matters, then reads the attributes back. FAbilityTestLog
 * records the attribute sets' callbacks, so order and number of changes can be checked too. The
 * derived fixture adds a temporary project directory from which effects written as JSON are
 * loaded. GEngine, the log, the project directory and class default objects outlive a test, so
 * tests reset what they change there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "AbilityTestTypes.h"
#include "Containers/StringConv.h"
#include "Engine/CurveTable.h"
#include "Engine/DataOnlyClassAsset.h"
#include "Engine/GameEngine.h"
#include "Engine/World.h"
#include "EngineGlobals.h"
#include "GameplayTagsManager.h"
#include "Misc/OutputDeviceCapture.h"
#include "Misc/Paths.h"
#include "Modules/ModuleManager.h"
#include "UObject/GarbageCollection.h"
#include "UObject/Package.h"
#include "UObject/BlueprintClasses.h"
#include "UObject/PropertyTypes.h"

void RegisterGameplayAbilitiesTestsTypes();

// Outside any unnamed namespace: LINK_MODULE declares the module's initialiser at block scope.
static void LinkGameplayAbilitiesTestModules()
{
	LINK_MODULE(Core);
	LINK_MODULE(CoreUObject);
	LINK_MODULE(Json);
	LINK_MODULE(JsonUtilities);
	LINK_MODULE(DeveloperSettings);
	LINK_MODULE(Engine);
	LINK_MODULE(GameplayTags);
	LINK_MODULE(GameplayAbilities);
}

namespace
{
	// Turns engine strings into std::string, so that gtest can compare them with literals and
	// print them when a check fails.
	std::string Utf8(const FString& S) { return StringConv::FStringToUTF8(S); }

	// Tests count on the starting values of a newly spawned character: Health 100, which is also
	// its maximum, and Attack 10. A change to either moves the expected numbers throughout.
	class AbilitySystemTests : public ::testing::Test
	{
	protected:
		// gtest runs this once per test suite, and the derived fixture inherits it, so one process
		// may run it twice. Repeating the loading and registration must therefore do no harm.
		static void SetUpTestSuite()
		{
			LinkGameplayAbilitiesTestModules();
			// A fatal failure here returns at once, before the test types are registered.
			ASSERT_NE(FModuleManager::Get().LoadModule(TEXT("GameplayAbilities")), nullptr);
			RegisterGameplayAbilitiesTestsTypes();
		}

		void SetUp() override
		{
			UGameEngine* Engine = NewObject<UGameEngine>(GetTransientPackage());
			// GEngine is a plain global pointer the garbage collector does not follow. Without the
			// root flag, the CollectGarbage calls inside tests could take the engine.
			Engine->AddToRoot();
			GEngine = Engine;
			World = UWorld::CreateWorld(EWorldType::Game, true);
			World->BeginPlay();
			// The log is a singleton that keeps entries from the previous test; without the reset,
			// the exact comparisons with LogText() would depend on test order.
			FAbilityTestLog::Get().Reset();
			Hero = World->SpawnActor<AAbilityTestCharacter>();
			Enemy = World->SpawnActor<AAbilityTestCharacter>();
			// A fatal failure in SetUp makes gtest skip the test body, which is why the tests use
			// Hero and Enemy without null checks.
			ASSERT_NE(Hero, nullptr);
			ASSERT_NE(Enemy, nullptr);
		}

		void TearDown() override
		{
			// The world goes first, while GEngine is still set. IsValid also covers a world that
			// was not created or is already pending kill.
			if (IsValid(World)) { World->DestroyWorld(true); }
			World = nullptr;
			GEngine->RemoveFromRoot();
			GEngine->MarkPendingKill();
			GEngine = nullptr;
			// Collected last, once the world is destroyed and the engine is off the root set, so
			// that the next test does not start among this one's objects.
			CollectGarbage();
		}

		// Makes Steps separate ticks of DeltaSeconds each, so TickWorld(0.25f, 8) advances two
		// seconds in eight ticks. Periodic effects are tested with steps both shorter than and
		// equal to their period.
		void TickWorld(float DeltaSeconds, int32 Steps = 1)
		{
			for (int32 Step = 0; Step < Steps; ++Step) { World->Tick(LEVELTICK_All, DeltaSeconds); }
		}

		static FGameplayAttribute HealthAttr() { return UAbilityTestAttributeSet::GetHealthAttribute(); }
		static FGameplayAttribute AttackAttr() { return UAbilityTestAttributeSet::GetAttackAttribute(); }

		// An instant effect with one modifier, built on a fresh object of the empty effect class.
		UAbilityTestEmptyEffect* MakeEffect(const FGameplayAttribute& Attribute, EGameplayModOp::Type Op, const FGameplayEffectModifierMagnitude& Magnitude)
		{
			// Nothing but the returned pointer knows this object, and that does not keep it from
			// garbage collection. A test that collects must first apply it as an active effect.
			// Duration and period are set on the returned object before it is applied.
			UAbilityTestEmptyEffect* Effect = NewObject<UAbilityTestEmptyEffect>(GetTransientPackage());
			// A reference into the array, valid until the next element is added.
			FGameplayModifierInfo& Modifier = Effect->Modifiers.AddDefaulted_GetRef();
			Modifier.Attribute = Attribute;
			Modifier.ModifierOp = Op;
			Modifier.ModifierMagnitude = Magnitude;
			return Effect;
		}

		// Joins the entries with spaces in the order they were recorded, as in "Pre:Health@100
		// Post:Health@70", so one string comparison checks order, count and values.
		static std::string LogText()
		{
			std::string Out;
			for (const FAbilityTestLog::FEntry& Entry : FAbilityTestLog::Get())
			{
				// The number is the base at the time of the call: for a Post entry it already
				// includes the change. The cast drops the fraction, so 70.9 would print as 70 and
				// only whole values can be told apart.
				Out += (Out.empty() ? "" : " ") + std::string(Entry.bPre ? "Pre:" : "Post:") + Utf8(Entry.Attribute) + "@" + std::to_string(static_cast<int>(Entry.BaseBefore));
			}
			return Out;
		}

		// Set anew for each test. Hero and Enemy belong to the world, so neither may be used once
		// it, or the actor itself, has been destroyed and collected.
		UWorld* World = nullptr;
		AAbilityTestCharacter* Hero = nullptr;
		AAbilityTestCharacter* Enemy = nullptr;
	};
}

TEST_F(AbilitySystemTests, AttributesComeFromReflectedPropertiesOfASet)
{
	const FGameplayAttribute Health = HealthAttr();
	ASSERT_TRUE(Health.IsValid());
	EXPECT_EQ(Utf8(Health.AttributeName), "Health");
	EXPECT_EQ(Health.GetUProperty(), FindFProperty<FProperty>(UAbilityTestAttributeSet::StaticClass(), TEXT("Health")));
	// The getter returns a new value each time, so this checks that equality goes by content.
	EXPECT_EQ(Health, UAbilityTestAttributeSet::GetHealthAttribute());
	EXPECT_NE(Health, AttackAttr());
	EXPECT_EQ(Health.GetAttributeSetClass(), UAbilityTestAttributeSet::StaticClass());
	EXPECT_FLOAT_EQ(Health.GetNumericValue(Hero->Attributes), 100.f);

	// A float member and a null property are not attributes; a name-only attribute is held by no set.
	FScopedLogCapture Capture(true);
	EXPECT_FALSE(FGameplayAttribute(FindFProperty<FProperty>(UAbilityTestAttributeSet::StaticClass(), TEXT("NotAnAttribute"))).IsValid());
	EXPECT_FALSE(FGameplayAttribute(nullptr).IsValid());
	FGameplayAttribute Mana;
	Mana.AttributeName = TEXT("Mana");
	EXPECT_FALSE(Mana.IsValid());
	// Being invalid does not make two attributes equal: the name counts, so a name-only attribute
	// differs from an empty one.
	EXPECT_NE(Mana, FGameplayAttribute());
	// Reading an attribute the set does not hold gives 0 and is no error for the caller; the log
	// line checked below is the only sign of it.
	EXPECT_FLOAT_EQ(Mana.GetNumericValue(Hero->Attributes), 0.f);
	EXPECT_FLOAT_EQ(Hero->AbilitySystem->GetNumericAttribute(Mana), 0.f);
	EXPECT_TRUE(Capture.Contains(TEXT("Mana")));
}

TEST_F(AbilitySystemTests, ComponentGathersOwnerSetsAndActorInfo)
{
	UAbilitySystemComponent* Component = Hero->AbilitySystem;
	// Spawning alone has initialised the component and found the character's set; the test has
	// made no call for it.
	ASSERT_TRUE(Component->HasBeenInitialized());
	ASSERT_EQ(Component->GetSpawnedAttributes().Num(), 1);
	EXPECT_EQ(Component->GetSpawnedAttributes()[0], Hero->Attributes);
	EXPECT_EQ(Hero->Attributes->GetOwningActor(), Hero);
	EXPECT_EQ(Hero->Attributes->GetOwningAbilitySystemComponent(), Component);
	EXPECT_EQ(Component->GetOwnerActor(), Hero);
	EXPECT_EQ(Component->GetAvatarActor(), Hero);
	EXPECT_EQ(Cast<IAbilitySystemInterface>(Hero)->GetAbilitySystemComponent(), Component);

	Component->ClearActorInfo();
	EXPECT_EQ(Component->GetOwnerActor(), nullptr);
	// Owner and avatar are separate roles and may be different actors.
	Component->InitAbilityActorInfo(Hero, Enemy);
	EXPECT_EQ(Component->GetOwnerActor(), Hero);
	EXPECT_EQ(Component->GetAvatarActor(), Enemy);

	// Setting the base moves the current value, through PreAttributeChange's clamp.
	Component->SetNumericAttributeBase(HealthAttr(), 150.f);
	// The clamp acts on the current value alone: the base keeps the full 150 while the current
	// value stops at 100.
	EXPECT_FLOAT_EQ(Component->GetNumericAttributeBase(HealthAttr()), 150.f);
	EXPECT_FLOAT_EQ(Component->GetNumericAttribute(HealthAttr()), 100.f);
	// Within the range, base and current value agree again.
	Component->SetNumericAttributeBase(HealthAttr(), 40.f);
	EXPECT_FLOAT_EQ(Hero->Attributes->GetHealth(), 40.f);
}

TEST_F(AbilitySystemTests, InstantAdditiveModifierLowersBaseWithPreAndPostOnce)
{
	UAbilitySystemComponent* Component = Hero->AbilitySystem;
	UAbilityTestEmptyEffect* Effect = MakeEffect(HealthAttr(), EGameplayModOp::Additive, FScalableFloat(-30.f));
	const FActiveGameplayEffectHandle Handle = Component->ApplyGameplayEffectToSelf(Effect, 1.f, Component->MakeEffectContext());
	EXPECT_TRUE(Handle.WasSuccessfullyApplied());
	// An instant effect leaves nothing to refer to later, so its handle holds INDEX_NONE and is
	// not valid, though it still reports success. Callers must not take IsValid() as the sign that
	// an effect was applied.
	EXPECT_FALSE(Handle.IsValid());
	EXPECT_EQ(Component->GetNumActiveGameplayEffects(), 0);
	// The base itself goes from 100 to 70, so the change is permanent and does not end with an
	// effect.
	EXPECT_FLOAT_EQ(Component->GetNumericAttributeBase(HealthAttr()), 70.f);
	EXPECT_FLOAT_EQ(Component->GetNumericAttribute(HealthAttr()), 70.f);
	EXPECT_EQ(LogText(), "Pre:Health@100 Post:Health@70");
	// Fatal, because the next line indexes the second entry, the Post one.
	ASSERT_EQ(FAbilityTestLog::Get().Num(), 2);
	EXPECT_FLOAT_EQ(FAbilityTestLog::Get()[1].Magnitude, -30.f);

	// A set that refuses the change gets Pre only, and the value stays.
	FAbilityTestLog::Get().Reset();
	Hero->Attributes->bRefuseChanges = true;
	Component->ApplyGameplayEffectToSelf(Effect, 1.f, Component->MakeEffectContext());
	// One Pre at 70 and no Post: the refusal stops the change before the base is written, so 70
	// does not become 40.
	EXPECT_EQ(LogText(), "Pre:Health@70");
	EXPECT_FLOAT_EQ(Component->GetNumericAttribute(HealthAttr()), 70.f);
}

TEST_F(AbilitySystemTests, ModifierOperations)
{
	// Each case starts from a base of 10. Multiplicitive takes the magnitude as the factor itself,
	// so 3 gives 30, and Division divides by it, so 4 gives 2.5.
	struct FCase
	{
		EGameplayModOp::Type Op;
		float Magnitude;
		float Expected;
	};
	const FCase Cases[] = {
		{EGameplayModOp::Additive, 5.f, 15.f},
		{EGameplayModOp::Multiplicitive, 3.f, 30.f},
		{EGameplayModOp::Division, 4.f, 2.5f},
		{EGameplayModOp::Division, 0.f, 10.f}, // dividing by zero changes nothing
		{EGameplayModOp::Override, 42.f, 42.f},
	};
	UAbilitySystemComponent* Component = Hero->AbilitySystem;
	for (const FCase& Case : Cases)
	{
		// Instant effects change the base for good, so it is put back to 10 before each case;
		// otherwise the second would start from 15.
		Component->SetNumericAttributeBase(AttackAttr(), 10.f);
		Component->ApplyGameplayEffectToSelf(MakeEffect(AttackAttr(), Case.Op, FScalableFloat(Case.Magnitude)), 1.f, Component->MakeEffectContext());
		// The cases share this line, so the message has to say which operation and magnitude
		// failed.
		EXPECT_FLOAT_EQ(Component->GetNumericAttribute(AttackAttr()), Case.Expected) << "op " << static_cast<int>(Case.Op) << " by " << Case.Magnitude;
	}
	// A heal overridden to exactly the maximum.
	Component->SetNumericAttributeBase(HealthAttr(), 12.f);
	// The upper bound is inclusive: overriding 12 with the maximum of 100 gives 100.
	Component->ApplyGameplayEffectToSelf(MakeEffect(HealthAttr(), EGameplayModOp::Override, FScalableFloat(Hero->Attributes->GetMaxHealth())), 1.f, Component->MakeEffectContext());
	EXPECT_FLOAT_EQ(Hero->Attributes->GetHealth(), 100.f);
}

TEST_F(AbilitySystemTests, ExecutionRunsOnClassDefaultObjectWithSnapshotSourceAndLiveTarget)
{
	UAbilitySystemComponent* Source = Hero->AbilitySystem;
	UAbilitySystemComponent* Target = Enemy->AbilitySystem;
	// Set before the spec is made, because the source's attack is captured at that moment.
	Source->SetNumericAttributeBase(AttackAttr(), 25.f);
	const FGameplayEffectSpecHandle Spec = Source->MakeOutgoingSpec(UAbilityTestDamageEffect::StaticClass(), 1.f, Source->MakeEffectContext());
	ASSERT_TRUE(Spec.IsValid());
	// The spec points at the effect class's default object; no instance is made per spec.
	EXPECT_EQ(Spec.Data->Def, GetDefault<UAbilityTestDamageEffect>());

	// Changed after the spec was made: the snapshot keeps 25; the target's health is read when executed.
	Source->SetNumericAttributeBase(AttackAttr(), 90.f);
	Target->SetNumericAttributeBase(HealthAttr(), 80.f);
	// The accessor returns a reference to shared static state. Clearing it ensures that the check
	// below sees this run and not an earlier one.
	UAbilityTestDamageExecution::LastSeenExecutor() = nullptr;
	Source->ApplyGameplayEffectSpecToTarget(*Spec.Data, Target);

	EXPECT_EQ(UAbilityTestDamageExecution::LastSeenExecutor(), GetDefault<UAbilityTestDamageExecution>());
	EXPECT_FLOAT_EQ(UAbilityTestDamageExecution::LastSeenTargetHealth(), 80.f);
	// 80 - 25 = 55. Had the attack been read live, 90 would have been taken off instead.
	EXPECT_FLOAT_EQ(Target->GetNumericAttribute(HealthAttr()), 55.f);
	// The execution changes the target; the source's own health stays as it was.
	EXPECT_FLOAT_EQ(Source->GetNumericAttribute(HealthAttr()), 100.f);
	EXPECT_EQ(LogText(), "Pre:Health@80 Post:Health@55");

	// Applying the same spec again uses the same snapshot, and the target's new health.
	Source->ApplyGameplayEffectSpecToTarget(*Spec.Data, Target);
	EXPECT_FLOAT_EQ(UAbilityTestDamageExecution::LastSeenTargetHealth(), 55.f);
	// 55 - 25 = 30: the snapshot belongs to the spec and is not used up or refreshed by applying
	// it.
	EXPECT_FLOAT_EQ(Target->GetNumericAttribute(HealthAttr()), 30.f);
}

TEST_F(AbilitySystemTests, CapturedTagsAndCaptureFailures)
{
	const FGameplayTag Angry = UGameplayTagsManager::Get().AddNativeGameplayTag(TEXT("Test.Mood.Angry"));
	const FGameplayTag Stunned = UGameplayTagsManager::Get().AddNativeGameplayTag(TEXT("Test.Status.Stunned"));
	UAbilitySystemComponent* Source = Hero->AbilitySystem;
	UAbilitySystemComponent* Target = Enemy->AbilitySystem;
	// Angry is on the source only while the spec is made, and Stunned reaches the target only
	// afterwards, so the checks below show when each side's tags are captured.
	Source->AddLooseGameplayTag(Angry);
	const FGameplayEffectSpecHandle Spec = Source->MakeOutgoingSpec(UAbilityTestDamageEffect::StaticClass(), 2.f, Source->MakeEffectContext());
	Source->RemoveLooseGameplayTag(Angry);
	Target->AddLooseGameplayTag(Stunned);
	EXPECT_FLOAT_EQ(Spec.Data->GetLevel(), 2.f);
	// Still there although the source has since lost the tag: the spec keeps its own copy of the
	// tags.
	EXPECT_TRUE(Spec.Data->CapturedSourceTags.GetAggregatedTags()->HasTagExact(Angry));
	EXPECT_TRUE(Spec.Data->CapturedTargetTags.GetAggregatedTags()->IsEmpty());
	Source->ApplyGameplayEffectSpecToTarget(*Spec.Data, Target);
	// The spec passed in is copied when applied; the copy captured the target's tags.
	EXPECT_TRUE(Spec.Data->CapturedTargetTags.GetAggregatedTags()->IsEmpty());

	FGameplayEffectSpec Applied = *Spec.Data;
	// Captures by hand on a local copy, since the copy made during application cannot be inspected
	// from here.
	Applied.CaptureTargetData(Target);
	EXPECT_TRUE(Applied.CapturedTargetTags.GetAggregatedTags()->HasTagExact(Stunned));

	// A definition never captured, or a live read from a side without a set, fails and leaves Out as it was.
	FScopedLogCapture Capture(true);
	// Params is used again below, after Applied has been given a null target, and the checks
	// expect that change to show. Applied therefore has to stay in place for as long as Params is
	// used.
	const FGameplayEffectCustomExecutionParameters Params(Applied, Target);
	// A value none of the captures would give, so an unwanted write to Out shows up.
	float Out = -7.f;
	// Captures are matched by attribute, side and snapshot flag together. The effect captures the
	// target's health, so the source's health is a different definition and is not found.
	const FGameplayEffectAttributeCaptureDefinition NotCaptured(HealthAttr(), EGameplayEffectAttributeCaptureSource::Source, true);
	EXPECT_FALSE(Params.AttemptCalculateCapturedAttributeMagnitude(NotCaptured, FAggregatorEvaluateParameters(), Out));
	EXPECT_FLOAT_EQ(Out, -7.f);
	// Takes the target side away, so the live health read has nothing to read from.
	Applied.CaptureTargetData(nullptr);
	EXPECT_FALSE(Params.AttemptCalculateCapturedAttributeMagnitude(UAbilityTestDamageExecution::HealthDef(), FAggregatorEvaluateParameters(), Out));
	EXPECT_FLOAT_EQ(Out, -7.f);
	// The attack was stored when the spec was made, so it needs no component and still gives 10.
	EXPECT_TRUE(Params.AttemptCalculateCapturedAttributeMagnitude(UAbilityTestDamageExecution::AttackDef(), FAggregatorEvaluateParameters(), Out));
	EXPECT_FLOAT_EQ(Out, 10.f);
	// One warning for each of the two failed reads; a lower bound, so further warnings do not
	// break the test.
	EXPECT_GE(Capture.CountLines(ELogVerbosity::Warning), 2);
}

TEST_F(AbilitySystemTests, PeriodicEffectExecutesOnWorldTicksUntilItsDurationEnds)
{
	UAbilitySystemComponent* Component = Hero->AbilitySystem;
	const FActiveGameplayEffectHandle Handle = Component->ApplyGameplayEffectToSelf(GetDefault<UAbilityTestPoisonEffect>(), 1.f, Component->MakeEffectContext());
	// Unlike an instant effect, one with a duration stays active and gets a handle that can be
	// used to refer to it.
	EXPECT_TRUE(Handle.IsValid());
	EXPECT_EQ(Component->GetNumActiveGameplayEffects(), 1);
	EXPECT_FLOAT_EQ(Hero->Attributes->GetHealth(), 100.f); // not on application

	// Half a period passes without an execution; the second half completes it, and 5 is taken off.
	// Time adds up across ticks.
	TickWorld(0.5f);
	EXPECT_FLOAT_EQ(Hero->Attributes->GetHealth(), 100.f);
	TickWorld(0.5f);
	EXPECT_FLOAT_EQ(Hero->Attributes->GetHealth(), 95.f);
	// Two more seconds bring the executions at 2 s and 3 s: 95, 90, 85. The last falls due at the
	// very moment the duration ends and must still run before the effect is removed.
	TickWorld(0.25f, 8);
	EXPECT_FLOAT_EQ(Hero->Attributes->GetHealth(), 85.f);
	EXPECT_EQ(Component->GetNumActiveGameplayEffects(), 0);
	TickWorld(1.f, 5);
	EXPECT_FLOAT_EQ(Hero->Attributes->GetHealth(), 85.f);
	// Three executions with a Pre and a Post each, so the five extra seconds added none.
	EXPECT_EQ(FAbilityTestLog::Get().Num(), 6);

	// An infinite periodic effect (executing on application too) runs until removed.
	UAbilityTestEmptyEffect* Regen = MakeEffect(HealthAttr(), EGameplayModOp::Additive, FScalableFloat(2.f));
	Regen->DurationPolicy = EGameplayEffectDurationType::Infinite;
	Regen->Period = FScalableFloat(0.5f);
	const FActiveGameplayEffectHandle RegenHandle = Component->ApplyGameplayEffectToSelf(Regen, 1.f, Component->MakeEffectContext());
	// The first execution comes with the application itself: 85 + 2 = 87.
	EXPECT_FLOAT_EQ(Hero->Attributes->GetHealth(), 87.f);
	TickWorld(0.5f, 3);
	// Three half-second ticks, one execution each: 87 + 3 * 2 = 93, still below the maximum, so
	// the clamp hides nothing.
	EXPECT_FLOAT_EQ(Hero->Attributes->GetHealth(), 93.f);
	EXPECT_TRUE(Component->RemoveActiveGameplayEffect(RegenHandle));
	// The handle refers to nothing once its effect is removed, so a second removal returns false
	// and does no harm.
	EXPECT_FALSE(Component->RemoveActiveGameplayEffect(RegenHandle));
	TickWorld(0.5f, 3);
	EXPECT_FLOAT_EQ(Hero->Attributes->GetHealth(), 93.f);
}

TEST_F(AbilitySystemTests, PeriodicEffectStopsWhenItsComponentGoes)
{
	UAbilitySystemComponent* Component = Hero->AbilitySystem;
	UAbilityTestEmptyEffect* Regen = MakeEffect(HealthAttr(), EGameplayModOp::Additive, FScalableFloat(-1.f));
	Regen->DurationPolicy = EGameplayEffectDurationType::Infinite;
	Regen->Period = FScalableFloat(1.f);
	Component->ApplyGameplayEffectToSelf(Regen, 1.f, Component->MakeEffectContext());
	Hero->Destroy();
	// Collecting before the next ticks makes sure the component is really gone when the period
	// falls due. Hero must not be used from here on, which is why the log is checked and not the
	// health.
	CollectGarbage();
	TickWorld(1.f, 3);
	EXPECT_EQ(FAbilityTestLog::Get().Num(), 2); // only the execution on application
}

TEST_F(AbilitySystemTests, ActiveEffectKeepsItsEffectAlive)
{
	UAbilitySystemComponent* Component = Hero->AbilitySystem;
	UAbilityTestEmptyEffect* Drain = MakeEffect(HealthAttr(), EGameplayModOp::Additive, FScalableFloat(-1.f));
	Drain->DurationPolicy = EGameplayEffectDurationType::Infinite;
	Drain->Period = FScalableFloat(1.f);
	// Without an execution on application, any change in health must come from the ticks after the
	// collection.
	Drain->bExecutePeriodicEffectOnApplication = false;
	// A weak pointer watches the object without keeping it alive.
	const TWeakObjectPtr<UAbilityTestEmptyEffect> Weak(Drain);
	Component->ApplyGameplayEffectToSelf(Drain, 1.f, Component->MakeEffectContext());
	// The collector does not look at local variables, so what is left to hold the effect is the
	// active effect on the component.
	Drain = nullptr;
	CollectGarbage();
	EXPECT_TRUE(Weak.IsValid());
	TickWorld(1.f, 2);
	// Two ticks of one period each: 100 - 2 * 1 = 98, so the effect is not just alive but still
	// executing.
	EXPECT_FLOAT_EQ(Hero->Attributes->GetHealth(), 98.f);
}

TEST_F(AbilitySystemTests, SidesWithoutTheAttributeSetGetNothing)
{
	// An actor whose component holds no attribute set.
	AActor* Bare = World->SpawnActor<AActor>();
	UAbilitySystemComponent* BareComponent = NewObject<UAbilitySystemComponent>(Bare, UAbilitySystemComponent::StaticClass(), TEXT("AbilitySystem"));
	// Registering the component is what gives it its owner here; no call to InitAbilityActorInfo
	// is made.
	BareComponent->RegisterComponent();
	ASSERT_EQ(BareComponent->GetOwnerActor(), Bare);
	EXPECT_TRUE(BareComponent->GetSpawnedAttributes().IsEmpty());

	FScopedLogCapture Capture(true);
	// Its damage has no attack to snapshot, so the execution outputs nothing.
	const FGameplayEffectSpecHandle FromBare = BareComponent->MakeOutgoingSpec(UAbilityTestDamageEffect::StaticClass(), 1.f, BareComponent->MakeEffectContext());
	// Success means the effect was accepted and executed, not that an attribute changed.
	EXPECT_TRUE(BareComponent->ApplyGameplayEffectSpecToTarget(*FromBare.Data, Hero->AbilitySystem).WasSuccessfullyApplied());
	EXPECT_FLOAT_EQ(Hero->Attributes->GetHealth(), 100.f);
	// The execution did run and read the target's health; what it lacked was the attack.
	EXPECT_FLOAT_EQ(UAbilityTestDamageExecution::LastSeenTargetHealth(), 100.f);

	// Damage to it has no health to change.
	const FGameplayEffectSpecHandle ToBare = Hero->AbilitySystem->MakeOutgoingSpec(UAbilityTestDamageEffect::StaticClass(), 1.f, Hero->AbilitySystem->MakeEffectContext());
	Hero->AbilitySystem->ApplyGameplayEffectSpecToTarget(*ToBare.Data, BareComponent);
	// The test execution reports -1 when the health could not be read, which tells this case apart
	// from a health of 0.
	EXPECT_FLOAT_EQ(UAbilityTestDamageExecution::LastSeenTargetHealth(), -1.f);
	EXPECT_TRUE(Capture.Contains(TEXT("which no set of it holds")));
	EXPECT_FLOAT_EQ(Hero->Attributes->GetHealth(), 100.f);
}

TEST_F(AbilitySystemTests, TagCountsAndAnnouncements)
{
	const FGameplayTag Full = UGameplayTagsManager::Get().AddNativeGameplayTag(TEXT("Test.State.FullHealth"));
	UAbilityTestComponent* Component = Hero->AbilitySystem;
	int32 Events = 0;
	// NewOrRemoved fires when the count leaves zero or returns to it, not on changes between
	// counts above zero.
	Component->RegisterGameplayTagEvent(Full, EGameplayTagEventType::NewOrRemoved).AddLambda([&Events](const FGameplayTag, int32) { ++Events; });

	Component->AddLooseGameplayTag(Full);
	// Loose tags are counted: after two adds, one removal still leaves the tag on the component.
	Component->AddLooseGameplayTag(Full);
	EXPECT_EQ(Component->GetTagCount(Full), 2);
	Component->RemoveLooseGameplayTag(Full);
	EXPECT_EQ(Component->GetTagCount(Full), 1);
	EXPECT_TRUE(Component->HasMatchingGameplayTag(Full));
	EXPECT_EQ(Utf8(FString::Join(Component->Announcements, TEXT(","))), "Test.State.FullHealth+");

	// The explicit count does not announce through OnTagUpdated.
	Component->SetTagMapCount(Full, 1);
	// Moves the count from 1 to 3 and back to 1. The tag is present throughout, so no event fires
	// either.
	Component->SetTagMapCount(Full, 3);
	EXPECT_EQ(Component->GetTagCount(Full), 3);
	Component->SetTagMapCount(Full, 1);
	// Takes the count from 1 to 0, the second and last crossing of zero, so this removal is
	// announced.
	Component->RemoveLooseGameplayTag(Full);
	EXPECT_EQ(Component->GetTagCount(Full), 0);
	EXPECT_FALSE(Component->HasMatchingGameplayTag(Full));
	// Removing an absent tag keeps it absent and says nothing.
	Component->RemoveLooseGameplayTag(Full);
	EXPECT_EQ(Component->GetTagCount(Full), 0);
	EXPECT_EQ(Utf8(FString::Join(Component->Announcements, TEXT(","))), "Test.State.FullHealth+,Test.State.FullHealth-");
	// One event for the first add and one for the removal that reached zero.
	EXPECT_EQ(Events, 2);

	// An invalid tag is ignored.
	const FGameplayTag Empty;
	Component->AddLooseGameplayTag(Empty);
	Component->SetTagMapCount(Empty, 4);
	Component->RemoveLooseGameplayTag(Empty);
	EXPECT_EQ(Component->GetTagCount(Empty), 0);
	EXPECT_FALSE(Component->HasMatchingGameplayTag(Empty));
	// Still the two earlier announcements: the invalid tag gave none.
	EXPECT_EQ(Component->Announcements.Num(), 2);
}

TEST_F(AbilitySystemTests, StaticMagnitudes)
{
	// The curve gives 10 at level 1 and 30 at level 3; level 2 lies halfway and gives 20.
	UCurveTable* Table = NewObject<UCurveTable>(GetTransientPackage());
	FRichCurve& Curve = Table->AddRichCurve(TEXT("Damage"));
	Curve.AddKey(1.f, 10.f);
	Curve.AddKey(3.f, 30.f);

	float Out = -1.f;
	// A plain number has no curve, so level 7 makes no difference.
	EXPECT_TRUE(FGameplayEffectModifierMagnitude(FScalableFloat(4.f)).GetStaticMagnitudeIfPossible(7.f, Out));
	EXPECT_FLOAT_EQ(Out, 4.f);

	FScalableFloat Scaled;
	// The value becomes a coefficient on the curve: -2 * 20 = -40 at level 2 and -2 * 30 = -60 at
	// level 3.
	Scaled.SetScalingValue(-2.f, TEXT("Damage"), Table);
	EXPECT_FALSE(Scaled.IsStatic());
	EXPECT_FLOAT_EQ(Scaled.GetValueAtLevel(2.f), -40.f);
	EXPECT_TRUE(FGameplayEffectModifierMagnitude(Scaled).GetStaticMagnitudeIfPossible(3.f, Out));
	EXPECT_FLOAT_EQ(Out, -60.f);

	// Not a scalable float: nothing, and Out unchanged.
	Out = -1.f;
	// These two kinds need a spec, for the caller's number or the captured attribute, so there is
	// no answer from the magnitude alone.
	FSetByCallerFloat ByCaller;
	ByCaller.DataName = TEXT("Damage");
	EXPECT_FALSE(FGameplayEffectModifierMagnitude(ByCaller).GetStaticMagnitudeIfPossible(1.f, Out));
	EXPECT_FALSE(FGameplayEffectModifierMagnitude(FAttributeBasedFloat()).GetStaticMagnitudeIfPossible(1.f, Out));
	EXPECT_FLOAT_EQ(Out, -1.f);

	// A missing row: nothing, with a log line.
	FScopedLogCapture Capture(true);
	FScalableFloat Missing;
	Missing.SetScalingValue(2.f, TEXT("NoSuchRow"), Table);
	// The two calls treat a missing row differently: this one returns false and leaves Out alone,
	// while GetValueAtLevel gives 0, which looks like a real value. Use the former where the two
	// must be told apart.
	EXPECT_FALSE(FGameplayEffectModifierMagnitude(Missing).GetStaticMagnitudeIfPossible(1.f, Out));
	EXPECT_FLOAT_EQ(Out, -1.f);
	EXPECT_FLOAT_EQ(Missing.GetValueAtLevel(1.f), 0.f);
	EXPECT_TRUE(Capture.Contains(TEXT("NoSuchRow")));

	// Scaled modifiers use the spec's level; one whose row is missing changes nothing.
	UAbilitySystemComponent* Component = Hero->AbilitySystem;
	Component->ApplyGameplayEffectToSelf(MakeEffect(HealthAttr(), EGameplayModOp::Additive, Scaled), 1.f, Component->MakeEffectContext());
	// At level 1 the curve gives 10, so the modifier is -2 * 10 = -20 and health goes from 100 to
	// 80.
	EXPECT_FLOAT_EQ(Hero->Attributes->GetHealth(), 80.f);
	Component->ApplyGameplayEffectToSelf(MakeEffect(HealthAttr(), EGameplayModOp::Additive, Missing), 1.f, Component->MakeEffectContext());
	EXPECT_FLOAT_EQ(Hero->Attributes->GetHealth(), 80.f);
}

TEST_F(AbilitySystemTests, AttributeBasedAndSetByCallerMagnitudes)
{
	UAbilitySystemComponent* Component = Hero->AbilitySystem;
	FAttributeBasedFloat FromAttack;
	FromAttack.Coefficient = FScalableFloat(-2.f);
	FromAttack.PostMultiplyAdditiveValue = FScalableFloat(5.f);
	// The component applies the effect to itself, so its own attack, 10, is the source attribute
	// captured here.
	FromAttack.BackingAttribute = FGameplayEffectAttributeCaptureDefinition(AttackAttr(), EGameplayEffectAttributeCaptureSource::Source, true);
	Component->ApplyGameplayEffectToSelf(MakeEffect(HealthAttr(), EGameplayModOp::Additive, FromAttack), 1.f, Component->MakeEffectContext());
	EXPECT_FLOAT_EQ(Hero->Attributes->GetHealth(), 85.f); // -2 * 10 + 5

	FSetByCallerFloat ByCaller;
	ByCaller.DataName = TEXT("Heal");
	UAbilityTestEmptyEffect* Heal = MakeEffect(HealthAttr(), EGameplayModOp::Additive, ByCaller);
	// The spec is built by hand because the magnitude has to be set on it between making and
	// applying. The name must equal the modifier's DataName, under which it is looked up.
	FGameplayEffectSpec HealSpec(Heal, Component->MakeEffectContext(), 1.f);
	HealSpec.SetSetByCallerMagnitude(FName(TEXT("Heal")), 7.f);
	Component->ApplyGameplayEffectSpecToSelf(HealSpec);
	EXPECT_FLOAT_EQ(Hero->Attributes->GetHealth(), 92.f);

	FScopedLogCapture Capture(true);
	// The magnitude belongs to a spec, not to the effect: a new spec of the same effect has none,
	// so the modifier adds nothing and the log names the missing entry.
	Component->ApplyGameplayEffectSpecToSelf(FGameplayEffectSpec(Heal, Component->MakeEffectContext(), 1.f));
	EXPECT_FLOAT_EQ(Hero->Attributes->GetHealth(), 92.f);
	EXPECT_TRUE(Capture.Contains(TEXT("Heal")));
}

TEST_F(AbilitySystemTests, BadEffectsAreRefusedOrEvaluateToNothing)
{
	UAbilitySystemComponent* Component = Hero->AbilitySystem;
	FScopedLogCapture Capture(true);

	// A modifier naming a missing attribute, or one no set of the target holds.
	FGameplayAttribute Mana;
	Mana.AttributeName = TEXT("Mana");
	Component->ApplyGameplayEffectToSelf(MakeEffect(Mana, EGameplayModOp::Additive, FScalableFloat(5.f)), 1.f, Component->MakeEffectContext());
	EXPECT_TRUE(Capture.Contains(TEXT("Mana")));

	// A null calculation class.
	UAbilityTestEmptyEffect* NoCalculation = NewObject<UAbilityTestEmptyEffect>(GetTransientPackage());
	// A defaulted execution entry has no calculation class. It is skipped with a log line, and the
	// effect as a whole still counts as applied.
	NoCalculation->Executions.AddDefaulted();
	EXPECT_TRUE(Component->ApplyGameplayEffectToSelf(NoCalculation, 1.f, Component->MakeEffectContext()).WasSuccessfullyApplied());
	EXPECT_TRUE(Capture.Contains(TEXT("calculation class")));

	// A spec without a source, without an effect, a null effect class.
	Capture.Clear();
	// The empty context handle gives no instigator component, and that component is the source.
	// The modifier of -50 would show in the final health checks if the spec were applied.
	const FGameplayEffectSpec NoSource(MakeEffect(HealthAttr(), EGameplayModOp::Additive, FScalableFloat(-50.f)), FGameplayEffectContextHandle(), 1.f);
	EXPECT_FALSE(Component->ApplyGameplayEffectSpecToSelf(NoSource).WasSuccessfullyApplied());
	EXPECT_FALSE(Component->ApplyGameplayEffectSpecToTarget(NoSource, Enemy->AbilitySystem).WasSuccessfullyApplied());
	EXPECT_TRUE(Capture.Contains(TEXT("no source")));
	// A default-constructed spec names no effect.
	EXPECT_FALSE(Component->ApplyGameplayEffectSpecToSelf(FGameplayEffectSpec()).WasSuccessfullyApplied());
	EXPECT_FALSE(Component->MakeOutgoingSpec(nullptr, 1.f, Component->MakeEffectContext()).IsValid());
	EXPECT_FALSE(Component->ApplyGameplayEffectToSelf(nullptr, 1.f, Component->MakeEffectContext()).WasSuccessfullyApplied());
	EXPECT_FALSE(Component->ApplyGameplayEffectSpecToTarget(NoSource, nullptr).WasSuccessfullyApplied());

	// A custom magnitude calculation is not modelled: nothing, with a log line.
	FGameplayEffectModifierMagnitude Custom;
	Custom.MagnitudeCalculationType = EGameplayEffectMagnitudeCalculation::CustomCalculationClass;
	Component->ApplyGameplayEffectToSelf(MakeEffect(HealthAttr(), EGameplayModOp::Additive, Custom), 1.f, Component->MakeEffectContext());
	EXPECT_TRUE(Capture.Contains(TEXT("Custom magnitude")));

	// A duration effect with no positive duration.
	UAbilityTestEmptyEffect* Zero = MakeEffect(HealthAttr(), EGameplayModOp::Additive, FScalableFloat(-1.f));
	// The duration magnitude is left at its default, which is not positive, so the effect is
	// refused outright and does not fall back to running as an instant one.
	Zero->DurationPolicy = EGameplayEffectDurationType::HasDuration;
	EXPECT_FALSE(Component->ApplyGameplayEffectToSelf(Zero, 1.f, Component->MakeEffectContext()).WasSuccessfullyApplied());

	// Every attempt above should have left health alone; a modifier of -50 or -1 that slipped
	// through would show here.
	EXPECT_FLOAT_EQ(Hero->Attributes->GetHealth(), 100.f);
	EXPECT_FLOAT_EQ(Enemy->Attributes->GetHealth(), 100.f);
}

TEST_F(AbilitySystemTests, GiveAbilityOnlyWithAuthorityAndCommitAppliesCostAndCooldown)
{
	UAbilitySystemComponent* Component = Hero->AbilitySystem;
	const FGameplayAbilitySpecHandle Handle = Component->GiveAbility(FGameplayAbilitySpec(UAbilityTestAbility::StaticClass(), 1, 0, nullptr));
	ASSERT_TRUE(Handle.IsValid());
	ASSERT_EQ(Component->GetActivatableAbilities().Num(), 1);
	// A reference into the component's array, so it is read only before further abilities are
	// offered to this component.
	const FGameplayAbilitySpec& Spec = Component->GetActivatableAbilities()[0];
	EXPECT_EQ(Spec.Handle, Handle);
	// The granted spec uses the class default object, which outlives this test. What is written to
	// Ability below is therefore shared state and has to be put back before the test ends.
	EXPECT_EQ(Spec.Ability, GetDefault<UAbilityTestAbility>());
	EXPECT_EQ(Spec.InputID, 0);
	EXPECT_EQ(FGameplayAbilitySpec(UAbilityTestAbility::StaticClass()).InputID, INDEX_NONE);

	UAbilityTestAbility* Ability = Cast<UAbilityTestAbility>(Spec.Ability);
	EXPECT_EQ(Ability->GetCostGameplayEffect(), GetDefault<UAbilityTestCostEffect>());
	EXPECT_EQ(Ability->GetCooldownGameplayEffect(), nullptr);
	// Undone further down. The checks from here on are EXPECT and not ASSERT, because an early
	// return would leave the cooldown class set for later tests.
	Ability->CooldownGameplayEffectClass = UAbilityTestPoisonEffect::StaticClass();
	EXPECT_EQ(Ability->GetCooldownGameplayEffect(), GetDefault<UAbilityTestPoisonEffect>());

	Ability->Activations = Ability->Commits = 0;
	EXPECT_TRUE(Component->TryActivateAbility(Handle));
	EXPECT_EQ(Ability->Activations, 1);
	EXPECT_EQ(Ability->Commits, 1);
	// The cost effect takes 1 from the attack of 10.
	EXPECT_FLOAT_EQ(Hero->Attributes->GetAttack(), 9.f);
	// The cost is instant and leaves nothing active, so the one effect counted is the cooldown.
	EXPECT_EQ(Component->GetNumActiveGameplayEffects(), 1); // the cooldown
	// The ability has already ended by the time TryActivateAbility returns.
	EXPECT_FALSE(Component->GetActivatableAbilities()[0].IsActive());
	Ability->CooldownGameplayEffectClass = nullptr;

	// Without authority nothing is granted.
	FScopedLogCapture Capture(true);
	UAbilitySystemComponent* Remote = Enemy->AbilitySystem;
	// A simulated proxy has no authority over its actor, so the grant is refused with an invalid
	// handle and a log line.
	Enemy->SetRole(ROLE_SimulatedProxy);
	EXPECT_FALSE(Remote->GiveAbility(FGameplayAbilitySpec(UAbilityTestAbility::StaticClass(), 1, 0, nullptr)).IsValid());
	EXPECT_EQ(Remote->GetActivatableAbilities().Num(), 0);
	EXPECT_TRUE(Capture.Contains(TEXT("authority")));
	EXPECT_FALSE(Component->GiveAbility(FGameplayAbilitySpec(static_cast<UGameplayAbility*>(nullptr))).IsValid());
	EXPECT_FALSE(Component->TryActivateAbility(FGameplayAbilitySpecHandle()));

	// No actor info, no activation.
	Component->ClearActorInfo();
	// The handle still names a granted ability, but without an owner and avatar it cannot run, and
	// the counter stays at 1.
	EXPECT_FALSE(Component->TryActivateAbility(Handle));
	EXPECT_EQ(Ability->Activations, 1);
	// With the actor info restored, the same grant works again, this time found by its class.
	Component->InitAbilityActorInfo(Hero, Hero);
	EXPECT_TRUE(Component->TryActivateAbilityByClass(UAbilityTestAbility::StaticClass()));
	EXPECT_EQ(Ability->Activations, 2);
	Ability->Activations = Ability->Commits = 0;
}

// A project root whose Content/Effects holds a data-only effect that only sets inherited defaults.
class GameplayEffectAssetTests : public AbilitySystemTests
{
protected:
	void SetUp() override
	{
		// The base fixture comes first, so that engine and world exist before the package is
		// created.
		AbilitySystemTests::SetUp();
		// The process id keeps test processes running side by side out of each other's directory.
		// Within one process the name repeats from test to test, so leftovers are removed before
		// the directory is made.
		ProjectDir = std::filesystem::path(::testing::TempDir()) / ("GameplayEffectAssetTests_" + std::to_string(getpid()));
		std::filesystem::remove_all(ProjectDir);
		std::filesystem::create_directories(ProjectDir / "Content" / "Effects");
		// A process-wide setting, put back to empty in TearDown.
		FPaths::SetProjectDir(FString(UTF8_TO_TCHAR(ProjectDir.string().c_str())));
		// Each test gets a package name of its own, starting at /Game/Effects1, so classes loaded
		// by one test cannot clash with those of another.
		Package = CreatePackage(*FString::Printf(TEXT("/Game/Effects%d"), ++PackageCounter));
		Package->AddToRoot();
	}

	void TearDown() override
	{
		// Unrooted before the base TearDown, whose CollectGarbage can then take the package.
		Package->RemoveFromRoot();
		FPaths::SetProjectDir(FString());
		std::filesystem::remove_all(ProjectDir);
		AbilitySystemTests::TearDown();
	}

	// Writes Content/Effects/<Name>.class.json and loads it; the effect's default object, or null.
	const UGameplayEffect* Load(const TCHAR* Name, const std::string& Json)
	{
		// The temporary stream is destroyed at the end of this statement, which flushes and closes
		// the file before it is read. The suffix written here must match
		// DATA_ONLY_CLASS_ASSET_EXTENSION, or the load will look for another file.
		std::ofstream(ProjectDir / "Content" / "Effects" / (Utf8(Name) + ".class.json")) << Json;
		const FString Filename = FPaths::ProjectContentDir() / TEXT("Effects") / (FString(Name) + DATA_ONLY_CLASS_ASSET_EXTENSION);
		UBlueprint* Blueprint = LoadDataOnlyClassAsset(Package, Name, Filename);
		// A refused asset gives no blueprint; that null is passed on, so callers can test for
		// refusal. A class that is not an effect also ends as null, through the cast.
		UClass* Class = Blueprint ? Blueprint->GeneratedClass.Get() : nullptr;
		return Class ? Cast<UGameplayEffect>(Class->GetDefaultObject()) : nullptr;
	}

	static inline int32 PackageCounter = 0;
	std::filesystem::path ProjectDir;
	UPackage* Package = nullptr;
};

TEST_F(GameplayEffectAssetTests, DataOnlyEffectAppliesItsDefaults)
{
	// Mixes the accepted forms on purpose: nested objects for the magnitudes, the text form
	// "(Value=1.0)" for the period, and a class path with a member name for the attribute.
	const UGameplayEffect* Poison = Load(TEXT("Poison"), R"json({
		"ParentClass": "/Script/GameplayAbilities.GameplayEffect",
		"Defaults": {
			"DurationPolicy": "HasDuration",
			"DurationMagnitude": { "ScalableFloatMagnitude": { "Value": 2 } },
			"Period": "(Value=1.0)",
			"bExecutePeriodicEffectOnApplication": false,
			"Modifiers": [ {
				"Attribute": "/Script/GameplayAbilitiesTests.AbilityTestAttributeSet:Health",
				"ModifierOp": "Additive",
				"ModifierMagnitude": { "ScalableFloatMagnitude": { "Value": -7 } }
			} ]
		}
	})json");
	ASSERT_NE(Poison, nullptr);
	EXPECT_EQ(Poison->DurationPolicy, EGameplayEffectDurationType::HasDuration);
	EXPECT_FLOAT_EQ(Poison->Period.Value, 1.f);
	ASSERT_EQ(Poison->Modifiers.Num(), 1);
	EXPECT_EQ(Poison->Modifiers[0].Attribute, HealthAttr());
	// The path was resolved to the real property; a matching name alone would not let the modifier
	// change anything.
	EXPECT_EQ(Poison->Modifiers[0].Attribute.GetUProperty(), HealthAttr().GetUProperty());
	float Magnitude = 0.f;
	EXPECT_TRUE(Poison->Modifiers[0].ModifierMagnitude.GetStaticMagnitudeIfPossible(1.f, Magnitude));
	EXPECT_FLOAT_EQ(Magnitude, -7.f);
	// The native class's default object is untouched.
	EXPECT_EQ(GetDefault<UGameplayEffect>()->Modifiers.Num(), 0);

	UAbilitySystemComponent* Component = Hero->AbilitySystem;
	// The valid handle shows that the loaded duration policy took effect.
	EXPECT_TRUE(Component->ApplyGameplayEffectToSelf(Poison, 1.f, Component->MakeEffectContext()).IsValid());
	EXPECT_FLOAT_EQ(Hero->Attributes->GetHealth(), 100.f);
	TickWorld(1.f);
	EXPECT_FLOAT_EQ(Hero->Attributes->GetHealth(), 93.f);
	// Three more seconds pass, but the duration is 2, so just one further execution fits: 93 - 7 =
	// 86.
	TickWorld(1.f, 3);
	EXPECT_FLOAT_EQ(Hero->Attributes->GetHealth(), 86.f);
	EXPECT_EQ(Component->GetNumActiveGameplayEffects(), 0);
	EXPECT_EQ(LogText(), "Pre:Health@100 Post:Health@93 Pre:Health@93 Post:Health@86");
}

TEST_F(GameplayEffectAssetTests, EffectMembersRoundTripThroughTheirTextForm)
{
	const FProperty* ModifiersProperty = FindFProperty<FProperty>(UGameplayEffect::StaticClass(), TEXT("Modifiers"));
	ASSERT_NE(ModifiersProperty, nullptr);
	UAbilityTestEmptyEffect* Source = MakeEffect(AttackAttr(), EGameplayModOp::Override, FScalableFloat(4.5f));
	// NameOnly may dangle once the next element is added, so it is filled in before that.
	FGameplayModifierInfo& NameOnly = Source->Modifiers.AddDefaulted_GetRef();
	NameOnly.Attribute.AttributeName = TEXT("Mana");
	Source->Modifiers.AddDefaulted();
	// Names that would read back as something else stay names.
	Source->Modifiers.AddDefaulted_GetRef().Attribute.AttributeName = TEXT("None");
	// Quotes and a line break in a name test that the export escapes them and the import restores
	// them.
	Source->Modifiers.AddDefaulted_GetRef().Attribute.AttributeName = TEXT("Max \"Mana\"\n");
	FString Text;
	ModifiersProperty->ExportTextItem(Text, ModifiersProperty->ContainerPtrToValuePtr<void>(Source), nullptr, nullptr, PPF_None);
	// A resolved attribute is written as its class path and member name, which is what lets the
	// import find the property again.
	EXPECT_TRUE(Text.Contains(TEXT("/Script/GameplayAbilitiesTests.AbilityTestAttributeSet:Attack"))) << Utf8(Text);
	EXPECT_TRUE(Text.Contains(TEXT("Override"))) << Utf8(Text);

	UAbilityTestEmptyEffect* Copy = NewObject<UAbilityTestEmptyEffect>(GetTransientPackage());
	// ImportText returns null when it cannot read the text, and otherwise the position after what
	// it read.
	ASSERT_NE(ModifiersProperty->ImportText(*Text, ModifiersProperty->ContainerPtrToValuePtr<void>(Copy), PPF_None, Copy), nullptr) << Utf8(Text);
	ASSERT_EQ(Copy->Modifiers.Num(), 5);
	EXPECT_EQ(Copy->Modifiers[0].Attribute, AttackAttr());
	EXPECT_EQ(Copy->Modifiers[0].ModifierOp, EGameplayModOp::Override);
	EXPECT_FLOAT_EQ(Copy->Modifiers[0].ModifierMagnitude.ScalableFloatMagnitude.Value, 4.5f);
	EXPECT_EQ(Utf8(Copy->Modifiers[1].Attribute.AttributeName), "Mana");
	EXPECT_FALSE(Copy->Modifiers[1].Attribute.IsValid());
	// An empty attribute reads back as empty, while the one literally named "None" below keeps its
	// name; the text form has to keep the two apart.
	EXPECT_EQ(Copy->Modifiers[2].Attribute, FGameplayAttribute());
	EXPECT_EQ(Utf8(Copy->Modifiers[3].Attribute.AttributeName), "None");
	EXPECT_EQ(Utf8(Copy->Modifiers[4].Attribute.AttributeName), "Max \"Mana\"\n");

	// A path that is not an attribute of a set, or not a class at all, is refused and changes nothing.
	const FProperty* AttributeProperty = FindFProperty<FProperty>(FGameplayModifierInfo::StaticStruct(), TEXT("Attribute"));
	ASSERT_NE(AttributeProperty, nullptr);
	// Starts as a valid attribute, so a failed import that clears or half-writes its destination
	// is noticed.
	FGameplayAttribute Kept = HealthAttr();
	for (const TCHAR* Bad : { TEXT("/Script/GameplayAbilitiesTests.AbilityTestAttributeSet:NotAnAttribute"),
		TEXT("/Script/GameplayAbilitiesTests.NoSuchSet:Health"), TEXT("/Script/GameplayAbilitiesTests.AbilityTestAttributeSet:"),
		TEXT("\"unterminated"), TEXT(""), TEXT(",") })
	{
		FScopedLogCapture Capture(true);
		EXPECT_EQ(AttributeProperty->ImportText(Bad, &Kept, PPF_None, nullptr), nullptr) << Utf8(Bad);
		EXPECT_EQ(Kept, HealthAttr()) << Utf8(Bad);
	}
}

TEST_F(GameplayEffectAssetTests, EffectNamingAMissingAttributeIsRefused)
{
	FScopedLogCapture Capture(true);
	// One bad attribute in a modifier makes the whole asset fail to load; the effect is not
	// created with that modifier left out.
	EXPECT_EQ(Load(TEXT("Broken"), R"json({
		"ParentClass": "/Script/GameplayAbilities.GameplayEffect",
		"Defaults": { "Modifiers": [ { "Attribute": "/Script/GameplayAbilitiesTests.AbilityTestAttributeSet:Mana" } ] }
	})json"), nullptr);
	// Exactly one error for one mistake. It gives both the place in the asset and the offending
	// path, so its author can find it.
	EXPECT_EQ(Capture.CountLines(ELogVerbosity::Error, TEXT("LogDataOnlyClass")), 1);
	EXPECT_TRUE(Capture.Contains(TEXT("Defaults.Modifiers")));
	EXPECT_TRUE(Capture.Contains(TEXT("AbilityTestAttributeSet:Mana")));
}
