/*
 * Lets one base-typed pointer stand for several concrete classes. Each subclass adds a single
 * field of its own and overrides the same three virtual methods, so filling, resetting and
 * comparing reach the object's real class. The tree has two levels below the base, so inherited
 * fields are present at more than one depth.
 */
#pragma once

// The object classes of the text formats' test types: one hierarchy whose members the formats write in
// full or as references; each fills itself with random values and describes its differences from another.

#include "Containers/String.h"
#include "IOTester/DlgIOTesterTypes.h"
#include "UObject/Object.h"
#include "UObject/ObjectMacros.h"
#include "DlgTestObjectPrimitives.generated.h"

UCLASS()
class UDlgTestObjectPrimitivesBase : public UObject
{
	GENERATED_BODY()

public:
	// During construction a virtual call reaches only the version of the class being constructed,
	// so each subclass repeats this call in its own constructor to cover its own field.
	UDlgTestObjectPrimitivesBase() { SetToDefaults(); }

	virtual void GenerateRandomData(const FDlgIOTesterOptions& InOptions);
	virtual void SetToDefaults();
	// True when equal; appends one line per difference to OutError.
	virtual bool IsEqual(const UDlgTestObjectPrimitivesBase* Other, FString& OutError) const;

	// Not a UPROPERTY, so property reflection does not see it, unlike Integer and String.
	FDlgIOTesterOptions Options;

	UPROPERTY()
	int32 Integer;

	UPROPERTY()
	FString String;
};

// DefaultToInstanced makes properties that reference this class instanced by default: an owner
// holds its own subobject rather than a link to a shared one.
UCLASS(DefaultToInstanced)
class UDlgTestObjectPrimitives_DefaultToInstanced : public UDlgTestObjectPrimitivesBase
{
	GENERATED_BODY()

public:
	UDlgTestObjectPrimitives_DefaultToInstanced() { SetToDefaults(); }

	void GenerateRandomData(const FDlgIOTesterOptions& InOptions) override;
	void SetToDefaults() override;
	bool IsEqual(const UDlgTestObjectPrimitivesBase* Other, FString& OutError) const override;

	UPROPERTY()
	int32 InstancedChild;
};

UCLASS()
class UDlgTestObjectPrimitives_ChildA : public UDlgTestObjectPrimitivesBase
{
	GENERATED_BODY()

public:
	UDlgTestObjectPrimitives_ChildA() { SetToDefaults(); }

	void GenerateRandomData(const FDlgIOTesterOptions& InOptions) override;
	void SetToDefaults() override;
	bool IsEqual(const UDlgTestObjectPrimitivesBase* Other, FString& OutError) const override;

	UPROPERTY()
	int32 IntegerChildA;
};

UCLASS()
class UDlgTestObjectPrimitives_ChildB : public UDlgTestObjectPrimitivesBase
{
	GENERATED_BODY()

public:
	UDlgTestObjectPrimitives_ChildB() { SetToDefaults(); }

	void GenerateRandomData(const FDlgIOTesterOptions& InOptions) override;
	void SetToDefaults() override;
	bool IsEqual(const UDlgTestObjectPrimitivesBase* Other, FString& OutError) const override;

	UPROPERTY()
	FString StringChildB;
};

UCLASS()
class UDlgTestObjectPrimitives_GrandChildA_Of_ChildA : public UDlgTestObjectPrimitives_ChildA
{
	GENERATED_BODY()

public:
	// The base and ChildA constructors have already run their own SetToDefaults by now.
	UDlgTestObjectPrimitives_GrandChildA_Of_ChildA() { SetToDefaults(); }

	void GenerateRandomData(const FDlgIOTesterOptions& InOptions) override;
	void SetToDefaults() override;
	bool IsEqual(const UDlgTestObjectPrimitivesBase* Other, FString& OutError) const override;

	UPROPERTY()
	int32 IntegerGrandChildA_Of_ChildA;
};
