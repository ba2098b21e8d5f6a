#pragma once

// Custom versions: a subsystem names its own format version by a GUID, registers the latest value
// (FCustomVersionRegistration), and archives and packages carry the values they were written with
// (FCustomVersionContainer).

#include "Containers/Array.h"
#include "CoreTypes.h"
#include "Misc/Guid.h"
#include "Misc/Optional.h"
#include "UObject/NameTypes.h"

class FArchive;

// One custom version: its key, value and a name for logs.
struct FCustomVersion
{
	FGuid Key;
	int32 Version = 0;
	// Number of registrations of this key (only meaningful in the registry).
	int32 ReferenceCount = 1;

	FCustomVersion() = default;
	FCustomVersion(const FGuid& InKey, int32 InVersion, FName InFriendlyName)
		: Key(InKey), Version(InVersion), FriendlyName(InFriendlyName)
	{
	}

	bool operator==(const FGuid& InKey) const { return Key == InKey; }
	bool operator!=(const FGuid& InKey) const { return Key != InKey; }

	// The name given at registration; versions read from data carry none and take the registered one.
	CORE_API FName GetFriendlyName() const;

	// Key and version; the friendly name is not stored.
	CORE_API friend FArchive& operator<<(FArchive& Ar, FCustomVersion& Version);

private:
	friend class FCustomVersionContainer;
	FName FriendlyName;
};

using FCustomVersionArray = TArray<FCustomVersion>;

// A set of custom versions, one per key, in the order they were first set.
class FCustomVersionContainer
{
public:
	const FCustomVersionArray& GetAllVersions() const { return Versions; }
	// The version of that key, or null when this container has none.
	CORE_API const FCustomVersion* GetVersion(const FGuid& CustomKey) const;
	CORE_API FName GetFriendlyName(const FGuid& CustomKey) const;
	// Sets (or adds) the version of the key.
	CORE_API void SetVersion(const FGuid& CustomKey, int32 Version, FName FriendlyName);
	// Reads or writes the key/version pairs; a malformed count sets the archive's error and leaves
	// the container empty.
	CORE_API void Serialize(FArchive& Ar);
	void Empty() { Versions.Empty(); }
	// One "Key=Version (Name)" line per version, each after Indent.
	CORE_API FString ToString(const FString& Indent) const;

	// The registry: every version registered in this process, with its latest value.
	static CORE_API const FCustomVersionContainer& GetRegistered();

	bool operator==(const FCustomVersionContainer& Other) const;

private:
	friend class FCurrentCustomVersions;
	FCustomVersionArray Versions;
};

// Look-ups in the registry of the latest versions.
class FCurrentCustomVersions
{
public:
	// The registered version of the key, unset when nothing registered it.
	static CORE_API TOptional<FCustomVersion> Get(const FGuid& Key);
	static CORE_API FCustomVersionContainer GetAll();

private:
	friend class FCustomVersionRegistration;
	// False (and an error in the log) when the key is registered already with another version.
	static bool Register(const FGuid& Key, int32 Version, FName FriendlyName);
	static void Unregister(const FGuid& Key);
};

// Registers a custom version for as long as it lives (usually a static object next to the
// version's declaration). Registering a key again with the same version only counts a reference.
class FCustomVersionRegistration
{
public:
	CORE_API FCustomVersionRegistration(FGuid InKey, int32 Version, FName InFriendlyName);
	CORE_API ~FCustomVersionRegistration();
	FCustomVersionRegistration(const FCustomVersionRegistration&) = delete;
	FCustomVersionRegistration& operator=(const FCustomVersionRegistration&) = delete;

private:
	FGuid Key;
	bool bRegistered = false;
};

// A custom version still in development on a branch: registered like any other, and also listed
// so that the versions in flux can be reported.
class FDevVersionRegistration : public FCustomVersionRegistration
{
public:
	CORE_API FDevVersionRegistration(FGuid InKey, int32 Version, FName InFriendlyName);
	CORE_API ~FDevVersionRegistration();

	// Logs every development version registered now, one line each.
	static CORE_API void DumpVersionsToLog();

private:
	FGuid DevKey;
};
