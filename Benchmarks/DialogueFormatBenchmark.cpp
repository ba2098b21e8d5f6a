// Export and import of a generated dialogue (speech nodes with edges, conditions, events and text
// arguments) in the block-structured format and in JSON, at 1,000 and 10,000 nodes, through the
// readers and writers on the dialogue object (no files). Every benchmark counts the bytes of the text
// it writes or reads (UTF-8). After the runs a summary prints each case's throughput as a multiple of
// the raw JSON parse of the same dialogue's JSON text, and the cost per node at both sizes, which stays
// flat when every step is linear. On a shared machine run it with --benchmark_repetitions=5: the
// summary then uses the medians.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "Containers/StringConv.h"
#include "DlgDialogue.h"
#include "IO/DlgConfigParser.h"
#include "IO/DlgConfigWriter.h"
#include "IO/DlgJsonParser.h"
#include "IO/DlgJsonWriter.h"
#include "Json.h"
#include "Math/MathUtility.h"
#include "Misc/OutputDeviceRedirector.h"
#include "Modules/ModuleManager.h"
#include "Nodes/DlgNode_Speech.h"
#include "Nodes/DlgNode_Start.h"
#include "UObject/GarbageCollection.h"
#include "UObject/Package.h"
#include "UObject/PropertyTypes.h"
#include "UObject/UObjectGlobals.h"
#include "ZevAvorevModuleLinks.h"

namespace
{
	// The platform's seeded generator, so every run measures the same dialogue.
	struct FRandom
	{
		// The state belongs to FMath and not to this struct, so constructing another FRandom
		// restarts the sequence for every user. MakeDialogue makes one and passes it on by
		// reference.
		FRandom() { FMath::RandInit(20240601); }
		int32 Range(int32 Min, int32 Max) { return FMath::RandRange(Min, Max); }
		uint32 Bits() { return uint32(FMath::Rand()) << 16 ^ uint32(FMath::Rand()); }
		// The draw is 1 to 100 inclusive: 50 holds for 1 to 50, 0 never holds and 100 always does.
		bool Chance(int32 Percent) { return Range(1, 100) <= Percent; }
	};

	// The accented word has four characters but five UTF-8 bytes, so character and byte counts of
	// the texts differ. The braced word is the placeholder that TextArgument's DisplayString
	// names.
	const TCHAR* const Words[] = {TEXT("the"), TEXT("door"), TEXT("opens"), TEXT("slowly"), TEXT("and"), TEXT("you"), TEXT("see"), TEXT("a"), TEXT("lantern"),
		TEXT("burning"), TEXT("in"), TEXT("dark"), TEXT("hall"), TEXT("remember"), TEXT("promise"), TEXT("river"), TEXT("night"), TEXT("caf\u00e9"), TEXT("{name}")};
	const TCHAR* const Participants[] = {TEXT("Zev"), TEXT("Avorev"), TEXT("Narrator"), TEXT("Guard_01"), TEXT("Merchant")};

	// The dialogue's members are protected; generated data goes in through reflection, as the readers put it.
	template <typename T>
	T& Member(const UStruct* Struct, void* Container, const TCHAR* Name)
	{
		// The name alone selects the field, so T must be the property's exact C++ type and
		// Container must point to an instance of Struct.
		const FProperty* Property = Struct->FindPropertyByName(FName(Name));
		// A misspelt or renamed field gives null from the look-up; the check stops there, ahead of
		// the dereference.
		check(Property != nullptr);
		return *Property->ContainerPtrToValuePtr<T>(Container);
	}

	template <typename T>
	T& Member(UObject* Object, const TCHAR* Name)
	{
		// The run-time class is searched, so Fill can pass a plain UDlgNode pointer for start and
		// speech nodes alike.
		return Member<T>(Object->GetClass(), Object, Name);
	}

	template <typename StructType, typename T>
	T& StructMember(StructType& Struct, const TCHAR* Name)
	{
		return Member<T>(StructType::StaticStruct(), &Struct, Name);
	}

	FString Sentence(FRandom& Random)
	{
		FString Text;
		// The length is drawn once, in the initialiser. Counting down makes Count 1 at the last
		// word, which gets the full stop: a draw of 4 gives three words followed by spaces and one
		// by the stop.
		for (int32 Count = Random.Range(4, 14); Count > 0; --Count)
		{
			Text += Words[Random.Range(0, int32(UE_ARRAY_COUNT(Words)) - 1)];
			Text += Count > 1 ? TEXT(" ") : TEXT(".");
		}
		return Text;
	}

