/*
 * Checks the test types that the dialogue text-format tests rely on: their defaults, hashing,
 * comparison messages and random filling, plus small helpers that turn values into text. The
 * fixture starts the dialogue environment once for the whole suite, and its object builder hands
 * out transient objects with two chosen members. Messages are compared word for word, so a changed
 * tab, class name or line order fails here.
 */
#include <gtest/gtest.h>

#include "TextFormatTestSupport.h"

namespace
{
	class TextFormatTestTypesTests : public ::testing::Test
	{
	protected:
		static void SetUpTestSuite() { StartDialogueTestEnvironment(); }

		// T must be a UObject class with Integer and String members. Members that a child class
		// adds keep their defaults until the caller sets them.
		template <typename T>
		static T* Make(int32 Integer, const TCHAR* String)
		{
			T* Object = NewObject<T>(GetTransientPackage());
			Object->Integer = Integer;
			Object->String = String;
			return Object;
		}
	};

	TEST_F(TextFormatTestTypesTests, NewPrimitivesHoldTheDocumentedDefaults)
	{
		const FDlgTestStructPrimitives S;
		EXPECT_EQ(S.Integer32, 42);
		EXPECT_EQ(S.Integer64, 223372036854775807LL);
		EXPECT_TRUE(S.bBoolean);
		EXPECT_EQ(S.Enum, EDlgTestEnum::Second);
		EXPECT_EQ(S.Float, -23.549f);
		EXPECT_TRUE(S.Name.IsNone());
		EXPECT_TRUE(S.Text.IsEmpty());
		// A tolerance of zero makes this an exact comparison, not the usual nearly-equal one.
		EXPECT_TRUE(S.Transform.Equals(FTransform::Identity, 0.f));
		// The default matrix is all zeros rather than the identity, so the diagonal is held to 0
		// as well.
		for (int32 Row = 0; Row < 4; ++Row)
		{
			for (int32 Column = 0; Column < 4; ++Column) { EXPECT_EQ(S.Matrix.M[Row][Column], 0.f); }
		}
		EXPECT_EQ(S.Vector4, FVector4(0.f, 0.f, 0.f, 0.f));
		EXPECT_FALSE(S.GUID.IsValid());
		EXPECT_EQ(S.ObjectPrimitivesBase, nullptr);
		EXPECT_EQ(S.Class, nullptr);
		EXPECT_TRUE(S.Options.bSupportsPureEnumContainer && S.Options.bSupportsNonPrimitiveInSet && S.Options.bSupportsColorPrimitives
			&& S.Options.bSupportsDatePrimitive && S.Options.bSupportsUObjectValueInMap);

		// Registered with the module's package; the instanced class makes its member an instanced reference.
		EXPECT_EQ(FindObject<UScriptStruct>(nullptr, TEXT("/Script/ZevAvorev.DlgTestStructPrimitives")), FDlgTestStructPrimitives::StaticStruct());
		const FProperty* Instanced = FDlgTestStructPrimitives::StaticStruct()->FindPropertyByName(TEXT("ObjectDefaultToInstanced"));
		ASSERT_NE(Instanced, nullptr);
		// Both flags must be set together here, while the plain base pointer below must lack the
		// instanced one.
		EXPECT_TRUE(Instanced->HasAllPropertyFlags(CPF_InstancedReference | CPF_ExportObject));
		EXPECT_FALSE(FDlgTestStructPrimitives::StaticStruct()->FindPropertyByName(TEXT("ObjectPrimitivesBase"))->HasAnyPropertyFlags(CPF_InstancedReference));

		const FDlgTestStructComplex Complex;
		// Num() is never negative, so a sum of 0 means that all three arrays are empty.
		EXPECT_EQ(Complex.StructArrayPrimitives.Num() + Complex.ArrayOfObjects.Num() + Complex.ArrayOfObjectsAsReference.Num(), 0);
	}

