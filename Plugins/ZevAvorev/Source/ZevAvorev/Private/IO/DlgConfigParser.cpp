/*
 * Reads objects and structs from a text of words, quoted strings and brace blocks, setting members
 * through reflection. The whole text is held in Content, and FindNextWord moves one active word
 * through it, which the getters convert and the readers test. A reader starts on the first word of
 * its item and leaves the word after the item active; the nested readers depend on this to stay
 * aligned. ReadProperty picks a reader by the member's type, and blocks lead back to it through
 * ReadPurePropertyBlock. Input that cannot be used is skipped, so the entries after it are still
 * read.
 */
#include "IO/DlgConfigParser.h"

#include <limits>

#include "Internationalization/Text.h"
#include "IO/DlgScratchValue.h"
#include "Misc/CString.h"
#include "Misc/Char.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "Templates/Casts.h"
#include "UObject/Class.h"
#include "UObject/PropertyTypes.h"
#include "UObject/UObjectGlobals.h"

namespace
{
	// One kind of value written as a single word: its property class and the getter that converts a word.
	template <typename InPropertyType, typename InValueType>
	struct TWordKind
	{
		using PropertyType = InPropertyType;
		// Converts the active word without moving on, so the caller must step to the next word
		// itself.
		InValueType (FDlgConfigParser::*Getter)() const;
		// Strings and texts become empty when the text ends after the name; other kinds keep their value.
		bool bCanUseEmptyWord;
	};
}

FDlgConfigParser::FDlgConfigParser(FString InClassPrefix) : ClassPrefix(MoveTemp(InClassPrefix)) {}

// The word kinds in the order they are tried. Unsigned 32-bit integers are among them because identifiers
// (FGuid's A to D) are reflected with that type.
template <typename FunctionType>
bool FDlgConfigParser::ForEachWordKind(FunctionType&& Function)
{
	// Each call tells whether it took the property, and || stops at the first kind that did. The
	// result is false when no kind fits.
	return Function(TWordKind<FBoolProperty, bool>{&FDlgConfigParser::GetAsBool, false})
		|| Function(TWordKind<FFloatProperty, float>{&FDlgConfigParser::GetAsFloat, false})
		|| Function(TWordKind<FIntProperty, int32>{&FDlgConfigParser::GetAsInt32, false})
		|| Function(TWordKind<FInt64Property, int64>{&FDlgConfigParser::GetAsInt64, false})
		|| Function(TWordKind<FUInt32Property, uint32>{&FDlgConfigParser::GetAsUInt32, false})
		|| Function(TWordKind<FNameProperty, FName>{&FDlgConfigParser::GetAsName, false})
		|| Function(TWordKind<FStrProperty, FString>{&FDlgConfigParser::GetAsString, true})
		|| Function(TWordKind<FTextProperty, FText>{&FDlgConfigParser::GetAsText, true});
}

// Must run before the first FindNextWord on new content, because the scan starts at NextWordStart
// and would otherwise go on from the old text's position.
void FDlgConfigParser::ResetWords()
{
	WordStart = 0;
	WordLength = 0;
	NextWordStart = 0;
	bHasValidWord = false;
	bIsEmptyQuotedWord = false;
	bIsQuotedWord = false;
	bWordHasDoubledQuotes = false;
	BlockDepth = 0;
}

// A file that cannot be loaded leaves no active word, so the read methods then do nothing.
// FileName is set either way, without directory and extension.
void FDlgConfigParser::InitializeParser(const FString& FilePath)
{
	FileName.Empty();
	Content.Empty();
	ResetWords();
	if (FFileHelper::LoadFileToString(Content, *FilePath))
	{
		FindNextWord();
	}
	FileName = FPaths::GetBaseFilename(FilePath, true);
}

void FDlgConfigParser::InitializeParserFromString(const FString& Text)
{
	FileName.Empty();
	Content = Text;
	ResetWords();
	FindNextWord();
}

