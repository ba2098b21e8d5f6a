/*
 * Checks script classes made from JSON assets that hold only a parent class, variables, default
 * values and events that print. One group of tests passes JSON text straight to
 * CreateDataOnlyClassAsset and inspects the resulting blueprint, its generated class, its
 * instances or the logged error. The other group goes by file, first through the loader registered
 * for the asset's extension and then through the asset registry and an object library.
 * Registration of the asset kind is shared state outside the fixtures, so whatever registers it
 * also unregisters it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "AssetRegistry/AssetKindRegistry.h"
#include "AssetRegistry/IAssetRegistry.h"
#include "Containers/StringConv.h"
#include "DataOnlyAssetTestTypes.h"
#include "Engine/DataOnlyClassAsset.h"
#include "Engine/ObjectLibrary.h"
#include "EngineTestFixture.h"
#include "Misc/FileHelper.h"
#include "Misc/OutputDeviceCapture.h"
#include "Misc/Paths.h"
#include "UObject/BlueprintClasses.h"
#include "UObject/Package.h"
#include "UObject/PropertyTypes.h"

// Gives each test a package of its own in which to create assets.
class DataOnlyAssetTests : public FEngineWorldTest
{
protected:
	void SetUp() override
	{
		FEngineWorldTest::SetUp();
		// The counter makes the package name differ from test to test, so assets with equal names
		// in different tests cannot collide.
		Package = CreatePackage(*FString::Printf(TEXT("/Game/DataOnly%d"), ++PackageCounter));
		// Rooted so that garbage collection cannot take the package while a test uses it; TearDown
		// undoes this.
		Package->AddToRoot();
	}

	void TearDown() override
	{
		// Released before the base class tears down its part, in the reverse order of SetUp.
		Package->RemoveFromRoot();
		FEngineWorldTest::TearDown();
	}

	// Reads a property by name, which is the way to reach variables the JSON adds, since they have
	// no C++ member. T must be the property's storage type, such as int32 for "int" or FName for
	// "name".
	template <typename T>
	static T ValueOf(UObject* Object, const TCHAR* Name)
	{
		const FProperty* Property = FindFProperty<FProperty>(Object->GetClass(), Name);
		// EXPECT rather than ASSERT, because an ASSERT can't be used in a function that returns a
		// value. Execution goes on after a failure, so the null case is handled below.
		EXPECT_NE(Property, nullptr) << TCHAR_TO_UTF8(Name);
		return Property ? *Property->ContainerPtrToValuePtr<T>(Object) : T();
	}

	// Shared by all tests of the fixture and raised before use, so the first package is number 1.
	static inline int32 PackageCounter = 0;
	UPackage* Package = nullptr;
};

// Adds one variable of each type tested here and overrides three inherited properties. StackLimit
// is left out on purpose, to show that an unnamed property keeps the native value, and Note has no
// Default.
static const TCHAR* const GEffectJson = TEXT(R"({
	"ParentClass": "/Script/EngineTests.TestDataOnlyEffect",
	"Variables": [
		{ "Name": "Charges", "Type": "int", "Default": 3 },
		{ "Name": "bStacks", "Type": "bool", "Default": true },
		{ "Name": "Strength", "Type": "float", "Default": 0.5 },
		{ "Name": "Cue", "Type": "name", "Default": "Cue.Burn" },
		{ "Name": "Note", "Type": "string" }
	],
	"Defaults": { "Period": 2.5, "Label": "Burning", "GrantedTags": ["State.Burning", "State.Hurt"] }
})");

TEST_F(DataOnlyAssetTests, MakesAScriptClassWithVariablesAndDefaults)
{
	// The last argument is the name used for the source in error messages; the text itself comes
	// from the string, not from a file.
	UBlueprint* Blueprint = CreateDataOnlyClassAsset(Package, TEXT("GE_Burn"), GEffectJson, TEXT("GE_Burn.class.json"));
	ASSERT_NE(Blueprint, nullptr);
	EXPECT_EQ(Blueprint->GetOuter(), Package);
	EXPECT_EQ(Blueprint->GetName(), TEXT("GE_Burn"));
	UClass* Class = Blueprint->GeneratedClass.Get();
	ASSERT_NE(Class, nullptr);
	// The class takes the asset's name plus "_C" and lives in the same package as the blueprint,
	// so one asset occupies two names there.
	EXPECT_EQ(Class->GetName(), TEXT("GE_Burn_C"));
	EXPECT_EQ(Class->GetOuter(), Package);
	EXPECT_TRUE(Class->IsA(UBlueprintGeneratedClass::StaticClass()));
	EXPECT_TRUE(Class->IsChildOf(UTestDataOnlyEffect::StaticClass()));
	EXPECT_EQ(Blueprint->ParentClass.Get(), UTestDataOnlyEffect::StaticClass());

	// The default object carries the defaults, both the added variables and the inherited properties.
	UTestDataOnlyEffect* Effect = CastChecked<UTestDataOnlyEffect>(Class->GetDefaultObject());
	EXPECT_FLOAT_EQ(Effect->Period, 2.5f);
	// Not named under Defaults, so the native class's 1 shows through.
	EXPECT_EQ(Effect->StackLimit, 1);
	EXPECT_EQ(Effect->Label, TEXT("Burning"));
	ASSERT_EQ(Effect->GrantedTags.Num(), 2);
	EXPECT_EQ(Effect->GrantedTags[1], FName(TEXT("State.Hurt")));
	EXPECT_EQ(ValueOf<int32>(Effect, TEXT("Charges")), 3);
	EXPECT_TRUE(ValueOf<bool>(Effect, TEXT("bStacks")));
	EXPECT_FLOAT_EQ(ValueOf<float>(Effect, TEXT("Strength")), 0.5f);
	EXPECT_EQ(ValueOf<FName>(Effect, TEXT("Cue")), FName(TEXT("Cue.Burn")));
	EXPECT_EQ(ValueOf<FString>(Effect, TEXT("Note")), FString());
	// New instances take the added variables and the inherited defaults from it.
	UTestDataOnlyEffect* Instance = NewObject<UTestDataOnlyEffect>(Package, Class);
	// Instances are checked apart from the default object, since the values must be copied into
	// each new object, including variables the native constructor knows nothing about.
	ASSERT_NE(Instance, nullptr);
	EXPECT_EQ(ValueOf<int32>(Instance, TEXT("Charges")), 3);
	EXPECT_FLOAT_EQ(Instance->Period, 2.5f);
	EXPECT_EQ(Instance->Label, TEXT("Burning"));
	EXPECT_EQ(Instance->GrantedTags, Effect->GrantedTags);
	EXPECT_EQ(Instance->StackLimit, 1);

	// A data-only class of a data-only class starts from its parent's defaults and adds its own.
	UBlueprint* Child = CreateDataOnlyClassAsset(Package, TEXT("GE_BurnLonger"), FString(TEXT(R"({"ParentClass": ")")) + Class->GetPathName() + TEXT(R"(", "Defaults": {"StackLimit": 5}})"), TEXT("GE_BurnLonger.class.json"));
	// The child's JSON names its parent by the path of the class generated above, so that class
	// has to exist first.
	ASSERT_NE(Child, nullptr);
	UTestDataOnlyEffect* ChildInstance = NewObject<UTestDataOnlyEffect>(Package, Child->GeneratedClass.Get());
	ASSERT_NE(ChildInstance, nullptr);
	// 2.5 comes from GE_Burn's default object and not from the native 0, while the StackLimit of 5
	// is the child's own.
	EXPECT_FLOAT_EQ(ChildInstance->Period, 2.5f);
	EXPECT_EQ(ChildInstance->StackLimit, 5);
	EXPECT_EQ(ChildInstance->Label, TEXT("Burning"));

	// The native class's default object is untouched.
	EXPECT_FLOAT_EQ(GetDefault<UTestDataOnlyEffect>()->Period, 0.f);

	// A second asset of the same name in the package is refused.
	FScopedLogCapture Capture(true);
	// The JSON is valid, so the name alone causes the refusal: null is returned and exactly one
	// error is logged.
	EXPECT_EQ(CreateDataOnlyClassAsset(Package, TEXT("GE_Burn"), GEffectJson, TEXT("again.class.json")), nullptr);
	EXPECT_EQ(Capture.CountLines(ELogVerbosity::Error), 1);
}

// Each faulty text must give null, log one error that names the file and the place of the fault,
// and leave no object behind.
TEST_F(DataOnlyAssetTests, MalformedAssetLoadsNothingAndSaysWhere)
{
	// Where is a fragment the error must contain, such as a line number for broken JSON or a path
	// like Variables[1].Name for a bad entry.
	struct FCase { const TCHAR* Json; const TCHAR* Where; };
	// Paths count from zero, so a fault in the second variable is reported as Variables[1].
	// Variable names ignore case, so "a" clashes with "A", and they may not repeat an inherited
	// property such as Period. Refresh is refused as an event because it is callable but not
	// implementable. In a Print text, {Dmg} names no parameter, {Damage.Amount} asks a float for a
	// field, and {Hit.Missing} asks the struct for one it lacks.
	const FCase Cases[] = {
		{ TEXT("{\n  \"ParentClass\": \"/Script/EngineTests.TestDataOnlyEffect\",\n  \"Variables\": [ }"), TEXT("line 3") },
		{ TEXT("[1, 2]"), TEXT("line") },
		{ TEXT("{}"), TEXT("ParentClass") },
		{ TEXT(R"({"ParentClass": "/Script/EngineTests.NoSuchClass"})"), TEXT("ParentClass") },
		{ TEXT(R"({"ParentClass": "/Script/EngineTests.TestDataOnlyEffect", "Extra": 1})"), TEXT("Extra") },
		{ TEXT(R"({"ParentClass": "/Script/EngineTests.TestDataOnlyEffect", "Variables": {}})"), TEXT("Variables") },
		{ TEXT(R"({"ParentClass": "/Script/EngineTests.TestDataOnlyEffect", "Variables": [{"Name": "A", "Type": "int"}, 5]})"), TEXT("Variables[1]") },
		{ TEXT(R"({"ParentClass": "/Script/EngineTests.TestDataOnlyEffect", "Variables": [{"Name": "A", "Type": "vector"}]})"), TEXT("Variables[0].Type") },
		{ TEXT(R"({"ParentClass": "/Script/EngineTests.TestDataOnlyEffect", "Variables": [{"Name": "Has Space", "Type": "int"}]})"), TEXT("Variables[0].Name") },
		{ TEXT(R"({"ParentClass": "/Script/EngineTests.TestDataOnlyEffect", "Variables": [{"Name": "A", "Type": "int"}, {"Name": "a", "Type": "bool"}]})"), TEXT("Variables[1].Name") },
		{ TEXT(R"({"ParentClass": "/Script/EngineTests.TestDataOnlyEffect", "Variables": [{"Name": "Period", "Type": "float"}]})"), TEXT("Variables[0].Name") },
		{ TEXT(R"({"ParentClass": "/Script/EngineTests.TestDataOnlyEffect", "Variables": [{"Name": "A", "Type": "int", "Default": "three"}]})"), TEXT("Variables[0].Default") },
		{ TEXT(R"({"ParentClass": "/Script/EngineTests.TestDataOnlyEffect", "Defaults": {"Missing": 1}})"), TEXT("Defaults.Missing") },
		{ TEXT(R"({"ParentClass": "/Script/EngineTests.TestDataOnlyEffect", "Defaults": {"Period": {"x": 1}}})"), TEXT("Defaults.Period") },
		{ TEXT(R"({"ParentClass": "/Script/EngineTests.TestDataOnlyEffect", "Defaults": 7})"), TEXT("Defaults") },
		{ TEXT(R"({"ParentClass": "/Script/EngineTests.TestDataOnlyEffect", "Events": 3})"), TEXT("Events") },
		{ TEXT(R"({"ParentClass": "/Script/EngineTests.TestDataOnlyEffect", "Events": {"NoSuchEvent": []}})"), TEXT("Events.NoSuchEvent") },
		{ TEXT(R"({"ParentClass": "/Script/EngineTests.TestDataOnlyEffect", "Events": {"Refresh": []}})"), TEXT("Events.Refresh") },
		{ TEXT(R"({"ParentClass": "/Script/EngineTests.TestDataOnlyEffect", "Events": {"OnHit": {"Print": "x"}}})"), TEXT("Events.OnHit") },
		{ TEXT(R"({"ParentClass": "/Script/EngineTests.TestDataOnlyEffect", "Events": {"OnHit": [{"Say": "x"}]}})"), TEXT("Events.OnHit[0]") },
		{ TEXT(R"({"ParentClass": "/Script/EngineTests.TestDataOnlyEffect", "Events": {"OnHit": [{"Print": "x", "Then": 1}]}})"), TEXT("Events.OnHit[0]") },
		{ TEXT(R"({"ParentClass": "/Script/EngineTests.TestDataOnlyEffect", "Events": {"OnHit": [{"Print": 5}]}})"), TEXT("Events.OnHit[0]") },
		{ TEXT(R"({"ParentClass": "/Script/EngineTests.TestDataOnlyEffect", "Events": {"OnHit": [{"Print": "ok"}, {"Print": "{Dmg}"}]}})"), TEXT("Events.OnHit[1].Print") },
		{ TEXT(R"({"ParentClass": "/Script/EngineTests.TestDataOnlyEffect", "Events": {"OnHit": [{"Print": "{Damage.Amount}"}]}})"), TEXT("Events.OnHit[0].Print") },
		{ TEXT(R"({"ParentClass": "/Script/EngineTests.TestDataOnlyEffect", "Events": {"OnHit": [{"Print": "{Hit.Missing}"}]}})"), TEXT("'Missing'") },
		{ TEXT(R"({"ParentClass": "/Script/EngineTests.TestDataOnlyEffect", "Events": {"OnHit": [{"Print": "{Hit."}]}})"), TEXT("without its") },
		{ TEXT(R"({"ParentClass": "/Script/EngineTests.TestDataOnlyEffect", "Events": {"OnHit": [{"Print": "{}"}]}})"), TEXT("Events.OnHit[0].Print") },
		{ TEXT(R"({"ParentClass": "/Script/EngineTests.TestDataOnlyEffect", "Events": {"OnExpired": [{"Print": "{Self.Name}"}]}})"), TEXT("Events.OnExpired[0].Print") },
	};
	for (const FCase& Case : Cases)
	{
		// Opened inside the loop, so the count for each case starts from zero.
		FScopedLogCapture Capture(true);
		EXPECT_EQ(CreateDataOnlyClassAsset(Package, TEXT("GE_Bad"), Case.Json, TEXT("Bad.class.json")), nullptr) << TCHAR_TO_UTF8(Case.Json);
		// The JSON reader and converter may add lines of their own; the loader says it once.
		ASSERT_EQ(Capture.CountLines(ELogVerbosity::Error, TEXT("LogDataOnlyClass")), 1) << TCHAR_TO_UTF8(Case.Json);
		FString Line;
		// Picks the loader's own message out of everything captured; the check above has
		// established that it logged one error.
		for (const FCapturedLogLine& Captured : Capture.GetLines())
		{
			if (Captured.Category == FName(TEXT("LogDataOnlyClass"))) { Line = Captured.Message; }
		}
		EXPECT_TRUE(Line.Contains(TEXT("Bad.class.json"))) << TCHAR_TO_UTF8(*Line);
		EXPECT_TRUE(Line.Contains(Case.Where)) << TCHAR_TO_UTF8(*Line);
		// Neither the blueprint nor its class may stay in the package. All cases use the name
		// GE_Bad, so a leftover would get the next one refused for its name instead of for its own
		// fault.
		EXPECT_EQ(StaticFindObjectFast(nullptr, Package, TEXT("GE_Bad")), nullptr);
		EXPECT_EQ(StaticFindObjectFast(nullptr, Package, TEXT("GE_Bad_C")), nullptr);
	}
}

// Events written in JSON are called like ordinary C++ functions, and their text is read back from
// the log.
TEST_F(DataOnlyAssetTests, EventsPrintTheirLinesWithTheObjectAndParameters)
{
	// Names in braces are replaced by the object, a parameter or a field of a struct parameter. A
	// doubled opening brace stands for a literal one, so "{{braces}" prints as "{braces}".
	UBlueprint* Blueprint = CreateDataOnlyClassAsset(Package, TEXT("GE_Loud"), TEXT(R"({
		"ParentClass": "/Script/EngineTests.TestDataOnlyEffect",
		"Events": {
			"OnHit": [
				{ "Print": "{Self} took {Damage} ({Kind}) from {Hit.Source}: {Hit.Note} {{braces} {Hit.Amount}" },
				{ "Print": "" }
			],
			"OnExpired": [ { "Print": "{Self} expired" } ]
		}
	})"), TEXT("GE_Loud.class.json"));
	ASSERT_NE(Blueprint, nullptr);
	// Named explicitly because {Self} prints the object's name, which the expected lines contain.
	UTestDataOnlyEffect* Loud = NewObject<UTestDataOnlyEffect>(Package, Blueprint->GeneratedClass.Get(), TEXT("Target"));
	UTestDataOnlyEffect* Plain = NewObject<UTestDataOnlyEffect>(Package, UTestDataOnlyEffect::StaticClass(), TEXT("Plain"));
	ASSERT_NE(Loud, nullptr);
	FTestDataOnlyHit Hit;
	Hit.Amount = 0.25f;
	// An object field prints as the object's name, here "Plain"; the same field set to null prints
	// "None" in the second call.
	Hit.Source = Plain;
	Hit.Note = FText::FromString(TEXT("it burns"));

	FScopedLogCapture Capture(true);
	Loud->OnHit(12.5f, TEXT("Fire"), Hit);
	Hit.Source = nullptr;
	Loud->OnHit(-1.f, NAME_None, Hit);
	Loud->OnExpired();
	// The native class implements nothing, so nothing prints.
	Plain->OnHit(1.f, TEXT("Ice"), Hit);
	Plain->OnExpired();
	TArray<FString> Printed;
	// Keeps only what the events printed, as other categories may log during the same calls.
	for (const FCapturedLogLine& Line : Capture.GetLines())
	{
		if (Line.Category == FName(TEXT("LogBlueprintUserMessages"))) { Printed.Add(Line.Message); }
	}
	// Five messages: two for each of the two OnHit calls and one for OnExpired. The empty Print
	// still counts as a message. Whole floats keep one decimal, so -1 prints as "-1.0".
	const TArray<FString> Expected = {
		TEXT("Target took 12.5 (Fire) from Plain: it burns {braces} 0.25"), TEXT(""),
		TEXT("Target took -1.0 (None) from None: it burns {braces} 0.25"), TEXT(""),
		TEXT("Target expired"),
	};
	// Stops on a different count, so the loop cannot read past the end of Printed.
	ASSERT_EQ(Printed.Num(), Expected.Num());
	for (int32 Index = 0; Index < Expected.Num(); ++Index)
	{
		EXPECT_EQ(Printed[Index], Expected[Index]) << TCHAR_TO_UTF8(*Printed[Index]);
	}
}

TEST_F(DataOnlyAssetTests, LoadsThroughTheRegisteredAssetKind)
{
	RegisterDataOnlyClassAssetKind();
	// The lookup works on the name alone; no such file has been written.
	const FAssetKind* Kind = FAssetKindRegistry::FindForFilename(TEXT("Content/Effects/GE_Heal.class.json"));
	ASSERT_NE(Kind, nullptr);
	EXPECT_EQ(Kind->Extension, DATA_ONLY_CLASS_ASSET_EXTENSION);
	EXPECT_EQ(Kind->AssetClass, UBlueprint::StaticClass());

	// The loader reads from disk, so the asset is first written to the test framework's temporary
	// folder.
	const FString Filename = FString(UTF8_TO_TCHAR(::testing::TempDir().c_str())) + TEXT("GE_Heal.class.json");
	ASSERT_TRUE(FFileHelper::SaveStringToFile(FString(TEXT(R"({"ParentClass": "/Script/EngineTests.TestDataOnlyEffect", "Defaults": {"StackLimit": 4}})")), *Filename));
	// Calls the registered loader directly, as opposed to CreateDataOnlyClassAsset, so reading the
	// file is covered too.
	UObject* Asset = Kind->Loader(Package, TEXT("GE_Heal"), Filename);
	UBlueprint* Blueprint = Cast<UBlueprint>(Asset);
	ASSERT_NE(Blueprint, nullptr);
	EXPECT_EQ(CastChecked<UTestDataOnlyEffect>(Blueprint->GeneratedClass->GetDefaultObject())->StackLimit, 4);

	FScopedLogCapture Capture(true);
	// A path that does not exist must give null and one error naming that path, not an empty
	// asset.
	EXPECT_EQ(Kind->Loader(Package, TEXT("GE_Gone"), Filename + TEXT(".missing")), nullptr);
	EXPECT_EQ(Capture.CountLines(ELogVerbosity::Error), 1);
	EXPECT_TRUE(Capture.Contains(TEXT(".missing")));
	UnregisterDataOnlyClassAssetKind();
	// Shows that unregistering takes effect: the same extension no longer finds a kind.
	EXPECT_EQ(FAssetKindRegistry::FindForFilename(TEXT("GE_Heal.class.json")), nullptr);
}

// A project root whose Content/Effects holds script-class assets, found through the asset registry.
class DataOnlyAssetLibraryTests : public FEngineWorldTest
{
protected:
	// Hides the base class's static function of the same name, so it has to call that one itself
	// before adding the modules for the registry.
	static void SetUpTestSuite()
	{
		FEngineWorldTest::SetUpTestSuite();
		LINK_MODULE(Projects);
		LINK_MODULE(AssetRegistry);
		ASSERT_NE(FModuleManager::Get().LoadModule(TEXT("AssetRegistry")), nullptr);
	}

	void SetUp() override
	{
		FEngineWorldTest::SetUp();
		// The process id keeps test runs that overlap on one machine out of each other's folders.
		ProjectDir = std::filesystem::path(::testing::TempDir()) / ("DataOnlyAssetLibraryTests_" + std::to_string(getpid()));
		// Clears anything an earlier process with the same id may have left, then builds an empty
		// tree.
		std::filesystem::remove_all(ProjectDir);
		std::filesystem::create_directories(ProjectDir / "Content" / "Effects" / "Fire");
		// Has to be set before the search, since /Game paths are found under this project's
		// Content folder.
		FPaths::SetProjectDir(FString(UTF8_TO_TCHAR(ProjectDir.string().c_str())));
		RegisterDataOnlyClassAssetKind();
	}

	void TearDown() override
	{
		UnregisterDataOnlyClassAssetKind();
		// Resets the project folder before deleting it, so the setting does not outlive the files
		// it points to.
		FPaths::SetProjectDir(FString());
		std::filesystem::remove_all(ProjectDir);
		FEngineWorldTest::TearDown();
	}

	// Writes a file below Content. The stream is a temporary that closes at the end of the
	// statement, so the text is on disk before a search starts. It creates no folders: the path
	// must lie in one that SetUp made.
	void Write(const std::string& RelativePath, const std::string& Text)
	{
		std::ofstream(ProjectDir / "Content" / RelativePath) << Text;
	}

	std::filesystem::path ProjectDir;
};

// Four files are written and two qualify: GE_Heal, and GE_Burn in a subfolder. GE_Unrelated has
// another parent, and GE_Broken is cut off in the middle of its JSON.
TEST_F(DataOnlyAssetLibraryTests, ObjectLibraryListsAndLoadsScriptClassesOfItsBase)
{
	const std::string Effect = R"({"ParentClass": "/Script/EngineTests.TestDataOnlyEffect", "Defaults": {"StackLimit": 2}})";
	Write("Effects/GE_Heal.class.json", Effect);
	Write("Effects/Fire/GE_Burn.class.json", Effect);
	Write("Effects/GE_Unrelated.class.json", R"({"ParentClass": "/Script/CoreUObject.Object"})");
	Write("Effects/GE_Broken.class.json", R"({"ParentClass": )");

	// Opened before the search, because the complaint about GE_Broken checked below may be logged
	// while the files are scanned.
	FScopedLogCapture Capture(true);
	// Runs after the files are written and must be complete on return, as the listing follows at
	// once.
	IAssetRegistry::GetChecked().SearchAllAssets(true);
	UObjectLibrary* Library = UObjectLibrary::CreateLibrary(UTestDataOnlyEffect::StaticClass(), true, false);
	// Nothing else here holds the library, so rooting keeps it from being collected while assets
	// load.
	Library->AddToRoot();
	EXPECT_EQ(Library->LoadAssetDataFromPaths({ TEXT("/Game/Effects") }, true), 2);
	TArray<FAssetData> Listed;
	Library->GetAssetDataList(Listed);
	ASSERT_EQ(Listed.Num(), 2);
	EXPECT_TRUE(Capture.Contains(TEXT("GE_Broken.class.json")));

	// Listing gathered asset data only; this step loads the two assets behind it.
	EXPECT_EQ(Library->LoadAssetsFromAssetData(), 2);
	TArray<UClass*> Classes;
	// The library was made for script classes, so it hands out the generated classes and not the
	// blueprints that own them.
	Library->GetObjects(Classes);
	ASSERT_EQ(Classes.Num(), 2);
	for (UClass* Class : Classes)
	{
		EXPECT_TRUE(Class->IsChildOf(UTestDataOnlyEffect::StaticClass()));
		EXPECT_EQ(CastChecked<UTestDataOnlyEffect>(Class->GetDefaultObject())->StackLimit, 2);
	}

	// Listing again adds nothing twice; a plain-asset library of the same base finds no plain assets.
	EXPECT_EQ(Library->LoadAssetDataFromPath(TEXT("/Game/Effects")), 2);
	// Same base and same folder, with only the second argument changed: the assets here are
	// classes and not instances of the effect, so nothing matches.
	UObjectLibrary* Plain = UObjectLibrary::CreateLibrary(UTestDataOnlyEffect::StaticClass(), false, false);
	EXPECT_EQ(Plain->LoadAssetDataFromPath(TEXT("/Game/Effects")), 0);
	Library->RemoveFromRoot();
}
