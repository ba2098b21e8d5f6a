#include <gtest/gtest.h>

#include "Serialization/CustomVersion.h"
#include "UObject/BlueprintClasses.h"
#include "UObject/GarbageCollection.h"
#include "UObject/LinkerCustomVersion.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

namespace
{
	const FGuid DialogueKey(0x5A1E0001u, 0x0000B00Bu, 0x12345678u, 0x9ABCDEF0u);
	const FGuid OtherKey(0x5A1E0002u, 0x0000B00Bu, 0x12345678u, 0x9ABCDEF0u);
	const FGuid UnregisteredKey(0x5A1E0003u, 0x0000B00Bu, 0x12345678u, 0x9ABCDEF0u);
}

TEST(LinkerCustomVersionTests, ObjectsMadeInMemoryHaveTheLatestRegisteredVersion)
{
	FCustomVersionRegistration Register(DialogueKey, 14, TEXT("Dev-Dialogue"));
	UPackage* Package = CreatePackage(TEXT("/Game/Tests/LinkerVersions/InMemory"));
	UBlueprint* Asset = NewObject<UBlueprint>(Package, UBlueprint::StaticClass(), TEXT("InMemory"));
	ASSERT_NE(Asset, nullptr);
	EXPECT_EQ(FLinkerCustomVersion::Get(Asset, DialogueKey), 14);
	EXPECT_EQ(FLinkerCustomVersion::Get(Asset, UnregisteredKey), -1);
	EXPECT_EQ(Asset->GetLinkerCustomVersion(DialogueKey), 14);
	EXPECT_EQ(FLinkerCustomVersion::Get(nullptr, DialogueKey), -1);
	EXPECT_EQ(FLinkerCustomVersion::FindPackageVersions(Package), nullptr);
}

TEST(LinkerCustomVersionTests, LoadedObjectsAnswerWithTheirPackagesTable)
{
	FCustomVersionRegistration RegisterDialogue(DialogueKey, 14, TEXT("Dev-Dialogue"));
	FCustomVersionRegistration RegisterOther(OtherKey, 3, TEXT("Other"));
	UPackage* Package = CreatePackage(TEXT("/Game/Tests/LinkerVersions/Loaded"));
	UBlueprint* Asset = NewObject<UBlueprint>(Package, UBlueprint::StaticClass(), TEXT("Loaded"));
	UBlueprint* Inner = NewObject<UBlueprint>(Asset, UBlueprint::StaticClass(), TEXT("Inner"));

	FCustomVersionContainer Written;
	Written.SetVersion(DialogueKey, 2, TEXT("Dev-Dialogue"));
	FLinkerCustomVersion::SetPackageVersions(Package, Written);
	// The package's value wins over the registered one, for every object inside the package; a key
	// the package lacks is below 1 even though it is registered.
	EXPECT_EQ(FLinkerCustomVersion::Get(Asset, DialogueKey), 2);
	EXPECT_EQ(FLinkerCustomVersion::Get(Inner, DialogueKey), 2);
	EXPECT_EQ(Inner->GetLinkerCustomVersion(DialogueKey), 2);
	EXPECT_EQ(FLinkerCustomVersion::Get(Package, DialogueKey), 2);
	EXPECT_EQ(FLinkerCustomVersion::Get(Asset, OtherKey), -1);

	// A package loaded with an empty table predates every custom version.
	FLinkerCustomVersion::SetPackageVersions(Package, FCustomVersionContainer());
	EXPECT_EQ(FLinkerCustomVersion::Get(Asset, DialogueKey), -1);

	FLinkerCustomVersion::ClearPackageVersions(Package);
	EXPECT_EQ(FLinkerCustomVersion::Get(Asset, DialogueKey), 14);

	// Marked as loaded without any table: no version either.
	Inner->SetFlags(RF_WasLoaded);
	EXPECT_EQ(FLinkerCustomVersion::Get(Inner, DialogueKey), -1);
	Inner->ClearFlags(RF_WasLoaded);
}

TEST(LinkerCustomVersionTests, DestroyedPackageForgetsItsTable)
{
	UPackage* Package = CreatePackage(TEXT("/Game/Tests/LinkerVersions/Collected"));
	FCustomVersionContainer Written;
	Written.SetVersion(DialogueKey, 1, TEXT("Dev-Dialogue"));
	FLinkerCustomVersion::SetPackageVersions(Package, Written);
	ASSERT_NE(FLinkerCustomVersion::FindPackageVersions(Package), nullptr);
	CollectGarbage();
	// The stale pointer is only used as a key: the table is gone and nothing is read from it.
	EXPECT_EQ(FLinkerCustomVersion::FindPackageVersions(Package), nullptr);
}
