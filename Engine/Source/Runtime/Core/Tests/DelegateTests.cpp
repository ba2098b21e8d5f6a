/*
 * Exercises single-cast and multicast delegates, events and the function wrappers, with small
 * recorder types whose logs and counters show what was called and in which order. Bindings go to
 * raw objects, shared objects, static functions and lambdas, some with payload values stored at
 * bind time. Much of the attention is on lifetime: shared targets may die while bound, and
 * callbacks may change the list that is calling them. One global counter is shared between tests,
 * so a test that uses it sets it to zero first.
 */
#include "Delegates/DelegateCombinations.h"
#include "Delegates/Delegate.h"
#include "Templates/Function.h"
#include "Templates/SharedPointer.h"
#include "Templates/UniquePtr.h"

#include <gtest/gtest.h>

#include <string>

DECLARE_DELEGATE_OneParam(FOnValue, int32);
DECLARE_DELEGATE_RetVal_TwoParams(int32, FOnCombine, int32, int32);
DECLARE_MULTICAST_DELEGATE_OneParam(FOnValueMulti, int32);
// The reference parameter lets each listener work on the caller's own string.
DECLARE_MULTICAST_DELEGATE_TwoParams(FOnTwo, int32, std::string&);

namespace
{
	// A plain object without lifetime tracking, for raw bindings. It must outlive each delegate
	// that may still call it.
	struct FRecorder
	{
		std::string Log;
		void OnValue(int32 V) { Log += "v" + std::to_string(V); }
		void OnValueConst(int32 V) const { ConstCalls += V; }
		// Arguments of the call come first, and payload values fixed at bind time follow them.
		void OnValuePayload(int32 V, int32 Extra, std::string Tag) { Log += Tag + std::to_string(V + Extra); }
		int32 Combine(int32 A, int32 B) { return A * 10 + B; }
		int32 CombinePayload(int32 A, int32 B, int32 C) { return A + B + C; }
		// Mutable so that the const method can leave a trace when it is called through a pointer
		// to const.
		mutable int32 ConstCalls = 0;
	};

	// Deriving from TSharedFromThis is what allows a bare pointer to be bound with BindSP: the
	// object itself can supply the reference to its shared owner.
	struct FShared : TSharedFromThis<FShared>
	{
		int32 Calls = 0;
		void OnValue(int32 V) { Calls += V; }
	};

	// Survives from test to test, so set it to zero before reading it in a new one.
	int32 GStaticSum = 0;
	void StaticOnValue(int32 V, int32 Scale) { GStaticSum += V * Scale; }
	int32 StaticCombine(int32 A, int32 B) { return A - B; }
}

TEST(DelegateTests, SingleCastBindingsAndPayloads)
{
	FRecorder Rec;
	FOnValue D;
	EXPECT_FALSE(D.IsBound());
	EXPECT_FALSE(D.ExecuteIfBound(1));
	EXPECT_FALSE(D.GetHandle().IsValid());

	D.BindRaw(&Rec, &FRecorder::OnValue);
	EXPECT_TRUE(D.IsBound());
	EXPECT_TRUE(D.IsBoundToObject(&Rec));
	EXPECT_TRUE(D.GetHandle().IsValid());
	EXPECT_TRUE(D.ExecuteIfBound(3));
	D.Execute(4);
	EXPECT_EQ(Rec.Log, "v3v4");

	// Binding again replaces the earlier target. The log therefore gains just p101, from 1 + 100,
	// and no second v entry.
	D.BindRaw(&Rec, &FRecorder::OnValuePayload, 100, std::string("p"));
	D.Execute(1);
	EXPECT_EQ(Rec.Log, "v3v4p101");

	const FRecorder& ConstRec = Rec;
	D.BindRaw(&ConstRec, &FRecorder::OnValueConst);
	D.Execute(5);
	EXPECT_EQ(Rec.ConstCalls, 5);

	GStaticSum = 0;
	D.BindStatic(&StaticOnValue, 3);
	D.Execute(2);
	EXPECT_EQ(GStaticSum, 6);

	// A mutable lambda keeps its state between calls; copies of the delegate get their own.
	int32 Seen = 0;
	D.BindLambda([&Seen, Count = 0](int32 V) mutable { Seen = V + ++Count; });
	D.Execute(10);
	EXPECT_EQ(Seen, 11);
	// The copy takes the lambda with Count already at 1. Its call raises its own Count to 2 and
	// gives 12; the original then also goes from 1 to 2 and gives 12 again. A shared state would
	// have given 13.
	FOnValue Copy = D;
	EXPECT_EQ(Copy.GetHandle(), D.GetHandle());
	Copy.Execute(10);
	EXPECT_EQ(Seen, 12);
	D.Execute(10);
	EXPECT_EQ(Seen, 12);

	D.Unbind();
	EXPECT_FALSE(D.IsBound());
	EXPECT_TRUE(Copy.IsBound());

	// A move empties the source, while the copy above left it bound.
	FOnValue Moved = MoveTemp(Copy);
	EXPECT_FALSE(Copy.IsBound());
	EXPECT_TRUE(Moved.IsBound());
}

