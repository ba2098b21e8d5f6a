/*
 * Checks saving, loading, copying, moving, deleting and listing of files against a real directory
 * on disk. Each test gets its own fresh temporary directory from the fixture, builds its input
 * there with Write, calls FFileHelper or IFileManager, and compares what is then on disk, often
 * through ReadRaw so that the comparison is made on bytes and not on decoded text. Failure cases
 * matter as much as successes: many tests take a listing or the old contents first and check that
 * a refused operation changed neither. The last two tests also use POSIX links, permission bits
 * and process limits, so they need a Unix-like system.
 */
#include "Misc/FileHelper.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Containers/StringConv.h"
#include "HAL/FileManager.h"
#include "Math/MathUtility.h"
#include "Misc/Timespan.h"
#include "Misc/Paths.h"

namespace
{
	std::string Narrow(const FString& S) { return std::string(TCHAR_TO_UTF8(*S)); }

	// The length comes from S.size(), not from a terminator, so the zero bytes inside UTF-16 test
	// data reach the file.
	TArray<uint8> Bytes(const std::string& S) { return TArray<uint8>(reinterpret_cast<const uint8*>(S.data()), int32(S.size())); }

	// Goes through the array loader, which neither decodes nor strips a byte order mark, so
	// callers can compare exact file contents. A failed load is only an EXPECT, so the test
	// carries on and usually reports a second mismatch.
	std::string ReadRaw(const FString& Path)
	{
		TArray<uint8> Data;
		EXPECT_TRUE(FFileHelper::LoadFileToArray(Data, *Path));
		return std::string(reinterpret_cast<const char*>(Data.GetData()), SIZE_T(Data.Num()));
	}

	class FileTests : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			// mkdtemp writes the generated name over the X characters, so this has to be a
			// writable array and not a pointer to a literal.
			char Template[] = "/tmp/quorin_files_XXXXXX";
			// A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs
			// without its directory.
			ASSERT_NE(mkdtemp(Template), nullptr);
			Root = FString(Template);
		}
		// The last argument deletes the contents too; without it a directory that is not empty is
		// refused, as FileManagerDirectories checks.
		void TearDown() override { IFileManager::Get().DeleteDirectory(*Root, false, true); }

		// Returns the full path under Root. Name may contain folders that do not exist yet, such
		// as sub.json/more/x.json, because the save creates them. An existing file of that name is
		// replaced.
		FString Write(const TCHAR* Name, const std::string& Content)
		{
			const FString Path = Root / Name;
			EXPECT_TRUE(FFileHelper::SaveArrayToFile(Bytes(Content), *Path));
			return Path;
		}

		// The names in Root, to check that no temporary file is left behind.
		TArray<FString> List()
		{
			TArray<FString> Names;
			// The two flags ask for files and for folders. Only direct children are listed, and in
			// sorted order, so two listings can be compared with ==.
			IFileManager::Get().FindFiles(Names, *(Root / TEXT("*")), true, true);
			return Names;
		}

		// GoogleTest builds a new fixture object for each test, so this path is never shared
		// between tests.
		FString Root;
	};
}

