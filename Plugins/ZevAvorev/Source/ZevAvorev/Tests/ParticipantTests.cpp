/*
 * Checks that the Execute_ calls of the dialogue participant interface reach the right native or
 * script implementation and give a default when there is none. EventCases pairs each event with a
 * call, its expected results as text and a script body. The suite setup turns those bodies into
 * script classes once, and the tests then run the same calls against objects of different classes.
 * Script bodies find their parameters by name through reflection, so the names in the table must
 * match those of the interface's functions.
 */
#include <gtest/gtest.h>

#include <functional>

#include "DlgTestEnvironment.h"
#include "DlgDialogueParticipant.h"
#include "Engine/Texture2D.h"
#include "Containers/StringConv.h"
#include "Modules/ModuleManager.h"
#include "Templates/Casts.h"
#include "ParticipantTestTypes.h"
#include "UObject/Package.h"
#include "UObject/PropertyTypes.h"
#include "UObject/ScriptClassBuilder.h"
#include "UObject/UObjectGlobals.h"


namespace
{
	// The Str overloads turn the differing result types into one string type, so that a single
	// table can hold every event. The "text:" prefix marks a text result: an empty one reads
	// "text:".
	FString Str(FName Value) { return Value.ToString(); }
	FString Str(const FText& Value) { return TEXT("text:") + Value.ToString(); }
	FString Str(bool bValue) { return bValue ? TEXT("true") : TEXT("false"); }
	FString Str(int32 Value) { return FString::Printf(TEXT("%d"), Value); }
	// With %g, 2.5f prints as "2.5" and 0.f as "0", which is how the table spells them.
	FString Str(float Value) { return FString::Printf(TEXT("%g"), Value); }
	FString Str(ETextGender Value) { return FString::Printf(TEXT("gender:%d"), int32(Value)); }
	// Without this overload a texture pointer would convert implicitly to bool and print "true" or
	// "false".
	FString Str(const UTexture2D* Value) { return Value ? TEXT("icon") : TEXT("null"); }

	// A parameter of an event's block, found through the interface's function.
	template <typename T>
	T& Parm(const TCHAR* Event, void* Parms, const TCHAR* Name)
	{
		// The signature comes from the interface, not from the implementing class, so the block
		// must be laid out like the interface's function.
		const UFunction* Signature = UDlgDialogueParticipant::StaticClass()->FindFunctionByName(FName(Event));
		// A misspelled event or parameter name stops here instead of leading to a read through a
		// null pointer.
		check(Signature);
		FProperty* Property = Signature->FindPropertyByName(FName(Name));
		check(Property);
		// T must be the property's own C++ type, as the address is simply cast to it. The result
		// refers into the block itself, so assigning to "ReturnValue" sets what the caller
		// receives.
		return *Property->ContainerPtrToValuePtr<T>(Parms);
	}

	// Filled by the suite setup. The icon body reads it when it runs, not when the table is built.
	UTexture2D* TestIcon = nullptr;

	// One row of the event table. Call and ScriptBody are the two ends of the same dispatch: the
	// first passes the arguments, the second checks them or works them into its result.
	struct FEventCase
	{
		const TCHAR* Event;
		std::function<FString(UObject*)> Call;
		// Expected when no implementation answers, or when one runs without setting a result.
		FString Default;
		FString Answer;                                 // native and script implementers both give it
		// Receives only the parameter block and answers by writing its ReturnValue.
		std::function<void(void* Parms)> ScriptBody;
	};

