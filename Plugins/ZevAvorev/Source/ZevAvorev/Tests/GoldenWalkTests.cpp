// A scripted walk through one dialogue that holds every node kind, played with a fixed random source and
// fixed choices. Its transcript (active node, texts, options, visits, participant values) is compared line
// by line with Tests/Data/GoldenWalk.txt. Run with QUORIN_UPDATE_GOLDEN=1 to rewrite that file, then read
// the difference before keeping it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "DlgTestEnvironment.h"
#include "Containers/StringConv.h"
#include "DlgCondition.h"
#include "DlgContext.h"
#include "DlgDialogue.h"
#include "DlgEvent.h"
#include "DlgMemory.h"
#include "DlgTestBuilder.h"
#include "DlgTextArgument.h"
#include "GoldenWalkTestTypes.h"
#include "HAL/PlatformMisc.h"
#include "Logging/DlgLogger.h"
#include "Math/MathUtility.h"
#include "Misc/FileHelper.h"
#include "Misc/Guid.h"
#include "Misc/Paths.h"
#include "Modules/ModuleManager.h"
#include "Nodes/DlgNode_End.h"
#include "Nodes/DlgNode_Proxy.h"
#include "Nodes/DlgNode_Selector.h"
#include "Nodes/DlgNode_Speech.h"
#include "Nodes/DlgNode_SpeechSequence.h"
#include "Nodes/DlgNode_Start.h"
#include "UObject/UObjectGlobals.h"
#include "ZevAvorevSettings.h"

namespace
{
	const FName Hero(TEXT("Hero"));
	const FName Shop(TEXT("Shop"));
	// Narrator owns nodes but gets no participant object in NewContext, so conditions, events and
	// text arguments name only Hero, Shop or the deliberately absent Priest.
	const FName Narrator(TEXT("Narrator"));

	// A fixed stream for the random selector (a 31-bit linear congruential generator), independent of the
	// C library.
	class FGoldenRandomSource : public IRandomSource
	{
	public:
		explicit FGoldenRandomSource(uint32 Seed) : State(Seed) {}
		int32 Next() override
		{
			// The unsigned product wraps modulo 2^32 and the mask keeps the low 31 bits, so the
			// signed result is not negative. A state of 1 gives 1103515245 + 12345 = 1103527590.
			State = (State * 1103515245u + 12345u) & 0x7FFFFFFFu;
			return static_cast<int32>(State);
		}

	private:
		uint32 State;
	};

	// The converted buffer is a temporary of this expression, so it is copied into a std::string
	// before it goes away.
	std::string Utf8(const FString& Text) { return std::string(TCHAR_TO_UTF8(*Text)); }

	// Conditions and events, named after what they ask or do.
	FDlgCondition IntCall(FName Participant, const TCHAR* Variable, EDlgOperation Operation, int32 Value,
		EDlgConditionStrength Strength = EDlgConditionStrength::Strong)
	{
		// Answered through GetIntValue, so the variable is a key of the participant's Ints map and
		// not a reflected field.
		FDlgCondition Condition;
		Condition.Strength = Strength;
		Condition.ConditionType = EDlgConditionType::IntCall;
		Condition.ParticipantName = Participant;
		Condition.CallbackName = Variable;
		Condition.Operation = Operation;
		Condition.IntValue = Value;
		return Condition;
	}

	FDlgCondition NameCall(FName Participant, const TCHAR* Variable, const TCHAR* Value, EDlgConditionStrength Strength)
	{
		FDlgCondition Condition;
		Condition.Strength = Strength;
		Condition.ConditionType = EDlgConditionType::NameCall;
		Condition.ParticipantName = Participant;
		Condition.CallbackName = Variable;
		Condition.NameValue = Value;
		return Condition;
	}

	FDlgCondition EventCall(FName Participant, const TCHAR* ConditionName)
	{
		// Answered by CheckCondition, which looks the name up in OpenConditions.
		FDlgCondition Condition;
		Condition.ConditionType = EDlgConditionType::EventCall;
		Condition.ParticipantName = Participant;
		Condition.CallbackName = ConditionName;
		return Condition;
	}

	FDlgCondition ClassBool(FName Participant, const TCHAR* Property, bool bExpected)
	{
		FDlgCondition Condition;
		Condition.ConditionType = EDlgConditionType::ClassBoolVariable;
		Condition.ParticipantName = Participant;
		Condition.CallbackName = Property;
		Condition.bBoolValue = bExpected;
		return Condition;
	}

	// The participant's reflected integer compared with a variable that another participant answers.
	FDlgCondition ClassIntToVariable(FName Participant, const TCHAR* Property, EDlgOperation Operation, FName Other,
		const TCHAR* OtherVariable)
	{
		// With Gold at 10 and KeyPrice at 15, GreaterOrEqual fails; at 20 it holds. The left side
		// is a property and the right side a key of the other participant's Ints.
		FDlgCondition Condition;
		Condition.ConditionType = EDlgConditionType::ClassIntVariable;
		Condition.ParticipantName = Participant;
		Condition.CallbackName = Property;
		Condition.Operation = Operation;
		Condition.CompareType = EDlgCompare::ToVariable;
		Condition.OtherParticipantName = Other;
		Condition.OtherVariableName = OtherVariable;
		return Condition;
	}

