/*
 * Checks the reflection layer through compiled fixture types: names, flags, property layout, enum
 * lookups, struct operations, container helpers, text import and export, and soft paths. Type
 * registration runs before the tests, which then look up type objects, find properties by name and
 * use them on live objects. Most expectations compare what a property does through an untyped
 * pointer with what the typed C++ member shows afterwards, so a wrong offset, size or mask appears
 * as a mismatch. Object state is built inside each test, whereas the registered types are shared.
 * Expected literals such as 7, 42 and "inner" are defaults of the fixture types and must change
 * together with them.
 */
#include <gtest/gtest.h>

#include <string>

#include "ReflectionFixture.h"
#include "UObject/Class.h"
#include "UObject/GarbageCollection.h"
#include "UObject/Package.h"
#include "UObject/SoftObjectPath.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/PropertyTypes.h"

// Declared by hand because SetUpTestSuite needs it; the signature has to match the definition or
// the link fails.
void RegisterCoreUObjectTestsTypes();

namespace
{
	// Holds no members, so tests share nothing through the fixture object; what they have in
	// common is the global registry of types.
	class ReflectionTests : public ::testing::Test
	{
	protected:
		// GoogleTest calls this once ahead of the suite's first test, not once per test. Lookups
		// by name or path, such as FindObject and the class imports, rely on the types being
		// registered by then.
		static void SetUpTestSuite() { RegisterCoreUObjectTestsTypes(); }
	};

	// Lets TCHAR text go into GoogleTest failure messages. Each character is cut to one char,
	// which suits the ASCII names used here but would garble others. Text must be non-null and
	// zero-terminated, as the loop dereferences it straight away.
	std::string Narrow(const TCHAR* Text)
	{
		std::string Out;
		for (; *Text; ++Text) { Out += char(*Text); }
		return Out;
	}

	// Collects names in the iterator's own order without sorting, because that order is what the
	// callers check. Passing ExcludeSuper stops the walk at the struct's own fields.
	TArray<FString> PropertyNames(const UStruct* Struct, EFieldIteratorFlags::SuperClassFlags Super = EFieldIteratorFlags::IncludeSuper)
	{
		TArray<FString> Names;
		for (TFieldIterator<FProperty> It(Struct, Super); It; ++It) { Names.Add(It->GetName()); }
		return Names;
	}
}

// The U and F prefixes are dropped from reflected names, while an enum keeps its leading E. Path
// names put the module's script package in front.
TEST_F(ReflectionTests, TypeObjectsHaveNamesWithoutPrefixInTheModulePackage)
{
	EXPECT_EQ(UTestObject::StaticClass()->GetName(), FString(TEXT("TestObject")));
	EXPECT_EQ(UTestObject::StaticClass()->GetPathName(), FString(TEXT("/Script/CoreUObjectTests.TestObject")));
	EXPECT_EQ(FTestInner::StaticStruct()->GetName(), FString(TEXT("TestInner")));
	EXPECT_EQ(StaticEnum<ETestColor>()->GetName(), FString(TEXT("ETestColor")));
	EXPECT_EQ(UTestSpeaker::StaticClass()->GetName(), FString(TEXT("TestSpeaker")));
	EXPECT_EQ(UTestObject::StaticClass()->GetSuperClass(), UObject::StaticClass());
	EXPECT_EQ(UObject::StaticClass()->GetPathName(), FString(TEXT("/Script/CoreUObject.Object")));
	// The chain of "class of" ends in a loop: the class that describes UClass is UClass itself.
	EXPECT_EQ(UClass::StaticClass()->GetClass(), UClass::StaticClass());
	EXPECT_TRUE(UTestChild::StaticClass()->IsChildOf(UTestObject::StaticClass()));
	// IsChildOf counts a class as its own child, so code that needs a strict descendant must also
	// compare for equality.
	EXPECT_TRUE(UTestChild::StaticClass()->IsChildOf(UTestChild::StaticClass()));
	EXPECT_FALSE(UTestObject::StaticClass()->IsChildOf(UTestChild::StaticClass()));
	EXPECT_TRUE(UTestSpeaker::StaticClass()->HasAnyClassFlags(CLASS_Interface));
	EXPECT_TRUE(UTestAbstract::StaticClass()->HasAnyClassFlags(CLASS_Abstract));
	EXPECT_EQ(UTestConfigObject::StaticClass()->GetConfigName(), FString(TEXT("Game")));
	EXPECT_TRUE(UTestConfigObject::StaticClass()->HasAnyClassFlags(CLASS_Config));
}

TEST_F(ReflectionTests, FieldOrderIsOwnInDeclarationOrderThenSuper)
{
	const TArray<FString> Child = PropertyNames(UTestChild::StaticClass());
	// Stops the test before the fixed indices 0 to 4 below could read past the end.
	ASSERT_GE(Child.Num(), 5);
	EXPECT_EQ(Child[0], FString(TEXT("ChildValue")));
	// The child declares a property whose name differs from the inherited IntValue just in case.
	// FString == ignores case, so position tells the two apart: index 1 is the child's own, index
	// 4 the inherited one.
	EXPECT_EQ(Child[1], FString(TEXT("intvalue")));
	EXPECT_EQ(Child[2], FString(TEXT("Sub")));
	EXPECT_EQ(Child[3], FString(TEXT("Speaker")));
	EXPECT_EQ(Child[4], FString(TEXT("IntValue")));
	// Four own properties fill indices 0 to 3, which is why the first inherited one sits at index
	// 4.
	EXPECT_EQ(PropertyNames(UTestChild::StaticClass(), EFieldIteratorFlags::ExcludeSuper).Num(), 4);
	const TArray<FString> Own = PropertyNames(UTestObject::StaticClass());
	// Super fields come last and are included here, so ending on PrivateValue also shows that
	// UObject contributes no properties after it.
	EXPECT_EQ(Own.Last(), FString(TEXT("PrivateValue")));
	// Scale and Target belong to the derived struct; Count and Label follow from its base, though
	// the base part comes first in memory.
	EXPECT_EQ(PropertyNames(FTestDerived::StaticStruct()), (TArray<FString>{TEXT("Scale"), TEXT("Target"), TEXT("Count"), TEXT("Label")}));
	// PropertyLink walks the same order.
	int32 Index = 0;
	for (FProperty* Property = UTestChild::StaticClass()->PropertyLink; Property; Property = Property->PropertyLinkNext, ++Index)
	{
		// An overlong chain has to stop here, before Child[Index] goes out of range.
		ASSERT_LT(Index, Child.Num());
		EXPECT_EQ(Property->GetName(), Child[Index]);
	}
	// Catches the opposite case, a chain that ends early and would otherwise pass after matching
	// just a prefix.
	EXPECT_EQ(Index, Child.Num());
}

TEST_F(ReflectionTests, FindPropertyByNameIgnoresCaseAndPrefersOwnFields)
{
	UClass* Class = UTestChild::StaticClass();
	// Both the child's own intvalue and the inherited IntValue match this spelling. The owner
	// check below is what proves that the search met the child's field first.
	FProperty* Own = Class->FindPropertyByName(TEXT("INTVALUE"));
	ASSERT_NE(Own, nullptr);
	EXPECT_EQ(Own->GetOwnerStruct(), Class);
	FProperty* Inherited = Class->FindPropertyByName(TEXT("stringvalue"));
	ASSERT_NE(Inherited, nullptr);
	EXPECT_EQ(Inherited->GetOwnerStruct(), UTestObject::StaticClass());
	// A name with no reflected property yields null rather than an error, so callers have to test
	// the result before using it.
	EXPECT_EQ(Class->FindPropertyByName(TEXT("NotReflected")), nullptr);
	EXPECT_EQ(Class->FindPropertyByName(TEXT("LastWildcard")), nullptr);
}

