#pragma once

// FSoftObjectPath: a reference to an object by its path ("/Game/Maps/Intro.Intro", with an optional
// ":Sub.Object" part), resolved on demand, so the object need not be loaded.

#include "Containers/String.h"
#include "Templates/TypeHash.h"
#include "UObject/WeakObjectPtr.h"

class UObject;

struct COREUOBJECT_API FSoftObjectPath
{
	FSoftObjectPath() = default;
	FSoftObjectPath(const FString& Path) { SetPath(Path); }
	FSoftObjectPath(const TCHAR* Path) { SetPath(Path ? FString(Path) : FString()); }
	FSoftObjectPath(const UObject* Object);

	// "Package.Asset" or "Package.Asset:Sub"; empty for a null path.
	FString ToString() const;
	void SetPath(const FString& Path);
	const FString& GetAssetPathString() const { return AssetPathString; }
	const FString& GetSubPathString() const { return SubPathString; }
	FString GetLongPackageName() const;
	FString GetAssetName() const;
	bool IsValid() const { return !AssetPathString.IsEmpty(); }
	bool IsNull() const { return AssetPathString.IsEmpty(); }
	void Reset() { AssetPathString.Empty(); SubPathString.Empty(); }

	// The object if it is in memory.
	UObject* ResolveObject() const;
	// The object, loading it through the asset loader when needed; null when it cannot be found.
	UObject* TryLoad() const;

	bool operator==(const FSoftObjectPath& Other) const { return AssetPathString == Other.AssetPathString && SubPathString == Other.SubPathString; }
	bool operator!=(const FSoftObjectPath& Other) const { return !(*this == Other); }
	friend uint32 GetTypeHash(const FSoftObjectPath& Path) { return HashCombine(GetTypeHash(Path.AssetPathString), GetTypeHash(Path.SubPathString)); }

private:
	FString AssetPathString;
	FString SubPathString;
};

// What every TSoftObjectPtr/TSoftClassPtr holds: the path and the last object it resolved to.
struct COREUOBJECT_API FSoftObjectPtr
{
	FSoftObjectPtr() = default;
	explicit FSoftObjectPtr(const FSoftObjectPath& InPath) : Path(InPath) {}
	explicit FSoftObjectPtr(const UObject* Object) : Path(Object), Cached(Object) {}

	UObject* Get() const;
	UObject* LoadSynchronous() const;
	const FSoftObjectPath& ToSoftObjectPath() const { return Path; }
	bool IsNull() const { return Path.IsNull(); }
	bool IsValid() const { return Get() != nullptr; }
	// Names an object that is not in memory.
	bool IsPending() const { return !IsNull() && Get() == nullptr; }
	void Reset() { Path.Reset(); Cached.Reset(); }
	bool operator==(const FSoftObjectPtr& Other) const { return Path == Other.Path; }
	bool operator!=(const FSoftObjectPtr& Other) const { return !(Path == Other.Path); }
	friend uint32 GetTypeHash(const FSoftObjectPtr& Ptr) { return GetTypeHash(Ptr.Path); }

private:
	FSoftObjectPath Path;
	mutable FWeakObjectPtr Cached;
};