	FDlgCondition WasVisitedHere(int32 NodeIndex, const FGuid& NodeGUID, bool bExpected)
	{
		FDlgCondition Condition;
		Condition.ConditionType = EDlgConditionType::WasNodeVisited;
		Condition.IntValue = NodeIndex;
		Condition.GUID = NodeGUID;
		// Asks the history of the running context and not the memory shared by contexts of the
		// same dialogue. The second walk depends on this difference.
		Condition.bLongTermMemory = false;
		Condition.bBoolValue = bExpected;
		return Condition;
	}

	FDlgCondition HasSatisfiedChild(int32 NodeIndex, const FGuid& NodeGUID)
	{
		FDlgCondition Condition;
		Condition.ConditionType = EDlgConditionType::HasSatisfiedChild;
		Condition.IntValue = NodeIndex;
		Condition.GUID = NodeGUID;
		return Condition;
	}

	FDlgEvent Event(FName Participant, EDlgEventType Type, const TCHAR* Name)
	{
		FDlgEvent Result;
		Result.ParticipantName = Participant;
		Result.EventType = Type;
		Result.EventName = Name;
		return Result;
	}

	FDlgEvent ModifyBy(FName Participant, EDlgEventType Type, const TCHAR* Name, int32 Delta)
	{
		FDlgEvent Result = Event(Participant, Type, Name);
		Result.IntValue = Delta;
		// Marks the value as an amount to add, so -15 takes 15 away instead of setting the
		// variable to -15.
		Result.bDelta = true;
		return Result;
	}

	FDlgTextArgument Argument(EDlgTextArgumentType Type, FName Participant, const TCHAR* Variable = TEXT(""))
	{
		FDlgTextArgument Result;
		Result.Type = Type;
		Result.ParticipantName = Participant;
		Result.VariableName = Variable;
		return Result;
	}

	// Gives each record of the list the settings of the same-named entry of Settings.
	void ConfigureArguments(TArray<FDlgTextArgument>& Arguments, const TMap<FString, FDlgTextArgument>& Settings)
	{
		for (FDlgTextArgument& Record : Arguments)
		{
			if (const FDlgTextArgument* Setting = Settings.Find(Record.DisplayString))
			{
				// The assignment replaces the whole record, including the name that ties it to its
				// {placeholder} in the text, so the name is kept aside and put back. Records
				// without a matching setting stay as they are.
				const FString Name = Record.DisplayString;
				Record = *Setting;
				Record.DisplayString = Name;
			}
		}
	}

	FDlgEdge Edge(int32 Target, const TCHAR* Text, TArray<FDlgCondition> Conditions = {},
		const TMap<FString, FDlgTextArgument>& Arguments = {})
	{
		FDlgEdge Result(Target);
		Result.Conditions = MoveTemp(Conditions);
		FDlgEdgeTestAccess::TextOf(Result) = FText::FromString(Text);
		// The argument list is derived from the text, so the text has to be set first and the
		// settings applied last. For "Buy the key ({Price} gold)." the record named Price then
		// receives the settings stored under "Price".
		FDlgTextArgument::UpdateTextArgumentArray(FDlgEdgeTestAccess::TextOf(Result), FDlgEdgeTestAccess::TextArgumentsOf(Result));
		ConfigureArguments(FDlgEdgeTestAccess::TextArgumentsOf(Result), Arguments);
		return Result;
	}

	// Node indices of the dialogue below.
	enum EGoldenNode : int32
	{
		// The values are positions in the node array: Greeting is 0, Finish is 15 and NodeCount is
		// 16. BuildDialogue has to add its nodes in this same order, because edges, the proxy
		// target and the GUID list all go by these numbers. A new node needs an entry here at the
		// matching place.
		Greeting,
		Wares,
		Sword,
		Shield,
		Potion,
		Town,
		KeyProxy,
		Key,
		Door,
		Stuck,
		Vault,
		VaultSequence,
		Deeper,
		Crowd,
		Treasure,
		Finish,
		NodeCount
	};

	class GoldenWalkTests : public ::testing::Test
	{
	protected:
		static void SetUpTestSuite()
		{
			StartDialogueTestEnvironment();
		}

