/*
 * Keeps a process-wide registry of GUID-keyed version numbers, and the containers that record
 * which versions some data was written with. Registration objects add their key on construction
 * and release it on destruction, with a reference count for keys registered more than once. A
 * saved container holds keys and numbers but no names; after loading, names are looked up in the
 * registry on demand.
 */
#include "Serialization/CustomVersion.h"

#include "Logging/LogMacros.h"
#include "Serialization/Archive.h"

DEFINE_LOG_CATEGORY_STATIC(LogCustomVersion, Log, All);

namespace
{
	// Never destroyed, so registrations in other static objects may end in any order.
	FCustomVersionContainer& Registry()
	{
		static FCustomVersionContainer* Container = new FCustomVersionContainer();
		return *Container;
	}

	TArray<FGuid>& DevVersionKeys()
	{
		static TArray<FGuid>* Keys = new TArray<FGuid>();
		return *Keys;
	}
}

FName FCustomVersion::GetFriendlyName() const
{
	// Loaded versions carry no name, so the registry supplies one; a key unknown there leaves the
	// name as None.
	if (FriendlyName.IsNone())
	{
		if (const FCustomVersion* Registered = Registry().GetVersion(Key)) { return Registered->FriendlyName; }
	}
	return FriendlyName;
}

FArchive& operator<<(FArchive& Ar, FCustomVersion& Version)
{
	return Ar << Version.Key << Version.Version;
}

const FCustomVersion* FCustomVersionContainer::GetVersion(const FGuid& CustomKey) const
{
	// A package carries a handful of versions: a linear search beats hashing here.
	for (const FCustomVersion& Version : Versions)
	{
		if (Version.Key == CustomKey) { return &Version; }
	}
	return nullptr;
}

FName FCustomVersionContainer::GetFriendlyName(const FGuid& CustomKey) const
{
	const FCustomVersion* Version = GetVersion(CustomKey);
	return Version ? Version->GetFriendlyName() : FName();
}

void FCustomVersionContainer::SetVersion(const FGuid& CustomKey, int32 Version, FName FriendlyName)
{
	// The cast reuses the const search and is valid because this container is not const here.
	if (FCustomVersion* Existing = const_cast<FCustomVersion*>(GetVersion(CustomKey)))
	{
		Existing->Version = Version;
		Existing->FriendlyName = FriendlyName;
		return;
	}
	Versions.Add(FCustomVersion(CustomKey, Version, FriendlyName));
}

void FCustomVersionContainer::Serialize(FArchive& Ar)
{
	if (!Ar.IsLoading())
	{
		Ar << Versions;
		return;
	}
	// Reading into a local array means a failed load leaves the container empty instead of half
	// filled.
	FCustomVersionArray Loaded;
	Ar << Loaded;
	Versions.Empty();
	if (Ar.IsError()) { return; }
	// A key listed twice keeps its last value, as SetVersion would.
	for (const FCustomVersion& Version : Loaded) { SetVersion(Version.Key, Version.Version, FName()); }
}

FString FCustomVersionContainer::ToString(const FString& Indent) const
{
	FString Result;
	for (const FCustomVersion& Version : Versions)
	{
		Result += Indent;
		Result += FString::Printf(TEXT("%s=%d (%s)\n"), *Version.Key.ToString(EGuidFormats::DigitsWithHyphens), Version.Version, *Version.GetFriendlyName().ToString());
	}
	return Result;
}

bool FCustomVersionContainer::operator==(const FCustomVersionContainer& Other) const
{
	// Equal counts plus a match for every key here are enough because SetVersion and Register keep
	// keys unique. Order and names play no part.
	if (Versions.Num() != Other.Versions.Num()) { return false; }
	for (const FCustomVersion& Version : Versions)
	{
		const FCustomVersion* Match = Other.GetVersion(Version.Key);
		if (!Match || Match->Version != Version.Version) { return false; }
	}
	return true;
}

const FCustomVersionContainer& FCustomVersionContainer::GetRegistered()
{
	return Registry();
}

TOptional<FCustomVersion> FCurrentCustomVersions::Get(const FGuid& Key)
{
	// Hands out a copy, which stays valid when a later Register or Unregister moves the array.
	if (const FCustomVersion* Version = Registry().GetVersion(Key)) { return *Version; }
	return TOptional<FCustomVersion>();
}

FCustomVersionContainer FCurrentCustomVersions::GetAll()
{
	return Registry();
}

bool FCurrentCustomVersions::Register(const FGuid& Key, int32 Version, FName FriendlyName)
{
	FCustomVersionContainer& Container = Registry();
	if (FCustomVersion* Existing = const_cast<FCustomVersion*>(Container.GetVersion(Key)))
	{
		// The first number wins: after a key is registered as 4, registering it as 5 is refused
		// and the count is not raised.
		if (Existing->Version != Version)
		{
			UE_LOG(LogCustomVersion, Error, TEXT("custom version %s (%s) registered as %d and again as %d; keeping %d"),
				*Key.ToString(EGuidFormats::DigitsWithHyphens), *FriendlyName.ToString(), Existing->Version, Version, Existing->Version);
			return false;
		}
		++Existing->ReferenceCount;
		return true;
	}
	Container.Versions.Add(FCustomVersion(Key, Version, FriendlyName));
	return true;
}

void FCurrentCustomVersions::Unregister(const FGuid& Key)
{
	FCustomVersionArray& Versions = Registry().Versions;
	for (int32 Index = 0; Index < Versions.Num(); ++Index)
	{
		if (Versions[Index].Key == Key)
		{
			// The entry stays while its count is not zero, so one holder leaving does not take the
			// key from the others. Returning at once also avoids going on with a loop whose array
			// has just shifted.
			if (--Versions[Index].ReferenceCount == 0) { Versions.RemoveAt(Index); }
			return;
		}
	}
}

FCustomVersionRegistration::FCustomVersionRegistration(FGuid InKey, int32 Version, FName InFriendlyName)
	: Key(InKey)
{
	bRegistered = FCurrentCustomVersions::Register(InKey, Version, InFriendlyName);
}

FCustomVersionRegistration::~FCustomVersionRegistration()
{
	// A refused registration raised no count, so unregistering it would drop a reference held by
	// another object.
	if (bRegistered) { FCurrentCustomVersions::Unregister(Key); }
}

FDevVersionRegistration::FDevVersionRegistration(FGuid InKey, int32 Version, FName InFriendlyName)
	: FCustomVersionRegistration(InKey, Version, InFriendlyName), DevKey(InKey)
{
	DevVersionKeys().Add(InKey);
}

FDevVersionRegistration::~FDevVersionRegistration()
{
	// The list gets one entry per registration object, so only one is removed even when the key is
	// there twice.
	DevVersionKeys().RemoveSingle(DevKey);
}

void FDevVersionRegistration::DumpVersionsToLog()
{
	UE_LOG(LogCustomVersion, Log, TEXT("Development versions:"));
	TArray<FGuid> Listed;
	for (const FGuid& Key : DevVersionKeys())
	{
		if (Listed.Contains(Key)) { continue; }
		Listed.Add(Key);
		if (const FCustomVersion* Version = Registry().GetVersion(Key))
		{
			UE_LOG(LogCustomVersion, Log, TEXT("  %s %s: %d"), *Version->GetFriendlyName().ToString(), *Key.ToString(EGuidFormats::DigitsWithHyphens), Version->Version);
		}
	}
}
