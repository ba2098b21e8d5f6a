#include "Misc/ConfigCacheIni.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "Containers/StringConv.h"
#include "HAL/FileManager.h"
#include "Misc/FileHelper.h"
#include "Misc/OutputDeviceCapture.h"
#include "Misc/Paths.h"

namespace
{
	std::string Narrow(const FString& S) { return std::string(TCHAR_TO_UTF8(*S)); }

	class ConfigTests : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			char Template[] = "/tmp/quorin_config_XXXXXX";
			ASSERT_NE(mkdtemp(Template), nullptr);
			Root = FString(Template);
			Ini = Root / TEXT("Config/Test.ini");
		}
		void TearDown() override
		{
			FConfigCacheIni::ShutdownConfigSystem();
			FPaths::SetProjectDir(FString());
			IFileManager::Get().DeleteDirectory(*Root, false, true);
		}

		void WriteText(const FString& Path, const TCHAR* Text)
		{
			ASSERT_TRUE(FFileHelper::SaveStringToFile(Text, *Path));
		}
		std::string ReadText(const FString& Path)
		{
			FString Text;
			EXPECT_TRUE(FFileHelper::LoadFileToString(Text, *Path));
			return Narrow(Text);
		}

		FString Root;
		FString Ini;
	};
}

TEST_F(ConfigTests, TrickyValuesRoundTripWithoutAddingLinesKeysOrSections)
{
	const FString Values[] = {
		TEXT("plain"), TEXT(""), TEXT("say \"hi\""), TEXT("\"starts with a quote"), TEXT("ends with a quote\""), TEXT("\""),
		TEXT("line1\nline2"), TEXT("cr\rhere\r\n"), TEXT("back\\slash\\"), TEXT("\\n is not a line break"), TEXT("\\\"\\"),
		TEXT("[Section]"), TEXT("a=b=c"), TEXT("  padded  "), TEXT("\ttab"), TEXT(";not a comment"), TEXT("#nor this"),
		TEXT("+Key=1"), TEXT("(Name=\"Foo\",Size=2)"), TEXT("x\n[Evil]\nKey=1"), TEXT("\n!Key\n-Key=plain\n"),
		FString(u"unicode \u00E9 \U0001F600"),
	};
	{
		FConfigCacheIni Cache;
		for (int32 i = 0; i < int32(UE_ARRAY_COUNT(Values)); ++i)
		{
			Cache.SetString(TEXT("Section"), *FString::Printf(TEXT("Key%d"), i), *Values[i], Ini);
		}
		Cache.SetString(TEXT("Section"), TEXT("Key"), TEXT("plain"), Ini);
		ASSERT_TRUE(Cache.Flush(false, Ini));
	}

	FConfigCacheIni Reloaded;
	for (int32 i = 0; i < int32(UE_ARRAY_COUNT(Values)); ++i)
	{
		SCOPED_TRACE(Narrow(Values[i]));
		FString Out;
		ASSERT_TRUE(Reloaded.GetString(TEXT("Section"), *FString::Printf(TEXT("Key%d"), i), Out, Ini));
		EXPECT_TRUE(Out.Equals(Values[i], ESearchCase::CaseSensitive)) << Narrow(Out);
	}
	TArray<FString> Sections;
	ASSERT_TRUE(Reloaded.GetSectionNames(Ini, Sections));
	EXPECT_EQ(Sections, (TArray<FString>{TEXT("Section")}));
	EXPECT_FALSE(Reloaded.DoesSectionExist(TEXT("Evil"), Ini));
	TArray<FString> Lines;
	ASSERT_TRUE(Reloaded.GetSection(TEXT("Section"), Lines, Ini));
	EXPECT_EQ(Lines.Num(), int32(UE_ARRAY_COUNT(Values)) + 1);
	TArray<FString> Keys;
	EXPECT_EQ(Reloaded.GetArray(TEXT("Section"), TEXT("Key"), Keys, Ini), 1);

	// One header and one line per value: nothing escaped onto a line of its own.
	TArray<FString> FileLines;
	ASSERT_TRUE(FFileHelper::LoadFileToStringArray(FileLines, *Ini));
	EXPECT_EQ(FileLines.Num(), int32(UE_ARRAY_COUNT(Values)) + 2);
}

