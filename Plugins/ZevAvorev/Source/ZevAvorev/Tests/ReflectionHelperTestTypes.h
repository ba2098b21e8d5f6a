#pragma once

// Reflection-helper fixtures: fields of every kind the helper reads, fields of kinds it must ignore,
// an inherited field and bit-field bools sharing one byte.

#include "Internationalization/Text.h"
#include "UObject/NameTypes.h"
#include "UObject/Object.h"
#include "ReflectionHelperTestTypes.generated.h"

UCLASS()
class UReflectionHelperTestBase : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY()
	int32 InheritedCount = 11;
};

UCLASS()
class UReflectionHelperTestObject : public UReflectionHelperTestBase
{
	GENERATED_BODY()

public:
	UReflectionHelperTestObject() : bFlagA(0), bFlagB(1), bFlagC(0) {}

	UPROPERTY()
	int32 Gold = 7;

	UPROPERTY()
	float Speed = 1.5f;

	UPROPERTY()
	bool bPlain = false;

	UPROPERTY()
	uint8 bFlagA : 1;

	UPROPERTY()
	uint8 bFlagB : 1;

	UPROPERTY()
	uint8 bFlagC : 1;

	UPROPERTY()
	FName Mood = TEXT("Calm");

	UPROPERTY()
	FText Title;

	// Kinds that never answer to the integer or float kind.
	UPROPERTY()
	int64 BigGold = 100;

	UPROPERTY()
	uint8 SmallGold = 3;

	UPROPERTY()
	double PreciseSpeed = 2.0;
};
