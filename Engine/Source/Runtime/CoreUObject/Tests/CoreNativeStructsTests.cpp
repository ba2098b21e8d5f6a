/*
 * Checks that Core's native value types work through reflection: their struct objects, text export
 * and import, comparison and hashing. Most tests fill a holder with known values, reach one member
 * by name through its FProperty, and compare the result with literal text or with a second holder.
 * The fixture's Member, Export, Import and SameMember helpers carry that path, so a failure points
 * at the property code and not at direct member access. Test types are registered once, before any
 * of the tests run.
 */
#include <gtest/gtest.h>

#include <string>

#include "CoreNativeStructsTestTypes.h"
#include "Internationalization/Text.h"
#include "UObject/Class.h"
#include "UObject/PropertyTypes.h"
#include "UObject/UObjectGlobals.h"

void RegisterCoreUObjectTestsTypes();

namespace
{
	// Turns engine text into a std::string for GoogleTest's failure messages. Each character is
	// cut down to a char, which is enough for the ASCII text used here.
	std::string Narrow(const FString& Text)
	{
		std::string Out;
		for (const TCHAR* P = *Text; *P; ++P) { Out += char(*P); }
		return Out;
	}

	// The four words print in order as eight hex digits each, giving
	// 0123456789ABCDEFDEADBEEF00000001 in the expected texts. Changing a guid here means changing
	// those texts too.
	const FGuid G1(0x01234567u, 0x89ABCDEFu, 0xDEADBEEFu, 0x00000001u);
	const FGuid G2(2, 0, 0, 0xA2);
	const FGuid G3(3, 0, 0, 0xA3);

	// Numbers the cells 1 to 16 row by row: row 2, column 1 gets 2 * 4 + 1 + 1 = 10, which is the
	// Y of ZPlane in the exported text. A swap of rows and columns would therefore show.
	FMatrix CountingMatrix()
	{
		FMatrix Matrix;
		for (int32 Row = 0; Row < 4; ++Row)
		{
			for (int32 Column = 0; Column < 4; ++Column) { Matrix.M[Row][Column] = float(Row * 4 + Column + 1); }
		}
		return Matrix;
	}

	// Every member differs from its default, and within a value no two members are equal, so a wrong offset shows.
	void FillHolder(FCoreStructsTestHolder& Holder)
	{
		Holder.Guid = G1;
		Holder.Vector = FVector(1.5f, -2.f, 3.25f);
		Holder.Vector2D = FVector2D(0.5f, 4.f);
		Holder.Vector4 = FVector4(1.f, 2.f, 3.f, 4.f);
		Holder.Rotator = FRotator(10.f, 20.f, 30.f);
		Holder.Quat = FQuat(0.5f, -0.5f, 0.25f, 0.75f);
		Holder.Matrix = CountingMatrix();
		Holder.Transform = FTransform(FQuat(0.5f, -0.5f, 0.25f, 0.75f), FVector(1.f, 2.f, 3.f), FVector(4.f, 5.f, 6.f));
		Holder.LinearColor = FLinearColor(0.25f, 0.5f, 0.75f, 1.f);
		// The constructor takes red, green, blue, alpha, while the reflected order is B, G, R, A,
		// so this value exports as (B=3,G=2,R=1,A=4).
		Holder.Color = FColor(1, 2, 3, 4);
		Holder.IntPoint = FIntPoint(-7, 9);
		// A tick is 100 nanoseconds, so 123 ms is 1,230,000 ticks. Adding 4567 gives 1,234,567,
		// which fills all seven decimals of the exported time and shows any rounding to
		// milliseconds.
		Holder.DateTime = FDateTime(FDateTime(2024, 5, 6, 7, 8, 9, 123).GetTicks() + 4567);
		Holder.Margin = FMargin(1.f, 2.f, 3.f, 4.f);
		Holder.GuidArray = {G1, G2};
		Holder.GuidSet = {G2, G3};
		Holder.GuidMap.Add(G1, 5);
		Holder.ColorMap.Add(FName(TEXT("Red")), FColor(255, 0, 0));
	}

