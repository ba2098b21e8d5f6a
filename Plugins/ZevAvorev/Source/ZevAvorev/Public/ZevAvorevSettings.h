/*
 * Collects the choices that the dialogue runtime, its logger and its graph editor read, from
 * end-of-dialogue behaviour to wire colours. The enumerations come first because the class uses
 * them, or the logger's level type, for its fields. A field starts from its initializer or the
 * constructor, and a configuration key of the same name then replaces that value. Readers share
 * the one resulting object, so a changed field is seen by whoever reads it next. The static
 * functions turn a text format into file extensions, and the member one adds the configured extras
 * to them.
 */
#pragma once

// UZevAvorevSettings: the dialogue plug-in's settings. Its class-default object holds them, loaded from
// the engine configuration; callers read GetDefault<UZevAvorevSettings>().

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/Map.h"
#include "Containers/Set.h"
#include "Containers/String.h"
#include "Containers/EnumAsByte.h"
#include "DlgNodeData.h"
#include "Engine/DeveloperSettings.h"
#include "Internationalization/Text.h"
#include "Layout/Margin.h"
#include "Logging/VXLogger.h"
#include "Math/Color.h"
#include "Templates/SubclassOf.h"
#include "UObject/NameTypes.h"
#include "UObject/ObjectMacros.h"
#include "ZevAvorevSettings.generated.h"

#ifndef ZEVAVOREV_API
#define ZEVAVOREV_API
#endif

class UClass;

// What a node does when re-evaluating it leaves no satisfied option.
UENUM()
enum class EDlgNoSatisfiedChildBehavior : uint8
{
	// Configuration stores enumerators of these types by name. Reordering them leaves stored
	// settings intact, but a renamed one no longer matches the key already written.
	PrintErrorAndEndDialogue = 0,
	EndDialogue,
	ContinueDialogue
};

UENUM()
enum class EDlgClassPickerDisplayMode : uint8
{
	DefaultView = 0,
	TreeView,
	ListView
};

UENUM()
enum class EDlgTextNamespaceLocalization : uint8
{
	Ignore = 0,
	PerDialogue,
	WithPrefixPerDialogue,
	Global
};

UENUM()
enum class EDlgTextInputKeyForNewLine : uint8
{
	Enter = 0,
	ShiftPlusEnter
};

UENUM()
enum class EDlgSpeakerStateVisibility : uint8
{
	// The combined case is a value of its own: a test for display on the node must accept both
	// ShowOnNode (2) and ShowOnNodeAndEdge (3).
	HideAll = 0,
	ShowOnEdge,
	ShowOnNode,
	ShowOnNodeAndEdge
};

UENUM()
enum class EDlgVoiceDisplayedFields : uint8
{
	// As with speaker states, a test for one voice field must also accept the combined value 3.
	None = 0,
	SoundWave,
	DialogueWave,
	SoundWaveAndDialogueWave
};

// The text files that accompany dialogue assets. The real formats run from StartTextFormats up to,
// not including, NumTextFormats.
UENUM()
enum class EDlgDialogueTextFormat : uint8
{
	// None and All lie below StartTextFormats, so a loop over the real formats skips them.
	None = 0,
	All = 1,
	// Shares the value 2 with StartTextFormats and so is still inside the range of real formats,
	// whatever its name suggests.
	DialogueDEPRECATED = 2,
	StartTextFormats = 2 UMETA(Hidden),
	JSON = 3,
	// Has no explicit value, so it is one more than the entry before it: 4 after JSON = 3, which
	// makes a loop visit 2 and 3. A new format must go directly above this line, numbered without
	// a gap, for the range to include it.
	NumTextFormats UMETA(Hidden)
};

// Horizontal placement of a widget in its slot. The platform has no reflected slate enumerations yet;
// this stands in for them and goes once they exist.
UENUM()
enum EHorizontalAlignment
{
	// The enumeration is unscoped, so these names are visible without a qualifier, as the field
	// initializers of the settings class use them.
	HAlign_Fill = 0,
	HAlign_Left,
	HAlign_Center,
	HAlign_Right
};

