/*
 * Turns property values into text and back, and supplies the type-dependent copying, comparing and
 * linking that struct, array, set and map properties need. An import enters through
 * FProperty::ImportText, which rejects null pointers and hands over to the type's
 * ImportText_Internal; the result is the position just after the value, or null when the text is
 * refused. Structs and containers recurse into their inner properties with PPF_Delimited added, so
 * nested strings are quoted and a comma or bracket inside them cannot end the value. They build an
 * imported value in temporary storage and copy it over the target once the closing bracket has
 * been read. LinkInternal must run on inner properties before their container, which derives its
 * own flags from theirs.
 */
#include "UObject/PropertyTypes.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <new>

#include "Misc/Char.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

// The root of the field class chain, hence the null super class. The function-local static is
// built on the first call, so it does not depend on the order in which other globals are
// initialised.
FFieldClass* FField::StaticClass()
{
	static FFieldClass Class(TEXT("Field"), 0, nullptr);
	return &Class;
}

// Climbs the OwnerField links until it meets a field that a struct owns directly. The inner
// property of an array, for example, has no OwnerStruct of its own and resolves to the struct that
// holds the array. A chain that ends without a struct gives null.
UStruct* FField::GetOwnerStruct() const
{
	const FField* Field = this;
	while (Field && !Field->OwnerStruct) { Field = Field->OwnerField; }
	return Field ? Field->OwnerStruct : nullptr;
}

UObject* FField::GetOwnerUObject() const
{
	return GetOwnerStruct();
}

IMPLEMENT_FIELD(FProperty)
IMPLEMENT_FIELD(FNumericProperty)
IMPLEMENT_FIELD(FInt8Property)
IMPLEMENT_FIELD(FInt16Property)
IMPLEMENT_FIELD(FIntProperty)
IMPLEMENT_FIELD(FInt64Property)
IMPLEMENT_FIELD(FUInt16Property)
IMPLEMENT_FIELD(FUInt32Property)
IMPLEMENT_FIELD(FUInt64Property)
IMPLEMENT_FIELD(FFloatProperty)
IMPLEMENT_FIELD(FDoubleProperty)
IMPLEMENT_FIELD(FByteProperty)
IMPLEMENT_FIELD(FBoolProperty)
IMPLEMENT_FIELD(FEnumProperty)
IMPLEMENT_FIELD(FNameProperty)
IMPLEMENT_FIELD(FStrProperty)
IMPLEMENT_FIELD(FTextProperty)
IMPLEMENT_FIELD(FStructProperty)
IMPLEMENT_FIELD(FObjectPropertyBase)
IMPLEMENT_FIELD(FObjectProperty)
IMPLEMENT_FIELD(FClassProperty)
IMPLEMENT_FIELD(FArrayProperty)
IMPLEMENT_FIELD(FSetProperty)
IMPLEMENT_FIELD(FMapProperty)
IMPLEMENT_FIELD(FDelegateProperty)
IMPLEMENT_FIELD(FWeakObjectProperty)
IMPLEMENT_FIELD(FInterfaceProperty)
IMPLEMENT_FIELD(FSoftObjectProperty)
IMPLEMENT_FIELD(FSoftClassProperty)
IMPLEMENT_FIELD(FMulticastDelegateProperty)

// ---- text helpers ----

namespace UE::CoreUObject::Private
{
	namespace
	{
		// Widens one char at a time, which is correct for ASCII only. That suffices here because
		// the callers pass numbers formatted by snprintf. Text must be non-null and
		// null-terminated.
		FString FromAnsi(const char* Text)
		{
			FString Result;
			for (const char* C = Text; *C; ++C) { Result.AppendChar(TCHAR(*C)); }
			return Result;
		}

		// Skips spaces and tabs but not line breaks, so a value that starts on a new line is not
		// found by the parsers below.
		const TCHAR* SkipSpaces(const TCHAR* Buffer)
		{
			while (*Buffer == TEXT(' ') || *Buffer == TEXT('\t')) { ++Buffer; }
			return Buffer;
		}
	}

	FString FormatNumber(int64 Value)
	{
		// The longest output is INT64_MIN, "-9223372036854775808": 20 characters and the
		// terminator, well inside 32.
		char Buffer[32];
		std::snprintf(Buffer, sizeof(Buffer), "%lld", static_cast<long long>(Value));
		return FromAnsi(Buffer);
	}

	FString FormatNumber(uint64 Value)
	{
		char Buffer[32];
		std::snprintf(Buffer, sizeof(Buffer), "%llu", static_cast<unsigned long long>(Value));
		return FromAnsi(Buffer);
	}

	// Tries growing precision until strtod returns the same value, comparing as float when
	// bIsFloat is set so that a float does not drag along double digits. Float 0.1 stops at
	// precision 6 with "0.1", while float 16777216 fails at 6 and 7 and succeeds at 8 as
	// "16777216", which then gains ".0".
	FString FormatNumber(double Value, bool bIsFloat)
	{
		char Buffer[64];
		// The shortest text that reads back as the same value, with at least one fractional digit.
		const int Start = bIsFloat ? 6 : 15;
		// 17 significant digits are enough for a double to survive the round trip, so the last
		// pass leaves a usable buffer even if no earlier one matched. A NaN never equals itself
		// and simply runs to the end.
		for (int Precision = Start; Precision <= 17; ++Precision)
		{
			std::snprintf(Buffer, sizeof(Buffer), "%.*g", Precision, Value);
			const double Back = std::strtod(Buffer, nullptr);
			if (bIsFloat ? float(Back) == float(Value) : Back == Value) { break; }
		}
		FString Result = FromAnsi(Buffer);
		// An exponent already marks the number as floating point, so 1e+20 is left alone while 1
		// becomes 1.0. Infinity and NaN are excluded because "inf.0" would be meaningless.
		if (std::isfinite(Value) && !Result.Contains(TEXT(".")) && !Result.Contains(TEXT("e"))) { Result += TEXT(".0"); }
		return Result;
	}

	// Reads decimal digits after optional blanks and one optional '+'. OutValue and End are
	// written only on success, so a caller's variables keep their contents when the text has no
	// digits or the number overflows.
	bool ParseUnsigned(const TCHAR* Buffer, uint64& OutValue, const TCHAR*& End)
	{
		const TCHAR* P = SkipSpaces(Buffer);
		if (*P == TEXT('+')) { ++P; }
		if (*P < TEXT('0') || *P > TEXT('9')) { return false; }
		uint64 Value = 0;
		for (; *P >= TEXT('0') && *P <= TEXT('9'); ++P)
		{
			const uint64 Digit = uint64(*P - TEXT('0'));
			// Tests for overflow before multiplying, since unsigned arithmetic would wrap
			// silently. With Value at 1844674407370955161, digit 5 gives exactly UINT64_MAX and
			// passes; for digit 6 the limit drops to 1844674407370955160 and the number is
			// refused.
			if (Value > (UINT64_MAX - Digit) / 10) { return false; }
			Value = Value * 10 + Digit;
		}
		OutValue = Value;
		End = P;
		return true;
	}

