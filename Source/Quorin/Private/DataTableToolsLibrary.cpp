/*
 * Turns JSON and CSV resources under the content directory into trigger records, localised texts
 * and data tables, and walks reflected structures field by field. Both JSON readers meet in
 * LoadTriggers, which fills a local map and hands it out only on success. Its texts pass through
 * ParseStringWithNsloctext, whose result says whether a translation was found, not whether the
 * text was usable. The reflection walk is a mutual recursion between IterateThroughStructProperty
 * and ParseProperty, which shows a visitor each value before going into it.
 */
#include "DataTableToolsLibrary.h"

#include "QuorinPaths.h"

#include "Dom/JsonObject.h"
#include "Dom/JsonValue.h"
#include "Internationalization/TextKey.h"
#include "JsonObjectConverter.h"
#include "Math/MathUtility.h"
#include "Misc/CString.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "Misc/StringFormatArg.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"
#include "UObject/Package.h"
#include "UObject/PropertyTypes.h"
#include "UObject/ScriptMacros.h"
#include "UObject/UObjectGlobals.h"

namespace
{
	// These three are matched literally, with exactly one space after each comma.
	// NSLOCTEXT("a","b","c") would stay a single piece and leave key and source empty.
	const TCHAR* const NsloctextMarker = TEXT("NSLOCTEXT(\"");
	const TCHAR* const NsloctextSeparator = TEXT("\", \"");
	const TCHAR* const NsloctextClosing = TEXT("\")");

	// Content directory + relative path, appended as given. Absolute paths and paths that climb
	// out of the content directory are refused so outside input cannot pick an arbitrary file.
	bool MakeContentPath(const FString& RelativePath, FString& OutPath)
	{
		return QuorinPaths::MakePathInsideDirectory(FPaths::ProjectContentDir(), RelativePath, OutPath);
	}

	// The text of a file under the content directory; false when the path is refused or there is no
	// file. A file that cannot be read counts as empty.
	bool LoadContentText(const FString& RelativePath, FString& OutText)
	{
		FString Path;
		if (!MakeContentPath(RelativePath, Path) || !FPaths::FileExists(Path))
		{
			return false;
		}
		if (!FFileHelper::LoadFileToString(OutText, *Path))
		{
			OutText.Reset();
		}
		return true;
	}

	// The string form of a key's value; empty when missing or without one. Quiet, unlike GetStringField.
	FString StringFieldOf(const FJsonObject& Object, const TCHAR* Key)
	{
		FString Value;
		if (!Object.TryGetStringField(Key, Value))
		{
			Value.Reset();
		}
		return Value;
	}

	// Reads the file and parses its top-level JSON array.
	bool LoadJsonArray(const FString& Path, TArray<TSharedPtr<FJsonValue>>& OutArray)
	{
		if (!FPaths::FileExists(Path))
		{
			return false;
		}
		FString Text;
		if (!FFileHelper::LoadFileToString(Text, *Path))
		{
			return false;
		}
		// Also false when the text is valid JSON but its top level is an object instead of an
		// array.
		return FJsonSerializer::Deserialize(TJsonReaderFactory<TCHAR>::Create(Text), OutArray);
	}

	// The visitor of the walks nobody watches.
	const auto IgnoreValue = [](FProperty*, void*) {};

