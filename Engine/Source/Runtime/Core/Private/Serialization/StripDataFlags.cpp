/*
 * Passes the global and then the class strip flags through an archive on behalf of each
 * constructor.
 */
#include "Serialization/StripDataFlags.h"

#include "Serialization/Archive.h"
#include "Serialization/StructuredArchive.h"

FStripDataFlags::FStripDataFlags(FArchive& Ar, uint8 InClassFlags, int32 InVersion)
	: ClassStripFlags(InClassFlags)
{
	SerializeFlags(Ar, InVersion);
}

FStripDataFlags::FStripDataFlags(FStructuredArchiveSlot Slot, uint8 InClassFlags, int32 InVersion)
	: ClassStripFlags(InClassFlags)
{
	SerializeFlags(Slot.GetUnderlyingArchive(), InVersion);
}

FStripDataFlags::FStripDataFlags(FArchive& Ar, uint8 InGlobalFlags, uint8 InClassFlags, int32 InVersion)
	: GlobalStripFlags(InGlobalFlags), ClassStripFlags(InClassFlags)
{
	SerializeFlags(Ar, InVersion);
}

void FStripDataFlags::SerializeFlags(FArchive& Ar, int32 InVersion)
{
	// An archive version below InVersion means data without these flags: both are zeroed,
	// constructor arguments included, and the archive position does not move.
	if (Ar.UE4Ver() < InVersion)
	{
		GlobalStripFlags = 0;
		ClassStripFlags = 0;
		return;
	}
	Ar << GlobalStripFlags << ClassStripFlags;
}