TEST_F(FileTests, LoadFileToStringDecodesEveryEncoding)
{
	// Raw is a std::string so that a row can pass an explicit length. The UTF-16 rows need it,
	// since construction from a plain literal would stop at the first zero byte.
	struct FCase { const char* Name; std::string Raw; std::u16string Expected; };
	// An invalid sequence gives one U+FFFD for each longest piece that could still have begun a
	// valid character. E2 82 is a good start of a three-byte character, so "truncated 3-byte"
	// gives one replacement before the A. C0 can never start a character and AF cannot stand
	// alone, so "overlong" gives two. ED may not be followed by A0, so "encoded surrogate" gives
	// three. Some literals are split because a hex escape swallows every hex digit after it:
	// "\xFFB" would be a single escape.
	const FCase Cases[] = {
		{"utf8", "Hi \xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", u"Hi \u00E9 \u20AC \U0001F600"},
		{"utf8 bom", "\xEF\xBB\xBFHi \xC3\xA9", u"Hi \u00E9"},
		{"utf16 le", std::string("\xFF\xFE" "H\0i\0\xE9\0\x3D\xD8\x00\xDE", 12), u"Hi\u00E9\U0001F600"},
		{"utf16 be", std::string("\xFE\xFF" "\0H\0i\0\xE9\xD8\x3D\xDE\x00", 12), u"Hi\u00E9\U0001F600"},
		{"utf16 odd byte", std::string("\xFF\xFE" "A\0B", 5), u"A\uFFFD"},
		{"empty", "", u""},
		{"bom only", "\xEF\xBB\xBF", u""},
		{"invalid bytes", "A\xFF" "B\x80" "C", u"A\uFFFDB\uFFFDC"},
		{"truncated", "A\xC3", u"A\uFFFD"},
		{"truncated 3-byte", "\xE2\x82" "A", u"\uFFFDA"},
		{"overlong", "\xC0\xAF" "A", u"\uFFFD\uFFFDA"},
		{"overlong 3-byte", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
		{"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
		{"above U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		const FString Path = Write(TEXT("in.txt"), C.Raw);
		// Starts with text so that the empty and BOM-only rows prove that a load replaces the old
		// value.
		FString Text(TEXT("stale"));
		ASSERT_TRUE(FFileHelper::LoadFileToString(Text, *Path));
		EXPECT_EQ(std::u16string(Text.View()), C.Expected);
	}

	FString Untouched(TEXT("keep"));
	EXPECT_FALSE(FFileHelper::LoadFileToString(Untouched, *(Root / TEXT("missing.txt"))));
	// Root is a directory. Both loaders must report failure for it rather than succeed with no
	// data.
	EXPECT_FALSE(FFileHelper::LoadFileToString(Untouched, *Root));
	TArray<uint8> Data;
	EXPECT_FALSE(FFileHelper::LoadFileToArray(Data, *Root));
}

TEST_F(FileTests, SaveStringToFileWritesEachEncoding)
{
	const FString Text(u"A\u00E9\U0001F600");
	struct FCase { FFileHelper::EEncodingOptions Encoding; std::string Raw; };
	const FCase Cases[] = {
		{FFileHelper::EEncodingOptions::AutoDetect, "A\xC3\xA9\xF0\x9F\x98\x80"},
		{FFileHelper::EEncodingOptions::ForceUTF8WithoutBOM, "A\xC3\xA9\xF0\x9F\x98\x80"},
		{FFileHelper::EEncodingOptions::ForceUTF8, "\xEF\xBB\xBF" "A\xC3\xA9\xF0\x9F\x98\x80"},
		{FFileHelper::EEncodingOptions::ForceUnicode, std::string("\xFF\xFE" "A\0\xE9\0\x3D\xD8\x00\xDE", 10)},
		{FFileHelper::EEncodingOptions::ForceAnsi, "A???"},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(int(C.Encoding));
		const FString Path = Root / TEXT("out.txt");
		ASSERT_TRUE(FFileHelper::SaveStringToFile(Text, *Path, C.Encoding));
		EXPECT_EQ(ReadRaw(Path), C.Raw);
		// The ANSI form has already lost the characters to question marks, so it cannot be read
		// back to the same text.
		if (C.Encoding != FFileHelper::EEncodingOptions::ForceAnsi)
		{
			FString Back;
			ASSERT_TRUE(FFileHelper::LoadFileToString(Back, *Path));
			EXPECT_EQ(std::u16string(Back.View()), std::u16string(Text.View()));
		}
	}

	// A lone surrogate cannot be written as UTF-8; it becomes U+FFFD rather than broken bytes.
	const TCHAR Lone[] = {TCHAR('x'), TCHAR(0xD800), TCHAR('y'), 0};
	ASSERT_TRUE(FFileHelper::SaveStringToFile(FString(Lone), *(Root / TEXT("lone.txt"))));
	EXPECT_EQ(ReadRaw(Root / TEXT("lone.txt")), "x\xEF\xBF\xBDy");
}

TEST_F(FileTests, SaveCreatesFoldersAndReplacesWholeFiles)
{
	// None of a, b and c exists yet, so the first save has to create all three.
	const FString Deep = Root / TEXT("a/b/c/file.txt");
	ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("first"), *Deep));
	// Shorter than "first" on purpose: writing over the old bytes without cutting the file would
	// leave "2ndst".
	ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("2nd"), *Deep));
	EXPECT_EQ(ReadRaw(Deep), "2nd");
	TArray<FString> Names;
	IFileManager::Get().FindFiles(Names, *(Root / TEXT("a/b/c/*")), true, true);
	// Finding just this one name also shows that neither save left a temporary file beside it.
	EXPECT_EQ(Names, (TArray<FString>{TEXT("file.txt")}));

	// ForceUTF8 normally starts with a byte order mark, but appending to a file that has contents
	// must not put one in the middle.
	ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("+more"), *Deep, FFileHelper::EEncodingOptions::ForceUTF8, &IFileManager::Get(), FILEWRITE_Append));
	EXPECT_EQ(ReadRaw(Deep), "2nd+more");
	EXPECT_FALSE(FFileHelper::SaveStringToFile(TEXT("x"), *Deep, FFileHelper::EEncodingOptions::AutoDetect, &IFileManager::Get(), FILEWRITE_NoReplaceExisting));
	EXPECT_EQ(ReadRaw(Deep), "2nd+more");
}

