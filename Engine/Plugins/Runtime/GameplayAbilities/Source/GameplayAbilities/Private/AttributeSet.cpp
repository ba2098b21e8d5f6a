/*
 * Ties a reflected property of an attribute set to code that reads, writes and serialises it. An
 * FGameplayAttribute is either resolved, with property and declaring class, or just a name kept
 * for a property that could not be resolved. Reads and writes go through GetGameplayAttributeData,
 * which checks the set's class before touching its memory. ExportTextItem writes the class path
 * and property name, and ImportTextItem looks them up again among the classes in memory.
 */
#include "AttributeSet.h"

#include "AbilitySystemComponent.h"
#include "GameFramework/Actor.h"
#include "Misc/OutputDevice.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/PropertyTypes.h"

// Accepts only an FGameplayAttributeData member declared by an attribute set class. Any other
// property leaves just its name behind, so the attribute stays unresolved but can still be
// reported; null leaves it empty.
FGameplayAttribute::FGameplayAttribute(FProperty* NewProperty)
{
	FStructProperty* StructProperty = CastField<FStructProperty>(NewProperty);
	UClass* OwnerClass = NewProperty ? Cast<UClass>(NewProperty->GetOwnerStruct()) : nullptr;
	if (!StructProperty || StructProperty->Struct != FGameplayAttributeData::StaticStruct() || !OwnerClass || !OwnerClass->IsChildOf(UAttributeSet::StaticClass()))
	{
		if (NewProperty)
		{
			UE_LOG(LogAbilitySystem, Warning, TEXT("Property %s is not a gameplay attribute of an attribute set"), *NewProperty->GetName());
			AttributeName = NewProperty->GetName();
		}
		return;
	}
	Attribute = NewProperty;
	// This is the declaring class, not the class the property was looked up on, so the attribute
	// fits every set derived from it.
	AttributeOwner = OwnerClass;
	AttributeName = NewProperty->GetName();
}

namespace
{
	// These are the characters an unquoted value may contain. The importer stops at the first
	// other one, such as a comma or closing bracket, and leaves it for the caller.
	bool IsAttributeTextChar(TCHAR Char)
	{
		return FChar::IsAlnum(Char) || Char == '_' || Char == '/' || Char == '.' || Char == ':' || Char == '-';
	}

	// Tells whether a name can be written without quotes; "Max Health" cannot, because reading
	// would stop at the space.
	bool IsPlainAttributeText(const FString& Text)
	{
		if (Text.IsEmpty()) { return false; }
		for (const TCHAR Char : Text)
		{
			if (!IsAttributeTextChar(Char)) { return false; }
		}
		return true;
	}
}

bool FGameplayAttribute::ExportTextItem(FString& ValueStr, const FGameplayAttribute& DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	if (Attribute && AttributeOwner)
	{
		ValueStr += AttributeOwner->GetPathName();
		ValueStr += TEXT(":");
		ValueStr += Attribute->GetName();
	}
	else if (AttributeName.IsEmpty())
	{
		ValueStr += TEXT("None");
	}
	// A name that reads back as a path or as None is quoted.
	else if (IsPlainAttributeText(AttributeName) && !AttributeName.Contains(TEXT("/")) && !AttributeName.Contains(TEXT(":")) && AttributeName != TEXT("None"))
	{
		ValueStr += AttributeName;
	}
	else
	{
		ValueStr += TEXT("\"");
		// Quotes inside the name are escaped, since a bare one would end the text early on import.
		ValueStr += AttributeName.ReplaceCharWithEscapedChar();
		ValueStr += TEXT("\"");
	}
	return true;
}

