// The cost of reflection against plain C++: FindPropertyByName, and a call dispatched through
// ProcessEvent (a native thunk over a parameter block, and a native event's generated body) against a
// direct virtual call. After the runs a summary prints each case's time as a multiple of the virtual call.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "BenchmarkObject.h"
#include "UObject/Class.h"
#include "UObject/ReflectedModule.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/PropertyTypes.h"

IMPLEMENT_REFLECTED_MODULE(FDefaultModuleImpl, ReflectionBenchmark)

int32 UBenchmarkObject::AddValue(int32 Value)
{
	Total += Value;
	return Total;
}

int32 UBenchmarkObject::ComputeValue_Implementation(int32 Value)
{
	Total += Value;
	return Total;
}

int32 UBenchmarkObject::VirtualAddValue(int32 Value)
{
	Total += Value;
	return Total;
}

namespace
{
	struct FAddValueParms
	{
		int32 Value;
		int32 ReturnValue;
	};

	UBenchmarkObject* GetObject()
	{
		static UBenchmarkObject* Object = []() {
			UBenchmarkObject* New = NewObject<UBenchmarkObject>();
			New->AddToRoot();
			return New;
		}();
		return Object;
	}

	void BM_DirectVirtualCall(benchmark::State& State)
	{
		UBenchmarkObject* Object = GetObject();
		int32 Value = 1;
		for (auto _ : State)
		{
			// Hidden from the optimiser, so the call stays virtual.
			benchmark::DoNotOptimize(Object);
			benchmark::DoNotOptimize(Object->VirtualAddValue(Value));
		}
	}
	BENCHMARK(BM_DirectVirtualCall);

	void BM_FindPropertyByName_Own(benchmark::State& State)
	{
		UClass* Class = UBenchmarkObject::StaticClass();
		// The last own field: every own field is passed over first.
		const FName Name(TEXT("Experience"));
		for (auto _ : State)
		{
			benchmark::DoNotOptimize(Class->FindPropertyByName(Name));
		}
	}
	BENCHMARK(BM_FindPropertyByName_Own);

	void BM_FindPropertyByName_Inherited(benchmark::State& State)
	{
		UClass* Class = UBenchmarkObject::StaticClass();
		const FName Name(TEXT("BaseTag"));
		for (auto _ : State)
		{
			benchmark::DoNotOptimize(Class->FindPropertyByName(Name));
		}
	}
	BENCHMARK(BM_FindPropertyByName_Inherited);

	void BM_ProcessEvent_NativeThunk(benchmark::State& State)
	{
		UBenchmarkObject* Object = GetObject();
		UFunction* Function = Object->FindFunctionChecked(TEXT("AddValue"));
		FAddValueParms Parms{1, 0};
		for (auto _ : State)
		{
			Parms.Value = 1;
			Object->ProcessEvent(Function, &Parms);
			benchmark::DoNotOptimize(Parms.ReturnValue);
		}
	}
	BENCHMARK(BM_ProcessEvent_NativeThunk);

	// The generated event body: looks the function up by name, then ProcessEvent.
	void BM_NativeEventCall(benchmark::State& State)
	{
		UBenchmarkObject* Object = GetObject();
		for (auto _ : State)
		{
			benchmark::DoNotOptimize(Object);
			benchmark::DoNotOptimize(Object->ComputeValue(1));
		}
	}
	BENCHMARK(BM_NativeEventCall);

	// Keeps each run's time per iteration so the summary can compare them.
	class FRatioReporter : public benchmark::ConsoleReporter
	{
	public:
		FRatioReporter() : ConsoleReporter(OO_Tabular) {}

		void ReportRuns(const std::vector<Run>& Runs) override
		{
			for (const Run& R : Runs)
			{
				if (!R.error_occurred && R.run_type == Run::RT_Iteration) { Times[R.benchmark_name()] = R.GetAdjustedRealTime(); }
			}
			ConsoleReporter::ReportRuns(Runs);
		}

		void PrintRatios() const
		{
			const auto Base = Times.find("BM_DirectVirtualCall");
			if (Base == Times.end() || Base->second <= 0.0) { return; }
			std::printf("\nTime per call as a multiple of a direct virtual call (%.2f ns):\n", Base->second);
			for (const auto& [Name, Time] : Times)
			{
				if (Name != Base->first) { std::printf("  %-36s %8.1fx\n", Name.c_str(), Time / Base->second); }
			}
		}

	private:
		std::map<std::string, double> Times;
	};
}

int main(int argc, char** argv)
{
	LINK_MODULE(Core);
	LINK_MODULE(CoreUObject);
	FModuleManager::Get().LoadModule(TEXT("ReflectionBenchmark"));

	benchmark::Initialize(&argc, argv);
	if (benchmark::ReportUnrecognizedArguments(argc, argv)) { return 1; }
	FRatioReporter Reporter;
	benchmark::RunSpecifiedBenchmarks(&Reporter);
	Reporter.PrintRatios();
	benchmark::Shutdown();
	FModuleManager::Get().UnloadModulesAtShutdown();
	return 0;
}