// Makes the next word active, or returns false at the end of the text. An unquoted word ends at
// whitespace, so "Name{" is a single word, while a brace at the start of a word stands alone:
// "{Name" gives "{" and then "Name". A quoted word may contain whitespace and becomes active
// without its outer quotes.
bool FDlgConfigParser::FindNextWord()
{
	bIsEmptyQuotedWord = false;
	bIsQuotedWord = false;
	bWordHasDoubledQuotes = false;
	const int32 Length = Content.Len();
	int32 Position = NextWordStart;
	for (;;)
	{
		while (Position < Length && FChar::IsWhitespace(Content[Position]))
		{
			++Position;
		}
		if (Position >= Length)
		{
			WordStart = Length;
			WordLength = 0;
			NextWordStart = Length;
			bHasValidWord = false;
			return false;
		}

		const TCHAR First = Content[Position];
		if (First == TEXT('"'))
		{
			if (Position + 1 >= Length)
			{
				// A lone quote as the last character ends the text without a word.
				WordStart = Length;
				WordLength = 0;
				NextWordStart = Length;
				bHasValidWord = false;
				return false;
			}
			// Runs to the next double quote that is not doubled, or to the end of the text.
			int32 End = Position + 1;
			// For the six characters "a""b" the quotes at 2 and 3 are a doubled pair and are
			// stepped over, and the quote at 5 ends the word. WordStart is 1, WordLength 4 and
			// NextWordStart 6; GetActiveWord then turns a""b into a"b.
			for (; End < Length; ++End)
			{
				if (Content[End] == TEXT('"'))
				{
					if (End + 1 < Length && Content[End + 1] == TEXT('"'))
					{
						bWordHasDoubledQuotes = true;
						++End;
						continue;
					}
					break;
				}
			}
			WordStart = Position + 1;
			WordLength = (End < Length ? End : Length) - WordStart;
			NextWordStart = End < Length ? End + 1 : Length;
			bIsQuotedWord = true;
			bIsEmptyQuotedWord = WordLength == 0;
			bHasValidWord = true;
			return true;
		}

		WordStart = Position;
		if (First == TEXT('{') || First == TEXT('}'))
		{
			WordLength = 1;
			NextWordStart = Position + 1;
			bHasValidWord = true;
			return true;
		}

		int32 End = Position;
		while (End < Length && !FChar::IsWhitespace(Content[End]))
		{
			++End;
		}
		// Two slashes open a comment only at the start of a word, so a//b remains a word. The scan
		// goes to the end of the line and the outer loop carries on from there.
		if (End - Position >= 2 && Content[Position] == TEXT('/') && Content[Position + 1] == TEXT('/'))
		{
			while (Position < Length && Content[Position] != TEXT('\r') && Content[Position] != TEXT('\n'))
			{
				++Position;
			}
			continue;
		}
		WordLength = End - Position;
		NextWordStart = End;
		bHasValidWord = true;
		return true;
	}
}

// Returns a copy with doubled quotes reduced to single ones. An empty string can mean either no
// word or an empty quoted one; bHasValidWord tells them apart.
FString FDlgConfigParser::GetActiveWord() const
{
	if (!bHasValidWord || WordLength <= 0)
	{
		return FString();
	}
	FString Word = Content.Mid(WordStart, WordLength);
	if (bWordHasDoubledQuotes)
	{
		Word.ReplaceInline(TEXT("\"\""), TEXT("\""), ESearchCase::CaseSensitive);
	}
	return Word;
}

// A quoted brace is ordinary text, so a string value can be "{" without opening a block.
bool FDlgConfigParser::IsActiveWordBrace(TCHAR Brace) const
{
	return bHasValidWord && !bIsQuotedWord && WordLength == 1 && Content[WordStart] == Brace;
}

bool FDlgConfigParser::FindNextWordAndCheckIfBlockStart()
{
	FindNextWord();
	return IsActiveWordBrace(TEXT('{'));
}

// On false, the word in the block's place has been passed, except for a "}", which stays active
// because it closes the enclosing block.
bool FDlgConfigParser::FindBlockStartOrSkipValue()
{
	if (FindNextWordAndCheckIfBlockStart())
	{
		return true;
	}
	SkipValue();
	return false;
}

