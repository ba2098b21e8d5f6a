#pragma once

// FArchive: the base of every binary reader and writer. One operator<< per type serialises in both
// directions: it reads when the archive is loading and writes when it is saving. The archive also
// carries the format versions (UE4Ver and the custom versions) the data was or will be written with.

#include <type_traits>

#include "Containers/Array.h"
#include "Containers/EnumAsByte.h"
#include "Containers/String.h"
#include "CoreTypes.h"
#include "Misc/Guid.h"
#include "Serialization/CustomVersion.h"
#include "UObject/NameTypes.h"
#include "UObject/ObjectVersion.h"

class UObject;

class FArchive
{
public:
	CORE_API FArchive();
	FArchive(const FArchive&) = default;
	FArchive& operator=(const FArchive&) = default;
	virtual ~FArchive() = default;

	// Moves Length bytes between V and the archive. The base class has no storage: it does nothing.
	virtual void Serialize(void* V, int64 Length) {}
	// Names are not bytes: plain archives skip them (with a warning, once); memory archives write
	// them as strings.
	CORE_API virtual FArchive& operator<<(FName& Value);
	// Object references need a linker, which this platform does not have: skipped, with a warning once.
	CORE_API virtual FArchive& operator<<(UObject*& Value);

	// Position and size of a seekable archive; INDEX_NONE when it has none.
	virtual int64 Tell() { return INDEX_NONE; }
	virtual int64 TotalSize() { return INDEX_NONE; }
	virtual void Seek(int64 InPos) {}
	bool AtEnd()
	{
		const int64 Pos = Tell();
		return Pos != INDEX_NONE && Pos >= TotalSize();
	}
	virtual FString GetArchiveName() const { return FString(TEXT("FArchive")); }
	virtual void Flush() {}
	virtual bool Close() { return !ArIsError; }

	FORCEINLINE bool IsLoading() const { return ArIsLoading; }
	FORCEINLINE bool IsSaving() const { return ArIsSaving; }
	FORCEINLINE bool IsTransacting() const { return ArIsTransacting; }
	FORCEINLINE bool IsPersistent() const { return ArIsPersistent; }
	FORCEINLINE bool IsError() const { return ArIsError; }
	FORCEINLINE bool GetError() const { return ArIsError; }
	FORCEINLINE bool IsCriticalError() const { return ArIsCriticalError; }
	FORCEINLINE bool IsFilterEditorOnly() const { return ArIsFilterEditorOnly; }
	FORCEINLINE bool IsObjectReferenceCollector() const { return ArIsObjectReferenceCollector; }
	FORCEINLINE bool IsCountingMemory() const { return ArIsCountingMemory; }
	FORCEINLINE bool IsTextFormat() const { return false; }
	// This platform never cooks.
	FORCEINLINE bool IsCooking() const { return false; }
	FORCEINLINE bool HasAnyPortFlags(uint32 Flags) const { return (ArPortFlags & Flags) != 0; }
	FORCEINLINE uint32 GetPortFlags() const { return ArPortFlags; }

	// Setting one direction clears the other.
	CORE_API virtual void SetIsLoading(bool bInIsLoading);
	CORE_API virtual void SetIsSaving(bool bInIsSaving);
	void SetIsTransacting(bool bInIsTransacting) { ArIsTransacting = bInIsTransacting; }
	void SetIsPersistent(bool bInIsPersistent) { ArIsPersistent = bInIsPersistent; }
	void SetFilterEditorOnly(bool bInFilterEditorOnly) { ArIsFilterEditorOnly = bInFilterEditorOnly; }
	void SetPortFlags(uint32 InPortFlags) { ArPortFlags = InPortFlags; }
	void SetError() { ArIsError = true; }
	void SetCriticalError() { ArIsError = true; ArIsCriticalError = true; }
	void ClearError() { ArIsError = false; ArIsCriticalError = false; }

	// The package file version the data was (loading) or is being (saving) written with.
	FORCEINLINE int32 UE4Ver() const { return ArUE4Ver; }
	FORCEINLINE int32 LicenseeUE4Ver() const { return ArLicenseeUE4Ver; }
	void SetUE4Ver(int32 InVer) { ArUE4Ver = InVer; }
	void SetLicenseeUE4Ver(int32 InVer) { ArLicenseeUE4Ver = InVer; }

	// Custom versions. A saving archive records the registered version of every key it is told
	// about; a loading archive keeps the versions the data came with (set by its owner).
	CORE_API void UsingCustomVersion(const FGuid& Key);
	// The archive's version of the key, or -1 when the archive has none.
	CORE_API int32 CustomVer(const FGuid& Key) const;
	const FCustomVersionContainer& GetCustomVersions() const { return CustomVersionContainer; }
	void SetCustomVersions(const FCustomVersionContainer& InContainer) { CustomVersionContainer = InContainer; }
	CORE_API void SetCustomVersion(const FGuid& Key, int32 Version, FName FriendlyName);
	void ResetCustomVersions() { CustomVersionContainer.Empty(); }

	// Bytes a loading archive may still read; INDEX_NONE when unknown. Used to refuse counts that
	// cannot be real before allocating for them.
	CORE_API int64 GetRemainingBytes();

