#pragma once

// Fixtures of the context tests: a native participant that answers integer values and records the
// events it receives (in one log shared by all participants, so that order across them shows), a
// custom condition that counts its calls, a context that counts its visit tests, a sound that is not a
// sound wave, a node whose data the queries read, a class derived from the end node, and a small
// dialogue builder for starting and resuming.

#include <initializer_list>

#include "Containers/Array.h"
#include "Containers/Map.h"
#include "Containers/String.h"
#include "DlgConditionCustom.h"
#include "DlgContext.h"
#include "DlgDialogue.h"
#include "DlgDialogueParticipant.h"
#include "DlgNodeData.h"
#include "DlgTestBuilder.h"
#include "Engine/Texture2D.h"
#include "Internationalization/Text.h"
#include "Misc/OutputDeviceCapture.h"
#include "Nodes/DlgNode.h"
#include "Nodes/DlgNode_End.h"
#include "Sound/DialogueWave.h"
#include "Sound/SoundBase.h"
#include "UObject/Object.h"
#include "UObject/Package.h"
#include "UObject/ScriptClassBuilder.h"
#include "UObject/UObjectGlobals.h"
#include "ContextTestTypes.generated.h"

UCLASS()
class UDlgContextTestParticipant : public UObject, public IDlgDialogueParticipant
{
	GENERATED_BODY()

public:
	FName GetParticipantName_Implementation() const override { return ParticipantName; }
	int32 GetIntValue_Implementation(FName ValueName) const override { return Ints.FindRef(ValueName); }

	bool OnDialogueEvent_Implementation(UDlgContext* Context, FName EventName) override
	{
		EventLog().Add(ParticipantName.ToString() + TEXT(":") + EventName.ToString());
		return true;
	}

	bool ModifyIntValue_Implementation(FName ValueName, bool bDelta, int32 Value) override
	{
		int32& Stored = Ints.FindOrAdd(ValueName);
		Stored = bDelta ? Stored + Value : Value;
		EventLog().Add(FString::Printf(TEXT("%s:%s=%d"), *ParticipantName.ToString(), *ValueName.ToString(), Stored));
		return true;
	}

	FText GetParticipantDisplayName_Implementation(FName ActiveSpeaker) const override
	{
		return FText::FromString(ParticipantName.ToString() + TEXT(" as ") + ActiveSpeaker.ToString());
	}

	UTexture2D* GetParticipantIcon_Implementation(FName ActiveSpeaker, FName ActiveSpeakerState) const override
	{
		IconRequests.Add(ActiveSpeaker.ToString() + TEXT(":") + ActiveSpeakerState.ToString());
		return Icon;
	}

	// Every event received by any participant, as "Name:Event" or "Name:Value=N".
	static TArray<FString>& EventLog()
	{
		static TArray<FString> Log;
		return Log;
	}

	FName ParticipantName;
	TMap<FName, int32> Ints;

	UPROPERTY()
	UTexture2D* Icon = nullptr;

	// "Speaker:State" of every icon request.
	mutable TArray<FString> IconRequests;
};

UCLASS()
class UDlgContextTestCondition : public UDlgConditionCustom
{
	GENERATED_BODY()

public:
	bool IsConditionMet_Implementation(const UDlgContext* Context, const UObject* Participant) override
	{
		++Calls;
		return bResult;
	}

	int32 Calls = 0;
	bool bResult = true;
};

UCLASS()
class UDlgContextTestCountingContext : public UDlgContext
{
	GENERATED_BODY()

public:
	bool IsNodeVisited(int32 NodeIndex, const FGuid& NodeGUID, bool bLocalHistory) const override
	{
		++VisitTests;
		return Super::IsNodeVisited(NodeIndex, NodeGUID, bLocalHistory);
	}

	mutable int32 VisitTests = 0;
};

UCLASS()
class UDlgContextTestSound : public USoundBase
{
	GENERATED_BODY()
};

// A node that answers the active-node queries from fields tests set.
UCLASS()
class UDlgContextTestQueryNode : public UDlgTestNode
{
	GENERATED_BODY()

public:
	const FText& GetNodeText() const override { return Text; }
	FName GetSpeakerState() const override { return SpeakerState; }
	UDialogueWave* GetNodeVoiceDialogueWave() const override { return DialogueWave; }
	UObject* GetNodeGenericData() const override { return GenericData; }
	UDlgNodeData* GetNodeData() const override { return NodeData; }

	FText Text;
	FName SpeakerState;

	UPROPERTY()
	UDialogueWave* DialogueWave = nullptr;

	UPROPERTY()
	UObject* GenericData = nullptr;

	UPROPERTY()
	UDlgNodeData* NodeData = nullptr;
};