// Starts with the block's "{" active and ends with the word after its "}" active. ReadItem must
// move past at least one word, or the loop would not end. A failed item does not stop the loop but
// makes the result false, as does a text that ends before the "}".
template <typename FunctionType>
bool FDlgConfigParser::ReadBlockItems(FunctionType&& ReadItem)
{
	FindNextWord();
	bool bAllRead = true;
	while (bHasValidWord)
	{
		if (IsActiveWordBrace(TEXT('}')))
		{
			FindNextWord();
			return bAllRead;
		}
		// The &= still calls ReadItem after an earlier failure, where a short-circuiting && would
		// not.
		bAllRead &= ReadItem();
	}
	return false;
}

// Counts braces in a loop instead of recursing, so deep nesting uses no extra stack. On "{ a { b }
// c } d" Depth goes 1, 2, 1, 0 and d is left active.
void FDlgConfigParser::SkipBlock()
{
	int32 Depth = 0;
	while (bHasValidWord)
	{
		if (IsActiveWordBrace(TEXT('{')))
		{
			++Depth;
		}
		else if (IsActiveWordBrace(TEXT('}')))
		{
			--Depth;
		}
		FindNextWord();
		if (Depth <= 0)
		{
			return;
		}
	}
}

// Passes one word or one whole block. A "}" is left in place, since the reader of the enclosing
// block needs it to finish.
void FDlgConfigParser::SkipValue()
{
	if (IsActiveWordBrace(TEXT('{')))
	{
		SkipBlock();
	}
	else if (bHasValidWord && !IsActiveWordBrace(TEXT('}')))
	{
		FindNextWord();
	}
}

// Passes the remainder of an entry that cannot be used: the active word and a block directly after
// it, or just the block when that is already active.
void FDlgConfigParser::SkipEntryRest()
{
	if (IsActiveWordBrace(TEXT('{')) || IsActiveWordBrace(TEXT('}')) || !bHasValidWord)
	{
		SkipValue();
		return;
	}
	FindNextWord();
	if (IsActiveWordBrace(TEXT('{')))
	{
		SkipBlock();
	}
}

// Reads entries at the top level, where no closing brace is expected, until the text ends.
void FDlgConfigParser::ReadAllProperty(const UStruct* StructDefinition, void* TargetObject, UObject* DefaultObjectOuter)
{
	if (StructDefinition == nullptr || TargetObject == nullptr)
	{
		return;
	}
	while (bHasValidWord)
	{
		const int32 Before = WordStart;
		// A failed entry has normally been passed already, and another step would swallow the
		// start of the next one. The step is taken only when the active word has not moved.
		if (!ReadProperty(StructDefinition, TargetObject, DefaultObjectOuter) && bHasValidWord && WordStart == Before)
		{
			FindNextWord();
		}
	}
}