	class CoreNativeStructsTests : public ::testing::Test
	{
	protected:
		static void SetUpTestSuite() { RegisterCoreUObjectTestsTypes(); }

		// The helpers below use the result without a null check, so the name must be that of a
		// real holder member.
		static FProperty* Member(const TCHAR* Name) { return FCoreStructsTestHolder::StaticStruct()->FindPropertyByName(FName(Name)); }

		static FString Export(const TCHAR* Name, const FCoreStructsTestHolder& Holder)
		{
			FString Out;
			FProperty* Property = Member(Name);
			// The null passed after the value means there is no default to compare with, and the
			// expected texts list every member.
			Property->ExportTextItem(Out, Property->ContainerPtrToValuePtr<void>(&Holder), nullptr, nullptr, PPF_None);
			return Out;
		}

		static bool Import(const TCHAR* Name, const TCHAR* Text, FCoreStructsTestHolder& Holder)
		{
			FProperty* Property = Member(Name);
			// Only a null result counts as failure. The returned position is not compared with the
			// end of the text.
			return Property->ImportText(Text, Property->ContainerPtrToValuePtr<void>(&Holder), PPF_None, nullptr) != nullptr;
		}

		// Compares through the property's own Identical rather than the C++ operators, so the
		// comparison code is under test as well.
		static bool SameMember(const TCHAR* Name, const FCoreStructsTestHolder& A, const FCoreStructsTestHolder& B)
		{
			FProperty* Property = Member(Name);
			return Property->Identical(Property->ContainerPtrToValuePtr<void>(&A), Property->ContainerPtrToValuePtr<void>(&B), PPF_None);
		}
	};
}

