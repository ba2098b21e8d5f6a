// The playable session of the sample content: console commands that list the characters, let one strike
// another through the ability system, show the player's abilities and list trigger records, and the
// set-up that readies the map's characters before play begins.

#include "AbilitySystemComponent.h"
#include "CharacterBase.h"
#include "Containers/Array.h"
#include "Containers/String.h"
#include "DataTableToolsLibrary.h"
#include "Dom/JsonObject.h"
#include "Dom/JsonValue.h"
#include "Engine/MapLoader.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "GameFramework/Controller.h"
#include "GameFramework/PlayerController.h"
#include "GameplayAbilityBase.h"
#include "GameplayEffect.h"
#include "HAL/IConsoleManager.h"
#include "Logging/LogMacros.h"
#include "Misc/FileHelper.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"
#include "TriggerDataTemplate.h"
#include "UObject/CoreUObjectDelegates.h"
#include "UObject/PropertyTypes.h"
#include "UObject/UObjectGlobals.h"

DEFINE_LOG_CATEGORY_STATIC(LogQuorinSession, Log, All);

namespace QuorinSession
{
	// The _C suffix names the class generated from the Blueprint asset, not the asset itself;
	// StaticLoadClass needs the class.
	const TCHAR* const DamageEffectPath = TEXT("/Game/Effects/GE_Damage.GE_Damage_C");

	// Content classes name what they start with in these string variables: class paths, comma-separated.
	const TCHAR* const StartingEffectsVariable = TEXT("StartingEffects");
	const TCHAR* const StartingAbilitiesVariable = TEXT("StartingAbilities");

	// Looks the variable up by name through reflection, so a character class need not declare it.
	// A variable that is absent, or not a string, reads as an empty string, which ClassesNamedBy
	// turns into an empty list.
	FString StringVariable(const UObject* Object, const TCHAR* Name)
	{
		const FStrProperty* Property = FindFProperty<FStrProperty>(Object->GetClass(), Name);
		return Property ? *Property->ContainerPtrToValuePtr<FString>(Object) : FString();
	}

	// Resolves a comma-separated variable to loaded classes, in the order written. A bad entry
	// costs only itself: it is logged and the rest still load. Duplicates are kept, so a class
	// listed twice is returned twice.
	TArray<UClass*> ClassesNamedBy(const UObject* Object, const TCHAR* Variable, UClass* BaseClass)
	{
		TArray<FString> Paths;
		StringVariable(Object, Variable).ParseIntoArray(Paths, TEXT(","), true);
		TArray<UClass*> Classes;
		for (const FString& RawPath : Paths)
		{
			// Parsing drops empty pieces but keeps those of blanks only, so the trim comes before
			// the empty test. "A, ,B" splits into "A", " " and "B"; the middle one trims to
			// nothing and is passed over without a warning.
			const FString Path = RawPath.TrimStartAndEnd();
			// StaticLoadClass gives null both when the path loads nothing and when the class does
			// not derive from BaseClass, so callers may cast the default objects of the result to
			// BaseClass.
			UClass* Class = Path.IsEmpty() ? nullptr : StaticLoadClass(BaseClass, nullptr, *Path);
			if (Class) { Classes.Add(Class); }
			else if (!Path.IsEmpty())
			{
				UE_LOG(LogQuorinSession, Warning, TEXT("%s: '%s' in %s is not a class of %s; skipped"), *Object->GetName(), *Path, Variable, *BaseClass->GetName());
			}
		}
		return Classes;
	}