TEST_F(ReflectionTests, PropertyKindsOffsetsAndFlags)
{
	UClass* Class = UTestObject::StaticClass();
	// Size is that of one element. The 8-byte entries for object and class references assume a
	// 64-bit target.
	struct FCase { const TCHAR* Name; FFieldClass* Kind; int32 Size; };
	// Color and Legacy are both one-byte enums but use different property kinds: the enum class
	// gets FEnumProperty, the namespaced enum an FByteProperty that carries an enum pointer.
	const FCase Cases[] = {
		{TEXT("IntValue"), FIntProperty::StaticClass(), 4}, {TEXT("bPlain"), FBoolProperty::StaticClass(), 1},
		{TEXT("Int8Value"), FInt8Property::StaticClass(), 1}, {TEXT("Int16Value"), FInt16Property::StaticClass(), 2},
		{TEXT("Int64Value"), FInt64Property::StaticClass(), 8}, {TEXT("ByteValue"), FByteProperty::StaticClass(), 1},
		{TEXT("UInt16Value"), FUInt16Property::StaticClass(), 2}, {TEXT("UInt32Value"), FUInt32Property::StaticClass(), 4},
		{TEXT("UInt64Value"), FUInt64Property::StaticClass(), 8}, {TEXT("FloatValue"), FFloatProperty::StaticClass(), 4},
		{TEXT("DoubleValue"), FDoubleProperty::StaticClass(), 8}, {TEXT("Legacy"), FByteProperty::StaticClass(), 1},
		{TEXT("Color"), FEnumProperty::StaticClass(), 1}, {TEXT("NameValue"), FNameProperty::StaticClass(), int32(sizeof(FName))},
		{TEXT("StringValue"), FStrProperty::StaticClass(), int32(sizeof(FString))}, {TEXT("TextValue"), FTextProperty::StaticClass(), int32(sizeof(FText))},
		{TEXT("Derived"), FStructProperty::StaticClass(), int32(sizeof(FTestDerived))}, {TEXT("ObjectRef"), FObjectProperty::StaticClass(), 8},
		{TEXT("ClassRef"), FClassProperty::StaticClass(), 8}, {TEXT("SubclassRef"), FClassProperty::StaticClass(), 8},
		{TEXT("Numbers"), FArrayProperty::StaticClass(), int32(sizeof(TArray<int32>))},
	};
	for (const FCase& Case : Cases)
	{
		FProperty* Property = Class->FindPropertyByName(Case.Name);
		ASSERT_NE(Property, nullptr) << Narrow(Case.Name);
		// GetClass compares the exact kind, so a derived kind would not pass; CastField, used
		// further down, accepts derived kinds too.
		EXPECT_EQ(Property->GetClass(), Case.Kind) << Narrow(Case.Name);
		EXPECT_EQ(Property->ElementSize, Case.Size) << Narrow(Case.Name);
		EXPECT_TRUE(Property->HasAnyPropertyFlags(CPF_NativeAccessSpecifierPublic)) << Narrow(Case.Name);
	}
	UTestObject* Object = NewObject<UTestObject>();
	// ContainerPtrToValuePtr adds the property's offset to the object address. Reading the known
	// default 7 through it shows that the offset lands on the right member.
	EXPECT_EQ(*Class->FindPropertyByName(TEXT("IntValue"))->ContainerPtrToValuePtr<int32>(Object), 7);
	EXPECT_EQ(*Class->FindPropertyByName(TEXT("DoubleValue"))->ContainerPtrToValuePtr<double>(Object), 2.25);
	// HasAllPropertyFlags needs both bits set, whereas HasAnyPropertyFlags would be content with
	// one.
	EXPECT_TRUE(Class->FindPropertyByName(TEXT("IntValue"))->HasAllPropertyFlags(CPF_Edit | CPF_BlueprintVisible));
	EXPECT_TRUE(Class->FindPropertyByName(TEXT("FloatValue"))->HasAnyPropertyFlags(CPF_Transient));
	EXPECT_TRUE(Class->FindPropertyByName(TEXT("ProtectedValue"))->HasAnyPropertyFlags(CPF_NativeAccessSpecifierProtected));
	EXPECT_TRUE(Class->FindPropertyByName(TEXT("PrivateValue"))->HasAnyPropertyFlags(CPF_NativeAccessSpecifierPrivate));
	// Reflection goes by offset, so C++ access control does not stop it from reading a private
	// member.
	EXPECT_EQ(*Class->FindPropertyByName(TEXT("PrivateValue"))->ContainerPtrToValuePtr<int32>(Object), 6);

	FProperty* Fixed = Class->FindPropertyByName(TEXT("Fixed"));
	// A C array is one property with ArrayDim above 1, not an FArrayProperty. The second argument
	// below is the element index, so index 2 addresses the third int32.
	EXPECT_EQ(Fixed->ArrayDim, 3);
	EXPECT_EQ(*Fixed->ContainerPtrToValuePtr<int32>(Object, 2), 3);

	EXPECT_EQ(CastField<FByteProperty>(Class->FindPropertyByName(TEXT("Legacy")))->Enum, StaticEnum<ETestLegacy::Type>());
	FEnumProperty* Color = CastField<FEnumProperty>(Class->FindPropertyByName(TEXT("Color")));
	EXPECT_EQ(Color->GetEnum(), StaticEnum<ETestColor>());
	// An enum property wraps a numeric property that describes its storage and is not numeric
	// itself. Code that handles numbers through FNumericProperty therefore misses Color but does
	// catch Legacy.
	EXPECT_TRUE(Color->GetUnderlyingProperty()->IsA<FByteProperty>());
	EXPECT_EQ(CastField<FNumericProperty>(Color), nullptr);
	EXPECT_NE(CastField<FNumericProperty>(Class->FindPropertyByName(TEXT("Legacy"))), nullptr);
	EXPECT_EQ(CastField<FStructProperty>(Class->FindPropertyByName(TEXT("Derived")))->Struct, FTestDerived::StaticStruct());
	EXPECT_EQ(CastField<FObjectProperty>(Class->FindPropertyByName(TEXT("ObjectRef")))->PropertyClass, UObject::StaticClass());
	EXPECT_EQ(CastField<FClassProperty>(Class->FindPropertyByName(TEXT("SubclassRef")))->MetaClass, UTestObject::StaticClass());
	// FClassProperty derives from FObjectProperty, so code that branches on kind must test for the
	// class property first.
	EXPECT_NE(CastField<FObjectProperty>(Class->FindPropertyByName(TEXT("SubclassRef"))), nullptr);
	EXPECT_EQ(CastField<FArrayProperty>(Class->FindPropertyByName(TEXT("Inners")))->Inner->GetClass(), FStructProperty::StaticClass());
	EXPECT_TRUE(UTestChild::StaticClass()->FindPropertyByName(TEXT("Sub"))->HasAllPropertyFlags(CPF_InstancedReference | CPF_ExportObject));
}

