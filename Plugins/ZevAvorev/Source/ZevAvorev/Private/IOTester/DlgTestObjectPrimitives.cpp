/*
 * Fills, resets and compares the test objects that the structures point to. Each class handles
 * only its own fields and leaves the rest to Super, so a call works down to the base class and
 * back up. Comparison appends its findings to OutError without clearing it, so the caller should
 * pass an empty string to see just one result.
 */
#include "IOTester/DlgTestObjectPrimitives.h"

#include "DlgHelper.h"
#include "Math/MathUtility.h"

namespace
{
	// SRand draws from the seeded generator in the range 0 to 1, so the text looks like "0.417",
	// and a fixed seed repeats it.
	FString RandomDecimal()
	{
		return FString::SanitizeFloat(FMath::SRand());
	}

	// Must pass before Other is cast to the class. Subclasses of Class are accepted too; a null
	// Other fails and is reported like a wrong class.
	bool HasClass(const UObject* This, const UDlgTestObjectPrimitivesBase* Other, const UClass* Class, FString& OutError)
	{
		if (Other != nullptr && Other->IsA(Class))
		{
			return true;
		}
		OutError += FString::Printf(TEXT("This.Class (%s) != Other.Class (%s)\n"), *FDlgHelper::GetClassNameFromObject(This), *FDlgHelper::GetClassNameFromObject(Other));
		return false;
	}
}

void UDlgTestObjectPrimitivesBase::GenerateRandomData(const FDlgIOTesterOptions& InOptions)
{
	Options = InOptions;
	// The reset comes before the random values, which it would otherwise wipe out.
	SetToDefaults();
	Integer = FMath::Rand();
	String = RandomDecimal();
}

void UDlgTestObjectPrimitivesBase::SetToDefaults()
{
	Integer = 0;
	String.Empty();
}

// Options takes no part in the comparison.
bool UDlgTestObjectPrimitivesBase::IsEqual(const UDlgTestObjectPrimitivesBase* Other, FString& OutError) const
{
	if (Other == nullptr)
	{
		OutError += TEXT("\tOther is nullptr.\n");
		return false;
	}
	// An Integer mismatch is remembered rather than returned at once, so String is still checked.
	// With 3 against 5 and equal strings, one message is added and the result is false.
	bool bIsEqual = true;
	if (Integer != Other->Integer)
	{
		OutError += FString::Printf(TEXT("\tThis.Integer (%d) != Other.Integer (%d)\n"), Integer, Other->Integer);
		bIsEqual = false;
	}
	if (String != Other->String)
	{
		OutError += FString::Printf(TEXT("\tThis.String (%s) != Other.String (%s)\n"), *String, *Other->String);
		return false;
	}
	return bIsEqual;
}

void UDlgTestObjectPrimitives_DefaultToInstanced::GenerateRandomData(const FDlgIOTesterOptions& InOptions)
{
	// Super resets the object before filling its fields, so this class draws its own value
	// afterwards.
	Super::GenerateRandomData(InOptions);
	InstancedChild = FMath::Rand();
}

void UDlgTestObjectPrimitives_DefaultToInstanced::SetToDefaults()
{
	Super::SetToDefaults();
	InstancedChild = 0;
}

bool UDlgTestObjectPrimitives_DefaultToInstanced::IsEqual(const UDlgTestObjectPrimitivesBase* Other, FString& OutError) const
{
	if (!HasClass(this, Other, StaticClass(), OutError))
	{
		return false;
	}
	// Kept instead of returned straight away, so that a mismatch in this class's field is reported
	// along with those from Super.
	const bool bIsEqual = Super::IsEqual(Other, OutError);
	const auto* Typed = static_cast<const ThisClass*>(Other);
	if (InstancedChild != Typed->InstancedChild)
	{
		OutError += FString::Printf(TEXT("\tThis.InstancedChild (%d) != Other.InstancedChild (%d)\n"), InstancedChild, Typed->InstancedChild);
		return false;
	}
	// Reached when this class's field matches; the result can still be false because of Super.
	return bIsEqual;
}