TEST_F(ConfigTests, InvalidKeysAndSectionsAreRefused)
{
	FConfigCacheIni Cache;
	FScopedLogCapture Capture(true);
	const TCHAR* BadKeys[] = {TEXT(""), TEXT("A=B"), TEXT("Bad\nKey"), TEXT("[Evil]"), TEXT("+Add"), TEXT("-Remove"), TEXT(".Dup"), TEXT("!Clear"), TEXT(";Comment"), TEXT(" Padded")};
	for (const TCHAR* Key : BadKeys) { Cache.SetString(TEXT("S"), Key, TEXT("v"), Ini); }
	Cache.SetString(TEXT("A]\n[B"), TEXT("Key"), TEXT("v"), Ini);
	Cache.SetArray(TEXT(""), TEXT("Key"), {TEXT("v")}, Ini);
	EXPECT_FALSE(Cache.DoesSectionExist(TEXT("S"), Ini));
	EXPECT_GE(Capture.CountLines(ELogVerbosity::Warning), int32(UE_ARRAY_COUNT(BadKeys)) + 2);
	EXPECT_FALSE(Cache.Flush(false, Ini));
	EXPECT_FALSE(FPaths::FileExists(Ini));
}

TEST_F(ConfigTests, ReadsTheIniSyntax)
{
	WriteText(Ini, TEXT(
		"; a comment\r\n"
		"Orphan=ignored\n"
		"[Core.System]\n"
		"  Name = Quorin  \n"
		"# another comment\n"
		"Quoted=\"a \\\"b\\\" \\\\ c\\n\"\n"
		"Unterminated=\"abc\n"
		"Paths=First\n"
		"+Paths=Second\n"
		"+Paths=Second\n"
		".Paths=Second\n"
		"+Paths=Third\n"
		"-Paths=First\n"
		"Cleared=1\n"
		"!Cleared=ClearArray\n"
		"NoEquals\n"
		"=NoKey\n"
		"name=Replaced\n"
		"[Broken\n"
		"Still=InCoreSystem\n"
		"[Other]\n"
		"Raw=C:\\Dir\\File\n"));

	FConfigCacheIni Cache;
	FString Out;
	EXPECT_TRUE(Cache.GetString(TEXT("Core.System"), TEXT("NAME"), Out, Ini));
	EXPECT_EQ(Narrow(Out), "Replaced");
	EXPECT_TRUE(Cache.GetString(TEXT("core.system"), TEXT("Quoted"), Out, Ini));
	EXPECT_EQ(Narrow(Out), "a \"b\" \\ c\n");
	EXPECT_TRUE(Cache.GetString(TEXT("Core.System"), TEXT("Unterminated"), Out, Ini));
	EXPECT_EQ(Narrow(Out), "\"abc");
	EXPECT_TRUE(Cache.GetString(TEXT("Core.System"), TEXT("Still"), Out, Ini));
	EXPECT_TRUE(Cache.GetString(TEXT("Other"), TEXT("Raw"), Out, Ini));
	EXPECT_EQ(Narrow(Out), "C:\\Dir\\File");

	TArray<FString> Paths{TEXT("stale")};
	EXPECT_EQ(Cache.GetArray(TEXT("Core.System"), TEXT("Paths"), Paths, Ini), 3);
	EXPECT_EQ(Paths, (TArray<FString>{TEXT("Second"), TEXT("Second"), TEXT("Third")}));
	EXPECT_FALSE(Cache.GetString(TEXT("Core.System"), TEXT("Cleared"), Out, Ini));
	EXPECT_FALSE(Cache.GetString(TEXT("Core.System"), TEXT("Orphan"), Out, Ini));
	EXPECT_FALSE(Cache.GetString(TEXT("Core.System"), TEXT("NoEquals"), Out, Ini));

	TArray<FString> Sections;
	ASSERT_TRUE(Cache.GetSectionNames(Ini, Sections));
	EXPECT_EQ(Sections, (TArray<FString>{TEXT("Core.System"), TEXT("Other")}));
}

