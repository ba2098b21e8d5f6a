/*
 * Exercises dialogue events: their defaults, their equality, the names they give to reports, and
 * what calling one does to a participant for each event type. The fixture supplies one participant
 * and a context that knows it. Most tests fill an event, open a log capture, call the event
 * directly and then compare the participant's recorded calls, its fields and the number of error
 * lines. The two tests at the end go through a node instead, which looks up each event's
 * participant in the context before calling it. The capture has to be opened before the call so
 * that the report falls within it.
 */
#include "DlgEvent.h"

#include "Containers/StringConv.h"
#include "DlgTestBuilder.h"
#include "EventTestTypes.h"
#include "Misc/OutputDeviceCapture.h"

namespace
{
	// Sets just the type, the name and the delta flag. The participant name, the values and the
	// custom object keep their defaults, so a test assigns the ones it needs afterwards.
	FDlgEvent MakeEvent(EDlgEventType Type, const TCHAR* EventName, bool bDelta = false)
	{
		FDlgEvent Event;
		Event.EventType = Type;
		Event.EventName = EventName;
		Event.bDelta = bDelta;
		return Event;
	}

	class EventTests : public FEventTestBase
	{
	protected:
		void SetUp() override
		{
			// The expectations below rely on the state of a new participant: Coins 7, Weight 1.5,
			// bBrave false and Mood None.
			Hero = NewParticipant(TEXT("Hero"));
			Context = NewContext({{TEXT("Hero"), Hero}});
		}

		UEventTestParticipant* Hero = nullptr;
		UDlgContext* Context = nullptr;
	};
}

TEST_F(EventTests, NewEventIsAllDefaults)
{
	// The other tests assign a few fields and leave the rest alone, so they depend on these
	// defaults. The delta flag being false, for instance, makes a modifying event set a value
	// unless told to add.
	const FDlgEvent Event;
	EXPECT_TRUE(Event.ParticipantName.IsNone());
	EXPECT_EQ(Event.EventType, EDlgEventType::Event);
	EXPECT_TRUE(Event.EventName.IsNone());
	EXPECT_EQ(Event.IntValue, 0);
	EXPECT_EQ(Event.FloatValue, 0.f);
	EXPECT_TRUE(Event.NameValue.IsNone());
	EXPECT_FALSE(Event.bDelta);
	EXPECT_FALSE(Event.bValue);
	EXPECT_EQ(Event.CustomEvent, nullptr);
}

