#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "Misc/ConfigCacheIni.h"
#include "Serialization/MemoryReader.h"
#include "Serialization/MemoryWriter.h"
#include "ReflectionFixture.h"
#include "Templates/Casts.h"
#include "UObject/Class.h"
#include "UObject/Package.h"
#include "UObject/UObjectArray.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/UObjectIterator.h"
#include "UObject/UnrealType.h"

void RegisterCoreUObjectTestsTypes();

namespace
{
	class ObjectTests : public ::testing::Test
	{
	protected:
		static void SetUpTestSuite() { RegisterCoreUObjectTestsTypes(); }
	};
}

TEST_F(ObjectTests, NewObjectGivesUniqueNamesPerOuter)
{
	UPackage* Package = CreatePackage(TEXT("/Game/Tests/UniqueNames"));
	ASSERT_NE(Package, nullptr);
	UTestObject* A = NewObject<UTestObject>(Package);
	UTestObject* B = NewObject<UTestObject>(Package);
	ASSERT_TRUE(A && B);
	EXPECT_NE(A->GetFName(), B->GetFName());
	EXPECT_TRUE(A->GetName().StartsWith(TEXT("TestObject_")));
	EXPECT_EQ(A->GetOuter(), Package);
	EXPECT_EQ(A->GetClass(), UTestObject::StaticClass());
	EXPECT_EQ(A->GetOutermost(), Package);
	EXPECT_EQ(A->GetPathName(), FString(TEXT("/Game/Tests/UniqueNames.")) + A->GetName());
	UTestObject* Named = NewObject<UTestObject>(Package, UTestObject::StaticClass(), TEXT("Explicit"), RF_Transactional);
	ASSERT_NE(Named, nullptr);
	EXPECT_TRUE(Named->HasAnyFlags(RF_Transactional));
	EXPECT_EQ(Named->GetName(), FString(TEXT("Explicit")));
	// The same name again in the same outer is refused; in another outer it is fine.
	EXPECT_EQ(NewObject<UTestObject>(Package, UTestObject::StaticClass(), TEXT("Explicit")), nullptr);
	UTestObject* Elsewhere = NewObject<UTestObject>(Named, UTestObject::StaticClass(), TEXT("Explicit"));
	ASSERT_NE(Elsewhere, nullptr);
	EXPECT_EQ(Elsewhere->GetPathName(), FString(TEXT("/Game/Tests/UniqueNames.Explicit:Explicit")));
	EXPECT_EQ(Elsewhere->GetFullName(), FString(TEXT("TestObject /Game/Tests/UniqueNames.Explicit:Explicit")));
	EXPECT_TRUE(Elsewhere->IsIn(Package));
	// No outer: the transient package.
	UTestObject* Transient = NewObject<UTestObject>();
	EXPECT_EQ(Transient->GetOuter(), GetTransientPackage());
	EXPECT_EQ(NewObject<UTestAbstract>(), nullptr);
}

TEST_F(ObjectTests, ObjectArrayKeepsCreationOrderAndValidity)
{
	UTestObject* First = NewObject<UTestObject>();
	UTestObject* Second = NewObject<UTestObject>();
	EXPECT_LT(GUObjectArray.ObjectToIndex(First), GUObjectArray.ObjectToIndex(Second));
	EXPECT_EQ(GUObjectArray.IndexToObject(GUObjectArray.ObjectToIndex(Second))->Object, Second);
	TArray<UObject*> Found;
	GetObjectsOfClass(UTestObject::StaticClass(), Found);
	const int32 FirstAt = Found.Find(First);
	const int32 SecondAt = Found.Find(Second);
	EXPECT_NE(FirstAt, INDEX_NONE);
	EXPECT_LT(FirstAt, SecondAt);
	for (UObject* Object : Found) { EXPECT_FALSE(Object->HasAnyFlags(RF_ClassDefaultObject)); }

	EXPECT_TRUE(IsValid(First));
	EXPECT_TRUE(First->IsValidLowLevelFast());
	First->MarkPendingKill();
	EXPECT_TRUE(First->IsPendingKill());
	EXPECT_FALSE(IsValid(First));
	EXPECT_FALSE(IsValid(nullptr));
	// The registry answers for any address without reading it.
	int32 NotAnObject = 0;
	EXPECT_FALSE(GUObjectArray.IsLiveObject(&NotAnObject));
	EXPECT_TRUE(GUObjectArray.IsLiveObject(Second));
}