	// Takes the sign itself and leaves the digits to ParseUnsigned, then checks that the magnitude
	// fits the signed range. As there, the outputs change only on success.
	bool ParseSigned(const TCHAR* Buffer, int64& OutValue, const TCHAR*& End)
	{
		const TCHAR* P = SkipSpaces(Buffer);
		const bool bNegative = *P == TEXT('-');
		if (bNegative || *P == TEXT('+')) { ++P; }
		uint64 Magnitude = 0;
		const TCHAR* DigitsEnd = nullptr;
		// ParseUnsigned accepts a leading '+', so a second sign has to be refused here; otherwise
		// "-+5" would read as -5.
		if (*P == TEXT('+') || *P == TEXT('-') || !ParseUnsigned(P, Magnitude, DigitsEnd)) { return false; }
		// The negative range reaches one further than the positive one: magnitude
		// 9223372036854775808 is valid with a minus sign, as INT64_MIN, and too large without it.
		if (bNegative ? Magnitude > uint64(INT64_MAX) + 1 : Magnitude > uint64(INT64_MAX)) { return false; }
		// Negating while still unsigned wraps in a defined way. Converting to int64 first and
		// negating afterwards would overflow for INT64_MIN.
		OutValue = bNegative ? int64(0 - Magnitude) : int64(Magnitude);
		End = DigitsEnd;
		return true;
	}

	// Copies the characters that fit a plain decimal grammar into a char buffer and lets strtod
	// convert that copy. Because the grammar is checked here, forms that strtod would accept by
	// itself, such as "inf", "nan" or hexadecimal, are refused. "5.", ".5" and "5" all pass, since
	// a single digit on either side of the point is enough.
	bool ParseDouble(const TCHAR* Buffer, double& OutValue, const TCHAR*& End)
	{
		const TCHAR* P = SkipSpaces(Buffer);
		char Ascii[128];
		int32 Length = 0;
		// Keeps the last of the 128 bytes free for the terminator. A number with too many
		// characters makes the parse fail instead of being cut short to a different value.
		auto Push = [&](TCHAR C) { if (Length < 127) { Ascii[Length++] = char(C); return true; } return false; };
		if (*P == TEXT('+') || *P == TEXT('-')) { Push(*P++); }
		int32 Digits = 0;
		while (*P >= TEXT('0') && *P <= TEXT('9')) { if (!Push(*P++)) { return false; } ++Digits; }
		if (*P == TEXT('.'))
		{
			Push(*P++);
			while (*P >= TEXT('0') && *P <= TEXT('9')) { if (!Push(*P++)) { return false; } ++Digits; }
		}
		if (Digits == 0) { return false; }
		if (*P == TEXT('e') || *P == TEXT('E'))
		{
			// Looks ahead before consuming the 'e': it belongs to the number only if a digit
			// follows, with or without a sign. For "2em" the value is 2 and End points at the 'e'.
			const TCHAR* Exponent = P + 1;
			if (*Exponent == TEXT('+') || *Exponent == TEXT('-')) { ++Exponent; }
			if (*Exponent >= TEXT('0') && *Exponent <= TEXT('9'))
			{
				Push(*P++);
				if (*P == TEXT('+') || *P == TEXT('-')) { Push(*P++); }
				while (*P >= TEXT('0') && *P <= TEXT('9')) { if (!Push(*P++)) { return false; } }
			}
		}
		// A C++ style suffix as in "1.5f" is consumed so that End lies behind it, but it is not
		// pushed into the buffer.
		if (*P == TEXT('f') || *P == TEXT('F')) { ++P; }
		Ascii[Length] = 0;
		OutValue = std::strtod(Ascii, nullptr);
		End = P;
		return true;
	}

	// Reads either a quoted string with escapes or a bare word, and returns the position after it,
	// or null. Out is cleared first, so its old contents are lost even on failure. An empty result
	// is possible only through the quoted form "", because a bare word needs at least one
	// character.
	const TCHAR* ReadToken(const TCHAR* Buffer, FString& Out, bool bDottedNames)
	{
		const TCHAR* P = SkipSpaces(Buffer);
		Out.Empty();
		if (*P == TEXT('"'))
		{
			++P;
			while (*P && *P != TEXT('"'))
			{
				if (*P == TEXT('\\'))
				{
					++P;
					switch (*P)
					{
					case TEXT('n'): Out.AppendChar(TEXT('\n')); break;
					case TEXT('r'): Out.AppendChar(TEXT('\r')); break;
					case TEXT('t'): Out.AppendChar(TEXT('\t')); break;
					// The text ended right after a backslash. Leaving here keeps the step below
					// from moving past the terminator.
					case 0: return nullptr;
					default: Out.AppendChar(*P); break;
					}
					++P;
					continue;
				}
				Out.AppendChar(*P++);
			}
			// The loop also stops at the end of the text, so a missing closing quote is told apart
			// here and refused.
			if (*P != TEXT('"')) { return nullptr; }
			return P + 1;
		}
		// A bare word ends at the first character outside this set, so commas, brackets, '=' and
		// blanks act as separators. '+' and '-' are in the set to let signed numbers through.
		// bDottedNames adds the characters that object paths and the Class'Path' form need;
		// without it "a.b" yields "a".
		while (*P && (FChar::IsAlnum(*P) || *P == TEXT('_') || *P == TEXT('-') || *P == TEXT('+') ||
			(bDottedNames && (*P == TEXT('.') || *P == TEXT(':') || *P == TEXT('/') || *P == TEXT('\'')))))
		{
			Out.AppendChar(*P++);
		}
		return Out.IsEmpty() ? nullptr : P;
	}

	// The counterpart of the quoted branch of ReadToken: what is escaped here is exactly what that
	// branch decodes, so a string comes back unchanged. A new escape has to be added on both
	// sides.
	void AppendQuoted(FString& Out, const FString& Value)
	{
		Out.AppendChar(TEXT('"'));
		for (const TCHAR C : Value)
		{
			switch (C)
			{
			case TEXT('"'): Out += TEXT("\\\""); break;
			case TEXT('\\'): Out += TEXT("\\\\"); break;
			case TEXT('\n'): Out += TEXT("\\n"); break;
			case TEXT('\r'): Out += TEXT("\\r"); break;
			case TEXT('\t'): Out += TEXT("\\t"); break;
			default: Out.AppendChar(C); break;
			}
		}
		Out.AppendChar(TEXT('"'));
	}

	// A text value: quoted and escaped when the text is delimited (inside a struct or container).
	void AppendText(FString& Out, const FString& Value, int32 PortFlags)
	{
		if (PortFlags & PPF_Delimited) { AppendQuoted(Out, Value); } else { Out += Value; }
	}

	// An object reference: its path name, or None.
	void AppendObjectPath(FString& Out, const UObject* Object, int32 PortFlags)
	{
		// None is written without quotes even when PPF_Delimited is set, while a real path is
		// quoted in that case. The importers compare the token's content, so they recognise it in
		// either form.
		if (!Object) { Out += TEXT("None"); return; }
		AppendText(Out, Object->GetPathName(), PortFlags);
	}
}

