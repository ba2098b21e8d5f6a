/*
 * Implements FText as a handle to a reference-counted FTextData block, together with the number
 * writer and the table of localised strings. The factories fill a fresh block and then wrap it,
 * and copying or moving a text only shares the block. AsNumber turns a value into decimal digits,
 * has AppendDecimal round, pad and group them, and wraps the result as a transient text. Localised
 * texts copy their display string out of FTextLocalizationManager when they are created, so later
 * changes to the table do not reach them.
 */
#include "Internationalization/Text.h"

#include <charconv>
#include <cmath>
#include <string>

#include "Internationalization/TextLocalizationManager.h"
#include "Misc/Char.h"
#include "TextData.h"
#include "UObject/NameTypes.h"

namespace TextPrivate
{
	// The block's initial count of 1 belongs to no FText, so texts releasing it never bring it to
	// zero.
	static FTextData* GetEmptyData()
	{
		// Never freed, so texts in static storage can outlive every other static.
		static FTextData* const Empty = [] {
			FTextData* Data = new FTextData();
			Data->Flags = ETextFlag::CultureInvariant;
			return Data;
		}();
		return Empty;
	}

	static FORCEINLINE void AddRef(FTextData* Data) { ++Data->RefCount; }
	static FORCEINLINE void Release(FTextData* Data)
	{
		if (--Data->RefCount == 0) { delete Data; }
	}

	// The block comes back with one reference already counted. The FText constructor that takes a
	// pointer adopts it, so a caller must not add another.
	FTextData* NewTextData(FString&& DisplayString, uint32 Flags)
	{
		FTextData* Data = new FTextData();
		Data->DisplayString = MoveTemp(DisplayString);
		Data->Flags = Flags;
		return Data;
	}