// Bit fields can share a byte, so a write has to change the property's own mask bits and keep the
// rest.
TEST_F(ReflectionTests, BitFieldWriteLeavesNeighboursAlone)
{
	UTestObject* Object = NewObject<UTestObject>();
	FBoolProperty* First = CastField<FBoolProperty>(UTestObject::StaticClass()->FindPropertyByName(TEXT("bFirstFlag")));
	FBoolProperty* Second = CastField<FBoolProperty>(UTestObject::StaticClass()->FindPropertyByName(TEXT("bSecondFlag")));
	FBoolProperty* Third = CastField<FBoolProperty>(UTestObject::StaticClass()->FindPropertyByName(TEXT("bThirdFlag")));
	ASSERT_TRUE(First && Second && Third);
	EXPECT_FALSE(First->IsNativeBool());
	EXPECT_NE(First->GetFieldMask(), Second->GetFieldMask());
	// Both neighbours are set before the middle flag is written. Writing true and then false
	// covers both directions: a store of the whole byte would clear the neighbours in the second
	// step.
	Object->bFirstFlag = 1;
	Object->bThirdFlag = 1;
	Second->SetPropertyValue_InContainer(Object, true);
	EXPECT_TRUE(Object->bFirstFlag && Object->bSecondFlag && Object->bThirdFlag);
	Second->SetPropertyValue_InContainer(Object, false);
	EXPECT_EQ(Object->bSecondFlag, 0);
	EXPECT_TRUE(Object->bFirstFlag && Object->bThirdFlag);
	EXPECT_TRUE(First->GetPropertyValue_InContainer(Object));
	EXPECT_FALSE(Second->GetPropertyValue_InContainer(Object));

	FBoolProperty* Plain = CastField<FBoolProperty>(UTestObject::StaticClass()->FindPropertyByName(TEXT("bPlain")));
	// A plain bool owns its whole byte and so takes the native path, without a shared mask.
	EXPECT_TRUE(Plain->IsNativeBool());
	Plain->SetPropertyValue_InContainer(Object, false);
	EXPECT_FALSE(Object->bPlain);
}

TEST_F(ReflectionTests, EnumEntriesAliasesAndHiddenMax)
{
	UEnum* Enum = StaticEnum<ETestColor>();
	// Red, Green, Blue, Crimson (an alias of Red) and the hidden ETestColor_MAX.
	ASSERT_EQ(Enum->NumEnums(), 5);
	EXPECT_EQ(Enum->GetNameByIndex(1), FName(TEXT("ETestColor::Green")));
	EXPECT_EQ(Enum->GetNameStringByIndex(1), FString(TEXT("Green")));
	EXPECT_EQ(Enum->GetValueByIndex(2), 5);
	// Crimson has its own entry but repeats Red's value 0, so index to value is not one-to-one.
	EXPECT_EQ(Enum->GetValueByIndex(3), 0);
	EXPECT_EQ(Enum->GetNameByIndex(4), FName(TEXT("ETestColor::ETestColor_MAX")));
	// The hidden maximum is one above the largest declared value: Blue is 5, so it is 6. It counts
	// as an entry and occupies the last index.
	EXPECT_EQ(Enum->GetValueByIndex(4), 6);
	// An index out of range gives the None name and the text "None" instead of failing.
	EXPECT_EQ(Enum->GetNameByIndex(99), FName());
	EXPECT_EQ(Enum->GetNameStringByIndex(99), FString(TEXT("None")));
	EXPECT_EQ(Enum->GetValueByName(TEXT("Blue")), 5);
	EXPECT_EQ(Enum->GetValueByName(TEXT("ETestColor::blue")), 5);
	EXPECT_EQ(Enum->GetValueByName(TEXT("Crimson")), 0);
	// An unknown name returns INDEX_NONE, which is -1, so an enum that really used -1 could not
	// tell the two apart by this call.
	EXPECT_EQ(Enum->GetValueByName(TEXT("Purple")), INDEX_NONE);
	EXPECT_EQ(Enum->GetIndexByName(TEXT("blue"), EGetByNameFlags::CaseSensitive), INDEX_NONE);
	// Red and Crimson both hold 0; the reverse lookup returns the entry with the lower index.
	EXPECT_EQ(Enum->GetNameByValue(0), FName(TEXT("ETestColor::Red")));
	// Green carries a display name of its own. Blue has none, so its display text falls back to
	// the short name.
	EXPECT_EQ(Enum->GetDisplayNameTextByValue(4).ToString(), FString(TEXT("Verdant")));
	EXPECT_EQ(Enum->GetDisplayNameTextByValue(5).ToString(), FString(TEXT("Blue")));

	UEnum* Legacy = StaticEnum<ETestLegacy::Type>();
	EXPECT_EQ(Legacy->GetCppForm(), UEnum::ECppForm::Namespaced);
	EXPECT_EQ(Legacy->GetNameByIndex(1), FName(TEXT("ETestLegacy::Second")));
	// ANY_PACKAGE searches by short name across packages, so this finds the enum without its
	// script path.
	EXPECT_EQ(FindObject<UEnum>(ANY_PACKAGE, TEXT("ETestColor")), Enum);
}

// Operations the C++ type provides itself take precedence; without them the struct is handled
// property by property.
TEST_F(ReflectionTests, StructOpsFromTraits)
{
	UScriptStruct* Inner = FTestInner::StaticStruct();
	ASSERT_NE(Inner->GetCppStructOps(), nullptr);
	EXPECT_TRUE(Inner->GetCppStructOps()->HasIdentical());
	EXPECT_TRUE(Inner->GetCppStructOps()->HasGetTypeHash());
	FTestInner A;
	FTestInner B;
	B.Label = TEXT("different label, same count");
	// The labels differ, yet the structs compare equal, because the native comparison looks at
	// Count, which is 42 in both.
	EXPECT_TRUE(Inner->CompareScriptStruct(&A, &B, 0));
	B.Count = 1;
	EXPECT_FALSE(Inner->CompareScriptStruct(&A, &B, 0));
	// The hash follows Count, here 1, and leaves Label out just as equality does. Equal values
	// must hash alike, so a change to one of the two functions needs the same change in the other.
	EXPECT_EQ(Inner->GetStructTypeHash(&B), 1u);

	// The derived struct has no native identity: member-wise over own and inherited members.
	UScriptStruct* Derived = FTestDerived::StaticStruct();
	// Native identity is not inherited: the base has it, the derived struct does not. That is why
	// a different Label alone makes C and D unequal below.
	EXPECT_FALSE(Derived->GetCppStructOps()->HasIdentical());
	FTestDerived C;
	FTestDerived D;
	EXPECT_TRUE(Derived->CompareScriptStruct(&C, &D, 0));
	D.Label = TEXT("x");
	EXPECT_FALSE(Derived->CompareScriptStruct(&C, &D, 0));
	EXPECT_EQ(Derived->GetSuperStruct(), Inner);
	// The reflected size has to include padding, since it is used to allocate and step over whole
	// values.
	EXPECT_EQ(Derived->GetPropertiesSize(), int32(sizeof(FTestDerived)));

	// Raw storage holds no object yet, so the order matters: InitializeStruct constructs,
	// CopyScriptStruct assigns over a live value, and DestroyStruct ends its life. Copying first
	// would assign to an FString that was never constructed, and without the last call its heap
	// memory would leak, as a byte array runs no destructors.
	alignas(FTestDerived) uint8 Buffer[sizeof(FTestDerived)];
	Derived->InitializeStruct(Buffer);
	EXPECT_EQ(reinterpret_cast<FTestDerived*>(Buffer)->Count, 42);
	Derived->CopyScriptStruct(Buffer, &D);
	EXPECT_EQ(reinterpret_cast<FTestDerived*>(Buffer)->Label, FString(TEXT("x")));
	Derived->DestroyStruct(Buffer);
}

