/*
 * Stores a data table's rows as raw memory blocks keyed by row name, each laid out by a script
 * struct and owned by the table. RowStruct is the layout new rows get, while RowMapStruct is the
 * layout the stored rows were built with; destruction and reference collection go by the latter.
 * EmptyTable brings the two together, so it has to run before the first row of a new RowStruct is
 * allocated. Imports are bracketed by BeginImport, which clears and checks, and FinishImport,
 * which runs the per-row hook.
 */
#include "Engine/DataTable.h"

#include "HAL/Memory.h"
#include "Math/MathUtility.h"
#include "UObject/GarbageCollection.h"
#include "UObject/PropertyTypes.h"
#include "Logging/LogMacros.h"

DEFINE_LOG_CATEGORY_STATIC(LogDataTable, Log, All);

namespace
{
	void AddStructReferences(const UStruct* Struct, void* Data, FReferenceCollector& Collector, const UObject* Referencer);

	// Sets and maps are not walked: no row struct of ours holds objects in them.
	void AddValueReferences(const FProperty* Property, void* Value, FReferenceCollector& Collector, const UObject* Referencer)
	{
		if (const FObjectPropertyBase* ObjectProperty = CastField<FObjectPropertyBase>(Property))
		{
			UObject* Object = ObjectProperty->GetObjectPropertyValue(Value);
			if (!Object) { return; }
			Collector.AddReferencedObject(Object, Referencer);
			// AddReferencedObject takes the pointer by reference, so whatever it leaves there goes
			// back into the row.
			ObjectProperty->SetObjectPropertyValue(Value, Object);
		}
		else if (const FStructProperty* StructProperty = CastField<FStructProperty>(Property))
		{
			AddStructReferences(StructProperty->Struct, Value, Collector, Referencer);
		}
		else if (const FArrayProperty* ArrayProperty = CastField<FArrayProperty>(Property))
		{
			FScriptArrayHelper Helper(ArrayProperty, Value);
			for (int32 Index = 0; Index < Helper.Num(); ++Index) { AddValueReferences(ArrayProperty->Inner, Helper.GetRawPtr(Index), Collector, Referencer); }
		}
	}

	void AddStructReferences(const UStruct* Struct, void* Data, FReferenceCollector& Collector, const UObject* Referencer)
	{
		for (TFieldIterator<FProperty> It(Struct); It; ++It)
		{
			if (!It->ContainsObjectReference()) { continue; }
			// ArrayDim is above 1 for a fixed-size member: UObject* Icons[3] is visited three
			// times, once per element.
			for (int32 ArrayIndex = 0; ArrayIndex < It->ArrayDim; ++ArrayIndex)
			{
				AddValueReferences(*It, It->ContainerPtrToValuePtr<void>(Data, ArrayIndex), Collector, Referencer);
			}
		}
	}
}

void UDataTable::AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector)
{
	UDataTable* This = static_cast<UDataTable*>(InThis);
	if (This->RowMapStruct)
	{
		for (TPair<FName, uint8*>& Pair : This->RowMap) { AddStructReferences(This->RowMapStruct, Pair.Value, Collector, This); }
	}
	Super::AddReferencedObjects(InThis, Collector);
}

UDataTable::~UDataTable()
{
	EmptyTable();
}

TArray<FName> UDataTable::GetRowNames() const
{
	TArray<FName> Names;
	Names.Reserve(RowMap.Num());
	for (const TPair<FName, uint8*>& Pair : RowMap) { Names.Add(Pair.Key); }
	return Names;
}

// The block still belongs to the table and dies with the row, when that is removed or replaced or
// the table is emptied.
uint8* UDataTable::FindRowUnchecked(FName RowName) const
{
	uint8* const* Found = RowMap.Find(RowName);
	return Found ? *Found : nullptr;
}

bool UDataTable::CheckRowType(const UScriptStruct* Wanted, const TCHAR* ContextString) const
{
	const TCHAR* Context = ContextString ? ContextString : TEXT("");
	if (!RowStruct)
	{
		UE_LOG(LogDataTable, Error, TEXT("UDataTable::FindRow : '%s' DataTable '%s' has no RowStruct."), Context, *GetPathName());
		return false;
	}
	if (!Wanted || !RowStruct->IsChildOf(Wanted))
	{
		UE_LOG(LogDataTable, Error, TEXT("UDataTable::FindRow : '%s' DataTable '%s' has rows of '%s', not of the type asked for."), Context, *GetPathName(), *RowStruct->GetName());
		return false;
	}
	return true;
}

