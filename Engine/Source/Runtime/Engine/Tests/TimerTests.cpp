/*
 * Tests the timer manager alone and as driven by a world. Standalone tests advance their own
 * manager with chosen step lengths and count callbacks, covering one-shot and looping timers,
 * first delays, pausing, and changes made from inside a callback. The remaining tests check which
 * manager a world uses and what happens to timers bound to objects or functions. Most step lengths
 * are binary fractions, so due times are met exactly.
 */
#include <gtest/gtest.h>

#include <limits>

#include "Engine/GameInstance.h"
#include "EngineTestFixture.h"
#include "EngineTestTypes.h"
#include "Misc/OutputDeviceCapture.h"
#include "TimerManager.h"

namespace
{
	class TimerTests : public FEngineWorldTest
	{
	protected:
		// The lambda keeps a reference, so the counter must outlive any tick that can still fire
		// the timer.
		FTimerDelegate Counter(int32& Count) { return FTimerDelegate::CreateLambda([&Count] { ++Count; }); }
	};
}

TEST_F(TimerTests, OneShotFiresOnceAfterItsTime)
{
	FTimerManager Timers;
	FTimerHandle Handle;
	int32 Calls = 0;
	Timers.SetTimer(Handle, Counter(Calls), 1.0f, false);
	EXPECT_TRUE(Handle.IsValid());
	EXPECT_TRUE(Timers.IsTimerActive(Handle));
	EXPECT_EQ(Timers.GetNumActiveTimers(), 1);
	EXPECT_FLOAT_EQ(Timers.GetTimerRate(Handle), 1.0f);

	Timers.Tick(0.5f);
	EXPECT_EQ(Calls, 0);
	EXPECT_FLOAT_EQ(Timers.GetTimerRemaining(Handle), 0.5f);
	// Elapsed time now equals the due time exactly, and that is enough to fire.
	Timers.Tick(0.5f);
	EXPECT_EQ(Calls, 1);
	EXPECT_FALSE(Timers.IsTimerActive(Handle));
	EXPECT_EQ(Timers.GetNumActiveTimers(), 0);
	Timers.Tick(10.f);
	EXPECT_EQ(Calls, 1);
	// A timer that has finished is unknown to the manager, which answers -1.
	EXPECT_EQ(Timers.GetTimerRate(Handle), -1.f);
}

TEST_F(TimerTests, LoopingTimerFiresEveryPeriodAndCatchesUp)
{
	FTimerManager Timers;
	FTimerHandle Handle;
	int32 Calls = 0;
	Timers.SetTimer(Handle, Counter(Calls), 1.0f, true);
	for (int32 Step = 0; Step < 6; ++Step) { Timers.Tick(0.5f); }
	EXPECT_EQ(Calls, 3);
	// A long frame fires once per period that passed.
	Timers.Tick(2.5f);
	// Time goes from 3.0 to 5.5 in one step, passing the due times 4 and 5, so two calls are added
	// to the three.
	EXPECT_EQ(Calls, 5);
	EXPECT_TRUE(Timers.IsTimerActive(Handle));
	Timers.ClearTimer(Handle);
	// ClearTimer also resets the caller's handle.
	EXPECT_FALSE(Handle.IsValid());
	Timers.Tick(5.f);
	EXPECT_EQ(Calls, 5);
	EXPECT_EQ(Timers.GetNumActiveTimers(), 0);
}

TEST_F(TimerTests, LoopingTimerWithATinyRateOrAnInfiniteStepEndsTheTick)
{
	FTimerManager Timers;
	int32 Calls = 0;
	// Moves the clock far ahead, so that adding the 1e-12 period to it is lost in rounding. A
	// catch-up loop that merely added the period would never get past the current time.
	Timers.Tick(1.0e6f);
	// A period far below the precision of the elapsed time, and one so short that a frame holds more
	// periods than an int32 counts.
	FTimerHandle Fine;
	Timers.SetTimer(Fine, Counter(Calls), 1.0e-12f, true, 0.f);
	// A step of zero length still fires a timer that is due at once. How many calls result is left
	// open; the tick just has to end.
	Timers.Tick(0.f);
	EXPECT_GE(Calls, 1);
	FTimerHandle Tiny;
	// One second holds 1e30 of these periods, far more than an int32 can count.
	Timers.SetTimer(Tiny, Counter(Calls), 1.0e-30f, true);
	Timers.Tick(1.f);
	EXPECT_TRUE(Timers.IsTimerActive(Fine));
	EXPECT_TRUE(Timers.IsTimerActive(Tiny));
	const int32 Before = Calls;
	// Steps that are infinite or not a number must fire nothing, which the unchanged call count
	// shows.
	Timers.Tick(std::numeric_limits<float>::infinity());
	Timers.Tick(std::numeric_limits<float>::quiet_NaN());
	EXPECT_EQ(Calls, Before);
}