void UDlgTestObjectPrimitives_ChildA::GenerateRandomData(const FDlgIOTesterOptions& InOptions)
{
	Super::GenerateRandomData(InOptions);
	IntegerChildA = FMath::Rand();
}

void UDlgTestObjectPrimitives_ChildA::SetToDefaults()
{
	Super::SetToDefaults();
	IntegerChildA = 0;
}

bool UDlgTestObjectPrimitives_ChildA::IsEqual(const UDlgTestObjectPrimitivesBase* Other, FString& OutError) const
{
	// With a wrong class only the class message is added, as the fields cannot be compared.
	if (!HasClass(this, Other, StaticClass(), OutError))
	{
		return false;
	}
	const bool bIsEqual = Super::IsEqual(Other, OutError);
	const auto* Typed = static_cast<const ThisClass*>(Other);
	if (IntegerChildA != Typed->IntegerChildA)
	{
		OutError += FString::Printf(TEXT("\tThis.IntegerChildA (%d) != Other.IntegerChildA (%d)\n"), IntegerChildA, Typed->IntegerChildA);
		return false;
	}
	return bIsEqual;
}

void UDlgTestObjectPrimitives_ChildB::GenerateRandomData(const FDlgIOTesterOptions& InOptions)
{
	Super::GenerateRandomData(InOptions);
	// Drawn after Super has taken its numbers; changing the order would change the text a fixed
	// seed gives.
	StringChildB = RandomDecimal();
}

void UDlgTestObjectPrimitives_ChildB::SetToDefaults()
{
	Super::SetToDefaults();
	StringChildB.Empty();
}

bool UDlgTestObjectPrimitives_ChildB::IsEqual(const UDlgTestObjectPrimitivesBase* Other, FString& OutError) const
{
	if (!HasClass(this, Other, StaticClass(), OutError))
	{
		return false;
	}
	const bool bIsEqual = Super::IsEqual(Other, OutError);
	const auto* Typed = static_cast<const ThisClass*>(Other);
	if (StringChildB != Typed->StringChildB)
	{
		OutError += FString::Printf(TEXT("\tThis.StringChildB (%s) != Other.StringChildB (%s)\n"), *StringChildB, *Typed->StringChildB);
		return false;
	}
	return bIsEqual;
}

void UDlgTestObjectPrimitives_GrandChildA_Of_ChildA::GenerateRandomData(const FDlgIOTesterOptions& InOptions)
{
	Super::GenerateRandomData(InOptions);
	IntegerGrandChildA_Of_ChildA = FMath::Rand();
}

// A field added to this class needs its reset here, its random value in GenerateRandomData and its
// check in IsEqual.
void UDlgTestObjectPrimitives_GrandChildA_Of_ChildA::SetToDefaults()
{
	Super::SetToDefaults();
	IntegerGrandChildA_Of_ChildA = 0;
}

bool UDlgTestObjectPrimitives_GrandChildA_Of_ChildA::IsEqual(const UDlgTestObjectPrimitivesBase* Other, FString& OutError) const
{
	if (!HasClass(this, Other, StaticClass(), OutError))
	{
		return false;
	}
	// Super runs its own class test on Other, which passes because an object of this class is also
	// one of its parent class.
	const bool bIsEqual = Super::IsEqual(Other, OutError);
	const auto* Typed = static_cast<const ThisClass*>(Other);
	if (IntegerGrandChildA_Of_ChildA != Typed->IntegerGrandChildA_Of_ChildA)
	{
		OutError += FString::Printf(TEXT("\tThis.IntegerGrandChildA_Of_ChildA (%d) != Other.IntegerGrandChildA_Of_ChildA (%d)\n"), IntegerGrandChildA_Of_ChildA, Typed->IntegerGrandChildA_Of_ChildA);
		return false;
	}
	return bIsEqual;
}