	const TArray<FEventCase>& EventCases()
	{
		// Built on the first call instead of at static initialisation and kept for the whole run,
		// so the returned reference stays valid.
		static const TArray<FEventCase> Cases = {
			{TEXT("GetParticipantName"), [](UObject* O) { return Str(IDlgDialogueParticipant::Execute_GetParticipantName(O)); },
				TEXT("None"), TEXT("Native"),
				[](void* P) { Parm<FName>(TEXT("GetParticipantName"), P, TEXT("ReturnValue")) = TEXT("Native"); }},
			{TEXT("GetParticipantDisplayName"), [](UObject* O) { return Str(IDlgDialogueParticipant::Execute_GetParticipantDisplayName(O, TEXT("Bob"))); },
				TEXT("text:"), TEXT("text:Native:Bob"),
				[](void* P) {
					// The speaker is worked into the answer: "Bob" becomes "Native:Bob", which Str
					// shows as "text:Native:Bob". A lost argument would therefore change the
					// string.
					const FName Speaker = Parm<FName>(TEXT("GetParticipantDisplayName"), P, TEXT("ActiveSpeaker"));
					Parm<FText>(TEXT("GetParticipantDisplayName"), P, TEXT("ReturnValue")) = FText::FromString(TEXT("Native:") + Speaker.ToString());
				}},
			{TEXT("GetParticipantGender"), [](UObject* O) { return Str(IDlgDialogueParticipant::Execute_GetParticipantGender(O)); },
				TEXT("gender:0"), TEXT("gender:1"),
				[](void* P) { Parm<ETextGender>(TEXT("GetParticipantGender"), P, TEXT("ReturnValue")) = ETextGender::Feminine; }},
			{TEXT("GetParticipantIcon"), [](UObject* O) { return Str(IDlgDialogueParticipant::Execute_GetParticipantIcon(O, TEXT("Bob"), TEXT("Happy"))); },
				TEXT("null"), TEXT("icon"),
				[](void* P) {
					// For another state the result is left untouched, so an argument that arrives
					// wrong shows up as "null".
					if (Parm<FName>(TEXT("GetParticipantIcon"), P, TEXT("ActiveSpeakerState")) == TEXT("Happy"))
					{
						Parm<UTexture2D*>(TEXT("GetParticipantIcon"), P, TEXT("ReturnValue")) = TestIcon;
					}
				}},
			{TEXT("CheckCondition"), [](UObject* O) { return Str(IDlgDialogueParticipant::Execute_CheckCondition(O, nullptr, TEXT("Gold"))); },
				TEXT("false"), TEXT("true"),
				[](void* P) { Parm<bool>(TEXT("CheckCondition"), P, TEXT("ReturnValue")) = Parm<FName>(TEXT("CheckCondition"), P, TEXT("ConditionName")) == TEXT("Gold"); }},
			{TEXT("GetFloatValue"), [](UObject* O) { return Str(IDlgDialogueParticipant::Execute_GetFloatValue(O, TEXT("Gold"))); },
				TEXT("0"), TEXT("2.5"),
				[](void* P) { Parm<float>(TEXT("GetFloatValue"), P, TEXT("ReturnValue")) = Parm<FName>(TEXT("GetFloatValue"), P, TEXT("ValueName")) == TEXT("Gold") ? 2.5f : -1.f; }},
			{TEXT("GetIntValue"), [](UObject* O) { return Str(IDlgDialogueParticipant::Execute_GetIntValue(O, TEXT("Gold"))); },
				TEXT("0"), TEXT("5"),
				[](void* P) { Parm<int32>(TEXT("GetIntValue"), P, TEXT("ReturnValue")) = Parm<FName>(TEXT("GetIntValue"), P, TEXT("ValueName")) == TEXT("Gold") ? 5 : -1; }},
			{TEXT("GetBoolValue"), [](UObject* O) { return Str(IDlgDialogueParticipant::Execute_GetBoolValue(O, TEXT("Gold"))); },
				TEXT("false"), TEXT("true"),
				[](void* P) { Parm<bool>(TEXT("GetBoolValue"), P, TEXT("ReturnValue")) = Parm<FName>(TEXT("GetBoolValue"), P, TEXT("ValueName")) == TEXT("Gold"); }},
			{TEXT("GetNameValue"), [](UObject* O) { return Str(IDlgDialogueParticipant::Execute_GetNameValue(O, TEXT("Gold"))); },
				TEXT("None"), TEXT("Native"),
				[](void* P) {
					// Same pattern as for the icon: a wrong ValueName leaves the result at None,
					// which differs from the expected "Native".
					if (Parm<FName>(TEXT("GetNameValue"), P, TEXT("ValueName")) == TEXT("Gold"))
					{
						Parm<FName>(TEXT("GetNameValue"), P, TEXT("ReturnValue")) = TEXT("Native");
					}
				}},
			{TEXT("OnDialogueEvent"), [](UObject* O) { return Str(IDlgDialogueParticipant::Execute_OnDialogueEvent(O, nullptr, TEXT("Open"))); },
				TEXT("false"), TEXT("true"),
				[](void* P) { Parm<bool>(TEXT("OnDialogueEvent"), P, TEXT("ReturnValue")) = Parm<FName>(TEXT("OnDialogueEvent"), P, TEXT("EventName")) == TEXT("Open"); }},
			{TEXT("ModifyFloatValue"), [](UObject* O) { return Str(IDlgDialogueParticipant::Execute_ModifyFloatValue(O, TEXT("Gold"), true, 1.5f)); },
				TEXT("false"), TEXT("true"),
				[](void* P) {
					// True needs both arguments to arrive. Comparing floats with == works because
					// 1.5 has an exact binary form and is only passed along.
					Parm<bool>(TEXT("ModifyFloatValue"), P, TEXT("ReturnValue")) = Parm<bool>(TEXT("ModifyFloatValue"), P, TEXT("bDelta")) && Parm<float>(TEXT("ModifyFloatValue"), P, TEXT("Value")) == 1.5f;
				}},
			{TEXT("ModifyIntValue"), [](UObject* O) { return Str(IDlgDialogueParticipant::Execute_ModifyIntValue(O, TEXT("Gold"), true, -3)); },
				TEXT("false"), TEXT("true"),
				[](void* P) {
					// A negative amount is used, so the sign has to survive the trip through the
					// block as well.
					Parm<bool>(TEXT("ModifyIntValue"), P, TEXT("ReturnValue")) = Parm<bool>(TEXT("ModifyIntValue"), P, TEXT("bDelta")) && Parm<int32>(TEXT("ModifyIntValue"), P, TEXT("Value")) == -3;
				}},
			{TEXT("ModifyBoolValue"), [](UObject* O) { return Str(IDlgDialogueParticipant::Execute_ModifyBoolValue(O, TEXT("Gold"), true)); },
				TEXT("false"), TEXT("true"),
				[](void* P) { Parm<bool>(TEXT("ModifyBoolValue"), P, TEXT("ReturnValue")) = Parm<bool>(TEXT("ModifyBoolValue"), P, TEXT("bNewValue")); }},
			{TEXT("ModifyNameValue"), [](UObject* O) { return Str(IDlgDialogueParticipant::Execute_ModifyNameValue(O, TEXT("Gold"), TEXT("Rich"))); },
				TEXT("false"), TEXT("true"),
				[](void* P) { Parm<bool>(TEXT("ModifyNameValue"), P, TEXT("ReturnValue")) = Parm<FName>(TEXT("ModifyNameValue"), P, TEXT("NameValue")) == TEXT("Rich"); }},
		};
		return Cases;
	}