UCLASS()
class UDlgContextTestDerivedEndNode : public UDlgNode_End
{
	GENERATED_BODY()
};

// A dialogue for starting, choosing and resuming: nodes of any class with an owner, child edges and
// enter events (each event named EventName and sent to the owner), start nodes, and the participant
// names the dialogue uses.
class FDlgContextTestGraph
{
public:
	explicit FDlgContextTestGraph(const TCHAR* Name) : Dialogue(FDlgTestBuilder::NewDialogue(Name)) {}

	template <typename TNode = UDlgTestNode>
	TNode* Add(FName Owner, std::initializer_list<int32> Targets = {}, const TCHAR* EnterEventName = nullptr)
	{
		TNode* Node = NewGraphNode<TNode>(Owner, Targets, EnterEventName);
		const int32 NodeIndex = FDlgDialogueTestAccess::NodesOf(*Dialogue).Add(Node);
		FDlgDialogueTestAccess::NodesGUIDToIndexMapOf(*Dialogue).Add(Node->GetGUID(), NodeIndex);
		return Node;
	}

	UDlgTestNode* AddStart(std::initializer_list<int32> Targets)
	{
		UDlgTestNode* Start = NewGraphNode<UDlgTestNode>(NAME_None, Targets, nullptr);
		FDlgDialogueTestAccess::StartNodesOf(*Dialogue).Add(Start);
		return Start;
	}

	void AddNullStart() { FDlgDialogueTestAccess::StartNodesOf(*Dialogue).Add(nullptr); }

	void UseParticipants(std::initializer_list<const TCHAR*> Names)
	{
		for (const TCHAR* Name : Names)
		{
			FDlgDialogueTestAccess::ParticipantsDataOf(*Dialogue).Add(FName(Name));
		}
	}

	UDlgDialogue* Dialogue;

private:
	template <typename TNode>
	TNode* NewGraphNode(FName Owner, std::initializer_list<int32> Targets, const TCHAR* EnterEventName)
	{
		TNode* Node = NewObject<TNode>(Dialogue);
		FDlgNodeTestAccess::GUIDOf(*Node) = FGuid::NewGuid();
		Node->SetNodeParticipantName(Owner);
		for (const int32 Target : Targets)
		{
			Node->AddNodeChild(FDlgEdge(Target));
		}
		if (EnterEventName)
		{
			FDlgEvent Event;
			Event.ParticipantName = Owner;
			Event.EventName = EnterEventName;
			Node->SetNodeEnterEvents({Event});
		}
		return Node;
	}
};

// Participants of every kind the checks tell apart. Script participants answer the name held in their
// ParticipantName variable.
struct FDlgContextTestParticipants
{
	static UDlgContextTestParticipant* Native(const TCHAR* Name)
	{
		UDlgContextTestParticipant* Participant = NewObject<UDlgContextTestParticipant>(GetTransientPackage());
		Participant->ParticipantName = Name;
		return Participant;
	}

	static UObject* Script(const TCHAR* Name)
	{
		UClass* Class = ScriptClass();
		UObject* Participant = NewObject<UObject>(GetTransientPackage(), Class);
		*Class->FindPropertyByName(TEXT("ParticipantName"))->ContainerPtrToValuePtr<FName>(Participant) = Name;
		return Participant;
	}

	static UClass* ScriptClass()
	{
		static UClass* Class = nullptr;
		if (!Class)
		{
			UPackage* Package = CreatePackage(TEXT("/Game/Tests/Context/BP_ContextParticipant"));
			Package->AddToRoot();
			FScriptClassBuilder Builder(Package, TEXT("BP_ContextParticipant_C"), UObject::StaticClass());
			Builder.Implements(UDlgDialogueParticipant::StaticClass());
			Builder.AddVariable<FName>(TEXT("ParticipantName"), NAME_None);
			Builder.AddFunction(TEXT("GetParticipantName"), [](UObject* Self, void* Parms) {
				const UFunction* Signature = UDlgDialogueParticipant::StaticClass()->FindFunctionByName(TEXT("GetParticipantName"));
				*Signature->FindPropertyByName(TEXT("ReturnValue"))->ContainerPtrToValuePtr<FName>(Parms) =
					*Self->GetClass()->FindPropertyByName(TEXT("ParticipantName"))->ContainerPtrToValuePtr<FName>(Self);
			});
			Class = Builder.Build();
			Class->AddToRoot();
		}
		return Class;
	}
};

// The plug-in's reports in a capture: its errors and warnings, without the message log's summaries.
inline int32 CountDialogueReports(const FScopedLogCapture& Capture)
{
	return Capture.CountLines(ELogVerbosity::Error) + Capture.CountLines(ELogVerbosity::Warning);
}