TEST_F(FileTests, FailedSaveLeavesEverythingAsItWas)
{
	const FString Old = Write(TEXT("old.txt"), "old contents");
	ASSERT_TRUE(IFileManager::Get().MakeDirectory(*(Root / TEXT("dir"))));
	// Taken after the folder is made, so the later comparison shows only what the failed saves
	// did.
	const TArray<FString> Before = List();

	// Under a regular file, as a directory, and with an empty name: nothing can be written.
	EXPECT_FALSE(FFileHelper::SaveStringToFile(TEXT("new"), *(Old / TEXT("sub.txt"))));
	// The parent folder is missing here as well, so the code that creates folders must also fail
	// cleanly when a regular file is in the way.
	EXPECT_FALSE(FFileHelper::SaveStringToFile(TEXT("new"), *(Old / TEXT("deeper/sub.txt"))));
	EXPECT_FALSE(FFileHelper::SaveStringToFile(TEXT("new"), *(Root / TEXT("dir"))));
	EXPECT_FALSE(FFileHelper::SaveStringToFile(TEXT("new"), *(Root / TEXT("dir/"))));
	EXPECT_FALSE(FFileHelper::SaveStringToFile(TEXT("new"), TEXT("")));
	EXPECT_FALSE(FFileHelper::SaveArrayToFile(Bytes("new"), *(Old / TEXT("x"))));

	EXPECT_EQ(ReadRaw(Old), "old contents");
	EXPECT_TRUE(IFileManager::Get().DirectoryExists(*(Root / TEXT("dir"))));
	EXPECT_EQ(List(), Before);
}

TEST_F(FileTests, StringArraysSplitAtEveryLineBreak)
{
	// Mixes all three kinds of line break. The pair \r\n counts as one break, \n\n leaves an empty
	// line between b and c, a lone \r also splits, and the final \n does not add a sixth, empty
	// entry.
	const FString Path = Write(TEXT("lines.txt"), "a\r\nb\n\nc\rd\n");
	TArray<FString> Lines;
	ASSERT_TRUE(FFileHelper::LoadFileToStringArray(Lines, *Path));
	EXPECT_EQ(Lines, (TArray<FString>{TEXT("a"), TEXT("b"), TEXT(""), TEXT("c"), TEXT("d")}));

	// Saving ends every line, including the last, with \n, so the mixed breaks of the input are
	// not kept.
	ASSERT_TRUE(FFileHelper::SaveStringArrayToFile(Lines, *Path));
	EXPECT_EQ(ReadRaw(Path), "a\nb\n\nc\nd\n");
	EXPECT_FALSE(FFileHelper::LoadFileToStringArray(Lines, *(Root / TEXT("missing"))));
}