		void SetUp() override
		{
			// Dialogue memory and the call log are shared by the whole process, so entries from an
			// earlier test would show up in this transcript.
			FDlgMemory::GetInstance().Empty();
			UGoldenWalkParticipant::CallLog().Empty();
			// Seeding makes the GUIDs repeatable between runs and has to happen before
			// BuildDialogue draws the first one.
			FGuid::SetNewGuidSeed(20261231);
			PreviousRandomSource = FMath::SetRandSource(&RandomSource);

			// This is the shared default object of the settings class, so each field changed below
			// is saved first and restored in TearDown; otherwise later tests would run with this
			// test's values.
			Settings = GetMutableDefault<UZevAvorevSettings>();
			SavedSettings.NoSatisfiedChildBehavior = Settings->NoSatisfiedChildBehavior;
			SavedSettings.bSetDefaultEdgeTexts = Settings->bSetDefaultEdgeTexts;
			SavedSettings.bSetDefaultEdgeTextOnFirstChildOnly = Settings->bSetDefaultEdgeTextOnFirstChildOnly;
			SavedSettings.DefaultTextEdgeToEndNode = Settings->DefaultTextEdgeToEndNode;
			SavedSettings.DefaultTextEdgeToNormalNode = Settings->DefaultTextEdgeToNormalNode;
			SavedSettings.LocalizationRemapSourceStringsToTexts = Settings->LocalizationRemapSourceStringsToTexts;

			Settings->NoSatisfiedChildBehavior = EDlgNoSatisfiedChildBehavior::PrintErrorAndEndDialogue;
			// With these settings an edge without text gets one when the dialogue is loaded: the
			// greeting's last edge, which leads to the end node, becomes "Finish", and the town's
			// edge back to the greeting becomes "Next". Fixed values keep the transcript
			// independent of the project's configuration.
			Settings->bSetDefaultEdgeTexts = true;
			Settings->bSetDefaultEdgeTextOnFirstChildOnly = false;
			Settings->DefaultTextEdgeToEndNode = FText::FromString(TEXT("Finish"));
			Settings->DefaultTextEdgeToNormalNode = FText::FromString(TEXT("Next"));
			Settings->LocalizationRemapSourceStringsToTexts.Empty();
			// The greeting's edge is written as "Wares?", so the longer text in the transcript
			// shows that the remapping took place.
			Settings->LocalizationRemapSourceStringsToTexts.Add(TEXT("Wares?"), FText::FromString(TEXT("Show me your wares, please.")));
		}

		void TearDown() override
		{
			Settings->NoSatisfiedChildBehavior = SavedSettings.NoSatisfiedChildBehavior;
			Settings->bSetDefaultEdgeTexts = SavedSettings.bSetDefaultEdgeTexts;
			Settings->bSetDefaultEdgeTextOnFirstChildOnly = SavedSettings.bSetDefaultEdgeTextOnFirstChildOnly;
			Settings->DefaultTextEdgeToEndNode = SavedSettings.DefaultTextEdgeToEndNode;
			Settings->DefaultTextEdgeToNormalNode = SavedSettings.DefaultTextEdgeToNormalNode;
			Settings->LocalizationRemapSourceStringsToTexts = SavedSettings.LocalizationRemapSourceStringsToTexts;
			// The installed source is a member of this fixture, so the old one has to be back in
			// place before the fixture is destroyed.
			FMath::SetRandSource(PreviousRandomSource);
			FGuid::ClearNewGuidSeed();
			FDlgMemory::GetInstance().Empty();
		}

		template <typename TNode>
		TNode* AddNode(FName Owner, TArray<FDlgEdge> Children = {}, TArray<FDlgEvent> Events = {})
		{
			TNode* Node = NewObject<TNode>(Dialogue);
			// A temporary GUID: BuildDialogue replaces it once all nodes exist.
			FDlgNodeTestAccess::GUIDOf(*Node) = FGuid::NewGuid();
			Node->SetNodeParticipantName(Owner);
			Node->SetNodeChildren(Children);
			Node->SetNodeEnterEvents(Events);
			// The node's index is its place in the array, so the order of the AddNode and
			// AddSpeech calls decides which node an edge reaches.
			const int32 Index = FDlgDialogueTestAccess::NodesOf(*Dialogue).Add(Node);
			FDlgDialogueTestAccess::NodesGUIDToIndexMapOf(*Dialogue).Add(Node->GetGUID(), Index);
			return Node;
		}

		UDlgNode_Speech* AddSpeech(FName Owner, const TCHAR* Text, TArray<FDlgEdge> Children, TArray<FDlgEvent> Events = {},
			const TMap<FString, FDlgTextArgument>& Arguments = {})
		{
			UDlgNode_Speech* Node = AddNode<UDlgNode_Speech>(Owner, MoveTemp(Children), MoveTemp(Events));
			Node->SetNodeText(FText::FromString(Text));
			// Only argument records that already exist are filled in, so this has to come after
			// the text is set.
			ConfigureArguments(FDlgSpeechTestAccess::TextArgumentsOf(*Node), Arguments);
			return Node;
		}

		// GUIDs are given in node order, so a condition can name a node that is added after it.
		FGuid GUIDOf(int32 NodeIndex) const { return NodeGUIDs[NodeIndex]; }

