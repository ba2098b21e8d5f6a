// Parses and prints a generated dialogue-shaped JSON document of several MB with our Json module
// and with RapidJSON's DOM, in the same run, and prints the throughput ratios ours / RapidJSON.
// Every benchmark counts the same bytes (the document's UTF-8 size), so the ratios compare
// documents per second whatever the encoding each side works in. On a shared machine run it
// with --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true: the ratios then
// use the medians.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include "Containers/StringConv.h"
#include "Containers/String.h"
#include "Json.h"

namespace
{
	// Deterministic generator (xorshift64*), so every run measures the same document.
	class FRandom
	{
	public:
		// The state is advanced by three shift-and-xor steps and the product is only returned,
		// never stored back. Every call consumes one step, so adding, removing or reordering a
		// draw anywhere in the generator changes all the values after it.
		uint64 Next()
		{
			State ^= State >> 12;
			State ^= State << 25;
			State ^= State >> 27;
			return State * 2685821657736338717ull;
		}
		// Both ends are inclusive: Range(-1, 20000) takes Next() modulo 20002, giving 0 to 20001,
		// and adds -1 to get -1 to 20000. Max must not be below Min, since Max == Min - 1 would
		// make the divisor zero.
		int32 Range(int32 Min, int32 Max) { return Min + int32(Next() % uint64(Max - Min + 1)); }
		// The top 53 bits fit a double's significand exactly, so the division loses nothing and
		// the result lies in [0, 1): the largest value is (2^53 - 1) / 2^53.
		double Unit() { return double(Next() >> 11) / double(1ull << 53); }
		bool Chance(int32 Percent) { return Range(1, 100) <= Percent; }

	private:
		// The seed must not be zero, because shifts and xors of zero give zero and every draw
		// would then be 0.
		uint64 State = 0x9E3779B97F4A7C15ull;
	};

	// Entries range from plain ASCII to sequences of two (é), three (日) and four (😀) UTF-8 bytes.
	// The emoji takes a surrogate pair in UTF-16, so both encodings are exercised beyond one unit
	// per character.
	const char* const Words[] = {
		"the", "door", "opens", "slowly", "and", "you", "see", "a", "lantern", "burning", "in", "dark", "hall",
		"Zev", "whispers", "remember", "promise", "we", "made", "river", "crossing", "night", "silver", "key",
		"café", "naïve", "Grüße", "déjà", "vu", "— quiet —", "日本語", "テキスト", "😀", "señor", "Ærøskøbing",
	};
	const char* const Participants[] = {"Zev", "Avorev", "Narrator", "Guard_01", "Merchant", "Old Woman"};
	const char* const ConditionTypes[] = {"EventCall", "IntCall", "FloatCall", "BoolCall", "WasNodeVisited", "HasSatisfiedChild"};

	// Joins random words with spaces and sprinkles in backslashes, newlines, tabs and quotes,
	// which a JSON printer has to escape and a parser has to unescape. The text is built as UTF-8
	// and converted once at the end.
	FString Sentence(FRandom& Random, int32 MinWords, int32 MaxWords)
	{
		std::string Text;
		const int32 Count = Random.Range(MinWords, MaxWords);
		for (int32 i = 0; i < Count; ++i)
		{
			if (i > 0) { Text += ' '; }
			// Range includes its upper end, hence the -1: with 35 words the index runs from 0 to
			// 34.
			Text += Words[Random.Range(0, int32(sizeof(Words) / sizeof(Words[0])) - 1)];
			if (Random.Chance(3)) { Text += "\\"; }
			if (Random.Chance(4)) { Text += "\n"; }
			if (Random.Chance(3)) { Text += "\t"; }
		}
		if (Random.Chance(30)) { Text = "\"" + Text + "\""; }
		Text += Random.Chance(50) ? "." : "?";
		return StringConv::UTF8ToFString(Text);
	}

	FString Hex32(FRandom& Random)
	{
		static const char Digits[] = "0123456789ABCDEF";
		std::string Text;
		for (int32 i = 0; i < 32; ++i) { Text += Digits[Random.Next() % 16]; }
		return StringConv::UTF8ToFString(Text);
	}

