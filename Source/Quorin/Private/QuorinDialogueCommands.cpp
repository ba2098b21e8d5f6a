// Dialogues played at the console: Quorin.Dialogues lists the content's dialogues and Quorin.Talk starts
// one with the map's characters as its participants. While it runs, a bare number typed at the console
// chooses that option; after every step the changed participant values are shown. A map change ("open")
// ends it.

#include "Containers/Array.h"
#include "Containers/Map.h"
#include "Containers/String.h"
#include "DlgCondition.h"
#include "DlgContext.h"
#include "DlgDialogue.h"
#include "DlgDialogueParticipant.h"
#include "DlgManager.h"
#include "Engine/World.h"
#include "HAL/IConsoleManager.h"
#include "IZevAvorevModule.h"
#include "Logging/LogMacros.h"
#include "Misc/Char.h"
#include "Misc/CoreMisc.h"
#include "Modules/ModuleManager.h"
#include "UObject/CoreUObjectDelegates.h"
#include "UObject/GCObject.h"
#include "UObject/PropertyTypes.h"
#include "VXReflectionHelper.h"

DEFINE_LOG_CATEGORY_STATIC(LogQuorinDialogue, Log, All);

namespace QuorinDialogue
{
	// "Player.Gold" to the value as text, in the order the dialogue's participants and names come.
	using FValues = TMap<FString, FString>;

	const TCHAR* BoolText(bool bValue) { return bValue ? TEXT("true") : TEXT("false"); }

	bool IsDigits(const FString& Text)
	{
		for (const TCHAR Char : Text)
		{
			if (!FChar::IsDigit(Char)) { return false; }
		}
		// Empty text is no number, so a blank line is not claimed as a choice.
		return !Text.IsEmpty();
	}

	// Both commands ask this before they touch the dialogue manager. Command serves only to name
	// the caller in the warning.
	bool IsDialoguePluginLoaded(const TCHAR* Command)
	{
		if (FModuleManager::Get().IsModuleLoaded(DIALOGUE_SYSTEM_PLUGIN_NAME)) { return true; }
		UE_LOG(LogQuorinDialogue, Warning, TEXT("%s: the dialogue plug-in %s is not loaded"), Command, *DIALOGUE_SYSTEM_PLUGIN_NAME.ToString());
		return false;
	}

	// The content's dialogues, loaded, by name.
	TArray<UDlgDialogue*> ContentDialogues()
	{
		// Has to come first, since the next call returns just the dialogues already in memory.
		UDlgManager::LoadAllDialoguesIntoMemory(false);
		TArray<UDlgDialogue*> Dialogues = UDlgManager::GetAllDialoguesFromMemory();
		// Sort on an array of pointers hands the predicate the objects themselves, hence the
		// references.
		Dialogues.Sort([](const UDlgDialogue& A, const UDlgDialogue& B) { return A.GetName() < B.GetName(); });
		return Dialogues;
	}

	FString ParticipantNamesOf(const UDlgDialogue& Dialogue)
	{
		TArray<FName> Names = Dialogue.GetParticipantNames().Array();
		// Compare orders by text; the set's own order would mean nothing to a reader.
		Names.Sort([](const FName& A, const FName& B) { return A.Compare(B) < 0; });
		FString Text;
		for (const FName& Name : Names) { Text += (Text.IsEmpty() ? TEXT("") : TEXT(", ")) + Name.ToString(); }
		return Text;
	}

	// Callers name ValueType because it cannot be deduced from lambdas. Both functions are used
	// only during the call, so temporaries will do. Add replaces an entry with the same key, so of
	// two values with one name the later read stays.
	template <typename ValueType>
	void AddValues(FValues& Out, FName Participant, const TSet<FName>& Names, TFunctionRef<ValueType(FName)> Read, TFunctionRef<FString(const ValueType&)> Show)
	{
		for (const FName& Name : Names) { Out.Add(Participant.ToString() + TEXT(".") + Name.ToString(), Show(Read(Name))); }
	}

