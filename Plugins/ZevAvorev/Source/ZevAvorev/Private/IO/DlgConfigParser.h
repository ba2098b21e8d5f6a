#pragma once

// Reads the block-structured text format (the ".dlg" files) into any reflected structure or object,
// word by word, deciding each entry's form from the target's reflection data.
//
// Words: white space separates them; "{" and "}" starting a word are words of their own; a double quote
// opens a quoted word that runs to the next lone double quote (a doubled quote inside stands for one);
// a plain word starting with "//" comments out the rest of its line. A quoted word is never a brace.

#include "Containers/String.h"
#include "Internationalization/Text.h"
#include "IO/IDlgParser.h"
#include "UObject/NameTypes.h"

class FProperty;
class FArrayProperty;
class FSetProperty;
class FMapProperty;
class FObjectProperty;
class UScriptStruct;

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

private:
	void ResetWords();
	bool FindNextWord();
	FString GetActiveWord() const;
	bool IsActiveWordBrace(TCHAR Brace) const;
	bool FindNextWordAndCheckIfBlockStart();
	// With "{" active: moves past its matching "}".
	void SkipBlock();

	bool TryToReadPrimitiveProperty(void* Target, const FProperty* Property);
	bool TryToReadEnum(void* Target, const FProperty* Property);
	bool ReadMap(void* Target, const FMapProperty* Property, UObject* DefaultObjectOuter);
	bool ReadSet(void* Target, const FSetProperty* Property);
	bool ReadStructMember(void* ValuePtr, const UStruct* Struct, UObject* DefaultObjectOuter);
	bool ReadStructArray(void* Target, const FArrayProperty* Property, UObject* DefaultObjectOuter);
	bool ReadObjectMember(void* Target, const FObjectProperty* Property, UClass* Class, UObject* DefaultObjectOuter);
	bool ReadObjectArray(void* Target, const FArrayProperty* Property, UObject* DefaultObjectOuter);
	// One object value at Slot: a quoted path (or "" for null), or a class name and its block.
	bool ReadObjectValue(void* Slot, const FObjectProperty* Property, UObject* DefaultObjectOuter);
	bool ReadPurePropertyBlock(void* Target, const UStruct* StructDefinition, bool bBlockStartActive, UObject* DefaultObjectOuter);

	// The active word as a value of a word kind; false when the property is of no such kind.
	bool SetFromActiveWord(const FProperty* Property, void* ValuePtr) const;
	UObject* LoadReference(const FObjectProperty* Property, UObject* DefaultObjectOuter) const;
	UClass* FindClass(const UClass* ParentClass, const FString& Word);

	bool GetAsBool() const;
	float GetAsFloat() const;
	int32 GetAsInt32() const;
	int64 GetAsInt64() const;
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
