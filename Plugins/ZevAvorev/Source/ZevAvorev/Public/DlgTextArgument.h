#pragma once

// FDlgTextArgument: where the value of one {argument} of a dialogue text comes from while the dialogue runs.

#include "Containers/Array.h"
#include "Containers/String.h"
#include "CoreTypes.h"
#include "Internationalization/Text.h"
#include "UObject/Class.h"
#include "UObject/NameTypes.h"
#include "UObject/ObjectMacros.h"
#include "DlgTextArgument.generated.h"

#ifndef ZEVAVOREV_API
#define ZEVAVOREV_API
#endif

class UDlgContext;
class UDlgTextArgumentCustom;

UENUM(BlueprintType)
enum class EDlgTextArgumentType : uint8
{
	DisplayName,
	Gender,
	// The participant's variables, through the participant interface.
	DialogueInt,
	DialogueFloat,
	// The participant's reflected fields.
	ClassInt,
	ClassFloat,
	ClassText,
	// A project-defined argument object.
	Custom
};

USTRUCT(BlueprintType)
struct ZEVAVOREV_API FDlgTextArgument
{
	GENERATED_BODY()

public:
	// DisplayString is compared ignoring case; the custom object by identity.
	bool operator==(const FDlgTextArgument& Other) const;
	bool operator!=(const FDlgTextArgument& Other) const { return !(*this == Other); }

	// The value of this argument; NodeOwner stands for the participant when ParticipantName is None.
	FFormatArgumentValue ConstructFormatArgumentValue(const UDlgContext& Context, FName NodeOwner) const;

	// Rebuilds InOutArgumentArray for the arguments of Text, keeping the old records that still match.
	static void UpdateTextArgumentArray(const FText& Text, TArray<FDlgTextArgument>& InOutArgumentArray);

	// Text with the values of Arguments filled in, as a finished string (a change of language does not
	// rebuild it). A later argument of the same name replaces the earlier value.
	static FText ConstructText(const FText& Text, const TArray<FDlgTextArgument>& Arguments, const UDlgContext& Context, FName NodeOwner);

	static FString ArgumentTypeToString(EDlgTextArgumentType Type);

public:
	// The argument's name between braces in the text.
	UPROPERTY(VisibleAnywhere, BlueprintReadWrite, Category = "Dialogue|TextArgument")
	FString DisplayString;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Dialogue|TextArgument")
	EDlgTextArgumentType Type = EDlgTextArgumentType::DisplayName;

	// None means the node's owner.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Dialogue|TextArgument")
	FName ParticipantName;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Dialogue|TextArgument")
	FName VariableName;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Instanced, Category = "Dialogue|TextArgument")
	UDlgTextArgumentCustom* CustomTextArgument = nullptr;
};

template <>
struct TStructOpsTypeTraits<FDlgTextArgument> : public TStructOpsTypeTraitsBase2<FDlgTextArgument>
{
	enum
	{
		WithIdenticalViaEquality = true,
	};
};