// Config = Engine selects the engine configuration, and DefaultConfig makes saved edits go to the
// project's default file, shared by everyone on the project, instead of a per-user one. Field
// names are the keys, so renaming a field drops its stored value unless a redirect is added.
UCLASS(Config = Engine, DefaultConfig, meta = (DisplayName = "Dialogue System Settings"))
class ZEVAVOREV_API UZevAvorevSettings : public UDeveloperSettings
{
	GENERATED_BODY()

public:
	// Runs before the configuration is applied to the class-default object, so whatever it assigns
	// is a default that a stored key overrides.
	UZevAvorevSettings();

	virtual FName GetContainerName() const override { return TEXT("Project"); }
	virtual FName GetCategoryName() const override { return TEXT("Editor"); }
	// Forwards to the base class, so the section name remains the one UDeveloperSettings supplies.
	virtual FName GetSectionName() const override { return Super::GetSectionName(); }

	// ".dlg" or ".dlg.json" for a real format, empty for any other value.
	static FString GetTextFileExtension(EDlgDialogueTextFormat TextFormat);
	// The extensions of every format this system writes.
	static const TSet<FString>& GetAllCurrentTextFileExtensions();
	// Those, plus the configured additional extensions that begin with "." and are not ".uasset".
	TSet<FString> GetAllTextFileExtensions() const;

public:
	UPROPERTY(Config, EditAnywhere, Category = "Dialogue")
	bool bClearDialogueHistoryAutomatically = true;

	UPROPERTY(Config, EditAnywhere, Category = "Dialogue")
	bool bRegisterDialogueConsoleCommandsAutomatically = true;

	UPROPERTY(Config, EditAnywhere, Category = "Dialogue")
	EDlgNoSatisfiedChildBehavior NoSatisfiedChildBehavior = EDlgNoSatisfiedChildBehavior::PrintErrorAndEndDialogue;

	// GetTextFileExtension gives an empty string for None and also for All, so a caller that
	// supports All has to walk the real formats itself.
	UPROPERTY(Config, EditAnywhere, Category = "Dialogue")
	EDlgDialogueTextFormat DialogueTextFormat = EDlgDialogueTextFormat::None;

	UPROPERTY(Config, EditAnywhere, Category = "Dialogue")
	EDlgTextInputKeyForNewLine DialogueTextInputKeyForNewLine = EDlgTextInputKeyForNewLine::Enter;

	UPROPERTY(Config, EditAnywhere, Category = "Dialogue")
	bool bAutoSetDefaultParticipantClasses = true;

	UPROPERTY(Config, EditAnywhere, Category = "Dialogue")
	bool bShowNodeData = true;

	UPROPERTY(Config, EditAnywhere, Category = "Dialogue")
	bool bShowEdgeData = true;

	UPROPERTY(Config, EditAnywhere, Category = "Dialogue")
	EDlgSpeakerStateVisibility DialogueSpeakerStateVisibility = EDlgSpeakerStateVisibility::ShowOnNodeAndEdge;

	UPROPERTY(Config, EditAnywhere, Category = "Dialogue")
	EDlgVoiceDisplayedFields DialogueDisplayedVoiceFields = EDlgVoiceDisplayedFields::None;

	UPROPERTY(Config, EditAnywhere, Category = "Dialogue")
	bool bShowGenericData = false;

	// AdvancedDisplay only moves a field to the folded part of its category; it is loaded and
	// saved like the others.
	UPROPERTY(Config, EditAnywhere, AdvancedDisplay, Category = "Dialogue")
	bool bShowAdvancedChildren = true;

	// Classes whose fields the editor does not offer for class-variable conditions and events.
	UPROPERTY(Config, EditAnywhere, Category = "Dialogue")
	TArray<UClass*> BlacklistedReflectionClasses;

