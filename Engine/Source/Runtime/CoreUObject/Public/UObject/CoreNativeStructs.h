#pragma once

// Struct objects of Core's value types (in "/Script/CoreUObject"), so that they can be reflected members
// and container elements, and the enum object of ETextGender. Class.h includes this header.

#include "CoreTypes.h"
#include "UObject/Class.h"

struct FGuid;
struct FVector;
struct FVector2D;
struct FVector4;
struct FRotator;
struct FQuat;
struct FMatrix;
struct FTransform;
struct FLinearColor;
struct FColor;
struct FIntPoint;
struct FDateTime;
struct FMargin;
enum class ETextGender : uint8;

#define DECLARE_CORE_NATIVE_STRUCT(Type) \
	template <> \
	struct COREUOBJECT_API TBaseStructure<Type> \
	{ \
		static UScriptStruct* Get(); \
	};

DECLARE_CORE_NATIVE_STRUCT(FGuid)
DECLARE_CORE_NATIVE_STRUCT(FVector)
DECLARE_CORE_NATIVE_STRUCT(FVector2D)
DECLARE_CORE_NATIVE_STRUCT(FVector4)
DECLARE_CORE_NATIVE_STRUCT(FRotator)
DECLARE_CORE_NATIVE_STRUCT(FQuat)
DECLARE_CORE_NATIVE_STRUCT(FMatrix)
DECLARE_CORE_NATIVE_STRUCT(FTransform)
DECLARE_CORE_NATIVE_STRUCT(FLinearColor)
DECLARE_CORE_NATIVE_STRUCT(FColor)
DECLARE_CORE_NATIVE_STRUCT(FIntPoint)
DECLARE_CORE_NATIVE_STRUCT(FDateTime)
DECLARE_CORE_NATIVE_STRUCT(FMargin)

#undef DECLARE_CORE_NATIVE_STRUCT

template <>
COREUOBJECT_API UEnum* StaticEnum<ETextGender>();

// Makes every struct object above (they are also made on first use), so that look-ups by name find them.
COREUOBJECT_API void RegisterCoreNativeStructs();
