/*
 * Holds reflected types that are pure data: properties with fixed defaults and no methods of their
 * own. The small structs differ in which kinds of member they contain, and FTextFormatOuterStructs
 * nests four of them side by side. Larger ones gather value, empty-container and reference cases,
 * while the dialogue class combines maps, sets, struct arrays and node objects. Names, declaration
 * order and defaults are all visible through reflection, so changing any of them changes what code
 * walking these properties sees.
 */
#pragma once

// Reflected fixtures of the block-format tests: small structures for the layout rules, and a
// dialogue-like class with nodes for the golden text.

#include "Containers/Array.h"
#include "Containers/EnumAsByte.h"
#include "Containers/Map.h"
#include "Containers/Set.h"
#include "Containers/String.h"
#include "IOTester/DlgTestObjectPrimitives.h"
#include "Misc/Guid.h"
#include "UObject/Object.h"
#include "UObject/ObjectMacros.h"
#include "TextFormatFixtures.generated.h"

// The older namespaced enum form, which is not a uint8 enum class, so a property has to wrap it in
// TEnumAsByte as FTextFormatValues does.
UENUM()
namespace ETextFormatLegacy
{
	enum Type
	{
		Old,
		New,
	};
}

UENUM()
enum class ETextFormatEntryRestriction : uint8
{
	None,
	OncePerDialogue,
};

// Only plain values, the simplest case beside the three structs below, which each add one other
// kind of member.
USTRUCT()
struct FTextFormatFlat
{
	GENERATED_BODY()

	UPROPERTY()
	int32 A = 1;

	UPROPERTY()
	int32 B = 2;
};

USTRUCT()
struct FTextFormatWithArray
{
	GENERATED_BODY()

	UPROPERTY()
	int32 A = 1;

	UPROPERTY()
	TArray<int32> Values;
};

USTRUCT()
struct FTextFormatWithObject
{
	GENERATED_BODY()

	UPROPERTY()
	int32 A = 1;

	UPROPERTY()
	UDlgTestObjectPrimitivesBase* Object = nullptr;
};

USTRUCT()
struct FTextFormatWithTransient
{
	GENERATED_BODY()

	UPROPERTY()
	int32 A = 1;

	// The only container in this struct, and Transient: code that skips transient properties is
	// left with A alone, as in a flat struct.
	UPROPERTY(Transient)
	TArray<int32> Hidden;
};

USTRUCT()
struct FTextFormatOuterStructs
{
	GENERATED_BODY()

	UPROPERTY()
	FTextFormatFlat Flat;

	UPROPERTY()
	FTextFormatWithArray WithArray;

	UPROPERTY()
	FTextFormatWithObject WithObject;

	UPROPERTY()
	FTextFormatWithTransient WithTransient;
};

USTRUCT()
struct FTextFormatValues
{
	GENERATED_BODY()

	UPROPERTY()
	float One = 1.f;

	UPROPERTY()
	float Negative = -23.549f;

	// Not zero, but too small for six decimals, where it would print as 0.000000.
	UPROPERTY()
	float Tiny = 1e-7f;

	// Contains both a CR LF pair and a lone CR, so the two kinds of line break can be told apart.
	UPROPERTY()
	FString Lines = TEXT("a\r\nb\rc");

	// After C++ escaping the value is say "hi" \o/, with real quotes and one real backslash.
	UPROPERTY()
	FString Quoted = TEXT("say \"hi\" \\o/");

	UPROPERTY()
	FName Nobody;

	UPROPERTY()
	EDlgTestEnum Mood = EDlgTestEnum::Third;

	// A bare number of the same width as the wrapped enum below, which has the value 1 but also a
	// name, New.
	UPROPERTY()
	uint8 Byte = 7;

	UPROPERTY()
	TEnumAsByte<ETextFormatLegacy::Type> Legacy = ETextFormatLegacy::New;

	UPROPERTY()
	TArray<EDlgTestEnum> Moods = {EDlgTestEnum::First};

	UPROPERTY()
	TSet<EDlgTestEnum> MoodSet = {EDlgTestEnum::Second};

	UPROPERTY()
	TMap<int32, EDlgTestEnum> MoodMap = {{1, EDlgTestEnum::First}};

	UPROPERTY()
	TMap<FString, int32> Scores = {{TEXT("x"), 1}, {TEXT("y"), 2}};

