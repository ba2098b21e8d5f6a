/*
 * Tests the argument records that fill placeholders in dialogue texts. A record is turned into a
 * format value by looking up its participant in the context, reading the source its type selects,
 * and falling back to a fixed value or an invalid text when that fails. Other tests cover how the
 * record array is kept in step with a changed text, how records compare, and how texts are
 * remapped by source string. Most checks format a short pattern with one record through the
 * fixture, where Hero is the node owner.
 */
#include "DlgTextArgument.h"

#include "Containers/StringConv.h"
#include "DlgLocalizationHelper.h"
#include "EventTestTypes.h"
#include "Misc/OutputDeviceCapture.h"
#include "ZevAvorevSettings.h"

namespace
{
	const TCHAR* const MissingParticipantText = TEXT("[CustomTextArgument is INVALID. Missing Participant. Check log]");
	// Distinct from the text above: here the participant was found but the record has no custom
	// object to ask.
	const TCHAR* const MissingCustomText = TEXT("[CustomTextArgument is INVALID. Missing Custom Text Argument. Check log]");

	FDlgTextArgument MakeArgument(const TCHAR* DisplayString, EDlgTextArgumentType Type, const TCHAR* ParticipantName = TEXT(""), const TCHAR* VariableName = TEXT(""))
	{
		FDlgTextArgument Argument;
		Argument.DisplayString = DisplayString;
		Argument.Type = Type;
		Argument.ParticipantName = ParticipantName;
		Argument.VariableName = VariableName;
		return Argument;
	}

	TArray<FString> DisplayStrings(const TArray<FDlgTextArgument>& Arguments)
	{
		TArray<FString> Result;
		for (const FDlgTextArgument& Argument : Arguments)
		{
			Result.Add(Argument.DisplayString);
		}
		return Result;
	}

	class TextArgumentTests : public FEventTestBase
	{
	protected:
		void SetUp() override
		{
			Hero = NewParticipant(TEXT("Hero"));
			// Only Hero's gender is set. Shop keeps its default, which the gender cases expect to
			// select the masculine form.
			Hero->Gender = ETextGender::Feminine;
			Hero->Title = FText::FromString(TEXT("Sir"));
			Shop = NewParticipant(TEXT("Shop"));
			Context = NewContext({{TEXT("Hero"), Hero}, {TEXT("Shop"), Shop}});
		}

		// Pattern formatted with the one argument's value, the node owned by Hero.
		FString Format(const TCHAR* Pattern, const FDlgTextArgument& Argument) const
		{
			FFormatNamedArguments Arguments;
			// The value is stored under the record's DisplayString, so a pattern has to use that
			// same name, {Arg} in these tests, for the placeholder to be replaced.
			Arguments.Add(Argument.DisplayString, Argument.ConstructFormatArgumentValue(*Context, TEXT("Hero")));
			return FText::Format(FTextFormat::FromString(Pattern), Arguments).ToString();
		}

		UEventTestParticipant* Hero = nullptr;
		UEventTestParticipant* Shop = nullptr;
		UDlgContext* Context = nullptr;
	};
}

