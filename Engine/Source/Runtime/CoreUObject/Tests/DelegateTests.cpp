/*
 * Checks dynamic delegates held as UObject properties and native delegates declared here, through
 * binding, calling, unbinding and the loss of the target. Targets are bound by method pointer, by
 * function name or by lambda, and results are read back through return values, LastReceived and
 * out parameters. The fixture registers the reflected test types first, because class and function
 * lookups depend on it. Objects that have to outlive a collection are rooted; those meant to die
 * are not.
 */
#include <gtest/gtest.h>

#include "Delegates/DelegateCombinations.h"
#include "ReflectionFixture.h"
#include "UObject/GarbageCollection.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/PropertyTypes.h"
#include "UObject/UObjectDelegateInstances.h"

void RegisterCoreUObjectTestsTypes();

namespace
{
	class DelegateTests : public ::testing::Test
	{
	protected:
		static void SetUpTestSuite() { RegisterCoreUObjectTestsTypes(); }
	};
}

TEST_F(DelegateTests, MulticastBroadcastsToBoundObjectsAndSkipsDeadOnes)
{
	UTestObject* Source = NewObject<UTestObject>();
	Source->AddToRoot();
	UTestObject* A = NewObject<UTestObject>();
	UTestObject* B = NewObject<UTestObject>();
	// Source and A are both used after the CollectGarbage call further down, so both are rooted; B
	// is not.
	A->AddToRoot();
	Source->OnValue.AddDynamic(A, &UTestObject::ReceiveValue);
	Source->OnValue.AddDynamic(B, &UTestObject::ReceiveValue);
	EXPECT_TRUE(Source->OnValue.IsAlreadyBound(A, &UTestObject::ReceiveValue));
	Source->OnValue.Broadcast(5);
	EXPECT_EQ(A->LastReceived, 5);
	EXPECT_EQ(B->LastReceived, 5);

	// Removal takes the same object and method pair as binding. A keeps 5 while B moves on to 6,
	// so only A's entry went.
	Source->OnValue.RemoveDynamic(A, &UTestObject::ReceiveValue);
	EXPECT_FALSE(Source->OnValue.IsAlreadyBound(A, &UTestObject::ReceiveValue));
	Source->OnValue.Broadcast(6);
	EXPECT_EQ(A->LastReceived, 5);
	EXPECT_EQ(B->LastReceived, 6);

	// B is only weakly held: once collected the broadcast skips it.
	CollectGarbage();
	EXPECT_FALSE(GUObjectArray.IsLiveObject(B));
	Source->OnValue.Broadcast(7);
	EXPECT_FALSE(Source->OnValue.IsBound());
	// A function name the target does not have is never called.
	Source->OnValue.AddDynamic(A, &UTestObject::NotReflected);
	// The entry for NotReflected does not count as bound, so 8 reaches nobody and A still holds
	// the 5 from the first broadcast.
	EXPECT_FALSE(Source->OnValue.IsBound());
	Source->OnValue.Broadcast(8);
	EXPECT_EQ(A->LastReceived, 5);
	A->RemoveFromRoot();
	Source->RemoveFromRoot();
}

TEST_F(DelegateTests, SingleCastExecutesByFunctionName)
{
	UTestObject* Object = NewObject<UTestObject>();
	EXPECT_FALSE(Object->Query.IsBound());
	// Executing while unbound is allowed: it calls nothing and yields the default int32, 0.
	EXPECT_EQ(Object->Query.Execute(2), 0);
	Object->Query.BindUFunction(Object, TEXT("Triple"));
	EXPECT_TRUE(Object->Query.IsBound());
	EXPECT_EQ(Object->Query.Execute(4), 12);
	Object->Query.Unbind();
	EXPECT_FALSE(Object->Query.IsBound());
	Object->Query.BindDynamic(Object, &UTestObject::Triple);
	// Binding by method pointer still ends up as a function name, without the class qualifier.
	EXPECT_EQ(Object->Query.GetFunctionName(), FName(TEXT("Triple")));
}