using namespace UE::CoreUObject::Private;

// ---- FProperty ----

void FProperty::InitializeValue(void* Dest) const
{
	// A property may be a fixed array, so ArrayDim elements are constructed at a stride of
	// ElementSize. The index is widened to SIZE_T before the multiplication, which keeps the
	// offset of a large array from overflowing int32.
	for (int32 Index = 0; Index < ArrayDim; ++Index) { InitializeValueInternal(static_cast<uint8*>(Dest) + SIZE_T(Index) * ElementSize); }
}

void FProperty::DestroyValue(void* Dest) const
{
	for (int32 Index = 0; Index < ArrayDim; ++Index) { DestroyValueInternal(static_cast<uint8*>(Dest) + SIZE_T(Index) * ElementSize); }
}

void FProperty::CopyCompleteValue(void* Dest, const void* Src) const
{
	// Copying a value onto itself is skipped, because a container copy that first clears its
	// destination would destroy its own source.
	if (Dest != Src) { CopyValuesInternal(Dest, Src, ArrayDim); }
}

uint32 FProperty::GetValueTypeHash(const void* Src) const
{
	// The flag is set during linking, so hashing a value of a property that has not been linked,
	// or whose type has no hash, stops here.
	check(HasAnyPropertyFlags(CPF_HasGetValueTypeHash));
	return GetValueTypeHashInternal(Src);
}

const TCHAR* FProperty::ImportText(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const
{
	// The checks that ImportText_Internal implementations rely on: they dereference Buffer and
	// Data without testing them again.
	if (!Buffer || !Data) { return nullptr; }
	return ImportText_Internal(Buffer, Data, PortFlags, OwnerObject, ErrorText);
}

// ---- FByteProperty ----

FString FByteProperty::GetCPPType() const
{
	return Enum ? FString(TEXT("TEnumAsByte<")) + Enum->GetName() + TEXT(">") : FString(TEXT("uint8"));
}

void FByteProperty::ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	const uint8 Value = *static_cast<const uint8*>(PropertyValue);
	if (Enum)
	{
		const int32 Index = Enum->GetIndexByValue(Value);
		// A value without an enumerator is written as a plain number so that it is not lost.
		ValueStr += Index != INDEX_NONE ? Enum->GetNameStringByIndex(Index) : FormatNumber(int64(Value));
		return;
	}
	ValueStr += FormatNumber(int64(Value));
}

// With an enum, the token is tried first as an enumerator name and then as a number; without one,
// the numeric base class does the parsing. Data is written only after a match has been found.
const TCHAR* FByteProperty::ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const
{
	if (Enum)
	{
		FString Token;
		const TCHAR* End = ReadToken(Buffer, Token);
		if (!End) { return nullptr; }
		const int64 Value = Enum->GetValueByNameString(Token);
		// The name lookup covers the whole int64 range, but the property stores one byte, so an
		// enumerator outside 0 to 255 is turned down rather than truncated.
		if (Value != INDEX_NONE && Value >= 0 && Value <= 255)
		{
			*static_cast<uint8*>(Data) = uint8(Value);
			return End;
		}
		// A number that is one of the enum's values.
		int64 Number = 0;
		const TCHAR* NumberEnd = nullptr;
		// Requiring both parsers to end at the same place makes the number cover the whole token.
		// For "3abc" the token ends after 'c' and the number after '3', so it is refused instead
		// of being read as 3.
		if (ParseSigned(Buffer, Number, NumberEnd) && NumberEnd == End && Number >= 0 && Number <= 255 && Enum->IsValidEnumValue(Number))
		{
			*static_cast<uint8*>(Data) = uint8(Number);
			return End;
		}
		return nullptr;
	}
	return TProperty_Numeric<uint8>::ImportText_Internal(Buffer, Data, PortFlags, OwnerObject, ErrorText);
}

// ---- FBoolProperty ----

void FBoolProperty::ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	ValueStr += GetPropertyValue(PropertyValue) ? TEXT("True") : TEXT("False");
}

const TCHAR* FBoolProperty::ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const
{
	// The words are matched without regard to case. A word outside the two lists is refused and
	// leaves Data alone, so there is no fallback to false.
	FString Token;
	const TCHAR* End = ReadToken(Buffer, Token, false);
	if (!End) { return nullptr; }
	if (Token.Equals(TEXT("True"), ESearchCase::IgnoreCase) || Token.Equals(TEXT("Yes"), ESearchCase::IgnoreCase) || Token == TEXT("1"))
	{
		SetPropertyValue(Data, true);
		return End;
	}
	if (Token.Equals(TEXT("False"), ESearchCase::IgnoreCase) || Token.Equals(TEXT("No"), ESearchCase::IgnoreCase) || Token == TEXT("0"))
	{
		SetPropertyValue(Data, false);
		return End;
	}
	return nullptr;
}

void FBoolProperty::CopyValuesInternal(void* Dest, const void* Src, int32 Count) const
{
	// Array elements of a bit-field cannot exist; a fixed array of bools is whole bytes.
	for (int32 Index = 0; Index < Count; ++Index)
	{
		// The value goes through the accessors instead of a byte copy, because the other bits in a
		// bit-field's byte can belong to neighbouring fields.
		SetPropertyValue(static_cast<uint8*>(Dest) + Index, GetPropertyValue(static_cast<const uint8*>(Src) + Index));
	}
}

// ---- FEnumProperty ----

FEnumProperty::~FEnumProperty()
{
	// The enum property owns the numeric property that reads and writes its storage.
	delete UnderlyingProp;
}

FString FEnumProperty::GetCPPType() const
{
	return Enum ? Enum->GetName() : FString(TEXT("uint8"));
}

void FEnumProperty::ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	// Reading and writing go through UnderlyingProp, which knows the storage width. The value is
	// fetched as signed, so negative enumerators can be matched.
	const int64 Value = UnderlyingProp->GetSignedIntPropertyValue(PropertyValue);
	const int32 Index = Enum ? Enum->GetIndexByValue(Value) : INDEX_NONE;
	ValueStr += Index != INDEX_NONE ? Enum->GetNameStringByIndex(Index) : FormatNumber(Value);
}

const TCHAR* FEnumProperty::ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const
{
	if (!Enum) { return nullptr; }
	FString Token;
	const TCHAR* End = ReadToken(Buffer, Token);
	if (!End) { return nullptr; }
	// Looks up the index rather than the value, so that an enumerator whose value happens to be -1
	// is not mistaken for INDEX_NONE.
	const int32 Index = Enum->GetIndexByNameString(Token);
	if (Index == INDEX_NONE) { return nullptr; }
	UnderlyingProp->SetIntPropertyValue(Data, Enum->GetValueByIndex(Index));
	return End;
}

// ---- names, strings, texts ----

void FNameProperty::ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	AppendText(ValueStr, GetPropertyValue(PropertyValue).ToString(), PortFlags);
}