	// Every value the dialogue reads or changes, through the participant interface or the participant's variables.
	FValues ValuesOf(const UDlgDialogue& Dialogue, const TMap<FName, UObject*>& Participants)
	{
		FValues Values;
		auto ShowInt = [](const int32& Value) { return FString::FromInt(Value); };
		auto ShowFloat = [](const float& Value) { return FString::SanitizeFloat(Value); };
		auto ShowBool = [](const bool& bValue) { return FString(BoolText(bValue)); };
		auto ShowName = [](const FName& Value) { return Value.ToString(); };
		// Each object must be non-null and implement the participant interface, as the Execute_
		// calls below rely on both.
		for (const TPair<FName, UObject*>& Pair : Participants)
		{
			const FName Who = Pair.Key;
			const UObject* Object = Pair.Value;
			// These four ask the object through the interface, so its own implementation decides
			// what a name means.
			AddValues<int32>(Values, Who, Dialogue.GetParticipantIntNames(Who), [Object](FName Name) { return IDlgDialogueParticipant::Execute_GetIntValue(Object, Name); }, ShowInt);
			AddValues<float>(Values, Who, Dialogue.GetParticipantFloatNames(Who), [Object](FName Name) { return IDlgDialogueParticipant::Execute_GetFloatValue(Object, Name); }, ShowFloat);
			AddValues<bool>(Values, Who, Dialogue.GetParticipantBoolNames(Who), [Object](FName Name) { return IDlgDialogueParticipant::Execute_GetBoolValue(Object, Name); }, ShowBool);
			AddValues<FName>(Values, Who, Dialogue.GetParticipantFNameNames(Who), [Object](FName Name) { return IDlgDialogueParticipant::Execute_GetNameValue(Object, Name); }, ShowName);
			// From here on the values are read straight from the object's variables, without
			// asking the interface.
			AddValues<int32>(Values, Who, Dialogue.GetParticipantClassIntNames(Who), [Object](FName Name) { return FVXReflectionHelper::GetVariable<FIntProperty, int32>(Object, Name); }, ShowInt);
			AddValues<float>(Values, Who, Dialogue.GetParticipantClassFloatNames(Who), [Object](FName Name) { return FVXReflectionHelper::GetVariable<FFloatProperty, float>(Object, Name); }, ShowFloat);
			AddValues<bool>(Values, Who, Dialogue.GetParticipantClassBoolNames(Who), [Object](FName Name) { return FVXReflectionHelper::GetVariable<FBoolProperty, bool>(Object, Name); }, ShowBool);
			AddValues<FName>(Values, Who, Dialogue.GetParticipantClassFNameNames(Who), [Object](FName Name) { return FVXReflectionHelper::GetVariable<FNameProperty, FName>(Object, Name); }, ShowName);
			AddValues<FText>(Values, Who, Dialogue.GetParticipantClassFTextNames(Who), [Object](FName Name) { return FVXReflectionHelper::GetVariable<FTextProperty, FText>(Object, Name); },
				[](const FText& Value) { return Value.ToString(); });
		}
		return Values;
	}

	// The first object of the world that answers to each of the dialogue's names: whom the dialogue will
	// start with, so that what its first node's events change shows.
	TMap<FName, UObject*> WorldParticipantsOf(UWorld* World, const UDlgDialogue& Dialogue)
	{
		const TMap<FName, FDlgObjectsArray> ByName = UDlgManager::GetObjectsMapWithDialogueParticipantInterface(World);
		TMap<FName, UObject*> Participants;
		for (const FName& Name : Dialogue.GetParticipantNames())
		{
			const FDlgObjectsArray* Objects = ByName.Find(Name);
			// A name nobody in the world answers to is left out. Its values are then missing from
			// the snapshot, and ShowChanges passes over them.
			if (Objects && Objects->Array.Num() > 0) { Participants.Add(Name, Objects->Array[0]); }
		}
		return Participants;
	}

