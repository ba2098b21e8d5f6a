/*
 * Answers queries over the dialogues now in memory, and passes history and console-command calls
 * on to the objects that own them. The name queries take one set per loaded dialogue, merge the
 * sets and return a sorted array; the variants with an out array append that same result. Since
 * they look at loaded objects alone, a complete answer needs LoadAllDialoguesIntoMemory to have
 * run first. History lives in the FDlgMemory singleton, so its callers share one map. Console
 * commands reach the module only while the module manager has it loaded.
 */
#include "DlgManager.h"

#include "DlgConditionCustom.h"
#include "DlgDialogue.h"
#include "DlgDialogueParticipant.h"
#include "DlgEventCustom.h"
#include "DlgHelper.h"
#include "DlgNodeData.h"
#include "DlgTextArgumentCustom.h"
#include "Engine/ObjectLibrary.h"
#include "EngineUtils.h"
#include "Interfaces/IPluginManager.h"
#include "IZevAvorevModule.h"
#include "Logging/DlgLogger.h"
#include "Modules/ModuleManager.h"
#include "Templates/Function.h"
#include "UObject/UObjectIterator.h"

namespace
{
	const TCHAR* const PluginName = TEXT("ZevAvorev");

	// The dialogue module when the module manager has it loaded; otherwise null and FunctionName's report.
	IZevAvorevModule* FindLoadedDialogueModule(const TCHAR* FunctionName)
	{
		// LoadModuleChecked would load a module that is not loaded yet, so this check comes first
		// and keeps a mere lookup from starting the module.
		if (!FModuleManager::Get().IsModuleLoaded(DIALOGUE_SYSTEM_PLUGIN_NAME))
		{
			FDlgLogger::Get().Errorf(TEXT("%s - The Dialogue System Module is NOT Loaded"), FunctionName);
			return nullptr;
		}
		return &FModuleManager::LoadModuleChecked<IZevAvorevModule>(DIALOGUE_SYSTEM_PLUGIN_NAME);
	}

	// "/Game", then the plug-in's content root without its trailing "/" when the plug-in is known.
	TArray<FString> GetDialogueLoadingPaths()
	{
		TArray<FString> Paths{FString(TEXT("/Game"))};
		// An unknown plug-in is no error: the list then holds "/Game" alone.
		if (const TSharedPtr<IPlugin> Plugin = IPluginManager::Get().FindPlugin(PluginName))
		{
			FString PluginPath = Plugin->GetMountedAssetPath();
			// A mounted path of "/ZevAvorev/" becomes "/ZevAvorev", the same form as "/Game"; a
			// path without the final slash stays as it is.
			PluginPath.RemoveFromEnd(TEXT("/"));
			Paths.Add(PluginPath);
		}
		return Paths;
	}

	// The union of one name set per dialogue in memory, sorted into a new array.
	TArray<FName> SortedUnionOverLoadedDialogues(TFunctionRef<TSet<FName>(const UDlgDialogue&)> GetNames)
	{
		// The set drops repeats, so a name used by three dialogues comes out once.
		TSet<FName> Union;
		for (const UDlgDialogue* Dialogue : UDlgManager::GetAllDialoguesFromMemory())
		{
			Union.Append(GetNames(*Dialogue));
		}
		TArray<FName> Sorted;
		FDlgHelper::AppendSortedSetToArray(Union, Sorted);
		return Sorted;
	}

	using FParticipantNamesGetter = TSet<FName> (UDlgDialogue::*)(FName) const;

	// Adapts the UDlgDialogue getters that need a participant name to the form the overload above
	// takes. TFunctionRef does not own the lambda, which is fine here because the lambda lives
	// until the call has returned.
	TArray<FName> SortedUnionOverLoadedDialogues(FParticipantNamesGetter Getter, FName ParticipantName)
	{
		return SortedUnionOverLoadedDialogues([Getter, ParticipantName](const UDlgDialogue& Dialogue)
		{
			return (Dialogue.*Getter)(ParticipantName);
		});
	}
}

// Returns how many dialogue assets were found, which is not a count of successful loads. bAsync
// only lifts the forced synchronous scan of the asset registry: assets the registry has not
// discovered yet are then left out, while those found are still loaded before the method returns.
int32 UDlgManager::LoadAllDialoguesIntoMemory(bool bAsync)
{
	UObjectLibrary* Library = UObjectLibrary::CreateLibrary(UDlgDialogue::StaticClass(), false, false);
	// Only a local pointer refers to the library, so rooting protects it from garbage collection
	// during the load. RemoveFromRoot must follow, or the library and the dialogues it holds would
	// stay in memory for good.
	Library->AddToRoot();
	const int32 Count = Library->LoadAssetDataFromPaths(GetDialogueLoadingPaths(), !bAsync);
	Library->LoadAssetsFromAssetData();
	// From here on the library can be collected, so the dialogues stay loaded only as long as
	// something else keeps them.
	Library->RemoveFromRoot();
	return Count;
}