const TCHAR* FNameProperty::ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const
{
	// Without delimiters the entire remaining text is the name, blanks and quotes included, and
	// the returned position is the terminator. Inside a struct or container the name has to stop
	// at a separator, so it is read as a token instead.
	if (!(PortFlags & PPF_Delimited))
	{
		const FString Text(Buffer);
		// The length is tested before the FName is constructed, so an overlong name is a failed
		// import. The delimited path below applies the same limit to the decoded token.
		if (Text.Len() > 1023) { return nullptr; }
		SetPropertyValue(Data, FName(*Text));
		return Buffer + Text.Len();
	}
	FString Token;
	const TCHAR* End = ReadToken(Buffer, Token);
	if (!End || Token.Len() > 1023) { return nullptr; }
	SetPropertyValue(Data, FName(*Token));
	return End;
}

void FStrProperty::ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	AppendText(ValueStr, GetPropertyValue(PropertyValue), PortFlags);
}

const TCHAR* FStrProperty::ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const
{
	// As with names, undelimited text is taken literally to its end: quotes and backslashes become
	// part of the string and nothing is unescaped. Only the delimited form goes through ReadToken.
	if (!(PortFlags & PPF_Delimited))
	{
		const FString Text(Buffer);
		SetPropertyValue(Data, Text);
		return Buffer + Text.Len();
	}
	FString Token;
	const TCHAR* End = ReadToken(Buffer, Token);
	if (!End) { return nullptr; }
	SetPropertyValue(Data, Token);
	return End;
}

void FTextProperty::ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	// Quoted whatever PortFlags says, unlike names and strings. The quotes keep a display string
	// that begins with, say, INVTEXT( from being taken for a macro on import.
	AppendQuoted(ValueStr, GetPropertyValue(PropertyValue).ToString());
}

const TCHAR* FTextProperty::ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const
{
	// Accepted: "text", INVTEXT("text"), LOCTEXT("key", "text"), NSLOCTEXT("ns", "key", "text"); without
	// delimiters any other value is taken as the display string.
	const TCHAR* P = Buffer;
	while (*P == TEXT(' ') || *P == TEXT('\t')) { ++P; }
	// Tries to read one macro with the given number of arguments at P, and returns the position
	// after its ')' or null. Data is set only once the closing bracket has been seen, so a failed
	// attempt leaves it as it was and the next macro can be tried.
	auto ReadMacro = [&](const TCHAR* Macro, int32 Arguments) -> const TCHAR*
	{
		const FString MacroName(Macro);
		if (!FString(P).StartsWith(MacroName, ESearchCase::CaseSensitive)) { return nullptr; }
		const TCHAR* Q = P + MacroName.Len();
		while (*Q == TEXT(' ')) { ++Q; }
		if (*Q != TEXT('(')) { return nullptr; }
		++Q;
		FString Values[3];
		for (int32 Index = 0; Index < Arguments; ++Index)
		{
			while (*Q == TEXT(' ')) { ++Q; }
			Q = ReadToken(Q, Values[Index], false);
			if (!Q) { return nullptr; }
			while (*Q == TEXT(' ')) { ++Q; }
			// A comma is required between arguments but not accepted after the last one.
			// LOCTEXT("K", "Hi") reads "K", the comma and "Hi", and then expects the bracket.
			if (Index + 1 < Arguments) { if (*Q != TEXT(',')) { return nullptr; } ++Q; }
		}
		if (*Q != TEXT(')')) { return nullptr; }
		// The text keeps its namespace and key, so a configured text is found in the localisation tables.
		switch (Arguments)
		{
		// The argument count selects the constructor: three are namespace, key and text; two are
		// key and text; a single one is a culture-invariant text with no key at all.
		case 3: SetPropertyValue(Data, FText::AsLocalizable_Advanced(*Values[0], *Values[1], *Values[2])); break;
		case 2: SetPropertyValue(Data, FText::AsLocalizable_Advanced(TEXT(""), *Values[0], *Values[1])); break;
		default: SetPropertyValue(Data, FText::AsCultureInvariant(Values[0])); break;
		}
		return Q + 1;
	};
	if (const TCHAR* End = ReadMacro(TEXT("NSLOCTEXT"), 3)) { return End; }
	if (const TCHAR* End = ReadMacro(TEXT("LOCTEXT"), 2)) { return End; }
	if (const TCHAR* End = ReadMacro(TEXT("INVTEXT"), 1)) { return End; }
	// A text macro that did not parse is malformed, not a display string that happens to look like one.
	for (const TCHAR* Macro : {TEXT("NSLOCTEXT"), TEXT("LOCTEXT"), TEXT("INVTEXT")})
	{
		const FString MacroName(Macro);
		if (!FString(P).StartsWith(MacroName, ESearchCase::CaseSensitive)) { continue; }
		const TCHAR* Q = P + MacroName.Len();
		while (*Q == TEXT(' ')) { ++Q; }
		// Only a macro name followed by a bracket is treated as a broken macro. INVTEXT("a"
		// without its ')' is refused, whereas the undelimited words "INVTEXT sample" carry on and
		// become a display string.
		if (*Q == TEXT('(')) { return nullptr; }
	}
	if (*P == TEXT('"'))
	{
		FString Token;
		const TCHAR* End = ReadToken(P, Token, false);
		if (!End) { return nullptr; }
		SetPropertyValue(Data, FText::FromString(Token));
		return End;
	}
	// Bare text inside a struct or container has no reliable end, since a comma in it could
	// equally be the separator, so quotes or a macro are mandatory there.
	if (PortFlags & PPF_Delimited) { return nullptr; }
	// Starts from Buffer and not from P, so leading blanks remain part of the display string.
	const FString Text(Buffer);
	SetPropertyValue(Data, FText::FromString(Text));
	return Buffer + Text.Len();
}

// ---- FStructProperty ----

FString FStructProperty::GetCPPType() const
{
	return FString(TEXT("F")) + (Struct ? Struct->GetName() : FString());
}

// Compares through the struct type. A null B means comparing with the struct's default value, for
// which a temporary is constructed, compared and destroyed.
bool FStructProperty::Identical(const void* A, const void* B, uint32 PortFlags) const
{
	if (B) { return Struct->CompareScriptStruct(A, B, PortFlags); }
	// Against the default value: a default-constructed temporary.
	const SIZE_T Alignment = SIZE_T(Struct->GetMinAlignment() > 16 ? Struct->GetMinAlignment() : 16);
	// The raw block needs InitializeStruct before use and DestroyStruct before it is released, and
	// the aligned delete has to receive the same alignment as this new. At least 16 is used even
	// for structs that ask for less.
	void* Default = ::operator new(SIZE_T(ElementSize), std::align_val_t(Alignment));
	Struct->InitializeStruct(Default);
	const bool bResult = Struct->CompareScriptStruct(A, Default, PortFlags);
	Struct->DestroyStruct(Default);
	::operator delete(Default, std::align_val_t(Alignment));
	return bResult;
}

