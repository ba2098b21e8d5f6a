/*
 * Formats text from patterns in two stages. FTextFormat runs FPatternCompiler once over its source
 * text and keeps the result in a reference-counted FTextFormatData that its copies share.
 * FText::Format then walks the compiled segments with FormatRange, asking a lookup for each
 * argument's value, so a format can be used repeatedly without parsing again. Modifiers are
 * resolved during that walk, when SelectForm picks a form from the value. An argument without a
 * value is written back as it stood in the pattern.
 */
#include <cmath>

#include "Containers/Set.h"
#include "Internationalization/Text.h"
#include "Logging/LogMacros.h"
#include "Misc/Char.h"
#include "TextData.h"

// Format patterns:
//   {Name} or {0}            the argument's value (numbers as FText::AsNumber writes them)
//   `{  `}  ``               a literal brace or backtick; any other backtick is literal
//   {Arg}|plural(one=...,other=...)       also zero/two/few/many; "en" picks one for ±1, else other
//   {Arg}|ordinal(one=st,two=nd,few=rd,other=th)
//   {Arg}|gender(masculine,feminine[,neuter])
// A modifier's values are patterns themselves (they may use arguments); a value may be quoted
// ("...", with `" for a quote inside). A form missing for the chosen category falls back to
// other; a neuter form that is not given writes nothing. A "|name" that is not one of these
// modifiers is literal text. A malformed pattern (an unterminated or empty {}, a modifier without
// its closing parenthesis, an unknown plural category...) is not valid and formats to itself.

DEFINE_LOG_CATEGORY_STATIC(LogTextFormatter, Log, All);

namespace TextPrivate
{
	enum class ESegmentType : uint8
	{
		Literal,
		Argument,
		Plural,
		Ordinal,
		Gender,
	};

	// The values are offsets from a modifier's FirstForm and also indexes into the names in
	// PluralFormFromName, so both orders must match. Ordinal modifiers use the same six slots.
	enum EPluralForm : int32
	{
		PluralZero,
		PluralOne,
		PluralTwo,
		PluralFew,
		PluralMany,
		PluralOther,
		NumPluralForms,
	};

	constexpr int32 NumGenderForms = 3;
	// Each nested modifier is one level; deeper patterns are refused rather than recursed into.
	constexpr int32 MaxModifierDepth = 16;

	// A run of entries in FTextFormatData::Segments. bSet tells an empty form from one that was
	// not given: in plural(one=,other=s) the form for one has Num 0 but is set, so it writes
	// nothing and does not fall back to other.
	struct FFormRange
	{
		int32 Start = 0;
		int32 Num = 0;
		bool bSet = false;
	};

	struct FSegment
	{
		ESegmentType Type = ESegmentType::Literal;
		// The argument's position, when its name is a number.
		int32 ArgIndex = INDEX_NONE;
		// First of this modifier's forms in FTextFormatData::Forms.
		int32 FirstForm = INDEX_NONE;
		// The literal text, or the argument name.
		FString Text;
		// The argument as written, kept when it has no value.
		FString Source;
	};

	struct FTextFormatData
	{
		// The first reference is taken over by the FTextFormat constructor that called Create.
		int32 RefCount = 1;
		bool bIsValid = true;
		FText SourceText;
		// Every segment of the pattern and of its modifiers' forms; ranges index into it.
		TArray<FSegment> Segments;
		TArray<FFormRange> Forms;
		// The outermost pattern's own segments. Start need not be 0, since the segments of
		// modifier forms are stored ahead of them.
		FFormRange Top;
		TArray<FString> ArgumentNames;

		static void AddRef(FTextFormatData* Data) { ++Data->RefCount; }
		static void Release(FTextFormatData* Data)
		{
			if (--Data->RefCount == 0) { delete Data; }
		}
		static FTextFormatData* Create(const FText& Source);
	};

	static bool IsEscapable(TCHAR C) { return C == TCHAR('{') || C == TCHAR('}') || C == TCHAR('`'); }

