/*
 * Supplies the values for write-and-read tests and the means to judge the result.
 * FTextFormatTestBase starts the environment once for each suite and gives each test a new Owner.
 * FTextFormatGenerator draws from the global FMath streams, which its constructor seeds, and its
 * Fill overloads call each other for nested structures. FTextFormatComparer walks two values
 * through reflection, going from structures to containers to objects and back, and collects
 * messages in Errors. The outer of an object carries meaning in both: objects directly in a
 * package stand for references, others for values written in full.
 */
#pragma once

// Shared by the text-format tests: a generator that fills the test types from a seeded
// source as their member names ask, and a deep comparison that describes every difference.

#include <gtest/gtest.h>

#include <string>

#include "Containers/StringConv.h"
#include "DlgTestEnvironment.h"
#include "Engine/Texture2D.h"
#include "IOTester/DlgIOTesterTypes.h"
#include "IOTester/DlgTestObjectPrimitives.h"
#include "Math/MathUtility.h"
#include "Templates/Casts.h"
#include "UObject/Package.h"
#include "UObject/PropertyTypes.h"
#include "UObject/UObjectGlobals.h"

// Turns engine strings into std::string, which GoogleTest can compare and print as readable text.
inline std::string Utf8(const FString& Text)
{
	return StringConv::FStringToUTF8(Text);
}

// The test object classes that can be made.
inline const TArray<UClass*>& TestObjectClasses()
{
	// Built on the first call and kept until the program ends, so the returned reference stays
	// valid and no class is asked for before a test needs it.
	static const TArray<UClass*> Classes = {UDlgTestObjectPrimitivesBase::StaticClass(), UDlgTestObjectPrimitives_DefaultToInstanced::StaticClass(),
		UDlgTestObjectPrimitives_ChildA::StaticClass(), UDlgTestObjectPrimitives_ChildB::StaticClass(), UDlgTestObjectPrimitives_GrandChildA_Of_ChildA::StaticClass()};
	return Classes;
}

// An empty tag that carries a type as a function argument, so a generic lambda can receive a
// structure type without a value of it being built.
template <typename T>
struct TTestStructType
{
	using Type = T;
};

// Calls Function with a TTestStructType of each test structure.
template <typename FunctionType>
void ForEachTestStruct(FunctionType&& Function)
{
	// A new test structure needs a line here and a matching Fill overload in the generator, or the
	// round trip either misses it or does not compile.
	Function(TTestStructType<FDlgTestStructPrimitives>());
	Function(TTestStructType<FDlgTestArrayPrimitive>());
	Function(TTestStructType<FDlgTestSetPrimitive>());
	Function(TTestStructType<FDlgTestMapPrimitive>());
	Function(TTestStructType<FDlgTestArrayComplex>());
	Function(TTestStructType<FDlgTestSetComplex>());
	Function(TTestStructType<FDlgTestMapComplex>());
	Function(TTestStructType<FDlgTestStructComplex>());
}

// Suites whose values hold objects made inside a fresh Owner for each test.
class FTextFormatTestBase : public ::testing::Test
{
protected:
	static void SetUpTestSuite() { StartDialogueTestEnvironment(); }

	// Runs before each test, so objects made in one test do not share an outer with those of the
	// next.
	void SetUp() override { Owner = NewObject<UDlgTestObjectPrimitivesBase>(GetTransientPackage()); }

	UObject* Owner = nullptr;
};

// Fills test values. Objects written in full are made inside Owner; objects meant to be written as
// references are made in the transient package (top-level assets).
class FTextFormatGenerator
{
public:
	// Seeding resets the global streams, so the same seed and options repeat the same values.
	// Making a second generator restarts the sequence for the first one too.
	FTextFormatGenerator(const FDlgIOTesterOptions& InOptions, UObject* InOwner, int32 Seed) : Options(InOptions), Owner(InOwner)
	{
		FMath::RandInit(Seed);
		FMath::SRandInit(Seed);
		Texture = UTexture2D::CreateTransient(2, 2);
	}