	// What a game mode would do: the map's controllers possess its characters in the order both appear,
	// then each character takes its starting effects and abilities. Runs before play begins, so a
	// character under a player controller begins play on the player's team.
	void SetUpSession(UWorld* World)
	{
		if (!World) { return; }
		TArray<AController*> Controllers;
		TArray<ACharacterBase*> Characters;
		// One pass collects both kinds before anything is possessed or granted, so the pairing
		// works on fixed lists.
		for (TActorIterator<AActor> It(World); It; ++It)
		{
			if (AController* Controller = Cast<AController>(*It)) { Controllers.Add(Controller); }
			else if (ACharacterBase* Character = Cast<ACharacterBase>(*It)) { Characters.Add(Character); }
		}
		// NextCharacter only moves forward and is shared by all the controllers, so no character
		// is handed out twice. With controllers C1 (already has a pawn), C2 and C3, and characters
		// X (already controlled), Y and Z, C1 is skipped, C2 steps over X to take Y, and C3 takes
		// Z.
		int32 NextCharacter = 0;
		for (AController* Controller : Controllers)
		{
			if (Controller->GetPawn()) { continue; }
			while (NextCharacter < Characters.Num() && Characters[NextCharacter]->GetController()) { ++NextCharacter; }
			// The characters have run out, so the remaining controllers stay without a pawn. This
			// test must precede the index below.
			if (NextCharacter == Characters.Num()) { break; }
			Controller->Possess(Characters[NextCharacter++]);
		}
		// This walks all the characters, not just those possessed above, so one without a
		// controller gets its effects and abilities too.
		for (ACharacterBase* Character : Characters)
		{
			if (UAbilitySystemComponent* Component = Character->GetAbilitySystemComponent())
			{
				for (UClass* EffectClass : ClassesNamedBy(Character, StartingEffectsVariable, UGameplayEffect::StaticClass()))
				{
					// The class default object serves as the effect definition, applied at level 1
					// with the character as its own source.
					Component->ApplyGameplayEffectToSelf(CastChecked<UGameplayEffect>(EffectClass->GetDefaultObject()), 1.f, Component->MakeEffectContext());
				}
			}
			TArray<TSubclassOf<UGameplayAbility>> Abilities;
			// Copied one by one because AquireAbilities takes an array of TSubclassOf, not of
			// plain class pointers.
			for (UClass* AbilityClass : ClassesNamedBy(Character, StartingAbilitiesVariable, UGameplayAbility::StaticClass())) { Abilities.Add(AbilityClass); }
			if (Abilities.Num() > 0) { Character->AquireAbilities(Abilities); }
		}
	}

	// Includes subclasses of ACharacterBase, in actor iteration order. FindCharacter and
	// ShowAbilities take the first match in this order.
	TArray<ACharacterBase*> CharactersOf(UWorld* World)
	{
		TArray<ACharacterBase*> Characters;
		for (TActorIterator<ACharacterBase> It(World); It; ++It) { Characters.Add(*It); }
		return Characters;
	}

	FString NamesOf(const TArray<ACharacterBase*>& Characters)
	{
		FString Names;
		// The separator goes before each name but the first: one name gives "A", two give "A, B".
		for (const ACharacterBase* Character : Characters) { Names += (Names.IsEmpty() ? TEXT("") : TEXT(", ")) + Character->GetName(); }
		return Names.IsEmpty() ? FString(TEXT("none")) : Names;
	}

	// The named character (without regard to case); a line saying why when there is none.
	ACharacterBase* FindCharacter(UWorld* World, const FString& Name, const TCHAR* Command)
	{
		const TArray<ACharacterBase*> Characters = CharactersOf(World);
		for (ACharacterBase* Character : Characters)
		{
			if (Character->GetName() == Name) { return Character; }
		}
		UE_LOG(LogQuorinSession, Warning, TEXT("%s: no character named '%s' (the characters are: %s)"), Command, *Name, *NamesOf(Characters));
		return nullptr;
	}

	// Reads the current value, which includes temporary modifiers, rather than the base value. A
	// character without an attribute set counts as 0.
	float HealthOf(const ACharacterBase* Character)
	{
		return Character->AttributeSetBaseComp ? Character->AttributeSetBaseComp->Health.GetCurrentValue() : 0.f;
	}

	// SanitizeFloat trims trailing zeros, so a cooldown of 2 prints as "2.0", and the enum
	// reflection prints the cost type by its enumerator name instead of a number.
	FString DescribeAbility(UGameplayAbilityBase* Ability)
	{
		const FGameplayAbilityInfo Info = Ability->GetAbilityInfo();
		const UEnum* CostTypes = StaticEnum<EAbilityCostType>();
		return FString::Printf(TEXT("%s: cooldown %s s, cost %s %s"), *Ability->GetClass()->GetName(), *FString::SanitizeFloat(Info.cooldownDuration),
			*FString::SanitizeFloat(Info.cost), *CostTypes->GetNameStringByValue(int64(Info.costType)));
	}

