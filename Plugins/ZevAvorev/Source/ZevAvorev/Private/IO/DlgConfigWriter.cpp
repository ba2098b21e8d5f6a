/*
 * Turns a reflected structure or object into block-structured text by walking its properties.
 * Write starts at the top object and appends to one Output string, which ExportToFile later saves.
 * WriteMembers hands each member to WritePropertyToString, which tries one writer after another
 * until one takes it, and the writers for structures, objects and maps come back to the same
 * functions for what they contain. The Indent and LineEnd arguments passed down the calls decide
 * whether a block is spread over lines or kept on one. The calls share a cache of member orders,
 * the set of objects now being written, and a failure flag that stops the export.
 */
#include "IO/DlgConfigWriter.h"

#include "Misc/FileHelper.h"
#include "Templates/Casts.h"
#include "UObject/Class.h"
#include "UObject/PropertyTypes.h"

const TCHAR* const FDlgConfigWriter::EOL_LF = TEXT("\n");
const TCHAR* const FDlgConfigWriter::EOL_CRLF = TEXT("\r\n");
const TCHAR* const FDlgConfigWriter::EOL = FDlgConfigWriter::EOL_LF;
// The writing code below appends this string, and it holds its own literal, so a change to EOL
// alone does not alter the output.
const FString FDlgConfigWriter::EOL_String = FString(TEXT("\n"));

namespace
{
	// These are mostly passed as Indent and LineEnd: Space with Empty for members inside a
	// one-line block, Empty with Space for the elements of a set or map.
	const FString Space = FString(TEXT(" "));
	const FString Tab = FString(TEXT("\t"));
	const FString Empty;

	// The kinds written as one word. Unsigned 32-bit integers count as integers here because identifiers
	// (FGuid's A to D) are reflected with that type.
	bool IsWordKind(const FProperty* Property)
	{
		// Keep this list equal to the one in ForEachPrimitiveKind. WriteMapToString relies on it
		// to know that a key and its value will both be written; a kind listed only here would put
		// one of the two in the text without the other.
		return Property->IsA<FBoolProperty>() || Property->IsA<FIntProperty>() || Property->IsA<FInt64Property>() || Property->IsA<FUInt32Property>()
			|| Property->IsA<FFloatProperty>() || Property->IsA<FStrProperty>() || Property->IsA<FNameProperty>() || Property->IsA<FTextProperty>();
	}

	bool IsPrimitiveKind(const FProperty* Property)
	{
		// Enumerations count as primitive for the member order, but not as a word kind, so a map
		// with an enumeration as key or value is left out by WriteMapToString. A null property is
		// accepted and gives false.
		return Property != nullptr && (IsWordKind(Property) || Property->IsA<FEnumProperty>());
	}

	// A quoted word: CR LF becomes LF and a double quote is doubled, which the reader reads back as one.
	// Copied in runs between the characters that change, as every string value passes through here.
	FString QuoteString(const FString& Value)
	{
		FString Result;
		// The two extra characters are the enclosing quotes; each doubled quote inside may still
		// make the string grow.
		Result.Reserve(Value.Len() + 2);
		Result.AppendChar(TEXT('"'));
		const TCHAR* Chars = *Value;
		const int32 Length = Value.Len();
		int32 RunStart = 0;
		for (int32 Index = 0; Index < Length; ++Index)
		{
			// The run stops before the CR and the next one starts at the LF, which drops just the
			// CR. For a, CR, LF, b the match is at index 1: "a" is appended, RunStart becomes 2,
			// and LF and b follow with the last run. A CR without LF after it is kept.
			if (Chars[Index] == TEXT('\r') && Index + 1 < Length && Chars[Index + 1] == TEXT('\n'))
			{
				Result.Append(Chars + RunStart, Index - RunStart);
				RunStart = Index + 1;
			}
			else if (Chars[Index] == TEXT('"'))
			{
				// The run ends with the quote and the next one starts with it again.
				Result.Append(Chars + RunStart, Index + 1 - RunStart);
				RunStart = Index;
			}
		}
		// Appends what follows the last changed character, or the whole value when nothing
		// changed. For a"b the loop appended a" and set RunStart to 1, so "b is added here and the
		// content becomes a""b.
		Result.Append(Chars + RunStart, Length - RunStart);
		Result.AppendChar(TEXT('"'));
		return Result;
	}