TEST(DelegateTests, RetValDelegates)
{
	FRecorder Rec;
	// Combine weights its first argument by ten, so 12 proves that the arguments arrive in order
	// and 21 would mean that they were swapped.
	FOnCombine D = FOnCombine::CreateRaw(&Rec, &FRecorder::Combine);
	EXPECT_EQ(D.Execute(1, 2), 12);
	D = FOnCombine::CreateRaw(&Rec, &FRecorder::CombinePayload, 100);
	EXPECT_EQ(D.Execute(1, 2), 103);
	D = FOnCombine::CreateStatic(&StaticCombine);
	EXPECT_EQ(D.Execute(5, 2), 3);
	// The payload 7 arrives as the third argument: 2 * 3 * 7 is 42.
	D = FOnCombine::CreateLambda([](int32 A, int32 B, int32 C) { return A * B * C; }, 7);
	EXPECT_EQ(D.Execute(2, 3), 42);
	TDelegate<std::string(const std::string&)> Echo = TDelegate<std::string(const std::string&)>::CreateLambda([](const std::string& S) { return S + S; });
	EXPECT_EQ(Echo.Execute("ab"), "abab");
}

TEST(DelegateTests, SharedPointerTargetExpires)
{
	TSharedPtr<FShared> Target = MakeShared<FShared>();
	FOnValue D = FOnValue::CreateSP(Target.ToSharedRef(), &FShared::OnValue);
	FOnValue FromThis;
	FromThis.BindSP(Target.Get(), &FShared::OnValue);
	EXPECT_TRUE(D.IsBound());
	D.Execute(2);
	FromThis.Execute(3);
	EXPECT_EQ(Target->Calls, 5);
	// The binding must not keep the target alive.
	EXPECT_EQ(Target.GetSharedReferenceCount(), 1);

	// This drops the last strong reference and destroys the object. Both delegates notice by
	// themselves, with no explicit unbinding.
	Target.Reset();
	EXPECT_FALSE(D.IsBound());
	EXPECT_FALSE(FromThis.IsBound());
	EXPECT_FALSE(D.ExecuteIfBound(1));
}

TEST(DelegateTests, MulticastOrderHandlesAndRemoval)
{
	FRecorder Rec;
	std::string Log;
	FOnValueMulti M;
	EXPECT_FALSE(M.IsBound());

	const FDelegateHandle A = M.AddLambda([&Log](int32 V) { Log += "a" + std::to_string(V); });
	const FDelegateHandle B = M.AddRaw(&Rec, &FRecorder::OnValue);
	const FDelegateHandle C = M.AddLambda([&Log](int32 V, int32 P) { Log += "c" + std::to_string(V + P); }, 10);
	GStaticSum = 0;
	const FDelegateHandle S = M.AddStatic(&StaticOnValue, 2);
	EXPECT_TRUE(A.IsValid() && B.IsValid() && C.IsValid() && S.IsValid());
	EXPECT_FALSE(A == B);
	EXPECT_TRUE(M.IsBound());

	// Log receives "a1" and then "c11", from 1 plus the payload 10. The bindings to Rec and to the
	// static function write elsewhere, so they do not appear in it.
	M.Broadcast(1);
	EXPECT_EQ(Log, "a1c11");
	EXPECT_EQ(Rec.Log, "v1");
	EXPECT_EQ(GStaticSum, 2);

	EXPECT_TRUE(M.Remove(C));
	// A handle is good for one removal; a second attempt, or a default handle, reports false and
	// changes nothing.
	EXPECT_FALSE(M.Remove(C));
	EXPECT_FALSE(M.Remove(FDelegateHandle()));
	Log.clear();
	M.Broadcast(2);
	EXPECT_EQ(Log, "a2");

	EXPECT_EQ(M.RemoveAll(&Rec), 1);
	EXPECT_FALSE(M.IsBoundToObject(&Rec));
	Rec.Log.clear();
	M.Broadcast(3);
	EXPECT_EQ(Rec.Log, "");

	// Add(delegate) keeps the delegate's handle.
	FOnValue Single = FOnValue::CreateRaw(&Rec, &FRecorder::OnValue);
	EXPECT_EQ(M.Add(Single), Single.GetHandle());
	// Adding an unbound delegate gives an invalid handle.
	EXPECT_FALSE(M.Add(FOnValue()).IsValid());

	M.Clear();
	EXPECT_FALSE(M.IsBound());
	Log.clear();
	M.Broadcast(4);
	EXPECT_EQ(Log, "");

	FDelegateHandle H = A;
	H.Reset();
	EXPECT_FALSE(H.IsValid());
}