	// FluffRelPath may be null, which leaves the descriptions as read. When the main file is
	// refused, missing, unreadable or not convertible, the result is false and TMap_out is
	// untouched. Trouble with the fluff file is passed over and the result is still true.
	bool LoadTriggers(const FString& TriggerRelPath, const FString* FluffRelPath, TMap<int32, FTriggerDataTemplate>& TMap_out)
	{
		FString TriggerPath;
		if (!MakeContentPath(TriggerRelPath, TriggerPath))
		{
			return false;
		}
		TArray<TSharedPtr<FJsonValue>> JsonArray;
		if (!LoadJsonArray(TriggerPath, JsonArray))
		{
			return false;
		}
		TArray<FTriggerDataTemplate> Records;
		if (!FJsonObjectConverter::JsonArrayToUStruct(JsonArray, &Records))
		{
			return false;
		}

		TMap<int32, FTriggerDataTemplate> Triggers;
		Triggers.Reserve(Records.Num());
		// Records and JsonArray run in parallel, one record per element in the same order. The raw
		// object is still needed for the row number and the unparsed text strings.
		for (int32 Index = 0; Index < Records.Num(); ++Index)
		{
			// The conversion succeeded, so every element is an object.
			const TSharedPtr<FJsonObject>& Object = JsonArray[Index]->AsObject();
			FTriggerDataTemplate& Record = Records[Index];
			// Strtoi saturates, so an out-of-range name is clamped rather than wrapped onto another row.
			const int32 Key = FCString::Strtoi(*StringFieldOf(*Object, TEXT("name")), nullptr, 10);
			// These three replace whatever text the converter produced. The returned flag can be
			// ignored because the text is set either way; a missing field gives an empty one.
			UDataTableToolsLibrary::ParseStringWithNsloctext(StringFieldOf(*Object, TEXT("Title")), Record.Title);
			UDataTableToolsLibrary::ParseStringWithNsloctext(StringFieldOf(*Object, TEXT("DialogueSentence")), Record.DialogueSentence);
			UDataTableToolsLibrary::ParseStringWithNsloctext(StringFieldOf(*Object, TEXT("Description")), Record.Description);
			// A later element with the same number replaces the earlier one. A missing or
			// non-numeric name reads as 0, so such elements share a single row.
			Triggers.Add(Key, MoveTemp(Record));
		}

		FString FluffPath;
		TArray<TSharedPtr<FJsonValue>> FluffArray;
		TArray<FFluffTriggerDataTemplate> Fluff;
		// The tests stop at the first failure, so Count below is at least 1 and Count - 1 is a
		// valid index.
		if (FluffRelPath && MakeContentPath(*FluffRelPath, FluffPath) && LoadJsonArray(FluffPath, FluffArray)
			&& FJsonObjectConverter::JsonArrayToUStruct(FluffArray, &Fluff) && Fluff.Num() > 0)
		{
			const int32 Count = Fluff.Num();
			for (TPair<int32, FTriggerDataTemplate>& Pair : Triggers)
			{
				if (Pair.Value.Type != ETriggerTypes::Exploration)
				{
					continue;
				}
				const float Unit = static_cast<float>(FMath::Rand() & 0xFFFFFF) / 16777215.0f;
				const int32 Drawn = static_cast<int32>(static_cast<float>(Count) * Unit);
				// A Unit of exactly 1 would give Count, one past the end: with 5 entries, 5 is
				// pulled back to 4, while a Unit of 0.5 draws entry 2.
				const int32 FluffIndex = FMath::Min(Count - 1, Drawn);
				// Each exploration trigger draws for itself, so several may end up with the same
				// description.
				UDataTableToolsLibrary::ParseStringWithNsloctext(Fluff[FluffIndex].Description.ToString(), Pair.Value.Description);
			}
		}

		// Replaces the caller's map; earlier entries are not merged.
		TMap_out = MoveTemp(Triggers);
		return true;
	}
}

// IDs 1, 2 and 3 give Resources/Triggers/Module1/Season2/Episode3/Triggers.json. The fluff file
// sits at module level, so all episodes of a module share it.
bool UDataTableToolsLibrary::ReadJSONFileToTriggerArray(FString ModuleID, FString SaisonID, FString EpisodeID, TMap<int32, FTriggerDataTemplate>& TMap_out, bool bCanUpdateFluff)
{
	const FString TriggerPath = FString::Format(TEXT("Resources/Triggers/Module{0}/Season{1}/Episode{2}/Triggers.json"), FStringFormatOrderedArguments{FStringFormatArg(ModuleID), FStringFormatArg(SaisonID), FStringFormatArg(EpisodeID)});
	if (!bCanUpdateFluff)
	{
		return LoadTriggers(TriggerPath, nullptr, TMap_out);
	}
	const FString FluffPath = FString::Format(TEXT("Resources/Triggers/Module{0}/FluffTriggers.json"), FStringFormatOrderedArguments{FStringFormatArg(ModuleID)});
	return LoadTriggers(TriggerPath, &FluffPath, TMap_out);
}