	// The node data class a newly created speech node gets.
	UPROPERTY(Config, EditAnywhere, Category = "Dialogue")
	TSubclassOf<UDlgNodeData> DefaultCustomNodeDataClass;

	UPROPERTY(Config, EditAnywhere, Category = "Dialogue")
	EDlgClassPickerDisplayMode ClassPickerDisplayMode = EDlgClassPickerDisplayMode::DefaultView;

	UPROPERTY(Config, EditAnywhere, Category = "Dialogue")
	bool bBatchOnlyInGameDialogues = true;

	// Write entries with their dot: GetAllTextFileExtensions keeps ".txt" but leaves out "txt" and
	// ".uasset".
	UPROPERTY(Config, EditAnywhere, Category = "Dialogue")
	TSet<FString> AdditionalTextFormatFileExtensionsToLookFor;

	// Nodes receive these settings in UpdateTextsValuesFromDefaultsAndRemappings, which the
	// dialogue's refresh drives, so a change here reaches existing edge texts at a refresh, not at
	// once.
	UPROPERTY(Config, EditAnywhere, Category = "Default Texts")
	bool bSetDefaultEdgeTexts = true;

	UPROPERTY(Config, EditAnywhere, Category = "Default Texts")
	bool bSetDefaultEdgeTextOnFirstChildOnly = true;

	UPROPERTY(Config, EditAnywhere, Category = "Default Texts")
	FText DefaultTextEdgeToEndNode;

	UPROPERTY(Config, EditAnywhere, Category = "Default Texts")
	FText DefaultTextEdgeToNormalNode;

	UPROPERTY(Config, EditAnywhere, Category = "Localization")
	EDlgTextNamespaceLocalization DialogueTextNamespaceLocalization = EDlgTextNamespaceLocalization::Ignore;

	UPROPERTY(Config, EditAnywhere, Category = "Localization")
	FString DialogueTextGlobalNamespaceName = TEXT("Dialogue");

	UPROPERTY(Config, EditAnywhere, Category = "Localization")
	FString DialogueTextPrefixNamespaceName = TEXT("Dialogue_");

	// FString keys compare without case in sets and maps, so "OK" and "ok" are a single entry here
	// and in the remapping table below.
	UPROPERTY(Config, EditAnywhere, AdvancedDisplay, Category = "Localization")
	TSet<FString> LocalizationIgnoredStrings;

	// A text whose source string is a key here is replaced by the mapped text.
	UPROPERTY(Config, EditAnywhere, AdvancedDisplay, Category = "Localization")
	TMap<FString, FText> LocalizationRemapSourceStringsToTexts;

	// The logger works from its own fields, which FDlgLogger::OnStart fills from the six settings
	// of this group at module start-up. Changing one later does not alter the running logger by
	// itself.
	UPROPERTY(Config, EditAnywhere, Category = "Logger")
	bool bEnableMessageLog = true;

	UPROPERTY(Config, EditAnywhere, Category = "Logger")
	bool bMessageLogMirrorToOutputLog = true;

	UPROPERTY(Config, EditAnywhere, Category = "Logger")
	bool bMessageLogOpen = true;

	// Without EditAnywhere it does not appear on the settings page and can be changed only in the
	// configuration file or by code.
	UPROPERTY(Config)
	bool bEnableOutputLog = false;

	// The comparison is strict and greater means less severe: with Warning (2), Info (3), Debug
	// (4) and Trace (5) go to the output log, while Error (1) and Warning stay in the message log.
	// NoLogging switches redirection off.
	UPROPERTY(Config, EditAnywhere, AdvancedDisplay, Category = "Logger")
	EVXLoggerLogLevel RedirectMessageLogLevelsHigherThan = EVXLoggerLogLevel::Warning;

