/*
 * Checks the classes that users extend by script: custom conditions, events, text arguments, node
 * data and nodes. Tests build a script class at run time, with or without an override, create an
 * instance and call the native method, which must run the override or else give a neutral result.
 * An override reads its arguments by name from the raw parameter block and passes them back
 * through captured locals. The remaining tests cover the inheritance and flags of the native
 * classes, and the world an instance reports, which depends on its outer first and the dialogue
 * world second.
 */
#include <gtest/gtest.h>

#include <string>

#include "Containers/StringConv.h"
#include "DlgConditionCustom.h"
#include "DlgContext.h"
#include "DlgEventCustom.h"
#include "DlgNodeData.h"
#include "DlgTextArgumentCustom.h"
#include "GameFramework/Actor.h"
#include "HelperTestTypes.h"
#include "Misc/OutputDeviceCapture.h"
#include "Nodes/DlgNode_Custom.h"
#include "UObject/BlueprintClasses.h"
#include "UObject/ScriptClassBuilder.h"

namespace
{
	// Lets the tests compare against plain literals and print readable text on failure.
	std::string Utf8(const FString& S) { return StringConv::FStringToUTF8(S); }

	class ExtensionTests : public FHelperEngineTest
	{
	protected:
		// A script class over Base; with a Body, it overrides the event of that name.
		static UClass* MakeScriptClass(const TCHAR* ClassName, UClass* Base, const TCHAR* EventName = nullptr, FScriptFunctionBody Body = nullptr)
		{
			// Each class gets a package of its own, named after it. Building it as a blueprint
			// class makes it resemble what the editor would produce.
			FScriptClassBuilder Builder(CreatePackage(*FString::Printf(TEXT("/Game/Tests/%s"), ClassName)), ClassName, Base, UBlueprintGeneratedClass::StaticClass());
			// Without an event name nothing is overridden, and the tests can observe the native
			// default.
			if (EventName) { Builder.AddFunction(EventName, MoveTemp(Body)); }
			return Builder.Build();
		}

		template <typename T>
		static T* MakeInstance(UClass* Class, UObject* Outer = GetTransientPackage())
		{
			// T is just the static type of the result; Class decides what is created and must
			// derive from T. The native bases are abstract, so tests pass a script class here.
			return NewObject<T>(Outer, Class);
		}
	};
}

TEST_F(ExtensionTests, ConditionsFailUnlessTheScriptSaysOtherwise)
{
	UDlgContext* Context = NewObject<UDlgContext>(GetTransientPackage());
	UObject* Participant = NewObject<UHelperTestParticipant>(GetTransientPackage());
	// Starts non-null, so the later check for null can pass only if the script ran and stored what
	// it received.
	const UObject* SeenParticipant = Participant;
	const UDlgContext* SeenContext = nullptr;
	// The body captures locals by reference, so instances of this class may be called only while
	// this test's variables are alive.
	UClass* Holds = MakeScriptClass(TEXT("BP_Holds_C"), UDlgConditionCustom::StaticClass(), TEXT("IsConditionMet"), [&](UObject*, void* Parms)
	{
		// Parameters are looked up on the native class that declares the function, not on the
		// script class that overrides it.
		const UClass* Owner = UDlgConditionCustom::StaticClass();
		SeenContext = HelperTestParm<const UDlgContext*>(Owner, TEXT("IsConditionMet"), TEXT("Context"), Parms);
		SeenParticipant = HelperTestParm<const UObject*>(Owner, TEXT("IsConditionMet"), TEXT("Participant"), Parms);
		// The helper yields a reference into the parameter block, so assigning to it sets the
		// value that the native caller gets back.
		HelperTestParm<bool>(Owner, TEXT("IsConditionMet"), TEXT("ReturnValue"), Parms) = true;
	});
	UClass* Silent = MakeScriptClass(TEXT("BP_SilentCondition_C"), UDlgConditionCustom::StaticClass());
	UClass* Collapsed = MakeScriptClass(TEXT("BP_CollapsedCondition_C"), UDlgConditionCustomHideCategories::StaticClass());

	EXPECT_TRUE(MakeInstance<UDlgConditionCustom>(Holds)->IsConditionMet(Context, Participant));
	EXPECT_EQ(SeenContext, Context);
	EXPECT_EQ(SeenParticipant, Participant);
	// A participant that was not found still reaches the script.
	EXPECT_TRUE(MakeInstance<UDlgConditionCustom>(Holds)->IsConditionMet(Context, nullptr));
	EXPECT_EQ(SeenParticipant, nullptr);

	// No override: the condition is not met, whether or not a participant is passed.
	EXPECT_FALSE(MakeInstance<UDlgConditionCustom>(Silent)->IsConditionMet(Context, Participant));
	EXPECT_FALSE(MakeInstance<UDlgConditionCustom>(Collapsed)->IsConditionMet(Context, nullptr));
}

