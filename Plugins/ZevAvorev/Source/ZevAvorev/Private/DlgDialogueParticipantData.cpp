/*
 * Collects from the nodes and edges of a dialogue what it asks of its participants, such as
 * conditions, events, variables and text arguments. UpdateAndRefreshData empties ParticipantsData
 * and AllSpeakerStates and rebuilds them, start nodes first, with GetParticipantDataEntry choosing
 * the entry that a piece of data belongs to. It then brings ParticipantsClasses in line with the
 * names found and may look up classes for them. The getters read the finished map, so after an
 * edit to the nodes they give old answers until the next refresh.
 */
#include "DlgDialogue.h"

#include "DlgDialogueParticipant.h"
#include "DlgHelper.h"
#include "DlgParticipantData.h"
#include "Logging/DlgLogger.h"
#include "Nodes/DlgNode.h"
#include "ZevAvorevSettings.h"

namespace
{
	using FParticipantsData = TMap<FName, FDlgParticipantData>;

	// The member pointer selects which set of the entry to read, and ElementType is deduced from
	// it, so one template serves name sets and class sets alike. The result is a copy, empty for
	// an unknown participant.
	template <typename ElementType>
	TSet<ElementType> CopyParticipantSet(const FParticipantsData& Data, FName ParticipantName, TSet<ElementType> FDlgParticipantData::*Member)
	{
		const FDlgParticipantData* Entry = Data.Find(ParticipantName);
		return Entry ? Entry->*Member : TSet<ElementType>();
	}

	// Adds to what OutSet already holds, so a caller can gather over several participants or
	// dialogues. An unknown participant leaves the set unchanged.
	template <typename ElementType>
	void AppendParticipantSet(const FParticipantsData& Data, FName ParticipantName, TSet<ElementType> FDlgParticipantData::*Member, TSet<ElementType>& OutSet)
	{
		if (const FDlgParticipantData* Entry = Data.Find(ParticipantName))
		{
			OutSet.Append(Entry->*Member);
		}
	}

	// These two condition types do not ask a participant anything. Without the skip, their empty
	// participant name would fall back to the node's owner and record a condition that the owner
	// never has to answer.
	bool IsParticipantlessCondition(const FDlgCondition& Condition)
	{
		return Condition.ConditionType == EDlgConditionType::WasNodeVisited || Condition.ConditionType == EDlgConditionType::HasSatisfiedChild;
	}

	// Argument lists and default texts of the node's edges, and optionally their localisation keys.
	void UpdateNodeTexts(UDlgNode& Node, const UZevAvorevSettings& Settings, bool bUpdateTextsNamespacesAndKeys)
	{
		Node.RebuildTextArguments(true, false);
		Node.UpdateTextsValuesFromDefaultsAndRemappings(Settings, true, false);
		if (bUpdateTextsNamespacesAndKeys)
		{
			Node.UpdateTextsNamespacesAndKeys(Settings, true, false);
		}
	}

	// The only class that answers to Name in Map, or null when none or several do.
	UClass* FindSoleClass(const TMap<FName, TArray<FDlgClassAndObject>>& Map, FName Name)
	{
		const TArray<FDlgClassAndObject>* Candidates = Map.Find(Name);
		return Candidates && Candidates->Num() == 1 ? (*Candidates)[0].Class : nullptr;
	}
}

// Picks the entry that data should go into, creating it if needed. A name of None means the node's
// owner: None with the fallback `Guard` gives the entry of `Guard`. Use the returned reference at
// once, since a later FindOrAdd can move the map's entries.
FDlgParticipantData& UDlgDialogue::GetParticipantDataEntry(FName ParticipantName, FName FallbackParticipantName, bool bCheckNone, const FString& ContextMessage)
{
	// Takes the data that belongs to no participant; nothing reads it.
	static FDlgParticipantData BlackHoleParticipant;

	const FName Name = ParticipantName.IsNone() ? FallbackParticipantName : ParticipantName;
	// The calls in this file pass bCheckNone as true; with false, None would become a key in the
	// map like any other name.
	if (bCheckNone && Name.IsNone())
	{
		FDlgLogger::Get().Errorf(TEXT("GetParticipantDataEntry - Dialogue = `%s`: the participant name is None and so is the node's owner, the data is ignored. Context: %s"),
			*GetPathName(), *ContextMessage);
		// Returning a throwaway entry lets callers chain an Add call onto the result without
		// testing for failure.
		return BlackHoleParticipant;
	}
	return ParticipantsData.FindOrAdd(Name);
}

