/*
 * Exercises the static functions of the Blueprint library against real ini files and a small game
 * world. The config fixture gives each test its own project root and a config cache started over
 * it, so a test can write a file, call the library and compare cache, disk and output arguments.
 * Because reads are answered by the cache, a file changed on disk in mid-test shows up after a
 * reload or a restart of the cache. The first two tests go through reflection; the last two use a
 * second fixture with an engine, a world and a game instance.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Components/SceneCaptureComponent2D.h"
#include "Containers/StringConv.h"
#include "Engine/GameEngine.h"
#include "Engine/GameInstance.h"
#include "Engine/TextureRenderTarget2D.h"
#include "Engine/World.h"
#include "EngineGlobals.h"
#include "GameFramework/Actor.h"
#include "GlobalToolsLibrary.h"
#include "Materials/Material.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/OutputDeviceCapture.h"
#include "Misc/Paths.h"
#include "QuorinTestEnvironment.h"
#include "UObject/Class.h"
#include "UObject/GarbageCollection.h"
#include "UObject/Package.h"
#include "UObject/PropertyTypes.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/UObjectIterator.h"

namespace
{
	using FStrings = std::vector<std::string>;

	FStrings Utf8(const TArray<FString>& Values)
	{
		FStrings Result;
		// The leading :: picks the global overload for a single string, not this one for arrays.
		for (const FString& Value : Values) { Result.push_back(::Utf8(Value)); }
		return Result;
	}

	TArray<FString> Strings(const FStrings& Values)
	{
		TArray<FString> Result;
		for (const std::string& Value : Values) { Result.Add(FString(UTF8_TO_TCHAR(Value.c_str()))); }
		return Result;
	}

	// Binary mode keeps line endings as they are, so tests can compare whole files byte for byte.
	// A file that cannot be opened gives an empty string.
	std::string ReadFile(const std::filesystem::path& Path)
	{
		std::ifstream File(Path, std::ios::binary);
		std::stringstream Buffer;
		Buffer << File.rdbuf();
		return Buffer.str();
	}

	// A project root of its own with a Config directory, and GConfig started over it.
	class GlobalToolsTests : public FQuorinProjectTest
	{
	protected:
		void SetUp() override
		{
			// Has to be noted before StartConfig replaces the cache; TearDown decides by it
			// whether to leave a config system running.
			bHadConfig = GConfig != nullptr;
			ASSERT_TRUE(CreateProjectRoot("quorin_globaltools"));
			std::filesystem::create_directories(Root / "Config");
			StartConfig();
		}

		void TearDown() override
		{
			FConfigCacheIni::ShutdownConfigSystem();
			RemoveProjectRoot();
			// A cache is started again only if there was one before the test; otherwise the config
			// system stays shut down.
			if (bHadConfig) { FConfigCacheIni::InitializeConfigSystem(); }
		}

		// Tests also call this midway to drop everything cached, so that the next read comes from
		// disk. The project directory is set before the new start so that files are looked up
		// below this test's root.
		void StartConfig()
		{
			FConfigCacheIni::ShutdownConfigSystem();
			FPaths::SetProjectDir(FString(UTF8_TO_TCHAR(Root.string().c_str())));
			FConfigCacheIni::InitializeConfigSystem();
		}

		// Takes the name with its extension, such as "Settings.ini", while the library functions
		// are given "Settings" and add the extension themselves.
		void WriteConfig(const std::string& RelPath, const std::string& Text) { WriteFile("Config/" + RelPath, Text); }
		std::string ReadConfig(const std::string& RelPath) const { return ReadFile(Root / "Config" / RelPath); }

		bool bHadConfig = false;
	};
}

TEST_F(GlobalToolsTests, ReflectedFunctionsTakeTheirParametersInOrder)
{
	UClass* Library = UGlobalToolsLibrary::StaticClass();
	EXPECT_EQ(Utf8(Library->GetPathName()), "/Script/Quorin.GlobalToolsLibrary");
	EXPECT_EQ(Library->GetSuperClass(), UBlueprintFunctionLibrary::StaticClass());

	struct FCase
	{
		const TCHAR* Name;
		bool bPure;
		// Parameter names in declaration order, each followed by a space, so the text also ends in
		// one.
		std::string Parameters;
	};
	const FCase Cases[] = {
		{TEXT("GetProjectName"), true, "ReturnValue "},
		{TEXT("GetProjectVersion"), true, "ReturnValue "},
		{TEXT("GetAPIBaseURL"), true, "ReturnValue "},
		{TEXT("GetMobilePatchingBaseURL"), true, "ReturnValue "},
		{TEXT("GetSupportBaseURL"), true, "ReturnValue "},
		{TEXT("WriteStringToConfigFile"), false, "Section Key Value FileName ReturnValue "},
		{TEXT("WriteStringArrayToConfigFile"), false, "Section Key Values FileName ReturnValue "},
		{TEXT("ReadStringToConfigFile"), false, "Section Key FileName Value* ReturnValue "},
		{TEXT("ReadStringArrayToConfigFile"), false, "Section Key FileName Values* ReturnValue "},
		{TEXT("ReadIntArrayToConfigFile"), false, "Section Key FileName Values* ReturnValue "},
		{TEXT("ReloadConfigFile"), false, "FileName ReturnValue "},
		{TEXT("RegexMatch"), true, "Str Pattern Result* ReturnValue "},
		{TEXT("SetScreenshotMaterial"), false, "sceneCaptureComponent material ReturnValue "},
	};
	for (const FCase& Case : Cases)
	{
		UFunction* Function = Library->FindFunctionByName(Case.Name);
		ASSERT_NE(Function, nullptr) << Utf8(Case.Name);
		EXPECT_TRUE(Function->HasAllFunctionFlags(FUNC_Static | FUNC_BlueprintCallable | FUNC_Native)) << Utf8(Case.Name);
		EXPECT_EQ(Function->HasAnyFunctionFlags(FUNC_BlueprintPure), Case.bPure) << Utf8(Case.Name);
		// Out parameters (not the result) are marked with '*'.
		std::string Parameters;
		for (TFieldIterator<FProperty> It(Function); It; ++It)
		{
			// The return value and const references carry CPF_OutParm too, so both are filtered
			// out. For RegexMatch this leaves a star on Result alone: "Str Pattern Result*
			// ReturnValue ".
			const bool bOut = It->HasAnyPropertyFlags(CPF_OutParm) && !It->HasAnyPropertyFlags(CPF_ReturnParm | CPF_ConstParm);
			Parameters += Utf8(It->GetName()) + (bOut ? "* " : " ");
		}
		EXPECT_EQ(Parameters, Case.Parameters) << Utf8(Case.Name);
	}
}

TEST_F(GlobalToolsTests, RegexMatchThroughTheReflectedFunctionAppends)
{
	UFunction* Function = UGlobalToolsLibrary::StaticClass()->FindFunctionByName(TEXT("RegexMatch"));
	ASSERT_NE(Function, nullptr);
	TArray<uint8> Params;
	Params.SetNumZeroed(Function->ParmsSize);
	// Constructs the parameters in the zeroed buffer. The strings and the array in it own heap
	// memory, so DestroyStruct has to run on the same buffer before it is freed.
	Function->InitializeStruct(Params.GetData());
	*Function->FindPropertyByName(TEXT("Str"))->ContainerPtrToValuePtr<FString>(Params.GetData()) = TEXT("id=42;");
	*Function->FindPropertyByName(TEXT("Pattern"))->ContainerPtrToValuePtr<FString>(Params.GetData()) = TEXT("(\\w+)=(\\d+)");
	// Refers into the parameter buffer, so what the function appends is visible here after the
	// call. The buffer must not be resized while this reference is in use.
	TArray<FString>& Result = *Function->FindPropertyByName(TEXT("Result"))->ContainerPtrToValuePtr<TArray<FString>>(Params.GetData());
	Result.Add(TEXT("earlier"));
	// A static function still needs an object to be called through ProcessEvent; the class default
	// object serves for that.
	UGlobalToolsLibrary::StaticClass()->GetDefaultObject()->ProcessEvent(Function, Params.GetData());
	EXPECT_EQ(Utf8(Result), (FStrings{"earlier", "id=42", "id", "42"}));
	EXPECT_TRUE(*Function->GetReturnProperty()->ContainerPtrToValuePtr<bool>(Params.GetData()));
	Function->DestroyStruct(Params.GetData());
}

TEST_F(GlobalToolsTests, WritesAndReadsMeetInTheCachedFile)
{
	// Holds a line break, a bracketed name, a key=value line and quotes, each of which could
	// change the structure of an ini file if written raw.
	const FString Tricky = TEXT("two\nlines [Other]\nKey=1 \"quoted\"");
	EXPECT_TRUE(UGlobalToolsLibrary::WriteStringToConfigFile(TEXT("Player"), TEXT("Name"), TEXT("Ada"), TEXT("Settings")));
	EXPECT_TRUE(UGlobalToolsLibrary::WriteStringToConfigFile(TEXT("Player"), TEXT("Motto"), Tricky, TEXT("Settings")));
	const std::string OnDisk = ReadConfig("Settings.ini");
	EXPECT_NE(OnDisk.find("[Player]"), std::string::npos) << OnDisk;
	EXPECT_NE(OnDisk.find("Name=Ada"), std::string::npos) << OnDisk;
	// The value cannot add a section or key of its own.
	EXPECT_EQ(OnDisk.find("\n[Other]"), std::string::npos) << OnDisk;
	// Both searches start with a line break, so the same characters inside the line of Motto do
	// not count as a find.
	EXPECT_EQ(OnDisk.find("\nKey=1"), std::string::npos) << OnDisk;

	// The read comes from the cache: a change on disk is not seen until the file is reloaded.
	WriteConfig("Settings.ini", "[Player]\nName=Changed\n");
	FString Value;
	EXPECT_TRUE(UGlobalToolsLibrary::ReadStringToConfigFile(TEXT("Player"), TEXT("Name"), TEXT("Settings"), Value));
	EXPECT_EQ(Utf8(Value), "Ada");
	EXPECT_TRUE(UGlobalToolsLibrary::ReadStringToConfigFile(TEXT("Player"), TEXT("Motto"), TEXT("Settings"), Value));
	EXPECT_EQ(Value, Tricky);

	// Writing the value the file already holds succeeds without a change.
	StartConfig();
	// The fresh cache has loaded Name=Changed from disk, so this write sets an equal value.
	// Comparing the whole text also shows that Motto, lost when the file was overwritten, does not
	// come back.
	EXPECT_TRUE(UGlobalToolsLibrary::WriteStringToConfigFile(TEXT("Player"), TEXT("Name"), TEXT("Changed"), TEXT("Settings")));
	EXPECT_EQ(ReadConfig("Settings.ini"), "[Player]\nName=Changed\n");
	// ... and writes it again when the file has gone meanwhile.
	std::filesystem::remove(Root / "Config" / "Settings.ini");
	EXPECT_TRUE(UGlobalToolsLibrary::WriteStringToConfigFile(TEXT("Player"), TEXT("Name"), TEXT("Changed"), TEXT("Settings")));
	EXPECT_EQ(ReadConfig("Settings.ini"), "[Player]\nName=Changed\n");
}

TEST_F(GlobalToolsTests, MissingValuesLeaveTheOutputsAsTheReadersSay)
{
	WriteConfig("Game/Profile.ini", "[Stats]\nLevel=3\n");
	FString Value = TEXT("kept");
	TArray<FString> Texts = Strings({"old"});
	TArray<int32> Numbers = {7};
	struct FCase
	{
		const TCHAR* Section;
		const TCHAR* Key;
		const TCHAR* FileName;
	};
	// One case each for a missing key, a missing section and a missing file; the other names in
	// the case are valid where they can be.
	for (const FCase& Case : {FCase{TEXT("Stats"), TEXT("Missing"), TEXT("Game/Profile")}, FCase{TEXT("Missing"), TEXT("Level"), TEXT("Game/Profile")}, FCase{TEXT("Stats"), TEXT("Level"), TEXT("Missing")}})
	{
		EXPECT_FALSE(UGlobalToolsLibrary::ReadStringToConfigFile(Case.Section, Case.Key, Case.FileName, Value)) << Utf8(Case.FileName);
		EXPECT_EQ(Utf8(Value), "kept");
		// Refilled for each case because the string array reader empties it. Value and Numbers are
		// set once and have to survive all three rounds.
		Texts = Strings({"old"});
		// Both array readers answer true when nothing is found, unlike the reader for a single
		// string. The string one replaces its output and so leaves it empty; the integer one
		// appends and so leaves the 7 alone.
		EXPECT_TRUE(UGlobalToolsLibrary::ReadStringArrayToConfigFile(Case.Section, Case.Key, Case.FileName, Texts));
		EXPECT_TRUE(Texts.IsEmpty());
		EXPECT_TRUE(UGlobalToolsLibrary::ReadIntArrayToConfigFile(Case.Section, Case.Key, Case.FileName, Numbers));
		EXPECT_EQ(Numbers, (TArray<int32>{7}));
	}
	// A sub-directory is reached, and its spellings meet in one cached file.
	EXPECT_TRUE(UGlobalToolsLibrary::ReadStringToConfigFile(TEXT("stats"), TEXT("LEVEL"), TEXT("Game/Profile"), Value));
	// Section and key are matched without regard to case: "stats" and "LEVEL" find Level in
	// [Stats].
	EXPECT_EQ(Utf8(Value), "3");
	// The name reduces to Game/Profile, since ".." takes back the first Game and the doubled slash
	// counts as one. If the spellings were cached apart, the next read would still give 3.
	EXPECT_TRUE(UGlobalToolsLibrary::WriteStringToConfigFile(TEXT("Stats"), TEXT("Level"), TEXT("4"), TEXT("Game/../Game//Profile")));
	EXPECT_TRUE(UGlobalToolsLibrary::ReadStringToConfigFile(TEXT("Stats"), TEXT("Level"), TEXT("Game/Profile"), Value));
	EXPECT_EQ(Utf8(Value), "4");
	EXPECT_EQ(ReadConfig("Game/Profile.ini"), "[Stats]\nLevel=4\n");
}

TEST_F(GlobalToolsTests, ArraysAreReplacedByTheWriterAndTheStringReader)
{
	EXPECT_TRUE(UGlobalToolsLibrary::WriteStringArrayToConfigFile(TEXT("Lists"), TEXT("Names"), Strings({"a", "b", "a"}), TEXT("Lists")));
	// The stale entry shows that the reader replaces the list. The duplicate "a" shows that
	// repeated values and their order are kept.
	TArray<FString> Read = Strings({"stale"});
	EXPECT_TRUE(UGlobalToolsLibrary::ReadStringArrayToConfigFile(TEXT("Lists"), TEXT("Names"), TEXT("Lists"), Read));
	EXPECT_EQ(Utf8(Read), (FStrings{"a", "b", "a"}));

	EXPECT_TRUE(UGlobalToolsLibrary::WriteStringArrayToConfigFile(TEXT("Lists"), TEXT("Names"), Strings({"c"}), TEXT("Lists")));
	EXPECT_TRUE(UGlobalToolsLibrary::ReadStringArrayToConfigFile(TEXT("Lists"), TEXT("Names"), TEXT("Lists"), Read));
	EXPECT_EQ(Utf8(Read), (FStrings{"c"}));

	// An empty array removes the key from the file instead of leaving it with an empty value.
	EXPECT_TRUE(UGlobalToolsLibrary::WriteStringArrayToConfigFile(TEXT("Lists"), TEXT("Names"), TArray<FString>(), TEXT("Lists")));
	EXPECT_TRUE(UGlobalToolsLibrary::ReadStringArrayToConfigFile(TEXT("Lists"), TEXT("Names"), TEXT("Lists"), Read));
	EXPECT_TRUE(Read.IsEmpty());
	EXPECT_EQ(ReadConfig("Lists.ini").find("Names"), std::string::npos) << ReadConfig("Lists.ini");

	// The file read afresh gives the same values.
	EXPECT_TRUE(UGlobalToolsLibrary::WriteStringArrayToConfigFile(TEXT("Lists"), TEXT("Names"), Strings({"x", "x"}), TEXT("Lists")));
	// Without the restart the read would be answered from the cache and would not show that both
	// equal values reached the file.
	StartConfig();
	EXPECT_TRUE(UGlobalToolsLibrary::ReadStringArrayToConfigFile(TEXT("Lists"), TEXT("Names"), TEXT("Lists"), Read));
	EXPECT_EQ(Utf8(Read), (FStrings{"x", "x"}));
}

TEST_F(GlobalToolsTests, TheIntegerReaderAppendsTheLeadingDigits)
{
	// A leading + adds another value to the same key, so Pair has two values and Odd has five.
	WriteConfig("Numbers.ini", "[N]\nPair=1\n+Pair=2\nOdd=3x\n+Odd=x\n+Odd=-4\n+Odd= 5\n+Odd=99999999999\n");
	TArray<int32> Values;
	EXPECT_TRUE(UGlobalToolsLibrary::ReadIntArrayToConfigFile(TEXT("N"), TEXT("Pair"), TEXT("Numbers"), Values));
	EXPECT_TRUE(UGlobalToolsLibrary::ReadIntArrayToConfigFile(TEXT("N"), TEXT("Pair"), TEXT("Numbers"), Values));
	// The list is not cleared between the two reads, so the values 1, 2 appear twice. A caller
	// that wants just the current values has to empty the list first.
	EXPECT_EQ(Values, (TArray<int32>{1, 2, 1, 2}));
	Values.Reset();
	EXPECT_TRUE(UGlobalToolsLibrary::ReadIntArrayToConfigFile(TEXT("N"), TEXT("Odd"), TEXT("Numbers"), Values));
	// Traced in order: "3x" stops at the x and gives 3, "x" has no digits and gives 0, "-4" keeps
	// its sign, " 5" skips the space, and 99999999999 is held at INT_MAX.
	EXPECT_EQ(Values, (TArray<int32>{3, 0, -4, 5, INT_MAX}));
}

TEST_F(GlobalToolsTests, ReloadReadsTheFileAgainAndReportsAMissingOne)
{
	WriteConfig("Live.ini", "[S]\nK=disk\n");
	FString Value;
	ASSERT_TRUE(UGlobalToolsLibrary::ReadStringToConfigFile(TEXT("S"), TEXT("K"), TEXT("Live"), Value));
	// Sets a value in the cache alone, with no flush to disk. The path has to be the one the
	// library builds, config directory plus name plus ".ini", or the value would land in a
	// different cached file.
	GConfig->SetString(TEXT("S"), TEXT("Unsaved"), TEXT("1"), FPaths::ProjectConfigDir() + TEXT("Live.ini"));
	WriteConfig("Live.ini", "[S]\nK=newer\n");

	EXPECT_TRUE(UGlobalToolsLibrary::ReloadConfigFile(TEXT("Live")));
	EXPECT_TRUE(UGlobalToolsLibrary::ReadStringToConfigFile(TEXT("S"), TEXT("K"), TEXT("Live"), Value));
	EXPECT_EQ(Utf8(Value), "newer");
	// Reloading drops what was set in memory and never saved; it does not merge it into the file's
	// contents.
	EXPECT_FALSE(UGlobalToolsLibrary::ReadStringToConfigFile(TEXT("S"), TEXT("Unsaved"), TEXT("Live"), Value));

	FScopedLogCapture Capture(true);
	EXPECT_FALSE(UGlobalToolsLibrary::ReloadConfigFile(TEXT("Nowhere")));
	const FString Expected = FString(TEXT("The Config File at '")) + FPaths::ProjectConfigDir() + TEXT("Nowhere.ini' doesn't exist.");
	EXPECT_TRUE(Capture.Contains(ELogVerbosity::Error, *Expected)) << Utf8(Capture.ToString());
	// A failed reload must not leave an empty file behind.
	EXPECT_FALSE(std::filesystem::exists(Root / "Config" / "Nowhere.ini"));
}

TEST_F(GlobalToolsTests, NamesOutsideTheConfigDirectoryAreRefused)
{
	// Lies beside the Config directory, so "../Outside" would reach it if the name were simply
	// joined to the config path.
	const std::filesystem::path Outside = Root / "Outside.ini";
	std::ofstream(Outside) << "[S]\nK=outside\n";
	const std::string OutsideText = ReadFile(Outside);
	// Given without the extension, since the library adds it; with it the name would not point at
	// the existing file.
	const std::string Absolute = (Root / "Outside").string();
	// A NUL would cut the name short where the file system reads it.
	FString WithNul(TEXT("Sub"));
	// The NUL is appended as a single character because a string taken from a plain literal would
	// end there.
	WithNul.AppendChar(TCHAR('\0'));
	WithNul += TEXT("x");
	FScopedLogCapture Capture(true);
	// The names climb out directly, climb out by way of a sub-directory, are absolute (one to a
	// file that exists, one to a file that must not appear), or hold a NUL.
	for (const FString& Name : {FString(TEXT("../Outside")), FString(TEXT("Sub/../../Outside")), FString(UTF8_TO_TCHAR(Absolute.c_str())), FString(TEXT("/tmp/quorin_never")), WithNul})
	{
		FString Value = TEXT("kept");
		TArray<FString> Texts = Strings({"kept"});
		TArray<int32> Numbers = {7};
		EXPECT_FALSE(UGlobalToolsLibrary::WriteStringToConfigFile(TEXT("S"), TEXT("K"), TEXT("x"), Name)) << Utf8(Name);
		EXPECT_FALSE(UGlobalToolsLibrary::WriteStringArrayToConfigFile(TEXT("S"), TEXT("K"), Strings({"x"}), Name)) << Utf8(Name);
		EXPECT_FALSE(UGlobalToolsLibrary::ReadStringToConfigFile(TEXT("S"), TEXT("K"), Name, Value)) << Utf8(Name);
		EXPECT_FALSE(UGlobalToolsLibrary::ReadStringArrayToConfigFile(TEXT("S"), TEXT("K"), Name, Texts)) << Utf8(Name);
		EXPECT_FALSE(UGlobalToolsLibrary::ReadIntArrayToConfigFile(TEXT("S"), TEXT("K"), Name, Numbers)) << Utf8(Name);
		EXPECT_FALSE(UGlobalToolsLibrary::ReloadConfigFile(Name)) << Utf8(Name);
		EXPECT_EQ(Utf8(Value), "kept");
		// A refused name leaves even the string list untouched, whereas a value that is merely
		// missing empties it.
		EXPECT_EQ(Utf8(Texts), (FStrings{"kept"}));
		EXPECT_EQ(Numbers, (TArray<int32>{7}));
	}
	// The writers were called with these names too, so the outside file has to keep its exact
	// contents.
	EXPECT_EQ(ReadFile(Outside), OutsideText);
	EXPECT_FALSE(std::filesystem::exists("/tmp/quorin_never.ini"));
}

TEST_F(GlobalToolsTests, WritersAnswerFalseWhenTheFileIsNotWritten)
{
	FScopedLogCapture Capture(true);
	// Key and section names that would add lines or keys are refused; nothing is written.
	struct FCase
	{
		const TCHAR* Section;
		const TCHAR* Key;
	};
	// "K=V" would read back as key K, "A\nB" would split into two lines, "+K" would be taken for
	// the append prefix, and "S]\n[T" would close its header and open a second section. Empty keys
	// and sections are refused as well.
	for (const FCase& Case : {FCase{TEXT("S"), TEXT("K=V")}, FCase{TEXT("S"), TEXT("A\nB")}, FCase{TEXT("S"), TEXT("")}, FCase{TEXT("S"), TEXT("+K")},
			 FCase{TEXT("S]\n[T"), TEXT("K")}, FCase{TEXT(""), TEXT("K")}})
	{
		EXPECT_FALSE(UGlobalToolsLibrary::WriteStringToConfigFile(Case.Section, Case.Key, TEXT("v"), TEXT("Names"))) << Utf8(Case.Key);
		EXPECT_FALSE(UGlobalToolsLibrary::WriteStringArrayToConfigFile(Case.Section, Case.Key, Strings({"v"}), TEXT("Names"))) << Utf8(Case.Key);
	}
	// Names.ini never existed, so its absence shows that no refused call got as far as creating
	// the file.
	EXPECT_FALSE(std::filesystem::exists(Root / "Config" / "Names.ini"));

	// A file that exists but cannot be read (here a directory) is never replaced.
	std::filesystem::create_directories(Root / "Config" / "Locked.ini" / "inside");
	EXPECT_FALSE(UGlobalToolsLibrary::WriteStringToConfigFile(TEXT("S"), TEXT("K"), TEXT("v"), TEXT("Locked")));
	EXPECT_FALSE(UGlobalToolsLibrary::WriteStringArrayToConfigFile(TEXT("S"), TEXT("K"), Strings({"v"}), TEXT("Locked")));
	// The inner directory is still there, so the writers did not clear the way for a file of their
	// own.
	EXPECT_TRUE(std::filesystem::is_directory(Root / "Config" / "Locked.ini" / "inside"));

	// A flush that cannot write answers false; the cached value stays set.
	WriteConfig("Blocked", "a file where a directory should be\n");
	// Blocked is a plain file, so no Settings.ini can be created beneath it and the flush fails.
	EXPECT_FALSE(UGlobalToolsLibrary::WriteStringToConfigFile(TEXT("S"), TEXT("K"), TEXT("v"), TEXT("Blocked/Settings")));
	FString Value;
	EXPECT_TRUE(UGlobalToolsLibrary::ReadStringToConfigFile(TEXT("S"), TEXT("K"), TEXT("Blocked/Settings"), Value));
	// A false result from a writer therefore does not mean the old value is still in force: later
	// reads in the same run see the new one.
	EXPECT_EQ(Utf8(Value), "v");
	// Still unwritten, so a second write of the same value is no success either.
	EXPECT_FALSE(UGlobalToolsLibrary::WriteStringToConfigFile(TEXT("S"), TEXT("K"), TEXT("v"), TEXT("Blocked/Settings")));

	// So does a name too long for the file system.
	const FString LongName = FString::ChrN(300, TCHAR('a'));
	// 300 characters exceed the 255 that common file systems allow for one name.
	EXPECT_FALSE(UGlobalToolsLibrary::WriteStringToConfigFile(TEXT("S"), TEXT("K"), TEXT("v"), LongName));
	EXPECT_FALSE(UGlobalToolsLibrary::ReloadConfigFile(LongName));
}

TEST_F(GlobalToolsTests, WithoutTheConfigCacheNothingIsReadOrWritten)
{
	// The file holds a readable value, so the failures below come from the absent cache and not
	// from missing data.
	WriteConfig("Env.ini", "[URI]\nAPI_URI=https://api.example.com/\n");
	// TearDown shuts the config system down once more after this, so a second shutdown in a row
	// has to work.
	FConfigCacheIni::ShutdownConfigSystem();
	FString Value = TEXT("kept");
	TArray<FString> Texts = Strings({"kept"});
	TArray<int32> Numbers = {7};
	EXPECT_FALSE(UGlobalToolsLibrary::WriteStringToConfigFile(TEXT("S"), TEXT("K"), TEXT("v"), TEXT("Settings")));
	EXPECT_FALSE(UGlobalToolsLibrary::WriteStringArrayToConfigFile(TEXT("S"), TEXT("K"), Strings({"v"}), TEXT("Settings")));
	EXPECT_FALSE(UGlobalToolsLibrary::ReadStringToConfigFile(TEXT("URI"), TEXT("API_URI"), TEXT("Env"), Value));
	EXPECT_FALSE(UGlobalToolsLibrary::ReadStringArrayToConfigFile(TEXT("URI"), TEXT("API_URI"), TEXT("Env"), Texts));
	EXPECT_FALSE(UGlobalToolsLibrary::ReadIntArrayToConfigFile(TEXT("URI"), TEXT("API_URI"), TEXT("Env"), Numbers));
	EXPECT_FALSE(UGlobalToolsLibrary::ReloadConfigFile(TEXT("Env")));
	EXPECT_EQ(Utf8(Value), "kept");
	EXPECT_EQ(Utf8(Texts), (FStrings{"kept"}));
	EXPECT_EQ(Numbers, (TArray<int32>{7}));
	// The getters have no way to report failure; an empty string is the sign that no value was
	// available.
	EXPECT_TRUE(UGlobalToolsLibrary::GetAPIBaseURL().IsEmpty());
	EXPECT_TRUE(UGlobalToolsLibrary::GetProjectName().IsEmpty());
	EXPECT_FALSE(std::filesystem::exists(Root / "Config" / "Settings.ini"));
}

TEST_F(GlobalToolsTests, ProjectSettingsAndServiceAddressesComeFromTheirFiles)
{
	// Without the files every value is empty.
	EXPECT_TRUE(UGlobalToolsLibrary::GetProjectName().IsEmpty());
	EXPECT_TRUE(UGlobalToolsLibrary::GetProjectVersion().IsEmpty());
	EXPECT_TRUE(UGlobalToolsLibrary::GetAPIBaseURL().IsEmpty());
	EXPECT_TRUE(UGlobalToolsLibrary::GetMobilePatchingBaseURL().IsEmpty());
	EXPECT_TRUE(UGlobalToolsLibrary::GetSupportBaseURL().IsEmpty());

	WriteConfig("DefaultGame.ini", "[/Script/EngineSettings.GeneralProjectSettings]\nProjectName=Sample\nProjectVersion=2.5\n");
	WriteConfig("Env.ini", "[URI]\nAPI_URI=https://api.example.com/\nMOBILE_PATCH_URI=https://patch.example.com/\nSUPPORT_URI=https://support.example.com/\n");
	// The getters have already asked for these files while they were absent, so the cache is
	// started afresh before the new contents are expected.
	StartConfig();
	EXPECT_EQ(Utf8(UGlobalToolsLibrary::GetProjectName()), "Sample");
	EXPECT_EQ(Utf8(UGlobalToolsLibrary::GetProjectVersion()), "2.5");
	EXPECT_EQ(Utf8(UGlobalToolsLibrary::GetAPIBaseURL()), "https://api.example.com/");
	EXPECT_EQ(Utf8(UGlobalToolsLibrary::GetMobilePatchingBaseURL()), "https://patch.example.com/");
	EXPECT_EQ(Utf8(UGlobalToolsLibrary::GetSupportBaseURL()), "https://support.example.com/");

	// Another section of the same name's class, or a missing key, gives nothing.
	WriteConfig("DefaultGame.ini", "[/Script/Engine.GeneralProjectSettings]\nProjectName=Elsewhere\n");
	// SUPPORT_URI is left out here, while the project name above sits under /Script/Engine instead
	// of /Script/EngineSettings. One covers a missing key, the other a section that differs in its
	// path alone.
	WriteConfig("Env.ini", "[URI]\nAPI_URI=https://api.example.com/\n");
	StartConfig();
	EXPECT_TRUE(UGlobalToolsLibrary::GetProjectName().IsEmpty());
	EXPECT_TRUE(UGlobalToolsLibrary::GetSupportBaseURL().IsEmpty());
}

TEST_F(GlobalToolsTests, RegexMatchAppendsTheFirstMatchAndItsGroups)
{
	struct FCase
	{
		const TCHAR* Str;
		const TCHAR* Pattern;
		FStrings Before;
		FStrings After;
		// Tells whether the list holds anything after the call, not whether the pattern matched:
		// "z" against "abc" gives true when "kept" was already there and false when the list was
		// empty.
		bool bResult;
	};
	// An empty match counts as none, so "x*" on "abc" adds nothing. For "(a)?(b)?(c)" on "c" the
	// first two groups are empty, and the list ends after the whole match without the third group.
	// "(a)(b)?(c)" on "ac" has just one empty group and keeps all four entries.
	const FCase Cases[] = {
		{TEXT("mail bob@host now"), TEXT("(\\w+)@(\\w+)"), {}, {"bob@host", "bob", "host"}, true},
		{TEXT("ab 42 c 7"), TEXT("\\d+"), {}, {"42"}, true},
		{TEXT("abc"), TEXT("x*"), {}, {}, false},
		{TEXT("c"), TEXT("(a)?(b)?(c)"), {}, {"c"}, true},
		// A single empty group between others stays.
		{TEXT("ac"), TEXT("(a)(b)?(c)"), {}, {"ac", "a", "", "c"}, true},
		{TEXT("abc"), TEXT("z"), {"kept"}, {"kept"}, true},
		{TEXT("abc"), TEXT("z"), {}, {}, false},
		{TEXT("7"), TEXT("\\d"), {"first"}, {"first", "7"}, true},
		// Invalid patterns and runaway matches are no match.
		{TEXT("abc"), TEXT("(a"), {}, {}, false},
		{TEXT("abc"), TEXT("[z-a]"), {}, {}, false},
		{TEXT("aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab"), TEXT("(a+)+$"), {}, {}, false},
		{TEXT(""), TEXT(""), {}, {}, false},
	};
	FScopedLogCapture Capture(true);
	for (const FCase& Case : Cases)
	{
		TArray<FString> Result = Strings(Case.Before);
		EXPECT_EQ(UGlobalToolsLibrary::RegexMatch(Case.Str, Case.Pattern, Result), Case.bResult) << Utf8(Case.Pattern);
		EXPECT_EQ(Utf8(Result), Case.After) << Utf8(Case.Pattern);
	}

	// Two calls with one list keep both results, the first call's first.
	TArray<FString> Result;
	EXPECT_TRUE(UGlobalToolsLibrary::RegexMatch(TEXT("k=v"), TEXT("(\\w)=(\\w)"), Result));
	EXPECT_TRUE(UGlobalToolsLibrary::RegexMatch(TEXT("x:y"), TEXT("(\\w):(\\w)"), Result));
	EXPECT_EQ(Utf8(Result), (FStrings{"k=v", "k", "v", "x:y", "x", "y"}));
}

namespace
{
	// A game world with a game instance, as the running game has.
	class GlobalToolsScreenshotTests : public FQuorinTest
	{
	protected:
		void SetUp() override
		{
			UGameEngine* Engine = StartTestGameEngine();
			World = UWorld::CreateWorld(EWorldType::Game, true);
			GameInstance = NewObject<UGameInstance>(Engine);
			// SetScreenshotMaterial gets to the game instance through this world, so without the
			// link it would create nothing.
			World->SetGameInstance(GameInstance);
			Material = NewObject<UMaterial>(GetTransientPackage());
			// The garbage collector does not see the fixture's plain pointers; rooting keeps the
			// material alive until TearDown releases it.
			Material->AddToRoot();
		}

		void TearDown() override
		{
			Material->RemoveFromRoot();
			// The world goes before the engine is stopped. IsValid also covers a world that is
			// null or already marked for destruction.
			if (IsValid(World)) { World->DestroyWorld(true); }
			StopTestGameEngine();
		}

		// The outer decides what the component belongs to: with an actor as outer it has an owner,
		// with a package it has none.
		USceneCaptureComponent2D* MakeCapture(UObject* Outer) { return NewObject<USceneCaptureComponent2D>(Outer); }

		UWorld* World = nullptr;
		UGameInstance* GameInstance = nullptr;
		UMaterial* Material = nullptr;
	};
}

TEST_F(GlobalToolsScreenshotTests, TheInstanceShowsANewRenderTargetOfTheCapture)
{
	AActor* Actor = World->SpawnActor<AActor>();
	ASSERT_NE(Actor, nullptr);
	USceneCaptureComponent2D* Capture = MakeCapture(Actor);
	UMaterialInstanceDynamic* Instance = UGlobalToolsLibrary::SetScreenshotMaterial(Capture, Material);
	ASSERT_NE(Instance, nullptr);
	EXPECT_EQ(Instance->Parent, Material);
	// The instance belongs to the game instance found through the component's owner, while the
	// render target below is placed in the transient package.
	EXPECT_EQ(Instance->GetOuter(), GameInstance);
	UTexture* Texture = nullptr;
	// "Texture" is the parameter name the function sets, so a material has to use that name for
	// its texture parameter to show the capture.
	ASSERT_TRUE(Instance->GetTextureParameterValue(FName(TEXT("Texture")), Texture));
	UTextureRenderTarget2D* Target = Cast<UTextureRenderTarget2D>(Texture);
	ASSERT_NE(Target, nullptr);
	EXPECT_EQ(Capture->TextureTarget, Target);
	EXPECT_EQ(Target->GetOuter(), GetTransientPackage());
	EXPECT_EQ(Target->SizeX, 1028);
	EXPECT_EQ(Target->SizeY, 512);
	EXPECT_EQ(Target->RenderTargetFormat, RTF_RGBA16f);
	EXPECT_EQ(Target->ClearColor, FLinearColor(0.f, 0.f, 1.f, 1.f));
	// The call asks for a capture but does not run it: one is pending and the count is still 0, so
	// the target holds no picture when the call returns.
	EXPECT_TRUE(Capture->IsCapturePending());
	EXPECT_EQ(Capture->GetCaptureCount(), 0);

	// Every call makes a new target and instance; the component's target is replaced.
	UMaterialInstanceDynamic* Second = UGlobalToolsLibrary::SetScreenshotMaterial(Capture, Material);
	ASSERT_NE(Second, nullptr);
	EXPECT_NE(Second, Instance);
	EXPECT_NE(Capture->TextureTarget, Target);
	EXPECT_EQ(Second->K2_GetTextureParameterValue(FName(TEXT("Texture"))), Capture->TextureTarget);
	// Each call queued a request of its own, and none has been carried out in between.
	EXPECT_EQ(Capture->GetDeferredCaptureRequestCount(), 2);
}

TEST_F(GlobalToolsScreenshotTests, MissingPiecesCreateNothing)
{
	AActor* InWorld = World->SpawnActor<AActor>();
	// Its outer is the transient package, so this actor has no world, unlike the spawned ones.
	AActor* Unplaced = NewObject<AActor>(GetTransientPackage());
	// No game instance is set on this world, in contrast to the fixture's.
	UWorld* Bare = UWorld::CreateWorld(EWorldType::Game, false);
	AActor* WithoutInstance = Bare->SpawnActor<AActor>();
	ASSERT_NE(InWorld, nullptr);
	ASSERT_NE(WithoutInstance, nullptr);

	struct FCase
	{
		const char* What;
		USceneCaptureComponent2D* Capture;
		UMaterial* Material;
	};
	// The rows follow the chain the function depends on: component, owner, world, game instance,
	// and last the material. Each has the links before the one it lacks, so each stops at a
	// different point.
	const FCase Cases[] = {
		{"no component", nullptr, Material},
		{"no owner", MakeCapture(GetTransientPackage()), Material},
		{"owner outside a world", MakeCapture(Unplaced), Material},
		{"world without a game instance", MakeCapture(WithoutInstance), Material},
		{"no material", MakeCapture(InWorld), nullptr},
	};
	FScopedLogCapture Log(true);
	for (const FCase& Case : Cases)
	{
		int32 Targets = 0;
		// Counts the live render targets instead of trusting the null result alone. A target that
		// was created and then dropped would still be found here until the next garbage
		// collection.
		for (TObjectIterator<UTextureRenderTarget2D> It; It; ++It) { ++Targets; }
		EXPECT_EQ(UGlobalToolsLibrary::SetScreenshotMaterial(Case.Capture, Case.Material), nullptr) << Case.What;
		int32 After = 0;
		for (TObjectIterator<UTextureRenderTarget2D> It; It; ++It) { ++After; }
		EXPECT_EQ(After, Targets) << Case.What;
		// The first row has no component to inspect. For the others a failed call must leave
		// neither a target nor a capture request on the component.
		if (Case.Capture)
		{
			EXPECT_EQ(Case.Capture->TextureTarget, nullptr) << Case.What;
			EXPECT_FALSE(Case.Capture->IsCapturePending()) << Case.What;
		}
	}
	// TearDown knows just the fixture's own world, so this one has to be destroyed here.
	Bare->DestroyWorld(true);
}