TEST_F(ObjectTests, DefaultObjectsAndSubobjects)
{
	const UTestChild* Default = GetDefault<UTestChild>();
	ASSERT_NE(Default, nullptr);
	EXPECT_TRUE(Default->HasAnyFlags(RF_ClassDefaultObject));
	EXPECT_EQ(Default, UTestChild::StaticClass()->GetDefaultObject(false));
	EXPECT_EQ(Default->GetName(), FString(TEXT("Default__TestChild")));
	EXPECT_EQ(Default->ChildValue, 11);
	EXPECT_EQ(GetMutableDefault<UTestChild>(), Default);
	EXPECT_EQ(UTestAbstract::StaticClass()->GetDefaultObject() != nullptr, true);

	UTestChild* A = NewObject<UTestChild>();
	UTestChild* B = NewObject<UTestChild>();
	ASSERT_TRUE(A->Sub && B->Sub);
	EXPECT_NE(A->Sub, B->Sub);
	EXPECT_EQ(A->Sub->GetOuter(), A);
	EXPECT_EQ(A->Sub->GetName(), FString(TEXT("Sub")));
	EXPECT_TRUE(A->Sub->HasAnyFlags(RF_DefaultSubObject));
	TArray<UObject*> Children;
	GetObjectsWithOuter(A, Children);
	EXPECT_EQ(Children, (TArray<UObject*>{A->Sub}));
	EXPECT_EQ(Cast<UTestObject>(A), A);
	EXPECT_EQ(Cast<UTestChild>(A->Sub), nullptr);
	EXPECT_EQ(ExactCast<UTestObject>(static_cast<UTestObject*>(A)), nullptr);
	EXPECT_TRUE(A->IsA<UTestObject>());
	EXPECT_TRUE(UTestChild::StaticClass()->ImplementsInterface(UTestSpeaker::StaticClass()));
	EXPECT_FALSE(UTestObject::StaticClass()->ImplementsInterface(UTestSpeaker::StaticClass()));
	ITestSpeaker* Speaker = Cast<ITestSpeaker>(A);
	EXPECT_EQ(Speaker, static_cast<ITestSpeaker*>(A));
	EXPECT_EQ(Cast<ITestSpeaker>(A->Sub), nullptr);
}

TEST_F(ObjectTests, FindObjectByPathAndBadStrings)
{
	EXPECT_EQ(StaticLoadObject(UObject::StaticClass(), nullptr, TEXT("/Script/CoreUObjectTests.TestChild")), UTestChild::StaticClass());
	EXPECT_EQ(FindObject<UClass>(nullptr, TEXT("/Script/CoreUObject.Object")), UObject::StaticClass());
	EXPECT_EQ(FindObject<UScriptStruct>(nullptr, TEXT("/Script/CoreUObjectTests.TestInner")), FTestInner::StaticStruct());
	EXPECT_EQ(LoadClass<UTestObject>(nullptr, TEXT("/Script/CoreUObjectTests.TestChild")), UTestChild::StaticClass());
	EXPECT_EQ(LoadClass<UTestChild>(nullptr, TEXT("/Script/CoreUObjectTests.TestObject")), nullptr);
	// The wrong class for the path.
	EXPECT_EQ(FindObject<UEnum>(nullptr, TEXT("/Script/CoreUObjectTests.TestChild")), nullptr);

	UPackage* Package = CreatePackage(TEXT("/Game/Tests/Find"));
	UTestObject* Asset = NewObject<UTestObject>(Package, UTestObject::StaticClass(), TEXT("Asset"));
	UTestObject* Inner = NewObject<UTestObject>(Asset, UTestObject::StaticClass(), TEXT("Inner"));
	EXPECT_EQ(StaticFindObject(nullptr, nullptr, TEXT("/Game/Tests/Find.Asset")), Asset);
	EXPECT_EQ(StaticFindObject(nullptr, nullptr, TEXT("/Game/Tests/Find.Asset:Inner")), Inner);
	EXPECT_EQ(StaticFindObject(nullptr, Package, TEXT("Asset")), Asset);
	EXPECT_EQ(StaticFindObject(nullptr, nullptr, *Inner->GetPathName()), Inner);

	const FString Long = FString(TEXT("/Game/")) + FString::ChrN(5000, TEXT('a'));
	const TCHAR* Bad[] = {TEXT(""), TEXT(" /Script/CoreUObjectTests.TestChild"), TEXT("/Script/CoreUObjectTests.TestChild "),
		TEXT("/Script/../CoreUObjectTests.TestChild"), TEXT("/Script/CoreUObjectTests..TestChild"), TEXT("/Script/CoreUObjectTests."),
		TEXT("."), TEXT(":"), TEXT("/Game/Tests/Find.Asset:"), TEXT("/Game/Tests/Find.Asset.Missing"), TEXT("/Script/Nope.Nothing"),
		TEXT("with space.Thing"), *Long};
	for (const TCHAR* Path : Bad)
	{
		EXPECT_EQ(StaticLoadObject(UObject::StaticClass(), nullptr, Path), nullptr) << FString(Path).Len();
	}
	EXPECT_EQ(StaticLoadObject(UObject::StaticClass(), nullptr, nullptr), nullptr);
	EXPECT_EQ(CreatePackage(TEXT("/Game/../Escape")), nullptr);
	EXPECT_EQ(CreatePackage(TEXT("NoSlash")), nullptr);
}