TEST(DelegateTests, BroadcastSurvivesChangesFromCallbacks)
{
	FOnValueMulti M;
	std::string Log;
	// Both handles are declared ahead of the lambda because it captures them by reference. They
	// are filled in after the Add calls return, but before the broadcast reads them.
	FDelegateHandle Second;
	FDelegateHandle Self;

	// The first callback removes the second, removes itself, and adds a third.
	Self = M.AddLambda([&](int32 V) {
		Log += "1";
		M.Remove(Second);
		// The callback keeps using its captures after removing itself, so the binding must stay
		// alive until the call returns. Destroying it at once would leave the next line reading a
		// dead lambda.
		M.Remove(Self);
		M.AddLambda([&Log](int32) { Log += "3"; });
	});
	Second = M.AddLambda([&Log](int32) { Log += "2"; });

	M.Broadcast(0);
	EXPECT_EQ(Log, "1"); // the removed one is not called, the added one not yet

	Log.clear();
	M.Broadcast(0);
	EXPECT_EQ(Log, "3");

	// Clearing from inside a broadcast stops the rest of it.
	M.AddLambda([&](int32) { Log += "c"; M.Clear(); });
	// Added after the clearing callback, so an "x" in the log would mean that the broadcast went
	// on over a cleared list.
	M.AddLambda([&Log](int32) { Log += "x"; });
	Log.clear();
	M.Broadcast(0);
	EXPECT_EQ(Log, "3c");
	EXPECT_FALSE(M.IsBound());

	// A nested broadcast from a callback sees the same bindings.
	int32 Depth = 0;
	M.AddLambda([&](int32 V) {
		Log += "n" + std::to_string(V);
		// Depth lets just the first call broadcast again; without it the callback would recurse
		// without end.
		if (++Depth == 1) { M.Broadcast(V + 1); }
	});
	Log.clear();
	M.Broadcast(1);
	EXPECT_EQ(Log, "n1n2");
}

TEST(DelegateTests, DeadSharedTargetsAreSkippedAndDropped)
{
	TSharedPtr<FShared> Alive = MakeShared<FShared>();
	TSharedPtr<FShared> Doomed = MakeShared<FShared>();
	// Watches the object without owning it, to show that it is destroyed during the broadcast even
	// though bindings to it remain.
	TWeakPtr<FShared> DoomedWeak = Doomed;
	FOnValueMulti M;
	M.AddSP(Alive.ToSharedRef(), &FShared::OnValue);
	M.AddSP(Doomed.Get(), &FShared::OnValue);
	const FDelegateHandle Killer = M.AddLambda([&Doomed](int32) { Doomed.Reset(); });
	// Must come after the killer: this is the binding that the broadcast reaches once its target
	// is gone.
	M.AddSP(Doomed.ToSharedRef(), &FShared::OnValue);

	// The target dies halfway through the broadcast: the later binding to it is skipped.
	M.Broadcast(1);
	EXPECT_EQ(Alive->Calls, 1);
	EXPECT_FALSE(DoomedWeak.IsValid());
	M.Remove(Killer);
	M.Broadcast(1);
	EXPECT_EQ(Alive->Calls, 2);
	EXPECT_TRUE(M.IsBound());
	EXPECT_EQ(M.RemoveAll(Alive.Get()), 1);
	// The live binding was the last one that counted, so entries whose target has died do not make
	// the delegate look bound.
	EXPECT_FALSE(M.IsBound());
}