	// The literal upper bound 5 passed to Range must stay the last index of both ConditionTypes
	// and Participants, which have six entries each. Shortening either array without changing it
	// would read past the end.
	TSharedPtr<FJsonValue> Condition(FRandom& Random)
	{
		TSharedRef<FJsonObject> Object = MakeShared<FJsonObject>();
		Object->SetStringField(TEXT("Strength"), Random.Chance(50) ? TEXT("Weak") : TEXT("Strong"));
		Object->SetStringField(TEXT("ConditionType"), StringConv::UTF8ToFString(ConditionTypes[Random.Range(0, 5)]));
		Object->SetStringField(TEXT("ParticipantName"), StringConv::UTF8ToFString(Participants[Random.Range(0, 5)]));
		Object->SetStringField(TEXT("CallbackName"), FString::Printf(TEXT("Callback_%d"), Random.Range(0, 500)));
		Object->SetNumberField(TEXT("IntValue"), Random.Range(-1000, 100000));
		// Values fall in [-100, 100) and mostly need many decimal digits, so they put more work on
		// number parsing and printing than the integer fields do.
		Object->SetNumberField(TEXT("FloatValue"), Random.Unit() * 200.0 - 100.0);
		Object->SetBoolField(TEXT("bBoolValue"), Random.Chance(50));
		Object->SetNumberField(TEXT("NodeIndex"), Random.Range(-1, 20000));
		return MakeShared<FJsonValueObject>(Object);
	}

	// TargetIndex is drawn from 0 to NodeCount - 1, so every edge points at an index in the Nodes
	// array and NodeCount must be at least 1.
	TSharedPtr<FJsonValue> Edge(FRandom& Random, int32 NodeCount)
	{
		TSharedRef<FJsonObject> Object = MakeShared<FJsonObject>();
		Object->SetNumberField(TEXT("TargetIndex"), Random.Range(0, NodeCount - 1));
		Object->SetStringField(TEXT("Text"), Sentence(Random, 2, 10));
		Object->SetStringField(TEXT("TextArguments"), TEXT(""));
		TArray<TSharedPtr<FJsonValue>> Conditions;
		// The count is drawn once in the initialiser and counted down. Putting the draw in the
		// loop condition would draw again on each pass and change both the length and the
		// sequence.
		for (int32 i = Random.Range(0, 2); i > 0; --i) { Conditions.Add(Condition(Random)); }
		Object->SetArrayField(TEXT("Conditions"), Conditions);
		Object->SetNumberField(TEXT("SpeakerState"), Random.Range(0, 3));
		Object->SetBoolField(TEXT("bIncludeInAllOptionListIfUnsatisfied"), Random.Chance(80));
		return MakeShared<FJsonValueObject>(Object);
	}

	// Builds one node with nested objects and arrays: up to two conditions, one to four edges and
	// up to three tags. Index is only stored, while NodeCount is passed on to Edge to bound its
	// targets.
	TSharedPtr<FJsonValue> Node(FRandom& Random, int32 Index, int32 NodeCount)
	{
		TSharedRef<FJsonObject> Object = MakeShared<FJsonObject>();
		Object->SetStringField(TEXT("__type__"), Random.Chance(80) ? TEXT("DlgNode_Speech") : TEXT("DlgNode_Selector"));
		Object->SetNumberField(TEXT("NodeIndex"), Index);
		Object->SetStringField(TEXT("OwnerName"), StringConv::UTF8ToFString(Participants[Random.Range(0, 5)]));
		Object->SetBoolField(TEXT("bCheckChildrenOnEvaluation"), Random.Chance(10));
		Object->SetStringField(TEXT("Text"), Sentence(Random, 4, 30));
		Object->SetStringField(TEXT("GUID"), Hex32(Random));
		Object->SetNumberField(TEXT("VoiceVolume"), Random.Unit());
		// Rounding to float and widening back gives the long decimals that saved float fields
		// have: 0.1f widened to double prints as 0.10000000149011612 rather than 0.1.
		Object->SetNumberField(TEXT("Delay"), double(float(Random.Unit() * 3.0)));

		TSharedRef<FJsonObject> Position = MakeShared<FJsonObject>();
		// Halves here and quarters for Y are exact in binary, so these numbers have short
		// decimals, such as -1234.5 or 310.75, in contrast to the long fractions above.
		Position->SetNumberField(TEXT("X"), Random.Range(-20000, 20000) * 0.5);
		Position->SetNumberField(TEXT("Y"), Random.Range(-20000, 20000) * 0.25);
		Object->SetObjectField(TEXT("NodePosition"), Position);

		TArray<TSharedPtr<FJsonValue>> Conditions;
		for (int32 i = Random.Range(0, 2); i > 0; --i) { Conditions.Add(Condition(Random)); }
		Object->SetArrayField(TEXT("EnterConditions"), Conditions);
		Object->SetArrayField(TEXT("EnterEvents"), {});

		TArray<TSharedPtr<FJsonValue>> Children;
		for (int32 i = Random.Range(1, 4); i > 0; --i) { Children.Add(Edge(Random, NodeCount)); }
		Object->SetArrayField(TEXT("Children"), Children);

		TArray<TSharedPtr<FJsonValue>> Tags;
		for (int32 i = Random.Range(0, 3); i > 0; --i) { Tags.Add(MakeShared<FJsonValueNumber>(Random.Range(0, 1 << 30))); }
		Object->SetArrayField(TEXT("Tags"), Tags);
		return MakeShared<FJsonValueObject>(Object);
	}

