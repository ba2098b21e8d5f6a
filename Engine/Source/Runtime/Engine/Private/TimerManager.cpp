/*
 * Keeps timers in a map by handle and fires the due ones in Tick, by expiry time and then by the
 * order they were set. Tick advances InternalTime, puts the due timers into a heap and pops them
 * until it is empty. Callbacks may set, clear, pause or resume timers meanwhile, so each popped
 * entry is checked against the map first. CurrentTick is nonzero only while Tick runs.
 */
#include "TimerManager.h"

#include <algorithm>
#include <cmath>

void FTimerManager::SetTimer(FTimerHandle& InOutHandle, const FTimerDelegate& InDelegate, float InRate, bool InbLoop, float InFirstDelay)
{
	// Setting through a handle in use replaces its timer; if the new rate or delegate is unusable,
	// the old timer is simply cleared.
	if (InOutHandle.IsValid()) { Timers.Remove(InOutHandle.Handle); }
	// Written as a negated test so that a NaN rate is refused too.
	if (!(InRate > 0.f) || !InDelegate.IsBound())
	{
		InOutHandle.Invalidate();
		return;
	}
	FTimerData Data;
	Data.Delegate = InDelegate;
	Data.Rate = InRate;
	Data.bLoop = InbLoop;
	// A negative first delay means one full rate: at time 10 with rate 2, a delay of 0.5 expires
	// at 10.5 and one of -1 at 12.
	Data.ExpireTime = InternalTime + (InFirstDelay >= 0.f ? InFirstDelay : InRate);
	// Within a tick this holds the timer back until a later one; outside a tick it stores 0, so
	// the next Tick may fire it.
	Data.SetInTick = CurrentTick;
	Data.Order = NextOrder++;
	// Key 0 must not be given out, as PopNextDue returns it for nothing due.
	InOutHandle.Handle = ++NextHandle;
	Timers.Add(InOutHandle.Handle, MoveTemp(Data));
}

FTimerHandle FTimerManager::SetTimerForNextTick(const FTimerDelegate& InDelegate)
{
	FTimerHandle Handle;
	if (!InDelegate.IsBound()) { return Handle; }
	FTimerData Data;
	Data.Delegate = InDelegate;
	Data.Rate = 0.f;
	// Expired from the start, so the next Tick finds it due. With a rate of 0, Tick removes it
	// before its single call.
	Data.ExpireTime = InternalTime;
	Data.SetInTick = CurrentTick;
	Data.Order = NextOrder++;
	Handle.Handle = ++NextHandle;
	Timers.Add(Handle.Handle, MoveTemp(Data));
	return Handle;
}

void FTimerManager::ClearTimer(FTimerHandle& InHandle)
{
	if (InHandle.IsValid()) { Timers.Remove(InHandle.Handle); }
	InHandle.Invalidate();
}

void FTimerManager::ClearAllTimersForObject(const void* Object)
{
	if (!Object) { return; }
	// Keys are gathered first, as removing entries would disturb the walk over the map.
	TArray<uint64> ToRemove;
	for (const auto& Pair : Timers)
	{
		if (Pair.Value.Delegate.IsBoundToObject(Object)) { ToRemove.Add(Pair.Key); }
	}
	for (uint64 Key : ToRemove) { Timers.Remove(Key); }
}

void FTimerManager::PauseTimer(FTimerHandle InHandle)
{
	FTimerData* Data = Find(InHandle);
	if (!Data || Data->bPaused) { return; }
	Data->bPaused = true;
	// Keeps the time left: expiry 12 paused at 9 stores 3, and resumed at 20 it expires at 23.
	Data->PausedRemaining = Data->ExpireTime - InternalTime;
}

void FTimerManager::UnPauseTimer(FTimerHandle InHandle)
{
	FTimerData* Data = Find(InHandle);
	if (!Data || !Data->bPaused) { return; }
	Data->bPaused = false;
	Data->ExpireTime = InternalTime + Data->PausedRemaining;
	// If a callback resumes a timer already due, the scan at the start of Tick is past, so it must
	// be queued here.
	QueueIfDue(InHandle.Handle, *Data);
}

bool FTimerManager::IsTimerActive(FTimerHandle InHandle) const
{
	const FTimerData* Data = Find(InHandle);
	return Data && !Data->bPaused;
}

bool FTimerManager::IsTimerPaused(FTimerHandle InHandle) const
{
	const FTimerData* Data = Find(InHandle);
	return Data && Data->bPaused;
}

float FTimerManager::GetTimerRate(FTimerHandle InHandle) const
{
	const FTimerData* Data = Find(InHandle);
	return Data ? Data->Rate : -1.f;
}

float FTimerManager::GetTimerRemaining(FTimerHandle InHandle) const
{
	const FTimerData* Data = Find(InHandle);
	if (!Data) { return -1.f; }
	return float(Data->bPaused ? Data->PausedRemaining : Data->ExpireTime - InternalTime);
}

