#pragma once

// Dialogue fixtures for tests: a concrete node class, a builder that fills a dialogue's graph (GUIDs
// and the GUID map included), and dialogues made as the package loader makes an asset saved at a
// given custom version.

#include <functional>
#include <initializer_list>

#include "Containers/String.h"
#include "DlgDialogue.h"
#include "DlgTestAccess.h"
#include "Misc/Optional.h"
#include "DlgNodeData.h"
#include "Nodes/DlgNode.h"
#include "Serialization/CustomVersion.h"
#include "Sound/SoundBase.h"
#include "UObject/LinkerCustomVersion.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"
#include "DlgTestBuilder.generated.h"

// A node with the base behaviour, whose protected settings tests can set. With bEndsDialogue it ends
// the dialogue from its option gathering, as an end node does; Voice is its voice sound.
UCLASS()
class UDlgTestNode : public UDlgNode
{
	GENERATED_BODY()

public:
	void OnCreatedInEditor() override { CreatedInEditorCalls++; }

	bool ReevaluateChildren(UDlgContext& Context, TSet<const UDlgNode*> AlreadyEvaluated) override
	{
		return !bEndsDialogue && Super::ReevaluateChildren(Context, MoveTemp(AlreadyEvaluated));
	}

	USoundBase* GetNodeVoiceSoundBase() const override { return Voice; }

	void SetGUID(const FGuid& InGUID) { NodeGUID = InGUID; }
	void SetEnterRestriction(EDlgEntryRestriction InRestriction) { EnterRestriction = InRestriction; }
	void SetCheckChildrenOnEvaluation(bool bCheck) { bCheckChildrenOnEvaluation = bCheck; }

	int32 CreatedInEditorCalls = 0;
	bool bEndsDialogue = false;

	UPROPERTY()
	USoundBase* Voice = nullptr;
};

UCLASS()
class UDlgTestNodeData : public UDlgNodeData
{
	GENERATED_BODY()
};

class FDlgTestBuilder
{
public:
	using FAccess = FDlgDialogueTestAccess;

	explicit FDlgTestBuilder(UDlgDialogue& InDialogue) : Dialogue(InDialogue) {}

	// A package path of its own for every fixture, so that names never collide between tests.
	static FString UniquePackageName(const TCHAR* BaseName)
	{
		static int32 Counter = 0;
		return FString::Printf(TEXT("/Game/Tests/Dialogue/%s_%d"), BaseName, ++Counter);
	}

	// A dialogue made in memory (at the latest version), alone in its package.
	static UDlgDialogue* NewDialogue(const TCHAR* Name = TEXT("Dialogue"))
	{
		UPackage* Package = CreatePackage(*UniquePackageName(Name));
		return NewObject<UDlgDialogue>(Package, UDlgDialogue::StaticClass(), FName(Name));
	}

	// A dialogue as the loader makes one for an asset saved at Version: its package's version table
	// holds Version (or, when unset, lacks the dialogue's version), the object is created about to be
	// loaded, Fill sets its data, then the flag is cleared and PostLoad runs.
	static UDlgDialogue* LoadDialogue(TOptional<int32> Version, const std::function<void(FDlgTestBuilder&)>& Fill = nullptr)
	{
		UPackage* Package = CreatePackage(*UniquePackageName(TEXT("Loaded")));
		FCustomVersionContainer Versions;
		if (Version.IsSet())
		{
			Versions.SetVersion(FDlgDialogueObjectVersion::GUID, Version.GetValue(), TEXT("Dev-DlgDialogue"));
		}
		FLinkerCustomVersion::SetPackageVersions(Package, Versions);

		UDlgDialogue* Dialogue = NewObject<UDlgDialogue>(Package, UDlgDialogue::StaticClass(), TEXT("Loaded"), RF_NeedLoad | RF_WasLoaded);
		if (Fill)
		{
			FDlgTestBuilder Builder(*Dialogue);
			Fill(Builder);
		}
		Dialogue->ClearFlags(RF_NeedLoad);
		Dialogue->PostLoad();
		return Dialogue;
	}

	// A node with a new GUID and one edge per target, appended to Nodes and mapped by its GUID.
	UDlgTestNode* AddNode(std::initializer_list<int32> Targets = {})
	{
		UDlgTestNode* Node = NewNode(Targets);
		const int32 NodeIndex = FAccess::NodesOf(Dialogue).Add(Node);
		FAccess::NodesGUIDToIndexMapOf(Dialogue).Add(Node->GetGUID(), NodeIndex);
		return Node;
	}

	void AddNullNode() { FAccess::NodesOf(Dialogue).Add(nullptr); }

	UDlgTestNode* AddStartNode(std::initializer_list<int32> Targets = {})
	{
		UDlgTestNode* Node = NewNode(Targets);
		FAccess::StartNodesOf(Dialogue).Add(Node);
		return Node;
	}

	// A node for the single start node of old assets.
	UDlgTestNode* SetLegacyStartNode(std::initializer_list<int32> Targets = {})
	{
		UDlgTestNode* Node = NewNode(Targets);
		FAccess::StartNodeOf(Dialogue) = Node;
		return Node;
	}

	UDlgTestNode* NewNode(std::initializer_list<int32> Targets)
	{
		UDlgTestNode* Node = NewObject<UDlgTestNode>(&Dialogue);
		Node->SetGUID(FGuid::NewGuid());
		for (const int32 Target : Targets)
		{
			Node->AddNodeChild(FDlgEdge(Target));
		}
		return Node;
	}

	UDlgDialogue& Dialogue;
};