	// NoLogging has the opposite effect here: being 0, it is below every real level, so even Trace
	// qualifies to open the window. Warning would limit that to Info, Debug and Trace.
	UPROPERTY(Config, EditAnywhere, AdvancedDisplay, Category = "Logger")
	EVXLoggerLogLevel OpenMessageLogLevelsHigherThan = EVXLoggerLogLevel::NoLogging;

	UPROPERTY(Config, EditAnywhere, Category = "Browser")
	bool bHideEmptyDialogueBrowserCategories = true;

	UPROPERTY(Config, EditAnywhere, Category = "Toolbar")
	bool bShowExternalURLsToolbar = true;

	UPROPERTY(Config, EditAnywhere, Category = "Graph Node")
	float DescriptionWrapTextAt = 256.f;

	// The four values are left, top, right and bottom, in that order.
	UPROPERTY(Config, EditAnywhere, Category = "Graph Node")
	FMargin DescriptionTextMargin = FMargin(5.f, 5.f, 5.f, 5.f);

	// A plain enumeration needs the TEnumAsByte wrapper to be a reflected property; it is held as
	// one byte.
	UPROPERTY(Config, EditAnywhere, Category = "Graph Node")
	TEnumAsByte<EHorizontalAlignment> TitleHorizontalAlignment = HAlign_Fill;

	UPROPERTY(Config, EditAnywhere, Category = "Graph Node")
	bool bShowHasEnterConditionsIcon = true;

	UPROPERTY(Config, EditAnywhere, Category = "Graph Node")
	bool bShowHasEnterEventsIcon = true;

	UPROPERTY(Config, EditAnywhere, Category = "Graph Node")
	bool bShowHasVoiceIcon = true;

	UPROPERTY(Config, EditAnywhere, Category = "Graph Node")
	bool bShowHasGenericDataIcon = true;

	// Colour components are linear, from 0 to 1, followed by alpha. An sRGB byte of 128
	// corresponds to about 0.216 here, not 0.5.
	UPROPERTY(Config, EditAnywhere, Category = "Graph Node")
	FLinearColor SpeechNodeColor = FLinearColor(0.04f, 0.22f, 0.48f, 1.f);

	UPROPERTY(Config, EditAnywhere, Category = "Graph Node")
	FLinearColor RootNodeColor = FLinearColor(0.105882f, 0.368627f, 0.12549f, 1.f);

	UPROPERTY(Config, EditAnywhere, Category = "Graph Node")
	FLinearColor EndNodeColor = FLinearColor(0.835294f, 0.f, 0.f, 1.f);

	// A virtual parent is a speech node with a flag set, not a class of its own, so the node class
	// alone cannot tell when this colour applies.
	UPROPERTY(Config, EditAnywhere, Category = "Graph Node")
	FLinearColor VirtualParentNodeColor = FLinearColor(0.129412f, 0.129412f, 0.129412f, 1.f);

	// Both selector colours belong to one node class; GetSelectorType tells First from Random.
	UPROPERTY(Config, EditAnywhere, Category = "Graph Node")
	FLinearColor SelectorFirstNodeColor = FLinearColor(0.f, 0.13f, 0.15f, 1.f);

	UPROPERTY(Config, EditAnywhere, Category = "Graph Node")
	FLinearColor SelectorRandomNodeColor = FLinearColor(0.18f, 0.15f, 0.f, 1.f);

	UPROPERTY(Config, EditAnywhere, Category = "Graph Node")
	FLinearColor SpeechSequenceNodeColor = FLinearColor(0.05098f, 0.278431f, 0.631373f, 1.f);

	UPROPERTY(Config, EditAnywhere, Category = "Graph Node")
	FLinearColor ProxyNodeColor = FLinearColor(0.01f, 0.2f, 0.09f, 1.f);

	UPROPERTY(Config, EditAnywhere, Category = "Graph Node")
	FLinearColor BorderBackgroundColor = FLinearColor(0.f, 0.f, 0.f, 1.f);

