/*
 * The structures build on each other: one holds single values, the next three hold arrays, sets
 * and maps of simple values, and the complex ones nest those inside further containers. The
 * members under test are UPROPERTY, which is what makes them visible to code that walks reflected
 * fields. The data structures also carry a plain Options member that reflection does not see, so
 * it is neither written as text nor compared through reflection.
 */
#pragma once

// Reflected test types of the text formats: an enumeration, the options naming what a format carries,
// eight structures covering every member kind the formats handle, and value-to-text helpers. A check
// fills an instance, writes it, reads it back into a fresh one and compares the two.

#include <functional>

#include "Containers/Array.h"
#include "Containers/Map.h"
#include "Containers/Set.h"
#include "Containers/String.h"
#include "Internationalization/Text.h"
#include "Math/Color.h"
#include "Math/IntPoint.h"
#include "Math/Matrix.h"
#include "Math/Rotator.h"
#include "Math/Transform.h"
#include "Math/Vector.h"
#include "Math/Vector2D.h"
#include "Math/Vector4.h"
#include "Misc/DateTime.h"
#include "Misc/Guid.h"
#include "UObject/Class.h"
#include "UObject/NameTypes.h"
#include "UObject/ObjectMacros.h"
#include "UObject/Object.h"
#include "DlgIOTesterTypes.generated.h"

// The structures hold these classes only by pointer, so declarations are enough here; code that
// reaches into the objects needs their headers.
class UTexture2D;
class UDlgTestObjectPrimitivesBase;
class UDlgTestObjectPrimitives_DefaultToInstanced;
class UDlgTestObjectPrimitives_ChildA;
class UDlgTestObjectPrimitives_GrandChildA_Of_ChildA;

// Values run from 0 without gaps, so NumOf equals 3, the number of enumerators before it; a new
// one belongs above NumOf. Since the JSON text stores enumerator names, renaming one changes the
// text.
UENUM()
enum class EDlgTestEnum : uint8
{
	First = 0,
	Second,
	Third,
	NumOf
};

// Which features the format under test carries.
USTRUCT()
struct FDlgIOTesterOptions
{
	// Every flag starts true, so a format that lacks a feature has to clear the matching flag.
	GENERATED_BODY()

	UPROPERTY()
	bool bSupportsPureEnumContainer = true;

	UPROPERTY()
	bool bSupportsNonPrimitiveInSet = true;

	UPROPERTY()
	bool bSupportsColorPrimitives = true;

	UPROPERTY()
	bool bSupportsDatePrimitive = true;

	UPROPERTY()
	bool bSupportsUObjectValueInMap = true;

	// Compares flag by flag, so a new flag must be added here as well or differences in it go
	// unnoticed.
	bool operator==(const FDlgIOTesterOptions& Other) const
	{
		return bSupportsPureEnumContainer == Other.bSupportsPureEnumContainer && bSupportsNonPrimitiveInSet == Other.bSupportsNonPrimitiveInSet
			&& bSupportsColorPrimitives == Other.bSupportsColorPrimitives && bSupportsDatePrimitive == Other.bSupportsDatePrimitive
			&& bSupportsUObjectValueInMap == Other.bSupportsUObjectValueInMap;
	}
};

// Usable as a set element and as a map key, thanks to operator== here and GetTypeHash below.
USTRUCT()
struct FDlgTestStructPrimitives
{
	GENERATED_BODY()

	FDlgTestStructPrimitives() { SetToDefaults(); }
	void SetToDefaults();
	// Member-wise through reflection (strings with case), so equal values always hash equal.
	bool operator==(const FDlgTestStructPrimitives& Other) const;

	// Not a UPROPERTY: it stays out of the text, and operator== ignores it, so two values with
	// different Options can be equal.
	FDlgIOTesterOptions Options;

	UPROPERTY()
	int32 Integer32;

	UPROPERTY()
	int64 Integer64;

	UPROPERTY()
	bool bBoolean;

	UPROPERTY()
	EDlgTestEnum Enum;

	UPROPERTY()
	float Float;

	UPROPERTY()
	FName Name;

	UPROPERTY()
	FString String;

	UPROPERTY()
	FString EmptyString;

	UPROPERTY()
	FText Text;

	UPROPERTY()
	FColor Color;

	UPROPERTY()
	FLinearColor LinearColor;

	UPROPERTY()
	FDateTime DateTime;

	UPROPERTY()
	FIntPoint IntPoint;

	UPROPERTY()
	FVector Vector3;

	UPROPERTY()
	FVector2D Vector2;

	UPROPERTY()
	FVector4 Vector4;

	UPROPERTY()
	FRotator Rotator;

	UPROPERTY()
	FMatrix Matrix;