	static int32 ParseIndex(const FString& Name)
	{
		// Nine digits reach at most 999999999, which fits in an int32, so the sum below cannot
		// overflow.
		if (Name.IsEmpty() || Name.Len() > 9) { return INDEX_NONE; }
		int32 Value = 0;
		for (TCHAR C : Name)
		{
			if (!FChar::IsDigit(C)) { return INDEX_NONE; }
			Value = Value * 10 + (C - TCHAR('0'));
		}
		return Value;
	}

	static void Trim(const TCHAR*& P, int32& Len)
	{
		while (Len > 0 && FChar::IsWhitespace(P[0])) { ++P; --Len; }
		while (Len > 0 && FChar::IsWhitespace(P[Len - 1])) { --Len; }
	}

	static bool SameWord(const TCHAR* P, int32 Len, const TCHAR* Word)
	{
		int32 i = 0;
		for (; i < Len && Word[i]; ++i)
		{
			if (P[i] != Word[i]) { return false; }
		}
		// Both must end together, so neither "plura" nor "plurals" matches "plural".
		return i == Len && Word[i] == 0;
	}

	// Calls Visit(Start, Len) for each piece of P split at Separator, skipping quoted text,
	// escaped characters and parenthesised groups. Returns false at an unterminated quote.
	template <typename VisitType>
	static bool SplitTopLevel(const TCHAR* P, int32 Len, TCHAR Separator, const VisitType& Visit)
	{
		// P is the inside of a group found by FindClosingParen. That function treats quotes and
		// backticks in the same way, so parentheses balance here and Depth does not go negative. A
		// change to the rules in one must be made in the other.
		int32 Depth = 0;
		bool bInQuote = false;
		int32 PieceStart = 0;
		for (int32 i = 0; i < Len; ++i)
		{
			const TCHAR C = P[i];
			if (C == TCHAR('`')) { ++i; continue; }
			if (bInQuote)
			{
				if (C == TCHAR('"')) { bInQuote = false; }
				continue;
			}
			if (C == TCHAR('"')) { bInQuote = true; }
			else if (C == TCHAR('(')) { ++Depth; }
			else if (C == TCHAR(')')) { --Depth; }
			else if (C == Separator && Depth == 0)
			{
				if (!Visit(PieceStart, i - PieceStart)) { return false; }
				PieceStart = i + 1;
			}
		}
		// The last piece is visited even when empty, so an empty list gives one empty piece. A
		// false from Visit ends the split and is passed on to the caller.
		return !bInQuote && Visit(PieceStart, Len - PieceStart);
	}

	// The index of the ')' closing a group whose '(' is just before From, or INDEX_NONE.
	static int32 FindClosingParen(const TCHAR* P, int32 Len, int32 From)
	{
		// Counts only groups opened after From. In "a(b)c)" the first ')' brings the depth back to
		// 0 and the second is the one returned.
		int32 Depth = 0;
		bool bInQuote = false;
		for (int32 i = From; i < Len; ++i)
		{
			const TCHAR C = P[i];
			if (C == TCHAR('`')) { ++i; continue; }
			if (bInQuote)
			{
				if (C == TCHAR('"')) { bInQuote = false; }
				continue;
			}
			if (C == TCHAR('"')) { bInQuote = true; }
			else if (C == TCHAR('(')) { ++Depth; }
			else if (C == TCHAR(')'))
			{
				if (Depth == 0) { return i; }
				--Depth;
			}
		}
		return INDEX_NONE;
	}

	// A modifier value: the text itself, or the inside of "..." with `" read as a quote.
	static bool Unquote(const TCHAR* P, int32 Len, FString& Out)
	{
		if (Len == 0 || P[0] != TCHAR('"'))
		{
			Out = FString(Len, P);
			return true;
		}
		Out.Reserve(Len);
		for (int32 i = 1; i < Len; ++i)
		{
			const TCHAR C = P[i];
			if (C == TCHAR('`') && i + 1 < Len)
			{
				// Only the backtick before a quote is dropped. Other pairs stay whole because the
				// value is compiled as a pattern next, and Compile must still see the backtick in
				// front of an escaped brace.
				if (P[i + 1] != TCHAR('"')) { Out.AppendChar(C); }
				Out.AppendChar(P[i + 1]);
				++i;
			}
			else if (C == TCHAR('"'))
			{
				// The closing quote has to be the last character, so text after it makes the value
				// invalid.
				return i == Len - 1;
			}
			else
			{
				Out.AppendChar(C);
			}
		}
		return false;
	}

