/*
 * Checks how the plugin's settings class gets its values: constructor defaults, overrides from the
 * engine configuration, text of the wrong type, and the file extensions tied to the dialogue text
 * formats. A test that needs a configuration passes ini text to LoadSettings, which writes it into
 * a temporary project, restarts the configuration system there and returns a new settings object
 * loaded from it. The configuration system and the project directory belong to the whole process,
 * so SetUp records their state and TearDown puts it back. The remaining tests look only at
 * reflection data and static functions.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "Containers/StringConv.h"
#include "GameFramework/Actor.h"
#include "GameFramework/Character.h"
#include "GameFramework/Pawn.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/OutputDeviceCapture.h"
#include "Misc/Paths.h"
#include "Modules/ModuleManager.h"
#include "UObject/Class.h"
#include "UObject/Package.h"
#include "UObject/PropertyTypes.h"
#include "UObject/UObjectGlobals.h"
#include "ZevAvorevModuleLinks.h"
#include "ZevAvorevSettings.h"

namespace
{
	// Comparing as std::string makes the checks case-sensitive, which FString's own == is not, and
	// lets a failed check print readable text.
	std::string Utf8(const FString& Text) { return std::string(TCHAR_TO_UTF8(*Text)); }

	// A test that never calls LoadSettings leaves ProjectDir empty, and TearDown relies on that to
	// know there is nothing to delete.
	class SettingsTests : public ::testing::Test
	{
	protected:
		static void SetUpTestSuite()
		{
			LinkZevAvorevModules();
			ASSERT_NE(FModuleManager::Get().LoadModule(TEXT("ZevAvorev")), nullptr);
			// The class-default object is made under the configuration the process already has, so
			// the temporary files below never reach it (other tests read it).
			GetDefault<UZevAvorevSettings>();
		}

		void SetUp() override
		{
			// Without a configuration system at the start, TearDown must leave the process without
			// one again, so its presence is noted before LoadSettings can create one.
			bHadConfig = GConfig != nullptr;
			PreviousProjectDir = FPaths::ProjectDir();
		}

		void TearDown() override
		{
			// The order matters: the system that read the temporary project goes first, then the
			// path is restored, and only then may a new system start, because it reads its files
			// from the project directory in force at that moment.
			FConfigCacheIni::ShutdownConfigSystem();
			FPaths::SetProjectDir(PreviousProjectDir);
			if (bHadConfig) { FConfigCacheIni::InitializeConfigSystem(); }
			// One removal is enough even after several LoadSettings calls, since all calls within
			// one test use the same directory.
			if (!ProjectDir.empty()) { std::filesystem::remove_all(ProjectDir); }
		}

		// A fresh settings object loaded from a project whose Config/DefaultEngine.ini holds EngineIni.
		UZevAvorevSettings* LoadSettings(const std::string& EngineIni)
		{
			// The test name and process id keep tests running in parallel processes out of each
			// other's directories. Within one test the name stays the same, so a second call
			// reuses the directory.
			const std::string Unique = std::string("SettingsTests_") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" + std::to_string(getpid());
			ProjectDir = std::filesystem::path(::testing::TempDir()) / Unique;
			std::filesystem::create_directories(ProjectDir / "Config");
			// The unnamed stream is destroyed at the end of this statement, which flushes and
			// closes the file before the configuration system reads it. Truncation drops the text
			// of an earlier call in the same test.
			std::ofstream(ProjectDir / "Config" / "DefaultEngine.ini", std::ios::trunc) << EngineIni;
			// A running system would go on serving the values it has already read, so it is
			// stopped before the project directory changes and started again afterwards.
			FConfigCacheIni::ShutdownConfigSystem();
			FPaths::SetProjectDir(FString(ProjectDir.string().c_str()));
			FConfigCacheIni::InitializeConfigSystem();

			// A separate object receives the values, so a test can load any text without altering
			// the class-default object that the rest of the process shares.
			UZevAvorevSettings* Settings = NewObject<UZevAvorevSettings>(GetTransientPackage());
			Settings->LoadConfig();
			return Settings;
		}

		// The header has to equal the class's path name, which the first test checks. Keys must
		// end with a newline, and a caller may append a further section header after them, as the
		// override test does.
		static std::string Section(const std::string& Keys) { return "[/Script/ZevAvorev.ZevAvorevSettings]\n" + Keys; }

		bool bHadConfig = false;
		FString PreviousProjectDir;
		std::filesystem::path ProjectDir;
	};

	// Two texts can show the same string and still be different localisation entries, so namespace
	// and key are compared too. A text without either yields an empty string here and fails the
	// comparison instead of stopping the test.
	void ExpectText(const FText& Text, const TCHAR* Namespace, const TCHAR* Key, const TCHAR* Source)
	{
		EXPECT_EQ(Utf8(Text.ToString()), Utf8(Source));
		EXPECT_EQ(Utf8(FTextInspector::GetNamespace(Text).Get(FString())), Utf8(Namespace));
		EXPECT_EQ(Utf8(FTextInspector::GetKey(Text).Get(FString())), Utf8(Key));
	}

	// A set has no positions to index. Its iteration follows insertion order as long as nothing
	// has been removed, which is what lets the extension tests check entries by position.
	TArray<FString> ToArray(const TSet<FString>& Set)
	{
		TArray<FString> Result;
		for (const FString& Entry : Set) { Result.Add(Entry); }
		return Result;
	}
}

TEST_F(SettingsTests, ClassIsAProjectSettingsClassOfTheEngineConfig)
{
	UClass* Class = UZevAvorevSettings::StaticClass();
	EXPECT_EQ(Utf8(Class->GetPathName()), "/Script/ZevAvorev.ZevAvorevSettings");
	// Both flags must be present; a check for any of them would pass with only one.
	EXPECT_TRUE(Class->HasAllClassFlags(CLASS_Config | CLASS_DefaultConfig));
	// This name decides which file feeds the class, and is the reason LoadSettings writes
	// DefaultEngine.ini.
	EXPECT_EQ(Utf8(Class->ClassConfigName.ToString()), "Engine");

	const UZevAvorevSettings* Settings = GetDefault<UZevAvorevSettings>();
	EXPECT_EQ(Settings->GetContainerName(), FName(TEXT("Project")));
	EXPECT_EQ(Settings->GetCategoryName(), FName(TEXT("Editor")));
	EXPECT_EQ(Settings->GetSectionName(), FName(TEXT("ZevAvorevSettings")));

	// The output-log switch is a configuration key that is not offered for editing.
	FProperty* OutputLog = Class->FindPropertyByName(TEXT("bEnableOutputLog"));
	ASSERT_NE(OutputLog, nullptr);
	EXPECT_TRUE(OutputLog->HasAnyPropertyFlags(CPF_Config));
	EXPECT_FALSE(OutputLog->HasAnyPropertyFlags(CPF_Edit));
	FProperty* Redirect = Class->FindPropertyByName(TEXT("RedirectMessageLogLevelsHigherThan"));
	ASSERT_NE(Redirect, nullptr);
	EXPECT_TRUE(Redirect->HasAllPropertyFlags(CPF_Config | CPF_Edit | CPF_AdvancedDisplay));
}

TEST_F(SettingsTests, AnEmptyConfigLeavesEveryDefault)
{
	const UZevAvorevSettings* Settings = LoadSettings("");

	// Every configuration key keeps the value the constructor gave it.
	const UZevAvorevSettings* Constructed = NewObject<UZevAvorevSettings>(GetTransientPackage());
	int32 NumConfigKeys = 0;
	// The walk goes through the linked property list, so a newly added configuration key is
	// compared without a change to this test.
	for (FProperty* Property = UZevAvorevSettings::StaticClass()->PropertyLink; Property; Property = Property->PropertyLinkNext)
	{
		if (!Property->HasAnyPropertyFlags(CPF_Config)) { continue; }
		++NumConfigKeys;
		// The property itself compares its value in the two objects, so one line serves numbers,
		// enums, texts, arrays and maps alike.
		EXPECT_TRUE(Property->Identical_InContainer(Settings, Constructed)) << Utf8(Property->GetName());
	}
	// Had the loop met no configuration keys, it would have passed without comparing anything; the
	// lower bound rules that out.
	EXPECT_GT(NumConfigKeys, 40);

	// The values the running system reads.
	EXPECT_TRUE(Settings->bClearDialogueHistoryAutomatically);
	EXPECT_TRUE(Settings->bRegisterDialogueConsoleCommandsAutomatically);
	EXPECT_EQ(Settings->NoSatisfiedChildBehavior, EDlgNoSatisfiedChildBehavior::PrintErrorAndEndDialogue);
	EXPECT_EQ(Settings->DialogueTextFormat, EDlgDialogueTextFormat::None);
	EXPECT_TRUE(Settings->bAutoSetDefaultParticipantClasses);
	EXPECT_EQ(Settings->DefaultCustomNodeDataClass.Get(), nullptr);
	EXPECT_EQ(Settings->AdditionalTextFormatFileExtensionsToLookFor.Num(), 0);
	EXPECT_TRUE(Settings->bSetDefaultEdgeTexts);
	EXPECT_TRUE(Settings->bSetDefaultEdgeTextOnFirstChildOnly);
	ExpectText(Settings->DefaultTextEdgeToEndNode, TEXT("ZevAvorev"), TEXT("edge_finish"), TEXT("Finish"));
	ExpectText(Settings->DefaultTextEdgeToNormalNode, TEXT("ZevAvorev"), TEXT("edge_next"), TEXT("Next"));
	EXPECT_EQ(Settings->LocalizationRemapSourceStringsToTexts.Num(), 0);
	EXPECT_TRUE(Settings->bEnableMessageLog);
	EXPECT_TRUE(Settings->bMessageLogMirrorToOutputLog);
	EXPECT_TRUE(Settings->bMessageLogOpen);
	EXPECT_FALSE(Settings->bEnableOutputLog);
	EXPECT_EQ(Settings->RedirectMessageLogLevelsHigherThan, EVXLoggerLogLevel::Warning);
	EXPECT_EQ(Settings->OpenMessageLogLevelsHigherThan, EVXLoggerLogLevel::NoLogging);

	// A sample of the editor's values, one of each kind.
	ASSERT_EQ(Settings->BlacklistedReflectionClasses.Num(), 3);
	EXPECT_EQ(Settings->BlacklistedReflectionClasses[0], AActor::StaticClass());
	EXPECT_EQ(Settings->BlacklistedReflectionClasses[1], APawn::StaticClass());
	EXPECT_EQ(Settings->BlacklistedReflectionClasses[2], ACharacter::StaticClass());
	EXPECT_EQ(Settings->DialogueSpeakerStateVisibility, EDlgSpeakerStateVisibility::ShowOnNodeAndEdge);
	EXPECT_EQ(Settings->TitleHorizontalAlignment, HAlign_Fill);
	EXPECT_EQ(Settings->DescriptionSpeakerHorizontalAlignment, HAlign_Center);
	EXPECT_EQ(Settings->DescriptionTextMargin, FMargin(5.f, 5.f, 5.f, 5.f));
	EXPECT_EQ(Settings->RootNodeColor, FLinearColor(0.105882f, 0.368627f, 0.12549f, 1.f));
	EXPECT_TRUE(Settings->DialogueTextPrefixNamespaceName.Equals(TEXT("Dialogue_"), ESearchCase::CaseSensitive));
	EXPECT_FLOAT_EQ(Settings->DescriptionWrapTextAt, 256.f);
	EXPECT_EQ(Settings->OffsetBetweenColumnsX, 500);
	EXPECT_EQ(Settings->OffsetBetweenRowsY, 200);
}

// First a single key is set to show that its neighbours stay put, then many keys of different
// types are set together.
TEST_F(SettingsTests, ConfigKeysOverrideTheirDefaultsAndNothingElse)
{
	{
		const UZevAvorevSettings* Settings = LoadSettings(Section("DialogueTextFormat=JSON\n"));
		EXPECT_EQ(Settings->DialogueTextFormat, EDlgDialogueTextFormat::JSON);
		EXPECT_EQ(Settings->NoSatisfiedChildBehavior, EDlgNoSatisfiedChildBehavior::PrintErrorAndEndDialogue);
		EXPECT_TRUE(Settings->bSetDefaultEdgeTexts);
		// With no line for this array in the file, its three default classes remain; the second
		// load below names one class and ends with one.
		EXPECT_EQ(Settings->BlacklistedReflectionClasses.Num(), 3);
	}

	// Every kind of key the system reads, in its configuration text form.
	const UZevAvorevSettings* Settings = LoadSettings(Section(
		"NoSatisfiedChildBehavior=ContinueDialogue\n"
		"bSetDefaultEdgeTexts=False\n"
		"RedirectMessageLogLevelsHigherThan=EVXLoggerLogLevel::Error\n"
		"DefaultTextEdgeToEndNode=NSLOCTEXT(\"Game\", \"bye\", \"Goodbye\")\n"
		"LocalizationRemapSourceStringsToTexts=((\"Hi\", NSLOCTEXT(\"Game\", \"hello\", \"Hello\")))\n"
		"+BlacklistedReflectionClasses=/Script/Engine.Pawn\n"
		"+AdditionalTextFormatFileExtensionsToLookFor=.dlgx\n"
		"TitleHorizontalAlignment=HAlign_Right\n"
		"OffsetBetweenRowsY=-40\n"
		"SpeechNodeColor=(R=1,G=0.5,B=0,A=1)\n"
		"DescriptionTextMargin=(Left=2,Top=3,Right=4,Bottom=5)\n"
		"[/Script/ZevAvorev.SomethingElse]\n"
		"bEnableOutputLog=True\n"));
	// Enum values are accepted by their short name, as here, and in qualified form, as with
	// EVXLoggerLogLevel::Error below.
	EXPECT_EQ(Settings->NoSatisfiedChildBehavior, EDlgNoSatisfiedChildBehavior::ContinueDialogue);
	EXPECT_FALSE(Settings->bSetDefaultEdgeTexts);
	EXPECT_EQ(Settings->RedirectMessageLogLevelsHigherThan, EVXLoggerLogLevel::Error);
	ExpectText(Settings->DefaultTextEdgeToEndNode, TEXT("Game"), TEXT("bye"), TEXT("Goodbye"));
	// The map's text form is a list of pairs in brackets, so ((\"Hi\", NSLOCTEXT(...))) gives one
	// entry with the key Hi.
	const FText* Remapped = Settings->LocalizationRemapSourceStringsToTexts.Find(TEXT("Hi"));
	ASSERT_NE(Remapped, nullptr);
	EXPECT_EQ(Utf8(Remapped->ToString()), "Hello");
	// A configured array replaces the default one.
	ASSERT_EQ(Settings->BlacklistedReflectionClasses.Num(), 1);
	EXPECT_EQ(Settings->BlacklistedReflectionClasses[0], APawn::StaticClass());
	EXPECT_EQ(ToArray(Settings->AdditionalTextFormatFileExtensionsToLookFor).Num(), 1);
	EXPECT_EQ(Settings->TitleHorizontalAlignment, HAlign_Right);
	EXPECT_EQ(Settings->OffsetBetweenRowsY, -40);
	EXPECT_EQ(Settings->SpeechNodeColor, FLinearColor(1.f, 0.5f, 0.f, 1.f));
	EXPECT_EQ(Settings->DescriptionTextMargin, FMargin(2.f, 3.f, 4.f, 5.f));
	EXPECT_EQ(Settings->RootNodeColor, FLinearColor(0.105882f, 0.368627f, 0.12549f, 1.f));
	// The file does hold bEnableOutputLog=True, but under another section's header, so it must not
	// reach this class.
	EXPECT_FALSE(Settings->bEnableOutputLog);
}

TEST_F(SettingsTests, ValuesOfTheWrongTypeLeaveTheDefault)
{
	// The capture has to exist before LoadSettings runs, because the warning checked at the end is
	// logged during loading.
	FScopedLogCapture Capture(true);
	const UZevAvorevSettings* Settings = LoadSettings(Section(
		"bSetDefaultEdgeTexts=Perhaps\n"
		"DialogueTextFormat=Yaml\n"
		"OpenMessageLogLevelsHigherThan=9\n"
		"OffsetBetweenColumnsX=wide\n"
		"OffsetBetweenRowsY=99999999999\n"
		"WireThickness=thick\n"
		"DefaultTextEdgeToNormalNode=NSLOCTEXT(\"Game\", \"unterminated\n"
		"DefaultCustomNodeDataClass=/Script/Engine.Actor\n"
		"TitleHorizontalAlignment=HAlign_Sideways\n"
		"LocalizationRemapSourceStringsToTexts=((\"a\", \n"
		"bEnableMessageLog=False\n"));
	// The default is true, so a reader that took an unknown word for false would be caught here.
	EXPECT_TRUE(Settings->bSetDefaultEdgeTexts);
	EXPECT_EQ(Settings->DialogueTextFormat, EDlgDialogueTextFormat::None);
	EXPECT_EQ(Settings->OpenMessageLogLevelsHigherThan, EVXLoggerLogLevel::NoLogging);
	EXPECT_EQ(Settings->OffsetBetweenColumnsX, 500);
	// 99999999999 is beyond the int32 maximum of 2147483647. The default 200 stays; the number is
	// neither clamped nor wrapped.
	EXPECT_EQ(Settings->OffsetBetweenRowsY, 200);
	EXPECT_FLOAT_EQ(Settings->WireThickness, 2.f);
	ExpectText(Settings->DefaultTextEdgeToNormalNode, TEXT("ZevAvorev"), TEXT("edge_next"), TEXT("Next"));
	// A class that is not a node data class is refused.
	EXPECT_EQ(Settings->DefaultCustomNodeDataClass.Get(), nullptr);
	EXPECT_EQ(Settings->TitleHorizontalAlignment, HAlign_Fill);
	// The list breaks off after the key \"a\", and no half-read entry may remain in the map.
	EXPECT_EQ(Settings->LocalizationRemapSourceStringsToTexts.Num(), 0);
	// The bad lines do not stop the good one after them.
	EXPECT_FALSE(Settings->bEnableMessageLog);
	EXPECT_TRUE(Capture.Contains(ELogVerbosity::Warning, TEXT("DialogueTextFormat")));
}

TEST_F(SettingsTests, TextFormatAliasSharesTheFirstRealFormatsValue)
{
	const UEnum* Enum = StaticEnum<EDlgDialogueTextFormat>();
	ASSERT_NE(Enum, nullptr);
	// StartTextFormats marks the first real format and NumTextFormats the end, so the real formats
	// have the values from 2 up to, but not including, 4.
	EXPECT_EQ(Enum->GetValueByNameString(TEXT("StartTextFormats")), 2);
	EXPECT_EQ(Enum->GetValueByNameString(TEXT("DialogueDEPRECATED")), 2);
	EXPECT_EQ(Enum->GetValueByNameString(TEXT("NumTextFormats")), 4);
	// The value reads back under its first name.
	EXPECT_EQ(Utf8(Enum->GetNameStringByValue(2)), "DialogueDEPRECATED");

	// Configuration may use either name.
	const UZevAvorevSettings* Settings = LoadSettings(Section("DialogueTextFormat=StartTextFormats\n"));
	EXPECT_EQ(Settings->DialogueTextFormat, EDlgDialogueTextFormat::DialogueDEPRECATED);
}

TEST_F(SettingsTests, TextFileExtensionOfEachFormat)
{
	// Besides the real formats the table holds the marker values and 200, which has no enumerator;
	// those without a file format of their own must give an empty string.
	const struct
	{
		EDlgDialogueTextFormat Format;
		const char* Extension;
	} Cases[] = {
		{EDlgDialogueTextFormat::None, ""},
		{EDlgDialogueTextFormat::All, ""},
		{EDlgDialogueTextFormat::DialogueDEPRECATED, ".dlg"},
		{EDlgDialogueTextFormat::StartTextFormats, ".dlg"},
		{EDlgDialogueTextFormat::JSON, ".dlg.json"},
		{EDlgDialogueTextFormat::NumTextFormats, ""},
		{static_cast<EDlgDialogueTextFormat>(200), ""},
	};
	for (const auto& Case : Cases)
	{
		// The number is printed as an integer so that a failure names its row, even for the value
		// without an enumerator.
		EXPECT_EQ(Utf8(UZevAvorevSettings::GetTextFileExtension(Case.Format)), Case.Extension) << int32(Case.Format);
	}

	const TSet<FString>& Current = UZevAvorevSettings::GetAllCurrentTextFileExtensions();
	// Equal addresses show that both calls return the same set, not two equal copies.
	EXPECT_EQ(&Current, &UZevAvorevSettings::GetAllCurrentTextFileExtensions());
	const TArray<FString> CurrentList = ToArray(Current);
	ASSERT_EQ(CurrentList.Num(), 2);
	EXPECT_EQ(Utf8(CurrentList[0]), ".dlg");
	EXPECT_EQ(Utf8(CurrentList[1]), ".dlg.json");
}

TEST_F(SettingsTests, AdditionalExtensionsNeedALeadingDotAndAreNeverTheAssetExtension)
{
	// One new dotted extension, one without its dot, the asset extension in capitals, one already known.
	const UZevAvorevSettings* Settings = LoadSettings(Section(
		"+AdditionalTextFormatFileExtensionsToLookFor=.dialogue.txt\n"
		"+AdditionalTextFormatFileExtensionsToLookFor=yaml\n"
		"+AdditionalTextFormatFileExtensionsToLookFor=.UASSET\n"
		"+AdditionalTextFormatFileExtensionsToLookFor=.dlg\n"));
	// Loading keeps all four entries as written; the filtering happens later, in
	// GetAllTextFileExtensions.
	ASSERT_EQ(Settings->AdditionalTextFormatFileExtensionsToLookFor.Num(), 4);

	const TArray<FString> All = ToArray(Settings->GetAllTextFileExtensions());
	// Two built-in extensions plus one accepted entry make three: yaml lacks its dot, .UASSET is
	// refused in spite of its capitals, and .dlg is already in the set.
	ASSERT_EQ(All.Num(), 3);
	EXPECT_EQ(Utf8(All[0]), ".dlg");
	EXPECT_EQ(Utf8(All[1]), ".dlg.json");
	EXPECT_EQ(Utf8(All[2]), ".dialogue.txt");
	// The process-wide set is not changed by it.
	EXPECT_EQ(UZevAvorevSettings::GetAllCurrentTextFileExtensions().Num(), 2);
}
