// One step of a dialogue walk on generated dialogues of 100 to 10,000 nodes: gathering a node's
// options (ReevaluateChildren), entering a node (EnterNode) and choosing an option (OptionSelected).
// Every node has the same number of child edges, most of them with conditions, and node i has the
// same content at every size, so the time of a step should follow the edges per node and not the
// number of nodes. Gathering and entry run twice per size: through 64 nodes (what they touch stays in
// the cache, so the time is the work) and through all nodes (the time adds what the caches cost on a
// larger graph). After the runs a summary prints each step's time per step and per edge, and as a
// multiple of the same step on the 100-node dialogue. On a shared machine run it pinned to one CPU
// with --benchmark_repetitions=5: the summary then uses the medians.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "DlgCondition.h"
#include "DlgContext.h"
#include "DlgDialogue.h"
#include "DlgDialogueParticipant.h"
#include "DlgEdge.h"
#include "DlgEvent.h"
#include "DlgMemory.h"
#include "DlgTextArgument.h"
#include "Logging/DlgLogger.h"
#include "Math/MathUtility.h"
#include "Modules/ModuleManager.h"
#include "Nodes/DlgNode.h"
#include "Nodes/DlgNode_End.h"
#include "Nodes/DlgNode_Proxy.h"
#include "Nodes/DlgNode_Selector.h"
#include "Nodes/DlgNode_Speech.h"
#include "UObject/Package.h"
#include "UObject/ScriptClassBuilder.h"
#include "UObject/UObjectGlobals.h"
#include "ZevAvorevModuleLinks.h"
#include "ZevAvorevSettings.h"

void RegisterZevAvorevTypes();

namespace
{
	// Deterministic generator (xorshift64*), so every run measures the same dialogues and the same walk.
	class FRandom
	{
	public:
		explicit FRandom(uint64 Seed) : State(Seed * 0x9E3779B97F4A7C15ull + 1) {}
		uint64 Next()
		{
			State ^= State >> 12;
			State ^= State << 25;
			State ^= State >> 27;
			return State * 2685821657736338717ull;
		}
		int32 Range(int32 Min, int32 Max) { return Min + int32(Next() % uint64(Max - Min + 1)); }
		bool Chance(int32 Percent) { return Range(1, 100) <= Percent; }

	private:
		uint64 State;
	};

	// The protected fields the generator fills, as an imported asset would have them.
	struct FDialogueAccess : public UDlgDialogue
	{
		static TArray<UDlgNode*>& NodesOf(UDlgDialogue& Dialogue) { return Dialogue.*(&FDialogueAccess::Nodes); }
		static TMap<FGuid, int32>& GUIDMapOf(UDlgDialogue& Dialogue) { return Dialogue.*(&FDialogueAccess::NodesGUIDToIndexMap); }
	};
	struct FNodeAccess : public UDlgNode
	{
		static FGuid& GUIDOf(UDlgNode& Node) { return Node.*(&FNodeAccess::NodeGUID); }
		static EDlgEntryRestriction& RestrictionOf(UDlgNode& Node) { return Node.*(&FNodeAccess::EnterRestriction); }
	};
	struct FProxyAccess : public UDlgNode_Proxy
	{
		static int32& TargetOf(UDlgNode_Proxy& Proxy) { return Proxy.*(&FProxyAccess::NodeIndex); }
	};
	struct FEdgeAccess : public FDlgEdge
	{
		static FText& TextOf(FDlgEdge& Edge) { return Edge.*(&FEdgeAccess::Text); }
		static TArray<FDlgTextArgument>& ArgumentsOf(FDlgEdge& Edge) { return Edge.*(&FEdgeAccess::TextArguments); }
	};
	struct FContextAccess : public UDlgContext
	{
		static UDlgDialogue*& DialogueOf(UDlgContext& Context) { return Context.*(&FContextAccess::Dialogue); }
	};

	const FName Hero(TEXT("Hero"));
	const FName Gold(TEXT("Gold"));
	const FName Open(TEXT("Open"));
	constexpr int32 HeroGold = 50;

	// A parameter of a participant-interface function, found once: the script bodies below run inside
	// the measured steps, and the harness must not add look-ups of its own.
	const FProperty* FindParm(const TCHAR* Function, const TCHAR* Name)
	{
		const UFunction* Signature = UDlgDialogueParticipant::StaticClass()->FindFunctionByName(FName(Function));
		check(Signature);
		const FProperty* Property = Signature->FindPropertyByName(FName(Name));
		check(Property);
		return Property;
	}