	static int32 PluralFormFromName(const TCHAR* P, int32 Len)
	{
		const TCHAR* const Names[NumPluralForms] = {TEXT("zero"), TEXT("one"), TEXT("two"), TEXT("few"), TEXT("many"), TEXT("other")};
		for (int32 i = 0; i < NumPluralForms; ++i)
		{
			if (SameWord(P, Len, Names[i])) { return i; }
		}
		return INDEX_NONE;
	}

	// A recursive compiler: Compile reads a pattern, CompileModifier splits a modifier's list, and
	// CompileForm hands each value back to Compile one level deeper. A false at any level fails
	// the whole pattern.
	class FPatternCompiler
	{
	public:
		explicit FPatternCompiler(FTextFormatData& InData) : Data(InData) {}

		bool Compile(const TCHAR* P, int32 Len, int32 Depth, FFormRange& OutRange)
		{
			if (Depth > MaxModifierDepth) { return false; }
			// Collected locally because nested forms append to Data.Segments while this level is
			// still being read, and a range must be contiguous. For
			// "{n}|plural(one=cat,other=cats)!" the array ends up as "cat", "cats", the plural
			// segment, "!", and the top range has Start 2 and Num 2.
			TArray<FSegment> Local;
			FString Literal;
			auto FlushLiteral = [&Local, &Literal]() {
				if (!Literal.IsEmpty())
				{
					FSegment Seg;
					Seg.Text = MoveTemp(Literal);
					Local.Add(MoveTemp(Seg));
					Literal = FString();
				}
			};

			int32 i = 0;
			while (i < Len)
			{
				const int32 RunStart = i;
				// Plain runs and escaped characters gather in Literal, so neighbouring ones become
				// a single segment. A '}' outside an argument does not stop the run and stays
				// literal.
				while (i < Len && P[i] != TCHAR('{') && P[i] != TCHAR('`')) { ++i; }
				if (i > RunStart) { Literal.Append(P + RunStart, i - RunStart); }
				if (i >= Len) { break; }

				if (P[i] == TCHAR('`'))
				{
					if (i + 1 < Len && IsEscapable(P[i + 1]))
					{
						Literal.AppendChar(P[i + 1]);
						i += 2;
					}
					else
					{
						Literal.AppendChar(P[i]);
						++i;
					}
					continue;
				}

				int32 NameEnd = i + 1;
				while (NameEnd < Len && P[NameEnd] != TCHAR('}') && P[NameEnd] != TCHAR('{')) { ++NameEnd; }
				// Refuses a missing '}', a '{' inside the name, and an empty name. Spaces are
				// kept, so "{ Name }" and "{Name}" are different arguments.
				if (NameEnd >= Len || P[NameEnd] == TCHAR('{') || NameEnd == i + 1) { return false; }

				FSegment Seg;
				Seg.Type = ESegmentType::Argument;
				Seg.Text = FString(NameEnd - i - 1, P + i + 1);
				Seg.ArgIndex = ParseIndex(Seg.Text);
				// Noted before the modifier is compiled, so an argument is listed ahead of those
				// that first appear inside its forms.
				NoteArgument(Seg.Text);

				int32 End = NameEnd + 1;
				if (End < Len && P[End] == TCHAR('|'))
				{
					int32 WordEnd = End + 1;
					// The word must be directly followed by '('. If it is not, or the word is
					// unknown, End stays just after the '}' and the next pass reads the '|' as
					// literal text.
					while (WordEnd < Len && P[WordEnd] < 0x80 && FChar::IsAlpha(P[WordEnd])) { ++WordEnd; }
					const TCHAR* Word = P + End + 1;
					const int32 WordLen = WordEnd - End - 1;
					ESegmentType ModifierType = ESegmentType::Argument;
					if (SameWord(Word, WordLen, TEXT("plural"))) { ModifierType = ESegmentType::Plural; }
					else if (SameWord(Word, WordLen, TEXT("ordinal"))) { ModifierType = ESegmentType::Ordinal; }
					else if (SameWord(Word, WordLen, TEXT("gender"))) { ModifierType = ESegmentType::Gender; }
					if (ModifierType != ESegmentType::Argument && WordEnd < Len && P[WordEnd] == TCHAR('('))
					{
						const int32 Close = FindClosingParen(P, Len, WordEnd + 1);
						if (Close == INDEX_NONE) { return false; }
						Seg.Type = ModifierType;
						if (!CompileModifier(Seg, P + WordEnd + 1, Close - WordEnd - 1, Depth)) { return false; }
						End = Close + 1;
					}
				}
				// Runs from the '{' through the modifier's ')', so an argument without a value
				// shows its whole modifier as written.
				Seg.Source = FString(End - i, P + i);
				// Text gathered before the argument must be added first to keep the output in
				// order.
				FlushLiteral();
				Local.Add(MoveTemp(Seg));
				i = End;
			}
			FlushLiteral();

			// Read only now, after every nested form has appended its segments.
			OutRange.Start = Data.Segments.Num();
			OutRange.Num = Local.Num();
			OutRange.bSet = true;
			Data.Segments.Append(MoveTemp(Local));
			return true;
		}

