/*
 * Answers reflection questions for the dialogue code: what class an object stands for, which
 * loaded classes implement an interface, and what an enum entry is called. The class search splits
 * its hits into native and Blueprint lists, and such lists can then be grouped by participant name
 * through the class default objects. The name sorting gives lists a stable, alphabetical order.
 */
#include "DlgHelper.h"

#include "DlgDialogueParticipant.h"
#include "Templates/Casts.h"
#include "UObject/BlueprintClasses.h"

namespace
{
	// The class an object stands for: a script asset's generated class, a class itself, else its class.
	const UClass* GetRepresentedClass(const UObject* Object)
	{
		// The order of the checks matters: a class passed as the object must stand for itself, not
		// for UClass. A Blueprint without a generated class falls through to the last line and is
		// treated as a plain UBlueprint object.
		if (const UBlueprint* Blueprint = Cast<UBlueprint>(Object))
		{
			if (Blueprint->GeneratedClass)
			{
				return Blueprint->GeneratedClass;
			}
		}
		if (const UClass* Class = Cast<UClass>(Object))
		{
			return Class;
		}
		return Object->GetClass();
	}

	// ImplementsInterface also answers true for the interface class itself, which is no implementer.
	bool IsImplementingClass(const UClass* Class, const UClass* InterfaceClass)
	{
		return Class && !Class->HasAnyClassFlags(CLASS_Interface) && Class->ImplementsInterface(InterfaceClass);
	}
}

bool FDlgHelper::IsClassIgnored(const UClass* Class)
{
	if (!Class)
	{
		// Null counts as ignored, so callers can skip it with the same test.
		return true;
	}
	const FString ClassName = Class->GetName();
	// The editor gives these prefixes to the temporary classes it makes while compiling and
	// reinstancing Blueprints.
	return ClassName.StartsWith(TEXT("SKEL_"), ESearchCase::IgnoreCase) || ClassName.StartsWith(TEXT("REINST_"), ESearchCase::IgnoreCase);
}

bool FDlgHelper::IsObjectAChildOf(const UObject* Object, const UClass* ParentClass)
{
	if (!Object || !ParentClass)
	{
		return false;
	}
	return GetRepresentedClass(Object)->IsChildOf(ParentClass);
}

bool FDlgHelper::IsObjectImplementingInterface(const UObject* Object, const UClass* InterfaceClass)
{
	if (!Object || !InterfaceClass)
	{
		return false;
	}
	// Unlike IsImplementingClass, this does not filter out the interface class itself.
	return GetRepresentedClass(Object)->ImplementsInterface(InterfaceClass);
}

bool FDlgHelper::GetAllClassesImplementingInterface(const UClass* InterfaceClass, TArray<UClass*>& OutNativeClasses, TArray<UClass*>& OutBlueprintClasses)
{
	TArray<UObject*> ClassObjects;
	// Finds only classes already in memory; a Blueprint that has not been loaded is missing from
	// the result.
	GetObjectsOfClass(UClass::StaticClass(), ClassObjects);
	for (UObject* ClassObject : ClassObjects)
	{
		UClass* Class = static_cast<UClass*>(ClassObject);
		if (!IsImplementingClass(Class, InterfaceClass) || IsClassIgnored(Class))
		{
			continue;
		}
		// Tests the kind of the class object, not what the class derives from.
		if (Class->IsA<UBlueprintGeneratedClass>())
		{
			OutBlueprintClasses.Add(Class);
		}
		else
		{
			OutNativeClasses.Add(Class);
		}
	}
	// The lists are appended to, not cleared, so entries the caller left in them also make this
	// true.
	return OutNativeClasses.Num() > 0 || OutBlueprintClasses.Num() > 0;
}

TMap<FName, TArray<FDlgClassAndObject>> FDlgHelper::ConvertDialogueParticipantsClassesIntoMap(const TArray<UClass*>& Classes)
{
	TMap<FName, TArray<FDlgClassAndObject>> Map;
	const UClass* ParticipantInterface = UDlgDialogueParticipant::StaticClass();
	for (UClass* Class : Classes)
	{
		if (!IsImplementingClass(Class, ParticipantInterface))
		{
			continue;
		}
		UObject* DefaultObject = Class->GetDefaultObject(true);
		if (!DefaultObject)
		{
			continue;
		}

		FDlgClassAndObject Entry;
		Entry.Class = Class;
		Entry.Object = DefaultObject;
		// The name comes from the class default object, so a name set on a single instance is not
		// seen. Classes that give the same name share one array.
		const FName ParticipantName = IDlgDialogueParticipant::Execute_GetParticipantName(DefaultObject);
		Map.FindOrAdd(ParticipantName).Add(Entry);
	}
	return Map;
}

void FDlgHelper::AppendSortedSetToArray(const TSet<FName>& Set, TArray<FName>& OutArray)
{
	// Only the new names are sorted; what OutArray already held stays in front, and duplicates
	// between the two are kept.
	TArray<FName> Sorted = Set.Array();
	SortDefault(Sorted);
	OutArray.Append(MoveTemp(Sorted));
}

void FDlgHelper::SortDefault(TArray<FName>& OutArray)
{
	if (OutArray.Num() < 2)
	{
		return;
	}
	// Compare orders by text, whereas the fast FName ordering depends on internal indices that can
	// change between runs.
	OutArray.Sort([](const FName& A, const FName& B) { return A.Compare(B) < 0; });
}

bool FDlgHelper::ConvertEnumIndexToString(const FString& EnumName, int64 Index, bool bFullName, FString& OutEnumValue)
{
	const UEnum* Enum = FindObject<UEnum>(ANY_PACKAGE, *EnumName, true);
	if (!Enum)
	{
		OutEnumValue = FString::Printf(TEXT("INVALID EnumName = `%s`"), *EnumName);
		return false;
	}

	// A value read from a file may be anything; the hidden "<Enum>_MAX" entry is not an enumerator either.
	int32 NumEnumerators = Enum->NumEnums();
	// Index is a position in the enum, not an enumerator's value. With three enumerators plus the
	// _MAX entry, NumEnums gives 4, the limit drops to 3, and Index 3 is refused.
	if (NumEnumerators > 0 && Enum->GetNameByIndex(NumEnumerators - 1).ToString().EndsWith(TEXT("_MAX")))
	{
		--NumEnumerators;
	}
	if (Index < 0 || Index >= NumEnumerators)
	{
		OutEnumValue = FString::Printf(TEXT("INVALID EnumValue = %d"), static_cast<int32>(Index));
		return false;
	}

	const int32 EnumIndex = static_cast<int32>(Index);
	// For an enum class the full form is like "EColor::Red", the short form "Red".
	OutEnumValue = bFullName ? Enum->GetNameByIndex(EnumIndex).ToString() : Enum->GetNameStringByIndex(EnumIndex);
	return true;
}

FString FDlgHelper::GetClassNameFromObject(const UObject* Object)
{
	return IsValid(Object) ? Object->GetClass()->GetName() : FString(TEXT("INVALID CLASS"));
}
