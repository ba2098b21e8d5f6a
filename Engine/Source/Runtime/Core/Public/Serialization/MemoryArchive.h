#pragma once

// FMemoryArchive: the shared part of the memory readers and writers: a byte offset, and names
// stored as their strings.

#include "Serialization/Archive.h"

class FMemoryArchive : public FArchive
{
public:
	virtual int64 Tell() override { return Offset; }
	// Positions outside the data are clamped to it.
	virtual void Seek(int64 InPos) override
	{
		const int64 Size = TotalSize();
		Offset = InPos < 0 ? 0 : (InPos > Size ? Size : InPos);
	}

	virtual FArchive& operator<<(FName& Value) override
	{
		FString Text;
		if (IsLoading())
		{
			*this << Text;
			Value = IsError() ? FName() : FName(Text);
		}
		else
		{
			Text = Value.ToString();
			*this << Text;
		}
		return *this;
	}
	using FArchive::operator<<;

protected:
	FMemoryArchive() = default;
	int64 Offset = 0;
};