// Both paths are relative to the content directory and go through the same checks as the built
// ones. The fluff path is ignored unless bCanUpdateFluff is set.
bool UDataTableToolsLibrary::ReadPathJSONFileToTriggerArray(FString jsonPath, FString jsonFluffPath, TMap<int32, FTriggerDataTemplate>& TMap_out, bool bCanUpdateFluff)
{
	return LoadTriggers(jsonPath, bCanUpdateFluff ? &jsonFluffPath : nullptr, TMap_out);
}

// NSLOCTEXT("Quests", "Intro", "Hello") is cut at the separators into three pieces; dropping the
// marker and the closing leaves namespace Quests, key Intro and source Hello. Text without the
// marker has no key, so it becomes the result itself and the call returns false.
bool UDataTableToolsLibrary::ParseStringWithNsloctext(FString SourceString, FText& OutText)
{
	FString Source;
	FString Namespace;
	FString Key;
	if (!SourceString.IsEmpty())
	{
		TArray<FString> Pieces;
		// False keeps empty pieces. With an empty key, dropping them would move the source text
		// into the key's place.
		SourceString.ParseIntoArray(Pieces, NsloctextSeparator, false);
		const FString First = Pieces.Num() > 0 ? Pieces[0] : FString();
		if (First.Find(NsloctextMarker, ESearchCase::CaseSensitive) == INDEX_NONE)
		{
			Source = First.ReplaceEscapedCharWithChar();
		}
		else
		{
			// Missing pieces count as empty.
			Namespace = First.Replace(NsloctextMarker, TEXT(""), ESearchCase::CaseSensitive);
			if (Pieces.Num() > 1)
			{
				Key = Pieces[1];
			}
			if (Pieces.Num() > 2)
			{
				Source = Pieces[2].Replace(NsloctextClosing, TEXT(""), ESearchCase::CaseSensitive).ReplaceEscapedCharWithChar();
			}
		}
	}

	// The source text goes out first, so a false return still leaves something to display.
	OutText = FText::FromString(Source);
	if (Key.IsEmpty())
	{
		return false;
	}
	FText Localised;
	if (FText::FindText(FTextKey(Namespace), FTextKey(Key), Localised))
	{
		OutText = Localised;
		return true;
	}
	return false;
}

bool UDataTableToolsLibrary::ReadCsvFileToDataTable(FString csvPath, UScriptStruct* RowStruct, UDataTable*& DataTable_out)
{
	// A table made by a failed call is never handed out; the collector takes it.
	UDataTable* Table = NewObject<UDataTable>(GetTransientPackage());
	FString Text;
	if (!LoadContentText(csvPath, Text))
	{
		return false;
	}
	// Must be set before the import, which reads the columns against this structure.
	Table->RowStruct = RowStruct;
	// The import returns the problems it met. A single one refuses the table, and DataTable_out
	// keeps what the caller had in it.
	if (Table->CreateTableFromCSVString(Text).Num() > 0)
	{
		return false;
	}
	DataTable_out = Table;
	return true;
}

bool UDataTableToolsLibrary::ReadCsvFileToTriggerArray(FString csvPath, TArray<FTriggerDataTemplate>& Array_out)
{
	FString Text;
	if (!LoadContentText(csvPath, Text))
	{
		return false;
	}
	TArray<FString> Lines;
	return Text.ParseIntoArrayLines(Lines, true) > 0;
}

void UDataTableToolsLibrary::UpdateRowData(UDataTable* DataTable, FName RowName, FTriggerDataTemplate RowStruct)
{
	// Walks the record's field descriptors only; the table, the name and the record stay as they are.
	for (TFieldIterator<FProperty> It(FTriggerDataTemplate::StaticStruct()); It; ++It)
	{
	}
}

