/*
 * Pins the text FDlgJsonWriter produces and the values FDlgJsonParser takes from text, first with
 * fixed samples, then by writing generated data and reading it back. WriteJson and ReadJson use a
 * new writer or parser for each call, and ReadKinds puts braces around a list of members and reads
 * it over a given starting value, so a test can see what a read left alone. Objects made by these
 * reads get Owner, a member of the base fixture, as their outer. The parameterised suite at the
 * end runs in both the pretty and the condensed layout.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "HAL/FileManager.h"
#include "IO/DlgJsonParser.h"
#include "IO/DlgJsonWriter.h"
#include "JsonFormatFixtures.h"
#include "Misc/FileHelper.h"
#include "TextFormatTestSupport.h"

namespace
{
	class JsonFormatTests : public FTextFormatTestBase
	{
	protected:
		template <typename T>
		static FString WriteJson(const T& Value, bool bPretty = true)
		{
			FDlgJsonWriter Writer;
			FString Text;
			DlgJsonWriterOptions Options;
			Options.bPretty = bPretty;
			// EXPECT and not ASSERT, because a failing ASSERT returns without a value and so
			// cannot be used in a function that returns one.
			EXPECT_TRUE(Writer.UStructToJsonString(T::StaticStruct(), &Value, Options, Text));
			return Text;
		}

		// Reads Json into Target; answers the parser's validity afterwards.
		bool ReadJson(const FString& Json, const UStruct* Struct, void* Target)
		{
			// A parser that has become invalid reads nothing more, so each call needs its own.
			FDlgJsonParser Parser;
			Parser.InitializeParserFromString(Json);
			Parser.ReadAllProperty(Struct, Target, Owner);
			return Parser.IsValidFile();
		}

		// Target is a copy: the caller's struct stays as it was, and the result shows the members
		// the text changed on top of the starting values.
		FTextFormatKinds ReadKinds(const FString& Members, FTextFormatKinds Target = FTextFormatKinds())
		{
			EXPECT_TRUE(ReadJson(TEXT("{") + Members + TEXT("}"), FTextFormatKinds::StaticStruct(), &Target)) << Utf8(Members);
			return Target;
		}
	};

	// The last line gets its newline too, as the pretty layout ends with one after the closing
	// brace.
	FString Lines(std::initializer_list<const TCHAR*> Parts)
	{
		FString Text;
		for (const TCHAR* Part : Parts) { Text += Part; Text += TEXT("\n"); }
		return Text;
	}

	TEST_F(JsonFormatTests, PrettyAndCondensedLayoutsArePinned)
	{
		FTextFormatLayout Layout;
		// The object is of a derived class behind a base-class pointer, so the written text has to
		// name the class. IntegerChildA is expected before Integer: the class's own members come
		// before the inherited ones.
		auto* Child = NewObject<UDlgTestObjectPrimitives_ChildA>(Owner);
		Child->Integer = 2;
		Child->IntegerChildA = 1;
		Layout.Child = Child;

		// Nested values go one tab deeper, but an empty array stays on its line as []. The integer
		// map key 7 becomes the text "7", since JSON member names are strings, and the transient
		// Scratch is absent.
		const FString Pretty = Lines({
			TEXT("{"),
			TEXT("\t\"Count\": 3,"),
			TEXT("\t\"Ratio\": 1.5,"),
			TEXT("\t\"bOn\": true,"),
			TEXT("\t\"Label\": \"say \\\"hi\\\"\","),
			TEXT("\t\"Speaker\": \"Player\","),
			TEXT("\t\"Mood\": \"EDlgTestEnum::Third\","),
			TEXT("\t\"Numbers\": ["),
			TEXT("\t\t1,"),
			TEXT("\t\t2"),
			TEXT("\t],"),
			TEXT("\t\"Nothing\": [],"),
			TEXT("\t\"ById\": {"),
			TEXT("\t\t\"7\": \"seven\""),
			TEXT("\t},"),
			TEXT("\t\"Inner\": {"),
			TEXT("\t\t\"A\": 1,"),
			TEXT("\t\t\"B\": \"b\""),
			TEXT("\t},"),
			TEXT("\t\"Id\": \"00000001000000020000000300ABCDEF\","),
			TEXT("\t\"Child\": {"),
			TEXT("\t\t\"__type__\": \"DlgTestObjectPrimitives_ChildA\","),
			TEXT("\t\t\"IntegerChildA\": 1,"),
			TEXT("\t\t\"Integer\": 2,"),
			TEXT("\t\t\"String\": \"\""),
			TEXT("\t},"),
			TEXT("\t\"Missing\": null,"),
			TEXT("\t\"NoClass\": \"\""),
			TEXT("}"),
		});
		EXPECT_EQ(Utf8(WriteJson(Layout, true)), Utf8(Pretty));

		// The same members in the same order without any layout, and without the newline at the
		// end.
		const FString Condensed = TEXT("{\"Count\":3,\"Ratio\":1.5,\"bOn\":true,\"Label\":\"say \\\"hi\\\"\",\"Speaker\":\"Player\",\"Mood\":\"EDlgTestEnum::Third\",")
			TEXT("\"Numbers\":[1,2],\"Nothing\":[],\"ById\":{\"7\":\"seven\"},\"Inner\":{\"A\":1,\"B\":\"b\"},\"Id\":\"00000001000000020000000300ABCDEF\",")
			TEXT("\"Child\":{\"__type__\":\"DlgTestObjectPrimitives_ChildA\",\"IntegerChildA\":1,\"Integer\":2,\"String\":\"\"},\"Missing\":null,\"NoClass\":\"\"}");
		EXPECT_EQ(Utf8(WriteJson(Layout, false)), Utf8(Condensed));

		// Write is the pretty form at indent 0; the initial indent shifts every nested line.
		FDlgJsonWriter Writer;
		Writer.Write(FTextFormatLayout::StaticStruct(), &Layout);
		EXPECT_EQ(Utf8(Writer.GetAsString()), Utf8(Pretty));
		// With an initial indent of 1 the opening brace stays where it is, the members get two
		// tabs and the closing brace one, as fits text placed after a key at that depth.
		FString Indented;
		DlgJsonWriterOptions Options;
		Options.InitialIndent = 1;
		ASSERT_TRUE(Writer.UStructToJsonString(FTextFormatInner::StaticStruct(), &Layout.Inner, Options, Indented));
		EXPECT_EQ(Utf8(Indented), "{\n\t\t\"A\": 1,\n\t\t\"B\": \"b\"\n\t}\n");
	}

	TEST_F(JsonFormatTests, IntegersConvertTowardZeroAndSaturateAtTheirRange)
	{
		// A member that a case does not name keeps its default of 0, which explains the zeros in
		// the expected columns.
		struct FCase
		{
			const TCHAR* Members;
			int32 Int32Value;
			int64 Int64Value;
			uint8 ByteValue;
		};
		// Out-of-range numbers stop at the limit and do not wrap: 300 gives 255 for the byte, not
		// 44, and -5 gives 0, not 251. Numbers given as strings follow the same rule.
		const FCase Cases[] = {
			{TEXT("\"Int32Value\": \"123\", \"Int64Value\": \"-77\""), 123, -77, 0},
			{TEXT("\"Int32Value\": 4.9, \"Int64Value\": -4.9, \"ByteValue\": 7.99"), 4, -4, 7},
			{TEXT("\"Int32Value\": 1e300, \"Int64Value\": 1e300, \"ByteValue\": 300"), INT32_MAX, INT64_MAX, 255},
			{TEXT("\"Int32Value\": -1e300, \"Int64Value\": -1e300, \"ByteValue\": -5"), INT32_MIN, INT64_MIN, 0},
			{TEXT("\"Int32Value\": \"99999999999\", \"Int64Value\": \"99999999999999999999\""), INT32_MAX, INT64_MAX, 0},
			// A number beyond 2^53 has no exact double: it comes back rounded.
			{TEXT("\"Int64Value\": 9007199254740993"), 0, 9007199254740992LL, 0},
		};
		for (const FCase& Case : Cases)
		{
			const FTextFormatKinds Read = ReadKinds(Case.Members);
			EXPECT_EQ(Read.Int32Value, Case.Int32Value) << Utf8(Case.Members);
			EXPECT_EQ(Read.Int64Value, Case.Int64Value) << Utf8(Case.Members);
			EXPECT_EQ(Read.ByteValue, Case.ByteValue) << Utf8(Case.Members);
		}

		// As a map key the same value is text, so it survives exactly; INT64_MAX too.
		FTextFormatKinds Kinds;
		Kinds.ByBig.Add(9007199254740993LL, 1);
		Kinds.ByBig.Add(INT64_MAX, 2);
		// As a plain number this becomes the nearest double, 2^63, which is one past the range;
		// saturation brings it back to INT64_MAX.
		Kinds.Int64Value = INT64_MAX;
		FTextFormatKinds Back;
		ASSERT_TRUE(ReadJson(WriteJson(Kinds), FTextFormatKinds::StaticStruct(), &Back));
		EXPECT_EQ(Back.ByBig.FindRef(9007199254740993LL), 1);
		EXPECT_EQ(Back.ByBig.FindRef(INT64_MAX), 2);
		EXPECT_EQ(Back.Int64Value, INT64_MAX);
	}

	TEST_F(JsonFormatTests, EnumeratorsAreNamedAndStoredByValue)
	{
		// High has the value 9 at index 2, so storing the index would fail here.
		const FTextFormatKinds Named = ReadKinds(TEXT("\"Enum\": \"EDlgTestEnum::Third\", \"Gapped\": \"ETextFormatGappedEnum::High\""));
		EXPECT_EQ(Named.Enum, EDlgTestEnum::Third);
		EXPECT_EQ(Named.Gapped, ETextFormatGappedEnum::High);

		FTextFormatKinds Before;
		// Set to something other than the default, so a member that was kept can be told from one
		// that was reset.
		Before.Enum = EDlgTestEnum::Second;
		const FTextFormatKinds Unknown = ReadKinds(TEXT("\"Enum\": \"EDlgTestEnum::Fourth\", \"Int32Value\": 5"), Before);
		EXPECT_EQ(Unknown.Enum, EDlgTestEnum::Second);
		// The member after the unknown enumerator is still read: one bad value does not end the
		// reading.
		EXPECT_EQ(Unknown.Int32Value, 5);

		// A bare number is taken as the enumerator's value.
		EXPECT_EQ(ReadKinds(TEXT("\"Enum\": 2")).Enum, EDlgTestEnum::Third);

		FTextFormatKinds Kinds;
		// Mid is the second enumerator but has the value 5, so the writer must look its name up by
		// value.
		Kinds.Gapped = ETextFormatGappedEnum::Mid;
		EXPECT_NE(WriteJson(Kinds).Find(TEXT("\"Gapped\": \"ETextFormatGappedEnum::Mid\"")), INDEX_NONE);
		// A value without an enumerator is written as its number, which reads back.
		Kinds.Gapped = ETextFormatGappedEnum(7);
		const FString Text = WriteJson(Kinds);
		// The search includes the comma, so the number has to stand without quotes and be exactly
		// 7.
		EXPECT_NE(Text.Find(TEXT("\"Gapped\": 7,")), INDEX_NONE) << Utf8(Text);
		FTextFormatKinds Back;
		ASSERT_TRUE(ReadJson(Text, FTextFormatKinds::StaticStruct(), &Back));
		EXPECT_EQ(uint8(Back.Gapped), 7);
	}

	TEST_F(JsonFormatTests, ArraysFixedArraysAndScalarsTakeWhatFits)
	{
		// The array has four slots: 9, 8, 7 and 6 fill them and the two extra elements are
		// dropped.
		const FTextFormatKinds Long = ReadKinds(TEXT("\"Fixed\": [9, 8, 7, 6, 5, 4]"));
		EXPECT_EQ(Long.Fixed[0], 9);
		EXPECT_EQ(Long.Fixed[3], 6);
		// Two elements fill the first two slots, and the others keep their defaults 3 and 4.
		const FTextFormatKinds Short = ReadKinds(TEXT("\"Fixed\": [9, 8]"));
		EXPECT_EQ(Short.Fixed[1], 8);
		EXPECT_EQ(Short.Fixed[2], 3);
		EXPECT_EQ(Short.Fixed[3], 4);

		// A value that is no array leaves the member as it was, 5 and 6, and does not empty it.
		for (const TCHAR* NotAnArray : {TEXT("\"Numbers\": null"), TEXT("\"Numbers\": 3"), TEXT("\"Numbers\": {}")})
		{
			EXPECT_EQ(ReadKinds(NotAnArray).Numbers, (TArray<int32>{5, 6})) << Utf8(NotAnArray);
		}
		// A real array replaces the old content. Its elements are converted one by one: "2" from
		// text, and 3.5 cut to 3.
		EXPECT_EQ(ReadKinds(TEXT("\"Numbers\": [1, \"2\", 3.5]")).Numbers, (TArray<int32>{1, 2, 3}));
		// A scalar that is given an array takes the first element.
		EXPECT_EQ(ReadKinds(TEXT("\"Int32Value\": [7, 8]")).Int32Value, 7);

		FTextFormatKinds Kinds;
		EXPECT_NE(WriteJson(Kinds, false).Find(TEXT("\"Fixed\":[1,2,3,4]")), INDEX_NONE);
	}

	TEST_F(JsonFormatTests, DatesAndColoursReadFromTheirTextForms)
	{
		EXPECT_EQ(ReadKinds(TEXT("\"When\": \"min\"")).When, FDateTime::MinValue());
		EXPECT_EQ(ReadKinds(TEXT("\"When\": \"MAX\"")).When, FDateTime::MaxValue());
		// The exact time cannot be known, so the value read is bracketed between two readings of
		// the clock.
		const FDateTime Before = FDateTime::UtcNow();
		const FDateTime Now = ReadKinds(TEXT("\"When\": \"Now\"")).When;
		EXPECT_TRUE(Now >= Before && Now <= FDateTime::UtcNow());
		// A tick is 100 nanoseconds, so the seven fractional digits are exactly 1234567 ticks.
		EXPECT_EQ(ReadKinds(TEXT("\"When\": \"2024-05-06T07:08:09.1234567Z\"")).When.GetTicks(), FDateTime(2024, 5, 6, 7, 8, 9).GetTicks() + 1234567);
		EXPECT_EQ(ReadKinds(TEXT("\"When\": \"2024.05.06-07.08.09\"")).When, FDateTime(2024, 5, 6, 7, 8, 9));
		// The unusual value of 42 ticks shows that unreadable text leaves the old date and does
		// not reset it.
		FTextFormatKinds Dated;
		Dated.When = FDateTime(42);
		EXPECT_EQ(ReadKinds(TEXT("\"When\": \"not a date\""), Dated).When, FDateTime(42));
		// Ticks outside the calendar come back through their written form.
		Dated.When = FDateTime(-5);
		FTextFormatKinds OutOfRange;
		ASSERT_TRUE(ReadJson(WriteJson(Dated), FTextFormatKinds::StaticStruct(), &OutOfRange));
		EXPECT_EQ(OutOfRange.When, FDateTime(-5));

		// The hex text gives red 255, green 128 and blue 0. The linear colour must equal the
		// conversion of that FColor.
		const FTextFormatKinds Coloured = ReadKinds(TEXT("\"Color\": \"#FF8000\", \"LinearColor\": \"#FF8000\""));
		EXPECT_EQ(Coloured.Color, FColor::FromHex(TEXT("#FF8000")));
		EXPECT_EQ(Coloured.Color.R, 255);
		EXPECT_EQ(Coloured.LinearColor, FLinearColor(FColor::FromHex(TEXT("#FF8000"))));

		// Written back, both are objects of their members and the date keeps every tick.
		Dated.When = FDateTime(638505000001234567LL);
		// Four different channel values make the written order visible: B, G, R, A here, against
		// R, G, B, A for the linear colour.
		Dated.Color = FColor(1, 2, 3, 4);
		const FString Text = WriteJson(Dated, false);
		EXPECT_NE(Text.Find(TEXT("\"Color\":{\"B\":3,\"G\":2,\"R\":1,\"A\":4}")), INDEX_NONE) << Utf8(Text);
		EXPECT_NE(Text.Find(TEXT("\"LinearColor\":{\"R\":0,\"G\":0,\"B\":0,\"A\":0}")), INDEX_NONE) << Utf8(Text);
		FTextFormatKinds Back;
		ASSERT_TRUE(ReadJson(Text, FTextFormatKinds::StaticStruct(), &Back));
		// The ticks end in 1234567, a fraction of a second, so a form that keeps only milliseconds
		// would not compare equal.
		EXPECT_EQ(Back.When, Dated.When);
		EXPECT_EQ(Back.Color, Dated.Color);
	}

	TEST_F(JsonFormatTests, ObjectValuesAreCheckedAgainstThePropertyClass)
	{
		// Both objects live in the transient package, so their path names lead to existing
		// objects. ChildA accepts the first and has to refuse the second, which is of an unrelated
		// class.
		auto* Asset = NewObject<UDlgTestObjectPrimitives_ChildA>(GetTransientPackage());
		auto* Unrelated = NewObject<UDlgTestObjectPrimitives_ChildB>(GetTransientPackage());
		const FString AssetPath = Asset->GetPathName();
		const FString UnrelatedPath = Unrelated->GetPathName();

		struct FCase
		{
			FString Members;
			UObject* Expected;
		};
		// Empty or blank text, null, an unknown path, a wrong class, a missing type and an
		// abstract type must all end in null. A class property also checks the class it is given:
		// ChildAClass refuses ChildB but accepts the grandchild of ChildA.
		const FCase Cases[] = {
			{TEXT("\"ChildA\": \"\""), nullptr},
			{TEXT("\"ChildA\": \"   \""), nullptr},
			{TEXT("\"ChildA\": null"), nullptr},
			{TEXT("\"ChildA\": \"") + AssetPath + TEXT("\""), Asset},
			{TEXT("\"Object\": \"") + UnrelatedPath + TEXT("\""), Unrelated},
			{TEXT("\"ChildA\": \"") + UnrelatedPath + TEXT("\""), nullptr},
			{TEXT("\"ChildA\": \"/Engine/Transient.NoSuchObject\""), nullptr},
			{TEXT("\"ChildA\": {\"Integer\": 3}"), nullptr},
			{TEXT("\"ChildA\": {\"__type__\": \"DlgTestObjectPrimitives_ChildB\"}"), nullptr},
			{TEXT("\"Object\": {\"__type__\": \"TextFormatAbstractChild\"}"), nullptr},
			{TEXT("\"AnyClass\": \"") + UDlgTestObjectPrimitives_ChildB::StaticClass()->GetPathName() + TEXT("\""), UDlgTestObjectPrimitives_ChildB::StaticClass()},
			{TEXT("\"ChildAClass\": \"") + UDlgTestObjectPrimitives_ChildB::StaticClass()->GetPathName() + TEXT("\""), nullptr},
			{TEXT("\"ChildAClass\": \"") + UDlgTestObjectPrimitives_GrandChildA_Of_ChildA::StaticClass()->GetPathName() + TEXT("\""), UDlgTestObjectPrimitives_GrandChildA_Of_ChildA::StaticClass()},
			// A class is never made from a file.
			{TEXT("\"AnyClass\": {\"__type__\": \"Class\"}"), nullptr},
		};
		for (const FCase& Case : Cases)
		{
			// All four members start out set, so a null result proves that the read cleared the
			// member and did not merely skip it.
			FTextFormatKinds Before;
			Before.ChildA = Asset;
			Before.Object = Asset;
			Before.AnyClass = UObject::StaticClass();
			Before.ChildAClass = UDlgTestObjectPrimitives_ChildA::StaticClass();
			const FTextFormatKinds Read = ReadKinds(Case.Members, Before);
			// Finds the member the case is about. The quotes belong to the search, as without them
			// "Object" would also match inside the class names and paths in the text.
			const TCHAR* Name = Case.Members.Contains(TEXT("\"ChildAClass\"")) ? TEXT("ChildAClass") : Case.Members.Contains(TEXT("\"AnyClass\"")) ? TEXT("AnyClass")
				: Case.Members.Contains(TEXT("\"Object\"")) ? TEXT("Object") : TEXT("ChildA");
			// The common base of the object properties lets one check read a UObject*, a UClass*
			// and a TSubclassOf alike.
			const FObjectPropertyBase* Property = CastField<FObjectPropertyBase>(FTextFormatKinds::StaticStruct()->FindPropertyByName(Name));
			EXPECT_EQ(Property->GetObjectPropertyValue_InContainer(&Read), Case.Expected) << Utf8(Case.Members);
		}

		// In full: a new object of the named class in the caller's outer, nested objects included.
		FTextFormatKinds Read = ReadKinds(TEXT("\"ChildA\": {\"__type__\": \"dlgtestobjectprimitives_grandchilda_of_childa\", \"integer\": 4, \"IntegerGrandChildA_Of_ChildA\": 5}"));
		// The type and the member "integer" are written in other letter cases, and both must be
		// found. The cast gives null if an object of a less derived class was made.
		auto* GrandChild = Cast<UDlgTestObjectPrimitives_GrandChildA_Of_ChildA>(Read.ChildA);
		ASSERT_NE(GrandChild, nullptr);
		EXPECT_EQ(GrandChild->GetOuter(), Owner);
		EXPECT_EQ(GrandChild->Integer, 4);
		EXPECT_EQ(GrandChild->IntegerGrandChildA_Of_ChildA, 5);

		FTextFormatKinds Kinds;
		EXPECT_NE(WriteJson(Kinds, false).Find(TEXT("\"Object\":null,\"ChildA\":null,\"AnyClass\":\"\",\"ChildAClass\":\"\"")), INDEX_NONE);
	}

	TEST_F(JsonFormatTests, NestedObjectsAllGetTheCallersOuterAndCyclesAreWrittenAsPaths)
	{
		// First and Second point at each other, so writing every object in full would never end.
		UTextFormatLink* First = UTextFormatLink::MakeCycle(Owner);

		FDlgJsonWriter Writer;
		FString Text;
		DlgJsonWriterOptions Options;
		Options.bPretty = false;
		ASSERT_TRUE(Writer.UStructToJsonString(UTextFormatLink::StaticClass(), First, Options, Text));
		// First is written in full and so is its Next, but the way back to First, which is still
		// being written, becomes its path name.
		EXPECT_EQ(Utf8(Text), Utf8(TEXT("{\"__type__\":\"TextFormatLink\",\"Value\":1,\"Next\":{\"__type__\":\"TextFormatLink\",\"Value\":2,\"Next\":\"") + First->GetPathName() + TEXT("\"}}")));

		auto* Read = NewObject<UTextFormatLink>(GetTransientPackage());
		// Read itself lies in the transient package, so finding Next in Owner below shows that the
		// outer comes from the caller and not from the object that holds the pointer.
		ASSERT_TRUE(ReadJson(Text, UTextFormatLink::StaticClass(), Read));
		ASSERT_NE(Read->Next, nullptr);
		EXPECT_EQ(Read->Next->GetOuter(), Owner);
		EXPECT_EQ(Read->Next->Value, 2);
		// The path leads to the original First, which still exists, so the cycle is not closed
		// onto Read.
		EXPECT_EQ(Read->Next->Next, First);
	}

	TEST_F(JsonFormatTests, TextsStringsAndMemberNames)
	{
		EXPECT_EQ(Utf8(ReadKinds(TEXT("\"Text\": \"plain\"")).Text.ToString()), "plain");
		// The current culture's chain decides, not the member order.
		EXPECT_EQ(Utf8(ReadKinds(TEXT("\"Text\": {\"fr\": \"Bonjour\", \"en\": \"Hello\"}")).Text.ToString()), "Hello");
		// Neither a table without a fitting culture nor a number yields a text, and in both cases
		// the old one stays.
		FTextFormatKinds Before;
		Before.Text = FText::FromString(TEXT("kept"));
		EXPECT_EQ(Utf8(ReadKinds(TEXT("\"Text\": {\"fr\": \"Bonjour\"}"), Before).Text.ToString()), "kept");
		EXPECT_EQ(Utf8(ReadKinds(TEXT("\"Text\": 5"), Before).Text.ToString()), "kept");

		// Member names match in any letter case and an unknown name is skipped. TransientValue and
		// bFlag come after the unknown one, so they also show that the reading goes on.
		const FTextFormatKinds Read = ReadKinds(TEXT("\"int32value\": 8, \"STR\": \"s\", \"NoSuchMember\": 1, \"TransientValue\": 6, \"bFlag\": true"));
		EXPECT_EQ(Read.Int32Value, 8);
		EXPECT_EQ(Utf8(Read.Str), "s");
		EXPECT_EQ(Read.TransientValue, 6);
		EXPECT_TRUE(Read.bFlag);
		// A member the text does not name keeps its value.
		EXPECT_EQ(Read.Numbers, (TArray<int32>{5, 6}));

		FTextFormatKinds Kinds;
		Kinds.TransientValue = 3;
		// Writing leaves the transient member out even though it differs from its default, while
		// the read above accepted it by name.
		EXPECT_EQ(WriteJson(Kinds).Find(TEXT("TransientValue")), INDEX_NONE);
		EXPECT_NE(WriteJson(Kinds, false).Find(TEXT("\"Wrapper\":{}")), INDEX_NONE);

		// A JSON-object wrapper carries any object as it is.
		const FTextFormatKinds Wrapped = ReadKinds(TEXT("\"Wrapper\": {\"free\": [1, {\"form\": true}]}"));
		ASSERT_TRUE(Wrapped.Wrapper.JsonObject.IsValid());
		// The content has no matching reflected members, so it must come back from the held JSON
		// object, nested array and all.
		EXPECT_NE(WriteJson(Wrapped, false).Find(TEXT("\"Wrapper\":{\"free\":[1,{\"form\":true}]}")), INDEX_NONE);
	}

	TEST_F(JsonFormatTests, FloatsWithoutAJsonNumberAreWrittenAsNull)
	{
		// JSON has no notation for NaN or the infinities, so the writer needs a substitute that
		// leaves the text valid.
		for (float Value : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()})
		{
			FTextFormatKinds Kinds;
			Kinds.FloatValue = Value;
			const FString Text = WriteJson(Kinds, false);
			EXPECT_NE(Text.Find(TEXT("\"FloatValue\":null")), INDEX_NONE) << Utf8(Text);
			FTextFormatKinds Back;
			Back.FloatValue = 2.f;
			ASSERT_TRUE(ReadJson(Text, FTextFormatKinds::StaticStruct(), &Back));
			EXPECT_EQ(Back.FloatValue, 0.f);
		}
	}

	TEST_F(JsonFormatTests, SetsAndMapsNeverHoldEqualKeysTwice)
	{
		// FString keys compare without case, so "A" equals "a" and four strings leave two. The map
		// keys "1" and "01" both convert to 1, and the later value, 20, wins.
		const FTextFormatKinds Read = ReadKinds(TEXT("\"Strings\": [\"a\", \"b\", \"a\", \"A\"], \"ById\": {\"1\": 10, \"2\": 5, \"01\": 20}"));
		EXPECT_EQ(Read.Strings.Num(), 2);
		EXPECT_TRUE(Read.Strings.Contains(TEXT("a")) && Read.Strings.Contains(TEXT("b")));
		ASSERT_EQ(Read.ById.Num(), 2);
		EXPECT_EQ(Read.ById.FindRef(1), 20);
		// The later pair replaced the earlier where it stood.
		EXPECT_EQ(Read.ById.begin()->Key, 1);

		// The empty string is a key like any other.
		FTextFormatKinds Kinds;
		Kinds.ByName.Add(FString(), 5);
		Kinds.ByName.Add(TEXT("x"), 6);
		// A struct key has to become text too, since a JSON member name is a string; a GUID
		// becomes its 32 hex digits.
		Kinds.ByGuid.Add(FGuid(1, 2, 3, 4), 7);
		Kinds.ByInner.Add(FTextFormatInner{3, TEXT("c")}, 8);
		const FString Text = WriteJson(Kinds, false);
		EXPECT_NE(Text.Find(TEXT("\"ByName\":{\"\":5,\"x\":6}")), INDEX_NONE) << Utf8(Text);
		EXPECT_NE(Text.Find(TEXT("\"ByGuid\":{\"00000001000000020000000300000004\":7}")), INDEX_NONE) << Utf8(Text);
		FTextFormatKinds Back;
		ASSERT_TRUE(ReadJson(Text, FTextFormatKinds::StaticStruct(), &Back));
		EXPECT_EQ(Back.ByName.FindRef(FString()), 5);
		EXPECT_EQ(Back.ByGuid.FindRef(FGuid(1, 2, 3, 4)), 7);
		// The whole struct is needed to find the entry: the hash uses A alone, but equality also
		// compares B.
		EXPECT_EQ(Back.ByInner.FindRef(FTextFormatInner{3, TEXT("c")}), 8);

		// A pair whose value fails is left out; the others are read.
		FDlgTestMapPrimitive Maps;
		// An empty string is a valid null object, so the key "null" stays with a null value. "bad"
		// names a class that does not exist and is dropped, which leaves two pairs.
		ASSERT_TRUE(ReadJson(TEXT("{\"ObjectPrimitivesAllMap\": {\"null\": \"\", \"bad\": {\"__type__\": \"Nope\"}, \"ok\": {\"__type__\": \"DlgTestObjectPrimitivesBase\", \"Integer\": 1}}}"),
			FDlgTestMapPrimitive::StaticStruct(), &Maps));
		EXPECT_EQ(Maps.ObjectPrimitivesAllMap.Num(), 2);
		EXPECT_TRUE(Maps.ObjectPrimitivesAllMap.Contains(TEXT("null")) && !Maps.ObjectPrimitivesAllMap.Contains(TEXT("bad")));
		// Asserted because the next line reads through the pointer.
		ASSERT_NE(Maps.ObjectPrimitivesAllMap.FindRef(TEXT("ok")), nullptr);
		EXPECT_EQ(Maps.ObjectPrimitivesAllMap.FindRef(TEXT("ok"))->Integer, 1);
	}

	TEST_F(JsonFormatTests, TextThatIsNotOneObjectLeavesTheTargetAndInvalidatesTheParser)
	{
		// Two of these begin with a good member and then break off or go on after the closing
		// brace. The 5 must not arrive, so nothing may be stored before the whole text has proved
		// to be one object.
		for (const TCHAR* Bad : {TEXT(""), TEXT("not json"), TEXT("[{\"Int32Value\": 1}]"), TEXT("{\"Int32Value\": 5"), TEXT("{\"Int32Value\": 5} trailing"), TEXT("\"just a string\"")})
		{
			FTextFormatKinds Target;
			Target.Int32Value = 11;
			EXPECT_FALSE(ReadJson(Bad, FTextFormatKinds::StaticStruct(), &Target)) << Utf8(Bad);
			EXPECT_EQ(Target.Int32Value, 11) << Utf8(Bad);
		}

		// Nesting far beyond any dialogue fails instead of exhausting the stack.
		FString Deep = TEXT("{\"Inner\":");
		// One level per bracket: a reader that calls itself for each level would need 100000
		// nested calls, so it has to stop at a depth limit.
		for (int32 I = 0; I < 100000; ++I) { Deep += TEXT("["); }
		FTextFormatLayout Layout;
		EXPECT_FALSE(ReadJson(Deep, FTextFormatLayout::StaticStruct(), &Layout));

		FDlgJsonParser Parser;
		// The text is a valid empty object, so the failures below come from the null struct and
		// the null target.
		Parser.InitializeParserFromString(TEXT("{}"));
		EXPECT_FALSE(Parser.JsonObjectStringToUStruct(nullptr, &Layout));
		EXPECT_FALSE(Parser.JsonObjectStringToUStruct(FTextFormatLayout::StaticStruct(), nullptr));
		Parser.ReadAllProperty(FTextFormatLayout::StaticStruct(), nullptr, nullptr);
		EXPECT_FALSE(Parser.IsValidFile());
		// Once invalid, reading does nothing.
		Layout.Count = 1;
		Parser.ReadAllProperty(FTextFormatLayout::StaticStruct(), &Layout, nullptr);
		EXPECT_EQ(Layout.Count, 1);

		FDlgJsonWriter Writer;
		// A failed conversion must leave the caller's string alone, with a null struct as well as
		// with a null value.
		FString Untouched = TEXT("keep");
		EXPECT_FALSE(Writer.UStructToJsonString(nullptr, &Layout, DlgJsonWriterOptions(), Untouched));
		EXPECT_FALSE(Writer.UStructToJsonString(FTextFormatLayout::StaticStruct(), nullptr, DlgJsonWriterOptions(), Untouched));
		EXPECT_EQ(Utf8(Untouched), "keep");
	}

	TEST_F(JsonFormatTests, FilesAreSavedOnlyAfterASuccessfulWriteAndLoadedBack)
	{
		const std::filesystem::path Dir = std::filesystem::temp_directory_path() / ("JsonFormatTests_" + std::to_string(FMath::Rand()));
		std::filesystem::create_directories(Dir);
		const FString Path = FString(UTF8_TO_TCHAR((Dir / "Sample.dlg.json").string().c_str()));

		FTextFormatKinds Kinds;
		Kinds.Int32Value = 77;
		FDlgJsonWriter Writer;
		Writer.Write(FTextFormatKinds::StaticStruct(), &Kinds);
		ASSERT_TRUE(Writer.ExportToFile(Path));

		FDlgJsonParser Parser;
		Parser.InitializeParser(Path);
		// Checked before any member is read: loading and parsing the file alone decide whether the
		// parser starts out valid.
		ASSERT_TRUE(Parser.IsValidFile());
		FTextFormatKinds Back;
		Parser.ReadAllProperty(FTextFormatKinds::StaticStruct(), &Back, Owner);
		EXPECT_TRUE(Parser.IsValidFile());
		EXPECT_EQ(Back.Int32Value, 77);

		// A failed conversion is never saved over the file.
		FDlgJsonWriter Failing;
		// The null struct makes this write fail, and the writer remembers it, so the export after
		// it refuses.
		Failing.Write(nullptr, &Kinds);
		EXPECT_FALSE(Failing.ExportToFile(Path));
		FString OnDisk;
		ASSERT_TRUE(FFileHelper::LoadFileToString(OnDisk, *Path));
		// Compares with the first writer's text, which also shows that the file holds exactly what
		// GetAsString returns.
		EXPECT_EQ(Utf8(OnDisk), Utf8(Writer.GetAsString()));

		// The path treats the existing file Sample.dlg.json as a directory, so the save cannot
		// succeed.
		EXPECT_FALSE(Writer.ExportToFile(FString(UTF8_TO_TCHAR((Dir / "Sample.dlg.json" / "below a file").string().c_str()))));

		FDlgJsonParser Missing;
		Missing.InitializeParser(FString(UTF8_TO_TCHAR((Dir / "Missing.dlg.json").string().c_str())));
		EXPECT_FALSE(Missing.IsValidFile());
		std::filesystem::remove_all(Dir);
	}

	// Texts made of JSON pieces in random order: each either reads or fails, under the sanitizers.
	TEST_F(JsonFormatTests, ArbitraryTextNeverBreaksTheReader)
	{
		// Real member and type names are among the pieces, so some texts can get past the syntax
		// and reach the conversions. The lone quote can swallow the pieces after it into a string,
		// and 1e400 is too large for a double.
		static const TCHAR* const Pieces[] = {TEXT("{"), TEXT("}"), TEXT("["), TEXT("]"), TEXT(":"), TEXT(","), TEXT("\""), TEXT("\"Int32Value\""), TEXT("\"Numbers\""),
			TEXT("\"ById\""), TEXT("\"ChildA\""), TEXT("\"__type__\""), TEXT("\"DlgTestObjectPrimitives_ChildA\""), TEXT("\"Enum\""), TEXT("\"When\""), TEXT("\"Text\""),
			TEXT("\"en\""), TEXT("1e400"), TEXT("-1"), TEXT("0.5"), TEXT("true"), TEXT("null"), TEXT("\"x\""), TEXT("\"\\u00e9\"")};
		// The fixed seed makes the same 3000 texts in each run, so a failure can be repeated.
		FMath::RandInit(4321);
		for (int32 Round = 0; Round < 3000; ++Round)
		{
			// Starting with a brace gives each text a chance to be an object; up to 40 random
			// pieces follow.
			FString Text = TEXT("{");
			for (int32 Count = FMath::RandRange(0, 40); Count > 0; --Count)
			{
				Text += Pieces[FMath::RandRange(0, int32(UE_ARRAY_COUNT(Pieces)) - 1)];
			}
			FTextFormatKinds Target;
			FDlgJsonParser Parser;
			Parser.InitializeParserFromString(Text);
			Parser.ReadAllProperty(FTextFormatKinds::StaticStruct(), &Target, Owner);
		}
		// Values of the wrong kind at any depth are taken as far as they fit.
		FTextFormatKinds Odd;
		// The text is well-formed JSON, so the read as a whole succeeds although neither member of
		// the nested object gets a value of its kind.
		EXPECT_TRUE(ReadJson(TEXT("{\"ChildA\": {\"__type__\": \"DlgTestObjectPrimitives_ChildA\", \"Integer\": [[[1]]], \"String\": {\"a\": []}}}"), FTextFormatKinds::StaticStruct(), &Odd));
		ASSERT_NE(Odd.ChildA, nullptr);
		// A scalar takes the first element of an array, as [7, 8] gives 7 above, but here that
		// element is an array again and Integer ends at 0.
		EXPECT_EQ(Odd.ChildA->Integer, 0);
	}

	// Fill, write, read back into a fresh instance in a fresh outer, compare. JSON carries every feature the
	// options name, so they all stay on; int64 members are generated within 53 bits (map keys are not).
	class JsonFormatRoundTripTests : public JsonFormatTests, public ::testing::WithParamInterface<bool>
	{
	protected:
		// Works for one struct type and one seed. The generator fills Original, the text goes
		// through a new parser into Back, and the comparer walks both by reflection and collects
		// the differences it prints on failure.
		template <typename T>
		void RoundTrip(int32 Seed)
		{
			const bool bPretty = GetParam();
			FDlgIOTesterOptions Options;
			FTextFormatGenerator Generator(Options, Owner, Seed);
			T Original;
			Generator.Fill(Original);
			const FString Text = WriteJson(Original, bPretty);

			T Back;
			// Nested objects read back get this outer, so they are not the originals and have to
			// be compared by content.
			UObject* ReadOuter = NewObject<UDlgTestObjectPrimitivesBase>(GetTransientPackage());
			FDlgJsonParser Parser;
			Parser.InitializeParserFromString(Text);
			Parser.ReadAllProperty(T::StaticStruct(), &Back, ReadOuter);
			// A failing ASSERT leaves only this call, so the remaining structures are still
			// tested.
			ASSERT_TRUE(Parser.IsValidFile());
			FTextFormatComparer Comparer;
			EXPECT_TRUE(Comparer.StructsEqual(T::StaticStruct(), &Original, &Back)) << Utf8(Comparer.Errors) << Utf8(Text);
		}
	};

	TEST_P(JsonFormatRoundTripTests, EveryTestStructureComesBackEqual)
	{
		for (int32 Seed : {1, 2, 3})
		{
			// Adds the seed to any failure message below, which is what is needed to generate the
			// same data again.
			SCOPED_TRACE(Seed);
			// The generic lambda receives a tag object for each struct. Its type is known at
			// compile time, so decltype can hand the struct on as the template argument of
			// RoundTrip.
			ForEachTestStruct([this, Seed](auto Type) { RoundTrip<typename decltype(Type)::Type>(Seed); });
		}
	}

	TEST_P(JsonFormatRoundTripTests, EveryTestClassComesBackEqual)
	{
		// Both random streams of FMath are seeded, so the generated data does not depend on which
		// tests ran before.
		FMath::RandInit(5);
		FMath::SRandInit(5);
		for (UClass* Class : TestObjectClasses())
		{
			// The pointer has the base type, but the object is of Class. Class is also what the
			// writer gets, so derived members are written too.
			auto* Original = NewObject<UDlgTestObjectPrimitivesBase>(Owner, Class);
			Original->GenerateRandomData(FDlgIOTesterOptions());
			FDlgJsonWriter Writer;
			FString Text;
			DlgJsonWriterOptions Options;
			Options.bPretty = GetParam();
			ASSERT_TRUE(Writer.UStructToJsonString(Class, Original, Options, Text));

			// Reading fills an existing object and does not make the outermost one, so an empty
			// object of the same class has to be there first.
			auto* Back = NewObject<UDlgTestObjectPrimitivesBase>(GetTransientPackage(), Class);
			ASSERT_TRUE(ReadJson(Text, Class, Back));
			FString Error;
			EXPECT_TRUE(Original->IsEqual(Back, Error)) << Utf8(Class->GetName()) << Utf8(Error);
		}
	}

	// Bool supplies false and true, so each round-trip test runs once condensed and once pretty.
	INSTANTIATE_TEST_SUITE_P(JsonFormatLayouts, JsonFormatRoundTripTests, ::testing::Bool());
}
