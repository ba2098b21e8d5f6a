/*
 * Reaches protected fields without changing the classes or casting the objects. Each struct
 * derives from the class it opens, which lets it name the protected member, and the pointer to
 * member it forms has the type of the class that declares the field, so it applies to any object
 * of that class. The structs are used only through their static functions. Access is raw: no code
 * of the dialogue classes runs on a write, so a caller has to keep related fields in step itself.
 */
#pragma once

// The protected fields of the dialogue's classes that fixtures fill and checks read (the authoring
// tools, the loader or a start would set them; the classes have no setters for them).

#include "Containers/Array.h"
#include "Containers/Map.h"
#include "Containers/Set.h"
#include "DlgContext.h"
#include "DlgDialogue.h"
#include "DlgEdge.h"
#include "Nodes/DlgNode.h"
#include "Nodes/DlgNode_Proxy.h"
#include "Nodes/DlgNode_Selector.h"
#include "Nodes/DlgNode_Speech.h"
#include "Nodes/DlgNode_SpeechSequence.h"

struct FDlgEdgeTestAccess : public FDlgEdge
{
	// Text and ConstructedText are separate fields: writing one through its accessor leaves the
	// other as it was.
	static FText& TextOf(FDlgEdge& Edge) { return Edge.*(&FDlgEdgeTestAccess::Text); }
	static FText& ConstructedTextOf(FDlgEdge& Edge) { return Edge.*(&FDlgEdgeTestAccess::ConstructedText); }
	static TArray<FDlgTextArgument>& TextArgumentsOf(FDlgEdge& Edge) { return Edge.*(&FDlgEdgeTestAccess::TextArguments); }
};

struct FDlgDialogueTestAccess : public UDlgDialogue
{
	static int32& VersionOf(UDlgDialogue& Dialogue) { return Dialogue.*(&FDlgDialogueTestAccess::Version); }
	static FName& NameOf(UDlgDialogue& Dialogue) { return Dialogue.*(&FDlgDialogueTestAccess::Name); }
	static FGuid& GUIDOf(UDlgDialogue& Dialogue) { return Dialogue.*(&FDlgDialogueTestAccess::GUID); }
	// A reference to the pointer itself, so a fixture can replace the start node and not just
	// change it. StartNodes is a separate field that this does not touch.
	static UDlgNode*& StartNodeOf(UDlgDialogue& Dialogue) { return Dialogue.*(&FDlgDialogueTestAccess::StartNode); }
	static TArray<UDlgNode*>& StartNodesOf(UDlgDialogue& Dialogue) { return Dialogue.*(&FDlgDialogueTestAccess::StartNodes); }
	static TArray<UDlgNode*>& NodesOf(UDlgDialogue& Dialogue) { return Dialogue.*(&FDlgDialogueTestAccess::Nodes); }
	// Has to agree with Nodes, where each value is an index. After AddNode, AddNullNode and
	// AddNode on an empty dialogue, the map holds 0 and 2, because the null entry takes index 1
	// but has no GUID to map.
	static TMap<FGuid, int32>& NodesGUIDToIndexMapOf(UDlgDialogue& Dialogue) { return Dialogue.*(&FDlgDialogueTestAccess::NodesGUIDToIndexMap); }
	// This flag and the next are returned by value, so tests can read but not set them.
	static bool ImportedOnLoadOf(UDlgDialogue& Dialogue) { return Dialogue.*(&FDlgDialogueTestAccess::bImportedOnLoad); }
	static bool LoadedOrSavedOf(UDlgDialogue& Dialogue) { return Dialogue.*(&FDlgDialogueTestAccess::bLoadedOrSaved); }
	static TMap<FName, FDlgParticipantData>& ParticipantsDataOf(UDlgDialogue& Dialogue) { return Dialogue.*(&FDlgDialogueTestAccess::ParticipantsData); }
	static TSet<FName>& SpeakerStatesOf(UDlgDialogue& Dialogue) { return Dialogue.*(&FDlgDialogueTestAccess::AllSpeakerStates); }
	static TArray<FDlgParticipantClass>& ParticipantsClassesOf(UDlgDialogue& Dialogue) { return Dialogue.*(&FDlgDialogueTestAccess::ParticipantsClasses); }
};