uint8* UDataTable::FindRowChecked(FName RowName, const TCHAR* ContextString, bool bWarnIfRowMissing) const
{
	const TCHAR* Context = ContextString ? ContextString : TEXT("");
	if (RowName.IsNone())
	{
		if (bWarnIfRowMissing) { UE_LOG(LogDataTable, Warning, TEXT("UDataTable::FindRow : '%s' requested a row named None from DataTable '%s'."), Context, *GetPathName()); }
		return nullptr;
	}
	uint8* Row = FindRowUnchecked(RowName);
	if (!Row && bWarnIfRowMissing)
	{
		UE_LOG(LogDataTable, Warning, TEXT("UDataTable::FindRow : '%s' requested row '%s' not in DataTable '%s'."), Context, *RowName.ToString(), *GetPathName());
	}
	return Row;
}

// RowStruct must be set; AddRow and BeginImport test it before rows are made. The caller owns the
// block until it enters RowMap or goes to FreeRow.
uint8* UDataTable::AllocateRow() const
{
	const int32 Size = FMath::Max(RowStruct->GetStructureSize(), 1);
	const int32 Alignment = FMath::Max(RowStruct->GetMinAlignment(), 1);
	uint8* Row = static_cast<uint8*>(FMemory::Malloc(Size, Alignment));
	RowStruct->InitializeStruct(Row);
	return Row;
}

void UDataTable::FreeRow(uint8* RowData) const
{
	if (!RowData) { return; }
	// Destroying first releases what members such as strings and arrays hold; freeing the block
	// alone would leak it.
	if (RowMapStruct) { RowMapStruct->DestroyStruct(RowData); }
	FMemory::Free(RowData);
}

void UDataTable::AddRow(FName RowName, const FTableRowBase& RowData)
{
	if (!RowStruct)
	{
		UE_LOG(LogDataTable, Error, TEXT("UDataTable::AddRow : DataTable '%s' has no RowStruct."), *GetPathName());
		return;
	}
	if (RowName.IsNone())
	{
		UE_LOG(LogDataTable, Error, TEXT("UDataTable::AddRow : a row cannot be named None (DataTable '%s')."), *GetPathName());
		return;
	}
	if (RowMapStruct != RowStruct)
	{
		EmptyTable();
		RowMapStruct = RowStruct;
	}
	RemoveRow(RowName);
	uint8* NewRow = AllocateRow();
	// Copies a whole RowStruct through a base reference, so RowData must really be an object of
	// that struct.
	RowStruct->CopyScriptStruct(NewRow, &RowData);
	RowMap.Add(RowName, NewRow);
}

void UDataTable::RemoveRow(FName RowName)
{
	uint8* Row = nullptr;
	if (RowMap.RemoveAndCopyValue(RowName, Row)) { FreeRow(Row); }
}

void UDataTable::EmptyTable()
{
	for (TPair<FName, uint8*>& Pair : RowMap) { FreeRow(Pair.Value); }
	RowMap.Empty();
	// Only after the loop, since FreeRow destroys rows through RowMapStruct.
	RowMapStruct = RowStruct;
}

// The old rows are gone even when this returns false.
bool UDataTable::BeginImport(TArray<FString>& OutProblems)
{
	EmptyTable();
	if (!RowStruct)
	{
		OutProblems.Add(TEXT("No RowStruct is set."));
		return false;
	}
	// FinishImport casts each row to FTableRowBase, which needs this ancestry.
	if (!RowStruct->IsChildOf(FTableRowBase::StaticStruct()))
	{
		OutProblems.Add(FString::Printf(TEXT("RowStruct '%s' does not derive from TableRowBase."), *RowStruct->GetName()));
		return false;
	}
	return true;
}

// Runs once all rows are stored, so a hook can look up other rows of this table. It must not add
// or remove any, because RowMap is being iterated.
void UDataTable::FinishImport(TArray<FString>& InOutProblems)
{
	for (const TPair<FName, uint8*>& Pair : RowMap)
	{
		reinterpret_cast<FTableRowBase*>(Pair.Value)->OnPostDataImport(this, Pair.Key, InOutProblems);
	}
}