// Compares each struct object with the C++ type it describes, so adding, removing or reordering a
// reflected member must be matched in this table.
TEST_F(CoreNativeStructsTests, StructObjectsLiveInTheCorePackageWithTheTypesMembers)
{
	struct FCase
	{
		UScriptStruct* Struct;
		const TCHAR* Path;
		int32 Size;
		const TCHAR* Members;
		bool bHashed;
	};
	// Members are listed in the order the field iterator gives them, which for FColor is B, G, R,
	// A. The last column says whether the type offers a type hash to reflection.
	const FCase Cases[] = {
		{TBaseStructure<FGuid>::Get(), TEXT("/Script/CoreUObject.Guid"), int32(sizeof(FGuid)), TEXT("A,B,C,D"), true},
		{TBaseStructure<FVector>::Get(), TEXT("/Script/CoreUObject.Vector"), int32(sizeof(FVector)), TEXT("X,Y,Z"), true},
		{TBaseStructure<FVector2D>::Get(), TEXT("/Script/CoreUObject.Vector2D"), int32(sizeof(FVector2D)), TEXT("X,Y"), true},
		{TBaseStructure<FVector4>::Get(), TEXT("/Script/CoreUObject.Vector4"), int32(sizeof(FVector4)), TEXT("X,Y,Z,W"), false},
		{TBaseStructure<FRotator>::Get(), TEXT("/Script/CoreUObject.Rotator"), int32(sizeof(FRotator)), TEXT("Pitch,Yaw,Roll"), false},
		{TBaseStructure<FQuat>::Get(), TEXT("/Script/CoreUObject.Quat"), int32(sizeof(FQuat)), TEXT("X,Y,Z,W"), false},
		{TBaseStructure<FMatrix>::Get(), TEXT("/Script/CoreUObject.Matrix"), int32(sizeof(FMatrix)), TEXT("XPlane,YPlane,ZPlane,WPlane"), false},
		{TBaseStructure<FTransform>::Get(), TEXT("/Script/CoreUObject.Transform"), int32(sizeof(FTransform)), TEXT("Rotation,Translation,Scale3D"), false},
		{TBaseStructure<FLinearColor>::Get(), TEXT("/Script/CoreUObject.LinearColor"), int32(sizeof(FLinearColor)), TEXT("R,G,B,A"), true},
		{TBaseStructure<FColor>::Get(), TEXT("/Script/CoreUObject.Color"), int32(sizeof(FColor)), TEXT("B,G,R,A"), true},
		{TBaseStructure<FIntPoint>::Get(), TEXT("/Script/CoreUObject.IntPoint"), int32(sizeof(FIntPoint)), TEXT("X,Y"), true},
		{TBaseStructure<FDateTime>::Get(), TEXT("/Script/CoreUObject.DateTime"), int32(sizeof(FDateTime)), TEXT("Ticks"), true},
		{TBaseStructure<FMargin>::Get(), TEXT("/Script/CoreUObject.Margin"), int32(sizeof(FMargin)), TEXT("Left,Top,Right,Bottom"), false},
	};
	for (const FCase& Case : Cases)
	{
		// Stops the test here, because the lines below call through this pointer.
		ASSERT_NE(Case.Struct, nullptr) << Narrow(Case.Path);
		EXPECT_EQ(Case.Struct->GetPathName(), FString(Case.Path));
		// A null outer makes the look-up use the full path, so the struct must be found by path
		// and be the same object that Get returned.
		EXPECT_EQ(FindObject<UScriptStruct>(nullptr, Case.Path), Case.Struct);
		EXPECT_EQ(Case.Struct->GetStructureSize(), Case.Size) << Narrow(Case.Path);
		EXPECT_TRUE(Case.Struct->StructFlags & STRUCT_IdenticalNative) << Narrow(Case.Path);
		EXPECT_EQ(Case.Struct->GetCppStructOps()->HasGetTypeHash(), Case.bHashed) << Narrow(Case.Path);
		FString Members;
		// Joins the names with commas, with none before the first, so one string comparison checks
		// the number, names and order of the members.
		for (TFieldIterator<FProperty> It(Case.Struct); It; ++It) { Members += (Members.IsEmpty() ? TEXT("") : TEXT(",")) + It->GetName(); }
		EXPECT_EQ(Members, FString(Case.Members)) << Narrow(Case.Path);
	}
	// The member kinds follow the Core types' own member types.
	EXPECT_NE(CastField<FUInt32Property>(TBaseStructure<FGuid>::Get()->FindPropertyByName(TEXT("A"))), nullptr);
	// Color channels are bytes, which is why a later test expects G=256 to be refused.
	EXPECT_NE(CastField<FByteProperty>(TBaseStructure<FColor>::Get()->FindPropertyByName(TEXT("R"))), nullptr);
	EXPECT_NE(CastField<FInt64Property>(TBaseStructure<FDateTime>::Get()->FindPropertyByName(TEXT("Ticks"))), nullptr);
	EXPECT_NE(CastField<FStructProperty>(TBaseStructure<FTransform>::Get()->FindPropertyByName(TEXT("Scale3D"))), nullptr);
}

