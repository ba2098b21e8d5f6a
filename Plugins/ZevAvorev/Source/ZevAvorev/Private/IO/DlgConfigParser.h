#pragma once

// Reads the block-structured text format (the ".dlg" files) into any reflected structure or object,
// word by word, deciding each entry's form from the target's reflection data.
//
// Words: white space separates them; "{" and "}" starting a word are words of their own; a double quote
// opens a quoted word that runs to the next lone double quote (a doubled quote inside stands for one);
// a plain word starting with "//" comments out the rest of its line. A quoted word is never a brace.
//
// Bad input: an entry that cannot be read is skipped whole by its shape (a word, a block, or a word and
// a block) and reading goes on; inside a container an element that cannot be read is skipped the same
// way. Blocks nest at most MaxBlockDepth deep.

#include "Containers/String.h"
#include "Internationalization/Text.h"
#include "IO/IDlgParser.h"
#include "UObject/NameTypes.h"

class FProperty;
class FArrayProperty;
class FSetProperty;
class FMapProperty;
class FObjectProperty;
class FScriptArrayHelper;

class FDlgConfigParser : public IDlgParser
{
public:
	// Class names in the text are read with ClassPrefix put in front (and, failing that, without it).
	explicit FDlgConfigParser(FString InClassPrefix = TEXT(""));

	void InitializeParser(const FString& FilePath) override;
	void InitializeParserFromString(const FString& Text) override;
	// True while a word is active: after loading a text with at least one word, until every word is read.
	bool IsValidFile() const override { return bHasValidWord; }
	// Reads entries while a word is active; an entry that fails is skipped whole and reading goes on.
	void ReadAllProperty(const UStruct* StructDefinition, void* TargetObject, UObject* DefaultObjectOuter = nullptr) override;
	// Reads one entry; false when it could not be read (it has then been skipped) or nothing was left.
	bool ReadProperty(const UStruct* StructDefinition, void* TargetObject, UObject* DefaultObjectOuter);

	static constexpr int32 MaxBlockDepth = 512;

private:
	// Where a value of the object kinds is put: the address to fill, or null when nothing can be filled.
	using FElementInitializer = void* (FDlgConfigParser::*)(void* ValuePtr, UClass* Class, UObject* DefaultObjectOuter);

	void ResetWords();
	bool FindNextWord();
	FString GetActiveWord() const;
	bool IsActiveWordBrace(TCHAR Brace) const;
	bool FindNextWordAndCheckIfBlockStart();
	// Moves to the next word: true when it opens a block, otherwise it is skipped as a value.
	bool FindBlockStartOrSkipValue();
	// With "{" active: calls ReadItem with each item's first word active (ReadItem moves past the item) and
	// moves past the matching "}". False when the text ends first or ReadItem answered false for an item.
	template <typename FunctionType>
	bool ReadBlockItems(FunctionType&& ReadItem);
	// With "{" active: moves past its matching "}".
	void SkipBlock();
	// Moves past a value that cannot be read: a block whole, any other word; a "}" stays (it closes a block).
	void SkipValue();
	// Moves past the rest of an entry that cannot be read, its second word active: that word, and the block after it.
	void SkipEntryRest();

	// Calls Function with each kind of value written as one word, in the order they are tried, until it answers true.
	template <typename FunctionType>
	bool ForEachWordKind(FunctionType&& Function);

	// These three answer whether the member is of their kind; bOutRead tells whether its value was read.
	bool TryToReadPrimitiveProperty(void* Target, const FProperty* Property, bool& bOutRead);
	template <typename PropertyType, typename ValueType>
	bool ReadPrimitiveProperty(void* Target, const FProperty* Property, ValueType (FDlgConfigParser::*Getter)() const, bool bCanUseEmptyWord, bool& bOutRead);
	bool TryToReadEnum(void* Target, const FProperty* Property, bool& bOutRead);
	bool ReadMap(void* Target, const FMapProperty* Property, UObject* DefaultObjectOuter);
	bool ReadMapPart(const FProperty* Property, void* ValuePtr, bool bIsValue, UObject* DefaultObjectOuter);
	bool ReadSet(void* Target, const FSetProperty* Property);
	template <typename PropertyType>
	bool ReadComplexProperty(void* Target, const FProperty* Property, const UStruct* StructDefinition, FElementInitializer OnInitValue, UObject* DefaultObjectOuter);
	// One element of an array of structures or objects, the active word being its first word.
	bool ReadComplexElement(FScriptArrayHelper& Helper, const FProperty* Inner, const UStruct* StructDefinition, FElementInitializer OnInitValue, UObject* DefaultObjectOuter);
	void* OnInitStruct(void* ValuePtr, UClass* Class, UObject* DefaultObjectOuter);
	void* OnInitObject(void* ValuePtr, UClass* Class, UObject* DefaultObjectOuter);
	// One object value at Slot in a map: a quoted path (or "" for null), or a class name and its block.
	bool ReadObjectValue(void* Slot, const FObjectProperty* Property, UObject* DefaultObjectOuter);
	bool ReadPurePropertyBlock(void* Target, const UStruct* StructDefinition, bool bBlockStartActive, UObject* DefaultObjectOuter);

	// The active word as a value of a word kind; false when the property is of no such kind.
	bool SetFromActiveWord(const FProperty* Property, void* ValuePtr);
	UClass* FindClass(const FObjectProperty* Property, const FString& Word);

	bool GetActiveWordAsFloat(float& OutValue) const;
	bool GetAsBool() const;
	float GetAsFloat() const;
	int32 GetAsInt32() const;
	int64 GetAsInt64() const;
	uint32 GetAsUInt32() const;
	FName GetAsName() const;
	FString GetAsString() const { return GetActiveWord(); }
	FText GetAsText() const;

	FString FileName;
	FString Content;
	int32 WordStart = 0;
	int32 WordLength = 0;
	// Where the search for the next word starts (past a closing quote).
	int32 NextWordStart = 0;
	bool bHasValidWord = false;
	bool bIsEmptyQuotedWord = false;
	bool bIsQuotedWord = false;
	bool bWordHasDoubledQuotes = false;
	FString ClassPrefix;
	int32 BlockDepth = 0;
};