	FName Participant(FRandom& Random) { return FName(Participants[Random.Range(0, int32(UE_ARRAY_COUNT(Participants)) - 1)]); }
	// Range includes both ends, so there are 41 possible names, Var_0 to Var_40, and they repeat
	// across the dialogue.
	FName Variable(FRandom& Random) { return FName(*FString::Printf(TEXT("Var_%d"), Random.Range(0, 40))); }

	FDlgCondition Condition(FRandom& Random)
	{
		FDlgCondition Condition;
		// The type is cast from a number, so reordering the enumerators behind values 0 to 3
		// changes what is generated, and with it the measured text.
		StructMember<FDlgCondition, EDlgConditionType>(Condition, TEXT("ConditionType")) = EDlgConditionType(Random.Range(0, 3));
		StructMember<FDlgCondition, FName>(Condition, TEXT("ParticipantName")) = Participant(Random);
		StructMember<FDlgCondition, FName>(Condition, TEXT("CallbackName")) = Variable(Random);
		StructMember<FDlgCondition, int32>(Condition, TEXT("IntValue")) = Random.Range(-100, 100);
		// Eighths are exact in binary: a draw of 1 gives 0.125 and 1000 gives 125, with no
		// rounding before the value is written.
		StructMember<FDlgCondition, float>(Condition, TEXT("FloatValue")) = float(Random.Range(0, 1000)) / 8.f;
		return Condition;
	}

	FDlgEvent Event(FRandom& Random)
	{
		FDlgEvent Event;
		StructMember<FDlgEvent, FName>(Event, TEXT("ParticipantName")) = Participant(Random);
		StructMember<FDlgEvent, FName>(Event, TEXT("EventName")) = Variable(Random);
		StructMember<FDlgEvent, int32>(Event, TEXT("IntValue")) = Random.Range(0, 10);
		// This binds a bool reference, so the field has to be a whole bool and not one bit of a
		// bit-field.
		StructMember<FDlgEvent, bool>(Event, TEXT("bDelta")) = Random.Chance(50);
		return Event;
	}

	FDlgTextArgument TextArgument(FRandom& Random)
	{
		FDlgTextArgument Argument;
		StructMember<FDlgTextArgument, FString>(Argument, TEXT("DisplayString")) = TEXT("name");
		StructMember<FDlgTextArgument, FName>(Argument, TEXT("ParticipantName")) = Participant(Random);
		StructMember<FDlgTextArgument, FName>(Argument, TEXT("VariableName")) = Variable(Random);
		return Argument;
	}