	// Compares the values as text. Player.Gold at 10 before and 5 after is logged as (Player: Gold
	// 10 -> 5). A value that Before lacks has nothing to be compared with and is skipped.
	void ShowChanges(const FValues& Before, const FValues& After)
	{
		for (const TPair<FString, FString>& Pair : After)
		{
			const FString* Old = Before.Find(Pair.Key);
			if (!Old || *Old == Pair.Value) { continue; }
			FString Participant;
			FString Variable;
			// Cuts at the first dot, which is the one AddValues put in as long as the
			// participant's name has none.
			Pair.Key.Split(TEXT("."), &Participant, &Variable);
			UE_LOG(LogQuorinDialogue, Log, TEXT("  (%s: %s %s -> %s)"), *Participant, *Variable, **Old, *Pair.Value);
		}
	}

	const TCHAR* OperationText(EDlgOperation Operation)
	{
		switch (Operation)
		{
		case EDlgOperation::Equal: return TEXT("=");
		case EDlgOperation::NotEqual: return TEXT("!=");
		case EDlgOperation::Less: return TEXT("<");
		case EDlgOperation::LessOrEqual: return TEXT("<=");
		case EDlgOperation::Greater: return TEXT(">");
		// Anything not listed reads as greater or equal, so a further operation would need a case
		// of its own.
		default: return TEXT(">=");
		}
	}

	// Puts a condition into words for the list of options that cannot be chosen yet. A
	// GreaterOrEqual test of Player.Gold against the constant 50 reads "Player.Gold >= 50";
	// against another participant's variable the right side becomes a name such as Merchant.Price.
	FString DescribeCondition(const FDlgCondition& Condition)
	{
		const FString Value = Condition.ParticipantName.ToString() + TEXT(".") + Condition.CallbackName.ToString();
		const FString Other = Condition.OtherParticipantName.ToString() + TEXT(".") + Condition.OtherVariableName.ToString();
		const bool bToConst = Condition.CompareType == EDlgCompare::ToConst;
		const TCHAR* Operation = OperationText(Condition.Operation);
		switch (Condition.ConditionType)
		{
		case EDlgConditionType::IntCall:
		case EDlgConditionType::ClassIntVariable:
			// The temporary string lives until Printf has returned, so handing over its characters
			// is fine here and in the cases below.
			return FString::Printf(TEXT("%s %s %s"), *Value, Operation, bToConst ? *FString::FromInt(Condition.IntValue) : *Other);
		case EDlgConditionType::FloatCall:
		case EDlgConditionType::ClassFloatVariable:
			return FString::Printf(TEXT("%s %s %s"), *Value, Operation, bToConst ? *FString::SanitizeFloat(Condition.FloatValue) : *Other);
		case EDlgConditionType::NameCall:
		case EDlgConditionType::ClassNameVariable:
			return FString::Printf(TEXT("%s %s %s"), *Value, Operation, bToConst ? *Condition.NameValue.ToString() : *Other);
		case EDlgConditionType::BoolCall:
		case EDlgConditionType::ClassBoolVariable:
			return FString::Printf(TEXT("%s is %s"), *Value, bToConst ? BoolText(Condition.bBoolValue) : *Other);
		// No comparison is involved: bBoolValue is the answer the condition wants.
		case EDlgConditionType::EventCall:
			return FString::Printf(TEXT("%s %s"), *Value, Condition.bBoolValue ? TEXT("holds") : TEXT("does not hold"));
		// In this case and the next, IntValue is a node index and not a number to compare with.
		case EDlgConditionType::WasNodeVisited:
			return FString::Printf(TEXT("node %d %s"), Condition.IntValue, Condition.bBoolValue ? TEXT("was visited") : TEXT("was not visited"));
		case EDlgConditionType::HasSatisfiedChild:
			return FString::Printf(TEXT("node %d has an option"), Condition.IntValue);
		default:
			return TEXT("a custom condition");
		}
	}

