/*
 * Exercises text values end to end: construction and identity, comparison, number formatting,
 * pattern formatting with plural, ordinal and gender modifiers, lookup in the localization table,
 * and culture selection. String results go through SameString, while Fmt and Named shorten the
 * path from a pattern and its arguments to a result. Two pieces of state outlive a test: the live
 * localization table, to which some tests add entries, and the current culture, which the fixture
 * near the end puts back to "en". The expected separators, plural forms and ordinals are English,
 * so tests outside that fixture need "en" to be current.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "Containers/Array.h"
#include "Containers/String.h"
#include "Internationalization/Internationalization.h"
#include "Internationalization/Text.h"
#include "Internationalization/TextLocalizationManager.h"
#include "UObject/NameTypes.h"

namespace
{
	std::string Narrow(const FString& S)
	{
		std::string Out;
		for (TCHAR C : S) { Out += C < 0x80 ? char(C) : '?'; }
		return Out;
	}

	// Exact comparison: FString's operator== ignores case.
	::testing::AssertionResult SameString(const FString& Actual, const TCHAR* Expected)
	{
		if (Actual.Equals(FString(Expected), ESearchCase::CaseSensitive)) { return ::testing::AssertionSuccess(); }
		return ::testing::AssertionFailure() << "got \"" << Narrow(Actual) << "\", expected \"" << Narrow(FString(Expected)) << "\"";
	}

	// The pattern is wrapped as plain text with no namespace or key, so the localization table
	// plays no part in what these checks see.
	FText Fmt(const TCHAR* Pattern, const FFormatNamedArguments& Args) { return FText::Format(FText::FromString(Pattern), Args); }

	// The value half of each pair is an FFormatArgumentValue, so callers can write a text, a
	// number or a gender directly and rely on implicit conversion. Pairs are added in order, which
	// matters when a name is repeated, since the later value wins.
	FFormatNamedArguments Named(std::initializer_list<std::pair<const TCHAR*, FFormatArgumentValue>> Pairs)
	{
		FFormatNamedArguments Args;
		for (const auto& Pair : Pairs) { Args.Add(FString(Pair.first), Pair.second); }
		return Args;
	}
}

// Fixes what counts as empty and which ways of making a text give a culture-invariant one.
TEST(TextTests, EmptyAndFromString)
{
	const FText Empty;
	EXPECT_TRUE(Empty.IsEmpty());
	EXPECT_TRUE(Empty.IsEmptyOrWhitespace());
	EXPECT_TRUE(Empty.ToString().IsEmpty());
	EXPECT_TRUE(FText::GetEmpty().IsEmpty());
	EXPECT_TRUE(Empty.EqualTo(FText::GetEmpty()));
	// Stronger than the EqualTo check above it: a default-made text and GetEmpty must count as the
	// same text, not just show the same characters.
	EXPECT_TRUE(Empty.IdenticalTo(FText::GetEmpty()));

	const FText Hello = FText::FromString(TEXT("Hello"));
	EXPECT_FALSE(Hello.IsEmpty());
	EXPECT_TRUE(SameString(Hello.ToString(), TEXT("Hello")));
	EXPECT_TRUE(Hello.IsCultureInvariant());
	EXPECT_TRUE(FText::FromString(TEXT(" \t\n")).IsEmptyOrWhitespace());
	// The trailing number has to survive the trip through FName, which keeps a numeric suffix
	// apart from the rest of the name.
	EXPECT_TRUE(SameString(FText::FromName(FName(TEXT("Some_Name_3"))).ToString(), TEXT("Some_Name_3")));
	EXPECT_TRUE(SameString(FText::FromName(NAME_None).ToString(), TEXT("None")));

	EXPECT_TRUE(FText::AsCultureInvariant(FString(TEXT("x"))).IsCultureInvariant());
	const FText Localised = NSLOCTEXT("TextTests", "InvariantKey", "Loc");
	EXPECT_FALSE(Localised.IsCultureInvariant());
	// Making an invariant text from a localised one must leave the source alone, which is why
	// Localised is checked again after the conversion.
	const FText MadeInvariant = FText::AsCultureInvariant(Localised);
	EXPECT_TRUE(MadeInvariant.IsCultureInvariant());
	EXPECT_TRUE(SameString(MadeInvariant.ToString(), TEXT("Loc")));
	EXPECT_FALSE(Localised.IsCultureInvariant());
}

// Copies point at one shared string, and assigning to a copy redirects that copy without touching
// the string the others still use.
TEST(TextTests, CopiesShareData)
{
	const FText Original = FText::FromString(TEXT("Shared"));
	FText Copy = Original;
	EXPECT_TRUE(Copy.IdenticalTo(Original));
	// Compares addresses, not characters: this holds only while ToString returns a reference to
	// storage that both texts share. Returning by value, or copying the string with the text,
	// would break it.
	EXPECT_EQ(&Copy.ToString(), &Original.ToString());
	FText Moved = MoveTemp(Copy);
	EXPECT_TRUE(Moved.IdenticalTo(Original));
	// Moved shares its string with Original at this point, so writing the new value into the
	// shared storage would change Original too. The next line catches that.
	Moved = FText::FromString(TEXT("Other"));
	EXPECT_TRUE(SameString(Original.ToString(), TEXT("Shared")));
	// Self-assignment must not release the shared data before taking it again.
	Moved = Moved;
	EXPECT_TRUE(SameString(Moved.ToString(), TEXT("Other")));

	// Equal strings made separately are equal but not identical.
	const FText Separate = FText::FromString(TEXT("Shared"));
	EXPECT_TRUE(Separate.EqualTo(Original));
	EXPECT_FALSE(Separate.IdenticalTo(Original));
	// For localised literals, identity follows namespace and key: the same pair evaluated twice is
	// identical, while a different key is not, even though both display "Text".
	EXPECT_TRUE(NSLOCTEXT("TextTests", "Same", "Text").IdenticalTo(NSLOCTEXT("TextTests", "Same", "Text")));
	EXPECT_FALSE(NSLOCTEXT("TextTests", "Same", "Text").IdenticalTo(NSLOCTEXT("TextTests", "Other", "Text")));
}

// EqualTo and CompareTo respect case, and the CaseIgnored variants do not.
TEST(TextTests, Comparison)
{
	const FText Lower = FText::FromString(TEXT("apple"));
	const FText Upper = FText::FromString(TEXT("APPLE"));
	EXPECT_FALSE(Lower.EqualTo(Upper));
	EXPECT_TRUE(Lower.EqualToCaseIgnored(Upper));
	EXPECT_EQ(Lower.CompareToCaseIgnored(Upper), 0);
	EXPECT_NE(Lower.CompareTo(Upper), 0);
	// Only the sign of the result is fixed. Callers must not rely on a particular magnitude such
	// as -1 or 1.
	EXPECT_LT(FText::FromString(TEXT("a")).CompareTo(FText::FromString(TEXT("b"))), 0);
	EXPECT_GT(FText::FromString(TEXT("b")).CompareTo(FText::FromString(TEXT("a"))), 0);
	// Only the display string counts.
	EXPECT_TRUE(NSLOCTEXT("TextTests", "CompareKey", "apple").EqualTo(Lower));
}

// Covers the defaults: groups of three digits, no forced decimals, and at most three decimals
// after rounding.
TEST(TextTests, AsNumberDefaults)
{
	struct FCase
	{
		FText Text;
		const TCHAR* Expected;
	};
	// The integer limits check that the most negative values keep their last digit, although their
	// magnitude does not fit the signed type. Rounding happens before grouping, so 999.9999
	// carries into a fourth integral digit and gains a separator: "1,000". In the same way 0.9996
	// becomes "1". A negative number that rounds to zero loses its sign, so -0.0001 gives "0" and
	// not "-0". NaN and infinity bypass digits altogether.
	const FCase Cases[] = {
		{FText::AsNumber(0), TEXT("0")},
		{FText::AsNumber(999), TEXT("999")},
		{FText::AsNumber(1000), TEXT("1,000")},
		{FText::AsNumber(1234567), TEXT("1,234,567")},
		{FText::AsNumber(-1234), TEXT("-1,234")},
		{FText::AsNumber(std::numeric_limits<int32>::min()), TEXT("-2,147,483,648")},
		{FText::AsNumber(std::numeric_limits<int64>::min()), TEXT("-9,223,372,036,854,775,808")},
		{FText::AsNumber(std::numeric_limits<uint64>::max()), TEXT("18,446,744,073,709,551,615")},
		{FText::AsNumber(uint32(4000000000u)), TEXT("4,000,000,000")},
		{FText::AsNumber(1.5), TEXT("1.5")},
		{FText::AsNumber(2.0), TEXT("2")},
		{FText::AsNumber(0.1f), TEXT("0.1")},
		{FText::AsNumber(1234.5678), TEXT("1,234.568")},
		{FText::AsNumber(-0.25f), TEXT("-0.25")},
		{FText::AsNumber(0.9996), TEXT("1")},
		{FText::AsNumber(999.9999), TEXT("1,000")},
		{FText::AsNumber(-0.0001), TEXT("0")},
		{FText::AsNumber(1e20), TEXT("100,000,000,000,000,000,000")},
		{FText::AsNumber(std::numeric_limits<double>::quiet_NaN()), TEXT("NaN")},
		{FText::AsNumber(-std::numeric_limits<double>::infinity()), TEXT("-\u221E")},
	};
	for (const FCase& Case : Cases) { EXPECT_TRUE(SameString(Case.Text.ToString(), Case.Expected)); }
	// Unlike a text made from a plain string, a formatted number depends on the culture, so it
	// must not report itself as invariant.
	EXPECT_FALSE(FText::AsNumber(5).IsCultureInvariant());
	// The longest double is written in full, without overrunning anything.
	EXPECT_EQ(FText::AsNumber(DBL_MAX).ToString().Len(), 309 + 102);
	// The smallest normal double is far below three decimals, so it rounds away to a bare zero.
	EXPECT_TRUE(SameString(FText::AsNumber(DBL_MIN).ToString(), TEXT("0")));
}

// Each options object changes only the settings under test and leaves the rest at their defaults.
TEST(TextTests, AsNumberOptions)
{
	FNumberFormattingOptions NoGrouping;
	NoGrouping.SetUseGrouping(false);
	EXPECT_TRUE(SameString(FText::AsNumber(1234567, &NoGrouping).ToString(), TEXT("1234567")));
	// The shared preset must behave exactly like options built by hand with grouping switched off.
	EXPECT_TRUE(SameString(FText::AsNumber(1234567, &FNumberFormattingOptions::DefaultNoGrouping()).ToString(), TEXT("1234567")));

	// Equal minimum and maximum fix the number of decimals: the minimum pads 5 to "5.00", and the
	// maximum rounds -9.999 to "-10.00", with the carry reaching the integral part.
	FNumberFormattingOptions Fixed;
	Fixed.SetMinimumFractionalDigits(2).SetMaximumFractionalDigits(2);
	EXPECT_TRUE(SameString(FText::AsNumber(5, &Fixed).ToString(), TEXT("5.00")));
	EXPECT_TRUE(SameString(FText::AsNumber(1.005f, &Fixed).ToString(), TEXT("1.00")));
	// The double nearest 2.675 lies slightly below it, so rounding its exact binary value would
	// give 2.67. The expected 2.68 means the digits are rounded as the tie they appear to be. By
	// contrast 1.005f widens to about 1.004999995, far enough below the tie to go down.
	EXPECT_TRUE(SameString(FText::AsNumber(2.675, &Fixed).ToString(), TEXT("2.68")));
	EXPECT_TRUE(SameString(FText::AsNumber(-9.999, &Fixed).ToString(), TEXT("-10.00")));

	// The sign is not counted as a digit: 7 is padded to three digits first and then signed,
	// giving "+007".
	FNumberFormattingOptions Padded;
	Padded.SetMinimumIntegralDigits(3).SetAlwaysSign(true);
	EXPECT_TRUE(SameString(FText::AsNumber(7, &Padded).ToString(), TEXT("+007")));
	EXPECT_TRUE(SameString(FText::AsNumber(-7, &Padded).ToString(), TEXT("-007")));

	// A maximum on integral digits drops the high digits and keeps the low ones, so 12345 becomes
	// "45". This changes the value shown; it is not rounding.
	FNumberFormattingOptions Truncated;
	Truncated.SetMaximumIntegralDigits(2);
	EXPECT_TRUE(SameString(FText::AsNumber(12345, &Truncated).ToString(), TEXT("45")));

	// Absurd digit counts are clamped rather than honoured.
	FNumberFormattingOptions Huge;
	Huge.SetMinimumFractionalDigits(1000000).SetMinimumIntegralDigits(-5);
	EXPECT_LT(FText::AsNumber(1, &Huge).ToString().Len(), 1000);

	// One row per rounding mode. The tie of 2.5 separates the half modes, its negative separates
	// directions relative to zero from directions along the number line, and 2.51 shows that half
	// modes go to the nearest value once there is no tie.
	struct FRoundCase
	{
		ERoundingMode Mode;
		const TCHAR* Positive; // 2.5
		const TCHAR* Negative; // -2.5
		const TCHAR* Above;    // 2.51
	};
	// ToNegativeInfinity turns 2.5 into 2 but -2.5 into -3, whereas ToZero gives 2 and -2. Only
	// the negative column tells these two apart. For 2.51, ToZero and ToNegativeInfinity still
	// give 2, while the others give 3.
	const FRoundCase RoundCases[] = {
		{ERoundingMode::HalfToEven, TEXT("2"), TEXT("-2"), TEXT("3")},
		{ERoundingMode::HalfFromZero, TEXT("3"), TEXT("-3"), TEXT("3")},
		{ERoundingMode::HalfToZero, TEXT("2"), TEXT("-2"), TEXT("3")},
		{ERoundingMode::FromZero, TEXT("3"), TEXT("-3"), TEXT("3")},
		{ERoundingMode::ToZero, TEXT("2"), TEXT("-2"), TEXT("2")},
		{ERoundingMode::ToNegativeInfinity, TEXT("2"), TEXT("-3"), TEXT("2")},
		{ERoundingMode::ToPositiveInfinity, TEXT("3"), TEXT("-2"), TEXT("3")},
	};
	for (const FRoundCase& Case : RoundCases)
	{
		FNumberFormattingOptions Options;
		Options.SetMaximumFractionalDigits(0).SetRoundingMode(Case.Mode);
		// Adds the mode's number to any failure below, since the three checks look the same for
		// every row.
		SCOPED_TRACE(int32(Case.Mode));
		EXPECT_TRUE(SameString(FText::AsNumber(2.5, &Options).ToString(), Case.Positive));
		EXPECT_TRUE(SameString(FText::AsNumber(-2.5, &Options).ToString(), Case.Negative));
		EXPECT_TRUE(SameString(FText::AsNumber(2.51, &Options).ToString(), Case.Above));
	}
	// The mode is left at its default here. Together with the HalfToEven row, where 2.5 goes down
	// to 2, 3.5 going up to 4 shows that such ties go to the even neighbour and not to a fixed
	// side.
	FNumberFormattingOptions Even;
	Even.SetMaximumFractionalDigits(0);
	EXPECT_TRUE(SameString(FText::AsNumber(3.5, &Even).ToString(), TEXT("4")));
}

// The type tag records which constructor was chosen, and the getter has to match it. Signed and
// unsigned, and float and double, stay distinct.
TEST(TextTests, FormatArgumentValueTypes)
{
	EXPECT_EQ(FFormatArgumentValue(int32(-5)).GetType(), EFormatArgumentType::Int);
	EXPECT_EQ(FFormatArgumentValue(int32(-5)).GetIntValue(), -5);
	EXPECT_EQ(FFormatArgumentValue(uint32(5)).GetType(), EFormatArgumentType::UInt);
	EXPECT_EQ(FFormatArgumentValue(uint32(5)).GetUIntValue(), 5u);
	// Shifts past 32 bits show that the full 64-bit value is kept. The unsigned case uses bit 63,
	// which a signed 64-bit value cannot hold as a positive number.
	EXPECT_EQ(FFormatArgumentValue(int64(1) << 40).GetIntValue(), int64(1) << 40);
	EXPECT_EQ(FFormatArgumentValue(uint64(1) << 63).GetUIntValue(), uint64(1) << 63);
	EXPECT_EQ(FFormatArgumentValue(1.5f).GetType(), EFormatArgumentType::Float);
	EXPECT_EQ(FFormatArgumentValue(1.5f).GetFloatValue(), 1.5f);
	EXPECT_EQ(FFormatArgumentValue(2.5).GetType(), EFormatArgumentType::Double);
	EXPECT_EQ(FFormatArgumentValue(2.5).GetDoubleValue(), 2.5);
	EXPECT_EQ(FFormatArgumentValue(FText::FromString(TEXT("t"))).GetType(), EFormatArgumentType::Text);
	EXPECT_TRUE(SameString(FFormatArgumentValue(FText::FromString(TEXT("t"))).GetTextValue().ToString(), TEXT("t")));
	EXPECT_EQ(FFormatArgumentValue(ETextGender::Feminine).GetType(), EFormatArgumentType::Gender);
	EXPECT_EQ(FFormatArgumentValue(ETextGender::Feminine).GetGenderValue(), ETextGender::Feminine);
	// A number used as an argument gets the default number format, grouping included, and that is
	// why numbers inside formatted patterns also show separators.
	EXPECT_TRUE(SameString(FFormatArgumentValue(12345).ToFormattedString(), TEXT("12,345")));
}

// Runs the same substitution through each way of passing arguments: a named map, an ordered array,
// and the variadic forms.
TEST(TextTests, FormatNamedAndOrdered)
{
	const FFormatNamedArguments Args = Named({{TEXT("Name"), FText::FromString(TEXT("Bob"))}, {TEXT("Count"), 1234}, {TEXT("Ratio"), 0.5f}});
	EXPECT_TRUE(SameString(Fmt(TEXT("{Name} has {Count} apples ({Ratio})"), Args).ToString(), TEXT("Bob has 1,234 apples (0.5)")));
	// Names are matched without regard to case.
	EXPECT_TRUE(SameString(Fmt(TEXT("{NAME}/{name}"), Args).ToString(), TEXT("Bob/Bob")));
	EXPECT_TRUE(SameString(Fmt(TEXT(""), Args).ToString(), TEXT("")));
	EXPECT_TRUE(SameString(Fmt(TEXT("no arguments"), Args).ToString(), TEXT("no arguments")));

	// An ordered argument's position is its number, and a pattern may use the numbers in any order
	// and more than once.
	FFormatOrderedArguments Ordered;
	Ordered.Add(FText::FromString(TEXT("a")));
	Ordered.Add(FText::FromString(TEXT("b")));
	EXPECT_TRUE(SameString(FText::Format(FText::FromString(TEXT("{1}, {0}, {1}")), Ordered).ToString(), TEXT("b, a, b")));

	// Format with loose values and FormatOrdered must agree: both number their values from zero in
	// the order given.
	const FText Pattern = NSLOCTEXT("TextTests", "Variadic", "{0} scored {1} ({2})");
	EXPECT_TRUE(SameString(FText::Format(Pattern, FText::FromString(TEXT("Ann")), 10, 2.25).ToString(), TEXT("Ann scored 10 (2.25)")));
	EXPECT_TRUE(SameString(FText::FormatOrdered(Pattern, FText::FromString(TEXT("Ann")), 10, 2.25).ToString(), TEXT("Ann scored 10 (2.25)")));
	// FormatNamed takes names and values alternately, so they have to be passed in complete pairs.
	EXPECT_TRUE(SameString(FText::FormatNamed(FText::FromString(TEXT("{A}-{B}")), TEXT("A"), 1, TEXT("B"), FText::FromString(TEXT("two"))).ToString(), TEXT("1-two")));

	// Later values for the same name (in any case) win.
	FFormatNamedArguments Replaced;
	Replaced.Add(TEXT("Who"), FText::FromString(TEXT("first")));
	Replaced.Add(TEXT("WHO"), FText::FromString(TEXT("second")));
	EXPECT_TRUE(SameString(FText::Format(FText::FromString(TEXT("{Who}")), Replaced).ToString(), TEXT("second")));

	// A formatted text depends on the culture but has no key of its own, even when it consists of
	// a single argument.
	const FText Result = Fmt(TEXT("{Name}"), Args);
	EXPECT_FALSE(Result.IsCultureInvariant());
	EXPECT_FALSE(FTextInspector::GetKey(Result).IsSet());
}

// A placeholder without a value is copied to the output as written, braces included, so the gap
// stays visible and the rest of the pattern still formats.
TEST(TextTests, FormatMissingArgumentsStayAsWritten)
{
	const FFormatNamedArguments Args = Named({{TEXT("Known"), 1}});
	EXPECT_TRUE(SameString(Fmt(TEXT("{Known} {Unknown}"), Args).ToString(), TEXT("1 {Unknown}")));
	// The modifier after an unknown argument is kept as well, since there is no value to choose a
	// form with.
	EXPECT_TRUE(SameString(Fmt(TEXT("{Unknown}|plural(one=a,other=b)!"), Args).ToString(), TEXT("{Unknown}|plural(one=a,other=b)!")));
	// A numbered argument is a name like any other when the arguments are named.
	EXPECT_TRUE(SameString(Fmt(TEXT("{0}"), Args).ToString(), TEXT("{0}")));
	EXPECT_TRUE(SameString(Fmt(TEXT("{0}"), Named({{TEXT("0"), 7}})).ToString(), TEXT("7")));

	FFormatOrderedArguments Ordered;
	Ordered.Add(1);
	// Only an index that names an existing element is replaced. A name, a negative number and a
	// number too large for 32 bits are all left as text and must not wrap round to a valid index.
	EXPECT_TRUE(SameString(FText::Format(FText::FromString(TEXT("{0} {1} {Name} {-1} {99999999999}")), Ordered).ToString(), TEXT("1 {1} {Name} {-1} {99999999999}")));
}

// A backtick is an escape only before a character that has a meaning in patterns; before anything
// else, or at the end, it is an ordinary character.
TEST(TextTests, FormatEscapes)
{
	const FFormatNamedArguments Args = Named({{TEXT("Name"), FText::FromString(TEXT("Bob"))}});
	struct FCase
	{
		const TCHAR* Pattern;
		const TCHAR* Expected;
	};
	// "```{Name}" reads left to right as an escaped backtick, then an escaped brace, then plain
	// text, which gives "`{Name}". A closing brace with no opening one is text. A bar after an
	// argument is text too, unless a known modifier name and an opening parenthesis follow it.
	const FCase Cases[] = {
		{TEXT("`{Name`} is {Name}"), TEXT("{Name} is Bob")},
		{TEXT("``{Name}``"), TEXT("`Bob`")},
		{TEXT("a`b"), TEXT("a`b")},
		{TEXT("ends with `"), TEXT("ends with `")},
		{TEXT("stray } brace"), TEXT("stray } brace")},
		{TEXT("```{Name}"), TEXT("`{Name}")},
		{TEXT("{Name}|notamodifier(x)"), TEXT("Bob|notamodifier(x)")},
		{TEXT("{Name}|plural"), TEXT("Bob|plural")},
		{TEXT("{Name}|"), TEXT("Bob|")},
	};
	for (const FCase& Case : Cases)
	{
		const FTextFormat Format(FText::FromString(Case.Pattern));
		SCOPED_TRACE(Narrow(FString(Case.Pattern)));
		// These odd patterns must compile as valid. An invalid pattern also formats to itself, so
		// without this check the rows that expect unchanged text could pass for the wrong reason.
		EXPECT_TRUE(Format.IsValid());
		EXPECT_TRUE(SameString(FText::Format(Format, Args).ToString(), Case.Expected));
	}
}

// The value selects a category, the category selects a form, and the form is then formatted with
// the same arguments.
TEST(TextTests, FormatPlural)
{
	// The first placeholder writes the number. The second, because it carries a modifier, writes
	// only the chosen form and not the number again.
	const TCHAR* Pattern = TEXT("{N} {N}|plural(one=apple,other=apples)");
	struct FCase
	{
		FFormatArgumentValue Value;
		const TCHAR* Expected;
	};
	// The category comes from the size of the number, so -1 takes "one", and 1.0f does too because
	// it shows as "1". 1001 is "other", since only exactly one is singular in English. A text
	// argument has no category and selects nothing, not even "other", which leaves "x" and the
	// space from the pattern.
	const FCase Cases[] = {
		{0, TEXT("0 apples")},
		{1, TEXT("1 apple")},
		{2, TEXT("2 apples")},
		{-1, TEXT("-1 apple")},
		{uint32(1), TEXT("1 apple")},
		{int64(1001), TEXT("1,001 apples")},
		{1.0f, TEXT("1 apple")},
		{1.5, TEXT("1.5 apples")},
		{FText::FromString(TEXT("x")), TEXT("x ")},
	};
	for (const FCase& Case : Cases)
	{
		FFormatNamedArguments Args;
		Args.Add(TEXT("N"), Case.Value);
		EXPECT_TRUE(SameString(Fmt(Pattern, Args).ToString(), Case.Expected));
	}

	// Quoted forms, nested arguments, spaces around keys, every category keyword.
	const TCHAR* Quoted = TEXT("{N}|plural( one = \"a single cat, {Who}\" , other=\"{N} cats, `\"{Who}`\"\" )");
	// The quotes keep the comma and the spaces inside the form, and spaces around keys and the
	// equals sign are skipped. For 3 the second form runs: {N} is filled in again, and the escaped
	// quotes come out as ordinary ones, giving: 3 cats, "Tom".
	EXPECT_TRUE(SameString(Fmt(Quoted, Named({{TEXT("N"), 1}, {TEXT("Who"), FText::FromString(TEXT("Tom"))}})).ToString(), TEXT("a single cat, Tom")));
	EXPECT_TRUE(SameString(Fmt(Quoted, Named({{TEXT("N"), 3}, {TEXT("Who"), FText::FromString(TEXT("Tom"))}})).ToString(), TEXT("3 cats, \"Tom\"")));
	const TCHAR* AllKeywords = TEXT("{N}|plural(zero=Z,one=O,two=T,few=F,many=M,other=X)");
	// All six keywords must be accepted whatever the current culture uses, because a pattern may
	// have been written for a language with more categories.
	EXPECT_TRUE(FTextFormat(FText::FromString(AllKeywords)).IsValid());
	// "en" has only one and other: 0 and 2 are other.
	EXPECT_TRUE(SameString(Fmt(AllKeywords, Named({{TEXT("N"), 0}})).ToString(), TEXT("X")));
	EXPECT_TRUE(SameString(Fmt(AllKeywords, Named({{TEXT("N"), 2}})).ToString(), TEXT("X")));
	EXPECT_TRUE(SameString(Fmt(AllKeywords, Named({{TEXT("N"), 1}})).ToString(), TEXT("O")));
	// A missing category falls back to other; with no other, nothing is written.
	EXPECT_TRUE(SameString(Fmt(TEXT("[{N}|plural(other=many)]"), Named({{TEXT("N"), 1}})).ToString(), TEXT("[many]")));
	EXPECT_TRUE(SameString(Fmt(TEXT("[{N}|plural(one=one)]"), Named({{TEXT("N"), 2}})).ToString(), TEXT("[]")));
	// Parentheses inside a value are balanced, so they stay part of it.
	EXPECT_TRUE(SameString(Fmt(TEXT("{N}|plural(one=(one),other=(more))"), Named({{TEXT("N"), 2}})).ToString(), TEXT("(more)")));
}

// Ordinal categories differ from plural ones: in English they follow the last digit, except that
// endings 11, 12 and 13 take "other".
TEST(TextTests, FormatOrdinal)
{
	const TCHAR* Pattern = TEXT("{0}{0}|ordinal(one=st,two=nd,few=rd,other=th)");
	// 21 ends in 1 and gives "st", while 11 and 111 fall under the exception and give "th". The
	// three-digit rows show that the exception looks at the last two digits, not at the whole
	// number.
	const std::pair<int32, const TCHAR*> Cases[] = {{1, TEXT("1st")}, {2, TEXT("2nd")}, {3, TEXT("3rd")}, {4, TEXT("4th")}, {11, TEXT("11th")},
		{12, TEXT("12th")}, {13, TEXT("13th")}, {21, TEXT("21st")}, {22, TEXT("22nd")}, {101, TEXT("101st")}, {111, TEXT("111th")}};
	for (const auto& Case : Cases)
	{
		EXPECT_TRUE(SameString(FText::Format(FText::FromString(Pattern), Case.first).ToString(), Case.second));
	}
}

// Forms are picked by position, not by keyword: masculine, feminine, then an optional neuter.
TEST(TextTests, FormatGender)
{
	const TCHAR* Pattern = TEXT("{G}|gender(He,She,It) waves");
	EXPECT_TRUE(SameString(Fmt(Pattern, Named({{TEXT("G"), ETextGender::Masculine}})).ToString(), TEXT("He waves")));
	EXPECT_TRUE(SameString(Fmt(Pattern, Named({{TEXT("G"), ETextGender::Feminine}})).ToString(), TEXT("She waves")));
	EXPECT_TRUE(SameString(Fmt(Pattern, Named({{TEXT("G"), ETextGender::Neuter}})).ToString(), TEXT("It waves")));

	// Two forms: neuter has no form and writes nothing.
	const TCHAR* TwoForms = TEXT("[{G}|gender(his,her)]");
	EXPECT_TRUE(SameString(Fmt(TwoForms, Named({{TEXT("G"), ETextGender::Feminine}})).ToString(), TEXT("[her]")));
	EXPECT_TRUE(SameString(Fmt(TwoForms, Named({{TEXT("G"), ETextGender::Neuter}})).ToString(), TEXT("[]")));
	// A gender written on its own writes nothing; a non-gender value chooses no form.
	EXPECT_TRUE(SameString(Fmt(TEXT("[{G}]"), Named({{TEXT("G"), ETextGender::Feminine}})).ToString(), TEXT("[]")));
	EXPECT_TRUE(SameString(Fmt(TwoForms, Named({{TEXT("G"), 1}})).ToString(), TEXT("[]")));

	// Forms may hold arguments and other modifiers.
	const TCHAR* Nested = TEXT("{Name} feeds {G}|gender(\"his {N}|plural(one=cat,other={N} cats)\",her {N}|plural(one=cat,other={N} cats))");
	FFormatNamedArguments Args = Named({{TEXT("Name"), FText::FromString(TEXT("Sam"))}, {TEXT("G"), ETextGender::Masculine}, {TEXT("N"), 1}});
	EXPECT_TRUE(SameString(Fmt(Nested, Args).ToString(), TEXT("Sam feeds his cat")));
	// Adding an existing name replaces its value, so the same map moves from masculine with 1 to
	// feminine with 4: the feminine form is chosen, and its nested plural then takes "other".
	Args.Add(TEXT("G"), ETextGender::Feminine);
	Args.Add(TEXT("N"), 4);
	EXPECT_TRUE(SameString(Fmt(Nested, Args).ToString(), TEXT("Sam feeds her 4 cats")));
}

// A pattern that cannot be compiled is marked invalid and comes out unchanged as a whole; nothing
// is partly substituted.
TEST(TextTests, MalformedPatternsFormatToThemselves)
{
	// The rows cover unclosed or empty placeholders, a brace inside a name, missing closing
	// parentheses, an unknown plural keyword, an entry without "=", broken quoting, an error
	// inside a form, and gender lists without two or three forms.
	const TCHAR* const Patterns[] = {
		TEXT("Hello {Name"),
		TEXT("{"),
		TEXT("{}"),
		TEXT("{a{b}"),
		TEXT("{N}|plural(one=x"),
		TEXT("{N}|plural(one=x,other=y"),
		TEXT("{N}|plural(bogus=x)"),
		TEXT("{N}|plural(one)"),
		TEXT("{N}|plural()"),
		TEXT("{N}|plural(one=\"x)"),
		TEXT("{N}|plural(one=\"x\"y)"),
		TEXT("{N}|plural(one={Oops)"),
		TEXT("{G}|gender(a)"),
		TEXT("{G}|gender(a,b,c,d)"),
		TEXT("{G}|gender()"),
	};
	// Every argument the patterns might refer to is supplied, so unchanged output can only come
	// from the pattern being refused and not from a missing value.
	const FFormatNamedArguments Args = Named({{TEXT("Name"), 1}, {TEXT("N"), 1}, {TEXT("G"), ETextGender::Masculine}});
	for (const TCHAR* Pattern : Patterns)
	{
		SCOPED_TRACE(Narrow(FString(Pattern)));
		const FTextFormat Format(FText::FromString(Pattern));
		EXPECT_FALSE(Format.IsValid());
		EXPECT_TRUE(SameString(FText::Format(Format, Args).ToString(), Pattern));
	}

	// Deep nesting is refused, not recursed into; nesting up to the limit works.
	auto Nest = [](int32 Depth) {
		FString Pattern = TEXT("end");
		// Wraps from the inside out: a depth of 2 puts one plural inside the "other" form of
		// another, and the innermost form is "end". The single argument is 1, but with only
		// "other" present it falls through every level.
		for (int32 i = 0; i < Depth; ++i) { Pattern = FString(TEXT("{N}|plural(other=")) + Pattern + TEXT(")"); }
		return Pattern;
	};
	EXPECT_TRUE(FTextFormat(FText::FromString(Nest(16))).IsValid());
	EXPECT_TRUE(SameString(FText::Format(FText::FromString(Nest(16)), Args).ToString(), TEXT("end")));
	EXPECT_FALSE(FTextFormat(FText::FromString(Nest(17))).IsValid());
	EXPECT_FALSE(FTextFormat(FText::FromString(Nest(2000))).IsValid());
	// Thousands of openings and no closing parenthesis: the parser has to give up at its depth
	// limit, not after descending to the end of the input.
	FString Deep;
	for (int32 i = 0; i < 5000; ++i) { Deep += TEXT("{N}|plural(other="); }
	const FTextFormat DeepFormat(FText::FromString(Deep));
	EXPECT_FALSE(DeepFormat.IsValid());
	EXPECT_EQ(FText::Format(DeepFormat, Args).ToString(), Deep);
}

// Lists the arguments a pattern refers to, including those inside modifier forms, whichever form
// would be chosen.
TEST(TextTests, FormatPatternParameters)
{
	TArray<FString> Names;
	// Names come in order of first appearance and are compared without case, so {b} and {A} add
	// nothing after {B} and {a}, and the first spelling is kept. Escaped braces do not make a
	// name.
	FText::GetFormatPatternParameters(FText::FromString(TEXT("{B} {a} `{Escaped`} {b}|plural(one={C},other={A}) {D}|gender(x,{E})")), Names);
	const TCHAR* const Expected[] = {TEXT("B"), TEXT("a"), TEXT("C"), TEXT("D"), TEXT("E")};
	// Has to stop the test on failure, because the loop below indexes five elements.
	ASSERT_EQ(Names.Num(), 5);
	for (int32 i = 0; i < 5; ++i) { EXPECT_TRUE(SameString(Names[i], Expected[i])); }

	TArray<FString> Ordered;
	FTextFormat(FText::FromString(TEXT("{1} {0} {1}"))).GetFormatArgumentNames(Ordered);
	ASSERT_EQ(Ordered.Num(), 2);
	EXPECT_TRUE(SameString(Ordered[0], TEXT("1")));
	EXPECT_TRUE(SameString(Ordered[1], TEXT("0")));

	const FText Source = FText::FromString(TEXT("{X}"));
	const FTextFormat Format(Source);
	EXPECT_TRUE(Format.GetSourceText().IdenticalTo(Source));
	EXPECT_TRUE(SameString(Format.GetSourceString(), TEXT("{X}")));
	// A default-made format counts as valid and empty, unlike a malformed one, and so formats to
	// empty text.
	EXPECT_TRUE(FTextFormat().IsValid());
	EXPECT_TRUE(FText::Format(FTextFormat(), FFormatNamedArguments()).IsEmpty());
}

// The checks build on each other: later lookups depend on the entries registered at the top, and
// the update near the end replaces one of them.
TEST(TextTests, FindTextHitMissAndEmptyKey)
{
	FTextLocalizationManager& Manager = FTextLocalizationManager::Get();
	const FString Source = TEXT("Good morning");
	// The source string is stored beside the translation and later decides whether the entry is
	// still current for a caller who passes a source of their own.
	EXPECT_TRUE(Manager.AddOrUpdateDisplayStringInLiveTable(TEXT("TextTests.Find"), TEXT("Greeting"), TEXT("Guten Morgen"), &Source));
	EXPECT_TRUE(Manager.AddOrUpdateDisplayStringInLiveTable(TEXT(""), TEXT("NoNamespace"), TEXT("Plain")));
	// A key is required, whereas an empty namespace is allowed, as the entry before this one
	// shows.
	EXPECT_FALSE(Manager.AddOrUpdateDisplayStringInLiveTable(TEXT("TextTests.Find"), TEXT(""), TEXT("Never")));

	FText Found;
	ASSERT_TRUE(FText::FindText(TEXT("TextTests.Find"), TEXT("Greeting"), Found));
	EXPECT_TRUE(SameString(Found.ToString(), TEXT("Guten Morgen")));
	EXPECT_TRUE(SameString(*FTextInspector::GetSourceString(Found), TEXT("Good morning")));
	EXPECT_TRUE(SameString(FTextInspector::GetNamespace(Found).GetValue(), TEXT("TextTests.Find")));
	EXPECT_TRUE(SameString(FTextInspector::GetKey(Found).GetValue(), TEXT("Greeting")));
	EXPECT_FALSE(Found.IsCultureInvariant());

	// Starts with known contents because a failed lookup must leave the output argument as it was.
	FText Untouched = FText::FromString(TEXT("unchanged"));
	EXPECT_FALSE(FText::FindText(TEXT("TextTests.Find"), TEXT("Missing"), Untouched));
	EXPECT_TRUE(SameString(Untouched.ToString(), TEXT("unchanged")));
	// Namespaces and keys keep their case.
	EXPECT_FALSE(FText::FindText(TEXT("TextTests.Find"), TEXT("greeting"), Untouched));
	EXPECT_FALSE(FText::FindText(TEXT("textTests.find"), TEXT("Greeting"), Untouched));
	EXPECT_FALSE(FText::FindText(TEXT(""), TEXT(""), Untouched));
	EXPECT_FALSE(FText::FindText(TEXT("TextTests.Find"), TEXT(""), Untouched));
	// A hit under an empty namespace replaces the contents that the misses above had to leave
	// alone.
	EXPECT_TRUE(FText::FindText(TEXT(""), FString(TEXT("NoNamespace")), Untouched));
	EXPECT_TRUE(SameString(Untouched.ToString(), TEXT("Plain")));

	// With a source string, an entry registered for another source is out of date.
	const FString OtherSource = TEXT("Good evening");
	EXPECT_FALSE(FText::FindText(TEXT("TextTests.Find"), TEXT("Greeting"), Found, &OtherSource));
	EXPECT_TRUE(FText::FindText(TEXT("TextTests.Find"), TEXT("Greeting"), Found, &Source));

	// Updating replaces the string for later lookups only.
	const FText Before = NSLOCTEXT("TextTests.Find", "Greeting", "Good morning");
	// Before was looked up while the old translation was in the table. It has to keep "Guten
	// Morgen" after this call, so the update may not write into a string that existing texts
	// share.
	Manager.AddOrUpdateDisplayStringInLiveTable(TEXT("TextTests.Find"), TEXT("Greeting"), TEXT("Moin"), &Source);
	ASSERT_TRUE(FText::FindText(TEXT("TextTests.Find"), TEXT("Greeting"), Found));
	EXPECT_TRUE(SameString(Found.ToString(), TEXT("Moin")));
	EXPECT_TRUE(SameString(Before.ToString(), TEXT("Guten Morgen")));
	const FString* Display = Manager.FindDisplayString(TEXT("TextTests.Find"), TEXT("Greeting"));
	// Must stop the test on failure, as the next line dereferences the pointer.
	ASSERT_NE(Display, nullptr);
	EXPECT_TRUE(SameString(*Display, TEXT("Moin")));
}

// LOCTEXT takes its namespace from this macro where it is used. It is undefined again after the
// test so that it cannot apply to later literals.
#define LOCTEXT_NAMESPACE "TextTests.Loc"

// Follows namespace, key, source and display string through three kinds of text: plain, localised
// without a table entry, and localised with one.
TEST(TextTests, LocalisedLiteralsAndInspector)
{
	const FText Plain = FText::FromString(TEXT("Just a string"));
	EXPECT_FALSE(FTextInspector::GetNamespace(Plain).IsSet());
	EXPECT_FALSE(FTextInspector::GetKey(Plain).IsSet());
	EXPECT_TRUE(SameString(*FTextInspector::GetSourceString(Plain), TEXT("Just a string")));
	EXPECT_TRUE(SameString(FTextInspector::GetDisplayString(Plain), TEXT("Just a string")));
	EXPECT_FALSE(FTextInspector::GetKey(FText()).IsSet());
	// Even an empty text has a source string to point at, so callers get a valid pointer and not
	// null.
	EXPECT_NE(FTextInspector::GetSourceString(FText()), nullptr);

	// Nothing is registered under this key, so the literal shows its own source while still
	// carrying its namespace and key.
	const FText Unregistered = NSLOCTEXT("TextTests.Loc", "Finish", "Finish");
	EXPECT_TRUE(SameString(Unregistered.ToString(), TEXT("Finish")));
	EXPECT_TRUE(SameString(FTextInspector::GetNamespace(Unregistered).GetValue(), TEXT("TextTests.Loc")));
	EXPECT_TRUE(SameString(FTextInspector::GetKey(Unregistered).GetValue(), TEXT("Finish")));
	EXPECT_TRUE(SameString(*FTextInspector::GetSourceString(Unregistered), TEXT("Finish")));

	const FString Source = TEXT("Next");
	// The entry goes in before the literal is evaluated, since a text keeps the display string it
	// found at that time. The source has to equal the literal's, or the translation would be
	// passed over as out of date.
	FTextLocalizationManager::Get().AddOrUpdateDisplayStringInLiveTable(TEXT("TextTests.Loc"), TEXT("Next"), TEXT("Weiter"), &Source);
	const FText Localised = LOCTEXT("Next", "Next");
	EXPECT_TRUE(SameString(Localised.ToString(), TEXT("Weiter")));
	EXPECT_TRUE(SameString(*FTextInspector::GetSourceString(Localised), TEXT("Next")));
	EXPECT_TRUE(SameString(FTextInspector::GetDisplayString(Localised), TEXT("Weiter")));
	EXPECT_TRUE(SameString(FTextInspector::GetNamespace(Localised).GetValue(), TEXT("TextTests.Loc")));

	// The literal's source no longer matches the table's: the literal shows its own source.
	const FText Stale = LOCTEXT("Next", "Continue");
	EXPECT_TRUE(SameString(Stale.ToString(), TEXT("Continue")));

	// An empty namespace is still a namespace.
	EXPECT_TRUE(FTextInspector::GetNamespace(NSLOCTEXT("", "K", "V")).IsSet());
	EXPECT_TRUE(INVTEXT("inv").IsCultureInvariant());
}

#undef LOCTEXT_NAMESPACE

// Groups the tests that switch the current culture, which is shared by the whole process. A test
// that does so outside this fixture would change number and plural results elsewhere.
class TextCultureTests : public ::testing::Test
{
protected:
	// GoogleTest calls this even when an ASSERT ended the test body early, so a failure cannot
	// leave a foreign culture behind.
	void TearDown() override { FInternationalization::Get().SetCurrentCulture(TEXT("en")); }
};

TEST_F(TextCultureTests, DefaultIsEnglish)
{
	const FCultureRef Culture = FInternationalization::Get().GetCurrentCulture();
	EXPECT_TRUE(SameString(Culture->GetName(), TEXT("en")));
	EXPECT_TRUE(SameString(Culture->GetTwoLetterISOLanguageName(), TEXT("en")));
	const TArray<FString> Chain = Culture->GetPrioritizedParentCultureNames();
	// The chain begins with the culture itself, so a bare language has a chain of one, not an
	// empty one.
	ASSERT_EQ(Chain.Num(), 1);
	EXPECT_TRUE(SameString(Chain[0], TEXT("en")));
}

// Names are normalised before use, and each parent is made by dropping the last part of the name.
TEST_F(TextCultureTests, ParentChain)
{
	struct FCase
	{
		const TCHAR* Input;
		TArray<const TCHAR*> Chain;
		const TCHAR* Language;
		const TCHAR* Region;
	};
	// "DE_at" and "zh-hans-cn" show the normal form: hyphens, a lower-case language, a capitalised
	// script and an upper-case region. A region may be three digits, as in "419". The script is
	// not a region: for "zh-Hans-CN" the region is "CN". Without a region the result is an empty
	// string.
	const FCase Cases[] = {
		{TEXT("de-AT"), {TEXT("de-AT"), TEXT("de")}, TEXT("de"), TEXT("AT")},
		{TEXT("DE_at"), {TEXT("de-AT"), TEXT("de")}, TEXT("de"), TEXT("AT")},
		{TEXT("zh-hans-cn"), {TEXT("zh-Hans-CN"), TEXT("zh-Hans"), TEXT("zh")}, TEXT("zh"), TEXT("CN")},
		{TEXT("es-419"), {TEXT("es-419"), TEXT("es")}, TEXT("es"), TEXT("419")},
		{TEXT("fr"), {TEXT("fr")}, TEXT("fr"), TEXT("")},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Narrow(FString(Case.Input)));
		ASSERT_TRUE(FInternationalization::Get().SetCurrentCulture(Case.Input));
		const FCultureRef Culture = FInternationalization::Get().GetCurrentCulture();
		EXPECT_TRUE(SameString(Culture->GetName(), Case.Chain[0]));
		EXPECT_TRUE(SameString(Culture->GetTwoLetterISOLanguageName(), Case.Language));
		EXPECT_TRUE(SameString(Culture->GetRegion(), Case.Region));
		const TArray<FString> Chain = Culture->GetPrioritizedParentCultureNames();
		// Guards the loop below, which indexes the expected chain by the length of the actual one.
		ASSERT_EQ(Chain.Num(), Case.Chain.Num());
		for (int32 i = 0; i < Chain.Num(); ++i) { EXPECT_TRUE(SameString(Chain[i], Case.Chain[i])); }
	}
}

TEST_F(TextCultureTests, InvalidNamesKeepTheCulture)
{
	// A non-default culture is set first, so that a rejected name which fell back to "en" would
	// show up as a failure.
	ASSERT_TRUE(FInternationalization::Get().SetCurrentCulture(TEXT("de-AT")));
	// Covers empty, too short, empty parts at either end or in the middle, a space, a language
	// made of digits, a nine-character part and a non-ASCII letter.
	const TCHAR* const Invalid[] = {TEXT(""), TEXT("d"), TEXT("de--AT"), TEXT("de-"), TEXT("-de"), TEXT("de AT"), TEXT("12-AB"), TEXT("de-ABCDEFGHI"), TEXT("d\u00E9")};
	for (const TCHAR* Name : Invalid)
	{
		SCOPED_TRACE(Narrow(FString(Name)));
		EXPECT_FALSE(FInternationalization::Get().SetCurrentCulture(Name));
		EXPECT_TRUE(SameString(FInternationalization::Get().GetCurrentCulture()->GetName(), TEXT("de-AT")));
	}
	// GetCulture reports a bad name through an invalid reference, so callers have to test it
	// before use.
	EXPECT_FALSE(FInternationalization::Get().GetCulture(TEXT("not a culture")).IsValid());
	EXPECT_TRUE(FInternationalization::Get().GetCulture(TEXT("pt-BR")).IsValid());
}
