/*
 * Tests the blueprint asset class and the generated class type: how they are reflected, how a
 * class built at run time is tied to its asset, and how the chain of generated ancestors is
 * listed. Classes are made with FScriptClassBuilder in a package of the test's own, which keeps
 * their names apart. The suite setup registers the test types before anything derives from
 * UTestObject.
 */
#include <gtest/gtest.h>

#include "ReflectionFixture.h"
#include "Templates/Casts.h"
#include "UObject/BlueprintClasses.h"
#include "UObject/GarbageCollection.h"
#include "UObject/Package.h"
#include "UObject/ScriptClassBuilder.h"
#include "UObject/UObjectArray.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/PropertyTypes.h"

void RegisterCoreUObjectTestsTypes();

namespace
{
	class BlueprintTests : public ::testing::Test
	{
	protected:
		// GoogleTest runs this once, before the first test of the suite.
		static void SetUpTestSuite() { RegisterCoreUObjectTestsTypes(); }
	};
}

TEST_F(BlueprintTests, ClassesAreReflectedUnderTheEnginePackage)
{
	UClass* Blueprint = UBlueprint::StaticClass();
	EXPECT_EQ(Blueprint->GetPathName(), FString(TEXT("/Script/Engine.Blueprint")));
	EXPECT_EQ(StaticLoadObject(UClass::StaticClass(), nullptr, TEXT("/Script/Engine.BlueprintGeneratedClass")), UBlueprintGeneratedClass::StaticClass());
	EXPECT_TRUE(UBlueprintGeneratedClass::StaticClass()->IsChildOf(UClass::StaticClass()));

	// The lower-case spelling is deliberate: name look-up ignores case, so it must still find
	// GeneratedClass.
	FClassProperty* Generated = CastField<FClassProperty>(Blueprint->FindPropertyByName(TEXT("generatedclass")));
	ASSERT_NE(Generated, nullptr);
	EXPECT_EQ(Generated->MetaClass, UObject::StaticClass());
	EXPECT_NE(CastField<FClassProperty>(Blueprint->FindPropertyByName(TEXT("ParentClass"))), nullptr);
}

TEST_F(BlueprintTests, ScriptClassesMadeAsGeneratedClassesAndNamedByTheirAsset)
{
	UPackage* Package = CreatePackage(TEXT("/Game/Tests/BP_Guard"));
	// The last argument picks the class of the class object itself. Passing
	// UBlueprintGeneratedClass is what lets the cast below succeed.
	FScriptClassBuilder Builder(Package, TEXT("BP_Guard_C"), UTestObject::StaticClass(), UBlueprintGeneratedClass::StaticClass());
	Builder.AddVariable<int32>(TEXT("Gold"), 25);
	UClass* Class = Builder.Build();
	UBlueprintGeneratedClass* Generated = Cast<UBlueprintGeneratedClass>(Class);
	ASSERT_NE(Generated, nullptr);
	EXPECT_TRUE(Generated->IsChildOf(UTestObject::StaticClass()));

	UBlueprint* Asset = NewObject<UBlueprint>(Package, UBlueprint::StaticClass(), TEXT("BP_Guard"), RF_Public | RF_Standalone);
	ASSERT_NE(Asset, nullptr);
	// The asset's class reference reads from the class path like any class property.
	FProperty* GeneratedProperty = UBlueprint::StaticClass()->FindPropertyByName(TEXT("GeneratedClass"));
	// ImportText writes into the asset's memory at the property's offset and returns null on
	// failure, so the check covers parsing as well as finding the class by its path.
	ASSERT_NE(GeneratedProperty->ImportText(TEXT("/Game/Tests/BP_Guard.BP_Guard_C"), GeneratedProperty->ContainerPtrToValuePtr<void>(Asset), PPF_None, Asset), nullptr);
	EXPECT_EQ(*Asset->GeneratedClass, Class);
	Asset->ParentClass = UTestObject::StaticClass();

	// The instance is created through the reference stored in the asset, so this also shows that
	// the imported class can be constructed.
	UTestObject* Guard = NewObject<UTestObject>(GetTransientPackage(), Asset->GeneratedClass);
	ASSERT_NE(Guard, nullptr);
	// The 25 given to AddVariable is the variable's default, and a new instance must start with
	// it.
	EXPECT_EQ(CastField<FIntProperty>(Class->FindPropertyByName(TEXT("Gold")))->GetPropertyValue_InContainer(Guard), 25);

	// The asset keeps its generated class reachable.
	Asset->AddToRoot();
	// The asset is rooted for this collection, so its reference to the class can be followed from
	// the root.
	CollectGarbage();
	EXPECT_TRUE(GUObjectArray.IsLiveObject(Class));
	// Undoes AddToRoot, so the asset does not stay rooted for the tests that run later.
	Asset->RemoveFromRoot();
}

TEST_F(BlueprintTests, GeneratedClassesHierarchyListsScriptClassesOnly)
{
	UPackage* Package = CreatePackage(TEXT("/Game/Tests/BP_Hierarchy"));
	FScriptClassBuilder BaseBuilder(Package, TEXT("BP_Base_C"), UTestObject::StaticClass(), UBlueprintGeneratedClass::StaticClass());
	UClass* Base = BaseBuilder.Build();
	// Base must be built before this line, because the child's builder takes the finished class as
	// its parent.
	FScriptClassBuilder ChildBuilder(Package, TEXT("BP_Child_C"), Base, UBlueprintGeneratedClass::StaticClass());
	UClass* Child = ChildBuilder.Build();
	// A script class made as a plain UClass is not a generated class.
	FScriptClassBuilder PlainBuilder(Package, TEXT("BP_Plain_C"), Child);
	// Plain sits below Child, so the chain is BP_Plain_C, BP_Child_C, BP_Base_C, UTestObject, with
	// only the middle two being generated classes.
	UClass* Plain = PlainBuilder.Build();
	EXPECT_EQ(Cast<UBlueprintGeneratedClass>(Plain), nullptr);

	TArray<const UBlueprintGeneratedClass*> Chain;
	// Starting from a class that is not generated still succeeds: it is left out, and its
	// generated ancestors are listed nearest first, Child and then Base.
	EXPECT_TRUE(UBlueprintGeneratedClass::GetGeneratedClassesHierarchy(Plain, Chain));
	ASSERT_EQ(Chain.Num(), 2);
	EXPECT_EQ(Chain[0], Child);
	EXPECT_EQ(Chain[1], Base);
	// Chain still holds two entries here, so the count of 0 below shows that the call empties the
	// array even when it finds nothing.
	EXPECT_FALSE(UBlueprintGeneratedClass::GetGeneratedClassesHierarchy(UTestObject::StaticClass(), Chain));
	EXPECT_EQ(Chain.Num(), 0);
	EXPECT_FALSE(UBlueprintGeneratedClass::GetGeneratedClassesHierarchy(nullptr, Chain));
}