TEST_F(ReflectionTests, ScriptArrayHelperGrowsAndShrinks)
{
	UTestObject* Object = NewObject<UTestObject>();
	FArrayProperty* Inners = CastField<FArrayProperty>(UTestObject::StaticClass()->FindPropertyByName(TEXT("Inners")));
	// The helper gets the address of the TArray itself, not of its elements, so growth through the
	// helper shows up in Object->Inners.
	FScriptArrayHelper Helper(Inners, Inners->ContainerPtrToValuePtr<void>(Object));
	EXPECT_EQ(Helper.Num(), 0);
	Helper.AddValues(3);
	ASSERT_EQ(Object->Inners.Num(), 3);
	// New elements are constructed rather than just zeroed, hence the struct's default 42.
	EXPECT_EQ(Object->Inners[2].Count, 42);
	// The address is worked out from the element size. It holds only until the array reallocates,
	// so it must be fetched again after adding values.
	reinterpret_cast<FTestInner*>(Helper.GetRawPtr(1))->Count = 5;
	EXPECT_EQ(Object->Inners[1].Count, 5);
	// Removing index 0 moves the later elements down, so the 5 written at index 1 is now found at
	// index 0.
	Helper.RemoveValues(0);
	EXPECT_EQ(Object->Inners[0].Count, 5);
	Helper.EmptyValues();
	EXPECT_EQ(Object->Inners.Num(), 0);
}

TEST_F(ReflectionTests, ValueOperationsCopyCompareAndDefault)
{
	UTestObject* A = NewObject<UTestObject>();
	UTestObject* B = NewObject<UTestObject>();
	UClass* Class = UTestObject::StaticClass();
	A->Numbers = {1, 2, 3};
	A->StringValue = TEXT("changed");
	// Copying property by property covers inherited and own members but not those without
	// reflection.
	for (TFieldIterator<FProperty> It(Class); It; ++It)
	{
		It->CopyCompleteValue_InContainer(B, A);
	}
	EXPECT_EQ(B->Numbers, A->Numbers);
	EXPECT_EQ(B->StringValue, FString(TEXT("changed")));
	FProperty* Str = Class->FindPropertyByName(TEXT("StringValue"));
	EXPECT_TRUE(Str->Identical_InContainer(A, B));
	B->StringValue = TEXT("CHANGED");
	// Case matters for identity even though FString == ignores it.
	EXPECT_FALSE(Str->Identical_InContainer(A, B));
	FProperty* Numbers = Class->FindPropertyByName(TEXT("Numbers"));
	EXPECT_TRUE(Numbers->Identical_InContainer(A, B));
	// The array copy is deep: B owns its storage, so adding 4 leaves A at {1, 2, 3} and the two
	// now differ.
	B->Numbers.Add(4);
	EXPECT_FALSE(Numbers->Identical_InContainer(A, B));
	EXPECT_TRUE(Class->FindPropertyByName(TEXT("IntValue"))->HasAnyPropertyFlags(CPF_IsPlainOldData | CPF_HasGetValueTypeHash));
	// A string owns heap memory, so its bytes must not be copied as plain data; the flag tells
	// generic code which route to take.
	EXPECT_FALSE(Str->HasAnyPropertyFlags(CPF_IsPlainOldData));
}

TEST_F(ReflectionTests, TextExportAndImport)
{
	UTestObject* Object = NewObject<UTestObject>();
	UClass* Class = UTestObject::StaticClass();
	// Starts from an empty string on each call because ExportTextItem appends to what it is given.
	// The object is captured by reference, so later changes to it are seen.
	auto Export = [&](const TCHAR* Name) {
		FString Out;
		FProperty* Property = Class->FindPropertyByName(Name);
		Property->ExportTextItem(Out, Property->ContainerPtrToValuePtr<void>(Object), nullptr, Object, PPF_None);
		return Out;
	};
	// ImportText returns the position after the text it consumed, or null on failure. Reducing
	// that to a bool hides leftover text, which is why "12abc" counts as a success.
	auto Import = [&](const TCHAR* Name, const TCHAR* Text) {
		FProperty* Property = Class->FindPropertyByName(Name);
		return Property->ImportText(Text, Property->ContainerPtrToValuePtr<void>(Object), PPF_None, Object) != nullptr;
	};
	EXPECT_EQ(Export(TEXT("IntValue")), FString(TEXT("7")));
	EXPECT_EQ(Export(TEXT("FloatValue")), FString(TEXT("1.5")));
	EXPECT_EQ(Export(TEXT("bPlain")), FString(TEXT("True")));
	EXPECT_EQ(Export(TEXT("Color")), FString(TEXT("Green")));
	EXPECT_EQ(Export(TEXT("Legacy")), FString(TEXT("Second")));
	// Fields appear in iteration order, own before inherited. A null reference prints as None, and
	// strings inside a struct are quoted.
	EXPECT_EQ(Export(TEXT("Derived")), FString(TEXT("(Scale=0.5,Target=None,Count=42,Label=\"inner\")")));
	Object->Numbers = {4, 5};
	EXPECT_EQ(Export(TEXT("Numbers")), FString(TEXT("(4,5)")));

	struct FCase { const TCHAR* Name; const TCHAR* Text; bool bOk; };
	// The rows run in order on one object, so the final values depend on that order. IntValue goes
	// to -12, then 12 from "12abc", and the two failing rows after it leave 12. Range is checked
	// per kind: 128 is one above the int8 maximum, and -1 does not fit an unsigned value.
	// SubclassRef refuses the Object class because it is not a UTestObject, its meta class.
	const FCase Cases[] = {
		{TEXT("IntValue"), TEXT("-12"), true}, {TEXT("IntValue"), TEXT("12abc"), true}, {TEXT("IntValue"), TEXT("abc"), false},
		{TEXT("IntValue"), TEXT("99999999999"), false}, {TEXT("Int8Value"), TEXT("128"), false}, {TEXT("UInt16Value"), TEXT("-1"), false},
		{TEXT("FloatValue"), TEXT("2.5"), true}, {TEXT("FloatValue"), TEXT("."), false}, {TEXT("bPlain"), TEXT("false"), true},
		{TEXT("bPlain"), TEXT("maybe"), false}, {TEXT("Color"), TEXT("ETestColor::Blue"), true}, {TEXT("Color"), TEXT("Purple"), false},
		{TEXT("Legacy"), TEXT("First"), true}, {TEXT("Legacy"), TEXT("Third"), false},
		{TEXT("Derived"), TEXT("(Count=5,Label=\"x\")"), true}, {TEXT("Derived"), TEXT("(Count=6,Nope=1)"), false},
		{TEXT("Derived"), TEXT("(Count=7"), false}, {TEXT("Numbers"), TEXT("(1,2,3)"), true}, {TEXT("Numbers"), TEXT("(1,x)"), false},
		{TEXT("ClassRef"), TEXT("/Script/CoreUObjectTests.TestChild"), true}, {TEXT("ClassRef"), TEXT("/Script/Nowhere.Nothing"), false},
		{TEXT("SubclassRef"), TEXT("/Script/CoreUObject.Object"), false}, {TEXT("SubclassRef"), TEXT("/Script/CoreUObjectTests.TestChild"), true},
		{TEXT("TextValue"), TEXT("NSLOCTEXT(\"Ns\", \"Key\", \"Shown\")"), true},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(Import(Case.Name, Case.Text), Case.bOk) << Narrow(Case.Name) << " <- " << Narrow(Case.Text);
	}
	EXPECT_EQ(Object->IntValue, 12);
	EXPECT_EQ(Object->FloatValue, 2.5f);
	EXPECT_FALSE(Object->bPlain);
	EXPECT_EQ(Object->Color, ETestColor::Blue);
	EXPECT_EQ(Object->Legacy, ETestLegacy::First);
	// Malformed struct text left the value from the last good import.
	EXPECT_EQ(Object->Derived.Count, 5);
	// The failing "(1,x)" came after the good import; its leading 1 was not kept.
	EXPECT_EQ(Object->Numbers, (TArray<int32>{1, 2, 3}));
	EXPECT_EQ(Object->ClassRef, UTestChild::StaticClass());
	EXPECT_EQ(*Object->SubclassRef, UTestChild::StaticClass());
	// NSLOCTEXT takes namespace, key and source string; the third is what ToString shows.
	EXPECT_EQ(Object->TextValue.ToString(), FString(TEXT("Shown")));
}