	private:
		bool CompileForm(const TCHAR* P, int32 Len, int32 Depth, int32 FormIndex)
		{
			// Trimming comes before unquoting, so a value that needs spaces at its ends has to be
			// quoted.
			Trim(P, Len);
			FString Value;
			if (!Unquote(P, Len, Value)) { return false; }
			FFormRange Range;
			if (!Compile(*Value, Value.Len(), Depth + 1, Range)) { return false; }
			// The range is stored by index after Compile returns, because nested modifiers add to
			// Forms and may move its storage.
			Data.Forms[FormIndex] = Range;
			return true;
		}

		bool CompileModifier(FSegment& Seg, const TCHAR* P, int32 Len, int32 Depth)
		{
			// The whole block of slots is reserved before any form is compiled, so nested
			// modifiers take later slots. A plural inside the pattern's first plural gets
			// FirstForm 6, and the outer one keeps 0 to 5.
			Seg.FirstForm = Data.Forms.Num();
			if (Seg.Type == ESegmentType::Gender)
			{
				Data.Forms.AddDefaulted(NumGenderForms);
				int32 Count = 0;
				const bool bParsed = SplitTopLevel(P, Len, TCHAR(','), [&](int32 Start, int32 PieceLen) {
					// A fourth value makes the pattern invalid.
					if (Count >= NumGenderForms) { return false; }
					return CompileForm(P + Start, PieceLen, Depth, Seg.FirstForm + Count++);
				});
				// The masculine and feminine forms are required, though either may be empty.
				return bParsed && Count >= 2;
			}

			Data.Forms.AddDefaulted(NumPluralForms);
			bool bAnyForm = false;
			const bool bParsed = SplitTopLevel(P, Len, TCHAR(','), [&](int32 Start, int32 PieceLen) {
				const TCHAR* Piece = P + Start;
				Trim(Piece, PieceLen);
				// An empty piece, as after a trailing comma, is allowed.
				if (PieceLen == 0) { return true; }
				int32 Equals = 0;
				// Splits at the first '=' only, so "other=a=b" has the value "a=b".
				while (Equals < PieceLen && Piece[Equals] != TCHAR('=')) { ++Equals; }
				if (Equals >= PieceLen) { return false; }
				const TCHAR* Key = Piece;
				int32 KeyLen = Equals;
				Trim(Key, KeyLen);
				const int32 Form = PluralFormFromName(Key, KeyLen);
				if (Form == INDEX_NONE) { return false; }
				bAnyForm = true;
				// A category given twice keeps the later form, which overwrites the slot.
				return CompileForm(Piece + Equals + 1, PieceLen - Equals - 1, Depth, Seg.FirstForm + Form);
			});
			// A list with no form in it, such as plural() or plural(,), is refused.
			return bParsed && bAnyForm;
		}