// Walks the engine's table of live objects, so callers should not rely on the order of the result.
// Objects already marked for destruction are left out.
TArray<UDlgDialogue*> UDlgManager::GetAllDialoguesFromMemory()
{
	TArray<UDlgDialogue*> Dialogues;
	for (TObjectIterator<UDlgDialogue> It; It; ++It)
	{
		if (IsValid(*It))
		{
			Dialogues.Add(*It);
		}
	}
	return Dialogues;
}

// Reports the dialogues whose GUID was met earlier in the walk. The first holder is not in the
// result: three dialogues sharing one GUID give two entries, and which one is absent depends on
// the iteration order.
TArray<UDlgDialogue*> UDlgManager::GetDialoguesWithDuplicateGUIDs()
{
	TArray<UDlgDialogue*> Duplicates;
	TSet<FGuid> SeenGUIDs;
	for (UDlgDialogue* Dialogue : GetAllDialoguesFromMemory())
	{
		bool bAlreadySeen = false;
		SeenGUIDs.Add(Dialogue->GetGUID(), &bAlreadySeen);
		if (bAlreadySeen)
		{
			Duplicates.Add(Dialogue);
		}
	}
	return Duplicates;
}

// Weak pointers do not keep the actors alive, so a caller that stores the result must test each
// pointer before using it.
TArray<TWeakObjectPtr<AActor>> UDlgManager::GetAllWeakActorsWithDialogueParticipantInterface(UWorld* World)
{
	TArray<TWeakObjectPtr<AActor>> Actors;
	for (TActorIterator<AActor> It(World); It; ++It)
	{
		// Asking the class also finds actors whose Blueprint adds the interface, which a C++ cast
		// would miss.
		if (It->GetClass()->ImplementsInterface(UDlgDialogueParticipant::StaticClass()))
		{
			Actors.Add(*It);
		}
	}
	return Actors;
}

// Participants with the same name share one entry: two actors both named Guard give one key with
// two objects. The name is fetched through Execute_ so that Blueprint implementations are called
// too.
TMap<FName, FDlgObjectsArray> UDlgManager::GetObjectsMapWithDialogueParticipantInterface(UObject* WorldContextObject)
{
	TMap<FName, FDlgObjectsArray> ObjectsByName;
	for (UObject* Participant : GetObjectsWithDialogueParticipantInterface(WorldContextObject))
	{
		ObjectsByName.FindOrAdd(IDlgDialogueParticipant::Execute_GetParticipantName(Participant)).Array.Add(Participant);
	}
	return ObjectsByName;
}

// Hands out the live map by reference, not a snapshot, so later changes to that map show through
// it.
const TMap<FGuid, FDlgHistory>& UDlgManager::GetDialogueHistory()
{
	return FDlgMemory::GetInstance().GetHistoryMap();
}

void UDlgManager::SetDialogueHistory(const TMap<FGuid, FDlgHistory>& DlgHistory)
{
	// The memory's own map handed back in must survive the assignment unchanged.
	FDlgMemory& Memory = FDlgMemory::GetInstance();
	if (&DlgHistory != &Memory.GetHistoryMap())
	{
		Memory.SetHistoryMap(DlgHistory);
	}
}

void UDlgManager::ClearDialogueHistory()
{
	FDlgMemory::GetInstance().Empty();
}

bool UDlgManager::DoesObjectImplementDialogueParticipantInterface(const UObject* Object)
{
	return FDlgHelper::IsObjectImplementingInterface(Object, UDlgDialogueParticipant::StaticClass());
}

bool UDlgManager::IsObjectACustomCondition(const UObject* Object)
{
	return FDlgHelper::IsObjectAChildOf(Object, UDlgConditionCustom::StaticClass());
}

bool UDlgManager::IsObjectACustomEvent(const UObject* Object)
{
	return FDlgHelper::IsObjectAChildOf(Object, UDlgEventCustom::StaticClass());
}

bool UDlgManager::IsObjectACustomTextArgument(const UObject* Object)
{
	return FDlgHelper::IsObjectAChildOf(Object, UDlgTextArgumentCustom::StaticClass());
}

bool UDlgManager::IsObjectANodeData(const UObject* Object)
{
	return FDlgHelper::IsObjectAChildOf(Object, UDlgNodeData::StaticClass());
}