	// One document in the forms the benchmarks need: Root is the tree the generator built, the two
	// texts are inputs for parsing, and the two RapidJSON DOMs are inputs for printing. It is
	// shared through a const reference, so no benchmark alters what another measures.
	struct FDocument
	{
		TSharedPtr<FJsonObject> Root;
		FString Text;            // pretty text, as dialogue files are saved
		std::string Utf8;        // the same text for RapidJSON
		rapidjson::Document RapidDom;
		rapidjson::GenericDocument<rapidjson::UTF16<char16_t>> RapidDom16;
	};

	// Builds the document on the first call and returns the same one afterwards. The object is
	// deliberately kept on the heap until the process ends, so its large trees are not torn down
	// during static destruction.
	const FDocument& GetDocument()
	{
		static FDocument* Document = []
		{
			FDocument* Doc = new FDocument();
			FRandom Random;
			const int32 NodeCount = 4000;
			TSharedRef<FJsonObject> Root = MakeShared<FJsonObject>();
			Root->SetStringField(TEXT("__type__"), TEXT("DlgDialogue"));
			Root->SetNumberField(TEXT("DlgVersion"), 12);
			Root->SetStringField(TEXT("DlgName"), TEXT("Benchmark_Dialogue"));
			Root->SetStringField(TEXT("DlgGuid"), Hex32(Random));
			TArray<TSharedPtr<FJsonValue>> Names;
			for (const char* Name : Participants) { Names.Add(MakeShared<FJsonValueString>(StringConv::UTF8ToFString(Name))); }
			Root->SetArrayField(TEXT("Participants"), Names);
			// Index -1 sets the start node apart from the entries of Nodes, which are numbered 0
			// to 3999.
			Root->SetField(TEXT("StartNode"), Node(Random, -1, NodeCount));
			TArray<TSharedPtr<FJsonValue>> Nodes;
			Nodes.Reserve(NodeCount);
			for (int32 i = 0; i < NodeCount; ++i) { Nodes.Add(Node(Random, i, NodeCount)); }
			Root->SetArrayField(TEXT("Nodes"), Nodes);

			// The order matters from here on: Text must be written before Utf8 is converted from
			// it, and both must exist before RapidJSON parses them.
			TSharedRef<TJsonWriter<>> Writer = TJsonWriterFactory<>::Create(&Doc->Text);
			FJsonSerializer::Serialize(Root, Writer);
			Doc->Root = Root;
			Doc->Utf8 = StringConv::FStringToUTF8(Doc->Text);
			Doc->RapidDom.Parse(Doc->Utf8.c_str(), Doc->Utf8.size());
			Doc->RapidDom16.Parse(*Doc->Text);
			// Stopping here lets the RapidJSON print benchmarks use both DOMs without checking
			// them again; a failed parse would leave them without the full document and make their
			// timings meaningless.
			if (Doc->RapidDom.HasParseError() || Doc->RapidDom16.HasParseError())
			{
				std::fprintf(stderr, "RapidJSON could not parse the generated document\n");
				std::abort();
			}
			return Doc;
		}();
		return *Document;
	}