DEFINE_FUNCTION(UDataTableToolsLibrary::execReceiveSomeStruct)
{
	ReceiveSomeStructFromFrame(Stack, IgnoreValue);
}

// Takes a structure argument of whatever type the script passed. Stepping with a null destination
// copies nothing but records the argument's property and address, which are picked up here before
// the frame moves past the parameters. An argument that is not a structure casts to null, and the
// walk then returns at once.
void UDataTableToolsLibrary::ReceiveSomeStructFromFrame(FFrame& Stack, FPropertyVisitor Visitor)
{
	Stack.Step(Stack.Object, nullptr);
	FStructProperty* StructProperty = CastField<FStructProperty>(Stack.MostRecentProperty);
	void* StructPtr = Stack.MostRecentPropertyAddress;
	P_FINISH;
	IterateThroughStructProperty(StructProperty, StructPtr, Visitor);
}

void UDataTableToolsLibrary::IterateThroughStructProperty(FStructProperty* StructProperty, void* StructPtr)
{
	IterateThroughStructProperty(StructProperty, StructPtr, IgnoreValue);
}

void UDataTableToolsLibrary::ParseProperty(FProperty* Property, void* ValuePtr)
{
	ParseProperty(Property, ValuePtr, IgnoreValue);
}

void UDataTableToolsLibrary::IterateThroughStructProperty(FStructProperty* StructProperty, void* StructPtr, FPropertyVisitor Visitor)
{
	if (!StructProperty || !StructProperty->Struct || !StructPtr)
	{
		return;
	}
	// Own fields first, then those of each base structure.
	for (TFieldIterator<FProperty> It(StructProperty->Struct); It; ++It)
	{
		FProperty* Field = *It;
		// A fixed-size array is one property with ArrayDim above 1: int32 Values[3] is visited
		// three times, at indices 0, 1 and 2.
		for (int32 Index = 0; Index < Field->ArrayDim; ++Index)
		{
			ParseProperty(Field, Field->ContainerPtrToValuePtr<void>(StructPtr, Index), Visitor);
		}
	}
}

// Array elements and structure fields are walked recursively; kinds without a branch, such as
// bools, maps and sets, get the visit alone. An array of 3 structures with 2 integers each makes
// 10 visits: the array, 3 structures and 6 integers.
void UDataTableToolsLibrary::ParseProperty(FProperty* Property, void* ValuePtr, FPropertyVisitor Visitor)
{
	if (!Property || !ValuePtr)
	{
		return;
	}
	Visitor(Property, ValuePtr);
	// The values read are dropped: the walk only looks.
	if (FNumericProperty* Numeric = CastField<FNumericProperty>(Property))
	{
		if (Numeric->IsFloatingPoint())
		{
			[[maybe_unused]] const double Value = Numeric->GetFloatingPointPropertyValue(ValuePtr);
		}
		else if (Numeric->IsInteger())
		{
			[[maybe_unused]] const int64 Value = Numeric->GetSignedIntPropertyValue(ValuePtr);
		}
	}
	else if (FStrProperty* String = CastField<FStrProperty>(Property))
	{
		[[maybe_unused]] const FString Value = String->GetPropertyValue(ValuePtr);
	}
	else if (FTextProperty* Text = CastField<FTextProperty>(Property))
	{
		[[maybe_unused]] const FText Value = Text->GetPropertyValue(ValuePtr);
	}
	else if (FArrayProperty* Array = CastField<FArrayProperty>(Property))
	{
		// The element type is known only at run time, so the helper works out count and addresses
		// from the property.
		FScriptArrayHelper Helper(Array, ValuePtr);
		for (int32 Index = 0; Index < Helper.Num(); ++Index)
		{
			ParseProperty(Array->Inner, Helper.GetRawPtr(Index), Visitor);
		}
	}
	else if (FStructProperty* Struct = CastField<FStructProperty>(Property))
	{
		// The structure itself has been visited above; this adds its fields.
		IterateThroughStructProperty(Struct, ValuePtr, Visitor);
	}
}
