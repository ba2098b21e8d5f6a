#pragma once

// FTimerManager: timers that call a delegate after a delay, once or repeatedly, advanced by the world tick.

#include "Containers/Map.h"
#include "CoreTypes.h"
#include "Delegates/Delegate.h"
#include "Engine/EngineTypes.h"
#include "UObject/UObjectDelegateInstances.h"

DECLARE_DELEGATE(FTimerDelegate);

class ENGINE_API FTimerManager
{
public:
	FTimerManager() = default;
	FTimerManager(const FTimerManager&) = delete;
	FTimerManager& operator=(const FTimerManager&) = delete;

	// Advances time; due timers fire in order of due time (then of setting). A looping timer that fell
	// behind fires once per elapsed period. Timers set during a tick first fire in a later one.
	void Tick(float DeltaTime);

	// Replaces the timer InOutHandle names (if any). A rate <= 0 or an unbound delegate just clears it.
	// A negative first delay means the rate.
	void SetTimer(FTimerHandle& InOutHandle, const FTimerDelegate& InDelegate, float InRate, bool InbLoop, float InFirstDelay = -1.f);
	template <class UserClass>
	void SetTimer(FTimerHandle& InOutHandle, UserClass* InObj, typename TMemFunPtrType<false, UserClass, void()>::Type InTimerMethod, float InRate, bool InbLoop = false, float InFirstDelay = -1.f)
	{
		SetTimer(InOutHandle, FTimerDelegate::CreateUObject(InObj, InTimerMethod), InRate, InbLoop, InFirstDelay);
	}
	template <class UserClass>
	void SetTimer(FTimerHandle& InOutHandle, UserClass* InObj, typename TMemFunPtrType<true, UserClass, void()>::Type InTimerMethod, float InRate, bool InbLoop = false, float InFirstDelay = -1.f)
	{
		SetTimer(InOutHandle, FTimerDelegate::CreateUObject(InObj, InTimerMethod), InRate, InbLoop, InFirstDelay);
	}
	// Calls the delegate once, on the next tick.
	FTimerHandle SetTimerForNextTick(const FTimerDelegate& InDelegate);

	// Removes the timer and invalidates the handle.
	void ClearTimer(FTimerHandle& InHandle);
	// Removes every timer whose delegate is bound to Object.
	void ClearAllTimersForObject(const void* Object);

	void PauseTimer(FTimerHandle InHandle);
	void UnPauseTimer(FTimerHandle InHandle);

	bool TimerExists(FTimerHandle InHandle) const { return Timers.Contains(InHandle.Handle); }
	// Exists and is not paused.
	bool IsTimerActive(FTimerHandle InHandle) const;
	bool IsTimerPaused(FTimerHandle InHandle) const;
	// -1 for a handle that names no timer.
	float GetTimerRate(FTimerHandle InHandle) const;
	float GetTimerElapsed(FTimerHandle InHandle) const;
	float GetTimerRemaining(FTimerHandle InHandle) const;

	// Timers that exist and are not paused.
	int32 GetNumActiveTimers() const;

private:
	struct FTimerData
	{
		FTimerDelegate Delegate;
		double ExpireTime = 0.0;
		float Rate = 0.f;
		bool bLoop = false;
		bool bPaused = false;
		// Remaining time while paused.
		double PausedRemaining = 0.0;
		uint64 SetInTick = 0;
		uint64 Order = 0;
	};

	// A timer due in the running tick, as it was when queued.
	struct FDueTimer
	{
		double ExpireTime = 0.0;
		uint64 Order = 0;
		uint64 Key = 0;
	};

	const FTimerData* Find(FTimerHandle InHandle) const { return Timers.Find(InHandle.Handle); }
	FTimerData* Find(FTimerHandle InHandle) { return Timers.Find(InHandle.Handle); }
	bool IsDue(const FTimerData& Data) const;
	void QueueIfDue(uint64 Key, const FTimerData& Data);
	uint64 PopNextDue();

	TMap<uint64, FTimerData> Timers;
	double InternalTime = 0.0;
	uint64 NextHandle = 0;
	uint64 NextOrder = 0;
	// Counts ticks; 0 while not inside one.
	uint64 CurrentTick = 0;
	uint64 TickCount = 0;
	// Min-heap by (ExpireTime, Order), filled at the start of a tick so each firing costs a log, not a scan.
	TArray<FDueTimer> DueQueue;
};
