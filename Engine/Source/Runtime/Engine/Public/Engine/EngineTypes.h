#pragma once

// Engine-wide enums (network role, end-play reasons, world types) and the timer handle.

#include "CoreTypes.h"
#include "Engine/EngineBaseTypes.h"
#include "Templates/TypeHash.h"

// An actor's network role; without replication every actor is the authority unless a test sets it.
enum ENetRole
{
	ROLE_None,
	ROLE_SimulatedProxy,
	ROLE_AutonomousProxy,
	ROLE_Authority,
	ROLE_MAX,
};

namespace EEndPlayReason
{
	enum Type
	{
		Destroyed,
		LevelTransition,
		EndPlayInEditor,
		RemovedFromWorld,
		Quit,
	};
}

namespace EWorldType
{
	enum Type
	{
		None,
		Game,
		Editor,
		PIE,
		EditorPreview,
		GamePreview,
		GameRPC,
		Inactive,
	};
}

// Names one timer of an FTimerManager; invalid until SetTimer fills it.
struct FTimerHandle
{
	FTimerHandle() = default;

	bool IsValid() const { return Handle != 0; }
	void Invalidate() { Handle = 0; }
	bool operator==(const FTimerHandle& Other) const { return Handle == Other.Handle; }
	bool operator!=(const FTimerHandle& Other) const { return Handle != Other.Handle; }
	friend uint32 GetTypeHash(const FTimerHandle& InHandle) { return GetTypeHash(InHandle.Handle); }

private:
	friend class FTimerManager;
	uint64 Handle = 0;
};