	UPROPERTY()
	FTransform Transform;

	UPROPERTY()
	FGuid GUID;

	// In the JSON text a null class becomes "" while a null object becomes null, so the two
	// pointer kinds differ even when unset.
	UPROPERTY()
	UClass* Class;

	UPROPERTY()
	UObject* EmptyObjectInitialized;

	UPROPERTY()
	UObject* EmptyObjectInitializedReference;

	UPROPERTY()
	UTexture2D* ConstTexture2D;

	UPROPERTY()
	UTexture2D* Texture2DReference;

	UPROPERTY()
	UDlgTestObjectPrimitivesBase* ObjectPrimitivesBase;

	UPROPERTY()
	UDlgTestObjectPrimitives_DefaultToInstanced* ObjectDefaultToInstanced;

	UPROPERTY()
	UDlgTestObjectPrimitives_ChildA* ObjectPrimitivesChildA;

	// The property gives only the base class, so the actual class of the object has to come from
	// the "__type__" entry in the text.
	UPROPERTY()
	UDlgTestObjectPrimitivesBase* ObjectSwitch;

	UPROPERTY()
	UDlgTestObjectPrimitivesBase* ObjectPrimitivesPolymorphismChildA;

	UPROPERTY()
	UDlgTestObjectPrimitivesBase* ObjectPrimitivesPolymorphismChildB;

	UPROPERTY()
	UDlgTestObjectPrimitives_GrandChildA_Of_ChildA* ObjectPrimitivesGrandChildA;

	UPROPERTY()
	UDlgTestObjectPrimitivesBase* ObjectPrimitivesPolymorphismBaseGrandChildA;

	UPROPERTY()
	UDlgTestObjectPrimitives_ChildA* ObjectPrimitivesPolymorphismChildGrandChildA;
};

// TSet and TMap find this overload through the argument type; StructSetPrimitives and
// StructPrimitiveToIntMap below depend on it.
uint32 GetTypeHash(const FDlgTestStructPrimitives& Struct);

// Needs no constructor, as the arrays start out empty by themselves.
USTRUCT()
struct FDlgTestArrayPrimitive
{
	GENERATED_BODY()

	FDlgIOTesterOptions Options;

	UPROPERTY()
	TArray<int32> EmptyArray;

	UPROPERTY()
	TArray<int32> Num1_Array;

	UPROPERTY()
	TArray<int32> Int32Array;

	UPROPERTY()
	TArray<int64> Int64Array;

	UPROPERTY()
	TArray<bool> BoolArray;

	UPROPERTY()
	TArray<float> FloatArray;

	UPROPERTY()
	TArray<EDlgTestEnum> EnumArray;

	UPROPERTY()
	TArray<FName> NameArray;

	UPROPERTY()
	TArray<FString> StringArray;

	// A null is still an element: two of them give [null,null] in condensed JSON, not an empty
	// array.
	UPROPERTY()
	TArray<UDlgTestObjectPrimitivesBase*> ObjectArrayConstantNulls;
};

// Duplicates collapse, so adding 7 twice leaves one element, and a set filled with random values
// can hold fewer than were added.
USTRUCT()
struct FDlgTestSetPrimitive
{
	GENERATED_BODY()

	FDlgIOTesterOptions Options;

	UPROPERTY()
	TSet<int32> EmptySet;

	UPROPERTY()
	TSet<int32> Num1_Set;

	UPROPERTY()
	TSet<int32> Int32Set;

	UPROPERTY()
	TSet<int64> Int64Set;

	UPROPERTY()
	TSet<EDlgTestEnum> EnumSet;

	UPROPERTY()
	TSet<FName> NameSet;

	// FString equality and hashing ignore case by default, so "Key" and "key" are one element
	// here.
	UPROPERTY()
	TSet<FString> StringSet;
};

// A JSON object can only have text as member names, so each key is turned into text while its
// value keeps its own JSON form.
USTRUCT()
struct FDlgTestMapPrimitive
{
	GENERATED_BODY()

	FDlgIOTesterOptions Options;

	UPROPERTY()
	TMap<int32, int32> EmptyMap;

	UPROPERTY()
	TMap<int32, int32> Int32ToInt32Map;

	// Keys are written as decimal text and keep all their digits, whereas the values are JSON
	// numbers, exact up to 2^53.
	UPROPERTY()
	TMap<int64, int64> Int64ToInt64Map;

	UPROPERTY()
	TMap<int32, FString> Int32ToStringMap;

	UPROPERTY()
	TMap<int32, FName> Int32ToNameMap;

	UPROPERTY()
	TMap<FString, int32> StringToInt32Map;

	UPROPERTY()
	TMap<FString, FString> StringToStringMap;

