#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "Misc/ConfigCacheIni.h"
#include "ReflectionFixture.h"
#include "UObject/GarbageCollection.h"
#include "UObject/Package.h"
#include "UObject/ScriptClassBuilder.h"
#include "UObject/UObjectArray.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/PropertyTypes.h"

void RegisterCoreUObjectTestsTypes();

namespace
{
	class ScriptClassTests : public ::testing::Test
	{
	protected:
		static void SetUpTestSuite() { RegisterCoreUObjectTestsTypes(); }
	};

	struct FPokeParms { int32 Strength; int32 ReturnValue; };
	struct FQueryParms { FName Key; float ReturnValue; };
	struct FSpeakParms { FName Line; int32 OutVolume; int32 ReturnValue; };
}

TEST_F(ScriptClassTests, AddedVariablesAreReflectedAndLaidOutAfterTheNativePart)
{
	UPackage* Package = CreatePackage(TEXT("/Game/Tests/BP_Variables"));
	FScriptClassBuilder Builder(Package, TEXT("BP_Variables_C"), UTestObject::StaticClass());
	Builder.AddVariable<int32>(TEXT("Gold"), 100).AddVariable<FString>(TEXT("Title"), FString(TEXT("Sir"))).AddVariable<UObject*>(TEXT("Friend"), nullptr);
	UClass* Class = Builder.Build();

	EXPECT_EQ(Class->GetName(), FString(TEXT("BP_Variables_C")));
	EXPECT_TRUE(Class->IsChildOf(UTestObject::StaticClass()));
	EXPECT_TRUE(Class->HasAnyClassFlags(CLASS_CompiledFromBlueprint));
	EXPECT_FALSE(Class->HasAnyClassFlags(CLASS_Native));
	EXPECT_GT(Class->GetPropertiesSize(), int32(sizeof(UTestObject)));
	FIntProperty* Gold = CastField<FIntProperty>(Class->FindPropertyByName(TEXT("gold")));
	ASSERT_NE(Gold, nullptr);
	EXPECT_GE(Gold->GetOffset_ForInternal(), int32(sizeof(UTestObject)));
	EXPECT_EQ(TFieldIterator<FProperty>(Class)->GetName(), FString(TEXT("Gold")));
	EXPECT_NE(Class->FindPropertyByName(TEXT("IntValue")), nullptr);
	EXPECT_EQ(StaticLoadObject(UClass::StaticClass(), nullptr, TEXT("/Game/Tests/BP_Variables.BP_Variables_C")), Class);

	UTestObject* Instance = NewObject<UTestObject>(GetTransientPackage(), Class);
	ASSERT_NE(Instance, nullptr);
	EXPECT_EQ(Instance->GetClass(), Class);
	EXPECT_EQ(Gold->GetPropertyValue_InContainer(Instance), 100);
	EXPECT_EQ(*Class->FindPropertyByName(TEXT("Title"))->ContainerPtrToValuePtr<FString>(Instance), FString(TEXT("Sir")));
	EXPECT_EQ(Instance->IntValue, 7);
	Gold->SetPropertyValue_InContainer(Instance, 5);
	EXPECT_EQ(Gold->GetPropertyValue_InContainer(Class->GetDefaultObject()), 100);

	// Script variables hold references for the collector.
	UTestObject* Friend = NewObject<UTestObject>();
	Instance->AddToRoot();
	*Class->FindPropertyByName(TEXT("Friend"))->ContainerPtrToValuePtr<UObject*>(Instance) = Friend;
	CollectGarbage();
	EXPECT_TRUE(GUObjectArray.IsLiveObject(Friend));
	Instance->RemoveFromRoot();
	CollectGarbage();
	EXPECT_FALSE(GUObjectArray.IsLiveObject(Instance));
	EXPECT_FALSE(GUObjectArray.IsLiveObject(Friend));
}

TEST_F(ScriptClassTests, ScriptOverridesEventsAndLeavesOthersAlone)
{
	FScriptClassBuilder Builder(CreatePackage(TEXT("/Game/Tests/BP_Events")), TEXT("BP_Events_C"), UTestObject::StaticClass());
	Builder.AddFunction(TEXT("QueryValue"), [](UObject*, void* Parms) { static_cast<FQueryParms*>(Parms)->ReturnValue = 2.5f; });
	UClass* Class = Builder.Build();
	UTestObject* Object = NewObject<UTestObject>(GetTransientPackage(), Class);
	EXPECT_EQ(Object->QueryValue(TEXT("Key")), 2.5f);
	// Poke is not overridden: the native body.
	EXPECT_EQ(Object->Poke(4), 8);

	FScriptClassBuilder PokeBuilder(CreatePackage(TEXT("/Game/Tests/BP_Poke")), TEXT("BP_Poke_C"), UTestObject::StaticClass());
	PokeBuilder.AddFunction(TEXT("Poke"), [](UObject*, void* Parms) { FPokeParms* P = static_cast<FPokeParms*>(Parms); P->ReturnValue = P->Strength + 1000; });
	PokeBuilder.AddFunction(TEXT("Silent"), [](UObject*, void*) {});
	UTestObject* Poked = NewObject<UTestObject>(GetTransientPackage(), PokeBuilder.Build());
	EXPECT_EQ(Poked->Poke(4), 1004);
	EXPECT_EQ(Poked->QueryValue(TEXT("Key")), 0.0f);
	EXPECT_NE(Poked->FindFunction(TEXT("Silent")), nullptr);
}