// Each text is used in both directions: it must be exactly what export writes, and importing it
// into a default holder must rebuild the value.
TEST_F(CoreNativeStructsTests, EachMemberExportsItsTextFormAndImportsItBack)
{
	FCoreStructsTestHolder Source;
	FillHolder(Source);
	struct FCase
	{
		const TCHAR* Name;
		const TCHAR* Text;
	};
	// Guids and valid dates have a compact form of their own, while the other structs are written
	// as named members in parentheses. Map entries are a pair in parentheses inside the outer
	// ones, and a name inside a container is quoted.
	const FCase Cases[] = {
		{TEXT("Guid"), TEXT("0123456789ABCDEFDEADBEEF00000001")},
		{TEXT("Vector"), TEXT("(X=1.5,Y=-2.0,Z=3.25)")},
		{TEXT("Vector2D"), TEXT("(X=0.5,Y=4.0)")},
		{TEXT("Vector4"), TEXT("(X=1.0,Y=2.0,Z=3.0,W=4.0)")},
		{TEXT("Rotator"), TEXT("(Pitch=10.0,Yaw=20.0,Roll=30.0)")},
		{TEXT("Quat"), TEXT("(X=0.5,Y=-0.5,Z=0.25,W=0.75)")},
		{TEXT("Matrix"), TEXT("(XPlane=(X=1.0,Y=2.0,Z=3.0,W=4.0),YPlane=(X=5.0,Y=6.0,Z=7.0,W=8.0),ZPlane=(X=9.0,Y=10.0,Z=11.0,W=12.0),")
							 TEXT("WPlane=(X=13.0,Y=14.0,Z=15.0,W=16.0))")},
		{TEXT("Transform"), TEXT("(Rotation=(X=0.5,Y=-0.5,Z=0.25,W=0.75),Translation=(X=1.0,Y=2.0,Z=3.0),Scale3D=(X=4.0,Y=5.0,Z=6.0))")},
		{TEXT("LinearColor"), TEXT("(R=0.25,G=0.5,B=0.75,A=1.0)")},
		{TEXT("Color"), TEXT("(B=3,G=2,R=1,A=4)")},
		{TEXT("IntPoint"), TEXT("(X=-7,Y=9)")},
		{TEXT("DateTime"), TEXT("2024-05-06T07:08:09.1234567Z")},
		{TEXT("Margin"), TEXT("(Left=1.0,Top=2.0,Right=3.0,Bottom=4.0)")},
		{TEXT("GuidArray"), TEXT("(0123456789ABCDEFDEADBEEF00000001,000000020000000000000000000000A2)")},
		{TEXT("GuidSet"), TEXT("(000000020000000000000000000000A2,000000030000000000000000000000A3)")},
		{TEXT("GuidMap"), TEXT("((0123456789ABCDEFDEADBEEF00000001,5))")},
		{TEXT("ColorMap"), TEXT("((\"Red\",(B=0,G=0,R=255,A=255)))")},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(Export(Case.Name, Source), FString(Case.Text)) << Narrow(Case.Name);
		FCoreStructsTestHolder Target;
		// The fresh target must differ first. Otherwise the equality check after the import would
		// also pass if nothing had been written.
		EXPECT_FALSE(SameMember(Case.Name, Source, Target)) << Narrow(Case.Name);
		EXPECT_TRUE(Import(Case.Name, Case.Text, Target)) << Narrow(Case.Name);
		EXPECT_TRUE(SameMember(Case.Name, Source, Target)) << Narrow(Case.Name);
	}
}