// Reads one entry, whose first word is active. It can be a member name with its value or block, a
// member name with a quoted reference, or a class name, a member name and a block. False means
// that the entry was not read in full; the caller can go on with the active word.
bool FDlgConfigParser::ReadProperty(const UStruct* StructDefinition, void* TargetObject, UObject* DefaultObjectOuter)
{
	if (!bHasValidWord || StructDefinition == nullptr || TargetObject == nullptr)
	{
		return false;
	}

	// A brace cannot start an entry: a bare block is skipped whole, a stray closing brace passed.
	if (IsActiveWordBrace(TEXT('{')))
	{
		SkipBlock();
		return false;
	}
	if (IsActiveWordBrace(TEXT('}')))
	{
		FindNextWord();
		return false;
	}

	const FString FirstWord = GetActiveWord();
	// Looked up without adding the word to the name table: a misspelt name finds nothing.
	const FName FirstName(*FirstWord, FNAME_Find);
	FProperty* Property = FirstName.IsNone() ? nullptr : StructDefinition->FindPropertyByName(FirstName);
	if (Property != nullptr)
	{
		bool bRead = false;
		// The return value tells whether the member is of that kind, and bRead whether its value
		// was good. Keeping them apart stops a bad value from being tried again as another form of
		// entry.
		if (TryToReadPrimitiveProperty(TargetObject, Property, bRead) || TryToReadEnum(TargetObject, Property, bRead))
		{
			return bRead;
		}
		if (const FMapProperty* Map = CastField<FMapProperty>(Property))
		{
			return ReadMap(TargetObject, Map, DefaultObjectOuter);
		}
		if (const FSetProperty* Set = CastField<FSetProperty>(Property))
		{
			return ReadSet(TargetObject, Set);
		}
		const FArrayProperty* Array = CastField<FArrayProperty>(Property);
		// A struct and an array of structs share this path; for an array the inner property
		// supplies the struct type.
		if (const FStructProperty* Struct = CastField<FStructProperty>(Array ? Array->Inner : Property))
		{
			return ReadComplexProperty<FStructProperty>(TargetObject, Property, Struct->Struct, &FDlgConfigParser::OnInitStruct, DefaultObjectOuter);
		}
	}

	// A reference, or a class name followed by the member's name.
	if (!FindNextWord())
	{
		return false;
	}
	if (bIsQuotedWord)
	{
		const FObjectProperty* ObjectProperty = CastField<FObjectProperty>(Property);
		if (ObjectProperty != nullptr)
		{
			void* Slot = ObjectProperty->ContainerPtrToValuePtr<void>(TargetObject);
			ObjectProperty->SetObjectPropertyValue(Slot, LoadReference(ObjectProperty, GetActiveWord(), DefaultObjectOuter));
			FindNextWord();
			return true;
		}
		FindNextWord();
		return false;
	}

	const FName SecondName(*GetActiveWord(), FNAME_Find);
	FProperty* Named = SecondName.IsNone() || IsActiveWordBrace(TEXT('{')) ? nullptr : StructDefinition->FindPropertyByName(SecondName);
	if (const FObjectProperty* ObjectProperty = CastField<FObjectProperty>(Named))
	{
		UClass* Class = FindClass(ObjectProperty, FirstWord);
		if (Class == nullptr)
		{
			SkipEntryRest();
			return false;
		}
		return ReadComplexProperty<FObjectProperty>(TargetObject, ObjectProperty, Class, &FDlgConfigParser::OnInitObject, DefaultObjectOuter);
	}
	if (const FArrayProperty* Array = CastField<FArrayProperty>(Named))
	{
		if (const FObjectProperty* Inner = CastField<FObjectProperty>(Array->Inner))
		{
			// The first word is not looked up for an array, because each element names its own
			// class.
			return ReadComplexProperty<FObjectProperty>(TargetObject, Array, Inner->PropertyClass, &FDlgConfigParser::OnInitObject, DefaultObjectOuter);
		}
	}
	// In "Typo 5 Count 3" neither Typo nor 5 names a member, so 5 is passed and reading goes on at
	// Count.
	SkipEntryRest();
	return false;
}

// ValuePtr is the address of the value itself, not of the object containing it. The active word
// does not move, and false means that the property is not one of the word kinds.
bool FDlgConfigParser::SetFromActiveWord(const FProperty* Property, void* ValuePtr)
{
	return ForEachWordKind([this, Property, ValuePtr](auto Kind)
	{
		using PropertyType = typename decltype(Kind)::PropertyType;
		const PropertyType* Typed = CastField<PropertyType>(Property);
		if (Typed != nullptr)
		{
			Typed->SetPropertyValue(ValuePtr, (this->*Kind.Getter)());
		}
		return Typed != nullptr;
	});
}

// Handles a member that is one of the word kinds or an array of one. The return value reports the
// match; bOutRead reports whether the entry was read and has no meaning when nothing matched.
bool FDlgConfigParser::TryToReadPrimitiveProperty(void* Target, const FProperty* Property, bool& bOutRead)
{
	return ForEachWordKind([this, Target, Property, &bOutRead](auto Kind)
	{
		return ReadPrimitiveProperty<typename decltype(Kind)::PropertyType>(Target, Property, Kind.Getter, Kind.bCanUseEmptyWord, bOutRead);
	});
}