// Set and map helpers work on untyped slots, so key, value and element kinds come from the nested
// properties checked first.
TEST_F(ReflectionTests, SetAndMapPropertiesWorkThroughTheirHelpers)
{
	UTestObject* Object = NewObject<UTestObject>();
	UClass* Class = UTestObject::StaticClass();
	FSetProperty* NameSet = CastField<FSetProperty>(Class->FindPropertyByName(TEXT("NameSet")));
	FMapProperty* Scores = CastField<FMapProperty>(Class->FindPropertyByName(TEXT("Scores")));
	FMapProperty* InnerMap = CastField<FMapProperty>(Class->FindPropertyByName(TEXT("InnerMap")));
	ASSERT_TRUE(NameSet && Scores && InnerMap);
	EXPECT_TRUE(NameSet->ElementProp->IsA<FNameProperty>());
	EXPECT_TRUE(CastField<FSetProperty>(Class->FindPropertyByName(TEXT("ClassSet")))->ElementProp->IsA<FClassProperty>());
	EXPECT_TRUE(Scores->KeyProp->IsA<FStrProperty>());
	EXPECT_TRUE(Scores->ValueProp->IsA<FIntProperty>());
	EXPECT_TRUE(InnerMap->ValueProp->IsA<FStructProperty>());

	Object->NameSet.Add(TEXT("One"));
	Object->NameSet.Add(TEXT("Two"));
	Object->Scores.Add(TEXT("Ann"), 3);
	Object->Scores.Add(TEXT("Bob"), 4);
	FScriptSetHelper SetHelper(NameSet, NameSet->ContainerPtrToValuePtr<void>(Object));
	EXPECT_EQ(SetHelper.Num(), 2);
	// Indices address slots in a sparse layout, where removals can leave holes. IsValidIndex has
	// to be asked before a slot is read; Num is no upper bound for it.
	ASSERT_TRUE(SetHelper.IsValidIndex(1));
	EXPECT_EQ(*reinterpret_cast<FName*>(SetHelper.GetElementPtr(1)), FName(TEXT("Two")));

	FScriptMapHelper MapHelper(Scores, Scores->ContainerPtrToValuePtr<void>(Object));
	EXPECT_EQ(*reinterpret_cast<FString*>(MapHelper.GetKeyPtr(0)), FString(TEXT("Ann")));
	EXPECT_EQ(*reinterpret_cast<int32*>(MapHelper.GetValuePtr(1)), 4);
	// Fill a new pair in place, then rehash so it can be found by key.
	const int32 NewIndex = MapHelper.AddDefaultValue_Invalid_NeedsRehash();
	*reinterpret_cast<FString*>(MapHelper.GetKeyPtr(NewIndex)) = TEXT("Cid");
	*reinterpret_cast<int32*>(MapHelper.GetValuePtr(NewIndex)) = 5;
	MapHelper.Rehash();
	ASSERT_NE(Object->Scores.Find(TEXT("Cid")), nullptr);
	EXPECT_EQ(*Object->Scores.Find(TEXT("Cid")), 5);

	// A default element already there is not the slot handed out, so filling the new one keeps it.
	Object->NameSet.Add(NAME_None);
	const int32 NewName = SetHelper.AddDefaultValue_Invalid_NeedsRehash();
	*reinterpret_cast<FName*>(SetHelper.GetElementPtr(NewName)) = TEXT("Three");
	SetHelper.Rehash();
	// Four elements: One, Two, None and Three. A reused None slot would have given three.
	EXPECT_EQ(Object->NameSet.Num(), 4);
	EXPECT_TRUE(Object->NameSet.Contains(NAME_None));
	EXPECT_TRUE(Object->NameSet.Contains(TEXT("Three")));
	// Brings the set back to One and Two, the content the export below expects. The map is
	// restored in the same way further down.
	Object->NameSet.Remove(NAME_None);
	Object->NameSet.Remove(TEXT("Three"));
	// An empty string is the default key, so this entry equals the key a new slot starts with. Its
	// value 9 has to survive the next insertion.
	Object->Scores.Add(FString(), 9);
	const int32 NewPair = MapHelper.AddDefaultValue_Invalid_NeedsRehash();
	*reinterpret_cast<FString*>(MapHelper.GetKeyPtr(NewPair)) = TEXT("Dee");
	MapHelper.Rehash();
	EXPECT_EQ(Object->Scores.FindRef(FString()), 9);
	EXPECT_EQ(Object->Scores.FindRef(TEXT("Dee")), 0);
	Object->Scores.Remove(FString());
	Object->Scores.Remove(TEXT("Dee"));

	FString Text;
	Scores->ExportTextItem(Text, Scores->ContainerPtrToValuePtr<void>(Object), nullptr, Object, PPF_None);
	// A pair prints as (key,value) inside the outer brackets, in slot order rather than sorted.
	EXPECT_EQ(Text, FString(TEXT("((\"Ann\",3),(\"Bob\",4),(\"Cid\",5))")));
	// Needed because the next export appends; without it the set's text would follow the map's.
	Text.Empty();
	NameSet->ExportTextItem(Text, NameSet->ContainerPtrToValuePtr<void>(Object), nullptr, Object, PPF_None);
	EXPECT_EQ(Text, FString(TEXT("(\"One\",\"Two\")")));

	// Import replaces the old content, so Ann, Bob and Cid are gone. Zed occurs twice and the
	// later pair wins: two entries remain and Zed holds 7.
	EXPECT_NE(Scores->ImportText(TEXT("((\"Zed\",1),(\"Amy\",2),(\"Zed\",7))"), Scores->ContainerPtrToValuePtr<void>(Object), PPF_None, Object), nullptr);
	EXPECT_EQ(Object->Scores.Num(), 2);
	EXPECT_EQ(*Object->Scores.Find(TEXT("Zed")), 7);
	// A malformed value changes nothing.
	EXPECT_EQ(Scores->ImportText(TEXT("((\"Q\",1),(\"R\",x))"), Scores->ContainerPtrToValuePtr<void>(Object), PPF_None, Object), nullptr);
	EXPECT_EQ(Object->Scores.Num(), 2);
	// Names may come without quotes, and the repeated A collapses into one element.
	EXPECT_NE(NameSet->ImportText(TEXT("(A,B,A)"), NameSet->ContainerPtrToValuePtr<void>(Object), PPF_None, Object), nullptr);
	EXPECT_EQ(Object->NameSet.Num(), 2);
	EXPECT_TRUE(Object->NameSet.Contains(TEXT("B")));
	EXPECT_NE(InnerMap->ImportText(TEXT("((First,(Count=3)))"), InnerMap->ContainerPtrToValuePtr<void>(Object), PPF_None, Object), nullptr);
	EXPECT_EQ(Object->InnerMap.FindRef(TEXT("First")).Count, 3);
	// Just Count was given, so Label keeps the struct's default: values are constructed before
	// their fields are parsed.
	EXPECT_EQ(Object->InnerMap.FindRef(TEXT("First")).Label, FString(TEXT("inner")));

	UTestObject* Other = NewObject<UTestObject>();
	Scores->CopyCompleteValue_InContainer(Other, Object);
	EXPECT_TRUE(Scores->Identical_InContainer(Object, Other));
	// The copied map is independent of its source, so this addition makes Other differ and leaves
	// Object alone.
	Other->Scores.Add(TEXT("New"), 1);
	EXPECT_FALSE(Scores->Identical_InContainer(Object, Other));
}