	// Every node a speech node with 1-3 edges (0-2 conditions each, a text with an argument), 0-2 enter
	// conditions, 1-2 enter events and a text argument; one start node leads to the first nodes.
	UDlgDialogue* MakeDialogue(int32 NodeCount)
	{
		// Seeding on each call makes a dialogue's content independent of which size was built
		// first.
		FRandom Random;
		UPackage* Package = CreatePackage(*FString::Printf(TEXT("/Game/Benchmarks/Dialogue_%d"), NodeCount));
		UDlgDialogue* Dialogue = NewObject<UDlgDialogue>(Package, UDlgDialogue::StaticClass(), FName(*FString::Printf(TEXT("Dialogue_%d"), NodeCount)));
		// The collector does not see the pointer kept in GetDialogue's static map. Without the
		// root, the CollectGarbage in FreshDialogue would destroy this dialogue while later
		// benchmarks still need it.
		Dialogue->AddToRoot();
		Member<FName>(Dialogue, TEXT("Name")) = FName(TEXT("Benchmark"));
		Member<FGuid>(Dialogue, TEXT("GUID")) = FGuid(1, 2, 3, uint32(NodeCount));

		auto Fill = [&Random, NodeCount](UDlgNode* Node, int32 Index)
		{
			Member<FName>(Node, TEXT("OwnerName")) = Participant(Random);
			// The first part alone keeps GUIDs distinct within a dialogue, whatever the random
			// parts are: the start node's -1 gives 0, node 0 gives 1, and so on.
			Member<FGuid>(Node, TEXT("NodeGUID")) = FGuid(uint32(Index + 1), Random.Bits(), Random.Bits(), Random.Bits());
			TArray<FDlgEdge>& Children = Member<TArray<FDlgEdge>>(Node, TEXT("Children"));
			for (int32 Edge = Random.Range(1, 3); Edge > 0; --Edge)
			{
				// The reference holds only until the next element is added to Children, so each
				// pass finishes its edge before the loop adds another.
				FDlgEdge& Child = Children.AddDefaulted_GetRef();
				// The target is an index, so it may name a node not created yet. An edge can lead
				// back to its own node or repeat another's target. NodeCount must be at least 1
				// for the range to be valid.
				StructMember<FDlgEdge, int32>(Child, TEXT("TargetIndex")) = Random.Range(0, NodeCount - 1);
				StructMember<FDlgEdge, FText>(Child, TEXT("Text")) = FText::FromString(Sentence(Random));
				StructMember<FDlgEdge, TArray<FDlgTextArgument>>(Child, TEXT("TextArguments")).Add(TextArgument(Random));
				for (int32 Count = Random.Range(0, 2); Count > 0; --Count)
				{
					StructMember<FDlgEdge, TArray<FDlgCondition>>(Child, TEXT("Conditions")).Add(Condition(Random));
				}
			}
			for (int32 Count = Random.Range(0, 2); Count > 0; --Count)
			{
				Member<TArray<FDlgCondition>>(Node, TEXT("EnterConditions")).Add(Condition(Random));
			}
			for (int32 Count = Random.Range(1, 2); Count > 0; --Count)
			{
				Member<TArray<FDlgEvent>>(Node, TEXT("EnterEvents")).Add(Event(Random));
			}
		};

		UDlgNode* Start = NewObject<UDlgNode_Start>(Dialogue);
		Fill(Start, -1);
		// The start node goes into its own array and is left out of Nodes and the GUID map, so
		// Nodes holds exactly NodeCount entries, the number Import checks.
		Member<TArray<UDlgNode*>>(Dialogue, TEXT("StartNodes")).Add(Start);
		TArray<UDlgNode*>& Nodes = Member<TArray<UDlgNode*>>(Dialogue, TEXT("Nodes"));
		TMap<FGuid, int32>& GUIDs = Member<TMap<FGuid, int32>>(Dialogue, TEXT("NodesGUIDToIndexMap"));
		for (int32 Index = 0; Index < NodeCount; ++Index)
		{
			UDlgNode_Speech* Node = NewObject<UDlgNode_Speech>(Dialogue);
			Fill(Node, Index);
			Member<FText>(Node, TEXT("Text")) = FText::FromString(Sentence(Random));
			Member<FName>(Node, TEXT("SpeakerState")) = FName(TEXT("Calm"));
			Member<TArray<FDlgTextArgument>>(Node, TEXT("TextArguments")).Add(TextArgument(Random));
			// Add returns the slot the node landed in, so the map's index and the array cannot
			// disagree.
			GUIDs.Add(Node->GetGUID(), Nodes.Add(Node));
		}
		return Dialogue;
	}

	// One size's source dialogue, its two texts and their byte lengths. A null Dialogue marks an
	// entry that is not filled yet.
	struct FDialogueTexts
	{
		UDlgDialogue* Dialogue = nullptr;
		FString Block;
		FString Json;
		int64 BlockBytes = 0;
		int64 JsonBytes = 0;
	};

	// Converts the whole text just to measure it, so it is called while the texts are made and not
	// inside a timed loop.
	int64 Utf8Bytes(const FString& Text) { return int64(StringConv::FStringToUTF8(Text).size()); }

	FString WriteBlock(const UDlgDialogue* Dialogue)
	{
		FDlgConfigWriter Writer(TEXT("Dlg"), true);
		Writer.Write(UDlgDialogue::StaticClass(), Dialogue);
		return Writer.GetAsString();
	}

	FString WriteJson(const UDlgDialogue* Dialogue)
	{
		FDlgJsonWriter Writer;
		FString Text;
		DlgJsonWriterOptions Options;
		Options.InitialIndent = 0;
		// Indentation and line breaks count towards JsonBytes, so the JSON rates, the raw parse's
		// included, are for the indented text.
		Options.bPretty = true;
		Writer.UStructToJsonString(UDlgDialogue::StaticClass(), Dialogue, Options, Text);
		return Text;
	}

	// Made once per size, outside any timed region.
	const FDialogueTexts& GetDialogue(int32 NodeCount)
	{
		static std::map<int32, FDialogueTexts> Made;
		// The look-up inserts an empty entry for a new size. Map entries do not move when others
		// are inserted, so the returned reference stays valid for callers that keep it.
		FDialogueTexts& Texts = Made[NodeCount];
		if (Texts.Dialogue == nullptr)
		{
			Texts.Dialogue = MakeDialogue(NodeCount);
			Texts.Block = WriteBlock(Texts.Dialogue);
			Texts.Json = WriteJson(Texts.Dialogue);
			Texts.BlockBytes = Utf8Bytes(Texts.Block);
			Texts.JsonBytes = Utf8Bytes(Texts.Json);
		}
		return Texts;
	}