TEST_F(FileTests, FileManagerFileOperations)
{
	IFileManager& FM = IFileManager::Get();
	const FString A = Write(TEXT("a.txt"), "alpha");
	EXPECT_EQ(FM.FileSize(*A), 5);
	// A size of -1 means there is no regular file to measure; zero would look like an empty file.
	EXPECT_EQ(FM.FileSize(*Root), -1);
	EXPECT_TRUE(FM.FileExists(*A));
	EXPECT_FALSE(FM.FileExists(*Root));
	EXPECT_TRUE(FM.DirectoryExists(*Root));
	// The file was written just now, so its UTC time stamp must be close to the present. Abs
	// allows a small difference in either direction between the file system clock and the system
	// clock.
	const FTimespan Age = FDateTime::UtcNow() - FM.GetTimeStamp(*A);
	EXPECT_LT(FMath::Abs(Age.GetTotalSeconds()), 60.0);
	// MinValue stands for "no such file".
	EXPECT_EQ(FM.GetTimeStamp(*(Root / TEXT("missing"))), FDateTime::MinValue());

	// Copy, and refuse to replace when asked not to.
	const FString B = Root / TEXT("copies/b.txt");
	// The destination comes first and the source second, here and in Move. The copies folder does
	// not exist yet, so Copy has to create it.
	EXPECT_EQ(FM.Copy(*B, *A), uint32(COPY_OK));
	EXPECT_EQ(ReadRaw(B), "alpha");
	Write(TEXT("c.txt"), "charlie");
	// The false forbids replacing, and B must still hold alpha afterwards.
	EXPECT_EQ(FM.Copy(*B, *(Root / TEXT("c.txt")), false), uint32(COPY_Fail));
	EXPECT_EQ(ReadRaw(B), "alpha");
	EXPECT_EQ(FM.Copy(*B, *(Root / TEXT("missing"))), uint32(COPY_Fail));

	// Move creates the destination folder; without Replace an existing target stays.
	const FString Moved = Root / TEXT("moved/deep/a.txt");
	EXPECT_TRUE(FM.Move(*Moved, *A));
	EXPECT_FALSE(FM.FileExists(*A));
	EXPECT_EQ(ReadRaw(Moved), "alpha");
	EXPECT_FALSE(FM.Move(*Moved, *(Root / TEXT("c.txt")), false));
	EXPECT_EQ(ReadRaw(Moved), "alpha");
	// Replace is on by default, so the same move that was refused above now succeeds.
	EXPECT_TRUE(FM.Move(*Moved, *(Root / TEXT("c.txt"))));
	EXPECT_EQ(ReadRaw(Moved), "charlie");
	EXPECT_FALSE(FM.Move(*Moved, *(Root / TEXT("missing")), true, false, false, true));

	// Delete: a missing file is fine unless it must exist; a directory is never deleted.
	EXPECT_TRUE(FM.Delete(*Moved));
	EXPECT_FALSE(FM.FileExists(*Moved));
	// The file is already gone, yet this succeeds; on the next line the second argument demands
	// that the file exists, and the same call fails.
	EXPECT_TRUE(FM.Delete(*Moved));
	EXPECT_FALSE(FM.Delete(*Moved, true, false, true));
	EXPECT_FALSE(FM.Delete(*(Root / TEXT("copies")), false, false, true));
	EXPECT_TRUE(FM.DirectoryExists(*(Root / TEXT("copies"))));
}

