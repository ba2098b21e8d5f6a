/*
 * Checks how instanced references are flagged on properties, structs and classes, and what they
 * mean when an object is created. The first test only reads flags. The second builds a script
 * class, puts template subobjects on its default object and creates two objects from it, expecting
 * each to get its own copies. The default object must be filled before that, since the new objects
 * take their values from it.
 */
#include <gtest/gtest.h>

#include "ReflectionFixture.h"
#include "UObject/Package.h"
#include "UObject/ScriptClassBuilder.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/PropertyTypes.h"

void RegisterCoreUObjectTestsTypes();

namespace
{
	class InstancingTests : public ::testing::Test
	{
	protected:
		static void SetUpTestSuite() { RegisterCoreUObjectTestsTypes(); }
	};

	FProperty* Find(UStruct* Struct, const TCHAR* Name)
	{
		FProperty* Property = Struct->FindPropertyByName(Name);
		// EXPECT records the failure and carries on, so null can be returned; the loop over the
		// cases stops on it with its own ASSERT.
		EXPECT_NE(Property, nullptr);
		return Property;
	}
}

TEST_F(InstancingTests, InstancedFlagsComeFromTheClassAndTheMarkupAndPropagateOutwards)
{
	UClass* Owner = UTestPartOwner::StaticClass();
	struct FCase { const TCHAR* Name; bool bInstanced; bool bContains; };
	// A reference that is itself instanced has the first flag, a container or struct holding one
	// has the second, and Plain has neither.
	const FCase Cases[] = {
		{TEXT("Part"), true, false},
		{TEXT("Marked"), true, false},
		{TEXT("Plain"), false, false},
		{TEXT("Parts"), false, true},
		{TEXT("PartsByName"), false, true},
		{TEXT("Holder"), false, true},
	};
	for (const FCase& Case : Cases)
	{
		FProperty* Property = Find(Owner, Case.Name);
		ASSERT_NE(Property, nullptr);
		// The streamed number is the row's index in Cases, so a failure shows which property it
		// concerns.
		EXPECT_EQ(Property->HasAnyPropertyFlags(CPF_InstancedReference), Case.bInstanced) << (&Case - Cases);
		EXPECT_EQ(Property->HasAnyPropertyFlags(CPF_ContainsInstancedReference), Case.bContains) << (&Case - Cases);
	}
	EXPECT_TRUE(CastField<FArrayProperty>(Find(Owner, TEXT("Parts")))->Inner->HasAnyPropertyFlags(CPF_InstancedReference));
	EXPECT_TRUE(CastField<FMapProperty>(Find(Owner, TEXT("PartsByName")))->ValueProp->HasAnyPropertyFlags(CPF_InstancedReference));
	EXPECT_TRUE(FTestPartHolder::StaticStruct()->StructFlags & STRUCT_HasInstancedReference);
	EXPECT_FALSE(FTestInner::StaticStruct()->StructFlags & STRUCT_HasInstancedReference);
	EXPECT_TRUE(Owner->HasAnyClassFlags(CLASS_HasInstancedReference));
	EXPECT_FALSE(UTestObject::StaticClass()->HasAnyClassFlags(CLASS_HasInstancedReference));
}

TEST_F(InstancingTests, NewObjectsGetTheirOwnCopyOfTheDefaultObjectsInstancedSubobjects)
{
	FScriptClassBuilder Builder(CreatePackage(TEXT("/Game/Tests/BP_PartOwner")), TEXT("BP_PartOwner_C"), UObject::StaticClass());
	// Shared is declared as UObject*, so it is not instanced even though it will hold a UTestPart.
	// The declared type decides, not the object stored.
	Builder.AddVariable<UTestPart*>(TEXT("Part"), nullptr).AddVariable<UObject*>(TEXT("Shared"), nullptr).AddVariable<TArray<UTestPart*>>(TEXT("Parts"), {});
	UClass* Class = Builder.Build();
	ASSERT_TRUE(Class->HasAnyClassFlags(CLASS_HasInstancedReference));

	UObject* Default = Class->GetDefaultObject();
	UTestPart* Template = NewObject<UTestPart>(Default, UTestPart::StaticClass(), TEXT("Part"));
	// The value 5 lets the checks below see that a copy takes over the template's state.
	Template->Level = 5;
	UObject* Shared = NewObject<UTestPart>(Default, UTestPart::StaticClass(), TEXT("Shared"));
	*Class->FindPropertyByName(TEXT("Part"))->ContainerPtrToValuePtr<UTestPart*>(Default) = Template;
	*Class->FindPropertyByName(TEXT("Shared"))->ContainerPtrToValuePtr<UObject*>(Default) = Shared;
	// The same template twice in one container is instanced once.
	Class->FindPropertyByName(TEXT("Parts"))->ContainerPtrToValuePtr<TArray<UTestPart*>>(Default)->Append({Template, Template});

	UObject* A = NewObject<UObject>(GetTransientPackage(), Class);
	UObject* B = NewObject<UObject>(GetTransientPackage(), Class);
	for (UObject* Object : {A, B})
	{
		UTestPart* Part = *Class->FindPropertyByName(TEXT("Part"))->ContainerPtrToValuePtr<UTestPart*>(Object);
		ASSERT_NE(Part, nullptr);
		EXPECT_NE(Part, Template);
		// The copy keeps the template's name but belongs to the new object instead of the default
		// object.
		EXPECT_EQ(Part->GetOuter(), Object);
		EXPECT_EQ(Part->GetFName(), FName(TEXT("Part")));
		EXPECT_EQ(Part->Level, 5);
		const TArray<UTestPart*>& Parts = *Class->FindPropertyByName(TEXT("Parts"))->ContainerPtrToValuePtr<TArray<UTestPart*>>(Object);
		ASSERT_EQ(Parts.Num(), 2);
		// The array entries are the same copy as the Part variable: one template gives one copy
		// per object, across all the properties that refer to it.
		EXPECT_EQ(Parts[0], Part);
		EXPECT_EQ(Parts[1], Part);
		// Not an instanced property: the reference is kept as the default object has it.
		EXPECT_EQ(*Class->FindPropertyByName(TEXT("Shared"))->ContainerPtrToValuePtr<UObject*>(Object), Shared);
	}
	// A and B hold equal parts, but never the same one.
	EXPECT_NE(*Class->FindPropertyByName(TEXT("Part"))->ContainerPtrToValuePtr<UTestPart*>(A),
		*Class->FindPropertyByName(TEXT("Part"))->ContainerPtrToValuePtr<UTestPart*>(B));
}
