/*
 * One resumable search, Advance, drives the whole walk: the constructor runs it once, so a new
 * iterator already stands on its first match or tests false.
 */
#pragma once

// TActorIterator: the actors of a class in a world's levels, level by level in spawn order, skipping
// destroyed (pending kill) actors.

#include "Engine/Level.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"

template <typename ActorType>
class TActorIterator
{
public:
	explicit TActorIterator(const UWorld* InWorld, UClass* InClass = ActorType::StaticClass())
		: World(InWorld), Class(InClass)
	{
		Advance();
	}

	explicit operator bool() const { return Current != nullptr; }
	ActorType* operator*() const { return Current; }
	ActorType* operator->() const { return Current; }
	TActorIterator& operator++()
	{
		Advance();
		return *this;
	}

private:
	void Advance()
	{
		Current = nullptr;
		if (!World || !Class) { return; }
		const TArray<ULevel*>& Levels = World->GetLevels();
		while (LevelIndex < Levels.Num())
		{
			ULevel* Level = Levels[LevelIndex];
			if (Level)
			{
				// Pre-increment resumes just past the last match, and from -1 it starts at slot 0.
				// Num() is read afresh each step, so actors appended to this level during the walk
				// are visited too.
				while (++ActorIndex < Level->Actors.Num())
				{
					AActor* Actor = Level->Actors[ActorIndex];
					if (IsValid(Actor) && Actor->IsA(Class))
					{
						Current = static_cast<ActorType*>(Actor);
						return;
					}
				}
			}
			++LevelIndex;
			ActorIndex = -1;
		}
	}

	const UWorld* World;
	UClass* Class;
	ActorType* Current = nullptr;
	int32 LevelIndex = 0;
	int32 ActorIndex = -1;
};
