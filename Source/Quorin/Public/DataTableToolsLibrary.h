#pragma once

// Static script functions that load the game's trigger files into trigger maps, read CSV files into
// data tables and walk structure values field by field.

#include "Containers/Array.h"
#include "Containers/Map.h"
#include "Containers/String.h"
#include "CoreTypes.h"
#include "Engine/DataTable.h"
#include "Internationalization/Text.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "Templates/Function.h"
#include "TriggerDataTemplate.h"
#include "UObject/NameTypes.h"
#include "UObject/ObjectMacros.h"

#include "DataTableToolsLibrary.generated.h"

class FProperty;
class FStructProperty;
class UScriptStruct;
class UStruct;
struct FFrame;

UCLASS()
class UDataTableToolsLibrary : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	// Loads Resources/Triggers/Module<M>/Season<S>/Episode<E>/Triggers.json under the content directory.
	UFUNCTION(BlueprintCallable)
	static bool ReadJSONFileToTriggerArray(FString ModuleID, FString SaisonID, FString EpisodeID, TMap<int32, FTriggerDataTemplate>& TMap_out, bool bCanUpdateFluff);

	// As above with both paths given relative to the content directory.
	UFUNCTION(BlueprintCallable)
	static bool ReadPathJSONFileToTriggerArray(FString jsonPath, FString jsonFluffPath, TMap<int32, FTriggerDataTemplate>& TMap_out, bool bCanUpdateFluff);

	// Reads the CSV file at csvPath (relative to the content directory) into a new transient table of
	// RowStruct rows; DataTable_out is written only when the import reported no problem.
	UFUNCTION(BlueprintCallable)
	static bool ReadCsvFileToDataTable(FString csvPath, UScriptStruct* RowStruct, UDataTable*& DataTable_out);

	// True when the file at csvPath exists and holds at least one non-empty line. Array_out is not touched.
	UFUNCTION(BlueprintCallable)
	static bool ReadCsvFileToTriggerArray(FString csvPath, TArray<FTriggerDataTemplate>& Array_out);

	// Changes nothing: rows of trigger tables are not updated at run time.
	UFUNCTION(BlueprintCallable)
	static void UpdateRowData(UDataTable* DataTable, FName RowName, FTriggerDataTemplate RowStruct);

	// Script callers pass a structure value of any type; its fields are walked and nothing is kept.
	// A value that is not a structure is ignored.
	UFUNCTION(BlueprintCallable, CustomThunk, meta = (CustomStructureParam = "AnyStruct"))
	static void ReceiveSomeStruct(UStruct*& AnyStruct);
	DECLARE_FUNCTION(execReceiveSomeStruct);

	// Turns a plain or NSLOCTEXT("ns", "key", "source") string into a text; true when the
	// localisation tables supplied it.
	static bool ParseStringWithNsloctext(FString SourceString, FText& OutText);

	// Walks the fields of a structure value (own fields, then each base's; every static-array element).
	static void IterateThroughStructProperty(FStructProperty* StructProperty, void* StructPtr);
	// Reads one value of a field: numbers, strings and texts are read, arrays and structures recursed into.
	static void ParseProperty(FProperty* Property, void* ValuePtr);

	// The same walks, calling Visitor with every field value they reach before reading it; the seam
	// through which tests watch a walk.
	using FPropertyVisitor = TFunctionRef<void(FProperty* Property, void* ValuePtr)>;
	static void IterateThroughStructProperty(FStructProperty* StructProperty, void* StructPtr, FPropertyVisitor Visitor);
	static void ParseProperty(FProperty* Property, void* ValuePtr, FPropertyVisitor Visitor);
	// What the script entry of ReceiveSomeStruct does: takes the next argument from the frame and walks it.
	static void ReceiveSomeStructFromFrame(FFrame& Stack, FPropertyVisitor Visitor);
};
