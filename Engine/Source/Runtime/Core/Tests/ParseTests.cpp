/*
 * Feeds fixed command lines and text to the FParse helpers and checks both the return value and
 * what is left in the outputs. Outputs start with a marker value where a failed parse must leave
 * them alone. The later tests build a command line from arguments and read it back with the same
 * parsers, then check platform name overrides and environment variables. Those tests change
 * process-wide state, which they reset before they end.
 */
#include "Misc/Parse.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Containers/StringConv.h"
#include "HAL/PlatformMisc.h"
#include "HAL/PlatformProperties.h"
#include "Misc/CommandLine.h"

namespace
{
	// Copies into a std::string because the converted text is a temporary that lasts no longer
	// than the expression.
	std::string Narrow(const FString& S) { return std::string(TCHAR_TO_UTF8(*S)); }
}

TEST(ParseTests, ValueReadsPlainAndQuotedValues)
{
	// Holds traps for a simple text search: "Name=" also occurs at the end of "-FirstName=" and
	// inside a quoted value, and the last quote is never closed.
	const TCHAR* Cmd = TEXT("-FirstName=Al -Name=Bob -Path=\"C:/My Dir/x\" -List=a,b) -ExecCmds=\"Name=Evil; quit\" -Empty= -Open=\"abc");
	struct FCase { const TCHAR* Match; bool bStop; bool bFound; const char* Expected; };
	// "Name=" must skip the tail of "-FirstName=" and give Bob. With bStop the value of "List="
	// ends at the comma and gives "a"; without it the whole "a,b)" comes back. A key with an empty
	// value counts as found, while a word inside quotes, such as quit, does not.
	const FCase Cases[] = {
		{TEXT("Name="), true, true, "Bob"},
		{TEXT("name="), true, true, "Bob"},
		{TEXT("-FirstName="), true, true, "Al"},
		{TEXT("Path="), true, true, "C:/My Dir/x"},
		{TEXT("List="), true, true, "a"},
		{TEXT("List="), false, true, "a,b)"},
		{TEXT("ExecCmds="), true, true, "Name=Evil; quit"},
		{TEXT("Empty="), true, true, ""},
		{TEXT("Open="), true, true, "abc"},
		{TEXT("Missing="), true, false, "untouched"},
		{TEXT("quit"), true, false, "untouched"},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(Narrow(C.Match));
		FString Value(TEXT("untouched"));
		EXPECT_EQ(FParse::Value(Cmd, C.Match, Value, C.bStop), C.bFound);
		EXPECT_EQ(Narrow(Value), C.Expected);
	}

	TCHAR Buffer[4];
	// Four elements just fit "Bob" and its terminator. The call below allows two, so "Al" is cut
	// to "A" and still reported as found.
	EXPECT_TRUE(FParse::Value(Cmd, TEXT("Name="), Buffer, UE_ARRAY_COUNT(Buffer)));
	EXPECT_EQ(Narrow(Buffer), "Bob");
	EXPECT_TRUE(FParse::Value(Cmd, TEXT("FirstName="), Buffer, 2));
	EXPECT_EQ(Narrow(Buffer), "A");
	FString Value;
	EXPECT_FALSE(FParse::Value(nullptr, TEXT("Name="), Value));
	EXPECT_FALSE(FParse::Value(Cmd, TEXT(""), Value));
}

TEST(ParseTests, NumericAndBooleanValues)
{
	const TCHAR* Cmd = TEXT("-Port=7777 -Neg=-12 -Bad=12abc -Word=abc -Scale=1.5 -Big=99999999999 -On=True -Off=false -One=1 -Yes=yes");
	int32 I = 5;
	EXPECT_TRUE(FParse::Value(Cmd, TEXT("Port="), I));
	EXPECT_EQ(I, 7777);
	EXPECT_TRUE(FParse::Value(Cmd, TEXT("Neg="), I));
	EXPECT_EQ(I, -12);
	// A number must take up the whole value, so "12abc" fails instead of giving 12. "Big=" fails
	// because 99999999999 does not fit int32; the int64 form below reads it. In each case the old
	// 5 stays in place.
	for (const TCHAR* Match : {TEXT("Bad="), TEXT("Word="), TEXT("Missing="), TEXT("Big=")})
	{
		I = 5;
		EXPECT_FALSE(FParse::Value(Cmd, Match, I)) << Narrow(Match);
		EXPECT_EQ(I, 5);
	}
	int64 Big = 0;
	EXPECT_TRUE(FParse::Value(Cmd, TEXT("Big="), Big));
	EXPECT_EQ(Big, 99999999999LL);
	float F = 0;
	EXPECT_TRUE(FParse::Value(Cmd, TEXT("Scale="), F));
	EXPECT_EQ(F, 1.5f);
	double D = 0;
	EXPECT_FALSE(FParse::Value(Cmd, TEXT("Word="), D));

	struct FBoolCase { const TCHAR* Match; bool bExpected; };
	for (const FBoolCase& C : {FBoolCase{TEXT("On="), true}, FBoolCase{TEXT("Off="), false}, FBoolCase{TEXT("One="), true}, FBoolCase{TEXT("Yes="), true}})
	{
		// Starts as the opposite of the expected result, so a call that returns true without
		// writing the value is caught.
		bool bValue = !C.bExpected;
		EXPECT_TRUE(FParse::Bool(Cmd, C.Match, bValue));
		EXPECT_EQ(bValue, C.bExpected) << Narrow(C.Match);
		bValue = !C.bExpected;
		EXPECT_TRUE(FParse::Value(Cmd, C.Match, bValue));
		EXPECT_EQ(bValue, C.bExpected);
	}
	bool bUntouched = true;
	EXPECT_FALSE(FParse::Bool(Cmd, TEXT("Missing="), bUntouched));
	EXPECT_TRUE(bUntouched);
}

