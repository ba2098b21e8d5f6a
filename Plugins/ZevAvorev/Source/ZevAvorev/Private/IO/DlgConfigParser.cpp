#include "IO/DlgConfigParser.h"

#include <limits>
#include <new>

#include "Internationalization/Text.h"
#include "Misc/CString.h"
#include "Misc/Char.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "UObject/Class.h"
#include "UObject/PropertyTypes.h"
#include "UObject/UObjectGlobals.h"

namespace
{
	// Blocks nested deeper than this fail instead of exhausting the stack.
	constexpr int32 MaxBlockDepth = 512;

	bool IsWordKind(const FProperty* Property)
	{
		return Property->IsA<FBoolProperty>() || Property->IsA<FFloatProperty>() || Property->IsA<FIntProperty>() || Property->IsA<FInt64Property>()
			|| Property->IsA<FUInt32Property>() || Property->IsA<FNameProperty>() || Property->IsA<FStrProperty>() || Property->IsA<FTextProperty>();
	}

	// Uninitialised memory for one value of a given size and alignment.
	class FScratch
	{
	public:
		FScratch(int32 Size, int32 Alignment)
			: Alignment(Alignment < 1 ? 1 : Alignment), Memory(::operator new(SIZE_T(Size < 1 ? 1 : Size), std::align_val_t(this->Alignment))) {}
		~FScratch() { ::operator delete(Memory, std::align_val_t(Alignment)); }
		FScratch(const FScratch&) = delete;
		FScratch& operator=(const FScratch&) = delete;
		uint8* Get() const { return static_cast<uint8*>(Memory); }

	private:
		int32 Alignment;
		void* Memory;
	};
}