TEST(DelegateTests, MulticastCopiesAreIndependent)
{
	int32 Calls = 0;
	FOnValueMulti M;
	const FDelegateHandle H = M.AddLambda([&Calls](int32 V) { Calls += V; });
	FOnValueMulti Copy = M;
	// The copied binding keeps its handle, so H is valid in both lists, but removing it here
	// affects the copy alone. The total of 1 shows this: 11 would mean that the copy still called,
	// 0 that the original lost its binding.
	Copy.Remove(H);
	M.Broadcast(1);
	Copy.Broadcast(10);
	EXPECT_EQ(Calls, 1);

	FOnTwo Out;
	Out.AddLambda([](int32 V, std::string& S) { S += std::to_string(V); });
	Out.AddLambda([](int32 V, std::string& S) { S += "!"; });
	std::string Text;
	Out.Broadcast(7, Text);
	EXPECT_EQ(Text, "7!");
}

namespace
{
	class FEventOwner
	{
	public:
		DECLARE_EVENT_OneParam(FEventOwner, FOnChanged, int32);
		// Returns a reference because a copy would be independent, and listeners added to it would
		// never hear Fire.
		FOnChanged& OnChanged() { return Changed; }
		void Fire(int32 V) { Changed.Broadcast(V); }

	private:
		FOnChanged Changed;
	};
}

TEST(DelegateTests, EventsAndSimpleDelegates)
{
	FEventOwner Owner;
	int32 Got = 0;
	Owner.OnChanged().AddLambda([&Got](int32 V) { Got = V; });
	Owner.Fire(9);
	EXPECT_EQ(Got, 9);

	FSimpleDelegate Simple = FSimpleDelegate::CreateLambda([&Got] { Got = -1; });
	Simple.ExecuteIfBound();
	EXPECT_EQ(Got, -1);
	FSimpleMulticastDelegate SimpleMulti;
	SimpleMulti.AddLambda([&Got] { ++Got; });
	SimpleMulti.Broadcast();
	EXPECT_EQ(Got, 0);
}

TEST(DelegateTests, FunctionWrappers)
{
	// Small callables are stored inline, large ones on the heap; both copy and move.
	int32 Base = 5;
	TFunction<int32(int32)> Small = [Base](int32 V) { return Base + V; };
	// Eight int64 values make 64 bytes, which pushes this callable onto the heap path.
	struct FBig { int64 Pad[8] = {}; int32 operator()(int32 V) const { return int32(Pad[0]) + V; } };
	FBig Big;
	Big.Pad[0] = 100;
	TFunction<int32(int32)> Large = Big;
	EXPECT_EQ(Small(1), 6);
	EXPECT_EQ(Large(1), 101);
	TFunction<int32(int32)> Copy = Large;
	// Assigning nullptr empties this wrapper, while the earlier copy owns its own callable and
	// still answers 102.
	Large = nullptr;
	EXPECT_FALSE(Large);
	EXPECT_EQ(Copy(2), 102);
	TFunction<int32(int32)> Moved = MoveTemp(Small);
	EXPECT_FALSE(Small);
	EXPECT_TRUE(Moved);
	EXPECT_EQ(Moved(2), 7);

	// A void function may wrap a callable that returns something.
	int32 Counter = 0;
	TFunction<void(int32)> Discarding = [&Counter](int32 V) { return Counter += V; };
	Discarding(2);
	FOnValue DiscardingDelegate = FOnValue::CreateLambda([&Counter](int32 V) { return Counter += V; });
	DiscardingDelegate.Execute(3);
	EXPECT_EQ(Counter, 5);

	TFunction<void()> Empty;
	EXPECT_FALSE(Empty);
	// A typed null function pointer must yield an empty wrapper and not one that looks callable
	// and then jumps to null.
	TFunction<void()> FromNullPtr = static_cast<void (*)()>(nullptr);
	EXPECT_FALSE(FromNullPtr);

	// Move-only captures need TUniqueFunction.
	TUniquePtr<int32> Owned = MakeUnique<int32>(41);
	TUniqueFunction<int32()> Unique = [P = MoveTemp(Owned)] { return *P + 1; };
	TUniqueFunction<int32()> UniqueMoved = MoveTemp(Unique);
	EXPECT_EQ(UniqueMoved(), 42);

	// TFunctionRef refers to the callable without owning it. The temporary lambda passed below
	// lives until the end of the full expression, which covers the call; keeping the reference any
	// longer would leave it dangling.
	auto Apply = [](TFunctionRef<int32(int32)> F, int32 V) { return F(V); };
	EXPECT_EQ(Apply([](int32 V) { return V * 3; }, 4), 12);
	EXPECT_EQ(Apply(Copy, 1), 101);
}
