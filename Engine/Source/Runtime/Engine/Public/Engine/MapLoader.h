#pragma once

// FMapLoader: loads a map file of Content/Maps/ (our own JSON format) into a world: spawns its actors
// by class path and sets their properties through reflection.

#include "Containers/String.h"

class UWorld;

struct ENGINE_API FMapLoader
{
	// The file extension of map files (after the map's name).
	static const TCHAR* GetMapFileExtension();

	// "/Game/Maps/Entry" (or "Entry", or "/Game/Maps/Entry.Entry") to the map's file; false when the
	// name is not a valid package name under a mounted content root.
	static bool TryConvertMapNameToFilename(const FString& MapName, FString& OutFilename);

	// Loads the named map into the world between the PreLoadMap and PostLoadMapWithWorld broadcasts.
	// A missing or malformed map loads nothing, logs the file and the place, and returns false.
	static bool LoadMap(UWorld* World, const FString& MapName);

	// Spawns the actors that the map text describes; SourceName names it in messages. All or nothing.
	static bool LoadMapFromString(UWorld* World, const FString& MapText, const FString& SourceName, FString* OutError = nullptr);
};
