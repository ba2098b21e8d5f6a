/*
 * Plays several lines of speech from one dialogue node, one at a time, before offering the node's
 * real children. SequenceEntryIndex is the shared state: entering resets it, each choice advances
 * it, and the getters read the current line through GetCurrentEntry. Until the last line,
 * ReevaluateChildren offers one inner edge as the sole option; on the last line the base class
 * gathers the real child edges.
 */
#include "Nodes/DlgNode_SpeechSequence.h"

#include "DlgContext.h"
#include "DlgLocalizationHelper.h"
#include "ZevAvorevSettings.h"

bool UDlgNode_SpeechSequence::HandleNodeEnter(UDlgContext& Context, TSet<const UDlgNode*> NodesEnteredWithThisStep)
{
	// Reset before the base entry runs, so a second visit does not resume at the line where an
	// earlier one stopped.
	SequenceEntryIndex = 0;
	return Super::HandleNodeEnter(Context, NodesEnteredWithThisStep);
}

bool UDlgNode_SpeechSequence::ReevaluateChildren(UDlgContext& Context, TSet<const UDlgNode*> AlreadyEvaluated)
{
	// The context keeps both lists between calls, so without this the previous line's option would
	// stay beside the new one.
	Context.GetMutableOptionsArray().Empty();
	Context.GetMutableAllOptionsArray().Empty();

	// A context resumed here without entering the node finds the index never set: start at the first line.
	if (SequenceEntryIndex < 0)
	{
		SequenceEntryIndex = 0;
	}

	// With three lines, indices 0 and 1 offer their inner edge, while index 2 (3 - 1) falls to the
	// base class.
	if (SequenceEntryIndex == SpeechSequence.Num() - 1)
	{
		return Super::ReevaluateChildren(Context, AlreadyEvaluated);
	}

	// The line's own option moves on unconditionally: its conditions and target are not evaluated.
	if (InnerEdges.IsValidIndex(SequenceEntryIndex))
	{
		const FDlgEdge& InnerEdge = InnerEdges[SequenceEntryIndex];
		Context.GetMutableOptionsArray().Add(InnerEdge);
		Context.GetMutableAllOptionsArray().Add(FDlgEdgeData(true, InnerEdge));
		return true;
	}
	return false;
}

bool UDlgNode_SpeechSequence::OptionSelected(int32 OptionIndex, bool bFromAll, UDlgContext& Context)
{
	const TSet<const UDlgNode*> OnlyThisNode{this};
	if (SequenceEntryIndex >= 0 && SequenceEntryIndex < SpeechSequence.Num() - 1)
	{
		// OptionIndex is ignored here, since any choice in mid-sequence means "next line".
		++SequenceEntryIndex;
		return ReevaluateChildren(Context, OnlyThisNode);
	}

	// After the last line the chosen real child is entered.
	SequenceEntryIndex = 0;
	// Calls the base version directly: with the index back at 0, this class's override would offer
	// the first line's inner edge again in a longer sequence, and OptionIndex would not refer to
	// the real children.
	Super::ReevaluateChildren(Context, OnlyThisNode);
	return Super::OptionSelected(OptionIndex, bFromAll, Context);
}

bool UDlgNode_SpeechSequence::OptionSelectedFromReplicated(int32 OptionIndex, bool bFromAll, UDlgContext& Context)
{
	const TSet<const UDlgNode*> OnlyThisNode{this};
	// Here OptionIndex is a line number to jump to, not a step. With three lines, 0 to 2 select a
	// line; other values go on to the base class unchanged.
	if (OptionIndex >= 0 && OptionIndex < SpeechSequence.Num())
	{
		SequenceEntryIndex = OptionIndex;
		return ReevaluateChildren(Context, OnlyThisNode);
	}

	SequenceEntryIndex = 0;
	Super::ReevaluateChildren(Context, OnlyThisNode);
	return Super::OptionSelected(OptionIndex, bFromAll, Context);
}