	// Writes a non-negative decimal given as its integer and fraction digits, applying the options.
	static void AppendDecimal(FString& Out, bool bNegative, std::string Int, std::string Frac, const FNumberFormattingOptions& Options)
	{
		// Steps run in a fixed order: round, trim or pad the fraction, trim or pad the integer,
		// then choose the sign and write. Limits are held to 0..400, and a minimum above its
		// maximum wins: minimum 3 with maximum 2 allows three places.
		constexpr int32 DigitLimit = 400;
		const int32 MinFrac = std::clamp(Options.MinimumFractionalDigits, 0, DigitLimit);
		const int32 MaxFrac = std::max(MinFrac, std::clamp(Options.MaximumFractionalDigits, 0, DigitLimit));
		const int32 MinInt = std::clamp(Options.MinimumIntegralDigits, 0, DigitLimit);
		const int32 MaxInt = std::max(MinInt, std::clamp(Options.MaximumIntegralDigits, 0, DigitLimit));

		if (int32(Frac.size()) > MaxFrac)
		{
			const std::string Dropped = Frac.substr(size_t(MaxFrac));
			Frac.resize(size_t(MaxFrac));
			const bool bAnyDropped = Dropped.find_first_not_of('0') != std::string::npos;
			if (bAnyDropped)
			{
				const bool bRestNonZero = Dropped.find_first_not_of('0', 1) != std::string::npos;
				// Compares the dropped digits with exactly one half: "5" and "500" give 0, "51"
				// gives 1 and "49" gives -1.
				const int32 VersusHalf = Dropped[0] > '5' ? 1 : (Dropped[0] < '5' ? -1 : (bRestNonZero ? 1 : 0));
				// With no fraction digits kept, the last integer digit decides between odd and
				// even.
				const char LastKept = !Frac.empty() ? Frac.back() : (!Int.empty() ? Int.back() : '0');
				const bool bOdd = ((LastKept - '0') & 1) != 0;
				bool bRoundUp = false;
				switch (Options.RoundingMode)
				{
				// To zero places, 2.5 stays 2 and 3.5 becomes 4.
				case ERoundingMode::HalfToEven: bRoundUp = VersusHalf > 0 || (VersusHalf == 0 && bOdd); break;
				case ERoundingMode::HalfFromZero: bRoundUp = VersusHalf >= 0; break;
				case ERoundingMode::HalfToZero: bRoundUp = VersusHalf > 0; break;
				case ERoundingMode::FromZero: bRoundUp = true; break;
				case ERoundingMode::ToZero: bRoundUp = false; break;
				// The digits hold the magnitude, so raising them moves a negative number down:
				// -1.21 to one place becomes -1.3.
				case ERoundingMode::ToNegativeInfinity: bRoundUp = bNegative; break;
				case ERoundingMode::ToPositiveInfinity: bRoundUp = !bNegative; break;
				}
				if (bRoundUp)
				{
					// The carry runs over both parts as one digit string. For 9.996 to two places,
					// "9" and "99" join as "999", turn into "000" and gain a leading 1. "1000"
					// then splits into "10" and "00", because Frac keeps its length.
					std::string All = Int + Frac;
					int32 i = int32(All.size()) - 1;
					for (; i >= 0; --i)
					{
						if (All[size_t(i)] == '9') { All[size_t(i)] = '0'; }
						else { ++All[size_t(i)]; break; }
					}
					if (i < 0) { All.insert(All.begin(), '1'); }
					Int = All.substr(0, All.size() - Frac.size());
					Frac = All.substr(All.size() - Frac.size());
				}
			}
		}
		// Runs after rounding so that zeros left by a carry are trimmed too: "10" and "00" print
		// as 10 when no fraction digits are required.
		while (int32(Frac.size()) > MinFrac && Frac.back() == '0') { Frac.pop_back(); }
		if (int32(Frac.size()) < MinFrac) { Frac.append(size_t(MinFrac) - Frac.size(), '0'); }

		// Leading zeros go first, which turns a plain "0" into an empty string. The minimum then
		// decides how many return, so 0.5 with a minimum of 0 prints as ".5".
		const size_t FirstNonZero = Int.find_first_not_of('0');
		Int.erase(0, FirstNonZero == std::string::npos ? Int.size() : FirstNonZero);
		// The low digits are the ones kept: 1234 with a maximum of 2 becomes "34".
		if (int32(Int.size()) > MaxInt) { Int.erase(0, Int.size() - size_t(MaxInt)); }
		if (int32(Int.size()) < MinInt) { Int.insert(0, size_t(MinInt) - Int.size(), '0'); }
		// Zero must still print something when neither part requires a digit.
		if (Int.empty() && Frac.empty()) { Int = "0"; }

		// Checked on the final digits, so -0.001 rounded to two places prints as "0" and not "-0".
		const bool bIsZero = Int.find_first_not_of('0') == std::string::npos && Frac.find_first_not_of('0') == std::string::npos;
		if (bNegative && !bIsZero) { Out.AppendChar(TCHAR('-')); }
		else if (Options.AlwaysSign) { Out.AppendChar(TCHAR('+')); }

		Out.Reserve(Out.Len() + int32(Int.size() + Int.size() / 3 + Frac.size() + 1));
		const size_t IntLen = Int.size();
		for (size_t i = 0; i < IntLen; ++i)
		{
			// A comma goes wherever a multiple of three digits remains: in 1234567 that is before
			// the 2, with six left, and before the 5, with three left.
			if (Options.UseGrouping && i > 0 && (IntLen - i) % 3 == 0) { Out.AppendChar(TCHAR(',')); }
			Out.AppendChar(TCHAR(Int[i]));
		}
		if (!Frac.empty())
		{
			Out.AppendChar(TCHAR('.'));
			for (char C : Frac) { Out.AppendChar(TCHAR(C)); }
		}
	}

	static void AppendMagnitude(FString& Out, bool bNegative, uint64 Magnitude, const FNumberFormattingOptions& Options)
	{
		// The largest uint64 has 20 digits, so the conversion cannot run out of room.
		char Buffer[32];
		const std::to_chars_result R = std::to_chars(Buffer, Buffer + sizeof(Buffer), Magnitude);
		AppendDecimal(Out, bNegative, std::string(Buffer, R.ptr), std::string(), Options);
	}

