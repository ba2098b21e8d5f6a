/*
 * Starts and resumes dialogues and finds the objects that can take part in them. The start and
 * resume calls all end in StartNewContext, which turns the participant array into a map by name,
 * creates a context and lets a lambda start it; null comes back if the conversion or the start
 * fails. StartDialogueWithDefaultParticipants builds that array itself by searching the world's
 * actors and the objects they refer to. Separately, GetDialogueWorld looks for a world, preferring
 * the one behind a static weak pointer that callers set and clear.
 */
#include "DlgManager.h"

#include "DlgContext.h"
#include "DlgDialogue.h"
#include "DlgDialogueParticipant.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "EngineGlobals.h"
#include "EngineUtils.h"
#include "Logging/DlgLogger.h"
#include "Templates/Function.h"
#include "UObject/PropertyTypes.h"

// Being weak, this does not keep the object alive; once the object is gone, GetDialogueWorld falls
// back to searching the engine's worlds.
TWeakObjectPtr<const UObject> UDlgManager::UserWorldContextObjectPtr;

namespace
{
	// Converts the participants (reporting), then lets Start start a new context whose outer is the first
	// participant. A context that does not start is referenced by nobody and goes with the next collection.
	UDlgContext* StartNewContext(const FString& ContextString, UDlgDialogue* Dialogue, const TArray<UObject*>& Participants,
		TFunctionRef<bool(UDlgContext&, const TMap<FName, UObject*>&)> Start)
	{
		TMap<FName, UObject*> ParticipantsMap;
		// Must come before the context is created: Participants[0] is read below without a check
		// of its own, so an empty array has to be refused here.
		if (!UDlgContext::ConvertArrayOfParticipantsToMap(ContextString, Dialogue, Participants, ParticipantsMap, true))
		{
			return nullptr;
		}
		// The outer does not keep the context alive; whoever receives the context has to hold a
		// reference to it.
		UDlgContext* Context = NewObject<UDlgContext>(Participants[0]);
		return Start(*Context, ParticipantsMap) ? Context : nullptr;
	}

	// The world's participants that answer to the dialogue's names: per name (in the order of the
	// dialogue's names) and all together (in collection order).
	void CollectDefaultParticipants(UObject* WorldContextObject, const UDlgDialogue& Dialogue,
		TMap<FName, TArray<UObject*>>& OutObjectsByName, TArray<UObject*>& OutParticipants)
	{
		// Each name gets an empty array first. That makes the map a filter for the candidates
		// below and leaves names nobody answers to visible as empty entries.
		for (const FName& ParticipantName : Dialogue.GetParticipantNames())
		{
			OutObjectsByName.Add(ParticipantName);
		}
		for (UObject* Candidate : UDlgManager::GetObjectsWithDialogueParticipantInterface(WorldContextObject))
		{
			if (TArray<UObject*>* Objects = OutObjectsByName.Find(IDlgDialogueParticipant::Execute_GetParticipantName(Candidate)))
			{
				Objects->AddUnique(Candidate);
				OutParticipants.AddUnique(Candidate);
			}
		}
	}

	// Reports the names without an object and those with several ("Object(Name)" per object); true
	// when there was either.
	bool ReportMissingOrAmbiguousParticipants(const UDlgDialogue& Dialogue, const TMap<FName, TArray<UObject*>>& ObjectsByName)
	{
		TArray<FString> MissingNames;
		TArray<FString> AmbiguousEntries;
		// Example: for the names Guard and Merchant, two guards and no merchant give the missing
		// name "Merchant" and the ambiguous entries "GuardA(Guard)" and "GuardB(Guard)". A name
		// with exactly one object adds nothing.
		for (const auto& Pair : ObjectsByName)
		{
			if (Pair.Value.Num() == 0)
			{
				MissingNames.Add(Pair.Key.ToString());
			}
			else if (Pair.Value.Num() > 1)
			{
				for (const UObject* Object : Pair.Value)
				{
					AmbiguousEntries.Add(FString::Printf(TEXT("%s(%s)"), *Object->GetName(), *Pair.Key.ToString()));
				}
			}
		}

		if (MissingNames.Num() > 0)
		{
			FDlgLogger::Get().Errorf(TEXT("StartDialogueWithDefaultParticipants - FAILED to start the Dialogue = `%s` because no object in the world answers to the Participant Names = `%s`"),
				*Dialogue.GetName(), *FString::Join(MissingNames, TEXT(", ")));
		}
		// Not an else: both kinds of problem are logged in one attempt.
		if (AmbiguousEntries.Num() > 0)
		{
			FDlgLogger::Get().Errorf(TEXT("StartDialogueWithDefaultParticipants - FAILED to start the Dialogue = `%s` because several objects answer to one Participant Name: `%s`"),
				*Dialogue.GetName(), *FString::Join(AmbiguousEntries, TEXT(", ")));
		}
		return MissingNames.Num() > 0 || AmbiguousEntries.Num() > 0;
	}
}