TEST_F(ConfigTests, KeysUnderAnEmptySectionHeaderLeaveThePreviousSectionAlone)
{
	FConfigFile File;
	File.ProcessInputFileContents(TEXT("[A]\nKey=1\n[]\nKey=2\nOther=3\n[B]\nKey=4\n"));
	FString Out;
	EXPECT_TRUE(File.GetString(TEXT("A"), TEXT("Key"), Out));
	EXPECT_EQ(Narrow(Out), "1");
	EXPECT_FALSE(File.GetString(TEXT("A"), TEXT("Other"), Out));
	EXPECT_TRUE(File.GetString(TEXT("B"), TEXT("Key"), Out));
	EXPECT_EQ(Narrow(Out), "4");
}

TEST_F(ConfigTests, ArraysRoundTripInOrderWithDuplicates)
{
	FConfigCacheIni Cache;
	Cache.SetString(TEXT("S"), TEXT("Before"), TEXT("1"), Ini);
	Cache.SetArray(TEXT("S"), TEXT("List"), {TEXT("old")}, Ini);
	Cache.SetString(TEXT("S"), TEXT("After"), TEXT("2"), Ini);
	const TArray<FString> List{TEXT("b"), TEXT("a"), TEXT("b"), TEXT("B"), TEXT(""), TEXT("multi\nline")};
	Cache.SetArray(TEXT("S"), TEXT("List"), List, Ini);
	ASSERT_TRUE(Cache.Flush(false, Ini));

	FConfigCacheIni Reloaded;
	TArray<FString> Out;
	EXPECT_EQ(Reloaded.GetArray(TEXT("S"), TEXT("list"), Out, Ini), List.Num());
	for (int32 i = 0; i < List.Num(); ++i) { EXPECT_TRUE(Out[i].Equals(List[i], ESearchCase::CaseSensitive)) << i; }
	FString First;
	EXPECT_TRUE(Reloaded.GetString(TEXT("S"), TEXT("List"), First, Ini));
	EXPECT_EQ(Narrow(First), "b");
	// The array kept its place between the other keys.
	TArray<FString> Lines;
	ASSERT_TRUE(Reloaded.GetSection(TEXT("S"), Lines, Ini));
	EXPECT_EQ(Narrow(Lines[0]), "Before=1");
	EXPECT_EQ(Narrow(Lines.Last()), "After=2");

	Reloaded.SetArray(TEXT("S"), TEXT("List"), {}, Ini);
	EXPECT_EQ(Reloaded.GetArray(TEXT("S"), TEXT("List"), Out, Ini), 0);
	EXPECT_TRUE(Out.IsEmpty());
}

TEST_F(ConfigTests, WritingKeepsOtherKeysAndSectionsInOrder)
{
	WriteText(Ini, TEXT("[A]\nK1=1\nK2=2\n[B]\nX=y\n[C]\n"));
	FConfigCacheIni Cache;
	Cache.SetString(TEXT("A"), TEXT("k1"), TEXT("new"), Ini);
	Cache.SetString(TEXT("B"), TEXT("Z"), TEXT("added"), Ini);
	Cache.SetString(TEXT("D"), TEXT("K"), TEXT("v"), Ini);
	ASSERT_TRUE(Cache.Flush(false, Ini));
	EXPECT_EQ(ReadText(Ini), "[A]\nK1=new\nK2=2\n\n[B]\nX=y\nZ=added\n\n[C]\n\n[D]\nK=v\n");

	const FConfigSection* Peek = Cache.GetSectionPrivate(TEXT("B"), false, true, Ini);
	ASSERT_NE(Peek, nullptr);
	EXPECT_EQ(Peek->Num(), 2);
	EXPECT_EQ(Cache.GetSectionPrivate(TEXT("Nope"), false, true, Ini), nullptr);
	EXPECT_FALSE(Cache.Flush(false, Ini)) << "a const look does not dirty the file";

	EXPECT_TRUE(Cache.RemoveKey(TEXT("A"), TEXT("K2"), Ini));
	EXPECT_FALSE(Cache.RemoveKey(TEXT("A"), TEXT("K2"), Ini));
	EXPECT_TRUE(Cache.EmptySection(TEXT("B"), Ini));
	EXPECT_FALSE(Cache.EmptySection(TEXT("B"), Ini));
	ASSERT_TRUE(Cache.Flush(false, Ini));
	EXPECT_EQ(ReadText(Ini), "[A]\nK1=new\n\n[C]\n\n[D]\nK=v\n");
}