	// ValuePtr is the address of the container itself, not of the structure that holds it. A
	// property that is no container counts as 0.
	int32 ContainerNum(const FProperty* Property, const void* ValuePtr)
	{
		if (const FArrayProperty* Array = CastField<FArrayProperty>(Property)) { return FScriptArrayHelper(Array, ValuePtr).Num(); }
		if (const FSetProperty* Set = CastField<FSetProperty>(Property)) { return FScriptSetHelper(Set, ValuePtr).Num(); }
		if (const FMapProperty* Map = CastField<FMapProperty>(Property)) { return FScriptMapHelper(Map, ValuePtr).Num(); }
		return 0;
	}
}

FDlgConfigWriter::FDlgConfigWriter(FString InClassPrefix, bool bInSkipEmptyContainers)
	: ClassPrefix(MoveTemp(InClassPrefix)), bSkipEmptyContainers(bInSkipEmptyContainers)
{
	BoolToString = [](const bool& bValue) { return bValue ? FString(TEXT("True")) : FString(TEXT("False")); };
	// The argument is 64 bits wide so that unsigned 32-bit values keep their sign: 4294967295 is
	// printed as such and not as -1.
	IntToString = [](const int64& Value) { return FString::Printf(TEXT("%lld"), (long long)Value); };
	// The shortest text that reads back as the same float, in fixed notation with at least one fractional digit.
	FloatToString = [](const float& Value) { return FString::SanitizeFloat(Value); };
	// Strings, names and texts are quoted even when they have no spaces. Otherwise a value such as
	// { or one starting with // would be read as syntax, and an empty value would leave no word at
	// all.
	StringToString = [](const FString& Value) { return QuoteString(Value); };
	NameToString = [](const FName& Value) { return QuoteString(Value.ToString()); };
	// Only the display string of a text is written; its localization namespace and key are not
	// kept.
	TextToString = [](const FText& Value) { return QuoteString(Value.ToString()); };
}

void FDlgConfigWriter::Write(const UStruct* StructDefinition, const void* Object)
{
	// Object may be treated as a UObject only when the definition is a UClass; a plain structure
	// has no object header to check. A refused call adds nothing to Output but sets the flag that
	// makes ExportToFile return false.
	if (StructDefinition == nullptr || Object == nullptr
		|| (Cast<UClass>(StructDefinition) != nullptr && !static_cast<const UObject*>(Object)->IsValidLowLevelFast()))
	{
		bWriteFailed = true;
		return;
	}
	// The top level gets neither a type name nor braces, just its members. They are appended, so
	// text already in Output stays in front of them.
	WriteComplexMembersToString(StructDefinition, Object, Empty, EOL_String, Output);
}

// After a failed Write the file is not touched, so an earlier export at that path survives.
// Otherwise the result is that of the save itself.
bool FDlgConfigWriter::ExportToFile(const FString& FileName)
{
	if (bWriteFailed)
	{
		return false;
	}
	return FFileHelper::SaveStringToFile(Output, *FileName, FFileHelper::EEncodingOptions::ForceUTF8WithoutBOM, &IFileManager::Get(), 0);
}