UDlgContext* UDlgManager::StartDialogueWithContext(const FString& ContextString, UDlgDialogue* Dialogue, const TArray<UObject*>& Participants)
{
	// StartMonologue, for example, reports as "StartMonologue - StartDialogue", while an empty
	// ContextString gives just "StartDialogue".
	const FString ContextMessage = ContextString.IsEmpty() ? FString(TEXT("StartDialogue"))
		: FString::Printf(TEXT("%s - StartDialogue"), *ContextString);
	// Capturing by reference relies on StartNewContext calling the lambda before it returns; a
	// TFunctionRef does not own its callable and must not be stored for later.
	return StartNewContext(ContextMessage, Dialogue, Participants, [&](UDlgContext& Context, const TMap<FName, UObject*>& ParticipantsMap)
	{
		return Context.StartWithContext(ContextMessage, Dialogue, ParticipantsMap);
	});
}

UDlgContext* UDlgManager::StartDialogue(UDlgDialogue* Dialogue, const TArray<UObject*>& Participants)
{
	return StartDialogueWithContext(TEXT("StartDialogue"), Dialogue, Participants);
}

UDlgContext* UDlgManager::StartMonologue(UDlgDialogue* Dialogue, UObject* Participant)
{
	// Null participants are not filtered by these wrappers; they reach the conversion as they are.
	return StartDialogueWithContext(TEXT("StartMonologue"), Dialogue, {Participant});
}

UDlgContext* UDlgManager::StartDialogue2(UDlgDialogue* Dialogue, UObject* Participant0, UObject* Participant1)
{
	return StartDialogueWithContext(TEXT("StartDialogue2"), Dialogue, {Participant0, Participant1});
}

UDlgContext* UDlgManager::StartDialogue3(UDlgDialogue* Dialogue, UObject* Participant0, UObject* Participant1, UObject* Participant2)
{
	return StartDialogueWithContext(TEXT("StartDialogue3"), Dialogue, {Participant0, Participant1, Participant2});
}

UDlgContext* UDlgManager::StartDialogue4(UDlgDialogue* Dialogue, UObject* Participant0, UObject* Participant1, UObject* Participant2, UObject* Participant3)
{
	return StartDialogueWithContext(TEXT("StartDialogue4"), Dialogue, {Participant0, Participant1, Participant2, Participant3});
}

UDlgContext* UDlgManager::StartDialogueWithDefaultParticipants(UObject* WorldContextObject, UDlgDialogue* Dialogue)
{
	// Checked here because the dialogue is dereferenced below, well before the conversion gets to
	// see it.
	if (!IsValid(Dialogue))
	{
		FDlgLogger::Get().Error(TEXT("StartDialogueWithDefaultParticipants - FAILED to start dialogue because the Dialogue is INVALID (is nullptr)!"));
		return nullptr;
	}

	TMap<FName, TArray<UObject*>> ObjectsByName;
	TArray<UObject*> Participants;
	CollectDefaultParticipants(WorldContextObject, *Dialogue, ObjectsByName, Participants);
	// Without a world there are no candidates, so every name is reported as missing. A dialogue
	// without names reports nothing, and the empty array goes on to the conversion.
	if (ReportMissingOrAmbiguousParticipants(*Dialogue, ObjectsByName))
	{
		return nullptr;
	}
	return StartDialogueWithContext(TEXT("StartDialogueWithDefaultParticipants"), Dialogue, Participants);
}

bool UDlgManager::CanStartDialogue(UDlgDialogue* Dialogue, const TArray<UObject*>& Participants)
{
	TMap<FName, UObject*> ParticipantsMap;
	// The last argument turns reporting off, as this is only a question. No context is created,
	// and CanBeStarted is asked only about a map that converted successfully.
	return UDlgContext::ConvertArrayOfParticipantsToMap(TEXT("CanStartDialogue"), Dialogue, Participants, ParticipantsMap, false)
		&& UDlgContext::CanBeStarted(Dialogue, ParticipantsMap);
}

UDlgContext* UDlgManager::ResumeDialogueFromNodeIndex(UDlgDialogue* Dialogue, const TArray<UObject*>& Participants, int32 StartIndex,
	const TSet<int32>& AlreadyVisitedNodes, bool bFireEnterEvents)
{
	const FString ContextString(TEXT("ResumeDialogueFromNodeIndex"));
	return StartNewContext(ContextString, Dialogue, Participants, [&](UDlgContext& Context, const TMap<FName, UObject*>& ParticipantsMap)
	{
		FDlgHistory History;
		// Only the visited indices are filled in here, and only the GUIDs in the GUID variant
		// below; the other set in the history is left as constructed.
		History.VisitedNodeIndices = AlreadyVisitedNodes;
		return Context.StartWithContextFromNodeIndex(ContextString, Dialogue, ParticipantsMap, StartIndex, History, bFireEnterEvents);
	});
}