void FStructProperty::ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	ICppStructOps* Ops = Struct->GetCppStructOps();
	// A struct's own exporter goes first and may decline by returning false, in which case the
	// generic form below is written.
	if (Ops && Ops->HasExportTextItem() && Ops->ExportTextItem(ValueStr, PropertyValue, DefaultValue, Parent, PortFlags, ExportRootScope)) { return; }
	ValueStr += TEXT("(");
	bool bFirst = true;
	for (FProperty* Property = Struct->PropertyLink; Property; Property = Property->PropertyLinkNext)
	{
		for (int32 Index = 0; Index < Property->ArrayDim; ++Index)
		{
			if (!bFirst) { ValueStr += TEXT(","); }
			bFirst = false;
			ValueStr += Property->GetName();
			// Fixed arrays are written as one entry per element, with the index in brackets: an
			// int property A with two elements gives (A(0)=1,A(1)=2). The importer uses the index
			// to find the slot.
			if (Property->ArrayDim > 1) { ValueStr += TEXT("(") + FormatNumber(int64(Index)) + TEXT(")"); }
			ValueStr += TEXT("=");
			// Adding PPF_Delimited makes nested strings quoted, so a comma or bracket inside them
			// is not taken for the end of the value.
			Property->ExportTextItem(ValueStr, Property->ContainerPtrToValuePtr<void>(PropertyValue, Index), nullptr, Parent, PortFlags | PPF_Delimited, ExportRootScope);
		}
	}
	ValueStr += TEXT(")");
}

// Reads "(Name=Value,Name(1)=Value)" by looking up each name in the struct and letting that
// property import its value. An unknown name, a bad index or a bad value rejects the whole text.
const TCHAR* FStructProperty::ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const
{
	ICppStructOps* Ops = Struct->GetCppStructOps();
	if (Ops && Ops->HasImportTextItem())
	{
		const TCHAR* P = Buffer;
		// Unlike on export there is no fallback: once a struct has its own importer, its failure
		// is the result.
		return Ops->ImportTextItem(P, Data, PortFlags, OwnerObject, ErrorText) ? P : nullptr;
	}
	const TCHAR* P = Buffer;
	while (*P == TEXT(' ') || *P == TEXT('\t')) { ++P; }
	if (*P != TEXT('(')) { return nullptr; }
	++P;
	// Read into a copy so a malformed value leaves Data untouched.
	const SIZE_T Alignment = SIZE_T(Struct->GetMinAlignment() > 16 ? Struct->GetMinAlignment() : 16);
	void* Temp = ::operator new(SIZE_T(ElementSize), std::align_val_t(Alignment));
	Struct->InitializeStruct(Temp);
	// Starting from the current value means that properties the text does not mention keep their
	// contents. With X=1 and Y=2 in Data, importing (Y=5) gives X=1 and Y=5.
	Struct->CopyScriptStruct(Temp, Data);
	bool bOk = true;
	for (;;)
	{
		while (*P == TEXT(' ') || *P == TEXT('\t')) { ++P; }
		// Tested at the top of each round, which accepts both the empty "()" and a comma before
		// the closing bracket, as in "(X=1,)".
		if (*P == TEXT(')')) { ++P; break; }
		FString Name;
		const TCHAR* NameEnd = ReadToken(P, Name, false);
		// Failures inside the loop set bOk and break instead of returning, so that Temp is still
		// destroyed and released below.
		if (!NameEnd) { bOk = false; break; }
		P = NameEnd;
		int32 Index = 0;
		if (*P == TEXT('(') || *P == TEXT('['))
		{
			// Both A(1) and A[1] are accepted, but the closing bracket has to match the opening
			// one.
			const TCHAR Close = *P == TEXT('(') ? TEXT(')') : TEXT(']');
			int64 Parsed = 0;
			const TCHAR* End = nullptr;
			if (!ParseSigned(P + 1, Parsed, End) || *End != Close || Parsed < 0 || Parsed > 0x7fffffff) { bOk = false; break; }
			Index = int32(Parsed);
			P = End + 1;
		}
		while (*P == TEXT(' ')) { ++P; }
		if (*P != TEXT('=')) { bOk = false; break; }
		++P;
		FProperty* Property = Struct->FindPropertyByName(FName(*Name));
		// A property that is not a fixed array has ArrayDim 1, so it takes index 0, written out or
		// implied, and nothing higher.
		if (!Property || Index >= Property->ArrayDim) { bOk = false; break; }
		const TCHAR* ValueEnd = Property->ImportText(P, Property->ContainerPtrToValuePtr<void>(Temp, Index), PortFlags | PPF_Delimited, OwnerObject, ErrorText);
		if (!ValueEnd) { bOk = false; break; }
		P = ValueEnd;
		while (*P == TEXT(' ')) { ++P; }
		if (*P == TEXT(',')) { ++P; continue; }
		if (*P == TEXT(')')) { ++P; break; }
		bOk = false;
		break;
	}
	// The only write to Data on the generic path. It has to come before Temp is destroyed.
	if (bOk) { Struct->CopyScriptStruct(Data, Temp); }
	Struct->DestroyStruct(Temp);
	::operator delete(Temp, std::align_val_t(Alignment));
	return bOk ? P : nullptr;
}

// Carries the struct's traits over to the property, so that code handling the property can rely on
// its flags without looking at the struct. It reads StructFlags as they are now, so they must be
// settled before this runs.
void FStructProperty::LinkInternal()
{
	if (Struct->StructFlags & STRUCT_NoDestructor) { SetPropertyFlags(CPF_NoDestructor); }
	if (Struct->StructFlags & STRUCT_IsPlainOldData) { SetPropertyFlags(CPF_IsPlainOldData); }
	if (Struct->StructFlags & STRUCT_ZeroConstructor) { SetPropertyFlags(CPF_ZeroConstructor); }
	// This flag is what allows the struct to be a set element or a map key: the set and map
	// LinkInternal check for it after linking their inner properties.
	if (ICppStructOps* Ops = Struct->GetCppStructOps(); Ops && Ops->HasGetTypeHash()) { SetPropertyFlags(CPF_HasGetValueTypeHash); }
	if (Struct->StructFlags & STRUCT_HasInstancedReference) { SetPropertyFlags(CPF_ContainsInstancedReference); }
}

// Asks the properties of the struct in turn and stops at the first that holds a reference. Nested
// structs are covered because their properties answer through this same method. A struct without
// properties gives false.
bool FStructProperty::ContainsObjectReference() const
{
	for (FProperty* Property = Struct->PropertyLink; Property; Property = Property->PropertyLinkNext)
	{
		if (Property->ContainsObjectReference()) { return true; }
	}
	return false;
}

// ---- object and class properties ----

void FObjectPropertyBase::LinkInternal()
{
	// Set whatever the referenced class is. The hash flag lets object references serve as set
	// elements and map keys.
	SetPropertyFlags(CPF_IsPlainOldData | CPF_NoDestructor | CPF_ZeroConstructor | CPF_HasGetValueTypeHash);
	// A reference to a DefaultToInstanced class is instanced as if marked Instanced. The flag is looked
	// up the super chain because the referenced class may not be linked (flags inherited) yet.
	for (const UClass* Class = PropertyClass; Class; Class = Class->GetSuperClass())
	{
		if (Class->HasAnyClassFlags(CLASS_DefaultToInstanced))
		{
			SetPropertyFlags(CPF_InstancedReference | CPF_ExportObject);
			break;
		}
	}
}