// Shared by start nodes and ordinary nodes. It records only the conditions on outgoing edges;
// enter conditions are handled by UpdateAndRefreshData.
void UDlgDialogue::AddConditionsDataFromNodeEdges(const UDlgNode* Node, int32 NodeIndex)
{
	if (!Node)
	{
		return;
	}

	// Index 4 gives `Node 4`, and INDEX_NONE, which is passed for start nodes, gives `Node Start`.
	// The temporary string from FromInt lives until the end of this statement, so its pointer is
	// still good inside Printf.
	const FString NodeContext = FString::Printf(TEXT("Node %s"), NodeIndex < 0 ? TEXT("Start") : *FString::FromInt(NodeIndex));
	const FName FallbackParticipantName = Node->GetNodeParticipantName();
	for (const FDlgEdge& Edge : Node->GetNodeChildren())
	{
		for (const FDlgCondition& Condition : Edge.Conditions)
		{
			if (IsParticipantlessCondition(Condition))
			{
				continue;
			}

			GetParticipantDataEntry(Condition.ParticipantName, FallbackParticipantName, true,
				FString::Printf(TEXT("Adding Edge primary condition data from %s to Node %d"), *NodeContext, Edge.TargetIndex))
				.AddConditionPrimaryData(Condition);
			// Any compare type other than ToConst takes its second value from a participant as
			// well, so that value is recorded under OtherParticipantName, with the same fallback
			// to the node's owner.
			if (Condition.CompareType != EDlgCompare::ToConst)
			{
				GetParticipantDataEntry(Condition.OtherParticipantName, FallbackParticipantName, true,
					FString::Printf(TEXT("Adding Edge secondary condition data from %s to Node %d"), *NodeContext, Edge.TargetIndex))
					.AddConditionSecondaryData(Condition);
			}
		}
	}
}

