/*
 * Checks the FPaths helpers against literal expected strings, then moves on to those that depend
 * on the disk, the working directory or the project directory. The fixture gives each test a fresh
 * temporary directory and afterwards clears the project directory and deletes the tree. Results
 * are compared as UTF-8 std::string values produced by Narrow. Table-driven tests add the input
 * path as a trace, because the rows share the same assertion lines.
 */
#include "Misc/Paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

#include "Containers/StringConv.h"
#include "HAL/FileManager.h"
#include "Misc/FileHelper.h"

namespace
{
	// The bytes are copied into the returned std::string before the temporary converter dies at
	// the end of the expression, so the result does not depend on the lifetime of S.
	std::string Narrow(const FString& S) { return std::string(TCHAR_TO_UTF8(*S)); }

	class PathsTests : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			// mkdtemp overwrites the X characters in place, so this must be a writable array, and
			// Root may be read from it only after the call.
			char Template[] = "/tmp/quorin_paths_XXXXXX";
			ASSERT_NE(mkdtemp(Template), nullptr);
			Root = FString(Template);
		}
		void TearDown() override
		{
			// The project directory is static state that outlives the fixture. Setting it to empty
			// keeps a test from handing its deleted temporary root to the next one.
			FPaths::SetProjectDir(FString());
			IFileManager::Get().DeleteDirectory(*Root, false, true);
		}
		FString Root;
	};
}

TEST_F(PathsTests, FilenamePartsTable)
{
	struct FCase { const TCHAR* Path; const TCHAR* Clean; const TCHAR* Base; const TCHAR* BaseKeepPath; const TCHAR* Ext; const TCHAR* Dir; const TCHAR* Leaf; };
	// Only the last dot after the last separator starts an extension: "Intro.dlg.json" gives
	// "json", while the dot in "a.b/file" belongs to the directory. A leading dot counts too, so
	// ".hidden" has an empty base name and the extension "hidden". For "dir/sub/" the clean
	// filename is empty because nothing follows the slash, but GetPathLeaf ignores that slash and
	// gives "sub".
	const FCase Cases[] = {
		{TEXT("Content/Dialogues/Intro.dlg.json"), TEXT("Intro.dlg.json"), TEXT("Intro.dlg"), TEXT("Content/Dialogues/Intro.dlg"), TEXT("json"), TEXT("Content/Dialogues"), TEXT("Intro.dlg.json")},
		{TEXT("a.b/file"), TEXT("file"), TEXT("file"), TEXT("a.b/file"), TEXT(""), TEXT("a.b"), TEXT("file")},
		{TEXT("noext"), TEXT("noext"), TEXT("noext"), TEXT("noext"), TEXT(""), TEXT(""), TEXT("noext")},
		{TEXT("dir/sub/"), TEXT(""), TEXT(""), TEXT("dir/sub/"), TEXT(""), TEXT("dir/sub"), TEXT("sub")},
		{TEXT("C:\\Win\\file.txt"), TEXT("file.txt"), TEXT("file"), TEXT("C:\\Win\\file"), TEXT("txt"), TEXT("C:\\Win"), TEXT("file.txt")},
		{TEXT("/abs/.hidden"), TEXT(".hidden"), TEXT(""), TEXT("/abs/"), TEXT("hidden"), TEXT("/abs"), TEXT(".hidden")},
		{TEXT(""), TEXT(""), TEXT(""), TEXT(""), TEXT(""), TEXT(""), TEXT("")},
	};
	for (const FCase& C : Cases)
	{
		const FString Path(C.Path);
		SCOPED_TRACE(Narrow(Path));
		EXPECT_EQ(Narrow(FPaths::GetCleanFilename(Path)), Narrow(C.Clean));
		EXPECT_EQ(Narrow(FPaths::GetBaseFilename(Path)), Narrow(C.Base));
		// Passing false keeps the directory part, so just the extension and its dot are cut off.
		EXPECT_EQ(Narrow(FPaths::GetBaseFilename(Path, false)), Narrow(C.BaseKeepPath));
		EXPECT_EQ(Narrow(FPaths::GetExtension(Path)), Narrow(C.Ext));
		// Passing true includes the dot, but a path without an extension must still give an empty
		// string rather than ".". Testing the first character of C.Ext for the terminator picks
		// between the two expectations.
		EXPECT_EQ(Narrow(FPaths::GetExtension(Path, true)), *C.Ext ? "." + Narrow(C.Ext) : std::string());
		EXPECT_EQ(Narrow(FPaths::GetPath(Path)), Narrow(C.Dir));
		EXPECT_EQ(Narrow(FPaths::GetPathLeaf(Path)), Narrow(C.Leaf));
	}

	FString PathPart, FilePart, ExtPart;
	FPaths::Split(TEXT("Content/Intro.dlg.json"), PathPart, FilePart, ExtPart);
	EXPECT_EQ(Narrow(PathPart), "Content");
	EXPECT_EQ(Narrow(FilePart), "Intro.dlg");
	EXPECT_EQ(Narrow(ExtPart), "json");
}

