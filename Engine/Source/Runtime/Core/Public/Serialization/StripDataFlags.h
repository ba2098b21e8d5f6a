#pragma once

// FStripDataFlags: two bytes before an object's data that say what a cooker left out (editor-only
// data, data only a server or only a client needs). Read or written at construction.

#include "CoreTypes.h"
#include "UObject/ObjectVersion.h"

class FArchive;
class FStructuredArchiveSlot;

class FStripDataFlags
{
public:
	enum EStrippedData : uint8
	{
		None = 0,
		// Editor-only data is not in the archive.
		Editor = 1,
		// Data a dedicated server does not need (sound, visuals) is not in the archive.
		Server = 2,
		All = 0xff,
	};

	// The flags are serialised only when the archive's UE4Ver() is at least InVersion; older data
	// has none, and nothing counts as stripped. Saving writes InClassFlags and no global flags
	// (this platform does not cook).
	CORE_API FStripDataFlags(FArchive& Ar, uint8 InClassFlags = 0, int32 InVersion = VER_UE4_OLDEST_LOADABLE_PACKAGE);
	CORE_API FStripDataFlags(FStructuredArchiveSlot Slot, uint8 InClassFlags = 0, int32 InVersion = VER_UE4_OLDEST_LOADABLE_PACKAGE);
	// Saving writes the given flags as they are.
	CORE_API FStripDataFlags(FArchive& Ar, uint8 InGlobalFlags, uint8 InClassFlags, int32 InVersion = VER_UE4_OLDEST_LOADABLE_PACKAGE);

	bool IsEditorDataStripped() const { return (GlobalStripFlags & Editor) != 0; }
	bool IsDataStrippedForServer() const { return (GlobalStripFlags & Server) != 0; }
	bool IsAudioVisualDataStripped() const { return IsEditorDataStripped() || IsDataStrippedForServer(); }
	bool IsClassDataStripped(uint8 InFlags) const { return (ClassStripFlags & InFlags) != 0; }

private:
	void SerializeFlags(FArchive& Ar, int32 InVersion);

	uint8 GlobalStripFlags = 0;
	uint8 ClassStripFlags = 0;
};