FName UDlgNode_SpeechSequence::GetNodeParticipantName() const
{
	const FDlgSpeechSequenceEntry* Entry = GetCurrentEntry();
	// OwnerName stands in only when there is no current line; a line whose Speaker is None still
	// yields None.
	return Entry ? Entry->Speaker : OwnerName;
}

void UDlgNode_SpeechSequence::GetAssociatedParticipants(TArray<FName>& OutArray) const
{
	Super::GetAssociatedParticipants(OutArray);
	for (const FDlgSpeechSequenceEntry& Entry : SpeechSequence)
	{
		if (!Entry.Speaker.IsNone())
		{
			OutArray.AddUnique(Entry.Speaker);
		}
	}
}

void UDlgNode_SpeechSequence::UpdateTextsValuesFromDefaultsAndRemappings(const UZevAvorevSettings& Settings, bool bEdges, bool bUpdateGraphNode)
{
	for (FDlgSpeechSequenceEntry& Entry : SpeechSequence)
	{
		// Only empty texts are filled, so authored ones survive. Filling comes before remapping,
		// so the default can be remapped too.
		if (Settings.bSetDefaultEdgeTexts && Entry.EdgeText.IsEmpty())
		{
			Entry.EdgeText = Settings.DefaultTextEdgeToNormalNode;
		}
		FDlgLocalizationHelper::UpdateTextFromRemapping(Settings, Entry.Text);
		FDlgLocalizationHelper::UpdateTextFromRemapping(Settings, Entry.EdgeText);
	}
	Super::UpdateTextsValuesFromDefaultsAndRemappings(Settings, bEdges, bUpdateGraphNode);
}

const FText& UDlgNode_SpeechSequence::GetNodeText() const
{
	const FDlgSpeechSequenceEntry* Entry = GetCurrentEntry();
	return Entry ? Entry->Text : FText::GetEmpty();
}

USoundBase* UDlgNode_SpeechSequence::GetNodeVoiceSoundBase() const
{
	const FDlgSpeechSequenceEntry* Entry = GetCurrentEntry();
	return Entry ? Entry->VoiceSoundWave : nullptr;
}

UDialogueWave* UDlgNode_SpeechSequence::GetNodeVoiceDialogueWave() const
{
	const FDlgSpeechSequenceEntry* Entry = GetCurrentEntry();
	return Entry ? Entry->VoiceDialogueWave : nullptr;
}

FName UDlgNode_SpeechSequence::GetSpeakerState() const
{
	const FDlgSpeechSequenceEntry* Entry = GetCurrentEntry();
	return Entry ? Entry->SpeakerState : NAME_None;
}

void UDlgNode_SpeechSequence::AddAllSpeakerStatesIntoSet(TSet<FName>& OutStates) const
{
	for (const FDlgSpeechSequenceEntry& Entry : SpeechSequence)
	{
		// None is added as well, unlike in GetAssociatedParticipants.
		OutStates.Add(Entry.SpeakerState);
	}
}

UObject* UDlgNode_SpeechSequence::GetNodeGenericData() const
{
	const FDlgSpeechSequenceEntry* Entry = GetCurrentEntry();
	return Entry ? Entry->GenericData : nullptr;
}

UDlgNodeData* UDlgNode_SpeechSequence::GetNodeData() const
{
	const FDlgSpeechSequenceEntry* Entry = GetCurrentEntry();
	return Entry ? Entry->NodeData : nullptr;
}

// Null for an empty sequence or an index still negative before entry. The pointer refers into
// SpeechSequence, so do not keep it across changes to that array.
const FDlgSpeechSequenceEntry* UDlgNode_SpeechSequence::GetCurrentEntry() const
{
	return SpeechSequence.IsValidIndex(SequenceEntryIndex) ? &SpeechSequence[SequenceEntryIndex] : nullptr;
}
