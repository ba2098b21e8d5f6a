/*
 * Declares one struct with a reflected member for each tested Core type, plus an object class that
 * contains the struct. The tests look members up by their names as text, so renaming one here
 * breaks the test tables, not the build.
 */
#pragma once

// Reflected holders of Core's value types, as members and in containers, for the core struct tests.

#include "Containers/Array.h"
#include "Containers/Map.h"
#include "Containers/Set.h"
#include "Layout/Margin.h"
#include "Math/Color.h"
#include "Math/IntPoint.h"
#include "Math/Matrix.h"
#include "Math/Quat.h"
#include "Math/Rotator.h"
#include "Math/Transform.h"
#include "Math/Vector.h"
#include "Math/Vector2D.h"
#include "Math/Vector4.h"
#include "Misc/DateTime.h"
#include "Misc/Guid.h"
#include "UObject/Object.h"
#include "UObject/ObjectMacros.h"
#include "CoreNativeStructsTestTypes.generated.h"

USTRUCT()
struct FCoreStructsTestHolder
{
	GENERATED_BODY()

	UPROPERTY()
	FGuid Guid;

	UPROPERTY()
	FVector Vector;

	UPROPERTY()
	FVector2D Vector2D;

	UPROPERTY()
	FVector4 Vector4;

	UPROPERTY()
	FRotator Rotator;

	UPROPERTY()
	FQuat Quat;

	UPROPERTY()
	FMatrix Matrix;

	UPROPERTY()
	FTransform Transform;

	UPROPERTY()
	FLinearColor LinearColor;

	UPROPERTY()
	FColor Color;

	UPROPERTY()
	FIntPoint IntPoint;

	UPROPERTY()
	FDateTime DateTime;

	UPROPERTY()
	FMargin Margin;

	// The containers use FGuid as element and as key, so importing them has to hash the struct
	// through reflection.
	UPROPERTY()
	TArray<FGuid> GuidArray;

	UPROPERTY()
	TSet<FGuid> GuidSet;

	UPROPERTY()
	TMap<FGuid, int32> GuidMap;

	UPROPERTY()
	TMap<FName, FColor> ColorMap;
};

// Gives the holder a place inside a UObject, so that it can also be read and written as a single
// struct property.
UCLASS()
class UCoreStructsTestObject : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY()
	FCoreStructsTestHolder Holder;
};