TEST_F(PathsTests, ChangeAndSetExtension)
{
	// ChangeExtension replaces an extension that is there and leaves "a.b/c" alone, whereas
	// SetExtension appends one when it is missing. Both accept the new extension with or without
	// its dot, and an empty one removes the old dot as well.
	EXPECT_EQ(Narrow(FPaths::ChangeExtension(TEXT("a/b.txt"), TEXT("json"))), "a/b.json");
	EXPECT_EQ(Narrow(FPaths::ChangeExtension(TEXT("a/b.dlg.txt"), TEXT(".json"))), "a/b.dlg.json");
	EXPECT_EQ(Narrow(FPaths::ChangeExtension(TEXT("a.b/c"), TEXT("json"))), "a.b/c");
	EXPECT_EQ(Narrow(FPaths::ChangeExtension(TEXT("x.txt"), TEXT(""))), "x");
	EXPECT_EQ(Narrow(FPaths::SetExtension(TEXT("a.b/c"), TEXT(".json"))), "a.b/c.json");
	EXPECT_EQ(Narrow(FPaths::SetExtension(TEXT("a/c.txt"), TEXT("json"))), "a/c.json");
}

TEST_F(PathsTests, CombineJoinsWithOneSeparator)
{
	const FString Dir(TEXT("Content/"));
	// A separator is inserted only when neither side brings one, and "Content/" with "/Maps" keeps
	// a single slash. An empty first part adds nothing, so "b" does not turn into the absolute
	// "/b", but an empty last part leaves "a/". A trailing backslash already counts as a
	// separator.
	EXPECT_EQ(Narrow(FPaths::Combine(TEXT("a"), TEXT("b"), TEXT("c.txt"))), "a/b/c.txt");
	EXPECT_EQ(Narrow(FPaths::Combine(Dir, TEXT("/Maps"), FString(TEXT("X.map")))), "Content/Maps/X.map");
	EXPECT_EQ(Narrow(FPaths::Combine(TEXT(""), TEXT("b"))), "b");
	EXPECT_EQ(Narrow(FPaths::Combine(TEXT("a"), TEXT(""))), "a/");
	EXPECT_EQ(Narrow(FPaths::Combine(TEXT("/"), TEXT("b"))), "/b");
	EXPECT_EQ(Narrow(FPaths::Combine(TEXT("a\\"), TEXT("b"))), "a\\b");
}

TEST_F(PathsTests, CollapseRelativeDirectoriesTable)
{
	struct FCase { const TCHAR* In; bool bOk; const TCHAR* Out; };
	// When a ".." would climb above the start, the call returns false and the string stays as it
	// was, even if an earlier part could have been collapsed. In "/a/b/../../c/" the two ".."
	// remove b and then a, leaving "/c/". "C:/a/../.." fails because the second ".." would have to
	// remove the drive. Dots inside a name, as in "d..e", have no special meaning.
	const FCase Cases[] = {
		{TEXT("a/b/../c"), true, TEXT("a/c")},
		{TEXT("a/./b"), true, TEXT("a/b")},
		{TEXT("./a"), true, TEXT("a")},
		{TEXT("/a/b/../../c/"), true, TEXT("/c/")},
		{TEXT("a/b/.."), true, TEXT("a")},
		{TEXT("a/.."), true, TEXT("")},
		{TEXT("/a/.."), true, TEXT("/")},
		{TEXT("a/b.c/../d..e"), true, TEXT("a/d..e")},
		{TEXT("../a"), false, TEXT("../a")},
		{TEXT("a/../../b"), false, TEXT("a/../../b")},
		{TEXT("/.."), false, TEXT("/..")},
		{TEXT("C:/a/../.."), false, TEXT("C:/a/../..")},
		{TEXT(""), true, TEXT("")},
	};
	for (const FCase& C : Cases)
	{
		// The path is collapsed in place, so each row needs its own mutable copy. The trace is
		// built before the call and therefore shows the original input.
		FString Path(C.In);
		SCOPED_TRACE(Narrow(Path));
		EXPECT_EQ(FPaths::CollapseRelativeDirectories(Path), C.bOk);
		EXPECT_EQ(Narrow(Path), Narrow(C.Out));
	}
}