// Rebuilds everything derived from the nodes. PreSave passes true so that localisation keys are
// refreshed too, while PostLoad passes false and leaves them alone.
void UDlgDialogue::UpdateAndRefreshData(bool bUpdateTextsNamespacesAndKeys)
{
	const UZevAvorevSettings* Settings = GetDefault<UZevAvorevSettings>();
	check(Settings);

	// Emptied so that names no longer used disappear. ParticipantsClasses is deliberately not
	// emptied with them, because it holds classes already chosen; it is reconciled further down.
	ParticipantsData.Empty();
	AllSpeakerStates.Empty();

	// Null node slots (a class that failed to load, an empty entry in a text file) are absent.
	for (UDlgNode* StartNodeEntry : StartNodes)
	{
		if (StartNodeEntry)
		{
			// Start nodes add only their edge conditions to the participant data. Their events,
			// text arguments and speaker states are not collected here.
			AddConditionsDataFromNodeEdges(StartNodeEntry, INDEX_NONE);
			UpdateNodeTexts(*StartNodeEntry, *Settings, bUpdateTextsNamespacesAndKeys);
		}
	}

	TArray<FName> AssociatedParticipants;
	const int32 NodesNum = Nodes.Num();
	for (int32 NodeIndex = 0; NodeIndex < NodesNum; NodeIndex++)
	{
		UDlgNode* Node = Nodes[NodeIndex];
		if (!Node)
		{
			continue;
		}

		const FName FallbackParticipantName = Node->GetNodeParticipantName();
		const FString NodeContext = FString::Printf(TEXT("Node %d"), NodeIndex);

		// Has to come before the loops below, which read the text arguments that this call
		// rebuilds.
		UpdateNodeTexts(*Node, *Settings, bUpdateTextsNamespacesAndKeys);

		// Reset keeps the allocated memory, so the one array is reused for all nodes.
		AssociatedParticipants.Reset();
		Node->GetAssociatedParticipants(AssociatedParticipants);
		for (const FName& Participant : AssociatedParticipants)
		{
			if (!Participant.IsNone())
			{
				// Creates an entry even if nothing is ever recorded in it. A participant without
				// conditions or events thus still counts as part of the dialogue, and
				// ValidateParticipantsMapForDialogue will demand it at the start.
				ParticipantsData.FindOrAdd(Participant);
			}
		}

		Node->AddAllSpeakerStatesIntoSet(AllSpeakerStates);

		for (const FDlgCondition& Condition : Node->GetNodeEnterConditions())
		{
			if (IsParticipantlessCondition(Condition))
			{
				continue;
			}

			GetParticipantDataEntry(Condition.ParticipantName, FallbackParticipantName, true,
				FString::Printf(TEXT("Adding primary condition data for %s"), *NodeContext))
				.AddConditionPrimaryData(Condition);
			// As for edges, the second side of a comparison belongs to a participant unless it is
			// a constant.
			if (Condition.CompareType != EDlgCompare::ToConst)
			{
				GetParticipantDataEntry(Condition.OtherParticipantName, FallbackParticipantName, true,
					FString::Printf(TEXT("Adding secondary condition data for %s"), *NodeContext))
					.AddConditionSecondaryData(Condition);
			}
		}

		AddConditionsDataFromNodeEdges(Node, NodeIndex);

		const int32 ChildrenNum = Node->GetNumNodeChildren();
		for (int32 EdgeIndex = 0; EdgeIndex < ChildrenNum; EdgeIndex++)
		{
			const FDlgEdge& Edge = Node->GetNodeChildAt(EdgeIndex);
			AllSpeakerStates.Add(Edge.SpeakerState);
			for (const FDlgTextArgument& TextArgument : Edge.GetTextArguments())
			{
				// An argument without a participant of its own goes to the owner of the node the
				// edge leaves, not to the owner of the target.
				GetParticipantDataEntry(TextArgument.ParticipantName, FallbackParticipantName, true,
					FString::Printf(TEXT("Adding Edge text arguments data from %s, to Node %d"), *NodeContext, Edge.TargetIndex))
					.AddTextArgumentData(TextArgument);
			}
		}

		for (const FDlgEvent& Event : Node->GetNodeEnterEvents())
		{
			GetParticipantDataEntry(Event.ParticipantName, FallbackParticipantName, true,
				FString::Printf(TEXT("Adding events data for %s"), *NodeContext))
				.AddEventData(Event);
		}

		for (const FDlgTextArgument& TextArgument : Node->GetTextArguments())
		{
			GetParticipantDataEntry(TextArgument.ParticipantName, FallbackParticipantName, true,
				FString::Printf(TEXT("Adding text arguments data for %s"), *NodeContext))
				.AddTextArgumentData(TextArgument);
		}
	}

	// Edges without a speaker state add None in the loop above; a single removal at the end covers
	// them all.
	AllSpeakerStates.Remove(NAME_None);

	// Keep one entry per participant name still in use: walking back to front with swap-removal,
	// the entry nearest the end wins among several with one name.
	TSet<FName> Names = GetParticipantNames();
	// Example: with the names A, B and C in use and the entries [A, B, A], the last A and then B
	// are kept, the first A is removed, and C is left over in Names. Going backwards is what makes
	// swap-removal work here, since the element moved into the gap has already been visited.
	for (int32 Index = ParticipantsClasses.Num() - 1; Index >= 0; Index--)
	{
		// Taken as a copy, because after the removal this slot may hold a different entry when
		// Names.Remove needs the name.
		const FName Name = ParticipantsClasses[Index].ParticipantName;
		if (Name.IsNone() || !Names.Contains(Name))
		{
			ParticipantsClasses.RemoveAtSwap(Index, 1, false);
		}
		// Does two jobs: an earlier entry with the same name now fails the Contains test, and what
		// remains in Names after the loop is exactly the names that have no entry yet.
		Names.Remove(Name);
	}

	bool bAnyClassMissing = false;
	for (const FName& Name : Names)
	{
		if (Name.IsNone())
		{
			FDlgLogger::Get().Warning(TEXT("Trying to fill ParticipantsClasses, got a Participant name = None. Ignoring!"));
			continue;
		}
		FDlgParticipantClass& Entry = ParticipantsClasses.AddDefaulted_GetRef();
		Entry.ParticipantName = Name;
		bAnyClassMissing = true;
	}
	for (const FDlgParticipantClass& Entry : ParticipantsClasses)
	{
		// Kept entries can lack a class as well, for example when an earlier lookup found none or
		// several; they are tried again on each refresh that gets past the test below.
		bAnyClassMissing |= Entry.ParticipantClass == nullptr;
	}

	// During a load the result must not depend on which other classes happen to be loaded.
	if (!bLoadedOrSaved || !Settings->bAutoSetDefaultParticipantClasses || !bAnyClassMissing)
	{
		return;
	}

	TArray<UClass*> NativeClasses;
	TArray<UClass*> BlueprintClasses;
	FDlgHelper::GetAllClassesImplementingInterface(UDlgDialogueParticipant::StaticClass(), NativeClasses, BlueprintClasses);
	const TMap<FName, TArray<FDlgClassAndObject>> NativeMap = FDlgHelper::ConvertDialogueParticipantsClassesIntoMap(NativeClasses);
	const TMap<FName, TArray<FDlgClassAndObject>> BlueprintMap = FDlgHelper::ConvertDialogueParticipantsClassesIntoMap(BlueprintClasses);
	for (FDlgParticipantClass& Entry : ParticipantsClasses)
	{
		// A class that is already set is never replaced, so a choice made by hand survives the
		// refresh.
		if (Entry.ParticipantName.IsNone() || Entry.ParticipantClass)
		{
			continue;
		}
		// Blueprint classes take precedence over native ones. One of each answering `Guard` gives
		// the Blueprint class; two Blueprint classes and one native class give the native one; two
		// of each leave the entry unset.
		Entry.ParticipantClass = FindSoleClass(BlueprintMap, Entry.ParticipantName);
		if (!Entry.ParticipantClass)
		{
			Entry.ParticipantClass = FindSoleClass(NativeMap, Entry.ParticipantName);
		}
	}
}

