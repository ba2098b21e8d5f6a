#include "Serialization/JsonReader.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Dom/JsonObject.h"
#include "Dom/JsonValue.h"
#include "JsonTextUtils.h"
#include "Misc/Char.h"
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

	FORCEINLINE int32 HexValue(TCHAR C)
	{
		if (C >= '0' && C <= '9') { return C - '0'; }
		if (C >= 'a' && C <= 'f') { return C - 'a' + 10; }
		if (C >= 'A' && C <= 'F') { return C - 'A' + 10; }
		return -1;
	}

	// The member-name hash TMap<FString, ...> uses (FNV-1a over case-folded units), computed
	// while the name is still hot so the object is built without hashing each name again.
	FORCEINLINE uint32 HashMemberName(const TCHAR* Chars, int32 Count)
	{
		uint32 Hash = 2166136261u;
		for (int32 i = 0; i < Count; ++i) { Hash = (Hash ^ CharPrivate::FoldCase(Chars[i])) * 16777619u; }
		return Hash;
	}

	// A hash for finding text met before in this document: a few loads instead of a loop over
	// every unit. Matches are confirmed by comparing the text, so collisions only cost a probe.
	FORCEINLINE uint32 QuickTextHash(const TCHAR* Chars, int32 Count)
	{
		uint64 Head = 0;
		uint64 Tail = 0;
		if (Count >= 4)
		{
			std::memcpy(&Head, Chars, sizeof(Head));
			std::memcpy(&Tail, Chars + Count - 4, sizeof(Tail));
		}
		else
		{
			for (int32 i = 0; i < Count; ++i) { Head = (Head << 16) | uint64(Chars[i]); }
		}
		const uint64 Mixed = (Head * 0x9E3779B97F4A7C15ull) ^ ((Tail + uint64(Count)) * 0xC2B2AE3D27D4EB4Full);
		return uint32(Mixed >> 32) ^ uint32(Mixed);
	}

	// Equality of two short runs of units, four at a time.
	FORCEINLINE bool SameUnits(const TCHAR* A, const TCHAR* B, int32 Count)
	{
		int32 i = 0;
		for (; i + 4 <= Count; i += 4)
		{
			uint64 X, Y;
			std::memcpy(&X, A + i, sizeof(X));
			std::memcpy(&Y, B + i, sizeof(Y));
			if (X != Y) { return false; }
		}
		for (; i < Count; ++i)
		{
			if (A[i] != B[i]) { return false; }
		}
		return true;
	}

	struct FParseFrame
	{
		int32 ValueStart;
		int32 KeyStart;
		bool bObject;
	};

	struct FPendingKey
	{
		FString Name;
		uint32 Hash;
	};

	// The parser's working stacks, made for one read.
	struct FParseScratch
	{
		TArray<FParseFrame> Frames;
		TArray<TSharedPtr<FJsonValue>> Values;
		TArray<FPendingKey> Keys;
		TJsonPrintStream<TCHAR> Text;

		FParseScratch()
		{
			Frames.Reserve(32);
			Values.Reserve(256);
			Keys.Reserve(128);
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
			// Sized to the text, so small reads stay cheap and large ones keep finding room.
			while (NumInternedSlots < MaxInternedSlots && NumInternedSlots * 64 < Length) { NumInternedSlots *= 2; }
			InternedTable.SetNum(NumInternedSlots);
			Interned = InternedTable.GetData();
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
		FORCEINLINE void SkipWhiteSpace() { P = JsonPrivate::SkipWhiteSpace(P, End); }

		FORCENOINLINE bool Fail(const TCHAR* Message)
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
			FPendingKey& Key = Keys[Keys.Emplace()];
			const TCHAR* const Start = P + 1;
			const TCHAR* const Stop = JsonPrivate::FindStringStop(Start, End);
			if (LIKELY(Stop < End && *Stop == '"'))
			{
				const int32 Length = int32(Stop - Start);
				Key.Name = JsonPrivate::MakeString(Start, Length);
				Key.Hash = FindNameHash(Start, Length);
				P = Stop + 1;
			}
			else
			{
				P = Stop;
				if (!ParseStringRest(Key.Name, Start)) { return false; }
				Key.Hash = HashMemberName(*Key.Name, Key.Name.Len());
			}
			SkipWhiteSpace();
			if (P == End || *P != ':') { return Fail(TEXT("':' was expected after the member name.")); }
			++P;
			return true;
		}

		// The map hash of a member name. Objects of one document use the same few names over
		// and over, so each distinct name is hashed once.
		FORCEINLINE uint32 FindNameHash(const TCHAR* Chars, int32 Length)
		{
			if (Length > MaxInternedLength) { return HashMemberName(Chars, Length); }
			const uint32 Quick = QuickTextHash(Chars, Length);
			for (int32 Probe = 0; Probe < 8; ++Probe)
			{
				FKnownName& Slot = KnownNames[(Quick + uint32(Probe)) & (NumKnownNameSlots - 1)];
				if (!Slot.Chars)
				{
					const uint32 Hash = HashMemberName(Chars, Length);
					if (NumKnownNames < NumKnownNameSlots * 3 / 4)
					{
						Slot = FKnownName{Chars, Length, Quick, Hash};
						++NumKnownNames;
					}
					return Hash;
				}
				if (Slot.QuickHash == Quick && Slot.Length == Length && SameUnits(Slot.Chars, Chars, Length))
				{
					return Slot.MapHash;
				}
			}
			return HashMemberName(Chars, Length);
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
						if (bObject) { Value = CloseContainer(); }
						else
						{
							// Arrays cannot be changed once made, so empty ones are shared too; objects
							// can (AsObject gives them out for filling), so each gets its own.
							Frames.Pop(false);
							Value = Shared(EmptyArray, [] { return MakeShared<FJsonValueArray>(TArray<TSharedPtr<FJsonValue>>()); });
						}
						break;
					}
					if (bObject && !ParseMemberName()) { return false; }
					continue;
				}
				case '"':
					if (!ParseStringValue(Value)) { return false; }
					break;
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
			const FParseFrame Frame = Frames.Pop(false);
			const int32 Count = Values.Num() - Frame.ValueStart;
			TSharedPtr<FJsonValue>* const Elements = Values.GetData() + Frame.ValueStart;
			TSharedPtr<FJsonValue> Result;
			if (Frame.bObject)
			{
				TSharedRef<FJsonObject> Object = MakeShared<FJsonObject>();
				auto& Pairs = Object->Values.GetPairSet();
				Pairs.Reserve(Count);
				FPendingKey* const Names = Keys.GetData() + Frame.KeyStart;
				for (int32 i = 0; i < Count; ++i)
				{
					// A later member of the same name replaces the earlier one in its place.
					FPendingKey& Key = Names[i];
					const int32 Existing = Pairs.FindIndexByHash(Key.Hash, Key.Name);
					if (UNLIKELY(Existing != INDEX_NONE)) { Pairs.ReplaceAtIndex(Existing, MoveTemp(Key.Name), MoveTemp(Elements[i])); }
					else { Pairs.AddNewByHash(Key.Hash, MoveTemp(Key.Name), MoveTemp(Elements[i])); }
				}
				Keys.SetNum(Frame.KeyStart, false);
				Result = MakeShared<FJsonValueObject>(MoveTemp(Object));
			}
			else
			{
				TArray<TSharedPtr<FJsonValue>> Array;
				Array.Reserve(Count);
				for (int32 i = 0; i < Count; ++i) { Array.Add(MoveTemp(Elements[i])); }
				Result = MakeShared<FJsonValueArray>(MoveTemp(Array));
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

		// A string value; P is on the opening quote. Short texts met before in this document
		// reuse the earlier value, since names of types, speakers and enumerators repeat
		// throughout a file.
		bool ParseStringValue(TSharedPtr<FJsonValue>& OutValue)
		{
			const TCHAR* const Start = P + 1;
			const TCHAR* const Stop = JsonPrivate::FindStringStop(Start, End);
			if (UNLIKELY(Stop == End || *Stop != '"'))
			{
				P = Stop;
				FString Text;
				if (!ParseStringRest(Text, Start)) { return false; }
				OutValue = MakeShared<FJsonValueString>(MoveTemp(Text));
				return true;
			}

			const int32 Length = int32(Stop - Start);
			P = Stop + 1;
			if (Length == 0)
			{
				OutValue = Shared(EmptyString, [] { return MakeShared<FJsonValueString>(FString()); });
				return true;
			}
			if (Length > MaxInternedLength)
			{
				OutValue = MakeShared<FJsonValueString>(JsonPrivate::MakeString(Start, Length));
				return true;
			}

			const uint32 Hash = QuickTextHash(Start, Length);
			for (int32 Probe = 0; Probe < 8; ++Probe)
			{
				FInterned& Slot = Interned[(Hash + uint32(Probe)) & (NumInternedSlots - 1)];
				if (!Slot.Value.IsValid())
				{
					OutValue = MakeShared<FJsonValueString>(JsonPrivate::MakeString(Start, Length));
					if (NumInterned < NumInternedSlots * 3 / 4)
					{
						Slot = FInterned{Hash, Length, Start, OutValue};
						++NumInterned;
					}
					return true;
				}
				if (Slot.Hash == Hash && Slot.Length == Length && SameUnits(Slot.Chars, Start, Length))
				{
					OutValue = Slot.Value;
					return true;
				}
			}
			OutValue = MakeShared<FJsonValueString>(JsonPrivate::MakeString(Start, Length));
			return true;
		}

		// The rest of a string whose plain part [Start, P) was scanned already; P is on the
		// first unit that stopped the scan. Plain runs between escapes are copied whole.
		bool ParseStringRest(FString& Out, const TCHAR* Start)
		{
			Scratch.Reset();
			Scratch.Append(Start, int32(P - Start));
			while (P < End)
			{
				const TCHAR C = *P;
				if (C == '"')
				{
					Out = JsonPrivate::MakeString(Scratch.GetData(), Scratch.Num());
					++P;
					return true;
				}
				if (C < 0x20) { return Fail(TEXT("Control character in a string: it must be escaped.")); }
				// Only a backslash is left.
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
				const TCHAR* const Run = P;
				P = JsonPrivate::FindStringStop(P, End);
				Scratch.Append(Run, int32(P - Run));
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
			if (*P == '0')
			{
				++P;
			}
			else
			{
				// Up to 19 digits fit in the mantissa; the rest only scale it.
				const TCHAR* const DigitsStart = P;
				while (P < End && IsDigit(*P) && P - DigitsStart < 19) { Mantissa = Mantissa * 10 + uint64(*P - '0'); ++P; }
				SignificantDigits = int32(P - DigitsStart);
				while (P < End && IsDigit(*P)) { bTruncated = true; ++Exponent; ++P; }
			}
			if (P < End && *P == '.')
			{
				++P;
				if (P == End || !IsDigit(*P)) { return Fail(TEXT("Bad number: a digit was expected after '.'.")); }
				for (; P < End && IsDigit(*P); ++P)
				{
					if (SignificantDigits < 19)
					{
						Mantissa = Mantissa * 10 + uint64(*P - '0');
						if (Mantissa != 0) { ++SignificantDigits; }
						--Exponent;
					}
					else
					{
						bTruncated = true;
					}
				}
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
		// Member names met before, with their map hash.
		struct FKnownName
		{
			const TCHAR* Chars = nullptr;
			int32 Length = 0;
			uint32 QuickHash = 0;
			uint32 MapHash = 0;
		};
		static constexpr int32 NumKnownNameSlots = 512;
		FKnownName KnownNames[NumKnownNameSlots];
		int32 NumKnownNames = 0;

		// Long enough for names, enumerators and speakers; unique texts such as identifiers of 32
		// hexadecimal digits would only fill the table.
		static constexpr int32 MaxInternedLength = 24;
		static constexpr int32 MaxInternedSlots = 4096;
		int32 NumInternedSlots = 64;
		TArray<FInterned> InternedTable;
		FInterned* Interned = nullptr;
		int32 NumInterned = 0;

		static constexpr int32 NumSmallIntegers = 1024;
		TSharedPtr<FJsonValue> True;
		TSharedPtr<FJsonValue> False;
		TSharedPtr<FJsonValue> Null;
		TSharedPtr<FJsonValue> EmptyString;
		TSharedPtr<FJsonValue> EmptyArray;
		TSharedPtr<FJsonValue> SmallIntegers[NumSmallIntegers];

		TArray<FParseFrame>& Frames;
		TArray<TSharedPtr<FJsonValue>>& Values;
		TArray<FPendingKey>& Keys;
		TJsonPrintStream<TCHAR>& Scratch;
	};
}

template <class CharType>
bool TJsonReader<CharType>::ReadRoot(TSharedPtr<FJsonValue>& OutValue, EJson RequiredKind)
{
	ErrorMessage.Empty();
	LineNumber = 0;
	CharacterNumber = 0;

	FParseScratch Scratch;
	FJsonParser Parser(Text, TextLength, Scratch);
	TSharedPtr<FJsonValue> Value;
	if (Parser.Parse(Value, RequiredKind, MaxDepth))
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