	// A fresh dialogue to import into; the previous one and the nodes read into it are collected
	// outside the timing.
	UDlgDialogue* FreshDialogue(benchmark::State& State, UDlgDialogue*& Previous)
	{
		State.PauseTiming();
		if (Previous != nullptr)
		{
			// The root has to go first: a rooted object survives collection, and each iteration
			// would then leave a whole dialogue in memory.
			Previous->RemoveFromRoot();
			Previous->MarkPendingKill();
			CollectGarbage();
		}
		Previous = NewObject<UDlgDialogue>(CreatePackage(TEXT("/Game/Benchmarks/Imported")));
		Previous->AddToRoot();
		State.ResumeTiming();
		return Previous;
	}

	void Finish(benchmark::State& State, int64 Bytes, int32 NodeCount)
	{
		// Turned into bytes per second by the library. The product is 64-bit, as iterations times
		// megabytes can pass the 32-bit range.
		State.SetBytesProcessed(State.iterations() * Bytes);
		State.counters["nodes"] = double(NodeCount);
	}

	void BlockExport(benchmark::State& State)
	{
		const FDialogueTexts& Texts = GetDialogue(int32(State.range(0)));
		for (auto _ : State)
		{
			// Keeps the compiler from dropping the unused result. The temporary string dies at the
			// end of the statement, so freeing it is part of the measured time.
			benchmark::DoNotOptimize(WriteBlock(Texts.Dialogue));
		}
		Finish(State, Texts.BlockBytes, int32(State.range(0)));
	}

	// Reads the text into a fresh dialogue each iteration with Read(Text, Dialogue).
	template <typename ReadFunction>
	void Import(benchmark::State& State, const FString& Text, int64 Bytes, ReadFunction&& Read)
	{
		UDlgDialogue* Target = nullptr;
		for (auto _ : State)
		{
			// The argument is evaluated before Read's body runs, so the clock is running again by
			// the time reading starts. Target is passed by reference and ends up as the last
			// dialogue read.
			Read(Text, FreshDialogue(State, Target));
		}
		Finish(State, Bytes, int32(State.range(0)));
		// Looks only at the last iteration's dialogue, and only at its node count. An error set
		// here also keeps the run out of the summary, since ReportRuns skips failed runs.
		if (Target == nullptr || Target->GetNodes().Num() != int32(State.range(0))) { State.SkipWithError("the text did not read back"); }
	}

	void BlockImport(benchmark::State& State)
	{
		const FDialogueTexts& Texts = GetDialogue(int32(State.range(0)));
		Import(State, Texts.Block, Texts.BlockBytes, [](const FString& Text, UDlgDialogue* Dialogue)
		{
			// A new parser for each iteration, so its set-up from the string is timed together
			// with the reading.
			FDlgConfigParser Parser(TEXT("Dlg"));
			Parser.InitializeParserFromString(Text);
			Parser.ReadAllProperty(UDlgDialogue::StaticClass(), Dialogue, Dialogue);
		});
	}

	void JsonExport(benchmark::State& State)
	{
		const FDialogueTexts& Texts = GetDialogue(int32(State.range(0)));
		for (auto _ : State)
		{
			benchmark::DoNotOptimize(WriteJson(Texts.Dialogue));
		}
		Finish(State, Texts.JsonBytes, int32(State.range(0)));
	}

	void JsonImport(benchmark::State& State)
	{
		const FDialogueTexts& Texts = GetDialogue(int32(State.range(0)));
		Import(State, Texts.Json, Texts.JsonBytes, [](const FString& Text, UDlgDialogue* Dialogue)
		{
			FDlgJsonParser Parser;
			Parser.InitializeParserFromString(Text);
			Parser.ReadAllProperty(UDlgDialogue::StaticClass(), Dialogue, Dialogue);
		});
	}