TEST_F(EventTests, EveryTypeActsOnTheParticipant)
{
	// One row is one call: the event's fields first, then what the participant must look like
	// afterwards. Values that the row's type doesn't use are filled in some rows to show that they
	// have no effect.
	struct FCase
	{
		const char* Label;
		EDlgEventType Type;
		const TCHAR* EventName;
		bool bDelta;
		int32 IntValue;
		float FloatValue;
		bool bValue;
		const TCHAR* NameValue;
		// The interface call the participant receives ("" for none), then its fields afterwards.
		const TCHAR* ExpectedCall;
		int32 ExpectedCoins;
		float ExpectedWeight;
		bool bExpectedBrave;
		const TCHAR* ExpectedMood;
	};
	// The Modify types reach the participant as an interface call, recorded as text: "ModifyInt
	// Gold 1 5" is name, delta flag, value, and the fields stay as they were. The Class types
	// write the field by reflection and record no call: with Coins at 7, a delta of 2 gives 9 and
	// a set gives 2. Field names match in any case, while a field that is missing or of another
	// type is left alone. Value 200 is no enumerator and must do nothing.
	const FCase Cases[] = {
		{"Event", EDlgEventType::Event, TEXT("Greet"), false, 3, 1.f, true, TEXT("X"), TEXT("Event Greet"), 7, 1.5f, false, TEXT("None")},
		{"ModifyInt delta", EDlgEventType::ModifyInt, TEXT("Gold"), true, 5, 0.f, false, TEXT(""), TEXT("ModifyInt Gold 1 5"), 7, 1.5f, false, TEXT("None")},
		{"ModifyInt set", EDlgEventType::ModifyInt, TEXT("Gold"), false, -4, 0.f, false, TEXT(""), TEXT("ModifyInt Gold 0 -4"), 7, 1.5f, false, TEXT("None")},
		{"ModifyFloat", EDlgEventType::ModifyFloat, TEXT("Weight"), true, 0, 2.5f, false, TEXT(""), TEXT("ModifyFloat Weight 1 2.5"), 7, 1.5f, false, TEXT("None")},
		{"ModifyBool", EDlgEventType::ModifyBool, TEXT("Brave"), true, 0, 0.f, true, TEXT(""), TEXT("ModifyBool Brave 1"), 7, 1.5f, false, TEXT("None")},
		{"ModifyName", EDlgEventType::ModifyName, TEXT("Mood"), false, 0, 0.f, false, TEXT("Happy"), TEXT("ModifyName Mood Happy"), 7, 1.5f, false, TEXT("None")},
		{"ClassInt delta", EDlgEventType::ModifyClassIntVariable, TEXT("Coins"), true, 2, 0.f, false, TEXT(""), TEXT(""), 9, 1.5f, false, TEXT("None")},
		{"ClassInt set", EDlgEventType::ModifyClassIntVariable, TEXT("Coins"), false, 2, 0.f, false, TEXT(""), TEXT(""), 2, 1.5f, false, TEXT("None")},
		{"ClassInt other case", EDlgEventType::ModifyClassIntVariable, TEXT("coins"), true, 2, 0.f, false, TEXT(""), TEXT(""), 9, 1.5f, false, TEXT("None")},
		{"ClassInt missing field", EDlgEventType::ModifyClassIntVariable, TEXT("Gems"), false, 2, 0.f, false, TEXT(""), TEXT(""), 7, 1.5f, false, TEXT("None")},
		{"ClassInt on a float field", EDlgEventType::ModifyClassIntVariable, TEXT("Weight"), false, 2, 0.f, false, TEXT(""), TEXT(""), 7, 1.5f, false, TEXT("None")},
		{"ClassFloat delta", EDlgEventType::ModifyClassFloatVariable, TEXT("Weight"), true, 0, 1.f, false, TEXT(""), TEXT(""), 7, 2.5f, false, TEXT("None")},
		{"ClassFloat set", EDlgEventType::ModifyClassFloatVariable, TEXT("Weight"), false, 0, 0.25f, false, TEXT(""), TEXT(""), 7, 0.25f, false, TEXT("None")},
		{"ClassFloat on an int field", EDlgEventType::ModifyClassFloatVariable, TEXT("Coins"), false, 0, 3.f, false, TEXT(""), TEXT(""), 7, 1.5f, false, TEXT("None")},
		{"ClassBool with delta", EDlgEventType::ModifyClassBoolVariable, TEXT("bBrave"), true, 0, 0.f, true, TEXT(""), TEXT(""), 7, 1.5f, true, TEXT("None")},
		{"ClassBool without delta", EDlgEventType::ModifyClassBoolVariable, TEXT("bBrave"), false, 0, 0.f, true, TEXT(""), TEXT(""), 7, 1.5f, true, TEXT("None")},
		{"ClassName", EDlgEventType::ModifyClassNameVariable, TEXT("Mood"), true, 0, 0.f, false, TEXT("Happy"), TEXT(""), 7, 1.5f, false, TEXT("Happy")},
		{"unknown type", static_cast<EDlgEventType>(200), TEXT("Coins"), false, 2, 2.f, true, TEXT("Happy"), TEXT(""), 7, 1.5f, false, TEXT("None")},
	};

	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Label);
		// A new participant for each row, because the expected results start from 7 and 1.5; a
		// shared one would carry sums over from the row before.
		UEventTestParticipant* Participant = NewParticipant(TEXT("Hero"));
		FDlgEvent Event = MakeEvent(Case.Type, Case.EventName, Case.bDelta);
		Event.IntValue = Case.IntValue;
		Event.FloatValue = Case.FloatValue;
		Event.bValue = Case.bValue;
		Event.NameValue = Case.NameValue;

		FScopedLogCapture Capture(true);
		Event.Call(*Context, TEXT("Test"), Participant);

		// Tests the first character, so an empty string means that no interface call is expected.
		if (*Case.ExpectedCall)
		{
			// An assertion rather than an expectation: the next line indexes the array and must
			// not run when it is empty.
			ASSERT_EQ(Participant->Calls.Num(), 1);
			EXPECT_EQ(Participant->Calls[0], Case.ExpectedCall);
		}
		else
		{
			EXPECT_EQ(Participant->Calls.Num(), 0);
		}
		// The fields are compared in every row, including the interface rows, so a type that took
		// the wrong route and wrote a field directly would show up here.
		EXPECT_EQ(Participant->Coins, Case.ExpectedCoins);
		EXPECT_FLOAT_EQ(Participant->Weight, Case.ExpectedWeight);
		EXPECT_EQ(Participant->bBrave, Case.bExpectedBrave);
		EXPECT_EQ(Participant->Mood.ToString(), Case.ExpectedMood);
		// A missing or mismatched field is not a report.
		EXPECT_EQ(Capture.CountLines(ELogVerbosity::Error), 0);
	}
}

