#include "UObject/NameTypes.h"

#include <memory>
#include <vector>

#include "Misc/Char.h"

// The name table keeps two kinds of entries:
// - a comparison entry per case-folded base text, whose index is what equality and hashing use;
// - a display entry per distinct spelling, so each FName prints as it was written.
// Strings are copied into an arena that is never freed, so entry pointers stay valid for the run.
//
// Number suffix rule: a trailing "_<digits>" after a non-empty base is a number when the digits
// have no leading zero (a lone "0" is fine) and the value fits in int32 once stored one above
// the displayed value. "Name_2" is base "Name", internal number 3.

namespace
{
	constexpr uint32 InvalidSlot = 0xFFFFFFFFu;

	FORCEINLINE uint32 FinalizeHash(uint32 H)
	{
		H ^= H >> 16;
		H *= 0x85EBCA6Bu;
		H ^= H >> 13;
		H *= 0xC2B2AE35u;
		H ^= H >> 16;
		return H;
	}

	FORCEINLINE uint32 HashChars(const TCHAR* Chars, int32 Len)
	{
		uint32 H = 0x811C9DC5u;
		for (int32 i = 0; i < Len; ++i)
		{
			H = (H ^ uint32(Chars[i])) * 16777619u;
		}
		return FinalizeHash(H);
	}

	FORCEINLINE bool SameChars(const TCHAR* A, const TCHAR* B, int32 Len)
	{
		for (int32 i = 0; i < Len; ++i)
		{
			if (A[i] != B[i]) { return false; }
		}
		return true;
	}

	struct FNameEntry
	{
		const TCHAR* Chars;
		int32 Len;
		uint32 Hash;
		// For a display entry: its comparison entry. For a comparison entry: its first display entry.
		uint32 Link;
	};

	// Open-addressing set of entry indices, keyed by the entries' text.
	class FEntryIndex
	{
	public:
		explicit FEntryIndex(const std::vector<FNameEntry>& InEntries) : Entries(InEntries) { Slots.assign(1024, InvalidSlot); }

		uint32 Find(const TCHAR* Chars, int32 Len, uint32 Hash) const
		{
			const uint32 Mask = uint32(Slots.size() - 1);
			for (uint32 Slot = Hash & Mask;; Slot = (Slot + 1) & Mask)
			{
				const uint32 Id = Slots[Slot];
				if (Id == InvalidSlot) { return InvalidSlot; }
				const FNameEntry& E = Entries[Id];
				if (E.Hash == Hash && E.Len == Len && SameChars(E.Chars, Chars, Len)) { return Id; }
			}
		}

		void Add(uint32 Id)
		{
			if ((Count + 1) * 2 > Slots.size()) { Rehash(Slots.size() * 2); }
			Insert(Id);
			++Count;
		}

	private:
		void Insert(uint32 Id)
		{
			const uint32 Mask = uint32(Slots.size() - 1);
			uint32 Slot = Entries[Id].Hash & Mask;
			while (Slots[Slot] != InvalidSlot) { Slot = (Slot + 1) & Mask; }
			Slots[Slot] = Id;
		}

		void Rehash(size_t NewSize)
		{
			std::vector<uint32> Old = std::move(Slots);
			Slots.assign(NewSize, InvalidSlot);
			for (uint32 Id : Old)
			{
				if (Id != InvalidSlot) { Insert(Id); }
			}
		}

		const std::vector<FNameEntry>& Entries;
		std::vector<uint32> Slots;
		size_t Count = 0;
	};

	class FNameTable
	{
	public:
		static FNameTable& Get()
		{
			// Never destroyed: names stay usable from other objects' static destructors.
			static FNameTable* Table = new FNameTable();
			return *Table;
		}