	template <typename FloatType>
	static void AppendFloating(FString& Out, FloatType Value, const FNumberFormattingOptions& Options)
	{
		// NaN is handled before the sign is read, so it is written without one even when
		// AlwaysSign is set.
		if (std::isnan(Value))
		{
			Out += TEXT("NaN");
			return;
		}
		// signbit is also true for -0.0. AppendDecimal drops that minus when it sees only zeros.
		const bool bNegative = std::signbit(Value);
		if (std::isinf(Value))
		{
			if (bNegative) { Out.AppendChar(TCHAR('-')); }
			else if (Options.AlwaysSign) { Out.AppendChar(TCHAR('+')); }
			Out.AppendChar(TCHAR(0x221E));
			return;
		}
		// The shortest digits that read back as the same value, so 0.1f is "0.1", not "0.100000001".
		char Buffer[512];
		// Fixed notation keeps exponents out of the digit handling below. Even the largest double,
		// with 309 integer digits, fits in the buffer.
		const std::to_chars_result R = std::to_chars(Buffer, Buffer + sizeof(Buffer), std::fabs(Value), std::chars_format::fixed);
		const std::string Digits(Buffer, R.ec == std::errc() ? R.ptr : Buffer);
		const size_t Dot = Digits.find('.');
		std::string Int = Dot == std::string::npos ? Digits : Digits.substr(0, Dot);
		std::string Frac = Dot == std::string::npos ? std::string() : Digits.substr(Dot + 1);
		AppendDecimal(Out, bNegative, MoveTemp(Int), MoveTemp(Frac), Options);
	}

	void AppendNumber(FString& Out, int64 Value, const FNumberFormattingOptions& Options)
	{
		// Negating as unsigned also works for the lowest int64, whose magnitude does not fit in an
		// int64.
		const uint64 Magnitude = Value < 0 ? uint64(0) - uint64(Value) : uint64(Value);
		AppendMagnitude(Out, Value < 0, Magnitude, Options);
	}

	void AppendNumber(FString& Out, uint64 Value, const FNumberFormattingOptions& Options) { AppendMagnitude(Out, false, Value, Options); }
	void AppendNumber(FString& Out, float Value, const FNumberFormattingOptions& Options) { AppendFloating(Out, Value, Options); }
	void AppendNumber(FString& Out, double Value, const FNumberFormattingOptions& Options) { AppendFloating(Out, Value, Options); }
}

using namespace TextPrivate;

const FNumberFormattingOptions& FNumberFormattingOptions::DefaultWithGrouping()
{
	static const FNumberFormattingOptions Options;
	return Options;
}

const FNumberFormattingOptions& FNumberFormattingOptions::DefaultNoGrouping()
{
	// Built once on the first call. The reference returned is shared by all callers.
	static const FNumberFormattingOptions Options = FNumberFormattingOptions().SetUseGrouping(false);
	return Options;
}

FText::FText() : Data(GetEmptyData()) { AddRef(Data); }
// Takes over the reference the caller holds, so there is no AddRef here.
FText::FText(TextPrivate::FTextData* InData) : Data(InData) {}
FText::FText(const FText& Other) : Data(Other.Data) { AddRef(Data); }
// The source keeps its pointer and its own reference, so a moved-from text still reads as before
// and Data is never null.
FText::FText(FText&& Other) noexcept : Data(Other.Data) { AddRef(Data); }
FText::~FText() { Release(Data); }

FText& FText::operator=(const FText& Other)
{
	// Adding before releasing matters for self-assignment: with a count of 1, releasing first
	// would delete the block about to be kept.
	AddRef(Other.Data);
	Release(Data);
	Data = Other.Data;
	return *this;
}

FText& FText::operator=(FText&& Other) noexcept
{
	// Moved-from texts keep pointing at valid data, so sharing is as cheap as moving.
	return *this = static_cast<const FText&>(Other);
}

const FText& FText::GetEmpty()
{
	static const FText* const Empty = new FText();
	return *Empty;
}

FText FText::MakeTransient(FString&& DisplayString)
{
	// No source string is recorded, so FTextInspector::GetSourceString falls back to the display
	// string.
	return FText(NewTextData(MoveTemp(DisplayString), ETextFlag::Transient));
}

FText FText::FromString(const FString& String) { return FromString(FString(String)); }

FText FText::FromString(FString&& String)
{
	FTextData* NewData = NewTextData(MoveTemp(String), ETextFlag::CultureInvariant | ETextFlag::InitializedFromString);
	// Read back from the block because String has already been moved into it.
	NewData->SourceString = NewData->DisplayString;
	NewData->bHasSourceString = true;
	return FText(NewData);
}

FText FText::FromName(const FName& Val) { return FromString(Val.ToString()); }

FText FText::AsCultureInvariant(const FString& String) { return AsCultureInvariant(FString(String)); }

FText FText::AsCultureInvariant(FString&& String)
{
	return FText(NewTextData(MoveTemp(String), ETextFlag::CultureInvariant));
}