// Covers the two ways a participant can be unusable: no pointer at all, and a pointer to an object
// already marked for destruction.
TEST_F(EventTests, MissingOrDyingParticipantIsReportedAndNothingIsCalled)
{
	UEventTestParticipant* Dying = NewParticipant(TEXT("Dying"));
	// The pointer stays non-null after this, so a plain null test in the call would let the object
	// through.
	Dying->MarkPendingKill();

	// The casts give both elements the same type, which the braced list needs to deduce its
	// element type.
	for (UObject* Participant : {static_cast<UObject*>(nullptr), static_cast<UObject*>(Dying)})
	{
		FDlgEvent Event = MakeEvent(EDlgEventType::ModifyInt, TEXT("Gold"), true);
		// Neither object bears this name, so finding it in the report shows that the text comes
		// from the event's own field.
		Event.ParticipantName = TEXT("Ghost");
		FScopedLogCapture Capture(true);
		Event.Call(*Context, TEXT("FireNodeEnterEvents"), Participant);

		EXPECT_EQ(Dying->Calls.Num(), 0);
		EXPECT_EQ(Hero->Calls.Num(), 0);
		// Exactly one line per failed call. The checks below then look in it for the caller's
		// name, the context and the event's participant, type and name.
		ASSERT_EQ(Capture.CountLines(ELogVerbosity::Error), 1);
		const FString Report = Capture.ToString();
		EXPECT_TRUE(Report.Contains(TEXT("FireNodeEnterEvents::Call"))) << TCHAR_TO_UTF8(*Report);
		EXPECT_TRUE(Report.Contains(Context->GetContextString())) << TCHAR_TO_UTF8(*Report);
		EXPECT_TRUE(Report.Contains(TEXT("Ghost"))) << TCHAR_TO_UTF8(*Report);
		EXPECT_TRUE(Report.Contains(TEXT("ModifyInt"))) << TCHAR_TO_UTF8(*Report);
		EXPECT_TRUE(Report.Contains(TEXT("Gold"))) << TCHAR_TO_UTF8(*Report);
	}

	// The class-variable types stop at the validation too.
	FDlgEvent ClassEvent = MakeEvent(EDlgEventType::ModifyClassIntVariable, TEXT("Coins"));
	// The delta flag is off, so a call that got through would set Coins to 1. Finding 7 afterwards
	// shows that nothing was written.
	ClassEvent.IntValue = 1;
	FScopedLogCapture Capture(true);
	ClassEvent.Call(*Context, TEXT("Test"), Dying);
	EXPECT_EQ(Dying->Coins, 7);
	EXPECT_EQ(Capture.CountLines(ELogVerbosity::Error), 1);
}

// A custom event hands the work to its object. Unlike the other types it still runs when the
// participant is missing, though the absence is reported.
TEST_F(EventTests, CustomEventRunsWithOrWithoutParticipant)
{
	UEventTestCustomEvent* Custom = NewObject<UEventTestCustomEvent>(GetTransientPackage());
	FDlgEvent Event = MakeEvent(EDlgEventType::Custom, TEXT("Ignored"));
	Event.CustomEvent = Custom;

	{
		// Each call has its own scope and capture, so the error count of the second call isn't
		// mixed with that of the first.
		FScopedLogCapture Capture(true);
		Event.Call(*Context, TEXT("Test"), Hero);
		EXPECT_EQ(Custom->Calls, 1);
		EXPECT_EQ(Custom->LastContext, Context);
		EXPECT_EQ(Custom->LastParticipant, Hero);
		EXPECT_EQ(Capture.CountLines(ELogVerbosity::Error), 0);
	}
	{
		// Reported, and still called with a null participant.
		FScopedLogCapture Capture(true);
		Event.Call(*Context, TEXT("Test"), nullptr);
		// The counter runs on from the first block, so 2 means that this call reached the object
		// as well.
		EXPECT_EQ(Custom->Calls, 2);
		EXPECT_EQ(Custom->LastParticipant, nullptr);
		ASSERT_EQ(Capture.CountLines(ELogVerbosity::Error), 1);
		EXPECT_TRUE(Capture.Contains(*Custom->GetName()));
	}
	// The event's name is filled in, yet the participant's interface was not called in either
	// block.
	EXPECT_TRUE(Hero->Calls.IsEmpty());
}