TEST_F(ObjectTests, RenameMovesAndRenames)
{
	UPackage* Package = CreatePackage(TEXT("/Game/Tests/Rename"));
	UTestObject* Object = NewObject<UTestObject>(Package, UTestObject::StaticClass(), TEXT("Before"));
	UTestObject* Other = NewObject<UTestObject>(Package, UTestObject::StaticClass(), TEXT("Taken"));
	EXPECT_FALSE(Object->Rename(TEXT("Taken")));
	EXPECT_TRUE(Object->Rename(TEXT("After")));
	EXPECT_EQ(Object->GetName(), FString(TEXT("After")));
	EXPECT_EQ(StaticFindObject(nullptr, Package, TEXT("Before")), nullptr);
	EXPECT_EQ(StaticFindObject(nullptr, Package, TEXT("After")), Object);
	EXPECT_TRUE(Object->Rename(nullptr, Other));
	EXPECT_EQ(Object->GetOuter(), Other);
}

TEST_F(ObjectTests, ConfigClassDefaultsLoadFromConfig)
{
	const std::string Path = ::testing::TempDir() + "CoreUObjectTests_DefaultGame.ini";
	{
		std::ofstream File(Path);
		File << "[/Script/CoreUObjectTests.TestConfigObject]\nConfigInt=99\n+ConfigNames=Alpha\n+ConfigNames=Beta\nNotConfig=42\n"
			 << "+ConfigSet=One\n+ConfigSet=Two words\nConfigClass=/Script/CoreUObjectTests.TestChild\nConfigColor=Blue\n"
			 << "ConfigText=NSLOCTEXT(\"Ns\", \"Key\", \"Localised\")\n";
	}
	const bool bOwnConfig = GConfig == nullptr;
	if (bOwnConfig) { GConfig = new FConfigCacheIni(); }
	GGameIni = FString(Path.c_str());
	GConfig->LoadFile(GGameIni);

	const UTestConfigObject* Default = GetDefault<UTestConfigObject>();
	EXPECT_EQ(Default->ConfigInt, 99);
	EXPECT_EQ(Default->ConfigString, FString(TEXT("default")));
	EXPECT_EQ(Default->ConfigNames, (TArray<FName>{TEXT("Alpha"), TEXT("Beta")}));
	EXPECT_EQ(Default->NotConfig, 3);
	EXPECT_EQ(Default->ConfigSet.Num(), 2);
	EXPECT_TRUE(Default->ConfigSet.Contains(TEXT("Two words")));
	EXPECT_EQ(*Default->ConfigClass, UTestChild::StaticClass());
	EXPECT_EQ(Default->ConfigColor, ETestColor::Blue);
	EXPECT_EQ(Default->ConfigText.ToString(), FString(TEXT("Localised")));

	// An empty file leaves every default.
	{
		std::ofstream File(Path, std::ios::trunc);
	}
	GConfig->LoadFile(GGameIni);
	UTestConfigObject* Fresh = NewObject<UTestConfigObject>();
	Fresh->LoadConfig();
	EXPECT_EQ(Fresh->ConfigInt, 1);
	EXPECT_EQ(Fresh->ConfigString, FString(TEXT("default")));
	EXPECT_EQ(Fresh->ConfigNames.Num(), 0);
	EXPECT_EQ(Fresh->ConfigSet.Num(), 0);
	EXPECT_EQ(*Fresh->ConfigClass, nullptr);
	EXPECT_EQ(Fresh->ConfigColor, ETestColor::Red);

	GGameIni.Empty();
	if (bOwnConfig) { delete GConfig; GConfig = nullptr; }
	std::remove(Path.c_str());
}

