/*
 * Checks object creation, naming, lookup, renaming, duplication, config loading, iteration,
 * serialization and the asset-loading hook against the reflected fixture types. The suite set-up
 * registers those types first, and every test relies on it. Tests run in one process share one
 * global object array, so they compare relative positions or look for their own objects instead of
 * expecting fixed indices or totals. Tests that need fixed object names use package paths of their
 * own, which keeps those names from colliding. The config test and the loader test change
 * process-wide globals and put them back in their last lines.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "Containers/StringConv.h"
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
#include "UObject/PropertyTypes.h"

void RegisterCoreUObjectTestsTypes();

namespace
{
	class ObjectTests : public ::testing::Test
	{
	protected:
		// GoogleTest calls this once before the first test of the suite, not before each test.
		// Lookups such as /Script/CoreUObjectTests.TestChild can only succeed after it.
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
	// A generated name is the reflected class name, which has no U prefix, then an underscore and
	// a suffix that makes it unique within the outer.
	EXPECT_TRUE(A->GetName().StartsWith(TEXT("TestObject_")));
	EXPECT_EQ(A->GetOuter(), Package);
	EXPECT_EQ(A->GetClass(), UTestObject::StaticClass());
	EXPECT_EQ(A->GetOutermost(), Package);
	// An object directly inside a package is joined to the package path with a '.'.
	EXPECT_EQ(A->GetPathName(), FString(TEXT("/Game/Tests/UniqueNames.")) + A->GetName());
	UTestObject* Named = NewObject<UTestObject>(Package, UTestObject::StaticClass(), TEXT("Explicit"), RF_Transactional);
	ASSERT_NE(Named, nullptr);
	EXPECT_TRUE(Named->HasAnyFlags(RF_Transactional));
	EXPECT_EQ(Named->GetName(), FString(TEXT("Explicit")));
	// The same name again in the same outer is refused; in another outer it is fine.
	EXPECT_EQ(NewObject<UTestObject>(Package, UTestObject::StaticClass(), TEXT("Explicit")), nullptr);
	// The outer is now Named, so the same short name does not clash. The step from a top-level
	// object to its direct child is written with ':', which gives Explicit:Explicit.
	UTestObject* Elsewhere = NewObject<UTestObject>(Named, UTestObject::StaticClass(), TEXT("Explicit"));
	ASSERT_NE(Elsewhere, nullptr);
	EXPECT_EQ(Elsewhere->GetPathName(), FString(TEXT("/Game/Tests/UniqueNames.Explicit:Explicit")));
	EXPECT_EQ(Elsewhere->GetFullName(), FString(TEXT("TestObject /Game/Tests/UniqueNames.Explicit:Explicit")));
	EXPECT_TRUE(Elsewhere->IsIn(Package));
	// Deeper levels use '.'; a stop outer cuts the path.
	UTestObject* Deeper = NewObject<UTestObject>(Elsewhere, UTestObject::StaticClass(), TEXT("Deeper"));
	EXPECT_EQ(Deeper->GetPathName(), FString(TEXT("/Game/Tests/UniqueNames.Explicit:Explicit.Deeper")));
	// The stop outer itself is left out as well: stopping at Package drops
	// "/Game/Tests/UniqueNames.", and stopping at Named also drops the first "Explicit:".
	EXPECT_EQ(Deeper->GetPathName(Package), FString(TEXT("Explicit:Explicit.Deeper")));
	EXPECT_EQ(Deeper->GetPathName(Named), FString(TEXT("Explicit.Deeper")));
	// Round trip: the full path, with both kinds of separator, must resolve back to the same
	// object.
	EXPECT_EQ(StaticFindObject(nullptr, nullptr, *Deeper->GetPathName()), Deeper);
	// No outer: the transient package.
	UTestObject* Transient = NewObject<UTestObject>();
	EXPECT_EQ(Transient->GetOuter(), GetTransientPackage());
	// An abstract class cannot be instantiated; the call returns null instead.
	EXPECT_EQ(NewObject<UTestAbstract>(), nullptr);
}

TEST_F(ObjectTests, ObjectArrayKeepsCreationOrderAndValidity)
{
	UTestObject* First = NewObject<UTestObject>();
	UTestObject* Second = NewObject<UTestObject>();
	// Only the order of the two indices is checked, since their values depend on what was created
	// earlier in the process.
	EXPECT_LT(GUObjectArray.ObjectToIndex(First), GUObjectArray.ObjectToIndex(Second));
	// IndexToObject returns the array's item, not the object, hence the extra ->Object.
	EXPECT_EQ(GUObjectArray.IndexToObject(GUObjectArray.ObjectToIndex(Second))->Object, Second);
	TArray<UObject*> Found;
	GetObjectsOfClass(UTestObject::StaticClass(), Found);
	const int32 FirstAt = Found.Find(First);
	const int32 SecondAt = Found.Find(Second);
	// This check must stand beside the next one: INDEX_NONE is -1, so a missing First would still
	// compare as less than SecondAt.
	EXPECT_NE(FirstAt, INDEX_NONE);
	EXPECT_LT(FirstAt, SecondAt);
	// GetObjectsOfClass leaves class default objects out unless told otherwise, although they are
	// instances of the class too.
	for (UObject* Object : Found) { EXPECT_FALSE(Object->HasAnyFlags(RF_ClassDefaultObject)); }

	EXPECT_TRUE(IsValid(First));
	EXPECT_TRUE(First->IsValidLowLevelFast());
	// Marking changes what IsValid answers but frees nothing, so First can still be read on the
	// following lines.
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
	// Passing false forbids creating the default object, so a match means it already existed at
	// this point.
	EXPECT_EQ(Default, UTestChild::StaticClass()->GetDefaultObject(false));
	EXPECT_EQ(Default->GetName(), FString(TEXT("Default__TestChild")));
	EXPECT_EQ(Default->ChildValue, 11);
	EXPECT_EQ(GetMutableDefault<UTestChild>(), Default);
	// The template argument sets the returned pointer type and the class argument picks whose
	// default is returned. That works only when the class derives from the template type; the
	// reverse pairing below gives null.
	EXPECT_EQ(GetDefault<UTestObject>(UTestChild::StaticClass()), Default);
	EXPECT_EQ(GetMutableDefault<UTestObject>(UTestChild::StaticClass()), Default);
	EXPECT_EQ(GetDefault<UTestChild>(UTestObject::StaticClass()), nullptr);
	EXPECT_EQ(GetDefault<UTestObject>(nullptr), nullptr);
	EXPECT_EQ(TSubclassOf<UTestObject>(UTestChild::StaticClass()).GetDefaultObject(), Default);
	// NewObject refuses an abstract class, yet the class still owns a default object.
	EXPECT_EQ(UTestAbstract::StaticClass()->GetDefaultObject() != nullptr, true);

	UTestChild* A = NewObject<UTestChild>();
	UTestChild* B = NewObject<UTestChild>();
	ASSERT_TRUE(A->Sub && B->Sub);
	// The constructor of UTestChild runs for each instance, so no two instances share a Sub.
	EXPECT_NE(A->Sub, B->Sub);
	EXPECT_EQ(A->Sub->GetOuter(), A);
	EXPECT_EQ(A->Sub->GetName(), FString(TEXT("Sub")));
	EXPECT_TRUE(A->Sub->HasAnyFlags(RF_DefaultSubObject));
	TArray<UObject*> Children;
	GetObjectsWithOuter(A, Children);
	EXPECT_EQ(Children, (TArray<UObject*>{A->Sub}));
	// Nested objects come too unless asked otherwise; excluded flags filter.
	UTestObject* Nested = NewObject<UTestObject>(A->Sub, UTestObject::StaticClass(), TEXT("Nested"));
	TArray<UObject*> Visited;
	ForEachObjectWithOuter(A, [&Visited](UObject* Object) { Visited.Add(Object); });
	// The outer object comes before what is nested in it, and the array comparison checks that
	// order as well as the contents.
	EXPECT_EQ(Visited, (TArray<UObject*>{A->Sub, Nested}));
	Visited.Empty();
	ForEachObjectWithOuter(A, [&Visited](UObject* Object) { Visited.Add(Object); }, false);
	EXPECT_EQ(Visited, (TArray<UObject*>{A->Sub}));
	Visited.Empty();
	// The excluded flag filters Sub itself but does not stop the walk: Nested lies inside Sub,
	// lacks the flag, and is still visited.
	ForEachObjectWithOuter(A, [&Visited](UObject* Object) { Visited.Add(Object); }, true, RF_DefaultSubObject);
	EXPECT_EQ(Visited, (TArray<UObject*>{Nested}));
	Children.Empty();
	GetObjectsWithOuter(A, Children, false);
	EXPECT_EQ(Children, (TArray<UObject*>{A->Sub}));
	EXPECT_EQ(Cast<UTestObject>(A), A);
	EXPECT_EQ(CastChecked<UTestObject>(static_cast<UObject*>(A)), A);
	// CastChecked accepts null by default and hands it back; only a non-null object of the wrong
	// class is an error.
	EXPECT_EQ(CastChecked<UTestObject>(static_cast<UObject*>(nullptr)), nullptr);
	// ExactCast compares the object's real class and ignores inheritance. A is exactly a
	// UTestChild, so this succeeds through a base pointer, while asking for UTestObject below
	// gives null.
	EXPECT_EQ(ExactCast<UTestChild>(static_cast<UTestObject*>(A)), A);
	EXPECT_EQ(Cast<UTestChild>(A->Sub), nullptr);
	EXPECT_EQ(ExactCast<UTestObject>(static_cast<UTestObject*>(A)), nullptr);
	EXPECT_TRUE(A->IsA<UTestObject>());
	EXPECT_TRUE(UTestChild::StaticClass()->ImplementsInterface(UTestSpeaker::StaticClass()));
	EXPECT_FALSE(UTestObject::StaticClass()->ImplementsInterface(UTestSpeaker::StaticClass()));
	// ITestSpeaker is the second base of UTestChild, so its part of the object may lie at another
	// address than A. Comparing with static_cast shows that Cast adjusted the pointer.
	ITestSpeaker* Speaker = Cast<ITestSpeaker>(A);
	EXPECT_EQ(Speaker, static_cast<ITestSpeaker*>(A));
	EXPECT_EQ(Cast<ITestSpeaker>(A->Sub), nullptr);
}

TEST_F(ObjectTests, FindObjectByPathAndBadStrings)
{
	// Native types live in a package named /Script/ plus their module, under their name without
	// the C++ prefix. Classes and structs are objects there and are found by path like others.
	EXPECT_EQ(StaticLoadObject(UObject::StaticClass(), nullptr, TEXT("/Script/CoreUObjectTests.TestChild")), UTestChild::StaticClass());
	EXPECT_EQ(FindObject<UClass>(nullptr, TEXT("/Script/CoreUObject.Object")), UObject::StaticClass());
	EXPECT_EQ(FindObject<UScriptStruct>(nullptr, TEXT("/Script/CoreUObjectTests.TestInner")), FTestInner::StaticStruct());
	// The found class must derive from the template type. TestChild is a TestObject, so this
	// succeeds; the reverse on the next line gives null.
	EXPECT_EQ(LoadClass<UTestObject>(nullptr, TEXT("/Script/CoreUObjectTests.TestChild")), UTestChild::StaticClass());
	EXPECT_EQ(LoadClass<UTestChild>(nullptr, TEXT("/Script/CoreUObjectTests.TestObject")), nullptr);
	// The wrong class for the path.
	EXPECT_EQ(FindObject<UEnum>(nullptr, TEXT("/Script/CoreUObjectTests.TestChild")), nullptr);

	UPackage* Package = CreatePackage(TEXT("/Game/Tests/Find"));
	UTestObject* Asset = NewObject<UTestObject>(Package, UTestObject::StaticClass(), TEXT("Asset"));
	UTestObject* Inner = NewObject<UTestObject>(Asset, UTestObject::StaticClass(), TEXT("Inner"));
	EXPECT_EQ(StaticFindObject(nullptr, nullptr, TEXT("/Game/Tests/Find.Asset")), Asset);
	EXPECT_EQ(StaticFindObject(nullptr, nullptr, TEXT("/Game/Tests/Find.Asset:Inner")), Inner);
	// With an outer given, the string is looked up relative to it, so the short name is enough.
	EXPECT_EQ(StaticFindObject(nullptr, Package, TEXT("Asset")), Asset);
	EXPECT_EQ(StaticFindObject(nullptr, nullptr, *Inner->GetPathName()), Inner);

	// This makes 6 + 5000 = 5006 characters. The string must outlive the array below, which stores
	// only a pointer into its buffer.
	const FString Long = FString(TEXT("/Game/")) + FString::ChrN(5000, TEXT('a'));
	// Most entries are malformed: empty, padded with a space, containing "..", or ending in a
	// separator. Others, such as Find.Asset.Missing, are well formed and simply name nothing. Both
	// kinds must give null from every lookup function.
	const TCHAR* Bad[] = {TEXT(""), TEXT(" /Script/CoreUObjectTests.TestChild"), TEXT("/Script/CoreUObjectTests.TestChild "),
		TEXT("/Script/../CoreUObjectTests.TestChild"), TEXT("/Script/CoreUObjectTests..TestChild"), TEXT("/Script/CoreUObjectTests."),
		TEXT("."), TEXT(":"), TEXT("/Game/Tests/Find.Asset:"), TEXT("/Game/Tests/Find.Asset.Missing"), TEXT("/Script/Nope.Nothing"),
		TEXT("with space.Thing"), *Long};
	for (const TCHAR* Path : Bad)
	{
		// A failure prints the length of the path, not its text. The two padded entries have equal
		// lengths, and so do "." and ":", so the length alone does not always identify the entry.
		EXPECT_EQ(StaticLoadObject(UObject::StaticClass(), nullptr, Path), nullptr) << FString(Path).Len();
		EXPECT_EQ(LoadObject<UObject>(nullptr, Path), nullptr) << FString(Path).Len();
		EXPECT_EQ(FindObject<UObject>(nullptr, Path), nullptr) << FString(Path).Len();
		// ANY_PACKAGE searches by name without regard to the package, so a malformed string must
		// not match by its last part either.
		EXPECT_EQ(FindObject<UObject>(ANY_PACKAGE, Path), nullptr) << FString(Path).Len();
		EXPECT_EQ(StaticFindObject(nullptr, Package, Path), nullptr) << FString(Path).Len();
	}
	EXPECT_EQ(StaticLoadObject(UObject::StaticClass(), nullptr, nullptr), nullptr);
	// A refused package name gives null and no package: ".." is not allowed inside it, and it has
	// to start with a slash.
	EXPECT_EQ(CreatePackage(TEXT("/Game/../Escape")), nullptr);
	EXPECT_EQ(CreatePackage(TEXT("NoSlash")), nullptr);
}

TEST_F(ObjectTests, RenameMovesAndRenames)
{
	UPackage* Package = CreatePackage(TEXT("/Game/Tests/Rename"));
	UTestObject* Object = NewObject<UTestObject>(Package, UTestObject::StaticClass(), TEXT("Before"));
	UTestObject* Other = NewObject<UTestObject>(Package, UTestObject::StaticClass(), TEXT("Taken"));
	// A name already used in the outer is refused, and the next check shows that PostRename did
	// not run, because RenamedFrom is still none.
	EXPECT_FALSE(Object->Rename(TEXT("Taken")));
	EXPECT_TRUE(Object->RenamedFrom.IsNone());
	EXPECT_TRUE(Object->Rename(TEXT("After")));
	// PostRename receives the outer and name from before the change; the object itself already
	// answers with the new ones.
	EXPECT_EQ(Object->RenamedFrom, FName(TEXT("Before")));
	EXPECT_EQ(Object->RenamedFromOuter, Package);
	EXPECT_EQ(Object->GetName(), FString(TEXT("After")));
	// The old name stops resolving at once; no redirect is left behind.
	EXPECT_EQ(StaticFindObject(nullptr, Package, TEXT("Before")), nullptr);
	EXPECT_EQ(StaticFindObject(nullptr, Package, TEXT("After")), Object);
	// A null name with a new outer moves the object. The name "After" is not kept but replaced by
	// a generated one, while PostRename still reports "After" and Package as the old values.
	EXPECT_TRUE(Object->Rename(nullptr, Other));
	EXPECT_EQ(Object->GetOuter(), Other);
	EXPECT_EQ(Object->RenamedFrom, FName(TEXT("After")));
	EXPECT_EQ(Object->RenamedFromOuter, Package);
	// No new name: a unique one in the new outer, as the engine does.
	EXPECT_TRUE(Object->GetPathName().StartsWith(TEXT("/Game/Tests/Rename.Taken:TestObject_"))) << TCHAR_TO_UTF8(*Object->GetPathName());
}

TEST_F(ObjectTests, ConfigClassDefaultsLoadFromConfig)
{
	const std::string Path = ::testing::TempDir() + "CoreUObjectTests_DefaultGame.ini";
	{
		// The braces close the stream, and so flush the file, before the config system reads it
		// below.
		std::ofstream File(Path);
		// The section is headed by the path of the class. Lines starting with '+' add one element
		// each to an array or set. NotConfig is written as well, to show that a property without
		// the Config specifier is not read.
		File << "[/Script/CoreUObjectTests.TestConfigObject]\nConfigInt=99\n+ConfigNames=Alpha\n+ConfigNames=Beta\nNotConfig=42\n"
			 << "+ConfigSet=One\n+ConfigSet=Two words\nConfigClass=/Script/CoreUObjectTests.TestChild\nConfigColor=Blue\n"
			 << "ConfigText=NSLOCTEXT(\"Ns\", \"Key\", \"Localised\")\n"
			 << "+ConfigClasses=/Script/CoreUObjectTests.TestChild\n+ConfigClasses=/Script/CoreUObject.Object\n"
			 << "ConfigTexts=((\"Hello\", \"Hallo\"),(\"Bye\", NSLOCTEXT(\"Ns\", \"K\", \"Tschuess\")))\n"
			 << "ConfigInner=(Count=5,Label=\"From ini\")\nConfigLegacy=Second\nbConfigFlag=True\nConfigFloat=0.75\n";
	}
	// A config cache may already exist in the process. Only one made here is deleted at the end.
	const bool bOwnConfig = GConfig == nullptr;
	if (bOwnConfig) { GConfig = new FConfigCacheIni(); }
	// The path and the loaded file must be in place before the first GetDefault below, because
	// creating the default object is what reads the config.
	GGameIni = FString(Path.c_str());
	GConfig->LoadFile(GGameIni);

	UClass* ConfigClass = UTestConfigObject::StaticClass();
	EXPECT_TRUE(ConfigClass->HasAnyClassFlags(CLASS_Config));
	EXPECT_EQ(ConfigClass->ClassConfigName, FName(TEXT("Game")));
	const UTestConfigObject* Default = GetDefault<UTestConfigObject>();
	EXPECT_EQ(Default->ConfigInt, 99);
	// The config was applied before PostInitProperties ran: 1 from the initialiser had already
	// become 99.
	EXPECT_EQ(Default->ConfigIntAtPostInit, 99);
	// The file has no ConfigString line, so the initialiser's value stays.
	EXPECT_EQ(Default->ConfigString, FString(TEXT("default")));
	EXPECT_EQ(Default->ConfigNames, (TArray<FName>{TEXT("Alpha"), TEXT("Beta")}));
	EXPECT_EQ(Default->NotConfig, 3);
	EXPECT_EQ(Default->ConfigSet.Num(), 2);
	// The value runs to the end of the line, so an unquoted space belongs to it.
	EXPECT_TRUE(Default->ConfigSet.Contains(TEXT("Two words")));
	EXPECT_EQ(*Default->ConfigClass, UTestChild::StaticClass());
	EXPECT_EQ(Default->ConfigColor, ETestColor::Blue);
	EXPECT_EQ(Default->ConfigText.ToString(), FString(TEXT("Localised")));
	// A configured text keeps its namespace and key.
	EXPECT_EQ(FTextInspector::GetNamespace(Default->ConfigText).Get(FString()), FString(TEXT("Ns")));
	EXPECT_EQ(FTextInspector::GetKey(Default->ConfigText).Get(FString()), FString(TEXT("Key")));
	EXPECT_EQ(Default->ConfigClasses, (TArray<UClass*>{UTestChild::StaticClass(), UObject::StaticClass()}));
	// A map is written as a list of (key, value) pairs. A text value may be a plain quoted string
	// or an NSLOCTEXT form, and both are used here.
	ASSERT_EQ(Default->ConfigTexts.Num(), 2);
	EXPECT_EQ(Default->ConfigTexts.FindRef(TEXT("Hello")).ToString(), FString(TEXT("Hallo")));
	EXPECT_EQ(Default->ConfigTexts.FindRef(TEXT("Bye")).ToString(), FString(TEXT("Tschuess")));
	// A struct is written as (Name=Value,...), with the members matched by name.
	EXPECT_EQ(Default->ConfigInner.Count, 5);
	EXPECT_EQ(Default->ConfigInner.Label, FString(TEXT("From ini")));
	EXPECT_EQ(Default->ConfigLegacy, ETestLegacy::Second);
	EXPECT_TRUE(Default->bConfigFlag);
	// 0.75 is exact in binary, so comparing floats for equality is sound here.
	EXPECT_EQ(Default->ConfigFloat, 0.75f);

	// An empty file leaves every default.
	{
		// Opening with trunc and closing at once leaves a file of zero length.
		std::ofstream File(Path, std::ios::trunc);
	}
	// The cache holds what it read earlier, so the file has to be loaded again for the change to
	// be seen.
	GConfig->LoadFile(GGameIni);
	UTestConfigObject* Fresh = NewObject<UTestConfigObject>();
	// Nothing touches ConfigInt between PostInitProperties and this line, so the two must agree
	// whatever the value is.
	EXPECT_EQ(Fresh->ConfigIntAtPostInit, Fresh->ConfigInt);
	Fresh->LoadConfig();
	// These are the values of the member initialisers, not those the default object took from the
	// first file: 1 and not 99.
	EXPECT_EQ(Fresh->ConfigInt, 1);
	EXPECT_EQ(Fresh->ConfigString, FString(TEXT("default")));
	EXPECT_EQ(Fresh->ConfigNames.Num(), 0);
	EXPECT_EQ(Fresh->ConfigSet.Num(), 0);
	EXPECT_EQ(*Fresh->ConfigClass, nullptr);
	EXPECT_EQ(Fresh->ConfigColor, ETestColor::Red);
	EXPECT_EQ(Fresh->ConfigClasses.Num(), 0);
	EXPECT_EQ(Fresh->ConfigTexts.Num(), 0);
	// The 42 comes from the initialiser inside FTestInner, as ConfigInner has none of its own.
	EXPECT_EQ(Fresh->ConfigInner.Count, 42);
	EXPECT_EQ(Fresh->ConfigLegacy, ETestLegacy::First);
	EXPECT_FALSE(Fresh->bConfigFlag);
	EXPECT_EQ(Fresh->ConfigFloat, 0.25f);

	// The globals go back to their earlier state: a cache that existed before the test is kept,
	// and one made here is deleted and its pointer cleared.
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
	// One reference leaves the duplicated tree and one stays inside it. External must remain
	// shared, while Deep must be replaced by its copy.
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
	// Duplicated subobjects keep their names, so the copy of Deep is found under the copy of Sub.
	UObject* DeepCopy = StaticFindObject(nullptr, Copy->Sub, TEXT("Deep"));
	ASSERT_NE(DeepCopy, nullptr);
	EXPECT_NE(DeepCopy, Deep);
	EXPECT_EQ(Copy->Sub->ObjectRef, DeepCopy);
	// External is the same pointer as in the source; only the reference into the tree was
	// remapped.
	EXPECT_EQ(Copy->Objects, (TArray<UObject*>{External, DeepCopy}));
	EXPECT_EQ(Copy->ObjectMap.FindRef(TEXT("Deep")), DeepCopy);
	// PostDuplicate runs once for each object copied, nested ones included, and not for the
	// source, whose count stays 0.
	EXPECT_EQ(Copy->DuplicateCount, 1);
	EXPECT_EQ(Copy->Sub->DuplicateCount, 1);
	EXPECT_EQ(static_cast<UTestObject*>(DeepCopy)->DuplicateCount, 1);
	EXPECT_EQ(Source->DuplicateCount, 0);
	EXPECT_EQ(Source->Sub->ObjectRef, Deep);
	EXPECT_EQ(DuplicateObject<UTestObject>(nullptr, Package), nullptr);
}

TEST_F(ObjectTests, ObjectIteratorsWalkInCreationOrder)
{
	// Makes sure the default object exists, because the count further down expects exactly one.
	const UTestLater* Default = GetDefault<UTestLater>();
	UTestLater* First = NewObject<UTestLater>();
	UTestLater* Second = NewObject<UTestLater>();
	TArray<UTestLater*> Seen;
	for (TObjectIterator<UTestLater> It; It; ++It) { Seen.Add(*It); }
	EXPECT_FALSE(Seen.Contains(Default));
	const int32 FirstAt = Seen.Find(First);
	ASSERT_NE(FirstAt, INDEX_NONE);
	// No other UTestLater is created between the two, so they sit next to each other in the walk.
	EXPECT_EQ(Seen.Find(Second), FirstAt + 1);
	int32 WithDefaults = 0;
	for (FObjectIterator It(UTestLater::StaticClass()); It; ++It) { ++WithDefaults; }
	// TObjectIterator skips default objects unless told otherwise; FObjectIterator does not, so it
	// sees one more.
	EXPECT_EQ(WithDefaults, Seen.Num() + 1);
	NewObject<UTestObject>();
	NewObject<UTestChild>();
	int32 ExactChildren = 0;
	// The false leaves derived classes out. The UTestChild made just above would otherwise appear
	// and fail the class check.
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
	// Each call writes one int32, so two calls make 8 bytes. Had the record form not reached the
	// override, there would be only 4.
	EXPECT_EQ(Bytes.Num(), 2 * int32(sizeof(int32)));

	UTestLater* Target = NewObject<UTestLater>();
	FMemoryReader Reader(Bytes);
	Target->Serialize(Reader);
	// The reader starts at the front and takes the first of the two values; 41 replaces the
	// constructor's 1.
	EXPECT_EQ(Target->Value, 41);
	// The base writes nothing.
	TArray<uint8> Empty;
	FMemoryWriter EmptyWriter(Empty);
	// The qualified name switches off virtual dispatch, so this runs the function of UObject
	// itself.
	NewObject<UTestObject>()->UObject::Serialize(EmptyWriter);
	EXPECT_EQ(Empty.Num(), 0);
}

TEST_F(ObjectTests, NewObjectCopiesATemplateOfItsClass)
{
	UTestChild* Template = NewObject<UTestChild>();
	Template->IntValue = 55;
	Template->ChildValue = 66;
	Template->Numbers = {1, 2};
	Template->Sub->IntValue = 77;
	// The template is the last argument. NAME_None asks for a generated name, since the test needs
	// none.
	UTestChild* Copy = NewObject<UTestChild>(GetTransientPackage(), UTestChild::StaticClass(), NAME_None, RF_NoFlags, Template);
	ASSERT_NE(Copy, nullptr);
	EXPECT_EQ(Copy->IntValue, 55);
	EXPECT_EQ(Copy->ChildValue, 66);
	EXPECT_EQ(Copy->Numbers, (TArray<int32>{1, 2}));
	// The instanced subobject is the copy's own, not the template's.
	ASSERT_NE(Copy->Sub, nullptr);
	EXPECT_NE(Copy->Sub, Template->Sub);
	EXPECT_EQ(Copy->Sub->GetOuter(), Copy);

	// A template of another class is ignored: the constructor's values.
	UTestLater* Unrelated = NewObject<UTestLater>();
	UTestObject* Plain = NewObject<UTestObject>(GetTransientPackage(), UTestObject::StaticClass(), NAME_None, RF_NoFlags, Unrelated);
	ASSERT_NE(Plain, nullptr);
	// 7 is the initialiser of UTestObject::IntValue.
	EXPECT_EQ(Plain->IntValue, 7);
	// A base-class object is no template for a derived class.
	UTestChild* FromBase = NewObject<UTestChild>(GetTransientPackage(), UTestChild::StaticClass(), NAME_None, RF_NoFlags, Plain);
	ASSERT_NE(FromBase, nullptr);
	// Plain has no ChildValue to copy, so the 11 comes from the initialiser of UTestChild.
	EXPECT_EQ(FromBase->ChildValue, 11);
}

namespace
{
	// Records each path the hook receives, so a test can tell whether the loader was asked at all.
	TArray<FString> GHookedPaths;
	// Plays the part of an asset loader that knows a single asset. It ignores Class, so checking
	// the type of the result is left to the caller.
	UObject* LoadForTest(UClass* Class, const FString& Path)
	{
		GHookedPaths.Add(Path);
		if (Path != TEXT("/Game/Hooked/Thing.Thing")) { return nullptr; }
		UPackage* Package = CreatePackage(TEXT("/Game/Hooked/Thing"));
		return NewObject<UTestObject>(Package, UTestObject::StaticClass(), TEXT("Thing"));
	}
}

TEST_F(ObjectTests, AssetLoaderIsAskedForWhatIsNotInMemory)
{
	SetLoadObjectHook(&LoadForTest);
	GHookedPaths.Empty();
	const FString Long = FString(TEXT("/Game/")) + FString::ChrN(5000, TEXT('a')) + TEXT(".A");
	// Nearly all entries are small distortions of the one path the hook can load. If the loader
	// trimmed or repaired them, Thing would come back and the null check would fail.
	const TCHAR* Bad[] = {TEXT(""), TEXT(" /Game/Hooked/Thing.Thing"), TEXT("/Game/Hooked/Thing.Thing "), TEXT("/Game/../Hooked/Thing.Thing"),
		TEXT("/Game/Hooked/Thing..Thing"), TEXT("/Game/Hooked/Thing."), TEXT("Game/Hooked/Thing.Thing"), TEXT("/Game/Hooked/Thing.Th ing"),
		TEXT("/Game/Hooked/Thing.Thing/Other"), TEXT("/Game//Thing.Thing"), *Long};
	for (const TCHAR* Path : Bad)
	{
		EXPECT_EQ(StaticLoadObject(UObject::StaticClass(), nullptr, Path), nullptr) << FString(Path).Len();
	}
	// The loader judges the strings itself; what it refuses stays null.
	EXPECT_FALSE(GHookedPaths.IsEmpty());
	// Forgets the malformed paths, so the record below starts with the valid ones.
	GHookedPaths.Empty();

	// A class that does not match the loaded object gives null; the right one loads it, and then it is in memory.
	EXPECT_EQ(LoadObject<UTestChild>(nullptr, TEXT("/Game/Hooked/Thing.Thing")), nullptr);
	UTestObject* Loaded = LoadObject<UTestObject>(nullptr, TEXT("/Game/Hooked/Thing.Thing"));
	ASSERT_NE(Loaded, nullptr);
	// Taken after the load, so it does not matter how many requests the two calls above made; the
	// next call must add none.
	const int32 Asked = GHookedPaths.Num();
	EXPECT_EQ(LoadObject<UTestObject>(nullptr, TEXT("/Game/Hooked/Thing.Thing")), Loaded);
	EXPECT_EQ(GHookedPaths.Num(), Asked);
	EXPECT_EQ(LoadObject<UTestObject>(nullptr, TEXT("/Game/Hooked/Other.Other")), nullptr);
	// The hook is global. Left in place, it would also receive the loads of later tests.
	SetLoadObjectHook(nullptr);
}