void FObjectPropertyBase::ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	AppendObjectPath(ValueStr, GetObjectPropertyValue(PropertyValue), PortFlags);
}

const TCHAR* FObjectPropertyBase::ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const
{
	FString Token;
	const TCHAR* End = ReadToken(Buffer, Token);
	if (!End) { return nullptr; }
	// An empty token can only come from a quoted "", and clears the reference just as None does.
	if (Token.IsEmpty() || Token == TEXT("None"))
	{
		SetObjectPropertyValue(Data, nullptr);
		return End;
	}
	// "Class'/Path.Object'" is the exported reference form.
	const int32 Quote = Token.Find(TEXT("'"));
	if (Quote != INDEX_NONE)
	{
		// Demands a closing quote and at least one character between the two. For A'x' the first
		// quote is at 1 and the length is 4, the shortest that passes; the length test also keeps
		// a lone quote from counting as both opening and closing.
		if (Token.Len() < Quote + 3 || Token[Token.Len() - 1] != TEXT('\'')) { return nullptr; }
		// Keeps what lies between the quotes. For A'x' that is Mid(2, 1), which yields "x"; the
		// class name in front is dropped and not compared with PropertyClass.
		Token = Token.Mid(Quote + 1, Token.Len() - Quote - 2);
	}
	// This may load the object's package, so importing text can have a cost and effects well
	// beyond parsing.
	UObject* Object = StaticLoadObject(PropertyClass, nullptr, *Token);
	if (!Object || !AllowObject(Object)) { return nullptr; }
	SetObjectPropertyValue(Data, Object);
	return End;
}

// Object must not be null; the importer tests that first. Without a PropertyClass any object is
// accepted.
bool FObjectPropertyBase::AllowObject(UObject* Object) const
{
	return !PropertyClass || Object->IsA(PropertyClass);
}

FString FObjectProperty::GetCPPType() const
{
	return (PropertyClass ? FString(TEXT("U")) + PropertyClass->GetName() : FString(TEXT("UObject"))) + TEXT("*");
}

FString FClassProperty::GetCPPType() const
{
	// A MetaClass of UObject restricts nothing, so it is spelled as a plain UClass pointer, the
	// same as having no MetaClass.
	return MetaClass && MetaClass != UObject::StaticClass() ? FString(TEXT("TSubclassOf<U")) + MetaClass->GetName() + TEXT(">") : FString(TEXT("UClass*"));
}

bool FClassProperty::AllowObject(UObject* Object) const
{
	// The order matters: the cast to UClass is valid only after the first test has shown that the
	// object is a class. MetaClass itself passes as well as its subclasses.
	return Object->IsA(UClass::StaticClass()) && (!MetaClass || static_cast<UClass*>(Object)->IsChildOf(MetaClass));
}

// ---- FArrayProperty ----

FArrayProperty::~FArrayProperty()
{
	// The array property owns the property that describes its elements.
	delete Inner;
}

FString FArrayProperty::GetCPPType() const
{
	return FString(TEXT("TArray<")) + (Inner ? Inner->GetCPPType() : FString()) + TEXT(">");
}

void FArrayProperty::CopyValuesInternal(void* Dest, const void* Src, int32 Count) const
{
	for (int32 Index = 0; Index < Count; ++Index)
	{
		// Count is the number of whole arrays in a fixed array, not the number of elements in one.
		// CopyArray deals with the elements of a single array.
		CopyArray(static_cast<uint8*>(Dest) + SIZE_T(Index) * ElementSize, static_cast<const uint8*>(Src) + SIZE_T(Index) * ElementSize);
	}
}

bool FArrayProperty::Identical(const void* A, const void* B, uint32 PortFlags) const
{
	FScriptArrayHelper HelperA(this, A);
	const int32 Num = HelperA.Num();
	// A null B stands for the default value, which for an array is empty. This has to come before
	// HelperB is built on it.
	if (!B) { return Num == 0; }
	FScriptArrayHelper HelperB(this, B);
	if (Num != HelperB.Num()) { return false; }
	for (int32 Index = 0; Index < Num; ++Index)
	{
		if (!Inner->Identical(HelperA.GetRawPtr(Index), HelperB.GetRawPtr(Index), PortFlags)) { return false; }
	}
	return true;
}

void FArrayProperty::ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	FScriptArrayHelper Helper(this, PropertyValue);
	ValueStr += TEXT("(");
	for (int32 Index = 0; Index < Helper.Num(); ++Index)
	{
		if (Index) { ValueStr += TEXT(","); }
		// Elements are exported as delimited, so an array of strings gives ("a","b") and an empty
		// array gives "()".
		Inner->ExportTextItem(ValueStr, Helper.GetRawPtr(Index), nullptr, Parent, PortFlags | PPF_Delimited, ExportRootScope);
	}
	ValueStr += TEXT(")");
}

namespace
{
	// The items of a "(A,B,...)" list after its '(': ReadItem reads one item and returns where it ends,
	// or null when it is malformed. Returns the text after the ')', or null.
	template <typename ReadItemType>
	const TCHAR* ReadListItems(const TCHAR* P, const ReadItemType& ReadItem)
	{
		while (*P == TEXT(' ')) { ++P; }
		// The empty list is recognised here, before ReadItem runs, because ReadItem would have to
		// find an item in ")".
		if (*P == TEXT(')')) { return P + 1; }
		for (;;)
		{
			P = ReadItem(P);
			if (!P) { return nullptr; }
			while (*P == TEXT(' ')) { ++P; }
			// A comma always leads to another ReadItem call. "(1,)" therefore hands ")" to the
			// item reader, unlike the struct importer, which closes there.
			if (*P == TEXT(',')) { ++P; continue; }
			if (*P == TEXT(')')) { return P + 1; }
			return nullptr;
		}
	}
}

// Fills a temporary array and copies it over Data at the end, so a successful import replaces the
// old elements instead of adding to them, and a malformed list leaves them as they were.
const TCHAR* FArrayProperty::ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const
{
	const TCHAR* P = SkipSpaces(Buffer);
	if (*P != TEXT('(')) { return nullptr; }
	const SIZE_T Alignment = SIZE_T(MinAlignment > 16 ? MinAlignment : 16);
	void* Temp = ::operator new(SIZE_T(ElementSize), std::align_val_t(Alignment));
	ConstructArray(Temp);
	FScriptArrayHelper Helper(this, Temp);
	const TCHAR* End = ReadListItems(P + 1, [&](const TCHAR* Item)
	{
		// The slot is added first so that the inner property has a constructed value to import
		// into. Its address is fetched afterwards for each item, because growing the array can
		// move the earlier elements. A slot whose item fails is discarded with Temp.
		const int32 Index = Helper.AddValue();
		return Inner->ImportText(Item, Helper.GetRawPtr(Index), PortFlags | PPF_Delimited, OwnerObject, ErrorText);
	});
	if (End) { CopyArray(Data, Temp); }
	DestructArray(Temp);
	::operator delete(Temp, std::align_val_t(Alignment));
	return End;
}