	// Holds the script classes that the tests share. Objects are made by each test for itself, so
	// state on them does not carry over.
	class ParticipantTests : public ::testing::Test
	{
	protected:
		static void SetUpTestSuite()
		{
			// Comes before the first object, package or class is made.
			StartDialogueTestEnvironment();
			// ScriptClass doubles as the mark that setup has run. When Google Test repeats the
			// suite in one process, setup is called again, and without this return the same
			// package and class names would be built a second time.
			if (ScriptClass)
			{
				return;
			}
			TestIcon = NewObject<UTexture2D>(GetTransientPackage());
			// The garbage collector does not see plain static pointers, so the icon, the package
			// and the classes are rooted to survive a collection.
			TestIcon->AddToRoot();

			UPackage* Package = CreatePackage(TEXT("/Game/Tests/BP_ParticipantTest"));
			Package->AddToRoot();
			FScriptClassBuilder Builder(Package, TEXT("BP_ParticipantTest_C"), UObject::StaticClass());
			Builder.Implements(UDlgDialogueParticipant::StaticClass());
			for (const FEventCase& Case : EventCases())
			{
				// The body is copied into the lambda, and the object argument is dropped because
				// the bodies work on the block alone.
				Builder.AddFunction(Case.Event, [Body = Case.ScriptBody](UObject*, void* Parms) { Body(Parms); });
			}
			ScriptClass = Builder.Build();
			ScriptClass->AddToRoot();

			// Implements every event in script but never sets a result.
			FScriptClassBuilder SilentBuilder(Package, TEXT("BP_ParticipantSilent_C"), UObject::StaticClass());
			SilentBuilder.Implements(UDlgDialogueParticipant::StaticClass());
			for (const FEventCase& Case : EventCases())
			{
				// The empty body leaves ReturnValue as the caller prepared it, so these calls are
				// expected to give the Default column.
				SilentBuilder.AddFunction(Case.Event, [](UObject*, void*) {});
			}
			SilentScriptClass = SilentBuilder.Build();
			SilentScriptClass->AddToRoot();

			// A script subclass of the native implementer that overrides only GetIntValue.
			FScriptClassBuilder OverrideBuilder(Package, TEXT("BP_ParticipantOverride_C"), UParticipantTestNative::StaticClass());
			// This builder makes no Implements call, as the interface comes with the native
			// parent. The interface's own function is passed in with the body. The answer 42
			// cannot be mistaken for the native 5.
			OverrideBuilder.AddFunction(TEXT("GetIntValue"), [](UObject*, void* Parms) { Parm<int32>(TEXT("GetIntValue"), Parms, TEXT("ReturnValue")) = 42; },
				UDlgDialogueParticipant::StaticClass()->FindFunctionByName(TEXT("GetIntValue")));
			OverrideClass = OverrideBuilder.Build();
			OverrideClass->AddToRoot();
		}