template <typename PropertyType, typename ValueType>
bool FDlgConfigParser::ReadPrimitiveProperty(void* Target, const FProperty* Property, ValueType (FDlgConfigParser::*Getter)() const, bool bCanUseEmptyWord, bool& bOutRead)
{
	if (const PropertyType* Single = CastField<PropertyType>(Property))
	{
		FindNextWord();
		// A brace where the value should be is no value: a block is skipped, a "}" closes the enclosing block.
		bOutRead = !IsActiveWordBrace(TEXT('{')) && !IsActiveWordBrace(TEXT('}'));
		if (!bOutRead)
		{
			SkipValue();
			return true;
		}
		if (bHasValidWord || bCanUseEmptyWord)
		{
			Single->SetPropertyValue(Single->template ContainerPtrToValuePtr<void>(Target), (this->*Getter)());
		}
		FindNextWord();
		return true;
	}

	const FArrayProperty* Array = CastField<FArrayProperty>(Property);
	const PropertyType* Inner = Array != nullptr ? CastField<PropertyType>(Array->Inner) : nullptr;
	if (Inner == nullptr)
	{
		return false;
	}
	FScriptArrayHelper Helper(Array, Array->ContainerPtrToValuePtr<void>(Target));
	// Emptied before the block is looked for, so the entry replaces the old elements instead of
	// adding to them.
	Helper.EmptyValues();
	// Without its "{" the array stays empty and the one word in its place is passed; a block among the
	// words is passed too.
	bOutRead = !FindBlockStartOrSkipValue() || ReadBlockItems([this, &Helper, Inner, Getter]
	{
		if (IsActiveWordBrace(TEXT('{')))
		{
			SkipBlock();
			return true;
		}
		const int32 Index = Helper.AddValue();
		Inner->SetPropertyValue(Helper.GetRawPtr(Index), (this->*Getter)());
		FindNextWord();
		return true;
	});
	return true;
}

// Enumerations are handled apart from the word kinds because the word has to be looked up among
// the enumerator names. When the text ends after the member name, the old value stays.
bool FDlgConfigParser::TryToReadEnum(void* Target, const FProperty* Property, bool& bOutRead)
{
	const FEnumProperty* EnumProperty = CastField<FEnumProperty>(Property);
	if (EnumProperty == nullptr)
	{
		return false;
	}
	FindNextWord();
	bOutRead = !IsActiveWordBrace(TEXT('{')) && !IsActiveWordBrace(TEXT('}'));
	if (!bOutRead)
	{
		SkipValue();
		return true;
	}
	if (bHasValidWord)
	{
		const UEnum* Enum = EnumProperty->GetEnum();
		// Without an enumeration to search, the index is 0 and the value stored is 0 as well.
		const int32 Index = Enum ? Enum->GetIndexByName(GetAsName()) : 0;
		// The value of the named enumerator; a name the enumeration lacks stores 255.
		const int64 Value = Index == INDEX_NONE ? 255 : (Enum ? Enum->GetValueByIndex(Index) : 0);
		EnumProperty->GetUnderlyingProperty()->SetIntPropertyValue(EnumProperty->ContainerPtrToValuePtr<void>(Target), int64(uint8(Value)));
	}
	FindNextWord();
	return true;
}