TEST_F(ExtensionTests, EventsRunTheScriptOrNothing)
{
	UDlgContext* Context = NewObject<UDlgContext>(GetTransientPackage());
	UObject* Participant = NewObject<UHelperTestParticipant>(GetTransientPackage());
	// Counts across the whole test: it must be 1 after the overriding class fires and still be 1
	// after the two silent ones.
	int32 Calls = 0;
	UObject* SeenParticipant = nullptr;
	UClass* Counting = MakeScriptClass(TEXT("BP_CountingEvent_C"), UDlgEventCustom::StaticClass(), TEXT("EnterEvent"), [&](UObject*, void* Parms)
	{
		++Calls;
		SeenParticipant = HelperTestParm<UObject*>(UDlgEventCustom::StaticClass(), TEXT("EnterEvent"), TEXT("Participant"), Parms);
	});
	MakeInstance<UDlgEventCustom>(Counting)->EnterEvent(Context, Participant);
	EXPECT_EQ(Calls, 1);
	EXPECT_EQ(SeenParticipant, Participant);

	// Without an override, firing does nothing (and copes with a missing participant).
	MakeInstance<UDlgEventCustom>(MakeScriptClass(TEXT("BP_SilentEvent_C"), UDlgEventCustom::StaticClass()))->EnterEvent(Context, nullptr);
	// The context is null here as well, which the default has to tolerate.
	MakeInstance<UDlgEventCustom>(MakeScriptClass(TEXT("BP_CollapsedEvent_C"), UDlgEventCustomHideCategories::StaticClass()))->EnterEvent(nullptr, nullptr);
	EXPECT_EQ(Calls, 1);
}

TEST_F(ExtensionTests, TextArgumentsFormatTheScriptTextOrEmpty)
{
	UClass* Named = MakeScriptClass(TEXT("BP_NamedArgument_C"), UDlgTextArgumentCustom::StaticClass(), TEXT("GetText"), [](UObject*, void* Parms)
	{
		const UClass* Owner = UDlgTextArgumentCustom::StaticClass();
		const FString& Display = HelperTestParm<FString>(Owner, TEXT("GetText"), TEXT("DisplayStringParam"), Parms);
		// Appending a character shows that the result went through the script: "Gold" in, "Gold!"
		// out. Returning the input unchanged would not pass.
		HelperTestParm<FText>(Owner, TEXT("GetText"), TEXT("ReturnValue"), Parms) = FText::FromString(Display + TEXT("!"));
	});
	EXPECT_EQ(Utf8(MakeInstance<UDlgTextArgumentCustom>(Named)->GetText(nullptr, nullptr, TEXT("Gold")).ToString()), "Gold!");

	UClass* Silent = MakeScriptClass(TEXT("BP_SilentArgument_C"), UDlgTextArgumentCustom::StaticClass());
	UClass* Collapsed = MakeScriptClass(TEXT("BP_CollapsedArgument_C"), UDlgTextArgumentCustomHideCategories::StaticClass());
	// The default is empty text, not the display string that was passed in.
	EXPECT_TRUE(MakeInstance<UDlgTextArgumentCustom>(Silent)->GetText(nullptr, nullptr, TEXT("Gold")).IsEmpty());
	EXPECT_TRUE(MakeInstance<UDlgTextArgumentCustom>(Collapsed)->GetText(nullptr, nullptr, TEXT("Gold")).IsEmpty());
}

