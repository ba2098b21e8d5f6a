/*
 * Runs the game's project information command and checks the lines it prints on standard error,
 * once for the repository's project with every value set, and once for a temporary project that
 * sets only some of them.
 */
#include "GameProcessTest.h"

namespace
{
	using ProjectInfoTests = FGameProcessTest;

	bool HasLine(const std::string& Text, const std::string& Line)
	{
		return ("\n" + Text).find("\n" + Line + "\n") != std::string::npos;
	}
}

TEST_F(ProjectInfoTests, TheSampleProjectShowsItsNameVersionAndAddresses)
{
	// The quotes are for the shell, which would otherwise end the command at the semicolon.
	const FGameRun Result = RunGame(QUORIN_PROJECT_ROOT, "-Unattended -ExecCmds=\"Quorin.ProjectInfo; quit\"", "");
	const std::string& Err = Result.Err;
	EXPECT_EQ(Result.ExitCode, 0) << Err;
	EXPECT_TRUE(HasLine(Err, "Project name: Quorin")) << Err;
	EXPECT_TRUE(HasLine(Err, "Project version: 1.0.0.0")) << Err;
	EXPECT_TRUE(HasLine(Err, "API base URL: https://api.example.com/")) << Err;
	EXPECT_TRUE(HasLine(Err, "Mobile patching base URL: https://patch.example.com/")) << Err;
	EXPECT_TRUE(HasLine(Err, "Support base URL: https://support.example.com/")) << Err;
	EXPECT_EQ(Err.find("(not set)"), std::string::npos) << Err;
}

TEST_F(ProjectInfoTests, ValuesComeFromTheProjectsFilesAndMissingOnesAreSaid)
{
	const std::filesystem::path Root = MakeProject("[/Script/Engine.GameMapsSettings]\nGameDefaultMap=/Game/Maps/Start.Start\n", {{"Start.map.json", "{\"Actors\": []}"}});
	// MakeProject has to run first, since it creates the Config folder and an ofstream does not
	// create directories. Each temporary stream closes at the end of its statement, so both files
	// are complete before the game starts.
	std::ofstream(Root / "Config" / "DefaultGame.ini") << "[/Script/EngineSettings.GeneralProjectSettings]\nProjectName=Other Game\n";
	std::ofstream(Root / "Config" / "Env.ini") << "[URI]\nSUPPORT_URI=https://help.example.org/\n";

	// Typed on the console, in any letter case.
	const FGameRun Result = RunGame(Root, "-Unattended", "quorin.projectinfo\nquit\n");
	const std::string& Err = Result.Err;
	EXPECT_EQ(Result.ExitCode, 0) << Err;
	EXPECT_TRUE(HasLine(Err, "Project name: Other Game")) << Err;
	// Only the name and the support address were written above, so the other three values must be
	// reported as missing.
	EXPECT_TRUE(HasLine(Err, "Project version: (not set)")) << Err;
	EXPECT_TRUE(HasLine(Err, "API base URL: (not set)")) << Err;
	EXPECT_TRUE(HasLine(Err, "Mobile patching base URL: (not set)")) << Err;
	EXPECT_TRUE(HasLine(Err, "Support base URL: https://help.example.org/")) << Err;
}