// Sorts the members into four groups: primitives, containers of primitives, structures and
// objects, then the other containers. For a structure member S, an integer N and a float array F,
// the order is N, F, S. The sorted list is cached per definition and holds raw property pointers,
// so it is valid only while the type stays loaded and unchanged.
TSharedRef<const TArray<const FProperty*>> FDlgConfigWriter::GetMembersInWritingOrder(const UStruct* StructDefinition)
{
	if (const TSharedRef<const TArray<const FProperty*>>* Known = MembersInWritingOrder.Find(StructDefinition))
	{
		return *Known;
	}
	TArray<const FProperty*> Primitives, PrimitiveContainers, Others, OtherContainers;
	// The iterator also visits inherited members. Within a group they keep the order in which it
	// yields them.
	for (TFieldIterator<FProperty> It(StructDefinition); It; ++It)
	{
		const FProperty* Property = *It;
		if (IsPrimitiveKind(Property))
		{
			Primitives.Add(Property);
		}
		else if (const FArrayProperty* Array = CastField<FArrayProperty>(Property))
		{
			(IsPrimitiveKind(Array->Inner) ? PrimitiveContainers : OtherContainers).Add(Property);
		}
		else if (const FSetProperty* Set = CastField<FSetProperty>(Property))
		{
			(IsPrimitiveKind(Set->ElementProp) ? PrimitiveContainers : OtherContainers).Add(Property);
		}
		else if (const FMapProperty* Map = CastField<FMapProperty>(Property))
		{
			(IsPrimitiveKind(Map->KeyProp) && IsPrimitiveKind(Map->ValueProp) ? PrimitiveContainers : OtherContainers).Add(Property);
		}
		else
		{
			Others.Add(Property);
		}
	}
	Primitives.Append(PrimitiveContainers);
	Primitives.Append(Others);
	Primitives.Append(OtherContainers);
	TSharedRef<const TArray<const FProperty*>> Members = MakeShared<const TArray<const FProperty*>>(MoveTemp(Primitives));
	MembersInWritingOrder.Add(StructDefinition, Members);
	return Members;
}

// Writes the members without the enclosing braces, which are the caller's work. A null or invalid
// container adds nothing.
void FDlgConfigWriter::WriteComplexMembersToString(const UStruct* StructDefinition, const void* Container, const FString& Indent, const FString& LineEnd, FString& Target)
{
	if (StructDefinition == nullptr || Container == nullptr)
	{
		return;
	}
	if (Cast<UClass>(StructDefinition) != nullptr)
	{
		const UObject* Object = static_cast<const UObject*>(Container);
		if (!Object->IsValidLowLevelFast())
		{
			return;
		}
		// The object's own class replaces the declared one, so members added by a derived class
		// are written too.
		StructDefinition = Object->GetClass();
		if (!StructDefinition->IsValidLowLevelFast())
		{
			return;
		}
		// Any object met again below this one is written as its path (so it is never on the path here).
		ObjectsInProgress.Add(Object);
		WriteMembers(StructDefinition, Container, Indent, LineEnd, Target);
		// Taking the object out again limits the path form to cycles. If A holds B and B points
		// back to A, the inner A becomes a path; if two members of A both point to B, the second
		// one can still be written as a full block.
		ObjectsInProgress.Remove(Object);
		return;
	}
	if (StructDefinition->IsValidLowLevelFast())
	{
		WriteMembers(StructDefinition, Container, Indent, LineEnd, Target);
	}
}

void FDlgConfigWriter::WriteMembers(const UStruct* StructDefinition, const void* Container, const FString& Indent, const FString& LineEnd, FString& Target)
{
	// Held by reference count: writing a nested structure may add to the cache and move its storage.
	const TSharedRef<const TArray<const FProperty*>> Members = GetMembersInWritingOrder(StructDefinition);
	for (const FProperty* Property : *Members)
	{
		WritePropertyToString(Property, Container, false, Indent, LineEnd, false, Target);
	}
}

// True means that the property has been dealt with, not that text was added: transient and
// deprecated members, and empty containers that are to be skipped, also answer true. False means
// that no writer knows the kind.
bool FDlgConfigWriter::WritePropertyToString(const FProperty* Property, const void* Container, bool bIsElement, const FString& Indent, const FString& LineEnd, bool bForceReference, FString& Target)
{
	if (Property == nullptr || Property->HasAnyPropertyFlags(CPF_Transient | CPF_Deprecated))
	{
		return true;
	}
	// The first writer to answer true ends the chain, so a writer must answer false before it has
	// appended anything, or the next one would add to a half-written entry.
	return WritePrimitiveElementToString(Property, Container, bIsElement, Indent, LineEnd, Target)
		|| WritePrimitiveArrayToString(Property, Container, Indent, LineEnd, Target)
		|| WriteComplexElementToString(Property, Container, bIsElement, Indent, LineEnd, bForceReference, Target)
		|| WriteComplexArrayToString(Property, Container, Indent, LineEnd, Target)
		|| WriteMapToString(Property, Container, Indent, LineEnd, Target)
		|| WriteSetToString(Property, Container, Indent, LineEnd, Target);
}