	FString DescribeConditions(const TArray<FDlgCondition>& Conditions)
	{
		FString Text;
		for (const FDlgCondition& Condition : Conditions) { Text += (Text.IsEmpty() ? TEXT("") : TEXT(", ")) + DescribeCondition(Condition); }
		return Text;
	}

	// The running dialogue. Kept from the collector while it runs; one at a time, since nodes keep some of
	// their state for the dialogue that runs them.
	class FDialogueSession : public FSelfRegisteringExec, public FGCObject
	{
	public:
		// Takes a dialogue from start to its first shown step. World and Dialogue must not be
		// null, which Talk has made sure of. If the start fails, Context stays null, and typed
		// numbers are answered as if nothing were running.
		void Start(UWorld* World, UDlgDialogue* Dialogue)
		{
			const TCHAR* const Command = TEXT("Quorin.Talk");
			// Bound here rather than at static initialisation, whose order across files is unknown.
			if (!bHookedMapLoads)
			{
				// One binding serves the session for good; the flag keeps later starts from adding
				// more, which would call the handler several times per map load.
				FCoreUObjectDelegates::PreLoadMap.AddRaw(this, &FDialogueSession::HandlePreLoadMap);
				bHookedMapLoads = true;
			}
			if (Context) { Finish(TEXT("is left unfinished")); }
			// Read before the start, when there is no context to ask for its participants, so they
			// are looked up in the world.
			const FValues Before = ValuesOf(*Dialogue, WorldParticipantsOf(World, *Dialogue));
			UE_LOG(LogQuorinDialogue, Log, TEXT("%s begins (type an option's number to choose it)"), *Dialogue->GetName());
			Context = UDlgManager::StartDialogueWithDefaultParticipants(World, Dialogue);
			if (!Context)
			{
				UE_LOG(LogQuorinDialogue, Warning, TEXT("%s: %s could not start (the dialogue messages above say why)"), Command, *Dialogue->GetName());
				return;
			}
			ShowStep(Before);
		}

		// Number counts from 1 as on screen, the context from 0: typing 2 picks option 1. Context
		// must be set and Number in range, both checked by Exec.
		void Choose(int32 Number)
		{
			// The snapshot and the option's text are taken before the choice, which moves the
			// dialogue on and changes values and options.
			const FValues Before = CurrentValues();
			const FString Chosen = Context->GetOptionText(Number - 1).ToString();
			UE_LOG(LogQuorinDialogue, Log, TEXT("> %d. %s"), Number, *Chosen);
			Context->ChooseOption(Number - 1);
			ShowStep(Before);
		}

		// Sees typed console lines. False leaves a line to other handlers, so anything but bare
		// digits goes on untouched. A line of digits is claimed even when it cannot be used, and a
		// warning is then the answer.
		virtual bool Exec(UWorld* InWorld, const TCHAR* Cmd, FOutputDevice& Ar) override
		{
			const FString Line = FString(Cmd).TrimStartAndEnd();
			if (!IsDigits(Line)) { return false; }
			if (!Context)
			{
				UE_LOG(LogQuorinDialogue, Warning, TEXT("No dialogue is running to choose %s in (Quorin.Dialogues lists them, Quorin.Talk <Dialogue> starts one)"), *Line);
				return true;
			}
			const int32 Options = Context->GetOptionsNum();
			// More digits than any option count has are out of range too, and never overflow.
			const int32 Number = Line.Len() <= 6 ? FCString::Atoi(*Line) : 0;
			// 1234567 has seven digits, so Number is 0 and it is refused here just like a typed 0.
			if (Number < 1 || Number > Options)
			{
				UE_LOG(LogQuorinDialogue, Warning, TEXT("There is no option %s: %s"), *Line,
					Options > 0 ? *FString::Printf(TEXT("choose 1 to %d"), Options) : TEXT("this line offers none"));
				return true;
			}
			Choose(Number);
			return true;
		}