TEST_F(PathsTests, NormalizeAndSlashes)
{
	FString P(TEXT("a\\b\\c\\"));
	FPaths::NormalizeFilename(P);
	EXPECT_EQ(Narrow(P), "a/b/c/");
	// P carries over from the previous step: normalizing a filename keeps the trailing slash,
	// normalizing a directory name strips it. The root "/" is the exception, since stripping it
	// would leave an empty, relative path.
	FPaths::NormalizeDirectoryName(P);
	EXPECT_EQ(Narrow(P), "a/b/c");
	FString RootDir(TEXT("/"));
	FPaths::NormalizeDirectoryName(RootDir);
	EXPECT_EQ(Narrow(RootDir), "/");
	FString Dup(TEXT("//a//b///c/"));
	FPaths::RemoveDuplicateSlashes(Dup);
	EXPECT_EQ(Narrow(Dup), "/a/b/c/");

	EXPECT_TRUE(FPaths::IsRelative(TEXT("a/b")));
	// An empty path counts as relative, and a drive prefix makes a path absolute on this platform
	// too.
	EXPECT_TRUE(FPaths::IsRelative(TEXT("")));
	EXPECT_FALSE(FPaths::IsRelative(TEXT("/a")));
	EXPECT_FALSE(FPaths::IsRelative(TEXT("C:/a")));
}

TEST_F(PathsTests, FullAndRelativePaths)
{
	// The result is joined, collapsed and freed of doubled slashes in one call. An input that is
	// already absolute ignores the base directory.
	EXPECT_EQ(Narrow(FPaths::ConvertRelativePathToFull(TEXT("/base/dir"), TEXT("x/../y//z"))), "/base/dir/y/z");
	EXPECT_EQ(Narrow(FPaths::ConvertRelativePathToFull(TEXT("/base"), TEXT("/abs\\p/./q"))), "/abs/p/q");
	char Cwd[4096];
	ASSERT_NE(getcwd(Cwd, sizeof(Cwd)), nullptr);
	EXPECT_EQ(Narrow(FPaths::ConvertRelativePathToFull(TEXT("rel/f.txt"))), std::string(Cwd) + "/rel/f.txt");

	struct FCase { const TCHAR* Path; const TCHAR* RelativeTo; const TCHAR* Out; };
	// Whatever follows the last slash of RelativeTo is treated as a file name, so its trailing
	// slash matters: relative to "/a/b/other.txt" the sibling is "file.txt", not "../file.txt".
	// For "/a/x" against "/a/b/c/" the shared part is "/a/", and leaving c and b gives "../../x".
	const FCase Cases[] = {
		{TEXT("/a/b/c/file.txt"), TEXT("/a/b/d/"), TEXT("../c/file.txt")},
		{TEXT("/a/b/file.txt"), TEXT("/a/b/other.txt"), TEXT("file.txt")},
		{TEXT("/a/x"), TEXT("/a/b/c/"), TEXT("../../x")},
		{TEXT("/a/b/sub/"), TEXT("/a/b/"), TEXT("sub/")},
	};
	for (const FCase& C : Cases)
	{
		FString Path(C.Path);
		SCOPED_TRACE(Narrow(Path));
		EXPECT_TRUE(FPaths::MakePathRelativeTo(Path, C.RelativeTo));
		EXPECT_EQ(Narrow(Path), Narrow(C.Out));
	}

	// A directory counts as being under itself, with or without a trailing slash. The comparison
	// works on whole segments, so "/a/bc" is not under "/a/b", and on the collapsed path, so
	// "/a/b/../../x" is judged as "/x". Case matters.
	EXPECT_TRUE(FPaths::IsUnderDirectory(TEXT("/a/b/c"), TEXT("/a/b")));
	EXPECT_TRUE(FPaths::IsUnderDirectory(TEXT("/a/b"), TEXT("/a/b/")));
	EXPECT_TRUE(FPaths::IsUnderDirectory(TEXT("/a/b"), TEXT("/")));
	EXPECT_FALSE(FPaths::IsUnderDirectory(TEXT("/a/bc"), TEXT("/a/b")));
	EXPECT_FALSE(FPaths::IsUnderDirectory(TEXT("/a/b/../../x"), TEXT("/a")));
	EXPECT_FALSE(FPaths::IsUnderDirectory(TEXT("/A/b"), TEXT("/a")));
}