namespace
{
	// An empty tag that carries a property class as a type. The generic lambdas below take it as
	// an argument and get the class back through decltype(Kind)::PropertyType.
	template <typename InPropertyType>
	struct TPrimitiveKind
	{
		using PropertyType = InPropertyType;
	};
}

// The word kinds in the order they are tried; 32-bit values go through the 64-bit integer converter.
template <typename FunctionType>
bool FDlgConfigWriter::ForEachPrimitiveKind(FunctionType&& Function) const
{
	// Each call answers false when the property is of another kind, and the first true stops the
	// search.
	return Function(TPrimitiveKind<FBoolProperty>(), BoolToString)
		|| Function(TPrimitiveKind<FIntProperty>(), IntToString)
		|| Function(TPrimitiveKind<FInt64Property>(), IntToString)
		|| Function(TPrimitiveKind<FUInt32Property>(), IntToString)
		|| Function(TPrimitiveKind<FFloatProperty>(), FloatToString)
		|| Function(TPrimitiveKind<FStrProperty>(), StringToString)
		|| Function(TPrimitiveKind<FNameProperty>(), NameToString)
		|| Function(TPrimitiveKind<FTextProperty>(), TextToString);
}

// Writes one value as "Name value", or as the value alone for an element. ValueType is deduced
// from the converter and not from the property, which lets 32-bit integer properties use the
// 64-bit converter.
template <typename PropertyType, typename ValueType>
bool FDlgConfigWriter::WritePrimitiveElementToStringTemplated(const FProperty* Property, const void* Container, bool bIsElement, const std::function<FString(const ValueType&)>& Converter,
	const FString& Indent, const FString& LineEnd, FString& Target) const
{
	const PropertyType* Typed = CastField<PropertyType>(Property);
	if (Typed == nullptr)
	{
		return false;
	}
	Target += Indent;
	if (!bIsElement)
	{
		Target += Property->GetName();
		Target += Space;
	}
	// Container is the start of the owner, and the property adds its own offset. For the element
	// of a set that offset is zero, so the element's address serves as the container.
	Target += Converter(Typed->GetPropertyValue(Typed->template ContainerPtrToValuePtr<void>(Container)));
	Target += LineEnd;
	return true;
}

bool FDlgConfigWriter::WritePrimitiveElementToString(const FProperty* Property, const void* Container, bool bIsElement, const FString& Indent, const FString& LineEnd, FString& Target)
{
	if (Container == nullptr)
	{
		return false;
	}
	const bool bWritten = ForEachPrimitiveKind([&](auto Kind, const auto& Converter)
	{
		return WritePrimitiveElementToStringTemplated<typename decltype(Kind)::PropertyType>(Property, Container, bIsElement, Converter, Indent, LineEnd, Target);
	});
	if (bWritten)
	{
		return true;
	}

	const FEnumProperty* EnumProperty = CastField<FEnumProperty>(Property);
	if (EnumProperty == nullptr || bIsElement)
	{
		return false;
	}
	// Named by the enumerator whose value is stored, so enumerations with gaps read back.
	const UEnum* Enum = EnumProperty->GetEnum();
	// The stored value is turned into an index before the name is looked up, because the two can
	// differ: with enumerators 0 and 5, the value 5 has index 1. A value that matches no
	// enumerator is written as "None".
	const int64 Value = EnumProperty->GetUnderlyingProperty()->GetSignedIntPropertyValue(EnumProperty->ContainerPtrToValuePtr<void>(Container));
	const int32 Index = Enum ? Enum->GetIndexByValue(Value) : INDEX_NONE;
	const FName EnumeratorName = Index != INDEX_NONE ? Enum->GetNameByIndex(Index) : FName(NAME_None);
	Target += Indent;
	Target += Property->GetName();
	Target += Space;
	Target += NameToString(EnumeratorName);
	Target += LineEnd;
	return true;
}

