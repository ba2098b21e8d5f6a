/*
 * Supplies the data shapes that the JSON tests write out and read back. FTextFormatLayout carries
 * defaults whose written form is pinned word for word, while FTextFormatKinds spreads many
 * property kinds over one struct, with defaults that reveal whether a read touched a member.
 * Expected texts list members in the order they are declared here, so moving, renaming or adding a
 * member changes what the tests must expect.
 */
#pragma once

// Small reflected fixtures of the text-format tests: a layout sample, an enumeration with gaps, fixed
// arrays, a transient member, class references and a node class whose objects can point at each other.

#include "Containers/Array.h"
#include "Containers/Map.h"
#include "Containers/Set.h"
#include "Containers/String.h"
#include "Internationalization/Text.h"
#include "IOTester/DlgTestObjectPrimitives.h"
#include "JsonObjectWrapper.h"
#include "Templates/SubclassOf.h"
#include "UObject/Object.h"
#include "UObject/ObjectMacros.h"
#include "UObject/UObjectGlobals.h"
#include "JsonFormatFixtures.generated.h"

// The gaps tell a value from an index: High is the third enumerator but has the value 9. A value
// such as 7 falls between enumerators and has no name.
UENUM()
enum class ETextFormatGappedEnum : uint8
{
	Low = 1,
	Mid = 5,
	High = 9
};

// Serves as a nested struct and as a map key, and a key type needs the equality and the hash
// defined below.
USTRUCT()
struct FTextFormatInner
{
	GENERATED_BODY()

	UPROPERTY()
	int32 A = 1;

	UPROPERTY()
	FString B = TEXT("b");
};

inline bool operator==(const FTextFormatInner& X, const FTextFormatInner& Y) { return X.A == Y.A && X.B == Y.B; }
// Hashing A alone keeps the rule that equal values have equal hashes. {3, "c"} and {3, "d"} share
// a hash and are told apart by operator==.
inline uint32 GetTypeHash(const FTextFormatInner& Inner) { return uint32(Inner.A); }

USTRUCT()
struct FTextFormatLayout
{
	GENERATED_BODY()

	UPROPERTY()
	int32 Count = 3;

	UPROPERTY()
	float Ratio = 1.5f;

	UPROPERTY()
	bool bOn = true;

	// The inner quotes force the writer to escape.
	UPROPERTY()
	FString Label = TEXT("say \"hi\"");

	UPROPERTY()
	FName Speaker = TEXT("Player");

	UPROPERTY()
	EDlgTestEnum Mood = EDlgTestEnum::Third;

	UPROPERTY()
	TArray<int32> Numbers = {1, 2};

	UPROPERTY()
	TArray<int32> Nothing;

	UPROPERTY()
	TMap<int32, FString> ById = {{7, TEXT("seven")}};

	UPROPERTY()
	FTextFormatInner Inner;

	// The last part has six hex digits, so its written form shows the padding to eight: 00ABCDEF.
	UPROPERTY()
	FGuid Id = FGuid(1, 2, 3, 0xABCDEF);

	UPROPERTY()
	UDlgTestObjectPrimitivesBase* Child = nullptr;

	UPROPERTY()
	UObject* Missing = nullptr;

	// A null class is written as an empty string, unlike the null object above, which is written
	// as null.
	UPROPERTY()
	UClass* NoClass = nullptr;

	// Must not appear in the written text.
	UPROPERTY(Transient)
	int32 Scratch = 9;
};

USTRUCT()
struct FTextFormatKinds
{
	GENERATED_BODY()

	UPROPERTY()
	int32 Int32Value = 0;

	UPROPERTY()
	int64 Int64Value = 0;

	UPROPERTY()
	uint8 ByteValue = 0;

	UPROPERTY()
	float FloatValue = 0.f;

	UPROPERTY()
	bool bFlag = false;

	UPROPERTY()
	FString Str;

	UPROPERTY()
	FText Text;

	UPROPERTY()
	EDlgTestEnum Enum = EDlgTestEnum::First;

	UPROPERTY()
	ETextFormatGappedEnum Gapped = ETextFormatGappedEnum::Low;

	// Four different defaults show which slots a shorter array in the text left alone.
	UPROPERTY()
	int32 Fixed[4] = {1, 2, 3, 4};

	// Not empty, so a read that wrongly clears the array can be seen.
	UPROPERTY()
	TArray<int32> Numbers = {5, 6};

	UPROPERTY()
	TSet<FString> Strings;

	UPROPERTY()
	TMap<FString, int32> ByName;

	UPROPERTY()
	TMap<int64, int32> ByBig;

	UPROPERTY()
	TMap<int32, int32> ById;

	UPROPERTY()
	TMap<FGuid, int32> ByGuid;

	UPROPERTY()
	TMap<FTextFormatInner, int32> ByInner;

	UPROPERTY()
	FDateTime When;

	UPROPERTY()
	FColor Color;

	UPROPERTY()
	FLinearColor LinearColor;

	UPROPERTY()
	UObject* Object = nullptr;

	UPROPERTY()
	UDlgTestObjectPrimitives_ChildA* ChildA = nullptr;

	UPROPERTY()
	UClass* AnyClass = nullptr;

	UPROPERTY()
	TSubclassOf<UDlgTestObjectPrimitives_ChildA> ChildAClass;

	// Left out when writing, but still filled when the text names it.
	UPROPERTY(Transient)
	int32 TransientValue = 0;

	UPROPERTY()
	FJsonObjectWrapper Wrapper;
};

// An object that may hold another in full, or itself through a cycle.
UCLASS()
class UTextFormatLink : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY()
	int32 Value = 0;

	UPROPERTY()
	UTextFormatLink* Next = nullptr;

	// Two links in Outer, values 1 and 2, each the other's Next; answers the first.
	static UTextFormatLink* MakeCycle(UObject* Outer)
	{
		auto* First = NewObject<UTextFormatLink>(Outer);
		auto* Second = NewObject<UTextFormatLink>(Outer);
		First->Value = 1;
		Second->Value = 2;
		First->Next = Second;
		Second->Next = First;
		return First;
	}
};

// Cannot be instantiated, so a text naming it as the type must yield no object.
UCLASS(Abstract)
class UTextFormatAbstractChild : public UDlgTestObjectPrimitivesBase
{
	GENERATED_BODY()
};
