#pragma once

// UCurveTable: named float curves (a value per level or time), filled from CSV text;
// FCurveTableRowHandle names one curve of one table.

#include "Containers/Array.h"
#include "Containers/Map.h"
#include "Containers/String.h"
#include "CoreTypes.h"
#include "Curves/RealCurve.h"
#include "Curves/RichCurve.h"
#include "Curves/SimpleCurve.h"
#include "UObject/NameTypes.h"
#include "UObject/Object.h"
#include "UObject/ObjectMacros.h"
#include "CurveTable.generated.h"

#ifndef ENGINE_API
#define ENGINE_API
#endif

// Which kind of curve a table's rows are; a table holds one kind.
enum class ECurveTableMode : uint8
{
	Empty,
	SimpleCurves,
	RichCurves,
};

UCLASS(BlueprintType)
class ENGINE_API UCurveTable : public UObject
{
	GENERATED_BODY()

public:
	~UCurveTable() override;

	// Rows in the order they were added.
	const TMap<FName, FRealCurve*>& GetRowMap() const { return RowMap; }
	TArray<FName> GetRowNames() const;
	ECurveTableMode GetCurveTableMode() const { return CurveTableMode; }

	FRealCurve* FindCurve(FName RowName, const FString& ContextString, bool bWarnIfNotFound = true) const;
	// Null also when the table holds the other kind of curve.
	FRichCurve* FindRichCurve(FName RowName, const FString& ContextString, bool bWarnIfNotFound = true) const;
	FSimpleCurve* FindSimpleCurve(FName RowName, const FString& ContextString, bool bWarnIfNotFound = true) const;

	// A new empty curve as RowName (replacing one of that name). The table's rows must be of that kind
	// (an empty table takes the kind of its first row): adding the other kind empties the table first.
	FRichCurve& AddRichCurve(FName RowName);
	FSimpleCurve& AddSimpleCurve(FName RowName);
	void RemoveRow(FName RowName);
	void EmptyTable();

	// Replaces the rows with the CSV's (rules in CurveTable.cpp): simple curves with InterpMode, or rich
	// curves with cubic keys when InterpMode is RCIM_Cubic. Returns the problems; empty means success.
	TArray<FString> CreateTableFromCSVString(const FString& InString, ERichCurveInterpMode InterpMode = RCIM_Linear);

private:
	void SetMode(ECurveTableMode Mode);

	TMap<FName, FRealCurve*> RowMap;
	ECurveTableMode CurveTableMode = ECurveTableMode::Empty;
};

USTRUCT(BlueprintType)
struct ENGINE_API FCurveTableRowHandle
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere)
	const UCurveTable* CurveTable = nullptr;

	UPROPERTY(EditAnywhere)
	FName RowName;

	bool IsNull() const { return CurveTable == nullptr; }
	// Whether the row exists (without a warning when it does not).
	bool IsValid(const FString& ContextString) const { return GetCurve(ContextString, false) != nullptr; }

	FRealCurve* GetCurve(const FString& ContextString, bool bWarnIfNotFound = true) const;
	FRichCurve* GetRichCurve(const FString& ContextString, bool bWarnIfNotFound = true) const;
	FSimpleCurve* GetSimpleCurve(const FString& ContextString, bool bWarnIfNotFound = true) const;

	// The curve's value at XValue into *YValue; false (and YValue untouched) when there is no such curve.
	bool Eval(float XValue, float* YValue, const FString& ContextString) const;
	// The curve's value at XValue, or 0 when there is no such curve.
	float Eval(float XValue, const FString& ContextString) const;

	bool operator==(const FCurveTableRowHandle& Other) const { return CurveTable == Other.CurveTable && RowName == Other.RowName; }
	bool operator!=(const FCurveTableRowHandle& Other) const { return !(*this == Other); }
};