// Writes an array of word values in the form Name { 1 2 3 }. It answers false before adding text
// when the elements are of another kind, so that ForEachPrimitiveKind can try the next one.
template <typename PropertyType, typename ValueType>
bool FDlgConfigWriter::WritePrimitiveArrayToStringTemplated(const FArrayProperty* Property, const void* Container, const std::function<FString(const ValueType&)>& Converter,
	const FString& Indent, const FString& LineEnd, FString& Target) const
{
	const PropertyType* Inner = CastField<PropertyType>(Property->Inner);
	if (Inner == nullptr || Container == nullptr)
	{
		return false;
	}
	FScriptArrayHelper Helper(Property, Property->ContainerPtrToValuePtr<void>(Container));
	if (Helper.Num() == 0 && bSkipEmptyContainers)
	{
		return true;
	}
	Target += Indent;
	Target += Property->GetName();
	Target += TEXT(" { ");
	for (int32 Index = 0; Index < Helper.Num(); ++Index)
	{
		Target += Converter(Inner->GetPropertyValue(Helper.GetRawPtr(Index)));
		// The space after each value also keeps the closing brace apart. A brace counts as one
		// only at the start of a word, so without the space it would become part of a plain value
		// such as 3.
		Target += Space;
	}
	Target += TEXT("}");
	Target += LineEnd;
	return true;
}

bool FDlgConfigWriter::WritePrimitiveArrayToString(const FProperty* Property, const void* Container, const FString& Indent, const FString& LineEnd, FString& Target)
{
	const FArrayProperty* Array = CastField<FArrayProperty>(Property);
	if (Array == nullptr || Array->Inner == nullptr)
	{
		return false;
	}
	// When the elements are no word kind this ends in false, which leaves arrays of structures and
	// objects to WriteComplexArrayToString.
	return ForEachPrimitiveKind([&](auto Kind, const auto& Converter)
	{
		return WritePrimitiveArrayToStringTemplated<typename decltype(Kind)::PropertyType>(Array, Container, Converter, Indent, LineEnd, Target);
	});
}

bool FDlgConfigWriter::WriteSetToString(const FProperty* Property, const void* Container, const FString& Indent, const FString& LineEnd, FString& Target)
{
	const FSetProperty* Set = CastField<FSetProperty>(Property);
	if (Set == nullptr || Container == nullptr)
	{
		return false;
	}
	FScriptSetHelper Helper(Set, Set->ContainerPtrToValuePtr<void>(Container));
	// This test comes before the name is written, so a set whose elements are not primitive leaves
	// no trace in the text.
	if ((Helper.Num() == 0 && bSkipEmptyContainers) || !IsPrimitiveKind(Set->ElementProp))
	{
		return true;
	}
	Target += Indent;
	Target += Property->GetName();
	Target += TEXT(" { ");
	// Set storage is sparse, so the loop runs over slots and not over the element count. With
	// elements in slots 0 and 2, Num is 2 but GetMaxIndex is 3; stopping at Num would lose the
	// last one.
	for (int32 Index = 0; Index < Helper.GetMaxIndex(); ++Index)
	{
		if (Helper.IsValidIndex(Index))
		{
			WritePrimitiveElementToString(Set->ElementProp, Helper.GetElementPtr(Index), true, Empty, Space, Target);
		}
	}
	Target += TEXT("}");
	Target += LineEnd;
	return true;
}