// The map is emptied first, so an entry without a block leaves it empty and returns false.
bool FDlgConfigParser::ReadMap(void* Target, const FMapProperty* Property, UObject* DefaultObjectOuter)
{
	void* MapPtr = Property->ContainerPtrToValuePtr<void>(Target);
	FScriptMapHelper(Property, MapPtr).EmptyValues();
	if (!FindBlockStartOrSkipValue())
	{
		return false;
	}

	FProperty* KeyProperty = Property->KeyProp;
	FProperty* ValueProperty = Property->ValueProp;
	// One scratch pair serves all items. Key and value are therefore constructed at the start of
	// each item and destroyed at its end, even when the key was not read; otherwise strings held
	// by them would leak.
	FDlgScratchValue Pair(Property->PairSize, Property->PairAlignment);
	return ReadBlockItems([&]
	{
		KeyProperty->InitializeValue_InContainer(Pair.Get());
		ValueProperty->InitializeValue_InContainer(Pair.Get());
		const bool bKeyRead = ReadMapPart(KeyProperty, KeyProperty->ContainerPtrToValuePtr<void>(Pair.Get()), false, DefaultObjectOuter);
		// A key whose value is missing (the map or the text ends) keeps the value's default. The value of a
		// key that could not be read is still read, so the pairs after it stay aligned.
		const bool bValueMissing = !bHasValidWord || IsActiveWordBrace(TEXT('}'));
		const bool bValueRead = !bValueMissing && ReadMapPart(ValueProperty, ValueProperty->ContainerPtrToValuePtr<void>(Pair.Get()), true, DefaultObjectOuter);
		if (bKeyRead)
		{
			// A later equal key replaces the earlier pair's value where it stands.
			Property->Ops->AddElement(MapPtr, Pair.Get());
		}
		KeyProperty->DestroyValue_InContainer(Pair.Get());
		ValueProperty->DestroyValue_InContainer(Pair.Get());
		return bKeyRead && bValueRead;
	});
}

// Reads one key or value and moves past it. bIsValue matters only for the empty quoted word, which
// is accepted for a value of an unsupported kind but not for a key.
bool FDlgConfigParser::ReadMapPart(const FProperty* Property, void* ValuePtr, bool bIsValue, UObject* DefaultObjectOuter)
{
	const bool bIsBrace = IsActiveWordBrace(TEXT('{')) || IsActiveWordBrace(TEXT('}'));
	// Braces are kept away from SetFromActiveWord because a string or name would accept "{" as its
	// text.
	if (!bIsBrace && SetFromActiveWord(Property, ValuePtr))
	{
		FindNextWord();
		return true;
	}
	if (const FStructProperty* Struct = CastField<FStructProperty>(Property))
	{
		if (IsActiveWordBrace(TEXT('{')))
		{
			return ReadPurePropertyBlock(ValuePtr, Struct->Struct, true, DefaultObjectOuter);
		}
	}
	else if (const FObjectProperty* Object = CastField<FObjectProperty>(Property))
	{
		if (!bIsBrace)
		{
			return ReadObjectValue(ValuePtr, Object, DefaultObjectOuter);
		}
	}
	else if (bIsValue && bIsEmptyQuotedWord)
	{
		// A value of a kind the format does not carry: "" keeps its default.
		FindNextWord();
		return true;
	}
	SkipValue();
	return false;
}

// A block among the elements is skipped and makes the result false, whereas an array of words
// passes it without effect. The scratch element is constructed and destroyed once per word.
bool FDlgConfigParser::ReadSet(void* Target, const FSetProperty* Property)
{
	void* SetPtr = Property->ContainerPtrToValuePtr<void>(Target);
	FScriptSetHelper(Property, SetPtr).EmptyElements();
	if (!FindBlockStartOrSkipValue())
	{
		return false;
	}
	FProperty* Element = Property->ElementProp;
	FDlgScratchValue Scratch(Element->GetSize(), Element->GetMinAlignment());
	return ReadBlockItems([&]
	{
		if (IsActiveWordBrace(TEXT('{')))
		{
			SkipBlock();
			return false;
		}
		Element->InitializeValue(Scratch.Get());
		const bool bRead = SetFromActiveWord(Element, Scratch.Get());
		if (bRead)
		{
			// An element equal to one already read is dropped.
			Property->Ops->AddElement(SetPtr, Scratch.Get());
		}
		Element->DestroyValue(Scratch.Get());
		FindNextWord();
		return bRead;
	});
}

