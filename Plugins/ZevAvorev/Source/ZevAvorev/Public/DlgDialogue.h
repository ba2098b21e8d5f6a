#pragma once

// UDlgDialogue: the dialogue asset. It owns one dialogue graph (start nodes and nodes joined by
// edges) and the participant data derived from it, and upgrades older assets when they load.

#include "Containers/Array.h"
#include "Containers/Map.h"
#include "Containers/Set.h"
#include "Containers/String.h"
#include "CoreTypes.h"
#include "DlgParticipantData.h"
#include "Misc/Guid.h"
#include "Nodes/DlgNode.h"
#include "Templates/SubclassOf.h"
#include "UObject/NameTypes.h"
#include "UObject/Object.h"
#include "DlgDialogue.generated.h"

#ifndef ZEVAVOREV_API
#define ZEVAVOREV_API
#endif

enum class EDlgDialogueTextFormat : uint8;

// The custom version of dialogue assets.
struct FDlgDialogueObjectVersion
{
	enum Type
	{
		// Saved before the custom version existed: the content comes from the text file.
		BeforeCustomVersionWasAdded = 0,
		FirstCustomVersion = 1,
		// Dialogues made from here on have a GUID from the start.
		AddedDialogueGUID = 5,
		// The participant data is saved up to date from here on.
		ParticipantDataUpToDateOnSave = 11,
		// Several start nodes instead of the single StartNode.
		MultipleStartNodes = 12,

		VersionPlusOne,
		LatestVersion = VersionPlusOne - 1
	};

	static const FGuid GUID;

private:
	FDlgDialogueObjectVersion() = default;
};

UCLASS(BlueprintType)
class ZEVAVOREV_API UDlgDialogue : public UObject
{
	GENERATED_BODY()

public:
	~UDlgDialogue() override;

	void PostInitProperties() override;
	void PreSave(const ITargetPlatform* TargetPlatform) override;
	void PostLoad() override;
	void Serialize(FArchive& Ar) override;
	void Serialize(FStructuredArchive::FRecord Record) override;
	void PostRename(UObject* OldOuter, const FName OldName) override;
	void PostDuplicate(bool bDuplicateForPIE) override;
	void PostEditImport() override;
	FString GetDesc() override;

	// Creates a node of NodeClass (which must be TNode or below) inside this dialogue; null for a
	// class that cannot be made.
	template <typename TNode>
	TNode* ConstructDialogueNode(TSubclassOf<UDlgNode> NodeClass = TNode::StaticClass())
	{
		UClass* Class = NodeClass.Get();
		if (!Class || !Class->IsChildOf(TNode::StaticClass()))
		{
			return nullptr;
		}
		TNode* Node = NewObject<TNode>(this, Class, NAME_None, RF_Transactional);
		if (Node)
		{
			Node->OnCreatedInEditor();
		}
		return Node;
	}

	// Rebuilds the participant data, the speaker states and the participant classes from the graph.
	void UpdateAndRefreshData(bool bUpdateTextsNamespacesAndKeys = false);

	// The path, without extension, of the text files of the asset at AssetPathName ("/Game/A/B.B"):
	// under the project's content directory, or a project plug-in's; empty for a path whose parts a
	// package name could not hold, so that no text file ever lies outside a content root.
	static FString GetTextFilePathNameFromAssetPathName(const FString& AssetPathName);
	// This asset's text file path, with the format's extension when asked (None and All have none).
	FString GetTextFilePathName(EDlgDialogueTextFormat TextFormat, bool bAddExtension = true) const;

	// Writes this dialogue's text file(s) in that format.
	void ExportToFileFormat(EDlgDialogueTextFormat TextFormat) const;
	// Replaces this dialogue's content with that of its text file(s) in that format. A file that is
	// missing or cannot be read leaves the dialogue as it was.
	void ImportFromFileFormat(EDlgDialogueTextFormat TextFormat);