bool FDlgConfigWriter::WriteMapToString(const FProperty* Property, const void* Container, const FString& Indent, const FString& LineEnd, FString& Target)
{
	const FMapProperty* Map = CastField<FMapProperty>(Property);
	if (Map == nullptr || Container == nullptr)
	{
		return false;
	}
	FScriptMapHelper Helper(Map, Map->ContainerPtrToValuePtr<void>(Container));
	if (Helper.Num() == 0 && bSkipEmptyContainers)
	{
		return true;
	}
	// A part the format cannot carry would leave keys without values; such maps are left out whole.
	auto IsCarried = [](const FProperty* Part) { return IsWordKind(Part) || Part->IsA<FStructProperty>() || Part->IsA<FObjectProperty>(); };
	if (!IsCarried(Map->KeyProp) || !IsCarried(Map->ValueProp))
	{
		return true;
	}

	// When both parts are single words the map goes on one line with keys and values in turn, as
	// in Name { 1 10 2 20 }. Any other map gets one part after another on lines of their own.
	if (IsWordKind(Map->KeyProp) && IsWordKind(Map->ValueProp))
	{
		Target += Indent;
		Target += Property->GetName();
		Target += TEXT(" { ");
		for (int32 Index = 0; Index < Helper.GetMaxIndex(); ++Index)
		{
			if (Helper.IsValidIndex(Index))
			{
				const uint8* Pair = Helper.GetPairPtr(Index);
				// Key and value are both given the address of the pair, since each property
				// carries its own offset within it.
				WritePrimitiveElementToString(Map->KeyProp, Pair, true, Empty, Space, Target);
				WritePrimitiveElementToString(Map->ValueProp, Pair, true, Empty, Space, Target);
			}
		}
		Target += TEXT("}");
		Target += LineEnd;
		return true;
	}

	const FString Inner = Indent + Tab;
	// Asked once for the map property itself; when true, object keys and values are all written as
	// paths.
	const bool bForceReference = CanSaveAsReference(Map, nullptr);
	Target += Indent;
	Target += Property->GetName();
	// This form uses EOL_String whatever LineEnd was passed. To the reader both are white space
	// between words.
	Target += EOL_String;
	Target += Indent;
	Target += TEXT("{");
	Target += EOL_String;
	for (int32 Index = 0; Index < Helper.GetMaxIndex(); ++Index)
	{
		if (Helper.IsValidIndex(Index))
		{
			const uint8* Pair = Helper.GetPairPtr(Index);
			WritePropertyToString(Map->KeyProp, Pair, true, Inner, EOL_String, bForceReference, Target);
			WritePropertyToString(Map->ValueProp, Pair, true, Inner, EOL_String, bForceReference, Target);
		}
	}
	Target += Indent;
	Target += TEXT("}");
	Target += EOL_String;
	return true;
}

void FDlgConfigWriter::WriteReference(const FProperty* Property, const UObject* Object, bool bIsElement, const FString& Indent, const FString& LineEnd, FString& Target) const
{
	Target += Indent;
	if (!bIsElement)
	{
		Target += Property->GetName();
		Target += Space;
	}
	// A null object becomes an empty quoted word, so the entry still has a value after its name
	// and the reader sets null from it.
	Target += QuoteString(Object ? Object->GetPathName() : FString());
	Target += LineEnd;
}

bool FDlgConfigWriter::WriteComplexElementToString(const FProperty* Property, const void* Container, bool bIsElement, const FString& Indent, const FString& LineEnd, bool bForceReference, FString& Target)
{
	if (const FStructProperty* StructProperty = CastField<FStructProperty>(Property))
	{
		if (Container != nullptr)
		{
			// No type name is written for a structure, because the reader can take its type from
			// the property.
			WriteComplexToString(StructProperty->Struct, Property, StructProperty->ContainerPtrToValuePtr<void>(Container), Indent, LineEnd, bIsElement, false, Target);
		}
		return true;
	}
	const FObjectProperty* ObjectProperty = CastField<FObjectProperty>(Property);
	if (ObjectProperty == nullptr)
	{
		return false;
	}
	if (Container == nullptr)
	{
		return true;
	}
	const UObject* Object = ObjectProperty->GetObjectPropertyValue_InContainer(Container);
	// The path form is used when the container asks for it, when the property allows it, for null,
	// and for an object already being written, which would otherwise recurse without end.
	// CanSaveAsReference is called before the null test and must therefore accept a null object.
	if (bForceReference || CanSaveAsReference(Property, Object) || Object == nullptr || ObjectsInProgress.Contains(Object) || ObjectProperty->PropertyClass == nullptr)
	{
		WriteReference(Property, Object, bIsElement, Indent, LineEnd, Target);
		return true;
	}
	WriteComplexToString(ObjectProperty->PropertyClass, Property, Object, Indent, LineEnd, bIsElement, true, Target);
	return true;
}

