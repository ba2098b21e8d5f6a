#pragma once

// UDataTable: rows of one reflected struct type keyed by name, filled from CSV text; FTableRowBase is
// the base every row struct derives from.

#include "Containers/Array.h"
#include "Containers/Map.h"
#include "Containers/String.h"
#include "CoreTypes.h"
#include "UObject/Class.h"
#include "UObject/NameTypes.h"
#include "UObject/Object.h"
#include "UObject/ObjectMacros.h"
#include "DataTable.generated.h"

#ifndef ENGINE_API
#define ENGINE_API
#endif

class FReferenceCollector;
class UDataTable;

USTRUCT(BlueprintType)
struct ENGINE_API FTableRowBase
{
	GENERATED_BODY()

	FTableRowBase() = default;
	FTableRowBase(const FTableRowBase&) = default;
	FTableRowBase& operator=(const FTableRowBase&) = default;
	virtual ~FTableRowBase() = default;

	// Called on each row after a CSV import filled it; problems it adds are returned by the import.
	virtual void OnPostDataImport(const UDataTable* InDataTable, const FName InRowName, TArray<FString>& OutCollectedImportProblems) {}
};

UCLASS(BlueprintType)
class ENGINE_API UDataTable : public UObject
{
	GENERATED_BODY()

public:
	~UDataTable() override;

	// Reports the object references held in the rows (object properties, also inside structs and arrays).
	static void AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector);

	// The struct of every row; a child of FTableRowBase.
	UPROPERTY(VisibleAnywhere)
	UScriptStruct* RowStruct = nullptr;

	const UScriptStruct* GetRowStruct() const { return RowStruct; }
	// Rows in the order they were added; each value is an instance of RowStruct owned by the table.
	const TMap<FName, uint8*>& GetRowMap() const { return RowMap; }
	TArray<FName> GetRowNames() const;

	template <class T>
	T* FindRow(FName RowName, const TCHAR* ContextString, bool bWarnIfRowMissing = true) const
	{
		if (!CheckRowType(T::StaticStruct(), ContextString)) { return nullptr; }
		return reinterpret_cast<T*>(FindRowChecked(RowName, ContextString, bWarnIfRowMissing));
	}
	template <class T>
	T* FindRow(FName RowName, const FString& ContextString, bool bWarnIfRowMissing = true) const
	{
		return FindRow<T>(RowName, *ContextString, bWarnIfRowMissing);
	}
	// The row's memory, or null; no type check and no warning.
	uint8* FindRowUnchecked(FName RowName) const;

	// Copies RowData (which must be of RowStruct) in as RowName; an existing row of that name is
	// replaced and moves to the end.
	void AddRow(FName RowName, const FTableRowBase& RowData);
	void RemoveRow(FName RowName);
	void EmptyTable();

	// Replaces the rows with the CSV's (rules in DataTableCSV.cpp). Returns the problems found; an
	// empty list means success.
	TArray<FString> CreateTableFromCSVString(const FString& InString);
	// Replaces the rows with a JSON array of objects: each object's "Name" is the row name, its other
	// fields the row's properties (FJsonObjectConverter's rules). Returns the problems; empty means success.
	TArray<FString> CreateTableFromJSONString(const FString& InString);
	// The rows as CSV text that CreateTableFromCSVString reads back.
	FString GetTableAsCSV() const;

private:
	// Empties the table for an import; false, with the problem, when RowStruct cannot hold rows.
	bool BeginImport(TArray<FString>& OutProblems);
	// Gives every imported row its OnPostDataImport.
	void FinishImport(TArray<FString>& InOutProblems);
	bool CheckRowType(const UScriptStruct* Wanted, const TCHAR* ContextString) const;
	uint8* FindRowChecked(FName RowName, const TCHAR* ContextString, bool bWarnIfRowMissing) const;
	uint8* AllocateRow() const;
	void FreeRow(uint8* RowData) const;

	TMap<FName, uint8*> RowMap;
	// The struct the rows in RowMap were made with, so they are freed right even if RowStruct changes.
	UScriptStruct* RowMapStruct = nullptr;
};
