// The sample session played through the game executable: the console commands of the game module run
// through -ExecCmds against the repository's own Content/, and the printed lines are checked.

#include "GameProcessTest.h"

namespace
{
	class GameSessionTests : public FGameProcessTest
	{
	protected:
		// Each line appears in the log, in this order.
		static void ExpectInOrder(const FGameRun& Result, const std::vector<std::string>& Lines)
		{
			size_t From = 0;
			for (const std::string& Line : Lines)
			{
				const size_t At = Result.Err.find(Line, From);
				ASSERT_NE(At, std::string::npos) << "missing, or out of order: " << Line << "\n" << Result.Err;
				From = At + Line.size();
			}
		}
	};
}

TEST_F(GameSessionTests, StrikesLowerHealthUntilTheTargetDiesOnce)
{
	const FGameRun Result = Play({"Quorin.Characters", "Quorin.Strike Player Enemy", "Quorin.Strike Player Enemy", "Quorin.Strike Player Enemy",
		"Quorin.Strike Enemy Player", "Quorin.Characters"});
	EXPECT_EQ(Result.ExitCode, 0) << Result.Err;
	// What a session prints goes to the log; standard output keeps only the project's name.
	EXPECT_EQ(Result.Out, "Quorin\n");
	ExpectInOrder(Result, {
		// The player's controller possessed its character before play began, so it is on team 0.
		"LogQuorinSession: Player (BP_Player_C, controlled by PlayerController, team 0): health 100.0 / 100.0, attack 25.0, full health",
		"LogQuorinSession: Enemy (BP_Enemy_C, controlled by EnemyController, team 255): health 50.0 / 50.0, attack 15.0, full health",
		"LogQuorinSession: Player strikes Enemy",
		"LogBlueprintUserMessages: Enemy: health 25.0 / 50.0",
		"LogQuorinSession: Enemy: health 50.0 -> 25.0",
		// The blow that reaches zero kills: the death comes before the health change it caused.
		"LogBlueprintUserMessages: Enemy is defeated",
		"LogBlueprintUserMessages: Enemy: health 0.0 / 50.0",
		// Nothing clamps health, and a blow to the dead only changes health.
		"LogBlueprintUserMessages: Enemy: health -25.0 / 50.0",
		"LogQuorinSession: Warning: Quorin.Strike: Enemy is dead and cannot strike",
		"LogQuorinSession: Player (BP_Player_C, controlled by PlayerController, team 0): health 100.0 / 100.0, attack 25.0, full health",
		// The first blow took the full-health tag away.
		"LogQuorinSession: Enemy (BP_Enemy_C, controlled by EnemyController, team 255): health -25.0 / 50.0, attack 15.0, dead",
	});
	EXPECT_EQ(Result.Count("is defeated"), 1u) << Result.Err;
	EXPECT_EQ(Result.Count("Player has fallen"), 0u) << Result.Err;
	EXPECT_EQ(Result.Count("LogBlueprintUserMessages: Player: health"), 0u) << Result.Err;
	// A content asset that fails to load says so as an error.
	EXPECT_EQ(Result.Err.find("Error"), std::string::npos) << Result.Err;
}

TEST_F(GameSessionTests, TheEnemyKillsThePlayer)
{
	std::vector<std::string> Lines(7, "Quorin.Strike Enemy Player");
	Lines.push_back("Quorin.Strike Player Enemy");
	const FGameRun Result = Play(Lines);
	EXPECT_EQ(Result.ExitCode, 0) << Result.Err;
	ExpectInOrder(Result, {
		"LogBlueprintUserMessages: Player: health 85.0 / 100.0",
		"LogBlueprintUserMessages: Player: health 10.0 / 100.0",
		"LogBlueprintUserMessages: Player has fallen",
		"LogBlueprintUserMessages: Player: health -5.0 / 100.0",
		"LogQuorinSession: Warning: Quorin.Strike: Player is dead and cannot strike",
	});
	EXPECT_EQ(Result.Count("has fallen"), 1u) << Result.Err;
}

TEST_F(GameSessionTests, AcquiredAbilitiesReachThePlayerControllerAndAreListed)
{
	const FGameRun Result = Play({"Quorin.Abilities", "Quorin.Abilities Enemy"});
	EXPECT_EQ(Result.ExitCode, 0) << Result.Err;
	ExpectInOrder(Result, {
		// At the start, in the order the player's class lists them; a cost keeps its sign.
		"LogBlueprintUserMessages: PlayerController: ability GA_Fireball_C, cooldown 3.0 s, cost -10.0 Mana",
		"LogBlueprintUserMessages: PlayerController: ability GA_Heal_C, cooldown 8.0 s, cost -5.0 Health",
		"LogQuorinSession: Player has 2 abilities",
		"LogQuorinSession:   GA_Fireball_C: cooldown 3.0 s, cost -10.0 Mana",
		"LogQuorinSession:   GA_Heal_C: cooldown 8.0 s, cost -5.0 Health",
		"LogQuorinSession: Enemy has 0 abilities",
	});
	EXPECT_EQ(Result.Count("PlayerController: ability"), 2u) << Result.Err;
}

