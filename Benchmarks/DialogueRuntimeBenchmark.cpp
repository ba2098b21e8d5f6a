// A sample dialogue played as the game plays it: UDlgManager::StartDialogue with the sample map's
// characters, then the first option chosen until the dialogue ends (Content/Dialogues/Shop: two
// potions bought, then no gold for a third, through conditions, events, text arguments and a proxy).
// BM_StartAndWalk reports walks per second. Afterwards the memory held is printed (live objects, object
// slots and resident bytes) after each of three runs of 10,000 started-and-finished dialogues with
// collections in between: the live objects must not grow from one run to the next.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include <unistd.h>

#include "DlgContext.h"
#include "DlgDialogue.h"
#include "DlgManager.h"
#include "Engine/MapLoader.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "GameFramework/Actor.h"
#include "GameModules.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Paths.h"
#include "Modules/ModuleManager.h"
#include "UObject/GarbageCollection.h"
#include "UObject/PropertyTypes.h"
#include "UObject/UObjectArray.h"
#include "UObject/UObjectGlobals.h"
#include "VXReflectionHelper.h"

namespace
{
	const FName Gold(TEXT("Gold"));
	const FName Potions(TEXT("Potions"));

	struct FSample
	{
		UDlgDialogue* Dialogue = nullptr;
		TArray<UObject*> Participants;
		UObject* Player = nullptr;
	};

	FSample& Sample()
	{
		static FSample Instance;
		return Instance;
	}

	AActor* FindActor(UWorld* World, const TCHAR* Name)
	{
		for (TActorIterator<AActor> It(World); It; ++It)
		{
			if (It->GetName() == Name) { return *It; }
		}
		return nullptr;
	}

	// The game's start-up, reduced to what a dialogue needs: the modules, the configuration, the sample
	// map's characters and the sample dialogue.
	bool LoadSample()
	{
		FPaths::SetProjectDir(TEXT(QUORIN_PROJECT_ROOT "/"));
		LinkGameModules();
		FConfigCacheIni::InitializeConfigSystem();
		FModuleManager::Get().LoadAllRegisteredModules();

		UWorld* World = UWorld::CreateWorld(EWorldType::Game, false);
		if (!FMapLoader::LoadMap(World, TEXT("/Game/Maps/Entry"))) { return false; }
		FSample& Loaded = Sample();
		Loaded.Dialogue = LoadObject<UDlgDialogue>(nullptr, TEXT("/Game/Dialogues/Shop.Shop"));
		Loaded.Player = FindActor(World, TEXT("Player"));
		UObject* Guide = FindActor(World, TEXT("Guide"));
		if (!Loaded.Dialogue || !Loaded.Player || !Guide) { return false; }
		Loaded.Dialogue->AddToRoot();
		Loaded.Participants = {Loaded.Player, Guide};
		return true;
	}

	// One dialogue from its start to its end; the number of choices made, or -1 when it did not start.
	int32 PlayOnce()
	{
		FSample& Played = Sample();
		// The same purse every time, so every walk takes the same path.
		FVXReflectionHelper::SetVariable<FIntProperty>(Played.Player, Gold, 25);
		FVXReflectionHelper::SetVariable<FIntProperty>(Played.Player, Potions, 0);
		UDlgContext* Context = UDlgManager::StartDialogue(Played.Dialogue, Played.Participants);
		if (!Context) { return -1; }
		int32 Choices = 0;
		while (Context->ChooseOption(0)) { ++Choices; }
		return Choices + 1;
	}

	void BM_StartAndWalk(benchmark::State& State)
	{
		int64 Walks = 0;
		int32 Choices = 0;
		for (auto _ : State)
		{
			Choices = PlayOnce();
			benchmark::DoNotOptimize(Choices);
			// Finished contexts are garbage; the collector takes them now and then, as a game's does.
			if (++Walks % 1000 == 0)
			{
				State.PauseTiming();
				CollectGarbage();
				State.ResumeTiming();
			}
		}
		if (Choices < 0) { State.SkipWithError("the sample dialogue did not start"); }
		State.counters["walks/s"] = benchmark::Counter(double(Walks), benchmark::Counter::kIsRate);
		State.counters["choices/walk"] = double(Choices);
		CollectGarbage();
	}
	BENCHMARK(BM_StartAndWalk);

	int64 ResidentBytes()
	{
		long Pages = 0;
		long Resident = 0;
		FILE* Statm = std::fopen("/proc/self/statm", "r");
		if (!Statm) { return -1; }
		const bool bRead = std::fscanf(Statm, "%ld %ld", &Pages, &Resident) == 2;
		std::fclose(Statm);
		return bRead ? int64(Resident) * int64(sysconf(_SC_PAGESIZE)) : -1;
	}

	void PrintMemory(const char* When)
	{
		std::printf("%-38s live objects %7d, object slots %8d, resident %10lld bytes\n", When, GUObjectArray.GetObjectArrayNumMinusAvailable(),
			GUObjectArray.GetObjectArrayNum(), (long long)ResidentBytes());
	}

	// Collects after every hundred dialogues, as a game collects now and then, and once more at the end.
	void PlayAndCollect(int32 Dialogues)
	{
		for (int32 Index = 1; Index <= Dialogues; ++Index)
		{
			PlayOnce();
			if (Index % 100 == 0) { CollectGarbage(); }
		}
		CollectGarbage();
	}

	void PrintMemoryHeld()
	{
		constexpr int32 Dialogues = 10000;
		std::printf("\nMemory held after runs of 10,000 started-and-finished dialogues, collected every 100 and at the end:\n");
		PlayAndCollect(Dialogues);
		PrintMemory("after the first run (the baseline)");
		PlayAndCollect(Dialogues);
		PrintMemory("after the second run");
		PlayAndCollect(Dialogues);
		PrintMemory("after the third run");
		std::printf("(An object slot is %d bytes; freed slots are reused, so the slots follow the peak of live objects.)\n", int(sizeof(FUObjectItem)));
	}
}

int main(int argc, char** argv)
{
	if (!LoadSample())
	{
		std::fprintf(stderr, "The sample map or dialogue could not be loaded from %s\n", QUORIN_PROJECT_ROOT);
		return 1;
	}
	benchmark::Initialize(&argc, argv);
	if (benchmark::ReportUnrecognizedArguments(argc, argv)) { return 1; }
	benchmark::RunSpecifiedBenchmarks();
	benchmark::Shutdown();
	PrintMemoryHeld();
	return 0;
}
