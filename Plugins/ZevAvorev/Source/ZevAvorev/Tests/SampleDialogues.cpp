/*
 * Builds three sample dialogues in memory and works out the path of a sample's .dlg.json file.
 * GetSampleDialogues pairs each name with a build function, and BuildSampleDialogue runs that
 * function on a new dialogue and refreshes its data. The build functions describe edges,
 * conditions and events with small helpers and pass them to FSampleBuilder, which appends the
 * nodes. Edges name their target by node index, so the order of the Add calls decides where each
 * edge leads.
 */
#include "SampleDialogues.h"

#include "Containers/StringConv.h"
#include "DlgCondition.h"
#include "DlgDialogue.h"
#include "DlgEvent.h"
#include "DlgTestBuilder.h"
#include "DlgTextArgument.h"
#include "HAL/PlatformMisc.h"
#include "Misc/Paths.h"
#include "Nodes/DlgNode_End.h"
#include "Nodes/DlgNode_Proxy.h"
#include "Nodes/DlgNode_Selector.h"
#include "Nodes/DlgNode_Speech.h"
#include "Nodes/DlgNode_SpeechSequence.h"
#include "Nodes/DlgNode_Start.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

namespace
{
	// Guide owns the speech and sequence nodes, while Player is the one whose values the
	// conditions test and the modifying events change.
	const FName Guide(TEXT("Guide"));
	const FName Player(TEXT("Player"));

	// Fixed GUIDs, so that every build of a sample writes the same file.
	FGuid MakeGuid(uint64 Seed)
	{
		// Each call moves Seed on by a fixed step and scrambles the result, so neighbouring seeds
		// still give very different values. Unsigned overflow simply wraps. Seed is the function's
		// own copy, so the caller's value does not change.
		auto Next = [&Seed]()
		{
			uint64 Z = (Seed += 0x9E3779B97F4A7C15ull);
			Z = (Z ^ (Z >> 30)) * 0xBF58476D1CE4E5B9ull;
			Z = (Z ^ (Z >> 27)) * 0x94D049BB133111EBull;
			return Z ^ (Z >> 31);
		};
		// The two halves are drawn in separate statements because C++ does not fix the order in
		// which arguments of one call are evaluated, and swapped halves would give another GUID.
		const uint64 High = Next();
		const uint64 Low = Next();
		return FGuid(uint32(High >> 32), uint32(High), uint32(Low >> 32), uint32(Low));
	}

	FDlgTextArgument DisplayNameOf(const TCHAR* Argument, FName Participant)
	{
		FDlgTextArgument Result;
		Result.DisplayString = Argument;
		Result.Type = EDlgTextArgumentType::DisplayName;
		Result.ParticipantName = Participant;
		return Result;
	}

	FDlgTextArgument ClassIntOf(const TCHAR* Argument, FName Participant, const TCHAR* Variable)
	{
		// Starts from the display-name argument and replaces its type, so only the variable name
		// has to be added.
		FDlgTextArgument Result = DisplayNameOf(Argument, Participant);
		Result.Type = EDlgTextArgumentType::ClassInt;
		Result.VariableName = Variable;
		return Result;
	}

	// A condition on the player; a bool or event condition holds when the answer is true.
	FDlgCondition BoolCondition(EDlgConditionType Type, const TCHAR* Name)
	{
		FDlgCondition Result;
		Result.ConditionType = Type;
		Result.ParticipantName = Player;
		Result.CallbackName = Name;
		Result.bBoolValue = true;
		return Result;
	}

	FDlgCondition IntCondition(EDlgConditionType Type, const TCHAR* Variable, EDlgOperation Operation, int32 Value)
	{
		// Takes participant and name from BoolCondition; bBoolValue stays true as a side effect.
		// Gold with GreaterOrEqual and 10, for example, describes "at least 10 gold".
		FDlgCondition Result = BoolCondition(Type, Variable);
		Result.Operation = Operation;
		Result.IntValue = Value;
		return Result;
	}

	FDlgEvent Event(FName Participant, const TCHAR* Name)
	{
		FDlgEvent Result;
		Result.ParticipantName = Participant;
		Result.EventType = EDlgEventType::Event;
		Result.EventName = Name;
		return Result;
	}

