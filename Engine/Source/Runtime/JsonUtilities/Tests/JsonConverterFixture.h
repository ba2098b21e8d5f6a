/*
 * Declares reflected types that give the converter one property of many different kinds to work
 * on: numbers at several widths, bit flags, two enum styles, text types, containers, object and
 * class references, and a raw JSON wrapper. FJsonTestAll gathers them in one record, while the
 * UJsonTestObject pair covers objects that own or refer to other objects. The defaults matter as
 * much as the types, since tests recognise an untouched field by its default value.
 */
#pragma once

// Reflected types the JSON converter tests run against; the header tool processes this file in the build.

#include "Containers/Array.h"
#include "Containers/EnumAsByte.h"
#include "Containers/Map.h"
#include "Containers/Set.h"
#include "Containers/String.h"
#include "Internationalization/Text.h"
#include "Templates/SubclassOf.h"
#include "UObject/Object.h"
#include "UObject/ObjectMacros.h"
#include "UObject/SoftObjectPtr.h"
#include "JsonObjectWrapper.h"
#include "JsonConverterFixture.generated.h"

// The jump to 5 leaves a hole, so the number 3 names no enumerator while 5 reads as Beta; Gamma
// follows as 6.
UENUM()
enum class EJsonTestKind : uint8
{
	Alpha,
	Beta = 5,
	Gamma,
};

UENUM()
namespace EJsonTestLegacy
{
	enum Type
	{
		One,
		Two,
	};
}

USTRUCT()
struct FJsonTestInner
{
	GENERATED_BODY()

	UPROPERTY()
	int32 Count = 1;

	UPROPERTY()
	FString Label = TEXT("inner");

	// Label is compared with its case because the plain FString comparison ignores case and would
	// hide a changed letter.
	bool operator==(const FJsonTestInner& Other) const { return Count == Other.Count && Label.Equals(Other.Label, ESearchCase::CaseSensitive); }
};

// Lets the struct serve as a map key. Equal records have equal counts, so the hash agrees with
// operator==; records differing just in Label collide and are told apart by that operator.
inline uint32 GetTypeHash(const FJsonTestInner& Inner) { return uint32(Inner.Count); }

UCLASS()
class UJsonTestObject : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY()
	int32 Value = 1;

	// Instanced makes the converter write the child as a nested object, where Reference below is
	// written as a path.
	UPROPERTY(Instanced)
	UJsonTestObject* Child = nullptr;

	UPROPERTY()
	UJsonTestObject* Reference = nullptr;
};

UCLASS()
class UJsonTestDerived : public UJsonTestObject
{
	GENERATED_BODY()

public:
	UPROPERTY()
	FString Extra = TEXT("extra");
};

USTRUCT()
struct FJsonTestAll
{
	GENERATED_BODY()

	FJsonTestAll() : bBitA(0), bBitB(1) {}

	UPROPERTY()
	bool bFlag = false;

	// The two bits get opposite defaults in the constructor, so a mix-up between neighbours in the
	// same byte shows.
	UPROPERTY()
	uint8 bBitA : 1;

	UPROPERTY()
	uint8 bBitB : 1;

	UPROPERTY()
	int8 Int8Value = -8;

	UPROPERTY()
	int16 Int16Value = -16;

	UPROPERTY()
	int32 Int32Value = -32;

	UPROPERTY()
	int64 Int64Value = -64;

	UPROPERTY()
	uint8 ByteValue = 8;

	UPROPERTY()
	uint16 UInt16Value = 16;

	UPROPERTY()
	uint32 UInt32Value = 32;

	UPROPERTY()
	uint64 UInt64Value = 64;

	UPROPERTY()
	float FloatValue = 0.5f;

	UPROPERTY()
	double DoubleValue = 0.25;

	UPROPERTY()
	TEnumAsByte<EJsonTestLegacy::Type> Legacy = EJsonTestLegacy::One;

	UPROPERTY()
	EJsonTestKind Kind = EJsonTestKind::Alpha;

	UPROPERTY()
	FString Str = TEXT("str");

	UPROPERTY()
	FName Name = TEXT("Name");

	UPROPERTY()
	FText Text;

	// The capital ID at the end exercises the key spelling nodeId.
	UPROPERTY()
	int32 NodeID = 0;

	UPROPERTY()
	FJsonTestInner Inner;

	UPROPERTY()
	int32 Fixed[3] = {1, 2, 3};

	UPROPERTY()
	TArray<int32> Numbers;

	UPROPERTY()
	TArray<FString> Strings;

	UPROPERTY()
	TArray<FJsonTestInner> Inners;

	UPROPERTY()
	TSet<FName> Names;

	UPROPERTY()
	TSet<FString> StringSet;

	UPROPERTY()
	TMap<FString, int32> Scores;

	UPROPERTY()
	TMap<int32, FString> ById;

	UPROPERTY()
	TMap<EJsonTestKind, bool> ByKind;

	UPROPERTY()
	TMap<FJsonTestInner, int32> ByInner;

	UPROPERTY()
	UObject* ObjectRef = nullptr;

	UPROPERTY()
	UClass* ClassRef = nullptr;

	UPROPERTY()
	TSubclassOf<UJsonTestObject> SubclassRef;

	UPROPERTY()
	TSoftObjectPtr<UJsonTestObject> Soft;

	UPROPERTY()
	FJsonObjectWrapper Wrapper;

	UPROPERTY(Transient)
	int32 TransientValue = 3;
};