TEST_F(EventTests, CustomEventWithoutObjectIsReported)
{
	// The type is Custom but no object is assigned. The name must not turn it into an ordinary
	// event, which is why Hero's calls are checked too.
	const FDlgEvent Event = MakeEvent(EDlgEventType::Custom, TEXT("Greet"));
	FScopedLogCapture Capture(true);
	Event.Call(*Context, TEXT("Test"), Hero);
	EXPECT_TRUE(Hero->Calls.IsEmpty());
	ASSERT_EQ(Capture.CountLines(ELogVerbosity::Error), 1);
	// The participant was valid here, so the report identifies it by its full path, next to the
	// context.
	EXPECT_TRUE(Capture.Contains(*Hero->GetPathName()));
	EXPECT_TRUE(Capture.Contains(*Context->GetContextString()));
}

TEST_F(EventTests, NamesForReports)
{
	FDlgEvent Event;
	// With no object there is no name to return, so a fixed placeholder stands in and callers can
	// format it without a null test.
	EXPECT_EQ(Event.GetCustomEventName(), TEXT("INVALID"));
	// The name is given explicitly because a generated one would not be predictable enough to
	// compare.
	UEventTestCustomEvent* Custom = NewObject<UEventTestCustomEvent>(GetTransientPackage(), UEventTestCustomEvent::StaticClass(), TEXT("OpenDoor"));
	Event.CustomEvent = Custom;
	EXPECT_EQ(Event.GetCustomEventName(), TEXT("OpenDoor"));

	EXPECT_EQ(FDlgEvent::EventTypeToString(EDlgEventType::Event), TEXT("Event"));
	EXPECT_EQ(FDlgEvent::EventTypeToString(EDlgEventType::ModifyClassIntVariable), TEXT("ModifyClassIntVariable"));
	EXPECT_EQ(FDlgEvent::EventTypeToString(EDlgEventType::Custom), TEXT("Custom"));
}

TEST_F(EventTests, EqualityComparesEveryValueFieldAndTheObjectByIdentity)
{
	// A float event, yet the table also changes the int, name and bool values: equality looks at
	// these whatever the type uses.
	FDlgEvent Base = MakeEvent(EDlgEventType::ModifyFloat, TEXT("Gold"), true);
	Base.ParticipantName = TEXT("Hero");
	Base.FloatValue = 1.f;

	struct FCase
	{
		const char* Label;
		// A plain function pointer suffices, since none of the lambdas below captures anything.
		void (*Change)(FDlgEvent&);
		bool bEqual;
	};
	// The float is compared with a tolerance: from 1.0, adding 0.00005 still counts as equal and
	// adding 0.0002 doesn't. The other fields must match exactly.
	const FCase Cases[] = {
		{"same", [](FDlgEvent&) {}, true},
		{"float within 1e-4", [](FDlgEvent& E) { E.FloatValue += 5e-5f; }, true},
		{"float beyond 1e-4", [](FDlgEvent& E) { E.FloatValue += 2e-4f; }, false},
		{"participant", [](FDlgEvent& E) { E.ParticipantName = TEXT("Shop"); }, false},
		{"type", [](FDlgEvent& E) { E.EventType = EDlgEventType::ModifyInt; }, false},
		{"event name", [](FDlgEvent& E) { E.EventName = TEXT("Silver"); }, false},
		{"int", [](FDlgEvent& E) { E.IntValue = 1; }, false},
		{"name value", [](FDlgEvent& E) { E.NameValue = TEXT("Happy"); }, false},
		{"delta", [](FDlgEvent& E) { E.bDelta = false; }, false},
		{"bool", [](FDlgEvent& E) { E.bValue = true; }, false},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Label);
		FDlgEvent Other = Base;
		Case.Change(Other);
		EXPECT_EQ(Base == Other, Case.bEqual);
		// Both operators are checked in each row so that they can't drift apart.
		EXPECT_EQ(Base != Other, !Case.bEqual);
	}

	// Two objects of the same class with the same state are still two events.
	FDlgEvent First = Base;
	FDlgEvent Second = Base;
	First.CustomEvent = NewObject<UEventTestCustomEvent>(GetTransientPackage());
	Second.CustomEvent = NewObject<UEventTestCustomEvent>(GetTransientPackage());
	EXPECT_NE(First, Second);
	Second.CustomEvent = First.CustomEvent;
	EXPECT_EQ(First, Second);

	// The reflection system's identity test is the same operator.
	UScriptStruct* Struct = FDlgEvent::StaticStruct();
	// At this point the two events are equal and share one object, so the name is their sole
	// difference and decides the comparison below.
	Second.NameValue = TEXT("Other");
	EXPECT_FALSE(Struct->CompareScriptStruct(&First, &Second, 0));
	Second.NameValue = First.NameValue;
	EXPECT_TRUE(Struct->CompareScriptStruct(&First, &Second, 0));
}