	UPROPERTY(Config, EditAnywhere, Category = "Graph Node")
	FLinearColor BorderHoveredBackgroundColor = FLinearColor(0.380392f, 0.380392f, 0.380392f, 1.f);

	UPROPERTY(Config, EditAnywhere, Category = "Graph Node")
	FLinearColor BorderBackgroundColorNoChildren = FLinearColor(0.f, 0.05f, 0.1f, 1.f);

	UPROPERTY(Config, EditAnywhere, Category = "Graph Node")
	FLinearColor BorderHoveredBackgroundColorNoChildren = FLinearColor(0.f, 0.1f, 0.2f, 1.f);

	UPROPERTY(Config, EditAnywhere, Category = "Graph Node")
	FLinearColor BorderBackgroundColorHighlighted = FLinearColor(0.05098f, 0.631373f, 0.278431f, 1.f);

	UPROPERTY(Config, EditAnywhere, Category = "Graph Node")
	FMargin DescriptionSpeakerMargin = FMargin(1.f, 1.f, 1.f, 1.f);

	UPROPERTY(Config, EditAnywhere, Category = "Graph Node")
	TEnumAsByte<EHorizontalAlignment> DescriptionSpeakerHorizontalAlignment = HAlign_Center;

	UPROPERTY(Config, EditAnywhere, Category = "Wire")
	float WireThickness = 2.f;

	UPROPERTY(Config, EditAnywhere, Category = "Wire")
	bool bWireDrawBubbles = false;

	UPROPERTY(Config, EditAnywhere, Category = "Wire")
	bool bShowEdgeHasConditionsIcon = true;

	UPROPERTY(Config, EditAnywhere, Category = "Wire")
	FLinearColor WireBaseColor = FLinearColor(1.f, 1.f, 1.f, 1.f);

	// Stored apart from the colour below, so switching it off does not lose the chosen colour.
	UPROPERTY(Config, EditAnywhere, Category = "Wire")
	bool bShowDifferentColorForConditionWires = true;

	UPROPERTY(Config, EditAnywhere, Category = "Wire")
	FLinearColor WireWithConditionsColor = FLinearColor(1.f, 0.341176f, 0.133333f, 1.f);

	UPROPERTY(Config, EditAnywhere, Category = "Wire")
	FLinearColor WireHoveredColor = FLinearColor(1.f, 0.596078f, 0.f, 1.f);

	// Nothing in this class ties the two draw flags below to this one; they and their colours keep
	// their stored values when it is off.
	UPROPERTY(Config, EditAnywhere, Category = "Wire")
	bool bShowPrimarySecondaryEdges = true;

	UPROPERTY(Config, EditAnywhere, Category = "Wire")
	bool bDrawPrimaryEdges = true;

	UPROPERTY(Config, EditAnywhere, Category = "Wire")
	bool bDrawSecondaryEdges = true;

	UPROPERTY(Config, EditAnywhere, Category = "Wire")
	FLinearColor WirePrimaryEdgeColor = FLinearColor(0.717647f, 0.109804f, 0.109804f, 1.f);

	UPROPERTY(Config, EditAnywhere, Category = "Wire")
	FLinearColor WireSecondaryEdgeColor = FLinearColor(0.101961f, 0.137255f, 0.494118f, 1.f);

	UPROPERTY(Config, EditAnywhere, AdvancedDisplay, Category = "Graph")
	int32 OffsetBetweenColumnsX = 500;

	UPROPERTY(Config, EditAnywhere, AdvancedDisplay, Category = "Graph")
	int32 OffsetBetweenRowsY = 200;

	// Help links of the editor's toolbar; not configuration keys.
	FString HelpURL;
	// Lacking UPROPERTY, these strings are invisible to reflection: neither configuration loading
	// nor the settings page reaches them, and each stays empty until code assigns it.
	FString DocumentationURL;
	FString ForumURL;
	FString ChatURL;
	FString ReleasesURL;
};