	int64 DocumentBytes() { return int64(GetDocument().Utf8.size()); }

	// Object is declared inside the loop, so each iteration starts with an empty pointer and the
	// release of the whole tree at the closing brace is part of the measured time.
	void OurParse(benchmark::State& State)
	{
		const FDocument& Doc = GetDocument();
		for (auto _ : State)
		{
			TSharedPtr<FJsonObject> Object;
			if (!FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(Doc.Text), Object))
			{
				// SkipWithError only marks the run as failed, so the loop has to be left
				// explicitly. FRatioReporter then ignores the run.
				State.SkipWithError("parse failed");
				break;
			}
			benchmark::DoNotOptimize(Object.Get());
		}
		State.SetBytesProcessed(State.iterations() * DocumentBytes());
	}

	void RapidJsonParseUtf8(benchmark::State& State)
	{
		const FDocument& Doc = GetDocument();
		for (auto _ : State)
		{
			rapidjson::Document Dom;
			// Passing the length spares RapidJSON from relying on the terminator. This overload
			// copies strings into the DOM and leaves the shared buffer unchanged for the next
			// iteration.
			Dom.Parse(Doc.Utf8.c_str(), Doc.Utf8.size());
			if (Dom.HasParseError())
			{
				State.SkipWithError("parse failed");
				break;
			}
			benchmark::DoNotOptimize(&Dom);
		}
		State.SetBytesProcessed(State.iterations() * DocumentBytes());
	}

	// The same parse with RapidJSON's DOM destroyed outside the timing, to set beside ours.
	void RapidJsonParseUtf8WithoutFree(benchmark::State& State)
	{
		const FDocument& Doc = GetDocument();
		for (auto _ : State)
		{
			// Heap allocation lets the DOM be destroyed at a chosen point, between PauseTiming and
			// ResumeTiming, instead of at the end of the scope where the clock is running.
			auto* Dom = new rapidjson::Document();
			Dom->Parse(Doc.Utf8.c_str(), Doc.Utf8.size());
			if (Dom->HasParseError())
			{
				State.SkipWithError("parse failed");
				delete Dom;
				break;
			}
			benchmark::DoNotOptimize(Dom);
			State.PauseTiming();
			delete Dom;
			State.ResumeTiming();
		}
		State.SetBytesProcessed(State.iterations() * DocumentBytes());
	}

	// Our reader rounds every number correctly; RapidJSON does too only with this flag.
	void RapidJsonParseUtf8FullPrecision(benchmark::State& State)
	{
		const FDocument& Doc = GetDocument();
		for (auto _ : State)
		{
			rapidjson::Document Dom;
			Dom.Parse<rapidjson::kParseFullPrecisionFlag>(Doc.Utf8.c_str(), Doc.Utf8.size());
			if (Dom.HasParseError())
			{
				State.SkipWithError("parse failed");
				break;
			}
			benchmark::DoNotOptimize(&Dom);
		}
		State.SetBytesProcessed(State.iterations() * DocumentBytes());
	}

	// Reads the same FString text as OurParse and keeps UTF-16 in the DOM, so neither side's input
	// has to be converted from UTF-8.
	void RapidJsonParseUtf16(benchmark::State& State)
	{
		const FDocument& Doc = GetDocument();
		for (auto _ : State)
		{
			rapidjson::GenericDocument<rapidjson::UTF16<char16_t>> Dom;
			Dom.Parse(*Doc.Text);
			if (Dom.HasParseError())
			{
				State.SkipWithError("parse failed");
				break;
			}
			benchmark::DoNotOptimize(&Dom);
		}
		State.SetBytesProcessed(State.iterations() * DocumentBytes());
	}

	// Out starts empty on every iteration, so growing the output buffer and freeing it are timed
	// together with the printing.
	void OurPrintPretty(benchmark::State& State)
	{
		const FDocument& Doc = GetDocument();
		const TSharedRef<FJsonObject> Root = Doc.Root.ToSharedRef();
		for (auto _ : State)
		{
			FString Out;
			FJsonSerializer::Serialize(Root, TJsonWriterFactory<>::Create(&Out));
			benchmark::DoNotOptimize(*Out);
		}
		State.SetBytesProcessed(State.iterations() * DocumentBytes());
	}

	// The parse runs once before the loop and is not timed; only printing the resulting tree is
	// measured.
	void OurPrintPrettyParsedDom(benchmark::State& State)
	{
		const FDocument& Doc = GetDocument();
		TSharedPtr<FJsonObject> Parsed;
		FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(Doc.Text), Parsed);
		const TSharedRef<FJsonObject> Root = Parsed.ToSharedRef();
		for (auto _ : State)
		{
			FString Out;
			FJsonSerializer::Serialize(Root, TJsonWriterFactory<>::Create(&Out));
			benchmark::DoNotOptimize(*Out);
		}
		State.SetBytesProcessed(State.iterations() * DocumentBytes());
	}

	void OurParseWithoutFree(benchmark::State& State)
	{
		const FDocument& Doc = GetDocument();
		for (auto _ : State)
		{
			TSharedPtr<FJsonObject> Object;
			FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(Doc.Text), Object);
			State.PauseTiming();
			// Drops the tree while the clock is stopped. By the end of the scope the pointer is
			// already empty, so its destructor adds no freeing to the timed part.
			Object.Reset();
			State.ResumeTiming();
		}
		State.SetBytesProcessed(State.iterations() * DocumentBytes());
	}

	void RapidJsonPrintPrettyUtf8(benchmark::State& State)
	{
		const FDocument& Doc = GetDocument();
		for (auto _ : State)
		{
			rapidjson::StringBuffer Buffer;
			rapidjson::PrettyWriter<rapidjson::StringBuffer> Writer(Buffer);
			// One tab per level replaces PrettyWriter's default of four spaces, which would make
			// the output longer and the comparison uneven on deeply nested nodes.
			Writer.SetIndent('\t', 1);
			Doc.RapidDom.Accept(Writer);
			benchmark::DoNotOptimize(Buffer.GetString());
		}
		State.SetBytesProcessed(State.iterations() * DocumentBytes());
	}

	void RapidJsonPrintPrettyUtf16(benchmark::State& State)
	{
		using FEncoding = rapidjson::UTF16<char16_t>;
		const FDocument& Doc = GetDocument();
		for (auto _ : State)
		{
			rapidjson::GenericStringBuffer<FEncoding> Buffer;
			// Source and target encodings are both given because they default to UTF-8; with
			// UTF-16 on both sides nothing is transcoded while printing.
			rapidjson::PrettyWriter<rapidjson::GenericStringBuffer<FEncoding>, FEncoding, FEncoding> Writer(Buffer);
			Writer.SetIndent(u'\t', 1);
			Doc.RapidDom16.Accept(Writer);
			benchmark::DoNotOptimize(Buffer.GetString());
		}
		State.SetBytesProcessed(State.iterations() * DocumentBytes());
	}

	// Keeps each benchmark's time per iteration, for the ratios printed after the run.
	class FRatioReporter : public benchmark::ConsoleReporter
	{
	public:
		void ReportRuns(const std::vector<Run>& Runs) override
		{
			ConsoleReporter::ReportRuns(Runs);
			for (const Run& R : Runs)
			{
				if (R.error_occurred || R.iterations <= 0) { continue; }
				// With --benchmark_repetitions the median, reported after the single runs, wins.
				if (R.run_type == Run::RT_Iteration || R.aggregate_name == "median")
				{
					// Later entries overwrite earlier ones under the same function name. With nine
					// repetitions the single runs are stored first and the median then replaces
					// them; without repetitions the one run stays.
					Seconds[R.run_name.function_name] = R.GetAdjustedRealTime();
				}
			}
		}

		// Call it after the run has finished, since it reads only what ReportRuns collected. A
		// filtered run prints just the pairs for which both sides were measured.
		void PrintRatios() const
		{
			std::printf("\nDocument: %.2f MB of UTF-8 text\n", double(DocumentBytes()) / 1e6);
			PrintRatio("parse", "OurParse", "RapidJsonParseUtf8", 0.5);
			PrintRatio("parse (RapidJSON from UTF-16)", "OurParse", "RapidJsonParseUtf16", 0.5);
			PrintRatio("parse, both DOMs freed outside the timing", "OurParseWithoutFree", "RapidJsonParseUtf8WithoutFree", 0.5);
			PrintRatio("parse (RapidJSON with full precision)", "OurParse", "RapidJsonParseUtf8FullPrecision", 0.5);
			PrintRatio("pretty print", "OurPrintPretty", "RapidJsonPrintPrettyUtf8", 1.0);
			PrintRatio("pretty print (RapidJSON to UTF-16)", "OurPrintPretty", "RapidJsonPrintPrettyUtf16", 1.0);
			PrintRatio("pretty print of a DOM our parser made", "OurPrintPrettyParsedDom", "RapidJsonPrintPrettyUtf8", 1.0);
			const double Parse = Ratio("OurParse", "RapidJsonParseUtf8");
			const double Print = Ratio("OurPrintPretty", "RapidJsonPrintPrettyUtf8");
			if (Parse > 0.0 && Print > 0.0)
			{
				std::printf("Summary (ours / RapidJSON, UTF-8 DOM, frees included): parse %.2f (goal 0.50), pretty print %.2f (goal 1.00)\n", Parse, Print);
			}
		}

	private:
		// Throughput ours / theirs; 0 when either was not run.
		double Ratio(const char* Ours, const char* Theirs) const
		{
			// Both sides count the same bytes, so the throughput ratio is the inverse of the time
			// ratio: 20 ms for ours against 10 ms for theirs gives 10 / 20 = 0.50.
			const auto O = Seconds.find(Ours);
			const auto T = Seconds.find(Theirs);
			return O == Seconds.end() || T == Seconds.end() ? 0.0 : T->second / O->second;
		}

		// The goal is compared with the unrounded ratio, so 0.496 is printed as 0.50 and still
		// counts as NOT met against 0.50.
		void PrintRatio(const char* What, const char* Ours, const char* Theirs, double Goal) const
		{
			if (!Seconds.count(Ours) || !Seconds.count(Theirs)) { return; }
			const double Ratio = this->Ratio(Ours, Theirs);
			std::printf("%-42s ours / RapidJSON = %.2f (goal >= %.2f): %s\n", What, Ratio, Goal, Ratio >= Goal ? "met" : "NOT met");
		}

		// Time per iteration by function name, in the unit the benchmark was registered with. All
		// are registered in milliseconds, so the unit cancels out in Ratio; registering one with
		// another unit would skew its ratios.
		std::map<std::string, double> Seconds;
	};
}

