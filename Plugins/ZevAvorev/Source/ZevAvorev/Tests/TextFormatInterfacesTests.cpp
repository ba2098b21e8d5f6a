/*
 * Checks what the base classes IDlgParser and IDlgWriter supply themselves: finding a class by
 * name, making an object, and choosing between writing an object as a reference or in full. Two
 * probe classes stub the overrides, so the tests reach the base code without reading or writing
 * text. Expected results sit mostly in case tables, and a failing row prints its name or label.
 * The suite starts the dialogue test environment once, before the first test asks for a class.
 */
#include <gtest/gtest.h>

#include "IO/IDlgParser.h"
#include "IO/IDlgWriter.h"
#include "JsonFormatFixtures.h"
#include "TextFormatTestSupport.h"

namespace
{
	// The shared look-up, creation and reference test, with the class cache in view.
	class FProbeParser : public IDlgParser
	{
	public:
		// The overrides do nothing, so a result seen through this class comes from the base class
		// or its cache.
		void InitializeParser(const FString&) override {}
		bool IsValidFile() const override { return false; }
		void ReadAllProperty(const UStruct*, void*, UObject*) override {}
		// Hands out the base class's cache read-only, so a test can count entries without changing
		// them.
		const TArray<UClass*>& Cache() const { return ChildClassCache; }
	};

	class FProbeWriter : public IDlgWriter
	{
	public:
		void Write(const UStruct*, const void*) override {}
		bool ExportToFile(const FString&) override { return false; }
		const FString& GetAsString() const override { return Text; }
		FString Text;
	};

	class TextFormatInterfacesTests : public ::testing::Test
	{
	protected:
		static void SetUpTestSuite() { StartDialogueTestEnvironment(); }
	};

	TEST_F(TextFormatInterfacesTests, ChildClassLookUpMatchesNameInAnyCaseWithinTheHierarchy)
	{
		// An Expected of nullptr means that the look-up has to fail for this parent and name.
		struct FCase
		{
			UClass* Parent;
			const TCHAR* Name;
			UClass* Expected;
		};
		const FCase Cases[] = {
			{UDlgTestObjectPrimitivesBase::StaticClass(), TEXT("DlgTestObjectPrimitives_ChildA"), UDlgTestObjectPrimitives_ChildA::StaticClass()},
			{UDlgTestObjectPrimitivesBase::StaticClass(), TEXT("dlgtestobjectprimitives_grandchilda_of_childa"), UDlgTestObjectPrimitives_GrandChildA_Of_ChildA::StaticClass()},
			{UDlgTestObjectPrimitives_ChildA::StaticClass(), TEXT("DlgTestObjectPrimitives_ChildA"), UDlgTestObjectPrimitives_ChildA::StaticClass()},
			{UDlgTestObjectPrimitives_ChildA::StaticClass(), TEXT("DlgTestObjectPrimitives_ChildB"), nullptr},
			{UDlgTestObjectPrimitivesBase::StaticClass(), TEXT("TextFormatAbstractChild"), nullptr},
			{UDlgTestObjectPrimitivesBase::StaticClass(), TEXT("DlgTestObjectPrimitives_Nobody"), nullptr},
			{nullptr, TEXT("DlgTestObjectPrimitives_ChildA"), nullptr},
		};
		for (const FCase& Case : Cases)
		{
			// A fresh parser for each row keeps the cache empty, so no row can be answered by a
			// class that an earlier row found.
			FProbeParser Parser;
			EXPECT_EQ(Parser.GetChildClassFromName(Case.Parent, Case.Name), Case.Expected) << Utf8(Case.Name);
		}
	}

	TEST_F(TextFormatInterfacesTests, ChildClassLookUpCachesHitsAndKeepsTheHierarchyRule)
	{
		FProbeParser Parser;
		UClass* ChildB = UDlgTestObjectPrimitives_ChildB::StaticClass();
		ASSERT_EQ(Parser.GetChildClassFromName(UDlgTestObjectPrimitivesBase::StaticClass(), TEXT("DlgTestObjectPrimitives_ChildB")), ChildB);
		// The counts below are compared with this one, so the test stops here if the first hit was
		// not stored.
		ASSERT_EQ(Parser.Cache().Num(), 1);

		// Answered from the cache: no second entry.
		EXPECT_EQ(Parser.GetChildClassFromName(UDlgTestObjectPrimitivesBase::StaticClass(), TEXT("DLGTESTOBJECTPRIMITIVES_CHILDB")), ChildB);
		EXPECT_EQ(Parser.Cache().Num(), 1);

		// Cached, but outside the hierarchy of this parent.
		EXPECT_EQ(Parser.GetChildClassFromName(UDlgTestObjectPrimitives_ChildA::StaticClass(), TEXT("DlgTestObjectPrimitives_ChildB")), nullptr);
		// Misses are not cached.
		EXPECT_EQ(Parser.GetChildClassFromName(UDlgTestObjectPrimitivesBase::StaticClass(), TEXT("NoSuchClass")), nullptr);
		EXPECT_EQ(Parser.Cache().Num(), 1);
	}