TEST_F(ReflectionTests, WeakAndSoftReferences)
{
	UClass* Class = UTestObject::StaticClass();
	FWeakObjectProperty* Weak = CastField<FWeakObjectProperty>(Class->FindPropertyByName(TEXT("WeakRef")));
	FSoftObjectProperty* Soft = CastField<FSoftObjectProperty>(Class->FindPropertyByName(TEXT("SoftRef")));
	FSoftClassProperty* SoftClass = CastField<FSoftClassProperty>(Class->FindPropertyByName(TEXT("SoftClass")));
	ASSERT_TRUE(Weak && Soft && SoftClass);
	// Weak and soft properties stand outside FObjectPropertyBase here, so code that walks object
	// references through that base has to handle them separately.
	EXPECT_EQ(CastField<FObjectPropertyBase>(Weak), nullptr);
	EXPECT_EQ(CastField<FObjectPropertyBase>(Soft), nullptr);
	EXPECT_EQ(Weak->PropertyClass, UTestObject::StaticClass());
	EXPECT_EQ(SoftClass->MetaClass, UTestObject::StaticClass());

	// A named package and object give a path that is known in advance, for the text comparisons
	// below.
	UPackage* Package = CreatePackage(TEXT("/Game/Tests/Soft"));
	UTestObject* Target = NewObject<UTestObject>(Package, UTestObject::StaticClass(), TEXT("Target"));
	UTestObject* Object = NewObject<UTestObject>();
	Object->WeakRef = Target;
	Object->SoftRef = Target;
	FString Text;
	Weak->ExportTextItem(Text, Weak->ContainerPtrToValuePtr<void>(Object), nullptr, Object, PPF_None);
	EXPECT_EQ(Text, FString(TEXT("/Game/Tests/Soft.Target")));
	Text.Empty();
	Soft->ExportTextItem(Text, Soft->ContainerPtrToValuePtr<void>(Object), nullptr, Object, PPF_None);
	EXPECT_EQ(Text, FString(TEXT("/Game/Tests/Soft.Target")));

	// A soft reference stores a path, so naming an object that is not in memory succeeds and
	// leaves the reference pending.
	EXPECT_NE(Soft->ImportText(TEXT("/Game/Tests/NotLoaded.Thing"), Soft->ContainerPtrToValuePtr<void>(Object), PPF_None, Object), nullptr);
	EXPECT_TRUE(Object->SoftRef.IsPending());
	EXPECT_EQ(Object->SoftRef.GetAssetName(), FString(TEXT("Thing")));
	EXPECT_NE(Soft->ImportText(TEXT("/Game/Tests/Soft.Target"), Soft->ContainerPtrToValuePtr<void>(Object), PPF_None, Object), nullptr);
	EXPECT_EQ(Object->SoftRef.Get(), Target);
	EXPECT_NE(SoftClass->ImportText(TEXT("/Script/CoreUObjectTests.TestChild"), SoftClass->ContainerPtrToValuePtr<void>(Object), PPF_None, Object), nullptr);
	EXPECT_EQ(Object->SoftClass.Get(), UTestChild::StaticClass());
	// A weak reference has no path to keep, so the object must exist at import time. Failure
	// returns null and keeps the earlier Target.
	EXPECT_EQ(Weak->ImportText(TEXT("/Game/Tests/Missing.X"), Weak->ContainerPtrToValuePtr<void>(Object), PPF_None, Object), nullptr);
	EXPECT_EQ(Object->WeakRef.Get(), Target);
}