TEST_F(ObjectTests, DuplicateObjectCopiesSubobjectsAndRemapsReferences)
{
	UPackage* Package = CreatePackage(TEXT("/Game/Tests/Duplicate"));
	UTestObject* External = NewObject<UTestObject>(Package);
	UTestChild* Source = NewObject<UTestChild>(Package, UTestChild::StaticClass(), TEXT("Original"));
	UTestObject* Deep = NewObject<UTestObject>(Source->Sub, UTestObject::StaticClass(), TEXT("Deep"));
	Source->IntValue = 99;
	Source->FloatValue = 9.0f;
	Source->Sub->IntValue = 5;
	Source->Sub->ObjectRef = Deep;
	Source->ObjectRef = Source->Sub;
	Source->Objects = {External, Deep};
	Source->ObjectMap.Add(TEXT("Deep"), Deep);

	UTestChild* Copy = DuplicateObject(Source, Package, TEXT("Copy"));
	ASSERT_NE(Copy, nullptr);
	EXPECT_EQ(Copy->GetName(), FString(TEXT("Copy")));
	EXPECT_EQ(Copy->IntValue, 99);
	// Transient properties keep their constructor values.
	EXPECT_EQ(Copy->FloatValue, 1.5f);
	ASSERT_NE(Copy->Sub, nullptr);
	EXPECT_NE(Copy->Sub, Source->Sub);
	EXPECT_EQ(Copy->Sub->GetOuter(), Copy);
	EXPECT_EQ(Copy->Sub->IntValue, 5);
	EXPECT_EQ(Copy->ObjectRef, Copy->Sub);
	UObject* DeepCopy = StaticFindObject(nullptr, Copy->Sub, TEXT("Deep"));
	ASSERT_NE(DeepCopy, nullptr);
	EXPECT_NE(DeepCopy, Deep);
	EXPECT_EQ(Copy->Sub->ObjectRef, DeepCopy);
	EXPECT_EQ(Copy->Objects, (TArray<UObject*>{External, DeepCopy}));
	EXPECT_EQ(Copy->ObjectMap.FindRef(TEXT("Deep")), DeepCopy);
	EXPECT_EQ(Copy->DuplicateCount, 1);
	EXPECT_EQ(Copy->Sub->DuplicateCount, 1);
	EXPECT_EQ(static_cast<UTestObject*>(DeepCopy)->DuplicateCount, 1);
	EXPECT_EQ(Source->DuplicateCount, 0);
	EXPECT_EQ(Source->Sub->ObjectRef, Deep);
	EXPECT_EQ(DuplicateObject<UTestObject>(nullptr, Package), nullptr);
}

TEST_F(ObjectTests, ObjectIteratorsWalkInCreationOrder)
{
	const UTestLater* Default = GetDefault<UTestLater>();
	UTestLater* First = NewObject<UTestLater>();
	UTestLater* Second = NewObject<UTestLater>();
	TArray<UTestLater*> Seen;
	for (TObjectIterator<UTestLater> It; It; ++It) { Seen.Add(*It); }
	EXPECT_FALSE(Seen.Contains(Default));
	const int32 FirstAt = Seen.Find(First);
	ASSERT_NE(FirstAt, INDEX_NONE);
	EXPECT_EQ(Seen.Find(Second), FirstAt + 1);
	int32 WithDefaults = 0;
	for (FObjectIterator It(UTestLater::StaticClass()); It; ++It) { ++WithDefaults; }
	EXPECT_EQ(WithDefaults, Seen.Num() + 1);
	NewObject<UTestObject>();
	NewObject<UTestChild>();
	int32 ExactChildren = 0;
	for (TObjectIterator<UTestObject> It(RF_ClassDefaultObject, false); It; ++It) { EXPECT_EQ(It->GetClass(), UTestObject::StaticClass()); ++ExactChildren; }
	EXPECT_GT(ExactChildren, 0);
}

TEST_F(ObjectTests, SerializeOverridesAreReachedFromBothForms)
{
	UTestLater* Source = NewObject<UTestLater>();
	Source->Value = 41;
	TArray<uint8> Bytes;
	FMemoryWriter Writer(Bytes);
	Source->Serialize(Writer);
	// The record form of an object that overrides only the plain one writes the same again.
	FStructuredArchiveFromArchive Structured(Writer);
	Source->Serialize(Structured.GetSlot().EnterRecord());
	EXPECT_EQ(Bytes.Num(), 2 * int32(sizeof(int32)));

	UTestLater* Target = NewObject<UTestLater>();
	FMemoryReader Reader(Bytes);
	Target->Serialize(Reader);
	EXPECT_EQ(Target->Value, 41);
	// The base writes nothing.
	TArray<uint8> Empty;
	FMemoryWriter EmptyWriter(Empty);
	NewObject<UTestObject>()->UObject::Serialize(EmptyWriter);
	EXPECT_EQ(Empty.Num(), 0);
}