UDlgContext* UDlgManager::ResumeDialogueFromNodeGUID(UDlgDialogue* Dialogue, const TArray<UObject*>& Participants, const FGuid& StartNodeGUID,
	const TSet<FGuid>& AlreadyVisitedNodes, bool bFireEnterEvents)
{
	const FString ContextString(TEXT("ResumeDialogueFromNodeGUID"));
	return StartNewContext(ContextString, Dialogue, Participants, [&](UDlgContext& Context, const TMap<FName, UObject*>& ParticipantsMap)
	{
		FDlgHistory History;
		History.VisitedNodeGUIDs = AlreadyVisitedNodes;
		return Context.StartWithContextFromNodeGUID(ContextString, Dialogue, ParticipantsMap, StartNodeGUID, History, bFireEnterEvents);
	});
}

TArray<UObject*> UDlgManager::GetObjectsWithDialogueParticipantInterface(UObject* WorldContextObject)
{
	TArray<UObject*> Participants;
	UWorld* World = WorldContextObject && GEngine
		? GEngine->GetWorldFromContextObject(WorldContextObject, EGetWorldErrorMode::LogAndReturnNull) : nullptr;
	if (!World)
	{
		return Participants;
	}

	// One set serves all actors, so an object that several of them refer to is listed once, at its
	// first meeting.
	TSet<UObject*> VisitedSet;
	for (TActorIterator<AActor> It(World); It; ++It)
	{
		GatherParticipantsRecursive(*It, Participants, VisitedSet);
	}
	return Participants;
}

void UDlgManager::GatherParticipantsRecursive(UObject* Object, TArray<UObject*>& ObjectsArray, TSet<UObject*>& VisitedSet)
{
	// Depth first with an explicit stack: an object's references are pushed in reverse property order,
	// so they are popped (and visited) in property order, each object at its first meeting.
	TArray<UObject*> Stack{Object};
	TArray<UObject*> References;
	while (Stack.Num() > 0)
	{
		UObject* Current = Stack.Pop();
		if (!IsValid(Current))
		{
			continue;
		}
		bool bAlreadyVisited = false;
		// Marked when popped, not when pushed: an object may wait on the stack several times, and
		// marking it earlier would change the visiting order. This check also ends reference
		// cycles.
		VisitedSet.Add(Current, &bAlreadyVisited);
		if (bAlreadyVisited)
		{
			continue;
		}

		// Objects that are not participants are still searched, so a participant held by an
		// ordinary actor is found.
		if (Current->GetClass()->ImplementsInterface(UDlgDialogueParticipant::StaticClass()))
		{
			ObjectsArray.Add(Current);
		}

		References.Reset();
		// PropertyLink includes inherited properties. Only direct object properties are followed;
		// references inside arrays, maps or structs are not. The walk is not limited to objects
		// the actor owns.
		for (const FProperty* Property = Current->GetClass()->PropertyLink; Property; Property = Property->PropertyLinkNext)
		{
			if (const FObjectProperty* ObjectProperty = CastField<FObjectProperty>(Property))
			{
				References.Add(ObjectProperty->GetObjectPropertyValue_InContainer(Current));
			}
		}
		// Example: references A, B are pushed as B, A. Pop then takes A, and everything first
		// reached through A is visited before B.
		for (int32 Index = References.Num() - 1; Index >= 0; --Index)
		{
			Stack.Add(References[Index]);
		}
	}
}

// Tries three sources in order: the object set by the user, a play-in-editor world, then the first
// game world. A set object that has no world does not end the search.
UWorld* UDlgManager::GetDialogueWorld()
{
	if (UserWorldContextObjectPtr.IsValid())
	{
		if (const UObject* WorldContextObject = UserWorldContextObjectPtr.Get())
		{
			if (UWorld* World = WorldContextObject->GetWorld())
			{
				return World;
			}
		}
	}

	if (GEngine)
	{
		// Play in editor: a standalone world, or the first client when a listen server runs beside it.
		for (const FWorldContext& Context : GEngine->GetWorldContexts())
		{
			UWorld* World = Context.World();
			if (World && World->IsPlayInEditor()
				&& (World->GetNetMode() == NM_Standalone || (World->GetNetMode() == NM_Client && Context.PIEInstance == 2)))
			{
				return World;
			}
		}

		// Outside the editor the loop above matches nothing and this one decides. It also accepts
		// play-in-editor worlds the first loop passed over, such as a listen server's.
		for (const FWorldContext& Context : GEngine->GetWorldContexts())
		{
			UWorld* World = Context.World();
			if (World && World->IsGameWorld())
			{
				return World;
			}
		}
	}

	FDlgLogger::Get().Error(TEXT("GetDialogueWorld - Could NOT find any valid world. Call SetDialoguePersistentWorldContextObject in the Being Play of your GameMode"));
	return nullptr;
}

void UDlgManager::SetDialoguePersistentWorldContextObject(const UObject* WorldContextObject)
{
	// A later call replaces the earlier object, and passing null has the same effect as clearing.
	UserWorldContextObjectPtr = WorldContextObject;
}

void UDlgManager::ClearDialoguePersistentWorldContextObject()
{
	UserWorldContextObjectPtr.Reset();
}
