#pragma once

// UDlgNode_Speech: one line said by the node's owner, with its voice and project data; its child edges
// are the answers. As a virtual parent it offers the options of its first satisfied child node instead.

#include "Containers/Array.h"
#include "Containers/Set.h"
#include "Containers/String.h"
#include "CoreTypes.h"
#include "DlgTextArgument.h"
#include "Internationalization/Text.h"
#include "Nodes/DlgNode.h"
#include "UObject/NameTypes.h"
#include "UObject/ObjectMacros.h"
#include "DlgNode_Speech.generated.h"

#ifndef ZEVAVOREV_API
#define ZEVAVOREV_API
#endif

class UDialogueWave;
class UDlgContext;
class UDlgNodeData;
class USoundBase;
class UZevAvorevSettings;

UCLASS(EditInlineNew)
class ZEVAVOREV_API UDlgNode_Speech : public UDlgNode
{
	GENERATED_BODY()

public:
	FString GetDesc() override { return TEXT("Normal dialogue node: one line said by the node's owner."); }

	// Gives the node data of the settings' default class when none is set.
	void OnCreatedInEditor() override;

	// The line is formatted before the enter events fire; a virtual parent also marks the child whose
	// options it offers as visited.
	bool HandleNodeEnter(UDlgContext& Context, TSet<const UDlgNode*> NodesEnteredWithThisStep) override;
	bool ReevaluateChildren(UDlgContext& Context, TSet<const UDlgNode*> AlreadyEvaluated) override;

	// OwnerName, then the participants of the text arguments.
	void GetAssociatedParticipants(TArray<FName>& OutArray) const override;

	void UpdateTextsValuesFromDefaultsAndRemappings(const UZevAvorevSettings& Settings, bool bEdges, bool bUpdateGraphNode = true) override;
	void UpdateTextsNamespacesAndKeys(const UZevAvorevSettings& Settings, bool bEdges, bool bUpdateGraphNode = true) override {}
	void RebuildTextArguments(bool bEdges, bool bUpdateGraphNode = true) override;
	void RebuildTextArgumentsFromPreview(const FText& Preview) override;
	void RebuildConstructedText(const UDlgContext& Context) override;

	const TArray<FDlgTextArgument>& GetTextArguments() const override { return TextArguments; }
	// The constructed line once the node was entered with arguments, else the authored line.
	const FText& GetNodeText() const override;
	const FText& GetNodeUnformattedText() const override { return Text; }
	USoundBase* GetNodeVoiceSoundBase() const override { return VoiceSoundWave; }
	UDialogueWave* GetNodeVoiceDialogueWave() const override { return VoiceDialogueWave; }
	FName GetSpeakerState() const override { return SpeakerState; }
	void AddAllSpeakerStatesIntoSet(TSet<FName>& OutStates) const override { OutStates.Add(SpeakerState); }
	UObject* GetNodeGenericData() const override { return GenericData; }
	UDlgNodeData* GetNodeData() const override { return NodeData; }

	UFUNCTION(BlueprintPure, Category = "Dialogue|Node")
	virtual bool IsVirtualParent() const { return bIsVirtualParent; }
	virtual void SetIsVirtualParent(bool bValue) { bIsVirtualParent = bValue; }

	// The argument list follows the new text; the edges are left alone.
	virtual void SetNodeText(const FText& InText);

protected:
	// Offers the options of the first satisfied child node instead of its own children.
	UPROPERTY(EditAnywhere, Category = "Dialogue|Node")
	bool bIsVirtualParent = false;

	// As a virtual parent, also fires the enter events of the child whose options are offered.
	UPROPERTY(EditAnywhere, Category = "Dialogue|Node")
	bool bVirtualParentFireDirectChildEnterEvents = true;

	// The line, possibly with {arguments}.
	UPROPERTY(EditAnywhere, Category = "Dialogue|Node")
	FText Text;

	// One record per argument of Text.
	UPROPERTY(EditAnywhere, EditFixedSize, Category = "Dialogue|Node")
	TArray<FDlgTextArgument> TextArguments;

	UPROPERTY(EditAnywhere, Category = "Dialogue|Node")
	FName SpeakerState;

	UPROPERTY(EditAnywhere, Instanced, Category = "Dialogue|Node")
	UDlgNodeData* NodeData = nullptr;

	UPROPERTY(EditAnywhere, Category = "Dialogue|Node")
	USoundBase* VoiceSoundWave = nullptr;

	UPROPERTY(EditAnywhere, Category = "Dialogue|Node")
	UDialogueWave* VoiceDialogueWave = nullptr;

	UPROPERTY(EditAnywhere, Category = "Dialogue|Node")
	UObject* GenericData = nullptr;

	// Run-time values, on the node itself: every context of the dialogue shares them.

	// Text formatted with its arguments at the last entry.
	FText ConstructedText;

	// As a virtual parent, the node index of the child whose options were gathered last; -1 for none.
	int32 ShownChildNodeIndex = INDEX_NONE;
};