		// The session is not a UObject, so without this call the collector would not know of the
		// pointer and could free the context in the middle of a dialogue.
		virtual void AddReferencedObjects(FReferenceCollector& Collector) override { Collector.AddReferencedObject(Context); }
		virtual FString GetReferencerName() const override { return TEXT("QuorinDialogue::FDialogueSession"); }

	private:
		// Needs a running dialogue. The participants come from the context, so these are the
		// objects the dialogue runs with, not a fresh search of the world.
		FValues CurrentValues() const { return ValuesOf(*Context->GetDialogue(), Context->GetParticipantsMap()); }

		// Closes every step, with Before holding the values from ahead of it. Changes are shown
		// first, so that those of the last step appear too: Finish drops the context they are read
		// through.
		void ShowStep(const FValues& Before)
		{
			ShowChanges(Before, CurrentValues());
			if (Context->HasDialogueEnded())
			{
				Finish(TEXT("has ended"));
				return;
			}
			ShowActiveNode();
		}

		// Prints the speaker's line, then the options that can be chosen under the numbers Exec
		// accepts, then the unsatisfied ones with what they need.
		void ShowActiveNode() const
		{
			const FText DisplayName = Context->GetActiveNodeParticipantDisplayName();
			// Without a display name, the participant's plain name stands in.
			const FString Speaker = DisplayName.IsEmpty() ? Context->GetActiveNodeParticipantName().ToString() : DisplayName.ToString();
			UE_LOG(LogQuorinDialogue, Log, TEXT("%s: \"%s\""), *Speaker, *Context->GetActiveNodeText().ToString());
			for (int32 Index = 0; Index < Context->GetOptionsNum(); ++Index)
			{
				// A speech sequence's inner options lead to no node: they move the sequence on.
				const bool bLeadsToNode = Context->IsValidNodeIndex(Context->GetOption(Index).TargetIndex);
				// The order matters: an option without a target node is asked neither question,
				// and one that ends the dialogue is not also marked as seen.
				const bool bEnds = bLeadsToNode && Context->IsOptionConnectedToEndNode(Index, true);
				const bool bSeen = bLeadsToNode && !bEnds && Context->IsOptionConnectedToVisitedNode(Index, false, true);
				UE_LOG(LogQuorinDialogue, Log, TEXT("  %d. %s%s"), Index + 1, *Context->GetOptionText(Index).ToString(),
					bEnds ? TEXT(" [ends]") : bSeen ? TEXT(" [seen]") : TEXT(""));
			}
			// This index runs over all options, satisfied or not, so it does not match the numbers
			// above. The lines therefore carry a dash in place of a number.
			for (int32 Index = 0; Index < Context->GetAllOptionsNum(); ++Index)
			{
				if (Context->IsOptionSatisfied(Index)) { continue; }
				UE_LOG(LogQuorinDialogue, Log, TEXT("  -  %s [needs %s]"), *Context->GetOptionTextFromAll(Index).ToString(),
					*DescribeConditions(Context->GetOptionFromAll(Index).GetEdge().Conditions));
			}
			// ShowStep has already ruled out an ended dialogue, so it goes on running with nothing
			// to choose, and any number typed now gets "this line offers none".
			if (Context->GetOptionsNum() == 0)
			{
				UE_LOG(LogQuorinDialogue, Log, TEXT("  (no option holds for now)"));
			}
		}

		// Needs a running dialogue, since the name is logged through Context. Clearing the pointer
		// afterwards gives up the session's hold on the context.
		void Finish(const TCHAR* How)
		{
			UE_LOG(LogQuorinDialogue, Log, TEXT("%s %s"), *Context->GetDialogue()->GetName(), How);
			Context = nullptr;
		}

		void HandlePreLoadMap(const FString& MapName)
		{
			// The participants were taken from the world that is about to go, so the dialogue is
			// dropped before the new map loads.
			if (Context) { Finish(TEXT("ends with the map")); }
		}

