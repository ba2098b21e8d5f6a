#include "DataTableCSV.h"

#include "Containers/Map.h"
#include "Engine/DataTable.h"
#include "Math/MathUtility.h"
#include "UObject/PropertyTypes.h"

/*
 * Data-table CSV rules.
 *
 * Text
 *   - Cells are separated by ','. Lines end with LF or CRLF. A UTF-8 byte-order mark (U+FEFF) at the
 *     start is skipped.
 *   - A cell that starts with '"' is quoted: it runs to the next lone '"'; '""' inside it is one '"';
 *     commas and line breaks inside it belong to the cell. Text after the closing quote, up to the
 *     next ',' or line end, is appended as it is. A '"' that does not start a cell is an ordinary
 *     character. Cells are otherwise kept verbatim (no trimming), except header cells and row names,
 *     which are trimmed.
 *   - A line whose cells are all empty or blank is skipped.
 *   - Row 1 is the header. Its first cell names the row-name column; its text is ignored. Each other
 *     cell names a property of RowStruct (its own or inherited), matched without regard to case.
 *   - Every further row: cell 1 is the row name, cell N is read into the property that header cell N
 *     names, through that property's text import (FProperty::ImportText: numbers, True/False/Yes/No/1/0,
 *     strings and names verbatim, enum names bare or qualified, "(a,b)" arrays, "(A=1,B=2)" structs,
 *     object paths or None). The whole cell must be consumed, trailing white space aside. An empty
 *     cell is imported like any other (an empty string is fine, an empty number is not).
 *   - Every row is made from RowStruct's defaults, then filled; FTableRowBase::OnPostDataImport runs
 *     on each row after the whole table is read.
 *
 * Problems (each is one entry of the returned list; an empty list means success)
 *   | what                                          | effect                                     |
 *   |-----------------------------------------------|--------------------------------------------|
 *   | no RowStruct, or one not derived from          | nothing is loaded                          |
 *   |   FTableRowBase                               |                                            |
 *   | empty (or blank) input                        | nothing is loaded                          |
 *   | unterminated quoted cell (names its line)     | the cell runs to the end of the text       |
 *   | header cell naming no property (or empty)     | that column is ignored                     |
 *   | header cell naming a property already named   | the later column is ignored                |
 *   | property that no header cell names            | one problem per property; rows keep its    |
 *   |                                               |   default                                  |
 *   | no data row                                   | the table is empty                         |
 *   | empty row name, "None", or one holding a       | the row is dropped                         |
 *   |   quote or control character, or over 1023    |                                            |
 *   |   characters                                  |                                            |
 *   | duplicate row name (without regard to case)   | the later row is dropped; the first stays  |
 *   | row with fewer cells than the header          | missing cells keep their defaults          |
 *   | row with more cells than the header           | extra cells are ignored                    |
 *   | cell whose import fails (names line, row,     | that property keeps its default            |
 *   |   column and text)                            |                                            |
 */

namespace DataTableCSV
{
	namespace
	{
		bool IsBlankRow(const TArray<FString>& Cells)
		{
			for (const FString& Cell : Cells)
			{
				for (const TCHAR C : Cell)
				{
					if (C != TEXT(' ') && C != TEXT('\t')) { return false; }
				}
			}
			return true;
		}
	}

	void ParseRows(const FString& Text, TArray<FRow>& OutRows, TArray<FString>& OutProblems)
	{
		const TCHAR* Chars = *Text;
		const int32 Len = Text.Len();
		int32 Index = (Len > 0 && Chars[0] == TCHAR(0xFEFF)) ? 1 : 0;

		int32 Line = 1;
		FRow Current;
		Current.Line = 1;
		FString Cell;
		bool bCellQuoted = false;
		bool bInQuotes = false;
		int32 QuoteLine = 0;

		auto EndCell = [&]()
		{
			Current.Cells.Add(MoveTemp(Cell));
			Cell.Reset();
			bCellQuoted = false;
		};
		auto EndRow = [&]()
		{
			if (!IsBlankRow(Current.Cells)) { OutRows.Add(MoveTemp(Current)); }
			Current = FRow();
		};

		while (Index < Len)
		{
			const TCHAR C = Chars[Index];
			if (bInQuotes)
			{
				if (C == TEXT('"'))
				{
					if (Index + 1 < Len && Chars[Index + 1] == TEXT('"')) { Cell.AppendChar(TEXT('"')); Index += 2; }
					else { bInQuotes = false; ++Index; }
					continue;
				}
				if (C == TEXT('\r') && Index + 1 < Len && Chars[Index + 1] == TEXT('\n')) { ++Index; continue; }
				if (C == TEXT('\n')) { ++Line; }
				Cell.AppendChar(C);
				++Index;
				continue;
			}
			if (C == TEXT('"') && Cell.IsEmpty() && !bCellQuoted)
			{
				bInQuotes = true;
				bCellQuoted = true;
				QuoteLine = Line;
				++Index;
				continue;
			}
			if (C == TEXT(','))
			{
				EndCell();
				++Index;
				continue;
			}
			if (C == TEXT('\r') || C == TEXT('\n'))
			{
				EndCell();
				EndRow();
				Index += (C == TEXT('\r') && Index + 1 < Len && Chars[Index + 1] == TEXT('\n')) ? 2 : 1;
				++Line;
				Current.Line = Line;
				continue;
			}
			Cell.AppendChar(C);
			++Index;
		}
		if (bInQuotes)
		{
			OutProblems.Add(FString::Printf(TEXT("Line %d: a quoted cell is not closed before the end of the text."), QuoteLine));
		}
		EndCell();
		EndRow();
	}