	// Starts at 1, so a container filled in a loop over Count gets at least one element.
	int32 Count(int32 Max) { return FMath::RandRange(1, Max); }
	// The shift binds tighter than the xor. With draws below 2^31 the shifted part stays below
	// 2^53, a range that a double holds exactly; the last factor picks the sign.
	int64 Int64Within53Bits() { return (int64(FMath::Rand()) << 22 ^ int64(FMath::Rand())) * (FMath::RandBool() ? 1 : -1); }
	// Works in uint64, where bits shifted past the top simply drop off; in a signed type that
	// would be an overflow.
	int64 AnyInt64() { return int64((uint64(FMath::Rand()) << 33) ^ (uint64(FMath::Rand()) << 2) ^ uint64(FMath::Rand())); }
	// SRand lies between 0 and 1, so subtracting 0.5 gives both signs: a draw of 0.75 with a
	// factor of 1000 gives 250, and 0.25 gives -250.
	float AnyFloat() { return (FMath::SRand() - 0.5f) * float(FMath::RandRange(1, 100000)); }
	FName AnyName() { return FName(*FString::Printf(TEXT("Name%d"), FMath::Rand())); }
	// Quotes, braces, backslashes, line breaks and letters beyond ASCII all have to survive.
	FString AnyString()
	{
		static const TCHAR* const Pieces[] = {TEXT("plain"), TEXT("say \"no\""), TEXT("{"), TEXT("}"), TEXT("back\\slash"), TEXT("two\nlines"), TEXT("\u00e9t\u00e9"), TEXT("// not a comment"), TEXT(" spaced ")};
		// The upper bound 8 is the last index of the nine pieces and has to grow with them. The
		// number behind the piece makes strings differ, which map keys and set elements need, and
		// also means that this never returns an empty string.
		return FString::Printf(TEXT("%s %d"), Pieces[FMath::RandRange(0, 8)], FMath::Rand());
	}
	EDlgTestEnum AnyEnum() { return EDlgTestEnum(FMath::RandRange(0, 2)); }

	// The static type is the base, but the object is made as Class, so Class has to be the base
	// test class or derived from it.
	UDlgTestObjectPrimitivesBase* MakeObject(UClass* Class, UObject* Outer)
	{
		UDlgTestObjectPrimitivesBase* Object = NewObject<UDlgTestObjectPrimitivesBase>(Outer, Class);
		Object->GenerateRandomData(Options);
		return Object;
	}
	// The cast down is sound because the object was made with T's own class.
	template <typename T>
	T* Make() { return static_cast<T*>(MakeObject(T::StaticClass(), Owner)); }
	UDlgTestObjectPrimitivesBase* AnyObject(UObject* Outer)
	{
		const TArray<UClass*>& Classes = TestObjectClasses();
		return MakeObject(Classes[FMath::RandRange(0, Classes.Num() - 1)], Outer);
	}
	// Gives an object for one draw in three and null for the rest, so containers mix both.
	UDlgTestObjectPrimitivesBase* ObjectOrNull() { return FMath::RandRange(0, 2) == 0 ? AnyObject(Owner) : nullptr; }