TEST_F(FileTests, FileManagerDirectories)
{
	IFileManager& FM = IFileManager::Get();
	// Without the second argument only the last folder may be created, and x/y is missing.
	EXPECT_FALSE(FM.MakeDirectory(*(Root / TEXT("x/y/z"))));
	EXPECT_TRUE(FM.MakeDirectory(*(Root / TEXT("x/y/z/")), true));
	EXPECT_TRUE(FM.DirectoryExists(*(Root / TEXT("x/y/z"))));
	// A directory that already exists counts as success.
	EXPECT_TRUE(FM.MakeDirectory(*(Root / TEXT("x"))));
	const FString File = Write(TEXT("x/y/f.txt"), "f");
	EXPECT_FALSE(FM.MakeDirectory(*(File / TEXT("sub")), true));

	// x still holds y, and without the third argument only an empty directory is removed.
	EXPECT_FALSE(FM.DeleteDirectory(*(Root / TEXT("x"))));
	EXPECT_TRUE(FM.DeleteDirectory(*(Root / TEXT("x/y/z"))));
	// The directory was removed by the line above. The second argument requires it to exist, so
	// this fails, while the next call without it accepts the missing directory.
	EXPECT_FALSE(FM.DeleteDirectory(*(Root / TEXT("x/y/z")), true));
	EXPECT_TRUE(FM.DeleteDirectory(*(Root / TEXT("x/y/z"))));
	// Even with deletion of contents switched on, a regular file is not accepted as a directory.
	EXPECT_FALSE(FM.DeleteDirectory(*File, false, true));
	EXPECT_TRUE(FM.DeleteDirectory(*(Root / TEXT("x")), true, true));
	EXPECT_FALSE(FM.DirectoryExists(*(Root / TEXT("x"))));
}

TEST_F(FileTests, FindFilesMatchesWildcardsAndSorts)
{
	Write(TEXT("b.JSON"), "");
	Write(TEXT("a.json"), "");
	Write(TEXT("c.txt"), "");
	Write(TEXT("Intro.dlg.json"), "");
	ASSERT_TRUE(IFileManager::Get().MakeDirectory(*(Root / TEXT("sub.json"))));
	Write(TEXT("sub.json/deep.json"), "");
	Write(TEXT("sub.json/more/x.json"), "");
	Write(TEXT("sub.json/more/y.txt"), "");

	TArray<FString> Found;
	IFileManager::Get().FindFiles(Found, *(Root / TEXT("*.json")), true, false);
	EXPECT_EQ(Found, (TArray<FString>{TEXT("Intro.dlg.json"), TEXT("a.json"), TEXT("b.JSON")}));
	// Found is not cleared, so the one matching folder joins the three files already there.
	IFileManager::Get().FindFiles(Found, *(Root / TEXT("*.json")), false, true);
	EXPECT_EQ(Found.Num(), 4);
	EXPECT_EQ(Found.Last(), FString(TEXT("sub.json")));

	TArray<FString> ByExtension;
	IFileManager::Get().FindFiles(ByExtension, *Root, TEXT(".txt"));
	EXPECT_EQ(ByExtension, (TArray<FString>{TEXT("c.txt")}));
	IFileManager::Get().FindFiles(ByExtension, *(Root / TEXT("nowhere/*")), true, true);
	EXPECT_EQ(ByExtension.Num(), 1);

	// Unlike FindFiles, the recursive search empties the array by default, so "stale" must
	// disappear.
	TArray<FString> Recursive{TEXT("stale")};
	// The results are full paths, and the slash added to Root must not show up doubled in them.
	IFileManager::Get().FindFilesRecursive(Recursive, *(Root + TEXT("/")), TEXT("*.json"), true, false);
	const TArray<FString> Expected{Root / TEXT("Intro.dlg.json"), Root / TEXT("a.json"), Root / TEXT("b.JSON"),
		Root / TEXT("sub.json/deep.json"), Root / TEXT("sub.json/more/x.json")};
	ASSERT_EQ(Recursive.Num(), Expected.Num());
	// Compared as narrow strings so that a failure prints readable paths.
	for (int32 i = 0; i < Expected.Num(); ++i) { EXPECT_EQ(Narrow(Recursive[i]), Narrow(Expected[i])); }

	// The last argument turns off the clearing, so the two folders, sub.json and sub.json/more,
	// are added after the five files.
	IFileManager::Get().FindFilesRecursive(Recursive, *Root, TEXT("*"), false, true, false);
	EXPECT_EQ(Recursive.Num(), Expected.Num() + 2);
	EXPECT_EQ(Narrow(Recursive.Last()), Narrow(Root / TEXT("sub.json/more")));
}