TEST(ParseTests, ParamMatchesWholeSwitchesOnly)
{
	struct FCase { const TCHAR* Stream; bool bExpected; };
	// A switch starts with '-' at the beginning of a word and ends at a space or the end of the
	// text. "-Unattended=1" is therefore a key with a value and not this switch, and a switch
	// inside quotes belongs to the quoted value.
	const FCase Cases[] = {
		{TEXT("-Unattended"), true},
		{TEXT("game -log -unattended"), true},
		{TEXT("-Unattended -log"), true},
		{TEXT("-UnattendedX"), false},
		{TEXT("-Unattended=1"), false},
		{TEXT("x-Unattended"), false},
		{TEXT("Unattended"), false},
		{TEXT("-ExecCmds=\"-Unattended\""), false},
		{TEXT("-ExecCmds=\"a b\" -Unattended"), true},
		{TEXT(""), false},
	};
	for (const FCase& C : Cases)
	{
		EXPECT_EQ(FParse::Param(C.Stream, TEXT("Unattended")), C.bExpected) << Narrow(C.Stream);
	}
	EXPECT_FALSE(FParse::Param(nullptr, TEXT("Unattended")));
	// An empty name must not match, even though the text contains bare dashes.
	EXPECT_FALSE(FParse::Param(TEXT("- -"), TEXT("")));
}

TEST(ParseTests, CommandConsumesAWholeWord)
{
	const TCHAR* Stream = TEXT("  Quit now");
	// A prefix of the word is no match and must leave the stream in place, or the next call could
	// not find "quit". A match moves the stream past the word and the space after it.
	EXPECT_FALSE(FParse::Command(&Stream, TEXT("qui")));
	EXPECT_TRUE(FParse::Command(&Stream, TEXT("quit")));
	EXPECT_EQ(Narrow(Stream), "now");
	const TCHAR* Other = TEXT("quitter");
	EXPECT_FALSE(FParse::Command(&Other, TEXT("quit")));
	EXPECT_EQ(Narrow(Other), "quitter");
	const TCHAR* Bare = TEXT("stat");
	EXPECT_TRUE(FParse::Command(&Bare, TEXT("STAT")));
	EXPECT_EQ(*Bare, TCHAR(0));
}