// Reads a struct or object member, or an array of them, as PropertyType says. OnInitValue supplies
// the address that the block is read into: the value itself for a struct, a newly created object
// for an object member.
template <typename PropertyType>
bool FDlgConfigParser::ReadComplexProperty(void* Target, const FProperty* Property, const UStruct* StructDefinition, FElementInitializer OnInitValue, UObject* DefaultObjectOuter)
{
	if (const PropertyType* Single = CastField<PropertyType>(Property))
	{
		// Null for a plain struct, which OnInitStruct ignores; for an object member it is the
		// class to create.
		UClass* Class = const_cast<UClass*>(Cast<UClass>(StructDefinition));
		void* Address = (this->*OnInitValue)(Single->template ContainerPtrToValuePtr<void>(Target), Class, DefaultObjectOuter);
		if (Address == nullptr)
		{
			SkipEntryRest();
			return false;
		}
		return ReadPurePropertyBlock(Address, StructDefinition, false, DefaultObjectOuter);
	}

	const FArrayProperty* Array = CastField<FArrayProperty>(Property);
	const PropertyType* Inner = Array != nullptr ? CastField<PropertyType>(Array->Inner) : nullptr;
	if (Inner == nullptr)
	{
		return false;
	}
	FScriptArrayHelper Helper(Array, Array->ContainerPtrToValuePtr<void>(Target));
	Helper.EmptyValues();
	if (!FindBlockStartOrSkipValue())
	{
		return false;
	}
	// An element that cannot be read is left out and the next one is read.
	return ReadBlockItems([&] { return ReadComplexElement(Helper, Inner, StructDefinition, OnInitValue, DefaultObjectOuter); });
}

// A struct element begins directly with "{", while an object element is a quoted reference or a
// class name followed by a block. The slot is added only after that beginning is accepted, so a
// rejected element leaves no gap in the array.
bool FDlgConfigParser::ReadComplexElement(FScriptArrayHelper& Helper, const FProperty* Inner, const UStruct* StructDefinition, FElementInitializer OnInitValue, UObject* DefaultObjectOuter)
{
	const FObjectProperty* ObjectInner = CastField<FObjectProperty>(Inner);
	if (ObjectInner == nullptr)
	{
		if (!IsActiveWordBrace(TEXT('{')))
		{
			SkipValue();
			return false;
		}
		const int32 Index = Helper.AddValue();
		return ReadPurePropertyBlock((this->*OnInitValue)(Helper.GetRawPtr(Index), nullptr, DefaultObjectOuter), StructDefinition, true, DefaultObjectOuter);
	}

	if (bIsQuotedWord)
	{
		const int32 Index = Helper.AddValue();
		ObjectInner->SetObjectPropertyValue(Helper.GetRawPtr(Index), LoadReference(ObjectInner, GetActiveWord(), DefaultObjectOuter));
		FindNextWord();
		return true;
	}
	UClass* Class = IsActiveWordBrace(TEXT('{')) ? nullptr : FindClass(ObjectInner, GetActiveWord());
	if (Class == nullptr)
	{
		SkipEntryRest();
		return false;
	}
	const int32 Index = Helper.AddValue();
	return ReadPurePropertyBlock((this->*OnInitValue)(Helper.GetRawPtr(Index), Class, DefaultObjectOuter), Class, false, DefaultObjectOuter);
}

// A struct lives inside its container and already exists there, so there is nothing to create.
void* FDlgConfigParser::OnInitStruct(void* ValuePtr, UClass* Class, UObject* DefaultObjectOuter)
{
	return ValuePtr;
}

void* FDlgConfigParser::OnInitObject(void* ValuePtr, UClass* Class, UObject* DefaultObjectOuter)
{
	if (Class == nullptr)
	{
		return nullptr;
	}
	// Every object read in full is new, in the caller's outer; the slot holds it before its block is read.
	UObject*& Slot = *static_cast<UObject**>(ValuePtr);
	Slot = nullptr;
	Slot = CreateNewUObject(Class, DefaultObjectOuter);
	return Slot;
}

// Reads an object held by a map, either as a quoted reference or as a class name with a block. The
// slot is cleared first, so it stays null when the class is not found.
bool FDlgConfigParser::ReadObjectValue(void* Slot, const FObjectProperty* Property, UObject* DefaultObjectOuter)
{
	Property->SetObjectPropertyValue(Slot, nullptr);
	if (bIsQuotedWord)
	{
		Property->SetObjectPropertyValue(Slot, LoadReference(Property, GetActiveWord(), DefaultObjectOuter));
		FindNextWord();
		return true;
	}
	UClass* Class = FindClass(Property, GetActiveWord());
	void* Object = OnInitObject(Slot, Class, DefaultObjectOuter);
	if (Object == nullptr)
	{
		SkipEntryRest();
		return false;
	}
	return ReadPurePropertyBlock(Object, Class, false, DefaultObjectOuter);
}

