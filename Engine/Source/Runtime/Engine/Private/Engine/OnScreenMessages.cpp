/*
 * Holds the on-screen debug messages in display order behind one shared instance. Add logs and
 * stores a message, and Tick counts its time down and drops it at zero.
 */
#include "Engine/OnScreenMessages.h"

#include "Logging/LogMacros.h"

DEFINE_LOG_CATEGORY_STATIC(LogOnScreen, Log, All);

bool GAreScreenMessagesEnabled = true;

FOnScreenMessages& FOnScreenMessages::Get()
{
	static FOnScreenMessages* Instance = new FOnScreenMessages();
	return *Instance;
}

void FOnScreenMessages::Add(uint64 Key, float TimeToDisplay, FColor DisplayColor, const FString& DebugMessage, bool bNewerOnTop, const FVector2D& TextScale)
{
	if (!GAreScreenMessagesEnabled) { return; }
	UE_LOG(LogOnScreen, Log, TEXT("%s"), *DebugMessage);

	FOnScreenMessage Message;
	Message.Key = Key;
	Message.TimeToDisplay = TimeToDisplay;
	Message.TimeRemaining = TimeToDisplay;
	Message.DisplayColor = DisplayColor;
	Message.Text = DebugMessage;
	Message.TextScale = TextScale;

	// The key -1 marks a message without identity, so it is always added as a new one. Any other
	// key replaces its existing message in place, which restarts the time but keeps the position,
	// whatever bNewerOnTop says.
	if (Key != uint64(-1))
	{
		for (FOnScreenMessage& Existing : Messages)
		{
			if (Existing.Key == Key) { Existing = MoveTemp(Message); return; }
		}
	}
	if (bNewerOnTop) { Messages.Insert(MoveTemp(Message), 0); }
	else { Messages.Add(MoveTemp(Message)); }
}

bool FOnScreenMessages::Remove(uint64 Key)
{
	for (int32 Index = 0; Index < Messages.Num(); ++Index)
	{
		if (Messages[Index].Key == Key) { Messages.RemoveAt(Index); return true; }
	}
	return false;
}

void FOnScreenMessages::Tick(float DeltaSeconds)
{
	// Walks backwards so that RemoveAt shifts only messages already handled.
	for (int32 Index = Messages.Num() - 1; Index >= 0; --Index)
	{
		Messages[Index].TimeRemaining -= DeltaSeconds;
		if (Messages[Index].TimeRemaining <= 0.f) { Messages.RemoveAt(Index); }
	}
}
