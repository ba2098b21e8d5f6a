#pragma once

// UDlgNode_SpeechSequence: several lines, each with its own speaker, stepped through one option at a
// time while the node stays active; after the last line its real children are offered.

#include "Containers/Array.h"
#include "Containers/Set.h"
#include "Containers/String.h"
#include "CoreTypes.h"
#include "DlgEdge.h"
#include "Internationalization/Text.h"
#include "Nodes/DlgNode.h"
#include "UObject/Class.h"
#include "UObject/NameTypes.h"
#include "UObject/ObjectMacros.h"
#include "DlgNode_SpeechSequence.generated.h"

#ifndef ZEVAVOREV_API
#define ZEVAVOREV_API
#endif

class UDialogueWave;
class UDlgContext;
class UDlgNodeData;
class USoundBase;
class UZevAvorevSettings;

// One line of a speech sequence.
USTRUCT(BlueprintType)
struct ZEVAVOREV_API FDlgSpeechSequenceEntry
{
	GENERATED_BODY()

public:
	// The participant that says the line.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Dialogue|SpeechSequence")
	FName Speaker;

	// Not formatted: a sequence has no text arguments.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Dialogue|SpeechSequence")
	FText Text;

	// The text of the option that moves on from this line.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Dialogue|SpeechSequence")
	FText EdgeText;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Dialogue|SpeechSequence")
	FName SpeakerState;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Instanced, Category = "Dialogue|SpeechSequence")
	UDlgNodeData* NodeData = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Dialogue|SpeechSequence")
	USoundBase* VoiceSoundWave = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Dialogue|SpeechSequence")
	UDialogueWave* VoiceDialogueWave = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Dialogue|SpeechSequence")
	UObject* GenericData = nullptr;
};

template <>
struct TStructOpsTypeTraits<FDlgSpeechSequenceEntry> : public TStructOpsTypeTraitsBase2<FDlgSpeechSequenceEntry>
{
	enum
	{
		WithCopy = true,
	};
};

UCLASS(EditInlineNew)
class ZEVAVOREV_API UDlgNode_SpeechSequence : public UDlgNode
{
	GENERATED_BODY()

public:
	FString GetDesc() override { return TEXT("Sequence of lines, each with its own speaker, stepped through one option at a time."); }

	// Starts again at the first line.
	bool HandleNodeEnter(UDlgContext& Context, TSet<const UDlgNode*> NodesEnteredWithThisStep) override;
	// The current line's inner edge, unevaluated; at the last line the real children.
	bool ReevaluateChildren(UDlgContext& Context, TSet<const UDlgNode*> AlreadyEvaluated) override;
	// Moves to the next line whatever the option; after the last line enters the chosen real child.
	bool OptionSelected(int32 OptionIndex, bool bFromAll, UDlgContext& Context) override;

	// A choice received through replication: makes that line current, or leaves through the real children.
	bool OptionSelectedFromReplicated(int32 OptionIndex, bool bFromAll, UDlgContext& Context);

	// The current line's speaker; OwnerName before the first entry.
	FName GetNodeParticipantName() const override;
	// OwnerName, then the speakers of the lines.
	void GetAssociatedParticipants(TArray<FName>& OutArray) const override;

	// Default texts and remapping for the lines; the inner edges keep what the asset saved.
	void UpdateTextsValuesFromDefaultsAndRemappings(const UZevAvorevSettings& Settings, bool bEdges, bool bUpdateGraphNode = true) override;
	void UpdateTextsNamespacesAndKeys(const UZevAvorevSettings& Settings, bool bEdges, bool bUpdateGraphNode = true) override {}

	// The current line's values; empty, None or null when no line is current.
	const FText& GetNodeText() const override;
	USoundBase* GetNodeVoiceSoundBase() const override;
	UDialogueWave* GetNodeVoiceDialogueWave() const override;
	FName GetSpeakerState() const override;
	void AddAllSpeakerStatesIntoSet(TSet<FName>& OutStates) const override;
	UObject* GetNodeGenericData() const override;
	UDlgNodeData* GetNodeData() const override;

	UFUNCTION(BlueprintPure, Category = "Dialogue|Node")
	const TArray<FDlgSpeechSequenceEntry>& GetNodeSpeechSequence() const { return SpeechSequence; }

	UFUNCTION(BlueprintPure, Category = "Dialogue|Node")
	bool HasSpeechSequences() const { return SpeechSequence.Num() > 0; }

protected:
	// The line at SequenceEntryIndex, or null.
	const FDlgSpeechSequenceEntry* GetCurrentEntry() const;

protected:
	// The lines in order.
	UPROPERTY(EditAnywhere, Category = "Dialogue|Node")
	TArray<FDlgSpeechSequenceEntry> SpeechSequence;

	// Entry k is the single option offered while line k is current (every line but the last).
	UPROPERTY()
	TArray<FDlgEdge> InnerEdges;

	// The current line, on the node itself: every context of the dialogue shares it. -1 until the node
	// is first entered.
	int32 SequenceEntryIndex = INDEX_NONE;
};