TEST_F(PathsTests, IsUnderDirectoryRejectsClimbingAboveTheRoot)
{
	// The file system resolves this to "/etc/passwd"; the uncollapsed text still starts with
	// the directory, which must not count.
	EXPECT_FALSE(FPaths::IsUnderDirectory(TEXT("/a/b/../../../etc/passwd"), TEXT("/a/b")));
}

TEST_F(PathsTests, ExistenceDistinguishesFilesFromDirectories)
{
	const FString File = Root / TEXT("f.txt");
	ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("x"), *File));
	EXPECT_TRUE(FPaths::FileExists(File));
	EXPECT_FALSE(FPaths::DirectoryExists(File));
	EXPECT_TRUE(FPaths::DirectoryExists(Root));
	EXPECT_FALSE(FPaths::FileExists(Root));
	EXPECT_FALSE(FPaths::FileExists(Root / TEXT("missing")));
	// An empty path is neither a file nor a directory.
	EXPECT_FALSE(FPaths::FileExists(FString()));
	EXPECT_FALSE(FPaths::DirectoryExists(FString()));
}

TEST_F(PathsTests, ProjectDirectoriesFollowTheProjectRoot)
{
	FPaths::SetProjectDir(Root);
	// mkdtemp returns the path without a trailing slash, while the project directories are
	// expected to end in one.
	const std::string R = Narrow(Root) + "/";
	EXPECT_EQ(Narrow(FPaths::ProjectDir()), R);
	EXPECT_EQ(Narrow(FPaths::ProjectContentDir()), R + "Content/");
	EXPECT_EQ(Narrow(FPaths::ProjectConfigDir()), R + "Config/");
	EXPECT_EQ(Narrow(FPaths::ProjectPluginsDir()), R + "Plugins/");
	EXPECT_EQ(Narrow(FPaths::ProjectSavedDir()), R + "Saved/");
	EXPECT_EQ(Narrow(FPaths::ProjectLogDir()), R + "Saved/Logs/");
	EXPECT_TRUE(FPaths::EngineDir().EndsWith(TEXT("/")));

	// A relative root is made absolute; a trailing separator is not doubled.
	FPaths::SetProjectDir(Root + TEXT("/sub/../"));
	// The "sub" directory is never created, so the ".." has to be collapsed as text.
	EXPECT_EQ(Narrow(FPaths::ProjectDir()), R);
}

TEST_F(PathsTests, DefaultProjectDirIsFoundAboveTheWorkingDirectory)
{
	ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("{}"), *(Root / TEXT("Quorin.uproject"))));
	// Two levels below the project file, so the search has to climb more than one parent.
	const FString Deep = Root / TEXT("Source/Deeper");
	ASSERT_TRUE(IFileManager::Get().MakeDirectory(*Deep, true));
	char Saved[4096];
	ASSERT_NE(getcwd(Saved, sizeof(Saved)), nullptr);
	ASSERT_EQ(chdir(TCHAR_TO_UTF8(*Deep)), 0);
	// Clearing the project directory makes it be detected from the working directory again, so
	// this must come after chdir.
	FPaths::SetProjectDir(FString());
	const FString Detected = FPaths::ProjectDir();
	// The working directory is process-wide and must be restored before TearDown deletes the tree
	// it points into.
	ASSERT_EQ(chdir(Saved), 0);
	// Drops the detected temporary root, so the last check below runs from the restored working
	// directory.
	FPaths::SetProjectDir(FString());
	EXPECT_EQ(Narrow(Detected), Narrow(Root) + "/");
	EXPECT_TRUE(FPaths::ProjectDir().EndsWith(TEXT("/")));
}
