/*
 * Gathers many forms of reflected declaration in one header: enums, delegates, structs, an
 * interface and a class, with varied specifiers, defaults and nested types. Some comments and
 * string literals hold text that looks like markup or brackets, so a scanner has to skip them
 * whole instead of matching what is inside. UThing ties several pieces together by using the
 * enums, a struct and a delegate as property or parameter types.
 */
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Everything.generated.h"

class UTexture2D;

/* A block comment with UCLASS() inside must be ignored. */
// UPROPERTY() in a line comment too.

UENUM(BlueprintType)
enum class EColorKind : uint8
{
	// Values count on from the last explicit one: Red is 0, Green 4, Blue 5, and Crimson is 0
	// again, so Red and Crimson are equal.
	Red,
	Green = 4 UMETA(DisplayName = "Verdant"),
	Blue,
	Crimson = Red UMETA(Hidden),
};

UENUM()
namespace ELegacy
{
	enum Type
	{
		First,
		// The shift gives 8, where plain counting would give 1.
		Second = 1 << 3,
	};
}

UENUM()
enum EPlain
{
	PlainA,
	PlainB
};

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FOnScoreChanged, int32, NewScore, const FString&, Reason);
UDELEGATE(meta = (Comment = "x"))
DECLARE_DYNAMIC_DELEGATE_RetVal_OneParam(bool, FCheckDelegate, UObject*, Target);
DECLARE_DYNAMIC_DELEGATE(FSimpleDynamic);

USTRUCT(BlueprintType)
struct FInnerData
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, meta = (ClampMin = "0", ToolTip = "A \"quoted\" tip"))
	int32 Count = 42;

	UPROPERTY()
	FString Label = TEXT("in ( braces } and ; semicolons");

	// Without UPROPERTY this field is unknown to reflection, so it is neither serialized nor shown
	// in the editor.
	int32 NotReflected;
};

USTRUCT()
struct FDerivedData : public FInnerData
{
	GENERATED_BODY()

	UPROPERTY()
	TMap<FName, TArray<TSubclassOf<UObject>>> Nested;
};

UINTERFACE(MinimalAPI, Blueprintable)
class UTalker : public UInterface
{
	GENERATED_BODY()
};

class QUORIN_API ITalker
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "Talk")
	bool Speak(FName Line, int32& OutVolume) const;

	UFUNCTION(BlueprintImplementableEvent)
	void Hear(const FString& Text);
};

UCLASS(Config = Game, DefaultToInstanced, EditInlineNew, meta = (DisplayName = "The Thing"))
class QUORIN_API UThing : public UObject, public ITalker
{
	GENERATED_BODY()

public:
	UThing();

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Config, Category = "A|B")
	float Speed = 1.5f;

	UPROPERTY(VisibleAnywhere)
	uint8 bFlagA : 1;

	UPROPERTY(Transient)
	uint8 bFlagB : 1;

	// TEnumAsByte stores the unscoped enum in one byte, whatever size the enum itself has.
	UPROPERTY(EditAnywhere)
	TEnumAsByte<ELegacy::Type> Legacy = ELegacy::First;

	UPROPERTY()
	EColorKind Color{EColorKind::Green};

	UPROPERTY()
	TSet<UClass*> Classes;

	UPROPERTY()
	class UTexture2D* Texture = nullptr;

	UPROPERTY()
	const UObject* ConstRef;

	UPROPERTY()
	int32 Fixed[3];

	UPROPERTY(BlueprintAssignable)
	FOnScoreChanged OnScoreChanged;

#if WITH_EDITORONLY_DATA
	UPROPERTY()
	FString EditorOnlyNote;
#endif

#if WITH_EDITOR
	virtual void PostEditChangeProperty(struct FPropertyChangedEvent& E) override;
#else
	UPROPERTY()
	int32 RuntimeOnly = 7;
#endif

	UFUNCTION(BlueprintCallable)
	int32 Add(int32 A, const TArray<FString>& Names, TMap<FName, int32>& OutCounts, UPARAM(ref) FInnerData& Data, float Scale = 1.0f);

	UFUNCTION(BlueprintPure)
	static FString Describe(const UThing* Thing);

	UFUNCTION(BlueprintNativeEvent)
	void OnPoke(int32 Strength);
	// The C++ body of the native event goes here; callers use OnPoke, which prefers a Blueprint
	// override.
	virtual void OnPoke_Implementation(int32 Strength);

	UFUNCTION(BlueprintImplementableEvent)
	float QueryValue(FName Key) const;

	// With CustomThunk no Blueprint call thunk is generated, so one has to be written by hand.
	UFUNCTION(BlueprintCallable, CustomThunk)
	void Wildcard(int32 Anything);

	void Helper() { if (Speed > 0) { Speed = 0; } }

protected:
	UPROPERTY()
	FText Title;

private:
	UPROPERTY()
	FName Secret;
};