TEST_F(GameSessionTests, TriggerRecordsOfAnEpisodeAreLoadedAndListed)
{
	const FGameRun Result = Play({"Quorin.Triggers 1 1 1", "Quorin.Triggers 1 1 2 fluff"});
	EXPECT_EQ(Result.ExitCode, 0) << Result.Err;
	ExpectInOrder(Result, {
		"LogQuorinSession: Module 1, season 1, episode 1: 3 trigger records",
		// The title's NSLOCTEXT form gives its source text; the sentence's escape becomes a line break.
		"LogQuorinSession:   1: Dialogue [Village] \"The guide's welcome\", participant BP_Guide_C, sentence \"Welcome, traveller.\", description \"The guide waits by the well.\"",
		"LogQuorinSession:   2: Exploration [Village, Well] \"The old well\", participant none, sentence \"\", description \"A well, dry for years.\"",
		"LogQuorinSession:   3: Dialogue [Forest] \"A stranger on the path\", participant BP_Enemy_C, sentence \"Turn back\\nwhile you can.\", description \"Someone blocks the path.\"",
		"LogQuorinSession: Module 1, season 1, episode 2: 1 trigger record",
		"LogQuorinSession:   10: Exploration [Forest] \"A clearing\", participant none, sentence \"\", description \"The ",
	});
	// With fluff, the exploration trigger's description is one of the module's fluff descriptions.
	EXPECT_EQ(Result.Count("description \"The wind moves the grass.\"") + Result.Count("description \"The birds fall silent.\""), 1u) << Result.Err;
}

TEST_F(GameSessionTests, BadArgumentsSayWhatIsWrongAndTheGameGoesOn)
{
	struct FCase { const char* Line; const char* Says; };
	const FCase Cases[] = {
		{"Quorin.Characters all", "Usage: Quorin.Characters"},
		{"Quorin.Strike", "Usage: Quorin.Strike <Attacker> <Target>"},
		{"Quorin.Strike Player", "Usage: Quorin.Strike <Attacker> <Target>"},
		{"Quorin.Strike Player Enemy Enemy", "Usage: Quorin.Strike <Attacker> <Target>"},
		{"Quorin.Strike Nobody Enemy", "Quorin.Strike: no character named 'Nobody' (the characters are: Player, Enemy, Guide)"},
		{"Quorin.Strike Player Ghost", "Quorin.Strike: no character named 'Ghost'"},
		{"Quorin.Abilities Player Enemy", "Usage: Quorin.Abilities [Character]"},
		{"Quorin.Abilities Nobody", "Quorin.Abilities: no character named 'Nobody'"},
		{"Quorin.Triggers", "Usage: Quorin.Triggers <Module> <Season> <Episode> [fluff]"},
		{"Quorin.Triggers 1 1", "Usage: Quorin.Triggers"},
		{"Quorin.Triggers 1 1 1 more", "Usage: Quorin.Triggers"},
		{"Quorin.Triggers 1 1 9", "Quorin.Triggers: no trigger records for module '1', season '1', episode '9'"},
		{"Quorin.Triggers 7 1 1", "Quorin.Triggers: no trigger records for module '7'"},
		// Paths that would leave the content directory are refused like missing files.
		{"Quorin.Triggers ../../.. 1 1", "Quorin.Triggers: no trigger records for module '../../..'"},
		{"Quorin.Triggers /etc 1 1", "Quorin.Triggers: no trigger records for module '/etc'"},
	};
	std::vector<std::string> Lines;
	for (const FCase& Case : Cases) { Lines.push_back(Case.Line); }
	// Still playing afterwards: the blow lands.
	Lines.push_back("Quorin.Strike Player Enemy");
	const FGameRun Result = Play(Lines);
	EXPECT_EQ(Result.ExitCode, 0) << Result.Err;
	size_t From = 0;
	for (const FCase& Case : Cases)
	{
		const size_t At = Result.Err.find(std::string("LogQuorinSession: Warning: ") + Case.Says, From);
		ASSERT_NE(At, std::string::npos) << Case.Line << "\n" << Result.Err;
		From = At;
	}
	EXPECT_NE(Result.Err.find("LogQuorinSession: Enemy: health 50.0 -> 25.0", From), std::string::npos) << Result.Err;
	EXPECT_EQ(Result.Count("Module 1, season 1"), 0u) << Result.Err;
}