	// Commands that look for characters call this after checking their arguments, so a mistyped
	// command gets its usage line even when there is no world.
	bool HasWorld(UWorld* World, const TCHAR* Command)
	{
		if (World) { return true; }
		UE_LOG(LogQuorinSession, Warning, TEXT("%s: there is no world to play in"), Command);
		return false;
	}

	void ListCharacters(const TArray<FString>& Args, UWorld* World)
	{
		const TCHAR* const Command = TEXT("Quorin.Characters");
		if (Args.Num() != 0)
		{
			UE_LOG(LogQuorinSession, Warning, TEXT("Usage: %s (takes no arguments)"), Command);
			return;
		}
		if (!HasWorld(World, Command)) { return; }
		const TArray<ACharacterBase*> Characters = CharactersOf(World);
		if (Characters.Num() == 0)
		{
			UE_LOG(LogQuorinSession, Log, TEXT("There are no characters in the world"));
			return;
		}
		for (const ACharacterBase* Character : Characters)
		{
			const UAttributeSetBase* Attributes = Character->AttributeSetBaseComp;
			const AController* Controller = Character->GetController();
			const UAbilitySystemComponent* Component = Character->GetAbilitySystemComponent();
			// Full health is read from the tag on the ability system, not worked out from the two
			// numbers, so the listing shows the state that other tag queries see. An unset tag
			// counts as not full.
			const bool bFullHealth = Component && Character->FullHealthTag.IsValid() && Component->HasMatchingGameplayTag(Character->FullHealthTag);
			// The strings made inside this call are temporaries that live until the statement
			// ends, so their characters must not be kept in a pointer beyond it. TeamID is widened
			// to match %d.
			UE_LOG(LogQuorinSession, Log, TEXT("%s (%s, %s, team %d): health %s / %s, attack %s%s%s"), *Character->GetName(), *Character->GetClass()->GetName(),
				Controller ? *FString::Printf(TEXT("controlled by %s"), *Controller->GetName()) : TEXT("no controller"), int32(Character->TeamID),
				*FString::SanitizeFloat(HealthOf(Character)), *FString::SanitizeFloat(Attributes ? Attributes->MaxHealth.GetCurrentValue() : 0.f),
				*FString::SanitizeFloat(Attributes ? Attributes->Attack.GetCurrentValue() : 0.f), bFullHealth ? TEXT(", full health") : TEXT(""),
				Character->bIsDead ? TEXT(", dead") : TEXT(""));
		}
	}

	void Strike(const TArray<FString>& Args, UWorld* World)
	{
		const TCHAR* const Command = TEXT("Quorin.Strike");
		if (Args.Num() != 2)
		{
			UE_LOG(LogQuorinSession, Warning, TEXT("Usage: %s <Attacker> <Target>, e.g. %s Player Enemy"), Command, Command);
			return;
		}
		if (!HasWorld(World, Command)) { return; }
		ACharacterBase* Attacker = FindCharacter(World, Args[0], Command);
		// The target is looked up only once the attacker is found, so two wrong names produce one
		// warning, for the first.
		ACharacterBase* Target = Attacker ? FindCharacter(World, Args[1], Command) : nullptr;
		if (!Attacker || !Target) { return; }
		if (Attacker->bIsDead)
		{
			UE_LOG(LogQuorinSession, Warning, TEXT("%s: %s is dead and cannot strike"), Command, *Attacker->GetName());
			return;
		}
		UAbilitySystemComponent* Source = Attacker->GetAbilitySystemComponent();
		UAbilitySystemComponent* Destination = Target->GetAbilitySystemComponent();
		UClass* EffectClass = StaticLoadClass(UGameplayEffect::StaticClass(), nullptr, DamageEffectPath);
		if (!Source || !Destination || !EffectClass)
		{
			// One message covers three failures. A missing effect class takes precedence; the
			// ability system text appears only when the effect did load.
			UE_LOG(LogQuorinSession, Warning, TEXT("%s: %s"), Command, EffectClass ? TEXT("both characters need an ability system") : *FString::Printf(TEXT("the damage effect %s is missing"), DamageEffectPath));
			return;
		}
		// Health must be read before the effect is applied, since the old value cannot be
		// recovered afterwards. The last line reads it again, so a drop from 100 to 75 prints
		// "100.0 -> 75.0".
		const float Before = HealthOf(Target);
		UE_LOG(LogQuorinSession, Log, TEXT("%s strikes %s"), *Attacker->GetName(), *Target->GetName());
		// The attacker's context makes it the source, whose attack the damage execution captures.
		Source->ApplyGameplayEffectToTarget(CastChecked<UGameplayEffect>(EffectClass->GetDefaultObject()), Destination, 1.f, Source->MakeEffectContext());
		UE_LOG(LogQuorinSession, Log, TEXT("%s: health %s -> %s"), *Target->GetName(), *FString::SanitizeFloat(Before), *FString::SanitizeFloat(HealthOf(Target)));
	}