TEST_F(TextArgumentTests, EveryTypeFormatsFromItsSource)
{
	struct FCase
	{
		const char* Label;
		const TCHAR* Pattern;
		FDlgTextArgument Argument;
		const TCHAR* Expected;
	};
	// Built outside the table because MakeArgument has no parameter for the custom object.
	FDlgTextArgument Custom = MakeArgument(TEXT("Arg"), EDlgTextArgumentType::Custom, TEXT("Shop"));
	Custom.CustomTextArgument = NewObject<UTextArgumentTestCustom>(GetTransientPackage());

	// Each row pairs a record with the string it must produce. The same Gold value, 1234, prints
	// as "1,234" and picks the "other" plural form, which shows that it reaches the formatter as a
	// number. Class types need a property of exactly their kind: ClassInt on the float Weight
	// gives 0, not a truncated 1.5, and ClassFloat on the int Coins gives 0, not 7. A text
	// property that does not exist gives an empty text, and a type value outside the enum gives 0.
	const FCase Cases[] = {
		{"display name of the owner", TEXT("Hi {Arg}"), MakeArgument(TEXT("Arg"), EDlgTextArgumentType::DisplayName), TEXT("Hi Hero(to Hero)")},
		// The other participant is asked, the owner is the active speaker.
		{"display name of another", TEXT("Hi {Arg}"), MakeArgument(TEXT("Arg"), EDlgTextArgumentType::DisplayName, TEXT("Shop")), TEXT("Hi Shop(to Hero)")},
		{"gender feminine", TEXT("{Arg}|gender(he,she)"), MakeArgument(TEXT("Arg"), EDlgTextArgumentType::Gender), TEXT("she")},
		{"gender masculine", TEXT("{Arg}|gender(he,she)"), MakeArgument(TEXT("Arg"), EDlgTextArgumentType::Gender, TEXT("Shop")), TEXT("he")},
		{"dialogue int", TEXT("{Arg} coins"), MakeArgument(TEXT("Arg"), EDlgTextArgumentType::DialogueInt, TEXT(""), TEXT("Gold")), TEXT("1,234 coins")},
		{"dialogue int plural", TEXT("{Arg}|plural(one=coin,other=coins)"), MakeArgument(TEXT("Arg"), EDlgTextArgumentType::DialogueInt, TEXT(""), TEXT("Gold")), TEXT("coins")},
		{"dialogue float", TEXT("{Arg}"), MakeArgument(TEXT("Arg"), EDlgTextArgumentType::DialogueFloat, TEXT(""), TEXT("Weight")), TEXT("2.5")},
		{"class int", TEXT("{Arg}"), MakeArgument(TEXT("Arg"), EDlgTextArgumentType::ClassInt, TEXT(""), TEXT("Coins")), TEXT("7")},
		{"class int on a float property", TEXT("{Arg}"), MakeArgument(TEXT("Arg"), EDlgTextArgumentType::ClassInt, TEXT(""), TEXT("Weight")), TEXT("0")},
		{"class float", TEXT("{Arg}"), MakeArgument(TEXT("Arg"), EDlgTextArgumentType::ClassFloat, TEXT(""), TEXT("Weight")), TEXT("1.5")},
		{"class float on an int property", TEXT("{Arg}"), MakeArgument(TEXT("Arg"), EDlgTextArgumentType::ClassFloat, TEXT(""), TEXT("Coins")), TEXT("0")},
		{"class text", TEXT("[{Arg}]"), MakeArgument(TEXT("Arg"), EDlgTextArgumentType::ClassText, TEXT(""), TEXT("Title")), TEXT("[Sir]")},
		{"class text missing", TEXT("[{Arg}]"), MakeArgument(TEXT("Arg"), EDlgTextArgumentType::ClassText, TEXT(""), TEXT("Nickname")), TEXT("[]")},
		{"custom", TEXT("{Arg}"), Custom, TEXT("Arg of Shop(to None)")},
		{"unknown type", TEXT("{Arg}"), MakeArgument(TEXT("Arg"), static_cast<EDlgTextArgumentType>(200)), TEXT("0")},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Label);
		// A new capture for each row, so the count below belongs to that row alone.
		FScopedLogCapture Capture(true);
		EXPECT_EQ(Format(Case.Pattern, Case.Argument), Case.Expected);
		// The fallbacks to 0 or to an empty text are silent; in these tests, errors come from a
		// missing participant or a missing custom object.
		EXPECT_EQ(Capture.CountLines(ELogVerbosity::Error), 0);
	}
}

TEST_F(TextArgumentTests, MissingParticipantGivesTheInvalidTextForEveryType)
{
	UEventTestParticipant* Dying = NewParticipant(TEXT("Dying"));
	// Dying stays in the context's map but is pending kill, so it covers a participant that is
	// present yet unusable, while Ghost is a name the context does not know.
	Dying->MarkPendingKill();
	UDlgContext* WithDying = NewContext({{TEXT("Hero"), Hero}, {TEXT("Dying"), Dying}});

	// Runs over the numeric values from 0 up to and including Custom, so a type added after Custom
	// would not be covered until this bound moves.
	for (uint8 Type = 0; Type <= static_cast<uint8>(EDlgTextArgumentType::Custom); ++Type)
	{
		for (const TCHAR* Name : {TEXT("Ghost"), TEXT("Dying")})
		{
			// No custom object is set. For the Custom type the result must still be the
			// missing-participant text, which fixes the order of checks: participant first, custom
			// object second.
			const FDlgTextArgument Argument = MakeArgument(TEXT("Arg"), static_cast<EDlgTextArgumentType>(Type), Name, TEXT("Coins"));
			SCOPED_TRACE(TCHAR_TO_UTF8(*(FDlgTextArgument::ArgumentTypeToString(Argument.Type) + TEXT(" ") + Name)));
			FScopedLogCapture Capture(true);
			const FFormatArgumentValue Value = Argument.ConstructFormatArgumentValue(*WithDying, TEXT("Hero"));
			// GetTextValue is valid only for a value of type Text, hence the assert before it is
			// read. Number and gender types must also switch to Text in this case.
			ASSERT_EQ(Value.GetType(), EFormatArgumentType::Text);
			EXPECT_EQ(Value.GetTextValue().ToString(), MissingParticipantText);
			ASSERT_EQ(Capture.CountLines(ELogVerbosity::Error), 1);
			// The log line has to identify the failing record by participant name, context and
			// argument type, since the shown text says none of this.
			EXPECT_TRUE(Capture.Contains(Name));
			EXPECT_TRUE(Capture.Contains(*WithDying->GetContextString()));
			EXPECT_TRUE(Capture.Contains(*FDlgTextArgument::ArgumentTypeToString(Argument.Type)));
		}
	}

	// A None participant name falls back to the owner, which may be missing too.
	FScopedLogCapture Capture(true);
	const FDlgTextArgument OwnerArgument = MakeArgument(TEXT("Arg"), EDlgTextArgumentType::DisplayName);
	FFormatNamedArguments Arguments;
	// The record names nobody and the owner passed here is not in the context. The invalid text
	// replaces just the placeholder, and the "Hi " and "!" around it remain.
	Arguments.Add(TEXT("Arg"), OwnerArgument.ConstructFormatArgumentValue(*Context, TEXT("Innkeeper")));
	EXPECT_EQ(FText::Format(FTextFormat::FromString(TEXT("Hi {Arg}!")), Arguments).ToString(), FString(TEXT("Hi ")) + MissingParticipantText + TEXT("!"));
	EXPECT_TRUE(Capture.Contains(TEXT("Innkeeper")));
}

