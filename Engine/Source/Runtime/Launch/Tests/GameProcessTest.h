#pragma once

// The launcher's test fixture: runs the built game executable as a process, with a temporary folder
// of the test's own for its input and output files.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

struct FGameRun
{
	int ExitCode = -1;
	std::string Out;
	std::string Err;

	// How often Text appears on standard error.
	size_t Count(const std::string& Text) const
	{
		size_t Found = 0;
		for (size_t At = Err.find(Text); At != std::string::npos; At = Err.find(Text, At + Text.size())) { ++Found; }
		return Found;
	}
};

inline std::string ReadWholeFile(const std::filesystem::path& Path)
{
	std::ifstream File(Path, std::ios::binary);
	std::stringstream Buffer;
	Buffer << File.rdbuf();
	return Buffer.str();
}

class FGameProcessTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		const ::testing::TestInfo* Info = ::testing::UnitTest::GetInstance()->current_test_info();
		TempDir = std::filesystem::path(::testing::TempDir()) / (std::string(Info->test_suite_name()) + "_" + Info->name() + "_" + std::to_string(getpid()));
		std::filesystem::create_directories(TempDir);
	}

	void TearDown() override { std::filesystem::remove_all(TempDir); }

	// Runs the game in WorkingDir with Arguments (shell syntax), Input on its standard input.
	FGameRun RunGame(const std::filesystem::path& WorkingDir, const std::string& Arguments, const std::string& Input) const
	{
		const std::filesystem::path InputFile = TempDir / "stdin.txt";
		const std::filesystem::path OutFile = TempDir / "stdout.txt";
		const std::filesystem::path ErrFile = TempDir / "stderr.txt";
		std::ofstream(InputFile, std::ios::binary | std::ios::trunc) << Input;
		const std::string Command = "cd '" + WorkingDir.string() + "' && '" QUORIN_EXECUTABLE "' " + Arguments + " < '" + InputFile.string() + "' > '" + OutFile.string() + "' 2> '" + ErrFile.string() + "'";
		const int Status = std::system(Command.c_str());
		FGameRun Result;
		Result.ExitCode = WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
		Result.Out = ReadWholeFile(OutFile);
		Result.Err = ReadWholeFile(ErrFile);
		return Result;
	}

	// A project root of its own with the given default map and map files.
	std::filesystem::path MakeProject(const std::string& EngineIni, std::initializer_list<std::pair<const char*, const char*>> Maps) const
	{
		const std::filesystem::path Root = TempDir / "Project";
		std::filesystem::create_directories(Root / "Config");
		std::filesystem::create_directories(Root / "Content" / "Maps");
		std::ofstream(Root / "Quorin.uproject") << "{\"FileVersion\": 3}\n";
		std::ofstream(Root / "Config" / "DefaultEngine.ini") << EngineIni;
		for (const auto& [Name, Text] : Maps) { std::ofstream(Root / "Content" / "Maps" / Name) << Text; }
		return Root;
	}

	// Plays the repository's content with these console lines through -ExecCmds, then quits.
	FGameRun Play(const std::vector<std::string>& Lines) const
	{
		std::string ExecCmds;
		for (const std::string& Line : Lines) { ExecCmds += Line + "; "; }
		return RunGame(QUORIN_PROJECT_ROOT, "-Unattended -ExecCmds=\"" + ExecCmds + "quit\"", "");
	}

	std::filesystem::path TempDir;
};