	template <typename T>
	T& Parm(const FProperty* Property, void* Parms) { return *Property->ContainerPtrToValuePtr<T>(Parms); }

	// Hero as content makes participants: a script class with a Gold variable that answers the
	// interface from script functions.
	UObject* MakeHero()
	{
		static UClass* HeroClass = []
		{
			FScriptClassBuilder Builder(CreatePackage(TEXT("/Game/Benchmark/Participants")), TEXT("BP_WalkHero_C"), UObject::StaticClass());
			Builder.Implements(UDlgDialogueParticipant::StaticClass());
			Builder.AddVariable<int32>(TEXT("Gold"), HeroGold);
			const FProperty* NameResult = FindParm(TEXT("GetParticipantName"), TEXT("ReturnValue"));
			Builder.AddFunction(TEXT("GetParticipantName"), [NameResult](UObject*, void* P) { Parm<FName>(NameResult, P) = Hero; });
			const FProperty* DisplayNameResult = FindParm(TEXT("GetParticipantDisplayName"), TEXT("ReturnValue"));
			Builder.AddFunction(TEXT("GetParticipantDisplayName"), [DisplayNameResult](UObject*, void* P) {
				static const FText DisplayName = FText::FromString(TEXT("Hero"));
				Parm<FText>(DisplayNameResult, P) = DisplayName;
			});
			const FProperty* IntName = FindParm(TEXT("GetIntValue"), TEXT("ValueName"));
			const FProperty* IntResult = FindParm(TEXT("GetIntValue"), TEXT("ReturnValue"));
			Builder.AddFunction(TEXT("GetIntValue"), [IntName, IntResult](UObject*, void* P) {
				Parm<int32>(IntResult, P) = Parm<FName>(IntName, P) == Gold ? HeroGold : 0;
			});
			const FProperty* ConditionName = FindParm(TEXT("CheckCondition"), TEXT("ConditionName"));
			const FProperty* ConditionResult = FindParm(TEXT("CheckCondition"), TEXT("ReturnValue"));
			Builder.AddFunction(TEXT("CheckCondition"), [ConditionName, ConditionResult](UObject*, void* P) {
				Parm<bool>(ConditionResult, P) = Parm<FName>(ConditionName, P) == Open;
			});
			const FProperty* EventResult = FindParm(TEXT("OnDialogueEvent"), TEXT("ReturnValue"));
			Builder.AddFunction(TEXT("OnDialogueEvent"), [EventResult](UObject*, void* P) { Parm<bool>(EventResult, P) = true; });
			UClass* Built = Builder.Build();
			Built->AddToRoot();
			return Built;
		}();
		UObject* Participant = NewObject<UObject>(GetTransientPackage(), HeroClass);
		Participant->AddToRoot();
		return Participant;
	}

	FDlgCondition HeroCondition(EDlgConditionType Type, EDlgOperation Operation, int32 Value)
	{
		FDlgCondition Condition;
		Condition.ConditionType = Type;
		Condition.ParticipantName = Hero;
		Condition.CallbackName = Type == EDlgConditionType::EventCall ? Open : Gold;
		Condition.Operation = Operation;
		Condition.IntValue = Value;
		return Condition;
	}

	// One of the conditions content puts on edges; most hold for Hero.
	FDlgCondition RandomCondition(FRandom& Random, const TArray<FGuid>& NodeGUIDs)
	{
		switch (Random.Range(0, 3))
		{
		case 0:
			return HeroCondition(EDlgConditionType::IntCall, EDlgOperation::GreaterOrEqual, Random.Range(0, HeroGold + 10));
		case 1:
			return HeroCondition(EDlgConditionType::ClassIntVariable, EDlgOperation::Less, Random.Range(HeroGold - 5, 1000));
		case 2:
			return HeroCondition(EDlgConditionType::EventCall, EDlgOperation::Equal, 0);
		default:
		{
			// A visit of some node anywhere in the dialogue, asked of this run or of the global memory.
			FDlgCondition Visited;
			Visited.ConditionType = EDlgConditionType::WasNodeVisited;
			const int32 Index = Random.Range(0, NodeGUIDs.Num() - 1);
			Visited.IntValue = Index;
			Visited.GUID = NodeGUIDs[Index];
			Visited.bLongTermMemory = Random.Chance(50);
			Visited.bBoolValue = Random.Chance(50);
			return Visited;
		}
		}
	}

