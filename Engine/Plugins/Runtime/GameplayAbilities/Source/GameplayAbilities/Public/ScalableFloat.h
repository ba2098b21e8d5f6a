#pragma once

// FScalableFloat: a number, or a coefficient times a curve-table row evaluated at the effect's level.

#include "CoreTypes.h"
#include "Containers/String.h"
#include "Engine/CurveTable.h"
#include "UObject/ObjectMacros.h"
#include "ScalableFloat.generated.h"

#ifndef GAMEPLAYABILITIES_API
#define GAMEPLAYABILITIES_API
#endif

USTRUCT(BlueprintType)
struct GAMEPLAYABILITIES_API FScalableFloat
{
	GENERATED_BODY()

	FScalableFloat() = default;
	FScalableFloat(float InInitialValue) : Value(InInitialValue) {}

	// Value, times the curve at Level when a curve table is set; 0 (with a log line) when its row is missing.
	float GetValueAtLevel(float Level, const FString* ContextString = nullptr) const;
	// As GetValueAtLevel; false and OutValue untouched when the curve's row is missing.
	bool EvaluateCurveAtLevel(float& OutValue, float Level, const FString& ContextString) const;

	bool IsStatic() const { return Curve.CurveTable == nullptr; }
	void SetValue(float NewValue) { Value = NewValue; Curve = FCurveTableRowHandle(); }
	void SetScalingValue(float InCoefficient, FName InRowName, const UCurveTable* InTable)
	{
		Value = InCoefficient;
		Curve.RowName = InRowName;
		Curve.CurveTable = InTable;
	}

	UPROPERTY(EditDefaultsOnly, Category = ScalableFloat)
	float Value = 0.f;

	UPROPERTY(EditDefaultsOnly, Category = ScalableFloat)
	FCurveTableRowHandle Curve;
};
