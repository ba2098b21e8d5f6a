/*
 * Checks the Json module from both ends: text goes through a reader and
 * FJsonSerializer::Deserialize into values, and values go through a writer and Serialize back into
 * text. The helpers in the anonymous namespace wrap these two paths, and the tests compare their
 * results with literal text or numbers. Several tests feed printed text back into the reader, so a
 * change on one side that the other does not follow shows up. A writer fills its target string in
 * Close(), so that string is meaningful only after Close() or after a Serialize call that closes
 * the writer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "Containers/StringConv.h"
#include "Containers/String.h"
#include "Misc/OutputDeviceCapture.h"
#include "Json.h"

namespace
{
	// Comparing as UTF-8 std::string lets gtest print both sides readably when an expectation
	// fails. Tests with lone surrogates compare UTF-16 views instead, because UTF-8 has no valid
	// form for them.
	std::string U8(const FString& S) { return StringConv::FStringToUTF8(S); }
	FString FromU8(const char* S) { return StringConv::UTF8ToFString(S); }

	// Reads one value of any kind and turns a failed read into a null pointer, so callers test
	// IsValid(). OutError is assigned whether or not the read succeeded.
	TSharedPtr<FJsonValue> ReadValue(const FString& Text, FString* OutError = nullptr)
	{
		TSharedRef<TJsonReader<>> Reader = TJsonReaderFactory<>::Create(Text);
		TSharedPtr<FJsonValue> Value;
		const bool bOk = FJsonSerializer::Deserialize(Reader, Value);
		if (OutError) { *OutError = Reader->GetErrorMessage(); }
		return bOk ? Value : TSharedPtr<FJsonValue>();
	}

	// The type of the out parameter selects the Deserialize overload that requires an object at
	// the root, so valid JSON such as [1] also comes back as null here.
	TSharedPtr<FJsonObject> ReadObject(const FString& Text)
	{
		TSharedPtr<FJsonObject> Object;
		if (!FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(Text), Object)) { return nullptr; }
		return Object;
	}

	template <class Policy>
	FString Print(const TSharedRef<FJsonObject>& Object, int32 InitialIndent = 0)
	{
		// Out is declared before the writer because the writer keeps a pointer to it. Serialize
		// closes the writer by default, and that is what fills Out before it is returned.
		FString Out;
		TSharedRef<TJsonWriter<TCHAR, Policy>> Writer = TJsonWriterFactory<TCHAR, Policy>::Create(&Out, InitialIndent);
		EXPECT_TRUE(FJsonSerializer::Serialize(Object, Writer));
		return Out;
	}
	FString Pretty(const TSharedRef<FJsonObject>& Object, int32 InitialIndent = 0) { return Print<TPrettyJsonPrintPolicy<TCHAR>>(Object, InitialIndent); }
	FString Condensed(const TSharedRef<FJsonObject>& Object) { return Print<TCondensedJsonPrintPolicy<TCHAR>>(Object); }

	// Prints the number as the single member of a condensed object, then cuts the wrapper off
	// again.
	FString PrintNumber(double Number)
	{
		TSharedRef<FJsonObject> Object = MakeShared<FJsonObject>();
		Object->SetNumberField(TEXT("n"), Number);
		const FString Text = Condensed(Object);
		// The prefix {"n": takes 5 characters and the closing brace 1, hence the 6. For 42 the
		// text is {"n":42} with 8 characters, and Mid(5, 2) leaves 42.
		return Text.Mid(5, Text.Len() - 6); // inside {"n":...}
	}

	// The sample object of the layout tests: every kind, nested, with empty containers.
	TSharedRef<FJsonObject> MakeSample()
	{
		// Members print in the order they are set, so reordering these calls changes the text that
		// both layout tests expect.
		TSharedRef<FJsonObject> Guid = MakeShared<FJsonObject>();
		Guid->SetNumberField(TEXT("A"), 1);
		Guid->SetNumberField(TEXT("B"), 2);
		TSharedRef<FJsonObject> Object = MakeShared<FJsonObject>();
		Object->SetStringField(TEXT("__type__"), TEXT("DlgTestObjectPrimitives_ChildA"));
		Object->SetNumberField(TEXT("IntegerChildA"), 1);
		Object->SetStringField(TEXT("String"), TEXT(""));
		Object->SetArrayField(TEXT("Numbers"), {MakeShared<FJsonValueNumber>(1), MakeShared<FJsonValueNumber>(2)});
		Object->SetObjectField(TEXT("GUID"), Guid);
		Object->SetArrayField(TEXT("EmptyArray"), {});
		Object->SetObjectField(TEXT("EmptyObject"), MakeShared<FJsonObject>());
		Object->SetBoolField(TEXT("Yes"), true);
		Object->SetField(TEXT("Nothing"), MakeShared<FJsonValueNull>());
		return Object;
	}

	// Writes Depth openings followed by Depth closings, with nothing in between. "[" and "]" at
	// depth 2 give [[]], which is valid, while an opening that ends in a colon leaves the
	// innermost member without a value. An empty Close leaves all containers open.
	FString Nested(int32 Depth, const char* Open, const char* Close)
	{
		std::string Text;
		for (int32 i = 0; i < Depth; ++i) { Text += Open; }
		for (int32 i = 0; i < Depth; ++i) { Text += Close; }
		return FromU8(Text.c_str());
	}
}

// Compares whole texts, so tabs, the space after a colon, the closing of empty containers and the
// final line feed are all fixed. Any change to the pretty policy or to the order of writer calls
// appears here.
TEST(JsonTests, PrettyLayoutIsPinned)
{
	// The text ends with a line feed after the root's closing brace.
	EXPECT_EQ(U8(Pretty(MakeSample())),
		"{\n"
		"\t\"__type__\": \"DlgTestObjectPrimitives_ChildA\",\n"
		"\t\"IntegerChildA\": 1,\n"
		"\t\"String\": \"\",\n"
		"\t\"Numbers\": [\n"
		"\t\t1,\n"
		"\t\t2\n"
		"\t],\n"
		"\t\"GUID\": {\n"
		"\t\t\"A\": 1,\n"
		"\t\t\"B\": 2\n"
		"\t},\n"
		"\t\"EmptyArray\": [],\n"
		"\t\"EmptyObject\": {},\n"
		"\t\"Yes\": true,\n"
		"\t\"Nothing\": null\n"
		"}\n");

	// With an initial indent the caller has placed the opening brace.
	TSharedRef<FJsonObject> Small = MakeShared<FJsonObject>();
	// An indent of 2 becomes 3 once the root opens: the member gets three tabs, its element four,
	// the closing bracket three and the closing brace two. The opening brace gets none, because
	// BeginValue() returns early while no container is open.
	Small->SetArrayField(TEXT("L"), {MakeShared<FJsonValueString>(TEXT("x"))});
	EXPECT_EQ(U8(Pretty(Small, 2)), "{\n\t\t\t\"L\": [\n\t\t\t\t\"x\"\n\t\t\t]\n\t\t}\n");
	// A container without elements never had HasElementsBit set, so CloseContainer() puts the
	// bracket right behind the opening one. The line feed comes from EndValue() at the root.
	EXPECT_EQ(U8(Pretty(MakeShared<FJsonObject>())), "{}\n");
}

// The condensed policy's layout functions are empty, so the same writer calls yield the bare
// tokens, without a line feed at the end.
TEST(JsonTests, CondensedLayoutIsPinned)
{
	EXPECT_EQ(U8(Condensed(MakeSample())),
		"{\"__type__\":\"DlgTestObjectPrimitives_ChildA\",\"IntegerChildA\":1,\"String\":\"\",\"Numbers\":[1,2],"
		"\"GUID\":{\"A\":1,\"B\":2},\"EmptyArray\":[],\"EmptyObject\":{},\"Yes\":true,\"Nothing\":null}");
}

TEST(JsonTests, RoundTripsEveryKindThroughBothPolicies)
{
	TSharedRef<FJsonObject> Sample = MakeSample();
	TSharedRef<FJsonObject> Deep = MakeShared<FJsonObject>();
	// Nesting the sample one level down makes its own containers print and parse at a deeper
	// indent as well.
	Deep->SetObjectField(TEXT("Sample"), Sample);
	Deep->SetArrayField(TEXT("Mixed"), {MakeShared<FJsonValueNumber>(-0.5), MakeShared<FJsonValueBoolean>(false), MakeShared<FJsonValueNull>(),
		MakeShared<FJsonValueString>(FromU8("Ünïcødé \"quoted\" \\ 😀\t")), MakeShared<FJsonValueArray>(TArray<TSharedPtr<FJsonValue>>()),
		MakeShared<FJsonValueObject>(MakeShared<FJsonObject>())});
	// An empty name is a legal member name and must survive the round trip like any other.
	Deep->SetStringField(TEXT(""), TEXT("empty name"));

	const FJsonValueObject Expected(Deep);
	for (const FString& Text : {Pretty(Deep), Condensed(Deep)})
	{
		TSharedPtr<FJsonObject> Back = ReadObject(Text);
		ASSERT_TRUE(Back.IsValid()) << U8(Text);
		EXPECT_TRUE(FJsonValue::CompareEqual(Expected, FJsonValueObject(Back)));
		// CompareEqual ignores member order and the case of names, so the printed texts are
		// compared too; that catches a reader that reorders or respells members.
		EXPECT_EQ(U8(Pretty(Back.ToSharedRef())), U8(Pretty(Deep)));
	}
}

// Covers the array and single-value overloads of Serialize, with and without an identifier, and
// then reads the array back.
TEST(JsonTests, SerializesArraysAndSingleValues)
{
	FString Out = TEXT("old content");
	TSharedRef<TJsonWriter<TCHAR, TCondensedJsonPrintPolicy<TCHAR>>> Writer = TJsonWriterFactory<TCHAR, TCondensedJsonPrintPolicy<TCHAR>>::Create(&Out);
	// The null pointer is deliberate: WriteEntry() prints a missing value as null instead of
	// dereferencing it.
	TArray<TSharedPtr<FJsonValue>> Array = {MakeShared<FJsonValueNumber>(1), nullptr, MakeShared<FJsonValueString>(TEXT("a"))};
	EXPECT_TRUE(FJsonSerializer::Serialize(Array, Writer));
	EXPECT_EQ(U8(Out), "[1,null,\"a\"]"); // Close replaces what the string held

	FString Single;
	// The empty identifier asks for the bare value. The factory defaults to the pretty policy,
	// which is why a line feed follows the root.
	EXPECT_TRUE(FJsonSerializer::Serialize(MakeShared<FJsonValueBoolean>(true), FString(), TJsonWriterFactory<>::Create(&Single)));
	EXPECT_EQ(U8(Single), "true\n");

	// With an identifier, inside an object the caller opened.
	FString Member;
	TSharedRef<TJsonWriter<>> Outer = TJsonWriterFactory<>::Create(&Member);
	Outer->WriteObjectStart();
	// Passing false keeps the writer open. Closing here would return false, since the outer object
	// is still on the writer's stack, and the closing brace would not yet be in the text.
	EXPECT_TRUE(FJsonSerializer::Serialize(MakeShared<FJsonValueNumber>(2.5), TEXT("Value"), Outer, false));
	Outer->WriteObjectEnd();
	EXPECT_TRUE(Outer->Close());
	EXPECT_EQ(U8(Member), "{\n\t\"Value\": 2.5\n}\n");

	TArray<TSharedPtr<FJsonValue>> BackArray;
	ASSERT_TRUE(FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(Out), BackArray));
	ASSERT_EQ(BackArray.Num(), 3);
	// The element that went out as a null pointer comes back as a real value of kind Null, so it
	// can be dereferenced.
	EXPECT_EQ(BackArray[1]->Type, EJson::Null);
	EXPECT_EQ(U8(BackArray[2]->AsString()), "a");
}

// Drives the writer directly, without the serializer, to fix the separators between tokens and the
// result of Close() after badly nested calls.
TEST(JsonTests, WriterTokensAndMisuse)
{
	FString Out;
	TSharedRef<TJsonWriter<TCHAR, TCondensedJsonPrintPolicy<TCHAR>>> Writer = TJsonWriterFactory<TCHAR, TCondensedJsonPrintPolicy<TCHAR>>::Create(&Out);
	Writer->WriteObjectStart();
	Writer->WriteValue(TEXT("b"), true);
	Writer->WriteValue(TEXT("i"), int32(-3));
	// This is 2^53 + 1, which a double cannot hold. It keeps its last digit only because the int64
	// overload formats the integer directly; a detour through double would end in 992.
	Writer->WriteValue(TEXT("l"), int64(9007199254740993));
	Writer->WriteValue(TEXT("f"), 0.25f);
	Writer->WriteValue(TEXT("s"), FString(TEXT("x")));
	// A literal needs the const TCHAR* overload. Without it, C++ would prefer the built-in
	// conversion from pointer to bool over building an FString, and the member would print as
	// true.
	Writer->WriteValue(TEXT("c"), TEXT("y"));
	Writer->WriteNull(TEXT("n"));
	Writer->WriteArrayStart(TEXT("a"));
	Writer->WriteValue(1.5);
	Writer->WriteObjectStart();
	Writer->WriteObjectEnd();
	Writer->WriteArrayEnd();
	// Writing the name separately is the same as WriteObjectStart(Identifier): the pending name
	// makes the next BeginValue() skip the comma, line break and indentation.
	Writer->WriteIdentifierPrefix(TEXT("o"));
	Writer->WriteObjectStart();
	Writer->WriteObjectEnd();
	Writer->WriteObjectEnd();
	EXPECT_TRUE(Writer->Close());
	EXPECT_EQ(U8(Out), "{\"b\":true,\"i\":-3,\"l\":9007199254740993,\"f\":0.25,\"s\":\"x\",\"c\":\"y\",\"n\":null,\"a\":[1.5,{}],\"o\":{}}");

	// The same calls through the pretty policy lay out as the serializer does.
	FString PrettyOut;
	TSharedRef<TJsonWriter<>> PrettyWriter = TJsonWriterFactory<>::Create(&PrettyOut);
	PrettyWriter->WriteObjectStart();
	PrettyWriter->WriteArrayStart(TEXT("a"));
	PrettyWriter->WriteValue(1);
	PrettyWriter->WriteObjectStart();
	PrettyWriter->WriteValue(TEXT("k"), TEXT("v"));
	PrettyWriter->WriteObjectEnd();
	PrettyWriter->WriteArrayEnd();
	PrettyWriter->WriteObjectStart(TEXT("o"));
	PrettyWriter->WriteObjectEnd();
	PrettyWriter->WriteObjectEnd();
	EXPECT_TRUE(PrettyWriter->Close());
	EXPECT_EQ(U8(PrettyOut), "{\n\t\"a\": [\n\t\t1,\n\t\t{\n\t\t\t\"k\": \"v\"\n\t\t}\n\t],\n\t\"o\": {}\n}\n");

	FString Bad;
	TSharedRef<TJsonWriter<>> Unbalanced = TJsonWriterFactory<>::Create(&Bad);
	Unbalanced->WriteArrayStart();
	// The array is still on the stack, so Close() reports failure even though it copies the text
	// written so far.
	EXPECT_FALSE(Unbalanced->Close());
	TSharedRef<TJsonWriter<>> Mismatched = TJsonWriterFactory<>::Create(&Bad);
	Mismatched->WriteArrayStart();
	// The open container is an array, so this call writes nothing, leaves the array open and marks
	// the writer as misused. The next call does close the array, which means the mark alone makes
	// Close() return false.
	Mismatched->WriteObjectEnd();
	Mismatched->WriteArrayEnd();
	EXPECT_FALSE(Mismatched->Close());
}

// Each number is printed inside an object and, if finite, read back, so the table checks the
// formatter and the parser together.
TEST(JsonTests, NumberPrintingTable)
{
	struct FCase { double Value; const char* Text; };
	// The rows around 2^53 = 9007199254740992 sit on both sides of the limit for plain integer
	// digits. The float row shows the digits of the widened float, not of the decimal literal
	// -23.549. NaN and both infinities have no JSON form and print as null.
	const FCase Cases[] = {
		{42, "42"},
		{-7, "-7"},
		{0, "0"},
		{9007199254740992.0, "9007199254740992"},
		{-9007199254740992.0, "-9007199254740992"},
		{9007199254740994.0, "9007199254740994"},
		{0.1, "0.1"},
		{1.5, "1.5"},
		{1e300, "1e+300"},
		{1e21, "1e+21"},
		{5e-324, "5e-324"},
		{double(-23.549f), "-23.548999786376953"},
		{std::numeric_limits<double>::quiet_NaN(), "null"},
		{std::numeric_limits<double>::infinity(), "null"},
		{-std::numeric_limits<double>::infinity(), "null"},
	};
	for (const FCase& Case : Cases)
	{
		const FString Text = PrintNumber(Case.Value);
		EXPECT_EQ(U8(Text), Case.Text);
		// Non-finite values were printed as null, which reads back as kind Null and has no number
		// to compare.
		if (std::isfinite(Case.Value))
		{
			// Every finite number reads back exactly, and AsString gives the printed form.
			TSharedPtr<FJsonValue> Back = ReadValue(Text);
			ASSERT_TRUE(Back.IsValid()) << Case.Text;
			EXPECT_EQ(Back->AsNumber(), Case.Value) << Case.Text;
			EXPECT_EQ(U8(FJsonValueNumber(Case.Value).AsString()), Case.Text);
		}
	}
}

// Expected values are C++ literals, and the comparison is exact, with no tolerance: the parser has
// to pick the same double as the compiler.
TEST(JsonTests, NumberParsingIsExact)
{
	struct FCase { const char* Text; double Value; };
	// 9007199254740993 lies halfway between two doubles and goes to the even one,
	// 9007199254740992. 1e-400 is too small for a double and reads as 0, whereas 1e400 is refused
	// as malformed in another test.
	const FCase Cases[] = {
		{"0", 0.0},
		{"-0", -0.0},
		{"0.1", 0.1},
		{"1E2", 100.0},
		{"1e+2", 100.0},
		{"-1.25e-3", -0.00125},
		{"0.000001234", 0.000001234},
		{"123456789012345678901234567890", 123456789012345678901234567890.0},
		{"9007199254740993", 9007199254740992.0},
		{"2.2250738585072014e-308", 2.2250738585072014e-308},
		{"1.7976931348623157e308", 1.7976931348623157e308},
		{"4.9e-324", 4.9e-324},
		{"1e-400", 0.0},
		{"0.30000000000000004", 0.30000000000000004},
		{"3.141592653589793238462643383279", 3.141592653589793},
	};
	for (const FCase& Case : Cases)
	{
		TSharedPtr<FJsonValue> Value = ReadValue(FromU8(Case.Text));
		ASSERT_TRUE(Value.IsValid()) << Case.Text;
		ASSERT_EQ(Value->Type, EJson::Number);
		EXPECT_EQ(Value->AsNumber(), Case.Value) << Case.Text;
		// -0.0 and 0.0 compare equal, so the sign of zero needs its own check.
		EXPECT_EQ(std::signbit(Value->AsNumber()), std::signbit(Case.Value)) << Case.Text;
	}
}

// Fixes which units are escaped and in what form, for a name as well as for a value.
TEST(JsonTests, EscapesWhenWriting)
{
	// Slash, 0x7F and 0xE9 stay raw, as does the pair 0xD83D 0xDE00. 0xD800 is followed by a
	// letter and 0xDC00 ends the text, so both are lone surrogates and get escaped. The final 0
	// ends the array for the FString constructor and is not part of the text.
	const TCHAR Chars[] = {'"', '\\', '/', 0x08, 0x0C, '\n', '\r', '\t', 0x01, 0x1F, 0x7F, 0xE9, 0xD83D, 0xDE00, 0xD800, 'a', 0xDC00, 0};
	TSharedRef<FJsonObject> Object = MakeShared<FJsonObject>();
	Object->SetStringField(TEXT("k\"ey"), FString(Chars));
	const FString Text = Condensed(Object);
	// In this literal a single backslash before x yields the raw UTF-16 unit, while a doubled
	// backslash stands for an escape that must appear in the output. The hex digits of printed
	// escapes are lower case.
	const std::u16string Expected = u"{\"k\\\"ey\":\"\\\"\\\\/\\b\\f\\n\\r\\t\\u0001\\u001f\x7f\xe9\xD83D\xDE00\\ud800a\\udc00\"}";
	EXPECT_TRUE(Text.View() == Expected) << U8(Text);

	// Lone surrogates survive the round trip as themselves.
	TSharedPtr<FJsonObject> Back = ReadObject(Text);
	ASSERT_TRUE(Back.IsValid());
	EXPECT_TRUE(Back->GetStringField(TEXT("k\"ey")).View() == std::u16string_view(Chars));
}

TEST(JsonTests, EscapesWhenReading)
{
	TSharedPtr<FJsonValue> Value = ReadValue(TEXT("\"\\\"\\\\\\/\\b\\f\\n\\r\\t\\u00e9\\u00C9\\uD83D\\uDE00\\ud800x\""));
	ASSERT_TRUE(Value.IsValid());
	const TCHAR Expected[] = {'"', '\\', '/', 0x08, 0x0C, '\n', '\r', '\t', 0xE9, 0xC9, 0xD83D, 0xDE00, 0xD800, 'x', 0};
	EXPECT_TRUE(Value->AsString().View() == std::u16string_view(Expected));

	// Raw non-ASCII text and raw surrogates are kept as they are.
	TSharedPtr<FJsonValue> Raw = ReadValue(FromU8("\"Grüße 😀\""));
	ASSERT_TRUE(Raw.IsValid());
	EXPECT_EQ(U8(Raw->AsString()), "Grüße 😀");
}

TEST(JsonTests, KeysIgnoreCaseAndLaterDuplicateWinsInPlace)
{
	TSharedPtr<FJsonObject> Object = ReadObject(TEXT("{\"Name\": 1, \"Other\": 2, \"NAME\": 3}"));
	ASSERT_TRUE(Object.IsValid());
	// "NAME" matches "Name", so three members in the text make two in the map. The value 3
	// replaces 1 but stays in first position, as the order check below shows.
	ASSERT_EQ(Object->Values.Num(), 2);
	EXPECT_EQ(Object->GetNumberField(TEXT("name")), 3.0);
	EXPECT_TRUE(Object->HasField(TEXT("oTHER")));
	EXPECT_TRUE(Object->HasTypedField<EJson::Number>(TEXT("other")));
	EXPECT_FALSE(Object->HasTypedField<EJson::String>(TEXT("other")));

	// Setting an existing name through code behaves like a duplicate in the text: the value
	// changes and the member keeps its place, while a new name goes to the end.
	Object->SetStringField(TEXT("other"), TEXT("replaced"));
	Object->SetBoolField(TEXT("Last"), true);
	TArray<FString> Order;
	for (const auto& Pair : Object->Values) { Order.Add(Pair.Key); }
	ASSERT_EQ(Order.Num(), 3);
	EXPECT_TRUE(Order[0].Equals(TEXT("NAME"), ESearchCase::IgnoreCase));
	EXPECT_TRUE(Order[1].Equals(TEXT("Other"), ESearchCase::IgnoreCase));
	EXPECT_EQ(U8(Order[2]), "Last");
	EXPECT_EQ(U8(Condensed(Object.ToSharedRef())).substr(0, 8), "{\"NAME\":");

	// Only names ignore case: repeated values keep their own spelling.
	TSharedPtr<FJsonValue> Values = ReadValue(TEXT("[\"Weak\", \"weak\", \"Weak\", \"We\\u0061k\", \"\", \"\"]"));
	ASSERT_TRUE(Values.IsValid());
	TArray<std::string> Texts;
	for (const TSharedPtr<FJsonValue>& Element : Values->AsArray()) { Texts.Add(U8(Element->AsString())); }
	EXPECT_EQ(Texts, (TArray<std::string>{"Weak", "weak", "Weak", "Weak", "", ""}));

	Object->RemoveField(TEXT("OTHER"));
	EXPECT_FALSE(Object->HasField(TEXT("Other")));
	EXPECT_EQ(Object->Values.Num(), 2);
}

// Runs the Get and TryGet accessors over one object. The TryGet forms report failure through their
// result; the Get forms fall back to a default such as an empty string, 0, false or an empty
// container.
TEST(JsonTests, TypedFieldAccess)
{
	TSharedPtr<FJsonObject> Object = ReadObject(TEXT(
		"{\"Int\": 7.5, \"Neg\": -4.5, \"Big\": 5000000000, \"Flag\": true, \"Off\": false, \"Null\": null, \"Text\": \"12\","
		" \"List\": [\"a\", 2, true], \"Mixed\": [\"a\", {}], \"Child\": {\"X\": 1}}"));
	ASSERT_TRUE(Object.IsValid());
	FScopedLogCapture Capture(true); // missing members and wrong kinds are logged

	// The string form of numbers and booleans; nothing for null, containers and missing members.
	EXPECT_EQ(U8(Object->GetStringField(TEXT("int"))), "7.5");
	EXPECT_EQ(U8(Object->GetStringField(TEXT("Flag"))), "true");
	EXPECT_EQ(U8(Object->GetStringField(TEXT("Off"))), "false");
	EXPECT_EQ(U8(Object->GetStringField(TEXT("Null"))), "");
	EXPECT_EQ(U8(Object->GetStringField(TEXT("List"))), "");
	EXPECT_EQ(U8(Object->GetStringField(TEXT("Missing"))), "");
	FString Text;
	EXPECT_TRUE(Object->TryGetStringField(TEXT("Big"), Text));
	EXPECT_EQ(U8(Text), "5000000000");
	EXPECT_FALSE(Object->TryGetStringField(TEXT("Child"), Text));
	EXPECT_FALSE(Object->TryGetStringField(TEXT("Missing"), Text));

	int32 I = 0;
	uint32 U = 0;
	int64 L = 0;
	double D = 0;
	EXPECT_TRUE(Object->TryGetNumberField(TEXT("Int"), I));
	EXPECT_EQ(I, 8); // integer forms round to nearest
	// Halves round away from zero: 7.5 gives 8 and -4.5 gives -5.
	EXPECT_TRUE(Object->TryGetNumberField(TEXT("Neg"), I));
	EXPECT_EQ(I, -5);
	// 5000000000 is above the int32 maximum of 2147483647, so the conversion is refused. The int64
	// form further down accepts the same member.
	EXPECT_FALSE(Object->TryGetNumberField(TEXT("Big"), I));
	// A negative number is refused for an unsigned target instead of wrapping around.
	EXPECT_FALSE(Object->TryGetNumberField(TEXT("Neg"), U));
	EXPECT_TRUE(Object->TryGetNumberField(TEXT("Big"), L));
	EXPECT_EQ(L, 5000000000);
	// The member is the string "12"; text that holds a number converts on request.
	EXPECT_TRUE(Object->TryGetNumberField(TEXT("Text"), D));
	EXPECT_EQ(D, 12.0);
	EXPECT_FALSE(Object->TryGetNumberField(TEXT("Child"), D));
	EXPECT_EQ(Object->GetIntegerField(TEXT("Int")), 7); // truncates, as a cast does
	EXPECT_EQ(Object->GetIntegerField(TEXT("Neg")), -4);
	// GetIntegerField() has no way to report failure, so a value that is too large is clamped,
	// unlike in TryGetNumberField().
	EXPECT_EQ(Object->GetIntegerField(TEXT("Big")), INT32_MAX);
	EXPECT_EQ(Object->GetNumberField(TEXT("Missing")), 0.0);

	bool B = false;
	EXPECT_TRUE(Object->TryGetBoolField(TEXT("flag"), B));
	EXPECT_TRUE(B);
	EXPECT_FALSE(Object->TryGetBoolField(TEXT("Null"), B));
	EXPECT_FALSE(Object->GetBoolField(TEXT("Missing")));

	TArray<FString> Strings;
	EXPECT_TRUE(Object->TryGetStringArrayField(TEXT("List"), Strings));
	ASSERT_EQ(Strings.Num(), 3);
	EXPECT_EQ(U8(Strings[1]), "2");
	// The empty object in the list has no string form, and one such element fails the whole call.
	EXPECT_FALSE(Object->TryGetStringArrayField(TEXT("Mixed"), Strings));
	EXPECT_EQ(Strings.Num(), 3); // untouched on failure
	// The Get form keeps a slot for the element that cannot convert, so the count still matches
	// the source array.
	EXPECT_EQ(Object->GetStringArrayField(TEXT("Mixed")).Num(), 2);

	const TArray<TSharedPtr<FJsonValue>>* Array = nullptr;
	EXPECT_TRUE(Object->TryGetArrayField(TEXT("LIST"), Array));
	EXPECT_EQ(Array->Num(), 3);
	EXPECT_FALSE(Object->TryGetArrayField(TEXT("Child"), Array));
	EXPECT_EQ(Object->GetArrayField(TEXT("Child")).Num(), 0);

	const TSharedPtr<FJsonObject>* Child = nullptr;
	EXPECT_TRUE(Object->TryGetObjectField(TEXT("child"), Child));
	EXPECT_EQ((*Child)->GetNumberField(TEXT("x")), 1.0);
	EXPECT_FALSE(Object->TryGetObjectField(TEXT("List"), Child));
	// A missing object member yields an empty object instead of a null pointer, so callers can
	// chain lookups.
	EXPECT_TRUE(Object->GetObjectField(TEXT("Missing")).IsValid());

	EXPECT_TRUE(Object->GetField<EJson::Object>(TEXT("Child")).IsValid());
	EXPECT_FALSE(Object->GetField<EJson::String>(TEXT("Child")).IsValid());
	EXPECT_FALSE(Object->GetField<EJson::None>(TEXT("Missing")).IsValid());
	EXPECT_FALSE(Object->TryGetField(TEXT("Missing")).IsValid());

	Object->SetObjectField(TEXT("Child"), nullptr);
	// Storing a null object pointer leaves a member of kind Null; the name stays in the map.
	EXPECT_EQ(Object->TryGetField(TEXT("Child"))->Type, EJson::Null);
}

// Puts each value kind through the string, number, bool, array and object conversions, and checks
// that a wrong kind gives a usable default.
TEST(JsonTests, ConversionTable)
{
	struct FCase
	{
		TSharedPtr<FJsonValue> Value;
		const char* AsString;
		// Separates an empty string, which does have a string form, from null and containers,
		// whose AsString() is also empty but whose TryGetString() fails.
		bool bHasString;
		double AsNumber;
		bool AsBool;
	};
	// Text converts more loosely than JSON numbers parse: "+5", ".5" and "007" are accepted here,
	// though the reader refuses such forms. The whole text must still be a number, so " 1" and
	// "1e" give 0. As a bool, a nonzero number or "TRUE" is true.
	const FCase Cases[] = {
		{MakeShared<FJsonValueString>(TEXT("12.5")), "12.5", true, 12.5, true},
		{MakeShared<FJsonValueString>(TEXT("-1e3")), "-1e3", true, -1000.0, true},
		{MakeShared<FJsonValueString>(TEXT("+5")), "+5", true, 5.0, true},
		{MakeShared<FJsonValueString>(TEXT(".5")), ".5", true, 0.5, true},
		{MakeShared<FJsonValueString>(TEXT("007")), "007", true, 7.0, true},
		{MakeShared<FJsonValueString>(TEXT("0")), "0", true, 0.0, false},
		{MakeShared<FJsonValueString>(TEXT("abc")), "abc", true, 0.0, false},
		{MakeShared<FJsonValueString>(TEXT(" 1")), " 1", true, 0.0, false},
		{MakeShared<FJsonValueString>(TEXT("1e")), "1e", true, 0.0, false},
		{MakeShared<FJsonValueString>(TEXT("TRUE")), "TRUE", true, 0.0, true},
		{MakeShared<FJsonValueString>(TEXT("")), "", true, 0.0, false},
		{MakeShared<FJsonValueNumber>(2.5), "2.5", true, 2.5, true},
		{MakeShared<FJsonValueNumber>(0), "0", true, 0.0, false},
		{MakeShared<FJsonValueBoolean>(true), "true", true, 1.0, true},
		{MakeShared<FJsonValueBoolean>(false), "false", true, 0.0, false},
		{MakeShared<FJsonValueNull>(), "", false, 0.0, false},
		{MakeShared<FJsonValueArray>(TArray<TSharedPtr<FJsonValue>>{MakeShared<FJsonValueNull>()}), "", false, 0.0, false},
		{MakeShared<FJsonValueObject>(MakeShared<FJsonObject>()), "", false, 0.0, false},
	};
	FScopedLogCapture Capture(true);
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.AsString);
		FString Text = TEXT("untouched");
		EXPECT_EQ(Case.Value->TryGetString(Text), Case.bHasString);
		EXPECT_EQ(U8(Case.Value->AsString()), Case.AsString);
		EXPECT_EQ(Case.Value->AsNumber(), Case.AsNumber);
		EXPECT_EQ(Case.Value->AsBool(), Case.AsBool);
		// The array row holds one null element; all other rows must give an empty array.
		EXPECT_EQ(Case.Value->AsArray().Num(), Case.Value->Type == EJson::Array ? 1 : 0);
		const TSharedPtr<FJsonObject>& Object = Case.Value->AsObject();
		ASSERT_TRUE(Object.IsValid());
		EXPECT_EQ(Object->Values.Num(), 0);
	}
	EXPECT_GT(Capture.CountLines(ELogVerbosity::Error, TEXT("LogJson")), 0);

	// The empty object given for a non-object is never one somebody else has filled.
	TSharedPtr<FJsonObject> Kept = Cases[0].Value->AsObject();
	// Writes into the default object that the first row returned. If that object were shared, the
	// member would turn up in the default of the second row.
	Kept->SetNumberField(TEXT("Leak"), 1);
	EXPECT_EQ(Cases[1].Value->AsObject()->Values.Num(), 0);
	EXPECT_NE(Cases[1].Value->AsObject().Get(), Kept.Get());
}

TEST(JsonTests, CompareEqual)
{
	// The variants below each differ from this text in one respect: member order and name case,
	// the case of a string value, or the kind of one element.
	TSharedPtr<FJsonValue> A = ReadValue(TEXT("{\"a\": [1, \"x\", null], \"b\": {\"c\": true}}"));
	TSharedPtr<FJsonValue> SameOtherOrder = ReadValue(TEXT("{\"B\": {\"c\": true}, \"a\": [1, \"x\", null]}"));
	TSharedPtr<FJsonValue> DifferentCase = ReadValue(TEXT("{\"a\": [1, \"X\", null], \"b\": {\"c\": true}}"));
	TSharedPtr<FJsonValue> DifferentKind = ReadValue(TEXT("{\"a\": [1, \"x\", false], \"b\": {\"c\": true}}"));
	ASSERT_TRUE(A && SameOtherOrder && DifferentCase && DifferentKind);
	EXPECT_TRUE(FJsonValue::CompareEqual(*A, *SameOtherOrder));
	EXPECT_FALSE(FJsonValue::CompareEqual(*A, *DifferentCase));
	EXPECT_FALSE(FJsonValue::CompareEqual(*A, *DifferentKind));
	// Kinds must match before contents count, so the number 1 and the text "1" differ even though
	// they convert to each other.
	EXPECT_FALSE(FJsonValue::CompareEqual(FJsonValueNumber(1), FJsonValueString(TEXT("1"))));
}

// The Deserialize overload decides which root kind is accepted. White space may surround the root,
// but a second value after it fails the read.
TEST(JsonTests, RootKindAndTrailingText)
{
	EXPECT_TRUE(ReadObject(TEXT(" \t\r\n{\"a\": 1} \n")).IsValid());
	EXPECT_FALSE(ReadObject(TEXT("[1]")).IsValid());
	EXPECT_FALSE(ReadObject(TEXT("\"text\"")).IsValid());
	EXPECT_FALSE(ReadObject(TEXT("{} {}")).IsValid());

	TArray<TSharedPtr<FJsonValue>> Array;
	EXPECT_FALSE(FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(TEXT("{}")), Array));
	EXPECT_TRUE(FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(TEXT("[]")), Array));
	EXPECT_EQ(Array.Num(), 0);

	TSharedPtr<FJsonValue> Scalar = ReadValue(TEXT(" 12 "));
	ASSERT_TRUE(Scalar.IsValid());
	EXPECT_EQ(Scalar->AsNumber(), 12.0);
}

TEST(JsonTests, MalformedInputIsRefused)
{
	// The rows cover cut-off texts, stray commas and brackets, number forms outside the grammar,
	// overflow, misspelled literals, bad or unfinished escapes, raw control characters in strings,
	// and a byte order mark, which does not count as white space.
	const char* Cases[] = {
		"", "   ", "{", "[", "}", "]", "{\"a\"", "{\"a\":", "{\"a\":1", "[1", "[1,",
		"[1,]", "{\"a\":1,}", "[,1]", "{,}", "{\"a\" 1}", "{a:1}", "{'a':1}", "{\"a\"}", "{1:2}",
		"[1 2]", "{\"a\":1 \"b\":2}", "[01]", "[-01]", "[-]", "[1.]", "[.5]", "[+1]", "[1e]", "[1e+]", "[0x10]",
		"[1e400]", "[-1e400]", "[NaN]", "[Infinity]", "{} x", "[] ]", "nul", "[tru]", "[True]", "[nulll]",
		"[\"\\x\"]", "[\"\\u12G4\"]", "[\"\\u12\"]", "[\"\\", "[\"\\u", "[\"abc", "\"abc\\\"", "[\"a\nb\"]", "[\"a\tb\"]",
		"\xEF\xBB\xBF{}", "[1]\x01",
	};
	FScopedLogCapture Capture(true);
	for (const char* Case : Cases)
	{
		FString Error;
		EXPECT_FALSE(ReadValue(FromU8(Case), &Error).IsValid()) << Case;
		// A refusal must also explain itself: a null result with an empty message fails the test.
		EXPECT_FALSE(Error.IsEmpty()) << Case;
	}
	// An embedded NUL is a character like any other, not the end of the text.
	const TCHAR WithNul[] = {'[', '1', 0, ']'};
	// The length is passed explicitly, so the bracket behind the NUL belongs to the text too.
	EXPECT_FALSE(ReadValue(FString(4, WithNul)).IsValid());
	EXPECT_GT(Capture.CountLines(ELogVerbosity::Warning, TEXT("LogJson")), 0);
}

TEST(JsonTests, ErrorNamesLineAndColumn)
{
	TSharedRef<TJsonReader<>> Reader = TJsonReaderFactory<>::Create(TEXT("{\n\t\"a\": 1,\n\t\"b\": x\n}"));
	TSharedPtr<FJsonObject> Object;
	FScopedLogCapture Capture(true);
	EXPECT_FALSE(FJsonSerializer::Deserialize(Reader, Object));
	// The unexpected x is on the third line. Its column counts the tab as one character: tab 1,
	// "b" 2 to 4, colon 5, space 6, x 7.
	EXPECT_EQ(Reader->GetLineNumber(), 3u);
	EXPECT_EQ(Reader->GetCharacterNumber(), 7u);
	EXPECT_NE(U8(Reader->GetErrorMessage()).find("Line: 3 Ch: 7"), std::string::npos) << U8(Reader->GetErrorMessage());
	EXPECT_TRUE(Capture.Contains(ELogVerbosity::Warning, TEXT("Line: 3 Ch: 7")));
}

// Exactly MaxDepth (512) containers are accepted and one more is refused. The very deep texts
// check that the reader gives up in an orderly way instead of exhausting the call stack.
TEST(JsonTests, NestingDepthIsLimited)
{
	FScopedLogCapture Capture(true);
	EXPECT_TRUE(ReadValue(Nested(TJsonReader<>::MaxDepth, "[", "]")).IsValid());
	EXPECT_FALSE(ReadValue(Nested(TJsonReader<>::MaxDepth + 1, "[", "]")).IsValid());
	EXPECT_FALSE(ReadValue(Nested(100000, "[", "")).IsValid());
	EXPECT_FALSE(ReadValue(Nested(100000, "{\"a\":", "}")).IsValid());
	EXPECT_FALSE(ReadValue(Nested(100000, "[{\"k\":", "}]")).IsValid());

	FString Error;
	// Each repeat opens an object and an array, so 600 repeats make 1200 levels, and the limit is
	// passed in the 257th. The text is otherwise valid, which leaves nesting as the only thing the
	// error can name.
	EXPECT_FALSE(ReadValue(Nested(600, "{\"a\":[", "]}"), &Error).IsValid());
	EXPECT_NE(U8(Error).find("nested"), std::string::npos) << U8(Error);
}

TEST(JsonTests, DeepValuesBuiltInCodePrint)
{
	// The serializer keeps its own stack, so depth is not bounded by the call stack.
	TSharedPtr<FJsonValue> Value = MakeShared<FJsonValueNumber>(1);
	// 4000 stays below the serializer's MaxPrintDepth of 4096. It is far above the reader's limit,
	// so this text is not read back.
	for (int32 i = 0; i < 4000; ++i)
	{
		Value = MakeShared<FJsonValueArray>(TArray<TSharedPtr<FJsonValue>>{Value});
	}
	FString Out;
	EXPECT_TRUE(FJsonSerializer::Serialize(Value, FString(), TJsonWriterFactory<TCHAR, TCondensedJsonPrintPolicy<TCHAR>>::Create(&Out)));
	// 4000 opening brackets, 4000 closing ones and the digit 1 make 8001 characters.
	EXPECT_EQ(Out.Len(), 4000 * 2 + 1);

	// A value that contains itself fails instead of printing forever.
	TSharedRef<FJsonObject> Loop = MakeShared<FJsonObject>();
	Loop->SetObjectField(TEXT("Self"), Loop);
	FString LoopOut;
	// Once 4096 containers are open, CanNest() writes null in place of the next one and sets
	// bTooDeep. The brackets then close normally, so Close() succeeds and the false result comes
	// from that flag.
	EXPECT_FALSE(FJsonSerializer::Serialize(Loop, TJsonWriterFactory<TCHAR, TCondensedJsonPrintPolicy<TCHAR>>::Create(&LoopOut)));
	Loop->RemoveField(TEXT("Self")); // break the ownership cycle
}

// Most edits are expected to do nothing worse than get the text refused; the test makes demands
// only on what the reader accepts.
TEST(JsonTests, MutatedTextNeverCrashesAndWhatParsesRoundTrips)
{
	// Deterministic mutations of a valid text: whatever is accepted must print and read back equal.
	const FString Seed = Pretty(MakeSample()) + TEXT(" ");
	// Mostly characters with a meaning in JSON, plus surrogates, a control character and NUL. The
	// last 0 is an entry to pick from, since the array is indexed by its full size.
	const TCHAR Interesting[] = {'{', '}', '[', ']', '"', '\\', ',', ':', '0', '1', '-', '+', 'e', '.', 'u', 't', 'n', ' ', '\n', 0xD800, 0xDC00, 0x01, 0};
	uint64 State = 12345;
	// A linear congruential generator with a fixed start, so each run makes the same edits. The
	// shift takes the high bits because the low bits of such a generator repeat quickly. Bound
	// must not be 0, as it is used as a divisor.
	auto Next = [&State](uint32 Bound) { State = State * 6364136223846793005ull + 1442695040888963407ull; return uint32(State >> 33) % Bound; };

	FScopedLogCapture Capture(true);
	int32 Accepted = 0;
	for (int32 Round = 0; Round < 3000; ++Round)
	{
		TArray<TCHAR> Chars(*Seed, Seed.Len());
		// Makes one to three edits. The size check ends the loop if deletions empty the text,
		// which would otherwise pass a bound of 0 to Next.
		for (uint32 Edit = Next(3) + 1; Edit > 0 && Chars.Num() > 0; --Edit)
		{
			const int32 At = int32(Next(uint32(Chars.Num())));
			switch (Next(3))
			{
			// Case 0 overwrites a character, case 1 deletes one, and the default inserts one
			// before the chosen position.
			case 0: Chars[At] = Interesting[Next(UE_ARRAY_COUNT(Interesting))]; break;
			case 1: Chars.RemoveAt(At); break;
			default: Chars.Insert(Interesting[Next(UE_ARRAY_COUNT(Interesting))], At); break;
			}
		}
		TSharedPtr<FJsonValue> Value = ReadValue(FString(Chars.Num(), Chars.GetData()));
		if (!Value.IsValid()) { continue; }
		++Accepted;
		FString Printed;
		ASSERT_TRUE(FJsonSerializer::Serialize(Value, FString(), TJsonWriterFactory<TCHAR, TCondensedJsonPrintPolicy<TCHAR>>::Create(&Printed)));
		TSharedPtr<FJsonValue> Back = ReadValue(Printed);
		ASSERT_TRUE(Back.IsValid()) << U8(Printed);
		EXPECT_TRUE(FJsonValue::CompareEqual(*Value, *Back)) << U8(Printed);
	}
	// Without this, the test would pass without checking anything if the reader refused all the
	// mutated texts.
	EXPECT_GT(Accepted, 0);
}

TEST(JsonTests, ReadersOwnTheirText)
{
	// Each reader reads the text as it was when the reader was made, even with several alive.
	FString First = TEXT("{\"Which\": \"first\"}");
	FString Second = TEXT("[\"second\"]");
	TSharedRef<TJsonReader<>> ReaderA = TJsonReaderFactory<>::Create(First);
	TSharedRef<TJsonReader<>> ReaderB = TJsonReaderFactory<>::Create(Second);
	// The temporary selects the Create overload that moves the string, so both ways of handing
	// over text are covered.
	TSharedRef<TJsonReader<>> ReaderC = TJsonReaderFactory<>::Create(FString(TEXT("true")));
	First = TEXT("garbage");
	Second.Empty();

	TArray<TSharedPtr<FJsonValue>> Array;
	// Reads in a different order from creation, and after the source strings have changed; a
	// reader that pointed into First or Second would fail here.
	ASSERT_TRUE(FJsonSerializer::Deserialize(ReaderB, Array));
	EXPECT_EQ(U8(Array[0]->AsString()), "second");
	TSharedPtr<FJsonObject> Object;
	ASSERT_TRUE(FJsonSerializer::Deserialize(ReaderA, Object));
	EXPECT_EQ(U8(Object->GetStringField(TEXT("which"))), "first");
	TSharedPtr<FJsonValue> Value;
	ASSERT_TRUE(FJsonSerializer::Deserialize(ReaderC, Value));
	EXPECT_TRUE(Value->AsBool());

	// A reader made after others are gone reuses nothing it can see.
	TSharedPtr<FJsonValue> Later = ReadValue(TEXT("\"later\""));
	ASSERT_TRUE(Later.IsValid());
	EXPECT_EQ(U8(Later->AsString()), "later");
	ASSERT_TRUE(FJsonSerializer::Deserialize(ReaderA, Object)); // reading again gives the same
	EXPECT_EQ(U8(Object->GetStringField(TEXT("Which"))), "first");
}

TEST(JsonTests, StringScansStopAtEveryPosition)
{
	// Strings are read and printed several units at a time; put each kind of special unit at
	// every position of strings around that block size, and also at the very end of the text.
	const TCHAR Specials[] = {'"', '\\', '\n', 0x01, 0x1F, 0xD800, 0xDC00, 0xD83D};
	// Combines each length from 1 to 34 with each position and each special unit, so the special
	// one falls first, last and in between.
	for (int32 Length = 1; Length <= 34; ++Length)
	{
		for (int32 At = 0; At < Length; ++At)
		{
			for (const TCHAR Special : Specials)
			{
				FString Text;
				// Even positions get a letter and odd ones 0xE9, so ASCII and non-ASCII units
				// alternate around the special one.
				for (int32 i = 0; i < Length; ++i) { Text.AppendChar(i == At ? Special : TCHAR(i % 2 ? 0xE9 : 'a' + i % 26)); }
				// In the last position there is no room for the second half, so there 0xD83D is
				// tested as a lone surrogate.
				if (Special == 0xD83D && At + 1 < Length) { Text[At + 1] = 0xDE00; } // a well-formed pair

				TSharedRef<FJsonObject> Object = MakeShared<FJsonObject>();
				// Using the text as both name and value sends it through both string paths in one
				// round trip.
				Object->SetStringField(Text, Text);
				const FString Printed = Condensed(Object);
				TSharedPtr<FJsonObject> Back = ReadObject(Printed);
				ASSERT_TRUE(Back.IsValid()) << U8(Printed);
				ASSERT_EQ(Back->Values.Num(), 1);
				const auto& Pair = *Back->Values.begin();
				EXPECT_TRUE(Pair.Key.View() == Text.View()) << Length << " " << At << " " << int32(Special);
				EXPECT_TRUE(Pair.Value->AsString().View() == Text.View()) << Length << " " << At << " " << int32(Special);
				// The name is found through the map, so its hash is the map's own.
				EXPECT_TRUE(Back->HasField(Text));

				// An unescaped control character or quote, and a string cut off, are refused.
				if (Special < 0x20)
				{
					// Builds the JSON by hand, because the writer would escape the control
					// character.
					FString Raw = TEXT("\"");
					Raw += Text;
					Raw += TEXT("\"");
					EXPECT_FALSE(ReadValue(Raw).IsValid());
				}
				// A quote is left out because it can complete the string: with length 2 and the
				// quote last, the cut text would be "a", which is valid.
				if (Special != '"')
				{
					FString Cut = TEXT("\"");
					Cut += Text;
					EXPECT_FALSE(ReadValue(Cut).IsValid());
				}
			}
		}
	}
}

TEST(JsonTests, WhiteSpaceRunsAndNonAsciiNames)
{
	// Long runs of every kind of white space, ending at a block edge or at the end of the text.
	for (int32 Run = 0; Run <= 20; ++Run)
	{
		FString Pad;
		// Cycles through the four JSON white space characters. A run of 0 adds nothing, so the
		// fully compact text is covered too.
		for (int32 i = 0; i < Run; ++i) { Pad.AppendChar(TEXT(" \t\n\r")[i % 4]); }
		const FString Text = Pad + TEXT("{") + Pad + TEXT("\"A\"") + Pad + TEXT(":") + Pad + TEXT("[") + Pad + TEXT("1") + Pad + TEXT(",") + Pad + TEXT("[]") + Pad + TEXT("]") + Pad + TEXT("}") + Pad;
		TSharedPtr<FJsonObject> Object = ReadObject(Text);
		ASSERT_TRUE(Object.IsValid()) << Run;
		// The member was written as "A" and is found as "a".
		ASSERT_EQ(Object->GetArrayField(TEXT("a")).Num(), 2);
		EXPECT_EQ(Object->GetArrayField(TEXT("a"))[1]->AsArray().Num(), 0);
	}

	// Names that differ only in the case of non-ASCII letters, and escaped names, are one member.
	TSharedPtr<FJsonObject> Object = ReadObject(FromU8("{\"Ärger\": 1, \"\\u00e4RGER\": 2, \"Ω\": 3, \"ω\": 4}"));
	ASSERT_TRUE(Object.IsValid());
	EXPECT_EQ(Object->Values.Num(), 2);
	EXPECT_EQ(Object->GetIntegerField(FromU8("ärger")), 2);
	EXPECT_EQ(Object->GetIntegerField(FromU8("Ω")), 4);
}

// Uses the integer overloads of WriteValue directly, because numbers held in a JSON value are
// doubles and would lose the last digits of the largest rows.
TEST(JsonTests, IntegerPrintingBoundaries)
{
	struct FCase { int64 Value; const char* Text; };
	// The rows sit where the digit count changes, such as 9 and 10 or 99 and 100. INT64_MIN is the
	// special one: its magnitude is one more than INT64_MAX, so it cannot be negated within int64.
	const FCase Cases[] = {
		{0, "0"}, {9, "9"}, {10, "10"}, {99, "99"}, {100, "100"}, {-1, "-1"}, {-10, "-10"}, {-100, "-100"},
		{1023, "1023"}, {1024, "1024"}, {999999999999, "999999999999"}, {1000000000000, "1000000000000"},
		{INT64_MAX, "9223372036854775807"}, {INT64_MIN, "-9223372036854775808"},
	};
	for (const FCase& Case : Cases)
	{
		FString Out;
		TSharedRef<TJsonWriter<TCHAR, TCondensedJsonPrintPolicy<TCHAR>>> Writer = TJsonWriterFactory<TCHAR, TCondensedJsonPrintPolicy<TCHAR>>::Create(&Out);
		// A value with no container around it is a complete document, so Close() succeeds with
		// nothing else written.
		Writer->WriteValue(Case.Value);
		ASSERT_TRUE(Writer->Close());
		EXPECT_EQ(U8(Out), Case.Text);
	}
	FString Out;
	TSharedRef<TJsonWriter<TCHAR, TCondensedJsonPrintPolicy<TCHAR>>> Writer = TJsonWriterFactory<TCHAR, TCondensedJsonPrintPolicy<TCHAR>>::Create(&Out);
	// This value is 2^64 - 1; passed through a signed 64-bit integer it would print as -1.
	Writer->WriteValue(uint64(UINT64_MAX));
	ASSERT_TRUE(Writer->Close());
	EXPECT_EQ(U8(Out), "18446744073709551615");

	// Repeated and shared values read back as independent numbers.
	TSharedPtr<FJsonValue> Array = ReadValue(TEXT("[1023, 1024, 1023, -0, 0, 12345678901234567890, []]"));
	ASSERT_TRUE(Array.IsValid());
	const TArray<TSharedPtr<FJsonValue>>& Elements = Array->AsArray();
	ASSERT_EQ(Elements.Num(), 7);
	EXPECT_EQ(Elements[0]->AsNumber(), 1023.0);
	EXPECT_EQ(Elements[1]->AsNumber(), 1024.0);
	EXPECT_EQ(Elements[2]->AsNumber(), 1023.0);
	// -0 and 0 stand side by side in the text, so a reader that reuses one value for both would
	// lose a sign here or on the next check.
	EXPECT_TRUE(std::signbit(Elements[3]->AsNumber()));
	EXPECT_FALSE(std::signbit(Elements[4]->AsNumber()));
	// The number is beyond INT64_MAX and must arrive as the nearest double instead of overflowing.
	EXPECT_EQ(Elements[5]->AsNumber(), 12345678901234567890.0);
	EXPECT_EQ(Elements[6]->Type, EJson::Array);
}

TEST(JsonTests, RepeatedNamesAndTextsStayApart)
{
	// Texts met again are looked up by their ends and length first: texts alike there but not
	// in the middle must stay apart, in names and in values, and names still ignore case.
	FString Text = TEXT("[");
	// Three identical objects make the names and texts of the second and third ones that the
	// reader has already met.
	for (int32 i = 0; i < 3; ++i)
	{
		// The first two names share their first four letters, last four letters and length, and
		// differ only in the middle. The third equals the first apart from case, and "aB" repeats
		// "ab", so five pairs leave three members.
		Text += TEXT("{\"abcdXXXXwxyz\": \"headXmidtail\", \"abcdYYYYwxyz\": \"headYmidtail\", \"ABCDxxxxWXYZ\": \"headXmidtail\", \"ab\": \"a\", \"aB\": \"b\"},");
	}
	// The 0 takes up the comma left by the last object, which would otherwise make the text
	// malformed. It is also why four elements are expected.
	Text += TEXT("0]");
	TSharedPtr<FJsonValue> Value = ReadValue(Text);
	ASSERT_TRUE(Value.IsValid());
	const TArray<TSharedPtr<FJsonValue>>& Elements = Value->AsArray();
	ASSERT_EQ(Elements.Num(), 4);
	for (int32 i = 0; i < 3; ++i)
	{
		const TSharedPtr<FJsonObject>& Object = Elements[i]->AsObject();
		ASSERT_EQ(Object->Values.Num(), 3);
		EXPECT_EQ(U8(Object->GetStringField(TEXT("abcdxxxxwxyz"))), "headXmidtail");
		EXPECT_EQ(U8(Object->GetStringField(TEXT("abcdyyyywxyz"))), "headYmidtail");
		EXPECT_EQ(U8(Object->GetStringField(TEXT("AB"))), "b");
		// The later spelling replaces the name too.
		EXPECT_EQ(U8(Object->Values.begin()->Key), "ABCDxxxxWXYZ");
	}
}