TEST_F(DelegateTests, DelegatePropertiesCarryTheirSignature)
{
	UClass* Class = UTestObject::StaticClass();
	FMulticastDelegateProperty* OnValue = CastField<FMulticastDelegateProperty>(Class->FindPropertyByName(TEXT("OnValue")));
	// CastField gives null for a property of another kind, so the ASSERT ends the test before the
	// dereferences below.
	ASSERT_NE(OnValue, nullptr);
	EXPECT_TRUE(OnValue->HasAnyPropertyFlags(CPF_BlueprintAssignable));
	ASSERT_NE(OnValue->SignatureFunction, nullptr);
	EXPECT_EQ(OnValue->SignatureFunction->GetName(), FString(TEXT("OnTestValue__DelegateSignature")));
	EXPECT_TRUE(OnValue->SignatureFunction->HasAllFunctionFlags(FUNC_Delegate | FUNC_MulticastDelegate));
	EXPECT_NE(OnValue->SignatureFunction->FindPropertyByName(TEXT("Value")), nullptr);
	EXPECT_TRUE(OnValue->SignatureFunction->IsSignatureCompatibleWith(Class->FindFunctionByName(TEXT("ReceiveValue"))));
	FDelegateProperty* Query = CastField<FDelegateProperty>(Class->FindPropertyByName(TEXT("Query")));
	ASSERT_NE(Query, nullptr);
	EXPECT_NE(Query->SignatureFunction->GetReturnProperty(), nullptr);
	// With a null outer the path has to be absolute. It leads to the very UFunction the property
	// points to, not to an equal copy.
	EXPECT_EQ(FindObject<UFunction>(nullptr, TEXT("/Script/CoreUObjectTests.TestQuery__DelegateSignature")), Query->SignatureFunction);
}

namespace
{
	DECLARE_DELEGATE_RetVal_OneParam(int32, FNativeQuery, int32);
	DECLARE_MULTICAST_DELEGATE_OneParam(FNativeNotify, int32);
	// Mixes a value, a const reference, an output reference and a float, so that a call by name
	// has to pass each kind correctly.
	DECLARE_DELEGATE_RetVal_FourParams(int32, FNativeAdd, int32, const TArray<int32>&, int32&, float);
}

TEST_F(DelegateTests, ObjectBoundDelegatesHoldTheirObjectWeakly)
{
	UTestObject* Target = NewObject<UTestObject>();
	FNativeQuery ByMethod = FNativeQuery::CreateUObject(Target, &UTestObject::Triple);
	FNativeQuery ByName;
	ByName.BindUFunction(Target, TEXT("Triple"));
	int32 Calls = 0;
	// Target is only the lifetime guard here, as the lambda does not use it. Calls is captured by
	// reference and counts the runs for the last check of the test.
	FNativeQuery ByLambda = FNativeQuery::CreateWeakLambda(Target, [&Calls](int32 Value) { ++Calls; return Value + 1; });
	FNativeNotify Notify;
	Notify.AddUObject(Target, &UTestObject::ReceiveValue);
	Notify.AddUFunction(Target, TEXT("ReceiveValue"));

	EXPECT_EQ(ByMethod.Execute(2), 6);
	EXPECT_EQ(ByName.Execute(3), 9);
	EXPECT_EQ(ByLambda.Execute(4), 5);
	EXPECT_EQ(ByMethod.GetUObject(), Target);
	EXPECT_TRUE(ByName.IsBoundToObject(Target));
	Notify.Broadcast(13);
	EXPECT_EQ(Target->LastReceived, 13);

	// By name, with a const-reference array and an out parameter.
	FNativeAdd Add;
	Add.BindUFunction(Target, TEXT("AddNumbers"));
	int32 Count = 0;
	// The result fits (1 + 2 + 3) * 2 = 12, and Count returns the number of array elements.
	EXPECT_EQ(Add.Execute(1, TArray<int32>{2, 3}, Count, 2.0f), 12);
	EXPECT_EQ(Count, 2);

	// A missing function is not called: the result is the default.
	FNativeQuery Missing;
	Missing.BindUFunction(Target, TEXT("NoSuchFunction"));
	EXPECT_EQ(Missing.Execute(1), 0);
	FNativeQuery WrongShape;
	// AddNumbers exists, but its parameters do not fit one int32 in and one out, so Execute gives
	// the default 0.
	WrongShape.BindUFunction(Target, TEXT("AddNumbers"));
	EXPECT_EQ(WrongShape.Execute(1), 0);

	// Pending kill and then collected: nothing is bound any more and nothing runs.
	Target->MarkPendingKill();
	// Marking alone unbinds: the object's memory is still there until the collection below.
	EXPECT_FALSE(ByMethod.IsBound());
	EXPECT_FALSE(ByName.IsBound());
	EXPECT_FALSE(ByLambda.IsBound());
	CollectGarbage();
	EXPECT_FALSE(ByMethod.IsBound());
	EXPECT_EQ(ByMethod.GetUObject(), nullptr);
	Notify.Broadcast(14);
	EXPECT_FALSE(Notify.IsBound());
	// Still the single run from Execute(4).
	EXPECT_EQ(Calls, 1);
}