		FNameTable() : DisplayIndex(Display), ComparisonIndex(Comparison)
		{
			const TCHAR* NoneText = TEXT("None");
			const TCHAR* NoneFolded = TEXT("none");
			Comparison.push_back({NoneFolded, 4, HashChars(NoneFolded, 4), 0});
			Display.push_back({NoneText, 4, HashChars(NoneText, 4), 0});
			ComparisonIndex.Add(0);
			DisplayIndex.Add(0);
		}

		// False (with both ids left at None) when FindType is FNAME_Find and the text is unknown.
		bool Lookup(const TCHAR* Chars, int32 Len, EFindName FindType, uint32& OutComparison, uint32& OutDisplay)
		{
			OutComparison = 0;
			OutDisplay = 0;
			if (Len <= 0) { return true; }

			Scratch.resize(size_t(Len));
			uint32 ExactHash = 0x811C9DC5u;
			uint32 FoldedHash = 0x811C9DC5u;
			bool bAlreadyFolded = true;
			for (int32 i = 0; i < Len; ++i)
			{
				const TCHAR Folded = TCHAR(CharPrivate::FoldCase(Chars[i]));
				Scratch[size_t(i)] = Folded;
				bAlreadyFolded &= Folded == Chars[i];
				ExactHash = (ExactHash ^ uint32(Chars[i])) * 16777619u;
				FoldedHash = (FoldedHash ^ uint32(Folded)) * 16777619u;
			}
			ExactHash = FinalizeHash(ExactHash);
			FoldedHash = FinalizeHash(FoldedHash);

			uint32 CompId = ComparisonIndex.Find(Scratch.data(), Len, FoldedHash);
			if (CompId == InvalidSlot)
			{
				if (FindType == FNAME_Find) { return false; }
				const TCHAR* Exact = Store(Chars, Len);
				const TCHAR* FoldedCopy = bAlreadyFolded ? Exact : Store(Scratch.data(), Len);
				CompId = uint32(Comparison.size());
				const uint32 DispId = uint32(Display.size());
				Comparison.push_back({FoldedCopy, Len, FoldedHash, DispId});
				Display.push_back({Exact, Len, ExactHash, CompId});
				ComparisonIndex.Add(CompId);
				DisplayIndex.Add(DispId);
				OutComparison = CompId;
				OutDisplay = DispId;
				return true;
			}

			uint32 DispId = DisplayIndex.Find(Chars, Len, ExactHash);
			if (DispId == InvalidSlot)
			{
				if (FindType == FNAME_Find)
				{
					DispId = Comparison[CompId].Link;
				}
				else
				{
					DispId = uint32(Display.size());
					Display.push_back({Store(Chars, Len), Len, ExactHash, CompId});
					DisplayIndex.Add(DispId);
				}
			}
			OutComparison = CompId;
			OutDisplay = DispId;
			return true;
		}

		// Whether Chars (already split from its number) folds to the comparison entry's text.
		bool MatchesComparison(uint32 CompId, const TCHAR* Chars, int32 Len) const
		{
			if (CompId >= Comparison.size()) { return false; }
			if (Len == 0) { return CompId == 0; }
			const FNameEntry& E = Comparison[CompId];
			if (E.Len != Len) { return false; }
			for (int32 i = 0; i < Len; ++i)
			{
				if (TCHAR(CharPrivate::FoldCase(Chars[i])) != E.Chars[i]) { return false; }
			}
			return true;
		}

		const FNameEntry* GetDisplay(uint32 Id) const { return Id < Display.size() ? &Display[Id] : nullptr; }
		const FNameEntry* GetComparison(uint32 Id) const { return Id < Comparison.size() ? &Comparison[Id] : nullptr; }
		bool IsValidId(uint32 Id) const { return Id < Display.size(); }
		bool IsValidComparisonId(uint32 Id) const { return Id < Comparison.size(); }
		bool IsValidDisplayId(uint32 Id) const { return Id < Display.size(); }

