/*
 * Calls the static functions of UDlgManager on small dialogues built in memory and checks the
 * returned contexts, the events that reached the participants, the stored visits and the logged
 * reports. The queries go over whatever lives in the process, and FDlgMemory is shared by the
 * whole process, so the fixture clears both before a test body runs. Objects that must outlive a
 * garbage collection are rooted through the fixture and unrooted after the test. A second fixture
 * builds on the first: it writes a project directory to disk and lets the asset registry find
 * dialogue files there. Several tests compare order as well as content, so the order in which
 * objects are made and properties are set is part of the test data.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <unistd.h>

#include "AssetRegistry/AssetKindRegistry.h"
#include "AssetRegistry/IAssetRegistry.h"
#include "Containers/StringConv.h"
#include "DlgConditionCustom.h"
#include "DlgContext.h"
#include "DlgDialogue.h"
#include "DlgEvent.h"
#include "DlgEventCustom.h"
#include "DlgHelper.h"
#include "DlgManager.h"
#include "DlgMemory.h"
#include "DlgNodeData.h"
#include "DlgParticipantData.h"
#include "DlgTestBuilder.h"
#include "DlgTestEnvironment.h"
#include "DlgTextArgumentCustom.h"
#include "EngineUtils.h"
#include "HelperTestTypes.h"
#include "Interfaces/IPluginManager.h"
#include "ManagerTestTypes.h"
#include "Misc/OutputDeviceCapture.h"
#include "Misc/Paths.h"
#include "Modules/ModuleManager.h"
#include "Nodes/DlgNode_End.h"
#include "UObject/BlueprintClasses.h"
#include "UObject/ScriptClassBuilder.h"
#include "UObject/UObjectIterator.h"

namespace
{
	// Narrow text for what gtest streams and for comparisons with std::string.
	std::string Utf8(const FString& Text) { return StringConv::FStringToUTF8(Text); }

	// Keeps the order of the names, so comparing the result with a literal checks order and
	// duplicates too: {Zed, Bob, Bob} gives "Zed, Bob, Bob", which neither a sorted nor a
	// deduplicated list would match.
	std::string Joined(const TArray<FName>& Names)
	{
		TArray<FString> Texts;
		for (const FName& Name : Names) { Texts.Add(Name.ToString()); }
		return Utf8(FString::Join(Texts, TEXT(", ")));
	}

	const FName Alice(TEXT("Alice"));
	const FName Bob(TEXT("Bob"));

	// Fills in just the receiver, the type and the name; the remaining fields keep their defaults.
	FDlgEvent Event(FName Participant, const TCHAR* EventName)
	{
		FDlgEvent Result;
		Result.ParticipantName = Participant;
		Result.EventType = EDlgEventType::Event;
		Result.EventName = EventName;
		return Result;
	}

	// Compares by key, whatever the order of the entries. The equal count is half of the proof:
	// the loop visits only the expected keys, so a surplus entry in Actual would go unnoticed
	// without it.
	bool SameHistories(const TMap<FGuid, FDlgHistory>& Actual, const TMap<FGuid, FDlgHistory>& Expected)
	{
		if (Actual.Num() != Expected.Num())
		{
			return false;
		}
		for (const auto& Pair : Expected)
		{
			const FDlgHistory* Found = Actual.Find(Pair.Key);
			// The null test has to come first, as a missing key yields no history to compare.
			if (!Found || *Found != Pair.Value) { return false; }
		}
		return true;
	}

	// Counts live objects, referenced or not: a context that nobody holds still counts until a
	// collection takes it. Tests therefore compare two counts with no collection between them to
	// show that none was made, or collect before both counts to show that none is left.
	int32 LiveContexts()
	{
		int32 Count = 0;
		for (TObjectIterator<UDlgContext> It; It; ++It) { ++Count; }
		return Count;
	}

	// Fixture with the builders for dialogues, participants and actors. A test gets plain pointers
	// from them, so anything it uses after a collection must have been passed through Keep or be
	// referenced by something that is itself alive.
	class ManagerTests : public FHelperEngineTest
	{
	protected:
		// gtest calls this once before the first test of the suite, not before each test.
		static void SetUpTestSuite() { StartDialogueTestEnvironment(); }

		void SetUp() override
		{
			FHelperEngineTest::SetUp();
			// Dialogues and contexts of earlier tests must not show in the queries over memory.
			CollectGarbage();
			// The memory is one instance for the process. Visits left by an earlier test would
			// break the checks that expect an empty history at the start.
			FDlgMemory::GetInstance().Empty();
		}

		void TearDown() override
		{
			// Unrooting does not destroy anything, it only makes the objects collectable. They go
			// with the next collection, which is at the latest the one in the SetUp of the
			// following test.
			for (UObject* Object : Kept) { Object->RemoveFromRoot(); }
			Kept.Empty();
			FDlgMemory::GetInstance().Empty();
			FHelperEngineTest::TearDown();
		}

		// Kept alive through the collections a test makes.
		template <typename T>
		T* Keep(T* Object)
		{
			// The root flag is what keeps the object alive. Kept is an ordinary member of a class
			// the collector does not know, so it only remembers what TearDown has to unroot.
			Object->AddToRoot();
			Kept.Add(Object);
			return Object;
		}

		// The result is already rooted, so a test can collect garbage while holding nothing but
		// the pointer. Outer matters where the participant should sit inside another object, as in
		// the gathering test.
		UManagerTestParticipant* NewParticipant(FName Name, UObject* Outer = GetTransientPackage())
		{
			UManagerTestParticipant* Participant = NewObject<UManagerTestParticipant>(Outer);
			Participant->ParticipantName = Name;
			return Keep(Participant);
		}

		// Adds the node past the builder, straight into the dialogue's node array. Its index is
		// the array length before the call, so it has to be called after the AddNode calls: in
		// MakeConversation two nodes exist by then, the end node becomes 2, and the edge {2} of
		// the second node hits it.
		static UDlgNode_End* AddEndNode(UDlgDialogue& Dialogue, const TArray<FDlgEvent>& Events)
		{
			UDlgNode_End* End = NewObject<UDlgNode_End>(&Dialogue);
			// The GUID must be set before the map entry is made below, since the entry takes its
			// key from the node.
			FDlgNodeTestAccess::GUIDOf(*End) = FGuid::NewGuid();
			End->SetNodeEnterEvents(Events);
			const int32 Index = FDlgTestBuilder::FAccess::NodesOf(Dialogue).Add(End);
			// Keeps the lookup from GUID to index in step with the node array, which the builder
			// is not there to do for this node.
			FDlgTestBuilder::FAccess::NodesGUIDToIndexMapOf(Dialogue).Add(End->GetGUID(), Index);
			return End;
		}

		// Start -> 0 (Alice, fires Greeted) -> 1 (Bob, fires Answered) -> 2 (end).
		UDlgDialogue* MakeConversation()
		{
			UDlgDialogue* Dialogue = Keep(FDlgTestBuilder::NewDialogue(TEXT("Conversation")));
			FDlgTestBuilder Builder(*Dialogue);
			// The numbers in braces are indices of target nodes, and they may name nodes that do
			// not exist yet. The targets must then be added in exactly that order.
			Builder.AddStartNode({0});
			UDlgTestNode* Greeting = Builder.AddNode({1});
			Greeting->SetNodeParticipantName(Alice);
			Greeting->SetNodeEnterEvents({Event(Alice, TEXT("Greeted"))});
			UDlgTestNode* Answer = Builder.AddNode({2});
			Answer->SetNodeParticipantName(Bob);
			Answer->SetNodeEnterEvents({Event(Bob, TEXT("Answered"))});
			AddEndNode(*Dialogue, {});
			// Comes after the last node and the last name, so that the refresh sees the finished
			// dialogue.
			Dialogue->UpdateAndRefreshData();
			return Dialogue;
		}

		// Start -> 0 (Alice) -> 1 (end).
		UDlgDialogue* MakeMonologue()
		{
			UDlgDialogue* Dialogue = Keep(FDlgTestBuilder::NewDialogue(TEXT("Monologue")));
			FDlgTestBuilder Builder(*Dialogue);
			Builder.AddStartNode({0});
			// The one named participant makes this dialogue startable with Alice alone.
			Builder.AddNode({1})->SetNodeParticipantName(Alice);
			AddEndNode(*Dialogue, {});
			Dialogue->UpdateAndRefreshData();
			return Dialogue;
		}

		// Start -> 0, an end node whose enter event goes to Alice.
		UDlgDialogue* MakeStraightToTheEnd()
		{
			UDlgDialogue* Dialogue = Keep(FDlgTestBuilder::NewDialogue(TEXT("StraightToTheEnd")));
			// The builder is needed for the start node only. With no node added before it, the end
			// node takes index 0, which is where the start edge points.
			FDlgTestBuilder(*Dialogue).AddStartNode({0});
			AddEndNode(*Dialogue, {Event(Alice, TEXT("Ended"))});
			Dialogue->UpdateAndRefreshData();
			return Dialogue;
		}

		// Class allows spawning a class that exists only at run time while still returning a
		// native type, as in Spawn<AActor>(World, Name, ScriptClass). The actor gets a fixed name
		// because reports quote it, for instance "AliceActor(Alice)".
		template <typename ActorType>
		ActorType* Spawn(UWorld* World, const TCHAR* Name, UClass* Class = ActorType::StaticClass())
		{
			FActorSpawnParameters Parameters;
			Parameters.Name = Name;
			return World->SpawnActor<ActorType>(Class, Parameters);
		}

		// Two different names are involved: ActorName is the name of the object in its level,
		// ParticipantName is what the dialogue asks for. Several actors may share the second, as
		// the two guards do.
		AManagerTestParticipantActor* SpawnParticipant(UWorld* World, const TCHAR* ActorName, FName ParticipantName)
		{
			AManagerTestParticipantActor* Actor = Spawn<AManagerTestParticipantActor>(World, ActorName);
			Actor->ParticipantName = ParticipantName;
			return Actor;
		}

		// A holder actor whose First property references a participant component it owns.
		UManagerTestParticipantComponent* SpawnHolderWithComponent(UWorld* World, const TCHAR* ActorName, FName ParticipantName)
		{
			// The holder is not a participant, so what the gathering should report is the
			// component behind First. That is why the component is returned and not the actor.
			AManagerTestHolderActor* Holder = Spawn<AManagerTestHolderActor>(World, ActorName);
			UManagerTestParticipantComponent* Component = NewObject<UManagerTestParticipantComponent>(Holder);
			Component->ParticipantName = ParticipantName;
			Holder->First = Component;
			return Component;
		}

		// A script actor class implementing the participant interface by script, with an object variable
		// "Companion".
		static UClass* MakeScriptParticipantActorClass(const TCHAR* ClassName, FName ParticipantName)
		{
			// The class goes into a package of its own, named after it.
			FScriptClassBuilder Builder(CreatePackage(*FString::Printf(TEXT("/Game/Tests/Manager/%s"), ClassName)), ClassName,
				AActor::StaticClass(), UBlueprintGeneratedClass::StaticClass());
			Builder.Implements(UDlgDialogueParticipant::StaticClass());
			// The name is captured by value, because the function runs long after this call has
			// returned.
			Builder.AddFunction(TEXT("GetParticipantName"), [ParticipantName](UObject*, void* Parms)
			{
				// A script function gets its parameters as raw memory. The return value is located
				// in it by the layout of the interface's own GetParticipantName.
				HelperTestParm<FName>(UDlgDialogueParticipant::StaticClass(), TEXT("GetParticipantName"), TEXT("ReturnValue"), Parms) = ParticipantName;
			});
			Builder.AddVariable<UObject*>(TEXT("Companion"), nullptr);
			UClass* Class = Builder.Build();
			// Static, so it cannot use Keep: the class stays rooted beyond TearDown. Callers
			// therefore pass differing class names, BP_Alice_C and BP_Gatherer_C.
			Class->AddToRoot();
			return Class;
		}

		// Writes the script variable through reflection, as there is no native member to assign. A
		// failed ASSERT leaves only this function, not the test that called it.
		static void SetCompanion(UObject* ScriptActor, UObject* Companion)
		{
			FObjectProperty* Property = FindFProperty<FObjectProperty>(ScriptActor->GetClass(), TEXT("Companion"));
			ASSERT_NE(Property, nullptr);
			Property->SetObjectPropertyValue_InContainer(ScriptActor, Companion);
		}

		// Holds rooted objects; entries are added by Keep and released in TearDown.
		TArray<UObject*> Kept;
	};
}

// Runs one table of calls over the same dialogue. Each call must put its first argument in as the
// outer of the context, whether or not the dialogue uses it, and must sort the participants by
// name and not by position.
TEST_F(ManagerTests, StartFunctionsKeyTheirArgumentsAndStartWithTheFirstAsOuter)
{
	UDlgDialogue* Dialogue = MakeConversation();
	UManagerTestParticipant* A = NewParticipant(Alice);
	UManagerTestParticipant* B = NewParticipant(Bob);
	UManagerTestParticipant* Carl = NewParticipant(TEXT("Carl"));
	UManagerTestParticipant* Dave = NewParticipant(TEXT("Dave"));

	// One start call with its outcome. ExpectedOuter doubles as the success flag, so a case that
	// starts always has to name an outer.
	struct FCase
	{
		const char* Name;
		std::function<UDlgContext*()> Start;
		UObject* ExpectedOuter;      // null: the start fails
		const TCHAR* ExpectedReport; // a report that must be logged, or null
	};
	// A report is expected to begin with the chain of functions it came through, from the called
	// one inwards, which tells a failure in the array conversion from one in the validation.
	// Indices count from zero, so the null second argument of StartDialogue2 is reported as index
	// 1. In the case with two extras Carl is unused by the dialogue and still becomes the outer,
	// because he comes first.
	const FCase Cases[] = {
		{"array", [&] { return UDlgManager::StartDialogue(Dialogue, {A, B}); }, A, nullptr},
		{"two", [&] { return UDlgManager::StartDialogue2(Dialogue, B, A); }, B, nullptr},
		// Extra participants are reported and left unused.
		{"three with an extra", [&] { return UDlgManager::StartDialogue3(Dialogue, A, B, Carl); }, A,
			TEXT("StartDialogue3 - StartDialogue - Start - ValidateParticipantsMapForDialogue")},
		{"four with two extras", [&] { return UDlgManager::StartDialogue4(Dialogue, Carl, A, Dave, B); }, Carl,
			TEXT("StartDialogue4 - StartDialogue - Start - ValidateParticipantsMapForDialogue")},
		{"empty array", [&] { return UDlgManager::StartDialogue(Dialogue, {}); }, nullptr,
			TEXT("StartDialogue - StartDialogue - ConvertArrayOfParticipantsToMap")},
		{"null argument", [&] { return UDlgManager::StartDialogue2(Dialogue, A, nullptr); }, nullptr,
			TEXT("StartDialogue2 - StartDialogue - ConvertArrayOfParticipantsToMap - Participant at Index = 1")},
		{"monologue without its participant", [&] { return UDlgManager::StartMonologue(Dialogue, nullptr); }, nullptr,
			TEXT("StartMonologue - StartDialogue - ConvertArrayOfParticipantsToMap - Participant at Index = 0")},
		{"a named participant missing", [&] { return UDlgManager::StartDialogue(Dialogue, {A}); }, nullptr,
			TEXT("StartDialogue - StartDialogue - Start - ValidateParticipantsMapForDialogue")},
		{"no dialogue", [&] { return UDlgManager::StartDialogue(nullptr, {A, B}); }, nullptr,
			TEXT("StartDialogue - StartDialogue - ConvertArrayOfParticipantsToMap")},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// A is shared by the cases. Without this, the second successful start would find two
		// Greeted events where the check below expects one.
		A->Events.Empty();
		// Made anew for each case, so that a report from an earlier case cannot satisfy the check
		// of a later one.
		FScopedLogCapture Capture(true);
		UDlgContext* Context = Case.Start();
		if (Case.ExpectedReport)
		{
			EXPECT_TRUE(Capture.Contains(Case.ExpectedReport)) << Utf8(Capture.ToString());
		}
		if (!Case.ExpectedOuter)
		{
			EXPECT_EQ(Context, nullptr);
			// A failed start must stop before node 0 is entered, otherwise Alice would have
			// received Greeted.
			EXPECT_EQ(A->Events.Num(), 0);
			continue;
		}
		// Has to be fatal, as the checks below dereference the context. A failure here ends the
		// test with the remaining cases not run.
		ASSERT_NE(Context, nullptr) << Utf8(Capture.ToString());
		EXPECT_EQ(Context->GetOuter(), Case.ExpectedOuter);
		EXPECT_EQ(Context->GetDialogue(), Dialogue);
		EXPECT_EQ(Context->GetActiveNodeIndex(), 0);
		// Exactly one event: the start enters node 0 and waits there, so Bob's node 1 has not been
		// reached.
		EXPECT_EQ(A->Events, TArray<FName>{FName(TEXT("Greeted"))});
		// Looked up by name, these hold for the case that passes B before A as well.
		EXPECT_EQ(Context->GetParticipantsMap().FindRef(Alice), A);
		EXPECT_EQ(Context->GetParticipantsMap().FindRef(Bob), B);
	}
}

// Uses the monologue, which needs Alice only, so that passing her twice cannot fail for want of
// another participant.
TEST_F(ManagerTests, AParticipantGivenTwiceCountsOnceAndAFailedConversionMakesNoContext)
{
	UDlgDialogue* Monologue = MakeMonologue();
	UManagerTestParticipant* A = NewParticipant(Alice);

	UDlgContext* Alone = UDlgManager::StartMonologue(Monologue, A);
	ASSERT_NE(Alone, nullptr);
	EXPECT_EQ(Alone->GetParticipantsMap().Num(), 1);

	{
		FScopedLogCapture Capture(true);
		// The second A is reported at index 1 but does not stop the start; the map still ends up
		// with one entry.
		UDlgContext* Twice = UDlgManager::StartDialogue2(Monologue, A, A);
		ASSERT_NE(Twice, nullptr);
		EXPECT_EQ(Twice->GetParticipantsMap().Num(), 1);
		EXPECT_EQ(Twice->GetParticipantsMap().FindRef(Alice), A);
		EXPECT_TRUE(Capture.Contains(TEXT("StartDialogue2 - StartDialogue - ConvertArrayOfParticipantsToMap - Participant at Index = 1")))
			<< Utf8(Capture.ToString());
	}

	// The count includes the two contexts started above. No collection runs before it is compared
	// again, so an equal count means that the failed calls never created a context, not that one
	// was made and cleaned up.
	const int32 ContextsBefore = LiveContexts();
	FScopedLogCapture Capture(true);
	EXPECT_EQ(UDlgManager::StartDialogue(Monologue, {}), nullptr);
	// Node index 0 exists in this dialogue, so the null at index 1 is the only reason to fail.
	EXPECT_EQ(UDlgManager::ResumeDialogueFromNodeIndex(Monologue, {A, nullptr}, 0, {}, true), nullptr);
	// The GUID belongs to no node, yet the report expected below comes from the conversion: the
	// empty array is rejected before the GUID is looked up.
	EXPECT_EQ(UDlgManager::ResumeDialogueFromNodeGUID(Monologue, {}, FGuid::NewGuid(), {}, true), nullptr);
	EXPECT_EQ(LiveContexts(), ContextsBefore);
	EXPECT_TRUE(Capture.Contains(TEXT("ResumeDialogueFromNodeIndex - ConvertArrayOfParticipantsToMap - Participant at Index = 1")));
	EXPECT_TRUE(Capture.Contains(TEXT("ResumeDialogueFromNodeGUID - ConvertArrayOfParticipantsToMap")));
}

// Checks the question against the real start: asking must fire no event and record no visit, even
// where starting the same dialogue would do both.
TEST_F(ManagerTests, CanStartDialogueEntersNothingAndItsTemporaryContextsAreCollected)
{
	UDlgDialogue* Conversation = MakeConversation();
	UDlgDialogue* StraightToTheEnd = MakeStraightToTheEnd();
	UManagerTestParticipant* A = NewParticipant(Alice);
	UManagerTestParticipant* B = NewParticipant(Bob);
	// Clears leftovers before the count is taken, so that the same count after the final
	// collection shows that nothing was left behind.
	CollectGarbage();
	const int32 ContextsBefore = LiveContexts();

	{
		FScopedLogCapture Capture(true);
		EXPECT_TRUE(UDlgManager::CanStartDialogue(Conversation, {A, B}));
		// Bob is missing, although the start would only enter Alice's node: the names of the whole
		// dialogue must be covered.
		EXPECT_FALSE(UDlgManager::CanStartDialogue(Conversation, {A}));
		EXPECT_FALSE(UDlgManager::CanStartDialogue(Conversation, {}));
		EXPECT_FALSE(UDlgManager::CanStartDialogue(nullptr, {A, B}));
		// An edge straight into an end node: the end node has no satisfied child.
		EXPECT_FALSE(UDlgManager::CanStartDialogue(StraightToTheEnd, {A}));
		// The array conversion is asked not to report.
		EXPECT_FALSE(Capture.Contains(TEXT("CanStartDialogue - ConvertArrayOfParticipantsToMap"))) << Utf8(Capture.ToString());
	}
	// Covers the calls above together: neither participant heard anything, and the memory checked
	// below has no entry for any dialogue.
	EXPECT_EQ(A->Events.Num(), 0);
	EXPECT_EQ(B->Events.Num(), 0);
	EXPECT_EQ(FDlgMemory::GetInstance().GetHistoryMap().Num(), 0);

	// A real start enters the end node (its event fires, the visit is kept) and still fails.
	{
		FScopedLogCapture Capture(true);
		EXPECT_EQ(UDlgManager::StartDialogue(StraightToTheEnd, {A}), nullptr);
	}
	// The same dialogue for which CanStartDialogue said no above. The event and the visit show
	// that the start got as far as entering node 0 before it returned null.
	EXPECT_EQ(A->Events, TArray<FName>{FName(TEXT("Ended"))});
	EXPECT_TRUE(FDlgMemory::GetInstance().IsNodeVisited(StraightToTheEnd->GetGUID(), 0, StraightToTheEnd->GetNodes()[0]->GetGUID()));

	// Nothing holds the temporary or the failed contexts: one collection takes them all.
	CollectGarbage();
	EXPECT_EQ(LiveContexts(), ContextsBefore);
}

// Resumes at node 1 in three ways and compares the visited indices and GUIDs, which are two
// separate sets: what is given in one form does not appear in the other.
TEST_F(ManagerTests, ResumeTakesOnlyTheGivenVisitsAndFiresEnterEventsWhenAsked)
{
	UDlgDialogue* Dialogue = MakeConversation();
	UManagerTestParticipant* A = NewParticipant(Alice);
	UManagerTestParticipant* B = NewParticipant(Bob);
	const FGuid Greeting = Dialogue->GetNodeGUIDForIndex(0);
	const FGuid Answer = Dialogue->GetNodeGUIDForIndex(1);

	// Node 0 is given as an index and node 1 is entered by the resume. The index set becomes {0,
	// 1}, while the GUID set holds only the entered node, since no GUID for node 0 was passed.
	UDlgContext* Silent = UDlgManager::ResumeDialogueFromNodeIndex(Dialogue, {A, B}, 1, {0}, false);
	ASSERT_NE(Silent, nullptr);
	EXPECT_EQ(Silent->GetOuter(), A);
	EXPECT_EQ(Silent->GetActiveNodeIndex(), 1);
	EXPECT_EQ(B->Events.Num(), 0);
	EXPECT_TRUE(FDlgHelper::IsSetEqual(Silent->GetVisitedNodeIndices(), TSet<int32>{0, 1}));
	EXPECT_TRUE(FDlgHelper::IsSetEqual(Silent->GetVisitedNodeGUIDs(), TSet<FGuid>{Answer}));
	// The single edge of node 1, leading to the end node.
	EXPECT_EQ(Silent->GetOptionsNum(), 1);

	// B comes first this time and so becomes the outer. Enter events are on, so Bob hears
	// Answered, which the silent resume did not send.
	UDlgContext* Loud = UDlgManager::ResumeDialogueFromNodeIndex(Dialogue, {B, A}, 1, {}, true);
	ASSERT_NE(Loud, nullptr);
	EXPECT_EQ(Loud->GetOuter(), B);
	EXPECT_EQ(B->Events, TArray<FName>{FName(TEXT("Answered"))});

	// The reverse of the first case: node 0 is given as a GUID, so the GUID set has both nodes and
	// the index set only the entered 1.
	UDlgContext* ByGUID = UDlgManager::ResumeDialogueFromNodeGUID(Dialogue, {A, B}, Answer, {Greeting}, true);
	ASSERT_NE(ByGUID, nullptr);
	EXPECT_EQ(ByGUID->GetActiveNodeIndex(), 1);
	EXPECT_TRUE(FDlgHelper::IsSetEqual(ByGUID->GetVisitedNodeGUIDs(), TSet<FGuid>{Greeting, Answer}));
	EXPECT_TRUE(FDlgHelper::IsSetEqual(ByGUID->GetVisitedNodeIndices(), TSet<int32>{1}));
	// One event from the resume by index and one from this one; the silent resume added none.
	EXPECT_EQ(B->Events.Num(), 2);

	FScopedLogCapture Capture(true);
	EXPECT_EQ(UDlgManager::ResumeDialogueFromNodeGUID(Dialogue, {A, B}, FGuid::NewGuid(), {}, true), nullptr);
	EXPECT_TRUE(Capture.Contains(TEXT("ResumeDialogueFromNodeGUID - StartFromNodeGUID"))) << Utf8(Capture.ToString());
	// The nodes run from 0 to 2, so 7 is out of range. The two failures share one capture, but
	// their reports begin with different function names.
	EXPECT_EQ(UDlgManager::ResumeDialogueFromNodeIndex(Dialogue, {A, B}, 7, {}, true), nullptr);
	EXPECT_TRUE(Capture.Contains(TEXT("ResumeDialogueFromNodeIndex - StartFromNodeIndex"))) << Utf8(Capture.ToString());
}

// No participants are passed here: the manager collects them from the world of the given object
// and picks those whose names the dialogue uses. The test then adds a second Alice and names that
// nobody has.
TEST_F(ManagerTests, DefaultParticipantsAreTheWorldsObjectsThatAnswerToTheDialoguesNames)
{
	UDlgDialogue* Dialogue = MakeConversation();
	UWorld* World = AddLooseWorld();
	// Collection order: the holder's component (Bob), the script actor (Alice), then Carl, whom the
	// dialogue does not use.
	UManagerTestParticipantComponent* BobComponent = SpawnHolderWithComponent(World, TEXT("Holder"), Bob);
	UClass* ScriptClass = MakeScriptParticipantActorClass(TEXT("BP_Alice_C"), Alice);
	AActor* ScriptAlice = Spawn<AActor>(World, TEXT("AliceActor"), ScriptClass);
	ASSERT_NE(ScriptAlice, nullptr);
	SpawnParticipant(World, TEXT("CarlActor"), TEXT("Carl"));

	// ScriptAlice only serves to find the world. She is not the first participant by being passed,
	// as the outer checked below shows.
	UDlgContext* Context = UDlgManager::StartDialogueWithDefaultParticipants(ScriptAlice, Dialogue);
	ASSERT_NE(Context, nullptr);
	// Bob's component was collected first, since its holder was spawned before the script actor.
	EXPECT_EQ(Context->GetOuter(), BobComponent);
	// Carl is in the world but not in the dialogue, so he is left out instead of being passed on
	// as an extra.
	EXPECT_EQ(Context->GetParticipantsMap().Num(), 2);
	EXPECT_EQ(Context->GetParticipantsMap().FindRef(Alice), ScriptAlice);
	EXPECT_EQ(Context->GetParticipantsMap().FindRef(Bob), BobComponent);
	EXPECT_EQ(Context->GetActiveNodeIndex(), 0);

	// A second Alice: every Alice is listed, nothing starts.
	SpawnParticipant(World, TEXT("AliceTwin"), Alice);
	{
		FScopedLogCapture Capture(true);
		EXPECT_EQ(UDlgManager::StartDialogueWithDefaultParticipants(ScriptAlice, Dialogue), nullptr);
		// Each entry has the form object(participant), in the order of spawning.
		EXPECT_TRUE(Capture.Contains(ELogVerbosity::Error, TEXT("AliceActor(Alice), AliceTwin(Alice)"))) << Utf8(Capture.ToString());
		EXPECT_TRUE(Capture.Contains(*Dialogue->GetName()));
		// One conflicting name gives one error, however many objects share it.
		EXPECT_EQ(Capture.CountLines(ELogVerbosity::Error), 1);
	}

	// A name without an object as well: two reports, the missing names joined by ", ".
	UDlgDialogue* Wider = Keep(FDlgTestBuilder::NewDialogue(TEXT("Wider")));
	// Three nodes for Alice, Erin and Frank. The world has two objects for the first and none for
	// the others, so both kinds of failure occur in one call.
	FDlgTestBuilder Builder(*Wider);
	Builder.AddStartNode({0});
	Builder.AddNode({1})->SetNodeParticipantName(Alice);
	Builder.AddNode({2})->SetNodeParticipantName(TEXT("Erin"));
	Builder.AddNode()->SetNodeParticipantName(TEXT("Frank"));
	Wider->UpdateAndRefreshData();
	{
		FScopedLogCapture Capture(true);
		EXPECT_EQ(UDlgManager::StartDialogueWithDefaultParticipants(ScriptAlice, Wider), nullptr);
		EXPECT_TRUE(Capture.Contains(ELogVerbosity::Error, TEXT("Erin, Frank"))) << Utf8(Capture.ToString());
		EXPECT_TRUE(Capture.Contains(ELogVerbosity::Error, TEXT("AliceActor(Alice), AliceTwin(Alice)")));
		// One error for the missing names together and one for the double Alice: finding the first
		// problem does not hide the second.
		EXPECT_EQ(Capture.CountLines(ELogVerbosity::Error), 2);
	}
	// Only the very first start made a context. The two failed ones gave up before creating any.
	EXPECT_EQ(LiveContexts(), 1);
}

// Goes through the remaining failures one at a time: no dialogue, a dialogue that names nobody,
// and no object to find a world from.
TEST_F(ManagerTests, DefaultParticipantsFailForAnInvalidDialogueNoParticipantsOrNoWorld)
{
	UWorld* World = AddLooseWorld();
	AActor* Actor = SpawnParticipant(World, TEXT("AliceActor"), Alice);
	{
		FScopedLogCapture Capture(true);
		EXPECT_EQ(UDlgManager::StartDialogueWithDefaultParticipants(Actor, nullptr), nullptr);
		EXPECT_TRUE(Capture.Contains(ELogVerbosity::Error,
			TEXT("StartDialogueWithDefaultParticipants - FAILED to start dialogue because the Dialogue is INVALID (is nullptr)!")));
	}

	// Nothing of its own to report: the empty participant array fails the conversion.
	UDlgDialogue* Empty = Keep(FDlgTestBuilder::NewDialogue(TEXT("Empty")));
	// The node has no participant name, so the dialogue has nothing to look for and the list
	// passed on is empty, even though Alice is in the world.
	FDlgTestBuilder(*Empty).AddStartNode({0});
	FDlgTestBuilder(*Empty).AddNode();
	Empty->UpdateAndRefreshData();
	{
		FScopedLogCapture Capture(true);
		EXPECT_EQ(UDlgManager::StartDialogueWithDefaultParticipants(Actor, Empty), nullptr);
		EXPECT_TRUE(Capture.Contains(TEXT("StartDialogueWithDefaultParticipants - StartDialogue - ConvertArrayOfParticipantsToMap")))
			<< Utf8(Capture.ToString());
		// The conversion's error is the only one; a second one would mean that the manager had
		// also reported missing participants.
		EXPECT_EQ(Capture.CountLines(ELogVerbosity::Error), 1) << Utf8(Capture.ToString());
	}

	// Without a world every name is missing, and a long list of them is reported whole.
	UDlgDialogue* Crowd = Keep(FDlgTestBuilder::NewDialogue(TEXT("Crowd")));
	// 300 names of 37 characters with 299 separators of two make 11698 characters, long enough to
	// show up a fixed buffer or a shortened report.
	TArray<FString> Names;
	for (int32 Index = 0; Index < 300; ++Index)
	{
		// The three padded digits make the order of creation and the alphabetical order the same.
		Names.Add(FString::Printf(TEXT("Participant%03dWithAVeryLongNameIndeed"), Index));
		// Written directly into the participant data, so the dialogue needs no nodes for these
		// names.
		FDlgDialogueTestAccess::ParticipantsDataOf(*Crowd).Add(FName(*Names.Last()));
	}
	FScopedLogCapture Capture(true);
	EXPECT_EQ(UDlgManager::StartDialogueWithDefaultParticipants(nullptr, Crowd), nullptr);
	// The backquotes pin down both ends: the list must start with the first name and stop after
	// the last, with nothing cut off or added.
	EXPECT_TRUE(Capture.Contains(ELogVerbosity::Error, *(TEXT("`") + FString::Join(Names, TEXT(", ")) + TEXT("`"))));
}

// Builds one world that has each kind of reference in it and compares the exact list. Depth first
// means that what an object references is listed before the next property of its holder.
TEST_F(ManagerTests, GatheringFollowsObjectPropertiesDepthFirstAndListsEachObjectOnce)
{
	EXPECT_EQ(UDlgManager::GetObjectsWithDialogueParticipantInterface(nullptr).Num(), 0);
	{
		FScopedLogCapture Capture(true);
		// A participant in the transient package has no world, so there is nothing to gather from,
		// not even the object itself.
		EXPECT_EQ(UDlgManager::GetObjectsWithDialogueParticipantInterface(NewParticipant(Alice)).Num(), 0);
	}

	UWorld* World = AddLooseWorld();
	AManagerTestHolderActor* Holder = Spawn<AManagerTestHolderActor>(World, TEXT("Holder"));
	UManagerTestParticipant* P[10];
	for (int32 Index = 0; Index < 10; ++Index)
	{
		// The ten participants all have the holder as their outer. Being inside it must not be
		// enough; only a followed reference gets one listed.
		P[Index] = NewParticipant(*FString::Printf(TEXT("P%d"), Index), Holder);
	}
	// P1 leads on to P2, which must therefore come before the objects of the later properties.
	Holder->First = P[1];
	P[1]->Next = P[2];
	Holder->Weak = P[3];
	Holder->Soft = P[4];
	Holder->List = {P[5]};
	Holder->Struct.Object = P[6];
	// Only the first element of the fixed array is followed, so P7 is expected and P8 is not.
	Holder->Fixed[0] = P[7];
	Holder->Fixed[1] = P[8];
	Holder->ClassReference = UManagerTestParticipant::StaticClass();
	Holder->Last = P[9];
	// P0 is referenced by an ordinary object property and would be found, were it not marked for
	// destruction in the next step.
	P[9]->Next = P[0];
	P[0]->MarkPendingKill();

	// Two participant actors referencing each other, and one being destroyed.
	AManagerTestParticipantActor* First = SpawnParticipant(World, TEXT("First"), TEXT("First"));
	AManagerTestParticipantActor* Second = SpawnParticipant(World, TEXT("Second"), TEXT("Second"));
	// A reference cycle: the walk must end, and neither actor may appear twice.
	First->Next = Second;
	Second->Next = First;
	// Spawned and destroyed at once, so it must be missing from the list although its class is a
	// participant.
	SpawnParticipant(World, TEXT("Gone"), TEXT("Gone"))->Destroy();
	// A script actor whose script variable holds a participant; the script actor comes before it.
	AActor* ScriptActor = Spawn<AActor>(World, TEXT("Script"), MakeScriptParticipantActorClass(TEXT("BP_Gatherer_C"), TEXT("Script")));
	// Inside the script actor and referenced by its Companion variable, which exists only in the
	// script class and not in native code.
	UManagerTestParticipant* Companion = NewParticipant(TEXT("Companion"), ScriptActor);
	SetCompanion(ScriptActor, Companion);

	// P1 brings P2, then come P7 and P9 from the later properties of the holder. The actors follow
	// in the order of spawning; Second is reached through First and not repeated. The holder is
	// walked through but not listed, as it is no participant.
	const TArray<UObject*> Expected{P[1], P[2], P[7], P[9], First, Second, ScriptActor, Companion};
	EXPECT_EQ(UDlgManager::GetObjectsWithDialogueParticipantInterface(Holder), Expected);

	// Class references are walked into; weak and soft references, containers, structs and the later
	// elements of fixed arrays are not.
	TArray<UObject*> Found;
	// Called directly now, because the visited set shows what the walk touched and not just what
	// it listed.
	TSet<UObject*> Visited;
	UDlgManager::GatherParticipantsRecursive(Holder, Found, Visited);
	EXPECT_TRUE(Visited.Contains(UManagerTestParticipant::StaticClass()));
	// By index: 0 is marked for destruction, 3 is the weak and 4 the soft reference, 5 sits in the
	// array, 6 in the struct, and 8 is the second element of the fixed array.
	for (const int32 Skipped : {0, 3, 4, 5, 6, 8})
	{
		EXPECT_FALSE(Visited.Contains(P[Skipped])) << Skipped;
	}

	// Objects already visited are neither listed again nor walked into.
	TArray<UObject*> Again;
	// P1 is in Visited from the walk above, so neither it nor the P2 behind it is added. Null is
	// accepted and adds nothing.
	UDlgManager::GatherParticipantsRecursive(P[1], Again, Visited);
	UDlgManager::GatherParticipantsRecursive(nullptr, Again, Visited);
	EXPECT_EQ(Again.Num(), 0);
}

// One object references the next through Next, so the depth of the walk equals the length of the
// chain.
TEST_F(ManagerTests, GatheringALongChainOfReferencesNeedsNoDeepStack)
{
	// A walk that recursed once per link would overflow the stack well before this length.
	constexpr int32 ChainLength = 100000;
	UManagerTestParticipant* Head = NewObject<UManagerTestParticipant>(GetTransientPackage());
	UManagerTestParticipant* Tail = Head;
	// Starts at 1 because the head is already the first element: 99999 links and the head make
	// 100000 objects.
	for (int32 Index = 1; Index < ChainLength; ++Index)
	{
		// Each link in its own outer under its own name keeps the object tables' lists short.
		UManagerTestParticipant* Link = NewObject<UManagerTestParticipant>(Tail, UManagerTestParticipant::StaticClass(), *FString::Printf(TEXT("Link%d"), Index));
		// Only the head is held by a plain pointer and nothing is rooted. This works because the
		// test makes no collection between building the chain and checking it.
		Tail->Next = Link;
		Tail = Link;
	}

	TArray<UObject*> Found;
	TSet<UObject*> Visited;
	UDlgManager::GatherParticipantsRecursive(Head, Found, Visited);
	// Fatal, since the checks below index into the array.
	ASSERT_EQ(Found.Num(), ChainLength);
	EXPECT_EQ(Found[0], Head);
	EXPECT_EQ(Found[1], Head->Next);
	EXPECT_EQ(Found.Last(), Tail);
}

// Asks the same world in two ways: the map takes in participants found through references, while
// the actor list looks at the class of the actor alone.
TEST_F(ManagerTests, WorldQueriesGroupByNameAndListOnlyParticipantActors)
{
	EXPECT_EQ(UDlgManager::GetObjectsMapWithDialogueParticipantInterface(nullptr).Num(), 0);
	EXPECT_EQ(UDlgManager::GetAllWeakActorsWithDialogueParticipantInterface(nullptr).Num(), 0);

	UWorld* World = AddLooseWorld();
	AActor* Guard1 = SpawnParticipant(World, TEXT("Guard_1"), TEXT("Guard"));
	// The participant is the component; the actor around it, Stall, is a plain holder.
	UObject* Merchant = SpawnHolderWithComponent(World, TEXT("Stall"), TEXT("Merchant"));
	AActor* Guard2 = SpawnParticipant(World, TEXT("Guard_2"), TEXT("Guard"));
	// Would be a third entry under Guard if destroyed actors were not left out.
	SpawnParticipant(World, TEXT("Gone"), TEXT("Guard"))->Destroy();

	const TMap<FName, FDlgObjectsArray> ByName = UDlgManager::GetObjectsMapWithDialogueParticipantInterface(Guard1);
	TArray<FName> Keys;
	ByName.GetKeys(Keys);
	// Three live participants under two names make two keys.
	EXPECT_EQ(Joined(Keys), "Guard, Merchant");
	// Objects with one name stay in the order of spawning.
	EXPECT_EQ(ByName.FindRef(TEXT("Guard")).Array, (TArray<UObject*>{Guard1, Guard2}));
	EXPECT_EQ(ByName.FindRef(TEXT("Merchant")).Array, TArray<UObject*>{Merchant});

	// Only actors whose own class is a participant: the stall holding one is not listed.
	const TArray<TWeakObjectPtr<AActor>> Actors = UDlgManager::GetAllWeakActorsWithDialogueParticipantInterface(World);
	ASSERT_EQ(Actors.Num(), 2);
	EXPECT_EQ(Actors[0].Get(), Guard1);
	EXPECT_EQ(Actors[1].Get(), Guard2);
}

// Duplicates are found by walking the dialogues in the order of creation: the first one with a
// GUID is the original, and later ones are reported.
TEST_F(ManagerTests, DuplicateGUIDsListEveryDialogueAfterTheFirstWithThatGUID)
{
	// The query covers the whole process, so a dialogue that survived from elsewhere would shift
	// the expected lists. Stopping here names the cause.
	ASSERT_EQ(UDlgManager::GetAllDialoguesFromMemory().Num(), 0) << "dialogues of another test are still alive";
	const FGuid Shared = FGuid::NewGuid();
	const FGuid Pair = FGuid::NewGuid();
	// Positions 0, 3, 5 and 6 share one GUID, 1 and 4 another, and 2 is unique. Without the
	// firsts, 0 and 1, that leaves 3, 4, 5 and 6, and the last drops out because it is marked for
	// destruction below.
	const FGuid GUIDs[] = {Shared, Pair, FGuid::NewGuid(), Shared, Pair, Shared, Shared};
	TArray<UDlgDialogue*> Dialogues;
	for (const FGuid& GUID : GUIDs)
	{
		UDlgDialogue* Dialogue = Keep(FDlgTestBuilder::NewDialogue(TEXT("Twin")));
		// Replaces the GUID of the new dialogue to force the clash.
		FDlgTestBuilder::FAccess::GUIDOf(*Dialogue) = GUID;
		Dialogues.Add(Dialogue);
	}
	// A dialogue marked for destruction is not in memory any more.
	Dialogues.Last()->MarkPendingKill();

	// The first six in the order of creation; the seventh is the one marked for destruction.
	EXPECT_EQ(UDlgManager::GetAllDialoguesFromMemory(), TArray<UDlgDialogue*>(Dialogues.GetData(), 6));
	EXPECT_EQ(UDlgManager::GetDialoguesWithDuplicateGUIDs(), (TArray<UDlgDialogue*>{Dialogues[3], Dialogues[4], Dialogues[5]}));
}

// Two dialogues with overlapping names show that the lists are merged, freed of duplicates and
// sorted. The kinds of names go through one table, as they must all behave alike.
TEST_F(ManagerTests, NameListsAreSortedUnionsOverTheDialoguesInMemory)
{
	ASSERT_EQ(UDlgManager::GetAllDialoguesFromMemory().Num(), 0) << "dialogues of another test are still alive";
	EXPECT_EQ(UDlgManager::GetDialoguesParticipantNames().Num(), 0);

	// Ties the two query functions of a kind to the member of the participant data they read.
	// Field is a pointer to member, so one loop can fill a different set for each row.
	struct FKind
	{
		const TCHAR* Prefix;
		TArray<FName> (*Get)(FName);
		void (*GetAll)(FName, TArray<FName>&);
		TSet<FName> FDlgParticipantData::*Field;
	};
	const FKind Kinds[] = {
		{TEXT("Int"), &UDlgManager::GetDialoguesParticipantIntNames, &UDlgManager::GetAllDialoguesIntNames, &FDlgParticipantData::IntVariableNames},
		{TEXT("Float"), &UDlgManager::GetDialoguesParticipantFloatNames, &UDlgManager::GetAllDialoguesFloatNames, &FDlgParticipantData::FloatVariableNames},
		{TEXT("Bool"), &UDlgManager::GetDialoguesParticipantBoolNames, &UDlgManager::GetAllDialoguesBoolNames, &FDlgParticipantData::BoolVariableNames},
		{TEXT("Name"), &UDlgManager::GetDialoguesParticipantFNameNames, &UDlgManager::GetAllDialoguesNameNames, &FDlgParticipantData::NameVariableNames},
		{TEXT("Condition"), &UDlgManager::GetDialoguesParticipantConditionNames, &UDlgManager::GetAllDialoguesConditionNames, &FDlgParticipantData::Conditions},
		{TEXT("Event"), &UDlgManager::GetDialoguesParticipantEventNames, &UDlgManager::GetAllDialoguesEventNames, &FDlgParticipantData::Events},
	};
	// Gives each kind names of its own, such as IntA or EventA. A query that reads the wrong set
	// then returns a wrong prefix instead of passing by chance.
	auto Kinded = [](const FKind& Kind, const TCHAR* Name) { return FName(*(FString(Kind.Prefix) + Name)); };

	// Bob, alice and Carl over two dialogues; each kind's names of Bob in both, one in common.
	UDlgDialogue* First = Keep(FDlgTestBuilder::NewDialogue(TEXT("First")));
	UDlgDialogue* Second = Keep(FDlgTestBuilder::NewDialogue(TEXT("Second")));
	TMap<FName, FDlgParticipantData>& FirstData = FDlgDialogueTestAccess::ParticipantsDataOf(*First);
	TMap<FName, FDlgParticipantData>& SecondData = FDlgDialogueTestAccess::ParticipantsDataOf(*Second);
	FirstData.Add(Bob);
	FirstData.Add(TEXT("alice"));
	SecondData.Add(TEXT("Carl"));
	SecondData.Add(Bob);
	for (const FKind& Kind : Kinds)
	{
		(FirstData[Bob].*Kind.Field).Append({Kinded(Kind, TEXT("b")), Kinded(Kind, TEXT("A"))});
		(SecondData[Bob].*Kind.Field).Append({Kinded(Kind, TEXT("A")), Kinded(Kind, TEXT("c"))});
	}
	// Chosen for the sort: lower case mixed with upper case, numbers of different length, and Sad
	// in both dialogues.
	FDlgDialogueTestAccess::SpeakerStatesOf(*First).Append({FName(TEXT("Sad")), FName(TEXT("angry")), FName(TEXT("Mood_10"))});
	FDlgDialogueTestAccess::SpeakerStatesOf(*Second).Append({FName(TEXT("Mood_2")), FName(TEXT("Happy")), FName(TEXT("Sad"))});

	// Case is ignored when sorting; by character code alice would come last. Bob is in both
	// dialogues and listed once.
	EXPECT_EQ(Joined(UDlgManager::GetDialoguesParticipantNames()), "alice, Bob, Carl");
	// The number at the end of a name counts as a number: Mood_2 comes before Mood_10, which
	// comparing character by character would turn round.
	EXPECT_EQ(Joined(UDlgManager::GetDialoguesSpeakerStates()), "angry, Happy, Mood_2, Mood_10, Sad");
	TArray<FName> Out{FName(TEXT("Zed")), FName(TEXT("Bob"))};
	UDlgManager::GetAllDialoguesParticipantNames(Out);
	// The appending variant leaves the existing part as it is. Zed stays in front unsorted, and
	// Bob appears twice, once from before the call and once from the dialogues.
	EXPECT_EQ(Joined(Out), "Zed, Bob, alice, Bob, Carl");
	Out = {FName(TEXT("Zed"))};
	UDlgManager::GetAllDialoguesSpeakerStates(Out);
	EXPECT_EQ(Joined(Out), "Zed, angry, Happy, Mood_2, Mood_10, Sad");

	for (const FKind& Kind : Kinds)
	{
		SCOPED_TRACE(Utf8(Kind.Prefix));
		// For Int this is "IntA, Intb, Intc": the first dialogue gives b and A, the second A and
		// c.
		const std::string Expected = Utf8(FString::Printf(TEXT("%sA, %sb, %sc"), Kind.Prefix, Kind.Prefix, Kind.Prefix));
		EXPECT_EQ(Joined(Kind.Get(Bob)), Expected);
		// An unknown participant is no error but an empty list.
		EXPECT_EQ(Kind.Get(TEXT("Nobody")).Num(), 0);
		// Known to a dialogue, but without names of any kind.
		EXPECT_EQ(Kind.Get(TEXT("alice")).Num(), 0);

		// Appended behind what the array held, duplicates between the two parts kept.
		TArray<FName> Appended{Kinded(Kind, TEXT("c"))};
		Kind.GetAll(Bob, Appended);
		EXPECT_EQ(Joined(Appended), Utf8(FString(Kind.Prefix) + TEXT("c, ")) + Expected);
	}
}

// A class, its asset and an instance must get the same answer from each test function. Every
// function is tried on the objects of every base, so a test that says yes too easily fails as
// well.
TEST_F(ManagerTests, ClassTestsAnswerForInstancesClassesAndScriptAssets)
{
	using FClassTest = bool (*)(const UObject*);
	// bInterface marks the row whose class qualifies by implementing the interface and not by its
	// base class.
	struct FBase { const TCHAR* Name; UClass* Class; FClassTest Test; bool bInterface; };
	// The row number is also the index of the row's objects in the array filled below; the final
	// loop relies on the two matching.
	const FBase Bases[] = {
		{TEXT("Participant"), UObject::StaticClass(), &UDlgManager::DoesObjectImplementDialogueParticipantInterface, true},
		{TEXT("Condition"), UDlgConditionCustom::StaticClass(), &UDlgManager::IsObjectACustomCondition, false},
		{TEXT("Event"), UDlgEventCustom::StaticClass(), &UDlgManager::IsObjectACustomEvent, false},
		{TEXT("TextArgument"), UDlgTextArgumentCustom::StaticClass(), &UDlgManager::IsObjectACustomTextArgument, false},
		{TEXT("NodeData"), UDlgNodeData::StaticClass(), &UDlgManager::IsObjectANodeData, false},
	};

	// One script class per base, each with its asset and an instance.
	TArray<TArray<const UObject*>> Objects;
	for (const FBase& Base : Bases)
	{
		const FString ClassName = FString::Printf(TEXT("BP_Manager%s_C"), Base.Name);
		UPackage* Package = CreatePackage(*FString::Printf(TEXT("/Game/Tests/Manager/%s"), *ClassName));
		FScriptClassBuilder Builder(Package, *ClassName, Base.Class, UBlueprintGeneratedClass::StaticClass());
		if (Base.bInterface)
		{
			Builder.Implements(UDlgDialogueParticipant::StaticClass());
		}
		// Kept because the loop goes on creating objects with this class, and the checks use it
		// after that.
		UClass* Class = Keep(Builder.Build());
		UBlueprint* Asset = NewObject<UBlueprint>(Package, UBlueprint::StaticClass(), *FString::Printf(TEXT("BP_Manager%s"), Base.Name));
		// This link is how an asset leads to its class. The asset itself is a UBlueprint and
		// derives from none of the bases.
		Asset->GeneratedClass = Class;
		Objects.Add({Class, Asset, NewObject<UObject>(GetTransientPackage(), Class)});
	}

	for (int32 TestIndex = 0; TestIndex < int32(UE_ARRAY_COUNT(Bases)); ++TestIndex)
	{
		SCOPED_TRACE(Utf8(Bases[TestIndex].Name));
		EXPECT_FALSE(Bases[TestIndex].Test(nullptr));
		for (int32 ObjectsIndex = 0; ObjectsIndex < Objects.Num(); ++ObjectsIndex)
		{
			for (const UObject* Object : Objects[ObjectsIndex])
			{
				// Five functions on fifteen objects, with a yes expected only for the three
				// objects of the function's own row.
				EXPECT_EQ(Bases[TestIndex].Test(Object), TestIndex == ObjectsIndex) << Utf8(Object->GetName());
			}
		}
	}
}

// Works on the shared memory through the manager and cross-checks with FDlgMemory directly, so
// both must see the same data.
TEST_F(ManagerTests, HistoryIsSetReadAndCleared)
{
	EXPECT_EQ(UDlgManager::GetDialogueHistory().Num(), 0);
	const FGuid First = FGuid::NewGuid();
	const FGuid Second = FGuid::NewGuid();
	const FGuid Node = FGuid::NewGuid();
	TMap<FGuid, FDlgHistory> Histories;
	// One history has only indices and the other only GUIDs, so that each way of looking up a
	// visit can be tested alone.
	Histories.Add(First).VisitedNodeIndices = {1, 2};
	Histories.Add(Second).VisitedNodeGUIDs = {Node};

	UDlgManager::SetDialogueHistory(Histories);
	EXPECT_TRUE(SameHistories(UDlgManager::GetDialogueHistory(), Histories));
	// The first lookup can succeed by the index only, as its GUID is empty; the next can succeed
	// by the GUID only, as INDEX_NONE is no node.
	EXPECT_TRUE(FDlgMemory::GetInstance().IsNodeVisited(First, 2, FGuid()));
	EXPECT_TRUE(FDlgMemory::GetInstance().IsNodeVisited(Second, INDEX_NONE, Node));

	// The memory's own map handed back changes nothing.
	UDlgManager::SetDialogueHistory(UDlgManager::GetDialogueHistory());
	// Guards against a setter that empties its map before copying from the argument: if both are
	// the same map, the histories would be gone.
	EXPECT_TRUE(SameHistories(UDlgManager::GetDialogueHistory(), Histories));

	// A replacement drops what is not in it.
	TMap<FGuid, FDlgHistory> Replacement;
	// Second is present with an empty history and First is absent; a setter that merged would
	// still have First.
	Replacement.Add(Second);
	UDlgManager::SetDialogueHistory(Replacement);
	EXPECT_FALSE(UDlgManager::GetDialogueHistory().Contains(First));

	UDlgManager::ClearDialogueHistory();
	EXPECT_EQ(UDlgManager::GetDialogueHistory().Num(), 0);
}

// Checks both sides: with the module loaded the calls succeed, and after unloading it they return
// false and log one error each.
TEST_F(ManagerTests, ConsoleCommandsGoThroughTheLoadedModuleEvenWithoutAWorld)
{
	// Other suites run module instances of their own, so the module is left as this test found it.
	const bool bWasLoaded = FModuleManager::Get().IsModuleLoaded(TEXT("ZevAvorev"));
	ASSERT_NE(FModuleManager::Get().LoadModule(TEXT("ZevAvorev")), nullptr);
	{
		FScopedLogCapture Capture(true);
		EXPECT_TRUE(UDlgManager::RegisterDialogueConsoleCommands());
		// Having no world is reported as an error but does not make the registration fail.
		EXPECT_TRUE(Capture.Contains(ELogVerbosity::Error, TEXT("GetDialogueWorld - Could NOT find any valid world"))) << Utf8(Capture.ToString());
		EXPECT_TRUE(UDlgManager::UnregisterDialogueConsoleCommands());
		// Covers both calls above, register and unregister, because the capture spans them.
		EXPECT_FALSE(Capture.Contains(TEXT("NOT Loaded"))) << Utf8(Capture.ToString());
	}

	FModuleManager::Get().UnloadModule(TEXT("ZevAvorev"));
	// Both functions must fail in the same way, each naming itself in its message.
	const struct
	{
		bool (*Call)();
		const TCHAR* Message;
	} NotLoaded[] = {
		{&UDlgManager::RegisterDialogueConsoleCommands, TEXT("RegisterDialogueConsoleCommands - The Dialogue System Module is NOT Loaded")},
		{&UDlgManager::UnregisterDialogueConsoleCommands, TEXT("UnregisterDialogueConsoleCommands - The Dialogue System Module is NOT Loaded")},
	};
	for (const auto& Case : NotLoaded)
	{
		FScopedLogCapture Capture(true);
		EXPECT_FALSE(Case.Call());
		EXPECT_EQ(Capture.CountLines(ELogVerbosity::Error), 1) << Utf8(Capture.ToString());
		EXPECT_TRUE(Capture.Contains(ELogVerbosity::Error, Case.Message)) << Utf8(Capture.ToString());
	}

	// The test has unloaded the module by now, so only the case where it was loaded before needs
	// work.
	if (bWasLoaded)
	{
		FModuleManager::Get().LoadModule(TEXT("ZevAvorev"));
	}
}

// Looks the functions up by name in the reflected class, as scripts do. A renamed function or a
// changed flag breaks scripts without breaking native callers, and shows up here.
TEST_F(ManagerTests, ScriptFunctions)
{
	// bPure is the expected setting and cannot be read off the name: GetDialogueWorld is a getter
	// and still not pure.
	const struct
	{
		const TCHAR* Name;
		bool bPure;
	} Functions[] = {
		{TEXT("StartDialogue"), false}, {TEXT("StartMonologue"), false}, {TEXT("StartDialogue2"), false},
		{TEXT("StartDialogue3"), false}, {TEXT("StartDialogue4"), false}, {TEXT("StartDialogueWithDefaultParticipants"), false},
		{TEXT("CanStartDialogue"), false}, {TEXT("ResumeDialogueFromNodeIndex"), false}, {TEXT("ResumeDialogueFromNodeGUID"), false},
		{TEXT("GetObjectsWithDialogueParticipantInterface"), true}, {TEXT("GetObjectsMapWithDialogueParticipantInterface"), true},
		{TEXT("GetDialogueWorld"), false}, {TEXT("SetDialoguePersistentWorldContextObject"), false},
		{TEXT("ClearDialoguePersistentWorldContextObject"), false}, {TEXT("GetDialogueHistory"), true},
		{TEXT("SetDialogueHistory"), false}, {TEXT("ClearDialogueHistory"), false},
		{TEXT("DoesObjectImplementDialogueParticipantInterface"), true}, {TEXT("IsObjectACustomCondition"), true},
		{TEXT("IsObjectACustomEvent"), true}, {TEXT("IsObjectACustomTextArgument"), true}, {TEXT("IsObjectANodeData"), true},
		{TEXT("GetDialoguesParticipantNames"), true}, {TEXT("GetDialoguesSpeakerStates"), true},
		{TEXT("GetDialoguesParticipantIntNames"), true}, {TEXT("GetDialoguesParticipantFloatNames"), true},
		{TEXT("GetDialoguesParticipantBoolNames"), true}, {TEXT("GetDialoguesParticipantFNameNames"), true},
		{TEXT("GetDialoguesParticipantConditionNames"), true}, {TEXT("GetDialoguesParticipantEventNames"), true},
		{TEXT("GetAllDialoguesParticipantNames"), true}, {TEXT("GetAllDialoguesSpeakerStates"), true},
		{TEXT("GetAllDialoguesIntNames"), true}, {TEXT("GetAllDialoguesFloatNames"), true}, {TEXT("GetAllDialoguesBoolNames"), true},
		{TEXT("GetAllDialoguesNameNames"), true}, {TEXT("GetAllDialoguesConditionNames"), true}, {TEXT("GetAllDialoguesEventNames"), true},
		{TEXT("RegisterDialogueConsoleCommands"), false}, {TEXT("UnregisterDialogueConsoleCommands"), false},
	};
	// Guards the length of the table, so that a row lost in an edit does not quietly reduce what
	// is checked.
	ASSERT_EQ(UE_ARRAY_COUNT(Functions), 40);

	UClass* Class = UDlgManager::StaticClass();
	for (const auto& Entry : Functions)
	{
		const UFunction* Function = Class->FindFunctionByName(Entry.Name);
		// Fatal, since the flags are read from the pointer next.
		ASSERT_NE(Function, nullptr) << Utf8(Entry.Name);
		EXPECT_TRUE(Function->HasAllFunctionFlags(FUNC_Native | FUNC_Public | FUNC_Static | FUNC_Final | FUNC_BlueprintCallable)) << Utf8(Entry.Name);
		// Compared for equality, so a function that has become pure by mistake fails just like one
		// that no longer is.
		EXPECT_EQ(Function->HasAnyFunctionFlags(FUNC_BlueprintPure), Entry.bPure) << Utf8(Entry.Name);
	}
}

namespace
{
	// Used to register and to unregister the asset kind, and has to match the ending of the files
	// written in SetUp.
	const TCHAR* const TestDialogueExtension = TEXT(".managertest");

	// A project root with dialogue files under Content/ and in the plug-in's own Content/, read by an
	// asset kind that makes an empty dialogue per file.
	class ManagerLoadTests : public ManagerTests
	{
	protected:
		// Hides the function of the base fixture, which gtest would then not call by itself, hence
		// the explicit call.
		static void SetUpTestSuite()
		{
			ManagerTests::SetUpTestSuite();
			// Its start-up lets object loading reach the registry's asset kinds.
			ASSERT_NE(FModuleManager::Get().LoadModule(TEXT("AssetRegistry")), nullptr);
		}

		void SetUp() override
		{
			ManagerTests::SetUp();
			// The process id keeps test processes that run at the same time out of each other's
			// directories.
			ProjectDir = std::filesystem::path(::testing::TempDir()) / ("ManagerLoadTests_" + std::to_string(getpid()));
			// Clears what an interrupted run with the same process id may have left, as an extra
			// file would change the number of dialogues found.
			std::filesystem::remove_all(ProjectDir);
			Write("Content/Dialogues/Intro.managertest");
			Write("Content/Dialogues/Deep/Side.managertest");
			// Has no registered ending, so it must not be counted among the dialogues.
			Write("Content/Other.txt");
			Write("Plugins/ZevAvorev/ZevAvorev.uplugin", R"({ "FileVersion": 3, "CanContainContent": true })");
			Write("Plugins/ZevAvorev/Content/Tutorial.managertest");
			// The order from here on matters: the files exist, then the project directory points
			// at them, then the plug-in list is read from it, then the asset kind is known, and
			// only then does the search run.
			FPaths::SetProjectDir(FString(UTF8_TO_TCHAR(ProjectDir.string().c_str())));
			IPluginManager::Get().RefreshPluginsList();
			// The file's path is ignored and its text never read. The new dialogue takes the
			// package and the asset name it is given, which is what makes its path name
			// predictable.
			FAssetKindRegistry::RegisterAssetKind(TestDialogueExtension, UDlgDialogue::StaticClass(),
				[](UPackage* Package, FName AssetName, const FString&) -> UObject* { return NewObject<UDlgDialogue>(Package, UDlgDialogue::StaticClass(), AssetName); });
			IAssetRegistry::GetChecked().SearchAllAssets(true);
		}

		// Undoes SetUp and searches again, so that the registry does not go on listing this test's
		// files in later tests. The base fixture comes last.
		void TearDown() override
		{
			FAssetKindRegistry::UnregisterAssetKind(TestDialogueExtension);
			FPaths::SetProjectDir(FString());
			IPluginManager::Get().RefreshPluginsList();
			IAssetRegistry::GetChecked().SearchAllAssets(true);
			std::filesystem::remove_all(ProjectDir);
			ManagerTests::TearDown();
		}

		// Creates missing parent directories, so a test can name a nested file directly. The text
		// only matters for the plug-in descriptor; the dialogue files keep the default.
		void Write(const std::string& RelativePath, const std::string& Text = "{}")
		{
			const std::filesystem::path Path = ProjectDir / RelativePath;
			std::filesystem::create_directories(Path.parent_path());
			// The stream is a temporary and closes at the end of the statement, so the file is
			// complete before anything searches for it.
			std::ofstream(Path, std::ios::trunc) << Text;
		}

		std::filesystem::path ProjectDir;
	};
}

// Loads from files instead of building in memory, and nothing here is passed to Keep, so the
// loaded dialogues live only as long as something else holds them.
TEST_F(ManagerLoadTests, LoadsTheDialoguesOfTheContentAndPluginRootsAndKeepsNoneAlive)
{
	ASSERT_EQ(UDlgManager::GetAllDialoguesFromMemory().Num(), 0) << "dialogues of another test are still alive";
	// Intro and Side from the project's Content directory, at different depths, and Tutorial from
	// the plug-in.
	EXPECT_EQ(UDlgManager::LoadAllDialoguesIntoMemory(false), 3);

	TArray<FString> Paths;
	for (const UDlgDialogue* Dialogue : UDlgManager::GetAllDialoguesFromMemory()) { Paths.Add(Dialogue->GetPathName()); }
	// Sorted because the order in which the files were loaded is not part of the check.
	Paths.Sort();
	// The project's Content directory appears as /Game and that of the plug-in under the plug-in's
	// name. The part after the dot is the object inside the package.
	EXPECT_EQ(Utf8(FString::Join(Paths, TEXT(", "))),
		"/Game/Dialogues/Deep/Side.Side, /Game/Dialogues/Intro.Intro, /ZevAvorev/Tutorial.Tutorial");

	// If the manager or the registry held on to what was loaded, the dialogues would survive this
	// and the count below would not be zero.
	CollectGarbage();
	EXPECT_EQ(UDlgManager::GetAllDialoguesFromMemory().Num(), 0);
}