FDlgConfigParser::FDlgConfigParser(FString InClassPrefix) : ClassPrefix(MoveTemp(InClassPrefix)) {}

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
			// Runs to the next double quote that is not doubled, or to the end of the text.
			int32 End = Position + 1;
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
			if (Position + 1 >= Length)
			{
				// A lone quote as the last character ends the text without a word.
				WordStart = Length;
				WordLength = 0;
				NextWordStart = Length;
				bHasValidWord = false;
				return false;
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

bool FDlgConfigParser::IsActiveWordBrace(TCHAR Brace) const
{
	return bHasValidWord && !bIsQuotedWord && WordLength == 1 && Content[WordStart] == Brace;
}

bool FDlgConfigParser::FindNextWordAndCheckIfBlockStart()
{
	FindNextWord();
	return IsActiveWordBrace(TEXT('{'));
}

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

void FDlgConfigParser::ReadAllProperty(const UStruct* StructDefinition, void* TargetObject, UObject* DefaultObjectOuter)
{
	if (StructDefinition == nullptr || TargetObject == nullptr)
	{
		return;
	}
	while (bHasValidWord)
	{
		const int32 Before = WordStart;
		if (!ReadProperty(StructDefinition, TargetObject, DefaultObjectOuter) && bHasValidWord && WordStart == Before)
		{
			FindNextWord();
		}
	}
}

bool FDlgConfigParser::ReadProperty(const UStruct* StructDefinition, void* TargetObject, UObject* DefaultObjectOuter)
{
	if (!bHasValidWord || StructDefinition == nullptr || TargetObject == nullptr)
	{
		return false;
	}

	// A brace cannot start an entry: a stray closing brace is passed, a bare block skipped whole.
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
	const FName FirstName(FirstWord, FNAME_Find);
	FProperty* Property = FirstName.IsNone() || bIsQuotedWord ? nullptr : StructDefinition->FindPropertyByName(FirstName);
	if (Property != nullptr)
	{
		if (TryToReadPrimitiveProperty(TargetObject, Property) || TryToReadEnum(TargetObject, Property))
		{
			return true;
		}
		if (const FMapProperty* Map = CastField<FMapProperty>(Property))
		{
			return ReadMap(TargetObject, Map, DefaultObjectOuter);
		}
		if (const FSetProperty* Set = CastField<FSetProperty>(Property))
		{
			return ReadSet(TargetObject, Set);
		}
		if (const FStructProperty* Struct = CastField<FStructProperty>(Property))
		{
			FindNextWord();
			return ReadStructMember(Struct->ContainerPtrToValuePtr<void>(TargetObject), Struct->Struct, DefaultObjectOuter);
		}
		if (const FArrayProperty* Array = CastField<FArrayProperty>(Property))
		{
			if (Array->Inner && Array->Inner->IsA<FStructProperty>())
			{
				return ReadStructArray(TargetObject, Array, DefaultObjectOuter);
			}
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
			ObjectProperty->SetObjectPropertyValue(Slot, LoadReference(ObjectProperty, DefaultObjectOuter));
			FindNextWord();
			return true;
		}
		FindNextWord();
		return false;
	}

	// The entry's shape decides how much is skipped when it cannot be read.
	auto SkipRest = [this]()
	{
		if (IsActiveWordBrace(TEXT('{')))
		{
			SkipBlock();
			return;
		}
		FindNextWord();
		if (IsActiveWordBrace(TEXT('{')))
		{
			SkipBlock();
		}
	};

	const FString SecondWord = GetActiveWord();
	const FName SecondName(SecondWord, FNAME_Find);
	FProperty* Named = SecondName.IsNone() ? nullptr : StructDefinition->FindPropertyByName(SecondName);
	if (const FObjectProperty* ObjectProperty = CastField<FObjectProperty>(Named))
	{
		// A class is only ever a reference.
		UClass* Class = ObjectProperty->IsA<FClassProperty>() ? nullptr : FindClass(ObjectProperty->PropertyClass, FirstWord);
		if (Class == nullptr)
		{
			SkipRest();
			return false;
		}
		return ReadObjectMember(TargetObject, ObjectProperty, Class, DefaultObjectOuter);
	}
	if (const FArrayProperty* Array = CastField<FArrayProperty>(Named))
	{
		if (Array->Inner && Array->Inner->IsA<FObjectProperty>())
		{
			return ReadObjectArray(TargetObject, Array, DefaultObjectOuter);
		}
	}
	SkipRest();
	return false;
}

bool FDlgConfigParser::SetFromActiveWord(const FProperty* Property, void* ValuePtr) const
{
	if (const FBoolProperty* Bool = CastField<FBoolProperty>(Property)) { Bool->SetPropertyValue(ValuePtr, GetAsBool()); return true; }
	if (Property->IsA<FFloatProperty>()) { *static_cast<float*>(ValuePtr) = GetAsFloat(); return true; }
	if (Property->IsA<FIntProperty>()) { *static_cast<int32*>(ValuePtr) = GetAsInt32(); return true; }
	if (Property->IsA<FInt64Property>()) { *static_cast<int64*>(ValuePtr) = GetAsInt64(); return true; }
	if (Property->IsA<FUInt32Property>())
	{
		const int64 Value = GetAsInt64();
		*static_cast<uint32*>(ValuePtr) = Value < 0 ? 0u : (Value > int64(std::numeric_limits<uint32>::max()) ? std::numeric_limits<uint32>::max() : uint32(Value));
		return true;
	}
	if (Property->IsA<FNameProperty>()) { *static_cast<FName*>(ValuePtr) = GetAsName(); return true; }
	if (Property->IsA<FStrProperty>()) { *static_cast<FString*>(ValuePtr) = GetAsString(); return true; }
	if (Property->IsA<FTextProperty>()) { *static_cast<FText*>(ValuePtr) = GetAsText(); return true; }
	return false;
}

bool FDlgConfigParser::TryToReadPrimitiveProperty(void* Target, const FProperty* Property)
{
	if (IsWordKind(Property))
	{
		// Strings and texts become empty when the text ends after the name; other kinds keep their value.
		const bool bAbsentWordGivesValue = Property->IsA<FStrProperty>() || Property->IsA<FTextProperty>();
		if (FindNextWord() || bAbsentWordGivesValue)
		{
			SetFromActiveWord(Property, Property->ContainerPtrToValuePtr<void>(Target));
		}
		FindNextWord();
		return true;
	}

	const FArrayProperty* Array = CastField<FArrayProperty>(Property);
	if (Array == nullptr || Array->Inner == nullptr || !IsWordKind(Array->Inner))
	{
		return false;
	}
	FScriptArrayHelper Helper(Array, Array->ContainerPtrToValuePtr<void>(Target));
	Helper.EmptyValues();
	if (FindNextWordAndCheckIfBlockStart())
	{
		for (;;)
		{
			FindNextWord();
			if (IsActiveWordBrace(TEXT('}')))
			{
				break;
			}
			if (!bHasValidWord)
			{
				return false;
			}
			const int32 Index = Helper.AddValue();
			SetFromActiveWord(Array->Inner, Helper.GetRawPtr(Index));
		}
	}
	FindNextWord();
	return true;
}

bool FDlgConfigParser::TryToReadEnum(void* Target, const FProperty* Property)
{
	const FEnumProperty* EnumProperty = CastField<FEnumProperty>(Property);
	if (EnumProperty == nullptr)
	{
		return false;
	}
	if (FindNextWord())
	{
		const UEnum* Enum = EnumProperty->GetEnum();
		const int32 Index = Enum ? Enum->GetIndexByName(GetAsName()) : 0;
		// The value of the named enumerator; a name the enumeration lacks stores 255.
		const int64 Value = Index == INDEX_NONE ? 255 : (Enum ? Enum->GetValueByIndex(Index) : 0);
		EnumProperty->GetUnderlyingProperty()->SetIntPropertyValue(EnumProperty->ContainerPtrToValuePtr<void>(Target), int64(uint8(Value)));
	}
	FindNextWord();
	return true;
}

bool FDlgConfigParser::ReadMap(void* Target, const FMapProperty* Property, UObject* DefaultObjectOuter)
{
	void* MapPtr = Property->ContainerPtrToValuePtr<void>(Target);
	FScriptMapHelper(Property, MapPtr).EmptyValues();
	if (!FindNextWordAndCheckIfBlockStart() || !FindNextWord())
	{
		return false;
	}

	FProperty* Parts[2] = {Property->KeyProp, Property->ValueProp};
	FScratch Pair(Property->PairSize, Property->PairAlignment);
	for (;;)
	{
		if (IsActiveWordBrace(TEXT('}')))
		{
			FindNextWord();
			return true;
		}
		Parts[0]->InitializeValue_InContainer(Pair.Get());
		Parts[1]->InitializeValue_InContainer(Pair.Get());
		bool bRead = true;
		for (int32 Part = 0; Part < 2 && bRead; ++Part)
		{
			FProperty* PartProperty = Parts[Part];
			void* PartPtr = PartProperty->ContainerPtrToValuePtr<void>(Pair.Get());
			if (SetFromActiveWord(PartProperty, PartPtr))
			{
				bRead = FindNextWord();
			}
			else if (const FStructProperty* Struct = CastField<FStructProperty>(PartProperty))
			{
				bRead = IsActiveWordBrace(TEXT('{')) && ReadPurePropertyBlock(PartPtr, Struct->Struct, true, DefaultObjectOuter) && bHasValidWord;
			}
			else if (const FObjectProperty* Object = CastField<FObjectProperty>(PartProperty); Object != nullptr && Part == 1)
			{
				bRead = ReadObjectValue(PartPtr, Object, DefaultObjectOuter) && bHasValidWord;
			}
			else if (Part == 1 && bIsEmptyQuotedWord)
			{
				bRead = FindNextWord();
			}
			else
			{
				bRead = false;
			}
		}
		// What was read stays; a later equal key replaces the earlier pair's value where it stands.
		Property->Ops->AddElement(MapPtr, Pair.Get());
		Parts[0]->DestroyValue_InContainer(Pair.Get());
		Parts[1]->DestroyValue_InContainer(Pair.Get());
		if (!bRead)
		{
			return false;
		}
	}
}

bool FDlgConfigParser::ReadSet(void* Target, const FSetProperty* Property)
{
	void* SetPtr = Property->ContainerPtrToValuePtr<void>(Target);
	FScriptSetHelper(Property, SetPtr).EmptyElements();
	if (!FindNextWordAndCheckIfBlockStart())
	{
		return false;
	}
	FProperty* Element = Property->ElementProp;
	FScratch Scratch(Element->GetSize(), Element->GetMinAlignment());
	for (;;)
	{
		FindNextWord();
		if (IsActiveWordBrace(TEXT('}')))
		{
			FindNextWord();
			return true;
		}
		if (!bHasValidWord)
		{
			return false;
		}
		Element->InitializeValue(Scratch.Get());
		const bool bRead = SetFromActiveWord(Element, Scratch.Get());
		// An element equal to one already read is dropped.
		Property->Ops->AddElement(SetPtr, Scratch.Get());
		Element->DestroyValue(Scratch.Get());
		if (!bRead)
		{
			return false;
		}
	}
}

bool FDlgConfigParser::ReadStructMember(void* ValuePtr, const UStruct* Struct, UObject* DefaultObjectOuter)
{
	// The member's name was consumed; its block is expected next.
	return IsActiveWordBrace(TEXT('{')) && ReadPurePropertyBlock(ValuePtr, Struct, true, DefaultObjectOuter);
}

bool FDlgConfigParser::ReadStructArray(void* Target, const FArrayProperty* Property, UObject* DefaultObjectOuter)
{
	const FStructProperty* Inner = CastField<FStructProperty>(Property->Inner);
	FScriptArrayHelper Helper(Property, Property->ContainerPtrToValuePtr<void>(Target));
	Helper.EmptyValues();
	if (!FindNextWordAndCheckIfBlockStart() || !FindNextWord())
	{
		return false;
	}
	for (;;)
	{
		if (IsActiveWordBrace(TEXT('}')))
		{
			FindNextWord();
			return true;
		}
		if (!IsActiveWordBrace(TEXT('{')))
		{
			return false;
		}
		const int32 Index = Helper.AddValue();
		if (!ReadPurePropertyBlock(Helper.GetRawPtr(Index), Inner->Struct, true, DefaultObjectOuter))
		{
			return false;
		}
	}
}

UClass* FDlgConfigParser::FindClass(const UClass* ParentClass, const FString& Word)
{
	if (!ClassPrefix.IsEmpty())
	{
		if (UClass* Prefixed = GetChildClassFromName(ParentClass, ClassPrefix + Word))
		{
			return Prefixed;
		}
	}
	return GetChildClassFromName(ParentClass, Word);
}

UObject* FDlgConfigParser::LoadReference(const FObjectProperty* Property, UObject* DefaultObjectOuter) const
{
	const FString Path = GetActiveWord();
	if (Path.TrimStartAndEnd().IsEmpty())
	{
		return nullptr;
	}
	// A full path names its object whatever the outer; a relative name is looked for in the outer.
	UObject* SearchOuter = Path.StartsWith(TEXT("/")) ? nullptr : DefaultObjectOuter;
	UObject* Loaded = StaticLoadObject(UObject::StaticClass(), SearchOuter, *Path, nullptr, LOAD_None, nullptr, true, nullptr);
	if (Loaded == nullptr || !Loaded->IsA(Property->PropertyClass))
	{
		return nullptr;
	}
	if (const FClassProperty* ClassProperty = CastField<FClassProperty>(Property))
	{
		if (!static_cast<UClass*>(Loaded)->IsChildOf(ClassProperty->MetaClass))
		{
			return nullptr;
		}
	}
	return Loaded;
}

bool FDlgConfigParser::ReadObjectMember(void* Target, const FObjectProperty* Property, UClass* Class, UObject* DefaultObjectOuter)
{
	// Every object read in full is new, in the caller's outer.
	void* Slot = Property->ContainerPtrToValuePtr<void>(Target);
	UObject* Object = CreateNewUObject(Class, DefaultObjectOuter);
	Property->SetObjectPropertyValue(Slot, Object);
	if (Object == nullptr)
	{
		return false;
	}
	FindNextWord();
	return ReadStructMember(Object, Class, DefaultObjectOuter);
}

bool FDlgConfigParser::ReadObjectValue(void* Slot, const FObjectProperty* Property, UObject* DefaultObjectOuter)
{
	Property->SetObjectPropertyValue(Slot, nullptr);
	if (bIsQuotedWord)
	{
		Property->SetObjectPropertyValue(Slot, LoadReference(Property, DefaultObjectOuter));
		FindNextWord();
		return true;
	}
	UClass* Class = Property->IsA<FClassProperty>() ? nullptr : FindClass(Property->PropertyClass, GetActiveWord());
	if (Class == nullptr)
	{
		return false;
	}
	UObject* Object = CreateNewUObject(Class, DefaultObjectOuter);
	Property->SetObjectPropertyValue(Slot, Object);
	if (Object == nullptr)
	{
		return false;
	}
	FindNextWord();
	return ReadStructMember(Object, Class, DefaultObjectOuter);
}

bool FDlgConfigParser::ReadObjectArray(void* Target, const FArrayProperty* Property, UObject* DefaultObjectOuter)
{
	const FObjectProperty* Inner = CastField<FObjectProperty>(Property->Inner);
	FScriptArrayHelper Helper(Property, Property->ContainerPtrToValuePtr<void>(Target));
	Helper.EmptyValues();
	if (!FindNextWordAndCheckIfBlockStart() || !FindNextWord())
	{
		return false;
	}
	for (;;)
	{
		if (IsActiveWordBrace(TEXT('}')))
		{
			FindNextWord();
			return true;
		}
		if (!bHasValidWord)
		{
			return false;
		}
		const int32 Index = Helper.AddValue();
		if (!ReadObjectValue(Helper.GetRawPtr(Index), Inner, DefaultObjectOuter))
		{
			return false;
		}
	}
}

bool FDlgConfigParser::ReadPurePropertyBlock(void* Target, const UStruct* StructDefinition, bool bBlockStartActive, UObject* DefaultObjectOuter)
{
	if (!bBlockStartActive && !FindNextWordAndCheckIfBlockStart())
	{
		return false;
	}
	if (BlockDepth >= MaxBlockDepth)
	{
		SkipBlock();
		return false;
	}
	++BlockDepth;
	FindNextWord();
	bool bClosed = false;
	while (bHasValidWord)
	{
		if (IsActiveWordBrace(TEXT('}')))
		{
			FindNextWord();
			bClosed = true;
			break;
		}
		const int32 Before = WordStart;
		if (!ReadProperty(StructDefinition, Target, DefaultObjectOuter) && bHasValidWord && WordStart == Before)
		{
			FindNextWord();
		}
	}
	--BlockDepth;
	return bClosed;
}

bool FDlgConfigParser::GetAsBool() const
{
	return bHasValidWord && GetActiveWord().Equals(TEXT("True"), ESearchCase::CaseSensitive);
}

float FDlgConfigParser::GetAsFloat() const
{
	const FString Word = GetActiveWord();
	return Word.IsNumeric() ? FCString::Atof(*Word) : 0.f;
}

int32 FDlgConfigParser::GetAsInt32() const
{
	// Out-of-range numbers saturate at the type's limits.
	const FString Word = GetActiveWord();
	return Word.IsNumeric() ? FCString::Strtoi(*Word, nullptr, 10) : 0;
}

int64 FDlgConfigParser::GetAsInt64() const
{
	const FString Word = GetActiveWord();
	return Word.IsNumeric() ? FCString::Strtoi64(*Word, nullptr, 10) : 0;
}

FName FDlgConfigParser::GetAsName() const
{
	const FString Word = GetActiveWord();
	return Word.IsEmpty() ? FName(NAME_None) : FName(*Word);
}

FText FDlgConfigParser::GetAsText() const
{
	return FText::FromString(GetActiveWord());
}
