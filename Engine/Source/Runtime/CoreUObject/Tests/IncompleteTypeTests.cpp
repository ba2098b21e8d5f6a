/*
 * Creates object and class properties for a class that is only forward-declared, which shows that
 * the factories need no definition and find its UClass at run time.
 */
#include <gtest/gtest.h>

#include "UObject/GeneratedCppIncludes.h"

// Only forward-declared here, as in a header that names a class of another module.
class UTestLater;

void RegisterCoreUObjectTestsTypes();

TEST(IncompleteTypeTests, ObjectPropertiesOfForwardDeclaredClasses)
{
	RegisterCoreUObjectTestsTypes();
	FProperty* Property = TPropertyFactory<UTestLater*>::Create(static_cast<FField*>(nullptr), FName(TEXT("Later")), 0, CPF_None);
	FObjectProperty* ObjectProperty = CastField<FObjectProperty>(Property);
	ASSERT_NE(ObjectProperty, nullptr);
	// The reflected name drops the leading U.
	EXPECT_EQ(ObjectProperty->PropertyClass->GetName(), FString(TEXT("TestLater")));
	// Created without an owner, so the test must delete it.
	delete Property;
	FProperty* Subclass = TPropertyFactory<TSubclassOf<UTestLater>>::Create(static_cast<FField*>(nullptr), FName(TEXT("LaterClass")), 0, CPF_None);
	EXPECT_EQ(CastField<FClassProperty>(Subclass)->MetaClass, StaticClass<UTestLater>());
	delete Subclass;
}
