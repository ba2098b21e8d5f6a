#pragma once

// FMemoryWriter: a saving archive that writes into a caller's byte array, growing it as needed.

#include <cstring>

#include "Containers/Array.h"
#include "Math/NumericLimits.h"
#include "Serialization/MemoryArchive.h"

class FMemoryWriter : public FMemoryArchive
{
public:
	// bSetOffset starts writing at the end of what the array holds (appending) instead of at 0.
	explicit FMemoryWriter(TArray<uint8>& InBytes, bool bIsPersistent = false, bool bSetOffset = false, const FName InArchiveName = FName())
		: Bytes(InBytes), ArchiveName(InArchiveName)
	{
		SetIsSaving(true);
		SetIsPersistent(bIsPersistent);
		if (bSetOffset) { Offset = InBytes.Num(); }
	}

	virtual void Serialize(void* Data, int64 Num) override
	{
		if (Num <= 0 || IsError()) { return; }
		const int64 End = Offset + Num;
		if (End > int64(MAX_int32))
		{
			SetError();
			return;
		}
		if (End > Bytes.Num()) { Bytes.AddUninitialized(int32(End - Bytes.Num())); }
		std::memcpy(Bytes.GetData() + Offset, Data, size_t(Num));
		Offset = End;
	}

	virtual int64 TotalSize() override { return Bytes.Num(); }
	virtual FString GetArchiveName() const override { return ArchiveName.IsNone() ? FString(TEXT("FMemoryWriter")) : ArchiveName.ToString(); }

protected:
	TArray<uint8>& Bytes;
	FName ArchiveName;
};