namespace
{
	// A container is not itself an instanced reference: its elements are, and it says it holds some.
	void LinkContainerInstancing(FProperty* Container, std::initializer_list<const FProperty*> Inners)
	{
		// Runs after the inner properties have been linked, since it reads flags that their
		// LinkInternal sets. Accepting the "contains" flag as well passes the information up
		// through nesting: an array of structs that hold instanced references is marked too. Null
		// inners are skipped.
		Container->ClearPropertyFlags(CPF_InstancedReference);
		for (const FProperty* Inner : Inners)
		{
			if (Inner && Inner->HasAnyPropertyFlags(CPF_InstancedReference | CPF_ContainsInstancedReference))
			{
				Container->SetPropertyFlags(CPF_ContainsInstancedReference);
			}
		}
	}
}

void FArrayProperty::LinkInternal()
{
	// The inner property goes first; the instancing step below depends on its flags.
	if (Inner) { Inner->LinkInternal(); }
	SetPropertyFlags(CPF_ZeroConstructor);
	LinkContainerInstancing(this, {Inner});
}

// ---- sets and maps ----

void FHashedContainerProperty::CopyValuesInternal(void* Dest, const void* Src, int32 Count) const
{
	for (int32 Index = 0; Index < Count; ++Index)
	{
		// Sets and maps are reached through Ops, which knows the concrete layout. One call copies
		// one whole container, and the loop covers a fixed array of them.
		Ops->Copy(static_cast<uint8*>(Dest) + SIZE_T(Index) * ElementSize, static_cast<const uint8*>(Src) + SIZE_T(Index) * ElementSize);
	}
}

// Compares two containers by walking both in index order and pairing the valid slots. Unused slots
// are skipped on each side separately, so 1, gap, 2 matches 1, 2. Elements are paired by position,
// so order counts as well as content. A null B is treated as an empty container.
bool FHashedContainerProperty::ElementsIdentical(const void* A, const void* B, uint32 PortFlags) const
{
	const int32 NumA = Ops->Num(A);
	if (!B) { return NumA == 0; }
	if (NumA != Ops->Num(B)) { return false; }
	int32 IndexB = 0;
	// The walk is bounded by the highest index and not by Num, because with unused slots valid
	// elements can lie at indices beyond the element count.
	const int32 MaxA = Ops->GetMaxIndex(A);
	const int32 MaxB = Ops->GetMaxIndex(B);
	for (int32 IndexA = 0; IndexA < MaxA; ++IndexA)
	{
		if (!Ops->IsValidIndex(A, IndexA)) { continue; }
		while (IndexB < MaxB && !Ops->IsValidIndex(B, IndexB)) { ++IndexB; }
		if (IndexB >= MaxB) { return false; }
		if (!ElementIdentical(Ops->GetElementPtr(const_cast<void*>(A), IndexA), Ops->GetElementPtr(const_cast<void*>(B), IndexB), PortFlags)) { return false; }
		++IndexB;
	}
	return true;
}

void FHashedContainerProperty::ExportElements(FString& ValueStr, const void* PropertyValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	ValueStr += TEXT("(");
	bool bFirst = true;
	const int32 Max = Ops->GetMaxIndex(PropertyValue);
	for (int32 Index = 0; Index < Max; ++Index)
	{
		if (!Ops->IsValidIndex(PropertyValue, Index)) { continue; }
		// Driven by a flag and not by Index, since slot 0 may be unused and the text would then
		// begin with a comma.
		if (!bFirst) { ValueStr += TEXT(","); }
		bFirst = false;
		ExportElement(ValueStr, Ops->GetElementPtr(const_cast<void*>(PropertyValue), Index), Parent, PortFlags | PPF_Delimited, ExportRootScope);
	}
	ValueStr += TEXT(")");
}