// Writes an array of structures or objects. Object arrays have the declared class name, without
// prefix, in front of the member name, and each element written as a block then names its own
// class.
bool FDlgConfigWriter::WriteComplexArrayToString(const FProperty* Property, const void* Container, const FString& Indent, const FString& LineEnd, FString& Target)
{
	const FArrayProperty* Array = CastField<FArrayProperty>(Property);
	if (Array == nullptr || Array->Inner == nullptr || !(Array->Inner->IsA<FStructProperty>() || Array->Inner->IsA<FObjectProperty>()))
	{
		return false;
	}
	if (Container == nullptr)
	{
		return true;
	}
	FScriptArrayHelper Helper(Array, Array->ContainerPtrToValuePtr<void>(Container));
	if (Helper.Num() == 0 && bSkipEmptyContainers)
	{
		return true;
	}

	const FObjectProperty* ObjectInner = CastField<FObjectProperty>(Array->Inner);
	FString TypeHead;
	if (ObjectInner != nullptr && ObjectInner->PropertyClass != nullptr)
	{
		TypeHead = GetStringWithoutPrefix(ObjectInner->PropertyClass->GetName()) + Space;
	}
	// The decision is made on the array property and holds for each object element; structure
	// elements ignore it.
	const bool bForceReference = CanSaveAsReference(Array, nullptr);

	bool bOneLine = false;
	if (Helper.Num() == 1)
	{
		if (const FStructProperty* StructInner = CastField<FStructProperty>(Array->Inner))
		{
			bOneLine = !WouldWriteNonPrimitive(StructInner->Struct, Helper.GetRawPtr(0));
		}
		else
		{
			// ObjectInner cannot be null here: the first check lets through only structures and
			// objects, and structures took the other branch. A null element gives false from
			// WouldWriteNonPrimitive and so stays on one line.
			bOneLine = !WouldWriteNonPrimitive(ObjectInner->PropertyClass, ObjectInner->GetObjectPropertyValue(Helper.GetRawPtr(0)));
		}
	}

	Target += Indent;
	Target += TypeHead;
	Target += Property->GetName();
	if (bOneLine)
	{
		Target += TEXT(" {");
		// The element brings its own leading space and no line end. One structure with X = 1 in
		// the array Points gives Points { {  X 1 } }.
		WriteComplexElementToString(Array->Inner, Helper.GetRawPtr(0), true, Space, Empty, bForceReference, Target);
		Target += TEXT(" }");
		Target += LineEnd;
		return true;
	}

	const FString Inner = Indent + Tab;
	Target += EOL_String;
	Target += Indent;
	Target += TEXT("{");
	Target += EOL_String;
	for (int32 Index = 0; Index < Helper.Num(); ++Index)
	{
		WriteComplexElementToString(Array->Inner, Helper.GetRawPtr(Index), true, Inner, EOL_String, bForceReference, Target);
	}
	Target += Indent;
	Target += TEXT("}");
	Target += EOL_String;
	return true;
}

