#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace
{
	struct FRunResult
	{
		int ExitCode = -1;
		std::string Out;
		std::string Err;
	};

	std::string ReadFile(const std::filesystem::path& Path)
	{
		std::ifstream File(Path, std::ios::binary);
		std::stringstream Buffer;
		Buffer << File.rdbuf();
		return Buffer.str();
	}

	class LaunchTests : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			const std::string Unique = std::string("LaunchTests_") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" + std::to_string(getpid());
			TempDir = std::filesystem::path(::testing::TempDir()) / Unique;
			std::filesystem::create_directories(TempDir);
		}

		void TearDown() override { std::filesystem::remove_all(TempDir); }

		// Runs the game in WorkingDir with Arguments (shell syntax), Input on its standard input.
		FRunResult Run(const std::filesystem::path& WorkingDir, const std::string& Arguments, const std::string& Input)
		{
			const std::filesystem::path InputFile = TempDir / "stdin.txt";
			const std::filesystem::path OutFile = TempDir / "stdout.txt";
			const std::filesystem::path ErrFile = TempDir / "stderr.txt";
			std::ofstream(InputFile, std::ios::binary | std::ios::trunc) << Input;
			const std::string Command = "cd '" + WorkingDir.string() + "' && '" QUORIN_EXECUTABLE "' " + Arguments + " < '" + InputFile.string() + "' > '" + OutFile.string() + "' 2> '" + ErrFile.string() + "'";
			const int Status = std::system(Command.c_str());
			FRunResult Result;
			Result.ExitCode = WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
			Result.Out = ReadFile(OutFile);
			Result.Err = ReadFile(ErrFile);
			return Result;
		}

		// A project root of its own with the given default map and map files.
		std::filesystem::path MakeProject(const std::string& EngineIni, std::initializer_list<std::pair<const char*, const char*>> Maps)
		{
			const std::filesystem::path Root = TempDir / "Project";
			std::filesystem::create_directories(Root / "Config");
			std::filesystem::create_directories(Root / "Content" / "Maps");
			std::ofstream(Root / "Quorin.uproject") << "{\"FileVersion\": 3}\n";
			std::ofstream(Root / "Config" / "DefaultEngine.ini") << EngineIni;
			for (const auto& [Name, Text] : Maps) { std::ofstream(Root / "Content" / "Maps" / Name) << Text; }
			return Root;
		}

		std::filesystem::path TempDir;
	};

	const char* const EngineIni =
		"[/Script/Engine.GameMapsSettings]\n"
		"GameDefaultMap=/Game/Maps/Start.Start\n"
		"GameInstanceClass=/Script/Engine.GameInstance\n";
	const char* const StartMap = "{\"Actors\": [{\"Class\": \"/Script/Engine.Actor\", \"Name\": \"Marker\"}]}";
}

TEST_F(LaunchTests, BootsLoadsTheDefaultMapTicksAndQuits)
{
	const FRunResult Result = Run(QUORIN_PROJECT_ROOT, "-Unattended -ExecCmds=\"quit\"", "");
	EXPECT_EQ(Result.ExitCode, 0) << Result.Err;
	// The project's name is the first line of standard output, with no prompt under -Unattended.
	EXPECT_EQ(Result.Out, "Quorin\n");
	EXPECT_NE(Result.Err.find("Loaded map /Game/Maps/Entry"), std::string::npos) << Result.Err;
	EXPECT_NE(Result.Err.find("Exiting after 1 frames"), std::string::npos) << Result.Err;
	// quit ended the game, not the end of the input.
	EXPECT_EQ(Result.Err.find("The console input has ended"), std::string::npos) << Result.Err;
	EXPECT_EQ(Result.Err.find("ERROR"), std::string::npos) << Result.Err;
}

TEST_F(LaunchTests, ConsoleLinesRunInOrderAndAnUnknownOneIsReported)
{
	// -ExecCmds lines run before standard input's; an unknown command does not stop the game.
	const FRunResult Result = Run(QUORIN_PROJECT_ROOT, "-Unattended -ExecCmds=\"first_unknown; second_unknown\"", "third_unknown\r\n\nexit\nnever_reached\n");
	EXPECT_EQ(Result.ExitCode, 0) << Result.Err;
	const size_t First = Result.Err.find("Command not recognized: first_unknown");
	const size_t Second = Result.Err.find("Command not recognized: second_unknown");
	const size_t Third = Result.Err.find("Command not recognized: third_unknown");
	ASSERT_NE(First, std::string::npos) << Result.Err;
	ASSERT_NE(Second, std::string::npos) << Result.Err;
	ASSERT_NE(Third, std::string::npos) << Result.Err;
	EXPECT_LT(First, Second);
	EXPECT_LT(Second, Third);
	EXPECT_EQ(Result.Err.find("never_reached"), std::string::npos) << Result.Err;
	EXPECT_EQ(Result.Err.find("The console input has ended"), std::string::npos) << Result.Err;
}

TEST_F(LaunchTests, TheEndOfTheInputEndsTheGame)
{
	// No switches at all, as the README's run command starts it: input that is not a terminal ends.
	for (const char* Input : {"", "quit", "no_such_command"})
	{
		const FRunResult Result = Run(QUORIN_PROJECT_ROOT, "", Input);
		EXPECT_EQ(Result.ExitCode, 0) << Input << "\n" << Result.Err;
		EXPECT_EQ(Result.Out, "Quorin\n") << Input;
		EXPECT_NE(Result.Err.find("Loaded map /Game/Maps/Entry"), std::string::npos) << Result.Err;
	}
}

TEST_F(LaunchTests, AMapOnTheCommandLineReplacesTheDefault)
{
	const std::filesystem::path Root = MakeProject(EngineIni, {{"Start.map.json", StartMap}, {"Other.map.json", StartMap}});
	const FRunResult Result = Run(Root, "/Game/Maps/Other -Unattended -ExecCmds=quit", "");
	EXPECT_EQ(Result.ExitCode, 0) << Result.Err;
	EXPECT_NE(Result.Err.find("Loaded map /Game/Maps/Other"), std::string::npos) << Result.Err;
	EXPECT_EQ(Result.Err.find("Loaded map /Game/Maps/Start"), std::string::npos) << Result.Err;
}

TEST_F(LaunchTests, AMalformedMapSaysWhichFileAndTheDefaultMapLoads)
{
	const std::filesystem::path Root = MakeProject(EngineIni, {{"Start.map.json", StartMap}, {"Broken.map.json", "{\"Actors\": [\n  {\"Class\": }\n]}"}});
	const FRunResult Result = Run(Root, "/Game/Maps/Broken -Unattended -ExecCmds=quit", "");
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
	const FRunResult Result = Run(Root, "-Unattended", "quit\n");
	EXPECT_EQ(Result.ExitCode, 0) << Result.Err;
	EXPECT_NE(Result.Err.find("'/Script/Engine.NoSuchInstance' is not a game instance class"), std::string::npos) << Result.Err;
	EXPECT_NE(Result.Err.find("Loaded map /Game/Maps/Start"), std::string::npos) << Result.Err;
}