	// The shop passes -10 with bDelta true to take ten gold away, while the quest passes 2 with
	// bDelta false to set the stage itself.
	FDlgEvent ModifyInt(EDlgEventType Type, const TCHAR* Variable, int32 Value, bool bDelta)
	{
		FDlgEvent Result = Event(Player, Variable);
		Result.EventType = Type;
		Result.IntValue = Value;
		Result.bDelta = bDelta;
		return Result;
	}

	FDlgEvent ModifyBool(EDlgEventType Type, const TCHAR* Variable, bool bValue)
	{
		FDlgEvent Result = Event(Player, Variable);
		Result.EventType = Type;
		Result.bValue = bValue;
		return Result;
	}

	FDlgEvent ModifyName(const TCHAR* Variable, FName Value)
	{
		FDlgEvent Result = Event(Player, Variable);
		Result.EventType = EDlgEventType::ModifyName;
		Result.NameValue = Value;
		return Result;
	}

	// The arrays are taken by value and moved into the edge, so callers can write them as braced
	// lists. Target is only a number here and may belong to a node that is added later.
	FDlgEdge Edge(int32 Target, const TCHAR* Text = TEXT(""), TArray<FDlgCondition> Conditions = {}, TArray<FDlgTextArgument> Arguments = {})
	{
		FDlgEdge Result(Target);
		Result.SetText(FText::FromString(Text));
		Result.Conditions = MoveTemp(Conditions);
		FDlgEdgeTestAccess::TextArgumentsOf(Result) = MoveTemp(Arguments);
		return Result;
	}

	// Appends nodes in index order, each with a fixed GUID and an entry in the GUID map.
	class FSampleBuilder
	{
	public:
		FSampleBuilder(UDlgDialogue& InDialogue, uint64 InSeed) : Dialogue(InDialogue), Seed(InSeed)
		{
			// The dialogue uses the seed itself and nodes start at Seed + 1000, so the two never
			// draw from the same starting value.
			FDlgDialogueTestAccess::GUIDOf(Dialogue) = MakeGuid(Seed);
		}

		// Start nodes go into their own list and not into the GUID map. They take no node index,
		// so the first node added after them is still 0. They do use up a GUID number, however:
		// with one start node at Seed + 1000, node 0 gets Seed + 1001.
		void AddStart(TArray<FDlgEdge> Children)
		{
			UDlgNode_Start* Node = Construct<UDlgNode_Start>(FName());
			Node->SetNodeChildren(Children);
			FDlgDialogueTestAccess::StartNodesOf(Dialogue).Add(Node);
		}

		// The node is returned so that the caller can attach events, conditions or a speaker state
		// to it.
		UDlgNode_Speech& AddSpeech(const TCHAR* Text, TArray<FDlgEdge> Children, TArray<FDlgTextArgument> Arguments = {})
		{
			UDlgNode_Speech* Node = AddNode<UDlgNode_Speech>(Guide, MoveTemp(Children));
			FDlgSpeechTestAccess::TextOf(*Node) = FText::FromString(Text);
			FDlgSpeechTestAccess::TextArgumentsOf(*Node) = MoveTemp(Arguments);
			return *Node;
		}

		// Every line but the last offers its EdgeText as the single option that moves on.
		UDlgNode_SpeechSequence& AddSequence(TArray<FDlgSpeechSequenceEntry> Lines, TArray<FDlgEdge> Children)
		{
			UDlgNode_SpeechSequence* Node = AddNode<UDlgNode_SpeechSequence>(Guide, MoveTemp(Children));
			TArray<FDlgEdge>& InnerEdges = FDlgSequenceTestAccess::InnerEdgesOf(*Node);
			// Three lines give two inner edges, one line gives none, and an empty array skips the
			// loop.
			for (int32 Index = 0; Index + 1 < Lines.Num(); Index++)
			{
				// INDEX_NONE means that the edge points to no node of the dialogue; it only
				// carries the text of the option.
				FDlgEdge& InnerEdge = InnerEdges.Emplace_GetRef(INDEX_NONE);
				InnerEdge.SetText(Lines[Index].EdgeText);
			}
			// Moved last, because the loop above still reads EdgeText from Lines.
			FDlgSequenceTestAccess::LinesOf(*Node) = MoveTemp(Lines);
			return *Node;
		}