	UPROPERTY()
	TMap<FName, int32> NameToInt32Map;

	UPROPERTY()
	TMap<FName, FName> NameToNameMap;

	UPROPERTY()
	TMap<FString, float> StringToFloatMap;

	UPROPERTY()
	TMap<int32, float> Int32ToFloatMap;

	// The one map in this structure whose values are themselves a structure.
	UPROPERTY()
	TMap<FName, FColor> NameToColorMap;

	// An entry with a null value keeps its key, which sets it apart from a missing entry.
	UPROPERTY()
	TMap<FString, UDlgTestObjectPrimitivesBase*> ObjectFrequentsNullsMap;

	UPROPERTY()
	TMap<FString, UDlgTestObjectPrimitivesBase*> ObjectConstantNullMap;

	UPROPERTY()
	TMap<FString, UDlgTestObjectPrimitivesBase*> ObjectPrimitivesAllMap;
};

USTRUCT()
struct FDlgTestArrayComplex
{
	GENERATED_BODY()

	FDlgIOTesterOptions Options;

	UPROPERTY()
	TArray<FDlgTestStructPrimitives> StructArrayPrimitives;

	// Arrays inside structures inside an array, so nested element lists have to be kept apart.
	UPROPERTY()
	TArray<FDlgTestArrayPrimitive> StructArrayOfArrayPrimitives;

	UPROPERTY()
	TArray<UDlgTestObjectPrimitivesBase*> ObjectArrayFrequentsNulls;

	UPROPERTY()
	TArray<UDlgTestObjectPrimitivesBase*> ObjectArrayPrimitivesBase;

	UPROPERTY()
	TArray<UDlgTestObjectPrimitivesBase*> ObjectArrayPrimitivesAll;
};

USTRUCT()
struct FDlgTestSetComplex
{
	GENERATED_BODY()

	FDlgIOTesterOptions Options;

	// Changing a hashed member of an element in place, such as Integer32, would leave it in the
	// wrong bucket; remove it and add it again instead.
	UPROPERTY()
	TSet<FDlgTestStructPrimitives> StructSetPrimitives;
};

USTRUCT()
struct FDlgTestMapComplex
{
	GENERATED_BODY()

	FDlgIOTesterOptions Options;

	UPROPERTY()
	TMap<int32, FDlgTestStructPrimitives> Int32ToStructPrimitiveMap;

	UPROPERTY()
	TMap<FName, FDlgTestStructPrimitives> NameToStructPrimitiveMap;

	// The key is a whole structure, so its text form has to serve as the JSON member name.
	UPROPERTY()
	TMap<FDlgTestStructPrimitives, int32> StructPrimitiveToIntMap;

	UPROPERTY()
	TMap<FName, FDlgTestMapPrimitive> NameToStructOfMapPrimitives;

	UPROPERTY()
	TMap<FName, FDlgTestArrayPrimitive> NameToStructOfArrayPrimitives;

	UPROPERTY()
	TMap<FName, FDlgTestSetPrimitive> NameToStructOfSetPrimitives;

	// The deepest nesting in these types: map, structure, array, structure, array.
	UPROPERTY()
	TMap<FName, FDlgTestArrayComplex> NameToStructOfArrayComplex;

	UPROPERTY()
	TMap<FName, FDlgTestSetComplex> NameToStructOfSetComplex;
};

USTRUCT()
struct FDlgTestStructComplex
{
	GENERATED_BODY()

	FDlgTestStructComplex() { SetToDefaults(); }
	void SetToDefaults();

	FDlgIOTesterOptions Options;

	UPROPERTY()
	TArray<FDlgTestStructPrimitives> StructArrayPrimitives;

	UPROPERTY()
	TArray<UDlgTestObjectPrimitivesBase*> ArrayOfObjects;

	// Declared exactly like ArrayOfObjects. IDlgWriter::CanSaveAsReference looks at an object's
	// outer, not at the array holding it, so the objects put in here make the difference.
	UPROPERTY()
	TArray<UDlgTestObjectPrimitivesBase*> ArrayOfObjectsAsReference;
};

// Value-to-text callables.
class FDlgTestHelper
{
public:
	// Being std::function objects, these can be passed to code that takes a value-to-text callable
	// as a parameter.
	static const std::function<FString(const int32&)> Int32ToString;
	static const std::function<FString(const int64&)> Int64ToString;
	static const std::function<FString(const FName&)> NameToString;
	static const std::function<FString(const FString&)> StringToString;
	static const std::function<FString(const float&)> FloatToString;
	static const std::function<FString(const FVector&)> VectorToString;
	static const std::function<FString(const FColor&)> ColorToString;
};
