#pragma once

// The global log (GLog): hands every line to each registered output device, standard error first.

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Misc/OutputDevice.h"

class FOutputDeviceRedirector : public FOutputDevice
{
public:
	// The process-wide instance; created on first use and never destroyed, so logging from static
	// destructors stays safe.
	static FOutputDeviceRedirector* Get();

	// Devices get lines in the order they were added; adding one twice has no effect.
	void AddOutputDevice(FOutputDevice* OutputDevice);
	void RemoveOutputDevice(FOutputDevice* OutputDevice);
	bool IsRedirectingTo(FOutputDevice* OutputDevice) const;

	// The built-in sink that writes each line as UTF-8 to standard error; remove it to silence it.
	FOutputDevice* GetStandardErrorDevice() const;

	virtual void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) override;
	virtual void Flush() override;
	virtual void TearDown() override;

private:
	FOutputDeviceRedirector();

	TArray<FOutputDevice*> OutputDevices;
};