// The node looks for each event's participant in the context by name and falls back to the node's
// own participant when the name is unknown or unset.
TEST_F(EventTests, NodeFiresItsEventsInOrderFallingBackToTheOwner)
{
	UEventTestParticipant* Shop = NewParticipant(TEXT("Shop"));
	UDlgContext* Both = NewContext({{TEXT("Hero"), Hero}, {TEXT("Shop"), Shop}});

	FDlgEvent Modify = MakeEvent(EDlgEventType::ModifyInt, TEXT("Gold"), true);
	Modify.ParticipantName = TEXT("Hero");
	Modify.IntValue = 5;
	FDlgEvent Greet = MakeEvent(EDlgEventType::Event, TEXT("Greet"));
	// Not in the context, so this event goes to the node's participant, Hero.
	Greet.ParticipantName = TEXT("Ghost");
	FDlgEvent Wave = MakeEvent(EDlgEventType::Event, TEXT("Wave"));
	Wave.ParticipantName = TEXT("Shop");
	// No participant name is set, so this one falls back to Hero too and raises Coins from 7 to 9.
	FDlgEvent Owner = MakeEvent(EDlgEventType::ModifyClassIntVariable, TEXT("Coins"), true);
	Owner.IntValue = 2;

	UDlgTestNode* Node = NewObject<UDlgTestNode>(GetTransientPackage());
	Node->SetNodeParticipantName(TEXT("Hero"));
	Node->SetNodeEnterEvents({Modify, Greet, Wave, Owner});

	FScopedLogCapture Capture(true);
	Node->FireNodeEnterEvents(*Both);
	// The participants answer false every time; the next event still fires.
	EXPECT_EQ(Hero->Calls, (TArray<FString>{TEXT("ModifyInt Gold 1 5"), TEXT("Event Greet")}));
	// Shop gets the one event that names it; its Coins stay at 7 because the class-variable event
	// went to Hero.
	EXPECT_EQ(Shop->Calls, (TArray<FString>{TEXT("Event Wave")}));
	EXPECT_EQ(Hero->Coins, 9);
	EXPECT_EQ(Shop->Coins, 7);
	// Falling back is normal behaviour and leaves no error behind.
	EXPECT_EQ(Capture.CountLines(ELogVerbosity::Error), 0);
}

TEST_F(EventTests, NodeEventWithoutAnyParticipantIsReported)
{
	UEventTestCustomEvent* Custom = NewObject<UEventTestCustomEvent>(GetTransientPackage());
	FDlgEvent Greet = MakeEvent(EDlgEventType::Event, TEXT("Greet"));
	Greet.ParticipantName = TEXT("Ghost");
	FDlgEvent CustomEvent = MakeEvent(EDlgEventType::Custom, TEXT(""));
	CustomEvent.ParticipantName = TEXT("Ghost");
	CustomEvent.CustomEvent = Custom;

	UDlgTestNode* Node = NewObject<UDlgTestNode>(GetTransientPackage());
	// The context knows Hero alone, so both the event's name and the fallback fail and each event
	// is called with a null participant.
	Node->SetNodeParticipantName(TEXT("Innkeeper"));
	Node->SetNodeEnterEvents({Greet, CustomEvent});

	FScopedLogCapture Capture(true);
	Node->FireNodeEnterEvents(*Context);
	EXPECT_TRUE(Hero->Calls.IsEmpty());
	EXPECT_EQ(Custom->Calls, 1);
	EXPECT_EQ(Custom->LastParticipant, nullptr);
	// One report per event. The custom event is reported like the other but has also run, as its
	// counter shows.
	EXPECT_EQ(Capture.CountLines(ELogVerbosity::Error), 2);
	EXPECT_TRUE(Capture.Contains(TEXT("FireNodeEnterEvents::Call")));
}
