#pragma once

// Basic engine enums and the tick settings that actors and components carry.

#include "CoreTypes.h"

#ifndef ENGINE_API
#define ENGINE_API
#endif

// How a world runs on the network; everything here is standalone unless a test says otherwise.
enum ENetMode
{
	NM_Standalone,
	NM_DedicatedServer,
	NM_ListenServer,
	NM_Client,
	NM_MAX,
};

enum ELevelTick
{
	LEVELTICK_TimeOnly = 0,
	LEVELTICK_ViewportsOnly = 1,
	LEVELTICK_All = 2,
	LEVELTICK_PauseTick = 3,
};

// Whether and how something ticks: bCanEverTick is set in constructors; the enabled state may change later.
struct FTickFunction
{
	uint8 bCanEverTick : 1;
	uint8 bStartWithTickEnabled : 1;
	uint8 bTickEvenWhenPaused : 1;
	float TickInterval = 0.f;

	FTickFunction() : bCanEverTick(false), bStartWithTickEnabled(true), bTickEvenWhenPaused(false) {}

	void SetTickFunctionEnable(bool bInEnabled) { bEnabled = bInEnabled; bEnabledSet = true; }
	bool IsTickFunctionEnabled() const { return bCanEverTick && (bEnabledSet ? bEnabled : bStartWithTickEnabled); }

private:
	bool bEnabled = false;
	bool bEnabledSet = false;
};

struct FActorTickFunction : public FTickFunction
{
};

struct FActorComponentTickFunction : public FTickFunction
{
};