// Sends the whole holder through one struct property, so nested structs and containers have to be
// delimited properly inside a single text.
TEST_F(CoreNativeStructsTests, WholeHolderRoundTripsThroughItsStructProperty)
{
	UCoreStructsTestObject* Source = NewObject<UCoreStructsTestObject>();
	UCoreStructsTestObject* Target = NewObject<UCoreStructsTestObject>();
	FillHolder(Source->Holder);
	FProperty* Holder = UCoreStructsTestObject::StaticClass()->FindPropertyByName(TEXT("Holder"));
	FString Text;
	Holder->ExportTextItem(Text, Holder->ContainerPtrToValuePtr<void>(Source), nullptr, Source, PPF_None);
	ASSERT_NE(Holder->ImportText(*Text, Holder->ContainerPtrToValuePtr<void>(Target), PPF_None, Target), nullptr) << Narrow(Text);

	EXPECT_TRUE(Holder->Identical(Holder->ContainerPtrToValuePtr<void>(Source), Holder->ContainerPtrToValuePtr<void>(Target), PPF_None));
	const FCoreStructsTestHolder& Read = Target->Holder;
	// These direct reads do not depend on Identical, so an error in the property comparison cannot
	// hide a wrong import.
	EXPECT_EQ(Read.Guid, G1);
	EXPECT_EQ(Read.Matrix, CountingMatrix());
	EXPECT_TRUE(Read.Transform.Identical(&Source->Holder.Transform));
	EXPECT_EQ(Read.Color, FColor(1, 2, 3, 4));
	EXPECT_EQ(Read.DateTime, Source->Holder.DateTime);
	EXPECT_TRUE(Read.GuidSet.Contains(G3));
	ASSERT_NE(Read.ColorMap.Find(FName(TEXT("Red"))), nullptr);
	EXPECT_EQ(*Read.ColorMap.Find(FName(TEXT("Red"))), FColor(255, 0, 0));

	// One changed member of a native-identity struct makes the holders differ.
	Target->Holder.Transform.SetScale3D(FVector(4.f, 5.f, 7.f));
	// Only the Z scale has changed, from 6 to 7, and that must be noticed through two levels of
	// struct.
	EXPECT_FALSE(Holder->Identical(Holder->ContainerPtrToValuePtr<void>(Source), Holder->ContainerPtrToValuePtr<void>(Target), PPF_None));
}

// Covers both ends of the calendar range, values just outside it, and the other spellings that
// import accepts.
TEST_F(CoreNativeStructsTests, DateTimeTextKeepsEveryTick)
{
	struct FCase
	{
		FDateTime Value;
		const TCHAR* Text;
	};
	// The last row is one tick past the maximum: 3155378975999999999 + 1 = 3155378976000000000. It
	// has to fall back to the tick form, since year 10000 has no place in a four-digit year.
	const FCase Cases[] = {
		{FDateTime::MinValue(), TEXT("0001-01-01T00:00:00.0000000Z")},
		{FDateTime::MaxValue(), TEXT("9999-12-31T23:59:59.9999999Z")},
		{FDateTime(FDateTime(2000, 2, 29).GetTicks() + 1), TEXT("2000-02-29T00:00:00.0000001Z")},
		// No calendar form outside the valid range: the ticks are written as they are.
		{FDateTime(-5), TEXT("(Ticks=-5)")},
		{FDateTime(FDateTime::MaxValue().GetTicks() + 1), TEXT("(Ticks=3155378976000000000)")},
	};
	for (const FCase& Case : Cases)
	{
		FCoreStructsTestHolder Holder;
		Holder.DateTime = Case.Value;
		EXPECT_EQ(Export(TEXT("DateTime"), Holder), FString(Case.Text));
		FCoreStructsTestHolder Read;
		// Starts from a tick count that no case uses, so an import that writes nothing cannot
		// pass, not even for the minimum date.
		Read.DateTime = FDateTime(1);
		EXPECT_TRUE(Import(TEXT("DateTime"), Case.Text, Read)) << Narrow(Case.Text);
		EXPECT_EQ(Read.DateTime, Case.Value) << Narrow(Case.Text);
	}

	// Also read: the ToString form, an offset, and blanks in the tick form.
	FCoreStructsTestHolder Read;
	EXPECT_TRUE(Import(TEXT("DateTime"), TEXT("2024.05.06-07.08.09"), Read));
	EXPECT_EQ(Read.DateTime, FDateTime(2024, 5, 6, 7, 8, 9));
	// The offset is subtracted to get the stored time: 09:08:09 at +02:00 is 07:08:09.
	EXPECT_TRUE(Import(TEXT("DateTime"), TEXT("2024-05-06T09:08:09+02:00"), Read));
	EXPECT_EQ(Read.DateTime, FDateTime(2024, 5, 6, 7, 8, 9));
	// Besides the blanks, the member name is in lower case here and must still match.
	EXPECT_TRUE(Import(TEXT("DateTime"), TEXT("( ticks = 42 )"), Read));
	EXPECT_EQ(Read.DateTime.GetTicks(), 42);
	// The lowest int64 has a magnitude one larger than the highest, so reading the digits as a
	// positive int64 and then negating them would overflow.
	EXPECT_TRUE(Import(TEXT("DateTime"), TEXT("(Ticks=-9223372036854775808)"), Read));
	EXPECT_EQ(Read.DateTime.GetTicks(), INT64_MIN);
}