// Shared by sets and maps. It parses one element at a time into a scratch buffer, adds it to a
// temporary container and copies that container over Data when the whole list has been read. The
// old contents are replaced, and a malformed list changes nothing.
const TCHAR* FHashedContainerProperty::ImportElements(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const
{
	const TCHAR* P = SkipSpaces(Buffer);
	if (*P != TEXT('(')) { return nullptr; }
	const SIZE_T Alignment = SIZE_T(MinAlignment > 16 ? MinAlignment : 16);
	void* Temp = ::operator new(SIZE_T(ElementSize), std::align_val_t(Alignment));
	Ops->Construct(Temp);
	const int32 Size = GetElementSize();
	// One buffer serves all the items in turn. It is raw memory, constructed and destroyed again
	// around each item, and is never smaller than one byte.
	uint8* Element = static_cast<uint8*>(::operator new(SIZE_T(Size > 0 ? Size : 1), std::align_val_t(16)));
	const TCHAR* End = ReadListItems(P + 1, [&](const TCHAR* Item)
	{
		// Each element is read on its own, then added (a repeated set element or map key is kept once).
		InitializeElement(Element);
		const TCHAR* ItemEnd = ImportElement(Item, Element, PortFlags | PPF_Delimited, OwnerObject, ErrorText);
		if (ItemEnd) { Ops->AddElement(Temp, Element); }
		// Runs whether or not the item could be read, so each InitializeElement is paired with a
		// destroy before the buffer is reused or freed.
		DestroyElement(Element);
		return ItemEnd;
	});
	::operator delete(Element, std::align_val_t(16));
	if (End) { Ops->Copy(Data, Temp); }
	Ops->Destruct(Temp);
	::operator delete(Temp, std::align_val_t(Alignment));
	return End;
}

FSetProperty::~FSetProperty()
{
	delete ElementProp;
}

FString FSetProperty::GetCPPType() const
{
	return FString(TEXT("TSet<")) + (ElementProp ? ElementProp->GetCPPType() : FString()) + TEXT(">");
}

// The element has to be linked before the last two steps: its own LinkInternal is where a struct
// or object property receives the hash and instancing flags they test. An element type without a
// hash stops at the check, since the set could not place its values.
void FSetProperty::LinkInternal()
{
	FHashedContainerProperty::LinkInternal();
	if (ElementProp) { ElementProp->LinkInternal(); }
	LinkContainerInstancing(this, {ElementProp});
	checkf(!ElementProp || ElementProp->HasAnyPropertyFlags(CPF_HasGetValueTypeHash), TEXT("a set element type needs a GetTypeHash"));
}

void FSetProperty::ExportElement(FString& ValueStr, const uint8* Element, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	// PortFlags already carries PPF_Delimited here, added by ExportElements.
	ElementProp->ExportTextItem(ValueStr, Element, nullptr, Parent, PortFlags, ExportRootScope);
}

const TCHAR* FSetProperty::ImportElement(const TCHAR* Buffer, uint8* Element, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const
{
	return ElementProp->ImportText(Buffer, Element, PortFlags, OwnerObject, ErrorText);
}

FMapProperty::~FMapProperty()
{
	// The map property owns both the key and the value property.
	delete KeyProp;
	delete ValueProp;
}

FString FMapProperty::GetCPPType() const
{
	return FString(TEXT("TMap<")) + (KeyProp ? KeyProp->GetCPPType() : FString()) + TEXT(", ") + (ValueProp ? ValueProp->GetCPPType() : FString()) + TEXT(">");
}

void FMapProperty::LinkInternal()
{
	FHashedContainerProperty::LinkInternal();
	if (KeyProp) { KeyProp->LinkInternal(); }
	if (ValueProp) { ValueProp->LinkInternal(); }
	LinkContainerInstancing(this, {KeyProp, ValueProp});
	// Only the key has to be hashable; a value type without a hash is fine.
	checkf(!KeyProp || KeyProp->HasAnyPropertyFlags(CPF_HasGetValueTypeHash), TEXT("a map key type needs a GetTypeHash"));
}

bool FMapProperty::ElementIdentical(const uint8* A, const uint8* B, uint32 PortFlags) const
{
	// An element is a key and value pair in one block, and each property finds its part through
	// its own offset. The value is compared only if the keys match.
	return KeyProp->Identical(KeyProp->ContainerPtrToValuePtr<void>(A), KeyProp->ContainerPtrToValuePtr<void>(B), PortFlags) &&
		ValueProp->Identical(ValueProp->ContainerPtrToValuePtr<void>(A), ValueProp->ContainerPtrToValuePtr<void>(B), PortFlags);
}

void FMapProperty::ExportElement(FString& ValueStr, const uint8* Element, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	// Each pair gets its own brackets inside those of the map, so an int to string map reads
	// ((1,"a"),(2,"b")).
	ValueStr += TEXT("(");
	KeyProp->ExportTextItem(ValueStr, KeyProp->ContainerPtrToValuePtr<void>(Element), nullptr, Parent, PortFlags, ExportRootScope);
	ValueStr += TEXT(",");
	ValueProp->ExportTextItem(ValueStr, ValueProp->ContainerPtrToValuePtr<void>(Element), nullptr, Parent, PortFlags, ExportRootScope);
	ValueStr += TEXT(")");
}

// Reads one "(key,value)" pair. The key may already be stored in Element when the value fails;
// that does no harm, because ImportElements then destroys the element without adding it.
const TCHAR* FMapProperty::ImportElement(const TCHAR* Buffer, uint8* Element, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const
{
	const TCHAR* P = Buffer;
	while (*P == TEXT(' ')) { ++P; }
	if (*P != TEXT('(')) { return nullptr; }
	P = KeyProp->ImportText(P + 1, KeyProp->ContainerPtrToValuePtr<void>(Element), PortFlags, OwnerObject, ErrorText);
	if (!P) { return nullptr; }
	while (*P == TEXT(' ')) { ++P; }
	if (*P != TEXT(',')) { return nullptr; }
	P = ValueProp->ImportText(P + 1, ValueProp->ContainerPtrToValuePtr<void>(Element), PortFlags, OwnerObject, ErrorText);
	if (!P) { return nullptr; }
	while (*P == TEXT(' ')) { ++P; }
	return *P == TEXT(')') ? P + 1 : nullptr;
}

// ---- delegates ----

namespace
{
	void ExportDelegate(FString& ValueStr, const FScriptDelegate& Delegate)
	{
		UObject* Object = Delegate.GetUObject();
		// A binding needs both an object and a function name; if either is missing the delegate
		// counts as unbound. A bound one is written as the object's path, a dot and the function
		// name.
		if (!Object || Delegate.GetFunctionName().IsNone()) { ValueStr += TEXT("None"); return; }
		ValueStr += Object->GetPathName() + TEXT(".") + Delegate.GetFunctionName().ToString();
	}
}

void FDelegateProperty::ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	ExportDelegate(ValueStr, GetPropertyValue(PropertyValue));
}

void FMulticastDelegateProperty::ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	(void)PropertyValue;
	ValueStr += TEXT("()");
}

// ---- weak and soft references ----

void FWeakObjectProperty::ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	AppendObjectPath(ValueStr, GetObjectPropertyValue(PropertyValue), PortFlags);
}

const TCHAR* FWeakObjectProperty::ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const
{
	FString Token;
	const TCHAR* End = ReadToken(Buffer, Token);
	if (!End) { return nullptr; }
	if (Token.IsEmpty() || Token == TEXT("None")) { SetObjectPropertyValue(Data, nullptr); return End; }
	// Finds an object that is already in memory and does not load one, unlike the importer for
	// object properties. A path to something not loaded is refused, and the reference keeps its
	// old value.
	UObject* Object = StaticFindObject(PropertyClass, nullptr, *Token);
	if (!Object) { return nullptr; }
	SetObjectPropertyValue(Data, Object);
	return End;
}

void FSoftObjectProperty::ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	// Takes the path stored in the reference and not the object's own, so a reference to an object
	// that is not loaded can still be written.
	const FString Path = GetPropertyValue(PropertyValue).ToSoftObjectPath().ToString();
	if (Path.IsEmpty()) { ValueStr += TEXT("None"); return; }
	AppendText(ValueStr, Path, PortFlags);
}

const TCHAR* FSoftObjectProperty::ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const
{
	FString Token;
	const TCHAR* End = ReadToken(Buffer, Token);
	if (!End) { return nullptr; }
	// The object is neither looked up nor loaded. A null path passes the test below and clears the
	// reference.
	const FSoftObjectPath Path(Token);
	// A soft reference names an object that may not be loaded: only the form of the path is checked.
	if (!Path.IsNull() && Path.GetLongPackageName().Len() < 2) { return nullptr; }
	*GetPropertyValuePtr(Data) = FSoftObjectPtr(Path);
	return End;
}

void FInterfaceProperty::ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	// Only the object is written. The interface address is valid just for this run and is worked
	// out again on import.
	AppendObjectPath(ValueStr, GetPropertyValue(PropertyValue).GetObject(), PortFlags);
}

const TCHAR* FInterfaceProperty::ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const
{
	FString Token;
	const TCHAR* End = ReadToken(Buffer, Token);
	if (!End) { return nullptr; }
	FScriptInterface* Value = GetPropertyValuePtr(Data);
	// Assigning a fresh FScriptInterface resets the object and the interface address together, so
	// neither is left behind without the other.
	if (Token.IsEmpty() || Token == TEXT("None")) { *Value = FScriptInterface(); return End; }
	// Loaded without a class filter, since the object may be of any class that implements the
	// interface; the test that follows decides. The object and its interface address are then
	// stored together.
	UObject* Object = StaticLoadObject(nullptr, nullptr, *Token);
	if (!Object || !Object->GetClass()->ImplementsInterface(InterfaceClass)) { return nullptr; }
	*Value = FScriptInterface(Object, Object->GetInterfaceAddress(InterfaceClass));
	return End;
}
