/*
 * Keeps the engine's list of world contexts and finds worlds through it or through an object. The
 * list owns its contexts: CreateNewWorldContext allocates one, and DestroyWorldContext or the
 * destructor frees it. Searches of the list take the first match in creation order. The on-screen
 * message calls pass straight through to the FOnScreenMessages singleton.
 */
#include "Engine/Engine.h"

#include "Engine/GameEngine.h"
#include "Engine/GameInstance.h"
#include "Engine/OnScreenMessages.h"
#include "Engine/World.h"
#include "EngineGlobals.h"
#include "Logging/LogMacros.h"
#include "Misc/AssertionMacros.h"
#include "UObject/GarbageCollection.h"

DEFINE_LOG_CATEGORY_STATIC(LogEngineObject, Log, All);

UEngine* GEngine = nullptr;

UEngine::~UEngine()
{
	for (FWorldContext* Context : WorldList.Contexts) { delete Context; }
	WorldList.Contexts.Empty();
	if (GEngine == this) { GEngine = nullptr; }
}

// The list stores pointers, so the returned reference stays valid while more contexts are added,
// until this one is destroyed. The counter only goes up: at 4 the name is Context_4, and the next
// context gets Context_5 even if this one is gone by then.
FWorldContext& UEngine::CreateNewWorldContext(EWorldType::Type WorldType)
{
	FWorldContext* Context = new FWorldContext();
	Context->WorldType = WorldType;
	Context->ContextHandle = FName(*FString::Printf(TEXT("Context_%d"), NextContextNumber++));
	WorldList.Contexts.Add(Context);
	return *Context;
}

// Removes the first match only. A null InWorld matches a context that has no world set.
void UEngine::DestroyWorldContext(UWorld* InWorld)
{
	for (int32 Index = 0; Index < WorldList.Contexts.Num(); ++Index)
	{
		if (WorldList.Contexts[Index]->ThisCurrentWorld == InWorld)
		{
			// The owning game instance must not keep pointing at the context.
			UGameInstance* GameInstance = WorldList.Contexts[Index]->OwningGameInstance;
			if (GameInstance && GameInstance->GetWorldContext() == WorldList.Contexts[Index]) { GameInstance->SetWorldContext(nullptr); }
			delete WorldList.Contexts[Index];
			WorldList.Contexts.RemoveAt(Index);
			return;
		}
	}
}

FWorldContext* UEngine::GetWorldContextFromWorld(const UWorld* InWorld)
{
	for (FWorldContext* Context : WorldList.Contexts)
	{
		// A context without a world holds null, so a null InWorld has to be refused here or it
		// would match that context.
		if (InWorld && Context->ThisCurrentWorld == InWorld) { return Context; }
	}
	return nullptr;
}

UWorld* UEngine::GetWorldFromContextObject(const UObject* Object, EGetWorldErrorMode ErrorMode) const
{
	if (!Object)
	{
		// Where checks are compiled out, this mode falls through to the null return without
		// logging.
		if (ErrorMode == EGetWorldErrorMode::Assert) { check(Object); }
		if (ErrorMode == EGetWorldErrorMode::LogAndReturnNull)
		{
			UE_LOG(LogEngineObject, Warning, TEXT("A null object was passed as a world context object to UEngine::GetWorldFromContextObject()."));
		}
		return nullptr;
	}
	UWorld* World = Object->GetWorld();
	if (!World)
	{
		if (ErrorMode == EGetWorldErrorMode::Assert) { check(World); }
		if (ErrorMode == EGetWorldErrorMode::LogAndReturnNull)
		{
			UE_LOG(LogEngineObject, Warning, TEXT("No world was found for object (%s) passed in to UEngine::GetWorldFromContextObject()."), *Object->GetFullName());
		}
	}
	return World;
}

UWorld* UEngine::GetCurrentPlayWorld() const
{
	for (const FWorldContext& Context : WorldList)
	{
		if (Context.World() && Context.World()->IsGameWorld()) { return Context.World(); }
	}
	return nullptr;
}

// Contexts are plain heap structs that the garbage collector does not visit by itself. Without
// this report, a world or game instance held only by a context could be collected.
void UEngine::AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector)
{
	UEngine* This = static_cast<UEngine*>(InThis);
	for (FWorldContext* Context : This->WorldList.Contexts)
	{
		Collector.AddReferencedObject(Context->ThisCurrentWorld, This);
		Collector.AddReferencedObject(Context->OwningGameInstance, This);
	}
}

void UEngine::AddOnScreenDebugMessage(uint64 Key, float TimeToDisplay, FColor DisplayColor, const FString& DebugMessage, bool bNewerOnTop, const FVector2D& TextScale)
{
	FOnScreenMessages::Get().Add(Key, TimeToDisplay, DisplayColor, DebugMessage, bNewerOnTop, TextScale);
}

void UEngine::RemoveOnScreenDebugMessage(uint64 Key)
{
	FOnScreenMessages::Get().Remove(Key);
}

void UEngine::ClearOnScreenDebugMessages()
{
	FOnScreenMessages::Get().Clear();
}