	// Deletes the text file with that extension; false when there was none or it could not be deleted.
	bool DeleteTextFileForExtension(const FString& FileExtension) const;
	// Deletes the text files of every known extension; true only when each of them existed and went.
	bool DeleteAllTextFiles() const;

	UFUNCTION(BlueprintPure, Category = "Dialogue")
	FString GetDialogueName() const { return GetName(); }

	UFUNCTION(BlueprintPure, Category = "Dialogue")
	FName GetDialogueFName() const { return GetFName(); }

	UFUNCTION(BlueprintPure, Category = "Dialogue")
	int32 GetDialogueVersion() const { return Version; }

	UFUNCTION(BlueprintPure, Category = "Dialogue")
	FGuid GetGUID() const { return GUID; }

	UFUNCTION(BlueprintPure, Category = "Dialogue")
	bool HasGUID() const { return GUID.IsValid(); }

	// The first start node, or null.
	UFUNCTION(BlueprintPure, Category = "Dialogue")
	UDlgNode* GetMutableStartNode() const { return StartNodes.Num() > 0 ? StartNodes[0] : nullptr; }

	UFUNCTION(BlueprintPure, Category = "Dialogue")
	const TArray<UDlgNode*>& GetMutableStartNodes() { return StartNodes; }

	UFUNCTION(BlueprintPure, Category = "Dialogue")
	const TArray<UDlgNode*>& GetNodes() const { return Nodes; }

	// The node at that index of Nodes, or null.
	UFUNCTION(BlueprintPure, Category = "Dialogue")
	UDlgNode* GetMutableNodeFromIndex(int32 NodeIndex) const { return Nodes.IsValidIndex(NodeIndex) ? Nodes[NodeIndex] : nullptr; }

	// The node at the index mapped to the GUID, or null when it is unmapped or the index is outside Nodes.
	UFUNCTION(BlueprintPure, Category = "Dialogue")
	UDlgNode* GetMutableNodeFromGUID(const FGuid& NodeGUID) const { return GetMutableNodeFromIndex(GetNodeIndexForGUID(NodeGUID)); }

	// The index mapped to the GUID, as stored (not range-checked); -1 when unmapped.
	UFUNCTION(BlueprintPure, Category = "Dialogue")
	int32 GetNodeIndexForGUID(const FGuid& NodeGUID) const;

	// The GUID of the node at that index; zero for an index outside Nodes or a null node.
	UFUNCTION(BlueprintPure, Category = "Dialogue")
	FGuid GetNodeGUIDForIndex(int32 NodeIndex) const;

	UFUNCTION(BlueprintPure, Category = "Dialogue")
	bool IsValidNodeIndex(int32 NodeIndex) const { return Nodes.IsValidIndex(NodeIndex); }

	UFUNCTION(BlueprintPure, Category = "Dialogue")
	bool IsValidNodeGUID(const FGuid& NodeGUID) const { return IsValidNodeIndex(GetNodeIndexForGUID(NodeGUID)); }

	// What the dialogue asks of its participants, as the last refresh found it. A name without an
	// entry gives an empty set; the Get<Kind>Names forms add to OutSet and keep what it held.

	UFUNCTION(BlueprintPure, Category = "Dialogue|Data")
	const TMap<FName, FDlgParticipantData>& GetParticipantsData() const { return ParticipantsData; }

	UFUNCTION(BlueprintPure, Category = "Dialogue|Data")
	int32 GetParticipantsNum() const { return ParticipantsData.Num(); }

	UFUNCTION(BlueprintPure, Category = "Dialogue|Data")
	bool HasParticipant(FName ParticipantName) const { return ParticipantsData.Contains(ParticipantName); }

	// Every participant name the dialogue uses, in the order of ParticipantsData.
	UFUNCTION(BlueprintPure, Category = "Dialogue|Data")
	TSet<FName> GetParticipantNames() const;

	UFUNCTION(BlueprintPure, Category = "Dialogue|Data")
	void GetAllParticipantNames(TSet<FName>& OutSet) const;

	UFUNCTION(BlueprintPure, Category = "Dialogue|Data")
	const TArray<FDlgParticipantClass>& GetParticipantClasses() const { return ParticipantsClasses; }