		// Null until SetUpTestSuite has run, so the three classes can be used only from tests of
		// this fixture.
		static inline UClass* ScriptClass = nullptr;
		static inline UClass* SilentScriptClass = nullptr;
		static inline UClass* OverrideClass = nullptr;
	};
}

TEST_F(ParticipantTests, InterfaceClassIsRegisteredInThePluginPackage)
{
	UClass* Interface = UDlgDialogueParticipant::StaticClass();
	// Native classes live in a package named /Script/ plus the module, and the class name drops
	// its U prefix.
	EXPECT_EQ(Interface->GetPathName(), FString(TEXT("/Script/ZevAvorev.DlgDialogueParticipant")));
	EXPECT_TRUE(Interface->HasAnyClassFlags(CLASS_Interface));
	EXPECT_TRUE(Interface->HasAnyClassFlags(CLASS_Abstract));
	EXPECT_TRUE(UParticipantTestNative::StaticClass()->ImplementsInterface(Interface));
	EXPECT_TRUE(ScriptClass->ImplementsInterface(Interface));
	// Having functions of the same names does not make a class an implementer.
	EXPECT_FALSE(UParticipantTestDecoy::StaticClass()->ImplementsInterface(Interface));
}

// Every event against: native implementer, script implementer, script implementer that never sets its
// result, an object implementing nothing, a decoy with same-named functions of other shapes, and null.
TEST_F(ParticipantTests, EveryEventDispatchesToTheRightImplementationOrGivesItsDefault)
{
	UParticipantTestNative* Native = NewObject<UParticipantTestNative>(GetTransientPackage());
	// Gives the native object the same texture that the script body returns.
	Native->Icon = TestIcon;
	// The class exists only at run time, so the C++ type is plain UObject and the real class is
	// passed as an argument.
	UObject* Script = NewObject<UObject>(GetTransientPackage(), ScriptClass);
	UObject* Silent = NewObject<UObject>(GetTransientPackage(), SilentScriptClass);
	// A package serves as an object whose class does not have the interface.
	UObject* Plain = NewObject<UPackage>(GetTransientPackage());
	UParticipantTestDecoy* Decoy = NewObject<UParticipantTestDecoy>(GetTransientPackage());

	for (const FEventCase& Case : EventCases())
	{
		// Adds the event's name to failure messages, since all events share the checks below.
		SCOPED_TRACE(TCHAR_TO_UTF8(Case.Event));
		EXPECT_EQ(Case.Call(Native), Case.Answer);
		EXPECT_EQ(Case.Call(Script), Case.Answer);
		EXPECT_EQ(Case.Call(Silent), Case.Default);
		EXPECT_EQ(Case.Call(Plain), Case.Default);
		EXPECT_EQ(Case.Call(Decoy), Case.Default);
		EXPECT_EQ(Case.Call(nullptr), Case.Default);
	}
	// A default result alone would not prove that no decoy function ran. Checking after the loop
	// covers every event with one count.
	EXPECT_EQ(Decoy->Calls, 0);
}

