#pragma once

// UDlgManager: the dialogue plug-in's script function library: the dialogue world, the participant
// objects of a world, the dialogues loaded in memory and the names they use, and the global history.

#include "Containers/Array.h"
#include "Containers/Map.h"
#include "Containers/Set.h"
#include "DlgMemory.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "Misc/Guid.h"
#include "UObject/NameTypes.h"
#include "UObject/Object.h"
#include "UObject/ObjectMacros.h"
#include "UObject/WeakObjectPtr.h"
#include "DlgManager.generated.h"

#ifndef ZEVAVOREV_API
#define ZEVAVOREV_API
#endif

class AActor;
class UDlgContext;
class UDlgDialogue;
class UWorld;

// The objects that answer to one participant name.
USTRUCT(BlueprintType)
struct ZEVAVOREV_API FDlgObjectsArray
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Dialogue")
	TArray<UObject*> Array;
};

UCLASS()
class ZEVAVOREV_API UDlgManager : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	// Starting and resuming. Each returns a new context whose outer is the first participant, or null
	// (with the reports of the participant checks and of the start) when the dialogue did not start.

	UFUNCTION(BlueprintCallable, Category = "Dialogue|Launch")
	static UDlgContext* StartDialogue(UDlgDialogue* Dialogue, const TArray<UObject*>& Participants);

	UFUNCTION(BlueprintCallable, Category = "Dialogue|Launch")
	static UDlgContext* StartMonologue(UDlgDialogue* Dialogue, UObject* Participant);

	UFUNCTION(BlueprintCallable, Category = "Dialogue|Launch")
	static UDlgContext* StartDialogue2(UDlgDialogue* Dialogue, UObject* Participant0, UObject* Participant1);

	UFUNCTION(BlueprintCallable, Category = "Dialogue|Launch")
	static UDlgContext* StartDialogue3(UDlgDialogue* Dialogue, UObject* Participant0, UObject* Participant1, UObject* Participant2);

	UFUNCTION(BlueprintCallable, Category = "Dialogue|Launch")
	static UDlgContext* StartDialogue4(UDlgDialogue* Dialogue, UObject* Participant0, UObject* Participant1, UObject* Participant2, UObject* Participant3);

	// Starts with the participants of the world that answer to the dialogue's names; null (and a report)
	// when a name has no object or several.
	UFUNCTION(BlueprintCallable, Category = "Dialogue|Launch", meta = (WorldContext = "WorldContextObject"))
	static UDlgContext* StartDialogueWithDefaultParticipants(UObject* WorldContextObject, UDlgDialogue* Dialogue);

	// Whether a start edge holds and leads to a node with a satisfied child; enters no node. A start
	// edge straight into an end node therefore does not count.
	UFUNCTION(BlueprintCallable, Category = "Dialogue|Launch")
	static bool CanStartDialogue(UDlgDialogue* Dialogue, const TArray<UObject*>& Participants);

	// Resumes at a node with a history made of AlreadyVisitedNodes alone.
	UFUNCTION(BlueprintCallable, Category = "Dialogue|Launch")
	static UDlgContext* ResumeDialogueFromNodeIndex(UDlgDialogue* Dialogue, const TArray<UObject*>& Participants, int32 StartIndex,
		const TSet<int32>& AlreadyVisitedNodes, bool bFireEnterEvents);

	UFUNCTION(BlueprintCallable, Category = "Dialogue|Launch")
	static UDlgContext* ResumeDialogueFromNodeGUID(UDlgDialogue* Dialogue, const TArray<UObject*>& Participants, const FGuid& StartNodeGUID,
		const TSet<FGuid>& AlreadyVisitedNodes, bool bFireEnterEvents);

	// The start behind every Start function; ContextString names the caller in the reports.
	static UDlgContext* StartDialogueWithContext(const FString& ContextString, UDlgDialogue* Dialogue, const TArray<UObject*>& Participants);

	// Participants of a world.

	// Every object implementing the participant interface that the world's actors reach through object
	// properties (the actors included), each once, depth first from each actor in actor order; empty
	// when the object gives no world.
	UFUNCTION(BlueprintPure, Category = "Dialogue|Helper", meta = (WorldContext = "WorldContextObject"))
	static TArray<UObject*> GetObjectsWithDialogueParticipantInterface(UObject* WorldContextObject);

	// The same objects grouped by the participant name they report, names in order of first appearance.
	UFUNCTION(BlueprintPure, Category = "Dialogue|Helper", meta = (WorldContext = "WorldContextObject"))
	static TMap<FName, FDlgObjectsArray> GetObjectsMapWithDialogueParticipantInterface(UObject* WorldContextObject);

	// The world's actors whose own class implements the participant interface, in actor order.
	static TArray<TWeakObjectPtr<AActor>> GetAllWeakActorsWithDialogueParticipantInterface(UWorld* World);

	// Appends the participants reachable from Object that are not in VisitedSet yet, in the order a
	// recursive depth-first walk over object properties (element 0 of fixed arrays; no weak or soft
	// references, containers or structs) would meet them. Walks with its own stack, so chains of any
	// length are safe.
	static void GatherParticipantsRecursive(UObject* Object, TArray<UObject*>& ObjectsArray, TSet<UObject*>& VisitedSet);

	// Loaded dialogues.

	// Loads every dialogue asset under "/Game" and the plug-in's content; returns how many were listed.
	// The loaded dialogues are not kept alive by this call.
	static int32 LoadAllDialoguesIntoMemory(bool bAsync);

	// Every live dialogue object (default objects excluded), in object order.
	static TArray<UDlgDialogue*> GetAllDialoguesFromMemory();

	// Every dialogue whose GUID an earlier dialogue of GetAllDialoguesFromMemory already has.
	static TArray<UDlgDialogue*> GetDialoguesWithDuplicateGUIDs();

	// The global history.

	UFUNCTION(BlueprintPure, Category = "Dialogue|Memory")
	static const TMap<FGuid, FDlgHistory>& GetDialogueHistory();

	UFUNCTION(BlueprintCallable, Category = "Dialogue|Memory")
	static void SetDialogueHistory(const TMap<FGuid, FDlgHistory>& DlgHistory);

	UFUNCTION(BlueprintCallable, Category = "Dialogue|Memory")
	static void ClearDialogueHistory();

	// Class tests: each accepts an instance, a class or a script asset; false for null.

	UFUNCTION(BlueprintPure, Category = "Dialogue|Helper")
	static bool DoesObjectImplementDialogueParticipantInterface(const UObject* Object);

	UFUNCTION(BlueprintPure, Category = "Dialogue|Helper")
	static bool IsObjectACustomCondition(const UObject* Object);

	UFUNCTION(BlueprintPure, Category = "Dialogue|Helper")
	static bool IsObjectACustomEvent(const UObject* Object);

	UFUNCTION(BlueprintPure, Category = "Dialogue|Helper")
	static bool IsObjectACustomTextArgument(const UObject* Object);

	UFUNCTION(BlueprintPure, Category = "Dialogue|Helper")
	static bool IsObjectANodeData(const UObject* Object);

	// Names used by the dialogues in memory: each a sorted union (text without case, then number
	// suffix), every name once. The GetAll forms append it behind what OutArray holds.

	UFUNCTION(BlueprintPure, Category = "Dialogue|Data")
	static TArray<FName> GetDialoguesParticipantNames();

	UFUNCTION(BlueprintPure, Category = "Dialogue|Data")
	static TArray<FName> GetDialoguesSpeakerStates();

	UFUNCTION(BlueprintPure, Category = "Dialogue|Data")
	static TArray<FName> GetDialoguesParticipantIntNames(FName ParticipantName);

	UFUNCTION(BlueprintPure, Category = "Dialogue|Data")
	static TArray<FName> GetDialoguesParticipantFloatNames(FName ParticipantName);

	UFUNCTION(BlueprintPure, Category = "Dialogue|Data")
	static TArray<FName> GetDialoguesParticipantBoolNames(FName ParticipantName);

	UFUNCTION(BlueprintPure, Category = "Dialogue|Data")
	static TArray<FName> GetDialoguesParticipantFNameNames(FName ParticipantName);

	UFUNCTION(BlueprintPure, Category = "Dialogue|Data")
	static TArray<FName> GetDialoguesParticipantConditionNames(FName ParticipantName);

	UFUNCTION(BlueprintPure, Category = "Dialogue|Data")
	static TArray<FName> GetDialoguesParticipantEventNames(FName ParticipantName);

	UFUNCTION(BlueprintPure, Category = "Dialogue|Data")
	static void GetAllDialoguesParticipantNames(TArray<FName>& OutArray);

	UFUNCTION(BlueprintPure, Category = "Dialogue|Data")
	static void GetAllDialoguesSpeakerStates(TArray<FName>& OutArray);

	UFUNCTION(BlueprintPure, Category = "Dialogue|Data")
	static void GetAllDialoguesIntNames(FName ParticipantName, TArray<FName>& OutArray);

	UFUNCTION(BlueprintPure, Category = "Dialogue|Data")
	static void GetAllDialoguesFloatNames(FName ParticipantName, TArray<FName>& OutArray);

	UFUNCTION(BlueprintPure, Category = "Dialogue|Data")
	static void GetAllDialoguesBoolNames(FName ParticipantName, TArray<FName>& OutArray);

	UFUNCTION(BlueprintPure, Category = "Dialogue|Data")
	static void GetAllDialoguesNameNames(FName ParticipantName, TArray<FName>& OutArray);

	UFUNCTION(BlueprintPure, Category = "Dialogue|Data")
	static void GetAllDialoguesConditionNames(FName ParticipantName, TArray<FName>& OutArray);

	UFUNCTION(BlueprintPure, Category = "Dialogue|Data")
	static void GetAllDialoguesEventNames(FName ParticipantName, TArray<FName>& OutArray);

	// The dialogue console commands, through the dialogue module for the dialogue world; false (and a
	// report) when the module is not loaded.

	UFUNCTION(BlueprintCallable, Category = "Dialogue|Console")
	static bool RegisterDialogueConsoleCommands();

	UFUNCTION(BlueprintCallable, Category = "Dialogue|Console")
	static bool UnregisterDialogueConsoleCommands();

	// The dialogue world.

	// The world the dialogue objects use when they have none of their own: the persistent object's
	// world, else a play-in-editor world, else a game world; null (and a report) when there is none.
	UFUNCTION(BlueprintCallable, Category = "Dialogue|Persistence")
	static UWorld* GetDialogueWorld();

	// Remembers the object (weakly) whose world GetDialogueWorld answers first; null forgets it.
	UFUNCTION(BlueprintCallable, Category = "Dialogue|Persistence")
	static void SetDialoguePersistentWorldContextObject(const UObject* WorldContextObject);

	UFUNCTION(BlueprintCallable, Category = "Dialogue|Persistence")
	static void ClearDialoguePersistentWorldContextObject();

	// Weak: does not keep its object alive and reads as empty once the object is destroyed.
	static TWeakObjectPtr<const UObject> UserWorldContextObjectPtr;
};