	// With bWithObjects false the function returns before the members that hold objects made in
	// Owner. The class and the texture are still set, as they only point to things that exist
	// already.
	void Fill(FDlgTestStructPrimitives& S, bool bWithObjects = true)
	{
		S.Options = Options;
		// A draw is not negative, so the difference of two covers both signs and cannot overflow.
		S.Integer32 = FMath::Rand() - FMath::Rand();
		S.Integer64 = Int64Within53Bits();
		S.bBoolean = FMath::RandBool();
		S.Enum = AnyEnum();
		S.Float = AnyFloat();
		S.Name = AnyName();
		S.String = AnyString();
		S.Text = FText::FromString(AnyString());
		// With a switch off the members keep their defaults and compare equal without being
		// tested.
		if (Options.bSupportsColorPrimitives)
		{
			S.Color = FColor(uint8(FMath::Rand()), uint8(FMath::Rand()), uint8(FMath::Rand()), uint8(FMath::Rand()));
			S.LinearColor = FLinearColor(AnyFloat(), AnyFloat(), AnyFloat(), AnyFloat());
		}
		if (Options.bSupportsDatePrimitive)
		{
			// Ticks are made non-negative. The value stays well inside int64, so negating it
			// cannot overflow.
			const int64 Ticks = Int64Within53Bits();
			S.DateTime = FDateTime(Ticks < 0 ? -Ticks : Ticks);
		}
		S.IntPoint = FIntPoint(FMath::Rand(), -FMath::Rand());
		S.Vector3 = FVector(AnyFloat(), AnyFloat(), AnyFloat());
		S.Vector2 = FVector2D(AnyFloat(), AnyFloat());
		S.Vector4 = FVector4(AnyFloat(), AnyFloat(), AnyFloat(), AnyFloat());
		S.Rotator = FRotator(AnyFloat(), AnyFloat(), AnyFloat());
		for (int32 Row = 0; Row < 4; ++Row)
		{
			for (int32 Column = 0; Column < 4; ++Column) { S.Matrix.M[Row][Column] = AnyFloat(); }
		}
		S.Transform = FTransform(FQuat(AnyFloat(), AnyFloat(), AnyFloat(), AnyFloat()), FVector(AnyFloat(), AnyFloat(), AnyFloat()), FVector(AnyFloat(), AnyFloat(), AnyFloat()));
		S.GUID = FGuid(uint32(FMath::Rand()), uint32(FMath::Rand()), uint32(FMath::Rand()), uint32(FMath::Rand()));
		S.Class = UDlgTestObjectPrimitives_ChildB::StaticClass();
		// One texture made in the constructor serves all structures, because the comparison
		// expects the very same object back.
		S.Texture2DReference = Texture;
		if (!bWithObjects)
		{
			return;
		}
		S.ObjectPrimitivesBase = Make<UDlgTestObjectPrimitivesBase>();
		S.ObjectDefaultToInstanced = Make<UDlgTestObjectPrimitives_DefaultToInstanced>();
		S.ObjectPrimitivesChildA = Make<UDlgTestObjectPrimitives_ChildA>();
		S.ObjectSwitch = ObjectOrNull();
		S.ObjectPrimitivesPolymorphismChildA = Make<UDlgTestObjectPrimitives_ChildA>();
		S.ObjectPrimitivesPolymorphismChildB = Make<UDlgTestObjectPrimitives_ChildB>();
		S.ObjectPrimitivesGrandChildA = Make<UDlgTestObjectPrimitives_GrandChildA_Of_ChildA>();
		S.ObjectPrimitivesPolymorphismBaseGrandChildA = Make<UDlgTestObjectPrimitives_GrandChildA_Of_ChildA>();
		S.ObjectPrimitivesPolymorphismChildGrandChildA = Make<UDlgTestObjectPrimitives_GrandChildA_Of_ChildA>();
	}

	void Fill(FDlgTestArrayPrimitive& S)
	{
		S.Options = Options;
		// Exactly one element, beside the arrays of random length below.
		S.Num1_Array.Add(FMath::Rand());
		// Count is drawn once, before the first pass, so these arrays all get the same length.
		for (int32 I = Count(5); I > 0; --I)
		{
			S.Int32Array.Add(FMath::Rand() - FMath::Rand());
			S.Int64Array.Add(Int64Within53Bits());
			S.BoolArray.Add(FMath::RandBool());
			S.FloatArray.Add(AnyFloat());
			if (Options.bSupportsPureEnumContainer) { S.EnumArray.Add(AnyEnum()); }
			S.NameArray.Add(AnyName());
			S.StringArray.Add(AnyString());
			S.ObjectArrayConstantNulls.Add(nullptr);
		}
	}

	void Fill(FDlgTestSetPrimitive& S)
	{
		S.Options = Options;
		// Sets drop duplicates, so a set filled here can end up with fewer elements than the loop
		// has passes.
		S.Num1_Set.Add(FMath::Rand());
		for (int32 I = Count(5); I > 0; --I)
		{
			S.Int32Set.Add(FMath::Rand());
			S.Int64Set.Add(Int64Within53Bits());
			if (Options.bSupportsPureEnumContainer) { S.EnumSet.Add(AnyEnum()); }
			S.NameSet.Add(AnyName());
			S.StringSet.Add(AnyString());
		}
	}

