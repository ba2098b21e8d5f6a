/*
 * Runs FJsonObjectConverter and FJsonObjectWrapper against the fixture types in both directions
 * and checks the results field by field. MakeFilled supplies a record with values far from the
 * defaults for the round trip and the written form, while the reading tests start from a fresh
 * record so that untouched fields still show their defaults. Tables of JSON snippets then cover
 * accepted forms, refused values and malformed text, with the snippet printed on failure. The
 * later tests deal with object graphs, cycles, the wrapper's text form and conversion of single
 * properties. Modules and reflected types have to be registered before any of this, which the
 * suite setup does once.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "JsonConverterFixture.h"
#include "JsonUtilities.h"
#include "Modules/ModuleManager.h"
#include "Policies/CondensedJsonPrintPolicy.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"
#include "Serialization/JsonWriter.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/PropertyTypes.h"

void RegisterJsonUtilitiesTestsTypes();

// Brings up the modules and the reflected test types once per process; the static flag turns later
// calls into no-ops. JsonUtilities is loaded before the test types are registered, as FJsonTestAll
// has a member of its type FJsonObjectWrapper.
static void StartJsonUtilities()
{
	static bool bStarted = false;
	if (bStarted) { return; }
	bStarted = true;
	LINK_MODULE(Core);
	LINK_MODULE(CoreUObject);
	LINK_MODULE(Json);
	LINK_MODULE(JsonUtilities);
	FModuleManager::Get().LoadModule(TEXT("JsonUtilities"));
	RegisterJsonUtilitiesTestsTypes();
}

namespace
{
	class JsonObjectConverterTests : public ::testing::Test
	{
	protected:
		// GoogleTest calls this once before the first test of the suite, so test bodies can use
		// StaticStruct and StaticClass right away.
		static void SetUpTestSuite() { StartJsonUtilities(); }
	};

	// Cuts each character down to a char so that failure messages can be streamed. Characters
	// outside ASCII are garbled, which is why results are compared as FString and not through
	// this.
	std::string Narrow(const FString& Text)
	{
		std::string Out;
		for (int32 Index = 0; Index < Text.Len(); ++Index) { Out += char(Text[Index]); }
		return Out;
	}

	// A parse failure is recorded as a test failure, yet an empty object is returned, so callers
	// get a valid reference and the test runs on.
	TSharedRef<FJsonObject> ParseObject(const FString& Text)
	{
		TSharedPtr<FJsonObject> Object;
		const bool bParsed = FJsonSerializer::Deserialize(TJsonReaderFactory<TCHAR>::Create(Text), Object);
		EXPECT_TRUE(bParsed) << Narrow(Text);
		return Object.IsValid() ? Object.ToSharedRef() : MakeShared<FJsonObject>();
	}

	// Condensed output has no whitespace between tokens, so a whole object can be compared with
	// one literal string. Fields come out in the order the object holds them.
	FString Condensed(const TSharedRef<FJsonObject>& Object)
	{
		FString Out;
		FJsonSerializer::Serialize(Object, TJsonWriterFactory<TCHAR, TCondensedJsonPrintPolicy<TCHAR>>::Create(&Out), true);
		return Out;
	}

	// Fills a record with values that differ from the defaults, so a property the converter skips
	// cannot pass by accident. Integers sit at or near the ends of their ranges, where narrowing
	// or a detour through double would change them.
	FJsonTestAll MakeFilled()
	{
		FJsonTestAll All;
		All.bFlag = true;
		All.bBitA = 1;
		All.bBitB = 0;
		All.Int8Value = -128;
		All.Int16Value = 32767;
		All.Int32Value = std::numeric_limits<int32>::min();
		All.Int64Value = std::numeric_limits<int64>::max();
		All.ByteValue = 255;
		All.UInt16Value = 65535;
		All.UInt32Value = 4000000000u;
		All.UInt64Value = std::numeric_limits<uint64>::max();
		// Neither 1.1f nor 0.1 has an exact binary form, so the exact comparison after a round
		// trip holds only if enough digits are written.
		All.FloatValue = 1.1f;
		All.DoubleValue = 0.1;
		All.Legacy = EJsonTestLegacy::Two;
		All.Kind = EJsonTestKind::Gamma;
		All.Str = TEXT("Quote \" and \u00e9");
		// FName stores a trailing number such as _3 apart from the base name, so this checks that
		// both halves reach the text and come back.
		All.Name = TEXT("SomeName_3");
		All.Text = FText::FromString(TEXT("Shown text"));
		All.NodeID = 77;
		All.Inner.Count = 9;
		All.Inner.Label = TEXT("nested");
		All.Fixed[0] = 10;
		// Element 1 is skipped on purpose and keeps its default 2, giving 10, 2, 30 after the
		// round trip.
		All.Fixed[2] = 30;
		All.Numbers = {3, 1, 2};
		All.Strings = {TEXT("a"), TEXT("")};
		// Second differs from a default record by its count alone. It is used both as an array
		// element and as the key in ByInner, which lets the round trip test look the key up again
		// through Source.Inners[1].
		FJsonTestInner Second;
		Second.Count = 2;
		All.Inners = {FJsonTestInner(), Second};
		All.Names.Add(TEXT("Left"));
		All.Names.Add(TEXT("Right"));
		All.StringSet.Add(TEXT(""));
		All.StringSet.Add(TEXT("x"));
		All.Scores.Add(TEXT("alice"), 3);
		All.Scores.Add(TEXT("bob"), -4);
		// JSON keys are strings, so integer, enum and struct keys must be turned into text and
		// parsed back. The negative key checks that the sign survives.
		All.ById.Add(-5, TEXT("minus five"));
		All.ById.Add(12, TEXT("twelve"));
		All.ByKind.Add(EJsonTestKind::Beta, true);
		All.ByKind.Add(EJsonTestKind::Alpha, false);
		All.ByInner.Add(Second, 22);
		// A class is itself an object with a stable path, so it can stand in as the target of a
		// plain object reference without creating an asset.
		All.ObjectRef = UJsonTestObject::StaticClass();
		All.ClassRef = UJsonTestDerived::StaticClass();
		All.SubclassRef = UJsonTestDerived::StaticClass();
		// Nothing creates an asset at this path; the round trip compares the path alone, so the
		// soft reference must survive without its target being resolved.
		All.Soft = TSoftObjectPtr<UJsonTestObject>(FSoftObjectPath(TEXT("/Game/Things/Thing.Thing")));
		All.Wrapper.JsonObject = ParseObject(TEXT("{\"free\":[1,{\"deep\":true}]}"));
		All.TransientValue = 99;
		return All;
	}
}

TEST_F(JsonObjectConverterTests, ModuleRegistersTheWrapperStruct)
{
	UScriptStruct* Struct = FJsonObjectWrapper::StaticStruct();
	// The reflected name drops the F of the C++ type, and the module name becomes the script
	// package.
	EXPECT_EQ(Struct->GetPathName(), FString(TEXT("/Script/JsonUtilities.JsonObjectWrapper")));
	FProperty* JsonString = Struct->FindPropertyByName(TEXT("JsonString"));
	ASSERT_NE(JsonString, nullptr);
	EXPECT_TRUE(JsonString->IsA<FStrProperty>());
	EXPECT_NE(FModuleManager::Get().GetModule(TEXT("JsonUtilities")), nullptr);
}

TEST_F(JsonObjectConverterTests, EveryKindRoundTripsThroughText)
{
	const FJsonTestAll Source = MakeFilled();
	// Both print styles must read back to the same values; the layout is the one thing that may
	// differ.
	for (const bool bPretty : {true, false})
	{
		FString Text;
		ASSERT_TRUE(FJsonObjectConverter::UStructToJsonObjectString(Source, Text, 0, 0, 0, nullptr, bPretty));
		// No string in the record contains a line break, so a newline in the text can come only
		// from pretty printing.
		EXPECT_EQ(Text.Contains(TEXT("\n")), bPretty);

		// A new record for each pass keeps values read from the pretty text from hiding a loss in
		// the condensed one.
		FJsonTestAll Read;
		ASSERT_TRUE(FJsonObjectConverter::JsonObjectStringToUStruct(Text, &Read)) << Narrow(Text);
		EXPECT_EQ(Read.bFlag, true);
		EXPECT_EQ(Read.bBitA, 1);
		EXPECT_EQ(Read.bBitB, 0);
		EXPECT_EQ(Read.Int8Value, Source.Int8Value);
		EXPECT_EQ(Read.Int16Value, Source.Int16Value);
		EXPECT_EQ(Read.Int32Value, Source.Int32Value);
		EXPECT_EQ(Read.Int64Value, Source.Int64Value);
		EXPECT_EQ(Read.ByteValue, Source.ByteValue);
		EXPECT_EQ(Read.UInt16Value, Source.UInt16Value);
		EXPECT_EQ(Read.UInt32Value, Source.UInt32Value);
		EXPECT_EQ(Read.UInt64Value, Source.UInt64Value);
		EXPECT_EQ(Read.FloatValue, Source.FloatValue);
		EXPECT_EQ(Read.DoubleValue, Source.DoubleValue);
		EXPECT_EQ(Read.Legacy, Source.Legacy);
		EXPECT_EQ(Read.Kind, Source.Kind);
		EXPECT_TRUE(Read.Str.Equals(Source.Str, ESearchCase::CaseSensitive));
		EXPECT_EQ(Read.Name.ToString(), Source.Name.ToString());
		EXPECT_EQ(Read.Text.ToString(), Source.Text.ToString());
		EXPECT_EQ(Read.NodeID, 77);
		EXPECT_EQ(Read.Inner, Source.Inner);
		EXPECT_EQ(Read.Fixed[0], 10);
		EXPECT_EQ(Read.Fixed[1], 2);
		EXPECT_EQ(Read.Fixed[2], 30);
		EXPECT_EQ(Read.Numbers, Source.Numbers);
		EXPECT_EQ(Read.Strings, Source.Strings);
		EXPECT_EQ(Read.Inners, Source.Inners);
		EXPECT_EQ(Read.Names.Num(), 2);
		EXPECT_TRUE(Read.Names.Contains(TEXT("Left")) && Read.Names.Contains(TEXT("Right")));
		EXPECT_EQ(Read.StringSet.Num(), 2);
		EXPECT_TRUE(Read.StringSet.Contains(TEXT("")) && Read.StringSet.Contains(TEXT("x")));
		EXPECT_EQ(Read.Scores.Num(), 2);
		EXPECT_EQ(Read.Scores.FindRef(TEXT("bob")), -4);
		EXPECT_EQ(Read.ById.FindRef(-5), FString(TEXT("minus five")));
		EXPECT_EQ(Read.ById.FindRef(12), FString(TEXT("twelve")));
		ASSERT_EQ(Read.ByKind.Num(), 2);
		EXPECT_TRUE(Read.ByKind.FindRef(EJsonTestKind::Beta));
		// The value stored for Alpha is false, which FindRef would also return for an absent key,
		// so presence is checked instead.
		EXPECT_TRUE(Read.ByKind.Contains(EJsonTestKind::Alpha));
		EXPECT_EQ(Read.ByInner.FindRef(Source.Inners[1]), 22);
		EXPECT_EQ(Read.ObjectRef, Source.ObjectRef);
		EXPECT_EQ(Read.ClassRef, Source.ClassRef);
		EXPECT_EQ(Read.SubclassRef.Get(), UJsonTestDerived::StaticClass());
		EXPECT_EQ(Read.Soft.ToSoftObjectPath().ToString(), FString(TEXT("/Game/Things/Thing.Thing")));
		ASSERT_TRUE(Read.Wrapper.JsonObject.IsValid());
		EXPECT_EQ(Condensed(Read.Wrapper.JsonObject.ToSharedRef()), FString(TEXT("{\"free\":[1,{\"deep\":true}]}")));
		EXPECT_EQ(Read.TransientValue, 3) << "transient properties are not written by default";
	}
}

TEST_F(JsonObjectConverterTests, WrittenFormUsesStandardNamesAndNaturalKinds)
{
	const FJsonTestAll Source = MakeFilled();
	TSharedPtr<FJsonObject> Object = FJsonObjectConverter::UStructToJsonObject(Source);
	ASSERT_TRUE(Object.IsValid());
	const FJsonObject& Json = *Object;

	TArray<FString> Keys;
	for (const auto& Pair : Json.Values) { Keys.Add(Pair.Key); }
	// Keys follow the declaration order of the properties, and bFlag is declared first. Its name
	// already starts in lower case and stays as it is.
	EXPECT_EQ(Keys[0], FString(TEXT("bFlag")));
	EXPECT_TRUE(Keys.Contains(TEXT("nodeId")) && Keys.Contains(TEXT("int8Value")) && Keys.Contains(TEXT("uInt64Value")));
	EXPECT_FALSE(Json.HasField(TEXT("transientValue")));
	// The search for ID respects case, because correct keys such as nodeId and byId would match it
	// otherwise.
	for (const FString& Key : Keys)
	{
		EXPECT_TRUE(FChar::IsLower(Key[0])) << Narrow(Key);
		EXPECT_FALSE(Key.Contains(TEXT("ID"), ESearchCase::CaseSensitive)) << Narrow(Key);
	}

	EXPECT_EQ(Json.GetField<EJson::Boolean>(TEXT("bFlag"))->AsBool(), true);
	// The smallest int32 fits a double exactly, so it stays a JSON number, unlike the 64-bit
	// extremes below.
	EXPECT_EQ(Json.GetField<EJson::Number>(TEXT("int32Value"))->AsNumber(), double(std::numeric_limits<int32>::min()));
	// 64-bit values beyond what a double holds exactly are written as decimal strings.
	EXPECT_EQ(Json.GetField<EJson::String>(TEXT("int64Value"))->AsString(), FString(TEXT("9223372036854775807")));
	EXPECT_EQ(Json.GetField<EJson::String>(TEXT("uInt64Value"))->AsString(), FString(TEXT("18446744073709551615")));
	EXPECT_EQ(Json.GetStringField(TEXT("kind")), FString(TEXT("Gamma")));
	EXPECT_EQ(Json.GetStringField(TEXT("legacy")), FString(TEXT("Two")));
	EXPECT_EQ(Json.GetField<EJson::Array>(TEXT("fixed"))->AsArray().Num(), 3);
	EXPECT_EQ(Json.GetObjectField(TEXT("inner"))->GetIntegerField(TEXT("count")), 9);
	EXPECT_EQ(Json.GetObjectField(TEXT("scores"))->GetIntegerField(TEXT("alice")), 3);
	EXPECT_TRUE(Json.GetObjectField(TEXT("byId"))->HasField(TEXT("-5")));
	EXPECT_TRUE(Json.GetObjectField(TEXT("byKind"))->HasField(TEXT("Beta")));
	EXPECT_EQ(Json.GetStringField(TEXT("classRef")), UJsonTestDerived::StaticClass()->GetPathName());
	EXPECT_TRUE(Json.GetObjectField(TEXT("wrapper"))->HasField(TEXT("free")));

	// Absent values still produce a field: a null object reference is written as the string None,
	// and a wrapper without an object as an empty object.
	FJsonTestAll Empty;
	Empty.ObjectRef = nullptr;
	TSharedPtr<FJsonObject> EmptyJson = FJsonObjectConverter::UStructToJsonObject(Empty);
	EXPECT_EQ(EmptyJson->GetStringField(TEXT("objectRef")), FString(TEXT("None")));
	EXPECT_EQ(EmptyJson->GetObjectField(TEXT("wrapper"))->Values.Num(), 0);
}

TEST_F(JsonObjectConverterTests, StandardizeCaseLowersTheFirstLetterAndSpellsId)
{
	// The first letter is lowered, and an ID that ends the name becomes Id, so NodeID gives
	// nodeId. An ID followed by more letters stays, as in gUIDs. A bare ID gives iD, because
	// lowering its first letter leaves no capital ID to respell.
	const TCHAR* Cases[][2] = {
		{TEXT("NodeID"), TEXT("nodeId")},
		{TEXT("ID"), TEXT("iD")},
		{TEXT("bFlag"), TEXT("bFlag")},
		{TEXT("IDTable"), TEXT("iDTable")},
		{TEXT("GUIDs"), TEXT("gUIDs")},
		{TEXT(""), TEXT("")},
	};
	for (const auto& Case : Cases)
	{
		EXPECT_EQ(FJsonObjectConverter::StandardizeCase(Case[0]), FString(Case[1])) << Narrow(Case[0]);
	}
}

TEST_F(JsonObjectConverterTests, FlagsSelectAndSkipProperties)
{
	FJsonTestAll Source;
	Source.TransientValue = 5;
	TSharedRef<FJsonObject> Object = MakeShared<FJsonObject>();
	// The check flags ask for transient properties alone, while the zero skip flags still leave
	// them out, so nothing is written.
	ASSERT_TRUE(FJsonObjectConverter::UStructToJsonObject(FJsonTestAll::StaticStruct(), &Source, Object, int64(CPF_Transient), 0));
	EXPECT_EQ(Object->Values.Num(), 0) << "with SkipFlags 0, transient properties are still skipped";

	TSharedRef<FJsonObject> WithTransient = MakeShared<FJsonObject>();
	// Any nonzero skip mask replaces that default. Passing the deprecated flag therefore lets the
	// transient value 5 through.
	ASSERT_TRUE(FJsonObjectConverter::UStructToJsonObject(FJsonTestAll::StaticStruct(), &Source, WithTransient, 0, int64(CPF_Deprecated)));
	EXPECT_EQ(WithTransient->GetIntegerField(TEXT("transientValue")), 5);

	FJsonTestAll Read;
	// When reading, the skip mask is given explicitly. The key transientValue is present with 8,
	// yet the field keeps its default 3, while int32Value is set to 4.
	ASSERT_TRUE(FJsonObjectConverter::JsonObjectToUStruct(ParseObject(TEXT("{\"transientValue\": 8, \"int32Value\": 4}")), &Read, 0, int64(CPF_Transient)));
	EXPECT_EQ(Read.TransientValue, 3);
	EXPECT_EQ(Read.Int32Value, 4);
}

// Covers partial input: a field changes only when its key is present and its value is not null,
// and the same holds inside nested structs and fixed arrays.
TEST_F(JsonObjectConverterTests, KeysIgnoreCaseUnknownAreIgnoredMissingAndNullKeepValues)
{
	FJsonTestAll Read;
	Read.Str = TEXT("kept");
	Read.Numbers = {1, 2};
	// Null works at element level too: [null, 8] leaves element 0 at 1, sets element 1 to 8, and
	// the missing element 2 stays 3. The nested object gives a label alone, so its count stays 1.
	ASSERT_TRUE(FJsonObjectConverter::JsonObjectStringToUStruct(FString(TEXT(
		"{\"INT32VALUE\": 12, \"kInD\": \"beta\", \"NoSuchField\": [1, {\"x\": null}], \"numbers\": null,"
		" \"inner\": {\"LABEL\": \"up\"}, \"fixed\": [null, 8]}")), &Read));
	EXPECT_EQ(Read.Int32Value, 12);
	EXPECT_EQ(Read.Kind, EJsonTestKind::Beta);
	EXPECT_EQ(Read.Str, FString(TEXT("kept")));
	EXPECT_EQ(Read.Numbers.Num(), 2);
	EXPECT_EQ(Read.Inner.Count, 1);
	EXPECT_EQ(Read.Inner.Label, FString(TEXT("up")));
	EXPECT_EQ(Read.Fixed[0], 1);
	EXPECT_EQ(Read.Fixed[1], 8);
	EXPECT_EQ(Read.Fixed[2], 3);
	EXPECT_EQ(Read.Int8Value, -8);

	FJsonTestAll Untouched;
	EXPECT_TRUE(FJsonObjectConverter::JsonObjectStringToUStruct(FString(TEXT("{}")), &Untouched));
	EXPECT_EQ(Untouched.Str, FString(TEXT("str")));
}

TEST_F(JsonObjectConverterTests, AcceptedValueForms)
{
	// Pairs a JSON text with a predicate over the record it was read into, so one loop can test
	// unrelated fields.
	struct FCase
	{
		const TCHAR* Json;
		std::function<bool(const FJsonTestAll&)> Check;
	};
	// Several forms lead to the same value. An enum may come as a bare name, a qualified name in
	// any case, or a number: 5 is Beta, and 1 is Two because One is 0. Text written like an
	// NSLOCTEXT macro stays literal. Surplus elements for a fixed array are dropped, so the 10 in
	// [7, 8, 9, 10] goes nowhere, and a map entry with a null value is not added.
	const FCase Cases[] = {
		{TEXT("{\"int32Value\": \"42\"}"), [](const FJsonTestAll& A) { return A.Int32Value == 42; }},
		{TEXT("{\"int32Value\": 3.0}"), [](const FJsonTestAll& A) { return A.Int32Value == 3; }},
		{TEXT("{\"int64Value\": \"-9223372036854775808\"}"), [](const FJsonTestAll& A) { return A.Int64Value == std::numeric_limits<int64>::min(); }},
		{TEXT("{\"uInt16Value\": 65535}"), [](const FJsonTestAll& A) { return A.UInt16Value == 65535; }},
		{TEXT("{\"floatValue\": \"2.5\"}"), [](const FJsonTestAll& A) { return A.FloatValue == 2.5f; }},
		{TEXT("{\"doubleValue\": -1e300}"), [](const FJsonTestAll& A) { return A.DoubleValue == -1e300; }},
		{TEXT("{\"kind\": \"EJsonTestKind::gamma\"}"), [](const FJsonTestAll& A) { return A.Kind == EJsonTestKind::Gamma; }},
		{TEXT("{\"kind\": 5}"), [](const FJsonTestAll& A) { return A.Kind == EJsonTestKind::Beta; }},
		{TEXT("{\"legacy\": \"TWO\"}"), [](const FJsonTestAll& A) { return A.Legacy == EJsonTestLegacy::Two; }},
		{TEXT("{\"legacy\": 1}"), [](const FJsonTestAll& A) { return A.Legacy == EJsonTestLegacy::Two; }},
		{TEXT("{\"bFlag\": \"TRUE\", \"bBitB\": false}"), [](const FJsonTestAll& A) { return A.bFlag && !A.bBitB && !A.bBitA; }},
		{TEXT("{\"str\": 5}"), [](const FJsonTestAll& A) { return A.Str == TEXT("5"); }},
		{TEXT("{\"str\": true}"), [](const FJsonTestAll& A) { return A.Str == TEXT("true"); }},
		{TEXT("{\"name\": 1.5}"), [](const FJsonTestAll& A) { return A.Name == FName(TEXT("1.5")); }},
		{TEXT("{\"strings\": [1, true, \"x\"]}"), [](const FJsonTestAll& A) { return A.Strings == TArray<FString>{TEXT("1"), TEXT("true"), TEXT("x")}; }},
		{TEXT("{\"text\": \"NSLOCTEXT(\\\"a\\\", \\\"b\\\", \\\"c\\\")\"}"), [](const FJsonTestAll& A) { return A.Text.ToString() == TEXT("NSLOCTEXT(\"a\", \"b\", \"c\")"); }},
		{TEXT("{\"text\": {\"de\": \"Hallo\", \"en\": \"Hello\"}}"), [](const FJsonTestAll& A) { return A.Text.ToString() == TEXT("Hello"); }},
		{TEXT("{\"classRef\": \"\"}"), [](const FJsonTestAll& A) { return A.ClassRef == nullptr; }},
		{TEXT("{\"classRef\": \"None\"}"), [](const FJsonTestAll& A) { return A.ClassRef == nullptr; }},
		{TEXT("{\"subclassRef\": \"/Script/JsonUtilitiesTests.JsonTestDerived\"}"), [](const FJsonTestAll& A) { return A.SubclassRef.Get() == UJsonTestDerived::StaticClass(); }},
		{TEXT("{\"inner\": \"(Count=4,Label=\\\"t\\\")\"}"), [](const FJsonTestAll& A) { return A.Inner.Count == 4 && A.Inner.Label == TEXT("t"); }},
		{TEXT("{\"wrapper\": \"{\\\"k\\\": 2}\"}"), [](const FJsonTestAll& A) { return A.Wrapper.JsonObject.IsValid() && A.Wrapper.JsonObject->GetIntegerField(TEXT("k")) == 2; }},
		{TEXT("{\"fixed\": [7, 8, 9, 10]}"), [](const FJsonTestAll& A) { return A.Fixed[0] == 7 && A.Fixed[2] == 9; }},
		{TEXT("{\"byKind\": {\"gamma\": \"true\"}}"), [](const FJsonTestAll& A) { return A.ByKind.Num() == 1 && A.ByKind.FindRef(EJsonTestKind::Gamma); }},
		{TEXT("{\"scores\": {\"a\": 1, \"b\": null}}"), [](const FJsonTestAll& A) { return A.Scores.Num() == 1; }},
	};
	for (const FCase& Case : Cases)
	{
		FJsonTestAll Read;
		// ClassRef is null by default, so the cases with an empty string and None would pass
		// without doing anything. Starting from a real class proves that they clear it.
		Read.ClassRef = UJsonTestObject::StaticClass();
		EXPECT_TRUE(FJsonObjectConverter::JsonObjectStringToUStruct(FString(Case.Json), &Read)) << Narrow(Case.Json);
		EXPECT_TRUE(Case.Check(Read)) << Narrow(Case.Json);
	}
}

TEST_F(JsonObjectConverterTests, ValuesThatCannotBeConvertedFailTheCall)
{
	// Many entries sit just past a limit: 128 is one more than an int8 holds, 4294967296 one more
	// than a uint32, and 1e39 exceeds the largest float, about 3.4e38. The enum number 3 falls in
	// the gap between Alpha at 0 and Beta at 5. Others put one bad element inside a container or
	// nested struct, which must fail the whole call and not just that element.
	const TCHAR* Cases[] = {
		TEXT("{\"int8Value\": 128}"),
		TEXT("{\"byteValue\": -1}"),
		TEXT("{\"uInt32Value\": 4294967296}"),
		TEXT("{\"int32Value\": 1.5}"),
		TEXT("{\"int32Value\": \"abc\"}"),
		TEXT("{\"int32Value\": \"12 apples\"}"),
		TEXT("{\"int32Value\": true}"),
		TEXT("{\"int32Value\": [1]}"),
		TEXT("{\"int64Value\": \"9223372036854775808\"}"),
		TEXT("{\"floatValue\": 1e39}"),
		TEXT("{\"doubleValue\": {}}"),
		TEXT("{\"kind\": \"Delta\"}"),
		TEXT("{\"kind\": 3}"),
		TEXT("{\"kind\": 5.5}"),
		TEXT("{\"kind\": false}"),
		TEXT("{\"legacy\": \"Three\"}"),
		TEXT("{\"bFlag\": 1}"),
		TEXT("{\"bFlag\": \"yes\"}"),
		TEXT("{\"str\": [\"a\"]}"),
		TEXT("{\"str\": {}}"),
		TEXT("{\"name\": []}"),
		TEXT("{\"text\": 5}"),
		TEXT("{\"text\": {\"fr\": \"Bonjour\"}}"),
		TEXT("{\"inner\": 5}"),
		TEXT("{\"inner\": {\"count\": \"many\"}}"),
		TEXT("{\"inner\": \"(Count=\"}"),
		TEXT("{\"numbers\": 5}"),
		TEXT("{\"numbers\": {}}"),
		TEXT("{\"numbers\": [1, \"x\"]}"),
		TEXT("{\"strings\": [[\"a\"]]}"),
		TEXT("{\"strings\": [{}]}"),
		TEXT("{\"inners\": [{\"count\": []}]}"),
		TEXT("{\"names\": {}}"),
		TEXT("{\"stringSet\": [\"a\", []]}"),
		TEXT("{\"scores\": []}"),
		TEXT("{\"scores\": {\"a\": \"x\"}}"),
		TEXT("{\"byId\": {\"seven\": \"a\"}}"),
		TEXT("{\"byKind\": {\"Delta\": true}}"),
		TEXT("{\"byInner\": {\"not a struct\": 1}}"),
		TEXT("{\"objectRef\": \"/Nowhere/Package.Thing\"}"),
		TEXT("{\"objectRef\": 5}"),
		TEXT("{\"classRef\": \"/Script/JsonUtilitiesTests.JsonTestInner\"}"),
		TEXT("{\"classRef\": {}}"),
		TEXT("{\"subclassRef\": \"/Script/CoreUObject.Object\"}"),
		TEXT("{\"soft\": 5}"),
		TEXT("{\"wrapper\": \"{not json\"}"),
		TEXT("{\"fixed\": [1, \"b\"]}"),
	};
	for (const TCHAR* Json : Cases)
	{
		// Just the return value is checked. Unlike the malformed texts in the next test, nothing
		// is asserted here about what the record holds after a failed conversion.
		FJsonTestAll Read;
		EXPECT_FALSE(FJsonObjectConverter::JsonObjectStringToUStruct(FString(Json), &Read)) << Narrow(Json);
	}
}

TEST_F(JsonObjectConverterTests, MalformedTextFailsWithoutTouchingTheStruct)
{
	// Some of these begin with a complete, usable object followed by stray text. Since Int32Value
	// must still be -32 afterwards, the text has to be parsed to its end before a field is
	// written.
	const TCHAR* Cases[] = {
		TEXT(""),
		TEXT("{"),
		TEXT("nul"),
		TEXT("[{}]"),
		TEXT("\"text\""),
		TEXT("{\"int32Value\": }"),
		TEXT("{\"int32Value\": 5,}"),
		TEXT("{\"str\": \"unterminated}"),
		TEXT("{\"int32Value\": 5} trailing"),
		TEXT("{\"a\": \"\\uD800\"} {"),
	};
	for (const TCHAR* Json : Cases)
	{
		FJsonTestAll Read;
		EXPECT_FALSE(FJsonObjectConverter::JsonObjectStringToUStruct(FString(Json), &Read)) << Narrow(Json);
		EXPECT_EQ(Read.Int32Value, -32) << Narrow(Json);
		EXPECT_EQ(Read.Str, FString(TEXT("str"))) << Narrow(Json);
	}

	// One hundred thousand nested objects that are never closed. The call has to come back with
	// false, where unbounded recursion would exhaust the stack.
	FString Deep;
	for (int32 Index = 0; Index < 100000; ++Index) { Deep += TEXT("{\"inner\":"); }
	FJsonTestAll Read;
	EXPECT_FALSE(FJsonObjectConverter::JsonObjectStringToUStruct(Deep, &Read));
}

TEST_F(JsonObjectConverterTests, ArrayStringFillsOneStructPerObject)
{
	TArray<FJsonTestInner> Items;
	// Starts with more records than the input has objects, so the call must shrink the array from
	// 5 to 2. The second object gives no label, which shows whether record 1 was kept or rebuilt.
	Items.SetNum(5);
	Items[1].Label = TEXT("old");
	ASSERT_TRUE(FJsonObjectConverter::JsonArrayStringToUStruct(FString(TEXT("[{\"COUNT\": 4, \"extra\": 1}, {\"count\": 5}]")), &Items));
	ASSERT_EQ(Items.Num(), 2);
	EXPECT_EQ(Items[0].Count, 4);
	EXPECT_EQ(Items[0].Label, FString(TEXT("inner")));
	EXPECT_EQ(Items[1].Count, 5);
	EXPECT_EQ(Items[1].Label, FString(TEXT("old"))) << "existing records are filled in place";

	// An empty array is valid input and leaves no records, which is different from the empty text
	// among the failures below.
	ASSERT_TRUE(FJsonObjectConverter::JsonArrayStringToUStruct(FString(TEXT(" [ ] ")), &Items));
	EXPECT_EQ(Items.Num(), 0);

	// Each entry of the array must be an object; numbers, null and nested arrays fail the call,
	// even after a good first record. A single object without the enclosing array is refused as
	// well.
	const TCHAR* Failures[] = {
		TEXT("{\"count\": 1}"),
		TEXT("[{\"count\": 1}, 2]"),
		TEXT("[null]"),
		TEXT("[[]]"),
		TEXT("[{\"count\": \"x\"}]"),
		TEXT("[{\"count\": 1}"),
		TEXT(""),
	};
	for (const TCHAR* Json : Failures)
	{
		TArray<FJsonTestInner> Out;
		EXPECT_FALSE(FJsonObjectConverter::JsonArrayStringToUStruct(FString(Json), &Out)) << Narrow(Json);
	}
}

TEST_F(JsonObjectConverterTests, InstancedObjectsAreWrittenInFullOthersAsPaths)
{
	UJsonTestObject* Referenced = NewObject<UJsonTestObject>(GetTransientPackage());
	UJsonTestObject* Root = NewObject<UJsonTestObject>(GetTransientPackage());
	// The child is of a derived class although the property is declared with the base class. The
	// written object must therefore carry the class name, or reading could not recreate Extra.
	UJsonTestDerived* Child = NewObject<UJsonTestDerived>(Root);
	Child->Value = 5;
	Child->Extra = TEXT("child data");
	Child->Reference = Referenced;
	Root->Child = Child;
	Root->Value = 2;

	TSharedRef<FJsonObject> Json = MakeShared<FJsonObject>();
	// A class can be passed where a struct definition is expected, with the object itself as the
	// data to read from.
	ASSERT_TRUE(FJsonObjectConverter::UStructToJsonObject(UJsonTestObject::StaticClass(), Root, Json));
	const TSharedPtr<FJsonObject>& ChildJson = Json->GetObjectField(TEXT("child"));
	ASSERT_TRUE(ChildJson.IsValid());
	EXPECT_EQ(ChildJson->GetStringField(TEXT("_ClassName")), FString(TEXT("JsonTestDerived")));
	EXPECT_EQ(ChildJson->GetStringField(TEXT("reference")), Referenced->GetPathName());
	// An instanced property that is null is written as None and not as an object, which also ends
	// the nesting.
	EXPECT_EQ(ChildJson->GetStringField(TEXT("child")), FString(TEXT("None")));

	UJsonTestObject* Copy = NewObject<UJsonTestObject>(GetTransientPackage());
	ASSERT_TRUE(FJsonObjectConverter::JsonObjectToUStruct(Json, UJsonTestObject::StaticClass(), Copy));
	EXPECT_EQ(Copy->Value, 2);
	// The owned child must be a new object of the derived class with Copy as its outer, not the
	// source's child shared between two owners. Reference is the opposite case: it is found by its
	// path and must be the very same object.
	ASSERT_NE(Copy->Child, nullptr);
	EXPECT_NE(Copy->Child, Child);
	EXPECT_EQ(Copy->Child->GetClass(), UJsonTestDerived::StaticClass());
	EXPECT_EQ(Copy->Child->GetOuter(), Copy);
	EXPECT_EQ(Copy->Child->Value, 5);
	EXPECT_EQ(static_cast<UJsonTestDerived*>(Copy->Child)->Extra, FString(TEXT("child data")));
	EXPECT_EQ(Copy->Child->Reference, Referenced);

	// A class name that is not of the property's class is refused.
	UJsonTestObject* Other = NewObject<UJsonTestObject>(GetTransientPackage());
	EXPECT_FALSE(FJsonObjectConverter::JsonObjectToUStruct(ParseObject(TEXT("{\"child\": {\"_ClassName\": \"Package\"}}")), UJsonTestObject::StaticClass(), Other));
	EXPECT_EQ(Other->Child, nullptr);

	// A chain of instanced objects that refers back to itself stops instead of recursing without end.
	Child->Child = Root;
	TSharedRef<FJsonObject> Cyclic = MakeShared<FJsonObject>();
	// Root holds Child and Child now holds Root, so following instanced properties would never
	// end; the conversion has to report failure.
	EXPECT_FALSE(FJsonObjectConverter::UStructToJsonObject(UJsonTestObject::StaticClass(), Root, Cyclic));
	Child->Child = nullptr;
}

TEST_F(JsonObjectConverterTests, ValueThatContainsItselfFailsToRead)
{
	TSharedRef<FJsonObject> Loop = MakeShared<FJsonObject>();
	// The object is its own child, so each step down finds another child to create. Text cannot
	// express this, which is why the value is built by hand.
	Loop->SetObjectField(TEXT("child"), Loop);
	UJsonTestObject* Target = NewObject<UJsonTestObject>(GetTransientPackage());
	EXPECT_FALSE(FJsonObjectConverter::JsonObjectToUStruct(Loop, UJsonTestObject::StaticClass(), Target));
	// The object holds a shared reference to itself, and its count would never reach zero;
	// removing the field lets it be freed.
	Loop->RemoveField(TEXT("child"));
}

TEST_F(JsonObjectConverterTests, WrapperHoldsAnyObject)
{
	FJsonObjectWrapper Wrapper;
	EXPECT_FALSE(bool(Wrapper));
	FString Text;
	// Exporting without an object succeeds and adds nothing, so Text is still empty when the later
	// export appends to it.
	EXPECT_TRUE(Wrapper.ExportTextItem(Text, Wrapper, nullptr, 0, nullptr));
	EXPECT_TRUE(Text.IsEmpty());

	// The import takes the quoted part, undoes its escapes and moves the cursor just past the
	// closing quote, leaving the remaining text for the caller.
	const TCHAR* Quoted = TEXT("\"{\\\"a\\\": [1, 2]}\" rest");
	const TCHAR* Cursor = Quoted;
	ASSERT_TRUE(Wrapper.ImportTextItem(Cursor, 0, nullptr, nullptr));
	EXPECT_EQ(FString(Cursor), FString(TEXT(" rest")));
	EXPECT_EQ(Wrapper.JsonString, FString(TEXT("{\"a\": [1, 2]}")));
	ASSERT_TRUE(bool(Wrapper));
	ASSERT_TRUE(Wrapper.ExportTextItem(Text, Wrapper, nullptr, 0, nullptr));
	// The export is produced from the parsed object and not copied from JsonString, so the spaces
	// of the input are gone.
	EXPECT_EQ(Text, FString(TEXT("{\"a\":[1,2]}")));

	// Unquoted text is taken to the end of the buffer, and this object is cut short. The wrapper
	// keeps what it held, whereas the empty text further down is a valid import that clears it.
	const TCHAR* Bad = TEXT("{\"a\": ");
	EXPECT_FALSE(Wrapper.ImportTextItem(Bad, 0, nullptr, nullptr));
	EXPECT_TRUE(bool(Wrapper)) << "a failed import keeps the object";
	const TCHAR* Empty = TEXT("");
	ASSERT_TRUE(Wrapper.ImportTextItem(Empty, 0, nullptr, nullptr));
	EXPECT_FALSE(bool(Wrapper));

	// As the converted struct itself, the wrapper is its object.
	FJsonObjectWrapper Read;
	// The first key matches the wrapper's own JsonString property, yet it must land in the object
	// as an ordinary field, giving two fields and not one.
	ASSERT_TRUE(FJsonObjectConverter::JsonObjectToUStruct(ParseObject(TEXT("{\"jsonString\": 1, \"b\": {}}")), &Read));
	ASSERT_TRUE(Read.JsonObject.IsValid());
	EXPECT_EQ(Read.JsonObject->Values.Num(), 2);
	TSharedPtr<FJsonObject> Back = FJsonObjectConverter::UStructToJsonObject(Read);
	ASSERT_TRUE(Back.IsValid());
	EXPECT_EQ(Condensed(Back.ToSharedRef()), FString(TEXT("{\"jsonString\":1,\"b\":{}}")));
}

TEST_F(JsonObjectConverterTests, PropertyValuesConvertOneByOne)
{
	FJsonTestAll All = MakeFilled();
	FProperty* Kind = FJsonTestAll::StaticStruct()->FindPropertyByName(TEXT("Kind"));
	ASSERT_NE(Kind, nullptr);
	// The converter expects the address of the value itself, not of the struct around it, so the
	// property first works out where its member lies inside All.
	TSharedPtr<FJsonValue> Value = FJsonObjectConverter::UPropertyToJsonValue(Kind, Kind->ContainerPtrToValuePtr<void>(&All));
	ASSERT_TRUE(Value.IsValid());
	EXPECT_EQ(Value->AsString(), FString(TEXT("Gamma")));

	EXPECT_TRUE(FJsonObjectConverter::JsonValueToUProperty(MakeShared<FJsonValueString>(TEXT("alpha")), Kind, Kind->ContainerPtrToValuePtr<void>(&All)));
	EXPECT_EQ(All.Kind, EJsonTestKind::Alpha);
	// An empty pointer means that there is no value at all and is refused, in contrast to a JSON
	// null inside an object, which keeps the field and succeeds.
	EXPECT_FALSE(FJsonObjectConverter::JsonValueToUProperty(TSharedPtr<FJsonValue>(), Kind, Kind->ContainerPtrToValuePtr<void>(&All)));

	// A custom export replaces the value of the properties it answers for.
	FJsonObjectConverter::CustomExportCallback Callback;
	// The callback sees the property under its declared name Str, not the key str. Returning an
	// empty pointer leaves a property to the normal conversion, so kind still comes out as Alpha,
	// the value set above.
	Callback.BindLambda([](FProperty* Property, const void*) -> TSharedPtr<FJsonValue> {
		return Property->GetName() == TEXT("Str") ? MakeShared<FJsonValueString>(TEXT("custom")) : TSharedPtr<FJsonValue>();
	});
	TSharedPtr<FJsonObject> Custom = FJsonObjectConverter::UStructToJsonObject(All, 0, 0, &Callback);
	ASSERT_TRUE(Custom.IsValid());
	EXPECT_EQ(Custom->GetStringField(TEXT("str")), FString(TEXT("custom")));
	EXPECT_EQ(Custom->GetStringField(TEXT("kind")), FString(TEXT("Alpha")));
}