TEST_F(TimerTests, FirstDelayRateAndReplacement)
{
	struct FCase
	{
		float Rate;
		float FirstDelay;
		float FirstFiresAt; // < 0: never set
	};
	const FCase Cases[] = {
		{2.0f, -1.f, 2.0f},  // negative first delay means the rate
		{2.0f, 0.5f, 0.5f},
		{2.0f, 0.f, 0.25f},  // due at once: fires in the first tick
		{0.f, 1.f, -1.f},    // a rate of zero sets nothing
		{-1.f, 1.f, -1.f},
	};
	for (const FCase& Case : Cases)
	{
		FTimerManager Timers;
		FTimerHandle Handle;
		int32 Calls = 0;
		// Stays at -1 if the callback never runs, matching the expected value of the cases that
		// set no timer.
		float FiredAt = -1.f;
		float Now = 0.f;
		// Only the first call records the time, because the timer loops and would otherwise
		// overwrite it.
		Timers.SetTimer(Handle, FTimerDelegate::CreateLambda([&] { if (Calls++ == 0) { FiredAt = Now; } }), Case.Rate, true, Case.FirstDelay);
		EXPECT_EQ(Handle.IsValid(), Case.FirstFiresAt >= 0.f) << Case.Rate;
		// Twelve steps of 0.25 cover 3 seconds, past the latest expected first call at 2.0.
		for (int32 Step = 0; Step < 12; ++Step)
		{
			// Advanced before the tick, so the callback reads the time at the end of the step.
			Now += 0.25f;
			Timers.Tick(0.25f);
		}
		EXPECT_FLOAT_EQ(FiredAt, Case.FirstFiresAt) << Case.Rate << " " << Case.FirstDelay;
	}

	// Setting a handle again replaces its timer; a rate of zero clears it.
	FTimerManager Timers;
	FTimerHandle Handle;
	int32 First = 0;
	int32 Second = 0;
	Timers.SetTimer(Handle, Counter(First), 1.f, false);
	Timers.SetTimer(Handle, Counter(Second), 1.f, false);
	EXPECT_EQ(Timers.GetNumActiveTimers(), 1);
	Timers.Tick(1.f);
	// Replacement drops the first delegate altogether; it does not fire alongside the second.
	EXPECT_EQ(First, 0);
	EXPECT_EQ(Second, 1);
	Timers.SetTimer(Handle, Counter(First), 1.f, true);
	Timers.SetTimer(Handle, Counter(First), 0.f, true);
	EXPECT_FALSE(Handle.IsValid());
	EXPECT_EQ(Timers.GetNumActiveTimers(), 0);
}

