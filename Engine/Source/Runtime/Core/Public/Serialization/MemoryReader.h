#pragma once

// FMemoryReader: a loading archive over a caller's byte array. Reading past the end sets the
// error and gives zero bytes.

#include <cstring>

#include "Containers/Array.h"
#include "Serialization/MemoryArchive.h"

class FMemoryReader : public FMemoryArchive
{
public:
	explicit FMemoryReader(const TArray<uint8>& InBytes, bool bIsPersistent = false)
		: Bytes(InBytes)
	{
		SetIsLoading(true);
		SetIsPersistent(bIsPersistent);
	}

	virtual void Serialize(void* Data, int64 Num) override
	{
		if (Num <= 0) { return; }
		if (!IsError() && Offset + Num <= int64(Bytes.Num()))
		{
			std::memcpy(Data, Bytes.GetData() + Offset, size_t(Num));
			Offset += Num;
			return;
		}
		SetError();
		std::memset(Data, 0, size_t(Num));
	}

	virtual int64 TotalSize() override { return Bytes.Num(); }
	virtual FString GetArchiveName() const override { return FString(TEXT("FMemoryReader")); }

private:
	const TArray<uint8>& Bytes;
};