	void ShowAbilities(const TArray<FString>& Args, UWorld* World)
	{
		const TCHAR* const Command = TEXT("Quorin.Abilities");
		if (Args.Num() > 1)
		{
			UE_LOG(LogQuorinSession, Warning, TEXT("Usage: %s [Character] (the player's character when none is named)"), Command);
			return;
		}
		if (!HasWorld(World, Command)) { return; }
		ACharacterBase* Character = nullptr;
		if (Args.Num() == 1) { Character = FindCharacter(World, Args[0], Command); }
		else
		{
			// Takes the first character held by a player controller. Cast returns null for no
			// controller as well as for one of another kind, so both are passed over.
			for (ACharacterBase* Candidate : CharactersOf(World))
			{
				if (Cast<APlayerController>(Candidate->GetController())) { Character = Candidate; break; }
			}
			if (!Character) { UE_LOG(LogQuorinSession, Warning, TEXT("%s: no character is controlled by a player"), Command); }
		}
		UAbilitySystemComponent* Component = Character ? Character->GetAbilitySystemComponent() : nullptr;
		// A missing character has been reported by this point, so nothing more is logged for it.
		if (!Component) { return; }
		// This is a reference to the component's own array, so the loop below must not grant or
		// remove abilities while it reads.
		const TArray<FGameplayAbilitySpec>& Specs = Component->GetActivatableAbilities();
		UE_LOG(LogQuorinSession, Log, TEXT("%s has %d abilit%s"), *Character->GetName(), Specs.Num(), Specs.Num() == 1 ? TEXT("y") : TEXT("ies"));
		for (const FGameplayAbilitySpec& Spec : Specs)
		{
			// Only abilities derived from UGameplayAbilityBase carry cooldown and cost
			// information; others show just their class name. A spec with no ability prints no
			// line, though the count above includes it.
			if (UGameplayAbilityBase* Ability = Cast<UGameplayAbilityBase>(Spec.Ability)) { UE_LOG(LogQuorinSession, Log, TEXT("  %s"), *DescribeAbility(Ability)); }
			else if (Spec.Ability) { UE_LOG(LogQuorinSession, Log, TEXT("  %s"), *Spec.Ability->GetClass()->GetName()); }
		}
	}

	const TCHAR* TriggerTypeName(ETriggerTypes::Types Type)
	{
		switch (Type)
		{
		case ETriggerTypes::Dialogue: return TEXT("Dialogue");
		case ETriggerTypes::Exploration: return TEXT("Exploration");
		default: return TEXT("None");
		}
	}

	// One line per record, so line breaks and tabs show as their escapes.
	FString OneLine(const FText& Text)
	{
		// None of these replacements produces a character that a later one looks for, so their
		// order does not matter. A line break between "Go" and "now" comes out as Go\nnow.
		return Text.ToString().Replace(TEXT("\r"), TEXT("\\r")).Replace(TEXT("\n"), TEXT("\\n")).Replace(TEXT("\t"), TEXT("\\t"));
	}