	enum class ENodeKind : uint8 { Speech, Selector, Proxy, End };

	// By the index modulo 100, so that a target drawn as (random % nodes) is of the same kind at
	// every size: the dialogues differ in size, not in what their edges lead to.
	ENodeKind KindOf(int32 NodeIndex)
	{
		if (NodeIndex % 25 == 7) { return ENodeKind::End; }
		if (NodeIndex % 20 == 3) { return ENodeKind::Proxy; }
		if (NodeIndex % 20 == 11) { return ENodeKind::Selector; }
		return ENodeKind::Speech;
	}

	// A generated dialogue walked by one context with Hero as its participant.
	struct FWalkFixture
	{
		UDlgDialogue* Dialogue = nullptr;
		UObject* Hero = nullptr;
		// The speech nodes (every one has exactly EdgesPerNode child edges), by index and shuffled.
		TArray<int32> SpeechNodes;
		TArray<int32> ShuffledSpeechNodes;
	};

	int32 RandomSpeechNode(FRandom& Random, int32 NumNodes)
	{
		int32 Index = Random.Range(0, NumNodes - 1);
		while (KindOf(Index) != ENodeKind::Speech)
		{
			Index = (Index + 1) % NumNodes;
		}
		return Index;
	}

	void AddEdges(UDlgNode& Node, int32 EdgesPerNode, bool bToSpeechOnly, FRandom& Random, const TArray<FGuid>& NodeGUIDs)
	{
		const int32 NumNodes = NodeGUIDs.Num();
		for (int32 EdgeIndex = 0; EdgeIndex < EdgesPerNode; ++EdgeIndex)
		{
			FDlgEdge Edge(bToSpeechOnly ? RandomSpeechNode(Random, NumNodes) : Random.Range(0, NumNodes - 1));
			// Most edges carry one or two conditions, now and then a weak pair.
			if (Random.Chance(85))
			{
				const int32 NumConditions = Random.Range(1, 2);
				for (int32 Index = 0; Index < NumConditions; ++Index)
				{
					Edge.Conditions.Add(RandomCondition(Random, NodeGUIDs));
				}
				if (Random.Chance(15))
				{
					FDlgCondition Weak = RandomCondition(Random, NodeGUIDs);
					Weak.Strength = EDlgConditionStrength::Weak;
					Edge.Conditions.Add(Weak);
					Weak = HeroCondition(EDlgConditionType::EventCall, EDlgOperation::Equal, 0);
					Weak.Strength = EDlgConditionStrength::Weak;
					Edge.Conditions.Add(Weak);
				}
			}
			// A quarter of the options show Hero's gold.
			if (Random.Chance(25))
			{
				FEdgeAccess::TextOf(Edge) = FText::FromString(TEXT("Pay {Gold} gold"));
				FDlgTextArgument& Argument = FEdgeAccess::ArgumentsOf(Edge).AddDefaulted_GetRef();
				Argument.DisplayString = TEXT("Gold");
				Argument.Type = EDlgTextArgumentType::DialogueInt;
				Argument.VariableName = Gold;
			}
			Node.AddNodeChild(Edge);
		}
	}

	void AddEnterConditionsAndEvents(UDlgNode& Node, FRandom& Random)
	{
		if (Random.Chance(30))
		{
			// Named None: the node's owner is asked.
			FDlgCondition Condition = HeroCondition(EDlgConditionType::IntCall, EDlgOperation::Greater, Random.Range(0, HeroGold - 1));
			Condition.ParticipantName = NAME_None;
			Node.SetNodeEnterConditions({Condition});
		}
		if (Random.Chance(3))
		{
			FNodeAccess::RestrictionOf(Node) = EDlgEntryRestriction::OncePerContext;
		}
		if (Random.Chance(20))
		{
			FDlgEvent Greet;
			Greet.EventType = EDlgEventType::Event;
			Greet.EventName = TEXT("Greet");
			FDlgEvent Pay;
			Pay.EventType = EDlgEventType::ModifyClassIntVariable;
			Pay.EventName = Gold;
			Pay.IntValue = HeroGold;
			Node.SetNodeEnterEvents({Greet, Pay});
		}
	}