		// The shop of the walk, as the authoring tools would save it: node indices as in EGoldenNode.
		void BuildDialogue()
		{
			Dialogue = FDlgTestBuilder::NewDialogue(TEXT("GoldenWalk"));
			for (int32 Index = 0; Index < NodeCount; ++Index)
			{
				// All GUIDs are drawn before the first node is made. The selector at Deeper needs
				// this: its condition names Treasure, which is added two nodes later.
				NodeGUIDs.Add(FGuid::NewGuid());
			}
			const EDlgOperation AtLeast = EDlgOperation::GreaterOrEqual;
			const EDlgConditionStrength Weak = EDlgConditionStrength::Weak;

			// The two weak conditions on the town edge are alternatives. Mood is Calm while the
			// greeting is in use, so the edge opens through Visits alone, from the second greeting
			// on. The enter event counts those visits, starting from an absent value that reads as
			// 0.
			AddSpeech(Shop, TEXT("Welcome, {HeroName}! You carry {Gold} gold."),
				{
					Edge(Wares, TEXT("Wares?"), {EventCall(Shop, TEXT("IsOpen"))}),
					Edge(KeyProxy, TEXT("Buy the key ({Price} gold)."), {ClassIntToVariable(Hero, TEXT("Gold"), AtLeast, Shop, TEXT("KeyPrice"))},
						{{TEXT("Price"), Argument(EDlgTextArgumentType::DialogueInt, Shop, TEXT("KeyPrice"))}}),
					Edge(Door, TEXT("Use the key."), {ClassBool(Hero, TEXT("bHasKey"), true)}),
					Edge(Town, TEXT("Tell me about the town."),
						{IntCall(Hero, TEXT("Visits"), AtLeast, 2, Weak), NameCall(Hero, TEXT("Mood"), TEXT("Curious"), Weak)}),
					Edge(Finish, TEXT("")),
				},
				{Event(Shop, EDlgEventType::Event, TEXT("Greet")), ModifyBy(Hero, EDlgEventType::ModifyInt, TEXT("Visits"), 1)},
				{{TEXT("HeroName"), Argument(EDlgTextArgumentType::DisplayName, Hero)},
					{TEXT("Gold"), Argument(EDlgTextArgumentType::ClassInt, Hero, TEXT("Gold"))}});
			// The unsatisfied "use the key" edge is hidden rather than listed.
			FDlgDialogueTestAccess::NodesOf(*Dialogue)[Greeting]->GetMutableNodeChildAt(2)->bIncludeInAllOptionListIfUnsatisfied = false;

			// Each entry costs the shop one point of Patience, so three looks at the wares take it
			// from 5 to 2.
			UDlgNode_Selector* WaresNode = AddNode<UDlgNode_Selector>(Shop, {Edge(Sword, TEXT("Sword")), Edge(Shield, TEXT("")), Edge(Potion, TEXT(""))},
				{ModifyBy(Shop, EDlgEventType::ModifyClassIntVariable, TEXT("Patience"), -1)});
			FDlgSelectorTestAccess::TypeOf(*WaresNode) = EDlgNodeSelectorType::Random;
			// Cycling makes three picks cover the three wares; plain random picks could repeat one
			// and leave another node's text out of the transcript.
			FDlgSelectorTestAccess::CycleOf(*WaresNode) = true;

			AddSpeech(Shop, TEXT("A fine sword."), {Edge(Greeting, TEXT("Back."))});
			AddSpeech(Shop, TEXT("A sturdy shield, fit for {Title}."), {Edge(Greeting, TEXT("Back."))}, {},
				{{TEXT("Title"), Argument(EDlgTextArgumentType::ClassText, Hero, TEXT("Title"))}});
			// The priest takes no part in this dialogue: the argument shows that it is missing.
			AddSpeech(Shop, TEXT("A potion blessed by {Priest}."), {Edge(Greeting, TEXT("Back."))}, {},
				{{TEXT("Priest"), Argument(EDlgTextArgumentType::DisplayName, TEXT("Priest"))}});

			// The ten coins lift Gold from 10 to 20, past the key's price of 15. Without this
			// visit the key edge would stay closed and the rest of the walk could not follow.
			UDlgNode_Speech* TownNode = AddSpeech(Shop, TEXT("Our town is old. Take ten coins for listening."), {Edge(Greeting, TEXT(""))},
				{ModifyBy(Hero, EDlgEventType::ModifyClassIntVariable, TEXT("Gold"), 10)});
			// After one visit the town is closed for the rest of the context, so later greetings
			// list its edge as unsatisfied even though Visits keeps growing.
			FDlgNodeTestAccess::RestrictionOf(*TownNode) = EDlgEntryRestriction::OncePerContext;

			// The proxy takes the payment and leads on to Key: 20 - 15 = 5 gold, the amount the
			// key text then reports. The 15 is a literal here and does not follow the shop's
			// KeyPrice, so the two have to be changed together.
			UDlgNode_Proxy* ProxyNode = AddNode<UDlgNode_Proxy>(Shop, {}, {ModifyBy(Hero, EDlgEventType::ModifyClassIntVariable, TEXT("Gold"), -15)});
			FDlgProxyTestAccess::TargetOf(*ProxyNode) = Key;

			FDlgEvent GiveKey = Event(Hero, EDlgEventType::ModifyClassBoolVariable, TEXT("bHasKey"));
			// Event() leaves the value fields at their defaults, so the new boolean value is set
			// by hand. It opens both the greeting's edge to the door and the first start edge.
			GiveKey.bValue = true;
			AddSpeech(Shop, TEXT("Here is your key, {HeroName}. You have {Gold} gold left."), {Edge(Greeting, TEXT("Thanks."))}, {GiveKey},
				{{TEXT("HeroName"), Argument(EDlgTextArgumentType::DisplayName, Hero)},
					{TEXT("Gold"), Argument(EDlgTextArgumentType::ClassInt, Hero, TEXT("Gold"))}});

			// The order of the edges matters, as "Open" has no condition and would win if it came
			// first. After a visit to the town in this context "Push" fails and the door leads to
			// Vault; without one it leads to Stuck.
			UDlgNode_Speech* DoorNode = AddSpeech(Hero, TEXT("I unlock the door."),
				{Edge(Stuck, TEXT("Push"), {WasVisitedHere(Town, GUIDOf(Town), false)}), Edge(Vault, TEXT("Open"))});
			DoorNode->SetIsVirtualParent(true);

			AddSpeech(Narrator, TEXT("The door will not open."), {Edge(Finish, TEXT(""))});

			// This change goes through ModifyNameValue, so it appears in the call log, unlike the
			// gold and key changes, which write the reflected fields.
			FDlgEvent Amazed = Event(Hero, EDlgEventType::ModifyName, TEXT("Mood"));
			Amazed.NameValue = TEXT("Amazed");
			AddSpeech(Narrator, TEXT("Behind the door waits a vault."), {Edge(VaultSequence, TEXT("Enter the vault."))}, {Amazed});

			UDlgNode_SpeechSequence* Sequence = AddNode<UDlgNode_SpeechSequence>(Narrator, {Edge(Deeper, TEXT("Go deeper."))});
			// Each row holds speaker, spoken text and the text of the option that leads on. The
			// last row has no option text, because the sequence is left through the node's own "Go
			// deeper." edge.
			const TCHAR* LineTable[][3] = {
				{TEXT("Narrator"), TEXT("The vault is dark."), TEXT("Light a torch.")},
				{TEXT("Hero"), TEXT("I light a torch."), TEXT("Look around.")},
				{TEXT("Shop"), TEXT("Careful in there!"), TEXT("")},
			};
			for (const auto& Line : LineTable)
			{
				FDlgSpeechSequenceEntry& Entry = FDlgSequenceTestAccess::LinesOf(*Sequence).AddDefaulted_GetRef();
				Entry.Speaker = Line[0];
				Entry.Text = FText::FromString(Line[1]);
				Entry.EdgeText = FText::FromString(Line[2]);
			}
			// Three lines need two inner edges, one for each step from a line to the next. They
			// have no target node, since these steps stay inside the sequence.
			FDlgSequenceTestAccess::InnerEdgesOf(*Sequence).Add(Edge(INDEX_NONE, LineTable[0][2]));
			FDlgSequenceTestAccess::InnerEdgesOf(*Sequence).Add(Edge(INDEX_NONE, LineTable[1][2]));

			// The edges are tried in order. Visits is 6 by now (the start, three returns from the
			// wares, one from the town, one from the key), so Crowd's limit of 10 is not met.
			// Treasure follows because its only edge has no condition. Crowd therefore shows up in
			// the graph description but not in the walk.
			AddNode<UDlgNode_Selector>(Narrator,
				{Edge(Crowd, TEXT(""), {IntCall(Hero, TEXT("Visits"), AtLeast, 10)}),
					Edge(Treasure, TEXT(""), {HasSatisfiedChild(Treasure, GUIDOf(Treasure))}), Edge(Finish, TEXT(""))});

			AddSpeech(Narrator, TEXT("A crowd cheers you."), {Edge(Finish, TEXT(""))});

			// The chest brings Gold from 5 to 105, which the leaving option reports. Shop is
			// feminine, so the gender argument selects "her".
			AddSpeech(Narrator, TEXT("You find a chest of gold. {ShopName} waves {Pronoun}|gender(his,her) hand."),
				{Edge(Finish, TEXT("Leave with {Gold} gold."), {}, {{TEXT("Gold"), Argument(EDlgTextArgumentType::ClassInt, Hero, TEXT("Gold"))}})},
				{ModifyBy(Hero, EDlgEventType::ModifyClassIntVariable, TEXT("Gold"), 100)},
				{{TEXT("ShopName"), Argument(EDlgTextArgumentType::DisplayName, Shop)},
					{TEXT("Pronoun"), Argument(EDlgTextArgumentType::Gender, Shop)}});

			AddNode<UDlgNode_End>(Shop, {}, {Event(Shop, EDlgEventType::Event, TEXT("Farewell"))});

			// The nodes were given the GUIDs drawn above, in order.
			TArray<UDlgNode*>& Nodes = FDlgDialogueTestAccess::NodesOf(*Dialogue);
			TMap<FGuid, int32>& GUIDMap = FDlgDialogueTestAccess::NodesGUIDToIndexMapOf(*Dialogue);
			// AddNode filled the map with temporary GUIDs; left in place, they would still lead to
			// nodes that no longer carry them.
			GUIDMap.Empty();
			for (int32 Index = 0; Index < Nodes.Num(); ++Index)
			{
				// Relies on there being as many nodes as entries in EGoldenNode, since NodeGUIDs
				// holds exactly NodeCount elements.
				FDlgNodeTestAccess::GUIDOf(*Nodes[Index]) = NodeGUIDs[Index];
				GUIDMap.Add(NodeGUIDs[Index], Index);
			}

			// Two ways in: straight to the door for a hero who has the key, else the greeting.
			UDlgNode_Start* Start = NewObject<UDlgNode_Start>(Dialogue);
			// The edge with the condition has to come first: the start takes the first satisfied
			// edge, and the greeting edge has no condition.
			Start->SetNodeChildren({Edge(Door, TEXT(""), {ClassBool(Hero, TEXT("bHasKey"), true)}), Edge(Greeting, TEXT(""))});
			// Start nodes live in a list of their own and so do not shift the indices of the other
			// nodes.
			FDlgDialogueTestAccess::StartNodesOf(*Dialogue).Add(Start);

			// What loading does: argument lists, default edge texts and the remapping.
			Dialogue->UpdateAndRefreshData();
		}