// Import is all or nothing: a parse error late in the text must not leave earlier elements
// written.
TEST_F(ReflectionTests, MalformedImportLeavesTheWholeValueUntouched)
{
	UTestObject* Object = NewObject<UTestObject>();
	UObject* Kept = NewObject<UTestObject>();
	// Values that differ from the defaults make a cleared or reset member visible, not just an
	// overwritten one.
	Object->Scores.Add(TEXT("a"), 1);
	Object->NameSet.Add(TEXT("Kept"));
	Object->Inners.AddDefaulted(2);
	Object->Inners[1].Count = 9;
	Object->InnerMap.Add(TEXT("K"), FTestInner());
	Object->Derived.Count = 3;
	Object->ObjectRef = Kept;
	Object->Objects = {Kept};
	UClass* Class = UTestObject::StaticClass();
	auto Export = [&](FProperty* Property) {
		FString Out;
		Property->ExportTextItem(Out, Property->ContainerPtrToValuePtr<void>(Object), nullptr, Object, PPF_None);
		return Out;
	};

	struct FCase { const TCHAR* Name; const TCHAR* Text; };
	// Several rows start with a valid part: in the first, "b",2 parses before x fails, so an
	// import writing directly into the map would leave b behind. Others cover missing brackets,
	// open quotes, unknown fields, doubled commas, empty text and overflow.
	const FCase Cases[] = {
		{TEXT("Scores"), TEXT("((\"b\",2),(\"c\",x))")}, {TEXT("Scores"), TEXT("((\"b\",2),(\"c\"")}, {TEXT("Scores"), TEXT("((\"b\",2)")},
		{TEXT("Scores"), TEXT("((\"b\" 2))")}, {TEXT("NameSet"), TEXT("(\"New\",\"Unterminated)")}, {TEXT("NameSet"), TEXT("(\"New\"")},
		{TEXT("Inners"), TEXT("((Count=1),(Count=x))")}, {TEXT("Inners"), TEXT("((Count=1),(Nope=2))")}, {TEXT("Inners"), TEXT("((Count=1)")},
		{TEXT("InnerMap"), TEXT("((\"L\",(Count=1)),(\"M\",(Count=)))")}, {TEXT("Derived"), TEXT("(Count=4,Label=\"open)")},
		{TEXT("Derived"), TEXT("(Count=4,Scale=x)")}, {TEXT("Derived"), TEXT("(Count=4,,Scale=1)")}, {TEXT("Numbers"), TEXT("(1,2")},
		{TEXT("Objects"), TEXT("(None,/Game/Nowhere.Missing)")}, {TEXT("ObjectRef"), TEXT("/Game/Nowhere.Missing")},
		{TEXT("ObjectRef"), TEXT("")}, {TEXT("Color"), TEXT("")}, {TEXT("IntValue"), TEXT("")}, {TEXT("IntValue"), TEXT("+")},
		{TEXT("Int64Value"), TEXT("99999999999999999999")}, {TEXT("UInt64Value"), TEXT("-1")}, {TEXT("DoubleValue"), TEXT("x1")},
		{TEXT("TextValue"), TEXT("NSLOCTEXT(\"Ns\", \"Key\"")}, {TEXT("Fixed"), TEXT("x")},
	};
	for (const FCase& Case : Cases)
	{
		FProperty* Property = Class->FindPropertyByName(Case.Name);
		ASSERT_NE(Property, nullptr) << Narrow(Case.Name);
		// Taken anew for each row, so a mismatch is reported against the row that caused it.
		const FString Before = Export(Property);
		EXPECT_EQ(Property->ImportText(Case.Text, Property->ContainerPtrToValuePtr<void>(Object), PPF_None, Object), nullptr)
			<< Narrow(Case.Name) << " <- " << Narrow(Case.Text);
		EXPECT_EQ(Export(Property), Before) << Narrow(Case.Name) << " <- " << Narrow(Case.Text);
	}
	// Checks the typed members directly, independent of the export code used for the comparison
	// above.
	EXPECT_EQ(Object->Scores.Num(), 1);
	EXPECT_EQ(Object->Inners.Num(), 2);
	EXPECT_EQ(Object->ObjectRef, Kept);
}

TEST_F(ReflectionTests, SoftPathsNameObjectsAndResolveOnlyWhatIsInMemory)
{
	UPackage* Package = CreatePackage(TEXT("/Game/Tests/SoftPaths"));
	UTestObject* Asset = NewObject<UTestObject>(Package, UTestObject::StaticClass(), TEXT("Asset"));
	// With Asset as its outer, this is a subobject: its path names the asset first, and the rest
	// is returned as the sub path.
	UTestObject* Sub = NewObject<UTestObject>(Asset, UTestObject::StaticClass(), TEXT("Sub"));
	const FSoftObjectPath AssetPath(Asset);
	EXPECT_EQ(AssetPath.ToString(), Asset->GetPathName());
	EXPECT_EQ(AssetPath.GetLongPackageName(), FString(TEXT("/Game/Tests/SoftPaths")));
	EXPECT_EQ(AssetPath.GetAssetName(), FString(TEXT("Asset")));
	const FSoftObjectPath SubPath(Sub);
	EXPECT_EQ(SubPath.ToString(), Sub->GetPathName());
	EXPECT_EQ(SubPath.GetSubPathString(), FString(TEXT("Sub")));
	EXPECT_EQ(SubPath.ResolveObject(), Sub);
	// Text in the form Class'Path' is accepted; class name and quotes are dropped, leaving the
	// same path.
	EXPECT_EQ(FSoftObjectPath(TEXT("TestObject'/Game/Tests/SoftPaths.Asset'")), AssetPath);

	struct FCase { const TCHAR* Text; bool bNull; };
	// Being null and failing to resolve are separate states. Empty, blank, None and nullptr give a
	// null path; the last three are non-null but lead to no object.
	const FCase Cases[] = {{TEXT(""), true}, {TEXT("   "), true}, {TEXT("None"), true}, {nullptr, true},
		{TEXT("/Game/Tests/SoftPaths.Missing"), false}, {TEXT("/Game/../SoftPaths.Asset"), false}, {TEXT("not a path"), false}};
	for (const FCase& Case : Cases)
	{
		const FSoftObjectPath Path(Case.Text);
		// Narrow dereferences its argument, so the nullptr row needs its own label.
		EXPECT_EQ(Path.IsNull(), Case.bNull) << (Case.Text ? Narrow(Case.Text) : std::string("(null)"));
		EXPECT_EQ(Path.ResolveObject(), nullptr);
		EXPECT_EQ(Path.TryLoad(), nullptr);
	}

	// Typed pointers filter by class; the class pointer by meta class.
	TSoftObjectPtr<UTestChild> WrongType(AssetPath);
	// The path does resolve, but to a UTestObject that is not a UTestChild, so the typed pointer
	// answers null.
	EXPECT_EQ(WrongType.Get(), nullptr);
	TSoftObjectPtr<UTestObject> Typed(AssetPath);
	EXPECT_EQ(Typed.Get(), Asset);
	EXPECT_EQ(Typed.ToString(), Asset->GetPathName());
	EXPECT_EQ(TSoftClassPtr<UTestObject>(UTestChild::StaticClass()).Get(), UTestChild::StaticClass());
	// The meta class check runs one way: a child class fits a pointer to its parent, not the
	// reverse.
	EXPECT_EQ(TSoftClassPtr<UTestChild>(UTestObject::StaticClass()).Get(), nullptr);
	EXPECT_EQ(TSoftClassPtr<UTestObject>(FSoftObjectPath(TEXT("/Script/CoreUObjectTests.TestChild"))).LoadSynchronous(), UTestChild::StaticClass());

	// Once the object is gone the pointer is pending again, not dangling.
	CollectGarbage();
	// Soft pointers and raw locals do not keep an object alive. Asset and Sub must not be
	// dereferenced from here on, which is why the path below is compared with a literal instead of
	// Asset->GetPathName().
	EXPECT_EQ(Typed.Get(), nullptr);
	EXPECT_TRUE(Typed.IsPending());
	EXPECT_EQ(Typed.ToString(), FString(TEXT("/Game/Tests/SoftPaths.Asset")));
}

