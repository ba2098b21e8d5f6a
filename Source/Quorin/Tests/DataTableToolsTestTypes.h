#pragma once

// Row structures for the CSV import tests, nested values for the structure walk, and a caller whose
// functions take those values so a frame over them carries a value the way a script call does.

#include "Containers/Array.h"
#include "Containers/Map.h"
#include "Containers/String.h"
#include "Engine/DataTable.h"
#include "Internationalization/Text.h"
#include "TriggerDataTemplate.h"
#include "UObject/NameTypes.h"
#include "UObject/Object.h"
#include "UObject/ObjectMacros.h"
#include "DataTableToolsTestTypes.generated.h"

USTRUCT()
struct FDataTableToolsTestRow : public FTableRowBase
{
	GENERATED_BODY()

	UPROPERTY()
	int32 Count = 0;

	UPROPERTY()
	FString Label;

	UPROPERTY()
	TArray<int32> Values;
};

UENUM()
enum class EDataTableToolsTestMood : uint8
{
	Calm,
	Angry,
};

USTRUCT()
struct FDataTableToolsTestLeaf
{
	GENERATED_BODY()

	UPROPERTY()
	float Weight = 0.f;

	UPROPERTY()
	FText Caption;
};

USTRUCT()
struct FDataTableToolsTestBase
{
	GENERATED_BODY()

	UPROPERTY()
	double BaseScore = 0.0;
};

USTRUCT()
struct FDataTableToolsTestNested : public FDataTableToolsTestBase
{
	GENERATED_BODY()

	UPROPERTY()
	int64 Big = 0;

	UPROPERTY()
	FString Name;

	UPROPERTY()
	TEnumAsByte<ETriggerTypes::Types> Kind = ETriggerTypes::None;

	UPROPERTY()
	EDataTableToolsTestMood Mood = EDataTableToolsTestMood::Calm;

	UPROPERTY()
	bool bFlag = false;

	UPROPERTY()
	FName Tag;

	UPROPERTY()
	int32 Pair[2] = {0, 0};

	UPROPERTY()
	FDataTableToolsTestLeaf Leaf;

	UPROPERTY()
	TArray<FDataTableToolsTestLeaf> Leaves;

	UPROPERTY()
	TMap<FString, int32> Lookup;
};

UCLASS()
class UDataTableToolsTestCaller : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void PassNested(const FDataTableToolsTestNested& Value) {}

	UFUNCTION()
	void PassNumber(int32 Value) {}
};