TEST_F(TextArgumentTests, CustomWithoutObjectGivesItsInvalidText)
{
	FScopedLogCapture Capture(true);
	// The owner Hero is found, so evaluation gets past the participant check and fails on the
	// absent custom object instead.
	EXPECT_EQ(Format(TEXT("{Arg}"), MakeArgument(TEXT("Arg"), EDlgTextArgumentType::Custom)), MissingCustomText);
	ASSERT_EQ(Capture.CountLines(ELogVerbosity::Error), 1);
	EXPECT_TRUE(Capture.Contains(*Hero->GetPathName()));
	EXPECT_TRUE(Capture.Contains(*Context->GetContextString()));
}

TEST_F(TextArgumentTests, ArgumentArrayFollowsTheText)
{
	TArray<FDlgTextArgument> Arguments;
	FDlgTextArgument::UpdateTextArgumentArray(FText::FromString(TEXT("{Name}, that costs {Gold}. {Name}?")), Arguments);
	// Records follow the order of first appearance, and the second {Name} adds none.
	EXPECT_EQ(DisplayStrings(Arguments), (TArray<FString>{TEXT("Name"), TEXT("Gold")}));
	for (const FDlgTextArgument& Argument : Arguments)
	{
		EXPECT_EQ(Argument.Type, EDlgTextArgumentType::DisplayName);
		EXPECT_TRUE(Argument.ParticipantName.IsNone());
		EXPECT_TRUE(Argument.VariableName.IsNone());
		EXPECT_EQ(Argument.CustomTextArgument, nullptr);
	}

	// The Gold record keeps its settings, the Name record is gone.
	UTextArgumentTestCustom* Custom = NewObject<UTextArgumentTestCustom>(GetTransientPackage());
	Arguments[1].Type = EDlgTextArgumentType::ClassInt;
	Arguments[1].ParticipantName = TEXT("Shop");
	Arguments[1].VariableName = TEXT("Coins");
	Arguments[1].CustomTextArgument = Custom;
	// A copy, because the next call rewrites the array: Gold moves from index 1 to index 0, and a
	// reference to the old slot would no longer be valid.
	const FDlgTextArgument Gold = Arguments[1];
	FDlgTextArgument::UpdateTextArgumentArray(FText::FromString(TEXT("Only {Gold}")), Arguments);
	ASSERT_EQ(Arguments.Num(), 1);
	EXPECT_EQ(Arguments[0], Gold);
	EXPECT_EQ(Arguments[0].CustomTextArgument, Custom);

	// An old record matches ignoring case and keeps its own spelling; the first such record wins.
	TArray<FDlgTextArgument> Spelled = {
		MakeArgument(TEXT("gold"), EDlgTextArgumentType::DialogueInt, TEXT("Hero")),
		MakeArgument(TEXT("GOLD"), EDlgTextArgumentType::ClassFloat),
	};
	// {Gold} takes over the "gold" record with its DialogueInt type and Hero; "GOLD" also matches
	// but comes second and is dropped. {Title} matches no old record and gets a new one, so the
	// array again holds two.
	FDlgTextArgument::UpdateTextArgumentArray(FText::FromString(TEXT("{Gold} and {Title}")), Spelled);
	ASSERT_EQ(Spelled.Num(), 2);
	EXPECT_EQ(Spelled[0].DisplayString, TEXT("gold"));
	EXPECT_EQ(Spelled[0].Type, EDlgTextArgumentType::DialogueInt);
	EXPECT_EQ(Spelled[0].ParticipantName, FName(TEXT("Hero")));
	EXPECT_EQ(Spelled[1].DisplayString, TEXT("Title"));

	// No arguments, or a broken pattern: nothing to keep.
	for (const TCHAR* Text : {TEXT(""), TEXT("Plain words"), TEXT("Broken {Gold")})
	{
		SCOPED_TRACE(TCHAR_TO_UTF8(Text));
		// Starts with a configured record each time, so an empty result proves removal. The
		// unclosed brace in the last text yields no arguments, which means the settings of a
		// record are lost as soon as the pattern cannot be parsed.
		TArray<FDlgTextArgument> Old = {MakeArgument(TEXT("Gold"), EDlgTextArgumentType::ClassInt)};
		FDlgTextArgument::UpdateTextArgumentArray(FText::FromString(Text), Old);
		EXPECT_TRUE(Old.IsEmpty());
	}
}