FText FText::AsCultureInvariant(FText Text)
{
	// A text that already has the flag is returned sharing its block. Otherwise the block is
	// copied, since setting the flag in place would change every text that shares it.
	if (Text.IsCultureInvariant()) { return Text; }
	FTextData* NewData = new FTextData(*Text.Data);
	// The copy also took the old block's count, while only the text returned below refers to the
	// new one.
	NewData->RefCount = 1;
	NewData->Flags |= ETextFlag::CultureInvariant;
	return FText(NewData);
}

FText FText::AsLocalizable_Advanced(const FTextKey& Namespace, const FTextKey& Key, const FString& Source)
{
	// Finds nothing for an empty key, an unknown id or an entry made for a different source
	// string. Source is then shown, but the text still records its namespace and key.
	const FString* Localized = FTextLocalizationManager::Get().FindDisplayString(Namespace, Key, &Source);
	FTextData* NewData = NewTextData(FString(Localized ? *Localized : Source), 0);
	NewData->SourceString = Source;
	NewData->bHasSourceString = true;
	NewData->Namespace = Namespace.ToString();
	NewData->Key = Key.ToString();
	NewData->bHasKey = true;
	return FText(NewData);
}

// Widening keeps the value and its sign, so the 64-bit versions do all the work.
FText FText::AsNumber(int32 Val, const FNumberFormattingOptions* const Options) { return AsNumber(int64(Val), Options); }
FText FText::AsNumber(uint32 Val, const FNumberFormattingOptions* const Options) { return AsNumber(uint64(Val), Options); }

FText FText::AsNumber(int64 Val, const FNumberFormattingOptions* const Options)
{
	FString Out;
	// Null options mean the grouped default, under which 1234567 becomes "1,234,567".
	AppendNumber(Out, Val, Options ? *Options : FNumberFormattingOptions::DefaultWithGrouping());
	return MakeTransient(MoveTemp(Out));
}

FText FText::AsNumber(uint64 Val, const FNumberFormattingOptions* const Options)
{
	FString Out;
	AppendNumber(Out, Val, Options ? *Options : FNumberFormattingOptions::DefaultWithGrouping());
	return MakeTransient(MoveTemp(Out));
}

FText FText::AsNumber(float Val, const FNumberFormattingOptions* const Options)
{
	FString Out;
	AppendNumber(Out, Val, Options ? *Options : FNumberFormattingOptions::DefaultWithGrouping());
	return MakeTransient(MoveTemp(Out));
}

FText FText::AsNumber(double Val, const FNumberFormattingOptions* const Options)
{
	FString Out;
	AppendNumber(Out, Val, Options ? *Options : FNumberFormattingOptions::DefaultWithGrouping());
	return MakeTransient(MoveTemp(Out));
}

bool FText::FindText(const FTextKey& Namespace, const FTextKey& Key, FText& OutText, const FString* const SourceString)
{
	const FTextLocalizationManager::FEntry* Entry = FTextLocalizationManager::Get().FindEntry(Namespace, Key, SourceString);
	// OutText is left untouched when nothing is found.
	if (!Entry) { return false; }
	FTextData* NewData = NewTextData(FString(Entry->DisplayString), 0);
	// The caller's source string is preferred. FindEntry has already refused an entry whose own
	// source differs, so the two cannot disagree.
	if (SourceString)
	{
		NewData->SourceString = *SourceString;
		NewData->bHasSourceString = true;
	}
	else if (Entry->bHasSourceString)
	{
		NewData->SourceString = Entry->SourceString;
		NewData->bHasSourceString = true;
	}
	NewData->Namespace = Namespace.ToString();
	NewData->Key = Key.ToString();
	NewData->bHasKey = true;
	// The temporary adopts the new block and the assignment shares it, leaving OutText as the sole
	// owner once the temporary is gone.
	OutText = FText(NewData);
	return true;
}

const FString& FText::ToString() const { return Data->DisplayString; }
bool FText::IsEmpty() const { return Data->DisplayString.IsEmpty(); }

bool FText::IsEmptyOrWhitespace() const
{
	for (TCHAR C : Data->DisplayString)
	{
		if (!FChar::IsWhitespace(C)) { return false; }
	}
	// An empty string has no character to fail the test, so it counts as whitespace.
	return true;
}

bool FText::IsCultureInvariant() const { return (Data->Flags & ETextFlag::CultureInvariant) != 0; }
bool FText::IsTransient() const { return (Data->Flags & ETextFlag::Transient) != 0; }

bool FText::EqualTo(const FText& Other, const ETextComparisonLevel::Type ComparisonLevel) const
{
	// Texts sharing a block are equal without comparing characters.
	return Data == Other.Data || Data->DisplayString.Equals(Other.Data->DisplayString, ESearchCase::CaseSensitive);
}

