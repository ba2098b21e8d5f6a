#pragma once

// Row structs the data-table tests read CSV into; the header tool processes this file in the build.

#include "Containers/Array.h"
#include "Containers/String.h"
#include "Engine/DataTable.h"
#include "UObject/NameTypes.h"
#include "UObject/Object.h"
#include "UObject/ObjectMacros.h"
#include "DataTableTestTypes.generated.h"

UENUM()
enum class ETestRowKind : uint8
{
	Common,
	Rare,
	Legendary,
};

USTRUCT()
struct FTestRowInner
{
	GENERATED_BODY()

	UPROPERTY()
	int32 X = 0;

	UPROPERTY()
	FString Label;
};

USTRUCT()
struct FTestTableRow : public FTableRowBase
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere)
	int32 Count = 7;

	UPROPERTY(EditAnywhere)
	float Weight = 1.5f;

	UPROPERTY(EditAnywhere)
	FString Title = TEXT("Untitled");

	UPROPERTY(EditAnywhere)
	FName Tag;

	UPROPERTY(EditAnywhere)
	ETestRowKind Kind = ETestRowKind::Common;

	UPROPERTY(EditAnywhere)
	bool bEnabled = false;

	UPROPERTY(EditAnywhere)
	FTestRowInner Inner;

	UPROPERTY(EditAnywhere)
	TArray<int32> Values;

	// Not reflected: counts OnPostDataImport calls.
	int32 PostImportCalls = 0;

	void OnPostDataImport(const UDataTable* InDataTable, const FName InRowName, TArray<FString>& OutCollectedImportProblems) override
	{
		++PostImportCalls;
		if (Count < 0) { OutCollectedImportProblems.Add(FString::Printf(TEXT("Row '%s': Count is negative."), *InRowName.ToString())); }
	}
};

// A row struct with one field, for tables whose rows must differ in type from FTestTableRow.
USTRUCT()
struct FTestOtherRow : public FTableRowBase
{
	GENERATED_BODY()

	UPROPERTY()
	int32 Other = 0;
};

// Rows holding objects, which the table keeps alive through garbage collection.
USTRUCT()
struct FTestObjectRow : public FTableRowBase
{
	GENERATED_BODY()

	UPROPERTY()
	UObject* Object = nullptr;

	UPROPERTY()
	TArray<UObject*> More;
};

// Not derived from FTableRowBase: a table refuses it.
USTRUCT()
struct FTestNotARow
{
	GENERATED_BODY()

	UPROPERTY()
	int32 Value = 0;
};