	void Fill(FDlgTestMapPrimitive& S)
	{
		S.Options = Options;
		// AnyString never returns an empty string, so the empty key has to be added by hand.
		S.StringToStringMap.Add(FString(), TEXT("under the empty key"));
		for (int32 I = Count(5); I > 0; --I)
		{
			S.Int32ToInt32Map.Add(FMath::Rand() - FMath::Rand(), FMath::Rand());
			// Keys are written as text, so every int64 comes back exactly.
			S.Int64ToInt64Map.Add(AnyInt64(), Int64Within53Bits());
			S.Int32ToStringMap.Add(FMath::Rand(), AnyString());
			S.Int32ToNameMap.Add(FMath::Rand(), AnyName());
			S.StringToInt32Map.Add(AnyString(), FMath::Rand());
			S.StringToStringMap.Add(AnyString(), AnyString());
			S.NameToInt32Map.Add(AnyName(), FMath::Rand());
			S.NameToNameMap.Add(AnyName(), AnyName());
			S.StringToFloatMap.Add(AnyString(), AnyFloat());
			S.Int32ToFloatMap.Add(FMath::Rand(), AnyFloat());
			if (Options.bSupportsColorPrimitives) { S.NameToColorMap.Add(AnyName(), FColor(uint8(FMath::Rand()), uint8(FMath::Rand()), uint8(FMath::Rand()), uint8(FMath::Rand()))); }
			// Maps with object values are filled only where the format can hold them; otherwise
			// they stay empty on both sides.
			if (Options.bSupportsUObjectValueInMap)
			{
				S.ObjectFrequentsNullsMap.Add(AnyString(), ObjectOrNull());
				S.ObjectConstantNullMap.Add(AnyString(), nullptr);
				S.ObjectPrimitivesAllMap.Add(AnyString(), AnyObject(Owner));
			}
		}
	}

	void Fill(FDlgTestArrayComplex& S)
	{
		S.Options = Options;
		for (int32 I = Count(3); I > 0; --I)
		{
			// The new element is filled in place. The reference holds until the array grows again,
			// and the nested Fill does not touch this array.
			Fill(S.StructArrayPrimitives.AddDefaulted_GetRef());
			Fill(S.StructArrayOfArrayPrimitives.AddDefaulted_GetRef());
			S.ObjectArrayFrequentsNulls.Add(ObjectOrNull());
			S.ObjectArrayPrimitivesBase.Add(Make<UDlgTestObjectPrimitivesBase>());
			S.ObjectArrayPrimitivesAll.Add(AnyObject(Owner));
		}
	}

	void Fill(FDlgTestSetComplex& S)
	{
		S.Options = Options;
		// Leaves the set empty for formats that cannot hold structures in sets.
		if (!Options.bSupportsNonPrimitiveInSet)
		{
			return;
		}
		for (int32 I = Count(3); I > 0; --I)
		{
			// Filled before it is added, because the set places an element by its hash at that
			// moment; changing it afterwards would make it impossible to find.
			FDlgTestStructPrimitives Element;
			Fill(Element);
			S.StructSetPrimitives.Add(Element);
		}
	}

	void Fill(FDlgTestMapComplex& S)
	{
		S.Options = Options;
		for (int32 I = Count(2); I > 0; --I)
		{
			// Add returns a reference to the stored value, which is filled in place. That is fine
			// for values, while the structure key below has to be complete before it goes in.
			Fill(S.Int32ToStructPrimitiveMap.Add(FMath::Rand()));
			Fill(S.NameToStructPrimitiveMap.Add(AnyName()));
			// Structure keys become member names through their text form, which holds no objects here.
			FDlgTestStructPrimitives Key;
			Fill(Key, false);
			S.StructPrimitiveToIntMap.Add(Key, FMath::Rand());
			Fill(S.NameToStructOfMapPrimitives.Add(AnyName()));
			Fill(S.NameToStructOfArrayPrimitives.Add(AnyName()));
			Fill(S.NameToStructOfSetPrimitives.Add(AnyName()));
			Fill(S.NameToStructOfArrayComplex.Add(AnyName()));
			Fill(S.NameToStructOfSetComplex.Add(AnyName()));
		}
	}