	TEST_F(TextFormatTestTypesTests, HashCoversOnlyItsListedMembersAndIgnoresStringCase)
	{
		FDlgTestStructPrimitives A, B;
		A.String = TEXT("Hello");
		B.String = TEXT("HELLO");
		B.Float = 1.f;
		B.Text = FText::FromString(TEXT("other"));
		B.Matrix.M[1][2] = 3.f;
		B.EmptyString = TEXT("x");
		// Equal hashes for unequal values are allowed; only equal values with different hashes
		// would break a hashed container.
		EXPECT_EQ(GetTypeHash(A), GetTypeHash(B));
		EXPECT_FALSE(A == B);

		// The unary plus turns each lambda into a plain function pointer. Without it every lambda
		// has its own type and the braced list has no common element type to deduce.
		for (auto Change : {+[](FDlgTestStructPrimitives& S) { S.Integer32 = 7; }, +[](FDlgTestStructPrimitives& S) { S.Integer64 = 7; },
				 +[](FDlgTestStructPrimitives& S) { S.Name = TEXT("N"); }, +[](FDlgTestStructPrimitives& S) { S.GUID = FGuid(1, 2, 3, 4); },
				 +[](FDlgTestStructPrimitives& S) { S.DateTime = FDateTime(5); }, +[](FDlgTestStructPrimitives& S) { S.Enum = EDlgTestEnum::Third; }})
		{
			// Each round starts from a fresh copy of A, so a different hash can come only from the
			// one member just changed.
			FDlgTestStructPrimitives Changed = A;
			Change(Changed);
			EXPECT_NE(GetTypeHash(A), GetTypeHash(Changed));
		}
	}

	TEST_F(TextFormatTestTypesTests, IsEqualDescribesEachDifferenceInOrder)
	{
		auto* Base1 = Make<UDlgTestObjectPrimitivesBase>(1, TEXT("text"));
		auto* Base2 = Make<UDlgTestObjectPrimitivesBase>(2, TEXT("TEXT"));
		// ChildA and GrandChild agree on Integer and String, so a comparison between them can
		// differ only in class or in the members that the children add.
		auto* ChildA = Make<UDlgTestObjectPrimitives_ChildA>(1, TEXT("a"));
		auto* GrandChild = Make<UDlgTestObjectPrimitives_GrandChildA_Of_ChildA>(1, TEXT("a"));
		auto* ChildB = Make<UDlgTestObjectPrimitives_ChildB>(3, TEXT("b"));
		ChildA->IntegerChildA = 5;
		GrandChild->IntegerChildA = 6;
		GrandChild->IntegerGrandChildA_Of_ChildA = 7;

		struct FCase
		{
			const char* What;
			const UDlgTestObjectPrimitivesBase* This;
			const UDlgTestObjectPrimitivesBase* Other;
			bool bEqual;
			const TCHAR* Lines;
		};
		// The result depends on which side makes the call. ChildA accepts GrandChild, which is
		// also a ChildA, and goes on to compare 5 with 6. The other way round, ChildA is no
		// GrandChild, so the comparison stops at the class line and reports no members.
		const FCase Cases[] = {
			{"base against null", Base1, nullptr, false, TEXT("\tOther is nullptr.\n")},
			{"child against null", ChildA, nullptr, false, TEXT("This.Class (DlgTestObjectPrimitives_ChildA) != Other.Class (INVALID CLASS)\n")},
			{"integer only, string case ignored", Base1, Base2, false, TEXT("\tThis.Integer (1) != Other.Integer (2)\n")},
			{"child against grandchild", ChildA, GrandChild, false, TEXT("\tThis.IntegerChildA (5) != Other.IntegerChildA (6)\n")},
			{"grandchild against child", GrandChild, ChildA, false,
				TEXT("This.Class (DlgTestObjectPrimitives_GrandChildA_Of_ChildA) != Other.Class (DlgTestObjectPrimitives_ChildA)\n")},
			{"base against two subclasses", static_cast<const UDlgTestObjectPrimitivesBase*>(ChildB), ChildA, false,
				TEXT("This.Class (DlgTestObjectPrimitives_ChildB) != Other.Class (DlgTestObjectPrimitives_ChildA)\n")},
			{"itself", GrandChild, GrandChild, true, TEXT("")},
		};
		for (const FCase& Case : Cases)
		{
			// IsEqual appends to the string it is given, so each row needs its own empty one.
			FString Error;
			EXPECT_EQ(Case.This->IsEqual(Case.Other, Error), Case.bEqual) << Case.What;
			EXPECT_EQ(Utf8(Error), Utf8(Case.Lines)) << Case.What;
		}

		// The base comparison on two different subclasses looks at Integer and String only.
		FString Error;
		// The qualified name bypasses virtual dispatch. A plain call on ChildB would stop at the
		// class line, as in the table above.
		EXPECT_FALSE(ChildB->UDlgTestObjectPrimitivesBase::IsEqual(ChildA, Error));
		EXPECT_EQ(Utf8(Error), "\tThis.Integer (3) != Other.Integer (1)\n\tThis.String (b) != Other.String (a)\n");

		// A grandchild's lines in member order, appended after what OutError held.
		auto* OtherGrandChild = Make<UDlgTestObjectPrimitives_GrandChildA_Of_ChildA>(2, TEXT("z"));
		Error = TEXT("before\n");
		EXPECT_FALSE(GrandChild->IsEqual(OtherGrandChild, Error));
		// The zeros are the defaults of OtherGrandChild, whose two child members were never set.
		// Inherited members are reported before those of the more derived class.
		EXPECT_EQ(Utf8(Error), "before\n\tThis.Integer (1) != Other.Integer (2)\n\tThis.String (a) != Other.String (z)\n\tThis.IntegerChildA (6) != Other.IntegerChildA (0)\n"
							   "\tThis.IntegerGrandChildA_Of_ChildA (7) != Other.IntegerGrandChildA_Of_ChildA (0)\n");
	}