TEST_F(ConfigTests, FlushReportsWhetherTheFileWasWritten)
{
	FConfigCacheIni Cache;
	EXPECT_FALSE(Cache.Flush(false, Ini));
	Cache.SetString(TEXT("S"), TEXT("K"), TEXT("v"), Ini);
	EXPECT_TRUE(Cache.Flush(false, Ini));
	EXPECT_FALSE(Cache.Flush(false, Ini));
	Cache.SetString(TEXT("S"), TEXT("K"), TEXT("v"), Ini);
	EXPECT_FALSE(Cache.Flush(false, Ini)) << "setting the same value does not dirty the file";
	Cache.SetInt(TEXT("S"), TEXT("K"), 3, Ini);
	EXPECT_TRUE(Cache.Flush(true, Ini));
	TArray<FString> Cached;
	Cache.GetFilenames(Cached);
	EXPECT_TRUE(Cached.IsEmpty());

	// Under a regular file nothing can be written: false, logged, and the value stays in memory.
	const FString Blocked = Ini / TEXT("Nested.ini");
	Cache.SetString(TEXT("S"), TEXT("K"), TEXT("v"), Blocked);
	{
		FScopedLogCapture Capture(true);
		EXPECT_FALSE(Cache.Flush(false, Blocked));
		EXPECT_EQ(Capture.CountLines(ELogVerbosity::Warning, TEXT("LogConfig")), 1);
		EXPECT_FALSE(Cache.Flush(true, FString()));
	}
	FString Out;
	EXPECT_TRUE(Cache.GetString(TEXT("S"), TEXT("K"), Out, Blocked));
	EXPECT_EQ(ReadText(Ini), "[S]\nK=3\n");
}

TEST_F(ConfigTests, AFileThatCannotBeReadIsNeverOverwritten)
{
	// A directory where the file should be: it exists, but cannot be read.
	ASSERT_TRUE(IFileManager::Get().MakeDirectory(*Ini, true));
	FScopedLogCapture Capture(true);
	{
		FConfigCacheIni Cache;
		FString Out;
		EXPECT_FALSE(Cache.GetString(TEXT("S"), TEXT("K"), Out, Ini));
		Cache.SetString(TEXT("S"), TEXT("K"), TEXT("v"), Ini);
		// Even once the path turns into a readable file, the cache never writes over what it never read.
		ASSERT_TRUE(IFileManager::Get().DeleteDirectory(*Ini));
		WriteText(Ini, TEXT("[Precious]\nData=1\n"));
		EXPECT_FALSE(Cache.Flush(false, Ini));
		EXPECT_EQ(ReadText(Ini), "[Precious]\nData=1\n");
		EXPECT_GE(Capture.CountLines(ELogVerbosity::Warning, TEXT("LogConfig")), 2);
		// Reading it again makes it writable.
		EXPECT_TRUE(Cache.LoadFile(Ini));
		Cache.SetString(TEXT("Precious"), TEXT("More"), TEXT("2"), Ini);
		EXPECT_TRUE(Cache.Flush(false, Ini));
		EXPECT_EQ(ReadText(Ini), "[Precious]\nData=1\nMore=2\n");
	}

	// A file without read permission (only meaningful when not running as root).
	if (geteuid() != 0)
	{
		const FString Locked = Root / TEXT("Locked.ini");
		WriteText(Locked, TEXT("[S]\nK=1\n"));
		ASSERT_EQ(chmod(TCHAR_TO_UTF8(*Locked), 0), 0);
		FConfigCacheIni Cache;
		Cache.SetString(TEXT("S"), TEXT("K"), TEXT("2"), Locked);
		EXPECT_FALSE(Cache.Flush(false, Locked));
		ASSERT_EQ(chmod(TCHAR_TO_UTF8(*Locked), 0644), 0);
		EXPECT_EQ(ReadText(Locked), "[S]\nK=1\n");
	}
}