// Reflection and native code must agree on the hash, or a set filled by one could not be searched
// by the other.
TEST_F(CoreNativeStructsTests, GuidSetAndMapHashThroughTheGuidsTypeHash)
{
	FProperty* SetMember = Member(TEXT("GuidSet"));
	FSetProperty* SetProperty = CastField<FSetProperty>(SetMember);
	ASSERT_NE(SetProperty, nullptr);
	FProperty* Element = SetProperty->ElementProp;
	ASSERT_TRUE(Element->HasAnyPropertyFlags(CPF_HasGetValueTypeHash));
	// Compares the property's hash with the native one directly, before any container is involved.
	for (const FGuid& Guid : {G1, G2, G3}) { EXPECT_EQ(Element->GetValueTypeHash(&Guid), GetTypeHash(Guid)); }

	FCoreStructsTestHolder Holder;
	// The blank after the comma is part of the test, since export does not write one but import
	// must accept it.
	ASSERT_TRUE(Import(TEXT("GuidSet"), TEXT("(000000020000000000000000000000A2, 0123456789ABCDEFDEADBEEF00000001)"), Holder));
	// The set built by the import answers native look-ups, so it was hashed with GetTypeHash(FGuid).
	EXPECT_EQ(Holder.GuidSet.Num(), 2);
	EXPECT_TRUE(Holder.GuidSet.Contains(G1));
	EXPECT_TRUE(Holder.GuidSet.Contains(G2));
	EXPECT_FALSE(Holder.GuidSet.Contains(G3));

	// A look-up through the property alone: hash, then native identity among the slots.
	auto FindThroughProperty = [&](const FGuid& Key) {
		FScriptSetHelper Helper(SetProperty, SetProperty->ContainerPtrToValuePtr<void>(&Holder));
		for (int32 Index = 0; Index < Helper.GetMaxIndex(); ++Index)
		{
			// A set's slots can have gaps, so the loop runs to the highest index and skips the
			// slots that hold no element.
			if (!Helper.IsValidIndex(Index)) { continue; }
			const uint8* Slot = Helper.GetElementPtr(Index);
			// The hash alone is not proof of a match, because different guids may share one, so
			// the values are compared too.
			if (Element->GetValueTypeHash(Slot) == GetTypeHash(Key) && Element->Identical(Slot, &Key, PPF_None)) { return Index; }
		}
		// The cast makes both returns int32, as a lambda with a deduced return type needs them to
		// agree.
		return int32(INDEX_NONE);
	};
	EXPECT_NE(FindThroughProperty(G1), INDEX_NONE);
	// G3 was not in the imported text, so the search must run through all the slots and report
	// nothing.
	EXPECT_EQ(FindThroughProperty(G3), INDEX_NONE);

	// The two values differ, so a key paired with the wrong value would show in the checks below.
	ASSERT_TRUE(Import(TEXT("GuidMap"), TEXT("((000000030000000000000000000000A3,7),(0123456789ABCDEFDEADBEEF00000001,8))"), Holder));
	ASSERT_NE(Holder.GuidMap.Find(G3), nullptr);
	EXPECT_EQ(*Holder.GuidMap.Find(G3), 7);
	ASSERT_NE(Holder.GuidMap.Find(G1), nullptr);
	EXPECT_EQ(*Holder.GuidMap.Find(G1), 8);
}

