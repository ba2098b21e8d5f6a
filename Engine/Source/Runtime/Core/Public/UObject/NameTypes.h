#pragma once

// FName: an interned, case-insensitive name with an optional number suffix ("Name_2").
// Cheap to copy, compare and hash; the table behind it lives for the whole run.

#include "Containers/String.h"
#include "CoreTypes.h"

// Names with a fixed index in the name table.
enum EName : uint32
{
	NAME_None = 0,
};

enum EFindName
{
	// Returns NAME_None when the name is not in the table yet.
	FNAME_Find,
	// Adds the name when it is not in the table yet.
	FNAME_Add,
};

enum class ENameCase : uint8
{
	CaseSensitive,
	IgnoreCase,
};

// The number is held one above what is displayed, so 0 means "no suffix".
#define NAME_NO_NUMBER_INTERNAL 0
#define NAME_EXTERNAL_TO_INTERNAL(x) ((x) + 1)
#define NAME_INTERNAL_TO_EXTERNAL(x) ((x) - 1)
#define NAME_NO_NUMBER NAME_INTERNAL_TO_EXTERNAL(NAME_NO_NUMBER_INTERNAL)

// Index of an entry in the name table.
struct FNameEntryId
{
	constexpr FNameEntryId() : Value(0) {}

	constexpr bool IsNone() const { return Value == 0; }
	constexpr uint32 ToUnstableInt() const { return Value; }
	static constexpr FNameEntryId FromUnstableInt(uint32 InValue) { FNameEntryId Id; Id.Value = InValue; return Id; }

	constexpr bool operator==(FNameEntryId Other) const { return Value == Other.Value; }
	constexpr bool operator!=(FNameEntryId Other) const { return Value != Other.Value; }
	constexpr bool operator<(FNameEntryId Other) const { return Value < Other.Value; }
	explicit constexpr operator bool() const { return Value != 0; }

	friend constexpr uint32 GetTypeHash(FNameEntryId Id) { return Id.Value; }

private:
	uint32 Value;
};

class FName
{
public:
	constexpr FName() : ComparisonIndex(), DisplayIndex(), Number(NAME_NO_NUMBER_INTERNAL) {}
	constexpr FName(EName) : FName() {}
	constexpr FName(EName, int32 InNumber) : ComparisonIndex(), DisplayIndex(), Number(InNumber) {}

	// Splits a trailing "_<digits>" into the number (see the .cpp for the exact rule).
	FName(const TCHAR* Name, EFindName FindType = FNAME_Add);
	FName(const ANSICHAR* Name, EFindName FindType = FNAME_Add);
	FName(const FString& Name, EFindName FindType = FNAME_Add);
	FName(int32 Len, const TCHAR* Name, EFindName FindType = FNAME_Add);
	// InNumber is the internal number; NAME_NO_NUMBER_INTERNAL still detects a suffix in Name.
	FName(const TCHAR* Name, int32 InNumber, EFindName FindType = FNAME_Add);
	FName(const ANSICHAR* Name, int32 InNumber, EFindName FindType = FNAME_Add);
	FName(const FString& Name, int32 InNumber, EFindName FindType = FNAME_Add);
	// The same base name with another internal number.
	constexpr FName(FName Other, int32 InNumber) : ComparisonIndex(Other.ComparisonIndex), DisplayIndex(Other.DisplayIndex), Number(InNumber) {}
	constexpr FName(FNameEntryId InComparisonIndex, FNameEntryId InDisplayIndex, int32 InNumber)
		: ComparisonIndex(InComparisonIndex), DisplayIndex(InDisplayIndex), Number(InNumber) {}

	// "None", or the spelling this name was made with plus "_<number>".
	FString ToString() const;
	void ToString(FString& Out) const;
	void AppendString(FString& Out) const;
	// The base spelling without the number suffix.
	FString GetPlainNameString() const;

	FORCEINLINE int32 GetNumber() const { return Number; }
	FORCEINLINE void SetNumber(int32 NewNumber) { Number = NewNumber; }
	FORCEINLINE FNameEntryId GetComparisonIndex() const { return ComparisonIndex; }
	FORCEINLINE FNameEntryId GetDisplayIndex() const { return DisplayIndex; }

	FORCEINLINE bool IsNone() const { return ComparisonIndex.IsNone() && Number == NAME_NO_NUMBER_INTERNAL; }
	bool IsValid() const;
	bool IsWithinBounds() const { return IsValid(); }
	static bool IsWithinBounds(FNameEntryId Index);

	bool IsEqual(const FName& Other, ENameCase CompareMethod = ENameCase::IgnoreCase, bool bCompareNumber = true) const
	{
		const bool bSameBase = CompareMethod == ENameCase::IgnoreCase ? ComparisonIndex == Other.ComparisonIndex : DisplayIndex == Other.DisplayIndex;
		return bSameBase && (!bCompareNumber || Number == Other.Number);
	}

	FORCEINLINE bool operator==(FName Other) const { return ComparisonIndex == Other.ComparisonIndex && Number == Other.Number; }
	FORCEINLINE bool operator!=(FName Other) const { return !(*this == Other); }
	FORCEINLINE bool operator==(EName Other) const { return *this == FName(Other); }
	FORCEINLINE bool operator!=(EName Other) const { return !(*this == Other); }
	// Compares against text as a name: without case, number suffix included; adds nothing to the table.
	bool operator==(const TCHAR* Other) const;
	bool operator!=(const TCHAR* Other) const { return !(*this == Other); }
	bool operator==(const ANSICHAR* Other) const;
	bool operator!=(const ANSICHAR* Other) const { return !(*this == Other); }

	// Orders by base text without case, then by number (no suffix first). Negative, zero or positive.
	int32 Compare(const FName& Other) const;
	// A fast order by table index and number; stable within a run but not alphabetical.
	int32 CompareIndexes(const FName& Other) const
	{
		if (ComparisonIndex != Other.ComparisonIndex) { return ComparisonIndex < Other.ComparisonIndex ? -1 : 1; }
		return Number < Other.Number ? -1 : (Number > Other.Number ? 1 : 0);
	}
	bool LexicalLess(const FName& Other) const { return Compare(Other) < 0; }
	bool FastLess(const FName& Other) const { return CompareIndexes(Other) < 0; }
	bool operator<(const FName& Other) const { return Compare(Other) < 0; }
	bool operator>(const FName& Other) const { return Compare(Other) > 0; }

	friend FORCEINLINE uint32 GetTypeHash(FName Name)
	{
		return Name.ComparisonIndex.ToUnstableInt() * 0x9E3779B1u + uint32(Name.Number);
	}

private:
	FNameEntryId ComparisonIndex;
	FNameEntryId DisplayIndex;
	int32 Number;
};

struct FNameLexicalLess
{
	bool operator()(const FName& A, const FName& B) const { return A.Compare(B) < 0; }
};

struct FNameFastLess
{
	bool operator()(const FName& A, const FName& B) const { return A.CompareIndexes(B) < 0; }
};

inline FString LexToString(const FName& Name) { return Name.ToString(); }
inline void LexFromString(FName& Out, const TCHAR* Str) { Out = FName(Str); }