TEST_F(ConfigTests, TypedGettersAndSetters)
{
	WriteText(Ini, TEXT("[T]\nB1=True\nB2=true\nB3=1\nB4=yes\nB5=On\nF1=False\nF2=0\nF3=no\nF4=garbage\nI=-42\nBig=9999999999\nF=2.5\n"));
	FConfigCacheIni Cache;
	for (const TCHAR* Key : {TEXT("B1"), TEXT("B2"), TEXT("B3"), TEXT("B4"), TEXT("B5")})
	{
		bool bValue = false;
		EXPECT_TRUE(Cache.GetBool(TEXT("T"), Key, bValue, Ini));
		EXPECT_TRUE(bValue) << Narrow(Key);
	}
	for (const TCHAR* Key : {TEXT("F1"), TEXT("F2"), TEXT("F3"), TEXT("F4")})
	{
		bool bValue = true;
		EXPECT_TRUE(Cache.GetBool(TEXT("T"), Key, bValue, Ini));
		EXPECT_FALSE(bValue) << Narrow(Key);
	}
	int32 I = 7;
	EXPECT_TRUE(Cache.GetInt(TEXT("T"), TEXT("I"), I, Ini));
	EXPECT_EQ(I, -42);
	int64 Big = 0;
	EXPECT_TRUE(Cache.GetInt64(TEXT("T"), TEXT("Big"), Big, Ini));
	EXPECT_EQ(Big, 9999999999LL);
	float F = 0;
	EXPECT_TRUE(Cache.GetFloat(TEXT("T"), TEXT("F"), F, Ini));
	EXPECT_EQ(F, 2.5f);
	I = 7;
	EXPECT_FALSE(Cache.GetInt(TEXT("T"), TEXT("Missing"), I, Ini));
	EXPECT_EQ(I, 7);

	Cache.SetFloat(TEXT("T"), TEXT("Tenth"), 0.1f, Ini);
	Cache.SetDouble(TEXT("T"), TEXT("Third"), 1.0 / 3.0, Ini);
	Cache.SetBool(TEXT("T"), TEXT("Flag"), true, Ini);
	ASSERT_TRUE(Cache.Flush(false, Ini));
	FConfigCacheIni Reloaded;
	float Tenth = 0;
	double Third = 0;
	FString Flag;
	EXPECT_TRUE(Reloaded.GetFloat(TEXT("T"), TEXT("Tenth"), Tenth, Ini));
	EXPECT_EQ(Tenth, 0.1f);
	EXPECT_TRUE(Reloaded.GetDouble(TEXT("T"), TEXT("Third"), Third, Ini));
	EXPECT_EQ(Third, 1.0 / 3.0);
	EXPECT_TRUE(Reloaded.GetString(TEXT("T"), TEXT("Flag"), Flag, Ini));
	EXPECT_EQ(Narrow(Flag), "True");
}

TEST_F(ConfigTests, CacheLoadsOnFirstUseAndReloadsOnRequest)
{
	FConfigCacheIni Cache;
	FString Out(TEXT("untouched"));
	EXPECT_FALSE(Cache.GetString(TEXT("S"), TEXT("K"), Out, Ini));
	EXPECT_EQ(Narrow(Out), "untouched");
	EXPECT_EQ(Cache.Find(Ini), nullptr);
	TArray<FString> Cached;
	Cache.GetFilenames(Cached);
	EXPECT_TRUE(Cached.IsEmpty()) << "a query must not create a file entry";

	WriteText(Ini, TEXT("[S]\nK=disk\n"));
	EXPECT_TRUE(Cache.GetString(TEXT("S"), TEXT("K"), Out, Ini));
	EXPECT_EQ(Narrow(Out), "disk");
	Cache.SetString(TEXT("S"), TEXT("K"), TEXT("memory"), Ini);
	WriteText(Ini, TEXT("[S]\nK=disk2\n"));
	EXPECT_TRUE(Cache.GetString(TEXT("S"), TEXT("K"), Out, Ini));
	EXPECT_EQ(Narrow(Out), "memory");
	EXPECT_TRUE(Cache.LoadFile(Ini));
	EXPECT_TRUE(Cache.GetString(TEXT("S"), TEXT("K"), Out, Ini));
	EXPECT_EQ(Narrow(Out), "disk2");
	EXPECT_FALSE(Cache.Flush(false, Ini));

	Cache.SetString(TEXT("S"), TEXT("K"), TEXT("dropped"), Ini);
	Cache.UnloadFile(Ini);
	EXPECT_TRUE(Cache.GetString(TEXT("S"), TEXT("K"), Out, Ini));
	EXPECT_EQ(Narrow(Out), "disk2");
}