	// The class of the first entry of ParticipantsClasses with that name, or null.
	UFUNCTION(BlueprintPure, Category = "Dialogue|Data")
	UClass* GetParticipantClass(FName ParticipantName) const;

	UFUNCTION(BlueprintPure, Category = "Dialogue|Data")
	TSet<FName> GetSpeakerStates() const { return AllSpeakerStates; }

	UFUNCTION(BlueprintPure, Category = "Dialogue|Data")
	void GetAllSpeakerStates(TSet<FName>& OutSet) const { OutSet.Append(AllSpeakerStates); }

	UFUNCTION(BlueprintPure, Category = "Dialogue|Data")
	TSet<FName> GetParticipantConditionNames(FName ParticipantName) const;

	UFUNCTION(BlueprintPure, Category = "Dialogue|Data")
	TSet<FName> GetParticipantEventNames(FName ParticipantName) const;

	UFUNCTION(BlueprintPure, Category = "Dialogue|Data")
	TSet<UClass*> GetParticipantCustomConditions(FName ParticipantName) const;

	UFUNCTION(BlueprintPure, Category = "Dialogue|Data")
	TSet<UClass*> GetParticipantCustomEvents(FName ParticipantName) const;

	UFUNCTION(BlueprintPure, Category = "Dialogue|Data")
	TSet<UClass*> GetParticipantCustomTextArguments(FName ParticipantName) const;

	UFUNCTION(BlueprintPure, Category = "Dialogue|Data")
	TSet<FName> GetParticipantIntNames(FName ParticipantName) const;

	UFUNCTION(BlueprintPure, Category = "Dialogue|Data")
	TSet<FName> GetParticipantFloatNames(FName ParticipantName) const;

	UFUNCTION(BlueprintPure, Category = "Dialogue|Data")
	TSet<FName> GetParticipantBoolNames(FName ParticipantName) const;

	UFUNCTION(BlueprintPure, Category = "Dialogue|Data")
	TSet<FName> GetParticipantFNameNames(FName ParticipantName) const;

	UFUNCTION(BlueprintPure, Category = "Dialogue|Data")
	TSet<FName> GetParticipantClassIntNames(FName ParticipantName) const;

	UFUNCTION(BlueprintPure, Category = "Dialogue|Data")
	TSet<FName> GetParticipantClassFloatNames(FName ParticipantName) const;

	UFUNCTION(BlueprintPure, Category = "Dialogue|Data")
	TSet<FName> GetParticipantClassBoolNames(FName ParticipantName) const;

	UFUNCTION(BlueprintPure, Category = "Dialogue|Data")
	TSet<FName> GetParticipantClassFNameNames(FName ParticipantName) const;

	UFUNCTION(BlueprintPure, Category = "Dialogue|Data")
	TSet<FName> GetParticipantClassFTextNames(FName ParticipantName) const;

	UFUNCTION(BlueprintPure, Category = "Dialogue|Data")
	void GetConditions(FName ParticipantName, TSet<FName>& OutSet) const;

	UFUNCTION(BlueprintPure, Category = "Dialogue|Data")
	void GetEvents(FName ParticipantName, TSet<FName>& OutSet) const;

	UFUNCTION(BlueprintPure, Category = "Dialogue|Data")
	void GetCustomEvents(FName ParticipantName, TSet<UClass*>& OutSet) const;

	UFUNCTION(BlueprintPure, Category = "Dialogue|Data")
	void GetIntNames(FName ParticipantName, TSet<FName>& OutSet) const;

	UFUNCTION(BlueprintPure, Category = "Dialogue|Data")
	void GetFloatNames(FName ParticipantName, TSet<FName>& OutSet) const;

	UFUNCTION(BlueprintPure, Category = "Dialogue|Data")
	void GetBoolNames(FName ParticipantName, TSet<FName>& OutSet) const;

	UFUNCTION(BlueprintPure, Category = "Dialogue|Data")
	void GetNameNames(FName ParticipantName, TSet<FName>& OutSet) const;