	// The reference: the JSON module's parse of the same text into its DOM, freed inside the loop.
	void RawJsonParse(benchmark::State& State)
	{
		const FDialogueTexts& Texts = GetDialogue(int32(State.range(0)));
		for (auto _ : State)
		{
			TSharedPtr<FJsonObject> Object;
			FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(Texts.Json), Object);
			benchmark::DoNotOptimize(Object.Get());
		}
		Finish(State, Texts.JsonBytes, int32(State.range(0)));
	}

	// Keeps each run's time per iteration, for the summary printed after the run.
	class FSummaryReporter : public benchmark::ConsoleReporter
	{
	public:
		void ReportRuns(const std::vector<Run>& Runs) override
		{
			ConsoleReporter::ReportRuns(Runs);
			for (const Run& R : Runs)
			{
				if (R.error_occurred || R.iterations <= 0) { continue; }
				// Repetitions share one key and overwrite each other; the median is reported after
				// them and so is the value that stays. Other aggregates, such as the mean, are not
				// stored.
				if (R.run_type == Run::RT_Iteration || R.aggregate_name == "median")
				{
					// The adjusted time is in the run's own unit, and the multiplier is units per
					// second: 12 ms / 1000 = 0.012 s. The key reads like BlockExport/1000.
					Results[R.run_name.function_name + "/" + R.run_name.args] = R.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(R.time_unit);
				}
			}
		}

		void PrintSummary() const
		{
			std::printf("\n");
			for (int32 Nodes : {1000, 10000})
			{
				const FDialogueTexts& Texts = GetDialogue(Nodes);
				std::printf("%d nodes: .dlg %.2f MB, .dlg.json %.2f MB\n", Nodes, double(Texts.BlockBytes) / 1e6, double(Texts.JsonBytes) / 1e6);
				// Null when the raw parse was filtered out or failed; RawRate is then 0 and the
				// multiple prints as 0.00.
				const double* Raw = Find("RawJsonParse", Nodes);
				for (const char* Case : {"BlockExport", "BlockImport", "JsonExport", "JsonImport", "RawJsonParse"})
				{
					const double* Seconds = Find(Case, Nodes);
					if (Seconds == nullptr) { continue; }
					// The first letter picks the text size: names starting with B use the block
					// text, all others the JSON text. A new case must fit this rule.
					const double Bytes = double(Case[0] == 'B' ? Texts.BlockBytes : Texts.JsonBytes);
					const double RawRate = Raw ? double(Texts.JsonBytes) / *Raw : 0.0;
					// The multiple compares byte rates, not times. For 20 MB and 10,000 nodes in
					// 0.05 s this prints 400 MB/s and 5 us per node; against a raw parse at 500
					// MB/s the multiple is 0.80.
					std::printf("  %-12s %8.1f MB/s  %6.2f x raw JSON parse  %7.2f us per node\n", Case, Bytes / *Seconds / 1e6,
						RawRate > 0.0 ? Bytes / *Seconds / RawRate : 0.0, *Seconds * 1e6 / double(Nodes));
				}
			}
			std::printf("Growth from 1,000 to 10,000 nodes (time per node, 1.00 = linear):");
			for (const char* Case : {"BlockExport", "BlockImport", "JsonExport", "JsonImport"})
			{
				const double* Small = Find(Case, 1000);
				const double* Large = Find(Case, 10000);
				// With 4 ms for 1,000 nodes and 50 ms for 10,000, the cost per node goes from 4 to
				// 5 us and 1.25 is printed. A case lacking either size is left out.
				if (Small && Large) { std::printf(" %s %.2f", Case, (*Large / 10000.0) / (*Small / 1000.0)); }
			}
			std::printf("\n");
		}

	private:
		// Seconds per iteration.
		const double* Find(const char* Case, int32 Nodes) const
		{
			// Must build the same key as ReportRuns. Naming the argument with ArgNames would put
			// the name into the run's args, and nothing would be found.
			const auto Found = Results.find(std::string(Case) + "/" + std::to_string(Nodes));
			return Found == Results.end() ? nullptr : &Found->second;
		}

		std::map<std::string, double> Results;
	};
}

// The sizes are repeated in PrintSummary and main and have to change together. The unit affects
// only the console table, as the summary works in seconds.
BENCHMARK(BlockExport)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BlockImport)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(JsonExport)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(JsonImport)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(RawJsonParse)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
	// Takes the library's own flags out of argv, so whatever is left for the next check is unknown
	// and ends the program before anything is built.
	benchmark::Initialize(&argc, argv);
	if (benchmark::ReportUnrecognizedArguments(argc, argv)) { return 1; }
	LinkZevAvorevModules();
	FModuleManager::Get().LoadModule(TEXT("ZevAvorev"));
	// The plug-in's notes about the dialogues made here would only mix with the table.
	FOutputDeviceRedirector::Get()->RemoveOutputDevice(FOutputDeviceRedirector::Get()->GetStandardErrorDevice());
	// Both sizes are built even when a filter selects only one, so each benchmark runs with the
	// same dialogues and texts already in memory.
	for (int32 Nodes : {1000, 10000}) { GetDialogue(Nodes); }
	FSummaryReporter Reporter;
	benchmark::RunSpecifiedBenchmarks(&Reporter);
	Reporter.PrintSummary();
	benchmark::Shutdown();
	return 0;
}
