/*
 * Starts the built game as a process and judges each run from outside, by its exit code, its
 * standard output and the log on standard error. The tests cover booting, the order of console
 * lines, the end of the input, and the choice of map and game instance class. Some run on the
 * repository's content; others first write a small project into the test's temporary folder, so
 * that its maps and settings can be chosen or broken.
 */
#include "GameProcessTest.h"

namespace
{
	using LaunchTests = FGameProcessTest;

	const char* const EngineIni =
		"[/Script/Engine.GameMapsSettings]\n"
		"GameDefaultMap=/Game/Maps/Start.Start\n"
		"GameInstanceClass=/Script/Engine.GameInstance\n";
	const char* const StartMap = "{\"Actors\": [{\"Class\": \"/Script/Engine.Actor\", \"Name\": \"Marker\"}]}";
}

TEST_F(LaunchTests, BootsLoadsTheDefaultMapTicksAndQuits)
{
	const FGameRun Result = RunGame(QUORIN_PROJECT_ROOT, "-Unattended -ExecCmds=\"quit\"", "");
	EXPECT_EQ(Result.ExitCode, 0) << Result.Err;
	// The project's name is the first line of standard output, with no prompt under -Unattended.
	EXPECT_EQ(Result.Out, "Quorin\n");
	EXPECT_NE(Result.Err.find("Loaded map /Game/Maps/Entry"), std::string::npos) << Result.Err;
	// The loop ticks before it takes a console line, so even a quit given first lets one frame
	// pass: the count goes to 1, quit sets the exit flag, and the loop condition then fails.
	EXPECT_NE(Result.Err.find("Exiting after 1 frames"), std::string::npos) << Result.Err;
	// quit ended the game, not the end of the input.
	EXPECT_EQ(Result.Err.find("The console input has ended"), std::string::npos) << Result.Err;
	EXPECT_EQ(Result.Err.find("ERROR"), std::string::npos) << Result.Err;
}

TEST_F(LaunchTests, ConsoleLinesRunInOrderAndAnUnknownOneIsReported)
{
	// -ExecCmds lines run before standard input's; an unknown command does not stop the game.
	const FGameRun Result = RunGame(QUORIN_PROJECT_ROOT, "-Unattended -ExecCmds=\"first_unknown; second_unknown\"", "third_unknown\r\n\nexit\nnever_reached\n");
	EXPECT_EQ(Result.ExitCode, 0) << Result.Err;
	const size_t First = Result.Err.find("Command not recognized: first_unknown");
	const size_t Second = Result.Err.find("Command not recognized: second_unknown");
	const size_t Third = Result.Err.find("Command not recognized: third_unknown");
	// npos is the largest size_t, so a missing third line would still pass Second < Third; the
	// positions are checked before they are compared.
	ASSERT_NE(First, std::string::npos) << Result.Err;
	ASSERT_NE(Second, std::string::npos) << Result.Err;
	ASSERT_NE(Third, std::string::npos) << Result.Err;
	EXPECT_LT(First, Second);
	EXPECT_LT(Second, Third);
	// The carriage return is dropped and the blank line skipped, then exit stops the loop while
	// never_reached is still waiting in the buffer.
	EXPECT_EQ(Result.Err.find("never_reached"), std::string::npos) << Result.Err;
	EXPECT_EQ(Result.Err.find("The console input has ended"), std::string::npos) << Result.Err;
}

TEST_F(LaunchTests, TheEndOfTheInputEndsTheGame)
{
	// No switches at all, as the README's run command starts it: input that is not a terminal ends.
	for (const char* Input : {"", "quit", "no_such_command"})
	{
		// None of these inputs has a final line break. The empty one ends the loop at its first
		// read; the other two are held until a read reports the end, and only then run as the last
		// line.
		const FGameRun Result = RunGame(QUORIN_PROJECT_ROOT, "", Input);
		EXPECT_EQ(Result.ExitCode, 0) << Input << "\n" << Result.Err;
		// Standard input is a file here, so no prompt is printed even without -Unattended.
		EXPECT_EQ(Result.Out, "Quorin\n") << Input;
		EXPECT_NE(Result.Err.find("Loaded map /Game/Maps/Entry"), std::string::npos) << Result.Err;
	}
}

TEST_F(LaunchTests, AMapOnTheCommandLineReplacesTheDefault)
{
	const std::filesystem::path Root = MakeProject(EngineIni, {{"Start.map.json", StartMap}, {"Other.map.json", StartMap}});
	// The map must come before the switches, because only the first token is considered as a map
	// name.
	const FGameRun Result = RunGame(Root, "/Game/Maps/Other -Unattended -ExecCmds=quit", "");
	EXPECT_EQ(Result.ExitCode, 0) << Result.Err;
	EXPECT_NE(Result.Err.find("Loaded map /Game/Maps/Other"), std::string::npos) << Result.Err;
	EXPECT_EQ(Result.Err.find("Loaded map /Game/Maps/Start"), std::string::npos) << Result.Err;
}

TEST_F(LaunchTests, AMalformedMapSaysWhichFileAndTheDefaultMapLoads)
{
	// The value after "Class" is missing on the second line of the text, which is the line number
	// expected below.
	const std::filesystem::path Root = MakeProject(EngineIni, {{"Start.map.json", StartMap}, {"Broken.map.json", "{\"Actors\": [\n  {\"Class\": }\n]}"}});
	const FGameRun Result = RunGame(Root, "/Game/Maps/Broken -Unattended -ExecCmds=quit", "");
	EXPECT_EQ(Result.ExitCode, 0) << Result.Err;
	const std::string BrokenFile = (Root / "Content" / "Maps" / "Broken.map.json").string();
	const size_t Report = Result.Err.find("Map " + BrokenFile + ": not valid JSON");
	ASSERT_NE(Report, std::string::npos) << Result.Err;
	// The reader's message gives the place.
	EXPECT_NE(Result.Err.find("Line: 2", Report), std::string::npos) << Result.Err;
	EXPECT_NE(Result.Err.find("Loaded map /Game/Maps/Start"), std::string::npos) << Result.Err;
	EXPECT_EQ(Result.Err.find("Loaded map /Game/Maps/Broken"), std::string::npos) << Result.Err;
}

TEST_F(LaunchTests, AnUnknownGameInstanceClassFallsBackToTheEngines)
{
	const std::filesystem::path Root = MakeProject("[/Script/Engine.GameMapsSettings]\nGameDefaultMap=/Game/Maps/Start\nGameInstanceClass=/Script/Engine.NoSuchInstance\n", {{"Start.map.json", StartMap}});
	// With no -ExecCmds, quit arrives through standard input.
	const FGameRun Result = RunGame(Root, "-Unattended", "quit\n");
	EXPECT_EQ(Result.ExitCode, 0) << Result.Err;
	EXPECT_NE(Result.Err.find("'/Script/Engine.NoSuchInstance' is not a game instance class"), std::string::npos) << Result.Err;
	EXPECT_NE(Result.Err.find("Loaded map /Game/Maps/Start"), std::string::npos) << Result.Err;
}
