/*
 * Checks how a dialogue gathers data per participant from its graph and how its queries read that
 * data back. The helpers build conditions, events, arguments, edges and nodes, and turn the
 * resulting sets into sorted text, so that a check can compare one string with one expected
 * string. Single records go straight into the gathering functions first; whole dialogues then pass
 * through refresh, save and load; the getters are tried last, on data written directly into the
 * dialogue. The tests share the process-wide message log, the settings' default object and the
 * loaded classes, so reports are counted from a starting index, the changed setting is put back,
 * and the candidate classes are made once under names of their own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "DlgTestEnvironment.h"
#include "Containers/StringConv.h"
#include "DlgCondition.h"
#include "DlgDialogue.h"
#include "DlgDialogueParticipant.h"
#include "DlgEvent.h"
#include "DlgParticipantData.h"
#include "DlgTestBuilder.h"
#include "DlgTextArgument.h"
#include "Logging/DlgLogger.h"
#include "Logging/MessageLog.h"
#include "Misc/OutputDeviceCapture.h"
#include "Modules/ModuleManager.h"
#include "Nodes/DlgNode_Speech.h"
#include "Nodes/DlgNode_SpeechSequence.h"
#include "ParticipantDataTestTypes.h"
#include "UObject/BlueprintClasses.h"
#include "UObject/Package.h"
#include "UObject/ScriptClassBuilder.h"
#include "UObject/UObjectGlobals.h"
#include "ZevAvorevSettings.h"


namespace
{
	using FData = FDlgParticipantData;
	using FNameSet = TSet<FName> FDlgParticipantData::*;
	using FClassSet = TSet<UClass*> FDlgParticipantData::*;

	using FAccess = FDlgDialogueTestAccess;

	std::string Utf8(const FString& Text) { return StringConv::FStringToUTF8(Text); }

	// Takes the list by value, so sorting leaves the caller's strings alone. Sorting makes the
	// result independent of set iteration order: {"Gold", "Coins"} gives "Coins, Gold". The
	// comparison is by character code, which puts capitals before small letters.
	std::string JoinSorted(std::vector<std::string> Items)
	{
		std::sort(Items.begin(), Items.end());
		std::string Result;
		for (const std::string& Item : Items)
		{
			// The separator goes in front of an item once there is text, so there is no trailing
			// ", " to cut off.
			Result += (Result.empty() ? "" : ", ") + Item;
		}
		return Result;
	}

	std::string Joined(const TSet<FName>& Set)
	{
		std::vector<std::string> Items;
		for (const FName& Name : Set) { Items.push_back(Utf8(Name.ToString())); }
		return JoinSorted(Items);
	}

	std::string Joined(const TSet<UClass*>& Set)
	{
		std::vector<std::string> Items;
		// A null class is written out as "null", so one that slips into a set shows in a failed
		// comparison instead of being dereferenced.
		for (const UClass* Class : Set) { Items.push_back(Class ? Utf8(Class->GetName()) : "null"); }
		return JoinSorted(Items);
	}

	// Pairs a label with a pointer to a member set, so that one loop can visit the sets of any
	// record through Data.*Member.
	struct FNamedNameSet { const char* Label; FNameSet Member; };
	struct FNamedClassSet { const char* Label; FClassSet Member; };

	// The order here is the order of the sets in Describe's output, so moving a row changes the
	// expected strings. The labels also serve as data: MakeQueriedDialogue stores each one as the
	// name inside its own set.
	const FNamedNameSet NameSets[] = {
		{"Conditions", &FData::Conditions},
		{"Events", &FData::Events},
		{"IntVariableNames", &FData::IntVariableNames},
		{"FloatVariableNames", &FData::FloatVariableNames},
		{"BoolVariableNames", &FData::BoolVariableNames},
		{"NameVariableNames", &FData::NameVariableNames},
		{"ClassIntVariableNames", &FData::ClassIntVariableNames},
		{"ClassFloatVariableNames", &FData::ClassFloatVariableNames},
		{"ClassBoolVariableNames", &FData::ClassBoolVariableNames},
		{"ClassNameVariableNames", &FData::ClassNameVariableNames},
		{"ClassTextVariableNames", &FData::ClassTextVariableNames},
	};
	const FNamedClassSet ClassSets[] = {
		{"CustomConditions", &FData::CustomConditions},
		{"CustomEvents", &FData::CustomEvents},
		{"CustomTextArguments", &FData::CustomTextArguments},
	};

	// Every non-empty set of the record as "Set: a, b", joined by "; " (class sets first).
	std::string Describe(const FDlgParticipantData& Data)
	{
		std::string Result;
		// The lambda appends to Result by reference; the calls below must run in the order the
		// expected strings use.
		auto Add = [&Result](const char* Label, const std::string& Items)
		{
			// Empty sets are skipped, so a record without data gives "". A name that lands in a
			// wrong or second set still appears in the text, so comparing the whole string also
			// shows that nothing else was filled.
			if (!Items.empty())
			{
				Result += (Result.empty() ? "" : "; ") + std::string(Label) + ": " + Items;
			}
		};
		for (const FNamedClassSet& Set : ClassSets) { Add(Set.Label, Joined(Data.*Set.Member)); }
		for (const FNamedNameSet& Set : NameSets) { Add(Set.Label, Joined(Data.*Set.Member)); }
		return Result;
	}

	std::string Describe(const UDlgDialogue& Dialogue, const TCHAR* Participant)
	{
		const FDlgParticipantData* Data = Dialogue.GetParticipantsData().Find(FName(Participant));
		// Tells a missing participant ("<no entry>") from one that has an entry with no data ("").
		// The refresh test needs the difference for Stranger.
		return Data ? Describe(*Data) : "<no entry>";
	}

	// Lists the entries in array order without sorting or merging, because the order and the
	// handling of duplicate names are part of what the tests check.
	std::string DescribeClasses(const UDlgDialogue& Dialogue)
	{
		std::string Result;
		for (const FDlgParticipantClass& Entry : Dialogue.GetParticipantClasses())
		{
			Result += (Result.empty() ? "" : ", ") + Utf8(Entry.ParticipantName.ToString()) + "=" +
				(Entry.ParticipantClass ? Utf8(Entry.ParticipantClass->GetName()) : "null");
		}
		return Result;
	}

	// A null name becomes NAME_None, which for the participant means that the owner of the node is
	// asked. The two "other" values describe the right-hand side and count only when Compare is
	// ToVariable or ToClassVariable.
	FDlgCondition MakeCondition(EDlgConditionType Type, const TCHAR* Participant, const TCHAR* Callback,
		EDlgCompare Compare = EDlgCompare::ToConst, const TCHAR* OtherParticipant = nullptr, const TCHAR* OtherVariable = nullptr)
	{
		FDlgCondition Condition;
		Condition.ConditionType = Type;
		Condition.ParticipantName = Participant ? FName(Participant) : NAME_None;
		Condition.CallbackName = Callback ? FName(Callback) : NAME_None;
		Condition.CompareType = Compare;
		Condition.OtherParticipantName = OtherParticipant ? FName(OtherParticipant) : NAME_None;
		Condition.OtherVariableName = OtherVariable ? FName(OtherVariable) : NAME_None;
		return Condition;
	}

	// A null participant leaves the event to the owner of the node. The object of a Custom event
	// is not set here; the caller assigns CustomEvent afterwards.
	FDlgEvent MakeEvent(EDlgEventType Type, const TCHAR* Participant, const TCHAR* Name)
	{
		FDlgEvent Event;
		Event.EventType = Type;
		Event.ParticipantName = Participant ? FName(Participant) : NAME_None;
		Event.EventName = Name ? FName(Name) : NAME_None;
		return Event;
	}

	// DisplayString is the name that must stand in braces in the text, while Variable is the value
	// that is looked up; the two may differ, as with "Price" and "Discount" below. The caller sets
	// CustomTextArgument itself.
	FDlgTextArgument MakeArgument(const TCHAR* DisplayString, EDlgTextArgumentType Type, const TCHAR* Participant, const TCHAR* Variable)
	{
		FDlgTextArgument Argument;
		Argument.DisplayString = DisplayString;
		Argument.Type = Type;
		Argument.ParticipantName = Participant ? FName(Participant) : NAME_None;
		Argument.VariableName = Variable ? FName(Variable) : NAME_None;
		return Argument;
	}

	// An edge whose text holds the arguments' names, so that the refresh's rebuild keeps them.
	FDlgEdge MakeEdge(int32 TargetIndex, const TCHAR* SpeakerState = nullptr, TArray<FDlgCondition> Conditions = {}, TArray<FDlgTextArgument> Arguments = {})
	{
		FDlgEdge Edge(TargetIndex);
		Edge.SpeakerState = SpeakerState ? FName(SpeakerState) : NAME_None;
		Edge.Conditions = MoveTemp(Conditions);
		// Builds the text from the argument names: "Coins" and "Price" give "{Coins} {Price} ".
		// This has to happen before Arguments is moved into the edge, since the moved-from array
		// can no longer be relied on for the names.
		FString Text;
		for (const FDlgTextArgument& Argument : Arguments)
		{
			Text += TEXT("{") + Argument.DisplayString + TEXT("} ");
		}
		// Without arguments the edge gets the plain text "Go". The text is written through the
		// access helper straight into the edge.
		FDlgEdgeTestAccess::TextOf(Edge) = FText::FromString(Text.IsEmpty() ? FString(TEXT("Go")) : Text);
		FDlgEdgeTestAccess::TextArgumentsOf(Edge) = MoveTemp(Arguments);
		return Edge;
	}

	// Appends Node to Nodes and maps its GUID; the node's index is returned.
	int32 AddToNodes(UDlgDialogue& Dialogue, UDlgNode* Node)
	{
		// Add returns the position of the new element, which is also the index that edges use as
		// their target.
		const int32 Index = FDlgDialogueTestAccess::NodesOf(Dialogue).Add(Node);
		// A null node still takes up a slot, so later indices shift by one, but it has no GUID to
		// map.
		if (Node)
		{
			FDlgDialogueTestAccess::NodesGUIDToIndexMapOf(Dialogue).Add(Node->GetGUID(), Index);
		}
		return Index;
	}

	// The node is constructed through the dialogue and appended, so the order of the calls decides
	// its index. Names in braces in Text become text arguments of the node, which one test below
	// depends on.
	UDlgNode_Speech* AddSpeech(UDlgDialogue& Dialogue, const TCHAR* Owner, const TCHAR* Text = TEXT("Hello"))
	{
		UDlgNode_Speech* Node = Dialogue.ConstructDialogueNode<UDlgNode_Speech>(UDlgNode_Speech::StaticClass());
		Node->SetNodeParticipantName(Owner ? FName(Owner) : NAME_None);
		Node->SetNodeText(FText::FromString(Text));
		AddToNodes(Dialogue, Node);
		return Node;
	}

	// The dialogue reports that reached the message log since construction.
	class FDialogueReports
	{
	public:
		// Remembers how many entries the log already holds: with 5 present, counting starts at
		// index 5. The object must therefore be created before the call whose reports are to be
		// counted.
		FDialogueReports() : First(FMessageLogSink::Get().GetEntries().Num()) {}

		int32 CountContaining(const TCHAR* Text, EMessageSeverity::Type Severity) const
		{
			int32 Count = 0;
			const TArray<FMessageLogEntry>& Entries = FMessageLogSink::Get().GetEntries();
			for (int32 Index = First; Index < Entries.Num(); Index++)
			{
				const FMessageLogEntry& Entry = Entries[Index];
				// The conditional operator binds more weakly than &&, so the three tests together
				// decide between 1 and 0. An entry counts once however often it contains the text.
				Count += Entry.LogName == FName(TEXT("Dialogue Plugin")) && Entry.Severity == Severity && Entry.Text.Contains(Text, ESearchCase::CaseSensitive) ? 1 : 0;
			}
			return Count;
		}

		// The reports of data that belongs to no participant.
		int32 BlackHoleReports() const { return CountContaining(TEXT("GetParticipantDataEntry - "), EMessageSeverity::Error); }

	private:
		int32 First = 0;
	};

	// Restores the plug-in settings the test changes.
	struct FScopedSettings
	{
		// Reads the flag from the settings' default object, which the whole process shares; a
		// value left behind would change the outcome of later tests.
		FScopedSettings() : Saved(GetDefault<UZevAvorevSettings>()->bAutoSetDefaultParticipantClasses) {}
		// Runs on each way out of the test, including the early return of a failed ASSERT.
		~FScopedSettings() { GetMutableDefault<UZevAvorevSettings>()->bAutoSetDefaultParticipantClasses = Saved; }
		// Gives write access to the default object itself, so a change takes effect at once for
		// code that reads the settings.
		UZevAvorevSettings& operator*() const { return *GetMutableDefault<UZevAvorevSettings>(); }
		bool Saved;
	};

	class ParticipantDataTests : public ::testing::Test
	{
	protected:
		// Runs once before the first test of the suite, so the tests share one started
		// environment.
		static void SetUpTestSuite()
		{
			StartDialogueTestEnvironment();
		}

		// Reports are expected by several tests; keep them off the console.
		FScopedLogCapture Silence{true};
	};
}

// Checks the left-hand side of a condition on its own. The record is told no participant here:
// choosing the entry is the dialogue's work, while the record only chooses the set.
TEST_F(ParticipantDataTests, ConditionPrimaryDataGoesToTheSetOfItsType)
{
	UParticipantDataTestCondition* Custom = NewObject<UParticipantDataTestCondition>(GetTransientPackage());
	// EventCall lands in Conditions, not in Events. The two node-related types add nothing even
	// though a callback name is given, and Custom adds something only when its object is set.
	const struct { EDlgConditionType Type; bool bWithObject; const char* Expected; } Cases[] = {
		{EDlgConditionType::IntCall, false, "IntVariableNames: Gold"},
		{EDlgConditionType::FloatCall, false, "FloatVariableNames: Gold"},
		{EDlgConditionType::BoolCall, false, "BoolVariableNames: Gold"},
		{EDlgConditionType::NameCall, false, "NameVariableNames: Gold"},
		{EDlgConditionType::EventCall, false, "Conditions: Gold"},
		{EDlgConditionType::ClassIntVariable, false, "ClassIntVariableNames: Gold"},
		{EDlgConditionType::ClassFloatVariable, false, "ClassFloatVariableNames: Gold"},
		{EDlgConditionType::ClassBoolVariable, false, "ClassBoolVariableNames: Gold"},
		{EDlgConditionType::ClassNameVariable, false, "ClassNameVariableNames: Gold"},
		{EDlgConditionType::WasNodeVisited, false, ""},
		{EDlgConditionType::HasSatisfiedChild, false, ""},
		{EDlgConditionType::Custom, false, ""},
		{EDlgConditionType::Custom, true, "CustomConditions: ParticipantDataTestCondition"},
	};
	for (const auto& Case : Cases)
	{
		// The right-hand side takes no part in the primary data.
		FDlgCondition Condition = MakeCondition(Case.Type, TEXT("Hero"), TEXT("Gold"), EDlgCompare::ToVariable, TEXT("Shop"), TEXT("Price"));
		// Only the class of the object reaches the set, so one shared instance serves all cases.
		Condition.CustomCondition = Case.bWithObject ? Custom : nullptr;
		FDlgParticipantData Data;
		Data.AddConditionPrimaryData(Condition);
		// Adding the same condition again must change nothing, because the sets hold a value once.
		Data.AddConditionPrimaryData(Condition);
		EXPECT_EQ(Describe(Data), Case.Expected) << Utf8(FDlgCondition::ConditionTypeToString(Case.Type));
	}
}

// The right-hand side is gathered by a call of its own because it can belong to another
// participant than the left-hand side.
TEST_F(ParticipantDataTests, ConditionSecondaryDataFollowsTheKindOfTheTypeAndTheCompareType)
{
	// ToConst never adds anything; the other two add OtherVariableName to the interface or reflected set.
	const struct { EDlgConditionType Type; const char* ToVariable; const char* ToClassVariable; } Cases[] = {
		{EDlgConditionType::IntCall, "IntVariableNames: Price", "ClassIntVariableNames: Price"},
		{EDlgConditionType::ClassIntVariable, "IntVariableNames: Price", "ClassIntVariableNames: Price"},
		{EDlgConditionType::FloatCall, "FloatVariableNames: Price", "ClassFloatVariableNames: Price"},
		{EDlgConditionType::ClassFloatVariable, "FloatVariableNames: Price", "ClassFloatVariableNames: Price"},
		{EDlgConditionType::BoolCall, "BoolVariableNames: Price", "ClassBoolVariableNames: Price"},
		{EDlgConditionType::ClassBoolVariable, "BoolVariableNames: Price", "ClassBoolVariableNames: Price"},
		{EDlgConditionType::NameCall, "NameVariableNames: Price", "ClassNameVariableNames: Price"},
		{EDlgConditionType::ClassNameVariable, "NameVariableNames: Price", "ClassNameVariableNames: Price"},
		{EDlgConditionType::EventCall, "", ""},
		{EDlgConditionType::WasNodeVisited, "", ""},
		{EDlgConditionType::HasSatisfiedChild, "", ""},
		{EDlgConditionType::Custom, "", ""},
	};
	UParticipantDataTestCondition* Custom = NewObject<UParticipantDataTestCondition>(GetTransientPackage());
	// Twelve types times three compare types give 36 combinations. The type supplies only the kind
	// of value: IntCall and ClassIntVariable behave alike here, and the compare type picks between
	// the interface set and the reflected one.
	for (const auto& Case : Cases)
	{
		const std::string Type = Utf8(FDlgCondition::ConditionTypeToString(Case.Type));
		const struct { EDlgCompare Compare; const char* Expected; } Compares[] = {
			{EDlgCompare::ToConst, ""}, {EDlgCompare::ToVariable, Case.ToVariable}, {EDlgCompare::ToClassVariable, Case.ToClassVariable},
		};
		for (const auto& Compare : Compares)
		{
			FDlgCondition Condition = MakeCondition(Case.Type, TEXT("Hero"), TEXT("Gold"), Compare.Compare, TEXT("Shop"), TEXT("Price"));
			// The object is set for all types, so the Custom row shows that even a filled object
			// adds nothing on the secondary side.
			Condition.CustomCondition = Custom;
			FDlgParticipantData Data;
			Data.AddConditionSecondaryData(Condition);
			// The left-hand "Gold" appears in no expected string; seeing it in a failure would
			// mean that the primary data leaked into this call.
			EXPECT_EQ(Describe(Data), Compare.Expected) << Type << " compare " << int(Compare.Compare);
		}
	}
}

// Events that modify a variable share the variable sets with the conditions, so a name that is
// both asked and modified ends up there once. Only plain events go to Events.
TEST_F(ParticipantDataTests, EventDataGoesToTheSetOfItsType)
{
	UParticipantDataTestEvent* Custom = NewObject<UParticipantDataTestEvent>(GetTransientPackage());
	const struct { EDlgEventType Type; bool bWithObject; const char* Expected; } Cases[] = {
		{EDlgEventType::Event, false, "Events: Sold"},
		{EDlgEventType::ModifyInt, false, "IntVariableNames: Sold"},
		{EDlgEventType::ModifyFloat, false, "FloatVariableNames: Sold"},
		{EDlgEventType::ModifyBool, false, "BoolVariableNames: Sold"},
		{EDlgEventType::ModifyName, false, "NameVariableNames: Sold"},
		{EDlgEventType::ModifyClassIntVariable, false, "ClassIntVariableNames: Sold"},
		{EDlgEventType::ModifyClassFloatVariable, false, "ClassFloatVariableNames: Sold"},
		{EDlgEventType::ModifyClassBoolVariable, false, "ClassBoolVariableNames: Sold"},
		{EDlgEventType::ModifyClassNameVariable, false, "ClassNameVariableNames: Sold"},
		{EDlgEventType::Custom, false, ""},
		{EDlgEventType::Custom, true, "CustomEvents: ParticipantDataTestEvent"},
	};
	for (const auto& Case : Cases)
	{
		FDlgEvent Event = MakeEvent(Case.Type, TEXT("Shop"), TEXT("Sold"));
		// A Custom event without an object has no class to record, so it must leave the record
		// empty instead of adding null.
		Event.CustomEvent = Case.bWithObject ? Custom : nullptr;
		FDlgParticipantData Data;
		Data.AddEventData(Event);
		// The second call with the same event must leave the sets as they are.
		Data.AddEventData(Event);
		EXPECT_EQ(Describe(Data), Case.Expected) << Utf8(FDlgEvent::EventTypeToString(Case.Type));
	}
}

// ClassText is the one value kind in these tables that neither a condition nor an event can
// produce; its set is filled by text arguments.
TEST_F(ParticipantDataTests, TextArgumentDataGoesToTheSetOfItsType)
{
	UParticipantDataTestTextArgument* Custom = NewObject<UParticipantDataTestTextArgument>(GetTransientPackage());
	const struct { EDlgTextArgumentType Type; bool bWithObject; const char* Expected; } Cases[] = {
		{EDlgTextArgumentType::DisplayName, false, ""},
		{EDlgTextArgumentType::Gender, false, ""},
		{EDlgTextArgumentType::DialogueInt, false, "IntVariableNames: Coins"},
		{EDlgTextArgumentType::DialogueFloat, false, "FloatVariableNames: Coins"},
		{EDlgTextArgumentType::ClassInt, false, "ClassIntVariableNames: Coins"},
		{EDlgTextArgumentType::ClassFloat, false, "ClassFloatVariableNames: Coins"},
		{EDlgTextArgumentType::ClassText, false, "ClassTextVariableNames: Coins"},
		{EDlgTextArgumentType::Custom, false, ""},
		{EDlgTextArgumentType::Custom, true, "CustomTextArguments: ParticipantDataTestTextArgument"},
	};
	for (const auto& Case : Cases)
	{
		// DisplayName and Gender get the variable name "Coins" too, which shows that they ignore
		// it and not merely that it was missing.
		FDlgTextArgument Argument = MakeArgument(TEXT("Arg"), Case.Type, TEXT("Hero"), TEXT("Coins"));
		Argument.CustomTextArgument = Case.bWithObject ? Custom : nullptr;
		FDlgParticipantData Data;
		Data.AddTextArgumentData(Argument);
		Data.AddTextArgumentData(Argument);
		EXPECT_EQ(Describe(Data), Case.Expected) << Utf8(FDlgTextArgument::ArgumentTypeToString(Case.Type));
	}
}

// Shows that one condition can write to two participants: the primary data goes to the owner and
// the secondary data to the named other side.
TEST_F(ParticipantDataTests, ComparedVariableBelongsToTheOtherParticipant)
{
	// A speech node of Hero asks "Gold" of its owner (the condition names no participant) and
	// compares it with Shop's "Price".
	UDlgDialogue* Dialogue = FDlgTestBuilder::NewDialogue();
	UDlgNode_Speech* Speech = AddSpeech(*Dialogue, TEXT("Hero"));
	const struct { EDlgCompare Compare; const char* Shop; } Cases[] = {
		{EDlgCompare::ToVariable, "IntVariableNames: Price"},
		{EDlgCompare::ToClassVariable, "ClassIntVariableNames: Price"},
	};
	for (const auto& Case : Cases)
	{
		// Replaces the conditions of the previous case. As Shop's expected text holds one set in
		// both cases, the second case also shows that the refresh dropped the "IntVariableNames:
		// Price" found by the first.
		Speech->SetNodeEnterConditions({MakeCondition(EDlgConditionType::IntCall, nullptr, TEXT("Gold"), Case.Compare, TEXT("Shop"), TEXT("Price"))});
		Dialogue->UpdateAndRefreshData(false);
		// Hero is there as the owner and as the participant the unnamed condition falls back to,
		// Shop only as the other side of the comparison.
		EXPECT_EQ(Dialogue->GetParticipantsNum(), 2);
		EXPECT_EQ(Describe(*Dialogue, TEXT("Hero")), "IntVariableNames: Gold") << int(Case.Compare);
		EXPECT_EQ(Describe(*Dialogue, TEXT("Shop")), Case.Shop) << int(Case.Compare);
	}
	// Before any load or save the classes are listed but not filled.
	EXPECT_EQ(DescribeClasses(*Dialogue), "Hero=null, Shop=null");
}

// Builds one graph that covers the places where data can sit, then compares the full record of
// each participant. Names such as Nobody, StartState and StartOnly are planted to show what must
// not be gathered.
TEST_F(ParticipantDataTests, RefreshRebuildsEverythingFromTheGraph)
{
	UDlgDialogue* Dialogue = FDlgTestBuilder::NewDialogue();
	FDlgTestBuilder Builder(*Dialogue);
	UParticipantDataTestCondition* CustomCondition = NewObject<UParticipantDataTestCondition>(Dialogue);
	UParticipantDataTestEvent* CustomEvent = NewObject<UParticipantDataTestEvent>(Dialogue);
	UParticipantDataTestTextArgument* CustomArgument = NewObject<UParticipantDataTestTextArgument>(Dialogue);

	// Start nodes give their edge conditions only: not their owner, edge speaker states or edge arguments.
	FDlgDialogueTestAccess::StartNodesOf(*Dialogue).Add(nullptr);
	UDlgTestNode* Start = Builder.AddStartNode();
	// Narrator enters the map only through the unnamed EventCall condition on the edge below,
	// which falls back to the owner of the start node. Without that condition there would be no
	// Narrator entry.
	Start->SetNodeParticipantName(TEXT("Narrator"));
	// Only IsAwake (for Guard) and Greeted (for Narrator) may come out of this edge. StartState,
	// StartOnly and the Nobody of the WasNodeVisited condition must not show up anywhere.
	Start->AddNodeChild(MakeEdge(0, TEXT("StartState"),
		{MakeCondition(EDlgConditionType::BoolCall, TEXT("Guard"), TEXT("IsAwake")),
			MakeCondition(EDlgConditionType::EventCall, nullptr, TEXT("Greeted")),
			MakeCondition(EDlgConditionType::WasNodeVisited, TEXT("Nobody"), nullptr)},
		{MakeArgument(TEXT("StartArg"), EDlgTextArgumentType::ClassInt, TEXT("Guard"), TEXT("StartOnly"))}));

	// Node 0: Hero's line with enter conditions and events, node and edge arguments, three edges.
	UDlgNode_Speech* Speech = AddSpeech(*Dialogue, TEXT("Hero"), TEXT("I have {Coins} coins"));
	// The name matches "{Coins}" in the node's text, so the rebuild keeps the argument with its
	// type. It names no participant, so Coins goes to Hero.
	FDlgSpeechTestAccess::TextArgumentsOf(*Speech) = {MakeArgument(TEXT("Coins"), EDlgTextArgumentType::DialogueInt, nullptr, TEXT("Coins"))};
	FDlgSpeechTestAccess::SpeakerStateOf(*Speech) = TEXT("Happy");
	// HasSatisfiedChild adds no data, and the Nobody it names gets no entry either, unlike the
	// participant of a DisplayName argument further down.
	Speech->SetNodeEnterConditions({
		MakeCondition(EDlgConditionType::IntCall, nullptr, TEXT("Gold"), EDlgCompare::ToVariable, TEXT("Shop"), TEXT("Price")),
		MakeCondition(EDlgConditionType::HasSatisfiedChild, TEXT("Nobody"), nullptr)});
	// Names no participant, so the event's class is recorded for Hero, the owner of the node.
	FDlgEvent Custom = MakeEvent(EDlgEventType::Custom, nullptr, nullptr);
	Custom.CustomEvent = CustomEvent;
	Speech->SetNodeEnterEvents({MakeEvent(EDlgEventType::ModifyInt, nullptr, TEXT("Gold")), MakeEvent(EDlgEventType::Event, TEXT("Shop"), TEXT("Sold")), Custom});
	FDlgCondition AskShop = MakeCondition(EDlgConditionType::Custom, TEXT("Shop"), nullptr);
	AskShop.CustomCondition = CustomCondition;
	// One edge feeds two participants: Mood goes to Guard as an interface name, while ShopMood,
	// Discount and the custom condition go to Shop. The target 2 is the sequence node added below.
	Speech->AddNodeChild(MakeEdge(2, nullptr,
		{AskShop, MakeCondition(EDlgConditionType::NameCall, TEXT("Guard"), TEXT("Mood"), EDlgCompare::ToClassVariable, TEXT("Shop"), TEXT("ShopMood"))},
		{MakeArgument(TEXT("Price"), EDlgTextArgumentType::ClassFloat, TEXT("Shop"), TEXT("Discount"))}));
	// A DisplayName argument adds nothing, but its participant is named and gets an entry.
	Speech->AddNodeChild(MakeEdge(3, TEXT("Angry"), {}, {MakeArgument(TEXT("Who"), EDlgTextArgumentType::DisplayName, TEXT("Stranger"), nullptr)}));
	// An argument the edge text names but the record list lacks is made by the refresh's text upkeep.
	FDlgEdge Unlisted(-1);
	// Sets the text directly instead of through MakeEdge, which would have filled the argument
	// list along with it.
	FDlgEdgeTestAccess::TextOf(Unlisted) = FText::FromString(TEXT("{Unlisted}"));
	Speech->AddNodeChild(Unlisted);

	// Node 1 is a null slot; node 2 a sequence whose lines name Oracle and states Calm and None.
	AddToNodes(*Dialogue, nullptr);
	UDlgNode_SpeechSequence* Sequence = Dialogue->ConstructDialogueNode<UDlgNode_SpeechSequence>(UDlgNode_SpeechSequence::StaticClass());
	Sequence->SetNodeParticipantName(TEXT("Hero"));
	// This is a reference into the array of lines. Both fields have to be set before the next line
	// is added, because growing the array can move its elements.
	FDlgSpeechSequenceEntry& First = FDlgSequenceTestAccess::LinesOf(*Sequence).AddDefaulted_GetRef();
	First.Speaker = TEXT("Oracle");
	First.SpeakerState = TEXT("Calm");
	// The second line keeps its speaker state at None, which must not appear among the gathered
	// states.
	FDlgSequenceTestAccess::LinesOf(*Sequence).AddDefaulted_GetRef().Speaker = TEXT("Hero");
	Sequence->SetNodeEnterEvents({MakeEvent(EDlgEventType::ModifyClassBoolVariable, TEXT("Oracle"), TEXT("bSeen"))});
	// Becomes index 2, after the speech node and the null slot; adding the nodes in another order
	// would redirect the edges above.
	AddToNodes(*Dialogue, Sequence);

	// Node 3: custom text arguments with and without their object.
	UDlgTestNode* Plain = Builder.AddNode();
	Plain->SetNodeParticipantName(TEXT("Guard"));
	FDlgTextArgument WithObject = MakeArgument(TEXT("A"), EDlgTextArgumentType::Custom, nullptr, nullptr);
	WithObject.CustomTextArgument = CustomArgument;
	// Both arguments fall back to Guard. "A" records its class, while "B" has no object and must
	// add nothing, not even a null entry.
	Plain->AddNodeChild(MakeEdge(-1, nullptr, {}, {WithObject, MakeArgument(TEXT("B"), EDlgTextArgumentType::Custom, nullptr, nullptr)}));

	// Stale data from before is dropped.
	FAccess::ParticipantsDataOf(*Dialogue).Add(TEXT("Ghost"));
	// Together with Ghost this is data that nothing in the graph supports, so it survives only if
	// the refresh adds to the old sets instead of rebuilding them.
	FAccess::SpeakerStatesOf(*Dialogue).Add(TEXT("Stale"));

	// Created after the graph is complete, so only reports from the refreshes below are counted.
	const FDialogueReports Reports;
	// The second pass starts from the result of the first and must end the same, which shows that
	// refreshing again neither adds to nor loses data.
	for (int32 Pass = 0; Pass < 2; Pass++)
	{
		Dialogue->UpdateAndRefreshData(false);
		// Ghost and Nobody are missing, and Stranger is present although its record is empty.
		EXPECT_EQ(Joined(Dialogue->GetParticipantNames()), "Guard, Hero, Narrator, Oracle, Shop, Stranger") << Pass;
		EXPECT_EQ(Describe(*Dialogue, TEXT("Narrator")), "Conditions: Greeted");
		EXPECT_EQ(Describe(*Dialogue, TEXT("Guard")), "CustomTextArguments: ParticipantDataTestTextArgument; BoolVariableNames: IsAwake; NameVariableNames: Mood");
		// Gold is asked by a condition and modified by an event but is listed once; Coins comes
		// from the argument of the node's text.
		EXPECT_EQ(Describe(*Dialogue, TEXT("Hero")), "CustomEvents: ParticipantDataTestEvent; IntVariableNames: Coins, Gold");
		EXPECT_EQ(Describe(*Dialogue, TEXT("Shop")), "CustomConditions: ParticipantDataTestCondition; Events: Sold; IntVariableNames: Price; ClassFloatVariableNames: Discount; ClassNameVariableNames: ShopMood");
		EXPECT_EQ(Describe(*Dialogue, TEXT("Stranger")), "");
		EXPECT_EQ(Describe(*Dialogue, TEXT("Oracle")), "ClassBoolVariableNames: bSeen");
		// Angry comes from an edge, Calm from a sequence line and Happy from the speech node.
		// StartState, Stale and None are left out.
		EXPECT_EQ(Joined(Dialogue->GetSpeakerStates()), "Angry, Calm, Happy") << Pass;
	}
	EXPECT_EQ(Reports.BlackHoleReports(), 0);
	// The next checks index the third edge and its first argument, so a wrong count has to end the
	// test here.
	ASSERT_EQ(Speech->GetNumNodeChildren(), 3);
	ASSERT_EQ(Speech->GetNodeChildAt(2).GetTextArguments().Num(), 1);
	EXPECT_EQ(Speech->GetNodeChildAt(2).GetTextArguments()[0].DisplayString, TEXT("Unlisted"));
	// One class entry per participant, matching the six names above.
	EXPECT_EQ(Dialogue->GetParticipantClasses().Num(), 6);
}

// When neither the record nor its node names a participant, the data has no entry to go to. Each
// such record is reported with its place in the graph, and no entry named None is made.
TEST_F(ParticipantDataTests, DataOfNoParticipantIsReportedAndKeptOutOfTheMap)
{
	// Every record names no participant in nodes that have no owner.
	UDlgDialogue* Dialogue = FDlgTestBuilder::NewDialogue();
	FDlgTestBuilder Builder(*Dialogue);
	// Gives two reports wherever it is used, one for Gold and one for Price, because both sides of
	// the comparison lack a participant.
	const FDlgCondition Unnamed = MakeCondition(EDlgConditionType::IntCall, nullptr, TEXT("Gold"), EDlgCompare::ToVariable, nullptr, TEXT("Price"));
	Builder.AddStartNode()->AddNodeChild(MakeEdge(0, nullptr, {Unnamed}));
	UDlgTestNode* Node = Builder.AddNode();
	// The WasNodeVisited condition has no participant either but adds no data, so it must not
	// raise a report.
	Node->SetNodeEnterConditions({Unnamed, MakeCondition(EDlgConditionType::WasNodeVisited, nullptr, nullptr)});
	Node->SetNodeEnterEvents({MakeEvent(EDlgEventType::Event, nullptr, TEXT("Sold"))});
	Node->AddNodeChild(MakeEdge(1, TEXT("Happy"), {MakeCondition(EDlgConditionType::EventCall, nullptr, TEXT("Asked"))},
		{MakeArgument(TEXT("A"), EDlgTextArgumentType::DialogueInt, nullptr, TEXT("Coins"))}));
	UDlgNode_Speech* Speech = AddSpeech(*Dialogue, nullptr, TEXT("{B}"));
	// Setting the text "{B}" already made the argument, so index 0 exists. Its type is changed to
	// one that records a variable.
	FDlgSpeechTestAccess::TextArgumentsOf(*Speech)[0].Type = EDlgTextArgumentType::ClassText;

	const FDialogueReports Reports;
	Dialogue->UpdateAndRefreshData(false);
	EXPECT_EQ(Dialogue->GetParticipantsNum(), 0);
	EXPECT_FALSE(Dialogue->HasParticipant(NAME_None));
	EXPECT_TRUE(Dialogue->GetParticipantClasses().IsEmpty());
	// Speaker states are kept per dialogue and not per participant, so the edge's state is
	// gathered all the same.
	EXPECT_EQ(Joined(Dialogue->GetSpeakerStates()), "Happy");

	// One report per record, each with the context of where the record sits.
	const TCHAR* Contexts[] = {
		TEXT("Adding Edge primary condition data from Node Start to Node 0"),
		TEXT("Adding Edge secondary condition data from Node Start to Node 0"),
		TEXT("Adding primary condition data for Node 0"),
		TEXT("Adding secondary condition data for Node 0"),
		TEXT("Adding Edge primary condition data from Node 0 to Node 1"),
		TEXT("Adding Edge text arguments data from Node 0, to Node 1"),
		TEXT("Adding events data for Node 0"),
		TEXT("Adding text arguments data for Node 1"),
	};
	// The texts are matched literally and with case, including the comma in the message for edge
	// text arguments. The start edge gives two reports, the enter conditions two, and the
	// remaining four records one each.
	for (const TCHAR* Context : Contexts)
	{
		EXPECT_EQ(Reports.CountContaining(Context, EMessageSeverity::Error), 1) << Utf8(Context);
	}
	// Eight contexts found once each and eight reports in all leave no room for a report from an
	// unexpected place.
	EXPECT_EQ(Reports.BlackHoleReports(), 8);
}

// The recording nodes note the upkeep calls as text, so one array comparison covers which calls
// were made, their order and their flags.
TEST_F(ParticipantDataTests, TextUpkeepRunsOnEveryNodeWithKeysOnlyWhenAsked)
{
	UDlgDialogue* Dialogue = FDlgTestBuilder::NewDialogue();
	UParticipantDataTestNode* Start = NewObject<UParticipantDataTestNode>(Dialogue);
	FDlgDialogueTestAccess::StartNodesOf(*Dialogue).Add(Start);
	UParticipantDataTestNode* Node = NewObject<UParticipantDataTestNode>(Dialogue);
	AddToNodes(*Dialogue, Node);

	Dialogue->UpdateAndRefreshData(false);
	// "(1,0)" means that edges are included and the graph node is not updated. The arguments are
	// rebuilt before the default values are applied to them.
	const TArray<FString> WithoutKeys = {TEXT("Arguments(1,0)"), TEXT("Defaults(1,0)")};
	EXPECT_EQ(Start->Calls, WithoutKeys);
	EXPECT_EQ(Node->Calls, WithoutKeys);

	// Clears the record of the first refresh; otherwise the next comparison would see the calls of
	// both.
	Start->Calls.Reset();
	Node->Calls.Reset();
	Dialogue->UpdateAndRefreshData(true);
	// The keys come last, after the texts have received their default values.
	const TArray<FString> WithKeys = {TEXT("Arguments(1,0)"), TEXT("Defaults(1,0)"), TEXT("Keys(1,0)")};
	EXPECT_EQ(Start->Calls, WithKeys);
	EXPECT_EQ(Node->Calls, WithKeys);

	// Saving renews the keys.
	Node->Calls.Reset();
	// PreSave does the refresh by itself and asks for keys, so the calls equal those of
	// UpdateAndRefreshData(true).
	Dialogue->PreSave(nullptr);
	EXPECT_EQ(Node->Calls, WithKeys);
}

// Covers the upkeep of the class list: duplicates, names that are no longer in the graph, None,
// and participants that have no entry yet.
TEST_F(ParticipantDataTests, ParticipantClassesKeepTheLastEntryPerNameAndDropStaleOnes)
{
	UDlgDialogue* Dialogue = FDlgTestBuilder::NewDialogue();
	FDlgTestBuilder Builder(*Dialogue);
	Builder.AddNode()->SetNodeParticipantName(TEXT("Hero"));
	Builder.AddNode()->SetNodeParticipantName(TEXT("Newcomer"));
	Builder.AddNode()->SetNodeParticipantName(TEXT("Shop"));
	UClass* Kept = UParticipantDataTestNativeHero::StaticClass();
	// Hero appears twice with different classes, so the result shows which of the two was kept.
	// Stale has a valid class and must go all the same, because no node names it.
	FAccess::ParticipantsClassesOf(*Dialogue) = {
		{TEXT("Hero"), UObject::StaticClass()}, {TEXT("Shop"), Kept}, {TEXT("Stale"), Kept}, {NAME_None, Kept}, {TEXT("Hero"), nullptr},
	};

	// The order changes too: Shop stood before the last Hero but ends up after it. That fits gaps
	// being filled with the last element: removing None and Stale leaves Hero, Shop, Hero=null,
	// and removing the first Hero moves Hero=null to the front. Newcomer, which had no entry, is
	// appended.
	Dialogue->UpdateAndRefreshData(false);
	// Back to front: the last Hero stays, None and Stale go, the first Hero goes because Hero was taken.
	EXPECT_EQ(DescribeClasses(*Dialogue), "Hero=null, Shop=ParticipantDataTestNativeHero, Newcomer=null");
	EXPECT_EQ(Dialogue->GetParticipantClass(TEXT("Shop")), Kept);
	// A dropped name answers null, the same as a name that was never listed.
	EXPECT_EQ(Dialogue->GetParticipantClass(TEXT("Stale")), nullptr);
}

namespace
{
	// Finds the return value inside the raw parameter block of a GetParticipantName call. The
	// offset comes from reflection on the interface's function, so Parms must be a block with that
	// function's layout. The result is a reference into the block: writing to it sets the return
	// value, and it lives only as long as the block.
	FName& ParticipantNameResult(void* Parms)
	{
		const UFunction* Function = UDlgDialogueParticipant::StaticClass()->FindFunctionByName(TEXT("GetParticipantName"));
		check(Function);
		FProperty* Property = Function->FindPropertyByName(TEXT("ReturnValue"));
		check(Property);
		return *Property->ContainerPtrToValuePtr<FName>(Parms);
	}

	// A participant class made as scripts make them (a generated class unless bNative) whose default
	// object answers to ParticipantName.
	UClass* MakeParticipantClass(const TCHAR* ClassName, const TCHAR* ParticipantName, bool bNative)
	{
		FScriptClassBuilder Builder(CreatePackage(*FString::Printf(TEXT("/Game/Tests/ParticipantData/%s"), ClassName)), ClassName,
			UObject::StaticClass(), bNative ? nullptr : UBlueprintGeneratedClass::StaticClass());
		// Without the interface the class would not count as a participant, whatever functions it
		// has.
		Builder.Implements(UDlgDialogueParticipant::StaticClass());
		// The name is made here and captured by value, because the function body runs long after
		// this call has returned.
		const FName Name(ParticipantName);
		Builder.AddFunction(TEXT("GetParticipantName"), [Name](UObject*, void* Parms) { ParticipantNameResult(Parms) = Name; });
		return Builder.Build();
	}

	// Holds only the classes that a test compares by identity; the others matter through their
	// mere presence.
	struct FCandidateClasses
	{
		UClass* SoleBlueprint = nullptr;
		UClass* SoleNative = nullptr;
	};

	// Made once per process: classes stay loaded.
	const FCandidateClasses& CandidateClasses()
	{
		// A function-local static runs the lambda on the first call only. Making the classes again
		// would disturb the candidate counts, as filling a class depends on there being exactly
		// one that answers to a name.
		static const FCandidateClasses Classes = []
		{
			FCandidateClasses Made;
			// Two script classes and the native fixture answer to ParticipantDataHero.
			MakeParticipantClass(TEXT("BP_PdHeroA_C"), TEXT("ParticipantDataHero"), false);
			// Two script classes give the same answer, so that group offers no sole candidate and
			// the choice falls to the native fixture, the only native class with this name.
			MakeParticipantClass(TEXT("BP_PdHeroB_C"), TEXT("ParticipantDataHero"), false);
			// This name has one script class and one native class. Script classes are looked at
			// first, so this one wins although the native one would qualify as well.
			Made.SoleBlueprint = MakeParticipantClass(TEXT("BP_PdBlueprintFirst_C"), TEXT("PdBlueprintFirst"), false);
			MakeParticipantClass(TEXT("PdBlueprintFirstNative"), TEXT("PdBlueprintFirst"), true);
			Made.SoleNative = MakeParticipantClass(TEXT("PdSoleNative"), TEXT("PdSoleNative"), true);
			// Two native classes share this name and no script class has it, so the participant
			// must stay without a class.
			MakeParticipantClass(TEXT("PdTwinA"), TEXT("PdTwins"), true);
			MakeParticipantClass(TEXT("PdTwinB"), TEXT("PdTwins"), true);
			// It is the sole candidate for PdKept, but AddOwners already stores a class under that
			// name, and a filled entry is not replaced.
			MakeParticipantClass(TEXT("BP_PdKept_C"), TEXT("PdKept"), false);
			return Made;
		}();
		return Classes;
	}

	void AddOwners(FDlgTestBuilder& Builder)
	{
		// One node per case of the candidate search. No class answers to PdUnknown, which covers
		// the search that finds nothing.
		for (const TCHAR* Owner : {TEXT("ParticipantDataHero"), TEXT("PdBlueprintFirst"), TEXT("PdSoleNative"), TEXT("PdTwins"), TEXT("PdUnknown"), TEXT("PdKept")})
		{
			Builder.AddNode()->SetNodeParticipantName(Owner);
		}
		// Replaces the whole class list with one filled entry, which also makes PdKept the first
		// in the expected strings.
		FAccess::ParticipantsClassesOf(Builder.Dialogue) = {{TEXT("PdKept"), UObject::StaticClass()}};
	}
}

// Compares the same set of owners after a plain refresh, after a save, and after a save with the
// setting off.
TEST_F(ParticipantDataTests, SavingFillsMissingClassesFromTheSoleCandidate)
{
	// The classes have to exist before the save looks for candidates.
	const FCandidateClasses& Classes = CandidateClasses();
	// PdKept leads because it was already in the list; the others are appended in the order of
	// their nodes.
	const std::string Filled = "PdKept=Object, ParticipantDataHero=ParticipantDataTestNativeHero, PdBlueprintFirst=" + Utf8(Classes.SoleBlueprint->GetName()) +
		", PdSoleNative=" + Utf8(Classes.SoleNative->GetName()) + ", PdTwins=null, PdUnknown=null";
	const std::string Unfilled = "PdKept=Object, ParticipantDataHero=null, PdBlueprintFirst=null, PdSoleNative=null, PdTwins=null, PdUnknown=null";

	FScopedSettings Settings;
	(*Settings).bAutoSetDefaultParticipantClasses = true;

	// A refresh before any load or save leaves the classes alone.
	UDlgDialogue* Dialogue = FDlgTestBuilder::NewDialogue();
	FDlgTestBuilder Builder(*Dialogue);
	AddOwners(Builder);
	// The setting is on and the candidates exist, so the empty classes show that the refresh held
	// back because the dialogue had been neither loaded nor saved.
	Dialogue->UpdateAndRefreshData(false);
	EXPECT_EQ(DescribeClasses(*Dialogue), Unfilled);

	// Saving fills them: script classes first, then native ones, each only with exactly one candidate.
	Dialogue->PreSave(nullptr);
	EXPECT_EQ(DescribeClasses(*Dialogue), Filled);
	EXPECT_EQ(Dialogue->GetParticipantClass(TEXT("ParticipantDataHero")), UParticipantDataTestNativeHero::StaticClass());

	// The setting switched off: nothing is filled, even on save.
	(*Settings).bAutoSetDefaultParticipantClasses = false;
	// A new dialogue is needed, since the first one already has its classes and would show them
	// whatever the setting.
	UDlgDialogue* Unset = FDlgTestBuilder::NewDialogue();
	FDlgTestBuilder UnsetBuilder(*Unset);
	AddOwners(UnsetBuilder);
	Unset->PreSave(nullptr);
	EXPECT_EQ(DescribeClasses(*Unset), Unfilled);
}

// Separates the refresh that loading does itself from a later one: both gather participants, but
// only the later one searches for classes.
TEST_F(ParticipantDataTests, RefreshDuringLoadFillsNoClassesButOneAfterItDoes)
{
	// Makes the candidates up front, so that the null classes after the load cannot come from the
	// classes not existing yet.
	CandidateClasses();
	FScopedSettings Settings;
	(*Settings).bAutoSetDefaultParticipantClasses = true;

	// Version 10 refreshes inside PostLoad, before the dialogue counts as loaded.
	UDlgDialogue* Dialogue = FDlgTestBuilder::LoadDialogue(10, [](FDlgTestBuilder& Builder) { AddOwners(Builder); });
	// Six participants in the map show that the refresh did run during the load, which gives the
	// null checks below their meaning.
	EXPECT_EQ(Dialogue->GetParticipantsNum(), 6);
	EXPECT_EQ(Dialogue->GetParticipantClass(TEXT("ParticipantDataHero")), nullptr);
	EXPECT_EQ(Dialogue->GetParticipantClass(TEXT("PdSoleNative")), nullptr);

	// The same call that left an unsaved new dialogue unfilled in the test above fills this one,
	// because it has been loaded.
	Dialogue->UpdateAndRefreshData(false);
	EXPECT_EQ(Dialogue->GetParticipantClass(TEXT("ParticipantDataHero")), UParticipantDataTestNativeHero::StaticClass());
	EXPECT_EQ(Dialogue->GetParticipantClass(TEXT("PdSoleNative")), CandidateClasses().SoleNative);
}

// Tells from the number of reports how often loading refreshed the data, then checks that the
// stored data was replaced or kept accordingly.
TEST_F(ParticipantDataTests, LoadRefreshesTheDataUpToVersionTen)
{
	// Each refresh reports the record that belongs to nobody once, so the reports count the refreshes.
	// Assets from before the custom version (text format None) refresh in the import step and again.
	const struct { TOptional<int32> Version; int32 Refreshes; } Cases[] = {
		{{}, 2}, {0, 2}, {1, 1}, {10, 1}, {11, 0}, {12, 0},
	};
	for (const auto& Case : Cases)
	{
		// A missing version is shown as -1, which keeps it apart from the real version 0 in the
		// failure messages.
		const int32 Shown = Case.Version.IsSet() ? Case.Version.GetValue() : -1;
		// Made anew for each case, so the reports of earlier loads are not counted again.
		const FDialogueReports Reports;
		UDlgDialogue* Dialogue = FDlgTestBuilder::LoadDialogue(Case.Version, [](FDlgTestBuilder& Builder) {
			// The comparison is with a constant, so there is no secondary data and a refresh gives
			// exactly one report for this node.
			Builder.AddNode()->SetNodeEnterConditions({MakeCondition(EDlgConditionType::BoolCall, nullptr, TEXT("Nobody"))});
			Builder.AddNode()->SetNodeParticipantName(TEXT("Hero"));
			// The old single start node is moved only after the refresh (kept as the format defines it).
			Builder.SetLegacyStartNode()->AddNodeChild(MakeEdge(0, nullptr, {MakeCondition(EDlgConditionType::BoolCall, TEXT("Legacy"), TEXT("Old"))}));
			// Stored belongs to no node: it survives a load without a refresh and disappears in
			// one that has it. StoredState does the same for the speaker states.
			FAccess::ParticipantsDataOf(Builder.Dialogue).Add(TEXT("Stored"));
			FAccess::SpeakerStatesOf(Builder.Dialogue).Add(TEXT("StoredState"));
		});
		EXPECT_EQ(Reports.BlackHoleReports(), Case.Refreshes) << "version " << Shown;
		const bool bRefreshed = Case.Refreshes > 0;
		// Hero is named only by a node, so it is in the map just when a refresh read the graph.
		EXPECT_EQ(Dialogue->HasParticipant(TEXT("Hero")), bRefreshed) << "version " << Shown;
		EXPECT_EQ(Dialogue->HasParticipant(TEXT("Stored")), !bRefreshed) << "version " << Shown;
		EXPECT_EQ(Dialogue->GetSpeakerStates().Contains(TEXT("StoredState")), !bRefreshed) << "version " << Shown;
		// Missing in all cases, for two reasons: up to version 10 the refresh ran before the start
		// node was moved, and from 11 on there was no refresh.
		EXPECT_FALSE(Dialogue->HasParticipant(TEXT("Legacy"))) << "version " << Shown;
		// The move of the start node has a limit of its own: version 11 still does it without
		// refreshing, and version 12 does neither.
		EXPECT_EQ(Dialogue->GetMutableStartNodes().Num(), Shown == 12 ? 0 : 1) << "version " << Shown;
	}
}

namespace
{
	using FNameGetter = TSet<FName> (UDlgDialogue::*)(FName) const;
	using FNameAdder = void (UDlgDialogue::*)(FName, TSet<FName>&) const;
	using FClassGetter = TSet<UClass*> (UDlgDialogue::*)(FName) const;
	using FClassAdder = void (UDlgDialogue::*)(FName, TSet<UClass*>&) const;

	// A dialogue whose participant Hero has one distinct name (the set's label) in every set, and
	// whose participant Quiet has an empty record.
	UDlgDialogue* MakeQueriedDialogue()
	{
		UDlgDialogue* Dialogue = FDlgTestBuilder::NewDialogue();
		// A reference to the value inside the map. It is last used before Quiet is added below,
		// because adding an entry can move the stored values.
		FDlgParticipantData& Hero = FAccess::ParticipantsDataOf(*Dialogue).Add(TEXT("Hero"));
		// Each set gets its own label as its content, so a getter that reads the wrong set returns
		// a visibly wrong name.
		for (const FNamedNameSet& Set : NameSets)
		{
			(Hero.*Set.Member).Add(FName(Set.Label));
		}
		Hero.CustomConditions.Add(UParticipantDataTestCondition::StaticClass());
		Hero.CustomEvents.Add(UParticipantDataTestEvent::StaticClass());
		Hero.CustomTextArguments.Add(UParticipantDataTestTextArgument::StaticClass());
		FAccess::ParticipantsDataOf(*Dialogue).Add(TEXT("Quiet"));
		FAccess::SpeakerStatesOf(*Dialogue) = {TEXT("Happy"), TEXT("Sad")};
		// Written directly and not followed by a refresh, which would remove the duplicate Hero
		// that the class query needs.
		FAccess::ParticipantsClassesOf(*Dialogue) = {{TEXT("Hero"), UParticipantDataTestNativeHero::StaticClass()}, {TEXT("Quiet"), nullptr}, {TEXT("Hero"), UObject::StaticClass()}};
		return Dialogue;
	}
}

// Each set can be read in two ways: one form returns a set, the other adds to a set given by the
// caller. Both are called through member pointers, so one loop covers the table.
TEST_F(ParticipantDataTests, SetQueriesCopyOrAddTheSetOfTheEntry)
{
	const UDlgDialogue* Dialogue = MakeQueriedDialogue();
	const struct { const char* Set; FNameGetter Get; FNameAdder AddTo; } NameCases[] = {
		{"Conditions", &UDlgDialogue::GetParticipantConditionNames, &UDlgDialogue::GetConditions},
		{"Events", &UDlgDialogue::GetParticipantEventNames, &UDlgDialogue::GetEvents},
		{"IntVariableNames", &UDlgDialogue::GetParticipantIntNames, &UDlgDialogue::GetIntNames},
		{"FloatVariableNames", &UDlgDialogue::GetParticipantFloatNames, &UDlgDialogue::GetFloatNames},
		{"BoolVariableNames", &UDlgDialogue::GetParticipantBoolNames, &UDlgDialogue::GetBoolNames},
		{"NameVariableNames", &UDlgDialogue::GetParticipantFNameNames, &UDlgDialogue::GetNameNames},
		{"ClassIntVariableNames", &UDlgDialogue::GetParticipantClassIntNames, &UDlgDialogue::GetClassIntNames},
		{"ClassFloatVariableNames", &UDlgDialogue::GetParticipantClassFloatNames, &UDlgDialogue::GetClassFloatNames},
		{"ClassBoolVariableNames", &UDlgDialogue::GetParticipantClassBoolNames, &UDlgDialogue::GetClassBoolNames},
		{"ClassNameVariableNames", &UDlgDialogue::GetParticipantClassFNameNames, &UDlgDialogue::GetClassNameNames},
		{"ClassTextVariableNames", &UDlgDialogue::GetParticipantClassFTextNames, &UDlgDialogue::GetClassTextNames},
	};
	for (const auto& Case : NameCases)
	{
		EXPECT_EQ(Joined((Dialogue->*Case.Get)(TEXT("Hero"))), Case.Set);
		// Covers an entry with an empty record, a name without an entry, and "None", which makes
		// the same FName as NAME_None. All three must give an empty set.
		for (const TCHAR* Empty : {TEXT("Quiet"), TEXT("Unknown"), TEXT("None")})
		{
			EXPECT_TRUE((Dialogue->*Case.Get)(FName(Empty)).IsEmpty()) << Case.Set << " " << Utf8(Empty);
		}

		// Starts with an element of its own to show that the adding form does not clear the set
		// first.
		TSet<FName> OutSet = {TEXT("Held")};
		(Dialogue->*Case.AddTo)(TEXT("Hero"), OutSet);
		EXPECT_EQ(Joined(OutSet), Joined(TSet<FName>{FName(Case.Set), TEXT("Held")})) << Case.Set;
		(Dialogue->*Case.AddTo)(TEXT("Unknown"), OutSet);
		// Still the two elements from before: an unknown participant adds nothing and removes
		// nothing.
		EXPECT_EQ(OutSet.Num(), 2) << Case.Set;
	}

	// Only the custom events have an adding form.
	const struct { const char* Class; FClassGetter Get; FClassAdder AddTo; } ClassCases[] = {
		{"ParticipantDataTestCondition", &UDlgDialogue::GetParticipantCustomConditions, nullptr},
		{"ParticipantDataTestEvent", &UDlgDialogue::GetParticipantCustomEvents, &UDlgDialogue::GetCustomEvents},
		{"ParticipantDataTestTextArgument", &UDlgDialogue::GetParticipantCustomTextArguments, nullptr},
	};
	for (const auto& Case : ClassCases)
	{
		EXPECT_EQ(Joined((Dialogue->*Case.Get)(TEXT("Hero"))), Case.Class);
		EXPECT_TRUE((Dialogue->*Case.Get)(TEXT("Unknown")).IsEmpty()) << Case.Class;
		// Null marks the class sets that have no adding form, so calling through the pointer has
		// to be skipped for them.
		if (Case.AddTo)
		{
			TSet<UClass*> OutSet = {UObject::StaticClass()};
			(Dialogue->*Case.AddTo)(TEXT("Hero"), OutSet);
			// UObject's class is named "Object", which sorts before the fixture's name, so the
			// fixed prefix is in the right place.
			EXPECT_EQ(Joined(OutSet), std::string("Object, ") + Case.Class);
			(Dialogue->*Case.AddTo)(TEXT("Unknown"), OutSet);
			EXPECT_EQ(OutSet.Num(), 2);
		}
	}
}

TEST_F(ParticipantDataTests, DialogueLevelQueries)
{
	const UDlgDialogue* Dialogue = MakeQueriedDialogue();
	EXPECT_EQ(Dialogue->GetParticipantsNum(), 2);
	EXPECT_TRUE(Dialogue->HasParticipant(TEXT("Quiet")));
	EXPECT_FALSE(Dialogue->HasParticipant(TEXT("Unknown")));
	EXPECT_FALSE(Dialogue->HasParticipant(NAME_None));
	// Equal addresses prove that the data is returned by reference and not as a copy. The
	// const_cast is needed only because the access helper takes a mutable dialogue.
	EXPECT_EQ(&Dialogue->GetParticipantsData(), &FAccess::ParticipantsDataOf(*const_cast<UDlgDialogue*>(Dialogue)));

	// The names in the map's order.
	TArray<FName> MapOrder;
	Dialogue->GetParticipantsData().GetKeys(MapOrder);
	TArray<FName> Names = Dialogue->GetParticipantNames().Array();
	// Compared as arrays and not through Joined, because sorting would hide a difference in order.
	EXPECT_EQ(Names, MapOrder);

	TSet<FName> OutSet = {TEXT("Held")};
	Dialogue->GetAllParticipantNames(OutSet);
	EXPECT_EQ(Joined(OutSet), "Held, Hero, Quiet");

	EXPECT_EQ(Joined(Dialogue->GetSpeakerStates()), "Happy, Sad");
	TSet<FName> States = {TEXT("Held")};
	Dialogue->GetAllSpeakerStates(States);
	EXPECT_EQ(Joined(States), "Happy, Held, Sad");

	// The first entry of a name answers.
	EXPECT_EQ(Dialogue->GetParticipantClasses().Num(), 3);
	// The query takes the first of the two Hero entries, whereas a refresh keeps the last one.
	EXPECT_EQ(Dialogue->GetParticipantClass(TEXT("Hero")), UParticipantDataTestNativeHero::StaticClass());
	// Quiet is listed with a null class and Unknown is not listed at all; the answer does not tell
	// the two apart.
	EXPECT_EQ(Dialogue->GetParticipantClass(TEXT("Quiet")), nullptr);
	EXPECT_EQ(Dialogue->GetParticipantClass(TEXT("Unknown")), nullptr);
}

// Checks what reflection says about the queries, then makes one call the way a script does,
// through a parameter block.
TEST_F(ParticipantDataTests, QueriesAreConstPureScriptFunctions)
{
	const TCHAR* Names[] = {
		TEXT("GetParticipantsData"), TEXT("GetParticipantsNum"), TEXT("HasParticipant"), TEXT("GetParticipantNames"), TEXT("GetAllParticipantNames"),
		TEXT("GetParticipantClasses"), TEXT("GetParticipantClass"), TEXT("GetSpeakerStates"), TEXT("GetAllSpeakerStates"),
		TEXT("GetParticipantConditionNames"), TEXT("GetParticipantEventNames"), TEXT("GetParticipantCustomConditions"), TEXT("GetParticipantCustomEvents"),
		TEXT("GetParticipantCustomTextArguments"), TEXT("GetParticipantIntNames"), TEXT("GetParticipantFloatNames"), TEXT("GetParticipantBoolNames"),
		TEXT("GetParticipantFNameNames"), TEXT("GetParticipantClassIntNames"), TEXT("GetParticipantClassFloatNames"), TEXT("GetParticipantClassBoolNames"),
		TEXT("GetParticipantClassFNameNames"), TEXT("GetParticipantClassFTextNames"), TEXT("GetConditions"), TEXT("GetEvents"), TEXT("GetCustomEvents"),
		TEXT("GetIntNames"), TEXT("GetFloatNames"), TEXT("GetBoolNames"), TEXT("GetNameNames"), TEXT("GetClassIntNames"), TEXT("GetClassFloatNames"),
		TEXT("GetClassBoolNames"), TEXT("GetClassNameNames"), TEXT("GetClassTextNames"),
	};
	// Guards the list itself, so that a name dropped by accident does not go unnoticed.
	EXPECT_EQ(std::size(Names), 35u);
	const EFunctionFlags Expected = FUNC_Native | FUNC_Final | FUNC_Public | FUNC_BlueprintCallable | FUNC_BlueprintPure | FUNC_Const;
	for (const TCHAR* Name : Names)
	{
		// The lookup by name finds only functions known to reflection; a plain C++ method would
		// give null here.
		const UFunction* Function = UDlgDialogue::StaticClass()->FindFunctionByName(FName(Name));
		ASSERT_NE(Function, nullptr) << Utf8(Name);
		// Requires all the listed flags but allows others besides them.
		EXPECT_TRUE(Function->HasAllFunctionFlags(Expected)) << Utf8(Name);
	}

	// A script call of an adding query keeps what the output set held.
	UDlgDialogue* Dialogue = MakeQueriedDialogue();
	UFunction* Function = UDlgDialogue::StaticClass()->FindFunctionByName(TEXT("GetIntNames"));
	ASSERT_NE(Function, nullptr);
	// Raw storage for the parameters, aligned for the types placed in it. The check that follows
	// ends the test if the function's parameters do not fit into the 256 bytes.
	alignas(16) uint8 Parms[256];
	ASSERT_LE(Function->ParmsSize, sizeof(Parms));
	// Constructs the parameters in the raw bytes. The set must exist as an object before a
	// reference to it is used or an element is added.
	Function->InitializeStruct(Parms);
	*Function->FindPropertyByName(TEXT("ParticipantName"))->ContainerPtrToValuePtr<FName>(Parms) = TEXT("Hero");
	// Refers to the set inside the block, so it shows what the call wrote and is valid only until
	// DestroyStruct.
	TSet<FName>& OutSet = *Function->FindPropertyByName(TEXT("OutSet"))->ContainerPtrToValuePtr<TSet<FName>>(Parms);
	OutSet.Add(TEXT("Held"));
	Dialogue->ProcessEvent(Function, Parms);
	EXPECT_EQ(Joined(OutSet), "Held, IntVariableNames");
	// Destroys the parameters by hand, as the byte array has no destructor that would release the
	// set's memory. It has to follow the last use of OutSet.
	Function->DestroyStruct(Parms);
}