// Adds to the table test, where a result of true says little about the exact arguments that a
// native action received.
TEST_F(ParticipantTests, NativeActionsReceiveTheirArguments)
{
	UParticipantTestNative* Native = NewObject<UParticipantTestNative>(GetTransientPackage());
	const struct
	{
		std::function<bool(UObject*)> Call;
		// The arguments joined by spaces, with bools as 1 or 0: "Gold 0 -3" is the name Gold,
		// bDelta false and the value -3.
		const TCHAR* Expected;
	} Cases[] = {
		{[](UObject* O) { return IDlgDialogueParticipant::Execute_OnDialogueEvent(O, nullptr, TEXT("Open")); }, TEXT("Open")},
		{[](UObject* O) { return IDlgDialogueParticipant::Execute_ModifyFloatValue(O, TEXT("Gold"), true, 1.5f); }, TEXT("Gold 1 1.5")},
		{[](UObject* O) { return IDlgDialogueParticipant::Execute_ModifyIntValue(O, TEXT("Gold"), false, -3); }, TEXT("Gold 0 -3")},
		{[](UObject* O) { return IDlgDialogueParticipant::Execute_ModifyBoolValue(O, TEXT("Flag"), true); }, TEXT("Flag 1")},
		{[](UObject* O) { return IDlgDialogueParticipant::Execute_ModifyNameValue(O, TEXT("Mood"), TEXT("Rich")); }, TEXT("Mood Rich")},
	};
	for (const auto& Case : Cases)
	{
		EXPECT_TRUE(Case.Call(Native));
		// All cases use one object, so LastCall has to be compared before the next call replaces
		// it.
		EXPECT_EQ(Native->LastCall, FString(Case.Expected));
	}
}

TEST_F(ParticipantTests, ScriptOverrideWinsOnlyForTheEventItOverrides)
{
	// The cast succeeds because OverrideClass was built with UParticipantTestNative as its parent.
	UParticipantTestNative* Object = Cast<UParticipantTestNative>(NewObject<UObject>(GetTransientPackage(), OverrideClass));
	ASSERT_NE(Object, nullptr);
	// The script answer 42 replaces the native 5, while the two events below have no override and
	// must still give the native answers.
	EXPECT_EQ(IDlgDialogueParticipant::Execute_GetIntValue(Object, TEXT("Gold")), 42);
	EXPECT_EQ(IDlgDialogueParticipant::Execute_GetFloatValue(Object, TEXT("Gold")), 2.5f);
	EXPECT_EQ(IDlgDialogueParticipant::Execute_GetParticipantName(Object), FName(TEXT("Native")));
}

TEST_F(ParticipantTests, PendingKillParticipantIsStillDispatched)
{
	UParticipantTestNative* Native = NewObject<UParticipantTestNative>(GetTransientPackage());
	// This only flags the object. Its memory stays until a garbage collection, so the pointer can
	// still be used here.
	Native->MarkPendingKill();
	// The answer is the native 5 and not the default 0. FVXReflectionHelper behaves differently
	// and treats such an object like null.
	EXPECT_EQ(IDlgDialogueParticipant::Execute_GetIntValue(Native, TEXT("Gold")), 5);
}