TEST_F(ReflectionTests, EnumLookupsByValueAndByString)
{
	UEnum* Enum = StaticEnum<ETestColor>();
	// Value -> index, names and display text; the first entry of a value wins over its alias.
	struct FValueCase { int64 Value; int32 Index; const TCHAR* ShortName; const TCHAR* Display; };
	// Value 0 belongs to indices 0 and 3 and must give 0. Values 3 and -1 have no entry, so index
	// lookups give INDEX_NONE and the texts are empty.
	const FValueCase Values[] = {{0, 0, TEXT("Red"), TEXT("Red")}, {4, 1, TEXT("Green"), TEXT("Verdant")}, {5, 2, TEXT("Blue"), TEXT("Blue")},
		{6, 4, TEXT("ETestColor_MAX"), TEXT("ETestColor_MAX")}, {3, INDEX_NONE, TEXT(""), TEXT("")}, {-1, INDEX_NONE, TEXT(""), TEXT("")}};
	for (const FValueCase& Case : Values)
	{
		EXPECT_EQ(Enum->GetIndexByValue(Case.Value), Case.Index) << Case.Value;
		EXPECT_EQ(Enum->IsValidEnumValue(Case.Value), Case.Index != INDEX_NONE) << Case.Value;
		EXPECT_EQ(Enum->GetNameStringByValue(Case.Value), FString(Case.ShortName)) << Case.Value;
		EXPECT_EQ(Enum->GetDisplayNameTextByValue(Case.Value).ToString(), FString(Case.Display)) << Case.Value;
	}
	EXPECT_EQ(Enum->GetNameByValue(3), FName());
	EXPECT_EQ(Enum->GetValueByIndex(-1), int64(INDEX_NONE));
	// Five entries make 4 the last valid index, so 5 tests the position just past the end.
	EXPECT_EQ(Enum->GetValueByIndex(5), int64(INDEX_NONE));
	EXPECT_EQ(Enum->GetDisplayNameTextByIndex(1).ToString(), FString(TEXT("Verdant")));
	// The hidden entry is included, so the result is 6 rather than Blue's 5.
	EXPECT_EQ(Enum->GetMaxEnumValue(), 6);
	EXPECT_EQ(Enum->GenerateFullEnumName(TEXT("Blue")), FString(TEXT("ETestColor::Blue")));

	// Name -> index in every accepted spelling; unknown, empty, None and a foreign qualifier are missing.
	struct FNameCase { const TCHAR* Name; int32 Index; };
	// The qualifier must be this enum's own and the rest must match in full apart from case; the
	// trailing space in "Green " is not trimmed.
	const FNameCase Names[] = {{TEXT("Green"), 1}, {TEXT("green"), 1}, {TEXT("ETestColor::GREEN"), 1}, {TEXT("Crimson"), 3},
		{TEXT("ETestColor_MAX"), 4}, {TEXT("Purple"), INDEX_NONE}, {TEXT(""), INDEX_NONE}, {TEXT("None"), INDEX_NONE},
		{TEXT("EOther::Green"), INDEX_NONE}, {TEXT("ETestColor::"), INDEX_NONE}, {TEXT("::Green"), INDEX_NONE}, {TEXT("Green "), INDEX_NONE}};
	for (const FNameCase& Case : Names)
	{
		EXPECT_EQ(Enum->GetIndexByNameString(Case.Name), Case.Index) << Narrow(Case.Name);
		EXPECT_EQ(Enum->GetIndexByName(FName(Case.Name)), Case.Index) << Narrow(Case.Name);
		EXPECT_EQ(Enum->IsValidEnumName(FName(Case.Name)), Case.Index != INDEX_NONE) << Narrow(Case.Name);
		// Traces a name through to its value: Crimson gives index 3 and then value 0, while an
		// unknown name gives INDEX_NONE directly.
		EXPECT_EQ(Enum->GetValueByNameString(Case.Name), Case.Index == INDEX_NONE ? int64(INDEX_NONE) : Enum->GetValueByIndex(Case.Index)) << Narrow(Case.Name);
	}
	EXPECT_EQ(Enum->GetIndexByNameString(TEXT("ETestColor::Green"), EGetByNameFlags::CaseSensitive), 1);
	EXPECT_EQ(Enum->GetIndexByNameString(TEXT("ETestColor::green"), EGetByNameFlags::CaseSensitive), INDEX_NONE);

	// A namespaced enum answers to its bare and qualified names alike.
	UEnum* Legacy = StaticEnum<ETestLegacy::Type>();
	EXPECT_EQ(Legacy->GetValueByName(TEXT("Second")), 1);
	EXPECT_EQ(Legacy->GetValueByName(TEXT("ETestLegacy::Second")), 1);
	EXPECT_EQ(Legacy->GetNameStringByIndex(1), FString(TEXT("Second")));
	EXPECT_EQ(Legacy->NumEnums(), 3);
}

TEST_F(ReflectionTests, EveryKindInitialisesCopiesAndDestroysAStandaloneValue)
{
	// The child class is used so that its own properties and the inherited ones are walked
	// together. Containers, references and delegates are filled because empty values would hardly
	// exercise copying and destruction.
	UTestChild* Source = NewObject<UTestChild>();
	Source->bSecondFlag = true;
	Source->StringValue = TEXT("A longer string than any small-string buffer would hold");
	Source->TextValue = FText::FromString(TEXT("Shown"));
	Source->Derived.Label = TEXT("copied");
	Source->Derived.Target = Source;
	Source->Numbers = {1, 2, 3};
	Source->Inners.AddDefaulted(2);
	Source->Objects = {Source, nullptr};
	Source->NameSet.Add(TEXT("One"));
	Source->ClassSet.Add(UTestChild::StaticClass());
	Source->Scores.Add(TEXT("a"), 1);
	Source->InnerMap.Add(TEXT("K"), FTestInner());
	Source->ObjectMap.Add(TEXT("Self"), Source);
	Source->WeakRef = Source;
	Source->SoftRef = Source;
	Source->Speaker = Source;
	Source->OnValue.AddDynamic(Source, &UTestObject::ReceiveValue);
	Source->Query.BindUFunction(Source, TEXT("Triple"));

	int32 Checked = 0;
	for (TFieldIterator<FProperty> It(UTestChild::StaticClass()); It; ++It)
	{
		FProperty* Property = *It;
		const std::string Name = Narrow(*Property->GetName());
		// Aligned for every kind; the sanitizer sees any overrun of the value's own size.
		TArray<uint8> Storage;
		// The 16 spare bytes make room for the alignment step, which can skip up to 15.
		Storage.SetNumZeroed(Property->ElementSize * Property->ArrayDim + 16);
		// Rounds the address up to a multiple of 16: one ending in hex 4 becomes the next one
		// ending in 0, 12 bytes further, and an aligned address stays as it is.
		void* Value = reinterpret_cast<void*>((reinterpret_cast<UPTRINT>(Storage.GetData()) + 15) & ~UPTRINT(15));
		// Zeroed bytes are not a constructed value for every kind, so this must come before the
		// copy, which assigns over a live value.
		Property->InitializeValue(Value);
		const void* SourceValue = Property->ContainerPtrToValuePtr<void>(Source);
		Property->CopyCompleteValue(Value, SourceValue);
		// CopyCompleteValue handled the whole C array at once, but Identical and ExportTextItem
		// take a single element. For Fixed, with three int32 elements, the offsets are 0, 4 and 8.
		for (int32 Index = 0; Index < Property->ArrayDim; ++Index)
		{
			const void* A = static_cast<const uint8*>(Value) + Index * Property->ElementSize;
			const void* B = static_cast<const uint8*>(SourceValue) + Index * Property->ElementSize;
			EXPECT_TRUE(Property->Identical(A, B, PPF_None)) << Name;
			FString Copied;
			FString Original;
			Property->ExportTextItem(Copied, A, nullptr, Source, PPF_None);
			Property->ExportTextItem(Original, B, nullptr, Source, PPF_None);
			// Compares the text as well as Identical, so a copy has to match both by value and in
			// its exported form.
			EXPECT_TRUE(Copied == Original) << Name;
		}
		// Must run before Storage goes out of scope: the byte array frees its memory but knows
		// nothing of strings or arrays living in it.
		Property->DestroyValue(Value);
		++Checked;
	}
	// Guards against an iteration that visits few or no properties, which would pass the loop
	// without checking much.
	EXPECT_GT(Checked, 40);
}
