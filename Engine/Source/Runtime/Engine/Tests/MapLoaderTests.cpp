/*
 * Writes small JSON maps into a temporary project directory and loads them into the fixture's
 * world through FMapLoader. A good map must spawn its actors with their properties between the two
 * map delegates. A bad one must return false, leave no actor in the world and log an error that
 * names the file and the fault. The fixture points the project directory at the temporary one
 * before each test and puts it back afterwards, so map names under /Game resolve to the files a
 * test has just written.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "Engine/DataOnlyClassAsset.h"
#include "Engine/MapLoader.h"
#include "Modules/ModuleManager.h"
#include "EngineTestFixture.h"
#include "EngineUtils.h"
#include "MapLoaderTestTypes.h"
#include "Misc/OutputDeviceCapture.h"
#include "Misc/Paths.h"
#include "UObject/CoreUObjectDelegates.h"

namespace
{
	// A world over a content root of its own.
	class MapLoaderTests : public FEngineWorldTest
	{
	protected:
		void SetUp() override
		{
			FEngineWorldTest::SetUp();
			// The test's name and the process id keep tests that run at the same time out of each
			// other's files.
			const std::string Unique = std::string("MapLoaderTests_") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" + std::to_string(getpid());
			ProjectDir = std::filesystem::path(::testing::TempDir()) / Unique;
			std::filesystem::create_directories(ProjectDir / "Content" / "Maps");
			FPaths::SetProjectDir(FString(ProjectDir.string().c_str()));
		}

		// Undoes SetUp in reverse: the path is reset before its directory is deleted, and the
		// world goes last.
		void TearDown() override
		{
			FPaths::SetProjectDir(FString());
			std::filesystem::remove_all(ProjectDir);
			FEngineWorldTest::TearDown();
		}

		void WriteMap(const char* Name, const std::string& Text)
		{
			// The stream is a temporary, so the file is written and closed by the end of this
			// statement and can be loaded on the next. Truncating lets a test write the same map
			// again with other text.
			std::ofstream(ProjectDir / "Content" / "Maps" / (std::string(Name) + ".map.json"), std::ios::binary | std::ios::trunc) << Text;
		}

		// Counts every actor in the world, which holds none before a map is loaded, so the result
		// is what the map added.
		int32 CountActors() const
		{
			int32 Count = 0;
			for (TActorIterator<AActor> It(World); It; ++It) { ++Count; }
			return Count;
		}

		std::filesystem::path ProjectDir;
	};

	// Health is given as a string, while bLit and Speed are JSON values of their own type; both
	// forms must be accepted. The second actor has neither a name nor properties.
	const char* const GoodMap = R"({"Actors": [
		{"Class": "/Script/EngineTests.MapTestActor", "Name": "Lamp", "Properties": {"Health": "42", "Label": "A \"quoted\" lamp", "bLit": true, "Speed": 2.5}},
		{"Class": "/Script/EngineTests.MapTestActor"},
		{"Class": "/Script/Engine.Actor", "Name": "Marker", "Properties": {}}
	]})";
}

TEST_F(MapLoaderTests, LoadsActorsWithTheirPropertiesBetweenTheMapDelegates)
{
	WriteMap("Good", GoodMap);
	TArray<FString> Events;
	// Both lambdas refer to locals of this test and must be removed before it returns, which is
	// why the handles are removed ahead of the first ASSERT.
	const FDelegateHandle Pre = FCoreUObjectDelegates::PreLoadMap.AddLambda([&](const FString& Name) { Events.Add(TEXT("Pre ") + Name); });
	const FDelegateHandle Post = FCoreUObjectDelegates::PostLoadMapWithWorld.AddLambda([&](UWorld* Loaded) {
		Events.Add(FString::Printf(TEXT("Post %d %d"), Loaded == World ? 1 : 0, CountActors()));
	});
	const bool bLoaded = FMapLoader::LoadMap(World, TEXT("/Game/Maps/Good"));
	FCoreUObjectDelegates::PreLoadMap.Remove(Pre);
	FCoreUObjectDelegates::PostLoadMapWithWorld.Remove(Post);

	ASSERT_TRUE(bLoaded);
	ASSERT_EQ(Events.Num(), 2);
	EXPECT_EQ(Events[0], TEXT("Pre /Game/Maps/Good"));
	// The 1 says the delegate received the fixture's world, and the 3 that all three actors were
	// already in it at that point.
	EXPECT_EQ(Events[1], TEXT("Post 1 3"));

	TArray<AMapTestActor*> Actors;
	for (TActorIterator<AMapTestActor> It(World); It; ++It) { Actors.Add(*It); }
	ASSERT_EQ(Actors.Num(), 2);
	// The actors are visited in the order the map lists them.
	EXPECT_EQ(Actors[0]->GetName(), TEXT("Lamp"));
	EXPECT_EQ(Actors[0]->Health, 42);
	EXPECT_EQ(Actors[0]->Label, TEXT("A \"quoted\" lamp"));
	EXPECT_TRUE(Actors[0]->bLit);
	EXPECT_FLOAT_EQ(Actors[0]->Speed, 2.5f);
	// Unset properties keep the class's defaults.
	EXPECT_EQ(Actors[1]->Health, 10);
	EXPECT_FALSE(Actors[1]->bLit);
}

TEST_F(MapLoaderTests, MapNamesTakeTheirFileUnderTheContentRoot)
{
	WriteMap("Good", GoodMap);
	FString Filename;
	// The object name after the dot is dropped, so "/Game/Maps/Good.Good" and the bare name "Good"
	// below lead to the same file.
	ASSERT_TRUE(FMapLoader::TryConvertMapNameToFilename(TEXT("/Game/Maps/Good.Good"), Filename));
	EXPECT_EQ(Filename, FPaths::ProjectContentDir() + TEXT("Maps/Good.map.json"));
	ASSERT_TRUE(FMapLoader::TryConvertMapNameToFilename(TEXT("Good"), Filename));
	EXPECT_EQ(Filename, FPaths::ProjectContentDir() + TEXT("Maps/Good.map.json"));
	// In turn: a step up out of the content root, a root that is not mounted, a backslash and an
	// empty name. The conversion and the load must both refuse each one.
	for (const TCHAR* Bad : {TEXT("/Game/../Secret"), TEXT("/NoSuchRoot/Maps/Good"), TEXT("/Game/Maps/a\\b"), TEXT("")})
	{
		EXPECT_FALSE(FMapLoader::TryConvertMapNameToFilename(Bad, Filename)) << TCHAR_TO_UTF8(Bad);
		FScopedLogCapture Capture(true);
		EXPECT_FALSE(FMapLoader::LoadMap(World, Bad)) << TCHAR_TO_UTF8(Bad);
	}
}

TEST_F(MapLoaderTests, AMissingMapNamesItsFileAndLoadsNothing)
{
	FScopedLogCapture Capture(true);
	EXPECT_FALSE(FMapLoader::LoadMap(World, TEXT("/Game/Maps/Absent")));
	EXPECT_EQ(CountActors(), 0);
	// Has to stop the test on failure, since the next line takes the last captured line and needs
	// there to be one.
	ASSERT_EQ(Capture.CountLines(ELogVerbosity::Error), 1);
	EXPECT_TRUE(Capture.GetLines()[Capture.Num() - 1].Message.Contains(TEXT("Maps/Absent.map.json")));
}

TEST_F(MapLoaderTests, AMalformedMapLoadsNothingAndSaysWhere)
{
	struct FCase
	{
		const char* Text;
		const TCHAR* Expected;
	};
	// Each text pairs with a part of the message it must cause. They go from text that does not
	// parse, through a wrong overall shape and wrong entries, to classes that cannot be spawned
	// and values that do not fit their property.
	const FCase Cases[] = {
		{"{\"Actors\": [\n{\"Class\": }]}", TEXT("Line: 2")},
		{"", TEXT("not valid JSON")},
		{"[1, 2]", TEXT("not valid JSON")},
		{"{\"Actor\": []}", TEXT("no \"Actors\" array")},
		{"{\"Actors\": {}}", TEXT("no \"Actors\" array")},
		{"{\"Actors\": [3]}", TEXT("Actors[0] is not an object")},
		{"{\"Actors\": [{\"Name\": \"X\"}]}", TEXT("Actors[0] has no \"Class\"")},
		{"{\"Actors\": [{\"Class\": \"/Script/Engine.NoSuchActor\"}]}", TEXT("'/Script/Engine.NoSuchActor' is not a class of actor")},
		{"{\"Actors\": [{\"Class\": \"/Script/Engine.GameInstance\"}]}", TEXT("'/Script/Engine.GameInstance' is not a class of actor")},
		{"{\"Actors\": [{\"Class\": \"/Script/EngineTests.TestAbstractActor\"}]}", TEXT("is not a class of actor")},
		{"{\"Actors\": [{\"Class\": \"/Script/EngineTests.MapTestActor\", \"Properties\": 5}]}", TEXT("\"Properties\" is not an object")},
		{"{\"Actors\": [{\"Class\": \"/Script/EngineTests.MapTestActor\", \"Properties\": {\"Mana\": \"1\"}}]}", TEXT("has no property 'Mana'")},
		{"{\"Actors\": [{\"Class\": \"/Script/EngineTests.MapTestActor\", \"Properties\": {\"Health\": [1]}}]}", TEXT("the value of 'Health' is not a string")},
		{"{\"Actors\": [{\"Class\": \"/Script/EngineTests.MapTestActor\", \"Properties\": {\"Health\": null}}]}", TEXT("the value of 'Health' is not a string")},
		// The first actor is good: it is taken back out when the second fails.
		{"{\"Actors\": [{\"Class\": \"/Script/Engine.Actor\"}, {\"Class\": \"/Script/EngineTests.MapTestActor\", \"Properties\": {\"Health\": \"lots\"}}]}", TEXT("Actors[1]: 'lots' is not a value of Health")},
		{"{\"Actors\": [{\"Class\": \"/Script/Engine.Actor\"}, {\"Class\": \"/Script/EngineTests.MapTestActor\", \"Properties\": {\"bLit\": \"maybe\"}}]}", TEXT("is not a value of bLit")},
	};
	for (const FCase& Case : Cases)
	{
		WriteMap("Broken", Case.Text);
		// Opened anew for each case, so the search below cannot match an error left by an earlier
		// one.
		FScopedLogCapture Capture(true);
		EXPECT_FALSE(FMapLoader::LoadMap(World, TEXT("/Game/Maps/Broken"))) << Case.Text;
		EXPECT_EQ(CountActors(), 0) << Case.Text;
		bool bFound = false;
		for (const FCapturedLogLine& Line : Capture.GetLines())
		{
			// A single error line must hold both the file and the reason; finding them on separate
			// lines does not count.
			bFound |= Line.Verbosity == ELogVerbosity::Error && Line.Message.Contains(TEXT("Maps/Broken.map.json")) && Line.Message.Contains(Case.Expected);
		}
		EXPECT_TRUE(bFound) << Case.Text;
	}
}

// Content packages are found through the asset modules' mount points.
static void LoadAssetModules()
{
	LINK_MODULE(Projects);
	LINK_MODULE(AssetRegistry);
	// An ASSERT in a helper returns from the helper only, so the calling test carries on after a
	// failure here.
	ASSERT_NE(FModuleManager::Get().LoadModule(TEXT("AssetRegistry")), nullptr);
}

// The sample project's own map names the game's content classes; the game's process tests load it.
TEST_F(MapLoaderTests, ContentClassesAreLoadedWhenAMapNamesThem)
{
	LoadAssetModules();
	// Must come before the map is loaded, because the map's class is read from a .class.json file.
	// The matching call at the end takes the kind out again for later tests.
	RegisterDataOnlyClassAssetKind();
	std::filesystem::create_directories(ProjectDir / "Content" / "Things");
	std::ofstream(ProjectDir / "Content" / "Things" / "BP_Lamp.class.json", std::ios::binary | std::ios::trunc)
		<< R"({"ParentClass": "/Script/EngineTests.MapTestActor", "Defaults": {"Health": 7}})";
	// The class path is the package, a dot and the asset's name with "_C" added, so
	// BP_Lamp.class.json in Things becomes /Game/Things/BP_Lamp.BP_Lamp_C.
	WriteMap("Content", R"({"Actors": [{"Class": "/Game/Things/BP_Lamp.BP_Lamp_C", "Name": "Lamp"}]})");
	ASSERT_TRUE(FMapLoader::LoadMap(World, TEXT("/Game/Maps/Content")));
	TActorIterator<AMapTestActor> It(World);
	// The iterator must be checked before it is dereferenced below.
	ASSERT_TRUE(It);
	EXPECT_EQ(It->GetClass()->GetName(), TEXT("BP_Lamp_C"));
	// The map sets no properties, so 7 can only come from the content class's Defaults, which
	// override the parent's 10.
	EXPECT_EQ(It->Health, 7);

	// A content class that is not there fails the map as an unknown class does.
	FScopedLogCapture Capture(true);
	WriteMap("Missing", R"({"Actors": [{"Class": "/Game/Things/BP_None.BP_None_C"}]})");
	EXPECT_FALSE(FMapLoader::LoadMap(World, TEXT("/Game/Maps/Missing")));
	UnregisterDataOnlyClassAssetKind();
}
