/*
 * Declares the enums, structs, interface and classes whose properties and functions the tests
 * examine through reflection. UTestObject carries one property of nearly every kind, and
 * UTestChild adds inheritance, an interface and a default subobject. The remaining classes each
 * serve a narrower subject such as config loading, instancing, serialization or garbage
 * collection. Tests compare against the initial values set here, so changing one means changing
 * the expectations too.
 */
#pragma once

// Reflected types the CoreUObject tests run against; the header tool processes this file in the build.

#include "Containers/Array.h"
#include "Containers/EnumAsByte.h"
#include "Containers/Map.h"
#include "Containers/Set.h"
#include "Containers/String.h"
#include "Internationalization/Text.h"
#include "Templates/SubclassOf.h"
#include "UObject/Interface.h"
#include "UObject/Object.h"
#include "UObject/ObjectMacros.h"
#include "UObject/ScriptDelegates.h"
#include "UObject/ScriptInterface.h"
#include "UObject/ScriptMacros.h"
#include "UObject/SoftObjectPtr.h"
#include "UObject/WeakObjectPtr.h"
#include "ReflectionFixture.generated.h"

// The values have a gap and an alias: Red is 0, Green 4, Blue 5, and Crimson is 0 again. Index and
// value therefore differ, and the value 0 has two names.
UENUM(BlueprintType)
enum class ETestColor : uint8
{
	Red,
	Green = 4 UMETA(DisplayName = "Verdant"),
	Blue,
	Crimson = Red UMETA(Hidden),
};

UENUM()
namespace ETestLegacy
{
	enum Type
	{
		First,
		Second,
	};
}

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnTestValue, int32, Value);
UDELEGATE()
DECLARE_DYNAMIC_DELEGATE_RetVal_OneParam(int32, FTestQuery,
	int32, Input);

USTRUCT(BlueprintType)
struct FTestInner
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere)
	int32 Count = 42;

	UPROPERTY()
	FString Label = TEXT("inner");

	// Only Count decides: {5, "a"} equals {5, "b"}. GetTypeHash below uses Count alone as well, so
	// equal values have equal hashes.
	bool operator==(const FTestInner& Other) const { return Count == Other.Count; }
};

template <>
struct TStructOpsTypeTraits<FTestInner> : public TStructOpsTypeTraitsBase2<FTestInner>
{
	// Makes reflection compare this struct with operator== instead of property by property, so a
	// different Label goes unnoticed there too.
	enum { WithIdenticalViaEquality = true };
};

inline uint32 GetTypeHash(const FTestInner& Inner) { return uint32(Inner.Count); }

USTRUCT()
struct FTestDerived : public FTestInner
{
	GENERATED_BODY()

	UPROPERTY()
	float Scale = 0.5f;

	UPROPERTY()
	UObject* Target = nullptr;
};

UINTERFACE(MinimalAPI)
class UTestSpeaker : public UInterface
{
	GENERATED_BODY()
};

class ITestSpeaker
{
	GENERATED_BODY()

public:
	// A native event: the C++ body goes into Speak_Implementation, which UTestChild overrides.
	UFUNCTION(BlueprintNativeEvent)
	int32 Speak(FName Line, int32& OutVolume) const;

	UFUNCTION(BlueprintImplementableEvent)
	void Hear(const FString& Text);
};

