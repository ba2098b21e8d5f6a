#include "Misc/Guid.h"

#include <random>

#include "Misc/AssertionMacros.h"

namespace
{
	const TCHAR HexDigits[] = TEXT("0123456789ABCDEF");
	const TCHAR Base36Digits[] = TEXT("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
	const TCHAR Base64Digits[] = TEXT("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_");

	// The punctuated forms, 'X' standing for one hex digit; the digits, read in order, spell A, B, C, D.
	const TCHAR* ShapeOf(EGuidFormats Format)
	{
		switch (Format)
		{
		case EGuidFormats::Digits: return TEXT("XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX");
		case EGuidFormats::DigitsWithHyphens: return TEXT("XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX");
		case EGuidFormats::DigitsWithHyphensInBraces: return TEXT("{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}");
		case EGuidFormats::DigitsWithHyphensInParentheses: return TEXT("(XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX)");
		case EGuidFormats::HexValuesInBraces: return TEXT("{0xXXXXXXXX,0xXXXX,0xXXXX,{0xXX,0xXX,0xXX,0xXX,0xXX,0xXX,0xXX,0xXX}}");
		case EGuidFormats::UniqueObjectGuid: return TEXT("XXXXXXXX-XXXXXXXX-XXXXXXXX-XXXXXXXX");
		default: return nullptr;
		}
	}

	int32 HexValue(TCHAR C)
	{
		if (C >= TEXT('0') && C <= TEXT('9')) { return C - TEXT('0'); }
		if (C >= TEXT('A') && C <= TEXT('F')) { return C - TEXT('A') + 10; }
		if (C >= TEXT('a') && C <= TEXT('f')) { return C - TEXT('a') + 10; }
		return -1;
	}

	int32 Base36Value(TCHAR C)
	{
		if (C >= TEXT('0') && C <= TEXT('9')) { return C - TEXT('0'); }
		if (C >= TEXT('A') && C <= TEXT('Z')) { return C - TEXT('A') + 10; }
		if (C >= TEXT('a') && C <= TEXT('z')) { return C - TEXT('a') + 10; }
		return -1;
	}

	// Both the URL-safe alphabet we write and the standard one are read.
	int32 Base64Value(TCHAR C)
	{
		if (C >= TEXT('A') && C <= TEXT('Z')) { return C - TEXT('A'); }
		if (C >= TEXT('a') && C <= TEXT('z')) { return C - TEXT('a') + 26; }
		if (C >= TEXT('0') && C <= TEXT('9')) { return C - TEXT('0') + 52; }
		if (C == TEXT('-') || C == TEXT('+')) { return 62; }
		if (C == TEXT('_') || C == TEXT('/')) { return 63; }
		return -1;
	}

	using uint128 = unsigned __int128;

	uint128 ToNumber(const FGuid& Guid)
	{
		return (uint128(Guid.A) << 96) | (uint128(Guid.B) << 64) | (uint128(Guid.C) << 32) | uint128(Guid.D);
	}

	FGuid FromNumber(uint128 Value)
	{
		return FGuid(uint32(Value >> 96), uint32(Value >> 64), uint32(Value >> 32), uint32(Value));
	}

	void ToBytes(const FGuid& Guid, uint8 (&Bytes)[16])
	{
		const uint32 Parts[4] = {Guid.A, Guid.B, Guid.C, Guid.D};
		for (int32 Index = 0; Index < 16; ++Index)
		{
			Bytes[Index] = uint8(Parts[Index / 4] >> (8 * (Index % 4)));
		}
	}

	FGuid FromBytes(const uint8 (&Bytes)[16])
	{
		uint32 Parts[4] = {0, 0, 0, 0};
		for (int32 Index = 0; Index < 16; ++Index)
		{
			Parts[Index / 4] |= uint32(Bytes[Index]) << (8 * (Index % 4));
		}
		return FGuid(Parts[0], Parts[1], Parts[2], Parts[3]);
	}

	bool ParseShaped(const FString& Text, const TCHAR* Shape, FGuid& OutGuid)
	{
		if (Text.Len() != FCString::Strlen(Shape))
		{
			return false;
		}
		uint128 Value = 0;
		const TCHAR* Chars = *Text;
		for (int32 Index = 0; Shape[Index]; ++Index)
		{
			if (Shape[Index] == TEXT('X'))
			{
				const int32 Digit = HexValue(Chars[Index]);
				if (Digit < 0)
				{
					return false;
				}
				Value = (Value << 4) | uint128(Digit);
			}
			else if (Chars[Index] != Shape[Index])
			{
				return false;
			}
		}
		OutGuid = FromNumber(Value);
		return true;
	}

	bool ParseBase36(const FString& Text, FGuid& OutGuid)
	{
		if (Text.Len() != 25)
		{
			return false;
		}
		const uint128 Max = ~uint128(0);
		uint128 Value = 0;
		for (const TCHAR C : Text)
		{
			const int32 Digit = Base36Value(C);
			if (Digit < 0 || Value > (Max - uint128(Digit)) / 36)
			{
				return false;
			}
			Value = Value * 36 + uint128(Digit);
		}
		OutGuid = FromNumber(Value);
		return true;
	}

	bool ParseShort(const FString& Text, FGuid& OutGuid)
	{
		if (Text.Len() != 22)
		{
			return false;
		}
		uint8 Bytes[16];
		uint32 Bits = 0;
		int32 NumBits = 0;
		int32 NumBytes = 0;
		for (const TCHAR C : Text)
		{
			const int32 Digit = Base64Value(C);
			if (Digit < 0)
			{
				return false;
			}
			Bits = (Bits << 6) | uint32(Digit);
			NumBits += 6;
			if (NumBits >= 8)
			{
				NumBits -= 8;
				if (NumBytes < 16)
				{
					Bytes[NumBytes++] = uint8(Bits >> NumBits);
				}
			}
			Bits &= (1u << NumBits) - 1;
		}
		// 22 digits carry 132 bits; the 4 beyond the 16 bytes are zero in the canonical form.
		if (NumBytes != 16 || Bits != 0)
		{
			return false;
		}
		OutGuid = FromBytes(Bytes);
		return true;
	}

	struct FGuidGenerator
	{
		std::mt19937_64 Engine;

		FGuidGenerator() { Reseed(); }
		void Reseed()
		{
			std::random_device Device;
			std::seed_seq Seq{Device(), Device(), Device(), Device(), Device(), Device(), Device(), Device()};
			Engine.seed(Seq);
		}
	};

	FGuidGenerator& GetGenerator()
	{
		static FGuidGenerator Generator;
		return Generator;
	}
}

FGuid::FGuid(const FString& GuidString)
{
	Parse(GuidString, *this);
}

FGuid FGuid::NewGuid()
{
	std::mt19937_64& Engine = GetGenerator().Engine;
	FGuid Result;
	while (!Result.IsValid())
	{
		const uint64 High = Engine();
		const uint64 Low = Engine();
		Result = FGuid(uint32(High >> 32), uint32(High), uint32(Low >> 32), uint32(Low));
	}
	return Result;
}

void FGuid::SetNewGuidSeed(uint64 Seed)
{
	GetGenerator().Engine.seed(Seed);
}

void FGuid::ClearNewGuidSeed()
{
	GetGenerator().Reseed();
}

uint32& FGuid::operator[](int32 Index)
{
	check(Index >= 0 && Index < 4);
	return Index == 0 ? A : Index == 1 ? B : Index == 2 ? C : D;
}

const uint32& FGuid::operator[](int32 Index) const
{
	check(Index >= 0 && Index < 4);
	return Index == 0 ? A : Index == 1 ? B : Index == 2 ? C : D;
}

FString FGuid::ToString(EGuidFormats Format) const
{
	FString Result;
	AppendString(Result, Format);
	return Result;
}

void FGuid::AppendString(FString& Out, EGuidFormats Format) const
{
	TCHAR Buffer[72];
	int32 Length = 0;
	if (const TCHAR* Shape = ShapeOf(Format))
	{
		uint128 Value = ToNumber(*this);
		int32 Shift = 128;
		for (; Shape[Length]; ++Length)
		{
			if (Shape[Length] == TEXT('X'))
			{
				Shift -= 4;
				Buffer[Length] = HexDigits[uint32(Value >> Shift) & 0xF];
			}
			else
			{
				Buffer[Length] = Shape[Length];
			}
		}
	}
	else if (Format == EGuidFormats::Short)
	{
		uint8 Bytes[16];
		ToBytes(*this, Bytes);
		uint32 Bits = 0;
		int32 NumBits = 0;
		for (const uint8 Byte : Bytes)
		{
			Bits = (Bits << 8) | Byte;
			NumBits += 8;
			while (NumBits >= 6)
			{
				NumBits -= 6;
				Buffer[Length++] = Base64Digits[(Bits >> NumBits) & 0x3F];
			}
			Bits &= (1u << NumBits) - 1;
		}
		Buffer[Length++] = Base64Digits[(Bits << (6 - NumBits)) & 0x3F];
	}
	else
	{
		check(Format == EGuidFormats::Base36Encoded);
		uint128 Value = ToNumber(*this);
		Length = 25;
		for (int32 Index = Length - 1; Index >= 0; --Index)
		{
			Buffer[Index] = Base36Digits[uint32(Value % 36)];
			Value /= 36;
		}
	}
	Out.AppendChars(Buffer, Length);
}

bool FGuid::Parse(const FString& GuidString, FGuid& OutGuid)
{
	switch (GuidString.Len())
	{
	case 32: return ParseExact(GuidString, EGuidFormats::Digits, OutGuid);
	case 36: return ParseExact(GuidString, EGuidFormats::DigitsWithHyphens, OutGuid);
	case 38:
		return ParseExact(GuidString, (*GuidString)[0] == TEXT('{') ? EGuidFormats::DigitsWithHyphensInBraces : EGuidFormats::DigitsWithHyphensInParentheses, OutGuid);
	case 68: return ParseExact(GuidString, EGuidFormats::HexValuesInBraces, OutGuid);
	case 35: return ParseExact(GuidString, EGuidFormats::UniqueObjectGuid, OutGuid);
	case 22: return ParseExact(GuidString, EGuidFormats::Short, OutGuid);
	case 25: return ParseExact(GuidString, EGuidFormats::Base36Encoded, OutGuid);
	default: return false;
	}
}

bool FGuid::ParseExact(const FString& GuidString, EGuidFormats Format, FGuid& OutGuid)
{
	FGuid Result;
	bool bParsed = false;
	if (const TCHAR* Shape = ShapeOf(Format))
	{
		bParsed = ParseShaped(GuidString, Shape, Result);
	}
	else if (Format == EGuidFormats::Short)
	{
		bParsed = ParseShort(GuidString, Result);
	}
	else if (Format == EGuidFormats::Base36Encoded)
	{
		bParsed = ParseBase36(GuidString, Result);
	}
	if (bParsed)
	{
		OutGuid = Result;
	}
	return bParsed;
}