void FDlgConfigWriter::WriteComplexToString(const UStruct* StructDefinition, const FProperty* Property, const void* Container, const FString& Indent, const FString& LineEnd, bool bIsElement, bool bWriteClassName, FString& Target)
{
	// Array elements come here without passing through WritePropertyToString, so the flags are
	// tested on this path as well.
	if (Property == nullptr || Property->HasAnyPropertyFlags(CPF_Transient | CPF_Deprecated) || StructDefinition == nullptr || Container == nullptr)
	{
		return;
	}
	const UObject* Object = nullptr;
	FString TypeName;
	if (bWriteClassName)
	{
		Object = static_cast<const UObject*>(Container);
		if (!Object->IsValidLowLevelFast())
		{
			return;
		}
		// The name is that of the object's actual class, not the declared one, so that the reader
		// can create the same type.
		TypeName = GetNameWithoutPrefix(Property, Object);
	}

	// Must be known before any text is added, as it decides where the opening brace goes.
	const bool bMultiLine = WouldWriteNonPrimitive(StructDefinition, Container);
	Target += Indent;
	if (bWriteClassName)
	{
		Target += TypeName;
		Target += Space;
	}
	if (!bIsElement)
	{
		Target += Property->GetName();
	}
	if (bMultiLine)
	{
		// The class-name line of an element keeps its trailing space.
		if (!bIsElement || bWriteClassName)
		{
			Target += EOL_String;
			Target += Indent;
		}
		Target += TEXT("{");
		Target += EOL_String;
	}
	else
	{
		// Sets the member name apart from the brace. An element needs no space here: it either has
		// nothing in front or has the one that follows its class name.
		if (!bIsElement)
		{
			Target += Space;
		}
		Target += TEXT("{ ");
	}

	if (bMultiLine)
	{
		WriteComplexMembersToString(StructDefinition, Container, Indent + Tab, EOL_String, Target);
	}
	else
	{
		// Each member starts with a space and ends with nothing. X = 1 and Y = 2 give "{ ", " X
		// 1", " Y 2" and " }", that is {  X 1 Y 2 }.
		WriteComplexMembersToString(StructDefinition, Container, Space, Empty, Target);
	}

	if (bMultiLine)
	{
		Target += Indent;
		Target += TEXT("}");
	}
	else
	{
		Target += TEXT(" }");
	}
	Target += LineEnd;
}

// Tells whether a block should be spread over several lines. The answer affects white space and
// not the words written, and a null definition or container gives false.
bool FDlgConfigWriter::WouldWriteNonPrimitive(const UStruct* StructDefinition, const void* Container)
{
	if (StructDefinition == nullptr || Container == nullptr)
	{
		return false;
	}
	for (TFieldIterator<FProperty> It(StructDefinition); It; ++It)
	{
		const FProperty* Property = *It;
		const void* ValuePtr = Property->ContainerPtrToValuePtr<void>(Container);
		if (Property->IsA<FArrayProperty>() || Property->IsA<FSetProperty>() || Property->IsA<FMapProperty>())
		{
			// An empty container does not force several lines, even when it is going to be written
			// as an empty block.
			if (ContainerNum(Property, ValuePtr) > 0)
			{
				return true;
			}
		}
		else if (Property->IsA<FStructProperty>())
		{
			// A structure member counts whatever it contains, even if its own block fits on one
			// line.
			return true;
		}
		else if (const FObjectProperty* ObjectProperty = CastField<FObjectProperty>(Property))
		{
			if (!CanSaveAsReference(Property, ObjectProperty->GetObjectPropertyValue(ValuePtr)))
			{
				return true;
			}
		}
	}
	return false;
}

// With an object given, its actual class supplies the name; the declared class serves only when
// there is none.
FString FDlgConfigWriter::GetNameWithoutPrefix(const FProperty* Property, const UObject* Object) const
{
	FString Name;
	if (const FStructProperty* StructProperty = CastField<FStructProperty>(Property))
	{
		Name = StructProperty->Struct ? StructProperty->Struct->GetName() : FString();
	}
	else if (const FObjectProperty* ObjectProperty = CastField<FObjectProperty>(Property))
	{
		if (Object != nullptr)
		{
			Name = Object->GetClass() ? Object->GetClass()->GetName() : FString();
		}
		else if (ObjectProperty->PropertyClass != nullptr)
		{
			Name = ObjectProperty->PropertyClass->GetName();
		}
	}
	return GetStringWithoutPrefix(Name);
}

// Only a whole prefix is left out, so a class whose name merely begins like the prefix keeps its name.
FString FDlgConfigWriter::GetStringWithoutPrefix(const FString& Name) const
{
	// With the prefix Dlg, DlgNode becomes Node, while dlgNode and DlNode stay whole because the
	// comparison is case-sensitive and needs the full prefix. Names kept whole can still be found,
	// since the reader also tries the word without the prefix.
	if (!ClassPrefix.IsEmpty() && Name.StartsWith(ClassPrefix, ESearchCase::CaseSensitive))
	{
		return Name.RightChop(ClassPrefix.Len());
	}
	return Name;
}
