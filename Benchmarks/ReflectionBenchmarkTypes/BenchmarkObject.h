/*
 * Gives the reflection benchmark two levels of reflected fields, so a lookup can end in the class
 * itself or go on to its base, and three functions that add to the same Total through different
 * kinds of dispatch.
 */
#pragma once

// A reflected class for the reflection benchmark: a few fields to search and functions to dispatch.

#include "Containers/String.h"
#include "UObject/Object.h"
#include "UObject/ObjectMacros.h"
#include "BenchmarkObject.generated.h"

UCLASS()
class UBenchmarkBase : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY()
	int32 BaseCount = 0;
	UPROPERTY()
	FString BaseLabel;
	UPROPERTY()
	float BaseWeight = 0.0f;
	UPROPERTY()
	FName BaseTag;
};

UCLASS()
class UBenchmarkObject : public UBenchmarkBase
{
	GENERATED_BODY()

public:
	UPROPERTY()
	int32 Health = 100;
	UPROPERTY()
	int32 Stamina = 50;
	UPROPERTY()
	float Speed = 1.0f;
	UPROPERTY()
	FString DisplayName;
	UPROPERTY()
	FName Faction;
	UPROPERTY()
	bool bIsHostile = false;
	UPROPERTY()
	int32 Level = 1;
	UPROPERTY()
	int32 Experience = 0;

	UFUNCTION()
	int32 AddValue(int32 Value);

	UFUNCTION(BlueprintNativeEvent)
	int32 ComputeValue(int32 Value);

	virtual int32 VirtualAddValue(int32 Value);

	// Has no UPROPERTY, so it is not among the fields a property lookup walks.
	int32 Total = 0;
};
