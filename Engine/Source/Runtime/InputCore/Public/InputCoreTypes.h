#pragma once

#include "CoreTypes.h"
#include "UObject/NameTypes.h"
#include "Containers/String.h"

// A key or button of an input device, identified by its name ("LeftMouseButton", ...).
struct FKey
{
	FKey() = default;
	FKey(const FName InName) : KeyName(InName) {}
	FKey(const TCHAR* InName) : KeyName(InName) {}

	// True for a named key; the default key is "None" and invalid.
	bool IsValid() const { return !KeyName.IsNone(); }
	bool IsMouseButton() const;
	FName GetFName() const { return KeyName; }
	FString ToString() const { return KeyName.ToString(); }

	friend bool operator==(const FKey& A, const FKey& B) { return A.KeyName == B.KeyName; }
	friend bool operator!=(const FKey& A, const FKey& B) { return !(A == B); }
	friend uint32 GetTypeHash(const FKey& Key) { return GetTypeHash(Key.KeyName); }

private:
	FName KeyName;
};

// The keys the game refers to by name.
struct EKeys
{
	static const FKey Invalid;
	static const FKey LeftMouseButton;
	static const FKey RightMouseButton;
	static const FKey MiddleMouseButton;
};