UCLASS()
class UTestObject : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 IntValue = 7;

	// The three flags are one-bit fields, so reading or writing one through reflection has to
	// leave its neighbours alone.
	UPROPERTY()
	uint8 bFirstFlag : 1;

	UPROPERTY()
	uint8 bSecondFlag : 1;

	UPROPERTY()
	uint8 bThirdFlag : 1;

	UPROPERTY()
	bool bPlain = true;

	UPROPERTY()
	int8 Int8Value = -8;

	UPROPERTY()
	int16 Int16Value = -16;

	UPROPERTY()
	int64 Int64Value = -64;

	UPROPERTY()
	uint8 ByteValue = 200;

	UPROPERTY()
	uint16 UInt16Value = 16;

	UPROPERTY()
	uint32 UInt32Value = 32;

	UPROPERTY()
	uint64 UInt64Value = 64;

	// Transient keeps this out of duplication: a source holding 9.0 gives a copy holding 1.5.
	UPROPERTY(Transient)
	float FloatValue = 1.5f;

	UPROPERTY()
	double DoubleValue = 2.25;

	UPROPERTY()
	TEnumAsByte<ETestLegacy::Type> Legacy = ETestLegacy::Second;

	UPROPERTY()
	ETestColor Color = ETestColor::Green;

	UPROPERTY()
	FName NameValue = TEXT("Initial");

	UPROPERTY()
	FString StringValue = TEXT("Hello");

	UPROPERTY()
	FText TextValue;

	UPROPERTY()
	FTestDerived Derived;

	UPROPERTY()
	UObject* ObjectRef = nullptr;

	UPROPERTY()
	UClass* ClassRef = nullptr;

	UPROPERTY()
	TSubclassOf<UTestObject> SubclassRef;

	UPROPERTY()
	int32 Fixed[3] = {1, 2, 3};

	UPROPERTY()
	TArray<int32> Numbers;

	UPROPERTY()
	TArray<FTestInner> Inners;

	UPROPERTY()
	TArray<UObject*> Objects;

	UPROPERTY()
	TSet<FName> NameSet;

	UPROPERTY()
	TSet<UClass*> ClassSet;

	UPROPERTY()
	TMap<FString, int32> Scores;

	UPROPERTY()
	TMap<FName, FTestInner> InnerMap;

	UPROPERTY()
	TMap<FName, UObject*> ObjectMap;

	UPROPERTY()
	TWeakObjectPtr<UTestObject> WeakRef;

	UPROPERTY()
	TSoftObjectPtr<UTestObject> SoftRef;

	UPROPERTY()
	TSoftClassPtr<UTestObject> SoftClass;

	// Declared further down: registered through StaticClass<UTestLater>().
	UPROPERTY()
	class UTestLater* Later = nullptr;

	// Adds A and all of More, scales the sum and cuts it to an integer. A = 1, More = {2, 3} and
	// Scale = 1.5 give 6 * 1.5 = 9, with OutCount = 2.
	UFUNCTION(BlueprintCallable)
	int32 AddNumbers(int32 A, const TArray<int32>& More, int32& OutCount, float Scale = 1.0f);

	UFUNCTION(BlueprintPure)
	static FString Describe(const UTestObject* Object);

	// The bodies are the Poke_Implementation functions: this class doubles Strength and UTestChild
	// triples it, so the result shows which one ran.
	UFUNCTION(BlueprintNativeEvent)
	int32 Poke(int32 Strength);

	UFUNCTION(BlueprintImplementableEvent)
	float QueryValue(FName Key) const;

	UPROPERTY(BlueprintAssignable)
	FOnTestValue OnValue;

	UPROPERTY()
	FTestQuery Query;

	UFUNCTION()
	void ReceiveValue(int32 Value) { LastReceived = Value; }

	UFUNCTION()
	int32 Triple(int32 Input) { return Input * 3; }

	UFUNCTION(BlueprintPure)
	const FString& GetStringValue() const { return StringValue; }

	int32 LastReceived = 0;

	// With CustomThunk the header tool writes no thunk, so the one declared below must unpack the
	// argument itself.
	UFUNCTION(BlueprintCallable, CustomThunk)
	void Wildcard(int32 Anything);
	DECLARE_FUNCTION(execWildcard);

	UFUNCTION(BlueprintCallable, CustomThunk)
	int32 SumTwo(int32 A, const FString& B);
	DECLARE_FUNCTION(execSumTwo);

	int32 LastWildcard = 0;
	// Not a property, so duplication does not carry it over. A copy starts at 0 and PostDuplicate
	// raises it to 1.
	int32 DuplicateCount = 0;

	void PostDuplicate(bool bDuplicateForPIE) override { ++DuplicateCount; }

	UObject* RenamedFromOuter = nullptr;
	// Stays none until a rename succeeds, which lets a test see that a refused one never got to
	// PostRename.
	FName RenamedFrom;
	void PostRename(UObject* OldOuter, const FName OldName) override
	{
		RenamedFromOuter = OldOuter;
		RenamedFrom = OldName;
	}

	// Has no UFUNCTION, so reflection does not know it.
	void NotReflected() {}

protected:
	UPROPERTY()
	int32 ProtectedValue = 5;

private:
	UPROPERTY()
	int32 PrivateValue = 6;
};

UCLASS()
class UTestChild : public UTestObject, public ITestSpeaker
{
	GENERATED_BODY()

public:
	UTestChild();

	UPROPERTY()
	int32 ChildValue = 11;

	// Same name as the parent's field in another case: FindPropertyByName finds the child's first.
	UPROPERTY()
	int32 intvalue = 12;

	// Instanced means that a copy of the owner gets its own Sub instead of sharing the pointer.
	UPROPERTY(Instanced)
	UTestObject* Sub = nullptr;

	UPROPERTY()
	TScriptInterface<ITestSpeaker> Speaker;

	int32 Poke_Implementation(int32 Strength) override { return Strength * 3; }
	// The return value and the out parameter differ, so a mix-up of the two would show.
	int32 Speak_Implementation(FName Line, int32& OutVolume) const override { OutVolume = 9; return 1; }
};