	void ListTriggers(const TArray<FString>& Args, UWorld* World)
	{
		const TCHAR* const Command = TEXT("Quorin.Triggers");
		// The fourth argument is accepted only as this word, and FString comparison ignores case:
		// "1 1 1 Fluff" is taken, while "1 1 1 x" falls through to the usage line.
		const bool bFluff = Args.Num() == 4 && Args[3] == TEXT("fluff");
		if (Args.Num() != 3 && !bFluff)
		{
			UE_LOG(LogQuorinSession, Warning, TEXT("Usage: %s <Module> <Season> <Episode> [fluff], e.g. %s 1 1 1"), Command, Command);
			return;
		}
		// The three arguments are passed on as text, without being parsed as numbers here. World
		// is not used, so the records can be listed with no map loaded.
		TMap<int32, FTriggerDataTemplate> Triggers;
		if (!UDataTableToolsLibrary::ReadJSONFileToTriggerArray(Args[0], Args[1], Args[2], Triggers, bFluff))
		{
			UE_LOG(LogQuorinSession, Warning, TEXT("%s: no trigger records for module '%s', season '%s', episode '%s' (Resources/Triggers/Module%s/Season%s/Episode%s/Triggers.json under the content directory is missing or malformed)"),
				Command, *Args[0], *Args[1], *Args[2], *Args[0], *Args[1], *Args[2]);
			return;
		}
		UE_LOG(LogQuorinSession, Log, TEXT("Module %s, season %s, episode %s: %d trigger record%s"), *Args[0], *Args[1], *Args[2], Triggers.Num(), Triggers.Num() == 1 ? TEXT("") : TEXT("s"));
		for (const TPair<int32, FTriggerDataTemplate>& Pair : Triggers)
		{
			const FTriggerDataTemplate& Record = Pair.Value;
			const UClass* Participant = Record.Participant.Get();
			// OneLine is applied to the three text fields, which may span lines, while the key,
			// type and groups print as they are.
			UE_LOG(LogQuorinSession, Log, TEXT("  %d: %s [%s] \"%s\", participant %s, sentence \"%s\", description \"%s\""), Pair.Key, TriggerTypeName(Record.Type),
				*FString::Join(Record.Groups, TEXT(", ")), *OneLine(Record.Title), Participant ? *Participant->GetName() : TEXT("none"),
				*OneLine(Record.DialogueSentence), *OneLine(Record.Description));
		}
	}

	struct FSessionHooks
	{
		// Registration happens in the constructor so that merely defining an object of this type
		// hooks SetUpSession to map loading. AddStatic keeps no object pointer, so the hook does
		// not depend on this one staying alive.
		FSessionHooks()
		{
			FCoreUObjectDelegates::PostLoadMapWithWorld.AddStatic(&SetUpSession);
		}
	};
}

// Built during static initialisation, when the module's code is loaded; each map load reported
// after that runs SetUpSession. A second instance would bind it twice, and characters would
// receive their starting effects twice.
static QuorinSession::FSessionHooks GQuorinSessionHooks;

// Constructing the object registers the command and destroying it unregisters it, so it has to
// live at file scope. The name is repeated as Command in ListCharacters for its messages; change
// both together.
static FAutoConsoleCommand GQuorinCharactersCommand(TEXT("Quorin.Characters"),
	TEXT("Lists the characters with their health and attack."),
	FConsoleCommandWithWorldAndArgsDelegate::CreateStatic(&QuorinSession::ListCharacters));

// The console splits the typed line at spaces before Strike sees it, so "Quorin.Strike Player
// Enemy" arrives as two arguments.
static FAutoConsoleCommand GQuorinStrikeCommand(TEXT("Quorin.Strike"),
	TEXT("Quorin.Strike <Attacker> <Target>: the attacker strikes the target with the damage effect."),
	FConsoleCommandWithWorldAndArgsDelegate::CreateStatic(&QuorinSession::Strike));

static FAutoConsoleCommand GQuorinAbilitiesCommand(TEXT("Quorin.Abilities"),
	TEXT("Quorin.Abilities [Character]: the abilities of the character (the player's by default)."),
	FConsoleCommandWithWorldAndArgsDelegate::CreateStatic(&QuorinSession::ShowAbilities));

// The help text shows the order ListTriggers relies on, since it reads its arguments by position.
static FAutoConsoleCommand GQuorinTriggersCommand(TEXT("Quorin.Triggers"),
	TEXT("Quorin.Triggers <Module> <Season> <Episode> [fluff]: loads and lists that episode's trigger records."),
	FConsoleCommandWithWorldAndArgsDelegate::CreateStatic(&QuorinSession::ListTriggers));