	FString QuoteCell(const FString& Cell)
	{
		bool bNeedsQuotes = Cell.IsEmpty() ? false : (Cell[0] == TEXT(' ') || Cell[Cell.Len() - 1] == TEXT(' '));
		for (const TCHAR C : Cell)
		{
			if (C == TEXT(',') || C == TEXT('"') || C == TEXT('\n') || C == TEXT('\r')) { bNeedsQuotes = true; break; }
		}
		if (!bNeedsQuotes) { return Cell; }
		FString Out;
		Out.Reserve(Cell.Len() + 2);
		Out.AppendChar(TEXT('"'));
		for (const TCHAR C : Cell)
		{
			if (C == TEXT('"')) { Out.AppendChar(TEXT('"')); }
			Out.AppendChar(C);
		}
		Out.AppendChar(TEXT('"'));
		return Out;
	}

	const TCHAR* RowNameFault(const FString& Name)
	{
		if (Name.IsEmpty()) { return TEXT("is empty"); }
		if (Name.Len() > 1023) { return TEXT("is longer than 1023 characters"); }
		for (const TCHAR C : Name)
		{
			if (C < 0x20 || C == 0x7F || C == TEXT('"')) { return TEXT("holds a quote or control character"); }
		}
		if (FName(*Name).IsNone()) { return TEXT("is None"); }
		return nullptr;
	}

	void CheckCellCount(const FRow& Row, const FString& RowName, int32 NumHeaderCells, const TCHAR* MissingCellsEffect, TArray<FString>& OutProblems)
	{
		if (Row.Cells.Num() == NumHeaderCells) { return; }
		OutProblems.Add(FString::Printf(TEXT("Line %d, row '%s': %d cells but the header has %d; %s."), Row.Line, *RowName, Row.Cells.Num(), NumHeaderCells,
			Row.Cells.Num() < NumHeaderCells ? MissingCellsEffect : TEXT("extra cells are ignored")));
	}
}

namespace
{

	bool ImportCell(const FProperty* Property, const FString& Cell, uint8* Row)
	{
		const TCHAR* Start = *Cell;
		const TCHAR* End = Property->ImportText(Start, Property->ContainerPtrToValuePtr<void>(Row), PPF_None, nullptr);
		if (!End) { return false; }
		const TCHAR* const CellEnd = Start + Cell.Len();
		while (End < CellEnd && (*End == TEXT(' ') || *End == TEXT('\t'))) { ++End; }
		return End == CellEnd;
	}
}

