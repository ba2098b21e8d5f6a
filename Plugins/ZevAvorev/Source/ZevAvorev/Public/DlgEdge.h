#pragma once

// FDlgEdge: one edge of a dialogue graph, from its parent node to the node at TargetIndex of the
// dialogue's Nodes, with its conditions and what the player sees of it as an option.

#include "Containers/Array.h"
#include "Containers/Set.h"
#include "CoreTypes.h"
#include "DlgCondition.h"
#include "DlgTextArgument.h"
#include "Internationalization/Text.h"
#include "UObject/Class.h"
#include "UObject/NameTypes.h"
#include "UObject/ObjectMacros.h"
#include "DlgEdge.generated.h"

class UDlgContext;
class UDlgDialogue;
class UDlgNode;
class UDlgNodeData;
class UZevAvorevSettings;

USTRUCT(BlueprintType)
struct ZEVAVOREV_API FDlgEdge
{
	GENERATED_BODY()

public:
	FDlgEdge() = default;
	explicit FDlgEdge(int32 InTargetIndex) : TargetIndex(InTargetIndex) {}

	// EdgeData and ConstructedText take no part: they are not what the edge means.
	bool operator==(const FDlgEdge& Other) const;
	bool operator!=(const FDlgEdge& Other) const { return !(*this == Other); }

	// Whether the edge can be taken now: its target is enterable and its own conditions hold. The
	// target's enter check gets its own copy of the set.
	bool Evaluate(const UDlgContext& Context, TSet<const UDlgNode*> AlreadyVisitedNodes) const;

	// Formats Text with the current argument values; a None participant of an argument means the
	// parent node's owner.
	void RebuildConstructedText(const UDlgContext& Context, FName FallbackParticipantName);

	// ConstructedText when the edge has arguments and it is not empty, else Text.
	const FText& GetText() const;

	// Gives an empty Text its default (as the settings say) and, when asked, applies the remapping.
	void UpdateTextValueFromDefaultAndRemapping(const UDlgDialogue& Dialogue, const UDlgNode& ParentNode,
		const UZevAvorevSettings& Settings, bool bUpdateFromRemapping);

	const FText& GetUnformattedText() const { return Text; }
	void SetText(const FText& InText) { Text = InText; }
	const TArray<FDlgTextArgument>& GetTextArguments() const { return TextArguments; }

	// The edge answered for an option index that does not exist.
	static const FDlgEdge& GetInvalidEdge();

public:
	// Index of the target node in the dialogue's Nodes; -1 for none.
	UPROPERTY(VisibleAnywhere, BlueprintReadWrite, Category = "Dialogue|Edge")
	int32 TargetIndex = INDEX_NONE;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Dialogue|Edge")
	TArray<FDlgCondition> Conditions;

	// Speaker state shown with the option.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Dialogue|Edge")
	FName SpeakerState;

	// Listed among all the options even when its conditions fail.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Dialogue|Edge")
	bool bIncludeInAllOptionListIfUnsatisfied = true;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Instanced, Category = "Dialogue|Edge")
	UDlgNodeData* EdgeData = nullptr;

protected:
	// The node keeps its edges' texts and argument lists up to date.
	friend class UDlgNode;

	// The option text, possibly with {arguments}.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Dialogue|Edge")
	FText Text;

	// One record per argument of Text.
	UPROPERTY(EditAnywhere, EditFixedSize, BlueprintReadOnly, Category = "Dialogue|Edge")
	TArray<FDlgTextArgument> TextArguments;

	// Text formatted when the parent node was last entered; neither reflected nor saved.
	FText ConstructedText;
};

template <>
struct TStructOpsTypeTraits<FDlgEdge> : public TStructOpsTypeTraitsBase2<FDlgEdge>
{
	enum
	{
		WithCopy = true,
		WithIdenticalViaEquality = true,
	};
};