		UGoldenWalkParticipant* NewParticipant(FName Name, const TCHAR* DisplayName, ETextGender Gender)
		{
			UGoldenWalkParticipant* Participant = NewObject<UGoldenWalkParticipant>();
			Participant->ParticipantName = Name;
			Participant->DisplayName = FText::FromString(DisplayName);
			Participant->Gender = Gender;
			return Participant;
		}

		// Needs the dialogue and both participants to exist. The contexts share the same two
		// objects, so gold, key and mood carry over from one walk to the next, while the history
		// of visited nodes starts empty.
		UDlgContext* NewContext()
		{
			UDlgContext* Context = NewObject<UDlgContext>();
			FDlgContextTestAccess::DialogueOf(*Context) = Dialogue;
			TMap<FName, UObject*> Participants;
			Participants.Add(Hero, HeroObject);
			Participants.Add(Shop, ShopObject);
			Context->SetParticipants(Participants);
			return Context;
		}

		// Transcript lines.

		FString NodeIndices(const TSet<int32>& Indices) const
		{
			// Indices are printed in the set's own iteration order, without sorting; an empty set
			// gives "-".
			TArray<FString> Parts;
			for (const int32 Index : Indices)
			{
				Parts.Add(FString::Printf(TEXT("%d"), Index));
			}
			return Parts.Num() > 0 ? FString::Join(Parts, TEXT(" ")) : FString(TEXT("-"));
		}

