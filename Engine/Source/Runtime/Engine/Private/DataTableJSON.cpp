#include "DataTableCSV.h"
#include "Dom/JsonObject.h"
#include "Dom/JsonValue.h"
#include "Engine/DataTable.h"
#include "JsonObjectConverter.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"

// JSON rows: the text is one array; each element an object whose "Name" string (a usable row name,
// unique without regard to case) names the row and whose other fields fill the row's properties.
// An element that is not an object, has no usable or a repeated name is dropped with a problem; an
// element whose fields do not convert keeps RowStruct's defaults, with a problem.
TArray<FString> UDataTable::CreateTableFromJSONString(const FString& InString)
{
	TArray<FString> Problems;
	if (!BeginImport(Problems)) { return Problems; }

	TArray<TSharedPtr<FJsonValue>> Elements;
	const TSharedRef<TJsonReader<TCHAR>> Reader = TJsonReaderFactory<TCHAR>::Create(InString);
	if (!FJsonSerializer::Deserialize(Reader, Elements))
	{
		Problems.Add(FString::Printf(TEXT("The text is not a JSON array: %s"), *Reader->GetErrorMessage()));
		return Problems;
	}

	uint8* const DefaultRow = AllocateRow();
	for (int32 Index = 0; Index < Elements.Num(); ++Index)
	{
		const TSharedPtr<FJsonObject>* Object = nullptr;
		if (!Elements[Index].IsValid() || !Elements[Index]->TryGetObject(Object) || !Object || !Object->IsValid())
		{
			Problems.Add(FString::Printf(TEXT("Element %d is not an object; it is dropped."), Index));
			continue;
		}
		FString NameText;
		(*Object)->TryGetStringField(TEXT("Name"), NameText);
		NameText.TrimStartAndEndInline();
		if (DataTableCSV::RowNameFault(NameText))
		{
			Problems.Add(FString::Printf(TEXT("Element %d: row name '%s' cannot be used; the row is dropped."), Index, *NameText));
			continue;
		}
		const FName RowName(*NameText);
		if (RowMap.Contains(RowName))
		{
			Problems.Add(FString::Printf(TEXT("Element %d: duplicate row name '%s'; the row is dropped (the first one is kept)."), Index, *NameText));
			continue;
		}
		uint8* NewRow = AllocateRow();
		if (!FJsonObjectConverter::JsonObjectToUStruct(Object->ToSharedRef(), RowStruct, NewRow))
		{
			RowStruct->CopyScriptStruct(NewRow, DefaultRow);
			Problems.Add(FString::Printf(TEXT("Element %d, row '%s': its fields do not convert; the row keeps the defaults."), Index, *NameText));
		}
		RowMap.Add(RowName, NewRow);
	}
	FreeRow(DefaultRow);
	FinishImport(Problems);
	return Problems;
}