	private:
		const TCHAR* Store(const TCHAR* Chars, int32 Len)
		{
			constexpr size_t ChunkSize = 16 * 1024;
			const size_t Needed = size_t(Len) + 1;
			if (Needed > ChunkSize / 4)
			{
				LargeStrings.emplace_back(new TCHAR[Needed]);
				TCHAR* Dest = LargeStrings.back().get();
				std::copy(Chars, Chars + Len, Dest);
				Dest[Len] = 0;
				return Dest;
			}
			if (Chunks.empty() || ChunkUsed + Needed > ChunkSize)
			{
				Chunks.emplace_back(new TCHAR[ChunkSize]);
				ChunkUsed = 0;
			}
			TCHAR* Dest = Chunks.back().get() + ChunkUsed;
			std::copy(Chars, Chars + Len, Dest);
			Dest[Len] = 0;
			ChunkUsed += Needed;
			return Dest;
		}

		std::vector<FNameEntry> Display;
		std::vector<FNameEntry> Comparison;
		FEntryIndex DisplayIndex;
		FEntryIndex ComparisonIndex;
		std::vector<std::unique_ptr<TCHAR[]>> Chunks;
		std::vector<std::unique_ptr<TCHAR[]>> LargeStrings;
		size_t ChunkUsed = 0;
		std::vector<TCHAR> Scratch;
	};

	// Splits "Base_123" into its base length and internal number; leaves both alone when there is no suffix.
	void SplitNumber(const TCHAR* Chars, int32 Len, int32& OutBaseLen, int32& OutNumber)
	{
		OutBaseLen = Len;
		OutNumber = NAME_NO_NUMBER_INTERNAL;
		int32 Digits = 0;
		while (Digits < Len && FChar::IsDigit(Chars[Len - 1 - Digits])) { ++Digits; }
		const int32 UnderscorePos = Len - Digits - 1;
		// 10 digits is the most an int32 can hold; the base before '_' must not be empty.
		if (Digits == 0 || Digits > 10 || UnderscorePos < 1 || Chars[UnderscorePos] != TCHAR('_')) { return; }
		const TCHAR* First = Chars + UnderscorePos + 1;
		if (Digits > 1 && *First == TCHAR('0')) { return; }
		int64 Value = 0;
		for (int32 i = 0; i < Digits; ++i) { Value = Value * 10 + (First[i] - TCHAR('0')); }
		if (Value >= int64(0x7FFFFFFF)) { return; }
		OutBaseLen = UnderscorePos;
		OutNumber = NAME_EXTERNAL_TO_INTERNAL(int32(Value));
	}
}

namespace NamePrivate
{
	// Shared by every constructor: Number is taken as given unless it is NAME_NO_NUMBER_INTERNAL,
	// in which case a suffix in Chars is detected.
	static FName Make(const TCHAR* Chars, int32 Len, int32 Number, EFindName FindType)
	{
		if (!Chars || Len <= 0) { return FName(NAME_None, Number); }
		int32 BaseLen = Len;
		if (Number == NAME_NO_NUMBER_INTERNAL) { SplitNumber(Chars, Len, BaseLen, Number); }
		uint32 CompId = 0;
		uint32 DispId = 0;
		if (!FNameTable::Get().Lookup(Chars, BaseLen, FindType, CompId, DispId)) { return FName(); }
		// Every spelling of a plain "None" is NAME_None itself.
		if (CompId == 0 && Number == NAME_NO_NUMBER_INTERNAL) { DispId = 0; }
		return FName(FNameEntryId::FromUnstableInt(CompId), FNameEntryId::FromUnstableInt(DispId), Number);
	}

	static int32 Length(const TCHAR* Chars) { return Chars ? FCString::Strlen(Chars) : 0; }
}