	void Fill(FDlgTestStructComplex& S)
	{
		S.Options = Options;
		for (int32 I = Count(3); I > 0; --I)
		{
			Fill(S.StructArrayPrimitives.AddDefaulted_GetRef());
			S.ArrayOfObjects.Add(AnyObject(Owner));
			// Placed in the transient package rather than in Owner, so that it counts as a
			// reference and the same object is expected back.
			S.ArrayOfObjectsAsReference.Add(AnyObject(GetTransientPackage()));
		}
	}

	FDlgIOTesterOptions Options;
	UObject* Owner;
	UTexture2D* Texture = nullptr;
};

// Compares two values of the same reflected type member by member. Test objects are compared with their
// own IsEqual, other objects written in full by class and members, references by identity.
class FTextFormatComparer
{
public:
	// Walks the members with &=, which does not stop at the first difference, so one run reports
	// them all. Path grows on the way down, for example to ".Inner.A", and prefixes each message.
	bool StructsEqual(const UStruct* Struct, const void* A, const void* B, const FString& Path = FString())
	{
		bool bEqual = true;
		for (TFieldIterator<FProperty> It(Struct); It; ++It)
		{
			// Such members are skipped, so a difference in them is not reported.
			if (It->HasAnyPropertyFlags(CPF_Transient | CPF_Deprecated))
			{
				continue;
			}
			// ArrayDim is 1 for a plain member and larger for a fixed-size array member, whose
			// elements are compared one by one.
			for (int32 Index = 0; Index < It->ArrayDim; ++Index)
			{
				bEqual &= ValuesEqual(*It, It->ContainerPtrToValuePtr<void>(A, Index), It->ContainerPtrToValuePtr<void>(B, Index), Path + TEXT(".") + It->GetName());
			}
		}
		return bEqual;
	}

	// Structures, containers, objects and texts are handled before the general Identical check,
	// because they need messages for their parts or rules of their own. What is left is a plain
	// value.
	bool ValuesEqual(const FProperty* Property, const void* A, const void* B, const FString& Path)
	{
		if (const FStructProperty* Struct = CastField<FStructProperty>(Property))
		{
			return StructsEqual(Struct->Struct, A, B, Path);
		}
		if (const FArrayProperty* Array = CastField<FArrayProperty>(Property))
		{
			FScriptArrayHelper HA(Array, A), HB(Array, B);
			// With different counts the elements no longer pair up, so the message gives just the
			// two sizes.
			if (HA.Num() != HB.Num()) { return Fail(Path, FString::Printf(TEXT("%d elements != %d elements"), HA.Num(), HB.Num())); }
			bool bEqual = true;
			for (int32 I = 0; I < HA.Num(); ++I) { bEqual &= ValuesEqual(Array->Inner, HA.GetRawPtr(I), HB.GetRawPtr(I), FString::Printf(TEXT("%s[%d]"), *Path, I)); }
			return bEqual;
		}
		if (const FSetProperty* Set = CastField<FSetProperty>(Property))
		{
			// Elements are paired by their order in the set, not looked up, so the order has to
			// survive as well: 1 2 against 2 1 is reported as two differences.
			TArray<const uint8*> EA = SetElements(Set, A), EB = SetElements(Set, B);
			if (EA.Num() != EB.Num()) { return Fail(Path, FString::Printf(TEXT("%d elements != %d elements"), EA.Num(), EB.Num())); }
			bool bEqual = true;
			for (int32 I = 0; I < EA.Num(); ++I) { bEqual &= ValuesEqual(Set->ElementProp, EA[I], EB[I], FString::Printf(TEXT("%s{%d}"), *Path, I)); }
			return bEqual;
		}
		if (const FMapProperty* Map = CastField<FMapProperty>(Property))
		{
			FScriptMapHelper HA(Map, A), HB(Map, B);
			// Pairs are matched by position among the filled slots. If one map fills slots 0 and 2
			// and the other 0 and 1, slot 2 is compared with slot 1.
			TArray<int32> IA = MapPairs(HA), IB = MapPairs(HB);
			if (IA.Num() != IB.Num()) { return Fail(Path, FString::Printf(TEXT("%d pairs != %d pairs"), IA.Num(), IB.Num())); }
			bool bEqual = true;
			for (int32 I = 0; I < IA.Num(); ++I)
			{
				bEqual &= ValuesEqual(Map->KeyProp, HA.GetKeyPtr(IA[I]), HB.GetKeyPtr(IB[I]), FString::Printf(TEXT("%s<key %d>"), *Path, I));
				bEqual &= ValuesEqual(Map->ValueProp, HA.GetValuePtr(IA[I]), HB.GetValuePtr(IB[I]), FString::Printf(TEXT("%s<value %d>"), *Path, I));
			}
			return bEqual;
		}
		if (const FObjectPropertyBase* ObjectProperty = CastField<FObjectPropertyBase>(Property))
		{
			return ObjectsEqual(ObjectProperty->GetObjectPropertyValue(A), ObjectProperty->GetObjectPropertyValue(B), Path);
		}
		if (Property->IsA<FTextProperty>())
		{
			const FString TA = static_cast<const FText*>(A)->ToString(), TB = static_cast<const FText*>(B)->ToString();
			// Texts are equal when their strings match, including case. Fail returns false, so it
			// can serve as the last operand and add its message only on a mismatch.
			return TA.Equals(TB, ESearchCase::CaseSensitive) || Fail(Path, TA + TEXT(" != ") + TB);
		}
		if (Property->Identical(A, B, 0))
		{
			return true;
		}
		FString TA, TB;
		// The values are turned into text only for the message, after they are known to differ.
		Property->ExportTextItem(TA, A, nullptr, nullptr, 0);
		Property->ExportTextItem(TB, B, nullptr, nullptr, 0);
		return Fail(Path, TA + TEXT(" != ") + TB);
	}