UCLASS(Config = Game)
class UTestConfigObject : public UObject
{
	// This form of the macro declares a constructor taking an FObjectInitializer, which the class
	// must then define.
	GENERATED_UCLASS_BODY()

public:
	UPROPERTY(Config)
	int32 ConfigInt = 1;

	UPROPERTY(Config)
	FString ConfigString = TEXT("default");

	UPROPERTY(Config)
	TArray<FName> ConfigNames;

	UPROPERTY(Config)
	TSet<FString> ConfigSet;

	UPROPERTY(Config)
	TSubclassOf<UTestObject> ConfigClass;

	UPROPERTY(Config)
	ETestColor ConfigColor = ETestColor::Red;

	UPROPERTY(Config)
	FText ConfigText;

	UPROPERTY(Config)
	TArray<UClass*> ConfigClasses;

	UPROPERTY(Config)
	TMap<FString, FText> ConfigTexts;

	UPROPERTY(Config)
	FTestInner ConfigInner;

	UPROPERTY(Config)
	TEnumAsByte<ETestLegacy::Type> ConfigLegacy = ETestLegacy::First;

	UPROPERTY(Config)
	bool bConfigFlag = false;

	UPROPERTY(Config)
	float ConfigFloat = 0.25f;

	UPROPERTY()
	int32 NotConfig = 3;

	// What ConfigInt held when PostInitProperties ran (after the config load, for the default object).
	int32 ConfigIntAtPostInit = -1;
	void PostInitProperties() override
	{
		Super::PostInitProperties();
		// Must be copied here and not in the constructor, since config values arrive between the
		// two for the default object.
		ConfigIntAtPostInit = ConfigInt;
	}
};

UCLASS(Abstract)
class UTestAbstract : public UObject
{
	GENERATED_BODY()
};

UCLASS()
class UTestLater : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY()
	int32 Value = 1;

	using UObject::Serialize;
	// Writes one int32, as the base adds nothing. Declaring this override would hide the other
	// Serialize overloads of UObject, so the using line above has to stay.
	virtual void Serialize(FArchive& Ar) override
	{
		Super::Serialize(Ar);
		Ar << Value;
	}
};

// A part every owner gets a copy of its own.
UCLASS(DefaultToInstanced)
class UTestPart : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY()
	int32 Level = 1;
};

USTRUCT()
struct FTestPartHolder
{
	GENERATED_BODY()

	UPROPERTY()
	UTestPart* Part = nullptr;
};

UCLASS()
class UTestPartOwner : public UObject
{
	GENERATED_BODY()

public:
	// Instanced through its class, which is marked DefaultToInstanced. Marked gets the same from
	// its own specifier, and Plain has neither.
	UPROPERTY()
	UTestPart* Part = nullptr;
	UPROPERTY(Instanced)
	UObject* Marked = nullptr;
	UPROPERTY()
	UObject* Plain = nullptr;
	// The array, the map and the struct below hold parts one level down, where instancing has to
	// reach as well.
	UPROPERTY()
	TArray<UTestPart*> Parts;
	UPROPERTY()
	TMap<FName, UTestPart*> PartsByName;
	UPROPERTY()
	FTestPartHolder Holder;
};

// Holds an object reflection cannot see; its static AddReferencedObjects reports it to the collector.
UCLASS()
class UTestHiddenHolder : public UObject
{
	GENERATED_BODY()

public:
	// With no UPROPERTY, only AddReferencedObjects can make the collector aware of this reference.
	UObject* Hidden = nullptr;

	// Here the object references are set elements, and in ObjectKeys they are map keys, so they
	// take part in hashing.
	UPROPERTY()
	TSet<UObject*> ObjectSet;

	UPROPERTY()
	TMap<UObject*, int32> ObjectKeys;

	UPROPERTY()
	TArray<FTestDerived> Structs;

	UPROPERTY()
	UObject* FixedRefs[2] = {nullptr, nullptr};

	// Static, so the object arrives as InThis and has to be cast. The body calls Super first to
	// keep the references reported by the base.
	static void AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector);

	// The destruction steps seen, in order ('B', 'F', then 'D' from the destructor).
	static inline FString DestroySteps;
	// DestroySteps is shared by all instances and never cleared here. One object destroyed from
	// start to end adds "BFD"; several add their letters to the same string.
	void BeginDestroy() override { DestroySteps += TEXT("B"); Super::BeginDestroy(); }
	void FinishDestroy() override { DestroySteps += TEXT("F"); Super::FinishDestroy(); }
	~UTestHiddenHolder() override { DestroySteps += TEXT("D"); }
};
