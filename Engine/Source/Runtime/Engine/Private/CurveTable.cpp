#include "Engine/CurveTable.h"

#include "DataTableCSV.h"
#include "Logging/LogMacros.h"
#include "Math/MathUtility.h"

DEFINE_LOG_CATEGORY_STATIC(LogCurveTable, Log, All);

/*
 * Curve-table CSV rules (cells are split as the data-table reader splits them: see DataTableCSV.cpp).
 *   - Row 1 is the header: its first cell is ignored; every other cell is a key time (a number).
 *   - Every further row: cell 1 is the curve's name; cell N is the curve's value at the time of
 *     header cell N. An empty cell gives no key at that time.
 *   - Problems (the returned list; empty means success):
 *     | what                                              | effect                          |
 *     |---------------------------------------------------|---------------------------------|
 *     | empty input                                       | nothing is loaded               |
 *     | header with no time column                        | nothing is loaded               |
 *     | header cell that is not a number, or not greater   | that column is ignored          |
 *     |   than the time before it                         |                                 |
 *     | empty, "None" or unusable row name                | the row is dropped              |
 *     | duplicate row name (without regard to case)       | the later row is dropped        |
 *     | row with more or fewer cells than the header      | missing cells give no key,      |
 *     |                                                   |   extra cells are ignored       |
 *     | value cell that is not a number                   | no key at that time             |
 *     | no data row                                       | the table is empty              |
 */

namespace
{
	bool ParseNumber(const FString& Cell, float& OutValue)
	{
		const FString Trimmed = Cell.TrimStartAndEnd();
		return !Trimmed.IsEmpty() && LexTryParseString(OutValue, *Trimmed) && FMath::IsFinite(OutValue);
	}
}

UCurveTable::~UCurveTable()
{
	EmptyTable();
}

TArray<FName> UCurveTable::GetRowNames() const
{
	TArray<FName> Names;
	Names.Reserve(RowMap.Num());
	for (const TPair<FName, FRealCurve*>& Pair : RowMap) { Names.Add(Pair.Key); }
	return Names;
}

FRealCurve* UCurveTable::FindCurve(FName RowName, const FString& ContextString, bool bWarnIfNotFound) const
{
	if (RowName.IsNone())
	{
		if (bWarnIfNotFound) { UE_LOG(LogCurveTable, Warning, TEXT("UCurveTable::FindCurve : NAME_None is invalid row name for CurveTable '%s' (%s)."), *GetPathName(), *ContextString); }
		return nullptr;
	}
	FRealCurve* const* Found = RowMap.Find(RowName);
	if (!Found)
	{
		if (bWarnIfNotFound) { UE_LOG(LogCurveTable, Warning, TEXT("UCurveTable::FindCurve : Row '%s' not found in CurveTable '%s' (%s)."), *RowName.ToString(), *GetPathName(), *ContextString); }
		return nullptr;
	}
	return *Found;
}

FRichCurve* UCurveTable::FindRichCurve(FName RowName, const FString& ContextString, bool bWarnIfNotFound) const
{
	if (CurveTableMode == ECurveTableMode::SimpleCurves)
	{
		UE_LOG(LogCurveTable, Error, TEXT("UCurveTable::FindRichCurve : CurveTable '%s' holds simple curves (%s)."), *GetPathName(), *ContextString);
		return nullptr;
	}
	return static_cast<FRichCurve*>(FindCurve(RowName, ContextString, bWarnIfNotFound));
}

FSimpleCurve* UCurveTable::FindSimpleCurve(FName RowName, const FString& ContextString, bool bWarnIfNotFound) const
{
	if (CurveTableMode == ECurveTableMode::RichCurves)
	{
		UE_LOG(LogCurveTable, Error, TEXT("UCurveTable::FindSimpleCurve : CurveTable '%s' holds rich curves (%s)."), *GetPathName(), *ContextString);
		return nullptr;
	}
	return static_cast<FSimpleCurve*>(FindCurve(RowName, ContextString, bWarnIfNotFound));
}

void UCurveTable::SetMode(ECurveTableMode Mode)
{
	if (CurveTableMode != Mode && !RowMap.IsEmpty()) { EmptyTable(); }
	CurveTableMode = Mode;
}

FRichCurve& UCurveTable::AddRichCurve(FName RowName)
{
	SetMode(ECurveTableMode::RichCurves);
	RemoveRow(RowName);
	FRichCurve* Curve = new FRichCurve();
	RowMap.Add(RowName, Curve);
	return *Curve;
}

FSimpleCurve& UCurveTable::AddSimpleCurve(FName RowName)
{
	SetMode(ECurveTableMode::SimpleCurves);
	RemoveRow(RowName);
	FSimpleCurve* Curve = new FSimpleCurve();
	RowMap.Add(RowName, Curve);
	return *Curve;
}

void UCurveTable::RemoveRow(FName RowName)
{
	FRealCurve* Curve = nullptr;
	if (RowMap.RemoveAndCopyValue(RowName, Curve)) { delete Curve; }
}

void UCurveTable::EmptyTable()
{
	for (TPair<FName, FRealCurve*>& Pair : RowMap) { delete Pair.Value; }
	RowMap.Empty();
	CurveTableMode = ECurveTableMode::Empty;
}