struct FDlgContextTestAccess : public UDlgContext
{
	static UDlgDialogue*& DialogueOf(UDlgContext& Context) { return Context.*(&FDlgContextTestAccess::Dialogue); }
	static TArray<UObject*>& SerializedParticipantsOf(UDlgContext& Context) { return Context.*(&FDlgContextTestAccess::SerializedParticipants); }
	static FDlgHistory& HistoryOf(UDlgContext& Context) { return Context.*(&FDlgContextTestAccess::History); }
	// Writing this changes the number alone: no node is entered and no event fires.
	static int32& ActiveNodeIndexOf(UDlgContext& Context) { return Context.*(&FDlgContextTestAccess::ActiveNodeIndex); }
};

struct FDlgNodeTestAccess : public UDlgNode
{
	// Set a GUID before the node is mapped, as FDlgTestBuilder does. A later change leaves the old
	// GUID as the key in the dialogue's map.
	static FGuid& GUIDOf(UDlgNode& Node) { return Node.*(&FDlgNodeTestAccess::NodeGUID); }
	static EDlgEntryRestriction& RestrictionOf(UDlgNode& Node) { return Node.*(&FDlgNodeTestAccess::EnterRestriction); }
};

struct FDlgSpeechTestAccess : public UDlgNode_Speech
{
	static FText& TextOf(UDlgNode_Speech& Node) { return Node.*(&FDlgSpeechTestAccess::Text); }
	static TArray<FDlgTextArgument>& TextArgumentsOf(UDlgNode_Speech& Node) { return Node.*(&FDlgSpeechTestAccess::TextArguments); }
	static FName& SpeakerStateOf(UDlgNode_Speech& Node) { return Node.*(&FDlgSpeechTestAccess::SpeakerState); }
	// C++ forms no pointer to a bit-field member, so a flag opened this way has to stay a whole
	// bool.
	static bool& FireChildEventsOf(UDlgNode_Speech& Node) { return Node.*(&FDlgSpeechTestAccess::bVirtualParentFireDirectChildEnterEvents); }
	static USoundBase*& VoiceOf(UDlgNode_Speech& Node) { return Node.*(&FDlgSpeechTestAccess::VoiceSoundWave); }
};

struct FDlgSequenceTestAccess : public UDlgNode_SpeechSequence
{
	// Lines and inner edges are two arrays, and adding to one does not extend the other. Adding
	// can also move the elements, so don't keep a reference to an entry across an Add.
	static TArray<FDlgSpeechSequenceEntry>& LinesOf(UDlgNode_SpeechSequence& Node) { return Node.*(&FDlgSequenceTestAccess::SpeechSequence); }
	static TArray<FDlgEdge>& InnerEdgesOf(UDlgNode_SpeechSequence& Node) { return Node.*(&FDlgSequenceTestAccess::InnerEdges); }
};

struct FDlgSelectorTestAccess : public UDlgNode_Selector
{
	static EDlgNodeSelectorType& TypeOf(UDlgNode_Selector& Node) { return Node.*(&FDlgSelectorTestAccess::SelectorType); }
	static bool& AvoidOf(UDlgNode_Selector& Node) { return Node.*(&FDlgSelectorTestAccess::bAvoidPickingSameOptionTwiceInARow); }
	static bool& CycleOf(UDlgNode_Selector& Node) { return Node.*(&FDlgSelectorTestAccess::bCycleThroughSatisfiedOptionsWithoutRepetition); }
};

struct FDlgProxyTestAccess : public UDlgNode_Proxy
{
	// The index is stored as given, with no range check, so a test can also set one that no node
	// has.
	static int32& TargetOf(UDlgNode_Proxy& Node) { return Node.*(&FDlgProxyTestAccess::NodeIndex); }
};
