/*
 * Checks that reflected functions can be found, described and run. Lookup goes through a UClass,
 * while ProcessEvent runs a function on a raw parameter block, whose layout must match the
 * function's reflected properties, with the return value last. Other tests reach the same
 * functions from C++, by calling events and the interface's Execute_ helpers, or by stepping an
 * FFrame by hand. Results come back in the block, in out arguments or in a field of the object.
 */
#include <gtest/gtest.h>

#include "ReflectionFixture.h"
#include "UObject/Class.h"
#include "UObject/ScriptMacros.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/PropertyTypes.h"

void RegisterCoreUObjectTestsTypes();

namespace
{
	class FunctionTests : public ::testing::Test
	{
	protected:
		static void SetUpTestSuite() { RegisterCoreUObjectTestsTypes(); }
	};

	// The parameter block of AddNumbers as the header tool lays it out.
	struct FAddNumbersParms
	{
		// Member order and types must follow the function's parameters, since values are found by
		// offset. More is stored by value here although the parameter is a reference.
		int32 A;
		TArray<int32> More;
		int32 OutCount;
		float Scale;
		int32 ReturnValue;
	};
}

TEST_F(FunctionTests, FunctionsHaveFlagsAndParameters)
{
	// The lower-case spelling is deliberate: function lookup ignores case.
	UFunction* Add = UTestObject::StaticClass()->FindFunctionByName(TEXT("addnumbers"));
	ASSERT_NE(Add, nullptr);
	EXPECT_TRUE(Add->HasAllFunctionFlags(FUNC_Native | FUNC_BlueprintCallable | FUNC_Public | FUNC_Final | FUNC_HasOutParms | FUNC_HasDefaults));
	// Four arguments plus the return value, which counts as a parameter.
	EXPECT_EQ(Add->NumParms, 5);
	EXPECT_EQ(Add->ParmsSize, sizeof(FAddNumbersParms));
	TArray<FString> Names;
	for (TFieldIterator<FProperty> It(Add); It; ++It) { Names.Add(It->GetName()); }
	EXPECT_EQ(Names, (TArray<FString>{TEXT("A"), TEXT("More"), TEXT("OutCount"), TEXT("Scale"), TEXT("ReturnValue")}));
	EXPECT_TRUE(Add->FindPropertyByName(TEXT("More"))->HasAllPropertyFlags(CPF_Parm | CPF_ConstParm | CPF_ReferenceParm));
	// A const reference such as More is flagged as a reference parameter, a writable one as an out
	// parameter. The return value carries the out flag as well.
	EXPECT_TRUE(Add->FindPropertyByName(TEXT("OutCount"))->HasAllPropertyFlags(CPF_Parm | CPF_OutParm));
	EXPECT_TRUE(Add->GetReturnProperty()->HasAllPropertyFlags(CPF_Parm | CPF_OutParm | CPF_ReturnParm));
	EXPECT_EQ(Add->ReturnValueOffset, offsetof(FAddNumbersParms, ReturnValue));
	EXPECT_EQ(Add->GetOuterUClass(), UTestObject::StaticClass());

	UFunction* Describe = UTestObject::StaticClass()->FindFunctionByName(TEXT("Describe"));
	EXPECT_TRUE(Describe->HasAllFunctionFlags(FUNC_Static | FUNC_BlueprintPure));
	UFunction* Query = UTestObject::StaticClass()->FindFunctionByName(TEXT("QueryValue"));
	EXPECT_TRUE(Query->HasAllFunctionFlags(FUNC_Event | FUNC_BlueprintEvent | FUNC_Const));
	EXPECT_FALSE(Query->HasAnyFunctionFlags(FUNC_Native));
	// QueryValue is an event without a C++ body, so there is no native function to point to.
	EXPECT_EQ(Query->GetNativeFunc(), nullptr);
	// Found through the super class, not through interfaces.
	EXPECT_EQ(UTestChild::StaticClass()->FindFunctionByName(TEXT("Poke")), UTestObject::StaticClass()->FindFunctionByName(TEXT("Poke")));
	// UTestChild changes what Poke does, as a later test shows, yet has no UFunction of its own
	// for it; the lookup above succeeds through the super class.
	EXPECT_EQ(UTestChild::StaticClass()->FindFunctionByName(TEXT("Poke"), EIncludeSuperFlag::ExcludeSuper), nullptr);
	EXPECT_EQ(NewObject<UTestChild>()->FindFunction(TEXT("Speak")), nullptr);
	EXPECT_NE(UTestSpeaker::StaticClass()->FindFunctionByName(TEXT("Speak")), nullptr);
}

