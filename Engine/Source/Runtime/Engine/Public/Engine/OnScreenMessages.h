#pragma once

// The on-screen debug messages (what GEngine->AddOnScreenDebugMessage shows), kept headless: a list in
// display order that tests read and that ages with Tick. Every added message is also printed to the log.

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/String.h"
#include "Math/Color.h"
#include "Math/Vector2D.h"

#ifndef ENGINE_API
#define ENGINE_API
#endif

// When false, on-screen messages are neither kept nor printed.
extern ENGINE_API bool GAreScreenMessagesEnabled;

struct FOnScreenMessage
{
	// INDEX_NONE (as uint64) for a message without a key.
	uint64 Key = uint64(-1);
	float TimeToDisplay = 0.f;
	float TimeRemaining = 0.f;
	FColor DisplayColor;
	FString Text;
	FVector2D TextScale = FVector2D::UnitVector;
};

class ENGINE_API FOnScreenMessages
{
public:
	static FOnScreenMessages& Get();

	// Key -1 always adds a new line; another key replaces the message with that key where it stands.
	// A new line goes first when bNewerOnTop, else last.
	void Add(uint64 Key, float TimeToDisplay, FColor DisplayColor, const FString& DebugMessage, bool bNewerOnTop = true,
		const FVector2D& TextScale = FVector2D::UnitVector);
	bool Remove(uint64 Key);
	// Ages the messages and drops those whose time is over.
	void Tick(float DeltaSeconds);
	void Clear() { Messages.Reset(); }

	// In display order, top first.
	const TArray<FOnScreenMessage>& GetMessages() const { return Messages; }

private:
	TArray<FOnScreenMessage> Messages;
};
