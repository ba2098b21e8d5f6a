#pragma once

// FDlgHelper: the dialogue plug-in's stateless helpers: class and interface questions about objects
// that scripts hand in, gathering participant classes, sorting names, comparing sets, enum names.

#include "Containers/Array.h"
#include "Containers/Map.h"
#include "Containers/Set.h"
#include "Containers/String.h"
#include "UObject/Class.h"
#include "UObject/NameTypes.h"
#include "UObject/Object.h"
#include "UObject/ObjectMacros.h"
#include "UObject/UObjectGlobals.h"
#include "DlgHelper.generated.h"

// A participant class together with its class default object.
USTRUCT()
struct FDlgClassAndObject
{
	GENERATED_BODY()

public:
	UPROPERTY()
	UClass* Class = nullptr;

	UPROPERTY()
	UObject* Object = nullptr;
};

class FDlgHelper
{
public:
	// Skeleton and reinstancing classes (names starting "SKEL_" or "REINST_", any case) and null.
	static bool IsClassIgnored(const UClass* Class);

	// The object may be an instance, a class or a script asset: each is judged by the class it stands for.
	static bool IsObjectAChildOf(const UObject* Object, const UClass* ParentClass);
	static bool IsObjectImplementingInterface(const UObject* Object, const UClass* InterfaceClass);

	// Appends every loaded class implementing the interface, script classes to OutBlueprintClasses and
	// the rest to OutNativeClasses; true when either array is non-empty afterwards.
	static bool GetAllClassesImplementingInterface(const UClass* InterfaceClass, TArray<UClass*>& OutNativeClasses, TArray<UClass*>& OutBlueprintClasses);

	// Participant name (as the class default object reports it) to the classes reporting it, in input order.
	static TMap<FName, TArray<FDlgClassAndObject>> ConvertDialogueParticipantsClassesIntoMap(const TArray<UClass*>& Classes);

	// Appends the set's names, sorted, after what the array already holds.
	static void AppendSortedSetToArray(const TSet<FName>& Set, TArray<FName>& OutArray);

	// Sorts by name text without case, then by number suffix (Name_2 before Name_10).
	static void SortDefault(TArray<FName>& OutArray);

	template <typename ElementType>
	static bool IsSetEqual(const TSet<ElementType>& FirstSet, const TSet<ElementType>& SecondSet)
	{
		if (FirstSet.Num() != SecondSet.Num())
		{
			return false;
		}
		for (const ElementType& Element : SecondSet)
		{
			if (!FirstSet.Contains(Element))
			{
				return false;
			}
		}
		return true;
	}

	// The enumerator name of Value in the reflected enum EnumName ("EType::Value" when bFullName, else
	// "Value"); false with an "INVALID ..." text when the enum does not exist or Value is not one of its
	// enumerators.
	template <typename EnumType>
	static bool ConvertEnumToString(const FString& EnumName, EnumType EnumValue, bool bFullName, FString& OutEnumValue)
	{
		return ConvertEnumIndexToString(EnumName, static_cast<int64>(EnumValue), bFullName, OutEnumValue);
	}

	// The object's class name, or "INVALID CLASS" for a null or dying object.
	static FString GetClassNameFromObject(const UObject* Object);

private:
	static bool ConvertEnumIndexToString(const FString& EnumName, int64 Index, bool bFullName, FString& OutEnumValue);
};