		void NoteArgument(const FString& Name)
		{
			// The set finds repeats, while the array keeps the names in order of first appearance.
			bool bAlreadySeen = false;
			SeenNames.Add(Name, &bAlreadySeen);
			if (!bAlreadySeen) { Data.ArgumentNames.Add(Name); }
		}

		FTextFormatData& Data;
		TSet<FString> SeenNames;
	};

	FTextFormatData* FTextFormatData::Create(const FText& Source)
	{
		FTextFormatData* Data = new FTextFormatData();
		Data->SourceText = Source;
		const FString& Pattern = Source.ToString();
		FPatternCompiler Compiler(*Data);
		if (!Compiler.Compile(*Pattern, Pattern.Len(), 0, Data->Top))
		{
			// Forms compiled before the failure may already have stored segments, so everything
			// that could be walked is cleared. SourceText stays, because Format shows it for an
			// invalid pattern.
			Data->bIsValid = false;
			Data->Segments.Empty();
			Data->Forms.Empty();
			Data->Top = FFormRange();
			constexpr int32 MaxLoggedChars = 200;
			const FString Shown = Pattern.Len() > MaxLoggedChars ? Pattern.Left(MaxLoggedChars) + TEXT("...") : Pattern;
			UE_LOG(LogTextFormatter, Warning, TEXT("Malformed text format pattern, it will be shown as written: \"%s\""), *Shown);
		}
		return Data;
	}

	static bool IsNumeric(const FFormatArgumentValue& Value)
	{
		switch (Value.GetType())
		{
		case EFormatArgumentType::Int:
		case EFormatArgumentType::UInt:
		case EFormatArgumentType::Float:
		case EFormatArgumentType::Double: return true;
		default: return false;
		}
	}

	// The value's magnitude as a double, and whether it is a whole number.
	static double Magnitude(const FFormatArgumentValue& Value, bool& bOutIsWhole)
	{
		bOutIsWhole = true;
		switch (Value.GetType())
		{
		// Converting to double before taking the absolute value also covers the lowest int64,
		// which has no positive int64 counterpart.
		case EFormatArgumentType::Int: return std::fabs(double(Value.GetIntValue()));
		case EFormatArgumentType::UInt: return double(Value.GetUIntValue());
		default: break;
		}
		// Other types would be read as a double here, so callers check IsNumeric first.
		const double D = Value.GetType() == EFormatArgumentType::Float ? double(Value.GetFloatValue()) : Value.GetDoubleValue();
		// Infinity and NaN do not count as whole, which sends them to the other form for ordinals.
		bOutIsWhole = std::isfinite(D) && std::floor(D) == D;
		return std::fabs(D);
	}

	static int32 CardinalForm(const FFormatArgumentValue& Value)
	{
		bool bIsWhole = true;
		// The value is compared exactly: 1, -1 and 1.0 take one, while 0 and 1.5 take other.
		return Magnitude(Value, bIsWhole) == 1.0 ? PluralOne : PluralOther;
	}

	static int32 OrdinalForm(const FFormatArgumentValue& Value)
	{
		uint64 N = 0;
		switch (Value.GetType())
		{
		case EFormatArgumentType::Int: N = Value.GetIntValue() < 0 ? uint64(0) - uint64(Value.GetIntValue()) : uint64(Value.GetIntValue()); break;
		case EFormatArgumentType::UInt: N = Value.GetUIntValue(); break;
		default:
		{
			bool bIsWhole = true;
			const double D = Magnitude(Value, bIsWhole);
			// The bound lies below 2^64, about 1.845e19, so the cast to uint64 stays in range.
			if (!bIsWhole || D >= 1.8e19) { return PluralOther; }
			N = uint64(D);
			break;
		}
		}
		const uint64 Mod10 = N % 10;
		// The last two digits keep the teens apart: 1, 21 and 101 take one, but 11 and 111 take
		// other.
		const uint64 Mod100 = N % 100;
		if (Mod10 == 1 && Mod100 != 11) { return PluralOne; }
		if (Mod10 == 2 && Mod100 != 12) { return PluralTwo; }
		if (Mod10 == 3 && Mod100 != 13) { return PluralFew; }
		return PluralOther;
	}