	FWalkFixture MakeFixture(int32 NumNodes, int32 EdgesPerNode)
	{
		UPackage* Package = CreatePackage(*FString::Printf(TEXT("/Game/Benchmark/Walk_%d_%d"), NumNodes, EdgesPerNode));
		UDlgDialogue* Dialogue = NewObject<UDlgDialogue>(Package, UDlgDialogue::StaticClass(), TEXT("Walk"));
		Dialogue->AddToRoot();

		TArray<FGuid> NodeGUIDs;
		for (int32 Index = 0; Index < NumNodes; ++Index)
		{
			NodeGUIDs.Add(FGuid(0xD1A1, uint32(NumNodes), uint32(EdgesPerNode), uint32(Index) + 1));
		}

		TArray<UDlgNode*>& Nodes = FDialogueAccess::NodesOf(*Dialogue);
		for (int32 Index = 0; Index < NumNodes; ++Index)
		{
			// Seeded by the node: node i has the same conditions, events and texts at every size.
			FRandom Random{uint64(Index) * 131 + uint64(EdgesPerNode)};
			UDlgNode* Node = nullptr;
			switch (KindOf(Index))
			{
			case ENodeKind::End:
				Node = Dialogue->ConstructDialogueNode<UDlgNode_End>(UDlgNode_End::StaticClass());
				break;
			case ENodeKind::Proxy:
			{
				UDlgNode_Proxy* Proxy = Dialogue->ConstructDialogueNode<UDlgNode_Proxy>(UDlgNode_Proxy::StaticClass());
				FProxyAccess::TargetOf(*Proxy) = RandomSpeechNode(Random, NumNodes);
				Node = Proxy;
				break;
			}
			case ENodeKind::Selector:
				// A selector tests its children when an edge leads to it; they lead to speech nodes only.
				Node = Dialogue->ConstructDialogueNode<UDlgNode_Selector>(UDlgNode_Selector::StaticClass());
				AddEdges(*Node, EdgesPerNode, true, Random, NodeGUIDs);
				break;
			case ENodeKind::Speech:
			{
				UDlgNode_Speech* Speech = Dialogue->ConstructDialogueNode<UDlgNode_Speech>(UDlgNode_Speech::StaticClass());
				Speech->SetNodeText(FText::FromString(Random.Chance(25) ? TEXT("{Name}, you have come back.") : TEXT("Welcome, traveller.")));
				AddEdges(*Speech, EdgesPerNode, false, Random, NodeGUIDs);
				Node = Speech;
				break;
			}
			}
			Node->SetNodeParticipantName(Hero);
			AddEnterConditionsAndEvents(*Node, Random);
			FNodeAccess::GUIDOf(*Node) = NodeGUIDs[Index];
			Nodes.Add(Node);
			FDialogueAccess::GUIDMapOf(*Dialogue).Add(NodeGUIDs[Index], Index);
		}
		// What saving or importing the asset does: participant data and edge texts.
		Dialogue->UpdateAndRefreshData(false);

		FWalkFixture Fixture;
		Fixture.Dialogue = Dialogue;
		Fixture.Hero = MakeHero();
		for (int32 Index = 0; Index < NumNodes; ++Index)
		{
			if (KindOf(Index) == ENodeKind::Speech)
			{
				Fixture.SpeechNodes.Add(Index);
			}
		}
		Fixture.ShuffledSpeechNodes = Fixture.SpeechNodes;
		FRandom Shuffle{uint64(NumNodes)};
		for (int32 Index = Fixture.ShuffledSpeechNodes.Num() - 1; Index > 0; --Index)
		{
			Fixture.ShuffledSpeechNodes.Swap(Index, Shuffle.Range(0, Index));
		}
		return Fixture;
	}

	// Every run starts from a new context and an empty global memory: what the earlier runs visited
	// must not change what this one asks.
	UDlgContext& NewContext(FWalkFixture& Fixture)
	{
		FDlgMemory::GetInstance().Empty();
		UDlgContext* Context = NewObject<UDlgContext>(GetTransientPackage());
		Context->AddToRoot();
		FContextAccess::DialogueOf(*Context) = Fixture.Dialogue;
		Context->SetParticipants({{Hero, Fixture.Hero}});
		return *Context;
	}

	FWalkFixture& GetFixture(const benchmark::State& State)
	{
		static std::map<std::pair<int64, int64>, FWalkFixture> Fixtures;
		const std::pair<int64, int64> Key(State.range(0), State.range(1));
		auto Found = Fixtures.find(Key);
		if (Found == Fixtures.end())
		{
			Found = Fixtures.emplace(Key, MakeFixture(int32(Key.first), int32(Key.second))).first;
		}
		return Found->second;
	}