	// Has a non-zero default, so it would be noticeable if a transient property were not skipped.
	UPROPERTY(Transient)
	int32 Scratch = 5;
};

// One plain value followed by empty containers of each kind, with both simple and struct elements.
USTRUCT()
struct FTextFormatEmpties
{
	GENERATED_BODY()

	UPROPERTY()
	int32 A = 1;

	UPROPERTY()
	TArray<int32> NoInts;

	UPROPERTY()
	TSet<FString> NoStrings;

	UPROPERTY()
	TMap<int32, int32> NoPairs;

	UPROPERTY()
	TArray<FTextFormatFlat> NoFlats;

	UPROPERTY()
	TMap<FName, FTextFormatFlat> NoFlatMap;
};

USTRUCT()
struct FTextFormatReferences
{
	GENERATED_BODY()

	UPROPERTY()
	UObject* Asset = nullptr;

	UPROPERTY()
	UDlgTestObjectPrimitivesBase* Sub = nullptr;

	UPROPERTY()
	UClass* Class = nullptr;

	// Holds one element that is null, which is different from the empty array below.
	UPROPERTY()
	TArray<UDlgTestObjectPrimitivesBase*> OneNull = {nullptr};

	// Starts empty, since a default initializer has no object to put in; it must be filled after
	// construction.
	UPROPERTY()
	TArray<UDlgTestObjectPrimitivesBase*> OneSub;

	UPROPERTY()
	TArray<FTextFormatFlat> OneFlat = {FTextFormatFlat()};

	UPROPERTY()
	TArray<FTextFormatFlat> TwoFlats = {FTextFormatFlat(), FTextFormatFlat()};
};

// One entry of each common form, named after the test types' members.
USTRUCT()
struct FTextFormatEntrySample
{
	GENERATED_BODY()

	UPROPERTY()
	int32 Integer32 = 42;

	UPROPERTY()
	bool bBoolean = true;

	UPROPERTY()
	EDlgTestEnum Enum = EDlgTestEnum::Second;

	UPROPERTY()
	float Float = -23.549f;

	UPROPERTY()
	FString EmptyString;

	UPROPERTY()
	UObject* Texture2DReference = nullptr;

	UPROPERTY()
	UDlgTestObjectPrimitives_ChildA* ObjectPrimitivesChildA = nullptr;

	UPROPERTY()
	TArray<UDlgTestObjectPrimitivesBase*> ArrayOfObjects;
};

UCLASS()
class UTextFormatNode : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY()
	FName OwnerName;

	UPROPERTY()
	bool bCheckChildrenOnEvaluation = false;

	UPROPERTY()
	ETextFormatEntryRestriction EnterRestriction = ETextFormatEntryRestriction::None;

	UPROPERTY()
	FGuid NodeGUID;
};

// Adds no properties, so only its class distinguishes it from the base node.
UCLASS()
class UTextFormatNode_Start : public UTextFormatNode
{
	GENERATED_BODY()
};

// Its name begins with only part of the prefix "TextFormat".
UCLASS()
class UTextFormThing : public UTextFormatNode
{
	GENERATED_BODY()
};

USTRUCT()
struct FTextFormatParticipantClass
{
	GENERATED_BODY()

	UPROPERTY()
	FName ParticipantName;

	UPROPERTY()
	UClass* ParticipantClass = nullptr;
};

USTRUCT()
struct FTextFormatParticipantData
{
	GENERATED_BODY()

	UPROPERTY()
	TSet<FName> Events;

	UPROPERTY()
	TSet<FName> Conditions;
};

UCLASS()
class UTextFormatDialogue : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY()
	int32 Version = 1;

	UPROPERTY()
	FName Name;

	UPROPERTY()
	TSet<FName> AllSpeakerStates;

	UPROPERTY()
	FGuid GUID;

	UPROPERTY()
	TArray<FTextFormatParticipantClass> ParticipantsClasses;

	UPROPERTY()
	TMap<FName, FTextFormatParticipantData> ParticipantsData;

	// Both arrays use the base node type, so a UTextFormatNode_Start can be stored in either and
	// the element's real class has to be read from the object.
	UPROPERTY()
	TArray<UTextFormatNode*> StartNodes;

	UPROPERTY()
	TArray<UTextFormatNode*> Nodes;
};