float FTimerManager::GetTimerElapsed(FTimerHandle InHandle) const
{
	const FTimerData* Data = Find(InHandle);
	if (!Data) { return -1.f; }
	// Counted back from the rate: a rate of 5 with 2 left gives 3.
	return Data->Rate - GetTimerRemaining(InHandle);
}

int32 FTimerManager::GetNumActiveTimers() const
{
	int32 Count = 0;
	for (const auto& Pair : Timers)
	{
		if (!Pair.Value.bPaused) { ++Count; }
	}
	return Count;
}

namespace
{
	// Heap order: the earliest due, then the first set, on top.
	struct FFiresLater
	{
		// The std heap functions put the greatest on top, so ordering by later brings up the
		// earliest: expiries 3, 1, 2 pop as 1, 2, 3.
		template <class FDue>
		bool operator()(const FDue& A, const FDue& B) const
		{
			return A.ExpireTime != B.ExpireTime ? A.ExpireTime > B.ExpireTime : A.Order > B.Order;
		}
	};
}

bool FTimerManager::IsDue(const FTimerData& Data) const
{
	// Leaving out timers set in this tick keeps a callback that sets a next-tick timer each time
	// from holding Tick in its loop.
	return !Data.bPaused && Data.SetInTick != CurrentTick && Data.ExpireTime <= InternalTime;
}

void FTimerManager::QueueIfDue(uint64 Key, const FTimerData& Data)
{
	// Outside a tick nothing needs queuing, as the next Tick scans the whole map.
	if (CurrentTick == 0 || !IsDue(Data)) { return; }
	DueQueue.Add(FDueTimer{Data.ExpireTime, Data.Order, Key});
	std::push_heap(DueQueue.GetData(), DueQueue.GetData() + DueQueue.Num(), FFiresLater());
}

uint64 FTimerManager::PopNextDue()
{
	while (DueQueue.Num() > 0)
	{
		// Moves the top entry to the end of the array, where Pop takes it.
		std::pop_heap(DueQueue.GetData(), DueQueue.GetData() + DueQueue.Num(), FFiresLater());
		const FDueTimer Due = DueQueue.Pop(false);
		// Entries go stale when a callback clears, pauses or re-times their timer.
		const FTimerData* Data = Timers.Find(Due.Key);
		// An entry counts only if its timer still exists, is due and has the expiry it was queued
		// with; otherwise it is dropped.
		if (Data && IsDue(*Data) && Data->ExpireTime == Due.ExpireTime) { return Due.Key; }
	}
	return 0;
}

void FTimerManager::Tick(float DeltaTime)
{
	if (CurrentTick != 0) { return; } // a timer's callback ticked the world again
	CurrentTick = ++TickCount;
	// An infinite step would leave every looping timer due for ever.
	InternalTime += DeltaTime > 0.f && std::isfinite(DeltaTime) ? DeltaTime : 0.f;
	// No callback runs during this scan, so the map does not change under it.
	for (const auto& Pair : Timers) { QueueIfDue(Pair.Key, Pair.Value); }
	while (const uint64 Key = PopNextDue())
	{
		FTimerData* Data = Timers.Find(Key);
		if (!Data->Delegate.IsBound())
		{
			// Its object has gone.
			Timers.Remove(Key);
			continue;
		}
		if (!Data->bLoop || Data->Rate <= 0.f)
		{
			// Removed before the call, so the callback sees it inactive and may set it again.
			FTimerDelegate Delegate = MoveTemp(Data->Delegate);
			Timers.Remove(Key);
			Delegate.ExecuteIfBound();
			continue;
		}
		// Bounded, so a rate tiny against the step neither overflows the count nor stalls the tick.
		constexpr double MaxCallsPerTick = 1000000.0;
		// Counts the periods passed, the first expiry included: expiry 1, rate 0.5 and time 2.2
		// give floor(2.4) + 1 = 3 calls, and the next expiry is 2.5.
		const double Periods = std::floor((InternalTime - Data->ExpireTime) / Data->Rate) + 1.0;
		const int32 CallCount = int32(Periods < MaxCallsPerTick ? Periods : MaxCallsPerTick);
		// Moved on by all the periods, so calls above the bound are dropped, not carried over.
		// Done before the calls, so a callback sees the next expiry.
		Data->ExpireTime += Periods * Data->Rate;
		// A rate below the time's precision would otherwise leave it due again at once.
		if (!(Data->ExpireTime > InternalTime)) { Data->ExpireTime = std::nextafter(InternalTime, HUGE_VAL); }
		// A copy, because a callback may remove the timer, or add others and move the map's data.
		// Data must not be used after the first call.
		const FTimerDelegate Delegate = Data->Delegate;
		for (int32 Call = 0; Call < CallCount; ++Call)
		{
			// The callback may have cleared or replaced its own timer.
			const FTimerData* Current = Timers.Find(Key);
			// Pausing, too, ends the calls left for this tick. A timer set anew has a new key, so
			// the old one is not found.
			if (!Current || Current->bPaused) { break; }
			Delegate.ExecuteIfBound();
		}
	}
	CurrentTick = 0;
}