TEST_F(ConfigTests, InitializeConfigSystemLoadsTheProjectFiles)
{
	EXPECT_EQ(GConfig, nullptr);
	WriteText(Root / TEXT("Config/DefaultGame.ini"), TEXT("[/Script/EngineSettings.GeneralProjectSettings]\nProjectName=Quorin\nProjectVersion=1.0\n"));
	FPaths::SetProjectDir(Root);
	FConfigCacheIni::InitializeConfigSystem();
	ASSERT_NE(GConfig, nullptr);
	EXPECT_EQ(Narrow(GGameIni), Narrow(Root) + "/Config/DefaultGame.ini");
	EXPECT_EQ(Narrow(GEngineIni), Narrow(Root) + "/Config/DefaultEngine.ini");
	EXPECT_FALSE(GInputIni.IsEmpty());
	FString Name;
	EXPECT_TRUE(GConfig->GetString(TEXT("/Script/EngineSettings.GeneralProjectSettings"), TEXT("ProjectName"), Name, GGameIni));
	EXPECT_EQ(Narrow(Name), "Quorin");
	EXPECT_TRUE(GConfig->GetString(TEXT("/Script/EngineSettings.GeneralProjectSettings"), TEXT("ProjectVersion"), Name, TEXT("Game")));
	EXPECT_EQ(Narrow(Name), "1.0");

	// The missing engine file starts empty and is created by Flush.
	GConfig->SetString(TEXT("/Script/Engine.Engine"), TEXT("Key"), TEXT("Value"), GEngineIni);
	EXPECT_TRUE(GConfig->Flush(false, GEngineIni));
	EXPECT_EQ(ReadText(GEngineIni), "[/Script/Engine.Engine]\nKey=Value\n");

	FConfigCacheIni::ShutdownConfigSystem();
	EXPECT_EQ(GConfig, nullptr);
	EXPECT_TRUE(GGameIni.IsEmpty());
}

TEST_F(ConfigTests, ArbitraryTextParsesAndWritesStably)
{
	// Whatever the input, parsing never fails and the written form is a fixed point.
	std::mt19937 Random(1234);
	const TCHAR Alphabet[] = {TCHAR('['), TCHAR(']'), TCHAR('='), TCHAR('"'), TCHAR('\\'), TCHAR('\n'), TCHAR('\r'), TCHAR(' '),
		TCHAR('\t'), TCHAR('+'), TCHAR('-'), TCHAR('.'), TCHAR('!'), TCHAR(';'), TCHAR('#'), TCHAR('a'), TCHAR('B'), TCHAR('n'), TCHAR(0xE9), TCHAR(0xD800)};
	for (int32 Round = 0; Round < 300; ++Round)
	{
		FString Text(TEXT("[S]\n"));
		const int32 Len = int32(Random() % 200);
		for (int32 i = 0; i < Len; ++i) { Text.AppendChar(Alphabet[Random() % UE_ARRAY_COUNT(Alphabet)]); }
		FConfigFile First;
		First.ProcessInputFileContents(Text);
		const FString Written = First.GenerateText();
		FConfigFile Second;
		Second.ProcessInputFileContents(Written);
		ASSERT_TRUE(Second.GenerateText().Equals(Written, ESearchCase::CaseSensitive)) << Narrow(Text);
		ASSERT_EQ(Second.Num(), First.Num());
	}
}