	UFUNCTION(BlueprintPure, Category = "Dialogue|Data")
	void GetClassIntNames(FName ParticipantName, TSet<FName>& OutSet) const;

	UFUNCTION(BlueprintPure, Category = "Dialogue|Data")
	void GetClassFloatNames(FName ParticipantName, TSet<FName>& OutSet) const;

	UFUNCTION(BlueprintPure, Category = "Dialogue|Data")
	void GetClassBoolNames(FName ParticipantName, TSet<FName>& OutSet) const;

	UFUNCTION(BlueprintPure, Category = "Dialogue|Data")
	void GetClassNameNames(FName ParticipantName, TSet<FName>& OutSet) const;

	UFUNCTION(BlueprintPure, Category = "Dialogue|Data")
	void GetClassTextNames(FName ParticipantName, TSet<FName>& OutSet) const;

protected:
	// The entry of ParticipantName, or of FallbackParticipantName when that is None; made when
	// missing. A None name with bCheckNone is reported (with ContextMessage) and its data goes to a
	// record that nothing reads, so None never becomes a key.
	FDlgParticipantData& GetParticipantDataEntry(FName ParticipantName, FName FallbackParticipantName, bool bCheckNone, const FString& ContextMessage);

	// Adds what the conditions of the node's child edges ask; NodeIndex is negative for start nodes.
	void AddConditionsDataFromNodeEdges(const UDlgNode* Node, int32 NodeIndex);

	void RegenerateGUID();
	// Reads the text file at Path in that format into this dialogue; false when nothing could be read.
	bool ReadTextFile(EDlgDialogueTextFormat TextFormat, const FString& Path);
	// A new GUID when any other loaded dialogue has this one's.
	void RenewGUIDIfTakenByAnotherDialogue();
	// Reports edges whose target lies outside Nodes, and null nodes.
	void CheckEdgeTargets() const;

protected:
	// The custom version current when the asset was constructed.
	UPROPERTY()
	int32 Version = FDlgDialogueObjectVersion::LatestVersion;

	// The asset object's own name.
	UPROPERTY(VisibleAnywhere, Category = "Dialogue")
	FName Name;

	// Identity of the dialogue for the global memory and the duplicate check.
	UPROPERTY(VisibleAnywhere, Category = "Dialogue")
	FGuid GUID;

	// One class per participant name.
	UPROPERTY(EditAnywhere, EditFixedSize, Category = "Dialogue")
	TArray<FDlgParticipantClass> ParticipantsClasses;

	// Per participant, the names that the dialogue uses.
	UPROPERTY(VisibleAnywhere, AdvancedDisplay, Category = "Dialogue")
	TMap<FName, FDlgParticipantData> ParticipantsData;

	// Every speaker state named by a node or an edge.
	UPROPERTY(VisibleAnywhere, AdvancedDisplay, Category = "Dialogue")
	TSet<FName> AllSpeakerStates;

	// The single start node of old assets: read when they load, moved into StartNodes, never saved.
	UPROPERTY(Instanced, meta = (DeprecatedProperty))
	UDlgNode* StartNode = nullptr;

	// Tried in order when a dialogue starts.
	UPROPERTY(VisibleAnywhere, Instanced, Category = "Dialogue")
	TArray<UDlgNode*> StartNodes;

	// Every other node; a node's index is its position here, and edges point at these indices.
	UPROPERTY(Instanced, EditFixedSize, AdvancedDisplay, Category = "Dialogue")
	TArray<UDlgNode*> Nodes;

	// Node GUID to index into Nodes.
	UPROPERTY(VisibleAnywhere, AdvancedDisplay, Category = "Dialogue")
	TMap<FGuid, int32> NodesGUIDToIndexMap;

	// The load of an asset older than the custom version has imported (or refreshed) it already.
	bool bImportedOnLoad = false;
	// Set once loaded or saved; until then the refresh leaves participant classes unfilled.
	bool bLoadedOrSaved = false;
};