		void AddSelector(EDlgNodeSelectorType Type, TArray<FDlgEdge> Children)
		{
			FDlgSelectorTestAccess::TypeOf(*AddNode<UDlgNode_Selector>(FName(), MoveTemp(Children))) = Type;
		}

		void AddProxy(int32 Target)
		{
			// A proxy has no children of its own and stores the index of the node it stands for.
			FDlgProxyTestAccess::TargetOf(*AddNode<UDlgNode_Proxy>(FName(), {})) = Target;
		}

		void AddEnd(TArray<FDlgEvent> EnterEvents = {})
		{
			AddNode<UDlgNode_End>(FName(), {})->SetNodeEnterEvents(EnterEvents);
		}

	private:
		template <typename TNode>
		TNode* Construct(FName Owner)
		{
			TNode* Node = Dialogue.ConstructDialogueNode<TNode>(TNode::StaticClass());
			check(Node);
			Node->SetNodeParticipantName(Owner);
			// The GUID depends on how many nodes were made before. Inserting a node in the middle
			// of a sample therefore changes the GUIDs of all later ones, and with them the written
			// file.
			FDlgNodeTestAccess::GUIDOf(*Node) = MakeGuid(Seed + 1000 + NodesMade++);
			return Node;
		}

		template <typename TNode>
		TNode* AddNode(FName Owner, TArray<FDlgEdge> Children)
		{
			TNode* Node = Construct<TNode>(Owner);
			Node->SetNodeChildren(Children);
			// Add returns the position of the new node, which is the index that edges use.
			const int32 Index = FDlgDialogueTestAccess::NodesOf(Dialogue).Add(Node);
			// Construct has already set the GUID, so the map gets its final value as the key.
			FDlgDialogueTestAccess::NodesGUIDToIndexMapOf(Dialogue).Add(Node->GetGUID(), Index);
			return Node;
		}

		// Held by reference, so the dialogue must outlive the builder.
		UDlgDialogue& Dialogue;
		uint64 Seed;
		int32 NodesMade = 0;
	};

	FDlgSpeechSequenceEntry Line(FName Speaker, const TCHAR* Text, const TCHAR* EdgeText)
	{
		FDlgSpeechSequenceEntry Result;
		Result.Speaker = Speaker;
		Result.Text = FText::FromString(Text);
		Result.EdgeText = FText::FromString(EdgeText);
		return Result;
	}

	// On a first visit the selector finds bMetGuide unset and goes on to node 2, whose enter
	// events set it; a later visit is led to node 1. The edge to 2 has no condition and must stay
	// last, or it would always be taken first.
	void BuildGreeting(UDlgDialogue& Dialogue)
	{
		// Each sample has its own seed, which keeps the GUIDs of the samples apart.
		FSampleBuilder Builder(Dialogue, 0x6E65657247ull);
		// Points to node 0 before it exists, which works because the target is only an index.
		Builder.AddStart({Edge(0)});
		// 0: a player the guide has met is welcomed back.
		Builder.AddSelector(EDlgNodeSelectorType::First, {Edge(1, TEXT(""), {BoolCondition(EDlgConditionType::BoolCall, TEXT("bMetGuide"))}), Edge(2)});
		// 1
		Builder.AddSpeech(TEXT("Welcome back, {PlayerName}. Still {Gold} gold in your purse?"), {Edge(5, TEXT("Goodbye."))},
			{DisplayNameOf(TEXT("PlayerName"), Player), ClassIntOf(TEXT("Gold"), Player, TEXT("Gold"))});
		// 2
		Builder.AddSpeech(TEXT("Greetings, traveller! I am the guide of this valley."),
			{Edge(3, TEXT("I am {PlayerName}."), {}, {DisplayNameOf(TEXT("PlayerName"), Player)}), Edge(4, TEXT("Tell me about this place."))})
			.SetNodeEnterEvents({Event(Guide, TEXT("MetPlayer")), ModifyBool(EDlgEventType::ModifyBool, TEXT("bMetGuide"), true)});
		// 3
		UDlgNode_Speech& WellMet = Builder.AddSpeech(TEXT("Well met, {PlayerName}."), {Edge(4, TEXT("What is this place?")), Edge(5, TEXT("Farewell."))},
			{DisplayNameOf(TEXT("PlayerName"), Player)});
		FDlgSpeechTestAccess::SpeakerStateOf(WellMet) = TEXT("Cheerful");
		// 4
		Builder.AddSequence({Line(Guide, TEXT("This is Quorin, a quiet valley."), TEXT("Go on.")),
			Line(Guide, TEXT("An old keep stands beyond the hills."), TEXT("And then?")),
			Line(Player, TEXT("I should see it for myself."), TEXT(""))},
			{Edge(5, TEXT("Farewell."))});
		// 5
		Builder.AddEnd({ModifyName(TEXT("LastSpokeTo"), Guide)});
	}

