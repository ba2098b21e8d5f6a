/*
 * Runs characters through spawning, possession, health changes, death, team choice and ability
 * grants, and checks the outcome by state and by what script events saw. Two classes built at run
 * time stand in for content classes: their event callbacks append to one shared text log, and
 * tests compare that log as a string, so order counts as well as content. Spawn fixes the order of
 * possession and begin play, and ChangeHealth drives health through a real gameplay effect. The
 * log is cleared before each test and again wherever earlier events would blur the result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "AIController.h"
#include "BrainComponent.h"
#include "CharacterBase.h"
#include "CharacterTestTypes.h"
#include "Containers/StringConv.h"
#include "Engine/GameEngine.h"
#include "Engine/World.h"
#include "EngineGlobals.h"
#include "GameplayAbilityBase.h"
#include "GameplayTagsManager.h"
#include "Misc/OutputDeviceCapture.h"
#include "PlayerControllerBase.h"
#include "QuorinTestEnvironment.h"
#include "UObject/GarbageCollection.h"
#include "UObject/Package.h"
#include "UObject/ScriptClassBuilder.h"
#include "UObject/PropertyTypes.h"

namespace
{
	// What the script classes' events saw, in order.
	std::string& EventLog()
	{
		// A function-local static outlives each test, so SetUp has to clear it; otherwise entries
		// of one test would show up in the next one's comparison.
		static std::string Log;
		return Log;
	}
	// Entries are separated by one space with none in front, so two events read as "Die
	// Health:0/1" and can be compared whole.
	void LogEvent(const std::string& Entry) { EventLog() += (EventLog().empty() ? "" : " ") + Entry; }

	// The event callbacks cast their raw parameter block to these structures, so members must keep
	// the order and types of the event's parameters. A mismatch would compile and read wrong
	// values.
	struct FHealthParms { float Health; float MaxHealth; };
	struct FAbilityUIParms { FGameplayAbilityInfo AbilityInfo; };

	// PlayerBase is the kind whose controller logs AddAbilityToUI; None leaves the character
	// without a controller.
	enum class EControl { None, Player, PlayerBase, AI };

	// A new fixture object is made for each test, so the world belongs to one test while the
	// script classes are static and shared by them all.
	class CharacterTests : public FQuorinTest
	{
	protected:
		static void SetUpTestSuite()
		{
			// Reflection and packages are used right below, so the environment must be up first; a
			// fatal failure there leaves this function at once.
			ASSERT_NO_FATAL_FAILURE(StartQuorinTestEnvironment());
			// The classes are built once per process. The suite can be set up again, for instance
			// when the tests are repeated, and this check then skips a second build of the same
			// names; both classes are made in the one block, so testing one pointer is enough.
			if (!ScriptCharacterClass)
			{
				UPackage* Package = CreatePackage(TEXT("/Game/Tests/BP_TestCharacter"));
				// The static pointers are plain C++ and unknown to the garbage collector, so
				// packages and classes are rooted to survive between tests.
				Package->AddToRoot();
				FScriptClassBuilder Builder(Package, TEXT("BP_TestCharacter_C"), ACharacterBase::StaticClass());
				Builder.AddFunction(TEXT("BP_Die"), [](UObject*, void*) { LogEvent("Die"); });
				Builder.AddFunction(TEXT("BP_OnHealthChanged"), [](UObject*, void* Parms) {
					const FHealthParms* P = static_cast<const FHealthParms*>(Parms);
					// The casts drop fractions, which keeps the log free of float formatting but
					// means 0.01 is logged as 0. Tests that depend on fractions must look at other
					// state.
					LogEvent("Health:" + std::to_string(static_cast<int>(P->Health)) + "/" + std::to_string(static_cast<int>(P->MaxHealth)));
				});
				ScriptCharacterClass = Builder.Build();
				ScriptCharacterClass->AddToRoot();

				UPackage* ControllerPackage = CreatePackage(TEXT("/Game/Tests/BP_TestController"));
				ControllerPackage->AddToRoot();
				FScriptClassBuilder ControllerBuilder(ControllerPackage, TEXT("BP_TestController_C"), APlayerControllerBase::StaticClass());
				ControllerBuilder.AddFunction(TEXT("AddAbilityToUI"), [](UObject*, void* Parms) {
					const FGameplayAbilityInfo& Info = static_cast<const FAbilityUIParms*>(Parms)->AbilityInfo;
					// Gives entries such as "UI:CharacterTestFireball:4:-10": class, cooldown,
					// cost. A record without a class is written as "none" instead of reading a
					// name through null.
					LogEvent("UI:" + (Info.abilityClass.Get() ? Utf8(Info.abilityClass.Get()->GetName()) : std::string("none")) + ":" + std::to_string(static_cast<int>(Info.cooldownDuration)) + ":" + std::to_string(static_cast<int>(Info.cost)));
				});
				ScriptControllerClass = ControllerBuilder.Build();
				ScriptControllerClass->AddToRoot();
			}
		}

		void SetUp() override
		{
			// The engine is started before the world is made and stopped after the world is gone,
			// so TearDown undoes these steps in reverse. The log is cleared last to drop whatever
			// starting the world may have recorded.
			StartTestGameEngine();
			World = UWorld::CreateWorld(EWorldType::Game, true);
			World->BeginPlay();
			EventLog().clear();
		}

		void TearDown() override
		{
			// A test may end early or have no usable world left, so the world is destroyed only if
			// it is still valid.
			if (IsValid(World)) { World->DestroyWorld(true); }
			World = nullptr;
			StopTestGameEngine();
		}

		// A script character, possessed by the given kind of controller before it begins play.
		ACharacterBase* Spawn(EControl Control, AController** OutController = nullptr)
		{
			FActorSpawnParameters Parameters;
			// Deferral leaves a gap between creating the actor and beginning play. Possession must
			// fall into that gap because the team is decided at begin play from the controller
			// present then; the three calls below then finish the start-up by hand, in this order.
			Parameters.bDeferConstruction = true;
			ACharacterBase* Character = World->SpawnActor<ACharacterBase>(ScriptCharacterClass, Parameters);
			if (!Character) { return nullptr; }
			AController* Controller = MakeController(Control);
			if (Controller) { Controller->Possess(Character); }
			// Written even for EControl::None, where the caller gets null; if the spawn failed
			// above, the caller's pointer keeps its old value.
			if (OutController) { *OutController = Controller; }
			Character->InitializeComponents();
			Character->PostInitializeComponents();
			Character->DispatchBeginPlay();
			return Character;
		}

		AController* MakeController(EControl Control)
		{
			switch (Control)
			{
			case EControl::Player: return World->SpawnActor<APlayerController>();
			// Uses the script class and not the native one, so that AddAbilityToUI ends up in the
			// event log.
			case EControl::PlayerBase: return World->SpawnActor<APlayerControllerBase>(ScriptControllerClass);
			case EControl::AI:
			{
				AAIController* AI = World->SpawnActor<AAIController>();
				// The brain is attached by hand so that death has something to stop and a stop
				// reason to leave behind.
				AI->BrainComponent = NewObject<UBrainComponent>(AI);
				return AI;
			}
			default: return nullptr;
			}
		}

		// Looks the attribute up by its reflected name, so a misspelt name compiles and yields an
		// attribute without a property.
		static FGameplayAttribute Attr(const TCHAR* Name) { return FGameplayAttribute(FindFProperty<FProperty>(UAttributeSetBase::StaticClass(), Name)); }

		// Applies an instant effect with one modifier of Health to the character itself.
		static void ChangeHealth(ACharacterBase* Character, EGameplayModOp::Type Op, float Magnitude)
		{
			// A new effect keeps the default instant duration, so the modifier changes the base
			// value for good and calls add up: Override 10 followed by Additive -10 leaves 0.
			UGameplayEffect* Effect = NewObject<UGameplayEffect>(GetTransientPackage());
			FGameplayModifierInfo& Modifier = Effect->Modifiers.AddDefaulted_GetRef();
			Modifier.Attribute = Attr(TEXT("Health"));
			Modifier.ModifierOp = Op;
			Modifier.ModifierMagnitude = FGameplayEffectModifierMagnitude(FScalableFloat(Magnitude));
			UAbilitySystemComponent* Component = Character->GetAbilitySystemComponent();
			Component->ApplyGameplayEffectToSelf(Effect, 1.f, Component->MakeEffectContext());
		}

		static inline UClass* ScriptCharacterClass = nullptr;
		static inline UClass* ScriptControllerClass = nullptr;
		UWorld* World = nullptr;
	};
}

// Content refers to functions, parameters and properties by string, so their exact spelling is
// part of the contract. Renaming one, even to a more usual spelling, fails here instead of
// breaking assets at load.
TEST_F(CharacterTests, ReflectedNamesAreThoseContentUses)
{
	UClass* Class = ACharacterBase::StaticClass();
	for (const TCHAR* Name : {TEXT("AddGameplayTag"), TEXT("RemoveGameplayTag"), TEXT("AquireAbility"), TEXT("AquireAbilities"), TEXT("IsOtherHostile"), TEXT("OnHealthChanged"), TEXT("BP_Die"), TEXT("BP_OnHealthChanged")})
	{
		EXPECT_NE(Class->FindFunctionByName(Name), nullptr) << Utf8(Name);
	}
	for (const TCHAR* Name : {TEXT("AbilitySystemComp"), TEXT("AttributeSetBaseComp"), TEXT("FullHealthTag")})
	{
		EXPECT_NE(FindFProperty<FProperty>(Class, Name), nullptr) << Utf8(Name);
	}
	// Native-only state stays out of reflection.
	EXPECT_EQ(FindFProperty<FProperty>(Class, TEXT("bIsDead")), nullptr);
	EXPECT_EQ(FindFProperty<FProperty>(Class, TEXT("TeamID")), nullptr);
	EXPECT_EQ(Class->FindFunctionByName(TEXT("Dead")), nullptr);

	UFunction* Aquire = Class->FindFunctionByName(TEXT("AquireAbility"));
	ASSERT_NE(Aquire, nullptr);
	EXPECT_NE(Aquire->FindPropertyByName(TEXT("AbilityToAquire")), nullptr);
	UFunction* AquireAll = Class->FindFunctionByName(TEXT("AquireAbilities"));
	ASSERT_NE(AquireAll, nullptr);
	EXPECT_NE(AquireAll->FindPropertyByName(TEXT("AbilitiesToAquire")), nullptr);
	UFunction* AddTag = Class->FindFunctionByName(TEXT("AddGameplayTag"));
	ASSERT_NE(AddTag, nullptr);
	FProperty* TagParm = AddTag->FindPropertyByName(TEXT("TagToAdd"));
	ASSERT_NE(TagParm, nullptr);
	// Reflection marks a parameter taken by reference as an out parameter, so this pins how the
	// tag is passed as well as its name.
	EXPECT_TRUE(TagParm->HasAnyPropertyFlags(CPF_OutParm));

	UFunction* ToUI = APlayerControllerBase::StaticClass()->FindFunctionByName(TEXT("AddAbilityToUI"));
	ASSERT_NE(ToUI, nullptr);
	EXPECT_NE(ToUI->FindPropertyByName(TEXT("AbilityInfo")), nullptr);
	EXPECT_TRUE(Class->ImplementsInterface(UAbilitySystemInterface::StaticClass()));

	EXPECT_TRUE(Class->HasAnyClassFlags(CLASS_Config));
	EXPECT_EQ(Utf8(Class->GetConfigName()), "Game");
	// The class flag and the two property flags go together: they make each character get its own
	// component copies instead of sharing those of the default object.
	EXPECT_TRUE(Class->HasAnyClassFlags(CLASS_HasInstancedReference));
	EXPECT_TRUE(FindFProperty<FProperty>(Class, TEXT("AbilitySystemComp"))->HasAnyPropertyFlags(CPF_InstancedReference));
	EXPECT_TRUE(FindFProperty<FProperty>(Class, TEXT("AttributeSetBaseComp"))->HasAnyPropertyFlags(CPF_InstancedReference));
	EXPECT_TRUE(APlayerControllerBase::StaticClass()->HasAnyClassFlags(CLASS_Config));
	EXPECT_EQ(Utf8(APlayerControllerBase::StaticClass()->GetConfigName()), "Game");
}

// Spawns the native class directly, so these values come from C++ alone. Team 255 is also what
// AI-controlled and uncontrolled characters keep after begin play.
TEST_F(CharacterTests, ConstructionMakesTheSubobjectsAndNeutralState)
{
	ACharacterBase* Character = World->SpawnActor<ACharacterBase>();
	ASSERT_NE(Character, nullptr);
	ASSERT_NE(Character->AbilitySystemComp, nullptr);
	ASSERT_NE(Character->AttributeSetBaseComp, nullptr);
	EXPECT_EQ(Utf8(Character->AbilitySystemComp->GetName()), "AbilitySystemComp");
	EXPECT_EQ(Utf8(Character->AttributeSetBaseComp->GetName()), "AttributeSetBaseComp");
	EXPECT_EQ(Character->AbilitySystemComp->GetOuter(), Character);
	EXPECT_EQ(Character->GetAbilitySystemComponent(), Character->AbilitySystemComp);
	EXPECT_FALSE(Character->FullHealthTag.IsValid());
	EXPECT_FALSE(Character->bIsDead);
	EXPECT_EQ(Character->TeamID, 255);
	EXPECT_TRUE(Character->PrimaryActorTick.bCanEverTick);
}

TEST_F(CharacterTests, FullHealthTagIsAddedAtBeginPlayAndKeptAtOneCount)
{
	const FGameplayTag Full = UGameplayTagsManager::Get().AddNativeGameplayTag(TEXT("Test.Character.FullHealth"));
	// Spawn is not used here because the tag has to be set before begin play, which is when it is
	// added to the component.
	FActorSpawnParameters Parameters;
	Parameters.bDeferConstruction = true;
	ACharacterBase* Character = World->SpawnActor<ACharacterBase>(ScriptCharacterClass, Parameters);
	ASSERT_NE(Character, nullptr);
	Character->FullHealthTag = Full;
	Character->InitializeComponents();
	Character->PostInitializeComponents();
	Character->DispatchBeginPlay();
	UAbilitySystemComponent* Component = Character->GetAbilitySystemComponent();
	EXPECT_EQ(Component->GetTagCount(Full), 1);

	// Begin play left the count at 1. Two more adds keep it at 1, so a single removal brings it to
	// 0, and a second removal must not push it below. If adds stacked, the tag would outlive its
	// removal.
	FGameplayTag Tag = Full;
	Character->AddGameplayTag(Tag);
	Character->AddGameplayTag(Tag);
	EXPECT_EQ(Component->GetTagCount(Full), 1);
	Character->RemoveGameplayTag(Tag);
	EXPECT_EQ(Component->GetTagCount(Full), 0);
	Character->RemoveGameplayTag(Tag);
	EXPECT_EQ(Component->GetTagCount(Full), 0);
	EXPECT_FALSE(Component->HasMatchingGameplayTag(Full));
}

TEST_F(CharacterTests, DeathFiresOnceAndLaterChangesStillReachTheScript)
{
	AController* Controller = nullptr;
	ACharacterBase* Character = Spawn(EControl::AI, &Controller);
	ASSERT_NE(Character, nullptr);
	// Health is raised above the maximum of 1 and stays at 10, so this path does not clamp. The
	// log entry it causes is cleared before the fatal change.
	ChangeHealth(Character, EGameplayModOp::Override, 10.f);
	ASSERT_EQ(Character->AttributeSetBaseComp->Health.GetCurrentValue(), 10.f);
	EventLog().clear();

	// 10 - 10 gives 0, which already counts as death. The log shows the order the script relies
	// on: BP_Die first, then BP_OnHealthChanged with the same change.
	ChangeHealth(Character, EGameplayModOp::Additive, -10.f);
	EXPECT_TRUE(Character->bIsDead);
	EXPECT_EQ(EventLog(), "Die Health:0/1");
	UBrainComponent* Brain = static_cast<AAIController*>(Controller)->GetBrainComponent();
	EXPECT_EQ(Utf8(Brain->GetLastStopReason()), "Dead");
	// Death neither destroys nor unpossesses.
	EXPECT_EQ(Character->GetController(), Controller);
	EXPECT_FALSE(Character->IsActorBeingDestroyed());

	EventLog().clear();
	// 0 - 5 gives -5: the dead character still reports the change, unclamped, but BP_Die is not
	// called a second time.
	ChangeHealth(Character, EGameplayModOp::Additive, -5.f);
	EXPECT_EQ(EventLog(), "Health:-5/1");
	EXPECT_TRUE(Character->bIsDead);
}

TEST_F(CharacterTests, OnlyHealthAtOrBelowZeroKills)
{
	struct FCase { float Health; bool bDies; };
	const float NaN = std::nanf("");
	// NaN compares false with everything, so it does not kill, whereas -0 equals 0 and does. Each
	// case spawns its own character because death is never undone, and one killed earlier would
	// hide a later result.
	for (const FCase& Case : {FCase{0.01f, false}, FCase{NaN, false}, FCase{0.f, true}, FCase{-0.f, true}, FCase{-3.f, true}})
	{
		ACharacterBase* Character = Spawn(EControl::None);
		ASSERT_NE(Character, nullptr);
		EventLog().clear();
		// Broadcasting directly skips the attribute and its effects, so the handler receives
		// exactly the listed value.
		Character->AttributeSetBaseComp->OnHealthChange.Broadcast(Case.Health, 10.f);
		EXPECT_EQ(Character->bIsDead, Case.bDies) << Case.Health;
		// Searching backwards from position 0 can match only at the start, so this asks whether
		// the log begins with "Die".
		EXPECT_EQ(EventLog().rfind("Die", 0) == 0, Case.bDies) << Case.Health;
	}
}

TEST_F(CharacterTests, APlayersDeathDisablesItsInput)
{
	AController* Controller = nullptr;
	ACharacterBase* Character = Spawn(EControl::Player, &Controller);
	ASSERT_NE(Character, nullptr);
	APlayerController* Player = static_cast<APlayerController*>(Controller);
	// Checked first, since input that was off from the start would make the later check pass
	// without proving anything.
	ASSERT_TRUE(Player->InputEnabled());
	Character->AttributeSetBaseComp->OnHealthChange.Broadcast(-1.f, 10.f);
	EXPECT_FALSE(Player->InputEnabled());

	// No controller, or an AI without a brain: death stops nothing and does not crash.
	ACharacterBase* Alone = Spawn(EControl::None);
	Alone->AttributeSetBaseComp->OnHealthChange.Broadcast(0.f, 10.f);
	EXPECT_TRUE(Alone->bIsDead);
	AController* AI = nullptr;
	ACharacterBase* Brainless = Spawn(EControl::AI, &AI);
	// Removed after the spawn, because MakeController gives each AI a brain.
	static_cast<AAIController*>(AI)->BrainComponent = nullptr;
	Brainless->AttributeSetBaseComp->OnHealthChange.Broadcast(0.f, 10.f);
	EXPECT_TRUE(Brainless->bIsDead);
}

TEST_F(CharacterTests, TeamIsDecidedAtBeginPlayAndDecidesHostility)
{
	ACharacterBase* Player = Spawn(EControl::Player);
	ACharacterBase* PlayerBase = Spawn(EControl::PlayerBase);
	ACharacterBase* Enemy = Spawn(EControl::AI);
	ACharacterBase* Other = Spawn(EControl::AI);
	ACharacterBase* Late = Spawn(EControl::None);
	ASSERT_TRUE(Player && PlayerBase && Enemy && Other && Late);
	// This possession comes after begin play, so Late keeps team 255 although a player now
	// controls it. That makes it hostile to Player and not to Enemy.
	MakeController(EControl::Player)->Possess(Late);

	EXPECT_EQ(Player->TeamID, 0);
	EXPECT_EQ(PlayerBase->TeamID, 0);
	EXPECT_EQ(Enemy->TeamID, 255);
	EXPECT_EQ(Late->TeamID, 255);

	struct FCase { ACharacterBase* A; ACharacterBase* B; bool bHostile; };
	// Team 0 against 255 is hostile in both directions and equal teams are not, which also covers
	// a character compared with itself. A null actor is never hostile.
	for (const FCase& Case : {FCase{Player, Enemy, true}, FCase{Enemy, Player, true}, FCase{Player, Late, true}, FCase{Enemy, Other, false}, FCase{Enemy, Late, false}, FCase{Player, PlayerBase, false}, FCase{Enemy, Enemy, false}, FCase{Player, nullptr, false}})
	{
		EXPECT_EQ(Case.A->IsOtherHostile(Case.B), Case.bHostile) << Utf8(Case.A->GetName()) << " vs " << (Case.B ? Utf8(Case.B->GetName()) : std::string("null"));
	}
}

TEST_F(CharacterTests, AbilitiesAreGrantedOnlyWithAuthorityAndActorInfoAlwaysRefreshed)
{
	ACharacterBase* Server = Spawn(EControl::PlayerBase);
	ASSERT_NE(Server, nullptr);
	Server->AquireAbility(UCharacterTestFireball::StaticClass());
	const TArray<FGameplayAbilitySpec>& Specs = Server->AbilitySystemComp->GetActivatableAbilities();
	ASSERT_EQ(Specs.Num(), 1);
	// The spec points at the class default object, not at a new instance; level 1 and input 0 are
	// what a grant gets when nothing else is asked for.
	EXPECT_EQ(Specs[0].Ability, UCharacterTestFireball::StaticClass()->GetDefaultObject());
	EXPECT_EQ(Specs[0].Level, 1);
	EXPECT_EQ(Specs[0].InputID, 0);
	EXPECT_EQ(Specs[0].SourceObject.Get(), nullptr);
	EXPECT_EQ(Server->AbilitySystemComp->GetOwnerActor(), Server);
	EXPECT_EQ(Server->AbilitySystemComp->GetAvatarActor(), Server);
	// A single grant never reaches the user interface.
	EXPECT_EQ(EventLog(), "");

	ACharacterBase* Client = Spawn(EControl::None);
	// Set after the spawn, so only the grant is affected. The missing authority blocks the
	// ability, yet the avatar below is still set, because the actor info is refreshed either way.
	Client->SetRole(ROLE_SimulatedProxy);
	{
		// The character does not even ask for the grant, so nothing is logged.
		FScopedLogCapture Capture(true);
		Client->AquireAbility(UCharacterTestFireball::StaticClass());
		EXPECT_EQ(Capture.Num(), 0) << Utf8(Capture.ToString());
	}
	EXPECT_EQ(Client->AbilitySystemComp->GetActivatableAbilities().Num(), 0);
	EXPECT_EQ(Client->AbilitySystemComp->GetAvatarActor(), Client);

	ACharacterBase* Empty = Spawn(EControl::None);
	// A null class adds no spec but still refreshes the actor info, so the owner is set.
	Empty->AquireAbility(nullptr);
	EXPECT_EQ(Empty->AbilitySystemComp->GetActivatableAbilities().Num(), 0);
	EXPECT_EQ(Empty->AbilitySystemComp->GetOwnerActor(), Empty);

	// No component: nothing happens.
	Empty->AbilitySystemComp = nullptr;
	// There is no state left to compare; the test passes if the call returns without using the
	// null component.
	Empty->AquireAbility(UCharacterTestFireball::StaticClass());
}

TEST_F(CharacterTests, AquireAbilitiesDescribesBaseAbilitiesToAPlayerControllerBaseInOrder)
{
	ACharacterBase* Hero = Spawn(EControl::PlayerBase);
	ASSERT_NE(Hero, nullptr);
	// Four entries give three grants and two descriptions. Shield has neither cost nor cooldown
	// and yields the default record "none:0:0"; null is skipped; the plain ability is granted but
	// not described, as it does not derive from UGameplayAbilityBase; Fireball yields 4 and -10.
	// The log keeps the order of the array.
	Hero->AquireAbilities({UCharacterTestShield::StaticClass(), nullptr, UCharacterTestPlainAbility::StaticClass(), UCharacterTestFireball::StaticClass()});
	EXPECT_EQ(EventLog(), "UI:none:0:0 UI:CharacterTestFireball:4:-10");
	EXPECT_EQ(Hero->AbilitySystemComp->GetActivatableAbilities().Num(), 3);

	// Under other controllers the abilities are granted but nothing is described.
	for (EControl Control : {EControl::AI, EControl::Player, EControl::None})
	{
		EventLog().clear();
		ACharacterBase* Other = Spawn(Control);
		Other->AquireAbilities({UCharacterTestFireball::StaticClass(), UCharacterTestShield::StaticClass()});
		EXPECT_EQ(EventLog(), "");
		EXPECT_EQ(Other->AbilitySystemComp->GetActivatableAbilities().Num(), 2);
	}
}
