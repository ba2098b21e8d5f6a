#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace
{
	std::string ReadWholeFile(const std::filesystem::path& Path)
	{
		std::ifstream File(Path, std::ios::binary);
		std::stringstream Buffer;
		Buffer << File.rdbuf();
		return Buffer.str();
	}

	class ProjectInfoTests : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			const std::string Unique = std::string("ProjectInfoTests_") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" + std::to_string(getpid());
			TempDir = std::filesystem::path(::testing::TempDir()) / Unique;
			std::filesystem::create_directories(TempDir);
		}

		void TearDown() override { std::filesystem::remove_all(TempDir); }

		// Runs the game in WorkingDir with Arguments and Input on standard input; gives standard error.
		std::string RunGame(const std::filesystem::path& WorkingDir, const std::string& Arguments, const std::string& Input, int& OutExitCode)
		{
			const std::filesystem::path InputFile = TempDir / "stdin.txt";
			const std::filesystem::path ErrFile = TempDir / "stderr.txt";
			std::ofstream(InputFile, std::ios::binary | std::ios::trunc) << Input;
			const std::string Command = "cd '" + WorkingDir.string() + "' && '" QUORIN_EXECUTABLE "' " + Arguments + " < '" + InputFile.string() + "' > /dev/null 2> '" + ErrFile.string() + "'";
			const int Status = std::system(Command.c_str());
			OutExitCode = WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
			return ReadWholeFile(ErrFile);
		}

		std::filesystem::path TempDir;
	};

	bool HasLine(const std::string& Text, const std::string& Line)
	{
		return ("\n" + Text).find("\n" + Line + "\n") != std::string::npos;
	}
}

TEST_F(ProjectInfoTests, TheSampleProjectShowsItsNameVersionAndAddresses)
{
	int ExitCode = -1;
	const std::string Err = RunGame(QUORIN_PROJECT_ROOT, "-Unattended -ExecCmds=\"Quorin.ProjectInfo; quit\"", "", ExitCode);
	EXPECT_EQ(ExitCode, 0) << Err;
	EXPECT_TRUE(HasLine(Err, "Project name: Quorin")) << Err;
	EXPECT_TRUE(HasLine(Err, "Project version: 1.0.0.0")) << Err;
	EXPECT_TRUE(HasLine(Err, "API base URL: https://api.example.com/")) << Err;
	EXPECT_TRUE(HasLine(Err, "Mobile patching base URL: https://patch.example.com/")) << Err;
	EXPECT_TRUE(HasLine(Err, "Support base URL: https://support.example.com/")) << Err;
	EXPECT_EQ(Err.find("(not set)"), std::string::npos) << Err;
}

TEST_F(ProjectInfoTests, ValuesComeFromTheProjectsFilesAndMissingOnesAreSaid)
{
	const std::filesystem::path Root = TempDir / "Project";
	std::filesystem::create_directories(Root / "Config");
	std::filesystem::create_directories(Root / "Content" / "Maps");
	std::ofstream(Root / "Quorin.uproject") << "{\"FileVersion\": 3}\n";
	std::ofstream(Root / "Config" / "DefaultEngine.ini") << "[/Script/Engine.GameMapsSettings]\nGameDefaultMap=/Game/Maps/Start.Start\n";
	std::ofstream(Root / "Config" / "DefaultGame.ini") << "[/Script/EngineSettings.GeneralProjectSettings]\nProjectName=Other Game\n";
	std::ofstream(Root / "Config" / "Env.ini") << "[URI]\nSUPPORT_URI=https://help.example.org/\n";
	std::ofstream(Root / "Content" / "Maps" / "Start.map.json") << "{\"Actors\": []}";

	// Typed on the console, in any letter case.
	int ExitCode = -1;
	const std::string Err = RunGame(Root, "-Unattended", "quorin.projectinfo\nquit\n", ExitCode);
	EXPECT_EQ(ExitCode, 0) << Err;
	EXPECT_TRUE(HasLine(Err, "Project name: Other Game")) << Err;
	EXPECT_TRUE(HasLine(Err, "Project version: (not set)")) << Err;
	EXPECT_TRUE(HasLine(Err, "API base URL: (not set)")) << Err;
	EXPECT_TRUE(HasLine(Err, "Mobile patching base URL: (not set)")) << Err;
	EXPECT_TRUE(HasLine(Err, "Support base URL: https://help.example.org/")) << Err;
}