	bool ObjectsEqual(const UObject* A, const UObject* B, const FString& Path)
	{
		// Settles references that came back as the same object, and null on both sides.
		if (A == B) { return true; }
		if (A == nullptr || B == nullptr) { return Fail(Path, A ? TEXT("object != null") : TEXT("null != object")); }
		if (A->GetClass() != B->GetClass()) { return Fail(Path, A->GetClass()->GetName() + TEXT(" != ") + B->GetClass()->GetName()); }
		// A lies directly in a package, so it was meant as a reference. The pointers are known to
		// differ here, so equal contents would not help.
		if (A->GetOuter() && A->GetOuter()->IsA(UPackage::StaticClass())) { return Fail(Path, TEXT("a reference came back as another object")); }
		if (const UDlgTestObjectPrimitivesBase* TestObject = Cast<UDlgTestObjectPrimitivesBase>(A))
		{
			FString Error;
			// The cast of B needs no check, since both classes were found equal above.
			return TestObject->IsEqual(static_cast<const UDlgTestObjectPrimitivesBase*>(B), Error) || Fail(Path, Error);
		}
		// Other objects are compared through their class as if they were structures, which leads
		// back here for the objects they hold.
		return StructsEqual(A->GetClass(), A, B, Path);
	}

	// Grows with each difference and is not cleared, so a comparer used for a second comparison
	// still holds the messages of the first.
	FString Errors;

private:
	bool Fail(const FString& Path, const FString& What)
	{
		Errors += Path + TEXT(": ") + What + TEXT("\n");
		return false;
	}
	// A set may have unused slots between its elements, so the loop runs to the highest index and
	// keeps the filled ones. The pointers lead into the set's own storage and hold only while it
	// is not changed.
	static TArray<const uint8*> SetElements(const FSetProperty* Set, const void* Value)
	{
		FScriptSetHelper Helper(Set, Value);
		TArray<const uint8*> Elements;
		for (int32 I = 0; I < Helper.GetMaxIndex(); ++I) { if (Helper.IsValidIndex(I)) { Elements.Add(Helper.GetElementPtr(I)); } }
		return Elements;
	}
	// Returns slot indices rather than pointers, since key and value are fetched separately
	// through the helper.
	static TArray<int32> MapPairs(FScriptMapHelper& Helper)
	{
		TArray<int32> Indices;
		for (int32 I = 0; I < Helper.GetMaxIndex(); ++I) { if (Helper.IsValidIndex(I)) { Indices.Add(I); } }
		return Indices;
	}
};