TEST_F(TextArgumentTests, EqualityIgnoresTheCaseOfTheNameOnly)
{
	const FDlgTextArgument Base = MakeArgument(TEXT("Gold"), EDlgTextArgumentType::ClassInt, TEXT("Shop"), TEXT("Coins"));
	// Placeholder names compare without regard to case, in line with how the array update matches
	// old records. The four checks that follow each change a single field.
	EXPECT_EQ(Base, MakeArgument(TEXT("GOLD"), EDlgTextArgumentType::ClassInt, TEXT("Shop"), TEXT("Coins")));
	EXPECT_NE(Base, MakeArgument(TEXT("Golds"), EDlgTextArgumentType::ClassInt, TEXT("Shop"), TEXT("Coins")));
	EXPECT_NE(Base, MakeArgument(TEXT("Gold"), EDlgTextArgumentType::ClassFloat, TEXT("Shop"), TEXT("Coins")));
	EXPECT_NE(Base, MakeArgument(TEXT("Gold"), EDlgTextArgumentType::ClassInt, TEXT("Hero"), TEXT("Coins")));
	EXPECT_NE(Base, MakeArgument(TEXT("Gold"), EDlgTextArgumentType::ClassInt, TEXT("Shop"), TEXT("Weight")));
	FDlgTextArgument WithCustom = Base;
	WithCustom.CustomTextArgument = NewObject<UTextArgumentTestCustom>(GetTransientPackage());
	// The two differ only in the custom object pointer, so that pointer takes part in equality as
	// well.
	EXPECT_NE(Base, WithCustom);
	// CompareScriptStruct is the reflection route to the same question and has to agree with the
	// operators.
	EXPECT_TRUE(FDlgTextArgument::StaticStruct()->CompareScriptStruct(&Base, &Base, 0));
	EXPECT_FALSE(FDlgTextArgument::StaticStruct()->CompareScriptStruct(&Base, &WithCustom, 0));
}

TEST_F(TextArgumentTests, RemappingReplacesTextsBySourceString)
{
	UZevAvorevSettings* Settings = NewObject<UZevAvorevSettings>(GetTransientPackage());
	Settings->LocalizationRemapSourceStringsToTexts.Add(TEXT("Yes"), FText::FromString(TEXT("Aye")));

	struct FCase
	{
		FText Text;
		const TCHAR* Expected;
	};
	// The lookup uses the source string, so a text with its own namespace and key is replaced just
	// like a plain one. It matches the whole string without regard to case: "yes" becomes "Aye",
	// "Yes!" stays as it is.
	const FCase Cases[] = {
		{FText::FromString(TEXT("Yes")), TEXT("Aye")},
		{FText::FromString(TEXT("yes")), TEXT("Aye")},
		{FText::AsLocalizable_Advanced(TEXT("Dialogue"), TEXT("Key1"), TEXT("Yes")), TEXT("Aye")},
		{FText::FromString(TEXT("Yes!")), TEXT("Yes!")},
		{FText::GetEmpty(), TEXT("")},
	};
	for (const FCase& Case : Cases)
	{
		// The helper changes its argument in place, so it works on a copy of the constant table
		// entry.
		FText Text = Case.Text;
		FDlgLocalizationHelper::UpdateTextFromRemapping(*Settings, Text);
		EXPECT_EQ(Text.ToString(), Case.Expected);
	}
}