bool FText::EqualToCaseIgnored(const FText& Other) const
{
	return Data == Other.Data || Data->DisplayString.Equals(Other.Data->DisplayString, ESearchCase::IgnoreCase);
}

int32 FText::CompareTo(const FText& Other, const ETextComparisonLevel::Type ComparisonLevel) const
{
	return Data->DisplayString.Compare(Other.Data->DisplayString, ESearchCase::CaseSensitive);
}

int32 FText::CompareToCaseIgnored(const FText& Other) const
{
	return Data->DisplayString.Compare(Other.Data->DisplayString, ESearchCase::IgnoreCase);
}

bool FText::IdenticalTo(const FText& Other) const
{
	if (Data == Other.Data) { return true; }
	// Texts with separate blocks are identical only if both have keys and their key, namespace and
	// display string all match. Two texts built separately by FromString from the same string are
	// therefore equal but not identical.
	return Data->bHasKey && Other.Data->bHasKey && Data->Key.Equals(Other.Data->Key, ESearchCase::CaseSensitive)
		&& Data->Namespace.Equals(Other.Data->Namespace, ESearchCase::CaseSensitive)
		&& Data->DisplayString.Equals(Other.Data->DisplayString, ESearchCase::CaseSensitive);
}

TOptional<FString> FTextInspector::GetNamespace(const FText& Text)
{
	if (!Text.Data->bHasKey) { return TOptional<FString>(); }
	return TOptional<FString>(Text.Data->Namespace);
}

TOptional<FString> FTextInspector::GetKey(const FText& Text)
{
	if (!Text.Data->bHasKey) { return TOptional<FString>(); }
	return TOptional<FString>(Text.Data->Key);
}

const FString* FTextInspector::GetSourceString(const FText& Text)
{
	// Never null. The pointer leads into the text's block and is good only while some text keeps
	// that block alive.
	return Text.Data->bHasSourceString ? &Text.Data->SourceString : &Text.Data->DisplayString;
}

const FString& FTextInspector::GetDisplayString(const FText& Text) { return Text.Data->DisplayString; }
uint32 FTextInspector::GetFlags(const FText& Text) { return Text.Data->Flags; }

// The localisation table

FTextLocalizationManager& FTextLocalizationManager::Get()
{
	// Never deleted, so lookups made while other statics are being destroyed still find the table.
	static FTextLocalizationManager* const Manager = new FTextLocalizationManager();
	return *Manager;
}

const FTextLocalizationManager::FEntry* FTextLocalizationManager::FindEntry(const FTextKey& Namespace, const FTextKey& Key, const FString* const SourceString) const
{
	// AddOrUpdateDisplayStringInLiveTable refuses empty keys as well, so there is never such an
	// entry to find.
	if (Key.IsEmpty()) { return nullptr; }
	const FEntry* Entry = Entries.Find(FTextId{Namespace, Key});
	if (!Entry) { return nullptr; }
	// The source is compared only when both sides have one. A translation made for "Open" is not
	// used once the code asks with "Open file", while a null SourceString accepts any entry.
	if (SourceString && Entry->bHasSourceString && !Entry->SourceString.Equals(*SourceString, ESearchCase::CaseSensitive)) { return nullptr; }
	return Entry;
}

const FString* FTextLocalizationManager::FindDisplayString(const FTextKey& Namespace, const FTextKey& Key, const FString* const SourceString) const
{
	const FEntry* Entry = FindEntry(Namespace, Key, SourceString);
	// The result points into the table, so callers copy the string instead of keeping the pointer.
	return Entry ? &Entry->DisplayString : nullptr;
}

bool FTextLocalizationManager::AddOrUpdateDisplayStringInLiveTable(const FString& Namespace, const FString& Key, const FString& DisplayString, const FString* SourceString)
{
	if (Key.IsEmpty()) { return false; }
	// A whole new entry replaces any earlier one. Updating without a source string therefore drops
	// the old source, and the entry then matches whatever source is asked for.
	FEntry Entry;
	Entry.DisplayString = DisplayString;
	if (SourceString)
	{
		Entry.SourceString = *SourceString;
		Entry.bHasSourceString = true;
	}
	Entries.Add(FTextId{FTextKey(Namespace), FTextKey(Key)}, MoveTemp(Entry));
	return true;
}