	// The conditions on buying and on not affording split at 10 gold: 10 offers the purchase, 9
	// the refusal. Entering node 1 takes ten gold and adds a potion, and the proxy leads back to
	// node 0, where the conditions apply again. Starting with 25 gold, two purchases leave 15 and
	// then 5, after which buying is no longer offered.
	void BuildShop(UDlgDialogue& Dialogue)
	{
		FSampleBuilder Builder(Dialogue, 0x706F6853ull);
		Builder.AddStart({Edge(0)});
		// 0
		Builder.AddSpeech(TEXT("Potions, ten gold each! You have {Gold} gold."),
			{Edge(1, TEXT("Buy a potion."), {IntCondition(EDlgConditionType::ClassIntVariable, TEXT("Gold"), EDlgOperation::GreaterOrEqual, 10)}),
				Edge(2, TEXT("I cannot afford one."), {IntCondition(EDlgConditionType::ClassIntVariable, TEXT("Gold"), EDlgOperation::Less, 10)}),
				Edge(3, TEXT("Maybe later."))},
			{ClassIntOf(TEXT("Gold"), Player, TEXT("Gold"))});
		// 1
		Builder.AddSpeech(TEXT("Here you are. Anything else?"), {Edge(4, TEXT("Another one, please.")), Edge(3, TEXT("That is all."))})
			.SetNodeEnterEvents({ModifyInt(EDlgEventType::ModifyClassIntVariable, TEXT("Gold"), -10, true),
				ModifyInt(EDlgEventType::ModifyClassIntVariable, TEXT("Potions"), 1, true)});
		// 2
		Builder.AddSpeech(TEXT("Come back when your purse is heavier."), {Edge(3, TEXT("Goodbye."))});
		// 3
		Builder.AddEnd();
		// 4: the offer again.
		Builder.AddProxy(0);
	}