// Import must be all or nothing: text that fails partway may not leave the members read so far in
// the value.
TEST_F(CoreNativeStructsTests, MalformedTextLeavesTheValueWhole)
{
	struct FCase
	{
		const TCHAR* Name;
		const TCHAR* Text;
	};
	// Many rows begin with a part that parses, such as X=9.0 before a bad Y, so writing straight
	// into the target would show. Others go just past a limit: 256 does not fit a byte,
	// 9223372036854775808 is one above the largest int64, and month 13 does not exist.
	const FCase Cases[] = {
		{TEXT("Guid"), TEXT("")},
		{TEXT("Guid"), TEXT("0123456789ABCDEF")},
		{TEXT("Guid"), TEXT("0123456789ABCDEFDEADBEEF0000000G")},
		{TEXT("Guid"), TEXT("(A=1,B=2,C=3,D=4)")},
		{TEXT("Vector"), TEXT("(X=9.0,Y=oops)")},
		{TEXT("Vector"), TEXT("(X=9.0,W=1.0)")},
		{TEXT("Vector"), TEXT("(X=9.0")},
		{TEXT("Color"), TEXT("(B=9,G=256)")},
		{TEXT("Matrix"), TEXT("(XPlane=(X=9.0),YPlane=(X=1.0,Y=")},
		{TEXT("Transform"), TEXT("(Translation=(X=9.0),Scale3D=7)")},
		{TEXT("DateTime"), TEXT("2024-13-01T00:00:00Z")},
		{TEXT("DateTime"), TEXT("not a date")},
		{TEXT("DateTime"), TEXT("(Ticks=9223372036854775808)")},
		{TEXT("DateTime"), TEXT("(Ticks=5")},
		{TEXT("DateTime"), TEXT("(Seconds=5)")},
		{TEXT("DateTime"), TEXT("2024-05-06T07:08:09.1234567Z2024-05-06T07:08:09.1234567Z2024-05-06T07:08")},
		{TEXT("GuidArray"), TEXT("(000000020000000000000000000000A2,zz)")},
		{TEXT("GuidSet"), TEXT("(000000020000000000000000000000A2000)")},
		{TEXT("GuidMap"), TEXT("((000000020000000000000000000000A2,1),(000000030000000000000000000000A3))")},
		{TEXT("ColorMap"), TEXT("((\"Blue\",(B=255)),(\"Green\",(G=999)))")},
	};
	for (const FCase& Case : Cases)
	{
		FCoreStructsTestHolder Original;
		FillHolder(Original);
		FCoreStructsTestHolder Holder;
		// Both holders start filled rather than default, so an import that clears the value before
		// failing is caught as well.
		FillHolder(Holder);
		EXPECT_FALSE(Import(Case.Name, Case.Text, Holder)) << Narrow(Case.Name) << " " << Narrow(Case.Text);
		EXPECT_TRUE(SameMember(Case.Name, Original, Holder)) << Narrow(Case.Name) << " " << Narrow(Case.Text);
	}
}

// Checks that a native Core enum can be reached through StaticEnum and converted between names and
// values in both directions.
TEST_F(CoreNativeStructsTests, TextGenderHasAnEnumObjectInTheCorePackage)
{
	UEnum* Enum = StaticEnum<ETextGender>();
	ASSERT_NE(Enum, nullptr);
	// A second call must return the same object and not build another one.
	EXPECT_EQ(StaticEnum<ETextGender>(), Enum);
	EXPECT_EQ(Enum->GetPathName(), FString(TEXT("/Script/CoreUObject.ETextGender")));
	EXPECT_EQ(Enum->GetNameStringByValue(int64(ETextGender::Feminine)), FString(TEXT("Feminine")));
	// The name is given here with its enum prefix, while the line above expects the short form
	// back.
	EXPECT_EQ(Enum->GetValueByNameString(TEXT("ETextGender::Neuter")), int64(ETextGender::Neuter));
	EXPECT_EQ(Enum->NumEnums(), 4);
}