// Returns a fresh set, which UpdateAndRefreshData relies on: it removes names from the result
// without touching ParticipantsData.
TSet<FName> UDlgDialogue::GetParticipantNames() const
{
	TSet<FName> Names;
	ParticipantsData.GetKeys(Names);
	return Names;
}

// Adds the names without emptying OutSet, so names from several dialogues can be merged.
void UDlgDialogue::GetAllParticipantNames(TSet<FName>& OutSet) const
{
	for (const auto& Pair : ParticipantsData)
	{
		OutSet.Add(Pair.Key);
	}
}

// Null can mean either that the name has no entry or that its entry has no class yet.
UClass* UDlgDialogue::GetParticipantClass(FName ParticipantName) const
{
	for (const FDlgParticipantClass& Entry : ParticipantsClasses)
	{
		if (Entry.ParticipantName == ParticipantName)
		{
			return Entry.ParticipantClass;
		}
	}
	return nullptr;
}

// This getter and those that follow return copies, so a caller may change the result without
// affecting the dialogue. An unknown participant gives an empty set, just like a known one with
// nothing recorded.
TSet<FName> UDlgDialogue::GetParticipantConditionNames(FName ParticipantName) const { return CopyParticipantSet(ParticipantsData, ParticipantName, &FDlgParticipantData::Conditions); }
TSet<FName> UDlgDialogue::GetParticipantEventNames(FName ParticipantName) const { return CopyParticipantSet(ParticipantsData, ParticipantName, &FDlgParticipantData::Events); }
TSet<UClass*> UDlgDialogue::GetParticipantCustomConditions(FName ParticipantName) const { return CopyParticipantSet(ParticipantsData, ParticipantName, &FDlgParticipantData::CustomConditions); }
TSet<UClass*> UDlgDialogue::GetParticipantCustomEvents(FName ParticipantName) const { return CopyParticipantSet(ParticipantsData, ParticipantName, &FDlgParticipantData::CustomEvents); }
TSet<UClass*> UDlgDialogue::GetParticipantCustomTextArguments(FName ParticipantName) const { return CopyParticipantSet(ParticipantsData, ParticipantName, &FDlgParticipantData::CustomTextArguments); }
TSet<FName> UDlgDialogue::GetParticipantIntNames(FName ParticipantName) const { return CopyParticipantSet(ParticipantsData, ParticipantName, &FDlgParticipantData::IntVariableNames); }
TSet<FName> UDlgDialogue::GetParticipantFloatNames(FName ParticipantName) const { return CopyParticipantSet(ParticipantsData, ParticipantName, &FDlgParticipantData::FloatVariableNames); }
TSet<FName> UDlgDialogue::GetParticipantBoolNames(FName ParticipantName) const { return CopyParticipantSet(ParticipantsData, ParticipantName, &FDlgParticipantData::BoolVariableNames); }
TSet<FName> UDlgDialogue::GetParticipantFNameNames(FName ParticipantName) const { return CopyParticipantSet(ParticipantsData, ParticipantName, &FDlgParticipantData::NameVariableNames); }
TSet<FName> UDlgDialogue::GetParticipantClassIntNames(FName ParticipantName) const { return CopyParticipantSet(ParticipantsData, ParticipantName, &FDlgParticipantData::ClassIntVariableNames); }
TSet<FName> UDlgDialogue::GetParticipantClassFloatNames(FName ParticipantName) const { return CopyParticipantSet(ParticipantsData, ParticipantName, &FDlgParticipantData::ClassFloatVariableNames); }
TSet<FName> UDlgDialogue::GetParticipantClassBoolNames(FName ParticipantName) const { return CopyParticipantSet(ParticipantsData, ParticipantName, &FDlgParticipantData::ClassBoolVariableNames); }
TSet<FName> UDlgDialogue::GetParticipantClassFNameNames(FName ParticipantName) const { return CopyParticipantSet(ParticipantsData, ParticipantName, &FDlgParticipantData::ClassNameVariableNames); }
// Text has only this class variable form among the getters, whereas int, float, bool and name have
// a plain form too.
TSet<FName> UDlgDialogue::GetParticipantClassFTextNames(FName ParticipantName) const { return CopyParticipantSet(ParticipantsData, ParticipantName, &FDlgParticipantData::ClassTextVariableNames); }

