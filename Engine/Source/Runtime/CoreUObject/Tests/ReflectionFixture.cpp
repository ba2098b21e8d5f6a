/*
 * Holds the bodies of the fixture's functions: ordinary ones, thunks that unpack their arguments
 * from the script stack by hand, and a collector callback for a reference without a property.
 */
#include "ReflectionFixture.h"

#include "UObject/GarbageCollection.h"
#include "UObject/UObjectGlobals.h"

int32 UTestObject::AddNumbers(int32 A, const TArray<int32>& More, int32& OutCount, float Scale)
{
	int32 Sum = A;
	for (const int32 Value : More) { Sum += Value; }
	OutCount = More.Num();
	return int32(float(Sum) * Scale);
}

FString UTestObject::Describe(const UTestObject* Object)
{
	return Object ? Object->GetName() : FString(TEXT("null"));
}

int32 UTestObject::Poke_Implementation(int32 Strength)
{
	return Strength * 2;
}

DEFINE_FUNCTION(UTestObject::execWildcard)
{
	Stack.Step(Stack.Object, nullptr);
	FProperty* Property = Stack.MostRecentProperty;
	// The step had no destination buffer, so the value is read where it lies, and only once its
	// property proves to be an int.
	const int32* Value = reinterpret_cast<const int32*>(Stack.MostRecentPropertyAddress);
	P_FINISH;
	if (Property && Property->IsA<FIntProperty>()) { P_THIS->LastWildcard = *Value; }
}

UTestChild::UTestChild()
{
	Sub = CreateDefaultSubobject<UTestObject>(TEXT("Sub"));
}

UTestConfigObject::UTestConfigObject(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
}

int32 UTestObject::SumTwo(int32 A, const FString& B)
{
	return A + B.Len();
}

// The factor ten tells the thunk from a direct call: SumTwo(2, "abc") returns 5, but 10 times
// that, 50, through here.
DEFINE_FUNCTION(UTestObject::execSumTwo)
{
	P_GET_PROPERTY(FIntProperty, Z_Param_A);
	P_GET_PROPERTY_REF(FStrProperty, Z_Param_B);
	P_FINISH;
	*static_cast<int32*>(RESULT_PARAM) = P_THIS->SumTwo(Z_Param_A, Z_Param_B) * 10;
}

void UTestHiddenHolder::AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector)
{
	Super::AddReferencedObjects(InThis, Collector);
	Collector.AddReferencedObject(static_cast<UTestHiddenHolder*>(InThis)->Hidden, InThis);
}