		// GUIDs are shown as the index of the node that has them.
		template <typename TRange>
		FString GUIDsAsNodes(const TRange& GUIDs) const
		{
			TArray<FString> Parts;
			for (const FGuid& GUID : GUIDs)
			{
				// Going through the dialogue's GUID map also checks that map: a wrong entry would
				// show as a wrong index in the transcript.
				Parts.Add(FString::Printf(TEXT("%d"), Dialogue->GetNodeIndexForGUID(GUID)));
			}
			return Parts.Num() > 0 ? FString::Join(Parts, TEXT(" ")) : FString(TEXT("-"));
		}

		// One transcript line per value: line breaks are shown as \n.
		FString Quoted(const FText& Text) const
		{
			// The expected file is read back as one string per line, so a raw line break inside a
			// text would split one transcript entry into two and shift the entries after it.
			return TEXT("\"") + Text.ToString().Replace(TEXT("\n"), TEXT("\\n")) + TEXT("\"");
		}

		// Records the whole visible state after a step and then empties the call log, so calling
		// it twice for one step would show the calls only the first time.
		void Describe(const UDlgContext& Context)
		{
			const int32 Active = Context.GetActiveNodeIndex();
			const UDlgNode* Node = Context.GetNodeFromIndex(Active);
			Lines.Add(FString::Printf(TEXT("active: %d %s speaker %s"), Active, Node ? *Node->GetClass()->GetName() : TEXT("none"),
				Node ? *Node->GetNodeParticipantName().ToString() : TEXT("-")));
			Lines.Add(TEXT("text: ") + (Node ? Quoted(Node->GetNodeText()) : FString(TEXT("-"))));

			TArray<FString>& Calls = UGoldenWalkParticipant::CallLog();
			Lines.Add(TEXT("calls: ") + (Calls.Num() > 0 ? FString::Join(Calls, TEXT(", ")) : FString(TEXT("-"))));
			// Emptied here so that each step lists only the calls made since the previous
			// description.
			Calls.Empty();

			// The choices given to Play index this list of offered options. The list of all
			// options below also holds unsatisfied ones, so the same edge can have a different
			// number there.
			const TArray<FDlgEdge>& Options = Context.GetOptionsArray();
			Lines.Add(FString::Printf(TEXT("options: %d"), Options.Num()));
			for (int32 Index = 0; Index < Options.Num(); ++Index)
			{
				Lines.Add(FString::Printf(TEXT("  %d -> %d %s"), Index, Options[Index].TargetIndex, *Quoted(Options[Index].GetText())));
			}
			const TArray<FDlgEdgeData>& AllOptions = Context.GetAllOptionsArray();
			Lines.Add(FString::Printf(TEXT("all options: %d"), AllOptions.Num()));
			for (int32 Index = 0; Index < AllOptions.Num(); ++Index)
			{
				const FDlgEdge& Option = AllOptions[Index].GetEdge();
				Lines.Add(FString::Printf(TEXT("  %d %s -> %d %s"), Index, AllOptions[Index].IsSatisfied() ? TEXT("satisfied") : TEXT("unsatisfied"),
					Option.TargetIndex, *Quoted(Option.GetText())));
			}

			Lines.Add(FString::Printf(TEXT("history: nodes %s; guids %s"), *NodeIndices(Context.GetVisitedNodeIndices()),
				*GUIDsAsNodes(Context.GetVisitedNodeGUIDs())));
			// Memory is kept by dialogue GUID and not by context, so in the second walk it can
			// list nodes that the history line above does not.
			const FDlgHistory* Memory = FDlgMemory::GetInstance().GetHistoryMap().Find(Dialogue->GetGUID());
			if (Memory == nullptr)
			{
				Lines.Add(TEXT("memory: -"));
			}
			else
			{
				Lines.Add(FString::Printf(TEXT("memory: nodes %s; guids %s"), *NodeIndices(Memory->VisitedNodeIndices),
					*GUIDsAsNodes(Memory->VisitedNodeGUIDs)));
				for (const auto& Pair : Memory->NodeData)
				{
					Lines.Add(FString::Printf(TEXT("memory: picks of node %d: %s"), Dialogue->GetNodeIndexForGUID(Pair.Key),
						*GUIDsAsNodes(Pair.Value.GUIDList)));
				}
			}

			// Gold and bHasKey come from reflected fields, Visits and Mood from the maps, so both
			// ways of storing a value are covered.
			Lines.Add(FString::Printf(TEXT("Hero: Gold %d, bHasKey %s, Visits %d, Mood %s"), HeroObject->Gold,
				HeroObject->bHasKey ? TEXT("true") : TEXT("false"), HeroObject->Ints.FindRef(TEXT("Visits")),
				*HeroObject->Names.FindRef(TEXT("Mood")).ToString()));
			Lines.Add(FString::Printf(TEXT("Shop: Patience %d, KeyPrice %d"), ShopObject->Patience, ShopObject->Ints.FindRef(TEXT("KeyPrice"))));
		}

