#include "Serialization/JsonReader.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Dom/JsonObject.h"
#include "Dom/JsonValue.h"
#include "JsonTextUtils.h"
#include "Policies/JsonPrintPolicy.h"

namespace JsonPrivate
{
	bool ConvertNumberText(const TCHAR* Chars, int32 Count, double& OutNumber)
	{
		char Small[64];
		std::string Large;
		char* Narrow = Small;
		if (Count >= int32(sizeof(Small)))
		{
			Large.resize(SIZE_T(Count) + 1);
			Narrow = Large.data();
		}
		for (int32 i = 0; i < Count; ++i)
		{
			const TCHAR C = Chars[i];
			const bool bAllowed = (C >= '0' && C <= '9') || C == '-' || C == '+' || C == '.' || C == 'e' || C == 'E';
			if (!bAllowed) { return false; }
			Narrow[i] = char(C);
		}
		Narrow[Count] = '\0';

		double Number = 0.0;
		const std::from_chars_result Result = std::from_chars(Narrow, Narrow + Count, Number);
		if (Result.ec == std::errc::result_out_of_range)
		{
			// Too small rounds to zero (or a denormal); too large is refused. The text holds only
			// the characters checked above, so the C library's reading is locale-proof here.
			Number = std::strtod(Narrow, nullptr);
			if (std::isinf(Number)) { return false; }
		}
		else if (Result.ec != std::errc() || Result.ptr != Narrow + Count)
		{
			return false;
		}
		OutNumber = Number;
		return true;
	}

	bool ParseNumericText(const TCHAR* Chars, int32 Count, double& OutNumber)
	{
		const TCHAR* P = Chars;
		const TCHAR* const End = Chars + Count;
		if (P < End && (*P == '+' || *P == '-')) { ++P; }
		// from_chars takes no '+'.
		const TCHAR* const ConvertFrom = (Count > 0 && *Chars == '+') ? Chars + 1 : Chars;
		int32 Digits = 0;
		while (P < End && *P >= '0' && *P <= '9') { ++P; ++Digits; }
		if (P < End && *P == '.')
		{
			++P;
			while (P < End && *P >= '0' && *P <= '9') { ++P; ++Digits; }
		}
		if (Digits == 0) { return false; }
		if (P < End && (*P == 'e' || *P == 'E'))
		{
			++P;
			if (P < End && (*P == '+' || *P == '-')) { ++P; }
			int32 ExponentDigits = 0;
			while (P < End && *P >= '0' && *P <= '9') { ++P; ++ExponentDigits; }
			if (ExponentDigits == 0) { return false; }
		}
		if (P != End) { return false; }
		return ConvertNumberText(ConvertFrom, int32(End - ConvertFrom), OutNumber);
	}
}