	TEST_F(TextFormatTestTypesTests, RandomDataIsSeededKeepsOptionsAndFillsEveryMember)
	{
		// Two switches are turned off so that these options differ from the all-true ones in a new
		// FDlgTestStructPrimitives. Finding them in the object afterwards shows that they came
		// from the argument.
		FDlgIOTesterOptions Options;
		Options.bSupportsColorPrimitives = false;
		Options.bSupportsUObjectValueInMap = false;

		auto Generate = [&Options](int32 Seed)
		{
			// FMath keeps separate states for Rand and SRand, so both are seeded; otherwise two
			// runs with seed 17 could differ.
			FMath::RandInit(Seed);
			FMath::SRandInit(Seed);
			auto* Object = NewObject<UDlgTestObjectPrimitives_GrandChildA_Of_ChildA>(GetTransientPackage());
			// This marker lies outside the expected range, so the later check for 0 or more passes
			// only if the member was really overwritten.
			Object->IntegerGrandChildA_Of_ChildA = -1;
			Object->GenerateRandomData(Options);
			return Object;
		};
		auto* First = Generate(17);
		auto* Again = Generate(17);
		EXPECT_EQ(First->Options, Options);
		FString Error;
		EXPECT_TRUE(First->IsEqual(Again, Error)) << Utf8(Error);
		EXPECT_GE(First->IntegerGrandChildA_Of_ChildA, 0);
		EXPECT_GE(First->Integer, 0);
		// A decimal with at least one fractional digit.
		const int32 Point = First->String.Find(TEXT("."));
		// For "3.5" the point is at 1 and the length is 3, so 1 < 2 holds. "3." fails with 1 < 1,
		// and a text without a point gives -1 and fails the first bound.
		EXPECT_TRUE(First->String.IsNumeric() && Point > 0 && Point < First->String.Len() - 1) << Utf8(First->String);
	}

	TEST_F(TextFormatTestTypesTests, HelperCallablesGiveTheirTexts)
	{
		EXPECT_EQ(Utf8(FDlgTestHelper::ColorToString(FColor(1, 2, 3, 4))), "(R=1,G=2,B=3,A=4)");
		EXPECT_EQ(Utf8(FDlgTestHelper::FloatToString(1.f)), "1.0");
		EXPECT_EQ(Utf8(FDlgTestHelper::Int64ToString(-1)), "-1");
		// The lowest int32 has no positive counterpart, so a conversion that simply negated the
		// value would overflow here.
		EXPECT_EQ(Utf8(FDlgTestHelper::Int32ToString(INT32_MIN)), "-2147483648");
		EXPECT_EQ(Utf8(FDlgTestHelper::NameToString(FName(TEXT("Speaker")))), "Speaker");
		EXPECT_EQ(Utf8(FDlgTestHelper::VectorToString(FVector(1.f, -2.5f, 0.f))), "X=1.000 Y=-2.500 Z=0.000");
	}
}