	// QuestStage drives the path: accepting in node 5 sets it to 1, and the reward in node 3 sets
	// it to 2. The selector's edges run from the most specific to the one without a condition. At
	// stage 1 with the enemy defeated, both the edge to 3 and the edge to 2 would hold, so the
	// reward must be listed first.
	void BuildQuest(UDlgDialogue& Dialogue)
	{
		FSampleBuilder Builder(Dialogue, 0x7473657551ull);
		Builder.AddStart({Edge(0)});
		const FDlgCondition QuestGiven = IntCondition(EDlgConditionType::IntCall, TEXT("QuestStage"), EDlgOperation::Equal, 1);
		// 0: by the quest's stage.
		Builder.AddSelector(EDlgNodeSelectorType::First,
			{Edge(4, TEXT(""), {IntCondition(EDlgConditionType::IntCall, TEXT("QuestStage"), EDlgOperation::GreaterOrEqual, 2)}),
				Edge(3, TEXT(""), {QuestGiven, BoolCondition(EDlgConditionType::EventCall, TEXT("EnemyDefeated"))}),
				Edge(2, TEXT(""), {QuestGiven}),
				Edge(1)});
		// 1
		Builder.AddSpeech(TEXT("An enemy haunts the old keep. Will you drive it out?"), {Edge(5, TEXT("I will.")), Edge(6, TEXT("Not now."))});
		// 2
		Builder.AddSpeech(TEXT("The enemy still haunts the keep."), {Edge(6, TEXT("I am on my way."))});
		// 3
		UDlgNode_Speech& Reward = Builder.AddSpeech(TEXT("You did it, {PlayerName}! Take these fifty gold."), {Edge(6, TEXT("Thank you."))},
			{DisplayNameOf(TEXT("PlayerName"), Player)});
		FDlgSpeechTestAccess::SpeakerStateOf(Reward) = TEXT("Cheerful");
		// The stage and bIsHero are set together because the next visit needs both: the selector's
		// edge to node 4 asks for stage 2 or more, and node 4 itself for the hero flag.
		Reward.SetNodeEnterEvents({ModifyInt(EDlgEventType::ModifyClassIntVariable, TEXT("Gold"), 50, true),
			ModifyInt(EDlgEventType::ModifyInt, TEXT("QuestStage"), 2, false),
			ModifyBool(EDlgEventType::ModifyClassBoolVariable, TEXT("bIsHero"), true),
			Event(Guide, TEXT("QuestCompleted"))});
		// 4: only a hero hears it.
		Builder.AddSpeech(TEXT("The valley is safe thanks to you, hero."), {Edge(6, TEXT("Farewell."))})
			.SetNodeEnterConditions({BoolCondition(EDlgConditionType::ClassBoolVariable, TEXT("bIsHero"))});
		// 5
		Builder.AddSpeech(TEXT("Good luck. Come back when it is done."), {Edge(6, TEXT("Goodbye."))})
			.SetNodeEnterEvents({ModifyInt(EDlgEventType::ModifyInt, TEXT("QuestStage"), 1, false), Event(Guide, TEXT("QuestGiven"))});
		// 6
		Builder.AddEnd();
	}
}

// A new sample needs a build function and a row here. The list is made on the first call and lives
// until the program ends, so references to its entries stay valid.
const TArray<FSampleDialogue>& GetSampleDialogues()
{
	static const TArray<FSampleDialogue> Samples = {
		{TEXT("Greeting"), &BuildGreeting},
		{TEXT("Shop"), &BuildShop},
		{TEXT("Quest"), &BuildQuest},
	};
	return Samples;
}

UDlgDialogue* BuildSampleDialogue(const FSampleDialogue& Sample)
{
	static int32 Built = 0;
	// The counter gives every call a package of its own, so the same sample can be built
	// repeatedly without a name clash: Samples_1/Shop, then Samples_2/Shop. The dialogue keeps the
	// plain sample name.
	UPackage* Package = CreatePackage(*FString::Printf(TEXT("/Game/Tests/Samples_%d/%s"), ++Built, Sample.Name));
	UDlgDialogue* Dialogue = NewObject<UDlgDialogue>(Package, UDlgDialogue::StaticClass(), Sample.Name);
	// The nodes must all be in place before the refresh below works on them.
	Sample.Build(*Dialogue);
	// What saving does before it writes the file.
	Dialogue->UpdateAndRefreshData(true);
	return Dialogue;
}

FString GetSampleDialogueSourceFile(const FSampleDialogue& Sample)
{
	// The variable takes precedence. When it is unset or empty, the path is derived from this
	// source file: its directory is Tests, and five steps up pass the module, Source, the plugin
	// and Plugins to reach the root that holds Content.
	FString Root = FPlatformMisc::GetEnvironmentVariable(TEXT("QUORIN_SOURCE_ROOT"));
	if (Root.IsEmpty())
	{
		// Run outside ctest: the source tree this file was compiled from.
		Root = FPaths::Combine(FPaths::GetPath(FString(UTF8_TO_TCHAR(__FILE__))), TEXT("../../../../.."));
	}
	// For the sample Shop this ends in Content/Dialogues/Shop.dlg.json. Only the path is put
	// together here; the file need not exist.
	return FPaths::Combine(Root, TEXT("Content/Dialogues"), FString(Sample.Name) + TEXT(".dlg.json"));
}