bool FGameplayAttribute::ImportTextItem(const TCHAR*& Buffer, int32 PortFlags, UObject* Parent, FOutputDevice* ErrorText)
{
	// Parsing advances a local cursor. Buffer and this object change only at the end, so a failed
	// import leaves both as they were.
	const TCHAR* Cursor = Buffer;
	while (FChar::IsWhitespace(*Cursor)) { ++Cursor; }
	FString Text;
	bool bQuoted = false;
	if (*Cursor == '"')
	{
		bQuoted = true;
		++Cursor;
		while (*Cursor && *Cursor != '"')
		{
			// The look at the next character keeps a backslash at the very end of the text from
			// carrying the cursor past the terminator.
			if (*Cursor == '\\' && Cursor[1])
			{
				++Cursor;
				const TCHAR Escaped = *Cursor++;
				Text.AppendChar(Escaped == 'n' ? TCHAR('\n') : Escaped == 't' ? TCHAR('\t') : Escaped == 'r' ? TCHAR('\r') : Escaped);
				continue;
			}
			Text.AppendChar(*Cursor++);
		}
		if (*Cursor != '"')
		{
			UE_LOG(LogAbilitySystem, Warning, TEXT("Gameplay attribute text has an unterminated quote"));
			return false;
		}
		++Cursor;
	}
	else
	{
		while (IsAttributeTextChar(*Cursor)) { Text.AppendChar(*Cursor++); }
	}
	// Empty quotes are accepted and give an empty name, whereas no text at all is an error.
	if (Text.IsEmpty() && !bQuoted)
	{
		UE_LOG(LogAbilitySystem, Warning, TEXT("Expected a gameplay attribute (/Script/Module.Set:Property, a name or None)"));
		return false;
	}

	FGameplayAttribute Result;
	int32 Colon = INDEX_NONE;
	// Only the unquoted word None clears the attribute; in quotes it is kept as a name.
	if (!bQuoted && Text == TEXT("None"))
	{
	}
	else if (Text.FindLastChar(':', Colon) || Text.Contains(TEXT("/")))
	{
		// "/Script/Game.MySet:Health" splits into the class path "/Script/Game.MySet" and the
		// property "Health". A path without a colon leaves the property name empty and is rejected
		// below.
		const FString ClassPath = Colon == INDEX_NONE ? Text : Text.Left(Colon);
		const FString PropertyName = Colon == INDEX_NONE ? FString() : Text.Mid(Colon + 1);
		// FindObject searches objects already in memory and loads nothing, so the class must exist
		// before the text is read.
		UClass* SetClass = PropertyName.IsEmpty() ? nullptr : FindObject<UClass>(nullptr, *ClassPath);
		FProperty* Property = SetClass ? FindFProperty<FProperty>(SetClass, FName(*PropertyName)) : nullptr;
		FStructProperty* StructProperty = CastField<FStructProperty>(Property);
		UClass* OwnerClass = Property ? Cast<UClass>(Property->GetOwnerStruct()) : nullptr;
		if (!StructProperty || StructProperty->Struct != FGameplayAttributeData::StaticStruct() || !OwnerClass || !OwnerClass->IsChildOf(UAttributeSet::StaticClass()))
		{
			UE_LOG(LogAbilitySystem, Warning, TEXT("'%s' is not a gameplay attribute of an attribute set"), *Text);
			if (ErrorText) { ErrorText->Logf(TEXT("'%s' is not a gameplay attribute of an attribute set"), *Text); }
			return false;
		}
		// If Health is inherited from a base set, the result stores that base class, and a later
		// export writes the base's path.
		Result = FGameplayAttribute(Property);
	}
	else
	{
		Result.AttributeName = Text;
	}
	*this = Result;
	Buffer = Cursor;
	return true;
}

UClass* FGameplayAttribute::GetAttributeSetClass() const
{
	// The constructor stores nothing but a UClass here, which is what makes the unchecked cast
	// valid.
	return static_cast<UClass*>(AttributeOwner);
}

FGameplayAttributeData* FGameplayAttribute::GetGameplayAttributeData(UAttributeSet* Src) const
{
	// The property is only an offset into its class, so on a set of another class the next line
	// would address unrelated memory.
	if (!Attribute || !Src || !Src->IsA(GetAttributeSetClass())) { return nullptr; }
	return Attribute->ContainerPtrToValuePtr<FGameplayAttributeData>(Src);
}

const FGameplayAttributeData* FGameplayAttribute::GetGameplayAttributeData(const UAttributeSet* Src) const
{
	return GetGameplayAttributeData(const_cast<UAttributeSet*>(Src));
}

float FGameplayAttribute::GetNumericValue(const UAttributeSet* Src) const
{
	const FGameplayAttributeData* Data = GetGameplayAttributeData(Src);
	if (!Data)
	{
		UE_LOG(LogAbilitySystem, Warning, TEXT("Attribute %s is not held by %s"), *AttributeName, Src ? *Src->GetName() : TEXT("a null set"));
		return 0.f;
	}
	return Data->GetCurrentValue();
}

bool FGameplayAttribute::SetNumericValueChecked(float& NewValue, UAttributeSet* Dest) const
{
	FGameplayAttributeData* Data = GetGameplayAttributeData(Dest);
	if (!Data)
	{
		UE_LOG(LogAbilitySystem, Warning, TEXT("Attribute %s is not held by %s"), *AttributeName, Dest ? *Dest->GetName() : TEXT("a null set"));
		return false;
	}
	// The hook runs before the write and may change NewValue, for example to clamp it; the caller
	// receives the adjusted value through the reference.
	Dest->PreAttributeChange(*this, NewValue);
	Data->SetCurrentValue(NewValue);
	return true;
}

AActor* UAttributeSet::GetOwningActor() const
{
	return GetTypedOuter<AActor>();
}

UAbilitySystemComponent* UAttributeSet::GetOwningAbilitySystemComponent() const
{
	AActor* Owner = GetOwningActor();
	return Owner ? Owner->FindComponentByClass<UAbilitySystemComponent>() : nullptr;
}