	// Runs Step (which returns the child edges of the node it stepped to) once per iteration and
	// reports steps per second (items_per_second) and the edges per step.
	template <typename StepType>
	void MeasureSteps(benchmark::State& State, StepType&& Step)
	{
		int64 Edges = 0;
		for (auto _ : State)
		{
			Edges += Step();
		}
		State.SetItemsProcessed(State.iterations());
		State.counters["edges/step"] = benchmark::Counter(double(Edges) / double(State.iterations()));
	}

	// The speech nodes a run steps through, in turn. The third argument K > 0: the first K by index,
	// the same nodes at every size, few enough that what they touch (their edges, targets and
	// conditions) stays in the cache, so a difference between sizes left there would be work and not
	// memory. K = 0: all of them in a shuffled order.
	TArray<int32> SteppedNodes(const benchmark::State& State, const FWalkFixture& Fixture)
	{
		const int32 Stepped = int32(State.range(2));
		if (Stepped <= 0)
		{
			return Fixture.ShuffledSpeechNodes;
		}
		TArray<int32> First = Fixture.SpeechNodes;
		First.SetNum(FMath::Min(Stepped, First.Num()));
		return First;
	}

	// Runs Step on each node SteppedNodes gives, in turn, with a new context.
	template <typename StepType>
	void StepThroughNodes(benchmark::State& State, StepType&& Step)
	{
		FWalkFixture& Fixture = GetFixture(State);
		UDlgContext& Context = NewContext(Fixture);
		const TArray<UDlgNode*>& Nodes = Fixture.Dialogue->GetNodes();
		const TArray<int32> Stepped = SteppedNodes(State, Fixture);
		int32 Next = 0;
		MeasureSteps(State, [&]
		{
			const int32 NodeIndex = Stepped[Next];
			Next = (Next + 1) % Stepped.Num();
			benchmark::DoNotOptimize(Step(Context, NodeIndex, *Nodes[NodeIndex]));
			return Nodes[NodeIndex]->GetNumNodeChildren();
		});
	}

	// The options of one node: each child edge evaluated, both option lists rebuilt.
	void BM_GatherOptions(benchmark::State& State)
	{
		StepThroughNodes(State, [](UDlgContext& Context, int32, UDlgNode& Node) { return Node.ReevaluateChildren(Context, {}); });
	}

	// Entering a node: the visit recorded, enter events fired, edge texts rebuilt, options gathered.
	void BM_EnterNode(benchmark::State& State)
	{
		StepThroughNodes(State, [](UDlgContext& Context, int32 NodeIndex, UDlgNode&) { return Context.EnterNode(NodeIndex, {}); });
	}

	// The walk itself: one of the active node's options chosen (through the proxies and selectors it
	// leads to). When the choice ends the dialogue, the same step starts it again at another node.
	void BM_ChooseOption(benchmark::State& State)
	{
		FWalkFixture& Fixture = GetFixture(State);
		UDlgContext& Context = NewContext(Fixture);
		const TArray<UDlgNode*>& Nodes = Fixture.Dialogue->GetNodes();
		FRandom Random(7);
		Context.EnterNode(Fixture.SpeechNodes[0], {});
		MeasureSteps(State, [&]
		{
			UDlgNode* Active = Nodes[Context.GetActiveNodeIndex()];
			const int32 NumOptions = Context.GetOptionsNum();
			bool bGoesOn = NumOptions > 0 && Active->OptionSelected(Random.Range(0, NumOptions - 1), false, Context);
			if (!bGoesOn)
			{
				bGoesOn = Context.EnterNode(Fixture.SpeechNodes[Random.Range(0, Fixture.SpeechNodes.Num() - 1)], {});
			}
			benchmark::DoNotOptimize(bGoesOn);
			return Nodes[Context.GetActiveNodeIndex()]->GetNumNodeChildren();
		});
	}

	// 100, 1,000 and 10,000 nodes with 4 edges each, and 10,000 nodes with 2 and 8.
	const std::vector<std::pair<int64, int64>> Sizes = {{100, 4}, {1000, 4}, {10000, 4}, {10000, 2}, {10000, 8}};