	// Returns null when the modifier should write nothing: the value has the wrong type for it, or
	// neither the chosen form nor its fallback was given.
	static const FFormRange* SelectForm(const FTextFormatData& Data, const FSegment& Seg, const FFormatArgumentValue& Value)
	{
		if (Seg.Type == ESegmentType::Gender)
		{
			if (Value.GetType() != EFormatArgumentType::Gender) { return nullptr; }
			// The gender value is used directly as an offset, so its enum must run in the order
			// masculine, feminine, neuter and stay below NumGenderForms.
			const FFormRange& Form = Data.Forms[Seg.FirstForm + int32(Value.GetGenderValue())];
			return Form.bSet ? &Form : nullptr;
		}
		if (!IsNumeric(Value)) { return nullptr; }
		const int32 Category = Seg.Type == ESegmentType::Ordinal ? OrdinalForm(Value) : CardinalForm(Value);
		// Only a missing form reaches the fallback. With ordinal(one=st,other=th), 2 picks the
		// unset two and gets "th".
		const FFormRange& Form = Data.Forms[Seg.FirstForm + Category];
		if (Form.bSet) { return &Form; }
		const FFormRange& Other = Data.Forms[Seg.FirstForm + PluralOther];
		return Other.bSet ? &Other : nullptr;
	}

	static void AppendArgument(FString& Out, const FFormatArgumentValue& Value)
	{
		// Grouping applies to every number written through a pattern, so 1234 appears as "1,234".
		// A caller wanting another style can pass an already formatted text.
		const FNumberFormattingOptions& Options = FNumberFormattingOptions::DefaultWithGrouping();
		switch (Value.GetType())
		{
		case EFormatArgumentType::Int: AppendNumber(Out, Value.GetIntValue(), Options); break;
		case EFormatArgumentType::UInt: AppendNumber(Out, Value.GetUIntValue(), Options); break;
		case EFormatArgumentType::Float: AppendNumber(Out, Value.GetFloatValue(), Options); break;
		case EFormatArgumentType::Double: AppendNumber(Out, Value.GetDoubleValue(), Options); break;
		// Copied as it stands and not parsed again, so braces inside a value have no effect.
		case EFormatArgumentType::Text: Out += Value.GetTextValue().ToString(); break;
		// A gender only chooses between forms; on its own it writes nothing.
		case EFormatArgumentType::Gender: break;
		}
	}

	template <typename LookupType>
	static void FormatRange(const FTextFormatData& Data, const FFormRange& Range, const LookupType& Lookup, FString& Out)
	{
		for (int32 i = Range.Start; i < Range.Start + Range.Num; ++i)
		{
			const FSegment& Seg = Data.Segments[i];
			if (Seg.Type == ESegmentType::Literal)
			{
				Out += Seg.Text;
				continue;
			}
			const FFormatArgumentValue* Value = Lookup(Seg);
			if (!Value)
			{
				Out += Seg.Source;
			}
			else if (Seg.Type == ESegmentType::Argument)
			{
				AppendArgument(Out, *Value);
			}
			else if (const FFormRange* Form = SelectForm(Data, Seg, *Value))
			{
				// Forms use the same lookup, so they can refer to any argument of the call. The
				// recursion ends because the compiler limits nesting to MaxModifierDepth.
				FormatRange(Data, *Form, Lookup, Out);
			}
		}
	}
}

using namespace TextPrivate;

// FFormatArgumentValue

FString FFormatArgumentValue::ToFormattedString() const
{
	FString Out;
	// A gender leaves the string empty.
	AppendArgument(Out, *this);
	return Out;
}

void FFormatArgumentValue::ToFormattedString(FString& OutResult) const
{
	// Adds to the end of OutResult and keeps what it already holds.
	AppendArgument(OutResult, *this);
}

// FTextFormat