UClass* FDlgConfigParser::FindClass(const FObjectProperty* Property, const FString& Word)
{
	// A class is only ever a reference: no class object is made from a text.
	if (Property->IsA<FClassProperty>())
	{
		return nullptr;
	}
	// The prefixed name wins over the plain one: with the prefix My, the word Node is looked up as
	// MyNode first and as Node only if that fails.
	if (!ClassPrefix.IsEmpty())
	{
		if (UClass* Prefixed = GetChildClassFromName(Property->PropertyClass, ClassPrefix + Word))
		{
			return Prefixed;
		}
	}
	return GetChildClassFromName(Property->PropertyClass, Word);
}

// Reads the entries of one block into Target. bBlockStartActive says whether "{" is already the
// active word; if not, the word before it is active and the method steps forward first. The result
// tells whether the block was found, was within the depth limit and was closed, not whether its
// entries were good.
bool FDlgConfigParser::ReadPurePropertyBlock(void* Target, const UStruct* StructDefinition, bool bBlockStartActive, UObject* DefaultObjectOuter)
{
	if (!bBlockStartActive && !FindBlockStartOrSkipValue())
	{
		return false;
	}
	// Nested blocks recurse through ReadProperty, so this limit bounds the call stack. A block
	// beyond it is skipped by SkipBlock's loop and the entries after it are still read.
	if (BlockDepth >= MaxBlockDepth)
	{
		SkipBlock();
		return false;
	}
	++BlockDepth;
	// An entry that cannot be read leaves the block open to the entries after it.
	const bool bClosed = ReadBlockItems([&]
	{
		ReadProperty(StructDefinition, Target, DefaultObjectOuter);
		return true;
	});
	--BlockDepth;
	return bClosed;
}

// Leaves OutValue untouched when the word is not a number, so GetAsFloat returns its initial 0 in
// that case.
bool FDlgConfigParser::GetActiveWordAsFloat(float& OutValue) const
{
	const FString Word = GetActiveWord();
	if (Word.IsEmpty() || !Word.IsNumeric())
	{
		return false;
	}
	OutValue = FCString::Atof(*Word);
	return true;
}

// Only the exact spelling True counts; true and 1 both give false.
bool FDlgConfigParser::GetAsBool() const
{
	return bHasValidWord && GetActiveWord().Equals(TEXT("True"), ESearchCase::CaseSensitive);
}

float FDlgConfigParser::GetAsFloat() const
{
	float Value = 0.f;
	GetActiveWordAsFloat(Value);
	return Value;
}

int32 FDlgConfigParser::GetAsInt32() const
{
	// Out-of-range numbers saturate at the type's limits.
	const FString Word = GetActiveWord();
	// The whole word must look like a number: 12abc gives 0, while 3.7 passes the test and is cut
	// to 3.
	return Word.IsNumeric() ? FCString::Strtoi(*Word, nullptr, 10) : 0;
}

int64 FDlgConfigParser::GetAsInt64() const
{
	const FString Word = GetActiveWord();
	return Word.IsNumeric() ? FCString::Strtoi64(*Word, nullptr, 10) : 0;
}

// Goes through 64 bits so that the upper half of the range survives: 4000000000 is kept,
// 5000000000 becomes 4294967295 and -5 becomes 0.
uint32 FDlgConfigParser::GetAsUInt32() const
{
	const int64 Value = GetAsInt64();
	return Value < 0 ? 0u : (Value > int64(std::numeric_limits<uint32>::max()) ? std::numeric_limits<uint32>::max() : uint32(Value));
}

// A missing or empty word gives None.
FName FDlgConfigParser::GetAsName() const
{
	const FString Word = GetActiveWord();
	return Word.IsEmpty() ? FName(NAME_None) : FName(*Word);
}

FText FDlgConfigParser::GetAsText() const
{
	return FText::FromString(GetActiveWord());
}