TArray<FName> UDlgManager::GetDialoguesParticipantNames()
{
	return SortedUnionOverLoadedDialogues([](const UDlgDialogue& Dialogue) { return Dialogue.GetParticipantNames(); });
}

TArray<FName> UDlgManager::GetDialoguesSpeakerStates()
{
	return SortedUnionOverLoadedDialogues([](const UDlgDialogue& Dialogue) { return Dialogue.GetSpeakerStates(); });
}

// This getter and the five below differ only in the member function they pass on, which must have
// the FParticipantNamesGetter signature.
TArray<FName> UDlgManager::GetDialoguesParticipantIntNames(FName ParticipantName)
{
	return SortedUnionOverLoadedDialogues(&UDlgDialogue::GetParticipantIntNames, ParticipantName);
}

TArray<FName> UDlgManager::GetDialoguesParticipantFloatNames(FName ParticipantName)
{
	return SortedUnionOverLoadedDialogues(&UDlgDialogue::GetParticipantFloatNames, ParticipantName);
}

TArray<FName> UDlgManager::GetDialoguesParticipantBoolNames(FName ParticipantName)
{
	return SortedUnionOverLoadedDialogues(&UDlgDialogue::GetParticipantBoolNames, ParticipantName);
}

TArray<FName> UDlgManager::GetDialoguesParticipantFNameNames(FName ParticipantName)
{
	return SortedUnionOverLoadedDialogues(&UDlgDialogue::GetParticipantFNameNames, ParticipantName);
}

TArray<FName> UDlgManager::GetDialoguesParticipantConditionNames(FName ParticipantName)
{
	return SortedUnionOverLoadedDialogues(&UDlgDialogue::GetParticipantConditionNames, ParticipantName);
}

TArray<FName> UDlgManager::GetDialoguesParticipantEventNames(FName ParticipantName)
{
	return SortedUnionOverLoadedDialogues(&UDlgDialogue::GetParticipantEventNames, ParticipantName);
}

// Appends without clearing: what the array already held stays in front, and only the added part is
// sorted and free of repeats. The same goes for the other out-array variants below.
void UDlgManager::GetAllDialoguesParticipantNames(TArray<FName>& OutArray)
{
	OutArray.Append(GetDialoguesParticipantNames());
}

void UDlgManager::GetAllDialoguesSpeakerStates(TArray<FName>& OutArray)
{
	OutArray.Append(GetDialoguesSpeakerStates());
}

void UDlgManager::GetAllDialoguesIntNames(FName ParticipantName, TArray<FName>& OutArray)
{
	OutArray.Append(GetDialoguesParticipantIntNames(ParticipantName));
}

void UDlgManager::GetAllDialoguesFloatNames(FName ParticipantName, TArray<FName>& OutArray)
{
	OutArray.Append(GetDialoguesParticipantFloatNames(ParticipantName));
}

void UDlgManager::GetAllDialoguesBoolNames(FName ParticipantName, TArray<FName>& OutArray)
{
	OutArray.Append(GetDialoguesParticipantBoolNames(ParticipantName));
}

void UDlgManager::GetAllDialoguesNameNames(FName ParticipantName, TArray<FName>& OutArray)
{
	OutArray.Append(GetDialoguesParticipantFNameNames(ParticipantName));
}

void UDlgManager::GetAllDialoguesConditionNames(FName ParticipantName, TArray<FName>& OutArray)
{
	OutArray.Append(GetDialoguesParticipantConditionNames(ParticipantName));
}

void UDlgManager::GetAllDialoguesEventNames(FName ParticipantName, TArray<FName>& OutArray)
{
	OutArray.Append(GetDialoguesParticipantEventNames(ParticipantName));
}

// Returns false only when the module is not loaded; having no world does not count as a failure.
bool UDlgManager::RegisterDialogueConsoleCommands()
{
	IZevAvorevModule* Module = FindLoadedDialogueModule(TEXT("RegisterDialogueConsoleCommands"));
	if (!Module)
	{
		return false;
	}
	// Without a world the module still gets the call, with an empty pointer.
	Module->RegisterConsoleCommands(TWeakObjectPtr<const UObject>(GetDialogueWorld()));
	return true;
}

bool UDlgManager::UnregisterDialogueConsoleCommands()
{
	IZevAvorevModule* Module = FindLoadedDialogueModule(TEXT("UnregisterDialogueConsoleCommands"));
	if (!Module)
	{
		return false;
	}
	Module->UnregisterConsoleCommands();
	return true;
}