FName::FName(const TCHAR* Name, EFindName FindType) : FName(NamePrivate::Make(Name, NamePrivate::Length(Name), NAME_NO_NUMBER_INTERNAL, FindType)) {}
FName::FName(const ANSICHAR* Name, EFindName FindType) : FName(FString(Name), FindType) {}
FName::FName(const FString& Name, EFindName FindType) : FName(NamePrivate::Make(*Name, Name.Len(), NAME_NO_NUMBER_INTERNAL, FindType)) {}
FName::FName(int32 Len, const TCHAR* Name, EFindName FindType) : FName(NamePrivate::Make(Name, Len, NAME_NO_NUMBER_INTERNAL, FindType)) {}
FName::FName(const TCHAR* Name, int32 InNumber, EFindName FindType) : FName(NamePrivate::Make(Name, NamePrivate::Length(Name), InNumber, FindType)) {}
FName::FName(const ANSICHAR* Name, int32 InNumber, EFindName FindType) : FName(FString(Name), InNumber, FindType) {}
FName::FName(const FString& Name, int32 InNumber, EFindName FindType) : FName(NamePrivate::Make(*Name, Name.Len(), InNumber, FindType)) {}

bool FName::IsWithinBounds(FNameEntryId Index)
{
	return FNameTable::Get().IsValidId(Index.ToUnstableInt());
}

bool FName::IsValid() const
{
	const FNameTable& Table = FNameTable::Get();
	return Table.IsValidComparisonId(ComparisonIndex.ToUnstableInt()) && Table.IsValidDisplayId(DisplayIndex.ToUnstableInt());
}

FString FName::ToString() const
{
	FString Out;
	AppendString(Out);
	return Out;
}

void FName::ToString(FString& Out) const
{
	Out.Reset();
	AppendString(Out);
}

void FName::AppendString(FString& Out) const
{
	const FNameEntry* Entry = FNameTable::Get().GetDisplay(DisplayIndex.ToUnstableInt());
	if (!Entry) { Entry = FNameTable::Get().GetDisplay(0); }
	// Append grows the string geometrically; an exact Reserve here would reallocate on every name
	// appended to a long text.
	Out.Append(Entry->Chars, Entry->Len);
	if (Number != NAME_NO_NUMBER_INTERNAL)
	{
		Out.AppendChar(TCHAR('_'));
		Out.AppendInt(NAME_INTERNAL_TO_EXTERNAL(Number));
	}
}

FString FName::GetPlainNameString() const
{
	const FNameEntry* Entry = FNameTable::Get().GetDisplay(DisplayIndex.ToUnstableInt());
	if (!Entry) { Entry = FNameTable::Get().GetDisplay(0); }
	return FString(Entry->Len, Entry->Chars);
}

bool FName::operator==(const TCHAR* Other) const
{
	const int32 Len = NamePrivate::Length(Other);
	int32 BaseLen = Len;
	int32 OtherNumber = NAME_NO_NUMBER_INTERNAL;
	SplitNumber(Other, Len, BaseLen, OtherNumber);
	return OtherNumber == Number && FNameTable::Get().MatchesComparison(ComparisonIndex.ToUnstableInt(), Other, BaseLen);
}

bool FName::operator==(const ANSICHAR* Other) const
{
	return *this == *FString(Other);
}

int32 FName::Compare(const FName& Other) const
{
	if (ComparisonIndex != Other.ComparisonIndex)
	{
		const FNameTable& Table = FNameTable::Get();
		const FNameEntry* A = Table.GetComparison(ComparisonIndex.ToUnstableInt());
		const FNameEntry* B = Table.GetComparison(Other.ComparisonIndex.ToUnstableInt());
		if (!A || !B) { return A ? 1 : (B ? -1 : 0); }
		const int32 Common = A->Len < B->Len ? A->Len : B->Len;
		for (int32 i = 0; i < Common; ++i)
		{
			if (A->Chars[i] != B->Chars[i]) { return A->Chars[i] < B->Chars[i] ? -1 : 1; }
		}
		if (A->Len != B->Len) { return A->Len < B->Len ? -1 : 1; }
	}
	return Number < Other.Number ? -1 : (Number > Other.Number ? 1 : 0);
}