	// Basic types, in the machine's (little-endian) byte order. A bool takes four bytes.
	FORCEINLINE friend FArchive& operator<<(FArchive& Ar, uint8& Value) { Ar.Serialize(&Value, 1); return Ar; }
	FORCEINLINE friend FArchive& operator<<(FArchive& Ar, int8& Value) { Ar.Serialize(&Value, 1); return Ar; }
	FORCEINLINE friend FArchive& operator<<(FArchive& Ar, ANSICHAR& Value) { Ar.Serialize(&Value, 1); return Ar; }
	FORCEINLINE friend FArchive& operator<<(FArchive& Ar, uint16& Value) { Ar.Serialize(&Value, 2); return Ar; }
	FORCEINLINE friend FArchive& operator<<(FArchive& Ar, int16& Value) { Ar.Serialize(&Value, 2); return Ar; }
	FORCEINLINE friend FArchive& operator<<(FArchive& Ar, TCHAR& Value) { Ar.Serialize(&Value, 2); return Ar; }
	FORCEINLINE friend FArchive& operator<<(FArchive& Ar, uint32& Value) { Ar.Serialize(&Value, 4); return Ar; }
	FORCEINLINE friend FArchive& operator<<(FArchive& Ar, int32& Value) { Ar.Serialize(&Value, 4); return Ar; }
	FORCEINLINE friend FArchive& operator<<(FArchive& Ar, uint64& Value) { Ar.Serialize(&Value, 8); return Ar; }
	FORCEINLINE friend FArchive& operator<<(FArchive& Ar, int64& Value) { Ar.Serialize(&Value, 8); return Ar; }
	FORCEINLINE friend FArchive& operator<<(FArchive& Ar, float& Value) { Ar.Serialize(&Value, 4); return Ar; }
	FORCEINLINE friend FArchive& operator<<(FArchive& Ar, double& Value) { Ar.Serialize(&Value, 8); return Ar; }
	// Any value other than 0 or 1 is malformed: an error, and the value reads as false.
	CORE_API friend FArchive& operator<<(FArchive& Ar, bool& Value);
	// A signed count (negative: UTF-16 code units, positive: one byte per character), then the
	// characters with a terminating zero. Malformed data sets the error and gives an empty string.
	CORE_API friend FArchive& operator<<(FArchive& Ar, FString& Value);
	CORE_API friend FArchive& operator<<(FArchive& Ar, FGuid& Value);

	// Serialises a bit-packed bool stored in a byte (e.g. "uint8 bFlag : 1" read through a copy).
	CORE_API void SerializeBool(bool& D);

protected:
	uint8 ArIsLoading : 1;
	uint8 ArIsSaving : 1;
	uint8 ArIsTransacting : 1;
	uint8 ArIsPersistent : 1;
	uint8 ArIsError : 1;
	uint8 ArIsCriticalError : 1;
	uint8 ArIsFilterEditorOnly : 1;
	uint8 ArIsObjectReferenceCollector : 1;
	uint8 ArIsCountingMemory : 1;
	uint32 ArPortFlags = 0;
	int32 ArUE4Ver = GPackageFileUE4Version;
	int32 ArLicenseeUE4Ver = GPackageFileLicenseeUE4Version;

private:
	FCustomVersionContainer CustomVersionContainer;
};

// Enum classes (and plain enums) go through their underlying integer type.
template <typename EnumType>
	requires std::is_enum_v<EnumType>
FArchive& operator<<(FArchive& Ar, EnumType& Value)
{
	using Underlying = std::underlying_type_t<EnumType>;
	using Stored = std::conditional_t<std::is_signed_v<Underlying>, std::make_signed_t<Underlying>, std::make_unsigned_t<Underlying>>;
	Stored Raw = static_cast<Stored>(Value);
	Ar << Raw;
	if (Ar.IsLoading()) { Value = static_cast<EnumType>(Raw); }
	return Ar;
}

template <typename TEnum>
FArchive& operator<<(FArchive& Ar, TEnumAsByte<TEnum>& Value)
{
	uint8 Raw = static_cast<uint8>(Value.GetValue());
	Ar << Raw;
	if (Ar.IsLoading()) { Value = TEnumAsByte<TEnum>(Raw); }
	return Ar;
}

// A count, then each element. A negative count, or one larger than the bytes left to read, is
// malformed: an error, and the array is left empty.
template <typename ElementType, typename AllocatorType>
FArchive& operator<<(FArchive& Ar, TArray<ElementType, AllocatorType>& Array)
{
	int32 Num = Array.Num();
	Ar << Num;
	if (Ar.IsLoading())
	{
		const int64 Remaining = Ar.GetRemainingBytes();
		if (Ar.IsError() || Num < 0 || (Remaining != INDEX_NONE && int64(Num) > Remaining))
		{
			Ar.SetError();
			Array.Empty();
			return Ar;
		}
		Array.Empty(Num);
		for (int32 Index = 0; Index < Num; ++Index)
		{
			Ar << Array.AddDefaulted_GetRef();
			if (Ar.IsError())
			{
				Array.Empty();
				return Ar;
			}
		}
	}
	else
	{
		for (ElementType& Element : Array) { Ar << Element; }
	}
	return Ar;
}