TEST_F(FileTests, SaveKeepsLinksAndPermissions)
{
	const FString Target = Write(TEXT("target.txt"), "old");
	const FString Link = Root / TEXT("link.txt");
	ASSERT_EQ(symlink(TCHAR_TO_UTF8(*Target), TCHAR_TO_UTF8(*Link)), 0);
	// The mode must survive the save, so a replacement file created with default permissions would
	// be noticed.
	ASSERT_EQ(chmod(TCHAR_TO_UTF8(*Target), 0640), 0);
	ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("new"), *Link));
	struct stat Info;
	// lstat looks at the link itself. Had the save put a regular file in its place, S_ISLNK would
	// be false.
	ASSERT_EQ(lstat(TCHAR_TO_UTF8(*Link), &Info), 0);
	EXPECT_TRUE(S_ISLNK(Info.st_mode));
	EXPECT_EQ(ReadRaw(Target), "new");
	ASSERT_EQ(stat(TCHAR_TO_UTF8(*Target), &Info), 0);
	EXPECT_EQ(Info.st_mode & 0777, 0640u);

	// A read-only file is replaced only when asked to.
	ASSERT_EQ(chmod(TCHAR_TO_UTF8(*Target), 0444), 0);
	EXPECT_TRUE(IFileManager::Get().IsReadOnly(*Target));
	EXPECT_FALSE(FFileHelper::SaveStringToFile(TEXT("newer"), *Target));
	EXPECT_EQ(ReadRaw(Target), "new");
	EXPECT_FALSE(IFileManager::Get().Delete(*Target, false, false, true));
	// The flag that allows replacing a read-only file is what changes the outcome; the path is the
	// same one refused above.
	EXPECT_TRUE(FFileHelper::SaveStringToFile(TEXT("newer"), *Target, FFileHelper::EEncodingOptions::AutoDetect, &IFileManager::Get(), FILEWRITE_EvenIfReadOnly));
	EXPECT_EQ(ReadRaw(Target), "newer");
	EXPECT_TRUE(IFileManager::Get().Delete(*Target, true, true));
}

TEST_F(FileTests, AWriteThatFailsHalfwayKeepsTheOldFile)
{
	const FString Path = Write(TEXT("save.txt"), "old contents");
	const TArray<FString> Before = List();

	// Cap the file size so the write fails after its first bytes.
	rlimit Saved;
	ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &Saved), 0);
	// Going over the limit raises SIGXFSZ, which ends the process by default. With the signal
	// ignored, the write call returns an error instead, and that is the path under test.
	void (*OldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
	rlimit Small = Saved;
	// Only the soft limit is lowered. The hard limit stays as it was, so the process may raise the
	// soft one again afterwards.
	Small.rlim_cur = 4096;
	ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &Small), 0);
	// The 100000 characters are far beyond the 4096-byte cap. The result is stored and checked
	// later because the cap applies to the whole process: the limit and the handler must be
	// restored before anything else writes or a check can leave the test.
	const bool bSaved = FFileHelper::SaveStringToFile(FString::ChrN(100000, TCHAR('x')), *Path);
	setrlimit(RLIMIT_FSIZE, &Saved);
	std::signal(SIGXFSZ, OldHandler);

	EXPECT_FALSE(bSaved);
	EXPECT_EQ(ReadRaw(Path), "old contents");
	EXPECT_EQ(List(), Before);
}