TEST(ParseTests, TokensAndLines)
{
	const TCHAR* Stream = TEXT("  one \"two three\" -Key=\"a b\" \"esc \\\"q\\\"\" \"open");
	FString Token;
	TArray<FString> Tokens;
	while (FParse::Token(Stream, Token, true)) { Tokens.Add(Token); }
	// A token that starts with a quote loses its quotes, whereas quotes further inside a word, as
	// in -Key="a b", are kept. The escaped quotes become plain ones, and the unclosed last token
	// runs to the end of the text.
	ASSERT_EQ(Tokens.Num(), 5);
	EXPECT_EQ(Narrow(Tokens[0]), "one");
	EXPECT_EQ(Narrow(Tokens[1]), "two three");
	EXPECT_EQ(Narrow(Tokens[2]), "-Key=\"a b\"");
	EXPECT_EQ(Narrow(Tokens[3]), "esc \"q\"");
	EXPECT_EQ(Narrow(Tokens[4]), "open");
	const TCHAR* Empty = TEXT("   ");
	EXPECT_FALSE(FParse::Token(Empty, Token, false));

	const TCHAR* Text = TEXT("a // comment\nb|c \"x|y // z\"\r\n\r\nd");
	FString Line;
	TArray<FString> Lines;
	while (FParse::Line(&Text, Line)) { Lines.Add(Line); }
	// In this mode '|' also ends a line, "//" drops the rest of it, and blank lines are skipped.
	// None of that applies inside quotes, so the third line stays whole.
	EXPECT_EQ(Lines, (TArray<FString>{TEXT("a "), TEXT("b"), TEXT("c \"x|y // z\""), TEXT("d")}));

	const TCHAR* Exact = TEXT("a|b // c\r\n\nd");
	Lines.Reset();
	while (FParse::Line(&Exact, Line, true)) { Lines.Add(Line); }
	// Exact mode keeps '|' and the comment as text. "\r\n" counts as one line end, so the "\n"
	// after it yields one empty line.
	EXPECT_EQ(Lines, (TArray<FString>{TEXT("a|b // c"), TEXT(""), TEXT("d")}));

	FString Quoted;
	int32 Read = 0;
	EXPECT_TRUE(FParse::QuotedString(TEXT("\"a\\tb\\\\\" rest"), Quoted, &Read));
	EXPECT_EQ(Narrow(Quoted), "a\tb\\");
	// Counts source characters including both quotes and the backslashes: the quoted part is 8
	// long, though it decodes to 4 characters.
	EXPECT_EQ(Read, 8);
	EXPECT_FALSE(FParse::QuotedString(TEXT("\"unterminated"), Quoted));
	EXPECT_FALSE(FParse::QuotedString(TEXT("noquote"), Quoted));
}

TEST(ParseTests, CommandLineKeepsArgumentsReadable)
{
	FCommandLine::Reset();
	EXPECT_FALSE(FCommandLine::IsInitialized());
	EXPECT_EQ(Narrow(FCommandLine::Get()), "");

	char Exe[] = "Quorin", Cmds[] = "-ExecCmds=open Map; quit", Log[] = "-log", Words[] = "two words";
	char* Argv[] = {Exe, Cmds, Log, Words};
	const FString Built = FCommandLine::BuildFromArgV(nullptr, 4, Argv, TEXT("-Unattended"));
	// The program name is left out. Quotes go around the value after '=' and not around the whole
	// argument, so a later search for "ExecCmds=" still finds its key. An argument without '=' is
	// quoted as a whole.
	EXPECT_EQ(Narrow(Built), "-ExecCmds=\"open Map; quit\" -log \"two words\" -Unattended");

	FCommandLine::Set(*Built);
	FCommandLine::Append(TEXT(" -Extra"));
	// Append changes the current command line but not the original one.
	EXPECT_EQ(Narrow(FCommandLine::GetOriginal()), Narrow(Built));
	FString Cmd;
	EXPECT_TRUE(FParse::Value(FCommandLine::Get(), TEXT("ExecCmds="), Cmd, false));
	EXPECT_EQ(Narrow(Cmd), "open Map; quit");
	EXPECT_TRUE(FParse::Param(FCommandLine::Get(), TEXT("Unattended")));
	EXPECT_TRUE(FParse::Param(FCommandLine::Get(), TEXT("Extra")));
	FCommandLine::Reset();
}

TEST(ParseTests, PlatformNameAndEnvironment)
{
	EXPECT_STREQ(FPlatformProperties::PlatformName(), "Linux");
	FPlatformProperties::SetPlatformNameOverride(TEXT("Windows"));
	EXPECT_STREQ(FPlatformProperties::PlatformName(), "Windows");
	EXPECT_STREQ(FPlatformProperties::IniPlatformName(), "Windows");
	// An empty override removes the earlier one and brings back the real platform name.
	FPlatformProperties::SetPlatformNameOverride(TEXT(""));
	EXPECT_STREQ(FPlatformProperties::PlatformName(), "Linux");

	FPlatformMisc::SetEnvironmentVar(TEXT("QUORIN_PARSE_TEST"), TEXT("v\u00E9"));
	// The character U+00E9 must survive the trip through the environment; in UTF-8 it is the two
	// bytes C3 A9.
	EXPECT_EQ(Narrow(FPlatformMisc::GetEnvironmentVariable(TEXT("QUORIN_PARSE_TEST"))), "v\xC3\xA9");
	// Passing null clears the variable, and reading it afterwards gives an empty string.
	FPlatformMisc::SetEnvironmentVar(TEXT("QUORIN_PARSE_TEST"), nullptr);
	EXPECT_TRUE(FPlatformMisc::GetEnvironmentVariable(TEXT("QUORIN_PARSE_TEST")).IsEmpty());
	EXPECT_GE(FPlatformMisc::NumberOfCores(), 1);
	EXPECT_STREQ(reinterpret_cast<const char*>(TCHAR_TO_UTF8(FPlatformMisc::GetDefaultPathSeparator())), "/");
}