	// Each size stepping through 64 nodes, then through all of them.
	void SteppedSizes(benchmark::internal::Benchmark* Benchmark)
	{
		Benchmark->ArgNames({"nodes", "edges", "stepped"});
		for (const int64 Stepped : {64, 0})
		{
			for (const auto& [Nodes, Edges] : Sizes)
			{
				Benchmark->Args({Nodes, Edges, Stepped});
			}
		}
	}

	void WalkSizes(benchmark::internal::Benchmark* Benchmark)
	{
		Benchmark->ArgNames({"nodes", "edges"});
		for (const auto& [Nodes, Edges] : Sizes)
		{
			Benchmark->Args({Nodes, Edges});
		}
	}
	BENCHMARK(BM_GatherOptions)->Apply(SteppedSizes);
	BENCHMARK(BM_EnterNode)->Apply(SteppedSizes);
	BENCHMARK(BM_ChooseOption)->Apply(WalkSizes);

	// Keeps each run's time per step (the median when repeated) so the summary can compare sizes.
	class FGrowthReporter : public benchmark::ConsoleReporter
	{
	public:
		FGrowthReporter() : ConsoleReporter(OO_Tabular) {}

		void ReportRuns(const std::vector<Run>& Runs) override
		{
			for (const Run& R : Runs)
			{
				const bool bMedian = R.run_type == Run::RT_Aggregate && R.aggregate_name == "median";
				if (R.error_occurred || !(R.run_type == Run::RT_Iteration || bMedian))
				{
					continue;
				}
				long long Nodes = 0;
				long long Edges = 0;
				long long Stepped = 0;
				if (std::sscanf(R.run_name.args.c_str(), "nodes:%lld/edges:%lld/stepped:%lld", &Nodes, &Edges, &Stepped) < 2)
				{
					continue;
				}
				const auto EdgesPerStep = R.counters.find("edges/step");
				const double PerStep = R.GetAdjustedRealTime();
				const double PerEdge = EdgesPerStep != R.counters.end() && EdgesPerStep->second.value > 0.0 ? PerStep / EdgesPerStep->second.value : 0.0;
				FTimes& Entry = Times[{R.run_name.function_name, Stepped, Edges, Nodes}];
				if (bMedian || !Entry.bFromMedian)
				{
					Entry = {PerStep, PerEdge, bMedian};
				}
			}
			ConsoleReporter::ReportRuns(Runs);
		}

		// For every run: the time per step and per edge, and the time as a multiple of the same run on
		// the 100-node dialogue.
		void PrintGrowth() const
		{
			std::printf("\nPer step, and as a multiple of the same step on the 100-node dialogue:\n");
			for (const auto& [Key, Time] : Times)
			{
				const auto& [Family, Stepped, Edges, Nodes] = Key;
				const std::string Through = Stepped > 0 ? "through " + std::to_string(Stepped) : "through all";
				std::printf("  %-16s %-11s edges %lld  nodes %6lld  %7.0f ns/step  %6.1f ns/edge", Family.c_str(), Through.c_str(),
					Edges, Nodes, Time.PerStep, Time.PerEdge);
				const auto Base = Times.find({Family, Stepped, Edges, 100});
				if (Base != Times.end() && Base->second.PerStep > 0.0)
				{
					std::printf("  %5.2fx", Time.PerStep / Base->second.PerStep);
				}
				std::printf("\n");
			}
		}

	private:
		struct FTimes
		{
			double PerStep = 0.0;
			double PerEdge = 0.0;
			bool bFromMedian = false;
		};
		std::map<std::tuple<std::string, long long, long long, long long>, FTimes> Times;
	};
}

int main(int argc, char** argv)
{
	LinkZevAvorevModules();
	FModuleManager::Get().LoadModule(TEXT("Engine"));
	RegisterZevAvorevTypes();
	FDlgLogger::OnStart();
	// A node without a satisfied option ends the walk there quietly; the walk then starts again.
	GetMutableDefault<UZevAvorevSettings>()->NoSatisfiedChildBehavior = EDlgNoSatisfiedChildBehavior::EndDialogue;

	benchmark::Initialize(&argc, argv);
	if (benchmark::ReportUnrecognizedArguments(argc, argv)) { return 1; }
	FGrowthReporter Reporter;
	benchmark::RunSpecifiedBenchmarks(&Reporter);
	Reporter.PrintGrowth();
	benchmark::Shutdown();
	FModuleManager::Get().UnloadModulesAtShutdown();
	return 0;
}
