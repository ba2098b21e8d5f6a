#pragma once

// The CSV reader and row checks shared by the data- and curve-table readers (the rules are written in
// DataTableCSV.cpp).

#include "Containers/Array.h"
#include "Containers/String.h"
#include "CoreTypes.h"

namespace DataTableCSV
{
	struct FRow
	{
		int32 Line = 0; // 1-based line on which the row starts
		TArray<FString> Cells;
	};

	// Splits Text into rows of cells, dropping blank lines. Problems (an unterminated quote) are appended.
	void ParseRows(const FString& Text, TArray<FRow>& OutRows, TArray<FString>& OutProblems);

	// Cell as CSV text: quoted (with doubled quotes) when it holds a comma, quote or line break.
	FString QuoteCell(const FString& Cell);

	// Why a trimmed row name cannot be used, or null when it can.
	const TCHAR* RowNameFault(const FString& Name);

	// Reports a data row whose cell count differs from the header's; MissingCellsEffect says what
	// the missing cells do.
	void CheckCellCount(const FRow& Row, const FString& RowName, int32 NumHeaderCells, const TCHAR* MissingCellsEffect, TArray<FString>& OutProblems);
}