TArray<FString> UCurveTable::CreateTableFromCSVString(const FString& InString, ERichCurveInterpMode InterpMode)
{
	TArray<FString> Problems;
	EmptyTable();

	TArray<DataTableCSV::FRow> Rows;
	DataTableCSV::ParseRows(InString, Rows, Problems);
	if (Rows.Num() == 0)
	{
		Problems.Add(TEXT("The input is empty."));
		return Problems;
	}

	// Header cell index -> key time; columns that are ignored are left out of TimeColumns.
	const DataTableCSV::FRow& Header = Rows[0];
	TArray<int32> TimeColumns;
	TArray<float> Times;
	for (int32 Column = 1; Column < Header.Cells.Num(); ++Column)
	{
		float Time = 0.0f;
		if (!ParseNumber(Header.Cells[Column], Time))
		{
			Problems.Add(FString::Printf(TEXT("Line %d, column %d: header '%s' is not a time; the column is ignored."), Header.Line, Column + 1, *Header.Cells[Column]));
			continue;
		}
		if (Times.Num() && !(Time > Times.Last()))
		{
			Problems.Add(FString::Printf(TEXT("Line %d, column %d: time '%s' is not greater than the time before it; the column is ignored."), Header.Line, Column + 1, *Header.Cells[Column]));
			continue;
		}
		TimeColumns.Add(Column);
		Times.Add(Time);
	}
	if (TimeColumns.IsEmpty())
	{
		Problems.Add(TEXT("The header names no time."));
		return Problems;
	}
	if (Rows.Num() == 1)
	{
		Problems.Add(TEXT("The table has no data rows."));
		return Problems;
	}

	for (int32 RowIndex = 1; RowIndex < Rows.Num(); ++RowIndex)
	{
		const DataTableCSV::FRow& Row = Rows[RowIndex];
		const FString NameText = Row.Cells[0].TrimStartAndEnd();
		if (DataTableCSV::RowNameFault(NameText))
		{
			Problems.Add(FString::Printf(TEXT("Line %d: row name '%s' cannot be used; the row is dropped."), Row.Line, *NameText));
			continue;
		}
		const FName RowName(*NameText);
		if (RowMap.Contains(RowName))
		{
			Problems.Add(FString::Printf(TEXT("Line %d: duplicate row name '%s'; the row is dropped (the first one is kept)."), Row.Line, *NameText));
			continue;
		}
		DataTableCSV::CheckCellCount(Row, NameText, Header.Cells.Num(), TEXT("missing cells give no key"), Problems);

		FRealCurve* Curve = InterpMode == RCIM_Cubic ? static_cast<FRealCurve*>(&AddRichCurve(RowName)) : &AddSimpleCurve(RowName);
		if (InterpMode != RCIM_Cubic) { static_cast<FSimpleCurve*>(Curve)->SetKeyInterpMode(InterpMode); }
		for (int32 Index = 0; Index < TimeColumns.Num(); ++Index)
		{
			const int32 Column = TimeColumns[Index];
			if (Column >= Row.Cells.Num() || Row.Cells[Column].TrimStartAndEnd().IsEmpty()) { continue; }
			float Value = 0.0f;
			if (!ParseNumber(Row.Cells[Column], Value))
			{
				Problems.Add(FString::Printf(TEXT("Line %d, row '%s', time %s: '%s' is not a number; no key there."), Row.Line, *NameText, *Header.Cells[Column].TrimStartAndEnd(), *Row.Cells[Column]));
				continue;
			}
			Curve->AddKey(Times[Index], Value);
		}
		if (InterpMode == RCIM_Cubic) { static_cast<FRichCurve*>(Curve)->SetKeysInterpMode(RCIM_Cubic); }
	}
	return Problems;
}

FRealCurve* FCurveTableRowHandle::GetCurve(const FString& ContextString, bool bWarnIfNotFound) const
{
	if (!CurveTable)
	{
		if (bWarnIfNotFound && !RowName.IsNone())
		{
			UE_LOG(LogCurveTable, Warning, TEXT("FCurveTableRowHandle::FindRow : No CurveTable for row %s (%s)."), *RowName.ToString(), *ContextString);
		}
		return nullptr;
	}
	return CurveTable->FindCurve(RowName, ContextString, bWarnIfNotFound);
}

FRichCurve* FCurveTableRowHandle::GetRichCurve(const FString& ContextString, bool bWarnIfNotFound) const
{
	return CurveTable ? CurveTable->FindRichCurve(RowName, ContextString, bWarnIfNotFound) : nullptr;
}

FSimpleCurve* FCurveTableRowHandle::GetSimpleCurve(const FString& ContextString, bool bWarnIfNotFound) const
{
	return CurveTable ? CurveTable->FindSimpleCurve(RowName, ContextString, bWarnIfNotFound) : nullptr;
}

bool FCurveTableRowHandle::Eval(float XValue, float* YValue, const FString& ContextString) const
{
	const FRealCurve* Curve = GetCurve(ContextString);
	if (!Curve || !YValue) { return false; }
	*YValue = Curve->Eval(XValue);
	return true;
}

float FCurveTableRowHandle::Eval(float XValue, const FString& ContextString) const
{
	float Value = 0.0f;
	Eval(XValue, &Value, ContextString);
	return Value;
}