TEST_F(TimerTests, CallbacksMayChangeTimersDuringTheTick)
{
	FTimerManager Timers;
	FTimerHandle Looping;
	FTimerHandle Chained;
	FTimerHandle Doomed;
	int32 LoopCalls = 0;
	int32 ChainedCalls = 0;
	int32 DoomedCalls = 0;
	TArray<int32> Order;
	// Fires first (due earliest), clears itself and a later one, and sets a new timer that is already due.
	Timers.SetTimer(Looping, FTimerDelegate::CreateLambda([&] {
		Order.Add(1);
		++LoopCalls;
		Timers.ClearTimer(Looping);
		Timers.ClearTimer(Doomed);
		Timers.SetTimer(Chained, Counter(ChainedCalls), 0.1f, false, 0.f);
	}), 0.5f, true);
	Timers.SetTimer(Doomed, Counter(DoomedCalls), 0.75f, false);
	// One step spans ten periods of Looping and the due time of Doomed, so clearing either has to
	// take effect while the tick is still running.
	Timers.Tick(5.f);
	EXPECT_EQ(LoopCalls, 1); // cleared by its own first call, despite the ten periods
	EXPECT_EQ(DoomedCalls, 0);
	EXPECT_EQ(ChainedCalls, 0); // set during the tick: fires in the next one
	Timers.Tick(0.01f);
	EXPECT_EQ(ChainedCalls, 1);

	// Simultaneous timers fire in the order they were set.
	FTimerHandle A;
	FTimerHandle B;
	// B is set before A, so the order shown depends on the calls to SetTimer and not on the
	// handles' declarations.
	Timers.SetTimer(B, FTimerDelegate::CreateLambda([&] { Order.Add(2); }), 1.f, false);
	Timers.SetTimer(A, FTimerDelegate::CreateLambda([&] { Order.Add(3); }), 1.f, false);
	Timers.Tick(1.f);
	EXPECT_EQ(Order, (TArray<int32>{1, 2, 3}));
}

TEST_F(TimerTests, PausedTimersKeepTheirRemainingTime)
{
	FTimerManager Timers;
	FTimerHandle Handle;
	int32 Calls = 0;
	Timers.SetTimer(Handle, Counter(Calls), 1.f, false);
	// Leaves 0.25 seconds. The 5 seconds spent paused use up none of it, and after resuming, 0.2
	// is too little while a further 0.05 completes it.
	Timers.Tick(0.75f);
	Timers.PauseTimer(Handle);
	EXPECT_TRUE(Timers.IsTimerPaused(Handle));
	EXPECT_FALSE(Timers.IsTimerActive(Handle));
	EXPECT_TRUE(Timers.TimerExists(Handle));
	EXPECT_EQ(Timers.GetNumActiveTimers(), 0);
	Timers.Tick(5.f);
	EXPECT_EQ(Calls, 0);
	Timers.UnPauseTimer(Handle);
	Timers.Tick(0.2f);
	EXPECT_EQ(Calls, 0);
	Timers.Tick(0.05f);
	EXPECT_EQ(Calls, 1);
}

TEST_F(TimerTests, TimersPausedOrResumedByACallbackKeepTheDueOrder)
{
	FTimerManager Timers;
	TArray<int32> Order;
	FTimerHandle Resumed; // due at once, paused before the tick
	FTimerHandle Held;    // paused and resumed inside the tick
	FTimerHandle Pauser;
	FTimerHandle Resumer;
	FTimerHandle Late;
	Timers.SetTimer(Resumed, FTimerDelegate::CreateLambda([&] { Order.Add(5); }), 1.f, false, 0.f);
	Timers.PauseTimer(Resumed);
	Timers.SetTimer(Held, FTimerDelegate::CreateLambda([&] { Order.Add(3); }), 0.625f, false);
	Timers.SetTimer(Pauser, FTimerDelegate::CreateLambda([&] { Order.Add(1); Timers.PauseTimer(Held); }), 0.25f, false);
	Timers.SetTimer(Resumer, FTimerDelegate::CreateLambda([&] {
		Order.Add(2);
		Timers.UnPauseTimer(Held);
		Timers.UnPauseTimer(Resumed);
	}), 0.5f, false);
	Timers.SetTimer(Late, FTimerDelegate::CreateLambda([&] { Order.Add(4); }), 0.75f, false);
	// Held is paused at 0.25 and resumed at 0.5 within this step, yet keeps its due time of 0.625,
	// ahead of Late at 0.75. Adding the pause would move it to 0.875, behind Late. Resumed had no
	// time left when paused, but it does not jump in at 0.5; it runs after Late.
	Timers.Tick(1.f);
	EXPECT_EQ(Order, (TArray<int32>{1, 2, 3, 4, 5}));
	EXPECT_EQ(Timers.GetNumActiveTimers(), 0);
}