// The getters from here on append to the caller's set instead of returning a new one. Clear the
// set first if only this participant's names are wanted.
void UDlgDialogue::GetConditions(FName ParticipantName, TSet<FName>& OutSet) const { AppendParticipantSet(ParticipantsData, ParticipantName, &FDlgParticipantData::Conditions, OutSet); }
void UDlgDialogue::GetEvents(FName ParticipantName, TSet<FName>& OutSet) const { AppendParticipantSet(ParticipantsData, ParticipantName, &FDlgParticipantData::Events, OutSet); }
void UDlgDialogue::GetCustomEvents(FName ParticipantName, TSet<UClass*>& OutSet) const { AppendParticipantSet(ParticipantsData, ParticipantName, &FDlgParticipantData::CustomEvents, OutSet); }
void UDlgDialogue::GetIntNames(FName ParticipantName, TSet<FName>& OutSet) const { AppendParticipantSet(ParticipantsData, ParticipantName, &FDlgParticipantData::IntVariableNames, OutSet); }
void UDlgDialogue::GetFloatNames(FName ParticipantName, TSet<FName>& OutSet) const { AppendParticipantSet(ParticipantsData, ParticipantName, &FDlgParticipantData::FloatVariableNames, OutSet); }
void UDlgDialogue::GetBoolNames(FName ParticipantName, TSet<FName>& OutSet) const { AppendParticipantSet(ParticipantsData, ParticipantName, &FDlgParticipantData::BoolVariableNames, OutSet); }
void UDlgDialogue::GetNameNames(FName ParticipantName, TSet<FName>& OutSet) const { AppendParticipantSet(ParticipantsData, ParticipantName, &FDlgParticipantData::NameVariableNames, OutSet); }
void UDlgDialogue::GetClassIntNames(FName ParticipantName, TSet<FName>& OutSet) const { AppendParticipantSet(ParticipantsData, ParticipantName, &FDlgParticipantData::ClassIntVariableNames, OutSet); }
void UDlgDialogue::GetClassFloatNames(FName ParticipantName, TSet<FName>& OutSet) const { AppendParticipantSet(ParticipantsData, ParticipantName, &FDlgParticipantData::ClassFloatVariableNames, OutSet); }
void UDlgDialogue::GetClassBoolNames(FName ParticipantName, TSet<FName>& OutSet) const { AppendParticipantSet(ParticipantsData, ParticipantName, &FDlgParticipantData::ClassBoolVariableNames, OutSet); }
void UDlgDialogue::GetClassNameNames(FName ParticipantName, TSet<FName>& OutSet) const { AppendParticipantSet(ParticipantsData, ParticipantName, &FDlgParticipantData::ClassNameVariableNames, OutSet); }
void UDlgDialogue::GetClassTextNames(FName ParticipantName, TSet<FName>& OutSet) const { AppendParticipantSet(ParticipantsData, ParticipantName, &FDlgParticipantData::ClassTextVariableNames, OutSet); }