TEST_F(ExtensionTests, ClassTreeAndSpecifiers)
{
	struct FCase { UClass* Class; UClass* Base; bool bCollapsed; };
	// Each HideCategories variant derives from its plain counterpart, and the collapse flag must
	// be set on the variant and absent from the base.
	const FCase Cases[] = {
		{UDlgConditionCustom::StaticClass(), UDlgObject::StaticClass(), false},
		{UDlgConditionCustomHideCategories::StaticClass(), UDlgConditionCustom::StaticClass(), true},
		{UDlgEventCustom::StaticClass(), UDlgObject::StaticClass(), false},
		{UDlgEventCustomHideCategories::StaticClass(), UDlgEventCustom::StaticClass(), true},
		{UDlgTextArgumentCustom::StaticClass(), UDlgObject::StaticClass(), false},
		{UDlgTextArgumentCustomHideCategories::StaticClass(), UDlgTextArgumentCustom::StaticClass(), true},
		{UDlgNodeData::StaticClass(), UDlgObject::StaticClass(), false},
		{UDlgNodeDataHideCategories::StaticClass(), UDlgNodeData::StaticClass(), true},
		{UDlgNode_Custom::StaticClass(), UDlgNode::StaticClass(), false},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Utf8(Case.Class->GetName()));
		EXPECT_EQ(Case.Class->GetSuperClass(), Case.Base);
		EXPECT_EQ(Utf8(Case.Class->GetPathName()), "/Script/ZevAvorev." + Utf8(Case.Class->GetName()));
		// Abstract keeps the native class itself from being instantiated, while the inline flag
		// lets instances of its subclasses be created inside a property.
		EXPECT_TRUE(Case.Class->HasAnyClassFlags(CLASS_Abstract));
		EXPECT_TRUE(Case.Class->HasAnyClassFlags(CLASS_EditInlineNew));
		EXPECT_EQ(Case.Class->HasAnyClassFlags(CLASS_CollapseCategories), Case.bCollapsed);
	}
	EXPECT_TRUE(UDlgObject::StaticClass()->HasAnyClassFlags(CLASS_Abstract));

	// The node class is abstract, so its default description is read through an empty script
	// subclass.
	UDlgNode* Node = MakeInstance<UDlgNode>(MakeScriptClass(TEXT("BP_CustomNode_C"), UDlgNode_Custom::StaticClass()));
	EXPECT_EQ(Utf8(Node->GetDesc()), "My Custom Desc");
}

TEST_F(ExtensionTests, WorldComesFromTheOuterElseTheDialogueWorld)
{
	UClass* EventClass = MakeScriptClass(TEXT("BP_WorldEvent_C"), UDlgEventCustom::StaticClass());
	// Placed directly in a package, so following the outers of an object inside it leads to no
	// world.
	UObject* Asset = NewObject<UHelperTestParticipant>(CreatePackage(TEXT("/Game/Tests/Dialogue")));
	UDlgEventCustom* InAsset = MakeInstance<UDlgEventCustom>(EventClass, Asset);

	{
		// No world anywhere (reported by the dialogue world's search).
		FScopedLogCapture Capture(true);
		EXPECT_EQ(InAsset->GetWorld(), nullptr);
		EXPECT_EQ(Capture.CountLines(ELogVerbosity::Error), 1);
	}

	UWorld* Dialogue = AddWorldContext(EWorldType::Game);
	// A second world, distinct from the dialogue world, so each result below tells which of the
	// two lookups supplied it.
	UWorld* Level = AddLooseWorld();
	AActor* Actor = Level->SpawnActor<AActor>();
	// The outer has no world, so the dialogue world is used.
	EXPECT_EQ(InAsset->GetWorld(), Dialogue);
	// The actor lives in Level, and the outer's world wins although a dialogue world exists.
	EXPECT_EQ(MakeInstance<UDlgEventCustom>(EventClass, Actor)->GetWorld(), Level);
	EXPECT_EQ(NewObject<UDlgContext>(Actor)->GetWorld(), Level);

	// Defaults and archetypes have no world, whatever the dialogue world is.
	UDlgManager::SetDialoguePersistentWorldContextObject(Actor);
	for (UClass* Class : {static_cast<UClass*>(UDlgEventCustom::StaticClass()), static_cast<UClass*>(UDlgConditionCustom::StaticClass()),
			 static_cast<UClass*>(UDlgTextArgumentCustom::StaticClass()), static_cast<UClass*>(UDlgNodeData::StaticClass()),
			 static_cast<UClass*>(UDlgContext::StaticClass()), EventClass})
	{
		const UObject* Default = Class->GetDefaultObject();
		ASSERT_NE(Default, nullptr);
		EXPECT_EQ(Default->GetWorld(), nullptr) << Utf8(Class->GetName());
	}
	// Its outer is an actor with a world, yet the archetype flag must take precedence over the
	// outer.
	UDlgEventCustom* Archetype = NewObject<UDlgEventCustom>(Actor, EventClass, NAME_None, RF_ArchetypeObject);
	EXPECT_EQ(Archetype->GetWorld(), nullptr);
}