		// The graph as loading left it: edge texts after the default texts, the remapping and the emptying
		// of selector and virtual-parent edges.
		void DescribeDialogue()
		{
			Lines.Add(TEXT("== dialogue"));
			const auto DescribeNode = [this](const TCHAR* Label, const UDlgNode& Node)
			{
				// The unformatted text still has its {placeholders}, as no context exists yet to
				// fill them.
				Lines.Add(FString::Printf(TEXT("%s %s owner %s: %s"), Label, *Node.GetClass()->GetName(),
					*Node.GetNodeParticipantName().ToString(), *Quoted(Node.GetNodeUnformattedText())));
				for (const FDlgEdge& Child : Node.GetNodeChildren())
				{
					Lines.Add(FString::Printf(TEXT("  -> %d %s, %d conditions"), Child.TargetIndex, *Quoted(Child.GetText()),
						Child.Conditions.Num()));
				}
			};
			DescribeNode(TEXT("start"), *Dialogue->GetMutableStartNode());
			const TArray<UDlgNode*>& Nodes = Dialogue->GetNodes();
			for (int32 Index = 0; Index < Nodes.Num(); ++Index)
			{
				DescribeNode(*FString::Printf(TEXT("node %d"), Index), *Nodes[Index]);
			}
		}

		// Starts as a start node does: enters the target of its first satisfied edge.
		bool Start(UDlgContext& Context)
		{
			// The start node itself is only read and not entered. Edges that fail are logged as
			// well, so the transcript shows why a later one was taken.
			const UDlgNode* StartNode = Dialogue->GetMutableStartNode();
			const TArray<FDlgEdge>& Edges = StartNode->GetNodeChildren();
			for (int32 Index = 0; Index < Edges.Num(); ++Index)
			{
				const bool bSatisfied = Edges[Index].Evaluate(Context, {});
				Lines.Add(FString::Printf(TEXT("start edge %d -> %d: %s"), Index, Edges[Index].TargetIndex,
					bSatisfied ? TEXT("satisfied") : TEXT("unsatisfied")));
				if (bSatisfied)
				{
					const bool bEntered = Context.EnterNode(Edges[Index].TargetIndex, {});
					Lines.Add(FString::Printf(TEXT("enter %d: %s"), Edges[Index].TargetIndex, bEntered ? TEXT("true") : TEXT("false")));
					return bEntered;
				}
			}
			// Reached when no start edge is satisfied; Play then describes the context once and
			// skips the choices.
			return false;
		}

		// Plays the choices (indices into the offered options) on the context; stops when one fails.
		void Play(UDlgContext& Context, const TCHAR* Title, std::initializer_list<int32> Choices)
		{
			Lines.Add(FString::Printf(TEXT("== %s"), Title));
			int32 Step = 0;
			Lines.Add(FString::Printf(TEXT("-- step %d: start"), Step));
			bool bGoesOn = Start(Context);
			Describe(Context);
			for (const int32 Choice : Choices)
			{
				// Choices left over after the dialogue ends are dropped without a test failure of
				// their own; only the transcript would show the shorter walk.
				if (!bGoesOn)
				{
					break;
				}
				UDlgNode* Node = Context.GetMutableNodeFromIndex(Context.GetActiveNodeIndex());
				const FDlgEdge& Chosen = Context.GetOptionsArray().IsValidIndex(Choice) ? Context.GetOptionsArray()[Choice] : FDlgEdge::GetInvalidEdge();
				// The chosen text is logged before the option is selected, because selecting it
				// changes the options on offer.
				Lines.Add(FString::Printf(TEXT("-- step %d: choose %d %s"), ++Step, Choice, *Quoted(Chosen.GetText())));
				// A choice outside the offered options is passed on as well, and its result is
				// logged like any other.
				bGoesOn = Node->OptionSelected(Choice, false, Context);
				Lines.Add(FString::Printf(TEXT("result: %s"), bGoesOn ? TEXT("true") : TEXT("false")));
				Describe(Context);
			}
			Lines.Add(bGoesOn ? TEXT("== the dialogue goes on") : TEXT("== the dialogue ends"));
		}

