// The sample content's dialogues played through the game executable: a scripted session through
// -ExecCmds, whose transcript (the session's own log lines) is compared line by line with
// Tests/Data/DialogueSession.txt. Run with QUORIN_UPDATE_GOLDEN=1 to rewrite that file, then read the
// difference before keeping it.

#include "GameProcessTest.h"

#include <algorithm>

namespace
{
	const char* const TranscriptFile = QUORIN_PROJECT_ROOT "/Engine/Source/Runtime/Launch/Tests/Data/DialogueSession.txt";

	// Meets the guide (twice, the second time as an acquaintance), buys a potion and answers a typed line
	// that is no option, comes back to the shop (the history remembers the visit), takes the quest,
	// defeats the enemy for its reward, and changes the map in the middle of a dialogue, after which
	// neither the history nor the characters' values are remembered.
	const std::vector<std::string> SessionLines = {
		"Quorin.Dialogues", "Quorin.Talk Nowhere",
		"Quorin.Talk Greeting", "1", "2",
		"Quorin.Talk Greeting", "1",
		"Quorin.Talk Shop", "1", "hello", "7", "2",
		"Quorin.Talk Shop", "2",
		"Quorin.Talk Quest", "1", "1",
		"Quorin.Strike Player Enemy", "Quorin.Strike Player Enemy",
		"Quorin.Talk Quest", "1",
		"3",
		"Quorin.Talk Shop", "open Nowhere", "open Entry",
		"Quorin.Talk Shop", "2",
	};

	// What the session itself says: the dialogues, the characters and the content's prints, the answers
	// to typed lines, map loads (and a refused one) and the dialogue plug-in's reports.
	bool IsTranscriptLine(const std::string& Line)
	{
		for (const char* Prefix : {"LogQuorinDialogue:", "LogQuorinSession:", "LogBlueprintUserMessages:", "LogMapLoader: Loaded map", "LogLaunch: Warning:", "Dialogue Plugin:", "Warning: Command not recognized"})
		{
			if (Line.rfind(Prefix, 0) == 0) { return true; }
		}
		return false;
	}

	std::vector<std::string> Lines(const std::string& Text, bool bTranscriptOnly)
	{
		std::vector<std::string> Result;
		std::istringstream Stream(Text);
		for (std::string Line; std::getline(Stream, Line);)
		{
			if (!bTranscriptOnly || IsTranscriptLine(Line)) { Result.push_back(Line); }
		}
		return Result;
	}

	using DialogueSessionTests = FGameProcessTest;
}

TEST_F(DialogueSessionTests, TheScriptedSessionPrintsTheCheckedInTranscript)
{
	const FGameRun Result = Play(SessionLines);
	const std::string& Err = Result.Err;
	ASSERT_EQ(Result.ExitCode, 0) << Err;
	EXPECT_EQ(Err.find("Error"), std::string::npos) << Err;
	const std::vector<std::string> Actual = Lines(Err, true);

	if (const char* Update = std::getenv("QUORIN_UPDATE_GOLDEN"); Update && std::string(Update) == "1")
	{
		std::ofstream File(TranscriptFile, std::ios::binary | std::ios::trunc);
		for (const std::string& Line : Actual) { File << Line << "\n"; }
		GTEST_SKIP() << "rewrote " << TranscriptFile;
	}

	const std::vector<std::string> Expected = Lines(ReadWholeFile(TranscriptFile), false);
	ASSERT_FALSE(Expected.empty()) << "missing " << TranscriptFile;
	for (size_t Index = 0; Index < std::max(Expected.size(), Actual.size()); ++Index)
	{
		const std::string Want = Index < Expected.size() ? Expected[Index] : "(nothing)";
		const std::string Got = Index < Actual.size() ? Actual[Index] : "(nothing)";
		ASSERT_EQ(Got, Want) << "line " << Index + 1 << " of the transcript differs; the whole log:\n" << Err;
	}
}