namespace
{
	constexpr double ExactPowersOfTen[] = {
		1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11,
		1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

	FORCEINLINE bool IsDigit(TCHAR C) { return C >= '0' && C <= '9'; }
	FORCEINLINE bool IsWhiteSpace(TCHAR C) { return C == ' ' || C == '\n' || C == '\t' || C == '\r'; }

	FORCEINLINE int32 HexValue(TCHAR C)
	{
		if (C >= '0' && C <= '9') { return C - '0'; }
		if (C >= 'a' && C <= 'f') { return C - 'a' + 10; }
		if (C >= 'A' && C <= 'F') { return C - 'A' + 10; }
		return -1;
	}

	struct FParseFrame
	{
		int32 ValueStart;
		int32 KeyStart;
		bool bObject;
	};

	// The parser's working stacks. One set is kept between reads, so reading many documents does
	// not grow them afresh each time.
	struct FParseScratch
	{
		TArray<FParseFrame> Frames;
		TArray<TSharedPtr<FJsonValue>> Values;
		TArray<FString> Keys;
		TJsonPrintStream<TCHAR> Text;

		void Reset()
		{
			// Keeps the storage for the next read.
			Frames.SetNum(0, false);
			Values.SetNum(0, false);
			Keys.SetNum(0, false);
			Text.Reset();
		}
	};

	// One pass over the text with an explicit stack of open containers: no recursion, no token
	// objects. Finished values wait on a scratch stack until their container closes, so each
	// array and object is allocated once at its final size.
	class FJsonParser
	{
	public:
		FJsonParser(const TCHAR* InBegin, int32 Length, FParseScratch& InScratch)
			: P(InBegin), End(InBegin + Length), Frames(InScratch.Frames), Values(InScratch.Values), Keys(InScratch.Keys), Scratch(InScratch.Text)
		{
		}

		bool Parse(TSharedPtr<FJsonValue>& OutValue, EJson RequiredKind, int32 MaxDepth)
		{
			SkipWhiteSpace();
			if (P == End) { return Fail(TEXT("Unexpected end of input: a value was expected.")); }
			if (RequiredKind == EJson::Object && *P != '{') { return Fail(TEXT("The text is not a JSON object: '{' was expected.")); }
			if (RequiredKind == EJson::Array && *P != '[') { return Fail(TEXT("The text is not a JSON array: '[' was expected.")); }
			if (!ParseValue(OutValue, MaxDepth)) { return false; }
			SkipWhiteSpace();
			if (P != End) { return Fail(TEXT("Unexpected text after the end of the JSON value.")); }
			return true;
		}

		const TCHAR* GetErrorPosition() const { return ErrorAt; }
		const TCHAR* GetError() const { return Error; }

	private:
		FORCEINLINE void SkipWhiteSpace()
		{
			while (P < End && IsWhiteSpace(*P)) { ++P; }
		}

		bool Fail(const TCHAR* Message)
		{
			Error = Message;
			ErrorAt = P;
			return false;
		}

		// After '{' or ',' in an object: the member name and its colon.
		bool ParseMemberName()
		{
			SkipWhiteSpace();
			if (P == End) { return Fail(TEXT("Unexpected end of input: a member name was expected.")); }
			if (*P != '"') { return Fail(TEXT("A member name in quotes was expected.")); }
			FString& Key = Keys[Keys.Emplace()];
			if (!ParseString(Key)) { return false; }
			SkipWhiteSpace();
			if (P == End || *P != ':') { return Fail(TEXT("':' was expected after the member name.")); }
			++P;
			return true;
		}

		bool ParseValue(TSharedPtr<FJsonValue>& OutValue, int32 MaxDepth)
		{
			TSharedPtr<FJsonValue> Value;
			for (;;)
			{
				// A value starts here, or an open container closes at once.
				SkipWhiteSpace();
				if (P == End) { return Fail(TEXT("Unexpected end of input: a value was expected.")); }
				switch (*P)
				{
				case '{':
				case '[':
				{
					const bool bObject = *P == '{';
					if (Frames.Num() >= MaxDepth) { return Fail(TEXT("Containers are nested too deeply.")); }
					++P;
					Frames.Add(FParseFrame{Values.Num(), Keys.Num(), bObject});
					SkipWhiteSpace();
					if (P < End && *P == (bObject ? '}' : ']'))
					{
						++P;
						Value = CloseContainer();
						break;
					}
					if (bObject && !ParseMemberName()) { return false; }
					continue;
				}
				case '"':
				{
					if (End - P >= 2 && P[1] == '"')
					{
						P += 2;
						Value = Shared(EmptyString, [] { return MakeShared<FJsonValueString>(FString()); });
						break;
					}
					if (!ParseStringValue(Value)) { return false; }
					break;
				}
				case 't':
					if (!ParseLiteral(TEXT("true"), 4)) { return false; }
					Value = Shared(True, [] { return MakeShared<FJsonValueBoolean>(true); });
					break;
				case 'f':
					if (!ParseLiteral(TEXT("false"), 5)) { return false; }
					Value = Shared(False, [] { return MakeShared<FJsonValueBoolean>(false); });
					break;
				case 'n':
					if (!ParseLiteral(TEXT("null"), 4)) { return false; }
					Value = Shared(Null, [] { return MakeShared<FJsonValueNull>(); });
					break;
				default:
				{
					if (*P != '-' && !IsDigit(*P)) { return Fail(TEXT("Unexpected character: a value was expected.")); }
					double Number;
					if (!ParseNumber(Number)) { return false; }
					Value = MakeNumber(Number);
					break;
				}
				}

				// A value is complete: hand it to its container, then close every container
				// that ends here.
				for (;;)
				{
					if (Frames.Num() == 0)
					{
						OutValue = MoveTemp(Value);
						return true;
					}
					Values.Add(MoveTemp(Value));
					SkipWhiteSpace();
					if (P == End) { return Fail(TEXT("Unexpected end of input: ',' or the end of the container was expected.")); }
					const bool bObject = Frames.Last().bObject;
					if (*P == ',')
					{
						++P;
						if (bObject && !ParseMemberName()) { return false; }
						break;
					}
					if (*P != (bObject ? '}' : ']'))
					{
						return Fail(bObject ? TEXT("',' or '}' was expected.") : TEXT("',' or ']' was expected."));
					}
					++P;
					Value = CloseContainer();
				}
			}
		}

		// Values cannot be changed once made, so one document shares a single instance of each
		// literal, of the empty string and of each small non-negative integer: fewer allocations
		// to make and to free.
		template <typename MakerType>
		FORCEINLINE const TSharedPtr<FJsonValue>& Shared(TSharedPtr<FJsonValue>& Slot, MakerType Make)
		{
			if (UNLIKELY(!Slot.IsValid())) { Slot = Make(); }
			return Slot;
		}
		FORCEINLINE TSharedPtr<FJsonValue> MakeNumber(double Number)
		{
			if (Number >= 0.0 && Number < double(NumSmallIntegers) && !std::signbit(Number))
			{
				const int32 Index = int32(Number);
				if (double(Index) == Number)
				{
					return Shared(SmallIntegers[Index], [Number] { return MakeShared<FJsonValueNumber>(Number); });
				}
			}
			return MakeShared<FJsonValueNumber>(Number);
		}

		TSharedPtr<FJsonValue> CloseContainer()
		{
			const FParseFrame Frame = Frames.Pop();
			const int32 Count = Values.Num() - Frame.ValueStart;
			TSharedPtr<FJsonValue> Result;
			if (Frame.bObject)
			{
				TSharedRef<FJsonObject> Object = MakeShared<FJsonObject>();
				Object->Values.Reserve(Count);
				for (int32 i = 0; i < Count; ++i)
				{
					// A later member of the same name replaces the earlier one in its place.
					Object->Values.Add(MoveTemp(Keys[Frame.KeyStart + i]), MoveTemp(Values[Frame.ValueStart + i]));
				}
				Keys.SetNum(Frame.KeyStart, false);
				Result = MakeShared<FJsonValueObject>(MoveTemp(Object));
			}
			else
			{
				TArray<TSharedPtr<FJsonValue>> Elements;
				Elements.Reserve(Count);
				for (int32 i = 0; i < Count; ++i) { Elements.Add(MoveTemp(Values[Frame.ValueStart + i])); }
				Result = MakeShared<FJsonValueArray>(MoveTemp(Elements));
			}
			Values.SetNum(Frame.ValueStart, false);
			return Result;
		}

		bool ParseLiteral(const TCHAR* Literal, int32 Length)
		{
			if (End - P < Length) { return Fail(TEXT("Unknown word: true, false or null was expected.")); }
			for (int32 i = 0; i < Length; ++i)
			{
				if (P[i] != Literal[i]) { return Fail(TEXT("Unknown word: true, false or null was expected.")); }
			}
			P += Length;
			return true;
		}

		// A string value. Short texts met before in this document reuse the earlier value, since
		// names of types, speakers and enumerators repeat throughout a file.
		bool ParseStringValue(TSharedPtr<FJsonValue>& OutValue)
		{
			const TCHAR* const Start = P + 1;
			const TCHAR* Scan = Start;
			while (Scan < End && Scan - Start <= MaxInternedLength && *Scan != '"' && *Scan != '\\' && *Scan >= 0x20) { ++Scan; }
			if (Scan == End || *Scan != '"' || Scan - Start > MaxInternedLength)
			{
				FString Text;
				if (!ParseString(Text)) { return false; }
				OutValue = MakeShared<FJsonValueString>(MoveTemp(Text));
				return true;
			}

			const int32 Length = int32(Scan - Start);
			uint32 Hash = 2166136261u;
			for (int32 i = 0; i < Length; ++i) { Hash = (Hash ^ uint32(Start[i])) * 16777619u; }
			P = Scan + 1;
			for (int32 Probe = 0; Probe < 8; ++Probe)
			{
				FInterned& Slot = Interned[(Hash + uint32(Probe)) & (NumInternedSlots - 1)];
				if (!Slot.Value.IsValid())
				{
					OutValue = MakeShared<FJsonValueString>(FString(Length, Start));
					if (NumInterned < NumInternedSlots * 3 / 4)
					{
						Slot = FInterned{Hash, Length, Start, OutValue};
						++NumInterned;
					}
					return true;
				}
				if (Slot.Hash == Hash && Slot.Length == Length && std::memcmp(Slot.Chars, Start, SIZE_T(Length) * sizeof(TCHAR)) == 0)
				{
					OutValue = Slot.Value;
					return true;
				}
			}
			OutValue = MakeShared<FJsonValueString>(FString(Length, Start));
			return true;
		}

		// P is on the opening quote.
		bool ParseString(FString& Out)
		{
			++P;
			const TCHAR* const Start = P;
			while (P < End)
			{
				const TCHAR C = *P;
				if (C == '"')
				{
					Out = FString(int32(P - Start), Start);
					++P;
					return true;
				}
				if (C == '\\') { return ParseEscapedString(Out, Start); }
				if (C < 0x20) { return Fail(TEXT("Control character in a string: it must be escaped.")); }
				++P;
			}
			return Fail(TEXT("Unterminated string."));
		}

		// The slow path once a backslash is met; [Start, P) holds plain characters already.
		bool ParseEscapedString(FString& Out, const TCHAR* Start)
		{
			Scratch.Reset();
			Scratch.Append(Start, int32(P - Start));
			while (P < End)
			{
				const TCHAR C = *P;
				if (C == '"')
				{
					Out = FString(Scratch.Num(), Scratch.GetData());
					++P;
					return true;
				}
				if (C < 0x20) { return Fail(TEXT("Control character in a string: it must be escaped.")); }
				if (C != '\\')
				{
					Scratch.Append(C);
					++P;
					continue;
				}
				++P;
				if (P == End) { break; }
				switch (*P)
				{
				case '"': Scratch.Append(TCHAR('"')); break;
				case '\\': Scratch.Append(TCHAR('\\')); break;
				case '/': Scratch.Append(TCHAR('/')); break;
				case 'b': Scratch.Append(TCHAR(0x08)); break;
				case 'f': Scratch.Append(TCHAR(0x0C)); break;
				case 'n': Scratch.Append(TCHAR('\n')); break;
				case 'r': Scratch.Append(TCHAR('\r')); break;
				case 't': Scratch.Append(TCHAR('\t')); break;
				case 'u':
				{
					// Each \uXXXX is one UTF-16 code unit, so a surrogate pair written as two
					// escapes comes back as the pair, and a lone surrogate as itself.
					if (End - P < 5) { P = End; return Fail(TEXT("Unterminated \\u escape.")); }
					int32 Unit = 0;
					for (int32 i = 1; i <= 4; ++i)
					{
						const int32 Digit = HexValue(P[i]);
						if (Digit < 0) { return Fail(TEXT("Bad \\u escape: four hexadecimal digits were expected.")); }
						Unit = Unit * 16 + Digit;
					}
					Scratch.Append(TCHAR(Unit));
					P += 4;
					break;
				}
				default:
					return Fail(TEXT("Unknown escape sequence in a string."));
				}
				++P;
			}
			return Fail(TEXT("Unterminated string."));
		}

		// RFC 8259 number grammar. Short numbers convert exactly in floating point; the rest
		// go through the correctly rounded library conversion.
		bool ParseNumber(double& OutNumber)
		{
			const TCHAR* const Start = P;
			const bool bNegative = *P == '-';
			if (bNegative) { ++P; }
			if (P == End || !IsDigit(*P)) { return Fail(TEXT("Bad number: a digit was expected.")); }

			uint64 Mantissa = 0;
			int32 SignificantDigits = 0;
			int32 Exponent = 0;
			bool bTruncated = false;
			auto AddDigit = [&](int32 Digit, bool bFraction)
			{
				if (SignificantDigits < 19)
				{
					Mantissa = Mantissa * 10 + uint64(Digit);
					if (Mantissa != 0) { ++SignificantDigits; }
					if (bFraction) { --Exponent; }
				}
				else
				{
					bTruncated = true;
					if (!bFraction) { ++Exponent; }
				}
			};

			if (*P == '0')
			{
				++P;
			}
			else
			{
				while (P < End && IsDigit(*P)) { AddDigit(*P - '0', false); ++P; }
			}
			if (P < End && *P == '.')
			{
				++P;
				if (P == End || !IsDigit(*P)) { return Fail(TEXT("Bad number: a digit was expected after '.'.")); }
				while (P < End && IsDigit(*P)) { AddDigit(*P - '0', true); ++P; }
			}
			if (P < End && (*P == 'e' || *P == 'E'))
			{
				++P;
				bool bNegativeExponent = false;
				if (P < End && (*P == '+' || *P == '-')) { bNegativeExponent = *P == '-'; ++P; }
				if (P == End || !IsDigit(*P)) { return Fail(TEXT("Bad number: a digit was expected in the exponent.")); }
				int32 ExponentValue = 0;
				while (P < End && IsDigit(*P))
				{
					if (ExponentValue < 100000) { ExponentValue = ExponentValue * 10 + (*P - '0'); }
					++P;
				}
				Exponent += bNegativeExponent ? -ExponentValue : ExponentValue;
			}

			if (!bTruncated && Mantissa <= (uint64(1) << 53))
			{
				double Number = double(Mantissa);
				bool bExact = true;
				if (Mantissa == 0 || Exponent == 0) {}
				else if (Exponent > 0 && Exponent <= 22) { Number *= ExactPowersOfTen[Exponent]; }
				else if (Exponent < 0 && Exponent >= -22) { Number /= ExactPowersOfTen[-Exponent]; }
				else { bExact = false; }
				if (bExact)
				{
					OutNumber = bNegative ? -Number : Number;
					return true;
				}
			}
			if (!JsonPrivate::ConvertNumberText(Start, int32(P - Start), OutNumber))
			{
				P = Start;
				return Fail(TEXT("Number out of range."));
			}
			return true;
		}

		const TCHAR* P;
		const TCHAR* const End;
		const TCHAR* Error = TEXT("");
		const TCHAR* ErrorAt = nullptr;

		// Short unescaped string values, by the text they were read from.
		struct FInterned
		{
			uint32 Hash = 0;
			int32 Length = 0;
			const TCHAR* Chars = nullptr;
			TSharedPtr<FJsonValue> Value;
		};
		static constexpr int32 MaxInternedLength = 32;
		static constexpr int32 NumInternedSlots = 512;
		FInterned Interned[NumInternedSlots];
		int32 NumInterned = 0;

		static constexpr int32 NumSmallIntegers = 1024;
		TSharedPtr<FJsonValue> True;
		TSharedPtr<FJsonValue> False;
		TSharedPtr<FJsonValue> Null;
		TSharedPtr<FJsonValue> EmptyString;
		TSharedPtr<FJsonValue> SmallIntegers[NumSmallIntegers];

		TArray<FParseFrame>& Frames;
		TArray<TSharedPtr<FJsonValue>>& Values;
		TArray<FString>& Keys;
		TJsonPrintStream<TCHAR>& Scratch;
	};
}

namespace
{
	struct FKeptTextBuffer
	{
		// Texts longer than this get a buffer of their own, so the kept one stays modest.
		static constexpr int32 MaxKeptLength = 1 << 24;