TEST_F(ScriptClassTests, ExecuteDispatchesToScriptNativeOrDefault)
{
	FScriptClassBuilder ScriptSpeaker(CreatePackage(TEXT("/Game/Tests/BP_Speaker")), TEXT("BP_Speaker_C"), UTestObject::StaticClass());
	ScriptSpeaker.Implements(UTestSpeaker::StaticClass());
	ScriptSpeaker.AddFunction(TEXT("Speak"), [](UObject*, void* Parms) { FSpeakParms* P = static_cast<FSpeakParms*>(Parms); P->OutVolume = 3; P->ReturnValue = 42; });
	UObject* Script = NewObject<UObject>(GetTransientPackage(), ScriptSpeaker.Build());
	EXPECT_TRUE(Script->GetClass()->ImplementsInterface(UTestSpeaker::StaticClass()));
	EXPECT_EQ(Script->GetInterfaceAddress(UTestSpeaker::StaticClass()), nullptr);
	int32 Volume = 0;
	EXPECT_EQ(ITestSpeaker::Execute_Speak(Script, TEXT("Hi"), Volume), 42);
	EXPECT_EQ(Volume, 3);

	// A script class over a native implementation, without its own: the native one.
	FScriptClassBuilder OverNative(CreatePackage(TEXT("/Game/Tests/BP_OverNative")), TEXT("BP_OverNative_C"), UTestChild::StaticClass());
	UObject* Native = NewObject<UObject>(GetTransientPackage(), OverNative.Build());
	Volume = 0;
	EXPECT_EQ(ITestSpeaker::Execute_Speak(Native, TEXT("Hi"), Volume), 1);
	EXPECT_EQ(Volume, 9);

	// The same name with another signature: the default result, nothing called.
	bool bCalled = false;
	FScriptClassBuilder WrongShape(CreatePackage(TEXT("/Game/Tests/BP_WrongShape")), TEXT("BP_WrongShape_C"), UTestObject::StaticClass());
	WrongShape.Implements(UTestSpeaker::StaticClass());
	WrongShape.AddFunction(TEXT("Speak"), [&bCalled](UObject*, void*) { bCalled = true; }, UTestObject::StaticClass()->FindFunctionByName(TEXT("ReceiveValue")));
	UObject* Wrong = NewObject<UObject>(GetTransientPackage(), WrongShape.Build());
	Volume = 5;
	EXPECT_EQ(ITestSpeaker::Execute_Speak(Wrong, TEXT("Hi"), Volume), 0);
	EXPECT_EQ(Volume, 5);
	EXPECT_FALSE(bCalled);
}

TEST_F(ScriptClassTests, ConfigReachesScriptVariablesAndInheritedFieldsOfTheDefaultObject)
{
	const std::string Path = ::testing::TempDir() + "ScriptClassTests_DefaultGame.ini";
	std::ofstream(Path, std::ios::trunc) << "[/Game/Tests/BP_Config.BP_Config_C]\nGold=7\nConfigInt=5\n";
	const bool bOwnConfig = GConfig == nullptr;
	if (bOwnConfig) { GConfig = new FConfigCacheIni(); }
	GGameIni = FString(Path.c_str());
	GConfig->LoadFile(GGameIni);

	FScriptClassBuilder Builder(CreatePackage(TEXT("/Game/Tests/BP_Config")), TEXT("BP_Config_C"), UTestConfigObject::StaticClass());
	Builder.AddVariable<int32>(TEXT("Gold"), 100, CPF_Edit | CPF_Config).AddVariable<int32>(TEXT("Silver"), 50, CPF_Edit | CPF_Config);
	UClass* Class = Builder.Build();
	EXPECT_TRUE(Class->HasAnyClassFlags(CLASS_Config));
	EXPECT_EQ(Class->ClassConfigName, FName(TEXT("Game")));
	const UTestConfigObject* Default = static_cast<const UTestConfigObject*>(Class->GetDefaultObject());
	EXPECT_EQ(*Class->FindPropertyByName(TEXT("Gold"))->ContainerPtrToValuePtr<int32>(Default), 7);
	EXPECT_EQ(*Class->FindPropertyByName(TEXT("Silver"))->ContainerPtrToValuePtr<int32>(Default), 50);
	EXPECT_EQ(Default->ConfigInt, 5);
	EXPECT_EQ(Default->ConfigString, FString(TEXT("default")));

	GGameIni.Empty();
	if (bOwnConfig) { delete GConfig; GConfig = nullptr; }
	std::remove(Path.c_str());
}
