#include "Serialization/Archive.h"

#include "Logging/LogMacros.h"
#include "Math/NumericLimits.h"
#include "Math/MathUtility.h"

DEFINE_LOG_CATEGORY_STATIC(LogSerialization, Log, All);

FArchive::FArchive()
	: ArIsLoading(false)
	, ArIsSaving(false)
	, ArIsTransacting(false)
	, ArIsPersistent(false)
	, ArIsError(false)
	, ArIsCriticalError(false)
	, ArIsFilterEditorOnly(false)
	, ArIsObjectReferenceCollector(false)
	, ArIsCountingMemory(false)
{
}

namespace
{
	// Once per kind of value, the first time an archive that moves data meets one it skips.
	void WarnSkippedOnce(const FArchive& Ar, bool& bWarned, const TCHAR* What)
	{
		if (bWarned || !(Ar.IsLoading() || Ar.IsSaving())) { return; }
		bWarned = true;
		UE_LOG(LogSerialization, Warning, TEXT("%s does not serialise %s; they are skipped"), *Ar.GetArchiveName(), What);
	}
}

FArchive& FArchive::operator<<(FName& Value)
{
	static bool bWarned = false;
	WarnSkippedOnce(*this, bWarned, TEXT("names"));
	return *this;
}

FArchive& FArchive::operator<<(UObject*& Value)
{
	static bool bWarned = false;
	WarnSkippedOnce(*this, bWarned, TEXT("object references"));
	return *this;
}

void FArchive::SetIsLoading(bool bInIsLoading)
{
	ArIsLoading = bInIsLoading;
	if (bInIsLoading) { ArIsSaving = false; }
}

void FArchive::SetIsSaving(bool bInIsSaving)
{
	ArIsSaving = bInIsSaving;
	if (bInIsSaving) { ArIsLoading = false; }
}

void FArchive::UsingCustomVersion(const FGuid& Key)
{
	// A loading archive answers with the versions its data was written with, never the current ones.
	if (IsLoading()) { return; }
	const TOptional<FCustomVersion> Registered = FCurrentCustomVersions::Get(Key);
	if (!Registered.IsSet())
	{
		UE_LOG(LogSerialization, Error, TEXT("%s: custom version %s is not registered"), *GetArchiveName(), *Key.ToString());
		return;
	}
	CustomVersionContainer.SetVersion(Key, Registered->Version, Registered->GetFriendlyName());
}

int32 FArchive::CustomVer(const FGuid& Key) const
{
	const FCustomVersion* Version = CustomVersionContainer.GetVersion(Key);
	return Version ? Version->Version : -1;
}

void FArchive::SetCustomVersion(const FGuid& Key, int32 Version, FName FriendlyName)
{
	CustomVersionContainer.SetVersion(Key, Version, FriendlyName);
}

int64 FArchive::GetRemainingBytes()
{
	const int64 Size = TotalSize();
	const int64 Pos = Tell();
	if (Size == INDEX_NONE || Pos == INDEX_NONE) { return INDEX_NONE; }
	return Size > Pos ? Size - Pos : 0;
}

FArchive& operator<<(FArchive& Ar, bool& Value)
{
	uint32 Raw = Value ? 1 : 0;
	Ar.Serialize(&Raw, sizeof(Raw));
	if (Ar.IsLoading())
	{
		if (Raw > 1)
		{
			UE_LOG(LogSerialization, Error, TEXT("%s: invalid boolean value %u"), *Ar.GetArchiveName(), Raw);
			Ar.SetError();
			Raw = 0;
		}
		Value = Raw != 0;
	}
	return Ar;
}

void FArchive::SerializeBool(bool& D)
{
	*this << D;
}

FArchive& operator<<(FArchive& Ar, FGuid& Value)
{
	return Ar << Value.A << Value.B << Value.C << Value.D;
}

namespace
{
	bool IsPureAnsi(const FString& Value)
	{
		for (const TCHAR Char : Value)
		{
			if (Char > 0x7f) { return false; }
		}
		return true;
	}

	void LoadString(FArchive& Ar, FString& Value)
	{
		int32 SaveNum = 0;
		Ar << SaveNum;
		Value.Empty();
		if (Ar.IsError() || SaveNum == 0) { return; }

		const bool bUnicode = SaveNum < 0;
		// The negation of the smallest int32 does not exist: that count is malformed.
		if (SaveNum == MIN_int32)
		{
			Ar.SetError();
			return;
		}
		const int32 Count = bUnicode ? -SaveNum : SaveNum;
		const int64 Bytes = int64(Count) * (bUnicode ? 2 : 1);
		const int64 Remaining = Ar.GetRemainingBytes();
		// Without a known size, a count this large cannot be a real string.
		constexpr int64 MaxUnboundedStringBytes = int64(1) << 28;
		if (Remaining != INDEX_NONE ? Bytes > Remaining : Bytes > MaxUnboundedStringBytes)
		{
			UE_LOG(LogSerialization, Error, TEXT("%s: string of %d characters runs past the end of the data"), *Ar.GetArchiveName(), Count);
			Ar.SetError();
			return;
		}

		TCHAR* Chars = Value.SetLenUninitialized(Count);
		if (bUnicode)
		{
			Ar.Serialize(Chars, Bytes);
		}
		else
		{
			// One byte per character (Latin-1): widen in place, from the back, after reading the bytes
			// into the front of the buffer.
			uint8* Raw = reinterpret_cast<uint8*>(Chars);
			Ar.Serialize(Raw, Count);
			for (int32 Index = Count - 1; Index >= 0; --Index) { Chars[Index] = TCHAR(Raw[Index]); }
		}
		if (Ar.IsError() || Chars[Count - 1] != 0)
		{
			// A string without its terminating zero is not one this format writes.
			Ar.SetError();
			Value.Empty();
			return;
		}
		// Embedded zeros end the string, as they would for the C string that was written.
		int32 Length = 0;
		while (Length < Count && Chars[Length] != 0) { ++Length; }
		Value.SetLenUninitialized(Length);
		if (Length == 0) { Value.Empty(); }
	}
}

FArchive& operator<<(FArchive& Ar, FString& Value)
{
	if (Ar.IsLoading())
	{
		LoadString(Ar, Value);
		return Ar;
	}
	const int32 Length = Value.Len();
	if (Length == 0)
	{
		int32 Zero = 0;
		Ar << Zero;
		return Ar;
	}
	const bool bAnsi = IsPureAnsi(Value);
	int32 SaveNum = bAnsi ? Length + 1 : -(Length + 1);
	Ar << SaveNum;
	if (bAnsi)
	{
		// Narrowed through a small buffer: no allocation per string. The terminator goes with the last chunk.
		uint8 Buffer[256];
		const TCHAR* Chars = *Value;
		for (int32 Start = 0; Start <= Length; Start += int32(sizeof(Buffer)))
		{
			const int32 Count = FMath::Min(int32(sizeof(Buffer)), Length + 1 - Start);
			for (int32 Index = 0; Index < Count; ++Index) { Buffer[Index] = uint8(Chars[Start + Index]); }
			Ar.Serialize(Buffer, Count);
		}
	}
	else
	{
		Ar.Serialize(const_cast<TCHAR*>(*Value), int64(Length + 1) * 2);
	}
	return Ar;
}