// Each DOM is freed inside the timed loop; the WithoutFree variants leave the freeing out on
// both sides, to show what the allocator costs. ParsedDom prints a DOM that our parser
// allocated (in document order) rather than the generator's.
BENCHMARK(OurParse)->Unit(benchmark::kMillisecond);
// The function names registered here are the keys that PrintRatios looks up as strings. After a
// rename on one side only, the ratio line silently disappears.
BENCHMARK(OurParseWithoutFree)->Unit(benchmark::kMillisecond);
BENCHMARK(RapidJsonParseUtf8)->Unit(benchmark::kMillisecond);
BENCHMARK(RapidJsonParseUtf8WithoutFree)->Unit(benchmark::kMillisecond);
BENCHMARK(RapidJsonParseUtf8FullPrecision)->Unit(benchmark::kMillisecond);
BENCHMARK(RapidJsonParseUtf16)->Unit(benchmark::kMillisecond);
BENCHMARK(OurPrintPretty)->Unit(benchmark::kMillisecond);
BENCHMARK(OurPrintPrettyParsedDom)->Unit(benchmark::kMillisecond);
BENCHMARK(RapidJsonPrintPrettyUtf8)->Unit(benchmark::kMillisecond);
BENCHMARK(RapidJsonPrintPrettyUtf16)->Unit(benchmark::kMillisecond);

// Initialize must come first, as it takes the benchmark flags out of argv; whatever is left is
// reported as unrecognised and ends the program with 1.
int main(int argc, char** argv)
{
	benchmark::Initialize(&argc, argv);
	if (benchmark::ReportUnrecognizedArguments(argc, argv)) { return 1; }
	GetDocument(); // generate outside any timed region
	FRatioReporter Reporter;
	benchmark::RunSpecifiedBenchmarks(&Reporter);
	Reporter.PrintRatios();
	benchmark::Shutdown();
	return 0;
}