		~FKeptTextBuffer() { std::free(Data); }

		TCHAR* Data = nullptr;
		int32 Capacity = 0;
		bool bInUse = false;
	};
	FKeptTextBuffer KeptText;
}

template <class CharType>
void TJsonReader<CharType>::CopyText(const TCHAR* Chars, int32 Count)
{
	TextLength = Count;
	if (!KeptText.bInUse && Count <= FKeptTextBuffer::MaxKeptLength)
	{
		if (!KeptText.Data || Count > KeptText.Capacity)
		{
			std::free(KeptText.Data);
			KeptText.Capacity = Count > 4096 ? Count : 4096;
			KeptText.Data = static_cast<TCHAR*>(std::malloc(SIZE_T(KeptText.Capacity) * sizeof(TCHAR)));
			check(KeptText.Data != nullptr);
		}
		if (Count > 0) { std::memcpy(KeptText.Data, Chars, SIZE_T(Count) * sizeof(TCHAR)); }
		KeptText.bInUse = true;
		bHoldsKeptBuffer = true;
		Text = KeptText.Data;
		return;
	}
	Content = FString(Count, Chars);
	Text = *Content;
}

template <class CharType>
void TJsonReader<CharType>::ReleaseText()
{
	if (bHoldsKeptBuffer)
	{
		KeptText.bInUse = false;
		bHoldsKeptBuffer = false;
	}
}

template <class CharType>
bool TJsonReader<CharType>::ReadRoot(TSharedPtr<FJsonValue>& OutValue, EJson RequiredKind)
{
	ErrorMessage.Empty();
	LineNumber = 0;
	CharacterNumber = 0;

	// Everything runs on one thread; the kept scratch is only taken when no read is using it.
	static FParseScratch KeptScratch;
	static bool bKeptScratchInUse = false;
	FParseScratch LocalScratch;
	const bool bUseKept = !bKeptScratchInUse;
	FParseScratch& Scratch = bUseKept ? KeptScratch : LocalScratch;
	bKeptScratchInUse = true;

	FJsonParser Parser(Text, TextLength, Scratch);
	TSharedPtr<FJsonValue> Value;
	const bool bParsed = Parser.Parse(Value, RequiredKind, MaxDepth);
	Scratch.Reset();
	if (bUseKept) { bKeptScratchInUse = false; }
	if (bParsed)
	{
		OutValue = MoveTemp(Value);
		return true;
	}

	// Lines and columns are counted only once something failed.
	const TCHAR* const At = Parser.GetErrorPosition();
	uint32 Line = 1;
	const TCHAR* LineStart = Text;
	for (const TCHAR* C = Text; C < At; ++C)
	{
		if (*C == '\n')
		{
			++Line;
			LineStart = C + 1;
		}
	}
	LineNumber = Line;
	CharacterNumber = uint32(At - LineStart) + 1;
	ErrorMessage = FString::Printf(TEXT("%s Line: %u Ch: %u"), Parser.GetError(), LineNumber, CharacterNumber);
	return false;
}

template class TJsonReader<TCHAR>;
