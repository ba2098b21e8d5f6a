/*
 * Exercises the asset registry end to end against a throwaway project on disk. SetUp writes two
 * plug-ins, points FPaths at the new folder, refreshes the plug-in list, registers a fake asset
 * kind and rescans; TearDown undoes the global parts of this. The tests then map package names to
 * files, try names that must be refused, scan and load, and follow removal and rename events. The
 * registry, the paths and the plug-in list are shared by the whole process, so the order inside
 * SetUp matters, and a test must detach its own event handlers before it ends.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "AssetRegistry/AssetKindRegistry.h"
#include "AssetRegistry/AssetRegistryModule.h"
#include "Containers/StringConv.h"
#include "Interfaces/IPluginManager.h"
#include "Misc/OutputDeviceCapture.h"
#include "Misc/PackageName.h"
#include "Misc/Paths.h"
#include "Modules/ModuleManager.h"
#include "UObject/Object.h"
#include "UObject/Package.h"
#include "UObject/ScriptClassBuilder.h"
#include "UObject/UObjectGlobals.h"

static void LinkAssetRegistryModules()
{
	LINK_MODULE(Core);
	LINK_MODULE(Json);
	LINK_MODULE(CoreUObject);
	LINK_MODULE(Projects);
	LINK_MODULE(AssetRegistry);
}

namespace
{
	const TCHAR* const FakeExtension = TEXT(".fake.json");

	// A project root with Content/ and one content plug-in "Alpha", and an asset kind ".fake.json"
	// whose loader counts its calls.
	class AssetRegistryTests : public ::testing::Test
	{
	protected:
		// Runs once for the suite: the module stays loaded and FakeAssetClass is shared by the
		// tests, while files, kinds and counters are renewed for each one.
		static void SetUpTestSuite()
		{
			LinkAssetRegistryModules();
			ASSERT_NE(FModuleManager::Get().LoadModule(TEXT("AssetRegistry")), nullptr);
			FakeAssetClass = FScriptClassBuilder(GetTransientPackage(), TEXT("FakeAsset"), UObject::StaticClass()).Build();
			ASSERT_NE(FakeAssetClass, nullptr);
		}

		static inline UClass* FakeAssetClass = nullptr;

		void SetUp() override
		{
			// The test name and process id keep runs in parallel out of each other's folders;
			// remove_all then clears leftovers from an earlier process that had the same id.
			const std::string Unique = std::string("AssetRegistryTests_") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" + std::to_string(getpid());
			ProjectDir = std::filesystem::path(::testing::TempDir()) / Unique;
			std::filesystem::remove_all(ProjectDir);
			std::filesystem::create_directories(ProjectDir / "Content");
			// Alpha declares content and Beta does not. The tests rely on that difference:
			// "/Alpha/" becomes a root and "/Beta/" must not.
			Write("Plugins/Alpha/Alpha.uplugin", R"({ "FileVersion": 3, "CanContainContent": true })");
			Write("Plugins/Beta/Beta.uplugin", R"({ "FileVersion": 3 })");
			FPaths::SetProjectDir(FString(ProjectDir.string().c_str()));
			// Needs the new project directory already set, since the plug-ins to be found were
			// written below it.
			IPluginManager::Get().RefreshPluginsList();
			LoadCount = 0;
			// The loader captures this fixture, so it must not stay registered after the test;
			// TearDown removes it. It never opens the file, which is why "{}" is enough as
			// content.
			FAssetKindRegistry::RegisterAssetKind(FakeExtension, FakeAssetClass, [this](UPackage* Package, FName AssetName, const FString& Filename) -> UObject*
			{
				++LoadCount;
				LastLoadedFile = Filename;
				return NewObject<UObject>(Package, FakeAssetClass, AssetName);
			});
			// Mounts this project's content plug-ins and forgets the files of earlier tests.
			IAssetRegistry::GetChecked().SearchAllAssets(true);
		}

		void TearDown() override
		{
			FAssetKindRegistry::UnregisterAssetKind(FakeExtension);
			FPaths::SetProjectDir(FString());
			IPluginManager::Get().RefreshPluginsList();
			std::filesystem::remove_all(ProjectDir);
		}

		void Write(const std::string& RelativePath, const std::string& Text = "{}")
		{
			// Missing parent folders are created, so a test can name a deep path directly; an
			// existing file is overwritten.
			const std::filesystem::path Path = ProjectDir / RelativePath;
			std::filesystem::create_directories(Path.parent_path());
			std::ofstream(Path, std::ios::trunc) << Text;
		}

		FString Native(const std::string& RelativePath) const
		{
			return FString((ProjectDir / RelativePath).string().c_str());
		}

		std::filesystem::path ProjectDir;
		int32 LoadCount = 0;
		FString LastLoadedFile;
	};

	TArray<FString> Names(const TArray<FAssetData>& Assets)
	{
		// Keeps the order of the input, so comparisons against a literal list also check the order
		// of the results.
		TArray<FString> Result;
		for (const FAssetData& Asset : Assets) { Result.Add(Asset.ObjectPath.ToString()); }
		return Result;
	}
}

TEST_F(AssetRegistryTests, PackageNamesMapToFilesUnderTheirMountPointsAndBack)
{
	struct FCase
	{
		const TCHAR* PackageName;
		const char* RelativeFile;
	};
	const FCase Cases[] = {
		{TEXT("/Game/Dialogues/Intro"), "Content/Dialogues/Intro.fake.json"},
		{TEXT("/Game/Top"), "Content/Top.fake.json"},
		{TEXT("/Alpha/Lines/Hello"), "Plugins/Alpha/Content/Lines/Hello.fake.json"},
	};
	// Each case is checked both ways. "/Game/Top" must give Content/Top.fake.json, and that file
	// must give "/Game/Top" again with the whole ".fake.json" removed, not just ".json".
	for (const FCase& Case : Cases)
	{
		ASSERT_TRUE(FPackageName::IsValidLongPackageName(Case.PackageName)) << TCHAR_TO_UTF8(Case.PackageName);
		const FString Filename = FPackageName::LongPackageNameToFilename(Case.PackageName, FakeExtension);
		EXPECT_TRUE(FPaths::IsSamePath(Filename, Native(Case.RelativeFile))) << TCHAR_TO_UTF8(*Filename);
		FString Back;
		EXPECT_TRUE(FPackageName::TryConvertFilenameToLongPackageName(Native(Case.RelativeFile), Back));
		EXPECT_EQ(Back, FString(Case.PackageName));
	}
	EXPECT_EQ(FPackageName::GetLongPackageAssetName(TEXT("/Game/Dialogues/Intro")), FString(TEXT("Intro")));
	EXPECT_EQ(FPackageName::GetLongPackagePath(TEXT("/Game/Dialogues/Intro")), FString(TEXT("/Game/Dialogues")));
	EXPECT_EQ(FPackageName::ObjectPathToPackageName(TEXT("/Game/A/B.B")), FString(TEXT("/Game/A/B")));

	// The second argument admits "/Script/" names; without it the same name is refused.
	EXPECT_TRUE(FPackageName::IsValidLongPackageName(TEXT("/Script/Engine"), true));
	EXPECT_FALSE(FPackageName::IsValidLongPackageName(TEXT("/Script/Engine")));

	// Beta has no content, so it has no root; files outside every content folder have no name.
	EXPECT_FALSE(FPackageName::IsValidLongPackageName(TEXT("/Beta/X")));
	FString Unused;
	// Three separate reasons to refuse a file: it lies outside Content, it leaves Content through
	// "..", or its name contains a space.
	EXPECT_FALSE(FPackageName::TryConvertFilenameToLongPackageName(Native("Config/DefaultGame.fake.json"), Unused));
	EXPECT_FALSE(FPackageName::TryConvertFilenameToLongPackageName(Native("Content/../Secret.fake.json"), Unused));
	EXPECT_FALSE(FPackageName::TryConvertFilenameToLongPackageName(Native("Content/Bad Name.fake.json"), Unused));
}

TEST_F(AssetRegistryTests, NamesThatCouldLeaveTheContentRootsAreRefused)
{
	// Covers an empty name, a missing leading slash, a bare root, "." and ".." segments, empty
	// segments, characters not allowed in a name, and an unknown root.
	const TCHAR* const Bad[] = {
		TEXT(""), TEXT("Game/X"), TEXT("/Game"), TEXT("/Game/"), TEXT("/Game/../Secret"), TEXT("/Game/Dir/../../X"),
		TEXT("/Game/./X"), TEXT("/Game/.."), TEXT("/Game//X"), TEXT("/Game/X/"), TEXT("/Game/a\\b"), TEXT("/Game/C:x"),
		TEXT("/Game/X.Y"), TEXT("/Unknown/X"), TEXT("//etc/passwd"), TEXT("/Game/\nX"),
	};
	for (const TCHAR* Name : Bad)
	{
		// A new capture for each name, so the count below belongs to that name alone.
		FScopedLogCapture Capture(true);
		FText Reason;
		EXPECT_FALSE(FPackageName::IsValidLongPackageName(Name, false, &Reason)) << TCHAR_TO_UTF8(Name);
		EXPECT_FALSE(Reason.IsEmpty()) << TCHAR_TO_UTF8(Name);
		EXPECT_TRUE(FPackageName::LongPackageNameToFilename(Name, FakeExtension).IsEmpty()) << TCHAR_TO_UTF8(Name);
		// The validity check and the conversion together must log exactly one warning.
		// DoesPackageExist comes after the count, so its logging is not part of it.
		EXPECT_EQ(Capture.CountLines(ELogVerbosity::Warning), 1) << TCHAR_TO_UTF8(Name);
		EXPECT_FALSE(FPackageName::DoesPackageExist(Name));
	}

	// An asset file outside Content/ is never reached through "..", by loading or by scanning.
	Write("Secret.fake.json");
	FScopedLogCapture Capture(true);
	// Secret.fake.json really exists one level above Content, so a null result here shows a
	// refusal and not merely a missing file.
	EXPECT_EQ(StaticLoadObject(nullptr, nullptr, TEXT("/Game/../Secret.Secret")), nullptr);
	EXPECT_TRUE(Capture.Contains(TEXT("refused")));
	IAssetRegistry::GetChecked().ScanPathsSynchronous({FString(TEXT("/Game/.."))}, true);
	// One capture spans both attempts: the refused load and the refused scan add up to two
	// warnings.
	EXPECT_EQ(Capture.CountLines(ELogVerbosity::Warning), 2);
	EXPECT_EQ(LoadCount, 0);
}

TEST_F(AssetRegistryTests, ScanListsFilesOfRegisteredKindsAndLoadingReachesThem)
{
	Write("Content/Dialogues/Intro.fake.json");
	Write("Content/Dialogues/Sub/Deep.fake.json");
	Write("Content/Dialogues/Notes.txt");
	// A file name that is nothing but the extension leaves no asset name, so it must not be
	// listed.
	Write("Content/Dialogues/.fake.json");
	Write("Plugins/Alpha/Content/Lines/Hello.fake.json");
	Write("Plugins/Beta/Content/Hidden.fake.json");

	IAssetRegistry& Registry = IAssetRegistry::GetChecked();
	TArray<FString> Added;
	const FDelegateHandle Handle = Registry.OnAssetAdded().AddLambda([&Added](const FAssetData& Data) { Added.Add(Data.ObjectPath.ToString()); });
	Registry.SearchAllAssets(true);
	// The lambda refers to the local Added array, so it is detached before that array goes out of
	// scope.
	Registry.OnAssetAdded().Remove(Handle);

	// Notes.txt, the nameless file and Beta's file are absent. The order is checked too: "/Game"
	// before "/Alpha", and a folder's own file before those in its subfolder.
	EXPECT_EQ(Added, (TArray<FString>{TEXT("/Game/Dialogues/Intro.Intro"), TEXT("/Game/Dialogues/Sub/Deep.Deep"), TEXT("/Alpha/Lines/Hello.Hello")}));

	TArray<FAssetData> Assets;
	Registry.GetAssetsByPath(TEXT("/Game/Dialogues"), Assets);
	EXPECT_EQ(Names(Assets), (TArray<FString>{TEXT("/Game/Dialogues/Intro.Intro")}));
	Assets.Reset();
	Registry.GetAssetsByPath(TEXT("/Game"), Assets, true);
	EXPECT_EQ(Assets.Num(), 2);
	Assets.Reset();
	Registry.GetAssetsByClass(TEXT("FakeAsset"), Assets);
	EXPECT_EQ(Assets.Num(), 3);
	Assets.Reset();
	// FakeAsset derives from Object, so an exact class query for Object finds nothing, while the
	// same query with subclasses finds all three.
	Registry.GetAssetsByClass(TEXT("Object"), Assets);
	EXPECT_EQ(Assets.Num(), 0);
	Registry.GetAssetsByClass(TEXT("Object"), Assets, true);
	EXPECT_EQ(Assets.Num(), 3);

	const FAssetData Intro = Registry.GetAssetByObjectPath(TEXT("/Game/Dialogues/Intro.Intro"));
	ASSERT_TRUE(Intro.IsValid());
	EXPECT_EQ(Intro.PackageName, FName(TEXT("/Game/Dialogues/Intro")));
	EXPECT_EQ(Intro.PackagePath, FName(TEXT("/Game/Dialogues")));
	EXPECT_EQ(Intro.AssetName, FName(TEXT("Intro")));
	EXPECT_EQ(Intro.AssetClass, FName(TEXT("FakeAsset")));
	EXPECT_EQ(Intro.GetClass(), FakeAssetClass);
	EXPECT_FALSE(Registry.GetAssetByObjectPath(TEXT("/Game/Dialogues/Missing.Missing")).IsValid());
	// Being listed must not load anything; the loader first runs in GetAsset below.
	EXPECT_FALSE(Intro.IsAssetLoaded());

	UObject* Loaded = Intro.GetAsset();
	ASSERT_NE(Loaded, nullptr);
	EXPECT_EQ(LoadCount, 1);
	EXPECT_TRUE(FPaths::IsSamePath(LastLoadedFile, Native("Content/Dialogues/Intro.fake.json")));
	EXPECT_EQ(Loaded->GetPathName(), FString(TEXT("/Game/Dialogues/Intro.Intro")));
	// The second request must find the object in memory: same pointer, and LoadCount still 1.
	EXPECT_EQ(LoadObject<UObject>(nullptr, TEXT("/Game/Dialogues/Intro.Intro")), Loaded);
	EXPECT_EQ(LoadCount, 1);

	// Not scanned, but present on disk: loading finds the file by its package name.
	UObject* Hello = LoadObject<UObject>(nullptr, TEXT("/Alpha/Lines/Hello"));
	ASSERT_NE(Hello, nullptr);
	EXPECT_EQ(Hello->GetName(), FString(TEXT("Hello")));
	// The path had no ".Hello" part, so the object name was taken from the last part of the
	// package name.
	EXPECT_EQ(LoadCount, 2);
	FString Found;
	EXPECT_TRUE(FPackageName::DoesPackageExist(TEXT("/Game/Dialogues/Sub/Deep"), nullptr, &Found));
	EXPECT_TRUE(FPaths::IsSamePath(Found, Native("Content/Dialogues/Sub/Deep.fake.json")));
	// Neither request may reach the loader: the first names an object that Intro's file does not
	// provide, the second a file whose extension is not registered. LoadCount therefore stays at
	// 2.
	EXPECT_EQ(LoadObject<UObject>(nullptr, TEXT("/Game/Dialogues/Intro.Other")), nullptr);
	EXPECT_EQ(LoadObject<UObject>(nullptr, TEXT("/Game/Dialogues/Notes.Notes")), nullptr);
	EXPECT_EQ(LoadCount, 2);
}

TEST_F(AssetRegistryTests, RemovedFilesAndRenamedAssetsAreBroadcast)
{
	Write("Content/A.fake.json");
	Write("Content/B.fake.json");
	IAssetRegistry& Registry = IAssetRegistry::GetChecked();
	// Forced because the scan in SetUp has already covered "/Game", before these two files
	// existed.
	Registry.ScanPathsSynchronous({FString(TEXT("/Game"))}, true);
	ASSERT_TRUE(Registry.GetAssetByObjectPath(TEXT("/Game/A.A")).IsValid());

	TArray<FString> Removed;
	TArray<FString> Renamed;
	const FDelegateHandle RemovedHandle = Registry.OnAssetRemoved().AddLambda([&Removed](const FAssetData& Data) { Removed.Add(Data.ObjectPath.ToString()); });
	const FDelegateHandle RenamedHandle = Registry.OnAssetRenamed().AddLambda([&Renamed](const FAssetData& Data, const FString& OldPath) { Renamed.Add(OldPath + TEXT(" -> ") + Data.ObjectPath.ToString()); });

	// Without forcing, a path already scanned is not read again.
	std::filesystem::remove(ProjectDir / "Content/A.fake.json");
	Registry.ScanPathsSynchronous({FString(TEXT("/Game"))});
	EXPECT_TRUE(Removed.IsEmpty());
	// The trailing slash must be accepted as the same path as "/Game".
	Registry.ScanPathsSynchronous({FString(TEXT("/Game/"))}, true);
	EXPECT_EQ(Removed, (TArray<FString>{TEXT("/Game/A.A")}));
	EXPECT_FALSE(Registry.GetAssetByObjectPath(TEXT("/Game/A.A")).IsValid());

	UObject* B = LoadObject<UObject>(nullptr, TEXT("/Game/B.B"));
	ASSERT_NE(B, nullptr);
	UPackage* NewPackage = CreatePackage(TEXT("/Game/Moved/C"));
	ASSERT_TRUE(B->Rename(TEXT("C"), NewPackage));
	// Rename changes the object itself; the registry learns of it through this call, which must
	// pass the old path because B no longer carries it.
	Registry.AssetRenamed(B, TEXT("/Game/B.B"));
	EXPECT_EQ(Renamed, (TArray<FString>{TEXT("/Game/B.B -> /Game/Moved/C.C")}));
	EXPECT_FALSE(Registry.GetAssetByObjectPath(TEXT("/Game/B.B")).IsValid());
	const FAssetData C = Registry.GetAssetByObjectPath(TEXT("/Game/Moved/C.C"));
	ASSERT_TRUE(C.IsValid());
	EXPECT_EQ(C.PackagePath, FName(TEXT("/Game/Moved")));

	UObject* DeletedInMemory = nullptr;
	const FDelegateHandle DeletedHandle = Registry.OnInMemoryAssetDeleted().AddLambda([&DeletedInMemory](UObject* Object) { DeletedInMemory = Object; });
	// B now lives at "/Game/Moved/C.C", so the removal is reported under that path and not under
	// "/Game/B.B".
	Registry.AssetDeleted(B);
	EXPECT_EQ(DeletedInMemory, B);
	EXPECT_EQ(Removed, (TArray<FString>{TEXT("/Game/A.A"), TEXT("/Game/Moved/C.C")}));
	// These handlers refer to locals of this test, and the registry outlives them.
	Registry.OnInMemoryAssetDeleted().Remove(DeletedHandle);
	Registry.OnAssetRemoved().Remove(RemovedHandle);
	Registry.OnAssetRenamed().Remove(RenamedHandle);
}
