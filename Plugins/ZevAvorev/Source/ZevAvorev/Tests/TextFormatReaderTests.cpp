/*
 * Feeds short texts to FDlgConfigParser and checks which members of a target change, which keep
 * their value and where reading resumes after an entry that fails. Most tests are tables of a text
 * and a check, run through ReadKinds and Read, which also require that the parser has used up the
 * whole text. Later tests drive the parser directly to watch its state, files, very deep nesting
 * and random input. The parameterized suite at the end writes filled values with FDlgConfigWriter,
 * reads them back and compares the two. Objects made while reading get the outer passed by the
 * caller, usually the Owner that the base fixture renews for each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "IO/DlgConfigParser.h"
#include "IO/DlgConfigWriter.h"
#include "JsonFormatFixtures.h"
#include "Misc/FileHelper.h"
#include "TextFormatFixtures.h"
#include "TextFormatTestSupport.h"

namespace
{
	class TextFormatReaderTests : public FTextFormatTestBase
	{
	protected:
		// Target is taken by value and returned, so a caller can reuse one prepared value for many
		// texts without one case leaking into the next. T supplies its own reflected definition
		// through StaticStruct. The check on IsValidFile runs for each text read this way: once
		// reading is done no word may be left, even after entries that failed.
		template <typename T>
		T Read(const FString& Text, T Target, const TCHAR* Prefix = TEXT("Dlg"))
		{
			FDlgConfigParser Parser(Prefix);
			Parser.InitializeParserFromString(Text);
			Parser.ReadAllProperty(T::StaticStruct(), &Target, Owner);
			EXPECT_FALSE(Parser.IsValidFile()) << Utf8(Text);
			return Target;
		}

		// Fixes T for the case tables, which then need just a text. A Target passed in sets the
		// starting values, otherwise the defaults of FTextFormatKinds apply.
		FTextFormatKinds ReadKinds(const FString& Text, FTextFormatKinds Target = FTextFormatKinds(), const TCHAR* Prefix = TEXT("Dlg"))
		{
			return Read(Text, MoveTemp(Target), Prefix);
		}
	};

	// One row of a table: the text to read, and the expectations to run on the structure that
	// comes back.
	struct FReadCase
	{
		const TCHAR* Text;
		std::function<void(const FTextFormatKinds&)> Check;
	};


	TEST_F(TextFormatReaderTests, WordsQuotesAndComments)
	{
		// The starting values are chosen to tell results apart: 11 or "old" afterwards means the
		// member was not touched. So a lone "Str" that yields an empty string has really been
		// assigned, while a lone "Int32Value" leaves 11 in place.
		FTextFormatKinds Before;
		Before.Int32Value = 11;
		Before.Str = TEXT("old");
		const FReadCase Cases[] = {
			{TEXT(""), [](const FTextFormatKinds& K) { EXPECT_EQ(K.Int32Value, 11); }},
			{TEXT("  \n\t\r\n "), [](const FTextFormatKinds& K) { EXPECT_EQ(K.Int32Value, 11); }},
			{TEXT("// Int32Value 5\n  //Int32Value 6"), [](const FTextFormatKinds& K) { EXPECT_EQ(K.Int32Value, 11); }},
			{TEXT("Int32Value 5 // Int32Value 6\r\nStr \"// kept\""), [](const FTextFormatKinds& K) { EXPECT_EQ(K.Int32Value, 5); EXPECT_EQ(Utf8(K.Str), "// kept"); }},
			{TEXT("Str \"two\nlines\""), [](const FTextFormatKinds& K) { EXPECT_EQ(Utf8(K.Str), "two\nlines"); }},
			{TEXT("Str \"say \"\"hi\"\" a\\b\" Int32Value 1"), [](const FTextFormatKinds& K) { EXPECT_EQ(Utf8(K.Str), "say \"hi\" a\\b"); EXPECT_EQ(K.Int32Value, 1); }},
			{TEXT("Str \"\"\"\"\"\""), [](const FTextFormatKinds& K) { EXPECT_EQ(Utf8(K.Str), "\"\""); }},
			{TEXT("Str \"}\" Int32Value 3"), [](const FTextFormatKinds& K) { EXPECT_EQ(Utf8(K.Str), "}"); EXPECT_EQ(K.Int32Value, 3); }},
			{TEXT("Numbers { \"}\" 4 }"), [](const FTextFormatKinds& K) { EXPECT_EQ(K.Numbers, (TArray<int32>{0, 4})); }},
			{TEXT("Str abc{ Int32Value 4"), [](const FTextFormatKinds& K) { EXPECT_EQ(Utf8(K.Str), "abc{"); EXPECT_EQ(K.Int32Value, 4); }},
			{TEXT("Str \"runs to the end"), [](const FTextFormatKinds& K) { EXPECT_EQ(Utf8(K.Str), "runs to the end"); }},
			{TEXT("Int32Value 2 Str \""), [](const FTextFormatKinds& K) { EXPECT_EQ(K.Int32Value, 2); EXPECT_EQ(Utf8(K.Str), ""); }},
			{TEXT("Str \"\" Text \"\""), [](const FTextFormatKinds& K) { EXPECT_EQ(Utf8(K.Str), ""); EXPECT_TRUE(K.Text.IsEmpty()); }},
			{TEXT("Str"), [](const FTextFormatKinds& K) { EXPECT_EQ(Utf8(K.Str), ""); }},
			{TEXT("Int32Value"), [](const FTextFormatKinds& K) { EXPECT_EQ(K.Int32Value, 11); }},
			{TEXT("int32VALUE 9 sTr plain"), [](const FTextFormatKinds& K) { EXPECT_EQ(K.Int32Value, 9); EXPECT_EQ(Utf8(K.Str), "plain"); }},
			{TEXT("\"Int32Value\" 7"), [](const FTextFormatKinds& K) { EXPECT_EQ(K.Int32Value, 7); }},
			// Only a plain word of two or more characters starting with two slashes is a comment.
			{TEXT("Str / Int32Value 3"), [](const FTextFormatKinds& K) { EXPECT_EQ(Utf8(K.Str), "/"); EXPECT_EQ(K.Int32Value, 3); }},
			{TEXT("Str a//b Int32Value 3"), [](const FTextFormatKinds& K) { EXPECT_EQ(Utf8(K.Str), "a//b"); EXPECT_EQ(K.Int32Value, 3); }},
		};
		for (const FReadCase& Case : Cases)
		{
			// The expectations sit in lambdas shared by one loop, so the trace is what tells which
			// text failed.
			SCOPED_TRACE(Utf8(Case.Text));
			Case.Check(ReadKinds(Case.Text, Before));
		}
	}

	TEST_F(TextFormatReaderTests, ValuesConvertLeniently)
	{
		// Numbers are cut or clamped rather than refused: 1.9 gives 1, abc gives 0, and
		// 99999999999 stops at INT32_MAX. 9007199254740993 is 2^53 + 1, which a double cannot
		// hold, so reading it exactly rules out a detour through floating point. Exponents are not
		// understood: 1e5 and 1e3 both give 0. An enumerator that is not found sets the byte to
		// 255, and the boolean word is case-sensitive.
		const FReadCase Cases[] = {
			{TEXT("bFlag true"), [](const FTextFormatKinds& K) { EXPECT_FALSE(K.bFlag); }},
			{TEXT("bFlag True"), [](const FTextFormatKinds& K) { EXPECT_TRUE(K.bFlag); }},
			{TEXT("Int32Value 1.9 Int64Value \"-5\""), [](const FTextFormatKinds& K) { EXPECT_EQ(K.Int32Value, 1); EXPECT_EQ(K.Int64Value, -5); }},
			{TEXT("Int32Value abc Int64Value 1e5"), [](const FTextFormatKinds& K) { EXPECT_EQ(K.Int32Value, 0); EXPECT_EQ(K.Int64Value, 0); }},
			{TEXT("Int32Value 99999999999 Int64Value -99999999999999999999"), [](const FTextFormatKinds& K) { EXPECT_EQ(K.Int32Value, INT32_MAX); EXPECT_EQ(K.Int64Value, INT64_MIN); }},
			{TEXT("FloatValue 2 Int64Value 9007199254740993"), [](const FTextFormatKinds& K) { EXPECT_EQ(K.FloatValue, 2.f); EXPECT_EQ(K.Int64Value, 9007199254740993LL); }},
			{TEXT("FloatValue 1e3"), [](const FTextFormatKinds& K) { EXPECT_EQ(K.FloatValue, 0.f); }},
			{TEXT("Enum \"EDlgTestEnum::Third\" Gapped ETextFormatGappedEnum::High"), [](const FTextFormatKinds& K) { EXPECT_EQ(K.Enum, EDlgTestEnum::Third); EXPECT_EQ(K.Gapped, ETextFormatGappedEnum::High); }},
			{TEXT("Enum \"EDlgTestEnum::Fourth\""), [](const FTextFormatKinds& K) { EXPECT_EQ(uint8(K.Enum), 255); }},
			{TEXT("Enum \"\""), [](const FTextFormatKinds& K) { EXPECT_EQ(uint8(K.Enum), 255); }},
		};
		for (const FReadCase& Case : Cases)
		{
			SCOPED_TRACE(Utf8(Case.Text));
			Case.Check(ReadKinds(Case.Text));
		}
	}

	TEST_F(TextFormatReaderTests, ContainersAreReplacedWhole)
	{
		// The first row shows that Numbers starts as 5 and 6, so the other rows prove that old
		// elements go. A value without a brace, as in "Numbers 7", empties the array and does not
		// become an element. For a repeated key the last value wins but the first position stays:
		// "1 10 2 5 1 20" gives two pairs, with key 1 still first and now holding 20.
		const FReadCase Cases[] = {
			{TEXT("Int32Value 1"), [](const FTextFormatKinds& K) { EXPECT_EQ(K.Numbers, (TArray<int32>{5, 6})); }},
			{TEXT("Numbers { 1 2 } Numbers { 3 }"), [](const FTextFormatKinds& K) { EXPECT_EQ(K.Numbers, (TArray<int32>{3})); }},
			{TEXT("Numbers 7 Int32Value 2"), [](const FTextFormatKinds& K) { EXPECT_TRUE(K.Numbers.IsEmpty()); EXPECT_EQ(K.Int32Value, 2); }},
			{TEXT("Numbers { 1 2"), [](const FTextFormatKinds& K) { EXPECT_EQ(K.Numbers, (TArray<int32>{1, 2})); }},
			{TEXT("Strings { \"a\" \"A\" b }"), [](const FTextFormatKinds& K) { EXPECT_EQ(K.Strings.Num(), 2); EXPECT_TRUE(K.Strings.Contains(TEXT("b"))); }},
			{TEXT("ById { 1 10 2 5 1 20 }"), [](const FTextFormatKinds& K) { EXPECT_EQ(K.ById.Num(), 2); EXPECT_EQ(K.ById.FindRef(1), 20); EXPECT_EQ(K.ById.begin()->Key, 1); }},
			{TEXT("ByName { \"\" 5 x 6 }"), [](const FTextFormatKinds& K) { EXPECT_EQ(K.ByName.FindRef(FString()), 5); EXPECT_EQ(K.ByName.FindRef(TEXT("x")), 6); }},
			{TEXT("ByInner\n{\n\t{ A 3\n B \"c\" }\n\t8\n}"), [](const FTextFormatKinds& K) { EXPECT_EQ(K.ByInner.FindRef(FTextFormatInner{3, TEXT("c")}), 8); }},
			{TEXT("ById { 1 2 3"), [](const FTextFormatKinds& K) { EXPECT_EQ(K.ById.FindRef(1), 2); }},
		};
		for (const FReadCase& Case : Cases)
		{
			SCOPED_TRACE(Utf8(Case.Text));
			Case.Check(ReadKinds(Case.Text));
		}

		// An open container ends the entry with false, keeping what was read.
		FTextFormatKinds Target;
		// Calls ReadProperty itself because its return value is the point here, and ReadKinds does
		// not show it.
		FDlgConfigParser Parser(TEXT(""));
		Parser.InitializeParserFromString(TEXT("Numbers { 8 9"));
		EXPECT_FALSE(Parser.ReadProperty(FTextFormatKinds::StaticStruct(), &Target, Owner));
		EXPECT_EQ(Target.Numbers, (TArray<int32>{8, 9}));
	}

	TEST_F(TextFormatReaderTests, AFailingEntryIsSkippedWholeAndReadingGoesOn)
	{
		// Skipping goes by the shape of the entry. For an unknown name the next word or the whole
		// block is passed, so in Nope "Int32Value" Int32Value 2 the quoted word is the value of
		// Nope and not a member name. Nested braces are counted and a quoted brace is not, or the
		// block after "Type Nope" would end too early and its 9 could reach Int32Value.
		const FReadCase Cases[] = {
			{TEXT("Nope 1 Int32Value 2"), [](const FTextFormatKinds& K) { EXPECT_EQ(K.Int32Value, 2); }},
			{TEXT("Nope \"Int32Value\" Int32Value 2"), [](const FTextFormatKinds& K) { EXPECT_EQ(K.Int32Value, 2); }},
			{TEXT("Nope { Int32Value 9 } Int32Value 2"), [](const FTextFormatKinds& K) { EXPECT_EQ(K.Int32Value, 2); }},
			{TEXT("Type Nope { Int32Value 9 { } \"}\" } Int32Value 2"), [](const FTextFormatKinds& K) { EXPECT_EQ(K.Int32Value, 2); }},
			{TEXT("ByteValue 7 Int32Value 2"), [](const FTextFormatKinds& K) { EXPECT_EQ(K.ByteValue, 0); EXPECT_EQ(K.Int32Value, 2); }},
			{TEXT("} Int32Value 2"), [](const FTextFormatKinds& K) { EXPECT_EQ(K.Int32Value, 2); }},
		};
		for (const FReadCase& Case : Cases)
		{
			SCOPED_TRACE(Utf8(Case.Text));
			Case.Check(ReadKinds(Case.Text));
		}

		// Inside containers, an element or pair that cannot be read is passed and the rest is read.
		const FReadCase InContainers[] = {
			{TEXT("ByInner { 5 6 { A 2 } 7 } Int32Value 4"), [](const FTextFormatKinds& K) { EXPECT_EQ(K.ByInner.Num(), 1); EXPECT_EQ(K.ByInner.FindRef(FTextFormatInner{2, TEXT("b")}), 7); EXPECT_EQ(K.Int32Value, 4); }},
			{TEXT("ById { 1 2 3 } Int32Value 4"), [](const FTextFormatKinds& K) { EXPECT_EQ(K.ById.Num(), 2); EXPECT_EQ(K.ById.FindRef(3), 0); EXPECT_EQ(K.Int32Value, 4); }},
			{TEXT("Numbers { 1 { 2 } 3 } Strings { a { b } c } Int32Value 4"), [](const FTextFormatKinds& K) { EXPECT_EQ(K.Numbers, (TArray<int32>{1, 3})); EXPECT_EQ(K.Strings.Num(), 2); EXPECT_EQ(K.Int32Value, 4); }},
		};
		// In the ByInner row, 5 and 6 cannot be structure keys and are passed one at a time; then
		// { A 2 } is read as a key whose B keeps its default "b", with the value 7. In the ById
		// row, key 3 meets the closing brace and gets 0. FindRef would also give 0 for a missing
		// key, so the count of 2 is what proves that the pair exists.
		for (const FReadCase& Case : InContainers)
		{
			SCOPED_TRACE(Utf8(Case.Text));
			Case.Check(ReadKinds(Case.Text));
		}
		// Loose words between structure blocks, plain or quoted, are passed without taking up an
		// element, so two blocks give two elements.
		const FTextFormatReferences Flats = Read(TEXT("TwoFlats { junk { A 5 } \"x\" { A 6 } } OneFlat { { B 7 } }"), FTextFormatReferences());
		ASSERT_EQ(Flats.TwoFlats.Num(), 2);
		EXPECT_EQ(Flats.TwoFlats[1].A, 6);
		EXPECT_EQ(Flats.OneFlat[0].B, 7);

		// A brace where a value should be is no value: the member keeps its value and the block stays whole.
		const FTextFormatLayout Braced = Read(TEXT("Inner { A } Count 4 Inner { A { 1 } B x } Ratio 2"), FTextFormatLayout());
		EXPECT_EQ(Braced.Inner.A, 1);
		EXPECT_EQ(Utf8(Braced.Inner.B), "x");
		// Count stands between the two Inner blocks. Reading 4 shows that the brace after the bare
		// A still closed its block and was not taken as a value.
		EXPECT_EQ(Braced.Count, 4);
		EXPECT_EQ(Braced.Ratio, 2.f);

		// Inside a block, entries the target lacks are skipped by their shape.
		FTextFormatLayout Layout;
		FDlgConfigParser Parser(TEXT(""));
		// Names that also exist in the target are hidden in the skipped parts: the A 7 inside Lost
		// must not replace 5, the quoted "B" is the value of Missing, and the B "no" in the block
		// after "Kind Lost" must not reach Inner. The real B follows last, so it is read only if
		// the parser is still inside Inner.
		Parser.InitializeParserFromString(TEXT("Inner { Gone 1 A 5 Lost { A 7 } Missing \"B\" Kind Lost { B \"no\" } B \"x\" } Count 4"));
		Parser.ReadAllProperty(FTextFormatLayout::StaticStruct(), &Layout, Owner);
		EXPECT_EQ(Layout.Inner.A, 5);
		EXPECT_EQ(Utf8(Layout.Inner.B), "x");
		EXPECT_EQ(Layout.Count, 4);
	}

	TEST_F(TextFormatReaderTests, ObjectValuesAreCheckedAgainstTheMemberClass)
	{
		auto* Asset = NewObject<UDlgTestObjectPrimitives_ChildA>(GetTransientPackage());
		auto* Unrelated = NewObject<UDlgTestObjectPrimitives_ChildB>(GetTransientPackage());
		// The members start non-null, so a null afterwards means that the text cleared them, and
		// Asset afterwards means that the entry failed and left them alone.
		FTextFormatKinds Before;
		Before.ChildA = Asset;
		Before.Object = Asset;
		Before.AnyClass = UObject::StaticClass();

		const FString ChildBClass = UDlgTestObjectPrimitives_ChildB::StaticClass()->GetPathName();
		EXPECT_EQ(ReadKinds(TEXT("ChildA \"\""), Before).ChildA, nullptr);
		// A value of nothing but spaces counts as no object, just like the empty string.
		EXPECT_EQ(ReadKinds(TEXT("ChildA \"   \""), Before).ChildA, nullptr);
		// The path names a live object, but one of class ChildB, which does not fit a ChildA
		// member. The member is set to null and does not keep Asset. The next line reads the same
		// path into Object, which accepts it.
		EXPECT_EQ(ReadKinds(TEXT("ChildA \"") + Unrelated->GetPathName() + TEXT("\""), Before).ChildA, nullptr);
		EXPECT_EQ(ReadKinds(TEXT("Object \"") + Unrelated->GetPathName() + TEXT("\""), Before).Object, Unrelated);
		// Starts from default values instead of Before, which already holds Asset and would hide a
		// failed look-up.
		EXPECT_EQ(ReadKinds(TEXT("ChildA \"") + Asset->GetPathName() + TEXT("\""), FTextFormatKinds()).ChildA, Asset);
		EXPECT_EQ(ReadKinds(TEXT("AnyClass \"") + ChildBClass + TEXT("\""), Before).AnyClass, UDlgTestObjectPrimitives_ChildB::StaticClass());
		// A class outside the member's meta class is refused.
		EXPECT_EQ(ReadKinds(TEXT("ChildAClass \"") + ChildBClass + TEXT("\""), Before).ChildAClass.Get(), nullptr);

		// In full: classes outside the hierarchy, abstract classes and classes made from text fail and keep the value.
		EXPECT_EQ(ReadKinds(TEXT("TestObjectPrimitives_ChildB ChildA { Integer 1 } Int32Value 3"), Before).ChildA, Asset);
		EXPECT_EQ(ReadKinds(TEXT("TextFormatAbstractChild Object { }"), Before).Object, Asset);
		EXPECT_EQ(ReadKinds(TEXT("Class AnyClass { }"), Before).AnyClass, UObject::StaticClass());

		// The prefix is put in front, and a class named in full is found as well.
		for (const TCHAR* Text : {TEXT("TestObjectPrimitives_GrandChildA_Of_ChildA ChildA { Integer 4 IntegerGrandChildA_Of_ChildA 5 }"),
				 TEXT("DlgTestObjectPrimitives_GrandChildA_Of_ChildA ChildA { Integer 4 IntegerGrandChildA_Of_ChildA 5 }")})
		{
			const FTextFormatKinds Read = ReadKinds(Text, Before);
			auto* GrandChild = Cast<UDlgTestObjectPrimitives_GrandChildA_Of_ChildA>(Read.ChildA);
			ASSERT_NE(GrandChild, nullptr) << Utf8(Text);
			// The new object goes into the outer that Read passed along, not into the object the
			// member held before.
			EXPECT_EQ(GrandChild->GetOuter(), Owner);
			EXPECT_EQ(GrandChild->Integer, 4);
			EXPECT_EQ(GrandChild->IntegerGrandChildA_Of_ChildA, 5);
		}
	}

	TEST_F(TextFormatReaderTests, NestedObjectsAndArraysOfObjectsGetTheCallersOuter)
	{
		auto* Root = NewObject<UTextFormatLink>(GetTransientPackage());
		FDlgConfigParser Parser(TEXT(""));
		// The class name before the second Next is in lower case on purpose: class names are
		// matched in any case at each depth.
		Parser.InitializeParserFromString(TEXT("Value 1 TextFormatLink Next { Value 2 textformatlink Next { Value 3 } }"));
		// Target and outer differ here, so the checks below can tell them apart: the inner link
		// must get Owner as its outer and not the link that holds it.
		Parser.ReadAllProperty(UTextFormatLink::StaticClass(), Root, Owner);
		ASSERT_TRUE(Root->Next && Root->Next->Next);
		EXPECT_EQ(Root->Next->Next->Value, 3);
		EXPECT_EQ(Root->Next->GetOuter(), Owner);
		EXPECT_EQ(Root->Next->Next->GetOuter(), Owner);

		auto* Dialogue = NewObject<UTextFormatDialogue>(GetTransientPackage());
		FDlgConfigParser NodesParser(TEXT("TextFormat"));
		// With the prefix TextFormat, Node_Start is found as TextFormatNode_Start. TextFormThing
		// lacks the full prefix and is found under the name as written. The "" between them takes
		// up an element as null, which makes three. The type word before Nodes names no class, and
		// the array is read all the same.
		NodesParser.InitializeParserFromString(TEXT("Anything Nodes { Node_Start { OwnerName Speaker } \"\" TextFormThing\n{\n} }"));
		NodesParser.ReadAllProperty(UTextFormatDialogue::StaticClass(), Dialogue, Dialogue);
		ASSERT_EQ(Dialogue->Nodes.Num(), 3);
		ASSERT_TRUE(Dialogue->Nodes[0] && Dialogue->Nodes[0]->IsA<UTextFormatNode_Start>());
		EXPECT_EQ(Dialogue->Nodes[0]->OwnerName, FName(TEXT("Speaker")));
		EXPECT_EQ(Dialogue->Nodes[1], nullptr);
		ASSERT_NE(Dialogue->Nodes[2], nullptr);
		EXPECT_TRUE(Dialogue->Nodes[2]->IsA<UTextFormThing>());
	}

	TEST_F(TextFormatReaderTests, AnObjectOfAnUnknownClassIsLeftOutOfItsArray)
	{
		auto* Dialogue = NewObject<UTextFormatDialogue>(GetTransientPackage());
		FDlgConfigParser Parser(TEXT("TextFormat"));
		// The unknown Node_Gone is dropped together with its block, including the nested one, and
		// leaves no null behind, unlike an explicit "". That is why one element is expected.
		// Version comes after the array and shows that reading went on in the right place.
		Parser.InitializeParserFromString(TEXT("Node Nodes { Node_Gone { OwnerName X Kind Lost { A 1 } } Node_Start { OwnerName Y } } Version 7"));
		Parser.ReadAllProperty(UTextFormatDialogue::StaticClass(), Dialogue, Dialogue);
		ASSERT_EQ(Dialogue->Nodes.Num(), 1);
		ASSERT_TRUE(Dialogue->Nodes[0] && Dialogue->Nodes[0]->IsA<UTextFormatNode_Start>());
		EXPECT_EQ(Dialogue->Nodes[0]->OwnerName, FName(TEXT("Y")));
		EXPECT_EQ(Dialogue->Version, 7);
	}

	// The example of the format, as the writer lays it out and rearranged: each reads the same.
	TEST_F(TextFormatReaderTests, TheFormatsExampleReadsInAnyArrangement)
	{
		// Neighbouring literals without a comma join, so this array holds two texts. The second
		// one reorders the entries, drops line breaks and also names ObjectPrimitivesChildA twice:
		// first as "", then as a block. The later entry decides, so the object must exist at the
		// end.
		const TCHAR* const Texts[] = {
			TEXT("Integer32 42\nbBoolean True\nEnum \"EDlgTestEnum::Second\"\nFloat -23.549\nEmptyString \"\"\nTexture2DReference \"\"\n")
			TEXT("TestObjectPrimitives_ChildA ObjectPrimitivesChildA {  IntegerChildA 1 Integer 2 String \"\" }\n")
			TEXT("TestObjectPrimitivesBase ArrayOfObjects\n{\n\tTestObjectPrimitives_ChildB {  StringChildB \"\" Integer 0 String \"\" }\n\t\"\"\n}\n"),
			TEXT("Anything ArrayOfObjects { testobjectprimitives_childb { Integer 0 } \"\" } ObjectPrimitivesChildA \"\" TestObjectPrimitives_ChildA\n")
			TEXT("ObjectPrimitivesChildA\n{ String \"\" Integer 2\n\t\tIntegerChildA 1 }   Texture2DReference \"  \" EmptyString \"\" Float -23.549 Enum EDlgTestEnum::Second bBoolean True Integer32 \"42\""),
		};
		for (const TCHAR* Text : Texts)
		{
			SCOPED_TRACE(Utf8(Text));
			// Each value set here differs from the one expected below, so a member that is not
			// read cannot pass by chance.
			FTextFormatEntrySample Before;
			Before.Integer32 = 0;
			Before.bBoolean = false;
			Before.Enum = EDlgTestEnum::First;
			Before.Float = 0.f;
			Before.EmptyString = TEXT("x");
			Before.Texture2DReference = Owner;
			const FTextFormatEntrySample Sample = Read(Text, Before);
			EXPECT_EQ(Sample.Integer32, 42);
			EXPECT_TRUE(Sample.bBoolean);
			EXPECT_EQ(Sample.Enum, EDlgTestEnum::Second);
			EXPECT_EQ(Sample.Float, -23.549f);
			EXPECT_TRUE(Sample.EmptyString.IsEmpty());
			EXPECT_EQ(Sample.Texture2DReference, nullptr);
			// Asserted because the next lines go through the pointer; the array count below is
			// asserted for the same reason.
			ASSERT_NE(Sample.ObjectPrimitivesChildA, nullptr);
			EXPECT_EQ(Sample.ObjectPrimitivesChildA->IntegerChildA, 1);
			EXPECT_EQ(Sample.ObjectPrimitivesChildA->Integer, 2);
			ASSERT_EQ(Sample.ArrayOfObjects.Num(), 2);
			EXPECT_TRUE(Sample.ArrayOfObjects[0] && Sample.ArrayOfObjects[0]->IsA<UDlgTestObjectPrimitives_ChildB>());
			EXPECT_EQ(Sample.ArrayOfObjects[1], nullptr);
		}
	}

	TEST_F(TextFormatReaderTests, ValidityFollowsTheActiveWord)
	{
		FDlgConfigParser Parser(TEXT(""));
		// No text has been given yet, so there is no active word. A text holding nothing but a
		// comment ends in the same state.
		EXPECT_FALSE(Parser.IsValidFile());
		Parser.InitializeParserFromString(TEXT("  // nothing\n"));
		EXPECT_FALSE(Parser.IsValidFile());
		// A text ending in an open quote leaves nothing behind for the next text.
		Parser.InitializeParserFromString(TEXT("Str \"open"));
		EXPECT_TRUE(Parser.IsValidFile());
		FTextFormatKinds Target;
		Parser.ReadAllProperty(FTextFormatKinds::StaticStruct(), &Target, Owner);
		EXPECT_FALSE(Parser.IsValidFile());
		Parser.InitializeParserFromString(TEXT("Int32Value 3"));
		EXPECT_TRUE(Parser.IsValidFile());
		// The return value tells whether this entry was read, and IsValidFile whether another word
		// follows. For the last entry they differ: the call returns true and the parser is already
		// at its end, so the next call returns false.
		EXPECT_TRUE(Parser.ReadProperty(FTextFormatKinds::StaticStruct(), &Target, Owner));
		EXPECT_EQ(Target.Int32Value, 3);
		EXPECT_FALSE(Parser.IsValidFile());
		EXPECT_FALSE(Parser.ReadProperty(FTextFormatKinds::StaticStruct(), &Target, Owner));

		// A null target or definition reads nothing and keeps the word.
		Parser.InitializeParserFromString(TEXT("Int32Value 4"));
		EXPECT_FALSE(Parser.ReadProperty(nullptr, &Target, Owner));
		EXPECT_FALSE(Parser.ReadProperty(FTextFormatKinds::StaticStruct(), nullptr, Owner));
		EXPECT_TRUE(Parser.IsValidFile());

		// The random number in the name keeps runs that share the temporary directory from meeting
		// in one folder.
		const std::filesystem::path Dir = std::filesystem::temp_directory_path() / ("TextFormatReaderTests_" + std::to_string(FMath::Rand()));
		std::filesystem::create_directories(Dir);
		// The converted path lives until the end of the full expression, so it is copied into an
		// FString within it. The parser still holds a word from the text before, so false here
		// also shows that a file that cannot be loaded clears the old state.
		Parser.InitializeParser(FString(UTF8_TO_TCHAR((Dir / "Missing.dlg").string().c_str())));
		EXPECT_FALSE(Parser.IsValidFile());
		const FString Path = FString(UTF8_TO_TCHAR((Dir / "Sample.dlg").string().c_str()));
		// The text starts with a byte order mark directly before a comment, as a saved file may.
		ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("\xfeff// saved\nInt32Value 6\n"), *Path));
		Parser.InitializeParser(Path);
		EXPECT_TRUE(Parser.IsValidFile());
		Parser.ReadAllProperty(FTextFormatKinds::StaticStruct(), &Target, Owner);
		// Target still held 3, because the null calls above changed nothing, so the 6 comes from
		// the file.
		EXPECT_EQ(Target.Int32Value, 6);
		std::filesystem::remove_all(Dir);
	}

	TEST_F(TextFormatReaderTests, DeepNestingFailsWithoutExhaustingTheStack)
	{
		FString Text;
		// Opens 20000 blocks and closes none. A reader that recursed once for each block without a
		// limit could run out of stack.
		for (int32 I = 0; I < 20000; ++I) { Text += TEXT("TextFormatLink Next { "); }
		auto* Root = NewObject<UTextFormatLink>(GetTransientPackage());
		FDlgConfigParser Parser(TEXT(""));
		Parser.InitializeParserFromString(Text);
		Parser.ReadAllProperty(UTextFormatLink::StaticClass(), Root, Owner);
		// The nesting limit must not leave the parser stuck on a word: the remaining text is used
		// up as well.
		EXPECT_FALSE(Parser.IsValidFile());
		// The outer levels made before the failure are kept.
		EXPECT_NE(Root->Next, nullptr);
	}

	// Texts made of the format's own pieces in random order: every one is read to its end, under the sanitizers.
	TEST_F(TextFormatReaderTests, ArbitraryTextNeverBreaksTheReader)
	{
		static const TCHAR* const Pieces[] = {TEXT("{"), TEXT("}"), TEXT("\""), TEXT("\"\""), TEXT(" "), TEXT("\n"), TEXT("//"), TEXT("Int32Value"), TEXT("Numbers"),
			TEXT("Strings"), TEXT("ById"), TEXT("ByInner"), TEXT("ChildA"), TEXT("Object"), TEXT("AnyClass"), TEXT("TestObjectPrimitives_ChildA"), TEXT("Enum"),
			TEXT("When"), TEXT("Str"), TEXT("1"), TEXT("-7.5"), TEXT("True"), TEXT("/Engine/Transient"), TEXT("x{"), TEXT("\xe9")};
		// A fixed seed makes the same 3000 texts on each run, so a failure can be repeated.
		FMath::RandInit(1234);
		for (int32 Round = 0; Round < 3000; ++Round)
		{
			FString Text;
			// A count of 0 is allowed and gives the empty text.
			for (int32 Count = FMath::RandRange(0, 40); Count > 0; --Count)
			{
				Text += Pieces[FMath::RandRange(0, int32(UE_ARRAY_COUNT(Pieces)) - 1)];
				// The space is added by chance, so pieces also fuse into new words: "//" followed
				// directly by "Numbers" makes a comment, and a quote swallows what follows it.
				if (FMath::RandBool()) { Text += TEXT(" "); }
			}
			FTextFormatKinds Target;
			FDlgConfigParser Parser(TEXT("Dlg"));
			Parser.InitializeParserFromString(Text);
			Parser.ReadAllProperty(FTextFormatKinds::StaticStruct(), &Target, Owner);
			// The only demand is that no word is left; the values read do not matter. Asserting
			// stops at the first bad text and prints it.
			ASSERT_FALSE(Parser.IsValidFile()) << Utf8(Text);
		}
	}

	// The block format's switches: no enumeration containers, no sets of structures and no byte-valued
	// colours (FColor's channels are bytes); empty containers written or left out.
	class TextFormatRoundTripTests : public TextFormatReaderTests, public ::testing::WithParamInterface<bool>
	{
	protected:
		// Fills a T from the seed, writes it, reads the text into a default T and compares the two
		// by reflection. GetParam is the writer's switch for empty containers. Both must give the
		// same value back, so a container left out has to come back empty from the defaults.
		template <typename T>
		void RoundTrip(int32 Seed)
		{
			FDlgIOTesterOptions Options;
			Options.bSupportsPureEnumContainer = false;
			Options.bSupportsNonPrimitiveInSet = false;
			Options.bSupportsColorPrimitives = false;
			// The generator copies the options, so the switches have to be set before it is made.
			FTextFormatGenerator Generator(Options, Owner, Seed);
			T Original;
			Generator.Fill(Original);
			FDlgConfigWriter Writer(TEXT("Dlg"), GetParam());
			Writer.Write(T::StaticStruct(), &Original);

			T Back;
			FDlgConfigParser Parser(TEXT("Dlg"));
			Parser.InitializeParserFromString(Writer.GetAsString());
			// The objects that are read get an outer of their own, which keeps them apart from the
			// originals in Owner.
			Parser.ReadAllProperty(T::StaticStruct(), &Back, NewObject<UDlgTestObjectPrimitivesBase>(GetTransientPackage()));
			EXPECT_FALSE(Parser.IsValidFile());
			FTextFormatComparer Comparer;
			// The differences and the whole text are printed together, since a mismatch may come
			// from the writer or from the parser.
			EXPECT_TRUE(Comparer.StructsEqual(T::StaticStruct(), &Original, &Back)) << Utf8(Comparer.Errors) << Utf8(Writer.GetAsString());
		}
	};

	TEST_P(TextFormatRoundTripTests, EveryTestStructureComesBackEqual)
	{
		// Each structure is run with three seeds, as a single filling may miss a combination of
		// values.
		for (int32 Seed : {1, 2, 3})
		{
			SCOPED_TRACE(Seed);
			// The generic lambda receives an empty tag object, and decltype gets the structure
			// type back out of it to choose the RoundTrip instance.
			ForEachTestStruct([this, Seed](auto Type) { RoundTrip<typename decltype(Type)::Type>(Seed); });
		}
	}

	TEST_P(TextFormatRoundTripTests, EveryTestClassComesBackEqual)
	{
		// FMath keeps two random streams, and both are seeded so that the data is the same on each
		// run.
		FMath::RandInit(9);
		FMath::SRandInit(9);
		for (UClass* Class : TestObjectClasses())
		{
			auto* Original = NewObject<UDlgTestObjectPrimitivesBase>(Owner, Class);
			Original->GenerateRandomData(FDlgIOTesterOptions());
			FDlgConfigWriter Writer(TEXT("Dlg"), GetParam());
			// A class is itself a UStruct, so the object is written through the same call as a
			// plain structure, with the object as the data.
			Writer.Write(Class, Original);
			auto* Back = NewObject<UDlgTestObjectPrimitivesBase>(GetTransientPackage(), Class);
			FDlgConfigParser Parser(TEXT("Dlg"));
			Parser.InitializeParserFromString(Writer.GetAsString());
			Parser.ReadAllProperty(Class, Back, Owner);
			FString Error;
			// IsEqual fills Error with the reason, which is printed after the class name.
			EXPECT_TRUE(Original->IsEqual(Back, Error)) << Utf8(Class->GetName()) << Utf8(Error);
		}
	}

	TEST_P(TextFormatRoundTripTests, StringsSurviveQuotesBracesAndLineBreaks)
	{
		// Each value would change the parse if it were written bare: a brace would open or close a
		// block, two slashes would start a comment, and blanks or an empty value would vanish
		// between words.
		for (const TCHAR* Value : {TEXT("say \"no\""), TEXT("\""), TEXT("\"\""), TEXT("{"), TEXT("}"), TEXT("} {"), TEXT("back\\slash\\"), TEXT("a\nb"), TEXT("// no comment"), TEXT(""), TEXT("  ")})
		{
			FTextFormatKinds Kinds;
			Kinds.Str = Value;
			Kinds.Int32Value = 8;
			// The value is also stored as a set element, because there it stands directly between
			// the braces of a container, where a bare } would end the set.
			Kinds.Strings.Add(Value);
			FDlgConfigWriter Writer(TEXT(""), GetParam());
			Writer.Write(FTextFormatKinds::StaticStruct(), &Kinds);
			FTextFormatKinds Back;
			FDlgConfigParser Parser(TEXT(""));
			Parser.InitializeParserFromString(Writer.GetAsString());
			Parser.ReadAllProperty(FTextFormatKinds::StaticStruct(), &Back, Owner);
			EXPECT_EQ(Utf8(Back.Str), Utf8(Value)) << Utf8(Writer.GetAsString());
			EXPECT_TRUE(Back.Strings.Contains(Value) && Back.Strings.Num() == 1) << Utf8(Writer.GetAsString());
			// A string that ended too early or too late would disturb the entries around it, which
			// this plain number helps to show.
			EXPECT_EQ(Back.Int32Value, 8);
		}
	}

	// Runs each parameterized test twice, with the writer's switch off and on.
	INSTANTIATE_TEST_SUITE_P(TextFormatSkipEmpty, TextFormatRoundTripTests, ::testing::Bool());
}
