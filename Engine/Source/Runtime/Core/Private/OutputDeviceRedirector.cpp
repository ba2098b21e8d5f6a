/*
 * Fans each log line out to a list of output devices, one of which writes UTF-8 to standard error.
 * The redirector is created on first use with that device already attached, and others come and go
 * through AddOutputDevice and RemoveOutputDevice. It keeps raw pointers and does not delete them,
 * so a device must be removed before it is destroyed. Removal and Serialize cooperate through
 * GBroadcastDepth, which keeps list positions stable during a broadcast.
 */
#include "Misc/OutputDeviceRedirector.h"

#include <cstdio>

#include "CoreGlobals.h"

namespace
{
	// Appends UTF-16 text as UTF-8; an unpaired surrogate becomes U+FFFD.
	void AppendUtf8(TArray<ANSICHAR>& Out, const TCHAR* Text)
	{
		// Null text appends nothing. Looking at C[1] stays in bounds because *C is not the
		// terminator.
		for (const TCHAR* C = Text; C && *C; ++C)
		{
			uint32 Code = uint32(*C);
			if (Code >= 0xD800 && Code <= 0xDBFF && C[1] >= 0xDC00 && C[1] <= 0xDFFF)
			{
				// Each half of the pair carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) +
				// 0x200 = 0x1F600.
				Code = 0x10000 + ((Code - 0xD800) << 10) + (uint32(C[1]) - 0xDC00);
				++C;
			}
			else if (Code >= 0xD800 && Code <= 0xDFFF)
			{
				Code = 0xFFFD;
			}

			if (Code < 0x80)
			{
				Out.Add(ANSICHAR(Code));
			}
			else if (Code < 0x800)
			{
				// Two bytes hold eleven bits: 0xE9 becomes C3 A9.
				Out.Add(ANSICHAR(0xC0 | (Code >> 6)));
				Out.Add(ANSICHAR(0x80 | (Code & 0x3F)));
			}
			else if (Code < 0x10000)
			{
				Out.Add(ANSICHAR(0xE0 | (Code >> 12)));
				Out.Add(ANSICHAR(0x80 | ((Code >> 6) & 0x3F)));
				Out.Add(ANSICHAR(0x80 | (Code & 0x3F)));
			}
			else
			{
				Out.Add(ANSICHAR(0xF0 | (Code >> 18)));
				Out.Add(ANSICHAR(0x80 | ((Code >> 12) & 0x3F)));
				Out.Add(ANSICHAR(0x80 | ((Code >> 6) & 0x3F)));
				Out.Add(ANSICHAR(0x80 | (Code & 0x3F)));
			}
		}
	}

	class FOutputDeviceStdErr final : public FOutputDevice
	{
	public:
		virtual void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) override
		{
			// One buffer reused for every line, written with a single call so lines never interleave.
			Buffer.Reset();
			if (!Category.IsNone())
			{
				AppendUtf8(Buffer, *Category.ToString());
				AppendUtf8(Buffer, TEXT(": "));
			}
			// The prefixes follow the same rules as FOutputDeviceHelper::FormatLogLine; change
			// both together to keep the layouts equal.
			if ((Verbosity & ELogVerbosity::VerbosityMask) != ELogVerbosity::Log)
			{
				AppendUtf8(Buffer, ToString(Verbosity));
				AppendUtf8(Buffer, TEXT(": "));
			}
			AppendUtf8(Buffer, V);
			Buffer.Add('\n');
			std::fwrite(Buffer.GetData(), 1, size_t(Buffer.Num()), stderr);
		}

		virtual void Flush() override
		{
			std::fflush(stderr);
		}

	private:
		TArray<ANSICHAR> Buffer;
	};

	// The device is never deleted, so it can still be used while static objects are being
	// destroyed.
	FOutputDeviceStdErr& GetStdErrDevice()
	{
		static FOutputDeviceStdErr* Device = new FOutputDeviceStdErr();
		return *Device;
	}

	// Devices removed while a line is being handed out are nulled and compacted afterwards,
	// so a device may remove itself (or another) from inside Serialize.
	int32 GBroadcastDepth = 0;
}

FOutputDeviceRedirector* FOutputDeviceRedirector::Get()
{
	static FOutputDeviceRedirector* Singleton = new FOutputDeviceRedirector();
	return Singleton;
}

FOutputDeviceRedirector* GetGlobalLogSingleton()
{
	return FOutputDeviceRedirector::Get();
}

FOutputDeviceRedirector::FOutputDeviceRedirector()
{
	OutputDevices.Add(&GetStdErrDevice());
}

void FOutputDeviceRedirector::AddOutputDevice(FOutputDevice* OutputDevice)
{
	// Adding the redirector to itself would make Serialize recurse without end, and a duplicate
	// would print each line twice.
	if (OutputDevice && OutputDevice != this && !IsRedirectingTo(OutputDevice))
	{
		OutputDevices.Add(OutputDevice);
	}
}

void FOutputDeviceRedirector::RemoveOutputDevice(FOutputDevice* OutputDevice)
{
	const int32 Index = OutputDevice ? OutputDevices.Find(OutputDevice) : INDEX_NONE;
	if (Index == INDEX_NONE)
	{
		return;
	}
	// With devices A, B, C, erasing A during its own Serialize would move B to index 0 while the
	// loop goes on to index 1, skipping B.
	if (GBroadcastDepth > 0)
	{
		OutputDevices[Index] = nullptr;
	}
	else
	{
		OutputDevices.RemoveAt(Index);
	}
}

bool FOutputDeviceRedirector::IsRedirectingTo(FOutputDevice* OutputDevice) const
{
	return OutputDevice && OutputDevices.Contains(OutputDevice);
}

FOutputDevice* FOutputDeviceRedirector::GetStandardErrorDevice() const
{
	return &GetStdErrDevice();
}

void FOutputDeviceRedirector::Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category)
{
	++GBroadcastDepth;
	// The index and Num() are read afresh each turn because a device may add another, which can
	// reallocate the array; the newcomer also gets the current line.
	for (int32 Index = 0; Index < OutputDevices.Num(); ++Index)
	{
		if (FOutputDevice* Device = OutputDevices[Index])
		{
			Device->Serialize(V, Verbosity, Category);
		}
	}
	// A device that logs from inside Serialize re-enters this method, so only the outermost call
	// may compact the list.
	if (--GBroadcastDepth == 0)
	{
		OutputDevices.Remove(nullptr);
	}
}

void FOutputDeviceRedirector::Flush()
{
	for (int32 Index = 0; Index < OutputDevices.Num(); ++Index)
	{
		if (FOutputDevice* Device = OutputDevices[Index])
		{
			Device->Flush();
		}
	}
}

void FOutputDeviceRedirector::TearDown()
{
	Flush();
	// The list is moved out first, so a device that adds or removes devices from its TearDown does
	// not disturb this loop.
	TArray<FOutputDevice*> Devices = MoveTemp(OutputDevices);
	OutputDevices.Reset();
	for (FOutputDevice* Device : Devices)
	{
		if (Device)
		{
			Device->TearDown();
		}
	}
	// Standard error stays available for whatever is logged during the rest of shut-down.
	OutputDevices.Add(&GetStdErrDevice());
}