		// Null while no dialogue runs; the other methods take this as the sign for it.
		UDlgContext* Context = nullptr;
		bool bHookedMapLoads = false;
	};

	// Made on the first call and shared by everything after it. The exec handler and Talk must use
	// the same object, or typed numbers would not reach the dialogue that was started.
	FDialogueSession& Session()
	{
		static FDialogueSession Instance;
		return Instance;
	}

	// World comes with the command's signature and is not used; the listing covers the content's
	// dialogues, not those the map has characters for.
	void ListDialogues(const TArray<FString>& Args, UWorld* World)
	{
		const TCHAR* const Command = TEXT("Quorin.Dialogues");
		if (Args.Num() != 0)
		{
			UE_LOG(LogQuorinDialogue, Warning, TEXT("Usage: %s (takes no arguments)"), Command);
			return;
		}
		if (!IsDialoguePluginLoaded(Command)) { return; }
		const TArray<UDlgDialogue*> Dialogues = ContentDialogues();
		UE_LOG(LogQuorinDialogue, Log, TEXT("%d dialogue%s"), Dialogues.Num(), Dialogues.Num() == 1 ? TEXT("") : TEXT("s"));
		for (const UDlgDialogue* Dialogue : Dialogues)
		{
			UE_LOG(LogQuorinDialogue, Log, TEXT("  %s, with %s"), *Dialogue->GetName(), *ParticipantNamesOf(*Dialogue));
		}
	}

	// Argument count, plug-in, world and name are checked in turn. Each failure logs its reason
	// and returns before the session is touched, so a dialogue already running carries on.
	void Talk(const TArray<FString>& Args, UWorld* World)
	{
		const TCHAR* const Command = TEXT("Quorin.Talk");
		if (Args.Num() != 1)
		{
			UE_LOG(LogQuorinDialogue, Warning, TEXT("Usage: %s <Dialogue>, e.g. %s Greeting (Quorin.Dialogues lists them)"), Command, Command);
			return;
		}
		if (!IsDialoguePluginLoaded(Command)) { return; }
		if (!World)
		{
			UE_LOG(LogQuorinDialogue, Warning, TEXT("%s: there is no world to talk in"), Command);
			return;
		}
		// Collected during the search, so that a miss can list the dialogues without a second
		// pass.
		FString Names;
		for (UDlgDialogue* Dialogue : ContentDialogues())
		{
			// FString's == ignores case, so greeting finds Greeting.
			if (Dialogue->GetName() == Args[0])
			{
				Session().Start(World, Dialogue);
				return;
			}
			Names += (Names.IsEmpty() ? TEXT("") : TEXT(", ")) + Dialogue->GetName();
		}
		UE_LOG(LogQuorinDialogue, Warning, TEXT("%s: no dialogue named '%s' (the dialogues are: %s)"), Command, *Args[0], Names.IsEmpty() ? TEXT("none") : *Names);
	}

	// Made with the commands, so that bare numbers are claimed from the first typed line on.
	struct FSessionRegistration
	{
		// Calling Session() is enough: constructing the object registers it as a handler of
		// console lines.
		FSessionRegistration() { Session(); }
	};
}

static QuorinDialogue::FSessionRegistration GQuorinDialogueSession;

// The object has to live as long as the command, because its destructor unregisters it; the same
// goes for the one below.
static FAutoConsoleCommand GQuorinDialoguesCommand(TEXT("Quorin.Dialogues"),
	TEXT("Lists the dialogues of the content with their participants."),
	FConsoleCommandWithWorldAndArgsDelegate::CreateStatic(&QuorinDialogue::ListDialogues));

static FAutoConsoleCommand GQuorinTalkCommand(TEXT("Quorin.Talk"),
	TEXT("Quorin.Talk <Dialogue>: starts the dialogue with the map's characters; then type an option's number to choose it."),
	FConsoleCommandWithWorldAndArgsDelegate::CreateStatic(&QuorinDialogue::Talk));