		static FString ExpectedFilePath()
		{
			// The environment variable takes precedence, so a run can name its source tree.
			FString Root = FPlatformMisc::GetEnvironmentVariable(TEXT("QUORIN_SOURCE_ROOT"));
			if (Root.IsEmpty())
			{
				// Run outside ctest: the source tree this file was compiled from.
				return FPaths::Combine(FPaths::GetPath(FString(UTF8_TO_TCHAR(__FILE__))), TEXT("Data/GoldenWalk.txt"));
			}
			return FPaths::Combine(Root, TEXT("Plugins/ZevAvorev/Source/ZevAvorev/Tests/Data/GoldenWalk.txt"));
		}

		void CompareWithExpectedFile()
		{
			const FString Path = ExpectedFilePath();
			const char* Update = std::getenv("QUORIN_UPDATE_GOLDEN");
			// Only the exact value "1" rewrites the file. The test then reports itself as skipped
			// and not as passed, because nothing was compared.
			if (Update != nullptr && std::string(Update) == "1")
			{
				ASSERT_TRUE(FFileHelper::SaveStringArrayToFile(Lines, *Path)) << Utf8(Path);
				GTEST_SKIP() << "rewrote " << Utf8(Path) << ": read the difference before keeping it";
			}

			TArray<FString> Expected;
			ASSERT_TRUE(FFileHelper::LoadFileToStringArray(Expected, *Path))
				<< "cannot read " << Utf8(Path) << " (QUORIN_UPDATE_GOLDEN=1 writes it)";
			const int32 Common = FMath::Min(Expected.Num(), Lines.Num());
			for (int32 Index = 0; Index < Common; ++Index)
			{
				// Exact comparison: FString's own == ignores case.
				if (!Expected[Index].Equals(Lines[Index], ESearchCase::CaseSensitive))
				{
					// FAIL leaves the function, so only the first difference is reported. The
					// printed number is Index + 1, to match how editors count lines.
					FAIL() << Utf8(Path) << ":" << Index + 1 << " differs\n  expected: " << Utf8(Expected[Index])
						   << "\n  actual:   " << Utf8(Lines[Index]);
				}
			}
			if (Expected.Num() != Lines.Num())
			{
				FAIL() << Utf8(Path) << ":" << Common + 1 << " differs\n  expected: "
					   << (Common < Expected.Num() ? Utf8(Expected[Common]) : std::string("<end of file>"))
					   << "\n  actual:   " << (Common < Lines.Num() ? Utf8(Lines[Common]) : std::string("<end of transcript>"));
			}
		}

		// Each test gets a fresh fixture, so the stream starts again from the same seed.
		FGoldenRandomSource RandomSource{20261231};
		IRandomSource* PreviousRandomSource = nullptr;
		UZevAvorevSettings* Settings = nullptr;
		// The members have no initial values of their own; SetUp fills them before TearDown reads
		// them.
		struct
		{
			EDlgNoSatisfiedChildBehavior NoSatisfiedChildBehavior;
			bool bSetDefaultEdgeTexts;
			bool bSetDefaultEdgeTextOnFirstChildOnly;
			FText DefaultTextEdgeToEndNode;
			FText DefaultTextEdgeToNormalNode;
			TMap<FString, FText> LocalizationRemapSourceStringsToTexts;
		} SavedSettings;

		UDlgDialogue* Dialogue = nullptr;
		// Indexed by EGoldenNode. BuildDialogue appends to it, so it is meant to run once per
		// fixture.
		TArray<FGuid> NodeGUIDs;
		UGoldenWalkParticipant* HeroObject = nullptr;
		UGoldenWalkParticipant* ShopObject = nullptr;
		TArray<FString> Lines;
	};

	TEST_F(GoldenWalkTests, ShopWalkMatchesTranscript)
	{
		BuildDialogue();
		HeroObject = NewParticipant(Hero, TEXT("Hero"), ETextGender::Masculine);
		// Ten gold is below the key's price of 15, which keeps the key edge closed until the town
		// has paid.
		HeroObject->Gold = 10;
		HeroObject->Title = FText::FromString(TEXT("a knight"));
		HeroObject->Names.Add(TEXT("Mood"), TEXT("Calm"));
		ShopObject = NewParticipant(Shop, TEXT("Shop Keeper"), ETextGender::Feminine);
		ShopObject->Patience = 5;
		ShopObject->Ints.Add(TEXT("KeyPrice"), 15);
		// Opens the greeting's edge to the wares, so that choice 0 leads there.
		ShopObject->OpenConditions.Add(TEXT("IsOpen"));

		// Three looks at the wares (the random selector cycles through all three), the town story that pays
		// for the key, the key bought through the proxy, the door (a virtual parent), the vault's sequence,
		// the first-satisfied selector and the end.
		DescribeDialogue();
		UDlgContext* First = NewContext();
		// Choice 1 means a different edge each time, because only satisfied edges are numbered:
		// first the town (10 gold, key edge closed), then the key (20 gold), then the door (5
		// gold, bHasKey true). The last five zeros enter the vault, step through its three lines
		// and leave the treasure for the end.
		Play(*First, TEXT("first context"), {0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 1, 0, 0, 0, 0, 0});

		// A new context of the same dialogue: the hero has the key, so the start goes to the door, and
		// the town visit of the first context is not in this context's history.
		UDlgContext* Second = NewContext();
		// "Push" is satisfied this time, so the door leads to Stuck, and the single choice goes
		// from there to the end.
		Play(*Second, TEXT("second context"), {0});

		// Comes after both walks, since it compares or saves the complete transcript in one go.
		CompareWithExpectedFile();
	}
}