TEST_F(FunctionTests, ProcessEventRunsTheNativeThunk)
{
	UTestObject* Object = NewObject<UTestObject>();
	// Value-initialised, so OutCount and ReturnValue start at 0 and the checks below see what the
	// call wrote.
	FAddNumbersParms Parms{};
	Parms.A = 1;
	Parms.More = {2, 3};
	Parms.Scale = 2.0f;
	Object->ProcessEvent(Object->FindFunctionChecked(TEXT("AddNumbers")), &Parms);
	EXPECT_EQ(Parms.ReturnValue, 12);
	EXPECT_EQ(Parms.OutCount, 2);

	// Without arguments the block is just the return value. The struct constructs and destroys the
	// FString, so the returned text belongs to the caller.
	struct { FString ReturnValue; } GetParms;
	Object->ProcessEvent(Object->FindFunctionChecked(TEXT("GetStringValue")), &GetParms);
	EXPECT_EQ(GetParms.ReturnValue, FString(TEXT("Hello")));

	// Describe is static, so the object it describes travels as a parameter, even though
	// ProcessEvent still needs an instance to be called on.
	struct { const UTestObject* Object; FString ReturnValue; } DescribeParms{Object, FString()};
	Object->ProcessEvent(Object->FindFunctionChecked(TEXT("Describe")), &DescribeParms);
	EXPECT_EQ(DescribeParms.ReturnValue, Object->GetName());
}

TEST_F(FunctionTests, EventsDispatchThroughReflection)
{
	UTestObject* Object = NewObject<UTestObject>();
	UTestChild* Child = NewObject<UTestChild>();
	// A native event runs the most-derived _Implementation through its thunk.
	EXPECT_EQ(Object->Poke(5), 10);
	EXPECT_EQ(Child->Poke(5), 15);
	// An implementable event nobody implements does nothing and returns the default.
	EXPECT_EQ(Object->QueryValue(TEXT("Anything")), 0.0f);
	// A pending-kill object runs nothing.
	UTestObject* Dying = NewObject<UTestObject>();
	Dying->MarkPendingKill();
	// A live object would answer 10 here; 0 is the default return value.
	EXPECT_EQ(Dying->Poke(5), 0);
}

TEST_F(FunctionTests, CustomThunkReadsTheFrame)
{
	UTestObject* Object = NewObject<UTestObject>();
	// One int32 can serve as the whole block, because the only value read lies at its start.
	int32 Parms = 77;
	Object->ProcessEvent(Object->FindFunctionChecked(TEXT("Wildcard")), &Parms);
	EXPECT_EQ(Object->LastWildcard, 77);

	struct { int32 A; FString B; int32 ReturnValue; } SumParms{2, TEXT("abc"), 0};
	Object->ProcessEvent(Object->FindFunctionChecked(TEXT("SumTwo")), &SumParms);
	EXPECT_EQ(SumParms.ReturnValue, 50);

	UFunction* Function = Object->FindFunctionChecked(TEXT("Wildcard"));
	FFrame Frame(Object, Function, &Parms);
	int32 Copy = 0;
	// Step copies the next parameter into Copy and notes its property and address in the frame.
	// That lets a custom thunk handle a value whose type it learns only at run time.
	Frame.Step(Object, &Copy);
	EXPECT_EQ(Copy, 77);
	EXPECT_EQ(Frame.MostRecentProperty, Function->ChildProperties);
	EXPECT_EQ(Frame.MostRecentPropertyAddress, reinterpret_cast<uint8*>(&Parms));
}

TEST_F(FunctionTests, InterfaceExecuteUsesNativeImplementationOrDefault)
{
	UTestChild* Child = NewObject<UTestChild>();
	int32 Volume = 0;
	EXPECT_EQ(ITestSpeaker::Execute_Speak(Child, TEXT("Hi"), Volume), 1);
	EXPECT_EQ(Volume, 9);
	// Calling the event on the interface dispatches the same way.
	Volume = 0;
	EXPECT_EQ(static_cast<ITestSpeaker*>(Child)->Speak(TEXT("Hi"), Volume), 1);
	EXPECT_EQ(Volume, 9);
	// No implementation: the default result, out parameters untouched.
	UTestObject* Plain = NewObject<UTestObject>();
	// Starts at 4, not 0, so that an untouched value can be told from one reset to zero.
	Volume = 4;
	EXPECT_EQ(ITestSpeaker::Execute_Speak(Plain, TEXT("Hi"), Volume), 0);
	EXPECT_EQ(Volume, 4);
	// A null object is accepted too and gives the same default.
	EXPECT_EQ(ITestSpeaker::Execute_Speak(nullptr, TEXT("Hi"), Volume), 0);
	ITestSpeaker::Execute_Hear(Child, TEXT("ignored"));
}