TArray<FString> UDataTable::CreateTableFromCSVString(const FString& InString)
{
	TArray<FString> Problems;
	if (!BeginImport(Problems)) { return Problems; }

	TArray<DataTableCSV::FRow> Rows;
	DataTableCSV::ParseRows(InString, Rows, Problems);
	if (Rows.Num() == 0)
	{
		Problems.Add(TEXT("The input is empty."));
		return Problems;
	}

	// Columns: header cell index -> property (null for a column that is ignored).
	const DataTableCSV::FRow& Header = Rows[0];
	TMap<FName, FProperty*> PropertiesByName;
	TArray<FProperty*> Properties;
	for (TFieldIterator<FProperty> It(RowStruct); It; ++It)
	{
		PropertiesByName.Add(It->GetFName(), *It);
		Properties.Add(*It);
	}
	TArray<FProperty*> Columns;
	Columns.SetNumZeroed(Header.Cells.Num());
	TMap<FProperty*, int32> ColumnOfProperty;
	for (int32 Column = 1; Column < Header.Cells.Num(); ++Column)
	{
		const FString Name = Header.Cells[Column].TrimStartAndEnd();
		FProperty* const* Found = (Name.IsEmpty() || Name.Len() > 1023) ? nullptr : PropertiesByName.Find(FName(*Name));
		if (!Found)
		{
			Problems.Add(FString::Printf(TEXT("Line %d, column %d: header '%s' names no property of '%s'; the column is ignored."), Header.Line, Column + 1, *Name, *RowStruct->GetName()));
			continue;
		}
		if (const int32* Earlier = ColumnOfProperty.Find(*Found))
		{
			Problems.Add(FString::Printf(TEXT("Line %d, column %d: header '%s' repeats column %d; the column is ignored."), Header.Line, Column + 1, *Name, *Earlier + 1));
			continue;
		}
		ColumnOfProperty.Add(*Found, Column);
		Columns[Column] = *Found;
	}
	for (FProperty* Property : Properties)
	{
		if (!ColumnOfProperty.Contains(Property))
		{
			Problems.Add(FString::Printf(TEXT("Property '%s' has no column; every row keeps its default."), *Property->GetName()));
		}
	}
	if (Rows.Num() == 1)
	{
		Problems.Add(TEXT("The table has no data rows."));
		return Problems;
	}

	// The defaults a failed cell falls back to.
	uint8* const DefaultRow = AllocateRow();
	for (int32 RowIndex = 1; RowIndex < Rows.Num(); ++RowIndex)
	{
		const DataTableCSV::FRow& Row = Rows[RowIndex];
		const FString NameText = Row.Cells[0].TrimStartAndEnd();
		if (const TCHAR* Fault = DataTableCSV::RowNameFault(NameText))
		{
			Problems.Add(FString::Printf(TEXT("Line %d: row name '%s' %s; the row is dropped."), Row.Line, *NameText, Fault));
			continue;
		}
		const FName RowName(*NameText);
		if (RowMap.Contains(RowName))
		{
			Problems.Add(FString::Printf(TEXT("Line %d: duplicate row name '%s'; the row is dropped (the first one is kept)."), Row.Line, *NameText));
			continue;
		}
		DataTableCSV::CheckCellCount(Row, NameText, Header.Cells.Num(), TEXT("missing cells keep their defaults"), Problems);

		uint8* NewRow = AllocateRow();
		const int32 NumCells = FMath::Min(Row.Cells.Num(), Columns.Num());
		for (int32 Column = 1; Column < NumCells; ++Column)
		{
			FProperty* Property = Columns[Column];
			if (!Property) { continue; }
			if (!ImportCell(Property, Row.Cells[Column], NewRow))
			{
				Property->CopyCompleteValue_InContainer(NewRow, DefaultRow);
				Problems.Add(FString::Printf(TEXT("Line %d, row '%s', column '%s': cannot import '%s'; the property keeps its default."), Row.Line, *NameText, *Property->GetName(), *Row.Cells[Column]));
			}
		}
		RowMap.Add(RowName, NewRow);
	}
	FreeRow(DefaultRow);
	FinishImport(Problems);
	return Problems;
}

FString UDataTable::GetTableAsCSV() const
{
	FString Out(TEXT("---"));
	const UScriptStruct* Struct = RowMapStruct;
	TArray<FProperty*> Properties;
	if (Struct)
	{
		for (TFieldIterator<FProperty> It(Struct); It; ++It) { Properties.Add(*It); }
	}
	for (const FProperty* Property : Properties)
	{
		Out.AppendChar(TEXT(','));
		Out += DataTableCSV::QuoteCell(Property->GetName());
	}
	Out.AppendChar(TEXT('\n'));
	for (const TPair<FName, uint8*>& Pair : RowMap)
	{
		Out += DataTableCSV::QuoteCell(Pair.Key.ToString());
		for (const FProperty* Property : Properties)
		{
			FString Value;
			Property->ExportTextItem(Value, Property->ContainerPtrToValuePtr<void>(Pair.Value), nullptr, nullptr, PPF_None);
			Out.AppendChar(TEXT(','));
			Out += DataTableCSV::QuoteCell(Value);
		}
		Out.AppendChar(TEXT('\n'));
	}
	return Out;
}