TEST_F(TimerTests, WorldTickFiresTheWorldsTimers)
{
	FTimerHandle Handle;
	int32 Calls = 0;
	World->GetTimerManager().SetTimer(Handle, Counter(Calls), 0.5f, true);
	// Four steps of 0.25 make one second, reaching the due times 0.5 and 1.0.
	TickWorld(0.25f, 4);
	EXPECT_EQ(Calls, 2);
	// A pause tick holds timers.
	World->Tick(LEVELTICK_PauseTick, 1.f);
	EXPECT_EQ(Calls, 2);
}

TEST_F(TimerTests, WorldUsesItsGameInstancesTimerManager)
{
	// Kept to show later that the world returns to this same manager once the game instance is
	// removed.
	FTimerManager& Own = World->GetTimerManager();
	UTestGameInstance* GameInstance = NewObject<UTestGameInstance>(GetTransientPackage());
	World->SetGameInstance(GameInstance);
	EXPECT_EQ(&World->GetTimerManager(), &GameInstance->GetTimerManager());
	EXPECT_NE(&World->GetTimerManager(), &Own);
	FTimerHandle Handle;
	int32 Calls = 0;
	GameInstance->GetTimerManager().SetTimer(Handle, Counter(Calls), 1.f, false);
	// Ticking the world must also advance the manager that belongs to its game instance.
	TickWorld(1.f);
	EXPECT_EQ(Calls, 1);
	World->SetGameInstance(nullptr);
	EXPECT_EQ(&World->GetTimerManager(), &Own);
}

TEST_F(TimerTests, ObjectBoundTimersCallByMethodAndByName)
{
	World->BeginPlay();
	ATestActor* Actor = World->SpawnActor<ATestActor>();
	FTimerManager& Timers = World->GetTimerManager();
	FTimerHandle ByMethod;
	FTimerHandle ByName;
	Timers.SetTimer(ByMethod, Actor, &ATestActor::OnNativeTimer, 1.f, true);
	// Finds the function by name through reflection, whereas the timer above is bound to a member
	// function pointer.
	Timers.SetTimer(ByName, FTimerDelegate::CreateUFunction(Actor, FName(TEXT("OnTimer"))), 1.f, true);
	TickWorld(1.f, 2);
	EXPECT_EQ(Actor->NativeTimerCalls, 2);
	EXPECT_EQ(Actor->TimerCalls, 2);

	// A destroyed actor's timers go with it.
	Actor->Destroy();
	// The count is zero straight after Destroy, without waiting for a tick to notice.
	EXPECT_EQ(Timers.GetNumActiveTimers(), 0);
	TickWorld(1.f);
	// The object can still be read, since its memory is not released before a garbage collection.
	EXPECT_EQ(Actor->NativeTimerCalls, 2);
}

TEST_F(TimerTests, UnboundObjectTimersAreDroppedWhenTheirObjectDies)
{
	// Created outside a world and never passed to Destroy, so the manager itself has to notice
	// during Tick that the object is dead.
	ATestActor* Actor = NewObject<ATestActor>(GetTransientPackage());
	FTimerManager Timers;
	FTimerHandle Handle;
	Timers.SetTimer(Handle, Actor, &ATestActor::OnNativeTimer, 1.f, true);
	Actor->MarkPendingKill();
	Timers.Tick(1.f);
	EXPECT_EQ(Actor->NativeTimerCalls, 0);
	EXPECT_FALSE(Timers.TimerExists(Handle));
}

TEST_F(TimerTests, BindUFunctionToAMissingFunctionDoesNothingAndReports)
{
	ATestActor* Actor = World->SpawnActor<ATestActor>();
	// Opened before the binding, so the warning is caught whether it comes from binding, setting
	// or ticking.
	FScopedLogCapture Capture(true);
	FTimerDelegate Missing;
	Missing.BindUFunction(Actor, FName(TEXT("NoSuchFunction")));
	FTimerHandle Handle;
	// The delegate has no function to call; after its due time has passed, no timer may remain
	// under the handle.
	World->GetTimerManager().SetTimer(Handle, Missing, 0.5f, false);
	TickWorld(0.5f);
	EXPECT_EQ(Actor->TimerCalls, 0);
	EXPECT_TRUE(Capture.Contains(ELogVerbosity::Warning, TEXT("NoSuchFunction")));
	EXPECT_FALSE(World->GetTimerManager().TimerExists(Handle));
}