	TEST_F(TextFormatInterfacesTests, NewObjectsGoToTheTransientPackageWithoutAUsableOuter)
	{
		UObject* Outer = NewObject<UDlgTestObjectPrimitivesBase>(GetTransientPackage());
		UObject* Dying = NewObject<UDlgTestObjectPrimitivesBase>(GetTransientPackage());
		// The pointer stays non-null after this, which makes it a different case from a null
		// outer.
		Dying->MarkPendingKill();

		UObject* InOuter = IDlgParser::CreateNewUObject(UDlgTestObjectPrimitives_ChildA::StaticClass(), Outer);
		ASSERT_NE(InOuter, nullptr);
		EXPECT_EQ(InOuter->GetOuter(), Outer);
		EXPECT_TRUE(InOuter->IsA<UDlgTestObjectPrimitives_ChildA>());
		EXPECT_TRUE(InOuter->HasAnyFlags(RF_Transactional));

		for (UObject* Unusable : {static_cast<UObject*>(nullptr), Dying})
		{
			UObject* Made = IDlgParser::CreateNewUObject(UDlgTestObjectPrimitives_ChildA::StaticClass(), Unusable);
			ASSERT_NE(Made, nullptr);
			EXPECT_EQ(Made->GetOuter(), GetTransientPackage());
		}
		// A usable outer does not help when the class is null: the result is null, not an object
		// of some default class.
		EXPECT_EQ(IDlgParser::CreateNewUObject(nullptr, Outer), nullptr);
	}

	TEST_F(TextFormatInterfacesTests, ReferenceOrInFullIsDecidedByPropertyKindAndOuter)
	{
		const UStruct* Kinds = FTextFormatKinds::StaticStruct();
		const FProperty* ClassProperty = Kinds->FindPropertyByName(TEXT("AnyClass"));
		const FProperty* ObjectProperty = Kinds->FindPropertyByName(TEXT("Object"));
		ASSERT_TRUE(ClassProperty && ObjectProperty);

		UObject* Asset = NewObject<UDlgTestObjectPrimitivesBase>(GetTransientPackage());
		UObject* Subobject = NewObject<UDlgTestObjectPrimitivesBase>(Asset);
		UObject* DyingAsset = NewObject<UDlgTestObjectPrimitivesBase>(GetTransientPackage());
		DyingAsset->MarkPendingKill();
		UObject* DyingOuter = NewObject<UDlgTestObjectPrimitivesBase>(GetTransientPackage());
		UObject* InDyingOuter = NewObject<UDlgTestObjectPrimitivesBase>(DyingOuter);
		// Marked only after InDyingOuter was made inside it. InDyingOuter itself is not marked, so
		// its row tests the state of the outer alone.
		DyingOuter->MarkPendingKill();

		struct FCase
		{
			const char* What;
			const FProperty* Property;
			const UObject* Object;
			bool bExpected;
		};
		// The property kind decides first: a class property gives true even for null, while null
		// in an object property gives false. For live objects the outer decides: Asset sits
		// directly in the transient package and is a reference, Subobject sits in Asset and is
		// written in full.
		const FCase Cases[] = {
			{"class property, null", ClassProperty, nullptr, true},
			{"class property, a class", ClassProperty, UDlgTestObjectPrimitivesBase::StaticClass(), true},
			{"null object", ObjectProperty, nullptr, false},
			{"pending kill", ObjectProperty, DyingAsset, false},
			{"outer pending kill", ObjectProperty, InDyingOuter, true},
			{"asset in a package", ObjectProperty, Asset, true},
			{"subobject", ObjectProperty, Subobject, false},
			{"a package itself (no outer)", ObjectProperty, GetTransientPackage(), true},
		};
		FProbeWriter Writer;
		for (const FCase& Case : Cases)
		{
			EXPECT_EQ(Writer.CanSaveAsReference(Case.Property, Case.Object), Case.bExpected) << Case.What;
		}
	}
}