FTextFormat::FTextFormat() : Data(FTextFormatData::Create(FText())) {}
// Parsing happens during construction, and a malformed pattern still gives a usable object with
// IsValid false. Data is therefore never null, even for a default format, which compiles the empty
// text.
FTextFormat::FTextFormat(const FText& InText) : Data(FTextFormatData::Create(InText)) {}
FTextFormat::FTextFormat(FText&& InText) : Data(FTextFormatData::Create(InText)) {}
FTextFormat::FTextFormat(const FTextFormat& Other) : Data(Other.Data) { FTextFormatData::AddRef(Data); }
// Shares the block instead of taking it, so the moved-from format keeps working.
FTextFormat::FTextFormat(FTextFormat&& Other) noexcept : Data(Other.Data) { FTextFormatData::AddRef(Data); }
FTextFormat::~FTextFormat() { FTextFormatData::Release(Data); }

FTextFormat& FTextFormat::operator=(const FTextFormat& Other)
{
	// Adding first keeps the block alive when a format is assigned to itself.
	FTextFormatData::AddRef(Other.Data);
	FTextFormatData::Release(Data);
	Data = Other.Data;
	return *this;
}

FTextFormat& FTextFormat::operator=(FTextFormat&& Other) noexcept { return *this = static_cast<const FTextFormat&>(Other); }

FTextFormat FTextFormat::FromString(const FString& InString) { return FTextFormat(FText::FromString(InString)); }
FTextFormat FTextFormat::FromString(FString&& InString) { return FTextFormat(FText::FromString(MoveTemp(InString))); }

const FText& FTextFormat::GetSourceText() const { return Data->SourceText; }
const FString& FTextFormat::GetSourceString() const { return Data->SourceText.ToString(); }
bool FTextFormat::IsValid() const { return Data->bIsValid; }

bool FTextFormat::IdenticalTo(const FTextFormat& Other) const
{
	// Formats with separate blocks are compared by FText::IdenticalTo, so patterns without keys
	// match only when their source texts share one block.
	return Data == Other.Data || Data->SourceText.IdenticalTo(Other.Data->SourceText);
}

void FTextFormat::GetFormatArgumentNames(TArray<FString>& OutArgumentNames) const
{
	// Names already in the array are kept. An empty array can take the whole list at once, because
	// the compiler has already removed repeats.
	if (OutArgumentNames.IsEmpty())
	{
		OutArgumentNames = Data->ArgumentNames;
		return;
	}
	for (const FString& Name : Data->ArgumentNames) { OutArgumentNames.AddUnique(Name); }
}

// FText::Format

FText FText::Format(FTextFormat Fmt, const FFormatNamedArguments& InArguments)
{
	// Fmt is held by value, so the compiled data lives until the call ends even if the caller's
	// format is replaced meanwhile.
	const FTextFormatData& FormatData = *Fmt.Data;
	if (!FormatData.bIsValid) { return MakeTransient(FString(FormatData.SourceText.ToString())); }
	FString Out;
	// Only a first guess at the length; longer output still grows the string.
	Out.Reserve(FormatData.SourceText.ToString().Len() + 16);
	// Names are looked up as text, so "{0}" here needs an argument named "0".
	FormatRange(FormatData, FormatData.Top, [&InArguments](const FSegment& Seg) { return InArguments.Find(Seg.Text); }, Out);
	return MakeTransient(MoveTemp(Out));
}

FText FText::Format(FTextFormat Fmt, const FFormatOrderedArguments& InArguments)
{
	const FTextFormatData& FormatData = *Fmt.Data;
	if (!FormatData.bIsValid) { return MakeTransient(FString(FormatData.SourceText.ToString())); }
	FString Out;
	Out.Reserve(FormatData.SourceText.ToString().Len() + 16);
	FormatRange(FormatData, FormatData.Top, [&InArguments](const FSegment& Seg) -> const FFormatArgumentValue* {
		// A name that is not a number has ArgIndex INDEX_NONE, which is no valid index. It is
		// therefore written back as "{Name}", as is a number past the end of the array.
		return InArguments.IsValidIndex(Seg.ArgIndex) ? &InArguments[Seg.ArgIndex] : nullptr;
	}, Out);
	return MakeTransient(MoveTemp(Out));
}

void FText::GetFormatPatternParameters(const FTextFormat& Fmt, TArray<FString>& ParameterNames)
{
	Fmt.GetFormatArgumentNames(ParameterNames);
}
