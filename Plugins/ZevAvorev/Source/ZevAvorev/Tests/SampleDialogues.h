#pragma once

// The sample game's dialogues, built in memory as an author would build them. Content/Dialogues holds
// their JSON files as the system's own writer exports them; the text-file tests compare the two, and
// rewrite the files when run with QUORIN_UPDATE_GOLDEN=1.
//
// Participants: "Guide" and "Player".
// - Greeting: the guide meets the player, a selector picks the welcome (BoolCall bMetGuide), a speech
//   sequence tells of the valley; events MetPlayer (Guide), ModifyBool bMetGuide, ModifyName LastSpokeTo.
// - Shop: a potion for ten gold (ClassIntVariable Gold), buying changes Gold and Potions, a proxy
//   offers the potion again.
// - Quest: the keep's enemy; IntCall QuestStage, EventCall EnemyDefeated, an enter condition on
//   ClassBoolVariable bIsHero; events QuestGiven and QuestCompleted (Guide), the reward changes Gold,
//   QuestStage and bIsHero.

#include "Containers/Array.h"
#include "Containers/String.h"

class UDlgDialogue;

struct FSampleDialogue
{
	// The asset's name, and so its file name: Content/Dialogues/<Name>.dlg.json.
	const TCHAR* Name;
	void (*Build)(UDlgDialogue& Dialogue);
};

const TArray<FSampleDialogue>& GetSampleDialogues();

// A new dialogue named after the sample, alone in a package of its own, built and refreshed.
UDlgDialogue* BuildSampleDialogue(const FSampleDialogue& Sample);

// The checked-in file of the sample, in the source tree.
FString GetSampleDialogueSourceFile(const FSampleDialogue& Sample);
